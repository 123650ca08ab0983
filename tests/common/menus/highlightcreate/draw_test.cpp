// The editor's passes: what the windowed and the full view draw, the flash's strength over its
// length, the sticker's safe area, the position bar's handles and the export's one frame a step.
#include "common/code/menus/highlightcreate/highlightcreatedraw.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/code/menus/highlightcreate/highlightcreate_local.h"
#include "common/code/menus/highlightcreate/highlightcreatemenu.h"
#include "common/code/menus/highlightcreate/reel.h"
#include "common/code/menus/highlightcreate/reelplay.h"
#include "tests/common/menus/highlightcreate/reel_fixture.h"

namespace {

// Sets up a running timeline of two clips, one of 4 seconds from 0 and one of 2 seconds from 4,
// with the reel 1 second in. The accessors reach state shared by the whole editor, so it is reset
// on both sides of a test.
class EditorDrawTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        HighlightCreate_Reset();
        HighlightCreate_ClearViewOnly();
        std::memset(HighlightCreate_GetRecord(), 0, sizeof(REEL_RECORD));
        HIGHLIGHTCREATE_STATE& s = S();
        s.editorState = HC_STATE_RUNNING;
        s.editMode = HC_MODE_TIMELINE;
        s.clipCount = 2;
        R().clips[0] = REEL_CLIP{nullptr, REEL_CLIP_AREA_SIZE / 4, 4.0f, 0.0f};
        R().clips[1] = REEL_CLIP{nullptr, REEL_CLIP_AREA_SIZE / 2, 2.0f, 4.0f};
        s.reelLength = 6.0f;
        s.reelTime = 1.0f;
        s.clipTime = 1.0f;
        s.screenWidth = 640;
        s.screenHeight = 480;
    }
    void TearDown() override
    {
        HighlightCreate_Reset();
        ShellTest::TearDown();
    }
    HIGHLIGHTCREATE_STATE& S() { return *HighlightCreate_State(); }
    REEL_RECORD& R() { return *HighlightCreate_GetRecord(); }
    const HC_DRAW_INFO& D() { return *HighlightCreate_GetDrawInfo(); }
};

// The panel goes as soon as the full view begins to slide in: 0.01 is already enough. The windowed
// case runs first, while the record holds a single event; the loop adds an event each time and
// does not clear the record.
TEST_F(EditorDrawTest, ThePanelIsDrawnOnlyInTheWindowedView)
{
    struct CASE {
        const char* when;
        float fullScreen;
        bool panel;
    };
    for (const CASE c : {CASE{"windowed", 0.0f, true}, CASE{"sliding out", 0.01f, false}, CASE{"full", 1.0f, false}}) {
        HighlightCreate_ResetDrawInfo();
        S().fullScreen = c.fullScreen;
        Reel_AddEvent(2.0f, REEL_EVENT_FLASH, ReelWord_Int(0), ReelWord_Float(1.0f), 0);
        HighlightCreate_Draw2D();
        EXPECT_EQ(D().strips, c.panel ? 1 : 0) << c.when;
        EXPECT_EQ(D().bars, c.panel ? 1 : 0) << c.when;
        EXPECT_EQ(D().ticks, c.panel ? 1 : 0) << c.when << ": the event's tick on the bar";
    }
}

// A clip's width follows its share of the storage area, not its running time: a quarter of 484 is
// 121 and a half is 242. The strip starts at -243 and each box is shifted by 1.5. The handle's bar
// runs from -174 to 174, so a quarter along is -87.
TEST_F(EditorDrawTest, TheClipStripGivesEachClipItsShareOfTheClipArea)
{
    HighlightCreate_Draw2D();
    ASSERT_EQ(D().clips, 2);
    EXPECT_FLOAT_EQ(D().clipLeft[0], -241.5f);
    EXPECT_FLOAT_EQ(D().clipRight[0], -241.5f + 121.0f) << "a quarter of 484";
    EXPECT_FLOAT_EQ(D().clipLeft[1], -243.0f + 121.0f + 1.5f) << "the next starts where the last ended";
    EXPECT_FLOAT_EQ(D().clipRight[1], D().clipLeft[1] + 242.0f);
    EXPECT_FLOAT_EQ(D().handleX, 174.0f - 0.75f * 348.0f) << "a quarter into the clip";
}

// The strength fits the curve 4 * t * (1 - t), with t the share of the length that is left: at
// 0.75 it is 0.75, and 255 * 0.75 = 191.25 gives 191. A length of 0 is handled separately because
// t would divide by it.
TEST_F(EditorDrawTest, TheFlashIsStrongestMidLengthAndInvisibleAtItsEnds)
{
    struct CASE {
        float left;
        uint32_t alpha;
    };
    for (const CASE c : {CASE{1.0f, 0u}, CASE{0.75f, 191u}, CASE{0.5f, 255u}, CASE{0.25f, 191u}, CASE{0.0f, 0u}})
        EXPECT_EQ(HighlightCreate_FlashAlpha(c.left, 1.0f), c.alpha) << c.left;
    EXPECT_EQ(HighlightCreate_FlashAlpha(0.5f, 0.0f), 0u) << "a flash of no length shows nothing";
    S().flashColour = 0xFFC0C0C0u;
    S().flashLength = 2.0f;
    S().flashLeft = 1.0f;
    HighlightCreate_Draw();
    EXPECT_EQ(D().flashes, 1);
    EXPECT_EQ(D().flashAlpha, 255u);
    S().editMode = HC_MODE_TRIM;
    HighlightCreate_Draw();
    // The counters add up over draws and were not reset here, so a count still at 1 means that the
    // second draw added no flash.
    EXPECT_EQ(D().flashes, 1) << "the trim shows the bare source";
}

// Here x is measured from the picture's middle and y from its top. A sticker shows while x is
// within 224 of 0 and y within 168 of 240, which is 35 percent of 640 and of 480. The limits
// themselves are already outside.
TEST_F(EditorDrawTest, AStickerNearThePicturesEdgeIsNotDrawn)
{
    EDITOR_ARCHIVE stickers;
    ASSERT_TRUE(stickers.loaded) << stickers.archive.error;
    struct CASE {
        float x, y;
        bool shown;
    };
    const CASE cases[] = {
        {0.0f, 240.0f, true},     {223.0f, 240.0f, true},  {224.0f, 240.0f, false}, {-224.0f, 240.0f, false},
        {0.0f, 72.0f, false},     {0.0f, 73.0f, true},     {0.0f, 408.0f, false},   {0.0f, 407.0f, true},
    };
    for (const CASE& c : cases) {
        HighlightCreate_ResetDrawInfo();
        EXPECT_EQ(HighlightCreate_StickerShown(c.x, c.y, 640, 480) != 0, c.shown) << c.x << ", " << c.y;
        S().sticker = 2;
        S().stickerX = c.x;
        S().stickerY = c.y;
        S().stickerScale = 0.75f;
        S().stickerLength = 2.0f;
        S().stickerLeft = 1.0f;
        HighlightCreate_Draw();
        EXPECT_EQ(D().stickers, c.shown ? 1 : 0) << c.x << ", " << c.y;
    }
}

TEST_F(EditorDrawTest, AStickerShowsItsOwnPictureAndNoneWhileTheArchiveIsAway)
{
    S().stickerX = 0.0f;
    S().stickerY = 240.0f;
    S().stickerScale = 1.0f;
    S().stickerLength = 2.0f;
    S().stickerLeft = 1.0f;
    {
        // The archive lives only in this block. Once it is gone, the last sticker chosen is still
        // set and still has time left, so the missing picture is the only reason for it not to be
        // drawn.
        EDITOR_ARCHIVE archive;
        ASSERT_TRUE(archive.loaded) << archive.archive.error;
        const TEXTURE_RECORD* seen[REEL_STICKERS] = {};
        for (int32_t i = 0; i < REEL_STICKERS; ++i) {
            HighlightCreate_ResetDrawInfo();
            S().sticker = i;
            HighlightCreate_Draw();
            ASSERT_EQ(D().stickers, 1) << Reel_StickerName(i);
            seen[i] = D().stickerImage;
            ASSERT_NE(seen[i], nullptr);
            for (int32_t k = 0; k < i; ++k) EXPECT_NE(seen[k], seen[i]) << "each sticker its own picture";
        }
    }
    HighlightCreate_ResetDrawInfo();
    HighlightCreate_Draw();
    EXPECT_EQ(D().stickers, 0) << "without the archive the picture is not loaded: nothing is drawn";
}

TEST_F(EditorDrawTest, BeforeTimeZeroOnlyTheIntroCardIsDrawn)
{
    S().reelTime = -0.5f;
    // The flash is set to the middle of its length, where it would be strongest, so its absence
    // comes from the negative reel time alone.
    S().flashLength = 1.0f;
    S().flashLeft = 0.5f;
    HighlightCreate_Draw();
    HighlightCreate_Draw2D();
    EXPECT_EQ(D().intros, 1);
    EXPECT_EQ(D().pictures, 0);
    EXPECT_EQ(D().flashes, 0);
    EXPECT_EQ(D().strips, 0);
}

// Hidden handles are parked far off the screen, which is why the test looks for an x below -1000.
// The clips in this fixture have no source, so the trim has no points to show. Mark A at 1 second
// lies 1 / 4 = 0.25 into the first clip.
TEST_F(EditorDrawTest, TheTrimShowsItsInAndOutPointsOnTheBar)
{
    S().editMode = HC_MODE_TRIM;
    HighlightCreate_Draw2D();
    EXPECT_LT(D().inX, -1000.0f) << "without a source the handles stay hidden";
    S().editMode = HC_MODE_TIMELINE;
    S().flags |= HC_FLAG_MARKING;
    S().markAReel = 1.0f;
    HighlightCreate_Draw2D();
    EXPECT_FLOAT_EQ(D().inX, HighlightCreate_BarX(0.25f)) << "mark A, a quarter into the clip";
    EXPECT_LT(D().outX, -1000.0f) << "no mark B yet";
}

}  // namespace
