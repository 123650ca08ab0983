// The court actor: the gameplay record of everyone on or beside the court. The move system and
// the animation layer see the same record; its move state, animation instance and motion record
// are reached from it. These are the common fields of every actor kind.
#pragma once

#include <cstddef>
#include <cstdint>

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
};

struct COURT_ACTOR {
    BALL_RECORD* heldProps;
    MATRIX4* jointMatrices;  // world matrices; row 3 is the joint position in cm
    MATRIX4* secondJoints;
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
