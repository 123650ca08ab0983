// Training plans: a user's team trains a focus area for a few days at an intensity, its ratings
// raised for the length of the plan (one point more for the featured player) at a cost in
// condition, through a start and an end event on the league calendar.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"

struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    TRAINING_FOCUSES = 9,
    TRAINING_NO_PLAYER = 0xFFFF,
    CALENDAR_EVENT_TRAINING_START = 57,  // + user slot
    CALENDAR_EVENT_TRAINING_END = 65,    // + user slot
};

// A plan is one 32-bit word: focus (bits 0-4), intensity (5-6), user slot (7-15), featured
// player's roster index (16-31, 0xFFFF none).
struct TRAINING_PLAN {
    int32_t focus;
    int32_t intensity;
    int32_t slot;
    TEAM_RECORD* team;
    PLAYER_RECORD* player;
};

uint32_t Training_Make(int32_t focus, int32_t intensity, int32_t slot, int32_t playerIndex);
void Training_Decode(TRAINING_PLAN* out, uint32_t plan);
// The active team's slot trains by the plan from the date.
void Training_Schedule(uint32_t plan, PACKED_DATE date);
// Calendar events 57-64: the end event is put on the calendar intensity + 2 days on and the plan
// applied; 0 (the event stays) when the calendar has no room for the end.
int32_t Training_Start(PACKED_DATE date, int32_t plan, void* menu);
// Calendar events 65-72: the plan's amounts taken back.
int32_t Training_End(PACKED_DATE date, int32_t plan, void* menu);
void Training_Apply(uint32_t plan, int32_t add);
