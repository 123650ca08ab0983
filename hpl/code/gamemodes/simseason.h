// The season side of the statistical simulation: it loads league teams and players into the
// simulation's sides (for a scheduled game, or for the rest of a game being played), gives the
// length of a simulated possession, tells which side is the user's, and after a simulated game
// writes the result back: the teams' season blocks, the players' season lines and injuries, the
// box-score history, the final score, and for a played game its own statistics blocks.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"

struct PLAYER_RECORD;
struct TEAM_RECORD;
struct SCHEDULE_GAME;
struct SIM_CONTEXT;
struct SIM_TEAM;

// The schedule game's home (side 0) or away (side 1) league team; null when its index is none.
TEAM_RECORD* SimSeason_GetScheduleTeam(const SCHEDULE_GAME* game, int32_t side);

void Sim_LoadTeam(TEAM_RECORD* team, SIM_TEAM* t, SIM_CONTEXT* c);
void Sim_LoadPlayer(PLAYER_RECORD* player, SIM_TEAM* t, SIM_CONTEXT* c, int32_t home);
// The simulation's value of a rating (block byte 0..49) of entry playerSlot of a side's block (0
// home, 1 away): the byte it was loaded into (with the home lean of the shooting bytes and the
// staff's raise), or the player's own rating where it keeps none; 0 for no such entry. The last
// argument is not read.
int32_t SimPlayer_GetRatingInput(int32_t rating, int32_t playerSlot, int32_t side, int32_t);
// A possession's length in minutes, drawn from the shared generator.
float Sim_GetPossessionMinutes(int32_t outcome, int32_t hurry, float tempo, float transition);
void Sim_PostTeamResults(SIM_CONTEXT* c, int32_t side, void* data);
void Sim_WriteBoxScore(SIM_CONTEXT* c, SIM_TEAM* t, int32_t side);
SIM_TEAM* Sim_GetUserTeamBlock(SIM_CONTEXT* c);

// Records the game just played, from its statistics blocks, into the box-score history under the
// schedule entry's date.
void Season_FillBoxScore(const SCHEDULE_GAME* entry);

// ---- The game being played ----
TEAM_RECORD* SimSeason_GetLiveTeam(int32_t side);
// Its period number (1-based), the seconds left in the period and the period length in minutes.
void SimSeason_GetLivePeriodAndClock(int32_t* period, float* secondsLeft, float* periodMinutes);
int32_t SimSeason_GetLiveTimeoutsLeft(int32_t side);
void Sim_LoadLiveGame(SIM_CONTEXT* c);
void Sim_StoreLiveGame(SIM_CONTEXT* c);
