// The frame offset stage's operations: outside gameplay-camera play the camera's target is raised
// by a tenth of the frame height, so the subject sits a little below the centre of the picture.
// The fractions of the frame move through a spring, so a change of camera slides the subject into
// its new place.
#pragma once

class CAMERA_FRAME_OFFSET;
struct CAMERA_STATE;

// The stage starts afresh: active, its spring at rest at no offset, jumping to its goal on the
// next frame.
void CameraFrameOffset_Begin(CAMERA_FRAME_OFFSET* stage);
void CameraFrameOffset_Apply(CAMERA_FRAME_OFFSET* stage, const CAMERA_STATE* in, CAMERA_STATE* out, float dt);
