// League seats: member statuses, free seats and the user's seat.
#include "common/code/leaguedata/seats.h"

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/leaguedata/leagueplayers.h"

#include <string>
#include <vector>

#include "tests/common/leaguedata/league_fixture.h"

namespace {

using LeagueSeats = LeagueTest;

std::vector<int32_t> Teams(const LEAGUEDATA_USERLIST& list)
{
    // Keeps list order, so a comparison checks which teams are present and the sequence in which
    // seats were added.
    std::vector<int32_t> teams;
    for (int32_t i = 0; i < list.GetCount(); ++i) teams.push_back(list.GetAt(i).team);
    return teams;
}

TEST_F(LeagueSeats, StatusesFollowOwnerFlagAndId)
{
    auto entry = LeagueWriter_NewEntry(u"Seats", 1, LEAGUE_STATUS_SEASON, 1, 82);
    entry->ownerId = 77;
    // The arguments after the entry are member id, team, flag and name. This member matches
    // ownerId and is flagged as well, which shows that ownership is tested before the flag.
    LeagueWriter_AddMember(entry.get(), 77, 4, 1, u"Owner");      // owner, flagged too
    LeagueWriter_AddMember(entry.get(), 5, 6, 1, u"Flagged");
    LeagueWriter_AddMember(entry.get(), 6, 7, 0, u"Member");
    LeagueWriter_AddMember(entry.get(), 0, 8, 0, u"Gone");
    // Id 0 alone does not make a seat free. With the flag set the member keeps its status and
    // name; the row before, with id 0 and no flag, becomes a free seat and loses the name "Gone".
    LeagueWriter_AddMember(entry.get(), 0, 9, 1, u"Me");
    LEAGUEDATA_USERLIST list;
    int32_t complete = 0;
    LeagueUsers_FromLeague(&list, Install(entry), &complete);
    EXPECT_EQ(complete, 1);
    ASSERT_EQ(list.GetCount(), 5);
    const int32_t statuses[] = {LEAGUE_USER_OWNER, LEAGUE_USER_FLAGGED, LEAGUE_USER_MEMBER, LEAGUE_USER_FREE_SEAT,
                                LEAGUE_USER_FLAGGED};
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(list.GetAt(i).status, statuses[i]) << i;
    EXPECT_EQ(std::u16string(list.GetAt(3).name), u"[NO USER]");
    EXPECT_EQ(list.GetAt(3).vacant, 1);
    EXPECT_EQ(std::u16string(list.GetAt(4).name), u"Me");
}

TEST_F(LeagueSeats, FreeSeatsFillTheTeamsNobodyHolds)
{
    auto entry = LeagueWriter_NewEntry(u"Seats", 1, LEAGUE_STATUS_SEASON, 1, 82);
    LeagueWriter_AddMember(entry.get(), 3, 0, 0, u"A");
    LeagueWriter_AddMember(entry.get(), 4, 5, 0, u"B");
    const uint32_t league = Install(entry);
    LEAGUEDATA_USERLIST all;
    int32_t complete = 0;
    LeagueUsers_FillAllTeams(&all, league, &complete);
    EXPECT_EQ(complete, 1);
    ASSERT_EQ(all.GetCount(), 30);
    EXPECT_EQ(all.GetAt(2).team, 1);
    // The two members come first in the list, then the unheld teams in rising order: indexes 2 to
    // 5 are teams 1 to 4, and index 6 skips to team 6.
    EXPECT_EQ(all.GetAt(6).team, 6) << "5 is held";
    EXPECT_EQ(all.GetAt(2).status, LEAGUE_USER_FREE_SEAT);
    // A seat added for an unheld team is not marked vacant, unlike the seat of a member who left,
    // which has the same status but vacant set to 1. Status alone cannot tell the two apart.
    EXPECT_EQ(all.GetAt(2).vacant, 0);

    auto two = LeagueWriter_NewEntry(u"Seats", 1, LEAGUE_STATUS_SEASON, 1, 82);
    LeagueWriter_AddMember(two.get(), 3, 29, 0, u"A");
    LeagueWriter_AddMember(two.get(), 4, 10, 0, u"B");
    LEAGUEDATA_USERLIST four;
    LeagueUsers_FillToCount(&four, Install(two), 4, &complete);
    // Filling to a count takes free teams from the top down, the reverse of filling the whole
    // league. Team 29 is already held, so the two missing seats go to 28 and 27.
    EXPECT_EQ(Teams(four), (std::vector<int32_t>{29, 10, 28, 27}));
    EXPECT_EQ(complete, 1);
}

TEST_F(LeagueSeats, ALeagueWithoutAnOpenSeatAnswersStatusFour)
{
    auto entry = LeagueWriter_NewEntry(u"Seats", 1, LEAGUE_STATUS_SEASON, 1, 82);
    LeagueWriter_AddMember(entry.get(), 3, 0, 0, u"A");
    LeagueWriter_AddMember(entry.get(), 4, 1, 0, u"B");
    const uint32_t league = Install(entry);
    const LEAGUEDATA_USER* me = OnlineLeague_GetMyUserOf(league);
    // A league whose members all have ids still yields an entry rather than null. Callers have to
    // look at its status to learn that there is no seat for the user.
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->status, LEAGUE_USER_NO_OPEN_SEAT);
    EXPECT_EQ(me->vacant, 1);
    EXPECT_EQ(OnlineLeague_FindOpenTeam(league), -1);
}

TEST_F(LeagueSeats, MembersFindTheirRosterPlayers)
{
    auto entry = LeagueWriter_NewEntry(u"Seats", 1, LEAGUE_STATUS_SEASON, 1, 82);
    LeagueWriter_AddMember(entry.get(), 3, 12, 0, u"A");
    LeagueWriter_AddRosterPlayer(entry.get(), 0, 40);
    LeagueWriter_AddRosterPlayer(entry.get(), 0, 41);
    const uint32_t league = Install(entry);
    int32_t at = -1;
    // The roster was added by member position 0, but the answer is that member's team, 12. The
    // optional output receives the player's place in the roster, here 1 for the second player.
    EXPECT_EQ(OnlineLeague_FindPlayerTeam(41, league, &at), 12);
    EXPECT_EQ(at, 1);
    EXPECT_EQ(OnlineLeague_FindPlayerTeam(42, league, nullptr), -1);
}

}  // namespace

namespace {

TEST_F(LeagueSeats, PlayerListsFollowTheMembersRosters)
{
    auto entry = LeagueWriter_NewEntry(u"Seats", 1, LEAGUE_STATUS_SEASON, 1, 82);
    LeagueWriter_AddMember(entry.get(), 3, 12, 0, u"A");
    LeagueWriter_AddMember(entry.get(), 4, 13, 0, u"B");
    for (uint16_t p : {40, 41}) LeagueWriter_AddRosterPlayer(entry.get(), 0, p);
    for (uint16_t p : {50, 51, 52}) LeagueWriter_AddRosterPlayer(entry.get(), 1, p);
    const uint32_t league = Install(entry);
    // The list has room for 800 players, so it is static to keep it off the stack. Its contents
    // last between calls, and the counts below depend on each builder replacing them.
    static LEAGUEDATA_PLAYERLIST players;
    int32_t complete = 0;
    LeaguePlayers_FromLeague(&players, league, &complete);
    EXPECT_EQ(complete, 1);
    ASSERT_EQ(players.GetCount(), 5);
    // Rosters are joined in member order, so after the first member's 40 and 41, index 2 is the
    // first player of the second member.
    EXPECT_EQ(players.GetAt(2).index, 50);
    EXPECT_EQ(players.GetAt(2).contract.kind, 4) << "a default contract";
    // Selects by team number, not member position. The count of 3 rather than 8 shows that the
    // earlier list was replaced.
    LeaguePlayers_FromTeamOwner(&players, 13, league, &complete);
    EXPECT_EQ(players.GetCount(), 3);
    LeaguePlayers_FromTeamOwner(&players, 20, league, &complete);
    EXPECT_TRUE(players.IsEmpty());
    // Reading an empty list gives a blank player with index -1, so a caller can recognise it by
    // the index.
    EXPECT_EQ(players.GetAt(0).index, -1);
}

}  // namespace

namespace {

// The sample roster pools players 26 to 29; a full pool of 1,000 does not fit a list of 800.
TEST_F(LeagueSeats, PoolPlayersAreListedByTheirRosterIndex)
{
    static LEAGUEDATA_PLAYERLIST players;
    int32_t complete = 0;
    ASSERT_EQ(LoadRoster(3), 1);
    EXPECT_EQ(LeaguePlayers_FromPool(&players, &complete), 4);
    EXPECT_EQ(complete, 1);
    ASSERT_EQ(players.GetCount(), 4);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(players.GetAt(i).index, 26 + i);
        // The entry must hold the very record the loaded roster returns, so the roster has to be
        // loaded before the list is built.
        EXPECT_EQ(players.GetAt(i).record, Roster_GetPlayer(26 + i));
    }

    ROSTER_WRITER large;
    // 30 teams of 13 take 390 players, and the remaining 1,000 form the pool.
    RosterWriter_BuildLarge(&large, 30 * 13 + 1000);
    ASSERT_EQ(LoadImage(large.Write()), 1);
    // The return value counts the pool, not what was stored. A caller needs the list's own count
    // before indexing, since 1,000 were found and 800 kept.
    EXPECT_EQ(LeaguePlayers_FromPool(&players, &complete), 1000);
    EXPECT_EQ(players.GetCount(), 800);
    EXPECT_EQ(complete, 0) << "200 pool players found no room";
}

// Attribute entries name the league's players with every byte 0; only the online league mode
// develops each player first.
int32_t g_developed = 0;

TEST_F(LeagueSeats, AttributeEntriesFollowTheHoldersLeague)
{
    // The lambda captures nothing and counts through the file-level variable. The step is shared
    // state, so it has to be removed at the end of the test or later builds would still call it.
    LeagueAttributes_SetDevelopStep([](PLAYER_RECORD*) { ++g_developed; });
    ASSERT_EQ(LoadRoster(3), 1);
    auto entry = LeagueWriter_NewEntry(u"Seats", 1, LEAGUE_STATUS_SEASON, 1, 82);
    LeagueWriter_AddMember(entry.get(), 3, 0, 0, u"A");
    LeagueWriter_AddMember(entry.get(), 4, 1, 0, u"B");
    for (uint16_t p : {2, 3}) LeagueWriter_AddRosterPlayer(entry.get(), 0, p);
    LeagueWriter_AddRosterPlayer(entry.get(), 1, 14);
    static LEAGUE_HOLDER holder;
    holder.league = Install(entry);
    for (int32_t mode : {LEAGUE_MODE_NONE, LEAGUE_MODE_ONLINE}) {
        GameMode_Reset();
        GameMode_SetType(mode);
        // Cleared for each mode, so the count belongs to one build: 0 without a league mode and 3
        // online, one for each rostered player.
        g_developed = 0;
        LeagueAttributes_Build(&holder);
        // Two players from the first member and one from the second. The count is still 3 on the
        // second pass, so building replaces the entries and does not append to them.
        ASSERT_EQ(holder.attributes.GetCount(), 3) << "mode " << mode;
        EXPECT_EQ(holder.attributes.GetAt(2).playerId, 14);
        LEAGUEDATA_PLAYER_ATTRIB zero;
        zero.playerId = 14;
        EXPECT_TRUE(holder.attributes.GetAt(2).Equals(zero)) << "every attribute byte stays 0";
        EXPECT_EQ(g_developed, mode == LEAGUE_MODE_ONLINE ? 3 : 0) << "the development step runs only in the online mode";
    }
    GameMode_Reset();
    // League id 0 stands for no league. The holder still has three entries from the loop, which
    // this build has to remove.
    holder.league = 0;
    LeagueAttributes_Build(&holder);
    EXPECT_TRUE(holder.attributes.IsEmpty()) << "no league, no entries";
    LeagueAttributes_SetDevelopStep(nullptr);
}

}  // namespace
