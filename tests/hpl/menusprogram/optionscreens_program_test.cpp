// The game option screens through the program booted on the sample folder: the title's options
// bar opens the rules screen with every row shown, the pad steps the foul limit round from 6 to 0,
// and leaving the screen with auto-save on asks for the options' save.
#include <gtest/gtest.h>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/titlepage.h"
#include "common/code/shell/userslot.h"
#include "common/code/standins/standin.h"
#include "hpl/code/menus/optionscreens.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/slideonnavbars.h"
#include "tests/support/franchise_program.h"

namespace {

constexpr int32_t kMainBarOptions = 3;
constexpr int32_t kOptionsBarRules = 8;
constexpr int32_t kFoulOutRow = 8;

class OptionScreensProgramTest : public FranchiseProgramTest {
protected:
    void TearDown() override
    {
        if (MENU_CONTROLLER* menu = Main_GetMenuSystem()) QuickNav_Close(menu);
        UserSlot_SetState(OPTIONSCREEN_SAVE_WORD, 0);
        SlideOnNav_Reset();
        FranchiseProgramTest::TearDown();
    }
    static void Choose(MENU_CONTROLLER* menu, int32_t entry) { SampleProgram_ChooseBarEntry(menu, entry, kSlot); }
};

TEST_F(OptionScreensProgramTest, TheTitlesOptionsBarOpensTheRulesWhoseChangeAsksForTheSaveOnLeaving)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    GameSettings_GetRecord()->userSlotSwitch = 1;
    UserSlot_SetState(OPTIONSCREEN_SAVE_WORD, 0);

    QuickNav_Open(menu, &SlideOnNav_MainMenu);
    ASSERT_TRUE(GameFrame(menu));
    Choose(menu, kMainBarOptions);
    ASSERT_EQ(QuickNav_GetColumnMenu(menu, QuickNav_GetColumnCount(menu) - 1), &SlideOnNav_OptionsMenu);
    Choose(menu, kOptionsBarRules);
    for (int32_t i = 0; i < 5 && Menu_GetTop(menu) != &OptionsMenu_GameRules; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &OptionsMenu_GameRules);
    ASSERT_TRUE(GameFrame(menu));
    for (int32_t r = 0; r < OPTIONSCREEN_RULES_ROWS; ++r)
        EXPECT_EQ(OptionsMenu_GameRules.entries[r].state.flags & MENU_ENTRY_HIDDEN, 0u) << "row " << r << " shows in the front end";

    ASSERT_EQ(GameSettings_GetFoulOut(), 6);
    OptionsMenu_SetCursor(kFoulOutRow);
    Press(menu, MENU_BUTTON_RIGHT);
    EXPECT_EQ(GameSettings_GetFoulOut(), 0) << "6 steps round to 0: no foul-outs";
    EXPECT_EQ(UserSlot_GetState(OPTIONSCREEN_SAVE_WORD), 0) << "the save is asked for on leaving, not before";

    // The screen took the title's place as the menus' base: going back to the title leaves it.
    Menu_Replace(menu, &TitlePage_Menu);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(UserSlot_GetState(OPTIONSCREEN_SAVE_WORD), 1) << "leaving after a change asks for the options' save";
}

}  // namespace
