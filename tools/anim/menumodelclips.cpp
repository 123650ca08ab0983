/*
 * Generates three looping clips in which one spine joint sways on a sine and the other joints hold
 * identity, then adds them to an archive block in the order of their kinds.
 */
#include "tools/anim/menumodelclips.h"

#include <cmath>

namespace {

constexpr uint32_t kRate = 30;
constexpr uint32_t kJoints = 21;
constexpr uint32_t kSpine = 9;

// A turn of `radians` about x.
CLIP_WRITER_QUAT AboutX(float radians) { return {std::cos(radians * 0.5f), std::sin(radians * 0.5f), 0.0f, 0.0f}; }

}  // namespace

CLIP_WRITER_CLIP MenuModelClips_Clip(int32_t kind)
{
    const float seconds = kind == 0 ? MENU_MODEL_CLIPS_IDLE_SECONDS : MENU_MODEL_CLIPS_STANCE_SECONDS;
    const float sway = kind == 0 ? 0.03f : (kind == 1 ? 0.06f : 0.04f);
    CLIP_WRITER_CLIP c;
    c.rate = kRate;
    // One frame more than the rounded steps, so both ends are sampled: 2.194444 s gives 66 steps
    // and 67 frames.
    c.frames = static_cast<uint32_t>(std::lround(seconds * static_cast<float>(kRate))) + 1;
    c.duration = seconds;
    c.flags = 0x1;  // looping
    for (uint32_t j = 0; j < kJoints; ++j) {
        CLIP_WRITER_ENTRY e;
        for (uint32_t f = 0; f < c.frames; ++f) {
            // Dividing by frames - 1 brings the last frame to a full turn, the same pose as frame
            // 0, so the loop closes without a jump.
            const float phase = 6.2831853f * static_cast<float>(f) / static_cast<float>(c.frames - 1);
            e.rotations.push_back(j == kSpine ? AboutX(sway * std::sin(phase)) : CLIP_WRITER_QUAT{1.0f, 0.0f, 0.0f, 0.0f});
        }
        c.entries.push_back(e);
    }
    if (kind == 2) c.tokens.push_back({MENU_MODEL_CLIPS_HAND_ONE, 0.0f, {}});
    return c;
}

void MenuModelClips_Add(ARCHIVE_WRITER* archive, uint32_t block)
{
    const uint32_t names[3] = {MENU_MODEL_CLIPS_IDLE, MENU_MODEL_CLIPS_STANCE_A, MENU_MODEL_CLIPS_STANCE_B};
    for (int32_t k = 0; k < 3; ++k)
        ClipWriter_Add(archive, block, names[k], CLIP_WRITER_SINGLE, ClipWriter_Write(MenuModelClips_Clip(k)));
}
