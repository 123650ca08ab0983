/*
 * Ranks each conference's teams for the playoff watch and keeps the result in one static table
 * that the row and count getters read; a separate function works out expected wins from the stat
 * store. The builder takes one conference at a time: it collects the teams, turns their records
 * into games behind, sorts by that, hands out seeds and sorts the seeded teams by seed. Seeding
 * takes the array order as the ranking, so it has to run between the two sorts. Before the first
 * build the counts are zero and the getters report no rows.
 */
#include "hpl/code/menus/teamstats.h"

#include <cmath>

#include "basketball/code/statstore.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/standings.h"

namespace {

struct PLAYOFF_WATCH {
    PLAYOFF_WATCH_ENTRY entries[PLAYOFF_WATCH_CONFERENCES][PLAYOFF_WATCH_TEAMS];
    int32_t count[PLAYOFF_WATCH_CONFERENCES];
};

PLAYOFF_WATCH g_watch;

constexpr int32_t kLeagueTeams = 30;

int32_t Division(const PLAYOFF_WATCH_ENTRY& e) { return GameMode_GetTeamGroup(e.team); }

void Swap(PLAYOFF_WATCH_ENTRY* a, PLAYOFF_WATCH_ENTRY* b)
{
    const PLAYOFF_WATCH_ENTRY t = *a;
    *a = *b;
    *b = t;
}

// Seeds 1 to 4 go to the three division leaders and the best other team, the leader's division
// first; 5 to 8 to the best of the rest.
void Seed(PLAYOFF_WATCH_ENTRY* e, int32_t n)
{
    if (n <= 0) return;
    int32_t next = 1;
    e[0].seed = next++;
    const int32_t leader = Division(e[0]);
    bool extra = false;
    if (n > 1 && Division(e[1]) == leader) {
        e[1].seed = next++;
        extra = true;
    }
    // Stays -1 when no other division is present; the builder admits groups 0 to 5, so no entry
    // can match it by accident.
    int32_t second = -1;
    for (int32_t i = 1; i < n; ++i)
        if (Division(e[i]) != leader) {
            e[i].seed = next++;
            second = Division(e[i]);
            break;
        }
    // The extra place goes to the best unseeded team of the two divisions found so far, if it
    // ranks ahead of the third division's leader, where this scan stops. Teams ranked from
    // divisions A, B, B, C get 1, 2, 3, 4.
    if (!extra)
        for (int32_t i = 1; i < n && (Division(e[i]) == leader || Division(e[i]) == second); ++i)
            if (e[i].seed == 0) {
                e[i].seed = next++;
                extra = true;
                break;
            }
    for (int32_t i = 1; i < n; ++i)
        if (Division(e[i]) != leader && Division(e[i]) != second) {
            e[i].seed = next++;
            break;
        }
    // With the order A, B, C the leaders hold the first three places, so the fourth team is the
    // best of the others.
    if (!extra && n > 3 && e[3].seed == 0) e[3].seed = next++;
    for (int32_t i = 0, given = 0; i < n && given < 4; ++i)
        if (e[i].seed == 0) {
            e[i].seed = 5 + given;
            ++given;
        }
}

}  // namespace

void TeamStats_BuildPlayoffWatch(MENU_CONTROLLER*)
{
    for (int32_t c = 0; c < PLAYOFF_WATCH_CONFERENCES; ++c) {
        PLAYOFF_WATCH_ENTRY* e = g_watch.entries[c];
        int32_t n = 0;
        float best = 0.0f;
        for (int32_t i = 0; i < kLeagueTeams && i < GameMode_GetLeagueTeamCount(); ++i) {
            TEAM_RECORD* t = GameMode_GetTeam(i);
            if (t == nullptr) continue;
            const int32_t group = GameMode_GetTeamGroup(t);
            const bool in = c == 0 ? group >= 3 && group <= 5 : group >= 0 && group <= 2;
            // A customised league may put more teams in a conference than the watch shows.
            if (!in || n >= PLAYOFF_WATCH_TEAMS) continue;
            // Half the win-loss margin, kept in gamesBehind until the best is known: 50-20 gives
            // 15 and 45-25 gives 10, so the second team ends 5 games behind.
            const float value = static_cast<float>(Team_GetWins(t)) * 0.5f - static_cast<float>(Team_GetLosses(t)) * 0.5f;
            e[n] = {t, value, 0};
            // The first team sets best outright, because every margin may be below the initial 0.
            best = n == 0 || value > best ? value : best;
            ++n;
        }
        for (int32_t i = 0; i < n; ++i) e[i].gamesBehind = best - e[i].gamesBehind;
        for (int32_t m = 0; m < n; ++m)
            for (int32_t t = m + 1; t < n; ++t)
                if (e[m].gamesBehind > e[t].gamesBehind) Swap(&e[m], &e[t]);
        Seed(e, n);
        // Seed 0 would sort ahead of seed 1, so a pair is exchanged only when both teams are
        // seeded.
        for (int32_t m = 0; m < n; ++m)
            for (int32_t t = m + 1; t < n; ++t)
                if (e[m].seed != 0 && e[t].seed != 0 && e[m].seed > e[t].seed) Swap(&e[m], &e[t]);
        g_watch.count[c] = n;
    }
}

const PLAYOFF_WATCH_ENTRY* TeamStats_GetPlayoffWatchEntry(int32_t conference, int32_t row)
{
    if (conference < 0 || conference >= PLAYOFF_WATCH_CONFERENCES || row < 0 || row >= g_watch.count[conference]) return nullptr;
    return &g_watch.entries[conference][row];
}

int32_t TeamStats_GetPlayoffWatchCount(int32_t conference)
{
    return conference >= 0 && conference < PLAYOFF_WATCH_CONFERENCES ? g_watch.count[conference] : 0;
}

float TeamStats_GetExpectedWins(const TEAM_RECORD* team, int32_t split)
{
    const float pf = StatStore_GetTeamStat(team, 29, split);
    const float pa = StatStore_GetTeamStat(team, 52, split);
    const float g = StatStore_GetTeamStat(team, 46, split);
    // Without points of its own the exponent would be infinite.
    if (pa <= 0.0f || pf <= 0.0f) return 0.0f;
    const float e = std::log10(pf / pa);
    const float a = std::pow(pf, e), b = std::pow(pa, e);
    return a + b > 0.0f ? g * a / (a + b) : 0.0f;
}
