#include "common/code/roster/rostertransfer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/teamrec.h"
#include "tests/common/roster/roster_fixture.h"

namespace {

class TransferTest : public RosterTest {
protected:
    void SetUp() override
    {
        RosterTest::SetUp();
        ASSERT_EQ(LoadSnapshot(Sample()), 1);
        std::memset(&src, 0, sizeof(src));
        src.flags = PLAYER_FLAG_CREATED | PLAYER_FLAG_IN_USE;
        src.lastName = last;
        src.firstName = first;
        src.college = Roster_GetCollege(1);
        src.team = Roster_FindTeamById(15, nullptr);
        src.height = 201.0f;
        src.weight = 222.0f;
        src.position = 3;
        for (int32_t i = 0; i < 50; ++i) src.arrays202[i] = static_cast<uint8_t>(40 + i);
        src.extension = ext;
        for (uint32_t i = 0; i < PLAYER_EXTENSION_SIZE; ++i) ext[i] = static_cast<uint8_t>(i * 3);
    }
    std::vector<uint8_t> Export()
    {
        std::vector<uint8_t> block(ROSTER_PLAYER_BLOCK_SIZE, 0xEE);
        uint32_t n = PlayerRec_ExportBlock(block.data(), &src);
        block.resize(n);
        return block;
    }
    char16_t last[16] = u"Okafor";
    char16_t first[16] = u"Emeka";
    uint8_t ext[PLAYER_EXTENSION_SIZE] = {};
    PLAYER_RECORD src;
};

TEST_F(TransferTest, ACreatedPlayerTravelsThroughItsBlock)
{
    std::vector<uint8_t> block = Export();
    ASSERT_EQ(block.size(), ROSTER_PLAYER_BLOCK_STRINGS + 14u + 12u);
    EXPECT_EQ(Image_Get(block, 12), Roster_GetCollege(1)->collegeId) << "the college travels as its id";
    EXPECT_EQ(Image_Get(block, 16), 15u) << "the club travels as its team id";

    PLAYER_RECORD* free = Roster_FindFreeCreatedSlot();
    ASSERT_NE(free, nullptr);
    const uint16_t id = free->playerId;
    PLAYER_RECORD* got = PlayerRec_ImportBlock(block.data(), static_cast<uint32_t>(block.size()));
    ASSERT_EQ(got, free);
    EXPECT_EQ(got->playerId, id) << "the slot keeps its own player id";
    EXPECT_EQ(std::u16string(got->lastName), u"Okafor");
    EXPECT_EQ(std::u16string(got->firstName), u"Emeka");
    EXPECT_NE(got->lastName, last);
    EXPECT_EQ(got->college, Roster_GetCollege(1));
    EXPECT_EQ(got->team, Roster_FindTeamById(15, nullptr));
    EXPECT_EQ(got->height, 201.0f);
    EXPECT_EQ(got->position, 3);
    EXPECT_EQ(std::memcmp(got->arrays202, src.arrays202, 50), 0);
    EXPECT_EQ(got->flags & (PLAYER_FLAG_CREATED | PLAYER_FLAG_IN_USE), PLAYER_FLAG_CREATED | PLAYER_FLAG_IN_USE);
    if (got->extension != nullptr) {
        EXPECT_EQ(std::memcmp(got->extension, ext, PLAYER_EXTENSION_SIZE), 0);
    }
}

TEST_F(TransferTest, ANonCreatedPlayerExportsNothingAndImportsAsNull)
{
    src.flags = PLAYER_FLAG_IN_USE;
    std::vector<uint8_t> block(ROSTER_PLAYER_BLOCK_SIZE, 0xEE);
    EXPECT_EQ(PlayerRec_ExportBlock(block.data(), &src), 0u);
    EXPECT_EQ(block, std::vector<uint8_t>(ROSTER_PLAYER_BLOCK_SIZE, 0xEE)) << "nothing written";
    src.flags = PLAYER_FLAG_CREATED;
    block = Export();
    block[8] &= static_cast<uint8_t>(~PLAYER_FLAG_CREATED);
    EXPECT_EQ(PlayerRec_ImportBlock(block.data(), static_cast<uint32_t>(block.size())), nullptr);
}

TEST_F(TransferTest, DamagedBlocksAreRefusedAndChangeNothing)
{
    const std::vector<uint8_t> good = Export();
    struct CASE {
        const char* what;
        uint32_t size;  // 0: the block's own
        uint32_t offset;
        uint32_t value;
    } cases[] = {
        {"shorter than the record", 499, 0, 0},
        {"last name before the strings", 0, 0, 100},
        {"last name beyond the block", 0, 0, 2000},
        {"first name misaligned", 0, 4, ROSTER_PLAYER_BLOCK_STRINGS + 1 - 4 + 1},
        {"extension not the block's copy", 0, 20, 40},
        {"a game record", 0, 24, 9},
        {"unterminated name", ROSTER_PLAYER_BLOCK_STRINGS + 6, 8, 0},
    };
    for (const CASE& c : cases) {
        std::vector<uint8_t> block = good;
        if (c.offset != 8) Image_Put(block, c.offset, c.value);
        uint32_t size = c.size != 0 ? c.size : static_cast<uint32_t>(block.size());
        std::vector<uint8_t> before = BufferBytes();
        EXPECT_EQ(PlayerRec_ImportBlock(block.data(), size), nullptr) << c.what;
        EXPECT_EQ(BufferBytes(), before) << c.what;
    }
}

TEST_F(TransferTest, NoFreeCreatedSlotGivesNull)
{
    std::vector<uint8_t> block = Export();
    int32_t imported = 0;
    while (PlayerRec_ImportBlock(block.data(), static_cast<uint32_t>(block.size())) != nullptr) ++imported;
    EXPECT_EQ(imported, Roster_CountCreatedSlots());
    EXPECT_EQ(Roster_FindFreeCreatedSlot(), nullptr);
}

TEST_F(TransferTest, TeamBlockSizesCountEveryCopyAndRoundUp)
{
    TEAM_RECORD* team = Roster_FindTeamById(5, nullptr);
    ASSERT_NE(team, nullptr);
    uint32_t fixed = 0, strings = 0;
    Roster_GetTeamBlockSizes(nullptr, team, nullptr, &fixed, &strings);
    uint32_t staff = 0;
    for (STAFF_RECORD* s : team->staff) staff += s != nullptr ? 1u : 0u;
    EXPECT_EQ(fixed, 212u + 572u + 500u * team->playerCount + 68u * staff);
    EXPECT_GT(strings, 0u);
    EXPECT_EQ(Roster_GetTeamBlockSize(team, nullptr, nullptr), (fixed + strings + 3u) & ~3u);
    EXPECT_EQ(Roster_GetTeamBlockSize(team, nullptr, nullptr) % 4u, 0u);
    EXPECT_EQ(Roster_GetTeamBlockSize(nullptr, team, nullptr), 0u);
    ARENA_RECORD* arena = Roster_GetRecord60(0);
    uint32_t withArena = 0, arenaStrings = 0;
    Roster_GetTeamBlockSizes(arena, team, team, &withArena, &arenaStrings);
    EXPECT_EQ(withArena, 2u * fixed - 212u + 60u);
    EXPECT_LE(Roster_GetTeamBlockSize(team, nullptr, nullptr), Roster_GetMaxTeamBlockSize());
}

}  // namespace
