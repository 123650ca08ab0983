/*
 * Generates synthetic face clips and adds them to an archive as curve animations.
 * FaceWriter_AddAll walks the face entries, FaceWriter_Clip derives length and strength from the
 * entry number, and Swing makes the curves.
 */
#include "tools/content/facewriter.h"

#include <cmath>

#include "common/code/content/faceanim.h"

namespace {

// Three keys: rest, the expression at its height half-way, rest again.
CURVE_WRITER_CURVE Swing(int32_t frames, float height)
{
    // Height 1 maps to 2047, the largest signed 12-bit value; beyond that the key word would wrap.
    const int32_t v = static_cast<int32_t>(std::lround(height * 2047.0f));
    CURVE_WRITER_CURVE c;
    // 30 frames give keys at 0, 14 and 29. At least 3 frames are needed for the keys to ascend.
    c.keys = {{0, 0, 1, 1, 0}, {(frames - 1) / 2, v, 1, 1, 0}, {frames - 1, 0, 1, 1, 0}};
    return c;
}

int32_t FramesOf(int32_t entry)
{
    if (entry == 0 || (entry >= 6 && entry <= 18)) return 120;
    if (entry >= FACE_FIRST_ANNOUNCER_ENTRY) return 60;
    // From entry 19 on, lengths cycle through 30, 45, 60 and 75 frames; entry 20 gets 45.
    return 30 + 15 * ((entry - 19) % 4);
}

}  // namespace

CURVE_WRITER_ANIM FaceWriter_PlayerClip(int32_t frames, float amplitude)
{
    CURVE_WRITER_ANIM a;
    a.lastFrame = static_cast<uint16_t>(frames - 1);
    for (int32_t i = 0; i < FACE_POSE_VALUES; ++i) {
        a.channelKinds.push_back(0);
        // Each channel its own share, so that the channels can be told apart.
        a.curves.push_back(Swing(frames, amplitude * static_cast<float>((i % 7) + 1) / 7.0f));
    }
    return a;
}

CURVE_WRITER_ANIM FaceWriter_Clip(int32_t entry)
{
    const int32_t frames = FramesOf(entry);
    // Cycles through 0.2, 0.35, 0.5, 0.65 and 0.8 by entry.
    const float amplitude = 0.2f + 0.6f * static_cast<float>(entry % 5) / 4.0f;
    if (entry < FACE_FIRST_ANNOUNCER_ENTRY) return FaceWriter_PlayerClip(frames, amplitude);
    CURVE_WRITER_ANIM a;
    a.lastFrame = static_cast<uint16_t>(frames - 1);
    for (int32_t i = 0; i < FACE_ANNOUNCER_TRANSFORMS; ++i) {
        // A translation channel takes three curves in a row; here one rises, one falls equally and
        // one stays at 0.
        a.channelKinds.push_back(CURVEANIM_CHANNEL_TRANSLATION);
        a.curves.push_back(Swing(frames, amplitude * 0.5f));
        a.curves.push_back(Swing(frames, -amplitude * 0.5f));
        a.curves.push_back(Swing(frames, 0.0f));
    }
    return a;
}

void FaceWriter_AddAll(ARCHIVE_WRITER* w, uint32_t dram)
{
    for (int32_t e = 0; e < FACE_ENTRY_COUNT; ++e) {
        const FACE_ENTRY* entry = FaceAnim_Entry(e);
        // Entry 58 names entry 44's clip: one resource serves both.
        if (entry == nullptr || entry->clipName == 0 || e == 58) continue;
        CurveWriter_AddToArchive(w, dram, entry->clipName, FaceWriter_Clip(e));
    }
}
