// The off-season hub in the program booted on the sample folder: a franchise of the sample league
// after its season; the pad chooses the training camp while the team options are due, the computer
// runs every step before it, a camp for a player raises his ratings with the results shown, and
// handing the camps over ends the off-season.
#include <gtest/gtest.h>

#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/profile.h"
#include "common/code/standins/menus.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/menus/offseasontasks.h"
#include "hpl/code/menus/rewardcamps.h"
#include "hpl/code/ratings/playerratings.h"
#include "tests/support/popup_script.h"
#include "tests/support/franchise_program.h"
#include "tests/support/sample_boot.h"

namespace {

constexpr int32_t kNo = 3, kYes = 2, kOk = 0;

class OffseasonProgramTest : public FranchiseProgramTest {};

TEST_F(OffseasonProgramTest, TheComputerRunsTheTasksBeforeTheCampAndACampRaisesAPlayersRatings)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);

    TEAM_RECORD* user = StartFranchise(0);
    ASSERT_NE(user, nullptr);
    Franchise_SetActiveTeam(user);
    GameMode_SetPhase(2);
    Franchise_GetState()->goalPoints[0] = 60;  // what the season's goals earned
    // As the season's end leaves it: the off-season in June, the first season's events behind it
    // and the next season's start on the calendar.
    Calendar_Clear();
    GameMode_SetCurrentDate(Date_Make(2009, 5, 20, 12, 0));
    Franchise_SetUpPreseason();

    Menu_Push(menu, &FranchiseMenu_OffseasonTasks);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(OffseasonTasks_GetSelected(), 1) << "the staff task is done";
    for (int32_t i = 0; i < 7; ++i) Press(menu, MENU_BUTTON_DOWN);
    ASSERT_EQ(OffseasonTasks_GetSelected(), 8);
    // The question opens while the pad still holds the button: its first answer finds no new press.
    PopupScript_Start({kYes, kYes, kOk, kOk, kOk, kOk});
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(GameMode_GetPhase(), 9) << "the computer ran the steps of phases 2 to 8";
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_OffseasonTasks);

    // The camp: the user keeps it, and sends his first player to camp 0.
    PopupScript_Start({kNo, kNo});
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_RewardCamp);
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_RewardCamp_Player);
    PLAYER_RECORD* player = RosterTeam_GetFirstPlayer(user);
    ASSERT_NE(player, nullptr);
    const REWARD_CAMP* camp = RewardCamp_Get(0);
    for (int32_t k = 0; k < camp->ratingCount; ++k) RosterPlayer_SetRatingById(player, camp->ratings[k], 70);
    PopupScript_Start({kYes, kYes});
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_RewardCamp_Results);
    ASSERT_EQ(RewardCamp_CountResults(), camp->ratingCount);
    for (int32_t k = 0; k < camp->ratingCount; ++k) {
        EXPECT_EQ(RewardCamp_GetResult(k)->before, 70);
        EXPECT_EQ(RewardCamp_GetResult(k)->after, 70 + camp->boosts[k]) << "as the camp table says";
    }
    EXPECT_EQ(Franchise_GetState()->goalPoints[0], 60 - camp->cost);
    Press(menu, MENU_BUTTON_SELECT);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_RewardCamp);
    Press(menu, MENU_BUTTON_SECONDARY);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_OffseasonTasks);

    // Handing the rest of the camps to the computer ends the off-season.
    PopupScript_Start({kYes, kYes, kOk, kOk, kOk, kOk});
    Press(menu, MENU_BUTTON_PRIMARY);
    EXPECT_EQ(GameMode_GetPhase(), 12) << "the season rolled over";
}

}  // namespace
