/*
 * Exercises the peer datagram channels over real loopback sockets, while their time-outs follow
 * the held test clock. The fixture starts the socket layer before it sets up the block pool, and
 * the tests open their channels with one shared handler that appends payloads to a global list.
 * Nothing arrives or is resent by itself: `Run` moves the clock, updates the channels and sleeps a
 * little until a test's condition holds.
 */
#include "common/code/onlineclient/peerchannel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "host/net/sockets.h"
#include "tests/common/onlineclient/test_clock.h"

namespace {

std::vector<std::vector<uint8_t>> g_got;

class PeerChannels : public testing::Test {
protected:
    void SetUp() override
    {
        uint16_t version = 0;
        Os_NetStartup(OS_NET_VERSION_2_2, &version);
        // Runs before each test because the block counts checked below are exact.
        PeerPool_Init();
        g_got.clear();
    }
    void TearDown() override { Os_NetCleanup(); }
    static ONLINE_PEER_ADDRESS Loopback()
    {
        ONLINE_PEER_ADDRESS a = {};
        a.console = 0x7F000001u;
        return a;
    }
    static void Handler(const uint8_t* payload, uint32_t length, uint32_t, uint16_t, uint32_t)
    {
        // Copies the bytes, so a test can still compare them after the update that delivered them
        // has returned.
        g_got.emplace_back(payload, payload + length);
    }
    // Steps every channel until `done` or a second of real time.
    template <typename DONE> static bool Run(DONE done)
    {
        // 200 rounds of 5 ms move the held clock by about a second. The sleep is needed as well,
        // since moving the counter gives the system no real time to deliver a datagram.
        for (int32_t i = 0; i < 200; ++i) {
            TestClock_Advance(0.005f);
            PeerChannel_UpdateAll();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
};

TEST_F(PeerChannels, AnAcknowledgedDatagramArrivesOnceAndItsCopyIsFreedByTheAcknowledgement)
{
    int32_t a = -1, b = -1;
    const ONLINE_PEER_ADDRESS here = Loopback();
    ASSERT_EQ(PeerChannel_Open(&a, &here, 0, 0, Handler), 1);
    ASSERT_EQ(PeerChannel_Open(&b, &here, 0, 0, Handler), 1);
    // Taken after both channels are open, so later differences come from the send alone.
    const uint32_t freeBlocks = PeerPool_FreeBlocks();
    EXPECT_EQ(freeBlocks, 28u);
    ASSERT_GT(PeerChannel_SendTwo(a, "ab", 2, "cde", 3, &here, PeerChannel_GetPort(b), PEER_OPTION_ACKNOWLEDGED), 0);
    EXPECT_EQ(PeerChannel_PendingCount(a), 1u);
    EXPECT_EQ(PeerPool_FreeBlocks(), freeBlocks - 1) << "the copy waits in the smallest pool";
    // An empty pending count means the trip went both ways: b received the datagram and its
    // acknowledgement came back to a. The handler's list can therefore be checked straight away.
    ASSERT_TRUE(Run([&] { return PeerChannel_PendingCount(a) == 0; })) << "the acknowledgement frees the copy";
    ASSERT_EQ(g_got.size(), 1u);
    EXPECT_EQ(g_got[0], (std::vector<uint8_t>{'a', 'b', 'c', 'd', 'e'}));
    EXPECT_EQ(PeerPool_FreeBlocks(), freeBlocks);
    EXPECT_EQ(PeerChannel_GetState(a), PEER_STATE_ACTIVE);
    PeerChannel_Close(a);
    PeerChannel_Close(b);
}

TEST_F(PeerChannels, ADatagramNobodyAcknowledgesIsSentSeventeenTimesAndTheChannelFails)
{
    // A plain socket that only counts what comes.
    const OS_SOCKET sink = Os_NetSocket(OS_AF_INET, OS_SOCK_DGRAM, OS_IPPROTO_UDP);
    // Port 0 lets the system pick a free port, which is read back below.
    const OS_NET_ENDPOINT any = {0x7F000001u, 0, 0};
    ASSERT_EQ(Os_NetBind(sink, &any), 0);
    OS_NET_ENDPOINT bound{};
    Os_NetGetSockName(sink, &bound);
    int32_t a = -1;
    const ONLINE_PEER_ADDRESS here = Loopback();
    ASSERT_EQ(PeerChannel_Open(&a, &here, 0, 0, Handler), 1);
    // A 10 ms interval is two steps of `Run`, so sixteen of them take about 32 of its 200 steps.
    PeerChannel_SetResend(a, 16, 0.01f);
    ASSERT_GT(PeerChannel_Send(a, "x", 1, &here, bound.port, PEER_OPTION_ACKNOWLEDGED), 0);
    const bool failed = Run([&] { return PeerChannel_GetState(a) == PEER_STATE_FAILED; });
    // Closed before the assertion, because a failed ASSERT leaves the test at once.
    if (!failed) PeerChannel_Close(a);
    ASSERT_TRUE(failed);
    // The datagrams have queued in the sink meanwhile; the loop ends when 50 ms pass without
    // another.
    uint32_t copies = 0;
    uint8_t buffer[64];
    while (Os_NetWaitReadable(sink, 50) == 1 && Os_NetRecvFrom(sink, buffer, sizeof buffer, nullptr) > 0) ++copies;
    EXPECT_EQ(copies, 17u) << "once, then 16 resends";
    EXPECT_EQ(PeerChannel_PendingCount(a), 0u);
    // A plain datagram asks for nothing, keeps no copy and carries its length (or none).
    const OS_SOCKET raw = sink;
    EXPECT_GT(PeerChannel_Send(a, "yz", 2, &here, bound.port, PEER_OPTION_NO_LENGTH), 0);
    ASSERT_EQ(Os_NetWaitReadable(raw, 500), 1);
    // Eight header bytes and the two of "yz".
    EXPECT_EQ(Os_NetRecvFrom(raw, buffer, sizeof buffer, nullptr), 10);
    EXPECT_EQ(buffer[0] | buffer[1] << 8, 0) << "the no-length option";
    EXPECT_EQ(buffer[4] | buffer[5] << 8, 0) << "no sequence, no acknowledgement asked";
    Os_NetCloseSocket(sink);
    PeerChannel_Close(a);
}

TEST_F(PeerChannels, TenChannelsAtMostAndAShortOrOverlongDatagramIsTakenForWhatArrived)
{
    int32_t channels[PEER_CHANNEL_COUNT];
    const ONLINE_PEER_ADDRESS here = Loopback();
    for (int32_t& c : channels) ASSERT_EQ(PeerChannel_Open(&c, &here, 0, 0, Handler), 1);
    int32_t extra = -1;
    EXPECT_EQ(PeerChannel_Open(&extra, &here, 0, 0, Handler), 0);
    // From a plain socket: a header alone claiming 100 bytes, and 3 bytes with no header at all.
    const OS_SOCKET raw = Os_NetSocket(OS_AF_INET, OS_SOCK_DGRAM, OS_IPPROTO_UDP);
    const OS_NET_ENDPOINT to = {0x7F000001u, PeerChannel_GetPort(channels[0]), 0};
    // Eight header bytes with 106 in the length field, then two payload bytes: the handler must
    // get "hi" and not read past the ten that came.
    const uint8_t liar[10] = {106, 0, 0, 0, 0, 0, 0, 0, 'h', 'i'};
    const uint8_t stub[3] = {1, 2, 3};
    Os_NetSendTo(raw, liar, sizeof liar, &to);
    Os_NetSendTo(raw, stub, sizeof stub, &to);
    ASSERT_TRUE(Run([] { return !g_got.empty(); }));
    // A condition that never holds runs all 200 rounds. That gives the 3-byte datagram time to
    // come in, so the count below shows it was dropped and not merely late.
    Run([] { return false; });
    ASSERT_EQ(g_got.size(), 1u) << "the headerless datagram is dropped";
    EXPECT_EQ(g_got[0], (std::vector<uint8_t>{'h', 'i'})) << "no more than arrived";
    Os_NetCloseSocket(raw);
    for (int32_t c : channels) PeerChannel_Close(c);
}

}  // namespace
