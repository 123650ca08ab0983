/*
 * Synthesises effects, crowd beds and short interface sounds from arithmetic and seeded noise, and
 * stores them in an archive together with the macros that play them. A cue table gives a name, a
 * kind and a variant count; the numbered name is hashed, and that hash, mixed with the caller's
 * seed, drives the synthesis, so the same name and seed give the same bytes. Samples are built as
 * floats, most of them scaled to a chosen peak, and turned into 8-bit values at the end. One noise
 * generator is passed by pointer through a whole sound, and filters and voices keep state between
 * frames, so frames must be computed in order and an added or moved draw changes what follows it.
 * Macros are gathered while the sounds are written and stored once at the end.
 */
#include "tools/sound/gameaudiowriter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/hash.h"
#include "tools/archive/archive.h"
#include "tools/sound/soundwriter.h"

namespace {

constexpr float kPi = 3.14159265f;

// A xorshift generator. The state must not be zero, because shifts and exclusive-ors of zero stay
// zero and the output would stick at -1; GameAudioWriter_Samples replaces a zero before the first
// draw.
struct NOISE {
    uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The low 16 bits map onto -1 to 1 with both ends included: 0 gives -1, and 65535 /
        // 32767.5 - 1 gives 1. Code that turns a draw into a position must cope with the exact
        // upper end.
        return static_cast<float>(state & 0xFFFFu) / 32767.5f - 1.0f;
    }
};

// Unsigned 8-bit samples rest at 128, not 0. The clamp comes before the conversion so that
// overshoot flattens instead of wrapping round: -1 becomes 1, 0 becomes 128, and 1 or more becomes
// 255.
uint8_t ToPcm8(float x) {
    const float c = x < -1.0f ? -1.0f : x > 1.0f ? 1.0f : x;
    return static_cast<uint8_t>(static_cast<int32_t>(std::lround(128.0f + 127.0f * c)));
}

// The fraction of a frame is cut off, not rounded, so a sound may be up to one frame shorter than
// asked.
uint32_t Frames(float seconds) { return static_cast<uint32_t>(seconds * static_cast<float>(GAMEAUDIO_RATE)); }

// Widens char by char with no decoding, so it suits plain ASCII text. The pointer must not be
// null, since the length is found by scanning for the terminator.
std::u16string Wide(const char* s) { return std::u16string(s, s + std::char_traits<char>::length(s)); }

// Keeps the last two decimal digits: 7 gives "_07" and 123 gives "_23". Numbers from 0 to 99
// therefore stay distinct, while 100 would repeat the name of 0.
std::u16string Numbered(const std::u16string& name, int32_t n) {
    std::u16string out = name + u"_";
    out += static_cast<char16_t>(u'0' + n / 10 % 10);
    out += static_cast<char16_t>(u'0' + n % 10);
    return out;
}

constexpr float kRate = static_cast<float>(GAMEAUDIO_RATE);

float Seconds(uint32_t i) { return static_cast<float>(i) / kRate; }

// A state-variable filter of the trapezoidal kind: low, band and high outputs of one two-pole
// section, stable up to the top of the band (the plain form blows up above a fifth of the rate).
struct FILTER {
    // k is the damping, the inverse of q, so a higher q rings longer around hz. s1 and s2 are the
    // memory carried from one sample to the next; low and band hold the outputs of the latest
    // step.
    float k, a1, a2, a3, s1 = 0.0f, s2 = 0.0f, low = 0.0f, band = 0.0f;
    FILTER(float hz, float q) : k(1.0f / q) {
        // The tangent bends the cutoff so that it lands on hz despite the sampling. It runs to
        // infinity at half the rate, so the cutoff is held to 0.45 of the rate to keep g finite.
        const float g = std::tan(kPi * std::fmin(hz, 0.45f * kRate) / kRate);
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // Band, Low and High each advance the filter by one sample. Call one of them once per frame;
    // asking for two outputs by two calls would feed the input in twice and shift the tuning.
    float Band(float in) { Step(in); return band; }
    float Low(float in) { Step(in); return low; }
    // The high output is what remains of the input after the damped band part and the low part are
    // taken away, so it needs the step's fresh values.
    float High(float in) { Step(in); return in - k * band - low; }
    void Step(float in) {
        const float v3 = in - s2;
        band = a1 * s1 + a2 * v3;
        low = s2 + a2 * s1 + a3 * v3;
        // The memories move only after both outputs are known, because low is computed from the
        // old s1 and the old s2.
        s1 = 2.0f * band - s1;
        s2 = 2.0f * low - s2;
    }
};

// A decaying mode: a sine at hz that loses 1/e of its level every tau seconds.
float Mode(float t, float hz, float tau, float phase = 0.0f) { return std::exp(-t / tau) * std::sin(2.0f * kPi * hz * t + phase); }

// A voice through two formants: a glottal pulse train at its pitch, smoothed, through two band
// filters at the vowel's formants.
struct VOICE {
    // phase and gatePhase count cycles, not radians. glide is the share by which the pitch has
    // moved at the end of the sound, and a gateRate of zero means a held voice with no syllables.
    float phase = 0.0f, pitch, glide, gate = 1.0f, gateRate, gatePhase;
    // The smoothing filter takes the edge off the one-sample pulses before they reach the two
    // formants.
    FILTER f1, f2, smooth{1800.0f, 0.7f};
    VOICE(float hz, float glideShare, float formant1, float formant2, float syllables, float startPhase)
        : pitch(hz), glide(glideShare), gateRate(syllables), gatePhase(startPhase), f1(formant1, 6.0f), f2(formant2, 8.0f) {}
    // t runs 0 to 1 over the sound for the glide.
    float Next(float t, NOISE* noise) {
        // The glide is linear in t, and a fresh draw shakes the pitch by up to one percent per
        // frame. A 110 Hz voice with a glide of -0.2 ends near 110 * 0.8 = 88 Hz.
        const float hz = pitch * (1.0f + glide * t) * (1.0f + 0.01f * noise->Next());
        phase += hz / kRate;
        float pulse = 0.0f;
        if (phase >= 1.0f) {
            // Subtracting one keeps the part of the cycle that ran past the pulse. Setting the
            // phase to zero would lose it and flatten the pitch.
            phase -= 1.0f;
            pulse = 1.0f;
        }
        // A little noise joins the pulses so that the voice has breath between them.
        const float source = smooth.Low(pulse + 0.08f * noise->Next());
        float level = 1.0f;
        if (gateRate > 0.0f) {
            gatePhase += gateRate / kRate;
            const float g = std::sin(2.0f * kPi * gatePhase);
            // Just the positive half of the sine opens the voice, so it is silent for half of each
            // syllable. At four syllables a second it sounds for an eighth of a second and then
            // rests for as long.
            level = g > 0.0f ? g : 0.0f;
        }
        // Both formants filter the same source side by side, and each is stepped once per frame.
        return level * (f1.Band(source) + 0.6f * f2.Band(source));
    }
};

// A crowd of voices: pitches, vowel and syllable rate drawn around their centres; breath noise
// of the many mouths over them.
struct CROWD {
    std::vector<VOICE> voices;
    FILTER breath{1800.0f, 0.8f};
    float breathLevel;
    // Draws the singers' differences once, before the first frame. The number of draws depends on
    // count and on whether there are syllables, so changing either also changes the noise heard
    // later in the sound.
    CROWD(NOISE* noise, int32_t count, float pitch, float pitchSpread, float formant1, float formant2, float syllables,
          float glide, float breathShare)
        : breathLevel(breathShare) {
        for (int32_t v = 0; v < count; ++v) {
            const float p = pitch * (1.0f + pitchSpread * noise->Next());
            // One shift moves both formants by up to 12 percent, which keeps their ratio and so
            // the vowel, as if the throats differed in size. With a shift of 1.1, formants of 750
            // and 1300 become 825 and 1430.
            const float shift = 1.0f + 0.12f * noise->Next();
            // Zero must stay exactly zero, since VOICE takes it to mean no gate. Otherwise the
            // rate spreads from 0.6 to 1.4 of the centre: four syllables a second become 2.4 to
            // 5.6, and the voices drift apart.
            const float rate = syllables > 0.0f ? syllables * (1.0f + 0.4f * noise->Next()) : 0.0f;
            voices.emplace_back(p, glide * (1.0f + 0.3f * noise->Next()), formant1 * shift, formant2 * shift, rate,
                                0.5f + 0.5f * noise->Next());
        }
    }
    float Next(float t, NOISE* noise) {
        float sum = 0.0f;
        for (VOICE& v : voices) sum += v.Next(t, noise);
        // Unrelated voices add in power, so the sum grows with the square root of their number; 16
        // voices are divided by 4. This keeps the breath in the same proportion in small and large
        // crowds. The crowd must hold at least one voice, or this divides zero by zero.
        sum /= std::sqrt(static_cast<float>(voices.size()));
        return sum + breathLevel * breath.Band(noise->Next());
    }
};

// Scales the sound so its loudest sample reaches peak.
void Normalise(std::vector<float>* s, float peak) {
    // The loudest sample is measured by size without sign, so a deep negative swing counts as much
    // as a positive one.
    float most = 0.0f;
    for (float v : *s) most = std::fmax(most, std::fabs(v));
    // Silence and an empty sound have no peak to scale by; they are left as they are, which avoids
    // a division by zero.
    if (most <= 0.0f) return;
    // Quiet sounds are raised as well as loud ones lowered: a peak of 0.5 brought to 0.9
    // multiplies the samples by 1.8.
    for (float& v : *s) v *= peak / most;
}

// A loop of n frames without a seam: n + tail frames rendered, the tail faded into the head.
template <typename RENDER> std::vector<float> Loop(uint32_t n, uint32_t tail, RENDER render) {
    std::vector<float> raw(n + tail);
    // Frames are rendered once each in rising order and straight on past n, because the renderers
    // hold filters and noise that carry over from the previous frame. The tail is thus a true
    // continuation of the body.
    for (uint32_t i = 0; i < n + tail; ++i) raw[i] = render(i);
    std::vector<float> s(raw.begin(), raw.begin() + n);
    for (uint32_t i = 0; i < tail; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(tail);
        // At i = 0 the head is entirely raw[n], the frame that followed raw[n - 1], so playing the
        // last frame and then the first is continuous. The weight then moves back to the original
        // head by the end of the fade. The tail must not be longer than n.
        s[i] = s[i] * w + raw[n + i] * (1.0f - w);
    }
    return s;
}

// A short hit added into a loop at a frame, wrapping past its end to its head, so hits placed
// anywhere leave the loop without a seam.
void AddWrapped(std::vector<float>* s, uint32_t at, const std::vector<float>& hit) {
    const uint32_t n = static_cast<uint32_t>(s->size());
    // The remainder also covers a start at or beyond the end. In a loop of 1000 frames, a 30-frame
    // hit placed at 990 puts its last 20 samples on frames 0 to 19. Samples are added, so
    // overlapping hits pile up, and the loop must already have its full length.
    for (size_t i = 0; i < hit.size(); ++i) (*s)[(at + i) % n] += hit[i];
}

// Calls the function once per frame in order, with time starting from zero, so a filter or noise
// it has captured runs on correctly through the hit.
std::vector<float> Hit(uint32_t frames, const std::function<float(float)>& at) {
    std::vector<float> h(frames);
    for (uint32_t i = 0; i < frames; ++i) h[i] = at(Seconds(i));
    return h;
}

// The crowd's loop kinds: how many voices, where they sing and how they move.
struct CROWD_SHAPE {
    // The shapes are written as bare lists of numbers at the calls, so the order of these fields
    // matters. pitch and the formants are in hertz, spread is a share of the pitch, and breath is
    // the level of the noise over the voices.
    int32_t voices;
    float pitch, spread, formant1, formant2, syllables, breath;
};

std::vector<float> CrowdLoop(const CROWD_SHAPE& shape, NOISE* noise, float variety) {
    const uint32_t n = Frames(GAMEAUDIO_LOOP_SECONDS), tail = Frames(0.25f);
    // variety, which stays below 1, lifts the crowd's pitch by up to a tenth, so the variants of
    // one loop differ in more than their noise. The glide is zero because a loop must end at the
    // pitch it began with.
    CROWD crowd(noise, shape.voices, shape.pitch * (1.0f + 0.1f * variety), shape.spread, shape.formant1, shape.formant2,
                shape.syllables, 0.0f, shape.breath);
    // The crowd's swell: two slow rises and falls of its loudness across the loop.
    return Loop(n, tail, [&](uint32_t i) {
        const float t = Seconds(i);
        // Two whole cycles fit the loop, so the swell has the same value at its end as at its
        // start. variety shifts where the cycle begins, and the level moves between 0.85 and 1.15.
        const float swell = 1.0f + 0.15f * std::sin(2.0f * kPi * t / GAMEAUDIO_LOOP_SECONDS * 2.0f + variety);
        return swell * crowd.Next(0.0f, noise);
    });
}

// A one-shot crowd reaction: its voices rise in `rise` seconds and die over `fall`.
std::vector<float> CrowdShot(const CROWD_SHAPE& shape, NOISE* noise, float rise, float fall, float glide) {
    const uint32_t n = Frames(rise + fall);
    CROWD crowd(noise, shape.voices, shape.pitch, shape.spread, shape.formant1, shape.formant2, shape.syllables, glide, shape.breath);
    std::vector<float> s(n);
    for (uint32_t i = 0; i < n; ++i) {
        const float t = Seconds(i);
        // Both pieces equal 1 where they meet, so there is no jump at the top. The fall ends at
        // exp(-3), about 0.05 of the peak, low enough to stop there.
        const float env = t < rise ? std::sin(0.5f * kPi * t / rise) : std::exp(-3.0f * (t - rise) / fall);
        // Progress runs from 0 to 1 over rise and fall together, so the glide spans the whole
        // sound. A crowd centred on 220 Hz with a glide of -0.35 sinks towards 143 Hz, with some
        // voices sinking more than others.
        s[i] = env * crowd.Next(t / (rise + fall), noise);
    }
    return s;
}

// Builds the kinds that are more than a simple burst or tone. variety is expected from 0 up to but
// not including 1, and shifts tuning or length within a kind. Each kind ends by normalising, so
// the numbers inside a formula set the balance of its parts and not the final loudness.
std::vector<float> Physical(GAMEAUDIO_SOUND_KIND kind, NOISE* noise, float variety) {
    std::vector<float> s;
    // Sizes the result and fills it in time order. Filters and running phases are declared outside
    // the function passed in; created inside it they would start afresh on each frame.
    auto render = [&s](float seconds, const std::function<float(float, uint32_t)>& at) {
        const uint32_t n = Frames(seconds);
        s.resize(n);
        for (uint32_t i = 0; i < n; ++i) s[i] = at(Seconds(i), i);
    };
    switch (kind) {
    case GAMEAUDIO_BOUNCE: {
        // The ball's air column thumps low, its shell rings a little above, the first touch clicks.
        const float f0 = 130.0f + 50.0f * variety;
        FILTER click(900.0f, 0.7f);
        render(0.2f, [&](float t, uint32_t) {
            // The pitch starts at f0 and settles at 0.8 of it within a few hundredths of a second:
            // 130 Hz drops to 104, as the ball springs back into shape.
            const float hz = f0 * (0.8f + 0.2f * std::exp(-t / 0.02f));
            return Mode(t, hz, 0.03f) + 0.25f * Mode(t, 4.1f * f0, 0.015f) + 0.5f * std::exp(-t / 0.002f) * click.Low(noise->Next());
        });
        Normalise(&s, 0.9f);
        break;
    }
    case GAMEAUDIO_RIM: {
        // Steel: inharmonic partials, the high ones dying first, over the knock of the touch.
        const float f0 = 440.0f + 90.0f * variety;
        // The three lists go together by index, one entry per partial.
        const float ratio[] = {1.0f, 2.32f, 3.76f, 5.12f}, tau[] = {0.32f, 0.2f, 0.12f, 0.08f}, level[] = {0.5f, 0.4f, 0.3f, 0.2f};
        render(0.7f, [&](float t, uint32_t) {
            float v = 0.3f * std::exp(-t / 0.004f) * noise->Next();
            // The index also serves as a starting phase in radians, so the partials do not begin
            // in step and pile up at the first instant.
            for (int32_t k = 0; k < 4; ++k) v += level[k] * Mode(t, f0 * ratio[k], tau[k], static_cast<float>(k));
            return v;
        });
        Normalise(&s, 0.85f);
        break;
    }
    case GAMEAUDIO_BOARD: {
        // The lowest mode gives the weight and the two above it the wood: with f0 at 95 Hz they
        // lie near 314 and 751 Hz. The middle one rings longest.
        const float f0 = 95.0f + 30.0f * variety;
        FILTER knock(1500.0f, 0.8f);
        render(0.3f, [&](float t, uint32_t) {
            return Mode(t, f0, 0.035f) + 0.5f * Mode(t, 3.3f * f0, 0.06f) + 0.3f * Mode(t, 7.9f * f0, 0.04f) +
                   0.4f * std::exp(-t / 0.003f) * knock.Band(noise->Next());
        });
        Normalise(&s, 0.85f);
        break;
    }
    case GAMEAUDIO_SWISH: {
        // The net's cords rubbing: high noise, fluttering as the cords snap back.
        FILTER band(3000.0f + 500.0f * variety, 0.9f);
        // The attack is a straight ramp up to 1, where the decay takes over at the same level. The
        // flutter then swings the noise between 0.65 and 1.35 of that, 38 times a second.
        const float rise = 0.03f;
        render(0.4f, [&](float t, uint32_t) {
            const float env = t < rise ? t / rise : std::exp(-(t - rise) / 0.09f);
            return env * (1.0f + 0.35f * std::sin(2.0f * kPi * 38.0f * t)) * band.Band(noise->Next());
        });
        Normalise(&s, 0.7f);
        break;
    }
    case GAMEAUDIO_SQUEAK: {
        // Rubber sticking and slipping: a high tone that wavers and chatters.
        const float f0 = 1700.0f + 700.0f * variety, length = 0.12f + 0.1f * variety;
        // The pitch changes from frame to frame, so cycles are summed. Multiplying the momentary
        // pitch by the elapsed time would exaggerate each waver more and more as the sound goes
        // on.
        float phase = 0.0f;
        FILTER chatter(25.0f, 0.7f);
        render(length, [&](float t, uint32_t) {
            const float hz = f0 * (1.0f + 0.08f * std::sin(2.0f * kPi * 11.0f * t) + 0.1f * t / length);
            phase += hz / kRate;
            const float env = std::sin(kPi * t / length);
            // Noise below 25 Hz is a slow random drift; the factor of 8 and the tanh push it
            // towards its two extremes, so the level tends to jump between about 0.4 and 1 as the
            // rubber grips and lets go.
            const float wobble = 0.7f + 0.3f * std::tanh(8.0f * chatter.Low(noise->Next()));
            const float x = 2.0f * kPi * phase;
            return env * wobble * (std::sin(x) + 0.3f * std::sin(2.0f * x));
        });
        Normalise(&s, 0.6f);
        break;
    }
    case GAMEAUDIO_WHISTLE: {
        // The pea rattling in the chamber trills the tone about thirty times a second.
        const float f0 = 2900.0f + 250.0f * variety, length = 0.4f + 0.3f * variety, trill = 28.0f + 8.0f * variety;
        float phase = 0.0f;
        FILTER breath(f0, 3.0f);
        render(length, [&](float t, uint32_t) {
            // One slow sine moves the pitch by 70 Hz either way and the level between 0.5 and 1,
            // so the tone is loudest when it is highest.
            const float roll = std::sin(2.0f * kPi * trill * t);
            phase += (f0 + 70.0f * roll) / kRate;
            // The smaller factor of the two ramps matters near each end: 15 milliseconds up from
            // zero and 40 down to it, which keeps the steady tone from clicking.
            const float env = std::fmin(1.0f, t / 0.015f) * std::fmin(1.0f, (length - t) / 0.04f);
            return env * ((0.75f + 0.25f * roll) * std::sin(2.0f * kPi * phase) + 0.3f * breath.Band(noise->Next()));
        });
        Normalise(&s, 0.8f);
        break;
    }
    case GAMEAUDIO_HORN: {
        // A buzzing reed horn: every harmonic under the top of the band, two reeds beating.
        const float f0 = 190.0f + 40.0f * variety, length = 1.1f;
        render(length, [&](float t, uint32_t) {
            float v = 0.0f;
            // The number of harmonics follows the pitch: at 190 Hz the last is the 25th, at 4750
            // Hz, since the 26th would be 4940.
            for (int32_t k = 1; static_cast<float>(k) * f0 < 4800.0f; ++k) {
                const float x = 2.0f * kPi * static_cast<float>(k) * f0 * t;
                // Levels falling as 1/k give a saw-like buzz. The second reed is 0.4 percent
                // sharp, so it drifts against the first slowly at the bottom and faster in the
                // high harmonics: 0.76 times a second for a 190 Hz fundamental.
                v += (std::sin(x) + 0.3f * std::sin(x * 1.004f)) / static_cast<float>(k);
            }
            const float env = std::fmin(1.0f, t / 0.02f) * std::fmin(1.0f, (length - t) / 0.08f);
            return env * v;
        });
        Normalise(&s, 0.8f);
        break;
    }
    case GAMEAUDIO_STEP: {
        FILTER scuff(700.0f, 0.7f);
        const float f0 = 80.0f + 30.0f * variety;
        // The thump dies in a few hundredths of a second and the scuff sooner still, so a step is
        // over well before its 0.12 seconds end.
        render(0.12f, [&](float t, uint32_t) { return Mode(t, f0, 0.02f) + 0.4f * std::exp(-t / 0.01f) * scuff.Low(noise->Next()); });
        Normalise(&s, 0.5f);
        break;
    }
    case GAMEAUDIO_HAND: {
        // Palm on leather: a short slap of mid noise over a soft thump.
        FILTER slap(1400.0f + 600.0f * variety, 1.2f);
        render(0.09f, [&](float t, uint32_t) { return std::exp(-t / 0.01f) * slap.Band(noise->Next()) + 0.2f * Mode(t, 240.0f, 0.015f); });
        Normalise(&s, 0.7f);
        break;
    }
    case GAMEAUDIO_BODY: {
        FILTER thud(400.0f, 0.7f);
        const float f0 = 60.0f + 25.0f * variety;
        render(0.25f, [&](float t, uint32_t) { return Mode(t, f0, 0.05f) + 0.6f * std::exp(-t / 0.03f) * thud.Low(noise->Next()); });
        Normalise(&s, 0.8f);
        break;
    }
    case GAMEAUDIO_DUNK: {
        // The rim bent down and springing back, rattling in its mount, over the board's thud.
        const float f0 = 330.0f + 60.0f * variety;
        render(0.9f, [&](float t, uint32_t) {
            // The rattle moves between 0.2 and 0.8, so the rim shakes without falling silent. It
            // is applied to the rim's modes alone; the board's 85 Hz thud and the noise of the
            // touch stay steady.
            const float rattle = (1.0f + 0.6f * std::sin(2.0f * kPi * 17.0f * t)) * 0.5f;
            return Mode(t, 85.0f, 0.05f) + rattle * (0.5f * Mode(t, f0, 0.4f) + 0.35f * Mode(t, 2.41f * f0, 0.25f) +
                                                     0.25f * Mode(t, 3.9f * f0, 0.15f)) +
                   0.4f * std::exp(-t / 0.005f) * noise->Next();
        });
        Normalise(&s, 0.9f);
        break;
    }
    case GAMEAUDIO_GRUNT: {
        // The pitch falls by a fifth over the grunt, and with no syllable rate the voice is held.
        VOICE v(110.0f + 40.0f * variety, -0.2f, 600.0f, 1100.0f, 0.0f, 0.0f);
        const float length = 0.25f + 0.1f * variety;
        // The half sine starts and ends at silence, and the decay multiplied into it brings the
        // loudest moment forward, so the effort comes early and trails off.
        render(length, [&](float t, uint32_t) { return std::sin(kPi * t / length) * std::exp(-t / 0.2f) * v.Next(t / length, noise); });
        Normalise(&s, 0.6f);
        break;
    }
    case GAMEAUDIO_SHOUT: {
        // One voice: "woo" rising, "no" falling, "yeah" and the yells by the seed.
        const float f1[] = {330.0f, 500.0f, 650.0f, 750.0f}, f2[] = {800.0f, 900.0f, 1700.0f, 1200.0f}, glide[] = {0.4f, -0.3f, -0.15f, 0.1f};
        // Picks a column of the three lists from the seed's share: 0.6 * 4 = 2.4 gives vowel 2.
        // The same share also sets pitch and length, so the later vowels come with higher and
        // longer voices.
        const int32_t vowel = static_cast<int32_t>(variety * 4.0f) % 4;
        VOICE v(170.0f + 90.0f * variety, glide[vowel], f1[vowel], f2[vowel], 0.0f, 0.0f);
        const float length = 0.45f + 0.25f * variety;
        render(length, [&](float t, uint32_t) { return std::sin(kPi * t / length) * v.Next(t / length, noise); });
        Normalise(&s, 0.7f);
        break;
    }
    case GAMEAUDIO_MURMUR:
        // Four syllables a second on voices that started at different points make a babble with no
        // word in it. The cheers and screams below set that rate to zero and hold their vowels.
        s = CrowdLoop({16, 170.0f, 0.35f, 500.0f, 1500.0f, 4.0f, 0.15f}, noise, variety);
        Normalise(&s, 0.45f);
        break;
    case GAMEAUDIO_CHEER_LOOP:
        s = CrowdLoop({20, 260.0f, 0.3f, 750.0f, 1300.0f, 0.0f, 0.45f}, noise, variety);
        Normalise(&s, 0.8f);
        break;
    case GAMEAUDIO_SCREAM_LOOP:
        s = CrowdLoop({16, 450.0f, 0.25f, 900.0f, 2100.0f, 0.0f, 0.7f}, noise, variety);
        Normalise(&s, 0.85f);
        break;
    case GAMEAUDIO_BOO_LOOP:
        // Less than one syllable a second lets the voices take turns to breathe, so the long boo
        // comes in waves.
        s = CrowdLoop({18, 140.0f, 0.2f, 320.0f, 800.0f, 0.8f, 0.08f}, noise, variety);
        Normalise(&s, 0.75f);
        break;
    case GAMEAUDIO_CLAP_LOOP: {
        // Hands clapping out of step: forty claps a second around the loop.
        s.assign(Frames(GAMEAUDIO_LOOP_SECONDS), 0.0f);
        const uint32_t claps = static_cast<uint32_t>(40.0f * GAMEAUDIO_LOOP_SECONDS);
        for (uint32_t c = 0; c < claps; ++c) {
            // A new filter for each clap gives it its own colour, between 1300 and 2200 Hz, and
            // starts it from rest with nothing left over from the previous clap.
            FILTER palm(1300.0f + 900.0f * (0.5f + 0.5f * noise->Next()), 1.5f);
            const float level = 0.6f + 0.4f * noise->Next();
            // A draw of exactly 1 gives a position equal to the loop's length, which AddWrapped
            // brings round to frame 0.
            const uint32_t at = static_cast<uint32_t>((0.5f + 0.5f * noise->Next()) * static_cast<float>(s.size()));
            AddWrapped(&s, at, Hit(Frames(0.03f), [&](float t) { return level * std::exp(-t / 0.006f) * palm.Band(noise->Next()); }));
        }
        Normalise(&s, 0.7f);
        break;
    }
    case GAMEAUDIO_STOMP_LOOP: {
        // Feet on the stands' boards in time, two a second, with the crowd's murmur under them.
        s = CrowdLoop({10, 170.0f, 0.35f, 500.0f, 1500.0f, 4.0f, 0.15f}, noise, variety);
        // The murmur is lowered before the stomps go in, since the Normalise at the end scales
        // both together and keeps this balance.
        for (float& v : s) v *= 0.3f;
        const uint32_t beats = static_cast<uint32_t>(2.0f * GAMEAUDIO_LOOP_SECONDS);
        for (uint32_t b = 0; b < beats; ++b) {
            FILTER boards(300.0f, 0.8f);
            // Multiplying before dividing spaces the beats evenly over the whole loop, so the gap
            // from the last beat round to the first matches the others to within a frame. The
            // product must fit in 32 bits.
            AddWrapped(&s, b * static_cast<uint32_t>(s.size()) / beats,
                            Hit(Frames(0.2f), [&](float t) { return Mode(t, 55.0f, 0.06f) + 0.5f * std::exp(-t / 0.03f) * boards.Low(noise->Next()); }));
        }
        Normalise(&s, 0.8f);
        break;
    }
    case GAMEAUDIO_STICKS_LOOP: {
        // Hollow plastic sticks banged in pairs, four pairs a second, slightly out of step.
        s.assign(Frames(GAMEAUDIO_LOOP_SECONDS), 0.0f);
        const uint32_t beats = static_cast<uint32_t>(4.0f * GAMEAUDIO_LOOP_SECONDS);
        for (uint32_t b = 0; b < beats; ++b) {
            for (int32_t stick = 0; stick < 6; ++stick) {
                const float hz = 520.0f + 160.0f * noise->Next();
                // Six sticks share a beat, each late by its own 0 to 24 milliseconds, since 1 plus
                // a draw lies between 0 and 2. Delays run forward only, so the position cannot
                // drop below zero.
                const uint32_t at = b * static_cast<uint32_t>(s.size()) / beats + Frames(0.012f * (1.0f + noise->Next()));
                AddWrapped(&s, at, Hit(Frames(0.06f), [&](float t) { return Mode(t, hz, 0.015f) + 0.3f * std::exp(-t / 0.002f) * noise->Next(); }));
            }
        }
        Normalise(&s, 0.7f);
        break;
    }
    case GAMEAUDIO_RUMBLE_LOOP: {
        FILTER low(60.0f, 0.7f);
        // The filter lives outside the loop's function and runs on into the tail, so the fade
        // joins two stretches of the same rumble.
        s = Loop(Frames(GAMEAUDIO_LOOP_SECONDS), Frames(0.25f), [&](uint32_t) { return low.Low(noise->Next()); });
        Normalise(&s, 0.8f);
        break;
    }
    case GAMEAUDIO_CHEER_SMALL:
        // The three cheers grow in several ways at once: 10, 16 and 24 voices, higher pitch, more
        // breath, and lengths of 1.05, 1.8 and 2.85 seconds. Keep them in that order when tuning,
        // or a large cheer may not sound larger.
        s = CrowdShot({10, 250.0f, 0.3f, 750.0f, 1300.0f, 0.0f, 0.3f}, noise, 0.15f, 0.9f, 0.05f);
        Normalise(&s, 0.6f);
        break;
    case GAMEAUDIO_CHEER_MEDIUM:
        s = CrowdShot({16, 270.0f, 0.3f, 750.0f, 1300.0f, 0.0f, 0.45f}, noise, 0.2f, 1.6f, 0.05f);
        Normalise(&s, 0.75f);
        break;
    case GAMEAUDIO_CHEER_LARGE:
        s = CrowdShot({24, 300.0f, 0.3f, 750.0f, 1400.0f, 0.0f, 0.6f}, noise, 0.25f, 2.6f, 0.08f);
        Normalise(&s, 0.9f);
        break;
    case GAMEAUDIO_GROAN:
        // "Aww": the crowd's pitch sinking as the ball rolls out.
        s = CrowdShot({16, 220.0f, 0.25f, 700.0f, 1100.0f, 0.0f, 0.15f}, noise, 0.15f, 1.2f, -0.35f);
        Normalise(&s, 0.7f);
        break;
    case GAMEAUDIO_BOO:
        // Unlike the loop of the same vowel, the voices are held with no syllables, because the
        // shot has its own rise and fall.
        s = CrowdShot({18, 140.0f, 0.2f, 320.0f, 800.0f, 0.0f, 0.08f}, noise, 0.3f, 1.5f, -0.05f);
        Normalise(&s, 0.75f);
        break;
    case GAMEAUDIO_HUSH:
        // "Ooh": held breath rising while the free throw flies.
        s = CrowdShot({14, 200.0f, 0.2f, 350.0f, 850.0f, 0.0f, 0.1f}, noise, 0.6f, 0.6f, 0.25f);
        Normalise(&s, 0.55f);
        break;
    case GAMEAUDIO_RAIN: {
        // Rain on the court: a hiss and drops.
        FILTER hiss(4000.0f, 0.7f);
        s = Loop(Frames(GAMEAUDIO_LOOP_SECONDS), Frames(0.1f), [&](uint32_t) { return 0.4f * hiss.High(noise->Next()); });
        // The drops are added at their own level over the hiss, before the common scaling. Each is
        // a tone between 1500 and 3000 Hz that dies within a few milliseconds.
        for (uint32_t d = 0; d < 60; ++d) {
            const float hz = 1500.0f + 1500.0f * (0.5f + 0.5f * noise->Next());
            const uint32_t at = static_cast<uint32_t>((0.5f + 0.5f * noise->Next()) * static_cast<float>(s.size()));
            AddWrapped(&s, at, Hit(Frames(0.02f), [&](float t) { return 0.5f * Mode(t, hz, 0.004f); }));
        }
        Normalise(&s, 0.5f);
        break;
    }
    case GAMEAUDIO_CRICKETS: {
        // Chirps of a few crickets: bursts of a high tone, three to a chirp.
        s.assign(Frames(GAMEAUDIO_LOOP_SECONDS), 0.0f);
        for (int32_t cricket = 0; cricket < 3; ++cricket) {
            // The crickets differ in tone and pace, from 4200 Hz at 1.5 chirps a second to 4800 Hz
            // at 2.5, so their chirps keep sliding against each other.
            const float hz = 4200.0f + 300.0f * static_cast<float>(cricket), rate = 1.5f + 0.5f * static_cast<float>(cricket);
            // A whole number of chirps is spread evenly over the loop, so the rhythm carries on
            // across the seam.
            const uint32_t chirps = static_cast<uint32_t>(rate * GAMEAUDIO_LOOP_SECONDS);
            // Pulses start 30 milliseconds apart and last 20, which leaves a 10 millisecond gap
            // that separates them. Neither noise nor variety enters here, so the seed does not
            // change this sound.
            for (uint32_t c = 0; c < chirps; ++c)
                for (int32_t pulse = 0; pulse < 3; ++pulse)
                    AddWrapped(&s, c * static_cast<uint32_t>(s.size()) / chirps + Frames(0.03f * static_cast<float>(pulse)),
                                    Hit(Frames(0.02f), [&](float t) { return std::sin(kPi * t / 0.02f) * std::sin(2.0f * kPi * hz * t); }));
        }
        Normalise(&s, 0.4f);
        break;
    }
    // A kind with no case here gives an empty result, and GameAudioWriter_Samples then returns no
    // samples.
    default:
        break;
    }
    return s;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. These names have no separator: the entry itself is the base name of the sounds.
const std::vector<GAMEAUDIO_CUE_SPEC>& GameAudioWriter_FrontEndCues() {
    static const std::vector<GAMEAUDIO_CUE_SPEC> cues = {
        {u"score-ticker", GAMEAUDIO_CLICK, 3},
        {u"menu-statistics-out", GAMEAUDIO_CHIRP, 2},
    };
    return cues;
}

// GameAudioWriter_AnimAudio also reads these names, to learn which sounds it must leave out.
// Renaming or removing a horn or the whistle here makes it write that sound into its own archive.
const std::vector<GAMEAUDIO_CUE_SPEC>& GameAudioWriter_ArenaCues() {
    static const std::vector<GAMEAUDIO_CUE_SPEC> cues = {
        {u"hplwipe", GAMEAUDIO_CHIRP, 2},
        {u"rain-loop", GAMEAUDIO_RAIN, 2},
        {u"crickets-loop", GAMEAUDIO_CRICKETS, 2},
        {u"crowd-idle-loop-front", GAMEAUDIO_MURMUR, 3},
        {u"crowd-cheer-loop-front", GAMEAUDIO_CHEER_LOOP, 3},
        {u"crowd-scream-loop-front", GAMEAUDIO_SCREAM_LOOP, 2},
        {u"crowd-clap-loop-front", GAMEAUDIO_CLAP_LOOP, 2},
        {u"crowd-boo-loop-front", GAMEAUDIO_BOO_LOOP, 2},
        {u"crowd-stomp-loop-front", GAMEAUDIO_STOMP_LOOP, 2},
        {u"crowd-tstick-loops-front", GAMEAUDIO_STICKS_LOOP, 2},
        {u"crowd-lferumble-loop", GAMEAUDIO_RUMBLE_LOOP, 2},
        {u"crowd-idle-loop-rear", GAMEAUDIO_MURMUR, 3},
        {u"crowd-cheer-loop-rear", GAMEAUDIO_CHEER_LOOP, 3},
        {u"crowd-scream-loop-rear", GAMEAUDIO_SCREAM_LOOP, 2},
        {u"crowd-boo-loop-rear", GAMEAUDIO_BOO_LOOP, 2},
        {u"crowd-clap-loop-rear", GAMEAUDIO_CLAP_LOOP, 2},
        {u"crowd-stomp-loop-rear", GAMEAUDIO_STOMP_LOOP, 2},
        {u"crowd-tstick-loop-rear", GAMEAUDIO_STICKS_LOOP, 2},
        {u"horn-24-second", GAMEAUDIO_HORN, 2},
        {u"horn-period", GAMEAUDIO_HORN, 2},
        {u"ref-whistle", GAMEAUDIO_WHISTLE, 3},
        {u"crowd-cheer-sml-front", GAMEAUDIO_CHEER_SMALL, 3},
        {u"crowd-cheer-med-front", GAMEAUDIO_CHEER_MEDIUM, 3},
        {u"crowd-cheer-lrg-front", GAMEAUDIO_CHEER_LARGE, 3},
        {u"crowd-ahh-front", GAMEAUDIO_GROAN, 2},
        {u"crowd-boo-front", GAMEAUDIO_BOO, 2},
        {u"crowd-freethrow-front", GAMEAUDIO_HUSH, 2},
        {u"crowd-cheer-sml-rear", GAMEAUDIO_CHEER_SMALL, 3},
        {u"crowd-cheer-med-rear", GAMEAUDIO_CHEER_MEDIUM, 3},
        {u"crowd-cheer-lrg-rear", GAMEAUDIO_CHEER_LARGE, 3},
        {u"crowd-ahh-rear", GAMEAUDIO_GROAN, 2},
        {u"crowd-boo-rear", GAMEAUDIO_BOO, 2},
        {u"crowd-freethrow-rear", GAMEAUDIO_HUSH, 2},
    };
    return cues;
}

// Entries that share a sound should agree on kind and variant count, because
// GameAudioWriter_AnimAudio writes the sound from the first entry that names it and takes just the
// macro from the later ones.
const std::vector<GAMEAUDIO_CUE_SPEC>& GameAudioWriter_CourtCues() {
    // The court's cues share a sound where one thing makes them: the ball on the wood, the hand on
    // the ball, bodies, the rim, the board, the net, shoes on the floor and the players' efforts.
    static const std::vector<GAMEAUDIO_CUE_SPEC> cues = {
        {u"Ref:Whistle|ref-whistle", GAMEAUDIO_WHISTLE, 3},
        // The special events: a dunk in the arena's dunk zone, the recap's elimination stamp.
        {u"Dunk: Fire-Explode|court-dunk-fire", GAMEAUDIO_SWELL, 1},
        {u"Dunk: Stamp-Eliminate|court-stamp", GAMEAUDIO_BODY, 1},
        {u"Ambient:Horn-24sec|horn-24-second", GAMEAUDIO_HORN, 2},
        {u"Ambient:Horn-Sub|horn-period", GAMEAUDIO_HORN, 2},
        {u"Ambient:Shot-Clock|court-tick", GAMEAUDIO_CLICK, 2},
        {u"Ball:Bounce-Hard|court-bounce", GAMEAUDIO_BOUNCE, 3},
        {u"Ball:Bounce-Soft|court-bounce", GAMEAUDIO_BOUNCE, 3},
        {u"Ball:Hit-Rim-Hard|court-clang", GAMEAUDIO_RIM, 2},
        {u"Ball:Hit-Rim-Soft|court-clang", GAMEAUDIO_RIM, 2},
        {u"Ball:Hit-Backboard-Hard|court-board", GAMEAUDIO_BOARD, 3},
        {u"Ball:Hit-Backboard-Soft|court-board", GAMEAUDIO_BOARD, 3},
        {u"Ball:In-Net-Hard|court-swish", GAMEAUDIO_SWISH, 2},
        {u"Ball:In-Net-Soft|court-swish", GAMEAUDIO_SWISH, 2},
        {u"Ball:Player-Swat-Ball|court-hand", GAMEAUDIO_HAND, 3},
        {u"Player:Catch-Hard|court-hand", GAMEAUDIO_HAND, 3},
        {u"Player:Catch-Soft|court-hand", GAMEAUDIO_HAND, 3},
        {u"Player:Catch-Rebound|court-hand", GAMEAUDIO_HAND, 3},
        {u"Player:Pass-Far|court-hand", GAMEAUDIO_HAND, 3},
        {u"Player:Pass-Close|court-hand", GAMEAUDIO_HAND, 3},
        {u"Player:Shoot|court-hand", GAMEAUDIO_HAND, 3},
        {u"Player:Steal-Ball|court-hand", GAMEAUDIO_HAND, 3},
        {u"Player:Hand-Slap|court-hand", GAMEAUDIO_HAND, 3},
        {u"Player:Hand-Rebound|court-hand", GAMEAUDIO_HAND, 3},
        {u"Player:Slap-Foul|court-hand", GAMEAUDIO_HAND, 3},
        {u"Player:Clap|court-hand", GAMEAUDIO_HAND, 3},
        {u"Player:Rim-Grab|court-dunk", GAMEAUDIO_DUNK, 2},
        {u"Player:Rim-Release|court-clang", GAMEAUDIO_RIM, 2},
        {u"Player:Dunk-Soft|court-dunk", GAMEAUDIO_DUNK, 2},
        {u"Player:Dunk-Complete|court-dunk", GAMEAUDIO_DUNK, 2},
        {u"Player:Fall-Hard|court-body", GAMEAUDIO_BODY, 3},
        {u"Player:Collision-Hard|court-body", GAMEAUDIO_BODY, 3},
        {u"Player:Collision-Soft|court-body", GAMEAUDIO_BODY, 3},
        {u"Player:Collision-Reaction|court-body", GAMEAUDIO_BODY, 3},
        {u"Player:Collide-Hard|court-body", GAMEAUDIO_BODY, 3},
        {u"Player:Collide-Soft|court-body", GAMEAUDIO_BODY, 3},
        {u"Player:Collide-Limb|court-body", GAMEAUDIO_BODY, 3},
        {u"Player:Footstep-Walk|court-step", GAMEAUDIO_STEP, 3},
        {u"Player:Footstep-Run|court-step", GAMEAUDIO_STEP, 3},
        {u"Player:Footstep-Jog|court-step", GAMEAUDIO_STEP, 3},
        {u"Player:Footstep-RunStop|court-step", GAMEAUDIO_STEP, 3},
        {u"Player:Footstep-DunkStep|court-step", GAMEAUDIO_STEP, 3},
        {u"Player:Shoe-Squeak-Stop|court-squeak", GAMEAUDIO_SQUEAK, 3},
        {u"Player:Shoe-Squeak-Spin|court-squeak", GAMEAUDIO_SQUEAK, 3},
        {u"Player:Shoe-Squeak-Cut|court-squeak", GAMEAUDIO_SQUEAK, 3},
        {u"Player:Grunt-Effort-Hard|court-grunt", GAMEAUDIO_GRUNT, 2},
        {u"Player:Grunt-Effort-Hard2|court-grunt", GAMEAUDIO_GRUNT, 2},
        {u"Player:Grunt-Overtop|court-grunt", GAMEAUDIO_GRUNT, 2},
        {u"Player:Grunt-Exert|court-grunt", GAMEAUDIO_GRUNT, 2},
        {u"Player:Grunt-Power|court-grunt", GAMEAUDIO_GRUNT, 2},
        {u"Player:Grunt-Collision-Hard|court-grunt", GAMEAUDIO_GRUNT, 2},
    };
    return cues;
}

// No two entries here share a sound, and GameAudioWriter_FrontEnd relies on that: it writes the
// sounds of each entry without looking for repeats.
const std::vector<GAMEAUDIO_CUE_SPEC>& GameAudioWriter_MenuCues() {
    // The cue's name, then (after the separator) the base name of the sounds it plays.
    static const std::vector<GAMEAUDIO_CUE_SPEC> cues = {
        {u"Ambient: Menu Back|menu-back", GAMEAUDIO_CLICK, 2},
        {u"Ambient: Menu Select|menu-select", GAMEAUDIO_CHIRP, 2},
        {u"Ambient: Menu Appear|menu-appear", GAMEAUDIO_CHIRP, 2},
        {u"Ambient: Menu Disappear|menu-disappear", GAMEAUDIO_CHIRP, 2},
        {u"Ambient: Menu Move Cursor|menu-move", GAMEAUDIO_CLICK, 3},
        {u"Ambient: Menu Inc Item|menu-inc", GAMEAUDIO_CLICK, 2},
        {u"Ambient: Menu Dec Item|menu-dec", GAMEAUDIO_CLICK, 2},
        {u"Ambient: Type Key|menu-key", GAMEAUDIO_CLICK, 3},
        {u"Ambient: Player Select|menu-player-select", GAMEAUDIO_CHIRP, 2},
        {u"Ambient: Player Deselect|menu-player-deselect", GAMEAUDIO_CHIRP, 2},
        {u"Ambient: Player Scouting Prospect|menu-scouting", GAMEAUDIO_SWELL, 1},
        {u"Ambient: Scout Status|menu-scout-status", GAMEAUDIO_CHIRP, 1},
    };
    return cues;
}

// Joins every word with both voices, words first: wooo_p00, wooo_p01, nooo_p00 and so on, twelve
// names in all. Each serves as cue name and as sound name.
std::vector<std::u16string> GameAudioWriter_ShoutCues() {
    std::vector<std::u16string> out;
    for (const char* shout : {"wooo", "nooo", "yeah", "yell1", "yell2", "yell4"})
        for (const char* voice : {"_p00", "_p01"}) out.push_back(Wide(shout) + Wide(voice));
    return out;
}

// The result depends on kind and seed alone. The short interface sounds are made here with fixed
// gains, and the remaining kinds go to Physical.
std::vector<uint8_t> GameAudioWriter_Samples(GAMEAUDIO_SOUND_KIND kind, uint32_t seed) {
    NOISE noise{seed * 2654435761u + 0x9E3779B9u};
    // The multiplier is odd, so different seeds give different states, and one of those states is
    // zero. The generator could not leave it, so it is moved to 1.
    if (noise.state == 0) noise.state = 1;
    std::vector<float> s;
    // The remainder keeps variety between 0 and 96/97, below 1 as Physical expects. Seed 200
    // leaves 6, about 0.06. Seeds 97 apart share the tuning but still differ in their noise.
    const float variety = static_cast<float>(seed % 97) / 97.0f;
    switch (kind) {
    case GAMEAUDIO_LOOP: {
        // Low-passed noise, its tail faded into its head so the loop has no seam.
        const uint32_t n = Frames(0.4f), tail = Frames(0.05f);
        // The share of each new draw that enters the average: 0.05 gives a dull sound, and values
        // near 0.3 a brighter one.
        const float k = 0.05f + 0.25f * variety;
        float y = 0.0f;
        std::vector<float> raw(n + tail);
        // A running average: y moves part of the way to the new draw, and the same value is stored
        // in the sample.
        for (float& v : raw) v = y += k * (noise.Next() - y);
        s.assign(raw.begin(), raw.begin() + n);
        for (uint32_t i = 0; i < tail; ++i) {
            const float w = static_cast<float>(i) / static_cast<float>(tail);
            s[i] = s[i] * w + raw[n + i] * (1.0f - w);
        }
        // Averaging lowers the level, and this makes up for it. No peak is measured, so a rare
        // overshoot is left to the clamp in ToPcm8.
        for (float& v : s) v *= 1.6f;
        break;
    }
    case GAMEAUDIO_SWELL: {
        const uint32_t n = Frames(0.3f + 0.1f * variety);
        float y = 0.0f;
        for (uint32_t i = 0; i < n; ++i) {
            y += 0.2f * (noise.Next() - y);
            // Half a sine over the length lets the noise rise from silence and sink back without a
            // click at either end.
            s.push_back(1.5f * y * std::sin(kPi * static_cast<float>(i) / static_cast<float>(n)));
        }
        break;
    }
    case GAMEAUDIO_TONE: {
        const uint32_t n = Frames(0.3f);
        const float hz = 330.0f + 440.0f * variety;
        for (uint32_t i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(GAMEAUDIO_RATE);
            // Ramps of 200 frames at both ends stop the tone from clicking; the inner minimum
            // picks the nearer end and the outer one holds the level at 1 between them.
            const float edge = std::fmin(1.0f, std::fmin(static_cast<float>(i), static_cast<float>(n - i)) / 200.0f);
            s.push_back(0.5f * edge * std::sin(2.0f * kPi * hz * t));
        }
        break;
    }
    case GAMEAUDIO_CLICK: {
        const uint32_t n = Frames(0.05f);
        // The decay is counted in frames, losing 1/e of the level every 60, so a change of the
        // sample rate would change how long the click seems to last.
        for (uint32_t i = 0; i < n; ++i) s.push_back(0.6f * noise.Next() * std::exp(-static_cast<float>(i) / 60.0f));
        break;
    }
    // Labels are matched before the default wherever it stands, so the chirp below is still
    // handled here.
    default:
        s = Physical(kind, &noise, variety);
        break;
    case GAMEAUDIO_CHIRP: {
        const uint32_t n = Frames(0.15f);
        const float f0 = 500.0f + 300.0f * variety, f1 = 2.0f * f0;
        float phase = 0.0f;
        for (uint32_t i = 0; i < n; ++i) {
            const float f = f0 + (f1 - f0) * static_cast<float>(i) / static_cast<float>(n);
            // The tone climbs an octave, for example from 500 to 1000 Hz, so its phase is summed
            // frame by frame to follow the changing pitch. It is kept in radians, unlike the
            // cycles counted in Physical.
            phase += 2.0f * kPi * f / static_cast<float>(GAMEAUDIO_RATE);
            s.push_back(0.4f * std::sin(phase) * std::sin(kPi * static_cast<float>(i) / static_cast<float>(n)));
        }
        break;
    }
    }
    std::vector<uint8_t> out;
    out.reserve(s.size());
    for (float v : s) out.push_back(ToPcm8(v));
    return out;
}

// Numbers start at 1, so three variants of court-step become court-step_01 to court-step_03. A
// count of zero or less writes nothing.
void GameAudioWriter_AddVariants(ARCHIVE_WRITER* archive, uint32_t dram, uint32_t sram, const std::u16string& name,
                                 GAMEAUDIO_SOUND_KIND kind, int32_t variants, uint32_t seed) {
    for (int32_t v = 1; v <= variants; ++v) {
        const std::u16string variant = Numbered(name, v);
        const uint32_t hash = Hash_Wide(variant.c_str());
        // The hash of the full name identifies the resource, and the seed goes only into the
        // samples. Two archives written with different seeds therefore have the same names with
        // different sounds behind them.
        SoundWriter_AddResource(archive, dram, sram, hash,
                                {{0, GAMEAUDIO_RATE, GameAudioWriter_Samples(kind, hash ^ seed)}});
    }
}

// The step names the sound by its base name, without the variant number that
// GameAudioWriter_AddVariants appends. Settings not assigned here keep what MACRO_DESC and
// MACRO_STEP start with.
MACRO_DESC GameAudioWriter_OneStepMacro(const std::u16string& cue, const std::u16string& sound, int32_t category) {
    MACRO_DESC m;
    m.name = cue;
    MACRO_STEP step;
    step.sound = sound;
    step.category = category;
    step.volume.base = 0.8f;
    step.volume.random = 1;
    step.volume.randomLow = 0.0f;
    step.volume.randomHigh = 0.2f;
    m.steps.push_back(step);
    return m;
}

// The first list gives sounds without macros; the menu list gives both, since its cue names differ
// from the names of its sounds.
void GameAudioWriter_FrontEnd(ARCHIVE_WRITER* archive, uint32_t dram, uint32_t sram) {
    for (const GAMEAUDIO_CUE_SPEC& c : GameAudioWriter_FrontEndCues())
        GameAudioWriter_AddVariants(archive, dram, sram, c.name, c.kind, c.variants);
    std::vector<MACRO_DESC> macros;
    for (const GAMEAUDIO_CUE_SPEC& c : GameAudioWriter_MenuCues()) {
        const std::u16string spec = c.name;
        const size_t bar = spec.find(u'|');
        // Everything before the bar is the cue and everything after it the sound. With no bar,
        // find returns npos and npos + 1 wraps to 0, so both would be the whole name.
        const std::u16string cue = spec.substr(0, bar), sound = spec.substr(bar + 1);
        GameAudioWriter_AddVariants(archive, dram, sram, sound, c.kind, c.variants);
        macros.push_back(GameAudioWriter_OneStepMacro(cue, sound));
    }
    // Written after the loop, because the whole set of macros goes in as a single resource under
    // this name.
    MacroWriter_AddToArchive(archive, dram, Hash_Wide(u"frontend_macros"), macros);
}

// Writes sounds but no macros. The seed lets arenas differ while their sound names stay the same.
void GameAudioWriter_Arena(ARCHIVE_WRITER* archive, uint32_t dram, uint32_t sram, uint32_t seed) {
    for (const GAMEAUDIO_CUE_SPEC& c : GameAudioWriter_ArenaCues())
        GameAudioWriter_AddVariants(archive, dram, sram, c.name, c.kind, c.variants, seed);
}

void GameAudioWriter_AnimAudio(ARCHIVE_WRITER* archive, uint32_t dram, uint32_t sram, int32_t bank) {
    std::vector<MACRO_DESC> macros;
    for (const std::u16string& cue : GameAudioWriter_ShoutCues()) {
        // The bank number becomes the seed, so two banks hold the same shout names with different
        // voices: bank 0 gives 0 and bank 2 gives 15838. The cast comes before the product so that
        // a large bank wraps as unsigned arithmetic.
        GameAudioWriter_AddVariants(archive, dram, sram, cue, GAMEAUDIO_SHOUT, 3, static_cast<uint32_t>(bank) * 7919u);
        // Shouts are the players' own: category 5, an effects group the highlight menus silence.
        macros.push_back(GameAudioWriter_OneStepMacro(cue, cue, 5));
    }
    // The court's cues play from the game's bank too. Their shared placeholder sounds are written
    // once; the whistle and the horns are the arena archives' own sounds.
    std::vector<std::u16string> written;
    // Counting the arena's names as already written is what keeps the whistle and horns out of
    // this archive.
    for (const GAMEAUDIO_CUE_SPEC& c : GameAudioWriter_ArenaCues()) written.push_back(c.name);
    for (const GAMEAUDIO_CUE_SPEC& c : GameAudioWriter_CourtCues()) {
        const std::u16string spec = c.name;
        const size_t bar = spec.find(u'|');
        const std::u16string cue = spec.substr(0, bar), sound = spec.substr(bar + 1);
        // Ball:Bounce-Hard writes the court-bounce variants, and Ball:Bounce-Soft then finds the
        // name and skips them. Without this test the same resource hashes would be added again.
        if (std::find(written.begin(), written.end(), sound) == written.end()) {
            GameAudioWriter_AddVariants(archive, dram, sram, sound, c.kind, c.variants, static_cast<uint32_t>(bank) * 7919u);
            written.push_back(sound);
        }
        // Stands outside the test, so each court cue gets its macro even when its sound was
        // written earlier or belongs to the arena.
        macros.push_back(GameAudioWriter_OneStepMacro(cue, sound));
    }
    MacroWriter_AddToArchive(archive, dram, Hash_Wide(u"animaudio_macros"), macros);
}

void GameAudioWriter_ArenaAnnouncement(ARCHIVE_WRITER* archive, uint32_t dram, uint32_t sram, int32_t team) {
    char16_t name[24] = u"pa_audio_00_welcome";
    // Positions 9 and 10 are the two zeros in the pattern, so the text before them must keep its
    // length. Team 7 gives pa_audio_07_welcome, stored with the suffix _01; above 99 just the last
    // two digits count.
    name[9] = static_cast<char16_t>(u'0' + team / 10 % 10);
    name[10] = static_cast<char16_t>(u'0' + team % 10);
    GameAudioWriter_AddVariants(archive, dram, sram, name, GAMEAUDIO_CHIRP, 1);
}
