// Counting the game's play records for the director: a walk from the newest record back, adding
// what a count filter says of each, until a stop filter says stop (the shot-filter table's count
// until a stop). The records are the log's shot entries: the shooter and his side, the made flag,
// the shot category as kind, the point value as sub-kind, the contest bucket as result (4 open,
// 3 contested) and the release position. A row table holds the 99 filter pairs the director's
// variables use by number: rows 0 to 40 test the shooter, rows 41 to 98 his team.
#pragma once

#include <cstdint>

struct EVENT_NODE;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    PLAYLOG_RECORD_KEY = 107,
    PLAYLOG_FILTER_ROWS = 99,
    PLAYLOG_PLAYER_ROWS = 41,  // rows 0 to 40: a player's streaks
    PLAYLOG_TRACKED_RUNS = 10,
};

// The settings of a filter (the table's columns), then the player and team of the call. A
// player's side is the one his game copy's side bits name.
struct PLAYLOG_FILTER {
    uint8_t player;  // 1: the record's player is the given one
    uint8_t team;    // 1: his side is the given team; 2: it is not
    uint8_t kind;    // 1: category 3; 2: category 4; 3: category 5 for 2 points; 4: for 3 points
    uint8_t flag;    // 1: made; 2: missed
    uint8_t zone;    // 1: the release lies in court zone 1
    uint8_t result;  // 1: contest bucket 4 (open); 2: bucket 3 (contested)
    uint8_t spare[2];
    int32_t countdown;  // a passing record counts down; the filter answers once it falls below 1
    const PLAYER_RECORD* subject;
    const TEAM_RECORD* subjectTeam;
};

typedef int32_t (*PLAYLOG_FN)(const EVENT_NODE* record, void* data);

// Sums the count function over the records of the key, newest first, stopping after the record
// for which the stop function answers non-zero (that one counted too). The flag is 1 when the
// walk stopped, 0 when the records ran out first.
int32_t PlayLog_Walk(int32_t key, PLAYLOG_FN count, void* countData, PLAYLOG_FN stop, void* stopData, int32_t* ranOut);
// Row `row` of the filter table with the player and team put into both filters; 0 (flag 0) for
// a row outside the table.
int32_t PlayLog_CountFiltered(int32_t row, const PLAYER_RECORD* player, const TEAM_RECORD* team, int32_t* ranOut);
// A filter's answer for one record (its countdown counts down when the record passes).
int32_t PlayLog_Filter(const EVENT_NODE* record, void* filter);

// Stop functions of the director's own walks: after n records (data: an int32_t countdown), and
// after n records of one player's side (data: PLAYLOG_SAME_SIDE; the other side's answer 0).
struct PLAYLOG_SAME_SIDE {
    int32_t countdown;
    const PLAYER_RECORD* player;
};
int32_t PlayLog_StopAfterN(const EVENT_NODE* record, void* counter);
int32_t PlayLog_StopAfterNSameSide(const EVENT_NODE* record, void* sameSide);

// 0 without a record part, else 1 with the byte.
int32_t PlayLog_GetKind(const EVENT_NODE* record, uint8_t* out);
int32_t PlayLog_GetResult(const EVENT_NODE* record, uint8_t* out);
// Row n of the table (null outside): the count filter, then the stop filter.
const PLAYLOG_FILTER* PlayLog_GetRow(int32_t row);

// The team's scoring runs, newest first: each run is the points of its unanswered made baskets
// (the other side's basket ends it). At most ten go into runs, the rest of the array is 0; the
// result is how many were written.
int32_t Game_GetTeamRunValues(const TEAM_RECORD* team, int32_t runs[PLAYLOG_TRACKED_RUNS]);
