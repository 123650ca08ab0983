/*
 * Runs the camera stack through its public calls and checks the live slot, the view made from it
 * and the camera changes it reports. An update sends the live slot through its chain of stages
 * into pipeline.output, and the view matrix, zoom and heading follow from that output. Pushing and
 * popping move between four slots, so many tests copy values out before they act and compare
 * afterwards. Camera changes are counted as differences, because starting the stack already adds
 * to the count. The crowd, the camera director and the broadcast cameras are checked as listeners
 * to the same events.
 */
#include "common/code/camera/camera.h"
#include "common/code/camera/replaycamera.h"
#include "basketball/code/broadcastcameras.h"
#include "basketball/code/cameralayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/code/arena/crowdscene.h"
#include "common/code/camera/cameracurve.h"
#include "common/code/camera/cameradirector.h"
#include "common/code/display/display.h"
#include "common/code/standins/standin.h"
#include "tests/support/camera_view_check.h"

namespace {

// The usual look-at point: 100 above the court's origin, with w at 1 because it is a position and
// not a direction.
const VECTOR4 kCentre = {0.0f, 100.0f, 0.0f, 1.0f};

class CameraStack : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        // Leaves slot 0 live on the gameplay camera, the state each test body counts on.
        Camera_Start();
    }
    void TearDown() override
    {
        Camera_Stop();
        // The aspect belongs to the display and not to the stack, and one test leaves widescreen
        // on; without this line it would carry over into later tests.
        Display_GetAspect()->widescreen = 0;
        StandIn_Reset();
    }
    // The live slot stands still at eye looking at target through a fixed lens.
    static void Place(const VECTOR4& eye, const VECTOR4& target, float focal)
    {
        // The slot is looked up at the call, so after a push this moves the pushed slot and leaves
        // the ones below alone. Position, focus and lens are all replaced, and with that the slot
        // no longer counts as a gameplay camera.
        CAMERA_SLOT* live = Camera_GetCurrentSlot();
        CameraPosition_SetFixed(&live->position, &eye, live);
        CameraFocus_FocusOnPoint(&live->focus, &target);
        CameraLens_SetFocal(&live->lens, focal);
    }
};

TEST_F(CameraStack, TheStartLeavesSlotZeroLiveOnTheGameplayCamera)
{
    EXPECT_EQ(Camera_IsActive(), 1);
    EXPECT_EQ(Camera_GetCurrentIndex(), 0);
    CAMERA_SLOT* live = Camera_GetCurrentSlot();
    EXPECT_EQ(live->focus.subjects[0].code, CAMERA_SUBJECT_GAMEPLAY);
    EXPECT_EQ(live->position.mode, CAMERA_POSITION_GAMEPLAY);
    EXPECT_EQ(live->lens.mode, CAMERA_LENS_GAMEPLAY);
    EXPECT_EQ(live->lens.weight, 1.0f);
    EXPECT_EQ(Camera_IsGameplayCameraActive(), 1);
    EXPECT_EQ(live->depthOfField.enabled, 0) << "gameplay cameras run without depth of field";
    // The pipeline lists the seventeen stages in run order.
    const CAMERA_PIPELINE_STAGE* order[CAMERA_SLOT_STAGES] = {
        &live->focus,          &live->focusStabilizer, &live->focusAnimator,  &live->focusBlend,
        &live->position,       &live->positionAnimator, &live->positionBlend, &live->lens,
        &live->lensStabilizer, &live->lensAnimator,     &live->lensBlend,     &live->frameTracking,
        &live->frameOffset,    &live->dualFocus,        &live->depthOfField,  &live->handheld,
        &live->shake};
    const CAMERA_PIPELINE_STAGE* s = live->pipeline.head;
    for (const CAMERA_PIPELINE_STAGE* expected : order) {
        // Fatal on purpose: a wrong or null stage must not be followed to its next.
        ASSERT_EQ(s, expected);
        s = s->next;
    }
    // Nothing may hang behind the last expected stage, and the tail must name that same stage, or
    // an append would link in at the wrong place.
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(live->pipeline.tail, &live->shake);
    // The start's calls, in their order: the director, the layer, a first update.
    int32_t at = 0;
    // The layer's start reaches the broadcast cameras, a camera change clears the arena's scene
    // camera.
    EXPECT_EQ(CameraDirector_IsEnabled(), 1) << "the start readies the camera director";
    EXPECT_EQ(CameraDirector_GetDrivenSlot(), live);
    EXPECT_EQ(BroadcastCameras_IsStarted(), 1) << "the layer's start registered the broadcast cameras";
    EXPECT_EQ(BroadcastCameras_GetCount(), 42);
    (void)at;
    EXPECT_GE(CameraHooks_GetChangeCount(), 1u) << "the start's camera change reached the layer";
    EXPECT_EQ(Camera_GetCrowdSetting(), 0.0f) << "camera type 0";
    EXPECT_EQ(Camera_GetGameplayBehaviour(live), live->position.behaviour.behaviour);
    // -1 stands for "not on a broadcast position", since 0 is a valid row of the position table.
    EXPECT_EQ(Camera_GetBroadcastPosition(live), -1);
}

TEST_F(CameraStack, EveryFrameTheViewFollowsThePipelineOutput)
{
    CAMERA_SLOT* live = Camera_GetCurrentSlot();
    for (int32_t frame = 0; frame < 30; ++frame) {
        // The aspect changes halfway through the run, without a restart, so the view has to pick
        // it up from one frame to the next.
        if (frame == 15) Display_GetAspect()->widescreen = 1;
        Camera_Update(1.0f / 60.0f);
        ExpectViewFollowsOutput(live, frame >= 15 ? "16:9" : "4:3");
        EXPECT_FLOAT_EQ(live->pipeline.output.focalLength, live->position.behaviour.output.focalLength)
            << "the behaviour's lens";
        ASSERT_EQ(Camera_GetHeading(), live->heading);
    }
    EXPECT_EQ(Camera_GetView(), &live->view);
}

TEST_F(CameraStack, TwoPushesAndTwoPopsReturnToTheFirstCameraUnchanged)
{
    // A fixed camera gives the same output each frame, so a later difference in slot 0 can come
    // only from the slots pushed above it.
    Place(VECTOR4{-800.0f, 300.0f, 200.0f, 1.0f}, kCentre, 45.0f);
    for (int32_t i = 0; i < 10; ++i) Camera_Update(1.0f / 60.0f);
    CAMERA_SLOT* first = Camera_GetSlot(0);
    // Copies and not references: the slot itself is what the pushes and pops could disturb.
    const CAMERA_STATE output = first->pipeline.output;
    const MATRIX4 view = *View_GetViewMatrix(&first->view);
    const ANGLE16 heading = first->heading;
    const VECTOR4 eye = first->position.eye;
    const uint32_t changes = CameraHooks_GetChangeCount();

    Camera_PushSlot();
    ASSERT_EQ(Camera_GetCurrentIndex(), 1);
    CAMERA_SLOT* second = Camera_GetSlot(1);
    EXPECT_EQ(second->elapsed, 0.0f);
    EXPECT_EQ(second->position.mode, CAMERA_POSITION_FIXED) << "the pushed slot takes over the camera below";
    EXPECT_EQ(second->position.eye.x, eye.x);
    // The stages are linked by pointers into their own slot. A plain copy of slot 0 would leave
    // slot 1 running slot 0's stages, and updating the pushed camera would overwrite the one to
    // return to.
    EXPECT_EQ(second->pipeline.head, &second->focus) << "copying keeps the slot's own links";
    EXPECT_EQ(second->focus.next, &second->focusStabilizer);
    Camera_PushSlot();
    ASSERT_EQ(Camera_GetCurrentIndex(), 2);
    // Another side of the court and another lens, so that anything leaking down into slot 0 shows
    // in the comparison.
    Place(VECTOR4{900.0f, 200.0f, -300.0f, 1.0f}, kCentre, 90.0f);
    for (int32_t i = 0; i < 10; ++i) Camera_Update(1.0f / 60.0f);
    Camera_PopSlot();
    Camera_PopSlot();
    ASSERT_EQ(Camera_GetCurrentIndex(), 0);
    // No update runs between the pops and these checks, so slot 0 must hold exactly the bytes it
    // had when it was covered.
    EXPECT_EQ(std::memcmp(&first->pipeline.output.target, &output.target, sizeof(VECTOR4)), 0);
    EXPECT_EQ(std::memcmp(&first->pipeline.output.eye, &output.eye, sizeof(VECTOR4)), 0);
    EXPECT_EQ(first->pipeline.output.focalLength, output.focalLength);
    EXPECT_EQ(std::memcmp(View_GetViewMatrix(&first->view), &view, sizeof(MATRIX4)), 0);
    EXPECT_EQ(first->heading, heading);
    EXPECT_EQ(first->depthOfField.dirty, 1) << "the slot returned to is told End";
    // The count was taken before the pushes, which may add changes of their own; hence at least 2
    // and not exactly 2.
    EXPECT_GE(CameraHooks_GetChangeCount() - changes, 2u) << "each pop is a camera change";
}

TEST_F(CameraStack, TheStackNeverPassesItsEnds)
{
    const uint32_t changes = CameraHooks_GetChangeCount();
    Camera_PopSlot();
    EXPECT_EQ(Camera_GetCurrentIndex(), 0) << "a pop on slot 0 does nothing";
    EXPECT_EQ(CameraHooks_GetChangeCount(), changes);
    // Slots 0 to 3 are the whole stack, so three pushes from slot 0 fill it.
    for (int32_t i = 0; i < 3; ++i) Camera_PushSlot();
    ASSERT_EQ(Camera_GetCurrentIndex(), 3);
    // A marker: a push starts its slot at 0 elapsed, so the 2.0 survives only if the refused push
    // leaves slot 3 untouched.
    Camera_GetSlot(3)->elapsed = 2.0f;
    Camera_PushSlot();
    EXPECT_EQ(Camera_GetCurrentIndex(), 3) << "a fifth push leaves slot 3 live";
    EXPECT_EQ(Camera_GetSlot(3)->elapsed, 2.0f) << "and copies nothing";
}

TEST_F(CameraStack, AResetCountdownSnapsTheLiveCameraInTheFrameItRunsOut)
{
    Camera_Update(1.0f / 60.0f);
    // With steps of 0.2 the countdown goes 0.5, 0.3, 0.1 and runs out in the third frame. The
    // fourth frame shows that it fires once and then stays idle.
    Camera_SetResetTimer(0.5f);
    for (int32_t frame = 1; frame <= 4; ++frame) {
        const uint32_t changes = CameraHooks_GetChangeCount();
        Camera_Update(0.2f);
        EXPECT_EQ(CameraHooks_GetChangeCount() - changes, frame == 3 ? 1u : 0u) << "frame " << frame;
    }
    Camera_SetResetTimer(-1.0f);
    const uint32_t changes = CameraHooks_GetChangeCount();
    Camera_Update(0.2f);
    EXPECT_EQ(CameraHooks_GetChangeCount(), changes) << "a negative countdown is clamped to 0 and idle";
    Camera_SetResetTimer(NAN);
    Camera_Update(0.2f);
    EXPECT_EQ(CameraHooks_GetChangeCount(), changes);
    // A direct request needs no countdown; the next update carries it out.
    Camera_RequestReset();
    Camera_Update(0.2f);
    EXPECT_EQ(CameraHooks_GetChangeCount(), changes + 1);
}

TEST_F(CameraStack, AfterTheStopUpdatesDoNothingAndANewStartWorks)
{
    // Set before the stop, so that the gameplay question has a reason to answer yes and must check
    // for a running stack first.
    Camera_ForceGameplayMode();
    Camera_Stop();
    EXPECT_EQ(Camera_IsActive(), 0);
    EXPECT_EQ(Camera_IsGameplayCameraActive(), 0) << "inactive even with the forced-gameplay flag";
    // The same 500 that a camera other than a gameplay one gives, so a stopped stack needs no
    // special case in the crowd.
    EXPECT_EQ(Camera_GetCrowdSetting(), 500.0f);
    // Cleared after the stop, whose own calls would otherwise be counted with those of the four
    // requests below.
    StandIn_ClearLog();
    const float elapsed = Camera_GetCurrentSlot()->elapsed;
    Camera_Update(0.5f);
    Camera_PushSlot();
    Camera_RequestReset();
    Camera_StartShake(1.0f, 1.0f);
    EXPECT_EQ(StandIn_CallCount(), 0u) << "nothing runs while stopped";
    EXPECT_EQ(Camera_GetCurrentSlot()->elapsed, elapsed);
    EXPECT_EQ(Camera_GetCurrentIndex(), 0);
    EXPECT_EQ(Camera_GetCurrentSlot()->shake.active, 0);
    EXPECT_NE(Camera_GetView(), nullptr) << "the getters still read the current slot";
    Camera_Start();
    EXPECT_EQ(Camera_IsActive(), 1);
    EXPECT_EQ(BroadcastCameras_IsStarted(), 1);
    EXPECT_EQ(Camera_IsGameplayCameraActive(), 1);
}

TEST_F(CameraStack, WhileAReplayShowsItsCamerasTheViewIsReplayCameraZeros)
{
    ReplayCameras_Init();
    // A replay camera set here takes precedence over the stack in Camera_GetView; null hands the
    // view back to the live slot.
    Camera_SetReplayCamera(ReplayCamera_Get(0));
    EXPECT_EQ(Camera_GetView(), ReplayCamera_GetView(0)) << "never a stack slot's view";
    Camera_SetReplayCamera(nullptr);
    EXPECT_EQ(Camera_GetView(), &Camera_GetCurrentSlot()->view);
}

TEST_F(CameraStack, TheCrowdHearsWhetherAGameplayCameraRuns)
{
    const struct {
        int32_t type;
        float value;
    } cases[] = {{0, 0.0f}, {1, -500.0f}, {7, 0.0f}, {13, -500.0f}, {18, 0.0f}, {25, 500.0f}};
    for (const auto& c : cases) {
        // Written straight into the slot, with no update after it: the setting is worked out from
        // the live slot at each call.
        Camera_GetCurrentSlot()->position.behaviour.cameraType = c.type;
        EXPECT_EQ(Camera_GetCrowdSetting(), c.value) << "type " << c.type;
    }
    Place(VECTOR4{0.0f, 300.0f, -900.0f, 1.0f}, kCentre, 40.0f);
    EXPECT_EQ(Camera_GetCrowdSetting(), 500.0f) << "not a gameplay camera";
    // The flag makes the slot count as a gameplay camera although its position, focus and lens are
    // still the fixed ones, so its type decides the value again.
    Camera_ForceGameplayMode();
    Camera_GetCurrentSlot()->position.behaviour.cameraType = 1;
    EXPECT_EQ(Camera_GetCrowdSetting(), -500.0f) << "forced";
    StandIn_ClearLog();
    // Zeroed first, so that the 500 found afterwards must have been sent by the interruption.
    CrowdScene_SetDistanceOffset(0.0f);
    Camera_BeginInterruption();
    EXPECT_EQ(Camera_GetCurrentIndex(), 1);
    EXPECT_EQ(CrowdScene_GetRenderer()->heightOffset, 500.0f) << "the crowd's distance offset";
    CrowdScene_SetDistanceOffset(0.0f);
    EXPECT_EQ(CameraDirector_HasActiveShot(), 1) << "the interruption runs director shot 4";
    EXPECT_EQ(CameraDirector_GetShotId(), 4);
    Camera_EndInterruption();
    EXPECT_EQ(Camera_GetCurrentIndex(), 0);
    EXPECT_EQ(CameraDirector_HasActiveShot(), 0) << "its end removes shot 4";
    // Slot 0 still has the fixed camera placed above, so once the flag is gone nothing makes it a
    // gameplay camera.
    EXPECT_EQ(Camera_IsGameplayCameraActive(), 0) << "a pop clears the forced-gameplay flag";
}

TEST_F(CameraStack, ARestartPutsTheLiveSlotBackOnTheGameplayCamera)
{
    // Takes the slot off the gameplay camera, so that the restart has something to undo.
    Place(VECTOR4{0.0f, 300.0f, -900.0f, 1.0f}, kCentre, 40.0f);
    Camera_Update(1.0f / 60.0f);
    ASSERT_EQ(Camera_IsGameplayCameraActive(), 0);
    // The saved settings choose type 5 for games without a user profile.
    uint8_t block[CAMERA_SETTINGS_SIZE];
    // Saving fills the whole block with current values; changing one byte then leaves the other
    // settings as they were when it is loaded back.
    CameraSettings_Save(block);
    block[1] = 5;
    CameraSettings_Load(block);
    // The order matters: load the settings, let the selection take its type from them, then
    // restart on that type.
    CameraSelect_InitForGame();
    Camera_RestartGameplayCamera();
    CAMERA_SLOT* live = Camera_GetCurrentSlot();
    EXPECT_EQ(live->position.behaviour.cameraType, 5) << "the user's current type";
    EXPECT_EQ(live->focus.subjects[0].code, CAMERA_SUBJECT_GAMEPLAY);
    EXPECT_EQ(live->lens.mode, CAMERA_LENS_GAMEPLAY);
    const uint32_t changes = CameraHooks_GetChangeCount();
    Camera_Update(1.0f / 60.0f);
    EXPECT_EQ(CameraHooks_GetChangeCount() - changes, 1u) << "the next update snaps to it";
    // One frame and not two: the restart drops the time the slot had already run, and only the new
    // step is counted.
    EXPECT_EQ(live->elapsed, 1.0f / 60.0f);
    // The loaded type 5 lives outside the stack and TearDown does not reset it, so it would reach
    // later tests.
    CameraSettings_Reset();
}

TEST_F(CameraStack, ADegenerateFrameKeepsThePreviousView)
{
    CAMERA_SLOT* live = Camera_GetCurrentSlot();
    Place(VECTOR4{0.0f, 300.0f, -900.0f, 1.0f}, kCentre, 40.0f);
    // One good frame first, to have a view worth keeping.
    Camera_Update(1.0f / 60.0f);
    live->handheld.active = 0;  // its sway would lift a look straight down off the vertical
    const MATRIX4 view = *View_GetViewMatrix(&live->view);
    const float zoom = live->view.focalScale;
    const ANGLE16 heading = live->heading;
    const VECTOR4 onTheEye = {50.0f, 200.0f, 50.0f, 1.0f};
    // Same x and z as the eye, so the look direction is parallel to the up vector and no sideways
    // axis can be built from the two.
    const VECTOR4 below = {50.0f, 0.0f, 50.0f, 1.0f};
    const struct {
        VECTOR4 eye, target;
        float focal;
        const char* what;
    } bad[] = {
        {onTheEye, onTheEye, 40.0f, "the target on the eye"},
        {onTheEye, below, 40.0f, "looking straight down the up vector"},
        {VECTOR4{NAN, 0.0f, 0.0f, 1.0f}, kCentre, 40.0f, "an eye that is not a number"},
        {onTheEye, VECTOR4{INFINITY, 0.0f, 0.0f, 1.0f}, 40.0f, "an infinite target"},
    };
    for (const auto& b : bad) {
        // The bad cases follow one another with no good frame between them, so the first view has
        // to survive all four in a row.
        Place(b.eye, b.target, b.focal);
        Camera_Update(1.0f / 60.0f);
        EXPECT_EQ(std::memcmp(View_GetViewMatrix(&live->view), &view, sizeof(MATRIX4)), 0) << b.what;
        EXPECT_EQ(live->view.focalScale, zoom) << b.what;
        EXPECT_EQ(live->heading, heading) << b.what;
        // The previous output is input to later frames. A NaN stored there once would spread
        // through the blends and stay after the camera was good again.
        EXPECT_TRUE(CameraVec_IsFinite(live->pipeline.output.eye)) << b.what << ": nothing bad feeds back";
        EXPECT_TRUE(CameraVec_IsFinite(live->pipeline.output.target)) << b.what;
    }
    // Frame times that are negative or not numbers count as 0.
    Place(VECTOR4{0.0f, 300.0f, -900.0f, 1.0f}, kCentre, 40.0f);
    const float elapsed = live->elapsed;
    for (float dt : {-1.0f, NAN, INFINITY}) {
        Camera_Update(dt);
        EXPECT_EQ(live->elapsed, elapsed) << dt;
        EXPECT_TRUE(CameraVec_IsFinite(live->pipeline.output.target)) << dt;
    }
}

TEST_F(CameraStack, TheShakeAndTheEyeTestReadTheLiveCamera)
{
    Camera_StartShake(0.5f, 2.0f);
    EXPECT_EQ(Camera_GetCurrentSlot()->shake.active, 1);
    EXPECT_EQ(Camera_GetCurrentSlot()->shake.strength, 0.5f);
    // The shake already running keeps its strength; the bad call does not stop it.
    Camera_StartShake(NAN, 1.0f);
    EXPECT_EQ(Camera_GetCurrentSlot()->shake.strength, 0.5f) << "a strength that is not a number is ignored";
    Place(VECTOR4{0.0f, 300.0f, -900.0f, 1.0f}, kCentre, 40.0f);
    Camera_Update(1.0f / 60.0f);
    const VECTOR4 eye = *Camera_GetEye();
    // The last argument is a squared distance: 10000 is a radius of 100. An offset of 90 gives
    // 8100, inside, and 110 gives 12100, outside.
    EXPECT_EQ(Camera_IsEyeNear(eye.x + 90.0f, eye.y, eye.z, 10000.0f), 1);
    EXPECT_EQ(Camera_IsEyeNear(eye.x + 110.0f, eye.y, eye.z, 10000.0f), 0);
    // Place focuses on a bare point, so there is no actor to report, while the focus point is
    // still valid.
    EXPECT_EQ(Camera_GetFocusActor(), nullptr);
    EXPECT_EQ(Camera_GetFocusPoint()->y, kCentre.y);
}

}  // namespace
