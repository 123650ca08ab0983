/*
 * Holds the shared state of the league code: a cache of objects built from league data, the record
 * of the current league, the chosen games and a queue of notices. Getters go through
 * LeagueCache_Get, which serves a fresh slot or builds the object in a slot it picks. Invalidation
 * merely marks slots stale; the next read rebuilds them in place. The objects are fixed storage,
 * so a returned pointer stays addressable, but its contents change when its slot is rebuilt or
 * passes to another league. Changing the current league marks the whole cache stale.
 */
#include "common/code/leaguedata/leaguerecord.h"

#include <cstring>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/leaguedata/leaguestandings.h"
#include "common/code/leaguedata/powerranking.h"
#include "common/code/leaguedata/season.h"
#include "common/code/leaguedata/seats.h"
#include "common/code/leaguedata/tourney.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/standings.h"
#include "common/code/online/leagueentry.h"
#include "common/code/online/onlineticker.h"
#include "common/code/online/onlinerequirements.h"
#include "common/code/onlineclient/onlineleague.h"
#include "core/random.h"

namespace {

// Slot ranges of the kinds (slot 0 unused).
struct KIND_RANGE {
    // Both ends are inclusive, so a kind has last - first + 1 slots.
    int32_t first;
    int32_t last;
};
// Indexed by kind, so the rows must follow the numbering of the kinds. The width of each range
// must also match the number of objects that CACHE holds for that kind.
constexpr KIND_RANGE kRanges[LEAGUE_CACHE_KIND_COUNT] = {
    {0, -1},    // no kind 0
    {1, 2},     // users
    {3, 3},     // season schedule
    {4, 4},     // tournament schedule
    {5, 5},     // dates
    {6, 6},     // teams in standings order
    {7, 7},     // team statistics
    {8, 9},     // my seat
    {10, 19},   // next opponent's record
    {20, 29},   // my next game
    {30, 30},   // power ranking
    {31, 31},   // my side's record
};
static_assert(sizeof(kRanges) / sizeof(kRanges[0]) == LEAGUE_CACHE_KIND_COUNT);

struct SLOT {
    // The league handle the object was built for; 0 marks a free slot.
    uint32_t owner;
    // Nonzero means the object must be built again before it is served.
    int32_t stale;
};

struct CACHE {
    SLOT slots[LEAGUE_CACHE_SLOTS];
    int32_t busy;
    // The slot that last answered each kind, whether from a hit or a build; 0 means none yet,
    // which works because slot 0 is unused.
    int32_t lastSlot[LEAGUE_CACHE_KIND_COUNT];
    uint32_t builds[LEAGUE_CACHE_KIND_COUNT];
    // The objects, one per slot of each kind.
    LEAGUEDATA_USERLIST users[2];
    LEAGUEDATA_SEASON_SCHEDULE schedule;
    LEAGUEDATA_TOURNEY_SCHEDULE tourney;
    LEAGUEDATA_DATETIMELIST dates;
    LEAGUEDATA_TEAMLIST teams;
    LEAGUEDATA_TEAM_STATSLIST stats;
    LEAGUEDATA_USER myUser[2];
    LEAGUEDATA_TEAM_RECORD_PAIR nextOpponent[10];
    LEAGUEDATA_MATCHUP myMatchup[10];
    LEAGUEDATA_POWERRANKING_HTABLE ranking;
    LEAGUEDATA_TEAM_RECORD_PAIR mySide;
};

// Ring buffer. When read and write are equal the ring may be empty or full, and count tells the
// two apart.
struct NOTICES {
    LEAGUE_NOTICE entries[LEAGUE_NOTICE_CAPACITY];
    int32_t read;
    int32_t write;
    int32_t count;
};

// State that is wiped as one by OnlineLeague_ClearRecord; a handle of 0 in current or pending
// means no league.
struct RECORD {
    uint32_t current;
    uint32_t pending;
    int32_t noticeType;
    int32_t selected;
    int32_t flags[LEAGUE_FLAG_COUNT];
};

// Slots must start stale as well as free. Plain zeroes would make an object that was never built
// look fresh.
CACHE g_cache = [] {
    CACHE c{};
    for (SLOT& s : c.slots) s = {0, 1};
    return c;
}();
NOTICES g_notices;
RECORD g_record;
LEAGUEDATA_MATCHUP g_selectedGame[2];
LEAGUEDATA_MATCHUP g_setupMatchup;

// Turns a slot number into a position within its kind: slot 23 of the 20 to 29 range gives 3, so
// the fourth entry of myMatchup. Kinds with one slot need no position.
void* ObjectOf(int32_t kind, int32_t slot)
{
    const int32_t k = slot - kRanges[kind].first;
    switch (kind) {
        case LEAGUE_CACHE_USERS: return &g_cache.users[k];
        case LEAGUE_CACHE_SCHEDULE: return &g_cache.schedule;
        case LEAGUE_CACHE_TOURNEY: return &g_cache.tourney;
        case LEAGUE_CACHE_DATES: return &g_cache.dates;
        case LEAGUE_CACHE_TEAMS: return &g_cache.teams;
        case LEAGUE_CACHE_TEAM_STATS: return &g_cache.stats;
        case LEAGUE_CACHE_MY_USER: return &g_cache.myUser[k];
        case LEAGUE_CACHE_NEXT_OPPONENT: return &g_cache.nextOpponent[k];
        case LEAGUE_CACHE_MY_MATCHUP: return &g_cache.myMatchup[k];
        case LEAGUE_CACHE_POWER_RANKING: return &g_cache.ranking;
        case LEAGUE_CACHE_MY_SIDE: return &g_cache.mySide;
        default: return nullptr;
    }
}

// The casts must agree with the type that ObjectOf returns for the kind and with the type its
// getter asks for. Nothing checks this through the void pointer, so a new kind has to be added in
// all of these places.
void Build(int32_t kind, void* object, uint32_t league)
{
    switch (kind) {
        case LEAGUE_CACHE_USERS:
            LeagueUsers_FromLeague(static_cast<LEAGUEDATA_USERLIST*>(object), league, nullptr);
            break;
        case LEAGUE_CACHE_SCHEDULE:
            LeagueSeason_BuildFromLeague(static_cast<LEAGUEDATA_SEASON_SCHEDULE*>(object), league, nullptr);
            break;
        case LEAGUE_CACHE_TOURNEY:
            LeagueTourney_BuildFromLeague(static_cast<LEAGUEDATA_TOURNEY_SCHEDULE*>(object), league, nullptr);
            break;
        case LEAGUE_CACHE_DATES:
            LeagueDates_FromCurrentRecords(static_cast<LEAGUEDATA_DATETIMELIST*>(object), league, nullptr);
            break;
        case LEAGUE_CACHE_TEAMS:
            LeagueTeams_BuildStandings(static_cast<LEAGUEDATA_TEAMLIST*>(object), league, nullptr);
            break;
        case LEAGUE_CACHE_TEAM_STATS:
            LeagueStats_BuildFromLeague(static_cast<LEAGUEDATA_TEAM_STATSLIST*>(object), league, nullptr);
            break;
        case LEAGUE_CACHE_MY_USER:
            LeagueUsers_FindFirstWithoutId(static_cast<LEAGUEDATA_USER*>(object), league, nullptr);
            break;
        case LEAGUE_CACHE_NEXT_OPPONENT:
            LeagueStats_GetNextOpponentRecord(static_cast<LEAGUEDATA_TEAM_RECORD_PAIR*>(object), league, nullptr);
            break;
        case LEAGUE_CACHE_MY_MATCHUP:
            LeagueGames_FindNextGame(static_cast<LEAGUEDATA_MATCHUP*>(object), league, nullptr);
            break;
        case LEAGUE_CACHE_POWER_RANKING:
            PowerRanking_BuildFromLeague(static_cast<LEAGUEDATA_POWERRANKING_HTABLE*>(object), league, nullptr);
            break;
        case LEAGUE_CACHE_MY_SIDE:
            LeagueStats_GetMyRecord(static_cast<LEAGUEDATA_TEAM_RECORD_PAIR*>(object), league, nullptr);
            break;
        default: break;
    }
}

// Kind 0 must be kept out: its range 0 to -1 has a width of 0, and the random choice of a slot
// would divide by it.
bool ValidKind(int32_t kind) { return kind >= 1 && kind < LEAGUE_CACHE_KIND_COUNT; }

template <typename T>
const T* Get(int32_t kind, uint32_t league)
{
    // Since 0 marks free slots, a lookup for league 0 would match them as if they belonged to it;
    // it stops here instead.
    if (league == 0) return nullptr;
    return static_cast<const T*>(LeagueCache_Get(kind, league));
}

}  // namespace

// Looks for a slot in falling order of preference: a fresh one of this league, a stale one of this
// league, a free one, a stale one of another league, and last a random one. A hit costs no build;
// the other cases build synchronously before returning. An invalid kind gives null.
void* LeagueCache_Get(int32_t kind, uint32_t league)
{
    if (!ValidKind(kind)) return nullptr;
    const KIND_RANGE range = kRanges[kind];
    int32_t staleOwn = -1;
    for (int32_t s = range.first; s <= range.last; ++s) {
        if (g_cache.slots[s].owner != league) continue;
        if (g_cache.slots[s].stale == 0) {
            g_cache.lastSlot[kind] = s;
            return ObjectOf(kind, s);
        }
        // Remembered but not taken at once, since a later slot in the range may still hold a fresh
        // copy.
        staleOwn = s;
    }
    // Reusing the league's own stale slot keeps it from filling a second one while its old copy
    // lingers.
    int32_t slot = staleOwn;
    for (int32_t s = range.first; slot < 0 && s <= range.last; ++s) {
        if (g_cache.slots[s].owner == 0) slot = s;
    }
    for (int32_t s = range.first; slot < 0 && s <= range.last; ++s) {
        if (g_cache.slots[s].stale != 0) slot = s;
    }
    // Reached only when all slots of the kind are fresh and belong to other leagues, so one of
    // them is evicted. For the range 8 to 9 the result is 8 + r % 2; a kind with one slot gives r
    // % 1, which is 0.
    if (slot < 0) {
        const uint32_t r = static_cast<uint32_t>(Rand_GlobalNext64());
        slot = range.first + static_cast<int32_t>(r % static_cast<uint32_t>(range.last - range.first + 1));
    }
    void* object = ObjectOf(kind, slot);
    // Claimed before building, so a builder that asks for another kind never takes this slot.
    g_cache.slots[slot].owner = league;
    g_cache.slots[slot].stale = 1;
    // A builder must not ask for its own kind and league. The slot still reads as stale at this
    // point, so the request would start another build into the same object, without end.
    Build(kind, object, league);
    ++g_cache.builds[kind];
    g_cache.slots[slot].owner = league;
    g_cache.slots[slot].stale = 0;
    g_cache.lastSlot[kind] = slot;
    return object;
}

// The slot keeps its owner and its object. Pointers handed out earlier still show the old data
// until the next read for that league rebuilds it.
void LeagueCache_InvalidateKind(int32_t kind, uint32_t league)
{
    if (!ValidKind(kind)) return;
    for (int32_t s = kRanges[kind].first; s <= kRanges[kind].last; ++s) {
        if (g_cache.slots[s].owner == league) g_cache.slots[s].stale = 1;
    }
}

void LeagueCache_InvalidateAll()
{
    for (SLOT& s : g_cache.slots) s.stale = 1;
}

// Frees the slots and clears the counters, while the built objects keep their old contents. These
// are not served again, because each slot is now stale.
void LeagueCache_Reset()
{
    for (SLOT& s : g_cache.slots) s = {0, 1};
    g_cache.busy = 0;
    for (int32_t& s : g_cache.lastSlot) s = 0;
    for (uint32_t& b : g_cache.builds) b = 0;
}

// The content of the notice is ignored: whatever arrived, all kinds of all leagues are rebuilt on
// their next read.
void LeagueCache_OnNotice(const void*) { LeagueCache_InvalidateAll(); }
void LeagueCache_SetBusy(int32_t busy) { g_cache.busy = busy; }
int32_t LeagueCache_IsBusy() { return g_cache.busy; }

int32_t LeagueCache_GetLastSlot(int32_t kind) { return ValidKind(kind) ? g_cache.lastSlot[kind] : 0; }

uint32_t LeagueCache_GetSlotOwner(int32_t slot)
{
    return slot >= 0 && slot < LEAGUE_CACHE_SLOTS ? g_cache.slots[slot].owner : 0;
}

// A slot number out of range reports stale, in line with a slot that holds nothing usable.
int32_t LeagueCache_IsSlotStale(int32_t slot)
{
    return slot >= 0 && slot < LEAGUE_CACHE_SLOTS ? g_cache.slots[slot].stale : 1;
}

uint32_t LeagueCache_GetBuildCount(int32_t kind) { return ValidKind(kind) ? g_cache.builds[kind] : 0; }

// clang-format off
const LEAGUEDATA_USERLIST* OnlineLeague_GetUsersOf(uint32_t l) { return Get<LEAGUEDATA_USERLIST>(LEAGUE_CACHE_USERS, l); }
// In each pair below, the short form passes the current handle to the one ending in Of. Without a
// current league that handle is 0, and the answer is null without touching the cache.
const LEAGUEDATA_USERLIST* OnlineLeague_GetUsers() { return OnlineLeague_GetUsersOf(g_record.current); }
const LEAGUEDATA_SEASON_SCHEDULE* OnlineLeague_GetScheduleOf(uint32_t l) { return Get<LEAGUEDATA_SEASON_SCHEDULE>(LEAGUE_CACHE_SCHEDULE, l); }
const LEAGUEDATA_SEASON_SCHEDULE* OnlineLeague_GetSchedule() { return OnlineLeague_GetScheduleOf(g_record.current); }
const LEAGUEDATA_TOURNEY_SCHEDULE* OnlineLeague_GetMatchupSummaryOf(uint32_t l) { return Get<LEAGUEDATA_TOURNEY_SCHEDULE>(LEAGUE_CACHE_TOURNEY, l); }
const LEAGUEDATA_TOURNEY_SCHEDULE* OnlineLeague_GetMatchupSummary() { return OnlineLeague_GetMatchupSummaryOf(g_record.current); }
const LEAGUEDATA_DATETIMELIST* OnlineLeague_GetGamesOf(uint32_t l) { return Get<LEAGUEDATA_DATETIMELIST>(LEAGUE_CACHE_DATES, l); }
const LEAGUEDATA_DATETIMELIST* OnlineLeague_GetGames() { return OnlineLeague_GetGamesOf(g_record.current); }
const LEAGUEDATA_TEAMLIST* OnlineLeague_GetTeamsOf(uint32_t l) { return Get<LEAGUEDATA_TEAMLIST>(LEAGUE_CACHE_TEAMS, l); }
const LEAGUEDATA_TEAMLIST* OnlineLeague_GetTeams() { return OnlineLeague_GetTeamsOf(g_record.current); }
const LEAGUEDATA_TEAM_STATSLIST* OnlineLeague_GetTeamStatsOf(uint32_t l) { return Get<LEAGUEDATA_TEAM_STATSLIST>(LEAGUE_CACHE_TEAM_STATS, l); }
const LEAGUEDATA_TEAM_STATSLIST* OnlineLeague_GetTeamStats() { return OnlineLeague_GetTeamStatsOf(g_record.current); }
const LEAGUEDATA_USER* OnlineLeague_GetMyUserOf(uint32_t l) { return Get<LEAGUEDATA_USER>(LEAGUE_CACHE_MY_USER, l); }
const LEAGUEDATA_USER* OnlineLeague_GetMyUser() { return OnlineLeague_GetMyUserOf(g_record.current); }
const LEAGUEDATA_TEAM_RECORD_PAIR* OnlineLeague_GetNextOpponentOf(uint32_t l) { return Get<LEAGUEDATA_TEAM_RECORD_PAIR>(LEAGUE_CACHE_NEXT_OPPONENT, l); }
const LEAGUEDATA_TEAM_RECORD_PAIR* OnlineLeague_GetNextOpponent() { return OnlineLeague_GetNextOpponentOf(g_record.current); }
const LEAGUEDATA_MATCHUP* OnlineLeague_GetMyMatchupOf(uint32_t l) { return Get<LEAGUEDATA_MATCHUP>(LEAGUE_CACHE_MY_MATCHUP, l); }
const LEAGUEDATA_MATCHUP* OnlineLeague_GetMyMatchup() { return OnlineLeague_GetMyMatchupOf(g_record.current); }
const LEAGUEDATA_POWERRANKING_HTABLE* OnlineLeague_GetPowerRankingOf(uint32_t l) { return Get<LEAGUEDATA_POWERRANKING_HTABLE>(LEAGUE_CACHE_POWER_RANKING, l); }
const LEAGUEDATA_POWERRANKING_HTABLE* OnlineLeague_GetPowerRanking() { return OnlineLeague_GetPowerRankingOf(g_record.current); }
const LEAGUEDATA_TEAM_RECORD_PAIR* OnlineLeague_GetMySideOf(uint32_t l) { return Get<LEAGUEDATA_TEAM_RECORD_PAIR>(LEAGUE_CACHE_MY_SIDE, l); }
const LEAGUEDATA_TEAM_RECORD_PAIR* OnlineLeague_GetMySide() { return OnlineLeague_GetMySideOf(g_record.current); }
// clang-format on

void OnlineLeague_ClearRecord()
{
    // The cache is left alone. Its slots are keyed by league handle, and with current at 0 the
    // short getters return null anyway.
    g_record = RECORD{};
    LeagueNotices_Reset();
}

// Marks the cache stale even when the same league is set again, so setting it also serves to force
// fresh data.
void OnlineLeague_SetCurrent(uint32_t league)
{
    LeagueCache_InvalidateAll();
    g_record.current = league;
}

void OnlineLeague_SetSelected(int32_t selected) { g_record.selected = selected != 0 ? 1 : 0; }
int32_t OnlineLeague_IsSelected() { return g_record.selected; }
uint32_t OnlineLeague_GetCurrent() { return g_record.current; }
int32_t OnlineLeague_HasCurrent() { return g_record.current != 0 ? 1 : 0; }
void OnlineLeague_SetPending(uint32_t league) { g_record.pending = league; }

// Reading consumes the value: a second call returns 0 until a league is made pending again.
uint32_t OnlineLeague_TakePending()
{
    const uint32_t pending = g_record.pending;
    g_record.pending = 0;
    return pending;
}

// Copies the handle without dropping the current league, and sets the two leave flags as an
// opposite pair.
int32_t OnlineLeague_KeepCurrentAsPending()
{
    g_record.pending = g_record.current;
    g_record.flags[LEAGUE_FLAG_KEEP_ON_LEAVE] = 0;
    g_record.flags[LEAGUE_FLAG_CLEAR_ON_LEAVE] = 1;
    return 1;
}

// Also a consuming read, so a notice type is reported once and then becomes 0.
int32_t OnlineLeague_TakeNoticeType()
{
    const int32_t type = g_record.noticeType;
    g_record.noticeType = 0;
    return type;
}

void OnlineLeague_SetNoticeType(int32_t type) { g_record.noticeType = type; }

int32_t OnlineLeague_RequestRefresh()
{
    g_record.flags[LEAGUE_FLAG_REFRESH_REQUESTED] = 1;
    return 1;
}

int32_t OnlineLeague_IsRefreshRequested() { return g_record.flags[LEAGUE_FLAG_REFRESH_REQUESTED]; }

// Values are reduced to 0 or 1, and an index out of range is ignored, just as the getter answers 0
// for it.
void OnlineLeague_SetRecordFlag(int32_t flag, int32_t value)
{
    if (flag >= 0 && flag < LEAGUE_FLAG_COUNT) g_record.flags[flag] = value != 0 ? 1 : 0;
}

int32_t OnlineLeague_GetRecordFlag(int32_t flag)
{
    return flag >= 0 && flag < LEAGUE_FLAG_COUNT ? g_record.flags[flag] : 0;
}

uint32_t OnlineLeague_GetSeasonScale()
{
    if (g_record.current == 0) return 1;
    const uint32_t length = static_cast<uint32_t>(OnlineLeague_GetCount2(g_record.current));
    // A league the client no longer holds, or a length of 0, scales nothing.
    if (length == 0) return 1;
    // Integer division drops the remainder: a length of 82 gives 1, 41 gives 2, and 30 also gives
    // 2.
    return 82u / length;
}

int32_t OnlineLeague_GetFlag(int32_t bit)
{
    return g_record.current != 0 ? OnlineLeague_TestFlag(g_record.current, bit) : 0;
}

int32_t OnlineLeague_GetSetting(int32_t key)
{
    // The two-argument overload that takes a league is called here, so this does not recurse.
    return g_record.current != 0 ? OnlineLeague_GetSetting(g_record.current, key) : 0;
}

void OnlineLeague_GetIdentifiers(int32_t* first, int32_t* second)
{
    // Either pointer may be null when the caller wants just one of the two values.
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    if (first != nullptr) *first = s->onlineLeague[0];
    if (second != nullptr) *second = s->onlineLeague[1];
}

namespace {

// Clears both places that name the league: the record here and the pair of numbers in the game
// settings. Clearing just one would leave OnlineLeague_GetIdentifiers and OnlineLeague_GetCurrent
// disagreeing.
void ForgetCurrent()
{
    OnlineLeague_SetCurrent(0);
    GAME_SETTINGS* s = GameSettings_GetRecord();
    s->onlineLeague[0] = 0;
    s->onlineLeague[1] = 0;
}

}  // namespace

int32_t OnlineLeague_Close()
{
    ForgetCurrent();
    return 1;
}

int32_t OnlineLeague_LeaveLobby()
{
    LeagueStatsRequirement_Invalidate();
    ForgetCurrent();
    return 1;
}

// Fills the game mode from the teams of the given league and marks the team of its first seat
// without a member id as the user's. Teams and seats are read straight from the league, not
// through the cache, so a stale slot plays no part.
int32_t OnlineLeague_SetupMode(uint32_t league)
{
    // The reset has to come before the setters below, which fill the mode again.
    GameMode_Reset();
    GameMode_SetType(4);
    // The phase follows the current league even when another league is set up.
    GameMode_SetPhase(OnlineLeague_IsPlayoffs(OnlineLeague_GetCurrent()) ? 13 : 12);
    LEAGUEDATA_TEAMLIST teams;
    LeagueTeams_FromLeague(&teams, league, nullptr);
    const int32_t open = OnlineLeague_FindOpenTeam(league);
    for (int32_t i = 0; i < teams.GetCount(); ++i) {
        TEAM_RECORD* team = teams.GetAt(i).record;
        // The index i still advances, so the teams after a missing record keep their list
        // positions in the game mode.
        if (team == nullptr) continue;
        // If no such seat exists, open is -1; a team with a valid index then gets 0 and no focus
        // team is set.
        const int32_t user = teams.GetAt(i).index == open ? 1 : 0;
        GameMode_SetTeam(i, team);
        GameMode_SetUserTeam(team, user);
        GameMode_SetTeamGroup(team, team->state);
        if (user) GameMode_SetFocusTeam(team);
    }
    GameMode_SetSeasonNumber(0);
    GameMode_SetSingleTeamOption(0);
    return 1;
}

namespace {

// The sub-keys of the ticker items the leagues put in.
struct LEAGUE_TICKER_ITEMS {
    int32_t keys[TICKER_ITEMS];
    int32_t count;
};
LEAGUE_TICKER_ITEMS g_leagueTicker;

}  // namespace

// Removes the items added by the last call, then adds one per listed league. It returns how many
// were accepted, which can be fewer than the leagues listed.
int32_t OnlineLeague_RebuildTickerItems()
{
    for (int32_t i = 0; i < g_leagueTicker.count; ++i)
        OnlineTicker_RemoveItem(TICKER_LIVE_CATEGORY, LEAGUE_TICKER_TOPIC, g_leagueTicker.keys[i]);
    // Must follow the removal loop, which needs the old count to find the keys.
    g_leagueTicker.count = 0;
    uint32_t leagues[ONLINE_LEAGUE_LISTED] = {};
    const int32_t n = OnlineLeague_ListHandles(3, 0, leagues);
    for (int32_t i = 0; i < n && g_leagueTicker.count < TICKER_ITEMS; ++i) {
        const ONLINE_LEAGUE* l = OnlineLeague_Find(leagues[i]);
        if (l == nullptr) continue;
        static TICKER_ENTRY e;
        // The entry is static, so it is reset on each pass; otherwise the tail of a longer name
        // would remain behind a shorter one.
        e = TICKER_ENTRY{};
        e.kind = 0;
        e.category = TICKER_LIVE_CATEGORY;
        e.subKey = OnlineTicker_NewSubKey();
        // Stops one unit before the end of the ticker text, leaving the last one as the zero that
        // ends it. The bound on the league name guards against a name that fills its whole field.
        for (int32_t k = 0; k + 1 < TICKER_TEXT_UNITS && k < ONLINE_LEAGUE_TEXT_UNITS && l->name[k] != 0; ++k) e.text[k] = l->name[k];
        // A key is kept only if the ticker took the item, so the next rebuild removes exactly what
        // was added.
        if (OnlineTicker_AddItem(&e, LEAGUE_TICKER_TOPIC)) g_leagueTicker.keys[g_leagueTicker.count++] = e.subKey;
    }
    return g_leagueTicker.count;
}

// Codes 1, 2 and 3 give 1, 3 and 5; any other code, 0 and negative ones included, gives 7.
int32_t OnlineLeague_SeriesGames(int32_t code)
{
    switch (code) {
        case 1: return 1;
        case 2: return 3;
        case 3: return 5;
        default: return 7;
    }
}

// The status tests here and below look the league up first, so a handle that the client does not
// hold answers false whatever its status call would return.
bool OnlineLeague_IsDrafting(uint32_t l) { return OnlineLeague_Find(l) != nullptr && OnlineLeague_GetStatus(l) == LEAGUE_STATUS_DRAFT; }
bool OnlineLeague_IsRegularSeason(uint32_t l) { return OnlineLeague_Find(l) != nullptr && OnlineLeague_GetStatus(l) == LEAGUE_STATUS_SEASON; }
bool OnlineLeague_IsPlayoffs(uint32_t l) { return OnlineLeague_Find(l) != nullptr && OnlineLeague_GetStatus(l) == LEAGUE_STATUS_PLAYOFFS; }
// The phase splits the playoffs in two: nonzero is underway and 0 is starting, so exactly one of
// the two tests holds for a league in playoffs.
bool OnlineLeague_IsPlayoffsUnderway(uint32_t l) { return OnlineLeague_IsPlayoffs(l) && OnlineLeague_GetPhase(l) != 0; }
bool OnlineLeague_IsPlayoffsStarting(uint32_t l) { return OnlineLeague_IsPlayoffs(l) && OnlineLeague_GetPhase(l) == 0; }
bool OnlineLeague_IsFinished(uint32_t l) { return OnlineLeague_Find(l) != nullptr && OnlineLeague_GetStatus(l) == LEAGUE_STATUS_FINISHED; }
bool OnlineLeague_IsForming(uint32_t l) { return OnlineLeague_Find(l) != nullptr && OnlineLeague_GetStatus(l) == LEAGUE_STATUS_FORMING; }
bool OnlineLeague_IsStatus1(uint32_t l) { return OnlineLeague_Find(l) != nullptr && OnlineLeague_GetStatus(l) == 1; }
bool OnlineLeague_IsStatus2(uint32_t l) { return OnlineLeague_Find(l) != nullptr && OnlineLeague_GetStatus(l) == 2; }

// Uses at least rather than equal, so a league above its maximum also counts as full.
bool OnlineLeague_IsFull(uint32_t l)
{
    return OnlineLeague_Find(l) != nullptr && OnlineLeague_GetMemberCount(l) >= OnlineLeague_GetMaxMembers(l);
}

bool OnlineLeague_IsTournament(uint32_t l)
{
    return l != 0 && OnlineLeague_Find(l) != nullptr && OnlineLeague_GetType(l) == LEAGUE_TYPE_TOURNAMENT;
}

// The lookup matters here, because a type of 0 is a real answer and must not be confused with
// having no league.
bool OnlineLeague_IsType0()
{
    return g_record.current != 0 && OnlineLeague_Find(g_record.current) != nullptr &&
           OnlineLeague_GetType(g_record.current) == 0;
}

bool OnlineLeague_IsMine(uint32_t league)
{
    if (league == 0) return false;
    uint32_t handles[ONLINE_LEAGUE_LISTED];
    const int32_t n = OnlineLeague_ListHandles(3, 0, handles);
    // The second bound keeps the loop inside the array should the reported number exceed its size;
    // OnlineLeague_CountMine caps its result for the same reason.
    for (int32_t i = 0; i < n && i < ONLINE_LEAGUE_LISTED; ++i) {
        if (handles[i] == league) return true;
    }
    return false;
}

int32_t OnlineLeague_CountMine()
{
    uint32_t handles[ONLINE_LEAGUE_LISTED];
    const int32_t n = OnlineLeague_ListHandles(3, 0, handles);
    return n < ONLINE_LEAGUE_LISTED ? n : ONLINE_LEAGUE_LISTED;
}

// Returns the stored object itself, so a caller that writes through the pointer changes what
// OnlineLeague_UseSelectedGame reads later.
LEAGUEDATA_MATCHUP* OnlineLeague_GetSelectedGame() { return &g_selectedGame[0]; }
uint32_t OnlineLeague_GetSelectedGameId() { return g_selectedGame[0].matchId; }
LEAGUEDATA_MATCHUP* OnlineLeague_GetSelectedGameExtra() { return &g_selectedGame[1]; }
LEAGUEDATA_MATCHUP* OnlineLeague_GetSetupMatchup() { return &g_setupMatchup; }

void OnlineLeague_UseSelectedGame()
{
    const LEAGUEDATA_MATCHUP& game = g_selectedGame[0];
    // A game without both sides names no teams; the settings keep theirs.
    if (game.home < 0 || game.home >= LEAGUE_TEAM_COUNT || game.away < 0 || game.away >= LEAGUE_TEAM_COUNT) return;
    GameSettings_SetHomeTeam(Roster_GetTeam(game.home));
    GameSettings_SetAwayTeam(Roster_GetTeam(game.away));
}

// Gives 0 for a null game and for a game the league does not list, so a 0 alone does not prove
// that the game exists.
int32_t OnlineLeague_GetHomeStatus(const LEAGUEDATA_MATCHUP* game, uint32_t league)
{
    const ONLINE_LEAGUE_GAME* record = game != nullptr ? OnlineLeague_FindGame(league, game->matchId) : nullptr;
    return record != nullptr ? record->byte4 : 0;
}

int32_t OnlineLeague_GetAwayStatus(const LEAGUEDATA_MATCHUP* game, uint32_t league)
{
    const ONLINE_LEAGUE_GAME* record = game != nullptr ? OnlineLeague_FindGame(league, game->matchId) : nullptr;
    return record != nullptr ? record->byte5 : 0;
}

// Searches the held entries of each team for the player key and returns the first team that has
// it. If entry is given, it receives the position within that team; when nothing is found it stays
// unwritten and the result is -1.
int32_t OnlineLeague_FindPlayerTeam(uint16_t player, uint32_t league, int32_t* entry)
{
    const ONLINE_LEAGUE_TEAM* members = OnlineLeague_GetTeams(league);
    int32_t count = OnlineLeague_GetMemberCount(league);
    // This cap, and the one on held below, keep the loops within the fixed arrays whatever counts
    // the league data carries.
    if (count > ONLINE_LEAGUE_MAX_TEAMS) count = ONLINE_LEAGUE_MAX_TEAMS;
    for (int32_t i = 0; members != nullptr && i < count; ++i) {
        uint32_t held = members[i].subEntryCount;
        if (held > ONLINE_LEAGUE_MAX_SUB_ENTRIES) held = ONLINE_LEAGUE_MAX_SUB_ENTRIES;
        for (uint32_t k = 0; k < held; ++k) {
            if (members[i].subEntries[k].key != player) continue;
            if (entry != nullptr) *entry = static_cast<int32_t>(k);
            // Narrowing to a signed 16-bit value turns a stored 0xFFFF into -1, the same number
            // that means not found.
            return static_cast<int16_t>(members[i].team);
        }
    }
    return -1;
}

// Builds a seat list of its own on each call, so it works for any league and sees current data, at
// the cost of a build each time. The first seat with memberId 0 wins, and -1 means there is none.
int32_t OnlineLeague_FindOpenTeam(uint32_t league)
{
    LEAGUEDATA_USERLIST seats;
    LeagueUsers_FromLeague(&seats, league, nullptr);
    for (int32_t i = 0; i < seats.GetCount(); ++i) {
        if (seats.GetAt(i).memberId == 0) return seats.GetAt(i).team;
    }
    return -1;
}

// Copies the name into one static buffer before making the text, so each call overwrites the
// characters of the one before. A null name gives a zero handle and a null return.
TEXT_HANDLE* OnlineLeague_MemberNameText(TEXT_HANDLE* out, const char16_t* name)
{
    static char16_t shared[LEAGUE_USER_NAME_UNITS];
    *out = 0;
    if (name == nullptr) return nullptr;
    int32_t n = 0;
    for (; n < LEAGUE_USER_NAME_CHARS && name[n] != 0; ++n) shared[n] = name[n];
    // After a name of full length n equals LEAGUE_USER_NAME_CHARS, so the buffer needs at least
    // one unit more than that for this zero.
    shared[n] = 0;
    return TextHandle_MakeFromString(out, shared, n);
}

TEXT_HANDLE* OnlineLeague_NameText(TEXT_HANDLE* out, uint32_t league)
{
    *out = 0;
    const char16_t* name = OnlineLeague_GetName(league);
    // Here a missing name returns out with a zero handle, where OnlineLeague_MemberNameText
    // returns null.
    if (name == nullptr) return out;
    int32_t n = 0;
    while (n < ONLINE_LEAGUE_TEXT_UNITS && name[n] != 0) ++n;
    // The counted length is passed along, so a name that fills its field without a closing zero is
    // still bounded.
    return TextHandle_MakeFromString(out, name, n);
}

TEXT_HANDLE* OnlineLeague_TeamNameText(TEXT_HANDLE* out, const TEAM_RECORD* team)
{
    *out = team != nullptr ? RosterTeam_GetNameText1(team) : TEXT_HANDLE();
    return out;
}

TEXT_HANDLE* OnlineLeague_EntryTeamNameText(TEXT_HANDLE* out, int32_t team)
{
    // A number out of range becomes a null record, which the call below turns into an empty
    // handle.
    const TEAM_RECORD* record = team >= 0 && team < LEAGUE_TEAM_COUNT ? Roster_GetTeam(team) : nullptr;
    return OnlineLeague_TeamNameText(out, record);
}

TEXT_HANDLE* OnlineLeague_TypeText(TEXT_HANDLE* out, int32_t type)
{
    *out = TEXT_HANDLE();
    // The four type texts have consecutive ids, so type 2 takes LEAGUE_TEXT_TYPE0 + 2; other types
    // keep the empty handle.
    if (type >= 0 && type <= 3) TextHandle_SetStaticId(out, LEAGUE_TEXT_TYPE0 + static_cast<uint32_t>(type));
    return out;
}

LEAGUEDATA_PLAYERLIST* OnlineLeague_FillPlayers(LEAGUEDATA_PLAYERLIST* list)
{
    if (g_record.current == 0) {
        // The caller's list is emptied so that it does not keep the players of an earlier league.
        list->Clear();
        return list;
    }
    LeaguePlayers_FromLeague(list, g_record.current, nullptr);
    return list;
}

// The cached list is const, but the team records it points to are not: this clears their season
// records in place. It returns 1 even when there are no teams.
int32_t OnlineLeague_RefreshTeams()
{
    const LEAGUEDATA_TEAMLIST* teams = OnlineLeague_GetTeams();
    for (int32_t i = 0; teams != nullptr && i < teams->GetCount(); ++i) Team_ClearSeasonRecord(teams->GetAt(i).record);
    return 1;
}

// All zeroes is the empty ring: both positions at 0 and a count of 0.
void LeagueNotices_Reset() { std::memset(&g_notices, 0, sizeof(g_notices)); }
bool LeagueNotices_IsFull() { return g_notices.count > LEAGUE_NOTICE_CAPACITY - 1; }
bool LeagueNotices_IsEmpty() { return g_notices.count <= 0; }

// When the ring is full the new notice is dropped without a sign and the older ones stay; callers
// that care must ask LeagueNotices_IsFull first.
void LeagueNotices_Push(const LEAGUE_NOTICE* notice)
{
    if (LeagueNotices_IsFull()) return;
    g_notices.entries[g_notices.write] = *notice;
    // Wraps to 0 after the last entry. The slot written next is free as long as count is below the
    // capacity.
    g_notices.write = (g_notices.write + 1) % LEAGUE_NOTICE_CAPACITY;
    ++g_notices.count;
}

// Hands out notices in the order they were pushed. On an empty ring out is not written, so test
// LeagueNotices_IsEmpty before relying on it.
void LeagueNotices_Pop(LEAGUE_NOTICE* out)
{
    if (LeagueNotices_IsEmpty()) return;
    *out = g_notices.entries[g_notices.read];
    g_notices.read = (g_notices.read + 1) % LEAGUE_NOTICE_CAPACITY;
    --g_notices.count;
}

int32_t LeagueNotices_GetCount() { return g_notices.count; }
int32_t LeagueNotices_GetReadPosition() { return g_notices.read; }
