// Stand-ins: what the pause, end-of-game and navigation-bar screens and the in-game substitution
// and timeout screens ask of subsystems not built yet (presentation, game setup, profiles, game
// modes, franchise, replays, coach screens; the online menus' are in online.h). Each records its
// call; queries give the answer a test sets (0 unless noted).
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct PLAYER_RECORD;
struct PROFILE_SLOT;
struct SCHEDULE_GAME;
struct TEAM_AI_RECORD;
struct TEAM_RECORD;

// ---- Presentation, gameplay and game records ----
void AI_SetSituationFlags(int32_t on);
void GameTeams_ResetPlayers();
void GameTeams_ClearSlots();
// The options block's in-game request flag.
void GameSettings_SetInGameRequest(int32_t on);

// ---- Game modes, franchise and simulation ----
int32_t GameMode_ConfirmAbandonStep(MENU_CONTROLLER* controller);

// ---- Replays, highlights and the coach screens ----
void InstantReplay_ClearViewFlag();
// 1 while a tutorial runs (the answer).
int32_t Tutorial_IsRunning();
// The highlight device is ready (the answer).
int32_t Highlight_IsDeviceReady();
// The coach clipboard's entries of the pause bars: their actions and their state rules.
int32_t CoachMenu_PracticeAction(MENU_CONTROLLER* controller);
int32_t CoachMenu_CoachingAction(MENU_CONTROLLER* controller);

// ---- The front-end bars' neighbours ----
struct MENU_DEFINITION;
// The game settings' roster lock (the answer).
int32_t GameSettings_GetRosterLock();
