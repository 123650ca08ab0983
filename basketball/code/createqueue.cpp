/*
 * Provides an array-backed binary heap and, on top of it, a fixed table of pending archive loads.
 * Adding a load looks the file up, fills the next table entry with its sort key and pushes that
 * entry's index on the heap. A flush pops the indices one by one and passes each entry to the
 * loading manager as a static or an asynchronous load. Table, count and heap share one global
 * state, and the heap's comparison reads the sort keys from that table.
 */
#include "basketball/code/createqueue.h"

#include <cstddef>
#include <cstring>

#include "common/code/shell/loading.h"
#include "file/file.h"

// ---- Heap ----

namespace {

void Swap(uint32_t* values, int32_t a, int32_t b)
{
    const uint32_t t = values[a];
    values[a] = values[b];
    values[b] = t;
}

void SiftUp(PRIORITY_HEAP* heap, int32_t i)
{
    // Only the path to the root can be out of order after a push: slot 6 is checked against slot
    // 2, then slot 0. Equal values stop the climb, so ties cause no swaps.
    while (i > 0) {
        const int32_t parent = (i - 1) >> 1;
        if (heap->compare(heap->values[i], heap->values[parent]) >= 0) return;
        Swap(heap->values, i, parent);
        i = parent;
    }
}

void SiftDown(PRIORITY_HEAP* heap, int32_t i)
{
    while (i < heap->last) {
        int32_t c = i;
        const int32_t left = 2 * i + 1;
        const int32_t right = left + 1;
        if (left <= heap->last && heap->compare(heap->values[left], heap->values[i]) < 0) c = left;
        // The right child is compared with the winner so far, not with the parent, so the smaller
        // child moves up and stays in order with its sibling.
        if (right <= heap->last && heap->compare(heap->values[right], heap->values[c]) < 0) c = right;
        if (c == i) return;
        Swap(heap->values, i, c);
        i = c;
    }
}

}  // namespace

void Heap_Init(PRIORITY_HEAP* heap, uint32_t* values, int32_t capacity, HEAP_COMPARE compare)
{
    heap->values = values;
    heap->capacity = capacity;
    heap->last = -1;
    heap->compare = compare;
}

int32_t Heap_Push(PRIORITY_HEAP* heap, uint32_t value)
{
    if (heap->values == nullptr || heap->last + 1 >= heap->capacity) return 0;
    ++heap->last;
    heap->values[heap->last] = value;
    SiftUp(heap, heap->last);
    return 1;
}

uint32_t Heap_Pop(PRIORITY_HEAP* heap)
{
    if (Heap_IsEmpty(heap)) return 0;
    const uint32_t root = heap->values[0];
    // The last value takes the root's place and sinks to its level. With a single value the swap
    // is with itself, and `last` drops to -1, which means empty.
    Swap(heap->values, 0, heap->last);
    --heap->last;
    SiftDown(heap, 0);
    return root;
}

uint32_t Heap_Top(const PRIORITY_HEAP* heap) { return Heap_IsEmpty(heap) ? 0 : heap->values[0]; }

int32_t Heap_IsEmpty(const PRIORITY_HEAP* heap) { return heap->last < 0 ? 1 : 0; }

int32_t Heap_GetCount(const PRIORITY_HEAP* heap) { return heap->last + 1; }

// ---- Creation queue ----

namespace {

constexpr const char16_t* kSourcePath = u"hpl/code/game/createqueue.cpp";

struct CREATEQUEUE_ENTRY {
    void* context;
    NAME_HASH id;
    const char16_t* path;
    CREATEQUEUE_DONE done;
    void* data;
    int32_t entryCount;  // 0: a static-context load
    uint32_t sortKey;
    ZQRESOURCEALLOCATOR* allocator;
    int32_t index;
};
// Nine fields of four bytes each, so this holds only where pointers are 32 bits wide.
static_assert(sizeof(CREATEQUEUE_ENTRY) == 36);

struct CREATEQUEUE_STATE {
    int32_t count;
    PRIORITY_HEAP heap;
    uint32_t order[CREATEQUEUE_CAPACITY];
    CREATEQUEUE_ENTRY entries[CREATEQUEUE_CAPACITY];
};

CREATEQUEUE_STATE g_queue = {};

// The heap holds entry indices, not keys. Entries with keys 5 and 9 give -4, so the first comes
// out earlier.
int32_t CompareSortKeys(uint32_t a, uint32_t b)
{
    return static_cast<int32_t>(g_queue.entries[a].sortKey - g_queue.entries[b].sortKey);
}

void EnsureHeap()
{
    // The zeroed global has `last` at 0, which would read as one stored value. A null array
    // pointer marks that state, and the heap is set up before its first use.
    if (g_queue.heap.values == nullptr) Heap_Init(&g_queue.heap, g_queue.order, CREATEQUEUE_CAPACITY, CompareSortKeys);
}

// The devices keep a per-file ordering hint in word 15 of the information record.
uint32_t SortKeyOf(const FILE_INFO& info)
{
    uint32_t key = 0;
    std::memcpy(&key, reinterpret_cast<const uint8_t*>(&info) + 60, sizeof key);
    return key;
}

int32_t Add(const char16_t* path, void* context, NAME_HASH id, int32_t entryCount, ZQRESOURCEALLOCATOR* allocator,
            CREATEQUEUE_DONE done, void* data)
{
    EnsureHeap();
    // A full queue refuses the load instead of writing past its table; the caller sees 0.
    if (path == nullptr || context == nullptr || g_queue.count >= CREATEQUEUE_CAPACITY) return 0;
    FILE_INFO info;
    std::memset(&info, 0, sizeof info);
    if (!File_GetFileInfo(&info, path)) return 0;
    const int32_t n = g_queue.count;
    CREATEQUEUE_ENTRY& e = g_queue.entries[n];
    // The entry must be complete before the push, because sifting up already compares its sort key
    // through the table.
    e = CREATEQUEUE_ENTRY{context, id, path, done, data, entryCount, SortKeyOf(info), allocator, n};
    if (!Heap_Push(&g_queue.heap, static_cast<uint32_t>(n))) return 0;
    ++g_queue.count;
    return 1;
}

}  // namespace

void CreateQueue_Reset()
{
    std::memset(&g_queue, 0, sizeof g_queue);
    // Clearing leaves `last` at 0, so the heap has to be set up again to count as empty.
    Heap_Init(&g_queue.heap, g_queue.order, CREATEQUEUE_CAPACITY, CompareSortKeys);
}

int32_t CreateQueue_AddAsync(const char16_t* path, ZQASYNCCONTEXT* context, NAME_HASH id, int32_t entryCount,
                             CREATEQUEUE_DONE done, void* data)
{
    // An asynchronous load needs at least one entry: 0 is how a static load is told apart.
    if (entryCount <= 0) return 0;
    return Add(path, context, id, entryCount, nullptr, done, data);
}

int32_t CreateQueue_AddStatic(const char16_t* path, ZQSTATICCONTEXT* context, NAME_HASH id,
                              ZQRESOURCEALLOCATOR* allocator, CREATEQUEUE_DONE done, void* data)
{
    return Add(path, context, id, 0, allocator, done, data);
}

void CreateQueue_Flush()
{
    EnsureHeap();
    // Emptiness is tested before each pop because 0 is also a valid entry index.
    while (!Heap_IsEmpty(&g_queue.heap)) {
        const CREATEQUEUE_ENTRY& e = g_queue.entries[Heap_Pop(&g_queue.heap)];
        if (e.entryCount == 0) {
            Loading_LoadStaticContext(Loading_GetManager(), static_cast<ZQSTATICCONTEXT*>(e.context), e.id, e.path,
                                      nullptr, e.allocator, nullptr, e.done, e.data, kSourcePath, __LINE__);
        } else {
            Loading_LoadAsyncContext(Loading_GetManager(), static_cast<ZQASYNCCONTEXT*>(e.context), e.id, e.path,
                                     e.entryCount, nullptr, nullptr, nullptr, nullptr, e.done, e.data, kSourcePath,
                                     __LINE__);
        }
    }
    // The count falls back only after the loop, so a load added while the flush runs takes a fresh
    // slot instead of overwriting an entry still waiting.
    g_queue.count = 0;
}

int32_t CreateQueue_GetCount() { return g_queue.count; }
