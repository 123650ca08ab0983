/*
 * Keeps a bounded history of timed events in one fixed memory block, which can be copied out as a
 * position-independent image and put back. EventStore_Record takes a node from the free list,
 * evicting the oldest when none is left, stamps it with both clocks and copies its payloads into
 * two byte rings; EventStore_Expire releases payloads and nodes by age. The links give the order
 * of events, while the slots and types arrays mirror it for searches by type, so a change to the
 * chain must update or rebuild that mirror.
 */
#include "common/code/menus/eventstore.h"

#include <cstring>

#include "core/lib.h"

namespace {

constexpr uint32_t kAreaBytes[EVENT_STORE_RINGS] = {EVENT_STORE_RING0_BYTES, EVENT_STORE_RING1_BYTES};

// One payload ring. Payloads are taken in append order and released oldest first, so the live
// bytes run from tail to head, wrapping once; live counts the payloads to tell full from empty.
struct PAYLOAD_RING {
    // Byte offset just past the newest payload; it equals the area's size when that payload ended
    // exactly at the end.
    uint32_t head;
    // Byte offset of the oldest payload still held.
    uint32_t tail;
    uint32_t live;
    // Sum of the rounded payload sizes; bytes skipped at the area's end by a wrap are not counted.
    uint32_t used;
};

// The records also stand in one ring, oldest to newest, beside their links, with their types in
// a dense array: the walks by type scan it instead of chasing the links. A record's reserved word
// holds its slot in the ring.
struct EVENT_STORE_BLOCK {
    EVENT_NODE records[EVENT_STORE_NODES];
    EVENT_NODE* slots[EVENT_STORE_NODES];
    int32_t types[EVENT_STORE_NODES];
    int32_t head;  // the slot of the oldest record
    EVENT_NODE* freeList;  // linked through older
    EVENT_NODE* oldest;
    EVENT_NODE* newest;
    int32_t count;
    float capped;
    float uncapped;
    PAYLOAD_RING rings[EVENT_STORE_RINGS];
    alignas(4) uint8_t first[EVENT_STORE_RING0_BYTES];
    alignas(4) uint8_t second[EVENT_STORE_RING1_BYTES];
};

EVENT_STORE_BLOCK g_store;
// Kept outside the block, so an image carries no function pointers and a restore leaves the hooks
// as they were.
EVENT_STORE_HOOKS g_hooks;
// False until the free list is built. Readers need no such check: the zeroed block already reads
// as an empty history.
bool g_ready;

uint8_t* AreaBase(int32_t area) { return area == 0 ? g_store.first : g_store.second; }

// Drops the records without calling the evicted hook and leaves both clocks alone. Old slots and
// types may stay behind, since a count of 0 keeps the searches off them.
void EmptyRecords()
{
    std::memset(g_store.records, 0, sizeof(g_store.records));
    g_store.freeList = nullptr;
    // Running downwards puts record 0 at the front, so nodes are first handed out in address
    // order.
    for (int32_t i = EVENT_STORE_NODES; i-- > 0;) {
        g_store.records[i].older = g_store.freeList;
        g_store.freeList = &g_store.records[i];
    }
    g_store.oldest = nullptr;
    g_store.newest = nullptr;
    g_store.count = 0;
    g_store.head = 0;
    std::memset(g_store.rings, 0, sizeof(g_store.rings));
    g_ready = true;
}

void EnsureReady()
{
    if (!g_ready) EmptyRecords();
}

void* RingTake(int32_t area, uint32_t size)
{
    PAYLOAD_RING& r = g_store.rings[area];
    // Rounded up to four bytes, so a size of 5 takes 8 and each payload starts aligned.
    const uint32_t n = (size + 3u) & ~3u;
    const uint32_t capacity = kAreaBytes[area];
    // An empty ring starts over at 0, which offers the whole area as one piece.
    if (r.live == 0) r.head = r.tail = 0;
    uint32_t at = 0;
    // Not wrapped: there is room behind head and before tail, but a payload is never split. With
    // capacity 100, tail 24 and head 88, a request for 20 finds only 12 bytes at the end, so it
    // goes to 0 and head becomes 20.
    if (r.live == 0 || r.head > r.tail) {
        if (capacity - r.head >= n) {
            at = r.head;
        } else if (r.tail >= n) {
            at = 0;
        } else {
            return nullptr;
        }
    } else if (r.tail - r.head >= n) {
        // Wrapped: the only free bytes lie between head and tail. When the two are equal while
        // payloads live, the ring is full, the difference is 0 and the request fails.
        at = r.head;
    } else {
        return nullptr;
    }
    r.head = at + n;
    ++r.live;
    r.used += n;
    return AreaBase(area) + at;
}

// The tail moves to the oldest payload still held in the area.
void RingRelease(int32_t area, uint32_t size)
{
    PAYLOAD_RING& r = g_store.rings[area];
    if (r.live == 0) return;
    --r.live;
    r.used -= (size + 3u) & ~3u;
    if (r.live == 0) {
        r.head = r.tail = r.used = 0;
        return;
    }
    // Taking the next payload's real position, instead of adding the released size to the tail,
    // also passes over bytes that were skipped at a wrap.
    for (EVENT_NODE* rec = g_store.oldest; rec != nullptr; rec = rec->newer) {
        if (rec->payload[area] != nullptr) {
            r.tail = static_cast<uint32_t>(static_cast<uint8_t*>(rec->payload[area]) - AreaBase(area));
            return;
        }
    }
}

void ReleasePayload(EVENT_NODE* rec, int32_t area)
{
    if (rec->payload[area] == nullptr) return;
    // Cleared before the release, because RingRelease looks for the oldest payload still held and
    // must not find this one.
    rec->payload[area] = nullptr;
    // The size is worked out again from the type, so a record's type must not change while it
    // holds a payload.
    RingRelease(area, EventStore_GetPayloadSize(rec->type, area));
}

constexpr int32_t kSlotMask = EVENT_STORE_NODES - 1;
static_assert((EVENT_STORE_NODES & kSlotMask) == 0);

// Logical place 0 is the oldest record. With eight slots, say, and head 6, logical place 3 is slot
// (6 + 3) & 7 = 1.
int32_t Slot(int32_t logical) { return (g_store.head + logical) & kSlotMask; }
// The inverse of Slot: with the same numbers, slot 1 gives (1 - 6) & 7 = 3. The mask also turns
// the negative difference into the right place.
int32_t Logical(const EVENT_NODE* rec) { return (rec->reserved - g_store.head) & kSlotMask; }

// The ring again from the links, after records went from the middle.
void RebuildRing()
{
    g_store.head = 0;
    int32_t i = 0;
    for (EVENT_NODE* rec = g_store.oldest; rec != nullptr; rec = rec->newer, ++i) {
        g_store.slots[i] = rec;
        g_store.types[i] = rec->type;
        rec->reserved = i;
    }
}

void Unlink(EVENT_NODE* rec)
{
    if (rec->older != nullptr) rec->older->newer = rec->newer; else g_store.oldest = rec->newer;
    if (rec->newer != nullptr) rec->newer->older = rec->older; else g_store.newest = rec->older;
    // Only the oldest leaves the ring here; a record from the middle waits for the rebuild.
    if (g_store.slots[g_store.head] == rec) {
        g_store.slots[g_store.head] = nullptr;
        g_store.head = (g_store.head + 1) & kSlotMask;
    }
    --g_store.count;
}

void Evict(EVENT_NODE* rec)
{
    // Unlinked first, so that the tail search in RingRelease starts from the records that remain.
    Unlink(rec);
    for (int32_t area = 0; area < EVENT_STORE_RINGS; ++area) ReleasePayload(rec, area);
    // The hook still sees the record's type and times, but its payload pointers are already null.
    // The record is wiped right after, so the hook must not keep the pointer.
    if (g_hooks.evicted != nullptr) g_hooks.evicted(rec);
    std::memset(rec, 0, sizeof(*rec));
    rec->older = g_store.freeList;
    g_store.freeList = rec;
}

EVENT_NODE* TakeRecord()
{
    // A full store gives up its oldest event to make room, whatever its age.
    if (g_store.freeList == nullptr && g_store.oldest != nullptr) Evict(g_store.oldest);
    if (g_store.freeList == nullptr) {
        // Nothing to reclaim from: the history goes, and says so.
        ZQ_WARNING("event store: no node free and none to reclaim; the store is emptied");
        EmptyRecords();
    }
    EVENT_NODE* rec = g_store.freeList;
    g_store.freeList = rec->older;
    // Wiping also removes the free-list link that was held in older.
    std::memset(rec, 0, sizeof(*rec));
    return rec;
}

bool Valid(int32_t type) { return type >= 0 && type < EVENT_STORE_KINDS; }

// Image links: a field holding p stores p - field + 1 (0 for none), counted inside the block.
uint32_t ToOffset(const EVENT_STORE_BLOCK* block, const void* field, const void* target)
{
    if (target == nullptr) return 0;
    const auto* base = reinterpret_cast<const uint8_t*>(block);
    const auto at = static_cast<uint32_t>(static_cast<const uint8_t*>(field) - base);
    const auto to = static_cast<uint32_t>(static_cast<const uint8_t*>(target) - base);
    // Unsigned wraparound carries backward links: a field at 100 that points to 40 stores 40 - 100
    // + 1 = -59, or 0xFFFFFFC5. The added 1 lets a field point to itself without reading as none.
    return to - at + 1u;
}

// The block offset a stored link names; false when it lies outside the block.
bool FromOffset(uint32_t fieldAt, uint32_t stored, uint32_t* target)
{
    if (stored == 0) return false;
    const uint64_t to = static_cast<uint64_t>(fieldAt) + stored - 1u;
    // Only the low 32 bits count, which undoes the wraparound: 100 + 0xFFFFFFC5 - 1 leaves 40.
    if ((to & 0xFFFFFFFFu) >= sizeof(EVENT_STORE_BLOCK)) return false;
    *target = static_cast<uint32_t>(to);
    return true;
}

template <typename T>
uint32_t FieldAt(const EVENT_STORE_BLOCK* block, const T* field)
{
    return static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(field) - reinterpret_cast<const uint8_t*>(block));
}

// The record a stored link names: -1 for none, -2 for a link that names no record.
int32_t StoredRecord(const EVENT_STORE_BLOCK* image, const void* field)
{
    uint32_t stored = 0;
    std::memcpy(&stored, field, 4);
    if (stored == 0) return -1;
    uint32_t to = 0;
    if (!FromOffset(FieldAt(image, field), stored, &to)) return -2;
    const uint32_t first = offsetof(EVENT_STORE_BLOCK, records);
    // The target must be the exact start of a record inside the array; an offset into the middle
    // of one is refused.
    if (to < first || (to - first) % sizeof(EVENT_NODE) != 0 || (to - first) / sizeof(EVENT_NODE) >= EVENT_STORE_NODES)
        return -2;
    return static_cast<int32_t>((to - first) / sizeof(EVENT_NODE));
}

// A payload link: its place in its area, or false when it does not hold the type's bytes there.
bool StoredPayload(const EVENT_STORE_BLOCK* image, const void* field, int32_t area, uint32_t size, uint32_t* at)
{
    uint32_t stored = 0;
    std::memcpy(&stored, field, 4);
    uint32_t to = 0;
    if (!FromOffset(FieldAt(image, field), stored, &to)) return false;
    const uint32_t first = area == 0 ? offsetof(EVENT_STORE_BLOCK, first) : offsetof(EVENT_STORE_BLOCK, second);
    // A size of 0 means the type has no payload in this area, so a link there is refused.
    if (to < first || (to - first) % 4 != 0 || size == 0) return false;
    *at = to - first;
    return *at + ((size + 3u) & ~3u) <= kAreaBytes[area];
}

}  // namespace

const void* EventStore_GetBlock() { return &g_store; }
uint32_t EventStore_GetBlockSize() { return sizeof(EVENT_STORE_BLOCK); }

// Writes a copy of the block in which links replace pointers, and leaves the store itself
// unchanged. The buffer must hold EventStore_GetBlockSize() bytes and be aligned for the block.
void EventStore_ToImage(void* image)
{
    EnsureReady();
    auto* out = static_cast<EVENT_STORE_BLOCK*>(image);
    std::memcpy(out, &g_store, sizeof g_store);
    const auto index = [](const EVENT_NODE* r) { return static_cast<int32_t>(r - g_store.records); };
    // The image is canonical, as an image put back and taken again would be: the chain in a ring
    // that starts at slot 0, every other record empty and on the free list in address order.
    std::memset(out->slots, 0, sizeof out->slots);
    std::memset(out->types, 0, sizeof out->types);
    bool inChain[EVENT_STORE_NODES] = {};
    int32_t n = 0;
    for (const EVENT_NODE* r = g_store.oldest; r != nullptr && n < EVENT_STORE_NODES; r = r->newer, ++n) inChain[index(r)] = true;
    out->head = 0;
    // Stores a link to a record by index; a negative index stores 0, meaning none.
    auto link = [&](void* field, int32_t target) {
        const uint32_t v = target < 0 ? 0u : ToOffset(out, field, &out->records[target]);
        std::memcpy(field, &v, 4);
    };
    int32_t freeHead = -1;
    for (int32_t i = EVENT_STORE_NODES; i-- > 0;) {
        if (inChain[i]) continue;
        // Contents left in unused records are wiped, so that they cannot make two images of the
        // same history differ.
        std::memset(&out->records[i], 0, sizeof out->records[i]);
        link(&out->records[i].older, freeHead);
        freeHead = i;
    }
    link(&out->freeList, freeHead);
    link(&out->oldest, g_store.oldest != nullptr ? index(g_store.oldest) : -1);
    link(&out->newest, g_store.newest != nullptr ? index(g_store.newest) : -1);
    int32_t logical = 0;
    for (const EVENT_NODE* r = g_store.oldest; r != nullptr && logical < n; r = r->newer, ++logical) {
        const int32_t i = index(r);
        EVENT_NODE& copy = out->records[i];
        link(&copy.newer, r->newer != nullptr ? index(r->newer) : -1);
        link(&copy.older, r->older != nullptr ? index(r->older) : -1);
        copy.reserved = logical;
        for (int32_t a = 0; a < EVENT_STORE_RINGS; ++a) {
            // The payload pointer aims into the live store, so its offset there is applied to the
            // copy first; the link is then counted from the field in the copy.
            const uint32_t v = r->payload[a] == nullptr
                                   ? 0u
                                   : ToOffset(out, &copy.payload[a],
                                              reinterpret_cast<const uint8_t*>(out) +
                                                  (static_cast<const uint8_t*>(r->payload[a]) -
                                                   reinterpret_cast<const uint8_t*>(&g_store)));
            std::memcpy(&copy.payload[a], &v, 4);
        }
        link(&out->slots[logical], i);
        out->types[logical] = r->type;
    }
}

namespace {

// The image read from an aligned copy (the caller's bytes may sit anywhere) and its chain of
// records, oldest first.
EVENT_STORE_BLOCK s_image;
// Filled by CheckCopiedImage and read by EventStore_Restore straight afterwards, so nothing may
// run another check between the two.
int32_t s_chain[EVENT_STORE_NODES];
bool s_seen[EVENT_STORE_NODES];

// Checks s_image without touching the store, and leaves the record indices in s_chain and the
// visited marks in s_seen.
bool CheckCopiedImage(int32_t* chainLength)
{
    const EVENT_STORE_BLOCK* image = &s_image;
    bool* seen = s_seen;
    std::memset(s_seen, 0, sizeof s_seen);
    if (image->count < 0 || image->count > EVENT_STORE_NODES || image->head < 0 || image->head >= EVENT_STORE_NODES)
        return 0;
    for (int32_t a = 0; a < EVENT_STORE_RINGS; ++a) {
        const PAYLOAD_RING& r = image->rings[a];
        // A record holds at most one payload in an area, so live cannot exceed the record count.
        if (r.head > kAreaBytes[a] || r.tail > kAreaBytes[a] || r.used > kAreaBytes[a] ||
            r.live > static_cast<uint32_t>(image->count))
            return 0;
    }
    // The chain from the oldest: every link a record, each once, its older link the one before.
    int32_t n = 0;
    int32_t previous = -1;
    for (int32_t at = StoredRecord(image, &image->oldest); at != -1;) {
        // The visited mark and the count bound end the walk even when the links form a loop.
        if (at < 0 || seen[at] || n >= image->count) return 0;
        const EVENT_NODE& r = image->records[at];
        if (StoredRecord(image, &r.older) != previous || !Valid(r.type)) return 0;
        for (int32_t a = 0; a < EVENT_STORE_RINGS; ++a) {
            uint32_t stored = 0, place = 0;
            std::memcpy(&stored, &r.payload[a], 4);
            if (stored != 0 && !StoredPayload(image, &r.payload[a], a, EventStore_GetPayloadSize(r.type, a), &place)) return 0;
        }
        seen[at] = true;
        s_chain[n++] = at;
        previous = at;
        at = StoredRecord(image, &r.newer);
    }
    // The walk must use up the stated count and end on the record that newest names.
    if (n != image->count || StoredRecord(image, &image->newest) != previous) return 0;
    *chainLength = n;
    return true;
}

}  // namespace

int32_t EventStore_CheckImage(const void* data, uint32_t size)
{
    if (data == nullptr || size != sizeof(EVENT_STORE_BLOCK)) return 0;
    std::memcpy(&s_image, data, sizeof s_image);
    int32_t n = 0;
    return CheckCopiedImage(&n) ? 1 : 0;
}

// Answers 0 and leaves the current history untouched when the size or a check fails. On success
// the clocks, ring offsets and payload bytes come from the image as they are, and the replaced
// records are not reported to the evicted hook.
int32_t EventStore_Restore(const void* data, uint32_t size)
{
    if (data == nullptr || size != sizeof(EVENT_STORE_BLOCK)) return 0;
    std::memcpy(&s_image, data, sizeof s_image);
    int32_t n = 0;
    if (!CheckCopiedImage(&n)) return 0;
    const EVENT_STORE_BLOCK* image = &s_image;
    const bool* seen = s_seen;

    // Sound: the links become pointers into the store, the ring and the free list are made again.
    std::memcpy(&g_store, image, sizeof g_store);
    // The field must be one in s_image, since a link is relative to its own position and the
    // store's copy is being overwritten with pointers. The check has already tested the real size,
    // so a size of 1 is enough to get the place.
    auto payloadAt = [&](const void* field, int32_t a) -> void* {
        uint32_t stored = 0, place = 0;
        std::memcpy(&stored, field, 4);
        if (stored == 0) return nullptr;
        StoredPayload(image, field, a, 1, &place);
        return AreaBase(a) + place;
    };
    EVENT_NODE* chain[EVENT_STORE_NODES] = {};
    for (int32_t i = 0; i < n; ++i) chain[i] = &g_store.records[s_chain[i]];
    for (int32_t i = 0; i < n; ++i) {
        EVENT_NODE* r = chain[i];
        const EVENT_NODE& stored = image->records[s_chain[i]];
        r->older = i > 0 ? chain[i - 1] : nullptr;
        r->newer = i + 1 < n ? chain[i + 1] : nullptr;
        for (int32_t a = 0; a < EVENT_STORE_RINGS; ++a) r->payload[a] = payloadAt(&stored.payload[a], a);
    }
    g_store.oldest = n > 0 ? chain[0] : nullptr;
    g_store.newest = n > 0 ? chain[n - 1] : nullptr;
    g_store.freeList = nullptr;
    // Records outside the chain become the free list, lowest address first, as in EmptyRecords.
    for (int32_t i = EVENT_STORE_NODES; i-- > 0;) {
        if (seen[i]) continue;
        std::memset(&g_store.records[i], 0, sizeof g_store.records[i]);
        g_store.records[i].older = g_store.freeList;
        g_store.freeList = &g_store.records[i];
    }
    std::memset(g_store.slots, 0, sizeof g_store.slots);
    // Sets head, the slots and each record's reserved word from the new links, replacing the
    // offsets that came with the copy.
    RebuildRing();
    g_ready = true;
    return 1;
}

void EventStore_SetHooks(const EVENT_STORE_HOOKS* hooks)
{
    if (hooks != nullptr) g_hooks = *hooks; else g_hooks = EVENT_STORE_HOOKS{};
}

// The single source of payload sizes for recording, releasing and checking images; 0 means no
// payload in that area. A type may use both areas: type 5 has 4 bytes in area 0 and 44 in area 1,
// while 107 has only its 28 in area 0.
uint32_t EventStore_GetPayloadSize(int32_t type, int32_t area)
{
    if (!Valid(type)) return 0;
    if (area == 0) {
        switch (type) {
        case 5: case 6: case 9: case 10: return 4;
        case 12: case 15: case 108: return 8;
        case 107: return 28;
        default: return 0;
        }
    }
    if (area != 1) return 0;
    // Tested before the range below, which would otherwise give type 19 the common 44 bytes.
    if (type == 19) return 88;
    if (type == 106) return 80;
    if ((type >= 1 && type <= 105) || (type >= 109 && type <= 111)) return 44;
    return 0;
}

// Copies the payloads, so the caller keeps its own buffers. A null request is stored as type 0
// without payloads, and the answer is 1 in each case.
int32_t EventStore_Record(const EVENT_RECORD* request)
{
    EnsureReady();
    EVENT_NODE* rec = TakeRecord();
    rec->type = request != nullptr ? request->type : 0;
    rec->cappedTime = g_store.capped;
    rec->uncappedTime = g_store.uncapped;
    for (int32_t area = 0; area < EVENT_STORE_RINGS && request != nullptr; ++area) {
        const uint32_t size = EventStore_GetPayloadSize(rec->type, area);
        if (size == 0 || request->payload[area] == nullptr) continue;
        void* at = RingTake(area, size);
        if (at != nullptr) std::memcpy(at, request->payload[area], size);
        // Null when the ring had no room: the event is still recorded, and readers must expect the
        // missing payload.
        rec->payload[area] = at;
    }
    rec->older = g_store.newest;
    rec->newer = nullptr;
    if (g_store.newest != nullptr) g_store.newest->newer = rec; else g_store.oldest = rec;
    g_store.newest = rec;
    // Slot(count) is the place just behind the newest record, so this must come before the count
    // goes up. TakeRecord has already made sure that a slot is free.
    rec->reserved = Slot(g_store.count);
    g_store.slots[rec->reserved] = rec;
    g_store.types[rec->reserved] = rec->type;
    ++g_store.count;
    return 1;
}

// Each area has its own age limit on the capped clock. For a record at 30 with thresholds 20 and
// 40, area 0 is kept and area 1 released; the record itself goes once neither payload is left.
void EventStore_Expire(const float thresholds[EVENT_STORE_RINGS])
{
    EnsureReady();
    EVENT_NODE* rec = g_store.oldest;
    while (rec != nullptr) {
        // Read beforehand, because Evict wipes the record's links.
        EVENT_NODE* next = rec->newer;
        bool old = false;
        for (int32_t area = 0; area < EVENT_STORE_RINGS; ++area) {
            if (thresholds[area] <= rec->cappedTime) continue;
            old = true;
            ReleasePayload(rec, area);
        }
        // A record that never got a payload (its ring was full) still marks its place until it ages.
        if (old && rec->payload[0] == nullptr && rec->payload[1] == nullptr) Evict(rec);
        rec = next;
    }
    // Records may have gone from the middle of the chain, so the slots must be made again before a
    // search by type uses them.
    RebuildRing();
}

// The uncapped clock moves on each call, the capped one only while running and no further than the
// period's end. From 44.9 with a step of 0.2 and an end of 45, the capped clock stops at 45.
void GameClock_Advance(int32_t running, float dt)
{
    g_store.uncapped += dt;
    if (!running) return;
    float capped = g_store.capped + dt;
    if (g_hooks.periodEnd != nullptr) {
        const float end = g_hooks.periodEnd();
        if (capped > end) capped = end;
    }
    // The period's end may lie behind a clock that ran in an earlier one: the clock never goes back.
    if (capped > g_store.capped) g_store.capped = capped;
}

float GameClock_GetElapsed() { return g_store.uncapped; }
float GameClock_GetElapsedCapped() { return g_store.capped; }

// Clears the clocks together with the records, so no record keeps a time from before the restart.
void EventStore_Reset()
{
    EmptyRecords();
    g_store.capped = 0.0f;
    g_store.uncapped = 0.0f;
}

// Empties the history but lets both clocks run on.
void EventStore_ClearData() { EmptyRecords(); }

// Points into the store: the record may be reclaimed by a later recording or expiry, and its node
// then used for another event.
EVENT_NODE* EventStore_GetNewest() { return g_store.newest; }
EVENT_NODE* EventStore_GetOldest() { return g_store.oldest; }
int32_t EventStore_GetCount() { return g_store.count; }
uint32_t EventStore_GetRingUsed(int32_t area) { return area >= 0 && area < EVENT_STORE_RINGS ? g_store.rings[area].used : 0; }

void EventStore_Last(EVENT_NODE_REF* cursor) { cursor->record = g_store.newest; }
void HashId_Set(EVENT_NODE_REF* cursor, EVENT_NODE* record) { cursor->record = record; }

// Answers the record under the cursor and then moves the cursor to the older one, so a loop
// starting at the newest sees that one too. Past the end it answers null and stays there.
EVENT_NODE* EventNode_Prev(EVENT_NODE_REF* cursor)
{
    EVENT_NODE* at = cursor->record;
    if (at != nullptr) cursor->record = at->older;
    return at;
}

EVENT_NODE* EventNode_Next(EVENT_NODE_REF* cursor)
{
    EVENT_NODE* at = cursor->record;
    if (at != nullptr) cursor->record = at->newer;
    return at;
}

int32_t EventNode_FindPrevOfKind(EVENT_NODE_REF* cursor, int32_t type, int32_t stopType)
{
    return EventNode_FindPrevInKinds(cursor, type, type, stopType);
}

// Scans the logical places from `from` down to 0 over the ring's contiguous runs; the place of
// the first type in first..last, or -1 at the stop type or the end.
static int32_t ScanOlder(int32_t from, int32_t first, int32_t last, int32_t stopType)
{
    const int32_t* types = g_store.types;
    int32_t left = from + 1;
    int32_t p = Slot(from);
    int32_t logical = from;
    while (left > 0) {
        // A run ends at slot 0 or at the last wanted place, then the scan goes on from the top
        // slot. With eight slots, head 6 and from 3, the first run reads slots 1 and 0, the second
        // 7 and 6.
        const int32_t run = p + 1 < left ? p + 1 : left;
        // The three loops differ only in their tests. Where a stop type applies, the match is
        // tested first, so a type that is both wanted and the stop counts as found.
        if (first == last && stopType == EVENT_STORE_NO_STOP) {
            for (int32_t k = 0; k < run; ++k) {
                if (types[p - k] == first) return logical - k;
            }
        } else if (first == last) {
            for (int32_t k = 0; k < run; ++k) {
                const int32_t t = types[p - k];
                if (t == first) return logical - k;
                if (t == stopType) return -1;
            }
        } else {
            for (int32_t k = 0; k < run; ++k) {
                const int32_t t = types[p - k];
                if (t >= first && t <= last) return logical - k;
                if (t == stopType) return -1;
            }
        }
        left -= run;
        logical -= run;
        p = kSlotMask;
    }
    return -1;
}

int32_t EventNode_FindPrevInKinds(EVENT_NODE_REF* cursor, int32_t first, int32_t last, int32_t stopType)
{
    const EVENT_NODE* from = cursor->record;
    // Cleared at once, so a failed search leaves the cursor empty; a caller that wants to go on
    // from the old place must keep a copy.
    cursor->record = nullptr;
    const int32_t at = EventStore_GetOrder(from);
    // Covers the oldest record, which has nothing before it, and a cursor that is empty or names
    // no live record. The search starts one place older, so repeated calls step through the
    // matches.
    if (at <= 0) return 0;
    const int32_t found = ScanOlder(at - 1, first, last, stopType);
    if (found < 0) return 0;
    cursor->record = g_store.slots[Slot(found)];
    return 1;
}

int32_t EventNode_FindNextOfKind(EVENT_NODE_REF* cursor, int32_t type, int32_t stopType)
{
    return EventNode_FindNextInKinds(cursor, type, type, stopType);
}

int32_t EventNode_FindNextInKinds(EVENT_NODE_REF* cursor, int32_t first, int32_t last, int32_t stopType)
{
    const EVENT_NODE* from = cursor->record;
    cursor->record = nullptr;
    const int32_t at = EventStore_GetOrder(from);
    if (at < 0) return 0;
    const int32_t* types = g_store.types;
    // Starts behind the cursor's own record and converts each logical place, so the wrap needs no
    // separate runs.
    for (int32_t i = at + 1; i < g_store.count; ++i) {
        const int32_t t = types[Slot(i)];
        if (t >= first && t <= last) {
            cursor->record = g_store.slots[Slot(i)];
            return 1;
        }
        if (t == stopType) return 0;
    }
    return 0;
}

int32_t KeyTable_FindOwner(EVENT_NODE_REF* cursor, int32_t type) { return EventStore_FindLatestInKinds(cursor, type, type); }

namespace {

// The newest record of a kind in first..last, searched back to one of the stop kind.
int32_t FindLatest(EVENT_NODE_REF* cursor, int32_t first, int32_t last, int32_t stopType)
{
    // What the cursor held before is ignored: the search begins at the newest record and includes
    // it, unlike EventNode_FindPrevInKinds.
    cursor->record = nullptr;
    if (g_store.count == 0) return 0;
    const int32_t found = ScanOlder(g_store.count - 1, first, last, stopType);
    if (found < 0) return 0;
    cursor->record = g_store.slots[Slot(found)];
    return 1;
}

}  // namespace

int32_t EventStore_FindLatestOfKind(EVENT_NODE_REF* cursor, int32_t type, int32_t stopType)
{
    return FindLatest(cursor, type, type, stopType);
}

int32_t EventStore_FindLatestInKinds(EVENT_NODE_REF* cursor, int32_t first, int32_t last)
{
    return FindLatest(cursor, first, last, EVENT_STORE_NO_STOP);
}

// Gives the record's distance from the oldest, 0 for the oldest itself, or -1 when it is not in
// the history.
int32_t EventStore_GetOrder(const EVENT_NODE* record)
{
    if (record == nullptr || record < g_store.records || record >= g_store.records + EVENT_STORE_NODES) return -1;
    const int32_t logical = Logical(record);
    // A freed record has a reserved word of 0 and would pass for the one in slot 0, so the slot
    // must also point back to it.
    return logical < g_store.count && g_store.slots[record->reserved] == record ? logical : -1;
}

int32_t HashId_IsSet(const EVENT_NODE_REF* cursor) { return cursor != nullptr && cursor->record != nullptr; }
EVENT_NODE* HashId_Get(const EVENT_NODE_REF* cursor) { return cursor != nullptr ? cursor->record : nullptr; }
int32_t EventNode_Kind(const EVENT_NODE_REF* cursor) { return HashId_IsSet(cursor) ? cursor->record->type : -1; }

// Null for an empty cursor or an area out of range, and also when the type has no payload there,
// the ring was full or the payload has expired.
void* EventNode_GetPayload(const EVENT_NODE_REF* cursor, int32_t area)
{
    if (!HashId_IsSet(cursor) || area < 0 || area >= EVENT_STORE_RINGS) return nullptr;
    return cursor->record->payload[area];
}
