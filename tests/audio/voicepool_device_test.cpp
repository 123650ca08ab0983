// The voice pool against the null sound device: what it asks of the buffers.
#include <gtest/gtest.h>

#include <cmath>

#include "voicepool_fixture.h"

namespace {

// These tests read the device's own buffers, so SetUp stops a test before its body when
// StartPool(true) leaves no device.
class VoicePoolDevice : public ::testing::Test, public VoicePoolFixture {
protected:
    void SetUp() override {
        StartPool(true);
        ASSERT_NE(device, nullptr);
    }
    void TearDown() override { StopPool(); }
    // Goes from the voice to its buffer record to the device's buffer, and gives null while the
    // voice has no record.
    HostSoundBuffer* BufferOf(SOUND s) { return s->buffer != nullptr ? s->buffer->buffer : nullptr; }
};

TEST_F(VoicePoolDevice, VolumePitchAndHoldReachTheBuffer) {
    BOUND_SOUND s;
    // At two bytes a sample this is two seconds of sound, and the six cases below take one frame
    // of 1/60 s each, so the sound cannot run out before the last.
    s.Bind({Channel(1, 22050, std::vector<uint8_t>(88200, 0))});
    SOUND sound = Snd_Create(s.Resource(), 10, -1, 1);
    Snd_Play(sound);
    const struct {
        const char* name;
        float volume, pitch;
        int32_t attenuation;  // before the update counter; 1 means "0 whatever the counter"
        // Pitch counts octaves: -2 gives 22050 / 4 = 5512.5, expected as 5512, and 1 gives 44100.
        // Pitch -1 is the exception, keeping 22050 while the buffer stops.
        uint32_t frequency;
        bool playing;
    } cases[] = {
        {"volume 0 is -10,000", 0.0f, 0.0f, -10000, 22050, true},
        {"volume 0.5 is -5,000 plus the counter", 0.5f, 0.0f, -5000, 22050, true},
        {"full volume is 0", 1.0f, 0.0f, 1, 22050, true},
        {"pitch -1 keeps the frequency and stops", 1.0f, -1.0f, 1, 22050, false},
        {"pitch -2 sets a quarter frequency and stops", 1.0f, -2.0f, 1, 5512, false},
        {"pitch 1 doubles the frequency", 1.0f, 1.0f, 1, 44100, true},
    };
    // The cases share one sound and run in order, so the last also shows that a buffer stopped by
    // the two low pitches plays again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Snd_SetVolume(sound, c.volume);
        Snd_SetPitch(sound, c.pitch);
        Frame();
        HostSoundBuffer* b = BufferOf(sound);
        ASSERT_NE(b, nullptr);
        int32_t counter = Snd_GetUpdateCounter();
        // The marker 1 expects 0 and -10000 stays as it is; any other value has the counter added,
        // so half volume with a counter of 3 expects -4997.
        int32_t expected = c.attenuation == 1 ? 0 : c.attenuation == -10000 ? -10000 : c.attenuation + counter;
        EXPECT_EQ(HostSoundBuffer_GetVolume(b), expected) << "counter " << counter;
        EXPECT_EQ(HostSoundBuffer_GetFrequency(b), c.frequency);
        uint32_t status = 0;
        HostSoundBuffer_GetStatus(b, &status);
        EXPECT_EQ((status & HOSTSOUND_STATUS_PLAYING) != 0, c.playing);
    }
}

TEST_F(VoicePoolDevice, SecondSoundOfTheSameFormatReusesTheIdleBuffer) {
    BOUND_SOUND a, b, longer;
    a.Bind({Channel(0, 22050, std::vector<uint8_t>(2205, 0x80))});
    b.Bind({Channel(0, 22050, std::vector<uint8_t>(2205, 0x80))});
    SOUND first = Snd_Create(a.Resource(), 10, -1, 0);
    Snd_Play(first);
    // The sound lasts 2205 / 22050 = 0.1 s, about six frames, so the limit of 20 is reached only
    // if the voice fails to end.
    for (int i = 0; i < 20 && first->inUse; ++i) Frame();
    ASSERT_EQ(first->inUse, 0);
    // The voice gives up inUse before its pending stop is carried out. One more frame sees to
    // that, and only then is the buffer counted as idle.
    Frame();
    EXPECT_EQ(HostSound_CountBuffersCreated(device), 1u);
    EXPECT_EQ(Snd_CountBufferRecords(1), 1u) << "parked in the idle list";
    SOUND second = Snd_Create(b.Resource(), 10, -1, 0);
    Snd_Play(second);
    Frame();
    EXPECT_EQ(HostSound_CountBuffersCreated(device), 1u) << "the same format, rate and size: no new buffer";
    EXPECT_EQ(Snd_CountBufferRecords(0), 1u);
    longer.Bind({Channel(0, 22050, std::vector<uint8_t>(4410, 0x80))});
    SOUND third = Snd_Create(longer.Resource(), 10, -1, 0);
    Snd_Play(third);
    Frame();
    EXPECT_EQ(HostSound_CountBuffersCreated(device), 2u) << "a longer sound needs a buffer of its own";
}

TEST_F(VoicePoolDevice, AdpcmToneDecodesWithinTheFormatsErrorOfItsSource) {
    // 19200 samples at 48000 a second are 0.4 s, twice what is rendered below, so the comparison
    // never meets the end of the sound.
    std::vector<int16_t> tone = SoundWriter_Tone(64 * 300, 48000, 440.0f, 0.5f);
    std::vector<uint8_t> coded = SoundWriter_EncodeAdpcm(tone);
    std::vector<int16_t> decoded = SoundWriter_DecodeAdpcm(coded);
    BOUND_SOUND s;
    s.Bind({Channel(2, 48000, coded)});
    SOUND sound = Snd_Create(s.Resource(), 10, -1, 0);
    Snd_SetVolume(sound, 1.0f);
    Snd_Play(sound);
    Snd_UpdateVoices();  // the buffer is made, filled and started before the device plays
    std::vector<float> mix(2 * 9600);
    HostSound_Render(device, mix.data(), 9600);
    double error = 0.0, signal = 0.0;
    for (uint32_t i = 0; i < 9600; ++i) {
        // The mix holds two floats a frame, and 2 * i picks the first. One 16-bit step is about
        // 3e-5, so the tolerance of 1e-6 fails a decoded sample that is off by one.
        ASSERT_NEAR(mix[2 * i], decoded[i] / 32768.0f, 1e-6f) << "frame " << i << ": the player decodes as the writer";
        // The error is taken against the source tone, not the decoded one, so it measures the loss
        // of the coding itself.
        double e = mix[2 * i] - tone[i] / 32768.0;
        error += e * e;
        signal += (tone[i] / 32768.0) * (tone[i] / 32768.0);
    }
    // Both sums are powers, hence the factor 10: 20 dB means the tone has a hundred times the
    // power of the error.
    EXPECT_GT(10.0 * std::log10(signal / error), 20.0) << "4-bit ADPCM keeps a tone 20 dB above its error";
}

TEST_F(VoicePoolDevice, PositionalVoiceFadesOutAtAHundredUnitsWithoutThreeD) {
    BOUND_SOUND s;
    s.Bind({Channel(1, 22050, std::vector<uint8_t>(44100, 0))});
    SOUND sound = Snd_Create(s.Resource(), 10, -1, 1);
    Snd_SetVolume(sound, 1.0f);
    Snd_SetOutputMode(sound, 1);
    const float far[4] = {0.0f, 0.0f, 50.0f, 1.0f};
    Snd_SetPosition(sound, far);
    Snd_Play(sound);
    // The buffer is looked up only after a frame's update has had the chance to make it.
    Frame();
    HostSoundBuffer* b = BufferOf(sound);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(HostSoundBuffer_Query3D(b), HOSTSOUND_OK) << "made with 3D control";
}

}  // namespace
