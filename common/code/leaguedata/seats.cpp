#include "common/code/leaguedata/seats.h"

#include "common/code/leaguedata/leaguerecord.h"
#include "common/code/standins/onlineleague.h"

namespace {

LEAGUEDATA_USER FreeSeat(int32_t team)
{
    LEAGUEDATA_USER seat(0, team);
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
    const LEAGUE_MEMBER_RECORD* members = LeagueEntry_GetMembers(league);
    int32_t count = OnlineLeague_GetMemberCount(league);
    const uint64_t owner = LeagueEntry_GetOwnerId(league);
    bool all = true;
    if (count > LEAGUE_ENTRY_MEMBER_CAPACITY) {
        count = LEAGUE_ENTRY_MEMBER_CAPACITY;
        all = false;
    }
    for (int32_t i = 0; members != nullptr && i < count; ++i) {
        const LEAGUE_MEMBER_RECORD& m = members[i];
        LEAGUEDATA_USER seat(m.memberId, m.team);
        if (m.memberId == owner) {
            seat.status = LEAGUE_USER_OWNER;
        } else if ((m.flags & 1u) != 0) {
            seat.status = LEAGUE_USER_FLAGGED;
        } else if (m.memberId != 0) {
            seat.status = LEAGUE_USER_MEMBER;
        } else {
            seat.status = LEAGUE_USER_FREE_SEAT;
        }
        seat.vacant = m.memberId == 0 ? 1 : 0;
        seat.SetName(seat.status == LEAGUE_USER_FREE_SEAT ? LEAGUE_FREE_SEAT_NAME : m.name);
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
    if (complete != nullptr) *complete = list->GetCount() == LEAGUE_TEAM_COUNT ? 1 : 0;
}

void LeagueUsers_FillToCount(LEAGUEDATA_USERLIST* list, uint32_t league, int32_t count, int32_t* complete)
{
    LeagueUsers_FromLeague(list, league, nullptr);
    if (count > LEAGUE_TEAM_COUNT) count = LEAGUE_TEAM_COUNT;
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
    user->memberId = 0;
    user->vacant = 1;
    user->status = LEAGUE_USER_NO_OPEN_SEAT;
    if (complete != nullptr) *complete = 1;
}
