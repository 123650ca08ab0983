// Late-game strategy and shot roles: late in a period each team takes a row of two fixed tables
// by score margin and clock (the offence may hold for the last shot, hurry or look for a three;
// the defence may foul or press); at every shot each player of the shooting team gets a rebound
// role (crash, balance the floor, get back).
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct TEAM_AI_RECORD;

struct STRATEGY_OFFENCE_ROW {
    int32_t minMargin;
    int32_t maxMargin;
    float minClock;
    float maxClock;
    int32_t recheck;
    int32_t code;
    float tempo;
};
static_assert(sizeof(STRATEGY_OFFENCE_ROW) == 28);

struct STRATEGY_DEFENCE_ROW {
    int32_t minMargin;
    int32_t maxMargin;
    float minClock;
    float maxClock;
    float spreadLimit;
    int32_t code;
    int32_t second;
    float pressure;
};
static_assert(sizeof(STRATEGY_DEFENCE_ROW) == 32);

enum : int32_t {
    SHOT_ROLE_NONE = 0,
    SHOT_ROLE_CRASH = 1,
    SHOT_ROLE_CRASH_SOFT = 2,
    SHOT_ROLE_GET_BACK = 3,
    SHOT_ROLE_BALANCE_0 = 4,
};

int32_t Strategy_GetOffenseMode(const TEAM_AI_RECORD* team);
int32_t Strategy_GetDefenseMode(const TEAM_AI_RECORD* team);
// The rows behind the words (null when none).
const STRATEGY_OFFENCE_ROW* Strategy_GetOffenceRow(const TEAM_AI_RECORD* team);
const STRATEGY_DEFENCE_ROW* Strategy_GetDefenceRow(const TEAM_AI_RECORD* team);
// The code field of the first fitting row (null when none); looked, when not null, the rows seen.
const int32_t* Strategy_FindOffenseRow(TEAM_AI_RECORD* team, int32_t recheck, int32_t* looked = nullptr);
const int32_t* Strategy_FindDefenseRow(TEAM_AI_RECORD* team);
// The row index of a code field the finders gave (-1 for none or a foreign pointer).
int32_t Strategy_OffenceRowIndex(const int32_t* code);
int32_t Strategy_DefenceRowIndex(const int32_t* code);
// The strategy state: the defending side's strategy code (3 and 4 foul on purpose), 4 from the
// gameplay init until the first frame refreshes it.
void Strategy_Init();
int32_t Strategy_GetState();
void Strategy_RefreshState();
void Strategy_UpdateBoth();
void Strategy_Update();
int32_t Strategy_IsPoorShooterTarget(COURT_ACTOR* holder);

void ShotRole_Clear();
int32_t ShotRole_Get(int32_t id);
int32_t ShotRole_IsCrashing(COURT_ACTOR* player);
void ShotRole_Assign(TEAM_AI_RECORD* team);
void ShotRole_Start(COURT_ACTOR* player);
void ShotRole_SendBack(TEAM_AI_RECORD* team, int32_t afterTurnover);
