// The court actor: the gameplay record of everyone on or beside the court. The move system and
// the animation layer see the same record; its move state, animation instance and motion record
// are reached from it. These are the common fields of every actor kind.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/animation/righolder.h"
#include "core/maths.h"

struct BALL_RECORD;
struct CONTROL_RECORD;
struct MOVE_STATE;
struct ANM_INSTANCE;
struct MOTION_RECORD;
struct TEAM_AI_RECORD;
struct BHV_STACK;
struct CONTACT_RECORD;

enum : int32_t {
    ACTOR_KIND_PLAYER = 1,
    ACTOR_KIND_BENCH = 2,
    ACTOR_KIND_REFEREE = 3,
    ACTOR_KIND_HEAD_COACH = 4,
    ACTOR_KIND_ASSISTANT_COACH = 5,
    ACTOR_KIND_CHEERLEADER = 6,
    ACTOR_KIND_MASCOT = 7,
    ACTOR_KIND_CAMERAMAN = 8,
    ACTOR_KIND_MOP_BOY = 9,
    ACTOR_KIND_SPECTATOR = 10,
    ACTOR_KIND_ANNOUNCER = 11,
};

// Skeleton joints in solver order that the gameplay routines reach by number.
enum : int32_t {
    ACTOR_JOINT_ROOT = 0,
    ACTOR_JOINT_UPPER_BODY_A = 1,
    ACTOR_JOINT_UPPER_BODY_B = 2,
    ACTOR_JOINT_FOOT_B = 4,  // the first foot joint
    ACTOR_JOINT_FOOT_A = 8,  // the second foot joint
    ACTOR_JOINT_HAND_1 = 14,
    ACTOR_JOINT_HEAD = 15,
    ACTOR_JOINT_HAND_0 = 20,
    ACTOR_JOINT_COUNT = 21,
    // The local joints an actor lends its rig: those the animation samples, then the finger and
    // thumb joints the rigs read as well, which no clip of these skeletons moves.
    ACTOR_LOCAL_JOINT_COUNT = RIG_SOURCE_JOINTS,
};
static_assert(ACTOR_LOCAL_JOINT_COUNT >= ACTOR_JOINT_COUNT);
typedef MATRIX4 ACTOR_LOCAL_JOINTS[ACTOR_LOCAL_JOINT_COUNT];

// Sets the joints past the sampled ones at rest (identity: the rig adds each joint's bind offset),
// so a rig reads a hand at rest rather than whatever lies after the sampled joints.
void Actor_RestUnsampledJoints(ACTOR_LOCAL_JOINTS& joints);

// A count that takes a step with every write of what a walk over every actor reads of where one
// stands: a motion record's current block, the joints, the flags, the contact radius, which
// records an actor has and the actor list. A copy a walk took at a count that still stands holds
// what the actors hold. Writers in the game mark it; the fields stay open for tests to set.
inline uint32_t g_actorPlaceWrites = 0;
inline void Actor_NotePlaceWritten() { ++g_actorPlaceWrites; }
inline uint32_t Actor_GetPlaceWrites() { return g_actorPlaceWrites; }

// An actor's joint matrices as its record hands them out: for reading. A writer takes the buffer
// from Actor_WriteJoints or Actor_WriteLocalJoints, which tell the motion pass that what it built
// there may be gone, so the pass knows the matrices it left are still in place without reading
// them back (most actors keep their pose from frame to frame).
class ACTOR_JOINT_BUFFER {
public:
    operator const MATRIX4*() const { return buffer_; }
    ACTOR_JOINT_BUFFER& operator=(MATRIX4* buffer)
    {
        buffer_ = buffer;
        Actor_NotePlaceWritten();
        return *this;
    }
    // The motion pass alone writes through this: it keeps its own account of what it wrote.
    MATRIX4* Unmarked() const { return buffer_; }

private:
    MATRIX4* buffer_;
};

struct COURT_ACTOR {
    BALL_RECORD* heldProps;
    ACTOR_JOINT_BUFFER jointMatrices;  // world matrices; row 3 is the joint position in cm
    ACTOR_JOINT_BUFFER secondJoints;
    float scale;
    CONTROL_RECORD* control;
    MOVE_STATE* moveState;
    ANM_INSTANCE* instance;
    MOTION_RECORD* motion;
    int32_t kind;
    float baseScale;
    uint32_t flags;     // bit 0 hidden, bit 1 set aside from play, bit 2 close-up model
    uint32_t ballMask;
    int32_t id;
    int32_t index;
    COURT_ACTOR* nextActor;
    TEAM_AI_RECORD* team;
    CONTACT_RECORD* contact;
    BHV_STACK* behaviours;
    void* reaction;
    void* eventHandlers[2];
    void* curve;
    intptr_t listLinkA;
    intptr_t listLinkB;
    intptr_t owner;
};
static_assert(offsetof(COURT_ACTOR, jointMatrices) == 4);
static_assert(offsetof(COURT_ACTOR, scale) == 12);
static_assert(offsetof(COURT_ACTOR, control) == 16);
static_assert(offsetof(COURT_ACTOR, moveState) == 20);
static_assert(offsetof(COURT_ACTOR, instance) == 24);
static_assert(offsetof(COURT_ACTOR, motion) == 28);
static_assert(offsetof(COURT_ACTOR, kind) == 32);
static_assert(sizeof(COURT_ACTOR) == 100);  // the smallest kinds add nothing

// The joint buffers for writing, the world joints and the local ones. Write: the caller writes
// before the next motion pass. Lend: the caller keeps the pointer (the draw's models), so the
// pass no longer trusts what it left there for as long as the actor keeps its motion record.
MATRIX4* Actor_WriteJoints(COURT_ACTOR* actor);
MATRIX4* Actor_WriteLocalJoints(COURT_ACTOR* actor);
MATRIX4* Actor_LendJoints(COURT_ACTOR* actor);
MATRIX4* Actor_LendLocalJoints(COURT_ACTOR* actor);
