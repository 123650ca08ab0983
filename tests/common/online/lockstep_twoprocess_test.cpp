// Lock-step between two processes over 127.0.0.1: each process is one console with its own pad
// script, its frame and resend messages travel as datagrams, and each writes what its input slots
// applied frame by frame. Both must have applied the same input on every frame, also when the wire
// loses one of the first console's datagrams.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/code/online/inputsync.h"
#include "core/ticks.h"
#include "tests/platform/platform_machine.h"
#include "tests/support/lockstep_udp.h"

namespace {

constexpr int32_t kFrames = 240;
const HostInputNullPad kPad = {0x1234, 0x5678, 1, u"Test pad", 12, 1, 0x1F};

using lockstep_udp::Bound;
using lockstep_udp::g_peer;
using lockstep_udp::Lines;
using lockstep_udp::Poll;
using lockstep_udp::Send;

uint32_t Buttons(int32_t console, int32_t frame) { return (((frame / 5 + console) % 3 == 0) ? 1u : 0u) << (4 + console) | 1u << (frame % 4 + 8 * console); }

class LockStepTwoProcesses : public PlatformMachine {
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

    // One console's whole game: its frames' applied input as text lines, written to `out`.
    int RunConsole(int32_t console, int sock, uint16_t otherPort, int32_t dropAt, const std::string& out)
    {
        g_peer.socket = sock;
        g_peer.other.sin_family = AF_INET;
        g_peer.other.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        g_peer.other.sin_port = htons(otherPort);
        g_peer.dropAt = dropAt;
        InputSync_Init();
        INPUT_SESSION_DESC d{};
        d.packetOverhead = 28;
        d.bandwidth = 8000;
        d.framesPerSecond = 60.0f;
        d.latency = 0.05f;
        d.send = Send;
        d.poll = Poll;
        d.consoleCount = 2;
        for (int32_t c = 0; c < 2; ++c) d.consoles[c] = (c == console ? INPUT_DESC_LOCAL : 0u) | 1u << INPUT_DESC_PAD_SHIFT;
        if (InputSync_StartSession(&d) != 1) return 2;
        FILE* f = std::fopen(out.c_str(), "w");
        if (f == nullptr) return 3;
        const int64_t start = Time_ReadTicks();
        for (int32_t frame = 0; frame < kFrames; ++frame) {
            HostInputPadState st = HostInputNull_CenteredPadState();
            for (int32_t i = 0; i < 32; ++i) st.buttons[i] = (Buttons(console, frame) >> i) & 1u ? 0x80 : 0;
            st.x = static_cast<int32_t>(std::lround((std::sin(0.05f * static_cast<float>(frame + 9 * console)) + 1.0f) * 65535.0f / 2.0f));
            HostInputNull_SetPadState(pad, &st);
            Frame();
            InputSync_SamplePads(0);
            while (InputSync_Exchange() == 0) {
                if (Time_TicksToSeconds(Time_ReadTicks(), start) > 30.0f) return 4;
                usleep(500);
            }
            InputSync_Update(1.0f / 60.0f);
            std::fprintf(f, "%d", frame);
            for (int32_t s = 0; s < 2; ++s) {
                std::fprintf(f, " %08x %a", InputSync_GetHeldButtons(s, 0), static_cast<double>(InputSync_GetAnalogButton(s, 0, 0)));
            }
            std::fprintf(f, "\n");
        }
        // A few frames more so that the other's last frames find ours.
        for (int32_t k = 0; k < 20; ++k) {
            Poll();
            usleep(2000);
            InputSync_Exchange();
        }
        std::fprintf(f, "dropped %u resends %u answered %u\n", InputSync_Get()->lockstep.dropped,
                     InputSync_Get()->lockstep.resendsSent, InputSync_Get()->lockstep.resendsAnswered);
        std::fclose(f);
        InputSync_EndSession();
        return 0;
    }

    int32_t pad = 0;
};

TEST_F(LockStepTwoProcesses, BothApplyTheSameInputOnEveryFrameAndALostDatagramIsResent)
{
    uint16_t ports[2] = {};
    const int socks[2] = {Bound(&ports[0]), Bound(&ports[1])};
    ASSERT_GE(socks[0], 0);
    ASSERT_GE(socks[1], 0);
    const std::string stem = "/tmp/lockstep_" + std::to_string(getpid()) + "_";
    pid_t children[2] = {-1, -1};
    for (int32_t c = 0; c < 2; ++c) {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            // Console 0's wire loses its 30th datagram.
            _exit(RunConsole(c, socks[c], ports[1 - c], c == 0 ? 30 : -1, stem + std::to_string(c)));
        }
    }
    for (int32_t c = 0; c < 2; ++c) {
        int status = 0;
        ASSERT_EQ(waitpid(children[c], &status, 0), children[c]);
        ASSERT_TRUE(WIFEXITED(status)) << c;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "console " << c << " (4: it waited for ever)";
    }
    close(socks[0]);
    close(socks[1]);
    std::vector<std::string> a = Lines(stem + "0"), b = Lines(stem + "1");
    std::remove((stem + "0").c_str());
    std::remove((stem + "1").c_str());
    ASSERT_EQ(a.size(), static_cast<size_t>(kFrames + 1));
    ASSERT_EQ(b.size(), a.size());
    for (int32_t f = 0; f < kFrames; ++f) EXPECT_EQ(a[f], b[f]) << "frame " << f;
    // Console 1 asked for the lost frame again; nothing hostile came.
    unsigned dropped = 0, resends = 0, answered = 0;
    ASSERT_EQ(std::sscanf(b.back().c_str(), "dropped %u resends %u answered %u", &dropped, &resends, &answered), 3);
    EXPECT_EQ(dropped, 0u);
    EXPECT_GT(resends, 0u);
    unsigned answeredByA = 0;
    ASSERT_EQ(std::sscanf(a.back().c_str(), "dropped %u resends %u answered %u", &dropped, &resends, &answeredByA), 3);
    EXPECT_GT(answeredByA, 0u);
    // What each console's pad held shows in its own slot on both: console 1's buttons 8 to 11 in
    // slot 1, never in slot 0.
    int32_t framesWithConsole1 = 0;
    for (int32_t f = 0; f < kFrames; ++f) {
        int frame = 0;
        unsigned held0 = 0, held1 = 0;
        char analog[64];
        ASSERT_EQ(std::sscanf(a[f].c_str(), "%d %x %63s %x", &frame, &held0, analog, &held1), 4) << a[f];
        EXPECT_EQ(held0 & 0xF00u, 0u) << "frame " << f;
        framesWithConsole1 += (held1 & 0xF00u) != 0 ? 1 : 0;
    }
    EXPECT_GT(framesWithConsole1, kFrames - 10);
}

}  // namespace
