/*
 * Tests a trade between two sides of an online league, from the worth of one player to the
 * proposal that is sent. The first test calls the two value functions alone; the others work on
 * the one shared trade that LeagueTrade_Get returns, over a roster built in memory. They write
 * teams, players, counts and the cursor straight into it and then call the step under test.
 * Because that state outlives a test, set-up and tear-down both reset it.
 */
#include "hpl/code/menus/leaguetrade.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/onlineclient/onlineclient.h"
#include "common/code/standins/online.h"
#include "common/code/standins/standin.h"
#include "tools/roster/rosterwriter.h"

namespace {

TEST(LeagueTradeBalance, PlayerValuesAreHeldToOneToFiveAndSidesWithin2Point2Balance)
{
    const struct {
        float overall, value;
    } values[] = {{0.0f, 1.0f}, {0.6f, 1.0f}, {0.7f, 2.0f}, {0.9f, 4.0f}, {1.0f, 5.0f}};
    // The expected values follow ten times the overall less five, held at 1 from below: 0.7 gives
    // 7 - 5 = 2, while 0.0 would give -5 and becomes 1.
    for (const auto& v : values) EXPECT_FLOAT_EQ(LeagueTrade_PlayerValue(v.overall), v.value) << v.overall;
    const struct {
        float a, b;
        int32_t balanced;
    } sides[] = {{1.0f, 4.0f, 0}, {2.0f, 4.0f, 1}, {4.0f, 1.8f, 1}, {4.0f, 1.7f, 0}, {0.0f, 0.0f, 1}};
    // The limit itself still counts as even: 4.0 against 1.8 differs by 2.2 and passes, 4.0
    // against 1.7 differs by 2.3 and fails. Two sides of zero are even too.
    for (const auto& s : sides) EXPECT_EQ(LeagueTrade_IsBalanced(s.a, s.b), s.balanced) << s.a << " against " << s.b;
}

// The writers' full-size roster: league team index t is roster team t.
class LeagueTradeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        Roster_Shutdown();
        Roster_Init();
        ROSTER_WRITER writer;
        RosterWriter_BuildLarge(&writer, 420);
        const std::vector<uint8_t> block = RosterWriter_WriteSnapshot(writer.Write());
        ASSERT_NE(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1), 0);
        LeagueTrade_Reset(1);
    }
    void TearDown() override
    {
        OnlineLeagueStandIn_SetPendingTrade(nullptr);
        OnlineClient_ResetSession();
        // The trade's slots point at players of the roster, so it is emptied before the roster
        // goes.
        LeagueTrade_Reset(1);
        Roster_Shutdown();
        StandIn_Reset();
    }
    static TEAM_RECORD* Team(int32_t t) { return Roster_GetTeam(t); }
};

TEST_F(LeagueTradeTest, RemovingTheOtherSidesLastPlayerClearsItsTeam)
{
    LEAGUE_TRADE* t = LeagueTrade_Get();
    t->teams[1] = 3;
    t->players[1][0] = Team(3)->players[0];
    t->players[1][1] = Team(3)->players[1];
    t->counts[1] = 2;
    t->cursorSide = 1;
    t->cursorPlace = 0;
    LeagueTrade_ConfirmSlot(nullptr);
    EXPECT_EQ(t->counts[1], 1);
    EXPECT_EQ(t->teams[1], 3) << "a player is left";
    // Removing the first player does not move the second one up; he is still in place 1, so the
    // cursor has to go there.
    t->cursorPlace = 1;
    LeagueTrade_ConfirmSlot(nullptr);
    EXPECT_EQ(t->counts[1], 0);
    EXPECT_EQ(t->teams[1], LEAGUE_TRADE_NO_TEAM);
    EXPECT_EQ(t->balanced, 0);
}

TEST_F(LeagueTradeTest, TheAddListLeavesOutTheTargetSidesPlayersAndItsChoiceIsTakenOnce)
{
    LEAGUE_TRADE* t = LeagueTrade_Get();
    t->teams[1] = 3;
    t->players[1][0] = Team(3)->players[0];
    t->counts[1] = 1;
    t->cursorSide = 1;
    // Place 2 is empty, so confirming it asks for a player to add where the test above removed
    // one. Place 1 stays free in between.
    t->cursorPlace = 2;
    LeagueTrade_ConfirmSlot(nullptr);
    EXPECT_EQ(t->targetSide, 1);
    EXPECT_EQ(t->targetPlace, 2);
    const LEAGUE_TRADE_ADD* add = LeagueTradeAdd_Get();
    EXPECT_EQ(add->fixed, 1) << "a side with players keeps its team";
    LeagueTradeAdd_Build();
    EXPECT_EQ(add->team, 3);
    ASSERT_EQ(add->count, Team(3)->playerCount - 1);
    for (int32_t r = 0; r < add->count; ++r) EXPECT_NE(add->rows[r], Team(3)->players[0]) << "row " << r;
    // Player 0 is already in the trade and left out of the list, so row 0 is the team's player 1.
    // The choice reaches slot 2 only with the refresh.
    LeagueTradeAdd_Choose(nullptr, 0);
    LeagueTradeAdd_Choose(nullptr, 99);  // no such row: nothing
    LeagueTrade_Refresh();
    EXPECT_EQ(t->players[1][2], Team(3)->players[1]);
    EXPECT_EQ(t->counts[1], 2);
    EXPECT_EQ(t->addPending, 0);
    EXPECT_EQ(t->chosenPlayer, nullptr) << "the choice is used up";
}

TEST_F(LeagueTradeTest, AReceivedTradeWithBadIndexesShowsEmptySlots)
{
    int32_t words[LEAGUE_TRADE_PENDING_WORDS];
    // Words 0 and 1 are the two teams, the first side's players start at word 2 and the second
    // side's at word 6. A word of -1 leaves its slot empty.
    for (int32_t& w : words) w = -1;
    words[0] = 2;
    words[1] = 40;  // past the roster's teams
    words[2] = 5;
    words[3] = 99999;  // past the roster's players
    words[6] = 7;
    OnlineLeagueStandIn_SetPendingTrade(words);
    LeagueTrade_Reset(0);
    LeagueTrade_Refresh();
    const LEAGUE_TRADE* t = LeagueTrade_Get();
    EXPECT_EQ(t->teams[0], 2);
    EXPECT_EQ(t->teams[1], LEAGUE_TRADE_NO_TEAM);
    EXPECT_EQ(t->counts[0], 1);
    EXPECT_EQ(t->players[0][0], Roster_GetPlayer(5));
    EXPECT_EQ(t->counts[1], 1);
    // A team index out of range costs the side only its team; its valid player is still shown.
    EXPECT_EQ(t->players[1][0], Roster_GetPlayer(7));
}

TEST_F(LeagueTradeTest, OnlyEvenSidesAreSubmitted)
{
    LEAGUE_TRADE* t = LeagueTrade_Get();
    t->teams[0] = 1;
    t->players[0][0] = Team(1)->players[0];
    t->counts[0] = 1;
    OnlineClient_ResetSession();
    const uint8_t before = OnlineClient_GetLastSequence();
    // The second side is still empty, so this proposal is refused for its sides. The next one has
    // a player on each and fails for want of a login.
    EXPECT_EQ(LeagueTrade_Submit(), 0);
    t->teams[1] = 4;
    t->players[1][0] = Team(4)->players[0];
    t->counts[1] = 1;
    EXPECT_EQ(LeagueTrade_Submit(), 0) << "nobody is signed in";
    EXPECT_EQ(OnlineClient_GetLastSequence(), before) << "neither proposal went to the service";
    EXPECT_EQ(t->counts[0], 1) << "a refused proposal stays";

    // Signed in, the even proposal goes out as one league message and the trade starts afresh.
    const ONLINE_DATE date = {2008, 1, 2};
    const ONLINE_TIME time = {12, 0, 0, 0};
    OnlineClient_LoginResult(1, &date, &time);
    EXPECT_EQ(LeagueTrade_Submit(), 1);
    // The sequence number moves only when a message is queued, which makes it the witness for both
    // the refusals and this success.
    EXPECT_NE(OnlineClient_GetLastSequence(), before) << "the proposal was queued";
    EXPECT_EQ(t->counts[0], 0);
}

}  // namespace
