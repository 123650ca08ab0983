// The peer store: counts only while active, one record held, found by its id block, its latency
// 0xFFFF while its probe runs and the truncated round trip once done, the result lists; and the
// boards' column lists.
#include "common/code/online/onlinepeers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Walks one peer record through its life: store started, record claimed, found by id, probed,
// appended to a result list and dropped by the stop. The same record is reached through list 0 and
// list 2, so a change to its link shows in both. The board test is separate and compares column
// numbers in order.
TEST(OnlinePeers, ARecordIsFoundByItsIdAndItsLatencyWaitsForItsProbe)
{
    EXPECT_EQ(OnlinePeers_GetCount(0), 0) << "not active";
    EXPECT_EQ(OnlinePeers_GetLatency(0, 0), -1);
    OnlinePeers_Start(nullptr, nullptr, nullptr);
    ONLINE_PEER_RECORD* r = OnlinePeers_Claim();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(OnlinePeers_Claim(), nullptr) << "one record is held";
    EXPECT_EQ(OnlinePeers_GetCount(0), 1);
    EXPECT_EQ(r->matchIndex, -1);
    r->id[0] = 0xAB;
    r->pointerWord = 77;
    // The length says how many id bytes are compared. The second byte here matches because the
    // claimed record's id is zero beyond the byte set above.
    const uint8_t id[2] = {0xAB, 0};
    EXPECT_EQ(OnlinePeers_FindById(id, 2), r);
    EXPECT_EQ(OnlinePeers_FindPointerById(id, 2), 77u);
    const uint8_t other[1] = {0xAC};
    EXPECT_EQ(OnlinePeers_FindById(other, 1), nullptr);
    const ONLINE_NET_ADDRESS a = {5, 0x7F000001u, 2000, 0, {}};
    OnlineLink_SetAddress(&r->link, &a, 1);
    r->link.state = ONLINELINK_PROBING;
    EXPECT_EQ(OnlinePeers_GetLatency(0, 0), 0xFFFF) << "the probe still runs";
    r->link.state = ONLINELINK_DONE;
    r->link.results[0] = 41.9f;
    EXPECT_EQ(OnlinePeers_GetLatency(0, 0), 41) << "truncated toward zero";
    // List 0 holds one record, so index 1 has no latency and gives -1.
    EXPECT_EQ(OnlinePeers_GetLatency(0, 1), -1);
    // The append returns the place in list 2 and stores it in matchIndex, which was -1 until now.
    EXPECT_EQ(OnlinePeers_Append(2, r), 0);
    EXPECT_EQ(r->matchIndex, 0);
    EXPECT_EQ(OnlinePeers_Get(2, 0), r);
    EXPECT_EQ(OnlinePeers_GetLatency(2, 0), 41);
    OnlinePeers_Stop();
    EXPECT_EQ(OnlinePeers_Get(0, 0), nullptr);
    EXPECT_EQ(OnlinePeers_GetCount(2), 0);
}

TEST(OnlineBoards, EachBoardTypeListsItsColumns)
{
    const struct {
        int32_t type;
        std::vector<uint16_t> columns;
    } cases[] = {
        {2, {7, 1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 16, 10}}, {3, {8, 1, 2, 3, 4, 5}}, {4, {9, 1, 2, 3, 4, 5}},
        {7, {1, 2, 3, 4, 5}}, {0, {}}, {8, {}},
    };
    for (const auto& c : cases) {
        uint16_t out[27] = {};
        const int32_t n = OnlineBoards_GetColumns(c.type, out);
        // Comparing whole vectors checks the count and the order together; types 0 and 8 give a
        // count of 0.
        EXPECT_EQ(std::vector<uint16_t>(out, out + n), c.columns) << "type " << c.type;
    }
    uint16_t out[27] = {};
    // Type 1 has the longest list here, so an output array needs room for 27 columns.
    EXPECT_EQ(OnlineBoards_GetColumns(1, out), 27);
    EXPECT_EQ(out[26], 27);
    EXPECT_EQ(OnlineBoards_GetColumns(6, out), 14);
    EXPECT_EQ(OnlineBoards_GetColumns(5, out), 7);
}

}  // namespace
