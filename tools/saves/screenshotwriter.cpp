/*
 * Assembles the stored picture front to back in one vector: header, pixels from row 0 down,
 * footer, then two extra words. Header sizes and pixels are big-endian, while the two closing
 * words are little-endian.
 */
#include "tools/saves/screenshotwriter.h"

#include "common/code/menus/screenshotview.h"

namespace {

void PutBig16(std::vector<uint8_t>* out, size_t at, uint32_t v)
{
    (*out)[at] = static_cast<uint8_t>(v >> 8);
    (*out)[at + 1] = static_cast<uint8_t>(v);
}

void AppendBig32(std::vector<uint8_t>* out, uint32_t v)
{
    for (int32_t shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<uint8_t>(v >> shift));
}

}  // namespace

uint32_t ScreenshotWriter_Pixel(uint32_t x, uint32_t y, uint32_t width, uint32_t height)
{
    // The ramp reaches 255 at the last column, and the test avoids dividing by zero for a picture
    // one pixel wide.
    const uint32_t r = width > 1 ? x * 255u / (width - 1) : 0;
    const uint32_t g = height > 1 ? y * 255u / (height - 1) : 0;
    // Blue is 255 on every 32nd column and row, which draws the grid.
    const uint32_t b = (x % 32 == 0 || y % 32 == 0) ? 255u : 64u;
    return 0xFF000000u | r << 16 | g << 8 | b;
}

std::vector<uint8_t> ScreenshotWriter_Write(uint16_t width, uint16_t height, uint32_t word0, uint32_t word1)
{
    std::vector<uint8_t> out(SCREENSHOT_HEADER_SIZE, 0);
    out[2] = 2;  // uncompressed true colour
    PutBig16(&out, 12, width);
    PutBig16(&out, 14, height);
    out[16] = 32;  // bits a pixel
    // The cast makes the product size_t, so large pictures are not computed in int.
    out.reserve(out.size() + static_cast<size_t>(width) * height * 4 + SCREENSHOT_FOOTER_SIZE + SCREENSHOT_TRAILER_SIZE);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) AppendBig32(&out, ScreenshotWriter_Pixel(x, y, width, height));
    out.insert(out.end(), SCREENSHOT_FOOTER, SCREENSHOT_FOOTER + SCREENSHOT_FOOTER_SIZE);
    for (uint32_t w : {word0, word1})
        for (int32_t i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(w >> (8 * i)));
    return out;
}
