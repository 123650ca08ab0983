// The moves' hand and foot targets: the move state's four limb target slots fade their weight
// in and out (a full fade in 0.1 s), hold on to the old target while a moved one fades out, and
// hand weight, target and flag to the motion record's limb contacts, which limb planting reads.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct LIMB_TARGET;

enum : int32_t {
    LIMB_PHASE_OFF = 0,
    LIMB_PHASE_FADING_OUT = 1,
    LIMB_PHASE_FADING_IN = 2,
    LIMB_PHASE_FULL = 3,
    LIMB_SLOTS = 4,
};

constexpr float LIMB_FADE_RATE = 10.0f;            // weight per second
constexpr float LIMB_MOVED_SQUARED = 232.2576f;    // 15.24 cm: farther is a new target
constexpr float LIMB_RESTART_WEIGHT = 0.01f;       // a moved target starts again from here
constexpr float LIMB_CONSTRAINT_REACH = 25.4f;     // cm past the hand line at the most

// Weight 0..1; immediate sets it at once. The motion record's slot (null without one or for a
// slot outside 0..3).
LIMB_TARGET* Mvs_SetLimbTarget(COURT_ACTOR* actor, int32_t slot, const VECTOR4* target, float weight, int32_t attach,
                               int32_t immediate);
// Slots 2 and 3 only remember the target's offset from the reference. For the hands during moves
// of kinds 12, 14, 35 and 36, a target too far across the line through the hand points (A, B:
// offsets from the actor's root, turned by his facing), on the side away from the reference, is
// replaced by reference + the last accepted offset: 0.
int32_t Mvs_ConstrainLimbTarget(COURT_ACTOR* actor, int32_t slot, VECTOR4* target, const VECTOR4* reference,
                                const VECTOR4* handA, const VECTOR4* handB);
// Before a limb is planted: a hand target (limbs 0 and 1, from shoulders 12 and 18) lies no farther
// from its shoulder than the arm reaches in the pose being planted (upper arm plus forearm); a
// target past that is drawn in along the line from the shoulder. The feet are left as they are.
void Mvs_AdjustLimbTarget(COURT_ACTOR* actor, int32_t limb, VECTOR4* target, const VECTOR4* end,
                          const VECTOR4* shoulder12, const VECTOR4* shoulder18);
// Slots outside keepMask cleared, every limb contact's weight 0; bit i for each slot not off before.
int32_t Mvs_ReleaseLimbTargets(COURT_ACTOR* actor, int32_t keepMask);
// Every slot off with its target, stored target and weight +0, and every limb contact's weight +0:
// what a release of every slot leaves. A refresh passes over such slots, and releasing them again
// only stamps them (Mvs_ReleaseReleasedLimbTargets).
bool Mvs_LimbTargetsReleased(const COURT_ACTOR* actor);
// Mvs_ReleaseLimbTargets(actor, 0) on targets Mvs_LimbTargetsReleased finds released.
void Mvs_ReleaseReleasedLimbTargets(COURT_ACTOR* actor);
// Slots of the mask not written this frame whose contact weight is 0 and which are not off get
// their stored target again with weight 0: at once for the hands of a ball holder, else fading.
void Mvs_RefreshLimbTargets(COURT_ACTOR* actor, int32_t mask);
// The contact's weight, target and flag (0 and nothing written without one).
float Mvs_GetLimbTarget(COURT_ACTOR* actor, int32_t slot, VECTOR4* target, int32_t* attach);
