// Move descriptors, the per-actor move state and the table of moves that an action code selects.
// A descriptor's address is its identity: whether an actor runs a move is a pointer comparison.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/animation/actor.h"
#include "common/code/content/spring.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct ANM_CLIP;
struct MOTION_TABLE;
struct MOTION_LEVEL1;
struct MOTION_LEVEL2;
struct STEAL_EXPOSURE;

enum : uint32_t {
    MOVE_KIND_LOCOMOTION = 0x3,  // either bit: the locomotion animation step runs after the update
    MOVE_KIND_SHIFT = 24,
    MOVE_LOCK_LOCKED = 0x1,       // no parameter start, and the action-code switch waits
    MOVE_LOCK_FACING_HELD = 0x2,  // the actor reports heldFacing as its facing
};

inline uint32_t Move_KindOf(uint32_t kindWord) { return kindWord >> MOVE_KIND_SHIFT; }

typedef void (*MOVE_HANDLER)(COURT_ACTOR* actor);
// The second argument is the incoming descriptor, or the action code when the action-code switch
// replaces the move.
typedef void (*MOVE_END_HANDLER)(COURT_ACTOR* actor, intptr_t incoming);

struct MOVE_DESCRIPTOR {
    uint32_t kind;  // bits 24-31 the kind id, bits 0-1 the locomotion flag
    MOVE_HANDLER start;
    MOVE_HANDLER update;
    MOVE_HANDLER animOver;
    MOVE_END_HANDLER end;
};
static_assert(sizeof(MOVE_DESCRIPTOR) == 20);
static_assert(offsetof(MOVE_DESCRIPTOR, start) == 4);
static_assert(offsetof(MOVE_DESCRIPTOR, update) == 8);
static_assert(offsetof(MOVE_DESCRIPTOR, animOver) == 12);
static_assert(offsetof(MOVE_DESCRIPTOR, end) == 16);

// Move flags this machine touches; the others belong to the moves and behaviours that use them.
enum : uint64_t {
    MOVE_FLAG_HAND_MASK = 0x3,
    MOVE_FLAG_JUMP_BALL = 0x4,
    MOVE_FLAG_INBOUNDER = 0x8,
    MOVE_FLAG_DRIBBLE_USED = 0x10,  // the dribble is in use: set as it starts, so it is live while set
    MOVE_FLAG_MAY_DRIBBLE = 0x20,   // the dribble was picked up: the dribble frame holds the ball
    MOVE_FLAG_DRIBBLE_PIVOT = 0x40,
    MOVE_FLAG_TOKEN_400 = 0x400,
    MOVE_FLAG_STARTED_800 = 0x800,
    MOVE_FLAG_STARTED_1000 = 0x1000,
    MOVE_FLAG_ACTION_2000 = 0x2000,
    MOVE_FLAG_PASS_FAKE = 0x4000,
    MOVE_FLAG_ACTION_8000 = 0x8000,
    MOVE_FLAG_TOKEN_10000 = 0x10000,
    MOVE_FLAG_STAND_RESET = 0x2000000,
    MOVE_FLAG_DRIBBLE_10000000 = 0x10000000,
};

enum : int32_t {
    MOVE_PARAM_WORDS = 44,
    MOVE_PARAM_FILL = 0x4E,  // every byte of a block that no starter handed over
    MOVE_ACTION_CODES = 144,
    MOVE_ACTION_DIRECT = -1,  // the current move was started directly, not by an action code
    MOVE_LIMB_REQUESTS = 4,
};

// The locomotion animation step's selection (four words) and the steering that the control
// input drives: speed fraction and heading become the requested velocity, which the filter
// (a damped spring: target, position and velocity, stiffness and damping) smooths.
struct MOVE_LOCOMOTION {
    const MOTION_TABLE* table;
    int32_t freshTable;
    const MOTION_LEVEL1* level1;
    const MOTION_LEVEL2* level2;
};

struct MOVE_STEERING {
    uint32_t word0;
    float speedFraction;  // 0..1; below 0.1 counts as standing
    ANGLE16 heading;
    uint32_t words[3];
    // target: the requested velocity; position: the filtered velocity; velocity: the filter's
    // state; stiffness: the filter's limit; damping: twice its square root.
    VECTOR_SPRING filter;
    VECTOR4 velocity;            // the locomotion's velocity in full-speed units
    VECTOR4 steeringPoints[2];   // moved with the actor by team play
    int32_t turningMode;         // the locomotion step's turning entries
    ANGLE16 savedFacing;
    int32_t lastKind;
};

// One limb target slot of the move state (hands 0, 1; feet 2, 3): what the moves asked for and
// what goes to the motion record's limb contact.
struct MOVE_LIMB_REQUEST {
    int32_t phase;   // 0 off, 1 fading out, 2 fading in, 3 full
    VECTOR4 target;  // the latest request
    VECTOR4 stored;  // the target shown; the old one while a moved target fades out
    float weight;
    int32_t stamp;   // the frame counter of the last write
    int32_t attach;  // the stored target's flag
    VECTOR4 offset;  // the last accepted offset from the constraint's reference
};

struct MOVE_STATE {
    int32_t actionCode;  // the code whose table move is current, or MOVE_ACTION_DIRECT
    const MOVE_DESCRIPTOR* current;
    float timeInMove;  // seconds
    int32_t desiredFacing;  // ANGLE16 in 32 bits
    uint32_t heldFacing;    // ANGLE16 reported while the facing is held
    MOVE_LOCOMOTION locomotion;
    const ANM_CLIP* pendingOverlayClip;  // its end runs the locomotion step, not the move's
    const ANM_CLIP* overlayWord;
    uint32_t lock;  // MOVE_LOCK_*
    const MOVE_DESCRIPTOR* previous;
    float previousTime;
    MOVE_STEERING steering;
    uint64_t moveFlags;
    uint32_t moveWords[2];
    uint32_t params[MOVE_PARAM_WORDS];
    MOVE_HANDLER kindCallback;  // the actor kind's per-frame callback, or null
    int32_t footDown[2];        // joint 4, joint 8: 1 down
    // The world joints the foot flags were last tested on (their buffer and write stamp, 0 for
    // none) and the flags the test left.
    const MATRIX4* footJoints;
    uint64_t footStamp;
    int32_t footLeft[2];
    int32_t recentMark;
    float recentMarkTime;  // gameplay time; +infinity when cleared
    float animStateEntryTime;     // gameplay time the clip entered an airborne or contact state; -1 none
    float timeOutsideAnimStates;  // seconds
    float holdUntilTime;          // gameplay time; 0 none
    float inputTimers[3];  // with stick, without stick, without stick while holding the ball
    float timedFlagExpiry;  // gameplay time
    int32_t idlePhase;  // where the actor is in its stand, seat and crouch poses (IDLE_PHASE_*)
    uint32_t setupClearedWord;
    int32_t streetMoveWord;
    int32_t modeWords[2];  // of the game modes; cleared by the default animation-over handler
    uint32_t modeFollowWords[4];
    int32_t activity;
    STEAL_EXPOSURE* stealExposure;
    int32_t hookWord;
    uint32_t classWord;
    int32_t movementClass;  // 1: standing goes through the forced stand
    uint32_t classWords[4];
    MOVE_LIMB_REQUEST limbRequests[MOVE_LIMB_REQUESTS];
    int32_t handPoses[2];  // hand-pose slots A and B (0-6): set by the hand tokens, cleared each frame
    int32_t tokenWord;     // set by a clip's token
    VECTOR4 targetPosition;  // where the move steers the actor (the basket slides write it)
    uint32_t requestWord;    // bits 0-1: the motion idle's in-place request (cleared before a shot clip)
    int32_t seatIndex;  // the bench seat, 0..13
    // The kind callback's own words (the corner people's next try, gameplay seconds, and row).
    float kindTimer;
    int32_t kindRow;
    float lastReactionTime;  // gameplay time the last reaction move ended
    int32_t gestureWord;     // the group walk's gesture (8 while walking to a mark)
};
static_assert(offsetof(MOVE_STATE, actionCode) == 0);
static_assert(offsetof(MOVE_STATE, current) == 4);
static_assert(offsetof(MOVE_STATE, timeInMove) == 8);

enum : uint32_t { MOVE_KIND_NONE = 0xFFFFFFFFu };

// The kind of the move a move state runs; MOVE_KIND_NONE with no state or current move.
inline uint32_t Move_StateKind(const MOVE_STATE* state)
{
    return state != nullptr && state->current != nullptr ? Move_KindOf(state->current->kind) : MOVE_KIND_NONE;
}
// The kind of the move an actor runs; MOVE_KIND_NONE with no actor, move state or current move.
inline uint32_t Move_ActorKind(const COURT_ACTOR* actor) { return actor != nullptr ? Move_StateKind(actor->moveState) : MOVE_KIND_NONE; }
// The same as a signed number: -1 for none.
inline int32_t Move_ActorKindSigned(const COURT_ACTOR* actor) { return static_cast<int32_t>(Move_ActorKind(actor)); }

// The moves that the action codes select; the real table holds MOVE_ACTION_CODES entries.
struct MODE_MOVE_TABLE {
    const MOVE_DESCRIPTOR* const* moves;
    int32_t count;
};
