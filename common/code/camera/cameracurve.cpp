/*
 * Supplies the numeric helpers of the camera: curves and easing, lens and frame width conversion,
 * random draws, angles, distances and view axes. Blends run in two steps, first elapsed time to a
 * clamped fraction with Camera_BlendFraction, then that fraction through Camera_BlendCurve. Apart
 * from the random draws, which advance the global generator, and the view's refreshed eye, the
 * functions depend only on their arguments.
 */
#include "common/code/camera/cameracurve.h"

#include <cmath>

#include "common/code/camera/camera.h"
#include "core/random.h"
#include "gfx/view.h"

namespace {

constexpr float kFrameMm = 36.0f;
// The largest finite float, used in place of infinity so the result still passes a finite test.
constexpr float kLargest = 3.4028235e38f;

// The slope at the middle point: the harmonic mean of the two secants when they lean the same
// way (a zero secant counts as rising and adds nothing to the sum), else 0.
float MiddleSlope(float s0, float s1)
{
    // Secants of opposite sign mean the middle point is a peak or a dip, so a flat slope keeps the
    // curve from overshooting it. Secants 2 and 6 give 2 / (1/2 + 1/6) = 3.
    if ((s0 >= 0.0f) != (s1 >= 0.0f)) return 0.0f;
    float sum = 0.0f;
    if (s0 != 0.0f) sum += 1.0f / s0;
    if (s1 != 0.0f) sum += 1.0f / s1;
    return sum != 0.0f ? 2.0f / sum : 0.0f;
}

// Layers of the bell draw: the half-width each scales the draw by and the largest |u| it keeps.
constexpr float kBellHalfWidth[8] = {0.0f, 0.74f, 1.03f, 1.26f, 1.49f, 1.72f, 1.98f, 2.34f};
// Half-width times limit is a layer's reach: the last gives 2.34 * 0.854701 = 2, so no draw lies
// more than about two widths from the mean.
constexpr float kBellAccept[8] = {1.0f, 0.718447f, 0.81746f, 0.845638f, 0.866279f, 0.868687f, 0.846154f, 0.854701f};

}  // namespace

// Cubic Hermite segment with u from 0 to 1. The slopes are per unit of the outer parameter, so
// they are scaled by the segment length h. Equal ends give a flat line whatever the slopes.
float Curve_MonotoneSegment(float ya, float yb, float ma, float mb, float h, float u)
{
    if (ya == yb) return ya;
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    const float h10 = u3 - 2.0f * u2 + u;
    const float h01 = -2.0f * u3 + 3.0f * u2;
    const float h11 = u3 - u2;
    return h00 * ya + h10 * h * ma + h01 * yb + h11 * h * mb;
}

// Points at t 0, 0.5 and 1. For 0, 1 and 4 the secants are 2 and 6 and the middle slope 3, so t =
// 0.25 gives 0.4375.
float CameraCurve_Evaluate3(float y0, float y1, float y2, float t)
{
    t = Camera_Clamp(t, 0.0f, 1.0f);
    const float s0 = (y1 - y0) / 0.5f;
    const float s1 = (y2 - y1) / 0.5f;
    const float mid = MiddleSlope(s0, s1);
    if (t < 0.5f) return Curve_MonotoneSegment(y0, y1, s0, mid, 0.5f, t / 0.5f);
    return Curve_MonotoneSegment(y1, y2, mid, s1, 0.5f, (t - 0.5f) / 0.5f);
}

float Curve_Ramp(const VECTOR4* point, int32_t component, float low, float high)
{
    float v;
    switch (component) {
    case 0: return 1.0f;
    case 1:
    case 2: v = point->x; break;
    case 3: v = point->y; break;
    case 4: v = point->z; break;
    default: v = 0.0f; break;
    }
    // Equal limits would divide by zero, so they become a ramp one unit wide. Limits in reverse
    // order are allowed and give a falling ramp.
    if (low == high) high = low + 1.0f;
    return Camera_Clamp((v - low) / (high - low), 0.0f, 1.0f);
}

float Camera_BlendFraction(float elapsed, float duration)
{
    // Written as a negated test so that a NaN duration also counts as finished, like zero or a
    // negative one.
    if (!(duration > 0.0f)) return 1.0f;
    return Camera_Clamp(elapsed / duration, 0.0f, 1.0f);
}

float Camera_CleanTime(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

float Ease_Out(float t)
{
    const float u = 1.0f - t;
    return 1.0f - u * u;
}

float Ease_InOut(float t)
{
    // Both halves meet at t = 0.5 with the value 0.5.
    if (t <= 0.5f) return 2.0f * t * t;
    const float u = 2.0f * t - 2.0f;
    return 1.0f - u * u / 2.0f;
}

float Camera_BlendCurve(int32_t curve, float t)
{
    switch (curve) {
    case CAMERA_CURVE_EASE_IN: return t * t;
    case CAMERA_CURVE_EASE_OUT: return Ease_Out(t);
    case CAMERA_CURVE_SMOOTH: return 3.0f * t * t - 2.0f * t * t * t;
    case CAMERA_CURVE_EASE_IN_OUT: return Ease_InOut(t);
    // An unknown curve id falls back to linear. No case clamps t, so callers pass a fraction
    // already within 0 to 1.
    default: return t;
    }
}

float Camera_FrameWidth(float focalLength, float distance)
{
    if (!(focalLength > 0.0f)) return 0.0f;
    return distance * kFrameMm / focalLength;
}

// Inverse of Camera_FrameWidth: at distance 1000 a width of 400 needs 1000 * 36 / 400 = 90. A
// width that is not positive gives the longest lens.
float Camera_FocalForWidth(float width, float distance)
{
    if (!(width > 0.0f)) return kLargest;
    return distance * kFrameMm / width;
}

float CameraSlot_GetFrameWidth(const CAMERA_SLOT* slot)
{
    const CAMERA_STATE* s = &slot->pipeline.output;
    return Camera_FrameWidth(s->focalLength, CameraVec_Distance(s->target, s->eye));
}

int32_t Rand_Bool() { return static_cast<int32_t>(Rand_GlobalNext64() & 1u); }

int32_t Rand_OneIn(int32_t n)
{
    // Drawn before n is checked, so the generator advances by one step whatever n is.
    const uint32_t v = static_cast<uint32_t>(Rand_GlobalNext64());
    if (n <= 1) return 1;
    return v % static_cast<uint32_t>(n) == 0 ? 1 : 0;
}

float Rand_Bell(float mean, float width)
{
    for (;;) {
        const int32_t k = static_cast<int32_t>(Rand_GlobalNext64() & 7u);
        const float u = 2.0f * Rand_GlobalNextFloat() - 1.0f;
        // Rejection draws a new layer as well as a new u. Layer 0 has zero half-width and returns
        // the mean itself.
        if (std::fabs(u) <= kBellAccept[k]) return mean + kBellHalfWidth[k] * u * width;
    }
}

// The factor is 360 / 65536, so 16384 is 90 degrees.
float Math_AngleToDegrees(ANGLE16 angle) { return static_cast<float>(angle) * 0.0054931640625f; }

ANGLE16 Math_AngleToPointXZ(const VECTOR4* a, const VECTOR4* b) { return Math_Atan2ToAngle(b->x - a->x, b->z - a->z); }

float Math_DistSqXZ(const VECTOR4* a, const VECTOR4* b)
{
    const float dx = b->x - a->x;
    const float dz = b->z - a->z;
    return dx * dx + dz * dz;
}

float CameraVec_Distance(const VECTOR4& a, const VECTOR4& b)
{
    const VECTOR4 d = CameraVec_Sub(a, b);
    return Math_Vec4Length(&d);
}

float Camera_Distance(const VECTOR4* a, const VECTOR4* b) { return CameraVec_Distance(*a, *b); }

ANGLE16 Math_Elevation(const VECTOR4* a, const VECTOR4* b)
{
    return Math_Atan2ToAngle(b->y - a->y, Math_Sqrt(Math_DistSqXZ(a, b)));
}

int32_t Camera_GetAxes(const VECTOR4* a, const VECTOR4* b, const VECTOR4* up, VECTOR4* right, VECTOR4* upOut,
                       VECTOR4* forward)
{
    // Points carry w 1 (or the default state's eye w 0): the direction is taken over x, y and z.
    VECTOR4 d = CameraVec_Sub(*a, *b);
    d.w = 0.0f;
    VECTOR4 f;
    Math_Vec4Normalize(&f, &d);
    VECTOR4 c = CameraVec_Cross(f, *up);
    VECTOR4 r;
    Math_Vec4Normalize(&r, &c);
    // Right and forward are already perpendicular unit vectors, so this needs no normalising.
    const VECTOR4 u = CameraVec_Cross(r, f);
    *forward = f;
    *right = r;
    *upOut = u;
    // Fails when the two points coincide or up is parallel to the view line, since no right axis
    // exists then. All three outputs are zeroed so no half-valid set is left behind.
    const bool sound = CameraVec_IsFinite(f) && CameraVec_IsFinite(r) && (f.x != 0.0f || f.y != 0.0f || f.z != 0.0f) &&
                       (r.x != 0.0f || r.y != 0.0f || r.z != 0.0f);
    if (!sound) {
        *forward = *right = *upOut = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        return 0;
    }
    return 1;
}

// zMax comes before zMin in the arguments, and a point exactly on an edge counts as outside.
int32_t Math_IsInsideRect(float x, float z, float xMin, float xMax, float zMax, float zMin)
{
    return (x > xMin && x < xMax && z > zMin && z < zMax) ? 1 : 0;
}

const VECTOR4* View_GetEyePosition(CAMERA_VIEW* view)
{
    // The eye is refreshed first, and the returned pointer refers to the view's own field, so a
    // later update can change what it shows.
    View_UpdateEyePosition(view);
    return &view->eye;
}

int32_t CameraVec_IsFinite(const VECTOR4& v)
{
    return (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w)) ? 1 : 0;
}
