// Stored highlight screenshots: any bytes read as a screenshot file. A refused file loads nothing;
// an accepted one names a picture whose pixels, footer and trailer all lie inside the file.
#include <cstring>
#include <vector>

#include "common/code/menus/screenshotview.h"
#include "tools/fuzz/fuzz.h"
#include "tools/saves/screenshotwriter.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(ScreenshotWriter_Write(16, 9, 1, 2));
    out->push_back(ScreenshotWriter_Write(3, 5));
}

void Run(const uint8_t* data, uint32_t size)
{
    const std::vector<uint8_t> copy(data, data + size);
    const int32_t loaded = Screenshot_Load(copy.data(), size);
    const SCREENSHOT_VIEW_INFO* info = Screenshot_GetViewInfo();
    if (!loaded) {
        FUZZ_CHECK(info->width == 0 && info->height == 0, "a refused file left a picture");
        return;
    }
    const uint64_t need = SCREENSHOT_HEADER_SIZE + static_cast<uint64_t>(info->width) * info->height * 4u +
                          SCREENSHOT_FOOTER_SIZE + SCREENSHOT_TRAILER_SIZE;
    FUZZ_CHECK(info->width > 0 && info->height > 0, "an accepted picture without a size");
    FUZZ_CHECK(need <= size, "an accepted picture reaches past its file");
    FUZZ_CHECK(need <= SCREENSHOT_BUFFER_SIZE, "an accepted picture larger than a screenshot");
    Screenshot_Release();
}

const FUZZ_TARGET kTarget = {"screenshot", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
