/*
 * Builds one short clip per hand by sampling a curl formula for each joint and frame, then writes
 * both into an archive as single-actor clips. The clips carry rotation keys only.
 */
#include "tools/anim/handposewriter.h"

#include <cmath>

CLIP_WRITER_QUAT HandPoseWriter_Rotation(int32_t hand, uint32_t joint, uint32_t frame)
{
    // Each of a finger's three joints bends a little more than the one before it.
    const float curl = 0.35f * static_cast<float>(frame) * (1.0f + 0.25f * static_cast<float>(joint % 3));
    // Quaternions take half the turn. Joint 2 in frame 2 curls 0.35 * 2 * 1.5 = 1.05 radians, so
    // half is 0.525, negated for the other hand.
    const float half = (hand == 0 ? curl : -curl) * 0.5f;
    return CLIP_WRITER_QUAT{std::cos(half), std::sin(half), 0.0f, 0.0f};
}

CLIP_WRITER_CLIP HandPoseWriter_Clip(int32_t hand)
{
    CLIP_WRITER_CLIP c;
    c.frames = HANDPOSE_WRITER_FRAMES;
    c.duration = static_cast<float>(HANDPOSE_WRITER_FRAMES - 1) / static_cast<float>(c.rate);
    for (uint32_t j = 0; j < HANDPOSE_WRITER_JOINTS; ++j) {
        CLIP_WRITER_ENTRY e;
        for (uint32_t f = 0; f < HANDPOSE_WRITER_FRAMES; ++f) e.rotations.push_back(HandPoseWriter_Rotation(hand, j, f));
        c.entries.push_back(e);
    }
    return c;
}

void HandPoseWriter_AddClips(ARCHIVE_WRITER* archive, uint32_t block, uint32_t first, uint32_t second)
{
    ClipWriter_Add(archive, block, first, CLIP_WRITER_SINGLE, ClipWriter_Write(HandPoseWriter_Clip(0)));
    ClipWriter_Add(archive, block, second, CLIP_WRITER_SINGLE, ClipWriter_Write(HandPoseWriter_Clip(1)));
}
