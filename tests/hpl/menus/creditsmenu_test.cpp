// The credits screen on the menu engine: without a credits resource it restarts once a frame and
// shows nothing, leaving it stops the roll, and an open quick-nav bar holds the restart back.
#include "hpl/code/menus/creditsmenu.h"

#include <gtest/gtest.h>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/quicknav.h"
#include "common/code/shell/credits.h"
#include "hpl/code/menus/slideonnavbars.h"
#include "tests/support/menu_fixture.h"

namespace {

// Puts the credits screen on top of a plain root menu, so a test can leave the screen by popping
// it and still find a known menu underneath.
class CreditsMenuTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // The restart count has to begin at zero before the push, because the first test compares
        // it with the frame number directly.
        CreditsMenu_Reset();
        ASSERT_GE(Start(&root), 0);
        Menu_Push(Controller(), &CreditsMenu);
        ASSERT_EQ(Menu_GetTop(Controller()), &CreditsMenu);
    }
    void TearDown() override
    {
        // The bar is closed before the menus under it are popped, and the roll is stopped before
        // the base fixture takes the menu engine down.
        QuickNav_Close(Controller());
        Menu_PopTo(Controller(), &root);
        CreditsMenu_Reset();
        Credits_Stop();
        MenuFixture::TearDown();
    }
    MENU_DEFINITION root = Definition(u"Root", MENU_DEF_BASE, true);
};

TEST_F(CreditsMenuTest, WithoutACreditsResourceItRestartsOnceAFrameShowingNothingAndLeavingStopsTheRoll)
{
    // Checked before any frame has run, so the loop below sees the first restart in frame 1.
    EXPECT_EQ(Credits_IsDone(), 1) << "no resource: the roll is finished at once";
    for (int32_t frame = 1; frame <= 4; ++frame) {
        Frame();
        EXPECT_EQ(CreditsMenu_GetState()->restarts, frame) << "one restart a frame, never a loop within one";
        EXPECT_EQ(Menu_GetTop(Controller()), &CreditsMenu);
    }
    Credits_Draw();
    EXPECT_EQ(Credits_GetRoll()->drawnCount, 0) << "nothing to show";
    Menu_Pop(Controller());
    EXPECT_EQ(Menu_GetTop(Controller()), &root);
    EXPECT_EQ(Credits_GetRoll()->state, CREDITS_IDLE) << "leaving stops the roll";
}

TEST_F(CreditsMenuTest, AnOpenQuickNavBarHoldsTheRestartBackUntilItCloses)
{
    Frame();
    // The count is taken after one frame and compared relatively, so the test does not depend on
    // how many restarts came before.
    const int32_t before = CreditsMenu_GetState()->restarts;
    QuickNav_Open(Controller(), &SlideOnNav_FeaturesMenu);
    ASSERT_EQ(QuickNav_IsOpen(Controller()), 1);
    for (int32_t i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(CreditsMenu_GetState()->restarts, before) << "the roll waits while the bar is open";
    QuickNav_Close(Controller());
    // Closing may take several frames. The limit of five makes a bar that stays open fail at the
    // assert below instead of hanging the test.
    for (int32_t i = 0; i < 5 && QuickNav_IsOpen(Controller()); ++i) Frame();
    ASSERT_EQ(QuickNav_IsOpen(Controller()), 0);
    Frame();
    EXPECT_GT(CreditsMenu_GetState()->restarts, before) << "and restarts once the bar has closed";
}

}  // namespace
