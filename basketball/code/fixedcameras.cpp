/*
 * Places two families of court cameras: one keeps a tabulated viewing angle beside its subject,
 * the other slides its eye along tabulated paths. A getter picks a constant table, Register copies
 * it into a pool slot of the current user, and Update then runs per frame. Update times the turn
 * after a change of play direction, springs a subject point, lets Place compute eye and look-at,
 * and applies framing before filling the output block. Both steps share the instance's direction,
 * fraction and springs, and both read the global cut request, which makes springs jump instead of
 * glide. Table lengths are metres, multiplied by 100 on use.
 */
#include "basketball/code/fixedcameras.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/cameralayer.h"
#include "basketball/code/gamestate.h"
#include "common/code/camera/cameracurve.h"
#include "common/code/display/display.h"
#include "common/code/online/inputsync.h"

namespace {

// Seconds for which HeldMode keeps reporting an older mode, and for which a change of play
// direction forces mode 4.
constexpr float kHold = 0.5f;
constexpr float kCourtMargin = 200.0f;
constexpr float kDegrees = 0.0174532924f;

// ---- Fixed-angle tables ----

struct FIXED_ROW {
    // Three-value curves read through BroadcastCameras_Curve. The depth limits and yawOffset are
    // read at the fraction across the court, yawScale at the fraction along it.
    float upper[3], lower[3], yawOffset[3], yawScale[3];
    int32_t turnOffsets;
    // The eye height starts at base, or at the subject if that is higher, gains added, and is then
    // capped at ceiling.
    float lateral0, lateral1, base, ceiling, added;
    float lateralOffset, depthOffset, extraDepth;
    float yaw, pitch, fov;
    int32_t arc;
    float swing;
    float fov0;  // framing state 0's fields of view
    BROADCAST_FRAMING_STATE half;
    // Change per step of slider B, in the order ApplySettings consumes it: added height, pitch,
    // depth offset, then the two lateral limits.
    float stepB[5];
    // Change per step of slider A: field of view, lateral offset, depth offset, lower and upper
    // depth limits, pitch, then the two lateral limits.
    float stepA[8];
};

// Repeats one value to make a curve that does not vary over the court.
#define F3(a) {a, a, a}
// The getters below address these rows by index, so inserting or reordering a row means changing
// them, and the count of 8 in FIXED_TABLES and its loop, together.
const FIXED_ROW kFixedRows[] = {
    // camera 3, rows 0 to 2
    {F3(-1.333f), F3(-21), {7, 0, -7}, {1, 1, 1}, 0, -5, 5, 2.5f, 9.5f, 2.9f, 0, -8, -7, 90, 21.5f, 58, 1, 0.8f, 60,
     {{0, 6, -1}, 0, {0, -0.4f, 1, 0}, 1, 36, 36, 0}, {0.3f, 1.5f, 0, 0, 0}, {-4, 0, -0.5f, -0.5f, -0.333f, -1, 0, 0}},
    {F3(-1), F3(-20.5f), F3(0), {1, 1, 1}, 0, -5, 5, 2.5f, 9.5f, 2, 0, -6, -7, 90, 18, 55, 1, 0.8f, 55,
     {{0, 6, -1}, 0, {0, -0.4f, 1, 0}, 1, 36, 36, 0}, {0.3f, 1.5f, 0, 0, 0}, {-4, 0, -0.5f, -0.5f, -0.333f, -1, 0, 0}},
    {F3(3), F3(-20.5f), F3(0), {1, 1, 1}, 0, -5, 5, 2.5f, 9.5f, 0.5f, 0, -7.5f, -7, 90, 10, 45, 1, 0.8f, 45,
     {{0, 2, -2}, 0, {0, 0, 1, 0}, 0.8f, 45, 45, 0}, {0.3f, 1.5f, 0, 0, 0}, {-4, 0, -0.5f, -0.5f, -0.333f, -1, 0, 0}},
    // camera 4
    {F3(-2), F3(-22), F3(0), {1, 1, 1}, 0, -4, 4, 2.5f, 9.5f, 5, 0, -9.5f, -6, 90, 30, 50, 1, 0.8f, 50,
     {{0, 7.5f, -2}, 0, {0, -0.5f, 1, 0}, 1, 35, 35, 0}, {0.2f, 0.6f, 0, 0, 0}, {-3, 0, -0.68f, -0.7f, -0.9f, -1.5f, 0, 0}},
    // camera 5
    {{5.5f, 4, 4}, {-17, -18.5f, -18.5f}, F3(0), {1, 1, 1}, 0, -12.5f, -7, 2.5f, 9.5f, 3.5f, -7, -4, -6, 38, 29, 60, 0,
     0.75f, 60, {{-8.5f, 7, 4}, 0, {1.2f, -0.9f, 1.1f, 0}, 1, 40, 40, 0}, {0.6f, 2.1f, 0, 0.1f, 0},
     {-4, -0.5f, -0.4f, -0.4f, 0.25f, -1.5f, -0.5f, 0}},
    // camera 6
    {F3(11.5f), F3(-11.5f), F3(0), {1, 1, 1}, 0, -14, -6, 2.5f, 9.5f, 3.1f, -9, 3, -5, 0, 26.5f, 57, 0, 0.75f, 65,
     {{-10, 5.5f, 11}, 0, {1, -0.42f, 0, 0}, 1, 45, 45, 0}, {0.4f, 1.666f, 0.066f, -0.066f, 0},
     {-2.666f, -0.333f, -0.066f, -0.166f, 0.166f, -1, -0.266f, 0}},
    // camera 9
    {{10.5f, 2, 10.5f}, {-23, -22, -23}, {12.5f, 0, -12.5f}, {1, 2, 7}, 1, -14, 14, 2.5f, 9.5f, 2, 0, -8, -7, 90, 16, 40, 1,
     0.8f, 60, {{0, 5, -1}, 0, {0, -0.3f, 1, 0}, 1, 32, 32, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
    // camera 11
    {{15, 7, 15}, {-23, -22, -23}, {12.5f, 0, -12.5f}, {1, 2, 7}, 1, -20, 20, 2.6f, 2.6f, 0.1f, 0, -3, 0, 90, 15, 65, 1,
     0.8f, 60, {{0, 1.5f, 7}, 0, {0, 0, 1, 0}, 5, 65, 65, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
};
#undef F3

// Expands a compact row into the full tuning. Fields not assigned here, among them follow, flip
// and keepHeight, stay zero until settings are applied.
FIXED_ANGLE_CAMERA_TUNING MakeFixed(const FIXED_ROW& r)
{
    FIXED_ANGLE_CAMERA_TUNING t{};
    for (int i = 0; i < 3; ++i) {
        t.depthUpper[i] = r.upper[i];
        t.depthLower[i] = r.lower[i];
        t.yawOffset[i] = r.yawOffset[i];
        t.yawScale[i] = r.yawScale[i];
    }
    t.turnOffsets = r.turnOffsets;
    t.lateral[0] = r.lateral0;
    t.lateral[1] = r.lateral1;
    t.baseHeight = r.base;
    t.ceiling = r.ceiling;
    t.lateralOffset = r.lateralOffset;
    t.addedHeight = r.added;
    t.depthOffset = r.depthOffset;
    t.extraDepth = r.extraDepth;
    t.yaw = r.yaw;
    t.pitch = r.pitch;
    t.fov = r.fov;
    t.arc = r.arc;
    t.swing = r.swing;
    // Viewing direction for a camera that does not follow play; ApplySettings replaces it once a
    // play direction is known.
    t.direction = 1;
    t.framing[0] = {{0, 0, 0}, 0, {1, 0, 0, 0}, 0.8f, r.fov0, r.fov0, 0};
    t.framing[1] = r.half;
    // -1 marks the sliders as not yet seen, so the first ApplySettings takes their positions as
    // the baseline and moves nothing.
    t.lastSliderB = t.lastSliderA = -1;
    std::memcpy(t.stepB, r.stepB, sizeof t.stepB);
    std::memcpy(t.stepA, r.stepA, sizeof t.stepA);
    return t;
}

struct FIXED_TABLES {
    FIXED_ANGLE_CAMERA_TUNING rows[8];
};
FIXED_TABLES MakeFixedTables()
{
    FIXED_TABLES t{};
    for (int i = 0; i < 8; ++i) t.rows[i] = MakeFixed(kFixedRows[i]);
    return t;
}
const FIXED_TABLES g_fixed = MakeFixedTables();

const void* Fixed3(const BROADCAST_CAMERA_SETTINGS* s)
{
    const int32_t v = s != nullptr ? s->words[BROADCAST_SETTING_VARIANT] : 0;
    // The double modulo keeps negative variants in range: -1 gives (-1 + 3) % 3 = 2, and 4 gives
    // 1.
    return &g_fixed.rows[((v % 3) + 3) % 3];
}
const void* Fixed4(const BROADCAST_CAMERA_SETTINGS*) { return &g_fixed.rows[3]; }
const void* Fixed5(const BROADCAST_CAMERA_SETTINGS*) { return &g_fixed.rows[4]; }
const void* Fixed6(const BROADCAST_CAMERA_SETTINGS*) { return &g_fixed.rows[5]; }
const void* Fixed9(const BROADCAST_CAMERA_SETTINGS*) { return &g_fixed.rows[6]; }
const void* Fixed11(const BROADCAST_CAMERA_SETTINGS*) { return &g_fixed.rows[7]; }

// Goal takes stiffness and damping from a record, while its callers use lead to aim ahead by that
// many seconds of velocity.
constexpr BROADCAST_SPRING_RECORD kHeightDepth = {50, 17, 35, 14, 0.3f};
constexpr BROADCAST_SPRING_RECORD kLateral = {30, 8, 35, 14, 0.1f};
constexpr BROADCAST_SPRING_RECORD kView = {50, 17, 35, 14, 0.3f};
// Indexed by ModeSlot, not by the raw mode number.
constexpr BROADCAST_SPRING_RECORD kFixedModes[4] = {
    {32, 12, 35, 14, 0.2f}, {50, 17, 50, 17, 0.25f}, {40, 18, 35, 14, 0.35f}, {40, 15, 35, 14, 0.35f}};

// ---- Rail tables ----

// (key, value) pairs, metres.
constexpr float k38xM[] = {-1, -1.2f, 0.3f, -1.2f, 0.4f, -1.2f, 0.5f, -1.2f, 2, -1.2f};
// Passed for both directions of play, unlike the other rail curves, which come in M and P pairs.
constexpr float k38y[] = {-1, 4.5f, 0.2f, 4, 0.5f, 3, 0.7f, 4.5f, 2, 6.5f};
constexpr float k38zM[] = {-1, -25, 0, -25, 0.5f, -20, 0.75f, -15, 0.9f, -12, 2, -9};
constexpr float k38xP[] = {-1, -1.2f, 2, -1.2f};
constexpr float k38zP[] = {-1, -25, 0.3f, -23, 0.5f, -15, 0.6f, -9, 2, -9};
constexpr float k39xM[] = {-1, -25, 0.3f, -21, 0.4f, -17, 0.5f, -13, 2, -10};
constexpr float k39yM[] = {-1, 13, 0.2f, 9, 0.5f, 5, 0.7f, 7, 2, 9};
constexpr float k39zM[] = {-1, -18, 0, -16, 0.5f, -12, 0.75f, -10, 0.9f, -7, 2, -5};
constexpr float k39xP[] = {-1, -18, 0.3f, -10, 0.4f, -8, 0.5f, -6, 2, -4};
constexpr float k39yP[] = {-1, 13, 0.2f, 9, 0.5f, 5, 0.7f, 9.5f, 2, 13};
constexpr float k39zP[] = {-1, -26, 0, -24, 0.5f, -16, 0.75f, -14, 0.9f, -10, 2, -8};
constexpr float k40xM[] = {-1, -16, 0.3f, -16, 0.4f, -14, 0.5f, -10, 2, -16};
constexpr float k40yM[] = {-1, 6, 0.2f, 5, 0.5f, 4, 0.7f, 6, 2, 7};
constexpr float k40zM[] = {-1, -18, 0, -16, 0.5f, -14, 0.75f, -12, 0.9f, -10, 2, -9};
constexpr float k40xP[] = {-1, -4, 0.3f, -8, 0.4f, -8, 0.5f, -10, 2, -16};
constexpr float k40yP[] = {-1, 2, 0.2f, 3, 0.5f, 4, 0.7f, 6, 2, 7};
constexpr float k40zP[] = {-1, -26, 0, -24, 0.5f, -14, 0.75f, -7, 0.9f, 0, 2, 3};

// Counts pairs, not floats: ten floats make a count of 5. It needs the array itself, since sizeof
// on a pointer would give a wrong count.
#define RAIL(a) RAIL_LIST{a, static_cast<int32_t>(sizeof(a) / sizeof(a[0]) / 2)}

// Builds one rail tuning. The m lists go to rails[0] and serve every direction other than 1; the p
// lists go to rails[1] and serve direction 1. eyeSpring and modes stay null, which makes Place and
// Update fall back on kRailEye and kRailModes.
RAIL_CAMERA_TUNING MakeRail(float lateralHigh, float heightLow, float heightHigh, float shift, float swing, float fovHalf2,
                            RAIL_LIST xm, RAIL_LIST ym, RAIL_LIST zm, RAIL_LIST xp, RAIL_LIST yp, RAIL_LIST zp)
{
    RAIL_CAMERA_TUNING t{};
    for (int i = 0; i < 3; ++i) {
        t.lateralLow[i] = -3;
        t.lateralHigh[i] = lateralHigh;
        t.depthLow[i] = -12;
        t.depthHigh[i] = 10;
        // Degrees added to the base field of view in RailCamera_Place, so a negative value narrows
        // the picture.
        t.fovAcross[i] = i == 1 ? -3.0f : 0.0f;
        t.fovAlong[i] = 0;
    }
    t.rails[0][0] = xm;
    t.rails[0][1] = ym;
    t.rails[0][2] = zm;
    t.rails[1][0] = xp;
    t.rails[1][1] = yp;
    t.rails[1][2] = zp;
    t.height[0] = heightLow;
    t.height[1] = heightHigh;
    t.lateralShift = 0;
    // Opposite signs push the look-at point ahead in whichever direction play is going.
    t.depthShift[0] = -shift;
    t.depthShift[1] = shift;
    t.fov43 = 40;
    t.fov169 = 33;
    t.swing = swing;
    t.framing[0] = {{0, 0, 0}, 0, {1, 0, 0, 0}, 0.8f, 60, 60, 0};
    t.framing[1] = {{-25, 9, 3}, 0, {0.95f, -0.29f, 0.32f, 0}, 2, 17, fovHalf2, 0};
    return t;
}

struct RAIL_TABLES {
    RAIL_CAMERA_TUNING rows[3];
};
RAIL_TABLES MakeRailTables()
{
    RAIL_TABLES t{};
    t.rows[0] = MakeRail(3, 0, 1.5f, 2, 1, 60, RAIL(k38xM), RAIL(k38y), RAIL(k38zM), RAIL(k38xP), RAIL(k38y), RAIL(k38zP));
    t.rows[1] = MakeRail(0, 0, 0, 3, 2, 60, RAIL(k39xM), RAIL(k39yM), RAIL(k39zM), RAIL(k39xP), RAIL(k39yP), RAIL(k39zP));
    t.rows[2] = MakeRail(0, 1, 1, 3, 2, 17, RAIL(k40xM), RAIL(k40yM), RAIL(k40zM), RAIL(k40xP), RAIL(k40yP), RAIL(k40zP));
    return t;
}
#undef RAIL
const RAIL_TABLES g_rails = MakeRailTables();

const void* Rail38(const BROADCAST_CAMERA_SETTINGS*) { return &g_rails.rows[0]; }
const void* Rail39(const BROADCAST_CAMERA_SETTINGS*) { return &g_rails.rows[1]; }
const void* Rail40(const BROADCAST_CAMERA_SETTINGS*) { return &g_rails.rows[2]; }

constexpr BROADCAST_SPRING_RECORD kRailEye = {15, 7, 15, 7, 0.2f};
constexpr BROADCAST_SPRING_RECORD kRailModes[4] = {
    {6, 2, 7, 2, 0.2f}, {8, 3, 8, 3, 0.2f}, {7, 2, 7, 2, 0.2f}, {8, 4, 8, 4, 0.2f}};

// ---- Pools ----

FIXED_ANGLE_CAMERA g_fixedPool[BROADCAST_CAMERA_USERS][FIXED_ANGLE_CAMERA_POOL];
// Number of slots in use per user, which is also the index of the next slot Register hands out.
int32_t g_fixedCount[BROADCAST_CAMERA_USERS];
RAIL_CAMERA g_railPool[BROADCAST_CAMERA_USERS][RAIL_CAMERA_POOL];
int32_t g_railCount[BROADCAST_CAMERA_USERS];

// ---- Helpers ----

float Smooth(float q) { return q * q * (3.0f - 2.0f * q); }
// The upper bound is applied last, so it wins if the two bounds ever cross.
float ClampF(float a, float lo, float hi) { return std::min(hi, std::max(a, lo)); }

// Rotates about the vertical axis and leaves y and w alone. Positive degrees carry +Z towards +X:
// (0, 0, 1) turned by 90 becomes (1, 0, 0).
VECTOR4 TurnY(const VECTOR4& v, float degrees)
{
    const float r = degrees * kDegrees;
    const float c = std::cos(r), s = std::sin(r);
    return VECTOR4{v.x * c + v.z * s, v.y, -v.x * s + v.z * c, v.w};
}

// Takes an integer angle with 65536 units to a full turn, so 16384 is a quarter turn.
VECTOR4 TurnYAngle(const VECTOR4& v, int32_t angle) { return TurnY(v, static_cast<float>(angle) * (360.0f / 65536.0f)); }

int32_t HeadingOf(const VECTOR4& d) { return Math_Atan2ToAngle(d.x, d.z); }

VECTOR4 Position(const VECTOR_SPRING& s) { return {s.position[0], s.position[1], s.position[2], s.position[3]}; }

// Puts position and target on the same point with no velocity, so nothing of the old motion leaks
// into the frames after a cut.
void Jump(VECTOR_SPRING* s, const VECTOR4& p)
{
    const float v[4] = {p.x, p.y, p.z, p.w};
    for (int i = 0; i < 4; ++i) {
        s->target[i] = s->position[i] = v[i];
        s->velocity[i] = 0.0f;
    }
}

// Loads the stiffness and damping along with the target on each call, which lets the caller switch
// records between frames without resetting position or velocity.
void Goal(VECTOR_SPRING* s, const VECTOR4& p, const BROADCAST_SPRING_RECORD& r, float dt)
{
    s->target[0] = p.x;
    s->target[1] = p.y;
    s->target[2] = p.z;
    s->target[3] = p.w;
    s->stiffness = r.stiffness;
    s->damping = r.damping;
    Spring_Step(s, dt);
}

// Delays leaving modes 2 and 3 so the spring tuning does not flicker when the subject choice
// wavers. If the mode goes from 2 to 0, hold2 becomes 0.5 and the result stays 2 until Update has
// counted it down. A recent direction change outranks both holds and yields 4; hold2 outranks
// hold3.
int32_t HeldMode(int32_t mode, int32_t* previous, float* hold2, float* hold3, float holdDirection)
{
    if (*previous == 2 && mode != 2) *hold2 = kHold;
    if (*previous == 3 && mode != 3) *hold3 = kHold;
    *previous = mode;
    return holdDirection > 0.0f ? 4 : *hold2 > 0.0f ? 2 : *hold3 > 0.0f ? 3 : mode;
}

// Maps modes 0, 2 and 4 to slots 0, 1 and 3. Other values, such as 1 and 3, share slot 2, so the
// result is a valid index for any input.
int32_t ModeSlot(int32_t mode) { return mode == 0 ? 0 : mode == 2 ? 1 : mode == 4 ? 3 : 2; }

bool HolderMissing()
{
    BALL_RECORD* ball = Ball_GetGameBall();
    return ball == nullptr || ball->holder == nullptr;
}

// Writes the final view. The heading is taken from eye to look-at after framing has moved them,
// and fov is converted from degrees to the integer angle.
void Output(BROADCAST_CAMERA_OUTPUT* block, const VECTOR4& eye, const VECTOR4& lookAt, float fovDegrees)
{
    block->lookAt = lookAt;
    block->base = eye;
    block->eyeOffset = VECTOR4{0.0f, 100.0f, 0.0f, 0.0f};
    block->heading = Math_Atan2ToAngle(lookAt.x - eye.x, lookAt.z - eye.z);
    block->fov = Math_DegreesToAngle(fovDegrees);
}

// Writes the mix of start and target at weight s into current. Numbers that can glide are
// interpolated; switches such as follow, arc and direction take the target value at once. The
// second framing state and the slider steps are left as they are.
void BlendFixed(FIXED_ANGLE_CAMERA* c, float s)
{
    const FIXED_ANGLE_CAMERA_TUNING& a = c->start;
    const FIXED_ANGLE_CAMERA_TUNING& b = c->target;
    FIXED_ANGLE_CAMERA_TUNING& o = c->current;
    for (int i = 0; i < 3; ++i) {
        o.depthUpper[i] = Math_Lerp(a.depthUpper[i], b.depthUpper[i], s);
        o.depthLower[i] = Math_Lerp(a.depthLower[i], b.depthLower[i], s);
        o.yawOffset[i] = Math_Lerp(a.yawOffset[i], b.yawOffset[i], s);
        o.yawScale[i] = Math_Lerp(a.yawScale[i], b.yawScale[i], s);
        o.framing[0].offset[i] = Math_Lerp(a.framing[0].offset[i], b.framing[0].offset[i], s);
    }
    o.framing[0].unused = b.framing[0].unused;
    VECTOR4 d;
    float* dv = &d.x;
    for (int i = 0; i < 4; ++i) dv[i] = Math_Lerp(a.framing[0].direction[i], b.framing[0].direction[i], s);
    // A straight mix of two unit vectors is shorter than one, so the length is restored before the
    // direction is stored.
    Math_Vec4Normalize(&d, &d);
    for (int i = 0; i < 4; ++i) o.framing[0].direction[i] = dv[i];
    o.framing[0].time = Math_Lerp(a.framing[0].time, b.framing[0].time, s);
    if (Display_IsWidescreen()) {
        o.framing[0].fov169 = Math_Lerp(a.framing[0].fov169, b.framing[0].fov169, s);
    } else {
        o.framing[0].fov43 = Math_Lerp(a.framing[0].fov43, b.framing[0].fov43, s);
    }
    o.lateral[0] = Math_Lerp(a.lateral[0], b.lateral[0], s);
    o.lateral[1] = Math_Lerp(a.lateral[1], b.lateral[1], s);
    o.baseHeight = Math_Lerp(a.baseHeight, b.baseHeight, s);
    o.ceiling = Math_Lerp(a.ceiling, b.ceiling, s);
    o.lateralOffset = Math_Lerp(a.lateralOffset, b.lateralOffset, s);
    o.addedHeight = Math_Lerp(a.addedHeight, b.addedHeight, s);
    o.depthOffset = Math_Lerp(a.depthOffset, b.depthOffset, s);
    o.yaw = Math_Lerp(a.yaw, b.yaw, s);
    o.pitch = Math_Lerp(a.pitch, b.pitch, s);
    o.fov = Math_Lerp(a.fov, b.fov, s);
    o.swing = Math_Lerp(a.swing, b.swing, s);
    o.arc = b.arc;
    o.follow = b.follow;
    o.direction = b.direction;
    // Mirroring and the height rule cannot be blended, so the picture cuts. Since current then
    // matches the target, later steps of the same blend do not cut again.
    if (b.flip != o.flip || b.keepHeight != o.keepHeight) {
        o.flip = b.flip;
        o.keepHeight = b.keepHeight;
        BroadcastCameras_SetCutRequest(1);
    }
}

}  // namespace

// ---- Fixed-angle cameras ----

BROADCAST_TABLE_GETTER FixedAngleCamera_GetterOf(int32_t number)
{
    // A null result marks a number with no fixed-angle camera, and Register turns a null getter
    // away.
    switch (number) {
        case 3: return Fixed3;
        case 4: return Fixed4;
        case 5: return Fixed5;
        case 6: return Fixed6;
        case 9: return Fixed9;
        case 11: return Fixed11;
        default: return nullptr;
    }
}

// Claims a slot, loads the table and fills in the descriptor. On refusal the descriptor is left
// untouched and the user index is still returned, so the return value does not tell success from
// failure.
int32_t FixedAngleCamera_Register(BROADCAST_CAMERA* descriptor, BROADCAST_TABLE_GETTER getter,
                                  const BROADCAST_CAMERA_SETTINGS* settings)
{
    const int32_t user = BroadcastCameras_GetCurrentUser();
    // A pool that runs out would share one instance between two cameras: refuse the camera.
    if (g_fixedCount[user] >= FIXED_ANGLE_CAMERA_POOL || getter == nullptr) return user;
    FIXED_ANGLE_CAMERA* c = &g_fixedPool[user][g_fixedCount[user]++];
    *c = FIXED_ANGLE_CAMERA{};
    const float origin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (VECTOR_SPRING* s : {&c->lookAt, &c->heightDepth, &c->lateral, &c->view}) Spring_Init(s, origin, 0.0f, 0.0f);
    c->getter = getter;
    const auto* table = static_cast<const FIXED_ANGLE_CAMERA_TUNING*>(getter(settings));
    // Copies the table, so slider changes alter this instance and not the constant row that other
    // users share.
    c->start = c->target = c->current = *table;
    FixedAngleCamera_ApplySettings(c, settings);
    // Skips the blend that ApplySettings may just have started, so a new camera opens with its
    // settings already in place.
    c->current = c->target;
    c->elapsed = c->duration = 0.0f;
    BroadcastCameras_InitFraming(&c->framing, c->current.framing, c->current.fov);
    c->fov = Math_DegreesToAngle(c->current.fov);
    c->fraction = 1.0f;
    // Matches neither mode 2 nor 3, so the first HeldMode call starts no hold.
    c->previousMode = -1;
    descriptor->instance[user] = c;
    descriptor->update = FixedAngleCamera_Update;
    descriptor->release = FixedAngleCamera_Release;
    descriptor->applySettings = FixedAngleCamera_ApplySettings;
    return user;
}

// Ignores the instance and lowers the count of the current user, who must therefore be the one who
// registered the camera.
void FixedAngleCamera_Release(void*)
{
    int32_t& n = g_fixedCount[BroadcastCameras_GetCurrentUser()];
    if (n > 0) --n;
}

// Turns slider movement into changes of the target tuning and starts a blend towards it. Steps add
// up on the target, so only the difference since the last call counts. With the camera 4 row,
// moving slider B from 3 to 5 adds 0.4 m of height and 1.2 degrees of pitch; one step up on slider
// A takes 3 degrees off the field of view.
void FixedAngleCamera_ApplySettings(void* instance, const BROADCAST_CAMERA_SETTINGS* settings)
{
    auto* c = static_cast<FIXED_ANGLE_CAMERA*>(instance);
    if (c == nullptr || settings == nullptr) return;
    FIXED_ANGLE_CAMERA_TUNING& t = c->target;
    const int32_t* w = settings->words;
    int32_t dB = 0, dA = 0;
    if (t.lastSliderB != -1 && t.lastSliderA != -1) {
        dB = w[BROADCAST_SETTING_SLIDER_B] - t.lastSliderB;
        dA = w[BROADCAST_SETTING_SLIDER_A] - t.lastSliderA;
    }
    t.lastSliderB = w[BROADCAST_SETTING_SLIDER_B];
    t.lastSliderA = w[BROADCAST_SETTING_SLIDER_A];
    bool changed = dA != 0 || dB != 0;
    if (w[BROADCAST_SETTING_FOLLOW] != t.follow) {
        t.follow = w[BROADCAST_SETTING_FOLLOW];
        // Freezes the present direction, so a camera that stops following keeps facing the way it
        // faces now. Before the first direction is known, the table's value stays.
        if (c->direction != 0) t.direction = c->direction;
        changed = true;
    }
    if (w[BROADCAST_SETTING_FLIP] != t.flip || w[BROADCAST_SETTING_KEEP_HEIGHT] != t.keepHeight) {
        t.flip = w[BROADCAST_SETTING_FLIP];
        t.keepHeight = w[BROADCAST_SETTING_KEEP_HEIGHT];
        changed = true;
    }
    const float b = static_cast<float>(dB), a = static_cast<float>(dA);
    t.addedHeight += b * t.stepB[0];
    t.pitch += b * t.stepB[1];
    t.depthOffset += b * t.stepB[2];
    t.lateral[0] += b * t.stepB[3];
    t.lateral[1] += b * t.stepB[4];
    t.fov += a * t.stepA[0];
    t.lateralOffset += a * t.stepA[1];
    t.depthOffset += a * t.stepA[2];
    for (int i = 0; i < 3; ++i) {
        t.depthLower[i] += a * t.stepA[3];
        t.depthUpper[i] += a * t.stepA[4];
    }
    t.pitch += a * t.stepA[5];
    t.lateral[0] += a * t.stepA[6];
    t.lateral[1] += a * t.stepA[7];
    if (!changed) return;
    // Starting from current rather than the old target keeps the view continuous when a setting
    // changes in the middle of a blend.
    c->start = c->current;
    c->elapsed = 0.0f;
    c->duration = BroadcastCameras_SettingsBlendTime();
    // Without a blend time the change holds at once (a blend of no length would never start).
    if (c->duration <= 0.0f) BlendFixed(c, 1.0f);
}

// Advances a settings blend and does nothing once elapsed has reached duration. The last step
// copies the whole target, which removes rounding left by the interpolation and brings over the
// fields BlendFixed skips.
void FixedAngleCamera_StepTuningBlend(FIXED_ANGLE_CAMERA* c, float dt)
{
    if (c->elapsed >= c->duration) return;
    c->elapsed += dt;
    const float f = c->duration > 0.0f ? c->elapsed / c->duration : 1.0f;
    if (f >= 1.0f) {
        // Read before the copy overwrites them. They differ from the target here only if no
        // earlier blend step ran, and then the cut must be requested now.
        const int32_t flip = c->current.flip, keep = c->current.keepHeight;
        c->current = c->target;
        if (flip != c->target.flip || keep != c->target.keepHeight) BroadcastCameras_SetCutRequest(1);
        return;
    }
    BlendFixed(c, Smooth(f));
}

// Computes eye and look-at from the sprung subject passed in through lookAt, which is overwritten.
// The work is done in a frame turned to the viewing direction, so one set of limits serves both
// ends, and the result is turned back afterwards. During a change of direction it also blends from
// the saved view.
void FixedAngleCamera_Place(FIXED_ANGLE_CAMERA* c, VECTOR4* eyeOut, VECTOR4* lookAt, float dt)
{
    const FIXED_ANGLE_CAMERA_TUNING& t = c->current;
    const int32_t d = t.follow ? c->direction : t.direction;
    const float df = static_cast<float>(d < 0 ? -1 : 1);
    // 0 degrees for the positive direction and 180 for the negative.
    const float frame = 90.0f - 90.0f * df;
    // A table yaw of 90 gives 0 or 180, looking down the length of the court; 38 gives 52 or 128;
    // 0 gives 90 for both directions, a view that stays on the same side.
    float yaw = 90.0f - df * t.yaw;
    bool turning = c->previousDirection != 0 && c->fraction < 1.0f;
    bool starting = turning && c->fraction == 0.0f;
    // With camera 3 not following, the viewing direction does not change with play, so there is no
    // turn to blend.
    if (BroadcastCameras_GetCurrentNumber(0) == 3 && !t.follow) turning = starting = false;
    const bool flip = t.flip != 0;
    VECTOR4 l = *lookAt;
    // Mirrors the subject through the court centre; the eye is mirrored back below, which puts the
    // camera on the opposite side.
    if (flip) {
        l.x = -l.x;
        l.z = -l.z;
    }
    const VECTOR4 p = TurnY(l, -frame);
    // End views measure across in the turned frame. Side views use the unturned x, because their
    // lateral limits are in court axes too.
    const float u = BroadcastCameras_AcrossFraction(t.yaw >= 90.0f ? p.x : l.x);
    const float v = BroadcastCameras_AlongFraction(p.z);
    float yawOffset = static_cast<float>(Math_DegreesToAngle(BroadcastCameras_Curve(t.yawOffset, u))) * (360.0f / 65536.0f) *
                      BroadcastCameras_Curve(t.yawScale, v);
    if (flip) yawOffset = -yawOffset;
    yaw += yawOffset;
    float h = t.baseHeight * 100.0f;
    // With camera 4 a subject at 400 gives 400 + 500 = 900, and one at 500 gives 1000, which the
    // ceiling below cuts to 950.
    if (!t.keepHeight && p.y > h) h = p.y;
    h += t.addedHeight * 100.0f;
    VECTOR4 e = {p.x, h, p.z, 1.0f};
    VECTOR4 off = {t.lateralOffset * 100.0f, 0.0f, t.depthOffset * 100.0f, 0.0f};
    if (t.turnOffsets) off = TurnY(off, yawOffset);
    // End views shift and limit x before the frame is turned back; side views do so after it, so
    // their x range stays the same whichever way play goes.
    if (t.yaw >= 90.0f) e.x = ClampF(e.x + off.x, t.lateral[0] * 100.0f, t.lateral[1] * 100.0f);
    e.z += off.z;
    // Applies when exactly one of two things holds: the view is mirrored, or it faces against
    // play. A following camera has d equal to the play direction, so there only the mirror counts.
    if (flip != (d != c->direction)) e.z += t.extraDepth * 100.0f;
    e.y = std::min(e.y, t.ceiling * 100.0f);
    // Keeps the eye within its depth range. With camera 4 a subject at z 1000 puts it at 1000 -
    // 950 = 50, which is limited to -200.
    e.z = ClampF(e.z, BroadcastCameras_Curve(t.depthLower, u) * 100.0f, BroadcastCameras_Curve(t.depthUpper, u) * 100.0f);
    e = TurnY(e, frame);
    if (t.yaw < 90.0f) e.x = ClampF(e.x + off.x, t.lateral[0] * 100.0f, t.lateral[1] * 100.0f);
    if (flip) {
        e.x = -e.x;
        e.z = -e.z;
    }
    e.w = 1.0f;
    c->pitch = t.pitch * kDegrees;
    // Looks along +Z and tilted down by the pitch; TurnY then gives it a heading.
    const VECTOR4 base = {0.0f, -std::sin(c->pitch), std::cos(c->pitch), 0.0f};
    VECTOR4 dir = TurnY(base, yaw + (flip ? 180.0f : 0.0f));
    // Recorded on cut frames as well, so the velocity read on the next frame has this position
    // behind it.
    BroadcastCameras_PushHistory(&c->history, &e, dt);
    VECTOR4 eye;
    if (BroadcastCameras_IsCutRequested() || starting) {
        Jump(&c->heightDepth, VECTOR4{0.0f, e.y, e.z, 1.0f});
        Jump(&c->lateral, VECTOR4{e.x, 0.0f, 0.0f, 1.0f});
        Jump(&c->view, dir);
        eye = e;
        // Saves the view shown on the previous frame, which the turn blends away from until
        // fraction reaches 1.
        if (starting) {
            c->savedEye = c->lastEye;
            c->savedDirection = c->lastDirection;
            c->savedHeading = HeadingOf(c->savedDirection);
            if (t.arc) {
                // Half the way from the new eye to the old one, so e + m is the midpoint and the
                // centre of the arc.
                const VECTOR4 m = CameraVec_Scale(CameraVec_Sub(c->savedEye, e), 0.5f);
                const VECTOR4 q = TurnYAngle(m, 16384);
                const float mx = e.x + m.x;
                // Chooses the turning sense that makes the arc bulge towards x = 0. For a midpoint
                // at x 200 and m = (0, 0, -1000), a quarter turn points to x -1000, so side
                // becomes 1.
                c->side = (mx > 0.0f && q.x < 0.0f) || (mx <= 0.0f && q.x > 0.0f) ? 1 : 0;
            } else {
                c->side = c->savedHeading < HeadingOf(dir) ? 1 : 0;
            }
        }
    } else {
        const VECTOR4 w = BroadcastCameras_HistoryVelocity(&c->history);
        // Height and depth share one spring while x has its own softer one. Aiming ahead along the
        // recent eye velocity offsets the lag of the springs.
        Goal(&c->heightDepth, VECTOR4{0.0f, e.y + kHeightDepth.lead * w.y, e.z + kHeightDepth.lead * w.z, 1.0f}, kHeightDepth, dt);
        Goal(&c->lateral, VECTOR4{e.x + kLateral.lead * w.x, 0.0f, 0.0f, 1.0f}, kLateral, dt);
        eye = VECTOR4{c->lateral.position[0], c->heightDepth.position[1], c->heightDepth.position[2], 1.0f};
        Goal(&c->view, dir, kView, dt);
        dir = Position(c->view);
        dir.w = 0.0f;
    }
    if (turning) {
        int32_t j = HeadingOf(dir) - c->savedHeading;
        if (!t.follow || !t.arc) {
            eye = CameraVec_Lerp(c->savedEye, eye, c->fraction);
        } else {
            // Brings the heading change to 0..65535 and, for side 0, shifts it below zero, so the
            // view turns in the same sense as the eye travels along the arc.
            j &= 0xFFFF;
            if (c->side == 0) j -= 65536;
            // Recomputed from the current eye, so the arc ends where the moving camera is now and
            // not where it was when the turn began.
            const VECTOR4 m = CameraVec_Scale(CameraVec_Sub(c->savedEye, eye), 0.5f);
            const int32_t turn = static_cast<int32_t>(c->fraction * 32768.0f) * (c->side ? 1 : -1);
            const VECTOR4 r = TurnYAngle(m, turn);
            const float height = c->savedEye.y + (eye.y - c->savedEye.y) * c->fraction;
            // At fraction 0 r equals m and the sum is eye + 2m, the saved eye; at fraction 1 a
            // half turn makes r equal -m and leaves the new eye. Height is blended on its own, as
            // turning about the vertical does not change it.
            eye = VECTOR4{eye.x + m.x + r.x, height, eye.z + m.z + r.z, 1.0f};
        }
        dir = TurnYAngle(base, c->savedHeading + static_cast<int32_t>(static_cast<float>(j) * c->fraction));
    }
    eye.w = 1.0f;
    // Kept before framing is applied, so the next turn starts from the unframed view.
    c->lastEye = eye;
    c->lastDirection = dir;
    *eyeOut = eye;
    *lookAt = VECTOR4{eye.x + 500.0f * dir.x, eye.y + 500.0f * dir.y, eye.z + 500.0f * dir.z, 1.0f};
    c->fov = Math_DegreesToAngle(t.fov);
}

// Per-frame step. Timers run down before the direction test, so a turn begun in this frame reaches
// Place with fraction exactly 0, the value that makes it save the old view.
void FixedAngleCamera_Update(BROADCAST_CAMERA_OUTPUT* block, void* instance, float dt)
{
    auto* c = static_cast<FIXED_ANGLE_CAMERA*>(instance);
    if (c == nullptr) return;
    FixedAngleCamera_StepTuningBlend(c, dt);
    const FIXED_ANGLE_CAMERA_TUNING& t = c->current;
    if (c->remaining > 0.0f) {
        c->remaining -= c->previousDirection == 0 ? 2.0f * dt : dt;
        if (c->remaining < 0.0f) c->remaining = 0.0f;
    }
    if (c->remaining > 0.0f && t.swing > 0.0f) {
        // Eases the turn in and out. With 0.6 s left of 0.8 the raw progress is 0.25 and the
        // smoothed fraction about 0.156.
        c->fraction = Smooth(1.0f - c->remaining / t.swing);
    } else {
        c->remaining = 0.0f;
        c->fraction = 1.0f;
    }
    c->holdDirection = std::max(0.0f, c->holdDirection - dt);
    c->holdMode2 = std::max(0.0f, c->holdMode2 - dt);
    c->holdMode3 = std::max(0.0f, c->holdMode3 - dt);
    const int32_t play = Camera_GetPlayDirection();
    if (play != c->direction) {
        // The first known direction has no earlier view to turn from, so it cuts. A cut already
        // requested makes a turn pointless as well.
        if (c->direction == 0 || BroadcastCameras_IsCutRequested()) {
            BroadcastCameras_SetCutRequest(1);
            c->remaining = 0.0f;
            c->fraction = 1.0f;
        } else {
            c->remaining = t.swing;
            c->fraction = 0.0f;
        }
        c->previousDirection = c->direction;
        c->holdDirection = kHold;
        c->direction = play;
    }
    VECTOR4 point, velocity;
    // Uses the field of view left by the previous frame, since Place sets the new one later.
    const int32_t mode = BroadcastCameras_ChooseSubject(&point, &velocity, c->fov);
    const int32_t held = HeldMode(mode, &c->previousMode, &c->holdMode2, &c->holdMode3, c->holdDirection);
    const BROADCAST_SPRING_RECORD& r = kFixedModes[ModeSlot(held)];
    // Leads the subject by its velocity, then limits the point to the court plus the margin so a
    // fast ball does not drag the view far outside.
    VECTOR4 ahead = CameraVec_Add(point, CameraVec_Scale(velocity, r.lead));
    ahead.w = 1.0f;
    Play_ClampToCourt(&ahead, kCourtMargin);
    if (BroadcastCameras_IsCutRequested()) {
        Jump(&c->lookAt, ahead);
    } else {
        Goal(&c->lookAt, ahead, r, dt);
    }
    VECTOR4 look = Position(c->lookAt);
    look.w = 1.0f;
    VECTOR4 eye;
    FixedAngleCamera_Place(c, &eye, &look, dt);
    float fov = t.fov;
    const int32_t direction = t.follow ? c->direction : t.direction;
    const int32_t force = t.arc && c->fraction < 1.0f ? 1 : 0;
    // Handed over again each frame because a settings blend may have changed the states.
    c->framing.states = c->current.framing;
    BroadcastCameras_ApplyFraming(&eye, &look, &fov, dt, direction, force, 0, &c->framing);
    Output(block, eye, look, fov);
}

// ---- Rail cameras ----

float RailCamera_Lookup(const RAIL_LIST* rail, float d)
{
    // Linear lookup in a list whose keys must ascend. A null or empty list gives 0, and inputs
    // beyond either end take the nearest end value.
    if (rail == nullptr || rail->pairs == nullptr || rail->count <= 0) return 0.0f;
    const float* p = rail->pairs;
    for (int32_t i = 0; i < rail->count; ++i) {
        if (p[2 * i] >= d) {
            if (i == 0) return p[1];
            const float k0 = p[2 * i - 2], v0 = p[2 * i - 1], k1 = p[2 * i], v1 = p[2 * i + 1];
            // Halfway between the pairs (0, -25) and (0.5, -20), d = 0.25 gives -22.5. Equal keys
            // would divide by zero, so the later value is used.
            return k1 > k0 ? v0 + (v1 - v0) * (d - k0) / (k1 - k0) : v1;
        }
    }
    return p[2 * rail->count - 1];
}

BROADCAST_TABLE_GETTER RailCamera_GetterOf(int32_t number)
{
    switch (number) {
        case 38: return Rail38;
        case 39: return Rail39;
        case 40: return Rail40;
        default: return nullptr;
    }
}

// Claims a rail slot in the same way as the fixed-angle version, with the same silent refusal.
// Settings must not be null here, because follow and flip are read from it directly.
int32_t RailCamera_Register(BROADCAST_CAMERA* descriptor, BROADCAST_TABLE_GETTER getter,
                            const BROADCAST_CAMERA_SETTINGS* settings)
{
    const int32_t user = BroadcastCameras_GetCurrentUser();
    if (g_railCount[user] >= RAIL_CAMERA_POOL || getter == nullptr) return user;
    RAIL_CAMERA* c = &g_railPool[user][g_railCount[user]++];
    *c = RAIL_CAMERA{};
    const float origin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (VECTOR_SPRING* s : {&c->lookAt, &c->eye, &c->spare}) Spring_Init(s, origin, 0.0f, 0.0f);
    Spring1D_InitFloat(&c->fovOffset, 0.0f, 5.0f, 4.0f);
    c->getter = getter;
    c->table = *static_cast<const RAIL_CAMERA_TUNING*>(getter(settings));
    BroadcastCameras_InitFraming(&c->framing, c->table.framing, c->table.fov43);
    c->fov = Math_DegreesToAngle(c->table.fov43);
    c->fraction = 1.0f;
    c->previousMode = -1;
    c->follow = settings->words[BROADCAST_SETTING_FOLLOW];
    c->flip = settings->words[BROADCAST_SETTING_FLIP];
    descriptor->instance[user] = c;
    descriptor->update = RailCamera_Update;
    descriptor->release = RailCamera_Release;
    descriptor->applySettings = RailCamera_ApplySettings;
    return user;
}

void RailCamera_Release(void*)
{
    int32_t& n = g_railCount[BroadcastCameras_GetCurrentUser()];
    if (n > 0) --n;
}

// A rail camera has no sliders and no settings blend: follow and flip are its only settings, and a
// change of either cuts at once.
void RailCamera_ApplySettings(void* instance, const BROADCAST_CAMERA_SETTINGS* settings)
{
    auto* c = static_cast<RAIL_CAMERA*>(instance);
    if (c == nullptr || settings == nullptr) return;
    const int32_t follow = settings->words[BROADCAST_SETTING_FOLLOW], flip = settings->words[BROADCAST_SETTING_FLIP];
    if (follow != c->follow || flip != c->flip) {
        c->follow = follow;
        c->flip = flip;
        BroadcastCameras_SetCutRequest(1);
    }
}

// Limits the look-at point to its range first, then takes the eye from the rails by the depth of
// that limited point, so the eye stops moving when the look-at does. Overwrites lookAt with the
// result.
void RailCamera_Place(RAIL_CAMERA* c, VECTOR4* eyeOut, VECTOR4* lookAt, float dt)
{
    const RAIL_CAMERA_TUNING& t = c->table;
    const int32_t side = c->direction == 1 ? 1 : 0;
    const RAIL_LIST* rail = t.rails[side];
    const float shift = t.depthShift[side];
    const bool turning = c->previousDirection != 0 && c->fraction < 1.0f && c->follow;
    const bool starting = turning && c->fraction == 0.0f;
    const VECTOR4 l = *lookAt;
    // The shift goes in before the limits. On rail 39 in direction 1, a subject at z 900 becomes
    // 1200 and is then held at 1000.
    const float z = l.z + shift * 100.0f;
    const float u = BroadcastCameras_AcrossFraction(l.x);
    const float v = BroadcastCameras_AlongFraction(z);
    VECTOR4 look = {ClampF(l.x + t.lateralShift * 100.0f, BroadcastCameras_Curve(t.lateralLow, v) * 100.0f,
                           BroadcastCameras_Curve(t.lateralHigh, v) * 100.0f),
                    ClampF(l.y, t.height[0] * 100.0f, t.height[1] * 100.0f),
                    ClampF(z, BroadcastCameras_Curve(t.depthLow, u) * 100.0f, BroadcastCameras_Curve(t.depthHigh, u) * 100.0f),
                    1.0f};
    // Measured again from the limited depth; v above came from the depth before limiting.
    const float dd = BroadcastCameras_AlongFraction(look.z);
    const VECTOR4 e = {RailCamera_Lookup(&rail[0], dd) * 100.0f, RailCamera_Lookup(&rail[1], dd) * 100.0f,
                       RailCamera_Lookup(&rail[2], dd) * 100.0f, 1.0f};
    float g = BroadcastCameras_Curve(t.fovAcross, u) + BroadcastCameras_Curve(t.fovAlong, v);
    BroadcastCameras_PushHistory(&c->history, &e, dt);
    const BROADCAST_SPRING_RECORD& r = t.eyeSpring != nullptr ? *t.eyeSpring : kRailEye;
    const bool cut = BroadcastCameras_IsCutRequested() != 0;
    VECTOR4 eye;
    if (!starting && !cut) {
        const VECTOR4 w = BroadcastCameras_HistoryVelocity(&c->history);
        VECTOR4 goal = CameraVec_Add(e, CameraVec_Scale(w, r.lead));
        goal.w = 1.0f;
        Goal(&c->eye, goal, r, dt);
        eye = Position(c->eye);
        g = Spring1D_TrackFloat(&c->fovOffset, g, dt);
    } else {
        Jump(&c->eye, e);
        // Sets the field-of-view spring along with the eye, otherwise the zoom would still glide
        // after a cut.
        c->fovOffset.target = c->fovOffset.position = g;
        c->fovOffset.velocity = 0.0f;
        eye = e;
        if (starting) {
            c->savedEye = c->lastEye;
            c->savedLookAt = c->lastLookAt;
        }
    }
    if (turning) {
        // A cut in the middle of a turn becomes the new starting point. Without this the blend
        // would pull the eye back towards the view before the cut.
        if (!starting && cut) {
            c->savedEye = eye;
            c->savedLookAt = look;
        }
        eye = CameraVec_Lerp(c->savedEye, eye, c->fraction);
        look = CameraVec_Lerp(c->savedLookAt, look, c->fraction);
    }
    eye.w = look.w = 1.0f;
    c->lastEye = eye;
    c->lastLookAt = look;
    *eyeOut = eye;
    *lookAt = look;
    // Online play takes the widescreen value whatever the display, so the field of view does not
    // depend on the local screen.
    const float base = InputSync_IsOnline() || Display_IsWidescreen() ? t.fov169 : t.fov43;
    c->fov = Math_DegreesToAngle(base + g);
}

// Runs the same sequence of timers, direction test, subject, Place and framing as the fixed-angle
// Update, but without a tuning blend.
void RailCamera_Update(BROADCAST_CAMERA_OUTPUT* block, void* instance, float dt)
{
    auto* c = static_cast<RAIL_CAMERA*>(instance);
    if (c == nullptr) return;
    const RAIL_CAMERA_TUNING& t = c->table;
    if (c->remaining > 0.0f) {
        c->remaining -= c->previousDirection == 0 ? 2.0f * dt : dt;
        if (c->remaining < 0.0f) c->remaining = 0.0f;
    }
    if (c->remaining > 0.0f && t.swing > 0.0f) {
        c->fraction = Smooth(1.0f - c->remaining / t.swing);
    } else {
        c->remaining = 0.0f;
        c->fraction = 1.0f;
    }
    c->holdDirection = std::max(0.0f, c->holdDirection - dt);
    c->holdMode2 = std::max(0.0f, c->holdMode2 - dt);
    c->holdMode3 = std::max(0.0f, c->holdMode3 - dt);
    const int32_t play = Camera_GetPlayDirection();
    // Waits while the ball is dead and nobody holds it. As c->direction stays unchanged, the test
    // repeats each frame and the change takes effect once the condition ends.
    if (play != c->direction && !(Game_GetPhase() == PHASE_DEAD_BALL && HolderMissing())) {
        // Turns only if there is an earlier direction, a swing time and no pending cut; otherwise
        // the view cuts to the other rail.
        if (c->direction != 0 && t.swing > 0.0f && !BroadcastCameras_IsCutRequested()) {
            c->remaining = t.swing;
            c->fraction = 0.0f;
        } else {
            BroadcastCameras_SetCutRequest(1);
            c->remaining = 0.0f;
            c->fraction = 1.0f;
        }
        c->previousDirection = c->direction;
        c->holdDirection = kHold;
        c->direction = play;
    }
    VECTOR4 point, velocity;
    const int32_t mode = BroadcastCameras_ChooseSubject(&point, &velocity, c->fov);
    const int32_t held = HeldMode(mode, &c->previousMode, &c->holdMode2, &c->holdMode3, c->holdDirection);
    const int32_t slot = ModeSlot(held);
    const BROADCAST_SPRING_RECORD& r = t.modes[slot] != nullptr ? *t.modes[slot] : kRailModes[slot];
    VECTOR4 ahead = CameraVec_Add(point, CameraVec_Scale(velocity, r.lead));
    ahead.w = 1.0f;
    Play_ClampToCourt(&ahead, kCourtMargin);
    if (BroadcastCameras_IsCutRequested()) {
        Jump(&c->lookAt, ahead);
    } else {
        Goal(&c->lookAt, ahead, r, dt);
    }
    VECTOR4 look = Position(c->lookAt);
    look.w = 1.0f;
    VECTOR4 eye;
    RailCamera_Place(c, &eye, &look, dt);
    // Place leaves the field of view as an integer angle, while framing works in degrees.
    float fov = static_cast<float>(c->fov) * (360.0f / 65536.0f);
    // A camera that does not follow counts as facing direction 1. Flip reverses only the direction
    // given to framing, as Place does not read it.
    const int32_t direction = (c->follow ? c->direction : 1) * (c->flip ? -1 : 1);
    BroadcastCameras_ApplyFraming(&eye, &look, &fov, dt, direction, 0, 0, &c->framing);
    Output(block, eye, look, fov);
}
