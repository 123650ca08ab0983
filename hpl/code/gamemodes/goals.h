// Franchise goals: 33 fixed goals a user slot pursues each season (playoffs, titles, awards,
// streaks, improvement, a happy locker room, rookies who earn minutes), each open, on track,
// achieved, failed or out of reach; an achieved goal adds its points to the slot once.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"

struct TEAM_RECORD;
struct MENU_CONTROLLER;

enum : int32_t {
    GOAL_ACHIEVED = 0,
    GOAL_OPEN = 1,
    GOAL_ON_TRACK = 2,
    GOAL_FAILED = 3,
    GOAL_OUT_OF_REACH = 4,
    GOAL_COUNT = 33,
    CALENDAR_EVENT_GOALS_DAILY = 21,
};

struct FRANCHISE_GOAL {
    int32_t points;
    uint32_t textId;
};
const FRANCHISE_GOAL* Goals_Get(int32_t goal);

void Goals_Set(int32_t goal, int32_t state, const TEAM_RECORD* team, MENU_CONTROLLER* menu);
int32_t Goals_GetState(int32_t goal, const TEAM_RECORD* team);
int32_t Goals_GetPoints(int32_t goal);
int32_t Goals_GetEarnedPoints(int32_t goal, const TEAM_RECORD* team);
int32_t Goals_GetSlotPoints(int32_t slot);
void Goals_SpendPoints(int32_t slot, int32_t amount);
void Goals_ResetAll(int32_t clearPoints);
void Goals_ResetSlot(int32_t slot, int32_t clearPoints);
void Goals_BeginSeason();
void Goals_CheckReachability();
int32_t Goals_DailyCheck(PACKED_DATE date, int32_t once, void* menu);
void Goals_FinalCheck(MENU_CONTROLLER* menu);
void Goals_CheckAwardCounts(MENU_CONTROLLER* menu);
void Goals_CheckAwards(MENU_CONTROLLER* menu);
int32_t Goals_MinuteThreshold(int32_t goal, float minutesPerGame);
