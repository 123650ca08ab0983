/*
 * Tests the platform module against the null window backend, whose call counters show what reached
 * the host. Time moves only when a test sets the clock; FrameAt does so, then registers the module
 * and runs the engine's update functions once. Platform_Init does its work once until
 * Platform_Shutdown, so the fixture shuts the module down on both sides of each test and every
 * test calls the init it needs itself.
 */
#include "common/code/shell/platform.h"

#include <gtest/gtest.h>

#include "core/lib.h"
#include "core/ticks.h"
#include "host/window/window.h"
#include "platform/controller.h"

namespace {

// Counted in ticks; SetClock converts from seconds.
int64_t g_now;
int64_t TestClock() { return g_now; }

// The null window system with a screen saver when a test gives it one, and a clock the test drives.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostWindow_Init(HOSTWINDOW_BACKEND_NULL);
        Platform_SetTickSource(TestClock);
        // Starting well away from zero matters: if the init did not note the time, the first frame
        // would seem 1000 s late and send a keep-awake at once.
        SetClock(1000.0);
        Platform_Shutdown();
    }
    void TearDown() override {
        Platform_Shutdown();
        HostWindow_TestSetScreenSaver(0);
        Platform_SetTickSource(nullptr);
    }
    static void SetClock(double seconds) {
        // Adding 0.5 makes the cast round to the nearest tick instead of cutting down, which
        // matters for times such as 1029.9 that have no exact binary form.
        g_now = static_cast<int64_t>(seconds * static_cast<double>(Time_TicksPerSecond()) + 0.5);
    }
    // One frame at the given time: the loop registers the module, the engine update runs it.
    static void FrameAt(double seconds) {
        SetClock(seconds);
        Platform_Register(0.016f);
        Lib_RunUpdateFunctions();
    }
};

TEST_F(PlatformTest, KeepAwakeComesEvery30SecondsFromTheFrameThatSentIt) {
    HostWindow_TestSetScreenSaver(1);
    Platform_Init();  // at 1000 s
    FrameAt(1000.0);
    FrameAt(1029.9);
    EXPECT_EQ(HostWindow_TestGetKeepAwakeCount(), 0u);
    FrameAt(1030.0);
    EXPECT_EQ(HostWindow_TestGetKeepAwakeCount(), 1u) << "30 s after the init";
    // 29 s after the last one, so still one second too early.
    FrameAt(1059.0);
    EXPECT_EQ(HostWindow_TestGetKeepAwakeCount(), 1u);
    FrameAt(1075.0);  // a late frame
    EXPECT_EQ(HostWindow_TestGetKeepAwakeCount(), 2u);
    // A schedule fixed to the init time would have sent one at 1090, so a count still at 2 here
    // tells the two apart.
    FrameAt(1100.0);
    EXPECT_EQ(HostWindow_TestGetKeepAwakeCount(), 2u) << "counted from the late frame; none made up";
    FrameAt(1105.0);
    EXPECT_EQ(HostWindow_TestGetKeepAwakeCount(), 3u);
}

TEST_F(PlatformTest, OnlyAChangeOfBlockingReachesTheHost) {
    HostWindow_TestSetScreenSaver(1);
    Platform_Init();
    EXPECT_EQ(HostWindow_TestGetBlockSetCount(), 1u) << "the start-up value is set once";
    EXPECT_EQ(Platform_GetState()->currentBlocking, 0);
    Platform_SetBlockSendInputResets(1);
    Platform_SetBlockSendInputResets(1);
    // Two and not three, because the second call repeats the value already in force.
    EXPECT_EQ(HostWindow_TestGetBlockSetCount(), 2u);
    int32_t blocked = 0;
    // The count shows that a call was made; this shows that the right value arrived.
    HostWindow_QueryKeepAwakeBlocked(&blocked);
    EXPECT_EQ(blocked, 1);
    Platform_SetBlockSendInputResets(0);
    EXPECT_EQ(HostWindow_TestGetBlockSetCount(), 3u);
}

TEST_F(PlatformTest, WithoutAScreenSaverNothingReachesTheHostAfterStartUp) {
    Platform_Init();
    EXPECT_EQ(Platform_GetState()->screenSaverEnabled, 0);
    // The start-up may set the value itself, so the count after it is the base for the comparison.
    const uint32_t sets = HostWindow_TestGetBlockSetCount();
    Platform_SetBlockSendInputResets(1);
    Platform_SetBlockSendInputResets(0);
    // Twenty frames over 190 s, which is more than six keep-awake intervals.
    for (double t = 1000.0; t < 1200.0; t += 10.0) FrameAt(t);
    EXPECT_EQ(HostWindow_TestGetBlockSetCount(), sets);
    EXPECT_EQ(HostWindow_TestGetKeepAwakeCount(), 0u);
}

TEST_F(PlatformTest, TheInitTakesTheExtraInputsOutOfEveryPortOnce) {
    Controller_Init();
    PORT_CONFIG busy;
    PortConfig_Clear(&busy);
    // Every field gets a value unlike its cleared one, so an entry that the init passed over would
    // show below.
    for (int32_t raw = 73; raw <= 78; ++raw) {
        busy.digitalMap[raw] = 0xFFu;
        busy.digitalAnalog[raw] = PORT_DIGITAL_ANALOG{3, 0.5f, 0.25f};
    }
    for (int32_t axis : {52, 53}) {
        // Two targets on one axis, so that clearing only the first would fail.
        busy.analogMap[axis][0] = PORT_ANALOG_MAP{2, 0.0f, 1.0f, 2.0f, 0.5f};
        busy.analogMap[axis][1] = PORT_ANALOG_MAP{4, 0.0f, 1.0f, 2.0f, 0.5f};
        busy.thresholds[axis] = PORT_THRESHOLD{5, 6, 0.9f, 0.1f};
    }
    busy.digitalMap[39] = 0x1u;  // a pad button stays as it was
    for (int32_t socket = 0; socket < CONTROLLER_SOCKET_COUNT; ++socket) Controller_SetPortConfig(socket, &busy);
    Platform_Init();
    for (int32_t socket = 0; socket < CONTROLLER_SOCKET_COUNT; ++socket) {
        PORT_CONFIG c;
        Controller_GetPortConfig(socket, &c);
        for (int32_t raw = 73; raw <= 78; ++raw) {
            EXPECT_EQ(c.digitalMap[raw], 0u) << socket << " " << raw;
            EXPECT_EQ(c.digitalAnalog[raw].target, CONTROLLER_ANALOG_NONE);
            EXPECT_EQ(c.digitalAnalog[raw].valueOn, 1.0f);
            EXPECT_EQ(c.digitalAnalog[raw].valueOff, 0.0f);
        }
        for (int32_t axis : {52, 53}) {
            // Each entry must go back to neutral range, scale and offset as well, not just lose
            // its target.
            for (const PORT_ANALOG_MAP& m : c.analogMap[axis]) {
                EXPECT_EQ(m.target, CONTROLLER_ANALOG_NONE);
                EXPECT_EQ(m.minimum, -1.0f);
                EXPECT_EQ(m.maximum, 1.0f);
                EXPECT_EQ(m.scale, 1.0f);
                EXPECT_EQ(m.offset, 0.0f);
            }
            EXPECT_EQ(c.thresholds[axis].positiveRaw, CONTROLLER_RAW_NONE);
            EXPECT_EQ(c.thresholds[axis].negativeRaw, CONTROLLER_RAW_NONE);
            EXPECT_EQ(c.thresholds[axis].threshold, 0.6f);
            EXPECT_EQ(c.thresholds[axis].hysteresis, 0.4f);
        }
        EXPECT_EQ(c.digitalMap[39], 0x1u);
    }
    // The ports are filled again: if the second init worked on them, entry 73 would read 0 and not
    // 0xFF.
    for (int32_t socket = 0; socket < CONTROLLER_SOCKET_COUNT; ++socket) Controller_SetPortConfig(socket, &busy);
    Platform_Init();  // a second call does nothing
    PORT_CONFIG again;
    Controller_GetPortConfig(0, &again);
    EXPECT_EQ(again.digitalMap[73], 0xFFu);
    // The fixture does not shut the controllers down, so the test that started them does. The
    // checks above are EXPECTs, which do not return early, so this line is reached.
    Controller_Shutdown();
}

TEST_F(PlatformTest, FixedAnswers) {
    EXPECT_EQ(Platform_GetSignInUser(), 0xFFFF);
    EXPECT_EQ(Platform_IsPadMenuBlocked(), 0);
    // Starts at 1 so that the 0 written for an index out of range can be told from an output left
    // untouched.
    NAME_HASH id = 1;
    EXPECT_EQ(*Platform_GetNameId(&id, 0), 0xC1CA5BFCu);
    // Index 21 still has an id, while 22 and -1 lie outside the range and give 0.
    EXPECT_EQ(*Platform_GetNameId(&id, 21), 0xF91DD015u);
    EXPECT_EQ(*Platform_GetNameId(&id, 22), 0u);
    EXPECT_EQ(*Platform_GetNameId(&id, -1), 0u);
}

}  // namespace
