// The online leagues the signed-in user belongs to, plus one league being browsed: each league's
// description, its team slots (each held by a user), its keyed settings and its schedule of games
// with their results. The league service fills the store from its replies and pushed events; the
// league screens and the league mode read it by the league's 32-bit handle. Every table is fixed
// and every append is bounded by the store's capacities: what does not fit is dropped and counted.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/onlineclient/onlinemsg.h"

enum : int32_t {
    ONLINE_LEAGUE_LISTED = 10,   // the user's leagues, slots 0..9
    ONLINE_LEAGUE_SLOTS = 11,    // and slot 10 for the league being browsed
    ONLINE_LEAGUE_BROWSED = 10,
    ONLINE_LEAGUE_TEXT_UNITS = 32,
    ONLINE_LEAGUE_THIRD_TEXT_UNITS = 17,
    ONLINE_LEAGUE_OWNER_NAME_UNITS = 17,
    // The largest store the set-up asks for: 16 playoff teams, 30 teams, 82 games a team,
    // 7 games a series, 15 sub-entries a team and 75 settings.
    ONLINE_LEAGUE_MAX_TEAMS = 30,
    ONLINE_LEAGUE_MAX_GAMES = 7 * 15 + 82 * 15,   // 1,335
    ONLINE_LEAGUE_MAX_SETTINGS = 75,
    ONLINE_LEAGUE_MAX_SUB_ENTRIES = 15,
};

enum : uint8_t {
    ONLINE_LEAGUE_KIND_3 = 3,
    ONLINE_LEAGUE_KIND_SEASON = 4,    // regular-season games
    ONLINE_LEAGUE_KIND_PLAYOFF = 5,   // playoff games, grouped into series by the grouping byte
    ONLINE_LEAGUE_STATUS_PLAYOFFS = 5,
    ONLINE_LEAGUE_RESULT_CODE_7 = 7,
};
enum : uint32_t { ONLINE_LEAGUE_FLAG_COMPLETE = 1u << 31 };   // the full description has arrived

enum ONLINE_LEAGUE_LIST_STATUS : int32_t {
    ONLINE_LEAGUE_LIST_DONE = 0,
    ONLINE_LEAGUE_LIST_REFRESHING = 1,
    ONLINE_LEAGUE_LIST_EMPTY = 2,
};

struct ONLINE_LEAGUE_SUB_ENTRY {
    uint16_t key;
    uint8_t values[4];
};
static_assert(sizeof(ONLINE_LEAGUE_SUB_ENTRY) == 6);

struct ONLINE_LEAGUE_TEAM {
    uint32_t subEntryCount;
    ONLINE_LEAGUE_SUB_ENTRY* subEntries;   // the slot's share of the sub-entry table
    uint64_t userId;                       // the owning user, 0 for none
    uint32_t flags;                        // bit 0 readable
    uint16_t team;                         // the key within the league
    uint16_t wins;
    uint16_t losses;
    uint16_t value;
    char16_t ownerName[ONLINE_LEAGUE_OWNER_NAME_UNITS];
    uint8_t code7Count;   // games lost with code 7
};

struct ONLINE_LEAGUE_GAME {
    uint32_t gameId;
    uint32_t value1;
    uint32_t value2;
    ONLINE_DATE date;
    ONLINE_TIME time;
    uint16_t firstTeam;
    uint16_t secondTeam;
    uint8_t byte1;      // the week of a season game, the round of a playoff game
    uint8_t kind;       // 3, 4 or 5
    uint8_t byte2;
    uint8_t grouping;   // the day of a season game, the series of a playoff game
    uint8_t byte3;      // the game's number within its series
    uint8_t result;     // high nibble the first team's code, low nibble the second's; 0 not played
    uint8_t byte4;      // the first team's status
    uint8_t byte5;      // the second team's status
};
static_assert(sizeof(ONLINE_LEAGUE_GAME) == 32);
static_assert(offsetof(ONLINE_LEAGUE_GAME, date) == 12);
static_assert(offsetof(ONLINE_LEAGUE_GAME, firstTeam) == 20);
static_assert(offsetof(ONLINE_LEAGUE_GAME, result) == 29);

struct ONLINE_LEAGUE_SETTING {
    uint32_t value;
    uint16_t key;
    uint8_t subKey;
    uint8_t spare;
};
static_assert(sizeof(ONLINE_LEAGUE_SETTING) == 8);

struct ONLINE_LEAGUE {
    uint64_t id;
    uint64_t secondId;
    uint32_t handle;
    uint32_t word1;
    ONLINE_LEAGUE_GAME* games;
    ONLINE_LEAGUE_TEAM* teams;
    ONLINE_LEAGUE_SETTING* settings;
    ONLINE_LEAGUE_GAME* firstKind3;
    ONLINE_LEAGUE_GAME* firstKind4;
    ONLINE_LEAGUE_GAME* firstKind5;
    ONLINE_DATE date;
    uint32_t word2;
    uint32_t word3;
    uint32_t word4;   // non-zero: the league waits on the user (listed apart)
    uint32_t flags;
    uint16_t gameCount;
    uint16_t kind3Count;
    uint16_t kind4Count;
    uint16_t kind5Count;
    char16_t name[ONLINE_LEAGUE_TEXT_UNITS];
    char16_t secondText[ONLINE_LEAGUE_TEXT_UNITS];
    char16_t thirdText[ONLINE_LEAGUE_THIRD_TEXT_UNITS];
    uint16_t count1;
    uint16_t memberCount;
    uint16_t maxMembers;
    uint16_t count2;   // the season's length in game days
    uint8_t settingCount;
    uint8_t revision;
    uint8_t derived;
    uint8_t type;      // 0, 1 or 2 (a tournament)
    uint8_t byte1;     // days a week
    uint8_t byte2;     // an option byte
    uint8_t status;    // 5 the playoffs
    uint8_t phase;     // the week in the season, the round in the playoffs
    uint8_t byte3;     // playoff teams
    uint8_t byte4;
    uint8_t extra1;
    uint8_t extra2;
    uint8_t extra3;
};

// What replies and events offered beyond the store's tables (each dropped).
struct ONLINE_LEAGUE_DROPS {
    uint32_t teams;
    uint32_t games;
    uint32_t settings;
    uint32_t subEntries;
    uint32_t leagues;   // an 11th listed league
    uint32_t refused;   // descriptions announcing more members than the store holds
};

// The league event record the event callback gets.
struct ONLINE_LEAGUE_EVENT {
    uint32_t handle;
    uint32_t secondWord;
    uint32_t code;
};

// ---- Store management.
// Capacities from the league set-up (each clamped to the largest store above); 1 when allocated.
int32_t OnlineLeague_AllocStore(int32_t playoffTeams, int32_t teams, int32_t gamesPerTeam, int32_t gamesPerSeries,
                                int32_t subEntriesPerTeam, int32_t settings);
int32_t OnlineLeague_IsAllocated();
void OnlineLeague_ResetStore();
void OnlineLeague_FreeStore();
// Reset, then ask the service for the user's leagues; the list is ready when the reply's
// callback has run.
int32_t OnlineLeague_Refresh();
void OnlineLeague_SetBrowsing(const void* browsing);
// A full league description: listed (or browsed); 0 when refused (the list full) and counted.
int32_t OnlineLeague_Store(const ONLINE_LEAGUE* description);
void OnlineLeague_Remove(uint32_t league);
// The first n team slots replaced (their sub-entry tables kept); 0 past the capacity.
int32_t OnlineLeague_SetTeams(uint32_t league, const ONLINE_LEAGUE_TEAM* teams, int32_t n);
int32_t OnlineLeague_SetSettings(uint32_t league, const ONLINE_LEAGUE_SETTING* settings, int32_t n);
// Replaces the entry with the same game id or appends; 0 when the table is full (counted).
int32_t OnlineLeague_AddGame(uint32_t league, const ONLINE_LEAGUE_GAME* game);
void OnlineLeague_RecountStandings(uint32_t league);
int32_t OnlineLeague_SetTeamSubEntry(uint32_t league, uint16_t team, const ONLINE_LEAGUE_SUB_ENTRY* entry);
int32_t OnlineLeague_UpdateTeamSubEntry(uint32_t league, uint16_t team, const ONLINE_LEAGUE_SUB_ENTRY* entry);
int32_t OnlineLeague_RemoveTeamSubEntry(uint32_t league, uint16_t team, uint16_t key);
// 1 when status or phase changed (1 too for an unknown league).
int32_t OnlineLeague_SetStatus(uint32_t league, uint8_t status, uint8_t phase);
void OnlineLeague_SetExtraBytes(uint32_t league, uint8_t extra2, uint8_t extra3);
void OnlineLeague_RemoveMember(uint32_t league, uint64_t userId);
// n items of {u16 team index, u16 key, 4 x u8} from a reader, each set in its team slot; 0 for an
// unknown league or a reader that broke.
int32_t OnlineLeague_ReadSubEntries(uint32_t league, ONLINE_MSG_READER* reader, uint32_t n);
// One pushed league event (service 9, type 18); 0 when its fields broke before the end.
int32_t OnlineLeague_ApplyEvent(const uint8_t* payload, uint32_t length);
void OnlineLeague_SetEventCallback(void (*callback)(const ONLINE_LEAGUE_EVENT* event));
void OnlineLeague_NotifyEvent(uint32_t handle, uint32_t secondWord, uint32_t code);
ONLINE_LEAGUE_DROPS OnlineLeague_GetDrops();
void OnlineLeague_SetListStatus(int32_t status);

// ---- Lookup and accessors (0, null or the stated default for a handle that names no league).
ONLINE_LEAGUE* OnlineLeague_Find(uint32_t league);
int32_t OnlineLeague_Exists(uint32_t league);
uint64_t OnlineLeague_GetId(uint32_t league);
uint64_t OnlineLeague_GetSecondId(uint32_t league);
int32_t OnlineLeague_IsId(uint32_t league, uint64_t id);
const char16_t* OnlineLeague_GetName(uint32_t league);
const char16_t* OnlineLeague_GetSecondText(uint32_t league);
const char16_t* OnlineLeague_GetThirdText(uint32_t league);
int32_t OnlineLeague_GetMemberCount(uint32_t league);
int32_t OnlineLeague_GetMaxMembers(uint32_t league);
const ONLINE_LEAGUE_TEAM* OnlineLeague_GetTeams(uint32_t league);
const ONLINE_LEAGUE_SETTING* OnlineLeague_GetSettings(uint32_t league);
int32_t OnlineLeague_GetSettingCount(uint32_t league);
int32_t OnlineLeague_GetSetting(uint32_t league, int32_t key);   // -1 when none
// The first value under a key in a settings list; -1 when absent.
int32_t OnlineLeague_FindSetting(const ONLINE_LEAGUE_SETTING* list, int32_t count, int32_t key);
int32_t OnlineLeague_GetStatus(uint32_t league);
int32_t OnlineLeague_GetPhase(uint32_t league);
int32_t OnlineLeague_IsInPlayoffs(uint32_t league);
int32_t OnlineLeague_GetType(uint32_t league);
int32_t OnlineLeague_GetRevision(uint32_t league);
int32_t OnlineLeague_GetDerivedCount(uint32_t league);
uint32_t OnlineLeague_GetFlags(uint32_t league);
int32_t OnlineLeague_TestFlag(uint32_t league, int32_t bit);
void OnlineLeague_SetFlag(uint32_t league, int32_t bit, int32_t on);
int32_t OnlineLeague_GetKind4Count(uint32_t league);
const ONLINE_LEAGUE_GAME* OnlineLeague_GetFirstKind4Game(uint32_t league);
int32_t OnlineLeague_GetKind5Count(uint32_t league);
const ONLINE_LEAGUE_GAME* OnlineLeague_GetFirstKind5Game(uint32_t league);
int32_t OnlineLeague_CountPlayedKind4Games(uint32_t league);
const ONLINE_LEAGUE_GAME* OnlineLeague_FindGame(uint32_t league, uint32_t gameId);
int32_t OnlineLeague_GetGameIndex(uint32_t league, uint32_t gameId);
// Every kind-5 game of a grouping value, at most `capacity`; their number.
int32_t OnlineLeague_CollectKind5Games(uint32_t league, uint8_t grouping, ONLINE_LEAGUE_GAME* out, int32_t capacity);
const ONLINE_LEAGUE_TEAM* OnlineLeague_FindTeamByIndex(uint32_t league, uint16_t team);
// User id 0 names the signed-in user.
const ONLINE_LEAGUE_TEAM* OnlineLeague_FindTeamByUser(uint32_t league, uint64_t userId);
uint64_t OnlineLeague_GetTeamUser(uint32_t league, uint16_t team);
int32_t OnlineLeague_IsTeamFlagSet(uint32_t league);
const ONLINE_LEAGUE_SUB_ENTRY* OnlineLeague_FindTeamSubEntry(uint32_t league, uint16_t key);
uint32_t OnlineLeague_GetWord1(uint32_t league);
ONLINE_DATE OnlineLeague_GetDate(uint32_t league);
uint32_t OnlineLeague_GetWord4(uint32_t league);
int32_t OnlineLeague_GetCount1(uint32_t league);   // -1 when unknown
int32_t OnlineLeague_GetCount2(uint32_t league);
int32_t OnlineLeague_GetByte1(uint32_t league);
int32_t OnlineLeague_GetByte2(uint32_t league);
int32_t OnlineLeague_GetByte3(uint32_t league);
int32_t OnlineLeague_GetByte4(uint32_t league);
// Handles of the listed leagues of a type (3 any) whose word 4 is zero (flag 0) or not (flag 1),
// at most 10 into out; their number.
int32_t OnlineLeague_ListHandles(int32_t type, int32_t flag, uint32_t* out);
int32_t OnlineLeague_IsListFull();
int32_t OnlineLeague_GetListStatus();
int32_t OnlineLeague_IsListReady();
