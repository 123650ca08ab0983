// The dunk contest's own move: the record of the dunk in progress (its parts, the timing meter and
// the positions it aims at), the module's start, end and active switch, the pending request the
// user's gestures and the computer contestants write, and the timing meter's window and release.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct ANM_CLIP;

enum : int32_t {
    DUNK_PHASE_NONE = 0,  // none, or failed
    DUNK_PHASE_TOSS = 1,
    DUNK_PHASE_LOB = 2,
    DUNK_PHASE_GATHER = 3,
    DUNK_PHASE_FINISH = 4,
    DUNK_PHASE_ENDED = 5,
    DUNK_PHASE_PAST_CONTACT = 7,
    DUNK_FAIL_NONE = 0,
    DUNK_FAIL_TOO_CLOSE = 1,
    DUNK_FAIL_TOO_FAR = 2,
    DUNK_FAIL_NO_PATH = 3,
};

// The meter in its own units: 150 from its left end to its right.
constexpr float DUNK_METER_LENGTH = 150.0f;

struct DUNK_METER {
    int32_t released;
    float windowLow;
    float windowHigh;
    float marker;
    float markerFraction;  // 0..1
    float runningFactor;   // the running difficulty factor
    float rowFactor;
    float timingOffset;
};

struct DUNK_REQUEST {
    int32_t pending;
    int32_t kind;
};

struct DUNK_PART_LIST {
    int32_t gatherKind;
    int32_t finishKind;  // the queued finish kind
    int32_t count;
};

struct DUNK_MOVE_STATE {
    int32_t initialised;
    void* meterModel;
    COURT_ACTOR* dunker;
    int32_t phase;
    int32_t catchCheckKind;
    int32_t animationSet;
    const ANM_CLIP* clip;
    int32_t dunkId;
    float clipStart;
    float contactTime;  // token 36 less a frame; below any clip time when the clip has none
    int32_t blendKind;
    float meterStart;
    float meterEnd;
    float startDistance;  // cm to the basket
    float angleOffset;    // degrees
    float rowExtra;
    int32_t playerValue;
    int32_t finishCount;
    int32_t passCounter;
    int32_t reserved;
    int32_t made;
    int32_t finishing;
    int32_t ballInAir;
    int32_t firstPass;
    int32_t meterActive;
    int32_t rimReached;
    int32_t failure;
    DUNK_METER meter;
    VECTOR4 startPosition;
    VECTOR4 targetPosition;
    VECTOR4 tossTarget;
    float meterTuning[10];
    int32_t active;
    DUNK_REQUEST request;
    DUNK_PART_LIST parts;
};

// ---- The module ----
// At a game's start in the dunk contest or the dunk practice: a fresh record (the active switch the
// special modes set stays as it is).
void DunkContest_Init();
void DunkContest_Shutdown();
int32_t DunkContest_IsActive();
void DunkContest_SetActive(int32_t active);
DUNK_MOVE_STATE* DunkMove_Get();
DUNK_REQUEST* DunkMove_GetRequest();
// A new attempt: the attempt's fields cleared, the toss target {0, 0, 0, 1}, the meter tuning's
// defaults and a running difficulty factor of 1.
void DunkMove_ResetAttempt();

// ---- The timing meter ----
// The window for the dunker's dunk rating and the running difficulty factor: 22 % of the meter at
// rating 85 and factor 1, scaled 0.8 at rating 50 and 1.2 at 100, centred 78 % along; until the
// release the marker follows the clip's progress (0..1).
void DunkMove_UpdateMeter(int32_t dunkRating, float progress);
// The dunk button's first release while the meter runs: made inside the window (its edges count),
// otherwise the signed distance from the window's centre in meter lengths; both go to the score.
void DunkMove_ReleaseMeter();
