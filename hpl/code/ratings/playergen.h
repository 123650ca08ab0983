// Random player generation: new players drawn between two template players of the roster's
// reference table, with a random college (by conference), jersey, appearance and head model, body
// and ratings, and the fields a new player starts with; the potential drawn from the overall.
// Every draw comes from the engine's shared generator, so a seed replays.
#pragma once

#include <cstdint>

#include "common/code/roster/rosterrecords.h"

enum : int32_t {
    PLAYERGEN_TEMPLATES = 150,
    PLAYERGEN_CONFERENCES = 25,
    PLAYERGEN_TEMPLATE_SIZE = 6,
    PLAYERGEN_CLASS_SPECIAL = 5,
};

// Roster attach step: the appearance templates and the college conference list of the roster
// now attached.
void RosterPlayer_InitLookupTables();
void Template_Add(const PLAYER_RECORD* player);
int32_t Template_GetCount();
// A template's six bytes: class mask, face shape, two appearance fields, a flag, skin tone.
const uint8_t* Template_Get(int32_t index);
const uint8_t* Template_PickWithClass(int32_t appearanceClass);
int32_t Conference_GetCount();
int32_t Conference_Get(int32_t index);
int32_t Conference_PickRandom(int32_t force);
COLLEGE_RECORD* College_PickInConference(int32_t conference);
// A college's conference (signed 15 bits of its word at 12) and appearance class (16 bits at 10).
int32_t College_GetConference(const COLLEGE_RECORD* college);
int32_t College_GetAppearanceClass(const COLLEGE_RECORD* college);

void RosterPlayer_SetRandomHeadId(PLAYER_RECORD* player, int32_t appearanceClass);
void RosterPlayer_SetRandomAppearance(PLAYER_RECORD* player, int32_t appearanceClass);
int32_t RosterPlayer_GenerateFromTemplates(PLAYER_RECORD* player, const PLAYER_RECORD* a, const PLAYER_RECORD* b,
                                           int32_t force);
int32_t RosterPlayer_SetRandomPotential(PLAYER_RECORD* player, float overallFraction);
