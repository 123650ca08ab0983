/*
 * Keeps an orbit camera as a target point, a distance and two angles, and derives the eye from
 * them. OrbitCamera_Update lets Input change target, angles, distance and mode from the pad,
 * keyboard and mouse, then Resolve applies the limits, places the eye and eases the smoothed
 * copies. OrbitCamera_Start must run first, since it sets the config and controls both steps read;
 * on a cleared camera an update does nothing. The floor marker is one pointer shared by all
 * cameras, looked up again at each start.
 */
#include "basketball/code/orbitcamera.h"

#include <cfloat>
#include <cstring>

#include "common/code/animation/gamemath.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/online/inputsync.h"
#include "gfx/scenenode.h"
#include "platform/controller.h"
#include "zqresource/resource.h"

namespace {

constexpr NAME_HASH kMarkerScene = 0xC841436Fu;
constexpr int32_t kWheel = 16;
constexpr int32_t kMouseX = 14;
constexpr int32_t kMouseY = 15;
constexpr int32_t kMousePanInput = 73;
constexpr uint32_t kMouseTurnButton = 0x10000000u;

// The values are positional and must follow the field order of ORBIT_CAMERA_CONFIG. FLT_MAX limits
// leave target and eye free, and a widening height of FLT_MAX keeps the widening step in Resolve
// from running.
const ORBIT_CAMERA_CONFIG kDefaultConfig = {
    8.0f,    50.0f,    10000.0f, 1.0f,   // easing, distance range, zoom rate
    -16020,  16020,    16384,    16384,  // pitch range, pitch and yaw speed
    1224.0f, 60.0f,    100.0f,           // move speed, pan factor, lock radius
    FLT_MAX, -FLT_MAX,                   // target x
    FLT_MAX, 0.0f,     -FLT_MAX,         // target y, free height
    FLT_MAX, -FLT_MAX,                   // target z
    FLT_MAX, -FLT_MAX,                   // eye x
    FLT_MAX, -FLT_MAX,                   // eye height
    FLT_MAX, -FLT_MAX,                   // eye z
    FLT_MAX, 0.0f,     0.0f,             // widening
    6.0f,    8.5f,                       // distance factors
};

// The last value, the pan mask, is 0, so with these controls the stick turns the camera and never
// moves the target.
const ORBIT_CAMERA_CONTROLS kDefaultControls = {0.35f, 0x10u, 0x08u, 0, 1, 0x2000u, 0x1000u, 0x400u, 0x800u, 0x40u, 0x80u, 0u};

SCENE_NODE* g_marker;

float Clamp(float v, float lo, float hi)
{
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

int32_t ClampInt(int32_t v, int32_t lo, int32_t hi)
{
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

// Distance is limited before anything divides by it, and the height limits come before the
// horizontal eye position, because they may change the pitch that position is built from. Yaw has
// no limit.
void Resolve(ORBIT_CAMERA* c, float dt, int32_t snap)
{
    const ORBIT_CAMERA_CONFIG& k = *c->config;
    c->distance = Clamp(c->distance, k.minDistance, k.maxDistance);
    c->pitch = ClampInt(c->pitch, k.minPitch, k.maxPitch);
    c->target.x = Clamp(c->target.x, k.targetXMin, k.targetXMax);
    c->target.y = Clamp(c->target.y, k.targetYMin, k.targetYMax);
    c->target.z = Clamp(c->target.z, k.targetZMin, k.targetZMax);
    float height = c->target.y + Math_SinAngle16(c->pitch) * c->distance;
    // The height limit bends the pitch rather than the distance: with the target at height 0, a
    // distance of 1000 and a minimum of 100, the pitch becomes the angle whose sine is 0.1.
    if (height < k.eyeHeightMin) {
        c->pitch = Math_AsinToAngle((k.eyeHeightMin - c->target.y) / c->distance);
        height = k.eyeHeightMin;
    }
    if (height > k.eyeHeightMax) {
        c->pitch = Math_AsinToAngle((k.eyeHeightMax - c->target.y) / c->distance);
        height = k.eyeHeightMax;
    }
    const float h = Math_CosAngle16(c->pitch) * c->distance;
    float eyeX = c->target.x - Math_SinAngle16(c->yaw) * h;
    float eyeZ = c->target.z - Math_CosAngle16(c->yaw) * h;
    float xMin = k.eyeXMin, xMax = k.eyeXMax, zMin = k.eyeZMin, zMax = k.eyeZMax;
    // Above the widening height the horizontal box grows on both sides: 200 over it with an
    // xWidening of 0.5 moves each x limit out by 100.
    if (height > k.wideningHeight) {
        const float e = height - k.wideningHeight;
        xMin -= e * k.xWidening;
        xMax += e * k.xWidening;
        zMin -= e * k.zWidening;
        zMax += e * k.zWidening;
    }
    c->eye = VECTOR4{Clamp(eyeX, xMin, xMax), height, Clamp(eyeZ, zMin, zMax), 1.0f};
    if (snap) {
        c->smoothedTarget = c->target;
        c->smoothedEye = c->eye;
        return;
    }
    // Part of the remaining gap is closed each frame: an easing rate of 8 at 1/60 s gives about
    // 0.13, so a gap of 100 shrinks to about 87.
    const float rate = k.easingRate * dt;
    const auto ease = [rate](VECTOR4* s, const VECTOR4& to) {
        s->x += (to.x - s->x) * rate;
        s->y += (to.y - s->y) * rate;
        s->z += (to.z - s->z) * rate;
        s->w += (to.w - s->w) * rate;
    };
    ease(&c->smoothedTarget, c->target);
    ease(&c->smoothedEye, c->eye);
}

// The candidate nearest the target across the floor; -1 when none lies within the lock radius.
int32_t NearestCandidate(const ORBIT_CAMERA* c, const VECTOR4* points, int32_t count)
{
    int32_t best = -1;
    float bestSq = FLT_MAX;
    for (int32_t i = 0; i < count; ++i) {
        const float dx = points[i].x - c->target.x, dz = points[i].z - c->target.z;
        const float sq = dx * dx + dz * dz;
        if (sq < bestSq) {
            bestSq = sq;
            best = i;
        }
    }
    const float r = c->config->lockRadius;
    return best >= 0 && r * r >= bestSq ? best : -1;
}

void Input(ORBIT_CAMERA* c, int32_t slot, float dt, const VECTOR4* points, int32_t count)
{
    const ORBIT_CAMERA_CONFIG& k = *c->config;
    const ORBIT_CAMERA_CONTROLS& p = *c->controls;
    const bool blocked = c->inputBlocked != 0;
    const uint32_t held = blocked ? 0u : InputSync_GetHeldButtons(slot, INPUT_LAYER_APPLIED);
    // A button already down when the camera starts is ignored until it has been seen up once.
    // While input is blocked all buttons read as up, so one held through the block works as soon
    // as it ends.
    c->releasedButtons |= ~held;
    const uint32_t b = held & c->releasedButtons;

    if (b & p.zoomIn) c->distance -= dt * c->distance * k.zoomRate;
    if (b & p.zoomOut) c->distance += dt * c->distance * k.zoomRate;
    if (!blocked)
        c->distance += c->distance * dt * (InputSync_GetAnalogButton(slot, INPUT_LAYER_APPLIED, kWheel) * -4.0f) * k.zoomRate;

    const float sx = blocked ? 0.0f : InputSync_GetAnalogButton(slot, INPUT_LAYER_APPLIED, p.stickX);
    const float sy = blocked ? 0.0f : InputSync_GetAnalogButton(slot, INPUT_LAYER_APPLIED, p.stickY);

    float move = k.moveSpeed;
    // Movement slows close to the target: factor 6 gives 0.6 of the speed at distance 1000, the
    // floor of 0.3 from 500 down and the ceiling of 1.3 from about 2167 up. A factor of 0 turns
    // the scaling off.
    if (k.moveDistanceFactor != 0.0f) move *= Clamp(c->distance * k.moveDistanceFactor * 0.0001f, 0.3f, 1.3f);
    float turn = 1.0f;
    if (k.turnDistanceFactor != 0.0f) turn = Clamp(c->distance * k.turnDistanceFactor * 0.0001f, 0.8f, 1.3f);

    VECTOR4 v = {0.0f, 0.0f, 0.0f, 0.0f};
    VECTOR4 u = {0.0f, 0.0f, 0.0f, 0.0f};
    if (p.deadZone * p.deadZone < sx * sx + sy * sy) {
        if (b & p.pan) {
            v.x = -sx * dt * k.panFactor;
            v.z = sy * dt * k.panFactor;
        } else {
            c->yaw += Math_FloatToInt(turn * sx * dt * static_cast<float>(k.yawSpeed));
            c->pitch += Math_FloatToInt(sy * dt * turn * static_cast<float>(k.pitchSpeed));
        }
    }
    if (!blocked && InputSync_IsSlotActive(slot)) {
        const int32_t pad = InputSync_GetSlotPad(slot);
        if (Controller_PortIsKeyboardMouse(pad)) {
            const float mx = InputSync_GetAnalogButton(slot, INPUT_LAYER_APPLIED, kMouseX);
            const float my = InputSync_GetAnalogButton(slot, INPUT_LAYER_APPLIED, kMouseY);
            if (Controller_IsRawInputHeld(pad, kMousePanInput)) {
                u.x -= mx * dt * move * k.panFactor;
                u.z -= my * dt * move * k.panFactor;
            }
            if (b & kMouseTurnButton) {
                c->yaw -= Math_FloatToInt(mx * dt * 100.0f * static_cast<float>(k.yawSpeed));
                c->pitch += Math_FloatToInt(my * dt * 100.0f * static_cast<float>(k.pitchSpeed));
            }
        }
    }
    if (b & p.moveXForward) v.x += 1.0f;
    if (b & p.moveXBackward) v.x -= 1.0f;
    if (b & p.raise) v.y += 1.0f;
    if (b & p.lower) v.y -= 1.0f;
    if (b & p.moveZForward) v.z += 1.0f;
    if (b & p.moveZBackward) v.z -= 1.0f;

    // Only sideways motion breaks a lock; raising or lowering alone changes the height of a locked
    // target and keeps it locked.
    const bool horizontal = v.x != 0.0f || v.z != 0.0f || u.x != 0.0f || u.z != 0.0f;
    const bool moved = horizontal || v.y != 0.0f || v.w != 0.0f || u.y != 0.0f || u.w != 0.0f;
    if (moved) {
        if (c->mode == ORBIT_MODE_LOCKED && horizontal) c->target.y = k.freeHeight;
        if (c->mode != ORBIT_MODE_NONE && horizontal) c->mode = ORBIT_MODE_MOVING;
        // Keys and stick are summed and brought to one length, so a diagonal is no faster than a
        // straight move; the mouse pan in u already carries its own length and is added unscaled.
        Math_Vec4ScaleToLength(&v, &v, move * dt);
        Math_RotateAboutY(&v, &v, c->yaw);
        Math_RotateAboutY(&u, &u, c->yaw);
        c->target.x += v.x + u.x;
        c->target.y += v.y + u.y;
        c->target.z += v.z + u.z;
        c->target.w += v.w + u.w;
    } else if (c->mode == ORBIT_MODE_MOVING) {
        // The first frame without movement decides between locked and free. A free camera is not
        // tested again until it has been moved sideways.
        const int32_t nearest = NearestCandidate(c, points, count);
        if (nearest >= 0) {
            c->mode = ORBIT_MODE_LOCKED;
            c->lockIndex = nearest;
            c->target = points[nearest];
        } else {
            c->mode = ORBIT_MODE_FREE;
        }
    }
    // A lock whose index lies outside this frame's points stays locked, and the target holds its
    // last place.
    if (c->mode == ORBIT_MODE_LOCKED && c->lockIndex < count && c->lockIndex >= 0) {
        const VECTOR4& point = points[c->lockIndex];
        c->target.x = point.x;
        c->target.z = point.z;
        // A raised or lowered locked target keeps its height until the candidate's own changes.
        if (point.y != c->lastLockPoint.y) c->target.y = point.y;
        c->lastLockPoint = point;
    }
}

}  // namespace

const ORBIT_CAMERA_CONFIG* OrbitCamera_GetDefaultConfig() { return &kDefaultConfig; }
const ORBIT_CAMERA_CONTROLS* OrbitCamera_GetDefaultControls() { return &kDefaultControls; }

void OrbitCamera_Clear(ORBIT_CAMERA* camera) { std::memset(camera, 0, sizeof *camera); }

void OrbitCamera_Start(ORBIT_CAMERA* camera, int32_t lockIndex, float distance, int32_t yaw, int32_t pitch,
                       const ORBIT_CAMERA_CONFIG* config, const ORBIT_CAMERA_CONTROLS* controls)
{
    g_marker = nullptr;
    auto* scene = static_cast<MODEL_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, kMarkerScene, RESOURCE_TYPE_SCNE, nullptr, 0}));
    if (scene != nullptr) g_marker = Scene_FindTextByName(scene, u"ball");
    const VECTOR4 origin = {0.0f, 0.0f, 0.0f, 1.0f};
    camera->target = camera->eye = camera->smoothedTarget = camera->smoothedEye = camera->lastLockPoint = origin;
    camera->distance = distance;
    camera->yaw = yaw;
    camera->pitch = pitch;
    camera->config = config != nullptr ? config : &kDefaultConfig;
    camera->controls = controls != nullptr ? controls : &kDefaultControls;
    // The first update snaps too. The Resolve below works with the target at the origin, and only
    // the first update has the points to move it to the locked candidate, so without this the view
    // would glide over from the origin.
    camera->snapNext = 1;
    camera->releasedButtons = 0;
    camera->inputBlocked = 0;
    camera->mode = lockIndex >= 0 ? ORBIT_MODE_LOCKED : ORBIT_MODE_MOVING;
    camera->lockIndex = lockIndex >= 0 ? lockIndex : 0;
    Resolve(camera, 0.0f, 1);
}

void OrbitCamera_Update(ORBIT_CAMERA* camera, int32_t slot, float dt, const VECTOR4* points, int32_t count)
{
    if (camera->config == nullptr || camera->controls == nullptr) return;  // never started
    const int32_t snap = camera->snapNext;
    camera->snapNext = 0;
    Input(camera, slot, dt, points, points != nullptr ? count : 0);
    Resolve(camera, dt, snap);
}

void OrbitCamera_DrawMarker(const ORBIT_CAMERA* camera)
{
    if (g_marker == nullptr) return;
    MATRIX4 m{};
    m.m[0][0] = m.m[1][1] = m.m[2][2] = m.m[3][3] = 1.0f;
    // Only x and z are taken, so the marker stays at height 0 however high the target is.
    m.m[3][0] = camera->target.x;
    m.m[3][2] = camera->target.z;
    g_marker->local = m;
    SceneNode_ResetBones(g_marker);
    SceneNode_UpdateMatrices(g_marker);
    SceneNode_Draw(g_marker);
}
