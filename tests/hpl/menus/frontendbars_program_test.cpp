// The title page's navigation bar through the program booted on the sample folder: the bar's
// entries act on the program's own settings as the pad picks them.
#include <gtest/gtest.h>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/quicknav.h"
#include "common/code/shell/main.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/userslot.h"
#include "hpl/code/game/game.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/slideonnavbars.h"
#include "hpl/code/menus/startupmenu.h"
#include "hpl/code/menus/teamselect.h"
#include "tests/support/popup_script.h"
#include "tests/support/sample_boot.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x6A7B8C9Bu;
constexpr int32_t kSlot = POPUP_SCRIPT_SLOT;
constexpr int32_t kMainBarGameModes = 2;

class FrontEndBarsProgramTest : public ::testing::Test {
protected:
    void SetUp() override { Startup_Reset(); }
    void TearDown() override
    {
        PopupScript_Stop();
        SampleProgram_Hold(kSlot, 0);
        SampleProgram_ReleaseSlot(kSlot);
        if (MENU_CONTROLLER* menu = Main_GetMenuSystem()) QuickNav_Close(menu);
        Game_Unload();
        program.Stop();
        Profile_ResetModuleForTest();
        UserSlot_ClearAll();
        TeamSelect_Reset();
        SlideOnNav_Reset();
    }
    SAMPLE_PROGRAM program;
};

// The street screens leave their court kind in the options; the game modes bar starts clear of it.
TEST_F(FrontEndBarsProgramTest, OpeningTheGameModesBarClearsTheStreetCourtKind)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    GameSettings_GetRecord()->streetCourt = 1;
    QuickNav_Open(menu, &SlideOnNav_MainMenu);
    ASSERT_TRUE(GameFrame(menu));
    SampleProgram_ChooseBarEntry(menu, kMainBarGameModes, kSlot);
    EXPECT_EQ(QuickNav_GetColumnMenu(menu, QuickNav_GetColumnCount(menu) - 1), &SlideOnNav_GameModeMenu);
    EXPECT_EQ(GameSettings_GetRecord()->streetCourt, 0);
    EXPECT_EQ(GameSettings_IsStreetCourtOne(), 0);
}

}  // namespace
