// What the clip fuzz targets do with a clip that loaded: every sampling and query routine at
// the start, inside, at the end and past the end, with the identity and the player maps.
#pragma once

#include "common/code/animation/anmsample.h"

inline void Fuzz_ExerciseClip(const ANM_CLIP* clip)
{
    if (clip == nullptr) return;
    static ANM_POSE pose, scratch;
    ANM_ROOT_SAMPLE root;
    ANM_JOINT_SAMPLE joint;
    const float times[] = {-1.0f, 0.0f, clip->duration * 0.37f, clip->duration, clip->duration * 3.0f};
    for (float t : times) {
        Anm_SampleClipRoot(clip, t, &root);
        Anm_GetClipRootDelta(clip, &root, 0.0f, t);
        Anm_SampleClipPose(clip, nullptr, t, ~0ull, &pose);
        Anm_SampleClipPose(clip, Anm_PlayerJointMap(), t, ~0ull, &scratch);
        Anm_SampleClipJoint(clip, 0, t, &joint);
        Anm_FirstClipTokenAfter(clip, t);
        Anm_LastClipTokenBefore(clip, t);
    }
    Anm_SampleClipFrame(clip, 1 << 20, ~0ull, nullptr, &pose);
    const uint8_t pairs[16] = {100, 0, 100, 255, 55, 3};
    Anm_MixClipFrames(clip, pairs, ~0ull, Anm_PlayerJointMap(), &pose);
    Anm_BlendPoses(&pose, &scratch, ~0ull, Anm_PlayerJointMap(), 0.5f, &pose);
    for (const ANM_TOKEN* t = Anm_FirstClipToken(clip); t != nullptr; t = Anm_NextClipToken(t)) {
        if (t->payload != 0) {
            volatile uint32_t w = *reinterpret_cast<const uint32_t*>(static_cast<uintptr_t>(t->payload));
            (void)w;
        }
    }
    Anm_FindNextClipToken(20, Anm_FindClipToken(clip, 21));
}
