// The franchise's scouting screens: scouting players of other teams and free agents with the
// slot's scouting points, and sending the team's three scouts to draft prospects.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;
struct PROSPECT_ENTRY;

enum : int32_t {
    SCOUTING_LIST_POOL = 30,
    SCOUTING_LIST_SCOUTED = 31,
    SCOUTING_LISTS = 32,
};

// The players a list shows: a league team's (0..29), the free agents (30), or every player of the
// other teams and of the pool that the active slot has scouted (31).
int32_t PlayerScouting_GetList();
void PlayerScouting_SetList(int32_t list);
int32_t PlayerScouting_CountRows();
PLAYER_RECORD* PlayerScouting_GetRow(int32_t row);
int32_t PlayerScouting_IsScouted(const PLAYER_RECORD* player);
void PlayerScouting_Scout(MENU_CONTROLLER* menu, PLAYER_RECORD* player);

// A scout for the prospect, in season and playoffs only, unless one of the team's scouts already
// works on him or he is fully scouted.
void Scouting_SendScout(MENU_CONTROLLER* menu, PROSPECT_ENTRY* prospect);
void ScoutAvailability_OpenFor(PROSPECT_ENTRY* prospect, MENU_CONTROLLER* menu);
int32_t ScoutAvailability_GetSelected();
// The cursor shows only while a prospect waits for a scout and one is available.
int32_t ScoutAvailability_IsCursorShown();
void ScoutAvailability_Assign(MENU_CONTROLLER* menu);

extern const MENU_DEFINITION FranchiseMenu_PlayerScouting;
extern const MENU_DEFINITION FranchiseMenu_ScoutAvailability;
