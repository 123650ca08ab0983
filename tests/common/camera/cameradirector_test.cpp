/*
 * Steps the camera director with coarse frames and checks when cuts, shot timers and reel marks
 * take effect, how shots stack on channels, and how interests are registered, decay and are
 * chosen. Camera_Update drives the time-based shot behaviour, and a fired timer shows up as a
 * director event that the fixture's recorder counts. Timers and registers belong to a channel, so
 * what a getter returns depends on the shot on top. The interest tests reuse the same fixture but
 * call the decay directly, without camera updates. Hooks and slots that a test replaces are put
 * back before it ends.
 */
#include "common/code/camera/cameradirector.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/code/menus/menucontroller.h"
#include "hpl/code/menus/instantreplay.h"
#include "common/code/roster/rosterpair.h"
#include "tests/support/replay_recording.h"
#include "hpl/code/game/actionreplay.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/camera/camerachoice.h"
#include "common/code/camera/interests.h"
#include "common/code/standins/standin.h"
#include "hpl/code/game/game.h"
#include "tests/support/director_probe.h"

namespace {

// The step is coarse so that a delay runs out within a few frames and the frame can be counted by
// hand: 0.5 s is passed in the third, at 0.6.
constexpr float kFrame = 0.2f;

class CameraDirectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        Director_Init();
        recorder = std::make_unique<DIRECTOR_EVENT_RECORDER>(std::vector<uint32_t>{CAMERA_DIRECTOR_TIMER_EVENT});
        // Many checks expect a count of 0 events, which an unregistered recorder would also give,
        // so the set-up stops here if registration failed.
        ASSERT_TRUE(recorder->Registered());
        Camera_Start();
    }
    void TearDown() override
    {
        Camera_Stop();
        // The recorder is registered with the director, so it is released before the director is
        // initialised again.
        recorder.reset();
        Director_Init();
        StandIn_Reset();
    }
    // The director's events 230 so far: each fired timer posts one.
    uint32_t TimerEvents() const { return static_cast<uint32_t>(recorder->Handled(CAMERA_DIRECTOR_TIMER_EVENT).size()); }
    std::unique_ptr<DIRECTOR_EVENT_RECORDER> recorder;
};

TEST_F(CameraDirectorTest, ACutInHalfASecondCutsInTheThirdFrameAfterUpdatingTheStagingSlot)
{
    CameraDirector_StartShot(5);
    CameraDirector_BeginStaging();
    CAMERA_SLOT* staging = CameraDirector_GetStagingSlot();
    ASSERT_EQ(CameraDirector_GetDrivenSlot(), staging);
    // The countdown leaves 0.3 s after the first frame and 0.1 s after the second, and the third
    // uses it up.
    CameraDirector_CutIn(0.5f);
    EXPECT_EQ(staging->elapsed, 0.0f) << "the cut-in snaps the staging slot";
    for (int32_t frame = 1; frame <= 2; ++frame) {
        Camera_Update(kFrame);
        EXPECT_EQ(CameraDirector_GetDrivenSlot(), staging) << "frame " << frame;
        EXPECT_NEAR(staging->elapsed, kFrame * static_cast<float>(frame), 1e-5f) << "staging updated in frame " << frame;
        EXPECT_EQ(CameraDirector_GetCutCount(), 1);
    }
    Camera_Update(kFrame);
    EXPECT_EQ(CameraDirector_GetDrivenSlot(), Camera_GetCurrentSlot()) << "the third frame cuts";
    EXPECT_EQ(CameraDirector_GetCutCount(), 2);
    // The staging slot stays at 0.4 s because the cut is made before the third frame's slot
    // update, which then goes to the live slot.
    EXPECT_NEAR(staging->elapsed, 2.0f * kFrame, 1e-5f) << "no longer driven, no longer updated";
}

TEST_F(CameraDirectorTest, ASharedTimerRunsOnInAPushedChannelAndStoppingItThereStopsItBelow)
{
    CameraDirector_StartShot(1);
    ShotTimer_StartShared(3, 10.0f, 0.0f);
    ShotTimer_Start(4, 10.0f, 0.0f);
    CameraDirector_SetRegister(2, 77);
    CameraDirector_PushShot(2);
    ASSERT_EQ(CameraDirector_GetChannel(), 1);
    EXPECT_EQ(CameraDirector_GetShotIdBelow(), 1);
    EXPECT_EQ(ShotTimer_Get(3)->active, 1) << "the shared timer came along";
    EXPECT_EQ(ShotTimer_Get(4)->active, 0) << "an unshared one did not";
    EXPECT_EQ(CameraDirector_GetRegister(2), 77) << "the registers are taken over";
    Camera_Update(kFrame);
    EXPECT_NEAR(ShotTimer_Get(3)->elapsed, kFrame, 1e-6f) << "it runs on channel 1";
    ShotTimer_Stop(3);
    // ShotTimer_Get reads the channel on top, so the lower channel has to be inspected through its
    // own record. Stopping a shared timer must reach down there, or it would still be running when
    // the pushed shot is popped.
    const CAMERA_DIRECTOR_CHANNEL* below = CameraDirector_GetChannelRecord(0);
    EXPECT_EQ(below->timers[3].active, 0) << "stopped on channel 0 too";
    EXPECT_EQ(below->timers[4].active, 1);
    CameraDirector_PopShot();
    EXPECT_EQ(CameraDirector_GetChannel(), 0);
    EXPECT_EQ(CameraDirector_GetShotId(), 1);
}

TEST_F(CameraDirectorTest, ADelayedTimerRunsItsTestOnlyFromTheFrameItsDelayRunsOut)
{
    CameraDirector_StartShot(1);
    // The arguments are timer, duration, spread and delay. The duration of 0.1 s is shorter than a
    // frame, which lets the timer start and fire within the one frame that ends its delay.
    ShotTimer_StartDelayed(6, 0.1f, 0.0f, 0.3f);
    EXPECT_EQ(ShotTimer_Get(6)->active, 0);
    Camera_Update(kFrame);
    EXPECT_EQ(ShotTimer_Get(6)->active, 0) << "0.1 s of delay left";
    EXPECT_EQ(ShotTimer_Get(6)->elapsed, 0.0f) << "its test has not run";
    EXPECT_EQ(TimerEvents(), 0u);
    Camera_Update(kFrame);
    EXPECT_EQ(TimerEvents(), 1u) << "the delay ran out: the test runs in the same frame and fires";
    EXPECT_EQ(CameraDirector_GetLastFiredTimer(), 6);
    EXPECT_EQ(ShotTimer_Get(6)->active, 0) << "a delayed timer fires once";
    // Delay 0 starts at once, shared and one-shot.
    ShotTimer_StartDelayed(7, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(ShotTimer_Get(7)->active, 1);
    EXPECT_EQ(ShotTimer_Get(7)->shared, 1);
    EXPECT_EQ(ShotTimer_Get(7)->oneShot, 1);
}

TEST_F(CameraDirectorTest, TimerDurationsStayWithinTheSpreadAndTimerKindsFireAsTheyShould)
{
    CameraDirector_StartShot(1);
    // Durations are drawn at random from 2.0 - 0.5 to 2.0 + 0.5, so one draw would prove little
    // and the bounds are checked on fifty.
    for (int32_t i = 0; i < 50; ++i) {
        ShotTimer_Start(0, 2.0f, 0.5f);
        ASSERT_GE(ShotTimer_Get(0)->duration, 1.5f);
        ASSERT_LE(ShotTimer_Get(0)->duration, 2.5f);
    }
    ShotTimer_StopAll();
    // A duration of 0 would be due in the first frame, so the silence below shows that timer 8 is
    // left out of the ordinary test. Timer 1 would be due in the second frame at 0.4 s if it were
    // not held.
    ShotTimer_Start(8, 0.0f, 0.0f);
    ShotTimer_Start(1, 0.3f, 0.0f);
    ShotTimer_Hold(1);
    for (int32_t f = 0; f < 3; ++f) Camera_Update(kFrame);
    EXPECT_EQ(TimerEvents(), 0u) << "timer 8 only fires from reel marks; a held timer waits";
    ShotTimer_Release(1);
    Camera_Update(kFrame);
    Camera_Update(kFrame);
    EXPECT_GE(TimerEvents(), 1u);
    EXPECT_EQ(CameraDirector_GetLastFiredTimer(), 1);
    // Out-of-range timer numbers are ignored.
    ShotTimer_Start(24, 1.0f, 0.0f);
    ShotTimer_Start(-1, 1.0f, 0.0f);
    ShotTimer_Fire(99);
    EXPECT_EQ(ShotTimer_Get(24), nullptr);
}

TEST_F(CameraDirectorTest, PushesStopAtTheFourthChannelAndRemovalClosesTheStack)
{
    // With no shot open the first push takes channel 0. Shots 11, 12 and 13 then fill channels 1
    // to 3, and 14 is dropped.
    CameraDirector_PushShot(10);
    for (int32_t id = 11; id <= 14; ++id) CameraDirector_PushShot(id);
    EXPECT_EQ(CameraDirector_GetChannel(), 3) << "a fifth push is ignored";
    EXPECT_EQ(CameraDirector_GetShotId(), 13);
    // Removing a shot from the middle moves those above it down one channel: 10, 11, 12, 13
    // becomes 10, 12, 13, so the top shot stays the same while its channel number falls from 3 to
    // 2.
    CameraDirector_RemoveShot(11);
    EXPECT_EQ(CameraDirector_GetChannel(), 2);
    EXPECT_EQ(CameraDirector_GetShotId(), 13);
    EXPECT_EQ(CameraDirector_GetShotIdBelow(), 12);
    CameraDirector_RemoveShot(13);
    EXPECT_EQ(CameraDirector_GetShotId(), 12);
    CameraDirector_PopShot();
    CameraDirector_PopShot();
    EXPECT_EQ(CameraDirector_HasActiveShot(), 0) << "a pop on channel 0 ends every shot";
}

TEST_F(CameraDirectorTest, EndingTheShotsRestartsTheGameplayCameraOnlyWhenTheLiveSlotLeftIt)
{
    CAMERA_SLOT* live = Camera_GetCurrentSlot();
    // The game's commentary drops the lines it gathered for the shots.
    static int32_t dropped;
    // The counter is static because the hook is a plain function pointer, which a lambda with
    // captures cannot convert to. It is set to 0 here since a static keeps its value if the test
    // is repeated in one process.
    dropped = 0;
    void (*const was)() = Camera_GetGameHooks()->dropCommentaryBatch;
    Camera_GetGameHooks()->dropCommentaryBatch = [] { ++dropped; };
    CameraDirector_StartShot(3);
    ShotTimer_Start(2, 1.0f, 0.0f);
    CameraDirector_SetRegister(0, 5);
    Interest_Choose(12, nullptr, nullptr, nullptr, nullptr);
    const float elapsedBefore = live->elapsed;
    // One update moves the slot's clock forward, so a restart in EndShots would show as elapsed
    // falling back.
    Camera_Update(kFrame);
    CameraDirector_EndShots();
    EXPECT_EQ(CameraDirector_HasActiveShot(), 0);
    EXPECT_EQ(ShotTimer_Get(2)->active, 0);
    EXPECT_EQ(CameraDirector_GetRegister(0), 0);
    EXPECT_EQ(Interest_GetChosenType(), 0);
    EXPECT_EQ(dropped, 1) << "the gathered lines are dropped";
    Camera_GetGameHooks()->dropCommentaryBatch = was;
    EXPECT_GT(live->elapsed, elapsedBefore) << "on the gameplay defaults: no restart";

    const VECTOR4 eye = {0.0f, 300.0f, -900.0f, 1.0f};
    CameraDirector_StartShot(3);
    // A fixed position takes the live slot off the gameplay mode, which is the condition under
    // which ending the shots has to restore it.
    CameraPosition_SetFixed(&live->position, &eye, live);
    CameraDirector_EndShots();
    EXPECT_EQ(live->position.mode, CAMERA_POSITION_GAMEPLAY) << "back on the gameplay camera";
}

TEST_F(CameraDirectorTest, ShotControlDoesNothingWhileTheDirectorIsDisabled)
{
    // Clearing leaves the director disabled although the fixture started the camera, so both calls
    // below must have no effect.
    CameraDirector_Clear();
    CameraDirector_StartShot(1);
    CameraDirector_PushShot(2);
    EXPECT_EQ(CameraDirector_HasActiveShot(), 0);
}

TEST_F(CameraDirectorTest, ReelMarksFireTimerEightAsTheReplayPassesThem)
{
    CameraDirector_StartShot(1);
    ReelMarks_AddForEvent(9, 4, 0.5f);
    EXPECT_EQ(ReelMarks_Get(0)->active, 0) << "no replay plays";
    // A highlight replay of the controller shows its playback buffer.
    REPLAY_RECORDING recording((1 << 16) + ROSTER_PAIR_IMAGE_SIZE);
    recording.SetLength(2.0f);
    Replay_InitController();
    Replay_SetPlaybackBuffer(recording.Buffer());
    Replay_StartHighlightReplay(nullptr);
    ASSERT_EQ(Replay_IsPlaybackActive(), 1);
    EXPECT_EQ(Camera_GetReplaySource(), recording.Buffer());
    // While the instant replay is entered, its recording is the source even when that is null.
    // There is no fall back to the highlight replay that is still active.
    MENU_CONTROLLER viewer{};
    InstantReplay_SetRecording(nullptr);
    InstantReplay_Enter(&viewer);
    EXPECT_EQ(Camera_GetReplaySource(), nullptr) << "the instant replay comes first, and has no record set";
    InstantReplay_Exit(&viewer);
    ASSERT_EQ(ReplayBuffer_SetTime(recording.Buffer(), 1.0f), 1);
    // A mark placed by hand at 1.1 s fires in the frame that reaches it.
    ReelMarks_Clear();
    // The mark is written straight into the table to control its time. At 1.1 s it lies between
    // the two playback times set here, 1.0 and 1.2, so the first update must leave it and the
    // second must fire it.
    const_cast<REEL_MARK*>(ReelMarks_Get(0))[0] = REEL_MARK{1, 0, 9, 1.1f, 4, 0.5f};
    Camera_Update(kFrame);
    EXPECT_EQ(TimerEvents(), 0u);
    ASSERT_EQ(ReplayBuffer_SetTime(recording.Buffer(), 1.2f), 1);
    Camera_Update(kFrame);
    EXPECT_EQ(TimerEvents(), 1u);
    EXPECT_EQ(CameraDirector_GetLastFiredTimer(), SHOT_TIMER_REEL_MARK);
    EXPECT_EQ(ReelMarks_Get(0)->active, 0) << "a fired mark is cleared";
    // The recording is a local object, so the controller has to let go of its buffer before the
    // test returns.
    Replay_StopHighlightReplay(nullptr);
    Replay_SetPlaybackBuffer(nullptr);
}

// ---- Interests ----

class InterestTest : public CameraDirectorTest {};

TEST_F(InterestTest, ASeventeenthRegistrationReplacesTheLowestWeight)
{
    // This fills the sixteen slots with weights from 10 to 25, except slot 5 at 0.5. The next
    // registration, at weight 3, therefore finds no free slot and has one clear victim.
    for (int32_t i = 0; i < INTEREST_SLOTS; ++i) {
        Interest_Register(1 + i, nullptr, i == 5 ? 0.5f : 10.0f + static_cast<float>(i), nullptr, nullptr, 0, 0, 0, 0, 0);
    }
    Interest_Register(40, nullptr, 3.0f, nullptr, nullptr, 0, 0, 0, 0, 0);
    EXPECT_EQ(Interest_Get(5)->type, 40);
    EXPECT_EQ(Interest_IsTypePresent(40), 1);
    // The same interest again keeps the larger weight and restarts its clock.
    Interest_Register(40, nullptr, 2.0f, nullptr, nullptr, 1, 1, 1, 1, 0);
    EXPECT_EQ(Interest_Get(5)->weight, 3.0f);
    Interest_Register(99, nullptr, 1.0f, nullptr, nullptr, 0, 0, 0, 0, 0);
    EXPECT_EQ(Interest_IsTypePresent(99), 0) << "a type past 72 is ignored";
}

TEST_F(InterestTest, DecayStopsAtTheEndTimeAndTheFloorAndWhileThePauseHolds)
{
    // After the weight and two null pointers come the first decay rate, the second rate, the time
    // at which they switch, the end time and the floor.
    Interest_Register(3, nullptr, 10.0f, nullptr, nullptr, 1.0f, 2.0f, 1.0f, 3.0f, 0.0f);
    for (int32_t f = 0; f < 15; ++f) Interest_Decay(kFrame);
    // Rate 1 while the switch time lies above the elapsed time (four frames), then rate 2 until
    // 3 s have passed: 10 - 0.8 - 2.2 x 2 = 4.8, kept from then on.
    EXPECT_NEAR(Interest_Get(0)->weight, 4.8f, 1e-4f);
    EXPECT_NEAR(Interest_Get(0)->elapsed, 3.0f, 1e-4f);
    for (int32_t f = 0; f < 10; ++f) Interest_Decay(kFrame);
    EXPECT_NEAR(Interest_Get(0)->weight, 4.8f, 1e-4f) << "no decay past the end time";
    // At rate 4 a frame takes off 0.8, so the weight would pass 8 in the third frame (10 - 2.4 =
    // 7.6) and is held at exactly 8 from then on.
    Interest_Register(4, nullptr, 10.0f, nullptr, nullptr, 4.0f, 4.0f, 9.0f, 9.0f, 8.0f);
    for (int32_t f = 0; f < 10; ++f) Interest_Decay(kFrame);
    EXPECT_EQ(Interest_Get(1)->weight, 8.0f) << "never below the floor";
    Interest_Register(5, nullptr, 10.0f, nullptr, nullptr, 4.0f, 4.0f, 9.0f, 9.0f, 0.0f);
    Game_PauseOnce();
    for (int32_t f = 0; f < 10; ++f) Interest_Decay(kFrame);
    Game_UnpauseOnce();
    EXPECT_EQ(Interest_Get(2)->weight, 10.0f) << "no decay while the game is paused";
    Interest_Decay(kFrame);
    // The first frame after the pause takes off just 4 x 0.2 = 0.8, so the paused frames were not
    // saved up.
    EXPECT_NEAR(Interest_Get(2)->weight, 9.2f, 1e-5f);
}

TEST_F(InterestTest, ABestChoiceTakesTheHeaviestQualifyingAndClearsEveryBlock)
{
    Interest_Register(41, nullptr, 5.0f, nullptr, nullptr, 0, 0, 0, 0, 0);   // highlight
    Interest_Register(12, nullptr, 9.0f, nullptr, nullptr, 0, 0, 0, 0, 0);   // real time
    Interest_Register(50, nullptr, 7.0f, nullptr, nullptr, 0, 0, 0, 0, 0);   // montage
    Interest_BlockType(12, 1);
    Interest_BlockGroup(INTEREST_GROUP_MONTAGE, 1);
    // Type 12 is the heaviest at 9 but is blocked by type, and type 50 at 7 is blocked through its
    // group. That leaves type 41 as the choice despite its weight of 5.
    EXPECT_EQ(Interest_CountAvailable(INTEREST_GROUP_HIGHLIGHT), 1);
    EXPECT_EQ(Interest_CountAvailable(INTEREST_GROUP_REALTIME), 0);
    ASSERT_EQ(Interest_ChooseBest(nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(Interest_GetChosenType(), 41);
    EXPECT_EQ(Interest_GetChosenGroup(), INTEREST_GROUP_HIGHLIGHT);
    EXPECT_EQ(Interest_IsTypeUsed(41), 1);
    EXPECT_EQ(Interest_IsTypePresent(41), 0) << "the chosen interest is removed";
    // With type 41 removed and the blocks gone, 12 at weight 9 now beats 50 at weight 7.
    ASSERT_EQ(Interest_ChooseBest(nullptr, nullptr, nullptr, nullptr), 1) << "the blocks were cleared";
    EXPECT_EQ(Interest_GetChosenType(), 12);
    EXPECT_STREQ(Interest_GetTypeName(72), "POINTS_IN_PAINT");
    EXPECT_STREQ(Interest_GetGroupName(Interest_GetTypeGroup(46)), "HIGHLIGHT");
    // Showing it builds the highlight package for its subject by the script's rule, mode and count.
    static int32_t s_asked[4];
    HIGHLIGHT_REEL_SLOTS* slots = HighlightReel_GetSlots();
    const HIGHLIGHT_REEL_SLOTS saved = *slots;
    // The replacement builder records what it was asked for and returns 0, meaning no package was
    // built. The three numbers passed below all differ, so a swapped argument would show.
    slots->buildPackageFor = [](TEAM_RECORD* team, PLAYER_RECORD* a, PLAYER_RECORD* b, int32_t rule, int32_t mode, int32_t clips) {
        s_asked[0] = rule, s_asked[1] = mode, s_asked[2] = clips;
        s_asked[3] = team == nullptr && a == nullptr && b == nullptr ? 1 : 0;
        return 0;
    };
    slots->createPackageReel = nullptr;
    StatOverlay_ShowChosen(1, 2, 3);
    *slots = saved;
    EXPECT_EQ(s_asked[0], 1);
    EXPECT_EQ(s_asked[1], 2);
    EXPECT_EQ(s_asked[2], 3);
    EXPECT_EQ(s_asked[3], 1) << "the chosen interest named nobody";
    EXPECT_EQ(HighlightReel_GetCurrent(), nullptr) << "without a package the overlay makes no reel";
}

}  // namespace
