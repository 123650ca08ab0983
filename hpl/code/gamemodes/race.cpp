/*
 * Works out from wins and games left which teams have secured, can still reach or have lost a
 * playoff place, a division title and the best record. Race_UpdateAll runs both conference classes
 * and then the league-wide pass, handing each result to Goals_Set. The marks are computed afresh
 * on each call; what lasts between calls is the pair of announcement flag arrays in the franchise
 * state, which keep a clinch from being posted again.
 */
#include "hpl/code/gamemodes/race.h"

#include <algorithm>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/standings.h"
#include "common/code/gamemodes/gamesettings.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/goals.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/playoffs.h"
#include "hpl/code/gamemodes/season.h"

namespace {

constexpr int32_t kDivisions = 3;

// The most wins the team can finish with: 41 won and 20 left gives 61.
int32_t MaxWins(const TEAM_RECORD* t) { return Team_GetWins(t) + Team_GetGamesRemaining(t); }

// Both orderings are strict, as std::stable_sort requires, so level teams keep the order they
// already had.
bool ByMaxWins(const TEAM_RECORD* a, const TEAM_RECORD* b) { return Race_CompareMaxWins(a, b) > 0; }
bool ByWins(const TEAM_RECORD* a, const TEAM_RECORD* b) { return Team_GetWins(a) > Team_GetWins(b); }

// Announces a clinch once per season; the flags are by league index.
bool FirstAnnouncement(int32_t* flags, const TEAM_RECORD* team)
{
    // Asking uses up the announcement, since the flag is set in the same call. Callers therefore
    // test for the clinch first and post as soon as this returns true.
    const int32_t t = GameMode_GetTeamIndex(team);
    if (t < 0 || t >= FRANCHISE_TEAMS || flags[t] != 0) return false;
    flags[t] = 1;
    return true;
}

void MarkDivision(TEAM_RECORD** teams, int32_t count, MENU_CONTROLLER* menu)
{
    if (count <= 0) return;
    // The leader here is the team with the highest possible total, which need not be the one with
    // the most wins today.
    std::stable_sort(teams, teams + count, ByMaxWins);
    const TEAM_RECORD* leader = teams[0];
    const int32_t w = Team_GetWins(leader);
    const int32_t leaderLeft = Team_GetGamesRemaining(leader);
    bool inRace = false;
    for (int32_t i = 1; i < count; ++i) {
        const TEAM_RECORD* t = teams[i];
        int32_t state = GOAL_OPEN;
        if (Team_GetWins(t) == w) {
            const bool done = Team_GetGamesRemaining(t) <= 0 && leaderLeft <= 0;
            state = done ? GOAL_ACHIEVED : GOAL_ON_TRACK;
            inRace = !done;
        } else if (Team_GetWins(t) < w && MaxWins(t) < w) {
            // Out only when the best possible total is strictly below the leader's present wins.
            // Against 50 wins, 40 won with 9 left is out at 49, while 10 left could still draw
            // level and stays open.
            state = GOAL_FAILED;
        } else {
            inRace = true;
        }
        Goals_Set(RACE_GOAL_DIVISION, state, t, menu);
    }
    Goals_Set(RACE_GOAL_DIVISION, inRace ? GOAL_ON_TRACK : GOAL_ACHIEVED, leader, menu);
}

// The league teams of the conference class, in league order (at most 15).
int32_t CollectConference(int32_t conferenceClass, TEAM_RECORD** out)
{
    int32_t n = 0;
    for (int32_t i = 0; i < GameMode_GetLeagueTeamCount() && n < RACE_CONFERENCE_TEAMS; ++i) {
        TEAM_RECORD* team = GameMode_GetTeam(i);
        if (team != nullptr && GameMode_GetTeamGroupClass(team) == conferenceClass) out[n++] = team;
    }
    return n;
}

}  // namespace

int32_t Race_CompareMaxWins(const TEAM_RECORD* a, const TEAM_RECORD* b)
{
    const int32_t ma = MaxWins(a), mb = MaxWins(b);
    return ma > mb ? 1 : ma < mb ? -1 : 0;
}

TEAM_RECORD* Race_UpdateConference(MENU_CONTROLLER* menu, int32_t conferenceClass)
{
    TEAM_RECORD* teams[RACE_CONFERENCE_TEAMS] = {};
    const int32_t count = CollectConference(conferenceClass, teams);
    if (count == 0) return nullptr;

    TEAM_RECORD* divisions[kDivisions][RACE_DIVISION_TEAMS] = {};
    int32_t sizes[kDivisions] = {};
    for (int32_t i = 0; i < count; ++i) {
        const int32_t group = GameMode_GetTeamGroup(teams[i]);
        // The second modulo keeps the result in 0..2 for a negative group as well: -1 becomes 2,
        // and 4 becomes 1.
        const int32_t d = ((group % kDivisions) + kDivisions) % kDivisions;
        if (sizes[d] < RACE_DIVISION_TEAMS) divisions[d][sizes[d]++] = teams[i];
    }
    for (int32_t d = 0; d < kDivisions; ++d) MarkDivision(divisions[d], sizes[d], menu);

    // The playoff places need a ninth team to measure the eighth place against.
    FRANCHISE_STATE* s = Franchise_GetState();
    if (count > RACE_PLAYOFF_PLACES) {
        std::stable_sort(teams, teams + count, ByMaxWins);
        // After the sort this is the ninth team's best possible total, which no team further down
        // can exceed. A place is secure only above it: if the ninth can reach 44, 45 wins clinch
        // and 44 do not.
        const int32_t m = MaxWins(teams[RACE_PLAYOFF_PLACES]);
        for (int32_t i = 0; i < RACE_PLAYOFF_PLACES; ++i) {
            const bool clinched = Team_GetWins(teams[i]) > m;
            Goals_Set(RACE_GOAL_PLAYOFFS, clinched ? GOAL_ACHIEVED : GOAL_ON_TRACK, teams[i], menu);
            if (clinched && FirstAnnouncement(s->announcedPlayoffPlace, teams[i]))
                News_PostHeadline26(teams[i], NEWS_SUBJECT_PLAIN);
        }
        // The second half measures against the eighth place by present wins, hence the new sort. A
        // team that has clinched cannot land in the loop below, because at most eight teams have
        // more wins than the ninth's best total.
        std::stable_sort(teams, teams + count, ByWins);
        const int32_t w8 = Team_GetWins(teams[RACE_PLAYOFF_PLACES - 1]);
        for (int32_t i = RACE_PLAYOFF_PLACES; i < count; ++i)
            Goals_Set(RACE_GOAL_PLAYOFFS, MaxWins(teams[i]) < w8 ? GOAL_FAILED : GOAL_OPEN, teams[i], menu);
    }
    // Among equal wins the earlier order decides. After the playoff pass that is the higher
    // possible total and then league order; with eight teams or fewer it is league order alone.
    std::stable_sort(teams, teams + count, ByWins);
    return teams[0];
}

void Race_UpdateBestRecord(MENU_CONTROLLER* menu)
{
    TEAM_RECORD* east[RACE_CONFERENCE_TEAMS] = {};
    TEAM_RECORD* west[RACE_CONFERENCE_TEAMS] = {};
    const int32_t ne = CollectConference(0, east), nw = CollectConference(1, west);
    std::stable_sort(east, east + ne, ByWins);
    std::stable_sort(west, west + nw, ByWins);
    TEAM_RECORD* a = ne > 0 ? east[0] : nullptr;
    TEAM_RECORD* b = nw > 0 ? west[0] : nullptr;
    // Equal wins go to the second class's leader.
    TEAM_RECORD* leader = a == nullptr || (b != nullptr && Team_GetWins(b) >= Team_GetWins(a)) ? b : a;
    if (leader == nullptr) return;
    const int32_t w = Team_GetWins(leader);
    bool clinched = true;
    for (int32_t i = 0; i < GameMode_GetLeagueTeamCount(); ++i) {
        TEAM_RECORD* t = GameMode_GetTeam(i);
        if (t == nullptr || t == leader) continue;
        int32_t state = GOAL_OPEN;
        // Tested first because a level team with no games left would also meet the condition for
        // failure below.
        if (Team_GetWins(t) == w) {
            state = GOAL_ON_TRACK;
            clinched = false;
        } else if (w >= Team_GetWins(t) + (Season_GetGameCount() - Team_GetWins(t) - Team_GetLosses(t))) {
            // The sum comes to the season's games less the losses. In an 82-game season, against
            // 60 wins, 22 losses leave at most 60 and fail, while 21 leave 61 and stay open.
            // Unlike the division test, being able only to draw level is not enough here.
            state = GOAL_FAILED;
        } else {
            clinched = false;
        }
        Goals_Set(RACE_GOAL_BEST_RECORD, state, t, menu);
    }
    Goals_Set(RACE_GOAL_BEST_RECORD, clinched ? GOAL_ACHIEVED : GOAL_ON_TRACK, leader, menu);
    if (clinched && FirstAnnouncement(Franchise_GetState()->announcedBestRecord, leader))
        News_PostHeadline27(leader, NEWS_SUBJECT_PLAIN);
}

void Race_UpdateAll(MENU_CONTROLLER* menu)
{
    Race_UpdateConference(menu, 0);
    Race_UpdateConference(menu, 1);
    Race_UpdateBestRecord(menu);
}
