// A player's box score for the current game, by period slot: 0 the whole game, 1-4 the quarters,
// 5 every overtime period. The crediting code raises the current period's slot and slot 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "basketball/code/gametimer.h"

enum : int32_t {
    STAT_PERIOD_SLOTS = 6,
    STAT_ROW_COUNTERS = 16,  // points first
    STAT_DEFENCE_VALUES = 9,
    STAT_STREAKS = 9,
};

// Columns of a defence and playing block.
enum : int32_t {
    STAT_DEFENCE_STEALS = 0,
    STAT_DEFENCE_BLOCKS = 1,
    STAT_DEFENCE_FOULS = 2,
    STAT_DEFENCE_ASSISTS = 3,
    STAT_DEFENCE_TURNOVERS = 4,
};

struct GAME_STAT_REBOUNDS {
    int32_t offensive;
    int32_t defensive;
};

struct GAME_STAT_RECORD {
    int32_t rows[STAT_PERIOD_SLOTS][STAT_ROW_COUNTERS];
    GAME_STAT_REBOUNDS rebounds[STAT_PERIOD_SLOTS];
    int32_t defence[STAT_PERIOD_SLOTS][STAT_DEFENCE_VALUES];  // value 6 is seconds played, a float
    int32_t startingSlot;
    int32_t streaks[STAT_STREAKS];
    int32_t standardPoints[STAT_PERIOD_SLOTS];
    GAME_TIMER playingTime;
    int32_t spare;
};
static_assert(sizeof(GAME_STAT_RECORD) == 186 * 4);
static_assert(offsetof(GAME_STAT_RECORD, rebounds) == 96 * 4);
static_assert(offsetof(GAME_STAT_RECORD, defence) == 108 * 4);

// Columns of a period row. (The store's statistic ids, STAT_PTS and the rest, are statstore.h's.)
enum : int32_t {
    STAT_LINE_POINTS = 0,
    STAT_LINE_FREE_THROWS_MADE = 1,
    STAT_LINE_FREE_THROWS_ATTEMPTED = 2,
    STAT_LINE_TWOS_MADE = 3,
    STAT_LINE_TWOS_ATTEMPTED = 4,
    STAT_LINE_THREES_MADE = 5,
    STAT_LINE_THREES_ATTEMPTED = 6,
    STAT_LINE_PAINT_POINTS = 7,
    STAT_LINE_POINTS_OFF_TURNOVERS = 8,
    STAT_LINE_STARTERS_POINTS = 9,
    STAT_LINE_MID_RANGE_BASKETS = 10,
    STAT_LINE_FAST_BREAK_POINTS = 11,
    STAT_LINE_SECOND_CHANCE_POINTS = 12,
    STAT_LINE_AND_ONE_FREE_THROWS = 13,
    STAT_LINE_DUNKS = 14,
    STAT_LINE_LAYUPS = 15,
};

// Further columns of a defence and playing block.
enum : int32_t {
    STAT_DEFENCE_SEQUENCE_STEALS = 5,
    STAT_DEFENCE_SECONDS = 6,  // a float
    STAT_DEFENCE_STARTED = 7,  // slot 0 only
    STAT_DEFENCE_PLUS_MINUS = 8,
};

// Shooting streaks of a player.
enum : int32_t {
    STREAK_MADE = 0,
    STREAK_MISSED = 1,
    STREAK_TWOS_MADE = 2,
    STREAK_TWOS_MISSED = 3,
    STREAK_THREES_MADE = 4,
    STREAK_THREES_MISSED = 5,
    STREAK_FREE_THROWS_MADE = 6,
    STREAK_FREE_THROWS_MISSED = 7,
    STREAK_POINTS_SINCE_MISS = 8,
};

// Team streak counters, in made / missed pairs.
enum : int32_t {
    TEAM_STREAK_MADE = 0,
    TEAM_STREAK_MISSED = 1,
    TEAM_STREAK_TWOS_MADE = 2,
    TEAM_STREAK_TWOS_MISSED = 3,
    TEAM_STREAK_THREES_MADE = 4,
    TEAM_STREAK_THREES_MISSED = 5,
    TEAM_STREAK_FREE_THROWS_MADE = 6,
    TEAM_STREAK_FREE_THROWS_MISSED = 7,
    TEAM_STREAK_INSIDE = 8,
    TEAM_STREAK_OUTSIDE = 9,
    TEAM_STREAKS = 10,
    TEAM_LEADERS = 5,
};

// The three leader lists of a team's record, as the statistic panels name them.
enum : int32_t { TEAM_LEADER_LIST_A = 0, TEAM_LEADER_LIST_B = 1, TEAM_LEADER_LIST_C = 2, TEAM_LEADER_ENTRIES = TEAM_LEADERS };

struct PLAYER_RECORD;
struct TEAM_RECORD;
struct TEAM_AI_RECORD;
struct COURT_ACTOR;

// A team's record: its players' sums in the common part, then what only a team has.
struct GAME_TEAM_STAT_RECORD {
    GAME_STAT_RECORD common;
    int32_t pointsAdjustment;  // points no player scored; never takes the team below 0
    int32_t benchPoints[STAT_PERIOD_SLOTS];
    int32_t teamFouls[STAT_PERIOD_SLOTS];
    int32_t teamTurnovers[STAT_PERIOD_SLOTS];  // charged to the team and to no player
    int32_t possessions[STAT_PERIOD_SLOTS];
    GAME_TIMER possessionTimer;
    int32_t topScorerPoints[TEAM_LEADERS];
    PLAYER_RECORD* topScorers[TEAM_LEADERS];
    PLAYER_RECORD* mostFouls[TEAM_LEADERS];
    PLAYER_RECORD* topRebounders[TEAM_LEADERS];
    int32_t streaks[TEAM_STREAKS];
    int32_t timeoutsTaken;
    int32_t pressPointsAllowed;
    int32_t pressTurnoversForced;
};
static_assert(offsetof(GAME_TEAM_STAT_RECORD, pointsAdjustment) == 186 * 4);
static_assert(sizeof(GAME_TEAM_STAT_RECORD) == (186 + 1 + 24 + 7 + 20 + 10 + 3) * 4);

enum : int32_t {
    SCORING_RUN_COUNTERS = 10,
    POSSESSION_RING_ENTRIES = 20,
    CONTROLLER_STAT_COUNTERS = 18,
    // Rows 0-17 by the profile slot of the controlling user, the last for a user without a
    // profile: a profile slot never shares or overruns a row.
    CONTROLLER_STAT_NO_PROFILE_ROW = 18,
    CONTROLLER_STAT_ROWS = 19,
};

// Counters of a controller row.
enum : int32_t {
    CTRL_STAT_DEFENSIVE_REBOUNDS = 0,
    CTRL_STAT_OFFENSIVE_REBOUNDS = 1,
    CTRL_STAT_ASSISTS = 2,
    CTRL_STAT_BLOCKS = 3,
    CTRL_STAT_STEALS = 4,
    CTRL_STAT_FOULS = 5,
    CTRL_STAT_TURNOVERS = 6,
    CTRL_STAT_THREES_MADE = 7,
    CTRL_STAT_THREES_ATTEMPTED = 8,
    CTRL_STAT_TWOS_MADE = 9,
    CTRL_STAT_TWOS_ATTEMPTED = 10,
    CTRL_STAT_FREE_THROWS_MADE = 11,
    CTRL_STAT_DUNKS = 12,
    CTRL_STAT_LAYUPS = 13,
    CTRL_STAT_FREE_THROWS_ATTEMPTED = 14,
    CTRL_STAT_MADE_STREAK = 15,
    CTRL_STAT_THREES_STREAK = 16,
    CTRL_STAT_FREE_THROW_STREAK = 17,
    // Derived statistics of GameStats_GetControllerStat.
    CTRL_STAT_POINTS = 18,
    CTRL_STAT_REBOUNDS = 19,
    CTRL_STAT_FIELD_GOALS_MADE = 20,
    CTRL_STAT_FIELD_GOALS_ATTEMPTED = 21,
    CTRL_STAT_DOUBLE_DOUBLE = 22,
    CTRL_STAT_TRIPLE_DOUBLE = 23,
};

struct SCORING_RUNS {
    int32_t counters[2][SCORING_RUN_COUNTERS];  // home, away
    float timers[2][SCORING_RUN_COUNTERS];
};

struct POSSESSION_RING {
    int32_t points[POSSESSION_RING_ENTRIES];  // even entries home possessions, odd away
    int32_t index;
    int32_t count;
};

struct CONTROLLER_STAT_ROW {
    int32_t counters[CONTROLLER_STAT_COUNTERS];
};

// ---- Life cycle ----
void GameStats_Init();
void GameStats_Shutdown();
void GameStats_UpdateFrame(float seconds);

// ---- Team records ----
void GameStats_RecomputeTeams();
int32_t GameStats_RecomputeTeam(int32_t home);  // 1 home, 0 away; -1 without a record
void GameStats_AddPlayerToTeam(const GAME_STAT_RECORD* player, GAME_STAT_RECORD* team);
void GameStats_ClearRecord(GAME_STAT_RECORD* record);
void GameStats_ClearTeamRecord(GAME_TEAM_STAT_RECORD* record);
void GameStats_ResetPlayerRecord(GAME_STAT_RECORD* record);
GAME_STAT_RECORD* Stats_GetPlayerRecord(const PLAYER_RECORD* player);
GAME_TEAM_STAT_RECORD* GameStats_GetTeamRecord(const TEAM_AI_RECORD* side);
// Entry `index` of leader list A (the top scorers), B (the most fouls) or C (the top rebounders)
// of side 0 (home) or 1 (away), as the team's last recompute ranked them; null outside the lists
// or without a record.
PLAYER_RECORD* TeamLeaders_GetPlayer(int32_t side, int32_t list, int32_t index);
// The ranking value (the points) of entry `index` of the side's list A; -1 for an empty entry.
float TeamLeaders_GetRankValue(int32_t side, int32_t index);
void GameStats_SetSideTeamRecord(TEAM_AI_RECORD* side, GAME_TEAM_STAT_RECORD* record);
int32_t GameStats_GetTeamPeriodPoints(const TEAM_AI_RECORD* side, int32_t period);
int32_t GameStats_GetTeamPeriodStandardPoints(const TEAM_AI_RECORD* side, int32_t period);
void GameStats_SetTeamFouls(int32_t side, int32_t value);  // 0 home, 1 away: slot 0
int32_t GameStats_GetSituationScore(int32_t home);

// ---- Record accessors (0 for a null record; periods above 5 read slot 5) ----
int32_t GameStats_GetRebounds(const GAME_STAT_RECORD* record, int32_t period);
int32_t GameStats_GetFouls(const GAME_STAT_RECORD* record, int32_t period);
float GameStats_GetSecondsPlayed(const GAME_STAT_RECORD* record, int32_t period);
void GameStats_SetSecondsPlayed(GAME_STAT_RECORD* record, int32_t period, float seconds);
int32_t GameStats_GetStandardPoints(const GAME_STAT_RECORD* record, int32_t period);
int32_t GameStats_GetStarted(const GAME_STAT_RECORD* record);
void GameStats_SetStarted(GAME_STAT_RECORD* record, int32_t started);
void GameStats_SetStartingSlot(GAME_STAT_RECORD* record, int32_t slot);
GAME_TIMER* GameStats_GetPlayingTimer(GAME_STAT_RECORD* record);

// ---- Scoring runs ----
void GameStats_AddRun(const TEAM_RECORD* gameTeam, int32_t points);
void GameStats_FindRun(const TEAM_RECORD* gameTeam, int32_t* points, int32_t* opponentPoints, float* seconds, int32_t minimum);
void GameStats_GetBestRun(const TEAM_RECORD* gameTeam, int32_t* points, int32_t* opponentPoints, float* seconds);
void GameStats_GetCurrentRun(const TEAM_RECORD* gameTeam, int32_t* points, float* seconds);
void GameStats_GetBiggestRun(const TEAM_RECORD** gameTeam, int32_t* points, int32_t* opponentPoints, float* seconds);
void GameStats_ClearRuns();
void GameStats_AdvanceRunTimers(float seconds);
const SCORING_RUNS* GameStats_GetRuns();

// ---- Possession ring ----
void GameStats_ResetPossessionRing(const TEAM_AI_RECORD* offence);
void GameStats_AddPossessionPoints(int32_t points);
void GameStats_NextPossession();
int32_t GameStats_GetWorstMargin(int32_t away, int32_t count);
int32_t GameStats_GetWorstMargin20(int32_t away);
const POSSESSION_RING* GameStats_GetPossessionRing();

// ---- Controller rows ----
int32_t GameStats_GetControllerRow(const COURT_ACTOR* player, int32_t* row);
int32_t GameStats_GetUserRow(const COURT_ACTOR* player);  // -1 for a computer player
const int32_t* GameStats_GetControllerRowCounters(int32_t row);  // null outside the rows
int32_t GameStats_GetControllerStat(int32_t row, int32_t statistic);
void GameStats_SetControllerStat(int32_t row, int32_t counter, int32_t value);
void GameStats_AddControllerAssist(int32_t row, int32_t amount);
void GameStats_AddControllerStat(const COURT_ACTOR* player, int32_t counter, int32_t amount);
void GameStats_SubControllerStat(const COURT_ACTOR* player, int32_t counter, int32_t amount);
void GameStats_ZeroControllerStat(const COURT_ACTOR* player, int32_t counter);
