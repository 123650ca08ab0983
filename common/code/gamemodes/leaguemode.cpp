#include "common/code/gamemodes/leaguemode.h"
#include "common/code/shell/saveslots.h"
#include "common/code/roster/seasonqueries.h"

#include <cstring>
#include <utility>

#include "common/code/gamemodes/boxscorehistory.h"
#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/leaguedata/leaguequeries.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/textedit.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/schedule.h"
#include "common/code/roster/seasonstats.h"
#include "common/code/roster/teamrec.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/userslot.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/txt/texthandle.h"
#include "core/strbuf.h"

namespace {

LEAGUE_MODE_STATE g_state;
const char* g_loadError = "";

enum : uint32_t {
    OPTION_USER_SLOTS = 112,
    OPTION_ALL_RATINGS = 540,
};

int32_t OptionWord(uint32_t offset)
{
    int32_t v;
    std::memcpy(&v, GameSettings_GetOptions() + offset, 4);
    return v;
}

bool FromRoster() { return g_state.mode == LEAGUE_MODE_NONE || g_state.mode == LEAGUE_MODE_NONE_SAVED; }

// The league slot a team holds, or -1.
int32_t SlotOf(const TEAM_RECORD* team)
{
    if (team == nullptr || team->leagueIndex >= LEAGUE_TEAM_SLOTS) return -1;
    return team->leagueIndex;
}

bool InLeague(const TEAM_RECORD* team)
{
    int32_t s = SlotOf(team);
    return s >= 0 && g_state.teams[s] == team;
}

bool InLeagueTable(const TEAM_RECORD* team)
{
    for (int32_t i = 0; i < LEAGUE_TEAM_SLOTS; ++i)
        if (team != nullptr && g_state.teams[i] == team) return true;
    return false;
}

// Teams that stand in a first-round series of the bracket, in league order.
int32_t CountFirstRoundTeams()
{
    int32_t n = 0;
    for (int32_t i = 0; i < g_state.teamCount && i < LEAGUE_TEAM_SLOTS; ++i)
        if (Bracket_IsTeamInRound(i, 0)) ++n;
    return n;
}

TEAM_RECORD* NthFirstRoundTeam(int32_t n)
{
    for (int32_t i = 0; i < g_state.teamCount && i < LEAGUE_TEAM_SLOTS; ++i)
        if (Bracket_IsTeamInRound(i, 0) && n-- == 0) return g_state.teams[i];
    return nullptr;
}

bool PlayoffListing()
{
    return g_state.mode == LEAGUE_MODE_PLAYOFFS ||
           ((g_state.mode == LEAGUE_MODE_FRANCHISE || g_state.mode == LEAGUE_MODE_ONLINE) &&
            g_state.phase == LEAGUE_PHASE_PLAYOFFS);
}

void PutU16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }
void PutI32(uint8_t* p, int32_t v) { std::memcpy(p, &v, 4); }
int16_t GetI16(const uint8_t* p)
{
    int16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
int32_t GetI32(const uint8_t* p)
{
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Save block offsets.
enum : uint32_t {
    SAVE_MODE = 0,
    SAVE_PHASE = 4,
    SAVE_TEAM_COUNT = 8,
    SAVE_DATE = 12,
    SAVE_SINGLE = 16,
    SAVE_SEASON = 17,
    SAVE_SEEDS = 20,
    SAVE_STORED = 52,
    SAVE_GROUPS = 84,
    SAVE_FLAGS = 212,
    SAVE_PROFILES = 340,
    SAVE_TEAMS = 468,
    SAVE_NAMES = 532,
};
static_assert(SAVE_NAMES + LEAGUE_TEAM_SLOTS * LEAGUE_NAME_CHARS * 2 == LEAGUE_MODE_SEASON_OFFSET);

void StoreName(int32_t slot, const char16_t* text)
{
    char16_t* name = g_state.names[slot];
    std::memset(name, 0, sizeof g_state.names[slot]);
    for (int32_t i = 0; text != nullptr && i < LEAGUE_NAME_CHARS - 1 && text[i] != 0; ++i) name[i] = text[i];
}

}  // namespace

LEAGUE_MODE_STATE* GameMode_GetState() { return &g_state; }

// ---- Mode and phase ----

void GameMode_Reset()
{
    std::memset(&g_state, 0, sizeof g_state);
    g_state.mode = LEAGUE_MODE_NONE;
    g_state.currentDate = 0;
    g_state.dirty = 0;
    g_state.firstEntry = 1;
    GameMode_ClearSeeds();
}

void GameMode_SetType(int32_t mode)
{
    g_state.mode = mode;
    switch (mode) {
    case LEAGUE_MODE_NONE:
        SeasonQuery_UnloadDeskResources();
        g_state.seasonNumber = 0;
        g_state.phase = 0;
        break;
    case LEAGUE_MODE_TOURNAMENT:
        SeasonQuery_LoadModeResources();
        g_state.phase = 0;
        break;
    case LEAGUE_MODE_FRANCHISE: SeasonQuery_LoadDeskResources(0); break;
    case LEAGUE_MODE_NONE_SAVED:
    case LEAGUE_MODE_ONLINE:
        SeasonQuery_UnloadDeskResources();
        SeasonQuery_LoadModeResources();
        break;
    case LEAGUE_MODE_PLAYOFFS:
        SeasonQuery_LoadModeResources();
        g_state.phase = LEAGUE_PHASE_PLAYOFFS;
        break;
    default: break;
    }
}

int32_t GameMode_GetType() { return g_state.mode; }
int32_t GameMode_IsLeagueActive() { return g_state.mode != LEAGUE_MODE_NONE ? 1 : 0; }
void GameMode_SetPhase(int32_t phase) { g_state.phase = phase; }
int32_t GameMode_GetPhase() { return g_state.phase; }

int32_t GameMode_IsInPlayoffs()
{
    if (g_state.mode == LEAGUE_MODE_PLAYOFFS) return 1;
    return (g_state.mode == LEAGUE_MODE_FRANCHISE || g_state.mode == LEAGUE_MODE_ONLINE) &&
                   g_state.phase == LEAGUE_PHASE_PLAYOFFS
               ? 1
               : 0;
}

void GameMode_SetDirty(int32_t dirty) { g_state.dirty = dirty; }
int32_t GameMode_GetDirty() { return g_state.dirty; }
void GameMode_SetSeasonNumber(int32_t n) { g_state.seasonNumber = n; }
int32_t GameMode_GetSeasonNumber() { return g_state.seasonNumber; }
void GameMode_SetSingleTeamOption(int32_t value) { g_state.singleTeamOption = value; }
int32_t GameMode_GetSingleTeamOption() { return g_state.singleTeamOption; }
void GameMode_SetCurrentDate(PACKED_DATE date) { g_state.currentDate = date; }
PACKED_DATE GameMode_GetCurrentDate() { return g_state.currentDate; }

int32_t GameMode_NeedsSignIn()
{
    if (g_state.firstEntry == 0) return 0;
    g_state.firstEntry = 0;
    if (OptionWord(OPTION_USER_SLOTS) == 0) return 0;
    int32_t slot;
    switch (g_state.mode) {
    case LEAGUE_MODE_FRANCHISE: slot = OptionWord(OPTION_ALL_RATINGS) != 0 ? 5 : 4; break;
    case LEAGUE_MODE_PLAYOFFS: slot = 6; break;
    case LEAGUE_MODE_TOURNAMENT: slot = 7; break;
    default: return 0;
    }
    return UserSlot_IsSignedIn(slot) ? 0 : 1;
}

void GameMode_RefreshMenus(MENU_CONTROLLER* menuSystem)
{
    QuickNav_RefreshColumns(menuSystem != nullptr ? menuSystem : Main_GetMenuSystem());
    UserSlot_Refresh();
}

void GameMode_OnGameEnd()
{
    SeasonQuery_MarkDirtyAfterGame();
    SeasonQuery_CommitPlayedGame();
}

// ---- Save block ----

int32_t GameMode_GetSaveSize() { return LEAGUE_MODE_SAVE_SIZE; }
const char* GameMode_GetLoadError() { return g_loadError; }
BOX_SCORE_HISTORY* GameMode_GetSeasonBlock() { return &g_state.season; }

void GameMode_SaveState(void* buffer)
{
    // Written as bytes at the caller's address: a block of exactly the save size at any address fits.
    auto* b = static_cast<uint8_t*>(buffer);
    std::memset(b, 0, LEAGUE_MODE_SAVE_SIZE);
    PutI32(b + SAVE_MODE, g_state.mode);
    PutI32(b + SAVE_PHASE, g_state.phase);
    PutU16(b + SAVE_TEAM_COUNT, static_cast<uint16_t>(g_state.teamCount));
    PutI32(b + SAVE_DATE, static_cast<int32_t>(g_state.currentDate));
    b[SAVE_SINGLE] = static_cast<uint8_t>(g_state.singleTeamOption);
    b[SAVE_SEASON] = static_cast<uint8_t>(g_state.seasonNumber);
    // Without a league the seeds are roster teams, and the load reads them back from the roster.
    const auto seedIndex = [](const TEAM_RECORD* team) {
        if (!FromRoster()) return SlotOf(team);
        int32_t r = team != nullptr ? Roster_GetTeamIndex(team) : -1;
        return r >= 0 && r < Roster_GetTeamCount() ? r : -1;
    };
    for (int32_t i = 0; i < LEAGUE_SEED_SLOTS; ++i) {
        int32_t seed = seedIndex(g_state.seeds[i]);
        int32_t stored = seedIndex(g_state.storedPlayoffTeams[i]);
        PutU16(b + SAVE_SEEDS + 2 * i, static_cast<uint16_t>(g_state.seeds[i] != nullptr ? seed : -1));
        PutU16(b + SAVE_STORED + 2 * i, static_cast<uint16_t>(g_state.storedPlayoffTeams[i] != nullptr ? stored : -1));
    }
    for (int32_t i = 0; i < LEAGUE_TEAM_SLOTS; ++i) {
        PutI32(b + SAVE_GROUPS + 4 * i, g_state.groups[i]);
        PutI32(b + SAVE_FLAGS + 4 * i, g_state.userFlags[i]);
        PutI32(b + SAVE_PROFILES + 4 * i, g_state.profiles[i]);
        int32_t roster = g_state.teams[i] != nullptr ? Roster_GetTeamIndex(g_state.teams[i]) : -1;
        if (roster < 0 || roster >= Roster_GetTeamCount()) roster = -1;
        PutU16(b + SAVE_TEAMS + 2 * i, static_cast<uint16_t>(roster));
        for (int32_t c = 0; c < LEAGUE_NAME_CHARS - 1; ++c) {
            char16_t ch = g_state.names[i][c];
            if (ch == 0) break;
            PutU16(b + SAVE_NAMES + (LEAGUE_NAME_CHARS * i + c) * 2, ch);
        }
    }
    BoxScoreHistory_Save(&g_state, b + LEAGUE_MODE_SEASON_OFFSET);
}

int32_t GameMode_LoadState(const void* buffer)
{
    const auto* b = static_cast<const uint8_t*>(buffer);
    if (b == nullptr) {
        g_loadError = "no league-mode block";
        return 0;
    }
    // Everything is checked before anything changes: a bad block leaves the league as it was.
    const int32_t mode = GetI32(b + SAVE_MODE);
    if (mode < LEAGUE_MODE_NONE || mode > LEAGUE_MODE_PLAYOFFS) {
        g_loadError = "league mode out of range";
        return 0;
    }
    const int32_t teamCount = static_cast<uint16_t>(GetI16(b + SAVE_TEAM_COUNT));
    if (teamCount > LEAGUE_TEAM_SLOTS) {
        g_loadError = "league team count above 32";
        return 0;
    }
    const int32_t rosterTeams = Roster_GetTeamCount();
    for (int32_t i = 0; i < LEAGUE_TEAM_SLOTS; ++i) {
        int32_t roster = GetI16(b + SAVE_TEAMS + 2 * i);
        if (roster < -1 || roster >= rosterTeams) {
            g_loadError = "league team's roster index outside the roster";
            return 0;
        }
    }
    const bool rosterSeeds = mode == LEAGUE_MODE_NONE || mode == LEAGUE_MODE_NONE_SAVED;
    for (int32_t i = 0; i < 2 * LEAGUE_SEED_SLOTS; ++i) {
        int32_t seed = GetI16(b + SAVE_SEEDS + 2 * i);
        int32_t limit = rosterSeeds ? rosterTeams : LEAGUE_TEAM_SLOTS;
        if (seed == LEAGUE_NO_INDEX) continue;  // a team without a slot, loaded as none
        if (seed < -1 || seed >= limit) {
            g_loadError = "seed index out of range";
            return 0;
        }
    }
    if (!BoxScoreHistory_Check(b + LEAGUE_MODE_SEASON_OFFSET, &g_loadError)) return 0;

    GameMode_SetType(mode);
    g_state.phase = GetI32(b + SAVE_PHASE);
    g_state.currentDate = static_cast<PACKED_DATE>(GetI32(b + SAVE_DATE));
    g_state.seasonNumber = b[SAVE_SEASON];
    g_state.singleTeamOption = b[SAVE_SINGLE] != 0 ? 1 : 0;
    g_state.teamCount = teamCount;
    for (int32_t i = 0; i < LEAGUE_TEAM_SLOTS; ++i) {
        g_state.groups[i] = GetI32(b + SAVE_GROUPS + 4 * i);
        g_state.userFlags[i] = GetI32(b + SAVE_FLAGS + 4 * i);
        g_state.profiles[i] = GetI32(b + SAVE_PROFILES + 4 * i);
        int32_t roster = GetI16(b + SAVE_TEAMS + 2 * i);
        g_state.teams[i] = roster >= 0 ? Roster_GetTeam(roster) : nullptr;
        std::memset(g_state.names[i], 0, sizeof g_state.names[i]);
        for (int32_t c = 0; c < LEAGUE_NAME_CHARS - 1; ++c) {
            uint16_t ch;
            std::memcpy(&ch, b + SAVE_NAMES + (LEAGUE_NAME_CHARS * i + c) * 2, 2);
            if (ch == 0) break;
            g_state.names[i][c] = ch;
        }
    }
    for (int32_t i = 0; i < LEAGUE_SEED_SLOTS; ++i) {
        int32_t seed = GetI16(b + SAVE_SEEDS + 2 * i);
        int32_t stored = GetI16(b + SAVE_STORED + 2 * i);
        if (seed == LEAGUE_NO_INDEX) seed = -1;
        if (stored == LEAGUE_NO_INDEX) stored = -1;
        g_state.seeds[i] = seed < 0 ? nullptr : rosterSeeds ? Roster_GetTeam(seed) : g_state.teams[seed];
        g_state.storedPlayoffTeams[i] = stored < 0 ? nullptr : rosterSeeds ? Roster_GetTeam(stored) : g_state.teams[stored];
    }
    g_state.dirty = 0;
    BoxScoreHistory_Load(b + LEAGUE_MODE_SEASON_OFFSET, &g_state);
    g_loadError = "";
    return 1;
}

// ---- Team table ----

int32_t GameMode_GetTeamCount() { return FromRoster() ? Roster_GetTeamCount() : g_state.teamCount; }

int32_t GameMode_GetLeagueTeamCount()
{
    if (FromRoster()) return Roster_GetTeamCountWithExtra();
    if (g_state.mode == LEAGUE_MODE_FRANCHISE) return 30;
    return g_state.teamCount;
}

TEAM_RECORD* GameMode_GetTeam(int32_t index)
{
    if (index < 0 || index > 32766) return nullptr;
    if (FromRoster()) return Roster_GetTeam(index);
    return index < LEAGUE_TEAM_SLOTS ? g_state.teams[index] : nullptr;
}

int32_t GameMode_GetTeamIndex(const TEAM_RECORD* team) { return team != nullptr ? static_cast<int32_t>(team->leagueIndex) : static_cast<int32_t>(LEAGUE_NO_INDEX); }

void GameMode_SetTeam(int32_t index, TEAM_RECORD* team)
{
    if (index < 0 || index >= LEAGUE_TEAM_SLOTS) return;
    g_state.teams[index] = team;
    if (team != nullptr) {
        if (g_state.teamCount < index + 1) g_state.teamCount = index + 1;
        team->leagueIndex = static_cast<uint16_t>(index);
    } else if (index < g_state.teamCount) {
        g_state.teamCount = index;
    }
}

namespace {

void CycleTeam(int32_t index, int32_t step)
{
    if (index < 0 || index >= LEAGUE_TEAM_SLOTS) return;
    const int32_t n = Roster_GetTeamCountWithExtra();
    if (n <= 0) return;
    TEAM_RECORD* start = g_state.teams[index];
    int32_t at = 0;
    for (int32_t i = 0; i < n; ++i)
        if (Roster_GetTeamOrExtra(i) == start) at = i;
    for (int32_t k = 1; k <= n; ++k) {
        TEAM_RECORD* team = Roster_GetTeamOrExtra(((at + step * k) % n + n) % n);
        if (team == start) return;
        if (team != nullptr && !InLeagueTable(team)) {
            GameMode_SetTeam(index, team);
            return;
        }
    }
}

}  // namespace

void GameMode_CycleTeamForward(int32_t index) { CycleTeam(index, 1); }
void GameMode_CycleTeamBackward(int32_t index) { CycleTeam(index, -1); }

void GameMode_SwapTeams(int32_t a, int32_t b)
{
    if (a < 0 || b < 0 || a >= LEAGUE_TEAM_SLOTS || b >= LEAGUE_TEAM_SLOTS || a == b) return;
    TEAM_RECORD* ta = g_state.teams[a];
    TEAM_RECORD* tb = g_state.teams[b];
    std::swap(g_state.userFlags[a], g_state.userFlags[b]);
    std::swap(g_state.groups[a], g_state.groups[b]);
    std::swap(g_state.names[a], g_state.names[b]);
    GameMode_SetTeam(a, tb);
    GameMode_SetTeam(b, ta);
    int32_t count = 0;
    for (int32_t i = 0; i < LEAGUE_TEAM_SLOTS; ++i)
        if (g_state.teams[i] != nullptr) count = i + 1;
    g_state.teamCount = count;
}

void GameMode_SetUserTeam(const TEAM_RECORD* team, int32_t value)
{
    int32_t s = SlotOf(team);
    if (s >= 0) g_state.userFlags[s] = value;
}

int32_t GameMode_IsUserTeam(const TEAM_RECORD* team)
{
    int32_t s = SlotOf(team);
    return s >= 0 && g_state.userFlags[s] != 0 ? 1 : 0;
}

int32_t GameMode_CountUserTeams()
{
    int32_t n = 0;
    for (int32_t i = 0; i < g_state.teamCount && i < LEAGUE_TEAM_SLOTS; ++i)
        if (g_state.teams[i] != nullptr && g_state.userFlags[i] != 0) ++n;
    return n;
}

TEAM_RECORD* GameMode_GetFirstFlaggedTeam()
{
    for (int32_t i = 0; i < g_state.teamCount && i < LEAGUE_TEAM_SLOTS; ++i)
        if (g_state.teams[i] != nullptr && g_state.userFlags[i] != 0) return g_state.teams[i];
    return nullptr;
}

TEAM_RECORD* GameMode_GetNextFlaggedTeam(const TEAM_RECORD* team)
{
    int32_t s = SlotOf(team);
    if (s >= 0) {
        for (int32_t i = s + 1; i < g_state.teamCount && i < LEAGUE_TEAM_SLOTS; ++i)
            if (g_state.teams[i] != nullptr && g_state.userFlags[i] != 0) return g_state.teams[i];
    }
    return GameMode_GetFirstFlaggedTeam();
}

TEAM_RECORD* GameMode_GetPrevFlaggedTeam(const TEAM_RECORD* team)
{
    int32_t s = SlotOf(team);
    int32_t top = g_state.teamCount < LEAGUE_TEAM_SLOTS ? g_state.teamCount : LEAGUE_TEAM_SLOTS;
    for (int32_t i = (s >= 0 ? s : top) - 1; i >= 0; --i)
        if (g_state.teams[i] != nullptr && g_state.userFlags[i] != 0) return g_state.teams[i];
    // Wrap to the last flagged team.
    for (int32_t i = top - 1; i >= 0; --i)
        if (g_state.teams[i] != nullptr && g_state.userFlags[i] != 0) return g_state.teams[i];
    return GameMode_GetFirstFlaggedTeam();
}

void GameMode_SetTeamGroup(const TEAM_RECORD* team, int32_t value)
{
    int32_t s = SlotOf(team);
    if (s >= 0) g_state.groups[s] = value;
}

int32_t GameMode_GetTeamGroup(const TEAM_RECORD* team)
{
    int32_t s = SlotOf(team);
    return s >= 0 ? g_state.groups[s] : 0;
}

void GameMode_SetTeamProfile(const TEAM_RECORD* team, int32_t profileId)
{
    int32_t s = SlotOf(team);
    if (s >= 0) g_state.profiles[s] = profileId;
}

PROFILE_SLOT* GameMode_GetTeamProfile(const TEAM_RECORD* team)
{
    int32_t s = SlotOf(team);
    if (s < 0 || g_state.profiles[s] == 0) return nullptr;
    return Profile_FindById(static_cast<uint32_t>(g_state.profiles[s]));
}

void GameMode_SetSeedTeam(TEAM_RECORD* team, int32_t i)
{
    if (i >= 0 && i < LEAGUE_SEED_SLOTS) g_state.seeds[i] = team;
}

int32_t GameMode_HasActiveUserForTeam(const TEAM_RECORD* team)
{
    const PROFILE_SLOT* owner = GameMode_GetTeamProfile(team);
    if (owner == nullptr) return 0;
    for (int32_t slot = 0; slot < GAMESETTINGS_CONTROLLERS; ++slot)
        if (InputSync_IsSlotActive(slot) != 0 && GameSettings_GetControllerProfile(slot) == owner) return 1;
    return 0;
}

TEAM_RECORD* GameMode_GetSeedTeam(int32_t i) { return i >= 0 && i < LEAGUE_SEED_SLOTS ? g_state.seeds[i] : nullptr; }

int32_t GameMode_GetSeedIndex(const TEAM_RECORD* team)
{
    int32_t s = GameMode_FindSeed(team);
    return s >= 0 ? s : LEAGUE_SEED_SLOTS;
}

int32_t GameMode_FindSeed(const TEAM_RECORD* team)
{
    if (team == nullptr) return -1;
    for (int32_t i = 0; i < LEAGUE_SEED_SLOTS; ++i)
        if (g_state.seeds[i] == team) return i;
    return -1;
}

void GameMode_SetStoredPlayoffTeam(int32_t i, TEAM_RECORD* team)
{
    if (i >= 0 && i < LEAGUE_SEED_SLOTS) g_state.storedPlayoffTeams[i] = team;
}

TEAM_RECORD* GameMode_GetStoredPlayoffTeam(int32_t i)
{
    return i >= 0 && i < LEAGUE_SEED_SLOTS ? g_state.storedPlayoffTeams[i] : nullptr;
}

void GameMode_ClearSeeds()
{
    for (TEAM_RECORD*& seed : g_state.seeds) seed = nullptr;
}

// ---- Listed teams and the focus team ----

int32_t GameMode_GetListedTeamCount()
{
    if (g_state.mode == LEAGUE_MODE_NONE) return Roster_GetTeamCountWithExtra();
    if (PlayoffListing()) {
        if (g_state.mode == LEAGUE_MODE_FRANCHISE && SeasonStats_GetSplit() == 0) return 30;
        return CountFirstRoundTeams();
    }
    return g_state.teamCount == 32 ? 30 : g_state.teamCount;
}

TEAM_RECORD* GameMode_GetNthListedTeam(int32_t n)
{
    if (n < 0) return nullptr;
    if (g_state.mode == LEAGUE_MODE_NONE) return Roster_GetTeamOrExtra(n);
    if (g_state.mode == LEAGUE_MODE_FRANCHISE && g_state.phase == LEAGUE_PHASE_PLAYOFFS && SeasonStats_GetSplit() != 0)
        return NthFirstRoundTeam(n);
    return n < LEAGUE_TEAM_SLOTS ? g_state.teams[n] : nullptr;
}

int32_t GameMode_GetFocusPosition()
{
    TEAM_RECORD* focus = g_state.focusTeam;
    if (focus == nullptr) return LEAGUE_NO_INDEX;
    if (g_state.mode == LEAGUE_MODE_NONE) return Roster_GetTeamIndex(focus);
    const int32_t n = GameMode_GetListedTeamCount();
    for (int32_t i = 0; i < n; ++i)
        if (GameMode_GetNthListedTeam(i) == focus) return i;
    return LEAGUE_NO_INDEX;
}

TEAM_RECORD* GameMode_GetUserTeam()
{
    if (g_state.focusTeam == nullptr) g_state.focusTeam = GameMode_GetNthListedTeam(0);
    return g_state.focusTeam;
}

void GameMode_SetFocusTeam(TEAM_RECORD* team) { g_state.focusTeam = team; }

namespace {

void StepFocus(int32_t step)
{
    const int32_t n = GameMode_GetListedTeamCount();
    if (n <= 0) return;
    int32_t at = GameMode_GetFocusPosition();
    if (at == LEAGUE_NO_INDEX || at >= n) at = step > 0 ? n - 1 : 0;
    g_state.focusTeam = GameMode_GetNthListedTeam(((at + step) % n + n) % n);
}

}  // namespace

void GameMode_NextFocusTeam() { StepFocus(1); }
void GameMode_PrevFocusTeam() { StepFocus(-1); }

void GameMode_InitFocusTeam()
{
    switch (g_state.mode) {
    case LEAGUE_MODE_TOURNAMENT:
    case LEAGUE_MODE_PLAYOFFS: {
        TEAM_RECORD* first = GameMode_GetFirstFlaggedTeam();
        g_state.focusTeam = first != nullptr ? first : GameMode_GetNthListedTeam(0);
        break;
    }
    case LEAGUE_MODE_FRANCHISE: g_state.focusTeam = SaveData_GetFranchiseTeam(); break;
    case LEAGUE_MODE_ONLINE: {
        int32_t index = OnlineLeague_GetUserTeamIndex();
        g_state.focusTeam = index >= 0 ? Roster_GetTeam(index) : nullptr;
        break;
    }
    default: g_state.focusTeam = Roster_GetTeam(0); break;
    }
    g_state.secondTeam = nullptr;
}

TEAM_RECORD* GameMode_GetSecondTeam() { return g_state.secondTeam; }
void GameMode_ClearSecondTeam() { g_state.secondTeam = nullptr; }

// ---- Team names ----

void GameMode_EditTeamName(const TEAM_RECORD* team, MENU_CONTROLLER* menu)
{
    if (!InLeague(team)) return;
    int32_t s = SlotOf(team);
    if (g_state.userFlags[s] != 0) {
        StoreName(s, nullptr);
        g_state.userFlags[s] = 0;
        return;
    }
    // The on-screen keyboard on a buffer of the name's size, its prompt the slot's number.
    char16_t chars[LEAGUE_NAME_CHARS] = {};
    ZQSTRINGBUFFER buffer(chars, LEAGUE_NAME_CHARS, 0);
    TEXT_HANDLE prompt = 0;
    TextHandle_MakeFromNumber(&prompt, s + 1);
    const int32_t result = TextEdit_Open(menu, nullptr, &buffer, 0.0f, 1, prompt, nullptr, 0, 1);
    TextHandle_Release(&prompt);
    if (result == TEXTEDIT_CONFIRMED) GameMode_StoreTypedName(team, buffer.GetWide());
}

void GameMode_StoreTypedName(const TEAM_RECORD* team, const char16_t* typed)
{
    if (!InLeague(team)) return;
    int32_t s = SlotOf(team);
    StoreName(s, typed);
    g_state.userFlags[s] = 1;
}

const char16_t* GameMode_GetTeamNameBuffer(const TEAM_RECORD* team)
{
    static char16_t buffer[LEAGUE_NAME_CHARS];
    if (!InLeague(team)) return nullptr;
    std::memcpy(buffer, g_state.names[SlotOf(team)], sizeof buffer);
    buffer[LEAGUE_NAME_CHARS - 1] = 0;
    return buffer;
}

TEXT_HANDLE* GameMode_GetTeamDisplayName(TEXT_HANDLE* out, const TEAM_RECORD* team)
{
    if (GameMode_IsUserTeam(team) && InLeague(team)) {
        const char16_t* name = GameMode_GetTeamNameBuffer(team);
        return TextHandle_MakeFromString(out, name, -1);
    }
    TextHandle_SetStaticId(out, LEAGUEMODE_TEXT_UNNAMED_TEAM);
    return out;
}

// ---- Streaks ----

namespace {

int32_t Streak(const TEAM_RECORD* team, PACKED_DATE date, bool wins)
{
    if (team == nullptr) return 0;
    if (g_state.mode == LEAGUE_MODE_ONLINE) return 1;
    const int32_t count = Schedule_GetCount();
    if (count <= 0) return 0;
    int32_t start;
    if (date == 0) {
        PACKED_DATE next = Schedule_GetNextUnplayedDate();
        start = next != 0 ? Schedule_FindDateIndex(next) : count - 1;
    } else {
        start = Schedule_FindDateIndex(date);
    }
    if (start >= count) start = count - 1;
    const int16_t league = static_cast<int16_t>(team->leagueIndex);
    int32_t n = 0;
    for (int32_t i = start; i >= 0; --i) {
        const SCHEDULE_GAME* g = Schedule_GetGameByIndex(i);
        if ((g->flags & SCHEDULE_FLAG_PLAYED) == 0 || (g->home != league && g->away != league)) continue;
        int32_t home = Roster_SumFirstFive(g), away = Roster_SumSecondFive(g);
        int32_t mine = g->home == league ? home : away;
        int32_t theirs = g->home == league ? away : home;
        if (wins ? mine > theirs : mine < theirs)
            ++n;
        else
            break;
    }
    return n;
}

}  // namespace

int32_t GameMode_GetWinStreak(const TEAM_RECORD* team, PACKED_DATE date) { return Streak(team, date, true); }
int32_t GameMode_GetLossStreak(const TEAM_RECORD* team, PACKED_DATE date) { return Streak(team, date, false); }
