// Leaving a franchise in the program booted on the sample folder: the menus go back to the title
// with the mode menu's quit screen as their base, the league mode and the franchise are gone, the
// franchise's own options go back to the settings the user had, and the cheats he unlocked stay.
#include <gtest/gtest.h>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/menus/slideonnav.h"
#include "tests/support/franchise_program.h"

namespace {

class FranchiseQuitProgramTest : public FranchiseProgramTest {};

TEST_F(FranchiseQuitProgramTest, QuittingLeavesOnTheModeMenuWithTheCheatsKeptAndTheFranchiseGone)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    constexpr uint32_t kSingleSeason = 0x21C;
    const int32_t singleSeason = GameSettings_GetOptionWord(kSingleSeason);
    GameSettings_SnapshotOptions();  // the settings the user had before the franchise
    ASSERT_NE(StartFranchise(0), nullptr);
    GameSettings_SetOptionWord(kSingleSeason, singleSeason == 0 ? 1 : 0);
    Cheats_SetUnlocked(3, 1);

    Franchise_Quit(menu);
    EXPECT_EQ(GameMode_GetType(), 0) << "no league mode";
    EXPECT_EQ(Franchise_GetUserSlotTeam(0), nullptr) << "the franchise's record is cleared";
    EXPECT_EQ(Menu_GetTop(menu), &SlideOnNav_GameModeMenu_Quit);
    EXPECT_EQ(Menu_GetBaseLevel(menu), 1) << "the quit screen is the menus' base";
    EXPECT_EQ(GameSettings_GetOptionWord(kSingleSeason), singleSeason) << "the user's own settings come back";
    EXPECT_EQ(Cheats_IsUnlocked(3), 1) << "an unlocked cheat outlives the franchise";
    Cheats_SetUnlocked(3, 0);
}

}  // namespace
