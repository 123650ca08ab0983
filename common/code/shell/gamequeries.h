// What the kit asks of the running game: whether one is loaded, paused or busy loading, its two
// teams, whether no person plays in it and whether the instant replay viewer runs. The game module of the league fills the slots where it
// is defined; an empty slot answers the neutral value (no game, not paused, not busy, an empty team,
// nobody playing), so the kit builds, runs and tests without the league.
#pragma once

#include <cstdint>

struct CAMERA_VIEW;
struct MENU_DEFINITION;
struct TEAM_RECORD;

// Why a game ends, as the game module's end request holds it.
enum : int32_t {
    GAME_END_QUIT = 0,
    GAME_END_ATTRACT = 1,
    GAME_END_FINISHED = 2,
    GAME_END_RUNNING = 3,
};

struct GAME_QUERIES {
    int32_t (*isLoaded)();
    int32_t (*isPaused)();
    int32_t (*isBusy)();
    TEAM_RECORD* (*getHomeTeam)();
    TEAM_RECORD* (*getAwayTeam)();
    int32_t (*noProfileActive)();  // neither side is a person's
    int32_t (*isInstantReplayActive)();
    CAMERA_VIEW* (*getInstantReplayView)();
    int32_t (*getEndRequest)();
    void (*setEndRequest)(int32_t code);
    void (*setReturnMenu)(const MENU_DEFINITION* definition);
    const MENU_DEFINITION* gameMenu;  // the in-game menu
    void (*onFrameStep)();  // each frame-time step: the lineup's rate word follows the paused view
    void (*drawSceneView)();  // the running game's scene, as the backdrop of a menu page
    int32_t (*isDrillActive)();           // a practice drill runs (the court's drills fill it)
    int32_t (*isDrillChallengeActive)();  // a drill challenge runs
};

GAME_QUERIES* GameQuery_Get();  // the live record the league writes into

int32_t GameQuery_IsLoaded();
int32_t GameQuery_IsPaused();
int32_t GameQuery_IsBusy();
// Never null: an empty team record while the slot is empty.
TEAM_RECORD* GameQuery_GetHomeTeam();
TEAM_RECORD* GameQuery_GetAwayTeam();
int32_t GameQuery_NoProfileActive();  // 1 while the slot is empty
int32_t GameQuery_IsInstantReplayActive();
CAMERA_VIEW* GameQuery_GetInstantReplayView();  // null while the slot is empty
int32_t GameQuery_GetEndRequest();  // GAME_END_RUNNING while the slot is empty
void GameQuery_SetEndRequest(int32_t code);
// The menu the game returns to when it ends (null: the front end's own choice).
void GameQuery_SetReturnMenu(const MENU_DEFINITION* definition);
const MENU_DEFINITION* GameQuery_GetGameMenu();  // null while the slot is empty
void GameQuery_OnFrameStep();  // nothing while the slot is empty
// The paused game's scene drawn behind an in-game menu's page; nothing while the slot is empty.
void GameQuery_DrawSceneView();
int32_t GameQuery_IsDrillActive();           // 0 while the slot is empty
int32_t GameQuery_IsDrillChallengeActive();  // 0 while the slot is empty
