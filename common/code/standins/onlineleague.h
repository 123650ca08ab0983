// Stand-ins of the online client's league store: the user's league entries, their accessors, the
// service's clock and the message writer. The store holds what a test installs, or what the
// service "sends": the request for the user's leagues reads the game folder's league download.
#pragma once

#include <cstdint>

#include "common/code/online/leagueentry.h"

enum : int32_t {
    ONLINE_LEAGUE_SLOTS = 11,   // the user's 10 leagues and one extra entry
    ONLINE_LEAGUE_MINE = 10,
};
enum : uint32_t { ONLINE_LEAGUE_FIRST_HANDLE = 0x4C00u };

// The league download the service answers the request for the user's leagues with.
extern const char16_t ONLINE_LEAGUE_DOWNLOAD_FILE[];

// ---- Test and sample-folder hooks.
// Copies an entry into the first free slot; its handle, or 0 when the store is full.
uint32_t OnlineLeagueStandIn_Install(const LEAGUE_ENTRY* entry);
// Gives the installed entry to change in place (null for no such handle).
LEAGUE_ENTRY* OnlineLeagueStandIn_Edit(uint32_t handle);
void OnlineLeagueStandIn_Clear();
// Marks a league's pending-request field (OnlineLeague_ListLeagues filters on it).
void OnlineLeagueStandIn_SetPending(uint32_t handle, int32_t pending);
// The service's current moment, as LeagueTime_Now reports it.
void OnlineLeagueStandIn_SetNow(uint32_t dateWord, uint32_t timeWord);
// Decodes a league download file and installs it; its handle, or 0.
uint32_t OnlineLeagueStandIn_LoadFile(const char16_t* path);

// ---- The client's league accessors (0, null or -1 for a handle that names no entry).
const LEAGUE_ENTRY* OnlineLeague_Find(uint32_t league);
int32_t OnlineLeague_GetMaxMembers(uint32_t league);
int32_t OnlineLeague_GetMemberCount(uint32_t league);
int32_t OnlineLeague_GetStatus(uint32_t league);
// Handles of the user's leagues of a type (0..2, 3 any) whose pending-request field is empty
// (flag 0) or set (flag 1); at most 10 go to out.
int32_t OnlineLeague_ListLeagues(int32_t type, int32_t flag, uint32_t* out);

const LEAGUE_MEMBER_RECORD* LeagueEntry_GetMembers(uint32_t league);
int32_t LeagueEntry_GetStatusStep(uint32_t league);
int32_t LeagueEntry_GetType(uint32_t league);
uint64_t LeagueEntry_GetOwnerId(uint32_t league);
uint32_t LeagueEntry_GetFlags(uint32_t league);
int32_t LeagueEntry_GetFlag(uint32_t league, int32_t bit);
uint32_t LeagueEntry_GetLeagueId(uint32_t league);
const char16_t* LeagueEntry_GetName(uint32_t league);
const char16_t* LeagueEntry_GetSecondText(uint32_t league);
int32_t LeagueEntry_GetSeasonLength(uint32_t league);
int32_t LeagueEntry_GetDayCount(uint32_t league);
int32_t LeagueEntry_GetPlayoffTeams(uint32_t league);
int32_t LeagueEntry_GetOptionByte(uint32_t league);
const LEAGUE_GAME_RECORD* LeagueEntry_GetSeasonGames(uint32_t league);
int32_t LeagueEntry_GetSeasonGameCount(uint32_t league);
const LEAGUE_GAME_RECORD* LeagueEntry_GetPlayoffGames(uint32_t league);
int32_t LeagueEntry_GetPlayoffGameCount(uint32_t league);
// The game record of a match id among all the league's games; null when none.
const LEAGUE_GAME_RECORD* LeagueEntry_FindGame(uint32_t league, uint32_t matchId);
const LEAGUE_MEMBER_RECORD* LeagueEntry_FindMember(uint32_t league, uint64_t memberId);
const LEAGUE_MEMBER_RECORD* LeagueEntry_FindMemberByTeam(uint32_t league, int32_t team);
const LEAGUE_SETTING* LeagueEntry_GetSettingsList(uint32_t league);
int32_t LeagueEntry_GetSettingsCount(uint32_t league);
// The first value under a key; -1 when absent.
int32_t LeagueEntry_GetSetting(uint32_t league, int32_t key);
int32_t LeagueSettings_FindValue(const LEAGUE_SETTING* list, int32_t count, int32_t key);

// The service's current date word (year in bits 0-15, month 16-23, day 24-31) and time word
// (hour 0-7, minute 8-15, second 16-23, zone hours 24-31).
void LeagueTime_Now(uint32_t* dateWord, uint32_t* timeWord);

// Clears the store and asks for the user's leagues; the stand-in service answers at once with
// the game folder's league download.
void LeagueStore_RequestMyLeagues();

// The online message writer: bytes written.
int32_t OnlineMsg_PutU32(void* writer, uint32_t value);
int32_t OnlineMsg_PutBytes(void* writer, const void* bytes, int32_t length);

// ---- The online league screens' trade services.
struct LEAGUE_TRADE_SUBMISSION;
// The pending trade of the online league screens: two league team indexes, then four roster
// player indexes for each (-1 empty); words left as the caller set them when none is pending.
void OnlineScreens_GetPendingTrade(int32_t* words);
// Sends a trade proposal to the league service; 1 when it took it.
int32_t OnlineLeague_SubmitTrade(uint32_t league, const LEAGUE_TRADE_SUBMISSION* submission);
// Test hook: the pending trade the next reads give (null: none).
void OnlineLeagueStandIn_SetPendingTrade(const int32_t* words);
