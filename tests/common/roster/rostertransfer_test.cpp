/*
 * Moves single created players and whole created teams out of a roster into flat byte blocks and
 * back, and compares what arrives with what left. Two fixtures each load a snapshot, export a
 * record into an oversized buffer cut to the returned length, then import it as it is or after
 * damage. References inside a block are relative or are indices, so the tests read them back by
 * byte offset. Refusals are checked by comparing the roster's whole buffer before and after the
 * call. The last test replaces the entire roster through a callback and looks for the created team
 * in the new one.
 */
#include "common/code/roster/rostertransfer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/code/roster/packeddate.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/teamrec.h"
#include "core/wstr.h"
#include "tests/common/roster/roster_fixture.h"
#include "tests/support/league_teams.h"
#include "hpl/code/gamemodes/season.h"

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
        // Each of the 50 bytes gets its own value, 40 to 89, so a copy that is shifted or cut
        // short fails the later memcmp.
        for (int32_t i = 0; i < 50; ++i) src.arrays202[i] = static_cast<uint8_t>(40 + i);
        src.extension = ext;
        for (uint32_t i = 0; i < PLAYER_EXTENSION_SIZE; ++i) ext[i] = static_cast<uint8_t>(i * 3);
    }
    std::vector<uint8_t> Export()
    {
        // The buffer starts larger than needed and is cut to the returned length, so a refused
        // export comes back as an empty vector. The 0xEE fill makes bytes that were not written
        // easy to tell from zeros.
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
    // Both names travel with their terminators in 2-byte units: 7 units make 14 bytes for the last
    // name and 6 units make 12 for the first.
    ASSERT_EQ(block.size(), ROSTER_PLAYER_BLOCK_STRINGS + 14u + 12u);
    EXPECT_EQ(Image_Get(block, 12), Roster_GetCollege(1)->collegeId) << "the college travels as its id";
    EXPECT_EQ(Image_Get(block, 16), 15u) << "the club travels as its team id";

    PLAYER_RECORD* free = Roster_FindFreeCreatedSlot();
    ASSERT_NE(free, nullptr);
    // The id is read before the import because the import fills this same slot, and afterwards
    // there would be nothing to compare with.
    const uint16_t id = free->playerId;
    PLAYER_RECORD* got = PlayerRec_ImportBlock(block.data(), static_cast<uint32_t>(block.size()));
    ASSERT_EQ(got, free);
    EXPECT_EQ(got->playerId, id) << "the slot keeps its own player id";
    EXPECT_EQ(std::u16string(got->lastName), u"Okafor");
    EXPECT_EQ(std::u16string(got->firstName), u"Emeka");
    // This compares pointers, not text: the imported name must not refer to the exporter's own
    // array, which does not belong to the roster.
    EXPECT_NE(got->lastName, last);
    EXPECT_EQ(got->college, Roster_GetCollege(1));
    EXPECT_EQ(got->team, Roster_FindTeamById(15, nullptr));
    EXPECT_EQ(got->height, 201.0f);
    EXPECT_EQ(got->position, 3);
    EXPECT_EQ(std::memcmp(got->arrays202, src.arrays202, 50), 0);
    EXPECT_EQ(got->flags & (PLAYER_FLAG_CREATED | PLAYER_FLAG_IN_USE), PLAYER_FLAG_CREATED | PLAYER_FLAG_IN_USE);
    // The extension bytes are compared only when the imported player has an extension; the test
    // accepts a slot without one.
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
    // The created flag alone is enough to get a block here; the in-use flag is not set. The flag
    // is then cleared inside the block, at the low byte of the flags at offset 8, so the import
    // has to judge the block by its own contents.
    src.flags = PLAYER_FLAG_CREATED;
    block = Export();
    block[8] &= static_cast<uint8_t>(~PLAYER_FLAG_CREATED);
    EXPECT_EQ(PlayerRec_ImportBlock(block.data(), static_cast<uint32_t>(block.size())), nullptr);
}

TEST_F(TransferTest, DamagedBlocksAreRefusedAndChangeNothing)
{
    const std::vector<uint8_t> good = Export();
    // A reference is stored as its target minus its own position plus 1. The misaligned row
    // therefore resolves to 4 + (ROSTER_PLAYER_BLOCK_STRINGS - 2) - 1, one byte past the start of
    // the strings and so odd. The unterminated row leaves 6 bytes of strings, three characters,
    // which is too few for either name to reach its terminator.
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
        // Offset 8 marks the row that damages only the size. Every other row stores its value, and
        // offset 0 is a real target here, the last name's reference.
        if (c.offset != 8) Image_Put(block, c.offset, c.value);
        uint32_t size = c.size != 0 ? c.size : static_cast<uint32_t>(block.size());
        // The roster is captured anew for each row, so a change is reported against the row that
        // caused it.
        std::vector<uint8_t> before = BufferBytes();
        EXPECT_EQ(PlayerRec_ImportBlock(block.data(), size), nullptr) << c.what;
        EXPECT_EQ(BufferBytes(), before) << c.what;
    }
}

TEST_F(TransferTest, NoFreeCreatedSlotGivesNull)
{
    std::vector<uint8_t> block = Export();
    // Each successful import uses up one created slot, so the same block can be imported until
    // none is left. The count then has to match the number of created slots, which also shows that
    // they all started free.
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
    // The fixed part is a 212-byte header, one 572-byte team record, 500 bytes a player and 68
    // bytes a staff member. Empty staff slots take no space, which is why they are counted out
    // above.
    EXPECT_EQ(fixed, 212u + 572u + 500u * team->playerCount + 68u * staff);
    EXPECT_GT(strings, 0u);
    // Adding 3 and clearing the low two bits rounds up to a multiple of 4: 1001 becomes 1004, and
    // 1000 stays 1000.
    EXPECT_EQ(Roster_GetTeamBlockSize(team, nullptr, nullptr), (fixed + strings + 3u) & ~3u);
    EXPECT_EQ(Roster_GetTeamBlockSize(team, nullptr, nullptr) % 4u, 0u);
    // The first team is required: a block with only a second team has size 0.
    EXPECT_EQ(Roster_GetTeamBlockSize(nullptr, team, nullptr), 0u);
    ARENA_RECORD* arena = Roster_GetRecord60(0);
    uint32_t withArena = 0, arenaStrings = 0;
    Roster_GetTeamBlockSizes(arena, team, team, &withArena, &arenaStrings);
    // The same team passed twice is counted twice, but both copies share one header, so 212 is
    // taken off once. The arena record adds 60.
    EXPECT_EQ(withArena, 2u * fixed - 212u + 60u);
    EXPECT_LE(Roster_GetTeamBlockSize(team, nullptr, nullptr), Roster_GetMaxTeamBlockSize());
}

// A league with a created team of 9 players, an empty created team and 9 free created-team
// player slots.
class TeamTransferTest : public RosterTest {
protected:
    void SetUp() override
    {
        RosterTest::SetUp();
        ASSERT_EQ(LoadSnapshot(CreatedTeams()), 1);
        source = Roster_FindTeamById(800, nullptr);
        target = Roster_FindTeamById(801, nullptr);
        ASSERT_NE(source, nullptr);
        ASSERT_NE(target, nullptr);
        ASSERT_EQ(source->playerCount, 9);
        // The free slots match the source's nine players exactly, so one import fills them all and
        // a single slot fewer is enough to have the block refused.
        ASSERT_EQ(Roster_CountFreeTeamPlayerSlots(), 9);
    }
    std::vector<uint8_t> CreatedTeams()
    {
        ROSTER_WRITER writer;
        RosterWriter_BuildCreatedTeams(&writer);
        return writer.Write();
    }
    std::vector<uint8_t> Export(const TEAM_RECORD* team)
    {
        std::vector<uint8_t> block(ROSTER_MAX_TEAM_BLOCK_SIZE, 0xEE);
        // The export returns the number of bytes it used, and 0 when it refuses, so the vector
        // ends up holding just the block.
        block.resize(RosterTeam_ExportBlock(block.data(), static_cast<uint32_t>(block.size()), team));
        return block;
    }
    int32_t Import(const std::vector<uint8_t>& block, TEAM_RECORD* to)
    {
        return RosterTeam_ImportBlock(block.data(), static_cast<uint32_t>(block.size()), to);
    }
    // The block's team record and its table-2 records.
    static uint32_t TeamAt(const std::vector<uint8_t>& block) { return 6u * 8u + 4u + Image_Get(block, 6u * 8u + 4u) - 1u; }
    // Table entries are 8 bytes, a count followed by a relative reference at +4; players are entry
    // 2 and teams entry 6. A reference counts from its own position plus 1, so a value of 101
    // stored at offset 20 points to 20 + 101 - 1 = 120. Player records then follow each other
    // every 500 bytes.
    static uint32_t PlayerAt(const std::vector<uint8_t>& block, int32_t i)
    {
        return 2u * 8u + 4u + Image_Get(block, 2u * 8u + 4u) - 1u + 500u * static_cast<uint32_t>(i);
    }
    TEAM_RECORD* source = nullptr;
    TEAM_RECORD* target = nullptr;
};

TEST_F(TeamTransferTest, AnExportedTeamImportsWithTheSameValuesInNewSlots)
{
    std::vector<PLAYER_RECORD> before;
    // These are copies of the records by value, taken before anything is exported. Their name
    // pointers still refer to the roster's strings, and the last check of this test uses the
    // copies to show that the source players did not change.
    for (int32_t i = 0; i < source->playerCount; ++i) before.push_back(*source->players[i]);
    std::vector<uint8_t> block = Export(source);
    ASSERT_EQ(block.size(), Roster_GetTeamBlockSize(source, nullptr, nullptr));

    ASSERT_EQ(Import(block, target), 1);
    EXPECT_EQ(target->teamId, 801) << "the target keeps its own team id";
    EXPECT_EQ(target->kind, TEAM_KIND_CREATED);
    EXPECT_EQ(target->seasonCounters[0], 0) << "wins start at 0";
    EXPECT_EQ(target->seasonCounters[1], 0) << "losses start at 0";
    EXPECT_EQ(std::u16string(target->name1), u"Sky Hawks");
    EXPECT_EQ(std::u16string(target->name2), u"SKY");
    EXPECT_EQ(target->bytes256[3], source->bytes256[3]);
    EXPECT_EQ(target->float252, source->float252);
    // The block carries the arena as an index, so the import has to turn it back into a pointer to
    // the same arena record.
    EXPECT_EQ(target->arena, source->arena);
    ASSERT_EQ(target->playerCount, 9);
    EXPECT_EQ(Roster_CountFreeTeamPlayerSlots(), 0);

    for (int32_t i = 0; i < 9; ++i) {
        const PLAYER_RECORD& was = before[static_cast<size_t>(i)];
        const PLAYER_RECORD* got = target->players[i];
        ASSERT_NE(got, nullptr);
        EXPECT_NE(got, source->players[i]) << "a new slot";
        EXPECT_NE(got->flags & PLAYER_FLAG_TEAM_SLOT, 0) << "the slot keeps its own flags";
        EXPECT_NE(got->flags & PLAYER_FLAG_IN_USE, 0);
        EXPECT_EQ(std::u16string(got->lastName), std::u16string(was.lastName));
        EXPECT_EQ(std::u16string(got->firstName), std::u16string(was.firstName));
        EXPECT_EQ(got->college, was.college);
        EXPECT_EQ(got->team, target) << "the player plays for the team that lists him";
        // Only the weight loses its fraction, so 222.7 would arrive as 222; the height is expected
        // back unchanged.
        EXPECT_EQ(got->weight, std::trunc(was.weight)) << "weights become whole pounds";
        EXPECT_EQ(got->height, was.height);
        EXPECT_EQ(got->position, was.position);
        EXPECT_EQ(got->word56, was.word56);
        EXPECT_EQ(std::memcmp(got->ratings, was.ratings, sizeof(was.ratings)), 0);
        EXPECT_EQ(std::memcmp(got->contract, was.contract, sizeof(was.contract)), 0);
        EXPECT_NE(got->playerId, was.playerId) << "player ids stay one a player";
    }
    for (int32_t g = 0; g < 7; ++g) {
        for (int32_t k = 0; k < 5; ++k) {
            int32_t at = -1;
            // This turns the source's line-up pointer into a position in its player list, and
            // leaves -1 for an empty slot. If the source's slot holds players[7], the target's
            // slot must hold its own players[7] and not the source's record.
            for (int32_t i = 0; i < 9; ++i) at = source->lineup[g][k] == source->players[i] ? i : at;
            EXPECT_EQ(target->lineup[g][k], at >= 0 ? target->players[at] : nullptr) << "line-up slot " << g << "/" << k;
        }
    }
    for (uint32_t s = 0; s < TEAM_STAFF_SLOTS; ++s) {
        if (source->staff[s] == nullptr) {
            EXPECT_EQ(target->staff[s], nullptr);
            continue;
        }
        ASSERT_NE(target->staff[s], nullptr) << "slot " << s << " takes a free record of the role";
        EXPECT_NE(target->staff[s], source->staff[s]);
        // The first 8 of the 68 bytes are left out because the two records keep their own name
        // references; the names are compared as text below. The remaining 60 bytes must match
        // exactly.
        EXPECT_EQ(std::memcmp(reinterpret_cast<uint8_t*>(target->staff[s]) + 8,
                              reinterpret_cast<uint8_t*>(source->staff[s]) + 8, 60), 0) << "slot " << s;
        EXPECT_EQ(std::u16string(target->staff[s]->firstName), std::u16string(source->staff[s]->firstName));
        EXPECT_EQ(std::u16string(target->staff[s]->lastName), std::u16string(source->staff[s]->lastName));
    }
    EXPECT_NE(RosterStrings_Contains(target->staff[0]->lastName), 0) << "a name the dictionaries lack goes to the string area";
    EXPECT_EQ(RosterStrings_Contains(target->staff[0]->firstName), 0) << "a known name is the dictionary's";
    // Resetting the created team renames its head coach: the dictionary's shared string stays.
    const char16_t* shared = target->staff[0]->firstName;
    // The text is copied before the reset, since the pointer alone would show whatever was written
    // over the string.
    const std::u16string sharedText(shared);
    TeamRec_ResetCreated(target);
    EXPECT_EQ(std::u16string(shared), sharedText) << "the dictionary's text is not written over";
    EXPECT_NE(target->staff[0]->firstName, shared);
    EXPECT_NE(RosterStrings_Contains(target->staff[0]->firstName), 0) << "the coach's default name is his own";
    // The source players must still match byte for byte after both the import and the reset of the
    // target.
    for (int32_t i = 0; i < 9; ++i) EXPECT_EQ(std::memcmp(source->players[i], &before[static_cast<size_t>(i)], 500), 0);
}

TEST_F(TeamTransferTest, TheExportedFormCarriesIndicesAndTheAge)
{
    GameMode_SetType(2);  // franchise: the age comes from the calendar
    Season_SetCurrentDate(Date_Make(2015, 7, 1, 12, 0));
    PLAYER_RECORD* first = source->players[0];
    // The birth month sits in bits 27 to 30 of word52; the other bits are kept.
    first->word52 = (first->word52 & ~(0xFu << 27)) | (3u << 27);  // born in March 1990: 25
    // The mask 0x1FFE0 covers bits 5 to 16, the 12 bits of the birth year. On the date set above
    // the player has had his birthday, so his age is 2015 - 1990 = 25 and the exported year is
    // 2008 - 25 = 1983.
    first->word56 = (first->word56 & ~0x1FFE0u) | (1990u << 5);
    std::vector<uint8_t> block = Export(source);
    ASSERT_FALSE(block.empty());
    EXPECT_EQ((Image_Get(block, PlayerAt(block, 0) + 56) >> 5) & 0xFFFu, 1983u) << "2008 less the age of 25";
    EXPECT_EQ((first->word56 >> 5) & 0xFFFu, 1990u) << "the source keeps its birth year";

    const uint32_t team = TeamAt(block);
    EXPECT_EQ(static_cast<int32_t>(Image_Get(block, team + 160)), 1) << "the arena as its index in table 5";
    EXPECT_EQ(static_cast<int32_t>(Image_Get(block, team + 312)), 0) << "a starter as its list index";
    // The line-up starts at offset 312 with five 4-byte slots a group, so 332 is the first slot of
    // the second group and 336 the slot after it.
    EXPECT_EQ(static_cast<int32_t>(Image_Get(block, team + 332)), 7);
    EXPECT_EQ(static_cast<int32_t>(Image_Get(block, team + 336)), -1) << "an empty line-up slot";
    EXPECT_EQ(static_cast<int32_t>(Image_Get(block, PlayerAt(block, 0) + 12)), Roster_GetCollegeIndex(first->college));
    EXPECT_EQ(static_cast<int32_t>(Image_Get(block, PlayerAt(block, 0) + 16)), Roster_GetTeamIndex(source));
    EXPECT_EQ(Image_Get(block, PlayerAt(block, 0) + 20), 0u) << "no extension reference leaves the roster";
    // The date and the game mode are set through free functions and not by this fixture, so both
    // go back to 0 before the test ends.
    Season_SetCurrentDate(0);
    GameMode_SetType(0);
}

TEST_F(TeamTransferTest, TooFewFreeSlotsRefusesTheBlockAndChangesNothing)
{
    std::vector<uint8_t> block = Export(source);
    // Taking one slot leaves 8 for 9 players. The flag is set before the roster is captured, so
    // the comparison below covers the import alone.
    Roster_FindFreeTeamPlayerSlot()->flags |= PLAYER_FLAG_IN_USE;
    ASSERT_EQ(Roster_CountFreeTeamPlayerSlots(), 8);
    const std::vector<uint8_t> before = BufferBytes();
    EXPECT_EQ(Import(block, target), 0);
    EXPECT_EQ(BufferBytes(), before);
}

TEST_F(TeamTransferTest, ExportNeedsRoomForTheWholeBlock)
{
    const uint32_t size = Roster_GetTeamBlockSize(source, nullptr, nullptr);
    std::vector<uint8_t> block(size - 4, 0xEE);
    // Being 4 bytes short, one rounding step, is enough for a refusal, and the export must notice
    // it before its first write.
    EXPECT_EQ(RosterTeam_ExportBlock(block.data(), size - 4, source), 0u);
    EXPECT_EQ(block, std::vector<uint8_t>(size - 4, 0xEE)) << "nothing written";
    EXPECT_EQ(RosterTeam_ExportBlock(block.data(), size, nullptr), 0u);
    // A second team cannot stand in for a missing first one, and a missing output buffer also
    // gives null.
    EXPECT_EQ(Roster_BuildTeamBlock(nullptr, source, nullptr, block.data()), nullptr);
    EXPECT_EQ(Roster_BuildTeamBlock(source, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(TeamTransferTest, DamagedBlocksAreRefusedAndChangeNothing)
{
    const std::vector<uint8_t> good = Export(source);
    const uint32_t team = TeamAt(good);
    const uint32_t size = static_cast<uint32_t>(good.size());
    // This reference leads 8 bytes into the first player record. It lies within the block, so a
    // range check alone would accept it; the import must also require the start of a record.
    const uint32_t between = RosterWriter_Encode(team + 4, PlayerAt(good, 0) + 8);
    // Rows at 2 * 8, 6 * 8 and 7 * 8 overwrite a table's count. The size of 212 + 572 + 100 holds
    // the header and the team but not one whole player. Cutting 6 bytes from the end goes past the
    // padding, at most 3 bytes, and into the last string. The list has nine players, so index 9 is
    // the first bad one, and -2 lies just below the -1 of an empty slot.
    struct CASE {
        const char* what;
        uint32_t size;  // 0: the block's own
        uint32_t offset;  // 0: nothing written
        uint32_t value;
    } cases[] = {
        {"shorter than its header", 200, 0, 0},
        {"shorter than its counts need", 212 + 572 + 100, 0, 0},
        {"cut inside the last string", size - 6, 0, 0},
        {"two teams", 0, 6 * 8, 2},
        {"a table the block cannot hold", 0, 7 * 8, 1},
        {"more players than a team holds", 0, 2 * 8, 19},
        {"a team listing 19", 0, team + 168, 19u << 8},
        {"a list entry outside the block", 0, team + 4, 0x100000},
        {"a list entry between records", 0, team + 4, between},
        {"a line-up index past the list", 0, team + 312, 9},
        {"a line-up index below -1", 0, team + 316, static_cast<uint32_t>(-2)},
        {"a staff slot that is no staff record", 0, team + 268, 1},
        {"a name outside the block", 0, team + 144, 0x7FFF0000},
        {"a string area", 0, 200, 4},
        {"an extension reference", 0, PlayerAt(good, 0) + 20, 9},
    };
    for (const CASE& c : cases) {
        std::vector<uint8_t> block = good;
        // Offset 0 means the bytes stay as exported and only the size is wrong, unlike the player
        // table above, where offset 0 is written.
        if (c.offset != 0) Image_Put(block, c.offset, c.value);
        const uint32_t n = c.size != 0 ? c.size : size;
        const std::vector<uint8_t> before = BufferBytes();
        EXPECT_EQ(RosterTeam_ImportBlock(block.data(), n, target), 0) << c.what;
        EXPECT_EQ(BufferBytes(), before) << c.what;
    }
    EXPECT_EQ(RosterTeam_ImportBlock(nullptr, size, target), 0);
    EXPECT_EQ(RosterTeam_ImportBlock(good.data(), size, nullptr), 0);
    // This shows that the refusals came from the damage, and that none of them left the target or
    // the free slots unfit for a proper import.
    EXPECT_EQ(Import(good, target), 1) << "the undamaged block still imports";
}

TEST_F(TeamTransferTest, ATwoTeamBlockLinksItsCopies)
{
    const TEAM_RECORD* home = Roster_FindTeamById(5, nullptr);
    const ARENA_RECORD* arena = Roster_GetRecord60(0);
    const uint32_t size = Roster_GetTeamBlockSize(home, source, arena);
    std::vector<uint8_t> block(size, 0xEE);
    // Unlike an exported block, this one is linked with real pointers into itself, so its tables
    // can be read directly as records for as long as the buffer stays in place.
    ROSTER_IMAGE* image = Roster_BuildTeamBlock(home, source, arena, block.data());
    ASSERT_EQ(reinterpret_cast<uint8_t*>(image), block.data());
    EXPECT_EQ(image->tables[ROSTER_TABLE_TEAMS].count, 2);
    EXPECT_EQ(image->tables[ROSTER_TABLE_ARENAS].count, 1);
    EXPECT_EQ(image->tables[ROSTER_TABLE_PLAYERS].count, 13 + 9);
    EXPECT_EQ(image->tables[ROSTER_TABLE_STAFF].count, 3);
    EXPECT_EQ(image->stringNext, nullptr);
    const auto* teams = reinterpret_cast<const TEAM_RECORD*>(image->tables[ROSTER_TABLE_TEAMS].first);
    const auto* players = reinterpret_cast<const PLAYER_RECORD*>(image->tables[ROSTER_TABLE_PLAYERS].first);
    // The arena copy comes directly after the 212-byte header.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(teams[0].arena), block.data() + 212) << "team 1's arena is the copy";
    // The second team plays in arena 1, while the block was given arena 0, so there is no copy to
    // link and the pointer is null.
    EXPECT_EQ(teams[1].arena, nullptr);
    EXPECT_EQ(teams[0].players[0], &players[0]);
    EXPECT_EQ(teams[1].players[0], &players[13]) << "team 2's players follow team 1's";
    // The first team has 13 players, so the second team's player 7 is entry 13 + 7 = 20 of the
    // shared player table.
    EXPECT_EQ(teams[1].lineup[1][0], &players[13 + 7]);
    EXPECT_EQ(std::u16string(teams[1].name1), u"Sky Hawks");
    EXPECT_EQ(teams[1].staff[3]->word64, 77u);
    EXPECT_LT(reinterpret_cast<const uint8_t*>(teams[1].name1), block.data() + size);
}

struct REPLACE_CONTEXT {
    TeamTransferTest* test;
    // An empty image makes the callback report failure without loading anything.
    std::vector<uint8_t> image;
    int32_t calls;
};

// The replacement step handed to Roster_ReplaceKeepingCreatedTeams. It returns 0 for failure and
// otherwise passes on the result of the load, and it counts its calls so the test can see that it
// ran once.
int32_t ReplaceRoster(void* context)
{
    auto* c = static_cast<REPLACE_CONTEXT*>(context);
    ++c->calls;
    if (c->image.empty()) return 0;
    std::vector<uint8_t> block = RosterWriter_WriteSnapshot(c->image);
    return Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1);
}

TEST_F(TeamTransferTest, CreatedTeamsSurviveARosterReplacement)
{
    // The name is edited in place in the live roster. The new roster is built from the same league
    // with the old spelling, so finding the new one later proves that the team was carried over.
    source->name1[0] = u'Z';  // a change the new roster does not have
    REPLACE_CONTEXT context{this, CreatedTeams(), 0};
    EXPECT_EQ(Roster_ReplaceKeepingCreatedTeams(ReplaceRoster, &context), 1);
    EXPECT_EQ(context.calls, 1);
    // The team is looked up again by id, because source and target were obtained from the roster
    // that has been replaced. The kept team, 800 before, now fills the empty 801.
    TEAM_RECORD* kept = Roster_FindTeamById(801, nullptr);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->playerCount, 9) << "the created team was brought into the new roster's empty created team";
    EXPECT_EQ(std::u16string(kept->name1), u"Zky Hawks");

    // With no image the callback returns 0, and the whole roster must be byte for byte what it
    // was, including any preparation made before the callback ran.
    context.image.clear();
    const std::vector<uint8_t> before = BufferBytes();
    EXPECT_EQ(Roster_ReplaceKeepingCreatedTeams(ReplaceRoster, &context), 0);
    EXPECT_EQ(BufferBytes(), before) << "a refused replacement keeps the roster as it was";
}

}  // namespace
