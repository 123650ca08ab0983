// The online record screens' statistics read: one shared wait item that the popup engine runs
// while the online client's statistics request is out, and that then copies the request's values
// into the callers' records (one per user), by column id. Column n is the service's board n: its
// score is the column's value and its keys 1 to 6 the column's sub-values.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/onlineclient/onlinemsg.h"

struct MENU_ITEM;

enum : int32_t {
    ONLINESTATS_COLUMNS = 7,  // column ids 1 to 7
    ONLINESTATS_NAME_CHARS = 17,
    ONLINESTATS_ITEM_INDEX = 251,
};
constexpr uint32_t ONLINESTATS_LABEL = 0xA02F33E3u;

// A caller's record of one user's statistics, as the item fills it.
struct ONLINE_STATS_RECORD {
    uint32_t first;  // not touched
    uint32_t average;
    uint32_t columns[ONLINESTATS_COLUMNS];  // column id n in slot n - 1
    uint16_t column1Time;
    uint16_t column1Counts[5];
    uint16_t column5Counts[5];
    uint16_t column7Counts[2];
};
static_assert(offsetof(ONLINE_STATS_RECORD, average) == 4);
static_assert(offsetof(ONLINE_STATS_RECORD, column1Time) == 36);
static_assert(offsetof(ONLINE_STATS_RECORD, column5Counts) == 48);
static_assert(offsetof(ONLINE_STATS_RECORD, column7Counts) == 58);
static_assert(sizeof(ONLINE_STATS_RECORD) == 64);

// Stores the request (the lists are the caller's and must last until the popup closes) and marks
// it requested; the popup's start sends it. `names`, when given, holds one 17-character buffer per
// user (filled where the service's rows carry names).
void OnlineStatsRead_Setup(int32_t users, const ONLINE_ID* keys, ONLINE_STATS_RECORD** records, const int32_t* columns,
                           int32_t columnCount, char16_t (*names)[ONLINESTATS_NAME_CHARS]);
// The shared item to hand to the popup engine.
const MENU_ITEM* OnlineStatsRead_GetItem();
// 0 idle, 1 requested, 2 started.
int32_t OnlineStatsRead_GetState();
