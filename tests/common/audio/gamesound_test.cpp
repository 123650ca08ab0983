// The game sound table: volume-group chains and their curve, plays by number with their replay
// records and speaker places, handles on playing sounds, the counted pause of all game audio and
// the listener's forward vector.
#include "common/code/audio/gamesound.h"

#include <gtest/gtest.h>

#include "common/code/shell/jukebox.h"
#include "common/code/audio/menumusic.h"

#include <cmath>
#include <cstring>
#include <string>

#include "tests/support/replay_recording.h"
#include "tests/common/audio/audio_fixture.h"

namespace {

// The fixture's SetUp clears this tally, so the counts a test reads come from its own plays.
// CountEnd keeps the last user value beside the number of calls, which shows both that an end
// arrived and that it carried the value given at the play.
struct ENDS {
    int32_t calls = 0;
    int32_t user = 0;
};
ENDS g_ends;
void CountEnd(int32_t user) {
    ++g_ends.calls;
    g_ends.user = user;
}

// The sound code reads the listener through ListenerAt and Heading, which are handed to
// GameSound_Init, so a test moves the listener by assigning these two variables. SetUp does not
// reset them: within one process, a value set by one test is still there for the next.
VECTOR4 g_listener = {0.0f, 0.0f, 0.0f, 1.0f};
ANGLE16 g_heading = 0;
void ListenerAt(VECTOR4* out) { *out = g_listener; }
ANGLE16 Heading() { return g_heading; }

// Sounds 10 (a quarter second, once) and 11 (looping) over the voice pool on the null device.
class GameSounds : public AudioFixture {
public:
    void SetUp() override {
        AudioFixture::SetUp();
        g_ends = ENDS{};
        // The tone is 12000 samples at 48000 a second, which is 0.25 s. The tests rely on that
        // length: sound 10 ends within a few frames, while sound 11 goes on because it loops.
        tone.Bind({Channel(1, 48000, SoundWriter_Pcm16(SoundWriter_Tone(12000, 48000, 440.0f, 0.4f)))});
        GameSound_Init(table, 96, ListenerAt, Heading);
        GameSound_Define(10, tone.Resource(), 0, nullptr, nullptr, 0, u"once", -1);
        GameSound_Define(11, tone.Resource(), 1, nullptr, nullptr, 0, u"loop", -1);
    }
    void TearDown() override {
        // The pause depth is global, so it is reset here in case a test stopped at a failed
        // assertion while paused. The voices are released while the table and the tone still
        // exist, as both are members that outlive TearDown.
        Audio_ResetPause();
        Snd_ReleaseAll();
        GameSound_Shutdown();
        AudioFixture::TearDown();
    }
    // The "Aa" event records of that sound number in the recorder's open frame.
    uint32_t Records(int32_t number) const {
        // The payload is copied into a local record, so reading it needs no particular alignment.
        // The comparison yields 0 or 1, which makes the sum a count of the events that carry this
        // number.
        uint32_t n = 0;
        for (REPLAY_RECORD* r : recording.Records(GAME_SOUND_REPLAY_ID)) {
            GAME_SOUND_REPLAY_RECORD record;
            std::memcpy(&record, ReplayRecord_GetPayload(r), sizeof record);
            n += ReplayRecord_GetKind(r) == REPLAY_KIND_EVENT && record.number == number;
        }
        return n;
    }

    REPLAY_RECORDING recording;
    GAME_SOUND_DEF table[96];
    BOUND_SOUND tone;
};

TEST(VolumeGroupChains, GainsMultiplyAndTheSquareRootIsTakenOnceOverTheProduct) {
    VOLUME_GROUP root, half, linked, other;
    // The half group hangs under root, so full volume through it is 1.0 x 0.5 x 0.5 = 0.25, whose
    // square root is the 0.5 expected below.
    VolumeGroup_InitValue(&root, nullptr, 0.5f);
    VolumeGroup_InitValue(&half, &root, 0.5f);
    float tunable = 0.25f;
    VolumeGroup_InitLinked(&linked, &tunable, nullptr);
    // The gain of 0.1 is there to be ignored. If kind 7 counted, a volume of 0.25 would give the
    // root of 0.025, about 0.16, and not 0.5.
    other = VOLUME_GROUP{7, {0.1f}, nullptr};
    // A null group is valid and acts as a gain of 1.0. In the row of twice full volume the result
    // is 2.0 and not 1.41, so the root is not taken there, and a caller that needs at most 1.0 has
    // to use VolumeGroup_ApplyClamped.
    const struct {
        const char* name;
        const VOLUME_GROUP* group;
        float volume, result;
    } cases[] = {
        {"no group, a quarter", nullptr, 0.25f, 0.5f},
        {"no group, full", nullptr, 1.0f, 1.0f},
        {"no group, silence", nullptr, 0.0f, 0.0f},
        {"gains 0.5 and 0.5 on full", &half, 1.0f, 0.5f},
        {"no group, twice full is the caller's to clamp", nullptr, 2.0f, 2.0f},
        {"a linked gain", &linked, 1.0f, 0.5f},
        {"another kind counts 1.0", &other, 0.25f, 0.5f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(VolumeGroup_Apply(c.group, c.volume), c.result) << c.name;
    EXPECT_FLOAT_EQ(VolumeGroup_ApplyClamped(nullptr, 2.0f), 1.0f);
    // Setting the gain of a linked node neither replaces its pointer nor writes through it: the
    // result stays at the root of 0.25. The variable it points to must live as long as the group
    // is in use.
    VolumeGroup_SetGain(&linked, 1.0f);
    EXPECT_FLOAT_EQ(VolumeGroup_Apply(&linked, 1.0f), 0.5f) << "a linked node keeps its pointer";
    tunable = 1.0f;
    EXPECT_FLOAT_EQ(VolumeGroup_Apply(&linked, 1.0f), 1.0f) << "read at each application";
    EXPECT_EQ(VolumeGroup_ForCategory(13), nullptr);
    EXPECT_EQ(VolumeGroup_ForCategory(-1), nullptr);
}

TEST_F(GameSounds, ThreePausesAndTwoResumesStayPausedAndTheThirdResumes) {
    // The jukebox follows the pause in an event context, where the menu music resumes it.
    MenuMusic_SelectContext(7);
    const JUKEBOX_STATE* jukebox = Jukebox_GetState();
    ASSERT_EQ(GameSound_Play(11, nullptr, 1.0f, nullptr, 0, -1), 1);
    std::vector<float> mix;
    // Six frames of 1/60 s gather 0.1 s of sound. The looping sound is used so that silence later
    // can come only from the pause and not from a sound that ran out.
    for (int32_t f = 0; f < 6; ++f) Step(1.0f / 60.0f, &mix);
    ASSERT_GT(Peak(mix), 0.1f) << "heard before the pause";
    for (int32_t i = 0; i < 3; ++i) Audio_PauseAll();
    // The jukebox was not playing when the pause came, so it enters JUKEBOX_STOPPED_BY_PAUSE, and
    // the last resume takes it back to JUKEBOX_STOPPED without starting music.
    EXPECT_EQ(jukebox->state, JUKEBOX_STOPPED_BY_PAUSE) << "the first pause reached the menu music";
    // The depth goes from 3 to 1 here, and the game audio stays paused until it reaches 0.
    Audio_ResumeAll();
    Audio_ResumeAll();
    EXPECT_EQ(Audio_IsPaused(), 1);
    EXPECT_EQ(jukebox->state, JUKEBOX_STOPPED_BY_PAUSE) << "no resume reached it yet";
    Step();  // the pool's next pass stops the buffers
    mix.clear();
    for (int32_t f = 0; f < 6; ++f) Step(1.0f / 60.0f, &mix);
    EXPECT_EQ(Peak(mix), 0.0f) << "paused: silence";
    Audio_ResumeAll();
    EXPECT_EQ(Audio_IsPaused(), 0);
    EXPECT_EQ(jukebox->state, JUKEBOX_STOPPED) << "the last resume did";
    // The output of this step is left out of the mix, as with the step after the pause, so the
    // peak is measured once the pool has acted on the change.
    Step();
    mix.clear();
    for (int32_t f = 0; f < 6; ++f) Step(1.0f / 60.0f, &mix);
    EXPECT_GT(Peak(mix), 0.1f) << "heard again";
    // If the depth fell to -1 here, the next pause would bring it only to 0 and would not pause
    // anything.
    Audio_ResumeAll();
    EXPECT_EQ(Audio_PauseDepth(), 0) << "a resume at depth 0 does nothing";
    // The fixture's TearDown does not touch the menu music or the jukebox, so the test puts their
    // shared state back itself.
    MenuMusic_SelectContext(0);
    Jukebox_Init();
}

TEST_F(GameSounds, SixtyFiveAndEightyTwoAreNeverRecordedAndAReplayedStartIsNotRecordedAgain) {
    // Both numbers need a working definition. Without one the plays would fail, and finding no
    // record would prove nothing about the exclusion.
    for (int32_t n : {65, 82}) GameSound_Define(n, tone.Resource(), 0, nullptr, nullptr, 0, u"unrecorded", -1);
    StandIn_ClearLog();
    GameSound_Play(65, nullptr, 1.0f, nullptr, 0, -1);
    GameSound_Play(82, nullptr, 1.0f, nullptr, 0, -1);
    GameSound_Play(10, nullptr, 0.75f, nullptr, 0, -1);
    EXPECT_EQ(Records(65), 0u);
    EXPECT_EQ(Records(82), 0u);
    EXPECT_EQ(Records(10), 1u);
    REPLAY_STREAM* channel = ReplayStream_Find(GAME_SOUND_REPLAY_ID);
    ASSERT_NE(channel, nullptr) << "the \"Aa\" stream is registered";
    const GAME_SOUND_REPLAY_RECORD record{10, 0.75f};
    // Opening a new frame makes the count start from 0, because Records looks at the open frame
    // and the live play of sound 10 above left its record in the previous one.
    recording.NextFrame();
    const int32_t before = Snd_CountVoices(nullptr);
    channel->play(recording.Buffer(), &record, nullptr, 0.0f);
    EXPECT_EQ(Records(10), 0u) << "the replayed start is not recorded again";
    channel->play(recording.Buffer(), &record, nullptr, 1.0f);
    EXPECT_EQ(Records(10), 0u);
    (void)before;
}

TEST_F(GameSounds, PlaysPlaceTheRearAndFrontSetsAndCallTheirEndBack) {
    // The two definitions are alike apart from the number, so the different speaker places come
    // from the number that is played. By the formula in the message below, 1 gives 1.0 and 0 gives
    // -1.0.
    for (int32_t n : {60, 66}) GameSound_Define(n, tone.Resource(), 0, nullptr, nullptr, 0, u"crowd", -1);
    SOUND_HANDLE front{}, rear{}, middle{};
    ASSERT_EQ(GameSound_Play(60, &front, 1.0f, CountEnd, 7, -1), 1);
    ASSERT_EQ(GameSound_Play(66, &rear, 1.0f, nullptr, 0, -1), 1);
    ASSERT_EQ(GameSound_Play(10, &middle, 1.0f, nullptr, 0, -1), 1);
    EXPECT_FLOAT_EQ(front.sound->auxLevel, 1.0f) << "front: 2 x 1 - 1";
    EXPECT_FLOAT_EQ(rear.sound->auxLevel, -1.0f);
    EXPECT_FLOAT_EQ(middle.sound->auxLevel, 0.0f);
    EXPECT_EQ(front.playing, 1);
    // The loop leaves at the first end. The limit of 60 steps turns a callback that never comes
    // into a failed check rather than an endless test.
    for (int32_t f = 0; f < 60 && g_ends.calls == 0; ++f) Step();
    EXPECT_EQ(g_ends.calls, 1) << "a quarter second sound ends";
    EXPECT_EQ(g_ends.user, 7);
    EXPECT_EQ(front.playing, 0);
    EXPECT_EQ(front.sound, nullptr) << "the handle lets go of the sound that went";
    // Without an end callback the playing flag is still 1 after the sound has gone. Code that
    // wants to know whether a handle reaches a sound has to look at its sound pointer.
    EXPECT_EQ(middle.playing, 1) << "no end callback: the flag stays";
    EXPECT_EQ(middle.sound, nullptr);
    SoundHandle_SetVolume(&middle, 0.5f);  // reaches no other sound
    SoundHandle_Stop(&middle);
}

TEST_F(GameSounds, ADisabledSoundCallsItsEndAndAMissingResourceReturnsWithoutOne) {
    // A definition without a resource starts disabled. Enabling it by hand below gets past that
    // check and reaches the one for the missing resource. Both plays return 0, so the return value
    // does not tell a caller whether the end callback has run.
    GameSound_Define(20, nullptr, 0, nullptr, nullptr, 0, u"no sound", -1);
    EXPECT_EQ(GameSound_GetDef(20)->enabled, 0);
    EXPECT_EQ(GameSound_Play(20, nullptr, 1.0f, CountEnd, 3, -1), 0);
    EXPECT_EQ(g_ends.calls, 1) << "a disabled definition still ends";
    GameSound_GetDef(20)->enabled = 1;
    EXPECT_EQ(GameSound_Play(20, nullptr, 1.0f, CountEnd, 3, -1), 0);
    EXPECT_EQ(g_ends.calls, 1) << "no resource: no callback";
    GameSound_Undefine(10);
    EXPECT_EQ(GameSound_Play(10, nullptr, 1.0f, nullptr, 0, -1), 0);
    EXPECT_EQ(GameSound_Play(96, nullptr, 1.0f, nullptr, 0, -1), 0) << "past the table";
    // Seventy characters exceed what the name holds. The comparison reads the stored name up to
    // its terminator, so it checks that the cut name is still terminated.
    const std::u16string seventy(70, u'x');
    GameSound_Define(21, tone.Resource(), 0, nullptr, nullptr, 0, seventy.c_str(), -1);
    EXPECT_EQ(std::u16string(GameSound_GetDef(21)->name), std::u16string(63, u'x')) << "63 characters kept";
}

TEST_F(GameSounds, HandlesSetTheSoundThroughTheirGroupAndStopLoopsForGood) {
    VOLUME_GROUP half;
    VolumeGroup_InitValue(&half, nullptr, 0.5f);
    GameSound_Define(12, tone.Resource(), 1, &half, nullptr, 0, u"loop", -1);
    SOUND_HANDLE h{};
    ASSERT_EQ(GameSound_Play(12, &h, 0.5f, nullptr, 0, -1), 1);
    EXPECT_FLOAT_EQ(h.sound->volume, 0.5f) << "0.5 x 0.5 through the curve";
    EXPECT_EQ(h.sound->paused, 1) << "a loop keeps its keep flag while it plays";
    // The new volume replaces the one given at the play and passes through the group again: the
    // root of 1.0 x 0.5 is about 0.707.
    SoundHandle_SetVolume(&h, 1.0f);
    EXPECT_FLOAT_EQ(h.sound->volume, std::sqrt(0.5f));
    SoundHandle_SetPitch(&h, 1200.0f);
    EXPECT_FLOAT_EQ(h.sound->pitch, 1.0f) << "cents to octaves";
    // Pausing through the handle uses the hold flag. The paused flag cannot show it, as it is
    // already 1 on a loop that is sounding.
    SoundHandle_Pause(&h);
    EXPECT_EQ(h.sound->hold, 1);
    SoundHandle_Resume(&h);
    EXPECT_EQ(h.sound->hold, 0);
    // The pointer is copied before the stop, so the check that the voice was released does not
    // depend on what the stop leaves in the handle.
    SND_VOICE* voice = h.sound;
    SoundHandle_Stop(&h);
    EXPECT_EQ(h.playing, 0);
    EXPECT_EQ(voice->inUse, 0) << "released";
}

TEST_F(GameSounds, TheListenerFacesAlongItsHeading) {
    // A full turn is 65536, so 16384 is 90 degrees. The forward vector is the sine of the heading
    // in x and its cosine in z: 90 degrees gives (1, 0), and 0 gives (0, 1).
    const struct {
        ANGLE16 heading;
        float x, z;
    } cases[] = {{16384, 1.0f, 0.0f}, {0, 0.0f, 1.0f}, {-16384, -1.0f, 0.0f}};
    for (const auto& c : cases) {
        g_heading = c.heading;
        VECTOR4 f;
        GameSound_ListenerForward(&f);
        EXPECT_NEAR(f.x, c.x, 1e-6f) << c.heading;
        EXPECT_EQ(f.y, 0.0f);
        EXPECT_NEAR(f.z, c.z, 1e-6f) << c.heading;
        EXPECT_EQ(f.w, 0.0f);
    }
    // A w of 1 marks a position, while the forward vector above has a w of 0 because it is a
    // direction.
    g_listener = VECTOR4{10.0f, 20.0f, 30.0f, 1.0f};
    VECTOR4 p;
    GameSound_ListenerPosition(&p);
    EXPECT_EQ(p.z, 30.0f);
    EXPECT_FLOAT_EQ(Audio_CentsToOctaves(600.0f), 0.5f);
}

}  // namespace
