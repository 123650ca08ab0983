/*
 * Builds the league standings for the conference and division screens and turns them into table
 * cell texts. Entering a screen sorts the teams into lists, which also sets the games behind, and
 * then walks the schedule to fill the records, streaks and recent results. The results stay in one
 * shared state, where the row getters find a team by list and place and the cell functions find
 * its figures by league index. A sort has to come before the computing pass, because the sort
 * clears the figures and the pass adds to whatever is there.
 */
#include "hpl/code/menus/standings.h"

#include <cstring>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/schedule.h"
#include "common/code/roster/standings.h"
#include "hpl/code/gamemodes/playoffs.h"
#include "hpl/code/menus/customizeleague.h"
#include "hpl/code/menus/standingstexts.h"

namespace {

// TeamStanding is indexed by league team index, while the conference and division lists hold team
// pointers in ranked order. Only the first conferenceCount or divisionCount entries of a list are
// current; pointers past the count may remain from an earlier sort.
struct STANDINGS_STATE {
    TEAM_STANDING TeamStanding[STANDINGS_TEAMS];
    TEAM_RECORD* conference[STANDINGS_CONFERENCES][STANDINGS_CONFERENCE_TEAMS];
    int32_t conferenceCount[STANDINGS_CONFERENCES];
    TEAM_RECORD* division[STANDINGS_DIVISIONS][STANDINGS_DIVISION_TEAMS];
    int32_t divisionCount[STANDINGS_DIVISIONS];
};

// Zero at start, so until a sort has run the counts are 0 and the sorted row getters return null.
STANDINGS_STATE g_standings;

constexpr float kNoLeader = -83.0f;
// Bits 0 to 29, one for each team index still being counted in the backward pass.
constexpr uint32_t kAllTeams = 0x3FFFFFFFu;

// Wins less losses, each counting half a game.
float Value(const TEAM_RECORD* t) { return static_cast<float>(Team_GetWins(t)) * 0.5f - static_cast<float>(Team_GetLosses(t)) * 0.5f; }

// No games gives 0 rather than a division by zero. At an equal value of 0, a 5-5 team (0.5)
// therefore ranks above a 0-0 team (0.0).
float WinRatio(const TEAM_RECORD* t)
{
    const int32_t games = Team_GetWins(t) + Team_GetLosses(t);
    return games > 0 ? static_cast<float>(Team_GetWins(t)) / static_cast<float>(games) : 0.0f;
}

// Null for a null team or an index outside the table, so callers have to test the result.
TEAM_STANDING* StandingOf(const TEAM_RECORD* t)
{
    const int32_t i = t != nullptr ? GameMode_GetTeamIndex(t) : -1;
    return i >= 0 && i < STANDINGS_TEAMS ? &g_standings.TeamStanding[i] : nullptr;
}

float Max(float a, float b) { return a > b ? a : b; }

// An exchange sort that keeps the best value seen as the leader; the leader of one team stays
// below every value, so a lone team reads as no gap.
void SortList(TEAM_RECORD** list, int32_t count)
{
    // Worked example: 50-32 has value 9.0 and 46-36 has 5.0, so the second team is 4.0 games
    // behind. A lone 41-41 team gets -83.0 - 0.0 = -83.0, which the games behind cell shows as no
    // gap.
    float leader = kNoLeader;
    if (count >= 2) {
        for (int32_t p = 0; p < count - 1; ++p)
            for (int32_t t = p + 1; t < count; ++t) {
                leader = Max(leader, Value(list[p]));
                const float vt = Value(list[t]), vp = Value(list[p]);
                // Equal values are settled by win ratio: 2-0 and 10-8 are both worth 1.0, but
                // 1.000 beats 0.556, so the 2-0 team goes first.
                if (vt > vp || (vt == vp && WinRatio(list[t]) > WinRatio(list[p]))) {
                    TEAM_RECORD* swap = list[p];
                    list[p] = list[t];
                    list[t] = swap;
                    leader = Max(leader, Value(list[p]));
                }
            }
    }
    // Written into the standings table itself, so the table must be cleared before this and not
    // after it. The gaps belong to whichever grouping was sorted last.
    for (int32_t i = 0; i < count; ++i)
        if (TEAM_STANDING* s = StandingOf(list[i])) s->gamesBehind = leader - Value(list[i]);
}

TEAM_RECORD* LeagueTeam(int32_t index) { return index >= 0 && index < STANDINGS_TEAMS ? GameMode_GetTeam(index) : nullptr; }

// The first five entries of a game are summed for the home side and the second five for the away
// side.
int32_t Points(const SCHEDULE_GAME* g, bool home) { return home ? Roster_SumFirstFive(g) : Roster_SumSecondFive(g); }

// A streak counted back from the latest game: it grows while the results agree and stops at the
// first that does not.
void Streak(int32_t* streak, uint32_t* mask, int32_t team, bool won)
{
    // The mask bit means the team's streak is still open. Newest first, loss, loss, win gives -1,
    // -2, and then the win clears the bit, leaving -2 whatever the older games were.
    const uint32_t bit = 1u << team;
    if ((*mask & bit) == 0) return;
    if (won ? *streak < 0 : *streak > 0)
        *mask &= ~bit;
    else
        *streak += won ? 1 : -1;
}

void LastTen(int32_t* wins, int32_t* losses, uint32_t* mask, int32_t team, bool won)
{
    const uint32_t bit = 1u << team;
    if ((*mask & bit) == 0) return;
    *(won ? wins : losses) += 1;
    // The bit is cleared as soon as the limit is reached, so older games no longer count. A team
    // with fewer games keeps its bit and shows what it has.
    if (*wins + *losses >= STANDINGS_LAST_GAMES) *mask &= ~bit;
}

TEXT_HANDLE* Format(TEXT_HANDLE* out, uint32_t id, TEXT_ARGS* args)
{
    const TEXT_HANDLE format(id | 1u);
    return TextHandle_AssignFormatted(out, &format, args);
}

// The member pointers choose which two counters are shown, so one body serves all the win-loss
// cells. A team without a standing shows zeros.
TEXT_HANDLE* Pair(TEXT_HANDLE* out, const TEAM_RECORD* team, int32_t TEAM_STANDING::*wins, int32_t TEAM_STANDING::*losses)
{
    const TEAM_STANDING* s = Standings_GetTeamStanding(team);
    const int32_t w = s != nullptr ? s->*wins : 0, l = s != nullptr ? s->*losses : 0;
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&w), TextArg(&l)}};
    return Format(out, STANDINGS_TEXT_RECORD, args);
}

TEXT_HANDLE* Plain(TEXT_HANDLE* out, uint32_t id)
{
    const TEXT_HANDLE text(id | 1u);
    return TextHandle_Assign(out, &text, 1);
}

}  // namespace

const TEAM_STANDING* Standings_GetStanding(int32_t leagueIndex)
{
    return leagueIndex >= 0 && leagueIndex < STANDINGS_TEAMS ? &g_standings.TeamStanding[leagueIndex] : nullptr;
}

const TEAM_STANDING* Standings_GetTeamStanding(const TEAM_RECORD* team) { return StandingOf(team); }

// Clears every team's figures, including those from an earlier computing pass, so that pass has to
// be run again afterwards. The division lists are left as they were.
void Standings_SortConferences()
{
    std::memset(g_standings.TeamStanding, 0, sizeof g_standings.TeamStanding);
    std::memset(g_standings.conferenceCount, 0, sizeof g_standings.conferenceCount);
    for (int32_t i = 0; i < STANDINGS_TEAMS; ++i) {
        TEAM_RECORD* t = LeagueTeam(i);
        if (t == nullptr) continue;
        const int32_t c = GameMode_GetTeamGroupClass(t);
        // A customised league may put more than a list holds in one conference: the rest wait.
        if (c < 0 || c >= STANDINGS_CONFERENCES || g_standings.conferenceCount[c] >= STANDINGS_CONFERENCE_TEAMS) continue;
        // A team skipped above keeps a games behind of 0, since the sort sees listed teams only;
        // its record is still counted by the computing pass.
        g_standings.conference[c][g_standings.conferenceCount[c]++] = t;
    }
    for (int32_t c = 0; c < STANDINGS_CONFERENCES; ++c) SortList(g_standings.conference[c], g_standings.conferenceCount[c]);
}

// Like the conference sort, this wipes the whole standings table, and the games behind now measure
// the gap to the division leader.
void Standings_SortDivisions()
{
    std::memset(g_standings.TeamStanding, 0, sizeof g_standings.TeamStanding);
    std::memset(g_standings.divisionCount, 0, sizeof g_standings.divisionCount);
    for (int32_t d = 0; d < STANDINGS_DIVISIONS; ++d) {
        for (int32_t n = 0; n < STANDINGS_DIVISION_TEAMS; ++n) {
            TEAM_RECORD* t = GameMode_GetNthTeamInGroup(d, n);
            // The first null ends the division, so the list has no gaps and its count is also the
            // next free place.
            if (t == nullptr) break;
            g_standings.division[d][g_standings.divisionCount[d]++] = t;
        }
        SortList(g_standings.division[d], g_standings.divisionCount[d]);
    }
}

// Two passes over the schedule: forward for the season, home, road, conference and division
// records, then backward for the recent form. Nothing is reset here, so a second call without a
// sort between would double the records.
void Standings_Compute()
{
    // The season so far: entries in order up to the first one not played.
    const int32_t count = Schedule_GetCount();
    for (int32_t i = 0; i < count; ++i) {
        const SCHEDULE_GAME* g = Schedule_GetGameByIndex(i);
        if (g == nullptr || (g->flags & SCHEDULE_FLAG_PLAYED) == 0) break;
        // The indexes address the table directly, so a game with a side outside the league is
        // skipped, but the walk goes on.
        if (g->home < 0 || g->home >= STANDINGS_TEAMS || g->away < 0 || g->away >= STANDINGS_TEAMS) continue;
        TEAM_STANDING& home = g_standings.TeamStanding[g->home];
        TEAM_STANDING& road = g_standings.TeamStanding[g->away];
        const bool homeWon = !(Points(g, true) < Points(g, false));  // a tie goes to the home side
        (homeWon ? home.homeWins : home.homeLosses) += 1;
        (homeWon ? road.roadLosses : road.roadWins) += 1;
        const TEAM_RECORD* h = GameMode_GetTeam(g->home);
        const TEAM_RECORD* r = GameMode_GetTeam(g->away);
        // The home and road records are already counted at this point; a missing team or different
        // conferences only keeps the game out of the narrower records.
        if (h == nullptr || r == nullptr || GameMode_GetTeamGroupClass(h) != GameMode_GetTeamGroupClass(r)) continue;
        (homeWon ? home.conferenceWins : home.conferenceLosses) += 1;
        (homeWon ? road.conferenceLosses : road.conferenceWins) += 1;
        // Reached only by games within one conference, so a division game counts in both the
        // conference and the division record.
        if (GameMode_GetTeamGroup(h) != GameMode_GetTeamGroup(r)) continue;
        (homeWon ? home.divisionWins : home.divisionLosses) += 1;
        (homeWon ? road.divisionLosses : road.divisionWins) += 1;
    }

    // Newest first from the game before the cursor: the last ten and the streaks up to now.
    uint32_t lastTen = kAllTeams, homeTen = kAllTeams, roadTen = kAllTeams;
    // Separate masks, because a team's home streak can end while its overall or road streak is
    // still open.
    uint32_t streak = kAllTeams, homeStreak = kAllTeams, roadStreak = kAllTeams;
    int32_t running[STANDINGS_TEAMS] = {};
    // Held to the entry count, so the backward walk starts inside the schedule even if the cursor
    // is past its end.
    const int32_t cursor = Schedule_GetCursor() < count ? Schedule_GetCursor() : count;
    for (int32_t i = cursor - 1; i >= 0; --i) {
        const SCHEDULE_GAME* g = Schedule_GetGameByIndex(i);
        // An unplayed entry is passed over here, whereas in the forward pass it ends the walk.
        if (g == nullptr || (g->flags & SCHEDULE_FLAG_PLAYED) == 0) continue;
        if (g->home < 0 || g->home >= STANDINGS_TEAMS || g->away < 0 || g->away >= STANDINGS_TEAMS) continue;
        const bool homeWon = !(Points(g, true) < Points(g, false));
        const int32_t winner = homeWon ? g->home : g->away, loser = homeWon ? g->away : g->home;
        TEAM_STANDING& w = g_standings.TeamStanding[winner];
        TEAM_STANDING& l = g_standings.TeamStanding[loser];
        TEAM_STANDING& home = g_standings.TeamStanding[g->home];
        TEAM_STANDING& road = g_standings.TeamStanding[g->away];
        LastTen(&w.lastTenWins, &w.lastTenLosses, &lastTen, winner, true);
        LastTen(&l.lastTenWins, &l.lastTenLosses, &lastTen, loser, false);
        LastTen(&home.homeLastTenWins, &home.homeLastTenLosses, &homeTen, g->home, homeWon);
        LastTen(&road.roadLastTenWins, &road.roadLastTenLosses, &roadTen, g->away, !homeWon);
        Streak(&w.streak, &streak, winner, true);
        Streak(&l.streak, &streak, loser, false);
        Streak(&home.homeStreak, &homeStreak, g->home, homeWon);
        Streak(&road.roadStreak, &roadStreak, g->away, !homeWon);
        // Runs over every played game, whatever the masks.
        running[winner] = running[winner] < 0 ? 1 : running[winner] + 1;
        if (running[winner] > w.longestWinning) w.longestWinning = running[winner];
        running[loser] = running[loser] > 0 ? -1 : running[loser] - 1;
        // Losing runs are kept negative, so the longest is the lowest value.
        if (running[loser] < l.longestLosing) l.longestLosing = running[loser];
    }
}

void Standings_EnterDivision(MENU_CONTROLLER*)
{
    CustomizeLeague_EnterStandings();
    Standings_SortDivisions();
    Standings_Compute();
}

void Standings_EnterConference(MENU_CONTROLLER*)
{
    CustomizeLeague_EnterStandings();
    Standings_SortConferences();
    Standings_Compute();
}

TEAM_RECORD* Standings_GetConferenceTeam(int32_t conference, int32_t row)
{
    if (conference < 0 || conference >= STANDINGS_CONFERENCES || row < 0 || row >= g_standings.conferenceCount[conference]) return nullptr;
    return g_standings.conference[conference][row];
}

TEAM_RECORD* Standings_GetDivisionTeam(int32_t division, int32_t row)
{
    if (division < 0 || division >= STANDINGS_DIVISIONS || row < 0 || row >= g_standings.divisionCount[division]) return nullptr;
    return g_standings.division[division][row];
}

// Unsorted rows come straight from the game mode's group order and need no earlier sort; sorted
// rows do.
TEAM_RECORD* Standings_GetDivisionSlotTeam(int32_t division, int32_t row, int32_t sorted)
{
    return sorted != 0 ? Standings_GetDivisionTeam(division, row) : GameMode_GetNthTeamInGroup(division, row);
}

TEXT_HANDLE* StandingsCell_Home(TEXT_HANDLE* out, const TEAM_RECORD* team)
{
    return Pair(out, team, &TEAM_STANDING::homeWins, &TEAM_STANDING::homeLosses);
}

TEXT_HANDLE* StandingsCell_Road(TEXT_HANDLE* out, const TEAM_RECORD* team)
{
    return Pair(out, team, &TEAM_STANDING::roadWins, &TEAM_STANDING::roadLosses);
}

TEXT_HANDLE* StandingsCell_Conference(TEXT_HANDLE* out, const TEAM_RECORD* team)
{
    return Pair(out, team, &TEAM_STANDING::conferenceWins, &TEAM_STANDING::conferenceLosses);
}

TEXT_HANDLE* StandingsCell_Division(TEXT_HANDLE* out, const TEAM_RECORD* team)
{
    return Pair(out, team, &TEAM_STANDING::divisionWins, &TEAM_STANDING::divisionLosses);
}

TEXT_HANDLE* StandingsCell_LastTen(TEXT_HANDLE* out, const TEAM_RECORD* team, int32_t variant)
{
    if (variant == 1) return Pair(out, team, &TEAM_STANDING::homeLastTenWins, &TEAM_STANDING::homeLastTenLosses);
    if (variant == 2) return Pair(out, team, &TEAM_STANDING::roadLastTenWins, &TEAM_STANDING::roadLastTenLosses);
    return Pair(out, team, &TEAM_STANDING::lastTenWins, &TEAM_STANDING::lastTenLosses);
}

// The variant picks the overall, home or road streak, or the longest winning or losing run. The
// sign chooses the win or loss text and the length is shown without it, so -4 reads as a loss
// streak of 4.
TEXT_HANDLE* StandingsCell_Streak(TEXT_HANDLE* out, const TEAM_RECORD* team, int32_t variant)
{
    const TEAM_STANDING* s = Standings_GetTeamStanding(team);
    int32_t n = 0;
    if (s != nullptr) {
        switch (variant) {
        case 1: n = s->homeStreak; break;
        case 2: n = s->roadStreak; break;
        case 3: n = s->longestWinning; break;
        case 4: n = s->longestLosing; break;
        default: n = s->streak; break;
        }
    }
    if (n == 0) return Plain(out, STANDINGS_TEXT_NONE);
    const int32_t length = n > 0 ? n : -n;
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&length)}};
    return Format(out, n > 0 ? STANDINGS_TEXT_WIN_STREAK : STANDINGS_TEXT_LOSS_STREAK, args);
}

TEXT_HANDLE* StandingsCell_GamesBehind(TEXT_HANDLE* out, const TEAM_RECORD* team)
{
    const TEAM_STANDING* s = Standings_GetTeamStanding(team);
    const float g = s != nullptr ? s->gamesBehind : 0.0f;
    // Gaps between teams are multiples of 0.5, so 0.1 separates a level team from the smallest
    // real gap. The negative figure of a lone team also ends here.
    if (g <= 0.1f) return Plain(out, STANDINGS_TEXT_NONE);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&g)}};
    return Format(out, STANDINGS_TEXT_GAMES_BEHIND, args);
}

TEXT_HANDLE* StandingsCell_DivisionName(TEXT_HANDLE* out, int32_t division)
{
    static constexpr uint32_t kNames[STANDINGS_DIVISIONS] = {STANDINGS_TEXT_DIVISION_0, STANDINGS_TEXT_DIVISION_1,
                                                             STANDINGS_TEXT_DIVISION_2, STANDINGS_TEXT_DIVISION_3,
                                                             STANDINGS_TEXT_DIVISION_4, STANDINGS_TEXT_DIVISION_5};
    return Plain(out, division >= 0 && division < STANDINGS_DIVISIONS ? kNames[division] : STANDINGS_TEXT_NO_DIVISION);
}

TEXT_HANDLE* Standings_BannerTitle(TEXT_HANDLE* out) { return Plain(out, STANDINGS_TEXT_BANNER_TITLE); }
