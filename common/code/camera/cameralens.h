// Lens stages: the focal length, set after the target and the eye. The lens computes it in one of
// four modes (fixed, constant frame width, fit a framing preset, the gameplay behaviour's value);
// the stabiliser holds it inside a dead band and moves it in small steps; the animator zooms at
// an exponential rate; the blend cross-fades from the previous lens set-up to a new one.
#pragma once

#include <cstdint>

#include "common/code/camera/camerapipeline.h"

class CAMERA_FOCUS;
class CAMERA_POSITION;

enum : int32_t {
    CAMERA_LENS_FIXED = 0,
    CAMERA_LENS_WIDTH = 1,
    CAMERA_LENS_FRAMING = 2,
    CAMERA_LENS_GAMEPLAY = 3,
};

class CAMERA_LENS : public CAMERA_PIPELINE_STAGE {
public:
    void CopyFrom(CAMERA_SLOT* source) override;
    void Reset() override;
    void Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;

    int32_t mode;
    float focalLength;    // mm
    float frameWidth;     // cm at the target distance
    int32_t framingPreset;
    float weight;         // the output focal length is weight x focal length
    float minimumFocal;
    float maximumFocal;
};

class CAMERA_LENS_STABILIZER : public CAMERA_RESTARTING_STAGE {
public:
    void Begin() override;
    void Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;

    int32_t active;
    int32_t firstFrame;
    float held;
    float widenLimit, narrowLimit;  // the largest step a frame, up and down
    // Fractions of the held focal length: the band the lens does not move in and the demands that
    // move it at once.
    float lowerBand, lowerJump, upperBand, upperJump;
    float sinceAbove;  // seconds since the demand was last above the band
    float sinceBelow;
};

class CAMERA_LENS_ANIMATOR : public CAMERA_PIPELINE_STAGE {
public:
    void Begin() override;
    void End() override;
    void CopyFrom(CAMERA_SLOT* source) override;
    void Reset() override { Begin(); }
    void Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;

    int32_t active;
    float elapsed;
    float factor;  // on the incoming focal length
    int32_t releasing;
    float releaseClock;
    int32_t direction;  // 0 zoom in (longer lens), 1 zoom out
    float speed;        // the rate is 1 + 0.04 speed a second
    float rampIn;
    float release;
    float minimumWidth;  // cm
    float maximumWidth;
    float duration;
};

class CAMERA_LENS_BLEND : public CAMERA_PIPELINE_STAGE {
public:
    void Begin() override;
    void End() override;
    void CopyFrom(CAMERA_SLOT* source) override;
    void Reset() override;
    void Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;

    int32_t active;
    CAMERA_LENS sourceLens;
    CAMERA_LENS_STABILIZER sourceStabilizer;
    CAMERA_LENS_ANIMATOR sourceAnimator;
    int32_t curve;
    float elapsed;
    float duration;
};

// Mode 0 on a focal length, mode 1 on a frame width, weight 1.
void CameraLens_SetFocal(CAMERA_LENS* lens, float focal);
void CameraLens_SetWidth(CAMERA_LENS* lens, float width);
// Mode 3 (the gameplay behaviour's value) with weight 1.
void CameraLens_SetGameplay(CAMERA_LENS* lens);
// Mode 2 on a framing preset (0 to 7), which the slot's focus takes too.
void CameraLens_SetFraming(CAMERA_LENS* lens, int32_t preset, CAMERA_SLOT* slot);
// The focal length that frames the preset's boxes around focus subject 0 (preset 0: the widest).
float CameraLens_FitFraming(const CAMERA_FOCUS* focus, const CAMERA_POSITION* position, int32_t preset);

void CameraLensAnimator_ZoomIn(CAMERA_LENS_ANIMATOR* animator, float speed);
void CameraLensAnimator_ZoomOut(CAMERA_LENS_ANIMATOR* animator, float speed);
// One frame's zoom factor for a focal length f at distance d.
float CameraLensAnimator_Step(CAMERA_LENS_ANIMATOR* animator, float f, float d, float dt);

// Nothing while the blend runs; else the slot's lens stages become the source of the blend and the
// slot's lens is set up for the new shot.
void CameraLensBlend_StartToWidth(CAMERA_LENS_BLEND* blend, CAMERA_SLOT* slot, float width, int32_t curve,
                                  float duration);
void CameraLensBlend_StartToFocal(CAMERA_LENS_BLEND* blend, CAMERA_SLOT* slot, float focal, int32_t curve,
                                  float duration);
void CameraLensBlend_StartToFraming(CAMERA_LENS_BLEND* blend, CAMERA_SLOT* slot, int32_t preset, int32_t curve,
                                    float duration);
void CameraLensBlend_StartToLens(CAMERA_LENS_BLEND* blend, CAMERA_SLOT* slot, const CAMERA_LENS* lens,
                                 int32_t curve, float duration);
