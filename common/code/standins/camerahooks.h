// Stand-ins: the basketball camera layer. The camera framing the presentation hold refreshes and
// resets, and the hooks the camera system calls at its start and stop, around its update, when it
// hands out its view and heading and when the live camera changes.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct CAMERA_VIEW;

void Camera_ResetFraming();

// Restarts the gameplay camera, as the layer's start does.
void CameraHooks_Start();
void CameraHooks_Stop();
void CameraHooks_AfterUpdate();
void CameraHooks_Update(float dt);
// Leave the view and heading as they are.
void CameraHooks_AdjustView(CAMERA_VIEW* view);
void CameraHooks_AdjustHeading(ANGLE16* heading);
void CameraHooks_CameraChanged();
void CameraHooks_Idle();
