// Instance playback frame by frame: stops, steps with their root motion and tokens, the
// cross-faded root motion, the per-frame update and the evaluation of the displayed pose.
#pragma once

#include <cstdint>

#include "common/code/animation/anminstance.h"

// ---- Playback: the frame loop ----

struct ANM_TOKEN;
typedef void (*ANM_ROOT_MOTION_CALLBACK)(COURT_ACTOR* actor, const ANM_ROOT_SAMPLE* delta);
typedef void (*ANM_CLIP_END_CALLBACK)(COURT_ACTOR* actor, const ANM_CLIP* clip);

// What ends a playback step.
enum : uint32_t {
    ANM_STOP_NONE = 0,
    ANM_STOP_CLIP_END = 0x1,
    ANM_STOP_BLEND_END = 0x2,
    ANM_STOP_TOKEN = 0x4,  // a splitting token
};
constexpr uint32_t ANM_STEP_MAX_TOKENS = 10;
// Advances one update makes at most, whatever its clips and tokens do.
constexpr int32_t ANM_UPDATE_MAX_ADVANCES = 64;
constexpr float ANM_LARGEST_TIME = 3.4028235e38f;

struct ANM_STOP {
    float time;  // seconds
    uint32_t kind;
};
// Seconds to the clip's end (or the blend's end) in the playing direction; a clip that does not
// loop ends up to 1/6 s early when only passive tokens are left (at once when silent).
ANM_STOP Anm_TimeToNextStop(const ANM_INSTANCE* instance, int32_t silent);
// One step of `*step` seconds: clip times, root motion (world space, to the callback), blend
// progress, then the crossed tokens' handlers. A splitting token cuts the step (`*step` shrinks)
// and gives ANM_STOP_TOKEN, else 0.
uint32_t Anm_StepInstance(ANM_INSTANCE* instance, float* step, COURT_ACTOR* actor, ANM_ROOT_MOTION_CALLBACK rootMotion,
                          int32_t silent);
// During a cross-fade that asked for it: x and z of the delta fade from the blend-from pair's.
void Anm_CrossFadeRootMotion(ANM_INSTANCE* instance, ANM_ROOT_SAMPLE* delta, float step);
// Up to the next stop or `requested` seconds; returns the time consumed.
float Anm_InstanceAdvance(ANM_INSTANCE* instance, COURT_ACTOR* actor, float requested,
                          ANM_ROOT_MOTION_CALLBACK rootMotion, ANM_CLIP_END_CALLBACK clipEnd, int32_t silent);
// The frame: advances until the time step is used, then evaluates the pose.
void Anm_InstanceUpdate(ANM_INSTANCE* instance, COURT_ACTOR* actor, float timeStep, ANM_ROOT_MOTION_CALLBACK rootMotion,
                        ANM_CLIP_END_CALLBACK clipEnd, int32_t silent);
// The displayed pose and root height from the slots (and the blend); clears requestedThisFrame.
void Anm_InstanceEvaluate(ANM_INSTANCE* instance, COURT_ACTOR* actor, ANM_ROOT_MOTION_CALLBACK rootMotion);
// The token type's handler from the move system's table, when it has one.
void Anm_DispatchToken(const ANM_TOKEN* token, const ANM_CLIP* clip, COURT_ACTOR* actor);

