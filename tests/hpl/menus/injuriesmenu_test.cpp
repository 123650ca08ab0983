/*
 * Hurts chosen players of a small test league and checks how the injury screen gathers, filters
 * and sorts them. The Injuries functions walk the rosters directly, while the InjuryList and
 * InjuryFilter functions work on the screen's shared state. Tests of the filter's steps and of
 * sorting therefore push the menu first, and the sorting test hurts its players before that.
 */
#include <gtest/gtest.h>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "hpl/code/gamemodes/injuries.h"
#include "hpl/code/menus/injuriesmenu.h"
#include "tests/hpl/gamemodes/trade_fixture.h"

namespace {

class InjuryListTest : public TradeMenuTest {
protected:
    void SetUp() override
    {
        TradeMenuTest::SetUp();
        GameMode_SetPhase(5);
    }
    static void Hurt(PLAYER_RECORD* p, int32_t type, int32_t days) { PlayerInjury_Set(p, type, days, 0); }
    // A player of the last team released to the pool, and hurt there.
    static PLAYER_RECORD* HurtFreeAgent()
    {
        // The player is fetched before he leaves the team, and he leaves before he joins the pool,
        // so he is never on both lists. Taking the last slot leaves the team's first player in
        // place for the test below.
        PLAYER_RECORD* p = Player(TEAMS - 1, PLAYERS - 1);
        RosterTeam_RemovePlayer(Team(TEAMS - 1), p);
        Roster_AddPoolPlayer(p);
        Hurt(p, 3, 20);
        return p;
    }
};

TEST_F(InjuryListTest, AllTeamsListsEachTeamsInjuredInRosterOrderThenThePool)
{
    // Players are hurt in a different order from the one expected, so the rows can only match if
    // they follow teams and roster slots.
    PLAYER_RECORD* pool = HurtFreeAgent();
    Hurt(Player(2, 4), 3, 5);
    Hurt(Player(0, 6), 3, 9);
    Hurt(Player(0, 1), 3, 2);
    Hurt(Player(TEAMS - 1, 0), 3, 7);
    ASSERT_EQ(Injuries_Count(nullptr), 5);
    EXPECT_EQ(Injuries_GetRow(nullptr, 0), Player(0, 1));
    EXPECT_EQ(Injuries_GetRow(nullptr, 1), Player(0, 6));
    EXPECT_EQ(Injuries_GetRow(nullptr, 2), Player(2, 4));
    EXPECT_EQ(Injuries_GetRow(nullptr, 3), Player(TEAMS - 1, 0));
    EXPECT_EQ(Injuries_GetRow(nullptr, 4), pool) << "the pool's injured after the last team's";
    EXPECT_EQ(Injuries_GetRow(nullptr, 5), nullptr);
    EXPECT_EQ(Injuries_GetRow(nullptr, -1), nullptr);
    EXPECT_EQ(Injuries_Count(Team(0)), 2);
    EXPECT_EQ(Injuries_GetRow(Team(0), 1), Player(0, 6));
    // The lookup takes off one for each injured player it passes: team 0 has two, so 5 becomes 3.
    // A walk over all teams can carry the rest on: row 4 drops to 2 after team 0, to 1 after team
    // 2 and to 0 after the last team, which makes it the pool's first.
    int32_t n = 5;
    EXPECT_EQ(Injuries_GetTeamPlayer(Team(0), &n), nullptr);
    EXPECT_EQ(n, 3) << "n keeps its decreased value when the team runs out";
}

TEST_F(InjuryListTest, TheFilterStepsRoundThroughAllTeams)
{
    Menu_Push(Controller(), &InjuriesMenu_FrontEndMenu);
    EXPECT_EQ(InjuryList_GetState()->filter, INJURY_FILTER_ALL);
    EXPECT_EQ(InjuryFilter_GetTeam(), nullptr);
    EXPECT_EQ(InjuryFilter_Count(), TEAMS + 1);
    // All teams is one stop on the ring, between the last team and the first, which is why the
    // count is TEAMS + 1.
    InjuryFilter_Previous();
    EXPECT_EQ(InjuryList_GetState()->filter, TEAMS - 1) << "back from all teams to the last";
    InjuryFilter_Next();
    EXPECT_EQ(InjuryList_GetState()->filter, INJURY_FILTER_ALL) << "on from the last to all teams";
    InjuryFilter_Next();
    EXPECT_EQ(InjuryFilter_GetTeam(), GameMode_GetNthListedTeam(0));
    InjuryFilter_Previous();
    EXPECT_EQ(InjuryList_GetState()->filter, INJURY_FILTER_ALL);
}

TEST_F(InjuryListTest, SortingTheDaysColumnTwiceReversesIt)
{
    Hurt(Player(0, 1), 3, 12);
    Hurt(Player(1, 2), 3, 4);
    Hurt(Player(2, 3), 3, 30);
    Menu_Push(Controller(), &InjuriesMenu_FrontEndMenu);
    ASSERT_EQ(InjuryList_GetState()->count, 3);
    // Days 12, 4 and 30 sort to 4, 12, 30 and then to 30, 12, 4. The middle row is the same both
    // ways, so only the ends are checked.
    InjuryList_Sort(INJURY_COLUMN_DAYS);
    EXPECT_EQ(InjuryList_GetRow(0), Player(1, 2));
    EXPECT_EQ(InjuryList_GetRow(2), Player(2, 3));
    InjuryList_Sort(INJURY_COLUMN_DAYS);
    EXPECT_EQ(InjuryList_GetRow(0), Player(2, 3));
    EXPECT_EQ(InjuryList_GetRow(2), Player(1, 2));
    EXPECT_EQ(InjuryList_GetState()->cursor, 0);
    // The list is descending at this point, so the 0 shows that a new column does not inherit the
    // direction.
    InjuryList_Sort(INJURY_COLUMN_NAME);
    EXPECT_EQ(InjuryList_GetState()->descending, 0) << "another column starts ascending";
}

TEST_F(InjuryListTest, CellsOfRowsWithoutAPlayerOrTeamShowTheirNoneTexts)
{
    EXPECT_EQ(InjuryCell_Team(nullptr).word, 0x0E2DCE3Fu | 1u);
    PLAYER_RECORD* pool = HurtFreeAgent();
    EXPECT_EQ(InjuryCell_Team(pool).word, 0x0E2DCE3Fu | 1u) << "a free agent has no team";
    EXPECT_EQ(InjuryFilter_NameText().word, 0xCA551053u | 1u);
    // The first index past the row limit gives null instead of reading beyond the rows.
    EXPECT_EQ(InjuryList_GetRow(INJURY_ROWS_MOST), nullptr);
}

}  // namespace
