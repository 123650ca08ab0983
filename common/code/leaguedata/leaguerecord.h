// The current online league: the current-league record with its notice queue, the predicates
// and accessors the league screens use, and the derived-data cache that builds a league's lists
// on first request and keeps them until a league notice or a league change makes them stale.
#pragma once

#include <cstdint>

#include "common/code/leaguedata/leaguelists.h"
#include "common/code/txt/texthandle.h"

struct LEAGUEDATA_SEASON_SCHEDULE;
struct LEAGUEDATA_TOURNEY_SCHEDULE;
struct LEAGUEDATA_POWERRANKING_HTABLE;
struct TEAM_RECORD;

// Wins and losses of one team.
struct LEAGUEDATA_TEAM_RECORD_PAIR {
    uint8_t wins = 0;
    uint8_t losses = 0;
};

// ---- Derived-data kinds.
enum LEAGUE_CACHE_KIND : int32_t {
    LEAGUE_CACHE_USERS = 1,
    LEAGUE_CACHE_SCHEDULE = 2,
    LEAGUE_CACHE_TOURNEY = 3,
    LEAGUE_CACHE_DATES = 4,
    LEAGUE_CACHE_TEAMS = 5,
    LEAGUE_CACHE_TEAM_STATS = 6,
    LEAGUE_CACHE_MY_USER = 7,
    LEAGUE_CACHE_NEXT_OPPONENT = 8,
    LEAGUE_CACHE_MY_MATCHUP = 9,
    LEAGUE_CACHE_POWER_RANKING = 10,
    LEAGUE_CACHE_MY_SIDE = 11,
    LEAGUE_CACHE_KIND_COUNT = 12,
};
enum : int32_t { LEAGUE_CACHE_SLOTS = 32 };

// The kind's object built for that league (null for an unknown kind).
void* LeagueCache_Get(int32_t kind, uint32_t league);
void LeagueCache_InvalidateKind(int32_t kind, uint32_t league);
void LeagueCache_InvalidateAll();
void LeagueCache_Reset();
void LeagueCache_OnNotice(const void* notice);
void LeagueCache_SetBusy(int32_t busy);
int32_t LeagueCache_IsBusy();
// What tests read: the slot a kind's last request used, a slot's owner and stale flag, and how
// often each kind's builder ran.
int32_t LeagueCache_GetLastSlot(int32_t kind);
uint32_t LeagueCache_GetSlotOwner(int32_t slot);
int32_t LeagueCache_IsSlotStale(int32_t slot);
uint32_t LeagueCache_GetBuildCount(int32_t kind);

// Typed getters on a given league and on the current league (null without one).
const LEAGUEDATA_USERLIST* OnlineLeague_GetUsersOf(uint32_t league);
const LEAGUEDATA_USERLIST* OnlineLeague_GetUsers();
const LEAGUEDATA_SEASON_SCHEDULE* OnlineLeague_GetScheduleOf(uint32_t league);
const LEAGUEDATA_SEASON_SCHEDULE* OnlineLeague_GetSchedule();
const LEAGUEDATA_TOURNEY_SCHEDULE* OnlineLeague_GetMatchupSummaryOf(uint32_t league);
const LEAGUEDATA_TOURNEY_SCHEDULE* OnlineLeague_GetMatchupSummary();
const LEAGUEDATA_DATETIMELIST* OnlineLeague_GetGamesOf(uint32_t league);
const LEAGUEDATA_DATETIMELIST* OnlineLeague_GetGames();
const LEAGUEDATA_TEAMLIST* OnlineLeague_GetTeamsOf(uint32_t league);
const LEAGUEDATA_TEAMLIST* OnlineLeague_GetTeams();
const LEAGUEDATA_TEAM_STATSLIST* OnlineLeague_GetTeamStatsOf(uint32_t league);
const LEAGUEDATA_TEAM_STATSLIST* OnlineLeague_GetTeamStats();
const LEAGUEDATA_USER* OnlineLeague_GetMyUserOf(uint32_t league);
const LEAGUEDATA_USER* OnlineLeague_GetMyUser();
const LEAGUEDATA_TEAM_RECORD_PAIR* OnlineLeague_GetNextOpponentOf(uint32_t league);
const LEAGUEDATA_TEAM_RECORD_PAIR* OnlineLeague_GetNextOpponent();
const LEAGUEDATA_MATCHUP* OnlineLeague_GetMyMatchupOf(uint32_t league);
const LEAGUEDATA_MATCHUP* OnlineLeague_GetMyMatchup();
const LEAGUEDATA_POWERRANKING_HTABLE* OnlineLeague_GetPowerRankingOf(uint32_t league);
const LEAGUEDATA_POWERRANKING_HTABLE* OnlineLeague_GetPowerRanking();
const LEAGUEDATA_TEAM_RECORD_PAIR* OnlineLeague_GetMySideOf(uint32_t league);
const LEAGUEDATA_TEAM_RECORD_PAIR* OnlineLeague_GetMySide();

// ---- The current-league record.
// One league notice as the online client delivers it.
struct LEAGUE_NOTICE {
    uint32_t league;
    uint32_t value;
    uint32_t type;   // 0..12
};
static_assert(sizeof(LEAGUE_NOTICE) == 12);
enum : int32_t { LEAGUE_NOTICE_CAPACITY = 30 };

// Zeroes the record (current and pending league, notice type, flags) and the notice queue.
void OnlineLeague_ClearRecord();
// Makes every cache slot stale, then stores the league as current (0 for none).
void OnlineLeague_SetCurrent(uint32_t league);
void OnlineLeague_SetSelected(int32_t selected);
int32_t OnlineLeague_IsSelected();
uint32_t OnlineLeague_GetCurrent();
int32_t OnlineLeague_HasCurrent();
void OnlineLeague_SetPending(uint32_t league);
uint32_t OnlineLeague_TakePending();
int32_t OnlineLeague_KeepCurrentAsPending();
int32_t OnlineLeague_TakeNoticeType();
void OnlineLeague_SetNoticeType(int32_t type);
int32_t OnlineLeague_RequestRefresh();
int32_t OnlineLeague_IsRefreshRequested();
// The flow's flags on the record.
enum LEAGUE_RECORD_FLAG : int32_t {
    LEAGUE_FLAG_REENTRY = 0,
    LEAGUE_FLAG_KEEP_ON_LEAVE = 1,
    LEAGUE_FLAG_CLEAR_ON_LEAVE = 2,
    LEAGUE_FLAG_REFRESH_REQUESTED = 3,
    LEAGUE_FLAG_REFRESHED = 4,
    LEAGUE_FLAG_COUNT = 5,
};
void OnlineLeague_SetRecordFlag(int32_t flag, int32_t value);
int32_t OnlineLeague_GetRecordFlag(int32_t flag);

// Forgets the current league and the two league identifiers of the game settings; 1 (it never
// fails).
int32_t OnlineLeague_Close();
// Leaves the league lobby: the league statistics go stale and the current league and the two
// identifiers are forgotten; 1.
int32_t OnlineLeague_LeaveLobby();
// Starts the league mode for the league: reset, type 4, phase 13 while the current league is in
// its playoffs (12 otherwise), and the league's teams from its member entries, the open seat's
// team as the user's team; 1.
int32_t OnlineLeague_SetupMode(uint32_t league);

// The user's leagues in the online ticker: the items added before are taken out, then each league
// the user is in gets an item (its name) under the leagues' topic; the number added.
enum : uint64_t { LEAGUE_TICKER_TOPIC = 512 };
int32_t OnlineLeague_RebuildTickerItems();

// 82 / the current league's season length; 1 without a current league (or a length of 0).
uint32_t OnlineLeague_GetSeasonScale();
int32_t OnlineLeague_GetFlag(int32_t bit);
int32_t OnlineLeague_GetSetting(int32_t key);
// The two identifiers the online league screens keep in the game settings (0 and 0 outside a
// league); an upload names its league by them.
void OnlineLeague_GetIdentifiers(int32_t* first, int32_t* second);
// Games of a playoff series by its code: 1 -> 1, 2 -> 3, 3 -> 5, anything else 7.
int32_t OnlineLeague_SeriesGames(int32_t code);

// Predicates on a league handle.
bool OnlineLeague_IsDrafting(uint32_t league);
bool OnlineLeague_IsRegularSeason(uint32_t league);
bool OnlineLeague_IsPlayoffs(uint32_t league);
bool OnlineLeague_IsPlayoffsUnderway(uint32_t league);
bool OnlineLeague_IsPlayoffsStarting(uint32_t league);
bool OnlineLeague_IsFinished(uint32_t league);
bool OnlineLeague_IsForming(uint32_t league);
bool OnlineLeague_IsStatus1(uint32_t league);
bool OnlineLeague_IsStatus2(uint32_t league);
bool OnlineLeague_IsFull(uint32_t league);
bool OnlineLeague_IsTournament(uint32_t league);
bool OnlineLeague_IsType0();
bool OnlineLeague_IsMine(uint32_t league);
int32_t OnlineLeague_CountMine();

// The selected league game, and the record of the screens' own after it.
LEAGUEDATA_MATCHUP* OnlineLeague_GetSelectedGame();
uint32_t OnlineLeague_GetSelectedGameId();
LEAGUEDATA_MATCHUP* OnlineLeague_GetSelectedGameExtra();
void OnlineLeague_UseSelectedGame();
// The league game being prepared to play or simulate (empty until one is set up).
LEAGUEDATA_MATCHUP* OnlineLeague_GetSetupMatchup();

// A side's status byte of the league's game record with the matchup's id; 0 when none.
int32_t OnlineLeague_GetHomeStatus(const LEAGUEDATA_MATCHUP* game, uint32_t league);
int32_t OnlineLeague_GetAwayStatus(const LEAGUEDATA_MATCHUP* game, uint32_t league);
// The team of the member who holds the roster player (and that entry), or -1.
int32_t OnlineLeague_FindPlayerTeam(uint16_t player, uint32_t league, int32_t* entry);
// The team of the first seat without a member, or -1.
int32_t OnlineLeague_FindOpenTeam(uint32_t league);

// Texts.
TEXT_HANDLE* OnlineLeague_MemberNameText(TEXT_HANDLE* out, const char16_t* name);
TEXT_HANDLE* OnlineLeague_NameText(TEXT_HANDLE* out, uint32_t league);
// A team record's name, or the empty text for no team; a league entry's roster team name for an
// index 0 to 29, else the empty text.
TEXT_HANDLE* OnlineLeague_TeamNameText(TEXT_HANDLE* out, const TEAM_RECORD* team);
TEXT_HANDLE* OnlineLeague_EntryTeamNameText(TEXT_HANDLE* out, int32_t team);
// One text per league type 0 to 3; the empty text for any other.
TEXT_HANDLE* OnlineLeague_TypeText(TEXT_HANDLE* out, int32_t type);
enum : uint32_t { LEAGUE_TEXT_TYPE0 = 0x4C474E10u };   // types 0..3 are LEAGUE_TEXT_TYPE0 + type

// The current league's players, one per roster entry of every member.
LEAGUEDATA_PLAYERLIST* OnlineLeague_FillPlayers(LEAGUEDATA_PLAYERLIST* list);
// Clears the season block of every roster team in the current league's team list before its
// season is loaded into the league mode; 1.
int32_t OnlineLeague_RefreshTeams();

// The notice queue (the push belongs to the league flow).
void LeagueNotices_Reset();
bool LeagueNotices_IsFull();
bool LeagueNotices_IsEmpty();
void LeagueNotices_Push(const LEAGUE_NOTICE* notice);
void LeagueNotices_Pop(LEAGUE_NOTICE* out);
int32_t LeagueNotices_GetCount();
int32_t LeagueNotices_GetReadPosition();
