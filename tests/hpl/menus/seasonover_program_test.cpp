// The end of a franchise season in the program booted on the sample folder: a title the user's
// team won makes it the active team and counts in his job; another team's title does not.
#include <gtest/gtest.h>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisecalendar.h"
#include "tests/support/franchise_program.h"
#include "tests/support/popup_script.h"

namespace {

class SeasonOverProgramTest : public FranchiseProgramTest {};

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
        Franchise_SetActiveTeam(nullptr);
        Franchise_SetChampionTeamId(GameMode_GetTeam(c.champion)->teamId);
        PopupScript_Start({-1, -1, -1, -1});
        FranchiseEvent_SeasonOver(Date_Make(2009, 5, 23, 24, 0), 0, menu);
        PopupScript_Stop();
        EXPECT_EQ(Franchise_GetState()->slots[0][0].titles, c.titles) << "champion " << c.champion;
        if (c.champion == 0) {
            EXPECT_EQ(Franchise_GetActiveTeam(), GameMode_GetTeam(0)) << "the user's champion is made active";
        }
        Franchise_Quit(nullptr);
    }
}

}  // namespace
