// Stand-ins: the other services the saves, profiles and achievements use, grouped under the
// subsystem that owns each.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_LIST;
struct TEAM_RECORD;

// ---- Game setup: a team game record's team id (the value set for that record, else 0) ----
int32_t GameTeam_GetTeamId(const TEAM_RECORD* team);
void GameStandIn_SetTeamId(const TEAM_RECORD* team, int32_t id);

// ---- Franchise ----
// The player count of a franchise team (the answer).


// ---- League menus, franchise screens: the scouting follow-up after an import (records) ----
void FRANCHISE_SCOUT_FOLLOWUP(MENU_CONTROLLER* owner);

// Tests: every table above emptied.
void SaveServicesStandIn_Reset();
