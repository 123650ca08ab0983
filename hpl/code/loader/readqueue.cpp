/*
 * Feeds queued file reads to an async worker one chunk at a time. Pump picks an entry, publishes
 * it in `reading` and submits the single shared request; Execute then reads the chunk, and
 * Complete either requeues the entry for its next chunk or stores the final state. An entry is
 * thus in the linked queue or in `reading`, and Cancel and Clear have to handle both places. While
 * `reading` is set or the media popup is up, Pump starts nothing.
 */
#include "hpl/code/loader/readqueue.h"

#include "hpl/code/game/game.h"
#include "common/code/menus/popup.h"
#include "core/wstr.h"
#include "file/file.h"

namespace {

constexpr uint32_t kMediaPopupMessage = 0xAD5B7F4Du;

READQUEUE g_queue;
int32_t g_requests = 0;

ZQASYNCTHREAD* Worker() { return g_queue.worker ? g_queue.worker : AsyncThread_Get(); }

// Linking the entry to itself makes a second Unlink harmless and lets Cancel tell that it is in no
// queue.
void Unlink(READQUEUE_ENTRY* entry)
{
    entry->previous->next = entry->next;
    entry->next->previous = entry->previous;
    entry->previous = entry;
    entry->next = entry;
}

void PushBack(READQUEUE_ENTRY* entry)
{
    READQUEUE_ENTRY* head = &g_queue.head;
    entry->previous = head->previous;
    entry->next = head;
    head->previous->next = entry;
    head->previous = entry;
}

int32_t IsQueued(const READQUEUE_ENTRY* entry)
{
    for (READQUEUE_ENTRY* e = g_queue.head.next; e != &g_queue.head; e = e->next) {
        if (e == entry) return 1;
    }
    return 0;
}

int32_t ChunkOf(const READQUEUE_ENTRY* entry)
{
    return entry->remaining < READQUEUE_CHUNK_BYTES ? entry->remaining : READQUEUE_CHUNK_BYTES;
}

// Asking has an effect: on success the request is gone from the worker. The 0 means without
// waiting, where Cancel's last resort passes 1.
int32_t TryWithdraw() { return AsyncThread_CancelRequest(Worker(), &g_queue.request, 0); }

POPUP_DIALOG g_mediaPopup;

int32_t PopupTick(POPUP_DIALOG*, float) { return ReadQueue_MediaPopupCallback(nullptr); }

}  // namespace

void READQUEUE_ASYNC_REQUEST::Execute()
{
    READQUEUE_ENTRY* entry = g_queue.reading;
    result = 0;
    if (entry == nullptr) return;
    const int32_t chunk = ChunkOf(entry);
    ZQFILEHANDLE handle;
    FileHandle_Init(&handle);
    if (!File_OpenForRead(&handle, entry->fileName)) return;
    const bool read = FileHandle_Read(&handle, entry->destination, static_cast<uint64_t>(entry->offset),
                                      static_cast<uint32_t>(chunk));
    // Closed even after a failed read; a failed close fails the chunk too. No file stays open
    // between chunks.
    const bool closed = FileHandle_Close(&handle);
    result = read && closed ? 1 : 0;
}

// Advances the entry only after a good chunk, by the size Execute used, as `remaining` has not
// changed since. A 12 MiB file takes three requests of 5, 5 and 2 MiB. On the last chunk or a
// failure the result becomes the state directly: 1 is READQUEUE_DONE, 0 is READQUEUE_IDLE.
void READQUEUE_ASYNC_REQUEST::Complete()
{
    READQUEUE_ENTRY* entry = g_queue.reading;
    g_queue.reading = nullptr;
    if (entry == nullptr) return;
    const int32_t chunk = ChunkOf(entry);
    if (result == 1 && chunk < entry->remaining) {
        entry->offset += chunk;
        entry->destination += chunk;
        entry->remaining -= chunk;
        entry->state = READQUEUE_QUEUED;
        PushBack(entry);
    } else {
        entry->state = result;
    }
}

void ReadQueue_Init()
{
    g_queue.reading = nullptr;
    g_queue.popupShowing = 0;
    g_queue.head.previous = &g_queue.head;
    g_queue.head.next = &g_queue.head;
    g_queue.worker = nullptr;
    g_requests = 0;
}

void ReadQueue_SetWorker(ZQASYNCTHREAD* worker) { g_queue.worker = worker; }
READQUEUE* ReadQueue_Get() { return &g_queue; }
int32_t ReadQueue_GetRequestCount() { return g_requests; }

// The entry must be in no queue and not being read, because it is linked without being unlinked
// first. Entry and destination must outlive the read or be cancelled.
void ReadQueue_Add(READQUEUE_ENTRY* entry, const char16_t* name, void* destination, int32_t offset, int32_t size)
{
    if (g_queue.head.next == nullptr) ReadQueue_Init();
    Str_CopyBounded(entry->fileName, name, READQUEUE_NAME_LENGTH);
    entry->destination = static_cast<uint8_t*>(destination);
    entry->offset = offset;
    entry->remaining = size;
    entry->state = READQUEUE_QUEUED;
    PushBack(entry);
}

int32_t ReadQueue_IsWorkerBusy()
{
    ZQASYNCTHREAD* worker = Worker();
    Lock_Enter(&worker->pendingLock);
    // The pending list is a ring, so a head that does not point at itself means requests are
    // waiting.
    const int32_t busy = worker->current != nullptr || worker->pending.next != &worker->pending ? 1 : 0;
    Lock_Leave(&worker->pendingLock);
    return busy;
}

int32_t ReadQueue_GetOrderingValue(const char16_t* name)
{
    // Our devices keep no placement order on their media: every known file ranks the same.
    FILE_INFO info = {};
    return File_GetFileInfo(&info, name) ? 0 : READQUEUE_NO_ORDER;
}

void ReadQueue_Pump()
{
    if (g_queue.head.next == nullptr) ReadQueue_Init();
    if (g_queue.reading != nullptr || g_queue.popupShowing || g_queue.head.next == &g_queue.head) return;
    if (ReadQueue_IsWorkerBusy()) return;
    READQUEUE_ENTRY* best = nullptr;
    int32_t bestValue = 0;
    for (READQUEUE_ENTRY* e = g_queue.head.next; e != &g_queue.head; e = e->next) {
        const int32_t value = ReadQueue_GetOrderingValue(e->fileName);
        // Known files all rank 0, so the newest entry is read first. A file requeued at the tail
        // by Complete therefore goes on with its next chunk unless another known file was added
        // after it.
        if (best == nullptr || value <= bestValue) {  // on a tie the later entry wins
            best = e;
            bestValue = value;
        }
    }
    // Set before the submit, because Execute takes its entry from here and the worker may start at
    // once. If the submit fails the entry is still linked and a later Pump tries again.
    g_queue.reading = best;
    if (AsyncThread_Submit(Worker(), &g_queue.request) == ASYNC_INVALID_ID) {
        g_queue.reading = nullptr;
        return;
    }
    ++g_requests;
    best->state = READQUEUE_READING;
    Unlink(best);
}

int32_t ReadQueue_Cancel(READQUEUE_ENTRY* entry, int32_t wait)
{
    if (entry->state == READQUEUE_IDLE || entry->state == READQUEUE_DONE) return 1;
    if (g_queue.reading != entry) {
        if (!IsQueued(entry)) return 0;
        Unlink(entry);
        entry->state = READQUEUE_IDLE;
        return 1;
    }
    if (!TryWithdraw()) {
        if (!wait) return 0;
        int32_t popupShown = 0;
        while (g_queue.reading != nullptr && entry->state != READQUEUE_IDLE && entry->state != READQUEUE_DONE) {
            Lib_Update();
            const int32_t withdrawn = TryWithdraw();
            if (Game_IsMediaPresent()) {
                if (withdrawn) break;
            } else if (!popupShown) {
                popupShown = 1;
                TEXT_HANDLE message = 0;
                TextHandle_SetStaticId(&message, kMediaPopupMessage);
                // Keeps Pump from starting another read while the popup is up.
                g_queue.popupShowing = 1;
                Popup_Show(&g_mediaPopup, message, nullptr, PopupTick, nullptr, 0, -1, nullptr, 0, 0);
                g_queue.popupShowing = 0;
                TextHandle_Release(&message);
                break;
            }
        }
    }
    // The popup can close with the read still running: the worker must let go of the buffer
    // before the owner may free it.
    if (g_queue.reading == entry && !TryWithdraw()) AsyncThread_CancelRequest(Worker(), &g_queue.request, 1);
    g_queue.reading = nullptr;
    // If a chunk finished during the wait, Complete may have put the entry back in the queue for
    // the next one.
    if (entry->previous != entry && IsQueued(entry)) Unlink(entry);
    entry->state = READQUEUE_IDLE;
    return 1;
}

int32_t ReadQueue_MediaPopupCallback(void*)
{
    return g_queue.reading != nullptr && !TryWithdraw() ? 1 : 0;
}

void ReadQueue_Clear()
{
    if (g_queue.head.next == nullptr) ReadQueue_Init();
    // Pump unlinked the entry being read, so the loop below would miss it.
    if (g_queue.reading != nullptr) {
        AsyncWorker_CancelAndWait(Worker(), &g_queue.request);
        g_queue.reading->state = READQUEUE_IDLE;
        g_queue.reading = nullptr;
    }
    while (g_queue.head.next != &g_queue.head) {
        READQUEUE_ENTRY* e = g_queue.head.next;
        Unlink(e);
        e->state = READQUEUE_IDLE;
    }
}
