// The season's day loop: the current date of the league modes walks towards a target, each
// calendar event runs on its day and each scheduled game on the way is played by the user or
// settled by the statistical simulation, strictly in date order (an event before a game at one
// date). Also the play-or-simulate question, the start of a user-played game, the playoff screens'
// advance and a few season-wide values.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"
#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct SCHEDULE_GAME;
struct TEAM_RECORD;

enum : int32_t {
    SEASON_CHOICE_PLAY = 0,
    SEASON_CHOICE_SIMULATE = 1,
    SEASON_CHOICE_WATCH = 2,
    SEASON_CHOICE_CANCEL = 3,
    SEASON_CHOICE_PLAY_OTHER = 4,
    SEASON_CHOICE_TO_ROUND = 5,
    SEASON_CHOICE_THROUGH_ROUND = 6,
    // The popup's option values.
    SEASON_OPTION_PLAY = 100,
    SEASON_OPTION_SIMULATE = 101,
    SEASON_OPTION_CANCEL = 102,
    SEASON_OPTION_PLAY_OTHER = 103,
    SEASON_OPTION_SIMULATE_ALL = 104,
    SEASON_OPTION_WATCH = 105,
    SEASON_OPTION_TO_ROUND = 106,
    SEASON_OPTION_THROUGH_ROUND = 107,
    SEASON_FRAMES_PER_DELAY_STEP = 10,
    SEASON_ALL_STAR_FIRST = 30,  // league indices 30 and 31 are the all-star teams
    SEASON_INPUT_SLOTS = 14,
};

PACKED_DATE Season_GetCurrentDate();
void Season_SetCurrentDate(PACKED_DATE date);
// 27 October 2008, midnight: the start of a franchise, a playoffs run or a tournament.
PACKED_DATE Season_SetDefaultStartDate();

// 1 when the target was reached or a stop was requested; 0 when the user cancelled or a game
// stopped the loop (the date stays at that game, the game unsettled).
int32_t Season_SimulateToDate(PACKED_DATE target, MENU_CONTROLLER* menu, int32_t prepare);
int32_t Season_SimulateToDateNoAsk(PACKED_DATE target, MENU_CONTROLLER* menu, int32_t prepare);
int32_t Season_SimulateLoop(PACKED_DATE target, MENU_CONTROLLER* menu, int32_t ask, int32_t prepare);
// 1 when the game at the date is settled (or was final already), 0 when the loop must stop.
int32_t Season_PlayOrSimGame(MENU_CONTROLLER* menu, PACKED_DATE date, int32_t ask);
// The choice for the entry (SEASON_CHOICE_*): asked through a popup where the mode asks.
int32_t Season_AskPlayOrSim(int32_t round, SCHEDULE_GAME* entry, MENU_CONTROLLER* menu);
// 1 when the entry was simulated, else 0.
int32_t Season_SettleWithChoice(SCHEDULE_GAME* entry, MENU_CONTROLLER* menu);
// Makes the entry the next game to play and opens the team select; 0.
int32_t Season_StartUserGame(SCHEDULE_GAME* entry, MENU_CONTROLLER* menu);
typedef void (*SEASON_STEP_CALLBACK)(MENU_CONTROLLER* menu);
// The playoff screens' advance: 1 when it completed, 0 when it stopped.
int32_t Schedule_AdvanceFromMenu(int32_t round, SEASON_STEP_CALLBACK step, MENU_CONTROLLER* menu);

int32_t Season_RequestStop();
int32_t Season_IsSimulating();
void Season_SetStepDelay(int32_t count);
int32_t Season_GetStepDelay();
// The games each team plays in a season, by the options' season length: 29, 58 or 82.
int32_t Season_GetGameCount();
int32_t Season_GetTeamCountWithoutAllStars();
int32_t Season_IsOffseason();
// The franchise desk's resources in franchise mode; the league mode.
int32_t Season_LoadModeResources();
void Season_UnloadModeResources();
// After a played league game, in the modes and phases whose progress is saved.
void Season_MarkDirtyAfterGame();
// The focus team's name, or the no-team text.
TEXT_HANDLE GameMode_GetFocusTeamNameText();
// In franchise mode, whether the game being set up stays out of the season: the options' non-season
// marker, a game of type 8 (drill challenge, growth training) or a running drill challenge.
int32_t Season_IsNonSeasonGame();
int32_t Season_IsGameType8();
// The 33 rule words a mode's own games change (difficulty, injuries, fatigue, speed, the team-select
// slider, the rule preset, the rule switches and foul strengths, the coaching options): kept aside
// and put back; putting back also refreshes a loaded game's shot clock.
void Season_BackupGameRules();
void Season_RestoreGameRules();
// Back to no loop running, no stop request, no step delay (program start and tests).
void Season_ResetLoop();

// Fills the roster's season queries with the season's date and length, its mode resources and
// a played game's result.
void Season_InstallSeasonQueries();
