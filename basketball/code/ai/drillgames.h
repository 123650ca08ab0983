// The drills that play a little game of their own: three-on-three to 21 (drill 0), the knockout
// line with two balls (drill 1) and the advantage rotation of five stages (drill 35).
#pragma once

#include <cstdint>

struct COURT_ACTOR;

enum : int32_t {
    KNOCKOUT_ENTRIES = 5,
    ROTATION_STAGES = 5,
};

int32_t Drill0_Start();
int32_t Drill1_Start();
int32_t Drill35_Start();

// Drill 0: the player leaves the court (held out, no ball marks) to just outside the nearer
// side line at his own depth.
void Drill0_SendOff(COURT_ACTOR* player);
// Drill 0's stage (0-2) and whether its trailer has joined the defence.
int32_t Drill0_GetStage();
int32_t Drill0_IsTrailerReleased();

// The knockout line. The next shooter starts when a shooter slot is free, two or more players
// are left and somebody waits in the line.
void Knockout_NextShooter();
// The entry index (0-4) of the first entry from the front of the line without a ball, or -1.
int32_t Knockout_FindFreeEntry();
// How many entries stand in front of the player's (0 for a player not in the line).
int32_t Knockout_GetLinePlace(COURT_ACTOR* player);
// The players still in the game in shooting order (slot A, slot B, the line from the front), then
// the attacking team's other players; out holds KNOCKOUT_ENTRIES. Returns the players in the game.
int32_t Knockout_GetOrder(COURT_ACTOR** out);
int32_t Knockout_GetPlayersLeft();

// Drill 35's stage (0-4) and whether the current possession has already asked for its stop.
int32_t Drill35_GetStage();
int32_t Drill35_IsStopRequested();
void Drill35_Advance();
