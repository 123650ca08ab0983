// The online leaderboard's figures and paging: where the seven boards' columns land, the 71 figures of a
// row worked out from a board read, and the page and board moves of the screen.
#pragma once

#include <cstdint>

enum : int32_t {
    ONLINE_BOARD_COUNT = 7,
    ONLINE_BOARD_ROWS = 101,  // the user's own row and at most 100 results
    ONLINE_BOARD_PAGE_RANKS = 20,
    ONLINE_BOARD_SLOTS = 71,
    ONLINE_BOARD_MAX_COLUMNS = 27,
};

// The figure slot each of the board's columns lands in (in the services' column order); the
// count (0 for a board outside 1 to 7).
int32_t OnlineLeaderboard_GetSlots(int32_t board, const uint8_t** slots);

// Reads a column of a result: key -1 the rank, -2 the 64-bit figure, else a column id; 1 when
// the value was there.
typedef int32_t (*ONLINE_BOARD_READER)(void* context, int32_t key, int64_t* value);
// Clears the 71 slots and fills them from the reader for that board (a board outside 1 to 7
// fills the rank and the figure alone), then works out the derived figures; no figure divides
// by a count of zero.
void OnlineLeaderboard_FillRow(float* slots, int32_t board, ONLINE_BOARD_READER read, void* context);
// The same over the services' last statistics read, for result index of the board.
void OnlineLeaderboard_ComputeRow(float* slots, int32_t resultIndex, uint64_t user, int32_t board);

// The screen's position: the board (1 to 7), the first rank of the page (1, 21, ...) and the
// ranked total the last read reported.
struct ONLINE_BOARD_PAGE {
    int32_t board;
    int32_t firstRank;
    int32_t total;
};
void OnlineLeaderboard_ResetPage(ONLINE_BOARD_PAGE* page);
// Each answers 1 when the position moved (the page must then be loaded).
int32_t OnlineLeaderboard_NextPage(ONLINE_BOARD_PAGE* page);
int32_t OnlineLeaderboard_PreviousPage(ONLINE_BOARD_PAGE* page);
int32_t OnlineLeaderboard_NextBoard(ONLINE_BOARD_PAGE* page);
int32_t OnlineLeaderboard_PreviousBoard(ONLINE_BOARD_PAGE* page);
// The results of a page read that the rows take: at most what was asked and what the row table
// holds beside the user's own row; a negative count is none.
int32_t OnlineLeaderboard_ResultsTaken(int32_t returned, int32_t asked);

// ---- The screen ----
struct MENU_CONTROLLER;
struct MENU_DEFINITION;

// The screen's texts (sample text tables: ONLINELB_TEXT_FIRST + 2 * n): the boards' names, the
// range and no-results banners, the hints, the rating-change forms and the column headers.
enum : uint32_t { ONLINELB_TEXT_FIRST = 0x4F1C3001u };
enum ONLINELB_TEXT : uint32_t {
    ONLINELB_BOARD_NAME,  // seven, boards 1 to 7
    ONLINELB_RANGE = ONLINELB_BOARD_NAME + ONLINE_BOARD_COUNT,
    ONLINELB_NO_RESULTS,
    ONLINELB_BOARD_HINT,
    ONLINELB_PREVIOUS_HINT,
    ONLINELB_NEXT_HINT,
    ONLINELB_LOADING,
    ONLINELB_MINUS,
    ONLINELB_PLUS,
    ONLINELB_ZERO,
    ONLINELB_RANK_HEADER,
    ONLINELB_NAME_HEADER,
    ONLINELB_CHANGE_HEADER,
    ONLINELB_SLOT_HEADER,  // one a figure slot, 71
    ONLINELB_TEXTS = ONLINELB_SLOT_HEADER + ONLINE_BOARD_SLOTS,
};
constexpr uint32_t OnlineLeaderboard_Text(uint32_t index) { return ONLINELB_TEXT_FIRST + 2u * index; }

// Loads the page of the screen's board and first rank: the user's own row, then up to 20 ranks
// from the services; 0 when a read failed (the rows read so far stay).
int32_t OnlineLeaderboard_LoadPage(MENU_CONTROLLER* controller);
// Reads `count` users of the board into rows from row `first` on (each id, all zero for the
// signed-in user); the read result (1 when the rows are in).
int32_t OnlineLeaderboard_ReadUsers(int32_t first, const uint64_t* users, int32_t count, int32_t board);
// What the screen holds: its position, its rows, a row's name, id and figures.
const ONLINE_BOARD_PAGE* OnlineLeaderboard_GetPage();
int32_t OnlineLeaderboard_GetRowCount();
const char16_t* OnlineLeaderboard_GetRowName(int32_t row);  // empty outside the rows
uint64_t OnlineLeaderboard_GetRowId(int32_t row);
float OnlineLeaderboard_GetRowFigure(int32_t row, int32_t slot);  // 0 outside

extern const MENU_DEFINITION OnlineLeaderboard_Menu;
