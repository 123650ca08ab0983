// The export job, its thread, the frame capture with its 3 x 3 filter, and JPEG compression by
// the library, whose memory comes from the game heap through the library's memory hooks.
#include "common/code/replay/highlightexport.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>

extern "C" {
#include <jpeglib.h>
}

#include "common/code/display/capturesurface.h"
#include "common/code/shell/gameloop.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/lib.h"

// ---- The library's memory hooks: every block from the game heap ----
// These replace the library's own memory back end, so they keep its signatures (its "long" is
// 32 bits wide here).
extern "C" {

void* jpeg_get_small(j_common_ptr, size_t size)
{
    return Main_GetGameHeap()->Alloc(static_cast<uint32_t>(size), 8, 0, u"jpeg", __LINE__);
}

void jpeg_free_small(j_common_ptr, void* object, size_t) { Main_GetGameHeap()->Free(object, u"jpeg", __LINE__); }

void* jpeg_get_large(j_common_ptr, size_t size)
{
    return Main_GetGameHeap()->Alloc(static_cast<uint32_t>(size), 8, 0, u"jpeg", __LINE__);
}

void jpeg_free_large(j_common_ptr, void* object, size_t) { Main_GetGameHeap()->Free(object, u"jpeg", __LINE__); }

size_t jpeg_mem_available(j_common_ptr, size_t, size_t maxBytesNeeded, size_t) { return maxBytesNeeded; }

// Never called: every request is granted in memory, so no backing store is opened.
void jpeg_open_backing_store(j_common_ptr cinfo, void*, int32_t)
{
    cinfo->err->msg_code = 0;
    (*cinfo->err->error_exit)(cinfo);
}

int32_t jpeg_mem_init(j_common_ptr) { return 0; }

void jpeg_mem_term(j_common_ptr) {}

}  // extern "C"

namespace {

HIGHLIGHT_EXPORT* g_job = nullptr;

constexpr uint32_t kDestinationBytes = 4096;
constexpr char16_t kUploadName[] = u"HighlightCreate.avi";

// ---- JPEG destination: every full buffer, and the rest at the end, to the output handler ----

struct DESTINATION {
    jpeg_destination_mgr manager;
    HIGHLIGHT_EXPORT_OUTPUT_HANDLER* output;
    JOCTET* buffer;
    int32_t failed;
};

void InitDestination(j_compress_ptr cinfo)
{
    auto* d = reinterpret_cast<DESTINATION*>(cinfo->dest);
    d->buffer = static_cast<JOCTET*>((*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                                                kDestinationBytes));
    d->manager.next_output_byte = d->buffer;
    d->manager.free_in_buffer = kDestinationBytes;
}

boolean EmptyDestination(j_compress_ptr cinfo)
{
    auto* d = reinterpret_cast<DESTINATION*>(cinfo->dest);
    if (!d->output->Write(d->buffer, kDestinationBytes)) d->failed = 1;
    d->manager.next_output_byte = d->buffer;
    d->manager.free_in_buffer = kDestinationBytes;
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo)
{
    auto* d = reinterpret_cast<DESTINATION*>(cinfo->dest);
    const uint32_t n = kDestinationBytes - static_cast<uint32_t>(d->manager.free_in_buffer);
    if (n > 0 && !d->output->Write(d->buffer, n)) d->failed = 1;
}

// The library's errors end the frame, not the program.
struct ERROR_EXIT {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

[[noreturn]] void OnJpegError(j_common_ptr cinfo)
{
    // Out of memory or a misuse: a half-made image cannot be finished, so the frame is given up
    // where the compression began (only plain records lie between, nothing to unwind).
    std::longjmp(reinterpret_cast<ERROR_EXIT*>(cinfo->err)->back, 1);
}

void OnJpegMessage(j_common_ptr) {}

// One compression: rows come from `rows` batch by batch.
typedef void (*ROW_SOURCE)(void* context, jpeg_compress_struct* cinfo, JSAMPARRAY batch, int32_t count);

int32_t Compress(HIGHLIGHT_EXPORT_OUTPUT_HANDLER* output, int32_t width, int32_t height, int32_t quality, bool jfif,
                 int32_t rowsPerBatch, ROW_SOURCE source, void* context, void** rowPointersOut)
{
    jpeg_compress_struct cinfo;
    ERROR_EXIT errors;
    cinfo.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnJpegError;
    errors.manager.output_message = OnJpegMessage;
    DESTINATION destination;
    std::memset(&destination, 0, sizeof destination);
    destination.output = output;
    volatile int32_t ok = 0;
    volatile bool created = false;
    if (setjmp(errors.back) == 0) {
        jpeg_create_compress(&cinfo);
        created = true;
        cinfo.image_width = static_cast<JDIMENSION>(width);
        cinfo.image_height = static_cast<JDIMENSION>(height);
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        cinfo.data_precision = 8;
        JSAMPARRAY batch = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                      static_cast<JDIMENSION>(width * 3), static_cast<JDIMENSION>(rowsPerBatch));
        if (rowPointersOut != nullptr) *rowPointersOut = batch;
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, quality, TRUE);
        cinfo.write_JFIF_header = jfif ? TRUE : FALSE;
        destination.manager.init_destination = InitDestination;
        destination.manager.empty_output_buffer = EmptyDestination;
        destination.manager.term_destination = TermDestination;
        cinfo.dest = &destination.manager;
        jpeg_start_compress(&cinfo, TRUE);
        while (cinfo.next_scanline < cinfo.image_height) {
            const int32_t left = static_cast<int32_t>(cinfo.image_height - cinfo.next_scanline);
            const int32_t count = left < rowsPerBatch ? left : rowsPerBatch;
            source(context, &cinfo, batch, count);
            jpeg_write_scanlines(&cinfo, batch, static_cast<JDIMENSION>(count));
        }
        jpeg_finish_compress(&cinfo);
        ok = destination.failed ? 0 : 1;
    }
    if (rowPointersOut != nullptr) *rowPointersOut = nullptr;
    if (created) jpeg_destroy_compress(&cinfo);
    return ok;
}

// ---- Capture at the job's scale ----

struct CAPTURE {
    const HIGHLIGHT_EXPORT* job;
    const DISPLAY_CAPTURE_SURFACE* surface;
    uint32_t* lineBuffer;  // three source rows of 32-bit pixels
};

inline uint32_t PixelAt(const DISPLAY_CAPTURE_SURFACE* s, int32_t x, int32_t y)
{
    uint32_t p = 0;
    std::memcpy(&p, s->pixels + static_cast<ptrdiff_t>(y) * s->pitch + static_cast<ptrdiff_t>(x) * 4, 4);
    return p;
}

void CaptureRows(void* context, jpeg_compress_struct* cinfo, JSAMPARRAY batch, int32_t count)
{
    const auto* c = static_cast<const CAPTURE*>(context);
    HighlightExport_CaptureRows(c->job, c->surface, static_cast<int32_t>(cinfo->next_scanline), count,
                                static_cast<int32_t>(cinfo->image_width), batch, c->lineBuffer);
}

// The snapshot's rows: last surface row first, bytes 1, 2 and 3 of each pixel as red, green, blue.
void SnapshotRows(void* context, jpeg_compress_struct* cinfo, JSAMPARRAY batch, int32_t count)
{
    const auto* s = static_cast<const DISPLAY_CAPTURE_SURFACE*>(context);
    const int32_t first = static_cast<int32_t>(cinfo->next_scanline);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t y = s->height - 1 - (first + i);
        const uint8_t* row = s->pixels + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int32_t x = 0; x < s->width; ++x) {
            batch[i][3 * x + 0] = HighlightExport_ToneCurve(row[4 * x + 1]);
            batch[i][3 * x + 1] = HighlightExport_ToneCurve(row[4 * x + 2]);
            batch[i][3 * x + 2] = HighlightExport_ToneCurve(row[4 * x + 3]);
        }
    }
}

bool SurfaceUsable(const DISPLAY_CAPTURE_SURFACE* s)
{
    return s != nullptr && s->pixels != nullptr && s->width > 0 && s->height > 0 && s->pitch >= s->width * 4;
}

// A surface that gives an image at the job's scale (the filter reads three rows).
bool CanEncode(const HIGHLIGHT_EXPORT* job, const DISPLAY_CAPTURE_SURFACE* s)
{
    if (!SurfaceUsable(s) || !(job->scale > 0.0f)) return false;
    const auto w = static_cast<int32_t>(static_cast<float>(s->width) / job->scale);
    const auto h = static_cast<int32_t>(static_cast<float>(s->height) / job->scale);
    return w > 0 && h > 0 && !(job->scale == 2.0f && s->height < 3);
}

void StillName(char16_t* out, int32_t number)
{
    char narrow[128];
    std::snprintf(narrow, sizeof narrow, "game:\\HighlightCreate.%03d.jpg", number);
    int32_t i = 0;
    for (; narrow[i] != 0 && i < 63; ++i) out[i] = static_cast<char16_t>(narrow[i]);
    out[i] = 0;
}

void Pace(HIGHLIGHT_EXPORT* job)
{
    ZQHEAPINTERFACE* heap = Main_GetGameHeap();
    void* a = heap->Alloc(8192, 4, 0, u"highlightexport", __LINE__);
    void* b = heap->Alloc(8192, 4, 0, u"highlightexport", __LINE__);
    if (a != nullptr) heap->Free(a, u"highlightexport", __LINE__);
    if (b != nullptr) heap->Free(b, u"highlightexport", __LINE__);
    Display_GetCaptureSurface();
    job->frameCounter.fetch_add(1);
}

void CloseEvents(HIGHLIGHT_EXPORT* job)
{
    for (THREAD_EVENT* e : {&job->captureEvent, &job->frameDoneEvent, &job->endedEvent, &job->cancelEvent})
        if (e->handle != nullptr) Event_Close(e);
}

// Waits for the thread to leave and joins it. An upload keeps being pumped meanwhile (the engine
// update brings the service's answers), since the thread's last frame may wait for room.
void JoinThread(HIGHLIGHT_EXPORT* job)
{
    if (!job->threadStarted) return;
    const bool uploading = job->output == &job->uploadHandler;
    while (!Event_Wait(&job->endedEvent, uploading ? 16000u : THREAD_WAIT_FOREVER)) {
        Lib_Update();
        job->uploadHandler.Pump();
    }
    Thread_Join(&job->thread, nullptr);
    Thread_CloseHandle(&job->thread);
    job->threadStarted = 0;
}

// Stops and joins the thread (when one runs), then the job is idle again.
void EndJob(HIGHLIGHT_EXPORT* job)
{
    if (job->threadStarted) {
        job->thread.stopRequested.store(1);
        Event_Signal(&job->cancelEvent, 0);
        Event_Signal(&job->captureEvent, 0);
        Event_Signal(&job->uploadHandler.spaceEvent, 0);
        JoinThread(job);
    }
    CloseEvents(job);
    job->fileHandler.CloseFile();
    // A stream that never got its trailer keeps its placeholders; the index goes.
    HighlightAvi_Discard();
    job->mode = HIGHLIGHT_EXPORT_MODE_AVI;
    job->scale = 2.0f;
    job->active = 0;
    job->rowPointers = nullptr;
    job->rowsPerBatch = HIGHLIGHT_EXPORT_ROWS_PER_BATCH;
    job->frameCounter.store(0);
    job->output = nullptr;
    job->ending = 0;
}

// Finish and Cancel: the output closed, the thread joined, the job idle. An answer of the
// service that fails the upload while this waits only marks the cancel.
void Stop(HIGHLIGHT_EXPORT* job, bool cancel)
{
    if (job == nullptr || !job->active) return;
    if (job->ending) {
        Event_Signal(&job->cancelEvent, 0);
        Event_Signal(&job->captureEvent, 0);
        return;
    }
    job->ending = 1;
    if (cancel)
        Event_Signal(&job->cancelEvent, 0);
    else
        job->thread.stopRequested.store(1);
    Event_Signal(&job->captureEvent, 0);
    if (job->output != nullptr) job->output->Close(Main_GetMenuSystem());
    JoinThread(job);
    EndJob(job);
}

}  // namespace

// ---- Capture ----

namespace {

// The tone curve by channel value, and by a channel's filtered sum (weights 1, 1, 1 / 1, 2, 1 /
// 1, 1, 1, at most 2,550) divided by 10 first: the capture reads both per pixel.
struct CAPTURE_TABLES {
    uint8_t tone[256];
    uint8_t ofSum[10 * 255 + 1];
};

const CAPTURE_TABLES& Tables()
{
    static const CAPTURE_TABLES tables = [] {
        CAPTURE_TABLES t{};
        for (uint32_t v = 0; v < 256; ++v) t.tone[v] = HighlightExport_ToneCurve(v);
        for (uint32_t s = 0; s < sizeof t.ofSum; ++s) t.ofSum[s] = t.tone[s / 10u];
        return t;
    }();
    return tables;
}

// Red and blue side by side in two 16-bit lanes, green in the low lane of its own word: nine
// weighted channel values stay below 65,536, so the lanes never carry into each other.
constexpr uint32_t kRedBlue = 0x00FF00FFu;

}  // namespace

void HighlightExport_CaptureRows(const HIGHLIGHT_EXPORT* job, const DISPLAY_CAPTURE_SURFACE* s, int32_t first,
                                 int32_t count, int32_t width, uint8_t* const* batch, uint32_t* lineBuffer)
{
    const CAPTURE_TABLES& t = Tables();
    const bool filtered = job->scale == 2.0f;
    const size_t rowBytes = static_cast<size_t>(s->width) * 4u;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t r = first + i;
        uint8_t* out = batch[i];
        if (!filtered) {
            for (int32_t x = 0; x < width; ++x) {
                const uint32_t p = PixelAt(s, x, r);
                out[3 * x + 0] = t.tone[(p >> 16) & 0xFFu];
                out[3 * x + 1] = t.tone[(p >> 8) & 0xFFu];
                out[3 * x + 2] = t.tone[p & 0xFFu];
            }
            continue;
        }
        // Three source rows from 2r, the start clamped to the last three rows of the surface.
        int32_t top = 2 * r;
        if (top > s->height - 3) top = s->height - 3;
        if (top < 0) top = 0;
        for (int32_t k = 0; k < 3; ++k) {
            const int32_t y = top + k < s->height ? top + k : s->height - 1;
            std::memcpy(lineBuffer + static_cast<size_t>(k) * s->width, s->pixels + static_cast<ptrdiff_t>(y) * s->pitch,
                        rowBytes);
        }
        const uint32_t* r0 = lineBuffer;
        const uint32_t* r1 = r0 + s->width;
        const uint32_t* r2 = r1 + s->width;
        // Output pixels whose block lies inside the row; the last one or two may reach past it.
        int32_t inside = s->width >= 3 ? (s->width - 3) / 2 + 1 : 0;
        if (inside > width) inside = width;
        for (int32_t x = 0; x < inside; ++x) {
            const int32_t c = 2 * x;
            const uint32_t a0 = r0[c], a1 = r0[c + 1], a2 = r0[c + 2];
            const uint32_t b0 = r1[c], b1 = r1[c + 1], b2 = r1[c + 2];
            const uint32_t d0 = r2[c], d1 = r2[c + 1], d2 = r2[c + 2];
            const uint32_t rb = (a0 & kRedBlue) + (a1 & kRedBlue) + (a2 & kRedBlue) + (b0 & kRedBlue) +
                                2u * (b1 & kRedBlue) + (b2 & kRedBlue) + (d0 & kRedBlue) + (d1 & kRedBlue) +
                                (d2 & kRedBlue);
            const uint32_t g = ((a0 >> 8) & 0xFFu) + ((a1 >> 8) & 0xFFu) + ((a2 >> 8) & 0xFFu) + ((b0 >> 8) & 0xFFu) +
                               2u * ((b1 >> 8) & 0xFFu) + ((b2 >> 8) & 0xFFu) + ((d0 >> 8) & 0xFFu) +
                               ((d1 >> 8) & 0xFFu) + ((d2 >> 8) & 0xFFu);
            out[3 * x + 0] = t.ofSum[rb >> 16];
            out[3 * x + 1] = t.ofSum[g];
            out[3 * x + 2] = t.ofSum[rb & 0xFFFFu];
        }
        for (int32_t x = inside; x < width; ++x) {
            uint32_t sum[3] = {0, 0, 0};
            for (int32_t k = 0; k < 3; ++k) {
                for (int32_t j = 0; j < 3; ++j) {
                    int32_t sx = 2 * x + j;
                    if (sx >= s->width) sx = s->width - 1;
                    const uint32_t p = lineBuffer[k * s->width + sx];
                    const uint32_t w = (k == 1 && j == 1) ? 2u : 1u;
                    sum[0] += ((p >> 16) & 0xFFu) * w;
                    sum[1] += ((p >> 8) & 0xFFu) * w;
                    sum[2] += (p & 0xFFu) * w;
                }
            }
            out[3 * x + 0] = t.ofSum[sum[0]];
            out[3 * x + 1] = t.ofSum[sum[1]];
            out[3 * x + 2] = t.ofSum[sum[2]];
        }
    }
}

// ---- The job ----

HIGHLIGHT_EXPORT::~HIGHLIGHT_EXPORT() { EndJob(this); }

HIGHLIGHT_EXPORT* HighlightExport_Create()
{
    if (g_job != nullptr) return g_job;
    void* memory = Main_GetGameHeap()->Alloc(sizeof(HIGHLIGHT_EXPORT), 16, 0, u"highlightexport", __LINE__);
    if (memory == nullptr) return nullptr;
    g_job = new (memory) HIGHLIGHT_EXPORT();
    g_job->thread.job = g_job;
    return g_job;
}

HIGHLIGHT_EXPORT* HighlightExport_Get() { return g_job; }

void HighlightExport_Destroy()
{
    if (g_job == nullptr) return;
    g_job->~HIGHLIGHT_EXPORT();
    Main_GetGameHeap()->Free(g_job, u"highlightexport", __LINE__);
    g_job = nullptr;
}

int32_t HighlightExport_Start(HIGHLIGHT_EXPORT* job, int32_t owner)
{
    if (job == nullptr || job->active) return 0;
    job->owner = owner;
    job->frameCounter.store(0);
    job->failedFrames.store(0);
    job->output = &job->fileHandler;
    if (job->mode == HIGHLIGHT_EXPORT_MODE_AVI) {
        if (job->aviOutput != nullptr) {
            job->output = job->aviOutput;
        } else if (job->aviPath != nullptr) {
            if (!job->fileHandler.Open(job->aviPath)) return 0;
        } else {
            if (!job->uploadHandler.Open(job, kUploadName)) {
                job->active = 0;
                return 0;
            }
            job->output = &job->uploadHandler;
        }
    }
    job->active = 1;
    const bool events = Event_Create(&job->captureEvent, 1) && Event_Create(&job->endedEvent, 0) &&
                        Event_Create(&job->cancelEvent, 0) && Event_Create(&job->frameDoneEvent, 0);
    if (!events) {
        EndJob(job);
        return 0;
    }
    Event_Signal(&job->frameDoneEvent, 0);
    job->thread.job = job;
    job->thread.stopRequested.store(0);
    job->thread.busy.store(0);
    if (!Thread_Create(&job->thread, "HighlightExportThread", 0, 0, 1, HIGHLIGHT_EXPORT_STACK_SIZE, 0)) {
        EndJob(job);
        return 0;
    }
    job->threadStarted = 1;
    job->output->Attach(&job->thread);
    return 1;
}

void HighlightExport_Update(HIGHLIGHT_EXPORT* job, float)
{
    if (job == nullptr) return;
    // The sender itself looks at what the buffer holds, under its lock.
    if (job->uploadHandler.state.load() == HIGHLIGHT_EXPORT_UPLOAD_HANDLER::STATE_READY) job->uploadHandler.Pump();
}

void HighlightExport_CaptureFrame(HIGHLIGHT_EXPORT* job)
{
    if (job == nullptr || !job->active) return;
    job->editorFrameState = 0;
    if (job->mode == HIGHLIGHT_EXPORT_MODE_ONE_FRAME) return;
    Event_Reset(&job->frameDoneEvent);
    Event_Signal(&job->captureEvent, 0);
}

int32_t HighlightExport_IsFrameDone(HIGHLIGHT_EXPORT* job)
{
    if (job == nullptr || !job->active) return 0;
    return job->thread.busy.load() == 0 && Event_IsSignalled(&job->frameDoneEvent) ? 1 : 0;
}

void HighlightExport_Finish(HIGHLIGHT_EXPORT* job) { Stop(job, false); }

void HighlightExport_Cancel(HIGHLIGHT_EXPORT* job)
{
    Stop(job, true);
}

int32_t HighlightExport_GetFrameCounter(const HIGHLIGHT_EXPORT* job) { return job != nullptr ? job->frameCounter.load() : 0; }

void HighlightExport_IncrementFrameCounter(HIGHLIGHT_EXPORT* job)
{
    if (job != nullptr) job->frameCounter.fetch_add(1);
}

void HighlightExport_GetFrameSize(const HIGHLIGHT_EXPORT* job, int32_t* width, int32_t* height)
{
    const DISPLAY_CAPTURE_SURFACE* s = Display_GetCaptureSurface();
    *width = 0;
    *height = 0;
    if (job == nullptr || !SurfaceUsable(s) || !(job->scale > 0.0f)) return;
    *width = static_cast<int32_t>(static_cast<float>(s->width) / job->scale);
    *height = static_cast<int32_t>(static_cast<float>(s->height) / job->scale);
}

int32_t HighlightExport_EncodeFrame(HIGHLIGHT_EXPORT* job, int32_t toAvi)
{
    if (job == nullptr || !job->active) return 0;
    const DISPLAY_CAPTURE_SURFACE* s = Display_GetCaptureSurface();
    int32_t width = 0, height = 0;
    HighlightExport_GetFrameSize(job, &width, &height);
    // No surface, or one too small to give an image: the frame is skipped without counting.
    if (!CanEncode(job, s)) return 0;
    ZQHEAPINTERFACE* heap = Main_GetGameHeap();
    auto* line = static_cast<uint32_t*>(heap->Alloc(static_cast<uint32_t>(s->width) * 12u, 4, 0, u"highlightexport", __LINE__));
    if (line == nullptr) return 0;
    int32_t ok = 1;
    if (!toAvi) {
        char16_t name[64];
        StillName(name, job->frameCounter.load());
        ok = job->fileHandler.Open(name);
        job->output = &job->fileHandler;
    }
    if (ok) {
        CAPTURE capture = {job, s, line};
        ok = Compress(job->output, width, height, toAvi ? HIGHLIGHT_EXPORT_AVI_QUALITY : HIGHLIGHT_EXPORT_STILL_QUALITY,
                      !toAvi, job->rowsPerBatch, CaptureRows, &capture, &job->rowPointers);
    }
    if (!toAvi) {
        job->fileHandler.CloseFile();
        if (ok) std::memcpy(job->lastStill, job->fileHandler.name, sizeof job->lastStill);
    }
    heap->Free(line, u"highlightexport", __LINE__);
    // A still that could not be written is not counted as written.
    if (!ok) {
        job->failedFrames.fetch_add(1);
        if (!toAvi) return 0;
    }
    job->frameCounter.fetch_add(1);
    return ok;
}

uint32_t HIGHLIGHT_EXPORT_THREAD::Run(uint32_t, uint32_t)
{
    // The stop flag was cleared by Start before the thread was made: a Finish that comes before
    // the thread first runs must not be forgotten.
    HIGHLIGHT_EXPORT* j = job;
    const bool avi = j->mode == HIGHLIGHT_EXPORT_MODE_AVI;
    if (avi) {
        busy.store(1);
        HighlightAvi_WriteHeader(j);
        busy.store(0);
    }
    for (;;) {
        Event_Wait(&j->captureEvent, THREAD_WAIT_FOREVER);
        if (Event_IsSignalled(&j->cancelEvent)) {
            busy.store(2);
            Event_Signal(&j->endedEvent, 0);
            return 1;
        }
        busy.store(1);
        switch (j->mode) {
        case HIGHLIGHT_EXPORT_MODE_STILLS: HighlightExport_EncodeFrame(j, 0); break;
        case HIGHLIGHT_EXPORT_MODE_AVI: {
            // A frame without a picture leaves no empty chunk in the stream.
            int32_t sizeField = 0;
            if (CanEncode(j, Display_GetCaptureSurface()) && HighlightAvi_BeginFrame(j, &sizeField)) {
                HighlightExport_EncodeFrame(j, 1);
                HighlightAvi_EndFrame(j, sizeField);
            }
            break;
        }
        default: Pace(j); break;
        }
        busy.store(0);
        Event_Signal(&j->frameDoneEvent, 0);
        if (stopRequested.load()) {
            if (avi) {
                busy.store(1);
                HighlightAvi_Finish(j);
            }
            busy.store(2);
            // The sender sends what is left.
            if (j->output == &j->uploadHandler) Event_Signal(&j->uploadHandler.dataEvent, 0);
            Event_Signal(&j->endedEvent, 0);
            return 0;
        }
    }
}

void HighlightExport_SnapshotToMemory(const DISPLAY_CAPTURE_SURFACE* surface, uint8_t* buffer, uint32_t capacity,
                                      uint32_t* byteCount)
{
    if (surface == nullptr || buffer == nullptr || byteCount == nullptr) return;
    *byteCount = 0;
    if (!SurfaceUsable(surface)) return;
    HIGHLIGHT_EXPORT_BUFFER_HANDLER out(buffer, capacity);
    ZQHEAPINTERFACE* heap = Main_GetGameHeap();
    void* line = heap->Alloc(static_cast<uint32_t>(surface->width) * 12u, 4, 0, u"highlightexport", __LINE__);
    if (line == nullptr) return;
    const int32_t ok = Compress(&out, surface->width, surface->height, HIGHLIGHT_EXPORT_STILL_QUALITY, true,
                                HIGHLIGHT_EXPORT_ROWS_PER_BATCH, SnapshotRows, const_cast<DISPLAY_CAPTURE_SURFACE*>(surface),
                                nullptr);
    heap->Free(line, u"highlightexport", __LINE__);
    if (ok && !out.overflowed) *byteCount = out.used;
}

const char16_t* HighlightExport_GetLastStill(const HIGHLIGHT_EXPORT* job)
{
    return job != nullptr && job->lastStill[0] != 0 ? job->lastStill : nullptr;
}
