// Trade requests and trade rumours: players whose morale fell low, or whom their computer team
// put on the block, are listed with a short history of rumours, each naming an interested team
// and, when an offer stands behind it, the deal. One offer of a computer team's request may be
// accepted: it waits a few days and is carried out unless something intervenes.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"

struct PLAYER_RECORD;
struct TEAM_RECORD;
struct TRADE_RECORD;

enum : int32_t {
    TRADE_REQUEST_CAPACITY = 64,
    TRADE_RUMOURS = 5,
    TRADE_RUMOUR_ARGS = 3,
    TRADE_REQUEST_MORALE_20 = 0,
    TRADE_REQUEST_MORALE_40 = 1,
    TRADE_REQUEST_BLOCK = 2,
    TRADE_RUMOUR_ARG_TEAM_NUMBER = 1,
    TRADE_RUMOUR_ARG_PLAYER = 2,
    TRADE_RUMOUR_ARG_NUMBER = 3,
    TRADE_REQUEST_SAVED_BYTES = 248,
    CALENDAR_EVENT_TRADE_REQUESTS = 26,
};

enum : uint32_t {
    TRADE_RUMOUR_INTEREST_FAR = 0xF1E52EA8u,
    TRADE_RUMOUR_INTEREST_CLOSE = 0x964FA1D3u,
};

struct TRADE_RUMOUR_ARG {
    int32_t kind;
    int32_t value;  // a number, or a player reference
};

struct TRADE_RUMOUR {
    PACKED_DATE date;
    TEAM_RECORD* team;
    uint32_t subject;
    int32_t variant;
    int32_t argCount;
    TRADE_RUMOUR_ARG args[TRADE_RUMOUR_ARGS];
};
static_assert(sizeof(TRADE_RUMOUR) == 44);

struct TRADE_REQUEST {
    PLAYER_RECORD* player;
    TEAM_RECORD* team;
    TRADE_RECORD* pendingTrade;
    PACKED_DATE decisionDate;
    uint8_t randomByte;
    int8_t countdown;  // offers still to let pass; -1 none will be taken
    uint8_t spare[2];
    int32_t mode;
    int32_t rumourCount;
    TRADE_RUMOUR rumours[TRADE_RUMOURS];
};
static_assert(sizeof(TRADE_REQUEST) == TRADE_REQUEST_SAVED_BYTES);

struct TRADE_REQUEST_LIST {
    int32_t count;
    TRADE_REQUEST requests[TRADE_REQUEST_CAPACITY];
};

// Makes or renews the player's request with a fresh set of rumours; 0 before the first season
// has begun or when the list is full.
int32_t TradeRequest_Request(PLAYER_RECORD* player, TEAM_RECORD* team, int32_t mode);
TRADE_REQUEST* TradeRequest_FindOrCreate(PLAYER_RECORD* player, TEAM_RECORD* team, int32_t mode);
void TradeRequest_AddRumour(int32_t slot, TRADE_REQUEST* request);
void TradeRequest_AddMarketRumour(TEAM_RECORD* team, PLAYER_RECORD* candidate, PLAYER_RECORD* player,
                                  TEAM_RECORD* interested);
// Calendar event 26: re-adds itself for the next day; settles due pending trades and keeps the
// rumours coming about once a week. Always 1.
int32_t TradeRequest_DailyUpdate(PACKED_DATE date, int32_t parameter, void* menu);
void TradeRequest_RemovePlayer(const PLAYER_RECORD* player);
void TradeRequest_GetTopRequest(PLAYER_RECORD** player, TEAM_RECORD** team);
void TradeRequest_ReleaseTrade(const TRADE_RECORD* record);
void TradeRequest_DeadlineResolve(TRADE_RECORD* record);
void TradeRequest_ClearAll();
int32_t TradeRequest_GetCount();
TRADE_REQUEST* TradeRequest_Get(int32_t index);
TRADE_REQUEST* TradeRequest_FindForPlayer(const PLAYER_RECORD* player);

// The saved list: count byte, three zero bytes, then the 64 records; references as offsets into
// the loaded roster image, the pending trade as 1,296 + 208 x its record index.
void TradeRequest_Pack(uint8_t* destination);
void TradeRequest_Unpack(const uint8_t* source);
