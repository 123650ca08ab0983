/*
 * Checks how crowd sound channels start, follow volume and pitch curves, write samples to the
 * replay stream and stop. Each test hands the fixture's channel array over with Begin, sets rows
 * of base, lastValue or current by hand, and moves time on with CrowdChannels_Update. Results are
 * read back from the channel rows, from the volume of the sound handle and from recorded samples.
 * Pool, sound table and crowd state outlive a single call, so SetUp builds them from the bottom up
 * and TearDown takes them down again.
 */
#include "common/code/content/crowdsound.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/menus/menucontroller.h"
#include "hpl/code/menus/instantreplay.h"
#include "common/code/audio/gamesound.h"
#include "common/code/standins/standin.h"
#include "tests/support/replay_recording.h"
#include "tests/audio/voicepool_fixture.h"
#include "tests/support/current_reel.h"

namespace {

// Game sounds 10 to 12 are a looping tone each, on the voice pool without a device.
class CrowdSound : public ::testing::Test, public VoicePoolFixture {
protected:
    void SetUp() override {
        // Order matters: the tone is bound before GameSound_Define takes its resource, and the
        // table is initialised before entries go into it.
        StandIn_Reset();
        StartPool(false);
        tone.Bind({Channel(1, 22050, SoundWriter_Pcm16(SoundWriter_Tone(2205, 22050, 440.0f, 0.3f)))});
        GameSound_Init(table, 16, nullptr, nullptr);
        for (int32_t i = 0; i < 3; ++i) {
            GameSound_Define(10 + i, tone.Resource(), 1, nullptr, nullptr, 0, u"tone", -1);
            CrowdSound_InitSoundChannel(&channels[i], 10 + i);
        }
    }
    void TearDown() override {
        // The crowd ends first, while the sounds it plays and the table that defines them still
        // exist; the pool is stopped only after both are gone.
        CrowdSound_End();
        GameSound_Shutdown();
        Snd_ReleaseAll();
        StopPool();
        StandIn_Reset();
    }
    void Begin(int32_t count = 3) { CrowdSound_Begin(channels, count); }
    CROWD_SOUND_CHANNEL channels[3];
    GAME_SOUND_DEF table[16];
    BOUND_SOUND tone;
};

// Takes a flat list of time and value pairs, so the key count is half its length: {0, 0, 1, 1}
// becomes two keys, 0 at time 0 and 1 at time 1. The list must have an even length and fit c.keys.
CROWD_CURVE Curve(std::vector<float> keys) {
    CROWD_CURVE c = {};
    c.count = static_cast<int32_t>(keys.size() / 2);
    for (size_t i = 0; i < keys.size(); ++i) c.keys[i] = keys[i];
    return c;
}

TEST_F(CrowdSound, BeginStartsEveryChannelAndLinksTheReplayStreamOnce) {
    Begin();
    for (const auto& c : channels) EXPECT_EQ(c.playing, 1);
    for (const auto& c : channels) EXPECT_NE(c.sound.sound, nullptr) << "each plays its game sound";
    REPLAY_STREAM* stream = ReplayStream_Find(CROWD_REPLAY_STREAM);
    ASSERT_NE(stream, nullptr) << "the \"3C\" stream is registered";
    CrowdSound_Begin(channels, 3);
    // One unregister undoes one registration, so a stream linked twice would still be found on the
    // next line.
    ReplayStream_Unregister(stream);
    EXPECT_EQ(ReplayStream_Find(CROWD_REPLAY_STREAM), nullptr) << "a second begin did not register it twice";
    // Registered again by hand so that CrowdSound_End has something to remove.
    ReplayStream_Register(stream, 0);
    CrowdSound_End();
    for (const auto& c : channels) EXPECT_EQ(c.sound.sound, nullptr) << "stopped";
    EXPECT_EQ(ReplayStream_Find(CROWD_REPLAY_STREAM), nullptr) << "the end unregisters it";
    // Only ids 10 to 12 are defined in the table, so id 1 cannot start.
    CrowdSound_InitSoundChannel(&channels[0], 1);
    Begin(1);
    EXPECT_EQ(channels[0].playing, 0) << "a sound that fails to start leaves the channel silent";
}

TEST_F(CrowdSound, MasterScaleOverACurveAtOnePlaysTheScale) {
    Begin(1);
    CROWD_CURVE rise = Curve({0.0f, 0.0f, 1.0f, 1.0f});
    channels[0].base[CROWD_ROW_VOLUME] = 1.0f;
    ASSERT_EQ(CrowdSound_StartCurve(&channels[0], CROWD_ROW_VOLUME, CROWD_MODE_CURVE, &rise), 1);
    int32_t master = 1;
    CrowdSound_SetMaster(&master);
    CrowdSound_SetMasterScale(0.85f);
    // Two seconds run past the last key at 1, where the curve holds 1.0; times the scale that
    // plays 0.85.
    CrowdChannels_Update(2.0f);
    EXPECT_FLOAT_EQ(channels[0].sound.volume, 0.85f);
    // The scale of 0.85 is still set here; without a master it no longer counts.
    CrowdSound_SetMaster(nullptr);
    CrowdChannels_Update(0.1f);
    EXPECT_FLOAT_EQ(channels[0].sound.volume, 1.0f) << "no master, no scale";
}

TEST_F(CrowdSound, RampsNeverOvershootEitherWay) {
    Begin(1);
    CROWD_CURVE shape = Curve({0.0f, 1.0f, 2.0f, 1.0f});
    const struct {
        float from, to;
    } cases[] = {{0.2f, 0.8f}, {0.9f, 0.1f}};
    for (const auto& c : cases) {
        // A ramp runs from lastValue to base, so setting both by hand fixes its ends: one case
        // rises, the other falls.
        channels[0].lastValue[CROWD_ROW_VOLUME] = c.from;
        channels[0].base[CROWD_ROW_VOLUME] = c.to;
        ASSERT_EQ(CrowdSound_StartCurve(&channels[0], CROWD_ROW_VOLUME, CROWD_MODE_RAMP, &shape), 1);
        float lo = std::min(c.from, c.to), hi = std::max(c.from, c.to), previous = c.from;
        // 200 frames of 1/30 s are about 6.7 s, well past the last key at 2 s, so the end of the
        // ramp is covered too.
        for (int frame = 0; frame < 200; ++frame) {
            CrowdChannels_Update(1.0f / 30.0f);
            float v = channels[0].lastValue[CROWD_ROW_VOLUME];
            ASSERT_GE(v, lo - 1e-6f);
            ASSERT_LE(v, hi + 1e-6f);
            ASSERT_TRUE(c.to > c.from ? v >= previous - 1e-6f : v <= previous + 1e-6f) << "monotonic";
            previous = v;
        }
        EXPECT_FLOAT_EQ(previous, c.to) << "past the last key the ramp stays at the target";
    }
    CROWD_CURVE instant = Curve({0.0f, 1.0f});
    channels[0].lastValue[CROWD_ROW_VOLUME] = 0.0f;
    channels[0].base[CROWD_ROW_VOLUME] = 0.5f;
    ASSERT_EQ(CrowdSound_StartCurve(&channels[0], CROWD_ROW_VOLUME, CROWD_MODE_RAMP, &instant), 1);
    // A step of 0 seconds already stands on the only key, so the ramp is over at once.
    CrowdChannels_Update(0.0f);
    EXPECT_FLOAT_EQ(channels[0].lastValue[CROWD_ROW_VOLUME], 0.5f) << "a curve ending at time 0 jumps to the target";
}

TEST_F(CrowdSound, VolumeAboveOnePlaysOneAndIsRecordedUnclamped) {
    Begin(2);
    // Created before the update, so that it catches the sample written by it.
    REPLAY_RECORDING recording;
    channels[0].base[CROWD_ROW_VOLUME] = 1.4f;
    // The channel is stopped after its volume is stored, so the sample must come from the stored
    // row and not from a playing sound.
    channels[1].current[CROWD_ROW_VOLUME] = 0.3f;
    CrowdSound_Stop(&channels[1]);
    CrowdChannels_Update(1.0f / 60.0f);
    const std::vector<REPLAY_RECORD*> written = recording.Records(CROWD_REPLAY_STREAM);
    ASSERT_EQ(written.size(), 1u) << "one sample a frame";
    EXPECT_EQ(ReplayRecord_GetKind(written[0]), static_cast<uint32_t>(REPLAY_KIND_SAMPLE));
    // Two floats of four bytes, one for each channel begun.
    ASSERT_EQ(ReplayRecord_GetPayloadSize(written[0]), 8u);
    float record[2];
    std::memcpy(record, ReplayRecord_GetPayload(written[0]), sizeof record);
    EXPECT_FLOAT_EQ(channels[0].sound.volume, 1.0f);
    EXPECT_FLOAT_EQ(record[0], 1.4f);
    EXPECT_FLOAT_EQ(record[1], 0.3f) << "a silent channel records its stored volume, not garbage";
    // 0.25 differs from the recorded 1.4 and from its cap of 1, so the next check proves that
    // applying the record set the volume.
    SoundHandle_SetVolume(&channels[0].sound, 0.25f);
    CrowdSound_ApplyRecord(record);
    EXPECT_FLOAT_EQ(channels[0].sound.volume, 1.0f) << "played back capped at 1";
    CURRENT_REEL reel;
    SoundHandle_SetVolume(&channels[0].sound, 0.25f);
    CrowdSound_ApplyRecord(record);
    EXPECT_FLOAT_EQ(channels[0].sound.volume, 0.25f) << "nothing while a highlight reel runs";
}

TEST_F(CrowdSound, NewCurveStartsFromTheLastValueAndBadCurvesAreRefused) {
    Begin(1);
    CROWD_CURVE up = Curve({0.0f, 0.0f, 1.0f, 1.0f});
    channels[0].base[CROWD_ROW_PITCH] = 1.0f;
    CrowdSound_StartCurve(&channels[0], CROWD_ROW_PITCH, CROWD_MODE_CURVE, &up);
    CrowdChannels_Update(0.5f);
    float reached = channels[0].lastValue[CROWD_ROW_PITCH];
    EXPECT_FLOAT_EQ(reached, 0.5f);
    // The target drops from 1 to 0 halfway up. The new curve restarts at time 0, where its value
    // must still be the 0.5 already reached.
    channels[0].base[CROWD_ROW_PITCH] = 0.0f;
    CrowdSound_StartCurve(&channels[0], CROWD_ROW_PITCH, CROWD_MODE_CURVE, &up);
    CrowdChannels_Update(0.0f);
    EXPECT_FLOAT_EQ(channels[0].lastValue[CROWD_ROW_PITCH], reached) << "no jump on a change of target";

    CROWD_CURVE none = Curve({});
    // Zeroed keys with a count of 9: the count alone must cause the refusal.
    CROWD_CURVE nine = {};
    nine.count = 9;
    EXPECT_EQ(CrowdSound_StartCurve(&channels[0], CROWD_ROW_EQ, CROWD_MODE_CURVE, &none), 0);
    EXPECT_EQ(CrowdSound_StartCurve(&channels[0], CROWD_ROW_EQ, CROWD_MODE_RAMP, &nine), 0);
    EXPECT_EQ(channels[0].mode[CROWD_ROW_EQ], CROWD_MODE_CONSTANT) << "left as it was";
}

TEST_F(CrowdSound, NothingMovesWhileThePauseMenuReplayRuns) {
    Begin(1);
    MENU_CONTROLLER viewer{};
    InstantReplay_Enter(&viewer);
    REPLAY_RECORDING recording;
    // A whole second passes inside the replay, yet no sample may be written and the curve time
    // must stay at 0.
    CrowdChannels_Update(1.0f);
    InstantReplay_Exit(&viewer);
    EXPECT_TRUE(recording.Records(CROWD_REPLAY_STREAM).empty());
    EXPECT_EQ(channels[0].time[0], 0.0f);
}

}  // namespace
