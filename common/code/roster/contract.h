// Player contracts: the salary of each contract year, filling years with a yearly raise, the
// shift at a season's end, the salary after a number of raises and the season count.
#pragma once

#include <cstdint>

#include "common/code/roster/rosterrecords.h"

enum : int32_t {
    CONTRACT_YEARS = 7,
    CONTRACT_FLAT = 0,
    CONTRACT_RAISE_10 = 1,
    CONTRACT_RAISE_5 = 2,
    CONTRACT_FLAT_3 = 3,
    CONTRACT_CUT_5 = 4,
};

void RosterPlayer_SetContractSalary(PLAYER_RECORD* player, int32_t year, int32_t salary);
int32_t RosterPlayer_GetContractSalary(const PLAYER_RECORD* player, int32_t year);
int32_t RosterPlayer_GetCurrentSalary(const PLAYER_RECORD* player);
void RosterPlayer_ClearContractSalaries(PLAYER_RECORD* player);
void RosterPlayer_ShiftContractYears(PLAYER_RECORD* player);
void RosterPlayer_FillContractSalaries(PLAYER_RECORD* player, int32_t kind, int32_t endYear, int32_t salary,
                                       int32_t startYear);
int32_t Contract_GetSalaryAfterRaises(int32_t salary, int32_t years, const PLAYER_RECORD* player, int32_t kind);
int32_t RosterPlayer_HasSeasonCount(const PLAYER_RECORD* player, int32_t flag);
// One yearly change of a salary at a rate of 110, 105 or 95 percent, in single precision.
int32_t Contract_RaiseStep(int32_t salary, int32_t rate);
