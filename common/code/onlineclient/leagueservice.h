// Service 9: the league service's requests and replies. Replies fill the league store
// (onlineleague.h) or go to the callback slot of the request that asked; every count a reply
// carries is bounded by the store's tables and the local records, and what does not fit is
// dropped and counted. A request that needs the session, made while not signed in, calls back
// (-1, 0) and returns 0.
#pragma once

#include <cstdint>

#include "common/code/onlineclient/onlineclient.h"
#include "common/code/onlineclient/onlineleague.h"

enum : uint8_t { ONLINE_LEAGUE_SERVICE = 9 };

enum : int32_t {
    LEAGUE_SERVICE_SEARCH_TEXT_UNITS = 32,
    LEAGUE_SERVICE_LIST_45_MAX = 200,
    LEAGUE_SERVICE_SETTINGS_MAX = 200,   // a settings reply's list, before the store's 75
    LEAGUE_SERVICE_REPORT_VALUES = 4,
    LEAGUE_SERVICE_BOARD_ITEMS = 32,
    LEAGUE_SERVICE_BOARD_CELLS = 32,     // rows and columns each
    LEAGUE_SERVICE_BLOB_MAX = 2048,
};

// What replies carried past a bound (each item dropped) or broke (the rest of the reply dropped).
struct LEAGUE_SERVICE_DROPS {
    uint32_t broken;      // replies whose fields ended early
    uint32_t listItems;   // items past a local record's capacity
};

// A league of a search reply (9/3): the fields the reply carries.
struct LEAGUE_SEARCH_RESULT {
    uint32_t handle;
    char16_t name[ONLINE_LEAGUE_TEXT_UNITS];
    char16_t secondText[ONLINE_LEAGUE_TEXT_UNITS];
    uint64_t id;
    char16_t thirdText[ONLINE_LEAGUE_THIRD_TEXT_UNITS];
    uint16_t memberCount;
    uint16_t maxMembers;
    uint8_t type;
    uint8_t byte4;
    uint32_t flags;
    uint8_t byte1;
    uint16_t count2;
    uint8_t byte3;
    uint8_t byte2;
};

// One entry of a 9/14 list.
struct LEAGUE_LIST_14_ENTRY {
    uint16_t value;
    uint64_t id;
    char16_t text[ONLINE_LEAGUE_TEXT_UNITS];
    uint32_t word;
};

// One report of a 9/29 reply: the values sorted into the two teams' lists (-1 unused).
struct LEAGUE_GAME_REPORT {
    uint32_t word;
    uint8_t byte;
    ONLINE_DATE date;
    ONLINE_TIME time;
    uint16_t value;
    uint16_t teams[2];
    int32_t values[2][LEAGUE_SERVICE_REPORT_VALUES];
};

// A 9/32 reply's record.
struct LEAGUE_SINGLE_32 {
    uint32_t code;
    uint32_t handle;
    ONLINE_DATE date;
    ONLINE_TIME time;
    uint32_t word;
    uint16_t values[2];
    uint8_t bytes[3];
};

struct LEAGUE_BOARD_ITEM {
    uint16_t key;
    uint8_t bytes[3];
};
struct LEAGUE_BOARD {
    uint32_t word;
    uint8_t count, rows, columns;
    LEAGUE_BOARD_ITEM items[LEAGUE_SERVICE_BOARD_ITEMS];
    uint16_t cells[LEAGUE_SERVICE_BOARD_CELLS][LEAGUE_SERVICE_BOARD_CELLS];
};

struct LEAGUE_LIST_45_ITEM {
    uint16_t key;
    uint8_t byte;
    uint32_t value;
};
struct LEAGUE_LIST_45 {
    uint32_t word;
    uint8_t count;
    LEAGUE_LIST_45_ITEM items[LEAGUE_SERVICE_LIST_45_MAX];
};

// The game report a 9/30 request sends: two groups of up to four values, each ending at its
// first negative one.
struct LEAGUE_REPORT_REQUEST {
    uint16_t value;
    uint16_t teamA, teamB;
    int32_t first[LEAGUE_SERVICE_REPORT_VALUES];
    int32_t second[LEAGUE_SERVICE_REPORT_VALUES];
};

// An entry of a schedule (9/12): the game's four bytes and its two team slots.
struct LEAGUE_SCHEDULE_ENTRY {
    uint8_t bytes[4];
    uint16_t first, second;
};
// An entry of a round (9/27).
struct LEAGUE_ROUND_ENTRY {
    uint32_t word;
    uint8_t bytes[2];
    uint16_t first, second;
};
// A user and a word (9/20).
struct LEAGUE_USER_WORD {
    ONLINE_ID user;
    uint32_t word;
};
// A keyed byte (9/38).
struct LEAGUE_KEYED_BYTE {
    uint16_t key;
    uint8_t byte;
};

enum : uint32_t {
    LEAGUE_SERVICE_SCHEDULE_MAX = ONLINE_LEAGUE_MAX_GAMES,   // 9/12 and 9/27 entries
    LEAGUE_SERVICE_LIST_MAX = 255,                           // 9/15, 9/20 and 9/38 entries
};

// The five receivers of a watched league.
struct LEAGUE_WATCH_RECEIVERS {
    void (*entries)(uint32_t value, const void* record);   // 9/34
    void (*teams)(const uint16_t* team);                    // 9/36
    void (*single)(const LEAGUE_SINGLE_32* record);         // 9/32
    void (*items)(const void* record);                      // 9/37
    void (*status)(const void* record);                     // 9/40
};

typedef void (*LEAGUE_BLOB_RECEIVER)(int32_t key, const uint8_t* bytes);

void LeagueService_Start();
void LeagueService_Stop();
// The service's reply handler (registered by the start).
void LeagueService_Handle(const ONLINE_MESSAGE* message);
LEAGUE_SERVICE_DROPS LeagueService_GetDrops();

// ---- Requests (1 when queued).
int32_t LeagueService_Create(const ONLINE_LEAGUE* league, uint16_t value, const ONLINE_LEAGUE_SETTING* settings,
                             uint16_t settingCount, ONLINE_CALLBACK callback);
int32_t LeagueService_Send2(uint32_t word, uint16_t value, ONLINE_CALLBACK callback);
int32_t LeagueService_Search(uint8_t byte, uint32_t first, uint32_t second, const char16_t* text, ONLINE_CALLBACK callback);
int32_t LeagueService_Send4(uint32_t word, ONLINE_CALLBACK callback);
// The user's leagues (9/5): the callback stays in the general slot until a general reply.
int32_t LeagueService_RequestMyLeagues(ONLINE_CALLBACK callback);
int32_t LeagueService_Send6(uint32_t word);
int32_t LeagueService_RequestList14(uint32_t word, ONLINE_CALLBACK callback);
int32_t LeagueService_Send16(uint32_t word, ONLINE_CALLBACK callback);
int32_t LeagueService_SendSettings(uint32_t league, uint8_t n, const ONLINE_LEAGUE_SETTING* settings, ONLINE_CALLBACK callback);
int32_t LeagueService_Send21(uint32_t first, uint32_t second, ONLINE_CALLBACK callback);
int32_t LeagueService_SendStatus(uint32_t league, uint8_t b1, uint8_t b2, uint8_t b3, ONLINE_CALLBACK callback);
// 9/24 when `flag` is set, 9/25 otherwise: a payload the caller wrote.
int32_t LeagueService_SendPrepared(int32_t flag, const void* payload, uint32_t length, ONLINE_CALLBACK callback);
int32_t LeagueService_Send26(const void* payload, uint32_t length);
int32_t LeagueService_RequestBlobs(uint32_t word, uint8_t b1, uint8_t b2, uint16_t value, LEAGUE_BLOB_RECEIVER first,
                                   LEAGUE_BLOB_RECEIVER second);
int32_t LeagueService_RequestReports(uint32_t word, uint16_t value, ONLINE_CALLBACK callback);
int32_t LeagueService_SendReport(uint32_t league, const LEAGUE_REPORT_REQUEST* report, ONLINE_CALLBACK callback);
int32_t LeagueService_RequestSingle32(uint32_t word, ONLINE_CALLBACK callback);
int32_t LeagueService_Watch(uint32_t league, uint16_t value, const LEAGUE_WATCH_RECEIVERS* receivers);
int32_t LeagueService_StopWatching(uint32_t word, uint16_t value, ONLINE_CALLBACK callback);
int32_t LeagueService_RequestBoard(uint32_t word, uint16_t value, ONLINE_CALLBACK callback);
int32_t LeagueService_SendGameDate(uint32_t league, uint32_t gameId, uint8_t byte4, uint8_t byte5, const ONLINE_DATE* date,
                                   const ONLINE_TIME* time, ONLINE_CALLBACK callback);
// A request whose list is longer than its bound, or whose list is missing, is refused: callback
// (-1, 0), nothing sent, 0. Status, phase and revision are the league's as the store holds them.
// 9/12: a schedule for the league.
int32_t LeagueService_SendSchedule(uint32_t league, uint8_t b1, uint8_t b2, uint32_t n, const LEAGUE_SCHEDULE_ENTRY* entries,
                                   ONLINE_CALLBACK callback);
int32_t LeagueService_Send15(uint32_t league, uint8_t b1, uint8_t b2, uint32_t n, const uint16_t* values,
                             ONLINE_CALLBACK callback);
int32_t LeagueService_Send17(uint32_t word, const ONLINE_ID* id, uint16_t value, uint8_t byte, ONLINE_CALLBACK callback);
int32_t LeagueService_Send20(uint32_t word, uint8_t n, const LEAGUE_USER_WORD* entries, ONLINE_CALLBACK callback);
// 9/23 takes no callback and is queued whatever the session's state.
int32_t LeagueService_Send23(uint32_t first, uint32_t second, uint16_t value);
// 9/27: a round for the league.
int32_t LeagueService_SendRound(uint32_t league, const uint8_t bytes[4], uint32_t n, const LEAGUE_ROUND_ENTRY* entries,
                                ONLINE_CALLBACK callback);
int32_t LeagueService_Send31(uint32_t first, uint32_t second, uint16_t value, uint8_t b1, uint8_t b2, ONLINE_CALLBACK callback);
// 9/33: a dated request for the league (the date and time are local; they go as the service's).
int32_t LeagueService_SendDated(uint32_t league, const ONLINE_DATE* date, const ONLINE_TIME* time, uint16_t value,
                                uint32_t word, uint8_t b1, uint8_t b2, ONLINE_CALLBACK callback);
int32_t LeagueService_Send38(uint32_t word, uint16_t value, uint32_t n, const LEAGUE_KEYED_BYTE* entries, ONLINE_CALLBACK callback);
int32_t LeagueService_Send39(uint32_t word, uint16_t first, uint16_t second, uint8_t byte, ONLINE_CALLBACK callback);
// 9/42: a board as 9/41 answers one (its list and its rows by columns of cells).
int32_t LeagueService_SendBoard(uint32_t word, uint16_t value, const LEAGUE_BOARD* board, ONLINE_CALLBACK callback);
// 9/44: clears the league's complete flag; nothing is sent when the user holds no slot.
int32_t LeagueService_SendSeen(uint32_t league);
int32_t LeagueService_RequestList45(uint32_t word, ONLINE_CALLBACK callback);
