/*
 * Keeps one elimination bracket as a flat array of series, round after round, and derives the rest
 * from it. A series holds its two teams and the dates of its games, while wins are counted afresh
 * from the schedule through those dates. Creating a bracket fills the first round and schedules
 * the series whose teams are known. Bracket_OnGameResult then either adds games to a running
 * series or passes its winner to Decide and Advance, which fill the next round. A game must be
 * final in the schedule before its date is reported here.
 */
#include "common/code/gamemodes/bracket.h"
#include "common/code/roster/standings.h"

#include <cstring>

#include "common/code/gamemodes/calendar.h"
#include "common/code/roster/seasonqueries.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/schedule.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/boxscorehistory.h"

namespace {

PLAYOFF_BRACKET g_bracket;
const char* g_loadError = "";

// The top scorer of the winner in the game that decided a series.
PLAYER_RECORD* DecidingGameTopScorer(PACKED_DATE date, int16_t winner)
{
    // The packed date is the key to both the schedule entry and the box score, and without either
    // one there is no answer. Side 0 of the box score is the home team and side 1 the away team.
    // The points are an output the call asks for and are dropped here.
    const SCHEDULE_GAME* game = Schedule_FindGame(date);
    BOX_SCORE_GAME* box = BoxScoreHistory_FindGame(date);
    if (game == nullptr || box == nullptr) return nullptr;
    int32_t points = 0;
    return BoxScoreGame_TopScorer(box, game->home == winner ? 0 : 1, &points);
}

enum : uint32_t {
    OPTION_SERIES_LENGTH = 260,  // one word per round
};

// Option value -> games at the home-court team (1) or the other team (0).
constexpr uint8_t kPatterns[4][BRACKET_SERIES_GAMES] = {
    {1, 1, 0, 0, 1, 0, 1},  // best of seven
    {1},                    // single game
    {1, 0, 1},              // best of three
    {1, 1, 0, 0, 1},        // best of five
};
// Two games at home, three away, two at home, where the usual best of seven goes two, two, one,
// one, one.
constexpr uint8_t kFranchiseFinal[BRACKET_SERIES_GAMES] = {1, 1, 0, 0, 0, 1, 1};

int32_t SeriesOption(int32_t round)
{
    // A round outside 0-3 reads the first round's option, which keeps the offset below within the
    // four words.
    if (round > 3) round = 0;
    if (round < 0) round = 0;
    int32_t v;
    // The options are addressed in bytes, so the word is copied out rather than read through a
    // cast pointer. Round 2 reads the four bytes at 260 + 8 = 268.
    std::memcpy(&v, GameSettings_GetOptions() + OPTION_SERIES_LENGTH + 4 * round, 4);
    // Anything but the four lengths plays as a best of seven.
    return v >= 0 && v <= 3 ? v : 0;
}

// Counts from the schedule on each call, so there is no stored tally to keep in step with the
// scores. A level score counts for neither team.
int32_t Wins(const BRACKET_SERIES* s, int16_t team)
{
    // An empty side is -1 and has no wins.
    if (team < 0) return 0;
    int32_t wins = 0;
    for (uint32_t k = 0; k < BRACKET_SERIES_GAMES && s->games[k] != 0; ++k) {
        const SCHEDULE_GAME* g = Schedule_FindGame(s->games[k]);
        // A game that is missing or not final is passed over without ending the count, since later
        // slots may still hold finished games.
        if (g == nullptr || (g->flags & SCHEDULE_FLAG_FINAL) == 0) continue;
        int32_t home = Roster_SumFirstFive(g), away = Roster_SumSecondFive(g);
        if ((g->home == team && home > away) || (g->away == team && away > home)) ++wins;
    }
    return wins;
}

// Slots fill from the front, so the first 0 ends the series' games and its position is also the
// next slot to fill.
int32_t FilledSlots(const BRACKET_SERIES* s)
{
    int32_t k = 0;
    while (k < static_cast<int32_t>(BRACKET_SERIES_GAMES) && s->games[k] != 0) ++k;
    return k;
}

// The pointer must point into g_bracket.series; the subtraction means nothing for a copy of a
// series.
int32_t IndexOf(const BRACKET_SERIES* s) { return static_cast<int32_t>(s - g_bracket.series); }

// The round and index within it of a series record.
bool Locate(const BRACKET_SERIES* s, int32_t* round, int32_t* index)
{
    // The rounds lie one after another in the array. With 16 teams, record 13 is past rounds 0
    // (0-7) and 1 (8-11) and falls in round 2 (12-13), so it gives round 2, index 1. A record
    // beyond the rounds in use gives false and leaves the outputs alone.
    const int32_t at = IndexOf(s);
    for (int32_t r = 0; r < Bracket_GetRoundCount(); ++r) {
        int32_t base = Bracket_GetRoundBase(r);
        if (at >= base && at < base + Bracket_GetSeriesCount(r)) {
            *round = r;
            *index = at - base;
            return true;
        }
    }
    return false;
}

// Picks the team that the home pattern's 1 stands for. Online it is the first team, in a franchise
// the one with more wins, otherwise the one in the lower seed slot. A tie goes to the first team.
int16_t HomeCourtTeam(const BRACKET_SERIES* s)
{
    const int32_t mode = GameMode_GetType();
    if (mode == LEAGUE_MODE_ONLINE) return s->firstTeam;
    TEAM_RECORD* a = GameMode_GetTeam(s->firstTeam);
    TEAM_RECORD* b = GameMode_GetTeam(s->secondTeam);
    if (mode == LEAGUE_MODE_FRANCHISE)
        // The season record keeps the regular season's wins through the playoffs.
        return Team_GetWins(b) > Team_GetWins(a) ? s->secondTeam : s->firstTeam;
    // A team in no seed slot ranks behind every seeded team.
    int32_t seedA = GameMode_FindSeed(a), seedB = GameMode_FindSeed(b);
    if (seedA < 0) seedA = LEAGUE_SEED_SLOTS;
    if (seedB < 0) seedB = LEAGUE_SEED_SLOTS;
    return seedB < seedA ? s->secondTeam : s->firstTeam;
}

SCHEDULE_GAME* InsertSeriesGame(BRACKET_SERIES* s, int32_t slot, PACKED_DATE date, int16_t home, int16_t away)
{
    SCHEDULE_GAME* g = Schedule_InsertGame(date);
    // A refused game (schedule full or date settled) leaves its slot empty rather than naming a
    // date no schedule entry has.
    if (g == nullptr) return nullptr;
    // The date is taken from the entry and not from the argument, because later lookups must find
    // the game by exactly this value.
    s->games[slot] = g->date;
    g->home = home;
    g->away = away;
    g->flags |= SCHEDULE_FLAG_SERIES;
    // The mark is set when either side is a user's team and cleared otherwise, so the result does
    // not depend on what the new entry held before.
    if (GameMode_IsUserTeam(GameMode_GetTeam(home)) || GameMode_IsUserTeam(GameMode_GetTeam(away)))
        g->flags |= SCHEDULE_FLAG_MARKED;
    else
        g->flags &= ~static_cast<uint32_t>(SCHEDULE_FLAG_MARKED);
    return g;
}

PACKED_DATE FirstGameDate(PACKED_DATE start, int32_t hourOffset, bool nextDay)
{
    // Builds the date from its parts with the minutes at 0, so the start's own minutes do not
    // carry into the game time.
    PACKED_DATE d = Date_Make(Date_GetYear(start), Date_GetMonth(start), static_cast<int32_t>(Date_GetDay(start)),
                              static_cast<int32_t>(Date_GetHour(start)) + hourOffset, 0);
    return nextDay ? Date_AddDaysKeepTime(d, 1) : d;  // the same hour a day on
}


// Declared early because the bracket's creation calls it before its definition, and because it and
// Advance call each other.
void Decide(int32_t r, int32_t i, int16_t winner, int16_t loser, PACKED_DATE date);

// A side of a series that no team can ever reach: empty, and in the first round or fed by a
// series neither of whose sides can be reached either.
bool SideIsDead(int32_t round, int32_t index, int32_t side)
{
    const BRACKET_SERIES* s = Bracket_GetSeries(round, index);
    // A known team, or a series that does not exist, is not a dead side.
    if (s == nullptr || (side == 0 ? s->firstTeam : s->secondTeam) != -1) return false;
    if (round == 0) return true;
    // The side is fed by series 2 * index + side of the round before. Side 0 of round 2, series 1
    // depends on round 1, series 2, and through it on series 4 and 5 of the first round; all four
    // of their sides must be empty.
    return SideIsDead(round - 1, 2 * index + side, 0) && SideIsDead(round - 1, 2 * index + side, 1);
}

// The team a series with one side that stays empty sends on without a game, or -1.
int16_t WalkoverTeam(int32_t round, int32_t index)
{
    const BRACKET_SERIES* s = Bracket_GetSeries(round, index);
    // A series that already has a game is played out and cannot be a walkover.
    if (s == nullptr || FilledSlots(s) != 0) return -1;
    // An empty opponent is not enough: the side must be dead, or a team still on its way there
    // would be skipped. When both sides are empty neither test passes and the result is -1.
    if (s->firstTeam != -1 && SideIsDead(round, index, 1)) return s->firstTeam;
    if (s->secondTeam != -1 && SideIsDead(round, index, 0)) return s->secondTeam;
    return -1;
}

}  // namespace

int32_t Bracket_SeriesWins(const BRACKET_SERIES* series, int16_t team) { return series != nullptr ? Wins(series, team) : 0; }
PLAYER_RECORD* Bracket_DecidingGameTopScorer(PACKED_DATE date, int16_t winner) { return DecidingGameTopScorer(date, winner); }

PLAYOFF_BRACKET* Bracket_Get() { return &g_bracket; }

// ---- Queries ----

int32_t Bracket_GetTeamCount() { return g_bracket.teamCount; }

// Any other count, including the 0 of a cleared bracket, gives no rounds, so loops over the rounds
// do nothing.
int32_t Bracket_GetRoundCount()
{
    switch (g_bracket.teamCount) {
    case 4: return 2;
    case 8: return 3;
    case 16: return 4;
    default: return 0;
    }
}

int32_t Bracket_GetSeriesCount(int32_t round)
{
    const int32_t rounds = Bracket_GetRoundCount();
    if (round < 0 || round >= rounds) return 0;
    // Each round has half the series of the one before: 16 teams give 8, 4, 2 and 1.
    return 1 << (rounds - round - 1);
}

// Sums the sizes of the earlier rounds. With 16 teams the bases are 0, 8, 12 and 14, with 8 teams
// 0, 4 and 6.
int32_t Bracket_GetRoundBase(int32_t round)
{
    int32_t base = 0;
    for (int32_t r = 0; r < round; ++r) base += Bracket_GetSeriesCount(r);
    return base;
}

PACKED_DATE Bracket_GetRoundStartDate(int32_t round)
{
    // Checked against the four stored dates and not the rounds in use, so a bracket of 4 teams
    // answers for rounds 2 and 3 too.
    return round >= 0 && round < static_cast<int32_t>(BRACKET_ROUNDS) ? g_bracket.roundStart[round] : 0;
}

BRACKET_SERIES* Bracket_GetSeries(int32_t round, int32_t index)
{
    // A bad round needs no test of its own: it has a series count of 0, which no index passes.
    if (index < 0 || index >= Bracket_GetSeriesCount(round)) return nullptr;
    return &g_bracket.series[Bracket_GetRoundBase(round) + index];
}

int32_t Bracket_GetWinsNeeded(int32_t round)
{
    // Without this test a round above 3 would take the first round's length from SeriesOption.
    if (round > 3) return 4;
    switch (SeriesOption(round)) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    default: return 4;
    }
}

const uint8_t* Bracket_GetHomePattern(int32_t round)
{
    const int32_t option = SeriesOption(round);
    const int32_t mode = GameMode_GetType();
    // Round 3 exists only with 16 teams, where it is the final. A shorter final, or another mode,
    // keeps the pattern of its length.
    if (round == 3 && option == 0 && (mode == LEAGUE_MODE_FRANCHISE || mode == LEAGUE_MODE_PLAYOFFS))
        return kFranchiseFinal;
    return kPatterns[option];
}

int32_t Series_GetFirstTeam(int32_t round, int32_t index)
{
    const BRACKET_SERIES* s = Bracket_GetSeries(round, index);
    return s != nullptr ? s->firstTeam : -1;
}

int32_t Series_GetSecondTeam(int32_t round, int32_t index)
{
    const BRACKET_SERIES* s = Bracket_GetSeries(round, index);
    return s != nullptr ? s->secondTeam : -1;
}

int32_t Series_GetFirstTeamWins(int32_t round, int32_t index)
{
    const BRACKET_SERIES* s = Bracket_GetSeries(round, index);
    return s != nullptr ? Wins(s, s->firstTeam) : 0;
}

int32_t Series_GetSecondTeamWins(int32_t round, int32_t index)
{
    const BRACKET_SERIES* s = Bracket_GetSeries(round, index);
    return s != nullptr ? Wins(s, s->secondTeam) : 0;
}

int32_t Series_GetLeader(int32_t round, int32_t index)
{
    int32_t a = Series_GetFirstTeamWins(round, index), b = Series_GetSecondTeamWins(round, index);
    // Level wins give -1, and so does a missing series, whose wins are 0 on both sides.
    if (a == b) return -1;
    return a > b ? Series_GetFirstTeam(round, index) : Series_GetSecondTeam(round, index);
}

int32_t Series_GetTrailer(int32_t round, int32_t index)
{
    int32_t a = Series_GetFirstTeamWins(round, index), b = Series_GetSecondTeamWins(round, index);
    // Unlike the leader, this gives the first team when the wins are level, so a caller that needs
    // a real trailer must rule out a tie first.
    return a > b ? Series_GetSecondTeam(round, index) : Series_GetFirstTeam(round, index);
}

SCHEDULE_GAME* Series_GetGame(int32_t round, int32_t index, int32_t k)
{
    const BRACKET_SERIES* s = Bracket_GetSeries(round, index);
    if (s == nullptr || k < 0 || k >= static_cast<int32_t>(BRACKET_SERIES_GAMES) || s->games[k] == 0) return nullptr;
    return Schedule_FindGame(s->games[k]);
}

SCHEDULE_GAME* Series_GetNextGame(int32_t round, int32_t index)
{
    // The wins of both teams add up to the games finished, which is the slot of the next one: at
    // 2-1 it is slot 3. A best of seven won 4-2 asks for slot 6, which was not filled, and gives
    // null.
    return Series_GetGame(round, index, Series_GetFirstTeamWins(round, index) + Series_GetSecondTeamWins(round, index));
}

int32_t Series_IsDecided(int32_t round, int32_t index)
{
    if (Bracket_GetSeries(round, index) == nullptr) return 0;
    int32_t a = Series_GetFirstTeamWins(round, index), b = Series_GetSecondTeamWins(round, index);
    // One team reaching the wins needed is enough. The teams' wins are counted anew, so this turns
    // true as soon as the deciding game is final in the schedule.
    return (a > b ? a : b) >= Bracket_GetWinsNeeded(round) ? 1 : 0;
}

int32_t Bracket_FindTeamInRound(int32_t team, int32_t round, int32_t* index)
{
    // The test for a negative team matters because empty sides hold -1 and would otherwise match.
    if (team < 0 || round < 0 || round >= Bracket_GetRoundCount()) return 0;
    for (int32_t i = 0; i < Bracket_GetSeriesCount(round); ++i) {
        const BRACKET_SERIES* s = Bracket_GetSeries(round, i);
        if (s->firstTeam == team || s->secondTeam == team) {
            if (index != nullptr) *index = i;
            return 1;
        }
    }
    return 0;
}

int32_t Bracket_FindTeamLatestRound(int32_t team, int32_t* round, int32_t* index)
{
    // Goes from the last round back, because a team that moved on stands in its earlier rounds as
    // well and the first hit must be its latest.
    for (int32_t r = Bracket_GetRoundCount() - 1; r >= 0; --r) {
        int32_t i;
        if (Bracket_FindTeamInRound(team, r, &i)) {
            if (round != nullptr) *round = r;
            if (index != nullptr) *index = i;
            return 1;
        }
    }
    return 0;
}

int32_t Bracket_GetTeamWinsInRound(int32_t team, int32_t round)
{
    int32_t i;
    if (!Bracket_FindTeamInRound(team, round, &i)) return 0;
    return Wins(Bracket_GetSeries(round, i), static_cast<int16_t>(team));
}

int32_t Bracket_GetOpponentWinsInRound(int32_t team, int32_t round)
{
    int32_t i;
    if (!Bracket_FindTeamInRound(team, round, &i)) return 0;
    const BRACKET_SERIES* s = Bracket_GetSeries(round, i);
    // If the opponent is not known yet its index is -1 and Wins gives 0.
    return Wins(s, s->firstTeam == team ? s->secondTeam : s->firstTeam);
}

int32_t Bracket_GetTeamSeriesWins(int32_t team)
{
    int32_t r;
    return Bracket_FindTeamLatestRound(team, &r, nullptr) ? Bracket_GetTeamWinsInRound(team, r) : 0;
}

int32_t Bracket_GetOpponentSeriesWins(int32_t team)
{
    int32_t r;
    return Bracket_FindTeamLatestRound(team, &r, nullptr) ? Bracket_GetOpponentWinsInRound(team, r) : 0;
}

int32_t Bracket_IsTeamInRound(int32_t team, int32_t round) { return Bracket_FindTeamInRound(team, round, nullptr); }

int32_t Bracket_IsTeamQualified(const TEAM_RECORD* team)
{
    // Only the first round is searched, since that is where the teams of the bracket start.
    return team != nullptr ? Bracket_IsTeamInRound(team->leagueIndex, 0) : 0;
}

int32_t Playoffs_GetRoundOfDate(PACKED_DATE date)
{
    const int32_t rounds = Bracket_GetRoundCount();
    // -1 means no bracket or a date before it begins.
    if (rounds == 0 || date < g_bracket.roundStart[0]) return -1;
    int32_t found = 0;
    // Keeps the last round whose start is not after the date. A date past the final's start stays
    // in the final, however late.
    for (int32_t r = 0; r < rounds; ++r)
        if (g_bracket.roundStart[r] <= date) found = r;
    return found;
}

// ---- Changes ----

void Bracket_Clear() { std::memset(&g_bracket, 0, sizeof g_bracket); }

void Bracket_Create(PACKED_DATE start, int32_t teamCount, const int16_t* pairs)
{
    // Cleared before the count is checked, so an unsupported count leaves an empty bracket and not
    // the old one.
    std::memset(&g_bracket, 0, sizeof g_bracket);
    if (teamCount != 4 && teamCount != 8 && teamCount != 16) return;
    g_bracket.teamCount = teamCount;
    // Each series puts out one team and one team is left, so 16 teams need 15 series.
    g_bracket.seriesCount = teamCount - 1;
    // Team 0 is a valid index, so the zeroed sides must be set to -1 to read as unknown.
    for (BRACKET_SERIES& s : g_bracket.series) {
        s.firstTeam = -1;
        s.secondTeam = -1;
    }
    g_bracket.roundStart[0] = start;
    for (uint32_t k = 1; k < BRACKET_ROUNDS; ++k) g_bracket.roundStart[k] = Date_AddDaysKeepTime(g_bracket.roundStart[k - 1], BRACKET_ROUND_DAYS);
    // The number of first-round series in each half of the bracket.
    const int32_t q = teamCount / 4;
    for (int32_t half = 0; half < 2; ++half)
        for (int32_t i = 0; i < q; ++i) {
            // The halves lie together in the array but 8 entries apart in pairs. With 8 teams, q
            // is 2 and the second half fills series 2 and 3 from pairs[8] to pairs[11].
            BRACKET_SERIES& s = g_bracket.series[half * q + i];
            s.firstTeam = pairs != nullptr ? pairs[8 * half + 2 * i] : -1;
            s.secondTeam = pairs != nullptr ? pairs[8 * half + 2 * i + 1] : -1;
            // Neighbouring series share an hour on two successive days. In the first half of 16
            // teams, series 0 and 1 use the start hour, series 2 and 3 two hours later, and the
            // odd ones play a day on.
            PACKED_DATE date = FirstGameDate(start, 2 * (i / 2 + half * q), (i % 2) != 0);
            // A series with an unknown team gets no games here; Series_SetTeams or Advance
            // schedules it once both are in.
            if (s.firstTeam != -1 && s.secondTeam != -1) Series_ScheduleGames(&s, date);
        }
}

void Playoffs_CreateFranchiseBracket()
{
    if (GameMode_GetType() != LEAGUE_MODE_FRANCHISE) return;
    SeasonQuery_CopyStoredSeeds();
    // Seed slots in pairs, eight to a half. Each pair adds up to 7 within its half, so slot 0
    // meets 7 and slot 3 meets 4. Neighbouring pairs feed the same series, which keeps slots 0 and
    // 1 apart until the half's last series.
    static const int32_t kOrder[16] = {0, 7, 3, 4, 2, 5, 1, 6, 8, 15, 11, 12, 10, 13, 9, 14};
    int16_t pairs[16];
    for (int32_t i = 0; i < 16; ++i) {
        const TEAM_RECORD* team = GameMode_GetSeedTeam(kOrder[i]);
        // An empty seed slot, or a team outside the league's slots, becomes -1 and can give its
        // opponent a walkover below.
        pairs[i] = team != nullptr && team->leagueIndex < LEAGUE_TEAM_SLOTS ? static_cast<int16_t>(team->leagueIndex) : -1;
    }
    // The day after today, at today's time of day.
    const PACKED_DATE start = Date_AddDaysKeepTime(Date_ClearSequence(GameMode_GetCurrentDate()), 1);
    Bracket_Create(start, 16, pairs);
    // The seeds are final: a team without an opponent (a league smaller than the bracket) moves
    // on without playing.
    for (int32_t i = 0; i < Bracket_GetSeriesCount(0); ++i) {
        const int16_t walkover = WalkoverTeam(0, i);
        if (walkover != -1) Decide(0, i, walkover, -1, start);
    }
}

// Works in two ways. With a date it places the opening game and goes on to the follow-ups; with 0
// it only extends a series that has begun. Calling it again is harmless to games already placed,
// because it starts at the first empty slot.
void Series_ScheduleGames(BRACKET_SERIES* series, PACKED_DATE firstDate)
{
    if (series == nullptr || series->firstTeam < 0 || series->secondTeam < 0) return;
    int32_t round, index;
    if (!Locate(series, &round, &index)) return;
    const int16_t h = HomeCourtTeam(series);
    const int16_t o = h == series->firstTeam ? series->secondTeam : series->firstTeam;
    const uint8_t* pattern = Bracket_GetHomePattern(round);
    const int32_t needed = Bracket_GetWinsNeeded(round);
    if (firstDate != 0) {
        // The date counts only while the series has no games. If the opening game is refused
        // nothing else is placed, since each later date is built on the one before.
        if (FilledSlots(series) == 0 && InsertSeriesGame(series, 0, firstDate, h, o) == nullptr) return;
        if (needed <= 1) return;
    }
    const int32_t a = Wins(series, series->firstTeam), b = Wins(series, series->secondTeam);
    const int32_t w = a > b ? a : b;
    // The fewest games the series can still end in: those won plus what the leader lacks. A best
    // of seven opens with 0 + 0 + 4 = 4 games; at 1-1 it is 2 + 3 = 5 and one is added; at 3-3 it
    // is 6 + 1 = 7.
    const int32_t total = a + b + (needed - w);
    const bool online = GameMode_GetType() == LEAGUE_MODE_ONLINE;
    for (int32_t k = FilledSlots(series); k < total && k < static_cast<int32_t>(BRACKET_SERIES_GAMES); ++k) {
        if (k == 0) break;  // the first game needs its date from the caller
        // Two days after the previous slot's game. The sequence part is cleared first, so the new
        // date is built from the plain day and time.
        PACKED_DATE date = Date_AddDaysKeepTime(Date_ClearSequence(series->games[k - 1]), 2);
        // Online the home side alternates from game to game and the pattern is not used.
        bool homeCourt = online ? (k % 2) == 0 : pattern[k] != 0;
        // Stops at a refusal, because a later game behind an empty slot would not be seen by the
        // loops that end at the first 0.
        if (InsertSeriesGame(series, k, date, homeCourt ? h : o, homeCourt ? o : h) == nullptr) break;
    }
}

void Series_SetTeams(BRACKET_SERIES* series, int32_t first, int32_t second, PACKED_DATE date)
{
    if (series == nullptr) return;
    // -1 leaves that side as it is, so the two teams can be set in separate calls. The games are
    // scheduled by the call that completes the pair.
    if (first != -1) series->firstTeam = static_cast<int16_t>(first);
    if (second != -1) series->secondTeam = static_cast<int16_t>(second);
    if (series->firstTeam != -1 && series->secondTeam != -1) Series_ScheduleGames(series, date);
}

namespace {

// Advance can decide the next series by walkover, which comes back to Decide, so one of the two
// has to be declared ahead.
void Advance(int32_t round, int32_t index, int16_t winner, PACKED_DATE date);

// A series is over: in a franchise the league's titles, job security, news and goals follow, and
// the winner moves on. A series won by walkover has no loser (-1) and no games.
void Decide(int32_t r, int32_t i, int16_t winner, int16_t loser, PACKED_DATE date)
{
    const int32_t rounds = Bracket_GetRoundCount();
    if (GameMode_GetType() == LEAGUE_MODE_FRANCHISE) SeasonQuery_FranchiseSeriesDecided(r, i, winner, loser, date);
    // The final has no next round, which also ends the chain of walkovers.
    if (r < rounds - 1) Advance(r, i, winner, date);
}

// The winner of series (round, index) takes his side of the next round's series; that series
// is scheduled once both its teams are known; in a franchise, whose seeds are final, it is
// decided at once when its other side stays empty.
void Advance(int32_t round, int32_t index, int16_t winner, PACKED_DATE date)
{
    // Series 2n and 2n + 1 meet in series n. The winner of series 5 takes the second side of
    // series 2, the same link SideIsDead follows backwards.
    BRACKET_SERIES* next = Bracket_GetSeries(round + 1, index / 2);
    if (next == nullptr) return;
    if ((index % 2) == 0)
        next->firstTeam = winner;
    else
        next->secondTeam = winner;
    if (next->firstTeam != -1 && next->secondTeam != -1 && FilledSlots(next) == 0) {
        // The day comes from the round's planned start, the hour and minute from the date passed
        // in, that of the deciding game. The planned day is used even when the earlier series
        // ended sooner.
        PACKED_DATE start = g_bracket.roundStart[round + 1];
        PACKED_DATE first = Date_Make(Date_GetYear(start), Date_GetMonth(start), static_cast<int32_t>(Date_GetDay(start)),
                                      static_cast<int32_t>(Date_GetHour(date)), static_cast<int32_t>(Date_GetMinute(date)));
        // Odd series open a day later, as in the first round.
        if ((IndexOf(next) % 2) != 0) first = Date_AddDaysKeepTime(first, 1);
        Series_ScheduleGames(next, first);
        return;
    }
    const int16_t walkover = GameMode_GetType() == LEAGUE_MODE_FRANCHISE ? WalkoverTeam(round + 1, index / 2) : -1;
    if (walkover != -1) Decide(round + 1, index / 2, walkover, -1, date);
}

}  // namespace

// Call this after the score and the final flag are in the schedule, since the wins are read from
// there.
void Bracket_OnGameResult(PACKED_DATE date)
{
    // Unused slots hold 0, so a date of 0 would match the first series with an empty slot.
    if (GameMode_GetType() == LEAGUE_MODE_ONLINE || date == 0) return;
    const int32_t rounds = Bracket_GetRoundCount();
    for (int32_t r = 0; r < rounds; ++r)
        for (int32_t i = 0; i < Bracket_GetSeriesCount(r); ++i) {
            BRACKET_SERIES* s = Bracket_GetSeries(r, i);
            bool holds = false;
            for (PACKED_DATE d : s->games)
                if (d == date) holds = true;
            if (!holds) continue;
            if (!Series_IsDecided(r, i)) {
                // No opening date: the series already has games and may just need more of them.
                Series_ScheduleGames(s, 0);
                return;
            }
            // A decided series cannot be level, so comparing the wins is enough to tell winner
            // from loser. The search ends at the first series holding the date.
            const int32_t a = Wins(s, s->firstTeam), b = Wins(s, s->secondTeam);
            Decide(r, i, a > b ? s->firstTeam : s->secondTeam, a > b ? s->secondTeam : s->firstTeam, date);
            return;
        }
}

int32_t Bracket_GetSaveSize() { return BRACKET_SAVE_SIZE; }

void Bracket_Save(void* buffer)
{
    if (buffer != nullptr) std::memcpy(buffer, &g_bracket, sizeof g_bracket);
}

int32_t Bracket_Load(const void* buffer)
{
    if (buffer == nullptr) return 0;
    PLAYOFF_BRACKET b;
    // Checked in a local copy, so that a block refused halfway through has not touched the running
    // bracket.
    std::memcpy(&b, buffer, sizeof b);
    if (b.teamCount != 0 && b.teamCount != 4 && b.teamCount != 8 && b.teamCount != 16) {
        g_loadError = "bracket team count not 0, 4, 8 or 16";
        return 0;
    }
    if (b.seriesCount != (b.teamCount > 1 ? b.teamCount - 1 : 0)) {
        g_loadError = "bracket series count does not match its teams";
        return 0;
    }
    // Only the series in use are checked; records past the count are copied as they are.
    for (int32_t i = 0; i < b.seriesCount; ++i) {
        const BRACKET_SERIES& s = b.series[i];
        if (s.firstTeam < -1 || s.firstTeam >= LEAGUE_TEAM_SLOTS || s.secondTeam < -1 || s.secondTeam >= LEAGUE_TEAM_SLOTS) {
            g_loadError = "bracket team index outside the league";
            return 0;
        }
        // Each date is looked up in the live schedule, so the schedule must be loaded before the
        // bracket.
        for (PACKED_DATE d : s.games)
            if (d != 0 && Schedule_FindGame(d) == nullptr) {
                g_loadError = "bracket series date not in the schedule";
                return 0;
            }
    }
    g_bracket = b;
    g_loadError = "";
    return 1;
}

const char* Bracket_GetLoadError() { return g_loadError; }
