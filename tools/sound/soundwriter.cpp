/*
 * Turns 16-bit samples into PCM, ADPCM or Speex bytes and packs such bytes into the blocks of
 * sound resources and stream banks. A sound resource has two blocks built from the same channel
 * list: the main one describes the channels and holds offsets into the sample one, so both must
 * pad alike. The ADPCM encoder and decoder share one step function, which keeps their states
 * equal.
 */
#include "tools/sound/soundwriter.h"

#include <cmath>
#include <cstring>

#include <speex/speex.h>

#include "tools/archive/archive.h"
#include "zqresource/resource.h"

namespace {

// IMA ADPCM step sizes, growing by about a tenth from entry to entry; the running index must stay
// within 0 to 88.
constexpr int16_t kStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
static_assert(sizeof(kStepTable) / sizeof(kStepTable[0]) == 89);
// Indexed by the whole 4-bit code: small differences shrink the step slowly, large ones grow it
// fast. The halves match because bit 3 is only the sign.
constexpr int8_t kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

void Put32(std::vector<uint8_t>* out, uint32_t offset, int32_t v) { std::memcpy(out->data() + offset, &v, 4); }

uint32_t Align4(uint32_t n) { return (n + 3u) & ~3u; }

// One step of the decoder: the new predictor and index for a code.
int32_t Step(int32_t* predictor, int32_t* index, uint32_t code) {
    int32_t step = kStepTable[*index];
    // The difference is an eighth of the step plus the parts the low bits select: step 16 with
    // code 5 gives 2 + 4 + 16 = 22.
    int32_t diff = step >> 3;
    if (code & 1) diff += step >> 2;
    if (code & 2) diff += step >> 1;
    if (code & 4) diff += step;
    *predictor += (code & 8) ? -diff : diff;
    *predictor = *predictor < -32768 ? -32768 : *predictor > 32767 ? 32767 : *predictor;
    *index += kIndexTable[code];
    *index = *index < 0 ? 0 : *index > 88 ? 88 : *index;
    return *predictor;
}

}  // namespace

std::vector<uint8_t> SoundWriter_MainBlock(const std::vector<SOUND_CHANNEL_SPEC>& channels) {
    // An 8-byte header and 28 bytes per channel, of which the words at 4, 20 and 24 stay zero.
    std::vector<uint8_t> out(8 + 28 * channels.size(), 0);
    Put32(&out, 0, static_cast<int32_t>(channels.size()));
    Put32(&out, 4, channels.empty() ? 0 : 8 - 4 + 1);  // self-relative: the array follows the header
    uint32_t offset = 0;
    for (size_t i = 0; i < channels.size(); ++i) {
        uint32_t at = static_cast<uint32_t>(8 + 28 * i);
        Put32(&out, at + 0, channels[i].format);
        Put32(&out, at + 8, channels[i].rate);
        Put32(&out, at + 12, static_cast<int32_t>(offset));
        Put32(&out, at + 16, static_cast<int32_t>(channels[i].data.size()));
        // Advances by the padded size though the exact size is stored: channels of 5 and 6 bytes
        // start at 0 and 8, as the sample block places them.
        offset += Align4(static_cast<uint32_t>(channels[i].data.size()));
    }
    return out;
}

std::vector<uint8_t> SoundWriter_SampleBlock(const std::vector<SOUND_CHANNEL_SPEC>& channels) {
    std::vector<uint8_t> out;
    for (const SOUND_CHANNEL_SPEC& c : channels) {
        out.insert(out.end(), c.data.begin(), c.data.end());
        // Padding the running total equals padding the channel, since each channel starts aligned.
        out.resize(Align4(static_cast<uint32_t>(out.size())), 0);
    }
    return out;
}

uint32_t SoundWriter_AddResource(ARCHIVE_WRITER* archive, uint32_t mainBlock, uint32_t sampleBlock, uint32_t nameHash,
                                 const std::vector<SOUND_CHANNEL_SPEC>& channels) {
    uint32_t r = archive->AddResource(nameHash, RESOURCE_TYPE_AUDO);
    archive->SetData(r, mainBlock, SoundWriter_MainBlock(channels));
    archive->SetData(r, sampleBlock, SoundWriter_SampleBlock(channels));
    return r;
}

// Packs each 64 samples into 36 bytes: a 4-byte header and 32 bytes of codes. The header holds the
// predictor and index as they stand before the block's first sample, so decoding can start at any
// block.
std::vector<uint8_t> SoundWriter_EncodeAdpcm(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> out;
    int32_t predictor = 0, index = 0;
    for (size_t start = 0; start < samples.size(); start += 64) {
        size_t at = out.size();
        out.resize(at + 36, 0);
        out[at] = static_cast<uint8_t>(predictor & 0xFF);
        out[at + 1] = static_cast<uint8_t>((predictor >> 8) & 0xFF);
        out[at + 2] = static_cast<uint8_t>(index);
        for (uint32_t i = 0; i < 64; ++i) {
            // A short last block repeats the final sample, so 65 samples become two blocks and
            // decode to 128.
            size_t k = start + i < samples.size() ? start + i : samples.size() - 1;
            // The code whose step lands nearest the sample.
            int32_t delta = samples[k] - predictor;
            int32_t step = kStepTable[index];
            uint32_t code = 0;
            if (delta < 0) {
                code = 8;
                delta = -delta;
            }
            // Takes the step, its half and its quarter off in turn while they fit: a difference of
            // 20 at step 16 sets bit 2, leaves 4, skips 8 and sets bit 0, giving code 5.
            if (delta >= step) {
                code |= 4;
                delta -= step;
            }
            if (delta >= step >> 1) {
                code |= 2;
                delta -= step >> 1;
            }
            if (delta >= step >> 2) code |= 1;
            // Follows the decoder's own reconstruction instead of the true sample, so rounding
            // errors are corrected by later codes and don't pile up.
            Step(&predictor, &index, code);
            // The earlier sample of each pair goes in the low four bits.
            out[at + 4 + i / 2] |= static_cast<uint8_t>(code << ((i & 1) * 4));
        }
    }
    return out;
}

std::vector<int16_t> SoundWriter_DecodeAdpcm(const std::vector<uint8_t>& blocks) {
    std::vector<int16_t> out;
    // Trailing bytes that don't fill a block are ignored.
    for (size_t at = 0; at + 36 <= blocks.size(); at += 36) {
        // The cast restores the sign: bytes FF FF give -1, not 65535.
        int32_t predictor = static_cast<int16_t>(blocks[at] | blocks[at + 1] << 8);
        // Keeps a header's index inside the step table, whatever the byte says.
        int32_t index = blocks[at + 2] > 88 ? 88 : blocks[at + 2];
        for (uint32_t i = 0; i < 64; ++i)
            out.push_back(static_cast<int16_t>(Step(&predictor, &index, (blocks[at + 4 + i / 2] >> ((i & 1) * 4)) & 0xF)));
    }
    return out;
}

// A sine starting at phase zero. The amplitude is a fraction of full scale and must not exceed 1,
// or the samples leave the 16-bit range.
std::vector<int16_t> SoundWriter_Tone(uint32_t frames, uint32_t rate, float hz, float amplitude) {
    std::vector<int16_t> out(frames);
    for (uint32_t i = 0; i < frames; ++i)
        out[i] = static_cast<int16_t>(std::nearbyint(amplitude * 32767.0 * std::sin(2.0 * 3.14159265358979 * hz * i / rate)));
    return out;
}

std::vector<uint8_t> SoundWriter_Pcm16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> out(samples.size() * 2);
    // Samples keep the host's byte order.
    std::memcpy(out.data(), samples.data(), out.size());
    return out;
}

std::vector<uint8_t> SoundWriter_Pcm8(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> out(samples.size());
    // Unsigned 8-bit with silence at 128: -32768 becomes 0 and 32767 becomes 255.
    for (size_t i = 0; i < samples.size(); ++i) out[i] = static_cast<uint8_t>((samples[i] >> 8) + 128);
    return out;
}

std::vector<uint8_t> SoundWriter_Interleave(const std::vector<std::vector<uint8_t>>& channels, uint32_t blockSize) {
    std::vector<uint8_t> out;
    if (channels.empty()) return out;
    // The first channel sets the length for all, so the others must be at least as long; the block
    // size must not be zero.
    size_t length = channels[0].size();
    size_t whole = length / blockSize * blockSize;
    for (size_t at = 0; at < whole; at += blockSize)
        for (const std::vector<uint8_t>& c : channels) out.insert(out.end(), c.begin() + at, c.begin() + at + blockSize);
    // The remainder follows as one short block per channel: with 10 bytes and blocks of 4, the
    // last 2 of each.
    for (const std::vector<uint8_t>& c : channels) out.insert(out.end(), c.begin() + whole, c.begin() + length);
    return out;
}

namespace {

// Frames at the first quality whose frames all have the mode's size: `more(at)` says whether a
// frame starts at sample `at`, `sample(i)` gives sample i.
template <typename MORE, typename SAMPLE>
std::vector<uint8_t> EncodeSpeexFrames(uint32_t mode, MORE more, SAMPLE sample) {
    static constexpr uint32_t kFrameBytes[8] = {38, 10, 28, 62, 70, 20, 42, 106};
    // Modes 0 to 3 are narrowband, 4 to 7 wideband. An unknown mode gives an empty result, as does
    // a mode no quality fits.
    if (mode >= 8) return {};
    const SpeexMode* speexMode = speex_lib_get_mode(mode < 4 ? SPEEX_MODEID_NB : SPEEX_MODEID_WB);
    for (int quality = 0; quality <= 10; ++quality) {
        // The encoder carries state from frame to frame, so each quality starts afresh with a new
        // one and its own output.
        void* encoder = speex_encoder_init(speexMode);
        speex_encoder_ctl(encoder, SPEEX_SET_QUALITY, &quality);
        int frameSize = 0;
        speex_encoder_ctl(encoder, SPEEX_GET_FRAME_SIZE, &frameSize);
        SpeexBits bits;
        speex_bits_init(&bits);
        std::vector<uint8_t> out;
        std::vector<float> pcm(static_cast<size_t>(frameSize));
        bool fits = true;
        for (size_t at = 0; more(at) && fits; at += static_cast<size_t>(frameSize)) {
            for (int i = 0; i < frameSize; ++i) pcm[i] = sample(at + i);
            speex_bits_reset(&bits);
            speex_encode(encoder, pcm.data(), &bits);
            char frame[256];
            int n = speex_bits_write(&bits, frame, sizeof frame);
            // One frame of the wrong size ends this attempt, and its output is dropped.
            fits = static_cast<uint32_t>(n) == kFrameBytes[mode];
            out.insert(out.end(), frame, frame + n);
        }
        speex_bits_destroy(&bits);
        speex_encoder_destroy(encoder);
        if (fits) return out;
    }
    return {};
}

}  // namespace

std::vector<uint8_t> SoundWriter_EncodeSpeex(uint32_t mode, const std::vector<int16_t>& samples) {
    return EncodeSpeexFrames(
        mode, [&](size_t at) { return at < samples.size(); },
        [&](size_t i) { return i < samples.size() ? static_cast<float>(samples[i]) : 0.0f; });
}

float SoundWriter_SpeechSignal(uint32_t i) {
    // Two sines peaking below 11500 together, within 16 bits. The value depends on the index
    // alone, so the signal can be computed again for comparison.
    return 9000.0f * std::sin(static_cast<float>(i) * 0.045f) + 2500.0f * std::sin(static_cast<float>(i) * 0.37f);
}

std::vector<uint8_t> SoundWriter_EncodeSpeechSignal(uint32_t mode, uint32_t frames) {
    // Must equal the frame size the encoder reports, as frames are counted by their starting
    // samples: 3 narrowband frames start at 0, 160 and 320, and 480 stops the loop.
    const size_t frameSize = mode < 4 ? 160 : 320;
    return EncodeSpeexFrames(
        mode, [&](size_t at) { return at < frames * frameSize; },
        [](size_t i) { return SoundWriter_SpeechSignal(static_cast<uint32_t>(i)); });
}

std::vector<uint8_t> SoundWriter_StreamBank(const std::u16string& fileName, const AUDIO_FORMAT& format,
                                            const std::vector<STREAM_BANK_SEGMENT_SPEC>& segments, uint32_t firstStart,
                                            int32_t storedCount) {
    std::vector<uint8_t> out(AudioStreamBank_Size(static_cast<uint32_t>(segments.size())), 0);
    // An override changes the stored count only, not the entries written.
    Put32(&out, 0, storedCount >= 0 ? storedCount : static_cast<int32_t>(segments.size()));
    // Longer names are cut to leave room for the terminating zero, already there from the fill.
    const size_t n = fileName.size() < AUDIO_STREAM_BANK_NAME_LENGTH - 1 ? fileName.size() : AUDIO_STREAM_BANK_NAME_LENGTH - 1;
    std::memcpy(out.data() + 8, fileName.data(), 2 * n);
    std::memcpy(out.data() + 72, &format, sizeof format);
    uint32_t at = firstStart;
    // One entry more than there are segments: the last holds the end offset and no duration, so
    // each size is the gap to the next entry. Segments of 400 and 600 bytes from 1000 give 1000,
    // 1400 and 2000.
    for (size_t i = 0; i <= segments.size(); ++i) {
        const uint32_t entry = static_cast<uint32_t>(AUDIO_STREAM_BANK_HEADER_BYTES + 8 * i);
        Put32(&out, entry, static_cast<int32_t>(at));
        const float duration = i < segments.size() ? segments[i].duration : 0.0f;
        std::memcpy(out.data() + entry + 4, &duration, 4);
        if (i < segments.size()) at += segments[i].bytes;
    }
    return out;
}

uint32_t SoundWriter_AddStreamBank(ARCHIVE_WRITER* archive, uint32_t block, uint32_t nameHash,
                                   const std::vector<uint8_t>& bank) {
    const uint32_t r = archive->AddResource(nameHash, RESOURCE_TYPE_AUSB);
    archive->SetData(r, block, bank);
    return r;
}
