/*
 * Builds picture files in memory, feeds them to the screenshot loader and checks what the viewer
 * would be told. One shared view info describes the loaded picture: a later load overwrites it and
 * a failed one empties it. The fitting on a screen and the capture buffer are tested without a
 * file.
 */
#include "common/code/menus/screenshotview.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "tools/saves/screenshotwriter.h"

namespace {

class ScreenshotTest : public ::testing::Test {
protected:
    // The picture and the capture buffer outlive a test body, so they are dropped here; the buffer
    // test relies on finding no buffer yet.
    void TearDown() override { Screenshot_Release(); }
};

TEST_F(ScreenshotTest, AStoredPictureLoadsWithItsSizeAndWordsAndAnotherFileReplacesIt)
{
    const std::vector<uint8_t> file = ScreenshotWriter_Write(64, 36, 0x11223344u, 0x55667788u);
    // Header, 4 bytes a pixel, footer and the two trailer words: 18 + 9216 + 26 + 8 = 9268.
    ASSERT_EQ(file.size(), 18u + 64u * 36u * 4u + 26u + 8u);
    ASSERT_EQ(Screenshot_Load(file.data(), static_cast<uint32_t>(file.size())), 1);
    const SCREENSHOT_VIEW_INFO* info = Screenshot_GetViewInfo();
    EXPECT_EQ(info->width, 64u);
    EXPECT_EQ(info->height, 36u);
    EXPECT_EQ(info->trailer[0], 0x11223344u);
    EXPECT_EQ(info->trailer[1], 0x55667788u);

    // info is not fetched again: the pointer from the first load must show the second picture too.
    const std::vector<uint8_t> portrait = ScreenshotWriter_Write(9, 16);
    ASSERT_EQ(Screenshot_Load(portrait.data(), static_cast<uint32_t>(portrait.size())), 1);
    EXPECT_EQ(info->width, 9u);
    EXPECT_EQ(info->height, 16u);
}

TEST_F(ScreenshotTest, FilesWhoseSizesDimensionsOrFooterDoNotHoldLoadNothing)
{
    const std::vector<uint8_t> good = ScreenshotWriter_Write(16, 8);
    struct CASE {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<CASE> cases;
    cases.push_back({"shorter than its header", std::vector<uint8_t>(good.begin(), good.begin() + 10)});
    cases.push_back({"pixels cut short", std::vector<uint8_t>(good.begin(), good.begin() + 200)});
    cases.push_back({"no trailer words", std::vector<uint8_t>(good.begin(), good.end() - 8)});
    std::vector<uint8_t> footer = good;
    // The footer of a 16 x 8 picture starts at 18 + 512 = 530, so this flips one bit inside it and
    // leaves the file's size right.
    footer[18 + 16 * 8 * 4 + 10] ^= 0x20;
    cases.push_back({"a damaged footer", footer});
    std::vector<uint8_t> zero = good;
    zero[12] = zero[13] = 0;
    cases.push_back({"zero width", zero});
    std::vector<uint8_t> huge = good;
    huge[12] = huge[13] = huge[14] = huge[15] = 0xFF;  // 65535 x 65535: past the screenshot buffer
    cases.push_back({"a picture past the buffer", huge});
    std::vector<uint8_t> taller = good;
    taller[15] = 9;  // the header claims one row more than the file holds
    cases.push_back({"a header larger than its pixels", taller});
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // A good load comes first in each round; without it a width of 0 would prove nothing about
        // the earlier picture.
        ASSERT_EQ(Screenshot_Load(good.data(), static_cast<uint32_t>(good.size())), 1);
        EXPECT_EQ(Screenshot_Load(c.bytes.data(), static_cast<uint32_t>(c.bytes.size())), 0);
        EXPECT_EQ(Screenshot_GetViewInfo()->width, 0u) << "the earlier picture is gone: the viewer shows nothing";
    }
    EXPECT_EQ(Screenshot_Load(nullptr, 100), 0);
}

TEST_F(ScreenshotTest, TheViewerFillsNinetyPercentOfTheScreenByThePicturesShape)
{
    struct CASE {
        float screenW, screenH;
        uint32_t w, h;
        SCREENSHOT_QUAD quad;
    };
    // On 640 x 480 the width is 576 and the height 576 * 9 / 16 = 324, which leaves (480 - 324) /
    // 2 = 78 above. The portrait is 648 high and 648 * 360 / 640 = 364.5 wide.
    const CASE cases[] = {
        {1280, 720, 1280, 720, {64, 36, 1216, 684}},      // 16:9 on 16:9: 90 % of the width
        {640, 480, 1280, 720, {32, 78, 608, 402}},        // 16:9 on 4:3: 90 % of the width, bars above and below
        {1280, 720, 360, 640, {457.75f, 36, 822.25f, 684}},  // portrait: 90 % of the height
    };
    for (const CASE& c : cases) {
        const SCREENSHOT_QUAD q = ScreenshotView_Fit(c.screenW, c.screenH, c.w, c.h);
        EXPECT_NEAR(q.left, c.quad.left, 0.01f);
        EXPECT_NEAR(q.top, c.quad.top, 0.01f);
        EXPECT_NEAR(q.right, c.quad.right, 0.01f);
        EXPECT_NEAR(q.bottom, c.quad.bottom, 0.01f);
    }
    const SCREENSHOT_QUAD none = ScreenshotView_Fit(1280, 720, 0, 0);
    EXPECT_EQ(none.right - none.left, 0.0f);
}

TEST_F(ScreenshotTest, TheCaptureBufferIsAllocatedOnceAtItsSize)
{
    // Equal to 1280 * 720 * 4 = 3686400 plus 52, the sum of the 18, 26 and 8 bytes around a file's
    // pixels.
    EXPECT_EQ(Screenshot_GetBufferSize(), 3686452u);
    EXPECT_EQ(Screenshot_GetBuffer(), nullptr);
    uint8_t* first = Screenshot_AllocBuffer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 4, 0u);
    EXPECT_EQ(Screenshot_AllocBuffer(), first);
    EXPECT_EQ(Screenshot_GetBuffer(), first);
    EXPECT_EQ(Screenshot_GetPackageShot(), nullptr) << "no picture export running";
}

}  // namespace
