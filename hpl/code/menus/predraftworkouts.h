// The franchise's pre-draft workout screens: the user plans a workout on a day of the workout week
// (one a day, of four types with their uses a season), picks the prospects, and his own or free
// players for the second group, and on the day the workout is played as a small game whose finish
// raises what his scouts know of every prospect who took part.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"
#include "common/code/txt/texthandle.h"
#include "hpl/code/gamemodes/scouting.h"

struct ARENA_RECORD;
struct LAYOUT_CALLBACK_TABLE;
struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;

enum : int32_t {
    WORKOUT_MODE_DAY = 0,
    WORKOUT_MODE_TYPE = 1,
    WORKOUT_SOURCE_PROSPECTS = 0,
    WORKOUT_SOURCE_TEAM = 1,
    WORKOUT_SOURCE_FREE_AGENTS = 2,
    WORKOUT_SOURCES = 3,
    WORKOUT_POSITION_ALL = 5,
    WORKOUT_SELECT_ROWS = 128,
    WORKOUT_GROUP_SLOTS = 5,
    WORKOUT_PROSPECT_LIMIT = 2,  // workouts a prospect may have with one user slot
    WORKOUT_SCOUTING_GAIN = 200,
    WORKOUT_SAVED_OPTIONS = 10,
    CALENDAR_EVENT_WORKOUT_WEEK = 45,
};

struct WORKOUT_WEEK_STATE {
    int32_t mode;
    PACKED_DATE weekStart;
    int32_t firstDay;  // the first day that may be chosen (today's)
    int32_t day;       // 0..6 from the week's start
    PACKED_DATE date;
    PLAYER_RECORD* players[WORKOUT_INVITES];  // group 0 in slots 0..4, group 1 in 5..9
    int32_t type;
    int32_t required;
    int32_t picked;
    int32_t pickedInGroup[2];
    int32_t group;
    int32_t position;
    int32_t source;
    PLAYER_RECORD* highlighted;
    // The selection list: its rows and cursor.
    PLAYER_RECORD* rows[WORKOUT_SELECT_ROWS];
    int32_t rowCount;
    int32_t cursor;
    // The workout game: under way, and what it changed of the game settings.
    int32_t inGame;
    int32_t savedGameType;
    ARENA_RECORD* savedArena;
    int32_t savedDrillMode;
    int32_t savedOptions[WORKOUT_SAVED_OPTIONS];
};

const WORKOUT_WEEK_STATE* Workouts_GetState();

// ---- The week ----
void Workouts_OnOpen(MENU_CONTROLLER* menu);
// The selected day's workout as planned.
void Workouts_LoadDay();
// Moves the day (mode 0, never before today nor past the week) or the type (mode 1, 0..4).
void Workouts_Step(MENU_CONTROLLER* menu, int32_t direction);
void Workouts_SelectDay(int32_t day);
void Workouts_Act(MENU_CONTROLLER* menu);
void Workouts_AdvanceToDay(MENU_CONTROLLER* menu);
void Workouts_OnBack(MENU_CONTROLLER* menu);
void Workouts_OnHover(MENU_CONTROLLER* menu);
void Workouts_OnClick(MENU_CONTROLLER* menu);
// The day's line: its type, or the players' names once it has them.
TEXT_HANDLE Workouts_DayText(int32_t day);
// The workouts of the type the active team's slot may still plan this season.
int32_t Workouts_GetUsesLeft(int32_t type);

// ---- Choosing the players ----
void WorkoutSelect_OnOpen(MENU_CONTROLLER* menu);
void WorkoutSelect_BuildRows();
// 1 when the player went into the next slot of the current group.
int32_t WorkoutSelect_Pick(MENU_CONTROLLER* menu, PLAYER_RECORD* player);
void WorkoutSelect_Undo(MENU_CONTROLLER* menu);
void WorkoutSelect_Confirm(MENU_CONTROLLER* menu);
void WorkoutSelect_StepPosition(int32_t direction);
void WorkoutSelect_StepSource(int32_t direction);
// The source's label, and the three lines of a slot (the row under the cursor fills the next one).
TEXT_HANDLE WorkoutSelect_SourceText();
PLAYER_RECORD* WorkoutSelect_SlotPlayer(int32_t slot);

// ---- The workout game ----
// First pass: the game set up and started; second (after it): the settings back, the scouting
// gained when the game was played to its end, and the calendar.
void Workouts_RunGame(MENU_CONTROLLER* menu);

// What the week's layout shows (each day's date WORKOUT_DAY<n> and line WORKOUT_LINE<n>, the type
// WORKOUT_TYPE) and the selection's (WORKOUT_SOURCE, WORKOUT_POSITION, the ten slots WORKOUT_SLOT<n>).
extern const LAYOUT_CALLBACK_TABLE Workouts_LayoutCallbacks;
extern const LAYOUT_CALLBACK_TABLE WorkoutSelect_LayoutCallbacks;

extern const MENU_DEFINITION FranchiseMenu_PredraftWorkouts;
extern const MENU_DEFINITION FranchiseMenu_PredraftWorkoutPlayerSelect;
extern const MENU_DEFINITION FranchiseMenu_DoPredraftWorkout;
