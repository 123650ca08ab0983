// The end of a franchise season in the program booted on the sample folder: a title the user's
// team won makes it the active team and counts in his job; another team's title does not.
#include <gtest/gtest.h>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisecalendar.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/ratings/playerratings.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/retirescreens.h"
#include "common/code/menus/menuinput.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rostertext.h"
#include "tests/support/layout_text.h"
#include "tests/support/franchise_program.h"
#include "tests/support/popup_script.h"

namespace {

class SeasonOverProgramTest : public FranchiseProgramTest {};

// Runs the season's end twice, each time in a franchise of its own: once with the user's team,
// league index 0, as champion and once with team 1.
TEST_F(SeasonOverProgramTest, TheSeasonsEndCountsTheUsersTitleOnlyWhenHisTeamWonIt)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    struct CASE {
        int32_t champion;  // league index
        int32_t titles;  // the user's slot
    };
    for (const CASE& c : {CASE{0, 1}, CASE{1, 0}}) {
        ASSERT_NE(StartFranchise(0), nullptr);
        // Cleared first, so that finding team 0 active afterwards can only be the work of the
        // season's end.
        Franchise_SetActiveTeam(nullptr);
        Franchise_SetChampionTeamId(GameMode_GetTeam(c.champion)->teamId);
        // The script has to run before the event, which may ask questions that nobody is there to
        // answer, and is stopped once it returns.
        PopupScript_Start({-1, -1, -1, -1});
        FranchiseEvent_SeasonOver(Date_Make(2009, 5, 23, 24, 0), 0, menu);
        PopupScript_Stop();
        EXPECT_EQ(Franchise_GetState()->slots[0][0].titles, c.titles) << "champion " << c.champion;
        if (c.champion == 0) {
            EXPECT_EQ(Franchise_GetActiveTeam(), GameMode_GetTeam(0)) << "the user's champion is made active";
        }
        // Ends the franchise so that the next case starts from a new one and its expected 0 titles
        // is not mixed with the title just won.
        Franchise_Quit(nullptr);
    }
}

// Follows one retiring player from the mark on his record through the list on screen to his
// removal from the team, then closes the lists as a user would.
TEST_F(SeasonOverProgramTest, TheSeasonsEndListsTheRetiringPlayersAndClosingTheListsCarriesThemOut)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_RECORD* user = StartFranchise(0);
    ASSERT_NE(user, nullptr);
    TEAM_RECORD* other = GameMode_GetTeam(1);
    ASSERT_NE(other, nullptr);
    PLAYER_RECORD* veteran = RosterTeam_GetFirstPlayer(other);
    ASSERT_NE(veteran, nullptr);
    // The name and the team are noted before the event, since it takes the player off the team.
    const std::u16string name = RosterPlayer_GetDisplayNameString(veteran);
    Franchise_SetRetired(veteran);  // as the season's retirement days leave him

    PopupScript_Start({-1, -1, -1, -1, -1, -1});
    FranchiseEvent_SeasonOver(Date_Make(2009, 5, 23, 24, 0), 0, menu);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_Retire) << "the retirement list follows the season's close";
    ASSERT_GE(Retirements_CountRows(RETIREMENT_PLAYERS), 1);
    // The page's list shows a row a retiring player, his name in the first column.
    MENU_LIST* list = Menu_GetList(menu, 0);
    ASSERT_NE(list, nullptr) << "the retirement list's widget";
    EXPECT_EQ(list->rows, Retirements_CountRows(RETIREMENT_PLAYERS));
    const LIST_CELL* first = MenuList_GetCell(list, 0, RETIREMENT_COLUMN_NAME);
    ASSERT_NE(first, nullptr);
    // The name is checked twice: as the list widget holds it, and as the screen's own function
    // returns it. Only the handle from the latter is released here.
    EXPECT_EQ(LayoutText_Resolve(first->text), name);
    TEXT_HANDLE cell = Retirements_CellText(RETIREMENT_PLAYERS, 0, RETIREMENT_COLUMN_NAME);
    EXPECT_EQ(LayoutText_Resolve(cell), name);
    TextHandle_Release(&cell);
    cell = Retirements_CellText(RETIREMENT_PLAYERS, 0, RETIREMENT_COLUMN_AGE);
    const std::string age = std::to_string(RosterPlayer_GetAge(veteran));
    // The digits are plain ASCII, so widening them one by one gives the right UTF-16 text.
    EXPECT_EQ(LayoutText_Resolve(cell), std::u16string(age.begin(), age.end())) << "the age, from the sample's texts";
    TextHandle_Release(&cell);
    bool onTeam = false;
    // Compares record pointers and not names, so another player of the same name could not be
    // mistaken for him.
    for (const PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(other); p != nullptr; p = RosterTeam_GetNextPlayer(other, p))
        onTeam = onTeam || p == veteran;
    EXPECT_FALSE(onTeam) << "the season's close has taken him off the team";

    // Closing the lists (the coach list too when a coach leaves) brings the calendar's hub back.
    const bool coaches = Retirements_CountRows(RETIREMENT_COACHES) > 0;
    Press(menu, MENU_BUTTON_SELECT);
    if (coaches) {
        ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_RetireCoach);
        Press(menu, MENU_BUTTON_SELECT);
    }
    // The hub depends on the league phase, so the phase is read now, after the season's end, and
    // not assumed.
    EXPECT_EQ(Menu_GetTop(menu), FranchiseHub_ForPhase(GameMode_GetPhase()));
    EXPECT_EQ(Retirements_CountRows(RETIREMENT_PLAYERS), 0);
    PopupScript_Stop();
}

}  // namespace
