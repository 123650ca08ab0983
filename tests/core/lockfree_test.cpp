/*
 * Drives an intrusive lock-free stack and a 64-bit compare-and-swap. Each node carries its own
 * link, which the calls find by the byte offset kLink, so the caller owns the nodes and must keep
 * them alive while they are stacked. The stack's count works as a change tag, not a size: a push,
 * a chain push or a successful pop moves it on by one. One test checks order and tags on a single
 * thread; another lets four threads take and return nodes, then counts what is left.
 */
#include "core/lockfree.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "core/thread.h"

namespace {

struct NODE {
    uint32_t value;
    NODE* link;  // at offset 4
};
constexpr uint32_t kLink = offsetof(NODE, link);

TEST(LockFreeStack, LastPushedComesFirstAndPopClearsTheLink) {
    LOCKFREE_STACK stack = {nullptr, 0};
    NODE a = {1, nullptr}, b = {2, nullptr}, c = {3, nullptr}, d = {4, nullptr};
    LockFreeStack_Push(&stack, &a, kLink);
    // A chain b -> c pushed as one.
    b.link = &c;
    LockFreeStack_PushChain(&stack, &b, &c, kLink);
    LockFreeStack_Push(&stack, &d, kLink);
    // The chain of two went on in one change of the head, so three push calls stand for four
    // nodes.
    EXPECT_EQ(stack.count, 3u);
    const uint32_t expected[] = {4, 2, 3, 1};
    for (uint32_t value : expected) {
        NODE* node = static_cast<NODE*>(LockFreeStack_Pop(&stack, kLink));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->value, value);
        EXPECT_EQ(node->link, nullptr);
    }
    EXPECT_EQ(LockFreeStack_Pop(&stack, kLink), nullptr);
    // 3 pushes plus 4 successful pops make 7; the pop that found nothing added none.
    EXPECT_EQ(stack.count, 7u);
}

struct SHARED {
    LOCKFREE_STACK stack;
    std::vector<NODE>* nodes;
};

// Each worker moves nodes between the shared stack and its hand, many times.
class JUGGLE_THREAD : public ZQTHREAD {
public:
    uint32_t Run(uint32_t, uint32_t) override {
        uint32_t lost = 0;
        for (int round = 0; round < 20000; ++round) {
            void* node = LockFreeStack_Pop(&shared->stack, kLink);
            if (node != nullptr) {
                LockFreeStack_Push(&shared->stack, node, kLink);
            } else {
                ++lost;
            }
        }
        return lost;
    }
    SHARED* shared = nullptr;
};

TEST(LockFreeStack, ConcurrentPopAndPushKeepEveryNode) {
    std::vector<NODE> nodes(64);
    SHARED shared = {{nullptr, 0}, &nodes};
    for (uint32_t i = 0; i < nodes.size(); ++i) {
        nodes[i].value = i;
        LockFreeStack_Push(&shared.stack, &nodes[i], kLink);
    }
    JUGGLE_THREAD threads[4];
    for (JUGGLE_THREAD& t : threads) {
        t.shared = &shared;
        ASSERT_EQ(Thread_Create(&t, "juggle", 0, 0, 0, 0, 0), 1);
    }
    for (JUGGLE_THREAD& t : threads) {
        // Starts at 1 so that a join that hands back no result fails the check below.
        uint32_t lost = 1;
        Thread_Join(&t, &lost);
        EXPECT_EQ(lost, 0u) << "64 nodes among 4 threads: the stack is never empty";
    }
    // The drain waits until the threads are joined, so it sees a settled stack.
    std::vector<int> seen(nodes.size(), 0);
    while (NODE* node = static_cast<NODE*>(LockFreeStack_Pop(&shared.stack, kLink))) {
        ASSERT_LT(node->value, nodes.size());
        ++seen[node->value];
    }
    for (int n : seen) {
        EXPECT_EQ(n, 1) << "every node once, none lost or doubled";
    }
}

}  // namespace

namespace {

TEST(CompareAndSwap64, OldValueAndDoneForms) {
    volatile int64_t word = 0x1122334455667788ll;
    EXPECT_EQ(Atomic_CompareAndSwap64(&word, 5, 0x1122334455667788ll), 0x1122334455667788ll);
    EXPECT_EQ(word, 5) << "swapped: the whole 64 bits";
    EXPECT_EQ(Atomic_CompareAndSwap64(&word, 9, 6), 5) << "not swapped: the old value all the same";
    EXPECT_EQ(word, 5);
    EXPECT_EQ(Atomic_CompareAndSwap64Done(&word, 0x100000000ll, 5), 1);
    EXPECT_EQ(word, 0x100000000ll);
    // The low 32 bits of 0x100000000 are 0 too, so comparing just the low half would match here.
    EXPECT_EQ(Atomic_CompareAndSwap64Done(&word, 1, 0), 0) << "a differing high word is no match";
    EXPECT_EQ(word, 0x100000000ll);
}

TEST(LockFreeStack, PoppingAnEmptyStackLeavesTheTagAlone) {
    LOCKFREE_STACK stack = {nullptr, 41};
    EXPECT_EQ(LockFreeStack_Pop(&stack, kLink), nullptr);
    EXPECT_EQ(stack.count, 41u);
    NODE a = {1, nullptr};
    LockFreeStack_Push(&stack, &a, kLink);
    EXPECT_EQ(stack.count, 42u) << "a push bumps it";
    EXPECT_EQ(LockFreeStack_Pop(&stack, kLink), &a);
    EXPECT_EQ(stack.count, 43u) << "and so does a pop";
}

}  // namespace
