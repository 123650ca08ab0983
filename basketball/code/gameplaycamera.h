// The court's side of the gameplay cameras: the basketball camera's half-court flag and sub-mode
// from the phase and the ball, the kind of game's camera context, the subjects it follows and the
// follow inputs every behaviour row starts from. The kit's gameplay camera asks for them through
// its slots (CAMERA_GAMEPLAY_ROWS), which GameplayCamera_InstallSlots fills.
#pragma once

#include <cstdint>

#include "common/code/camera/cameragameplay.h"
#include "core/maths.h"

struct COURT_ACTOR;

void Camera_SetForcedSubject(COURT_ACTOR* player);
void Camera_ClearForcedSubject();
void Camera_RefreshSubjects();
void Camera_SetUserSubject(COURT_ACTOR* player);
COURT_ACTOR* CameraGameplay_GetSubject();
// The follow point and velocity every row starts from; never outside the court's sane limits.
void CameraGameplay_GetFollowInputs(CAMERA_GAMEPLAY_BASE* behaviour, VECTOR4* point, VECTOR4* velocity);

// Fills the court's fields of the kit gameplay camera's slots.
void GameplayCamera_InstallSlots(CAMERA_GAMEPLAY_ROWS* rows);
