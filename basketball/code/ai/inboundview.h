// The inbound view: during the inbound set-up a user switches a view on and off; while it is on
// the gameplay camera 17 is shown and the action stick shifts the inbounder along the line (the
// inbounder's movement reads the pending shift).
#pragma once

#include <cstdint>

enum : int32_t {
    INBOUNDVIEW_CAMERA = 17,
    INBOUNDVIEW_SHIFT_NONE = 0,
    INBOUNDVIEW_SHIFT_BACK = 1,   // against the stick direction along the line
    INBOUNDVIEW_SHIFT_ALONG = 2,  // along it
};

// Gameplay init and shutdown: the view off, nothing saved, no shift pending.
void InboundView_Init();
void InboundView_End();
// The last team-play step of the gameplay frame.
void InboundView_Update();
void InboundView_SetOn(int32_t on);
int32_t InboundView_IsOn();
// The camera the view will give back (17 once it has been given back).
int32_t InboundView_GetSavedCamera();
void InboundView_SetShift(int32_t code, float magnitude);
// 1 and the shift when one is pending.
int32_t InboundView_GetShift(int32_t* code, float* magnitude);
void InboundView_ClearShift();
