/*
 * Tests the season's end lists of retiring players and leaving coaches. A test marks records as
 * retired or leaving, captures them into rows, reads the rows or their cell texts, and then opens
 * the screens. The order matters: opening goes by the captured rows, so a capture has to follow
 * the marking and come before the open. Selecting on the player list leads to the coach list when
 * a coach leaves, and closing the last list carries the departures out and brings the calendar's
 * hub back. The rows are state shared between tests, so the fixture resets them before and after.
 */
#include <gtest/gtest.h>

#include "common/code/menus/menucontroller.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"
#include "tests/support/sequence_probe.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/gamemodes/staff.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/franchisescreens_local.h"
#include "hpl/code/menus/retirescreens.h"
#include "tests/hpl/gamemodes/trade_fixture.h"
#include "tests/support/layout_text.h"

namespace {

class RetireScreensTest : public TradeMenuTest {
protected:
    void SetUp() override
    {
        TradeMenuTest::SetUp();
        Retirements_Reset();
        StandIn_ClearLog();
    }
    void TearDown() override
    {
        Retirements_Reset();
        TradeMenuTest::TearDown();
    }
    // Resolves a cell to a string of its own, so the text outlives the handle released here. An
    // index outside the lists, rows or columns comes back as an empty string, which the tests
    // below use as the sign for "nothing there".
    static std::u16string Cell(int32_t list, int32_t row, int32_t column)
    {
        TEXT_HANDLE h = Retirements_CellText(list, row, column);
        std::u16string s = LayoutText_Resolve(h);
        TextHandle_Release(&h);
        return s;
    }
    // A staff member of the team who is leaving, or null when the team has none.
    static STAFF_RECORD* LeavingStaffOf(const TEAM_RECORD* team)
    {
        for (int32_t i = 0; i < Roster_GetRecord68Count(); ++i) {
            STAFF_RECORD* m = Roster_GetRecord68(i);
            if (m != nullptr && m->teamId == team->teamId) {
                // Marking happens inside the search, so calling this changes the roster. The
                // assignment replaces the whole word, and the team's later staff keep their state
                // because the loop ends at the first match.
                m->word12 = STAFF_STATE_LEAVING;
                return m;
            }
        }
        return nullptr;
    }
};

TEST_F(RetireScreensTest, TheListHoldsTheRetiringPlayersOfTheTeamsWithTeamYearsAndAge)
{
    PLAYER_RECORD* p = Player(1, 2);
    SetAge(p, 36);
    // The service count sits in bits 10 to 14. The mask clears those five bits and leaves the rest
    // of the word alone, then 12 goes in, so the row below should show 12 - 1 = 11 years.
    p->word336 = (p->word336 & ~(0x1Fu << 10)) | (12u << 10);  // twelve seasons of service
    Franchise_SetRetired(p);
    Retirements_CapturePlayers();
    ASSERT_EQ(Retirements_CountRows(RETIREMENT_PLAYERS), 1);
    EXPECT_EQ(Cell(RETIREMENT_PLAYERS, 0, RETIREMENT_COLUMN_NAME), std::u16string(RosterPlayer_GetDisplayNameString(p)));
    TEXT_HANDLE team = FranchiseScreen_TeamName(Team(1));
    EXPECT_EQ(Cell(RETIREMENT_PLAYERS, 0, RETIREMENT_COLUMN_TEAM), LayoutText_Resolve(team));
    // The name handle belongs to this test and is released once the comparison has resolved it.
    TextHandle_Release(&team);
    EXPECT_EQ(Retirements_GetRow(RETIREMENT_PLAYERS, 0)->years, 11) << "years of service less the season just ended";
    EXPECT_EQ(Retirements_GetRow(RETIREMENT_PLAYERS, 0)->age, 36);
    EXPECT_TRUE(Cell(RETIREMENT_PLAYERS, 1, RETIREMENT_COLUMN_NAME).empty()) << "past the list: nothing";
    EXPECT_TRUE(Cell(RETIREMENT_PLAYERS, 0, 7).empty()) << "no such column";
    EXPECT_TRUE(Cell(5, 0, RETIREMENT_COLUMN_NAME).empty()) << "no such list";
}

TEST_F(RetireScreensTest, WithNoCoachLeavingThePlayerListCarriesTheRetirementsOutAndTheCalendarComesBack)
{
    PLAYER_RECORD* p = Player(0, 3);
    Franchise_SetRetired(p);
    Retirements_CapturePlayers();
    PopupScript_Start({0, 0});
    ASSERT_EQ(Retirements_Open(Controller()), 1);
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_Retire);
    // The probe puts a menu sequence in progress, which makes the end of the flow visible: it has
    // stopped after a lone player list, but still runs between the player list and the coach list
    // in the next test.
    SEQUENCE_PROBE::Start(Controller());
    Menu_SendEvent(Controller(), 0, MENU_EVENT_SELECT);
    EXPECT_EQ(Menu_GetTop(Controller()), FranchiseHub_ForPhase(GameMode_GetPhase())) << "the calendar's hub";
    EXPECT_EQ(MenuSequence_IsRunning(), 0) << "the season's flow ended";
    bool onTeam = false;
    // Membership is read from the team's own player chain, not from the player's retired mark,
    // since the mark was already set before the screen opened.
    for (const PLAYER_RECORD* q = RosterTeam_GetFirstPlayer(Team(0)); q != nullptr; q = RosterTeam_GetNextPlayer(Team(0), q))
        onTeam = onTeam || q == p;
    EXPECT_FALSE(onTeam) << "the retired player left his team";
    // Carrying the retirements out also empties the list, so the same rows can't be carried out a
    // second time.
    EXPECT_EQ(Retirements_CountRows(RETIREMENT_PLAYERS), 0);
}

TEST_F(RetireScreensTest, WithACoachLeavingThePlayerListLeadsToTheCoachListWhoseCloseCarriesThemOut)
{
    Franchise_SetRetired(Player(0, 1));
    STAFF_RECORD* coach = LeavingStaffOf(Team(2));
    // The test depends on staff in the fixture's roster, so it is skipped instead of failed when
    // team 2 has none.
    if (coach == nullptr) GTEST_SKIP() << "the fixture's teams have no staff";
    Retirements_CapturePlayers();
    Retirements_CaptureCoaches();
    ASSERT_EQ(Retirements_CountRows(RETIREMENT_COACHES), 1);
    TEXT_HANDLE team = FranchiseScreen_TeamName(Team(2));
    EXPECT_EQ(Cell(RETIREMENT_COACHES, 0, RETIREMENT_COLUMN_TEAM), LayoutText_Resolve(team));
    TextHandle_Release(&team);
    // The row stores -1 for a missing age, and the age cell must turn that into empty text instead
    // of printing the number.
    EXPECT_EQ(Retirements_GetRow(RETIREMENT_COACHES, 0)->age, -1) << "a coach's row has no age";
    EXPECT_TRUE(Cell(RETIREMENT_COACHES, 0, RETIREMENT_COLUMN_AGE).empty());
    PopupScript_Start({0, 0, 0});
    ASSERT_EQ(Retirements_Open(Controller()), 1);
    SEQUENCE_PROBE::Start(Controller());
    Menu_SendEvent(Controller(), 0, MENU_EVENT_SELECT);
    ASSERT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_RetireCoach);
    EXPECT_EQ(MenuSequence_IsRunning(), 1) << "the flow goes on";
    Menu_SendEvent(Controller(), 0, MENU_EVENT_SELECT);
    EXPECT_EQ(Menu_GetTop(Controller()), FranchiseHub_ForPhase(GameMode_GetPhase())) << "the calendar's hub";
    EXPECT_NE(Staff_GetState(coach), STAFF_STATE_LEAVING) << "the leaving coach's record holds someone new";
}

TEST_F(RetireScreensTest, NobodyLeavingOpensNoScreen)
{
    Retirements_CapturePlayers();
    Retirements_CaptureCoaches();
    // The top menu is noted before the call, so the test shows that the stack is unchanged as well
    // as that 0 is returned.
    const MENU_DEFINITION* before = Menu_GetTop(Controller());
    EXPECT_EQ(Retirements_Open(Controller()), 0);
    EXPECT_EQ(Menu_GetTop(Controller()), before);
}

}  // namespace
