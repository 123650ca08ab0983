/*
 * Records every camera hook call with its arguments and leaves the view and heading unwritten.
 * CameraHooks_Start alone goes on to real camera code, restarting the gameplay camera once its own
 * call is recorded.
 */
#include "common/code/standins/camerahooks.h"

#include "common/code/camera/camera.h"
#include "common/code/standins/standin.h"

void Camera_ResetFraming() { STANDIN_RECORD(); }

void CameraHooks_Start()
{
    STANDIN_RECORD();
    Camera_RestartGameplayCamera();
}

void CameraHooks_Stop() { STANDIN_RECORD(); }
void CameraHooks_AfterUpdate() { STANDIN_RECORD(); }
void CameraHooks_Update(float dt) { STANDIN_RECORD(StandIn_FloatWord(dt)); }
// Only the address goes into the record, so the view's contents at the time of the call are not
// kept.
void CameraHooks_AdjustView(CAMERA_VIEW* view) { STANDIN_RECORD(reinterpret_cast<intptr_t>(view)); }
void CameraHooks_AdjustHeading(ANGLE16* heading) { STANDIN_RECORD(reinterpret_cast<intptr_t>(heading)); }
void CameraHooks_CameraChanged() { STANDIN_RECORD(); }
void CameraHooks_Idle() { STANDIN_RECORD(); }
