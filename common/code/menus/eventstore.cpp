#include "common/code/menus/history.h"

#include <cstring>

namespace {

constexpr uint32_t kAreaBytes[HISTORY_AREA_COUNT] = {HISTORY_FIRST_AREA_BYTES, HISTORY_SECOND_AREA_BYTES};

// One payload ring. Payloads are taken in append order and released oldest first, so the live
// bytes run from tail to head, wrapping once; live counts the payloads to tell full from empty.
struct PAYLOAD_RING {
    uint32_t head;
    uint32_t tail;
    uint32_t live;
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

void EmptyRecords()
{
    std::memset(g_history.records, 0, sizeof(g_history.records));
    g_history.freeList = nullptr;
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
    RingRelease(area, History_GetPayloadSize(rec->type, area));
}

constexpr int32_t kSlotMask = HISTORY_RECORD_COUNT - 1;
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
    if (g_history.freeList == nullptr && g_history.oldest != nullptr) Evict(g_history.oldest);
    if (g_history.freeList == nullptr) EmptyRecords();
    HISTORY_RECORD* rec = g_history.freeList;
    g_history.freeList = rec->older;
    std::memset(rec, 0, sizeof(*rec));
    return rec;
}

bool Valid(int32_t type) { return type >= 0 && type < HISTORY_TYPE_COUNT; }

// Image links: a field holding p stores p - field + 1 (0 for none), counted inside the block.
uint32_t ToOffset(const GAME_HISTORY* block, const void* field, const void* target)
{
    if (target == nullptr) return 0;
    const auto* base = reinterpret_cast<const uint8_t*>(block);
    const auto at = static_cast<uint32_t>(static_cast<const uint8_t*>(field) - base);
    const auto to = static_cast<uint32_t>(static_cast<const uint8_t*>(target) - base);
    return to - at + 1u;
}

// The block offset a stored link names; false when it lies outside the block.
bool FromOffset(uint32_t fieldAt, uint32_t stored, uint32_t* target)
{
    if (stored == 0) return false;
    const uint64_t to = static_cast<uint64_t>(fieldAt) + stored - 1u;
    if ((to & 0xFFFFFFFFu) >= sizeof(GAME_HISTORY)) return false;
    *target = static_cast<uint32_t>(to);
    return true;
}

template <typename T>
uint32_t FieldAt(const GAME_HISTORY* block, const T* field)
{
    return static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(field) - reinterpret_cast<const uint8_t*>(block));
}

// The record a stored link names: -1 for none, -2 for a link that names no record.
int32_t StoredRecord(const GAME_HISTORY* image, const void* field)
{
    uint32_t stored = 0;
    std::memcpy(&stored, field, 4);
    if (stored == 0) return -1;
    uint32_t to = 0;
    if (!FromOffset(FieldAt(image, field), stored, &to)) return -2;
    const uint32_t first = offsetof(GAME_HISTORY, records);
    if (to < first || (to - first) % sizeof(HISTORY_RECORD) != 0 || (to - first) / sizeof(HISTORY_RECORD) >= HISTORY_RECORD_COUNT)
        return -2;
    return static_cast<int32_t>((to - first) / sizeof(HISTORY_RECORD));
}

// A payload link: its place in its area, or false when it does not hold the type's bytes there.
bool StoredPayload(const GAME_HISTORY* image, const void* field, int32_t area, uint32_t size, uint32_t* at)
{
    uint32_t stored = 0;
    std::memcpy(&stored, field, 4);
    uint32_t to = 0;
    if (!FromOffset(FieldAt(image, field), stored, &to)) return false;
    const uint32_t first = area == 0 ? offsetof(GAME_HISTORY, first) : offsetof(GAME_HISTORY, second);
    if (to < first || (to - first) % 4 != 0 || size == 0) return false;
    *at = to - first;
    return *at + ((size + 3u) & ~3u) <= kAreaBytes[area];
}

}  // namespace

uint32_t History_GetImageSize() { return sizeof(GAME_HISTORY); }

void History_ToImage(void* image)
{
    EnsureReady();
    auto* out = static_cast<GAME_HISTORY*>(image);
    std::memcpy(out, &g_history, sizeof g_history);
    const auto index = [](const HISTORY_RECORD* r) { return static_cast<int32_t>(r - g_history.records); };
    // The image is canonical, as an image put back and taken again would be: the chain in a ring
    // that starts at slot 0, every other record empty and on the free list in address order.
    std::memset(out->slots, 0, sizeof out->slots);
    std::memset(out->types, 0, sizeof out->types);
    bool inChain[HISTORY_RECORD_COUNT] = {};
    int32_t n = 0;
    for (const HISTORY_RECORD* r = g_history.oldest; r != nullptr && n < HISTORY_RECORD_COUNT; r = r->newer, ++n) inChain[index(r)] = true;
    out->head = 0;
    auto link = [&](void* field, int32_t target) {
        const uint32_t v = target < 0 ? 0u : ToOffset(out, field, &out->records[target]);
        std::memcpy(field, &v, 4);
    };
    int32_t freeHead = -1;
    for (int32_t i = HISTORY_RECORD_COUNT; i-- > 0;) {
        if (inChain[i]) continue;
        std::memset(&out->records[i], 0, sizeof out->records[i]);
        link(&out->records[i].older, freeHead);
        freeHead = i;
    }
    link(&out->freeList, freeHead);
    link(&out->oldest, g_history.oldest != nullptr ? index(g_history.oldest) : -1);
    link(&out->newest, g_history.newest != nullptr ? index(g_history.newest) : -1);
    int32_t logical = 0;
    for (const HISTORY_RECORD* r = g_history.oldest; r != nullptr && logical < n; r = r->newer, ++logical) {
        const int32_t i = index(r);
        HISTORY_RECORD& copy = out->records[i];
        link(&copy.newer, r->newer != nullptr ? index(r->newer) : -1);
        link(&copy.older, r->older != nullptr ? index(r->older) : -1);
        copy.reserved = logical;
        for (int32_t a = 0; a < HISTORY_AREA_COUNT; ++a) {
            const uint32_t v = r->payload[a] == nullptr
                                   ? 0u
                                   : ToOffset(out, &copy.payload[a],
                                              reinterpret_cast<const uint8_t*>(out) +
                                                  (static_cast<const uint8_t*>(r->payload[a]) -
                                                   reinterpret_cast<const uint8_t*>(&g_history)));
            std::memcpy(&copy.payload[a], &v, 4);
        }
        link(&out->slots[logical], i);
        out->types[logical] = r->type;
    }
}

namespace {

// The image read from an aligned copy (the caller's bytes may sit anywhere) and its chain of
// records, oldest first.
GAME_HISTORY s_image;
int32_t s_chain[HISTORY_RECORD_COUNT];
bool s_seen[HISTORY_RECORD_COUNT];

bool CheckCopiedImage(int32_t* chainLength)
{
    const GAME_HISTORY* image = &s_image;
    bool* seen = s_seen;
    std::memset(s_seen, 0, sizeof s_seen);
    if (image->count < 0 || image->count > HISTORY_RECORD_COUNT || image->head < 0 || image->head >= HISTORY_RECORD_COUNT)
        return 0;
    for (int32_t a = 0; a < HISTORY_AREA_COUNT; ++a) {
        const PAYLOAD_RING& r = image->rings[a];
        if (r.head > kAreaBytes[a] || r.tail > kAreaBytes[a] || r.used > kAreaBytes[a] ||
            r.live > static_cast<uint32_t>(image->count))
            return 0;
    }
    // The chain from the oldest: every link a record, each once, its older link the one before.
    int32_t n = 0;
    int32_t previous = -1;
    for (int32_t at = StoredRecord(image, &image->oldest); at != -1;) {
        if (at < 0 || seen[at] || n >= image->count) return 0;
        const HISTORY_RECORD& r = image->records[at];
        if (StoredRecord(image, &r.older) != previous || !Valid(r.type)) return 0;
        for (int32_t a = 0; a < HISTORY_AREA_COUNT; ++a) {
            uint32_t stored = 0, place = 0;
            std::memcpy(&stored, &r.payload[a], 4);
            if (stored != 0 && !StoredPayload(image, &r.payload[a], a, History_GetPayloadSize(r.type, a), &place)) return 0;
        }
        seen[at] = true;
        s_chain[n++] = at;
        previous = at;
        at = StoredRecord(image, &r.newer);
    }
    if (n != image->count || StoredRecord(image, &image->newest) != previous) return 0;
    *chainLength = n;
    return true;
}

}  // namespace

int32_t History_CheckImage(const void* data, uint32_t size)
{
    if (data == nullptr || size != sizeof(GAME_HISTORY)) return 0;
    std::memcpy(&s_image, data, sizeof s_image);
    int32_t n = 0;
    return CheckCopiedImage(&n) ? 1 : 0;
}

int32_t History_FromImage(const void* data, uint32_t size)
{
    if (data == nullptr || size != sizeof(GAME_HISTORY)) return 0;
    std::memcpy(&s_image, data, sizeof s_image);
    int32_t n = 0;
    if (!CheckCopiedImage(&n)) return 0;
    const GAME_HISTORY* image = &s_image;
    const bool* seen = s_seen;

    // Sound: the links become pointers into the store, the ring and the free list are made again.
    std::memcpy(&g_history, image, sizeof g_history);
    auto payloadAt = [&](const void* field, int32_t a) -> void* {
        uint32_t stored = 0, place = 0;
        std::memcpy(&stored, field, 4);
        if (stored == 0) return nullptr;
        StoredPayload(image, field, a, 1, &place);
        return AreaBase(a) + place;
    };
    HISTORY_RECORD* chain[HISTORY_RECORD_COUNT] = {};
    for (int32_t i = 0; i < n; ++i) chain[i] = &g_history.records[s_chain[i]];
    for (int32_t i = 0; i < n; ++i) {
        HISTORY_RECORD* r = chain[i];
        const HISTORY_RECORD& stored = image->records[s_chain[i]];
        r->older = i > 0 ? chain[i - 1] : nullptr;
        r->newer = i + 1 < n ? chain[i + 1] : nullptr;
        for (int32_t a = 0; a < HISTORY_AREA_COUNT; ++a) r->payload[a] = payloadAt(&stored.payload[a], a);
    }
    g_history.oldest = n > 0 ? chain[0] : nullptr;
    g_history.newest = n > 0 ? chain[n - 1] : nullptr;
    g_history.freeList = nullptr;
    for (int32_t i = HISTORY_RECORD_COUNT; i-- > 0;) {
        if (seen[i]) continue;
        std::memset(&g_history.records[i], 0, sizeof g_history.records[i]);
        g_history.records[i].older = g_history.freeList;
        g_history.freeList = &g_history.records[i];
    }
    std::memset(g_history.slots, 0, sizeof g_history.slots);
    RebuildRing();
    g_ready = true;
    return 1;
}

void History_SetHooks(const HISTORY_HOOKS* hooks)
{
    if (hooks != nullptr) g_hooks = *hooks; else g_hooks = HISTORY_HOOKS{};
}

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
        rec->payload[area] = at;
    }
    rec->older = g_history.newest;
    rec->newer = nullptr;
    if (g_history.newest != nullptr) g_history.newest->newer = rec; else g_history.oldest = rec;
    g_history.newest = rec;
    rec->reserved = Slot(g_history.count);
    g_history.slots[rec->reserved] = rec;
    g_history.types[rec->reserved] = rec->type;
    ++g_history.count;
    return 1;
}

void History_Prune(const float thresholds[HISTORY_AREA_COUNT])
{
    EnsureReady();
    HISTORY_RECORD* rec = g_history.oldest;
    while (rec != nullptr) {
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
    cursor->record = nullptr;
    const int32_t at = History_GetOrder(from);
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
    const int32_t found = ScanOlder(g_history.count - 1, first, last, HISTORY_NO_STOP);
    if (found < 0) return 0;
    cursor->record = g_history.slots[Slot(found)];
    return 1;
}

int32_t History_GetOrder(const HISTORY_RECORD* record)
{
    if (record == nullptr || record < g_history.records || record >= g_history.records + HISTORY_RECORD_COUNT) return -1;
    const int32_t logical = Logical(record);
    return logical < g_history.count && g_history.slots[record->reserved] == record ? logical : -1;
}

int32_t HistoryCursor_IsValid(const HISTORY_CURSOR* cursor) { return cursor != nullptr && cursor->record != nullptr; }
HISTORY_RECORD* HistoryCursor_GetRecord(const HISTORY_CURSOR* cursor) { return cursor != nullptr ? cursor->record : nullptr; }
int32_t HistoryCursor_GetType(const HISTORY_CURSOR* cursor) { return HistoryCursor_IsValid(cursor) ? cursor->record->type : -1; }

void* HistoryCursor_GetPayload(const HISTORY_CURSOR* cursor, int32_t area)
{
    if (!HistoryCursor_IsValid(cursor) || area < 0 || area >= HISTORY_AREA_COUNT) return nullptr;
    return cursor->record->payload[area];
}
