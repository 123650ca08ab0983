// Injuries between games in the league modes: the calendar's daily step heals every rostered
// player a day, lets an injury turn into its milder follow-up, and strikes healthy players of
// teams with games ahead at random, by durability, the team trainer and the game's injury rate.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"

struct MENU_CONTROLLER;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    INJURY_SEASON_LOOKAHEAD_DAYS = 20,
};

// The calendar's daily step (its handler): tomorrow's step, then every league player and every
// free agent. 1.
int32_t Injury_DailyEvent(PACKED_DATE date, int32_t parameter, void* menu);
// One player's day: a day of healing, or a chance of a new injury for a healthy player of a team
// with games ahead (`inSeason`). A free agent has no team.
void Injury_DailyUpdate(TEAM_RECORD* team, PLAYER_RECORD* player, int32_t inSeason, PACKED_DATE date, MENU_CONTROLLER* menu);
void Injury_RollDaily(PLAYER_RECORD* player, TEAM_RECORD* team, MENU_CONTROLLER* menu);
// The injured players a roster allows: 3 above 15 players, else the players past 12.
int32_t Injury_GetRosterAllowance(const TEAM_RECORD* team);
// The daily chance of a new injury: trainer factor x (durability curve + injury rate x 0.1), 0..1.
float Injury_GetDailyChance(const PLAYER_RECORD* player, const TEAM_RECORD* team);
float Injury_GetTrainerFactor(const TEAM_RECORD* team);
