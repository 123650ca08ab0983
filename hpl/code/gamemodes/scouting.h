// Scouting trips and pre-draft workouts: each user team's three scouts travel to draft prospects
// and come back with scouting points and an inbox report; up to ten prospects a day work out for
// a user team before the draft; the computer plans both for slots that hand scouting over.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"

struct PLAYER_RECORD;
struct TEAM_RECORD;
struct MENU_CONTROLLER;
struct PROSPECT_ENTRY;

enum : int32_t {
    SCOUTS_PER_TEAM = 3,
    SCOUT_ROLE = 2,
    SCOUT_REPORTS_MAX = 4,
    SCOUT_TRIP_DAYS = 7,
    SCOUT_TRIP_DAYS_PROFILED = 10,
    WORKOUT_DAYS = 7,
    WORKOUT_INVITES = 10,
    WORKOUT_KINDS = 5,
    WORKOUT_POINTS = 100,
    CALENDAR_EVENT_SCOUT_RETURN = 10,
    CALENDAR_EVENT_COMPUTER_SCOUTING = 30,
    CALENDAR_EVENT_WORKOUT = 43,
    // Answers of the workout question.
    WORKOUT_ANSWER_NONE = 0,
    WORKOUT_ANSWER_ATTEND = 1,
    WORKOUT_ANSWER_COMPUTER = 2,
    WORKOUT_ANSWER_COMPUTER_ALL = 3,
    // The first inbox type of the scouting reports (22..36).
    INBOX_TYPE_SCOUT_REPORT_FIRST = 22,
};

enum : uint32_t {
    SCOUT_TEXT_ENOUGH_REPORTS = 0xE903208Du,
    SCOUT_TEXT_ALREADY_TRAVELLING = 0x40639EC7u,
    WORKOUT_TEXT_ATTEND = 0xC93C6A65u,
    WORKOUT_TEXT_COMPUTER = 0xA9B28D9Fu,
    WORKOUT_TEXT_COMPUTER_ALL = 0xDEF7B53Bu,
    WORKOUT_TEXT_SKIP = 0x6DB1A167u,
};

struct WORKOUT_PLAN {
    PLAYER_RECORD* invited[WORKOUT_DAYS][WORKOUT_INVITES];
    int32_t kind[WORKOUT_DAYS];  // 0 no workout that day
    int32_t planned[WORKOUT_KINDS];
};

// ---- Scouting trips ----
int32_t ScoutTrip_IsScoutFree(int32_t scout);
// The skill 0..4 of the team's scout, -1 without him.
int32_t ScoutTrip_GetScoutSkill(int32_t scout, const TEAM_RECORD* team);
// 1 when a scout of the active team may go to the prospect (with the refusal's message otherwise).
int32_t ScoutTrip_CanSend(const PROSPECT_ENTRY* entry, MENU_CONTROLLER* menu);
PACKED_DATE ScoutTrip_Send(const PROSPECT_ENTRY* entry, int32_t scout, int32_t slot);
PACKED_DATE ScoutTrip_SendForActiveTeam(const PROSPECT_ENTRY* entry, int32_t scout);
int32_t ScoutTrip_ReturnEvent(PACKED_DATE date, int32_t parameter, void* menu);
void ScoutTrip_Report(const PROSPECT_ENTRY* entry, const TEAM_RECORD* team);
int32_t ScoutTrip_ComputerEvent(PACKED_DATE date, int32_t parameter, void* menu);
void ScoutTrip_ComputerPlan(int32_t slot);
// The points a scout of the skill brings back.
int32_t ScoutTrip_PointsForSkill(int32_t skill);

// ---- Workouts ----
WORKOUT_PLAN* Workout_GetPlan(int32_t slot);
// The active slot's plan for the weekday of the date.
void Workout_Schedule(PACKED_DATE date, PLAYER_RECORD* const invited[WORKOUT_INVITES], int32_t kind);
void Workout_Cancel(PACKED_DATE date);
int32_t Workout_Event(PACKED_DATE date, int32_t mask, void* menu);
void Workout_ComputerPlan(int32_t slot);
void Workout_SetAutoAll();
void Workout_ClearAutoAll();
int32_t Workout_IsAutoAll();
int32_t Workout_GetLimit(int32_t kind);
