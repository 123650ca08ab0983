/*
 * Runs callbacks after a delay, from fixed storage and without allocation. TimedCall_Schedule
 * takes a free entry from the queue's ring and Insert places it in a list sorted by due time;
 * TimedCall_Update counts down only the first entry, runs what is due, and TimedCall_PopFirst
 * returns the entry to the ring.
 */
#include "common/code/shell/timedcall.h"

namespace {

struct TIMEDCALL_STATE {
    TIMEDCALL_QUEUE queues[TIMEDCALL_QUEUE_COUNT];
};

// Both queues start empty, as a reset leaves them.
constexpr TIMEDCALL_STATE EmptyState() {
    TIMEDCALL_STATE state{};
    for (TIMEDCALL_QUEUE& q : state.queues) {
        for (int32_t i = 0; i < TIMEDCALL_ENTRY_COUNT; ++i) {
            q.entries[i].id = TIMEDCALL_NONE;
            q.entries[i].next = TIMEDCALL_NONE;
            q.ring[i] = i;
        }
        q.first = TIMEDCALL_NONE;
    }
    return state;
}

// Filled at compile time, so a queue can be used before TimedCall_InitAll runs.
constinit TIMEDCALL_STATE g_timedCalls = EmptyState();

TIMEDCALL_QUEUE* Queue(int32_t queue) {
    if (queue < 0 || queue >= TIMEDCALL_QUEUE_COUNT) {
        return nullptr;
    }
    return &g_timedCalls.queues[queue];
}

int32_t Wrap(int32_t slot) { return (slot + 1) % TIMEDCALL_ENTRY_COUNT; }

// Each delta counts from the entry before. With calls due in 2 and 5 seconds the deltas are 2 and
// 3; a new delay of 3 goes between them with delta 1, and the last one drops to 2.
void Insert(TIMEDCALL_QUEUE* q, int32_t d, float delay) {
    TIMEDCALL_ENTRY* e = q->entries;
    if (q->first == TIMEDCALL_NONE) {
        q->first = d;
        e[d].delta = delay;
        e[d].next = TIMEDCALL_NONE;
        return;
    }
    TIMEDCALL_ENTRY& first = e[q->first];
    if (delay < first.delta) {
        first.delta -= delay;
        e[d].next = q->first;
        e[d].delta = delay;
        q->first = d;
        return;
    }
    float m = delay - first.delta;
    int32_t prev = q->first;
    int32_t o = first.next;
    // On a tie with a later entry the new one goes in front of it; on a tie with the first it goes
    // behind.
    while (o != TIMEDCALL_NONE && e[o].delta < m) {
        m -= e[o].delta;
        prev = o;
        o = e[o].next;
    }
    e[d].delta = m;
    e[d].next = o;
    e[prev].next = d;
    if (o != TIMEDCALL_NONE) {
        e[o].delta -= m;
    }
}

}  // namespace

void TimedCall_InitAll() {
    for (int32_t i = 0; i < TIMEDCALL_QUEUE_COUNT; ++i) {
        TimedCall_Reset(i);
    }
}

void TimedCall_Reset(int32_t queue) {
    TIMEDCALL_QUEUE* q = Queue(queue);
    if (q == nullptr) {
        return;
    }
    for (int32_t i = 0; i < TIMEDCALL_ENTRY_COUNT; ++i) {
        q->ring[i] = i;
    }
    q->ringHead = 0;
    q->ringTail = 0;
    q->first = TIMEDCALL_NONE;
    q->nextId = 0;
    // Counted on and never cleared here, because TimedCall_Update compares it across a callback.
    ++q->resets;
}

int32_t TimedCall_Schedule(int32_t queue, TIMEDCALL_FUNCTION function, float delay, int32_t value) {
    TIMEDCALL_QUEUE* q = Queue(queue);
    // Written so that a delay that is not a number fails the test too.
    if (q == nullptr || function == nullptr || !(delay >= 0.0f)) {
        return TIMEDCALL_NONE;
    }
    // Equal head and tail mean that all entries are free, so one index is held back to tell a full
    // queue from an empty one.
    if (Wrap(q->ringHead) == q->ringTail) {
        return TIMEDCALL_NONE;
    }
    const int32_t d = q->ring[q->ringHead];
    TIMEDCALL_ENTRY& e = q->entries[d];
    e.id = q->nextId;
    e.function = function;
    e.value = value;
    q->nextId = (q->nextId + 1) % TIMEDCALL_ID_LIMIT;
    q->ringHead = Wrap(q->ringHead);
    Insert(q, d, delay);
    return e.id;
}

void TimedCall_Update(int32_t queue, float dt) {
    TIMEDCALL_QUEUE* q = Queue(queue);
    if (q == nullptr) {
        return;
    }
    while (q->first != TIMEDCALL_NONE) {
        TIMEDCALL_ENTRY& e = q->entries[q->first];
        e.delta -= dt;
        if (e.delta > 0.0f) {
            return;
        }
        const uint32_t resets = q->resets;
        // The entry stays first while its function runs. A call scheduled from inside lands behind
        // it, and the pop then cancels the overdue part: at delta -0.2 a new delay of 1 is stored
        // as 1.2 and becomes 1.0.
        e.function(e.value);
        // A callback that reset the queue took its own entry with it.
        if (q->resets == resets) {
            TimedCall_PopFirst(queue);
        }
        // The step is spent on the first entry; what was left over travels on in its negative
        // delta.
        dt = 0.0f;
    }
}

void TimedCall_PopFirst(int32_t queue) {
    TIMEDCALL_QUEUE* q = Queue(queue);
    if (q == nullptr || q->first == TIMEDCALL_NONE) {
        return;
    }
    const int32_t r = q->first;
    TIMEDCALL_ENTRY& e = q->entries[r];
    e.id = TIMEDCALL_NONE;
    q->ring[q->ringTail] = r;
    q->ringTail = Wrap(q->ringTail);
    q->first = e.next;
    if (q->first != TIMEDCALL_NONE) {
        q->entries[q->first].delta += e.delta;
    }
}

const TIMEDCALL_QUEUE* TimedCall_GetQueue(int32_t queue) { return Queue(queue); }
