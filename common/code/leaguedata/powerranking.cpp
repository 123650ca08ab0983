/*
 * Rates teams from their games and keeps one value per team index, from which ranks are read. Each
 * rating blends the whole season with a recent stretch, both accumulated by the same statistics
 * code as the standings. The league build resets the table, computes values in team-list order and
 * then stores them by team index. A negative value marks a team as unranked, so every table starts
 * at -1.
 */
#include "common/code/leaguedata/powerranking.h"

#include "common/code/leaguedata/leaguerecord.h"
#include "common/code/leaguedata/leaguestandings.h"
#include "common/code/leaguedata/season.h"

LEAGUEDATA_POWERRANKING_HTABLE::LEAGUEDATA_POWERRANKING_HTABLE() { PowerRanking_Reset(this); }

void PowerRanking_Reset(LEAGUEDATA_POWERRANKING_HTABLE* table)
{
    for (float& v : table->values) v = -1.0f;
}

float PowerRanking_GetValue(const LEAGUEDATA_POWERRANKING_HTABLE* table, int32_t team)
{
    // The unsigned cast lets one comparison reject negative indices too: -1 becomes 65535.
    const uint16_t index = static_cast<uint16_t>(team);
    return index < LEAGUE_TEAM_COUNT ? table->values[index] : -1.0f;
}

void PowerRanking_SetValue(LEAGUEDATA_POWERRANKING_HTABLE* table, int32_t team, float value)
{
    const uint16_t index = static_cast<uint16_t>(team);
    if (index < LEAGUE_TEAM_COUNT) table->values[index] = value;
}

// Counts the other teams whose value is at least as high, so tied teams share the lower place:
// 110, 105, 105 rank 1, 3, 3. An index out of range gives 0.
int32_t PowerRanking_GetRank(const LEAGUEDATA_POWERRANKING_HTABLE* table, int32_t team)
{
    const uint16_t index = static_cast<uint16_t>(team);
    if (index >= LEAGUE_TEAM_COUNT) return 0;
    int32_t rank = 1;
    for (int32_t t = 0; t < LEAGUE_TEAM_COUNT; ++t) {
        if (t != index && table->values[t] >= table->values[index]) ++rank;
    }
    return rank;
}

int32_t PowerRanking_CountRanked(const LEAGUEDATA_POWERRANKING_HTABLE* table)
{
    int32_t n = 0;
    for (float v : table->values) {
        if (v >= 0.0f) ++n;
    }
    return n;
}

float PowerRanking_RateTeam(const LEAGUEDATA_TEAM_STATS* stats)
{
    const int32_t g = stats->GetGames();
    if (g <= 0) return 0.0f;
    // Holding the count as a double keeps the divisions below from truncating to whole numbers.
    const double games = g;
    const float f = static_cast<float>(3.5 * (stats->awayGames - stats->homeGames) / games);
    const float winShare = static_cast<float>((stats->GetWins() - stats->GetLosses()) / games);
    const double rating = stats->GetPointDifference() + 3.5 * f / games + (winShare - 0.5) * 27.027027;
    return static_cast<float>(rating);
}

float PowerRanking_Blend(const LEAGUEDATA_TEAM_STATS* season, const LEAGUEDATA_TEAM_STATS* recent)
{
    const double s = PowerRanking_RateTeam(season);
    const double r = PowerRanking_RateTeam(recent);
    // A team without games rates 0 in both parts and comes out at 100; ratings of 10 and 20 give
    // 6.7 + 6.6 + 100 = 113.3.
    return static_cast<float>(0.67 * s + 0.33 * r + 100.0);
}

int32_t PowerRanking_ComputeForTeams(float* values, const LEAGUEDATA_MATCHLIST* games,
                                     const LEAGUEDATA_TEAMLIST* teams)
{
    for (int32_t i = 0; i < teams->GetCount(); ++i) {
        const int32_t team = teams->GetAt(i).index;
        LEAGUEDATA_TEAM_STATS season;
        season.team = team;
        LeagueStats_FromGames(&season, games);
        LEAGUEDATA_MATCHLIST played;
        for (int32_t g = 0; g < games->GetCount(); ++g) {
            const LEAGUEDATA_MATCHUP& game = games->GetAt(g);
            if (game.IsPlayed() && game.HasTeam(team)) played.Add(game);
        }
        const int32_t k = season.GetGames();
        // The integer quarter rounds down, so 10 games give m = 10 - 2 = 8. The games are cut in
        // list order, not sorted by id.
        const int32_t m = k - k / 4;
        if (m > played.GetCount()) {
            // When the statistics count more games than were collected here, the recent part is
            // left empty and rates 0.
            played.Clear();
        } else {
            played.RemoveRange(0, m - 1);
        }
        LEAGUEDATA_TEAM_STATS recent;
        recent.team = team;
        LeagueStats_FromGames(&recent, &played);
        // Values are stored by position in the team list, not by team index, so the array needs
        // room for every listed team.
        values[i] = PowerRanking_Blend(&season, &recent);
    }
    return teams->GetCount();
}

int32_t PowerRanking_Compute(float* values, const LEAGUEDATA_MATCHLIST* games, uint32_t league)
{
    const LEAGUEDATA_TEAMLIST* teams = OnlineLeague_GetTeamsOf(league);
    if (teams == nullptr) return 0;
    return PowerRanking_ComputeForTeams(values, games, teams);
}

void PowerRanking_BuildFromLeague(LEAGUEDATA_POWERRANKING_HTABLE* table, uint32_t league, int32_t* complete)
{
    PowerRanking_Reset(table);
    const LEAGUEDATA_TEAMLIST* teams = OnlineLeague_GetTeamsOf(league);
    if (teams == nullptr) return;
    float values[LEAGUE_TEAM_COUNT] = {};
    const LEAGUEDATA_SEASON_SCHEDULE* schedule = OnlineLeague_GetScheduleOf(league);
    if (schedule == nullptr) {
        if (complete != nullptr) *complete = 0;
        return;
    }
    PowerRanking_ComputeForTeams(values, &schedule->games, teams);
    // Positions are mapped back to team indices here: if entry 2 is team 17, values[2] goes to
    // slot 17.
    for (int32_t i = 0; i < teams->GetCount(); ++i) PowerRanking_SetValue(table, teams->GetAt(i).index, values[i]);
    // A rating below 0 or a team listed twice makes the ranked count fall short, and the table is
    // then reported as incomplete.
    if (complete != nullptr) *complete = PowerRanking_CountRanked(table) == teams->GetCount() ? 1 : 0;
}
