// Timed callback queues: a function with one integer argument runs once a delay of game time
// has passed. Queue 0 is the shell's (advanced by the main frame), queue 1 the game's. Each is
// a delta list of 16 fixed entries with a ring of free indices: a queue holds 15 pending calls.
#pragma once

#include <cstdint>

enum : int32_t {
    TIMEDCALL_QUEUE_COUNT = 2,
    TIMEDCALL_ENTRY_COUNT = 16,
    TIMEDCALL_ID_LIMIT = 10000,  // ids run 0 to 9,999, then start again
    TIMEDCALL_NONE = -1,
};

typedef void (*TIMEDCALL_FUNCTION)(int32_t value);

struct TIMEDCALL_ENTRY {
    int32_t id;  // -1 when free
    TIMEDCALL_FUNCTION function;
    int32_t value;
    float delta;  // seconds after the previous entry, or after now for the first
    int32_t next;  // -1 at the end
};
static_assert(sizeof(TIMEDCALL_ENTRY) == 20);

struct TIMEDCALL_QUEUE {
    TIMEDCALL_ENTRY entries[TIMEDCALL_ENTRY_COUNT];
    int32_t ring[TIMEDCALL_ENTRY_COUNT];  // free entry indices
    int32_t ringHead;  // slot of the next index handed out
    int32_t ringTail;  // slot where the next freed index goes
    int32_t first;     // -1 when empty
    int32_t nextId;
    uint32_t resets;  // counts resets: a callback that reset its own queue is not popped after
};

void TimedCall_InitAll();
void TimedCall_Reset(int32_t queue);
// The new entry's id, or -1: a null function, a delay below 0 or not a number (it would go in
// front of a running entry, which then never leaves the list), a full queue, no such queue.
int32_t TimedCall_Schedule(int32_t queue, TIMEDCALL_FUNCTION function, float delay, int32_t value);
// Runs every entry that falls due, in list order; the overdue time carries over to the next.
void TimedCall_Update(int32_t queue, float dt);
void TimedCall_PopFirst(int32_t queue);
// The queue's record (tests read its list), or null for no such queue.
const TIMEDCALL_QUEUE* TimedCall_GetQueue(int32_t queue);
