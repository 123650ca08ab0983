// The league's playoffs screens, as the franchise's desk and the league modes open them: the
// bracket tree of the fifteen series ("PlayoffsMenu_Tree") and the games of one playoff day
// ("PlayoffsMenu_DailyView"), their advance through the season's day loop and the daily view's
// list cells.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct SCHEDULE_GAME;

enum : int32_t {
    PLAYOFFS_TREE_GAME_TYPE = 1,     // the options block's game type while the tree shows
    PLAYOFFS_TREE_MUSIC = 2,         // the menu music context of the tree
    PLAYOFFS_TREE_HOLD_TEXT = 10,    // the page text emptied during the off-season hold
    PLAYOFFS_SEASON_OVER_EVENT = 8,  // the calendar event the advance runs on to after the last game
    DAILY_LOGO_SIZE = 35,
};

extern const MENU_DEFINITION PlayoffsMenu_Tree;
extern const MENU_DEFINITION PlayoffsMenu_DailyView;

// ---- The tree ----
void PlayoffsTree_OnEnter(MENU_CONTROLLER* controller);
void PlayoffsTree_OnSetup(MENU_CONTROLLER* controller);
void PlayoffsTree_OnLeave(MENU_CONTROLLER* controller);
void PlayoffsTree_OnFrame(MENU_CONTROLLER* controller);
// Plays the selected round on through the day loop, or shows the series' box scores when its
// round is over; after the last playoff game it runs on to the season's end event.
void PlayoffsTree_OnAdvance(MENU_CONTROLLER* controller);
int32_t PlayoffsTree_IsActive();
// The pointer over the tree selects the cell and side under it (cells still incomplete too).
void PlayoffsTree_OnPointer(MENU_CONTROLLER* controller);

// ---- The daily view ----
void DailyView_OnEnter(MENU_CONTROLLER* controller);
// Simulates to the selected game's date, then past the last playoff game to the season's end.
void DailyView_OnAdvance(MENU_CONTROLLER* controller);
// The home team's name for a column above 2, else the away team's; a new handle the caller
// releases (the score, series-wins and header texts are the playoffs mode's own).
TEXT_HANDLE DailyView_GetTeamNameText(const SCHEDULE_GAME* entry, int32_t column);
// The list's current entry, whose teams' logos the cell draws.
void DailyView_SetListEntry(const SCHEDULE_GAME* entry);
// The small logo, 35 x 35, centred in the cell; the draw's result (0 without a logo).
int32_t DailyView_DrawHomeLogo(float x, float y, float width, float height);
int32_t DailyView_DrawAwayLogo(float x, float y, float width, float height);
