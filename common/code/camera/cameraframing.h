// Framing stages, run after the lens: frame tracking smooths the target height, keeps a followed
// ball in a band of the frame and matches the focus's framing preset to the focal length; the
// frame offset shifts the target by a fraction of the frame (its operations belong to the
// basketball camera layer); the dual-focus monitor keeps the secondary subjects in the frame.
#pragma once

#include <cstdint>

#include "common/code/camera/camerapipeline.h"
#include "common/code/content/spring.h"

class CAMERA_FRAME_TRACKING : public CAMERA_RESTARTING_STAGE {
public:
    void Begin() override;
    void Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;

    int32_t active;  // written by the director's camera commands
    int32_t firstFrame;
    FLOAT_SPRING height;
    int32_t ballLatch;  // set once the focus followed the ball
};

class CAMERA_FRAME_OFFSET : public CAMERA_RESTARTING_STAGE {
public:
    void Begin() override;
    void Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;

    int32_t active;
    int32_t firstFrame;
    VECTOR_SPRING spring;  // x: the sideways fraction, y: the upward fraction
};

class CAMERA_DUAL_FOCUS_MONITOR : public CAMERA_RESTARTING_STAGE {
public:
    void Begin() override;
    void Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;

    int32_t active;
    float runTime;
    VECTOR_SPRING offsetSpring;
    float timer;  // since the set of framed subjects last changed
    float zoom;   // on the focal length; never above 1
    alignas(16) VECTOR4 offset;
    int32_t latched[3];  // per focus subject (1 and 2 are used)
    float holdTime;
    float waitTime;
    float zoomSpeed;
    float minimumZoomStep;
    float sideMargin;
    float verticalMargin;
    float fitFraction;
    float maximumSeparation;
};
