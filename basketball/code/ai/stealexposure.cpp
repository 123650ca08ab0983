/*
 * Keeps one record per player of how exposed the ball is, together with steal attempts and event
 * counters, and hangs it on the player's moveState. StealExposure_AssignAll has to run first: the
 * calls that take an actor find the record through that pointer, and do nothing or read 0 without
 * one. StealExposure_Set starts or raises an exposure, StealExposure_Update wears it down by frame
 * time, and StealExposure_GetValue reads what is left.
 */
#include "basketball/code/ai/stealexposure.h"

#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/twopsteal.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/move.h"

namespace {

constexpr float kAttemptMemory = 2.5f;  // seconds

// Type 1 by index: what is added and how long it lasts; the last row sets nothing.
constexpr float kTypeOneAdd[STEAL_EXPOSURE_INDEXES] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f};
constexpr float kTypeOneDuration[STEAL_EXPOSURE_INDEXES] = {1.75f, 1.75f, 1.75f, 1.75f, 1.75f,
                                                             1.75f, 1.75f, 1.75f, 0.0f};
static_assert(sizeof(kTypeOneAdd) / sizeof(kTypeOneAdd[0]) == STEAL_EXPOSURE_INDEXES);
static_assert(sizeof(kTypeOneDuration) / sizeof(kTypeOneDuration[0]) == STEAL_EXPOSURE_INDEXES);

// Types 2 to 5: value and duration.
struct FIXED_EXPOSURE {
    float value;
    float duration;
};
constexpr FIXED_EXPOSURE kFixed[4] = {{0.65f, 0.8f}, {0.65f, 1.0f}, {0.55f, 1.0f}, {0.65f, 1.0f}};
static_assert(sizeof(kFixed) / sizeof(kFixed[0]) == 4);

struct STEAL_EXPOSURE_STATE {
    STEAL_EXPOSURE records[STEAL_EXPOSURE_RECORDS];
};

STEAL_EXPOSURE_STATE g_exposure;

STEAL_EXPOSURE* RecordOf(const COURT_ACTOR* actor)
{
    return actor != nullptr && actor->moveState != nullptr ? actor->moveState->stealExposure : nullptr;
}

}  // namespace

void StealExposure_AssignAll()
{
    // Wipes the whole array, so records that are not handed out below start at zero too.
    g_exposure = STEAL_EXPOSURE_STATE{};
    int32_t n = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        // Passed over before n moves on, so an actor without a moveState uses up no record.
        if (a->moveState == nullptr) continue;
        // More team players than records: the rest go without, and read as never exposed.
        a->moveState->stealExposure = n < STEAL_EXPOSURE_RECORDS ? StealExposure_Clear(&g_exposure.records[n]) : nullptr;
        ++n;
    }
}

STEAL_EXPOSURE* StealExposure_GetRecord(int32_t index)
{
    if (index < 0 || index >= STEAL_EXPOSURE_RECORDS) return nullptr;
    return &g_exposure.records[index];
}

// Returns its argument so that the hand-out can clear and assign in one expression. The record
// must not be null.
STEAL_EXPOSURE* StealExposure_Clear(STEAL_EXPOSURE* record)
{
    *record = STEAL_EXPOSURE{};
    return record;
}

void StealExposure_Update(COURT_ACTOR* actor)
{
    STEAL_EXPOSURE* e = RecordOf(actor);
    if (e == nullptr) return;
    const float now = Gameplay_GetTime();
    if (e->attempts > 0) {
        if (actor->moveState->current == &MoveDesc_TwoPStealer)
            e->attemptTime = now;
        else if (now - e->attemptTime > kAttemptMemory)
            e->attempts = 0;
    }
    // The attempt count has to age even when no exposure is running, so this exit comes after it.
    if (e->type == 0) return;
    const float dt = TimerRoot_LastFrameTime();
    const float left = e->endTime - now;
    // A frame that reaches the end, or a time past it, ends the exposure; no division by a
    // vanishing time left.
    if (dt > left || !(left > 0.0f)) {
        e->type = 0;
        e->value = 0.0f;
    } else if (dt > 0.0f) {
        // Taking the share dt / left of what remains gives equal steps: 0.65 with 0.8 s left and
        // 0.2 s frames loses 0.1625 each time, to 0.4875, 0.325 and so on.
        e->value -= dt * e->value / left;
    }
}

void StealExposure_Set(COURT_ACTOR* actor, int32_t type, int32_t index)
{
    STEAL_EXPOSURE* e = RecordOf(actor);
    if (e == nullptr || Game_GetPhase() != PHASE_LIVE) return;
    float value, duration;
    if (type == 1) {
        if (index < 0 || index >= STEAL_EXPOSURE_INDEXES) return;
        duration = kTypeOneDuration[index];
        if (!(duration > 0.0f)) return;
        // Exposures of type 1 stack without a cap: 0.4 left plus a row of 1.0 gives 1.4, and the
        // full 1.75 s starts again.
        value = (e->value > 0.0f ? e->value : 0.0f) + kTypeOneAdd[index];
    } else if (type >= 2 && type <= 5) {
        // Replaces whatever was left, even a higher value, and ignores index. Type 4 reads row 2,
        // which is 0.55 for 1 s.
        value = kFixed[type - 2].value;
        duration = kFixed[type - 2].duration;
    } else {
        return;
    }
    e->type = type;
    e->value = value;
    e->endTime = Gameplay_GetTime() + duration;
}

float StealExposure_GetValue(const COURT_ACTOR* actor)
{
    const STEAL_EXPOSURE* e = RecordOf(actor);
    return e != nullptr ? e->value : 0.0f;
}

int32_t StealExposure_GetAttempts(const STEAL_EXPOSURE* record) { return record != nullptr ? record->attempts : 0; }

void StealExposure_CountAttempt(STEAL_EXPOSURE* record)
{
    if (record == nullptr) return;
    record->attempts += 1;
    record->attemptTime = Gameplay_GetTime();
    record->grabFlag = 0;  // a new attempt may grab again
}

// Leaves counterB alone, so B goes on counting where A starts over.
void StealExposure_ClearCounters(COURT_ACTOR* actor)
{
    STEAL_EXPOSURE* e = RecordOf(actor);
    if (e == nullptr) return;
    e->counterA = 0;
    e->counterC = 0;
}

void StealExposure_BumpAB(COURT_ACTOR* actor)
{
    if (STEAL_EXPOSURE* e = RecordOf(actor)) {
        e->counterA += 1;
        e->counterB += 1;
    }
}

void StealExposure_BumpC(COURT_ACTOR* actor)
{
    if (STEAL_EXPOSURE* e = RecordOf(actor)) e->counterC += 1;
}
