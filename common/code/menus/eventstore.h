// The game event store under the game event log: a fixed pool of 512 event nodes linked
// oldest to newest, each stamped with the capped game clock and the uncapped gameplay clock and
// carrying up to two payloads copied into two rings (the first area for small long-lived
// payloads, the second for the events themselves). Full pools evict their oldest record; full
// rings store the record without the payload. Nothing here allocates.
#pragma once

#include <cstddef>
#include <cstdint>

enum : int32_t {
    EVENT_STORE_NODES = 512,
    EVENT_STORE_KINDS = 112,  // record types 0 to 111
    EVENT_STORE_RINGS = 2,
    EVENT_STORE_RING0_BYTES = 64 * 1024,
    EVENT_STORE_RING1_BYTES = 32 * 1024,
    EVENT_STORE_NO_STOP = -1,  // a walk that stops at no type
};

struct EVENT_NODE {
    int32_t type;
    float cappedTime;    // game time at the append
    float uncappedTime;  // gameplay time at the append
    int32_t reserved;    // the store's own
    EVENT_NODE* newer;
    EVENT_NODE* older;
    void* payload[EVENT_STORE_RINGS];  // null: none, or no room when appended
};
static_assert(sizeof(EVENT_NODE) == 32);
static_assert(offsetof(EVENT_NODE, newer) == 16);
static_assert(offsetof(EVENT_NODE, payload) == 24);

// What to append: the type and a pointer per area to the bytes to copy (the sizes are the
// store's, by type); a null pointer, or a type without a payload in that area, stores none.
struct EVENT_RECORD {
    int32_t type;
    const void* payload[EVENT_STORE_RINGS];
};

// The store tells its owner of every record it drops, and asks it where the current period
// ends (the capped clock never passes that). Either may be null.
typedef void (*EVENT_STORE_RELEASE_FN)(EVENT_NODE* record);
typedef float (*EVENT_STORE_PERIOD_END_FN)();
struct EVENT_STORE_HOOKS {
    EVENT_STORE_RELEASE_FN evicted;
    EVENT_STORE_PERIOD_END_FN periodEnd;
};
void EventStore_SetHooks(const EVENT_STORE_HOOKS* hooks);  // null: none

// Payload bytes of a type in an area (0 for types outside 0 to 110).
uint32_t EventStore_GetPayloadSize(int32_t type, int32_t area);

// Always 1: a full pool drops its oldest record first.
int32_t EventStore_Record(const EVENT_RECORD* request);
// Area i's payload is released from every record whose capped time lies below threshold[i];
// a record left with no payload is dropped.
void EventStore_Expire(const float thresholds[EVENT_STORE_RINGS]);
void GameClock_Advance(int32_t running, float dt);
float GameClock_GetElapsed();
float GameClock_GetElapsedCapped();
// The whole store as a position-independent image (its links as offsets from their own fields),
// to be put back in the same run: a clip saved now shows its events when it plays later. The
// block is the store itself, for a caller that reads it whole.
const void* EventStore_GetBlock();
uint32_t EventStore_GetBlockSize();
void EventStore_ToImage(void* image);
// Checks an image of `size` bytes before anything in it is used (every link lands on a record
// of this store, the chain runs oldest to newest once, every payload lies inside its area); the
// restore then replaces the store with it, its offsets turned back into pointers. 0 for a bad
// image, which changes nothing.
int32_t EventStore_CheckImage(const void* image, uint32_t size);
int32_t EventStore_Restore(const void* image, uint32_t size);
// Both empty the store; the reset also sets both clocks back to 0.
void EventStore_Reset();
void EventStore_ClearData();

EVENT_NODE* EventStore_GetNewest();
EVENT_NODE* EventStore_GetOldest();
int32_t EventStore_GetCount();
// Bytes in use in an area's ring (for tests and the benchmark).
uint32_t EventStore_GetRingUsed(int32_t area);

// A cursor over the records. Walks are exclusive of the record under the cursor; a walk that
// meets a record of the stop type (EVENT_STORE_NO_STOP for none) before its type fails, and a
// failed walk leaves the cursor invalid.
struct EVENT_NODE_REF {
    EVENT_NODE* record;
};
void EventStore_Last(EVENT_NODE_REF* cursor);
void HashId_Set(EVENT_NODE_REF* cursor, EVENT_NODE* record);
// Both answer the node under the reference and move it one node older or newer.
EVENT_NODE* EventNode_Prev(EVENT_NODE_REF* cursor);
EVENT_NODE* EventNode_Next(EVENT_NODE_REF* cursor);
int32_t EventNode_FindPrevOfKind(EVENT_NODE_REF* cursor, int32_t type, int32_t stopType);
int32_t EventNode_FindNextOfKind(EVENT_NODE_REF* cursor, int32_t type, int32_t stopType);
// From the newest node, itself included: the first of the type; the second form fails at a node
// of the stop type met first.
int32_t KeyTable_FindOwner(EVENT_NODE_REF* cursor, int32_t type);
int32_t EventStore_FindLatestOfKind(EVENT_NODE_REF* cursor, int32_t type, int32_t stopType);
// The same walks for the first record whose type lies in first..last.
int32_t EventNode_FindPrevInKinds(EVENT_NODE_REF* cursor, int32_t first, int32_t last, int32_t stopType);
int32_t EventNode_FindNextInKinds(EVENT_NODE_REF* cursor, int32_t first, int32_t last, int32_t stopType);
int32_t EventStore_FindLatestInKinds(EVENT_NODE_REF* cursor, int32_t first, int32_t last);
// A stored record's place from the oldest (0 on), -1 for anything else: records compare in order.
int32_t EventStore_GetOrder(const EVENT_NODE* record);
int32_t HashId_IsSet(const EVENT_NODE_REF* cursor);
EVENT_NODE* HashId_Get(const EVENT_NODE_REF* cursor);
int32_t EventNode_Kind(const EVENT_NODE_REF* cursor);  // -1 when invalid
void* EventNode_GetPayload(const EVENT_NODE_REF* cursor, int32_t area);
