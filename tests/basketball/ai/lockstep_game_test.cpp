// Two processes, each the game module headless, play one game in lock-step over 127.0.0.1: each
// console's pad script reaches its own input slot (slot 0 home, slot 1 away, each the side's
// first player), the rest plays by computer. Their per-frame state hashes and applied input must
// agree on every frame, also when the wire loses one of the second console's datagrams. (The
// headless players stand where they are set up: no clip package moves them, so the hashes show
// the two games agree, not what the pads made them do.)
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "common/code/online/inputsync.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/ticks.h"
#include "tests/platform/platform_machine.h"
#include "tests/support/headless_game.h"
#include "tests/support/lockstep_udp.h"

namespace {

constexpr int32_t kFrames = 900;
const HostInputNullPad kPad = {0x1234, 0x5678, 1, u"Test pad", 12, 1, 0x1F};

using lockstep_udp::Bound;
using lockstep_udp::g_peer;
using lockstep_udp::Lines;
using lockstep_udp::Poll;
using lockstep_udp::Send;

// A console's pad: the stick swings and the face buttons (pass, shoot) come now and then.
uint32_t Buttons(int32_t console, int32_t frame) { return (frame + 37 * console) % 90 < 4 ? 1u << (4 + (frame / 90 + console) % 3) : 0u; }
float Stick(int32_t console, int32_t frame) { return std::sin(0.02f * static_cast<float>(frame + 40 * console)); }

class LockStepGame : public PlatformMachine {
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
    }
    void TearDown() override
    {
        StandIn_SetRecording(true);
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        PlatformMachine::TearDown();
    }

    int Play(int32_t console, int sock, uint16_t otherPort, int32_t dropAt, const std::string& out)
    {
        g_peer.socket = sock;
        g_peer.other.sin_family = AF_INET;
        g_peer.other.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        g_peer.other.sin_port = htons(otherPort);
        g_peer.dropAt = dropAt;
        HEADLESS_GAME game;
        HEADLESS_GAME_OPTIONS options;
        options.controllerSides[0] = 1;
        options.controllerSides[1] = 2;
        if (!game.StartLive(options)) return 2;
        TakeFirstPlayers();
        INPUT_SESSION_DESC d{};
        d.packetOverhead = 28;
        d.bandwidth = 8000;
        d.framesPerSecond = 60.0f;
        d.latency = 0.05f;
        d.send = Send;
        d.poll = Poll;
        d.consoleCount = 2;
        for (int32_t c = 0; c < 2; ++c) d.consoles[c] = (c == console ? INPUT_DESC_LOCAL : 0u) | 1u << INPUT_DESC_PAD_SHIFT;
        if (InputSync_StartSession(&d) != 1) return 3;
        FILE* f = std::fopen(out.c_str(), "w");
        if (f == nullptr) return 4;
        const int64_t start = Time_ReadTicks();
        for (int32_t frame = 0; frame < kFrames; ++frame) {
            HostInputPadState st = HostInputNull_CenteredPadState();
            for (int32_t i = 0; i < 32; ++i) st.buttons[i] = (Buttons(console, frame) >> i) & 1u ? 0x80 : 0;
            st.x = static_cast<int32_t>(std::lround((Stick(console, frame) + 1.0f) * 65535.0f / 2.0f));
            HostInputNull_SetPadState(pad, &st);
            Frame();
            InputSync_SamplePads(0);
            while (InputSync_Exchange() == 0) {
                if (Time_TicksToSeconds(Time_ReadTicks(), start) > 60.0f) return 5;
                usleep(300);
            }
            InputSync_Update(1.0f / 60.0f);
            Game_UpdateGameplay(1.0f / 60.0f);
            std::fprintf(f, "%d %016" PRIx64 " %08x %08x\n", frame, game.StateHash(), InputSync_GetHeldButtons(0, 0),
                         InputSync_GetHeldButtons(1, 0));
        }
        for (int32_t k = 0; k < 20; ++k) {
            Poll();
            usleep(2000);
            InputSync_Exchange();
        }
        std::fprintf(f, "resends %u\n", InputSync_Get()->lockstep.resendsSent);
        std::fclose(f);
        InputSync_EndSession();
        game.Stop();
        return 0;
    }

    // Slot 0 drives the home side's first player on the court, slot 1 the away side's.
    static void TakeFirstPlayers()
    {
        for (int32_t side = 0; side < 2; ++side) {
            COURT_ACTOR* p = TeamAI_GetRecord(side)->onCourt;
            if (p != nullptr && p->control != nullptr) p->control->controllerIndex = side;
        }
    }

    int32_t pad = 0;
};

TEST_F(LockStepGame, TwoProcessesAgreeOnEveryFramesStateHashAndALostFrameChangesNothing)
{
    uint16_t ports[2] = {};
    const int socks[2] = {Bound(&ports[0]), Bound(&ports[1])};
    ASSERT_GE(socks[0], 0);
    ASSERT_GE(socks[1], 0);
    const std::string stem = "/tmp/lockstep_game_" + std::to_string(getpid()) + "_";
    pid_t children[2] = {-1, -1};
    for (int32_t c = 0; c < 2; ++c) {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) _exit(Play(c, socks[c], ports[1 - c], c == 1 ? 120 : -1, stem + std::to_string(c)));
    }
    for (int32_t c = 0; c < 2; ++c) {
        int status = 0;
        ASSERT_EQ(waitpid(children[c], &status, 0), children[c]);
        ASSERT_TRUE(WIFEXITED(status)) << c;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "console " << c << " (5: it waited for ever)";
    }
    close(socks[0]);
    close(socks[1]);
    const std::vector<std::string> a = Lines(stem + "0"), b = Lines(stem + "1");
    std::remove((stem + "0").c_str());
    std::remove((stem + "1").c_str());
    ASSERT_EQ(a.size(), static_cast<size_t>(kFrames + 1));
    ASSERT_EQ(b.size(), a.size());
    int32_t firstDifference = -1;
    for (int32_t f = 0; f < kFrames && firstDifference < 0; ++f) {
        if (a[f] != b[f]) firstDifference = f;
    }
    EXPECT_EQ(firstDifference, -1) << (firstDifference >= 0 ? a[firstDifference] + b[firstDifference] : "");
    EXPECT_NE(a[10], a[kFrames - 1]) << "the game went on";
    // Each console's pad reached its slot on both: the home slot held console 0's buttons and the
    // away slot console 1's on some frames (the lines carry both slots' held buttons).
    int32_t homeHeld = 0, awayHeld = 0;
    for (int32_t f = 0; f < kFrames; ++f) {
        int frame = 0;
        unsigned held0 = 0, held1 = 0;
        char hash[32];
        ASSERT_EQ(std::sscanf(a[f].c_str(), "%d %31s %x %x", &frame, hash, &held0, &held1), 4) << a[f];
        homeHeld += held0 != 0 ? 1 : 0;
        awayHeld += held1 != 0 ? 1 : 0;
    }
    EXPECT_GT(homeHeld, 0);
    EXPECT_GT(awayHeld, 0);
    unsigned resends = 0;
    ASSERT_EQ(std::sscanf(a.back().c_str(), "resends %u", &resends), 1);
    EXPECT_GT(resends, 0u) << "console 0 asked again for the frame console 1's wire lost";
}

}  // namespace
