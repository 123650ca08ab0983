// The two-team roster image of a replay: what it holds and where, its conversion between stored
// and usable form at any address, and the refusal of a stored image whose references go astray.
#include "common/code/roster/rosterpair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tools/replay/replaywriter.h"

namespace {

// The sample teams are filled in afresh before each test, so a test may swap a name or another
// field in them without the next one seeing it.
class RosterPairTest : public ::testing::Test {
protected:
    void SetUp() override { ReplayWriter_SampleTeams(&teams); }
    // A usable image of the sample teams built at word `at` of a buffer of its own.
    ROSTER_PAIR_IMAGE* Build(std::vector<uint32_t>* memory, uint32_t at = 0, bool withAway = true, bool withArena = true)
    {
        // The buffer is always at least one word longer than the image, so with `at` 0 a single
        // 0xCDCDCDCD word stays behind it as a guard. Assigning may move the storage, so an image
        // built earlier in the same vector must not be used afterwards.
        memory->assign(ROSTER_PAIR_IMAGE_SIZE / 4 + at + 1, 0xCDCDCDCDu);
        // A null away team or arena is how the builder is told to leave that part out; the home
        // team is always passed here.
        void* image = Roster_BuildTeamPairImage(memory->data() + at, &teams.home, withAway ? &teams.away : nullptr,
                                                withArena ? &teams.arena : nullptr);
        return static_cast<ROSTER_PAIR_IMAGE*>(image);
    }
    // The stored bytes of the sample image.
    std::vector<uint8_t> Stored()
    {
        // The words live only as long as this call, which is why the packed bytes are returned as
        // a copy and not as a pointer into them.
        std::vector<uint32_t> memory;
        ROSTER_PAIR_IMAGE* image = Build(&memory);
        // Packing works in place: from here on the references in the image are offsets and may not
        // be followed, only copied as bytes.
        Roster_PackImage(image);
        const auto* bytes = reinterpret_cast<const uint8_t*>(image);
        return std::vector<uint8_t>(bytes, bytes + ROSTER_PAIR_IMAGE_SIZE);
    }
    static bool Inside(const void* p, const ROSTER_PAIR_IMAGE* image)
    {
        // Only the first byte of the object is tested, against a half-open range, so a pointer to
        // the byte just past the image counts as outside.
        const auto* at = static_cast<const uint8_t*>(p);
        const auto* base = reinterpret_cast<const uint8_t*>(image);
        return at >= base && at < base + ROSTER_PAIR_IMAGE_SIZE;
    }
    REPLAY_WRITER_TEAMS teams;
};

TEST_F(RosterPairTest, TheImageHoldsBothTeamsTheirListedPlayersAndTheArenaAtFixedPlaces)
{
    EXPECT_EQ(Roster_GetTeamPairImageSize(&teams.home, &teams.away, &teams.arena), ROSTER_PAIR_IMAGE_SIZE);
    // The size does not depend on which optional parts are present, so one buffer size fits any
    // pairing; only a missing home team gives 0.
    EXPECT_EQ(Roster_GetTeamPairImageSize(&teams.home, nullptr, nullptr), ROSTER_PAIR_IMAGE_SIZE) << "one size for any teams";
    EXPECT_EQ(Roster_GetTeamPairImageSize(nullptr, &teams.away, &teams.arena), 0u) << "no image without a home team";
    // The vector is still empty, so there is no room to write to: the builder has to notice the
    // missing home team before it touches the memory.
    std::vector<uint32_t> memory;
    EXPECT_EQ(Roster_BuildTeamPairImage(memory.data(), nullptr, &teams.away, nullptr), nullptr);

    ROSTER_PAIR_IMAGE* image = Build(&memory);
    ASSERT_NE(image, nullptr);
    auto* bytes = reinterpret_cast<uint8_t*>(image);
    EXPECT_EQ(image->size, ROSTER_PAIR_IMAGE_SIZE);
    EXPECT_EQ(image->form, ROSTER_PAIR_USABLE);
    // These are fatal checks because the lines below follow the same pointers; a wrong one would
    // turn a failed test into a stray read.
    ASSERT_EQ(reinterpret_cast<uint8_t*>(image->home), bytes + 52) << "the first team at +52";
    ASSERT_EQ(reinterpret_cast<uint8_t*>(image->away), bytes + 52 + 572) << "the second 572 bytes after it";
    // The arena lies behind two full team records, at 52 + 1144 = 1196, with the players after it.
    ASSERT_EQ(reinterpret_cast<uint8_t*>(image->arena), bytes + 52 + 2 * 572);
    EXPECT_EQ(Roster_GetTeamPairImageTeam(image, 0), image->home);
    EXPECT_EQ(Roster_GetTeamPairImageTeam(image, 1), image->away);
    EXPECT_EQ(Roster_GetTeamPairImageArena(image), image->arena);

    // Each row pairs a copy with the record it came from, so both teams go through the same checks
    // and `side` tells them apart in a failure.
    const struct {
        const TEAM_RECORD* copy;
        const TEAM_RECORD* source;
        const char16_t* name;
        const char* side;
    } sides[] = {{image->home, &teams.home, u"Harbour City", "home"}, {image->away, &teams.away, u"Pine Valley", "away"}};
    for (const auto& s : sides) {
        EXPECT_EQ(std::u16string(s.copy->name1), s.name);
        EXPECT_NE(s.copy->name1, s.source->name1) << "the name is the image's own";
        EXPECT_TRUE(Inside(s.copy->name1, image));
        EXPECT_EQ(s.copy->teamId, s.source->teamId);
        EXPECT_EQ(s.copy->teamNumber, s.source->teamNumber);
        // The loop below indexes the source list by the copy's count, so unequal counts must stop
        // the test here.
        ASSERT_EQ(s.copy->playerCount, s.source->playerCount) << s.side;
        for (int32_t i = 0; i < s.copy->playerCount; ++i) {
            const PLAYER_RECORD* p = s.copy->players[i];
            // Fatal for each player, since the next checks read his fields through this pointer.
            ASSERT_TRUE(Inside(p, image)) << s.side << " player " << i;
            EXPECT_EQ(std::u16string(p->lastName), std::u16string(s.source->players[i]->lastName));
            EXPECT_TRUE(Inside(p->lastName, image));
            EXPECT_EQ(p->playerId, s.source->players[i]->playerId);
        }
    }
    // Three home players and two away players; the image counts both lists together.
    EXPECT_EQ(image->playerCount, 5);
    // The line-up order differs from the list order: slot 0 holds player 2 and slot 1 holds player
    // 0. The builder must therefore translate each source pointer to its own copy, and an empty
    // slot must stay null.
    EXPECT_EQ(image->home->lineup[0][0], image->home->players[2]) << "the line-up names the copies";
    EXPECT_EQ(image->home->lineup[0][1], image->home->players[0]);
    EXPECT_EQ(image->home->lineup[0][2], nullptr);
    EXPECT_EQ(image->home->arena, image->arena) << "the home team plays in the arena's copy";
    EXPECT_EQ(image->away->arena, nullptr);
    EXPECT_EQ(image->arena->arenaId, 7);
    EXPECT_EQ(std::u16string(image->arena->strings[0]), u"Harbour Arena");
    EXPECT_EQ(image->arena->strings[2], nullptr) << "a missing string stays missing";
    // The image starts at word 0, so this range begins at the first word behind it, the guard word
    // left by Build.
    EXPECT_TRUE(std::all_of(memory.begin() + ROSTER_PAIR_IMAGE_SIZE / 4, memory.end(), [](uint32_t w) { return w == 0xCDCDCDCDu; }))
        << "nothing written past the image";
}

TEST_F(RosterPairTest, TeamsWithoutAnAwaySideOrArenaAndLongNamesStillFitTheOneSize)
{
    // The name has 79 letters and a terminator, running through the alphabet again and again. The
    // array must outlive the builds below, because the sample player only points at it.
    char16_t longName[80];
    for (int32_t i = 0; i < 79; ++i) longName[i] = static_cast<char16_t>(u'a' + i % 26);
    longName[79] = 0;
    teams.players[1].lastName = longName;
    const struct {
        const char* what;
        bool away, arena;
    } cases[] = {{"both teams and the arena", true, true}, {"no away team", false, true}, {"no arena", true, false}, {"the home team alone", false, false}};
    // Each case gets its own buffer, so nothing left by a larger image can help a smaller one
    // pass.
    for (const auto& c : cases) {
        std::vector<uint32_t> memory;
        ROSTER_PAIR_IMAGE* image = Build(&memory, 0, c.away, c.arena);
        ASSERT_NE(image, nullptr) << c.what;
        EXPECT_EQ(image->away != nullptr, c.away) << c.what;
        EXPECT_EQ(image->arena != nullptr, c.arena) << c.what;
        // Without the away team only the three home players remain, and of the two extension
        // records only the one of the second home player.
        EXPECT_EQ(image->playerCount, c.away ? 5 : 3) << c.what;
        EXPECT_EQ(image->extensionCount, c.away ? 2 : 1) << c.what << ": the extension records of the listed players";
        // The copy keeps the first 31 letters, which here are a to z followed by a to e; the rest
        // is dropped and the build still succeeds.
        EXPECT_EQ(std::u16string(image->home->players[1]->lastName), std::u16string(longName, 31)) << c.what << ": cut to its room";
        // The two checks belong to different forms: soundness is asked of the usable image, the
        // stored-image check only after packing.
        EXPECT_EQ(Roster_IsTeamPairImageSound(image, ROSTER_PAIR_IMAGE_SIZE), 1) << c.what;
        Roster_PackImage(image);
        EXPECT_EQ(Roster_CheckTeamPairImage(image, ROSTER_PAIR_IMAGE_SIZE), 1) << c.what;
    }
}

// Packed where it was built and unpacked at another address, the image holds the same teams, and
// packed there again it is the same bytes as first stored.
TEST_F(RosterPairTest, PackingAndUnpackingAtAnotherAddressIsBitExact)
{
    const std::vector<uint8_t> stored = Stored();
    ASSERT_EQ(Roster_CheckTeamPairImage(stored.data(), ROSTER_PAIR_IMAGE_SIZE), 1);
    // Offsets are in words, so the image lands 0, 12 and 4004 bytes into the buffer: always
    // aligned to four bytes, but at a different distance from the start each time.
    for (uint32_t at : {0u, 3u, 1001u}) {
        // Exactly as many words as the image needs from `at` on, with no spare room behind it.
        std::vector<uint32_t> elsewhere(ROSTER_PAIR_IMAGE_SIZE / 4 + at, 0);
        void* moved = elsewhere.data() + at;
        std::memcpy(moved, stored.data(), stored.size());
        ASSERT_EQ(Roster_UnpackImage(moved, ROSTER_PAIR_IMAGE_SIZE), 1) << at;
        // A second unpack must recognise the usable form and report success without converting
        // again; treating real pointers as offsets would ruin every reference.
        EXPECT_EQ(Roster_UnpackImage(moved, ROSTER_PAIR_IMAGE_SIZE), 1) << "a usable image stays as it is";
        TEAM_RECORD* home = Roster_GetTeamPairImageTeam(moved, 0);
        ASSERT_EQ(reinterpret_cast<uint8_t*>(home), static_cast<uint8_t*>(moved) + 52);
        EXPECT_EQ(std::u16string(home->name1), u"Harbour City");
        EXPECT_EQ(std::u16string(home->players[0]->firstName), u"Emeka");
        EXPECT_EQ(std::u16string(Roster_GetTeamPairImageArena(moved)->strings[0]), u"Harbour Arena");
        // Deactivating already brings the image to stored form, so the pack after it has nothing
        // left to convert.
        Roster_DeactivateImage(moved, 1);
        Roster_PackImage(moved);  // once stored, twice is the same
        // A plain byte comparison is enough because stored references are distances between places
        // in the image and hold no trace of the address it was used at.
        EXPECT_EQ(std::memcmp(moved, stored.data(), stored.size()), 0) << "packed again at word " << at;
        EXPECT_EQ(Roster_GetTeamPairImageTeam(moved, 0), nullptr) << "a stored image lends no teams";
        // Activation makes the stored image usable again at the same place, after which the team
        // getters answer once more.
        ASSERT_EQ(Roster_ActivateImage(moved, ROSTER_PAIR_IMAGE_SIZE, 1), 1);
        EXPECT_EQ(Roster_GetTeamPairImageTeam(moved, 1)->teamId, 15);
    }
}

// A created player's face record travels in the image: his copy names the image's own copy of
// it, bit-exact, stored as a self-relative offset, and unpacked at another address it names the
// copy there; players without one keep none.
TEST_F(RosterPairTest, APlayersExtensionRecordTravelsInTheImageBitExact)
{
    std::vector<uint32_t> memory;
    ROSTER_PAIR_IMAGE* image = Build(&memory);
    ASSERT_NE(image, nullptr);
    auto* bytes = reinterpret_cast<uint8_t*>(image);
    // Players start after the header, two team records and 60 bytes of arena: 52 + 1144 + 60 =
    // 1256. Each player record takes 500 bytes.
    const uint32_t players = 52 + 2 * 572 + 60;
    ASSERT_EQ(image->extensionCount, 2);
    // Five players of 500 bytes put the first extension copy at 1256 + 2500 = 3756; the strings
    // begin right behind the last copy.
    ASSERT_EQ(image->extensions, bytes + players + 5 * 500) << "the extension copies follow the players";
    EXPECT_EQ(reinterpret_cast<uint8_t*>(image->stringStart), image->extensions + 2 * PLAYER_EXTENSION_SIZE);
    // Rows follow the image's player order, home before away. Slots count only players who have a
    // record, so the away team's first player is the fourth player but uses slot 1. The slot of a
    // row without a face is not read.
    const struct {
        const PLAYER_RECORD* copy;
        const uint8_t* face;  // null: none
        uint32_t slot;
    } expected[] = {{image->home->players[0], nullptr, 0},
                    {image->home->players[1], teams.faces[0], 0},
                    {image->home->players[2], nullptr, 0},
                    {image->away->players[0], teams.faces[1], 1},
                    {image->away->players[1], nullptr, 0}};
    for (const auto& e : expected) {
        if (e.face == nullptr) {
            EXPECT_EQ(e.copy->extension, nullptr) << "no extension record, none in the copy";
            continue;
        }
        // Fatal, because the comparison below reads a whole record through this pointer.
        ASSERT_EQ(e.copy->extension, image->extensions + e.slot * PLAYER_EXTENSION_SIZE) << "in player order";
        EXPECT_NE(e.copy->extension, e.face) << "the image's own copy";
        EXPECT_EQ(std::memcmp(e.copy->extension, e.face, PLAYER_EXTENSION_SIZE), 0);
    }
    EXPECT_EQ(image->home->players[1]->word120 & 4u, 4u) << "still a created player";

    Roster_PackImage(image);
    // The extension reference sits 20 bytes into a player record; for the second player that is
    // 1256 + 500 + 20 = 1776.
    const uint32_t field = players + 500 + 20;
    uint32_t stored = 0;
    std::memcpy(&stored, bytes + field, 4);
    // A stored reference is target minus field plus 1, here 3756 - 1776 + 1 = 1981. The added 1
    // leaves 0 free to mean no target, since even a field naming itself would be stored as 1.
    EXPECT_EQ(stored, players + 5 * 500 - field + 1) << "a self-relative offset";
    std::memcpy(&stored, bytes + players + 20, 4);
    EXPECT_EQ(stored, 0u) << "none stays 0";
    const std::vector<uint8_t> packed(bytes, bytes + ROSTER_PAIR_IMAGE_SIZE);
    ASSERT_EQ(Roster_CheckTeamPairImage(packed.data(), ROSTER_PAIR_IMAGE_SIZE), 1);

    // Starting 77 words in gives the image another base than where it was built, so a pointer left
    // unconverted could not match by chance.
    std::vector<uint32_t> elsewhere(ROSTER_PAIR_IMAGE_SIZE / 4 + 77, 0);
    auto* moved = reinterpret_cast<uint8_t*>(elsewhere.data() + 77);
    std::memcpy(moved, packed.data(), packed.size());
    ASSERT_EQ(Roster_UnpackImage(moved, ROSTER_PAIR_IMAGE_SIZE), 1);
    const PLAYER_RECORD* created = Roster_GetTeamPairImageTeam(moved, 0)->players[1];
    ASSERT_EQ(created->extension, moved + players + 5 * 500) << "names the copy where the image now lies";
    EXPECT_EQ(std::memcmp(created->extension, teams.faces[0], PLAYER_EXTENSION_SIZE), 0);
    EXPECT_EQ(std::memcmp(Roster_GetTeamPairImageTeam(moved, 1)->players[0]->extension, teams.faces[1], PLAYER_EXTENSION_SIZE), 0);
    // Packing the moved image must give back the offsets of the first packing, extension
    // references included.
    Roster_PackImage(moved);
    EXPECT_EQ(std::memcmp(moved, packed.data(), packed.size()), 0) << "stored again, the same bytes";
}

// Every reference of a stored image is checked against the place the layout gives its target; an
// image with one astray is refused by the check and by the unpack, and left as it was.
TEST_F(RosterPairTest, AStoredImageWithAWildReferenceIsRefusedAndLeftUntouched)
{
    const std::vector<uint8_t> stored = Stored();
    // With three home players in front, the first away player is record 3, so his extension field
    // lies at 1256 + 1500 + 20 = 2776; that of the second home player lies at 1776.
    constexpr uint32_t kHome = 52, kPlayers = 52 + 2 * 572 + 60;
    // The second home player's and the first away player's extension copies follow the players.
    constexpr uint32_t kFaces = kPlayers + 5 * 500, kFace1 = kPlayers + 500 + 20, kFace3 = kPlayers + 3 * 500 + 20;
    // Two extension copies of 88 bytes follow the players, so the string area starts at 3756 + 176
    // = 3932.
    const uint32_t strings = kFaces + 2 * 88;
    // Encodes a reference as packing does. The arithmetic is unsigned, so a target before its
    // field wraps round to a large value and wraps back when decoded.
    auto to = [](uint32_t field, uint32_t target) { return target - field + 1; };
    // Each row overwrites one 32-bit word at byte `at` of an otherwise good image. The value 49 in
    // the home field at 8, for instance, decodes to 8 + 49 - 1 = 56, four bytes past the real
    // team. Many targets lie inside the image, so a mere range check would let them through; the
    // reference must hit the exact place meant for it.
    const struct {
        const char* what;
        uint32_t at;
        uint32_t value;
    } faults[] = {
        {"a size word other than the image's", 0, ROSTER_PAIR_IMAGE_SIZE + 4},
        {"the form word of a usable image", 4, ROSTER_PAIR_USABLE},
        {"a home team somewhere else", 8, 52 - 8 + 1 + 4},
        {"no home team", 8, 0},
        {"an away team past the image", 12, 0x7FFFFFF0u},
        {"an away team before the image", 12, 0xFFFFFF00u},
        {"an arena over the first player", 16, kPlayers - 16 + 1},
        {"more players than two lists hold", 20, 37},
        {"a player count the records do not fill", 20, 4},
        {"a string area starting inside a player", 28, strings - 28 + 1 - 8},
        {"a string area ending past the image", 32, ROSTER_PAIR_IMAGE_SIZE - 32 + 1 + 2},
        {"a spare header word", 44, 1},
        {"more extension copies than players", 36, 6},
        {"an extension copy nobody names", 36, 3},
        {"a negative extension count", 36, 0xFFFFFFFFu},
        {"extension copies without a first", 40, 0},
        {"a first extension copy inside the last player", 40, to(40, kFaces - 88)},
        {"a player's extension in the string area", kFace1, to(kFace1, strings)},
        {"a player's extension in the middle of a copy", kFace1, to(kFace1, kFaces + 4)},
        {"a player's extension inside his own record", kFace1, 1},
        {"a player's extension past the image", kFace1, 0x7FFFFFF0u},
        {"a player's extension before the image", kFace1, 0u - kFace1 + 1},
        {"two players naming one extension copy", kFace3, to(kFace3, kFaces)},
        {"a player naming the next copy but one", kFace1, to(kFace1, kFaces + 88)},
        {"a player without one naming the first copy", kPlayers + 20, to(kPlayers + 20, kFaces)},
        {"a player dropping his extension", kFace3, 0},
        {"a listed player in the middle of a record", kHome + 0, kPlayers + 12 - kHome + 1},
        {"a listed player in the string area", kHome + 4, strings - (kHome + 4) + 1},
        {"a player listed past the count", kHome + 4 * 3, kPlayers - (kHome + 12) + 1},
        {"a second list entry", kHome + 72, kPlayers - (kHome + 72) + 1},
        {"a team name outside the string area", kHome + 144, kHome - (kHome + 144) + 1},
        {"a team name at an odd byte", kHome + 144, strings + 1 - (kHome + 144) + 1},
        {"a team arena that is no arena", kHome + 160, kHome - (kHome + 160) + 1},
        {"a rival team", kHome + 196, 1},
        {"a staff member", kHome + 268, 1},
        {"a line-up slot in the header", kHome + 312, 1u - (kHome + 312) + 1},
        {"a player count byte over 18", kHome + 168, 19u << 8},
        {"an arena string in the team records", 52 + 2 * 572, kHome - (52 + 2 * 572) + 1},
        {"a player's name in the header", kPlayers + 0, 0u - kPlayers + 1},
        {"a player's college", kPlayers + 12, 1},
        {"a player's club", kPlayers + 16, 5},
        {"a player's game record", kPlayers + 24, 9},
    };
    // Every fault goes into a fresh copy of the good bytes, so each refusal is owed to that one
    // word alone.
    for (const auto& f : faults) {
        std::vector<uint32_t> memory(ROSTER_PAIR_IMAGE_SIZE / 4);
        auto* bytes = reinterpret_cast<uint8_t*>(memory.data());
        std::memcpy(bytes, stored.data(), stored.size());
        std::memcpy(bytes + f.at, &f.value, 4);
        // Taken after the fault is planted, so the later comparison shows whether the refused
        // unpack converted anything before it gave up.
        const std::vector<uint32_t> before = memory;
        EXPECT_EQ(Roster_CheckTeamPairImage(bytes, ROSTER_PAIR_IMAGE_SIZE), 0) << f.what;
        EXPECT_EQ(Roster_UnpackImage(bytes, ROSTER_PAIR_IMAGE_SIZE), 0) << f.what;
        EXPECT_EQ(memory, before) << f.what << ": nothing changes";
        // One row sets the form word to the usable value while the references are still offsets.
        // The getter must refuse that image too, so the form word alone does not make an image
        // usable.
        EXPECT_EQ(Roster_GetTeamPairImageTeam(bytes, 0), nullptr) << f.what;
    }

    // A string whose terminator is gone runs to the end of the string area.
    std::vector<uint32_t> memory(ROSTER_PAIR_IMAGE_SIZE / 4);
    auto* bytes = reinterpret_cast<uint8_t*>(memory.data());
    std::memcpy(bytes, stored.data(), stored.size());
    uint32_t endField = 0;
    std::memcpy(&endField, bytes + 32, 4);
    // Decodes the header's end reference: field offset plus stored value minus 1 gives the first
    // byte behind the string area.
    const uint32_t end = 32 + endField - 1;
    // Makes sure the area is not empty, so that the two bytes before its end really belong to a
    // string.
    ASSERT_GT(end, strings);
    bytes[end - 2] = 'x';  // the last string's terminator
    EXPECT_EQ(Roster_CheckTeamPairImage(bytes, ROSTER_PAIR_IMAGE_SIZE), 0) << "an unterminated string";
    // The bytes are good, but the caller offers one word less than the image needs, so the length
    // given must be checked as well as the size word inside.
    EXPECT_EQ(Roster_CheckTeamPairImage(stored.data(), ROSTER_PAIR_IMAGE_SIZE - 4), 0) << "a part shorter than the image";
    EXPECT_EQ(Roster_UnpackImage(nullptr, ROSTER_PAIR_IMAGE_SIZE), 0);
}

}  // namespace
