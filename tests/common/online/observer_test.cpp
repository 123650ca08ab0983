// Observer lists: attach order, no doubles, a full list that refuses, a walk that a self-detaching
// observer shortens, and copies that keep their watchers.
#include <gtest/gtest.h>

#include <vector>

#include "common/code/online/observer.h"
#include "common/code/online/onlinesession.h"

namespace {

// Each test builds its own observer list and attaches recorders, which keep the events they are
// told of and, when given a list, take themselves off it from inside the call. Attach answers are
// checked directly, while delivery is read back afterwards from each recorder's events. The last
// test makes the same checks on a console, which serves as an observer list too.
struct RECORDER : OBSERVER {
    std::vector<uint32_t> events;
    OBSERVABLE* detachFrom = nullptr;
    void OnNotify(uint32_t event, uintptr_t) override
    {
        events.push_back(event);
        if (detachFrom != nullptr) detachFrom->Detach(this);
    }
};

TEST(Observable, AttachKeepsOneEntryAndDetachClosesTheGapInOrder)
{
    OBSERVABLE list;
    RECORDER a, b, c, stranger;
    EXPECT_EQ(list.Attach(&a), 0);
    EXPECT_EQ(list.Attach(&a), 1) << "a second attach reports the observer already there";
    EXPECT_EQ(list.GetObserverCount(), 1);
    list.Detach(&a);
    EXPECT_EQ(list.GetObserverCount(), 0);

    list.Attach(&a);
    list.Attach(&b);
    list.Attach(&c);
    // Detaching an observer that was never attached must leave the other three alone.
    list.Detach(&stranger);
    EXPECT_EQ(list.GetObserverCount(), 3);
    list.Detach(&a);
    ASSERT_EQ(list.GetObserverCount(), 2);
    EXPECT_EQ(list.GetObserver(0), &b);
    EXPECT_EQ(list.GetObserver(1), &c);
    EXPECT_EQ(list.IsAttached(&a), 0);
    list.DetachAll();
    EXPECT_EQ(list.GetObserverCount(), 0);
}

TEST(Observable, ASixthObserverIsRefusedAndCounted)
{
    OBSERVABLE list;
    RECORDER r[6];
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list.Attach(&r[i]), 0);
    // The count of refusals is not read from this list, so the test compares it with its value
    // just before the sixth attach.
    const uint32_t before = Observable_GetRefusedCount();
    EXPECT_EQ(list.Attach(&r[5]), -1);
    EXPECT_EQ(list.GetObserverCount(), 5);
    EXPECT_EQ(Observable_GetRefusedCount(), before + 1);
    list.Notify(USER_ADDED, 0);
    EXPECT_TRUE(r[5].events.empty());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r[i].events.size(), 1u);
}

TEST(Observable, AnObserverThatDetachesItselfShortensTheWalk)
{
    OBSERVABLE list;
    RECORDER first, second;
    // With two observers the walk calls place 0, first detaches and second drops to place 0. The
    // walk goes on to place 1, which is now past the count of 1, and ends.
    first.detachFrom = &list;
    list.Attach(&first);
    list.Attach(&second);
    list.Notify(CONSOLE_ADDED, 0);
    // The second moved into the first's place, which the walk had passed.
    EXPECT_EQ(first.events.size(), 1u);
    EXPECT_TRUE(second.events.empty());
    EXPECT_EQ(list.GetObserverCount(), 1);
}

TEST(Observable, ACopiedConsoleKeepsTheObserversOfItsSource)
{
    ONLINECONSOLE source;
    RECORDER a, b;
    source.Attach(&a);
    source.Attach(&b);
    ONLINECONSOLE copy(source);
    EXPECT_EQ(copy.GetObserverCount(), 2);
    EXPECT_EQ(copy.IsAttached(&b), 1);
    // Assignment is a separate path from the copy constructor above and has to carry the observers
    // too.
    ONLINECONSOLE assigned;
    assigned = source;
    EXPECT_EQ(assigned.IsAttached(&a), 1);
}

}  // namespace
