/*
 * Runs the playoffs from seeding to the results of a decided series, both for the standalone mode
 * with chosen teams and for a franchise. Either way the teams go into 16 seed slots, and the
 * bracket is built from those slots: the mode fills them from the user's selection, a franchise
 * from its standings. Franchise seeds are also stored so that they can be put back later. The
 * remaining functions answer questions about groups, rounds and the running game, and several are
 * handed to shared code through a table of function pointers.
 */
#include "hpl/code/gamemodes/playoffs.h"
#include "common/code/roster/seasonqueries.h"

#include "common/code/roster/rosterlist.h"

#include <utility>

#include "common/code/gamemodes/boxscorehistory.h"
#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/standings.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/leaguedata/leaguequeries.h"
#include "hpl/code/gamemodes/motivation.h"
#include "hpl/code/gamemodes/staff.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/goals.h"
#include "hpl/code/gamemodes/teamhistory.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/season.h"
#include "basketball/code/statstore.h"
#include "basketball/code/gamedata.h"

namespace {

struct PLAYOFFS_MODE {
    int32_t userTeams;
    int32_t cursor;
};
// Reset by the mode's setup, which counts the user teams; the cursor is a position among those
// teams, not a team slot.
PLAYOFFS_MODE g_playoffs;

enum : int32_t {
    EMPTY_SCHEDULE = 3,
    PLAYOFFS_SCHEDULE_SLOTS = 240,
};

int16_t LeagueIndexOfSeed(int32_t slot)
{
    // An empty slot, or a team outside the league's slots, becomes -1, which marks an open place
    // in the bracket pairs.
    const TEAM_RECORD* team = GameMode_GetSeedTeam(slot);
    const int32_t index = team != nullptr ? GameMode_GetTeamIndex(team) : -1;
    return static_cast<int16_t>(index >= 0 && index < LEAGUE_TEAM_SLOTS ? index : -1);
}

}  // namespace

void Playoffs_SeedBracket()
{
    // Each two neighbours form one series, as zero-based seed slots: 0 and 7 are seeds 1 and 8, 3
    // and 4 are seeds 4 and 5. The second half repeats the pattern with 8 added for the other
    // conference.
    static const int32_t kOrder[PLAYOFFS_TEAMS] = {0, 7, 3, 4, 2, 5, 1, 6, 8, 15, 11, 12, 10, 13, 9, 14};
    int16_t pairs[PLAYOFFS_TEAMS];
    for (int32_t i = 0; i < PLAYOFFS_TEAMS; ++i) pairs[i] = LeagueIndexOfSeed(kOrder[i]);
    Bracket_Create(Date_AddDaysKeepTime(Date_ClearSequence(Season_GetCurrentDate()), 1), PLAYOFFS_TEAMS, pairs);
    GameMode_SetPhase(LEAGUE_PHASE_PLAYOFFS);
}

void Playoffs_CopyStoredSeeds()
{
    // Reverses the storing loop of Playoffs_SeedFromStandings; whatever was in the seed slots
    // before is dropped.
    GameMode_ClearSeeds();
    for (int32_t i = 0; i < PLAYOFFS_TEAMS; ++i) GameMode_SetSeedTeam(GameMode_GetStoredPlayoffTeam(i), i);
}

void Playoffs_SetupMode(const PLAYOFFS_SELECTION* selection)
{
    // The order matters. The reset comes before any setting, and the start date and teams must be
    // in place before seeding, which reads the current date and looks up each seed's league index.
    // The schedule, calendar and bracket are emptied before the new bracket is made, and the first
    // game is looked up only afterwards.
    GameMode_Reset();
    GameMode_SetType(LEAGUE_MODE_PLAYOFFS);
    Season_SetDefaultStartDate();
    GameMode_SetSingleTeamOption(0);
    g_playoffs = PLAYOFFS_MODE{};
    // A null selection leaves all slots empty; otherwise it must hold 16 entries. The entry's
    // position serves as both team slot and seed slot, so skipping an entry leaves a gap and does
    // not move later teams up.
    for (int32_t i = 0; selection != nullptr && i < PLAYOFFS_TEAMS; ++i) {
        const PLAYOFFS_SELECTION& s = selection[i];
        if (s.team == nullptr) continue;
        GameMode_SetTeam(i, s.team);
        GameMode_SetTeamGroup(s.team, s.group);
        GameMode_SetUserTeam(s.team, s.user != 0 ? 1 : 0);
        GameMode_SetSeedTeam(s.team, i);
        if (s.user != 0) g_playoffs.userTeams += 1;
    }
    Schedule_LoadTemplate(EMPTY_SCHEDULE, PLAYOFFS_SCHEDULE_SLOTS);
    BoxScoreHistory_Clear();
    Calendar_Clear();
    Bracket_Clear();
    Playoffs_SeedBracket();
    if (const SCHEDULE_GAME* first = Schedule_GetFirstGame()) {
        Calendar_AddEvent(CALENDAR_EVENT_MARKER, 0, Date_PrevDay(first->date) + 1, 0);
        Calendar_AddEvent(CALENDAR_EVENT_INJURY_STEP, 0, Date_NextDay(first->date), 0);
    }
    g_playoffs.cursor = 0;
}

void Playoffs_NextUserTeam()
{
    // With three user teams the cursor goes 0, 1, 2 and back to 0. With none it stays at 0.
    g_playoffs.cursor += 1;
    if (g_playoffs.cursor >= g_playoffs.userTeams) g_playoffs.cursor = 0;
}

void Playoffs_PrevUserTeam()
{
    g_playoffs.cursor -= 1;
    if (g_playoffs.cursor < 0) g_playoffs.cursor = g_playoffs.userTeams > 0 ? g_playoffs.userTeams - 1 : 0;
}

TEAM_RECORD* Playoffs_GetCursorUserTeam()
{
    // Counts user teams in slot order: with users in slots 4 and 9, cursor 1 returns slot 9. If
    // the cursor matches no user team, the last team found is returned, so the result is null only
    // when there are no teams.
    TEAM_RECORD* last = nullptr;
    int32_t n = 0;
    for (int32_t i = 0; i < GameMode_GetTeamCount(); ++i) {
        TEAM_RECORD* team = GameMode_GetTeam(i);
        if (team == nullptr) continue;
        last = team;
        if (GameMode_IsUserTeam(team) && n++ == g_playoffs.cursor) return team;
    }
    return last;
}

int32_t Playoffs_GetUserTeamCount() { return g_playoffs.userTeams; }

// ---- Groups and seeding ----

int32_t GameMode_GetTeamGroupClass(const TEAM_RECORD* team)
{
    // Groups 3 to 6 and negative values fall into class 0 together with the other conference's
    // groups.
    const int32_t group = GameMode_GetTeamGroup(team);
    if (group >= 0 && group <= 2) return 1;
    return group == TEAM_GROUP_ALL_STARS ? 2 : 0;
}

int32_t GameMode_CountTeamsInGroup(int32_t group)
{
    int32_t n = 0;
    for (int32_t i = 0; i < GameMode_GetLeagueTeamCount(); ++i) {
        const TEAM_RECORD* team = GameMode_GetTeam(i);
        if (team != nullptr && GameMode_GetTeamGroup(team) == group) ++n;
    }
    return n;
}

TEAM_RECORD* GameMode_GetNthTeamInGroup(int32_t group, int32_t n)
{
    // n counts from 0 over matching teams only, so stepping n upward until null visits the whole
    // group.
    for (int32_t i = 0; i < GameMode_GetLeagueTeamCount(); ++i) {
        TEAM_RECORD* team = GameMode_GetTeam(i);
        if (team == nullptr || GameMode_GetTeamGroup(team) != group) continue;
        if (n-- == 0) return team;
    }
    return nullptr;
}

TEAM_RECORD* GameMode_GetNthTeamInGroupClass(int32_t groupClass, int32_t n)
{
    for (int32_t i = 0; i < GameMode_GetLeagueTeamCount(); ++i) {
        TEAM_RECORD* team = GameMode_GetTeam(i);
        if (team == nullptr || GameMode_GetTeamGroupClass(team) != groupClass) continue;
        if (n-- == 0) return team;
    }
    return nullptr;
}

float Playoffs_GetStandingValue(const TEAM_RECORD* team)
{
    // Half the win margin: 50-32 gives 9 and 41-41 gives 0. A null team therefore ranks like an
    // even record.
    return team != nullptr ? static_cast<float>(Team_GetWins(team) - Team_GetLosses(team)) / 2.0f : 0.0f;
}

void Playoffs_SeedConference(int32_t groupClass)
{
    // Class 0 keeps the earlier team on a tie and tells divisions by the league groups; class 1
    // lets the later one through and tells them by the team records' division byte.
    const bool laterWins = groupClass == 1;
    auto division = [groupClass](const TEAM_RECORD* t) { return groupClass == 1 ? int32_t(t->byte168) : GameMode_GetTeamGroup(t); };
    auto better = [laterWins](float candidate, float current) { return laterWins ? candidate >= current : candidate > current; };
    TEAM_RECORD* teams[LEAGUE_TEAM_SLOTS];
    int32_t count = 0;
    // A team that cannot put five on the court takes no place: its games could never be played.
    for (int32_t n = 0; count < LEAGUE_TEAM_SLOTS; ++n) {
        TEAM_RECORD* t = GameMode_GetNthTeamInGroupClass(groupClass, n);
        if (t == nullptr) break;
        if (RosterTeam_GetPlayerCount(t) >= 5) teams[count++] = t;
    }
    TEAM_RECORD* order[LEAGUE_TEAM_SLOTS];
    int32_t placed = 0;
    int32_t divisions[3];
    // Each pass takes the best team whose division has no winner yet, so the three picks come from
    // three different divisions. The loop ends early when no further division has a team.
    for (int32_t pick = 0; pick < 3; ++pick) {
        TEAM_RECORD* best = nullptr;
        for (int32_t i = 0; i < count; ++i) {
            bool taken = false;
            for (int32_t k = 0; k < placed; ++k) taken = taken || order[k] == teams[i] || divisions[k] == division(teams[i]);
            if (taken) continue;
            if (best == nullptr || better(Playoffs_GetStandingValue(teams[i]), Playoffs_GetStandingValue(best))) best = teams[i];
        }
        if (best == nullptr) break;
        divisions[placed] = division(best);
        order[placed++] = best;
    }
    // Fixed before the next loop because placed grows as the other teams are appended; only
    // division winners need to be checked for duplicates.
    const int32_t winners = placed;
    for (int32_t i = 0; i < count; ++i) {
        bool taken = false;
        for (int32_t k = 0; k < winners; ++k) taken = taken || order[k] == teams[i];
        if (!taken) order[placed++] = teams[i];
    }
    // Swaps only on a strictly higher value: the rest by record, then the top four again, so the
    // best record without a title may rank above a division winner and every winner stays in it.
    auto sort = [&order](int32_t from, int32_t to) {
        for (int32_t i = from + 1; i < to; ++i)
            for (int32_t j = i; j > from && Playoffs_GetStandingValue(order[j]) > Playoffs_GetStandingValue(order[j - 1]); --j)
                std::swap(order[j], order[j - 1]);
    };
    // Take winners valued 12, 9 and 2 and a best other team at 10. The first sort puts the 10 in
    // fourth place, the second gives 12, 10, 9, 2. Equal values keep their order, and the bounds
    // shrink to placed when a conference has few teams.
    sort(3 < placed ? 3 : placed, placed);
    sort(0, 4 < placed ? 4 : placed);
    // Places without a team are set to null, and these become -1 in the bracket pairs.
    const int32_t base = groupClass == 0 ? 0 : 8;
    for (int32_t s = 0; s < 8; ++s) GameMode_SetSeedTeam(s < placed ? order[s] : nullptr, base + s);
}

void Playoffs_SeedFromStandings()
{
    GameMode_ClearSeeds();
    Playoffs_SeedConference(0);
    Playoffs_SeedConference(1);
    for (int32_t i = 0; i < PLAYOFFS_TEAMS; ++i) GameMode_SetStoredPlayoffTeam(i, GameMode_GetSeedTeam(i));
}

void Season_EndRegularSeason()
{
    // Seeding reads wins and losses, so it must run before the last loop clears the season
    // records. The bracket is made from the seeds and follows them. The clearing covers every team
    // of the roster, not just the league's slots.
    Playoffs_SeedFromStandings();
    Playoffs_CreateFranchiseBracket();
    for (int32_t i = 0; i < SEASON_ALL_STAR_FIRST; ++i) Team_EndOfSeasonMotivation(GameMode_GetTeam(i));
    for (int32_t i = 0; i < Roster_GetTeamCount(); ++i)
        if (TEAM_RECORD* team = Roster_GetTeam(i)) Team_ClearSeasonRecord(team);
}

int32_t ScheduleGame_IsAllStarGame(const SCHEDULE_GAME* entry)
{
    if (entry == nullptr) return 0;
    const TEAM_RECORD* home = ScheduleGame_GetHomeTeam(entry);
    const TEAM_RECORD* away = ScheduleGame_GetAwayTeam(entry);
    if (home == nullptr || away == nullptr) return 0;
    // Either kind may be at home, but two teams of the same kind do not count.
    return (home->kind == TEAM_KIND_ALL_STARS_A && away->kind == TEAM_KIND_ALL_STARS_B) ||
                   (home->kind == TEAM_KIND_ALL_STARS_B && away->kind == TEAM_KIND_ALL_STARS_A)
               ? 1
               : 0;
}

int32_t Season_IsAllStarGameNow()
{
    const int32_t type = GameSettings_GetRecord()->gameType;
    if (type != 1 && type != 2 && type != 3 && type != 6) return 0;
    if (GameMode_GetPhase() != LEAGUE_PHASE_REGULAR_SEASON) return 0;
    return ScheduleGame_IsAllStarGame(Schedule_GetCurrentGame());
}

namespace {
// The round of the next game to play, or -1 outside the playoffs' season games.
int32_t NextGameRound()
{
    // All callers treat -1 as no. A next date of 0 means no unplayed game is left.
    if (GameMode_IsInPlayoffs() == 0 || Season_IsNonSeasonGame() != 0 || GameMode_GetType() == LEAGUE_MODE_ONLINE) return -1;
    const PACKED_DATE next = Schedule_GetNextUnplayedDate();
    return next == 0 ? -1 : Playoffs_GetRoundOfDate(next);
}
}  // namespace

int32_t Playoffs_IsFinalsGame() { return NextGameRound() == 3 ? 1 : 0; }

int32_t Playoffs_IsEarlyRoundGame()
{
    const int32_t round = NextGameRound();
    return round >= 0 && round <= 2 ? 1 : 0;
}

int32_t Playoffs_WouldClinchSeries(const TEAM_RECORD* team)
{
    int32_t round = 0;
    if (team == nullptr || GameMode_IsInPlayoffs() == 0 || Bracket_FindTeamLatestRound(team->leagueIndex, &round, nullptr) == 0)
        return 0;
    // The score is the running game's, kept on its own copies of the two teams; callers may name a
    // side by its settings record or by that copy.
    const float homePoints = StatStore_GetTeamStat(Game_GetHomeTeam(), STAT_PTS, 0);
    const float awayPoints = StatStore_GetTeamStat(Game_GetAwayTeam(), STAT_PTS, 0);
    const bool isHome = team == GameSettings_GetHomeTeam() || team == Game_GetHomeTeam();
    const bool isAway = team == GameSettings_GetAwayTeam() || team == Game_GetAwayTeam();
    // Exactly one side counts as leading, and a team that is neither side gets no extra win.
    const bool leads = awayPoints < homePoints ? isHome : isAway;
    // With 3 recorded wins and 4 needed, leading gives 4 and the answer is 1; trailing leaves 3
    // and gives 0. The running game is added on top of the bracket's count, so the question
    // belongs before its result is entered there.
    const int32_t wins = Bracket_GetTeamWinsInRound(team->leagueIndex, round) + (leads ? 1 : 0);
    return wins >= Bracket_GetWinsNeeded(round) ? 1 : 0;
}

int32_t Playoffs_IsTeamQualified(const TEAM_RECORD* team)
{
    if (team == nullptr) return 0;
    if (GameMode_GetType() == LEAGUE_MODE_ONLINE) return OnlineLeague_IsTeamInPlayoffs(team->leagueIndex) ? 1 : 0;
    // Asks about round 0, so a team that has since been knocked out still counts as qualified.
    return Bracket_IsTeamInRound(team->leagueIndex, 0);
}

namespace {

constexpr int32_t kGoalChampionship = 3;
enum : int32_t {
    EVENT_ELIMINATED = 16,
};

}  // namespace

// A franchise's series is over: the titles, job security, news and goals that follow.
void Playoffs_OnFranchiseSeriesDecided(int32_t r, int32_t i, int16_t winner, int16_t loser, PACKED_DATE date)
{
    // Rounds count from 0 and the title rounds are taken from the end: with four rounds, 3 is the
    // finals and 2 decides the conference titles. A champion gets no conference title here because
    // it was already given when round 2 was decided.
    const int32_t rounds = Bracket_GetRoundCount();
    const BRACKET_SERIES* s = Bracket_GetSeries(r, i);
    TEAM_RECORD* w = GameMode_GetTeam(winner);
    TEAM_RECORD* l = loser >= 0 ? GameMode_GetTeam(loser) : nullptr;
    if (r == rounds - 1) {
        if (w != nullptr) Franchise_SetChampionTeamId(w->teamId);
        Team_AddChampionship(w);
        Staff_ChangeSecurity(w, 2);
        // The finals' leading player is ranked by the season awards when their screen shows him.
        if (l != nullptr) {
            // The series' last game names its top scorer beside the two teams.
            const int32_t a = Bracket_SeriesWins(s, winner), b = Bracket_SeriesWins(s, loser);
            PLAYER_RECORD* star = Bracket_DecidingGameTopScorer(date, winner);
            News_PostHeadline31(w, l, a, b, star);
        }
    } else if (r == rounds - 2) {
        Team_AddConferenceTitle(w);
        Staff_ChangeSecurity(w, 1);
    }
    // Runs for a loser in any round, the finals included. A negative loser index means there was
    // no opponent, so nothing follows for that side.
    if (l != nullptr) {
        Team_BoostEliminatedPlayers(l);
        if (GameMode_IsUserTeam(l)) {
            // Only a user's team gets the elimination event, which carries the user's slot, not
            // the team index, and has its championship goal marked as failed.
            Calendar_AddEvent(EVENT_ELIMINATED, Franchise_GetUserSlotOfTeam(l), GameMode_GetCurrentDate(), 0);
            Goals_Set(kGoalChampionship, GOAL_FAILED, l, nullptr);
        }
    }
}

void Playoffs_InstallSeasonQueries()
{
    // Shared code reaches these functions through the table, without calling this module by name.
    // Running it twice does no more than write the same pointers again. Since the first run is
    // during static initialisation, nothing here may depend on other modules' start-up having
    // finished.
    SEASON_QUERIES* s = SeasonQuery_Get();
    s->isFinalsGame = Playoffs_IsFinalsGame;
    s->isEarlyRoundGame = Playoffs_IsEarlyRoundGame;
    s->wouldClinchSeries = Playoffs_WouldClinchSeries;
    s->teamGroupClass = GameMode_GetTeamGroupClass;
    s->countTeamsInGroup = GameMode_CountTeamsInGroup;
    s->nthTeamInGroup = GameMode_GetNthTeamInGroup;
    s->copyStoredSeeds = Playoffs_CopyStoredSeeds;
    s->franchiseSeriesDecided = Playoffs_OnFranchiseSeriesDecided;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kSeasonQueries = (Playoffs_InstallSeasonQueries(), true);

}  // namespace
