// The playback screen on the owner pad: when the palette opens and when it acts, skipping to the
// clip ends, play and the full view, the slider, and the export's frame step.
#include "common/code/menus/highlightcreate/highlightcreatemenu.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/code/menus/highlightcreate/highlightcreate_local.h"
#include "common/code/menus/highlightcreate/reel.h"
#include "common/code/menus/highlightcreate/reelplay.h"
#include "common/code/menus/menudefinition.h"
#include "tests/support/menu_fixture.h"

namespace {

// The fixture makes this pad the editor's owner, and every press in these tests comes from it.
constexpr int32_t kPad = 2;
constexpr uint32_t kPalette = 0x1, kPrimary = 0x4, kFullScreen = 0x20, kNext = 0x80;

class EditorScreenTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        ASSERT_GE(Start(&root), 0);
        HighlightCreate_Reset();
        HighlightCreate_ClearViewOnly();
        // The record is cleared so that event counts start at 0 and the unused clip slots have no
        // track.
        std::memset(HighlightCreate_GetRecord(), 0, sizeof(REEL_RECORD));
        Menu_Push(Controller(), &HighlightCreate_PlaybackMenu);
        // A running editor with one clip of 4 s (no track: the timeline's rules alone).
        HIGHLIGHTCREATE_STATE& s = *HighlightCreate_State();
        s.editorState = HC_STATE_RUNNING;
        s.editMode = HC_MODE_TIMELINE;
        s.ownerPad = kPad;
        s.clipCount = 2;
        // The clips run from 0 to 4.0 and from 4.0 to 6.0, which must agree with the clip count
        // and the reel length set by hand around them. The position of 1.0 lies in the first clip,
        // so reel time and clip time are equal.
        HighlightCreate_GetRecord()->clips[0] = REEL_CLIP{nullptr, 0, 4.0f, 0.0f};
        HighlightCreate_GetRecord()->clips[1] = REEL_CLIP{nullptr, 0, 2.0f, 4.0f};
        s.reelLength = 6.0f;
        s.reelTime = 1.0f;
        s.clipTime = 1.0f;
        s.introLength = 1.0f;
    }
    void TearDown() override
    {
        HighlightCreate_Reset();
        HighlightCreate_ClearViewOnly();
        MenuFixture::TearDown();
    }
    HIGHLIGHTCREATE_STATE& S() { return *HighlightCreate_State(); }
    // Every press also runs one frame, so presses themselves move the screen's timers forward.
    void Press(uint32_t buttons)
    {
        Tap(kPad, buttons);
        Frame();
    }
    MENU_DEFINITION root = Definition(u"Root", 0, true);
};

TEST_F(EditorScreenTest, ThePaletteOpensOnlyInTheWindowedViewOnTheReelAndWhenEditing)
{
    struct CASE {
        const char* when;
        float fullScreen;
        float reelTime;
        bool viewOnly;
        bool opens;
    };
    // The first row meets all conditions and each other row breaks just one of them, which shows
    // that each condition alone keeps the palette shut.
    const CASE cases[] = {
        {"windowed, on the reel", 0.0f, 1.0f, false, true},
        {"partly full screen", 0.5f, 1.0f, false, false},
        {"in the intro", 0.0f, -0.5f, false, false},
        {"watching a reel", 0.0f, 1.0f, true, false},
    };
    for (const CASE& c : cases) {
        // The mode is put back for every row, because a palette opened by an earlier row would
        // otherwise count as opened by this one.
        S().editMode = HC_MODE_TIMELINE;
        S().fullScreen = c.fullScreen;
        S().flags = c.fullScreen > 0.0f ? HC_FLAG_FULL_SCREEN : 0u;
        S().reelTime = c.reelTime;
        if (c.viewOnly)
            HighlightCreate_SetViewOnly();
        else
            HighlightCreate_ClearViewOnly();
        Press(kPalette);
        EXPECT_EQ(S().editMode == HC_MODE_PALETTE, c.opens) << c.when;
    }
}

TEST_F(EditorScreenTest, ThePaletteActsOnlyOnceItHasOpened)
{
    Press(kPalette);
    ASSERT_EQ(S().editMode, HC_MODE_PALETTE);
    HighlightCreate_Down(Controller());
    HighlightCreate_Down(Controller());
    HighlightCreate_Right(Controller());
    HighlightCreate_Right(Controller());
    HighlightCreate_Right(Controller());  // wraps to the first column
    ASSERT_EQ(S().paletteRow * 3 + S().paletteColumn, HC_CELL_RENAME);
    // Cells are numbered by row times 3 plus column, so two steps right add 2 to the cell reached
    // above.
    HighlightCreate_Right(Controller());
    HighlightCreate_Right(Controller());
    ASSERT_EQ(S().paletteRow * 3 + S().paletteColumn, HC_CELL_SPEED);
    Press(kPrimary);
    EXPECT_EQ(HighlightCreate_GetRecord()->eventCount, 0) << "a press before 0.25 s does nothing";
    // Together with the frames already spent on presses, fifteen more carry the palette past its
    // 0.25 s opening time.
    for (int32_t i = 0; i < 15; ++i) Frame();
    Press(kPrimary);
    // Choosing the speed cell adds the event at once, and the slider then edits that same event.
    // The closing press writes the value into it and returns to the timeline.
    ASSERT_EQ(HighlightCreate_GetRecord()->eventCount, 1);
    EXPECT_EQ(HighlightCreate_GetRecord()->events[0].kind, REEL_EVENT_SPEED);
    EXPECT_EQ(S().editMode, HC_MODE_SLIDER);
    HighlightCreate_Left(Controller());
    HighlightCreate_Left(Controller());
    Press(kPrimary);
    EXPECT_NEAR(HighlightCreate_GetRecord()->events[0].b.f, 0.8f, 1e-5f) << "the slider's value, two steps down";
    EXPECT_NEAR(S().speed, 0.8f, 1e-5f) << "and in force";
    EXPECT_EQ(S().editMode, HC_MODE_TIMELINE);
}

TEST_F(EditorScreenTest, NextSkipsToTheClipEndOrAnEarlierEventAndPrimaryPlays)
{
    // From 1.0 the next stop is the nearer of the coming event and the clip's end, so 2.5 comes
    // before 4.0.
    Reel_AddEvent(2.5f, REEL_EVENT_SOUND, ReelWord_Int(0), ReelWord_Int(3), 0);
    Press(kNext);
    EXPECT_FLOAT_EQ(S().reelTime, 2.5f) << "the event before the clip's end";
    Press(kNext);
    EXPECT_FLOAT_EQ(S().reelTime, 4.0f) << "the clip's end";
    // A position exactly on the boundary belongs to the clip that starts there, not to the one
    // that ends.
    EXPECT_EQ(S().currentClip, 1);
    Press(kPrimary);
    EXPECT_EQ(S().playing, 1);
    Frame();
    EXPECT_GT(S().reelTime, 4.0f) << "playing moves the position";
    Press(kPrimary);
    EXPECT_EQ(S().playing, 0);
    Press(kFullScreen);
    // Seventy frames are more than the slide needs, so the exact 1.0 also shows that the value
    // stops at its limit.
    for (int32_t i = 0; i < 70; ++i) Frame();
    EXPECT_FLOAT_EQ(S().fullScreen, 1.0f) << "the picture slides to the full view in a second";
}

TEST_F(EditorScreenTest, AnEighteenSecondReelExportsAtFifteenFramesASecond)
{
    struct CASE {
        float length;
        float step;
    };
    // The limit itself belongs to the slower rate: 17.9 s still takes 30 frames a second, about
    // 537 in all, while 18.0 s takes 15, or 270.
    for (const CASE c : {CASE{17.9f, 1.0f / 30.0f}, CASE{18.0f, 1.0f / 15.0f}}) {
        S().reelLength = c.length;
        // With no export object the start falls back to the timeline but has already chosen the
        // frame step, which is why the step can be read here and the loop can start again.
        ReelExport_Start();
        EXPECT_FLOAT_EQ(HighlightCreate_GetExportFrameStep(), c.step) << c.length;
        EXPECT_EQ(S().editMode, HC_MODE_TIMELINE) << "no export object: back to the timeline";
    }
}

}  // namespace
