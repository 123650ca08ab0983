// Move descriptors, the per-actor move state and the table of default moves, as far as the move
// switching reads them.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;

enum : uint32_t {
    MOVE_KIND_DRIVES_MOTION_TABLE = 0x3,  // either bit: the motion-table driver runs
    MOVE_STATE_HOLD = 0x1,                // a new request does not switch
    MOVE_STATE_OWNS_FACING = 0x2,         // the facing below is the actor's facing
};

// End functions get the next descriptor, or the requested move index, as a word.
struct MOVE_DESCRIPTOR {
    uint32_t kind;  // top byte the move's class letter
    void (*start)(COURT_ACTOR* actor);
    void (*end)(COURT_ACTOR* actor, intptr_t next);
    void (*update)(COURT_ACTOR* actor);
    void (*animOver)(COURT_ACTOR* actor);
};

struct MOVE_STATE {
    int32_t requestedMove;  // the index in force
    const MOVE_DESCRIPTOR* current;
    float moveTime;  // seconds
    const MOVE_DESCRIPTOR* previous;
    float previousTime;
    uint32_t flags;
    int32_t desiredFacing;
    uint32_t facing;  // ANGLE16, zero-extended
};

// The default move of each requested move index; index 0 is the free locomotion move.
struct MOVE_TABLE {
    const MOVE_DESCRIPTOR* const* moves;
    int32_t count;
};
