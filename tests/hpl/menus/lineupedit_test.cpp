// The line-up edit state over a team of thirteen: the pages of the situational line-ups, the row
// labels, and the exchange of two rows with its tick, its refusals and the minutes that follow.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"
#include "hpl/code/menus/lineupedit.h"
#include "hpl/code/menus/rotationmenu.h"

namespace {

// The team points straight into players_, so the vector gets its full size before any address is
// taken and must not be resized afterwards.
class LineupEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        players_.assign(kPlayers, PLAYER_RECORD{});
        std::memset(&team_, 0, sizeof team_);
        for (int32_t i = 0; i < kPlayers; ++i) {
            players_[i].playerId = static_cast<uint16_t>(100 + i);
            team_.players[i] = &players_[i];
            team_.players2[i] = &players_[i];
            // Players 0 to 7 have 30 minutes in the main rotation and the others none. The
            // exchange tests need both kinds: player 6 may start, player 9 has no minutes.
            Rotation_SetMinutes(&players_[i], 0, i < 8 ? 30 : 0);
        }
        for (int32_t k = 0; k < 5; ++k) team_.lineup[0][k] = &players_[k];
        team_.playerCount = kPlayers;
    }
    void TearDown() override { StandIn_Reset(); }
    PLAYER_RECORD* P(int32_t i) { return &players_[i]; }

    static constexpr int32_t kPlayers = 13;
    std::vector<PLAYER_RECORD> players_;
    TEAM_RECORD team_;
};

TEST_F(LineupEditTest, APageHoldsItsSetsActivePlayersFirstTheOthersInTheGapsAndTheInactiveBehind)
{
    // Set 1 names an inactive player (place 12) and leaves a place empty: both become gaps.
    PLAYER_RECORD* set[5] = {P(7), P(3), P(12), nullptr, P(2)};
    for (int32_t k = 0; k < 5; ++k) team_.lineup[1][k] = set[k];
    LineupEdit_EnterInGame(&team_, nullptr);
    // The set reads 7, 3, gap, gap, 2. The gaps take the first active players not named in it, 0
    // and 1, and the rest follow in roster order: 4, 5, 6, 8 and so on.
    const int32_t expected[kPlayers] = {7, 3, 0, 1, 2, 4, 5, 6, 8, 9, 10, 11, 12};
    for (int32_t n = 0; n < kPlayers; ++n) EXPECT_EQ(LineupList_Entry(0, 1, n), n < 12 ? P(expected[n]) : nullptr) << "row " << n;
    EXPECT_EQ(LineupList_RowCount(0, 1), 12) << "a situational page shows the active players";
    EXPECT_EQ(LineupList_RowCount(0, 0), kPlayers);
    EXPECT_EQ(LineupList_Entry(0, 0, 12), P(12)) << "the inactive player closes every page";
    EXPECT_EQ(LineupList_Entry(0, LINEUP_SET_ALTERNATE, 4), team_.players2[4]);
    EXPECT_EQ(LineupList_Entry(1, 0, 0), nullptr) << "no away team";
}

TEST_F(LineupEditTest, RowLabelsNameThePlaceTheBenchOrTheInjury)
{
    struct CASE {
        int32_t row;
        uint8_t injury;
        uint32_t text;
    };
    // Rows 0 to 11 each have a label of their own, and from row 12 on they share the bench text,
    // even past the size of this team.
    const CASE cases[] = {
        {0, 0, LINEUP_TEXT_PLACES[0]}, {11, 0, LINEUP_TEXT_PLACES[11]}, {12, 0, LINEUP_TEXT_BENCH}, {17, 0, LINEUP_TEXT_BENCH},
    };
    for (const CASE& c : cases) EXPECT_EQ(LineupList_StatusText(c.row, P(0)), c.text) << "row " << c.row;
    EXPECT_EQ(LineupList_StatusText(3, nullptr), LINEUP_TEXT_PLACES[3]);
}

TEST_F(LineupEditTest, TwoPressesExchangeTheRowsAndAStarterWithoutMinutesIsRefusedOutsideTheGame)
{
    LineupEdit_EnterInGame(&team_, nullptr);
    // Entering fills the pages, and clearing the flag afterwards brings in the checks that apply
    // outside a game.
    LineupEdit_GetState()->inGame = 0;
    // The first press ticks, a press on the ticked row clears it again.
    EXPECT_EQ(LineupEdit_SwapRows(0, 0, 6), 0u);
    EXPECT_EQ(LineupEdit_GetState()->ticked, 6);
    LineupEdit_SwapRows(0, 0, 6);
    EXPECT_EQ(LineupEdit_GetState()->ticked, LINEUP_NO_TICK);

    LineupEdit_SwapRows(0, 0, 6);
    // Zero means that there is no message to show; a refusal returns the id of its text instead.
    // Player 6 has minutes, so the exchange goes through.
    EXPECT_EQ(LineupEdit_SwapRows(0, 0, 1), 0u);
    EXPECT_EQ(team_.players[1], P(6)) << "the sixth man starts";
    EXPECT_EQ(team_.players[6], P(1));
    EXPECT_EQ(LineupList_Entry(0, 0, 1), P(6)) << "the page follows the record";

    // A player without minutes cannot take a starter's place here.
    LineupEdit_SwapRows(0, 0, 9);
    EXPECT_EQ(LineupEdit_SwapRows(0, 0, 2), LINEUP_TEXT_NO_MINUTES_STARTER);
    EXPECT_EQ(team_.players[2], P(2));
    // A refused exchange clears the tick as well, so the next press starts a new pair.
    EXPECT_EQ(LineupEdit_GetState()->ticked, LINEUP_NO_TICK);
}

TEST_F(LineupEditTest, InTheGamesListsTheExchangedPlayersTradeTheirMinutes)
{
    LineupEdit_EnterInGame(&team_, nullptr);
    // This is the pair refused in the test above. In a game it is allowed, and the 30 and 0
    // minutes change hands with the places.
    LineupEdit_SwapRows(0, 0, 9);
    LineupEdit_SwapRows(0, 0, 2);
    EXPECT_EQ(team_.players[2], P(9));
    EXPECT_EQ(Rotation_GetMinutes(P(9), 0), 30) << "the new starter takes the minutes";
    EXPECT_EQ(Rotation_GetMinutes(P(2), 0), 0);
}

TEST_F(LineupEditTest, TheAlternateOrderExchangesWithoutChecks)
{
    LineupEdit_EnterInGame(&team_, nullptr);
    // Player 12 is inactive and has no minutes, yet in the alternate order he can take the first
    // place.
    LineupEdit_SwapRows(0, LINEUP_SET_ALTERNATE, 12);
    LineupEdit_SwapRows(0, LINEUP_SET_ALTERNATE, 0);
    EXPECT_EQ(team_.players2[0], P(12));
    EXPECT_EQ(team_.players2[12], P(0));
    EXPECT_EQ(team_.players[0], P(0)) << "the main order stays";
}

}  // namespace

namespace {

TEST_F(LineupEditTest, TheRotationsChangePlacesAndAKeptExchangeCarriesTheStartersAlong)
{
    // The alternate rotation runs the roster backwards with ten minutes each.
    for (int32_t i = 0; i < kPlayers; ++i) {
        team_.players2[i] = P(kPlayers - 1 - i);
        Rotation_SetMinutes(P(i), 1, i < 12 ? 20 : 0);
    }
    // With 0 as the last argument only the orders and the minutes are exchanged. With 1, further
    // down, the starting five is set from the new order too.
    Rotation_SwapWithAlternate(&team_, 0);
    EXPECT_EQ(team_.players[0], P(12));
    EXPECT_EQ(team_.players2[0], P(0));
    EXPECT_EQ(Rotation_GetMinutes(P(0), 0), 20) << "the minutes change places too";
    EXPECT_EQ(Rotation_GetMinutes(P(0), 1), 30);
    EXPECT_EQ(team_.lineup[0][0], P(0)) << "an exchange to be undone leaves the starting five";
    // The second exchange restores the original order, so the kept exchange below starts from the
    // same state as the first.
    Rotation_SwapWithAlternate(&team_, 0);
    EXPECT_EQ(team_.players[0], P(0)) << "and a second one puts everything back";
    EXPECT_EQ(Rotation_GetMinutes(P(0), 0), 30);

    // The injury is set before the exchange because it decides the minutes: player 11 would
    // receive 20 from the alternate rotation and gets 0, while the healthy player 10 gets his 20.
    P(11)->injuryType = 3;
    Rotation_SwapWithAlternate(&team_, 1);
    // The main order now runs backwards, so the five starters are players 12, 11, 10, 9 and 8.
    for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(team_.lineup[0][k], P(kPlayers - 1 - k)) << "the starters follow the new order";
    EXPECT_EQ(Rotation_GetMinutes(P(11), 0), 0) << "a player who may not play takes no minutes";
    EXPECT_EQ(Rotation_GetMinutes(P(10), 0), 20);

    // An alternate order that is not the roster's starts as the main order: nobody leaves the team.
    team_.players2[3] = nullptr;
    PLAYER_RECORD* main[kPlayers];
    for (int32_t i = 0; i < kPlayers; ++i) main[i] = team_.players[i];
    Rotation_SwapWithAlternate(&team_, 1);
    for (int32_t i = 0; i < kPlayers; ++i) EXPECT_EQ(team_.players[i], main[i]) << "place " << i;
}

}  // namespace
