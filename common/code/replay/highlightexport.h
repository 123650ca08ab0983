// Highlight export: a reel played frame by frame is captured after each rendered frame, filtered
// down to half size, compressed to JPEG on the "HighlightExportThread" and handed to an output:
// numbered still files ("game:\HighlightCreate.%03d.jpg"), one motion-JPEG AVI stream, or
// nothing (pacing only). Every byte goes through an output handler (a file, the upload stream
// "HighlightCreate.avi", or caller memory) with Write, Tell and Seek, so the AVI layout is the
// same whatever receives it. The main thread and the export thread alternate frame by frame
// through two events; Finish and Cancel stop and join the thread.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/thread.h"
#include "file/filedevice.h"

struct DISPLAY_CAPTURE_SURFACE;
struct MENU_CONTROLLER;
struct HIGHLIGHT_EXPORT;
class HIGHLIGHT_EXPORT_THREAD;

enum : int32_t {
    HIGHLIGHT_EXPORT_MODE_NONE = 0,
    HIGHLIGHT_EXPORT_MODE_STILLS = 1,
    HIGHLIGHT_EXPORT_MODE_AVI = 2,
    HIGHLIGHT_EXPORT_MODE_ONE_FRAME = 3,
    HIGHLIGHT_EXPORT_STILL_QUALITY = 80,
    HIGHLIGHT_EXPORT_AVI_QUALITY = 40,
    HIGHLIGHT_EXPORT_ROWS_PER_BATCH = 8,
    HIGHLIGHT_EXPORT_STACK_SIZE = 0x80000,
    HIGHLIGHT_AVI_HEADER_SIZE = 2048,
    HIGHLIGHT_AVI_FIRST_INDEX = 1024,  // entries; the index grows past it
    HIGHLIGHT_UPLOAD_BUFFER_SIZE = 20480,
    HIGHLIGHT_UPLOAD_BLOCK_SIZE = 10240,
};

// The export tone curve, per channel: 0..160 to 0..200, 161..255 to 200..255.
uint8_t HighlightExport_ToneCurve(uint32_t value);

// ---- Output handlers ----
class HIGHLIGHT_EXPORT_OUTPUT_HANDLER {
public:
    virtual ~HIGHLIGHT_EXPORT_OUTPUT_HANDLER() = default;
    virtual void Attach(HIGHLIGHT_EXPORT_THREAD* thread) { owner = thread; }
    // 1 when the bytes were taken.
    virtual int32_t Write(const void* data, uint32_t count) = 0;
    // 1 when it keeps a popup open until the output is complete.
    virtual int32_t Close(MENU_CONTROLLER* menuSystem) = 0;
    virtual int32_t Tell() = 0;
    virtual int32_t Seek(int32_t position) = 0;
    // 1 when the AVI writer writes the "RIFF" code itself.
    virtual int32_t WantsRiffTag() = 0;

    HIGHLIGHT_EXPORT_THREAD* owner = nullptr;
};

class HIGHLIGHT_EXPORT_FILE_HANDLER : public HIGHLIGHT_EXPORT_OUTPUT_HANDLER {
public:
    HIGHLIGHT_EXPORT_FILE_HANDLER() { FileHandle_Init(&file); }
    ~HIGHLIGHT_EXPORT_FILE_HANDLER() override { CloseFile(); }
    // Deletes a file of that name, then creates it; 1 when it is open for writing.
    int32_t Open(const char16_t* path);
    void CloseFile();
    int32_t Write(const void* data, uint32_t count) override;
    int32_t Close(MENU_CONTROLLER*) override { return 0; }
    int32_t Tell() override { return position; }
    int32_t Seek(int32_t to) override;
    int32_t WantsRiffTag() override { return 1; }

    char16_t name[64] = {};
    ZQFILEHANDLE file;
    int32_t position = 0;
    int32_t failed = 0;  // a write or seek went wrong since Open
};

// Streams the bytes to the online service as "HighlightCreate.avi" in blocks addressed by stream
// offset. The export thread appends to a send buffer of blocks {count, offset, data}; the main
// thread's pump hands the first block (at most 10,240 bytes of it) to the service and the
// service's completion takes the sent bytes out. The writer waits while the buffer is over
// 10,239 bytes until the sender has made room.
class HIGHLIGHT_EXPORT_UPLOAD_HANDLER : public HIGHLIGHT_EXPORT_OUTPUT_HANDLER {
public:
    enum : int32_t {
        STATE_DONE = 0,
        STATE_REQUEST = 1,
        STATE_SENDING = 2,
        STATE_READY = 3,
        STATE_FAILED = 5,
        STATE_NEW = 6,
    };
    HIGHLIGHT_EXPORT_UPLOAD_HANDLER();
    ~HIGHLIGHT_EXPORT_UPLOAD_HANDLER() override;
    // Asks the service to begin the upload with the stream's first four bytes ("RIFF"); 0 when
    // it refused.
    int32_t Open(HIGHLIGHT_EXPORT* job, const char16_t* name);
    int32_t Write(const void* data, uint32_t count) override;
    int32_t Close(MENU_CONTROLLER* menuSystem) override;
    int32_t Tell() override;
    int32_t Seek(int32_t to) override;
    int32_t WantsRiffTag() override { return 0; }
    // The main thread's sender: hands the next block over when one is ready; after the export
    // thread ended and everything went, ends the upload.
    void Pump();
    // The service's answer to the last request: error set or no handle fails the upload (and
    // cancels the export); otherwise the sent bytes leave the buffer.
    void OnComplete(int32_t error, int32_t handle);

    HIGHLIGHT_EXPORT* job = nullptr;
    std::atomic<int32_t> state{STATE_NEW};
    uint8_t* buffer = nullptr;
    int32_t used = 0;
    int32_t position = 0;
    int32_t length = 0;
    int32_t lastSent = 0;
    int32_t blockHead = 0;
    int32_t blockBytes = 0;
    int32_t serviceHandle = 0;
    THREAD_EVENT spaceEvent = {nullptr, 0};
    THREAD_EVENT dataEvent = {nullptr, 0};
    THREAD_LOCK lock;
    char16_t description[32] = {};

private:
    bool WaitForSpace();
    void AfterAppend();
    void StoreBlockCount();
};

// Writes into caller memory of a known capacity; bytes past it are refused, not written.
class HIGHLIGHT_EXPORT_BUFFER_HANDLER : public HIGHLIGHT_EXPORT_OUTPUT_HANDLER {
public:
    HIGHLIGHT_EXPORT_BUFFER_HANDLER(uint8_t* memory, uint32_t size) : buffer(memory), capacity(size) {}
    int32_t Write(const void* data, uint32_t count) override;
    int32_t Close(MENU_CONTROLLER*) override { return 0; }
    int32_t Tell() override { return static_cast<int32_t>(used); }
    int32_t Seek(int32_t to) override;
    int32_t WantsRiffTag() override { return 2; }

    uint8_t* buffer;
    uint32_t capacity;
    uint32_t used = 0;
    uint32_t length = 0;  // the highest position written
    int32_t overflowed = 0;
};

// Compresses the whole surface (last row first) into memory as one JPEG of quality 80; the
// image's bytes in *byteCount, 0 when it did not fit `capacity` or an argument is missing.
void HighlightExport_SnapshotToMemory(const DISPLAY_CAPTURE_SURFACE* surface, uint8_t* buffer, uint32_t capacity,
                                      uint32_t* byteCount);

// ---- The AVI writer's index ----
struct HIGHLIGHT_AVI_INDEX {
    int32_t width;
    int32_t height;
    int32_t streamBytes;
    int32_t indexBytes;
    int32_t indexPosition;
    int32_t frameCount;
    int32_t capacity;
    int32_t* chunkOffset;
    int32_t* chunkSize;
};

// 0 when the index could not be made (no memory, no surface).
int32_t HighlightAvi_WriteHeader(HIGHLIGHT_EXPORT* job);
int32_t HighlightAvi_BeginFrame(HIGHLIGHT_EXPORT* job, int32_t* sizeFieldPosition);
int32_t HighlightAvi_EndFrame(HIGHLIGHT_EXPORT* job, int32_t sizeFieldPosition);
int32_t HighlightAvi_Finish(HIGHLIGHT_EXPORT* job);
void HighlightAvi_WriteIndex(HIGHLIGHT_EXPORT* job);
int32_t HighlightAvi_PatchHeader(HIGHLIGHT_EXPORT* job);
// The index of the video being written (null between videos), and its release without the
// trailer (a cancelled export).
const HIGHLIGHT_AVI_INDEX* HighlightAvi_GetIndex();
void HighlightAvi_Discard();

// ---- The job and its thread ----
class HIGHLIGHT_EXPORT_THREAD : public ZQTHREAD {
public:
    uint32_t Run(uint32_t firstArgument, uint32_t secondArgument) override;

    HIGHLIGHT_EXPORT* job = nullptr;
    std::atomic<int32_t> stopRequested{0};
    std::atomic<int32_t> busy{0};  // 0 waiting, 1 working, 2 ended
};

struct HIGHLIGHT_EXPORT {
    virtual ~HIGHLIGHT_EXPORT();

    int32_t active = 0;
    int32_t mode = HIGHLIGHT_EXPORT_MODE_AVI;
    float scale = 2.0f;
    void* rowPointers = nullptr;
    int32_t rowsPerBatch = HIGHLIGHT_EXPORT_ROWS_PER_BATCH;
    std::atomic<int32_t> frameCounter{0};
    HIGHLIGHT_EXPORT_OUTPUT_HANDLER* output = nullptr;
    HIGHLIGHT_EXPORT_UPLOAD_HANDLER uploadHandler;
    HIGHLIGHT_EXPORT_FILE_HANDLER fileHandler;
    HIGHLIGHT_EXPORT_THREAD thread;
    THREAD_EVENT captureEvent = {nullptr, 0};
    THREAD_EVENT frameDoneEvent = {nullptr, 0};
    THREAD_EVENT endedEvent = {nullptr, 0};
    THREAD_EVENT cancelEvent = {nullptr, 0};
    int32_t editorFrameState = 0;
    int32_t owner = 0;
    // The editor's frame interval: 1/30 s for reels shorter than 18 s, else 1/15 s.
    float frameInterval = 1.0f / 30.0f;
    // Where mode 2 writes instead of the upload stream (null: the upload stream).
    const char16_t* aviPath = nullptr;
    // Another output for the AVI stream (caller memory; null: the upload stream or aviPath).
    HIGHLIGHT_EXPORT_OUTPUT_HANDLER* aviOutput = nullptr;
    // Frames whose still or chunk could not be written whole.
    std::atomic<int32_t> failedFrames{0};
    int32_t threadStarted = 0;
    int32_t ending = 0;  // Finish or Cancel waits for the thread
    char16_t lastStill[64] = {};  // the still written last, empty before the first
};

HIGHLIGHT_EXPORT* HighlightExport_Create();
HIGHLIGHT_EXPORT* HighlightExport_Get();
void HighlightExport_Destroy();
// 0 when the job did not start (an output that cannot be opened, no events or thread).
int32_t HighlightExport_Start(HIGHLIGHT_EXPORT* job, int32_t owner);
// The main thread's per-frame pump of the upload stream.
void HighlightExport_Update(HIGHLIGHT_EXPORT* job, float dt);
void HighlightExport_Finish(HIGHLIGHT_EXPORT* job);
void HighlightExport_Cancel(HIGHLIGHT_EXPORT* job);
// The editor's hand-over of a drawn frame (signals the capture unless in mode 3), and whether the
// next frame may be drawn (the thread waits and has finished the last one).
void HighlightExport_CaptureFrame(HIGHLIGHT_EXPORT* job);
int32_t HighlightExport_IsFrameDone(HIGHLIGHT_EXPORT* job);
// Output rows firstRow .. firstRow + count - 1 (each width x 3 bytes, red, green, blue) taken from
// the surface at the job's scale: at 2.0 each from three source rows (the start clamped to the
// last three) through the 3 x 3 filter, otherwise row for row; every channel through the tone
// curve. lineBuffer holds three surface rows of 32-bit pixels.
void HighlightExport_CaptureRows(const HIGHLIGHT_EXPORT* job, const DISPLAY_CAPTURE_SURFACE* surface, int32_t firstRow,
                                 int32_t count, int32_t width, uint8_t* const* rows, uint32_t* lineBuffer);
// One frame compressed into the current output (on the export thread); 0 without a surface.
int32_t HighlightExport_EncodeFrame(HIGHLIGHT_EXPORT* job, int32_t toAvi);
int32_t HighlightExport_GetFrameCounter(const HIGHLIGHT_EXPORT* job);
// The file of the still written last (whole), or null when the job wrote none.
const char16_t* HighlightExport_GetLastStill(const HIGHLIGHT_EXPORT* job);
void HighlightExport_IncrementFrameCounter(HIGHLIGHT_EXPORT* job);
// Frame width and height at the job's scale, 0 without a surface.
void HighlightExport_GetFrameSize(const HIGHLIGHT_EXPORT* job, int32_t* width, int32_t* height);
