// The game's synthesised sounds measured as a listener would tell them apart: where their energy
// lies in the spectrum, how fast they die, whether they hold, whether a loop joins without a
// click, and how the crowd's layers differ in brightness and loudness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/sound/gameaudiowriter.h"

namespace {

// Samples per second as a float. The helpers below use it to turn sample counts into time and
// spectrum bins into Hz.
constexpr float kRate = static_cast<float>(GAMEAUDIO_RATE);

// Decodes the generator's unsigned bytes, in which 128 is silence: 255 becomes 1.0, 128 becomes
// 0.0 and 0 becomes about -1.008. The default seed is fixed, so every measurement made without
// naming a seed sees the same variant on each run.
std::vector<float> Sound(GAMEAUDIO_SOUND_KIND kind, uint32_t seed = 7)
{
    std::vector<float> x;
    for (uint8_t b : GameAudioWriter_Samples(kind, seed)) x.push_back((static_cast<float>(b) - 128.0f) / 127.0f);
    return x;
}

// The power spectrum of up to the first 2048 samples, bin k at k * rate / n Hz.
std::vector<double> Spectrum(const std::vector<float>& x, size_t* n)
{
    *n = std::min<size_t>(x.size(), 2048);
    // The mean is taken out before the transform and bin 0 is never filled, so a constant offset
    // adds nothing to the shares and centroids built on this.
    double mean = 0.0;
    for (size_t i = 0; i < *n; ++i) mean += x[i];
    mean /= static_cast<double>(*n);
    // For real input the upper half of the bins mirrors the lower, so n / 2 bins hold all there is
    // to know, up to just below half the rate.
    std::vector<double> power(*n / 2);
    // A direct transform that costs n * n / 2 steps, about two million sine and cosine pairs for
    // 2048 samples. The cap on n keeps that affordable for long loops.
    for (size_t k = 1; k < power.size(); ++k) {
        double re = 0.0, im = 0.0;
        for (size_t i = 0; i < *n; ++i) {
            const double a = 2.0 * M_PI * static_cast<double>(k * i) / static_cast<double>(*n);
            re += (x[i] - mean) * std::cos(a);
            im -= (x[i] - mean) * std::sin(a);
        }
        power[k] = re * re + im * im;
    }
    return power;
}

// The fraction of the power that lies from low to high Hz, both ends included. It sees only the
// samples Spectrum takes, so for a long sound it describes the opening. Silence gives 0 rather
// than a division by zero, and so fails any minimum share.
double ShareBetween(const std::vector<float>& x, float low, float high)
{
    size_t n = 0;
    const std::vector<double> p = Spectrum(x, &n);
    double in = 0.0, all = 0.0;
    for (size_t k = 1; k < p.size(); ++k) {
        // Bins lie kRate / n apart. A sound shorter than 2048 samples has wider bins, and the
        // band's edges then fall more coarsely.
        const double hz = static_cast<double>(k) * kRate / static_cast<double>(n);
        all += p[k];
        if (hz >= low && hz <= high) in += p[k];
    }
    return all > 0.0 ? in / all : 0.0;
}

// The mean frequency weighted by power, used as a measure of brightness. Power 1 at 100 Hz and
// power 3 at 300 Hz give (100 + 900) / 4 = 250 Hz. Silence gives 0.
double Centroid(const std::vector<float>& x)
{
    size_t n = 0;
    const std::vector<double> p = Spectrum(x, &n);
    double weighted = 0.0, all = 0.0;
    for (size_t k = 1; k < p.size(); ++k) {
        weighted += p[k] * static_cast<double>(k) * kRate / static_cast<double>(n);
        all += p[k];
    }
    return all > 0.0 ? weighted / all : 0.0;
}

// The level of 10 ms windows; the seconds from the first window at a tenth of the loudest until
// the level stays under that tenth.
std::vector<double> Levels(const std::vector<float>& x)
{
    const size_t w = static_cast<size_t>(kRate / 100.0f);
    std::vector<double> out;
    // Only whole windows are measured. A tail shorter than 10 ms is dropped, and a sound shorter
    // than one window gives an empty list.
    for (size_t at = 0; at + w <= x.size(); at += w) {
        double e = 0.0;
        for (size_t i = 0; i < w; ++i) e += static_cast<double>(x[at + i]) * x[at + i];
        out.push_back(std::sqrt(e / static_cast<double>(w)));
    }
    return out;
}
float RingSeconds(const std::vector<float>& x)
{
    const std::vector<double> l = Levels(x);
    const double loudest = *std::max_element(l.begin(), l.end());
    size_t first = l.size(), last = 0;
    for (size_t i = 0; i < l.size(); ++i) {
        if (l[i] < 0.1 * loudest) continue;
        first = std::min(first, i);
        last = i;
    }
    return first <= last ? static_cast<float>(last + 1 - first) / 100.0f : 0.0f;
}
// The level over the whole sound, unlike the spectrum measures, which stop at 2048 samples.
double Rms(const std::vector<float>& x)
{
    double e = 0.0;
    for (float v : x) e += static_cast<double>(v) * v;
    return x.empty() ? 0.0 : std::sqrt(e / static_cast<double>(x.size()));
}

TEST(GameSounds, EachCourtSoundHasTheSpectrumAndDecayOfWhatMakesIt)
{
    // One sound with its limits. The share is a minimum and the ring time has both a lower and an
    // upper bound, so a sound that is cut off fails as surely as one that rings on.
    struct CASE {
        GAMEAUDIO_SOUND_KIND kind;
        const char* what;
        float low, high;  // the band that holds most of its energy
        double share;
        float ringAtLeast, ringAtMost;  // seconds
    } cases[] = {
        {GAMEAUDIO_BOUNCE, "a bounce on the wood", 0.0f, 400.0f, 0.7, 0.02f, 0.12f},
        {GAMEAUDIO_BOARD, "the backboard", 0.0f, 1000.0f, 0.7, 0.02f, 0.2f},
        {GAMEAUDIO_RIM, "the rim", 400.0f, 3000.0f, 0.8, 0.15f, 0.7f},
        {GAMEAUDIO_DUNK, "a dunk on the rim", 0.0f, 1600.0f, 0.7, 0.2f, 0.9f},
        {GAMEAUDIO_SWISH, "the net", 1500.0f, 5500.0f, 0.7, 0.1f, 0.4f},
        {GAMEAUDIO_SQUEAK, "a shoe", 1200.0f, 5500.0f, 0.8, 0.05f, 0.25f},
        {GAMEAUDIO_WHISTLE, "the whistle", 2500.0f, 3600.0f, 0.75, 0.35f, 0.7f},
        {GAMEAUDIO_HORN, "the horn", 150.0f, 2500.0f, 0.8, 1.0f, 1.1f},
        {GAMEAUDIO_STEP, "a footstep", 0.0f, 400.0f, 0.6, 0.01f, 0.1f},
        {GAMEAUDIO_HAND, "a hand on the ball", 500.0f, 3500.0f, 0.6, 0.01f, 0.08f},
        {GAMEAUDIO_BODY, "bodies meeting", 0.0f, 500.0f, 0.7, 0.03f, 0.25f},
    };
    for (const CASE& c : cases) {
        const std::vector<float> x = Sound(c.kind);
        ASSERT_FALSE(x.empty()) << c.what;
        EXPECT_GE(ShareBetween(x, c.low, c.high), c.share) << c.what << ": energy " << c.low << "-" << c.high << " Hz";
        const float ring = RingSeconds(x);
        EXPECT_GE(ring, c.ringAtLeast) << c.what;
        EXPECT_LE(ring, c.ringAtMost) << c.what;
        // Two calls with seed 7 must agree byte for byte, so nothing may carry over from one call
        // to the next. Seed 8 must change at least one byte.
        EXPECT_EQ(GameAudioWriter_Samples(c.kind, 7), GameAudioWriter_Samples(c.kind, 7)) << c.what << ": the same bytes every run";
        EXPECT_NE(GameAudioWriter_Samples(c.kind, 7), GameAudioWriter_Samples(c.kind, 8)) << c.what << ": variants differ";
    }
}

TEST(GameSounds, TheWhistleTrillsAndTheHornBuzzesAtOnePitch)
{
    // The pea's trill: the whistle's level rises and falls some thirty times a second.
    const std::vector<float> whistle = Sound(GAMEAUDIO_WHISTLE);
    std::vector<float> envelope;
    // Windows of 2.5 ms. They are short enough to follow a trill of thirty cycles a second, with
    // about 13 windows to a cycle, yet span six or more cycles of a tone above 2500 Hz, so the
    // tone itself averages out.
    const size_t w = static_cast<size_t>(kRate / 400.0f);
    for (size_t at = 0; at + w <= whistle.size(); at += w) {
        double e = 0.0;
        for (size_t i = 0; i < w; ++i) e += std::fabs(whistle[at + i]);
        envelope.push_back(static_cast<float>(e / static_cast<double>(w)));
    }
    // Drops 20 windows, or 50 ms, at each end so that the attack and the release do not count as
    // movement of the level. The envelope must have at least 40 windows for these iterators to
    // stay in order.
    std::vector<float> body(envelope.begin() + 20, envelope.end() - 20);
    // Each envelope value is held for w samples, which brings the envelope back to kRate and keeps
    // the Hz figures in ShareBetween true. The mean is removed there, so the share is of the
    // level's movement and not of the level itself.
    const double trill = ShareBetween([&] {
        std::vector<float> up;  // the envelope back at the sound's rate for the same measure
        for (float v : body)
            for (size_t i = 0; i < w; ++i) up.push_back(v);
        return up;
    }(), 20.0f, 45.0f);
    EXPECT_GE(trill, 0.3) << "the envelope's movement lies at the trill's rate";
    // The horn: one buzzing pitch, its period repeating through the whole sound.
    const std::vector<float> horn = Sound(GAMEAUDIO_HORN);
    double best = 0.0;
    // The lags run from one period at 260 Hz to one period at 150 Hz, the higher pitch having the
    // shorter lag.
    for (int32_t lag = static_cast<int32_t>(kRate / 260.0f); lag <= static_cast<int32_t>(kRate / 150.0f); ++lag) {
        double num = 0.0, a = 0.0, b = 0.0;
        // Starting at 2000 leaves room to look back by the longest lag and passes over the attack.
        // The horn must have at least 6000 samples.
        for (size_t i = 2000; i < 6000; ++i) {
            num += horn[i] * horn[i - static_cast<size_t>(lag)];
            a += horn[i] * horn[i];
            b += horn[i - static_cast<size_t>(lag)] * horn[i - static_cast<size_t>(lag)];
        }
        // Dividing by the energy of both stretches takes loudness out of the result. An exact
        // repeat gives 1.
        best = std::max(best, num / std::sqrt(a * b));
    }
    EXPECT_GT(best, 0.9) << "periodic at 150-260 Hz";
}

TEST(GameSounds, TheCrowdsLoopsJoinWithoutAClickAndItsLayersDifferAsACrowdDoes)
{
    for (GAMEAUDIO_SOUND_KIND kind : {GAMEAUDIO_MURMUR, GAMEAUDIO_CHEER_LOOP, GAMEAUDIO_SCREAM_LOOP, GAMEAUDIO_BOO_LOOP, GAMEAUDIO_CLAP_LOOP,
                                      GAMEAUDIO_STOMP_LOOP, GAMEAUDIO_STICKS_LOOP, GAMEAUDIO_RUMBLE_LOOP, GAMEAUDIO_RAIN, GAMEAUDIO_CRICKETS}) {
        const std::vector<float> x = Sound(kind);
        ASSERT_EQ(x.size(), static_cast<size_t>(GAMEAUDIO_LOOP_SECONDS * kRate)) << kind;
        std::vector<float> steps;
        for (size_t i = 1; i < x.size(); ++i) steps.push_back(std::fabs(x[i] - x[i - 1]));
        std::sort(steps.begin(), steps.end());
        const float seam = std::fabs(x.front() - x.back());
        // When the loop repeats, the last sample is followed by the first, so that jump is held
        // against the loop's own sample-to-sample steps. The limit is the 99th percentile, which
        // keeps a few rare large steps from excusing a click, plus two byte values of slack for
        // rounding.
        EXPECT_LE(seam, steps[steps.size() * 99 / 100] + 2.0f / 127.0f) << "kind " << kind << ": the join is no bigger a step than the loop's own";
    }
    const std::vector<float> murmur = Sound(GAMEAUDIO_MURMUR), cheer = Sound(GAMEAUDIO_CHEER_LOOP),
                             scream = Sound(GAMEAUDIO_SCREAM_LOOP), boo = Sound(GAMEAUDIO_BOO_LOOP), rumble = Sound(GAMEAUDIO_RUMBLE_LOOP);
    EXPECT_LT(Centroid(boo), Centroid(murmur)) << "a boo is darker than the murmur";
    EXPECT_LT(Centroid(murmur), Centroid(cheer)) << "a cheer brighter";
    EXPECT_LT(Centroid(cheer), Centroid(scream)) << "a scream brighter still";
    EXPECT_GT(Rms(cheer), 1.3 * Rms(murmur)) << "a cheer louder than the murmur";
    EXPECT_GE(ShareBetween(rumble, 0.0f, 150.0f), 0.8) << "the rumble is all low";
    EXPECT_GE(ShareBetween(murmur, 100.0f, 4000.0f), 0.8) << "the murmur lies where voices do";
    // The one-shot cheers grow with their size; a groan and a boo die away too.
    const std::vector<float> small = Sound(GAMEAUDIO_CHEER_SMALL), medium = Sound(GAMEAUDIO_CHEER_MEDIUM), large = Sound(GAMEAUDIO_CHEER_LARGE);
    EXPECT_LT(small.size(), medium.size());
    EXPECT_LT(medium.size(), large.size());
    // Length must grow at each size, but loudness is compared only between the smallest and the
    // largest.
    EXPECT_LT(Rms(small), Rms(large));
    for (GAMEAUDIO_SOUND_KIND kind : {GAMEAUDIO_CHEER_LARGE, GAMEAUDIO_GROAN, GAMEAUDIO_BOO, GAMEAUDIO_HUSH}) {
        const std::vector<double> l = Levels(Sound(kind));
        // The last whole 10 ms window must be below a fifth of the loudest one.
        EXPECT_LT(l.back(), 0.2 * *std::max_element(l.begin(), l.end())) << "kind " << kind << " dies away";
    }
}

}  // namespace
