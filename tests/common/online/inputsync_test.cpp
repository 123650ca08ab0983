// Input slots over the null input backend: a scripted pad read by the controller layer, sampled,
// exchanged and updated at 1/60 s as the shell's input step does.
#include "common/code/online/inputsync.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "common/code/standins/standin.h"
#include "tests/platform/platform_machine.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
const HostInputNullPad kPad = {0x1234, 0x5678, 1, u"Test pad", 12, 1, 0x1F};

// The shift is unsigned, so bit 31 is well defined; k must stay within 0 to 31.
uint32_t Bit(int32_t k) { return 1u << k; }

// Sets up one scripted pad on port 0 and drives the whole input path a frame at a time through
// Step, so tests read the slots as they stand after an update.
class InputSlots : public PlatformMachine {
protected:
    void SetUp() override {
        PlatformMachine::SetUp();
        // The pad is plugged in before the controller layer starts, so the frames below can find
        // it.
        pad = HostInputNull_PlugPad(&kPad);
        StartControllers();
        Frames(2);  // enumerate, then read
        ASSERT_EQ(Controller_IsConnected(0), 1);
        // Raw pad button i presses logical bit i (all 32); the x axis is analogue input 0.
        PORT_CONFIG config;
        PortConfig_Clear(&config);
        // The one-to-one mapping lets a test name logical bits directly and have the pad press
        // them.
        for (int32_t i = 0; i < 32; ++i) config.digitalMap[CONTROLLER_RAW_PAD_BUTTON0 + i] = Bit(i);
        config.analogMap[CONTROLLER_ANALOG_AXIS_X][0] = {0, -1.0f, 1.0f, 1.0f, 0.0f};
        Controller_SetPortConfig(0, &config);
        InputSync_Init();
    }
    void TearDown() override {
        // The input slots close before the platform under them. One test has already shut them
        // down by this point, so a second shutdown must be accepted.
        InputSync_Shutdown();
        PlatformMachine::TearDown();
    }
    // One frame of the shell: the pad holds `buttons` (and the stick at x), the controller layer
    // advances, then the sampling, the exchange and the update.
    void Step(uint32_t buttons, float x = 0.0f, float dt = kStep) {
        // Starting from a centred state keeps the axes that are not set below at rest.
        HostInputPadState st = HostInputNull_CenteredPadState();
        for (int32_t i = 0; i < 32; ++i) st.buttons[i] = (buttons & Bit(i)) ? 0x80 : 0;
        // Maps -1 to 1 onto 0 to 65535: -1 gives 0, 1 gives 65535, and 0 gives 32767.5, which
        // rounds to 32768.
        st.x = static_cast<int32_t>(std::lround((x + 1.0f) * 65535.0f / 2.0f));
        HostInputNull_SetPadState(pad, &st);
        // The pad state must be set before this frame and sampled after it, or the slots would see
        // the previous frame's buttons.
        Frame();
        // The value passed here comes back as the slot's camera angle, which a later test reads.
        InputSync_SamplePads(0x1234);
        // Exchange answers 0 until it has finished, so it is called until it gives something else.
        while (InputSync_Exchange() == 0) {
        }
        InputSync_Update(dt);
    }
    int32_t pad = 0;
};

// One row a frame: what the pad holds and what layer 0 of slot 0 shows after the update.
struct PAD_FRAME {
    uint32_t down;
    uint32_t pressed, repeated, released, held;
};

// Plays a press, 30 held frames and a release. The frame of the press counts towards the delay, so
// fifteen steps of 1/60 s make up the 0.25 s at frame 15.
TEST_F(InputSlots, HeldButtonPressesOnceAndRepeatsAfterTheDelayThenEachInterval) {
    const uint32_t A = Bit(1);
    std::vector<PAD_FRAME> script;
    for (int32_t f = 1; f <= 30; ++f) {
        // Frame 1 presses; the steps reach 0.25 s at frame 15, then 0.1 s more at 21 and 27.
        const bool repeat = f == 1 || f == 15 || f == 21 || f == 27;
        // The press frame also sets the repeat mask, so a reader of repeats alone still sees the
        // first press.
        script.push_back({A, f == 1 ? A : 0u, repeat ? A : 0u, 0u, A});
    }
    // The release shows for a single frame; the next row expects every mask to be empty.
    script.push_back({0, 0, 0, A, 0});
    script.push_back({0, 0, 0, 0, 0});
    for (size_t i = 0; i < script.size(); ++i) {
        const PAD_FRAME& f = script[i];
        Step(f.down);
        EXPECT_EQ(InputSync_GetPressedButtons(0, 0), f.pressed) << "frame " << i + 1;
        EXPECT_EQ(InputSync_GetRepeatButtons(0, 0), f.repeated) << "frame " << i + 1;
        EXPECT_EQ(InputSync_GetReleasedButtons(0, 0), f.released) << "frame " << i + 1;
        EXPECT_EQ(InputSync_GetHeldButtons(0, 0), f.held) << "frame " << i + 1;
    }
}

TEST_F(InputSlots, FirstUpdateWithNoTimeShowsHeldButtonsPressedAndRepeated) {
    const uint32_t B = Bit(4) | Bit(31);
    Step(B, 0.0f, 0.0f);
    EXPECT_EQ(InputSync_GetPressedButtons(0, 0), B);
    EXPECT_EQ(InputSync_GetRepeatButtons(0, 0), B);
    EXPECT_EQ(InputSync_GetHeldButtons(0, 0), B);
    EXPECT_EQ(InputSync_GetCameraAngle(0, 0), 0x1234u);
    EXPECT_EQ(InputSync_IsPadConnected(0, 0), 1u);
    EXPECT_EQ(InputSync_IsPadConnected(3, 0), 0u) << "no pad on port 3";
    // Fourteen steps come to about 0.233 s, short of the 0.25 s delay; the fifteenth reaches it.
    // Bit 31 is still held then but gives no repeat.
    for (int32_t f = 0; f < 14; ++f) Step(B);
    EXPECT_EQ(InputSync_GetRepeatButtons(0, 0), 0u) << "the step of 0 counted nothing towards the delay";
    Step(B);
    EXPECT_EQ(InputSync_GetRepeatButtons(0, 0), Bit(4)) << "fifteen steps of 1/60 s after the press";
}

// Consuming hides a button from one layer until it is released and pressed again. The held mask is
// not affected, and the other layer goes on repeating.
TEST_F(InputSlots, ConsumedButtonGivesNoRepeatUntilPressedAgainAndLayersKeepTheirOwn) {
    const uint32_t C = Bit(2);
    Step(C);
    InputSync_ConsumeButtons(0, 0, C);
    EXPECT_EQ(InputSync_GetPressedButtons(0, 0), 0u);
    EXPECT_EQ(InputSync_GetRepeatButtons(0, 0), 0u);
    EXPECT_EQ(InputSync_GetPressedButtons(0, 1), C) << "layer 1 keeps its own consumed mask";
    uint32_t repeats0 = 0, repeats1 = 0;
    for (int32_t f = 2; f <= 40; ++f) {
        Step(C);
        repeats0 += (InputSync_GetRepeatButtons(0, 0) & C) ? 1 : 0;
        repeats1 += (InputSync_GetRepeatButtons(0, 1) & C) ? 1 : 0;
        EXPECT_EQ(InputSync_GetHeldButtons(0, 0), C);
    }
    EXPECT_EQ(repeats0, 0u);
    EXPECT_EQ(repeats1, 5u) << "frames 15, 21, 27, 33 and 39 on the other layer";
    // The release is still reported for a button whose press was consumed. Hiding the release
    // takes its own call, again for one layer.
    Step(0);
    EXPECT_EQ(InputSync_GetReleasedButtons(0, 0), C);
    InputSync_ConsumeReleased(0, 0, C);
    EXPECT_EQ(InputSync_GetReleasedButtons(0, 0), 0u);
    EXPECT_EQ(InputSync_GetReleasedButtons(0, 1), C);
    Step(C);
    EXPECT_EQ(InputSync_GetPressedButtons(0, 0), C) << "a new press is seen again";
    EXPECT_EQ(InputSync_GetRepeatButtons(0, 0), C);
    for (int32_t f = 2; f <= 15; ++f) Step(C);
    EXPECT_EQ(InputSync_GetRepeatButtons(0, 0), C) << "and repeats normally";
}

TEST_F(InputSlots, AliasBitsFollowTheirButtonsAndBits30And31DoNotRepeat) {
    struct ALIAS {
        int32_t from, to;
    };
    // The last two pairs cross over: 13 goes with 26 and 12 with 27.
    for (const ALIAS& a : {ALIAS{10, 24}, ALIAS{11, 25}, ALIAS{13, 26}, ALIAS{12, 27}}) {
        Step(Bit(a.from));
        EXPECT_EQ(InputSync_GetPressedButtons(0, 0), Bit(a.from) | Bit(a.to)) << a.from;
        for (int32_t f = 2; f <= 15; ++f) Step(Bit(a.from));
        EXPECT_EQ(InputSync_GetRepeatButtons(0, 0), Bit(a.from) | Bit(a.to)) << "its own repeat " << a.to;
        // Lets go before the next pair, so that each pair starts with no button held.
        Step(0);
        EXPECT_EQ(InputSync_GetReleasedButtons(0, 0), Bit(a.from) | Bit(a.to));
    }
    const uint32_t high = Bit(30) | Bit(31);
    Step(high);
    // The repeat seen here comes from the press itself, not from a timer, so bits 30 and 31 show
    // it once.
    EXPECT_EQ(InputSync_GetRepeatButtons(0, 0), high);
    for (int32_t f = 2; f <= 40; ++f) {
        Step(high);
        EXPECT_EQ(InputSync_GetRepeatButtons(0, 0), 0u) << "no timer for bits 30 and 31, frame " << f;
    }
}

TEST_F(InputSlots, UnpluggingReleasesEverythingAndZeroesTheAnalogueValues) {
    Step(Bit(3) | Bit(7), 0.8f);
    EXPECT_GT(InputSync_GetAnalogButton(0, 0, 0), 0.5f);
    EXPECT_EQ(InputSync_GetHeldButtons(0, 0), Bit(3) | Bit(7)) << "analogue values add no button bits";
    HostInputNull_UnplugPad(pad);
    Frames(2);
    ASSERT_EQ(Controller_IsConnected(0), 0);
    // Samples and updates directly, because Step would write a state to the pad that was just
    // unplugged.
    InputSync_SamplePads(0);
    InputSync_Update(kStep);
    EXPECT_EQ(InputSync_IsPadConnected(0, 0), 0u);
    // The buttons were held at the last update and are absent now, so losing the pad reads as an
    // ordinary release.
    EXPECT_EQ(InputSync_GetReleasedButtons(0, 0), Bit(3) | Bit(7));
    EXPECT_EQ(InputSync_GetHeldButtons(0, 0), 0u);
    for (int32_t n = 0; n < INPUT_ANALOG_COUNT; ++n) EXPECT_EQ(InputSync_GetAnalogButton(0, 0, n), 0.0f) << n;
}

// An update uses up the sampling before it, so further updates must not move any timer. The full
// second passed below is well beyond the repeat delay and would show in the record if it were
// counted.
TEST_F(InputSlots, UpdateWithoutASamplingChangesNothing) {
    Step(Bit(5));
    const INPUT_SYNC before = *InputSync_Get();
    InputSync_Update(kStep);
    InputSync_Update(1.0f);
    const INPUT_SYNC after = *InputSync_Get();
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

TEST_F(InputSlots, SlotsAndAnswersOfTheLocalState) {
    // In the local state slots 0 to 4 stand for the five pads of console 0, and the others answer
    // -1 for both console and pad.
    for (int32_t s = 0; s < INPUT_SLOT_COUNT; ++s) {
        EXPECT_EQ(InputSync_IsSlotActive(s), s < 5 ? 1u : 0u) << s;
        EXPECT_EQ(InputSync_GetSlotConsole(s), s < 5 ? 0 : -1) << s;
        EXPECT_EQ(InputSync_GetSlotPad(s), s < 5 ? s : -1) << s;
    }
    for (int32_t p = 0; p < 5; ++p) EXPECT_EQ(InputSync_GetConsolePadSlot(0, p), p);
    EXPECT_EQ(InputSync_GetConsolePadSlot(1, 0), -1);
    EXPECT_EQ(InputSync_GetLocalConsole(), 0);
    EXPECT_EQ(InputSync_Get()->state, INPUT_SESSION_LOCAL);
    EXPECT_EQ(InputSync_IsOnline(), 0);
    // With no other console to wait for, a barrier counts as reached at once, even number 15,
    // which was not requested.
    InputSync_RequestBarrier(3);
    EXPECT_EQ(InputSync_IsBarrierReached(3), 1);
    EXPECT_EQ(InputSync_IsBarrierReached(15), 1);
    InputSync_SignalBarrier(3);
    EXPECT_EQ(InputSync_RemoveConsole(1), 0);
    EXPECT_EQ(InputSync_EndSession(), 1);
    // The refused start must leave the local session running, which the state check after it
    // confirms.
    INPUT_SESSION_DESC desc{};
    desc.consoleCount = 2;
    EXPECT_EQ(InputSync_StartSession(&desc), 0) << "consoles without pads and no send: refused";
    EXPECT_EQ(InputSync_Get()->state, INPUT_SESSION_LOCAL);

    EXPECT_NE(*InputSync_GetSlotName(0), *InputSync_GetSlotName(4));
    EXPECT_EQ(*InputSync_GetSlotName(4) & 1u, 1u) << "static text ids";
    // This compares the pointers, so both slots share one entry; the checks with a star compare
    // the ids themselves.
    EXPECT_EQ(InputSync_GetSlotName(7), InputSync_GetSlotName(13)) << "inactive slots share the last name";
    EXPECT_NE(*InputSync_GetSlotName(7), *InputSync_GetSlotName(0));
    InputSync_Shutdown();
    EXPECT_EQ(InputSync_Get()->state, INPUT_SESSION_OFF);
}

TEST_F(InputSlots, ReadsOutsideTheRecordsAnswerZeroAndChangeNothing) {
    Step(Bit(6), 0.9f);
    const INPUT_SYNC before = *InputSync_Get();
    // One below the first slot, one past the last (13), and a value far outside.
    for (int32_t s : {-1, 14, 1000}) {
        EXPECT_EQ(InputSync_IsSlotActive(s), 0u);
        EXPECT_EQ(InputSync_GetSlotConsole(s), -1);
        EXPECT_EQ(InputSync_GetSlotPad(s), -1);
        EXPECT_EQ(InputSync_GetHeldButtons(s, 0), 0u);
        // Consuming every bit makes a stray write easy to see: if a bad slot or layer landed on a
        // real record, the comparison at the end would differ.
        InputSync_ConsumeButtons(s, 0, ~0u);
        InputSync_ConsumeReleased(s, 0, ~0u);
        InputSync_SetRumble(s, 100, 100);
        EXPECT_EQ(InputSync_GetSlotName(s), InputSync_GetSlotName(13));
    }
    // The layers are 0 and 1, so these are the nearest values on either side.
    for (int32_t layer : {-1, 2}) {
        EXPECT_EQ(InputSync_GetHeldButtons(0, layer), 0u);
        EXPECT_EQ(InputSync_GetPressedButtons(0, layer), 0u);
        EXPECT_EQ(InputSync_IsPadConnected(0, layer), 0u);
        InputSync_ConsumeButtons(0, layer, ~0u);
    }
    EXPECT_EQ(InputSync_GetAnalogButton(0, 0, 17), 0.0f);
    EXPECT_EQ(InputSync_GetAnalogButton(0, 0, -1), 0.0f);
    EXPECT_EQ(InputSync_GetConsolePadSlot(12, 0), -1);
    EXPECT_EQ(InputSync_GetConsolePadSlot(0, 5), -1);
    EXPECT_EQ(InputSync_GetConsolePadSlot(-1, -1), -1);
    const INPUT_SYNC after = *InputSync_Get();
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    EXPECT_EQ(InputSync_GetHeldButtons(0, 0), Bit(6));
}

TEST(InputTime, TicksToSecondsTakesTheDifferenceUnsigned) {
    const int64_t perSecond = Time_TicksPerSecond();
    // The later time comes first: three seconds of ticks less one second gives 2.
    EXPECT_FLOAT_EQ(Time_TicksToSeconds(perSecond * 3, perSecond), 2.0f);
    EXPECT_EQ(Time_TicksToSeconds(5, 5), 0.0f);
    // 0 - 1 taken unsigned is 2^64 - 1 ticks. At ten million ticks a second, for example, that is
    // about 1.8e12 seconds, far over the bound.
    EXPECT_GT(Time_TicksToSeconds(0, 1), 1.0e9f) << "an earlier later wraps to a huge count";
}

}  // namespace

namespace {

// A rumble value set on a slot is read back from the pad after the next step, so each change is
// followed by one.
TEST_F(InputSlots, RumbleThroughASlotReachesThePadAndStopsAtZero) {
    Step(0);
    InputSync_SetRumble(0, 0xFFFF, 0x4000);
    Step(0);
    // Starting from 1, a value matching neither expected pair, shows that the call really wrote
    // both.
    uint16_t m0 = 1, m1 = 1;
    HostInputNull_GetPadRumble(pad, &m0, &m1);
    EXPECT_EQ(m0, 0xFFFF);
    EXPECT_EQ(m1, 0x4000);
    InputSync_SetRumble(0, 0, 0);
    Step(0);
    HostInputNull_GetPadRumble(pad, &m0, &m1);
    EXPECT_EQ(m0, 0);
    EXPECT_EQ(m1, 0);
    // The pad's motors are at zero by now, so a value sent through the wrong slot would show up on
    // it.
    InputSync_SetRumble(7, 0x1111, 0x2222);  // a slot without a pad
    InputSync_SetRumble(-1, 0x1111, 0x2222);
    Step(0);
    HostInputNull_GetPadRumble(pad, &m0, &m1);
    EXPECT_EQ(m0, 0);
}

}  // namespace
