/*
 * Checks round-trip probing, the echoing of probe requests, and the service's datagram channel.
 * The two probe tests use no sockets: their callbacks record what would be sent, and the test
 * hands bytes back in as replies or requests, with the held clock supplying the delay. Probe state
 * belongs to the module and not to an object, so both end with `Probe_Stop`. The side channel test
 * talks to a real loopback socket that plays the service.
 */
#include "common/code/onlineclient/probe.h"
#include "common/code/onlineclient/sidechannel.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/net/sockets.h"
#include "tests/common/onlineclient/test_clock.h"

namespace {

struct SENT {
    std::vector<uint8_t> bytes;
    uint32_t address;
    uint16_t port;
};
// Global because the recording lambdas capture nothing and so cannot reach a test's locals.
std::vector<SENT> g_probes, g_echoes;

TEST(Probes, TenProbesATargetThenTheAverageOfTheEchoes)
{
    g_probes.clear();
    Probe_SetCallbacks([](const uint8_t* b, uint32_t n, uint32_t a, uint16_t p) {
        g_probes.push_back({std::vector<uint8_t>(b, b + n), a, p});
        return 1;
    }, nullptr);
    const ONLINE_ID ids[2] = {7, 9};
    const uint32_t addresses[2] = {0x0A000001u, 0x0A000002u};
    // Two targets with ten probes each.
    EXPECT_EQ(Probe_Start(2, ids, addresses), 20u);
    Probe_Step();
    EXPECT_TRUE(g_probes.empty()) << "nobody answers yet";
    Probe_SetAnswering(1, &ids[0]);
    Probe_SetAnswering(0, &ids[1]);  // counts as finished
    // Nine steps leave the first target one probe short, so it has no average yet; the tenth probe
    // goes out with the step after the replies.
    for (int32_t i = 0; i < 9; ++i) {
        Probe_Step();
        EXPECT_EQ(Probe_GetAverage(0), PROBE_NO_AVERAGE) << "before ten probes";
    }
    // Echo the first three, 40 ms later each.
    TestClock_Advance(0.04f);
    // The clock stood still while these probes were sent, so all three show the same 40 ms and so
    // does their average. Port 5000 is deliberately not the port the probes went to.
    for (int32_t i = 0; i < 3; ++i) Probe_OnReply(addresses[0], 5000, g_probes[i].bytes.data(), 16);
    Probe_OnReply(addresses[1], 5000, g_probes[0].bytes.data(), 16);  // the wrong address: not counted
    Probe_Step();
    EXPECT_TRUE(Probe_IsDone());
    EXPECT_EQ(g_probes.size(), 10u);
    EXPECT_EQ(g_probes[0].port, PROBE_REPLY_PORT);
    // Four replies were handed in, but the one from the other address does not count.
    EXPECT_EQ(Probe_GetTarget(0)->replies, 3u);
    EXPECT_EQ(Probe_GetTarget(0)->port, 5000) << "the echo's port is kept";
    EXPECT_NEAR(Probe_GetAverage(-1), 40u, 1u);
    Probe_Stop(1);
}

TEST(Probes, OnlyAllowedIdsAreEchoedAndShortRequestsNever)
{
    g_echoes.clear();
    Probe_SetCallbacks(nullptr, [](const uint8_t* b, uint32_t n, uint32_t a, uint16_t p) {
        g_echoes.push_back({std::vector<uint8_t>(b, b + n), a, p});
        return 1;
    });
    // The first byte is 5 and the rest are 0, which is id 5 with its low byte first.
    uint8_t request[16] = {5};
    Probe_OnRequest(1, 2, request, 16);
    EXPECT_TRUE(g_echoes.empty()) << "no allow list yet";
    const ONLINE_ID five = 5, six = 6;
    // Id 6 stays on the list after 5 is removed, so the last request goes unanswered because of
    // its id and not because the list is empty.
    Probe_AllowAdd(&six);
    Probe_AllowAdd(&five);
    Probe_OnRequest(1, 2, request, 16);
    Probe_OnRequest(1, 2, request, 15);
    ASSERT_EQ(g_echoes.size(), 1u);
    EXPECT_EQ(g_echoes[0].bytes.size(), 16u);
    Probe_AllowRemove(&five);
    Probe_OnRequest(1, 2, request, 16);
    EXPECT_EQ(g_echoes.size(), 1u);
    Probe_Stop(1);
}

TEST(SideChannel, ADatagramToTheServiceCarriesItsFieldsAndOneBackReachesTheHandler)
{
    uint16_t version = 0;
    Os_NetStartup(OS_NET_VERSION_2_2, &version);
    // The service's side: a socket on port + 1 of a configured address.
    const OS_SOCKET service = Os_NetSocket(OS_AF_INET, OS_SOCK_DGRAM, OS_IPPROTO_UDP);
    const OS_NET_ENDPOINT any = {0x7F000001u, 0, 0};
    ASSERT_EQ(Os_NetBind(service, &any), 0);
    OS_NET_ENDPOINT bound{};
    Os_NetGetSockName(service, &bound);
    OnlineClient_Configure(6007, 0x7F000001u);
    // The client sends to the configured port plus one. If the socket was bound to 50001, the port
    // set here is 50000.
    OnlineClient_SetServerPort(static_cast<uint16_t>(bound.port - 1));
    // Static so that the captureless lambda can reach it, and cleared because it then outlives one
    // run of the test.
    static std::vector<SIDE_CHANNEL_MESSAGE> received;
    received.clear();
    ASSERT_EQ(SideChannel_Open([](int32_t, void* data) { received.push_back(*static_cast<SIDE_CHANNEL_MESSAGE*>(data)); }), 1);
    const ONLINE_ID ids[2] = {3, 4};
    ASSERT_EQ(SideChannel_Send(99, 2, 2, ids, 3, "abc"), 1);
    uint8_t datagram[256];
    OS_NET_ENDPOINT from{};
    ASSERT_EQ(Os_NetWaitReadable(service, 1000), 1);
    const int32_t got = Os_NetRecvFrom(service, datagram, sizeof datagram, &from);
    // 47 bytes: a 2-byte word, the 12-byte header, 14 bytes of fields, two 8-byte ids and "abc".
    // The two lengths checked next are therefore 42 and 45.
    ASSERT_EQ(got, 2 + 12 + 8 + 1 + 4 + 1 + 16 + 3);
    EXPECT_EQ(datagram[0] | datagram[1] << 8, got - 2 - 3) << "the fields before the data";
    EXPECT_EQ(datagram[2] | datagram[3] << 8, got - 2) << "the header's length";
    EXPECT_EQ(datagram[2 + 9], SIDE_CHANNEL_SERVICE);
    // The checksum covers only what follows the word and the header, here 33 bytes from offset 14.
    EXPECT_EQ(datagram[2 + 8], OnlineClient_Checksum(nullptr, datagram + 14, static_cast<uint32_t>(got - 14)));
    // Back: a value, an id, a name, three bytes, the payload; then one cut inside its name.
    const uint8_t reply[] = {1, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 'O', 0, 'K', 0, 0, 0, 0, 0, 0, 'p', 'q'};
    Os_NetSendTo(service, reply, sizeof reply, &from);
    // 13 bytes end after the first half of the 'O', before any terminator.
    Os_NetSendTo(service, reply, 13, &from);
    for (int32_t i = 0; i < 50 && received.empty(); ++i) {
        Os_NetWaitReadable(service, 10);
        SideChannel_Receive();
    }
    // The loop stops at the first message, so one more receive takes in the cut datagram before
    // the count is checked.
    SideChannel_Receive();
    ASSERT_EQ(received.size(), 1u) << "the cut one is dropped";
    EXPECT_EQ(received[0].id, 8u);
    EXPECT_EQ(std::u16string(received[0].text), u"OK");
    EXPECT_EQ(received[0].length, 2u);
    EXPECT_EQ(received[0].payload[1], 'q');
    SideChannel_Close();
    Os_NetCloseSocket(service);
    Os_NetCleanup();
}

}  // namespace
