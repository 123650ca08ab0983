// Game hosting and search (service 13): a console announces the games it hosts with their two
// capacities and typed attributes; others search by attribute criteria and get result records;
// a console may ask the service for a 64-byte record about a user, and take into its own table a
// game record it learned elsewhere. Eight game slots, a staging list and a criteria list of 20
// attributes each, and up to 25 kept search results.
#pragma once

#include <cstdint>

#include "common/code/onlineclient/onlineclient.h"

enum : uint32_t {
    ONLINE_HOST_SERVICE = 13,
    ONLINE_HOST_SLOTS = 8,
    ONLINE_HOST_ATTRIBUTES_MAX = 20,
    ONLINE_HOST_RESULTS_MAX = 25,
    ONLINE_HOST_BYTES_MAX = 43,
    ONLINE_HOST_NAME_UNITS = 20,  // the terminator included
    ONLINE_HOST_USER_RECORD_BYTES = 64,
};

enum : uint8_t {
    ONLINE_HOST_ANNOUNCE = 1,
    ONLINE_HOST_WITHDRAW = 2,
    ONLINE_HOST_UPDATE = 3,
    ONLINE_HOST_SEARCH = 4,
    ONLINE_HOST_QUERY_USER = 5,
    ONLINE_HOST_STAMP = 6,
    ONLINE_HOST_PUBLISH = 7,
    ONLINE_HOST_FORGET = 8,
};

// Attribute types: 0, 1 and 5 carry a 4-byte value (the low word), 2 and 3 an 8-byte one, 4 none.
struct ONLINE_ATTRIBUTE {
    uint64_t value;
    uint32_t key;
    uint32_t type;
};
static_assert(sizeof(ONLINE_ATTRIBUTE) == 16, "an attribute as the tables and the wire hold it");

// A game: hosted slots use the head and the attributes; search results also the second id and name.
struct ONLINE_GAME_RECORD {
    ONLINE_ID gameId;
    uint32_t word1;
    uint32_t attributeCount;
    uint8_t firstCapacity, firstUsed, secondCapacity, secondUsed;
    uint8_t byteCount;
    uint8_t bytes[ONLINE_HOST_BYTES_MAX];
    ONLINE_ATTRIBUTE attributes[ONLINE_HOST_ATTRIBUTES_MAX];
    ONLINE_ID secondId;
    char16_t name[ONLINE_HOST_NAME_UNITS];
};

// An announcement's answer: (0, the slot, data) once the game has its id, (code, none, data) else.
typedef void (*ONLINE_HOST_CALLBACK)(int32_t code, ONLINE_GAME_RECORD* game, void* data);

// What replies broke and what was dropped for it.
struct ONLINE_HOST_DROPS {
    uint32_t attributes;  // past the 20 of a table or a result
    uint32_t results;     // results with a name or byte string past its room
    uint32_t pages;       // replies cut short
};

int32_t OnlineHost_Start();
int32_t OnlineHost_Stop();
// Staging list and criteria list: the attribute with the key is replaced, else appended while
// fewer than 20 are held (1 when set, 0 when there was no room).
int32_t OnlineHost_SetAttribute(uint32_t key, uint32_t type, const void* value);
int32_t OnlineHost_SetCriterion(uint32_t key, uint32_t type, const void* value);
void OnlineHost_ClearAttributes();
void OnlineHost_ClearCriteria();
int32_t OnlineHost_Announce(uint8_t firstCapacity, uint8_t secondCapacity, void* data, ONLINE_HOST_CALLBACK callback);
int32_t OnlineHost_Withdraw(const ONLINE_GAME_RECORD* game);
int32_t OnlineHost_Release(const ONLINE_GAME_RECORD* game);
// A hosted game's places taken (13/3): the slot's used counts are set (never above its
// capacities) and, when signed in, sent so that searches show the places left. 2 when the record
// is not a hosted slot, 1 when sent, 0 when kept here only.
int32_t OnlineHost_Update(const ONLINE_GAME_RECORD* game, uint8_t firstUsed, uint8_t secondUsed);
// A hosted game's short byte string (13/7, queued whatever the session's state): at most 43
// bytes, kept in the slot and sent with the game's id; searches then carry it. 2 for a record
// that is not a hosted slot or bytes past the room (nothing changes).
int32_t OnlineHost_Publish(const ONLINE_GAME_RECORD* game, const void* bytes, uint32_t length);
// The service forgets a hosted game's listing (13/8): searches no longer find it, while the
// slot stays hosted here (a game under way). 2 when the record is not a hosted slot.
int32_t OnlineHost_Forget(const ONLINE_GAME_RECORD* game);
int32_t OnlineHost_ReleaseTakenIn();
ONLINE_GAME_RECORD* OnlineHost_TakeIn(const ONLINE_GAME_RECORD* game);
int32_t OnlineHost_IsTakenIn(const ONLINE_GAME_RECORD* game);
// (0, result) for each result, (0, none) after the last page; a service error (code, none).
int32_t OnlineHost_Search(uint32_t a, uint32_t b, ONLINE_CALLBACK callback);
void OnlineHost_FreeResults();
uint32_t OnlineHost_GetResultCount();
const ONLINE_GAME_RECORD* OnlineHost_GetResult(uint32_t index);
const char16_t* OnlineHost_GetResultName(uint32_t index);
ONLINE_ID OnlineHost_GetResultSecondId(uint32_t index);
// The index reached scanning the game's first 20 attributes (stopping at key 0); the value copied
// by the caller's type when the key was found.
uint32_t OnlineHost_GetAttribute(const ONLINE_GAME_RECORD* game, uint32_t key, uint32_t type, void* out);
// Slot 0 (A) or 1 (B); the request's sequence number.
uint8_t OnlineHost_QueryUser(const ONLINE_ID* user, int32_t slot);
int32_t OnlineHost_IsQueryDone(int32_t slot);
const uint8_t* OnlineHost_GetQueryRecord(int32_t slot);
uint32_t OnlineHost_GetQueryWord(int32_t slot);
// In modes 4, 6 and 8 an announced game is not sent to the service: its id is the client's stamp.
void OnlineHost_SetMode(int32_t mode);
int32_t OnlineHost_GetMode();
uint32_t OnlineHost_GetFirstFree(const ONLINE_GAME_RECORD* game);
uint32_t OnlineHost_GetSecondFree(const ONLINE_GAME_RECORD* game);
uint32_t OnlineHost_GetFirstUsed(const ONLINE_GAME_RECORD* game);
uint32_t OnlineHost_GetSecondUsed(const ONLINE_GAME_RECORD* game);
uint64_t OnlineHost_MakeTransactionId();
ONLINE_ID OnlineHost_GetGameId(const ONLINE_GAME_RECORD* game);
uint32_t OnlineHost_GetWord1(const ONLINE_GAME_RECORD* game);
const uint32_t* OnlineHost_GetWord1Copy(const ONLINE_GAME_RECORD* game);
ONLINE_HOST_DROPS OnlineHost_GetDrops();
// The service-13 handler (registered by the session's configure).
void OnlineHost_OnMessage(const ONLINE_MESSAGE* message);
