/*
 * Answers questions about a league by searching the cached lists behind the league getters from
 * front to back. Small helpers find a seat, a date or the unplayed games, and the public functions
 * turn a missing list or entry into a plain answer such as null, -1, 0 or false. Pointers to
 * seats, statistics and seat names lead into cache objects, so their contents hold only until that
 * object is built again. Copy whatever must outlive a change of league or an invalidation.
 */
#include "common/code/leaguedata/leaguequeries.h"

#include "common/code/leaguedata/leaguerecord.h"
#include "common/code/leaguedata/powerranking.h"
#include "common/code/leaguedata/tourney.h"

namespace {

uint32_t Current() { return OnlineLeague_GetCurrent(); }

const LEAGUEDATA_USER* SeatOfTeam(int32_t team)
{
    const LEAGUEDATA_USERLIST* seats = OnlineLeague_GetUsers();
    for (int32_t i = 0; seats != nullptr && i < seats->GetCount(); ++i) {
        if (seats->GetAt(i).team == team) return &seats->GetAt(i);
    }
    return nullptr;
}

// An id of 0 is not special here: it matches the first seat whose memberId is 0.
const LEAGUEDATA_USER* SeatOfMember(uint64_t id)
{
    const LEAGUEDATA_USERLIST* seats = OnlineLeague_GetUsers();
    for (int32_t i = 0; seats != nullptr && i < seats->GetCount(); ++i) {
        if (seats->GetAt(i).memberId == id) return &seats->GetAt(i);
    }
    return nullptr;
}

// Relies on the status values from owner to member being consecutive; a seat with a status outside
// that span counts as absent.
bool IsSeated(const LEAGUEDATA_USER* seat)
{
    return seat != nullptr && seat->status >= LEAGUE_USER_OWNER && seat->status <= LEAGUE_USER_MEMBER;
}

// Without a seat the handle is zeroed and null is returned, so callers must test the returned
// pointer and not assume they get out back.
TEXT_HANDLE* NameText(TEXT_HANDLE* out, const LEAGUEDATA_USER* seat)
{
    if (seat == nullptr) {
        *out = 0;
        return nullptr;
    }
    return OnlineLeague_MemberNameText(out, seat->name);
}

// The two lists must be different objects, because out is emptied before games is read.
void OpenGames(const LEAGUEDATA_MATCHLIST& games, LEAGUEDATA_MATCHLIST* out)
{
    out->Clear();
    for (int32_t i = 0; i < games.GetCount(); ++i) {
        if (!games.GetAt(i).IsPlayed()) out->Add(games.GetAt(i));
    }
}

// Swaps from both ends toward the middle. With five games, 0 trades with 4 and 1 with 3, while 2
// stays; n / 2 keeps the pairs from being swapped back.
void Reverse(LEAGUEDATA_MATCHLIST* list)
{
    const int32_t n = list->GetCount();
    for (int32_t i = 0; i < n / 2; ++i) {
        LEAGUEDATA_MATCHUP low = list->GetAt(i);
        list->SetAt(i, list->GetAt(n - 1 - i));
        list->SetAt(n - 1 - i, low);
    }
}

// League 0 gives a null date list, so the loop does not run and the answer is null.
const LEAGUEDATA_DATETIME* DateOf(uint32_t league, uint32_t matchId)
{
    const LEAGUEDATA_DATETIMELIST* dates = OnlineLeague_GetGamesOf(league);
    for (int32_t i = 0; dates != nullptr && i < dates->GetCount(); ++i) {
        if (dates->GetAt(i).matchId == matchId) return &dates->GetAt(i);
    }
    return nullptr;
}

}  // namespace

bool OnlineLeague_IsCurrentRegularSeason() { return Current() != 0 && OnlineLeague_IsRegularSeason(Current()); }
bool OnlineLeague_IsCurrentPlayoffsStarting() { return Current() != 0 && OnlineLeague_IsPlayoffsStarting(Current()); }
bool OnlineLeague_IsCurrentPlayoffsUnderway() { return Current() != 0 && OnlineLeague_IsPlayoffsUnderway(Current()); }

// Filters the cached seat by status, so the team index and team record lookups built on it also
// treat an unseated user as having no team.
const LEAGUEDATA_USER* OnlineLeague_GetUserEntry()
{
    const LEAGUEDATA_USER* me = OnlineLeague_GetMyUser();
    return IsSeated(me) ? me : nullptr;
}

int32_t OnlineLeague_GetUserTeamIndex()
{
    const LEAGUEDATA_USER* me = OnlineLeague_GetUserEntry();
    return me != nullptr ? me->team : -1;
}

TEAM_RECORD* OnlineLeague_GetUserTeamRecord()
{
    const int32_t team = OnlineLeague_GetUserTeamIndex();
    const LEAGUEDATA_TEAMLIST* teams = OnlineLeague_GetTeams();
    if (team < 0 || teams == nullptr) return nullptr;
    // The list is kept in standings order, so a team's number is not its position; a probe entry
    // built from the number is searched for instead.
    const int32_t at = teams->IndexOf(LEAGUEDATA_TEAM(team));
    return at >= 0 ? teams->GetAt(at).record : nullptr;
}

int32_t OnlineLeague_GetTeamCount()
{
    const LEAGUEDATA_TEAMLIST* teams = OnlineLeague_GetTeams();
    return teams != nullptr ? teams->GetCount() : 0;
}

int32_t OnlineLeague_GetUserEntryCount()
{
    const LEAGUEDATA_USERLIST* seats = OnlineLeague_GetUsers();
    return seats != nullptr ? seats->GetCount() : 0;
}

// Together with the count of seats without a user this adds up to the number of seat entries,
// since both split the same list on memberId being 0.
int32_t OnlineLeague_CountTeamsWithUser()
{
    const LEAGUEDATA_USERLIST* seats = OnlineLeague_GetUsers();
    int32_t n = 0;
    for (int32_t i = 0; seats != nullptr && i < seats->GetCount(); ++i) {
        if (seats->GetAt(i).memberId != 0) ++n;
    }
    return n;
}

int32_t OnlineLeague_CountTeamsWithoutUser()
{
    const LEAGUEDATA_USERLIST* seats = OnlineLeague_GetUsers();
    int32_t n = 0;
    for (int32_t i = 0; seats != nullptr && i < seats->GetCount(); ++i) {
        if (seats->GetAt(i).memberId == 0) ++n;
    }
    return n;
}

const LEAGUEDATA_USER* OnlineLeague_FindUserEntryByTeam(int32_t team) { return SeatOfTeam(team); }

const char16_t* OnlineLeague_GetUserNameByTeam(int32_t team)
{
    const LEAGUEDATA_USER* seat = SeatOfTeam(team);
    return seat != nullptr ? seat->name : nullptr;
}

bool OnlineLeague_TeamHasUser(int32_t team)
{
    const LEAGUEDATA_USER* seat = SeatOfTeam(team);
    return seat != nullptr && seat->memberId != 0;
}

// Returns 0 both for a team without a seat and for a seat that holds no member id.
uint64_t OnlineLeague_GetTeamUserId(int32_t team)
{
    const LEAGUEDATA_USER* seat = SeatOfTeam(team);
    return seat != nullptr ? seat->memberId : 0;
}

int32_t OnlineLeague_FindUserTeam(uint64_t memberId)
{
    const LEAGUEDATA_USER* seat = SeatOfMember(memberId);
    return seat != nullptr ? seat->team : -1;
}

TEXT_HANDLE* OnlineLeague_UserNameTextByTeam(TEXT_HANDLE* out, int32_t team) { return NameText(out, SeatOfTeam(team)); }

TEXT_HANDLE* OnlineLeague_UserNameTextByUserId(TEXT_HANDLE* out, uint64_t memberId)
{
    return NameText(out, SeatOfMember(memberId));
}

// Unlike the two name text lookups above, a missing seat still yields a usable handle: it gets the
// fixed empty-seat text, and out is returned.
TEXT_HANDLE* OnlineLeague_UserDisplayName(TEXT_HANDLE* out, int32_t team)
{
    const LEAGUEDATA_USER* seat = SeatOfTeam(team);
    if (seat != nullptr) return seat->GetDisplayName(out);
    TextHandle_SetStaticId(out, LEAGUE_TEXT_EMPTY);
    return out;
}

// Tests the user's own cached seat for the owner status. It reads the seat directly, without the
// seated filter of OnlineLeague_GetUserEntry.
bool OnlineLeague_FirstOpenSeatIsStatus1()
{
    if (Current() == 0) return false;
    const LEAGUEDATA_USER* me = OnlineLeague_GetMyUser();
    return me != nullptr && me->status == LEAGUE_USER_OWNER;
}

bool OnlineLeague_FirstOpenSeatIsStatus1Or2(uint32_t league)
{
    // A league of 0 stands for the current one; if that is 0 too, the seat getter returns null and
    // the answer is false.
    if (league == 0) league = Current();
    const LEAGUEDATA_USER* me = OnlineLeague_GetMyUserOf(league);
    return me != nullptr && (me->status == LEAGUE_USER_OWNER || me->status == LEAGUE_USER_FLAGGED);
}

const LEAGUEDATA_TEAM_STATS* OnlineLeague_FindTeamStats(int32_t team)
{
    if (team < 0 || team >= LEAGUE_TEAM_COUNT) return nullptr;
    const LEAGUEDATA_TEAM_STATSLIST* stats = OnlineLeague_GetTeamStats();
    for (int32_t i = 0; stats != nullptr && i < stats->GetCount(); ++i) {
        if (stats->GetAt(i).team == team) return &stats->GetAt(i);
    }
    return nullptr;
}

int32_t OnlineLeague_GetTeamPowerRank(int32_t team)
{
    const LEAGUEDATA_POWERRANKING_HTABLE* table = OnlineLeague_GetPowerRanking();
    return table != nullptr ? PowerRanking_GetRank(table, team) : 0;
}

// Collects the team's played games, orders them by date, turns the order round and cuts the list
// to n. The out list is emptied first, so a missing schedule or date list leaves it empty.
void OnlineLeague_GetRecentGames(LEAGUEDATA_MATCHLIST* out, int32_t n, int32_t team)
{
    out->Clear();
    const LEAGUEDATA_SEASON_SCHEDULE* schedule = OnlineLeague_GetSchedule();
    const LEAGUEDATA_DATETIMELIST* dates = OnlineLeague_GetGames();
    if (schedule == nullptr || dates == nullptr) return;
    for (int32_t i = 0; i < schedule->games.GetCount(); ++i) {
        const LEAGUEDATA_MATCHUP& g = schedule->games.GetAt(i);
        if (g.IsPlayed() && g.HasTeam(team)) out->Add(g);
    }
    LeagueGames_SortByDate(out, dates);
    Reverse(out);
    // A negative n would keep the trimming loop running on an empty list, as a count of 0 is above
    // -1. Trimming takes from the end: with seven games and n of 5, positions 6 and 5 go.
    if (n < 0) n = 0;
    while (out->GetCount() > n) out->RemoveAt(out->GetCount() - 1);
}

// Gives the team's unplayed games in rising matchId order, without looking at dates.
void OnlineLeague_GetOpenGamesOfTeam(LEAGUEDATA_MATCHLIST* out, int32_t team)
{
    out->Clear();
    const LEAGUEDATA_SEASON_SCHEDULE* schedule = OnlineLeague_GetSchedule();
    if (schedule == nullptr) return;
    for (int32_t i = 0; i < schedule->games.GetCount(); ++i) {
        const LEAGUEDATA_MATCHUP& g = schedule->games.GetAt(i);
        if (!g.IsPlayed() && g.HasTeam(team)) out->Add(g);
    }
    // Insertion sort. Ids 9, 4, 6 become 4, 9, 6 after the first pass and 4, 6, 9 after the
    // second.
    for (int32_t i = 1; i < out->GetCount(); ++i) {
        // This has to be a copy, because the shifting below overwrites position i.
        LEAGUEDATA_MATCHUP moving = out->GetAt(i);
        int32_t j = i;
        while (j > 0 && out->GetAt(j - 1).matchId > moving.matchId) {
            out->SetAt(j, out->GetAt(j - 1));
            --j;
        }
        out->SetAt(j, moving);
    }
}

// A league without a schedule, or with an empty one, counts as having no open games.
bool OnlineLeague_HasNoOpenSeasonGames(uint32_t league)
{
    const LEAGUEDATA_SEASON_SCHEDULE* schedule = OnlineLeague_GetScheduleOf(league);
    for (int32_t i = 0; schedule != nullptr && i < schedule->games.GetCount(); ++i) {
        if (!schedule->games.GetAt(i).IsPlayed()) return false;
    }
    return true;
}

bool OnlineLeague_HasNoOpenPlayoffGames(uint32_t league)
{
    const LEAGUEDATA_TOURNEY_SCHEDULE* tourney = OnlineLeague_GetMatchupSummaryOf(league);
    if (tourney == nullptr) return true;
    LEAGUEDATA_MATCHLIST games;
    LeagueTourney_GetGames(tourney, &games);
    for (int32_t i = 0; i < games.GetCount(); ++i) {
        if (!games.GetAt(i).IsPlayed()) return false;
    }
    return true;
}

// True only once the playoffs are underway, so a bracket that already names the team does not
// count while they are still starting.
bool OnlineLeague_UserHasPlayoffGames(uint32_t league)
{
    if (!OnlineLeague_IsPlayoffsUnderway(league)) return false;
    const LEAGUEDATA_TOURNEY_SCHEDULE* tourney = OnlineLeague_GetMatchupSummaryOf(league);
    const int32_t team = OnlineLeague_FindOpenTeam(league);
    return tourney != nullptr && team >= 0 && LeagueTourney_HasTeam(tourney, team);
}

bool OnlineLeague_IsTeamInPlayoffs(int32_t team)
{
    const LEAGUEDATA_TOURNEY_SCHEDULE* tourney = OnlineLeague_GetMatchupSummary();
    return tourney != nullptr && team >= 0 && LeagueTourney_HasTeam(tourney, team);
}

// The tournament test comes first, so a tournament answers 2 whether or not the user's team is in
// the bracket. Otherwise 1 means the team is in running playoffs and 0 that it is not.
int32_t OnlineLeague_GetUserStanding(uint32_t league)
{
    if (OnlineLeague_IsTournament(league)) return 2;
    return OnlineLeague_UserHasPlayoffGames(league) ? 1 : 0;
}

// Picks the games from the bracket while playoffs are underway and from the season schedule
// otherwise. The result is reset first, so each return of 0 leaves a default entry in out.
int32_t OnlineLeague_GetLatestOpenGame(LEAGUEDATA_DATETIME* out, uint32_t league)
{
    *out = LEAGUEDATA_DATETIME();
    LEAGUEDATA_MATCHLIST games;
    if (OnlineLeague_IsPlayoffsUnderway(league)) {
        const LEAGUEDATA_TOURNEY_SCHEDULE* tourney = OnlineLeague_GetMatchupSummaryOf(league);
        if (tourney != nullptr) LeagueTourney_GetGames(tourney, &games);
    } else {
        const LEAGUEDATA_SEASON_SCHEDULE* schedule = OnlineLeague_GetScheduleOf(league);
        if (schedule != nullptr) games.Assign(schedule->games);
    }
    const LEAGUEDATA_DATETIMELIST* dates = OnlineLeague_GetGamesOf(league);
    if (dates == nullptr) return 0;
    LEAGUEDATA_MATCHLIST open;
    OpenGames(games, &open);
    if (open.IsEmpty()) return 0;
    LeagueGames_SortByDate(&open, dates);
    // Puts the game that sorted last at position 0, which is the one whose date is looked up next.
    Reverse(&open);
    const LEAGUEDATA_DATETIME* date = DateOf(league, open.GetAt(0).matchId);
    if (date == nullptr || !date->HasDateOrTime()) return 0;
    *out = *date;
    return 1;
}

int32_t OnlineLeague_FindGame(LEAGUEDATA_DATETIME* out, uint32_t league, uint32_t matchId)
{
    const LEAGUEDATA_DATETIME* date = DateOf(league, matchId);
    if (date == nullptr) {
        *out = LEAGUEDATA_DATETIME();
        return 0;
    }
    *out = *date;
    return 1;
}

// If the game has no entry, date and time are left untouched. An entry with neither a date nor a
// time is still unpacked into both, yet the result is 0, so check it before using them.
int32_t OnlineLeague_GetGameTime(LEAGUE_DATE* date, LEAGUE_TIME_OF_DAY* time, uint32_t matchId)
{
    const LEAGUEDATA_DATETIME* entry = Current() != 0 ? DateOf(Current(), matchId) : nullptr;
    if (entry == nullptr) return 0;
    LeagueDate_Unpack(date, entry->date);
    LeagueTime_Unpack(time, entry->time);
    return entry->HasDateOrTime() ? 1 : 0;
}

int32_t OnlineLeague_GetMatchupTime(LEAGUE_DATE* date, LEAGUE_TIME_OF_DAY* time, const LEAGUEDATA_MATCHUP* game)
{
    return game != nullptr ? OnlineLeague_GetGameTime(date, time, game->matchId) : 0;
}

bool OnlineLeague_IsHomeUser(uint64_t memberId)
{
    const int32_t team = OnlineLeague_FindUserTeam(memberId);
    // A member without a seat gives team -1; the range test keeps that from equalling a negative
    // home value in a matchup that names no team.
    return team >= 0 && team == OnlineLeague_GetSetupMatchup()->home;
}
