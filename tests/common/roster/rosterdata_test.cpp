/*
 * Tests the roster as a whole: images built by the writer are loaded as a snapshot, through an
 * archive or from compressed bytes, and read back through the table accessors. An image stores its
 * references as offsets; loading checks it, turns the offsets into pointers and runs the attach
 * hooks, and saving turns the pointers back. The loaded roster, the chosen teams and the schedules
 * are global state, which the fixture sets up and clears around a test. A new load replaces the
 * records behind pointers obtained earlier, so tests that load twice fetch what they need again. A
 * table of damaged images shows that a refused load leaves that state as it was.
 */
#include <algorithm>
#include <functional>
#include <string>

#include "common/code/arena/streetgame.h"
#include "common/code/roster/rostercheck.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/seasonstats.h"
#include "common/code/roster/standings.h"
#include "hpl/code/ratings/playergen.h"
#include "common/code/shell/loading.h"
#include "zqresource/resource.h"
#include "common/code/roster/rosterreloc.h"
#include "tools/roster/sampleclubs.h"
#include "tests/common/roster/roster_fixture.h"
#include "tests/support/popup_script.h"
#include "tools/compress/encoder.h"
#include "common/code/gamemodes/seasonschedule.h"

namespace {

// Building a string from a null pointer is undefined, so a missing name becomes a visible marker
// that fails a comparison in the normal way.
std::u16string Text(const char16_t* s)
{
    return s != nullptr ? std::u16string(s) : std::u16string(u"(null)");
}

// The announcer calls a player by his recorded last name: every league club's player has one,
// and no name stands on two clubs' rosters.
TEST_F(RosterTest, NoTwoClubsShareARecordedLastName)
{
    ROSTER_LAYOUT layout;
    ASSERT_TRUE(LoadArchive(Sample(&layout))) << Roster_GetLastError();
    // Names are collected for the two clubs separately and then compared across them; a name used
    // twice within one club would pass this test.
    std::vector<std::u16string> seen[2];
    for (int32_t t = 0; t < 2; ++t) {
        const TEAM_RECORD* team = Roster_GetTeam(t);
        ASSERT_NE(team, nullptr);
        for (int32_t i = 0; i < team->playerCount; ++i) {
            // The list holds pointers to player records, not indexes, and the entries below
            // playerCount must not be null.
            const PLAYER_RECORD* p = team->players[i];
            ASSERT_NE(p, nullptr);
            EXPECT_GE(Roster_LastNameSpeechId(p), ROSTER_SAMPLE_LAST_NAME_SPEECH) << "record " << i << " of club " << t;
            seen[t].push_back(Text(p->lastName));
        }
    }
    for (const std::u16string& name : seen[0])
        EXPECT_EQ(std::count(seen[1].begin(), seen[1].end(), name), 0) << "both clubs have a player called so";
}

// A club's team record carries its own colour, the one its uniforms and logo are written in,
// and its second colour is a darker shade of it.
TEST_F(RosterTest, EachClubCarriesItsOwnColour)
{
    ROSTER_LAYOUT layout;
    ASSERT_TRUE(LoadArchive(Sample(&layout))) << Roster_GetLastError();
    for (int32_t t = 0; t < 2; ++t) {
        const TEAM_RECORD* team = Roster_GetTeam(t);
        ASSERT_NE(team, nullptr);
        // The expected colour is looked up by team id and not by table index. It is packed with
        // the first component in the high byte, so 0xD02020 is compared with the bytes 0xD0, 0x20
        // and 0x20.
        const uint32_t colour = SampleClub_Colour(team->teamId);
        EXPECT_EQ((team->colour[0] << 16) | (team->colour[1] << 8) | team->colour[2], colour) << "team id " << team->teamId;
        // The second colour is half of the first in whole numbers, so 0xD0 becomes 0x68.
        for (int32_t c = 0; c < 3; ++c) EXPECT_EQ(team->bytes183[c], team->colour[c] / 2);
    }
    EXPECT_EQ(SampleClub_Colour(5), 0xD02020u) << "the first sample club plays in red";
    EXPECT_EQ(SampleClub_Colour(15), 0xE0C020u) << "the second in yellow";
    for (int32_t u = 0; u < SAMPLE_UNIFORMS; ++u) EXPECT_EQ(Roster_GetUniform(u)->teamNumber, SampleUniform_TeamId(u));
}

// The gameplay reads a club's twelve tuning bytes and its head coach's profile values as their
// distance from 50: a club left at 0 would have every team tendency they tune scaled to nothing
// (its players never drive, reach or help). Each sample club sits at the middle, and its coach
// near it.
TEST_F(RosterTest, EachClubAndItsHeadCoachAreTunedAroundTheMiddle)
{
    ROSTER_LAYOUT layout;
    ASSERT_TRUE(LoadArchive(Sample(&layout))) << Roster_GetLastError();
    for (int32_t t = 0; t < 2; ++t) {
        const TEAM_RECORD* team = Roster_GetTeam(t);
        ASSERT_NE(team, nullptr);
        for (int32_t n = 0; n < 12; ++n) EXPECT_EQ(team->bytes256[n], 50) << "tuning byte " << n << " of club " << t;
        const STAFF_RECORD* coach = RosterTeam_GetHeadCoach(team);
        ASSERT_NE(coach, nullptr) << "club " << t;
        for (int32_t k = 0; k < 6; ++k) {
            // The coach's values may lie up to 15 on either side of 50, whereas the club's own
            // bytes above must be exactly 50.
            EXPECT_GE(coach->bytes56[k], 35) << "profile value " << k << " of club " << t << "'s coach";
            EXPECT_LE(coach->bytes56[k], 65) << "profile value " << k << " of club " << t << "'s coach";
        }
    }
}

TEST_F(RosterTest, WriterRosterLoadsThroughTheHandlerAndEveryAccessorReadsTheWrittenValue)
{
    // The writer fills the layout with the offsets it gave to the tables and strings, so the test
    // can find a record in the image without fixed addresses.
    ROSTER_LAYOUT layout;
    std::vector<uint8_t> image = Sample(&layout);
    ASSERT_TRUE(LoadArchive(image)) << Roster_GetLastError();
    ASSERT_NE(Roster_GetImage(), nullptr);
    EXPECT_EQ(Roster_GetImageSize(), ROSTER_BUFFER_SIZE) << "a load from roster.iff holds the whole buffer";

    EXPECT_EQ(Roster_GetPlayerCount(), ROSTER_SAMPLE_PLAYERS + ROSTER_SAMPLE_FREE_RECORDS);
    EXPECT_EQ(Roster_GetSecondPlayerCount(), 5);
    EXPECT_EQ(Roster_GetTeamCount(), 3);
    EXPECT_EQ(Roster_GetRecord60Count(), 2);
    EXPECT_EQ(Roster_GetCollegeCount(), 3);
    EXPECT_EQ(Roster_GetSchedule0Count(), ROSTER_SAMPLE_SCHEDULE_SLOTS) << "the long season and room after it";
    EXPECT_EQ(Roster_GetSchedule1Count(), ROSTER_SAMPLE_MIDDLE_SEASON);
    EXPECT_EQ(Roster_GetThreshold4Count(), 13);
    EXPECT_EQ(Roster_GetFirstNameCount(), 13);

    // Record 14 is the second player of the second club: a club has 13 players, so the second
    // club's list starts at record 13. The checks on this record cover strings, speech ids and
    // links into four other tables.
    PLAYER_RECORD* p = Roster_GetPlayer(14);
    ASSERT_NE(p, nullptr);
    // The second club's records carry the second set of recorded last names, none of the first's.
    EXPECT_EQ(Text(p->lastName), u"Bishop") << "a name of the table, with its speech id";
    EXPECT_EQ(Roster_LastNameSpeechId(p), ROSTER_SAMPLE_LAST_NAME_SPEECH + 14);
    EXPECT_EQ(Text(Roster_GetPlayer(1)->lastName), u"Baker");
    EXPECT_EQ(Roster_LastNameSpeechId(Roster_GetPlayer(1)), ROSTER_SAMPLE_LAST_NAME_SPEECH + 1);
    EXPECT_EQ(Roster_FirstNameSpeechId(p), ROSTER_SAMPLE_FIRST_NAME_SPEECH + 1);
    EXPECT_EQ(Text(p->firstName), u"Ben");
    EXPECT_EQ(p->playerId, 1014);
    // 14 mod 3 is 2, so the link must lead to the third college.
    EXPECT_EQ(p->college, Roster_GetCollege(14 % 3));
    EXPECT_EQ(p->team, Roster_GetTeam(1));
    EXPECT_EQ(p->extension, Roster_GetPlayerExt(14));
    // A reference stored as 0 stays a null pointer after the load and does not become an address.
    EXPECT_EQ(p->altName, nullptr);

    TEAM_RECORD* team = Roster_GetTeam(1);
    EXPECT_EQ(team->teamId, 15);
    EXPECT_EQ(team->playerCount, 13);
    EXPECT_EQ(team->players[0], Roster_GetPlayer(13));
    // The entries after the 13 players are null, so a loop that ran past playerCount would meet
    // null pointers.
    EXPECT_EQ(team->players[13], nullptr);
    EXPECT_EQ(team->arena, Roster_GetRecord60(1));
    EXPECT_EQ(team->staff[0], Roster_GetRecord68(1));
    EXPECT_EQ(Text(team->name1), u"Westmarch");
    EXPECT_EQ(Text(Roster_GetRecord60(1)->strings[6]), u"arena text 1");
    EXPECT_EQ(Text(Roster_GetCollege(2)->name), u"College 2");
    EXPECT_EQ(Text(Roster_GetGroup(0)->name), u"General");
    ASSERT_EQ(Roster_GetLastNameCount(), ROSTER_SAMPLE_LAST_NAMES);
    EXPECT_EQ(Text(Roster_GetLastName(ROSTER_SAMPLE_LAST_NAMES - 1)->name), u"Moss") << "the table is in name order";
    for (int32_t n = 1; n < ROSTER_SAMPLE_LAST_NAMES; ++n)
        EXPECT_LT(Text(Roster_GetLastName(n - 1)->name), Text(Roster_GetLastName(n)->name)) << "row " << n;
    EXPECT_EQ(Text(Roster_GetUniform(3)->strings[0]), u"uniform3");
    EXPECT_EQ(Roster_GetUniform(3)->strings[1], nullptr);

    ROSTER_POOL_BLOCK* pool = Roster_GetPoolBlock(0);
    EXPECT_EQ(pool->count, 4);
    // The two clubs use records 0 to 25, so the four players of the pool start at record 26.
    EXPECT_EQ(pool->players[0], Roster_GetPlayer(26));
    EXPECT_EQ(pool->players[4], nullptr);
    EXPECT_EQ(Signature_GetByte(Roster_GetSignature(0), 15), 0xAF);

    ROSTER_IMAGE* r = Roster_GetImage();
    uint8_t* base = reinterpret_cast<uint8_t*>(r);
    // The two words that bound the string area are references like the others: offsets in the
    // written image and pointers once it is loaded.
    EXPECT_EQ(reinterpret_cast<uint8_t*>(r->stringStart), base + layout.stringAreaStart);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(r->stringEnd), base + layout.stringAreaEnd);
    EXPECT_EQ(Text(*Roster_GetEditedNameSlot(0)), u"Zed");
    EXPECT_EQ(*Roster_GetEditedNameSlot(1), nullptr);
    // The range is the whole buffer and its end is exclusive: the last byte belongs to it, the one
    // after does not.
    EXPECT_EQ(Roster_IsInImage(base + ROSTER_BUFFER_SIZE - 1), 1);
    EXPECT_EQ(Roster_IsInImage(base + ROSTER_BUFFER_SIZE), 0);
}

TEST_F(RosterTest, AFullAttachRunsTheHooksInTheirFixedOrderAfterTheSchedulesAreHandedOver)
{
    ASSERT_TRUE(LoadArchive(Sample()));
    EXPECT_EQ(StreetGame_GetHomeTeam(), nullptr) << "the street teams are bound, none in this league";
    EXPECT_EQ(Schedule_GetTemplate(0), Roster_GetSchedule0(0)) << "the schedules are handed over";
    EXPECT_EQ(Schedule_GetTemplateCount(0), Roster_GetSchedule0Count());
    // The slots follow the schedule tables: slot 0 is the long season, slot 1 the middle one and
    // slot 2 the short one.
    EXPECT_EQ(Schedule_GetTemplate(1), Roster_GetSchedule1(0));
    EXPECT_EQ(Schedule_GetTemplateCount(2), ROSTER_SAMPLE_SHORT_SEASON);
    EXPECT_EQ(Schedule_GetTemplate(3), nullptr) << "the fourth slot is never filled";
    EXPECT_GE(Template_GetCount(), 1) << "the ratings hook builds the player tables";
    // A late entry of a late group is checked; the written image does not fill it, so a pointer
    // here shows that the hook did its work.
    EXPECT_NE(Roster_GetTeam(0)->lineup[6][4], nullptr) << "the league hook fills the line-up groups";
    EXPECT_EQ(Roster_GetAttachHook(ROSTER_ATTACH_SEASON_STATS), &SeasonStats_OnRosterLoaded);
    EXPECT_EQ(Roster_GetAttachHook(ROSTER_ATTACH_ASSIGNMENTS), &RosterAssignment_Attach) << "assignments attach last";
    EXPECT_EQ(Roster_GetDetachHook(ROSTER_DETACH_ASSIGNMENTS), &RosterAssignment_Detach);
    // The slot count is one past the last slot, and asking for it gives null instead of reading
    // past the table.
    EXPECT_EQ(Roster_GetAttachHook(ROSTER_ATTACH_SLOT_COUNT), nullptr);
}

TEST_F(RosterTest, DefaultTeamsAreIds5And15WithTheHomeTeamsArena)
{
    ASSERT_TRUE(LoadSnapshot(Sample()));
    // The teams are found by their ids 5 and 15, which the sample gives to table entries 0 and 1.
    // The arena is the one linked from the home team.
    EXPECT_EQ(GameSettings_GetHomeTeam(), Roster_GetTeam(0));
    EXPECT_EQ(GameSettings_GetAwayTeam(), Roster_GetTeam(1));
    EXPECT_EQ(GameSettings_GetArena(), Roster_GetRecord60(0));
    EXPECT_EQ(GameSettings_GetDefaultHomeTeam(), Roster_GetTeam(0));
    EXPECT_EQ(GameSettings_GetDefaultAwayTeam(), Roster_GetTeam(1));
}

TEST_F(RosterTest, ALoadWithoutTheDefaultHomeTeamClearsTheArenaOfTheReplacedImage)
{
    ASSERT_TRUE(LoadSnapshot(Sample()));
    // Without an arena selected at this point, the last expectation would hold even if the second
    // load cleared nothing.
    ASSERT_NE(GameSettings_GetRecord()->arena, nullptr);
    ROSTER_WRITER other;
    // The second roster has a single team that is given no id, so the search for id 5 finds
    // nothing.
    other.SetCount(ROSTER_TABLE_TEAMS, 1);
    ASSERT_TRUE(LoadSnapshot(other.Write()));
    EXPECT_EQ(GameSettings_GetHomeTeam(), Roster_GetTeam(0)) << "without team id 5, the roster's first team";
    EXPECT_EQ(GameSettings_GetRecord()->arena, nullptr) << "no pointer into the old image survives";
}

// The load ranks the players it knows (league teams and pool) by overall, and arranges the teams
// whose line-up groups are not filled: the two rank words, a team's player list and its line-up
// groups are the only bytes a load writes into the records. The written image with those taken
// from the saved bytes.
std::vector<uint8_t> WithRanksOf(std::vector<uint8_t> image, const ROSTER_LAYOUT& layout, const uint8_t* saved)
{
    // The table counts come from the roster loaded at the time, so the image passed in must be the
    // one that was loaded, or the layout's offsets would not match the records.
    for (int32_t i = 0; i < RosterTable_Count(ROSTER_TABLE_PLAYERS); ++i) {
        uint32_t at = layout.Field(ROSTER_TABLE_PLAYERS, i, offsetof(PLAYER_RECORD, leagueRank));
        // Four bytes from leagueRank cover both rank words, which lie next to each other.
        std::memcpy(image.data() + at, saved + at, 4);
    }
    for (int32_t i = 0; i < RosterTable_Count(ROSTER_TABLE_TEAMS); ++i) {
        uint32_t list = layout.Field(ROSTER_TABLE_TEAMS, i, offsetof(TEAM_RECORD, players));
        // The list and the line-up groups are copied whole, unused entries included, since
        // arranging a team may change any of them.
        std::memcpy(image.data() + list, saved + list, sizeof(TEAM_RECORD::players));
        uint32_t groups = layout.Field(ROSTER_TABLE_TEAMS, i, offsetof(TEAM_RECORD, lineup));
        std::memcpy(image.data() + groups, saved + groups, sizeof(TEAM_RECORD::lineup));
    }
    return image;
}

TEST_F(RosterTest, SnapshotHoldsTheWrittenBytesAndLoadsBackToIdenticalRecords)
{
    ROSTER_LAYOUT layout;
    std::vector<uint8_t> image = Sample(&layout);
    ASSERT_TRUE(LoadSnapshot(image));
    // A snapshot load keeps the image's own size, unlike a load through the archive, which takes
    // the size of the buffer.
    EXPECT_EQ(Roster_GetImageSize(), image.size());
    // This is the room that a save may need, the full buffer plus a size word of four bytes. The
    // save itself returns the number of bytes it used.
    ASSERT_EQ(Roster_GetSnapshotSize(), ROSTER_BUFFER_SIZE + 4u);
    std::vector<uint8_t> snapshot(Roster_GetSnapshotSize());
    ASSERT_EQ(Roster_SaveSnapshot(snapshot.data()), image.size() + 4u);
    EXPECT_EQ(Image_Get(snapshot, 0), image.size());
    // The saved image begins after the size word, hence the 4. It is compared with the written
    // image after the ranks, lists and line-up groups are taken from the saved bytes.
    std::vector<uint8_t> expected = WithRanksOf(image, layout, snapshot.data() + 4);
    EXPECT_EQ(0, std::memcmp(snapshot.data() + 4, expected.data(), image.size())) << "unrelocated bytes as written";

    // These bytes contain real addresses. They can only match after the second load because the
    // roster goes back into the same buffer.
    std::vector<uint8_t> before = BufferBytes();
    int32_t counts[ROSTER_TABLE_COUNT];
    for (uint32_t k = 0; k < ROSTER_TABLE_COUNT; ++k) counts[k] = RosterTable_Count(k);
    // The vector is larger than the bytes saved in it. The size word at its start says how much of
    // it is the image, so the unused rest does no harm.
    ASSERT_TRUE(Roster_LoadSnapshot(snapshot.data(), static_cast<uint32_t>(snapshot.size()), 1));
    EXPECT_EQ(BufferBytes(), before) << "the same offsets relocate to the same addresses";
    for (uint32_t k = 0; k < ROSTER_TABLE_COUNT; ++k) EXPECT_EQ(RosterTable_Count(k), counts[k]) << "table " << k;

    // Through roster.iff the snapshot covers the whole buffer and still round-trips.
    ASSERT_TRUE(LoadArchive(image));
    std::vector<uint8_t> full(Roster_GetSnapshotSize());
    ASSERT_EQ(Roster_SaveSnapshot(full.data()), ROSTER_BUFFER_SIZE + 4u);
    EXPECT_EQ(0, std::memcmp(full.data() + 4, WithRanksOf(image, layout, full.data() + 4).data(), image.size()));
    // The image counts as the whole buffer here, so the save goes past the written bytes, and the
    // first byte after them must be zero.
    EXPECT_EQ(full[4 + image.size()], 0);
}

TEST_F(RosterTest, RestoringTheBackupKeepsItUntilReleased)
{
    ASSERT_TRUE(LoadSnapshot(Sample()));
    EXPECT_EQ(Roster_GetSnapshotSize(), ROSTER_BUFFER_SIZE + 4u);
    Roster_RestoreBackup(0);  // none yet: nothing
    Roster_MakeBackup();
    ASSERT_TRUE(Roster_HasBackup());
    // Taken after the load, so the bytes hold relocated pointers; the restored roster has to match
    // them address for address.
    std::vector<uint8_t> original = BufferBytes();

    // The pointer stays usable through the restores below, because the roster is put back at the
    // same address; that is why p is not fetched again.
    PLAYER_RECORD* p = Roster_GetPlayer(3);
    p->injuryDays = 40;
    StandIn_ClearLog();
    Roster_RestoreBackup(0);
    EXPECT_EQ(Schedule_GetTemplate(0), Roster_GetSchedule0(0)) << "only the relocated current schedules are handed over";
    EXPECT_EQ(Roster_GetPlayer(3)->injuryDays, 0);
    EXPECT_EQ(BufferBytes(), original);
    p->injuryDays = 41;
    Roster_RestoreBackup(0);
    EXPECT_EQ(Roster_GetPlayer(3)->injuryDays, 0) << "a kept backup restores the same roster again";
    p->injuryDays = 42;
    // A 1 releases the backup after restoring from it, while the 0 used above keeps it for another
    // restore.
    Roster_RestoreBackup(1);
    EXPECT_EQ(Roster_GetPlayer(3)->injuryDays, 0);
    EXPECT_FALSE(Roster_HasBackup());
    p->injuryDays = 43;
    // With no backup the call must leave the change in place, so 43 is still there.
    Roster_RestoreBackup(0);
    EXPECT_EQ(Roster_GetPlayer(3)->injuryDays, 43) << "after release a restore does nothing";
}

TEST_F(RosterTest, TheAcceptanceRecordIsTakenWithoutCopying)
{
    ASSERT_TRUE(LoadSnapshot(Sample()));
    std::vector<uint8_t> before = BufferBytes();
    ROSTER_WRITER other;
    other.SetCount(ROSTER_TABLE_TEAMS, 1);
    // The archive holds its roster under the name ROSTER_DATA_ACCEPT. The load reports success,
    // yet the current roster must stay byte for byte the same, although the image passed in is a
    // different one.
    ASSERT_TRUE(LoadArchive(other.Write(), 0, ROSTER_DATA_ACCEPT));
    EXPECT_EQ(BufferBytes(), before);
}

TEST_F(RosterTest, TableAccessorsOnEmptyAndNonEmptyTables)
{
    ROSTER_WRITER writer;
    RosterWriter_BuildSample(&writer);
    // A negative count is treated like an empty table, so the same checks run on a count of -4 and
    // on a count of 0.
    writer.SetCount(ROSTER_TABLE_SCHEDULE3, -4);
    writer.SetCount(ROSTER_TABLE_SCHEDULE0 + 1, 0);
    ASSERT_TRUE(LoadSnapshot(writer.Write()));
    for (uint32_t k : {uint32_t(ROSTER_TABLE_SCHEDULE3), uint32_t(ROSTER_TABLE_SCHEDULE0 + 1)}) {
        EXPECT_EQ(RosterTable_Get(k, 0), nullptr);
        EXPECT_EQ(RosterTable_Get(k, -1), nullptr);
        // A pointer into another table gives -1 and is not measured against the empty table.
        EXPECT_EQ(RosterTable_IndexOf(k, Roster_GetPlayer(0)), -1);
        EXPECT_EQ(RosterTable_Next(k, nullptr), nullptr);
        EXPECT_EQ(RosterTable_Prev(k, nullptr), nullptr);
    }
    // The count accessor returns the stored number as it is, so a caller that loops or allocates
    // by it has to expect values below zero.
    EXPECT_EQ(Roster_GetSchedule3Count(), -4);

    TEAM_RECORD* first = Roster_GetTeam(0);
    TEAM_RECORD* last = Roster_GetTeam(2);
    EXPECT_EQ(Roster_GetTeam(3), nullptr);
    EXPECT_EQ(Roster_GetTeam(-1), nullptr);
    // Stepping wraps round at both ends: after the last team comes the first, and before the first
    // comes the last. A loop over the table must therefore stop when it meets its starting record,
    // not when it meets null.
    EXPECT_EQ(Roster_NextTeam(last), first);
    EXPECT_EQ(Roster_PrevTeam(first), last);
    EXPECT_EQ(Roster_NextTeam(first), Roster_GetTeam(1));
    EXPECT_EQ(Roster_PrevTeam(last), Roster_GetTeam(1));
    // A real address in the image, but in the players' table, so it serves as a pointer that is
    // not null and still not a team.
    const TEAM_RECORD* outside = reinterpret_cast<const TEAM_RECORD*>(Roster_GetPlayer(0));
    EXPECT_EQ(Roster_NextTeam(outside), first) << "a pointer outside the table steps to the first record";
    EXPECT_EQ(Roster_NextTeam(nullptr), first);
    // The two directions treat null differently: stepping forward from null starts at the first
    // record, stepping back from it gives null.
    EXPECT_EQ(Roster_PrevTeam(nullptr), nullptr);
    EXPECT_EQ(Roster_GetTeamIndex(last), 2);
    EXPECT_EQ(Roster_GetTeamIndex(nullptr), -1);
    // The address just past the table has a whole number of records before it, so the index must
    // be checked against the count as well.
    EXPECT_EQ(Roster_GetTeamIndex(last + 1), -1);
}

TEST_F(RosterTest, PoolIsRecountedOnLoadAndEveryEntryLeavesAsAnOffset)
{
    ROSTER_LAYOUT layout;
    std::vector<uint8_t> image = Sample(&layout);
    Image_Put(image, layout.Field(ROSTER_TABLE_POOL, 0, 0), 2);  // stored count disagrees with 4 players
    ASSERT_TRUE(LoadSnapshot(image));
    ROSTER_POOL_BLOCK* pool = Roster_GetPoolBlock(0);
    EXPECT_EQ(pool->count, 4);

    // An entry past the count (as a careless caller leaves it) still goes out as an offset.
    pool->count = 3;
    std::vector<uint8_t> snapshot(Roster_GetSnapshotSize());
    Roster_SaveSnapshot(snapshot.data());
    // A pool block starts with its count and the entries follow in four bytes each, so entry 3
    // lies at 4 + 3 * 4 = 16.
    uint32_t entry3 = layout.Field(ROSTER_TABLE_POOL, 0, 16);
    // The extra 4 skips the size word of the snapshot.
    EXPECT_EQ(Image_Get(snapshot, 4 + entry3), Image_Get(image, entry3));
    ASSERT_TRUE(Roster_LoadSnapshot(snapshot.data(), static_cast<uint32_t>(snapshot.size()), 1));
    // The reload counts the entries afresh, so the entry that was left out is in the pool again:
    // 26 + 3 = 29.
    EXPECT_EQ(Roster_GetPoolBlock(0)->players[3], Roster_GetPlayer(29));
}

TEST_F(RosterTest, RelocationPacksAPoolWithHolesInAnImageOutsideTheBuffer)
{
    ROSTER_LAYOUT layout;
    std::vector<uint8_t> image = Sample(&layout);
    // Offset 8 is the second entry, after the count and the first one. A load would refuse this
    // image for the hole, so the test calls the relocation directly.
    Image_Put(image, layout.Field(ROSTER_TABLE_POOL, 0, 8), 0);  // entry 1 gone
    // Relocation works in place and relative to the image it is given, so an ordinary vector will
    // do and the roster buffer is not involved.
    std::vector<uint8_t> copy = image;
    ROSTER_IMAGE* r = reinterpret_cast<ROSTER_IMAGE*>(copy.data());
    Roster_RelocateImage(r);
    ROSTER_POOL_BLOCK* pool = reinterpret_cast<ROSTER_POOL_BLOCK*>(r->tables[ROSTER_TABLE_POOL].first);
    EXPECT_EQ(pool->count, 3);
    PLAYER_RECORD* players = reinterpret_cast<PLAYER_RECORD*>(r->tables[ROSTER_TABLE_PLAYERS].first);
    // The entries were 26, 27, 28 and 29. With 27 gone the others move up in order, and the freed
    // last place becomes null.
    EXPECT_EQ(pool->players[0], &players[26]);
    EXPECT_EQ(pool->players[1], &players[28]);
    EXPECT_EQ(pool->players[2], &players[29]);
    EXPECT_EQ(pool->players[3], nullptr);
}

TEST_F(RosterTest, RelocatingAndUnrelocatingRestoresEveryStoredOffset)
{
    std::vector<uint8_t> image = Sample();
    // A stored 1 refers to the field itself.
    ROSTER_WRITER self;
    self.SetCount(ROSTER_TABLE_COLLEGES, 1);
    std::vector<uint8_t> one = self.Write();
    ROSTER_LAYOUT l;
    // The writer is run a second time just for the layout; the same contents give the same offsets
    // as in the bytes made above.
    self.Write(&l);
    // A stored reference is the distance from its own field to the target plus one, which leaves 0
    // free for null. A field at 100 that refers to 140 would hold 41, and one that refers to
    // itself holds 1.
    Image_Put(one, l.Field(ROSTER_TABLE_COLLEGES, 0, 0), 1);
    Roster_RelocateImage(reinterpret_cast<ROSTER_IMAGE*>(one.data()));
    EXPECT_EQ(Image_Get(one, l.Field(ROSTER_TABLE_COLLEGES, 0, 0)),
              static_cast<uint32_t>(reinterpret_cast<uintptr_t>(one.data() + l.Field(ROSTER_TABLE_COLLEGES, 0, 0))));

    std::vector<uint8_t> copy = image;
    Roster_RelocateImage(reinterpret_cast<ROSTER_IMAGE*>(copy.data()));
    // This makes sure that the relocation changed something; otherwise the round trip would pass
    // with two calls that do nothing.
    EXPECT_NE(copy, image);
    Roster_UnrelocateImage(reinterpret_cast<ROSTER_IMAGE*>(copy.data()));
    EXPECT_EQ(copy, image);
}

TEST_F(RosterTest, DetachedCopiesCarryTheirStringsButNoLinks)
{
    ASSERT_TRUE(LoadSnapshot(Sample()));
    TEAM_RECORD* team = Roster_GetTeam(0);
    uint32_t fixed = 0, strings = 0;
    Team_GetCopySize(team, &fixed, &strings);
    EXPECT_EQ(fixed, 572u);
    // The lengths include the terminators: "Sunvale" 8, "SUN" 4 and "Ospreys" 8 make 20
    // characters, which is 40 bytes.
    EXPECT_EQ(strings, (8u + 4u + 8u) * 2u) << "Sunvale, SUN, Ospreys; the missing ones take nothing";
    // The block has the fixed part of the team, then 500 bytes for the player's, then the strings,
    // with 64 bytes spare for those of the player.
    std::vector<uint8_t> block(fixed + strings + 500 + 64);
    uint8_t* records = block.data();
    uint8_t* text = block.data() + fixed + 500;
    // The copy moves both cursors past what it wrote, so the player copied next goes behind the
    // team without further arithmetic.
    Team_CopyDetached(team, &records, &text);
    TEAM_RECORD* copy = reinterpret_cast<TEAM_RECORD*>(block.data());
    EXPECT_EQ(copy->playerCount, 0);
    EXPECT_EQ(copy->players[0], nullptr);
    EXPECT_EQ(copy->arena, nullptr);
    EXPECT_EQ(copy->staff[0], nullptr);
    EXPECT_EQ(copy->lineup[0][0], nullptr);
    EXPECT_EQ(copy->name4, nullptr);
    EXPECT_EQ(Text(copy->name3), u"Ospreys");
    // The text is the same at another address, so the copy does not depend on the roster's string
    // area.
    EXPECT_NE(copy->name3, team->name3);
    EXPECT_EQ(copy->teamId, 5);

    PLAYER_RECORD* p = Roster_GetPlayer(0);
    // A used slot is set first, so that the -1 in the copy shows that the links to season
    // statistics are dropped and not copied.
    p->seasonSlots[4] = 7;
    Player_CopyDetached(p, &records, &text);
    PLAYER_RECORD* pc = reinterpret_cast<PLAYER_RECORD*>(block.data() + fixed);
    for (int16_t slot : pc->seasonSlots) EXPECT_EQ(slot, -1);
    EXPECT_EQ(Text(pc->lastName), u"Abbott");
    EXPECT_EQ(pc->altName, nullptr);
    // "Abbott" takes 7 characters with its terminator, 14 bytes, and "Aaron" 6, 12 bytes. The
    // missing third name moves the text cursor by nothing.
    EXPECT_EQ(text, block.data() + fixed + 500 + strings + 14u + 12u) << "Abbott and Aaron follow the team's strings";
    ARENA_RECORD* arena = Roster_GetRecord60(1);
    Arena_GetCopySize(arena, &fixed, &strings);
    EXPECT_EQ(fixed, 60u);
    // "Arena 1" takes 8 characters and "arena text 1" 13, so the strings come to (8 + 78) * 2 =
    // 172 bytes. Equal strings are counted for every reference to them and not shared.
    EXPECT_EQ(strings, (8u + 6u * 13u) * 2u) << "Arena 1 and six times arena text 1";
    EXPECT_LE(fixed + strings, Arena_GetMaxCopySize());
    // The 68 bytes after the arena are for the staff record that is copied behind it below.
    std::vector<uint8_t> arenaBlock(fixed + strings + 68 + 64);
    records = arenaBlock.data();
    text = arenaBlock.data() + fixed + 68;
    Arena_CopyDetached(arena, &records, &text);
    ARENA_RECORD* arenaCopy = reinterpret_cast<ARENA_RECORD*>(arenaBlock.data());
    EXPECT_EQ(Text(arenaCopy->strings[0]), u"Arena 1");
    EXPECT_EQ(arenaCopy->arenaId, 2);
    // The cursor has moved by the 60 bytes of the arena's fixed part, so the coach's record begins
    // there.
    EXPECT_EQ(records, arenaBlock.data() + 60);
    STAFF_RECORD* coach = Roster_GetRecord68(1);
    Staff_GetCopySize(coach, &fixed, &strings);
    EXPECT_EQ(fixed, 68u);
    Staff_CopyDetached(coach, &records, &text);
    EXPECT_EQ(Text(reinterpret_cast<STAFF_RECORD*>(arenaBlock.data() + 60)->lastName), u"Fairley");
    Staff_GetCopySize(nullptr, &fixed, &strings);
    EXPECT_EQ(fixed + strings, 0u) << "an empty staff slot takes no room";
    // The cursor is remembered because copying an empty staff slot must write nothing and leave it
    // where it is.
    uint8_t* before = records;
    Staff_CopyDetached(nullptr, &records, &text);
    EXPECT_EQ(records, before);
    EXPECT_EQ(Team_GetMaxCopySize(), 21916u);
    EXPECT_EQ(Staff_GetMaxCopySize(), 1288u);
    EXPECT_EQ(Arena_IsOutdoorKind(Roster_GetRecord60(1)), 1);
    EXPECT_EQ(Arena_IsOutdoorKind(Roster_GetRecord60(0)), 0);
}

TEST_F(RosterTest, DataWarningsFollowTheUsersAnswer)
{
    // The warnings are real popups on a main controller, answered through a scripted input slot.
    static const MENU_DEFINITION root = {};
    Menu_InitSystem();
    Main_SetMenuSystem(Menu_CreateController(&root, 0));
    PopupScript_Start({11, 0, 10});
    EXPECT_EQ(Roster_ShowDataWarning(nullptr, 0x1235), 1) << "stop this pass";
    EXPECT_EQ(Roster_ShowDataWarningText(nullptr, u"bad"), 0);
    // The answer above ended only that pass, so warnings are still on and the next one is shown.
    EXPECT_EQ(Roster_GetDataWarningFlag(), 1);
    EXPECT_EQ(Roster_ShowDataWarning(nullptr, 0x1235), 0);
    EXPECT_EQ(Roster_GetDataWarningFlag(), 0) << "the first option ends warnings";
    // The log is emptied so that the count below covers the single call between the two lines.
    StandIn_ClearLog();
    EXPECT_EQ(Roster_ShowDataWarning(nullptr, 0x1235), 0);
    EXPECT_EQ(StandIn_CountOf("PopupScript_Seen"), 0u) << "no further warning shows";
    // The script is stopped before the menu system it answers for is shut down, and the controller
    // is then unset for the tests that follow.
    PopupScript_Stop();
    Menu_ShutdownSystem();
    Main_SetMenuSystem(-1);
}

TEST_F(RosterTest, ReloadQueuesTheShippedRosterWaitsAndSelectsTheDefaults)
{
    ASSERT_TRUE(LoadSnapshot(Sample()));
    // The home team is cleared first; the load above had already selected it, and the last check
    // would prove nothing otherwise.
    GameSettings_SetHomeTeam(nullptr);
    Roster_ReloadDefault();
    EXPECT_TRUE(Loading_IsIdle(&LOADING_MANAGER)) << "the reload waits for its load";
    EXPECT_EQ(Resource_FindRootContext(Resource_GetGlobal(), ROSTER_CONTEXT_NAME), nullptr)
        << "the archive is unloaded once its roster is taken";
    EXPECT_EQ(GameSettings_GetHomeTeam(), Roster_GetTeam(0));
}

// ---------------------------------------------------------------------------------------------
// Bad input: refused before any relocation, no hook runs, the current roster stays byte-identical.

enum LOAD_PATH { BY_SNAPSHOT, BY_ARCHIVE, BY_COMPRESSED, BY_SNAPSHOT_BLOCK };

// One way to damage an image and the answer expected for it. The path decides what the damage
// function is given: the bare image, or for BY_SNAPSHOT_BLOCK the finished block with its size
// word in front. A code below zero skips the direct check. A compressed case without a damage
// function has its packed bytes cut short instead.
struct BAD_CASE {
    const char* name;
    LOAD_PATH path;
    int32_t code;  // the check's verdict, or -1 for a failure found before the check
    std::function<void(std::vector<uint8_t>&, const ROSTER_LAYOUT&)> damage;
};

TEST_F(RosterTest, DamagedImagesAreRefusedAndChangeNothing)
{
    // The edits rely on the header's form: a table has eight bytes, its count and then the stored
    // reference to its first record, so 8 * table is the count and 4 further on the reference. The
    // words of the string area are at 200 and above. Damage is kept to one place, so that the
    // check meets the intended fault and not another one earlier.
    const BAD_CASE cases[] = {
        {"snapshot smaller than the header", BY_SNAPSHOT, ROSTER_CHECK_SMALLER_THAN_HEADER,
         [](std::vector<uint8_t>& b, const ROSTER_LAYOUT&) { b.resize(100); }},
        {"snapshot larger than the buffer", BY_SNAPSHOT_BLOCK, -1,
         [](std::vector<uint8_t>& b, const ROSTER_LAYOUT&) { Image_Put(b, 0, ROSTER_BUFFER_SIZE + 4); }},
        {"snapshot size word beyond its block", BY_SNAPSHOT_BLOCK, -1,
         [](std::vector<uint8_t>& b, const ROSTER_LAYOUT&) { Image_Put(b, 0, Image_Get(b, 0) + 8); }},
        {"block shorter than the image", BY_ARCHIVE, ROSTER_CHECK_TABLE_OUTSIDE,
         [](std::vector<uint8_t>& b, const ROSTER_LAYOUT& l) { b.resize(l.tableOffset[ROSTER_TABLE_TEAMS] + 100); }},
        {"table runs past the image", BY_SNAPSHOT, ROSTER_CHECK_TABLE_OUTSIDE,
         [](std::vector<uint8_t>& b, const ROSTER_LAYOUT&) { Image_Put(b, 8 * ROSTER_TABLE_PLAYERS, 3000); }},
        {"table inside the header", BY_SNAPSHOT, ROSTER_CHECK_TABLE_OUTSIDE,
         [](std::vector<uint8_t>& b, const ROSTER_LAYOUT&) { Image_Put(b, 8 * ROSTER_TABLE_COLLEGES + 4, 1); }},
        {"tables overlap", BY_SNAPSHOT, ROSTER_CHECK_TABLES_OVERLAP,
         [](std::vector<uint8_t>& b, const ROSTER_LAYOUT& l) {
             // The colleges' table is made to start where the players' table does. The reference
             // is encoded again for its own field, since a stored value is relative to the field
             // that holds it.
             uint32_t field = 8 * ROSTER_TABLE_COLLEGES + 4;
             Image_Put(b, field, RosterWriter_Encode(field, l.tableOffset[ROSTER_TABLE_PLAYERS]));
         }},
        {"reference outside the image", BY_SNAPSHOT, ROSTER_CHECK_REFERENCE_OUTSIDE,
         [](std::vector<uint8_t>& b, const ROSTER_LAYOUT& l) { Image_Put(b, l.Field(ROSTER_TABLE_PLAYERS, 3, 4), 0x7FFFFFF0); }},
        {"reference before the image", BY_SNAPSHOT, ROSTER_CHECK_REFERENCE_OUTSIDE,
         [](std::vector<uint8_t>& b, const ROSTER_LAYOUT& l) {
             // With the plus one of the encoding, the target is field - field - 4 - 1 = -5, five
             // bytes before the image begins. The unsigned subtraction wraps, which is how a
             // backward reference is stored.
             Image_Put(b, l.Field(ROSTER_TABLE_COLLEGES, 0, 0), 0u - l.Field(ROSTER_TABLE_COLLEGES, 0, 0) - 4u);
         }},
        {"empty table offset outside", BY_SNAPSHOT, ROSTER_CHECK_REFERENCE_OUTSIDE,
         [](std::vector<uint8_t>& b, const ROSTER_LAYOUT&) { Image_Put(b, 8 * ROSTER_TABLE_SCHEDULE3 + 4, 0x100000); }},
        {"team player not at a record start", BY_SNAPSHOT, ROSTER_CHECK_REFERENCE_NOT_RECORD,
         [](std::vector<uint8_t>& b, const ROSTER_LAYOUT& l) {
             // The first player of team 0 is sent four bytes into player 2. The address is inside
             // the right table, so only a test for record starts can refuse it.
             uint32_t field = l.Field(ROSTER_TABLE_TEAMS, 0, 0);
             Image_Put(b, field, RosterWriter_Encode(field, l.Field(ROSTER_TABLE_PLAYERS, 2, 4)));
         }},
        {"player college pointing at a team", BY_SNAPSHOT, ROSTER_CHECK_REFERENCE_NOT_RECORD,
         [](std::vector<uint8_t>& b, const ROSTER_LAYOUT& l) {
             // The college reference, at offset 12 of the player, leads to the exact start of a
             // record, but in the teams' table; the check has to know which table a field belongs
             // to.
             uint32_t field = l.Field(ROSTER_TABLE_PLAYERS, 0, 12);
             Image_Put(b, field, RosterWriter_Encode(field, l.Field(ROSTER_TABLE_TEAMS, 0, 0)));
         }},
        {"pool entry pointing at a team", BY_SNAPSHOT, ROSTER_CHECK_REFERENCE_NOT_RECORD,
         [](std::vector<uint8_t>& b, const ROSTER_LAYOUT& l) {
             // Offset 4 is the first entry, directly after the pool's count.
             uint32_t field = l.Field(ROSTER_TABLE_POOL, 0, 4);
             Image_Put(b, field, RosterWriter_Encode(field, l.Field(ROSTER_TABLE_TEAMS, 1, 0)));
         }},
        {"unterminated string", BY_SNAPSHOT, ROSTER_CHECK_STRING_UNTERMINATED,
         [](std::vector<uint8_t>& b, const ROSTER_LAYOUT& l) {
             // The last two bytes of the image become the letter X, and a name is pointed at them.
             // The string then reaches the end of the image without a terminator, and reading it
             // would run on past the data.
             b[l.size - 2] = 'X';
             b[l.size - 1] = 0;
             uint32_t field = l.Field(ROSTER_TABLE_PLAYERS, 5, 412);
             Image_Put(b, field, RosterWriter_Encode(field, l.size - 2));
         }},
        {"pool count above 1,000", BY_SNAPSHOT, ROSTER_CHECK_POOL_COUNT,
         [](std::vector<uint8_t>& b, const ROSTER_LAYOUT& l) { Image_Put(b, l.Field(ROSTER_TABLE_POOL, 0, 0), 1001); }},
        {"pool with a hole", BY_SNAPSHOT, ROSTER_CHECK_POOL_HOLE,
         [](std::vector<uint8_t>& b, const ROSTER_LAYOUT& l) { Image_Put(b, l.Field(ROSTER_TABLE_POOL, 0, 8), 0); }},
        {"team with 19 players", BY_SNAPSHOT, ROSTER_CHECK_TEAM_PLAYER_COUNT,
         [](std::vector<uint8_t>& b, const ROSTER_LAYOUT& l) { b[l.Field(ROSTER_TABLE_TEAMS, 1, 169)] = 19; }},
        {"string-area words out of order", BY_SNAPSHOT, ROSTER_CHECK_STRING_AREA_ORDER,
         [](std::vector<uint8_t>& b, const ROSTER_LAYOUT& l) { Image_Put(b, 200, RosterWriter_Encode(200, l.stringAreaStart - 2)); }},
        {"string area partly null", BY_SNAPSHOT, ROSTER_CHECK_STRING_AREA_ORDER,
         [](std::vector<uint8_t>& b, const ROSTER_LAYOUT&) { Image_Put(b, 208, 0); }},
        {"misaligned table", BY_SNAPSHOT, ROSTER_CHECK_MISALIGNED,
         [](std::vector<uint8_t>& b, const ROSTER_LAYOUT&) {
             // Adding 2 keeps a valid encoding and moves the table by two bytes, away from the
             // four-byte alignment that its records need.
             uint32_t field = 8 * ROSTER_TABLE_COLLEGES + 4;
             Image_Put(b, field, Image_Get(b, field) + 2);
         }},
        {"misaligned string", BY_SNAPSHOT, ROSTER_CHECK_MISALIGNED,
         [](std::vector<uint8_t>& b, const ROSTER_LAYOUT& l) {
             // One byte more makes the string start at an odd address, where 16-bit characters
             // must not begin.
             uint32_t field = l.Field(ROSTER_TABLE_PLAYERS, 1, 0);
             Image_Put(b, field, Image_Get(b, field) + 1);
         }},
        {"compressed roster larger than the buffer", BY_COMPRESSED, -1,
         [](std::vector<uint8_t>& b, const ROSTER_LAYOUT&) { b.resize(ROSTER_BUFFER_SIZE + 64); }},
        {"compressed roster that fails to decode", BY_COMPRESSED, -2, nullptr},
    };
    for (const BAD_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        StandIn_Reset();
        // A good roster is loaded afresh for each case, so a failure in one case does not carry
        // over to the next.
        ASSERT_TRUE(LoadSnapshot(Sample()));
        std::vector<uint8_t> before = BufferBytes();
        StandIn_ClearLog();
        TEAM_RECORD* chosen = Roster_GetTeam(1);
        // The home team is set to the second club, which is not the default. If a refused load
        // still ran the selection of the default teams, the first club would take its place and
        // the last check would fail.
        GameSettings_SetHomeTeam(chosen);

        ROSTER_LAYOUT layout;
        std::vector<uint8_t> image = Sample(&layout);
        if (c.code >= 0) {
            // The direct check damages a copy of its own. Some of the edits add to the value they
            // find, so applying them twice to the same image would make a different fault.
            std::vector<uint8_t> probe = image;
            if (c.damage) c.damage(probe, layout);
            // The loads below only report that they failed; this call pins down which rule refused
            // the image.
            EXPECT_EQ(Roster_CheckImage(probe.data(), static_cast<uint32_t>(probe.size())).code, c.code);
        }
        // It starts as a success, so a path that the switch does not handle makes the test fail.
        int32_t loaded = 1;
        switch (c.path) {
        case BY_SNAPSHOT:
            c.damage(image, layout);
            loaded = LoadSnapshot(image);
            break;
        case BY_SNAPSHOT_BLOCK: {
            std::vector<uint8_t> block = RosterWriter_WriteSnapshot(image);
            // The damage is done after the block is built, since these cases change the size word
            // in front of the image.
            c.damage(block, layout);
            loaded = Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1);
            break;
        }
        case BY_ARCHIVE:
            c.damage(image, layout);
            LoadArchive(image);
            // For the archive path the refusal is read from the error text, not from what
            // LoadArchive returns.
            loaded = Roster_GetLastError()[0] != 0 ? 0 : 1;
            break;
        case BY_COMPRESSED: {
            if (c.damage) c.damage(image, layout);
            std::vector<uint8_t> packed = Compress_EncodeToVector(image.data(), static_cast<uint32_t>(image.size()), 10);
            // Half of the stream is cut off, so the decoder runs out of input before the image is
            // complete.
            if (!c.damage) packed.resize(packed.size() / 2);
            loaded = Roster_LoadCompressed(packed.data(), static_cast<uint32_t>(packed.size()));
            break;
        }
        }
        EXPECT_EQ(loaded, 0);
        EXPECT_NE(std::string(Roster_GetLastError()), "") << "a refusal says why";
        EXPECT_EQ(BufferBytes(), before) << "the current roster is untouched";
        // The schedules are handed over during a full load, so they must still be those of the
        // roster loaded at the start of the case.
        EXPECT_EQ(Schedule_GetTemplate(0), Roster_GetSchedule0(0)) << "nothing was attached";
        EXPECT_EQ(GameSettings_GetHomeTeam(), chosen) << "the chosen teams stay";
    }
}

TEST_F(RosterTest, ACompressedRosterLoadsAndSelectsTheDefaults)
{
    std::vector<uint8_t> image = Sample();
    std::vector<uint8_t> packed = Compress_EncodeToVector(image.data(), static_cast<uint32_t>(image.size()), 12);
    ASSERT_TRUE(Roster_LoadCompressed(packed.data(), static_cast<uint32_t>(packed.size()))) << Roster_GetLastError();
    // As with a snapshot, the size is that of the decoded image and not of the whole buffer.
    EXPECT_EQ(Roster_GetImageSize(), image.size());
    EXPECT_EQ(Roster_GetTeam(1)->teamId, 15);
    EXPECT_EQ(GameSettings_GetArena(), Roster_GetRecord60(0)) << "the home team's arena is selected";
    std::vector<uint8_t> out(image.size());
    // The result is the number of bytes decoded, and the decoded image is the written one without
    // any relocation.
    EXPECT_EQ(Roster_Decompress(packed.data(), static_cast<uint32_t>(packed.size()), out.data(),
                                static_cast<uint32_t>(out.size())),
              image.size());
    EXPECT_EQ(out, image);
    // 100 bytes cannot hold the image, and the result is 0, not the size of a part. A caller can
    // take 0 as failure.
    EXPECT_EQ(Roster_Decompress(packed.data(), static_cast<uint32_t>(packed.size()), out.data(), 100), 0u);
}

}  // namespace
