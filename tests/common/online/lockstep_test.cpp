// Lock-step input between two and three consoles in one process: each console's whole input-slot
// state is kept aside while another runs, and their messages travel through in-memory queues.
// Each console's pad input is its own script; every console must apply the same input to the same
// slots in the same frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "common/code/online/inputsync.h"
#include "tests/platform/platform_machine.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
const HostInputNullPad kPad = {0x1234, 0x5678, 1, u"Test pad", 12, 1, 0x1F};

struct WIRE {
    std::deque<std::vector<uint8_t>> inbox[INPUT_CONSOLE_COUNT];
    int32_t current = 0;  // the console running now: the sender of what is sent
    double now = 0.0;
    // Frame messages from one console to another that the wire loses (-1: none).
    int32_t dropFrom = -1, dropTo = -1, dropCount = 0;
    std::vector<std::vector<uint8_t>> lost;
    int32_t resendRequests = 0;
    // Each console's numbering of the others: after a removal the numbers move down.
    int32_t route[INPUT_CONSOLE_COUNT][INPUT_CONSOLE_COUNT];
    WIRE()
    {
        for (auto& r : route) {
            for (int32_t c = 0; c < INPUT_CONSOLE_COUNT; ++c) r[c] = c;
        }
    }
    void Remove(int32_t at, int32_t number)
    {
        for (int32_t c = number; c + 1 < INPUT_CONSOLE_COUNT; ++c) route[at][c] = route[at][c + 1];
    }
};
WIRE* g_wire = nullptr;

void WireSend(int32_t console, const void* bytes, int32_t length)
{
    const uint8_t* b = static_cast<const uint8_t*>(bytes);
    std::vector<uint8_t> m(b, b + length);
    console = g_wire->route[g_wire->current][console];
    if (length == 2) ++g_wire->resendRequests;
    if (length > 2 && g_wire->current == g_wire->dropFrom && console == g_wire->dropTo && g_wire->dropCount > 0) {
        --g_wire->dropCount;
        g_wire->lost.push_back(m);
        return;
    }
    g_wire->inbox[console].push_back(m);
}

void WirePoll()
{
    auto& in = g_wire->inbox[g_wire->current];
    while (!in.empty()) {
        const std::vector<uint8_t> m = in.front();
        in.pop_front();
        InputSync_Receive(m.data(), static_cast<int32_t>(m.size()));
    }
}

double WireClock() { return g_wire->now; }

// A console's pad script: the buttons it holds in a frame, and its stick.
uint32_t Buttons(int32_t console, int32_t frame) { return ((frame / 3 + console) % 4 == 0 ? 1u : 0u) << (console + 1) | (frame % 7 == console ? 1u << 9 : 0u); }
float Stick(int32_t console, int32_t frame) { return std::sin(0.1f * static_cast<float>(frame + 5 * console)); }

class LockStep : public PlatformMachine {
protected:
    void SetUp() override
    {
        PlatformMachine::SetUp();
        pad = HostInputNull_PlugPad(&kPad);
        StartControllers();
        Frames(2);
        PORT_CONFIG config;
        PortConfig_Clear(&config);
        for (int32_t i = 0; i < 32; ++i) config.digitalMap[CONTROLLER_RAW_PAD_BUTTON0 + i] = 1u << i;
        config.analogMap[CONTROLLER_ANALOG_AXIS_X][0] = {0, -1.0f, 1.0f, 1.0f, 0.0f};
        Controller_SetPortConfig(0, &config);
        g_wire = &wire;
    }
    void TearDown() override
    {
        InputSync_Shutdown();
        g_wire = nullptr;
        PlatformMachine::TearDown();
    }

    static INPUT_SESSION_DESC Desc(int32_t count, int32_t local)
    {
        INPUT_SESSION_DESC d{};
        d.packetOverhead = 28;
        d.bandwidth = 16000 * (count - 1);
        d.framesPerSecond = 60.0f;
        d.latency = 0.05f;
        d.send = WireSend;
        d.poll = WirePoll;
        d.clock = WireClock;
        d.consoleCount = count;
        for (int32_t c = 0; c < count; ++c) d.consoles[c] = (c == local ? INPUT_DESC_LOCAL : 0u) | 1u << INPUT_DESC_PAD_SHIFT;
        return d;
    }

    // Every console starts its session; console 0's state is the live one afterwards.
    void Start(int32_t count)
    {
        consoles = count;
        for (int32_t c = 0; c < count; ++c) {
            state.push_back(std::make_unique<INPUT_SYNC>());
            InputSync_Init();
            const INPUT_SESSION_DESC d = Desc(count, c);
            ASSERT_EQ(InputSync_StartSession(&d), 1) << c;
            *state[c] = *InputSync_Get();
            history.emplace_back();
            done.push_back(0);
            sampledAt.push_back(-1);
        }
        live = -1;
        Enter(0);
    }
    void Enter(int32_t c)
    {
        if (live == c) return;
        if (live >= 0) *state[live] = *InputSync_Get();
        *InputSync_Get() = *state[c];
        live = c;
        wire.current = c;
    }
    INPUT_SYNC& Of(int32_t c)
    {
        if (live == c) return *InputSync_Get();
        return *state[c];
    }

    // One try of a console's frame: sampling once, then the exchange; the update when it answers.
    bool TryFrame(int32_t c)
    {
        Enter(c);
        const int32_t f = done[c];
        if (sampledAt[c] != f) {
            HostInputPadState st = HostInputNull_CenteredPadState();
            for (int32_t i = 0; i < 32; ++i) st.buttons[i] = (Buttons(c, f) >> i) & 1u ? 0x80 : 0;
            st.x = static_cast<int32_t>(std::lround((Stick(c, f) + 1.0f) * 65535.0f / 2.0f));
            HostInputNull_SetPadState(pad, &st);
            Frame();
            InputSync_SamplePads(static_cast<ANGLE16>(0x100 * c));
            sampledAt[c] = f;
        }
        if (InputSync_Exchange() == 0) return false;
        InputSync_Update(kStep);
        std::vector<uint32_t> row;
        for (int32_t s = 0; s < INPUT_SLOT_COUNT; ++s) {
            row.push_back(InputSync_GetHeldButtons(s, INPUT_LAYER_APPLIED));
            float a = InputSync_GetAnalogButton(s, INPUT_LAYER_APPLIED, 0);
            uint32_t bits;
            std::memcpy(&bits, &a, 4);
            row.push_back(bits);
            row.push_back(InputSync_GetCameraAngle(s, INPUT_LAYER_APPLIED));
        }
        history[c].push_back(row);
        ++done[c];
        return true;
    }

    // Runs every console to `frames` frames; time moves on only while nobody can go on.
    void Run(int32_t frames, int32_t maxStalls = 200)
    {
        int32_t stalls = 0;
        for (;;) {
            bool all = true, progress = false;
            for (int32_t c = 0; c < consoles; ++c) {
                if (done[c] < 0 || done[c] >= frames) continue;
                all = false;
                while (done[c] < frames && TryFrame(c)) progress = true;
            }
            if (all) return;
            if (!progress) {
                wire.now += 0.1;
                ASSERT_LT(++stalls, maxStalls) << "the consoles hold each other";
            } else {
                wire.now += kStep;
            }
        }
    }

    int32_t pad = 0;
    WIRE wire;
    int32_t consoles = 0, live = -1;
    std::vector<std::unique_ptr<INPUT_SYNC>> state;
    std::vector<std::vector<std::vector<uint32_t>>> history;
    std::vector<int32_t> done, sampledAt;
};

TEST_F(LockStep, TwoConsolesApplyTheSameInputOnTheSameFrame)
{
    Start(2);
    const int32_t delay = Of(0).lockstep.delay;
    EXPECT_EQ(delay, 4) << "3 frames of latency and one frame a message";
    EXPECT_EQ(InputSync_IsOnline(), 1);
    EXPECT_EQ(InputSync_GetSlotConsole(1), 1);
    EXPECT_EQ(InputSync_GetConsolePadSlot(1, 0), 1);
    Run(60);
    ASSERT_EQ(history[0].size(), 60u);
    EXPECT_EQ(history[0], history[1]);
    // Console c's pad shows in slot c delay frames after it was sampled; nothing before.
    for (int32_t f = 0; f < 60; ++f) {
        for (int32_t c = 0; c < 2; ++c) {
            const uint32_t want = f < delay ? 0u : Buttons(c, f - delay);
            EXPECT_EQ(history[0][f][3 * c] & 0x00FFFFFFu, want) << "frame " << f << " console " << c;
        }
    }
    EXPECT_EQ(Of(0).lockstep.dropped + Of(1).lockstep.dropped, 0u);
}

TEST_F(LockStep, ADroppedFrameIsResentAndChangesNothing)
{
    Start(2);
    Run(60);
    const auto reference = history[0];
    // The same run again, but the wire loses three of console 0's messages to console 1.
    state.clear();
    history.clear();
    done.clear();
    sampledAt.clear();
    InputSync_Init();
    wire.dropFrom = 0;
    wire.dropTo = 1;
    wire.dropCount = 3;
    Start(2);
    Run(30);
    wire.dropCount = 2;  // two more later on, while the others got through
    Run(60);
    EXPECT_EQ(history[0], reference);
    EXPECT_EQ(history[1], reference);
    EXPECT_GT(wire.resendRequests, 0);
    EXPECT_GT(Of(0).lockstep.resendsAnswered, 0u);
    // The lost messages turning up late are duplicates: nothing moves.
    Enter(1);
    const INPUT_SYNC before = *InputSync_Get();
    for (const auto& m : wire.lost) EXPECT_EQ(InputSync_Receive(m.data(), static_cast<int32_t>(m.size())), 1);
    const INPUT_SYNC& after = *InputSync_Get();
    EXPECT_GT(after.lockstep.duplicates, before.lockstep.duplicates);
    EXPECT_EQ(std::memcmp(after.slots, before.slots, sizeof(before.slots)), 0);
    EXPECT_EQ(std::memcmp(after.lockstep.frames, before.lockstep.frames, sizeof(before.lockstep.frames)), 0);
}

TEST_F(LockStep, HostileMessagesAreDroppedAndLeaveTheStateAlone)
{
    Start(3);
    Run(10);
    Enter(1);
    // A real frame message of console 0 to start from.
    std::vector<uint8_t> good;
    Enter(0);
    {
        INPUT_SYNC& s = *InputSync_Get();
        const int32_t f = s.lockstep.frame;
        ASSERT_EQ(s.lockstep.frames[0][f & 127].frame, f);
    }
    Enter(1);
    const int32_t f = InputSync_Get()->lockstep.frame;
    const int32_t record = 2 + INPUT_LOCKSTEP_PAD_BYTES;
    auto Frames = [&](int32_t console, int32_t first, int32_t count) {
        std::vector<uint8_t> m = {static_cast<uint8_t>(console), static_cast<uint8_t>(first), static_cast<uint8_t>(count)};
        m.resize(3 + count * record, 0x11);
        return m;
    };
    const std::vector<std::vector<uint8_t>> bad = {
        Frames(0, f + 64, 1),              // past the window
        Frames(0, f + 60, 5),              // its last frame past the window
        Frames(0, f - 100, 1),             // far behind
        Frames(5, f + 1, 1),               // a console not in the session
        Frames(1, f + 1, 1),               // the receiver's own frames
        Frames(0, f + 1, 0),               // no frames
        Frames(0, f + 1, 25),              // more than a message bundles
        [&] { auto m = Frames(2, f + 1, 2); m.pop_back(); return m; }(),  // cut short
        {0x31, static_cast<uint8_t>(f)},   // a resend asked by console 3, not in the session
        {0x05, static_cast<uint8_t>(f)},   // a resend about console 5
        {0x11, static_cast<uint8_t>(f)},   // a resend asked by the receiver itself
        {0x00},                            // one byte
    };
    for (size_t k = 0; k < bad.size(); ++k) {
        const INPUT_SYNC before = *InputSync_Get();
        const int32_t sent = static_cast<int32_t>(wire.inbox[0].size() + wire.inbox[2].size());
        EXPECT_EQ(InputSync_Receive(bad[k].data(), static_cast<int32_t>(bad[k].size())), 0) << k;
        INPUT_SYNC after = *InputSync_Get();
        EXPECT_EQ(after.lockstep.dropped, before.lockstep.dropped + 1) << k;
        after.lockstep.dropped = before.lockstep.dropped;
        EXPECT_EQ(std::memcmp(&after, &before, sizeof(after)), 0) << "message " << k << " changed the state";
        EXPECT_EQ(static_cast<int32_t>(wire.inbox[0].size() + wire.inbox[2].size()), sent) << k;
    }
    // The game goes on as before.
    Run(30);
    EXPECT_EQ(history[0], history[1]);
    EXPECT_EQ(history[0], history[2]);
}

TEST_F(LockStep, ARemovedConsoleNoLongerHoldsTheExchange)
{
    Start(3);
    Run(20);
    // Console 1 goes silent; the others remove it at the same frame.
    done[1] = -1;
    for (int32_t c : {0, 2}) {
        Enter(c);
        EXPECT_EQ(InputSync_RemoveConsole(InputSync_GetLocalConsole()), 0) << "not the local console";
        EXPECT_EQ(InputSync_RemoveConsole(1), 1);
        wire.Remove(c, 1);
        EXPECT_EQ(InputSync_RemoveConsole(7), 0);
        EXPECT_EQ(InputSync_Get()->consoleCount, 2);
        EXPECT_EQ(InputSync_IsSlotActive(1), 0u) << "its slot is free";
        EXPECT_EQ(InputSync_GetSlotConsole(2), 1) << "the third console is the second now";
        EXPECT_EQ(InputSync_GetConsolePadSlot(1, 0), 2);
    }
    EXPECT_EQ(Of(2).localConsole, 1);
    wire.inbox[1].clear();
    Run(50);
    EXPECT_EQ(done[0], 50);
    EXPECT_EQ(history[0], history[2]);
}

TEST_F(LockStep, ABarrierIsReachedOnTheSameFrameEverywhere)
{
    Start(2);
    Run(5);
    Enter(0);
    EXPECT_EQ(InputSync_IsBarrierReached(2), 1) << "idle";
    InputSync_RequestBarrier(2);
    EXPECT_EQ(InputSync_IsBarrierReached(2), 0);
    Run(12);
    Enter(0);
    EXPECT_EQ(InputSync_IsBarrierReached(2), 0) << "console 1 has not come";
    Enter(1);
    InputSync_RequestBarrier(2);
    EXPECT_EQ(InputSync_IsBarrierReached(2), 0);
    int32_t reached[2] = {-1, -1};
    for (int32_t frames = 13; frames < 40; ++frames) {
        Run(frames);
        for (int32_t c = 0; c < 2; ++c) {
            Enter(c);
            if (reached[c] < 0 && InputSync_IsBarrierReached(2)) reached[c] = done[c];
        }
    }
    EXPECT_GE(reached[0], 12 + Of(0).lockstep.delay);
    EXPECT_EQ(reached[0], reached[1]);
    // A signal lets a waiter go here alone.
    Enter(0);
    InputSync_RequestBarrier(5);
    InputSync_SignalBarrier(5);
    EXPECT_EQ(InputSync_IsBarrierReached(5), 1);
}

TEST_F(LockStep, StartRefusesBadDescriptorsAndEndGivesThePadsBack)
{
    InputSync_Init();
    struct CASE {
        const char* what;
        void (*spoil)(INPUT_SESSION_DESC*);
    };
    const CASE cases[] = {
        {"one console", [](INPUT_SESSION_DESC* d) { d->consoleCount = 1; }},
        {"thirteen consoles", [](INPUT_SESSION_DESC* d) { d->consoleCount = 13; }},
        {"499 bytes a peer", [](INPUT_SESSION_DESC* d) { d->bandwidth = 499 * 2; }},
        {"two local", [](INPUT_SESSION_DESC* d) { d->consoles[1] |= INPUT_DESC_LOCAL; }},
        {"no local", [](INPUT_SESSION_DESC* d) { d->consoles[0] &= ~INPUT_DESC_LOCAL; }},
        {"bit 1", [](INPUT_SESSION_DESC* d) { d->consoles[2] |= INPUT_DESC_RESERVED; }},
        {"no pads", [](INPUT_SESSION_DESC* d) { d->consoles[1] = 0; }},
        {"fifteen pads", [](INPUT_SESSION_DESC* d) { for (int32_t c = 0; c < 3; ++c) d->consoles[c] |= 0x1Fu << INPUT_DESC_PAD_SHIFT; }},
        {"no send", [](INPUT_SESSION_DESC* d) { d->send = nullptr; }},
        {"no frame rate", [](INPUT_SESSION_DESC* d) { d->framesPerSecond = 0.0f; }},
    };
    for (const CASE& c : cases) {
        INPUT_SESSION_DESC d = Desc(3, 0);
        c.spoil(&d);
        EXPECT_EQ(InputSync_StartSession(&d), 0) << c.what;
        EXPECT_EQ(InputSync_IsOnline(), 0) << c.what;
        EXPECT_EQ(InputSync_GetSlotConsole(0), 0) << c.what;
    }
    EXPECT_EQ(InputSync_StartSession(nullptr), 0);

    // Console 1 of two with pads 0 and 2: its pads take slots 1 and 2.
    INPUT_SESSION_DESC d = Desc(2, 1);
    d.consoles[1] |= 1u << (INPUT_DESC_PAD_SHIFT + 2);
    ASSERT_EQ(InputSync_StartSession(&d), 1);
    EXPECT_EQ(InputSync_StartSession(&d), 0) << "one session at a time";
    EXPECT_EQ(InputSync_GetConsolePadSlot(1, 2), 2);
    EXPECT_EQ(InputSync_GetSlotPad(2), 2);
    EXPECT_EQ(InputSync_IsBarrierReached(0), 1) << "no barrier asked for yet";
    InputSync_Get()->slots[1].applied.held = 0x40;
    EXPECT_EQ(InputSync_EndSession(), 1);
    EXPECT_EQ(InputSync_IsOnline(), 0);
    EXPECT_EQ(InputSync_GetLocalConsole(), 0);
    for (int32_t s = 0; s < INPUT_LOCAL_PADS; ++s) {
        EXPECT_EQ(InputSync_GetSlotConsole(s), 0);
        EXPECT_EQ(InputSync_GetSlotPad(s), s);
    }
    EXPECT_EQ(InputSync_GetHeldButtons(0, INPUT_LAYER_APPLIED), 0x40u) << "pad 0 keeps its input in slot 0";
    EXPECT_EQ(InputSync_GetSlotConsole(5), -1);
    EXPECT_EQ(InputSync_Exchange(), 1);
}

}  // namespace
