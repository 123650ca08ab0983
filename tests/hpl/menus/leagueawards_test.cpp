/*
 * Checks how season awards are worked out from players' scores and how the award screen moves
 * through them. A computation fills one shared table with the rows of categories 0 to 10; stepping
 * the category or the row then updates the selected player in that same table. The first fixture
 * feeds the table made-up scores, the second opens the real menu over a small league. Since the
 * table is global and holds pointers to players, both clear it before their records go away.
 */
#include "hpl/code/menus/leagueawards.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/code/roster/rosterrecords.h"

namespace {

// Players by position, scores and years; the table from them.
class SeasonAwardTableTest : public ::testing::Test {
protected:
    void SetUp() override { SeasonAwardTable_Clear(); }
    void TearDown() override { SeasonAwardTable_Clear(); }
    // Takes the next record of the fixed array, so the pointer in the returned input stays valid
    // for the whole test. A test can add at most 40 players.
    SEASON_AWARD_INPUT Add(int32_t position, int32_t season, int32_t last, int32_t defence, int32_t years)
    {
        PLAYER_RECORD& p = players[used++];
        p.position = static_cast<uint8_t>(position);
        return SEASON_AWARD_INPUT{&p, season, last, defence, years};
    }
    void Compute(const std::vector<SEASON_AWARD_INPUT>& in) { SeasonAwardTable_Compute(in.data(), static_cast<int32_t>(in.size())); }

    PLAYER_RECORD players[40]{};
    int32_t used = 0;
};

TEST_F(SeasonAwardTableTest, ALeagueWithoutRookiesShowsNoRookieRowsButItsDefensivePlayer)
{
    std::vector<SEASON_AWARD_INPUT> in;
    // Player k of a position sits at index 3 * pos + k. Season scores fall with k and defence
    // scores rise with it, so the all-league and all-defensive teams pick from opposite ends.
    for (int32_t pos = 0; pos < 5; ++pos)
        for (int32_t k = 0; k < 3; ++k) in.push_back(Add(pos, 100 - 10 * k - pos, 50, 10 * k + pos, 3));
    Compute(in);
    EXPECT_EQ(SeasonAwardTable_RowCount(2), 0) << "no rookie of the year";
    EXPECT_EQ(SeasonAwardTable_RowCount(9), 0);
    EXPECT_EQ(SeasonAwardTable_RowCount(10), 0);
    EXPECT_EQ(SeasonAwardTable_RowCount(1), 1);
    // Index 14 is position 4, k = 2, with defence 10 * 2 + 4 = 24, the highest of the fifteen.
    EXPECT_EQ(SeasonAwardTable_GetRow(1, 0), in[2 + 12].player) << "the best defence score";
    EXPECT_EQ(SeasonAwardTable_GetRow(0, 0), in[0].player) << "the best season score";
    for (int32_t category : {4, 5, 6, 7, 8}) EXPECT_EQ(SeasonAwardTable_RowCount(category), 5) << category;
    for (int32_t pos = 0; pos < 5; ++pos) {
        EXPECT_EQ(SeasonAwardTable_GetRow(4, pos), in[3 * pos].player) << "first team, position " << pos;
        EXPECT_EQ(SeasonAwardTable_GetRow(6, pos), in[3 * pos + 2].player) << "third team, position " << pos;
        EXPECT_EQ(SeasonAwardTable_GetRow(7, pos), in[3 * pos + 2].player) << "all-defensive first, position " << pos;
    }
    // Rows run from 0 to 4 and categories from 0 to 10, so row 5 and category 11 are the first
    // values past the end; both give null.
    EXPECT_EQ(SeasonAwardTable_GetRow(4, 5), nullptr) << "a row past the category";
    EXPECT_EQ(SeasonAwardTable_GetRow(11, 0), nullptr);
}

TEST_F(SeasonAwardTableTest, AnIncompleteThirdTeamShowsNothingAndMostImprovedIsNoRookie)
{
    std::vector<SEASON_AWARD_INPUT> in;
    // Position 3 gets two players and the others three: enough for two full teams, while the third
    // lacks one position and is dropped whole rather than shown with four rows.
    for (int32_t pos = 0; pos < 5; ++pos)
        for (int32_t k = 0; k < (pos == 3 ? 2 : 3); ++k) in.push_back(Add(pos, 80 - k, 70, 5, 2 + k));
    in.push_back(Add(1, 60, 0, 1, 1));   // a rookie with the largest jump
    // The jump is this season's score less the last one's: 75 - 40 = 35 here, 60 - 0 = 60 for the
    // rookie and at most 10 for the rest. The rookie is passed over, so 35 wins.
    in.push_back(Add(2, 75, 40, 1, 4));  // the veteran with the largest jump
    Compute(in);
    EXPECT_EQ(SeasonAwardTable_RowCount(5), 5);
    EXPECT_EQ(SeasonAwardTable_RowCount(6), 0) << "position 3 has no third player";
    EXPECT_EQ(SeasonAwardTable_GetRow(3, 0), in.back().player);
    EXPECT_EQ(SeasonAwardTable_GetRow(2, 0), in[in.size() - 2].player);
    EXPECT_EQ(SeasonAwardTable_RowCount(9), 0) << "one rookie fills no all-rookie team";
}

TEST_F(SeasonAwardTableTest, CategoriesWrapBothWaysAndSelectTheirFirstRow)
{
    // One player in his first year: he can fill the single-player awards but not most improved, so
    // that category has no row to select.
    std::vector<SEASON_AWARD_INPUT> in = {Add(0, 10, 0, 0, 1)};
    Compute(in);
    EXPECT_EQ(SeasonAwardTable_Get()->category, 0);
    SeasonAwardTable_StepCategory(-1);
    EXPECT_EQ(SeasonAwardTable_Get()->category, 10) << "back from 0 is 10";
    SeasonAwardTable_StepCategory(1);
    EXPECT_EQ(SeasonAwardTable_Get()->category, 0);
    EXPECT_EQ(SeasonAwardTable_Get()->selectedPlayer, in[0].player);
    SeasonAwardTable_StepCategory(1);
    EXPECT_EQ(SeasonAwardTable_Get()->selectedPlayer, in[0].player) << "the only player is also the best defender";
    SeasonAwardTable_StepCategory(1);
    SeasonAwardTable_StepCategory(1);
    EXPECT_EQ(SeasonAwardTable_Get()->category, 3);
    EXPECT_EQ(SeasonAwardTable_Get()->selectedPlayer, nullptr) << "a rookie is never most improved";
    // Computing again refreshes the rows without sending the user back to the first category.
    Compute(in);
    EXPECT_EQ(SeasonAwardTable_Get()->category, 3) << "a new computation keeps the category";
}

}  // namespace

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "tests/support/league_teams.h"
#include "tests/support/menu_fixture.h"

namespace {

// Opens the real screen over a league of two teams with one player at each position, so each
// position has exactly two candidates.
class SeasonAwardScreenTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        ASSERT_GE(Start(&root), 0);
        for (int32_t t = 0; t < 2; ++t) {
            teams[t].playerCount = 5;
            for (int32_t k = 0; k < 5; ++k) {
                PLAYER_RECORD& p = players[t * 5 + k];
                p.position = static_cast<uint8_t>(k);
                // The years are stored from bit 10 of the word upwards. Three makes everyone a
                // veteran, which is why the rookie awards stay empty.
                p.word336 = 3u << 10;  // three years in the league
                teams[t].players[k] = &p;
            }
        }
        TEAM_RECORD* slots[2] = {&teams[0], &teams[1]};
        LeagueTest_SetTeams(slots, 2, LEAGUE_MODE_ONLINE);
    }
    void TearDown() override
    {
        // The screen is popped while its teams and players still exist, and the table is cleared
        // only once no page is showing it.
        Menu_PopTo(Controller(), &root);
        SeasonAwardTable_Clear();
        MenuFixture::TearDown();
    }
    TEAM_RECORD teams[2]{};
    PLAYER_RECORD players[10]{};
    MENU_DEFINITION root = Definition(u"Root", MENU_DEF_BASE, true);
};

TEST_F(SeasonAwardScreenTest, TheScreenWorksOutTheLeaguesAwardsAndStepsItsCategories)
{
    Menu_Push(Controller(), &League_SeasonAwardMenu);
    Frame();
    Frame();
    ASSERT_EQ(Menu_GetTop(Controller()), &League_SeasonAwardMenu);
    EXPECT_EQ(SeasonAwardTable_RowCount(4), 5) << "two full teams fill the all-league first team";
    EXPECT_EQ(SeasonAwardTable_RowCount(2), 0) << "no rookies";
    EXPECT_NE(SeasonAwardTable_Get()->selectedPlayer, nullptr);
    // The records differ only in position and team, with no season statistics set; the expected
    // winner is from the team listed first.
    EXPECT_EQ(SeasonAwardTable_Get()->selectedTeam, &teams[0]) << "the MVP's team";
    Menu_SendEvent(Controller(), 0, MENU_EVENT_PREVIOUS);
    EXPECT_EQ(SeasonAwardTable_Get()->category, 10) << "back from the first category";
    // Five steps forward from category 10 go through 0, 1, 2 and 3 to 4, the first category here
    // with five rows to move through.
    Menu_SendEvent(Controller(), 0, MENU_EVENT_NEXT);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_NEXT);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_NEXT);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_NEXT);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_NEXT);
    ASSERT_EQ(SeasonAwardTable_Get()->category, 4);
    // Six presses from row 0 are two more than the four needed to reach the last row, so the
    // selection must stop there and not wrap.
    for (int32_t row = 1; row < 7; ++row) Menu_SendEvent(Controller(), 0, MENU_EVENT_DOWN);
    EXPECT_EQ(SeasonAwardTable_Get()->selectedRow, 4) << "down stops at the last row";
    Menu_SendEvent(Controller(), 0, MENU_EVENT_UP);
    EXPECT_EQ(SeasonAwardTable_Get()->selectedRow, 3);
}

}  // namespace
