// Menu input: the standard input step's directions with their auto-repeat, the button table,
// back and select with the menu sounds, the slots a controller may read, and the standard handlers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "common/code/audio/audioevent.h"
#include "common/code/content/contentutil.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/online/inputsync.h"
#include "core/lib.h"
#include "host/input/input.h"
#include "host/window/window.h"
#include "platform/controller.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "tests/support/menu_cues.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/named_node.h"

namespace {

// Adds the cue bank and two definitions to the menu fixture. Only the second has the back flag, so
// a back press can leave that screen but does nothing on the root.
class MenuInputTest : public MenuFixture {
protected:
    // The codes among `codes` the definition got, in order.
    std::vector<int32_t> Got(const MENU_DEFINITION* d, std::vector<int32_t> codes) const {
        std::vector<int32_t> out;
        // The outer loop runs over the log, so the result keeps the order of delivery whatever the
        // order of `codes`. A code listed twice would be returned twice for each event, so the
        // codes should be distinct.
        for (int32_t e : EventsOf(d)) {
            for (int32_t c : codes) {
                if (e == c) out.push_back(e);
            }
        }
        return out;
    }
    static uint32_t CuePlays(const char16_t* name) { return MENU_CUE_BANK::Plays(name); }
    // Log and cues start afresh.
    static void ClearLog() {
        StandIn_ClearLog();
        MENU_CUE_BANK::Clear();
    }

    MENU_CUE_BANK cues;

    MENU_DEFINITION root = Definition(u"Root", 0, true);
    MENU_DEFINITION screen = Definition(u"Screen", MENU_DEF_BACK, true);
};

// On each axis one direction wins: up over down and right over left. The horizontal event is sent
// before the vertical one, so all four held together give right, then up.
TEST_F(MenuInputTest, OppositeDirectionsHeldTogetherGiveUpAndRight) {
    struct CASE {
        uint32_t held;
        std::vector<int32_t> events;
    };
    const CASE cases[] = {
        {MENU_BUTTON_UP | MENU_BUTTON_DOWN, {MENU_EVENT_UP}},
        {MENU_BUTTON_LEFT | MENU_BUTTON_RIGHT, {MENU_EVENT_RIGHT}},
        {MENU_BUTTON_DOWN | MENU_BUTTON_LEFT, {MENU_EVENT_LEFT, MENU_EVENT_DOWN}},
        {MENU_BUTTON_DIRECTIONS, {MENU_EVENT_RIGHT, MENU_EVENT_UP}},
    };
    Start(&root);
    for (const CASE& c : cases) {
        // A frame with nothing held ends the previous case, so the next hold counts as a new press
        // and fires at once instead of waiting for the repeat. The log is cleared afterwards so
        // that only the new hold is checked.
        Hold(0, 0);
        Frame();
        ClearSeen();
        Hold(0, c.held);
        Frame();
        EXPECT_EQ(Got(&root, {19, 20, 21, 22}), c.events) << std::hex << c.held;
    }
}

TEST_F(MenuInputTest, AHeldDirectionRepeatsAfterAQuarterSecondAtIntervalsShrinkingTowardsThreeHundredths) {
    Start(&root);
    Hold(0, MENU_BUTTON_DOWN);
    std::vector<int32_t> fired;
    for (int32_t frame = 0; frame < 60; ++frame) {
        // Clearing before each frame means that a logged event belongs to this frame alone, so its
        // index can be recorded.
        ClearSeen();
        Frame();
        if (!Got(&root, {MENU_EVENT_DOWN}).empty()) fired.push_back(frame);
    }
    ASSERT_GE(fired.size(), 3u);
    EXPECT_EQ(fired[0], 0) << "at once";
    EXPECT_EQ(fired[1], 15) << "after a quarter second";
    // The k-th repeat after the first lies 0.25 + the intervals 0.1 - 0.07 j / 18 (j < k) in.
    double due = 0.25;
    for (size_t k = 2; k < fired.size(); ++k) {
        // Worked through: the second repeat is due at 0.25 + 0.1 = 0.35 s, frame 21. The next
        // interval is 0.1 - 0.07 / 18, about 0.096 s, which gives 0.446 s or frame 26.8. A repeat
        // can fire only on a whole frame, hence the tolerance of one frame.
        due += 0.1 - 0.07 * static_cast<double>(k - 2) / 18.0;
        EXPECT_NEAR(fired[k], due * 60.0, 1.0) << "repeat " << k;
        if (k >= 3) {
            // The extra frame allows for rounding: the true intervals shrink steadily, but counted
            // in whole frames one can come out a frame longer than the one before.
            EXPECT_LE(fired[k] - fired[k - 1], fired[k - 1] - fired[k - 2] + 1) << "the interval shrinks";
        }
    }
    // The ninth repeat is due at about 0.941 s and the tenth at about 1.010 s, which is past the
    // 60 frames run here.
    EXPECT_EQ(fired.size(), 10u) << "1 s holds the first press and nine repeats, the last at 0.94 s";
    // One frame without the button ends the repeat, so the new press does not inherit the
    // shortened interval.
    Hold(0, 0);
    ClearSeen();
    Frame();
    Hold(0, MENU_BUTTON_DOWN);
    Frame();
    EXPECT_EQ(Got(&root, {MENU_EVENT_DOWN}).size(), 1u) << "let go and pressed again: at once";
}

TEST_F(MenuInputTest, ABackPressPopsInTheSameFrameUnlessHandledAndTheUncoveredPagePlaysTheBackSound) {
    Start(&root);
    Menu_Push(Controller(), &screen);
    ClearSeen();
    ClearLog();
    Tap(0, 0x2);  // one of the secondary buttons
    Frame();
    // The codes are asked for in a different order from the expected one, so this check pins the
    // order of delivery: 10, then 5, then 2.
    EXPECT_EQ(Got(&screen, {5, 10, 2}), (std::vector<int32_t>{10, 5, 2}));
    // Event 1 is asked for to show that it is absent: the uncovered root is activated again but
    // does not get that event a second time.
    EXPECT_EQ(Got(&root, {1, 3, 6}), (std::vector<int32_t>{3, 6})) << "activated, then its frame in the same update";
    EXPECT_EQ(Menu_GetTop(Controller()), &root);
    EXPECT_EQ(CuePlays(u"Ambient: Menu Back"), 1u);

    // A handler that marks the back handled keeps the screen.
    Menu_Push(Controller(), &screen);
    // The handler runs while the back event is being delivered, before the default pop. Marking
    // the event handled there stops both the pop and its sound.
    On(&screen, [](MENU_CONTROLLER* c, int32_t event) {
        if (event == MENU_EVENT_BACK) Menu_MarkBackHandled(c);
    });
    // Cleared after the push, so that the cue count covers only the press that follows.
    ClearLog();
    Tap(0, 0x8);
    Frame();
    EXPECT_EQ(Menu_GetTop(Controller()), &screen);
    EXPECT_EQ(CuePlays(u"Ambient: Menu Back"), 0u);
    // Without flag 0x4 the back button does nothing.
    ClearSeen();
    // The tap is set before the root replaces the screen, but no frame runs in between, so the
    // root is on top when it is read. 0xA holds both back buttons used above, 0x2 and 0x8.
    Tap(0, 0xA);
    Menu_GotoRoot(Controller(), &root);
    Frame();
    EXPECT_TRUE(Got(&root, {MENU_EVENT_BACK}).empty());
}

TEST_F(MenuInputTest, SelectNeedsItsFlagAndPlaysTheSelectSoundOnlyWithActionsForIt) {
    // The action does nothing; it is there so that the select event has an action list, which the
    // select sound depends on. The action list ends with MenuAction_End and the event table with a
    // null pair.
    static const MENU_ACTION none[] = {MenuAction_CallPlain([] {}), MenuAction_End()};
    static const MENU_EVENT_PAIR events[] = {{MENU_EVENT_SELECT, none}, {0, nullptr}};
    static MENU_DEFINITION plain = Definition(u"Plain", 0, true);
    static MENU_DEFINITION selectable = Definition(u"Selectable", MENU_DEF_SELECT, true, events);
    Start(&plain);
    Tap(0, MENU_BUTTON_SELECT);
    Frame();
    EXPECT_TRUE(Got(&plain, {MENU_EVENT_SELECT}).empty()) << "no flag 0x10, no event 11";
    EXPECT_TRUE(Got(&plain, {MENU_EVENT_CONFIRM}).empty()) << "a pad's select is no confirm";
    Menu_GotoRoot(Controller(), &selectable);
    // Cleared after the change of root, so that only cues from the select press are counted.
    ClearLog();
    Tap(0, MENU_BUTTON_SELECT);
    Frame();
    EXPECT_EQ(Got(&selectable, {MENU_EVENT_SELECT}).size(), 1u);
    EXPECT_EQ(CuePlays(u"Ambient: Menu Select"), 1u);
    // With sounds off the check is on running audio events rather than on one cue name, so a cue
    // of any name would fail it.
    Menu_SetSoundsEnabled(0);
    ClearLog();
    Menu_GotoRoot(Controller(), &selectable);
    Tap(0, MENU_BUTTON_SELECT);
    Frame();
    EXPECT_EQ(AudioEvent_CountRunning(), 0) << "sounds off: no cue";
}

// Both slots press in the same frame. Slot 0's confirm pushes a screen, after which the step must
// stop: going on would hand slot 1's press to a page that was not on top when the step began.
TEST_F(MenuInputTest, AButtonEventThatMovesTheStackEndsTheStepForLaterSlots) {
    Start(&root);
    On(&root, [this](MENU_CONTROLLER* c, int32_t event) {
        if (event == MENU_EVENT_CONFIRM) Menu_Push(c, &screen);
    });
    Tap(0, MENU_BUTTON_PRIMARY);
    Tap(1, MENU_BUTTON_PRIMARY);
    Frame();
    EXPECT_EQ(Got(&root, {MENU_EVENT_CONFIRM}).size(), 1u);
    EXPECT_TRUE(Got(&screen, {MENU_EVENT_CONFIRM}).empty()) << "slot 1 is not looked at in that frame";
    EXPECT_EQ(Controller()->pad, 0) << "the pad of the press";
}

TEST_F(MenuInputTest, AChildWithSlotMaskTwoReactsOnlyToSlotOne) {
    static MENU_DEFINITION child = Definition(u"Child", 0, true);
    Start(&root);
    // The mask has one bit per slot, so 0x2 means slot 1 only.
    const int32_t id = Menu_CreateChildController(Controller(), &child, 0, 0x2);
    ASSERT_GT(id, 0);
    Tap(0, MENU_BUTTON_PRIMARY);
    Frame();
    Frame();  // a child's frame reads the input its parent's frame left
    EXPECT_TRUE(Got(&child, {MENU_EVENT_CONFIRM}).empty()) << "slot 0 is not the child's";
    // Two frames ran, yet the root has a single confirm: a tap is one press and does not repeat
    // like a held direction.
    EXPECT_EQ(Got(&root, {MENU_EVENT_CONFIRM}).size(), 1u) << "the parent takes every slot";
    ClearSeen();
    Tap(1, MENU_BUTTON_PRIMARY);
    ApplyInput();
    // Only the parent is updated here, and the child still gets its confirm, so a child's update
    // runs as part of its parent's.
    Menu_UpdateController(Id(), kFrameTime);
    EXPECT_EQ(Got(&child, {MENU_EVENT_CONFIRM}).size(), 1u);
    EXPECT_EQ(Menu_GetControllerById(id)->pad, 1);
    // The slot mask also governs direct reads of the buttons: the child gets nothing for slot 0,
    // while slot 1 still reads as held because no later input has been applied.
    EXPECT_EQ(Menu_GetHeldButtons(Menu_GetControllerById(id), 0, 0), 0u);
    EXPECT_EQ(Menu_GetHeldButtons(Menu_GetControllerById(id), 1, 0), static_cast<uint32_t>(MENU_BUTTON_PRIMARY));
}

// The filter is a plain function pointer and cannot capture anything, so the slot it allows is
// kept here. At -1 it matches no real slot.
int32_t g_filterSlot = -1;
// A nonzero result lets the slot be read and zero refuses it.
int32_t OnlySlot(MENU_CONTROLLER*, int32_t, int32_t slot) { return slot == g_filterSlot; }

TEST_F(MenuInputTest, ButtonReadsAreRefusedForALockedPageAFilteredSlotAndBadSlots) {
    Start(&root);
    MENU_CONTROLLER* m = Controller();
    Hold(3, 0x40);
    // Applies the input without running a menu frame, so the reads below test the access rules
    // alone.
    ApplyInput();
    EXPECT_EQ(Menu_GetHeldButtons(m, 3, 0), 0x40u);
    EXPECT_EQ(Menu_GetPadButtons(m, 3, 0), 0x40u);
    for (int32_t slot : {-1, 14, 200}) EXPECT_EQ(Menu_GetHeldButtons(m, slot, 0), 0u) << slot;
    EXPECT_EQ(Menu_GetHeldButtons(nullptr, 3, 0), 0u);
    g_filterSlot = 2;
    Menu_SetInputFilter(m, OnlySlot);
    EXPECT_EQ(Menu_GetHeldButtons(m, 3, 0), 0u) << "the filter refuses slot 3";
    // The filter is removed before the page is locked, so the zeros that follow can come only from
    // the lock.
    Menu_SetInputFilter(m, nullptr);
    Menu_LockPageInput(m, 1);
    EXPECT_EQ(Menu_GetHeldButtons(m, 3, 0), 0u);
    EXPECT_EQ(Menu_GetAnalogButton(m, 3, 0, 12), 0.0f);
    ClearSeen();
    Tap(3, MENU_BUTTON_PRIMARY);
    Frame();
    EXPECT_TRUE(Got(&root, {MENU_EVENT_CONFIRM}).empty()) << "a locked page gets no button";
    // The popup events work on the same lock as Menu_LockPageInput: closing a popup clears the
    // lock set by that call above, and opening one sets it again.
    Menu_SendEvent(m, 0, MENU_EVENT_POPUP_CLOSED);
    EXPECT_EQ(Menu_IsInputLocked(m), 0) << "event 48 unlocks";
    Menu_SendEvent(m, 0, MENU_EVENT_POPUP_OPENED);
    EXPECT_EQ(Menu_IsInputLocked(m), 1) << "event 47 locks";
}

TEST_F(MenuInputTest, TheButtonTableMapsItsMasksToTheirEvents) {
    struct CASE {
        uint32_t mask;
        int32_t event;
    };
    const CASE cases[] = {
        {0x4, 12}, {0x20, 13}, {0x100000, 25}, {0x200000, 26}, {0x400000, 23}, {0x800000, 24},
        {0x4000, 29}, {0x8000, 28}, {0x10000000, 31}, {0x20000000, 32},
    };
    Start(&root);
    for (const CASE& c : cases) {
        ClearSeen();
        Tap(0, c.mask);
        Frame();
        // Asks only for the event under test, because a mask may send more than one: 0x100000
        // sends 25 and then 27, as the last check shows.
        const std::vector<int32_t> got = Got(&root, {c.event});
        EXPECT_EQ(got.size(), 1u) << std::hex << c.mask;
    }
    ClearSeen();
    Tap(0, 0x100000);
    Frame();
    EXPECT_EQ(Got(&root, {25, 27}), (std::vector<int32_t>{25, 27})) << "0x100000 is also one of the navigation buttons";
}

// Two sibling screens in a tab record of two entries.
struct TWO_TABS {
    // The fields must keep the order of MENU_TAB_RECORD, since the struct is handed over through a
    // cast. The record is stored in the page by pointer, so changes to `current` are seen by both
    // the test and the menu.
    int32_t current;
    int32_t count;
    MENU_TAB entries[2];
};

TEST_F(MenuInputTest, TheCursorPairsSendPreviousAndNextOrCycleTheTabsBetweenSiblingScreens) {
    static MENU_DEFINITION first = Definition(u"First", 0, true);
    static MENU_DEFINITION second = Definition(u"Second", 0, true);
    static TEXT_HANDLE names[2] = {0x11, 0x13};
    static TWO_TABS tabs;
    // Assigned on every run because the record is static and the steps below change `current`.
    tabs = TWO_TABS{0, 2, {{&first, &names[0]}, {&second, &names[1]}}};
    Start(&first);
    Tap(0, MENU_BUTTON_PAIR1_INCREASE);
    Frame();
    EXPECT_EQ(Got(&first, {14, 15, 16, 17}), (std::vector<int32_t>{14})) << "not swapped: the first pair is 14 and 15";
    // Swapping exchanges the roles of the two button pairs. The first pair now cycles the tabs,
    // falling back to event 17 for a decrease when the page has no tab record, and the second pair
    // takes over 14 and 15.
    Menu_SetPageSwapped(Controller());
    ClearSeen();
    Tap(0, MENU_BUTTON_PAIR1_DECREASE);
    Frame();
    EXPECT_EQ(Got(&first, {14, 15, 16, 17}), (std::vector<int32_t>{17})) << "swapped: it cycles, 17 without tabs";
    ClearSeen();
    Tap(0, MENU_BUTTON_PAIR2_DECREASE);
    Frame();
    EXPECT_EQ(Got(&first, {14, 15, 16, 17}), (std::vector<int32_t>{15})) << "and the second pair sends 14 and 15";

    // With the tab record the increase replaces the top with the next tab's screen.
    Menu_GetPage(Controller(), 0)->tabs = reinterpret_cast<MENU_TAB_RECORD*>(&tabs);
    Menu_ShowTabInBanner(Controller());
    EXPECT_EQ(*Menu_GetBanner2Text(Controller()), names[0]);
    EXPECT_EQ(Menu_GetBanner2Mode(Controller()), 2);
    ClearLog();
    // Moves `current` from 0 to 1 and replaces the top with that entry's screen. The new page does
    // not keep the tab record, so the test sets it again before each further step.
    EXPECT_EQ(Page_NextTab(Controller()), 0);
    EXPECT_EQ(Menu_GetTop(Controller()), &second);
    EXPECT_EQ(tabs.current, 1);
    EXPECT_EQ(CuePlays(u"Ambient: Menu Inc Item"), 1u);
    // A page whose tab record names another screen: the frame follows the record.
    Menu_GetPage(Controller(), 0)->tabs = reinterpret_cast<MENU_TAB_RECORD*>(&tabs);
    EXPECT_EQ(Page_PrevTab(Controller()), 0);
    EXPECT_EQ(Menu_GetTop(Controller()), &first) << "round from the first to the last and back";
    Menu_GetPage(Controller(), 0)->tabs = reinterpret_cast<MENU_TAB_RECORD*>(&tabs);
    // The record now names the second screen while the first is on top. No button is pressed, so
    // the change of screen comes from the frame itself comparing the two.
    tabs.current = 1;
    Frame();
    EXPECT_EQ(Menu_GetTop(Controller()), &second);
}

// Slot 0 on the null machine's keyboard-and-mouse port, so that the input step reads its pointer.
TEST_F(MenuInputTest, AClickedArrowStandsForItsActionsEventAndAnyOtherElementForNone) {
    ASSERT_GT(Start(&root), 0);
    const struct {
        const char16_t* name;
        int32_t event;
    } kCases[] = {{kArrowPageBack, MENU_EVENT_PREVIOUS}, {kArrowPageForward, MENU_EVENT_NEXT},
                  {kArrowItemForward, MENU_EVENT_INCREASE}, {kArrowItemBack, MENU_EVENT_DECREASE},
                  {u"title_text", 0},                        {u"", 0}};
    for (const auto& c : kCases) {
        // The node lives for one pass of the loop, and the controller keeps only its address. The
        // pointer is replaced in the next pass and set to null after the loop, before the next
        // lookup.
        NAMED_NODE node(c.name);
        Controller()->hovered.object = &node.node;
        EXPECT_EQ(Menu_GetClickedArrowEvent(Controller()), c.event) << "the element's action picks the event";
    }
    Controller()->hovered.object = nullptr;
    EXPECT_EQ(Menu_GetClickedArrowEvent(Controller()), 0) << "nothing under the pointer";
    EXPECT_EQ(Menu_GetClickedArrowEvent(nullptr), 0);
}

// Runs the menu input tests on null window and input backends, with slot 0 bound to the
// keyboard-and-mouse port so that the input step reads a pointer.
class MenuPointerTest : public MenuInputTest {
protected:
    void SetUp() override {
        MenuInputTest::SetUp();
        Keyboard_Shutdown();
        Mouse_Shutdown();
        ASSERT_EQ(HostWindow_Init(HOSTWINDOW_BACKEND_NULL), HOSTWINDOW_BACKEND_NULL);
        ASSERT_EQ(HostInput_Init(HOSTINPUT_BACKEND_NULL), HOSTINPUT_BACKEND_NULL);
        HostInputNull_Reset();
        HostWindowDesc desc = {"pointer", 640, 480, 0, 1, nullptr, nullptr};
        window_ = HostWindow_Create(&desc);
        ASSERT_NE(window_, nullptr);
        // The window is set in the boot data before the keyboard and mouse start, so that they
        // start with it in place.
        Lib_GetBootData()->mainWindow = window_;
        Keyboard_Init();
        Mouse_Init();
        Controller_Init();
        // googletest calls TearDown even when an ASSERT ends SetUp early. This flag records that
        // the controllers were started, so that TearDown does not shut them down otherwise.
        controllers_ = true;
        int32_t socket = -1;
        for (int32_t s = 0; s < Controller_GetSocketCount(); ++s) {
            // The loop does not stop at a match, so with several such ports the last one is used;
            // -1 remains if there is none, and the ASSERT below catches it.
            if (Controller_PortIsKeyboardMouse(s)) socket = s;
        }
        ASSERT_GE(socket, 0) << "the null machine has a keyboard-and-mouse port";
        INPUT_SLOT& slot = InputSync_Get()->slots[0];
        slot.active = 1;
        slot.pad = socket;
    }
    void TearDown() override {
        if (controllers_) Controller_Shutdown();
        Mouse_Shutdown();
        Keyboard_Shutdown();
        // Cleared before the window is destroyed, so that the boot data never points at a window
        // that is gone. The host layers go down after their users, and the base fixture last.
        Lib_GetBootData()->mainWindow = nullptr;
        if (window_ != nullptr) HostWindow_Destroy(window_);
        HostInput_Shutdown();
        HostWindow_Shutdown();
        MenuInputTest::TearDown();
    }
    // One input step with the pointer at (x, y); the moved flag as the step leaves it (the
    // draw that follows clears it).
    int32_t MovedTo(float x, float y) {
        INPUT_LAYER& l = InputSync_Get()->slots[0].applied;
        l.analog[12].value = x;
        l.analog[13].value = y;
        ApplyInput();
        Menu_UpdateController(Id(), 1.0f / 60.0f);
        const int32_t moved = Controller()->pointerMoved;
        Menu_DrawController(Id());
        return moved;
    }
    HostWindow* window_ = nullptr;
    bool controllers_ = false;
};

TEST_F(MenuPointerTest, OnlyAMoveBeyondTheThresholdOnEitherAxisSetsTheMovedFlag) {
    Start(&root);
    ASSERT_EQ(MovedTo(0.5f, 0.5f), 1);
    EXPECT_EQ(Controller()->pointerX, 0.5f);
    struct CASE {
        float dx, dy;
        int32_t moved;
    };
    const CASE cases[] = {
        {0.0005f, 0.0f, 0}, {0.0f, -0.0006f, 0}, {0.0006f, 0.0006f, 0},
        {0.0007f, 0.0f, 1}, {0.0f, -0.0007f, 1}, {0.01f, 0.01f, 1},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(MovedTo(0.5f + c.dx, 0.5f + c.dy), c.moved) << c.dx << ", " << c.dy;
        // An accepted move becomes the new stored position, so it is put back to 0.5; otherwise
        // the next case would be measured from the wrong place.
        Controller()->pointerX = Controller()->pointerY = 0.5f;
    }
    // Because a small move leaves the stored position alone, slow drift adds up: a second step of
    // 0.0005 would lie 0.001 from it and count as a move.
    EXPECT_EQ(MovedTo(0.5f + 0.0005f, 0.5f), 0);
    EXPECT_EQ(Controller()->pointerX, 0.5f) << "a move under the threshold keeps the old position";
}

// A keyboard's Return is its select button. Where the page takes no select (a list or an option
// page), Return confirms as the primary button does; a page that takes select keeps it.
TEST_F(MenuPointerTest, ReturnConfirmsWhereThePageTakesNoSelect) {
    Start(&root);
    ClearSeen();
    // The same tap on the same kind of page gave no confirm from a pad in the select test above;
    // here slot 0 is a keyboard port, and that makes the difference.
    Tap(0, MENU_BUTTON_SELECT);
    Frame();
    EXPECT_EQ(Got(&root, {MENU_EVENT_CONFIRM, MENU_EVENT_SELECT}), std::vector<int32_t>{MENU_EVENT_CONFIRM});

    static MENU_DEFINITION selecting = Definition(u"Selecting", MENU_DEF_SELECT, true);
    Menu_Push(Controller(), &selecting);
    // Lets the pushed page run a frame before the log is cleared, so that only the next tap is
    // checked. That tap must give select alone, not a confirm as well.
    Frame();
    ClearSeen();
    Tap(0, MENU_BUTTON_SELECT);
    Frame();
    EXPECT_EQ(Got(&selecting, {MENU_EVENT_CONFIRM, MENU_EVENT_SELECT}), std::vector<int32_t>{MENU_EVENT_SELECT});
}

}  // namespace
