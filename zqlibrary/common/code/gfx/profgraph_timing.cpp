// The frame-timing display: the recorder's rows of the last frames as bars on a time axis.
#include "core/thread.h"
#include "core/ticks.h"
#include "gfx/debugtext.h"
#include "gfx/device.h"
#include "gfx/frametiming.h"
#include "gfx/prim.h"
#include "gfx/profgraph.h"
#include "gfx/profgraph_local.h"
#include "gfx/view.h"

// The recorder's lock is held from here to the end, so the rows cannot change under a thread that
// takes the same lock while they are drawn. Both later returns have to leave it.
void FrameTiming_Draw(FRAME_TIMING* recorder, int32_t frames) {
    if (!recorder->ready) return;
    Lock_Enter(&recorder->lock);
    const FRAME_TIMING_FRAME* oldest = recorder->oldest;
    int64_t origin = 0;
    bool any = false;
    // The earliest begin among the oldest frame's begun rows becomes the zero of the time axis.
    // With no row begun there is no axis, and the function returns before it touches the view.
    for (const FRAME_TIMING_ROW& row : oldest->rows) {
        if (!(row.flags & FRAME_ROW_BEGUN)) continue;
        if (!any || row.begin < origin) origin = row.begin;
        any = true;
    }
    int32_t count = frames & 0x3FFFFFFF;
    if (!any || count < 1) {
        Lock_Leave(&recorder->lock);
        return;
    }
    alignas(16) CAMERA_VIEW saved;
    int32_t screenWidth, screenHeight;
    ProfilerGraph_EnterScreenView(&saved, &screenWidth, &screenHeight);
    float width = static_cast<float>(screenWidth);
    float sixtieth = static_cast<float>(Time_SecondsToTicks(1.0f / 60.0f));
    // Pixels per tick: `count` sixtieths of a second times the recorder's scale fill the screen
    // width. With width 1280, count 2 and scale 2, one sixtieth takes 320 pixels.
    float perTick = width / (sixtieth * recorder->scale * static_cast<float>(count));
    float x = recorder->x;
    float y = recorder->y;
    float barX = x + static_cast<float>(recorder->labelWidth) + (recorder->labelWidth != 0 ? 8.0f : 0.0f);
    constexpr float kRowStep = 24.0f;
    for (int32_t r = 0; r < FRAME_TIMING_ROWS; ++r) {
        if (recorder->labels[r] == nullptr) continue;
        DebugText_DrawWide(recorder->labels[r], 0xFFC0C0C0u, x, y + kRowStep * r, 0, 0x80404040u, nullptr, nullptr, 0);
    }
    PRIM_DESC desc = Prim_OverlayDesc(nullptr);
    PRIM_QUADS quads;
    PrimQuads_Begin(&quads, Prim_GetMaterial(&desc, 0), nullptr);
    float graphBottom = y + kRowStep * static_cast<float>(FRAME_TIMING_ROWS);
    if (!(frames & 0x40000000)) {
        // One line per sixtieth of a second, both ends included: count 2 gives five lines.
        for (int32_t i = 0; i <= 2 * count; ++i) {
            float gx = barX + sixtieth * static_cast<float>(i) * perTick;
            PrimQuads_Add(&quads, gx, y, gx + 1, graphBottom, 0, 0xFF808080u, 0, 0, 0, 0);
        }
    }
    static const uint32_t kColours[8] = {0xFFFFFFFFu, 0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u,
                                         0xFF00FFFFu, 0xFFFF00FFu, 0xFFFFFF00u, 0xFF000000u};
    const FRAME_TIMING_FRAME* record = oldest;
    // Follows `next` from the oldest record, so a count below FRAME_TIMING_FRAMES shows the oldest
    // frames.
    for (int32_t place = 0; place < FRAME_TIMING_FRAMES && place < count; ++place, record = record->next) {
        uint32_t colour = kColours[place % 8];
        // The OR keeps alpha at 128 or more: place 16 gives 255 / 3 = 85, then 213.
        uint32_t alpha = ((colour >> 24) / static_cast<uint32_t>(place / 8 + 1)) | 0x80u;
        colour = (colour & 0x00FFFFFFu) | (alpha << 24);
        for (int32_t r = 0; r < FRAME_TIMING_ROWS; ++r) {
            const FRAME_TIMING_ROW& row = record->rows[r];
            if (!(row.flags & FRAME_ROW_BEGUN)) continue;
            float rowY = y + kRowStep * r;
            // Subtracted as 64-bit integers first; a float could not hold a large tick count
            // exactly.
            float begin = barX + static_cast<float>(row.begin - origin) * perTick;
            if (row.flags & FRAME_ROW_ENDED) {
                float end = barX + static_cast<float>(row.end - origin) * perTick;
                // A very short span still gets a bar one pixel wide.
                if (end < begin + 1) end = begin + 1;
                PrimQuads_Add(&quads, begin, rowY + 4, end, rowY + 12, 0, colour, 0, 0, 0, 0);
            } else {
                // Begun and not ended yet: a taller marker where it began.
                PrimQuads_Add(&quads, begin, rowY, begin + 2, rowY + 16, 0, colour, 0, 0, 0, 0);
            }
        }
    }
    PrimQuads_End(&quads);
    View_Apply(&saved);
    Lock_Leave(&recorder->lock);
}

void ProfilerGraph_DrawFrameEnd() {
    ProfilerGraph_Draw(Gfx_GetTimingGraph());
    if (FrameTiming_IsVisible()) FrameTiming_Draw(FrameTiming_Get(), FRAME_TIMING_FRAMES);
}
