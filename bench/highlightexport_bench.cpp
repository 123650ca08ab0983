// One exported highlight frame (the capture of a 1280 x 720 surface, the half-size filter and the
// compression at 640 x 360) against the JPEG library compressing the same 640 x 360 image
// directly, and the main thread's wait for each frame while an export runs on its thread.
#include "common/code/display/capturesurface.h"
#include "common/code/replay/highlightexport.h"
#include "core/thread.h"
#include "host/os/os.h"

#include <benchmark/benchmark.h>

extern "C" {
#include <jpeglib.h>
}

#include <cstdlib>
#include <vector>

namespace {

constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 720;

// A picture with edges and gradients, as a rendered court would have.
const std::vector<uint32_t>& Picture()
{
    static const std::vector<uint32_t> pixels = [] {
        std::vector<uint32_t> p(static_cast<size_t>(kWidth) * kHeight);
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x) {
                const uint32_t r = static_cast<uint32_t>((x * 255) / kWidth);
                const uint32_t g = static_cast<uint32_t>(((x / 40 + y / 40) & 1) ? 200 : 60);
                const uint32_t b = static_cast<uint32_t>((y * 255) / kHeight) ^ static_cast<uint32_t>(x & 15);
                p[static_cast<size_t>(y) * kWidth + x] = (r << 16) | (g << 8) | b;
            }
        return p;
    }();
    return pixels;
}

DISPLAY_CAPTURE_SURFACE Surface()
{
    return {kWidth, kHeight, kWidth * 4, reinterpret_cast<const uint8_t*>(Picture().data())};
}

void BM_ExportFrame(benchmark::State& state)
{
    const DISPLAY_CAPTURE_SURFACE surface = Surface();
    Display_SetCaptureSurface(&surface);
    HIGHLIGHT_EXPORT* job = HighlightExport_Create();
    std::vector<uint8_t> memory(4 << 20);
    HIGHLIGHT_EXPORT_BUFFER_HANDLER out(memory.data(), static_cast<uint32_t>(memory.size()));
    job->active = 1;
    job->output = &out;
    for (auto _ : state) {
        out.used = 0;
        benchmark::DoNotOptimize(HighlightExport_EncodeFrame(job, 1));
    }
    state.counters["bytes"] = static_cast<double>(out.used);
    job->active = 0;
    job->output = nullptr;
    HighlightExport_Destroy();
    Display_SetCaptureSurface(nullptr);
}
BENCHMARK(BM_ExportFrame)->Unit(benchmark::kMillisecond);

// The library alone on the image the export would hand it (taken once, outside the timing).
void BM_LibraryCompressDirect(benchmark::State& state)
{
    const int32_t w = kWidth / 2, h = kHeight / 2;
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    const std::vector<uint32_t>& p = Picture();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t v = p[static_cast<size_t>(2 * y) * kWidth + 2 * x];
            uint8_t* o = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            o[0] = static_cast<uint8_t>(v >> 16);
            o[1] = static_cast<uint8_t>(v >> 8);
            o[2] = static_cast<uint8_t>(v);
        }
    size_t bytes = 0;
    for (auto _ : state) {
        jpeg_compress_struct cinfo;
        jpeg_error_mgr errors;
        cinfo.err = jpeg_std_error(&errors);
        jpeg_create_compress(&cinfo);
        unsigned char* outBuffer = nullptr;
        unsigned long outSize = 0;
        jpeg_mem_dest(&cinfo, &outBuffer, &outSize);
        cinfo.image_width = static_cast<JDIMENSION>(w);
        cinfo.image_height = static_cast<JDIMENSION>(h);
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, HIGHLIGHT_EXPORT_AVI_QUALITY, TRUE);
        cinfo.write_JFIF_header = FALSE;
        jpeg_start_compress(&cinfo, TRUE);
        while (cinfo.next_scanline < cinfo.image_height) {
            JSAMPROW row = &rgb[static_cast<size_t>(cinfo.next_scanline) * w * 3];
            jpeg_write_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_compress(&cinfo);
        jpeg_destroy_compress(&cinfo);
        bytes = outSize;
        std::free(outBuffer);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LibraryCompressDirect)->Unit(benchmark::kMillisecond);

// The editor's side of a running export: from handing a drawn frame over until the next may be
// drawn, the time the main thread waits (manual time: only the waits count).
void BM_ExportMainThreadWait(benchmark::State& state)
{
    const DISPLAY_CAPTURE_SURFACE surface = Surface();
    Display_SetCaptureSurface(&surface);
    HIGHLIGHT_EXPORT* job = HighlightExport_Create();
    std::vector<uint8_t> memory(64 << 20);
    HIGHLIGHT_EXPORT_BUFFER_HANDLER out(memory.data(), static_cast<uint32_t>(memory.size()));
    job->mode = HIGHLIGHT_EXPORT_MODE_AVI;
    job->aviOutput = &out;
    if (!HighlightExport_Start(job, 0)) {
        state.SkipWithError("the export did not start");
        HighlightExport_Destroy();
        return;
    }
    while (!HighlightExport_IsFrameDone(job)) Thread_Sleep(0);
    for (auto _ : state) {
        // A long export would outgrow the memory: the stream starts over, keeping its header.
        if (out.used > memory.size() - (1u << 20)) out.used = HIGHLIGHT_AVI_HEADER_SIZE;
        const int64_t start = Os_ReadTickCounter();
        HighlightExport_CaptureFrame(job);
        while (!HighlightExport_IsFrameDone(job)) Thread_Sleep(0);
        state.SetIterationTime(static_cast<double>(Os_ReadTickCounter() - start) / static_cast<double>(OS_TICK_FREQUENCY));
    }
    job->aviOutput = nullptr;
    HighlightExport_Cancel(job);
    HighlightExport_Destroy();
    Display_SetCaptureSurface(nullptr);
}
BENCHMARK(BM_ExportMainThreadWait)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
