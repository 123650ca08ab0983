// Franchise money and player evaluation: the finance values grown season by season, payrolls,
// a player's value and asking salary, and the per-position counts of a roster that the trade and
// contract code judge rosters by.
#pragma once

#include <cstdint>

struct PLAYER_RECORD;
struct TEAM_RECORD;

// An amount grown by n seasons of 1.6 %, rounded to tens.
int32_t Finance_Grow(int32_t amount, int32_t years);
int32_t Finance_GetCap(int32_t years);
int32_t Finance_GetTaxLine(int32_t years);
int32_t Finance_GetStaffBudget(int32_t years);
// Year 0: the payroll kept in the team record; later years: the salaries of the contracts that
// run that long.
int32_t Finance_GetPayroll(const TEAM_RECORD* team, int32_t years);
// The salaries a team still owes waived players in season n: the entries with more than n years
// left, as a contract with n years left is paid this season and n - 1 more.
int32_t Finance_GetOwed(const TEAM_RECORD* team, int32_t years);
// trunc(grown cap x fraction) (or the tax line) less the payroll and the owed salaries.
int32_t Finance_GetCapRoom(const TEAM_RECORD* team, int32_t years, float fraction);
int32_t Finance_GetTaxRoom(const TEAM_RECORD* team, int32_t years, float fraction);
// The franchise's minimum salary in franchise mode, else the base minimum.
int32_t Finance_GetMinSalary();
// The grown salaries of the team's staff of one role under contract beyond season n (members
// leaving the league not counted).
int32_t Finance_GetStaffSalaries(const TEAM_RECORD* team, int32_t role, int32_t years);
int32_t Finance_GetAllStaffSalaries(const TEAM_RECORD* team, int32_t years);
// Minus the staff salaries (staff set) or minus the payroll and owed salaries.
int32_t Finance_GetSeasonCost(const TEAM_RECORD* team, int32_t staff, int32_t years);
// One season of growth of every limit; the league's payrolls recomputed.
void Finance_NewSeason();
void Finance_RecomputePayrolls();

enum : int32_t { FINANCE_BASE_MINIMUM_SALARY = 442114 };

// The player's value: his best overall at any position with a youth share of his potential,
// weighted by position (a float near 0..1).
float Franchise_PlayerValue(const PLAYER_RECORD* player);
// The yearly salary the player asks for, grown by the seasons of inflation so far.
int32_t Franchise_AskingSalary(const PLAYER_RECORD* player);

// Per position 0..4: the team's players there minus 2 (needs), minus 4 (surplus), minus 1 (counts).
void Franchise_PositionNeeds(int32_t out[5], const TEAM_RECORD* team);
void Franchise_PositionSurplus(int32_t out[5], const TEAM_RECORD* team);
void Franchise_PositionCounts(int32_t out[5], const TEAM_RECORD* team);

// Fields of the player record the franchise reads.
int32_t Player_GetContractYearsLeft(const PLAYER_RECORD* player);
int32_t Player_GetYearsOfService(const PLAYER_RECORD* player);
