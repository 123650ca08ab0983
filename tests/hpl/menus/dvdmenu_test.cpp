// The post-game highlight menu over the menu engine: the carousel and its animation, the entries'
// availability, going back to the entry that was left, the top three plays' countdown, the
// signature highlights' statistic order and rows, and the player-of-the-game segment without clips.
#include "hpl/code/menus/dvdmenu.h"

#include <gtest/gtest.h>

#include "common/code/content/highlight.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "basketball/code/highlightpackage.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/menus/dvdscreens.h"
#include "hpl/code/menus/hotzones.h"
#include "tests/support/menu_fixture.h"

namespace {

// Puts the highlight data and each highlight screen back to its starting state around every test,
// since that state is global and would otherwise carry over.
class DvdMenuTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        Highlight_Reset();
        PackageList_Reset();
        DVDMenu_Reset();
        PlayerOfTheGame_Reset();
        Top3_Reset();
        Signature_Reset();
        HotZones_Reset();
    }
    void TearDown() override
    {
        // The screens' states, some of which hold reel pointers, are reset before the reel system
        // shuts down, and the base fixture goes last.
        Top3_Reset();
        Signature_Reset();
        PlayerOfTheGame_Reset();
        DVDMenu_Reset();
        HighlightReel_ShutdownSystem();
        PackageList_Reset();
        Highlight_Reset();
        MenuFixture::TearDown();
    }
    // Gives null when the menu can't be started. A gtest ASSERT can't be used in a function that
    // returns a value, so callers check the pointer themselves.
    MENU_CONTROLLER* OnTheMenu()
    {
        if (Start(&DVDMenu) < 0) return nullptr;
        Frame();
        return Controller();
    }
};

TEST_F(DvdMenuTest, TheCarouselStepsWithinItsFourEntriesAndAnimatesToTheEntrysTime)
{
    ASSERT_EQ(DVDMenu_GetState()->entry, 0);
    DVDMenu_Step(-1);
    EXPECT_EQ(DVDMenu_GetState()->entry, 0) << "19 clamps at 0";
    EXPECT_EQ(DVDMenu_GetState()->direction, 0);
    DVDMenu_Step(1);
    EXPECT_EQ(DVDMenu_GetState()->entry, 1);
    EXPECT_EQ(DVDMenu_GetState()->direction, 1);
    // The entry changes as soon as a step is taken, but direction stays non-zero until the
    // animation arrives, and a step in that time is dropped.
    DVDMenu_Step(1);
    EXPECT_EQ(DVDMenu_GetState()->entry, 1) << "no step while the carousel moves";
    // 1.25 x the frame time until the entry's time, where it stops.
    DVDMenu_AdvanceCarousel(0.1f);
    EXPECT_NEAR(DVDMenu_GetState()->time, 0.125f, 1e-5f);
    // Ten more calls would add 1.25 to the time, more than the way left, so the exact match shows
    // that the carousel stops on the entry's time instead of passing it.
    for (int32_t i = 0; i < 10; ++i) DVDMenu_AdvanceCarousel(0.1f);
    EXPECT_FLOAT_EQ(DVDMenu_GetState()->time, DVDMENU_ENTRY_TIMES[1]);
    EXPECT_EQ(DVDMenu_GetState()->direction, 0);
    // Sixty frames after each step give the carousel 1.25 of its time to come to rest, so the next
    // step counts. From entry 1 the steps reach 2 and 3, and the remaining three are clamped.
    for (int32_t i = 0; i < 5; ++i) {
        DVDMenu_Step(1);
        for (int32_t k = 0; k < 60; ++k) DVDMenu_AdvanceCarousel(1.0f / 60.0f);
    }
    EXPECT_EQ(DVDMenu_GetState()->entry, 3) << "20 clamps at 3";
    EXPECT_FLOAT_EQ(DVDMenu_GetState()->time, DVDMENU_ENTRY_TIMES[3]);
    // Back to the first entry the animation runs backwards and wraps at the loop's end.
    DVDMenu_PointAt(0);
    EXPECT_EQ(DVDMenu_GetState()->direction, -1);
    // Two seconds of frames move the animation by up to 2.5, enough to arrive at entry 0.
    for (int32_t k = 0; k < 120; ++k) DVDMenu_AdvanceCarousel(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(DVDMenu_GetState()->time, DVDMENU_ENTRY_TIMES[0]);
    for (int32_t k = 0; k < 200; ++k) ASSERT_LT(DVDMenu_GetState()->time, DVDMENU_CAROUSEL_LOOP);
}

TEST_F(DvdMenuTest, WithoutSavedHighlightsTheMenuIsUnavailableAndTheTopPlaysEntryIsDimmed)
{
    EXPECT_EQ(DVDMenu_IsAvailable(), 0);
    struct CASE {
        int32_t entry, available;
    };
    // Entries 0 and 2 can be opened without any highlights, 1 and 3 can't, and 4 and -1 are
    // outside the carousel and count as unavailable.
    const CASE cases[] = {{0, 1}, {1, 0}, {2, 1}, {3, 0}, {4, 0}, {-1, 0}};
    for (const CASE& c : cases) EXPECT_EQ(DVDMenu_IsEntryAvailable(c.entry), c.available) << "entry " << c.entry;
    MENU_CONTROLLER* menu = OnTheMenu();
    ASSERT_NE(menu, nullptr);
    // The entry is already 1 when this returns, so the confirm event below meets the dimmed entry.
    DVDMenu_Step(1);
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
    Frame();
    EXPECT_EQ(Menu_GetTop(menu), &DVDMenu) << "select does nothing on a dimmed entry";
}

TEST_F(DvdMenuTest, BackFromTheShotChartReturnsToTheEntryThatWasLeft)
{
    MENU_CONTROLLER* menu = OnTheMenu();
    ASSERT_NE(menu, nullptr);
    for (int32_t step = 0; step < 2; ++step) {
        Menu_SendEvent(menu, 0, MENU_EVENT_DOWN);
        // Lets the carousel come to rest; without these frames the second DOWN would be ignored
        // and the entry would stay at 1.
        for (int32_t i = 0; i < 60; ++i) Frame();
    }
    ASSERT_EQ(DVDMenu_GetState()->entry, 2);
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
    Frame();
    ASSERT_EQ(Menu_GetTop(menu), &DVDMenu_HotZones);
    Menu_SendEvent(menu, 0, MENU_EVENT_BACK);
    Frame();
    EXPECT_EQ(Menu_GetTop(menu), &DVDMenu);
    // The entry is kept in remembered when the chart opens, and the carousel is set from it on the
    // way back.
    EXPECT_EQ(DVDMenu_GetState()->remembered, 2);
    EXPECT_EQ(DVDMenu_GetState()->entry, 2) << "the carousel comes back on the chart";
}

TEST_F(DvdMenuTest, TopThreeWithoutSavedTopPlaysReturnsAtOnce)
{
    MENU_CONTROLLER* menu = OnTheMenu();
    ASSERT_NE(menu, nullptr);
    Menu_Push(menu, &DVDMenu_TopThreePlays);
    // The screen gets two frames to open, find nothing to play and give the menu back.
    Frame();
    Frame();
    EXPECT_EQ(Menu_GetTop(menu), &DVDMenu);
    EXPECT_EQ(HighlightReel_GetCurrent(), nullptr);
}

TEST_F(DvdMenuTest, TheCountdownShowsThreeTwoOneHoldingTheFirstNumberLonger)
{
    // The reel isn't played here. The test calls OnClipEnd itself with the clip's place in the
    // reel, 0 to 2, not with the clip numbers added below.
    DVDMENU_TOP3_REEL* reel = DvdReel_Create<DVDMENU_TOP3_REEL>(nullptr);
    ASSERT_NE(reel, nullptr);
    for (int32_t clip : {4, 7, 9}) HighlightReel_AddClip(reel, clip);
    Top3_Start(nullptr, reel);
    // The number is stored one lower than it is shown: 2 stands for "3", 0 for "1", and -1 for
    // none.
    EXPECT_EQ(Top3_GetState()->number, 2) << "number 3 first";
    EXPECT_EQ(Top3_GetState()->step, 1) << "the first announcer step played";
    EXPECT_FLOAT_EQ(Top3_HoldTime(), 4.8f);
    // The end of a clip brings up the next number, restarts the timer at 3 s and moves the
    // announcer on a step.
    reel->OnClipEnd(0);
    EXPECT_EQ(Top3_GetState()->number, 1);
    EXPECT_FLOAT_EQ(Top3_GetState()->timer, 3.0f);
    EXPECT_EQ(Top3_GetState()->timerFlag, 1);
    EXPECT_EQ(Top3_GetState()->step, 2);
    EXPECT_FLOAT_EQ(Top3_HoldTime(), 5.5f);
    reel->OnClipEnd(1);
    EXPECT_EQ(Top3_GetState()->number, 0);
    EXPECT_EQ(Top3_GetState()->step, 3);
    reel->OnClipEnd(2);
    EXPECT_EQ(Top3_GetState()->number, -1) << "the number hides after the last play";
    // The steps' announcer lines.
    int32_t lines[3];
    // Returns how many lines it wrote, up to three, so the array needs room for that many. Step 4
    // is past the last and gives 0.
    ASSERT_EQ(Top3_GetStepLines(0, lines), 3);
    EXPECT_EQ(lines[0], 8531);
    EXPECT_EQ(lines[1], 65002);
    EXPECT_EQ(lines[2], 8532);
    ASSERT_EQ(Top3_GetStepLines(3, lines), 1);
    EXPECT_EQ(lines[0], 8536);
    EXPECT_EQ(Top3_GetStepLines(4, lines), 0);
    // The step is at least 3 by now, and two more calls show that it stops at TOP3_STEPS instead
    // of counting on.
    Top3_PlayCommentaryStep();
    Top3_PlayCommentaryStep();
    EXPECT_EQ(Top3_GetState()->step, TOP3_STEPS) << "nothing after the last step";
    // Destroying the reel must also clear the countdown's pointer to it, or later ticks would use
    // freed memory.
    DvdReel_Destroy(reel);
    EXPECT_EQ(Top3_GetState()->reel, nullptr);
}

TEST_F(DvdMenuTest, EqualStatisticsKeepTheTableOrderAndRowsWithoutHighlightsCannotBeWatched)
{
    // These places are pinned because the table's order decides between equal statistics.
    EXPECT_EQ(SIGNATURE_STAT_TABLE[0], 90);
    EXPECT_EQ(SIGNATURE_STAT_TABLE[1], 16);
    EXPECT_EQ(SIGNATURE_STAT_TABLE[2], 13);
    EXPECT_EQ(SIGNATURE_STAT_TABLE[3], 29);
    EXPECT_EQ(SIGNATURE_STAT_TABLE[4], 14);
    // A zeroed record makes all statistics equal, so an ordering that keeps ties in place must
    // give 0, 1, 2 and so on.
    PLAYER_RECORD nobody{};
    int32_t order[SIGNATURE_STATS];
    Signature_OrderStats(&nobody, order);
    for (int32_t i = 0; i < SIGNATURE_STATS; ++i) EXPECT_EQ(order[i], i) << "equal values keep their places";
    MENU_CONTROLLER* menu = OnTheMenu();
    ASSERT_NE(menu, nullptr);
    Menu_Push(menu, &DVDMenu_SignatureHighlights);
    Frame();
    ASSERT_EQ(Menu_GetTop(menu), &DVDMenu_SignatureHighlights);
    for (int32_t row = 0; row < SIGNATURE_ROWS; ++row) EXPECT_EQ(Signature_RowColour(row), SIGNATURE_ROW_DIMMED) << "row " << row;
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
    Frame();
    EXPECT_EQ(Menu_GetTop(menu), &DVDMenu_SignatureHighlights) << "nothing to watch";
    // More moves than there are rows, to show that the cursor stops on the last one and doesn't
    // wrap.
    for (int32_t i = 0; i < 20; ++i) Signature_MoveRow(1);
    EXPECT_EQ(Signature_GetState()->row, SIGNATURE_ROWS - 1);
}

TEST_F(DvdMenuTest, APlayerOfTheGameWithoutClipsEndsTheSegmentAtOnce)
{
    MENU_CONTROLLER* menu = OnTheMenu();
    ASSERT_NE(menu, nullptr);
    Menu_Push(menu, &DVDMenu_PlayerOfTheGame);
    Frame();
    // With no clips to show, the segment is marked done within its first frame, but its screen
    // needs a few more to close.
    EXPECT_EQ(PlayerOfTheGame_GetState()->done, 1);
    for (int32_t i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Menu_GetTop(menu), &DVDMenu) << "with no game and no outro overlay the segment closes";
    // The stage reaches idle only after the segment's screen has gone, so these frames run with
    // the highlight menu on top.
    for (int32_t i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(PlayerOfTheGame_GetState()->stage, POTG_IDLE) << "the menu's tick ends the outro";
    EXPECT_EQ(PlayerOfTheGame_IsIntroPlaying(), 0);
}

}  // namespace
