// The arena sound table: entries by arena key with their twelve short lists, the save-data block
// and its checked import, the default key's lists and the announcement state.
#include "common/code/audio/arenatable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/audio/audioobjects.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"
#include "core/random.h"

namespace {

class ArenaTable : public ::testing::Test {
public:
    void SetUp() override {
        StandIn_Reset();
        ArenaTable_Init();
    }
    void TearDown() override {
        ArenaTable_Shutdown();
        StandIn_Reset();
    }
};

TEST_F(ArenaTable, AThirtySecondKeyAndASixthValueAreRefused) {
    EXPECT_EQ(ArenaTable_Get()->entries[0].key, ARENA_TABLE_DEFAULT_KEY) << "the init reserves the generic record";
    // The init already occupies one entry, so the table is cleared to leave room for all 31 keys.
    ArenaTable_ClearAll();
    for (int32_t key = 0; key < ARENA_TABLE_ENTRIES; ++key) ASSERT_EQ(ArenaTable_Add(100 + key, 0, 0), 1) << key;
    EXPECT_EQ(ArenaTable_Add(500, 0, 7), 0) << "a 32nd key";
    EXPECT_EQ(ArenaTable_FindOrCreate(500, 0), -1);
    EXPECT_EQ(ArenaTable_Count(100, 0), 0) << "a value of 0 is not stored, but the entry is made";
    for (int32_t v = 1; v <= ARENA_TABLE_LIST_VALUES; ++v) ASSERT_EQ(ArenaTable_Add(101, 3, v * 10), 1);
    EXPECT_EQ(ArenaTable_Add(101, 3, 60), 0) << "a sixth value";
    EXPECT_EQ(ArenaTable_Count(101, 3), 5);
    // Keys were added in order from 100, so key 101 sits in entry 1. Its fifth value is still 5 *
    // 10.
    EXPECT_EQ(ArenaTable_Get()->entries[1].lists[3].values[4], 50) << "unchanged";
    // Lists are numbered 0 to 11.
    EXPECT_EQ(ArenaTable_Add(101, 12, 1), 0) << "no thirteenth list";
    // A key of -1 marks a free entry and so cannot be used as a real key.
    EXPECT_EQ(ArenaTable_FindOrCreate(-1, 0), -1);
}

TEST_F(ArenaTable, ExportThenImportRestoresTheTableExactlyAndABadBlockIsRefusedUnchanged) {
    ArenaTable_Add(ARENA_TABLE_DEFAULT_KEY, 2, 7);
    ArenaTable_Add(36, 11, 9);
    ArenaTable_Add(36, 11, 4);
    // The size is 31 entries of 292 bytes. An entry has 73 words: the key, then 12 lists of a
    // count and 5 values each.
    ASSERT_EQ(ArenaTable_SaveSize(), 9052);
    std::vector<uint8_t> saved(ArenaTable_SaveSize());
    ArenaTable_Export(saved.data());
    ArenaTable_ClearAll();
    EXPECT_EQ(ArenaTable_Count(36, 11), 0);
    ASSERT_EQ(ArenaTable_Import(saved.data()), 1);
    // A second export is compared byte for byte, which covers the entries and values that the
    // counts do not show.
    std::vector<uint8_t> again(ArenaTable_SaveSize());
    ArenaTable_Export(again.data());
    EXPECT_EQ(again, saved);
    EXPECT_EQ(ArenaTable_Get()->entries[5].key, ARENA_TABLE_FREE) << "free entries keep key -1";

    // List n has its count at word 1 + 6 * n. For entry 1 and list 11 that is word 67, at byte 292
    // + 268 = 560.
    auto at = [](int32_t entry, int32_t word) { return static_cast<uint32_t>(292 * entry + 4 * word); };
    const struct {
        const char* name;
        uint32_t offset;
        int32_t value;
    } bad[] = {
        {"a list count of six", at(1, 1 + 6 * 11), 6},
        {"a negative count", at(0, 1), -3},
        {"a key below -1", at(4, 0), -7},
        {"a key twice", at(3, 0), 36},
    };
    for (const auto& c : bad) {
        // Each case changes one word of a good block, so the refusal has a single cause. Entry 1
        // holds key 36, and writing 36 into entry 3 makes the duplicate.
        std::vector<uint8_t> block = saved;
        std::memcpy(block.data() + c.offset, &c.value, 4);
        // The extra key makes the table differ from the saved block, so an import that copied
        // anything before refusing would show up in the comparison.
        ArenaTable_Add(77, 0, 1);
        std::vector<uint8_t> before(ArenaTable_SaveSize());
        ArenaTable_Export(before.data());
        const char* reason = nullptr;
        EXPECT_EQ(ArenaTable_Import(block.data(), &reason), 0) << c.name;
        EXPECT_NE(reason, nullptr) << c.name;
        std::vector<uint8_t> after(ArenaTable_SaveSize());
        ArenaTable_Export(after.data());
        EXPECT_EQ(after, before) << c.name << ": the table stays as it was";
    }
}

TEST_F(ArenaTable, APickDrawsFromTheDefaultListWhenTheArenaHasNoneAndAnswersNoChoice) {
    ArenaTable_Add(ARENA_TABLE_DEFAULT_KEY, 4, 3);
    ArenaTable_Add(ARENA_TABLE_DEFAULT_KEY, 4, 8);
    Rand_GlobalSeed(5);
    // The first number after seed 5 is the reference: if the next draw gives it again, the pick
    // has drawn nothing.
    const uint64_t first = Rand_GlobalNext64();
    Rand_GlobalSeed(5);
    // The result is 0, meaning no choice, even though the default list has two values and a draw
    // is made.
    EXPECT_EQ(ArenaTable_Pick(36, 4, -1, 0.0f), 0);
    EXPECT_NE(Rand_GlobalNext64(), first) << "the draw from the default list advanced the generator";
    Rand_GlobalSeed(5);
    EXPECT_EQ(ArenaTable_Pick(36, 5, -1, 0.0f), 0);
    EXPECT_EQ(Rand_GlobalNext64(), first) << "an empty list draws nothing";
    ARENA_RECORD arena{};
    arena.arenaId = 36;
    EXPECT_EQ(Arena_GetSoundKey(&arena), 36);
    // Without an arena the key is -1, which the table does not accept as an entry.
    EXPECT_EQ(Arena_GetSoundKey(nullptr), -1);
}

TEST_F(ArenaTable, TheAnnouncementNeverPlaysAndResetsToNoLine) {
    EXPECT_EQ(ArenaTable_IsPlaying(), 0);
    ArenaTable_Update(1.0f);
    ArenaTable_Reset();
    EXPECT_EQ(ArenaTable_IsPlaying(), 0);
    ArenaTable_Shutdown();
    // Shutdown frees the reserved default entry as well.
    EXPECT_EQ(ArenaTable_Get()->entries[0].key, ARENA_TABLE_FREE);
    // The table is set up again so that TearDown has an initialised one to shut down.
    ArenaTable_Init();
}

TEST(AudioObjects, BothHandlersGoInAtTheFrontOnceAndAcceptWhatTheyLoad) {
    ZQRESOURCEHANDLER* head = &Resource_GetGlobal()->handlers;
    EXPECT_EQ(AudioObject_RegisterHandlers(), 1);
    EXPECT_EQ(AudioObject_RegisterHandlers(), 1);
    EXPECT_EQ(ResourceHandler_Find(head, AUDIO_OBJECT_RESOURCE_TYPE), AudioObject_GetHandler());
    EXPECT_EQ(ResourceHandler_Find(head, AUDIO_SOUND_SET_RESOURCE_TYPE), AudioObject_GetSoundSetHandler());
    EXPECT_EQ(head->next, AudioObject_GetSoundSetHandler()) << "the last registered is first";
    // These calls pass null for both arguments, so the answer of 1 cannot depend on any resource
    // data.
    EXPECT_EQ(AudioObject_GetHandler()->Load(nullptr, nullptr), 1);
    EXPECT_EQ(AudioObject_GetSoundSetHandler()->Unload(nullptr, nullptr), 1);
    EXPECT_EQ(AudioObject_UnregisterHandlers(), 1);
    EXPECT_EQ(ResourceHandler_Find(head, AUDIO_OBJECT_RESOURCE_TYPE), nullptr);
    // An unlinked handler points to itself, which shows that it is in no list.
    EXPECT_EQ(AudioObject_GetHandler()->next, AudioObject_GetHandler());
}

}  // namespace
