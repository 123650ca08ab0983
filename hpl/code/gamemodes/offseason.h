// The franchise offseason: player evaluation shared by the offseason, trades, contracts and menus
// (value, asking and maximum salary, retirement), roster limits and position needs, releasing and
// trimming, jersey numbers, the season roll-over and the preseason, and the nine offseason steps
// that each user may run by hand or hand to the computer.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"

struct PLAYER_RECORD;
struct TEAM_RECORD;
struct MENU_CONTROLLER;

enum : int32_t {
    OFFSEASON_STEPS = 9,
    FRANCHISE_ROSTER_MAX = 15,
    FRANCHISE_LAST_SEASON = 39,
    PRESEASON_ROWS = 105,
    CALENDAR_EVENT_SEASON_START = 1,
    CALENDAR_EVENT_RETIREMENTS = 25,
    CALENDAR_EVENT_CHAMPION_NEWS = 50,
};

// ---- Player evaluation (value and asking salary: finance.h) ----
int32_t Franchise_MaxSalary(const PLAYER_RECORD* player);
int32_t Franchise_WillRetire(const PLAYER_RECORD* player);
int32_t Franchise_RosterHasRoom(const TEAM_RECORD* team);
int32_t Franchise_RosterCanRelease(const TEAM_RECORD* team);
int32_t Franchise_MinAtPosition(int32_t position);

// ---- Rosters ----
void Franchise_ReleasePlayer(TEAM_RECORD* team, PLAYER_RECORD* player, int32_t toPool);
// Keeps the player's number when asked and free; else a number by his position; always one.
int32_t Franchise_ChooseJerseyNumber(PLAYER_RECORD* player, const TEAM_RECORD* team, int32_t keep);
int32_t PlayerRec_GetJerseyNumber(const PLAYER_RECORD* player);
void PlayerRec_SetJerseyNumber(PLAYER_RECORD* player, int32_t number);
// Computer teams above 15 waive their least valuable players at the most crowded positions.
void Franchise_TrimComputerRosters();
void Franchise_RebuildComputerLineups();

// ---- Retirement ----
int32_t Franchise_IsRetired(const PLAYER_RECORD* player);
void Franchise_SetRetired(PLAYER_RECORD* player);
// Calendar event 25: one group of the league's players a day is tested for retirement.
int32_t Franchise_RetirementEvent(PACKED_DATE date, int32_t parameter, void* menu);
void Franchise_RetirementCleanUp(MENU_CONTROLLER* menu);
