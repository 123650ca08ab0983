/*
 * Keeps a log of typed, time-stamped records in fixed memory, each with up to one payload in each
 * of two byte rings. Appending takes a free record and evicts the oldest when none is left;
 * pruning releases payloads by age and evicts records that have none left. Cursors step along the
 * links or search by type through a dense array that mirrors the record order. All of it shares
 * one static object, so a record or payload pointer holds only until that record is evicted,
 * pruned or cleared away.
 */
#include "common/code/menus/history.h"

#include <cstring>

namespace {

constexpr uint32_t kAreaBytes[HISTORY_AREA_COUNT] = {HISTORY_FIRST_AREA_BYTES, HISTORY_SECOND_AREA_BYTES};

// One payload ring. Payloads are taken in append order and released oldest first, so the live
// bytes run from tail to head, wrapping once; live counts the payloads to tell full from empty.
struct PAYLOAD_RING {
    // Where the next payload goes if it fits there. Equal to tail, it means empty or full, which
    // live decides.
    uint32_t head;
    uint32_t tail;
    uint32_t live;
    // Payload bytes rounded up to 4; a gap skipped at the area's end is not counted.
    uint32_t used;
};

// The records also stand in one ring, oldest to newest, beside their links, with their types in
// a dense array: the walks by type scan it instead of chasing the links. A record's reserved word
// holds its slot in the ring.
struct GAME_HISTORY {
    HISTORY_RECORD records[HISTORY_RECORD_COUNT];
    HISTORY_RECORD* slots[HISTORY_RECORD_COUNT];
    int32_t types[HISTORY_RECORD_COUNT];
    int32_t head;  // the slot of the oldest record
    HISTORY_RECORD* freeList;  // linked through older
    HISTORY_RECORD* oldest;
    HISTORY_RECORD* newest;
    int32_t count;
    float capped;
    float uncapped;
    PAYLOAD_RING rings[HISTORY_AREA_COUNT];
    alignas(4) uint8_t first[HISTORY_FIRST_AREA_BYTES];
    alignas(4) uint8_t second[HISTORY_SECOND_AREA_BYTES];
};

GAME_HISTORY g_history;
HISTORY_HOOKS g_hooks;
bool g_ready;

uint8_t* AreaBase(int32_t area) { return area == 0 ? g_history.first : g_history.second; }

// Forgets the records and payloads without calling the evicted hook. Clocks and hooks stay. Old
// entries in slots and types are left behind, and a count of 0 keeps the searches from reading
// them.
void EmptyRecords()
{
    std::memset(g_history.records, 0, sizeof(g_history.records));
    g_history.freeList = nullptr;
    // Built from the last record down, so that records[0] is handed out first.
    for (int32_t i = HISTORY_RECORD_COUNT; i-- > 0;) {
        g_history.records[i].older = g_history.freeList;
        g_history.freeList = &g_history.records[i];
    }
    g_history.oldest = nullptr;
    g_history.newest = nullptr;
    g_history.count = 0;
    g_history.head = 0;
    std::memset(g_history.rings, 0, sizeof(g_history.rings));
    g_ready = true;
}

void EnsureReady()
{
    if (!g_ready) EmptyRecords();
}

// Finds room for one payload in a single piece, or returns null. The size is rounded up to 4 to
// keep payloads aligned.
void* RingTake(int32_t area, uint32_t size)
{
    PAYLOAD_RING& r = g_history.rings[area];
    const uint32_t n = (size + 3u) & ~3u;
    const uint32_t capacity = kAreaBytes[area];
    if (r.live == 0) r.head = r.tail = 0;
    uint32_t at = 0;
    if (r.live == 0 || r.head > r.tail) {
        if (capacity - r.head >= n) {
            at = r.head;
        } else if (r.tail >= n) {
            at = 0;
        } else {
            return nullptr;
        }
    } else if (r.tail - r.head >= n) {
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
    PAYLOAD_RING& r = g_history.rings[area];
    if (r.live == 0) return;
    --r.live;
    r.used -= (size + 3u) & ~3u;
    if (r.live == 0) {
        r.head = r.tail = r.used = 0;
        return;
    }
    // Searches from the oldest record, so the released payload's pointer must already be null or
    // the tail would stay on it.
    for (HISTORY_RECORD* rec = g_history.oldest; rec != nullptr; rec = rec->newer) {
        if (rec->payload[area] != nullptr) {
            r.tail = static_cast<uint32_t>(static_cast<uint8_t*>(rec->payload[area]) - AreaBase(area));
            return;
        }
    }
}

void ReleasePayload(HISTORY_RECORD* rec, int32_t area)
{
    if (rec->payload[area] == nullptr) return;
    rec->payload[area] = nullptr;
    // The size is worked out again from the type, so the record's type must still be in place;
    // Evict wipes the record only afterwards.
    RingRelease(area, History_GetPayloadSize(rec->type, area));
}

constexpr int32_t kSlotMask = HISTORY_RECORD_COUNT - 1;
// The mask stands in for a modulo, which works only for a power of two. With 8 records and head 6,
// logical place 3 is slot 1, and back again (1 - 6) & 7 is 3.
static_assert((HISTORY_RECORD_COUNT & kSlotMask) == 0);

int32_t Slot(int32_t logical) { return (g_history.head + logical) & kSlotMask; }
int32_t Logical(const HISTORY_RECORD* rec) { return (rec->reserved - g_history.head) & kSlotMask; }

// The ring again from the links, after records went from the middle.
void RebuildRing()
{
    g_history.head = 0;
    int32_t i = 0;
    for (HISTORY_RECORD* rec = g_history.oldest; rec != nullptr; rec = rec->newer, ++i) {
        g_history.slots[i] = rec;
        g_history.types[i] = rec->type;
        rec->reserved = i;
    }
}

void Unlink(HISTORY_RECORD* rec)
{
    if (rec->older != nullptr) rec->older->newer = rec->newer; else g_history.oldest = rec->newer;
    if (rec->newer != nullptr) rec->newer->older = rec->older; else g_history.newest = rec->older;
    // Only the oldest leaves the ring here; a record from the middle waits for the rebuild.
    if (g_history.slots[g_history.head] == rec) {
        g_history.slots[g_history.head] = nullptr;
        g_history.head = (g_history.head + 1) & kSlotMask;
    }
    --g_history.count;
}

// Returns a record to the free list. The hook sees it already unlinked and without payloads, but
// with its type and times, as it is wiped after the call.
void Evict(HISTORY_RECORD* rec)
{
    Unlink(rec);
    for (int32_t area = 0; area < HISTORY_AREA_COUNT; ++area) ReleasePayload(rec, area);
    if (g_hooks.evicted != nullptr) g_hooks.evicted(rec);
    std::memset(rec, 0, sizeof(*rec));
    rec->older = g_history.freeList;
    g_history.freeList = rec;
}

HISTORY_RECORD* TakeRecord()
{
    // A full log makes room by dropping its oldest record, which also frees that record's payload
    // space before the new payload is placed.
    if (g_history.freeList == nullptr && g_history.oldest != nullptr) Evict(g_history.oldest);
    if (g_history.freeList == nullptr) EmptyRecords();
    HISTORY_RECORD* rec = g_history.freeList;
    g_history.freeList = rec->older;
    std::memset(rec, 0, sizeof(*rec));
    return rec;
}

bool Valid(int32_t type) { return type >= 0 && type < HISTORY_TYPE_COUNT; }

}  // namespace

void History_SetHooks(const HISTORY_HOOKS* hooks)
{
    if (hooks != nullptr) g_hooks = *hooks; else g_hooks = HISTORY_HOOKS{};
}

// The one source of payload sizes, for copying in as well as for releasing. Type 19 has to be
// tested before the range 1 to 105 that contains it, or it would get 44 bytes instead of 88.
uint32_t History_GetPayloadSize(int32_t type, int32_t area)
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
    if (type == 19) return 88;
    if (type == 106) return 80;
    if ((type >= 1 && type <= 105) || type == 109 || type == 110) return 44;
    return 0;
}

// Copies the payloads, so the request need not outlive the call. Without a request it still adds a
// record, of type 0.
int32_t History_Append(const HISTORY_REQUEST* request)
{
    EnsureReady();
    HISTORY_RECORD* rec = TakeRecord();
    rec->type = request != nullptr ? request->type : 0;
    rec->cappedTime = g_history.capped;
    rec->uncappedTime = g_history.uncapped;
    for (int32_t area = 0; area < HISTORY_AREA_COUNT && request != nullptr; ++area) {
        const uint32_t size = History_GetPayloadSize(rec->type, area);
        if (size == 0 || request->payload[area] == nullptr) continue;
        void* at = RingTake(area, size);
        if (at != nullptr) std::memcpy(at, request->payload[area], size);
        // Null when the ring is full; the record is added without that payload.
        rec->payload[area] = at;
    }
    rec->older = g_history.newest;
    rec->newer = nullptr;
    if (g_history.newest != nullptr) g_history.newest->newer = rec; else g_history.oldest = rec;
    g_history.newest = rec;
    // The slot just after the newest record, worked out before the count goes up.
    rec->reserved = Slot(g_history.count);
    g_history.slots[rec->reserved] = rec;
    g_history.types[rec->reserved] = rec->type;
    ++g_history.count;
    return 1;
}

// Each area has its own age limit on the capped clock. With thresholds 10 and 5, a record from
// time 7 loses its first payload but keeps its second, and stays until that one goes too.
void History_Prune(const float thresholds[HISTORY_AREA_COUNT])
{
    EnsureReady();
    HISTORY_RECORD* rec = g_history.oldest;
    while (rec != nullptr) {
        // Read first, because Evict wipes the record's links and puts it on the free list.
        HISTORY_RECORD* next = rec->newer;
        bool old = false;
        for (int32_t area = 0; area < HISTORY_AREA_COUNT; ++area) {
            if (thresholds[area] <= rec->cappedTime) continue;
            old = true;
            ReleasePayload(rec, area);
        }
        // A record that never got a payload (its ring was full) still marks its place until it ages.
        if (old && rec->payload[0] == nullptr && rec->payload[1] == nullptr) Evict(rec);
        rec = next;
    }
    RebuildRing();
}

// The uncapped clock runs on each call, the capped one only while running and no further than the
// period's end: from 299.9 a step of 0.2 with an end of 300 gives 300.
void History_AdvanceClock(int32_t running, float dt)
{
    g_history.uncapped += dt;
    if (!running) return;
    float capped = g_history.capped + dt;
    if (g_hooks.periodEnd != nullptr) {
        const float end = g_hooks.periodEnd();
        if (capped > end) capped = end;
    }
    // The period's end may lie behind a clock that ran in an earlier one: the clock never goes back.
    if (capped > g_history.capped) g_history.capped = capped;
}

float GameClock_GetElapsed() { return g_history.uncapped; }
float GameClock_GetElapsedCapped() { return g_history.capped; }

void History_Reset()
{
    EmptyRecords();
    g_history.capped = 0.0f;
    g_history.uncapped = 0.0f;
}

// Unlike a reset it keeps the clocks, so later records carry on in time.
void History_Clear() { EmptyRecords(); }

HISTORY_RECORD* History_GetNewest() { return g_history.newest; }
HISTORY_RECORD* History_GetOldest() { return g_history.oldest; }
int32_t History_GetCount() { return g_history.count; }
uint32_t History_GetAreaUsed(int32_t area) { return area >= 0 && area < HISTORY_AREA_COUNT ? g_history.rings[area].used : 0; }

void HistoryCursor_AtNewest(HISTORY_CURSOR* cursor) { cursor->record = g_history.newest; }
void HistoryCursor_At(HISTORY_CURSOR* cursor, HISTORY_RECORD* record) { cursor->record = record; }

void HistoryCursor_StepOlder(HISTORY_CURSOR* cursor)
{
    if (cursor->record != nullptr) cursor->record = cursor->record->older;
}

void HistoryCursor_StepNewer(HISTORY_CURSOR* cursor)
{
    if (cursor->record != nullptr) cursor->record = cursor->record->newer;
}

int32_t HistoryCursor_FindOlder(HISTORY_CURSOR* cursor, int32_t type, int32_t stopType)
{
    return HistoryCursor_FindOlderRange(cursor, type, type, stopType);
}

// Scans the logical places from `from` down to 0 over the ring's contiguous runs; the place of
// the first type in first..last, or -1 at the stop type or the end.
static int32_t ScanOlder(int32_t from, int32_t first, int32_t last, int32_t stopType)
{
    const int32_t* types = g_history.types;
    int32_t left = from + 1;
    int32_t p = Slot(from);
    int32_t logical = from;
    while (left > 0) {
        // The run goes from slot p down to slot 0, then on from the last slot. With 8 slots, head
        // 6 and from 3, it scans slots 1 and 0, then 7 and 6.
        const int32_t run = p + 1 < left ? p + 1 : left;
        if (first == last && stopType == HISTORY_NO_STOP) {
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
                // The wanted range is tested before the stop type, so a type that is both counts
                // as found.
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

int32_t HistoryCursor_FindOlderRange(HISTORY_CURSOR* cursor, int32_t first, int32_t last, int32_t stopType)
{
    const HISTORY_RECORD* from = cursor->record;
    // Cleared at the start, so a search that finds nothing leaves the cursor invalid; keep a copy
    // to search again from the same place.
    cursor->record = nullptr;
    const int32_t at = History_GetOrder(from);
    // 0 is the oldest record, with nothing before it, and -1 a record not in the log. The cursor's
    // own record is not part of the search.
    if (at <= 0) return 0;
    const int32_t found = ScanOlder(at - 1, first, last, stopType);
    if (found < 0) return 0;
    cursor->record = g_history.slots[Slot(found)];
    return 1;
}

int32_t HistoryCursor_FindNewer(HISTORY_CURSOR* cursor, int32_t type, int32_t stopType)
{
    return HistoryCursor_FindNewerRange(cursor, type, type, stopType);
}

int32_t HistoryCursor_FindNewerRange(HISTORY_CURSOR* cursor, int32_t first, int32_t last, int32_t stopType)
{
    const HISTORY_RECORD* from = cursor->record;
    cursor->record = nullptr;
    const int32_t at = History_GetOrder(from);
    if (at < 0) return 0;
    const int32_t* types = g_history.types;
    for (int32_t i = at + 1; i < g_history.count; ++i) {
        const int32_t t = types[Slot(i)];
        if (t >= first && t <= last) {
            cursor->record = g_history.slots[Slot(i)];
            return 1;
        }
        if (t == stopType) return 0;
    }
    return 0;
}

int32_t HistoryCursor_FindNewest(HISTORY_CURSOR* cursor, int32_t type) { return HistoryCursor_FindNewestRange(cursor, type, type); }

int32_t HistoryCursor_FindNewestRange(HISTORY_CURSOR* cursor, int32_t first, int32_t last)
{
    cursor->record = nullptr;
    if (g_history.count == 0) return 0;
    // Starts on the newest record itself, unlike the searches from a cursor, which begin beside
    // theirs.
    const int32_t found = ScanOlder(g_history.count - 1, first, last, HISTORY_NO_STOP);
    if (found < 0) return 0;
    cursor->record = g_history.slots[Slot(found)];
    return 1;
}

// Gives a record's place, 0 for the oldest, or -1 if it is not in the log. An evicted record has
// been wiped and points at slot 0, so the slot must also hold this very record.
int32_t History_GetOrder(const HISTORY_RECORD* record)
{
    if (record == nullptr || record < g_history.records || record >= g_history.records + HISTORY_RECORD_COUNT) return -1;
    const int32_t logical = Logical(record);
    return logical < g_history.count && g_history.slots[record->reserved] == record ? logical : -1;
}

int32_t HistoryCursor_IsValid(const HISTORY_CURSOR* cursor) { return cursor != nullptr && cursor->record != nullptr; }
HISTORY_RECORD* HistoryCursor_GetRecord(const HISTORY_CURSOR* cursor) { return cursor != nullptr ? cursor->record : nullptr; }
int32_t HistoryCursor_GetType(const HISTORY_CURSOR* cursor) { return HistoryCursor_IsValid(cursor) ? cursor->record->type : -1; }

// Null also when the record's type has no payload in that area, when the ring was full on
// appending, or when pruning has released it.
void* HistoryCursor_GetPayload(const HISTORY_CURSOR* cursor, int32_t area)
{
    if (!HistoryCursor_IsValid(cursor) || area < 0 || area >= HISTORY_AREA_COUNT) return nullptr;
    return cursor->record->payload[area];
}
