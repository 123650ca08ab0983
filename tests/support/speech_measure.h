// Whether 8 kHz samples sound like speech, measured on 20 ms frames: the share of the sounding
// frames that are voiced (a clear pitch between 80 and 400 Hz), the share that hiss (most of
// their energy high, as in "s" and "sh"), the share of the energy under 100 Hz, and the voiced
// frames' median pitch. A tone pattern is voiced but never hisses; noise hisses but is never
// voiced; speech does both.
#pragma once

#include <speex/speex.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

struct SPEECH_MEASURE {
    float seconds = 0.0f;
    float voicedShare = 0.0f;
    float hissShare = 0.0f;
    float lowShare = 0.0f;
    float medianPitch = 0.0f;
};

inline SPEECH_MEASURE SpeechMeasure_Of(const std::vector<int16_t>& samples, int32_t rate = 8000)
{
    SPEECH_MEASURE m;
    m.seconds = static_cast<float>(samples.size()) / static_cast<float>(rate);
    const size_t frame = static_cast<size_t>(rate / 50);
    std::vector<double> energies;
    for (size_t at = 0; at + frame <= samples.size(); at += frame) {
        double e = 0.0;
        for (size_t i = 0; i < frame; ++i) e += static_cast<double>(samples[at + i]) * samples[at + i];
        energies.push_back(e);
    }
    if (energies.empty()) return m;
    const double loudest = *std::max_element(energies.begin(), energies.end());
    int32_t sounding = 0, voiced = 0, hissing = 0;
    std::vector<float> pitches;
    for (size_t f = 0; f < energies.size(); ++f) {
        if (energies[f] < 0.01 * loudest || energies[f] <= 0.0) continue;
        ++sounding;
        const int16_t* x = &samples[f * frame];
        double diff = 0.0;
        for (size_t i = 1; i < frame; ++i) diff += std::pow(static_cast<double>(x[i]) - x[i - 1], 2.0);
        // The first difference's energy passes the signal's where the spectrum's weight lies
        // above about a sixth of the rate.
        if (diff > 1.2 * energies[f]) ++hissing;
        double best = 0.0;
        int32_t bestLag = 0;
        for (int32_t lag = rate / 400; lag <= rate / 80; ++lag) {
            double num = 0.0, a = 0.0, b = 0.0;
            for (size_t i = static_cast<size_t>(lag); i < frame; ++i) {
                num += static_cast<double>(x[i]) * x[i - static_cast<size_t>(lag)];
                a += static_cast<double>(x[i]) * x[i];
                b += static_cast<double>(x[i - static_cast<size_t>(lag)]) * x[i - static_cast<size_t>(lag)];
            }
            const double r = a > 0.0 && b > 0.0 ? num / std::sqrt(a * b) : 0.0;
            if (r > best) {
                best = r;
                bestLag = lag;
            }
        }
        if (best > 0.6) {
            ++voiced;
            pitches.push_back(static_cast<float>(rate) / static_cast<float>(bestLag));
        }
    }
    // The energy under 100 Hz: what a one-pole low-pass at 100 Hz keeps.
    const double k = 1.0 - std::exp(-2.0 * 3.14159265358979 * 100.0 / rate);
    double low = 0.0, lowEnergy = 0.0, total = 0.0;
    for (int16_t s : samples) {
        low += k * (s - low);
        lowEnergy += low * low;
        total += static_cast<double>(s) * s;
    }
    m.lowShare = total > 0.0 ? static_cast<float>(lowEnergy / total) : 0.0f;
    m.voicedShare = sounding > 0 ? static_cast<float>(voiced) / static_cast<float>(sounding) : 0.0f;
    m.hissShare = sounding > 0 ? static_cast<float>(hissing) / static_cast<float>(sounding) : 0.0f;
    if (!pitches.empty()) {
        std::nth_element(pitches.begin(), pitches.begin() + static_cast<ptrdiff_t>(pitches.size() / 2), pitches.end());
        m.medianPitch = pitches[pitches.size() / 2];
    }
    return m;
}

// Narrowband Speex frames of `frameBytes` each back to samples.
inline std::vector<int16_t> SpeechMeasure_Decode(const uint8_t* coded, size_t bytes, int32_t frameBytes = 38)
{
    void* decoder = speex_decoder_init(speex_lib_get_mode(SPEEX_MODEID_NB));
    SpeexBits bits;
    speex_bits_init(&bits);
    std::vector<int16_t> out;
    std::vector<float> frame(160);
    for (size_t at = 0; at + static_cast<size_t>(frameBytes) <= bytes; at += static_cast<size_t>(frameBytes)) {
        speex_bits_read_from(&bits, reinterpret_cast<const char*>(coded + at), frameBytes);
        speex_decode(decoder, &bits, frame.data());
        for (float s : frame) out.push_back(static_cast<int16_t>(std::clamp(s, -32000.0f, 32000.0f)));
    }
    speex_bits_destroy(&bits);
    speex_decoder_destroy(decoder);
    return out;
}
