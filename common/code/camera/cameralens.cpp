/*
 * Works out a camera slot's focal length in four passes over a shared camera state. The lens picks
 * a value and clamps it, the stabiliser may replace it with a steadier held value, the animator
 * multiplies it by a running zoom factor, and the blend mixes the result with that of an earlier
 * set-up. The passes meet in the slot: the gameplay mode switches off the slot's stabiliser, and
 * starting a blend copies the slot's three lens stages before changing them. The blend replays
 * those copies on the input the slot's lens last received, so it needs the live stages to have run
 * first.
 */
#include "common/code/camera/cameralens.h"

#include <cmath>

#include "common/code/camera/camera.h"
#include "common/code/camera/cameracurve.h"

namespace {

constexpr float kLargest = 3.4028235e38f;
constexpr float kZoomRate = 0.04f;  // per unit of speed a second
// The frame's height to its width (36 mm by 24 mm).
constexpr float kFrameAspect = 36.0f / 24.0f;

void Extend(VECTOR4* lo, VECTOR4* hi, const VECTOR4& p)
{
    lo->x = Math_MinFloat(lo->x, p.x);
    lo->y = Math_MinFloat(lo->y, p.y);
    lo->z = Math_MinFloat(lo->z, p.z);
    hi->x = Math_MaxFloat(hi->x, p.x);
    hi->y = Math_MaxFloat(hi->y, p.y);
    hi->z = Math_MaxFloat(hi->z, p.z);
}

// The diagonal of the box, so a segment keeps its true length whichever way it points in the
// world.
float Span(const VECTOR4& lo, const VECTOR4& hi)
{
    const float dx = hi.x - lo.x, dy = hi.y - lo.y, dz = hi.z - lo.z;
    return Math_Sqrt(dx * dx + dy * dy + dz * dz);
}

// Starts a lens blend: the slot's lens stages become its source.
bool StartLensBlend(CAMERA_LENS_BLEND* blend, CAMERA_SLOT* slot, int32_t curve, float duration)
{
    // A running blend refuses a new one, and the callers then leave the slot's lens as it is.
    if (blend->active) return false;
    blend->elapsed = 0.0f;
    blend->curve = curve;
    blend->duration = Camera_CleanTime(duration);
    blend->active = 1;
    // The copies must be taken before the caller sets up the new lens, or the blend would fade
    // from the new shot to itself.
    CameraStage_CopyKeepingLinks(&blend->sourceLens, slot->lens);
    CameraStage_CopyKeepingLinks(&blend->sourceStabilizer, slot->lensStabilizer);
    CameraStage_CopyKeepingLinks(&blend->sourceAnimator, slot->lensAnimator);
    return true;
}

// After this the stabiliser takes the new lens's first value outright instead of creeping to it
// from the old shot, and any zoom is off with its factor back at 1.
void RestartSlotLens(CAMERA_SLOT* slot)
{
    slot->lens.End();
    slot->lensStabilizer.Begin();
    slot->lensAnimator.Begin();
}

}  // namespace

// ---- The lens ----

void CAMERA_LENS::CopyFrom(CAMERA_SLOT* source) { CameraStage_CopyKeepingLinks(this, source->lens); }

void CAMERA_LENS::Reset()
{
    mode = CAMERA_LENS_FIXED;
    focalLength = 50.0f;
    frameWidth = 0.0f;
    framingPreset = 0;
    weight = 1.0f;
    minimumFocal = 20.0f;
    maximumFocal = 20000.0f;
}

void CAMERA_LENS::Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float)
{
    CAMERA_SLOT* slot = in->owner;
    const float d = CameraVec_Distance(in->target, in->eye);
    switch (mode) {
    case CAMERA_LENS_WIDTH: focalLength = Camera_FocalForWidth(frameWidth, d); break;
    case CAMERA_LENS_FRAMING:
        if (slot != nullptr) focalLength = CameraLens_FitFraming(&slot->focus, &slot->position, framingPreset);
        break;
    case CAMERA_LENS_GAMEPLAY:
        if (slot != nullptr) {
            focalLength = slot->position.behaviour.output.focalLength;
            // The behaviour's value is already spring-smoothed. The stabiliser stays off after the
            // lens leaves this mode, until its Begin runs again.
            slot->lensStabilizer.active = 0;
        }
        break;
    default: break;
    }
    focalLength = Camera_Clamp(focalLength, minimumFocal, maximumFocal);
    // Written back in every mode, so it describes the clamped focal length before the weight is
    // applied.
    frameWidth = Camera_FrameWidth(focalLength, d);
    out->focalLength = weight * focalLength;
}

void CameraLens_SetFocal(CAMERA_LENS* lens, float focal)
{
    lens->mode = CAMERA_LENS_FIXED;
    lens->focalLength = focal;
    lens->weight = 1.0f;
}

void CameraLens_SetWidth(CAMERA_LENS* lens, float width)
{
    lens->mode = CAMERA_LENS_WIDTH;
    lens->frameWidth = width;
    lens->weight = 1.0f;
}

void CameraLens_SetGameplay(CAMERA_LENS* lens)
{
    lens->mode = CAMERA_LENS_GAMEPLAY;
    lens->weight = 1.0f;
}

void CameraLens_SetFraming(CAMERA_LENS* lens, int32_t preset, CAMERA_SLOT* slot)
{
    if (preset < 0 || preset >= CAMERA_FRAMING_PRESETS) return;
    lens->mode = CAMERA_LENS_FRAMING;
    lens->weight = 1.0f;
    lens->framingPreset = preset;
    if (slot != nullptr) CameraFocus_ApplyFramingPreset(&slot->focus, preset);
}

float CameraLens_FitFraming(const CAMERA_FOCUS* focus, const CAMERA_POSITION* position, int32_t preset)
{
    const CAMERA_FRAMING_PRESET* row = CameraFraming_GetPreset(preset);
    // Preset 0 and unknown presets are fitted with the last row.
    if (row == nullptr || preset == 0) row = CameraFraming_GetPreset(CAMERA_FRAMING_PRESETS - 1);
    const float c = CameraVec_Distance(focus->point, position->eye);
    VECTOR4 side, camUp, forward;
    Camera_GetAxes(&focus->point, &position->eye, &position->up, &side, &camUp, &forward);
    // Inverted bounds, so the first point added replaces them. Left untouched they would give an
    // infinite span, which the any flag guards against.
    VECTOR4 loH = {kLargest, kLargest, kLargest, 1.0f}, hiH = {-kLargest, -kLargest, -kLargest, 1.0f};
    VECTOR4 loV = loH, hiV = hiH;
    const FOCUS_SUBJECT* subject = &focus->subjects[0];
    bool any = false;
    for (int32_t i = 0; i < 3; ++i) {
        const CAMERA_FRAMING_ENTRY& e = row->entries[i];
        if (subject->points[i].weight == 0.0f || e.weight == 0.0f) continue;
        VECTOR4 r;
        FocusSubject_GetReferencePoint(subject, i, &r);
        // Half the entry's value goes to each side of the point, so an entry of 100 on a single
        // point spans 100 along a unit axis, not 200.
        const VECTOR4 w = CameraVec_Scale(side, 0.5f * e.halfWidth);
        const VECTOR4 h = CameraVec_Scale(camUp, 0.5f * e.halfHeight);
        Extend(&loH, &hiH, CameraVec_Add(r, w));
        Extend(&loH, &hiH, CameraVec_Sub(r, w));
        Extend(&loV, &hiV, CameraVec_Add(r, h));
        Extend(&loV, &hiV, CameraVec_Sub(r, h));
        any = true;
    }
    // Nothing to frame: the widest lens the stage allows follows from the clamp.
    if (!any) return 0.0f;
    // The vertical span is turned into the width that would hold it: 200 cm high needs 300 cm
    // wide, which wins over a horizontal span of 250.
    const float width = Math_MaxFloat(Span(loH, hiH), Span(loV, hiV) * kFrameAspect);
    return Camera_FocalForWidth(width, c);
}

// ---- Stabiliser ----

void CAMERA_LENS_STABILIZER::Begin()
{
    active = 1;
    firstFrame = 1;
    held = 50.0f;
    widenLimit = 1.05f;
    narrowLimit = 0.95f;
    lowerBand = 0.85f;
    lowerJump = 0.7f;
    upperBand = 1.2f;
    upperJump = 1.6f;
    // Both clocks start as if the demand had been quiet forever, so the first move in either
    // direction need not wait.
    sinceAbove = kLargest;
    sinceBelow = kLargest;
}

void CAMERA_LENS_STABILIZER::Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt)
{
    // Returning here leaves the output untouched and the clocks stopped, so a paused frame does
    // not count towards the waits.
    if (!active || Camera_IsGameplayCameraActive() || dt == 0.0f) return;
    const float f = in->focalLength;
    // An unusable held value restarts like a first frame, since the band limits below are
    // multiples of it.
    if (firstFrame || !(held > 0.0f) || !std::isfinite(held)) {
        held = f;
        firstFrame = 0;
        sinceAbove = kLargest;
        sinceBelow = kLargest;
        return;
    }
    sinceAbove += dt;
    sinceBelow += dt;
    if (f == held) return;
    // A lengthening waits until the demand has kept off the lower side for a while, a shortening
    // until it has kept off the upper side, unless the demand is past the jump limits.
    if (f > upperBand * held) {
        sinceAbove = 0.0f;
        if (sinceBelow >= 3.0f || f > upperJump * held) {
            // The step grows from nothing at the band's edge to the full limit at the jump. With
            // 50 held the edge is 60 and the jump 80, so a demand of 70 gives 1.025 and holds
            // 51.25. As the step shrinks near the edge, the lens settles there and not on the
            // demand itself.
            const float k = Camera_Clamp((f - upperBand * held) * (widenLimit - 1.0f) / (upperJump * held - upperBand * held) + 1.0f,
                                         1.0f, widenLimit);
            held = Math_MinFloat(k * held, f);
            // Keeps the wait satisfied, so a move begun by a jump carries on once the demand is
            // back under the jump limit. Only a demand below the band closes it again.
            sinceBelow = 3.0f;
        }
    }
    if (f < lowerBand * held) {
        sinceBelow = 0.0f;
        if (sinceAbove >= 1.0f || f < lowerJump * held) {
            // The mirror of the step above: with 50 held the edge is 42.5 and the jump 35, so
            // 38.75 gives 0.975 and holds 48.75.
            const float k = Camera_Clamp((f - lowerBand * held) * (narrowLimit - 1.0f) / (lowerJump * held - lowerBand * held) + 1.0f,
                                         narrowLimit, 1.0f);
            held = Math_MaxFloat(k * held, f);
            sinceAbove = 3.0f;
        }
    }
    out->focalLength = held;
}

// ---- Animator ----

void CAMERA_LENS_ANIMATOR::Begin()
{
    active = 0;
    elapsed = 0.0f;
    factor = 1.0f;
    releasing = 0;
    releaseClock = 0.0f;
    direction = 0;
    speed = 0.0f;
    rampIn = 0.0f;
    release = 0.0f;
    minimumWidth = 50.0f;
    maximumWidth = kLargest;
    duration = kLargest;
}

void CAMERA_LENS_ANIMATOR::End()
{
    // A zoom that has run is cleared; one set up but not yet run keeps its settings and stays
    // active.
    if (elapsed > 0.0f) {
        Begin();
        return;
    }
    elapsed = 0.0f;
    releasing = 0;
    releaseClock = 0.0f;
    factor = 1.0f;
}

void CAMERA_LENS_ANIMATOR::CopyFrom(CAMERA_SLOT* source)
{
    CameraStage_CopyKeepingLinks(this, source->lensAnimator);
    elapsed = 0.0f;
    releasing = 0;
}

void CameraLensAnimator_ZoomIn(CAMERA_LENS_ANIMATOR* animator, float speed)
{
    // The factor is left alone, so a new zoom carries on from the present framing instead of
    // jumping back.
    animator->direction = 0;
    animator->speed = speed;
    animator->active = 1;
    animator->elapsed = 0.0f;
}

void CameraLensAnimator_ZoomOut(CAMERA_LENS_ANIMATOR* animator, float speed)
{
    animator->direction = 1;
    animator->speed = speed;
    animator->active = 1;
    animator->elapsed = 0.0f;
}

static float ZoomRate(const CAMERA_LENS_ANIMATOR* a)
{
    float s = a->speed;
    if (a->rampIn > 0.0f && a->elapsed < a->rampIn) s = Math_MinFloat(s, a->elapsed * a->speed / a->rampIn);
    // The release takes over from the ramp and falls in a straight line to a rate of 1. At speed 5
    // the full rate is 1.2 a second, and halfway through the release it is 1.1.
    if (a->releasing && a->release > 0.0f) s = Math_MaxFloat(0.0f, a->speed * (1.0f - a->releaseClock / a->release));
    return 1.0f + kZoomRate * s;
}

float CameraLensAnimator_Step(CAMERA_LENS_ANIMATOR* a, float f, float d, float dt)
{
    const bool in = a->direction == 0;
    float r = ZoomRate(a);
    if (!a->releasing && a->release > 0.0f) {
        // The release starts early enough to end the zoom at its bound.
        const float ahead = Math_Pow(r, a->release);
        const bool start = in ? Camera_FrameWidth(f * ahead, d) <= a->minimumWidth
                              : Camera_FrameWidth(f / ahead, d) >= a->maximumWidth;
        if (start) {
            a->releasing = 1;
            r = ZoomRate(a);
        }
    }
    // Raising the rate to the frame time makes the zoom independent of the frame rate, as the
    // factors of short frames multiply to that of one long frame.
    const float step = Math_Pow(r, dt);
    const float q = in ? step : 1.0f / step;
    const float w = Camera_FrameWidth(q * f, d);
    if (w >= a->maximumWidth || w <= a->minimumWidth || (a->releasing && a->releaseClock >= a->release)) {
        // Without a release the step that would reach the bound is dropped; a release is nearly
        // still by its end, so its last step is kept.
        const float result = a->releasing ? q : 1.0f;
        a->releasing = 0;
        a->releaseClock = 0.0f;
        // Ends the zoom here: from the next frame Apply finds the duration passed and only holds
        // the factor.
        a->duration = a->elapsed;
        return result;
    }
    return q;
}

void CAMERA_LENS_ANIMATOR::Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt)
{
    if (!active) return;
    elapsed += dt;
    if (duration < elapsed) {
        // A finished zoom stays active, because dropping the factor would snap the lens back to
        // its unzoomed length.
        out->focalLength = factor * in->focalLength;
        releasing = 0;
        return;
    }
    if (releasing) releaseClock += dt;
    // Set after the clock has advanced, so a timed release begins at full speed. A duration of 4
    // with a release of 1 slows from second 3.
    if (release > 0.0f && elapsed >= duration - release) releasing = 1;
    // The step gets the zoomed focal length, so the width bounds apply to what is shown and not to
    // the incoming lens.
    factor *= CameraLensAnimator_Step(this, factor * in->focalLength, CameraVec_Distance(in->target, in->eye), dt);
    out->focalLength = factor * in->focalLength;
}

// ---- Blend ----

void CAMERA_LENS_BLEND::Begin()
{
    active = 0;
    elapsed = 0.0f;
    curve = CAMERA_CURVE_EASE_OUT;
    duration = 0.0f;
}

void CAMERA_LENS_BLEND::End()
{
    // As with the animator, a blend that was started but has not yet advanced survives this.
    if (elapsed > 0.0f) {
        Begin();
        return;
    }
    elapsed = 0.0f;
}

void CAMERA_LENS_BLEND::CopyFrom(CAMERA_SLOT* source)
{
    CameraStage_CopyKeepingLinks(this, source->lensBlend);
    elapsed = 0.0f;
}

void CAMERA_LENS_BLEND::Reset()
{
    sourceLens.Reset();
    sourceStabilizer.Reset();
    sourceAnimator.Reset();
    Begin();
}

void CameraLensBlend_StartToWidth(CAMERA_LENS_BLEND* blend, CAMERA_SLOT* slot, float width, int32_t curve,
                                  float duration)
{
    if (!StartLensBlend(blend, slot, curve, duration)) return;
    CameraLens_SetWidth(&slot->lens, width);
    RestartSlotLens(slot);
}

void CameraLensBlend_StartToFocal(CAMERA_LENS_BLEND* blend, CAMERA_SLOT* slot, float focal, int32_t curve,
                                  float duration)
{
    if (!StartLensBlend(blend, slot, curve, duration)) return;
    CameraLens_SetFocal(&slot->lens, focal);
    RestartSlotLens(slot);
}

void CameraLensBlend_StartToFraming(CAMERA_LENS_BLEND* blend, CAMERA_SLOT* slot, int32_t preset, int32_t curve,
                                    float duration)
{
    if (!StartLensBlend(blend, slot, curve, duration)) return;
    CameraLens_SetFraming(&slot->lens, preset, slot);
    RestartSlotLens(slot);
}

void CameraLensBlend_StartToLens(CAMERA_LENS_BLEND* blend, CAMERA_SLOT* slot, const CAMERA_LENS* lens,
                                 int32_t curve, float duration)
{
    if (!StartLensBlend(blend, slot, curve, duration)) return;
    CameraStage_CopyKeepingLinks(&slot->lens, *lens);
    slot->lensStabilizer.Begin();
    slot->lensAnimator.Begin();
}

void CAMERA_LENS_BLEND::Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt)
{
    if (!active || in->owner == nullptr) return;
    // Despite its name this is the outgoing set-up's result. Running it afresh each frame lets the
    // old lens keep following the moving target and eye during the fade.
    const CAMERA_STATE next =
        CameraStage_RunChain(in->owner->lens.lastInput, {&sourceLens, &sourceStabilizer, &sourceAnimator}, dt);
    elapsed += dt;
    const float t = Camera_BlendFraction(elapsed, duration);
    const float w = Camera_Clamp(Camera_BlendCurve(curve, t), 0.0f, 1.0f);
    // At weight 0 the old lens shows, at 1 the new: from 50 to 100 at 0.25 gives 62.5.
    out->focalLength = next.focalLength + w * (in->focalLength - next.focalLength);
    if (t >= 1.0f) Begin();
}
