#include "tools/sound/voicewriter.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <utility>

namespace {

constexpr int32_t kOutputRate = 8000;

struct VOICE {
    const char* name;
    int32_t wordsPerMinute, pitch, range;
};
// The caller quick and bright, the colour commentator slower and lower.
constexpr VOICE kVoices[VOICEWRITER_VOICES] = {{"en-us+m3", 178, 58, 70}, {"en+m1", 160, 38, 55}};

std::vector<short>* g_capture = nullptr;

int Capture(short* wav, int count, espeak_EVENT*)
{
    if (wav != nullptr && count > 0 && g_capture != nullptr) g_capture->insert(g_capture->end(), wav, wav + count);
    return 0;
}

// The synthesiser's rate, 0 until it started (-1 when it cannot).
int32_t Start()
{
    static int32_t rate = 0;
    if (rate != 0) return rate;
    rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
        std::fprintf(stderr, "voice writer: the speech synthesiser did not start; the announcers stay silent\n");
        rate = -1;
        return rate;
    }
    espeak_SetSynthCallback(Capture);
    return rate;
}

// Blackman-windowed sinc low-pass under the output's Nyquist rate, evaluated at any offset.
double LowPass(double x, double cutoff, double halfWidth)
{
    if (std::fabs(x) >= halfWidth) return 0.0;
    const double pi = 3.14159265358979323846;
    const double sinc = x == 0.0 ? 2.0 * cutoff : std::sin(2.0 * pi * cutoff * x) / (pi * x);
    const double w = 0.42 + 0.5 * std::cos(pi * x / halfWidth) + 0.08 * std::cos(2.0 * pi * x / halfWidth);
    return sinc * w;
}

std::vector<int16_t> Resample(const std::vector<short>& in, int32_t rate)
{
    std::vector<int16_t> out;
    if (in.empty() || rate <= 0) return out;
    // Output sample n sits at n x rate / 8000 input samples: with the ratio in lowest terms the
    // filter's offsets repeat every `den` outputs, so their taps are worked out once.
    const int64_t g = std::gcd<int64_t>(rate, kOutputRate), num = rate / g, den = kOutputRate / g;
    const double cutoff = 3600.0 / rate, half = 24.0;
    const int64_t taps = 2 * static_cast<int64_t>(half) + 1;
    std::vector<double> filter(static_cast<size_t>(den * taps));
    for (int64_t p = 0; p < den; ++p) {
        const double frac = static_cast<double>(p * num % den) / static_cast<double>(den);
        for (int64_t k = 0; k < taps; ++k)
            filter[static_cast<size_t>(p * taps + k)] = LowPass(static_cast<double>(k) - half - frac, cutoff, half);
    }
    const size_t count = static_cast<size_t>(static_cast<int64_t>(in.size()) * den / num);
    std::vector<double> mixed(count);
    double peak = 1.0;
    for (size_t n = 0; n < count; ++n) {
        const int64_t whole = static_cast<int64_t>(n) * num / den, p = static_cast<int64_t>(n) % den;
        const double* h = &filter[static_cast<size_t>(p * taps)];
        double sum = 0.0;
        for (int64_t k = 0; k < taps; ++k) {
            const int64_t at = whole + k - static_cast<int64_t>(half);
            if (at >= 0 && at < static_cast<int64_t>(in.size())) sum += in[static_cast<size_t>(at)] * h[k];
        }
        mixed[n] = sum;
        peak = std::max(peak, std::fabs(sum));
    }
    // Every line at one level: the loudest sample at about -3 dB.
    const double gain = 23000.0 / peak;
    out.resize(count);
    for (size_t n = 0; n < count; ++n)
        out[n] = static_cast<int16_t>(std::clamp(std::lround(mixed[n] * gain), -32767l, 32767l));
    return out;
}

// Silence before and after the words is cut, keeping a short breath at each end.
void Trim(std::vector<short>* wav, int32_t rate)
{
    const short threshold = 200;
    auto loud = [&](short s) { return s > threshold || s < -threshold; };
    auto begin = std::find_if(wav->begin(), wav->end(), loud);
    if (begin == wav->end()) return;
    auto end = std::find_if(wav->rbegin(), wav->rend(), loud).base();
    const ptrdiff_t pad = rate / 25;
    begin = begin - std::min(pad, begin - wav->begin());
    end = end + std::min(pad, wav->end() - end);
    *wav = std::vector<short>(begin, end);
}

}  // namespace

std::vector<int16_t> VoiceWriter_Say(const std::string& text, int32_t voice)
{
    static std::map<std::pair<std::string, int32_t>, std::vector<int16_t>> said;
    const auto key = std::make_pair(text, voice);
    if (auto it = said.find(key); it != said.end()) return it->second;
    const int32_t rate = Start();
    if (rate <= 0 || text.empty() || voice < 0 || voice >= VOICEWRITER_VOICES) return {};
    // Loading a voice reads its files: only when the voice changes.
    static int32_t current = -1;
    if (voice != current) {
        const VOICE& v = kVoices[voice];
        espeak_SetVoiceByName(v.name);
        espeak_SetParameter(espeakRATE, v.wordsPerMinute, 0);
        espeak_SetParameter(espeakPITCH, v.pitch, 0);
        espeak_SetParameter(espeakRANGE, v.range, 0);
        current = voice;
    }
    std::vector<short> wav;
    g_capture = &wav;
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    espeak_Synchronize();
    g_capture = nullptr;
    Trim(&wav, rate);
    return said[key] = Resample(wav, rate);
}
