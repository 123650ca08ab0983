// Checks that a camera slot's view and ground heading were built from its pipeline's output:
// the eye, the forward axis along target minus eye, square axes, the zoom (focal length / 18,
// times 0.75 on a 16:9 display) and the heading on the ground. Header only: the test folder
// links common_camera.
#pragma once

#include <gtest/gtest.h>

#include "common/code/camera/camera.h"
#include "common/code/camera/cameracurve.h"
#include "common/code/display/display.h"

inline void ExpectViewFollowsOutput(CAMERA_SLOT* slot, const char* when)
{
    const CAMERA_STATE* s = &slot->pipeline.output;
    VECTOR4 d = CameraVec_Sub(s->target, s->eye);
    d.w = 0.0f;
    VECTOR4 forward;
    Math_Vec4Normalize(&forward, &d);
    VECTOR4 eye, f, up, right;
    View_GetCameraAxes(&slot->view, &eye, &f, &up, &right);
    EXPECT_NEAR(eye.x, s->eye.x, 1e-2f) << when;
    EXPECT_NEAR(eye.y, s->eye.y, 1e-2f) << when;
    EXPECT_NEAR(eye.z, s->eye.z, 1e-2f) << when;
    EXPECT_NEAR(f.x, forward.x, 1e-5f) << when;
    EXPECT_NEAR(f.y, forward.y, 1e-5f) << when;
    EXPECT_NEAR(f.z, forward.z, 1e-5f) << when;
    EXPECT_NEAR(CameraVec_Dot3(up, f), 0.0f, 1e-5f) << when << ": the axes are square";
    EXPECT_NEAR(CameraVec_Dot3(right, f), 0.0f, 1e-5f) << when;
    const float zoom = s->focalLength / 18.0f * (Display_IsWidescreen() ? 0.75f : 1.0f);
    EXPECT_FLOAT_EQ(slot->view.focalScale, zoom) << when << ": zoom = focal length / 18";
    EXPECT_EQ(slot->heading, Math_Atan2ToAngle(s->target.x - s->eye.x, s->target.z - s->eye.z)) << when;
}
