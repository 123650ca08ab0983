// The arena audio table's reservation: the generic record, then the league arenas of the roster
// in roster order; a full table and repeated ids; a second run gives the same table.
#include "common/code/arena/arenaaudio.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/audio/arenatable.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"
#include "tools/roster/rosterwriter.h"

namespace {

struct ARENA_SPEC {
    int32_t kind;
    int32_t id;
};

class ArenaAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        Roster_Init();
    }
    void TearDown() override
    {
        ArenaTable_ClearAll();
        Roster_Shutdown();
        StandIn_Reset();
    }
    // A roster whose arena table holds these records, in order.
    void LoadArenas(const std::vector<ARENA_SPEC>& arenas)
    {
        ROSTER_WRITER writer;
        RosterWriter_BuildSample(&writer);
        writer.SetCount(ROSTER_TABLE_ARENAS, static_cast<int32_t>(arenas.size()));
        for (size_t i = 0; i < arenas.size(); ++i) {
            auto* a = writer.As<ARENA_RECORD>(ROSTER_TABLE_ARENAS, static_cast<int32_t>(i));
            a->kind = static_cast<uint8_t>(arenas[i].kind);
            a->arenaId = static_cast<uint16_t>(arenas[i].id);
        }
        const std::vector<uint8_t> block = RosterWriter_WriteSnapshot(writer.Write());
        ASSERT_EQ(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1), 1);
        ASSERT_EQ(Roster_GetRecord60Count(), static_cast<int32_t>(arenas.size()));
    }
    static std::vector<int32_t> Keys()
    {
        std::vector<int32_t> keys;
        for (const ARENA_TABLE_ENTRY& e : ArenaTable_Get()->entries) keys.push_back(e.key);
        return keys;
    }
    static std::vector<int32_t> KeysAndCounts()
    {
        std::vector<int32_t> out;
        for (const ARENA_TABLE_ENTRY& e : ArenaTable_Get()->entries) {
            out.push_back(e.key);
            for (const ARENA_TABLE_LIST& l : e.lists) out.push_back(l.count);
        }
        return out;
    }
};

TEST_F(ArenaAudioTest, LeagueArenasTakeTheRecordsAfterTheGenericOneInRosterOrder)
{
    // Kinds 3 to 5 are outdoor courts and kind 1 another kind: only kind 0 is reserved; an id met
    // twice keeps its first record.
    LoadArenas({{0, 40}, {3, 41}, {0, 12}, {1, 43}, {0, 40}, {5, 44}, {0, 7}});
    ArenaTable_Add(99, 0, 5);  // left from before: the reservation empties the table first
    ArenaAudio_ReserveRecords();
    std::vector<int32_t> want(ARENA_TABLE_ENTRIES, ARENA_TABLE_FREE);
    want[0] = ARENA_TABLE_DEFAULT_KEY;
    want[1] = 40;
    want[2] = 12;
    want[3] = 7;
    EXPECT_EQ(Keys(), want);
    EXPECT_EQ(Arena_CountOfKinds(ARENA_KIND_MASK_LEAGUE), 4);
    EXPECT_EQ(Arena_CountOfKinds(1u << 3 | 1u << 5), 2);
    EXPECT_EQ(Arena_GetNthOfKinds(ARENA_KIND_MASK_LEAGUE, 2)->arenaId, 40);
    EXPECT_EQ(Arena_GetNthOfKinds(ARENA_KIND_MASK_LEAGUE, 4), nullptr);
    EXPECT_EQ(Arena_GetNthOfKinds(ARENA_KIND_MASK_LEAGUE, -1), nullptr);
    for (const ARENA_TABLE_ENTRY& e : ArenaTable_Get()->entries)
        for (const ARENA_TABLE_LIST& l : e.lists) EXPECT_EQ(l.count, 0) << "a reservation appends nothing";
}

TEST_F(ArenaAudioTest, ThirtyArenasFillTheTableAndAThirtyFirstFallsBackToTheGenericRecord)
{
    std::vector<ARENA_SPEC> arenas;
    for (int32_t i = 0; i < 31; ++i) arenas.push_back({0, 100 + i});
    LoadArenas(arenas);
    ArenaAudio_ReserveRecords();
    const std::vector<int32_t> keys = Keys();
    ASSERT_EQ(keys[0], ARENA_TABLE_DEFAULT_KEY);
    for (int32_t i = 0; i < 30; ++i) EXPECT_EQ(keys[1 + i], 100 + i) << "record " << 1 + i;
    EXPECT_EQ(ArenaTable_FindOrCreate(130, 0), -1) << "the 31st arena has no record";
    EXPECT_EQ(ArenaTable_Add(130, 4, 9), 0) << "additions under its id fail";
    ArenaTable_Add(ARENA_TABLE_DEFAULT_KEY, 4, 9);
    EXPECT_EQ(ArenaTable_Count(130, 4), 0);
    EXPECT_EQ(ArenaTable_Count(ARENA_TABLE_DEFAULT_KEY, 4), 1) << "its lookups use the generic record";

    // Running the step again empties the table first and gives the same keys and counts.
    ArenaAudio_ReserveRecords();
    const std::vector<int32_t> first = KeysAndCounts();
    ArenaTable_Add(101, 2, 5);
    ArenaTable_Add(7, 0, 0);
    ArenaAudio_ReserveRecords();
    EXPECT_EQ(KeysAndCounts(), first);
}

TEST_F(ArenaAudioTest, WithoutArenaRecordsOnlyTheGenericRecordIsReserved)
{
    ArenaAudio_ReserveRecords();
    std::vector<int32_t> want(ARENA_TABLE_ENTRIES, ARENA_TABLE_FREE);
    want[0] = ARENA_TABLE_DEFAULT_KEY;
    EXPECT_EQ(Keys(), want);
}

}  // namespace
