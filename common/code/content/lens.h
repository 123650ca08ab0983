// Depth of field: the lens settings the frame-buffer effects read each frame, and the thin-lens
// limits with which the camera turns a focus distance and a focal length into the sharp and
// blurred ranges around the focus.
#pragma once

#include <cstdint>

struct LENS_SETTINGS {
    int32_t allowed;  // 1 while a game is loaded
    int32_t enabled;  // switched on for the current shot
    float circleOfConfusion;
    float blurMultiplier;  // factor on the circle of confusion for the blur limits
    float fNumber;
    float strength;
    float focusDistance;
    float nearSharpExtent;
    float farSharpExtent;
    float nearBlurExtent;
    float farBlurExtent;
};
static_assert(sizeof(LENS_SETTINGS) == 44);

// The settings as the process starts with them.
void Lens_InitModule();
const LENS_SETTINGS* Lens_GetSettings();

int32_t DepthOfField_IsEnabled();
void DepthOfField_Enable();
void DepthOfField_Reset();
void DepthOfField_InitForGame();
void DepthOfField_Disallow();

float Lens_GetStrength();
void Lens_SetStrength(float value);
float Lens_GetFocusDistance();
void Lens_SetFocusDistance(float value);
float Lens_GetNearSharpExtent();
void Lens_SetNearSharpExtent(float value);
float Lens_GetFarSharpExtent();
void Lens_SetFarSharpExtent(float value);
float Lens_GetNearBlurExtent();
void Lens_SetNearBlurExtent(float value);
float Lens_GetFarBlurExtent();
void Lens_SetFarBlurExtent(float value);
void Lens_SetFNumber(float value);

// Focus s and focal length f; the near limit for d = +1, the far limit for d = -1, each within
// 0.00001 and 100,000 (infinity).
float Lens_GetLimit(float s, float f, float c, float d);
float Lens_NearSharpFromFocus(float s, float f);
float Lens_FarSharpFromFocus(float s, float f);
float Lens_NearBlurFromFocus(float s, float f);
float Lens_FarBlurFromFocus(float s, float f);
// The focus distance of a focus pull at blend t from distance a.
float Lens_FocusForBlend(float a, float f, float t, float d);
