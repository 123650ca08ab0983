// Lock-free stacks of caller-linked nodes: the link word lives inside each node at a given
// offset. The top and a change count are swapped together, so a node popped and pushed back
// between a reader's look and its swap cannot be taken for the old top.
#pragma once

#include <cstdint>

// 64-bit compare-and-swap with a full fence: the target's old value; and whether the swap
// happened (1) or the target held another value (0).
int64_t Atomic_CompareAndSwap64(volatile int64_t* target, int64_t value, int64_t expected);
int32_t Atomic_CompareAndSwap64Done(volatile int64_t* target, int64_t value, int64_t expected);

struct LOCKFREE_STACK {
    void* top;
    uint32_t count;  // bumped by every change
};
static_assert(sizeof(LOCKFREE_STACK) == 8);

void LockFreeStack_Push(LOCKFREE_STACK* stack, void* node, uint32_t linkOffset);
// Pushes nodes already linked from `first` to `last` through their link words.
void LockFreeStack_PushChain(LOCKFREE_STACK* stack, void* first, void* last, uint32_t linkOffset);
// The top node with its link word cleared, or null when empty.
void* LockFreeStack_Pop(LOCKFREE_STACK* stack, uint32_t linkOffset);
