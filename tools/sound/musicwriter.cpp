#include "tools/sound/musicwriter.h"

#include <cmath>

#include "core/hash.h"
#include "tools/archive/archive.h"
#include "tools/sound/soundwriter.h"

namespace {

constexpr float kPi = 3.14159265f;
// A minor pentatonic run, as semitones above the riff's root.
constexpr int32_t kScale[6] = {0, 3, 5, 7, 10, 12};

float Note(int32_t semitones) { return 220.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f); }

// An organ-like voice: three harmonics, with a short attack and release.
float Organ(float hz, float t, float length)
{
    const float edge = std::fmin(1.0f, std::fmin(t, length - t) / 0.01f);
    const float w = 2.0f * kPi * hz * t;
    return edge * (0.5f * std::sin(w) + 0.25f * std::sin(2.0f * w) + 0.125f * std::sin(3.0f * w));
}

uint8_t ToPcm8(float x)
{
    const float c = x < -1.0f ? -1.0f : (x > 1.0f ? 1.0f : x);
    return static_cast<uint8_t>(static_cast<int32_t>(std::lround(128.0f + 120.0f * c)));
}

}  // namespace

const std::vector<MUSICWRITER_BANK>& MusicWriter_Banks()
{
    static const std::vector<MUSICWRITER_BANK> banks = {
        // The jukebox's built-in lists.
        {Hash_Wide(u"jukeboxmusic"), MUSICWRITER_RIFF, 3, 1.5f},
        {Hash_Wide(u"dcmusic"), MUSICWRITER_RIFF, 2, 1.5f},
        {Hash_Wide(u"loadm"), MUSICWRITER_RIFF, 1, 1.5f},
        // The arena's clip types 0 to 11 (9 and 10 share one bank).
        {0x0A91DF85u, MUSICWRITER_STINGER, 2, 0.5f},
        {0xBD533295u, MUSICWRITER_RIFF, 2, 1.0f},
        {0xC9576B67u, MUSICWRITER_RIFF, 2, 1.0f},
        {0xEE583AAFu, MUSICWRITER_RIFF, 2, 1.0f},
        {0x7C94727Bu, MUSICWRITER_CALL, 2, 0.6f},
        {0x869B4F18u, MUSICWRITER_CALL, 2, 0.6f},
        {0xF19C7F8Eu, MUSICWRITER_CALL, 2, 0.6f},
        {0x99C38E40u, MUSICWRITER_CALL, 19, 0.3f},  // the home teams' clips
        {0xE8022B2Cu, MUSICWRITER_RIFF, 2, 1.0f},
        {0x427E8497u, MUSICWRITER_STINGER, 2, 0.5f},
        {0x1FF8A70Au, MUSICWRITER_STINGER, 2, 0.5f},
        // The presentation's sequences: ambience and the counted calls 2 to 10. (Its crowd line
        // is a line of the play-by-play's bank, which the announcer's writer makes: a bank here
        // under that name hid it, and every basket call played this file's noise.)
        {0xEF18451Au, MUSICWRITER_AMBIENCE, 3, 1.0f},
        {0x5660BDD9u, MUSICWRITER_BEEP, 9, 0.3f},
        // The special-event announcer clips, segments 0 to 41.
        {0x489171F2u, MUSICWRITER_CALL, 42, 0.15f},
        // The outdoor court's ambience: an arena's own tracks, and the banks of the outdoor arena
        // kinds and of the others.
        {0xE5CFC781u, MUSICWRITER_AMBIENCE, 2, 2.0f},
        {0x45B1313Bu, MUSICWRITER_AMBIENCE, 1, 2.0f},
        {0x26610401u, MUSICWRITER_AMBIENCE, 1, 2.0f},
    };
    return banks;
}

std::vector<uint8_t> MusicWriter_Samples(MUSICWRITER_KIND kind, int32_t index, float seconds, uint32_t seed)
{
    const float rate = static_cast<float>(MUSICWRITER_FORMAT.sampleRate);
    const uint32_t n = static_cast<uint32_t>(seconds * rate);
    std::vector<uint8_t> out;
    out.reserve(n);
    uint32_t noise = seed * 2654435761u + 0x9E3779B9u + static_cast<uint32_t>(index) * 40503u;
    if (noise == 0) noise = 1;
    float low = 0.0f;
    const int32_t root = static_cast<int32_t>((seed + static_cast<uint32_t>(index) * 5u) % 7u);
    for (uint32_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        float v = 0.0f;
        switch (kind) {
        case MUSICWRITER_RIFF: {
            const float step = seconds / 6.0f;
            const int32_t k = static_cast<int32_t>(t / step) % 6;
            v = Organ(Note(root + kScale[(k + index) % 6]), std::fmod(t, step), step);
            break;
        }
        case MUSICWRITER_STINGER:
            for (int32_t h : {0, 4, 7}) v += 0.5f * Organ(Note(root + 12 + h) * (1.0f + 0.3f * t / seconds), t, seconds);
            break;
        case MUSICWRITER_CALL: {
            const float half = seconds / 2.0f;
            v = Organ(Note(root + (t < half ? 7 : 0)), std::fmod(t, half), half);
            break;
        }
        case MUSICWRITER_AMBIENCE:
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            low += 0.05f * (static_cast<float>(noise & 0xFFFFu) / 32767.5f - 1.0f - low);
            v = 2.0f * low;
            break;
        case MUSICWRITER_BEEP:
            v = Organ(Note(12 + 2 * index), t, seconds);
            break;
        }
        out.push_back(ToPcm8(v));
    }
    return out;
}

void MusicWriter_AddAll(ARCHIVE_WRITER* archive, uint32_t block,
                        std::vector<std::pair<std::string, std::vector<uint8_t>>>* files)
{
    const std::u16string file(MUSICWRITER_FILE, MUSICWRITER_FILE + std::char_traits<char>::length(MUSICWRITER_FILE));
    std::vector<uint8_t> data;
    for (const MUSICWRITER_BANK& b : MusicWriter_Banks()) {
        const uint32_t first = static_cast<uint32_t>(data.size());
        std::vector<STREAM_BANK_SEGMENT_SPEC> segments;
        for (int32_t s = 0; s < b.segments; ++s) {
            const std::vector<uint8_t> samples = MusicWriter_Samples(b.kind, s, b.seconds, b.name);
            data.insert(data.end(), samples.begin(), samples.end());
            segments.push_back({static_cast<uint32_t>(samples.size()), b.seconds});
        }
        SoundWriter_AddStreamBank(archive, block, b.name, SoundWriter_StreamBank(file, MUSICWRITER_FORMAT, segments, first));
    }
    files->push_back({MUSICWRITER_FILE, data});
}
