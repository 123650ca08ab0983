/*
 * Builds an archive with one synthesised sound for each name in the included table, stored under
 * the hash of that name. A name's position alone sets its pitch and length, so inserting or
 * reordering names changes the sounds of those that move.
 */
#include "tools/sound/highlightsoundwriter.h"

#include <cmath>

#include "core/hash.h"
#include "tools/archive/archive.h"
#include "tools/sound/soundwriter.h"
#include "zqresource/resource.h"

namespace {

constexpr const char* kEffects[] = {
#include "common/code/menus/highlightcreate/reelsounds.inc"
};
constexpr int32_t kEffectCount = static_cast<int32_t>(sizeof kEffects / sizeof kEffects[0]);
constexpr uint32_t kRate = 22050;

}  // namespace

std::vector<int16_t> HighlightSoundWriter_Effect(int32_t index)
{
    // Two octaves of semitones, lengths from 0.15 s to 0.35 s.
    const float hz = 220.0f * std::pow(2.0f, static_cast<float>(index % 24) / 12.0f);
    // In whole hundredths of a second, rounded down: index 0 gives 22050 * 15 / 100 = 3307 frames,
    // index 4 gives 7717.
    const uint32_t frames = kRate * (15u + 5u * static_cast<uint32_t>(index % 5)) / 100u;
    std::vector<int16_t> tone = SoundWriter_Tone(frames, kRate, hz, 0.3f);
    for (uint32_t i = 0; i < frames; ++i) {
        // Applied twice, so the tone is down to a quarter of its level halfway through and ends
        // near silence.
        const float decay = 1.0f - static_cast<float>(i) / static_cast<float>(frames);
        tone[i] = static_cast<int16_t>(static_cast<float>(tone[i]) * decay * decay);
    }
    return tone;
}

std::vector<uint8_t> HighlightSoundWriter_Archive()
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    const uint32_t sram = w.AddBlock(RESOURCE_CLASS_SRAM, RESOURCE_CLASS_SRAM, 16);
    for (int32_t i = 0; i < kEffectCount; ++i)
        SoundWriter_AddResource(&w, dram, sram, Hash_Narrow(kEffects[i]),
                                {{1, kRate, SoundWriter_Pcm16(HighlightSoundWriter_Effect(i))}});
    return w.WriteStatic();
}
