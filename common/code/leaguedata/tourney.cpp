/*
 * Builds tournament brackets as flat lists of games and answers questions about them by scanning
 * those games. LeagueTourney_BuildFromLeague fills a schedule from a league's playoff records. The
 * series queries then work out teams, wins and winners afresh from the game results, so no
 * standing is stored that could go stale. Those winners feed LeagueTourney_BuildNextRound, which
 * puts teams into the games already held for the following round. The schedule is passed in by the
 * caller, but pairing and round building also read the current league through the OnlineLeague
 * calls.
 */
#include "common/code/leaguedata/tourney.h"

#include "common/code/leaguedata/leaguerecord.h"
#include "common/code/leaguedata/season.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/standings.h"
#include "common/code/online/leagueentry.h"
#include "common/code/onlineclient/onlineleague.h"

namespace {

// Seeds (1-based) in bracket order; every first-round pair adds up to n + 1.
constexpr int32_t kOrder16[16] = {1, 16, 8, 9, 4, 13, 5, 12, 2, 15, 7, 10, 3, 14, 6, 11};
// Neighbouring pairs meet in the next round: the winner of 1-8 plays the winner of 4-5, and 2-7
// plays 3-6. Seeds 1 and 2 are therefore in opposite halves and can meet only in the final.
constexpr int32_t kOrder8[8] = {1, 8, 4, 5, 2, 7, 3, 6};
constexpr int32_t kOrder4[4] = {1, 4, 2, 3};

// A 1 puts the series' first team at home. The seven-game row gives it games 1, 2, 5 and 7.
constexpr uint8_t kPattern3[3] = {1, 0, 1};
constexpr uint8_t kPattern5[5] = {1, 1, 0, 0, 1};
constexpr uint8_t kPattern7[7] = {1, 1, 0, 0, 1, 0, 1};
// Two games at home, three away, two at home.
constexpr uint8_t kPatternAlternate[7] = {1, 1, 0, 0, 0, 1, 1};

bool ValidRounds(int32_t r) { return r >= 2 && r <= LEAGUE_TOURNEY_MAX_ROUNDS; }

// First series number of a round (1-based) for R rounds.
int32_t FirstSeriesOf(int32_t round, int32_t roundCount)
{
    // Adds up the series of the earlier rounds. With four rounds, round 3 starts at 1 + 8 + 4 = 13
    // and the final at 15.
    int32_t first = 1;
    for (int32_t r = 1; r < round; ++r) first += 1 << (roundCount - r);
    return first;
}

int32_t LengthOfRound(const LEAGUEDATA_TOURNEY_SCHEDULE* s, int32_t round)
{
    // The lengths are stored final first, so round 4 of 4 reads entry 0 and round 1 of 4 reads
    // entry 3. A round outside the table has length 0.
    const int32_t at = s->roundCount - round;
    return at >= 0 && at < LEAGUE_TOURNEY_MAX_ROUNDS ? s->lengths[at] : 0;
}

int32_t GameCount(const LEAGUEDATA_TOURNEY_SCHEDULE* s)
{
    // The count is held to the array's capacity here, so the loops that use it stay inside games
    // whatever the field holds.
    return s->gameCount <= static_cast<uint32_t>(LEAGUE_PLAYOFF_GAME_CAPACITY) ? static_cast<int32_t>(s->gameCount)
                                                                               : LEAGUE_PLAYOFF_GAME_CAPACITY;
}

void SortByNumber(LEAGUEDATA_MATCHLIST* games)
{
    // Insertion sort in place. The comparison is strict, so games with equal numbers keep their
    // order.
    for (int32_t i = 1; i < games->GetCount(); ++i) {
        LEAGUEDATA_MATCHUP moving = games->GetAt(i);
        int32_t j = i;
        while (j > 0 && games->GetAt(j - 1).number > moving.number) {
            games->SetAt(j, games->GetAt(j - 1));
            --j;
        }
        games->SetAt(j, moving);
    }
}

// From the roster team's division byte: an online league's teams carry no league-mode group.
int32_t ConferenceOf(const LEAGUEDATA_TEAM& team)
{
    // -1 matches neither conference 0 nor 1, so a team without a roster record is left out of
    // pairing by conference.
    if (team.record == nullptr) return -1;
    return Position_GetGroup(team.record->state);
}

}  // namespace

int32_t LeagueTourney_GetHomePattern(int32_t length, int32_t game, int32_t alternate)
{
    // The alternate pattern ignores the series length; a game outside 1 to 7 falls back to the
    // first team at home.
    if (alternate != 0) return game >= 1 && game <= 7 ? kPatternAlternate[game - 1] : 1;
    if (game < 1 || game > length) return 1;
    switch (length) {
        case 3: return kPattern3[game - 1];
        case 5: return kPattern5[game - 1];
        case 7: return kPattern7[game - 1];
        // Lengths without a table, a single game among them, put the first team at home.
        default: return 1;
    }
}

void LeagueTourney_OrderBracket(LEAGUEDATA_TEAMLIST* teams)
{
    const int32_t n = teams->GetCount();
    const int32_t* order = n == 16 ? kOrder16 : n == 8 ? kOrder8 : n == 4 ? kOrder4 : nullptr;
    if (order == nullptr) {
        teams->Clear();
        return;
    }
    // The seeds are copied first because the same list is emptied and refilled. For eight teams
    // the new second entry is the old eighth.
    LEAGUEDATA_TEAMLIST seeded(*teams);
    teams->Clear();
    for (int32_t i = 0; i < n; ++i) teams->Add(seeded.GetAt(order[i] - 1));
}

// Pairs high against low by place in the standings, the better-placed team as home. Without
// standings the result is an empty list.
void LeagueTourney_PairFirstRound(LEAGUEDATA_MATCHLIST* pairs, int32_t n, int32_t byConference)
{
    pairs->Clear();
    const LEAGUEDATA_TEAMLIST* standings = OnlineLeague_GetTeams();
    if (standings == nullptr) return;
    auto pair = [pairs](const LEAGUEDATA_TEAM& home, const LEAGUEDATA_TEAM& away) {
        LEAGUEDATA_MATCHUP game;
        game.home = static_cast<int8_t>(home.index);
        game.away = static_cast<int8_t>(away.index);
        pairs->Add(game);
    };
    if (byConference == 0) {
        // With n = 8 this pairs places 1-8, 2-7, 3-6 and 4-5, in that order rather than in bracket
        // order.
        for (int32_t i = 0; i < n / 2; ++i) pair(standings->GetAt(i), standings->GetAt(n - 1 - i));
        return;
    }
    // Each conference supplies half the field, in standings order. With n = 16 it gives four
    // pairs, its places 1-8, 2-7, 3-6 and 4-5. Conference 0's pairs come first, so if the pairs
    // are used as series in this order, the two conferences meet only in the final.
    for (int32_t conference = 0; conference < 2; ++conference) {
        LEAGUEDATA_TEAMLIST members;
        for (int32_t i = 0; i < standings->GetCount(); ++i) {
            if (ConferenceOf(standings->GetAt(i)) == conference) members.Add(standings->GetAt(i));
        }
        for (int32_t k = 0; k < n / 4; ++k) pair(members.GetAt(k), members.GetAt(n / 2 - 1 - k));
    }
}

void LeagueTourney_BuildBracket(LEAGUEDATA_MATCHLIST* schedule, const LEAGUEDATA_MATCHLIST* firstRound,
                                const int32_t* lengths)
{
    schedule->Clear();
    const int32_t pairings = firstRound->GetCount();
    // Finds the number of rounds from the first-round pairings: 8 give 4 rounds, 4 give 3 and 2
    // give 2. The pairings should be a power of two, since a round's series count is one.
    int32_t rounds = 1;
    while ((1 << rounds) <= pairings && rounds < 8) ++rounds;
    if (pairings > 8) return;   // more than 16 teams is not a bracket
    // The series number runs on across rounds instead of restarting, which is what FirstSeriesOf
    // and the feeder arithmetic rely on.
    int32_t series = 1;
    for (int32_t r = 1; r <= rounds; ++r) {
        // Round 1 of 4 takes lengths[3] and the final takes lengths[0]; just the low byte counts.
        const int32_t length = lengths[rounds - r] & 0xFF;
        const int32_t seriesInRound = 1 << (rounds - r);
        for (int32_t s = 0; s < seriesInRound; ++s, ++series) {
            for (int32_t g = 1; g <= length; ++g) {
                LEAGUEDATA_MATCHUP game;
                game.stage = static_cast<uint8_t>(r);
                game.group = static_cast<uint8_t>(series);
                game.number = static_cast<uint8_t>(g);
                // The teams of later rounds are not known yet, so those games keep the default
                // home and away until LeagueTourney_BuildNextRound fills them in.
                if (r == 1) {
                    const LEAGUEDATA_MATCHUP& p = firstRound->GetAt(s);
                    const bool first = LeagueTourney_GetHomePattern(length, g, 0) == 1;
                    game.home = first ? p.home : p.away;
                    game.away = first ? p.away : p.home;
                }
                schedule->Add(game);
            }
        }
    }
}

// Replaces the list of pairings with the full list of first-round games, pairing j becoming series
// j + 1. Match ids already held in the current schedule are carried over by position within the
// series, so a rebuilt series keeps its existing matches.
void LeagueTourney_BuildFirstRoundSeries(LEAGUEDATA_MATCHLIST* pairs, int32_t gamesPerSeries)
{
    const LEAGUEDATA_TOURNEY_SCHEDULE* current = OnlineLeague_GetMatchupSummary();
    // Collected apart from pairs, which is still being read; it is overwritten only after the
    // loop.
    LEAGUEDATA_MATCHLIST out;
    for (int32_t j = 0; j < pairs->GetCount(); ++j) {
        LEAGUEDATA_MATCHLIST held;
        if (current != nullptr) LeagueTourney_GetSeriesGames(current, 1, j + 1, &held);
        SortByNumber(&held);
        const LEAGUEDATA_MATCHUP& p = pairs->GetAt(j);
        for (int32_t k = 0; k < gamesPerSeries; ++k) {
            LEAGUEDATA_MATCHUP game;
            // A game beyond those already held gets match id 0, as do all of them when there is no
            // current schedule.
            game.matchId = k < held.GetCount() ? held.GetAt(k).matchId : 0;
            const bool first = LeagueTourney_GetHomePattern(gamesPerSeries, k + 1, 0) == 1;
            game.home = first ? p.home : p.away;
            game.away = first ? p.away : p.home;
            game.stage = 1;
            game.group = static_cast<uint8_t>(j + 1);
            game.number = static_cast<uint8_t>(k + 1);
            out.Add(game);
        }
    }
    pairs->Assign(out);
}

// Takes the games already held for the round after the current one and fills in the winners of
// their feeder series. Match id, stage, series and game number stay as they were. The result is
// empty once the current round is the last.
void LeagueTourney_BuildNextRound(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule, LEAGUEDATA_MATCHLIST* games)
{
    games->Clear();
    if (schedule->currentRound >= schedule->roundCount) return;
    const int32_t next = schedule->currentRound + 1;
    // Eight entries are enough: the largest round, the first of a four-round bracket, has eight
    // series.
    uint8_t series[8];
    const int32_t count = LeagueTourney_GetRoundSeries(next, schedule->roundCount, series);
    const uint32_t league = OnlineLeague_GetCurrent();
    // Outside tournaments the standings decide who is the first team of the series. With no
    // standings the feeder order below stands.
    const LEAGUEDATA_TEAMLIST* standings = OnlineLeague_IsTournament(league) ? nullptr : OnlineLeague_GetTeams();
    for (int32_t i = 0; i < count; ++i) {
        LEAGUEDATA_MATCHLIST held;
        LeagueTourney_GetSeriesGames(schedule, next, series[i], &held);
        SortByNumber(&held);
        // The last argument picks the feeder: 0 is the even-numbered one, 1 the odd-numbered one.
        // A feeder not yet decided gives -1, which is carried into the games.
        int32_t x = LeagueTourney_GetSeriesWinner(schedule, LeagueTourney_GetFeederSeries(schedule, series[i], 0));
        int32_t y = LeagueTourney_GetSeriesWinner(schedule, LeagueTourney_GetFeederSeries(schedule, series[i], 1));
        if (standings != nullptr) {
            // Whichever of the two teams appears first in the standings becomes x, the side that
            // opens at home. If x is found first nothing changes; if y is, they swap.
            for (int32_t k = 0; k < standings->GetCount(); ++k) {
                const int32_t t = standings->GetAt(k).index;
                if (t == x) break;
                if (t == y) {
                    const int32_t v = x;
                    x = y;
                    y = v;
                    break;
                }
            }
        }
        // The home pattern follows the number of games held for the series, not the schedule's
        // lengths table.
        const int32_t length = held.GetCount();
        for (int32_t g = 0; g < length; ++g) {
            LEAGUEDATA_MATCHUP game = held.GetAt(g);
            const bool first = LeagueTourney_GetHomePattern(length, game.number, 0) == 1;
            game.home = static_cast<int8_t>(first ? x : y);
            game.away = static_cast<int8_t>(first ? y : x);
            games->Add(game);
        }
    }
}

// Starts from a blank schedule, so nothing of an earlier league remains, then derives the round
// count and series range from the games themselves. The current round comes from the league's
// phase.
void LeagueTourney_BuildFromLeague(LEAGUEDATA_TOURNEY_SCHEDULE* schedule, uint32_t league, int32_t* complete)
{
    LEAGUEDATA_MATCHLIST games;
    int32_t all = 0;
    LeagueGames_FromPlayoffRecords(&games, league, &all);
    *schedule = LEAGUEDATA_TOURNEY_SCHEDULE();
    LeagueTourney_SetGames(schedule, &games);
    schedule->currentRound = static_cast<uint8_t>(OnlineLeague_GetPhase(league));
    schedule->firstRound = 1;
    uint8_t highestStage = 0;
    uint8_t lowest = 0;
    uint8_t highest = 0;
    for (int32_t i = 0; i < GameCount(schedule); ++i) {
        const LEAGUEDATA_MATCHUP& g = schedule->games[i];
        if (g.stage > highestStage) highestStage = g.stage;
        // 0 stands for no series seen yet, so the first game sets the lowest number.
        if (lowest == 0 || g.group < lowest) lowest = g.group;
        if (g.group > highest) highest = g.group;
    }
    // A stage beyond four rounds is not a bracket this record can hold.
    if (highestStage > LEAGUE_TOURNEY_MAX_ROUNDS) {
        highestStage = LEAGUE_TOURNEY_MAX_ROUNDS;
        all = 0;
    }
    schedule->roundCount = highestStage;
    schedule->lowestSeries = lowest;
    schedule->highestSeries = highest;
    for (int32_t k = 0; k < LEAGUE_TOURNEY_MAX_ROUNDS; ++k) {
        // Keys 8, 7, 6 and 5: final, semifinals, quarterfinals, round of sixteen.
        schedule->lengths[k] = static_cast<uint8_t>(OnlineLeague_SeriesGames(OnlineLeague_GetSetting(league, 8 - k)));
    }
    if (complete != nullptr) *complete = all;
}

int32_t LeagueTourney_GetSeriesRoundOf(int32_t roundCount, int32_t series)
{
    if (!ValidRounds(roundCount) || series < 1) return 0;
    // With three rounds the rounds start at series 1, 5 and 7. Series 6 is below 5 + 2, so it
    // belongs to round 2; series 8 is past the final and gives 0.
    for (int32_t r = 1; r <= roundCount; ++r) {
        const int32_t first = FirstSeriesOf(r, roundCount);
        if (series < first + (1 << (roundCount - r))) return r;
    }
    return 0;
}

int32_t LeagueTourney_GetSeriesRound(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule, int32_t series)
{
    return LeagueTourney_GetSeriesRoundOf(schedule->roundCount, series);
}

int32_t LeagueTourney_GetRoundSeries(int32_t round, int32_t roundCount, uint8_t* list)
{
    // The caller's list needs room for 2^(roundCount - round) entries, at most eight. When 0 is
    // returned the list is untouched.
    if (!ValidRounds(roundCount) || round < 1 || round > roundCount) return 0;
    const int32_t first = FirstSeriesOf(round, roundCount);
    const int32_t n = 1 << (roundCount - round);
    for (int32_t i = 0; i < n; ++i) list[i] = static_cast<uint8_t>(first + i);
    return n;
}

int32_t LeagueTourney_GetFeederSeriesOf(int32_t roundCount, int32_t series, int32_t first)
{
    if (roundCount < 1 || roundCount > LEAGUE_TOURNEY_MAX_ROUNDS) return 0;
    // m is the series' place counted from the start of round 2. With four rounds, series 9 gives m
    // = 1 and feeders 1 and 2; the final, 15, gives m = 7 and feeders 13 and 14. A first-round
    // series has no feeders and yields 0 or less, which matches no series.
    const int32_t m = series - (1 << (roundCount - 1));
    return first != 0 ? 2 * m - 1 : 2 * m;
}

int32_t LeagueTourney_GetFeederSeries(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule, int32_t series, int32_t first)
{
    return LeagueTourney_GetFeederSeriesOf(schedule->roundCount, series, first);
}

void LeagueTourney_GetSeriesTeams(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule, int32_t series, int16_t* first,
                                  int16_t* second)
{
    *first = -1;
    *second = -1;
    for (int32_t i = 0; i < GameCount(schedule); ++i) {
        const LEAGUEDATA_MATCHUP& g = schedule->games[i];
        // Game 1 defines the order of the teams, because the standard home patterns open with the
        // first team at home.
        if (g.group == series && g.number == 1) {
            *first = g.home;
            *second = g.away;
            return;
        }
    }
}

int32_t LeagueTourney_GetSeriesStatus(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule, int32_t series, int32_t* firstWins,
                                      int32_t* secondWins)
{
    const int32_t round = LeagueTourney_GetSeriesRound(schedule, series);
    // Returns before the win counters are written, so a caller must not read them after this
    // status.
    if (round == 0) return LEAGUE_SERIES_NONE;
    // A majority of the series: 4 wins of 7, 3 of 5, 1 of 1.
    const int32_t needed = LengthOfRound(schedule, round) / 2 + 1;
    int32_t firstTeam = -1;
    int32_t a = 0;
    int32_t b = 0;
    for (int32_t i = 0; i < GameCount(schedule); ++i) {
        const LEAGUEDATA_MATCHUP& g = schedule->games[i];
        if (g.group != series) continue;
        // Sides swap home and away during a series, so wins are credited by comparing the home
        // team with game 1's. Game 1 has to stand before the series' other games in the array,
        // since the first team is not known until it is met.
        if (g.number == 1) firstTeam = g.home;
        const bool firstHome = g.home == firstTeam;
        if (g.IsHomeWin()) {
            if (firstHome) ++a; else ++b;
        } else if (g.IsAwayWin()) {
            if (firstHome) ++b; else ++a;
        }
    }
    if (firstWins != nullptr) *firstWins = a;
    if (secondWins != nullptr) *secondWins = b;
    if (a > b) return a >= needed ? LEAGUE_SERIES_FIRST_WON : LEAGUE_SERIES_FIRST_LEADS;
    if (b > a) return b >= needed ? LEAGUE_SERIES_SECOND_WON : LEAGUE_SERIES_SECOND_LEADS;
    // Equal wins, including a series in which nothing has been played.
    return LEAGUE_SERIES_LEVEL;
}

int32_t LeagueTourney_GetSeriesWinner(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule, int32_t series)
{
    const int32_t status = LeagueTourney_GetSeriesStatus(schedule, series, nullptr, nullptr);
    // A lead is not a win: -1 is returned until one side has the needed majority.
    if (status != LEAGUE_SERIES_FIRST_WON && status != LEAGUE_SERIES_SECOND_WON) return -1;
    int16_t first = -1;
    int16_t second = -1;
    LeagueTourney_GetSeriesTeams(schedule, series, &first, &second);
    return status == LEAGUE_SERIES_FIRST_WON ? first : second;
}

// The round is complete when each of its series has a winner with a real team number. A round
// without series, such as round 0, counts as complete.
int32_t LeagueTourney_IsRoundComplete(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule)
{
    uint8_t series[8];
    const int32_t n = LeagueTourney_GetRoundSeries(schedule->currentRound, schedule->roundCount, series);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t status = LeagueTourney_GetSeriesStatus(schedule, series[i], nullptr, nullptr);
        if ((status != LEAGUE_SERIES_FIRST_WON && status != LEAGUE_SERIES_SECOND_WON) ||
            LeagueTourney_GetSeriesWinner(schedule, series[i]) == -1) {
            return 0;
        }
    }
    return 1;
}

bool LeagueTourney_HasTeam(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule, int32_t team)
{
    for (int32_t i = 0; i < GameCount(schedule); ++i) {
        if (schedule->games[i].HasTeam(team)) return true;
    }
    return false;
}

int32_t LeagueTourney_CountSeriesGames(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule, int32_t series)
{
    int32_t n = 0;
    for (int32_t i = 0; i < GameCount(schedule); ++i) {
        if (schedule->games[i].group == series) ++n;
    }
    return n;
}

int32_t LeagueTourney_FindGame(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule, uint32_t matchId, LEAGUEDATA_MATCHUP* game)
{
    for (int32_t i = 0; i < GameCount(schedule); ++i) {
        if (schedule->games[i].matchId == matchId) {
            *game = schedule->games[i];
            return 1;
        }
    }
    // The output is reset on failure so the caller does not go on with a game from an earlier
    // lookup.
    game->Reset();
    return 0;
}

void LeagueTourney_SetGames(LEAGUEDATA_TOURNEY_SCHEDULE* schedule, const LEAGUEDATA_MATCHLIST* list)
{
    int32_t n = 0;
    // Games beyond the capacity are dropped. Slots past the new count keep their old contents, and
    // gameCount is what hides them.
    for (; n < list->GetCount() && n < LEAGUE_PLAYOFF_GAME_CAPACITY; ++n) schedule->games[n] = list->GetAt(n);
    schedule->gameCount = static_cast<uint32_t>(n);
}

void LeagueTourney_GetGames(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule, LEAGUEDATA_MATCHLIST* list)
{
    list->Clear();
    for (int32_t i = 0; i < GameCount(schedule); ++i) list->Add(schedule->games[i]);
}

void LeagueTourney_GetRoundGames(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule, int32_t round,
                                 LEAGUEDATA_MATCHLIST* list)
{
    list->Clear();
    for (int32_t i = 0; i < GameCount(schedule); ++i) {
        if (schedule->games[i].stage == round) list->Add(schedule->games[i]);
    }
}

void LeagueTourney_GetCurrentRoundGames(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule, LEAGUEDATA_MATCHLIST* list)
{
    LeagueTourney_GetRoundGames(schedule, schedule->currentRound, list);
}

void LeagueTourney_GetSeriesGames(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule, int32_t round, int32_t series,
                                  LEAGUEDATA_MATCHLIST* list)
{
    list->Clear();
    for (int32_t i = 0; i < GameCount(schedule); ++i) {
        const LEAGUEDATA_MATCHUP& g = schedule->games[i];
        // Both must match. A series belongs to one round, so asking for it under another round
        // gives an empty list.
        if (g.stage == round && g.group == series) list->Add(g);
    }
}
