// Ranked games (service 7): a ranked game registered with the service and its result reported,
// single rankings, ranking lists with their counters, pairings, and a board's top list.
#pragma once

#include <cstdint>

#include "common/code/onlineclient/onlineclient.h"

enum : uint32_t {
    ONLINE_RANKED_SERVICE = 7,
    ONLINE_RANKED_NAME_UNITS = 32,
};

enum : uint8_t {
    ONLINE_RANKED_GET = 1,
    ONLINE_RANKED_LIST = 2,
    ONLINE_RANKED_REGISTER = 3,
    ONLINE_RANKED_REPORT = 4,
    ONLINE_RANKED_PAIRS = 5,
    ONLINE_RANKED_TOP = 6,
};

struct ONLINE_RANKING {
    ONLINE_ID id;
    uint32_t word1;
    char16_t name[ONLINE_RANKED_NAME_UNITS];
    uint32_t word2, word3;
    uint16_t halves[4];
    uint32_t word4;
};

struct ONLINE_PAIR_SIDE {
    uint8_t byte;
    ONLINE_ID id;
    uint32_t word1;
    char16_t name[ONLINE_RANKED_NAME_UNITS];
    uint16_t half;
    uint32_t word2;
    char16_t text[ONLINE_RANKED_NAME_UNITS];
};
struct ONLINE_PAIR {
    ONLINE_PAIR_SIDE sides[2];
};

struct ONLINE_TOP_ENTRY {
    ONLINE_ID id;
    uint32_t word1;
    char16_t name[ONLINE_RANKED_NAME_UNITS];
    uint32_t word2;
    uint16_t halves[3];
    uint32_t word3;
};

// A ranked game's result: the two sides' ids and three values.
struct ONLINE_RANKED_RESULT {
    ONLINE_ID first, second;
    float values[3];
};
struct ONLINE_RANKED_DETAIL_SIDE {
    ONLINE_ID id;
    uint8_t byte;
    uint16_t half;
    uint32_t word;
    const char16_t* name;
};
struct ONLINE_RANKED_DETAIL {
    ONLINE_RANKED_DETAIL_SIDE sides[2];
};

void OnlineRanked_Start();
void OnlineRanked_Stop();
int32_t OnlineRanked_GetRanking(uint32_t board, const ONLINE_ID* id, uint8_t kind, ONLINE_CALLBACK callback);
// `id` may be null (8 zero bytes go in its place).
int32_t OnlineRanked_ListRankings(uint32_t board, const ONLINE_ID* id, uint8_t kind, uint32_t first, uint32_t count,
                                  ONLINE_CALLBACK callback);
void OnlineRanked_GetListCounts(uint32_t* total, uint32_t* count);
int32_t OnlineRanked_Register(uint16_t kind, const ONLINE_ID* gameId);
int32_t OnlineRanked_ReportResult(const ONLINE_RANKED_RESULT* result, const ONLINE_RANKED_DETAIL* detail, ONLINE_CALLBACK callback);
int32_t OnlineRanked_ListPairs(uint32_t board, const ONLINE_ID* id, uint8_t kind, uint32_t first, uint32_t count,
                               ONLINE_CALLBACK callback);
int32_t OnlineRanked_ListTop(uint32_t board, uint32_t first, uint32_t count, ONLINE_CALLBACK callback);
// Entries dropped for names past their room, and replies cut short.
uint32_t OnlineRanked_GetDropCount();
// The service's handler (registered by the module's start).
void OnlineRanked_OnMessage(const ONLINE_MESSAGE* message);
