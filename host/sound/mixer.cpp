// The mixer: every playing buffer resampled (linear) to the output rate, decoded from ADPCM where
// needed, through its EQ and reverb, then scaled by its volume and pan (or by its 3D distance and
// direction) into the stereo mix.
#include <cmath>
#include <cstring>

#include "host/sound/sound_local.h"

namespace {

constexpr int16_t kStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
static_assert(sizeof(kStepTable) / sizeof(kStepTable[0]) == 89);
// Indexed by the whole 4-bit code. Bit 3 is only the sign, so both halves are equal: small
// differences shrink the step and large ones grow it.
constexpr int8_t kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

// One block: per channel a header (predictor, step index) then 32 bytes of nibbles, low first.
void DecodeAdpcmBlock(HostSoundBuffer* b, uint32_t block) {
    const uint32_t channels = b->format.channels;
    const uint8_t* p = b->data.data() + static_cast<size_t>(block) * b->format.blockAlign;
    for (uint32_t c = 0; c < channels; ++c) {
        const uint8_t* h = p + c * ADPCM_HEADER_BYTES;
        int32_t predictor = static_cast<int16_t>(h[0] | h[1] << 8);
        // The index comes from the sound data, so it is capped to stay inside the 89-entry table.
        int32_t index = h[2] > 88 ? 88 : h[2];
        const uint8_t* nibbles = p + channels * ADPCM_HEADER_BYTES + c * (ADPCM_SAMPLES_PER_BLOCK / 2);
        for (uint32_t i = 0; i < ADPCM_SAMPLES_PER_BLOCK; ++i) {
            uint32_t code = (nibbles[i >> 1] >> ((i & 1) * 4)) & 0xF;
            int32_t step = kStepTable[index];
            // Bits 2, 1 and 0 add the step, its half and its quarter to a fixed eighth. With index
            // 8 the step is 16, so code 5 gives 2 + 4 + 16 = 22 and moves the index to 12.
            int32_t diff = step >> 3;
            if (code & 1) diff += step >> 2;
            if (code & 2) diff += step >> 1;
            if (code & 4) diff += step;
            predictor += (code & 8) ? -diff : diff;
            predictor = predictor < -32768 ? -32768 : predictor > 32767 ? 32767 : predictor;
            index += kIndexTable[code];
            index = index < 0 ? 0 : index > 88 ? 88 : index;
            b->decoded[c][i] = static_cast<int16_t>(predictor);
        }
    }
    // The cache is keyed by block number alone, so whoever changes the buffer's data must also
    // reset cachedBlock, or the old samples are played.
    b->cachedBlock = static_cast<int32_t>(block);
}

// Sample of channel c at frame i, in -1..1.
inline float SampleAt(HostSoundBuffer* b, uint32_t i, uint32_t c) {
    const HOSTSOUND_FORMAT& f = b->format;
    if (f.tag == HOSTSOUND_TAG_IMA_ADPCM) {
        uint32_t block = i / ADPCM_SAMPLES_PER_BLOCK;
        if (static_cast<int32_t>(block) != b->cachedBlock) DecodeAdpcmBlock(b, block);
        return b->decoded[c][i % ADPCM_SAMPLES_PER_BLOCK] * (1.0f / 32768.0f);
    }
    const uint8_t* p = b->data.data() + static_cast<size_t>(i) * f.blockAlign;
    // 8-bit samples are unsigned around 128: 0 becomes -1 and 128 becomes silence.
    if (f.bits == 8) return (static_cast<int32_t>(p[c]) - 128) * (1.0f / 128.0f);
    int16_t s;
    // Copied bytewise, since the data need not be aligned for a 16-bit read.
    std::memcpy(&s, p + 2 * c, 2);
    return s * (1.0f / 32768.0f);
}

// The source frame as left and right: mono on both sides, six channels folded down (front,
// centre at -3 dB, surround; the low-frequency channel is left out).
inline void FrameAt(HostSoundBuffer* b, uint32_t i, float* left, float* right) {
    switch (b->format.channels) {
        case 1:
            *left = *right = SampleAt(b, i, 0);
            break;
        case 2:
            *left = SampleAt(b, i, 0);
            *right = SampleAt(b, i, 1);
            break;
        // Reads channels up to index 5, so any format other than mono or stereo must have six. The
        // sum can exceed 1 and is not clamped here.
        default: {
            float centre = 0.70710678f * SampleAt(b, i, 2);
            *left = SampleAt(b, i, 0) + centre + SampleAt(b, i, 4);
            *right = SampleAt(b, i, 1) + centre + SampleAt(b, i, 5);
            break;
        }
    }
}

// Hundredths of a decibel to a linear factor: -600 gives about 0.5. From -10000 down the result is
// exactly 0, which MixBuffer tests for.
inline float DbToGain(float hundredths) { return hundredths <= -10000.0f ? 0.0f : std::pow(10.0f, hundredths / 2000.0f); }

// Gains of a buffer's two sides.
void SideGains(const HostSoundDevice* d, const HostSoundBuffer* b, float* gl, float* gr) {
    float volume = static_cast<float>(b->volume);
    if ((b->flags & HOSTSOUND_CAPS_CTRL3D) && b->mode3d != 2) {
        float dx = b->position3d[0] - d->listenerPosition[0];
        float dy = b->position3d[1] - d->listenerPosition[1];
        float dz = b->position3d[2] - d->listenerPosition[2];
        float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        float gain = 1.0f;
        // Full volume up to minDistance, then falling with distance: with a minimum of 2, a
        // rolloff of 1 and a distance of 8 the gain is 2 / (2 + 6) = 0.25.
        if (distance > b->minDistance)
            gain = b->minDistance / (b->minDistance + d->rolloffFactor * (distance - b->minDistance));
        if ((b->flags & HOSTSOUND_CAPS_MUTE3DATMAXDISTANCE) && distance >= b->maxDistance) gain = 0.0f;
        // Direction across the listener's right axis (top x front in a left-handed frame).
        const float* f = d->listenerFront;
        const float* t = d->listenerTop;
        float rx = t[1] * f[2] - t[2] * f[1], ry = t[2] * f[0] - t[0] * f[2], rz = t[0] * f[1] - t[1] * f[0];
        float rl = std::sqrt(rx * rx + ry * ry + rz * rz);
        // Runs from -1 (fully left) to 1 (fully right). A source at the listener's own position,
        // or front and top vectors that are parallel, give 0, the centre, instead of a division by
        // zero.
        float side = distance > 0.0f && rl > 0.0f ? (dx * rx + dy * ry + dz * rz) / (distance * rl) : 0.0f;
        float base = DbToGain(volume) * gain;
        *gl = base * (side > 0.0f ? 1.0f - side : 1.0f);
        *gr = base * (side < 0.0f ? 1.0f + side : 1.0f);
        return;
    }
    // Pan only lowers the far side: volume -500 with pan 1000 gives -1500 on the left, about 0.18,
    // and -500 on the right, about 0.56.
    float pan = static_cast<float>(b->pan);
    *gl = DbToGain(volume + (pan > 0.0f ? -pan : 0.0f));
    *gr = DbToGain(volume + (pan < 0.0f ? pan : 0.0f));
}

void ApplyEq(HostSoundBuffer* b, float* l, float* r, uint32_t n) {
    BIQUAD& q = b->eq;
    float* sides[2] = {l, r};
    for (int s = 0; s < 2; ++s) {
        float* x = sides[s];
        // The filter's memory is loaded per side and stored back after the loop, so consecutive
        // chunks join without a click.
        float z1 = q.z1[s], z2 = q.z2[s];
        for (uint32_t i = 0; i < n; ++i) {
            float in = x[i];
            float out = q.b0 * in + z1;
            z1 = q.b1 * in - q.a1 * out + z2;
            z2 = q.b2 * in - q.a2 * out;
            x[i] = out;
        }
        q.z1[s] = z1;
        q.z2[s] = z2;
    }
}

void ApplyReverb(HostSoundBuffer* b, float* l, float* r, uint32_t n) {
    REVERB_STATE& v = b->reverb;
    for (uint32_t i = 0; i < n; ++i) {
        float in = 0.5f * (l[i] + r[i]) * v.inGain;
        float wet = 0.0f;
        for (uint32_t c = 0; c < REVERB_COMBS; ++c) {
            std::vector<float>& line = v.lines[c];
            uint32_t& at = v.position[c];
            // Read before the slot is overwritten, so the delay equals the line's length. The
            // lines must already be sized, which Mixer_SetReverb does before it sets reverbActive.
            float delayed = line[at];
            // A one-pole low pass in the loop makes the highs die away faster.
            v.low[c] = delayed + v.damp[c] * (v.low[c] - delayed);
            line[at] = in + v.low[c] * v.feedback[c];
            if (++at == line.size()) at = 0;
            wet += delayed;
        }
        wet *= v.wetGain * (1.0f / static_cast<float>(REVERB_COMBS));
        l[i] += wet;
        r[i] += wet;
    }
}

// The cursor one output frame on, a loop wrapped round; false when a one-shot played out.
inline bool StepCursor(const HostSoundBuffer* b, double* pos, double step, uint32_t total) {
    *pos += step;
    // A loop wraps by remainder, which keeps the fraction and copes with a step longer than the
    // sound: 250.5 in a loop of 100 frames becomes 50.5.
    if (!(*pos >= total)) return true;
    if (!b->looping) return false;
    *pos = std::fmod(*pos, static_cast<double>(total));
    return true;
}

// Adds to `out` and does not overwrite it. `frames` must not exceed MIX_CHUNK_FRAMES, the size of
// the two stack arrays.
void MixBuffer(HostSoundDevice* d, HostSoundBuffer* b, float* out, uint32_t frames) {
    float left[MIX_CHUNK_FRAMES], right[MIX_CHUNK_FRAMES];
    // Source frames per output frame: a sound at half the output rate steps by 0.5, so every
    // second output frame is interpolated midway.
    const double step = static_cast<double>(b->frequency) / HOSTSOUND_OUTPUT_RATE;
    const uint32_t total = b->frames;
    if (total == 0) {
        b->playing = 0;
        return;
    }
    double pos = b->position;
    uint32_t produced = 0;
    bool ended = false;
    for (; produced < frames; ++produced) {
        uint32_t i = static_cast<uint32_t>(pos);
        float t = static_cast<float>(pos - i);
        // The last frame blends into frame 0 in a loop and into itself in a one-shot, so nothing
        // past the end is read.
        uint32_t next = i + 1 < total ? i + 1 : (b->looping ? 0 : i);
        float l0, r0, l1, r1;
        FrameAt(b, i, &l0, &r0);
        FrameAt(b, next, &l1, &r1);
        left[produced] = l0 + (l1 - l0) * t;
        right[produced] = r0 + (r1 - r0) * t;
        if (!StepCursor(b, &pos, step, total)) {
            // Played out: the buffer stops by itself with its cursor back at the start.
            ++produced;
            ended = true;
            break;
        }
    }
    if (ended) {
        b->playing = 0;
        b->position = 0.0;
    } else {
        b->position = pos;
    }
    if (b->eqActive) ApplyEq(b, left, right, produced);
    if (b->reverbActive) ApplyReverb(b, left, right, produced);
    float gl, gr;
    SideGains(d, b, &gl, &gr);
    // Tested only after the cursor, EQ and reverb have moved on, so a silent buffer keeps its
    // place and its effects stay continuous.
    if (gl == 0.0f && gr == 0.0f) return;
    for (uint32_t k = 0; k < produced; ++k) {
        out[2 * k] += left[k] * gl;
        out[2 * k + 1] += right[k] * gr;
    }
}

// The cursor of MixBuffer over the same frames, step for step, with no sample read or mixed.
void AdvanceBuffer(HostSoundBuffer* b, uint32_t frames) {
    if (b->frames == 0) {
        b->playing = 0;
        return;
    }
    const double step = static_cast<double>(b->frequency) / HOSTSOUND_OUTPUT_RATE;
    double pos = b->position;
    // Adds the step once per frame instead of multiplying, so rounding matches MixBuffer and the
    // cursor lands on the same value.
    for (uint32_t n = 0; n < frames; ++n) {
        if (!StepCursor(b, &pos, step, b->frames)) {
            b->playing = 0;
            b->position = 0.0;
            return;
        }
    }
    b->position = pos;
}

}  // namespace

// For ADPCM this is a proportional position that can fall inside a block; the product is taken in
// 64 bits so that it cannot overflow.
uint32_t Mixer_FrameBytes(const HOSTSOUND_FORMAT* f, uint32_t frame) {
    if (f->tag == HOSTSOUND_TAG_IMA_ADPCM)
        return static_cast<uint32_t>(static_cast<uint64_t>(frame) * f->blockAlign / ADPCM_SAMPLES_PER_BLOCK);
    return frame * f->blockAlign;
}

uint32_t Mixer_ByteFrame(const HOSTSOUND_FORMAT* f, uint32_t bytes) {
    // Divides first, so a position inside a block goes back to that block's first frame. This
    // makes it no exact inverse of Mixer_FrameBytes.
    if (f->tag == HOSTSOUND_TAG_IMA_ADPCM) return bytes / f->blockAlign * ADPCM_SAMPLES_PER_BLOCK;
    return bytes / f->blockAlign;
}

// `out` holds interleaved stereo, two floats per frame. Buffers are summed without a limit, so the
// result can go beyond -1 to 1. No lock is taken here, so the buffer list must not change during
// the call.
void Mixer_Render(HostSoundDevice* d, float* out, uint32_t frames) {
    std::memset(out, 0, sizeof(float) * 2 * frames);
    for (HostSoundBuffer* b : d->buffers)
        if (b->playing) MixBuffer(d, b, out, frames);
}

void Mixer_Advance(HostSoundDevice* d, uint32_t frames) {
    for (HostSoundBuffer* b : d->buffers)
        if (b->playing) AdvanceBuffer(b, frames);
}

void Mixer_SetEq(HostSoundBuffer* b) {
    // No gain means nothing to filter, and a centre at or above half the output rate cannot be
    // represented, so the EQ is switched off in these cases.
    if (b->eqCentre <= 0.0f || b->eqGain == 0.0f || b->eqBandwidth <= 0.0f ||
        b->eqCentre >= static_cast<float>(HOSTSOUND_OUTPUT_RATE) / 2.0f) {
        b->eqActive = 0;
        return;
    }
    // A peaking filter with the bandwidth in semitones.
    double a = std::pow(10.0, b->eqGain / 40.0);
    double w0 = 2.0 * 3.14159265358979 * b->eqCentre / HOSTSOUND_OUTPUT_RATE;
    double octaves = b->eqBandwidth / 12.0;
    // The early return keeps w0 between 0 and pi, so sin(w0) is not 0 in the division.
    double alpha = std::sin(w0) * std::sinh(std::log(2.0) / 2.0 * octaves * w0 / std::sin(w0));
    double a0 = 1.0 + alpha / a;
    b->eq.b0 = static_cast<float>((1.0 + alpha * a) / a0);
    b->eq.b1 = static_cast<float>(-2.0 * std::cos(w0) / a0);
    b->eq.b2 = static_cast<float>((1.0 - alpha * a) / a0);
    b->eq.a1 = static_cast<float>(-2.0 * std::cos(w0) / a0);
    b->eq.a2 = static_cast<float>((1.0 - alpha / a) / a0);
    // The memory is cleared only when the EQ was off. Changing an EQ that is running keeps it, so
    // the sound does not jump.
    if (!b->eqActive) {
        std::memset(b->eq.z1, 0, sizeof b->eq.z1);
        std::memset(b->eq.z2, 0, sizeof b->eq.z2);
    }
    b->eqActive = 1;
}

void Mixer_SetReverb(HostSoundBuffer* b, float inGain, float reverbMix, float time, float hfRatio) {
    REVERB_STATE& v = b->reverb;
    if (reverbMix <= -96.0f) {
        b->reverbActive = 0;
        return;
    }
    static constexpr uint32_t kDelays[REVERB_COMBS] = {1557, 1617, 1491, 1422};  // frames at 48 kHz
    for (uint32_t c = 0; c < REVERB_COMBS; ++c) {
        // Lines of the right length are left alone, so new settings do not cut off a tail that is
        // still sounding.
        if (v.lines[c].size() != kDelays[c]) {
            v.lines[c].assign(kDelays[c], 0.0f);
            v.position[c] = 0;
            v.low[c] = 0.0f;
        }
        // Each pass round the loop loses what makes the tail fall 60 dB in the reverb time.
        float seconds = static_cast<float>(kDelays[c]) / HOSTSOUND_OUTPUT_RATE;
        // 60 dB is a factor of 10^-3, spread over the passes in `time` milliseconds. For 1557
        // frames at 48 kHz and 1000 ms the factor is about 0.8. `time` must be above 0.
        v.feedback[c] = std::pow(10.0f, -3.0f * seconds / (time / 1000.0f));
        // An hfRatio of 1 gives 0, which makes the low pass in ApplyReverb hand samples on
        // unchanged; smaller ratios darken the tail sooner.
        v.damp[c] = 1.0f - hfRatio;
    }
    v.inGain = std::pow(10.0f, inGain / 20.0f);
    v.wetGain = std::pow(10.0f, reverbMix / 20.0f);
    b->reverbActive = 1;
}
