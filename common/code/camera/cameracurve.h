// Small numeric routines the cameras share: the three-value curve of the tuning tables, the
// blend curves, frame widths of a 36 mm frame, random draws on the game's shared generator,
// angle conversions and ground-plane geometry. Vectors are four floats, lengths centimetres,
// angles ANGLE16.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct CAMERA_VIEW;
struct CAMERA_SLOT;

// ---- Curves ----

// The shape-preserving cubic through (0, y0), (0.5, y1) and (1, y2); t is taken within [0, 1].
float CameraCurve_Evaluate3(float y0, float y1, float y2, float t);
// One cubic Hermite segment of length h from (0, ya) with slope ma to (h, yb) with slope mb, at
// the fraction u of it; a segment with equal ends is flat.
float Curve_MonotoneSegment(float ya, float yb, float ma, float mb, float h, float u);
// A tuning modifier's input ramp: component 0 gives 1; 1 and 2 read x, 3 y, 4 z, any other 0.
// The value is mapped to 0 at low and 1 at high (reversed when low is above high), clamped.
float Curve_Ramp(const VECTOR4* point, int32_t component, float low, float high);

enum : int32_t {
    CAMERA_CURVE_LINEAR = 0,
    CAMERA_CURVE_EASE_IN = 1,
    CAMERA_CURVE_EASE_OUT = 2,
    CAMERA_CURVE_SMOOTH = 3,
    CAMERA_CURVE_EASE_IN_OUT = 4,
};
// t in [0, 1] to [0, 1] by curve number; an unknown curve is linear.
float Camera_BlendCurve(int32_t curve, float t);
// How far a blend has run: elapsed / duration within [0, 1]; a duration that is not positive has
// ended at once.
float Camera_BlendFraction(float elapsed, float duration);
// A duration or countdown as the camera keeps it: negative or non-finite times count as 0.
float Camera_CleanTime(float seconds);
float Ease_Out(float t);    // 1 - (1 - t)^2
float Ease_InOut(float t);  // 2 t^2 up to 0.5, then 1 - (2t - 2)^2 / 2

// ---- Frame widths (36 mm wide frames; focal lengths in millimetres) ----

// distance x 36 / focal length; 0 when the focal length is not positive.
float Camera_FrameWidth(float focalLength, float distance);
// distance x 36 / width: the focal length that covers the width; the largest float when the
// width is not positive.
float Camera_FocalForWidth(float width, float distance);
// The frame width at the slot's eye-to-target distance with its output focal length.
float CameraSlot_GetFrameWidth(const CAMERA_SLOT* slot);

// ---- Random draws on the game's shared generator ----

int32_t Rand_Bool();          // the low bit of the next 64-bit value
int32_t Rand_OneIn(int32_t n);  // the next value (low 32 bits) modulo n is 0; always for n <= 1
// A bell-shaped draw around mean, never farther than 2.34 x width from it.
float Rand_Bell(float mean, float width);

// ---- Angles and geometry ----

float Math_AngleToDegrees(ANGLE16 angle);
// The ground heading from a to b.
ANGLE16 Math_AngleToPointXZ(const VECTOR4* a, const VECTOR4* b);
float Math_DistSqXZ(const VECTOR4* a, const VECTOR4* b);
// Over all four components.
float Camera_Distance(const VECTOR4* a, const VECTOR4* b);
// The angle of b above a.
ANGLE16 Math_Elevation(const VECTOR4* a, const VECTOR4* b);
// forward = normalise(a - b), right = normalise(forward x up), up' = right x forward (the camera
// passes its target as a and its eye as b). 1 when the axes are sound; 0 when a lies on b or
// looks along up, and the axes are then zero.
int32_t Camera_GetAxes(const VECTOR4* a, const VECTOR4* b, const VECTOR4* up, VECTOR4* right, VECTOR4* upOut,
                       VECTOR4* forward);
// Strictly inside on both axes.
int32_t Math_IsInsideRect(float x, float z, float xMin, float xMax, float zMax, float zMin);
// The view's eye, refreshed first when the view is marked stale.
const VECTOR4* View_GetEyePosition(CAMERA_VIEW* view);

// ---- Small vector helpers of the camera code ----

inline VECTOR4 CameraVec_Sub(const VECTOR4& a, const VECTOR4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
inline VECTOR4 CameraVec_Add(const VECTOR4& a, const VECTOR4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
inline VECTOR4 CameraVec_Scale(const VECTOR4& a, float k) { return {a.x * k, a.y * k, a.z * k, a.w * k}; }
// a + k (b - a), component by component.
inline VECTOR4 CameraVec_Lerp(const VECTOR4& a, const VECTOR4& b, float k)
{
    return {a.x + k * (b.x - a.x), a.y + k * (b.y - a.y), a.z + k * (b.z - a.z), a.w + k * (b.w - a.w)};
}
inline float CameraVec_Dot3(const VECTOR4& a, const VECTOR4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline VECTOR4 CameraVec_Cross(const VECTOR4& a, const VECTOR4& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}
// |a - b| over all four components.
float CameraVec_Distance(const VECTOR4& a, const VECTOR4& b);
int32_t CameraVec_IsFinite(const VECTOR4& v);
// lo when the value is below lo or NaN, hi when above hi.
inline float Camera_Clamp(float v, float lo, float hi)
{
    if (!(v >= lo)) return lo;
    return v > hi ? hi : v;
}
