/*
 * Steps the credits roll through lists built in memory and checks its page timing, its layout and
 * the lines it skips; the last test checks the resource handler instead. A roll test writes its
 * lines to bytes, starts the roll on them, moves time on with Credits_Update and then reads the
 * roll state that the credits code shares. The drawn entries are read after Credits_Draw has run
 * for the current page, which DrawnIds takes care of.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/code/shell/credits.h"
#include "common/code/txt/gametext.h"
#include "tests/common/content/content_fixture.h"
#include "tests/common/shell/shell_fixture.h"
#include "tools/content/creditswriter.h"

namespace {

typedef std::vector<CREDITS_WRITER_LINE> LINES;

class CreditsTest : public ShellTest {
protected:
    void TearDown() override {
        Credits_Stop();
        // The styles are found by id and not owned by the fixture, so a height or ascent that a
        // test set would carry into the next test's layout unless it went back to zero here.
        for (uint32_t id : {0x54C8C893u, 0x50B42F9Bu}) {
            FONT_STYLE* s = FontStyle_Find(id);
            if (s != nullptr) s->lineHeight = s->ascent = 0.0f;
        }
        ShellTest::TearDown();
    }
    // The bytes sit in a member so that the block the roll was started on outlives the
    // Credits_Stop in TearDown. A list that fails the check returns from this helper only; the
    // test body goes on without a started roll.
    void Start(const LINES& lines) {
        bytes = CreditsWriter_Write(lines);
        ASSERT_EQ(Credits_Check(bytes.data(), static_cast<uint32_t>(bytes.size())), 1);
        Credits_StartWith(reinterpret_cast<const CREDITS_DATA*>(bytes.data()));
    }
    std::vector<uint32_t> DrawnIds() {
        Credits_Draw();
        std::vector<uint32_t> ids;
        for (int32_t i = 0; i < Credits_GetRoll()->drawnCount; ++i) ids.push_back(Credits_GetRoll()->drawn[i].textId);
        return ids;
    }
    std::vector<uint8_t> bytes;
};

TEST_F(CreditsTest, OneLongFrameRunsFadeInHoldAndFadeOutCarryingTheExcess) {
    Start({{1, 0x11, 0}, {6, 0, 0}, {1, 0x22, 0}});
    // One step of 7.25 s: 1.5 fading in, 4 holding and 1.5 fading out use up 7, which leaves 0.25
    // for the second page. That page begins at entry 2 because entry 1, of kind 6, is the break.
    Credits_Update(1.5f + 4.0f + 1.5f + 0.25f);
    const CREDITS_ROLL* r = Credits_GetRoll();
    EXPECT_EQ(r->state, CREDITS_FADE_IN) << "the second page fades in";
    EXPECT_EQ(r->pageFirst, 2);
    EXPECT_NEAR(r->timer, 0.25f, 1e-4f) << "the time past the first page's fade-out carries over";
    // The fade is a smooth curve, not a straight line: c is 0.1667, so alpha is 0.0833 - 0.0093,
    // about 0.074.
    const float c = 0.25f / 1.5f;
    EXPECT_NEAR(r->alpha, 3 * c * c - 2 * c * c * c, 1e-4f);
    Credits_Update(2.0f);
    EXPECT_EQ(r->state, CREDITS_HOLD);
    EXPECT_EQ(r->alpha, 1.0f);
    // The page was 2.25 s old, so it is now 7.75 s old, past the 7 s that a page lasts.
    Credits_Update(4.0f + 1.5f);
    EXPECT_EQ(Credits_IsDone(), 1) << "no page after the last";
}

TEST_F(CreditsTest, ARepeatedHeadingIsDrawnOnceAPageAndABreakEndsThePage) {
    Start({{2, 0xA1, 0x01}, {2, 0xA1, 0x02}, {4, 0xA2, 0x03}, {6, 0, 0}, {2, 0xA2, 0x04}, {5, 0, 0}, {3, 0xB0, 0}});
    // Two seconds is 0.5 s into the hold, so alpha is 1 and the top byte of each colour is FF.
    Credits_Update(2.0f);
    EXPECT_EQ(DrawnIds(), (std::vector<uint32_t>{0xA1, 0x01, 0x02, 0xA2, 0x03}));
    const CREDITS_DRAWN& heading = Credits_GetRoll()->drawn[0];
    EXPECT_EQ(heading.x, 308.0f);
    EXPECT_EQ(heading.alignment, 1);
    EXPECT_EQ(heading.colour, 0xFFC8C8C8u) << "full alpha while holding";
    EXPECT_EQ(Credits_GetRoll()->drawn[1].x, 332.0f);
    EXPECT_EQ(Credits_GetRoll()->drawn[1].colour, 0xFF808080u);
    // The total is now 7.51 s, which is 0.51 s into the second page's fade-in.
    Credits_Update(4.0f + 1.5f + 0.01f);
    EXPECT_EQ(DrawnIds(), (std::vector<uint32_t>{0xA2, 0x04, 0xB0})) << "a page's first line draws its heading";
    EXPECT_EQ(Credits_GetRoll()->drawn[2].x, 320.0f);
    // The line height is 0 in this test, so the pair moves y by 0 x 1.7 - 1 and the blank line by
    // 15: 45 becomes 59.
    EXPECT_EQ(Credits_GetRoll()->drawn[2].y, 45.0f - 1.0f + 15.0f) << "a pair moves down its name height x 1.7 - 1, a blank line 15";
}

TEST_F(CreditsTest, PagesFillUntilTheHeightPasses406) {
    FONT_STYLE* title = FontStyle_Find(0x54C8C893u);
    ASSERT_NE(title, nullptr);
    // A line of this style steps down 100 x 1.7 = 170, and the first is drawn at 45 + 10 = 55.
    title->lineHeight = 100.0f;
    title->ascent = 10.0f;
    Start({{1, 1, 0}, {1, 2, 0}, {1, 3, 0}, {1, 4, 0}, {1, 5, 0}});
    Credits_Update(0.1f);
    // 55, then 225 and 395 are below 406: a third line is taken and reaches past it.
    EXPECT_EQ(Credits_GetRoll()->pageFirst, 0);
    EXPECT_EQ(Credits_GetRoll()->pageEnd, 3);
    const std::vector<uint32_t> ids = DrawnIds();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(Credits_GetRoll()->drawn[1].y, 55.0f + 170.0f);
}

TEST_F(CreditsTest, AListWithoutReadableLinesAndAMissingResourceEndAtOnce) {
    // A blank line, a page break and two kinds the roll does not draw: no entry gives a page
    // anything to show.
    Start({{5, 0, 0}, {6, 0, 0}, {9, 1, 1}, {0, 1, 1}});
    Credits_Update(0.016f);
    EXPECT_EQ(Credits_IsDone(), 1);
    Credits_Start();
    EXPECT_EQ(Credits_IsDone(), 1) << "no credits resource is loaded";
    Credits_Stop();
    EXPECT_EQ(Credits_GetRoll()->state, CREDITS_IDLE);
    Credits_Update(10.0f);
    EXPECT_EQ(Credits_GetRoll()->state, CREDITS_IDLE);
}

TEST_F(CreditsTest, TheHandlerRefusesACountPastItsBlock) {
    RESOURCE_TEST_ENV env(1u << 20);
    CONTENT_ARCHIVE archive(&env, Credits_GetHandler());
    const LINES lines = {{1, 1, 0}, {2, 2, 3}};
    // Each pair is the count written over a block of two lines and whether it should load. Fewer
    // lines than the block holds are accepted, one more is not.
    for (const auto& [count, loads] : std::vector<std::pair<int32_t, int32_t>>{{2, 1}, {0, 1}, {3, 0}, {-1, 0}, {0x7FFFFFFF, 0}}) {
        std::vector<uint8_t> resource = CreditsWriter_Write(lines, count < 0 ? 0 : count);
        // The count was written as 0, so setting its top byte makes it 0x80000000, the lowest
        // 32-bit number; the -1 in the table only marks this case.
        if (count == -1) resource[3] = 0x80;  // a negative count
        ARCHIVE_WRITER w = Content_MainBlockWriter();
        CreditsWriter_AddToArchive(&w, 0, 0x1234u, resource);
        EXPECT_EQ(archive.Load(w.WriteStatic()), loads) << "count " << count;
        if (loads) {
            const auto* data = static_cast<const CREDITS_DATA*>(archive.Data(0x1234u, CREDITS_RESOURCE_TYPE));
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(data->count, count);
        }
    }
    EXPECT_EQ(Credits_Check(nullptr, 0), 0);
    // Three bytes are too few even for the four-byte count.
    const uint8_t three[3] = {};
    EXPECT_EQ(Credits_Check(three, 3), 0);
}

}  // namespace
