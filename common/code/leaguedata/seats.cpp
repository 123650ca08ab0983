/*
 * Builds a league's seat list and player lists from its online member records, and a player list
 * from the roster's pool. Seats are first taken as the service gives them; the fill functions then
 * add free seats for teams that nobody holds. The player builders work out how many entries they
 * expect and compare that with the size of the list, which is how they notice that it took fewer.
 */
#include "common/code/leaguedata/seats.h"

#include "common/code/leaguedata/leaguerecord.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/online/leagueentry.h"
#include "common/code/onlineclient/onlineleague.h"

namespace {

LEAGUEDATA_USER FreeSeat(int32_t team)
{
    LEAGUEDATA_USER seat(0, team);
    // A filler seat has vacant 0, whereas a league record with user id 0 gets 1; the status is
    // what marks a filler as free.
    seat.vacant = 0;
    seat.status = LEAGUE_USER_FREE_SEAT;
    seat.SetName(LEAGUE_FREE_SEAT_NAME);
    return seat;
}

bool HoldsTeam(const LEAGUEDATA_USERLIST* list, int32_t team)
{
    for (int32_t i = 0; i < list->GetCount(); ++i) {
        if (list->GetAt(i).team == team) return true;
    }
    return false;
}

}  // namespace

void LeagueUsers_FromLeague(LEAGUEDATA_USERLIST* list, uint32_t league, int32_t* complete)
{
    list->Clear();
    const ONLINE_LEAGUE_TEAM* members = OnlineLeague_GetTeams(league);
    int32_t count = OnlineLeague_GetMemberCount(league);
    const uint64_t owner = OnlineLeague_GetSecondId(league);
    bool all = true;
    // Records past the maximum are cut off and reported through complete.
    if (count > ONLINE_LEAGUE_MAX_TEAMS) {
        count = ONLINE_LEAGUE_MAX_TEAMS;
        all = false;
    }
    for (int32_t i = 0; members != nullptr && i < count; ++i) {
        const ONLINE_LEAGUE_TEAM& m = members[i];
        // A team of 0xFFFF becomes -1 here, which HoldsTeam does not match with any real team.
        LEAGUEDATA_USER seat(m.userId, static_cast<int16_t>(m.team));
        // The order of the tests matters: an owner stays owner even when flagged, and a flagged
        // record does not become a free seat even when its user id is 0.
        if (m.userId == owner) {
            seat.status = LEAGUE_USER_OWNER;
        } else if ((m.flags & 1u) != 0) {
            seat.status = LEAGUE_USER_FLAGGED;
        } else if (m.userId != 0) {
            seat.status = LEAGUE_USER_MEMBER;
        } else {
            seat.status = LEAGUE_USER_FREE_SEAT;
        }
        seat.vacant = m.userId == 0 ? 1 : 0;
        seat.SetName(seat.status == LEAGUE_USER_FREE_SEAT ? LEAGUE_FREE_SEAT_NAME : m.ownerName);
        if (list->IsFull()) {
            all = false;
            continue;
        }
        list->Add(seat);
    }
    if (complete != nullptr) *complete = all ? 1 : 0;
}

void LeagueUsers_FillAllTeams(LEAGUEDATA_USERLIST* list, uint32_t league, int32_t* complete)
{
    LeagueUsers_FromLeague(list, league, nullptr);
    for (int32_t team = 0; team < LEAGUE_TEAM_COUNT; ++team) {
        if (!HoldsTeam(list, team)) list->Add(FreeSeat(team));
    }
    // Only the number of seats is compared, not which teams they hold.
    if (complete != nullptr) *complete = list->GetCount() == LEAGUE_TEAM_COUNT ? 1 : 0;
}

void LeagueUsers_FillToCount(LEAGUEDATA_USERLIST* list, uint32_t league, int32_t count, int32_t* complete)
{
    LeagueUsers_FromLeague(list, league, nullptr);
    if (count > LEAGUE_TEAM_COUNT) count = LEAGUE_TEAM_COUNT;
    // Fills from the highest team down: with 30 teams, seats on 0 and 29 and a count of 4, it adds
    // 28 and 27. A league already above the count keeps its seats and gets complete 0.
    for (int32_t team = LEAGUE_TEAM_COUNT - 1; team >= 0 && list->GetCount() < count; --team) {
        if (!HoldsTeam(list, team)) list->Add(FreeSeat(team));
    }
    if (complete != nullptr) *complete = list->GetCount() == count ? 1 : 0;
}

void LeagueUsers_FindFirstWithoutId(LEAGUEDATA_USER* user, uint32_t league, int32_t* complete)
{
    const LEAGUEDATA_USERLIST* seats = OnlineLeague_GetUsersOf(league);
    for (int32_t i = 0; seats != nullptr && i < seats->GetCount(); ++i) {
        if (seats->GetAt(i).memberId == 0) {
            *user = seats->GetAt(i);
            if (complete != nullptr) *complete = 1;
            return;
        }
    }
    // With no such seat, or no list, only these three fields change. The flag is 1 here too, so
    // the status carries the answer.
    user->memberId = 0;
    user->vacant = 1;
    user->status = LEAGUE_USER_NO_OPEN_SEAT;
    if (complete != nullptr) *complete = 1;
}

namespace {

// Adds a member's roster; the number of entries it holds.
int32_t AddRoster(LEAGUEDATA_PLAYERLIST* players, const ONLINE_LEAGUE_TEAM& member)
{
    uint32_t held = member.subEntryCount;
    if (held > ONLINE_LEAGUE_MAX_SUB_ENTRIES) held = ONLINE_LEAGUE_MAX_SUB_ENTRIES;
    for (uint32_t k = 0; k < held; ++k) {
        const int32_t index = member.subEntries[k].key;
        players->Add(LEAGUEDATA_PLAYER(index, Roster_GetPlayer(index)));
    }
    // The count after the clamp, whether or not the list took every player; callers compare it
    // with the list's size.
    return static_cast<int32_t>(held);
}

}  // namespace

void LeaguePlayers_FromLeague(LEAGUEDATA_PLAYERLIST* players, uint32_t league, int32_t* complete)
{
    players->Clear();
    const ONLINE_LEAGUE_TEAM* members = OnlineLeague_GetTeams(league);
    int32_t count = OnlineLeague_GetMemberCount(league);
    if (count > ONLINE_LEAGUE_MAX_TEAMS) count = ONLINE_LEAGUE_MAX_TEAMS;
    int32_t expected = 0;
    // Without members the expected number stays 0, and the empty list counts as complete.
    for (int32_t i = 0; members != nullptr && i < count; ++i) expected += AddRoster(players, members[i]);
    if (complete != nullptr) *complete = players->GetCount() == expected ? 1 : 0;
}

void LeaguePlayers_FromTeamOwner(LEAGUEDATA_PLAYERLIST* players, int32_t team, uint32_t league, int32_t* complete)
{
    players->Clear();
    const ONLINE_LEAGUE_TEAM* owner = OnlineLeague_FindTeamByIndex(league, static_cast<uint16_t>(team));
    // Nobody holds the team: an empty list, which is all there is.
    const int32_t expected = owner != nullptr ? AddRoster(players, *owner) : 0;
    if (complete != nullptr) *complete = players->GetCount() == expected ? 1 : 0;
}

// Returns the size of the pool even if the list holds fewer; complete tells whether the two agree.
int32_t LeaguePlayers_FromPool(LEAGUEDATA_PLAYERLIST* players, int32_t* complete)
{
    players->Clear();
    const int32_t count = Roster_GetPoolCount();
    for (int32_t i = 0; i < count; ++i) {
        PLAYER_RECORD* player = Roster_GetPoolPlayer(i);
        // The pool hands out records, so the index is found from the record, the reverse of
        // AddRoster.
        players->Add(LEAGUEDATA_PLAYER(Roster_GetPlayerIndex(player), player));
    }
    if (complete != nullptr) *complete = players->GetCount() == count ? 1 : 0;
    return count;
}
