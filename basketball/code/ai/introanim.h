// The introduction's group animations: each script entry names a group (1 to 4: the home
// starters, the home staff, the away starters, the away staff) and a part within it; the part's
// clip from the moves' clip package plays on the slot's actor as a single-clip move.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct ANM_CLIP;
struct COURT_ACTOR;

enum : int32_t {
    INTRO_GROUP_FIRST = 1,
    INTRO_GROUPS = 4,
    INTRO_GROUP_PARTS = 10,
};

int32_t Intro_BindGroupClips(NAME_HASH package);  // the count found
void Intro_SetGroupClip(int32_t group, int32_t part, const ANM_CLIP* clip);  // tests; outside ignored
const ANM_CLIP* Intro_GetGroupClip(int32_t group, int32_t part);              // null outside or unbound

// Plays the part's clip on the actor; a group or part outside the table, or one without a clip,
// plays nothing (the scripts are data).
void Mvs_PlayIntroGroupAnimation(COURT_ACTOR* actor, int32_t group, int32_t part);
