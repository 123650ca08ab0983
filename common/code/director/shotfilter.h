// The director's shot and rebound counts over the event log's shot nodes (type 107) and rebound
// nodes (type 108): a table of shot filters, each row a counting filter and a stopping filter, and
// the walk that counts the nodes one filter accepts until the other has accepted its number.
#pragma once

#include <cstdint>

struct HISTORY_RECORD;
struct PLAYER_RECORD;
struct TEAM_RECORD;

struct SHOT_FILTER {
    uint8_t own;       // 1: the shooter is the filter's player
    uint8_t side;      // 1: the shooter is of the filter's team, 2: of the other team
    uint8_t category;  // 1: category 3, 2: category 4, 3: category 5 for two, 4: category 5 for three
    uint8_t result;    // 1: made, 2: missed
    uint8_t zone;      // 1: released in court zone 1
    uint8_t contest;   // 1: no defender near (bucket 4), 2: the heaviest pressure (bucket 3)
    // Matches left before the filter answers; a full word, so a long game's walk cannot wrap it.
    int32_t count;
    const PLAYER_RECORD* player;
    const TEAM_RECORD* team;
};

struct SHOT_FILTER_ROW {
    SHOT_FILTER counting;
    SHOT_FILTER stopping;
};

enum : int32_t { SHOT_FILTER_PLAYER_ROWS = 41 };

// The player rows 0 to 40 (the columns of a player's streaks).
const SHOT_FILTER_ROW* ShotFilter_GetRow(int32_t row);
// 1 when the shot node passes every test the filter sets and its count, lowered by this match,
// falls below 1; 0 otherwise (a node that is no shot node never passes).
int32_t ShotFilter_Match(const HISTORY_RECORD* node, SHOT_FILTER* filter);
// The row's count for the player and his team; success 0 when the log ran out first.
int32_t ShotFilter_CountByRow(int32_t row, const PLAYER_RECORD* player, const TEAM_RECORD* team, int32_t* success);

typedef int32_t (*EVENT_LOG_NODE_TEST)(const HISTORY_RECORD* node, void* data);
// Walks the nodes of a type from the newest, adding the counting test's answer for each, and
// stops with success at the first node the stopping test accepts; success 0 when they run out.
int32_t EventLog_CountUntil(int32_t type, EVENT_LOG_NODE_TEST count, void* countData, EVENT_LOG_NODE_TEST stop, void* stopData,
                            int32_t* success);
