// The credits screen through the program booted on the sample folder: the title's features bar
// opens it, the roll plays the front end's credits from their first page, starts again once it
// has run through, and back leaves it.
#include <gtest/gtest.h>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/quicknav.h"
#include "common/code/shell/credits.h"
#include "hpl/code/menus/creditsmenu.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/slideonnavbars.h"
#include "tests/support/franchise_program.h"
#include "tools/menus/commonscreenwriter.h"

namespace {

constexpr int32_t kMainBarFeatures = 4;
constexpr int32_t kFeaturesBarCredits = 5;

class CreditsMenuProgramTest : public FranchiseProgramTest {
protected:
    void TearDown() override
    {
        if (MENU_CONTROLLER* menu = Main_GetMenuSystem()) QuickNav_Close(menu);
        SlideOnNav_Reset();
        CreditsMenu_Reset();
        Credits_Stop();
        FranchiseProgramTest::TearDown();
    }
    static void Choose(MENU_CONTROLLER* menu, int32_t entry) { SampleProgram_ChooseBarEntry(menu, entry, kSlot); }
};

TEST_F(CreditsMenuProgramTest, TheFeaturesBarOpensTheRollWhichStartsAgainWhenItHasRunThrough)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    CreditsMenu_Reset();
    QuickNav_Open(menu, &SlideOnNav_MainMenu);
    ASSERT_TRUE(GameFrame(menu));
    Choose(menu, kMainBarFeatures);
    ASSERT_EQ(QuickNav_GetColumnMenu(menu, QuickNav_GetColumnCount(menu) - 1), &SlideOnNav_FeaturesMenu);
    Choose(menu, kFeaturesBarCredits);
    for (int32_t i = 0; i < 5 && Menu_GetTop(menu) != &CreditsMenu; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &CreditsMenu);

    const CREDITS_ROLL* roll = Credits_GetRoll();
    ASSERT_NE(roll->data, nullptr) << "the front end's archive carries the credits";
    const auto& lines = CommonScreenWriter_CreditLines();
    EXPECT_EQ(roll->data->count, static_cast<int32_t>(lines.size()));
    for (int32_t i = 0; i < 3; ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(roll->state, CREDITS_FADE_IN);
    EXPECT_EQ(roll->pageFirst, 0);
    ASSERT_GT(roll->drawnCount, 0) << "the page is drawn";
    EXPECT_EQ(roll->drawn[0].textId, lines[0].first) << "the title of the first page";
    EXPECT_EQ(CreditsMenu_GetState()->restarts, 0);

    // Past every page: the next frame starts the roll again from its first page.
    Credits_Update(600.0f);
    ASSERT_EQ(Credits_IsDone(), 1);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(CreditsMenu_GetState()->restarts, 1);
    ASSERT_EQ(Menu_GetTop(menu), &CreditsMenu);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(roll->pageFirst, 0);
    EXPECT_NE(roll->state, CREDITS_DONE);

    // Back on the screen opens its quick-nav bar, the way out; the roll waits under it.
    Press(menu, MENU_BUTTON_SECONDARY);
    EXPECT_EQ(QuickNav_IsOpen(menu), 1) << "back opens the screen's bar";
    EXPECT_NE(Menu_GetTop(menu), &CreditsMenu);
    Credits_Update(600.0f);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(CreditsMenu_GetState()->restarts, 1) << "no restart under the open bar";
}

}  // namespace
