/*
 * Moves a camera's target by a fraction of the visible frame, measured at the target's distance,
 * so the shift looks the same size at any zoom. Begin arms the stage and resets its spring. Apply
 * then picks a goal each frame, steps the spring towards it and writes the moved target to the
 * output state, leaving the other output fields alone.
 */
#include "common/code/camera/frameoffset.h"

#include "common/code/camera/camera.h"
#include "common/code/camera/cameracurve.h"
#include "common/code/arena/arenalight.h"

namespace {

constexpr float kFrameHeight = 0.6666667f;  // of the frame width
constexpr float kUpward = 0.1f;             // of the frame height
constexpr float kSideways = 0.0f;
constexpr float kStiffness = 4.0f;
constexpr float kDamping = 4.0f;

}  // namespace

void CameraFrameOffset_Begin(CAMERA_FRAME_OFFSET* stage)
{
    stage->active = 1;
    stage->firstFrame = 1;
    const float start[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    Spring_Init(&stage->spring, start, kStiffness, kDamping);
}

void CameraFrameOffset_Apply(CAMERA_FRAME_OFFSET* stage, const CAMERA_STATE* in, CAMERA_STATE* out, float dt)
{
    if (!stage->active || in->owner == nullptr) return;
    const float w = Camera_FrameWidth(in->focalLength, Camera_Distance(&in->eye, &in->target));
    const float h = w * kFrameHeight;
    // The arena's hold keeps the subject centred until it is released (the practice set-up does).
    const bool offset = ArenaFx_IsHoldClear() && !Camera_IsGameplayCameraActive();
    const float goal[4] = {offset ? kSideways : 0.0f, offset ? kUpward : 0.0f, 0.0f, 1.0f};
    for (int32_t i = 0; i < 4; ++i) stage->spring.target[i] = goal[i];
    Spring_Step(&stage->spring, dt);
    // The first frame overrides the step just taken, so the picture opens at its goal with no
    // slide from zero.
    if (stage->firstFrame) {
        for (int32_t i = 0; i < 4; ++i) {
            stage->spring.position[i] = goal[i];
            stage->spring.velocity[i] = 0.0f;
        }
        stage->firstFrame = 0;
    }
    const float fx = stage->spring.position[0];
    const float fy = stage->spring.position[1];
    VECTOR4 side, up, forward;
    Camera_GetAxes(&in->target, &in->eye, &in->owner->position.up, &side, &up, &forward);
    // With w = 300 the frame is 200 high, so a settled 0.1 raises the target 20 units along the
    // camera's up axis.
    out->target = CameraVec_Add(in->target, CameraVec_Add(CameraVec_Scale(side, w * fx), CameraVec_Scale(up, h * fy)));
}
