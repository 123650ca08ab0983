#include "hpl/code/overlay/slowmotion.h"

namespace {

constexpr SLOWMOTION_TUNING kTuning = {0.1f, 2.0f, 10.0f};
constexpr float kEndSlack = 1e-5f;  // seconds

struct SLOWMOTION_STATE {
    int32_t running;
    float left;  // real seconds left in the slow stage
};
SLOWMOTION_STATE g_slow;

}  // namespace

const SLOWMOTION_TUNING& SlowMotion_GetTuning() { return kTuning; }

void SlowMotionSequence_Start(float seconds)
{
    if (!(seconds > 0.0f)) return;  // zero, negative and not-a-number start nothing
    g_slow.running = 1;
    g_slow.left = seconds < kTuning.longestSeconds ? seconds : kTuning.longestSeconds;
}

void SlowMotionSequence_StartDefault() { SlowMotionSequence_Start(kTuning.defaultSeconds); }

void SlowMotionSequence_Reset() { g_slow = SLOWMOTION_STATE{}; }

void SlowMotionSequence_Clear() { SlowMotionSequence_Reset(); }

int32_t SlowMotionSequence_IsRunning() { return g_slow.running; }

float SlowMotionSequence_GetTimeLeft() { return g_slow.running ? g_slow.left : 0.0f; }

float SlowMotionSequence_ScaleTime(float dt)
{
    if (!g_slow.running || !(dt > 0.0f)) return dt;
    // A stage of whole frames ends on its last frame, not one frame late for a rounding residue.
    if (dt < g_slow.left - kEndSlack) {
        g_slow.left -= dt;
        return dt * kTuning.factor;
    }
    const float slow = g_slow.left;
    g_slow = SLOWMOTION_STATE{};
    return slow * kTuning.factor + (dt - slow);
}
