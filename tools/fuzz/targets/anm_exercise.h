// What the clip fuzz targets do with a clip that loaded: every sampling and query routine at
// the start, inside, at the end and past the end, with the identity and the player maps.
#pragma once

#include <string>
#include <vector>

#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "tools/archive/archive.h"
#include "tools/fuzz/fuzz_resource.h"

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
    // The clip's contact marks and the phase alignment against itself.
    ANM_CONTACT_MARK marks[ANM_CONTACT_MARK_LIST];
    Anm_GetContactMarks(clip, marks);
    for (float t : times) Anm_TokenSyncTime(clip, clip, t);
}

// The parts as resources of the type under names[i], written into a static archive by the
// archive writer and loaded as the package through the env's handlers; each resource found is
// handed to visit, then the package is unloaded.
template <typename VISIT>
void Fuzz_LoadAnmParts(FUZZ_RESOURCE_ENV& env, NAME_HASH package, const NAME_HASH* names, NAME_HASH type,
                       const std::vector<FUZZ_PART>& parts, const char* leaf, VISIT visit)
{
    ARCHIVE_WRITER w;
    w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    for (size_t i = 0; i < parts.size(); ++i) w.SetData(w.AddResource(names[i], type), 0, parts[i].data, parts[i].size);
    const std::vector<uint8_t> file = w.WriteStatic();
    FUZZ_CHECK(Fuzz_WriteFile(Fuzz_ScratchPath(leaf), file.data(), static_cast<uint32_t>(file.size())),
               "scratch file not written");
    const std::u16string path = FUZZ_RESOURCE_ENV::Path(leaf);
    ZQSTATICCONTEXT context;
    if (!Resource_LoadContext(&env.global, &context, package, path.c_str(), 0, nullptr, nullptr, env.work.get(),
                              RESOURCE_WORK_BUFFER_MIN, u"fuzz", 1))
        return;
    for (size_t i = 0; i < parts.size(); ++i)
        visit(Resource_Query(&env.global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, names[i], type, nullptr, 0}));
    FUZZ_CHECK(Resource_UnloadRootContext(&env.global, package) == 1, "the loaded context is not a root");
}
