// The display's shape (4:3 or 16:9, read once from the display mode at start-up) and the view
// set-ups that follow it: the aspect ratio, a field of view widened in 16:9, a perspective view
// corrected to 16:9, screen and pixel-exact views, the texel transform of the current viewport,
// and a view taken from a named camera of a loaded scene.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct CAMERA_VIEW;
struct MODEL_CAMERA;
struct MODEL_INSTANCE;

constexpr float DISPLAY_ASPECT_WIDE = 1.7777778f;      // 16 / 9
constexpr float DISPLAY_ASPECT_STANDARD = 1.3333334f;  // 4 / 3
// A 4:3 focal scale times this widens the horizontal field so that the vertical one stays.
constexpr float DISPLAY_WIDEN_FACTOR = 0.75f;
constexpr float DISPLAY_UNWIDEN_FACTOR = 1.3333334f;
// Radians of one 16-bit angle unit, as the field-of-view set-up uses it.
constexpr float DISPLAY_ANGLE_UNIT = 0.0000958738f;

struct DISPLAY_ASPECT {
    int32_t widescreen;  // 1 when the display runs 16:9; 0 until Display_InitAspect
};

DISPLAY_ASPECT* Display_GetAspect();
// The widescreen flag := the 16:9 flag of the device's display mode.
void Display_InitAspect();
int32_t Display_IsWidescreen();
float Display_GetAspectRatio();

// A screen-space view of the back buffer.
void Viewport_Apply(CAMERA_VIEW* view);
// The same view scaled to `lines` units from top to bottom (x across in the same units, y down
// from the top left), so a screen laid out on a fixed height keeps its size on any display.
void Viewport_ApplyLines(CAMERA_VIEW* view, float lines);
// A perspective view of the back buffer; in 16:9 a volume of another shape has its left and right
// edges widened to 16:9 and the focal scale lowered by the widening factor.
void Viewport_Setup(CAMERA_VIEW* view);
void Viewport_SetFocalScale(CAMERA_VIEW* view, float scale);
// The 4:3-equivalent focal scale.
float Viewport_GetAspectWidth(CAMERA_VIEW* view);
// The focal scale from a horizontal field of view given for 4:3; returns angle / 2.
ANGLE16 Viewport_SetFov(CAMERA_VIEW* view, ANGLE16 angle);
ANGLE16 Viewport_GetFov(CAMERA_VIEW* view);
// A pixel-exact orthographic view over the source view's viewport.
void Viewport_SetupPixelView(CAMERA_VIEW* view, const CAMERA_VIEW* source);
// (1/w, 1/h, (0.5 - x0)/w, (0.5 - y0)/h) for the current view's viewport; an empty viewport gives
// all zeros.
void Viewport_GetTexelTransform(float out[4]);

// The first camera whose name equals `name` exactly; null without cameras or name.
MODEL_CAMERA* Scene_FindCamera(MODEL_INSTANCE* scene, const char16_t* name);
// The camera's transform and its lens's field of view into the view; 1 (nothing done when either
// is null).
int32_t View_SetFromCamera(const MODEL_CAMERA* camera, CAMERA_VIEW* view);
// 0 without scene or view; otherwise 1, with the named camera (when there is one) set into the view.
int32_t View_SetFromSceneCamera(MODEL_INSTANCE* scene, const char16_t* name, CAMERA_VIEW* view);
// The scene's lights into the view, then View_SetFromSceneCamera.
int32_t View_SetFromScene(MODEL_INSTANCE* scene, const char16_t* name, CAMERA_VIEW* view);
