// Stand-ins: game settings, game modes and the league schedule.
#pragma once

#include <cstdint>

#include "common/code/gamemodes/gamesettings.h"

struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;
struct VECTOR4;

// The game start's option words and hooks: the inbound-violation flag (1 unless set), the
// substitution word; the mode's timeout advance and late-game rules; the contest start and the
// shoot-for-possession winner's direction (+1 home, -1 away) told to the presentation.
void SpecialEvent_ReportWinnerDirection(int32_t direction);
// The front end's featured player of a side (null unless a test sets one).

// The "Injuries" option (1 unless a test sets 0).

struct TEAM_RECORD;
struct ARENA_RECORD;
struct SCHEDULE_GAME;

// The setters record their argument and make the matching getter answer it.
// The game options block's six regional option words, option 1 first (plain storage, all 0 until
// written).

// The game settings' trophy-room word, 1 while the trophy room is open (recorded).
void GameSettings_SetTrophyRoomFlag(int32_t value);

// Tests and benches: the selections empty, the options at their defaults but the game the test
// chooses (type, sub-types, difficulty, players, speed, uniforms...) at zero, the set-up words reset.
void StandInGameSettings_Reset();
// The free-throw options: the meter word (0 off unless set), "FreeThrowAssist" (0 unless set),
// "FreethrowDifficulty" (float bits, 0 unless set; settings and online leagues may hand any
// value) and the pressure word (1 unless set).
int32_t GameSettings_GetFreeThrowMeter();
int32_t GameSettings_GetFreeThrowPressure();

// The options block's minutes-target flag (franchise).
// 1 in the special cases that keep a street team's order (half-court special cases, the street
// type 7 sub-type 4 and the special modes' own tests).

// The game options the clocks and restarts read: "QuarterLength" in minutes (12 unless set),
// "ShotClock" (1 unless set), the half-court flag and the flag word after it, the game-clock-
// running flag (1 unless set).


// Further option words: the situation start score of a side (0 home, 1 away), "StreetGamePoint"
// (21 unless set), the "ShootingFoul" slider (a float, as bits).

// The referees' option words and game-mode hooks: the intro flag, the mode's intro skip,
// "StreetWinBy" (2 unless set), the knockout and street bust flags, the participant count, the
// period start hook.
struct TEAM_AI_RECORD;
int32_t GameMode_SkipsIntro();
void GameMode_OnPeriodStart(int32_t period);

// The violation options "TenSecsHalfCourt", "BackcourtViolation", "OutOfBounds", "ThreeSecsInKey"
// (each 1 unless a test sets 0).
// The "DoubleDribble" and "Goaltending" options (1 unless a test sets 0).
// "FiveSecsBackToBasket" (1 unless set); "HalfCourtStartingPossession" and the rotating-shooter
// option of the half-court game (0 unless set); the game mode's restart spot for an attack
// direction (answer: a VECTOR4 pointer; the default spot, z = direction x 609.6, without one).
VECTOR4* GameMode_GetRestartSpot(VECTOR4* out, int32_t direction);

struct COURT_ACTOR;
// The special modes' emotion pace test (a fixed pace by model) and pace-0.4 test.
int32_t SpecialMode_EmotionPaceTest(COURT_ACTOR* actor);
int32_t SpecialMode_SlowPaceTest(COURT_ACTOR* actor);


struct ANM_TOKEN;
struct ANM_CLIP;
// The dunk contest as the animation tokens meet it: whether it takes token 19 (0 unless set), its
// own reaction to a token and its pass release (recorded).
void DunkContest_PassRelease(COURT_ACTOR* actor);


// ---- The special-mode hooks the shooting moves call ----
struct ANM_CLIP;
// The dunk contest's own move for the actor (recorded).
// The post dunk test of the special modes (the set answer).
struct BALL_RECORD;
struct VECTOR4;
// The dunk contest's test that forbids a player's grab.
int32_t GameMode_ForbidsGrab(COURT_ACTOR* player);

// The settings' switches of the courtside collisions (off) and the line saves (on); the dunk
// contest's assistant actor and its collision switches.
int32_t GameSettings_AllowsLineSaves();
COURT_ACTOR* DunkContest_GetAssistant();
int32_t DunkContest_AllowsCollisions();

// The free-throw options: lane box-outs and the pre-shot routine; and the special mode's hold of
// a free-throw shooter at the line.
int32_t GameSettings_GetLaneBoxOuts();
int32_t GameSettings_GetFreeThrowRoutine();
int32_t SpecialMode_HoldsFreeThrow();

// The game modes' hook of the paired steal's hand-over.

// The special modes as user control meets them: the frame step before the control update, the
// reset of the special-mode words at gameplay init, the special-event kind (0 unless set).

// The dunk contest's featured contestant (null unless set).
COURT_ACTOR* DunkContest_GetSpecialRecord();


// The game settings' presentation switch that lets the shot's presentation sequence run (the set
// answer, off unless set).

// The special events' switch of the ball-holder notice (0 unless set).

// The dunk contest's announcer, contestants and spectators answer numbered actions (1 when an
// action is accepted; 0 unless set); the contest's presentation clips and the dunk move's test;
// the boosts and animation sounds the special modes reset at a game's start.
