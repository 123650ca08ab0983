// Lock-step input over a game session between two processes on one machine: both consoles join
// one session through the loopback service, start lock-step from it, each plays its own pad
// script, and both apply the same input to every slot in every frame; when one console's process
// ends, the other's exchange does not wait for it.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "common/code/online/inputsync.h"
#include "common/code/online/sessiontransport.h"
#include "common/code/onlineclient/onlinehost.h"
#include "tests/common/onlineclient/loopback_service.h"
#include "tests/support/loopback_game_session.h"
#include "tests/platform/platform_machine.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int32_t kFrames = 240;
const HostInputNullPad kPad = {0x1234, 0x5678, 1, u"Test pad", 12, 1, 0x1F};

uint32_t Buttons(int32_t script, int32_t frame) { return ((frame / 3 + script) % 4 == 0 ? 1u : 0u) << (script + 1) | (frame % 7 == script ? 1u << 9 : 0u); }

class LockstepNetTest : public loopback::ServiceTest<PlatformMachine> {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        saved_ = *OnlineSession_GetPorts();
        pad_ = HostInputNull_PlugPad(&kPad);
        StartControllers();
        Frames(2);
        PORT_CONFIG config;
        PortConfig_Clear(&config);
        for (int32_t i = 0; i < 32; ++i) config.digitalMap[CONTROLLER_RAW_PAD_BUTTON0 + i] = 1u << i;
        Controller_SetPortConfig(0, &config);
        InputSync_Init();
    }
    void TearDown() override
    {
        InputSync_Shutdown();
        OnlineSession_ResetAll();
        OnlineLink_SetLocalAddress(nullptr);
        OnlineSession_SetPorts(&saved_);
        ServiceTest::TearDown();
    }
    template <typename DONE> static bool Step(float seconds, DONE done)
    {
        return loopback::RunFor(seconds, [&] {
            OnlineSession_UpdateAll(0.01f);
            return done();
        });
    }
    // One lock-step frame of this console: its pad plays its script, the exchange waits (at most
    // 10 s) for every console's input, and what every slot applied is hashed. 0 when it waited out.
    uint32_t LockstepFrame(int32_t script, int32_t frame)
    {
        HostInputPadState st = HostInputNull_CenteredPadState();
        for (int32_t i = 0; i < 32; ++i) st.buttons[i] = (Buttons(script, frame) >> i) & 1u ? 0x80 : 0;
        HostInputNull_SetPadState(pad_, &st);
        Frame();
        InputSync_SamplePads(0);
        const auto start = std::chrono::steady_clock::now();
        while (InputSync_Exchange() == 0) {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) return 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        InputSync_Update(kStep);
        uint32_t hash = 2166136261u;
        for (int32_t s = 0; s < INPUT_SLOT_COUNT; ++s) hash = (hash ^ InputSync_GetHeldButtons(s, INPUT_LAYER_APPLIED)) * 16777619u;
        return hash | 1u;
    }
    int32_t pad_ = 0;
    ONLINESESSION_PORTS saved_ = {};
};

TEST_F(LockstepNetTest, TwoProcessesInOneGameSessionApplyTheSameInputEveryFrameAndOneGoneHoldsNobody)
{
    const uint16_t hostBase = static_cast<uint16_t>(21000 + getpid() % 70 * 600);
    int up[2], go[2], seen[2];
    ASSERT_EQ(pipe(up), 0);
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(seen), 0);
    const pid_t host = fork();
    if (host == 0) {
        close(up[0]);
        close(go[1]);
        close(seen[0]);
        loopback_game::UseBase(0xA1, hostBase);
        int32_t ok = 0;
        ONLINESESSION* s = nullptr;
        if (loopback::SignIn()) {
            s = OnlineSession_Create(ONLINESESSION_GAME, 1);
            OnlineSession_SetActive(s);
            const HOST_RECORD record = {nullptr, nullptr, 2, 0, {0, 0}};
            ok = s->Host(&record) && Step(10.0f, [&] { return s->consoleCount == 1 && s->status == ONLINESESSION_IDLE; }) ? 1 : 0;
        }
        if (write(up[1], &ok, sizeof ok) != static_cast<ssize_t>(sizeof ok)) _exit(1);
        ok = ok && Step(20.0f, [&] { return s->consoleCount == 2; }) ? 1 : 0;
        if (write(up[1], &ok, sizeof ok) != static_cast<ssize_t>(sizeof ok)) _exit(1);
        int32_t start = 0;
        if (read(go[0], &start, sizeof start) != static_cast<ssize_t>(sizeof start) || !ok) _exit(1);
        std::vector<uint32_t> history;
        if (ONLINEGAMESESSION_StartLockstep(static_cast<ONLINEGAMESESSION*>(s)))
            for (int32_t f = 0; f < kFrames; ++f) history.push_back(LockstepFrame(0, f));
        history.resize(kFrames);
        if (write(seen[1], history.data(), sizeof(uint32_t) * kFrames) != static_cast<ssize_t>(sizeof(uint32_t) * kFrames)) _exit(1);
        // Until the other has all it needs: the end of the check ends this process.
        Step(60.0f, [] {
            SessionTransport_PollFrames();
            return false;
        });
        _exit(0);
    }
    close(up[1]);
    close(go[0]);
    close(seen[1]);
    int32_t ok = 0;
    ASSERT_EQ(read(up[0], &ok, sizeof ok), static_cast<ssize_t>(sizeof ok));
    ASSERT_EQ(ok, 1) << "the host's session has its console";

    loopback_game::UseBase(0xB2, static_cast<uint16_t>(hostBase + 200));
    ASSERT_TRUE(loopback::SignIn());
    ONLINESESSION* s = loopback_game::FindAndJoin(0xA1, hostBase);
    ASSERT_NE(s, nullptr);
    // In once the host has this console's record (it says so) and its session record is here.
    ASSERT_TRUE(Step(20.0f, [&] {
        pollfd p = {up[0], POLLIN, 0};
        return s->consoleCount == 2 && static_cast<ONLINEGAMESESSION*>(s)->recordSent && poll(&p, 1, 0) == 1;
    }));
    ASSERT_EQ(read(up[0], &ok, sizeof ok), static_cast<ssize_t>(sizeof ok));
    ASSERT_EQ(ok, 1) << "the host has both consoles";
    Step(0.5f, [] { return false; });
    ASSERT_EQ(write(go[1], &ok, sizeof ok), static_cast<ssize_t>(sizeof ok));

    ONLINEGAMESESSION* game = static_cast<ONLINEGAMESESSION*>(s);
    ASSERT_EQ(ONLINEGAMESESSION_StartLockstep(game), 1);
    EXPECT_EQ(InputSync_IsOnline(), 1);
    std::vector<uint32_t> mine;
    for (int32_t f = 0; f < kFrames; ++f) mine.push_back(LockstepFrame(1, f));
    std::vector<uint32_t> theirs(kFrames);
    ASSERT_EQ(read(seen[0], theirs.data(), sizeof(uint32_t) * kFrames), static_cast<ssize_t>(sizeof(uint32_t) * kFrames));
    EXPECT_EQ(mine, theirs) << "both consoles applied the same input in every frame";
    EXPECT_NE(mine.front(), mine.back()) << "the pads' scripts show";
    EXPECT_EQ(InputSync_Get()->lockstep.dropped, 0u);

    // The host's process ends: its channel closes and the exchange goes on without it.
    kill(host, SIGKILL);
    waitpid(host, nullptr, 0);
    for (int32_t f = kFrames; f < kFrames + 30; ++f) ASSERT_NE(LockstepFrame(1, f), 0u) << "frame " << f << " waited out";
    EXPECT_EQ(s->consoleCount, 1);
    ONLINEGAMESESSION_EndLockstep(game);
    EXPECT_EQ(InputSync_IsOnline(), 0);
    for (int fd : {up[0], go[1], seen[0]}) close(fd);
}

}  // namespace
