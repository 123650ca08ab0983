/*
 * Checks stream channels and listeners over real loopback connections, in real time and without
 * the held clock. The fixture opens a listener and two channels, connects `near` to the listener
 * and has it accept into `far`, so a test starts with a joined pair. Messages sent on `near` reach
 * `Handler` through `far` and end up in one global list. Connecting, sending and delivery advance
 * only while `Step` updates the channels.
 */
#include "common/code/onlineclient/streamchannel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "host/net/sockets.h"

namespace {

std::vector<std::vector<uint8_t>> g_messages;

void Handler(const uint8_t* message, uint32_t length, uint32_t, uint16_t, uint32_t) { g_messages.emplace_back(message, message + length); }

// Waits at least 0.8 s (400 rounds of 2 ms) before giving up. The condition is called once after
// each update and may do work itself: the fixture passes the accept call, which is repeated until
// it succeeds.
template <typename DONE> bool Step(DONE done)
{
    for (int32_t i = 0; i < 400; ++i) {
        StreamChannel_UpdateAll();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

class StreamChannels : public testing::Test {
protected:
    void SetUp() override
    {
        uint16_t version = 0;
        Os_NetStartup(OS_NET_VERSION_2_2, &version);
        StreamChannel_InitAll();
        g_messages.clear();
        ASSERT_EQ(StreamListener_Open(&listener, 0), 1);
        ASSERT_EQ(StreamChannel_Open(&near, 0, Handler), 1);
        ASSERT_EQ(StreamChannel_Open(&far, 0, Handler), 1);
        ONLINE_PEER_ADDRESS here = {};
        here.console = 0x7F000001u;
        ASSERT_EQ(StreamChannel_Connect(near, &here, StreamListener_GetPort(listener)), 1);
        ASSERT_TRUE(Step([&] { return StreamListener_Accept(listener, far, nullptr) == 1; }));
        ASSERT_TRUE(Step([&] { return StreamChannel_IsConnected(near) != 0; }));
    }
    void TearDown() override
    {
        // Tests leave channels and listeners open, so the tables are initialised again while the
        // socket layer is still up.
        StreamChannel_InitAll();
        Os_NetCleanup();
    }
    int32_t listener = -1, near = -1, far = -1;
};

TEST_F(StreamChannels, MessagesArriveWholeOneAStepInTheirOrder)
{
    EXPECT_EQ(StreamChannel_GetAddress(far), 0x7F000001u);
    ASSERT_EQ(StreamChannel_Send(near, "one", 3), 1);
    // An empty message is not skipped: the handler is called with length 0, between its
    // neighbours.
    ASSERT_EQ(StreamChannel_Send(near, "", 0), 1);
    ASSERT_EQ(StreamChannel_Send(near, "three", 5), 1);
    ASSERT_TRUE(Step([] { return g_messages.size() == 3; }));
    EXPECT_EQ(g_messages[0], (std::vector<uint8_t>{'o', 'n', 'e'}));
    EXPECT_TRUE(g_messages[1].empty());
    EXPECT_EQ(g_messages[2].size(), 5u);
}

TEST_F(StreamChannels, AMessageLargerThanOneReadIsDeliveredOnceWhole)
{
    // A message larger than one read of the socket comes in pieces: it is delivered once whole.
    std::vector<uint8_t> big(9000, 7);
    ASSERT_EQ(StreamChannel_Send(near, big.data(), 9000), 1);
    ASSERT_TRUE(Step([] { return g_messages.size() == 1; }));
    EXPECT_EQ(g_messages[0].size(), 9000u) << "delivered once whole, over several reads";
}

TEST_F(StreamChannels, ASendThatNeedsExactlyTheFreeRingIsRefused)
{
    const uint32_t room = StreamChannel_GetFreeSpace(near);
    EXPECT_EQ(room, STREAM_RING_SIZE);
    // Each message takes 4 bytes of the ring besides its payload. A payload of room - 4 would fill
    // the ring exactly and is refused; room - 5 fits and leaves 1 byte. No update runs in between,
    // so nothing drains, and the final count also shows that the refused send wrote nothing.
    std::vector<uint8_t> bytes(room - 4, 1);
    EXPECT_EQ(StreamChannel_Send(near, bytes.data(), room - 4), 0) << "the room must exceed what is written";
    EXPECT_EQ(StreamChannel_Send(near, bytes.data(), room - 5), 1);
    EXPECT_EQ(StreamChannel_GetFreeSpace(near), 1u);
    // Closed with its ring full, the channel first sends what it holds.
    EXPECT_EQ(StreamChannel_Close(near), 1);
    EXPECT_TRUE(Step([&] { return StreamChannel_IsInUse(near) == 0; })) << "freed once sent and closed";
}

TEST_F(StreamChannels, AFarEndThatGoesAwayLeavesTheChannelIdleAndAListenerLimitOfFive)
{
    StreamChannel_Close(far);
    // `near` learns that the other end has closed only through its updates.
    ASSERT_TRUE(Step([&] { return StreamChannel_IsConnected(near) == 0; }));
    EXPECT_EQ(StreamChannel_IsIdle(near), 1);
    int32_t more[STREAM_LISTENER_COUNT];
    int32_t opened = 0;
    for (int32_t& l : more) opened += StreamListener_Open(&l, 0);
    EXPECT_EQ(opened, 4) << "one of five is the fixture's";
}

}  // namespace
