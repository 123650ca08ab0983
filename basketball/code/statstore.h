// The statistics store: every reader asks a player's or a team's statistic by id (0-115) and
// split. Ids 0-64 are base rows read from the loaded game's statistics blocks, the box-score
// history, the roster's season lines or a team record's season blocks; 65 is unused; 66-115 are
// derived from other ids at the same split. The store keeps no state and allocates nothing.
#pragma once

#include <cstdint>

struct PLAYER_RECORD;
struct TEAM_RECORD;
struct BOX_SCORE_LINE;

// Statistic ids, one name each (the director's scripts and every screen ask by these numbers):
// 0-64 base rows, 65 none, 66-115 derived from other ids at the same split.
enum : int32_t {
    STAT_NONE = 0, STAT_FTM = 1, STAT_FTA = 2, STAT_FGM = 3, STAT_FGA = 4, STAT_2PM = 5, STAT_2PA = 6,
    STAT_3PM = 7, STAT_3PA = 8, STAT_DUNKS = 9, STAT_LAYUPS = 10, STAT_OREB = 11, STAT_DREB = 12,
    STAT_STL = 13, STAT_BLK = 14, STAT_PF = 15, STAT_AST = 16, STAT_TO = 17, STAT_STEALS_B = 18,
    STAT_POINTS_A = 19, STAT_STARTER_POINTS = 20, STAT_PAINT_POINTS = 21, STAT_MIDRANGE_MADE = 22,
    STAT_POINTS_B = 23, STAT_SECONDS = 24, STAT_FT_PCT = 25, STAT_FG_PCT = 26, STAT_2P_PCT = 27,
    STAT_3P_PCT = 28, STAT_PTS = 29, STAT_REB = 30, STAT_AST_TO = 31, STAT_DEF_SCORE = 32,
    STAT_OFF_SCORE = 33, STAT_TOTAL_SCORE = 34, STAT_FG_MADE_STREAK = 35, STAT_FG_MISS_STREAK = 36,
    STAT_2P_MADE_STREAK = 37, STAT_2P_MISS_STREAK = 38, STAT_3P_MADE_STREAK = 39, STAT_3P_MISS_STREAK = 40,
    STAT_FT_MADE_STREAK = 41, STAT_FT_MISS_STREAK = 42, STAT_SECOND_CHANCE_POINTS = 43, STAT_COUNT_C = 44,
    STAT_TEAM_COUNT_A = 45, STAT_GAMES = 46, STAT_GAMES_STARTED = 47, STAT_MINUTES = 48, STAT_WINS = 49,
    STAT_LOSSES = 50, STAT_WIN_PCT = 51, STAT_POINTS_ALLOWED = 52, STAT_STARTER = 53,
    STAT_DOUBLE_DOUBLES = 54, STAT_TRIPLE_DOUBLES = 55, STAT_QUADRUPLE_DOUBLES = 56, STAT_REB_PER_GAME = 57,
    STAT_TO_PER_GAME = 58, STAT_PTS_PER_GAME = 59, STAT_ALLOWED_PER_GAME = 60, STAT_TIMEOUTS_LEFT = 61,
    STAT_TEAM_COUNT_B = 62, STAT_TEAM_COUNT_C = 63, STAT_PLUS_MINUS = 64, STAT_PLUS_MINUS_PER_GAME = 66,
    STAT_POINTS_PER_SHOT = 67, STAT_AST_TO_RATIO = 68, STAT_STL_TO_RATIO = 69, STAT_STL_PER_FOUL = 70,
    STAT_BLK_PER_FOUL = 71, STAT_EFF_PART = 72, STAT_EFF_PLUS = 73, STAT_EFF_MINUS = 74, STAT_EFFICIENCY = 75,
    STAT_EFFICIENCY_PER_GAME = 76, STAT_FIELD_POINTS = 77, STAT_DOUBLE_FGA = 78, STAT_EFG_A = 79,
    STAT_POINT_DIFF_PER_GAME = 80, STAT_PPG = 81, STAT_APG = 82, STAT_OREB_PER_GAME = 83,
    STAT_DREB_PER_GAME = 84, STAT_RPG_PARTS = 85, STAT_SPG = 86, STAT_BPG = 87, STAT_FOULS_PER_GAME = 88,
    STAT_MPG = 89, STAT_REB_SUM = 90, STAT_RPG = 91, STAT_TOPG = 92, STAT_2PM_FROM_FG = 93,
    STAT_2PA_FROM_FG = 94, STAT_WINS_PER_GAME = 95, STAT_FG_FRACTION = 96, STAT_3P_FRACTION = 97,
    STAT_2P_FRACTION = 98, STAT_FT_FRACTION = 99, STAT_FTA_WEIGHTED = 100, STAT_AST_WEIGHTED = 101,
    STAT_AST_LESS_TO = 102, STAT_AST_LESS_TO_PER_MIN = 103, STAT_SHOOTING_CHANCES = 104,
    STAT_SHOOTING_CHANCES_X2 = 105, STAT_TS_PCT = 106, STAT_HALF_3PM = 107, STAT_ADJ_FGM = 108,
    STAT_EFG_B = 109, STAT_PLAYS = 110, STAT_AST_RATIO = 111, STAT_TO_RATIO = 112, STAT_POSSESSIONS_RAW = 113,
    STAT_POSSESSIONS = 114, STAT_POSSESSIONS_PER_GAME = 115,
};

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
