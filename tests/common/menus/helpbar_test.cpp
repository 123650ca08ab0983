// The help bar's two-second legend cycle and the help overlay's lines and scrolling.
#include "common/code/menus/helpbar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/code/menus/frontendtemplates.h"
#include "common/code/menus/menupage.h"
#include "tests/support/menu_fixture.h"

namespace {

// Starts a help screen for each test and closes the overlay afterwards, since the overlay's state
// is reached through free functions and is not part of the fixture.
class HelpBarTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        screen = Definition(u"Help");
        // The screen keeps a pointer to this array, so it is static and outlives SetUp.
        static TEXT_HANDLE help[2];
        screen.helpTexts = help;
        ASSERT_GT(Start(&screen), 0);
    }
    void TearDown() override
    {
        HelpOverlay_Close();
        MenuFixture::TearDown();
    }
    // The hint slots of 2-second steps over `seconds`, one frame of 1/60 s at a time.
    std::vector<int32_t> Cycle(float seconds)
    {
        std::vector<int32_t> seen = {Menu_GetPage(Controller(), 0)->hintSlot};
        for (int32_t f = 0; f < static_cast<int32_t>(seconds * 60.0f); ++f) {
            HelpBar_Advance(Controller(), kFrameTime);
            const int32_t slot = Menu_GetPage(Controller(), 0)->hintSlot;
            if (slot != seen.back()) seen.push_back(slot);
        }
        return seen;
    }
    MENU_DEFINITION screen{};
};

TEST_F(HelpBarTest, ThreeLegendsCycleEveryTwoSecondsAndSlot19JoinsTheCycleWhenSet)
{
    Menu_SetPageText(Controller(), 3, 0x101u);
    Menu_SetPageText(Controller(), 7, 0x103u);
    Menu_SetPageText(Controller(), 12, 0x105u);
    MENU_PAGE* page = Menu_GetPage(Controller(), 0);
    page->hintTimer = HELPBAR_PERIOD;
    // The values are positions in the cycle, not the text slots 3, 7 and 12. Six periods take 12
    // seconds and give six changes after the first entry; the extra 0.1 s absorbs rounding in the
    // summed frame times.
    EXPECT_EQ(Cycle(12.1f), (std::vector<int32_t>{0, 1, 2, 0, 1, 2, 0}));
    Menu_SetPageText(Controller(), HELPBAR_SLOT_EXTRA, 0x107u);
    // The slot and timer are put back by hand so that the longer cycle starts at 0 with a full
    // period ahead.
    page->hintSlot = 0;
    page->hintTimer = HELPBAR_PERIOD;
    EXPECT_EQ(Cycle(16.1f), (std::vector<int32_t>{0, 1, 2, 3, 0, 1, 2, 3, 0})) << "index 3 shows slot 19";
}

TEST_F(HelpBarTest, ATenLineHelpTextScrollsDownToFirstLineFourAndBackToZero)
{
    HELP_OVERLAY_LIST list{};
    const char16_t* text = u"one\ntwo\nthree\nfour\nfive\nsix\nseven\neight\nnine\nten";
    ASSERT_EQ(HelpOverlay_SplitLines(&list, text, HELP_OVERLAY_LINE_WIDTH, HELP_OVERLAY_FONT), 10);
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(list.paragraph[i], 1) << "each line begins a paragraph";

    HelpOverlay_OpenText(text);
    ASSERT_EQ(HelpOverlay_GetList()->lineCount, 10);
    // Twenty steps are far more than needed in either direction, so the result shows the limits:
    // 10 - 6 = 4 at the bottom and 0 at the top.
    for (int32_t i = 0; i < 20; ++i) HelpOverlay_ScrollDown();
    EXPECT_EQ(HelpOverlay_GetList()->firstLine, 4) << "the last six lines fill the panel";
    for (int32_t i = 0; i < 20; ++i) HelpOverlay_ScrollUp();
    EXPECT_EQ(HelpOverlay_GetList()->firstLine, 0);
    HelpOverlay_Close();
    HelpOverlay_ScrollDown();
    EXPECT_EQ(HelpOverlay_GetList()->firstLine, 0) << "a closed overlay does not scroll";
}

TEST_F(HelpBarTest, AHelpTextLongerThanTheBufferIsCut)
{
    // The text is 500 characters longer than the buffer and has no spaces or line breaks, so only
    // the buffer's size can stop the copy.
    std::u16string text(HELP_OVERLAY_BUFFER_CHARS + 500, u'x');
    HELP_OVERLAY_LIST list{};
    HelpOverlay_SplitLines(&list, text.c_str(), HELP_OVERLAY_LINE_WIDTH, HELP_OVERLAY_FONT);
    EXPECT_EQ(list.buffer[HELP_OVERLAY_BUFFER_CHARS - 1], 0) << "cut to the buffer, terminated";
}

}  // namespace
