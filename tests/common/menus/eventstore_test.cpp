#include "common/code/menus/history.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::vector<HISTORY_RECORD*> g_evicted;
float g_periodEnd = 1.0e30f;

void NoteEvicted(HISTORY_RECORD* record) { g_evicted.push_back(record); }
float PeriodEnd() { return g_periodEnd; }

class History : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_evicted.clear();
        g_periodEnd = 1.0e30f;
        const HISTORY_HOOKS hooks = {NoteEvicted, PeriodEnd};
        History_SetHooks(&hooks);
        History_Reset();
    }
    void TearDown() override
    {
        History_SetHooks(nullptr);
        History_Reset();
    }

    static void Append(int32_t type, int32_t first = 0, int32_t second = 0)
    {
        uint8_t a[128] = {};
        uint8_t b[128] = {};
        std::memcpy(a, &first, 4);
        std::memcpy(b, &second, 4);
        const HISTORY_REQUEST r = {type, {a, b}};
        History_Append(&r);
    }
    static int32_t Word(const HISTORY_RECORD* r, int32_t area)
    {
        int32_t w = 0;
        std::memcpy(&w, r->payload[area], 4);
        return w;
    }
};

TEST_F(History, PayloadSizesFollowTheRecordType)
{
    struct Row { int32_t type; uint32_t first; uint32_t second; };
    const Row rows[] = {
        {1, 0, 44}, {5, 4, 44}, {6, 4, 44}, {9, 4, 44}, {10, 4, 44}, {12, 8, 44}, {15, 8, 44},
        {18, 0, 44}, {19, 0, 88}, {20, 0, 44}, {105, 0, 44}, {106, 0, 80}, {107, 28, 0}, {108, 8, 0},
        {109, 0, 44}, {110, 0, 44}, {0, 0, 0}, {-1, 0, 0}, {111, 0, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(History_GetPayloadSize(r.type, 0), r.first) << "type " << r.type;
        EXPECT_EQ(History_GetPayloadSize(r.type, 1), r.second) << "type " << r.type;
    }
}

TEST_F(History, AppendStampsBothClocksCopiesThePayloadsAndLinksNewest)
{
    History_AdvanceClock(1, 2.0f);
    History_AdvanceClock(0, 0.5f);
    Append(9, 77, 88);
    HISTORY_RECORD* r = History_GetNewest();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->type, 9);
    EXPECT_FLOAT_EQ(r->cappedTime, 2.0f) << "the capped clock stands while the game clock is stopped";
    EXPECT_FLOAT_EQ(r->uncappedTime, 2.5f);
    EXPECT_EQ(Word(r, 0), 77);
    EXPECT_EQ(Word(r, 1), 88);
    Append(107, 5);
    EXPECT_EQ(History_GetNewest()->older, r);
    EXPECT_EQ(r->newer, History_GetNewest());
    EXPECT_EQ(History_GetNewest()->payload[1], nullptr) << "type 107 has no second-area payload";
    EXPECT_EQ(History_GetOldest(), r);
}

TEST_F(History, CappedClockStopsAtThePeriodEndAndNeverGoesBack)
{
    g_periodEnd = 3.0f;
    History_AdvanceClock(1, 2.0f);
    History_AdvanceClock(1, 2.0f);
    EXPECT_FLOAT_EQ(GameClock_GetElapsedCapped(), 3.0f);
    EXPECT_FLOAT_EQ(GameClock_GetElapsed(), 4.0f);
    g_periodEnd = 1.0f;
    History_AdvanceClock(1, 1.0f);
    EXPECT_FLOAT_EQ(GameClock_GetElapsedCapped(), 3.0f);
}

TEST_F(History, FullPoolDropsTheOldestAndReportsIt)
{
    for (int32_t i = 0; i < HISTORY_RECORD_COUNT; ++i) Append(107, i);
    EXPECT_EQ(History_GetCount(), HISTORY_RECORD_COUNT);
    EXPECT_TRUE(g_evicted.empty());
    HISTORY_RECORD* oldest = History_GetOldest();
    Append(107, 999);
    ASSERT_EQ(g_evicted.size(), 1u);
    EXPECT_EQ(g_evicted[0], oldest);
    EXPECT_EQ(History_GetCount(), HISTORY_RECORD_COUNT);
    EXPECT_EQ(Word(History_GetOldest(), 0), 1);
    EXPECT_EQ(Word(History_GetNewest(), 0), 999);
    // Past a wrap of the pool the walks still run oldest to newest.
    for (int32_t i = 0; i < 300; ++i) Append(i % 2 ? 107 : 108, 2000 + i);
    HISTORY_CURSOR c;
    ASSERT_TRUE(HistoryCursor_FindNewest(&c, 108));
    EXPECT_EQ(Word(HistoryCursor_GetRecord(&c), 0), 2298);
    ASSERT_TRUE(HistoryCursor_FindOlder(&c, 107, HISTORY_NO_STOP));
    EXPECT_EQ(Word(HistoryCursor_GetRecord(&c), 0), 2297);
    ASSERT_TRUE(HistoryCursor_FindNewerRange(&c, 108, 108, HISTORY_NO_STOP));
    EXPECT_EQ(Word(HistoryCursor_GetRecord(&c), 0), 2298);
    EXPECT_EQ(History_GetOrder(History_GetOldest()), 0);
    EXPECT_EQ(History_GetOrder(History_GetNewest()), HISTORY_RECORD_COUNT - 1);
}

TEST_F(History, FullRingStoresTheRecordWithoutThePayloadAndFreesRoomAsRecordsGo)
{
    // 88-byte passes fill the 32 KiB second area before the pool is full.
    const int32_t fit = HISTORY_SECOND_AREA_BYTES / 88;
    for (int32_t i = 0; i < fit; ++i) Append(19, 0, i);
    EXPECT_NE(History_GetNewest()->payload[1], nullptr);
    Append(19, 0, 1000);
    EXPECT_EQ(History_GetNewest()->payload[1], nullptr) << "no room: the record is kept without its event";
    // Pruning releases the oldest events; the ring wraps and takes new ones again.
    History_AdvanceClock(1, 1.0f);
    const float thresholds[2] = {0.0f, 0.5f};
    History_Prune(thresholds);
    EXPECT_EQ(History_GetCount(), 0) << "every record was older than the threshold and is left without a payload";
    EXPECT_EQ(History_GetAreaUsed(1), 0u);
    Append(19, 0, 2000);
    ASSERT_NE(History_GetNewest()->payload[1], nullptr);
    EXPECT_EQ(Word(History_GetNewest(), 1), 2000);
}

TEST_F(History, RingWrapsAroundWithoutOverwritingLivePayloads)
{
    const int32_t fit = HISTORY_SECOND_AREA_BYTES / 88;
    for (int32_t i = 0; i < fit; ++i) Append(19, 0, i);
    // Release the older half, then fill again: the new payloads wrap to the ring's start.
    History_AdvanceClock(1, 1.0f);
    for (int32_t i = 0; i < fit / 2; ++i) {
        HISTORY_RECORD* r = History_GetOldest();
        r->cappedTime = -1.0f;  // made older than the threshold below
        const float t[2] = {0.0f, -0.5f};
        History_Prune(t);
    }
    for (int32_t i = 0; i < fit / 2; ++i) Append(19, 0, 5000 + i);
    int32_t expect = fit / 2;
    int32_t seen = 0;
    for (HISTORY_RECORD* r = History_GetOldest(); r != nullptr; r = r->newer, ++seen) {
        ASSERT_NE(r->payload[1], nullptr);
        EXPECT_EQ(Word(r, 1), seen < fit - fit / 2 ? expect + seen : 5000 + seen - (fit - fit / 2));
    }
    EXPECT_EQ(seen, fit);
}

TEST_F(History, PruneKeepsFirstAreaPayloadsAndYoungRecords)
{
    Append(9, 11, 1);    // whistle: both areas
    Append(106, 0, 2);   // marker: second area only
    History_AdvanceClock(1, 5.0f);
    Append(30, 0, 3);
    const float thresholds[2] = {0.0f, 5.0f};
    History_Prune(thresholds);
    ASSERT_EQ(History_GetCount(), 2);
    HISTORY_RECORD* whistle = History_GetOldest();
    EXPECT_EQ(whistle->type, 9);
    EXPECT_EQ(whistle->payload[1], nullptr);
    EXPECT_EQ(Word(whistle, 0), 11) << "first-area payloads are never pruned by time";
    EXPECT_EQ(History_GetNewest()->type, 30);
    ASSERT_EQ(g_evicted.size(), 1u) << "the marker lost its only payload and went";
    // The walks and the order skip the record that went from the middle.
    HISTORY_CURSOR c;
    HistoryCursor_AtNewest(&c);
    EXPECT_FALSE(HistoryCursor_FindOlder(&c, 106, HISTORY_NO_STOP));
    HistoryCursor_AtNewest(&c);
    ASSERT_TRUE(HistoryCursor_FindOlder(&c, 9, 106));
    EXPECT_EQ(HistoryCursor_GetRecord(&c), whistle);
    EXPECT_EQ(History_GetOrder(whistle), 0);
    EXPECT_EQ(History_GetOrder(History_GetNewest()), 1);
    EXPECT_EQ(History_GetOrder(g_evicted[0]), -1);
}

TEST_F(History, CursorWalksStopAtTheStopType)
{
    Append(4);
    Append(106);
    Append(1);
    Append(30);
    HISTORY_CURSOR c;
    HistoryCursor_AtNewest(&c);
    EXPECT_EQ(HistoryCursor_GetType(&c), 30);
    EXPECT_TRUE(HistoryCursor_FindOlder(&c, 1, 106));
    EXPECT_EQ(HistoryCursor_GetType(&c), 1);
    HistoryCursor_AtNewest(&c);
    EXPECT_FALSE(HistoryCursor_FindOlder(&c, 4, 106)) << "the start marker lies between";
    EXPECT_FALSE(HistoryCursor_IsValid(&c));
    HistoryCursor_AtNewest(&c);
    EXPECT_TRUE(HistoryCursor_FindOlder(&c, 4, HISTORY_NO_STOP));
    EXPECT_TRUE(HistoryCursor_FindNewer(&c, 30, HISTORY_NO_STOP));
    HistoryCursor_At(&c, History_GetOldest());
    EXPECT_FALSE(HistoryCursor_FindNewer(&c, 30, 106));
    EXPECT_TRUE(HistoryCursor_FindNewest(&c, 106));
    HistoryCursor_StepOlder(&c);
    EXPECT_EQ(HistoryCursor_GetType(&c), 4);
    HistoryCursor_StepOlder(&c);
    EXPECT_FALSE(HistoryCursor_IsValid(&c));
    EXPECT_EQ(HistoryCursor_GetPayload(&c, 1), nullptr);
    HistoryCursor_StepNewer(&c);
    EXPECT_FALSE(HistoryCursor_IsValid(&c));
}

TEST_F(History, ResetAndClearEmptyTheStore)
{
    History_AdvanceClock(1, 2.0f);
    Append(1);
    History_Clear();
    EXPECT_EQ(History_GetCount(), 0);
    EXPECT_EQ(History_GetNewest(), nullptr);
    EXPECT_FLOAT_EQ(GameClock_GetElapsedCapped(), 2.0f);
    Append(1);
    History_Reset();
    EXPECT_EQ(History_GetCount(), 0);
    EXPECT_FLOAT_EQ(GameClock_GetElapsedCapped(), 0.0f);
    EXPECT_FLOAT_EQ(GameClock_GetElapsed(), 0.0f);
    EXPECT_TRUE(g_evicted.empty()) << "emptying the store is no eviction";
}

}  // namespace
