// The menu controller: the stack operations with the events they send, the dispatcher, frames and
// draws, the page pool and level state blocks, and child controllers on their own threads.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <utility>
#include <vector>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menupage.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "host/os/os.h"
#include "tests/support/menu_fixture.h"

namespace {

// Each pair is the definition that received an event and the event code. The codes as these tests
// show them: 1 enter, 3 activate, 5 leaving the top, 2 exit, 6 frame, then 9, 7 and 8 for a draw
// in that order, 34 covered by an overlay and 35 uncovered again.
typedef std::vector<std::pair<const MENU_DEFINITION*, int32_t>> EVENTS;

class MenuControllerTest : public MenuFixture {
protected:
    // Definitions are told apart by address, and the tear-down still unwinds a stack that points
    // to them; as members they live until after TearDown has run.
    MENU_DEFINITION root = Definition(u"Root");
    MENU_DEFINITION a = Definition(u"A");
    MENU_DEFINITION b = Definition(u"B");
    MENU_DEFINITION c = Definition(u"C");
};

TEST_F(MenuControllerTest, CreatingSendsEnterThenActivateAndIdsAreNeverReused) {
    const int32_t first = Start(&root);
    ASSERT_GT(first, 0);
    EXPECT_EQ(StackEvents(), (EVENTS{{&root, 1}, {&root, 3}}));
    EXPECT_EQ(Menu_GetEventMask(Controller()), ~0ull) << "every event is enabled at creation";
    EXPECT_EQ(Controller()->pointerX, -1.0f);
    EXPECT_EQ(Controller()->parentId, -1);
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < 4; ++i) ids.push_back(Menu_CreateController(&a, 0));
    EXPECT_EQ(ids, (std::vector<int32_t>{first + 1, first + 2, first + 3, first + 4}));
    EXPECT_EQ(Menu_CreateController(&a, 0), -1) << "five controllers at most";
    Menu_DestroyController(ids[0]);
    EXPECT_EQ(Menu_GetControllerById(ids[0]), nullptr);
    // Five ids have been given out, first to first + 4, and the refused sixth request used none,
    // so the reused slot gets first + 5.
    EXPECT_EQ(Menu_CreateController(&a, 0), first + 5) << "a freed slot takes a new id";
}

TEST_F(MenuControllerTest, APushAtDepthFifteenChangesNothingAndSendsNothing) {
    Start(&root);
    MENU_CONTROLLER* m = Controller();
    // The root is at depth 0, so fifteen pushes fill levels 1 to 15, sixteen levels in all.
    for (int32_t i = 0; i < 15; ++i) Menu_Push(m, &a);
    ASSERT_EQ(m->depth, 15);
    ClearSeen();
    const int32_t freePages = Menu_GetFreePageCount();
    // Cleared here so that a refused push which still marked the stack as changed would show.
    m->stackChanged = 0;
    Menu_Push(m, &b);
    Menu_PushOverlay(m, &b);
    EXPECT_TRUE(Seen().empty()) << "a refused push sends no event";
    EXPECT_EQ(m->depth, 15);
    EXPECT_EQ(Menu_GetTop(m), &a);
    EXPECT_EQ(m->stackChanged, 0);
    EXPECT_EQ(Menu_GetFreePageCount(), freePages);
}

TEST_F(MenuControllerTest, PushAndPopSendTheirEventsAndACoveredLevelKeepsNoPage) {
    Start(&root);
    MENU_CONTROLLER* m = Controller();
    ClearSeen();
    Menu_Push(m, &a);
    EXPECT_EQ(StackEvents(), (EVENTS{{&root, 5}, {&a, 1}, {&a, 3}}));
    EXPECT_EQ(Menu_GetPage(m, -1), nullptr) << "a covered normal level keeps no page";
    ClearSeen();
    Menu_Pop(m);
    EXPECT_EQ(StackEvents(), (EVENTS{{&a, 5}, {&a, 2}, {&root, 3}})) << "the uncovered level gets 3, not 1";
    EXPECT_NE(Menu_GetPage(m, 0), nullptr);
    ClearSeen();
    Menu_Pop(m);
    EXPECT_TRUE(Seen().empty()) << "nothing pops the root";
}

TEST_F(MenuControllerTest, APushDuringEnterKeepsTheOuterPushFromActivatingTheReplacedTop) {
    Start(&root);
    // The nested push runs inside a's event 1: it sends 5 to a, then 1 and 3 to b. Back in the
    // outer push the top is b and no longer a, so event 3 for a is left out.
    On(&a, [this](MENU_CONTROLLER* m, int32_t event) {
        if (event == 1) Menu_Push(m, &b);
    });
    Menu_Push(Controller(), &a);
    EXPECT_EQ(EventsOf(&a), (std::vector<int32_t>{1, 5})) << "a is left at once and never activated";
    EXPECT_EQ(EventsOf(&b), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(Menu_GetTop(Controller()), &b);
}

TEST_F(MenuControllerTest, AScreenPoppingItselfInItsFrameGivesTheUncoveredLevelActivateAndFrameInTheSameUpdate) {
    Start(&root);
    Menu_Push(Controller(), &a);
    // The pop happens inside a's frame event, so a gets 6, then 5 and 2. The same update goes on
    // with the level now on top and gives the root 3 and then its own 6, so the update does not
    // end without a frame for the new top.
    On(&a, [](MENU_CONTROLLER* m, int32_t event) {
        if (event == 6) Menu_Pop(m);
    });
    ClearSeen();
    Menu_UpdateController(Id(), kFrameTime);
    EXPECT_EQ(EventsOf(&root), (std::vector<int32_t>{3, 6})) << "no event 1, then the frame in the same update";
    EXPECT_EQ(EventsOf(&a), (std::vector<int32_t>{6, 5, 2}));
}

TEST_F(MenuControllerTest, PoppingAnOverlaySendsUncoveredUnlessPoppedDuringCovered) {
    Start(&root);
    MENU_CONTROLLER* m = Controller();
    Menu_PushOverlay(m, &a);
    // An overlay leaves the level below with its page, so that level gets 34 in place of the 5 a
    // normal push sends.
    EXPECT_EQ(EventsOf(&root), (std::vector<int32_t>{1, 3, 34}));
    EXPECT_TRUE(Menu_IsOverlayPage(m));
    EXPECT_NE(Menu_GetPage(m, -1), nullptr) << "the level under an overlay keeps its page";
    ClearSeen();
    Menu_Pop(m);
    EXPECT_EQ(StackEvents(), (EVENTS{{&a, 5}, {&a, 2}, {&root, 35}})) << "35, and no 3";

    // An overlay covered by another pops itself in its event 34: the level it uncovers hears nothing.
    Menu_PushOverlay(m, &a);
    // The pop runs while b's push is still telling a that it is covered. The stack drops to the
    // root and b then lands at depth 1, so nothing has changed for the root: it was covered before
    // and is covered still.
    On(&a, [](MENU_CONTROLLER* c, int32_t event) {
        if (event == 34) Menu_Pop(c);
    });
    ClearSeen();
    Menu_PushOverlay(m, &b);
    EXPECT_EQ(EventsOf(&a), (std::vector<int32_t>{34, 5, 2}));
    EXPECT_TRUE(EventsOf(&root).empty()) << "no 35 for a pop during 34";
    EXPECT_EQ(Menu_GetTop(m), &b);
    EXPECT_EQ(m->depth, 1);
}

TEST_F(MenuControllerTest, TwoOverlaysRunTheFrameOnAllThreeLevelsLowestFirstWithTheLowerOnesLocked) {
    Start(&root);
    MENU_CONTROLLER* m = Controller();
    Menu_PushOverlay(m, &a);
    Menu_PushOverlay(m, &b);
    ClearSeen();
    Menu_UpdateController(Id(), kFrameTime);
    ASSERT_EQ(Seen().size(), 3u);
    const MENU_DEFINITION* order[3] = {&root, &a, &b};
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Seen()[i].definition, order[i]);
        EXPECT_EQ(Seen()[i].event, 6);
        // Both flags are set on the two lower levels only while the frame runs. Seen() holds them
        // as they were during the event, whereas Menu_GetPage below reads the live page, where
        // they are 0 again.
        const uint32_t lower = MENU_PAGE_UNDER_OVERLAY | MENU_PAGE_INPUT_LOCKED;
        EXPECT_EQ(Seen()[i].pageFlags & lower, i < 2 ? lower : 0u) << "level " << i;
    }
    for (int32_t offset = -2; offset <= 0; ++offset) {
        EXPECT_EQ(Menu_GetPage(m, offset)->flags & (MENU_PAGE_UNDER_OVERLAY | MENU_PAGE_INPUT_LOCKED), 0u)
            << "the flags are restored after the frame";
    }
    ClearSeen();
    Menu_DrawController(Id());
    std::vector<std::pair<const MENU_DEFINITION*, int32_t>> draws;
    for (const MENU_EVENT_SEEN& e : Seen()) draws.push_back({e.definition, e.event});
    EXPECT_EQ(draws, (EVENTS{{&root, 9}, {&root, 7}, {&root, 8}, {&a, 9}, {&a, 7}, {&a, 8}, {&b, 9}, {&b, 7}, {&b, 8}}));
    Menu_SetDrawAlone(m, 1);
    ClearSeen();
    Menu_DrawController(Id());
    EXPECT_EQ(EventsOf(&b), (std::vector<int32_t>{9, 7, 8}));
    EXPECT_TRUE(EventsOf(&a).empty()) << "a draw-alone overlay hides the levels under it";
}

TEST_F(MenuControllerTest, GoingToARootUnwindsEveryLevelFromTheTop) {
    Start(&root);
    MENU_CONTROLLER* m = Controller();
    Menu_Push(m, &a);
    Menu_PushOverlay(m, &b);
    Menu_SetBaseLevel(m, 1);
    ClearSeen();
    // The root lost its page when a was pushed over it, but a kept its page under the overlay b,
    // hence 5 and 2 for a and 2 alone for the root. The base level was set to 1 beforehand so that
    // its reset to 0 shows.
    Menu_GotoRoot(m, &c);
    EXPECT_EQ(StackEvents(), (EVENTS{{&b, 5}, {&b, 2}, {&a, 35}, {&a, 5}, {&a, 2}, {&root, 2}, {&c, 1}, {&c, 3}}))
        << "the overlay is popped, a level with a page gets 5 and 2, one without a page 2 alone";
    EXPECT_EQ(m->depth, 0);
    EXPECT_EQ(Menu_GetBaseLevel(m), 0);
    EXPECT_EQ(Menu_GetFreePageCount(), MENU_PAGE_COUNT - 1);
}

TEST_F(MenuControllerTest, ReplaceCollapseAndPopToMoveTheStackAsTold) {
    Start(&root);
    MENU_CONTROLLER* m = Controller();
    Menu_Push(m, &a);
    ClearSeen();
    Menu_Replace(m, &b);
    EXPECT_EQ(StackEvents(), (EVENTS{{&a, 5}, {&a, 2}, {&b, 1}, {&b, 3}}));
    EXPECT_EQ(m->depth, 1);
    Menu_Push(m, &c);
    ClearSeen();
    // The earlier replace put b in a's place, so the stack here is root, b, c.
    Menu_PopTo(m, &a);  // not on the stack
    EXPECT_EQ(m->depth, 0) << "popping to a definition not on the stack reaches the root";
    Menu_Push(m, &a);
    Menu_Push(m, &b);
    Menu_SetBaseLevel(m, 2);
    ClearSeen();
    // The stack is root, a, b. The covered levels get their exit from the upper one down, while b
    // moves to depth 0 without any event and keeps its page.
    Menu_CollapseToTop(m);
    EXPECT_EQ(StackEvents(), (EVENTS{{&a, 2}, {&root, 2}})) << "covered levels have no page: exit alone";
    EXPECT_EQ(m->depth, 0);
    EXPECT_EQ(Menu_GetTop(m), &b);
    EXPECT_EQ(Menu_GetBaseLevel(m), 0);
    EXPECT_NE(Menu_GetPage(m, 0), nullptr) << "the top keeps its page";
    EXPECT_EQ(Menu_GetFreePageCount(), MENU_PAGE_COUNT - 1);
}

TEST_F(MenuControllerTest, TheEventTableRunsEveryMatchingPairAndAStackActionStopsTheDispatch) {
    // The lambdas in the action tables capture nothing and can reach calls only because it is
    // static. A static also keeps its contents if the test is repeated, hence the clear.
    static std::vector<int32_t> calls;
    calls.clear();
    static const MENU_ACTION first[] = {MenuAction_CallWithArgument([](MENU_CONTROLLER*, int32_t arg) { calls.push_back(arg); }),
                                        MenuAction_End()};
    static const MENU_ACTION second[] = {MenuAction_CallWithWord([](uint32_t w) { calls.push_back(static_cast<int32_t>(w)); }, 77),
                                         MenuAction_End()};
    static MENU_DEFINITION pushed = Definition(u"Pushed");
    static const MENU_ACTION push[] = {MenuAction_Push(&pushed), MenuAction_CallPlain([] { calls.push_back(-1); }),
                                       MenuAction_End()};
    // The last pair, with a null action list, ends the table. Two pairs share code 18 and both
    // have to run, so the dispatch may not stop at the first match.
    static const MENU_EVENT_PAIR events[] = {{18, first}, {18, second}, {29, push}, {0, nullptr}};
    static MENU_DEFINITION table = Definition(u"Table", 0, false, events);
    Start(&table);
    MENU_CONTROLLER* m = Controller();
    ClearSeen();
    EXPECT_EQ(Menu_SendEvent(m, 5, 18), 1);
    EXPECT_EQ(calls, (std::vector<int32_t>{5, 77})) << "both pairs of the code, in table order";
    EXPECT_EQ(EventsOf(&table), (std::vector<int32_t>{18})) << "then the main handler";
    EXPECT_EQ(Menu_HasEventHandler(m, 18), 1);
    EXPECT_EQ(Menu_HasEventHandler(m, 19), 0);
    ClearSeen();
    calls.clear();
    // The push inside the action list covers this screen, which is why its definition sees a 5.
    // The dispatch then answers 0 and drops the rest, since the screen the event was meant for is
    // no longer on top.
    EXPECT_EQ(Menu_SendEvent(m, 0, 29), 0) << "the stack moved";
    EXPECT_TRUE(calls.empty()) << "actions after a push do not run";
    EXPECT_EQ(EventsOf(&table), (std::vector<int32_t>{5})) << "the main handler does not get event 29";
    EXPECT_EQ(Menu_GetTop(m), &pushed);
}

TEST_F(MenuControllerTest, MaskedOutOfRangeAndUnknownInputsAreRefused) {
    Start(&root);
    MENU_CONTROLLER* m = Controller();
    Menu_SetEventEnabled(m, 18, 0);
    ClearSeen();
    EXPECT_EQ(Menu_SendEvent(m, 0, 18), 1) << "a masked code answers 1";
    EXPECT_TRUE(Seen().empty());
    // The mask has 64 bits, so 64 is the first code outside it. Shifting by a negative count or by
    // 64 and more is undefined in C++, so the range must be tested before the bit is formed.
    for (int32_t code : {64, 65, -1, 1000}) {
        EXPECT_EQ(Menu_SendEvent(m, 0, code), 1) << code;
        Menu_SetEventEnabled(m, code, 0);
        EXPECT_EQ(Menu_IsEventEnabled(m, code), 0);
    }
    EXPECT_TRUE(Seen().empty());
    EXPECT_EQ(Menu_GetEventMask(m), ~(1ull << 18)) << "codes outside the mask change nothing";
    // Pad slots run from 0 to 13; a value outside leaves the pad as it was, still 0 here.
    for (int32_t slot : {-1, 14, 99}) {
        Menu_SetPad(m, slot);
        EXPECT_EQ(Menu_GetPad(m), 0) << slot;
    }
    Menu_SetPad(m, 13);
    EXPECT_EQ(Menu_GetPad(m), 13);
    for (int32_t id : {-1, 0, 999}) {
        Menu_UpdateController(id, kFrameTime);
        Menu_DrawController(id);
        Menu_DestroyController(id);
    }
    EXPECT_TRUE(Seen().empty()) << "ids not in use are ignored";
    EXPECT_EQ(Menu_SendEvent(nullptr, 0, 6), 1);
    EXPECT_EQ(Menu_GetTop(nullptr), nullptr);
    EXPECT_EQ(Menu_GetLevelState(nullptr), nullptr);
    EXPECT_EQ(Menu_GetMenuAtLevel(m, 1), nullptr);
    EXPECT_EQ(Menu_GetMenuAtLevel(m, -1), nullptr);
}

TEST_F(MenuControllerTest, AnExhaustedPagePoolRefusesTheOverlayPushWithNothingSent) {
    Start(&root);
    // Overlays keep every page: five controllers of six levels hold all thirty.
    std::vector<int32_t> ids = {Id()};
    for (int32_t i = 0; i < 4; ++i) ids.push_back(Menu_CreateController(&root, 0));
    for (int32_t id : ids) {
        for (int32_t i = 0; i < 5; ++i) Menu_PushOverlay(Menu_GetControllerById(id), &a);
    }
    ASSERT_EQ(Menu_GetFreePageCount(), 0);
    MENU_CONTROLLER* m = Controller();
    ClearSeen();
    Menu_PushOverlay(m, &b);
    Menu_Push(m, &b);  // over an overlay page: an overlay push too
    EXPECT_TRUE(Seen().empty());
    EXPECT_EQ(m->depth, 5);
    EXPECT_EQ(Menu_CreateController(&root, 0), -1);
    // Normal moves still work: they give a page back before they take one.
    Menu_Pop(m);
    Menu_Replace(m, &b);
    EXPECT_EQ(Menu_GetTop(m), &b);
    EXPECT_NE(Menu_GetPage(m, 0), nullptr);
}

// The callbacks are static functions that get no user pointer, so size, slot and log are static
// too. Size tells the controller how much to allocate, and the block's address is put where Slot
// points before an event is sent; Handler logs that address each time.
struct LEVEL_STATE_SCREEN {
    static inline uint32_t size = 64;
    static inline void* slot = nullptr;
    static inline std::vector<void*> seen;
    static uint32_t Size(MENU_CONTROLLER*) { return size; }
    static void** Slot(MENU_CONTROLLER*) { return &slot; }
    static void Handler(MENU_CONTROLLER*, int32_t) { seen.push_back(slot); }
};

TEST_F(MenuControllerTest, ALevelStateBlockIsZeroedGivenBeforeEveryEventAndARefusedOneRefusesThePush) {
    LEVEL_STATE_SCREEN::seen.clear();
    LEVEL_STATE_SCREEN::size = 64;
    // Definitions outlive the controller, which the tear-down unwinds.
    static MENU_DEFINITION screen = Definition(u"State", MENU_DEF_LEVEL_STATE);
    screen.handler = LEVEL_STATE_SCREEN::Handler;
    screen.stateSize = LEVEL_STATE_SCREEN::Size;
    screen.stateSlot = LEVEL_STATE_SCREEN::Slot;
    Start(&root);
    MENU_CONTROLLER* m = Controller();
    Menu_Push(m, &screen);
    void* block = Menu_GetLevelState(m);
    ASSERT_NE(block, nullptr);
    static const uint8_t zeros[64] = {};
    EXPECT_EQ(std::memcmp(block, zeros, 64), 0);
    EXPECT_EQ(LEVEL_STATE_SCREEN::seen, (std::vector<void*>{block, block})) << "events 1 and 3 see the block";
    Menu_Pop(m);
    EXPECT_EQ(Menu_GetLevelState(m), nullptr);

    // A block the heap cannot give: the screen is not entered, and the stack stays as it was.
    // More than the game heap's region, which may not grow for the push.
    LEVEL_STATE_SCREEN::size = 0x10000000u;
    LEVEL_STATE_SCREEN::seen.clear();
    ClearSeen();
    ZQHEAP2& heap = Main_GetGameHeap()->embeddedHeap;
    const uint8_t growth = heap.noGrowth;
    // Growth is switched off only around the push and then put back, because the game heap is
    // shared with whatever runs next. With growth allowed, the 256 MiB asked for (0x10000000
    // bytes) might be granted.
    heap.noGrowth = 1;
    Menu_Push(m, &screen);
    heap.noGrowth = growth;
    EXPECT_EQ(m->depth, 0);
    // The block has to be obtained before event 5 goes out; otherwise a refusal would leave the
    // root deactivated while it is still on top.
    EXPECT_TRUE(Seen().empty()) << "the level below was not left";
    EXPECT_TRUE(LEVEL_STATE_SCREEN::seen.empty()) << "the screen never ran without its block";
    // A definition without a state-slot callback gets no events.
    static MENU_DEFINITION slotless = Definition(u"Slotless", MENU_DEF_LEVEL_STATE);
    LEVEL_STATE_SCREEN::size = 0;
    Menu_Push(m, &slotless);
    EXPECT_TRUE(EventsOf(&slotless).empty());
    // Here 0 does not mean that the stack moved: the event was not delivered at all.
    EXPECT_EQ(Menu_SendEvent(m, 0, 18), 0);
}

// Children: each frame of a child logs its id, on its own thread.
struct CHILD_LOG {
    static inline std::vector<int32_t> frames;
    static inline std::vector<uint32_t> threads;
    static inline std::vector<float> times;
    static void Handler(MENU_CONTROLLER* c, int32_t event) {
        if (event != 6) return;
        // A frame logs the id at its start and the negated id at its end, so two overlapping
        // children would show as first, second, -first. The vectors have no lock; they rely on the
        // children and the parent taking turns.
        frames.push_back(c->id);
        threads.push_back(Os_GetCurrentThreadId());
        times.push_back(c->frameTime);
        Os_SleepMicroseconds(2000);  // a slow child must still finish before the next starts
        frames.push_back(-c->id);
    }
};

TEST_F(MenuControllerTest, ChildrenRunOneAfterAnotherBeforeTheParentsFrameAndEndWithoutAnotherFrame) {
    CHILD_LOG::frames.clear();
    CHILD_LOG::threads.clear();
    CHILD_LOG::times.clear();
    static MENU_DEFINITION child = Definition(u"Child");
    child.handler = CHILD_LOG::Handler;
    Start(&root);
    MENU_CONTROLLER* m = Controller();
    On(&root, [](MENU_CONTROLLER* c, int32_t event) {
        // The parent logs a hundred times its id, so its frame can be told from its children's in
        // the same list.
        if (event == 6) CHILD_LOG::frames.push_back(c->id * 100);
    });
    const int32_t first = Menu_CreateChildController(m, &child, 0, 0x1);
    const int32_t second = Menu_CreateChildController(m, &child, 0, 0x2);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_EQ(Menu_IsChild(Menu_GetControllerById(first)), 1);
    EXPECT_EQ(Menu_IsNestedFlow(Menu_GetControllerById(first)), 1) << "a child's flow runs nested in its parent's";
    EXPECT_EQ(Menu_IsNestedFlow(m), 0);
    EXPECT_EQ(Menu_IsNestedFlow(nullptr), 0);
    EXPECT_EQ(Menu_FindChildBySlotMask(m, 0x2), second);
    EXPECT_EQ(Menu_FindChildBySlotMask(m, 0x4), -1);
    // Two different frame times show which one a child sees: 0 in the first update, before the
    // parent has run a frame, and 0.02 in the second, not the 0.03 passed to it.
    Menu_UpdateController(Id(), 0.02f);
    Menu_UpdateController(Id(), 0.03f);
    EXPECT_EQ(CHILD_LOG::frames, (std::vector<int32_t>{first, -first, second, -second, Id() * 100, first, -first, second,
                                                       -second, Id() * 100}));
    // Entries 0 and 1 come from the two children in the first update, so comparing them shows that
    // each child has a thread of its own.
    EXPECT_NE(CHILD_LOG::threads[0], Os_GetCurrentThreadId()) << "a child runs on its own thread";
    EXPECT_NE(CHILD_LOG::threads[0], CHILD_LOG::threads[1]);
    EXPECT_EQ(CHILD_LOG::times, (std::vector<float>{0.0f, 0.0f, 0.02f, 0.02f})) << "the parent's previous frame time";
    ClearSeen();
    Menu_DrawController(first);
    EXPECT_TRUE(Seen().empty()) << "a child is never drawn";

    CHILD_LOG::frames.clear();
    EXPECT_EQ(Menu_DestroyChildController(m, first), 1);
    EXPECT_EQ(Menu_GetControllerById(first), nullptr);
    EXPECT_TRUE(CHILD_LOG::frames.empty()) << "no further frame of the destroyed child";
    EXPECT_EQ(Menu_DestroyChildController(m, first), 0);
    // Destroyed by its own id, a child still goes through its parent: its thread ends with it.
    const int32_t third = Menu_CreateChildController(m, &child, 0, 0x8);
    ASSERT_GT(third, 0);
    Menu_DestroyController(third);
    EXPECT_EQ(Menu_GetControllerById(third), nullptr);
    EXPECT_EQ(Menu_FindChildBySlotMask(m, 0x8), -1);
    EXPECT_EQ(m->childCount, 1);
    Menu_UpdateController(Id(), kFrameTime);
    EXPECT_EQ(CHILD_LOG::frames, (std::vector<int32_t>{second, -second, Id() * 100}));
    // The pool has five slots: the parent and at most four children.
    for (int32_t i = 0; i < 3; ++i) ASSERT_GT(Menu_CreateChildController(m, &child, 0, 0x4), 0) << i;
    EXPECT_EQ(Menu_CreateChildController(m, &child, 0, 0x4), -1);
    EXPECT_EQ(m->childCount, 4);
}

}  // namespace
