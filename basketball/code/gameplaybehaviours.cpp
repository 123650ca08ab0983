// The eight framing behaviours of the gameplay cameras and their tuning records: each turns the
// follow inputs and the type's tuning into goals for the target, eye and focal-length springs.
#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "common/code/shell/gamequeries.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/cameracurve.h"
#include "basketball/code/gameplaybehaviours.h"
#include "basketball/code/gameplaycamera.h"
#include "common/code/online/inputsync.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/gamemodehooks.h"

namespace {

constexpr float kDegToRad = 3.14159265f / 180.0f;
const VECTOR4 kZero = {0.0f, 0.0f, 0.0f, 0.0f};
const VECTOR4 kUp = {0.0f, 1.0f, 0.0f, 0.0f};
constexpr float kRimBehindZ = 1322.54f;
constexpr float kRimHeight = 304.8f;

// Reads three consecutive floats from c, so callers can point into a flat tuning array: w + 8 uses
// words 8, 9 and 10 as the control values.
float Curve(const float* c, float t) { return CameraCurve_Evaluate3(c[0], c[1], c[2], t); }

// Maps v to 0..1 between lo and hi, clamping outside values. The range may run backwards: lo 10,
// hi 0 and v 2 give (2 - 10) / (0 - 10) = 0.8. Equal ends return 0, which avoids a division by
// zero.
float Norm(float v, float lo, float hi)
{
    if (hi == lo) return 0.0f;
    const float a = lo < hi ? lo : hi, b = lo < hi ? hi : lo;
    return (Camera_Clamp(v, a, b) - lo) / (hi - lo);
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Options are numbered from 1, hence the n - 1. A camera without settings reads as having each
// option off.
int32_t Option(const CAMERA_GAMEPLAY_BASE* b, int32_t n)
{
    return b->settings != nullptr && b->settings[CAMERA_SETTING_OPTION1 + n - 1] != 0 ? 1 : 0;
}

VECTOR4 Point(const float* p) { return {p[0], p[1], p[2], p[3]}; }

void SetGoal(VECTOR_SPRING* s, const VECTOR4& goal)
{
    s->target[0] = goal.x;
    s->target[1] = goal.y;
    s->target[2] = goal.z;
    s->target[3] = goal.w;
}

// Advances the spring by dt as well as returning its position, so a second call in the same frame
// moves it further.
VECTOR4 StepTo(VECTOR_SPRING* s, const VECTOR4& goal, float dt)
{
    SetGoal(s, goal);
    Spring_Step(s, dt);
    return Point(s->position);
}

// Clears the velocity too; otherwise the spring would carry its old motion past the goal on the
// next step.
void JumpSpring(VECTOR_SPRING* s)
{
    for (int32_t i = 0; i < 4; ++i) {
        s->position[i] = s->target[i];
        s->velocity[i] = 0.0f;
    }
}

// A null actor, one without motion or one with flag bit 0 set yields the court origin, so callers
// may pass a holder or inbounder that might be null. Points carry w = 1 and velocities w = 0.
VECTOR4 ActorPoint(const COURT_ACTOR* a)
{
    if (a == nullptr || a->motion == nullptr || (a->flags & 1u) != 0) return {0.0f, 0.0f, 0.0f, 1.0f};
    VECTOR4 p = a->motion->current.position;
    p.w = 1.0f;
    return p;
}

VECTOR4 ActorVelocity(const COURT_ACTOR* a)
{
    if (a == nullptr || a->motion == nullptr) return kZero;
    VECTOR4 v = a->motion->current.velocity;
    v.w = 0.0f;
    return v;
}

// Every row ends the same way: the target's per-frame displacement, the new target, eye and lens.
void WriteOutput(CAMERA_GAMEPLAY_BASE* b, const VECTOR4& target, const VECTOR4& eye, float focal)
{
    // Must run before the target is overwritten below, since it subtracts the previous one. The
    // result is the displacement since the last write and isn't divided by the frame time.
    b->output.targetVelocity = CameraVec_Sub(target, b->output.target);
    b->output.targetVelocity.w = 0.0f;
    b->output.target = target;
    b->output.target.w = 1.0f;
    b->output.eye = eye;
    b->output.eye.w = 1.0f;
    b->output.up = kUp;
    b->output.focalLength = focal;
}

// Anything that isn't negative, zero included, counts as the positive z direction, so the result
// can be used directly as a sign.
int32_t Direction() { return Game_GetOffenseDirection() < 0 ? -1 : 1; }

int32_t Always(int32_t, const void*) { return 1; }
int32_t Never(int32_t, const void*) { return 0; }

// Turns two 16-bit angles into an offset from the orbited point; a full turn is 65536 units and
// the int16_t cast makes them signed. Yaw 0 points along +z and a quarter turn (16384) along +x,
// so yaw 16384, pitch 0 and distance 100 give about (100, 0, 0). Positive pitch raises the offset.
VECTOR4 OrbitOffset(ANGLE16 yaw, ANGLE16 pitch, float distance)
{
    const float y = static_cast<float>(static_cast<int16_t>(yaw)) * (3.14159265f / 32768.0f);
    const float p = static_cast<float>(static_cast<int16_t>(pitch)) * (3.14159265f / 32768.0f);
    return {distance * std::sin(y) * std::cos(p), distance * std::sin(p), distance * std::cos(y) * std::cos(p), 0.0f};
}

// ============================ Row 3: modifier-shaped sideline camera ============================

struct ROW3_STATE {
    // Eased z offset that GameplayBehaviour3_ApplyLead adds to the follow point; Row3_Update
    // steers it towards side times the lead.
    FLOAT_SPRING lead;
    // Set to 1 while Row3_Update runs its nested pass on a snap, which keeps the recursion to one
    // level.
    int32_t reentered;
};
// Shared by all cameras that use this row, not stored per camera; Row3_Init starts it over.
ROW3_STATE g_row3;

// The factors are 1 or -1, so applying the same mirror twice restores the vector. The code relies
// on this to enter and leave the space the modifiers are tuned in.
void Mirror(VECTOR4* v, float xf, float zf)
{
    v->x *= xf;
    v->z *= zf;
}

// Gives the signs that let one set of tuning serve mirrored views. Option 4 flips x in side mode 2
// or z in side mode 4. Option 3 flips z once more when the offence attacks towards negative z and
// the camera's side is below 1, so both options together can cancel out on z.
void Row3Factors(const CAMERA_GAMEPLAY_BASE* b, const GAMEPLAY_ROW3_TUNING* t, float* xf, float* zf)
{
    *xf = t->sideMode == 2 && Option(b, 4) ? -1.0f : 1.0f;
    *zf = Option(b, 4) && t->sideMode == 4 ? -1.0f : 1.0f;
    if (Option(b, 3) && Game_GetOffenseDirection() < 0 && b->side < 1) *zf = -*zf;
}

int32_t Row3_IsAvailable(int32_t, const void* tuning)
{
    return tuning != nullptr && static_cast<const GAMEPLAY_ROW3_TUNING*>(tuning)->available ? 1 : 0;
}

// Applies the lead with modifiers on, so those with selector 0 shape the point here. Row3_Update
// passes 0 instead, because its own loop runs them in its default case.
void Row3_GetFollowPoint(CAMERA_GAMEPLAY_BASE* b, VECTOR4* p, VECTOR4* v)
{
    CameraGameplay_GetFollowInputs(b, p, v);
    GameplayBehaviour3_ApplyLead(b, v, p, 1);
}

// Target and eye springs start from the output the camera already holds, so the view moves on from
// there. The lead starts at its full value for the current side and has no distance to travel at
// first.
void Row3_Init(CAMERA_GAMEPLAY_BASE* b)
{
    const auto* t = static_cast<const GAMEPLAY_ROW3_TUNING*>(b->tuning);
    Spring_Init(&b->targetSpring, &b->output.target.x, t->targetSpring[0], t->targetSpring[1]);
    Spring_Init(&b->eyeSpring, &b->output.eye.x, t->eyeSpring[0], t->eyeSpring[1]);
    Spring1D_InitFloat(&b->focalSpring, 30.0f, t->focalSpring[0], t->focalSpring[1]);
    Spring1D_InitFloat(&g_row3.lead, static_cast<float>(b->side) * t->leadScale, 4.0f, 4.0f);
    g_row3.reentered = 0;
}

// Builds goals for target, eye, focal length and lead from the tuning, lets the enabled modifiers
// bend them in list order, then steps the springs. The eye stays in the unmirrored tuning space
// until the loop is over, whereas the target is mirrored in and out around each modifier.
void Row3_Update(CAMERA_GAMEPLAY_BASE* b, const CAMERA_STATE* in, CAMERA_STATE* out, float dt)
{
    const auto* t = static_cast<const GAMEPLAY_ROW3_TUNING*>(b->tuning);
    float xf, zf;
    Row3Factors(b, t, &xf, &zf);
    VECTOR4 target = in->target;
    VECTOR4 velocity = in->targetMotion;
    VECTOR4 eye = Point(t->eye);
    float focal = t->focal;
    float lead = t->leadScale;
    const bool following = b->owner != nullptr && b->owner->focus.subjects[0].code == CAMERA_SUBJECT_GAMEPLAY;
    if (following) {
        CameraGameplay_GetFollowInputs(b, &target, &velocity);
        GameplayBehaviour3_ApplyLead(b, &velocity, &target, 0);
    }
    // A mirrored copy taken before the loop, so selector 1 works from the unmodified point even
    // after earlier modifiers have moved the target.
    VECTOR4 reference = target;
    Mirror(&reference, xf, zf);
    if (b->closeUp) focal += t->halfCourtZoom;
    const float side = static_cast<float>(b->side);
    for (const CAMERA_TUNING_MODIFIER& tm : t->modifiers) {
        const CAMERA_MODIFIER* m = &tm.modifier;
        if (!m->enabled) continue;
        Mirror(&target, xf, zf);
        // The selector picks which point drives the modifier and which value it acts on: the
        // target, the eye, the focal length or the lead. As the modifiers run in order, a later
        // one sees the results of earlier ones.
        switch (tm.selector) {
        case 1: CameraModifier_Apply(m, &reference, &target); break;
        case 2: CameraModifier_Apply(m, &eye, &target); break;
        case 3: CameraModifier_Apply(m, &target, &eye); break;
        case 4: CameraModifier_Apply(m, &eye, &eye); break;
        case 5: CameraModifier_ApplyScalar(m, &target, &focal); break;
        case 6: CameraModifier_ApplyScalar(m, &target, &lead); break;
        case 7:
            // Selectors 7 and 8 split the lead by the sign of the mirrored side. With side 0 the
            // product is 0 and neither applies.
            if (zf * side > 0.0f) CameraModifier_ApplyScalar(m, &target, &lead);
            break;
        case 8:
            if (zf * side < 0.0f) CameraModifier_ApplyScalar(m, &target, &lead);
            break;
        default: CameraModifier_Apply(m, &target, &target); break;
        }
        Mirror(&target, xf, zf);
    }
    // When the camera isn't following gameplay, the modified target is dropped and the incoming
    // one used, though the modifiers' effect on eye, focal length and lead still stands.
    VECTOR4 newTarget = following ? target : in->target;
    newTarget.w = 1.0f;
    Mirror(&eye, xf, zf);
    // Maps the setting's fraction to an offset centred on zero: with a range of 50, fraction 0
    // gives -50, 0.5 gives 0 and 0.75 gives +25. The zoom line below works the same way.
    eye.y += -t->heightRange + 2.0f * t->heightRange * CameraType_StepFraction(b, CAMERA_SETTING_HEIGHT);
    focal += -t->zoomRange + 2.0f * t->zoomRange * CameraType_StepFraction(b, CAMERA_SETTING_ZOOM);
    eye.w = 1.0f;
    const VECTOR4 smoothTarget = StepTo(&b->targetSpring, newTarget, dt);
    const VECTOR4 smoothEye = StepTo(&b->eyeSpring, eye, dt);
    const float smoothFocal = Spring1D_TrackFloat(&b->focalSpring, focal, dt);
    Spring1D_TrackFloat(&g_row3.lead, side * lead, dt);
    // The follow point above was computed with the old lead. On a snap the lead jumps to its new
    // goal and the whole update runs again, so the target includes the settled value. The nested
    // pass writes the output, hence the return without WriteOutput.
    if (b->snap && !g_row3.reentered) {
        g_row3.lead.position = g_row3.lead.target;
        g_row3.lead.velocity = 0.0f;
        g_row3.reentered = 1;
        Row3_Update(b, in, out, dt);
        g_row3.reentered = 0;
        return;
    }
    WriteOutput(b, smoothTarget, smoothEye, smoothFocal);
}

// ============================ Row 1: orbit by distance, yaw and pitch ============================

float Row1Yaw(const GAMEPLAY_ROW1_TUNING* t) { return t->yawOffset[1]; }

// An out-of-range sub-mode falls back to entry 0. Each entry holds stiffness, damping and lead
// time, in that order.
float Row1Lead(const CAMERA_GAMEPLAY_BASE* b, const GAMEPLAY_ROW1_TUNING* t)
{
    const int32_t v = b->subMode >= 0 && b->subMode < CAMERA_SUBMODE_COUNT ? b->subMode : 0;
    return t->subModes[v][2];
}

int32_t Row1_Available(int32_t, const void*) { return 1; }

// Leads the raw follow point by its velocity, then maps it through the tuning curves into the
// point to look at. The signs fold the court so the same curves serve both directions; they are
// multiplied in before Norm and again after Curve to return to court coordinates.
void Row1_GetFollowPoint(CAMERA_GAMEPLAY_BASE* b, VECTOR4* p, VECTOR4* v)
{
    const auto* t = static_cast<const GAMEPLAY_ROW1_TUNING*>(b->tuning);
    CameraGameplay_GetFollowInputs(b, p, v);
    const float lead = Row1Lead(b, t);
    p->x += v->x * lead;
    p->y += v->y * lead;
    p->z += v->z * lead;
    const float xs = static_cast<float>(GameplayBehaviour1_XSign(b)), zs = static_cast<float>(GameplayBehaviour1_ZSign(b));
    const float xf = Norm(xs * p->x, t->xRange[0], t->xRange[1]);
    const float yf = Norm(p->y, t->yRange[0], t->yRange[1]);
    float zf = Norm(zs * p->z, t->zRange[0], t->zRange[1]);
    // Turns the z fraction round so the lead curve is read from the other end, by side when option
    // 3 is off and by option 4 when it's on.
    if ((!Option(b, 3) && b->side < 0) || (Option(b, 3) && Option(b, 4))) zf = 1.0f - zf;
    p->z += static_cast<float>(b->side) * Curve(t->zLead, zf);
    p->x = Curve(t->targetX, xf) * xs;
    // Option 1 pins the target's height to the curve's middle value, so it no longer follows the
    // height of the play.
    p->y = Option(b, 1) ? t->targetY[1] : Curve(t->targetY, yf);
    // The z fraction is worked out afresh because the side push has just moved p->z; zf still
    // describes the earlier position.
    p->z = zs * Curve(t->targetZ, Norm(zs * p->z, t->zRange[0], t->zRange[1]));
    p->w = 1.0f;
}

void Row1_Init(CAMERA_GAMEPLAY_BASE* b)
{
    auto* t = static_cast<GAMEPLAY_ROW1_TUNING*>(b->tuning);
    for (float* e : t->subModes) {
        // A stiffness of 0 marks an unset entry, which is filled in the tuning record itself, so
        // the change outlasts this camera. The damping of 18 is twice the square root of 81, the
        // critical value for a unit-mass spring, and the other default pairs in these rows keep
        // the same ratio.
        if (e[0] == 0.0f) {
            e[0] = 81.0f;
            e[1] = 18.0f;
            e[2] = 0.0f;
        }
    }
    Spring_Init(&b->targetSpring, &b->output.target.x, t->subModes[0][0], t->subModes[0][1]);
    Spring_Init(&b->eyeSpring, &b->output.eye.x, t->subModes[0][0], t->subModes[0][1]);
    Spring1D_InitFloat(&b->focalSpring, t->focal, 16.0f, 8.0f);
}

void Row1_Update(CAMERA_GAMEPLAY_BASE* b, const CAMERA_STATE* in, CAMERA_STATE* out, float dt)
{
    (void)out;
    const auto* t = static_cast<const GAMEPLAY_ROW1_TUNING*>(b->tuning);
    const int32_t v = b->subMode >= 0 && b->subMode < CAMERA_SUBMODE_COUNT ? b->subMode : 0;
    // Spring constants are swapped per sub-mode on each update while position and velocity carry
    // over, so a change of sub-mode alters the pace without a jump.
    b->targetSpring.stiffness = b->eyeSpring.stiffness = t->subModes[v][0];
    b->targetSpring.damping = b->eyeSpring.damping = t->subModes[v][1];
    if (b->subMode == 5) b->subModeDuration = t->blendTime;
    const float xs = static_cast<float>(GameplayBehaviour1_XSign(b)), zs = static_cast<float>(GameplayBehaviour1_ZSign(b));
    const float B = Norm(xs * in->target.x, t->xRange[0], t->xRange[1]);
    const float G = Norm(zs * in->target.z, t->zRange[0], t->zRange[1]);
    // The close-up framing applies with option 3 on and option 4 off, or, with option 3 off, just
    // in the upper half of the z range.
    const bool close = b->closeUp && ((Option(b, 3) && !Option(b, 4)) || (!Option(b, 3) && G > 0.5f));
    // The added half turn puts the eye on the negative z side of the target when the curves give
    // 0; a negative z sign adds another half turn further down.
    float yaw = Curve(t->yawOffset, 1.0f - B) * Curve(t->yawScale, G) + 180.0f;
    float distance = close ? t->closeDistance : GameplayBehaviour1_Distance(b, G);
    float pitch = close ? t->closePitch : GameplayBehaviour1_Pitch(b, G);
    // Sub-mode 5 with option 3 swings the camera from the view at the opposite end (fractions 1 -
    // G and B) to the current one. A snap skips the blend.
    if (b->subMode == 5 && Option(b, 3) && !b->snap) {
        const float q = Camera_Clamp(t->blendTime > 0.0f ? b->subModeTime / t->blendTime : 1.0f, 0.0f, 1.0f);
        // Smoothstep, which starts and ends at zero speed: a quarter of the way through, 3 *
        // 0.0625 - 2 * 0.015625 gives about 0.156. A blend time of zero or less makes q 1, so the
        // new view applies at once.
        const float s = 3.0f * q * q - 2.0f * q * q * q;
        // Leaves out the 180 degrees that yaw includes, so the blend sweeps roughly half a turn
        // around the target.
        const float fromYaw = Curve(t->yawOffset, B);
        yaw = fromYaw + s * (yaw - fromYaw);
        const float fromPitch = GameplayBehaviour1_Pitch(b, 1.0f - G);
        pitch = fromPitch + s * (pitch - fromPitch);
        const float fromDistance = GameplayBehaviour1_Distance(b, 1.0f - G);
        distance = fromDistance + s * (distance - fromDistance);
    }
    if (zs < 0.0f) yaw += 180.0f;
    const VECTOR4 offset = OrbitOffset(Math_DegreesToAngle(yaw), Math_DegreesToAngle(pitch), distance);
    VECTOR4 goalTarget = in->target;
    goalTarget.w = 1.0f;
    const VECTOR4 target = StepTo(&b->targetSpring, goalTarget, dt);
    // The offset is added to the unsmoothed goal. Target and eye springs share their constants, so
    // both ease at the same rate; adding it to the smoothed target would delay the eye twice.
    const VECTOR4 eye = StepTo(&b->eyeSpring, CameraVec_Add(goalTarget, offset), dt);
    const float focal = Spring1D_TrackFloat(&b->focalSpring, t->focal, dt);
    WriteOutput(b, target, eye, focal);
}

// ============================ Row 5: the arena's camera position ============================

int32_t Row5_IsAvailable(int32_t, const void*) { return GameQuery_NoProfileActive() ? 1 : 0; }

// Leads the follow point by velocity and shifts it along z by the camera's side; unlike rows 0 and
// 1, it applies no curves.
void Row5_GetFollowPoint(CAMERA_GAMEPLAY_BASE* b, VECTOR4* p, VECTOR4* v)
{
    const auto* t = static_cast<const GAMEPLAY_ROW5_TUNING*>(b->tuning);
    CameraGameplay_GetFollowInputs(b, p, v);
    p->x += v->x * t->leadTime;
    p->y += v->y * t->leadTime;
    p->z += v->z * t->leadTime + static_cast<float>(b->side) * t->zOffsetScale;
}

// The eye spring isn't set up because Row5_Update gives it a goal and jumps it there on each
// update.
void Row5_Init(CAMERA_GAMEPLAY_BASE* b)
{
    const auto* t = static_cast<const GAMEPLAY_ROW5_TUNING*>(b->tuning);
    Spring_Init(&b->targetSpring, &b->output.target.x, t->targetSpring[0], t->targetSpring[1]);
    Spring1D_InitFloat(&b->focalSpring, t->focal, 0.0f, 0.0f);
}

void Row5_Update(CAMERA_GAMEPLAY_BASE* b, const CAMERA_STATE* in, CAMERA_STATE*, float dt)
{
    const auto* t = static_cast<const GAMEPLAY_ROW5_TUNING*>(b->tuning);
    const VECTOR4 target = StepTo(&b->targetSpring, in->target, dt);
    // The arena's broadcast camera for the attacked end.
    const float end = Direction() < 0 ? -1.0f : 1.0f;
    VECTOR4 eye = {t->arenaEye[0], t->arenaEye[1], t->arenaEye[2] * end, 1.0f};
    // The eye is fixed for the attacked end and changes at once when that end flips. The springs
    // are still set to the values in use, so their state matches the output.
    SetGoal(&b->eyeSpring, eye);
    JumpSpring(&b->eyeSpring);
    b->focalSpring.target = b->focalSpring.position = t->focal;
    WriteOutput(b, target, eye, t->focal);
}

// ============================ Row 7: follow point and ball together ============================

struct ROW7_BOUNDS {
    // Floor rectangle with the follow point and the ball at opposite corners; it has no extent
    // when the two coincide.
    float minX, maxX, minZ, maxZ;
};

// Ball before (-1) or behind (+1) the point along z.
int32_t Row7Bounds(const GAMEPLAY_ROW7_TUNING* t, const VECTOR4& point, ROW7_BOUNDS* out)
{
    *out = {point.x, point.x, point.z, point.z};
    BALL_RECORD* ball = Ball_GetGameBall();
    // A held ball is placed at its holder, a free one at its own position, and a missing one at
    // the court origin.
    VECTOR4 b = ball != nullptr && ball->holder != nullptr ? ActorPoint(ball->holder) : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    if (ball != nullptr && ball->holder == nullptr) Ball_GetPosition(ball, &b);
    const float dx = b.x - point.x, dz = b.z - point.z;
    // Compares squared distances, which saves a square root. A ball farther away than the lower
    // span limit is first pulled through the target curves, so it counts with its mapped position
    // both in the box and in the returned sign.
    if (dx * dx + dz * dz > t->spanRange[0] * t->spanRange[0]) {
        b.x = Curve(t->targetX, Norm(b.x, t->xRange[0], t->xRange[1]));
        b.z = Curve(t->targetZ, Norm(b.z, t->zRange[0], t->zRange[1]));
    }
    out->minX = std::fmin(out->minX, b.x);
    out->maxX = std::fmax(out->maxX, b.x);
    out->minZ = std::fmin(out->minZ, b.z);
    out->maxZ = std::fmax(out->maxZ, b.z);
    return b.z < point.z ? -1 : 1;
}

// Just the z extent counts towards the span; a ball far off to the side in x doesn't raise the
// fraction.
float Row7Span(const GAMEPLAY_ROW7_TUNING* t, const ROW7_BOUNDS& r)
{
    return Norm(r.maxZ - r.minZ, t->spanRange[0], t->spanRange[1]);
}

// Places the framing point between follow point and ball, leads it by velocity and pushes it
// towards the camera's side. With remap the result goes through the target curves as a look-at
// point; without it, it stays a court position for the eye and lens curves.
void Row7Frame(const GAMEPLAY_ROW7_TUNING* t, int32_t side, VECTOR4* p, const VECTOR4& v, bool remap)
{
    ROW7_BOUNDS r;
    const int32_t before = Row7Bounds(t, *p, &r);
    const float g = Row7Span(t, r);
    const float zc = Camera_Clamp(Curve(t->zCentre, g), 0.0f, 1.0f);
    p->x = r.minX + (r.maxX - r.minX) * Camera_Clamp(Curve(t->xCentre, g), 0.0f, 1.0f);
    // The flip makes zc run from the follow point towards the ball whichever lies lower in z. With
    // the point at 0 and zc 0.25, a ball at -400 gives -400 + 400 * 0.75 = -100 and a ball at 400
    // gives 100.
    p->z = r.minZ + (r.maxZ - r.minZ) * (before < 0 ? 1.0f - zc : zc);
    p->y = 0.0f;
    p->x += v.x * t->leadTime;
    p->z += v.z * t->leadTime;
    float zf = Norm(p->z, t->zRange[0], t->zRange[1]);
    if (side < 0) zf = 1.0f - zf;
    // The smaller of the two pushes wins, so either the position or the span can hold the shift
    // back.
    p->z += static_cast<float>(side) * std::fmin(Curve(t->zPush, zf), Curve(t->zPushBySpan, g));
    if (remap) {
        const float xf = Norm(p->x, t->xRange[0], t->xRange[1]);
        const float zf2 = Norm(p->z, t->zRange[0], t->zRange[1]);
        p->x = Curve(t->targetX, xf);
        p->z = Curve(t->targetZ, zf2);
        p->y = std::fmin(Curve(t->targetY, Norm(p->y, t->yRange[0], t->yRange[1])), Curve(t->targetYBySpan, g));
    }
    p->w = 1.0f;
}

void Row7_GetFollowPoint(CAMERA_GAMEPLAY_BASE* b, VECTOR4* p, VECTOR4* v)
{
    CameraGameplay_GetFollowInputs(b, p, v);
    Row7Frame(static_cast<const GAMEPLAY_ROW7_TUNING*>(b->tuning), b->side, p, *v, true);
}

void Row7_Init(CAMERA_GAMEPLAY_BASE* b)
{
    const auto* t = static_cast<const GAMEPLAY_ROW7_TUNING*>(b->tuning);
    Spring_Init(&b->targetSpring, &b->output.target.x, t->targetSpring[0], t->targetSpring[1]);
    Spring_Init(&b->eyeSpring, &b->output.eye.x, t->eyeSpring[0], t->eyeSpring[1]);
    Spring1D_InitFloat(&b->focalSpring, 30.0f, t->focalSpring[0], t->focalSpring[1]);
}

void Row7_Update(CAMERA_GAMEPLAY_BASE* b, const CAMERA_STATE* in, CAMERA_STATE*, float dt)
{
    const auto* t = static_cast<const GAMEPLAY_ROW7_TUNING*>(b->tuning);
    VECTOR4 p, v;
    CameraGameplay_GetFollowInputs(b, &p, &v);
    // Runs the framing again without remap, since the curves below expect a court position and not
    // the mapped target.
    Row7Frame(t, b->side, &p, v, false);
    ROW7_BOUNDS r;
    Row7Bounds(t, p, &r);
    const float g = Row7Span(t, r);
    const float xf = Norm(p.x, t->xRange[0], t->xRange[1]);
    const float zf = Norm(p.z, t->zRange[0], t->zRange[1]);
    const VECTOR4 eye = {Curve(t->eyeX, g), Curve(t->eyeY, g), Curve(t->eyeZ, g), 1.0f};
    // The shortest of the three focal lengths is used, so the widest view asked for by x, z or
    // span wins.
    const float focal = std::fmin(std::fmin(Curve(t->focalByX, xf), Curve(t->focalByZ, zf)), Curve(t->focalBySpan, g));
    const VECTOR4 target = StepTo(&b->targetSpring, in->target, dt);
    const VECTOR4 smoothEye = StepTo(&b->eyeSpring, eye, dt);
    WriteOutput(b, target, smoothEye, Spring1D_TrackFloat(&b->focalSpring, focal, dt));
}

// ============================ Row 0: court-mapped camera ============================

constexpr float kRow0SubModeDefaults[CAMERA_SUBMODE_COUNT][3] = {
    {64.0f, 16.0f, 0.0f}, {64.0f, 16.0f, 0.0f}, {64.0f, 16.0f, 0.0f},
    {25.0f, 10.0f, 0.1f}, {4.0f, 4.0f, 0.15f},  {64.0f, 16.0f, 0.0f}};

int32_t SubModeOf(const CAMERA_GAMEPLAY_BASE* b) { return b->subMode >= 0 && b->subMode < CAMERA_SUBMODE_COUNT ? b->subMode : 0; }

// Gives the x sign fa and the z sign fb that fold the court for this row's curves. Option 4 flips
// both or neither; option 3 can then flip z alone.
void Row0Signs(const CAMERA_GAMEPLAY_BASE* b, const float* w, float* fa, float* fb)
{
    *fa = 1.0f;
    // Words 19 and 28 are the last values of the eye's x and z curves. The flip happens unless the
    // z value is more than twice the x value: 1500 against 1000 flips, 2500 against 1000 doesn't.
    if (Option(b, 4)) *fa = std::fabs(w[28]) <= 2.0f * std::fabs(w[19]) ? -1.0f : 1.0f;
    *fb = *fa;
    if (Option(b, 3) && Game_GetOffenseDirection() < 0 && b->side < 1) *fb = -*fb;
}

void Row0_GetFollowPoint(CAMERA_GAMEPLAY_BASE* b, VECTOR4* p, VECTOR4* v)
{
    const float* w = static_cast<const GAMEPLAY_ROW0_TUNING*>(b->tuning)->words;
    float fa, fb;
    Row0Signs(b, w, &fa, &fb);
    CameraGameplay_GetFollowInputs(b, p, v);
    // Words from 42 on hold three values per sub-mode: stiffness, damping and lead time, so
    // sub-mode 3 has its lead at word 53.
    const float lead = w[44 + 3 * SubModeOf(b)];
    p->x += v->x * lead;
    p->y += v->y * lead;
    p->z += v->z * lead;
    const float u = Norm(p->x * fa, w[0], w[1]);
    const float h = Norm(p->y, w[2], w[3]);
    float d = Norm(fb * p->z, w[4], w[5]);
    if (b->side < 0) d = 1.0f - d;
    p->z += Curve(w + 39, d) * static_cast<float>(b->side);
    p->x = fa * Curve(w + 8, u);
    p->y = Curve(w + 11, h);
    // Normalises z again, because the side push above has moved it since d was computed.
    p->z = fb * Curve(w + 14, Norm(fb * p->z, w[4], w[5]));
    p->w = 1.0f;
}

void Row0_Init(CAMERA_GAMEPLAY_BASE* b)
{
    float* w = static_cast<GAMEPLAY_ROW0_TUNING*>(b->tuning)->words;
    for (int32_t m = 0; m < CAMERA_SUBMODE_COUNT; ++m) {
        // A stiffness of 0 means the sub-mode is unset; the whole triple is then copied into the
        // tuning record, including the lead time that Row0_GetFollowPoint reads.
        if (w[42 + 3 * m] == 0.0f) std::memcpy(w + 42 + 3 * m, kRow0SubModeDefaults[m], sizeof kRow0SubModeDefaults[m]);
    }
    Spring_Init(&b->targetSpring, &b->output.target.x, w[42], w[43]);
    Spring_Init(&b->eyeSpring, &b->output.target.x, w[60], w[61]);
    Spring1D_InitFloat(&b->focalSpring, Lerp(w[29], w[30], CameraType_StepFraction(b, CAMERA_SETTING_ZOOM)), w[62], w[63]);
}

void Row0_Update(CAMERA_GAMEPLAY_BASE* b, const CAMERA_STATE* in, CAMERA_STATE*, float dt)
{
    const float* w = static_cast<const GAMEPLAY_ROW0_TUNING*>(b->tuning)->words;
    const int32_t v = SubModeOf(b);
    b->targetSpring.stiffness = w[42 + 3 * v];
    b->targetSpring.damping = w[43 + 3 * v];
    // With option 3 this row raises the snap flag on sub-mode 5, where row 1 would blend between
    // the two ends.
    if (b->subMode == 5) {
        b->subModeDuration = 1.0f;
        if (Option(b, 3)) b->snap = 1;
    }
    float fa, fb;
    Row0Signs(b, w, &fa, &fb);
    VECTOR4 f, fv;
    // The eye is placed from the raw follow inputs, while the target spring works towards the
    // incoming camera target.
    CameraGameplay_GetFollowInputs(b, &f, &fv);
    const float u = Norm(f.x * fa, w[0], w[1]);
    const float h = Norm(f.y, w[2], w[3]);
    const float ww = Norm(f.z * fb, w[6], w[7]);
    // Height comes from two curves over the play's height, one for each end of the height setting,
    // with the setting choosing the mix between them.
    const VECTOR4 eye = {fa * Curve(w + 17, u), Lerp(Curve(w + 20, h), Curve(w + 23, h), CameraType_StepFraction(b, CAMERA_SETTING_HEIGHT)),
                         fb * Curve(w + 26, ww), 1.0f};
    bool crossover = false;
    if (b->closeUp) {
        // Checks the larger of the first and last curve values on each axis. The second base zoom
        // pair applies in close-up when the eye's x reach is at least its z reach, or when eye and
        // play are on opposite sides of z = 0.
        crossover = std::fmax(std::fabs(w[19]), std::fabs(w[17])) >= std::fmax(std::fabs(w[28]), std::fabs(w[26])) ||
                    eye.z * f.z < 0.0f;
    }
    const float zoom = CameraType_StepFraction(b, CAMERA_SETTING_ZOOM);
    const float fov = Curve(w + 33, u) + Curve(w + 36, ww) + (crossover ? Lerp(w[31], w[32], zoom) : Lerp(w[29], w[30], zoom));
    const VECTOR4 smoothEye = StepTo(&b->eyeSpring, eye, dt);
    const VECTOR4 target = StepTo(&b->targetSpring, in->target, dt);
    WriteOutput(b, target, smoothEye, Spring1D_TrackFloat(&b->focalSpring, fov, dt));
}

// ============================ Row 2: chase camera ============================

struct ROW2_STATE {
    // Kept from one update to the next, so the camera stays with its last player when no active
    // controller is found.
    COURT_ACTOR* followed;
    // Chosen in Row2_GetFollowPoint and read by Row2_Update. 0 looks at the ball holder or
    // inbounder, 1 at the rim and 2 or 3 at the ball; 4 looks at the rim while the ball takes the
    // followed player's place.
    int32_t mode;
    // Makes the next Row2_Update jump its springs to their goals, as a snap does.
    int32_t reset;
    VECTOR_SPRING chase;
    ANGLE_SPRING pitch;
    ANGLE_SPRING yaw;
    FLOAT_SPRING distance;
};
ROW2_STATE g_row2;

COURT_ACTOR* FirstOnCourt()
{
    for (int32_t side = 0; side < 2; ++side) {
        TEAM_AI_RECORD* r = TeamAI_GetRecord(side);
        if (r != nullptr && r->onCourt != nullptr) return r->onCourt;
    }
    return nullptr;
}

// In the shootout type its shooter comes first. Otherwise the first actor with an active
// controller is taken, side 0 before side 1. If nobody qualifies the previous choice stays, and
// only with no previous choice does it fall back to the first actor on court.
void Row2ChooseFollowed()
{
    COURT_ACTOR* found = nullptr;
    if (GameType_Is7Sub3()) found = GameMode_ShootoutGetShooter();
    for (int32_t side = 0; side < 2 && found == nullptr; ++side) {
        TEAM_AI_RECORD* r = TeamAI_GetRecord(side);
        for (COURT_ACTOR* a = r != nullptr ? r->onCourt : nullptr; a != nullptr; a = Actor_NextSameSide(a)) {
            if (a->control != nullptr && a->control->controllerIndex >= 0 && InputSync_IsSlotActive(a->control->controllerIndex)) {
                found = a;
                break;
            }
        }
    }
    if (found != nullptr) g_row2.followed = found;
    if (g_row2.followed == nullptr) g_row2.followed = FirstOnCourt();
}

const VECTOR4 RimPoint() { return {0.0f, kRimHeight, kRimBehindZ * static_cast<float>(Direction()), 1.0f}; }

void Row2_GetFollowPoint(CAMERA_GAMEPLAY_BASE*, VECTOR4* p, VECTOR4* v)
{
    COURT_ACTOR* followed = g_row2.followed;
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* holder = ball != nullptr ? ball->holder : nullptr;
    COURT_ACTOR* subject = nullptr;
    int32_t mode;
    // Row2_Init clears the followed player and Row2_Update picks one, so this can be reached in
    // between. The point and velocity are then left as the caller passed them.
    if (followed == nullptr) {
        g_row2.mode = 1;
        return;
    }
    COURT_ACTOR* inbounder = Ctrl_GetInbounder();
    // The order of the tests sets the priority: the followed player's own ball first, then an
    // inbounder still off court, then a free or shot ball, and last another holder.
    if (holder == followed) {
        mode = 1;
    } else if (inbounder != nullptr && Game_IsInbound() && Bhv_IsOffCourt(inbounder, 0.0f)) {
        mode = 0;
        subject = inbounder;
    } else if (holder == nullptr || Mvs_IsShooting(holder)) {
        mode = ball != nullptr && ball->state == BALL_STATE_SHOT ? 2 : 3;
        // During a pass on offence, a followed player whom no user controls gives way to the ball,
        // provided GameQuery_NoProfileActive returns 0.
        if ((followed->control == nullptr || !Ctrl_IsUserControlled(followed->control)) && !GameQuery_NoProfileActive() &&
            ball != nullptr && ball->state == BALL_STATE_PASSED && Player_IsOnOffense(followed)) {
            mode = 4;
        }
    } else {
        mode = 0;
        subject = holder;
    }
    if (GameType_Is7Sub3()) mode = 1;
    g_row2.mode = mode;
    if (mode == 0) {
        *p = ActorPoint(subject);
        *v = ActorVelocity(subject);
    } else if ((mode == 2 || mode == 3) && ball != nullptr) {
        Ball_GetPosition(ball, p);
        Ball_GetVelocity(ball, v);
    } else {
        *p = RimPoint();
        *v = kZero;
    }
    p->w = 1.0f;
    v->w = 0.0f;
}

void Row2_Init(CAMERA_GAMEPLAY_BASE* b)
{
    float* w = static_cast<GAMEPLAY_ROW2_TUNING*>(b->tuning)->words;
    for (int32_t m = 0; m < CAMERA_SUBMODE_COUNT; ++m) {
        if (w[26 + 3 * m] == 0.0f) {
            w[26 + 3 * m] = 64.0f;
            w[27 + 3 * m] = 16.0f;
        }
        if (w[44 + 3 * m] == 0.0f) {
            w[44 + 3 * m] = 16.0f;
            w[45 + 3 * m] = 8.0f;
        }
    }
    // Wipes the whole state, including the followed player, so the springs and the reset flag have
    // to be set after it.
    g_row2 = ROW2_STATE{};
    Spring_Init(&g_row2.chase, &b->output.target.x, w[26], w[27]);
    Spring1D_Init(&g_row2.pitch, 0, 4.0f, 4.0f);
    Spring1D_Init(&g_row2.yaw, 0, 4.0f, 4.0f);
    Spring1D_InitFloat(&g_row2.distance, 0.0f, 36.0f, 12.0f);
    Spring_Init(&b->targetSpring, &b->output.target.x, w[44], w[45]);
    // Zero constants are enough here: Row2_Update never steps this spring, it just jumps it to the
    // finished eye.
    Spring_Init(&b->eyeSpring, &b->output.eye.x, 0.0f, 0.0f);
    Spring1D_InitFloat(&b->focalSpring, w[25], 36.0f, 12.0f);
    g_row2.reset = 1;
}

// Two points drive this view. The target spring smooths what to look towards and the chase spring
// smooths the followed player or ball; the eye then orbits the chase point on the side away from
// the look-at point. The chase point is also what goes out as the camera's target.
void Row2_Update(CAMERA_GAMEPLAY_BASE* b, const CAMERA_STATE* in, CAMERA_STATE*, float dt)
{
    const float* w = static_cast<const GAMEPLAY_ROW2_TUNING*>(b->tuning)->words;
    const int32_t v = SubModeOf(b);
    b->targetSpring.stiffness = w[44 + 3 * v];
    b->targetSpring.damping = w[45 + 3 * v];
    g_row2.chase.stiffness = w[26 + 3 * v];
    g_row2.chase.damping = w[27 + 3 * v];
    Row2ChooseFollowed();
    VECTOR4 q = g_row2.mode == 4 ? VECTOR4{0.0f, 0.0f, 0.0f, 1.0f} : ActorPoint(g_row2.followed);
    if (g_row2.mode == 4 && Ball_GetGameBall() != nullptr) Ball_GetPosition(Ball_GetGameBall(), &q);
    const float e = Game_GetOffenseDirection() < 0 && b->side < 1 ? -1.0f : 1.0f;
    const float u = Norm(q.x * e, w[0], w[1]);
    const float hgt = Norm(q.y, w[2], w[3]);
    const float dz = Norm(e * q.z, w[4], w[5]);
    const float zoom = CameraType_StepFraction(b, CAMERA_SETTING_ZOOM);
    const float height = CameraType_StepFraction(b, CAMERA_SETTING_HEIGHT);
    float K, L;
    if (b->closeUp) {
        K = w[22];
        L = w[23] + (w[24] - w[23]) * height;
    } else {
        // Blends each curve's control values by the setting first, then evaluates the blended
        // curve. Distance goes from words 9-11 at zoom 0 to words 6-8 at zoom 1, pitch from words
        // 15-17 to words 18-20.
        const float dc[3] = {Lerp(w[9], w[6], zoom), Lerp(w[10], w[7], zoom), Lerp(w[11], w[8], zoom)};
        const float pc[3] = {Lerp(w[15], w[18], height), Lerp(w[16], w[19], height), Lerp(w[17], w[20], height)};
        K = Curve(dc, u);
        L = Curve(pc, dz);
    }
    q.y = Curve(w + 12, hgt);
    q.w = 1.0f;
    const bool jump = g_row2.reset || b->snap;
    SetGoal(&b->targetSpring, in->target);
    Spring_Step(&b->targetSpring, dt);
    SetGoal(&g_row2.chase, q);
    Spring_Step(&g_row2.chase, dt);
    // Has to happen before the two positions are read below, or the yaw after a reset would be
    // computed from stale points.
    if (jump) {
        JumpSpring(&b->targetSpring);
        JumpSpring(&g_row2.chase);
    }
    const VECTOR4 O = Point(b->targetSpring.position);
    q = Point(g_row2.chase.position);
    // The angle runs from the look-at point to the chased one, and the orbit offset continues
    // along it. With the look-at point at z 0 and the player at z -500 the yaw is half a turn, so
    // the eye is beyond the player at a still lower z.
    g_row2.yaw.target = Math_Atan2ToAngle(q.x - O.x, q.z - O.z);
    g_row2.pitch.target = Math_DegreesToAngle(L);
    g_row2.distance.target = K;
    Spring1D_Step(&g_row2.yaw, dt);
    Spring1D_Step(&g_row2.pitch, dt);
    Spring1D_StepFloat(&g_row2.distance, dt);
    if (jump) {
        g_row2.yaw.position = g_row2.yaw.target;
        g_row2.pitch.position = g_row2.pitch.target;
        g_row2.distance.position = g_row2.distance.target;
        g_row2.yaw.velocity = g_row2.pitch.velocity = 0;
        g_row2.distance.velocity = 0.0f;
        g_row2.reset = 0;
    }
    const VECTOR4 eye = CameraVec_Add(q, OrbitOffset(static_cast<ANGLE16>(g_row2.yaw.position),
                                                     static_cast<ANGLE16>(g_row2.pitch.position), g_row2.distance.position));
    SetGoal(&b->eyeSpring, eye);
    JumpSpring(&b->eyeSpring);
    WriteOutput(b, q, eye, Spring1D_TrackFloat(&b->focalSpring, w[25], dt));
}

// ============================ Row 4: player-lock camera ============================

struct ROW4_STATE {
    COURT_ACTOR* user;
    // Row index into the tuning's situations; GameplayBehaviour4_Classify changes it.
    int32_t situation;
    int32_t pending;
    float time;
    float pendingTime;
    int32_t reset;
    VECTOR_SPRING lookAt;
    VECTOR_SPRING subject;
    FLOAT_SPRING yaw;
    FLOAT_SPRING distance;
    FLOAT_SPRING height;
};
ROW4_STATE g_row4;

constexpr float kSituation2Hold = 0.5f;

// Takes the first on-court actor, side 0 before side 1, whose controller slot is active and has
// player lock switched on. Null makes row 4 unavailable, and an update already running falls back
// to the orbit camera.
COURT_ACTOR* LockedUser()
{
    for (int32_t side = 0; side < 2; ++side) {
        TEAM_AI_RECORD* r = TeamAI_GetRecord(side);
        for (COURT_ACTOR* a = r != nullptr ? r->onCourt : nullptr; a != nullptr; a = Actor_NextSameSide(a)) {
            const int32_t c = a->control != nullptr ? a->control->controllerIndex : -1;
            if (c >= 0 && InputSync_IsSlotActive(c) && GameSettings_GetPlayerLock(c)) return a;
        }
    }
    return nullptr;
}

int32_t Row4_IsAvailable(int32_t, const void*) { return LockedUser() != nullptr ? 1 : 0; }

// Later tests override earlier ones. It starts from offence (0) or defence (1), refines offence by
// who has the ball, then lets the ball's state decide, and a dead ball with an inbounder has the
// last word for the offence. Without a user the result is 6.
int32_t Row4Classify(const GAMEPLAY_ROW4_TUNING* t, COURT_ACTOR* user)
{
    if (user == nullptr) return 6;
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* holder = ball != nullptr ? ball->holder : nullptr;
    const int32_t state = ball != nullptr ? ball->state : 0;
    int32_t s = Player_IsOnOffense(user) ? 0 : 1;
    if (s == 0) {
        if (t->words[27] != 0.0f && user->control != nullptr && (user->control->flags & 5u) != 0) {
            s = 2;
        } else if (holder != nullptr && holder != user) {
            s = 6;
        }
    }
    if (state == BALL_STATE_SHOT || state == BALL_STATE_REBOUND || state == BALL_STATE_MADE) {
        // A shot, rebound or made basket replaces the defence situation too, whereas the pass and
        // loose-ball branches below leave a defender at 1.
        s = 8;
    } else if (state == BALL_STATE_PASSED) {
        if (s != 1) s = ball->shooter == user || ball->passReceiver == user ? 0 : 6;
    } else if ((state == BALL_STATE_CONTACT || state == BALL_STATE_LOOSE || state == BALL_STATE_DROPPED) && s != 1) {
        s = 7;
    }
    if (Game_GetPhase() == PHASE_DEAD_BALL && Player_IsOnOffense(user)) {
        COURT_ACTOR* inbounder = Ctrl_GetInbounder();
        if (inbounder != nullptr) s = inbounder == user ? 5 : 4;
    }
    return s;
}

VECTOR4 Row4FocusPoint(int32_t mode, COURT_ACTOR* user)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* holder = ball != nullptr ? ball->holder : nullptr;
    VECTOR4 p = {0.0f, 0.0f, 0.0f, 1.0f};
    switch (mode) {
    case 0:
        if (holder != nullptr) {
            p = ActorPoint(holder);
        } else if (ball != nullptr) {
            Ball_GetPosition(ball, &p);
        }
        break;
    case 1: p = ActorPoint(user); break;
    case 2: p = ActorPoint(holder); break;
    case 3:
        p = ActorPoint(Ctrl_GetInbounder());
        // Puts the point at a fixed depth beyond the inbounder's half, whatever his exact z: both
        // -1400 and -1600 become -1530.
        p.z = p.z < 0.0f ? -1530.0f : 1530.0f;
        break;
    case 4: p = RimPoint(); break;
    // Calls itself with mode 0 for the ball or holder and takes the midpoint to the user; mode 0
    // doesn't recurse, so the depth is at most two.
    case 5: p = CameraVec_Lerp(Row4FocusPoint(0, user), ActorPoint(user), 0.5f); break;
    default: p = VECTOR4{0.0f, 182.88f, 0.0f, 1.0f}; break;
    }
    // Drops the height except for modes 4 and 6, so jumps and the ball's flight don't move the
    // point up and down.
    if (mode != 4 && mode != 6) p.y = 0.0f;
    p.w = 1.0f;
    return p;
}

void Row4_GetFollowPoint(CAMERA_GAMEPLAY_BASE* b, VECTOR4* p, VECTOR4* v)
{
    const auto* t = static_cast<const GAMEPLAY_ROW4_TUNING*>(b->tuning);
    if (g_row4.user == nullptr) {
        Row1_GetFollowPoint(b, p, v);
        return;
    }
    *p = Row4FocusPoint(static_cast<int32_t>(t->situations[g_row4.situation][1]), g_row4.user);
    *v = kZero;
}

void Row4_Init(CAMERA_GAMEPLAY_BASE* b)
{
    auto* t = static_cast<GAMEPLAY_ROW4_TUNING*>(b->tuning);
    g_row4 = ROW4_STATE{};
    g_row4.reset = 1;
    g_row4.situation = g_row4.pending = 6;
    Spring_Init(&g_row4.lookAt, &b->output.target.x, 16.0f, 8.0f);
    Spring_Init(&g_row4.subject, &b->output.target.x, 16.0f, 8.0f);
    Spring1D_InitFloat(&g_row4.yaw, 0.0f, 9.0f, 6.0f);
    Spring1D_InitFloat(&g_row4.distance, 0.0f, 36.0f, 12.0f);
    Spring1D_InitFloat(&g_row4.height, 0.0f, 16.0f, 8.0f);
    // Without a lock the row frames as the orbit camera does: its record leads.
    b->tuning = &t->orbit;
    Row1_Init(b);
    b->tuning = t;
    // Must follow Row1_Init, which sets the same focal spring from the orbit record.
    Spring1D_InitFloat(&b->focalSpring, t->focal, 36.0f, 12.0f);
}

void Row4_Update(CAMERA_GAMEPLAY_BASE* b, const CAMERA_STATE* in, CAMERA_STATE* out, float dt)
{
    auto* t = static_cast<GAMEPLAY_ROW4_TUNING*>(b->tuning);
    // Looked up on each update, so switching the lock off or dropping the controller takes effect
    // at once.
    g_row4.user = LockedUser();
    if (g_row4.user == nullptr) {
        b->tuning = &t->orbit;
        Row1_Update(b, in, out, dt);
        b->tuning = t;
        return;
    }
    GameplayBehaviour4_Classify(b, Row4Classify(t, g_row4.user), dt);
    const int32_t* row = t->situations[g_row4.situation];
    const float zoom = CameraType_StepFraction(b, CAMERA_SETTING_ZOOM);
    const float heightStep = CameraType_StepFraction(b, CAMERA_SETTING_HEIGHT);
    // A zoom fraction of 0 gives row[3] and 1 gives row[2]: with 800 and 400, fraction 0.25 gives
    // 700. Height runs the other way through the columns, from row[4] to row[5].
    const float distance = Lerp(static_cast<float>(row[3]), static_cast<float>(row[2]), zoom);
    const float height = Lerp(static_cast<float>(row[4]), static_cast<float>(row[5]), heightStep);
    const VECTOR4 look = StepTo(&g_row4.lookAt, in->target, dt);
    const VECTOR4 subject = StepTo(&g_row4.subject, Row4FocusPoint(row[1], g_row4.user), dt);
    float yaw = Math_AngleToDegrees(Math_AngleToPointXZ(&subject, &look));
    if (g_row4.situation == 1) {
        if (COURT_ACTOR* man = Defense_GetMatchup(g_row4.user)) {
            const VECTOR4 u = ActorPoint(g_row4.user), m = ActorPoint(man);
            yaw = 0.5f * (yaw + Math_AngleToDegrees(Math_AngleToPointXZ(&m, &u)));
        }
    }
    g_row4.yaw.target = yaw;
    g_row4.distance.target = distance;
    g_row4.height.target = height;
    Spring1D_StepFloat(&g_row4.yaw, dt);
    Spring1D_StepFloat(&g_row4.distance, dt);
    Spring1D_StepFloat(&g_row4.height, dt);
    if (g_row4.reset || b->snap) {
        JumpSpring(&g_row4.lookAt);
        JumpSpring(&g_row4.subject);
        g_row4.yaw.position = g_row4.yaw.target;
        g_row4.distance.position = g_row4.distance.target;
        g_row4.height.position = g_row4.height.target;
        g_row4.reset = 0;
    }
    // Pitch is 0 because the height isn't part of the orbit; it comes from its own spring and
    // replaces y below.
    const VECTOR4 flat = OrbitOffset(Math_DegreesToAngle(g_row4.yaw.position), 0, g_row4.distance.position);
    VECTOR4 eye = CameraVec_Add(Point(g_row4.lookAt.position), flat);
    eye.y = g_row4.height.position;
    const VECTOR4 before = eye;
    // The first four modifiers move the eye, each starting from the previous result. The last four
    // then change the focal length according to the eye they produced.
    for (int32_t i = 0; i < 4; ++i) CameraModifier_Apply(&t->modifiers[i], &eye, &eye);
    float focal = t->focal;
    for (int32_t i = 4; i < 8; ++i) CameraModifier_ApplyScalar(&t->modifiers[i], &eye, &focal);
    // Adds 25 per second of frame time plus 60 percent of the rise from the modifiers. With dt
    // 0.02 and a rise of 10 that is 0.5 + 6 = 6.5.
    const float lift = 25.0f * dt + 0.6f * (eye.y - before.y);
    // Fades the lift as the eye gets higher: full at 150 or below, 0.6 at 185 and 0.2 from 220 up,
    // so the 6.5 above becomes 3.9 at 185.
    const float k = 1.0f - 0.8f * (Camera_Clamp(eye.y, 150.0f, 220.0f) - 150.0f) / 70.0f;
    eye.y += lift * k;
    SetGoal(&b->eyeSpring, eye);
    JumpSpring(&b->eyeSpring);
    WriteOutput(b, Point(g_row4.lookAt.position), eye, Spring1D_TrackFloat(&b->focalSpring, focal, dt));
}

// ============================ Row 6: backcourt camera ============================

void Row6_GetFollowPoint(CAMERA_GAMEPLAY_BASE*, VECTOR4* p, VECTOR4* v)
{
    COURT_ACTOR* player = PlayerLock_GetPlayer();
    if (player == nullptr) {
        *p = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
        return;
    }
    *p = ActorPoint(player);
    *v = ActorVelocity(player);
    // Keeps jumps out of the velocity, so it describes floor movement only.
    v->y = 0.0f;
}

void Row6_Init(CAMERA_GAMEPLAY_BASE* b)
{
    const float* w = static_cast<const GAMEPLAY_ROW6_TUNING*>(b->tuning)->words;
    Spring_Init(&b->targetSpring, &b->output.target.x, w[1], w[2]);
    Spring1D_InitFloat(&b->focalSpring, w[0], 0.0f, 0.0f);
}

void Row6_Update(CAMERA_GAMEPLAY_BASE* b, const CAMERA_STATE* in, CAMERA_STATE*, float dt)
{
    const float* w = static_cast<const GAMEPLAY_ROW6_TUNING*>(b->tuning)->words;
    const VECTOR4 target = StepTo(&b->targetSpring, in->target, dt);
    const float dir = static_cast<float>(Direction());
    COURT_ACTOR* chosen = Ctrl_GetInbounder();
    // Without an inbounder the offence player farthest from the attacked end is used. Multiplying
    // z by the direction makes that the smallest value: attacking towards negative z, players at
    // 900 and -300 score -900 and 300, so the one at 900 is chosen.
    if (chosen == nullptr) {
        float best = 3.4e38f;
        for (COURT_ACTOR* a = Game_GetOffensePlayers(); a != nullptr; a = Actor_NextSameSide(a)) {
            const float z = ActorPoint(a).z * dir;
            if (z < best) {
                best = z;
                chosen = a;
            }
        }
    }
    VECTOR4 eye = {0.0f, 0.0f, 0.0f, 1.0f};
    if (chosen != nullptr) {
        eye = ActorPoint(chosen);
        // Moves the eye back from the player, away from the attacked end, so it looks up the court
        // past him.
        eye.z -= 60.96f * dir;
    }
    SetGoal(&b->eyeSpring, eye);
    JumpSpring(&b->eyeSpring);
    b->focalSpring.target = b->focalSpring.position = w[0];
    WriteOutput(b, target, eye, w[0]);
}

// The position in this table is the row number handed to GameplayBehaviour_GetRow, so the order
// must not change. Rows 6 and 7 have working callbacks but report themselves as unavailable.
const CAMERA_BEHAVIOUR_ROW kRows[CAMERA_BEHAVIOUR_COUNT] = {
    {Always, Row0_GetFollowPoint, Row0_Init, Row0_Update},
    {Row1_Available, Row1_GetFollowPoint, Row1_Init, Row1_Update},
    {Always, Row2_GetFollowPoint, Row2_Init, Row2_Update},
    {Row3_IsAvailable, Row3_GetFollowPoint, Row3_Init, Row3_Update},
    {Row4_IsAvailable, Row4_GetFollowPoint, Row4_Init, Row4_Update},
    {Row5_IsAvailable, Row5_GetFollowPoint, Row5_Init, Row5_Update},
    {Never, Row6_GetFollowPoint, Row6_Init, Row6_Update},
    {Never, Row7_GetFollowPoint, Row7_Init, Row7_Update},
};

}  // namespace

// An index outside the table gives null, which callers have to check.
const CAMERA_BEHAVIOUR_ROW* GameplayBehaviour_GetRow(int32_t row)
{
    return row >= 0 && row < CAMERA_BEHAVIOUR_COUNT ? &kRows[row] : nullptr;
}

// ---- Row 3's lead, row 1's signs and curves, row 4's situation switch ----

void GameplayBehaviour3_ApplyLead(CAMERA_GAMEPLAY_BASE* b, const VECTOR4* velocity, VECTOR4* point, int32_t applyModifiers)
{
    const auto* t = static_cast<const GAMEPLAY_ROW3_TUNING*>(b->tuning);
    // The lead acts on z alone: the velocity over the lead time plus the eased side offset from
    // g_row3, which Row3_Update maintains.
    point->z += velocity->z * t->leadTime + g_row3.lead.position;
    if (applyModifiers) {
        float xf, zf;
        Row3Factors(b, t, &xf, &zf);
        for (const CAMERA_TUNING_MODIFIER& tm : t->modifiers) {
            if (tm.selector != 0 || !tm.modifier.enabled) continue;
            // The modifiers are tuned for the unmirrored court, so the point is mirrored in before
            // and back out after each one.
            Mirror(point, xf, zf);
            CameraModifier_Apply(&tm.modifier, point, point);
            Mirror(point, xf, zf);
        }
    }
    point->w = 1.0f;
}

int32_t GameplayBehaviour1_XSign(const CAMERA_GAMEPLAY_BASE* b)
{
    const float yaw = Row1Yaw(static_cast<const GAMEPLAY_ROW1_TUNING*>(b->tuning));
    // Option 4 flips one axis, chosen by the middle yaw offset: beyond 45 degrees either way it is
    // x here, otherwise z in GameplayBehaviour1_ZSign. With yaw 0 and option 4 alone, x stays 1
    // and z becomes -1. The option 3 test below is the same in both functions and flips both axes.
    int32_t s = Option(b, 4) && (yaw < -45.0f || yaw > 45.0f) ? -1 : 1;
    if (Option(b, 3) && Game_GetOffenseDirection() < 0 && b->side < 1) s = -s;
    return s;
}

int32_t GameplayBehaviour1_ZSign(const CAMERA_GAMEPLAY_BASE* b)
{
    const float yaw = Row1Yaw(static_cast<const GAMEPLAY_ROW1_TUNING*>(b->tuning));
    int32_t s = Option(b, 4) && yaw >= -45.0f && yaw <= 45.0f ? -1 : 1;
    if (Option(b, 3) && Game_GetOffenseDirection() < 0 && b->side < 1) s = -s;
    return s;
}

float GameplayBehaviour1_Distance(const CAMERA_GAMEPLAY_BASE* b, float fraction)
{
    const auto* t = static_cast<const GAMEPLAY_ROW1_TUNING*>(b->tuning);
    const float k = CameraType_StepFraction(b, CAMERA_SETTING_ZOOM);
    // The zoom setting first blends the near and far control values, then the fraction along the
    // court picks the point on the blended curve. GameplayBehaviour1_Pitch does the same with the
    // height setting.
    const float c[3] = {Lerp(t->distanceMin[0], t->distanceMax[0], k), Lerp(t->distanceMin[1], t->distanceMax[1], k),
                        Lerp(t->distanceMin[2], t->distanceMax[2], k)};
    return Curve(c, fraction);
}

float GameplayBehaviour1_Pitch(const CAMERA_GAMEPLAY_BASE* b, float fraction)
{
    const auto* t = static_cast<const GAMEPLAY_ROW1_TUNING*>(b->tuning);
    const float k = CameraType_StepFraction(b, CAMERA_SETTING_HEIGHT);
    const float c[3] = {Lerp(t->pitchMin[0], t->pitchMax[0], k), Lerp(t->pitchMin[1], t->pitchMax[1], k),
                        Lerp(t->pitchMin[2], t->pitchMax[2], k)};
    return Curve(c, fraction);
}

// Switches row 4's situation. Changes apply at once except to situation 2, which must be reported
// for half a second without a break, about 30 updates at 60 per second. This keeps a brief flicker
// from moving the camera.
void GameplayBehaviour4_Classify(CAMERA_GAMEPLAY_BASE*, int32_t situation, float dt)
{
    g_row4.time += dt;
    if (situation == g_row4.situation) {
        // Getting the current situation again cancels a pending switch to 2, so its waiting time
        // starts from zero the next time.
        g_row4.pending = situation;
        g_row4.pendingTime = 0.0f;
        return;
    }
    if (situation != 2) {
        g_row4.situation = g_row4.pending = situation;
        g_row4.time = g_row4.pendingTime = 0.0f;
        return;
    }
    // A handler option only counts once it has held for a while.
    if (g_row4.pending != 2) {
        // The first report of 2 restarts the timer, and the same call already adds its dt below.
        g_row4.pending = 2;
        g_row4.pendingTime = 0.0f;
    }
    g_row4.pendingTime += dt;
    if (g_row4.pendingTime >= kSituation2Hold) {
        g_row4.situation = 2;
        g_row4.time = g_row4.pendingTime = 0.0f;
    }
}

int32_t GameplayBehaviour4_GetSituation() { return g_row4.situation; }

// The kit's gameplay camera reads its rows and their tuning through its slots.
void GameplayBehaviour_InstallRows()
{
    // Fills the slot record in place and then hands it on. Repeated calls store the same two
    // function pointers, which matters because kKitRows already triggers one call during static
    // initialisation.
    CAMERA_GAMEPLAY_ROWS* r = CameraGameplay_GetRowSlots();
    r->getRow = GameplayBehaviour_GetRow;
    r->getTuning = GameplayTuning_Get;
    GameplayCamera_InstallSlots(r);
}

namespace {

// Filled as soon as the module is in the program; the start-up fills them again in its order.
const bool kKitRows = (GameplayBehaviour_InstallRows(), true);

}  // namespace
