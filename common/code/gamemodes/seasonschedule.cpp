/*
 * Keeps the season's list of games as one array sorted by packed date, from which games are looked
 * up, counted, inserted and removed. The working array is the storage of template table 0 itself,
 * so templates must be registered before a season is loaded, built or restored, and edits change
 * that table in place. Day, team and range queries start from a binary search on the date and walk
 * forward, so they depend on ascending dates. A shared cursor marks how far the season has been
 * settled; edits keep it in step and refuse to insert before it.
 */
#include "common/code/gamemodes/seasonschedule.h"

#include <cstring>

#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/schedule.h"

namespace {

// Holds cursor <= count <= capacity <= templateCounts[0] after a load or an accepted restore. The
// clamps and range checks below exist to keep this chain, since array accesses rely on count
// alone.
struct SCHEDULE_MODULE {
    // Null until a load, build or restore points it at templates[0]; it is not separately
    // allocated and must not be freed here.
    SCHEDULE_GAME* games;
    SCHEDULE_GAME* templates[SCHEDULE_TEMPLATE_SLOTS];
    int32_t templateCounts[SCHEDULE_TEMPLATE_SLOTS];
    int32_t count;
    int32_t capacity;
    // Index of the first game not yet known to be settled; entries before it are not looked at
    // again by the search for the next unplayed date.
    int32_t cursor;
    // Points into games, so it goes stale when that array is replaced or its entries move.
    SCHEDULE_GAME* current;
    // This flag and the next are only stored for their accessors; the schedule's own logic reads
    // neither.
    int32_t simAll;
    int32_t menuAdvance;
};

SCHEDULE_MODULE g_schedule;
const char* g_loadError = "";

enum : uint32_t {
    EVENT_USER_GAME = 21,
    EVENT_ALL_STAR_NOTICE = 29,
    TEAM_KIND_ALL_STAR_A = 5,
    TEAM_KIND_ALL_STAR_B = 6,
};

// Clears the sequence number, leaving the minute that games sharing a start time have in common.
PACKED_DATE Base(PACKED_DATE date) { return date & ~static_cast<uint32_t>(SCHEDULE_SEQUENCE_MASK); }

// Compares league indices rather than team pointers, which saves a team lookup for each game
// walked. A null team plays in no game.
bool Plays(const SCHEDULE_GAME* g, const TEAM_RECORD* team)
{
    if (team == nullptr) return false;
    const int16_t league = static_cast<int16_t>(team->leagueIndex);
    return g->home == league || g->away == league;
}

// A skipped game counts as settled just like a final one, so it doesn't hold up the season.
bool Settled(const SCHEDULE_GAME* g) { return (g->flags & (SCHEDULE_FLAG_FINAL | SCHEDULE_FLAG_SKIPPED)) != 0; }

// Makes an entry empty: date 0 and team -1 on both sides. Only the low seven flag bits are
// cleared; higher bits survive.
void ResetEntry(SCHEDULE_GAME* g)
{
    g->date = 0;
    std::memset(g->homePoints, 0, 12);
    g->home = -1;
    g->away = -1;
    g->flags &= ~0x7Fu;
}

PACKED_DATE Midnight(PACKED_DATE date) { return Date_StripTime(date); }

}  // namespace

// The low 16 bits carry hour, minute and sequence number, so they are cut off for the day
// arithmetic and put back unchanged. Date 0 means no date and stays 0, as does a failed day step,
// rather than becoming a bare time.
PACKED_DATE Date_AddDaysKeepTime(PACKED_DATE date, int32_t n)
{
    if (date == 0) return 0;
    PACKED_DATE day = Date_AddDays(Date_StripTime(date), n);
    return day != 0 ? (day & ~0xFFFFu) | (date & 0xFFFFu) : 0;
}

// Also forgets the registered templates, so Schedule_SetTemplate has to run again before a
// schedule can be loaded.
void Schedule_ResetModule() { std::memset(&g_schedule, 0, sizeof g_schedule); }

// ---- Templates ----

void Schedule_SetTemplate(int32_t slot, SCHEDULE_GAME* table, int32_t count)
{
    if (slot < 0 || slot >= static_cast<int32_t>(SCHEDULE_TEMPLATE_SLOTS)) return;
    // A roster without the table clears the slot: the old pointer would lead into the image it replaced.
    g_schedule.templates[slot] = table;
    g_schedule.templateCounts[slot] = table != nullptr && count > 0 ? count : 0;
    // The working array aliases table 0, so replacing that table must move games along with it.
    // Clamping capacity, then count, then cursor matters, as each limit depends on the one before.
    if (slot == 0 && g_schedule.games != nullptr && g_schedule.games != table) {
        g_schedule.games = table;
        if (g_schedule.capacity > g_schedule.templateCounts[0]) g_schedule.capacity = g_schedule.templateCounts[0];
        if (g_schedule.count > g_schedule.capacity) g_schedule.count = g_schedule.capacity;
        if (g_schedule.cursor > g_schedule.count) g_schedule.cursor = g_schedule.count;
        g_schedule.current = nullptr;
    }
}

SCHEDULE_GAME* Schedule_GetTemplate(int32_t slot)
{
    return slot >= 0 && slot < static_cast<int32_t>(SCHEDULE_TEMPLATE_SLOTS) ? g_schedule.templates[slot] : nullptr;
}

int32_t Schedule_GetTemplateCount(int32_t slot)
{
    return slot >= 0 && slot < static_cast<int32_t>(SCHEDULE_TEMPLATE_SLOTS) ? g_schedule.templateCounts[slot] : 0;
}

// Type 0 uses table 0 in place, types 1 and 2 are copied over it, and other types give an empty
// schedule. With 10 stored games of which 2 are dropped, and a capacity of 6, type 0 compacts to 8
// and then keeps the first 6.
void Schedule_LoadTemplate(int32_t type, int32_t capacity)
{
    g_schedule.games = g_schedule.templates[0];
    // The working array lives in table 0's storage: it can hold no more than that table.
    const int32_t storage = g_schedule.templateCounts[0];
    if (capacity > storage) capacity = storage;
    if (capacity < 0) capacity = 0;
    g_schedule.capacity = capacity;
    g_schedule.cursor = 0;
    g_schedule.current = nullptr;
    g_schedule.count = 0;
    if (g_schedule.games == nullptr) {
        g_schedule.capacity = 0;
        return;
    }
    const SCHEDULE_GAME* source = nullptr;
    int32_t count = 0;
    switch (type) {
    case 0:
        // Compaction walks only up to count, so the whole table has to be in view before it runs.
        g_schedule.count = storage;
        Schedule_Compact();
        count = g_schedule.count;
        source = g_schedule.games;
        break;
    case 1:
    case 2:
        source = g_schedule.templates[type];
        count = source != nullptr ? g_schedule.templateCounts[type] : 0;
        break;
    default: break;
    }
    if (count > capacity) count = capacity;
    // Entries from count up to capacity are emptied, so old games can't show up when the count
    // later grows.
    for (int32_t i = 0; i < capacity; ++i) {
        if (i < count) {
            if (source != g_schedule.games) g_schedule.games[i] = source[i];
        } else {
            ResetEntry(&g_schedule.games[i]);
        }
    }
    g_schedule.count = count;
}

// Turns the template into a franchise season in place: flags and scores are cleared, team indices
// are mapped through teamMap and dates are adjusted. Since the results overwrite the input,
// entries must still hold template indices and dates on entry. teamMap needs 32 elements.
void Schedule_BuildFranchiseSeason(const int8_t* teamMap)
{
    g_schedule.games = g_schedule.templates[0];
    g_schedule.cursor = 0;
    g_schedule.current = nullptr;
    if (g_schedule.games == nullptr || teamMap == nullptr) return;
    // A capacity or count of zero means nothing was loaded yet; the whole table is taken, and
    // compaction trims it at the first invalid date.
    if (g_schedule.capacity == 0) g_schedule.capacity = g_schedule.templateCounts[0];
    if (g_schedule.count == 0) g_schedule.count = g_schedule.capacity;
    Schedule_Compact();
    bool moved = false;
    const int32_t season = GameMode_GetSeasonNumber();
    for (int32_t i = 0; i < g_schedule.count; ++i) {
        SCHEDULE_GAME* g = &g_schedule.games[i];
        g->flags &= ~(SCHEDULE_FLAG_FINAL | SCHEDULE_FLAG_OVERTIME | SCHEDULE_FLAG_UNUSED | SCHEDULE_FLAG_MARKED |
                      SCHEDULE_FLAG_SKIPPED);
        // Template team indices are small; anything else maps to no team.
        g->home = g->home >= 0 && g->home < 32 ? teamMap[g->home] : -1;
        g->away = g->away >= 0 && g->away < 32 ? teamMap[g->away] : -1;
        // Tests the mapped index, not the template's, and must follow the flag clearing above or
        // the mark would be lost.
        if (g->home == 30 || g->home == 31) g->flags |= SCHEDULE_FLAG_MARKED;
        std::memset(g->homePoints, 0, SCHEDULE_PERIODS);
        std::memset(g->awayPoints, 0, SCHEDULE_PERIODS);
        PACKED_DATE date = g->date;
        if (season != 0) Date_SetYear(&date, Date_GetYear(date) + 1);
        // Months count from 0, so 1 is February. In a year without a leap day, a game on February
        // 29 is rebuilt from the 28th plus one day and lands on March 1. Every later game then
        // moves a day too, so March 1 becomes March 2 and the order and spacing hold.
        const bool leapDay = Date_GetMonth(date) == 1 && Date_GetDay(date) == 29 && !Date_IsLeapYear(Date_GetYear(date));
        if (leapDay || moved) {
            // A day on; hour, minute and sequence number stay.
            const uint32_t time = date & 0xFFFFu;
            PACKED_DATE next = Date_NextDay(Date_Make(Date_GetYear(date), Date_GetMonth(date), leapDay ? 28 : Date_GetDay(date), 0, 0));
            date = (next & ~0xFFFFu) | time;
            moved = true;
        }
        g->date = date;
        // The teams are resolved only now because the lookups use the mapped indices, and the
        // events below use the final date.
        TEAM_RECORD* home = ScheduleGame_GetHomeTeam(g);
        TEAM_RECORD* away = ScheduleGame_GetAwayTeam(g);
        if (GameMode_IsUserTeam(home) || GameMode_IsUserTeam(away)) Calendar_AddEvent(EVENT_USER_GAME, 1, g->date + 1, 0);
        if (home != nullptr && away != nullptr &&
            ((home->kind == TEAM_KIND_ALL_STAR_A && away->kind == TEAM_KIND_ALL_STAR_B) ||
             (home->kind == TEAM_KIND_ALL_STAR_B && away->kind == TEAM_KIND_ALL_STAR_A)))
            Calendar_AddEvent(EVENT_ALL_STAR_NOTICE, 1, Date_AddDaysKeepTime(g->date, -10), 0);
    }
}

// ---- Queries ----

int32_t Schedule_GetCount() { return g_schedule.games != nullptr ? g_schedule.count : 0; }
int32_t Schedule_GetCapacity() { return g_schedule.capacity; }

// Returns the index of an exact match, or else of the first later game, which is also where a new
// game would go. The result equals the count when all games are earlier, so callers check it
// before indexing.
int32_t Schedule_FindDateIndex(PACKED_DATE date)
{
    int32_t low = 0, high = Schedule_GetCount();
    while (low < high) {
        int32_t middle = (low + high) / 2;
        PACKED_DATE d = g_schedule.games[middle].date;
        if (d == date) return middle;
        if (d < date)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// The online mode is scanned from the start, so a match there doesn't depend on date order. Other
// modes use the binary search and accept only an exact date, sequence number included.
int32_t Schedule_FindGameIndex(PACKED_DATE date)
{
    const int32_t count = Schedule_GetCount();
    if (GameMode_GetType() == LEAGUE_MODE_ONLINE) {
        for (int32_t i = 0; i < count; ++i)
            if (g_schedule.games[i].date == date) return i;
        return -1;
    }
    int32_t i = Schedule_FindDateIndex(date);
    return i < count && g_schedule.games[i].date == date ? i : -1;
}

SCHEDULE_GAME* Schedule_FindGame(PACKED_DATE date)
{
    int32_t i = Schedule_FindGameIndex(date);
    return i >= 0 ? &g_schedule.games[i] : nullptr;
}

SCHEDULE_GAME* Schedule_GetGameByIndex(int32_t index)
{
    return index >= 0 && index < Schedule_GetCount() ? &g_schedule.games[index] : nullptr;
}

SCHEDULE_GAME* Schedule_GetFirstGame() { return Schedule_GetGameByIndex(0); }
SCHEDULE_GAME* Schedule_GetLastGame() { return Schedule_GetGameByIndex(Schedule_GetCount() - 1); }

// Moves the cursor past settled games and stores it, so repeated calls don't rescan the season.
// Returns 0 when no unplayed game is left.
PACKED_DATE Schedule_GetNextUnplayedDate()
{
    const int32_t count = Schedule_GetCount();
    int32_t i = g_schedule.cursor < 0 ? 0 : g_schedule.cursor;
    while (i < count && Settled(&g_schedule.games[i])) ++i;
    g_schedule.cursor = i < count ? i : count;
    return i < count ? g_schedule.games[i].date : 0;
}

int32_t Schedule_GetCursor() { return g_schedule.cursor; }
void Schedule_SetCursor(int32_t cursor) { g_schedule.cursor = cursor; }

// The pointer may still be set in the two modes without a league, but it is withheld there.
SCHEDULE_GAME* Schedule_GetCurrentGame()
{
    const int32_t mode = GameMode_GetType();
    if (mode == LEAGUE_MODE_NONE || mode == LEAGUE_MODE_NONE_SAVED) return nullptr;
    return g_schedule.current;
}

void Schedule_SetCurrentGame(SCHEDULE_GAME* game) { g_schedule.current = game; }

TEAM_RECORD* ScheduleGame_GetHomeTeam(const SCHEDULE_GAME* game) { return game != nullptr ? GameMode_GetTeam(game->home) : nullptr; }
TEAM_RECORD* ScheduleGame_GetAwayTeam(const SCHEDULE_GAME* game) { return game != nullptr ? GameMode_GetTeam(game->away) : nullptr; }

// The range is half open: a game exactly at from counts, one exactly at to doesn't, so adjoining
// ranges never count a game twice.
int32_t Schedule_CountGamesInRange(PACKED_DATE from, PACKED_DATE to)
{
    const int32_t count = Schedule_GetCount();
    int32_t n = 0;
    for (int32_t i = Schedule_FindDateIndex(from); i < count && g_schedule.games[i].date < to; ++i) ++n;
    return n;
}

int32_t Schedule_CountGamesOnDay(PACKED_DATE date)
{
    if (!Date_IsValid(date)) return 0;
    PACKED_DATE midnight = Midnight(date);
    return Schedule_CountGamesInRange(midnight, Date_NextDay(midnight));
}

// n counts from 0 at the first game at or after date and isn't stopped by the end of the day. To
// stay within the day, pass its midnight and keep n below Schedule_CountGamesOnDay.
SCHEDULE_GAME* Schedule_GetGameOnDay(PACKED_DATE date, int32_t n)
{
    if (n < 0) return nullptr;
    return Schedule_GetGameByIndex(Schedule_FindDateIndex(date) + n);
}

int32_t Schedule_CountUserGamesInRange(PACKED_DATE from, PACKED_DATE to)
{
    const int32_t count = Schedule_GetCount();
    int32_t n = 0;
    for (int32_t i = Schedule_FindDateIndex(from); i < count && g_schedule.games[i].date < to; ++i) {
        const SCHEDULE_GAME* g = &g_schedule.games[i];
        if (g->date < from) continue;
        // Marked games count whether played or not; a user team's game counts only until it is
        // final.
        if ((g->flags & SCHEDULE_FLAG_MARKED) != 0 ||
            ((g->flags & SCHEDULE_FLAG_FINAL) == 0 &&
             (GameMode_IsUserTeam(ScheduleGame_GetHomeTeam(g)) || GameMode_IsUserTeam(ScheduleGame_GetAwayTeam(g)))))
            ++n;
    }
    return n;
}

int32_t Schedule_CountUserGamesOnDay(PACKED_DATE date)
{
    if (!Date_IsValid(date)) return 0;
    PACKED_DATE midnight = Midnight(date);
    return Schedule_CountUserGamesInRange(midnight, Date_NextDay(midnight));
}

int32_t Schedule_CountTeamGamesInRange(PACKED_DATE from, PACKED_DATE to, const TEAM_RECORD* team)
{
    const int32_t count = Schedule_GetCount();
    int32_t n = 0;
    for (int32_t i = Schedule_FindDateIndex(from); i < count && g_schedule.games[i].date < to; ++i)
        if (Plays(&g_schedule.games[i], team)) ++n;
    return n;
}

// Searches from the given time to the end of that day, so games earlier on the day are missed
// unless date is midnight.
SCHEDULE_GAME* Schedule_FindTeamGameOnDay(PACKED_DATE date, const TEAM_RECORD* team)
{
    const int32_t count = Schedule_GetCount();
    const PACKED_DATE end = Date_WithEndOfDayTime(date);
    for (int32_t i = Schedule_FindDateIndex(date); i < count && g_schedule.games[i].date <= end; ++i)
        if (Plays(&g_schedule.games[i], team)) return &g_schedule.games[i];
    return nullptr;
}

SCHEDULE_GAME* Schedule_FindNthTeamGameFrom(PACKED_DATE date, int32_t n, const TEAM_RECORD* team)
{
    const int32_t count = Schedule_GetCount();
    // The short circuit lowers n only on the team's own games, so n = 0 gives the first and n = 2
    // the third.
    for (int32_t i = Schedule_FindDateIndex(date); i < count; ++i)
        if (Plays(&g_schedule.games[i], team) && n-- == 0) return &g_schedule.games[i];
    return nullptr;
}

SCHEDULE_GAME* Schedule_FindNextGameOfTeam(PACKED_DATE date, const TEAM_RECORD* team)
{
    const int32_t count = Schedule_GetCount();
    if (team == nullptr || count == 0) return nullptr;
    for (int32_t i = Schedule_FindDateIndex(date); i < count; ++i) {
        SCHEDULE_GAME* g = &g_schedule.games[i];
        // An exact match is passed over, which lets a caller step through a team's games by
        // feeding back the last date.
        if (g->date <= date) continue;
        if (ScheduleGame_GetHomeTeam(g) == team || ScheduleGame_GetAwayTeam(g) == team) return g;
    }
    return nullptr;
}

// The date must be that of an existing game, though not necessarily one of this team; otherwise
// the result is null.
SCHEDULE_GAME* Schedule_FindPrevGameOfTeam(PACKED_DATE date, const TEAM_RECORD* team)
{
    int32_t at = Schedule_FindGameIndex(date);
    if (at < 0 || team == nullptr) return nullptr;
    for (int32_t i = at - 1; i >= 0; --i) {
        SCHEDULE_GAME* g = &g_schedule.games[i];
        if (ScheduleGame_GetHomeTeam(g) == team || ScheduleGame_GetAwayTeam(g) == team) return g;
    }
    return nullptr;
}

// Counts games after from, up to and including to; a game exactly at from is left out. The walk
// ends at the team's first game that isn't final, even if later ones are. Equal scores count as a
// loss. Either output pointer may be null.
void Schedule_CountTeamWinsLosses(const TEAM_RECORD* team, PACKED_DATE from, PACKED_DATE to, int32_t* wins,
                                  int32_t* losses)
{
    int32_t w = 0, l = 0;
    PACKED_DATE at = from;
    // Every step moves strictly later, so the walk ends within the count.
    for (int32_t k = 0; k <= Schedule_GetCount(); ++k) {
        const SCHEDULE_GAME* g = Schedule_FindNextGameOfTeam(at, team);
        if (g == nullptr || g->date > to || (g->flags & SCHEDULE_FLAG_FINAL) == 0) break;
        at = g->date;
        int32_t home = Roster_SumFirstFive(g), away = Roster_SumSecondFive(g);
        bool won = ScheduleGame_GetHomeTeam(g) == team ? away < home : home < away;
        if (won)
            ++w;
        else
            ++l;
    }
    if (wins != nullptr) *wins = w;
    if (losses != nullptr) *losses = l;
}

// Weeks count from 0 at the week of the first game: three days after that week's start gives 0,
// ten days gives 1. Returns -1 without games, or when today isn't past the first week's start.
int32_t Schedule_GetWeekNumber()
{
    const SCHEDULE_GAME* first = Schedule_GetFirstGame();
    if (first == nullptr) return -1;
    PACKED_DATE week = Date_ToWeekStart(first->date);
    const PACKED_DATE today = GameMode_GetCurrentDate();
    int32_t n = 0;
    // A season spans well under a thousand weeks.
    while (week < today && n < 1000) {
        week = Date_NextWeek(week);
        ++n;
    }
    return n - 1;
}

// position receives how many games were walked, the found one included: 3 if the third game from
// date is marked. Without a marked game it is the number of games left.
SCHEDULE_GAME* Schedule_FindNextMarkedGame(PACKED_DATE date, int32_t* position)
{
    const int32_t count = Schedule_GetCount();
    int32_t n = 0;
    for (int32_t i = Schedule_FindDateIndex(date); i < count; ++i) {
        SCHEDULE_GAME* g = &g_schedule.games[i];
        ++n;
        if ((g->flags & SCHEDULE_FLAG_MARKED) != 0) {
            if (position != nullptr) *position = n;
            return g;
        }
    }
    if (position != nullptr) *position = n;
    return nullptr;
}

// ---- Edits ----

void ScheduleGame_Reset(int32_t index)
{
    if (g_schedule.games != nullptr && index >= 0 && index < g_schedule.capacity) ResetEntry(&g_schedule.games[index]);
}

// Gives the new game the next free sequence number of its minute, keeping dates unique and sorted.
// If the minute holds sequences 1 and 2, the game goes behind them as 3; in an empty minute it
// gets 1. Returns null when the array is full or the place lies before the cursor, where the
// search for unplayed games wouldn't find it.
SCHEDULE_GAME* Schedule_InsertGame(PACKED_DATE date)
{
    if (g_schedule.games == nullptr || g_schedule.count >= g_schedule.capacity) return nullptr;
    int32_t at = Schedule_FindDateIndex(date);
    if (at < g_schedule.cursor) return nullptr;
    PACKED_DATE base = Base(date);
    uint32_t last = 0;
    int32_t stop = at;
    while (stop < g_schedule.count && Base(g_schedule.games[stop].date) == base) {
        last = Date_GetSequence(g_schedule.games[stop].date);
        ++stop;
        if (last >= 31) {
            // The minute is full: the game goes to the next minute's sequence.
            base += 32;
            last = 0;
        }
    }
    if (stop < g_schedule.cursor) return nullptr;
    std::memmove(&g_schedule.games[stop + 1], &g_schedule.games[stop],
                 static_cast<size_t>(g_schedule.count - stop) * sizeof(SCHEDULE_GAME));
    ResetEntry(&g_schedule.games[stop]);
    g_schedule.count += 1;
    g_schedule.games[stop].date = base + last + 1;
    return &g_schedule.games[stop];
}

int32_t Schedule_RemoveGame(PACKED_DATE date)
{
    int32_t at = Schedule_FindGameIndex(date);
    if (at < 0) return 0;
    std::memmove(&g_schedule.games[at], &g_schedule.games[at + 1],
                 static_cast<size_t>(g_schedule.count - at - 1) * sizeof(SCHEDULE_GAME));
    // A removal before the cursor shifts the games down by one, so the cursor follows to stay on
    // the same game.
    if (at < g_schedule.cursor) g_schedule.cursor -= 1;
    g_schedule.count -= 1;
    // The move leaves a duplicate of the last game behind the new end, which is emptied here.
    ResetEntry(&g_schedule.games[g_schedule.count]);
    // Any removal drops the current game, since its pointer might now address a different one.
    if (g_schedule.current != nullptr) g_schedule.current = nullptr;
    return 1;
}

void Schedule_SetCount(int32_t count)
{
    if (count < 0) count = 0;
    if (count > g_schedule.capacity) count = g_schedule.capacity;
    g_schedule.count = count;
}

// Removes series and dropped games and cuts the list at the first invalid date. The index stays
// put after a removal because the next game has moved into its place.
void Schedule_Compact()
{
    if (g_schedule.games == nullptr) return;
    int32_t i = 0;
    while (i < g_schedule.count && Date_IsValid(g_schedule.games[i].date)) {
        if ((g_schedule.games[i].flags & (SCHEDULE_FLAG_SERIES | SCHEDULE_FLAG_DROPPED)) != 0)
            Schedule_RemoveGame(g_schedule.games[i].date);
        else
            ++i;
    }
    g_schedule.count = i;
}

int32_t Schedule_GetStateSize() { return SCHEDULE_STATE_SIZE; }

// Stores only the three counters, not the games; those have to be back in table 0 by other means.
void Schedule_SaveState(void* record)
{
    SCHEDULE_STATE_RECORD r = {g_schedule.capacity, g_schedule.cursor, g_schedule.count};
    std::memcpy(record, &r, sizeof r);
}

// Table 0 must already be registered, as its size limits the capacity. All checks come before the
// first assignment, so a refused record leaves the schedule as it was and sets only the error
// text.
int32_t Schedule_RestoreState(const void* record)
{
    SCHEDULE_STATE_RECORD r;
    std::memcpy(&r, record, sizeof r);
    if (r.capacity < 0 || r.capacity > g_schedule.templateCounts[0]) {
        g_loadError = "schedule capacity exceeds the template storage";
        return 0;
    }
    if (r.count < 0 || r.count > r.capacity || r.cursor < 0 || r.cursor > r.count) {
        g_loadError = "schedule count or cursor exceeds its capacity";
        return 0;
    }
    g_schedule.capacity = r.capacity;
    g_schedule.cursor = r.cursor;
    g_schedule.count = r.count;
    g_schedule.games = g_schedule.templates[0];
    g_schedule.current = nullptr;
    g_loadError = "";
    return 1;
}

const char* Schedule_GetLoadError() { return g_loadError; }
void Schedule_SetSimAllFlag(int32_t on) { g_schedule.simAll = on; }
int32_t Schedule_GetSimAllFlag() { return g_schedule.simAll; }
void Schedule_ClearSimAllFlag() { g_schedule.simAll = 0; }
void Schedule_SetMenuAdvanceFlag(int32_t on) { g_schedule.menuAdvance = on; }
int32_t Schedule_GetMenuAdvanceFlag() { return g_schedule.menuAdvance; }
