/*
 * Saves replay clips to temporary files and loads them back, and can set the live replay block
 * aside in a file of its own and restore it. A clip is the event history image followed by the
 * packed replay block, built or read in one staging buffer that all operations share, so only one
 * operation starts at a time and one further request can be queued. File-thread completions only
 * move the status fields; ClipStore_Update, called every frame, turns these into the next step. In
 * online games most steps end at a barrier, which either is reached or times out. ClipStore_Init
 * has to run once the replay block's size is known.
 */
#include "common/code/replay/clipstore.h"

#include <cstdio>
#include <cstring>

#include "common/code/content/highlight.h"
#include "common/code/menus/eventstore.h"
#include "common/code/online/inputsync.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/shell/filethread.h"
#include "core/hash.h"
#include "core/heap.h"
#include "core/lib.h"
#include "core/maths.h"
#include "core/thread.h"
#include "file/file.h"

namespace {

// In seconds. ClipStore_Wait advances the timer by 0.016 a pass, so a blocking call gives up on a
// barrier after about 125 passes.
constexpr float kBarrierTimeout = 2.0f;
constexpr uint32_t kWaitMicroseconds = 16000;
constexpr char16_t kCurrentName[] = u"TMP:current.tr";

struct CLIP_ENTRY {
    int32_t saved;
    // Whether the barrier after the save was reached; online, a clip without it stays unavailable.
    int32_t syncOk;
};

struct CLIP_STORE {
    int32_t initialised;
    // Outcome of the last online barrier: 1 reached, 0 timed out. Offline play leaves it alone,
    // which is why ClipStore_CanRun also asks whether the game is online.
    int32_t syncReady;
    float barrierTimer;
    int32_t barrierPending;
    int32_t waiting;
    ZQHEAPINTERFACE* heap;
    // Anything but idle means busy. Each operation checks this before it touches the staging
    // buffer.
    int32_t operation;
    ZQFILEHANDLE clipFile;
    int32_t clipStatus;
    ZQFILEHANDLE loadFile;
    int32_t loadStatus;
    ZQFILEHANDLE liveFile;
    // Besides the file steps, 1 means that a saved live block is waiting in its file to be
    // restored.
    int32_t liveStatus;
    CLIPSTORE_DONE completion;
    int32_t deleteIndex;
    // 2 while a delete is out, 0 after a success, 1 after a failure.
    int32_t deleteStatus;
    uint8_t* staging;
    // Fixed at start-up as history size plus block size; FitsStaging compares it with the sizes of
    // the moment.
    uint32_t stagingSize;
    // Number of the next clip to be saved. It goes up when a save starts, so during a save the
    // clip in hand is nextClip - 1.
    int32_t nextClip;
    int32_t queued;
    CLIPSTORE_DONE queuedCompletion;
    int32_t queuedClip;
    int32_t queuedInstall;
    int32_t installOnLoad;
    CLIP_ENTRY clips[CLIPSTORE_MAX_CLIPS];
};

CLIP_STORE g_store;

struct REPLAY_MARKER {
    void* subject;
    float timer;
    int32_t shown;
    float point[3];
    float duration;
};

REPLAY_MARKER g_marker = {nullptr, -1.0f, 0, {0.0f, 0.0f, 0.0f}, 0.0f};

bool Online() { return InputSync_IsOnline() != 0; }

void ClipName(char16_t* out, uint32_t size, int32_t clip)
{
    // Clip 7 becomes "TMP:tr000007.iff". The text is plain ASCII, so widening it character by
    // character is enough; a name too long for the output is cut and still terminated.
    char narrow[32];
    std::snprintf(narrow, sizeof narrow, "TMP:tr%06d.iff", clip);
    uint32_t i = 0;
    for (; narrow[i] != 0 && i + 1 < size; ++i) out[i] = static_cast<char16_t>(narrow[i]);
    out[i] = 0;
}

// For closes whose outcome changes nothing: the file thread calls every completion it is given.
void Ignore(uintptr_t, uintptr_t, uintptr_t) {}

bool HandleOk(const ZQFILEHANDLE* handle) { return handle->errorCode == FILE_SUCCESS_CODE; }

uint32_t HistorySize() { return EventStore_GetBlockSize(); }

// ---- Barrier 3: passes at once outside lock-step games ----

void RequestBarrier()
{
    g_store.barrierPending = 1;
    g_store.barrierTimer = 0.0f;
    if (Online()) InputSync_RequestBarrier(CLIPSTORE_BARRIER);
}

bool BarrierPassed()
{
    // True means that the wait is over, not that the machines agree. After a timeout it also
    // returns true, with syncReady at 0, so a caller that depends on agreement must ask
    // ClipStore_CanRun afterwards.
    if (!Online()) {
        g_store.barrierPending = 0;
        return true;
    }
    if (InputSync_IsBarrierReached(CLIPSTORE_BARRIER)) {
        g_store.syncReady = 1;
        g_store.barrierPending = 0;
        return true;
    }
    if (g_store.barrierTimer > kBarrierTimeout) {
        g_store.syncReady = 0;
        g_store.barrierPending = 0;
        return true;
    }
    return false;
}

// ---- The staging buffer ----

bool HasBlock() { return Replay_GetBuffer(0) != nullptr && Replay_GetBlockSize(0) != 0; }

// Guards the writes into the staging buffer: if the history or block size no longer matches the
// one it was allocated for, building or reading a clip is refused.
bool FitsStaging() { return g_store.staging != nullptr && HistorySize() + Replay_GetBlockSize(0) == g_store.stagingSize; }

// ---- File-thread completions (main thread) ----

void OnClipClosed(uintptr_t, uintptr_t, uintptr_t)
{
    // A finished close and a finished creation both report the same done status; the running
    // operation tells ClipStore_Update which of the two it was.
    g_store.clipStatus = HandleOk(&g_store.clipFile) ? CLIPSTORE_FILE_STEP_DONE : CLIPSTORE_FILE_FAILED;
}

void OnClipWritten(uintptr_t, uintptr_t, uintptr_t)
{
    if (!HandleOk(&g_store.clipFile)) {
        g_store.clipStatus = CLIPSTORE_FILE_FAILED;
        return;
    }
    // The save is done only after the close succeeds too, since an error can still surface there.
    g_store.clipStatus = CLIPSTORE_FILE_CLOSING;
    if (!FileThread_PostClose(&g_store.clipFile, OnClipClosed, 0)) g_store.clipStatus = CLIPSTORE_FILE_FAILED;
}

void OnClipCreated(uintptr_t, uintptr_t, uintptr_t)
{
    // The file stays open after its creation; ClipStore_SaveClip later writes through this same
    // handle.
    g_store.clipStatus = HandleOk(&g_store.clipFile) ? CLIPSTORE_FILE_STEP_DONE : CLIPSTORE_FILE_FAILED;
}

void OnLoadClosed(uintptr_t, uintptr_t, uintptr_t)
{
    if (!HandleOk(&g_store.loadFile)) {
        g_store.loadStatus = CLIPSTORE_LOAD_FAILED;
        return;
    }
    // The status must still be reading here: ClipStore_CancelLoad changes only the status, and
    // this test is what keeps a cancelled clip from being installed.
    if (g_store.loadStatus != CLIPSTORE_LOAD_READING) return;  // cancelled meanwhile
    // What was read is stored data: a clip that does not check whole counts as not loaded.
    if (!ClipStore_CheckClip(g_store.staging, g_store.stagingSize)) {
        g_store.loadStatus = CLIPSTORE_LOAD_FAILED;
        return;
    }
    // Installs from the staging buffer before the status says read, so whoever sees that status
    // finds the live block already replaced. The barrier comes after this.
    if (g_store.installOnLoad) ClipStore_InstallLoaded();
    g_store.loadStatus = CLIPSTORE_LOAD_READ;
}

void OnLoadRead(uintptr_t, uintptr_t, uintptr_t)
{
    // A read that ends early may report no error, so the position must also equal the full clip
    // size.
    if (!HandleOk(&g_store.loadFile) || g_store.loadFile.position != g_store.stagingSize) {
        g_store.loadStatus = CLIPSTORE_LOAD_FAILED;
        FileThread_PostClose(&g_store.loadFile, Ignore, 0);
        return;
    }
    if (!FileThread_PostClose(&g_store.loadFile, OnLoadClosed, 0)) g_store.loadStatus = CLIPSTORE_LOAD_FAILED;
}

void OnLiveClosed(uintptr_t, uintptr_t, uintptr_t)
{
    g_store.liveStatus = HandleOk(&g_store.liveFile) ? CLIPSTORE_FILE_STEP_DONE : CLIPSTORE_FILE_FAILED;
}

void CloseLive(bool ok)
{
    // Shared end of writing and reading the live file. On failure the status is set at once and
    // the close only releases the handle; on success the status waits for the close's own result.
    if (!ok) {
        g_store.liveStatus = CLIPSTORE_FILE_FAILED;
        if (g_store.liveFile.device != nullptr) FileThread_PostClose(&g_store.liveFile, Ignore, 0);
        return;
    }
    g_store.liveStatus = CLIPSTORE_FILE_CLOSING;
    if (!FileThread_PostClose(&g_store.liveFile, OnLiveClosed, 0)) g_store.liveStatus = CLIPSTORE_FILE_FAILED;
}

void OnLiveWritten(uintptr_t, uintptr_t, uintptr_t) { CloseLive(HandleOk(&g_store.liveFile)); }

void OnLiveRead(uintptr_t, uintptr_t, uintptr_t)
{
    // The clip is checked before the close, so a damaged file makes the whole restore fail and
    // never reaches the live block.
    CloseLive(HandleOk(&g_store.liveFile) && g_store.liveFile.position == g_store.stagingSize &&
              ClipStore_CheckClip(g_store.staging, g_store.stagingSize));
}

void OnLiveCreated(uintptr_t, uintptr_t, uintptr_t)
{
    if (!HandleOk(&g_store.liveFile)) {
        g_store.liveStatus = CLIPSTORE_FILE_FAILED;
        return;
    }
    g_store.liveStatus = CLIPSTORE_FILE_WRITING;
    if (!FileThread_PostWrite(&g_store.liveFile, g_store.staging, 0, 0, g_store.stagingSize, OnLiveWritten, 0))
        g_store.liveStatus = CLIPSTORE_FILE_FAILED;
}

void OnDeleted(uintptr_t device, uintptr_t)
{
    auto* d = reinterpret_cast<ZQFILEDEVICE*>(device);
    g_store.deleteStatus = d != nullptr && d->GetErrorCode() == FILE_SUCCESS_CODE ? 0 : 1;
}

void FinishSave(int32_t saved)
{
    // nextClip was raised when the save began, so the clip just finished is one below it: with
    // nextClip at 3, clip 2 is recorded.
    const int32_t clip = g_store.nextClip - 1;
    if (clip >= 0 && clip < CLIPSTORE_MAX_CLIPS) {
        g_store.clips[clip].saved = saved;
        g_store.clips[clip].syncOk = saved ? ClipStore_CanRun() : 0;
    }
    // The completion is cleared before it is called, so it runs once and may itself ask for
    // another save.
    CLIPSTORE_DONE done = g_store.completion;
    g_store.completion = nullptr;
    if (done != nullptr) done(saved);
}

void RunQueued()
{
    const int32_t queued = g_store.queued;
    // The slot is emptied first, so that what runs below can queue a request again. The requests
    // run asynchronously because ClipStore_Update calls this and must not block.
    g_store.queued = 0;
    switch (queued) {
    case CLIPSTORE_SAVING: {
        CLIPSTORE_DONE done = g_store.queuedCompletion;
        g_store.queuedCompletion = nullptr;
        // A save that can no longer be made still answers its caller.
        if (!ClipStore_SaveClip(done) && done != nullptr) done(0);
        break;
    }
    case CLIPSTORE_LOADING: ClipStore_LoadNow(g_store.queuedClip, g_store.queuedInstall, 1); break;
    case CLIPSTORE_SAVING_CURRENT: ClipStore_SaveCurrentNow(1); break;
    case CLIPSTORE_RESTORING_CURRENT: ClipStore_RestoreCurrentNow(1); break;
    default: break;
    }
}

bool Queue(int32_t what, CLIPSTORE_DONE done, int32_t clip, int32_t install)
{
    // There is one slot: a second request is refused, and the one already waiting is kept.
    if (g_store.queued != 0) return false;
    g_store.queued = what;
    g_store.queuedCompletion = done;
    g_store.queuedClip = clip;
    g_store.queuedInstall = install;
    return true;
}

void CloseHandles()
{
    FileHandle_Close(&g_store.liveFile);
    FileHandle_Close(&g_store.loadFile);
    FileHandle_Close(&g_store.clipFile);
}

}  // namespace

// ---- Life ----

int32_t ClipStore_Init(ZQHEAPINTERFACE* heap)
{
    if (g_store.initialised) ClipStore_Shutdown();
    std::memset(&g_store, 0, sizeof g_store);
    // The handles need a proper initial state after the zero fill, because ClipStore_Shutdown
    // closes them even if no file was ever opened.
    FileHandle_Init(&g_store.liveFile);
    FileHandle_Init(&g_store.loadFile);
    FileHandle_Init(&g_store.clipFile);
    // Set before anything can fail, so that a shutdown after a failed start still frees what was
    // allocated.
    g_store.initialised = 1;
    g_store.heap = heap;
    const uint32_t block = Replay_GetBlockSize(0);
    if (heap != nullptr && block != 0) {
        g_store.stagingSize = HistorySize() + block;
        g_store.staging = static_cast<uint8_t*>(heap->Alloc(g_store.stagingSize, 4, 0, u"clipstore", __LINE__));
        if (g_store.staging == nullptr) g_store.stagingSize = 0;
    }
    if (!ClipStore_IsUsable()) return 0;
    char16_t name[32];
    ClipName(name, 32, 0);
    // Clip 0's old file is deleted here at once; ClipStore_Update deletes the files from number 1
    // up.
    File_DeleteFile(name);
    g_store.syncReady = 1;
    g_store.operation = CLIPSTORE_STARTING;
    RequestBarrier();
    return 1;
}

void ClipStore_Shutdown()
{
    if (!g_store.initialised) return;
    // Cancelling first keeps a load that is still being read from overwriting the live block
    // during shutdown. ClipStore_Wait alone does not suffice, since it returns early when the
    // store becomes unusable while file work may still be out.
    ClipStore_CancelLoad();
    ClipStore_Wait();
    // Whatever the file thread still holds of ours ends before the buffer and the handles go.
    FileThread_WaitIdle();
    if (g_store.staging != nullptr && g_store.heap != nullptr) g_store.heap->Free(g_store.staging, u"clipstore", __LINE__);
    CloseHandles();
    std::memset(&g_store, 0, sizeof g_store);
}

int32_t ClipStore_IsInitialised() { return g_store.initialised; }

int32_t ClipStore_IsUsable()
{
    // A failed clip or live file makes the store unusable until it is initialised again. A failed
    // load does not count here: it only blocks further loads.
    if (g_store.clipStatus == CLIPSTORE_FILE_FAILED || g_store.liveStatus == CLIPSTORE_FILE_FAILED) return 0;
    if (g_store.staging == nullptr) return 0;
    ZQFILEDEVICE* device = File_FindDevice(FILE_DEVICE_TMP);
    return device != nullptr && device->IsDevicePresent() && device->IsMediaPresent() ? 1 : 0;
}

int32_t ClipStore_IsBusy() { return g_store.operation != CLIPSTORE_IDLE ? 1 : 0; }

int32_t ClipStore_IsSettled()
{
    // A store that is not running or not usable counts as settled, as it will make no more
    // progress and a waiting caller would never be released.
    if (!g_store.initialised || !ClipStore_IsUsable()) return 1;
    return g_store.operation == CLIPSTORE_IDLE && g_store.queued == 0 ? 1 : 0;
}

int32_t ClipStore_CanRun() { return g_store.syncReady || !Online() ? 1 : 0; }

// ---- Saving clips ----

int32_t ClipStore_RequestSave(CLIPSTORE_DONE done)
{
    // On a result of 0 the completion is dropped without being called. On 1 it is called later
    // with the outcome, even if the queued save can no longer be made.
    if (!g_store.initialised || !ClipStore_IsUsable() || !HasBlock() || !FitsStaging()) return 0;
    if (g_store.nextClip >= CLIPSTORE_MAX_CLIPS) return 0;
    if (!ClipStore_IsBusy() && g_store.clipStatus == CLIPSTORE_FILE_READY) return ClipStore_SaveClip(done);
    // Not idle, or the next file is not open yet: the save runs once it is.
    return Queue(CLIPSTORE_SAVING, done, 0, 0) ? 1 : 0;
}

int32_t ClipStore_SaveClip(CLIPSTORE_DONE done)
{
    if (!g_store.initialised || !ClipStore_IsUsable() || !HasBlock() || !FitsStaging()) return 0;
    if (g_store.clipStatus != CLIPSTORE_FILE_READY || ClipStore_IsBusy() || g_store.nextClip >= CLIPSTORE_MAX_CLIPS)
        return 0;
    g_store.nextClip += 1;
    g_store.completion = done;
    g_store.operation = CLIPSTORE_SAVING;
    g_store.clipStatus = CLIPSTORE_FILE_WRITING;
    // The clip is copied into the staging buffer now, so the live block may go on recording while
    // the file thread writes.
    ClipStore_BuildClip(g_store.staging);
    // A write that cannot be posted still returns 1: the failed status makes the next
    // ClipStore_Update finish the save and report 0 to the completion.
    if (!FileThread_PostWrite(&g_store.clipFile, g_store.staging, 0, 0, g_store.stagingSize, OnClipWritten, 0))
        g_store.clipStatus = CLIPSTORE_FILE_FAILED;
    return 1;
}

// ---- Loading clips ----

int32_t ClipStore_Load(int32_t clip, int32_t async, int32_t install)
{
    // An asynchronous request made while busy returns 1 for queued, not for loaded. A synchronous
    // one waits for the running operation first.
    if (async && ClipStore_IsBusy()) return Queue(CLIPSTORE_LOADING, nullptr, clip, install) ? 1 : 0;
    ClipStore_Wait();
    return ClipStore_LoadNow(clip, install, async);
}

int32_t ClipStore_LoadNow(int32_t clip, int32_t install, int32_t async)
{
    if (!g_store.initialised || !ClipStore_IsUsable() || !HasBlock() || !FitsStaging()) return 0;
    if (clip < 0 || clip >= CLIPSTORE_MAX_CLIPS) return 0;
    if (Online() && !g_store.syncReady) return 0;
    // A failed load keeps its status until the store is initialised again, so later loads are
    // refused here.
    if (g_store.loadStatus == CLIPSTORE_LOAD_FAILED || ClipStore_IsBusy()) return 0;
    // A clip without a file asks for the saved live block back instead. The result then tells
    // whether the clip's reel entry is valid, not whether the restore worked.
    if (!g_store.clips[clip].saved) {
        ClipStore_RestoreCurrent(async);
        return ReelEntry_IsValid(clip);
    }
    g_store.operation = CLIPSTORE_LOADING;
    g_store.loadStatus = CLIPSTORE_LOAD_READING;
    g_store.installOnLoad = install;
    char16_t name[32];
    ClipName(name, 32, clip);
    if (!File_OpenForRead(&g_store.loadFile, name)) {
        // The operation stays at loading here; the next ClipStore_Update sees the failed status
        // and returns to idle.
        g_store.loadStatus = CLIPSTORE_LOAD_FAILED;
        return 0;
    }
    if (!FileThread_PostRead(&g_store.loadFile, g_store.staging, 0, 0, g_store.stagingSize, OnLoadRead, 0)) {
        g_store.loadStatus = CLIPSTORE_LOAD_FAILED;
        FileHandle_Close(&g_store.loadFile);
        return 0;
    }
    if (async) return 1;
    ClipStore_Wait();
    return g_store.loadStatus == CLIPSTORE_LOAD_OK ? 1 : 0;
}

// The live block in stored form after the history image; the live block itself is packed and
// unpacked around the copy, which gives back the same bytes.
uint32_t ClipStore_BuildClip(uint8_t* out)
{
    REPLAY_BLOCK* block = Replay_GetBlock(0);
    const uint32_t size = Replay_GetBlockSize(0);
    if (out == nullptr || block == nullptr || size < 8) return 0;
    EventStore_ToImage(out);
    uint8_t* stored = out + HistorySize();
    // Packing changes the live block in place, so it must be unpacked again right after the copy,
    // before anything uses it.
    Replay_PackBlock(block, 0, 0);
    std::memcpy(stored, block, size);
    Replay_UnpackBlock(block, 0);
    const uint32_t format = REPLAY_BLOCK_FORMAT;
    // The format goes into bytes 4 to 7 of the copy before the checksum is taken, because the
    // checksum covers everything after its own four bytes. For a block of 100 bytes it covers the
    // 96 from offset 4 and is stored at offset 0.
    std::memcpy(stored + 4, &format, 4);
    const uint32_t check = Crc32_OfBytes(stored + 4, size - 4);
    std::memcpy(stored, &check, 4);
    return HistorySize() + size;
}

int32_t ClipStore_CheckClip(const uint8_t* bytes, uint32_t size)
{
    const uint32_t history = HistorySize();
    const uint32_t block = Replay_GetBlockSize(0);
    // The size must match exactly: with a history of 1000 bytes and a block of 5000, only 6000
    // passes. A clip stored under other sizes is therefore rejected before either part is looked
    // at.
    if (bytes == nullptr || block == 0 || size != history + block) return 0;
    if (!EventStore_CheckImage(bytes, history)) return 0;
    return Replay_CheckBlock(bytes + history, block, nullptr);
}

int32_t ClipStore_InstallClip(const uint8_t* bytes, uint32_t size)
{
    if (!ClipStore_CheckClip(bytes, size)) return 0;
    const uint32_t history = HistorySize();
    REPLAY_BLOCK* live = Replay_GetBlock(0);
    // Both parts checked: neither copy can fail now.
    EventStore_Restore(bytes, history);
    std::memmove(live, bytes + history, size - history);
    // The copied bytes are in stored form, so they have to be unpacked before the buffer's time is
    // set back to the start.
    Replay_UnpackBlock(live, 0);
    ReplayBuffer_SetTime(Replay_GetBuffer(0), 0.0f);
    return 1;
}

int32_t ClipStore_InstallLoaded()
{
    if (!g_store.initialised || !HasBlock() || !FitsStaging()) return 0;
    return ClipStore_InstallClip(g_store.staging, g_store.stagingSize);
}

void ClipStore_CancelLoad()
{
    // Only a load still being read can be cancelled. The file work is not stopped; OnLoadClosed
    // sees the changed status and leaves the result alone.
    if (g_store.operation == CLIPSTORE_LOADING && g_store.loadStatus == CLIPSTORE_LOAD_READING)
        g_store.loadStatus = CLIPSTORE_LOAD_CANCELLED;
}

// ---- The live block ----

int32_t ClipStore_SaveCurrent(int32_t async)
{
    if (async && ClipStore_IsBusy()) return Queue(CLIPSTORE_SAVING_CURRENT, nullptr, 0, 0) ? 1 : 0;
    ClipStore_Wait();
    return ClipStore_SaveCurrentNow(async);
}

int32_t ClipStore_SaveCurrentNow(int32_t async)
{
    if (!g_store.initialised || !ClipStore_IsUsable() || !HasBlock() || !FitsStaging()) return 0;
    // Only one live block can be set aside: a second save is refused until the first has been
    // restored.
    if (g_store.liveStatus != CLIPSTORE_FILE_NONE || ClipStore_IsBusy()) return 0;
    g_store.operation = CLIPSTORE_SAVING_CURRENT;
    g_store.liveStatus = CLIPSTORE_FILE_OPENING;
    ClipStore_BuildClip(g_store.staging);
    if (!FileThread_PostCreateForWrite(&g_store.liveFile, kCurrentName, nullptr, OnLiveCreated, 0)) {
        g_store.liveStatus = CLIPSTORE_FILE_FAILED;
        return 0;
    }
    if (async) return 1;
    ClipStore_Wait();
    return g_store.liveStatus == 1 ? 1 : 0;
}

int32_t ClipStore_RestoreCurrent(int32_t async)
{
    if (async && ClipStore_IsBusy()) return Queue(CLIPSTORE_RESTORING_CURRENT, nullptr, 0, 0) ? 1 : 0;
    ClipStore_Wait();
    return ClipStore_RestoreCurrentNow(async);
}

int32_t ClipStore_RestoreCurrentNow(int32_t async)
{
    if (!g_store.initialised || !ClipStore_IsUsable() || !HasBlock() || !FitsStaging()) return 0;
    // Needs a finished save. Restoring uses it up, as the status goes back to 0 afterwards, so a
    // second restore is refused until the next save.
    if (g_store.liveStatus != 1 || ClipStore_IsBusy()) return 0;
    g_store.operation = CLIPSTORE_RESTORING_CURRENT;
    g_store.liveStatus = CLIPSTORE_FILE_OPENING;
    if (!File_OpenForRead(&g_store.liveFile, kCurrentName) ||
        !FileThread_PostRead(&g_store.liveFile, g_store.staging, 0, 0, g_store.stagingSize, OnLiveRead, 0)) {
        FileHandle_Close(&g_store.liveFile);
        g_store.liveStatus = CLIPSTORE_FILE_FAILED;
        g_store.operation = CLIPSTORE_IDLE;
        return 0;
    }
    // An asynchronous restore only brings the clip into the staging buffer; the caller installs it
    // with ClipStore_InstallLoaded. The blocking path below installs it itself.
    if (async) return 1;
    ClipStore_Wait();
    if (g_store.liveStatus != CLIPSTORE_FILE_NONE) return 0;
    return ClipStore_InstallLoaded();
}

// ---- Waiting and the state machine ----

void ClipStore_Wait()
{
    // Completions run inside this loop and may call a blocking function; the flag makes such a
    // nested wait return at once. The loop ends when the running operation does, so a request
    // still in the queue is not waited for.
    if (g_store.waiting) return;
    g_store.waiting = 1;
    while (ClipStore_IsBusy() && g_store.initialised && ClipStore_IsUsable()) {
        Thread_Sleep(kWaitMicroseconds);
        Lib_Update();
        FileThread_PollCompletion();
        // The slept time counts against a barrier, which could otherwise hold the wait for ever.
        ClipStore_Update(static_cast<float>(kWaitMicroseconds) * 1e-6f);
    }
    g_store.waiting = 0;
}

void ClipStore_Update(float dt)
{
    if (!g_store.initialised || !ClipStore_IsUsable()) {
        // A failed step leaves the store unusable: the clip being saved is recorded as not saved.
        if (g_store.initialised && g_store.operation == CLIPSTORE_SAVING) FinishSave(0);
        g_store.operation = CLIPSTORE_IDLE;
        return;
    }
    // Counts before the steps below, and RequestBarrier sets it back to 0, so a new barrier is
    // first tested on a later update with a fresh time.
    g_store.barrierTimer += dt;
    // One delete is out at a time. A failed one does not stop the rest, since an old file may
    // simply not exist.
    if (g_store.deleteStatus != 2 && g_store.deleteIndex < CLIPSTORE_MAX_CLIPS) {
        // The files of earlier runs go one a frame; the queue runs in order, so a number is always
        // deleted before this run creates it.
        g_store.deleteIndex += 1;
        char16_t name[32];
        ClipName(name, 32, g_store.deleteIndex);
        g_store.deleteStatus = FileThread_PostDelete(name, OnDeleted, 0) ? 2 : 1;
    }
    switch (g_store.operation) {
    case CLIPSTORE_STARTING:
        if (BarrierPassed()) g_store.operation = CLIPSTORE_IDLE;
        break;
    case CLIPSTORE_OPENING:
        switch (g_store.clipStatus) {
        case CLIPSTORE_FILE_NONE: {
            char16_t name[32];
            ClipName(name, 32, g_store.nextClip);
            g_store.clipStatus = CLIPSTORE_FILE_OPENING;
            if (!FileThread_PostCreateForWrite(&g_store.clipFile, name, nullptr, OnClipCreated, 0))
                g_store.clipStatus = CLIPSTORE_FILE_FAILED;
            break;
        }
        case CLIPSTORE_FILE_READY: g_store.operation = CLIPSTORE_IDLE; break;
        // The created file must pass a barrier before it counts as ready, so online each save goes
        // through two: one after the creation and one after the close.
        case CLIPSTORE_FILE_STEP_DONE:
            RequestBarrier();
            g_store.clipStatus = CLIPSTORE_FILE_BARRIER;
            break;
        case CLIPSTORE_FILE_BARRIER:
            if (BarrierPassed()) g_store.clipStatus = CLIPSTORE_FILE_READY;
            break;
        default: break;
        }
        break;
    case CLIPSTORE_SAVING:
        if (g_store.clipStatus == CLIPSTORE_FILE_STEP_DONE) {
            RequestBarrier();
            g_store.clipStatus = CLIPSTORE_FILE_BARRIER;
        } else if (g_store.clipStatus == CLIPSTORE_FILE_BARRIER && BarrierPassed()) {
            // Status and operation are reset before FinishSave, so the completion finds the store
            // idle and can request the next save.
            g_store.clipStatus = CLIPSTORE_FILE_NONE;
            g_store.operation = CLIPSTORE_IDLE;
            FinishSave(1);
        }
        break;
    case CLIPSTORE_LOADING:
        switch (g_store.loadStatus) {
        case CLIPSTORE_LOAD_FAILED:
        case CLIPSTORE_LOAD_CANCELLED: g_store.operation = CLIPSTORE_IDLE; break;
        case CLIPSTORE_LOAD_READ:
            RequestBarrier();
            g_store.loadStatus = CLIPSTORE_LOAD_BARRIER;
            break;
        case CLIPSTORE_LOAD_BARRIER:
            if (BarrierPassed()) {
                g_store.operation = CLIPSTORE_IDLE;
                // Online, a barrier that timed out turns even a complete read into a failed load.
                g_store.loadStatus = ClipStore_CanRun() ? CLIPSTORE_LOAD_OK : CLIPSTORE_LOAD_FAILED;
            }
            break;
        default: break;
        }
        break;
    case CLIPSTORE_SAVING_CURRENT:
    case CLIPSTORE_RESTORING_CURRENT:
        if (g_store.liveStatus == CLIPSTORE_FILE_STEP_DONE) {
            RequestBarrier();
            g_store.liveStatus = CLIPSTORE_FILE_BARRIER;
        } else if (g_store.liveStatus == CLIPSTORE_FILE_BARRIER && BarrierPassed()) {
            // A finished save leaves 1, which allows a restore; a finished restore leaves 0, which
            // allows the next save.
            g_store.liveStatus = g_store.operation == CLIPSTORE_SAVING_CURRENT ? 1 : 0;
            g_store.operation = CLIPSTORE_IDLE;
        }
        break;
    default:
        // The next clip's file is made when a save waits for it, so that a game that records no
        // highlight leaves no file behind.
        if (g_store.queued == CLIPSTORE_SAVING && g_store.clipStatus == CLIPSTORE_FILE_NONE &&
            g_store.nextClip < CLIPSTORE_MAX_CLIPS) {
            // The queued save stays in its slot while the file is opened. Once the file is ready
            // the operation returns to idle, this test no longer holds, and the next update runs
            // the save through RunQueued.
            g_store.operation = CLIPSTORE_OPENING;
        } else if (g_store.queued != 0) {
            RunQueued();
        }
        break;
    }
}

// ---- Queries ----

int32_t ClipStore_IsLoadOk() { return g_store.loadStatus == CLIPSTORE_LOAD_OK ? 1 : 0; }
int32_t ClipStore_IsCurrentSaved() { return g_store.liveStatus == 1 ? 1 : 0; }

int32_t ClipStore_IsClipSaved(int32_t clip)
{
    return clip >= 0 && clip < CLIPSTORE_MAX_CLIPS ? g_store.clips[clip].saved : 0;
}

int32_t ClipStore_IsClipAvailable(int32_t clip)
{
    // Offline a saved file is enough; online the barrier of its save must have been reached as
    // well.
    return ClipStore_IsClipSaved(clip) && (g_store.clips[clip].syncOk || !Online()) ? 1 : 0;
}

// Counts the saves started, including failed ones; ClipStore_CountSaved counts those that
// succeeded.
int32_t ClipStore_GetClipCount() { return g_store.nextClip; }

int32_t ClipStore_CountSaved()
{
    int32_t n = 0;
    for (const CLIP_ENTRY& c : g_store.clips) n += c.saved ? 1 : 0;
    return n;
}

int32_t ClipStore_CountAvailable()
{
    if (!ClipStore_IsUsable()) return 0;
    int32_t n = 0;
    for (int32_t i = 0; i < CLIPSTORE_MAX_CLIPS; ++i) n += ClipStore_IsClipAvailable(i);
    return n;
}

int32_t ClipStore_GetOperation() { return g_store.operation; }
int32_t ClipStore_GetClipStatus() { return g_store.clipStatus; }
int32_t ClipStore_GetLoadStatus() { return g_store.loadStatus; }
int32_t ClipStore_GetLiveStatus() { return g_store.liveStatus; }
uint32_t ClipStore_GetClipSize() { return g_store.stagingSize; }
const uint8_t* ClipStore_GetStaging() { return g_store.staging; }

// ---- Replay marker ----

void ReplayMarker_Reset()
{
    g_marker = REPLAY_MARKER{nullptr, -1.0f, 0, {0.0f, 0.0f, 0.0f}, 0.0f};
}

void ReplayMarker_Show(void* subject)
{
    g_marker.subject = subject;
    // -1 means that the timer is not running, so showing a marker stops an earlier count until
    // ReplayMarker_Start is called.
    g_marker.timer = -1.0f;
    g_marker.shown = 1;
}

void ReplayMarker_Hide() { g_marker.shown = 0; }
int32_t ReplayMarker_IsShown() { return g_marker.shown; }

void ReplayMarker_Start(const VECTOR4* point)
{
    // A null point keeps the previous position and still restarts the timer.
    if (point != nullptr) {
        g_marker.point[0] = point->x;
        g_marker.point[1] = point->y;
        g_marker.point[2] = point->z;
    }
    g_marker.duration = 4.0f;
    g_marker.timer = 0.0f;
}

void ReplayMarker_Update(float dt)
{
    // The exact comparison works because -1 is only ever assigned. The count does not stop at the
    // duration: it runs on until the marker is shown again, restarted or reset.
    if (g_marker.timer != -1.0f) g_marker.timer += dt;
}

void ReplayMarker_Draw() {}
float ReplayMarker_GetTimer() { return g_marker.timer; }
float ReplayMarker_GetDuration() { return g_marker.duration; }
void* ReplayMarker_GetSubject() { return g_marker.subject; }
