// Playing the reel: the ends of the timeline, a freeze under the play position, the three sound
// voices, and a seek into a reversed segment.
#include "common/code/menus/highlightcreate/reelplay.h"

#include <gtest/gtest.h>

#include "tests/common/menus/highlightcreate/reel_fixture.h"
#include "common/code/shell/jukebox.h"
#include "common/code/audio/menumusic.h"
#include "tests/audio/voicepool_fixture.h"
#include "common/code/overlay2/overlaymanager.h"

namespace {

// The gameplay camera's lead along its subject's velocity follows the editor's playback: full at
// normal speed, scaled when slowed, none paused, scrubbed backwards or played backwards.
TEST_F(ReelTest, TheCamerasLeadFollowsThePlaybackSpeedAndDirection)
{
    // The expected lead is the x velocity times the playback speed held between 0 and 1: speed 4
    // still gives 100, speed 0.25 gives 25, and speed -1 gives 0. A backward scrub wins over a
    // forward speed. The first row is paused too, yet keeps its full lead, because a closed editor
    // must leave live play alone.
    const struct {
        int32_t active, playing;
        float speed, scrub, lead;
        const char* why;
    } cases[] = {{0, 0, 1.0f, 0.0f, 100.0f, "editor closed: untouched"},
                 {1, 1, 1.0f, 0.0f, 100.0f, "normal speed"},
                 {1, 1, 4.0f, 0.0f, 100.0f, "fast: no more than the recorded lead"},
                 {1, 1, 0.25f, 0.0f, 25.0f, "a quarter speed"},
                 {1, 0, 1.0f, 0.0f, 0.0f, "paused"},
                 {1, 1, -1.0f, 0.0f, 0.0f, "backwards"},
                 {1, 1, 1.0f, -0.5f, 0.0f, "scrubbed backwards"}};
    for (const auto& c : cases) {
        S().editorState = c.active ? HC_STATE_RUNNING : HC_STATE_OFF;
        S().playing = c.playing;
        S().speed = c.speed;
        S().scrubSpeed = c.scrub;
        // Both vectors are made anew for each row because the call rewrites the velocity in place.
        // The opposite signs in x and z show that scaling keeps the direction.
        VECTOR4 point = {1.0f, 2.0f, 3.0f, 1.0f}, velocity = {100.0f, 0.0f, -100.0f, 0.0f};
        HighlightCreate_AdjustFollowInputs(&point, &velocity);
        EXPECT_FLOAT_EQ(velocity.x, c.lead) << c.why;
        EXPECT_FLOAT_EQ(velocity.z, -c.lead) << c.why;
        EXPECT_FLOAT_EQ(point.x, 1.0f) << c.why << ": the point stays";
    }
    S().editorState = HC_STATE_OFF;
}

// ReelPlay_Step moves the position whether or not playing is set, so the later half of this test
// steps a reel that has already stopped.
TEST_F(ReelTest, SteppingPastTheLastClipStopsAndBackFromTheFirstEntersTheIntro)
{
    LoadSource(60);
    ASSERT_TRUE(AddClip());
    ASSERT_TRUE(AddClip());
    S().introLength = 2.0f;
    ReelPlay_Seek(S().reelLength - 0.1f);
    EXPECT_EQ(S().currentClip, 1);
    S().playing = 1;
    // From 0.1 s before the end, a step of 0.5 would overshoot by 0.4 and is cut to the reel's
    // length. The next step starts on the end, and after it playing must be 0.
    ReelPlay_Step(0.5f);
    EXPECT_FLOAT_EQ(S().reelTime, S().reelLength) << "the step is cut at the end";
    ReelPlay_Step(0.5f);
    EXPECT_EQ(S().playing, 0) << "at the end playing stops";
    EXPECT_FLOAT_EQ(S().reelTime, S().reelLength);
    ReelPlay_Seek(0.2f);
    // Ten steps of -0.5 from 0.2 would reach -4.8 without a floor. The intro lies at negative reel
    // times, so its length of 2 puts the floor at -2.0.
    for (int32_t i = 0; i < 10; ++i) ReelPlay_Step(-0.5f);
    EXPECT_FLOAT_EQ(S().reelTime, -2.0f) << "back into the intro, no further than its length";
    // A single step crosses from the intro into the first clip: -2.0 + 2.5 = 0.5. Clip time equals
    // reel time here because the first clip starts at 0.
    ReelPlay_Step(2.5f);
    EXPECT_FLOAT_EQ(S().reelTime, 0.5f);
    EXPECT_EQ(S().currentClip, 0);
    EXPECT_FLOAT_EQ(S().clipTime, 0.5f);
}

TEST_F(ReelTest, AFreezeUnderThePlayPositionIsNotAppliedAgain)
{
    OneBareClip(5.0f);
    // The freeze sits at 1.0 and its length of 2 s travels in the second float value.
    PutFloat(1.0f, REEL_EVENT_PAUSE, 0.0f, 2.0f);
    S().reelTime = 0.5f;
    S().playing = 1;
    // The step would reach 1.5 but stops on the event. The 0.5 s left over is dropped, not taken
    // from the freeze, so freezeLeft still holds the full 2.0.
    ReelPlay_Step(1.0f);
    EXPECT_FLOAT_EQ(S().reelTime, 1.0f) << "the step stops on the freeze";
    EXPECT_FLOAT_EQ(S().freezeLeft, 2.0f);
    ReelPlay_Step(0.5f);
    EXPECT_FLOAT_EQ(S().reelTime, 1.0f) << "the picture holds";
    EXPECT_FLOAT_EQ(S().freezeLeft, 1.5f);
    // Of these 2.0 s, 1.5 use up the freeze and 0.5 move the position from 1.0 to 1.5. The move
    // starts exactly on the event; applying it again there would hold the reel on the freeze for
    // ever.
    ReelPlay_Step(2.0f);
    EXPECT_FLOAT_EQ(S().freezeLeft, 0.0f);
    EXPECT_FLOAT_EQ(S().reelTime, 1.5f) << "the rest of the step plays past it";
    ReelPlay_ApplyRange(1.0f, 0.1f);
    EXPECT_FLOAT_EQ(S().freezeLeft, 0.0f) << "a range starting on the freeze leaves it alone";
    // A range is given as start and length, and excludes its start. This one runs from 0.9 to 1.1
    // and so passes the event at 1.0, which sets the whole 2 s again.
    ReelPlay_ApplyRange(0.9f, 0.2f);
    EXPECT_FLOAT_EQ(S().freezeLeft, 2.0f);
}

TEST_F(ReelTest, AnEffectMissingFromThePackageLeavesItsSlotEmpty)
{
    OneBareClip(5.0f);
    Put(1.0f, REEL_EVENT_SOUND, 4);
    // The range from 0.5 to 1.5 passes the sound event. A failed lookup must leave both the voice
    // number at -1 and the sound pointer null, the same state that ReelSfx_StopAll restores below.
    ReelPlay_ApplyRange(0.5f, 1.0f);
    EXPECT_EQ(S().soundVoice[0], -1) << "without the editor's archive no effect is found";
    EXPECT_EQ(S().sounds[0], nullptr);
    EDITOR_ARCHIVE sounds;
    ASSERT_TRUE(sounds.loaded) << sounds.archive.error;
    EXPECT_EQ(ReelSfx_Play(4, 0), 1) << "with it, the effect of that name";
    EXPECT_NE(S().sounds[0], nullptr);
    ReelSfx_StopAll();
    EXPECT_EQ(S().sounds[0], nullptr) << "stopping lets the sound go";
    EXPECT_EQ(S().soundVoice[0], -1);
}

TEST_F(ReelTest, AFourthSoundReplacesTheEarliestAndATieGoesToTheLowestSlot)
{
    // The archive has to be loaded before any range is applied, since a sound that is not found
    // takes no slot and the slot checks below would fail.
    EDITOR_ARCHIVE sounds;
    ASSERT_TRUE(sounds.loaded) << sounds.archive.error;
    OneBareClip(5.0f);
    Put(1.0f, REEL_EVENT_SOUND, 4);
    // Music at the same time as the first sound takes none of the three slots: the next sound, 5,
    // still lands in slot 1.
    Put(1.0f, REEL_EVENT_MUSIC, 0);
    Put(1.5f, REEL_EVENT_SOUND, 5);
    Put(2.0f, REEL_EVENT_SOUND, 6);
    Put(2.5f, REEL_EVENT_SOUND, 7);
    // This covers 0.5 to 1.7, so the events at 1.0 and 1.5 start and the one at 2.0 does not.
    ReelPlay_ApplyRange(0.5f, 1.2f);
    EXPECT_EQ(S().soundVoice[0], 4);
    EXPECT_EQ(S().soundVoice[1], 5);
    EXPECT_EQ(S().soundVoice[2], -1);
    // From 1.9 to 2.9 two more sounds pass. Sound 6 fills the last free slot, then 7 finds none
    // free and takes slot 0, whose sound started at 1.0.
    ReelPlay_ApplyRange(1.9f, 1.0f);
    EXPECT_EQ(S().soundVoice[2], 6);
    EXPECT_EQ(S().soundVoice[0], 7) << "the one that started earliest";
    ReelSfx_StopAll();
    // The slots are filled by hand to build a tie: slot 0 started at 3.0, slots 1 and 2 both at
    // 2.0. The value 1 only marks a slot as taken.
    S().soundVoice[0] = S().soundVoice[1] = S().soundVoice[2] = 1;
    S().soundStart[0] = 3.0f;
    S().soundStart[1] = S().soundStart[2] = 2.0f;
    Put(4.0f, REEL_EVENT_SOUND, 9);
    ReelPlay_ApplyRange(3.9f, 0.2f);
    EXPECT_EQ(S().soundVoice[1], 9) << "of two started together, the lower slot";
    EXPECT_EQ(S().soundVoice[2], 1);
    ReelPlay_ApplyRange(4.0f, 0.1f);
    EXPECT_EQ(S().soundVoice[0], 1) << "a sound exactly at the range's start does not play again";
    ReelSfx_StopAll();
}

TEST_F(ReelTest, SeekingIntoAReversedSegmentPlaysTheSourceBackwardsFromTheRightPoint)
{
    LoadSource(180);  // 3 s
    ASSERT_TRUE(AddClip());
    REPLAY_BUFFER* track = R().clips[0].track;
    ReelPlay_Seek(2.0f);
    // The marks cut one second out of the source, so the segment added at 2.0 covers reel time 2.0
    // to 3.0. Reversing takes a time within the segment, here 2.5.
    S().markASource = 0.5f;
    S().markBSource = 1.5f;
    ASSERT_EQ(Reel_AddSegment(2.0f, nullptr), 1);
    ASSERT_EQ(Reel_ReverseSegment(2.5f), 1);
    // At 2.25 the segment is 0.25 s in, so the source stands at 1.5 - 0.25 = 1.25. The tolerance
    // is one frame.
    ReelPlay_Seek(2.25f);
    EXPECT_NE(S().flags & HC_FLAG_REVERSED, 0u);
    EXPECT_NEAR(ReplayBuffer_GetTime(track), 1.25f, 1.0f / 60.0f) << "mark B less the time into the segment";
    ReelPlay_Step(0.25f);
    EXPECT_NEAR(ReplayBuffer_GetTime(track), 1.0f, 1.0f / 60.0f) << "the source runs backwards";
    // The segment is an insertion: the source waits at 2.0 while it plays. Reel time 3.5 is 0.5 s
    // past its end, which gives 2.5.
    ReelPlay_Seek(3.5f);
    EXPECT_EQ(S().flags & HC_FLAG_REVERSED, 0u);
    EXPECT_NEAR(ReplayBuffer_GetTime(track), 2.5f, 1.0f / 60.0f) << "after the segment the playback resumes where it left";
}

TEST_F(ReelTest, AWipePassedForwardsPlaysAsAnOverlayAndPassedBackwardsEnds)
{
    Overlay_Init(nullptr);
    OneBareClip(5.0f);
    Put(1.0f, REEL_EVENT_WIPE, 1);
    S().playing = 1;
    ReelPlay_ApplyRange(0.5f, 1.0f);
    const NAME_HASH general = Hash_Narrow("general_wipe");
    EXPECT_EQ(S().wipe.layoutId, general) << "the reference names the event's wipe";
    EXPECT_FLOAT_EQ(S().wipe.value, 2.0f);
    OVERLAY_ELEMENT* element = Overlay_Find(0, general);
    ASSERT_NE(element, nullptr) << "the wipe runs on the overlay manager";
    EXPECT_EQ(OverlayElem_GetAnimateOut(element), 1) << "stopped, it plays its out-animation";
    // A negative length passes the events backwards, here from 1.5 down to 0.5. The element
    // pointer from the forward pass is kept, because the cleared reference no longer leads to it.
    ReelPlay_ApplyRange(1.5f, -1.0f);
    EXPECT_EQ(S().wipe.layoutId, 0u) << "passing it backwards clears the reference";
    EXPECT_EQ(OverlayElem_IsEnding(element), 1) << "and the running wipe stops";
    Overlay_Reset();
}

// The reel's music on the jukebox's voice, playing as if the reel had started it.
class ReelMusicTest : public ReelTest, public VoicePoolFixture {
protected:
    void SetUp() override
    {
        ReelTest::SetUp();
        StartPool(false, 16u << 20);
        VoiceSystem_Init();
        const AUDIO_FORMAT format = {2, 22050, 4096, 4};
        ASSERT_EQ(Voice_Play(&music, -1, &format, 1), 1);
        // With the list emptied first, the test's own voice is the only one the jukebox can claim;
        // the assertion after the claim confirms it.
        MenuMusic_GetVoicePool()->head = nullptr;
        VoicePool_Add(MenuMusic_GetVoicePool(), &music);
        Jukebox_Init();
        JUKEBOX_STATE* j = Jukebox_GetState();
        VoiceHandle_Claim(&j->player, 0);
        ASSERT_EQ(j->player.voice, &music);
        j->state = JUKEBOX_PLAYING;
        S().musicPlaying = 1;
        OneBareClip(2.0f);
        S().playing = 1;
    }
    void TearDown() override
    {
        // Sounds stop while the jukebox still exists, because stopping them also stops the reel's
        // music there. The list head is cleared before the fixture, which owns the music voice,
        // goes away.
        ReelSfx_StopAll();
        Jukebox_Shutdown();
        MenuMusic_GetVoicePool()->head = nullptr;
        VoiceSystem_Shutdown();
        StopPool();
        ReelTest::TearDown();
    }
    SOUND_VOICE music;
};

TEST_F(ReelMusicTest, AtTheReelsEndTheMusicFadesOutThenStopsAtFullVolume)
{
    // The clip is 2 s long, so the first step is cut at the end and the second one ends playing
    // and begins the fade.
    ReelPlay_Step(3.0f);
    ReelPlay_Step(0.1f);
    ASSERT_EQ(S().playing, 0);
    JUKEBOX_STATE* j = Jukebox_GetState();
    EXPECT_EQ(j->state, JUKEBOX_PLAYING) << "the music plays on through its fade";
    EXPECT_FLOAT_EQ(music.fadeTarget, 0.0f);
    EXPECT_FLOAT_EQ(music.fadeLeft, 1.4f);
    Voice_UpdateFades(0.7f);
    EXPECT_NEAR(music.volume, 0.5f, 1e-4f) << "halfway through the fade, half the volume";
    EXPECT_EQ(j->state, JUKEBOX_PLAYING);
    // In total 1.5 s have passed, more than the fade's 1.4. Its completion has to restore the
    // volume, or whatever plays next on this voice would be silent.
    Voice_UpdateFades(0.8f);
    EXPECT_EQ(j->state, JUKEBOX_STOPPED) << "after the fade the music stops";
    EXPECT_FLOAT_EQ(music.volume, 1.0f) << "and its voice is back at full volume";
    EXPECT_FLOAT_EQ(j->player.volume, 1.0f);
}

TEST_F(ReelMusicTest, StoppingTheReelsSoundsCutsARunningFadeShort)
{
    ReelPlay_Step(3.0f);
    ReelPlay_Step(0.1f);
    Voice_UpdateFades(0.7f);
    ReelSfx_StopAll();
    EXPECT_EQ(Jukebox_GetState()->state, JUKEBOX_STOPPED);
    EXPECT_FLOAT_EQ(music.volume, 1.0f);
    EXPECT_EQ(S().musicFading, 0);
    // One second exceeds the 0.7 s that were left, so a fade still alive would bring the volume to
    // 0 here.
    Voice_UpdateFades(1.0f);
    EXPECT_FLOAT_EQ(music.volume, 1.0f) << "the cancelled fade lowers nothing afterwards";
}

}  // namespace
