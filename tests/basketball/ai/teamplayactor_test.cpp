/*
 * Checks the per-player records, side counts, control reset and court grid with plain zeroed
 * structs, so no game has to be started. The records and counts live in module state shared by the
 * tests, which is why those tests run in a fixture that resets it on both sides. The control and
 * grid tests need no such reset: one ends by shutting the control code down, the other only
 * converts values.
 */
#include "basketball/code/ai/teamplayactor.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/cluster.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/actor.h"
#include "common/code/animation/control.h"

namespace {

// The table tells players apart by address, and the actors here are locals. A record left over
// from one test could be picked up by an actor that lands on the same address in the next.
class TeamPlayActors : public ::testing::Test {
protected:
    void SetUp() override { TeamPlayActors_Reset(); }
    void TearDown() override { TeamPlayActors_Reset(); }
};

TEST_F(TeamPlayActors, EachPlayerKeepsHisOwnModeStampAndFlagsUntilReset)
{
    COURT_ACTOR a{};
    COURT_ACTOR b{};
    EXPECT_EQ(TeamPlay_GetActorMode(&a), 0);
    EXPECT_EQ(TeamPlay_GetActorTime(&a), 0.0f) << "never stamped";
    EXPECT_EQ(TeamPlay_GetActorFlags(&a), 0u);
    TeamPlay_SetActorMode(&a, 3);
    TeamPlay_SetActorTime(&a, 12.5f);
    TeamPlay_SetActorFlags(&a, TEAMPLAY_ACTOR_NEAR_LINE);
    TeamPlay_SetActorFlags(&a, TEAMPLAY_ACTOR_INBOUNDED);
    TeamPlay_SetActorFlags(&b, TEAMPLAY_ACTOR_INBOUNDED);
    EXPECT_EQ(TeamPlay_GetActorMode(&a), 3);
    EXPECT_EQ(TeamPlay_GetActorTime(&a), 12.5f);
    EXPECT_EQ(TeamPlay_GetActorFlags(&a), TEAMPLAY_ACTOR_NEAR_LINE | TEAMPLAY_ACTOR_INBOUNDED) << "flags add up";
    EXPECT_EQ(TeamPlay_GetActorFlags(&b), TEAMPLAY_ACTOR_INBOUNDED);
    EXPECT_EQ(TeamPlay_GetActorMode(&b), 0) << "b's record is his own";
    TeamPlay_ResetActorState(&a);
    EXPECT_EQ(TeamPlay_GetActorMode(&a), 0);
    EXPECT_EQ(TeamPlay_GetActorTime(&a), 0.0f);
    EXPECT_EQ(TeamPlay_GetActorFlags(&a), 0u);
    EXPECT_EQ(TeamPlay_GetActorFlags(&b), TEAMPLAY_ACTOR_INBOUNDED) << "only a's record was reset";
    // No actor: nothing is kept and nothing breaks.
    TeamPlay_SetActorMode(nullptr, 2);
    TeamPlay_SetActorFlags(nullptr, 1u);
    EXPECT_EQ(TeamPlay_GetActorMode(nullptr), 0);
    EXPECT_EQ(TeamPlay_GetActorFlags(nullptr), 0u);
}

TEST_F(TeamPlayActors, AFullTableDropsNewPlayersAndKeepsTheOldOnes)
{
    // More actors than the table has room for, entered in index order, so the early ones get the
    // records and the last ones find none left.
    COURT_ACTOR actors[40]{};
    for (COURT_ACTOR& a : actors) TeamPlay_SetActorMode(&a, 7);
    EXPECT_EQ(TeamPlay_GetActorMode(&actors[0]), 7);
    EXPECT_EQ(TeamPlay_GetActorMode(&actors[31]), 7);
    // A dropped set gives no error: the mode reads 0, just as for a player never entered.
    EXPECT_EQ(TeamPlay_GetActorMode(&actors[39]), 0) << "past the table's room";
    // The reset has to come first, since it frees the record that the next call takes.
    TeamPlay_ResetActorState(&actors[0]);
    TeamPlay_SetActorMode(&actors[39], 5);
    EXPECT_EQ(TeamPlay_GetActorMode(&actors[39]), 5) << "a freed record is taken again";
}

TEST_F(TeamPlayActors, SideStealAndBlockCountsNeverGoBelowZero)
{
    // Zeroed, so its side index is 0; away needs its index set to be counted apart.
    TEAM_AI_RECORD home{};
    TEAM_AI_RECORD away{};
    away.sideIndex = 1;
    TeamPlay_AddSteal(&home);
    TeamPlay_AddSteal(&home);
    TeamPlay_AddBlock(&away);
    EXPECT_EQ(TeamPlay_GetSteals(&home), 2);
    EXPECT_EQ(TeamPlay_GetSteals(&away), 0);
    EXPECT_EQ(TeamPlay_GetBlocks(&away), 1);
    TeamPlay_RemoveBlock(&away);
    TeamPlay_RemoveBlock(&away);
    EXPECT_EQ(TeamPlay_GetBlocks(&away), 0) << "a block taken back twice";
    TEAM_AI_RECORD bad{};
    bad.sideIndex = 7;
    TeamPlay_AddSteal(&bad);
    TeamPlay_AddSteal(nullptr);
    EXPECT_EQ(TeamPlay_GetSteals(&bad), 0);
    EXPECT_EQ(TeamPlay_GetSteals(&home), 2) << "a side out of range counts nowhere";
    TeamPlayActors_Reset();
    EXPECT_EQ(TeamPlay_GetSteals(&home), 0);
}

int g_clears = 0;
void CountClear(CONTROL_RECORD* record)
{
    ++g_clears;
    record->requestedMove = 0;
}

TEST(ControlCode, TheRecordResetDropsThePendingCommandAndTheCurrentPlayerIsKeptUntilShutdown)
{
    COURT_ACTOR a{};
    CONTROL_RECORD r{};
    r.requestedMove = 12;
    Control_ResetRecord(&a);  // no record: nothing
    a.control = &r;
    // The command is dropped only through the record's own clear function, so 12 stays pending
    // until one is set.
    Control_ResetRecord(&a);  // no clear function: nothing
    EXPECT_EQ(r.requestedMove, 12);
    r.clearCommand = CountClear;
    Control_ResetRecord(&a);
    EXPECT_EQ(g_clears, 1);
    EXPECT_EQ(r.requestedMove, 0);
    Control_ResetRecord(nullptr);

    Ctrl_SetCurrentPlayer(&a);
    EXPECT_EQ(Ctrl_GetCurrentPlayer(), &a);
    Ctrl_Shutdown();
    EXPECT_EQ(Ctrl_GetCurrentPlayer(), nullptr) << "no player outlives the game";
}

TEST(CourtGrid, PointsGoToTheNearestCellHeldToTheByteRange)
{
    struct CASE {
        float x, z;
        int8_t cx, cz;
    } cases[] = {
        {0.0f, 0.0f, 0, 0},       {15.24f, -15.24f, 1, -1}, {7.0f, -7.0f, 0, 0},       {8.0f, -8.0f, 1, -1},
        {5000.0f, -5000.0f, 127, -128}, {1432.56f, 775.4f, 94, 51},
    };
    // Rounding is to the nearest cell: 7.0 / 15.24 = 0.46 gives 0, 8.0 / 15.24 = 0.52 gives 1. The
    // way back yields the cell's own point, not the point put in, so 8.0 returns as 15.24.
    for (const CASE& c : cases) {
        const VECTOR4 p{c.x, 0.0f, c.z, 1.0f};
        GRID_CELL cell{};
        Grid_PointToCell(&p, &cell);
        EXPECT_EQ(cell.x, c.cx) << c.x;
        EXPECT_EQ(cell.z, c.cz) << c.z;
        VECTOR4 back{};
        Grid_CellToPoint(&cell, &back);
        EXPECT_FLOAT_EQ(back.x, cell.x * GRID_CELL_SIZE);
        EXPECT_FLOAT_EQ(back.z, cell.z * GRID_CELL_SIZE);
        EXPECT_EQ(back.y, 0.0f);
        EXPECT_EQ(back.w, 1.0f);
        // Adding 128 makes both halves non-negative, with z in the high byte: cell (1, -1) gives
        // 127 * 256 + 129 = 32641.
        const int32_t id = (cell.z + 128) * 256 + (cell.x + 128);
        GRID_CELL again{};
        Grid_CellIdToCell(id, &again);
        EXPECT_EQ(again.x, cell.x);
        EXPECT_EQ(again.z, cell.z);
    }
    // Comparisons with NaN are false and casting it to an integer is undefined, so the range check
    // must catch it before the cast.
    const VECTOR4 nan{__builtin_nanf(""), 0.0f, 0.0f, 1.0f};
    GRID_CELL cell{};
    Grid_PointToCell(&nan, &cell);
    EXPECT_EQ(cell.x, -128) << "a point that is no number goes to the edge, never past it";
}

}  // namespace
