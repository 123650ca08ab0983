// Motion tables: the two-level tables that pick an actor's locomotion clip by speed (first
// level) and turn (second level), the blend with a neighbouring entry, and the driver that
// plays the chosen entry every frame.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct ANM_CLIP;
struct ANM_INSTANCE;
struct MOTION_TABLE;
struct MOTION_LEVEL1;
struct MOTION_LEVEL2;

// A desired speed and heading.
struct MOTION_REQUEST {
    float speed;
    ANGLE16 heading;
};

// The angle added to a turning entry's bounds to probe for its neighbours.
enum : int32_t { MOTION_BLEND_PROBE = 182 };

void Anm_SelectMotionTableEntry(COURT_ACTOR* actor, const MOTION_TABLE* table);
void Anm_UpdateMotionTableEntry(COURT_ACTOR* actor);
// The partner clip, its rate and its share of the pose; no partner: null, 1 and 0.
void Anm_MotionBlend(COURT_ACTOR* actor, const MOTION_REQUEST* motion, const ANM_CLIP** partner, float* partnerRate,
                     float* blend);
void Anm_PlayMotionTableEntry(COURT_ACTOR* actor);
void MotionTable_Drive(COURT_ACTOR* actor);
// The kind step of the driver: 1 when it ends the driver for this frame. *clip is the clip the
// driver goes on with.
int32_t MotionTable_ApplyEntryKind(COURT_ACTOR* actor, const MOTION_LEVEL1* level1, const MOTION_LEVEL2* entry,
                                   const ANM_CLIP** clip);
int32_t MotionTable_ClipsPlaying(const ANM_CLIP* clip, const ANM_CLIP* partner, const ANM_INSTANCE* instance);
void MotionTable_SyncedStartTimes(COURT_ACTOR* actor, const ANM_CLIP* clip, const ANM_CLIP* partner, float* clipTime,
                                  float* partnerTime);
// Turns towards the desired heading by at most frame time x rate (radians per second).
void Anm_TurnActorToTarget(COURT_ACTOR* actor, float turnRate);
