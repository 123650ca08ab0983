// The online leaderboard's row figures and paging: the columns land in their slots, the derived
// figures never divide by nothing, board 7's tier figure, and the page and board moves.
#include "common/code/menus/online/onlineleaderboard.h"

#include <gtest/gtest.h>

#include <map>

#include "common/code/online/onlinepeers.h"

namespace {

// Feeds the leaderboard's row filler from a map of column keys to values, so a test states just
// the columns a read returns. The filler calls Read through a function pointer with the map as its
// context and writes float slots, which the tests check by index. The paging tests move a plain
// page record about, and the last test covers user reads that are turned down, so no service is
// needed.
struct FAKE_RESULT {
    std::map<int32_t, int64_t> values;
};
// A key missing from the map returns 0 and leaves the value untouched, so a caller may use the
// value only after a 1.
int32_t Read(void* context, int32_t key, int64_t* value)
{
    const FAKE_RESULT* r = static_cast<const FAKE_RESULT*>(context);
    auto it = r->values.find(key);
    if (it == r->values.end()) return 0;
    *value = it->second;
    return 1;
}

TEST(OnlineLeaderboardRow, BoardSevenWithoutGamesKeepsColumnFive)
{
    float s[ONLINE_BOARD_SLOTS];
    // Key -1 lands in slot 0. Columns 1 and 2 are both 0, so there are no games to divide by and
    // slot 70 takes column 5 as it is.
    FAKE_RESULT r{{{-1, 4}, {1, 0}, {2, 0}, {5, 37}}};
    OnlineLeaderboard_FillRow(s, 7, Read, &r);
    EXPECT_FLOAT_EQ(s[0], 4.0f);
    EXPECT_FLOAT_EQ(s[70], 37.0f);
    // 3 and 1 make 4 games: slot 70 becomes 37 / 4 = 9.25, slot 29 holds the 4 and slot 30 the
    // share 3 / 4.
    r.values[1] = 3;
    r.values[2] = 1;
    OnlineLeaderboard_FillRow(s, 7, Read, &r);
    EXPECT_FLOAT_EQ(s[70], 37.0f / 4.0f) << "over the games played";
    EXPECT_FLOAT_EQ(s[29], 4.0f);
    EXPECT_FLOAT_EQ(s[30], 0.75f);
}

TEST(OnlineLeaderboardRow, EmptyAndHostileReadsGiveNumbersOnly)
{
    float s[ONLINE_BOARD_SLOTS];
    FAKE_RESULT empty;
    // Columns 1 and 2 cancel to a sum of zero, and column 14 has a count with no column 13 to
    // divide it by.
    FAKE_RESULT hostile{{{-1, -5}, {1, -3}, {2, 3}, {10, -1}, {11, 9}, {14, 1}, {15, 0}, {5, INT64_MAX}}};
    for (int32_t board : {0, 1, 2, 3, 4, 5, 6, 7, 8, -3, 1000}) {
        for (FAKE_RESULT* r : {&empty, &hostile}) {
            OnlineLeaderboard_FillRow(s, board, Read, r);
            // A NaN is not equal to itself, so comparing a slot with itself fails exactly when the
            // slot holds one.
            for (int32_t i = 0; i < ONLINE_BOARD_SLOTS; ++i) EXPECT_EQ(s[i], s[i]) << "board " << board << " slot " << i;
        }
    }
}

TEST(OnlineLeaderboardRow, BoardOneColumnsLandInTheirSlots)
{
    float s[ONLINE_BOARD_SLOTS];
    FAKE_RESULT r{{{1, 6}, {2, 2}, {6, 7200}, {8, 12}, {11, 30}, {12, 12}, {13, 10}, {14, 5}}};
    OnlineLeaderboard_FillRow(s, 1, Read, &r);
    EXPECT_FLOAT_EQ(s[2], 6.0f);
    EXPECT_FLOAT_EQ(s[26], 12.0f);
    // 7200 / 3600 = 2 hours.
    EXPECT_NEAR(s[9], 2.0f, 1e-4f) << "seconds become hours";
    // Columns 12 and 14 over columns 11 and 13: (12 + 5) / (30 + 10). Slot 36 is the second pair
    // alone, 5 / 10.
    EXPECT_FLOAT_EQ(s[34], 17.0f / 40.0f);
    EXPECT_FLOAT_EQ(s[36], 0.5f);
    // 12 / (2 + 1) = 4; the added one keeps the divisor from being zero when no time was played.
    EXPECT_NEAR(s[43], 4.0f, 1e-4f) << "per hour plus one";
    for (int32_t board = 0; board <= 8; ++board) {
        uint16_t columns[ONLINE_BOARD_MAX_COLUMNS];
        // With no output array the call gives just the count. Boards 0 and 8 lie outside the real
        // ones, and the two counts must agree there too.
        EXPECT_EQ(OnlineLeaderboard_GetSlots(board, nullptr), OnlineBoards_GetColumns(board, columns))
            << "board " << board << ": every column read has its slot";
    }
}

TEST(OnlineLeaderboardPaging, TwentyFiveRanksMakeTwoPagesAndPreviousStopsAtRankOne)
{
    ONLINE_BOARD_PAGE p;
    OnlineLeaderboard_ResetPage(&p);
    p.total = 25;
    // A page holds 20 ranks, so 25 ranks fill 1 to 20 and part of 21 to 40; a third page would
    // start at 41, past the total.
    EXPECT_EQ(OnlineLeaderboard_NextPage(&p), 1);
    EXPECT_EQ(p.firstRank, 21);
    EXPECT_EQ(OnlineLeaderboard_NextPage(&p), 0) << "ranks 21 to 40 are the last page";
    EXPECT_EQ(p.firstRank, 21);
    // Rank 11 is not the start of a page: 11 - 20 would be -9, so the move stops at rank 1 and
    // still counts as a move.
    p.firstRank = 11;
    EXPECT_EQ(OnlineLeaderboard_PreviousPage(&p), 1);
    EXPECT_EQ(p.firstRank, 1);
    EXPECT_EQ(OnlineLeaderboard_PreviousPage(&p), 0);
    p.total = -7;
    EXPECT_EQ(OnlineLeaderboard_NextPage(&p), 0) << "a negative total has no next page";
}

TEST(OnlineLeaderboardPaging, BoardsWrapAndStartAtRankOne)
{
    ONLINE_BOARD_PAGE p{7, 41, 100};
    OnlineLeaderboard_NextBoard(&p);
    EXPECT_EQ(p.board, 1);
    EXPECT_EQ(p.firstRank, 1);
    OnlineLeaderboard_PreviousBoard(&p);
    EXPECT_EQ(p.board, 7);
    p.board = 99;
    OnlineLeaderboard_NextBoard(&p);
    EXPECT_EQ(p.board, 1) << "a board outside 1 to 7 starts again";
    EXPECT_EQ(OnlineLeaderboard_ResultsTaken(500, 20), 20) << "a read with more rows than asked is cut";
    // Both numbers exceed 100 here, so the result is held to that upper limit.
    EXPECT_EQ(OnlineLeaderboard_ResultsTaken(500, 1000), 100);
    EXPECT_EQ(OnlineLeaderboard_ResultsTaken(-3, 20), 0);
}

}  // namespace

namespace {

// A read of users is refused before anything is asked of the services when its board, its users
// or its count cannot be taken.
TEST(OnlineLeaderboardRead, ReadsOutsideTheBoardsOrWithoutUsersAreRefused)
{
    const uint64_t users[2] = {0, 1001};
    // Each call spoils one argument and keeps the others usable, so a refusal can be put down to
    // that argument.
    EXPECT_EQ(OnlineLeaderboard_ReadUsers(0, users, 1, 0), 0) << "board 0";
    EXPECT_EQ(OnlineLeaderboard_ReadUsers(0, users, 1, 8), 0) << "board 8";
    EXPECT_EQ(OnlineLeaderboard_ReadUsers(0, nullptr, 1, 1), 0) << "no users";
    EXPECT_EQ(OnlineLeaderboard_ReadUsers(0, users, 0, 1), 0) << "no count";
    EXPECT_EQ(OnlineLeaderboard_ReadUsers(-1, users, 2, 1), 0) << "a row before the first";
    EXPECT_EQ(OnlineLeaderboard_GetRowCount(), 0);
    // Even row 0 is outside the rows here, because the refused reads left the row count at 0.
    EXPECT_EQ(OnlineLeaderboard_GetRowFigure(0, 0), 0.0f) << "figures outside the rows read 0";
    EXPECT_EQ(OnlineLeaderboard_GetRowFigure(200, 500), 0.0f);
}

}  // namespace
