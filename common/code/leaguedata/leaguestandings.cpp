/*
 * Turns a league's member entries and games into team statistics, a ranked team list and win-loss
 * records. Games are folded into one statistics block per team, and those blocks feed both the
 * statistics list and the comparison that orders the standings. Member entries decide which teams
 * a league lists, while the season schedule or the tourney, fetched by league handle through the
 * league record's getters, supplies the games. The list and record builders empty their output
 * before filling it, and their complete pointer may be null.
 */
#include "common/code/leaguedata/leaguestandings.h"

#include "common/code/leaguedata/leaguerecord.h"
#include "common/code/leaguedata/season.h"
#include "common/code/leaguedata/tourney.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/online/leagueentry.h"
#include "common/code/onlineclient/onlineleague.h"

namespace {

// An index outside 0 to LEAGUE_TEAM_COUNT - 1 gives null and never reaches the roster lookup.
TEAM_RECORD* RosterTeamOf(int32_t index)
{
    return index >= 0 && index < LEAGUE_TEAM_COUNT ? Roster_GetTeam(index) : nullptr;
}

}  // namespace

void LeagueStats_FromGames(LEAGUEDATA_TEAM_STATS* stats, const LEAGUEDATA_MATCHLIST* games)
{
    // The ten highest match ids of the played games are the ten most recent; the team plays at
    // most 82 season games, which a small list holds.
    LEAGUEDATA_MATCHLIST_SM recent;
    for (int32_t i = 0; i < games->GetCount(); ++i) {
        const LEAGUEDATA_MATCHUP& g = games->GetAt(i);
        stats->AddGame(g);
        if (!g.IsPlayed() || !g.HasTeam(stats->team)) continue;
        // Keep the list sorted highest id first as it grows (insertion).
        int32_t at = recent.GetCount();
        while (at > 0 && recent.GetAt(at - 1).matchId < g.matchId) --at;
        // A game that belongs behind the ten already kept is dropped. Otherwise it is inserted
        // first and the tail trimmed after, so the list briefly holds eleven.
        if (at < 10) {
            recent.InsertAt(at, g);
            if (recent.GetCount() > 10) recent.RemoveAt(10);
        }
    }
    // The recent games are added only after the whole scan, since a later entry with a higher id
    // can still push one out.
    for (int32_t i = 0; i < recent.GetCount() && i < 10; ++i) stats->AddRecentGame(recent.GetAt(i));
}

void LeagueTeams_FromLeague(LEAGUEDATA_TEAMLIST* teams, uint32_t league, int32_t* complete)
{
    teams->Clear();
    const ONLINE_LEAGUE_TEAM* members = OnlineLeague_GetTeams(league);
    int32_t count = OnlineLeague_GetMemberCount(league);
    bool all = true;
    // The count is clipped before the loop so that no entry past ONLINE_LEAGUE_MAX_TEAMS is read,
    // and the result is reported as incomplete.
    if (count > ONLINE_LEAGUE_MAX_TEAMS) {
        count = ONLINE_LEAGUE_MAX_TEAMS;
        all = false;
    }
    for (int32_t i = 0; members != nullptr && i < count; ++i) {
        // Read as a signed 16-bit value, a team of 0xFFFF becomes -1, which the range test
        // rejects; such an entry is skipped and clears the complete result.
        const int32_t index = static_cast<int16_t>(members[i].team);
        if (index < 0 || index >= LEAGUE_TEAM_COUNT || teams->IsFull()) {
            all = false;
            continue;
        }
        teams->Add(LEAGUEDATA_TEAM(index, RosterTeamOf(index)));
    }
    if (complete != nullptr) *complete = all ? 1 : 0;
}

void LeagueTeams_FromGames(LEAGUEDATA_TEAMLIST* teams, const LEAGUEDATA_MATCHLIST* games, int32_t* complete)
{
    // Marking the teams first lists each one once and in ascending index order: games 7-3 and 3-12
    // give 3, 7, 12.
    bool plays[LEAGUE_TEAM_COUNT] = {};
    for (int32_t i = 0; i < games->GetCount(); ++i) {
        const LEAGUEDATA_MATCHUP& g = games->GetAt(i);
        if (g.home >= 0 && g.home < LEAGUE_TEAM_COUNT) plays[g.home] = true;
        if (g.away >= 0 && g.away < LEAGUE_TEAM_COUNT) plays[g.away] = true;
    }
    teams->Clear();
    for (int32_t t = 0; t < LEAGUE_TEAM_COUNT; ++t) {
        if (plays[t]) teams->Add(LEAGUEDATA_TEAM(t, RosterTeamOf(t)));
    }
    if (complete != nullptr) *complete = 1;
}

void LeagueStats_BuildList(LEAGUEDATA_TEAM_STATSLIST* list, const LEAGUEDATA_MATCHLIST* games, uint32_t league,
                           int32_t* complete)
{
    LEAGUEDATA_TEAMLIST teams;
    int32_t all = 0;
    LeagueTeams_FromLeague(&teams, league, &all);
    list->Clear();
    for (int32_t i = 0; i < teams.GetCount(); ++i) {
        LEAGUEDATA_TEAM_STATS stats;
        // The team must be set before the games are added, because the recent-game filter tests
        // against it.
        stats.team = teams.GetAt(i).index;
        LeagueStats_FromGames(&stats, games);
        if (list->IsFull()) all = 0;
        list->Add(stats);
    }
    if (complete != nullptr) *complete = all;
}

void LeagueStats_BuildFromLeague(LEAGUEDATA_TEAM_STATSLIST* list, uint32_t league, int32_t* complete)
{
    const LEAGUEDATA_SEASON_SCHEDULE* schedule = OnlineLeague_GetScheduleOf(league);
    // Without a schedule this empty list takes its place, so the league's teams still get their
    // entries, with no games behind them.
    LEAGUEDATA_MATCHLIST empty;
    LeagueStats_BuildList(list, schedule != nullptr ? &schedule->games : &empty, league, complete);
}

// Compares win share, then point difference, points scored, fewer games and lower team index. The
// share counts only when both teams have games, which also avoids a division by zero. For example,
// 6 wins in 8 games (0.75) rank above 7 in 10 (0.70), while 3 of 6 and 4 of 8 are both 0.5 and go
// on to point difference.
bool LeagueStandings_RanksAbove(const LEAGUEDATA_TEAM_STATS* a, const LEAGUEDATA_TEAM_STATS* b)
{
    const int32_t ga = a->GetGames();
    const int32_t gb = b->GetGames();
    if (ga > 0 && gb > 0) {
        const float pa = static_cast<float>(a->GetWins()) / static_cast<float>(ga);
        const float pb = static_cast<float>(b->GetWins()) / static_cast<float>(gb);
        if (pa != pb) return pa > pb;
    }
    if (a->GetPointDifference() != b->GetPointDifference()) return a->GetPointDifference() > b->GetPointDifference();
    if (a->GetPointsFor() != b->GetPointsFor()) return a->GetPointsFor() > b->GetPointsFor();
    if (ga != gb) return ga < gb;
    return a->team < b->team;
}

void LeagueStandings_Sort(LEAGUEDATA_TEAMLIST* teams, const LEAGUEDATA_MATCHLIST* games)
{
    // Statistics are worked out once per team up front, so the comparisons below need not walk the
    // games again.
    LEAGUEDATA_TEAM_STATS stats[LEAGUE_TEAM_COUNT];
    for (int32_t t = 0; t < LEAGUE_TEAM_COUNT; ++t) {
        stats[t].team = t;
        LeagueStats_FromGames(&stats[t], games);
    }
    // An out-of-range index compares as this block instead of reading outside the array.
    LEAGUEDATA_TEAM_STATS none;
    auto statsOf = [&](int32_t index) -> const LEAGUEDATA_TEAM_STATS* {
        return index >= 0 && index < LEAGUE_TEAM_COUNT ? &stats[index] : &none;
    };
    for (int32_t i = 1; i < teams->GetCount(); ++i) {
        // The index is saved because shifting entries down overwrites slot i; the entry is rebuilt
        // from it at its final place.
        const int32_t moving = teams->GetAt(i).index;
        int32_t j = i;
        while (j > 0 && LeagueStandings_RanksAbove(statsOf(moving), statsOf(teams->GetAt(j - 1).index))) {
            teams->SetAt(j, teams->GetAt(j - 1));
            --j;
        }
        teams->SetAt(j, LEAGUEDATA_TEAM(moving, RosterTeamOf(moving)));
    }
}

void LeagueTeams_BuildStandings(LEAGUEDATA_TEAMLIST* teams, uint32_t league, int32_t* complete)
{
    LeagueTeams_FromLeague(teams, league, nullptr);
    // A tournament, or a league without a schedule, keeps the order of the member entries.
    if (!OnlineLeague_IsTournament(league)) {
        const LEAGUEDATA_SEASON_SCHEDULE* schedule = OnlineLeague_GetScheduleOf(league);
        if (schedule != nullptr) LeagueStandings_Sort(teams, &schedule->games);
    }
    if (complete != nullptr) *complete = 1;
}

void LeagueStats_GetRecord(LEAGUEDATA_TEAM_RECORD_PAIR* record, uint32_t league, int32_t team, int32_t* complete)
{
    record->wins = 0;
    record->losses = 0;
    LEAGUEDATA_MATCHLIST games;
    // Once the playoffs are underway only tourney games count, and season results are not added
    // in. If the chosen source is null, the record stays 0-0.
    if (OnlineLeague_IsPlayoffsUnderway(league)) {
        const LEAGUEDATA_TOURNEY_SCHEDULE* tourney = OnlineLeague_GetMatchupSummaryOf(league);
        if (tourney != nullptr) LeagueTourney_GetGames(tourney, &games);
    } else {
        const LEAGUEDATA_SEASON_SCHEDULE* schedule = OnlineLeague_GetScheduleOf(league);
        if (schedule != nullptr) games.Assign(schedule->games);
    }
    for (int32_t i = 0; i < games.GetCount(); ++i) {
        const LEAGUEDATA_MATCHUP& g = games.GetAt(i);
        if (!g.HasTeam(team)) continue;
        const bool home = g.home == team;
        if (g.IsHomeWin()) {
            if (home) ++record->wins; else ++record->losses;
        } else if (g.IsAwayWin()) {
            if (home) ++record->losses; else ++record->wins;
        }
    }
    if (complete != nullptr) *complete = 1;
}

void LeagueStats_GetMyRecord(LEAGUEDATA_TEAM_RECORD_PAIR* record, uint32_t league, int32_t* complete)
{
    record->wins = 0;
    record->losses = 0;
    const LEAGUEDATA_MATCHUP* next = OnlineLeague_GetMyMatchupOf(league);
    const LEAGUEDATA_USER* me = OnlineLeague_GetMyUserOf(league);
    // Without a next matchup that has an id the record stays 0-0, whatever games the team has
    // behind it.
    if (next != nullptr && !next->HasNoId() && me != nullptr) LeagueStats_GetRecord(record, league, me->team, nullptr);
    if (complete != nullptr) *complete = 1;
}

void LeagueStats_GetNextOpponentRecord(LEAGUEDATA_TEAM_RECORD_PAIR* record, uint32_t league, int32_t* complete)
{
    record->wins = 0;
    record->losses = 0;
    const LEAGUEDATA_MATCHUP* next = OnlineLeague_GetMyMatchupOf(league);
    const LEAGUEDATA_USER* me = OnlineLeague_GetMyUserOf(league);
    if (next != nullptr && !next->HasNoId() && me != nullptr) {
        // The opponent is the side the user does not hold: with home 4, away 9 and the user on 4,
        // team 9's record is counted.
        const int32_t other = next->home == me->team ? next->away : next->home;
        LeagueStats_GetRecord(record, league, other, nullptr);
    }
    if (complete != nullptr) *complete = 1;
}
