// The team sliders through the program booted on the sample folder: the set-up hands over to the
// slider screen on the sample league's first team, the pad steps a slider row of its head coach,
// and leaving the screen asks for the coaching data's save.
#include <gtest/gtest.h>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/menus/titlepage.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/userslot.h"
#include "common/code/standins/standin.h"
#include "hpl/code/menus/teamsliders.h"
#include "tests/support/franchise_program.h"

namespace {

class TeamSlidersProgramTest : public FranchiseProgramTest {};

TEST_F(TeamSlidersProgramTest, ASliderStepOnTheSampleTeamsCoachAsksForTheSaveOnLeaving)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    Menu_Push(menu, &TeamSliderMenu_Setup);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &TeamSliderMenu_Sliders);
    STAFF_RECORD* coach = TeamSliders_GetProfile();
    ASSERT_NE(coach, nullptr) << "the sample team has its head coach";

    OptionsMenu_SetCursor(7);  // a value row
    const float before = TeamSliders_GetValue(7);
    Press(menu, before < 100.0f ? MENU_BUTTON_RIGHT : MENU_BUTTON_LEFT);
    EXPECT_EQ(TeamSliders_GetValue(7), before < 100.0f ? before + 1.0f : before - 1.0f) << "the pad stepped the row";
    EXPECT_EQ(TeamSliders_GetState()->changed, 1);

    // With AutoSave on in the options block, leaving asks for the save.
    const int32_t autoSave = GameSettings_GetRecord()->userSlotSwitch;
    GameSettings_GetRecord()->userSlotSwitch = 1;
    // The sliders took the title's place as the menus' base: going back to the title leaves them.
    Menu_Replace(menu, &TitlePage_Menu);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(UserSlot_GetState(TEAMSLIDER_SAVE_WORD), 1) << "the coaching data's save is asked for";
    UserSlot_SetState(TEAMSLIDER_SAVE_WORD, 0);
    GameSettings_GetRecord()->userSlotSwitch = autoSave;
}

}  // namespace
