// Writes the sample game folder's bootup_audio.iff: one short sound, a quarter second of a soft
// two-note chime (16-bit mono, 22,050 Hz), under the name the boot-up plays its music by.
#include <cstdio>

#include "core/hash.h"
#include "tools/archive/archive.h"
#include "tools/sound/soundwriter.h"
#include "zqresource/resource.h"

constexpr uint32_t kBootMusicName = 0xDA6CAF57u;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_sound <output file>\n");
        return 2;
    }
    std::vector<int16_t> chime = SoundWriter_Tone(2756, 22050, 660.0f, 0.25f);
    std::vector<int16_t> second = SoundWriter_Tone(2757, 22050, 880.0f, 0.25f);
    chime.insert(chime.end(), second.begin(), second.end());
    // Fade the last tenth out so the sound ends without a click.
    for (size_t i = chime.size() - 551; i < chime.size(); ++i)
        chime[i] = static_cast<int16_t>(chime[i] * static_cast<float>(chime.size() - i) / 551.0f);
    ARCHIVE_WRITER w;
    uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM);
    uint32_t sram = w.AddBlock(RESOURCE_CLASS_SRAM, RESOURCE_CLASS_SRAM);
    SoundWriter_AddResource(&w, dram, sram, kBootMusicName, {{1, 22050, SoundWriter_Pcm16(chime)}});
    if (!Archive_SaveFile(argv[1], w.WriteStatic())) {
        std::fprintf(stderr, "sample_sound: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
