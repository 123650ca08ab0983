// The story of the game at breaks and at the end: a team that did something remarkably well or
// badly (a good or bad story on one statistic row), the two standout players and the game's top
// performer with their best three categories, the five best players of each side and a panel
// comparing the teams in five statistics. Computed from the live statistics on request and kept
// until the next request; director scripts read it through value kinds 6 (column 18), 7, 8 and 9.
#pragma once

#include <cstdint>

#include "basketball/code/director/dirvalue.h"

class ZQTEXT2;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    GAME_ANALYSIS_ROWS = 18,
    GAME_ANALYSIS_NO_SET = 18,  // the comparison panel shows nothing
    GAME_ANALYSIS_STORY_GOOD = 1,
    GAME_ANALYSIS_STORY_BAD = 2,
    GAME_ANALYSIS_TOP = 5,
    GAME_ANALYSIS_RANKED = 12,  // players a side the ranking looks at
};

struct GAME_ANALYSIS_STORY {
    TEAM_RECORD* team;
    int32_t row;
    int32_t kind;  // 0 none, 1 good, 2 bad
    int32_t score;
    int32_t ties;
};

// A player's line: his three best categories (row numbers) and their weighted values.
struct GAME_ANALYSIS_PLAYER {
    PLAYER_RECORD* player;
    int32_t codes[3];
    int32_t values[3];
    int32_t score;
};

struct GAME_ANALYSIS {
    GAME_ANALYSIS_STORY story;
    GAME_ANALYSIS_PLAYER players[3];  // the two standouts, then the top performer
    PLAYER_RECORD* topFive[2][GAME_ANALYSIS_TOP];
    int32_t comparisonSet;
    int32_t hasRun;
    float lastRunTime;  // the running gameplay time of the last run
};

// Empties the analysis (game start).
void GameAnalysis_Reset();
// Director function 65.
void GameAnalysis_Run();
// Runs the analysis unless it ran at the current running gameplay time.
void GameAnalysis_RunIfStale();
// Director function 66: the five best of each side by the ranking sum.
void GameAnalysis_RankTeams();
// Director function 67: the comparison panel's set (18 shows nothing; others above are refused).
void GameAnalysis_SetComparisonSet(uint32_t set);
// Side 0 home or 1 away, index 0 to 4; null outside.
PLAYER_RECORD* GameAnalysis_GetTopFive(int32_t side, int32_t index);
// The comparison panel's label and a team's value of the set's statistic at the index (0 to 4).
void GameAnalysis_FormatStatName(ZQTEXT2* text, int32_t index);
void GameAnalysis_FormatStatValue(ZQTEXT2* text, const TEAM_RECORD* team, int32_t index);
// Subject ids 43 and 44: the first and second standout.
PLAYER_RECORD* GameAnalysis_GetPlayer1();
PLAYER_RECORD* GameAnalysis_GetPlayer2();
const GAME_ANALYSIS* GameAnalysis_Get();

// The pieces of a run, offered on their own.
// Q(v, c, t) = 100 (v / t)^2 (v / c)^2, each ratio 0.5 when its divisor is 0.1 or less.
int32_t GameAnalysis_StoryScore(float v, float c, float t);
// The player's line over the whole game.
GAME_ANALYSIS_PLAYER GameAnalysis_PlayerLine(PLAYER_RECORD* player);

const DIRVALUE_KIND_ENTRY* GameAnalysis_GetKindTables(uint32_t* count);
