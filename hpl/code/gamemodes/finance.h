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
// Year 0: the payroll kept in the team record; later years: the salaries of the contracts that
// run that long.
int32_t Finance_GetPayroll(const TEAM_RECORD* team, int32_t years);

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
