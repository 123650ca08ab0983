// The animation records the gameplay routines read and write besides the actor's animation
// instance: the root-motion record and the four limb targets.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct SPHERE_SET;

// Clip attribute bits the gameplay routines read from the instance's copy.
enum : uint32_t {
    ANIM_FLAG_PLANT_FEET = 0x1000,  // driven actors plant their feet too
    ANIM_FLAG_PIVOT = 0x2000,       // a pivot animation
};

// A target that the skeleton solver pulls a hand (0, 1) or a foot (2, 3) to.
struct LIMB_TARGET {
    float weight;  // 0: inactive
    VECTOR4 position;
    int32_t flag;
};
static_assert(sizeof(LIMB_TARGET) == 24);

// Each limb names the contact slot whose chain ends at the joint of the same name (the hand and
// foot joints of actor.h): slot 0 ends at hand 1, slot 2 at foot A.
enum : int32_t {
    LIMB_HAND_1 = 0,
    LIMB_HAND_0 = 1,
    LIMB_FOOT_A = 2,
    LIMB_FOOT_B = 3,
    LIMB_TARGET_COUNT = 4,
};

// A root-motion delta: x, z, turn, the height at its end, and its time.
struct ROOT_DELTA {
    float x, y, z;
    int32_t angle;
    float time;
};

// Scaled stepping of root motion with its turn envelope.
struct ROOT_ENVELOPE {
    float mix[2][2];  // x' = x mix[0][0] + z mix[0][1]; z' = x mix[1][0] + z mix[1][1]
    float time;
    float start, peak, end;
    float amplitude;
    float heightScale;
    float angleScale;
    float turnFactor;
    int32_t baseTurn;
};
