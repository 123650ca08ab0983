// What the kit asks of the running game: whether one is loaded, paused or busy loading, its two
// teams, whether no person plays in it and whether the instant replay viewer runs. The game module of the league fills the slots where it
// is defined; an empty slot answers the neutral value (no game, not paused, not busy, an empty team,
// nobody playing), so the kit builds, runs and tests without the league.
#pragma once

#include <cstdint>

struct CAMERA_VIEW;
struct TEAM_RECORD;

struct GAME_QUERIES {
    int32_t (*isLoaded)();
    int32_t (*isPaused)();
    int32_t (*isBusy)();
    TEAM_RECORD* (*getHomeTeam)();
    TEAM_RECORD* (*getAwayTeam)();
    int32_t (*noProfileActive)();  // neither side is a person's
    int32_t (*isInstantReplayActive)();
    CAMERA_VIEW* (*getInstantReplayView)();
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
