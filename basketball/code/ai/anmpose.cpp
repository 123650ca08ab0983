#include "basketball/code/ai/anmpose.h"

#include <cmath>

#include "basketball/code/actor.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"

namespace {

// Parents of the player skeleton's 21 transform joints: 1-4 and 5-8 the legs from the pelvis,
// 9 the spine, 10-14 and 16-20 the arms from the spine to the hands, 15 the head.
constexpr int8_t kPlayerParents[ANM_PLAYER_TRANSFORMS] = {
    -1, 0, 1, 2, 3, 0, 5, 6, 7, 0, 9, 10, 11, 12, 13, 9, 9, 16, 17, 18, 19,
};
static_assert(sizeof(kPlayerParents) == ANM_PLAYER_TRANSFORMS);

constexpr float kStrideLookAhead = 0.15f;    // s
constexpr float kFullFootSeparation = 105.0f;  // cm

}  // namespace

void Anm_PoseChainFrame(const ANM_POSE* pose, int32_t joint, VECTOR4* position, QUATERNION* rotation)
{
    *position = {0.0f, 0.0f, 0.0f, 0.0f};
    *rotation = {1.0f, 0.0f, 0.0f, 0.0f};
    if (pose == nullptr)
        return;
    if (joint < 0 || joint >= static_cast<int32_t>(ANM_PLAYER_TRANSFORMS))
        joint = 0;
    int32_t chain[ANM_PLAYER_TRANSFORMS];
    int32_t n = 0;
    for (int32_t j = joint; j >= 0 && n < static_cast<int32_t>(ANM_PLAYER_TRANSFORMS); j = kPlayerParents[j])
        chain[n++] = j;
    // From the root down: each joint's translation turned by its parent's rotation.
    for (int32_t i = n - 1; i >= 0; --i) {
        const ANM_POSE_ENTRY& e = pose->entry[chain[i]];
        VECTOR4 local = {e.translation.x, e.translation.y, e.translation.z, 0.0f};
        VECTOR4 turned;
        Math_QuatRotateVector(rotation, &local, &turned);
        position->x += turned.x;
        position->y += turned.y;
        position->z += turned.z;
        QUATERNION r;
        Math_QuatMultiply(&r, rotation, &e.rotation);
        Math_QuatNormalize(rotation, &r);
    }
}

void Anm_PoseJointFrame(const ANM_CLIP* clip, int32_t joint, float t, VECTOR4* position, QUATERNION* rotation)
{
    *position = {0.0f, 0.0f, 0.0f, 0.0f};
    *rotation = {1.0f, 0.0f, 0.0f, 0.0f};
    if (clip == nullptr)
        return;
    ANM_POSE pose;
    for (ANM_POSE_ENTRY& e : pose.entry)
        e = {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    Anm_SampleClipPose(clip, Anm_PlayerJointMap(), t, ANM_PLAYER_MASK, &pose);
    Anm_PoseChainFrame(&pose, joint, position, rotation);
}

void Anm_InstanceJointChain(const COURT_ACTOR* actor, int32_t joint, VECTOR4* out)
{
    QUATERNION rotation;
    Anm_PoseChainFrame(actor != nullptr && actor->instance != nullptr ? actor->instance->pose : nullptr, joint, out,
                       &rotation);
}

void Anm_InstanceJointLocal(const COURT_ACTOR* actor, int32_t joint, VECTOR4* out)
{
    *out = {0.0f, 0.0f, 0.0f, 0.0f};
    if (actor == nullptr || actor->instance == nullptr || actor->instance->pose == nullptr) return;
    if (joint < 0 || joint >= static_cast<int32_t>(ANM_PLAYER_TRANSFORMS)) joint = 0;
    const VECTOR4& t = actor->instance->pose->entry[joint].translation;
    *out = {t.x, t.y, t.z, 0.0f};
}

void Anm_PoseJointPosition(const ANM_CLIP* clip, int32_t joint, float t, VECTOR4* out)
{
    QUATERNION rotation;
    Anm_PoseJointFrame(clip, joint, t, out, &rotation);
}

void Anm_GetJointWorldOffset(const ANM_CLIP* clip, int32_t joint, float t0, float t1, VECTOR4* out)
{
    VECTOR4 p;
    Anm_PoseJointPosition(clip, joint, t1, &p);
    if (clip == nullptr) {
        *out = p;
        return;
    }
    float a = static_cast<float>(Anm_GetClipRootAngle(clip, t1)) * MATH_ANGLE_TO_RADIANS;
    float s = std::sin(a), c = std::cos(a);
    ANM_ROOT_SAMPLE d;
    Anm_GetClipRootDelta(clip, &d, t0, t1);
    out->x = c * p.x + s * p.z + d.x;
    out->y = p.y + d.y;
    out->z = c * p.z - s * p.x + d.z;
    out->w = 0.0f;
}

void Anm_GetJointOffset(const ANM_CLIP* clip, int32_t joint, float t, VECTOR4* out)
{
    Anm_GetJointWorldOffset(clip, joint, 0.0f, t, out);
}

float Stride_PhaseAt(const ANM_CLIP* clip, float time)
{
    if (clip == nullptr)
        return 0.0f;
    float last = clip->duration - kStrideLookAhead;
    if (!(time <= last))
        time = last;
    if (!(time >= 0.0f))
        time = 0.0f;
    VECTOR4 a, b;
    Anm_PoseJointPosition(clip, 4, time, &a);
    Anm_PoseJointPosition(clip, 8, time, &b);
    float d = a.z - b.z;
    Anm_PoseJointPosition(clip, 4, time + kStrideLookAhead, &a);
    Anm_PoseJointPosition(clip, 8, time + kStrideLookAhead, &b);
    float e = (a.z - b.z) - d;
    float direction, base;
    if (d > 0.0f) {
        direction = e > 0.0f ? 1.0f : -1.0f;
        base = e > 0.0f ? 0.0f : 0.5f;
    } else {
        d = -d;
        direction = e > 0.0f ? -1.0f : 1.0f;
        base = e > 0.0f ? 1.0f : 0.5f;
    }
    if (!(d == d))
        return 0.0f;
    return base + direction * 0.25f * Math_MinFloat(d, kFullFootSeparation) / kFullFootSeparation;
}

float Stride_ClipPhaseAt(const ANM_CLIP* clip, float time)
{
    if (clip == nullptr)
        return 0.0f;
    uint32_t strides = (clip->flags & ANM_CLIP_CYCLE_MASK) >> ANM_CLIP_CYCLE_SHIFT;
    // A cyclic clip without a stride count has no stride length: the feet give its phase.
    if ((clip->flags & ANM_CLIP_LOOPING) == 0 || strides == 0)
        return Stride_PhaseAt(clip, time);
    float s = clip->duration / static_cast<float>(strides);
    if (!(s > 0.0f) || !std::isfinite(s) || !std::isfinite(time))
        return 0.0f;
    float phase = (time - s * static_cast<float>(Math_FloatToInt(time / s))) / s;
    if ((clip->flags & ANM_CLIP_MIRRORED) != 0)
        phase = phase > 0.5f ? phase - 0.5f : phase + 0.5f;
    return phase;
}

float Stride_ClipPhase(const COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->instance == nullptr || actor->instance->slotA == nullptr)
        return 0.0f;
    const ANM_CLIP_SLOT* slot = actor->instance->slotA;
    return Stride_ClipPhaseAt(slot->clip, slot->time);
}
