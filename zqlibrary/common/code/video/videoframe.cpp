/*
 * Lays out a planar picture with half-size chroma in one memory block, fills its borders and
 * converts it to packed pixels. A frame owns its block after VideoFrame_Allocate and borrows it
 * after VideoFrame_Attach; the same layout code places the planes for both. The converters share
 * one row walker and differ in what they write per row.
 */
#include "video/videoframe.h"

#include "core/heap.h"
#include "core/maths.h"
#include "video/codec.h"

#include <cstring>
#include <initializer_list>

namespace {

uint8_t* RoundUp16(uint8_t* p)
{
    return reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(p) + 15) & ~static_cast<uintptr_t>(15));
}

// Multiples of 16 make the chroma sizes multiples of 8, and an even border can be halved for
// chroma. The limits keep the product in VideoFrame_Size inside 32 bits: at most 8320 x 8320 x 3 =
// 207667200.
bool UsableGeometry(int32_t w, int32_t h, int32_t b)
{
    return w > 0 && h > 0 && w % 16 == 0 && h % 16 == 0 && b >= 0 && b % 2 == 0 && b <= 64 && w <= 8192 &&
           h <= 8192;
}

// Places the planes in memory; false when the last chroma border byte would lie past the
// block (the rounding of the plane pointers eats into the block's slack).
bool Layout(VIDEO_FRAME* f, int32_t w, int32_t h, int32_t b, uint8_t* memory)
{
    // U and V lie side by side below the luma and share its stride: at width 640 and border 16 the
    // stride is 672 and V starts 336 bytes after U.
    const int32_t s = w + 2 * b;
    uint8_t* y = RoundUp16(memory + b * s + b);
    uint8_t* u = RoundUp16(y + (b + b / 2 + h) * s);
    const uint8_t* chromaEnd = u - b / 2 + (h / 2 + b / 2) * s;
    // Before rounding, the chroma ends b / 2 bytes past the bordered area, so a border of 64 uses
    // all 32 spare bytes and fits only if nothing is rounded. The fields are written after this
    // test, so a refused frame stays cleared.
    if (chromaEnd > memory + VideoFrame_Size(w, h, b)) {
        return false;
    }
    f->width = w;
    f->height = h;
    f->border = b;
    f->stride = s;
    f->memory = memory;
    f->y = y;
    f->u = u;
    f->v = u + w / 2 + b;
    return true;
}

struct COLOUR_TABLES {
    int32_t yToRgb[256];
    int32_t rFromV[256];
    int32_t gFromU[256];
    int32_t gFromV[256];
    int32_t bFromU[256];
    // RGB to YUV, built alongside for the encoder side of the codec.
    int32_t yFromR[256], yFromG[256], yFromB[256];
    int32_t uFromR[256], uFromG[256], uFromB[256];
    int32_t vFromR[256], vFromG[256], vFromB[256];
};

// Table entries are single-precision products truncated toward zero.
int32_t Fix(float x)
{
    return Math_FloatToInt(x);
}

COLOUR_TABLES BuildColourTables()
{
    COLOUR_TABLES t;
    const float one = 262144.0f;
    const float half = 131072.0f;
    for (int32_t i = 0; i < 256; i++) {
        const float f = static_cast<float>(i);
        const float c = static_cast<float>(i - 128);
        // Fixed point with 18 fraction bits. The rounding half sits in the luma entry alone, so a
        // sum of lookups carries it once: luma 16 comes out as 0 and luma 235 as 255.
        t.yToRgb[i] = Fix(static_cast<float>(i - 16) * 1.164383f * one + half);
        t.rFromV[i] = Fix(c * 1.596027f * one);
        t.gFromU[i] = Fix(c * -0.391762f * one);
        t.gFromV[i] = Fix(c * -0.812968f * one);
        t.bFromU[i] = Fix(c * 2.017232f * one);
        t.yFromR[i] = Fix(f * 67315.43f + (16.0f * one + half));
        t.yFromG[i] = Fix(f * 132154.39f);
        t.yFromB[i] = Fix(f * 25665.47f);
        t.uFromR[i] = Fix(f * -38855.77f + (128.0f * one + half));
        t.uFromG[i] = Fix(f * -76282.07f);
        t.uFromB[i] = Fix(f * 115137.84f);
        t.vFromR[i] = Fix(f * 115137.84f + (128.0f * one + half));
        t.vFromG[i] = Fix(f * -96413.41f);
        t.vFromB[i] = Fix(f * -18724.16f);
    }
    return t;
}

const COLOUR_TABLES& ColourTables()
{
    static const COLOUR_TABLES tables = BuildColourTables();
    return tables;
}

// 1 << 26 is 256 in this fixed point, so sums from there on saturate at 255 and negative ones at
// 0.
uint32_t ToComponent(int32_t v)
{
    if (v < 0) {
        return 0;
    }
    if (v >= (1 << 26)) {
        return 255;
    }
    return static_cast<uint32_t>(v) >> 18;
}

// Calls put(row output, luma row, u row, v row) for every picture row, top to bottom.
template <typename ROW>
void ForEachRow(const VIDEO_FRAME* f, uint8_t* out, int32_t outStride, ROW put)
{
    // Each chroma row serves two luma rows: rows 6 and 7 both read chroma row 3. A negative
    // outStride writes the picture bottom-up.
    for (int32_t r = 0; r < f->height; r++) {
        const uint8_t* yRow = f->y + r * f->stride;
        const uint8_t* uRow = f->u + (r / 2) * f->stride;
        const uint8_t* vRow = f->v + (r / 2) * f->stride;
        put(out + r * outStride, yRow, uRow, vRow);
    }
}

void Put32(uint8_t* p, uint32_t word)
{
    std::memcpy(p, &word, sizeof word);
}

}  // namespace

// One and a half times the bordered area, for luma and two quarter-size planes, plus 32 bytes to
// align them.
uint32_t VideoFrame_Size(int32_t w, int32_t h, int32_t b)
{
    return static_cast<uint32_t>((w + 2 * b) * (h + 2 * b) * 3 / 2 + 32);
}

// Keeps the block and its pixels if the frame already owns one of this geometry. Otherwise the old
// block goes first, so a failure leaves the frame empty.
int32_t VideoFrame_Allocate(VIDEO_FRAME* frame, int32_t w, int32_t h, int32_t b, ZQHEAPINTERFACE* heap)
{
    if (frame->memory && frame->owned && frame->width == w && frame->height == h && frame->border == b) {
        return 1;
    }
    VideoFrame_Free(frame);
    frame->heap = heap;
    if (!UsableGeometry(w, h, b) || !heap) {
        return 0;
    }
    Codec_BeforeHeapCall();
    auto* memory = static_cast<uint8_t*>(heap->Alloc(VideoFrame_Size(w, h, b), 0, 4, nullptr, 0));
    Codec_AfterHeapCall();
    if (!memory) {
        return 0;
    }
    if (!Layout(frame, w, h, b, memory)) {
        Codec_BeforeHeapCall();
        heap->Free(memory, nullptr, 0);
        Codec_AfterHeapCall();
        return 0;
    }
    frame->owned = 1;
    return 1;
}

// The memory stays the caller's: owned remains 0 from the clearing in VideoFrame_Free, so a later
// free does not release it.
int32_t VideoFrame_Attach(VIDEO_FRAME* frame, int32_t w, int32_t h, int32_t b, uint8_t* memory)
{
    VideoFrame_Free(frame);
    if (!UsableGeometry(w, h, b) || !memory || !Layout(frame, w, h, b, memory)) {
        return 0;
    }
    return 1;
}

// Reads the fields before clearing them, so the frame must already be initialised. The heap
// pointer is kept for later use.
void VideoFrame_Free(VIDEO_FRAME* frame)
{
    ZQHEAPINTERFACE* heap = frame->heap;
    if (frame->memory && frame->owned && heap) {
        Codec_BeforeHeapCall();
        heap->Free(frame->memory, nullptr, 0);
        Codec_AfterHeapCall();
    }
    std::memset(frame, 0, sizeof *frame);
    frame->heap = heap;
}

void VideoFrame_ExtendBorders(VIDEO_FRAME* frame)
{
    const int32_t w = frame->width, h = frame->height, b = frame->border, s = frame->stride;
    if (!frame->memory || b == 0) {
        return;
    }
    // The sides must be filled first: the rows copied up and down below are s bytes long, sides
    // included, which also fills the corners.
    for (int32_t r = 0; r < h; r++) {
        uint8_t* row = frame->y + r * s;
        std::memset(row - b, row[0], b);
        std::memset(row + w, row[w - 1], b);
    }
    const int32_t cb = b / 2, cw = w / 2;
    for (int32_t r = 0; r < h / 2; r++) {
        for (uint8_t* row : {frame->u + r * s, frame->v + r * s}) {
            std::memset(row - cb, row[0], cb);
            std::memset(row + cw, row[cw - 1], cb);
        }
    }
    uint8_t* firstY = frame->y - b;
    uint8_t* lastY = frame->y + (h - 1) * s - b;
    for (int32_t k = 1; k <= b; k++) {
        std::memcpy(firstY - k * s, firstY, s);
        std::memcpy(lastY + k * s, lastY, s);
    }
    // One copy of s bytes covers a U row and the V row beside it, borders included.
    uint8_t* firstC = frame->u - cb;
    uint8_t* lastC = frame->u + (h / 2 - 1) * s - cb;
    for (int32_t k = 1; k <= cb; k++) {
        std::memcpy(firstC - k * s, firstC, s);
        std::memcpy(lastC + k * s, lastC, s);
    }
}

// Two pixels share one U and one V; the width is even, so x + 1 stays in the row.
void VideoFrame_ToUYVY(const VIDEO_FRAME* frame, uint8_t* out, int32_t outStride)
{
    ForEachRow(frame, out, outStride, [w = frame->width](uint8_t* o, const uint8_t* y, const uint8_t* u, const uint8_t* v) {
        for (int32_t x = 0; x < w; x += 2, o += 4) {
            o[0] = u[x / 2];
            o[1] = y[x];
            o[2] = v[x / 2];
            o[3] = y[x + 1];
        }
    });
}

void VideoFrame_ToYUY2(const VIDEO_FRAME* frame, uint8_t* out, int32_t outStride)
{
    ForEachRow(frame, out, outStride, [w = frame->width](uint8_t* o, const uint8_t* y, const uint8_t* u, const uint8_t* v) {
        for (int32_t x = 0; x < w; x += 2, o += 4) {
            o[0] = y[x];
            o[1] = u[x / 2];
            o[2] = y[x + 1];
            o[3] = v[x / 2];
        }
    });
}

// On a little-endian machine the bytes of a pixel are blue, green, red, 255.
void VideoFrame_ToRGB32(const VIDEO_FRAME* frame, uint8_t* out, int32_t outStride)
{
    const COLOUR_TABLES& t = ColourTables();
    ForEachRow(frame, out, outStride, [&t, w = frame->width](uint8_t* o, const uint8_t* y, const uint8_t* u, const uint8_t* v) {
        for (int32_t x = 0; x < w; x++, o += 4) {
            const int32_t luma = t.yToRgb[y[x]];
            const uint8_t cu = u[x / 2], cv = v[x / 2];
            const uint32_t r = ToComponent(luma + t.rFromV[cv]);
            const uint32_t g = ToComponent(luma + t.gFromU[cu] + t.gFromV[cv]);
            const uint32_t b = ToComponent(luma + t.bFromU[cu]);
            Put32(o, 0xFF000000u | r << 16 | g << 8 | b);
        }
    });
}

void VideoFrame_ToPackedYUV(const VIDEO_FRAME* frame, uint8_t* out, int32_t outStride)
{
    ForEachRow(frame, out, outStride, [w = frame->width](uint8_t* o, const uint8_t* y, const uint8_t* u, const uint8_t* v) {
        for (int32_t x = 0; x < w; x++, o += 4) {
            Put32(o, 0xFF000000u | static_cast<uint32_t>(u[x / 2]) << 16 | static_cast<uint32_t>(y[x]) << 8 | v[x / 2]);
        }
    });
}

// Saturates instead of wrapping: -7 gives 0 and 300 gives 255.
int32_t Clamp_Byte(int32_t v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}
