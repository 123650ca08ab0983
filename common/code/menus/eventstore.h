// The time-stamped history store under the game event log: a fixed pool of 512 records linked
// oldest to newest, each stamped with the capped game clock and the uncapped gameplay clock and
// carrying up to two payloads copied into two rings (the first area for small long-lived
// payloads, the second for the events themselves). Full pools evict their oldest record; full
// rings store the record without the payload. Nothing here allocates.
#pragma once

#include <cstddef>
#include <cstdint>

enum : int32_t {
    HISTORY_RECORD_COUNT = 512,
    HISTORY_TYPE_COUNT = 111,  // record types 0 to 110
    HISTORY_AREA_COUNT = 2,
    HISTORY_FIRST_AREA_BYTES = 64 * 1024,
    HISTORY_SECOND_AREA_BYTES = 32 * 1024,
    HISTORY_NO_STOP = -1,  // a walk that stops at no type
};

struct HISTORY_RECORD {
    int32_t type;
    float cappedTime;    // game time at the append
    float uncappedTime;  // gameplay time at the append
    int32_t reserved;    // the store's own
    HISTORY_RECORD* newer;
    HISTORY_RECORD* older;
    void* payload[HISTORY_AREA_COUNT];  // null: none, or no room when appended
};
static_assert(sizeof(HISTORY_RECORD) == 32);
static_assert(offsetof(HISTORY_RECORD, newer) == 16);
static_assert(offsetof(HISTORY_RECORD, payload) == 24);

// What to append: the type and a pointer per area to the bytes to copy (the sizes are the
// store's, by type); a null pointer, or a type without a payload in that area, stores none.
struct HISTORY_REQUEST {
    int32_t type;
    const void* payload[HISTORY_AREA_COUNT];
};

// The store tells its owner of every record it drops, and asks it where the current period
// ends (the capped clock never passes that). Either may be null.
typedef void (*HISTORY_EVICT_FN)(HISTORY_RECORD* record);
typedef float (*HISTORY_PERIOD_END_FN)();
struct HISTORY_HOOKS {
    HISTORY_EVICT_FN evicted;
    HISTORY_PERIOD_END_FN periodEnd;
};
void History_SetHooks(const HISTORY_HOOKS* hooks);  // null: none

// Payload bytes of a type in an area (0 for types outside 0 to 110).
uint32_t History_GetPayloadSize(int32_t type, int32_t area);

// Always 1: a full pool drops its oldest record first.
int32_t History_Append(const HISTORY_REQUEST* request);
// Area i's payload is released from every record whose capped time lies below threshold[i];
// a record left with no payload is dropped.
void History_Prune(const float thresholds[HISTORY_AREA_COUNT]);
void History_AdvanceClock(int32_t running, float dt);
float GameClock_GetElapsed();
float GameClock_GetElapsedCapped();
// The whole store as a position-independent image (its links as offsets from their own fields),
// to be put back in the same run: a clip saved now shows its events when it plays later.
uint32_t History_GetImageSize();
void History_ToImage(void* image);
// Checks an image of `size` bytes before anything in it is used (every link lands on a record
// of this store, the chain runs oldest to newest once, every payload lies inside its area) and
// then replaces the store with it. 0 for a bad image, which changes nothing.
int32_t History_CheckImage(const void* image, uint32_t size);
int32_t History_FromImage(const void* image, uint32_t size);
// Both empty the store; the reset also sets both clocks back to 0.
void History_Reset();
void History_Clear();

HISTORY_RECORD* History_GetNewest();
HISTORY_RECORD* History_GetOldest();
int32_t History_GetCount();
// Bytes in use in an area's ring (for tests and the benchmark).
uint32_t History_GetAreaUsed(int32_t area);

// A cursor over the records. Walks are exclusive of the record under the cursor; a walk that
// meets a record of the stop type (HISTORY_NO_STOP for none) before its type fails, and a
// failed walk leaves the cursor invalid.
struct HISTORY_CURSOR {
    HISTORY_RECORD* record;
};
void HistoryCursor_AtNewest(HISTORY_CURSOR* cursor);
void HistoryCursor_At(HISTORY_CURSOR* cursor, HISTORY_RECORD* record);
void HistoryCursor_StepOlder(HISTORY_CURSOR* cursor);
void HistoryCursor_StepNewer(HISTORY_CURSOR* cursor);
int32_t HistoryCursor_FindOlder(HISTORY_CURSOR* cursor, int32_t type, int32_t stopType);
int32_t HistoryCursor_FindNewer(HISTORY_CURSOR* cursor, int32_t type, int32_t stopType);
int32_t HistoryCursor_FindNewest(HISTORY_CURSOR* cursor, int32_t type);
// The same walks for the first record whose type lies in first..last.
int32_t HistoryCursor_FindOlderRange(HISTORY_CURSOR* cursor, int32_t first, int32_t last, int32_t stopType);
int32_t HistoryCursor_FindNewerRange(HISTORY_CURSOR* cursor, int32_t first, int32_t last, int32_t stopType);
int32_t HistoryCursor_FindNewestRange(HISTORY_CURSOR* cursor, int32_t first, int32_t last);
// A stored record's place from the oldest (0 on), -1 for anything else: records compare in order.
int32_t History_GetOrder(const HISTORY_RECORD* record);
int32_t HistoryCursor_IsValid(const HISTORY_CURSOR* cursor);
HISTORY_RECORD* HistoryCursor_GetRecord(const HISTORY_CURSOR* cursor);
int32_t HistoryCursor_GetType(const HISTORY_CURSOR* cursor);  // -1 when invalid
void* HistoryCursor_GetPayload(const HISTORY_CURSOR* cursor, int32_t area);
