// The statistics store: every reader asks a player's or a team's statistic by id (0-115) and
// split. Ids 0-64 are base rows read from the loaded game's statistics blocks, the box-score
// history, the roster's season lines or a team record's season blocks; 65 is unused; 66-115 are
// derived from other ids at the same split. The store keeps no state and allocates nothing.
#pragma once

#include <cstdint>

struct PLAYER_RECORD;
struct TEAM_RECORD;
struct BOX_SCORE_LINE;

enum : int32_t {
    STAT_BASE_ROWS = 65,  // ids 0-64
    STAT_UNUSED = 65,
    STAT_FIRST_DERIVED = 66,
    STAT_DERIVED_ROWS = 50,  // ids 66-115
    STAT_LAST = 115,

    STAT_KIND_INT = 0,
    STAT_KIND_FRAC = 1,

    SPLIT_GAME = 0,
    SPLIT_Q1 = 1,
    SPLIT_Q4 = 4,
    SPLIT_CURRENT_PERIOD = 5,
    SPLIT_FIRST_HALF = 6,
    SPLIT_SECOND_HALF = 7,
    SPLIT_OVERTIME = 8,
    SPLIT_LAST_1 = 9,
    SPLIT_LAST_5 = 13,
    SPLIT_CAREER = 14,
    SPLIT_SEASON = 15,  // + k: season slot k (0 current .. 21)
    SPLIT_PREVIOUS_SEASON = 16,
    SPLIT_LAST_SEASON_SLOT = SPLIT_SEASON + 21,
};

// A getter's answer: a whole number for rows of kind 0, a float for kind 1.
union STAT_VALUE {
    int32_t i;
    float f;
};

typedef STAT_VALUE (*STAT_PLAYER_PERIOD_FN)(const PLAYER_RECORD* player, int32_t period);
typedef STAT_VALUE (*STAT_TEAM_PERIOD_FN)(int32_t away, int32_t period);
typedef int32_t (*STAT_BOX_LINE_FN)(const BOX_SCORE_LINE* line);
typedef STAT_VALUE (*STAT_TEAM_SEASON_FN)(const TEAM_RECORD* team);

struct STAT_ROW {
    int32_t kind;
    STAT_PLAYER_PERIOD_FN player;
    STAT_TEAM_PERIOD_FN team;
    STAT_BOX_LINE_FN boxLine;
    int32_t seasonColumn;  // -1 none
    STAT_TEAM_SEASON_FN current;
    STAT_TEAM_SEASON_FN previous;
};

enum : int32_t {
    STAT_OP_SUM = 0,
    STAT_OP_DIFFERENCE = 1,
    STAT_OP_RATIO = 2,
    STAT_OP_PERCENT = 3,
    STAT_OP_SUM5 = 4,
    STAT_OP_SCALE = 6,
};

struct STAT_DERIVED_ROW {
    int32_t op;
    int32_t operands[5];
    float factor;
};

extern const STAT_ROW STAT_TABLE[STAT_BASE_ROWS];
extern const STAT_DERIVED_ROW STAT_DERIVED_TABLE[STAT_DERIVED_ROWS];

// ---- Queries ----
float StatStore_GetPlayerStat(const PLAYER_RECORD* player, int32_t stat, int32_t split);
// The home or away game team for splits 0-8 (any team other than the away one reads the home
// side), any team record for splits 15 and 16.
float StatStore_GetTeamStat(const TEAM_RECORD* team, int32_t stat, int32_t split);
int32_t StatStore_GetStatKind(int32_t stat);  // 0 for ids 65 and above
// 1 for a base statistic that is a share of 0 to 1 (the four shooting fractions and the win
// fraction), which a reader shows as per cent.
int32_t StatStore_IsPercentage(int32_t stat);
// 1 + the competitors strictly better; ties share the better rank. Null objects rank 1.
int32_t StatStore_RankAmongTeammates(const PLAYER_RECORD* player, int32_t stat, int32_t split);
int32_t StatStore_RankTeamInLeague(const TEAM_RECORD* team, int32_t stat, int32_t split);
int32_t StatStore_RankTeamInConference(const TEAM_RECORD* team, int32_t stat, int32_t split);
int32_t StatStore_RankTeamInDivision(const TEAM_RECORD* team, int32_t stat, int32_t split);

// ---- Steps ----
float StatStore_CallGetter(int32_t kind, STAT_VALUE value);
float StatStore_GetPlayerPeriodStat(const PLAYER_RECORD* player, int32_t stat, int32_t split);
float StatStore_GetTeamPeriodStat(const TEAM_RECORD* team, int32_t stat, int32_t split);
float StatStore_GetPlayerHalfRatio(const PLAYER_RECORD* player, int32_t stat, int32_t split);
float StatStore_GetTeamHalfRatio(int32_t away, int32_t stat, int32_t split);
float StatStore_SumRecentGames(const PLAYER_RECORD* player, int32_t stat, int32_t split);
float StatStore_GetPlayerHistoryStat(const PLAYER_RECORD* player, int32_t stat, int32_t split);
float StatStore_GetTeamSeasonStat(const TEAM_RECORD* team, int32_t stat, int32_t split);
float StatStore_GetPlayerDerivedStat(const PLAYER_RECORD* player, int32_t stat, int32_t split);
float StatStore_GetTeamDerivedStat(const TEAM_RECORD* team, int32_t stat, int32_t split);
