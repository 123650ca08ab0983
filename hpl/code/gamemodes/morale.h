// Player morale and roles in a franchise: morale 0..100 moved by playing time against the role,
// by the roles users give and by daily drift; its effects on ratings, chemistry, trade value and
// contract interest; the computer's role assignment and the users' limited role changes. All of
// it only with the franchise's morale option on; with it off every factor is neutral.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"
#include "common/code/txt/texthandle.h"

struct PLAYER_RECORD;
struct TEAM_RECORD;
struct MENU_CONTROLLER;

enum : int32_t {
    ROLE_STARTER = 0,
    ROLE_SIXTH_MAN = 1,
    ROLE_ROTATION = 2,
    ROLE_DEVELOPMENT = 3,
    ROLE_RESERVE = 4,
    ROLE_COUNT = 5,
    MORALE_ATTRIBUTES = 52,
    CALENDAR_EVENT_MORALE_DAILY = 18,
};

// Fields of the player record the morale code keeps.
int32_t Morale_Get(const PLAYER_RECORD* player);
// The morale the monthly step noted; the copy keeps the field's other bit.
int32_t Morale_GetLastMonth(const PLAYER_RECORD* player);
void Morale_NoteLastMonth(PLAYER_RECORD* player);
int32_t Morale_GetRole(const PLAYER_RECORD* player);
int32_t Morale_GetRoleLevel(const PLAYER_RECORD* player);
int32_t Morale_GetPersonality(const PLAYER_RECORD* player);
void Morale_SetPersonality(PLAYER_RECORD* player, int32_t personality);
// Stores role and level as they are (no morale reaction).
void Morale_SetRole(PLAYER_RECORD* player, int32_t role, int32_t level);
// Rating band 0..4 of an overall rating (up to 60, 61-69, 70-79, 80-89, 90 up).
int32_t Morale_RatingBand(int32_t rating);
// A morale write: the change hook first, then the value (kept within 0..100).
void Morale_Set(PLAYER_RECORD* player, int32_t morale);

void Morale_PostGameUpdate(PLAYER_RECORD* player, float minutes, float gameMinutes, int32_t started);
// The daily drift (calendar event 18); re-adds itself for the next day while it runs. Always 1.
int32_t Morale_DailyUpdate(PACKED_DATE date, int32_t parameter, void* menu);
int32_t Morale_IsUnhappy(const PLAYER_RECORD* player);
// Mode 0 by rating, 1 by minutes per game; a team of fewer than 5 players keeps its roles.
void Morale_AssignTeamRoles(TEAM_RECORD* team, int32_t mode);
int32_t Morale_SuggestRole(const PLAYER_RECORD* player, const TEAM_RECORD* team);
int32_t Morale_PickRoleLevel(const PLAYER_RECORD* player, int32_t role, const TEAM_RECORD* team);
int32_t Morale_CheckRoleAllowed(int32_t role, const PLAYER_RECORD* player, MENU_CONTROLLER* menu);
// A user's role change; without commit only the new morale is written to *outMorale.
int32_t Morale_ChangeRole(PLAYER_RECORD* player, TEAM_RECORD* team, int32_t role, int32_t level, int32_t spend,
                          MENU_CONTROLLER* menu, int32_t commit, int32_t* outMorale);
int32_t Morale_UseRoleChange(TEAM_RECORD* team, MENU_CONTROLLER* menu, int32_t spend);
int32_t Morale_RolesComplete(const TEAM_RECORD* team);
int32_t Morale_CountRole(const TEAM_RECORD* team, int32_t role);
int32_t Morale_GetRoleChanges(const TEAM_RECORD* team);
void Morale_SetRoleChanges(const TEAM_RECORD* team, int32_t value);
void Morale_ResetRoleChangesOfSlot(int32_t slot);
void Morale_ResetRoleChanges();
void Morale_TrainingBoost(PLAYER_RECORD* player);
int32_t Morale_MenuBoost(int32_t value, int32_t flag, PLAYER_RECORD* player);

// ---- Effects ----
int32_t Morale_AttributeModifier(const PLAYER_RECORD* player, int32_t attribute);
void Morale_ApplyAttributeModifiers(PLAYER_RECORD* player);
float Morale_ChemistryContribution(const PLAYER_RECORD* player);
float Morale_ValueFactor(const PLAYER_RECORD* player, float value);
int32_t Morale_AdjustInterestForMorale(const PLAYER_RECORD* player, int32_t interest);
int32_t Morale_AdjustInterestForRole(int32_t promisedRole, const PLAYER_RECORD* player, int32_t interest);
float Morale_RoleFactor(const PLAYER_RECORD* player);
TEXT_HANDLE* Morale_GetText(TEXT_HANDLE* out, const PLAYER_RECORD* player);
int32_t Morale_StarterStatus(const PLAYER_RECORD* player);
int32_t Morale_ExpectedMinutes(const PLAYER_RECORD* player);

// Fills the roster's season slots with the morale's minutes.
void Morale_InstallSeasonQueries();
