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
