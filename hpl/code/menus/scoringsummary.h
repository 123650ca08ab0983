// The scoring summary screens over a paused game: the game's scoring plays from the highlight
// entry store, filtered by a player selection of one side, each row replayable in a replay screen
// of its own that comes back to the same row; and the shot chart, which draws the shots of the
// game's event log for the selection on a half-court picture above the same rows.
#pragma once

#include <cstdint>

#include "common/code/menus/menudefinition.h"
#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    SCORING_LABELS = 16,
    SCORING_SELECTION_ENTRIES = 18,  // entry 0 (every player) and 17 players
    SCORING_MAX_CLIP = 1023,
};

enum : uint32_t {
    SCORING_TEXT_NOT_LISTED = 0x51408E61u,
    SCORING_TEXT_PLAIN = 0xF9F35D95u,
    SCORING_TEXT_FIXED = 0x52E80AB1u,
    SCORING_TEXT_OVERTIME = 0x6027C693u,
    SCORING_TEXT_MINUTES = 0x1ECBA567u,
    SCORING_TEXT_TENTHS = 0x83D7561Fu,
    SCORING_TEXT_CLIP_FAILED = 0xEAB2A8CDu,
    SCORING_TEXT_ALL_PLAYERS = 0x7B51D331u,
    SCORING_TEXT_MADE = 0x237B4669u,
    SCORING_TEXT_MISSED = 0x4D9AD851u,
    SCORING_COLOUR_MADE = 0xFF22FF22u,
    SCORING_COLOUR_MISSED = 0xFFFF2222u,
    SCORING_GLYPH_FONT = 0x5F578240u,
    SCORING_CHART_ELEMENT = 0xE49FD5F9u,
    SCORING_PAGE_ELEMENT = 0x92BE8E71u,
};

struct SCORING_SELECTION {
    int32_t side;   // 0 home, 1 away
    int32_t index;  // 0: every player of the side
    int32_t count;  // entries in use, entry 0 included
    PLAYER_RECORD* entries[SCORING_SELECTION_ENTRIES];
    PLAYER_RECORD* player;  // the entry at the index, none for entry 0
    TEAM_RECORD* team;
    int32_t savedCursor;  // the row a replay started from, -1 when none
};

struct SCORING_SCREEN_STATE {
    int32_t rowCount;
    int32_t entered;
    int32_t replayStarted;
    int32_t clipPrepared;
    int32_t cursor;  // the row under the cursor
    int32_t shotsDrawn;  // by the chart's last draw
};

extern const MENU_DEFINITION ScoringSummaryMenu;
extern const MENU_DEFINITION ScoringSummaryMenu_Street;
extern const MENU_DEFINITION ScoringSummaryMenu_DunkContest;
extern const MENU_DEFINITION ScoringSummaryMenu_ShotChart;
extern const MENU_DEFINITION ScoringSummary_InstantReplayMenu;

const SCORING_SELECTION* ScoringSummary_GetSelection();
const SCORING_SCREEN_STATE* ScoringSummary_GetScreen();
// The label of a highlight entry kind, 0 for kinds that are never listed.
uint32_t ScoringSummary_GetLabel(int32_t kind);

// ---- The selection ----
// Entry 0, the side's line-up places, then its bench in list order, as far as the entries go.
void ScoringSummary_BuildSelection(int32_t side);
void ScoringSummary_SetIndex(int32_t index);
void ScoringSummary_NextPlayer();
void ScoringSummary_PreviousPlayer();
void ScoringSummary_OtherSide();
void ScoringSummary_RefreshSelected();
// A player of the selection (any entry when the index is 0, else the selected player).
int32_t ScoringSummary_Selects(const PLAYER_RECORD* player);

// ---- Rows ----
int32_t ScoringSummary_CountRows();
// The highlight entry of a row, -1 when the row maps past the store.
int32_t ScoringSummary_RowEntry(int32_t row);

// ---- Cells of an entry ----
// A game clock value as two numbers: minutes and seconds from a minute on, else seconds and
// tenths (tenths rounded up); 1 when minutes.
int32_t ScoringSummary_SplitTime(float seconds, int32_t* first, int32_t* second);
TEXT_HANDLE ScoringSummary_PeriodCell(int32_t entry);
TEXT_HANDLE ScoringSummary_TimeCell(int32_t entry);
TEXT_HANDLE ScoringSummary_JerseyCell(int32_t entry);
TEXT_HANDLE ScoringSummary_PositionCell(int32_t entry);
TEXT_HANDLE ScoringSummary_PlayerCell(int32_t entry);
TEXT_HANDLE ScoringSummary_TeamCell(int32_t entry);
TEXT_HANDLE ScoringSummary_LabelCell(int32_t entry);

// ---- The shot chart ----
// Where a shot at court (x, y) centimetres lands on the chart, before the half font height.
void ScoringSummary_ShotPoint(float x, float y, float* screenX, float* screenY);
// The shots of the game's event log drawn for the selection; the number drawn.
int32_t ScoringSummary_DrawShots();
// Statistic `stat` of the selected player, or summed over the selection at index 0.
int32_t ScoringSummary_SelectionStat(int32_t stat);

// ---- Replays ----
// Replays a row's clip in the replay screen; 0 when the row has nothing to replay.
int32_t ScoringSummary_ReplayRow(MENU_CONTROLLER* controller, int32_t row);
// Back from the replay screen to the list it was started from, on the same row.
void ScoringSummary_ReplayBack(MENU_CONTROLLER* controller);
// The replay buffer's start for an entry: its time less a lead-in by its kind.
float ScoringSummary_ReplayStartTime(int32_t entry);

// The screens' handlers.
void ScoringSummary_Enter(MENU_CONTROLLER* controller);
void ScoringSummary_ChartEnter(MENU_CONTROLLER* controller);
void ScoringSummary_Entered(MENU_CONTROLLER* controller);
void ScoringSummary_Exit(MENU_CONTROLLER* controller);
void ScoringSummary_ChartSetup(MENU_CONTROLLER* controller);
void ScoringSummary_ChartFrame(MENU_CONTROLLER* controller);
void ScoringSummary_ChartDraw(MENU_CONTROLLER* controller);
void ScoringSummary_ChartPointer(MENU_CONTROLLER* controller);
void ScoringSummary_SetBanners(MENU_CONTROLLER* controller);
