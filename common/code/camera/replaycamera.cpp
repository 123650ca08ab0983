/*
 * Runs the replay cameras. A layout decides how many views there are and where they sit, StartShot
 * copies a shot into a camera and resets its per-shot settings, and each update turns the
 * subject's points into a target, an eye, a lens and view axes. Within an update the goals are
 * built first and springs chase them; blend, sway, roll and stick are then laid over the result
 * without feeding back into the springs. Setters and director commands mostly store values that
 * the next update reads. All cameras share g_system, which ReplayCameras_Init resets.
 */
#include "common/code/camera/replaycamera.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "common/code/camera/cameracurve.h"
#include "common/code/camera/cameramen.h"
#include "common/code/content/lens.h"
#include "common/code/display/display.h"
#include "common/code/online/inputsync.h"
#include "common/code/replay/actionreplay.h"
#include "core/random.h"

namespace {

constexpr float kMaxStep = 1.0f / 30.0f;
constexpr float kFramingStep = 1.0f / 300.0f;
// Bounds the catch-up loop of the framing window: 500 steps of 1/300 s are at most about 1.67 s of
// spring time in one frame.
constexpr int32_t kFramingSteps = 500;
constexpr float kOrbitStiffness = 190.0f, kOrbitDamping = 34.0f;
constexpr float kFollowStiffness = 25.0f, kFollowDamping = 10.0f;
constexpr float kStickRateLimit = 0.3f;  // per second, both axes
constexpr float kStickDeadZone = 0.1f;
constexpr float kBoxLimit = 100000.0f;
constexpr float kEyeBoxLowest = 10.0f;
constexpr float kMmPerZoom = 18.0f;  // a view's zoom is focal length / 18
// Half a turn is 32768 units, so a full turn is 65536 and angles wrap by themselves in 16 bits.
constexpr float kRadPerAngle = 3.14159265f / 32768.0f;
constexpr float kRadPerDegree = 3.14159265f / 180.0f;
constexpr int32_t kTrackStart = 1821;  // 10 degrees
constexpr int32_t kTrackHold = 183;    // 1 degree
constexpr float kOrbitMinDistance = 200.0f;
// Distance ahead of the eye at which the sway's x and y are measured, so a larger reach would mean
// a smaller swing for the same amplitude.
constexpr float kSwayReach = 76.2f;

// Layouts: horizontal scale, vertical scale, y, x, width, height, lens scale.
struct LAYOUT_ROW {
    int32_t views;
    float e[3][7];
};
constexpr LAYOUT_ROW kLayouts[REPLAY_VIEW_LAYOUT_COUNT] = {
    {1, {{1, 1, 0, 0, 1, 1, 1}}},
    {1, {{1, 0.75f, 0.125f, 0, 1, 0.75f, 1}}},
    {2, {{0.5f, 1, 0, 0, 0.5f, 1, 1}, {0.5f, 1, 0, 0.5f, 0.5f, 1, 1}}},
    {2, {{1, 1, 0, 0, 1, 1, 1}, {1, 1, 0.5375f, 0.5375f, 0.4f, 0.4f, 1}}},
    {3, {{1, 1, 0, 0, 1, 1, 1}, {1, 1, 0.0558f, 0.055f, 0.203f, 0.335f, 1}, {1, 1, 0.487f, 0.055f, 0.203f, 0.317f, 1}}},
    {2, {{1, 1, 0, 0, 1, 1, 1}, {1, 1, 0, 0, 1, 1, 1}}},
    {1, {{1.333f, 1, 0, 0.333f, 0.667f, 0.5f, 1.3333f}}},
    {1, {{1.333f, 1, 0, 0.333f, 0.667f, 0.5f, 1.3333f}}},
};
static_assert(sizeof(kLayouts) / sizeof(kLayouts[0]) == REPLAY_VIEW_LAYOUT_COUNT);

struct REPLAY_CAMERA_SYSTEM {
    int32_t enabled;
    REPLAY_VIEW_LAYOUT layout;
    REPLAY_CAMERA cameras[REPLAY_CAMERA_COUNT];
};

REPLAY_CAMERA_SYSTEM g_system;

// Callers cast signed numbers to unsigned, so -1 becomes a huge index and one comparison turns
// away both ends.
REPLAY_CAMERA* Cam(uint32_t index)
{
    return index < static_cast<uint32_t>(REPLAY_CAMERA_COUNT) ? &g_system.cameras[index] : nullptr;
}

// Command arguments carry a signed 16-bit value in their low half: 0xFFFF reads as -1 and the
// upper half is ignored.
int16_t Word(uint32_t v) { return static_cast<int16_t>(v & 0xFFFFu); }
// Eases in and out with no slope at either end: 0.25 gives about 0.156 and 0.5 gives 0.5. Input is
// expected to lie in 0 to 1.
float Smooth(float u) { return u * u * (3.0f - 2.0f * u); }
float AngleSin(int32_t a) { return std::sin(static_cast<float>(a) * kRadPerAngle); }
float AngleCos(int32_t a) { return std::cos(static_cast<float>(a) * kRadPerAngle); }
// The cast to 16 bits gives the short way round: 32000 minus -32000 is 64000, which wraps to
// -1536.
int32_t AngleDiff(int32_t a, int32_t b) { return static_cast<int16_t>(static_cast<uint16_t>(a - b)); }
// Both 0 and INT_MIN stand for no speed set.
bool SpeedSet(int32_t s) { return s != 0 && s != INT_MIN; }

// A vector of no length comes back as zero instead of dividing by zero, so coincident points give
// zero axes and not NaN.
VECTOR4 Normalised(const VECTOR4& v)
{
    const float l = std::sqrt(CameraVec_Dot3(v, v));
    return l > 0.0f ? VECTOR4{v.x / l, v.y / l, v.z / l, 0.0f} : VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
}

VECTOR4 Vec3(float x, float y, float z) { return {x, y, z, 0.0f}; }

// Each low bound must not exceed its high bound, as std::clamp requires.
void Clamp(VECTOR4* v, const VECTOR4& low, const VECTOR4& high)
{
    v->x = std::clamp(v->x, low.x, high.x);
    v->y = std::clamp(v->y, low.y, high.y);
    v->z = std::clamp(v->z, low.z, high.z);
}

// The eye in orbit: yaw about y, pitch above the ground.
VECTOR4 OrbitVector(const REPLAY_CAMERA* c)
{
    // The cosine of the pitch shrinks the ground part as the eye climbs: yaw 0 and pitch 0 give
    // (0, 0, radius), while a pitch of 16384 puts the whole radius into y.
    const float cp = AngleCos(c->pitch);
    return Vec3(AngleSin(c->yaw) * cp * c->radius, AngleSin(c->pitch) * c->radius, AngleCos(c->yaw) * cp * c->radius);
}

// The given up need not be square to the view, since the true up is rebuilt from side and forward.
// It is read before upOut is written, so the same vector may be passed for both, as the sway does.
// Looking straight along up leaves side and upOut zero.
void Axes(const VECTOR4& eye, const VECTOR4& target, const VECTOR4& up, VECTOR4* side, VECTOR4* upOut, VECTOR4* forward)
{
    *forward = Normalised(CameraVec_Sub(target, eye));
    *side = Normalised(CameraVec_Cross(*forward, up));
    *upOut = CameraVec_Cross(*side, *forward);
}

// Rotates v about the unit axis by the angle in radians.
VECTOR4 Rotate(const VECTOR4& v, const VECTOR4& axis, float radians)
{
    // This is Rodrigues' rotation formula, which holds just for an axis of length one.
    const float c = std::cos(radians), s = std::sin(radians);
    const VECTOR4 cross = CameraVec_Cross(axis, v);
    const float d = CameraVec_Dot3(axis, v);
    return Vec3(v.x * c + cross.x * s + axis.x * d * (1.0f - c), v.y * c + cross.y * s + axis.y * d * (1.0f - c),
                v.z * c + cross.z * s + axis.z * d * (1.0f - c));
}

// The heading is measured from +z towards +x, the same convention as the orbit yaw. It also serves
// as the default heading callback.
ANGLE16 GroundHeading(int32_t index)
{
    const REPLAY_CAMERA* c = Cam(static_cast<uint32_t>(index));
    if (c == nullptr) return 0;
    return Math_Atan2ToAngle(c->target.x - c->eye.x, c->target.z - c->eye.z);
}

// A shot may come without spring values; the shared all-zero set spares callers a null check.
const REPLAY_SPRING_PARAMS* Springs(const REPLAY_CAMERA* c)
{
    static const REPLAY_SPRING_PARAMS none = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    return c->shot.springs != nullptr ? c->shot.springs : &none;
}

// Seeds the springs from where the camera now stands, so without a snap a new shot glides on from
// the old picture.
void SeedSprings(REPLAY_CAMERA* c)
{
    const REPLAY_SPRING_PARAMS* p = Springs(c);
    Spring_Init(&c->targetSpring, &c->target.x, p->targetStiffness, p->targetDamping);
    Spring_Init(&c->eyeSpring, &c->eye.x, p->eyeStiffness, p->eyeDamping);
    Spring_Init(&c->followSpring, &c->target.x, kFollowStiffness, kFollowDamping);
}

void SetGoal(VECTOR_SPRING* s, const VECTOR4& v)
{
    s->target[0] = v.x;
    s->target[1] = v.y;
    s->target[2] = v.z;
    s->target[3] = v.w;
}

VECTOR4 Position(const VECTOR_SPRING& s) { return {s.position[0], s.position[1], s.position[2], s.position[3]}; }

void StepSprings(REPLAY_CAMERA* c, const VECTOR4& t, const VECTOR4& g, float dt)
{
    SetGoal(&c->targetSpring, t);
    Spring_Step(&c->targetSpring, dt);
    c->target = Position(c->targetSpring);
    SetGoal(&c->eyeSpring, g);
    Spring_Step(&c->eyeSpring, dt);
    c->eye = Position(c->eyeSpring);
    // The follow spring chases the same target with fixed constants of its own, and its position
    // is not copied into the camera here.
    SetGoal(&c->followSpring, t);
    Spring_Step(&c->followSpring, dt);
}

float ViewAspect(const CAMERA_VIEW* v)
{
    const float w = v->viewport[4] - v->viewport[0];
    const float h = v->viewport[5] - v->viewport[1];
    return h != 0.0f ? w / h : 1.0f;
}

// The subject lies outside the framing window of the smoothed aim.
bool OutsideWindow(REPLAY_CAMERA* c, CAMERA_VIEW* view, const VECTOR4& t, const VECTOR4& up)
{
    VECTOR4 side, upAxis, forward;
    Axes(c->eye, c->target, up, &side, &upAxis, &forward);
    const VECTOR4 off = CameraVec_Sub(t, c->eye);
    const float along = CameraVec_Dot3(off, forward);
    const float widened = Viewport_GetAspectWidth(view) * c->lensScale * kMmPerZoom;
    // Without a usable focal length the subject counts as inside, which ends the catch-up loop.
    if (!(widened > 0.0f)) return false;
    // The frame is 36 wide at the focal length: 300 units ahead at focal length 36 it spans 300,
    // so half of it is 150. The framing limits are fractions of these halves, with 0 at the
    // centre.
    const float halfW = along * 36.0f / widened * 0.5f;
    const float halfH = halfW / Display_GetAspectRatio();
    const float s = CameraVec_Dot3(off, side), u = CameraVec_Dot3(off, upAxis);
    const bool inside = c->framingHLow * halfW < s && s < c->framingHHigh * halfW && c->framingVLow * halfH < u &&
                        u < c->framingVHigh * halfH;
    return !inside;
}

void ApplyLead(REPLAY_CAMERA* c, float lead)
{
    // The shot's spring values may be shared with other users of the same data, so they are copied
    // into the camera once before the lead is written. The running springs keep their stiffness
    // and damping.
    if (c->shot.springs != &c->ownSprings) {
        c->ownSprings = *Springs(c);
        c->shot.springs = &c->ownSprings;
    }
    c->ownSprings.lead = lead;
}

// Court-side values flip with the replay's subject on the negative half.
float CourtSide(int16_t v) { return Replay_IsSubjectOnNegativeSide() ? -static_cast<float>(v) : static_cast<float>(v); }

// A new eye-vector height; the orbit follows it in eye mode 3.
void SetEyeY(REPLAY_CAMERA* c, float y)
{
    c->shot.eyeVector.y = y;
    // Orbiting reads the radius and pitch instead of the vector, so both are derived again: (0,
    // 300, 400) has radius 500 and a pitch whose sine is 0.6. The yaw stays as it is.
    if (c->shot.eyeMode != REPLAY_EYE_ORBIT) return;
    const VECTOR4& e = c->shot.eyeVector;
    c->radius = std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z);
    if (c->radius > 0.0f) c->pitch = Math_AsinToAngle(e.y / c->radius);
}

void ResetView(REPLAY_CAMERA* c, const REPLAY_VIEW_ENTRY& e, bool keepZoom)
{
    CAMERA_VIEW* v = &c->view;
    // The zoom is kept as focal scale times aspect because the viewport changes shape below. It is
    // read before Viewport_Setup so that keepZoom can carry the old value across.
    float aspectZoom = v->focalScale * ViewAspect(v);
    Viewport_Setup(v);
    if (!keepZoom) aspectZoom = v->focalScale * ViewAspect(v);
    float volume[8];
    std::memcpy(volume, v->volume, sizeof(volume));
    // The volume is scaled about its own centre. Entry 1 is taken as the upper edge and entry 5 as
    // the lower, hence the reversed difference.
    const float cx = (volume[0] + volume[4]) * 0.5f, hx = (volume[4] - volume[0]) * 0.5f * e.hScale;
    const float cy = (volume[1] + volume[5]) * 0.5f, hy = (volume[1] - volume[5]) * 0.5f * e.vScale;
    volume[0] = cx - hx;
    volume[4] = cx + hx;
    volume[1] = cy + hy;
    volume[5] = cy - hy;
    volume[2] = Replay_IsPlaybackActive() ? -45.0f : -55.0f;
    volume[6] = -90000.0f;
    View_SetVolume(v, volume);
    float port[8];
    std::memcpy(port, v->viewport, sizeof(port));
    const float w = port[4] - port[0], h = port[5] - port[1];
    // The origin moves first and the far corner is measured from the moved origin, while w and h
    // keep the full size. On a port 1000 wide, x 0.5375 and width 0.4 run from 537.5 to 937.5.
    port[0] = port[0] + w * e.x;
    port[1] = port[1] + h * e.y;
    port[4] = port[0] + w * e.width;
    port[5] = port[1] + h * e.height;
    View_SetViewport(v, port);
    c->lensScale = e.lensScale;
    const float aspect = ViewAspect(v);
    // Dividing by the new aspect restores the stored zoom: scale 2 at aspect 1.5 is 3, which at
    // aspect 0.75 becomes scale 4.
    if (aspect > 0.0f && aspectZoom > 0.0f) View_SetFocalScale(v, aspectZoom / aspect);
}

void DepthOfField(REPLAY_CAMERA* c, int32_t index, CAMERA_VIEW* view, float dt)
{
    if (c->dofSwitch && !DepthOfField_IsEnabled()) DepthOfField_Enable();
    // The lens setters below take no camera number, so camera 0 alone drives them.
    if (!DepthOfField_IsEnabled() || index != 0) return;
    // Focus sits 7.5 units in front of the subject's distance and is held above zero for the lens
    // formulas.
    const float d = std::max(c->focusDistance - 7.5f, 0.01f);
    const float f = Viewport_GetAspectWidth(view) * c->lensScale * kMmPerZoom * 0.1f;
    float focus = d;
    if (c->rack.active) {
        // Both values are equal until the first subtraction below, which marks the opening frame.
        // At distance 400 and blend 0.25 the rack opens at 300 with the direction set and at 500
        // without.
        if (c->rack.remaining == c->rack.duration) {
            // The rack opens off the subject, nearer or farther by the blend, and settles on it.
            focus = d * (1.0f + (c->rack.direction ? -1.0f : 1.0f) * c->rack.blend);
        } else {
            // The rate is the share of the remaining error kept at each update, regardless of dt:
            // from 300 towards 400 at rate 0.8 the focus goes to 320, then 336.
            focus = d + c->rack.rate * (c->rack.previous - d);
        }
        c->rack.remaining = std::max(c->rack.remaining - dt, 0.0f);
        if (c->rack.remaining <= 0.0f) c->rack.active = 0;
        c->rack.previous = focus;
    }
    Lens_SetFocusDistance(focus);
    Lens_SetNearSharpExtent(Lens_NearSharpFromFocus(focus, f));
    Lens_SetFarSharpExtent(Lens_FarSharpFromFocus(focus, f));
    Lens_SetNearBlurExtent(Lens_NearBlurFromFocus(focus, f));
    Lens_SetFarBlurExtent(Lens_FarBlurFromFocus(focus, f));
}

void Stick(REPLAY_CAMERA* c, float dt)
{
    REPLAY_STICK& s = c->stick;
    if (!s.enableX && !s.enableY) return;
    // Choice 1 reads analog channels 2 and 3, any other choice 0 and 1.
    const int32_t base = s.choice == 1 ? 2 : 0;
    float vx = s.enableX ? InputSync_GetAnalogButton(s.slot, 0, base) : 0.0f;
    float vy = s.enableY ? InputSync_GetAnalogButton(s.slot, 0, base + 1) : 0.0f;
    if (std::fabs(vx) < kStickDeadZone) vx = 0.0f;
    if (std::fabs(vy) < kStickDeadZone) vy = 0.0f;
    const float limit = kStickRateLimit * dt;
    // The deflection chases the stick, and the clamp limits how much each step may differ from the
    // last. At 1/30 s the limit is 0.01, so after a step of 0.02 the next is at most 0.03, however
    // far the stick has moved.
    const float stepX = std::clamp((vx - s.ax) * dt * s.gain, s.stepX - limit, s.stepX + limit);
    const float stepY = std::clamp((vy - s.ay) * dt * s.gain, s.stepY - limit, s.stepY + limit);
    s.stepX = stepX;
    s.stepY = stepY;
    s.ax += stepX;
    s.ay += stepY;
    float r = std::sqrt(s.ax * s.ax + s.ay * s.ay);
    // The deflection is held within the unit circle, so a diagonal push turns the view no further
    // than a straight one.
    if (r > 1.0f) {
        s.ax /= r;
        s.ay /= r;
        r = 1.0f;
    }
    const float cosine = std::sqrt(std::max(0.0f, 1.0f - r * r));
    // Deflections below roughly 0.045 are dropped to zero, and the axes stay unturned for this
    // frame.
    if (cosine >= 0.999f) {
        s.ax = s.ay = 0.0f;
        return;
    }
    // The axis (-ay, ax, 0) of the camera's own frame, turned into the world.
    const VECTOR4 axis = Normalised(CameraVec_Add(CameraVec_Scale(c->side, -s.ay), CameraVec_Scale(c->up, s.ax)));
    // The arc cosine over 16384 is the share of a quarter turn, so maxAngle is in angle units:
    // full deflection turns the view by exactly maxAngle, and 1820 is about 10 degrees.
    const float radians = s.maxAngle * static_cast<float>(Math_AcosToAngle(cosine)) * kRadPerAngle / 16384.0f;
    // All three axes take the same rotation, which keeps them square to one another.
    c->side = Normalised(Rotate(c->side, axis, radians));
    c->up = Normalised(Rotate(c->up, axis, radians));
    c->forward = Normalised(Rotate(c->forward, axis, radians));
}

}  // namespace

// ---- The system ----

void ReplayCameras_Init()
{
    std::memset(static_cast<void*>(&g_system), 0, sizeof(g_system));
    g_system.enabled = 1;
    // The type -1 says there was no layout before, so SetLayout takes the zoom from the view's own
    // set-up and not from the zeroed camera.
    g_system.layout.type = -1;
    ReplayCameras_SetLayout(0);
}

void ReplayCameras_Disable() { g_system.enabled = 0; }
int32_t ReplayCameras_IsEnabled() { return g_system.enabled; }
int32_t ReplayCameras_GetLayoutType() { return g_system.enabled ? g_system.layout.type : 0; }
int32_t ReplayCameras_GetViewCount() { return g_system.enabled ? g_system.layout.viewCount : 0; }
const REPLAY_VIEW_LAYOUT* ReplayCameras_GetLayout() { return &g_system.layout; }

void ReplayCameras_SetLayout(int32_t type)
{
    if (type < 0 || type >= REPLAY_VIEW_LAYOUT_COUNT) type = 0;
    const int32_t old = g_system.layout.type;
    // Moving into or out of layout 6 counts as no change, so the zoom is kept: 0 to 3 resets it,
    // while 0 to 6 carries it over. Setting the same layout again keeps it too.
    const bool changed = old != type && old != 6 && type != 6;
    const LAYOUT_ROW& row = kLayouts[type];
    REPLAY_VIEW_LAYOUT& l = g_system.layout;
    l.type = type;
    l.twoView = type == 2 || type == 3 ? 1 : 0;
    l.viewCount = row.views;
    for (int32_t i = 0; i < 3; ++i) {
        REPLAY_VIEW_ENTRY& e = l.entries[i];
        e = REPLAY_VIEW_ENTRY{};
        // Entries beyond the row's view count stay zero, and the cameras behind them are not
        // reset.
        if (i >= row.views) continue;
        e.hScale = row.e[i][0];
        e.vScale = row.e[i][1];
        e.y = row.e[i][2];
        e.x = row.e[i][3];
        e.width = row.e[i][4];
        e.height = row.e[i][5];
        e.lensScale = row.e[i][6];
        ResetView(&g_system.cameras[i], e, !changed && old >= 0);
    }
}

void ReplayCameras_EndSplitLayout()
{
    if (g_system.enabled && g_system.layout.viewCount >= 2) ReplayCameras_SetLayout(0);
}

void ReplayCameras_DrawGuides()
{
    // The framing guides are a debug aid without guide flags in any shipped layout.
}

void ReplayCameras_DrawLayoutBorders(int32_t index)
{
    if (index < 0 || index >= g_system.layout.viewCount) return;
}

// ---- One camera ----

REPLAY_CAMERA* ReplayCamera_Get(int32_t index) { return Cam(static_cast<uint32_t>(index)); }

CAMERA_VIEW* ReplayCamera_GetView(int32_t index)
{
    REPLAY_CAMERA* c = Cam(static_cast<uint32_t>(index));
    return c != nullptr ? &c->view : nullptr;
}

void ReplayCamera_StartShot(int32_t index, const REPLAY_CAMERA_SHOT* shot, int32_t sign)
{
    REPLAY_CAMERA* c = Cam(static_cast<uint32_t>(index));
    if (c == nullptr || shot == nullptr) return;
    // Saved before the shot is copied over it, because a shot with keepEye goes on from the
    // previous eye vector.
    const VECTOR4 previousEye = c->shot.eyeVector;
    c->shot = *shot;
    // An unknown eye mode falls back to the free mode, in which updates leave the target and eye
    // where they are.
    if (c->shot.eyeMode < 0 || c->shot.eyeMode >= REPLAY_EYE_MODES) c->shot.eyeMode = REPLAY_EYE_FREE;
    if (shot->keepEye) {
        c->shot.eyeVector = previousEye;
        // The fourth component is 1 when the vector is a position and 0 when it is an offset or
        // direction.
        c->shot.eyeVector.w = c->shot.eyeMode == REPLAY_EYE_FIXED || c->shot.eyeMode == REPLAY_EYE_FIXED_HEIGHT ? 1.0f : 0.0f;
    }
    // A shot without a lens value keeps the focal length that an earlier shot left here for snaps.
    if (shot->lensValue > 0.0f) c->shotFocal = shot->lensValue;
    c->minimumFocal = 0.0f;
    c->approachRate = 0.25f;
    // The wide limits amount to no bounds; the one that matters by default is the eye's lowest
    // height of 10. Stick, jitter, bump and pending snaps are not reset here and carry over into
    // the new shot.
    c->targetFloor = {-kBoxLimit, -kBoxLimit, -kBoxLimit, 0.0f};
    c->targetBoxMin = {-kBoxLimit, -kBoxLimit, -kBoxLimit, 0.0f};
    c->targetBoxMax = {kBoxLimit, kBoxLimit, kBoxLimit, 0.0f};
    c->eyeBoxMin = {-kBoxLimit, kEyeBoxLowest, -kBoxLimit, 0.0f};
    c->eyeBoxMax = {kBoxLimit, kBoxLimit, kBoxLimit, 0.0f};
    c->xFactor = 1.0f;
    c->shiftX = c->shiftY = 0.0f;
    c->yawSpeed = c->pitchSpeed = 0;
    c->dofSwitch = 0;
    c->eyeClamp = 1;
    c->blendDuration = c->zoomDuration = 0.6f;
    c->blendRemaining = c->zoomRemaining = 0.0f;
    c->sway = REPLAY_SWAY{};
    c->roll = REPLAY_ROLL{};
    c->framing = 0;
    c->rack = REPLAY_DOF_RACK{};
    c->lensSnap = 0;
    c->angleZoom = 0;
    c->zoomWaitsForBlend = 0;
    c->heading = GroundHeading;
    // Runs after the defaults so that its own settings win, and before the springs and orbit are
    // set up so that they start from what it wrote.
    if (c->shot.setup != nullptr) c->shot.setup(c);
    SeedSprings(c);
    // A yaw or pitch speed needs radius and angles as well, even when the shot does not orbit a
    // subject.
    if (c->shot.eyeMode == REPLAY_EYE_ORBIT || SpeedSet(c->yawSpeed) || SpeedSet(c->pitchSpeed)) {
        const VECTOR4& e = c->shot.eyeVector;
        c->radius = std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z);
        // Only a true orbit is mirrored by the sign: (0, 300, 400) gives yaw 0 with sign 1 and
        // half a turn with sign -1.
        const float z = c->shot.eyeMode == REPLAY_EYE_ORBIT ? e.z * static_cast<float>(sign) : e.z;
        c->yaw = Math_Atan2ToAngle(e.x, z);
        c->pitch = c->radius > 0.0f ? Math_AsinToAngle(e.y / c->radius) : 0;
        Spring1D_Init(&c->orbitSpring, c->yaw, kOrbitStiffness, kOrbitDamping);
        c->orbitTargetYaw = c->yaw;
        c->yawTracking = 0;
    }
}

void ReplayCamera_Update(int32_t index, CAMERA_VIEW* view, float dt, const VECTOR4* subject, const VECTOR4* velocity,
                         const VECTOR4* second, const VECTOR4* up, int32_t sign)
{
    ReplayCamera_UpdateWithPoints(index, view, dt, subject, subject, subject, velocity, second, up, sign);
}

void ReplayCamera_UpdateWithPoints(int32_t index, CAMERA_VIEW* view, float dt, const VECTOR4* subject,
                                   const VECTOR4* eyePoint, const VECTOR4* transitionPoint, const VECTOR4* velocity,
                                   const VECTOR4* second, const VECTOR4* up, int32_t sign)
{
    REPLAY_CAMERA* c = Cam(static_cast<uint32_t>(index));
    if (c == nullptr || subject == nullptr) return;
    if (view == nullptr) view = &c->view;
    const VECTOR4 zero = {0.0f, 0.0f, 0.0f, 0.0f};
    const VECTOR4 worldUp = up != nullptr ? *up : VECTOR4{0.0f, 1.0f, 0.0f, 0.0f};
    const VECTOR4& S = *subject;
    const VECTOR4& V = velocity != nullptr ? *velocity : zero;
    // Without a second point the subject stands in for it. In orbit the two then coincide, so the
    // yaw target is not moved.
    const VECTOR4& Q = second != nullptr ? *second : S;
    const float fsign = sign < 0 ? -1.0f : 1.0f;
    const int32_t mode = c->shot.eyeMode;
    // The negated test catches NaN as well as negative times.
    if (!(dt >= 0.0f)) dt = 0.0f;

    // 1. Target.
    VECTOR4 T = c->goalTarget;
    if (mode == REPLAY_EYE_TRANSITION) {
        T = S;
        if (c->blendRemaining > 0.0f && c->blendDuration > 0.0f && transitionPoint != nullptr) {
            // The fraction runs from 1 down to 0, so the extra offset eases out. With the subject
            // at x 100 and the transition point at 80, halfway through the target is at 110.
            const float s = c->blendRemaining / c->blendDuration;
            T = CameraVec_Add(S, CameraVec_Scale(CameraVec_Sub(S, *transitionPoint), s * s * (3.0f - 2.0f * s)));
        }
    } else if (mode != REPLAY_EYE_FREE) {
        T = CameraVec_Add(S, CameraVec_Scale(V, Springs(c)->lead));
        // The floor applies before the offset and the box after it. A subject at y 50 with floor
        // 120 and offset -20 gives 100, which just the box could still change.
        T.x = std::max(T.x, c->targetFloor.x);
        T.y = std::max(T.y, c->targetFloor.y);
        T.z = std::max(T.z, c->targetFloor.z);
        T.x += c->shot.targetOffset.x;
        T.y += c->shot.targetOffset.y;
        T.z += c->shot.targetOffset.z * fsign;
        Clamp(&T, c->targetBoxMin, c->targetBoxMax);
    }
    T.w = 1.0f;
    // 2. A long frame is taken as one of 1/30 s.
    dt = std::min(dt, kMaxStep);
    // 3. Orbit speeds.
    if (SpeedSet(c->yawSpeed) || SpeedSet(c->pitchSpeed)) {
        if (SpeedSet(c->yawSpeed)) c->yaw += static_cast<int32_t>(static_cast<float>(c->yawSpeed) * dt);
        if (SpeedSet(c->pitchSpeed)) c->pitch += static_cast<int32_t>(static_cast<float>(c->pitchSpeed) * dt);
        // Writing the vector back lets modes that read it directly, such as the offset mode,
        // circle as well.
        c->shot.eyeVector = OrbitVector(c);
    }
    // 4.
    if (c->shot.perFrame != nullptr) c->shot.perFrame(c);
    // 5. Eye.
    VECTOR4 G = c->goalEye;
    const VECTOR4& e = c->shot.eyeVector;
    switch (mode) {
    case REPLAY_EYE_FIXED:
    case REPLAY_EYE_FIXED_HEIGHT:
    case REPLAY_EYE_FIXED_2: G = e; break;
    case REPLAY_EYE_OFFSET: G = CameraVec_Add(T, Vec3(e.x, e.y, e.z * fsign)); break;
    case REPLAY_EYE_ORBIT: {
        // The direction runs from the second point to the subject, which places the eye behind the
        // subject, looking past it towards the second point.
        const float dx = S.x - Q.x, dz = S.z - Q.z;
        // Within 200 units on the ground a small movement would swing the heading widely, so the
        // previous yaw target is kept.
        if (dx * dx + dz * dz > kOrbitMinDistance * kOrbitMinDistance) {
            const int32_t h = Math_Atan2ToAngle(dx, dz);
            const int32_t diff = std::abs(AngleDiff(h, c->yaw));
            // Two thresholds keep the orbit from twitching: 8 degrees off is ignored, 12 degrees
            // starts the tracking, and it then follows until less than 1 degree remains.
            if (!c->yawTracking && diff >= kTrackStart) c->yawTracking = 1;
            if (c->yawTracking) {
                if (diff >= kTrackHold) {
                    c->orbitTargetYaw = h;
                } else {
                    c->yawTracking = 0;
                }
            }
            // The request waits until the points are far enough apart to give a heading, then puts
            // the spring straight onto it.
            if (c->reseedOrbit) {
                Spring1D_Init(&c->orbitSpring, h, kOrbitStiffness, kOrbitDamping);
                c->orbitTargetYaw = h;
                c->yawTracking = 0;
                c->reseedOrbit = 0;
            }
        }
        c->orbitSpring.target = c->orbitTargetYaw;
        Spring1D_Step(&c->orbitSpring, dt);
        c->yaw = static_cast<int16_t>(static_cast<uint16_t>(c->orbitSpring.position));
        G = CameraVec_Add(T, OrbitVector(c));
        break;
    }
    case REPLAY_EYE_SECOND_POINT: G = Q; break;
    case REPLAY_EYE_TRANSITION: G = eyePoint != nullptr ? *eyePoint : G; break;
    default: break;
    }
    // The box leaves out the transition, whose eye is supplied by the caller, and the free mode,
    // whose eye is not moved.
    if (mode != REPLAY_EYE_TRANSITION && mode != REPLAY_EYE_FREE) Clamp(&G, c->eyeBoxMin, c->eyeBoxMax);
    G.w = 1.0f;
    // 6.
    T.x *= c->xFactor;
    if (c->eyeClamp) ReplayCamera_ClampEye(&G);
    if (c->jitterRemaining > 0.0f) {
        c->jitterRemaining -= dt;
        if (c->jitterRemaining > 0.0f) {
            // The amount is in thousandths of the viewing distance: 1000 units at amount 20 give m
            // = 20, so each axis moves by 10 to 20 units either way.
            const float m = CameraVec_Distance(G, T) * c->jitterAmount * 0.001f;
            float* axis[3] = {&T.x, &T.y, &T.z};
            for (float* a : axis) {
                const float r = m * 0.5f + Rand_GlobalNextFloat() * m * 0.5f;
                *a += (Rand_GlobalNext64() & 1u) != 0 ? r : -r;
            }
            // Snapping makes the shake reach the picture unsmoothed; the springs would otherwise
            // swallow most of it.
            c->snap = 1;
        } else {
            c->jitterAmount = 0.0f;
        }
    }
    c->goalTarget = T;
    c->goalEye = G;
    // 7. Springs.
    if (mode == REPLAY_EYE_FREE) {
        // Neither target nor eye exists in this mode: the rig keeps where it was.
    } else if (c->snap) {
        // The springs are seeded again at the new pose, so nothing of their old motion drifts into
        // the picture after a cut.
        c->target = T;
        c->eye = G;
        SeedSprings(c);
    } else {
        StepSprings(c, T, G, dt);
        if (c->framing) {
            // A fast subject can leave the window in one frame. The springs then run on in small
            // steps until it is back inside or the step limit is reached.
            for (int32_t i = 0; i < kFramingSteps && OutsideWindow(c, view, T, worldUp); ++i) StepSprings(c, T, G, kFramingStep);
        }
    }
    // 8.
    const VECTOR4 toTarget = CameraVec_Sub(c->target, c->eye);
    const float d = std::sqrt(CameraVec_Dot3(toTarget, toTarget));
    // Measured to the unsmoothed target along the line of sight, so focus stays with the subject
    // while the aim lags behind.
    c->focusDistance = d > 0.0f ? CameraVec_Dot3(CameraVec_Sub(T, c->eye), toTarget) / d : 0.0f;
    // 9. Lens.
    const float zoomMm = c->lensScale * kMmPerZoom;
    if (mode == REPLAY_EYE_TRANSITION) {
        if (c->zoomRemaining > 0.0f && c->zoomDuration > 0.0f) {
            const float u = 1.0f - c->zoomRemaining / c->zoomDuration;
            // In this mode the shot's lens value is a view angle and not a focal length.
            const float angle = c->zoomStartAngle + (c->shot.lensValue - c->zoomStartAngle) * Smooth(u);
            Viewport_SetFov(view, static_cast<ANGLE16>(angle));
        }
    } else if (mode != REPLAY_EYE_FREE && zoomMm > 0.0f) {
        float f;
        if (c->snap) {
            f = c->lensSnap ? c->focalValue : c->shotFocal;
            // With a fixed frame height the lens value is the height to be filled, and 24 is the
            // height of a 36 by 24 frame: distance 1000 and height 240 need focal length 100.
            if (mode == REPLAY_EYE_FIXED_HEIGHT && f > 0.0f) f = std::max(d * 24.0f / f, c->minimumFocal);
            // The old view angle is noted before the lens changes, so that a zoom transition can
            // start from it.
            if (c->lensSnap) c->zoomStartAngle = static_cast<float>(Viewport_GetFov(view));
        } else {
            f = c->shot.lensValue;
            if (mode == REPLAY_EYE_FIXED_HEIGHT && f > 0.0f) f = std::max(d * 24.0f / f, c->minimumFocal);
            // Each update closes a share dt times rate of the gap: at 0.25 and 1/30 s that is
            // 1/120. A rate of 0 jumps straight to the wanted length.
            if (c->approachRate != 0.0f) {
                const float current = Viewport_GetAspectWidth(view) * zoomMm;
                f = current + (f - current) * dt * c->approachRate;
            }
        }
        if (f > 0.0f) {
            Viewport_SetFocalScale(view, f / zoomMm);
            c->focalValue = f;
        }
    }
    // 10. Axes and the frame shift.
    VECTOR4 side, upAxis, forward;
    Axes(c->eye, c->target, worldUp, &side, &upAxis, &forward);
    VECTOR4 eye = c->eye;
    const float widened = Viewport_GetAspectWidth(view);
    const float tall = view->focalScale * ViewAspect(view);
    // The eye slides sideways without turning, and c->eye stays unshifted so the springs do not
    // see it. With lens scale 1, a shift of 1 is half a frame: distance 1000, width factor 4 and
    // shift 0.5 move it 125 units.
    if (widened > 0.0f) eye = CameraVec_Sub(eye, CameraVec_Scale(side, c->shiftX * d / widened));
    if (tall > 0.0f) eye = CameraVec_Sub(eye, CameraVec_Scale(upAxis, c->shiftY * d / tall));
    if (c->bump.request && c->snap) {
        const float f = view->focalScale * zoomMm;
        if (f > 0.0f) {
            const float hw = d * 18.0f / f, hh = d * 12.0f / f;
            const REPLAY_BUMP& b = c->bump;
            // Faster movement widens the miss up to the limit: base 0.5, gain 0.001 and speed 300
            // with limit 0.2 give 0.7, not 0.8.
            const float p = b.base + std::min(b.limit, std::max(0.0f, b.gain * std::fabs(CameraVec_Dot3(V, side))));
            const float n = b.base + std::min(b.limit, std::max(0.0f, b.gain * std::fabs(CameraVec_Dot3(V, upAxis) +
                                                                                         CameraVec_Dot3(V, forward))));
            const float lo = c->framing ? c->framingHLow : -1.0f, hi = c->framing ? c->framingHHigh : 1.0f;
            const float lo2 = c->framing ? c->framingVLow : -1.0f, hi2 = c->framing ? c->framingVHigh : 1.0f;
            const float s = (lo + (hi - lo) * Rand_GlobalNextFloat()) * hw * p * b.scale;
            const float u = (lo2 + (hi2 - lo2) * Rand_GlobalNextFloat()) * hh * n * b.scale;
            // The aim is thrown off to a random point of the frame and the springs restart there,
            // so over the next frames the camera swings back to its subject.
            VECTOR4 aim = CameraVec_Add(eye, CameraVec_Scale(forward, d));
            aim = CameraVec_Add(aim, CameraVec_Add(CameraVec_Scale(side, s), CameraVec_Scale(upAxis, u)));
            aim.w = 1.0f;
            c->target = aim;
            Spring_Init(&c->targetSpring, &aim.x, c->targetSpring.stiffness, c->targetSpring.damping);
            const VECTOR4 swing = CameraVec_Scale(V, b.velocityFactor);
            // Set after Spring_Init, which leaves the spring at rest and would wipe the swing.
            c->targetSpring.velocity[0] = swing.x;
            c->targetSpring.velocity[1] = swing.y;
            c->targetSpring.velocity[2] = swing.z;
            Spring_Init(&c->followSpring, &aim.x, kFollowStiffness, kFollowDamping);
            Axes(eye, aim, worldUp, &side, &upAxis, &forward);
        }
    }
    // Cleared whether or not it was used, so a bump requested without a snap is lost instead of
    // waiting for a later cut.
    c->bump.request = 0;
    // 11. Blend.
    c->blendRemaining = std::max(c->blendRemaining - dt, 0.0f);
    // With zoomWaitsForBlend the zoom clock stands still until the pose blend has run out.
    if (!(c->zoomWaitsForBlend && c->blendRemaining > 0.0f)) c->zoomRemaining = std::max(c->zoomRemaining - dt, 0.0f);
    // A cut ends both transitions, except that a lens snap lets the zoom run on from the angle
    // noted above.
    if (c->snap) {
        c->blendRemaining = 0.0f;
        if (!c->lensSnap) c->zoomRemaining = 0.0f;
    }
    if (c->blendRemaining > 0.0f && c->blendDuration > 0.0f) {
        // The saved pose stays frozen while the other end is the live camera, so the blend lands
        // on a moving shot. With 0.3 s left of 0.6 the mix is one half.
        const float k = Smooth(1.0f - c->blendRemaining / c->blendDuration);
        eye = CameraVec_Lerp(c->savedEye, eye, k);
        side = Normalised(CameraVec_Lerp(c->savedSide, side, k));
        upAxis = Normalised(CameraVec_Lerp(c->savedUp, upAxis, k));
        forward = Normalised(CameraVec_Lerp(c->savedForward, forward, k));
    }
    // 12. Zoom transition of the view angle.
    if (c->zoomRemaining > 0.0f && c->zoomDuration > 0.0f && mode != REPLAY_EYE_TRANSITION) {
        const float u = 1.0f - c->zoomRemaining / c->zoomDuration;
        float angle;
        // An angle zoom runs evenly to the angle of the shot's lens, twice the arc tangent of 18
        // over the focal length at lens scale 1: 90 degrees for 18. The other kind eases towards
        // whatever angle the view has now.
        if (c->angleZoom && c->shot.lensValue > 0.0f) {
            const float end = 2.0f * static_cast<float>(Math_AtanToAngle(zoomMm / c->shot.lensValue));
            angle = c->zoomStartAngle + (end - c->zoomStartAngle) * u;
        } else {
            angle = c->zoomStartAngle + (static_cast<float>(Viewport_GetFov(view)) - c->zoomStartAngle) * Smooth(u);
        }
        Viewport_SetFov(view, static_cast<ANGLE16>(angle));
    }
    // 13. Sway and roll.
    if (c->sway.enabled && c->sway.period > 0.0f) {
        REPLAY_SWAY& w = c->sway;
        const float theta = 360.0f * (w.clock / w.period);
        float amp = 0.0f;
        // Pattern 0 traces an ellipse. Pattern 1 shrinks to nothing at 45, 135, 225 and 315
        // degrees, giving four lobes. Pattern 2 runs from 1.5 times the amplitude at 0 degrees to
        // -0.5 times at 180, giving a loop within a loop.
        if (w.pattern == 0) amp = w.amplitude;
        if (w.pattern == 1) amp = w.amplitude * std::sqrt(std::fabs(std::cos(2.0f * theta * kRadPerDegree)));
        if (w.pattern == 2) amp = w.amplitude * (std::cos(theta * kRadPerDegree) + 0.5f);
        const float x = amp * std::cos((w.startAngle + theta) * kRadPerDegree) * w.xScale;
        const float y = amp * std::sin((w.startAngle + theta) * kRadPerDegree) * w.yScale;
        VECTOR4 aim = CameraVec_Add(eye, CameraVec_Scale(forward, kSwayReach));
        aim = CameraVec_Add(aim, CameraVec_Add(CameraVec_Scale(side, x), CameraVec_Scale(upAxis, y)));
        Axes(eye, aim, upAxis, &side, &upAxis, &forward);
        w.clock -= dt;
        // The clock counts down, and repeat holds the periods still to come: 2.5 gives two full
        // ones, then half a period, and then the sway rests at angle 0.
        if (w.clock < 0.0f) {
            if (w.repeat >= 1.0f) {
                w.repeat -= 1.0f;
                w.clock = w.period;
            } else if (w.repeat > 0.0f) {
                w.clock = w.repeat * w.period;
                w.repeat = 0.0f;
            } else {
                w.clock = 0.0f;
            }
        }
    }
    if (c->roll.enabled) {
        REPLAY_ROLL& r = c->roll;
        float degrees = r.end;
        // Modes 0 and 1 turn evenly from start to end, the rest hold the end: from 0 to 10 degrees
        // with 0.5 s left of 2 gives 7.5. Modes 1 and 3 add a fresh random shake each update.
        if ((r.mode == 0 || r.mode == 1) && r.duration > 0.0f) degrees = r.start + (r.end - r.start) * (1.0f - r.remaining / r.duration);
        if (r.mode == 1 || r.mode == 3) degrees += (Rand_GlobalNextFloat() * 2.0f - 1.0f) * r.amplitude;
        upAxis = Normalised(Rotate(upAxis, forward, degrees * kRadPerDegree));
        side = Normalised(CameraVec_Cross(forward, upAxis));
        r.remaining = std::max(r.remaining - dt, 0.0f);
    }
    // 14.
    if (c->blendRemaining <= 0.0f) {
        c->savedEye = eye;
        c->savedSide = side;
        c->savedUp = upAxis;
        c->savedForward = forward;
    }
    if (c->zoomRemaining <= 0.0f) c->zoomStartAngle = static_cast<float>(Viewport_GetFov(view));
    // 15. Stick control.
    c->side = side;
    c->up = upAxis;
    c->forward = forward;
    // The stick turns the camera's axes after the pose was saved, so its deflection is not built
    // into the next blend.
    Stick(c, dt);
    // 16.
    eye.w = 1.0f;
    View_SetCameraAxes(view, &eye, &c->forward, &c->up, &c->side);
    // The camera keeps a copy of an outside view, because the focal length accessor and later
    // updates without a view read the camera's own.
    if (view != &c->view) c->view = *view;
    // 17.
    DepthOfField(c, index, view, dt);
    // 18.
    c->snap = 0;
    c->lensSnap = 0;
}

// ---- Accessors ----

const VECTOR4* ReplayCamera_GetEye(int32_t index)
{
    // This is the eye as the springs left it; the frame shift and the blend go to the view alone.
    REPLAY_CAMERA* c = Cam(static_cast<uint32_t>(index));
    return c != nullptr ? &c->eye : nullptr;
}

const VECTOR4* ReplayCamera_GetTarget(int32_t index)
{
    REPLAY_CAMERA* c = Cam(static_cast<uint32_t>(index));
    return c != nullptr ? &c->target : nullptr;
}

ANGLE16 ReplayCamera_GetHeading(int32_t index)
{
    REPLAY_CAMERA* c = Cam(static_cast<uint32_t>(index));
    if (c == nullptr) return 0;
    return c->heading != nullptr ? c->heading(index) : GroundHeading(index);
}

int32_t ReplayCamera_GetPitch(int32_t index)
{
    REPLAY_CAMERA* c = Cam(static_cast<uint32_t>(index));
    return c != nullptr ? c->pitch : 0;
}

float ReplayCamera_GetDistance(int32_t index)
{
    REPLAY_CAMERA* c = Cam(static_cast<uint32_t>(index));
    return c != nullptr ? CameraVec_Distance(c->eye, c->target) : 0.0f;
}

float ReplayCamera_GetFocalLength(int32_t index)
{
    REPLAY_CAMERA* c = Cam(static_cast<uint32_t>(index));
    return c != nullptr ? c->view.focalScale * c->lensScale * kMmPerZoom : 0.0f;
}

int32_t ReplayCamera_GetEyeMode(int32_t camera)
{
    REPLAY_CAMERA* c = Cam(static_cast<uint32_t>(camera));
    return c != nullptr ? c->shot.eyeMode : 0;
}

int32_t ReplayCamera_GetSnap(int32_t index)
{
    REPLAY_CAMERA* c = Cam(static_cast<uint32_t>(index));
    return c != nullptr ? c->snap : 0;
}

// ---- Requests and setters ----

void ReplayCamera_Snap(int32_t camera)
{
    if (REPLAY_CAMERA* c = Cam(static_cast<uint32_t>(camera))) c->snap = 1;
}

void ReplayCamera_SnapLens(int32_t camera)
{
    if (REPLAY_CAMERA* c = Cam(static_cast<uint32_t>(camera))) c->lensSnap = 1;
}

void ReplayCamera_SetAimJitter(int32_t camera, float seconds, float amount)
{
    REPLAY_CAMERA* c = Cam(static_cast<uint32_t>(camera));
    // An infinite time would never run out, so values that are not finite are refused and the
    // running jitter stays.
    if (c == nullptr || !std::isfinite(seconds) || !std::isfinite(amount)) return;
    c->jitterRemaining = seconds;
    c->jitterAmount = amount;
}

void ReplayCamera_SetDepthOfField(int32_t camera, int32_t on)
{
    if (REPLAY_CAMERA* c = Cam(static_cast<uint32_t>(camera))) c->dofSwitch = on != 0 ? 1 : 0;
}

void ReplayCamera_StartRack(int32_t camera, int32_t direction, float duration, float blend, float rate)
{
    REPLAY_CAMERA* c = Cam(static_cast<uint32_t>(camera));
    if (c == nullptr) return;
    // Remaining and duration start equal, which DepthOfField takes as the sign of the opening
    // frame. A duration of zero or less leaves the rack off.
    c->rack = {duration, duration, 0.0f, blend, rate, direction != 0 ? 1 : 0, duration > 0.0f ? 1 : 0};
}

void ReplayCamera_SetTargetFloorY(int32_t camera, float y)
{
    if (REPLAY_CAMERA* c = Cam(static_cast<uint32_t>(camera))) c->targetFloor.y = y;
}

void ReplayCamera_SetYawSpeed(int32_t camera, int32_t speed)
{
    if (REPLAY_CAMERA* c = Cam(static_cast<uint32_t>(camera))) c->yawSpeed = speed;
}

void ReplayCamera_ScaleEyeZ(int32_t camera, float factor)
{
    if (REPLAY_CAMERA* c = Cam(static_cast<uint32_t>(camera))) c->shot.eyeVector.z *= factor;
}

void ReplayCamera_SetStick(int32_t camera, int32_t enableX, int32_t enableY, int32_t slot, int32_t choice, float gain,
                           float maxAngle)
{
    REPLAY_CAMERA* c = Cam(static_cast<uint32_t>(camera));
    if (c == nullptr || slot < 0 || slot >= INPUT_SLOT_COUNT || !std::isfinite(gain) || !std::isfinite(maxAngle)) return;
    // Clearing the whole state recentres the view, since the previous deflection goes with it.
    c->stick = REPLAY_STICK{};
    c->stick.enableX = enableX != 0 ? 1 : 0;
    c->stick.enableY = enableY != 0 ? 1 : 0;
    c->stick.slot = slot;
    c->stick.choice = choice == 1 ? 1 : 0;
    c->stick.gain = gain;
    c->stick.maxAngle = maxAngle;
}

// ---- Director commands ----

void ReplayCamera_StartBlend(float seconds, uint32_t camera)
{
    REPLAY_CAMERA* c = Cam(camera & 0xFFu);
    if (c == nullptr) return;
    // The duration is later a divisor, so it is kept at 0.001 s or more; a value that is not
    // finite becomes that minimum.
    const float t = std::isfinite(seconds) ? std::max(seconds, 0.001f) : 0.001f;
    c->blendDuration = c->blendRemaining = t;
}

void ReplayCamera_StartZoomTransition(float seconds, uint32_t camera)
{
    REPLAY_CAMERA* c = Cam(camera & 0xFFu);
    if (c == nullptr) return;
    const float t = std::isfinite(seconds) ? std::max(seconds, 0.001f) : 0.001f;
    c->zoomDuration = c->zoomRemaining = t;
}

void ReplayCamera_SetZoomRate(float rate, uint32_t camera)
{
    REPLAY_CAMERA* c = Cam(camera & 0xFFu);
    if (c != nullptr && std::isfinite(rate)) c->approachRate = rate;
}

void ReplayCamera_SetEyeOffset(uint32_t x, uint32_t y, uint32_t z, uint32_t camera)
{
    REPLAY_CAMERA* c = Cam(camera & 0xFFu);
    if (c == nullptr) return;
    if (Word(x) != REPLAY_CAMERA_KEEP) c->shot.eyeVector.x = CourtSide(Word(x));
    if (Word(z) != REPLAY_CAMERA_KEEP) c->shot.eyeVector.z = Word(z);
    // Height comes last because an orbiting camera derives its radius from all three components,
    // so x and z must already be in place.
    if (Word(y) != REPLAY_CAMERA_KEEP) SetEyeY(c, Word(y));
}

void ReplayCamera_MoveTargetOffset(uint32_t x, uint32_t y, uint32_t z, uint32_t camera)
{
    REPLAY_CAMERA* c = Cam(camera & 0xFFu);
    if (c == nullptr) return;
    if (Word(x) != REPLAY_CAMERA_KEEP) c->shot.targetOffset.x += CourtSide(Word(x));
    if (Word(y) != REPLAY_CAMERA_KEEP) c->shot.targetOffset.y += Word(y);
    // Added unflipped, because the update applies the sign to the target's z offset itself.
    if (Word(z) != REPLAY_CAMERA_KEEP) c->shot.targetOffset.z += Word(z);
}

void ReplayCamera_MoveEyeOffset(uint32_t x, uint32_t y, uint32_t z, uint32_t camera)
{
    REPLAY_CAMERA* c = Cam(camera & 0xFFu);
    if (c == nullptr) return;
    if (Word(x) != REPLAY_CAMERA_KEEP) c->shot.eyeVector.x += CourtSide(Word(x));
    // Unlike the plain setter, a move along z is multiplied by the attack direction before it is
    // added.
    if (Word(z) != REPLAY_CAMERA_KEEP)
        c->shot.eyeVector.z += static_cast<float>(Word(z)) * static_cast<float>(Replay_GetAttackDirection());
    if (Word(y) != REPLAY_CAMERA_KEEP) SetEyeY(c, c->shot.eyeVector.y + Word(y));
}

void ReplayCamera_SetFrameShiftY(uint32_t percent, uint32_t camera)
{
    if (REPLAY_CAMERA* c = Cam(camera & 0xFFu)) c->shiftY = static_cast<float>(Word(percent)) * 0.01f;
}

void ReplayCamera_SetFrameHeight(uint32_t height, uint32_t camera)
{
    REPLAY_CAMERA* c = Cam(camera & 0xFFu);
    const float h = static_cast<float>(Word(height));
    if (c == nullptr || !(h > 0.0f)) return;  // a frame of no height has no focal length
    if (c->shot.eyeMode == REPLAY_EYE_FIXED_HEIGHT) {
        c->shot.lensValue = h;
    } else {
        const VECTOR4& e = c->shot.eyeVector;
        // Other modes get a focal length worked out once from the length of the eye vector: 500
        // units and height 120 give 100. It does not follow later changes of distance.
        c->shot.lensValue = std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z) * 24.0f / h;
    }
    c->shotFocal = c->shot.lensValue;
}

void ReplayCamera_SetLead(uint32_t hundredths, uint32_t camera)
{
    if (REPLAY_CAMERA* c = Cam(camera & 0xFFu)) ApplyLead(c, static_cast<float>(Word(hundredths)) * 0.01f);
}

void ReplayCamera_SetTargetSpring(float stiffness, float damping, uint32_t camera)
{
    REPLAY_CAMERA* c = Cam(camera & 0xFFu);
    if (c == nullptr || !std::isfinite(stiffness) || !std::isfinite(damping) || stiffness < 0.0f || damping < 0.0f) return;
    // Restarts the running spring at the current target. The values are not stored with the shot,
    // so a snap or a new shot brings back the shot's own.
    Spring_Init(&c->targetSpring, &c->target.x, stiffness, damping);
}

void ReplayCamera_SetEyeClamp(uint32_t flag, uint32_t camera)
{
    // The low byte must be exactly 1 to switch the clamp on; 2 switches it off.
    if (REPLAY_CAMERA* c = Cam(camera & 0xFFu)) c->eyeClamp = (flag & 0xFFu) == 1 ? 1 : 0;
}

void ReplayCamera_SetAngleZoom(uint32_t flag, uint32_t camera)
{
    if (REPLAY_CAMERA* c = Cam(camera & 0xFFu)) c->angleZoom = (flag & 0xFFu) == 1 ? 1 : 0;
}

void ReplayCamera_StopFraming(uint32_t camera, uint32_t restoreLead)
{
    REPLAY_CAMERA* c = Cam(camera & 0xFFu);
    if (c == nullptr) return;
    c->framing = 0;
    // The saved lead is in hundredths, as StartFraming stored it, so 25 comes back as 0.25.
    if ((restoreLead & 0xFFu) == 1) ApplyLead(c, c->savedLead * 0.01f);
}

void ReplayCamera_StartFraming(uint32_t camera, float a, float b, float c2, float d, uint32_t zeroLead)
{
    REPLAY_CAMERA* c = Cam(camera & 0xFFu);
    if (c == nullptr || !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c2) || !std::isfinite(d)) return;
    c->framing = 1;
    c->framingHLow = a;
    c->framingHHigh = b;
    // The vertical pair arrives high first, the other way round from the horizontal pair.
    c->framingVHigh = c2;
    c->framingVLow = d;
    if ((zeroLead & 0xFFu) == 1) {
        // Read before ApplyLead overwrites it with zero. Without a lead the window is judged
        // against the subject's own position and not a point ahead of it.
        c->savedLead = Springs(c)->lead * 100.0f;
        ApplyLead(c, 0.0f);
    }
}
