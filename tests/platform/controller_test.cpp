// Sockets over scripted pads and the keyboard and mouse: plugging, unplugging and coming back
// to the old port, edges and repeats, analogue thresholds with hysteresis, hats, the built-in
// configurations and typed keys.
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "host/os/os.h"
#include "tests/platform/platform_machine.h"

namespace {

// Entry 0's pad of the built-in table: VID 045E PID 028E.
const HostInputNullPad kEntry0Pad = {0x045E, 0x028E, 1, u"Pad A", 10, 1, 0x1F};

// Maps a stick position of -1 to 1 onto the raw range 0 to 65535. Centre gives 32767.5, which
// rounds to 32768, and 0.7 gives 55704.75, so 55705. The input is not clamped, so a caller must
// stay inside -1 to 1.
int32_t Axis(float v) { return static_cast<int32_t>(std::lround((v + 1.0f) * 65535.0f / 2.0f)); }
// The argument must be 0 to 31, since a shift by 32 or more is undefined.
uint32_t Bit(int32_t logical) { return 1u << logical; }

// Kept at file level because the callback receives just an event and a socket, with nothing that
// leads back to the fixture. SetUp clears it so that a test never sees the events of the one
// before.
std::vector<std::pair<int32_t, int32_t>> g_events;
void Record(int32_t event, int32_t socket) { g_events.push_back({event, socket}); }

// Gives each test scripted pads and one recording listener. The tests register the listener
// themselves, at the moment from which events should count, and start the controllers after
// plugging whatever must be there from the beginning.
class ControllerTest : public PlatformMachine {
protected:
    void SetUp() override {
        PlatformMachine::SetUp();
        g_events.clear();
    }
    // The listener is a member of the fixture, so it has to leave the controller's list before the
    // fixture is destroyed. This also runs for tests that never added it.
    void TearDown() override {
        Controller_RemoveListener(&listener);
        PlatformMachine::TearDown();
    }
    // Works on a copy, so the shared base pad keeps its own serial. The serial is what identifies
    // a pad that is plugged in again, and the returned id is what the later state and unplug calls
    // take.
    int32_t Plug(uint32_t serial, const HostInputNullPad& base = kEntry0Pad) {
        HostInputNullPad p = base;
        p.serial = serial;
        return HostInputNull_PlugPad(&p);
    }
    // Every call starts from a centred pad and replaces the whole state, so buttons or axes set by
    // an earlier call are let go. An edit that does nothing therefore releases everything. The
    // edit is a plain function pointer, so a lambda passed here cannot capture.
    void SetPad(int32_t id, void (*edit)(HostInputPadState*)) {
        HostInputPadState st = HostInputNull_CenteredPadState();
        edit(&st);
        HostInputNull_SetPadState(id, &st);
    }
    // Separate from SetPad because the position is a run-time value, which a lambda without
    // captures could not carry.
    void SetStickX(int32_t id, float x) {
        HostInputPadState st = HostInputNull_CenteredPadState();
        st.x = Axis(x);
        HostInputNull_SetPadState(id, &st);
    }
    CONTROLLER_LISTENER listener = {Record, nullptr, nullptr};
};

TEST_F(ControllerTest, TheFrameFlagHoldsUntilTheNextFrameTick) {
    StartControllers();
    // Brings the flag to a known 0 before the test raises it.
    Controller_FrameTick();
    EXPECT_EQ(Controller_GetFrameFlag(), 0);
    Controller_RaiseFrameFlag();
    EXPECT_EQ(Controller_GetFrameFlag(), 1);
    Frames(1);
    EXPECT_EQ(Controller_GetFrameFlag(), 1) << "advancing by hand is not the frame tick";
    Controller_FrameTick();
    EXPECT_EQ(Controller_GetFrameFlag(), 0) << "the frame tick lowers the flag";
}

TEST_F(ControllerTest, SocketsPadsFirstThenKeyboardMouseThenEmptyPorts) {
    Plug(1);
    Plug(2);
    StartControllers();
    Frames(2);  // enumerate, then read
    // Four pad ports and the keyboard and mouse, whatever is plugged in.
    EXPECT_EQ(Controller_GetSocketCount(), 5);
    EXPECT_EQ(Controller_GetDeviceKind(0), CONTROLLER_KIND_PAD);
    EXPECT_EQ(Controller_GetDeviceKind(1), CONTROLLER_KIND_PAD);
    EXPECT_EQ(Controller_GetDeviceKind(2), CONTROLLER_KIND_KEYBOARD_MOUSE);
    EXPECT_EQ(Controller_IsConnected(3), 0);
    EXPECT_EQ(std::u16string(Controller_GetPortName(0)), u"Controller 1");
    EXPECT_EQ(std::u16string(Controller_GetPortShortName(1)), u"2");
    EXPECT_EQ(std::u16string(Controller_GetPortName(2)), u"Keyboard/Mouse");
    // The keyboard and mouse sit on socket 2 and push the empty ports back by one, so the fourth
    // pad port is socket 4 and not 3.
    EXPECT_EQ(std::u16string(Controller_GetPortName(4)), u"Controller 4");
    EXPECT_EQ(std::u16string(Controller_GetDeviceName(0)), u"Pad A");
    EXPECT_EQ(std::u16string(Controller_GetDeviceName(2)), u"Keyboard/Mouse");
    EXPECT_EQ(std::u16string(Controller_GetDeviceName(3)), u"Unknown Device");
    EXPECT_EQ(Controller_PortIsKeyboardMouse(2), 1);
    // Outside 0 to 4: the defaults.
    EXPECT_EQ(std::u16string(Controller_GetPortShortName(5)), u"?");
    EXPECT_EQ(std::u16string(Controller_GetPortName(-1)), u"Unknown socket");
    EXPECT_EQ(Controller_GetPortConfigPointer(7), nullptr);
    EXPECT_EQ(Controller_GetAnalog(9, 0), 0.0f);
    uint8_t guid[16];
    ASSERT_EQ(Controller_GetDeviceGuid(0, guid), 1);
    EXPECT_EQ(0, std::memcmp(guid, Controller_GetBuiltinPadGuid(0), 16));
    // The keyboard and mouse pair has no GUID of its own, and the call reports that with 0.
    EXPECT_EQ(Controller_GetDeviceGuid(2, guid), 0);
    // The pad is made with 10 buttons, so offset 9 is its last one and offset 10 the first it
    // lacks.
    EXPECT_EQ(Controller_HasRawInput(0, CONTROLLER_RAW_PAD_BUTTON0 + 9), 1);
    EXPECT_EQ(Controller_HasRawInput(0, CONTROLLER_RAW_PAD_BUTTON0 + 10), 0);
    EXPECT_EQ(Controller_HasRawAnalog(0, CONTROLLER_ANALOG_AXIS_X + 5), 0);
    EXPECT_EQ(Controller_HasRawAnalog(2, CONTROLLER_ANALOG_WHEEL), 1);
}

// The keyboard and mouse follow directly after the pads found at the start, so without pads they
// are socket 0. The keyboard tests further down rely on this when they read socket 0.
TEST_F(ControllerTest, NoPadAtStartPutsKeyboardMouseOnSocketZero) {
    StartControllers();
    Frames(2);
    EXPECT_EQ(Controller_GetDeviceKind(0), CONTROLLER_KIND_KEYBOARD_MOUSE);
    EXPECT_EQ(Controller_IsConnected(1), 0);
}

TEST_F(ControllerTest, UnplugAndReplugComesBackToTheOldPort) {
    int32_t a = Plug(1);
    int32_t b = Plug(2);
    Plug(3);
    StartControllers();
    Frames(2);
    ASSERT_EQ(Controller_IsConnected(2), 1);
    // Added once the three pads are in place, so the list compared at the end holds no attach
    // events from the start.
    Controller_AddListener(&listener);
    Frames(60);  // past the one-second spacing of enumerations
    HostInputNull_UnplugPad(a);
    HostInputNull_UnplugPad(b);
    Frames(2);
    EXPECT_EQ(Controller_IsConnected(0), 0);
    EXPECT_EQ(Controller_IsConnected(1), 0);
    // Sockets do not close up when earlier pads go: the third pad keeps socket 2 while 0 and 1 are
    // empty.
    EXPECT_EQ(Controller_IsConnected(2), 1) << "the third pad stays";
    // The second pad alone comes back: to its own port, not to the first free one.
    Plug(2);
    // A new pad is found by an enumeration, and these are spaced a second apart. The 70 frames
    // that follow are more than the 60 of one second.
    Controller_RequestRescan();
    Frames(70);
    EXPECT_EQ(Controller_IsConnected(0), 0);
    EXPECT_EQ(Controller_IsConnected(1), 1);
    // Compared as a whole, so the order counts and an extra event fails too, such as one for the
    // third pad or an attach on socket 0.
    std::vector<std::pair<int32_t, int32_t>> expected = {
        {CONTROLLER_EVENT_REMOVED, 0}, {CONTROLLER_EVENT_REMOVED, 1}, {CONTROLLER_EVENT_ATTACHED, 1}};
    EXPECT_EQ(g_events, expected);
}

// A listener that removes the one behind it: that one is no longer told, and the
// notification goes on to the listeners after it.
CONTROLLER_LISTENER g_removed = {nullptr, nullptr, nullptr};
int32_t g_removedCalls = 0;
void CountRemovedCall(int32_t, int32_t) { ++g_removedCalls; }
// Changes the listener list while a notification is walking it. The walk must neither call the
// removed entry nor lose its way to the entries behind it.
void RemoveTheNext(int32_t, int32_t) { Controller_RemoveListener(&g_removed); }

TEST_F(ControllerTest, ListenerRemovedByAnotherDuringANotificationIsNotCalled) {
    int32_t a = Plug(1);
    StartControllers();
    Frames(2);
    ASSERT_EQ(Controller_IsConnected(0), 1);
    // A local object, so it must be taken off the list before the test returns. The assertion that
    // can leave early stands before it is added.
    CONTROLLER_LISTENER remover = {RemoveTheNext, nullptr, nullptr};
    g_removed = {CountRemovedCall, nullptr, nullptr};
    g_removedCalls = 0;
    // The order of these three calls is the test: the remover has to be told before the one it
    // removes, and the recording listener comes last to show that the walk went on.
    Controller_AddListener(&remover);
    Controller_AddListener(&g_removed);
    Controller_AddListener(&listener);
    HostInputNull_UnplugPad(a);
    Frames(2);
    EXPECT_EQ(g_removedCalls, 0);
    std::vector<std::pair<int32_t, int32_t>> expected = {{CONTROLLER_EVENT_REMOVED, 0}};
    EXPECT_EQ(g_events, expected);
    Controller_RemoveListener(&remover);
}

// A second add of the same listener is ignored. Were it entered twice, the single unplug would be
// recorded twice.
TEST_F(ControllerTest, ListenerAddedTwiceIsToldOnce) {
    int32_t a = Plug(1);
    StartControllers();
    Frames(2);
    Controller_AddListener(&listener);
    Controller_AddListener(&listener);
    HostInputNull_UnplugPad(a);
    Frames(2);
    std::vector<std::pair<int32_t, int32_t>> expected = {{CONTROLLER_EVENT_REMOVED, 0}};
    EXPECT_EQ(g_events, expected);
}

TEST_F(ControllerTest, PadPluggedAfterTheFirstSocketCallTakesItsPortsSocket) {
    Plug(1);
    StartControllers();
    Frames(2);
    // The first call that takes a socket number settles which port each socket stands for. With
    // one pad present, that puts the keyboard and mouse on socket 1 for good.
    ASSERT_EQ(Controller_GetDeviceKind(1), CONTROLLER_KIND_KEYBOARD_MOUSE);  // map fixed here
    Plug(2);
    Controller_RequestRescan();
    Frames(70);
    // Had both pads been there from the start, the second would be socket 1 and the keyboard and
    // mouse socket 2. With the map already fixed, the late pad goes behind them, so nobody's
    // socket changes during play.
    EXPECT_EQ(Controller_GetDeviceKind(2), CONTROLLER_KIND_PAD) << "port 2 is socket 2";
    EXPECT_EQ(Controller_GetDeviceKind(1), CONTROLLER_KIND_KEYBOARD_MOUSE);
}

TEST_F(ControllerTest, TakenPadReportsNothingButStays) {
    int32_t a = Plug(1);
    StartControllers();
    Frames(2);
    SetPad(a, [](HostInputPadState* s) { s->buttons[0] = 0x80; });
    Frame();
    EXPECT_EQ(Controller_GetButtons(0) & Bit(2), Bit(2));
    // From here the pad is still connected but its input cannot be read, so it reports no buttons
    // although button 0 is still down in its scripted state.
    HostInputNull_SetPadTaken(a, true);
    Frame();
    EXPECT_EQ(Controller_IsConnected(0), 1);
    EXPECT_EQ(Controller_IsInputUnavailable(0), 1);
    EXPECT_EQ(Controller_GetButtons(0), 0u);
    HostInputNull_SetPadTaken(a, false);
    Frame();
    EXPECT_EQ(Controller_IsInputUnavailable(0), 0);
    // No new state was set: the button was held all along and shows again as soon as the pad can
    // be read.
    EXPECT_EQ(Controller_GetButtons(0) & Bit(2), Bit(2));
}

TEST_F(ControllerTest, HeldButtonRepeatsAfterTheDelayThenEveryInterval) {
    int32_t a = Plug(1);
    StartControllers();
    Frames(3);
    SetPad(a, [](HostInputPadState* s) { s->buttons[7] = 0x80; });  // logical 0
    std::vector<int32_t> fired;
    // 32 frames are enough for the press and three repeats. The next one would be due at frame 37.
    for (int32_t f = 1; f <= 32; ++f) {
        Frame();
        if (f == 1) {
            EXPECT_EQ(Controller_GetPressed(0), Bit(0));
        }
        if (Controller_GetRepeated(0) & Bit(0)) fired.push_back(f);
    }
    // 1/60 s is 166,666 ticks: the delay of 0.25 s is reached after 16 frames and an interval
    // of 0.1 s after 7 (six frames fall 4 ticks short).
    EXPECT_EQ(fired, (std::vector<int32_t>{1, 16, 23, 30}));
    // The button stays down here. The 20 frames that follow are longer than both the delay and the
    // interval, so a repeat that was still running would show up.
    Controller_ConsumeRepeated(0, Bit(0));
    fired.clear();
    for (int32_t f = 0; f < 20; ++f) {
        Frame();
        if (Controller_GetRepeated(0) & Bit(0)) fired.push_back(f);
    }
    EXPECT_TRUE(fired.empty()) << "consumed repeats stop until pressed again";
    // The empty edit sends a centred pad, which lets the button go and gives the release edge on
    // the next frame.
    SetPad(a, [](HostInputPadState*) {});
    Frame();
    EXPECT_EQ(Controller_GetReleased(0), Bit(0));
    SetPad(a, [](HostInputPadState* s) { s->buttons[7] = 0x80; });
    Frame();
    // A fresh press ends the consumed state and repeats at once, as it did on frame 1.
    EXPECT_EQ(Controller_GetRepeated(0), Bit(0));
    Controller_ConsumePressed(0, Bit(0));
    // Consuming clears the bit immediately, with no frame in between, so later readers in the same
    // frame no longer see the press.
    EXPECT_EQ(Controller_GetPressed(0), 0u);
}

// The default threshold is 0.6, and a direction that is down is let go at a lower value than the
// one that pressed it, so a stick resting near the threshold does not flicker.
TEST_F(ControllerTest, StickThresholdsWithHysteresis) {
    int32_t a = Plug(1);
    StartControllers();
    Frames(2);
    struct Step {
        float x;
        uint32_t right, left;  // logical 27 and 26 expected down
    };
    // The order matters, as the result depends on the step before. 0.5 is down when coming from
    // 0.7 but up when coming from 0.39, so the release point lies between 0.39 and 0.5. From 0.5
    // the stick jumps straight to -0.7, which must press left and not right.
    const Step steps[] = {
        {0.7f, 1, 0}, {0.5f, 1, 0}, {0.39f, 0, 0}, {0.5f, 0, 0},
        {-0.7f, 0, 1}, {-0.5f, 0, 1}, {-0.3f, 0, 0}, {-0.65f, 0, 1},
    };
    for (const Step& s : steps) {
        SetStickX(a, s.x);
        Frame();
        uint32_t buttons = Controller_GetButtons(0);
        EXPECT_EQ((buttons >> 27) & 1, s.right) << "x = " << s.x;
        EXPECT_EQ((buttons >> 26) & 1, s.left) << "x = " << s.x;
        // One raw step is 2 / 65535, about 0.00003, so rounding to a whole raw value stays well
        // inside the tolerance.
        EXPECT_NEAR(Controller_GetAnalog(0, 0), s.x, 1e-4) << "x = " << s.x;
    }
    // The stick's Y is turned up: pushing it down gives analogue 1 below zero and logical 25.
    SetPad(a, [](HostInputPadState* st) { st->y = 65535; });
    Frame();
    EXPECT_FLOAT_EQ(Controller_GetAnalog(0, 1), -1.0f);
    // One direction sets two logical buttons: 19 belongs to this stick, while 25 is also set by
    // hat down.
    EXPECT_EQ(Controller_GetButtons(0) & (Bit(25) | Bit(19)), Bit(25) | Bit(19));
}

TEST_F(ControllerTest, HatDirectionsAndCentre) {
    int32_t a = Plug(1);
    StartControllers();
    Frames(2);
    struct Case {
        uint32_t pov;
        uint32_t buttons;
    };
    // Angles are hundredths of a degree clockwise from north. Each direction gives a hat button
    // (10 to 13) and a shared direction button (24 to 27), and a diagonal gives both pairs. 35999
    // is one step from north and 4,499 from north-west, so it counts as north. Centre may arrive
    // as 65535 or as all 32 bits set, and neither may be taken for an angle.
    const Case cases[] = {
        {31500, Bit(10) | Bit(24) | Bit(13) | Bit(26)},  // north-west
        {0, Bit(10) | Bit(24)},
        {9000, Bit(12) | Bit(27)},
        {13500, Bit(11) | Bit(25) | Bit(12) | Bit(27)},
        {35999, Bit(10) | Bit(24)},
        {65535, 0},
        {0xFFFFFFFFu, 0},
    };
    for (const Case& c : cases) {
        HostInputPadState st = HostInputNull_CenteredPadState();
        st.pov[0] = c.pov;
        HostInputNull_SetPadState(a, &st);
        Frame();
        // The full mask is compared, so a direction left over from the case before fails as well.
        EXPECT_EQ(Controller_GetButtons(0), c.buttons) << "pov " << c.pov;
    }
}

// Both triggers share the z axis. The upper half drives analogue 4 and logical 8, the lower half
// analogue 5 and logical 9. Each half is stretched to 0 to 1, and the half not in use reads 0.
TEST_F(ControllerTest, SingleTriggerAxisSplitsIntoTwoValues) {
    int32_t a = Plug(1);
    StartControllers();
    Frames(2);
    SetPad(a, [](HostInputPadState* s) { s->z = 65535; });
    Frame();
    EXPECT_FLOAT_EQ(Controller_GetAnalog(0, 4), 1.0f);
    EXPECT_FLOAT_EQ(Controller_GetAnalog(0, 5), 0.0f);
    EXPECT_EQ(Controller_GetButtons(0) & (Bit(8) | Bit(9)), Bit(8));
    SetPad(a, [](HostInputPadState* s) { s->z = 0; });
    Frame();
    EXPECT_FLOAT_EQ(Controller_GetAnalog(0, 4), 0.0f);
    EXPECT_FLOAT_EQ(Controller_GetAnalog(0, 5), 1.0f);
    EXPECT_EQ(Controller_GetButtons(0) & (Bit(8) | Bit(9)), Bit(9));
    // Pad button 2 is logical 4, which also puts 1.0 on analogue 8.
    SetPad(a, [](HostInputPadState* s) { s->buttons[2] = 0x80; });
    Frame();
    // SetPad centred z again, so this exact mask also shows that both triggers were let go.
    EXPECT_EQ(Controller_GetButtons(0), Bit(4));
    EXPECT_FLOAT_EQ(Controller_GetAnalog(0, 8), 1.0f);
    // Raw inputs are numbered before the mapping, so this asks for pad button 2 itself and not for
    // logical 4.
    EXPECT_EQ(Controller_IsRawInputHeld(0, CONTROLLER_RAW_PAD_BUTTON0 + 2), 1);
    EXPECT_EQ(Controller_IsRawInputHeld(0, CONTROLLER_RAW_PAD_BUTTON0 + 3), 0);
}

// A pad is matched to the built-in table by its product. One that is not in the table gets entry
// 0, which maps button 0 to logical 2, where entry 1 maps it to logical 5.
TEST_F(ControllerTest, OtherProductsGetTheirOwnButtonsAndUnknownOnesTheFirst) {
    const HostInputNullPad second = {0x0E8F, 0x0003, 5, nullptr, 12, 1, 0x27};
    const HostInputNullPad unknown = {0x1234, 0x5678, 6, nullptr, 12, 1, 0x1F};
    Plug(5, second);
    Plug(6, unknown);
    StartControllers();
    Frames(2);
    PORT_CONFIG entry1 = *Controller_GetBuiltinPadConfig(1);
    // The table does not hold the identity bits. Raw inputs 0 to 29 stand for the logical buttons
    // themselves, and loading adds to each the bit that maps it to itself, so the copy needs them
    // before the comparison.
    for (int32_t raw = 0; raw < 30; ++raw) entry1.digitalMap[raw] |= Bit(raw);  // as loaded
    EXPECT_EQ(std::memcmp(Controller_GetPortConfigPointer(0), &entry1, sizeof(PORT_CONFIG)), 0);
    // An exact match, with no identity bit beside it: the pad's own buttons are numbered after
    // those first 30 raw inputs.
    EXPECT_EQ(Controller_GetPortConfigPointer(0)->digitalMap[CONTROLLER_RAW_PAD_BUTTON0], Bit(5));
    EXPECT_EQ(Controller_GetPortConfigPointer(1)->digitalMap[CONTROLLER_RAW_PAD_BUTTON0], Bit(2));
    EXPECT_EQ(Controller_GetPortConfigPointer(0)->repeatDelay, Time_SecondsToTicks(0.25f));
}

TEST_F(ControllerTest, PortConfigRoundTripAndIdentityBits) {
    StartControllers();
    Frames(2);
    PORT_CONFIG c;
    PortConfig_Clear(&c);
    Controller_SetPortConfig(0, &c);
    PORT_CONFIG back;
    Controller_GetPortConfig(0, &back);
    // Whatever the mapping, a logical button can be asked for by its own number. Raw input 30 is
    // the first without such a bit.
    for (int32_t raw = 0; raw < 30; ++raw) EXPECT_EQ(back.digitalMap[raw], Bit(raw));
    EXPECT_EQ(back.digitalMap[30], 0u);
    EXPECT_EQ(back.thresholds[3].positiveRaw, CONTROLLER_RAW_NONE);
    // A cleared configuration keeps the default threshold although no raw input is attached to the
    // axis.
    EXPECT_FLOAT_EQ(back.thresholds[3].threshold, 0.6f);
    EXPECT_EQ(back.analogMap[54][1].target, CONTROLLER_ANALOG_NONE);
    Controller_SetAxisThreshold(0, 3, 0.8f);
    Controller_SetRepeatTimes(0, 5, 7);
    // Read through the pointer because the setters change the port's own configuration. The copy
    // in back was taken earlier and does not follow them.
    EXPECT_FLOAT_EQ(Controller_GetPortConfigPointer(0)->thresholds[3].threshold, 0.8f);
    EXPECT_EQ(Controller_GetPortConfigPointer(0)->repeatInterval, 7);
}

// The keyboard module starts after the controller was made for the mouse alone.
TEST_F(ControllerTest, KeyboardStartedAfterTheMouseDrivesTheSameController) {
    // Shut down before the controllers start, so the controller on socket 0 is made while there is
    // a mouse but no keyboard.
    Keyboard_Shutdown();
    StartControllers();
    Frames(3);
    ASSERT_EQ(Controller_GetDeviceKind(0), CONTROLLER_KIND_KEYBOARD_MOUSE);
    Keyboard_Init();
    HostInputNull_Key(HOSTKEY_ESCAPE, true);
    Frames(2);
    EXPECT_EQ(Controller_GetButtons(0), Bit(0));
}

TEST_F(ControllerTest, KeysDriveTheKeyboardMouseControllerWhileHeld) {
    StartControllers();
    Frames(3);
    ASSERT_EQ(Controller_GetDeviceKind(0), CONTROLLER_KIND_KEYBOARD_MOUSE);
    EXPECT_EQ(Controller_IsInputUnavailable(0), 0);
    HostInputNull_Key(HOSTKEY_S, true);      // left of the first stick
    HostInputNull_Key(HOSTKEY_UP, true);     // hat up
    HostInputNull_Key(HOSTKEY_ESCAPE, true); // logical 0
    Frame();
    // S gives 16 and 26, Up gives 10 and 24, and Escape gives 0. A direction key sets its own
    // button and the shared direction, just as a stick or hat does.
    EXPECT_EQ(Controller_GetButtons(0), Bit(16) | Bit(26) | Bit(10) | Bit(24) | Bit(0));
    // A key has no middle position, so it pushes the stick all the way.
    EXPECT_FLOAT_EQ(Controller_GetAnalog(0, 0), -1.0f);
    EXPECT_EQ(Controller_IsRawInputHeld(0, CONTROLLER_RAW_PAD_BUTTON0), 1);
    HostInputNull_Key(HOSTKEY_S, false);
    HostInputNull_Key(HOSTKEY_UP, false);
    HostInputNull_Key(HOSTKEY_ESCAPE, false);
    HostInputNull_MouseButton(1, true);
    HostInputNull_Wheel(240);
    Frame();
    // The exact mask shows that the three released keys left nothing behind.
    EXPECT_EQ(Controller_GetButtons(0), Bit(29));
    EXPECT_FLOAT_EQ(Controller_GetAnalog(0, 16), 1.0f) << "two notches, clamped to the range";
    // Here the wheel is counted in notches of 120 and not clamped, so 240 reads 2.0.
    EXPECT_FLOAT_EQ(Controller_GetAnalog(0, CONTROLLER_ANALOG_WHEEL), 2.0f);
    // Rumble on a device without motors changes nothing.
    Controller_SetRumble(0, 1000, 2000);
    EXPECT_EQ(Controller_GetMotorCount(0), 0);
    EXPECT_EQ(Controller_GetController(0)->motorsChanged, 0);
}

// Page Up and Page Down are the page buttons a list screen pages with (the pad's triggers), as
// U and O are.
TEST_F(ControllerTest, PageKeysPressTheListPageButtons) {
    StartControllers();
    Frames(3);
    ASSERT_EQ(Controller_GetDeviceKind(0), CONTROLLER_KIND_KEYBOARD_MOUSE);
    // Two keys for each page button. Every key is released and checked before the next, so one
    // that stuck could not pass for its twin.
    const struct {
        uint8_t key;
        uint32_t buttons;
    } kCases[] = {{HOSTKEY_PRIOR, Bit(8)}, {HOSTKEY_NEXT, Bit(9)}, {HOSTKEY_U, Bit(8)}, {HOSTKEY_O, Bit(9)}};
    for (const auto& c : kCases) {
        HostInputNull_Key(c.key, true);
        Frame();
        EXPECT_EQ(Controller_GetButtons(0), c.buttons) << "key " << int(c.key);
        HostInputNull_Key(c.key, false);
        Frame();
        EXPECT_EQ(Controller_GetButtons(0), 0u) << "key " << int(c.key) << " released";
    }
}

TEST_F(ControllerTest, TypedKeysPressForOnePollSpacedByThePulse) {
    StartControllers();
    // Mode 0 takes buttons from key press events and not from the keys that are down at the poll.
    // The other keyboard tests leave the mode alone and read held keys.
    Controller_SetKeyboardMode(0);
    Frames(3);
    std::vector<int32_t> down;
    for (int32_t poll = 1; poll <= 12; ++poll) {
        if (poll <= 4) {
            // Press and release both fall between two polls, so a look at the held keys would miss
            // the tap.
            HostInputNull_Key(HOSTKEY_S, true);
            HostInputNull_Key(HOSTKEY_S, false);
        }
        Frame();
        if (Controller_GetButtons(0) & Bit(16)) down.push_back(poll);
    }
    // Each press is down for one poll and followed by two polls up. The taps come faster than
    // that, so they wait: the one typed at poll 2 shows at 4, that of 3 at 7 and that of 4 at 10.
    // None is lost or merged.
    EXPECT_EQ(down, (std::vector<int32_t>{1, 4, 7, 10}));
    // Held in typed mode: one press event, one poll.
    HostInputNull_Key(HOSTKEY_D, true);
    int32_t polls = 0;
    for (int32_t i = 0; i < 10; ++i) {
        Frame();
        if (Controller_GetButtons(0) & Bit(14)) ++polls;
    }
    EXPECT_EQ(polls, 1);
    Controller_SetKeyboardMode(1);
    EXPECT_EQ(Controller_GetKeyboardMode(), 1);
}

TEST_F(ControllerTest, KeyboardMouseUnavailableWhileTheWindowIsBehind) {
    StartControllers();
    Frames(3);
    ASSERT_EQ(Controller_IsConnected(0), 1);
    HostInputNull_Key(HOSTKEY_S, true);
    HostInputNull_SetForeground(false);
    Frames(12);  // the keyboard gives up its acquisition after more than ten failed reads
    EXPECT_EQ(Controller_IsConnected(0), 1);
    // Losing the window does not unplug the device: the socket stays connected and just has no
    // input. S was never released, yet its button must not stay down.
    EXPECT_EQ(Controller_IsInputUnavailable(0), 1);
    EXPECT_EQ(Controller_GetButtons(0), 0u);
    HostInputNull_SetForeground(true);
    Frames(2);
    EXPECT_EQ(Controller_IsInputUnavailable(0), 0);
}

TEST_F(ControllerTest, NoKeyboardAndNoMouseNoController) {
    Mouse_Shutdown();
    Keyboard_Shutdown();
    // The presence is changed while both modules are down, so that starting them again finds no
    // device.
    HostInputNull_SetKeyboardPresent(false);
    HostInputNull_SetMousePresent(false, 0, false);
    Keyboard_Init();
    Mouse_Init();
    StartControllers();
    Frames(3);
    EXPECT_EQ(Controller_IsConnected(0), 0);
    // The socket still belongs to the keyboard and mouse even with nothing on it.
    EXPECT_EQ(Controller_PortIsKeyboardMouse(0), 1);
}

TEST_F(ControllerTest, StartAndStopAreCounted) {
    StartControllers();
    StartControllers();
    Controller_Shutdown();
    // Controller_Shutdown is called directly here, so the count of open starts has to be lowered
    // by hand to stay in step.
    --controllersStarted;
    Frames(2);
    EXPECT_EQ(Controller_IsConnected(0), 1) << "one start is left";
    Controller_Shutdown();
    --controllersStarted;
    // After the last stop the queries still answer, with nothing connected and no buttons.
    EXPECT_EQ(Controller_IsConnected(0), 0);
    EXPECT_EQ(Controller_GetButtons(0), 0u);
}

// Runs the layer through the library's own start, update and stop, without StartControllers or
// Frames.
TEST_F(ControllerTest, EngineStartAndUpdateDriveTheLayer) {
    // The keyboard and mouse update objects registered themselves at start-up.
    Controller_InstallModule();
    ASSERT_EQ(Lib_Init(), 1);
    Lib_Update();
    HostInputNull_Key(HOSTKEY_RETURN, true);  // logical 1
    for (int32_t i = 0; i < 3; ++i) {
        // 10,000 microseconds against the 8,333 of one poll interval, so each update may poll
        // again.
        Os_SleepMicroseconds(10000);  // past the 1/120-s poll spacing
        Lib_Update();
    }
    EXPECT_EQ(Controller_GetDeviceKind(0), CONTROLLER_KIND_KEYBOARD_MOUSE);
    EXPECT_EQ(Controller_GetButtons(0), Bit(1));
    ASSERT_EQ(Lib_Shutdown(), 1);
    // The hooks are taken out after the shutdown, which still has to reach the controllers, and
    // would otherwise stay installed for later starts of the library.
    Lib_SetModuleHooks(LIB_MODULE_CONTROLLERS, nullptr, nullptr);
    EXPECT_EQ(Controller_IsConnected(0), 0);
}

}  // namespace
