/*
 * Lets the director go from a player or a team to its statistics through a chain of kinds. View
 * columns pass the same object on under another kind number, and the columns at the end of the
 * chain read the stat store, the last games, the single-game highs, the schedule or the bracket
 * for it. Many of those are one shared form function bound to a statistic id by template; a form
 * that takes a season or game selector turns the argument into a store split first. A getter
 * returns 0 when it has no value. kKinds ties each table to its kind number for
 * StatViews_GetKindTables.
 */
#include "basketball/code/director/statviews.h"

#include <initializer_list>

#include "basketball/code/ai/gameplay.h"
#include "basketball/code/director/kindcolumns.h"
#include "basketball/code/director/splitstats.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/lastgames.h"
#include "basketball/code/statstore.h"
#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/playerhighs.h"
#include "common/code/roster/rosterrecords.h"
#include "core/maths.h"
#include "common/code/roster/seasonqueries.h"

using namespace dirkinds;

namespace {

// The team index used for an empty team reference; SeriesGame tests for it before it asks the
// bracket.
constexpr int32_t kNoTeam = 0x7FFF;

const PLAYER_RECORD* PlayerOf(const DIRECTOR_VALUE* o) { return Ref<PLAYER_RECORD>(o); }
const TEAM_RECORD* TeamOf(const DIRECTOR_VALUE* o) { return Ref<TEAM_RECORD>(o); }

// Season selectors of the season forms: 0 this season, 12 the previous one, and the career as
// 4 (season value) or 13 (season rank, team season value); -1 for any other byte.
int32_t SeasonSplit(uint32_t argument, uint32_t career)
{
    if (argument == 0) return SPLIT_SEASON;
    if (argument == 12) return SPLIT_PREVIOUS_SEASON;
    if (argument == career) return SPLIT_CAREER;
    return -1;
}

// The game rank's split: the recent windows rank on the current period.
int32_t GameRankSplit(uint32_t argument)
{
    if (argument == 1 || argument == 2) return SPLIT_CURRENT_PERIOD;
    // Selector 8 is the current half: in periods 1 and 2 that is the first half. From period 3 on
    // it falls through to the general player mapping, as do the other selectors, and that mapping
    // may answer -1.
    if (argument == 8 && Game_GetPeriod() < 3) return SPLIT_FIRST_HALF;
    return DirStat_PlayerSplit(argument);
}

// ---- Views: the same object as another kind ----

template <uint32_t Kind> int32_t View(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    return o->value.word != 0 ? DirValue_SetKindRef(out, Kind, Ref<void>(o)) : 0;
}
template <uint32_t Kind> DIRECTOR_COLUMN V() { return Object(Kind, &View<Kind>); }
// Unlike View, this always sets a reference, but one with a null object, so the object it was
// called on is not carried into the new kind.
template <uint32_t Kind> int32_t EmptyOf(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetKindRef(out, Kind, nullptr); }

bool InGameTypes(std::initializer_list<int32_t> types)
{
    const int32_t t = Game_GetGameType();
    for (int32_t x : types) {
        if (x == t) return true;
    }
    return false;
}
bool PlayoffGame() { return InGameTypes({2, 3}); }

// The series kinds exist only in game types 2 and 3. The test is made at each step of the chain,
// so a reference kept from earlier does not lead further once the game type has changed.
template <uint32_t Kind> int32_t SeriesView(const DIRECTOR_VALUE* o, uint32_t a, DIRECTOR_VALUE* out)
{
    return PlayoffGame() ? View<Kind>(o, a, out) : 0;
}
int32_t SeriesEntry(const DIRECTOR_VALUE* o, uint32_t a, DIRECTOR_VALUE* out)
{
    // Type 5 is let in here as well, yet the columns of kind 228 go through SeriesView and have no
    // value in that type.
    return InGameTypes({2, 3, 5}) ? View<228>(o, a, out) : 0;
}

// ---- Forms by statistic ----

typedef int32_t (*FORM_FN)(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE*, int32_t);
// Fixes the statistic at compile time, because a column holds a plain function without room for a
// statistic id. Each pair of form and statistic becomes a function of its own.
template <FORM_FN Form, int32_t Stat> int32_t OfStat(const DIRECTOR_VALUE* o, uint32_t a, DIRECTOR_VALUE* out) { return Form(o, a, out, Stat); }
// Makes one column for each statistic, in the order given, and closes the table with kEnd; that is
// the extra element in the array size. All columns of one call share the same Result, so a table
// with mixed results has to be joined from several calls.
template <uint32_t Result, FORM_FN Form, int32_t... Stats> std::array<DIRECTOR_COLUMN, sizeof...(Stats) + 1> Columns()
{
    return {Object(Result, &OfStat<Form, Stats>)..., kEnd};
}

// ---- Last games ----

typedef float (*LAST_FN)(const PLAYER_RECORD*, int32_t);
float High(const PLAYER_RECORD* p, int32_t s) { return DirStat_LastGamesHigh(p, s); }
float Low(const PLAYER_RECORD* p, int32_t s) { return DirStat_LastGamesLow(p, s); }
float LastGame(const PLAYER_RECORD* p, int32_t s)
{
    // With no last game recorded the store is not read; -1 is the mark that Last turns into no
    // value. A real 0 in the last game stays a value.
    return DirStat_LastGamesCount(p) >= 1 ? StatStore_GetPlayerStat(p, s, SPLIT_LAST_1) : -1.0f;
}
// Fn is the rule over the last games (high, low, latest or weighted) and must report a missing
// result as a negative number.
template <LAST_FN Fn, int32_t Stat> int32_t Last(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    if (p == nullptr) return 0;
    const float v = Fn(p, Stat);
    return v >= 0.0f ? DirValue_SetFloat(out, v) : 0;  // a negative or not-a-number result has no value
}
template <LAST_FN Fn, int32_t... Stats> std::array<DIRECTOR_COLUMN, sizeof...(Stats) + 1> LastColumns()
{
    return {Object(0, &Last<Fn, Stats>)..., kEnd};
}

// ---- Single-game highs ----

template <int32_t Set, int32_t Which> int32_t PersonalHigh(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    return p != nullptr ? DirValue_SetFloat(out, static_cast<float>(PlayerHighs_Get(p, Set, Which))) : 0;
}
// Thirteen highs and the closing kEnd make the 14 elements; a new high needs the size and the
// static_assert counts of k88 and k89 raised with it.
template <int32_t Set> std::array<DIRECTOR_COLUMN, 14> HighColumns()
{
    return {Object(0, &PersonalHigh<Set, PLAYER_HIGH_POINTS>),          Object(0, &PersonalHigh<Set, PLAYER_HIGH_ASSISTS>),
            Object(0, &PersonalHigh<Set, PLAYER_HIGH_BLOCKS>),          Object(0, &PersonalHigh<Set, PLAYER_HIGH_DEFENSIVE_REBOUNDS>),
            Object(0, &PersonalHigh<Set, PLAYER_HIGH_FIELD_GOALS_ATTEMPTED>), Object(0, &PersonalHigh<Set, PLAYER_HIGH_FIELD_GOALS_MADE>),
            Object(0, &PersonalHigh<Set, PLAYER_HIGH_FREE_THROWS_MADE>), Object(0, &PersonalHigh<Set, PLAYER_HIGH_MINUTES>),
            Object(0, &PersonalHigh<Set, PLAYER_HIGH_OFFENSIVE_REBOUNDS>), Object(0, &PersonalHigh<Set, PLAYER_HIGH_STEALS>),
            Object(0, &PersonalHigh<Set, PLAYER_HIGH_THREES_ATTEMPTED>), Object(0, &PersonalHigh<Set, PLAYER_HIGH_THREES_MADE>),
            Object(0, &PersonalHigh<Set, PLAYER_HIGH_REBOUNDS>),        kEnd};
}

// ---- Standings ----

int32_t GameTypeMarker(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    return TeamOf(o) != nullptr && InGameTypes({1, 6}) ? DirValue_SetInt(out, -1) : 0;
}

int32_t SidePoints(const SCHEDULE_GAME* g, bool home)
{
    int32_t sum = 0;
    // The score is summed from the periods, so every slot up to SCHEDULE_PERIODS counts.
    for (uint32_t i = 0; i < SCHEDULE_PERIODS; ++i) sum += home ? g->homePoints[i] : g->awayPoints[i];
    return sum;
}

// 1 won, 0 lost, -1 equal points, for the league team index.
int32_t GameOutcome(const SCHEDULE_GAME* g, int32_t team)
{
    // A team that is not the home side is taken to be the away side, so the caller must pass a
    // game the team plays in. For the away team of a game that ended 98 to 102, own is 102 and
    // other 98, which gives 1.
    const bool home = g->home == team;
    const int32_t own = SidePoints(g, home), other = SidePoints(g, !home);
    return own > other ? 1 : own < other ? 0 : -1;
}

// Walks back from the current date and counts games until one has the outcome Stop. With Stop 1 a
// win ends the count, which gives the losing streak; with Stop 0 a loss ends it, which gives the
// winning streak. If the latest games going back were lost, lost and won, Stop 1 counts 2 and Stop
// 0 counts 0. A count of 0 is still a value; an empty team or no current game has none.
template <int32_t Stop> int32_t TeamStreak(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    const TEAM_RECORD* t = TeamOf(o);
    if (t == nullptr) return 0;
    const int32_t index = GameMode_GetTeamIndex(t);
    const SCHEDULE_GAME* current = Schedule_GetCurrentGame();
    if (current == nullptr) return 0;
    // The record to search by comes from the current game, home if the index matches and away
    // otherwise, so the team is expected to be one of its two sides.
    const TEAM_RECORD* searched = current->home == index ? ScheduleGame_GetHomeTeam(current) : ScheduleGame_GetAwayTeam(current);
    PACKED_DATE date = SeasonQuery_CurrentDate();
    int32_t count = 0;
    // Each step goes to an earlier date; damaged dates cannot make the walk longer than the schedule.
    for (int32_t guard = Schedule_GetCount(); guard > 0; --guard) {
        const SCHEDULE_GAME* g = Schedule_FindPrevGameOfTeam(date, searched);
        // A game that is not strictly earlier would bring the walk back to the same place, so it
        // ends the count.
        if (g == nullptr || g->date >= date) break;
        if (GameOutcome(g, index) == Stop) break;
        ++count;
        // The next search starts from the game just counted; without this step the same game would
        // be found again.
        date = g->date;
    }
    return DirValue_SetInt(out, count);
}

template <int32_t Stop> int32_t Streak(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out) { return TeamStreak<Stop>(o, out); }

// ---- Playoff series ----

int32_t CurrentRound() { return Playoffs_GetRoundOfDate(SeasonQuery_CurrentDate()); }
int32_t TeamIndex(const DIRECTOR_VALUE* o) { return TeamOf(o) != nullptr ? GameMode_GetTeamIndex(TeamOf(o)) : kNoTeam; }

// Round -1 (before the playoffs) has no series: no value.
template <int32_t Round, bool Own> int32_t SeriesWins(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    if (TeamOf(o) == nullptr || !PlayoffGame()) return 0;
    const int32_t round = Round >= 0 ? Round : CurrentRound();
    // This catches a date outside any round, which only the current-round form can meet, before
    // the round number reaches the bracket.
    if (round < 0) return 0;
    const int32_t team = TeamIndex(o);
    return DirValue_SetInt(out, Own ? Bracket_GetTeamWinsInRound(team, round) : Bracket_GetOpponentWinsInRound(team, round));
}

// Game counts from 1. An empty team gives the value 0 here, not a missing value, and the other
// results are those of Playoffs_SeriesGameResult.
template <int32_t Game> int32_t SeriesGame(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const int32_t team = TeamIndex(o);
    return DirValue_SetInt(out, team == kNoTeam ? 0 : Playoffs_SeriesGameResult(team, CurrentRound(), Game));
}

// ---- Tables ----

// Player views.
const std::array<DIRECTOR_COLUMN, 8> k96 = {V<90>(), V<91>(), V<92>(), V<93>(), V<94>(), V<95>(), V<222>(), kEnd};
const std::array<DIRECTOR_COLUMN, 4> k90 = {V<76>(), V<77>(), V<78>(), kEnd};
// Kinds 220, 221 and 219 are entered with an empty reference; the other columns of this table keep
// the player.
const std::array<DIRECTOR_COLUMN, 8> k91 = {V<79>(), V<80>(), V<81>(), Object(220, &EmptyOf<220>), Object(221, &EmptyOf<221>),
                                            Object(219, &EmptyOf<219>), V<89>(), kEnd};
const std::array<DIRECTOR_COLUMN, 4> k92 = {V<82>(), V<87>(), V<88>(), kEnd};
const std::array<DIRECTOR_COLUMN, 3> k93 = {V<83>(), V<84>(), kEnd};
const std::array<DIRECTOR_COLUMN, 2> k94 = {V<85>(), kEnd};
const std::array<DIRECTOR_COLUMN, 2> k95 = {V<86>(), kEnd};

// Player statistics by form.
const auto k76 = Columns<1, &DirStat_PlayerPeriodAverage, 16, 23, 14, 13, 30>();
// Joined from two calls because the ranks of the counts and of the ratios are declared with
// different result kinds.
const std::array<DIRECTOR_COLUMN, 23> k78 = [] {
    const auto counts = Columns<1, &DirStat_PlayerGameRank, 1, 2, 3, 4, 7, 8, 11, 12, 30, 13, 14, 15, 16, 17, 29, 46, 47, 48>();
    const auto ratios = Columns<0, &DirStat_PlayerGameRank, 25, 26, 27, 28>();
    std::array<DIRECTOR_COLUMN, 23> t{};
    // Copies the 18 counts and leaves out the kEnd behind them, which would otherwise close the
    // table in the middle.
    for (size_t i = 0; i < 18; ++i) t[i] = counts[i];
    // Five elements for four ratios: the fifth is the kEnd that closes the joined table at index
    // 22.
    for (size_t i = 0; i < 5; ++i) t[18 + i] = ratios[i];
    return t;
}();
// One list serves the season values, the season ranks and the career values, so a column stands at
// the same place in all three. A change here alters kinds 80, 81 and 87 together, along with their
// asserted counts.
#define HOOP_TOTALS 1, 2, 3, 4, 7, 8, 93, 94, 11, 12, 30, 13, 14, 15, 16, 17, 29, 46, 47, 48, 99, 96, 98, 97
const auto k79 = Columns<0, &DirStat_PlayerSeasonStat, 81, 82, 83, 84, 91, 86, 87, 88, 89, 92>();
const auto k80 = Columns<0, &DirStat_PlayerSeasonStat, HOOP_TOTALS>();
const auto k81 = Columns<0, &DirStat_PlayerSeasonRank, HOOP_TOTALS>();
const auto k82 = Columns<0, &DirStat_PlayerCareerStat, 81, 82, 83, 84, 85, 86, 87, 88, 89, 92>();
const auto k87 = Columns<0, &DirStat_PlayerCareerStat, HOOP_TOTALS>();
#undef HOOP_TOTALS

// Last games.
#define HOOP_LAST 1, 2, 3, 4, 7, 8, 11, 12, 13, 14, 15, 16, 17, 29, 30, 46, 48
const auto k83 = LastColumns<&High, HOOP_LAST, 81, 82, 83, 84, 85, 86, 87, 88, 89, 92>();
const auto k84 = LastColumns<&Low, HOOP_LAST, 81, 82, 83, 84, 85, 86, 87, 88, 89, 92>();
const auto k85 = LastColumns<&LastGame, HOOP_LAST>();
const auto k86 = LastColumns<&DirStat_LastThreeGamesWeighted, HOOP_LAST>();
#undef HOOP_LAST

// Highs: points, assists, blocks, defensive rebounds, field goals attempted and made, free
// throws made, minutes, offensive rebounds, steals, threes attempted and made, rebounds.
const auto k88 = HighColumns<PLAYER_HIGHS_CAREER>();
const auto k89 = HighColumns<PLAYER_HIGHS_SEASON>();

// Team views.
const std::array<DIRECTOR_COLUMN, 5> k104 = {V<97>(), V<103>(), Object(228, &SeriesEntry), V<102>(), kEnd};
const std::array<DIRECTOR_COLUMN, 5> k103 = {V<98>(), V<99>(), V<100>(), V<101>(), kEnd};
const std::array<DIRECTOR_COLUMN, 5> k228 = {Object(224, &SeriesView<224>), Object(225, &SeriesView<225>),
                                             Object(226, &SeriesView<226>), Object(227, &SeriesView<227>), kEnd};
// The current round's series: wins of the team, wins of the opponent, then the way on to the
// single games in kind 223.
const std::array<DIRECTOR_COLUMN, 4> k224 = {Object(1, &SeriesWins<-1, true>), Object(1, &SeriesWins<-1, false>),
                                             Object(223, &SeriesView<223>), kEnd};
const std::array<DIRECTOR_COLUMN, 8> k223 = {Object(1, &SeriesGame<1>), Object(1, &SeriesGame<2>), Object(1, &SeriesGame<3>),
                                             Object(1, &SeriesGame<4>), Object(1, &SeriesGame<5>), Object(1, &SeriesGame<6>),
                                             Object(1, &SeriesGame<7>), kEnd};
template <int32_t Round> std::array<DIRECTOR_COLUMN, 3> RoundSeries()
{
    return {Object(1, &SeriesWins<Round, true>), Object(1, &SeriesWins<Round, false>), kEnd};
}
// Kinds 225, 226 and 227 are the fixed rounds 0, 1 and 2, whatever round is being played.
const auto k225 = RoundSeries<0>();
const auto k226 = RoundSeries<1>();
const auto k227 = RoundSeries<2>();

// Team season statistics.
const auto k98 = Columns<0, &DirStat_TeamSeasonStat, 81, 60, 82, 83, 84, 57, 86, 87, 88, 58>();
// Shared by the season values of kind 99 and the league ranks of kind 101, which keeps their
// columns in step.
#define HOOP_TEAM_TOTALS 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 25, 26, 27, 28, 29, 30, 46, 52
const auto k99 = Columns<0, &DirStat_TeamSeasonStat, HOOP_TEAM_TOTALS>();
const auto k101 = Columns<1, &DirStat_TeamLeagueRank, HOOP_TEAM_TOTALS>();
#undef HOOP_TEAM_TOTALS
// The season record: wins and losses, then the rank by wins in the division, the conference and
// the league, the game type marker, and last the losing and the winning streak in that order.
const std::array<DIRECTOR_COLUMN, 9> k100 = {
    Object(1, &OfStat<&DirStat_TeamSeasonStat, STAT_WINS>),   Object(1, &OfStat<&DirStat_TeamSeasonStat, STAT_LOSSES>),
    Object(1, &OfStat<&DirStat_TeamDivisionRank, STAT_WINS>), Object(1, &OfStat<&DirStat_TeamConferenceRank, STAT_WINS>),
    Object(1, &OfStat<&DirStat_TeamLeagueRank, STAT_WINS>),   Object(1, &GameTypeMarker),
    Object(1, &Streak<1>),                                    Object(1, &Streak<0>),
    kEnd,
};

// Each size is checked without its kEnd, so a statistic dropped from or added to a list by mistake
// stops the build.
static_assert(k96.size() - 1 == 7 && k90.size() - 1 == 3 && k91.size() - 1 == 7 && k92.size() - 1 == 3);
static_assert(k93.size() - 1 == 2 && k94.size() - 1 == 1 && k95.size() - 1 == 1);
static_assert(k76.size() - 1 == 5 && k78.size() - 1 == 22 && k79.size() - 1 == 10 && k80.size() - 1 == 24);
static_assert(k81.size() - 1 == 24 && k82.size() - 1 == 10 && k87.size() - 1 == 24);
static_assert(k83.size() - 1 == 27 && k84.size() - 1 == 27 && k85.size() - 1 == 17 && k86.size() - 1 == 17);
static_assert(k88.size() - 1 == 13 && k89.size() - 1 == 13);
static_assert(k104.size() - 1 == 4 && k103.size() - 1 == 4 && k228.size() - 1 == 4 && k224.size() - 1 == 3);
static_assert(k223.size() - 1 == 7 && k225.size() - 1 == 2 && k226.size() - 1 == 2 && k227.size() - 1 == 2);
static_assert(k98.size() - 1 == 10 && k99.size() - 1 == 23 && k100.size() - 1 == 8 && k101.size() - 1 == 23);

const DIRVALUE_KIND_ENTRY kKinds[] = {
    Entry(96, k96),   Entry(90, k90),   Entry(91, k91),   Entry(92, k92),   Entry(93, k93),   Entry(94, k94),
    Entry(95, k95),   Entry(76, k76),   Entry(78, k78),   Entry(79, k79),   Entry(80, k80),   Entry(81, k81),
    Entry(82, k82),   Entry(87, k87),   Entry(83, k83),   Entry(84, k84),   Entry(85, k85),   Entry(86, k86),
    Entry(88, k88),   Entry(89, k89),   Entry(104, k104), Entry(103, k103), Entry(228, k228), Entry(224, k224),
    Entry(223, k223), Entry(225, k225), Entry(226, k226), Entry(227, k227), Entry(98, k98),   Entry(99, k99),
    Entry(100, k100), Entry(101, k101),
};

}  // namespace

// Spreads the game total evenly over the periods so far, with the running one counted as a whole:
// 18 in period 3 gives 18 / 3 = 6. The argument is not read.
int32_t DirStat_PlayerPeriodAverage(const DIRECTOR_VALUE* player, uint32_t, DIRECTOR_VALUE* out, int32_t stat)
{
    const PLAYER_RECORD* p = PlayerOf(player);
    const int32_t period = Game_GetPeriod();
    // Before the first period there is nothing to divide by, so there is no value.
    if (p == nullptr || period <= 0) return 0;
    const float q = StatStore_GetPlayerStat(p, stat, SPLIT_GAME) / static_cast<float>(period);
    return DirValue_SetInt(out, Math_FloatToInt(q));
}

int32_t DirStat_PlayerGameRank(const DIRECTOR_VALUE* player, uint32_t argument, DIRECTOR_VALUE* out, int32_t stat)
{
    const PLAYER_RECORD* p = PlayerOf(player);
    if (p == nullptr) return 0;
    const int32_t split = GameRankSplit(argument);
    if (split < 0) return 0;
    // The rank is among the player's teammates and is handed out as a float, like the values of
    // the other forms.
    return DirValue_SetFloat(out, static_cast<float>(StatStore_RankAmongTeammates(p, stat, split)));
}

int32_t DirStat_PlayerSeasonStat(const DIRECTOR_VALUE* player, uint32_t argument, DIRECTOR_VALUE* out, int32_t stat)
{
    const PLAYER_RECORD* p = PlayerOf(player);
    // The career byte is 4 here but 13 in the rank form below, so the same byte can have a value
    // in one and none in the other.
    const int32_t split = SeasonSplit(argument, 4);
    if (p == nullptr || split < 0) return 0;
    return DirValue_SetFloat(out, StatStore_GetPlayerStat(p, stat, split));
}

// This season's ranks wait for a player's third game: until then last season's stand.
int32_t DirStat_PlayerSeasonRank(const DIRECTOR_VALUE* player, uint32_t argument, DIRECTOR_VALUE* out, int32_t stat)
{
    const PLAYER_RECORD* p = PlayerOf(player);
    int32_t split = SeasonSplit(argument, 13);
    if (p == nullptr || split < 0) return 0;
    // Two games still give last season's rank and three give this season's. Only selector 0 is
    // redirected; an explicit 12 or 13 keeps its split. The negated test also sends a not-a-number
    // count to last season.
    if (argument == 0 && !(StatStore_GetPlayerStat(p, STAT_GAMES, SPLIT_SEASON) > 2.0f)) split = SPLIT_PREVIOUS_SEASON;
    return DirValue_SetFloat(out, static_cast<float>(StatStore_RankAmongTeammates(p, stat, split)));
}

// Always reads the career split; the argument has no effect.
int32_t DirStat_PlayerCareerStat(const DIRECTOR_VALUE* player, uint32_t, DIRECTOR_VALUE* out, int32_t stat)
{
    const PLAYER_RECORD* p = PlayerOf(player);
    return p != nullptr ? DirValue_SetFloat(out, StatStore_GetPlayerStat(p, stat, SPLIT_CAREER)) : 0;
}

int32_t DirStat_TeamSeasonStat(const DIRECTOR_VALUE* team, uint32_t argument, DIRECTOR_VALUE* out, int32_t stat)
{
    const TEAM_RECORD* t = TeamOf(team);
    const int32_t split = SeasonSplit(argument, 13);
    if (t == nullptr || split < 0) return 0;
    return DirValue_SetFloat(out, StatStore_GetTeamStat(t, stat, split));
}

// The body shared by the league, division and conference ranks, which differ only in the store
// function passed as Rank.
template <int32_t (*Rank)(const TEAM_RECORD*, int32_t, int32_t)>
int32_t TeamRank(const DIRECTOR_VALUE* team, uint32_t argument, DIRECTOR_VALUE* out, int32_t stat)
{
    const TEAM_RECORD* t = TeamOf(team);
    // No argument byte can equal this career value, so a team rank exists for this season and the
    // previous one only, and the career byte 13 gives no value.
    const int32_t split = SeasonSplit(argument, 0xFFFFFFFFu);
    if (t == nullptr || split < 0) return 0;
    return DirValue_SetFloat(out, static_cast<float>(Rank(t, stat, split)));
}

int32_t DirStat_TeamLeagueRank(const DIRECTOR_VALUE* team, uint32_t argument, DIRECTOR_VALUE* out, int32_t stat)
{
    return TeamRank<&StatStore_RankTeamInLeague>(team, argument, out, stat);
}
int32_t DirStat_TeamDivisionRank(const DIRECTOR_VALUE* team, uint32_t argument, DIRECTOR_VALUE* out, int32_t stat)
{
    return TeamRank<&StatStore_RankTeamInDivision>(team, argument, out, stat);
}
int32_t DirStat_TeamConferenceRank(const DIRECTOR_VALUE* team, uint32_t argument, DIRECTOR_VALUE* out, int32_t stat)
{
    return TeamRank<&StatStore_RankTeamInConference>(team, argument, out, stat);
}

// Gives 1 for a won game, 0 for a lost one and -1 for equal points or a game the series does not
// have. A team without a series in the round also gives 0.
int32_t Playoffs_SeriesGameResult(int32_t team, int32_t round, int32_t game)
{
    int32_t index = 0;
    if (!Bracket_FindTeamInRound(team, round, &index)) return 0;
    // The game number counts from 1 and the series list from 0, so game 1 is entry 0.
    const SCHEDULE_GAME* g = Series_GetGame(round, index, game - 1);
    return g != nullptr ? GameOutcome(g, team) : -1;
}

// The template argument is the outcome that ends the streak, so the losing streak passes 1, a win,
// and the winning streak 0, a loss.
int32_t DirStat_TeamLosingStreak(const DIRECTOR_VALUE* team, DIRECTOR_VALUE* out) { return TeamStreak<1>(team, out); }
int32_t DirStat_TeamWinningStreak(const DIRECTOR_VALUE* team, DIRECTOR_VALUE* out) { return TeamStreak<0>(team, out); }

const DIRVALUE_KIND_ENTRY* StatViews_GetKindTables(uint32_t* count)
{
    *count = static_cast<uint32_t>(sizeof kKinds / sizeof kKinds[0]);
    // The table is static, so the caller may keep the pointer and must not free it.
    return kKinds;
}
