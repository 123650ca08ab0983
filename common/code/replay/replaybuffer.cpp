/*
 * Records frames of stream data into one caller-supplied memory block and plays them back with
 * interpolation. Static records come first; the first BeginFrame closes that area and turns the
 * rest into a ring, where ReplayBuffer_Write drops the oldest records to make room. Completed
 * frames form a linked list inside the ring, which range, time and clip searches walk. SetTime
 * must place the position before Advance and Play do anything, and a successful write cancels it.
 * Registered streams supply the callbacks for playing, converting and checking payloads. Pack
 * turns pointers into self-relative offsets for storage, CheckStored validates that form, and
 * Unpack restores it.
 */
#include "common/code/replay/replaybuffer.h"

#include <cstring>

namespace {

// ---- Record words ----

inline uint32_t Word(const uint8_t* p)
{
    // Copying through memcpy lets a header word be read from a byte pointer without breaking the
    // aliasing rules.
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void SetWord(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// A header word holds the id in bits 0-15, the kind in bits 16-18 and the record size, counted in
// words, from bit 19 up.
inline uint32_t KindOf(uint32_t header) { return (header >> 16) & 7u; }
inline uint32_t SizeOf(uint32_t header) { return (header >> 19) * 4u; }
inline uint16_t IdOf(uint32_t header) { return static_cast<uint16_t>(header & 0xFFFFu); }
// The size includes the header word itself and must be a multiple of 4, since the division drops
// any remainder. A 12-byte record stores 3 in the size bits, and SizeOf turns that back into 12.
inline uint32_t MakeHeader(uint32_t bytes, uint32_t kind, uint16_t id) { return ((bytes / 4u) << 19) | (kind << 16) | id; }

inline uint32_t Round4(uint32_t n) { return (n + 3u) & ~3u; }

// Treats the header's firstFrame and lastFrame as the next and previous links of a frame that does
// not exist, which makes the list circular. This needs those two fields to be adjacent and in the
// same order as the links in REPLAY_FRAME. The tag and duration of this pseudo-frame must not be
// read, because other header fields lie there.
REPLAY_FRAME* Sentinel(const REPLAY_BUFFER* b)
{
    return reinterpret_cast<REPLAY_FRAME*>(const_cast<REPLAY_FRAME**>(&b->firstFrame));
}

// A frame structure is the payload of its frame record, so the header word sits 4 bytes before it.
inline uint8_t* RecordOf(const REPLAY_FRAME* f) { return reinterpret_cast<uint8_t*>(const_cast<REPLAY_FRAME*>(f)) - 4; }

inline bool StaticPhase(const REPLAY_BUFFER* b) { return (b->flags & REPLAY_FLAG_STATIC) != 0; }

inline int32_t RequiredCount(const REPLAY_BUFFER* b)
{
    return static_cast<int32_t>((b->flags & REPLAY_FLAG_COUNT_MASK) >> REPLAY_FLAG_COUNT_SHIFT);
}

// The first completed frame, or null for an empty list.
REPLAY_FRAME* First(const REPLAY_BUFFER* b) { return b->firstFrame == Sentinel(b) ? nullptr : b->firstFrame; }
REPLAY_FRAME* Last(const REPLAY_BUFFER* b) { return b->lastFrame == Sentinel(b) ? nullptr : b->lastFrame; }
// Turns the sentinel into null, so that loops can end on null instead of comparing against the
// sentinel. It expects a linked frame; the open frame has null links.
REPLAY_FRAME* Next(const REPLAY_BUFFER* b, const REPLAY_FRAME* f) { return f->next == Sentinel(b) ? nullptr : f->next; }
REPLAY_FRAME* Prev(const REPLAY_BUFFER* b, const REPLAY_FRAME* f)
{
    return f->previous == Sentinel(b) ? nullptr : f->previous;
}

// Forgets the playback position. Writing calls this because the frames that playFrame and
// moveFrame point at may just have been overwritten.
void EndPlayback(REPLAY_BUFFER* b)
{
    b->playFrame = nullptr;
    b->moveFrame = nullptr;
    b->playTime = 0.0f;
    b->flags &= ~REPLAY_FLAG_BACKWARDS;
}

void Unlink(REPLAY_BUFFER* b, REPLAY_FRAME* f)
{
    // Null links mean the frame is not in the list, so there is nothing to undo.
    if (f->next == nullptr || f->previous == nullptr) return;
    f->previous->next = f->next;
    f->next->previous = f->previous;
    f->next = f->previous = nullptr;
    (void)b;
}

// Drops the record at the tail; `writeAt` is where the writer is about to write. False at the
// end record: there is nothing older left.
bool DropOldest(REPLAY_BUFFER* b, uint8_t* writeAt)
{
    const uint32_t h = Word(b->tail);
    const uint32_t kind = KindOf(h);
    // A record of size 0 would leave the tail where it is and keep the calling loop from making
    // progress.
    if (kind == REPLAY_KIND_END || SizeOf(h) == 0) return false;
    if (kind == REPLAY_KIND_WRAP) {
        b->tail = b->ringStart;
        // The tail has caught up with a writer that is about to write at the ring start, so the
        // ring is empty. The end word stops the caller's loop from reading leftover bytes there as
        // a record.
        if (writeAt == b->ringStart) SetWord(b->ringStart, REPLAY_RECORD_END);
        return true;
    }
    if (kind == REPLAY_KIND_FRAME) {
        auto* f = reinterpret_cast<REPLAY_FRAME*>(b->tail + 4);
        // The open frame is not linked yet, so it is forgotten instead of unlinked. Stream writes
        // are then refused until another BeginFrame.
        if (f == b->openFrame)
            b->openFrame = nullptr;
        else
            Unlink(b, f);
    }
    // Only this one record goes. After a frame record is dropped, the tail may rest on that
    // frame's body records, which no list entry leads to any more.
    b->tail += SizeOf(h);
    return true;
}

// The record after `r` inside the ring, following a wrap record.
uint8_t* NextInRing(const REPLAY_BUFFER* b, const uint8_t* r)
{
    uint8_t* n = const_cast<uint8_t*>(r) + SizeOf(Word(r));
    if (KindOf(Word(n)) == REPLAY_KIND_WRAP) n = b->ringStart;
    return n;
}

// The first record of a frame (after its frame record).
uint8_t* FrameBody(const REPLAY_BUFFER* b, const REPLAY_FRAME* f) { return NextInRing(b, RecordOf(f)); }

// A frame has no stored length: its body runs until the next frame record, which may be the open
// frame's, or the end record. Wrap records do not count, as NextInRing has already stepped over
// them.
inline bool EndsFrame(uint32_t h) { return KindOf(h) == REPLAY_KIND_FRAME || KindOf(h) == REPLAY_KIND_END; }

bool HasStateIn(const REPLAY_BUFFER* b, const REPLAY_FRAME* f, uint16_t id)
{
    const REPLAY_RECORD* r = ReplayBuffer_FindInFrame(b, f, id);
    return r != nullptr && KindOf(r->header) == REPLAY_KIND_STATE;
}

// The streams a playable search from `from` needs: the required ones and those marked in `from`.
int32_t SearchStreams(const REPLAY_BUFFER* b, const REPLAY_FRAME* from, uint16_t* ids)
{
    // The required ids come first and markers add to them without duplicates. The list stops
    // growing at 64 entries, the size of the array in FindPlayable.
    int32_t n = RequiredCount(b);
    for (int32_t i = 0; i < n; ++i) ids[i] = b->required[i];
    for (uint8_t* r = FrameBody(b, from); !EndsFrame(Word(r)); r = NextInRing(b, r)) {
        const uint32_t h = Word(r);
        if (KindOf(h) != REPLAY_KIND_MARKER) continue;
        bool seen = false;
        for (int32_t i = 0; i < n && !seen; ++i) seen = ids[i] == IdOf(h);
        if (!seen && n < 64) ids[n++] = IdOf(h);
    }
    return n;
}

REPLAY_FRAME* FindPlayable(const REPLAY_BUFFER* b, REPLAY_FRAME* from, bool forwards)
{
    if (b == nullptr || from == nullptr || First(b) == nullptr) return nullptr;
    uint16_t ids[64];
    const int32_t n = SearchStreams(b, from, ids);
    // Each stream is searched separately from the same start, and the farthest hit wins, because
    // only there have all needed streams met a state. With one stream found at distance 0 and
    // another at distance 2, the result is the frame two steps away. With no needed streams it is
    // the starting frame itself.
    REPLAY_FRAME* result = from;
    int32_t resultDistance = 0;
    for (int32_t i = 0; i < n; ++i) {
        int32_t distance = 0;
        REPLAY_FRAME* f = from;
        while (f != nullptr && !HasStateIn(b, f, ids[i])) {
            f = forwards ? Next(b, f) : Prev(b, f);
            ++distance;
        }
        // One needed stream without a state in this direction makes the whole search fail.
        if (f == nullptr) return nullptr;
        if (distance > resultDistance) {
            resultDistance = distance;
            result = f;
        }
    }
    return result;
}

// The playable range [first, last): both found, distinct and in order.
bool Range(const REPLAY_BUFFER* b, REPLAY_FRAME** first, REPLAY_FRAME** last)
{
    if (b == nullptr) return false;
    REPLAY_FRAME* f = ReplayBuffer_FindFirstPlayable(b, First(b));
    REPLAY_FRAME* l = ReplayBuffer_FindLastPlayable(b, Last(b));
    // A single frame is not a range: the last frame serves as the far end, and the playback
    // position stays in the frames before it.
    if (f == nullptr || l == nullptr || f == l) return false;
    // The two searches start from opposite ends and can cross. If one stream has its only state in
    // frame 1 and another in frame 3, the first playable frame is 3 and the last is 1. Walking
    // forward from f finds no l then, and the range is refused.
    for (REPLAY_FRAME* x = Next(b, f); x != nullptr; x = Next(b, x)) {
        if (x == l) {
            *first = f;
            *last = l;
            return true;
        }
    }
    return false;
}

// Ids that are not registered, or whose stream has no play callback, yield null, and playback
// passes over their records.
REPLAY_STREAM* StreamWithPlay(uint16_t id)
{
    REPLAY_STREAM* s = ReplayStream_Find(id);
    return s != nullptr && s->play != nullptr ? s : nullptr;
}

void PlayEvents(REPLAY_BUFFER* b, const REPLAY_FRAME* f, bool backwards)
{
    for (uint8_t* r = FrameBody(b, f); !EndsFrame(Word(r)); r = NextInRing(b, r)) {
        const uint32_t h = Word(r);
        if (KindOf(h) != REPLAY_KIND_EVENT) continue;
        // An event has no position inside its frame, so the fraction carries the direction
        // instead: 0 when moving forwards, 1 when moving backwards.
        if (REPLAY_STREAM* s = StreamWithPlay(IdOf(h))) s->play(b, r + 4, nullptr, backwards ? 1.0f : 0.0f);
    }
}

bool IsRequired(const REPLAY_BUFFER* b, uint16_t id)
{
    for (int32_t i = 0; i < RequiredCount(b); ++i)
        if (b->required[i] == id) return true;
    return false;
}

// Nearest state record of `id` strictly before (or after) frame `f`, and the signed distance in
// seconds from the start of `f` to that frame's start. A stream that is not required ends the
// search at a frame without any record of it.
uint8_t* NearestState(const REPLAY_BUFFER* b, const REPLAY_FRAME* f, uint16_t id, bool forwards, float* offset)
{
    const bool required = IsRequired(b, id);
    // States count as taken at the start of their frame, so the next frame lies one duration of
    // `f` ahead, while the search backwards starts at 0.
    float t = forwards ? f->duration : 0.0f;
    for (const REPLAY_FRAME* x = forwards ? Next(b, f) : Prev(b, f); x != nullptr; x = forwards ? Next(b, x) : Prev(b, x)) {
        // Going back, the duration is subtracted before the test, giving the start of `x`. Going
        // forwards it is added after the test, for the same reason.
        if (!forwards) t -= x->duration;
        REPLAY_RECORD* r = ReplayBuffer_FindInFrame(b, x, id);
        if (r != nullptr && KindOf(r->header) == REPLAY_KIND_STATE) {
            *offset = t;
            return reinterpret_cast<uint8_t*>(r);
        }
        // A marker keeps the search going. A frame with no record at all means the stream was
        // absent there, and interpolating across that gap is allowed only for required streams.
        if (r == nullptr && !required) return nullptr;
        if (forwards) t += x->duration;
    }
    return nullptr;
}

// The state pair of `id` around the playback position: A (the state in the playback frame, when
// given, or the nearest before it), B (the nearest after it) and the fraction between them.
bool FindPair(const REPLAY_BUFFER* b, uint16_t id, uint8_t* stateInFrame, uint8_t** a, uint8_t** later, float* fraction)
{
    // Times here are relative to the start of the playback frame, so a state in that frame has t0
    // = 0 and an earlier one has a negative t0.
    const REPLAY_FRAME* f = b->playFrame;
    float t0 = 0.0f;
    *a = stateInFrame;
    if (*a == nullptr) *a = NearestState(b, f, id, false, &t0);
    if (*a == nullptr) return false;
    float t1 = 0.0f;
    *later = NearestState(b, f, id, true, &t1);
    // The negated test also refuses a NaN and keeps the divisor positive. With the earlier state
    // at -0.5, the later one at 0.5 and playTime 0.25, the fraction is 0.75 / 1.0 = 0.75.
    if (*later == nullptr || !(t1 > t0)) return false;
    *fraction = (b->playTime - t0) / (t1 - t0);
    return true;
}

void PlayPair(REPLAY_BUFFER* b, uint16_t id, uint8_t* stateInFrame)
{
    REPLAY_STREAM* s = StreamWithPlay(id);
    if (s == nullptr) return;
    uint8_t *a, *later;
    float fraction;
    // The callback gets the two payloads, each 4 bytes past its header. Without a state on both
    // sides the stream is not called.
    if (FindPair(b, id, stateInFrame, &a, &later, &fraction)) s->play(b, a + 4, later + 4, fraction);
}

// ---- Stored form ----

inline uint32_t ToStored(const void* field, const void* target)
{
    if (target == nullptr) return 0;
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(target) - reinterpret_cast<uintptr_t>(field) + 1u);
}

// Undoes ToStored by adding the stored value to the field's own address. Backward distances rely
// on that sum wrapping at 32 bits, so this form needs 4-byte pointers.
inline void* FromStored(const void* field, uint32_t v)
{
    if (v == 0) return nullptr;
    return reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(field) + v - 1u);
}

template <typename T>
void PackField(T** field)
{
    // The distance is computed before the field is overwritten, as the pointer and its stored form
    // share the same 4 bytes.
    uint32_t v = ToStored(field, *field);
    std::memcpy(field, &v, 4);
}

template <typename T>
void UnpackField(T** field)
{
    uint32_t v;
    std::memcpy(&v, field, 4);
    *field = static_cast<T*>(FromStored(field, v));
}

void ConvertRecord(uint8_t* r, bool pack)
{
    const uint32_t h = Word(r);
    const uint32_t kind = KindOf(h);
    if (kind == REPLAY_KIND_FRAME) {
        auto* f = reinterpret_cast<REPLAY_FRAME*>(r + 4);
        if (pack) {
            PackField(&f->next);
            PackField(&f->previous);
        } else {
            UnpackField(&f->next);
            UnpackField(&f->previous);
        }
        return;
    }
    // Static, event, sample and state records go on to their stream's converter; the remaining
    // kinds carry no stream payload to convert.
    if (kind > REPLAY_KIND_STATE) return;
    REPLAY_STREAM* s = ReplayStream_Find(IdOf(h));
    // Without a registered stream the payload stays unconverted, so the same streams should be
    // registered when packing and when unpacking.
    if (s == nullptr) return;
    REPLAY_CONVERT_FN fn = pack ? s->pack : s->unpack;
    if (fn != nullptr) fn(r + 4, SizeOf(h) - 4);
}

void ConvertRecords(REPLAY_BUFFER* b, bool pack)
{
    for (REPLAY_RECORD* r = ReplayBuffer_FirstStatic(b); r != nullptr; r = ReplayRecord_NextStatic(r))
        ConvertRecord(reinterpret_cast<uint8_t*>(r), pack);
    // In the static phase there is no end word at the ring start yet, so the ring must not be
    // walked.
    if (StaticPhase(b)) return;
    // Starting at the tail, not at the first frame, also reaches leftover body records of a
    // dropped frame and the open frame. The walk goes by record sizes and not by links, so it does
    // not matter that the links change on the way.
    uint8_t* r = b->tail;
    if (KindOf(Word(r)) == REPLAY_KIND_WRAP) r = b->ringStart;
    while (KindOf(Word(r)) != REPLAY_KIND_END) {
        ConvertRecord(r, pack);
        r = NextInRing(b, r);
    }
}

// The header's pointer fields, in the order they are converted.
template <typename F>
void ForEachHeaderField(REPLAY_BUFFER* b, F&& fn)
{
    // Each field is converted relative to its own address, so the order does not affect the
    // result. The offset table in ReplayBuffer_CheckStored covers the same eleven fields and has
    // to change together with this list.
    fn(&b->dataStart);
    fn(&b->dataEnd);
    fn(&b->ringStart);
    fn(&b->ringLimit);
    fn(&b->tail);
    fn(&b->head);
    fn(&b->openFrame);
    fn(&b->playFrame);
    fn(&b->moveFrame);
    fn(&b->firstFrame);
    fn(&b->lastFrame);
}

// Head of a circular list, linked to itself while no stream is registered. Searches stop on
// reaching it, so its id 0 is not matched.
REPLAY_STREAM g_streams = {0, &g_streams, &g_streams, nullptr, nullptr, nullptr, nullptr};

}  // namespace

// ---- Records ----

uint16_t ReplayRecord_GetStreamId(const REPLAY_RECORD* record) { return IdOf(record->header); }
uint32_t ReplayRecord_GetKind(const REPLAY_RECORD* record) { return KindOf(record->header); }
uint32_t ReplayRecord_GetSize(const REPLAY_RECORD* record) { return SizeOf(record->header); }
void* ReplayRecord_GetPayload(REPLAY_RECORD* record) { return reinterpret_cast<uint8_t*>(record) + 4; }
// This is the rounded size: a payload written with length 5 reports 8.
uint32_t ReplayRecord_GetPayloadSize(const REPLAY_RECORD* record) { return SizeOf(record->header) - 4; }

void ReplayRecord_SetHeader(REPLAY_RECORD* record, uint32_t sizeBytes, uint32_t kind, uint16_t id)
{
    record->header = MakeHeader(sizeBytes, kind, id);
}

// Returns null when the area is empty, because dataStart then holds an end record. That end
// record, kept at ringStart - 4, is also what stops ReplayRecord_NextStatic.
REPLAY_RECORD* ReplayBuffer_FirstStatic(const REPLAY_BUFFER* buffer)
{
    if (buffer == nullptr) return nullptr;
    auto* r = reinterpret_cast<REPLAY_RECORD*>(buffer->dataStart);
    return KindOf(r->header) == REPLAY_KIND_STATIC ? r : nullptr;
}

REPLAY_RECORD* ReplayRecord_NextStatic(const REPLAY_RECORD* record)
{
    if (record == nullptr) return nullptr;
    auto* n = reinterpret_cast<REPLAY_RECORD*>(reinterpret_cast<uint8_t*>(const_cast<REPLAY_RECORD*>(record)) +
                                               SizeOf(record->header));
    return KindOf(n->header) == REPLAY_KIND_STATIC ? n : nullptr;
}

// ---- Set-up ----

REPLAY_BUFFER* ReplayBuffer_Init(void* memory, uint32_t size)
{
    // The buffer lives inside the caller's memory, which must stay valid as long as the buffer is
    // used and be aligned to 4 bytes. Nothing is allocated here.
    if (memory == nullptr || size < REPLAY_MIN_BUFFER) return nullptr;
    auto* b = static_cast<REPLAY_BUFFER*>(memory);
    std::memset(b, 0, sizeof *b);
    b->dataStart = static_cast<uint8_t*>(memory) + REPLAY_HEADER_SIZE;
    // Rounds the end down to a whole word: a size of 4099 gives an end at 4096.
    b->dataEnd = static_cast<uint8_t*>(memory) + (size & ~3u);
    ReplayBuffer_Reset(b);
    return b;
}

void ReplayBuffer_Reset(REPLAY_BUFFER* buffer)
{
    if (buffer == nullptr) return;
    REPLAY_BUFFER* b = buffer;
    // One word is left for the static area's end record, so ringStart - 4 is that record from the
    // start. Resetting discards the static records along with the frames.
    b->ringStart = b->dataStart + 4;
    // The last word of the block stays outside the ring.
    b->ringLimit = b->dataEnd - 4;
    b->tail = b->head = b->ringStart;
    b->openFrame = nullptr;
    b->firstFrame = b->lastFrame = Sentinel(b);
    EndPlayback(b);
    b->flags = (b->flags & 0x00FFFFFFu) | REPLAY_FLAG_STATIC;
    SetWord(b->dataStart, REPLAY_RECORD_END);
}

int32_t ReplayBuffer_AddRequiredStream(REPLAY_BUFFER* buffer, const REPLAY_STREAM* stream)
{
    // Required streams can be added only before the first frame. Duplicates and ids beyond the
    // array's capacity are refused with 0.
    if (buffer == nullptr || stream == nullptr || !StaticPhase(buffer)) return 0;
    const int32_t n = RequiredCount(buffer);
    if (n >= static_cast<int32_t>(REPLAY_MAX_REQUIRED) || IsRequired(buffer, stream->id)) return 0;
    buffer->required[n] = stream->id;
    // The count lives in a bit field of the flags, so the other flags have to be carried over.
    buffer->flags = (buffer->flags & ~REPLAY_FLAG_COUNT_MASK) | (static_cast<uint32_t>(n + 1) << REPLAY_FLAG_COUNT_SHIFT);
    return 1;
}

int32_t ReplayBuffer_GetRequiredCount(const REPLAY_BUFFER* buffer) { return buffer == nullptr ? 0 : RequiredCount(buffer); }

// ---- Writing ----

void* ReplayBuffer_Write(REPLAY_BUFFER* buffer, uint16_t streamId, uint32_t kind, const void* data, uint32_t length)
{
    REPLAY_BUFFER* b = buffer;
    // Leaves room for the header word in the largest record, whose size must fit the header's size
    // bits.
    if (b == nullptr || kind > REPLAY_KIND_END || length > REPLAY_MAX_RECORD - 4) return nullptr;
    // Header plus payload rounded up to whole words: a length of 5 takes 4 + 8 = 12 bytes.
    const uint32_t c = 4 + Round4(length);
    uint8_t* p;
    if (kind == REPLAY_KIND_STATIC) {
        // The extra 4 bytes are for the end record that has to follow.
        if (!StaticPhase(b) || static_cast<uint32_t>(b->ringLimit - b->ringStart) < c + 4) return nullptr;
        // Overwrites the static area's end record. A new one is written after the record, and
        // ringStart moves up by the same amount, so the end record stays at ringStart - 4.
        p = b->ringStart - 4;
        SetWord(p, MakeHeader(c, kind, streamId));
        if (data != nullptr && length > 0) std::memcpy(p + 4, data, length);
        SetWord(p + c, REPLAY_RECORD_END);
        b->ringStart += c;
        b->tail = b->head = b->ringStart;
        EndPlayback(b);
        return p + 4;
    }
    // Ring records need an open frame to belong to. The frame record is the exception, because
    // BeginFrame sets openFrame after writing it.
    if (StaticPhase(b) || (b->openFrame == nullptr && kind != REPLAY_KIND_FRAME)) return nullptr;
    // A record that does not fit into an empty ring is refused before older ones are dropped for
    // it.
    if (static_cast<uint32_t>(b->ringLimit - b->ringStart) < c + 4) return nullptr;
    // The head lies 4 bytes past the end record, so the new record replaces that end record.
    p = b->head - 4;
    // The record and its end word must both fit before the limit, otherwise it goes to the ring
    // start. With 16 bytes left, a 16-byte record needs 20 and wraps. The end word counted in each
    // write is also what guarantees space for the wrap record.
    if (static_cast<uint32_t>(b->ringLimit - p) < c + 4) {
        // Old records between the writer and the limit have to go first, since the wrap record
        // makes that stretch unreachable. Dropping ends once the tail has itself moved to the ring
        // start.
        while (p < b->tail)
            if (!DropOldest(b, p)) return nullptr;
        SetWord(p, REPLAY_RECORD_WRAP);
        p = b->ringStart;
    }
    // Drops records until the tail is clear of the new record and its end word. Writing 12 bytes
    // at offset 100 touches offsets up to 116, so a tail at 108 has to move to 116 or beyond. A
    // tail on the end record means the ring is empty.
    while (p + c + 4 > b->tail && b->tail >= p && Word(b->tail) != REPLAY_RECORD_END)
        if (!DropOldest(b, p)) break;
    SetWord(p, MakeHeader(c, kind, streamId));
    // With null data the payload is left as it was, and the caller fills it through the returned
    // pointer. That pointer holds until the ring overwrites the record.
    if (data != nullptr && length > 0) std::memcpy(p + 4, data, length);
    SetWord(p + c, REPLAY_RECORD_END);
    b->head = p + c + 4;
    EndPlayback(b);
    return p + 4;
}

void* ReplayBuffer_WriteStatic(REPLAY_BUFFER* buffer, const REPLAY_STREAM* stream, const void* data, uint32_t length)
{
    return stream == nullptr ? nullptr : ReplayBuffer_Write(buffer, stream->id, REPLAY_KIND_STATIC, data, length);
}

void* ReplayBuffer_WriteEvent(REPLAY_BUFFER* buffer, const REPLAY_STREAM* stream, const void* data, uint32_t length)
{
    return stream == nullptr ? nullptr : ReplayBuffer_Write(buffer, stream->id, REPLAY_KIND_EVENT, data, length);
}

void* ReplayBuffer_WriteSample(REPLAY_BUFFER* buffer, const REPLAY_STREAM* stream, const void* data, uint32_t length)
{
    return stream == nullptr ? nullptr : ReplayBuffer_Write(buffer, stream->id, REPLAY_KIND_SAMPLE, data, length);
}

void* ReplayBuffer_WriteState(REPLAY_BUFFER* buffer, const REPLAY_STREAM* stream, const void* data, uint32_t length)
{
    return stream == nullptr ? nullptr : ReplayBuffer_Write(buffer, stream->id, REPLAY_KIND_STATE, data, length);
}

void* ReplayBuffer_WriteMarker(REPLAY_BUFFER* buffer, const REPLAY_STREAM* stream)
{
    if (stream == nullptr || buffer == nullptr || buffer->openFrame == nullptr) return nullptr;
    // A marker has no payload. It says the stream is present in this frame without a state, so
    // searches for its neighbouring states continue through the frame and playable searches
    // starting there include the stream.
    return ReplayBuffer_Write(buffer, stream->id, REPLAY_KIND_MARKER, nullptr, 0);
}

void ReplayBuffer_BeginFrame(REPLAY_BUFFER* buffer, uint32_t tag, float duration)
{
    REPLAY_BUFFER* b = buffer;
    // The negated comparison also refuses a NaN. Frames do not nest, so the previous one must be
    // ended or discarded first.
    if (b == nullptr || !(duration > 0.0f) || b->openFrame != nullptr) return;
    // The first frame closes the static area for good until a reset. The flag must be cleared
    // before the write below, which refuses ring records during the static phase.
    if (StaticPhase(b)) {
        SetWord(b->ringStart, REPLAY_RECORD_END);
        b->tail = b->ringStart;
        b->head = b->ringStart + 4;
        b->flags &= ~REPLAY_FLAG_STATIC;
    }
    auto* f = static_cast<REPLAY_FRAME*>(ReplayBuffer_Write(b, 0, REPLAY_KIND_FRAME, nullptr, sizeof(REPLAY_FRAME)));
    if (f == nullptr) return;
    // Null links mark the frame as not listed. DropOldest and Unlink depend on this, and
    // CheckStored expects it of the open frame.
    f->next = f->previous = nullptr;
    f->tag = tag;
    f->duration = duration;
    b->openFrame = f;
}

void ReplayBuffer_EndFrame(REPLAY_BUFFER* buffer)
{
    if (buffer == nullptr || buffer->openFrame == nullptr) return;
    REPLAY_FRAME* f = buffer->openFrame;
    // Links the frame in before the sentinel, as the newest. Until then, searches and playback
    // cannot see it, although its records are already in the ring.
    REPLAY_FRAME* s = Sentinel(buffer);
    f->next = s;
    f->previous = buffer->lastFrame;
    buffer->lastFrame->next = f;  // the sentinel's next (the first frame) when the list was empty
    buffer->lastFrame = f;
    buffer->openFrame = nullptr;
}

void ReplayBuffer_DiscardOpenFrame(REPLAY_BUFFER* buffer)
{
    if (buffer == nullptr || buffer->openFrame == nullptr) return;
    uint8_t* r = RecordOf(buffer->openFrame);
    // The open frame is the newest thing in the ring, so putting the end record over its frame
    // record removes it with its whole body, even if the body wrapped. Older records that were
    // dropped to make room do not come back.
    SetWord(r, REPLAY_RECORD_END);
    buffer->head = r + 4;
    buffer->openFrame = nullptr;
}

// ---- Range and position ----

REPLAY_RECORD* ReplayBuffer_FindInFrame(const REPLAY_BUFFER* buffer, const REPLAY_FRAME* frame, uint16_t id)
{
    if (buffer == nullptr || frame == nullptr) return nullptr;
    for (uint8_t* r = FrameBody(buffer, frame); !EndsFrame(Word(r)); r = NextInRing(buffer, r)) {
        const uint32_t h = Word(r);
        // The first record with the id decides. If an event or marker precedes a state of the same
        // id within a frame, callers looking for a state do not find it.
        if (KindOf(h) <= REPLAY_KIND_MARKER && IdOf(h) == id) return reinterpret_cast<REPLAY_RECORD*>(r);
    }
    return nullptr;
}

REPLAY_RECORD* ReplayBuffer_FirstInFrame(const REPLAY_BUFFER* buffer, const REPLAY_FRAME* frame)
{
    if (buffer == nullptr || frame == nullptr) return nullptr;
    uint8_t* r = FrameBody(buffer, frame);
    return EndsFrame(Word(r)) ? nullptr : reinterpret_cast<REPLAY_RECORD*>(r);
}

REPLAY_RECORD* ReplayBuffer_NextInFrame(const REPLAY_BUFFER* buffer, const REPLAY_RECORD* record)
{
    if (buffer == nullptr || record == nullptr) return nullptr;
    uint8_t* r = NextInRing(buffer, reinterpret_cast<const uint8_t*>(record));
    return EndsFrame(Word(r)) ? nullptr : reinterpret_cast<REPLAY_RECORD*>(r);
}

REPLAY_FRAME* ReplayBuffer_FindFirstPlayable(const REPLAY_BUFFER* buffer, REPLAY_FRAME* from)
{
    return FindPlayable(buffer, from, true);
}

REPLAY_FRAME* ReplayBuffer_FindLastPlayable(const REPLAY_BUFFER* buffer, REPLAY_FRAME* from)
{
    return FindPlayable(buffer, from, false);
}

float ReplayBuffer_GetDuration(const REPLAY_BUFFER* buffer)
{
    REPLAY_FRAME *f, *l;
    if (!Range(buffer, &f, &l)) return 0.0f;
    float d = 0.0f;
    // The last frame's own duration is left out, as playback ends at its start.
    for (REPLAY_FRAME* x = f; x != l; x = Next(buffer, x)) d += x->duration;
    return d;
}

float ReplayBuffer_GetTime(const REPLAY_BUFFER* buffer)
{
    REPLAY_FRAME *f, *l;
    if (buffer == nullptr || buffer->playFrame == nullptr || !Range(buffer, &f, &l)) return -1.0f;
    float t = 0.0f;
    for (REPLAY_FRAME* x = f; x != l; x = Next(buffer, x)) {
        // Time counts from the first playable frame, not from the oldest one in the buffer.
        if (x == buffer->playFrame) return t + buffer->playTime;
        t += x->duration;
    }
    return -1.0f;
}

float ReplayBuffer_GetTagTime(const REPLAY_BUFFER* buffer, uint32_t tag)
{
    REPLAY_FRAME *f, *l;
    if (!Range(buffer, &f, &l)) return -1.0f;
    float t = 0.0f;
    for (REPLAY_FRAME* x = f;; x = Next(buffer, x)) {
        // The last frame is tested too. Its start time equals the total duration, so it is still a
        // time that can be named.
        if (x->tag == tag) return t;
        if (x == l) return -1.0f;
        t += x->duration;
    }
}

int32_t ReplayBuffer_SetTime(REPLAY_BUFFER* buffer, float time)
{
    REPLAY_FRAME *f, *l;
    if (!Range(buffer, &f, &l)) {
        if (buffer != nullptr) EndPlayback(buffer);
        return 0;
    }
    REPLAY_FRAME* x = f;
    float t = time;
    // Stops at the frame before `l` at the latest. A time exactly on a boundary stays at the end
    // of the earlier frame.
    while (x->next != l && t > x->duration) {
        t -= x->duration;
        x = x->next;
    }
    buffer->playFrame = x;
    // Equal frames tell Play that nothing was crossed, so a jump does not play events.
    buffer->moveFrame = x;
    buffer->flags &= ~REPLAY_FLAG_BACKWARDS;
    const float clamped = t < 0.0f ? 0.0f : (t > x->duration ? x->duration : t);
    buffer->playTime = clamped;
    // Returns 0 if the time had to be clamped. With two playable frames of 0.5 before `l`, time
    // 0.7 gives 0.2 in the second frame and 1, while time 2.0 leaves 1.5, is clamped to 0.5 and
    // gives 0.
    return clamped == t ? 1 : 0;
}

int32_t ReplayBuffer_Advance(REPLAY_BUFFER* buffer, float step)
{
    REPLAY_FRAME *f, *l;
    if (buffer == nullptr || buffer->playFrame == nullptr || !Range(buffer, &f, &l)) return 0;
    REPLAY_BUFFER* b = buffer;
    if (step < 0.0f) {
        b->flags |= REPLAY_FLAG_BACKWARDS;
        // Holds the frame after the old position, so that Play, which starts one before moveFrame,
        // begins with the frame being left.
        b->moveFrame = b->playFrame->next;
        b->playTime += step;
        while (b->playTime < 0.0f) {
            // At the start of the range the position is clamped and 0 tells the caller that
            // playback has run out; the other direction does the same at the far end.
            if (b->playFrame == f) {
                b->playTime = 0.0f;
                return 0;
            }
            b->playFrame = b->playFrame->previous;
            // The negative remainder is counted from the end of the earlier frame: -0.1 in a frame
            // of 0.5 becomes 0.4.
            b->playTime += b->playFrame->duration;
        }
    } else {
        b->flags &= ~REPLAY_FLAG_BACKWARDS;
        // Each call replaces moveFrame, so Play should follow each Advance, or the events crossed
        // in between are skipped.
        b->moveFrame = b->playFrame;
        b->playTime += step;
        while (b->playTime > b->playFrame->duration) {
            if (b->playFrame->next == l) {
                b->playTime = b->playFrame->duration;
                return 0;
            }
            b->playTime -= b->playFrame->duration;
            b->playFrame = b->playFrame->next;
        }
    }
    return 1;
}

void ReplayBuffer_Play(REPLAY_BUFFER* buffer)
{
    REPLAY_BUFFER* b = buffer;
    if (b == nullptr || b->playFrame == nullptr) return;
    // Plays crossed events first, then the samples and state pairs at the current position. It
    // leaves moveFrame alone, so a second call without an Advance repeats the events.
    const REPLAY_FRAME* cur = b->playFrame;
    if (b->moveFrame != nullptr && b->moveFrame != Sentinel(b)) {
        if ((b->flags & REPLAY_FLAG_BACKWARDS) == 0) {
            // Moving forwards, a frame's events play when it is entered: from frame 2 to frame 4,
            // those of 3 and 4. The old frame's events were due on entering it.
            if (b->moveFrame != cur)
                for (const REPLAY_FRAME* x = Next(b, b->moveFrame); x != nullptr; x = Next(b, x)) {
                    PlayEvents(b, x, false);
                    if (x == cur) break;
                }
        } else {
            // Moving backwards, a frame's events play when it is left: from frame 4 to frame 2,
            // those of 4 and then 3. The current frame is left out because it has not been left
            // yet.
            for (const REPLAY_FRAME* x = Prev(b, b->moveFrame); x != nullptr && x != cur; x = Prev(b, x))
                PlayEvents(b, x, true);
        }
    }
    const float fraction = b->playTime / cur->duration;
    uint16_t seen[64];
    int32_t nSeen = 0;
    for (uint8_t* r = FrameBody(b, cur); !EndsFrame(Word(r)); r = NextInRing(b, r)) {
        const uint32_t h = Word(r);
        const uint32_t kind = KindOf(h);
        if (kind == REPLAY_KIND_SAMPLE) {
            if (REPLAY_STREAM* s = StreamWithPlay(IdOf(h))) s->play(b, r + 4, nullptr, fraction);
        } else if (kind == REPLAY_KIND_STATE || kind == REPLAY_KIND_MARKER) {
            // Remembers which streams were handled here, so that the loop over required streams
            // does not play them again.
            if (nSeen < 64) seen[nSeen++] = IdOf(h);
            PlayPair(b, IdOf(h), kind == REPLAY_KIND_STATE ? r : nullptr);
        }
    }
    // Required streams are interpolated even if the current frame holds no record of them, using
    // the nearest states on either side.
    for (int32_t i = 0; i < RequiredCount(b); ++i) {
        bool present = false;
        for (int32_t k = 0; k < nSeen && !present; ++k) present = seen[k] == b->required[i];
        if (!present) PlayPair(b, b->required[i], nullptr);
    }
}

int32_t ReplayBuffer_GetStatePair(const REPLAY_BUFFER* buffer, uint16_t id, const void** a, const void** b,
                                  float* fraction)
{
    if (buffer == nullptr || buffer->playFrame == nullptr) return 0;
    REPLAY_RECORD* inFrame = ReplayBuffer_FindInFrame(buffer, buffer->playFrame, id);
    uint8_t* first = inFrame != nullptr && KindOf(inFrame->header) == REPLAY_KIND_STATE ? reinterpret_cast<uint8_t*>(inFrame) : nullptr;
    uint8_t *x, *y;
    float f;
    if (!FindPair(buffer, id, first, &x, &y, &f)) return 0;
    // The results point into the buffer and stay meaningful only until the ring overwrites those
    // records.
    if (a != nullptr) *a = x + 4;
    if (b != nullptr) *b = y + 4;
    if (fraction != nullptr) *fraction = f;
    return 1;
}

// ---- Clips ----

int32_t ReplayBuffer_FindClipFrames(const REPLAY_BUFFER* buffer, float from, float to, REPLAY_FRAME** first,
                                    REPLAY_FRAME** last)
{
    REPLAY_FRAME *f, *l;
    if (buffer == nullptr || !(from < to)) return 0;
    REPLAY_FRAME* oldest = First(buffer);
    if (oldest == nullptr || Next(buffer, oldest) == nullptr || !Range(buffer, &f, &l)) return 0;
    REPLAY_FRAME* start = f;
    // Both times are made relative to each frame passed. With frames of 0.5, from 0.7 and to 1.2
    // become 0.2 and 0.7 in the second frame; the loop below then moves on one frame for the end.
    while (start != l && start->duration < from) {
        from -= start->duration;
        to -= start->duration;
        start = start->next;
    }
    REPLAY_FRAME* end = start;
    while (end != l && end->duration < to) {
        to -= end->duration;
        end = end->next;
    }
    // A span that falls within one frame gives no clip.
    if (start == end) return 0;
    // Widens the clip outwards, back at the start and forwards at the end, until the needed
    // streams have a state. If none is found, the oldest or newest frame is used instead.
    REPLAY_FRAME* a = ReplayBuffer_FindLastPlayable(buffer, start);
    REPLAY_FRAME* z = ReplayBuffer_FindFirstPlayable(buffer, end);
    if (first != nullptr) *first = a != nullptr ? a : oldest;
    if (last != nullptr) *last = z != nullptr ? z : Last(buffer);
    return 1;
}

namespace {

bool Excluded(uint16_t id, const uint16_t* ids, int32_t count)
{
    for (int32_t i = 0; i < count && ids != nullptr; ++i)
        if (ids[i] == id) return true;
    return false;
}

// Calls fn(record) for every record of frames first..last, frame records included.
template <typename F>
void ForEachClipRecord(const REPLAY_BUFFER* b, REPLAY_FRAME* first, REPLAY_FRAME* last, F&& fn)
{
    // If `last` is the newest completed frame there is no next record to stop at, and the end
    // record ends the walk. Wrap records are not passed to fn, since NextInRing skips them.
    const uint8_t* stop = last->next == Sentinel(b) ? nullptr : RecordOf(last->next);
    for (uint8_t* r = RecordOf(first); r != stop && Word(r) != REPLAY_RECORD_END; r = NextInRing(b, r)) fn(r);
}

}  // namespace

uint32_t ReplayBuffer_GetClipSize(const REPLAY_BUFFER* buffer, float from, float to, const uint16_t* excluded,
                                  int32_t count)
{
    REPLAY_FRAME *first, *last;
    if (!ReplayBuffer_FindClipFrames(buffer, from, to, &first, &last)) return 0;
    uint32_t size = static_cast<uint32_t>(buffer->ringStart - buffer->dataStart) + 132u;
    ForEachClipRecord(buffer, first, last, [&](uint8_t* r) {
        const uint32_t h = Word(r);
        // Frame records bypass the exclusion test because their id of 0 could match an entry in
        // the list.
        if (KindOf(h) == REPLAY_KIND_FRAME || !Excluded(IdOf(h), excluded, count)) size += SizeOf(h);
    });
    return size;
}

int32_t ReplayBuffer_CopyClip(REPLAY_BUFFER* target, const REPLAY_BUFFER* source, float from, float to, int32_t count,
                              const uint16_t* excluded)
{
    REPLAY_FRAME *first, *last;
    if (target == nullptr || source == nullptr || !(from < to)) return 0;
    if (!ReplayBuffer_FindClipFrames(source, from, to, &first, &last)) return 0;
    const uint32_t staticBytes = static_cast<uint32_t>(source->ringStart - source->dataStart);
    // This last check comes before the reset, so a refused copy leaves the target as it was.
    // Beyond this point its old contents are gone, which also means that source and target must be
    // different buffers.
    if (static_cast<uint32_t>(target->dataEnd - target->dataStart) < staticBytes + 12u) return 0;
    ReplayBuffer_Reset(target);
    target->flags = (target->flags & ~REPLAY_FLAG_COUNT_MASK) | (source->flags & REPLAY_FLAG_COUNT_MASK);
    std::memcpy(target->required, source->required, sizeof target->required);
    // The copied bytes include the static area's end record, which keeps ringStart - 4 valid in
    // the target. Payloads are copied byte for byte, without running the streams' converters.
    std::memcpy(target->dataStart, source->dataStart, staticBytes);
    target->ringStart = target->dataStart + staticBytes;
    target->tail = target->head = target->ringStart;
    REPLAY_FRAME* stop = last->next == Sentinel(source) ? nullptr : last->next;
    for (REPLAY_FRAME* x = first; x != nullptr && x != stop; x = Next(source, x)) {
        // Goes through the normal writing calls, which rebuild the frame links for the target's
        // own addresses and lay out its wraps afresh. A target smaller than the clip drops its
        // oldest records as it would while recording.
        ReplayBuffer_BeginFrame(target, x->tag, x->duration);
        for (uint8_t* r = FrameBody(source, x); !EndsFrame(Word(r)); r = NextInRing(source, r)) {
            const uint32_t h = Word(r);
            if (Excluded(IdOf(h), excluded, count)) continue;
            ReplayBuffer_Write(target, IdOf(h), KindOf(h), r + 4, SizeOf(h) - 4);
        }
        ReplayBuffer_EndFrame(target);
    }
    return 1;
}

// ---- Storage ----

void ReplayBuffer_Pack(REPLAY_BUFFER* buffer)
{
    if (buffer == nullptr) return;
    // The records come first because walking them needs the header's real pointers. Unpack
    // reverses the order for the same reason.
    ConvertRecords(buffer, true);
    ForEachHeaderField(buffer, [](auto** field) { PackField(field); });
}

void ReplayBuffer_Unpack(REPLAY_BUFFER* buffer)
{
    if (buffer == nullptr) return;
    ForEachHeaderField(buffer, [](auto** field) { UnpackField(field); });
    ConvertRecords(buffer, false);
}

uint32_t ReplayBuffer_GetUsedSize(const REPLAY_BUFFER* buffer)
{
    if (buffer == nullptr) return 0;
    const auto* base = reinterpret_cast<const uint8_t*>(buffer);
    // With the tail at the ring start, the records lie in one piece that ends at the head.
    // Otherwise they may reach up to the limit, so the whole block counts.
    if (buffer->tail == buffer->ringStart) return static_cast<uint32_t>(buffer->head - base);
    return static_cast<uint32_t>(buffer->dataEnd - base);
}

uint32_t ReplayBuffer_Trim(REPLAY_BUFFER* buffer)
{
    if (buffer == nullptr || buffer->tail != buffer->ringStart || (buffer->flags & REPLAY_FLAG_STATIC) != 0) return 0;
    auto* base = reinterpret_cast<uint8_t*>(buffer);
    // The new end lies one word past the head, which puts ringLimit exactly at the head and keeps
    // all records. The next write therefore wraps and starts dropping old records. Returns the new
    // size, or 0 if nothing was changed.
    const uint32_t size = static_cast<uint32_t>(buffer->head - base) + 4u;
    if (size < REPLAY_MIN_BUFFER || base + size > buffer->dataEnd) return 0;
    buffer->dataEnd = base + size;
    buffer->ringLimit = buffer->dataEnd - 4;
    return size;
}

// ---- Stream registry ----

int32_t ReplayStream_Register(REPLAY_STREAM* stream, int32_t allowDuplicate)
{
    // Non-null links mean the stream is already registered. The list uses links inside the stream
    // itself, so the stream must outlive its registration.
    if (stream == nullptr || stream->next != nullptr || stream->previous != nullptr) return 0;
    if (allowDuplicate != 1 && ReplayStream_Find(stream->id) != nullptr) return 0;
    // New streams go to the front, where Find meets them first. A permitted duplicate therefore
    // hides the older stream with the same id until it is unregistered.
    stream->next = g_streams.next;
    stream->previous = &g_streams;
    g_streams.next->previous = stream;
    g_streams.next = stream;
    return 1;
}

int32_t ReplayStream_Unregister(REPLAY_STREAM* stream)
{
    if (stream == nullptr || stream->next == nullptr || stream->previous == nullptr) return 0;
    stream->previous->next = stream->next;
    stream->next->previous = stream->previous;
    // Null links mark the stream as unregistered, which allows it to be registered again.
    stream->next = stream->previous = nullptr;
    return 1;
}

REPLAY_STREAM* ReplayStream_Find(uint16_t id)
{
    for (REPLAY_STREAM* s = g_streams.next; s != &g_streams; s = s->next)
        if (s->id == id) return s;
    return nullptr;
}

REPLAY_STREAM* ReplayStream_FindSelf(const REPLAY_STREAM* stream)
{
    // Gives the stream that currently answers for this id, which is another one if a later
    // duplicate hides it.
    return stream == nullptr ? nullptr : ReplayStream_Find(stream->id);
}

// ---- Check of the stored form ----

namespace {

// Reads a packed buffer through offsets from its base, so that nothing stored has to be turned
// into a pointer before it has been checked.
struct STORED_VIEW {
    const uint8_t* base;
    uint32_t size;
    const char* error;

    bool Fail(const char* why)
    {
        // Keeps the first reason, so a more specific message from an inner check is not replaced
        // by a later one.
        if (error == nullptr) error = why;
        return false;
    }
    // The buffer offset a stored field at `fieldOffset` names (0 for none: `none` set).
    bool Resolve(uint32_t fieldOffset, uint32_t* out, bool* none) const
    {
        const uint32_t v = Word(base + fieldOffset);
        *none = v == 0;
        if (v == 0) return true;
        // Mirrors FromStored with offsets in place of addresses, including the 32-bit wrap for
        // backward targets. An offset equal to the size is accepted, as dataEnd may name the very
        // end.
        const uint32_t off = fieldOffset + v - 1u;
        if (off > size || (off & 3u) != 0) return false;
        *out = off;
        return true;
    }
};

bool CheckPayload(STORED_VIEW* v, uint32_t h, uint32_t at)
{
    REPLAY_STREAM* s = ReplayStream_Find(IdOf(h));
    // Payloads of unknown streams, or of streams without a check callback, pass unexamined.
    if (s == nullptr || s->check == nullptr) return true;
    return s->check(v->base + at + 4, SizeOf(h) - 4) ? true : v->Fail("a stream's record does not fit its payload");
}

}  // namespace

int32_t ReplayBuffer_CheckStored(const REPLAY_BUFFER* buffer, uint32_t size, const char** error)
{
    STORED_VIEW v = {reinterpret_cast<const uint8_t*>(buffer), size, nullptr};
    auto result = [&](bool ok) {
        if (error != nullptr) *error = ok ? nullptr : v.error;
        return ok ? 1 : 0;
    };
    if (buffer == nullptr || size < REPLAY_MIN_BUFFER || (reinterpret_cast<uintptr_t>(buffer) & 3u) != 0)
        return result(v.Fail("the replay buffer is smaller than its header"));
    uint32_t off[11];
    bool none[11];
    // Byte offsets of the header's pointer fields: six bounds, then the open, first, last, play
    // and move frames. The later checks index `off` and `none` in this order, which differs from
    // that of ForEachHeaderField.
    const uint32_t fields[11] = {0, 4, 8, 12, 16, 20, 24, 28, 32, 44, 52};
    for (int32_t i = 0; i < 11; ++i)
        if (!v.Resolve(fields[i], &off[i], &none[i])) return result(v.Fail("a replay buffer offset lies outside the buffer"));
    for (int32_t i = 0; i < 6; ++i)
        if (none[i]) return result(v.Fail("a replay buffer bound is missing"));
    const uint32_t dataStart = off[0], dataEnd = off[1], ringStart = off[2], ringLimit = off[3], tail = off[4],
                   head = off[5];
    const uint32_t flags = Word(v.base + 56);
    const int32_t required = static_cast<int32_t>((flags & REPLAY_FLAG_COUNT_MASK) >> REPLAY_FLAG_COUNT_SHIFT);
    if (dataStart != REPLAY_HEADER_SIZE || dataEnd < REPLAY_MIN_BUFFER || ringLimit != dataEnd - 4 ||
        ringStart < dataStart + 4 || ringStart + 8 > ringLimit)
        return result(v.Fail("the replay buffer's bounds are inconsistent"));
    if (required > static_cast<int32_t>(REPLAY_MAX_REQUIRED)) return result(v.Fail("the replay buffer names too many required streams"));
    // The static area: kind-0 records up to its end record at ring start - 4.
    uint32_t r = dataStart;
    while (r < ringStart - 4) {
        const uint32_t h = Word(v.base + r);
        // A size below 4 would stop the walk from advancing, and a record must not reach into the
        // end record at ringStart - 4.
        if (KindOf(h) != REPLAY_KIND_STATIC || SizeOf(h) < 4 || r + SizeOf(h) > ringStart - 4)
            return result(v.Fail("a static replay record is damaged"));
        if (!CheckPayload(&v, h, r)) return result(false);
        r += SizeOf(h);
    }
    if (Word(v.base + ringStart - 4) != REPLAY_RECORD_END) return result(v.Fail("the static area has no end record"));
    const bool staticPhase = (flags & REPLAY_FLAG_STATIC) != 0;
    // The offset of firstFrame, which is where Sentinel points in the unpacked buffer.
    const uint32_t sentinel = 28;
    if (staticPhase) {
        // An empty list has both ends naming the sentinel, just as Reset leaves them.
        const bool emptyList = !none[7] && !none[8] && off[7] == sentinel && off[8] == sentinel;
        if (!none[6] || !none[9] || !none[10] || !emptyList)
            return result(v.Fail("a replay buffer without frames names a frame"));
        return result(true);
    }
    if (tail < ringStart || tail + 4 > ringLimit || head < ringStart + 4 || head > ringLimit)
        return result(v.Fail("the replay ring's tail or head lies outside the ring"));
    // The ring from the tail to the end record: sizes, kinds, one wrap, and the frame list in
    // recording order (the open frame last).
    uint32_t prevFrame = sentinel;
    uint32_t frames = 0;
    // A position that is not set counts as found; one that is set must turn up among the completed
    // frames below.
    bool wrapped = false, foundPlay = none[9], foundMove = none[10], openSeen = false;
    uint64_t walked = 0;
    r = tail;
    // The tail can rest on a wrap record once the records in front of it have been dropped.
    if (Word(v.base + r) == REPLAY_RECORD_WRAP) {
        r = ringStart;
        wrapped = true;
    }
    for (;;) {
        if (r + 4 > ringLimit) return result(v.Fail("a replay record lies past the ring"));
        const uint32_t h = Word(v.base + r);
        const uint32_t kind = KindOf(h);
        if (kind == REPLAY_KIND_END) {
            // The head must lie exactly one word past the end record, since the next write starts
            // at head - 4.
            if (h != REPLAY_RECORD_END || r + 4 != head) return result(v.Fail("the replay ring's end is not at its head"));
            break;
        }
        if (kind == REPLAY_KIND_WRAP) {
            if (h != REPLAY_RECORD_WRAP || wrapped) return result(v.Fail("the replay ring wraps twice"));
            wrapped = true;
            // The skipped stretch before the limit counts as covered, so the total compares
            // directly with the ring's length.
            walked += ringLimit - r;
            r = ringStart;
            continue;
        }
        const uint32_t c = SizeOf(h);
        // After the wrap, records must end at or before the tail, because the oldest records begin
        // there.
        if (c < 4 || r + c + 4 > ringLimit || kind == REPLAY_KIND_STATIC || (wrapped && r + c > tail && tail != ringStart))
            return result(v.Fail("a replay record's size does not fit the ring"));
        walked += c;
        if (walked > ringLimit - ringStart) return result(v.Fail("the replay ring does not end"));
        if (kind == REPLAY_KIND_FRAME) {
            if (c != 4 + sizeof(REPLAY_FRAME) || IdOf(h) != 0) return result(v.Fail("a replay frame record is damaged"));
            const uint32_t f = r + 4;
            if (openSeen) return result(v.Fail("a replay frame follows the open frame"));
            bool nNone, pNone;
            uint32_t n = 0, p = 0;
            if (!v.Resolve(f, &n, &nNone) || !v.Resolve(f + 4, &p, &pNone))
                return result(v.Fail("a replay frame link lies outside the buffer"));
            float duration;
            std::memcpy(&duration, v.base + f + 12, 4);
            if (!(duration > 0.0f) || duration > 1.0e6f) return result(v.Fail("a replay frame's duration is not positive"));
            // Compared by offset: this frame is the one openFrame names. It has no links yet and,
            // as the newest, must be followed by no other frame.
            if (!none[6] && f == off[6]) {
                if (!nNone || !pNone) return result(v.Fail("the open replay frame is linked"));
                openSeen = true;
            } else {
                // Frames are met in recording order, so each one's previous link must name the
                // frame met just before it, or the sentinel for the first.
                if (nNone || pNone || p != prevFrame) return result(v.Fail("the replay frame list is broken"));
                if (prevFrame != sentinel) {
                    uint32_t pn = 0;
                    bool pnNone;
                    // The result can be ignored because this link was already resolved when its
                    // own frame was visited.
                    v.Resolve(prevFrame, &pn, &pnNone);
                    if (pnNone || pn != f) return result(v.Fail("the replay frame list is broken"));
                } else if (none[7] || off[7] != f) {
                    return result(v.Fail("the replay frame list does not start at the oldest frame"));
                }
                foundPlay = foundPlay || f == off[9];
                foundMove = foundMove || f == off[10];
                prevFrame = f;
                ++frames;
            }
        } else if (kind == REPLAY_KIND_MARKER) {
            // Markers are written without a payload, so they consist of the header word alone.
            if (c != 4) return result(v.Fail("a replay marker carries a payload"));
        } else if (!CheckPayload(&v, h, r)) {
            return result(false);
        }
        r += c;
    }
    if (!none[6] && !openSeen) return result(v.Fail("the open replay frame is not in the ring"));
    // With no completed frames prevFrame is still the sentinel, so this also covers the empty
    // list.
    if (none[8] || off[8] != prevFrame) return result(v.Fail("the replay frame list does not end at the newest frame"));
    if (frames == 0 && (none[7] || off[7] != sentinel)) return result(v.Fail("the replay frame list is broken"));
    if (prevFrame != sentinel) {
        uint32_t n = 0;
        bool nNone;
        v.Resolve(prevFrame, &n, &nNone);
        if (nNone || n != sentinel) return result(v.Fail("the replay frame list does not end at its sentinel"));
    }
    // Both positions must name completed frames met in the walk; the open frame does not count.
    if (!foundPlay || !foundMove) return result(v.Fail("the replay playback position names no frame"));
    return result(true);
}
