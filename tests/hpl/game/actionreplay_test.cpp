// The action replay controller: a start refused over too short a buffer, the speed that comes
// back after ten seconds at 0, the mark's clamp with auto end, the waits that end at once, the
// replay menu's frame rate, and the end button that does nothing while the wipe covers the cut
// and starts the wipe out while the replay plays, only for a pad of the end controller's side once
// one is set. The director turns replay camera 0's eye into an offset from the target and back, and
// the highlight menu is left on the primary button or at the replay's end.
#include "hpl/code/game/actionreplay.h"

#include <gtest/gtest.h>

#include "hpl/code/game/replaypresent.h"
#include "common/code/camera/camera.h"
#include "common/code/animation/control.h"
#include "common/code/camera/replaycamera.h"
#include "common/code/director/functions.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/online/inputsync.h"
#include "common/code/standins/standin.h"
#include "tests/support/menu_fixture.h"
#include "gfx/frametiming.h"
#include "tests/support/replay_recording.h"

namespace {

// Surrounds each test with a running camera system and a twelve-second recording set as the
// playback buffer. Tests that need a shorter recording change its length.
class ActionReplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        Camera_Start();
        ReplayCameras_Init();
        recording = std::make_unique<REPLAY_RECORDING>(1 << 20);
        recording->SetLength(12.0f);
        Replay_InitPresentation();
        Replay_SetPlaybackBuffer(recording->Buffer());
    }
    void TearDown() override
    {
        // The replay is stopped while its cameras and its buffer still exist; the camera slots and
        // the camera system go after it.
        Replay_StopHighlightReplay(nullptr);
        Replay_InitController();
        Camera_SetReplayCamera(nullptr);
        while (Camera_GetCurrentIndex() > 0) Camera_PopSlot();
        Camera_Stop();
        recording.reset();
        Replay_SetPlaybackBuffer(nullptr);
        // Tests write presses straight into the shared input slots, so a press left by a failed
        // test is cleared here.
        InputSync_Get()->slots[0].applied.pressed = 0;
        StandIn_Reset();
    }
    std::unique_ptr<REPLAY_RECORDING> recording;
};

TEST_F(ActionReplayTest, ABufferUnderASecondAbortsTheSequenceAndMarksTheReplayFailed)
{
    recording->SetLength(0.5f);
    // A director function answers 2 to abort the sequence, 1 to wait and 0 when it is done; the
    // checks on these functions rest on that.
    EXPECT_EQ(Replay_FnStart(1), 2);
    EXPECT_EQ(Replay_HasFailed(), 1);
    EXPECT_EQ(Replay_IsPlaybackActive(), 0);
    recording->SetLength(12.0f);
    EXPECT_EQ(Replay_FnStart(1), 1) << "waits for the permission";
    // The new start has cleared the failure of the one before, so one short buffer does not block
    // later replays.
    EXPECT_EQ(Replay_HasFailed(), 0);
    EXPECT_FLOAT_EQ(Replay_GetSpeed(), REPLAY_DEFAULT_SPEED);
    EXPECT_EQ(Replay_FnSetSubject(9), 2) << "no such event in the possessions";
    EXPECT_EQ(Replay_HasFailed(), 1);
    // The argument is a 16-bit word read as signed: -5 travels as 65531 and is taken as -5 again.
    EXPECT_EQ(Replay_FnSetSubject(static_cast<uint16_t>(-5)), 2) << "a negative word other than -2";
}

TEST_F(ActionReplayTest, ASpeedOfZeroFromTheDirectorComesBackToTheDefaultAfterTenSeconds)
{
    // The highlight replay plays at once, without the permission and the wipe that the script's
    // start goes through.
    Replay_StartHighlightReplay(nullptr);
    ASSERT_EQ(Replay_IsPlaybackActive(), 1);
    Replay_FnSetSpeed(0);
    EXPECT_FLOAT_EQ(Replay_GetSpeed(), 0.0f);
    float t = 0.0f;
    // The steps stop around 9.9 seconds, before the limit; the three after them add 0.3 and carry
    // the time past ten.
    for (; t < 9.9f; t += 0.1f) Replay_Update(0.1f);
    EXPECT_FLOAT_EQ(Replay_GetSpeed(), 0.0f) << "still held at " << t;
    for (int32_t i = 0; i < 3; ++i) Replay_Update(0.1f);
    EXPECT_FLOAT_EQ(Replay_GetSpeed(), REPLAY_DEFAULT_SPEED);
    // The word is in hundredths, so -50 becomes a speed of -0.5.
    Replay_FnSetSpeed(static_cast<uint16_t>(-50));
    EXPECT_FLOAT_EQ(Replay_GetSpeed(), -0.5f) << "a script may play it backwards";
}

TEST_F(ActionReplayTest, TheMarkStaysClearOfTheEndWithAutoEndAndAnUnsetMarkIsNoWait)
{
    ASSERT_EQ(Replay_FnStart(1), 1);
    // The start above only asks to play; this call is the permission it waits for.
    Replay_Begin();
    // Three updates are enough to bring the wipe in to its end, which the state check confirms.
    for (int32_t i = 0; i < 3; ++i) Replay_UpdateMenu(nullptr, 1.0f / 60.0f);
    ASSERT_EQ(Replay_GetState(), REPLAY_STATE_PLAYING);
    EXPECT_EQ(Replay_FnWaitMark(), 0) << "no mark: done at once";
    EXPECT_EQ(Replay_FnWaitMarkBackward(), 0);
    // The move is relative, so moving an unset mark by 0 shows the value it counts from.
    Replay_FnMoveMark(0.0f);
    EXPECT_FLOAT_EQ(Replay_GetController()->mark, 0.0f) << "an unset mark moved starts at 0";
    Replay_FnMoveMark(1000.0f);
    // With auto end on, the wipe out has to fit before the end of the recording. The mark
    // therefore stops 0.3 seconds short of the point where that wipe begins.
    const float end = Replay_GetDuration() - Replay_GetWipeLength();
    EXPECT_FLOAT_EQ(Replay_GetController()->mark, end - 0.3f);
    Replay_FnMoveMark(-1000.0f);
    EXPECT_FLOAT_EQ(Replay_GetController()->mark, 0.0f);
    // Without auto end no room is kept for the wipe, and the mark may go up to the full duration.
    Replay_FnAutoEnd(0);
    Replay_FnMoveMark(1000.0f);
    EXPECT_FLOAT_EQ(Replay_GetController()->mark, Replay_GetDuration());
}

TEST_F(ActionReplayTest, TheReplayMenuRunsTheGameAtThirtyFramesASecond)
{
    FramePacing_Init();
    Replay_OpenMenu(nullptr);
    // An interval of 2 shows a frame on every second refresh: 60 / 2 = 30 a second.
    EXPECT_EQ(FramePacing_GetInterval(), 2);
    Replay_CloseMenu(nullptr);
    EXPECT_EQ(FramePacing_GetInterval(), 1);
    FramePacing_Shutdown();  // its end-frame callback would stay for the binary's device tests
}

TEST_F(ActionReplayTest, TheEndButtonDoesNothingUnderTheWipeInAndStartsTheWipeOutWhilePlaying)
{
    ASSERT_EQ(Replay_FnStart(1), 1);
    // The camera is chosen before the replay begins, so the picture is already seen through it
    // once the wipe in is over.
    Replay_FnUseCamera(0);
    Replay_Begin();
    ASSERT_EQ(Replay_GetState(), REPLAY_STATE_WIPE_IN);
    // 0 means the request was refused; the state after it must be unchanged as well.
    EXPECT_EQ(Replay_End(), 0) << "nothing ends under the wipe in";
    EXPECT_EQ(Replay_GetState(), REPLAY_STATE_WIPE_IN);
    // Taken while the wipe still covers the cut, before the replay has pushed its own camera slot.
    // The same number must come back at the end.
    const int32_t live = Camera_GetCurrentIndex();
    for (int32_t i = 0; i < 2; ++i) Replay_UpdateMenu(nullptr, 1.0f / 60.0f);
    ASSERT_EQ(Replay_GetState(), REPLAY_STATE_PLAYING);
    EXPECT_EQ(Replay_IsPlaybackActive(), 1);
    EXPECT_EQ(Camera_GetCurrentIndex(), live + 1) << "a slot of its own";
    EXPECT_EQ(Camera_GetView(), ReplayCamera_GetView(0)) << "seen through replay camera 0";
    const float before = Replay_GetCurrentTime();
    // One second of menu time moves the replay by the default speed's worth of seconds, within
    // 0.02.
    Replay_UpdateMenu(nullptr, 1.0f);
    EXPECT_NEAR(Replay_GetCurrentTime() - before, REPLAY_DEFAULT_SPEED, 0.02f) << "slow motion";
    // Written straight into pad 0's applied input, past the real pads. It would count as pressed
    // in each later update, so it is cleared after one.
    InputSync_Get()->slots[0].applied.pressed = 1u;
    Replay_UpdateMenu(nullptr, 1.0f / 60.0f);
    // The update that starts the wipe out may already carry it further, so later states are
    // accepted too.
    EXPECT_GE(Replay_GetState(), REPLAY_STATE_WIPE_OUT);
    InputSync_Get()->slots[0].applied.pressed = 0;
    // Bounded, so that a replay that never gets to idle fails the check below instead of hanging
    // the test.
    for (int32_t i = 0; i < 3 && Replay_GetState() != REPLAY_STATE_IDLE; ++i) Replay_UpdateMenu(nullptr, 1.0f / 60.0f);
    EXPECT_EQ(Replay_GetState(), REPLAY_STATE_IDLE);
    EXPECT_EQ(Replay_IsPlaybackActive(), 0);
    EXPECT_EQ(Camera_GetCurrentIndex(), live) << "the slot given back";
    EXPECT_NE(Camera_GetView(), ReplayCamera_GetView(0)) << "the gameplay camera is live again";
}

// The highlight menu and the saved-replay menu play their replay while they stand and end it
// when they are left.
TEST_F(ActionReplayTest, TheHighlightAndSavedReplayMenusPlayTheirReplayWhileTheyStand)
{
    for (const MENU_DEFINITION* menu : {&ActionReplay_HighlightMenu, &ActionReplay_SavedReplayMenu}) {
        // The handlers are called directly, without the menu engine. Leaving ends the first
        // replay, so the second menu can play the same recording.
        menu->handler(nullptr, MENU_EVENT_ACTIVATE);
        const bool saved = menu == &ActionReplay_SavedReplayMenu;
        EXPECT_EQ(Replay_IsPlaybackActive(), 1) << "saved-replay menu " << saved;
        menu->handler(nullptr, MENU_EVENT_LEAVE);
        EXPECT_EQ(Replay_IsPlaybackActive(), 0) << "saved-replay menu " << saved;
    }
}

// The director's commands as the script table runs them: the target aimed at the basket, the eye
// vector made an offset from it and a fixed point again, and the eye's depth set in the attack
// direction (1 without a subject team).
TEST_F(ActionReplayTest, TheEyeBecomesAnOffsetFromTheTargetAndAFixedPointAgain)
{
    using NONE = void (*)();
    using WORD = void (*)(uint32_t);
    // The table's pointers are untyped. The cast has to match the entry's arguments: one word for
    // 174, none for 151 and 152.
    const auto aim = reinterpret_cast<WORD>(Director_GetFunction(174)->first);
    const auto fromTarget = reinterpret_cast<NONE>(Director_GetFunction(151)->first);
    const auto toTarget = reinterpret_cast<NONE>(Director_GetFunction(152)->first);
    // The depth set at the end is multiplied by this direction; with 1 the sign of the value stays
    // as given.
    ASSERT_EQ(Replay_GetAttackDirection(), 1);
    REPLAY_CAMERA_SHOT& shot = ReplayCamera_Get(0)->shot;
    shot.eyeMode = REPLAY_EYE_FIXED;
    // The fourth component tells a point, 1, from an offset, 0, and must change along with the
    // mode.
    shot.eyeVector = {100.0f, 500.0f, -300.0f, 1.0f};
    // The target has to be aimed before the eye is converted, since the offset is measured from
    // it. Word 0 puts it at height 304.16498 and depth 1272.54, as the differences below show.
    aim(0);
    fromTarget();
    EXPECT_EQ(shot.eyeMode, REPLAY_EYE_OFFSET);
    EXPECT_FLOAT_EQ(shot.eyeVector.x, 100.0f);
    EXPECT_NEAR(shot.eyeVector.y, 500.0f - 304.16498f, 1e-3f);
    // The depth becomes -300 - 1272.54 = -1572.54, and the height 500 - 304.165 = 195.835.
    EXPECT_NEAR(shot.eyeVector.z, -300.0f - 1272.54f, 1e-3f);
    EXPECT_EQ(shot.eyeVector.w, 0.0f) << "an offset";
    // Adds the same target back: 195.835 + 304.165 = 500 and -1572.54 + 1272.54 = -300. The
    // tolerance covers the rounding of the two steps.
    toTarget();
    EXPECT_EQ(shot.eyeMode, REPLAY_EYE_FIXED);
    EXPECT_NEAR(shot.eyeVector.y, 500.0f, 1e-3f);
    EXPECT_NEAR(shot.eyeVector.z, -300.0f, 1e-3f);
    EXPECT_EQ(shot.eyeVector.w, 1.0f) << "a point again";
    // -450 travels as the word 65086. Read as unsigned it would put the eye far off on the other
    // side.
    Replay_SetCameraValue(static_cast<uint16_t>(-450));
    EXPECT_FLOAT_EQ(shot.eyeVector.z, -450.0f) << "a signed word";
}

TEST_F(ActionReplayTest, OnlyAPadOfTheEndControllersSideEndsTheReplay)
{
    // The sides are shared settings, so the old ones are kept and put back at the end.
    const int32_t sides[2] = {GameSettings_GetControllerSide(0), GameSettings_GetControllerSide(1)};
    GameSettings_SetControllerSide(0, 1);
    GameSettings_SetControllerSide(1, 2);
    CONTROL_RECORD owner{};
    // Names pad 0, whose side is 1, so a press has to come from side 1 to end the replay.
    owner.controllerIndex = 0;
    struct CASE {
        const CONTROL_RECORD* endController;
        int32_t pad;
        bool ends;
    };
    // Pad 1 is on side 2 and is ignored while the owner is set; pad 0 shares the owner's side.
    // With no end controller pad 1 is accepted as well.
    for (const CASE& c : {CASE{&owner, 1, false}, CASE{&owner, 0, true}, CASE{nullptr, 1, true}}) {
        Replay_InitController();
        Replay_SetEndController(c.endController);
        ASSERT_EQ(Replay_FnStart(1), 1);
        Replay_Begin();
        for (int32_t i = 0; i < 3; ++i) Replay_UpdateMenu(nullptr, 1.0f / 60.0f);
        ASSERT_EQ(Replay_GetState(), REPLAY_STATE_PLAYING);
        InputSync_Get()->slots[c.pad].applied.pressed = 1u;
        Replay_UpdateMenu(nullptr, 1.0f / 60.0f);
        InputSync_Get()->slots[c.pad].applied.pressed = 0;
        EXPECT_EQ(Replay_GetState() >= REPLAY_STATE_WIPE_OUT, c.ends) << "pad " << c.pad;
        for (int32_t i = 0; i < 3 && Replay_GetState() != REPLAY_STATE_IDLE; ++i) Replay_UpdateMenu(nullptr, 1.0f / 60.0f);
        // After an ignored press the replay is still playing, so it is ended here and the loop
        // below runs its wipe out. The other cases are past this state already.
        if (Replay_GetState() == REPLAY_STATE_PLAYING) Replay_End();
        for (int32_t i = 0; i < 3 && Replay_GetState() != REPLAY_STATE_IDLE; ++i) Replay_UpdateMenu(nullptr, 1.0f / 60.0f);
        while (Camera_GetCurrentIndex() > 0) Camera_PopSlot();
    }
    // The owner is a local of this test, so the controller must not keep its address after it
    // returns.
    Replay_SetEndController(nullptr);
    GameSettings_SetControllerSide(0, sides[0]);
    GameSettings_SetControllerSide(1, sides[1]);
}

// The highlight menu over the menu engine: the primary button on any pad leaves it, and so does
// the replay reaching its end; until then it plays on.
class HighlightMenuTest : public MenuFixture {
protected:
    // Sets no playback buffer: the test makes a recording of its own length for each pass.
    void SetUp() override
    {
        MenuFixture::SetUp();
        Camera_Start();
        ReplayCameras_Init();
    }
    // The replay and its cameras are taken down before the menu engine they ran under.
    void TearDown() override
    {
        Replay_StopHighlightReplay(nullptr);
        Replay_InitController();
        Replay_SetPlaybackBuffer(nullptr);
        Camera_SetReplayCamera(nullptr);
        while (Camera_GetCurrentIndex() > 0) Camera_PopSlot();
        Camera_Stop();
        MenuFixture::TearDown();
    }
};

TEST_F(HighlightMenuTest, ThePrimaryButtonOrTheReplaysEndLeavesTheHighlightMenu)
{
    for (const bool byButton : {true, false}) {
        REPLAY_RECORDING recording(1 << 20);
        // The button pass gets a recording long enough not to end by itself; 1.5 seconds lets the
        // other pass reach the end within its 200 frames.
        recording.SetLength(byButton ? 12.0f : 1.5f);
        Replay_InitPresentation();
        Replay_SetPlaybackBuffer(recording.Buffer());
        MENU_DEFINITION root = Definition(u"root");
        ASSERT_GE(Start(&root), 0);
        Menu_Push(Controller(), &ActionReplay_HighlightMenu);
        Frame();
        ASSERT_EQ(Menu_GetTop(Controller()), &ActionReplay_HighlightMenu);
        ASSERT_EQ(Replay_IsPlaybackActive(), 1);
        // Ten frames without a press show that neither opening the menu nor the first updates make
        // it leave.
        for (int32_t f = 0; f < 10; ++f) Frame();
        EXPECT_EQ(Menu_GetTop(Controller()), &ActionReplay_HighlightMenu) << "it plays on";
        // Pad 5 stands for any pad: the press need not come from the first one.
        if (byButton) Tap(5, MENU_BUTTON_PRIMARY);
        for (int32_t f = 0; f < 200 && Menu_GetTop(Controller()) != &root; ++f) Frame();
        EXPECT_EQ(Menu_GetTop(Controller()), &root) << (byButton ? "the button" : "the end");
        EXPECT_EQ(Replay_IsPlaybackActive(), 0);
        // The menu stack and the playback buffer refer to root and recording, which die with this
        // pass, so both ties are cut before the next one begins.
        Menu_DestroyController(Id());
        Replay_SetPlaybackBuffer(nullptr);
    }
}

}  // namespace
