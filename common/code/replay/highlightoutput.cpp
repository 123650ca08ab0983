// The export's output handlers: a file through the file devices, the upload stream, and caller
// memory.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/code/helpers/helpers.h"
#include "common/code/leaguedata/leaguerecord.h"
#include "common/code/menus/popup.h"
#include "common/code/onlineclient/onlinecontent.h"
#include "common/code/replay/highlightexport.h"
#include "common/code/shell/gameloop.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/hash.h"
#include "core/wstr.h"
#include "file/file.h"

uint8_t HighlightExport_ToneCurve(uint32_t value)
{
    if (value > 255u) value = 255u;
    const uint32_t v = value <= 160u ? value * 5u / 4u : (55u * value - 8800u) / 95u + 200u;
    return static_cast<uint8_t>(v > 255u ? 255u : v);
}

// ---- File ----

int32_t HIGHLIGHT_EXPORT_FILE_HANDLER::Open(const char16_t* path)
{
    CloseFile();
    failed = 0;
    position = 0;
    if (path == nullptr) return 0;
    Str_CopyBounded(name, path, 64);
    // "game:\" names the game folder; no device carries that name, so the rest goes to the
    // game-folder device instead of being handed whole to the default device.
    static constexpr char16_t kGame[] = u"game:";
    const uint32_t prefix = sizeof kGame / sizeof kGame[0] - 1;
    bool onGame = !File_IsDeviceRegistered(Hash_Wide(kGame, prefix));
    for (uint32_t i = 0; onGame && i < prefix; ++i) onGame = name[i] == kGame[i];
    bool created = false;
    if (onGame) {
        const char16_t* rest = name + prefix;
        while (*rest == u'\\' || *rest == u'/') ++rest;
        File_DeleteFileOnDevice(rest, FILE_DEVICE_GAME);
        created = File_CreateForWriteOnDevice(&file, FILE_DEVICE_GAME, rest);
    } else {
        File_DeleteFile(name);
        created = File_CreateForWrite(&file, name);
    }
    if (!created) {
        failed = 1;
        return 0;
    }
    return 1;
}

void HIGHLIGHT_EXPORT_FILE_HANDLER::CloseFile()
{
    if (file.device != nullptr) FileHandle_Close(&file);
}

int32_t HIGHLIGHT_EXPORT_FILE_HANDLER::Write(const void* data, uint32_t count)
{
    // A file that could not be created takes nothing: the failure stays on the handler.
    if (file.device == nullptr || !FileHandle_Write(&file, data, static_cast<uint64_t>(position), count)) {
        failed = 1;
        return 0;
    }
    position = static_cast<int32_t>(file.position);
    return 1;
}

int32_t HIGHLIGHT_EXPORT_FILE_HANDLER::Seek(int32_t to)
{
    if (to < 0) {
        failed = 1;
        return 0;
    }
    position = to;
    return 1;
}

// ---- Memory ----

int32_t HIGHLIGHT_EXPORT_BUFFER_HANDLER::Write(const void* data, uint32_t count)
{
    if (buffer == nullptr || count > capacity || used > capacity - count) {
        overflowed = 1;
        return 0;
    }
    std::memcpy(buffer + used, data, count);
    used += count;
    if (used > length) length = used;
    return 1;
}

int32_t HIGHLIGHT_EXPORT_BUFFER_HANDLER::Seek(int32_t to)
{
    if (to < 0 || static_cast<uint32_t>(to) > length) return 0;
    used = static_cast<uint32_t>(to);
    return 1;
}

// ---- Upload ----

namespace {

constexpr int32_t kHeadBytes = 8;
constexpr int32_t kFullAbove = HIGHLIGHT_UPLOAD_BLOCK_SIZE - 1;  // the writer waits past it
constexpr uint32_t kUploadKind = 1;
constexpr uint32_t kUploadValue = 0x80000;
constexpr uint32_t kWaitTitle = 0xAA1F5D4Du;
constexpr uint32_t kFailedMessage = 0x2456353Bu;

// The service answers the one upload that runs.
HIGHLIGHT_EXPORT_UPLOAD_HANDLER* g_upload = nullptr;
ONLINE_UPLOAD_RECORD g_request;

void PutInt(uint8_t* at, int32_t value) { std::memcpy(at, &value, 4); }
int32_t GetInt(const uint8_t* at)
{
    int32_t v = 0;
    std::memcpy(&v, at, 4);
    return v;
}

// Each chunk's answer: the upload's handle first of the pair the service sends.
void OnServiceAnswer(int32_t code, void* data)
{
    const int32_t handle = data != nullptr ? static_cast<int32_t>(static_cast<const uint32_t*>(data)[0]) : 0;
    if (g_upload != nullptr) g_upload->OnComplete(code, handle);
}

bool Cancelled(HIGHLIGHT_EXPORT* job)
{
    return job != nullptr && job->cancelEvent.handle != nullptr && Event_IsSignalled(&job->cancelEvent);
}

bool ThreadEnded(HIGHLIGHT_EXPORT* job) { return job == nullptr || job->thread.busy.load() == 2; }

int32_t UploadDone(const char16_t*)
{
    if (g_upload == nullptr) return 1;
    g_upload->Pump();
    const int32_t s = g_upload->state.load();
    return s == HIGHLIGHT_EXPORT_UPLOAD_HANDLER::STATE_DONE || s == HIGHLIGHT_EXPORT_UPLOAD_HANDLER::STATE_FAILED;
}

}  // namespace

HIGHLIGHT_EXPORT_UPLOAD_HANDLER::HIGHLIGHT_EXPORT_UPLOAD_HANDLER()
{
    Lock_Init(&lock);
    buffer = static_cast<uint8_t*>(
        Main_GetGameHeap()->Alloc(HIGHLIGHT_UPLOAD_BUFFER_SIZE, 4, 0, u"highlightupload", __LINE__));
    Event_Create(&spaceEvent, 0);
    Event_Create(&dataEvent, 0);
    Event_Signal(&spaceEvent, 0);
}

HIGHLIGHT_EXPORT_UPLOAD_HANDLER::~HIGHLIGHT_EXPORT_UPLOAD_HANDLER()
{
    if (g_upload == this) g_upload = nullptr;
    if (spaceEvent.handle != nullptr) Event_Close(&spaceEvent);
    if (dataEvent.handle != nullptr) Event_Close(&dataEvent);
    if (buffer != nullptr) Main_GetGameHeap()->Free(buffer, u"highlightupload", __LINE__);
    buffer = nullptr;
    Lock_Destroy(&lock);
}

int32_t HIGHLIGHT_EXPORT_UPLOAD_HANDLER::Open(HIGHLIGHT_EXPORT* exportJob, const char16_t* name)
{
    if (buffer == nullptr || spaceEvent.handle == nullptr || dataEvent.handle == nullptr) return 0;
    job = exportJob;
    g_upload = this;
    Lock_Enter(&lock);
    used = 0;
    position = length = lastSent = blockHead = blockBytes = serviceHandle = 0;
    Lock_Leave(&lock);
    Event_Reset(&dataEvent);
    Event_Signal(&spaceEvent, 0);
    state.store(STATE_REQUEST);
    int32_t first = 0, second = 0;
    OnlineLeague_GetIdentifiers(&first, &second);
    char narrow[32];
    std::snprintf(narrow, sizeof narrow, "%i,%i", static_cast<int>(first), static_cast<int>(second));
    for (int32_t i = 0; i < 32; ++i) description[i] = static_cast<char16_t>(narrow[i]);
    // The request outlives the call: the service may read it until it answers.
    ONLINE_UPLOAD_RECORD& d = g_request;
    d = ONLINE_UPLOAD_RECORD{};
    Str_CopyBounded(d.title, name, ONLINE_CONTENT_TITLE_UNITS + 1);
    d.kind = kUploadKind;
    d.room = kUploadValue;
    Str_CopyBounded(d.text, description, 32);
    // The four bytes sent with the request stand as the first block's data; the service's
    // answer (perhaps at once) takes them out.
    Lock_Enter(&lock);
    PutInt(buffer, 4);
    PutInt(buffer + 4, 0);
    used = kHeadBytes + 4;
    blockHead = 0;
    blockBytes = 4;
    position = length = lastSent = 4;
    Lock_Leave(&lock);
    static const char kRiff[4] = {'R', 'I', 'F', 'F'};
    const int32_t asked = OnlineContent_UploadBegin(&d, kRiff, 4, OnServiceAnswer);
    // A refusal, or a failed answer, leaves no upload running.
    if (!asked || state.load() == STATE_FAILED) {
        state.store(STATE_FAILED);
        g_upload = nullptr;
        return 0;
    }
    int32_t requested = STATE_REQUEST;
    state.compare_exchange_strong(requested, STATE_SENDING);
    return 1;
}

bool HIGHLIGHT_EXPORT_UPLOAD_HANDLER::WaitForSpace()
{
    for (;;) {
        if (Cancelled(job) || state.load() == STATE_FAILED) return false;
        // Woken by the sender's room or by a cancel (which signals the space).
        if (Event_Wait(&spaceEvent, THREAD_WAIT_FOREVER) && !Cancelled(job) && state.load() != STATE_FAILED) return true;
    }
}

// With the lock held: a buffer past the mark stops the writer first, then lets the sender go, so
// an answer that arrives at once cannot leave the writer stopped with nothing to send.
void HIGHLIGHT_EXPORT_UPLOAD_HANDLER::AfterAppend()
{
    if (used > kFullAbove) {
        Event_Reset(&spaceEvent);
        Event_Signal(&dataEvent, 0);
    }
}

void HIGHLIGHT_EXPORT_UPLOAD_HANDLER::StoreBlockCount() { PutInt(buffer + blockHead, blockBytes); }

int32_t HIGHLIGHT_EXPORT_UPLOAD_HANDLER::Write(const void* data, uint32_t count)
{
    if (count > static_cast<uint32_t>(HIGHLIGHT_UPLOAD_BUFFER_SIZE - HIGHLIGHT_UPLOAD_BLOCK_SIZE - kHeadBytes)) return 0;
    if (!WaitForSpace()) return 1;  // a cancelled export drops its bytes
    Lock_Enter(&lock);
    std::memcpy(buffer + used, data, count);
    position += static_cast<int32_t>(count);
    used += static_cast<int32_t>(count);
    if (position > length) length = position;
    blockBytes += static_cast<int32_t>(count);
    AfterAppend();
    Lock_Leave(&lock);
    return 1;
}

int32_t HIGHLIGHT_EXPORT_UPLOAD_HANDLER::Seek(int32_t to)
{
    if (!WaitForSpace()) return 1;
    Lock_Enter(&lock);
    StoreBlockCount();
    if (to < 0 || to > length) {
        Lock_Leave(&lock);
        return 0;
    }
    blockHead = used;
    position = to;
    blockBytes = 0;
    PutInt(buffer + used, 0);
    PutInt(buffer + used + 4, to);
    used += kHeadBytes;
    AfterAppend();
    Lock_Leave(&lock);
    return 1;
}

int32_t HIGHLIGHT_EXPORT_UPLOAD_HANDLER::Tell()
{
    Lock_Enter(&lock);
    const int32_t p = position;
    Lock_Leave(&lock);
    return p;
}

int32_t HIGHLIGHT_EXPORT_UPLOAD_HANDLER::Close(MENU_CONTROLLER* menuSystem)
{
    if (Cancelled(job)) {
        OnlineContent_UploadEnd(0, 1, nullptr);
        Event_Signal(&spaceEvent, 0);
        g_upload = nullptr;
        return 0;
    }
    // Until the last block went (or the upload failed) a waiting popup stays up; without a menu
    // system to run it the export's end pumps the upload itself.
    if (menuSystem != nullptr) {
        TEXT_HANDLE title;
        TextHandle_FromId(&title, kWaitTitle);
        Popup_WaitUntil(menuSystem, nullptr, title, UploadDone, POPUP_STYLE_PERSPECTIVE_STATIC);
    }
    return 1;
}

void HIGHLIGHT_EXPORT_UPLOAD_HANDLER::Pump()
{
    if (dataEvent.handle == nullptr || !Event_IsSignalled(&dataEvent)) return;
    const int32_t s = state.load();
    if (s == STATE_DONE || s == STATE_FAILED) return;
    Lock_Enter(&lock);
    if (used <= kHeadBytes) {
        Lock_Leave(&lock);
        if (ThreadEnded(job)) {
            state.store(STATE_DONE);
            OnlineContent_UploadEnd(0, 0, nullptr);
            if (g_upload == this) g_upload = nullptr;
        } else {
            state.store(STATE_READY);
        }
        return;
    }
    if (s != STATE_READY) {
        Lock_Leave(&lock);
        return;
    }
    StoreBlockCount();
    const int32_t count = std::min<int32_t>(GetInt(buffer), HIGHLIGHT_UPLOAD_BLOCK_SIZE);
    const int32_t offset = GetInt(buffer + 4);
    lastSent = count;
    state.store(STATE_SENDING);
    Lock_Leave(&lock);
    OnlineContent_UploadChunk(static_cast<uint32_t>(serviceHandle), static_cast<uint32_t>(offset), buffer + kHeadBytes,
                              static_cast<uint32_t>(count));
}

void HIGHLIGHT_EXPORT_UPLOAD_HANDLER::OnComplete(int32_t error, int32_t handle)
{
    if (error != 0 || handle == 0) {
        state.store(STATE_FAILED);
        // Let a writer that waits for room see the failure.
        Event_Signal(&spaceEvent, 0);
        if (job != nullptr && job->active) {
            if (MENU_CONTROLLER* menus = Main_GetMenuSystem(); menus != nullptr) {
                TEXT_HANDLE message;
                TextHandle_FromId(&message, kFailedMessage);
                Popup_ShowMessage(menus, message, -1);
            }
            HighlightExport_Cancel(job);
        }
        return;
    }
    Lock_Enter(&lock);
    serviceHandle = handle;
    if (blockHead == 0) StoreBlockCount();
    const int32_t firstCount = GetInt(buffer);
    if (firstCount > lastSent) {
        // Only part of the first block went: the rest moves down behind its head.
        std::memmove(buffer + kHeadBytes, buffer + kHeadBytes + lastSent, static_cast<size_t>(used - kHeadBytes - lastSent));
        used -= lastSent;
        PutInt(buffer + 4, GetInt(buffer + 4) + lastSent);
        if (blockHead == 0) {
            blockBytes -= lastSent;
            PutInt(buffer, blockBytes);
        } else {
            PutInt(buffer, firstCount - lastSent);
            blockHead -= lastSent;
        }
    } else if (blockHead > 0) {
        const int32_t gone = kHeadBytes + firstCount;
        std::memmove(buffer, buffer + gone, static_cast<size_t>(used - gone));
        used -= gone;
        blockHead -= gone;
    } else {
        PutInt(buffer, 0);
        PutInt(buffer + 4, position);
        used = kHeadBytes;
        blockHead = 0;
        blockBytes = 0;
    }
    lastSent = 0;
    state.store(STATE_READY);
    // Room again: the writer goes on (the sender waits for the next full buffer).
    if (used < HIGHLIGHT_UPLOAD_BLOCK_SIZE && !ThreadEnded(job)) {
        Event_Reset(&dataEvent);
        Event_Signal(&spaceEvent, 0);
    }
    Lock_Leave(&lock);
}
