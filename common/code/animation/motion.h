// The motion record of an actor: speed, heading and the smoothed velocity, the motion-table
// selection, the lean state and the foot-plant state; and the two-level motion tables that pick
// the locomotion clip by speed and turn.
#pragma once

#include <cstdint>

#include "common/code/animation/anim.h"
#include "common/code/content/spring.h"
#include "core/maths.h"

struct ANM_CLIP;
struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;
struct SPHERE_SET;
struct MOTION_LEVEL1;
struct MOTION_LEVEL2;

// Playback rate or turn rate of an entry's clip.
typedef float (*MOTION_RATE_FN)(COURT_ACTOR* actor, const MOTION_LEVEL1* level1, const MOTION_LEVEL2* entry,
                                const ANM_CLIP* clip);

enum : int32_t {
    MOTION_ENTRY_LOCOMOTION = 1,       // override clips allowed, with turning
    MOTION_ENTRY_FIXED = 2,            // with turning
    MOTION_ENTRY_MOVE_SWITCH = 3,
    MOTION_ENTRY_TURNING = 4,
    MOTION_ENTRY_BLENDED_TURNING = 5,
    MOTION_ENTRY_LOCOMOTION_CHECKED = 6,  // 1 after the turn transition check
    MOTION_ENTRY_FIXED_CHECKED = 7,       // 2 after the alignment check
    MOTION_ENTRY_MOVE_SWITCH_CHECKED = 8, // 3 after the turn transition check
    MOTION_LEVEL1_LOCOMOTION = 1,
};

struct MOTION_LEVEL2 {
    int32_t kind;
    const ANM_CLIP* clip;
    int32_t turnLow;   // ANGLE16 differences
    int32_t turnHigh;
    int32_t referenceTurn;
    float params[2];  // the entry's own functions'
    const MOVE_DESCRIPTOR* move;  // kinds 3 and 8
    MOTION_RATE_FN rate;
    MOTION_RATE_FN turnRate;
    const void* const* transitions;  // kinds 6 to 8: null-terminated, read by the move system
};

// A turn clip of an entry's list (kinds 6 to 8; the list holds pointers to these and ends with
// null): the clip, a second clip (moving entries: bits 0x70 take the first, 0x380 the second) and
// the turn it makes.
struct MOTION_TURN_CLIP {
    const ANM_CLIP* clip;
    const ANM_CLIP* second;
    int32_t angle;  // ANGLE16
};

struct MOTION_LEVEL1 {
    int32_t kind;
    float speedLow;
    float speedHigh;
    const MOTION_LEVEL2* entries;
    int32_t count;  // entries in the array; searches stop at its ends
};

enum : int32_t { MOTION_TABLE_BY_SMOOTHED_SPEED = 1 };

struct MOTION_TABLE {
    const MOTION_LEVEL1* entries;
    int32_t flag;   // 1: select by the smoothed motion speed and blend with the slower neighbour
    int32_t count;  // first-level entries
    int32_t inPlace;  // non-zero: the motion idle asks for in-place locomotion
};

enum : uint32_t {
    LEAN_ALLOWED = 0x1,
    LEAN_APPLY = 0x2,
    LEAN_FORWARD = 0x4,
    LEAN_BACKWARD = 0x8,
    LEAN_IDLE = 0x10,  // no new lean since the last lean step
};

struct LEAN_STATE {
    uint32_t flags;
    float timer;
    ANGLE16 heading;
    FLOAT_SPRING hip;     // hip offset, cm
    ANGLE_SPRING pitch;   // ANGLE16
};

struct FOOT_SLIDE {
    int32_t state;
    float storedX, storedZ;
};

// A foot held where it came down: the motion pass plants it there until it lifts, slides off or
// steps too far from it.
struct FOOT_HOLD {
    VECTOR4 at;            // court point the foot is held at (w 1)
    VECTOR4 lastAnimated;  // the foot as the clip put it last frame
    int32_t held;
    int32_t seen;  // lastAnimated is set
};

struct FOOT_PLANT {
    VECTOR4 referenceA;
    VECTOR4 referenceB;
    int32_t countA;  // 0..127
    int32_t countB;
    FOOT_SLIDE slideA;
    FOOT_SLIDE slideB;
};

enum : uint32_t {
    MOTION_POST_EMPHASIS = 0x800000,
    GAIT_WALK = 0x10,
    GAIT_JOG = 0x20 | 0x40,
    GAIT_RUN = 0x80 | 0x100 | 0x200,
};

// One frame's placement of an actor (twelve words, copied whole into the previous block).
struct MOTION_BLOCK {
    VECTOR4 position;  // cm, w 1
    VECTOR4 velocity;  // cm/s: (position - previous position) / max(dt, 0.001)
    ANGLE16 facing;    // heading 0 along +z, 16384 along +x
    uint32_t words[3];
};
static_assert(sizeof(MOTION_BLOCK) == 48);

// The last four per-frame values in the court plane, their average and its length.
struct MOTION_RING {
    float entries[4][2];  // x, z
    float averageX;
    float averageZ;
    float magnitude;
    int32_t index;
};
static_assert(sizeof(MOTION_RING) == 48);

// The root-motion blend the moves set: weight, when it began, state, offset and factor.
struct MOTION_ROOT_BLEND {
    float weight;
    float startTime;  // gameplay time
    int32_t state;
    float offset;
    float factor;
};

struct MOTION_RECORD {
    MOTION_BLOCK previous;
    MOTION_BLOCK current;
    float stride;  // cm between the feet along the direction of motion
    float strideChange;
    int32_t lastTurn;
    ANM_MOTION_PARAMS rootMotion;  // the animation layer's root-motion block
    LIMB_TARGET limbContacts[LIMB_TARGET_COUNT];  // 0, 1 the arms, 2, 3 the legs
    MOTION_RING velocityRing;
    MOTION_RING accelRing;
    int32_t teleport;  // placed this frame
    // The gameplay routines' words: lean, gait, foot planting and the root-motion stepping.
    uint32_t flags;
    uint32_t gaitFlags;
    LEAN_STATE lean;
    FOOT_PLANT feet;
    VECTOR4 moveTarget;     // the point the move system steers to (x, 0, z, 0)
    float moveTargetValue;  // its companion value
    VECTOR4 rootTarget;
    int32_t turnThisFrame;
    float heightOffset;
    ROOT_ENVELOPE envelope;
    // Stretch of root motion, and what the hands keep clear of.
    float stretchScale;     // 1: none
    float stretchStart;     // the root timer's time when the stretch began
    VECTOR4 stretchOrigin;  // the root at the start of the stretch
    int32_t feetOnly;       // stretch along the ground normal, feet only
    VECTOR4 groundNormal;
    int32_t normalStale;  // compute the ground normal again
    const SPHERE_SET* obstacle;
    const COURT_ACTOR* otherActor;
    MOTION_ROOT_BLEND rootBlend;
    // The root travel (world cm before the actor's scale) and turn that the animation layer's own
    // advance of this frame's clips made; the motion pass applies it and clears it.
    float rootStepX, rootStepZ;
    int32_t rootStepAngle;
    const ANM_CLIP* heightClip;  // the clip whose root height the vertical words last fitted
    FOOT_HOLD footHolds[2];      // the legs' limbs 2 and 3
};
static_assert(offsetof(MOTION_RECORD, current) == 48);
static_assert(offsetof(MOTION_RECORD, stride) == 96);
static_assert(offsetof(MOTION_RECORD, rootMotion) == 108);
