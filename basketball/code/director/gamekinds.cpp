/*
 * Builds the tables through which the director reads the state of the game: clocks, phase,
 * calendar, schedule, playoff series, game mode, milestones and injuries. A table belongs to a
 * numbered kind, and a column is known by its position in it. Some columns yield another kind
 * instead of a value, so a read can go from 59 to 49 to 46 before it reaches the period number.
 * The getters ask the game, the schedule and the settings again on every read and store no results
 * here. A getter returns 0 when the present game has no such value, otherwise what the setter that
 * filled the output returns. GameKinds_SplitClock and GameKinds_SpecialDay work from their
 * arguments alone.
 */
#include "basketball/code/director/gamekinds.h"

#include <array>
#include <cmath>

#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/intensity.h"
#include "basketball/code/director/gametimers.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/director/variables.h"
#include "common/code/roster/packeddate.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/random.h"
#include "common/code/roster/seasonqueries.h"
#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/ai/gameend.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/injury.h"
#include "basketball/code/statstore.h"
#include "common/code/gamemodes/leaguemode.h"
#include "basketball/code/gamerules.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/drillchal.h"

namespace {

constexpr int32_t kRegulationPeriods = 4;

// Cuts toward zero and does not round: 219.9 becomes 219.
int32_t Truncate(float v) { return static_cast<int32_t>(v); }

// ---- Column makers ----

constexpr auto Object = &DirValue_ObjectColumn;
// Plain getters receive only the output, Object getters also the object and an argument. The two
// signatures are why Constant and PlainConstant both exist.
constexpr auto Plain = &DirValue_PlainColumn;

// Ignores the object it is read from and yields a value of the given kind with a zero word. The
// next step of a read then continues in that kind's table, so getters reached this way must take
// their data from the game and not from the object.
template <uint32_t Kind> int32_t Namespace(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return DirValue_SetKindInt(out, Kind, 0);
}
template <uint32_t Kind> DIRECTOR_COLUMN Space() { return Object(Kind, &Namespace<Kind>); }

template <int32_t V> int32_t Constant(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, V); }
template <int32_t V> int32_t PlainConstant(DIRECTOR_VALUE* out) { return DirValue_SetInt(out, V); }

// Gives the column a getter that reports no value on every read, where other columns of these
// tables hold a null getter instead.
int32_t NoValue(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE*) { return 0; }

// Closes each table. Entry subtracts it from the size, so a table without it would lose its last
// real column.
constexpr DIRECTOR_COLUMN kEnd{0, 0, {}};

// ---- Clock ----

float OvertimeOr(int32_t period) { return period > kRegulationPeriods ? Rules_GetOvertimeLength() : Game_GetPeriodLength(); }

int32_t Period(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, Game_GetPeriod()); }

int32_t CurrentPeriodLength(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // In overtime this is the overtime length, so with 720 s periods and 300 s overtimes, period 5
    // gives 300.
    return DirValue_SetInt(out, Truncate(OvertimeOr(Game_GetPeriod())));
}

int32_t GameClock(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetFloat(out, Game_GetGameClock()); }

int32_t ClockPercent(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const float length = Game_GetPeriodLength();
    // Written as a negated comparison so that a NaN length is turned away together with zero and
    // negative ones before the division.
    if (!(length > 0.0f)) return 0;  // no game set up: no share of a period
    return DirValue_SetFloat(out, Game_GetGameClock() / length * 100.0f);
}

int32_t RegulationLeft(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return DirValue_SetFloat(out, Game_GetTimeLeftInRegulation());
}

// The shot clock as the scoreboard shows it, when it counts within the period.
int32_t ShotClockShown(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    if (!Game_IsShotClockOn()) return 0;
    const float shown = std::ceil(Game_GetShotClock());
    // The rounded figure is compared, not the raw one: with 7.2 s on the shot clock and 7.5 s in
    // the period, 8 is above 7.5 and there is no value, although the shot clock itself would run
    // out first.
    if (shown > Game_GetGameClock()) return 0;
    return DirValue_SetInt(out, Truncate(shown));
}

// The column's argument chooses the split. An unknown split gives no value, and the seconds are
// then never read.
int32_t SplitClock(const DIRECTOR_VALUE*, uint32_t argument, DIRECTOR_VALUE* out)
{
    int32_t period = 0;
    float clock = 0.0f;
    Game_GetPeriodAndClock(&period, &clock);
    int32_t seconds = 0;
    if (!GameKinds_SplitClock(argument, period, clock, Game_GetPeriodLength(), Rules_GetOvertimeLength(), &seconds)) return 0;
    return DirValue_SetInt(out, seconds);
}

// 1 with no shot clock, 2 when the period ends before the shot clock would, else 3.
int32_t ShotClockRace(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    if (!Game_IsShotClockOptionOn()) return DirValue_SetInt(out, 1);
    const float shot = Game_GetShotClockValue();
    // A tie counts as 3, because only a game clock strictly below the shot clock gives 2.
    return DirValue_SetInt(out, Game_GetGameClock() < shot ? 2 : 3);
}

int32_t ClockRunning(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // The clock may be held by its own stop flag or by that of a timer above it; either one makes
    // the answer 0.
    const int32_t stopped = Game_GetState()->gameClock.flags & (GAME_TIMER_STOPPED | GAME_TIMER_STOPPED_BY_ANCESTOR);
    return DirValue_SetInt(out, stopped == 0 ? 1 : 0);
}

// ---- The game ----

int32_t LatestEvent(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return DirValue_SetKindRef(out, 60, EventLog_FindLatest());
}

int32_t GameType(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, Game_GetGameType()); }
int32_t Phase(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, Game_GetPhase()); }
int32_t PreviousPhase(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return DirValue_SetInt(out, Game_GetState()->previousPhase);
}

// ---- Calendar (kind 54) ----

bool IsLeagueDated()
{
    // Type 5 is missing here although IsPlayoffType accepts it, so in that type the DateField
    // columns have no value while the series columns can.
    const int32_t t = Game_GetGameType();
    return t == 1 || t == 2 || t == 3 || t == 6;
}

// Turns a function of a date into a column getter, with the league test in one place. The small
// wrappers below exist to give it the exact signature it needs, an int32_t result from a
// PACKED_DATE.
template <int32_t (*Field)(PACKED_DATE)> int32_t DateField(DIRECTOR_VALUE* out)
{
    if (!IsLeagueDated()) return 0;
    return DirValue_SetInt(out, Field(SeasonQuery_CurrentDate()));
}
int32_t MinuteOf(PACKED_DATE d) { return static_cast<int32_t>(Date_GetMinute(d)); }
int32_t HourOf(PACKED_DATE d) { return static_cast<int32_t>(Date_GetHour(d)); }
int32_t DayOf(PACKED_DATE d) { return static_cast<int32_t>(Date_GetDay(d)); }
int32_t MonthOf(PACKED_DATE d) { return static_cast<int32_t>(Date_GetMonth(d)); }
// An ordinary day is still a value: the column gives -1, and has no value only outside the dated
// game types.
int32_t SpecialDayOf(PACKED_DATE d) { return GameKinds_SpecialDay(d); }

// Months count from 0, so January is 0 and October 9.
constexpr int32_t kOctober = 9;

int32_t SeasonMonth(DIRECTOR_VALUE* out)
{
    if (Game_GetGameType() == 0) return DirValue_SetInt(out, 0);
    const int32_t m = MonthOf(SeasonQuery_CurrentDate());
    // Numbers the months from October as 1. January gives (0 - 9 + 12) % 12 + 1 = 4 and September
    // gives 12; without the added 12 the remainder would be negative for the months before
    // October.
    return DirValue_SetInt(out, (m - kOctober + 12) % 12 + 1);
}

int32_t SeasonYear(DIRECTOR_VALUE* out)
{
    if (Game_GetGameType() == 0) return DirValue_SetInt(out, 0);
    const PACKED_DATE d = SeasonQuery_CurrentDate();
    // A season carries the year it began in: January 2006 gives 2005, and October 2005 gives 2005
    // as well.
    return DirValue_SetInt(out, Date_GetYear(d) - (MonthOf(d) < kOctober ? 1 : 0));
}

// ---- Schedule (kind 55) and playoff series (kind 56) ----

bool IsScheduleType()
{
    const int32_t t = Game_GetGameType();
    return t == 1 || t == 6;
}

// Shares no type with IsScheduleType. Since the getters of kind 55 need the one test and those of
// kind 56 the other, at most one of these two tables holds values in a given game.
bool IsPlayoffType()
{
    const int32_t t = Game_GetGameType();
    return t == 2 || t == 3 || t == 5;
}

// A season is at most a year of weeks; a walk over damaged dates stops there.
constexpr int32_t kMaxSeasonWeeks = 60;

// The test for SCHEDULE_NO_TEAM keeps an unknown team from matching an entry whose own side is
// unset. Such a team therefore has no games at all.
bool PlaysIn(const SCHEDULE_GAME* g, int32_t team) { return g != nullptr && team != SCHEDULE_NO_TEAM && (g->home == team || g->away == team); }

// The current game's entry index and its home and away league indices.
struct SCHEDULE_VIEW {
    int32_t count = 0;
    int32_t current = -1;
    int32_t home = SCHEDULE_NO_TEAM;
    int32_t away = SCHEDULE_NO_TEAM;
    PACKED_DATE today = 0;
};

// Must succeed before a getter uses the view, as a failure can leave it half filled. Success also
// means that the schedule has at least one entry, which the getters rely on when they read the
// first and last game without a null test.
bool ViewSchedule(SCHEDULE_VIEW* v)
{
    if (!IsScheduleType()) return false;
    v->count = Schedule_GetCount();
    v->today = SeasonQuery_CurrentDate();
    const SCHEDULE_GAME* game = Schedule_GetCurrentGame();
    if (v->count <= 0 || game == nullptr) return false;
    // The current game is found by the identity of its entry, not by date or teams, so another
    // game at the same time cannot be taken for it.
    for (int32_t i = 0; i < v->count; ++i)
        if (Schedule_GetGameByIndex(i) == game) v->current = i;
    if (v->current < 0) return false;
    v->home = game->home;
    v->away = game->away;
    return true;
}

// A missing team becomes SCHEDULE_NO_TEAM, which PlaysIn refuses, so counts for it come out as
// zero and need no test of their own.
int32_t TeamOf(const TEAM_RECORD* team) { return team != nullptr ? static_cast<int32_t>(team->leagueIndex) : static_cast<int32_t>(SCHEDULE_NO_TEAM); }

int32_t GamesBefore(const SCHEDULE_VIEW& v, int32_t team)
{
    int32_t n = 0;
    for (int32_t i = 0; i < v.count; ++i) {
        const SCHEDULE_GAME* g = Schedule_GetGameByIndex(i);
        // Compares whole packed dates, so the current entry, dated exactly today, is left out.
        // GameNumber adds it back as its 1.
        if (g->date < v.today && PlaysIn(g, team)) ++n;
    }
    return n;
}

const SCHEDULE_GAME* PreviousGame(const SCHEDULE_VIEW& v, int32_t team)
{
    const SCHEDULE_GAME* found = nullptr;
    for (int32_t i = 0; i < v.count; ++i) {
        const SCHEDULE_GAME* g = Schedule_GetGameByIndex(i);
        // Later matches overwrite earlier ones. The result is the last in schedule order, which is
        // the most recent game only while the schedule is sorted by date; NextGame leans on the
        // same order.
        if (g->date < v.today && PlaysIn(g, team)) found = g;
    }
    return found;
}

// From the first entry dated at or after today (that one skipped when it is dated today to the
// minute and the sequence), the first in which the team plays.
const SCHEDULE_GAME* NextGame(const SCHEDULE_VIEW& v, int32_t team)
{
    int32_t i = 0;
    while (i < v.count && Schedule_GetGameByIndex(i)->date < v.today) ++i;
    // Steps over a single entry with today's exact date. A second entry with that date would still
    // be looked at.
    if (i < v.count && Schedule_GetGameByIndex(i)->date == v.today) ++i;
    for (; i < v.count; ++i)
        if (PlaysIn(Schedule_GetGameByIndex(i), team)) return Schedule_GetGameByIndex(i);
    return nullptr;
}

// The range is half open: a game dated exactly at from counts, one dated exactly at to does not.
// Adjoining ranges therefore never count a game twice.
int32_t GamesIn(int32_t team, PACKED_DATE from, PACKED_DATE to, int32_t count)
{
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) {
        const SCHEDULE_GAME* g = Schedule_GetGameByIndex(i);
        if (g->date >= from && g->date < to && PlaysIn(g, team)) ++n;
    }
    return n;
}

// The team's games next to the current one that it plays on one side (home or away), walking
// one way from the current entry until it plays on the other.
int32_t RunOfSide(const SCHEDULE_VIEW& v, int32_t team, bool home, int32_t step)
{
    // The current game is not counted, so callers add 1 for it. Entries without the team are
    // passed over and do not end the run. The step must be 1 or -1, since a step of 0 would never
    // leave the current entry.
    int32_t n = 0;
    for (int32_t i = v.current + step; i >= 0 && i < v.count; i += step) {
        const SCHEDULE_GAME* g = Schedule_GetGameByIndex(i);
        if (!PlaysIn(g, team)) continue;
        if ((g->home == team) != home) break;
        ++n;
    }
    return n;
}

int32_t DaysToLastGame(DIRECTOR_VALUE* out)
{
    SCHEDULE_VIEW v;
    if (!ViewSchedule(&v)) return 0;
    return DirValue_SetInt(out, Date_DaysBetween(v.today, Schedule_GetLastGame()->date));
}

int32_t WeekOfSeason(DIRECTOR_VALUE* out)
{
    SCHEDULE_VIEW v;
    if (!ViewSchedule(&v)) return 0;
    const PACKED_DATE first = Schedule_GetFirstGame()->date;
    // Weekdays count from Sunday as 0, so taking the weekday off moves the first game's date back
    // to the Sunday of its week.
    PACKED_DATE d = Date_AddDays(first, -Date_GetWeekday(first));
    int32_t steps = 0;
    while (d < v.today) {
        if (++steps > kMaxSeasonWeeks) return 0;  // dates no season holds
        d = Date_AddDays(d, 7);
    }
    // The loop counts Sundays up to the first one not before today, hence the 1 taken off. With a
    // first game on a Tuesday, that same day takes one step and gives 0; the Wednesday of the week
    // after takes two and gives 1.
    return DirValue_SetInt(out, steps - 1);
}

template <bool Home> int32_t Side(const SCHEDULE_VIEW& v) { return Home ? v.home : v.away; }

template <bool Home> int32_t GameNumber(DIRECTOR_VALUE* out)
{
    SCHEDULE_VIEW v;
    if (!ViewSchedule(&v)) return 0;
    return DirValue_SetInt(out, 1 + GamesBefore(v, Side<Home>(v)));
}

template <bool Home> int32_t DaysSincePrevious(DIRECTOR_VALUE* out)
{
    SCHEDULE_VIEW v;
    if (!ViewSchedule(&v)) return 0;
    const SCHEDULE_GAME* g = PreviousGame(v, Side<Home>(v));
    // A team's first game of the schedule has no earlier one, and the column then has no value
    // rather than 0 days.
    return g != nullptr ? DirValue_SetInt(out, Date_DaysBetween(g->date, v.today)) : 0;
}

template <bool Home> int32_t DaysToNext(DIRECTOR_VALUE* out)
{
    SCHEDULE_VIEW v;
    if (!ViewSchedule(&v)) return 0;
    const SCHEDULE_GAME* g = NextGame(v, Side<Home>(v));
    return g != nullptr ? DirValue_SetInt(out, Date_DaysBetween(v.today, g->date)) : 0;
}

// Home stands of the home team (Home) and road trips of the away team, so far or whole.
template <bool Home, bool Whole> int32_t Stretch(DIRECTOR_VALUE* out)
{
    SCHEDULE_VIEW v;
    if (!ViewSchedule(&v)) return 0;
    const int32_t team = Side<Home>(v);
    // Counts the current game plus the run on each wanted side. A home team with two home games
    // just before this one and one just after, then an away game, gets 3 so far and 4 for the
    // whole stand.
    int32_t n = 1 + RunOfSide(v, team, Home, -1);
    if (Whole) n += RunOfSide(v, team, Home, 1);
    return DirValue_SetInt(out, n);
}

int32_t HomeSeasonGames(DIRECTOR_VALUE* out)
{
    SCHEDULE_VIEW v;
    if (!ViewSchedule(&v)) return 0;
    const PACKED_DATE first = Schedule_GetFirstGame()->date;
    const PACKED_DATE last = Schedule_GetLastGame()->date;
    int32_t n = 0;
    for (int32_t i = 0; i < v.count; ++i) {
        const SCHEDULE_GAME* g = Schedule_GetGameByIndex(i);
        // Counts the home team's games in both arenas, home and away, over the whole schedule.
        if (g->date >= first && g->date <= last && PlaysIn(g, v.home)) ++n;
    }
    return DirValue_SetInt(out, n);
}

// Grades how tightly the team's games are packed around today, from 6 for the densest down to 1,
// with -1 for none of the patterns. The tests run from the highest code down and the first match
// wins, so their order matters: a team with games one, two and three days ago also played the day
// before, yet gets 6 and not 2.
template <bool Home> int32_t Density(DIRECTOR_VALUE* out)
{
    SCHEDULE_VIEW v;
    if (!ViewSchedule(&v)) return 0;
    const int32_t t = TeamOf(Home ? Game_GetHomeTeam() : Game_GetAwayTeam());
    const PACKED_DATE d = v.today;
    // Day offsets are relative to the current game. A range that ends at 0 leaves that game out,
    // while one that starts at 0 includes it, so in(0, 5) > 3 asks for this game and at least
    // three more.
    const auto in = [&](int32_t from, int32_t to) { return GamesIn(t, Date_AddDays(d, from), Date_AddDays(d, to), v.count); };
    int32_t code = -1;
    if (in(-4, 0) > 2) code = 6;
    else if ((in(-3, 0) > 1 && in(1, 2) > 0) || (in(-2, 0) > 1 && in(1, 3) > 0)) code = 5;
    else if ((in(-2, 0) > 0 && in(1, 3) > 1) || (in(-1, 0) > 0 && in(1, 4) > 1)) code = 4;
    else if (in(0, 5) > 3) code = 3;
    else {
        const int32_t own = Side<Home>(v);
        const SCHEDULE_GAME* previous = PreviousGame(v, own);
        const SCHEDULE_GAME* next = NextGame(v, own);
        // Reached only when no denser pattern fits: 2 for a game the day before, 1 for a game the
        // day after. With both, the day before decides.
        if (previous != nullptr && Date_DaysBetween(previous->date, d) == 1) code = 2;
        else if (next != nullptr && Date_DaysBetween(d, next->date) == 1) code = 1;
    }
    return DirValue_SetInt(out, code);
}

// The series of the deepest round that lists the game's home team.
bool FindSeries(int32_t* round, int32_t* index)
{
    if (!IsPlayoffType()) return false;
    const TEAM_RECORD* home = GameSettings_GetHomeTeam();
    return home != nullptr && Bracket_FindTeamLatestRound(home->leagueIndex, round, index) != 0;
}

int32_t SeriesDaysToLastGame(DIRECTOR_VALUE* out)
{
    // Goes to the schedule directly, because ViewSchedule refuses the playoff types. The last game
    // is tested for null here since no view has vouched for a filled schedule.
    const SCHEDULE_GAME* last = IsPlayoffType() ? Schedule_GetLastGame() : nullptr;
    if (last == nullptr) return 0;
    return DirValue_SetInt(out, Date_DaysBetween(SeasonQuery_CurrentDate(), last->date));
}

int32_t SeriesGameNumber(DIRECTOR_VALUE* out)
{
    int32_t round = 0, index = 0;
    if (!FindSeries(&round, &index)) return 0;
    // Every finished game gave one side a win, so the wins add up to the games played: at 2 to 1
    // this is game 4.
    return DirValue_SetInt(out, 1 + Series_GetFirstTeamWins(round, index) + Series_GetSecondTeamWins(round, index));
}

int32_t SeriesLength(DIRECTOR_VALUE* out)
{
    int32_t round = 0, index = 0;
    if (!FindSeries(&round, &index)) return 0;
    // The longest the series can run: with 4 wins needed, 2 * 4 - 1 = 7 games.
    return DirValue_SetInt(out, 2 * Bracket_GetWinsNeeded(round) - 1);
}

int32_t SeriesAtRound(DIRECTOR_VALUE* out)
{
    int32_t round = 0, index = 0;
    if (!FindSeries(&round, &index)) return 0;
    return DirValue_SetInt(out, Bracket_GetSeriesCount(round));
}

// ---- Game mode (kinds 50, 216), special events (214, 45), milestones (33), injuries (61) ----

int32_t IsType(int32_t t) { return Game_GetGameType() == t ? 1 : 0; }
template <int32_t T> int32_t TypeIs(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, IsType(T)); }

// -1 outside the special events; 2 for mode 1 and the mode itself for 3 to 5.
int32_t SpecialEventMode(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const int32_t t = Game_GetGameType();
    if (t != 7 && t != 8) return DirValue_SetInt(out, -1);
    const int32_t mode = GameSettings_GetSubType();
    if (mode == 1) return DirValue_SetInt(out, 2);
    if (mode >= 3 && mode <= 5) return DirValue_SetInt(out, mode);
    return 0;  // the special-event flag word waits for its owner
}

// An exhibition, or a side that has neither of the two statistics of the split yet.
int32_t FreshGame(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    if (IsType(0)) return DirValue_SetInt(out, 1);
    constexpr int32_t kSplit = 15;
    const auto fresh = [](const TEAM_RECORD* t) {
        // A missing team is not fresh. One fresh side is enough to make the whole answer 1.
        return t != nullptr && StatStore_GetTeamStat(t, 49, kSplit) == 0.0f && StatStore_GetTeamStat(t, 50, kSplit) == 0.0f;
    };
    return DirValue_SetInt(out, fresh(Game_GetHomeTeam()) || fresh(Game_GetAwayTeam()) ? 1 : 0);
}

int32_t DrillWithoutFlag100(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, Drill_IsActiveNoFlag100() ? 1 : 0); }
int32_t PracticeKindOne(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, GameSettings_GetPracticeKind() == 1 ? 1 : 0); }

constexpr int32_t kLeaguePhaseAllStar = 11;
constexpr int32_t kLeaguePhaseRivals = 12;

int32_t LeagueStagePhase(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // The phase is asked first, so phase 11 gives 1 in any game type. Otherwise 0 stands for type
    // 1 and -1 for the rest.
    if (GameMode_GetPhase() == kLeaguePhaseAllStar) return DirValue_SetInt(out, 1);
    return DirValue_SetInt(out, IsType(1) ? 0 : -1);
}

int32_t PlayoffStage(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // Comes before the round lookup, so 8 is given whatever round the date would fall in.
    if (SeasonQuery_IsFinalsGame() || Bhv_GetGamePressure() == 2) return DirValue_SetInt(out, 8);
    const int32_t round = Playoffs_GetRoundOfDate(SeasonQuery_CurrentDate());
    if (round < 0) return DirValue_SetInt(out, -1);  // not a playoff game
    if (round > 2) return 0;
    const int32_t b = SeasonQuery_TeamGroupClass(GameSettings_GetHomeTeam()) == 1 ? 0 : 3;
    // Rounds 0 to 2 become 2 to 4 for a home team of group class 1 and 5 to 7 for others: round 1
    // gives 0 + 2 + 1 = 3 or 3 + 2 + 1 = 6.
    return DirValue_SetInt(out, b + 2 + round);
}

int32_t RivalsGame(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const int32_t t = Game_GetGameType();
    const SCHEDULE_GAME* g = Schedule_GetCurrentGame();
    if ((t < 1 || t > 3) && t != 6) return DirValue_SetInt(out, 0);
    if (GameMode_GetPhase() != kLeaguePhaseRivals || g == nullptr) return DirValue_SetInt(out, 0);
    const int32_t a = GameMode_GetTeamGroup(ScheduleGame_GetHomeTeam(g));
    const int32_t b = GameMode_GetTeamGroup(ScheduleGame_GetAwayTeam(g));
    // Needs one team from group 5 and one from group 6, whichever of them is at home. Two teams of
    // the same group give 0.
    return DirValue_SetInt(out, (a == 5 && b == 6) || (a == 6 && b == 5) ? 1 : 0);
}

int32_t SpecialSubType(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    if (!IsType(8)) return DirValue_SetInt(out, -1);
    const int32_t sub = GameSettings_GetSubType();
    return sub == 0 || sub == 1 ? DirValue_SetInt(out, sub) : 0;
}

// The value's word holds the address of the game event. A zero word becomes a null pointer, which
// the milestone getters turn into no value.
const GAME_EVENT* EventRef(const DIRECTOR_VALUE* o) { return reinterpret_cast<const GAME_EVENT*>(static_cast<uintptr_t>(o->value.word)); }

int32_t MilestoneId(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventRef(o);
    // The event's value packs two numbers: the id in the upper 16 bits, signed, and the count in
    // the lower 16, unsigned. 0x0003000A is id 3 with count 10, and 0xFFFF0001 is id -1 with count
    // 1. The shift is done unsigned and the cast to int16_t brings the sign back.
    return e != nullptr ? DirValue_SetInt(out, static_cast<int16_t>(static_cast<uint32_t>(e->value) >> 16)) : 0;
}

int32_t MilestoneCount(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventRef(o);
    return e != nullptr ? DirValue_SetInt(out, e->value & 0xFFFF) : 0;
}

int32_t InjuryFound(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, o->value.word != 0 ? 1 : 0); }
int32_t InjuryPending(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, Injury_IsPending()); }

int32_t PendingInjuryType(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // The injured actor is asked for only while an injury is pending. With no injury, actor or
    // record the type is 0, which is a value and not the absence of one.
    COURT_ACTOR* a = Injury_IsPending() ? Injury_GetInjuredActor() : nullptr;
    const PLAYER_GAME_RECORD* r = a != nullptr ? Actor_GetGamePlayer(a) : nullptr;
    return DirValue_SetInt(out, r != nullptr ? r->injuryType : 0);
}

int32_t DrillChallengeOn(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, DrillChal_IsActive() ? 1 : 0); }

// ---- Game-wide values (kind 2) and the game flow (kind 53) ----

DIRECTOR_COLUMN ByEventFloat(float (*fn)(const DIRECTOR_EVENT*))
{
    DIRECTOR_COLUMN c{DIRECTOR_KIND_FLOAT, DIRECTOR_CALL_EVENT_FLOAT, {}};
    c.getter.byEventFloat = fn;
    return c;
}
DIRECTOR_COLUMN ByEventInt(int32_t (*fn)(const DIRECTOR_EVENT*))
{
    DIRECTOR_COLUMN c{DIRECTOR_KIND_INT, DIRECTOR_CALL_EVENT_INT, {}};
    c.getter.byEventInt = fn;
    return c;
}

// Each read draws again, so two reads are independent.
float RandomDraw(const DIRECTOR_EVENT*) { return Rand_NextFloat(Rand_GetGlobal()); }
int32_t ZeroInt(const DIRECTOR_EVENT*) { return 0; }
// The timer's number is a template argument because the getter signature has room only for the
// event.
template <int32_t N> float TimerOf(const DIRECTOR_EVENT*) { return GameTimer_Get(N); }

int32_t Intensity(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetFloat(out, GameFlow_GetIntensity()); }
int32_t One(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetFloat(out, 1.0f); }

// ---- Tables (each ends with an empty entry the count leaves out) ----

const std::array<DIRECTOR_COLUMN, 3> k46 = {Object(1, &Period), Object(1, &CurrentPeriodLength), kEnd};
// The first argument of a column agrees with what its getter sets: 0 beside the getters that set a
// float, 1 beside those that set an integer. The position in the list is the column's number, so
// inserting a column shifts the numbers of all that follow it.
const std::array<DIRECTOR_COLUMN, 5> k47 = {Object(0, &GameClock), Object(0, &ClockPercent), Object(0, &RegulationLeft),
                                            Object(1, &ShotClockShown), kEnd};
const std::array<DIRECTOR_COLUMN, 2> k48 = {Object(1, &SplitClock), kEnd};
const std::array<DIRECTOR_COLUMN, 6> k49 = {Space<46>(), Space<47>(), Space<48>(), Object(1, &ShotClockRace),
                                            Object(1, &ClockRunning), kEnd};

// Columns 4 and 5 (profiles, the loading screen) wait for their owners outside the game.
const std::array<DIRECTOR_COLUMN, 18> k59 = {
    Object(60, &LatestEvent), Space<51>(), Space<52>(), Space<50>(), Object(1, &NoValue), Object(1, &NoValue),
    Object(1, &GameType), Space<214>(), Space<49>(), Space<54>(), Space<55>(), Space<56>(), Space<53>(),
    Object(1, &Constant<3>), Object(1, &Phase), Object(1, &PreviousPhase), Space<58>(), kEnd,
};

const std::array<DIRECTOR_COLUMN, 2> k58 = {Space<57>(), kEnd};
// Column 0 is a game option word and column 4 its negation: both wait for the rule presets.
const std::array<DIRECTOR_COLUMN, 6> k57 = {
    Plain(1, nullptr), Plain(1, &PlainConstant<5>), Plain(1, &PlainConstant<5>), Plain(1, &PlainConstant<2>), Plain(1, nullptr), kEnd,
};

const std::array<DIRECTOR_COLUMN, 5> k23 = {Space<19>(), Space<20>(), Space<21>(), Space<22>(), kEnd};
const std::array<DIRECTOR_COLUMN, 5> k19 = {Space<238>(), Space<16>(), Space<17>(), Space<18>(), kEnd};
// Shared by several kinds in kKinds that have one column and no value to give. They still have a
// table of their own there, so the kind itself is found.
const std::array<DIRECTOR_COLUMN, 2> kNothing = {Object(1, &NoValue), kEnd};

const std::array<DIRECTOR_COLUMN, 10> k54 = {
    Plain(1, &DateField<MinuteOf>), Plain(1, &DateField<HourOf>),     Plain(1, &DateField<DayOf>),
    Plain(1, &DateField<Date_GetWeekday>), Plain(1, &DateField<MonthOf>), Plain(1, &DateField<Date_GetYear>),
    Plain(1, &SeasonMonth),         Plain(1, &SeasonYear),            Plain(1, &DateField<SpecialDayOf>),
    kEnd,
};
// Ties the table to its column count. It sees only the declared array size: an initialiser left
// out would be filled with a zeroed column without any complaint, so the size, the list and this
// number have to change together.
static_assert(k54.size() - 1 == 9);

const std::array<DIRECTOR_COLUMN, 16> k55 = {
    Plain(1, &DaysToLastGame),            Plain(1, &WeekOfSeason),           Plain(1, &GameNumber<false>),
    Plain(1, &GameNumber<true>),          Plain(1, &DaysSincePrevious<false>), Plain(1, &DaysSincePrevious<true>),
    Plain(1, &DaysToNext<false>),         Plain(1, &DaysToNext<true>),       Plain(1, &Stretch<true, false>),
    Plain(1, &Stretch<true, true>),       Plain(1, &HomeSeasonGames),        Plain(1, &Stretch<false, false>),
    Plain(1, &Stretch<false, true>),      Plain(1, &Density<true>),          Plain(1, &Density<false>),
    kEnd,
};
static_assert(k55.size() - 1 == 15);

const std::array<DIRECTOR_COLUMN, 5> k56 = {
    Plain(1, &SeriesDaysToLastGame), Plain(1, &SeriesGameNumber), Plain(1, &SeriesLength), Plain(1, &SeriesAtRound), kEnd,
};
static_assert(k56.size() - 1 == 4);

// Columns without a getter read state of the set-up menus, the behaviours and the director
// commands that is not kept yet: they have no value.
const std::array<DIRECTOR_COLUMN, 21> k2 = {
    ByEventFloat(&RandomDraw), ByEventInt(&ZeroInt),   Object(1, nullptr),         Object(1, nullptr),
    Object(1, &Constant<0>),   Object(1, nullptr),     Object(1, nullptr),         Object(1, nullptr),
    Object(1, nullptr),        ByEventFloat(&TimerOf<77>), ByEventFloat(&TimerOf<29>), ByEventFloat(&TimerOf<30>),
    ByEventFloat(&TimerOf<76>), ByEventFloat(&TimerOf<31>), Object(1, &NoValue), Space<10>(),
    ByEventInt(nullptr),       ByEventInt(nullptr),    ByEventInt(nullptr),        ByEventInt(nullptr),
    kEnd,
};
// Column 0 leads on to kind 218; of the others only the intensity and the fixed 1.0 have getters.
const std::array<DIRECTOR_COLUMN, 8> k53 = {
    Space<218>(), Object(0, nullptr), Object(0, &Intensity), Object(0, &One), Object(1, nullptr), Object(1, nullptr),
    Object(0, nullptr), kEnd,
};
static_assert(k2.size() - 1 == 20 && k53.size() - 1 == 7);
static_assert(k46.size() - 1 == 2 && k47.size() - 1 == 4 && k48.size() - 1 == 1 && k49.size() - 1 == 5);
static_assert(k59.size() - 1 == 17 && k58.size() - 1 == 1 && k57.size() - 1 == 5);
static_assert(k23.size() - 1 == 4 && k19.size() - 1 == 4 && kNothing.size() - 1 == 1);

// Columns without a getter read words whose owners are not in the game yet (the rating option,
// the referees' flag, the special-event value, the drill challenge's outcome and ranking): no
// value until they are.
const std::array<DIRECTOR_COLUMN, 13> k50 = {
    Space<216>(),                 Object(1, &Constant<0>),    Object(1, &SpecialEventMode), Object(1, &TypeIs<5>),
    Object(1, nullptr),           Object(1, &TypeIs<4>),      Object(1, &FreshGame),        Object(1, &TypeIs<0>),
    Object(1, &Constant<0>),      Object(1, nullptr),         Object(1, &DrillWithoutFlag100), Object(1, &PracticeKindOne),
    kEnd,
};
const std::array<DIRECTOR_COLUMN, 5> k216 = {Object(1, &LeagueStagePhase), Object(1, &PlayoffStage), Object(1, &Constant<0>),
                                             Object(1, &RivalsGame), kEnd};
const std::array<DIRECTOR_COLUMN, 3> k214 = {Space<215>(), Object(1, &SpecialSubType), kEnd};
const std::array<DIRECTOR_COLUMN, 4> k45 = {ByEventFloat(&TimerOf<85>), ByEventFloat(&TimerOf<86>), Object(1, nullptr), kEnd};
const std::array<DIRECTOR_COLUMN, 2> k51 = {Object(1, nullptr), kEnd};
const std::array<DIRECTOR_COLUMN, 4> k52 = {Object(1, &DrillChallengeOn), Object(1, nullptr), Object(1, nullptr), kEnd};
// Both columns read the same packed word of the event the value refers to, so this kind needs a
// real event as its object, unlike the game-wide tables.
const std::array<DIRECTOR_COLUMN, 3> k33 = {Object(1, &MilestoneId), Object(1, &MilestoneCount), kEnd};
const std::array<DIRECTOR_COLUMN, 4> k61 = {Object(1, &InjuryFound), Object(1, &InjuryPending), Object(1, &PendingInjuryType), kEnd};
static_assert(k50.size() - 1 == 12 && k216.size() - 1 == 4 && k214.size() - 1 == 2 && k45.size() - 1 == 3);
static_assert(k51.size() - 1 == 1 && k52.size() - 1 == 3 && k33.size() - 1 == 2 && k61.size() - 1 == 3);

// Keeps a pointer to the columns and does not copy them, so the array must live as long as the
// entry does. The count is N - 1, which hides the closing entry from readers.
template <size_t N> DIRVALUE_KIND_ENTRY Entry(uint32_t kind, const std::array<DIRECTOR_COLUMN, N>& columns)
{
    return DIRVALUE_KIND_ENTRY{kind, {columns.data(), static_cast<uint32_t>(N - 1)}};
}

// The entries are not in order of their kinds, so a table must be looked up by the kind field and
// never by its position here. Each kind appears once.
const DIRVALUE_KIND_ENTRY kKinds[] = {
    Entry(2, k2),          Entry(53, k53),        Entry(19, k19),        Entry(23, k23),        Entry(46, k46),        Entry(47, k47),        Entry(48, k48),
    Entry(49, k49),        Entry(54, k54),        Entry(55, k55),        Entry(56, k56),        Entry(50, k50),        Entry(216, k216),      Entry(214, k214),
    Entry(45, k45),        Entry(51, k51),        Entry(52, k52),        Entry(33, k33),        Entry(61, k61),        Entry(57, k57),        Entry(58, k58),        Entry(59, k59),        Entry(217, kNothing),
    Entry(219, kNothing),  Entry(220, kNothing),  Entry(221, kNothing),  Entry(222, kNothing),  Entry(238, kNothing),
    Entry(239, kNothing),  Entry(240, kNothing),  Entry(241, kNothing),  Entry(242, kNothing),
};

}  // namespace

// Seconds played within one part of the game: split 0 is the whole game, 3 the current period, 4
// to 7 the regulation periods one by one, 9 and 10 the two halves and 11 all overtime. Periods
// count from 1 and the clock runs down. A part not yet begun gives 0 and a finished one its full
// length. Other splits return 0 and leave seconds untouched.
int32_t GameKinds_SplitClock(uint32_t split, int32_t period, float clock, float periodLength, float overtimeLength,
                             int32_t* seconds)
{
    const float L = periodLength;
    const int32_t p = period;
    // Overtime periods are shorter than regulation ones: time spent in them counts by their own
    // length, so the whole game and the overtime split never jump at the start of overtime.
    const float current = (p > kRegulationPeriods ? overtimeLength : L) - clock;
    // Counts the overtimes already finished: 0 in period 5, 1 in period 6. With 720 s periods, 300
    // s overtimes and 100 s left in period 6, current is 200, so split 11 gives 300 + 200 = 500
    // and split 0 gives 2880 + 500 = 3380.
    const float overtimes = static_cast<float>(p > kRegulationPeriods + 1 ? p - kRegulationPeriods - 1 : 0);
    float v = 0.0f;
    switch (split) {
        case 0:
            if (p <= kRegulationPeriods) v = static_cast<float>(p - 1) * L + current;
            else v = kRegulationPeriods * L + overtimes * overtimeLength + current;
            break;
        case 3: v = current; break;
        case 4: case 5: case 6: case 7: {
            // Split 5 stands for period 2: 0 during period 1, the running time during period 2,
            // and the full length from period 3 on, overtime included.
            const int32_t n = static_cast<int32_t>(split) - 3;
            v = p < n ? 0.0f : p == n ? current : L;
            break;
        }
        case 9: v = p <= 2 ? static_cast<float>(p - 1) * L + current : 2.0f * L; break;
        // In period 3 with 500 of 720 s left this is 0 * 720 + 220 = 220, while split 9 stays at
        // 1440. Overtime adds nothing to either half.
        case 10: v = p < 3 ? 0.0f : p <= kRegulationPeriods ? static_cast<float>(p - 3) * L + current : 2.0f * L; break;
        case 11: v = p <= kRegulationPeriods ? 0.0f : overtimes * overtimeLength + current; break;
        default: return 0;
    }
    *seconds = Truncate(v);
    return 1;
}

const DIRVALUE_KIND_ENTRY* GameKinds_GetKindTables(uint32_t* count)
{
    *count = static_cast<uint32_t>(sizeof kKinds / sizeof kKinds[0]);
    // The table is static and stays owned here; callers read it and never free it.
    return kKinds;
}

// Gives a code from 1 to 17 for the listed days and -1 for any other. Within a month the
// conditions cannot both hold for one date, so the order of the tests does not affect the result.
int32_t GameKinds_SpecialDay(uint32_t packedDate)
{
    const int32_t year = Date_GetYear(packedDate);
    const int32_t day = static_cast<int32_t>(Date_GetDay(packedDate));
    const int32_t weekday = Date_GetWeekday(packedDate);
    constexpr int32_t kSunday = 0, kMonday = 1, kThursday = 4;
    // The third Monday of a month always falls on the 15th to the 21st, since the first is on the
    // 1st to the 7th. The other weekday tests work alike: 8 to 14 is the second, 22 to 28 the
    // fourth, and above 24 in a month of 31 days the last.
    const bool monday15to21 = weekday == kMonday && day >= 15 && day <= 21;
    switch (Date_GetMonth(packedDate)) {
        case 0:
            if (day == 1) return 4;
            if (monday15to21) return 13;
            break;
        case 1:
            if (day == 2) return 6;
            if (day == 14) return 7;
            if (monday15to21) return 14;
            break;
        case 2:
            if (day == 17) return 8;
            // Code 5 moves from year to year and follows no weekday rule here, so its dates are
            // listed singly for 2004 to 2008, split between this month and the next. In other
            // years the code is never given.
            if ((year == 2005 && day == 27) || (year == 2008 && day == 23)) return 5;
            break;
        case 3:
            if (day == 1) return 9;
            if ((year == 2004 && day == 11) || (year == 2006 && day == 16) || (year == 2007 && day == 8)) return 5;
            break;
        case 4:
            if (day == 5) return 17;
            if (weekday == kMonday && day > 24) return 15;
            if (weekday == kSunday && day >= 8 && day <= 14) return 10;
            break;
        case 5:
            if (weekday == kSunday && day >= 15 && day <= 21) return 11;
            break;
        case 9:
            if (day == 31) return 16;
            break;
        case 10:
            if (day == 11) return 12;
            if (weekday == kThursday && day >= 22 && day <= 28) return 1;
            break;
        case 11:
            if (day == 25) return 2;
            if (day == 31) return 3;
            break;
        default: break;
    }
    return -1;
}
