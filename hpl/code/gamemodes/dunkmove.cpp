#include "hpl/code/gamemodes/dunkmove.h"

#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/gameplay.h"
#include "hpl/code/gamemodes/dunkscore.h"

namespace {

DUNK_MOVE_STATE g_move;

// Model scale (three), model turn (degrees, two), screen offsets (three), window scale, animation time.
constexpr float kMeterTuning[10] = {0.45f, 0.45f, 0.45f, 180.0f, -90.0f, 75.0f, 50.0f, 100.0f, 1.0f, 0.4f};
constexpr float kWindowShare = 0.22f;
constexpr float kWindowCentre = 0.78f;
// The window's scale by the dunker's dunk rating.
constexpr RESPONSE_CURVE kRatingScale = {50.0f, 85.0f, 100.0f, 0.8f, 1.0f, 1.2f};

}  // namespace

void DunkContest_Init()
{
    if (!GameType_Is7Sub4Or5() || g_move.initialised) return;
    const int32_t active = g_move.active;
    g_move = DUNK_MOVE_STATE{};
    g_move.active = active;
    g_move.initialised = 1;
    DunkMove_ResetAttempt();
}

void DunkContest_Shutdown() { g_move = DUNK_MOVE_STATE{}; }

int32_t DunkContest_IsActive() { return g_move.active; }

void DunkContest_SetActive(int32_t active) { g_move.active = active ? 1 : 0; }

DUNK_MOVE_STATE* DunkMove_Get() { return &g_move; }

DUNK_REQUEST* DunkMove_GetRequest() { return &g_move.request; }

void DunkMove_ResetAttempt()
{
    DUNK_MOVE_STATE* m = &g_move;
    m->dunker = nullptr;
    m->phase = DUNK_PHASE_NONE;
    m->catchCheckKind = m->animationSet = m->dunkId = m->blendKind = 0;
    m->clip = nullptr;
    m->clipStart = m->contactTime = m->meterStart = m->meterEnd = 0.0f;
    m->startDistance = m->angleOffset = m->rowExtra = 0.0f;
    m->playerValue = m->finishCount = m->passCounter = m->reserved = 0;
    m->made = m->finishing = m->ballInAir = m->firstPass = m->meterActive = m->rimReached = 0;
    m->failure = DUNK_FAIL_NONE;
    m->meter = DUNK_METER{};
    m->meter.runningFactor = 1.0f;
    m->startPosition = m->targetPosition = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    m->tossTarget = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    for (int32_t i = 0; i < 10; ++i) m->meterTuning[i] = kMeterTuning[i];
}

void DunkMove_UpdateMeter(int32_t dunkRating, float progress)
{
    DUNK_METER* m = &g_move.meter;
    if (!m->released) m->markerFraction = progress < 0.0f ? 0.0f : (progress > 1.0f ? 1.0f : progress);
    const float width = DUNK_METER_LENGTH * kWindowShare * m->runningFactor *
                        AI_EvalCurve(&kRatingScale, static_cast<float>(dunkRating));
    m->windowLow = DUNK_METER_LENGTH * kWindowCentre - width * 0.5f;
    m->windowHigh = m->windowLow + width;
    m->marker = DUNK_METER_LENGTH * m->markerFraction;
}

void DunkMove_ReleaseMeter()
{
    DUNK_METER* m = &g_move.meter;
    if (m->released) return;
    m->released = 1;
    const int32_t made = m->marker >= m->windowLow && m->marker <= m->windowHigh ? 1 : 0;
    m->timingOffset = made ? 0.0f : (m->marker - (m->windowLow + m->windowHigh) * 0.5f) / DUNK_METER_LENGTH;
    g_move.made = made;
    DunkScore_SetTiming(made, m->timingOffset);
}
