#include "common/code/standins/overlays.h"

#include "common/code/standins/standin.h"

void Tutorial_ResetOverlay() {
    STANDIN_RECORD();
}

void Overlay_SetSideStyle(int32_t side, int32_t style) { STANDIN_RECORD(side, style); }

void OverlayElem_SetMode(OVERLAY_ELEMENT* element, int32_t mode)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(element), mode);
}

CAMERA_VIEW* Overlay_GetDefaultView()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(CAMERA_VIEW*);
}

void Prompt_ShowFreeThrow(int32_t on) { STANDIN_RECORD(on); }

void OverlayScene_PushHold() { STANDIN_RECORD(); }
void OverlayScene_PopHold() { STANDIN_RECORD(); }

int32_t Tutorial_OverlayIsReady()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

float PregameOverlay_GetValue()
{
    STANDIN_RECORD();
    return StandIn_WordFloat(StandIn_Answer(__func__));
}

void OverlayScene_ResetRecord(OVERLAY_SCENE* request)
{
    STANDIN_RECORD();
    if (request != nullptr) *request = OVERLAY_SCENE{0, 0, -1.0f, 0, {}};
}

int32_t OverlayScene_Show(OVERLAY_SCENE* request)
{
    if (request == nullptr) {
        STANDIN_RECORD(-1, 0, 0);
        return -1;
    }
    STANDIN_RECORD(request->slot, request->descriptor,
                   reinterpret_cast<intptr_t>(request->subjectCount > 0 ? request->subjects[0] : nullptr));
    return STANDIN_ANSWER(int32_t);
}

void OverlayScene_Hide(int32_t slot) { STANDIN_RECORD(slot); }
void OverlayScene_HideAll() { STANDIN_RECORD(); }

int32_t OverlayScene_IsHeld()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t CameraMenu_IsOpen()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
