/*
 * Holds the single global set of depth-of-field settings and computes how far the sharp and
 * blurred ranges reach around a focus distance. The setters and the enable calls write the
 * settings directly, while readers get a pointer to the live object. The FromFocus functions feed
 * focus and focal length through Lens_GetLimit with the stored f-number and circle of confusion.
 * They return their result without storing it, so a caller passes it on to the matching setter.
 */
#include "common/code/content/lens.h"

namespace {

constexpr float kResetFNumber = 2.8f;
constexpr float kResetStrength = 0.8f;
constexpr float kResetFocus = 1300.0f;
constexpr float kResetSharpExtent = 250.0f;
constexpr float kResetBlurExtent = 500.0f;
constexpr float kInfinity = 100000.0f;
constexpr float kNearest = 0.00001f;
constexpr float kSmallestBlur = 0.000001f;

// The circle of confusion and blur multiplier get their values only from here; the resets below
// leave both alone.
constexpr LENS_SETTINGS kAtStart = {0, 0, 0.003f, 14.0f, kResetFNumber, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

LENS_SETTINGS g_lens = kAtStart;

void ResetDistances()
{
    g_lens.strength = kResetStrength;
    g_lens.focusDistance = kResetFocus;
    g_lens.nearSharpExtent = kResetSharpExtent;
    g_lens.farSharpExtent = kResetSharpExtent;
    g_lens.nearBlurExtent = kResetBlurExtent;
    g_lens.farBlurExtent = kResetBlurExtent;
}

inline float AtLeast(float floor, float value) { return value < floor ? floor : value; }

}  // namespace

void Lens_InitModule() { g_lens = kAtStart; }
const LENS_SETTINGS* Lens_GetSettings() { return &g_lens; }

// The bitwise AND works as a logical one because both flags are only ever set to 0 or 1.
int32_t DepthOfField_IsEnabled() { return g_lens.enabled & g_lens.allowed; }
void DepthOfField_Enable() { g_lens.enabled = 1; }

// Leaves allowed untouched, so a reset between shots does not stop a later enable from taking
// effect.
void DepthOfField_Reset()
{
    g_lens.enabled = 0;
    ResetDistances();
    g_lens.fNumber = kResetFNumber;
}

void DepthOfField_InitForGame()
{
    g_lens.fNumber = kResetFNumber;
    g_lens.enabled = 0;
    g_lens.allowed = 1;
    ResetDistances();
}

void DepthOfField_Disallow() { g_lens.allowed = 0; }

float Lens_GetStrength() { return g_lens.strength; }
void Lens_SetStrength(float value) { g_lens.strength = value; }
float Lens_GetFocusDistance() { return g_lens.focusDistance; }
void Lens_SetFocusDistance(float value) { g_lens.focusDistance = value; }
float Lens_GetNearSharpExtent() { return g_lens.nearSharpExtent; }
void Lens_SetNearSharpExtent(float value) { g_lens.nearSharpExtent = value; }
float Lens_GetFarSharpExtent() { return g_lens.farSharpExtent; }
void Lens_SetFarSharpExtent(float value) { g_lens.farSharpExtent = value; }
float Lens_GetNearBlurExtent() { return g_lens.nearBlurExtent; }
void Lens_SetNearBlurExtent(float value) { g_lens.nearBlurExtent = value; }
float Lens_GetFarBlurExtent() { return g_lens.farBlurExtent; }
void Lens_SetFarBlurExtent(float value) { g_lens.farBlurExtent = value; }
void Lens_SetFNumber(float value) { g_lens.fNumber = value; }

float Lens_GetLimit(float s, float f, float c, float d)
{
    // With s = 1300, f = 5, c = 0.003 and f-number 2.8, the product term is 0.435. The near e is
    // 1.435 and gives 905; the far e is 0.565 and gives 2301.
    const float e = d * g_lens.fNumber * c * (s - f) / (f * f) + 1.0f;
    if (e > 10000000.0f) return kNearest;
    // Also every negative e (and NaN): past the hyperfocal distance the far limit is infinity.
    if (!(e >= 0.0000001f)) return kInfinity;
    const float q = s / e;
    // Truncation through an integer would overflow for huge quotients; those are infinity anyway.
    const float D = q >= kInfinity ? kInfinity : static_cast<float>(static_cast<int32_t>(q));
    // Truncation turns quotients below 1 into 0, which is raised here to stay positive.
    if (D < kNearest) return kNearest;
    return D < kInfinity ? D : kInfinity;
}

float Lens_NearSharpFromFocus(float s, float f)
{
    return AtLeast(0.0f, s - Lens_GetLimit(s, f, g_lens.circleOfConfusion, 1.0f));
}

// A distance beyond the focus, not from the camera: a far limit of 2301 at focus 1300 gives 1001.
float Lens_FarSharpFromFocus(float s, float f)
{
    return AtLeast(0.0f, Lens_GetLimit(s, f, g_lens.circleOfConfusion, -1.0f) - s);
}

float Lens_NearBlurFromFocus(float s, float f)
{
    const float c = g_lens.circleOfConfusion * g_lens.blurMultiplier;
    // The added minimum keeps the extent above zero when the limit falls on the focus itself.
    return AtLeast(kSmallestBlur, s - Lens_GetLimit(s, f, c, 1.0f) + kSmallestBlur);
}

float Lens_FarBlurFromFocus(float s, float f)
{
    const float c = g_lens.circleOfConfusion * g_lens.blurMultiplier;
    return AtLeast(kSmallestBlur, Lens_GetLimit(s, f, c, -1.0f) - s + kSmallestBlur);
}

float Lens_FocusForBlend(float a, float f, float t, float d)
{
    // Runs from 1 at t = 0 to the full blur multiplier at t = 1; with 14, t = 0.5 gives 7.5.
    const float k = (g_lens.blurMultiplier - 1.0f) * t + 1.0f;
    const float g = f * f;
    const float h = g_lens.fNumber * a * (k * g_lens.circleOfConfusion) * d;
    return (a * g + h) / (g + h);
}
