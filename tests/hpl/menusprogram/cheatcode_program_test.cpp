// Cheat codes through the program booted on the sample folder: the title's features bar opens the
// code screen on its "cheatcode" layout, a code typed on its keyboard unlocks its cheat once and
// adds its row, the alternative ball's row switches the ball, and removing it turns both off.
#include <gtest/gtest.h>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/quicknav.h"
#include "hpl/code/menus/cheatcode.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/slideonnavbars.h"
#include "tests/support/franchise_program.h"
#include "tests/support/textedit_script.h"

namespace {

constexpr int32_t kMainBarFeatures = 4;
constexpr int32_t kFeaturesBarCodes = 4;
constexpr const char16_t* kAltBallCode = u"RedWhiteBlue";  // cheat 10
constexpr int32_t kYes = 2;

class CheatCodeProgramTest : public FranchiseProgramTest {
protected:
    void TearDown() override
    {
        TextEditScript_Stop();
        if (MENU_CONTROLLER* menu = Main_GetMenuSystem()) QuickNav_Close(menu);
        SlideOnNav_Reset();
        Cheats_SetUnlocked(CHEAT_ALT_BALL, 0);
        CheatCode_Reset();
        FranchiseProgramTest::TearDown();
    }
    // The enter-code row's keyboard, answered with the text, and the message after it.
    static void Type(MENU_CONTROLLER* menu, const char16_t* code)
    {
        PopupScript_Start({0});
        TextEditScript_Start({{1, code}});
        Menu_SetPad(menu, kSlot);
        Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
        TextEditScript_Stop();
        ASSERT_TRUE(GameFrame(menu));
    }
};

TEST_F(CheatCodeProgramTest, TheFeaturesBarsCodeScreenUnlocksATypedCodeOnceAndItsRowSwitchesTheBall)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    GameMode_SetType(LEAGUE_MODE_NONE);
    Cheats_SetUnlocked(CHEAT_ALT_BALL, 0);
    QuickNav_Open(menu, &SlideOnNav_MainMenu);
    ASSERT_TRUE(GameFrame(menu));
    SampleProgram_ChooseBarEntry(menu, kMainBarFeatures, kSlot);
    ASSERT_EQ(QuickNav_GetColumnMenu(menu, QuickNav_GetColumnCount(menu) - 1), &SlideOnNav_FeaturesMenu);
    SampleProgram_ChooseBarEntry(menu, kFeaturesBarCodes, kSlot);
    for (int32_t i = 0; i < 5 && Menu_GetTop(menu) != &CheatCodeMenu; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &CheatCodeMenu);
    EXPECT_NE(Menu_GetLayout(menu), nullptr) << "the \"cheatcode\" layout from the sample folder";
    ASSERT_EQ(CheatCode_RowCount(), 1) << "nothing unlocked: the enter-code row alone";

    Type(menu, kAltBallCode);
    ASSERT_EQ(PopupScript().messages.size(), 1u);
    EXPECT_EQ(PopupScript().messages[0] | 1u, CHEATTEXT_MESSAGE_UNLOCKED | 1u);
    EXPECT_EQ(Cheats_IsUnlocked(CHEAT_ALT_BALL), 1);
    EXPECT_EQ(CheatCode_RowCount(), 2) << "the cheat's row";
    Type(menu, kAltBallCode);
    ASSERT_EQ(PopupScript().messages.size(), 1u);
    EXPECT_EQ(PopupScript().messages[0] | 1u, CHEATTEXT_MESSAGE_ALREADY | 1u) << "a second time it says so";
    EXPECT_EQ(CheatCode_RowCount(), 2);

    // The pad's events on the cheat's row: a side switches the ball, the alternate button removes it.
    Menu_SendEvent(menu, 0, MENU_EVENT_DOWN);
    ASSERT_EQ(CheatCode_GetState()->row, 1);
    EXPECT_EQ(Cheats_GetToggle(), 0);
    Menu_SendEvent(menu, 0, MENU_EVENT_RIGHT);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(Cheats_GetToggle(), 1);
    PopupScript_Start({kYes});
    Menu_SendEvent(menu, 0, MENU_EVENT_ALTERNATE);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(Cheats_IsUnlocked(CHEAT_ALT_BALL), 0) << "removed";
    EXPECT_EQ(Cheats_GetToggle(), 0) << "and its ball is off with it";
    EXPECT_EQ(CheatCode_RowCount(), 1);
}

}  // namespace
