/*
 * Checks a store that copies typed events into a fixed pool of nodes linked from oldest to newest.
 * An event may carry data in two areas, whose room is limited separately from the pool, and each
 * node is stamped with a capped and an uncapped game clock. The tests append events, advance the
 * clocks, expire by time, and then read the result through the links, the order numbers and cursor
 * searches. Store and clocks are shared by all tests, so the fixture resets them around each one,
 * and a hook collects the nodes that the store drops.
 */
#include "common/code/menus/eventstore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::vector<EVENT_NODE*> g_evicted;
// So far away that the capped clock runs freely; a test lowers it to see the cap work.
float g_periodEnd = 1.0e30f;

void NoteEvicted(EVENT_NODE* record) { g_evicted.push_back(record); }
float PeriodEnd() { return g_periodEnd; }

class EventStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_evicted.clear();
        g_periodEnd = 1.0e30f;
        const EVENT_STORE_HOOKS hooks = {NoteEvicted, PeriodEnd};
        EventStore_SetHooks(&hooks);
        // Also sets both clocks back to 0, which the tests rely on when they compare exact times.
        EventStore_Reset();
    }
    void TearDown() override
    {
        // The hooks go first, so the store stops calling into this fixture's globals before it is
        // emptied.
        EventStore_SetHooks(nullptr);
        EventStore_Reset();
    }

    // Marks each area with a number in its first four bytes. The buffers are larger than the
    // biggest payload, 88 bytes, and the type decides how much is taken. They vanish on return, so
    // a number read back later proves that the store holds its own copy.
    static void Append(int32_t type, int32_t first = 0, int32_t second = 0)
    {
        uint8_t a[128] = {};
        uint8_t b[128] = {};
        std::memcpy(a, &first, 4);
        std::memcpy(b, &second, 4);
        const EVENT_RECORD r = {type, {a, b}};
        EventStore_Record(&r);
    }
    // The area must have a payload, since a null one would be read here; tests check for null
    // first where it can happen.
    static int32_t Word(const EVENT_NODE* r, int32_t area)
    {
        int32_t w = 0;
        std::memcpy(&w, r->payload[area], 4);
        return w;
    }
};

// A size of 0 means that the type stores nothing in that area: 107 uses only the first, 106 only
// the second. The last three rows, 0, -1 and 112, lie outside the known types and must give 0 for
// both.
TEST_F(EventStoreTest, PayloadSizesFollowTheRecordType)
{
    struct Row { int32_t type; uint32_t first; uint32_t second; };
    const Row rows[] = {
        {1, 0, 44}, {5, 4, 44}, {6, 4, 44}, {9, 4, 44}, {10, 4, 44}, {12, 8, 44}, {15, 8, 44},
        {18, 0, 44}, {19, 0, 88}, {20, 0, 44}, {105, 0, 44}, {106, 0, 80}, {107, 28, 0}, {108, 8, 0},
        {109, 0, 44}, {110, 0, 44}, {111, 0, 44}, {0, 0, 0}, {-1, 0, 0}, {112, 0, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(EventStore_GetPayloadSize(r.type, 0), r.first) << "type " << r.type;
        EXPECT_EQ(EventStore_GetPayloadSize(r.type, 1), r.second) << "type " << r.type;
    }
}

TEST_F(EventStoreTest, AppendStampsBothClocksCopiesThePayloadsAndLinksNewest)
{
    GameClock_Advance(1, 2.0f);
    // The first argument tells whether the game clock runs. With 0 only the uncapped clock moves,
    // so the stamps are 2.0 and 2.0 + 0.5 = 2.5.
    GameClock_Advance(0, 0.5f);
    Append(9, 77, 88);
    EVENT_NODE* r = EventStore_GetNewest();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->type, 9);
    EXPECT_FLOAT_EQ(r->cappedTime, 2.0f) << "the capped clock stands while the game clock is stopped";
    EXPECT_FLOAT_EQ(r->uncappedTime, 2.5f);
    EXPECT_EQ(Word(r, 0), 77);
    EXPECT_EQ(Word(r, 1), 88);
    Append(107, 5);
    EXPECT_EQ(EventStore_GetNewest()->older, r);
    EXPECT_EQ(r->newer, EventStore_GetNewest());
    EXPECT_EQ(EventStore_GetNewest()->payload[1], nullptr) << "type 107 has no second-area payload";
    EXPECT_EQ(EventStore_GetOldest(), r);
}

TEST_F(EventStoreTest, CappedClockStopsAtThePeriodEndAndNeverGoesBack)
{
    g_periodEnd = 3.0f;
    GameClock_Advance(1, 2.0f);
    GameClock_Advance(1, 2.0f);
    EXPECT_FLOAT_EQ(GameClock_GetElapsedCapped(), 3.0f);
    EXPECT_FLOAT_EQ(GameClock_GetElapsed(), 4.0f);
    // An end that moves back behind the clock must not pull it along: it stays at 3.0 instead of
    // dropping to 1.0.
    g_periodEnd = 1.0f;
    GameClock_Advance(1, 1.0f);
    EXPECT_FLOAT_EQ(GameClock_GetElapsedCapped(), 3.0f);
}

TEST_F(EventStoreTest, FullPoolDropsTheOldestAndReportsIt)
{
    for (int32_t i = 0; i < EVENT_STORE_NODES; ++i) Append(107, i);
    EXPECT_EQ(EventStore_GetCount(), EVENT_STORE_NODES);
    EXPECT_TRUE(g_evicted.empty());
    // Fetched before the next append, because that one drops this node. Later only its address is
    // compared, as the node may be in use again by then.
    EVENT_NODE* oldest = EventStore_GetOldest();
    Append(107, 999);
    ASSERT_EQ(g_evicted.size(), 1u);
    EXPECT_EQ(g_evicted[0], oldest);
    EXPECT_EQ(EventStore_GetCount(), EVENT_STORE_NODES);
    EXPECT_EQ(Word(EventStore_GetOldest(), 0), 1);
    EXPECT_EQ(Word(EventStore_GetNewest(), 0), 999);
    // Past a wrap of the pool the walks still run oldest to newest.
    for (int32_t i = 0; i < 300; ++i) Append(i % 2 ? 107 : 108, 2000 + i);
    EVENT_NODE_REF c;
    ASSERT_TRUE(KeyTable_FindOwner(&c, 108));
    EXPECT_EQ(Word(HashId_Get(&c), 0), 2298);
    ASSERT_TRUE(EventNode_FindPrevOfKind(&c, 107, EVENT_STORE_NO_STOP));
    EXPECT_EQ(Word(HashId_Get(&c), 0), 2297);
    ASSERT_TRUE(EventNode_FindNextInKinds(&c, 108, 108, EVENT_STORE_NO_STOP));
    EXPECT_EQ(Word(HashId_Get(&c), 0), 2298);
    EXPECT_EQ(EventStore_GetOrder(EventStore_GetOldest()), 0);
    EXPECT_EQ(EventStore_GetOrder(EventStore_GetNewest()), EVENT_STORE_NODES - 1);
}

TEST_F(EventStoreTest, FullRingStoresTheRecordWithoutThePayloadAndFreesRoomAsRecordsGo)
{
    // 88-byte passes fill the 32 KiB second area before the pool is full.
    const int32_t fit = EVENT_STORE_RING1_BYTES / 88;
    for (int32_t i = 0; i < fit; ++i) Append(19, 0, i);
    EXPECT_NE(EventStore_GetNewest()->payload[1], nullptr);
    Append(19, 0, 1000);
    EXPECT_EQ(EventStore_GetNewest()->payload[1], nullptr) << "no room: the record is kept without its event";
    // Pruning releases the oldest events; the ring wraps and takes new ones again.
    GameClock_Advance(1, 1.0f);
    // The second number applies to the second area and is a point on the capped clock, not an age.
    // The records were stamped at 0.0, before 0.5, so their payloads go.
    const float thresholds[2] = {0.0f, 0.5f};
    EventStore_Expire(thresholds);
    EXPECT_EQ(EventStore_GetCount(), 0) << "every record was older than the threshold and is left without a payload";
    EXPECT_EQ(EventStore_GetRingUsed(1), 0u);
    Append(19, 0, 2000);
    ASSERT_NE(EventStore_GetNewest()->payload[1], nullptr);
    EXPECT_EQ(Word(EventStore_GetNewest(), 1), 2000);
}

TEST_F(EventStoreTest, RingWrapsAroundWithoutOverwritingLivePayloads)
{
    const int32_t fit = EVENT_STORE_RING1_BYTES / 88;
    for (int32_t i = 0; i < fit; ++i) Append(19, 0, i);
    // Release the older half, then fill again: the new payloads wrap to the ring's start.
    GameClock_Advance(1, 1.0f);
    for (int32_t i = 0; i < fit / 2; ++i) {
        EVENT_NODE* r = EventStore_GetOldest();
        // Only this node falls below -0.5 while the others still stand at 0.0, so each pass
        // expires exactly one record.
        r->cappedTime = -1.0f;  // made older than the threshold below
        const float t[2] = {0.0f, -0.5f};
        EventStore_Expire(t);
    }
    // Half of 372 is 186, which is just the number of places freed, so an error in wrapping would
    // write over one of the 186 older payloads.
    for (int32_t i = 0; i < fit / 2; ++i) Append(19, 0, 5000 + i);
    int32_t expect = fit / 2;
    int32_t seen = 0;
    for (EVENT_NODE* r = EventStore_GetOldest(); r != nullptr; r = r->newer, ++seen) {
        ASSERT_NE(r->payload[1], nullptr);
        // The first 186 nodes still hold 186 to 371, and the new ones follow from 5000. At seen =
        // 185 the value is 371, at seen = 186 it is 5000.
        EXPECT_EQ(Word(r, 1), seen < fit - fit / 2 ? expect + seen : 5000 + seen - (fit - fit / 2));
    }
    EXPECT_EQ(seen, fit);
}

TEST_F(EventStoreTest, PruneKeepsFirstAreaPayloadsAndYoungRecords)
{
    Append(9, 11, 1);    // whistle: both areas
    Append(106, 0, 2);   // marker: second area only
    GameClock_Advance(1, 5.0f);
    // Stamped at exactly 5.0, the threshold used below. Only earlier records expire, so this one
    // stays.
    Append(30, 0, 3);
    const float thresholds[2] = {0.0f, 5.0f};
    EventStore_Expire(thresholds);
    ASSERT_EQ(EventStore_GetCount(), 2);
    EVENT_NODE* whistle = EventStore_GetOldest();
    EXPECT_EQ(whistle->type, 9);
    EXPECT_EQ(whistle->payload[1], nullptr);
    EXPECT_EQ(Word(whistle, 0), 11) << "first-area payloads are never pruned by time";
    EXPECT_EQ(EventStore_GetNewest()->type, 30);
    ASSERT_EQ(g_evicted.size(), 1u) << "the marker lost its only payload and went";
    // The walks and the order skip the record that went from the middle.
    EVENT_NODE_REF c;
    EventStore_Last(&c);
    EXPECT_FALSE(EventNode_FindPrevOfKind(&c, 106, EVENT_STORE_NO_STOP));
    EventStore_Last(&c);
    // The stop type 106 no longer blocks the way, because its record has been unlinked from the
    // middle.
    ASSERT_TRUE(EventNode_FindPrevOfKind(&c, 9, 106));
    EXPECT_EQ(HashId_Get(&c), whistle);
    EXPECT_EQ(EventStore_GetOrder(whistle), 0);
    EXPECT_EQ(EventStore_GetOrder(EventStore_GetNewest()), 1);
    // A node that is no longer in the store has no place in the order and answers -1.
    EXPECT_EQ(EventStore_GetOrder(g_evicted[0]), -1);
}

TEST_F(EventStoreTest, CursorWalksStopAtTheStopType)
{
    // The chain runs 4, 106, 1, 30, so type 106 parts the oldest record from the two newest, and a
    // search with 106 as its stop cannot cross it.
    Append(4);
    Append(106);
    Append(1);
    Append(30);
    EVENT_NODE_REF c;
    EventStore_Last(&c);
    EXPECT_EQ(EventNode_Kind(&c), 30);
    EXPECT_TRUE(EventNode_FindPrevOfKind(&c, 1, 106));
    EXPECT_EQ(EventNode_Kind(&c), 1);
    EventStore_Last(&c);
    EXPECT_FALSE(EventNode_FindPrevOfKind(&c, 4, 106)) << "the start marker lies between";
    // A failed search empties the cursor, so it must be set again before the next walk.
    EXPECT_FALSE(HashId_IsSet(&c));
    EventStore_Last(&c);
    EXPECT_TRUE(EventNode_FindPrevOfKind(&c, 4, EVENT_STORE_NO_STOP));
    EXPECT_TRUE(EventNode_FindNextOfKind(&c, 30, EVENT_STORE_NO_STOP));
    HashId_Set(&c, EventStore_GetOldest());
    EXPECT_FALSE(EventNode_FindNextOfKind(&c, 30, 106));
    // Looks through the store itself and not from the cursor, which the failed search above has
    // just emptied.
    EXPECT_TRUE(KeyTable_FindOwner(&c, 106));
    EventNode_Prev(&c);
    EXPECT_EQ(EventNode_Kind(&c), 4);
    EventNode_Prev(&c);
    EXPECT_FALSE(HashId_IsSet(&c));
    EXPECT_EQ(EventNode_GetPayload(&c, 1), nullptr);
    // An empty cursor stays empty: stepping forward does not bring back the node it fell off.
    EventNode_Next(&c);
    EXPECT_FALSE(HashId_IsSet(&c));

    // The steps answer the node they leave; the newest search takes the newest node itself and
    // fails at a stop kind met first.
    EventStore_Last(&c);
    EVENT_NODE* newest = HashId_Get(&c);
    EXPECT_EQ(EventNode_Prev(&c), newest);
    EXPECT_EQ(EventNode_Kind(&c), 1);
    EXPECT_EQ(EventNode_Next(&c)->type, 1);
    EXPECT_EQ(HashId_Get(&c), newest);
    EXPECT_TRUE(EventStore_FindLatestOfKind(&c, 30, 106));
    EXPECT_EQ(HashId_Get(&c), newest);
    EXPECT_TRUE(EventStore_FindLatestOfKind(&c, 1, 106));
    EXPECT_FALSE(EventStore_FindLatestOfKind(&c, 4, 106)) << "the start marker lies between";
    EXPECT_FALSE(HashId_IsSet(&c));
    // Works although the cursor is empty, since this search begins at the newest node wherever the
    // cursor stood.
    EXPECT_TRUE(EventStore_FindLatestOfKind(&c, 4, EVENT_STORE_NO_STOP));
    EXPECT_EQ(HashId_Get(&c), EventStore_GetOldest());
    EXPECT_NE(EventStore_GetBlock(), nullptr);
}

TEST_F(EventStoreTest, ResetAndClearEmptyTheStore)
{
    GameClock_Advance(1, 2.0f);
    Append(1);
    EventStore_ClearData();
    EXPECT_EQ(EventStore_GetCount(), 0);
    EXPECT_EQ(EventStore_GetNewest(), nullptr);
    // Clearing removes the records but leaves the clocks running on; only the reset below takes
    // them back to 0.
    EXPECT_FLOAT_EQ(GameClock_GetElapsedCapped(), 2.0f);
    Append(1);
    EventStore_Reset();
    EXPECT_EQ(EventStore_GetCount(), 0);
    EXPECT_FLOAT_EQ(GameClock_GetElapsedCapped(), 0.0f);
    EXPECT_FLOAT_EQ(GameClock_GetElapsed(), 0.0f);
    EXPECT_TRUE(g_evicted.empty()) << "emptying the store is no eviction";
}

}  // namespace
