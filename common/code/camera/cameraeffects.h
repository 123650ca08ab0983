// Effect stages, the last of every pipeline: depth of field (the sharp and blurred depths around
// the subject with a short random focus pull after each cut, handed to the frame-buffer depth of
// field), the handheld sway of target and eye, and the shake.
#pragma once

#include <cstdint>

#include "common/code/camera/camerapipeline.h"
#include "common/code/content/spring.h"

class CAMERA_DEPTH_OF_FIELD : public CAMERA_PIPELINE_STAGE {
public:
    void Begin() override;
    void End() override;
    void CopyFrom(CAMERA_SLOT* source) override;
    void Reset() override;
    void Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;

    int32_t enabled;
    int32_t dirty;  // a new shot: a new pull, and the switch handed on at the next publish
    float fadeTimer;
    float fadeDuration;
    float pullRange;
    float focusDistance;
    float pullOffset;
    float pullSpeed;
    float focalCm;
    float nearDepth, farDepth, nearBlurDepth, farBlurDepth;
};

enum : int32_t {
    CAMERA_HANDHELD_NOISE = 256,
    CAMERA_HANDHELD_PRESETS = 11,
    CAMERA_HANDHELD_STILL = 1,
};

class CAMERA_HANDHELD_EFFECT : public CAMERA_PIPELINE_STAGE {
public:
    void Begin() override;
    void End() override { Begin(); }
    void CopyFrom(CAMERA_SLOT* source) override;
    void Reset() override;
    void Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;

    int32_t active;
    VECTOR4 noise[CAMERA_HANDHELD_NOISE];  // x, y, z in [-1, 1], w 0
    // speed 1, size 1, speed 2, size 2, speed 3, size 3: the first two noises sway the target
    // (sizes as fractions of the frame), the third the eye (centimetres).
    FLOAT_SPRING springs[6];
    float clocks[3];
    float clockOffsets[3];
};

class CAMERA_SHAKE : public CAMERA_PIPELINE_STAGE {
public:
    void Begin() override { active = 0; }
    void End() override { Begin(); }
    void CopyFrom(CAMERA_SLOT*) override { End(); }
    void Reset() override { active = 0; }
    void Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;

    int32_t active;
    int32_t mode;
    float strength;
    float timeLeft;
};

// A fade of the depths towards the far limit over seconds.
void CameraDof_StartFade(CAMERA_DEPTH_OF_FIELD* dof, float seconds);
// Hands the stage to the frame-buffer depth of field: the switch when a new shot began, then the
// focus distance and the four depths while enabled.
void CameraDof_Publish(CAMERA_DEPTH_OF_FIELD* dof);

// Presets 0 to 10 (others are ignored): the targets of the six springs.
void CameraHandheld_SetPreset(CAMERA_HANDHELD_EFFECT* handheld, int32_t preset);
// The noise table at clock t (smoothly interpolated, faded in over the first unit), times size.
VECTOR4 CameraHandheld_Noise(const CAMERA_HANDHELD_EFFECT* handheld, float t, float size);

// Non-finite strengths or times are ignored.
void CameraShake_Start(CAMERA_SHAKE* shake, int32_t mode, float strength, float seconds);
