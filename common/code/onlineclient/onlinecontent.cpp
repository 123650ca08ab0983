/*
 * Client side of the content service: it sends requests, decodes the replies and keeps one
 * transfer and one held buffer. A request stores its callback in g_slots and is queued by Send;
 * OnlineContent_Handle later routes the reply to a handler that decodes it and calls that slot.
 * Downloads have no callback: OnChunk fills g_transfer's buffer, and callers poll the status and
 * the counts. The held buffer can be a download's target, so allocating, finishing and freeing it
 * all look at g_transfer too. The fetch at the end drives a search and a download from the frame
 * loop through these same functions.
 */
#include "common/code/onlineclient/onlinecontent.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "common/code/onlineclient/onlineservices.h"
#include "core/debugout.h"

namespace {

// One waiting callback for each kind of request. A second request of the same kind replaces the
// first one's callback, because replies are matched by message type alone. A null slot means
// nobody waits.
struct SLOTS {
    ONLINE_CALLBACK list, categories, upload, id, batch, result;
};

// The one transfer in progress. Uploads use only the status; the buffer and the counts belong to
// downloads. The buffer is borrowed and is not freed through this struct.
struct TRANSFER {
    uint8_t* buffer;
    // Zero when no buffer was given. OnChunk keeps received at or below this, and its subtractions
    // depend on that.
    uint32_t capacity;
    // Starts as the caller's figure, then follows the total each chunk reports. Fail and an empty
    // closing chunk pull it down to the received count.
    uint32_t expected;
    uint32_t received;
    int32_t status;
};

// The transfer buffer the screens share.
struct HELD {
    std::vector<uint8_t> bytes;
    // Kept apart from the byte count, so that a stored file of zero bytes still counts as held.
    bool present;
    uint32_t size;
    uint64_t stamp;
};

SLOTS g_slots;
TRANSFER g_transfer;
ONLINE_CONTENT_REFUSALS g_refusals;

// Built at the first call rather than at program start, so it does not depend on the order in
// which globals are constructed.
HELD& Held()
{
    static HELD held;
    return held;
}

bool SignedIn() { return OnlineClient_GetSessionState() == ONLINE_SESSION_SIGNED_IN; }

// Leaves the slots alone: a request refused here was never stored, and an earlier request of the
// same kind may still be waiting for its reply.
void Answer(ONLINE_CALLBACK callback, int32_t code)
{
    if (callback != nullptr) callback(code, nullptr);
}

// Empties the slot before calling, so the callback may start the same kind of request again.
// Clearing it afterwards would wipe out the callback that new request had just stored.
void TakeCallback(ONLINE_CALLBACK* slot, int32_t code, void* data)
{
    const ONLINE_CALLBACK callback = *slot;
    *slot = nullptr;
    if (callback != nullptr) callback(code, data);
}

// The message's fields, with `length` bytes of a second buffer behind them. A full send queue
// leaves the slot set and returns 0.
int32_t Send(uint8_t type, uint8_t flag, const ONLINE_MSG_WRITER& w, const uint8_t* start, const void* data2 = nullptr,
             uint32_t length2 = 0)
{
    // A message whose fields did not all fit is not sent in part.
    if (w.broken) return 0;
    // The payload length is the distance from start to the writer's position, so start must be the
    // array the writer was opened on.
    return OnlineClient_SendMessage(ONLINE_CONTENT_SERVICE, type, 0, flag, start, static_cast<uint32_t>(w.at - start), data2,
                                    length2) > 0
               ? 1
               : 0;
}

// The rules while not signed in: searches call back (6, none); the upload's close and the result
// fail the transfer and call back (-1, none).
bool MaySearch(ONLINE_CALLBACK callback)
{
    if (SignedIn()) return true;
    Answer(callback, 6);
    return false;
}

bool MayClose(ONLINE_CALLBACK callback)
{
    if (SignedIn()) return true;
    g_transfer.status = ONLINE_TRANSFER_FAILED;
    Answer(callback, -1);
    return false;
}

// A request of 32-bit words whose answer goes to `slot`.
int32_t RequestWords(uint8_t type, uint8_t flag, ONLINE_CALLBACK* slot, ONLINE_CALLBACK callback, std::initializer_list<uint32_t> words)
{
    // Room for four words, which is what the category request sends; a longer list needs a larger
    // array.
    uint8_t payload[16];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    for (uint32_t word : words) OnlineMsg_WriteU32(&w, word);
    *slot = callback;
    return Send(type, flag, w, payload);
}

// A wide string of at most `units` characters (longer ones are cut there).
void WriteBounded(ONLINE_MSG_WRITER* w, const char16_t* text, uint32_t units)
{
    // The copy is zeroed and has one unit more than the longest text, so a terminator always
    // remains. With a limit of 128, a text of 300 characters goes out as its first 128; a null
    // text goes out empty.
    char16_t copy[ONLINE_CONTENT_TEXT_UNITS + 1] = {};
    const uint32_t n = units < ONLINE_CONTENT_TEXT_UNITS ? units : static_cast<uint32_t>(ONLINE_CONTENT_TEXT_UNITS);
    for (uint32_t i = 0; text != nullptr && i < n && text[i] != 0; ++i) copy[i] = text[i];
    OnlineMsg_WriteWideString(w, copy);
}

// Passes each decoded entry to the list callback, then ends with a null one. Fields are read in
// wire order, which differs from the struct's order: words[2] comes only after the texts.
void OnList(ONLINE_MSG_READER* r)
{
    if (g_slots.list == nullptr) return;
    uint32_t count = 0;
    OnlineMsg_ReadU32(r, &count);
    // Static and overwritten by each entry, so the callback must copy whatever it wants to keep.
    static ONLINE_CONTENT_ENTRY e;
    for (uint32_t i = 0; i < count && !r->broken; ++i) {
        std::memset(&e, 0, sizeof e);
        OnlineMsg_ReadU64(r, &e.item);
        OnlineMsg_ReadU64(r, &e.owner);
        OnlineMsg_ReadU32(r, &e.words[0]);
        OnlineMsg_ReadU32(r, &e.words[1]);
        OnlineMsg_ReadU32(r, &e.words[3]);
        OnlineMsg_ReadU32(r, &e.words[4]);
        OnlineMsg_ReadU32(r, &e.words[5]);
        OnlineMsg_ReadWideString(r, e.ownerName, ONLINE_CONTENT_NAME_UNITS);
        OnlineMsg_ReadU32(r, &e.size);
        OnlineMsg_ReadWideString(r, e.label, ONLINE_CONTENT_LABEL_UNITS);
        OnlineMsg_ReadWideString(r, e.title, ONLINE_CONTENT_TITLE_UNITS);
        OnlineMsg_ReadWideString(r, e.text, ONLINE_CONTENT_TEXT_UNITS);
        OnlineMsg_ReadU32(r, &e.words[2]);
        OnlineMsg_ReadBytes(r, e.digest, sizeof e.digest);
        OnlineMsg_ReadDate(r, &e.date);
        OnlineMsg_ReadTime(r, &e.time);
        // One test covers all the reads above, since the broken mark stays set once a read fails.
        // It comes before the clock conversion and the callback, so a half-read entry reaches
        // neither.
        if (r->broken) {
            ++g_refusals.entries;
            break;
        }
        OnlineClock_ToLocal(&e.date, &e.time);
        g_slots.list(0, &e);
    }
    // Entries already delivered stand even when a later one was cut short, and the closing call
    // has code 0 either way; the refusal count is what shows the difference.
    TakeCallback(&g_slots.list, 0, nullptr);
}

void OnCategories(ONLINE_MSG_READER* r)
{
    if (g_slots.categories == nullptr) return;
    uint32_t count = 0;
    OnlineMsg_ReadU32(r, &count);
    // Lives on the stack, so the pointer given to the callback is good only during that call.
    ONLINE_CONTENT_CATEGORY c;
    for (uint32_t i = 0; i < count && !r->broken; ++i) {
        std::memset(&c, 0, sizeof c);
        OnlineMsg_ReadU64(r, &c.id);
        OnlineMsg_ReadWideString(r, c.name, ONLINE_CONTENT_NAME_UNITS);
        OnlineMsg_ReadU32(r, &c.kind);
        OnlineMsg_ReadWideString(r, c.label, ONLINE_CONTENT_LABEL_UNITS);
        for (uint32_t& word : c.words) OnlineMsg_ReadU32(r, &word);
        if (r->broken) {
            ++g_refusals.entries;
            break;
        }
        g_slots.categories(0, &c);
    }
    TakeCallback(&g_slots.categories, 0, nullptr);
}

void FinishDownload()
{
    HELD& h = Held();
    // The pointer comparison tells whether this download went into the held buffer. One into a
    // caller's own buffer leaves the held size and stamp untouched, and so does a transfer already
    // marked failed.
    if (h.present && g_transfer.buffer == h.bytes.data() && g_transfer.status == ONLINE_TRANSFER_IDLE) {
        h.size = g_transfer.received;
        ONLINE_DATE date;
        ONLINE_TIME time;
        OnlineClock_Get(&date, &time);
        TIME_MS stamp = 0;
        OnlineClock_ToTime(&stamp, &date, &time);
        h.stamp = stamp;
    }
}

// Setting expected to the received count makes IsComplete answer 1, so code that waits for
// completion stops waiting; it has to check the status to see that the transfer failed.
void Fail()
{
    g_transfer.status = ONLINE_TRANSFER_FAILED;
    g_transfer.expected = g_transfer.received;
    ++g_refusals.chunks;
}

// A chunk is refused before any byte is copied when it would pass the buffer's end, wherever its
// offset puts it; a failed transfer stays failed until the next download begins.
void OnChunk(ONLINE_MSG_READER* r)
{
    uint32_t total = 0, offset = 0, length = 0;
    OnlineMsg_ReadU32(r, &total);
    OnlineMsg_ReadU32(r, &offset);
    OnlineMsg_ReadU32(r, &length);
    // With no buffer, or after a failure, the chunk is only counted and the transfer's state stays
    // as it is.
    if (g_transfer.buffer == nullptr || g_transfer.status == ONLINE_TRANSFER_FAILED) {
        ++g_refusals.chunks;
        return;
    }
    if (r->broken) {
        Fail();
        return;
    }
    g_transfer.status = ONLINE_TRANSFER_IDLE;
    g_transfer.expected = total;
    // An empty chunk ends the download at what has arrived: with 3000 of 4096 bytes received,
    // expected becomes 3000 and the held size follows. At offset 0 it means failure instead, and
    // FinishDownload then does nothing.
    if (length == 0) {
        g_transfer.expected = g_transfer.received;
        if (offset == 0) g_transfer.status = ONLINE_TRANSFER_FAILED;
        FinishDownload();
        return;
    }
    const uint32_t capacity = g_transfer.capacity;
    // Written as subtractions because offset + length could wrap: 0xFFFFFFF0 + 0x20 gives 0x10,
    // which would look small. The offset is compared with the capacity first, so capacity - offset
    // cannot go below zero. With a capacity of 1000, offset 900 and length 200 fail because only
    // 100 bytes remain there.
    if (length > capacity - g_transfer.received || offset > capacity || length > capacity - offset) {
        Fail();
        return;
    }
    if (OnlineMsg_ReadBytes(r, g_transfer.buffer + offset, static_cast<int32_t>(length)) == 0) {
        Fail();
        return;
    }
    // Counts bytes rather than the furthest position, so chunks may arrive in any order. With a
    // total of 2500, chunks of 1000, 1000 and 500 finish at the third.
    g_transfer.received += length;
    if (g_transfer.received == g_transfer.expected) FinishDownload();
}

// Handles the replies to both the opening and the later chunks. The slot is called but not
// cleared, because one callback serves the whole upload until OnUploadEnd drops it.
void OnUpload(ONLINE_MSG_READER* r)
{
    uint32_t code = 0;
    // Static, so the pointer outlives this call, but the next accepted chunk overwrites both
    // words.
    static uint32_t pair[2];
    OnlineMsg_ReadU32(r, &code);
    if (!r->broken && code == 0) {
        OnlineMsg_ReadU32(r, &pair[0]);
        OnlineMsg_ReadU32(r, &pair[1]);
    }
    if (r->broken) code = static_cast<uint32_t>(-1);
    if (code != 0) g_transfer.status = ONLINE_TRANSFER_FAILED;
    if (g_slots.upload != nullptr) g_slots.upload(static_cast<int32_t>(code), code == 0 ? pair : nullptr);
}

void OnUploadEnd(ONLINE_MSG_READER* r)
{
    uint32_t code = 0;
    static uint64_t item;
    item = 0;
    OnlineMsg_ReadU32(r, &code);
    if (!r->broken && code == 0) OnlineMsg_ReadU64(r, &item);
    if (r->broken) code = static_cast<uint32_t>(-1);
    // Sets the final status before the callback runs, so a callback that asks for the status sees
    // the result.
    g_transfer.status = code == 0 ? ONLINE_TRANSFER_IDLE : ONLINE_TRANSFER_FAILED;
    // No more chunk replies are expected once the upload is closed, so the callback kept since
    // UploadBegin goes here.
    g_slots.upload = nullptr;
    TakeCallback(&g_slots.id, static_cast<int32_t>(code), code == 0 ? &item : nullptr);
}

void OnBatch(ONLINE_MSG_READER* r)
{
    if (g_slots.batch == nullptr) return;
    // The record and its items are static: the callback gets pointers into them, and the next
    // batch overwrites both.
    static ONLINE_CONTENT_BATCH_RECORD batch;
    static ONLINE_CONTENT_BATCH_ITEM items[ONLINE_CONTENT_BATCH_MAX];
    std::memset(&batch, 0, sizeof batch);
    uint8_t count = 0;
    OnlineMsg_ReadU8(r, &count);
    if (r->broken || count == 0) {
        if (r->broken) ++g_refusals.entries;
        TakeCallback(&g_slots.batch, 0, nullptr);
        return;
    }
    OnlineMsg_ReadU64(r, &batch.id);
    OnlineMsg_ReadU32(r, &batch.word);
    OnlineMsg_ReadWideString(r, batch.title, ONLINE_CONTENT_TITLE_UNITS);
    ONLINE_CONTENT_BATCH_ITEM spare;
    for (uint32_t i = 0; i < count && !r->broken; ++i) {
        // Items past the 50 kept are read over and dropped.
        const bool kept = i < ONLINE_CONTENT_BATCH_MAX;
        // Extra items must still be decoded, because their texts vary in length and the reader has
        // to pass them to stay in step. Of 60 items, 50 are kept, 10 are added to the refusals,
        // and the count handed over is 50.
        ONLINE_CONTENT_BATCH_ITEM& item = kept ? items[i] : spare;
        std::memset(&item, 0, sizeof item);
        OnlineMsg_ReadU8(r, &item.bytes[0]);
        OnlineMsg_ReadU16(r, &item.first);
        OnlineMsg_ReadU8(r, &item.bytes[1]);
        OnlineMsg_ReadU8(r, &item.bytes[2]);
        OnlineMsg_ReadU16(r, &item.second);
        OnlineMsg_ReadWideString(r, item.name, ONLINE_CONTENT_SHORT_UNITS);
        OnlineMsg_ReadWideString(r, item.secondName, ONLINE_CONTENT_SHORT_UNITS);
        for (auto& text : item.texts) OnlineMsg_ReadWideString(r, text, ONLINE_CONTENT_TITLE_UNITS);
        if (r->broken) break;
        if (kept) {
            batch.count = static_cast<uint8_t>(i + 1);
        } else {
            ++g_refusals.batchItems;
        }
    }
    // A batch cut short, or with a text past its room, is refused whole.
    if (r->broken) {
        ++g_refusals.entries;
        TakeCallback(&g_slots.batch, -1, nullptr);
        return;
    }
    batch.items = items;
    TakeCallback(&g_slots.batch, 0, &batch);
}

void OnResult(ONLINE_MSG_READER* r)
{
    uint32_t code = 0;
    OnlineMsg_ReadU32(r, &code);
    TakeCallback(&g_slots.result, r->broken ? -1 : static_cast<int32_t>(code), nullptr);
}

}  // namespace

// Decodes one message through a reader bounded by its payload length. Types without a case, such
// as the mark request's, are ignored.
void OnlineContent_Handle(const ONLINE_MESSAGE* m)
{
    ONLINE_MSG_READER r = OnlineMsg_Reader(m->payload, m->payloadLength);
    switch (m->type) {
        case ONLINE_CONTENT_LIST: OnList(&r); break;
        case ONLINE_CONTENT_DOWNLOAD: OnChunk(&r); break;
        case ONLINE_CONTENT_CATEGORIES: OnCategories(&r); break;
        case ONLINE_CONTENT_UPLOAD_BEGIN:
        case ONLINE_CONTENT_UPLOAD_CHUNK: OnUpload(&r); break;
        case ONLINE_CONTENT_UPLOAD_END: OnUploadEnd(&r); break;
        case ONLINE_CONTENT_BATCH: OnBatch(&r); break;
        case ONLINE_CONTENT_RESULT: OnResult(&r); break;
        default: break;
    }
}

// A start begins with no transfer and no refusals counted; a stop forgets the transfer, whose
// buffer is the caller's.
void OnlineContent_Start()
{
    g_slots = {};
    g_transfer = {};
    g_refusals = {};
    OnlineClient_RegisterService(ONLINE_CONTENT_SERVICE, OnlineContent_Handle);
}

void OnlineContent_Stop()
{
    g_slots = {};
    // Only the transfer is forgotten. The held buffer stays until OnlineContent_FreeDownload, and
    // the refusal counts can still be read.
    g_transfer = {};
    OnlineClient_RegisterService(ONLINE_CONTENT_SERVICE, nullptr);
}

ONLINE_CONTENT_REFUSALS OnlineContent_GetRefusals() { return g_refusals; }

int32_t OnlineContent_RequestList(const ONLINE_CONTENT_QUERY* q)
{
    if (!MaySearch(q->callback)) return 0;
    // Five words, one id and two full texts with their terminators: 20 + 8 + 1028 = 1056 bytes.
    uint8_t payload[4 * 5 + 8 + 2 * 2 * (ONLINE_CONTENT_TEXT_UNITS + 1)];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, q->word1);
    OnlineMsg_WriteU32(&w, q->word2);
    OnlineMsg_WriteId(&w, &q->id);
    WriteBounded(&w, q->text1, ONLINE_CONTENT_TEXT_UNITS);
    OnlineMsg_WriteU32(&w, q->word3);
    OnlineMsg_WriteU32(&w, q->word4);
    OnlineMsg_WriteU32(&w, q->word5);
    WriteBounded(&w, q->text2, ONLINE_CONTENT_TEXT_UNITS);
    g_slots.list = q->callback;
    return Send(ONLINE_CONTENT_LIST, 1, w, payload);
}

// Resets the transfer before sending, so a new download replaces the old one and clears its
// failure. The buffer must stay valid until the transfer ends or is replaced, because OnChunk
// writes straight into it.
int32_t OnlineContent_Download(void* buffer, uint32_t capacity, uint32_t expected, uint32_t kind, uint64_t item,
                               const ONLINE_ID* owner, const char16_t* name, uint8_t flag)
{
    if (!SignedIn()) {
        g_transfer.received = g_transfer.capacity = g_transfer.expected = 0;
        return 0;
    }
    g_transfer.buffer = static_cast<uint8_t*>(buffer);
    // A null buffer gets no capacity, whatever the caller passed.
    g_transfer.capacity = buffer != nullptr ? capacity : 0;
    g_transfer.expected = expected;
    g_transfer.received = 0;
    g_transfer.status = ONLINE_TRANSFER_IDLE;
    uint8_t payload[4 + 8 + 8 + 2 * (ONLINE_CONTENT_TITLE_UNITS + 1) + 1];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, kind);
    OnlineMsg_WriteU64(&w, item);
    // The id is in the message only for this kind, so owner is not read for other kinds.
    if (kind == ONLINE_CONTENT_KIND_OWNED) OnlineMsg_WriteId(&w, owner);
    WriteBounded(&w, name, ONLINE_CONTENT_TITLE_UNITS);
    OnlineMsg_WriteU8(&w, flag);
    return Send(ONLINE_CONTENT_DOWNLOAD, 1, w, payload);
}

// No callback is stored and no reply is handled, so the return value is all the caller learns.
int32_t OnlineContent_Mark(uint64_t item, uint32_t value)
{
    if (!SignedIn()) return 0;
    uint8_t payload[12];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU64(&w, item);
    OnlineMsg_WriteU32(&w, value);
    return Send(ONLINE_CONTENT_MARK, 0, w, payload);
}

int32_t OnlineContent_RequestCategories(uint32_t a, uint32_t b, uint32_t c, uint32_t d, ONLINE_CALLBACK callback)
{
    if (!MaySearch(callback)) return 0;
    return RequestWords(ONLINE_CONTENT_CATEGORIES, 1, &g_slots.categories, callback, {a, b, c, d});
}

// Opens an upload and may carry its first chunk. The chunk travels as Send's second buffer, so
// payload needs room for the fields alone. After this come UploadChunk calls, then UploadEnd.
int32_t OnlineContent_UploadBegin(const ONLINE_UPLOAD_RECORD* u, const void* chunk, uint32_t length, ONLINE_CALLBACK callback)
{
    if (!SignedIn()) {
        Answer(callback, -1);
        return 0;
    }
    uint8_t payload[8 + 4 * 3 + 2 * (ONLINE_CONTENT_TITLE_UNITS + 1) + 2 * (ONLINE_CONTENT_TEXT_UNITS + 1) + 4 * 3];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU64(&w, u->item);
    OnlineMsg_WriteU32(&w, u->kind);
    OnlineMsg_WriteU32(&w, u->room);
    OnlineMsg_WriteU32(&w, u->value);
    WriteBounded(&w, u->title, ONLINE_CONTENT_TITLE_UNITS);
    WriteBounded(&w, u->text, ONLINE_CONTENT_TEXT_UNITS);
    OnlineMsg_WriteU32(&w, u->wordC);
    OnlineMsg_WriteU32(&w, u->total);
    // A null chunk is announced with length 0 whatever the caller passed, so the announced length
    // agrees with the bytes that follow.
    OnlineMsg_WriteU32(&w, chunk != nullptr ? length : 0);
    g_slots.upload = callback;
    g_transfer.status = ONLINE_TRANSFER_UPLOADING;
    return Send(ONLINE_CONTENT_UPLOAD_BEGIN, 0, w, payload, chunk, chunk != nullptr ? length : 0);
}

// Replies go to the callback given to UploadBegin. After a first chunk of 1000 bytes, the next one
// is sent with offset 1000. While not signed in, the transfer is failed without a callback.
int32_t OnlineContent_UploadChunk(uint32_t handle, uint32_t offset, const void* chunk, uint32_t length)
{
    if (!SignedIn()) {
        g_transfer.status = ONLINE_TRANSFER_FAILED;
        return 0;
    }
    uint8_t payload[12];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, handle);
    OnlineMsg_WriteU32(&w, offset);
    OnlineMsg_WriteU32(&w, chunk != nullptr ? length : 0);
    return Send(ONLINE_CONTENT_UPLOAD_CHUNK, 0, w, payload, chunk, chunk != nullptr ? length : 0);
}

// The answer arrives in its own slot, separate from the chunk callback, which OnUploadEnd clears.
int32_t OnlineContent_UploadEnd(uint32_t value, uint32_t abort, ONLINE_CALLBACK callback)
{
    if (!MayClose(callback)) return 0;
    return RequestWords(ONLINE_CONTENT_UPLOAD_END, 0, &g_slots.id, callback, {value, abort});
}

int32_t OnlineContent_RequestBatch(uint32_t value, ONLINE_CALLBACK callback)
{
    if (!MaySearch(callback)) return 0;
    return RequestWords(ONLINE_CONTENT_BATCH, 0, &g_slots.batch, callback, {value});
}

int32_t OnlineContent_SendResult(uint64_t item, ONLINE_CALLBACK callback)
{
    if (!MayClose(callback)) return 0;
    uint8_t payload[8];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU64(&w, item);
    g_slots.result = callback;
    return Send(ONLINE_CONTENT_RESULT, 0, w, payload);
}

float OnlineContent_Progress()
{
    // Avoids dividing zero by zero before a download has a size. With 512 of 2048 bytes received
    // the result is 0.25.
    if (g_transfer.expected == 0) return 0.0f;
    return static_cast<float>(g_transfer.received) / static_cast<float>(g_transfer.expected);
}

// Also 1 after a failure and when nothing was requested, since the two counts are then equal; read
// it together with the status.
int32_t OnlineContent_IsComplete() { return g_transfer.received == g_transfer.expected ? 1 : 0; }
int32_t OnlineContent_GetStatus() { return g_transfer.status; }
uint32_t OnlineContent_GetReceived() { return g_transfer.received; }
uint32_t OnlineContent_GetExpected() { return g_transfer.expected; }

// Replaces whatever was held. The bytes start zeroed, and the size is the full allocation until
// FinishDownload puts the received count there.
uint8_t* OnlineContent_AllocDownload(uint32_t size)
{
    OnlineContent_FreeDownload();
    HELD& h = Held();
    h.bytes.assign(size, 0);
    h.present = true;
    h.size = size;
    return h.bytes.data();
}

// The buffer is allocated before the request is sent, so it stays held, zero-filled, even when
// this returns 0.
int32_t OnlineContent_StartDownload(uint32_t size, uint64_t item, const ONLINE_ID* owner)
{
    if (size == 0) return 0;
    uint8_t* buffer = OnlineContent_AllocDownload(size);
    return OnlineContent_Download(buffer, size, size, ONLINE_CONTENT_KIND_OWNED, item, owner, u"", 0);
}

int32_t OnlineContent_HasDownload()
{
    return Held().present && OnlineClient_GetSessionState() != ONLINE_SESSION_ENDING ? 1 : 0;
}

const uint8_t* OnlineContent_GetDownload() { return Held().present ? Held().bytes.data() : nullptr; }
uint32_t OnlineContent_GetDownloadSize() { return Held().present ? Held().size : 0u; }

// The old bytes are released before the copy, so buffer must not point into the held buffer. A
// null buffer stores an empty file, which still counts as held.
void OnlineContent_StoreDownload(const void* buffer, uint32_t size, uint64_t stamp)
{
    OnlineContent_FreeDownload();
    HELD& h = Held();
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    h.bytes.assign(bytes, bytes + (bytes != nullptr ? size : 0u));
    h.present = true;
    h.size = static_cast<uint32_t>(h.bytes.size());
    h.stamp = stamp;
}

uint64_t OnlineContent_GetDownloadStamp() { return Held().present ? Held().stamp : 0u; }

// The pointer has to be compared before the bytes are cleared, while data() still gives the
// address the transfer was started with.
void OnlineContent_FreeDownload()
{
    HELD& h = Held();
    // A download still running into the buffer stops taking chunks.
    if (g_transfer.buffer != nullptr && g_transfer.buffer == h.bytes.data()) {
        g_transfer.buffer = nullptr;
        g_transfer.capacity = 0;
    }
    h.bytes.clear();
    // Clearing alone would keep the memory reserved.
    h.bytes.shrink_to_fit();
    h.present = false;
    h.size = 0;
    h.stamp = 0;
}

namespace {

// The plain stages still have a request to send; those ending in ING wait for its outcome.
enum : int32_t { FETCH_NONE, FETCH_SEARCH, FETCH_SEARCHING, FETCH_DOWNLOAD, FETCH_DOWNLOADING };

struct FETCH {
    uint64_t item;
    int32_t stage;
    uint32_t size;
    ONLINE_ID owner;
};
FETCH g_fetch;

void FetchSay(const char* what)
{
    char line[128];
    std::snprintf(line, sizeof line, "online: content item %llu %s\n", static_cast<unsigned long long>(g_fetch.item), what);
    DebugOutput_Print(line, 0);
}

// Called once per entry, then once with null data at the end. Entries only record a match; the
// closing call decides, and a size still at 0 counts as not found.
void FetchEntry(int32_t code, void* data)
{
    if (data != nullptr) {
        const auto* e = static_cast<const ONLINE_CONTENT_ENTRY*>(data);
        if (e->item == g_fetch.item) {
            g_fetch.size = e->size;
            g_fetch.owner = e->owner;
        }
        return;
    }
    if (code == 0 && g_fetch.size > 0) {
        g_fetch.stage = FETCH_DOWNLOAD;
    } else {
        FetchSay("was not found");
        g_fetch.stage = FETCH_NONE;
    }
}

}  // namespace

void OnlineContent_FetchStart(uint64_t item)
{
    g_fetch = {};
    g_fetch.item = item;
    // Item 0 means there is nothing to fetch, and the step function then returns at once.
    g_fetch.stage = item != 0 ? FETCH_SEARCH : FETCH_NONE;
}

void OnlineContent_FetchStep()
{
    if (g_fetch.stage == FETCH_NONE || !SignedIn()) return;
    switch (g_fetch.stage) {
        case FETCH_SEARCH: {
            // The query leaves every field but the callback at zero, so the item is not named in
            // the request; FetchEntry picks it out of the results.
            ONLINE_CONTENT_QUERY q = {};
            q.callback = FetchEntry;
            g_fetch.stage = FETCH_SEARCHING;
            if (!OnlineContent_RequestList(&q)) g_fetch.stage = FETCH_SEARCH;  // a full queue: again next frame
            break;
        }
        case FETCH_DOWNLOAD:
            g_fetch.stage = FETCH_DOWNLOADING;
            // If it could not be sent, the stage goes back and the next step tries again,
            // allocating the buffer afresh.
            if (!OnlineContent_StartDownload(g_fetch.size, g_fetch.item, &g_fetch.owner)) g_fetch.stage = FETCH_DOWNLOAD;
            break;
        case FETCH_DOWNLOADING:
            // Failure is tested first because a failed transfer also reports itself complete.
            if (OnlineContent_GetStatus() == ONLINE_TRANSFER_FAILED) {
                FetchSay("failed to download");
                g_fetch.stage = FETCH_NONE;
            } else if (OnlineContent_IsComplete() && OnlineContent_GetReceived() == g_fetch.size) {
                char what[64];
                std::snprintf(what, sizeof what, "downloaded (%u bytes)", g_fetch.size);
                FetchSay(what);
                g_fetch.stage = FETCH_NONE;
            }
            break;
        default: break;
    }
}
