/*
 * Adds lens and operator effects to a camera state: depth of field, handheld sway and shake. The
 * sway and shake read the incoming state and write a moved target, and for the sway a moved eye,
 * to the outgoing one. Depth of field leaves the state alone; it keeps its distances in itself
 * until CameraDof_Publish hands them to the lens. Its dirty flag ties the two together: Apply
 * draws a new focus pull while the flag is set and Publish clears it, so Apply has to run before
 * Publish on a new shot.
 */
#include "common/code/camera/cameraeffects.h"

#include <cmath>

#include "common/code/animation/gamemath.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/cameracurve.h"
#include "common/code/content/lens.h"
#include "core/random.h"

namespace {

// Depth of field: the far limit a fade runs to, and the largest focus pull (cm).
constexpr float kFarLimit = 100000.0f;
constexpr float kLargestPull = 500.0f;
constexpr float kPullRate = 4.0f;  // a pull runs out in a quarter of a second

//   speed 1  size 1  speed 2  size 2  speed 3  size 3
constexpr float kHandheldPresets[CAMERA_HANDHELD_PRESETS][6] = {
    {1.0f, 0.05f, 0.5f, 0.5f, 0.0f, 0.0f},   // gameplay cameras
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},    // still
    {1.0f, 0.05f, 0.5f, 0.5f, 0.0f, 0.0f},
    {1.2f, 0.1f, 0.5f, 0.7f, 0.0f, 0.0f},
    {1.2f, 0.15f, 0.6f, 0.8f, 1.0f, 1.0f},
    {2.0f, 0.2f, 0.8f, 1.0f, 1.0f, 2.0f},
    {3.0f, 1.5f, 0.8f, 2.0f, 1.0f, 0.5f},
    {2.0f, 0.4f, 0.4f, 1.2f, 0.5f, 0.2f},
    {3.0f, 2.0f, 1.0f, 2.0f, 1.0f, 0.5f},
    {3.0f, 2.0f, 1.0f, 30.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 22.6f, 0.08f, 0.0f, 0.0f},
};
constexpr float kHandheldSeed[6] = {3.0f, 0.5f, 0.5f, 2.0f, 0.0f, 0.0f};
// The damping is twice the square root of the stiffness, the critical value for a unit mass, which
// settles without overshoot.
constexpr float kHandheldStiffness = 36.0f;
constexpr float kHandheldDamping = 12.0f;

// Scales sway and shake to the picture, so that they look alike at different distances and focal
// lengths.
float FrameWidthOf(const CAMERA_STATE* in)
{
    return Camera_FrameWidth(in->focalLength, CameraVec_Distance(in->target, in->eye));
}

}  // namespace

// ---- Depth of field ----

void CAMERA_DEPTH_OF_FIELD::Begin()
{
    dirty = 1;
    fadeTimer = 0.0f;
    fadeDuration = 0.0f;
    pullRange = 0.15f;
}

// Makes the next publish compare the lens's on/off state with this slot's again.
void CAMERA_DEPTH_OF_FIELD::End() { dirty = 1; }

// Takes over only the on/off setting; distances are worked out anew by Apply, and the dirty flag
// brings a fresh pull.
void CAMERA_DEPTH_OF_FIELD::CopyFrom(CAMERA_SLOT* source)
{
    enabled = source->depthOfField.enabled;
    dirty = 1;
}

void CAMERA_DEPTH_OF_FIELD::Reset()
{
    Begin();
    enabled = 1;
}

void CameraDof_StartFade(CAMERA_DEPTH_OF_FIELD* dof, float seconds)
{
    const float s = Camera_CleanTime(seconds);
    dof->fadeTimer = s;
    dof->fadeDuration = s;
    dof->enabled = 1;
    dof->dirty = 1;
}

void CameraDof_Publish(CAMERA_DEPTH_OF_FIELD* dof)
{
    // The global switch is touched only after a change and only when it differs, while the
    // distances below are sent on each call as long as the effect is enabled.
    if (dof->dirty) {
        const int32_t on = DepthOfField_IsEnabled();
        if (dof->enabled && !on) DepthOfField_Enable();
        if (!dof->enabled && on) DepthOfField_Reset();
        dof->dirty = 0;
    }
    if (!dof->enabled) return;
    Lens_SetFocusDistance(dof->focusDistance + dof->pullOffset);
    Lens_SetNearSharpExtent(dof->nearDepth);
    Lens_SetFarSharpExtent(dof->farDepth);
    Lens_SetNearBlurExtent(dof->nearBlurDepth);
    Lens_SetFarBlurExtent(dof->farBlurDepth);
}

void CAMERA_DEPTH_OF_FIELD::Apply(const CAMERA_STATE* in, CAMERA_STATE*, float dt)
{
    CAMERA_SLOT* slot = in->owner;
    if (!enabled || slot == nullptr) return;
    // Focus on the subject itself, not on the target the framing stages may have shifted.
    const float d = CameraVec_Distance(slot->focus.subjects[0].point, in->eye);
    // Millimetres to centimetres, the unit of the distances.
    const float f = in->focalLength * 0.1f;
    focusDistance = d;
    focalCm = f;
    nearDepth = Lens_NearSharpFromFocus(d, f);
    farDepth = Lens_FarSharpFromFocus(d, f);
    nearBlurDepth = Lens_NearBlurFromFocus(d, f);
    farBlurDepth = Lens_FarBlurFromFocus(d, f);
    if (dirty) {
        // A new shot: a short random pull of the focus from in front of or behind the subject.
        const float r = Rand_GlobalNextFloat() * pullRange;
        const float k = Rand_GlobalNextFloat();
        // Picks a point between r near depths in front and r far depths behind. With r 0.1, near
        // depth 100 and far depth 200, k = 0 gives -10, k = 0.5 gives 5 and k = 1 gives 20.
        pullOffset = Camera_Clamp(-r * nearDepth + k * (r * farDepth + r * nearDepth), -kLargestPull, kLargestPull);
        pullSpeed = std::fabs(kPullRate * pullOffset);
    }
    if (fadeTimer > 0.0f && fadeDuration > 0.0f) {
        // Falls from 1 as the timer runs down, moving the extents towards the far limit: halfway
        // through, a near depth of 100 becomes 50050.
        const float k = fadeTimer / fadeDuration;
        nearDepth = kFarLimit + (nearDepth - kFarLimit) * k;
        farDepth = kFarLimit + (farDepth - kFarLimit) * k;
        nearBlurDepth = kFarLimit + (nearBlurDepth - kFarLimit) * k;
        farBlurDepth = kFarLimit + (farBlurDepth - kFarLimit) * k;
        fadeTimer = Math_MaxFloat(0.0f, fadeTimer - dt);
    }
    if (pullOffset != 0.0f) {
        // Keeps the larger speed, so the pull runs out evenly instead of slowing as it shrinks. An
        // offset of 20 moves at 80 a second and is gone in 0.25 seconds.
        pullSpeed = Math_MaxFloat(std::fabs(kPullRate * pullOffset), pullSpeed);
        const float step = dt * pullSpeed;
        // Clamping at 0 from either side stops a long step from carrying the focus past the
        // subject.
        if (pullOffset > 0.0f) {
            pullOffset = Math_MaxFloat(0.0f, pullOffset - step);
        } else {
            pullOffset = Math_MinFloat(0.0f, pullOffset + step);
        }
    }
}

// ---- Handheld ----

void CAMERA_HANDHELD_EFFECT::Reset()
{
    active = 1;
    for (int32_t i = 0; i < 6; ++i) Spring1D_InitFloat(&springs[i], kHandheldSeed[i], kHandheldStiffness, kHandheldDamping);
    for (float& o : clockOffsets) o = 0.0f;
    Begin();
    for (VECTOR4& n : noise) {
        // Random values from -1 to 1 on three axes; w stays 0, so adding the noise leaves a
        // point's w unchanged.
        n.x = 2.0f * Rand_GlobalNextFloat() - 1.0f;
        n.y = 2.0f * Rand_GlobalNextFloat() - 1.0f;
        n.z = 2.0f * Rand_GlobalNextFloat() - 1.0f;
        n.w = 0.0f;
    }
}

// Puts the springs straight on their targets, so a new shot starts with its preset's sway rather
// than easing over from the last one.
void CAMERA_HANDHELD_EFFECT::Begin()
{
    for (float& c : clocks) c = 0.0f;
    for (FLOAT_SPRING& s : springs) {
        s.position = s.target;
        s.velocity = 0.0f;
    }
}

void CAMERA_HANDHELD_EFFECT::CopyFrom(CAMERA_SLOT* source)
{
    CameraStage_CopyKeepingLinks(this, source->handheld);
    End();
}

// Changes only the spring targets, so the sway eases to the new preset as Apply steps the springs.
// An unknown preset changes nothing.
void CameraHandheld_SetPreset(CAMERA_HANDHELD_EFFECT* handheld, int32_t preset)
{
    if (preset < 0 || preset >= CAMERA_HANDHELD_PRESETS) return;
    for (int32_t i = 0; i < 6; ++i) handheld->springs[i].target = kHandheldPresets[preset][i];
}

VECTOR4 CameraHandheld_Noise(const CAMERA_HANDHELD_EFFECT* handheld, float t, float size)
{
    // The fade-in belongs to the clock's first unit, not to every lap of the table.
    const float fade = Camera_Clamp(t, 0.0f, 1.0f);
    if (!(t >= 0.0f) || !std::isfinite(t)) return VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    const float lap = std::fmod(t, static_cast<float>(CAMERA_HANDHELD_NOISE));
    const int32_t i = static_cast<int32_t>(lap);
    // The last entry leads back to the first, so the table loops without a jump.
    const int32_t j = (i + 1) % CAMERA_HANDHELD_NOISE;
    const float u = lap - static_cast<float>(i);
    // Turns the fraction into a cosine ease: 32768 is half a turn, so u = 0, 0.5 and 1 give k = 0,
    // 0.5 and 1, with no sudden change of speed at the entries.
    const float k = (1.0f - Math_CosAngle16(Math_FloatToInt(u * 32768.0f))) / 2.0f;
    const VECTOR4 v = CameraVec_Scale(CameraVec_Lerp(handheld->noise[i], handheld->noise[j], k), size);
    return CameraVec_Scale(v, fade);
}

void CAMERA_HANDHELD_EFFECT::Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt)
{
    if (!active || dt == 0.0f) return;
    const float W = FrameWidthOf(in);
    for (FLOAT_SPRING& s : springs) Spring1D_StepFloat(&s, dt);
    const float L = Camera_Clamp(in->focalLength, 40.0f, 500.0f);
    // Longer lenses magnify the sway of the target.
    const float A = ((L - 40.0f) * 0.005f / 460.0f + 0.01f) * W;
    const VECTOR4 q1 = CameraHandheld_Noise(this, clocks[0] + clockOffsets[0], springs[1].position);
    const VECTOR4 q2 = CameraHandheld_Noise(this, clocks[1] + clockOffsets[1], springs[3].position);
    const VECTOR4 q3 = CameraHandheld_Noise(this, clocks[2] + clockOffsets[2], springs[5].position);
    out->target = CameraVec_Add(in->target, CameraVec_Scale(CameraVec_Add(q1, q2), A));
    // The eye's own sway is in centimetres and does not scale with the frame.
    out->eye = CameraVec_Add(in->eye, q3);
    // The clocks advance by the springs' current speeds after sampling, so a change of speed bends
    // the motion without making it jump.
    clocks[0] += dt * springs[0].position;
    clocks[1] += dt * springs[2].position;
    clocks[2] += dt * springs[4].position;
}

// ---- Shake ----

void CameraShake_Start(CAMERA_SHAKE* shake, int32_t mode, float strength, float seconds)
{
    // A NaN or infinite time would never count down to 0, so such a call is ignored and a shake
    // already running goes on.
    if (!std::isfinite(strength) || !std::isfinite(seconds)) return;
    shake->mode = mode;
    shake->strength = strength;
    shake->active = 1;
    shake->timeLeft = seconds;
}

void CAMERA_SHAKE::Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt)
{
    if (!active || dt == 0.0f || timeLeft <= 0.0f) return;
    timeLeft -= dt;
    // The largest jolt on an axis. With strength 1 and a frame 900 wide it is 4.5, and each axis
    // moves by 2.25 to 4.5 either way; the lower half is left out so that no frame stands nearly
    // still. The strength does not fade as time runs out.
    const float c = strength * FrameWidthOf(in) * 0.005f;
    float jolt[3];
    for (float& j : jolt) {
        const bool negative = (Rand_GlobalNext64() & 1u) == 0;
        const float m = c / 2.0f + Rand_GlobalNextFloat() * (c / 2.0f);
        j = negative ? -m : m;
    }
    out->target = CameraVec_Add(in->target, VECTOR4{jolt[0], jolt[1], jolt[2], 0.0f});
}
