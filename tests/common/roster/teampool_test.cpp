/*
 * Checks the roster's lookups and edits on loaded snapshots: the order in which teams can be
 * selected, searches by id, kind and number, releases and resets, single-field setters, the pool
 * of players without a team, created player slots and the area for edited names. Every test loads
 * its own snapshot first, either a league from SelectionLeague or the fixture's sample, and then
 * reads and changes the records in place. Later checks in a test often rest on the changes made by
 * earlier ones, so their order matters. Many of them probe the edge of a range: the index equal to
 * the count, a null team, the add that no longer fits.
 */
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/teamrec.h"
#include "tests/common/roster/roster_fixture.h"

namespace {

// 30 league teams, then created teams; `filled` of the created ones get one player each.
std::vector<uint8_t> SelectionLeague(int32_t created, int32_t filled)
{
    ROSTER_WRITER w;
    int32_t teams = 30 + created;
    w.SetCount(ROSTER_TABLE_PLAYERS, teams);
    w.SetCount(ROSTER_TABLE_TEAMS, teams);
    for (int32_t t = 0; t < teams; ++t) {
        TEAM_RECORD* team = w.As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, t);
        team->teamId = static_cast<uint16_t>(t + 1);
        bool isCreated = t >= 30;
        team->kind = isCreated ? uint32_t(TEAM_KIND_CREATED) : 0u;
        // The filled created teams come first, so with 3 created and 2 filled, teams 30 and 31
        // have a player and team 32 is the empty one. Team t gets player t, which exists because
        // the player table is as long as the team table.
        if (!isCreated || t - 30 < filled) {
            team->playerCount = 1;
            w.RefRecord(ROSTER_TABLE_TEAMS, t, 0, ROSTER_TABLE_PLAYERS, t);
        }
    }
    return w.Write();
}

TEST_F(RosterTest, SelectionOrderWithoutCreatedTeams)
{
    ASSERT_TRUE(LoadSnapshot(SelectionLeague(1, 0)));
    // The table has 31 records, but a created team without players is left out of the selection,
    // so the count stays 30 and index 30 gives null.
    EXPECT_EQ(Roster_GetTeamCountWithExtra(), 30);
    EXPECT_EQ(Roster_GetTeamOrExtra(30), nullptr);
    TEAM_RECORD* empty = Roster_GetTeam(30);
    EXPECT_EQ(TeamRec_GetSelectIndex(empty), 30) << "a created team without players counts from 30 + 0";
    EXPECT_EQ(TeamRec_NextSelectable(Roster_GetTeam(29)), Roster_GetTeam(0));
    EXPECT_EQ(TeamRec_PrevSelectable(Roster_GetTeam(0)), Roster_GetTeam(29));
    EXPECT_EQ(TeamRec_NextSelectable(Roster_GetTeam(4)), Roster_GetTeam(5));
    EXPECT_EQ(TeamRec_PrevSelectable(Roster_GetTeam(4)), Roster_GetTeam(3));
    // The empty team can still be the starting point although no step leads to it; stepping on
    // from it wraps to the first team.
    EXPECT_EQ(TeamRec_NextSelectable(empty), Roster_GetTeam(0));
    EXPECT_EQ(TeamRec_NextSelectable(nullptr), Roster_GetTeam(0)) << "a team not found steps to record 0";
    // The two directions differ for a team that is not found: next gives record 0, previous gives
    // null.
    EXPECT_EQ(TeamRec_PrevSelectable(nullptr), nullptr);
    EXPECT_EQ(Roster_FindEmptyCreatedTeam(), empty);
}

TEST_F(RosterTest, SelectionOrderWithCreatedTeams)
{
    ASSERT_TRUE(LoadSnapshot(SelectionLeague(3, 2)));
    // 30 league teams and the 2 filled created ones; the third created team exists in the table
    // but stays out of the selection.
    EXPECT_EQ(Roster_GetTeamCountWithExtra(), 32);
    EXPECT_EQ(Roster_GetTeamOrExtra(30), Roster_GetTeam(30));
    EXPECT_EQ(Roster_GetTeamOrExtra(31), Roster_GetTeam(31));
    EXPECT_EQ(Roster_GetTeamOrExtra(32), nullptr);
    EXPECT_EQ(TeamRec_NextSelectable(Roster_GetTeam(29)), Roster_GetTeam(30));
    EXPECT_EQ(TeamRec_NextSelectable(Roster_GetTeam(31)), Roster_GetTeam(0)) << "the last created team wraps";
    EXPECT_EQ(TeamRec_PrevSelectable(Roster_GetTeam(0)), Roster_GetTeam(31));
    EXPECT_EQ(TeamRec_PrevSelectable(Roster_GetTeam(30)), Roster_GetTeam(29));
    // The place is counted among teams of the same kind, from 0: record 31 is the second created
    // team, so 1, and record 32 is the third, so 2. For a league team it matches the record
    // number.
    EXPECT_EQ(TeamRec_GetKindOrdinal(Roster_GetTeam(31)), 1);
    EXPECT_EQ(TeamRec_GetKindIndex(Roster_GetTeam(32)), 2);
    EXPECT_EQ(TeamRec_GetKindIndex(Roster_GetTeam(5)), 5);
    EXPECT_EQ(Roster_TallyTeamsOfKind(TEAM_KIND_CREATED), 3);
    EXPECT_EQ(Roster_CountFilledTeamsOfKind(TEAM_KIND_CREATED), 2);
    EXPECT_EQ(Roster_CountEmptyTeamsOfKind(TEAM_KIND_CREATED), 1);
    EXPECT_EQ(Roster_FindTeamByValue(TEAM_KIND_CREATED, 2), Roster_GetTeam(32));
    EXPECT_EQ(Roster_FindEmptyCreatedTeam(), Roster_GetTeam(32));
    EXPECT_EQ(Image_CountFilledCreatedTeams(Roster_GetImage()), 2);
    EXPECT_EQ(Image_CountFilledTeams(Roster_GetImage()), 32);
    EXPECT_EQ(Image_GetNthFilledCreatedTeam(Roster_GetImage(), 1), Roster_GetTeam(31));
    // The valid numbers run from 0 to 31, so 32 is the first one past the end.
    EXPECT_EQ(Image_GetNthFilledTeam(Roster_GetImage(), 32), nullptr);
}

TEST_F(RosterTest, TeamLookupsOfTheSampleLeague)
{
    ASSERT_TRUE(LoadSnapshot(Sample()));
    int32_t index = -1;
    EXPECT_EQ(Roster_FindTeamById(15, &index), Roster_GetTeam(1));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(Roster_FindTeamById(77, &index), nullptr);
    // The index is written even when the id is unknown, so a caller has to test the returned
    // pointer and not the index.
    EXPECT_EQ(index, 3);
    EXPECT_EQ(Roster_FindArenaById(2, &index), Roster_GetRecord60(1));
    // Unlike teams and colleges, an arena lookup does not report failure through null.
    EXPECT_EQ(Roster_FindArenaById(99, &index), Roster_GetRecord60(0)) << "an unknown id gives the first arena";
    EXPECT_EQ(Roster_FindCollegeById(102), Roster_GetCollege(2));
    EXPECT_EQ(Roster_FindCollegeById(7), nullptr);

    PLAYER_RECORD* p = Roster_GetPlayer(20);
    EXPECT_EQ(Roster_FindListingTeam(p, &index), Roster_GetTeam(1));
    EXPECT_EQ(index, 7);
    // The player is still on the team's list; the state alone hides the team from the search.
    Roster_GetTeam(1)->state = TEAM_STATE_UNLISTED;
    EXPECT_EQ(Roster_FindListingTeam(p, &index), nullptr) << "a team of state 7 is skipped";
    EXPECT_EQ(TeamRec_IsState7(Roster_GetTeam(1)), 1);
    EXPECT_EQ(TeamRec_IsCreated(Roster_GetTeam(2)), 1);

    STAFF_RECORD* coach = Roster_GetRecord68(0);
    EXPECT_EQ(RosterTeam_FindStaff(Roster_GetTeam(0), 0, 0), coach);
    EXPECT_EQ(RosterTeam_FindStaff(Roster_GetTeam(0), 0, 1), nullptr);
    EXPECT_EQ(RosterTeam_FindStaff(nullptr, 0, 0), nullptr);
    EXPECT_EQ(Staff_FindTeam(coach, 0), Roster_GetTeam(0));
    EXPECT_EQ(Staff_FindTeam(coach, 2), nullptr) << "another role finds nothing even when a team matches";

    // Uniforms are keyed by the team number's first three digits.
    TEAM_RECORD* home = Roster_GetTeam(0);
    EXPECT_EQ(Roster_CountHomeUniforms(home), 1);
    EXPECT_EQ(Roster_CountAwayUniforms(home), 1);
    EXPECT_EQ(Roster_LookupByNumberA(home, 0), Roster_GetUniform(0));
    EXPECT_EQ(Roster_LookupByNumberB(home, 5), Roster_GetUniform(1)) << "n past the count is taken as 0";
    Roster_GetUniform(0)->locked = 1;
    // The first argument picks the set: 1 for home, where the only uniform is now locked, and 0
    // for away, which the lock does not touch.
    EXPECT_EQ(Roster_GetFirstUnlockedUniform(1, home), nullptr);
    EXPECT_EQ(Roster_GetFirstUnlockedUniform(0, home), Roster_GetUniform(1));
    EXPECT_EQ(Roster_GetNthUniform(1, 999, 0), nullptr);
    // Longer numbers lose digits from the right until three are left: 12345 becomes 1234, then
    // 123. This loop comes after the uniform checks because it overwrites the number they go by.
    for (uint32_t n : {0u, 7u, 999u, 1000u, 12345u}) {
        home->teamNumber = static_cast<uint16_t>(n);
        uint32_t expect = n < 1000 ? n : (n == 1000 ? 100 : 123);
        EXPECT_EQ(TeamRec_GetNumberValue(home), static_cast<int32_t>(expect)) << n;
    }
    uint32_t hash = 0;
    EXPECT_EQ(*RosterGrade_GetMarkHash(&hash, 12), 0xF37B1EB7u);
    TEXT_HANDLE mark = 0;
    EXPECT_EQ(*RosterGrade_GetMarkText(&mark, 0), 0xE7666A9Fu);
}

TEST_F(RosterTest, ReleasingAndResettingTeams)
{
    ASSERT_TRUE(LoadSnapshot(Sample()));
    TEAM_RECORD* team = Roster_GetTeam(0);
    // Taken before the release, since the team counts no players afterwards and the checks still
    // need the record.
    PLAYER_RECORD* p = team->players[3];
    p->flags = PLAYER_FLAG_CREATED | PLAYER_FLAG_IN_USE | PLAYER_FLAG_RELEASE_9 | 0x8;
    p->word120 = 0xFF;
    TeamRec_ReleasePlayers(team);
    EXPECT_EQ(team->playerCount, 0);
    // The release drops the in-use and release flags but keeps the created flag and the unrelated
    // bit 0x8. In word120 just bit 2 goes: 0xFF becomes 0xFB.
    EXPECT_EQ(p->flags, PLAYER_FLAG_CREATED | 0x8);
    EXPECT_EQ(p->word120, 0xFBu);
    TeamRec_ReleasePlayers(nullptr);

    StandIn_ClearLog();
    team->lineup[3][2] = p;
    team->state = 4;
    TeamRec_ResetLineup(team);
    EXPECT_EQ(team->lineup[3][2], nullptr);
    EXPECT_EQ(team->state, 0);
    EXPECT_EQ(team->float236, 1.0f);

    TEAM_RECORD* created = Roster_GetTeam(2);
    created->name3Text = 9;
    created->playerCount = 2;
    TeamRec_ResetCreated(created);
    // A reset created team gets number 800, not 0.
    EXPECT_EQ(created->teamNumber, 800);
    EXPECT_EQ(created->name3Text, 0u);
    EXPECT_EQ(created->playerCount, 0);

    StandIn_ClearLog();
    Roster_GetTeam(0)->seasonCounters[0] = 5;
    Roster_GetTeam(1)->seasonBytes[15] = 5;
    Roster_ClearSeasonStats();
    EXPECT_EQ(Roster_GetTeam(1)->seasonBytes[15], 0);
    for (int32_t i = 0; i < Roster_GetPlayerCount(); ++i) {
        // For a player's season slots -1 stands for none; 0 would be taken for a real slot.
        for (int16_t slot : Roster_GetPlayer(i)->seasonSlots) EXPECT_EQ(slot, -1) << "player " << i << " keeps no season";
    }
    for (int32_t i = 0; i < Roster_GetTeamCount(); ++i) {
        EXPECT_EQ(Roster_GetTeam(i)->seasonCounters[0], 0) << "team " << i << " starts a season record";
    }
}

TEST_F(RosterTest, TeamAndStaffSettersWriteOnlyTheirField)
{
    ASSERT_TRUE(LoadSnapshot(Sample()));
    TEAM_RECORD* team = Roster_GetTeam(1);
    TEAM_RECORD before = *team;
    // 0x1FF does not fit in a byte, so 0xFF is stored. The neighbours are compared with the copy
    // because a wider write could spill the ninth bit into word172.
    TeamRec_SetField(team, TEAM_FIELD_BYTE171, 0x1FF);
    EXPECT_EQ(team->byte171, 0xFF);
    EXPECT_EQ(team->playerCount, before.playerCount);
    EXPECT_EQ(team->word172, before.word172);
    TeamRec_SetField(team, TEAM_FIELD_BYTE267, 5);
    // The field name gives the byte offset in the record: 256 + 11 = 267. Byte 34 of the staff
    // record is bytes28[6] in the same way.
    EXPECT_EQ(team->bytes256[11], 5);
    EXPECT_EQ(team->staff[0], before.staff[0]);
    TeamRec_SetFloat(team, TEAM_FLOAT_560, 2.5f);
    EXPECT_EQ(team->float560, 2.5f);
    EXPECT_EQ(team->teamNumber, before.teamNumber);
    EXPECT_EQ(TeamRec_GetField(team, TEAM_FIELD_TEAM_ID), 15);
    STAFF_RECORD* s = Roster_GetRecord68(1);
    Staff_SetField(s, STAFF_FIELD_BYTE34, 77);
    EXPECT_EQ(s->bytes28[6], 77);
    EXPECT_EQ(Staff_GetField(s, STAFF_FIELD_TEAM_ID), 15);
    Staff_SetField(s, STAFF_FIELD_WORD64, -2);
    // A negative value must survive the round trip, so the 16-bit field is read back with its
    // sign.
    EXPECT_EQ(Staff_GetField(s, STAFF_FIELD_WORD64), -2);
}

TEST_F(RosterTest, PoolAddsRemovesSwapsAndStaysPacked)
{
    ASSERT_TRUE(LoadSnapshot(Sample()));
    EXPECT_EQ(Roster_GetPoolCount(), 4);
    EXPECT_EQ(Roster_GetPoolPlayer(4), nullptr);
    EXPECT_EQ(Roster_GetPoolPlayer(-1), nullptr);
    EXPECT_EQ(Roster_CountPoolAtPosition(POOL_ANY_POSITION), 4);
    EXPECT_EQ(Roster_CountPoolAtPosition(1), 1);  // players 26-29 play positions 1, 2, 3, 4
    // The first argument counts matches from 0 and the second is the position; one player has
    // position 3, so asking for match 1 gives null.
    EXPECT_EQ(Roster_FindPoolPlayer(0, 3), Roster_GetPlayer(28));
    EXPECT_EQ(Roster_FindPoolPlayer(1, 3), nullptr);

    EXPECT_EQ(Roster_SwapPoolPlayers(2, 3), 1);
    EXPECT_EQ(Roster_GetPoolPlayer(2), Roster_GetPlayer(29));
    EXPECT_EQ(Roster_SwapPoolPlayers(0, 3), 1) << "the first pool player can move too";
    // The pool started as 26, 27, 28, 29. The first swap made it 26, 27, 29, 28 and this one makes
    // it 28, 27, 29, 26.
    EXPECT_EQ(Roster_GetPoolPlayer(0), Roster_GetPlayer(28));
    // Index 4 equals the count, and the entry there is not a player, so the swap is refused.
    EXPECT_EQ(Roster_SwapPoolPlayers(1, 4), 0);
    EXPECT_EQ(Roster_SwapPoolPlayers(-1, 0), 0);

    EXPECT_EQ(Roster_RemovePoolPlayer(Roster_GetPlayer(29)), 1);
    EXPECT_EQ(Roster_GetPoolCount(), 3);
    // Player 29 stood at index 2, yet the entry that becomes null is the last one: a removal
    // closes the gap, so the first entries up to the count are always filled.
    EXPECT_EQ(Roster_GetPoolBlock(0)->players[3], nullptr);
    EXPECT_EQ(Roster_RemovePoolPlayer(Roster_GetPlayer(0)), 0);
    EXPECT_EQ(Roster_RemovePoolPlayerAt(3), 0);
    while (Roster_GetPoolCount() > 1) Roster_RemovePoolPlayerAt(0);
    EXPECT_EQ(Roster_RemovePoolPlayerAt(0), 1);
    EXPECT_EQ(Roster_GetPoolCount(), 0);
    EXPECT_EQ(Roster_GetPoolBlock(0)->players[0], nullptr) << "removing the only player leaves entry 0 null";

    // The adds go round the same 32 players, so a player already in the pool is accepted again;
    // the limit is on entries, not on different players.
    for (int32_t i = 0; i < 1000; ++i) ASSERT_EQ(Roster_AddPoolPlayer(Roster_GetPlayer(i % 32)), 1);
    EXPECT_EQ(Roster_AddPoolPlayer(Roster_GetPlayer(0)), 0) << "the 1,001st add is refused";
    EXPECT_EQ(Roster_GetPoolCount(), 1000);
    EXPECT_EQ(Roster_IsInPool(Roster_GetPlayer(31)), 1);
    EXPECT_EQ(Image_GetPoolCount(Roster_GetImage()), 1000);

    TEAM_RECORD* team = Roster_GetTeam(2);
    EXPECT_EQ(RosterTeam_AddOrPool(team, Roster_GetPlayer(30)), 0);
    team->playerCount = 15;
    // 0 is the answer for a team with room as well as for a player who found no place at all. Only
    // 1 says that he went to the pool, so a caller cannot read 0 as success.
    EXPECT_EQ(RosterTeam_AddOrPool(team, Roster_GetPlayer(31)), 0) << "a full pool refuses the overflow";
    EXPECT_EQ(team->playerCount, 15);
    // Frees the last entry, which is why the next player lands at index 999.
    Roster_RemovePoolPlayerAt(999);
    EXPECT_EQ(RosterTeam_AddOrPool(team, Roster_GetPlayer(31)), 1) << "a team of 15 sends the player to the pool";
    EXPECT_EQ(Roster_GetPoolPlayer(999), Roster_GetPlayer(31));
}

TEST_F(RosterTest, CreatedSlotsByTheirFlags)
{
    ASSERT_TRUE(LoadSnapshot(Sample()));
    EXPECT_EQ(Roster_CountCreatedSlots(), 2);
    EXPECT_EQ(Roster_CountFreeCreatedSlots(), 2);
    EXPECT_EQ(Roster_FindFreeCreatedSlot(), Roster_GetPlayer(30));
    // Setting the in-use flag is all it takes to move a slot from the free count to the used one,
    // so the first free slot becomes player 31.
    Roster_GetPlayer(30)->flags |= PLAYER_FLAG_IN_USE;
    EXPECT_EQ(Roster_CountUsedCreatedSlots(), 1);
    EXPECT_EQ(Roster_GetNthUsedCreatedPlayer(0), Roster_GetPlayer(30));
    EXPECT_EQ(Roster_FindFreeCreatedSlot(), Roster_GetPlayer(31));
    EXPECT_EQ(Roster_GetNthCreatedSlot(1), Roster_GetPlayer(31));
    EXPECT_EQ(Roster_GetNthCreatedSlot(2), nullptr);
    EXPECT_EQ(Roster_GetCreatedOrdinal(Roster_GetPlayer(31)), 1);
    EXPECT_EQ(Roster_GetCreatedOrdinal(Roster_GetPlayer(3)), -1) << "no created flag, though in the table";
    PlayerRec_ReleaseSlot(Roster_GetPlayer(30));
    EXPECT_EQ(Roster_CountUsedCreatedSlots(), 0);

    // Team player slots are told apart by their own flag and counted separately from created
    // slots; here one is free and one is in use.
    Roster_GetPlayer(5)->flags = PLAYER_FLAG_TEAM_SLOT;
    Roster_GetPlayer(6)->flags = PLAYER_FLAG_TEAM_SLOT | PLAYER_FLAG_IN_USE;
    EXPECT_EQ(Roster_CountTeamPlayerSlots(), 2);
    EXPECT_EQ(Roster_CountUsedTeamPlayerSlots(), 1);
    EXPECT_EQ(Roster_CountFreeTeamPlayerSlots(), 1);
    EXPECT_EQ(Roster_FindFreeTeamPlayerSlot(), Roster_GetPlayer(5));
    EXPECT_EQ(Roster_GetNthUsedTeamPlayer(0), Roster_GetPlayer(6));
    EXPECT_EQ(Roster_GetNthTeamPlayerSlot(1), Roster_GetPlayer(6));
    EXPECT_EQ(PlayerRec_ClearEditMark(Roster_GetPlayer(5)), Roster_GetPlayer(5));
}

TEST_F(RosterTest, EditedNamesAndTheStringArea)
{
    ROSTER_LAYOUT layout;
    ASSERT_TRUE(LoadSnapshot(Sample(&layout)));
    EXPECT_EQ(Roster_CountEditedNames(), 1);
    int32_t free0 = RosterStrings_GetFreeChars();
    // The area holds 2048 characters, and the sample already uses 4 of them.
    EXPECT_EQ(free0, 2048 - 4);
    // The length includes the terminator: five letters and one more, so a + 6 is the next free
    // place.
    char16_t* a = RosterStrings_Alloc(u"Quinn", 6);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(std::u16string(a), u"Quinn");
    EXPECT_EQ(RosterStrings_Contains(a), 1);
    EXPECT_EQ(RosterStrings_IsNextFree(a + 6), 1);
    Roster_AddEditedName(a);
    EXPECT_EQ(Roster_CountEditedNames(), 2);
    char16_t same[] = u"Zed";
    // The array is a local copy at another address, so the name is matched by its text and not by
    // its pointer.
    Roster_RemoveEditedName(same);
    EXPECT_EQ(Roster_CountEditedNames(), 1);
    // The list closes up after a removal: the new name moves from slot 1 to slot 0.
    EXPECT_EQ(*Roster_GetEditedNameSlot(0), a);
    EXPECT_EQ(Roster_ClearEditedNames(), 1);
    EXPECT_EQ(Roster_CountEditedNames(), 0);
    char16_t* b = RosterStrings_Alloc(u"Rhys", 5);
    Roster_AddEditedName(b);
    EXPECT_EQ(*Roster_GetEditedNameSlot(0), b);
    EXPECT_EQ(*Roster_GetEditedNameSlot(1), nullptr) << "no earlier name reappears";
    // This is 8 while a single name is listed, so it must not be taken for the number of names in
    // use.
    EXPECT_EQ(Image_GetEditedNameCount(Roster_GetImage()), 8);

    int32_t left = RosterStrings_GetFreeChars();
    std::u16string longName(static_cast<size_t>(left), u'x');
    // One character must stay free: a request for all of the room fails and takes nothing, while
    // one character less succeeds and leaves 1.
    EXPECT_EQ(RosterStrings_Alloc(longName.c_str(), left), nullptr) << "exactly the free room is refused";
    EXPECT_EQ(RosterStrings_GetFreeChars(), left);
    EXPECT_NE(RosterStrings_Alloc(longName.c_str(), left - 1), nullptr);
    EXPECT_EQ(RosterStrings_GetFreeChars(), 1);
    // A copy never writes past the room it was given, whatever the source's length.
    RosterStrings_Release(left - 1);
    char16_t* cut = RosterStrings_Alloc(u"Longername", 4);
    // A room of 4 holds three letters and the terminator, so the longer source is cut to fit.
    EXPECT_EQ(std::u16string(cut), u"Lon");
    RosterStrings_Release(100000);
    EXPECT_EQ(RosterStrings_IsNextFree(RosterStrings_GetStart()), 1) << "a release stops at the area's start";
    // The oversized release gave back everything, the sample's 4 characters included, so pointers
    // handed out earlier no longer own their text.
    EXPECT_EQ(RosterStrings_GetFreeChars(), 2048);
}

}  // namespace
