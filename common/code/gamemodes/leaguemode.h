// The league-mode state every league-like mode shares (tournament, franchise, online league,
// playoffs): mode and phase, the 32-slot team table with user flags, groups, profiles and typed
// names, the seed tables, the focus team and the season part that holds the box-score history.
// One static record, cleared by GameMode_Reset; 150,620 bytes of it travel as the league-mode
// save block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/roster/packeddate.h"
#include "common/code/txt/texthandle.h"

struct PLAYER_RECORD;
struct TEAM_RECORD;
struct PROFILE_SLOT;
struct MENU_CONTROLLER;

enum : int32_t {
    LEAGUE_MODE_NONE = 0,
    LEAGUE_MODE_TOURNAMENT = 1,
    LEAGUE_MODE_FRANCHISE = 2,
    LEAGUE_MODE_NONE_SAVED = 3,  // behaves as 0; only a loaded block holds it
    LEAGUE_MODE_ONLINE = 4,
    LEAGUE_MODE_PLAYOFFS = 5,
    LEAGUE_PHASE_REGULAR_SEASON = 12,
    LEAGUE_PHASE_PLAYOFFS = 13,
    LEAGUE_TEAM_SLOTS = 32,
    LEAGUE_SEED_SLOTS = 16,
    LEAGUE_NAME_CHARS = 9,  // 8 characters and the terminator
    LEAGUE_NO_INDEX = 0x7FFF,
    LEAGUE_MODE_STATE_SIZE = 150768,
    LEAGUE_MODE_SAVE_SIZE = 150620,
    LEAGUE_MODE_SEASON_OFFSET = 1108,  // the season part within the save block
};

// ---- Box-score history record layout (the history's storage lives in the season part) ----
enum : uint32_t {
    BOX_SCORE_LINES_PER_SIDE = 12,
    BOX_SCORE_GAMES = 256,
    BOX_SCORE_EMPTY_PACKED = 0xFFFF,
};

struct BOX_SCORE_LINE {
    PLAYER_RECORD* player;  // in the save data: the roster index, zero-extended (0xFFFF none)
    int32_t playerIndex;    // -1 for an empty line
    uint32_t shooting;      // attempts 0-6, made 7-13, threes attempted 14-20, made 21-27, fouls 28-31
    uint8_t freeThrowsAttempted;
    uint8_t freeThrowsMade;
    uint8_t defensiveRebounds;
    uint8_t assistsAndInjured;  // assists in bits 0-6, did-not-play-injured in bit 7
    uint32_t minutesAndMore;     // minutes 0-6, steals 7-13, turnovers 14-20, blocks 21-26, offensive rebounds 27-31
    int32_t plusMinus;
};
static_assert(sizeof(BOX_SCORE_LINE) == 24);
static_assert(offsetof(BOX_SCORE_LINE, shooting) == 8);
static_assert(offsetof(BOX_SCORE_LINE, freeThrowsAttempted) == 12);
static_assert(offsetof(BOX_SCORE_LINE, minutesAndMore) == 16);

struct BOX_SCORE_GAME {
    PACKED_DATE date;
    int32_t overtime;
    BOX_SCORE_LINE home[BOX_SCORE_LINES_PER_SIDE];
    BOX_SCORE_LINE away[BOX_SCORE_LINES_PER_SIDE];
};
static_assert(sizeof(BOX_SCORE_GAME) == 584);
static_assert(offsetof(BOX_SCORE_GAME, away) == 296);

struct BOX_SCORE_HISTORY {
    uint8_t extra[4];  // the season module's four bytes, saved with the history
    BOX_SCORE_GAME games[BOX_SCORE_GAMES];  // oldest first
    int32_t count;
};
static_assert(sizeof(BOX_SCORE_HISTORY) == 149512);

struct LEAGUE_MODE_STATE {
    int32_t mode;
    int32_t phase;
    int32_t teamCount;  // one past the highest filled slot
    PACKED_DATE currentDate;
    int32_t singleTeamOption;
    int32_t firstEntry;
    int32_t seasonNumber;
    TEAM_RECORD* focusTeam;
    TEAM_RECORD* secondTeam;
    int32_t dirty;
    int32_t groups[LEAGUE_TEAM_SLOTS];
    int32_t userFlags[LEAGUE_TEAM_SLOTS];
    int32_t profiles[LEAGUE_TEAM_SLOTS];
    TEAM_RECORD* teams[LEAGUE_TEAM_SLOTS];
    TEAM_RECORD* seeds[LEAGUE_SEED_SLOTS];
    TEAM_RECORD* storedPlayoffTeams[LEAGUE_SEED_SLOTS];
    char16_t names[LEAGUE_TEAM_SLOTS][LEAGUE_NAME_CHARS];
    BOX_SCORE_HISTORY season;
};
static_assert(sizeof(LEAGUE_MODE_STATE) == LEAGUE_MODE_STATE_SIZE);
static_assert(offsetof(LEAGUE_MODE_STATE, groups) == 40);
static_assert(offsetof(LEAGUE_MODE_STATE, names) == 680);
static_assert(offsetof(LEAGUE_MODE_STATE, season) == 1256);

LEAGUE_MODE_STATE* GameMode_GetState();

// ---- Mode and phase ----
void GameMode_Reset();
void GameMode_SetType(int32_t mode);
int32_t GameMode_GetType();
int32_t GameMode_IsLeagueActive();
void GameMode_SetPhase(int32_t phase);
int32_t GameMode_GetPhase();
int32_t GameMode_IsInPlayoffs();
void GameMode_SetDirty(int32_t dirty);
int32_t GameMode_GetDirty();
void GameMode_SetSeasonNumber(int32_t n);
int32_t GameMode_GetSeasonNumber();
void GameMode_SetSingleTeamOption(int32_t value);
int32_t GameMode_GetSingleTeamOption();
void GameMode_SetCurrentDate(PACKED_DATE date);
PACKED_DATE GameMode_GetCurrentDate();
int32_t GameMode_NeedsSignIn();
void GameMode_RefreshMenus(MENU_CONTROLLER* menuSystem);
// Game_Unload's hook: a game that ended through a result request lets the season mark the league
// dirty and record the game.
void GameMode_OnGameEnd();

// ---- Save block ----
int32_t GameMode_GetSaveSize();
// Writes the 150,620-byte block to `buffer` (which must hold GameMode_GetSaveSize bytes).
void GameMode_SaveState(void* buffer);
// Checks the block and applies it; a block with an index out of range gives 0 and changes nothing.
int32_t GameMode_LoadState(const void* buffer);
// The reason the last refused block was refused (empty after a good one).
const char* GameMode_GetLoadError();
BOX_SCORE_HISTORY* GameMode_GetSeasonBlock();

// ---- Team table ----
int32_t GameMode_GetTeamCount();
int32_t GameMode_GetLeagueTeamCount();
TEAM_RECORD* GameMode_GetTeam(int32_t index);
int32_t GameMode_GetTeamIndex(const TEAM_RECORD* team);
void GameMode_SetTeam(int32_t index, TEAM_RECORD* team);
void GameMode_CycleTeamForward(int32_t index);
void GameMode_CycleTeamBackward(int32_t index);
void GameMode_SwapTeams(int32_t a, int32_t b);
void GameMode_SetUserTeam(const TEAM_RECORD* team, int32_t value);
int32_t GameMode_IsUserTeam(const TEAM_RECORD* team);
int32_t GameMode_CountUserTeams();
TEAM_RECORD* GameMode_GetFirstFlaggedTeam();
TEAM_RECORD* GameMode_GetNextFlaggedTeam(const TEAM_RECORD* team);
TEAM_RECORD* GameMode_GetPrevFlaggedTeam(const TEAM_RECORD* team);
void GameMode_SetTeamGroup(const TEAM_RECORD* team, int32_t value);
int32_t GameMode_GetTeamGroup(const TEAM_RECORD* team);
void GameMode_SetTeamProfile(const TEAM_RECORD* team, int32_t profileId);
PROFILE_SLOT* GameMode_GetTeamProfile(const TEAM_RECORD* team);
// 1 while the profile that owns the team is bound to an input slot that takes part in the game.
int32_t GameMode_HasActiveUserForTeam(const TEAM_RECORD* team);
void GameMode_SetSeedTeam(TEAM_RECORD* team, int32_t i);
TEAM_RECORD* GameMode_GetSeedTeam(int32_t i);
int32_t GameMode_GetSeedIndex(const TEAM_RECORD* team);  // 16 when in no slot
int32_t GameMode_FindSeed(const TEAM_RECORD* team);      // -1 when in no slot
void GameMode_SetStoredPlayoffTeam(int32_t i, TEAM_RECORD* team);
TEAM_RECORD* GameMode_GetStoredPlayoffTeam(int32_t i);
void GameMode_ClearSeeds();

// ---- Listed teams and the focus team ----
int32_t GameMode_GetListedTeamCount();
TEAM_RECORD* GameMode_GetNthListedTeam(int32_t n);
int32_t GameMode_GetFocusPosition();
TEAM_RECORD* GameMode_GetUserTeam();
void GameMode_SetFocusTeam(TEAM_RECORD* team);
void GameMode_NextFocusTeam();
void GameMode_PrevFocusTeam();
void GameMode_InitFocusTeam();
TEAM_RECORD* GameMode_GetSecondTeam();
void GameMode_ClearSecondTeam();

// ---- Team names ----
// A user-flagged team's name and flag are cleared; for another league team the on-screen keyboard
// asks for the name (its prompt the team's slot number from 1), and what the user confirms is
// stored as GameMode_StoreTypedName stores it; a cancel leaves the team as it was.
void GameMode_EditTeamName(const TEAM_RECORD* team, MENU_CONTROLLER* menu);
// Keeps at most the first 8 characters and sets the team's user flag.
void GameMode_StoreTypedName(const TEAM_RECORD* team, const char16_t* typed);
const char16_t* GameMode_GetTeamNameBuffer(const TEAM_RECORD* team);
// The fixed text a team no user runs shows in place of a typed name.
enum : uint32_t { LEAGUEMODE_TEXT_UNNAMED_TEAM = 0x6C1E5A47u };
TEXT_HANDLE* GameMode_GetTeamDisplayName(TEXT_HANDLE* out, const TEAM_RECORD* team);

// ---- Streaks over the season schedule ----
int32_t GameMode_GetWinStreak(const TEAM_RECORD* team, PACKED_DATE date);
int32_t GameMode_GetLossStreak(const TEAM_RECORD* team, PACKED_DATE date);
