/*
 * Exercises the player lists of a team: walking and counting them, adding, removing and replacing
 * players, and finding the team a player belongs to. The first group of tests builds zeroed
 * records in memory and links them by raw pointer. The last test instead loads a roster image
 * written by a helper, because the assignment tables take effect when a roster is attached. League
 * teams, team groups, the loaded roster and the running-game flag are state outside the records,
 * so a test sets them before the lookups that read them.
 */
#include "common/code/roster/rosterlist.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "common/code/roster/playerrec.h"
#include "common/code/roster/shoecatalog.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "tests/common/roster/roster_fixture.h"
#include "tests/support/league_teams.h"
#include "tests/support/roster_teams.h"

namespace {

// Players and teams of a test, outside any roster image.
class RosterListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        GameMode_Reset();
    }
    void TearDown() override
    {
        StandIn_Reset();
        GameMode_Reset();
    }

    // The fixture owns the record and hands out a raw pointer, which stays valid while the vector
    // grows because only the owning pointers move. The record starts zeroed, so a player is
    // uninjured until a test sets injuryType.
    PLAYER_RECORD* Player(int32_t id, int32_t position = 0)
    {
        players.emplace_back(new PLAYER_RECORD{});
        PLAYER_RECORD* p = players.back().get();
        p->playerId = static_cast<uint16_t>(id);
        p->position = static_cast<uint8_t>(position);
        return p;
    }
    // A team listing the players, in order (count byte and both lists).
    static void Fill(TEAM_RECORD* team, std::initializer_list<PLAYER_RECORD*> list)
    {
        // Only the entries given are written and nothing behind them is cleared. Filling a team
        // again with a shorter list would leave old pointers past the new count; the refills here
        // use lists of equal length.
        int32_t i = 0;
        for (PLAYER_RECORD* p : list) {
            team->players[i] = p;
            team->players2[i] = p;
            ++i;
        }
        team->playerCount = static_cast<uint8_t>(i);
    }
    // Ids run on from firstId and positions cycle 0 to 4. With 18 players, position 0 falls on
    // indexes 0, 5, 10 and 15, which is where the expected count of 4 comes from. The count must
    // not exceed the 18 entries of a list.
    void FillWith(TEAM_RECORD* team, int32_t count, int32_t firstId)
    {
        for (int32_t i = 0; i < count; ++i) {
            PLAYER_RECORD* p = Player(firstId + i, i % 5);
            team->players[i] = p;
            team->players2[i] = p;
        }
        team->playerCount = static_cast<uint8_t>(count);
    }

    std::vector<std::unique_ptr<PLAYER_RECORD>> players;
};

TEST_F(RosterListTest, WalkingAFullListCountsAtMostAGamesTwelve)
{
    TEAM_RECORD team{};
    EXPECT_EQ(RosterTeam_GetFirstPlayer(&team), nullptr);
    FillWith(&team, 18, 100);
    // The player count stops at 12 although 18 are listed; the position counts and the next-player
    // walk below still reach all 18.
    EXPECT_EQ(RosterTeam_GetPlayerCount(&team), 12);
    EXPECT_EQ(RosterTeam_CountAtPosition(&team, 5), 18) << "position 5 counts every listed player";
    EXPECT_EQ(RosterTeam_CountAtPosition(&team, 0), 4);
    // The index among players of a position is zero-based: for position 0, number 2 is list index
    // 10, and number 4 is past the last of the four.
    EXPECT_EQ(RosterTeam_GetNthAtPosition(&team, 2, 0), team.players[10]);
    EXPECT_EQ(RosterTeam_GetNthAtPosition(&team, 4, 0), nullptr);
    EXPECT_EQ(RosterTeam_GetNthAtPosition(&team, 17, 5), team.players[17]);
    EXPECT_EQ(RosterTeam_GetNextPlayer(&team, team.players[16]), team.players[17]);
    EXPECT_EQ(RosterTeam_GetNextPlayer(&team, team.players[17]), nullptr) << "the last player has no next";
    PLAYER_RECORD* stranger = Player(999);
    EXPECT_EQ(RosterTeam_GetNextPlayer(&team, stranger), nullptr) << "a player not listed has no next";
    EXPECT_EQ(Roster_GetMinPlayersPerPosition(), 1);

    team.playerCount = 200;  // a damaged count byte reads as the lists' capacity
    EXPECT_EQ(RosterTeam_CountAtPosition(&team, 5), 18);
    // With the raw count of 200, index 17 would seem to have a successor and the lookup would read
    // past the list.
    EXPECT_EQ(RosterTeam_GetNextPlayer(&team, team.players[17]), nullptr);

    TEAM_RECORD one{};
    Fill(&one, {Player(1)});
    EXPECT_EQ(RosterTeam_GetFirstPlayer(&one), one.players[0]);
    EXPECT_EQ(RosterTeam_GetNextPlayer(&one, one.players[0]), nullptr) << "one player: never a next";
    EXPECT_EQ(RosterTeam_GetNextPlayer(&one, nullptr), nullptr);
}

// The copy has the same playerId but another address, so it separates the two comparisons:
// membership accepts it, the starter check does not.
TEST_F(RosterListTest, MembershipIsByPlayerIdAndStartersByRecord)
{
    TEAM_RECORD team{};
    PLAYER_RECORD* a = Player(7);
    Fill(&team, {Player(3), a});
    team.lineup[0][2] = a;
    PLAYER_RECORD copy = *a;  // a game copy of the same player
    EXPECT_EQ(RosterTeam_HasPlayer(&team, &copy), 1);
    EXPECT_EQ(RosterTeam_HasPlayer(&team, Player(8)), 0);
    EXPECT_EQ(RosterTeam_HasPlayer(&team, nullptr), 0);
    EXPECT_EQ(RosterTeam_IsStarterAt(&team, a, 2), 1);
    EXPECT_EQ(RosterTeam_IsStarterAt(&team, &copy, 2), 0) << "the starter slot holds that exact record";
    // Starter slots run from 0 to 4. An index on either side of that range is answered with 0.
    EXPECT_EQ(RosterTeam_IsStarterAt(&team, a, 5), 0);
    EXPECT_EQ(RosterTeam_IsStarterAt(&team, a, -1), 0);
}

// Injuries at indexes 1 and 4 leave 0, 2, 3 and 5 available. Available number 1 is therefore index
// 2, number 3 is index 5, and number 4 does not exist.
TEST_F(RosterListTest, InjuredAndAvailablePlayersInListOrder)
{
    TEAM_RECORD team{};
    FillWith(&team, 6, 1);
    team.players[1]->injuryType = 3;  // injuries that keep a player out
    team.players[4]->injuryType = 9;
    EXPECT_EQ(RosterTeam_CountInjuredInOrder(&team), 2);
    EXPECT_EQ(RosterTeam_CountAvailable(&team), 4);
    EXPECT_EQ(RosterTeam_GetNthAvailable(&team, 0), team.players[0]);
    EXPECT_EQ(RosterTeam_GetNthAvailable(&team, 1), team.players[2]);
    EXPECT_EQ(RosterTeam_GetNthAvailable(&team, 3), team.players[5]);
    EXPECT_EQ(RosterTeam_GetNthAvailable(&team, 4), nullptr);
}

TEST_F(RosterListTest, FlaggedValuesAreSummedIntoTheTeam)
{
    TEAM_RECORD team{};
    FillWith(&team, 4, 1);
    // Player 0 has bit 15 and player 2 has bit 17, giving 1000 + 3000 = 4000. The last player
    // carries bits 14 and 18, just outside the range on either side, so his 4000 must not be
    // added.
    const uint32_t bits[4] = {1u << 15, 0, 1u << 17, (1u << 18) | (1u << 14)};
    for (int32_t i = 0; i < 4; ++i) {
        team.players[i]->word336 = bits[i];
        team.players[i]->contract[0] = 1000 * (i + 1);
    }
    EXPECT_EQ(RosterTeam_SumFlaggedValue(&team), 4000) << "only players with a status bit 15-17 count";
    // The sum is also stored in the team, so the call changes the record as well as returning a
    // value.
    EXPECT_EQ(team.contractSum, 4000);
}

TEST_F(RosterListTest, AddingAppendsToBothListsAndAFullTeamIgnoresTheAdd)
{
    TEAM_RECORD team{};
    FillWith(&team, 2, 1);
    team.words548[0] = 1;  // black shoes
    PLAYER_RECORD* p = Player(50);
    // The colour starts at 0, so the 1 read after the add comes from the team.
    ShoeCatalog_SetShoe(p, 1, 2, 0);  // a style with colours
    PlayerRec_SetField(p, PLAYER_FIELD_MINUTES, 30);
    PlayerRec_SetField(p, PLAYER_FIELD_MINUTES2, 25);
    EXPECT_EQ(RosterTeam_AddPlayer(&team, p), 1);
    EXPECT_EQ(team.playerCount, 3);
    EXPECT_EQ(team.players[2], p);
    EXPECT_EQ(team.players2[2], p);
    EXPECT_EQ(PlayerRec_GetField(p, PLAYER_FIELD_MINUTES), 0);
    EXPECT_EQ(PlayerRec_GetField(p, PLAYER_FIELD_MINUTES2), 0);
    EXPECT_EQ(ShoeCatalog_GetColour(p), 1) << "the player takes the team's shoe colour";

    // This variant of the add leaves the player's own minutes alone as long as the team is too
    // small for a distribution.
    PLAYER_RECORD* q = Player(51);
    PlayerRec_SetField(q, PLAYER_FIELD_MINUTES, 12);
    EXPECT_EQ(RosterTeam_AddPlayerKeepMinutes(&team, q), 1);
    EXPECT_EQ(PlayerRec_GetField(q, PLAYER_FIELD_MINUTES), 12) << "four players: nothing to distribute";
    EXPECT_EQ(team.players2[3], q);

    // The fifth player makes a team whose minutes are distributed: all 240 of them.
    PLAYER_RECORD* r = Player(52, 4);
    EXPECT_EQ(RosterTeam_AddPlayerKeepMinutes(&team, r), 1);
    // 240 is five places on court times 48 minutes. Before this add the fourth player alone had 12
    // minutes set, so the total shows that the minutes were distributed afresh.
    int32_t total = 0;
    for (int32_t i = 0; i < 5; ++i) total += PlayerRec_GetField(team.players[i], PLAYER_FIELD_MINUTES);
    EXPECT_EQ(total, 240);

    TEAM_RECORD full{};
    FillWith(&full, 18, 100);
    full.words548[0] = 1;
    // The copy lets the whole team record be compared byte for byte, including lists, count and
    // line-up, after the refused adds.
    TEAM_RECORD before = full;
    StandIn_ClearLog();
    PLAYER_RECORD* late = Player(60);
    ShoeCatalog_SetShoe(late, 1, 2, 0);
    PlayerRec_SetField(late, PLAYER_FIELD_MINUTES, 20);
    // The room check has to come before any change to the player. Otherwise the refused add would
    // already have cleared his 20 minutes and given him the team's shoe colour.
    EXPECT_EQ(RosterTeam_AddPlayer(&full, late), 0);
    EXPECT_EQ(RosterTeam_AddPlayerKeepMinutes(&full, late), 0);
    EXPECT_EQ(std::memcmp(&before, &full, sizeof(full)), 0) << "a full team ignores an add";
    EXPECT_EQ(PlayerRec_GetField(late, PLAYER_FIELD_MINUTES), 20) << "and the player keeps his minutes";
    EXPECT_EQ(ShoeCatalog_GetColour(late), 0) << "and his colours";
    EXPECT_EQ(RosterTeam_GetPlayerCount(&full), 12);
}

TEST_F(RosterListTest, RemovingTheThirdOfFiveClosesBothListsAndClearsHimFromEveryGroup)
{
    TEAM_RECORD team{};
    FillWith(&team, 5, 1);
    PLAYER_RECORD* third = team.players[2];
    for (auto& group : team.lineup) group[2] = third;
    // He now stands twice in group 4, so clearing must go on after the first match within a group.
    team.lineup[4][0] = third;
    // The second list now reads 3, 2, 1, 4, 5. The player sits at index 0 there but at index 2 in
    // the first list, so one shared index would remove the wrong man. Closing the gap gives 2, 1,
    // 4, 5.
    std::swap(team.players2[0], team.players2[2]);  // the second list in its own order
    // The result is the index he had in the first list.
    EXPECT_EQ(RosterTeam_RemovePlayer(&team, third), 2);
    EXPECT_EQ(team.playerCount, 4);
    const int32_t order[4] = {1, 2, 4, 5};
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(team.players[i]->playerId, order[i]) << i;
    EXPECT_EQ(team.players[4], nullptr);
    EXPECT_EQ(team.players2[0]->playerId, 2) << "the second list closes its own gap";
    EXPECT_EQ(team.players2[1]->playerId, 1);
    EXPECT_EQ(team.players2[4], nullptr);
    for (const auto& group : team.lineup) {
        for (const PLAYER_RECORD* slot : group) EXPECT_NE(slot, third) << "no group keeps a removed player";
    }

    // A miss returns the current count, here 4, and changes nothing. A caller has to compare the
    // result with the count it read before the call.
    EXPECT_EQ(RosterTeam_RemovePlayer(&team, third), 4) << "a player not listed: the count";
    EXPECT_EQ(team.playerCount, 4);

    // After this the count of 5 fits the first list only, since the second still holds four
    // players.
    RosterTeam_AppendPlayer(&team, third);
    EXPECT_EQ(team.players[4], third);
    EXPECT_EQ(team.players2[4], nullptr) << "append touches the first list only";
    EXPECT_EQ(team.playerCount, 5);
}

TEST_F(RosterListTest, ReplacementTakesTheBestHealthyPlayerOfThePositionAndClass)
{
    TEAM_RECORD stars{};
    PLAYER_RECORD* hurt = Player(1, 2);
    PLAYER_RECORD* mateA = Player(2, 2);
    PLAYER_RECORD* guard = Player(3, 0);
    PLAYER_RECORD* mateB = Player(4, 2);
    Fill(&stars, {hurt, mateA, guard, mateB});
    hurt->injuryType = 5;

    TEAM_RECORD league[3] = {};
    // Despite the variable names, these candidates have equal scores here; only their place in the
    // search separates them.
    PLAYER_RECORD* weak = Player(10, 2);
    PLAYER_RECORD* strong = Player(11, 2);
    PLAYER_RECORD* injured = Player(12, 2);
    PLAYER_RECORD* equal = Player(13, 2);
    PLAYER_RECORD* otherClass = Player(14, 2);
    injured->injuryType = 3;
    // mateA is already on the stars' list, which rules him out as a candidate although his
    // position matches.
    Fill(&league[0], {weak, mateA, strong, injured});
    Fill(&league[1], {Player(15, 1), equal});
    Fill(&league[2], {otherClass});
    for (int32_t i = 0; i < 3; ++i) league[i].leagueIndex = static_cast<uint16_t>(i);
    TEAM_RECORD* teams[3] = {&league[0], &league[1], &league[2]};

    // No roster: every season reads 0, and the later of equal scores wins.
    LeagueTest_SetTeams(nullptr, 0);
    // The places of position 2 are 0, 1 and 3. The mates shift into 0 and 1, the guard keeps 2,
    // and the vacancy moves to 3, where a replacement would go.
    EXPECT_EQ(RosterTeam_ReplaceWithBestAvailable(&stars, hurt, 1), nullptr) << "no league: the place stays empty";
    EXPECT_EQ(stars.players[0], mateA) << "position-mates move up";
    EXPECT_EQ(stars.players[1], mateB);
    EXPECT_EQ(stars.players[2], guard);
    EXPECT_EQ(stars.players[3], nullptr) << "the empty place is the last mate's";

    // The call above rearranged the list, so it is filled again before each further replacement.
    Fill(&stars, {hurt, mateA, guard, mateB});
    LeagueTest_SetTeams(teams, 3);
    GameMode_SetTeamGroup(&league[2], 7);  // the all-star group: another class
    PLAYER_RECORD* chosen = RosterTeam_ReplaceWithBestAvailable(&stars, hurt, 1);
    EXPECT_EQ(chosen, equal) << "equal scores: the later candidate; other class, injured and listed ones never";
    EXPECT_EQ(stars.players[3], equal);

    Fill(&stars, {hurt, mateA, guard, mateB});
    league[1].state = TEAM_STATE_UNLISTED;
    // With the second team out of the search, the later of the remaining equal candidates in the
    // first team wins.
    EXPECT_EQ(RosterTeam_ReplaceWithBestAvailable(&stars, hurt, 1), strong) << "an unlisted team is not searched";
    EXPECT_EQ(RosterTeam_ReplaceWithBestAvailable(&stars, Player(99), 1), nullptr) << "a player not listed";
}

TEST_F(RosterListTest, TheTeamOfAPlayerInTheLeagueTheRosterAndAGame)
{
    TEAM_RECORD league[2] = {};
    PLAYER_RECORD* a = Player(1);
    PLAYER_RECORD* b = Player(2);
    PLAYER_RECORD* loner = Player(3);
    Fill(&league[0], {a});
    Fill(&league[1], {b});
    TEAM_RECORD* teams[2] = {&league[0], &league[1]};
    LeagueTest_SetTeams(teams, 2);
    // This lookup searches the league teams set above, while the roster lookups further down
    // search the teams of the loaded roster.
    EXPECT_EQ(RosterPlayer_FindTeam(b), &league[1]);
    EXPECT_EQ(RosterPlayer_FindTeam(loner), nullptr);
    EXPECT_EQ(RosterPlayer_FindTeam(nullptr), nullptr);

    // The roster's own teams: one of a kind outside the team-kind mask, one of kind 19 inside it.
    ASSERT_TRUE(RosterTest_LoadBlankTeams(2));
    TEAM_RECORD* rosterA = Roster_GetTeam(0);
    TEAM_RECORD* rosterB = Roster_GetTeam(1);
    Fill(rosterA, {a});
    Fill(rosterB, {b});
    rosterA->kind = 1;
    rosterB->kind = 19;
    EXPECT_EQ(Roster_FindTeamOfPlayer(a), nullptr);
    EXPECT_EQ(Roster_FindTeamOfPlayer(b), rosterB);
    EXPECT_EQ(Game_GetTeamOfPlayer(b), rosterB) << "outside a game: the roster's team";

    rosterB->name2Text = 0x7700u;
    EXPECT_EQ(Game_GetTeamNameTextOfPlayer(b), 0x7701u);
    // This player's team has a kind the roster lookup skips, so he counts as having no team and
    // gets the fallback text.
    EXPECT_EQ(Game_GetTeamNameTextOfPlayer(a), TEXT_HANDLE(ROSTERLIST_TEXT_NO_TEAM));

    // The flag outlives the test, so its old value is kept and put back at the end.
    const int32_t wasLoaded = Game_GetModuleState()->loaded;
    Game_GetModuleState()->loaded = 1;  // a game runs (paused or not)
    // The running game's team records, copies of the two league teams.
    *Game_GetHomeTeam() = league[0];
    *Game_GetAwayTeam() = league[1];
    // The copies hold the same player pointers as the league teams, but the result must be the
    // game's own record, not the league's or the roster's.
    EXPECT_EQ(Game_GetTeamOfPlayer(a), Game_GetHomeTeam());
    // During a game the away team is also the answer for a stranger, so a non-null result does not
    // prove membership. A null player still gives null.
    EXPECT_EQ(Game_GetTeamOfPlayer(loner), Game_GetAwayTeam()) << "a player of neither side: the away team";
    EXPECT_EQ(Game_GetTeamOfPlayer(nullptr), nullptr);
    Game_GetModuleState()->loaded = wasLoaded;
    // The fixture's TearDown does not unload a roster, so the one loaded here is dropped by hand.
    Roster_Shutdown();
}

}  // namespace

// Assignment tables go through a real roster image.
namespace {

// Two teams and 14 players; assignment 0 names players 0-5 (entries 7-12 empty), assignment 1
// names players with holes and one player twice.
std::vector<uint8_t> AssignedLeague()
{
    ROSTER_WRITER w;
    w.SetCount(ROSTER_TABLE_PLAYERS, 14);
    w.SetCount(ROSTER_TABLE_TEAMS, 2);
    for (int32_t i = 0; i < 14; ++i) w.As<PLAYER_RECORD>(ROSTER_TABLE_PLAYERS, i)->playerId = uint16_t(i + 1);
    // Stale entries the attach must clear.
    w.As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, 0)->playerCount = 3;
    // The first list entries of team 0 point at the last player, whom neither assignment names.
    // Any of these left after the attach would show in the test.
    for (int32_t k = 0; k < 3; ++k) w.RefRecord(ROSTER_TABLE_TEAMS, 0, 4u * k, ROSTER_TABLE_PLAYERS, 13);
    w.SetCount(ROSTER_TABLE_ASSIGNMENTS, 2);
    // An assignment starts with a reference to its team at offset 0, followed by twelve player
    // references of 4 bytes each from offset 4.
    w.RefRecord(ROSTER_TABLE_ASSIGNMENTS, 0, 0, ROSTER_TABLE_TEAMS, 0);
    for (int32_t k = 0; k < 6; ++k) w.RefRecord(ROSTER_TABLE_ASSIGNMENTS, 0, 4u + 4u * k, ROSTER_TABLE_PLAYERS, k);
    w.RefRecord(ROSTER_TABLE_ASSIGNMENTS, 1, 0, ROSTER_TABLE_TEAMS, 1);
    // Four of the twelve entries are empty and player 6 appears at entries 0 and 8, so 12 - 4 - 1
    // = 7 distinct players remain.
    const int32_t second[12] = {6, -1, 7, 8, 9, 10, -1, 11, 6, -1, -1, 12};
    for (int32_t k = 0; k < 12; ++k) {
        if (second[k] >= 0) w.RefRecord(ROSTER_TABLE_ASSIGNMENTS, 1, 4u + 4u * k, ROSTER_TABLE_PLAYERS, second[k]);
    }
    return w.Write();
}

TEST_F(RosterTest, AssignmentsRebuildTheTeamsListsAndStartersOnAttach)
{
    ASSERT_TRUE(LoadSnapshot(AssignedLeague()));
    TEAM_RECORD* six = Roster_GetTeam(0);
    // The written count of 3 is replaced, not added to.
    EXPECT_EQ(six->playerCount, 6) << "entries 7-12 empty: a team of six";
    EXPECT_EQ(six->assignmentMark, 1);
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(six->players[i], Roster_GetPlayer(i)) << i;
    for (int32_t i = 6; i < 18; ++i) EXPECT_EQ(six->players[i], nullptr) << i;
    for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(six->lineup[0][k], Roster_GetPlayer(k)) << "five starters";

    TEAM_RECORD* holes = Roster_GetTeam(1);
    const int32_t listed[7] = {6, 7, 8, 9, 10, 11, 12};
    // The list closes up but the starters keep their entry positions: player 9 is entry 4, so he
    // is at list index 3 and in starter slot 4.
    ASSERT_EQ(holes->playerCount, 7) << "empty entries and a repeat leave no hole in the list";
    for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(holes->players[i], Roster_GetPlayer(listed[i])) << i;
    EXPECT_EQ(holes->lineup[0][0], Roster_GetPlayer(6));
    EXPECT_EQ(holes->lineup[0][1], nullptr) << "an empty starter entry leaves its slot to the line-up fill";
    EXPECT_EQ(holes->lineup[0][4], Roster_GetPlayer(9));

    // The backup is taken after the attach, so it holds the rebuilt lists.
    Roster_MakeBackup();
    Roster_RestoreBackup(1);
    EXPECT_EQ(Roster_GetTeam(0)->playerCount, 6) << "a backup's restore keeps the assigned lists";

    // Detaching empties the count, list and starters of the assigned teams.
    RosterAssignment_Detach();
    EXPECT_EQ(six->playerCount, 0);
    EXPECT_EQ(six->players[0], nullptr);
    EXPECT_EQ(six->lineup[0][0], nullptr);
    EXPECT_EQ(holes->playerCount, 0);
}

}  // namespace
