/*
 * Keeps one flag for the display's shape and sets up camera views, the perspective ones according
 * to that flag. Display_InitAspect has to run before those set-ups, because they read the flag at
 * the time of the call and a view already made does not follow a later change. Callers give focal
 * scales and angles as for 4:3; the 16:9 factor goes in when the focal scale is written to the
 * view and comes out when it is read back. Scene cameras take the same path through
 * Viewport_SetFov.
 */
#include "common/code/display/display.h"

#include <cmath>

#include "core/vecmat.h"
#include "gfx/device.h"
#include "gfx/displaymode.h"
#include "gfx/dqpalette.h"
#include "gfx/model.h"
#include "gfx/view.h"

namespace {

DISPLAY_ASPECT g_aspect = {0};

void BackBufferSize(float* w, float* h) {
    const GFX_TARGET* back = Gfx_GetBackBuffer();
    *w = static_cast<float>(back->width);
    *h = static_cast<float>(back->height);
}

}  // namespace

DISPLAY_ASPECT* Display_GetAspect() {
    return &g_aspect;
}

void Display_InitAspect() {
    const DISPLAY_MODE* mode = Gfx_GetDisplayMode();
    g_aspect.widescreen = mode != nullptr ? mode->wide : 0;
}

int32_t Display_IsWidescreen() {
    return g_aspect.widescreen;
}

float Display_GetAspectRatio() {
    return g_aspect.widescreen ? DISPLAY_ASPECT_WIDE : DISPLAY_ASPECT_STANDARD;
}

void Viewport_Apply(CAMERA_VIEW* view) {
    View_InitScreen(view, nullptr);
}

void Viewport_ApplyLines(CAMERA_VIEW* view, float lines) {
    View_InitScreen(view, nullptr);
    const float* v = view->volume;
    const float height = std::fabs(v[1] - v[5]);
    // Written as negated tests so that a NaN is refused as well; the view then stays as
    // View_InitScreen left it.
    if (!(height > 0.0f) || !(lines > 0.0f)) return;
    const float k = lines / height;
    float volume[8];
    for (int32_t i = 0; i < 8; ++i) volume[i] = v[i];
    // Entries 0 and 4 are the x edges, 1 and 5 the y edges; the rest keep their values. With a
    // 1280 by 720 volume and 480 lines, k is 0.667, the volume becomes about 853.3 by 480 and the
    // eye below sits at (426.7, 240).
    for (int32_t i : {0, 1, 4, 5}) volume[i] *= k;
    View_SetVolume(view, volume);
    const VECTOR4 eye = {std::fabs(volume[4] - volume[0]) * 0.5f, lines * 0.5f, 0.0f, 1.0f};
    const VECTOR4 forward = {0.0f, 0.0f, 1.0f, 0.0f}, up = {0.0f, -1.0f, 0.0f, 0.0f}, right = {1.0f, 0.0f, 0.0f, 0.0f};
    View_SetCameraAxes(view, &eye, &forward, &up, &right);
}

void Viewport_Setup(CAMERA_VIEW* view) {
    View_InitPerspective(view, nullptr);
    const float focal = view->focalScale;
    float volume[8];
    for (int32_t i = 0; i < 8; ++i) {
        volume[i] = view->volume[i];
    }
    if (g_aspect.widescreen) {
        const float width = volume[4] - volume[0];
        const float height = volume[1] - volume[5];
        // An empty volume has no shape to correct (and would divide by zero).
        if (width != 0.0f && height != 0.0f && height * 16.0f != width * 9.0f) {
            // The height is kept and the x edges are scaled about 0: for 640 by 480, k is 7680 /
            // 5760 = 1.333 and the width becomes 853.3.
            const float k = height * 16.0f / (width * 9.0f);
            volume[0] *= k;
            volume[4] *= k;
            View_SetVolume(view, volume);
        }
    }
    View_SetVolume(view, volume);
    View_SetFocalScale(view, g_aspect.widescreen ? DISPLAY_WIDEN_FACTOR * focal : focal);
}

void Viewport_SetFocalScale(CAMERA_VIEW* view, float scale) {
    View_SetFocalScale(view, g_aspect.widescreen ? scale * DISPLAY_WIDEN_FACTOR : scale);
}

// Undoes the factor of Viewport_SetFocalScale: a scale of 2 is held as 1.5 in 16:9 and read back
// here as 2.
float Viewport_GetAspectWidth(CAMERA_VIEW* view) {
    return g_aspect.widescreen ? view->focalScale * DISPLAY_UNWIDEN_FACTOR : view->focalScale;
}

ANGLE16 Viewport_SetFov(CAMERA_VIEW* view, ANGLE16 angle) {
    const ANGLE16 half = angle / 2;
    const float theta = static_cast<float>(half) * DISPLAY_ANGLE_UNIT;
    const float c = static_cast<float>(std::cos(static_cast<double>(theta)));
    const float s = static_cast<float>(std::sin(static_cast<double>(theta)));
    // The focal scale is the cotangent of the half angle. For 16384 units, a quarter turn, half is
    // 8192, theta about 0.785 and the scale 1, which is held as 0.75 in 16:9.
    Viewport_SetFocalScale(view, c / s);
    return half;
}

ANGLE16 Viewport_GetFov(CAMERA_VIEW* view) {
    // Inverts Viewport_SetFov from the 4:3 scale, so the answer is the angle that was set, within
    // rounding, and not the wider one that 16:9 shows.
    return 2 * Math_AtanToAngle(1.0f / Viewport_GetAspectWidth(view));
}

void Viewport_SetupPixelView(CAMERA_VIEW* view, const CAMERA_VIEW* source) {
    View_InitScreen(view, nullptr);
    float w, h;
    BackBufferSize(&w, &h);
    const VECTOR4 eye = {w / 2, h / 2, -1.0f, 1.0f};
    const VECTOR4 forward = {0.0f, 0.0f, 1.0f, 0.0f};
    const VECTOR4 up = {0.0f, -1.0f, 0.0f, 0.0f};
    const VECTOR4 right = {1.0f, 0.0f, 0.0f, 0.0f};
    View_SetCameraAxes(view, &eye, &forward, &up, &right);
    const float* s = source->viewport;  // x0, y0, z0, 0, x1, y1, z1, 0
    const float viewport[8] = {s[0], s[1], s[2], 0.0f, s[4], s[5], s[6], 0.0f};
    View_SetViewport(view, viewport);
    // The volume is measured from the eye: x from the middle of the back buffer, y turned over
    // because up is -y, and depth counted from the eye's z of -1. On a 1280 by 720 buffer a
    // viewport over the whole of it gives x from -640 to 640 and y from 360 to -360.
    const float volume[8] = {s[0] - w / 2, h / 2 - s[1], -(s[2] + 1.0f), 0.0f,
                             s[4] - w / 2, h / 2 - s[5], -(s[6] + 1.0f), 1.0f};
    View_SetVolume(view, volume);
}

void Viewport_GetTexelTransform(float out[4]) {
    const float* v = View_Current()->viewport;
    const float w = std::fabs(v[4] - v[0]);
    const float h = std::fabs(v[5] - v[1]);
    // A viewport without area maps nothing; zeros instead of infinities.
    if (w == 0.0f || h == 0.0f) {
        out[0] = out[1] = out[2] = out[3] = 0.0f;
        return;
    }
    out[0] = 1.0f / w;
    out[1] = 1.0f / h;
    // The half moves a pixel's index to its centre: with x0 100 and w 200, pixel 100 maps to
    // 100/200 - 99.5/200 = 0.5/200.
    out[2] = (0.5f - v[0]) / w;
    out[3] = (0.5f - v[1]) / h;
}

MODEL_CAMERA* Scene_FindCamera(MODEL_INSTANCE* scene, const char16_t* name) {
    if (scene == nullptr || scene->cameras == nullptr) {
        return nullptr;
    }
    return Model_FindCameraByName(scene, name);
}

int32_t View_SetFromCamera(const MODEL_CAMERA* camera, CAMERA_VIEW* view) {
    if (camera == nullptr || view == nullptr) {
        return 1;
    }
    VECTOR4 position, back, up, right;
    Transform_GetAxes(&camera->matrix, &position, &back, &up, &right);
    View_SetCameraAxes(view, &position, &back, &up, &right);
    Viewport_SetFov(view, Lens_GetFieldOfView(camera->focalLength));
    return 1;
}

int32_t View_SetFromSceneCamera(MODEL_INSTANCE* scene, const char16_t* name, CAMERA_VIEW* view) {
    if (scene == nullptr || view == nullptr) {
        return 0;
    }
    if (name != nullptr) {
        MODEL_CAMERA* camera = Scene_FindCamera(scene, name);
        if (camera != nullptr) {
            View_SetFromCamera(camera, view);
        }
    }
    // Also reached when no camera has the name; the view then keeps the camera it had, so 1 does
    // not prove that one was found.
    return 1;
}

int32_t View_SetFromScene(MODEL_INSTANCE* scene, const char16_t* name, CAMERA_VIEW* view) {
    if (scene == nullptr || view == nullptr) {
        return 0;
    }
    // The lights go in whether or not the named camera is found.
    Model_ApplyLights(scene, view);
    return View_SetFromSceneCamera(scene, name, view);
}
