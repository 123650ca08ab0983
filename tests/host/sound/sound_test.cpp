/*
 * Checks the sound device by playing buffers on it and reading back either the mixed samples or
 * each buffer's cursor and status. Most tests use a fixture with a null device whose test clock is
 * on, so playback moves only when the test renders frames and the results are exact. The last
 * tests turn that clock off and let wall time or a scripted step count move the cursors instead.
 * The refusal switch, the environment variables and the null clock outlive a single device, so the
 * tests that change them put them back.
 */
#include "host/sound/sound.h"

#include "host/os/os.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Derives the dependent fields: two channels of 16 bits at 22050 give 4 bytes a frame and 88200
// bytes a second. It checks nothing, which lets a test build a three-channel format that the
// device must refuse.
HOSTSOUND_FORMAT Pcm(uint16_t channels, uint16_t bits, uint32_t rate) {
    HOSTSOUND_FORMAT f = {};
    f.tag = HOSTSOUND_TAG_PCM;
    f.channels = channels;
    f.bits = bits;
    f.rate = rate;
    f.blockAlign = static_cast<uint16_t>(channels * bits / 8);
    f.bytesPerSecond = rate * f.blockAlign;
    return f;
}

// Leaves out the 3D and effects controls. Tests that need them add the flag, and others rely on
// the refusal when it is absent.
constexpr uint32_t kControls = HOSTSOUND_CAPS_CTRLVOLUME | HOSTSOUND_CAPS_CTRLPAN | HOSTSOUND_CAPS_CTRLFREQUENCY |
                               HOSTSOUND_CAPS_GETCURRENTPOSITION2;

// Root mean square of one side of an interleaved stereo mix, side 0 being left and 1 right. The
// start is counted in frames: from 4800 on the left begins at index 9600. A range with no samples
// gives 0 rather than a division by zero.
double Rms(const std::vector<float>& mix, int side, size_t from = 0) {
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = 2 * from + side; i < mix.size(); i += 2, ++n) sum += double(mix[i]) * mix[i];
    return n ? std::sqrt(sum / n) : 0.0;
}

// For amplitude ratios, hence the factor 20: 0.5 is about -6.02 dB and 0.25 about -12.04 dB. A
// ratio of 0 gives minus infinity, so silence is compared as a plain level instead.
double Db(double ratio) { return 20.0 * std::log10(ratio); }

class NullSound : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(HostSound_Create(HOSTSOUND_BACKEND_NULL, &device), HOSTSOUND_OK);
        // With the test clock on, cursors advance by rendered frames alone, so no result depends
        // on how fast the test runs.
        HostSound_SetTestClock(device, 1);
    }
    void TearDown() override { HostSound_Release(device); }

    HostSoundBuffer* Make(const HOSTSOUND_FORMAT& f, uint32_t bytes, uint32_t flags = kControls) {
        HOSTSOUND_BUFFER_DESC desc = {};
        desc.size = sizeof desc;
        desc.flags = flags;
        desc.bytes = bytes;
        desc.format = &f;
        HostSoundBuffer* b = nullptr;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(HostSound_CreateBuffer(device, &desc, &b), HOSTSOUND_OK);
        return b;
    }
    // A 16-bit mono sine of the given frequency filling the buffer.
    void FillSine(HostSoundBuffer* b, uint32_t rate, float hz, float amplitude) {
        uint32_t size = HostSoundBuffer_GetSize(b);
        void *p1, *p2;
        uint32_t n1, n2;
        // Locking the whole buffer from offset 0 never wraps, so all of it lies in the first
        // region and the second needs no filling.
        ASSERT_EQ(HostSoundBuffer_Lock(b, 0, size, &p1, &n1, &p2, &n2), HOSTSOUND_OK);
        int16_t* s = static_cast<int16_t*>(p1);
        // Two bytes a sample. The tests use whole frequencies in one-second buffers, so the sine
        // completes whole cycles and loops without a click.
        for (uint32_t i = 0; i < n1 / 2; ++i)
            s[i] = static_cast<int16_t>(amplitude * 32767.0f * std::sin(2.0 * 3.14159265358979 * hz * i / rate));
        HostSoundBuffer_Unlock(b, p1, n1, p2, n2);
    }
    // Two floats a frame, left then right. Each call also moves every playing sound on by that
    // many output frames, so successive calls hear successive stretches.
    std::vector<float> Render(uint32_t frames) {
        std::vector<float> mix(2 * frames);
        HostSound_Render(device, mix.data(), frames);
        return mix;
    }

    HostSoundDevice* device = nullptr;
};

TEST(HostSound, TestSwitchRefusesTheDevice) {
    HostSound_SetRefuseDevice(1);
    // Starts as a non-null value so the check below proves that a refused create writes null to
    // it.
    HostSoundDevice* d = reinterpret_cast<HostSoundDevice*>(1);
    EXPECT_EQ(HostSound_Create(HOSTSOUND_BACKEND_NULL, &d), HOSTSOUND_ERR_NODEVICE);
    EXPECT_EQ(d, nullptr);
    HostSound_SetRefuseDevice(0);
    ASSERT_EQ(HostSound_Create(HOSTSOUND_BACKEND_NULL, &d), HOSTSOUND_OK);
    EXPECT_EQ(HostSound_GetBackend(d), HOSTSOUND_BACKEND_NULL);
    HostSound_Release(d);
}

// Without a display the null device is the default; with one, the system's audio device when it
// opens. HOOP_SOUND names either.
TEST(HostSound, BackendChoiceFollowsTheDisplayAndTheVariable) {
    // A known name overrides the display in both directions: "sdl" is honoured even without one.
    // An unknown name such as "other" counts as no choice, and the display decides.
    const struct {
        const char* forced;
        int32_t display, backend;
    } cases[] = {{nullptr, 0, HOSTSOUND_BACKEND_NULL}, {nullptr, 1, HOSTSOUND_BACKEND_AUTO},
                 {"null", 1, HOSTSOUND_BACKEND_NULL},  {"sdl", 0, HOSTSOUND_BACKEND_SDL},
                 {"sdl", 1, HOSTSOUND_BACKEND_SDL},    {"other", 1, HOSTSOUND_BACKEND_AUTO},
                 {"", 0, HOSTSOUND_BACKEND_NULL}};
    for (const auto& c : cases)
        EXPECT_EQ(HostSound_SelectBackend(c.forced, c.display), c.backend)
            << (c.forced ? c.forced : "(unset)") << " display " << c.display;
}

// A start with no display takes the null device without a probe, and says nothing.
TEST(HostSound, AHeadlessStartIsQuiet) {
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "HOOP_SOUND"};
    // Copies, because the pointer getenv returns need not stay valid once the variable is removed.
    std::string saved[3];
    // Tells an unset variable from one set to an empty value, so that only those that existed are
    // put back.
    bool had[3];
    for (int i = 0; i < 3; ++i) {
        const char* v = std::getenv(names[i]);
        had[i] = v != nullptr;
        if (v) saved[i] = v;
        unsetenv(names[i]);
    }
    testing::internal::CaptureStderr();
    HostSoundDevice* d = nullptr;
    ASSERT_EQ(HostSound_Create(HOSTSOUND_BACKEND_AUTO, &d), HOSTSOUND_OK);
    // Ends the capture before any check runs, so failure messages reach the real error stream.
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(HostSound_GetBackend(d), HOSTSOUND_BACKEND_NULL);
    EXPECT_EQ(err, "");
    HostSound_Release(d);
    for (int i = 0; i < 3; ++i)
        if (had[i]) setenv(names[i], saved[i].c_str(), 1);
}

TEST_F(NullSound, VolumeAndPanSetTheChannelLevels) {
    // 48000 samples of two bytes, one second of sound.
    HostSoundBuffer* b = Make(Pcm(1, 16, 48000), 48000 * 2);
    FillSine(b, 48000, 1000.0f, 0.5f);
    // Volume and pan count hundredths of a decibel, so -600 is -6 dB. Pan lowers the far side
    // only: -300 takes 3 dB off the right and leaves the left alone, while 10000 silences the
    // left. Volume and pan losses add up on the side they share.
    const struct {
        int32_t volume, pan;
        double left, right;  // dB against the unscaled tone; below -90 means silent
    } cases[] = {{0, 0, 0.0, 0.0}, {-600, 10000, -200.0, -6.0}, {-600, -10000, -6.0, -200.0}, {0, -300, 0.0, -3.0},
                 {-10000, 0, -200.0, -200.0}};
    HostSoundBuffer_Play(b, HOSTSOUND_PLAY_LOOPING);
    // The RMS level of a sine is its amplitude over the square root of two, here about 0.354.
    double reference = 0.5 / std::sqrt(2.0);
    for (const auto& c : cases) {
        ASSERT_EQ(HostSoundBuffer_SetVolume(b, c.volume), HOSTSOUND_OK);
        ASSERT_EQ(HostSoundBuffer_SetPan(b, c.pan), HOSTSOUND_OK);
        // A tenth of a second holds exactly 100 cycles of the 1000 Hz tone, so no partial cycle
        // disturbs the level.
        std::vector<float> mix = Render(4800);
        double sides[2] = {c.left, c.right};
        for (int s = 0; s < 2; ++s) {
            double level = Rms(mix, s);
            if (sides[s] < -90.0)
                EXPECT_LT(level, 1e-4) << "volume " << c.volume << " pan " << c.pan << " side " << s;
            else
                EXPECT_NEAR(Db(level / reference), sides[s], 0.1) << "volume " << c.volume << " pan " << c.pan;
        }
    }
    // Volume goes no higher than 0, which is full level: it can only attenuate. Pan stops at 10000
    // to either side.
    EXPECT_EQ(HostSoundBuffer_SetVolume(b, 1), HOSTSOUND_ERR_INVALID);
    EXPECT_EQ(HostSoundBuffer_SetPan(b, -10001), HOSTSOUND_ERR_INVALID);
}

TEST_F(NullSound, OneShotStopsAtItsEndWithTheCursorAtTheStartAndALoopGoesOn) {
    HostSoundBuffer* once = Make(Pcm(1, 8, 24000), 2400);
    HostSoundBuffer* loop = Make(Pcm(1, 8, 24000), 2400);
    HostSoundBuffer_Play(once, 0);
    HostSoundBuffer_Play(loop, HOSTSOUND_PLAY_LOOPING);
    // The output runs at 48000 frames a second and the sounds at 24000, so two output frames use
    // one source frame.
    Render(4000);  // 2,000 source frames
    uint32_t status = 0, play = 0;
    HostSoundBuffer_GetStatus(once, &status);
    HostSoundBuffer_GetCurrentPosition(once, &play, nullptr);
    EXPECT_EQ(status & HOSTSOUND_STATUS_PLAYING, HOSTSOUND_STATUS_PLAYING);
    EXPECT_EQ(play, 2000u);
    // Now 2500 source frames have passed in a sound of 2400. The one-shot has ended and returned
    // to 0, and the loop has wrapped to 2500 - 2400 = 100.
    Render(1000);
    HostSoundBuffer_GetStatus(once, &status);
    HostSoundBuffer_GetCurrentPosition(once, &play, nullptr);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(play, 0u);
    HostSoundBuffer_GetStatus(loop, &status);
    HostSoundBuffer_GetCurrentPosition(loop, &play, nullptr);
    EXPECT_EQ(status, HOSTSOUND_STATUS_PLAYING | HOSTSOUND_STATUS_LOOPING);
    EXPECT_EQ(play, 100u);
}

TEST_F(NullSound, DoubleFrequencyPlaysTwiceAsFast) {
    HostSoundBuffer* b = Make(Pcm(1, 16, 24000), 24000 * 2);
    ASSERT_EQ(HostSoundBuffer_SetFrequency(b, 48000), HOSTSOUND_OK);
    HostSoundBuffer_Play(b, 0);
    Render(12000);
    uint32_t play = 0;
    HostSoundBuffer_GetCurrentPosition(b, &play, nullptr);
    // Positions are in bytes: 12000 output frames at a rate of 48000 take 12000 source frames of
    // two bytes. At the buffer's own rate it would be 12000.
    EXPECT_EQ(play, 24000u);
    EXPECT_EQ(HostSoundBuffer_SetFrequency(b, 50), HOSTSOUND_ERR_INVALID);
}

TEST_F(NullSound, LockPastTheEndWrapsIntoASecondRegion) {
    HostSoundBuffer* b = Make(Pcm(1, 8, 22050), 1000);
    void *p1, *p2;
    uint32_t n1, n2;
    // From 900 only 100 bytes remain before the end of the 1000, so the other 200 come from the
    // start of the buffer.
    ASSERT_EQ(HostSoundBuffer_Lock(b, 900, 300, &p1, &n1, &p2, &n2), HOSTSOUND_OK);
    EXPECT_EQ(n1, 100u);
    EXPECT_EQ(n2, 200u);
    // The second region begins at the buffer's first byte, which puts the first region 900 bytes
    // after it.
    EXPECT_EQ(static_cast<uint8_t*>(p1) - static_cast<uint8_t*>(p2), 900);
    ASSERT_EQ(HostSoundBuffer_Lock(b, 0, 1000, &p1, &n1, &p2, &n2), HOSTSOUND_OK);
    EXPECT_EQ(n1, 1000u);
    EXPECT_EQ(p2, nullptr);
    EXPECT_EQ(HostSoundBuffer_Lock(b, 0, 1001, &p1, &n1, &p2, &n2), HOSTSOUND_ERR_INVALID);
    // An offset equal to the size is refused, even for one byte; it does not wrap to 0.
    EXPECT_EQ(HostSoundBuffer_Lock(b, 1000, 1, &p1, &n1, &p2, &n2), HOSTSOUND_ERR_INVALID);
}

TEST_F(NullSound, FormatsAndControlsAreChecked) {
    HOSTSOUND_FORMAT bad = Pcm(3, 16, 22050);
    HOSTSOUND_BUFFER_DESC desc = {sizeof desc, kControls, 1000, 0, &bad, 0, {}};
    HostSoundBuffer* b = nullptr;
    EXPECT_EQ(HostSound_CreateBuffer(device, &desc, &b), HOSTSOUND_ERR_BADFORMAT);
    // An IMA ADPCM block needs a four-byte header for each channel. The 68 bytes given for stereo
    // are one header and 64 bytes of data; the 36 given for mono below are one header and 32.
    HOSTSOUND_FORMAT adpcm = {HOSTSOUND_TAG_IMA_ADPCM, 2, 22050, 0, 68, 4, 2, 64};
    desc.format = &adpcm;
    EXPECT_EQ(HostSound_CreateBuffer(device, &desc, &b), HOSTSOUND_ERR_BADFORMAT)
        << "two channels cannot share one header in 68 bytes";
    adpcm.channels = 1;
    adpcm.blockAlign = 36;
    EXPECT_EQ(HostSound_CreateBuffer(device, &desc, &b), HOSTSOUND_OK);
    // The two refused formats are not counted.
    EXPECT_EQ(HostSound_CountBuffersCreated(device), 1u);
    EXPECT_EQ(HostSoundBuffer_Query3D(b), HOSTSOUND_ERR_UNSUPPORTED);
    EXPECT_EQ(HostSoundBuffer_SetParamEq(b, 1000.0f, 36.0f, 6.0f), HOSTSOUND_ERR_UNSUPPORTED);
    HostSoundBuffer* plain = Make(Pcm(1, 8, 22050), 100, HOSTSOUND_CAPS_CTRLVOLUME);
    // Pan 0 is a valid value, so the refusal comes from the missing control flag and not from the
    // range.
    EXPECT_EQ(HostSoundBuffer_SetPan(plain, 0), HOSTSOUND_ERR_UNSUPPORTED);
    uint32_t fx[2] = {HOSTSOUND_FX_PARAMEQ, HOSTSOUND_FX_REVERB};
    EXPECT_EQ(HostSoundBuffer_SetFx(plain, 2, fx), HOSTSOUND_ERR_UNSUPPORTED);
}

TEST_F(NullSound, ThreeDimensionalSourceFadesWithDistanceAndPansToItsSide) {
    // The primary buffer has no size and no format. It is created for its 3D control, which gives
    // the device a listener.
    HOSTSOUND_BUFFER_DESC primary = {sizeof primary, HOSTSOUND_CAPS_PRIMARY | HOSTSOUND_CAPS_CTRL3D, 0, 0, nullptr, 0, {}};
    HostSoundBuffer* none = nullptr;
    ASSERT_EQ(HostSound_CreateBuffer(device, &primary, &none), HOSTSOUND_OK);
    ASSERT_EQ(HostSound_HasListener(device), 1);
    HostSoundBuffer* b = Make(Pcm(1, 16, 48000), 48000 * 2,
                              HOSTSOUND_CAPS_CTRLVOLUME | HOSTSOUND_CAPS_CTRL3D | HOSTSOUND_CAPS_CTRLFREQUENCY);
    FillSine(b, 48000, 500.0f, 0.5f);
    HostSoundBuffer_Play(b, HOSTSOUND_PLAY_LOOPING);
    HostSoundBuffer_Set3DPosition(b, 0.0f, 0.0f, 1.0f);
    std::vector<float> near = Render(4800);
    HostSoundBuffer_Set3DPosition(b, 0.0f, 0.0f, 4.0f);
    std::vector<float> far = Render(4800);
    // Going from distance 1 to 4 quarters the level, about -12.04 dB. Comparing two renders of the
    // same tone cancels its own level and the split between the sides.
    EXPECT_NEAR(Db(Rms(far, 0) / Rms(near, 0)), Db(0.25), 0.1) << "inverse distance past the minimum";
    HostSoundBuffer_Set3DPosition(b, 2.0f, 0.0f, 0.0f);
    std::vector<float> right = Render(4800);
    EXPECT_LT(Rms(right, 0), 1e-4) << "a source on the listener's right is not heard on the left";
    EXPECT_GT(Rms(right, 1), 0.05);
}

TEST_F(NullSound, PeakingFilterRaisesItsCentreAndReverbLeavesATail) {
    HostSoundBuffer* b = Make(Pcm(1, 16, 48000), 48000 * 2, kControls | HOSTSOUND_CAPS_CTRLFX);
    FillSine(b, 48000, 2000.0f, 0.25f);
    uint32_t fx[2] = {HOSTSOUND_FX_PARAMEQ, HOSTSOUND_FX_REVERB};
    ASSERT_EQ(HostSoundBuffer_SetFx(b, 2, fx), HOSTSOUND_OK);
    EXPECT_EQ(HostSoundBuffer_HasEffect(b, 1, HOSTSOUND_FX_REVERB), 1);
    HostSoundBuffer_Play(b, HOSTSOUND_PLAY_LOOPING);
    // Measured with both effects attached but before the filter is set, so the ratio below shows
    // the boost alone.
    double flat = Rms(Render(4800), 0);
    ASSERT_EQ(HostSoundBuffer_SetParamEq(b, 2000.0f, 36.0f, 6.0f), HOSTSOUND_OK);
    Render(4800);  // let the filter settle
    EXPECT_NEAR(Db(Rms(Render(4800), 0) / flat), 6.0, 0.2);

    // An impulse, then silence: only the reverb puts sound into the silent part.
    HostSoundBuffer* click = Make(Pcm(1, 16, 48000), 48000 * 2, kControls | HOSTSOUND_CAPS_CTRLFX);
    void *p1, *p2;
    uint32_t n1, n2;
    // 200 bytes are the 100 samples written below, about two milliseconds at the start of a
    // one-second buffer.
    HostSoundBuffer_Lock(click, 0, 200, &p1, &n1, &p2, &n2);
    for (uint32_t i = 0; i < 100; ++i) static_cast<int16_t*>(p1)[i] = 20000;
    HostSoundBuffer_Unlock(click, p1, n1, p2, n2);
    // The tone would otherwise still sound and cover the tail.
    HostSoundBuffer_Stop(b);
    const float mixes[] = {-96.0f, 0.0f};
    double tails[2];
    for (int k = 0; k < 2; ++k) {
        HostSoundBuffer_Stop(click);
        // Each pass renders 24000 of the 48000 frames, so the click has not ended by itself and
        // must be rewound for the second pass.
        HostSoundBuffer_SetCurrentPosition(click, 0);
        ASSERT_EQ(HostSoundBuffer_SetFx(click, 2, fx), HOSTSOUND_OK);
        ASSERT_EQ(HostSoundBuffer_SetReverb(click, 0.0f, mixes[k], 1000.0f, 0.001f), HOSTSOUND_OK);
        HostSoundBuffer_Play(click, 0);
        // Skips the first 4800 frames, well past the 100-sample click, so only what follows it is
        // measured.
        tails[k] = Rms(Render(24000), 0, 4800);
    }
    // Exactly zero, not merely small: at this mix the reverb may add nothing at all.
    EXPECT_EQ(tails[0], 0.0) << "reverb mix -96 dB: no reverb";
    EXPECT_GT(tails[1], 1e-3) << "the reverb's echoes fill the silence after the click";
}

TEST_F(NullSound, TickClockMovesTheCursorWithoutARender) {
    HostSound_SetTestClock(device, 0);
    HostSoundBuffer* b = Make(Pcm(1, 8, 22050), 22050);
    HostSoundBuffer_Play(b, 0);
    uint32_t play = 0, status = 0;
    // Filling a vector passes a little time between reads. The loop ends at the first movement and
    // is bounded at 200 tries.
    for (int i = 0; i < 200 && play == 0; ++i) {
        std::vector<int> spin(20000);
        HostSoundBuffer_GetCurrentPosition(b, &play, nullptr);
    }
    HostSoundBuffer_GetStatus(b, &status);
    // On a slow machine the one-second sound may already have ended, which resets the cursor to 0
    // and clears the status. That too shows that time moved it.
    EXPECT_TRUE(play > 0 || status == 0);
}

// Global because the clock callback takes no argument. The tests write it to set the time.
int64_t g_steps = 0;
// Sixty steps make a second, so 30 give half of OS_TICK_FREQUENCY. Multiplying first keeps the
// division's rounding from growing with the number of steps.
int64_t StepClock() { return g_steps * OS_TICK_FREQUENCY / 60; }

// A scripted run gives its frame steps as the null device's clock: a sound plays as far as the
// steps say, not as far as the wall clock has gone, so it ends at the same step every run.
TEST_F(NullSound, AGivenClockMovesTheCursorByItsStepsAlone) {
    g_steps = 0;
    // The step clock is installed and the test clock turned off before the sound starts, so
    // playback begins at step 0.
    HostSound_SetNullClock(StepClock);
    HostSound_SetTestClock(device, 0);
    HostSoundBuffer* b = Make(Pcm(1, 8, 22050), 22050);  // one second
    HostSoundBuffer_Play(b, 0);
    uint32_t play = 0, status = 0;
    Os_SleepMicroseconds(50000);
    HostSoundBuffer_GetCurrentPosition(b, &play, nullptr);
    EXPECT_EQ(play, 0u) << "wall time passed, no step: the sound stands";
    g_steps = 30;  // half a second of steps
    HostSoundBuffer_GetCurrentPosition(b, &play, nullptr);
    // Half of the 22050 bytes is 11025; the tolerance of 367.5 bytes is one step's worth of sound.
    EXPECT_NEAR(static_cast<double>(play), 22050.0 / 2, 22050.0 / 60) << "half the sound played";
    g_steps = 90;
    HostSoundBuffer_GetStatus(b, &status);
    EXPECT_EQ(status & HOSTSOUND_STATUS_PLAYING, 0u) << "a second and a half of steps: the one-shot ended";
    // Later tests must not run on the frozen step count.
    HostSound_SetNullClock(nullptr);
}

// The null clock moves the cursors without mixing (nobody hears it): they must end where mixing
// the same frames leaves them, a looping sound at a rate with a fractional step and a one-shot
// that plays out on the way alike.
TEST_F(NullSound, TheClockMovesTheCursorsWhereMixingLeavesThem) {
    // Ten looping sounds at rates with fractional steps (more than the advance takes side by side)
    // and a one-shot that plays out on the way.
    std::vector<HostSoundBuffer*> sounds;
    for (uint32_t i = 0; i < 10; ++i) {
        // Lengths from 3001 to 3874 frames of four bytes and rates from 11111 to 29210, so the
        // sounds wrap at different moments and carry different fractions.
        sounds.push_back(Make(Pcm(2, 16, 22050), 4 * (3001 + 97 * i)));
        ASSERT_EQ(HostSoundBuffer_SetFrequency(sounds.back(), 11111 + 2011 * i), HOSTSOUND_OK);
    }
    // 5000 frames at 22050 last about 13.6 steps, so this sound still plays after 7 steps and has
    // ended after 45. It goes in last, which makes its status the last value that read returns.
    HostSoundBuffer* once = Make(Pcm(1, 8, 22050), 5000);
    sounds.push_back(once);
    auto start = [&] {
        for (HostSoundBuffer* b : sounds) {
            // Every pass starts from 0, since stopping a sound part of the way does not by itself
            // give both passes the same start.
            HostSoundBuffer_SetCurrentPosition(b, 0);
            HostSoundBuffer_Play(b, b == once ? 0u : static_cast<uint32_t>(HOSTSOUND_PLAY_LOOPING));
        }
    };
    auto read = [&] {
        std::vector<uint32_t> c;
        for (HostSoundBuffer* b : sounds) {
            uint32_t at = 0, status = 0;
            HostSoundBuffer_GetCurrentPosition(b, &at, nullptr);
            HostSoundBuffer_GetStatus(b, &status);
            c.push_back(at);
            c.push_back(status);
        }
        return c;
    };
    auto stop = [&] {
        for (HostSoundBuffer* b : sounds) HostSoundBuffer_Stop(b);
    };
    for (int32_t steps : {1, 7, 45}) {
        // The frames the clock's ticks for these steps give, as the device reckons them.
        g_steps = steps;
        // Seven steps come to about 5600 frames at 48000. The fraction is cut off as the device
        // does it; rounding differently here could leave the two passes a frame apart.
        const uint32_t frames = static_cast<uint32_t>(static_cast<double>(StepClock()) * HOSTSOUND_OUTPUT_RATE /
                                                      static_cast<double>(OS_TICK_FREQUENCY));
        start();
        Render(frames);
        const std::vector<uint32_t> mixed = read();
        stop();
        // Time goes back to 0 before the sounds start, then jumps by all the steps at once. The
        // reads that follow see the whole advance.
        g_steps = 0;
        HostSound_SetNullClock(StepClock);
        HostSound_SetTestClock(device, 0);
        start();
        g_steps = steps;
        const std::vector<uint32_t> moved = read();
        // Back to render-driven time before the next round mixes again.
        HostSound_SetTestClock(device, 1);
        HostSound_SetNullClock(nullptr);
        stop();
        // One comparison covers all eleven sounds as pairs of cursor and status, so position 2k or
        // 2k + 1 in a mismatch belongs to sound k.
        EXPECT_EQ(moved, mixed) << steps << " steps: each sound's cursor and state, in turn";
        EXPECT_EQ((mixed.back() & HOSTSOUND_STATUS_PLAYING) != 0, steps < 45)
            << steps << " steps: the one-shot plays out within 45";
    }
}

}  // namespace
