// Steal exposure: how open a ball handler has just left the ball (a value that fades to 0 over
// its duration), the player's own recent steal attempts, and three event counters. One record a
// team player, in one static array of ten indexed by hand-out order.
#pragma once

#include <cstddef>
#include <cstdint>

struct COURT_ACTOR;

struct STEAL_EXPOSURE {
    float value;    // the exposure now; 0 none
    float endTime;  // gameplay time at which it reaches 0
    int32_t type;   // 1-5 while active, 0 inactive
    int32_t attempts;
    float attemptTime;
    int32_t counterA;
    int32_t counterB;
    int32_t counterC;
    int32_t grabFlag;
    uint32_t stealWords[2];
};
static_assert(sizeof(STEAL_EXPOSURE) == 44);
static_assert(offsetof(STEAL_EXPOSURE, attempts) == 12);
static_assert(offsetof(STEAL_EXPOSURE, counterA) == 20);
static_assert(offsetof(STEAL_EXPOSURE, grabFlag) == 32);

enum : int32_t {
    STEAL_EXPOSURE_RECORDS = 10,
    STEAL_EXPOSURE_INDEXES = 9,  // type 1's table rows
};

// Each team player of the on-court list, in list order, gets the next cleared record; players
// past the tenth get none.
void StealExposure_AssignAll();
STEAL_EXPOSURE* StealExposure_GetRecord(int32_t index);  // null outside 0..9
STEAL_EXPOSURE* StealExposure_Clear(STEAL_EXPOSURE* record);
// Once a frame for a team player: attempts dropped 2.5 s after the last (held while the player
// runs the defender's two-player steal move), and the straight fade of the exposure.
void StealExposure_Update(COURT_ACTOR* actor);
// In live play only. Types 2-5 set fixed values; type 1 adds to what is left by its index's row.
void StealExposure_Set(COURT_ACTOR* actor, int32_t type, int32_t index);
float StealExposure_GetValue(const COURT_ACTOR* actor);
int32_t StealExposure_GetAttempts(const STEAL_EXPOSURE* record);
void StealExposure_CountAttempt(STEAL_EXPOSURE* record);
// Counters A and C back to 0 (the ball was attached to the player).
void StealExposure_ClearCounters(COURT_ACTOR* actor);
void StealExposure_BumpAB(COURT_ACTOR* actor);
void StealExposure_BumpC(COURT_ACTOR* actor);
