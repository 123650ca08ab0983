// Box scores: one game's player statistics for one side at a time, with the line score, the team
// names and logos. Stored games of the box-score history (a single game, or up to seven games of
// a playoff series paged with next and previous) and the game being played (the live statistics).
#pragma once

#include <cstdint>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    BOX_SCORE_MAX_GAMES = 7,
    BOX_SCORE_COLUMNS = 14,
    BOX_SCORE_LIVE_PLAYERS = 18,
    BOX_SCORE_LINE_NODES = 17,
};

// The columns, in list order.
enum BOX_SCORE_COLUMN : int32_t {
    BOX_COLUMN_PLAYER = 0,
    BOX_COLUMN_MINUTES,
    BOX_COLUMN_POINTS,
    BOX_COLUMN_REBOUNDS,
    BOX_COLUMN_ASSISTS,
    BOX_COLUMN_STEALS,
    BOX_COLUMN_BLOCKS,
    BOX_COLUMN_TURNOVERS,
    BOX_COLUMN_FIELD_GOALS,
    BOX_COLUMN_THREES,
    BOX_COLUMN_FREE_THROWS,
    BOX_COLUMN_OFFENSIVE_REBOUNDS,
    BOX_COLUMN_FOULS,
    BOX_COLUMN_PLUS_MINUS,
};

struct BOX_SCORE_SELECTION {
    int32_t gameCount;  // 0..7
    int32_t currentGame;
    int32_t shownSide;  // 0 home, 1 away
    int32_t rowCount;   // lines of the shown side that hold a player
    PACKED_DATE keys[BOX_SCORE_MAX_GAMES];
    BOX_SCORE_GAME* games[BOX_SCORE_MAX_GAMES];
    BOX_SCORE_LINE* lines[BOX_SCORE_MAX_GAMES];  // the game's first line; both sides follow
    int32_t savedBracketSelection;                // the bracket cell x 2 + its side; -1 none
};

struct BOX_SCORE_LIVE_LISTS {
    int32_t shownSide;
    int32_t count[2];
    PLAYER_RECORD* players[2][BOX_SCORE_LIVE_PLAYERS];
};

extern const MENU_DEFINITION BoxScoreMenu;
extern const MENU_DEFINITION BoxScoreMenu_FranchisePlayoffs;
extern const MENU_DEFINITION BoxScoreMenu_Playoffs;
extern const MENU_DEFINITION BoxScoreMenu_InGame;

const BOX_SCORE_SELECTION* BoxScore_GetSelection();
const BOX_SCORE_LIVE_LISTS* BoxScore_GetLiveLists();
void BoxScore_ResetSelection();
// Selects the stored games of the keys, stopping at a key 0, a key the history lacks or 7 games.
void BoxScore_SetupGames(const PACKED_DATE* keys, int32_t count);
// 0 without opening anything when the history has no game of that key.
int32_t BoxScore_ShowGame(MENU_CONTROLLER* controller, PACKED_DATE key);
// In online-league mode the record given is shown; elsewhere the history's game of the key.
int32_t BoxScore_ShowGameRecord(MENU_CONTROLLER* controller, PACKED_DATE key, BOX_SCORE_GAME* record);
// A series: start -1 shows its last game. Returns the bracket selection it saved.
int32_t BoxScore_ShowSeries(MENU_CONTROLLER* controller, const PACKED_DATE* keys, int32_t count, int32_t start);
// The same for schedule games (their dates are the keys); null games end the list.
struct SCHEDULE_GAME;
int32_t BoxScore_ShowGames(MENU_CONTROLLER* controller, SCHEDULE_GAME* const* games, int32_t count, int32_t start);

// ---- Stored game rows ----
// The player lines of the shown side, plus the totals row.
int32_t BoxScore_CountRows();
// Row i's line, null for the totals row and past it.
BOX_SCORE_LINE* BoxScore_GetRow(int32_t row);
// A column's value (the made count for the made-attempted columns) of a line, or with null the sum
// over the shown side's lines that hold a player.
int32_t BoxScore_LineValue(const BOX_SCORE_LINE* line, int32_t column);
int32_t BoxScore_LineAttempts(const BOX_SCORE_LINE* line, int32_t column);
// The sort key of a stored line's column (made / attempted for the made-attempted columns).
float BoxScore_LineSortKey(const BOX_SCORE_LINE* line, int32_t column);
// The teams of the shown game, by side; null when its league indices lie outside the league.
TEAM_RECORD* BoxScore_GetGameTeam(int32_t side);

// ---- The game being played ----
void BoxScore_BuildInGameLists();
PLAYER_RECORD* BoxScore_GetLivePlayer(int32_t side, int32_t row);
int32_t BoxScore_LiveValue(const PLAYER_RECORD* player, int32_t column);
int32_t BoxScore_LiveAttempts(const PLAYER_RECORD* player, int32_t column);
// made x 1000 + attempted for the made-attempted columns.
float BoxScore_LiveSortKey(const PLAYER_RECORD* player, int32_t column);

// ---- Cells ----
// The text of a stored row's cell (row = BoxScore_CountRows() - 1 is the totals row).
TEXT_HANDLE BoxScore_StoredCellText(int32_t row, int32_t column);
TEXT_HANDLE BoxScore_LiveCellText(int32_t row, int32_t column);
// Line-score nodes 0..16 of the stored game and 0..13 of the live one.
void BoxScore_LineScoreText(TEXT_HANDLE* out, int32_t index);
void BoxScore_InGameLineScoreText(TEXT_HANDLE* out, int32_t index);
// The live line score: five period points per side (quarters 1-4, overtime).
void BoxScore_LivePeriodPoints(int32_t side, int32_t points[5]);

void BoxScore_SwitchSide();
void BoxScore_NextGame(MENU_CONTROLLER* controller);
void BoxScore_PreviousGame(MENU_CONTROLLER* controller);
