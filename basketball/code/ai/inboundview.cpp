/*
 * Switches to the inbound camera while a flag is on and gives the earlier camera back afterwards.
 * Setters only store state; InboundView_Update compares it with the current camera and does the
 * switching, so it must run repeatedly.
 */
#include "basketball/code/ai/inboundview.h"

#include "basketball/code/gamestate.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/cameragameplay.h"

namespace {

struct INBOUND_VIEW {
    int32_t on;
    // INBOUNDVIEW_CAMERA here means there is no camera to give back.
    int32_t savedCamera;
    int32_t shiftCode;
    float shiftMagnitude;
};
INBOUND_VIEW g_view;

void Clear() { g_view = INBOUND_VIEW{0, INBOUNDVIEW_CAMERA, INBOUNDVIEW_SHIFT_NONE, 0.0f}; }

}  // namespace

void InboundView_Init() { Clear(); }
void InboundView_End() { Clear(); }

void InboundView_Update()
{
    const int32_t current = CameraSelect_GetCurrentType();
    if (g_view.on) {
        if (current != INBOUNDVIEW_CAMERA) {
            // Also reached when another camera is selected while the view is on, so the latest
            // choice is restored: 5, then 8, gives back 8.
            g_view.savedCamera = current;
            Camera_SelectGameplayCamera(INBOUNDVIEW_CAMERA);
        }
    } else if (current == INBOUNDVIEW_CAMERA && g_view.savedCamera != INBOUNDVIEW_CAMERA) {
        // Only a camera the view took is given back: a user who chose camera 17 keeps it.
        Camera_SelectGameplayCamera(g_view.savedCamera);
        g_view.savedCamera = INBOUNDVIEW_CAMERA;
    }
    // The view belongs to the inbound set-up only.
    if (g_view.on && Game_GetPhase() != PHASE_DEAD_BALL) {
        // The switching above has already run, so the saved camera returns on a later update.
        g_view.on = 0;
        Camera_RestartGameplayCamera();
    }
}

void InboundView_SetOn(int32_t on) { g_view.on = on != 0 ? 1 : 0; }
int32_t InboundView_IsOn() { return g_view.on; }
int32_t InboundView_GetSavedCamera() { return g_view.savedCamera; }

void InboundView_SetShift(int32_t code, float magnitude)
{
    g_view.shiftCode = code;
    g_view.shiftMagnitude = magnitude;
}

int32_t InboundView_GetShift(int32_t* code, float* magnitude)
{
    // Without a shift the outputs stay untouched, so callers must check the result.
    if (g_view.shiftCode == INBOUNDVIEW_SHIFT_NONE) return 0;
    if (code != nullptr) *code = g_view.shiftCode;
    if (magnitude != nullptr) *magnitude = g_view.shiftMagnitude;
    return 1;
}

void InboundView_ClearShift()
{
    g_view.shiftCode = INBOUNDVIEW_SHIFT_NONE;
    g_view.shiftMagnitude = 0.0f;
}
