/*
 * Adjusts the picture after the lens in three stages, each reading one camera state and writing
 * another, with the slot behind in->owner as the shared source of the focus subjects. The first
 * eases the target's height and rewrites the slot's focus preset to suit the focal length; the
 * second hands its work to the frame offset functions; the third shifts the target and widens the
 * lens for secondary subjects. Begin has to run before Apply, because it sets the springs, timers
 * and limits that Apply reads.
 */
#include "common/code/camera/cameraframing.h"

#include <cmath>

#include "common/code/camera/frameoffset.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/cameracurve.h"

namespace {

constexpr float kLargest = 3.4028235e38f;
// The height the followed ball is framed around (cm) and the band of the half-frame it may move in
// freely, and beyond which the frame follows it one for one.
constexpr float kBallLine = 167.64f;
constexpr float kFreeBand = 0.2f;
constexpr float kFollowBand = 0.4f;
constexpr float kFrameHeight = 2.0f / 3.0f;
// The dual-focus monitor's limit on the frame's vertical share of a secondary subject.
constexpr float kSecondaryCap = 60.96f;
// A secondary subject farther off the centre than this share of the frame height makes room.
constexpr float kVerticalRoom = 0.35f;

const VECTOR4 kZero = {0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

// ---- Frame tracking ----

void CAMERA_FRAME_TRACKING::Begin()
{
    active = 1;
    firstFrame = 1;
    Spring1D_InitFloat(&height, 0.0f, 144.0f, 24.0f);
    ballLatch = 0;
}

void CAMERA_FRAME_TRACKING::Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt)
{
    CAMERA_SLOT* slot = in->owner;
    if (!active || slot == nullptr) return;
    const FOCUS_SUBJECT* subject = &slot->focus.subjects[0];
    const bool ball = subject->code == CAMERA_SUBJECT_BALL;
    if (ball) ballLatch = 1;
    // The latch keeps the height on the spring after the focus leaves the ball, so the target
    // eases over to the new subject instead of jumping. Until a ball has been followed, this stage
    // does not write the height.
    if (ballLatch) {
        float y = in->target.y;
        const float H = Camera_FrameWidth(in->focalLength, CameraVec_Distance(in->target, in->eye)) * kFrameHeight;
        if (ball && H > 0.0f) {
            // v: the ball's height off its line in half-frame heights.
            const float v = (in->target.y - kBallLine) * 2.0f / H;
            float o;
            // Within 0.2 of the line o is 0 and the frame stays put; past 0.4 o is v shortened by
            // 0.4. With H 400 and the ball 120 cm above the line, v is 0.6, o is 0.2 and y is
            // 167.64 + 40. The branch below the line mirrors this.
            if (v < 0.0f) {
                const float h = Camera_Clamp(v, -kFollowBand, -kFreeBand);
                o = (v + kFollowBand) * (1.0f - (h + kFollowBand) / kFreeBand);
            } else {
                const float h = Camera_Clamp(v, kFreeBand, kFollowBand);
                o = (h - kFreeBand) * (v - kFollowBand) / kFreeBand;
            }
            y = kBallLine + o * H / 2.0f;
        }
        height.target = y;
        Spring1D_StepFloat(&height, dt);
        // The first frame takes the height outright, so the picture does not glide up from the
        // spring's starting 0.
        if (firstFrame) {
            height.position = y;
            height.velocity = 0.0f;
            firstFrame = 0;
        }
        out->target.y = height.position;
    }
    // The focus's framing preset follows the focal length the lens stages produced: rows with
    // higher numbers frame wider.
    if (subject->actor == nullptr) return;
    const float a = in->focalLength;
    float b = a;
    // Rows run from 7 towards tighter ones until the focal length falls below the one that fits
    // row n; b then holds the fit of row n + 1. With fits of 30 and 40 and a focal length of 33, t
    // is 0.3. Wider than row 7 or tighter than row 1, the preset stays as it is.
    for (int32_t n = CAMERA_FRAMING_PRESETS - 1; n >= 1; --n) {
        const float c = CameraLens_FitFraming(&slot->focus, &slot->position, n);
        if (a < c) {
            if (n != CAMERA_FRAMING_PRESETS - 1 && c > b) {
                const float t = (Math_MinFloat(c, Math_MaxFloat(a, b)) - b) / (c - b);
                CameraFocus_BlendFramingPresets(&slot->focus, n + 1, n, t);
            }
            return;
        }
        b = c;
    }
}

// ---- Frame offset: the basketball camera layer's operations ----

void CAMERA_FRAME_OFFSET::Begin() { CameraFrameOffset_Begin(this); }

void CAMERA_FRAME_OFFSET::Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt)
{
    CameraFrameOffset_Apply(this, in, out, dt);
}

// ---- Dual-focus monitor ----

void CAMERA_DUAL_FOCUS_MONITOR::Begin()
{
    active = 1;
    runTime = 0.0f;
    Spring_Init(&offsetSpring, &kZero.x, 12.0f, 10.0f);
    // Starting at the largest float lets the first subject that does not fit be dropped at once,
    // without waiting out holdTime.
    timer = kLargest;
    zoom = 1.0f;
    offset = kZero;
    for (int32_t& l : latched) l = 1;
    holdTime = 1.5f;
    waitTime = 0.5f;
    zoomSpeed = 1.0f;
    minimumZoomStep = 0.9f;
    sideMargin = 0.2f;
    verticalMargin = 0.2f;
    fitFraction = 0.7f;
    maximumSeparation = 2000.0f;
}

void CAMERA_DUAL_FOCUS_MONITOR::Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt)
{
    CAMERA_SLOT* slot = in->owner;
    if (!active || dt == 0.0f || slot == nullptr) return;
    const CAMERA_FOCUS* focus = &slot->focus;
    const float f0 = zoom * in->focalLength;
    const VECTOR4 p = focus->subjects[0].point;
    const float d0 = CameraVec_Distance(p, in->eye);
    const float W0 = Camera_FrameWidth(f0, d0);
    float vLimit = fitFraction * kFrameHeight;
    const float cap = focus->subjects[0].actor != nullptr ? Math_MinFloat(kSecondaryCap, focus->subjects[0].frameScale)
                                                         : kSecondaryCap;
    float sh = 0.0f, sv = 0.0f;
    offset = kZero;
    const float g = 0.04f * zoomSpeed;
    float rate = Math_Pow(1.0f + g, dt);  // zoom back in unless a subject needs room
    for (int32_t i = 1; i < focus->subjectCount && i < CAMERA_FOCUS_SUBJECTS; ++i) {
        const VECTOR4 q = focus->subjects[i].point;
        if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 0.0f) continue;
        const VECTOR4 rel = CameraVec_Sub(q, p);
        const VECTOR4 m = CameraVec_Add(in->target, CameraVec_Scale(CameraVec_Sub(q, in->target), 1.0f / static_cast<float>(i + 1)));
        VECTOR4 side, camUp, forward;
        Camera_GetAxes(&m, &in->eye, &slot->position.up, &side, &camUp, &forward);
        const float a = CameraVec_Dot3(rel, side);
        const float b = CameraVec_Dot3(rel, camUp);
        const float F = Math_MinFloat(d0, CameraVec_Distance(q, in->eye));
        const float Wn = Camera_FrameWidth(f0, F);
        // The width after one more zoom-out step.
        const float J = Camera_FrameWidth(Math_MaxFloat(minimumZoomStep, 1.0f / (1.0f + g)) * f0, F);
        if (!(Wn > 0.0f) || !(J > 0.0f)) continue;
        vLimit = Math_MinFloat(vLimit, cap / J);
        const bool fits = std::fabs(a) / J <= fitFraction && std::fabs(b) / J <= vLimit;
        // A framed subject that stops fitting is kept until holdTime has passed since the last
        // change, and one left out that fits again waits for waitTime. Each change restarts the
        // shared timer, which keeps subjects from flickering in and out.
        if (Math_Vec4Length(&rel) > maximumSeparation || !fits) {
            if (!latched[i]) continue;
            if (timer >= holdTime) {
                timer = 0.0f;
                latched[i] = 0;
                continue;
            }
        }
        if (!latched[i]) {
            if (timer < waitTime) continue;
            timer = 0.0f;
        }
        latched[i] = 1;
        rate = (std::fabs(a) / Wn > fitFraction || std::fabs(b) / Wn > kVerticalRoom) ? Math_Pow(1.0f - g, dt)
                                                                                           : 1.0f;
        // Half the offset centres the pair: 400 cm in a 1000 cm frame gives a shift of 0.2. With a
        // sideMargin of 0.2 the clamp stops the shift at 0.3.
        const float zs = a * 0.5f / Wn;
        if (a < 0.0f) {
            sh = Math_MaxFloat(Math_MinFloat(sh, zs), sideMargin - 0.5f);
        } else {
            sh = Math_MinFloat(Math_MaxFloat(sh, zs), 0.5f - sideMargin);
        }
        const float zv = b * 0.5f / Wn;
        if (b < 0.0f) {
            sv = Math_MaxFloat(Math_MinFloat(sv, zv), verticalMargin - 0.5f);
        } else {
            sv = Math_MinFloat(Math_MaxFloat(sv, zv), 0.5f - verticalMargin);
        }
        offset = CameraVec_Add(offset, CameraVec_Add(CameraVec_Scale(side, sh * W0), CameraVec_Scale(camUp, sv * W0)));
    }
    for (int32_t k = 0; k < 4; ++k) offsetSpring.target[k] = (&offset.x)[k];
    Spring_Step(&offsetSpring, dt);
    // The first run jumps to the offset. A dt of 0 has already returned above, so runTime leaves 0
    // after one pass.
    if (runTime == 0.0f) {
        for (int32_t k = 0; k < 4; ++k) {
            offsetSpring.position[k] = offsetSpring.target[k];
            offsetSpring.velocity[k] = 0.0f;
        }
    }
    runTime += dt;
    timer += dt;
    const VECTOR4 shift = {offsetSpring.position[0], offsetSpring.position[1], offsetSpring.position[2],
                           offsetSpring.position[3]};
    out->target = CameraVec_Add(in->target, shift);
    zoom = Math_MinFloat(1.0f, zoom * rate);
    out->focalLength = zoom * in->focalLength;
}
