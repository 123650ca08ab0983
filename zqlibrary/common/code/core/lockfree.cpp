/*
 * Pushes and pops nodes that carry their own link word, without a lock. Each operation reads top
 * and count, works out the new top and swaps both words as one 64-bit value, starting over when
 * another thread changed the stack first. A single push is a chain of one node.
 */
#include "core/lockfree.h"

#include <cstring>

#include "core/thread.h"
#include "host/os/os.h"

namespace {

void** Node_Link(void* node, uint32_t linkOffset) {
    return reinterpret_cast<void**>(static_cast<char*>(node) + linkOffset);
}

int64_t Stack_Pack(void* top, uint32_t count) {
    LOCKFREE_STACK pair = {top, count};
    int64_t packed;
    std::memcpy(&packed, &pair, sizeof(packed));
    return packed;
}

// Count is loaded before top, so a change between the two loads leaves an outdated count and the
// swap fails.
void Stack_Read(LOCKFREE_STACK* stack, void** top, uint32_t* count) {
    *count = __atomic_load_n(&stack->count, __ATOMIC_ACQUIRE);
    *top = __atomic_load_n(&stack->top, __ATOMIC_ACQUIRE);
}

// If top A at count 5 is popped and pushed back, the count is 7 and a swap expecting 5 fails.
bool Stack_Swap(LOCKFREE_STACK* stack, void* oldTop, uint32_t oldCount, void* newTop) {
    volatile int64_t* word = reinterpret_cast<volatile int64_t*>(stack);
    int64_t expected = Stack_Pack(oldTop, oldCount);
    return Atomic_CompareAndSwap64Done(word, Stack_Pack(newTop, oldCount + 1), expected) != 0;
}

}  // namespace

int64_t Atomic_CompareAndSwap64(volatile int64_t* target, int64_t value, int64_t expected) {
    return Os_CompareExchange64(target, value, expected);
}

int32_t Atomic_CompareAndSwap64Done(volatile int64_t* target, int64_t value, int64_t expected) {
    return Os_CompareExchange64(target, value, expected) == expected ? 1 : 0;
}

void LockFreeStack_Push(LOCKFREE_STACK* stack, void* node, uint32_t linkOffset) {
    LockFreeStack_PushChain(stack, node, node, linkOffset);
}

void LockFreeStack_PushChain(LOCKFREE_STACK* stack, void* first, void* last, uint32_t linkOffset) {
    for (;;) {
        void* top;
        uint32_t count;
        Stack_Read(stack, &top, &count);
        __atomic_store_n(Node_Link(last, linkOffset), top, __ATOMIC_RELAXED);
        // The link must be visible before the swap publishes the chain.
        Thread_MemoryBarrier();
        if (Stack_Swap(stack, top, count, first)) {
            return;
        }
    }
}

void* LockFreeStack_Pop(LOCKFREE_STACK* stack, uint32_t linkOffset) {
    for (;;) {
        void* top;
        uint32_t count;
        Stack_Read(stack, &top, &count);
        if (top == nullptr) {
            return nullptr;
        }
        // Another thread may already have popped this node, so its memory must stay readable; a
        // stale link is discarded when the swap fails.
        void* next = __atomic_load_n(Node_Link(top, linkOffset), __ATOMIC_RELAXED);
        Thread_MemoryBarrier();
        if (Stack_Swap(stack, top, count, next)) {
            __atomic_store_n(Node_Link(top, linkOffset), nullptr, __ATOMIC_RELAXED);
            return top;
        }
    }
}
