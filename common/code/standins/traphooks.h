// Stand-ins: what the double teams and the ankle breakers call of the subsystems not built yet:
// team play's strategy word, the game settings' special-play flag and double-team foul slider,
// the game state's held-ball call, the game events' reports, the gameplay core's
// shot chance by distance and loose-ball planner, the ball's pass timer, and the dribble model's
// hand-over after an ankle breaker.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct BALL_RECORD;
struct COURT_ACTOR;
struct TEAM_AI_RECORD;

struct PLAYER_RECORD;

// ---- Roster ----
// The roster style word (bits 26-30 the dribble style); 0 unless set.
uint32_t RosterPlayer_GetStyleWord(const PLAYER_RECORD* player);

// ---- Team play ----
// The team's strategy word (bits 0x01, 0x04, 0x10, 0x20 together: trapping); 0 unless set.
uint32_t TeamPlay_GetStrategyWord(TEAM_AI_RECORD* team);

// ---- Game settings ----
int32_t GameSettings_GetSpecialPlayFlag();
// Float bits; 0 unless set (settings may hold any value).
float GameSettings_GetDoubleTeamFoulSlider();

// ---- Game state ----
// (The foul and steal slider is the steal moves' stand-in.)
void Game_CallHeldBall(COURT_ACTOR* a, COURT_ACTOR* b);

// ---- Game events ----
void EVT_DoubleTeamStarted(COURT_ACTOR* first, COURT_ACTOR* second, COURT_ACTOR* handler);
void EVT_DoubleTeamHeld(COURT_ACTOR* first, COURT_ACTOR* second, COURT_ACTOR* handler);
// Ankle-breaker reports: the event code of a style clip, the start, the end and the stumble.
void EVT_AnklesBroken(COURT_ACTOR* defender, COURT_ACTOR* handler);

// ---- Gameplay core ----
// The player's chance to make a shot from that distance (float bits; 0 unless set).
float Player_GetShotChance(COURT_ACTOR* player, float distance);
// The loose-ball planner's spread for knocking the ball toward open floor (float bits; 0 unless set).
float AI_PlanLooseBall(VECTOR4* out, COURT_ACTOR* player, float parameter);
// Practice switches (the switch 0x10 lets an ankle breaker count anywhere); 0 unless set.
uint32_t Practice_GetSwitches();

// ---- Ball physics ----
void Ball_StepPassTimer(BALL_RECORD* ball);
