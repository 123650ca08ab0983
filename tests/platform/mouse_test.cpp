// Pointer events, wheel notches, the client area and the buttons of a shared mouse.
#include "tests/platform/platform_machine.h"

namespace {

class MouseTest : public PlatformMachine {
protected:
    // The client area is 640 by 480, so the cursor at 420, 340 is at 0.5, 0.5. The flush drops the
    // first move, and each test starts with an empty queue.
    void SetUp() override {
        PlatformMachine::SetUp();
        HostInputNull_SetClientOrigin(100, 100);  // client area 100..740 x 100..580
        HostInputNull_SetCursor(420, 340);        // its centre
        Mouse_Update();  // makes and acquires the device; the cursor seen first is a move
        Mouse_Update();
        Mouse_FlushEvents();
    }
};

TEST_F(MouseTest, TwoNotchesBetweenReadsMakeOneEvent) {
    HostInputNull_Wheel(120);
    HostInputNull_Wheel(120);
    Mouse_Update();
    float x = 0, y = 0;
    // Starts at -1 so that the 0 expected below must have been written by the call.
    int32_t wheel = 0, button = -1;
    ASSERT_EQ(Mouse_PopEvent(&x, &y, nullptr, nullptr, &wheel, &button, 0), 1);
    EXPECT_EQ(wheel, 240);
    // 0 means that no button was pressed. A press carries the button's number plus one, so button
    // 0 arrives as 1.
    EXPECT_EQ(button, 0);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    EXPECT_EQ(Mouse_PopEvent(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0), 0);
    int32_t consumed = 0;
    // The notches are counted apart from the queue and are still there after the event was popped.
    // Taking them returns 240 / 120 = 2 and leaves none for a second call.
    EXPECT_EQ(Mouse_TakeWheelNotches(Mouse_Get(), &consumed), 2);
    EXPECT_EQ(consumed, 240);
    EXPECT_EQ(Mouse_TakeWheelNotches(Mouse_Get(), &consumed), 0);
}

TEST_F(MouseTest, PressesAndMovesAreQueuedWithTheirChange) {
    HostInputNull_MoveMouse(64, 0);
    HostInputNull_MouseButton(0, true);
    Mouse_Update();
    MOUSE_STATE* m = Mouse_Get();
    EXPECT_EQ(m->buttons, 1u);
    EXPECT_EQ(m->movement[0], 64);
    // 64 of 640 pixels is 0.1, added to the centre's 0.5.
    EXPECT_FLOAT_EQ(m->pointer[0], 0.6f);
    float x = 0, dx = 0;
    int32_t button = 0;
    ASSERT_EQ(Mouse_PopEvent(&x, nullptr, &dx, nullptr, nullptr, &button, 0), 1);
    EXPECT_FLOAT_EQ(x, 0.6f);
    EXPECT_EQ(button, 1);
    // Movement counts alone follow the cursor and make no event; a cursor that ends up away from
    // where the counts put it is queued as a move.
    HostInputNull_MoveMouse(-128, 0);
    HostInputNull_MouseButton(0, false);
    Mouse_Update();
    EXPECT_EQ(Mouse_PopEvent(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0), 0);
    HostInputNull_SetCursor(292, 340);
    Mouse_Update();
    ASSERT_EQ(Mouse_PopEvent(&x, nullptr, &dx, nullptr, nullptr, &button, 0), 1);
    EXPECT_FLOAT_EQ(x, 0.3f);
    // The change is measured from the last queued event at 0.6, not from the 0.4 that the pointer
    // passed through without one. The new place is (292 - 100) / 640 = 0.3.
    EXPECT_FLOAT_EQ(dx, 0.3f - 0.6f);
    EXPECT_EQ(button, 0);
    EXPECT_EQ(m->buttons, 0u);
}

TEST_F(MouseTest, ClickOutsideTheClientAreaIsNotQueuedAndReadsUp) {
    // 420 - 370 = 50, left of the client area's edge at 100.
    HostInputNull_MoveMouse(-370, 0);  // to the left of the window
    Mouse_Update();
    Mouse_FlushEvents();
    HostInputNull_MouseButton(1, true);
    Mouse_Update();
    EXPECT_EQ(Mouse_PopEvent(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0), 0);
    // The button is down, but a shared mouse may be clicking in another window, so it reads as up.
    EXPECT_EQ(Mouse_Get()->buttons, 0u);
    float x = -1, y = -1;
    int32_t outside = 0;
    ASSERT_EQ(Mouse_ScreenToClient(50, 340, &x, &y, &outside), 1);
    EXPECT_EQ(outside, 1);
    // A point outside is pulled to the nearest edge and flagged, and the axis that is inside keeps
    // its value: (340 - 100) / 480 = 0.5.
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 0.5f);
}

TEST_F(MouseTest, ExclusiveMouseKeepsItsButtonsOutside) {
    // The call returns the level that was in force before, not the new one.
    EXPECT_EQ(Mouse_SetCooperativeLevel(HOSTINPUT_COOP_EXCLUSIVE | HOSTINPUT_COOP_FOREGROUND),
              static_cast<uint32_t>(HOSTINPUT_COOP_NONEXCLUSIVE | HOSTINPUT_COOP_FOREGROUND));
    Mouse_Update();
    HostInputNull_SetCursor(50, 200);
    HostInputNull_MouseButton(1, true);
    Mouse_Update();
    // Button 1 is bit 1. The cursor at 50 is outside, as in the test before, but an exclusive
    // mouse sends its clicks nowhere else.
    EXPECT_EQ(Mouse_Get()->buttons, 2u);
}

TEST_F(MouseTest, MoreThanThirtyTwoEventsAreDroppedUntilRead) {
    for (int32_t i = 0; i < 40; ++i) {
        HostInputNull_MouseButton(0, true);
        HostInputNull_MouseButton(0, false);
        Mouse_Update();
    }
    int32_t n = 0;
    while (Mouse_PopEvent(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0)) ++n;
    // One event for each of the 40 presses and none for the releases: 32 are kept and the last 8
    // dropped.
    EXPECT_EQ(n, 32);
}

TEST_F(MouseTest, NoWindowNoDevice) {
    Mouse_Shutdown();
    // Taken away while the mouse module is down, so that its start finds no window to attach to.
    Lib_GetBootData()->mainWindow = nullptr;
    Mouse_Init();
    Mouse_Update();
    EXPECT_EQ(Mouse_Get()->present, 0);
    EXPECT_EQ(Mouse_Get()->inputLost, 1);
    EXPECT_EQ(Mouse_ScreenToClient(0, 0, nullptr, nullptr, nullptr), 0);
    // The boot data outlives this test, so the window is put back before the fixture is torn down.
    Lib_GetBootData()->mainWindow = window;
}

}  // namespace
