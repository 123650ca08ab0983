// The gameplay module: one game's simulation. Init sizes and builds the actor pools, sides and
// balls for the game type and runs every gameplay subsystem's init in a fixed order; the frame
// update clamps and scales the time step and runs every module in a fixed order (the contract of
// a gameplay frame); shutdown unwinds in a fixed order. Beside them the game-wide switches: the
// presentation hold, the frozen flag, hidden practice players, the user's pass target and the
// game-type tests every subsystem asks.
#pragma once

#include <cstdint>

#include "common/code/gamemodes/gamesettings.h"  // the special events' game-type tests

struct COURT_ACTOR;

enum : int32_t {
    GAME_TYPE_COUNT = 12,
    GAME_TYPE_PRACTICE = 4,
    GAME_TYPE_SPECIAL_EVENT = 7,
    GAME_TYPE_STREET = 8,
    GAME_TYPE_FOULS_PRESET = 9,
    GAMEPLAY_CONTROLLER_SLOTS = 14,
    GAMEPLAY_MAX_PLAYERS_PER_SIDE = 5,
    GAMEPLAY_MAX_BENCH_PER_SIDE = 7,
};

// Columns of the per-game-type actor counts.
enum : int32_t {
    COUNT_HOME_PLAYERS,
    COUNT_HOME_BENCH,
    COUNT_AWAY_PLAYERS,
    COUNT_AWAY_BENCH,
    COUNT_HEAD_COACHES,
    COUNT_ASSISTANT_COACHES,
    COUNT_REFEREES,
    COUNT_BALLS,
    COUNT_CHEERLEADERS,
    COUNT_MASCOTS,
    COUNT_CAMERAMEN,
    COUNT_MOP_BOYS,
    COUNT_MOPS,
    COUNT_SPECTATORS,
    COUNT_ANNOUNCERS,
    COUNT_COLUMNS,
};

// Profiler markers timing the steps of the gameplay frame (the benchmarks read their shares).
// The frame times them only while `Game_SetStepTiming` (1) is in force; off at start.
enum : uint32_t {
    GAMEPLAY_MARKER_TEAM_PLAY = 16,
    GAMEPLAY_MARKER_BEHAVIOURS = 17,
    GAMEPLAY_MARKER_MOVES = 18,
    GAMEPLAY_MARKER_MOTION = 19,
    GAMEPLAY_MARKER_BALL_FLIGHT = 20,
};

constexpr float GAMEPLAY_MAX_STEP = 0.05f;  // seconds
constexpr float GAMEPLAY_BLINK_RATE = 4.5f;  // indicator blinks per second
constexpr float GAMEPLAY_BREAK_SKIP_DELAY = 0.5f;  // seconds before a break may be skipped

// ---- Entry points ----
void Game_InitGameplay();
void Game_UpdateGameplay(float dt);
void Game_ShutdownGameplay();
void Game_SetStepTiming(int32_t on);

// ---- The frame's own steps ----
void Game_UpdatePresentationHold(float dt);
void Game_ApplyHiddenPlayers(int32_t side);
void Game_TrackHeadMotion(float dt);
void Game_AdvanceModelClocks(float dt);
void Game_UpdatePassTarget();
void Game_SkipPresentationHold();

// ---- Switches ----
int32_t Game_IsPresentationHeld();
void Game_SetFrozen(int32_t frozen);
int32_t Game_IsFrozen();
// Where the gameplay stands for the users' control: live, held by the presentation (control still
// runs), or frozen under a league overlay (the users' sticks are not read).
enum : int32_t { GAMEPLAY_RUN_LIVE = 0, GAMEPLAY_RUN_HELD = 1, GAMEPLAY_RUN_FROZEN = 2 };
int32_t Gameplay_GetRunState();
COURT_ACTOR* Game_GetPassTarget();
float Game_GetIndicatorBlinkRate();
int32_t Game_GetPassIconSwitch(int32_t which);  // 0 or 1
void Game_SetPassIcons(int32_t value);            // both switches
int32_t Game_GetSpareController(int32_t which);  // 0 first, 1 second
// The actor counts this game was built with (after every adjustment and bound).
int32_t Game_GetActorCount(int32_t column);

// ---- Controllers ----
// Scans slots 0..13 for button mask 4 newly pressed; the last pressing slot goes to outSlot.
int32_t Game_AnyControllerPressed(int32_t* outSlot, int32_t consume);
// While a period break runs: it ends, the hold moves on to resuming play (director event 168).
void PeriodBreak_End();
int32_t Game_FindUnassignedController(int32_t first);
int32_t Game_MayControllerSkip(int32_t slot);
int32_t Game_MayControllerPause(int32_t controller);
int32_t Game_IsPauseOpenPhase();
void Game_StartFreeThrowsFor(int32_t controller);
void Game_ResetPlayerModelClocks();

// ---- Practice modes ----
void Practice_InitMode();
void Practice_UpdateMode();
void Practice_ShutdownMode();

// ---- Game-type tests and settings queries ----
int32_t GameType_Is4OtherOr7Sub5();
int32_t GameType_Is4Sub0();
int32_t GameType_Is4Sub1();
int32_t GameType_Is4Sub2();
int32_t GameType_Is4Sub3();
int32_t GameType_Is4Sub4();
int32_t GameType_Is7Sub3Copy();
int32_t Game_ShowsBench();
int32_t Game_GetPlayersPerSide();  // held to 1..5
int32_t Game_IsFiveOnFive();
int32_t Game_GetSkillLevel();
int32_t GameSettings_GetHomeTeamFouls();
int32_t GameSettings_GetAwayTeamFouls();
int32_t GameSettings_GetHiddenCountHome();  // held to 0..players per side
int32_t GameSettings_GetHiddenCountAway();
int32_t GameSettings_GetPracticeMode();
float GameSettings_GetGameSpeed();  // held to 0..1
// The factor the game-speed setting applies to the frame time, the locomotion clips' rates and
// their root speed: 0.6 at speed 0, 1.0 at 0.5, 1.2 at 1.
float Mvs_GetGameSpeedFactor();
// The gameplay options byte, 0 unless a tuning tool sets it: bit 0x04 keeps the play choice from
// its quick call 3, bit 0x10 gives every defender the speed boost.
uint32_t Gameplay_GetOptionsByte();
void Gameplay_SetOptionsByte(uint32_t bits);
// The debug shot word, 0 unless a tuning tool sets it: non-zero, a shot plays the debug shot row.
int32_t Game_GetDebugShotWord();
void Game_SetDebugShotWord(int32_t word);
// The game type held to 0..11 (another value plays as a regular game, type 0).
int32_t Game_GetGameType();

// Fills the kit's game type slot.
void Gameplay_InstallQueries();
