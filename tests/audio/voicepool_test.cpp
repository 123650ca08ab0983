/*
 * Runs the voice pool through playing, ending, restarting and voice allocation, each test once
 * with the null sound device and once with none, expecting the same results. Sounds are bound in
 * the pool's sound memory, created, played and driven by Frame, which moves the test clock before
 * the pool updates. Ends and thefts come back through a callback into a log that the test owns.
 * That log must outlive the sounds pointing at it, and the sound memory lasts only until the pool
 * shuts down.
 */
#include "audio/voicepool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "voicepool_fixture.h"

namespace {

struct CALLBACK_LOG {
    std::vector<std::pair<SOUND, int32_t>> events;
};

void Record(SOUND sound, int32_t code, void* user) { static_cast<CALLBACK_LOG*>(user)->events.push_back({sound, code}); }

std::vector<uint8_t> Bytes(uint32_t n, uint8_t value) { return std::vector<uint8_t>(n, value); }

class VoicePool : public ::testing::TestWithParam<bool>, public VoicePoolFixture {
protected:
    void SetUp() override { StartPool(GetParam()); }
    void TearDown() override { StopPool(); }
};

// The lambda puts a readable name on each run in place of gtest's index.
INSTANTIATE_TEST_SUITE_P(DeviceAndNoDevice, VoicePool, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "NullDevice" : "NoDevice"; });

TEST_P(VoicePool, OneSecondSoundEndsAfterAboutOneSecondWithCodeThree) {
    ASSERT_EQ(Snd_GetDevice() != nullptr, GetParam());
    BOUND_SOUND s;
    // 22050 one-byte samples at 22050 a second last one second, which is 60 frames of 1/60 s.
    s.Bind({Channel(0, 22050, Bytes(22050, 0x80))});
    SOUND sound = Snd_Create(s.Resource(), 10, -1, 0);
    ASSERT_NE(sound, nullptr);
    CALLBACK_LOG log;
    Snd_SetCallback(sound, Record, &log);
    Snd_SetVolume(sound, 1.0f);
    Snd_Play(sound);
    int frames = 0;
    // The limit turns a sound that never ends into a failed event count below instead of an
    // endless loop.
    while (log.events.empty() && frames < 200) {
        Frame();
        ++frames;
    }
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].second, SND_EVENT_RELEASED);
    EXPECT_NEAR(frames, 60, 3) << "frames of 1/60 s until the end";
    EXPECT_EQ(sound->inUse, 0);
}

TEST_P(VoicePool, PitchOneOctaveHalvesThePlayingTime) {
    BOUND_SOUND s;
    // 44100 bytes are 22050 two-byte samples, one second at pitch 0. Pitch 1 doubles the rate,
    // which leaves half a second, or 30 frames.
    s.Bind({Channel(1, 22050, Bytes(44100, 0))});
    SOUND sound = Snd_Create(s.Resource(), 10, -1, 0);
    CALLBACK_LOG log;
    Snd_SetCallback(sound, Record, &log);
    Snd_SetPitch(sound, 1.0f);
    Snd_Play(sound);
    int frames = 0;
    while (log.events.empty() && frames < 200) {
        Frame();
        ++frames;
    }
    // A sound that never ended would leave frames at 200, so this check also covers a missing
    // event.
    EXPECT_NEAR(frames, 30, 3);
}

TEST_P(VoicePool, VoiceWithoutABufferStillEndsAndReleases) {
    // Two-channel ADPCM blocks of 68 bytes cannot hold a header per channel: the device refuses
    // the buffer, and the voice plays out on the simulated cursor.
    BOUND_SOUND s;
    s.Bind({Channel(5, 22050, Bytes(68 * 100, 0))});
    SOUND sound = Snd_Create(s.Resource(), 10, -1, 1 - 1);
    CALLBACK_LOG log;
    Snd_SetCallback(sound, Record, &log);
    Snd_Play(sound);
    for (int i = 0; i < 120 && log.events.empty(); ++i) Frame();
    ASSERT_EQ(log.events.size(), 1u) << "the caller hears the end";
    EXPECT_EQ(log.events[0].second, SND_EVENT_RELEASED);
    // The callback comes before the stop is carried out: the command is still pending here and is
    // gone after one more frame.
    EXPECT_EQ(Snd_HasPendingCommand(sound), 1) << "released voices wait for their stop";
    Frame();
    EXPECT_EQ(Snd_HasPendingCommand(sound), 0);
}

TEST_P(VoicePool, ShutdownThenInitStartsFromCleanRecords) {
    BOUND_SOUND s;
    s.Bind({Channel(0, 22050, Bytes(1000, 0x80))});
    // Pausing, playing and updating put the record to use, so the loop below has something to find
    // if the restart failed to reset it.
    SOUND sound = Snd_Create(s.Resource(), 10, 0, 1);
    Snd_Pause(sound);
    Snd_Play(sound);
    Frame();
    // Without this the destructor would hand the new pool a pointer that belongs to the old one.
    s.samples = nullptr;  // the sound memory goes with the pool
    StopPool();
    StartPool(GetParam());
    for (int32_t i = 0; i < static_cast<int32_t>(SND_VOICE_COUNT); ++i) {
        SND_VOICE* v = Snd_GetVoice(i);
        ASSERT_EQ(v->ownIndex, i);
        EXPECT_EQ(v->inUse, 0);
        EXPECT_EQ(v->paused, 0);
        EXPECT_EQ(v->head, 1);
        EXPECT_EQ(v->command, SND_COMMAND_STOP);
        EXPECT_EQ(v->buffer, nullptr);
    }
    // List 2 holds the free records. With all of them there, none is left in use or idle from the
    // first run.
    EXPECT_EQ(Snd_CountBufferRecords(2), SND_BUFFER_RECORDS);
}

// Voices chosen by allocation: free records first, victims by priority, then voice count, then
// index; paused sounds are spared; the search never goes back.
TEST_P(VoicePool, VoiceAllocationAndItsEdgeCases) {
    BOUND_SOUND one, two;
    one.Bind({Channel(0, 22050, Bytes(100, 0x80))});
    two.Bind({Channel(0, 22050, Bytes(100, 0x80)), Channel(0, 22050, Bytes(100, 0x80))});
    CALLBACK_LOG log;  // outlives every case: released sounds still call back
    struct CASE {
        const char* name;
        std::function<void()> check;
    };
    // Fills the pool with one-voice sounds. Everything is released first, so sound i must land in
    // record i, and the cases can then name voices by index. A failed ASSERT in here leaves only
    // the lambda, not the whole test.
    auto fill = [&](std::function<int32_t(int32_t)> priorityOf) {
        Snd_ReleaseAll();
        for (int32_t i = 0; i < static_cast<int32_t>(SND_VOICE_COUNT); ++i) {
            SOUND s = Snd_Create(one.Resource(), priorityOf(i), -1, 0);
            ASSERT_EQ(s, Snd_GetVoice(i));
        }
    };
    const CASE cases[] = {
        {"a free record is preferred to any victim",
         [&] {
             fill([](int32_t) { return 1; });
             // The freed record can be taken at once, with no frame in between.
             Snd_Release(Snd_GetVoice(40));
             EXPECT_EQ(Snd_Create(one.Resource(), 5, -1, 0), Snd_GetVoice(40));
         }},
        {"the lowest priority is stolen, the caller told with code 2",
         [&] {
             // Voices 17 and 30 tie at the lowest priority, 2, so only the index can decide
             // between them.
             fill([](int32_t i) { return i == 17 ? 2 : i == 30 ? 2 : 5; });
             Snd_SetCallback(Snd_GetVoice(30), Record, &log);
             Snd_SetCallback(Snd_GetVoice(17), Record, &log);
             EXPECT_EQ(Snd_Create(one.Resource(), 5, -1, 0), Snd_GetVoice(17)) << "equal priority: lowest index";
             // The log is not cleared between cases. One event is right here because the case
             // before sets no callback.
             ASSERT_EQ(log.events.size(), 1u);
             EXPECT_EQ(log.events[0].second, SND_EVENT_STOLEN);
         }},
        {"among equal priorities the sound with fewer voices goes",
         [&] {
             Snd_ReleaseAll();
             // Two-voice sounds take records 0 to 61 and single ones the last two. By index alone
             // the victim would be 0, so getting 62 shows that the voice count is compared first.
             for (int32_t i = 0; i < 31; ++i) Snd_Create(two.Resource(), 3, -1, 0);  // records 0..61
             Snd_Create(one.Resource(), 3, -1, 0);                                      // 62
             Snd_Create(one.Resource(), 3, -1, 0);                                      // 63
             EXPECT_EQ(Snd_Create(one.Resource(), 3, -1, 0), Snd_GetVoice(62));
         }},
        {"a paused sound or a higher priority is never stolen",
         [&] {
             // The new sound's priority of 5 beats the first ten, but they are paused; the other
             // 54 stand above it at 9. Each rule has to hold for the creation to fail.
             fill([](int32_t i) { return i < 10 ? 1 : 9; });
             for (int32_t i = 0; i < 10; ++i) Snd_Pause(Snd_GetVoice(i));
             EXPECT_EQ(Snd_Create(one.Resource(), 5, -1, 0), nullptr);
             for (int32_t i = 0; i < 64; ++i) ASSERT_EQ(Snd_GetVoice(i)->inUse, 1) << "nothing changed";
         }},
        {"the allocation fails though voices exist",
         [&] {
             fill([](int32_t) { return 1; });
             // The other 63 sounds have a priority that may be stolen, yet a two-voice sound still
             // cannot be made. Its first voice takes the last record, and the search does not wrap
             // round for the second.
             Snd_Release(Snd_GetVoice(63));
             EXPECT_EQ(Snd_Create(two.Resource(), 1, -1, 0), nullptr)
                 << "the free record 63 is found first and nothing lies after it";
             // A failed creation must leave the possible victims alone, and voice 0 would be the
             // first of them.
             EXPECT_EQ(Snd_GetVoice(0)->inUse, 1);
         }},
        {"a two-voice sound chains its voices head first",
         [&] {
             Snd_ReleaseAll();
             // With every record free the sound takes 0 and 1; head is 1 in a record that starts a
             // sound and 0 in one that follows.
             SOUND s = Snd_Create(two.Resource(), 1, -1, 0);
             ASSERT_NE(s, nullptr);
             EXPECT_EQ(Snd_CountVoices(s), 2);
             EXPECT_EQ(Snd_NextVoice(s), Snd_GetVoice(1));
             EXPECT_EQ(Snd_GetVoice(1)->head, 0);
         }},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        c.check();
    }
    // TearDown runs after the locals are destroyed, so sounds are released here, while the log and
    // the bound samples still exist.
    Snd_ReleaseAll();
}

}  // namespace
