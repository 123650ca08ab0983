// The motion record of an actor: speed, heading and the smoothed velocity, the motion-table
// selection, the lean state and the foot-plant state; and the two-level motion tables that pick
// the locomotion clip by speed and turn.
#pragma once

#include <cstdint>

#include "basketball/code/anim.h"
#include "common/code/content/spring.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;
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

struct MOTION_RECORD {
    VECTOR4 position;  // cm, w 1
    float speed;       // 0..1
    ANGLE16 heading;   // the facing
    VECTOR4 velocity;  // unit: full speed
    VECTOR_SPRING spring;  // its target is the desired velocity
    // Motion-table selection.
    const MOTION_TABLE* table;
    int32_t freshTable;
    const MOTION_LEVEL1* level1;
    const MOTION_LEVEL2* level2;
    const ANM_CLIP* overrideA;
    const ANM_CLIP* overrideB;
    int32_t turningMode;
    ANGLE16 savedFacing;
    int32_t lastKind;
    LEAN_STATE lean;
    uint32_t flags;
    uint32_t gaitFlags;
    FOOT_PLANT feet;
    ROOT_MOTION* root;
    VECTOR4 moveTarget;     // the point the move system steers to (x, 0, z, 0)
    float moveTargetValue;  // its companion value
};
