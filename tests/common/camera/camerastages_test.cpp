#include <gtest/gtest.h>

#include <cmath>

#include "common/code/camera/frameoffset.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/cameracurve.h"
#include "common/code/arena/arenalight.h"
#include "common/code/standins/standin.h"
#include "core/random.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const VECTOR4 kCentre = {0.0f, 100.0f, 0.0f, 1.0f};

// The live slot of a started camera stands still on a fixed eye looking at the court's centre, so
// no gameplay camera runs; each stage is applied alone to states the test builds, owned by it.
class CameraStages : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        Rand_GlobalSeed(7);
        Camera_Start();
        live = Camera_GetCurrentSlot();
        const VECTOR4 eye = {0.0f, 300.0f, -900.0f, 1.0f};
        CameraPosition_SetFixed(&live->position, &eye, live);
        CameraFocus_FocusOnPoint(&live->focus, &kCentre);
        CameraLens_SetFocal(&live->lens, 50.0f);
        Camera_Update(kFrame);
        ASSERT_EQ(Camera_IsGameplayCameraActive(), 0);
    }
    void TearDown() override
    {
        Camera_Stop();
        StandIn_Reset();
    }
    // A state looking from eye at target through a lens of focal millimetres, owned by the live slot.
    CAMERA_STATE State(const VECTOR4& eye, const VECTOR4& target, float focal) const
    {
        CAMERA_STATE s;
        CameraState_SetDefault(&s);
        s.owner = live;
        s.eye = eye;
        s.target = target;
        s.focalLength = focal;
        return s;
    }
    // One Apply the way a pipeline run makes it: out starts as a copy of in.
    static CAMERA_STATE Run(CAMERA_PIPELINE_STAGE* stage, const CAMERA_STATE& in, float dt)
    {
        CAMERA_STATE out = in;
        stage->Apply(&in, &out, dt);
        return out;
    }
    CAMERA_SLOT* live = nullptr;
};

TEST_F(CameraStages, AConstantFrameWidthLensDoublesItsFocalLengthWhenTheDistanceDoubles)
{
    CAMERA_LENS lens;
    lens.Reset();
    CameraLens_SetWidth(&lens, 500.0f);
    const VECTOR4 eye = {0.0f, 0.0f, 0.0f, 1.0f};
    const float near = Run(&lens, State(eye, VECTOR4{0.0f, 0.0f, 1000.0f, 1.0f}, 40.0f), kFrame).focalLength;
    const float far = Run(&lens, State(eye, VECTOR4{0.0f, 0.0f, 2000.0f, 1.0f}, 40.0f), kFrame).focalLength;
    EXPECT_FLOAT_EQ(near, 72.0f) << "1000 cm x 36 / 500 cm";
    EXPECT_FLOAT_EQ(far, 2.0f * near);
    EXPECT_FLOAT_EQ(lens.frameWidth, 500.0f) << "the subject keeps its size on screen";

    // Degenerate demands are held inside the lens's range, never divided by.
    const struct {
        float width;
        float distance;
        float focal;
    } cases[] = {{500.0f, 0.0f, 20.0f}, {0.0f, 1000.0f, 20000.0f}, {-5.0f, 1000.0f, 20000.0f}};
    for (const auto& c : cases) {
        CameraLens_SetWidth(&lens, c.width);
        const CAMERA_STATE out = Run(&lens, State(eye, VECTOR4{0.0f, 0.0f, c.distance, 1.0f}, 40.0f), kFrame);
        EXPECT_EQ(out.focalLength, c.focal) << c.width << " cm at " << c.distance << " cm";
    }
}

TEST_F(CameraStages, AStabilisedLensHoldsInsideItsBandAndMovesAtMostFivePercentAFrame)
{
    CAMERA_LENS_STABILIZER stabiliser;
    stabiliser.Begin();
    const VECTOR4 eye = {0.0f, 300.0f, -900.0f, 1.0f};
    EXPECT_EQ(Run(&stabiliser, State(eye, kCentre, 50.0f), kFrame).focalLength, 50.0f) << "the first frame seeds it";
    for (int32_t frame = 0; frame < 300; ++frame) {
        ASSERT_EQ(Run(&stabiliser, State(eye, kCentre, 55.0f), kFrame).focalLength, 50.0f)
            << "1.1 times the held focal length, frame " << frame;
    }
    float previous = 50.0f;
    for (int32_t frame = 0; frame < 120; ++frame) {
        const float f = Run(&stabiliser, State(eye, kCentre, 1.3f * 50.0f), kFrame).focalLength;
        ASSERT_LE(f, 1.05f * previous) << "frame " << frame;
        ASSERT_GE(f, previous) << "frame " << frame;
        if (frame == 0) {
            EXPECT_GT(f, previous) << "a demand past the band moves it at once";
        }
        previous = f;
    }
    EXPECT_GT(previous, 50.0f * 1.05f) << "it gets there in steps";
    EXPECT_LE(previous, 65.0f);

    // A gameplay camera's lens is never held back.
    Camera_ForceGameplayMode();
    EXPECT_EQ(Run(&stabiliser, State(eye, kCentre, 200.0f), kFrame).focalLength, 200.0f);
}

TEST_F(CameraStages, AShakeOfStrengthOneJoltsTheTargetByAQuarterToAHalfPercentOfTheFrame)
{
    CAMERA_SHAKE shake;
    shake.Reset();
    CameraShake_Start(&shake, 0, 1.0f, 0.5f);
    // 1000 cm away through a 36 mm lens: a frame 1000 cm wide.
    const CAMERA_STATE in = State(VECTOR4{0.0f, 100.0f, -1000.0f, 1.0f}, kCentre, 36.0f);
    ASSERT_FLOAT_EQ(Camera_FrameWidth(in.focalLength, CameraVec_Distance(in.eye, in.target)), 1000.0f);
    bool negative = false, positive = false;
    int32_t frames = 0;
    for (; frames < 60; ++frames) {
        const CAMERA_STATE out = Run(&shake, in, kFrame);
        if (out.target.x == in.target.x) break;
        const float moves[3] = {out.target.x - in.target.x, out.target.y - in.target.y, out.target.z - in.target.z};
        for (float m : moves) {
            ASSERT_GE(std::fabs(m), 2.5f - 1e-4f) << "frame " << frames;
            ASSERT_LE(std::fabs(m), 5.0f + 1e-4f) << "frame " << frames;
            negative |= m < 0.0f;
            positive |= m > 0.0f;
        }
        EXPECT_EQ(out.target.w, in.target.w);
    }
    EXPECT_TRUE(negative && positive) << "either way on each axis";
    EXPECT_EQ(frames, 30) << "half a second of frames";
    // A frame of no time jolts nothing; neither does a start with a time that is not a number.
    CameraShake_Start(&shake, 0, 1.0f, 1.0f);
    EXPECT_EQ(Run(&shake, in, 0.0f).target.x, in.target.x);
    shake.Begin();
    CameraShake_Start(&shake, 0, 1.0f, NAN);
    EXPECT_EQ(Run(&shake, in, kFrame).target.x, in.target.x);
}

TEST_F(CameraStages, EachShotsFocusPullStaysUnderFiveMetresAndEndsWithinAQuarterSecond)
{
    CAMERA_DEPTH_OF_FIELD* dof = &live->depthOfField;
    ASSERT_EQ(dof->enabled, 1) << "a fixed camera runs depth of field";
    const struct {
        VECTOR4 eye;
        float focal;
    } shots[] = {{VECTOR4{0.0f, 300.0f, -900.0f, 1.0f}, 50.0f},
                 {VECTOR4{0.0f, 2000.0f, -12000.0f, 1.0f}, 20.0f},
                 {VECTOR4{0.0f, 150.0f, -200.0f, 1.0f}, 200.0f}};
    int32_t pulled = 0;
    for (const auto& shot : shots) {
        for (int32_t take = 0; take < 40; ++take) {
            dof->Begin();
            const CAMERA_STATE in = State(shot.eye, kCentre, shot.focal);
            float t = 0.0f;
            float largest = 0.0f;
            for (int32_t frame = 0; frame < 30; ++frame) {
                Run(dof, in, kFrame);
                if (frame == 0) CameraDof_Publish(dof);  // the live slot publishes after each update
                t += kFrame;
                ASSERT_TRUE(std::isfinite(dof->pullOffset));
                largest = Math_MaxFloat(largest, std::fabs(dof->pullOffset));
                if (t > 0.25f + 1e-5f) {
                    ASSERT_EQ(dof->pullOffset, 0.0f) << "after " << t << " s";
                }
            }
            ASSERT_LE(largest, 500.0f);
            if (largest > 0.0f) ++pulled;
        }
    }
    EXPECT_GT(pulled, 60) << "most shots pull";
}

TEST_F(CameraStages, ABroadcastShotsFirstFrameRaisesTheTargetByATenthOfTheFrameHeight)
{
    ArenaLight_Reset();
    ArenaFx_ReleaseHold();
    CAMERA_FRAME_OFFSET* offset = &live->frameOffset;
    CameraFrameOffset_Begin(offset);
    // A 50 mm lens at 1000 cm: a frame 720 cm wide and 480 cm high.
    const CAMERA_STATE in = State(VECTOR4{0.0f, 100.0f, -1000.0f, 1.0f}, kCentre, 50.0f);
    const CAMERA_STATE first = Run(offset, in, kFrame);
    EXPECT_NEAR(first.target.y - in.target.y, 48.0f, 1e-3f);
    EXPECT_NEAR(first.target.x, in.target.x, 1e-4f);
    EXPECT_NEAR(first.target.z, in.target.z, 1e-4f);

    // On the gameplay camera the subject slides back to the centre through the spring.
    Camera_ForceGameplayMode();
    float previous = first.target.y;
    for (int32_t frame = 0; frame < 30; ++frame) {
        const float y = Run(offset, in, kFrame).target.y;
        ASSERT_LT(y, previous) << "frame " << frame;
        ASSERT_GT(y, in.target.y) << "not at once, frame " << frame;
        previous = y;
    }

    // The sideline layer's hold keeps the subject centred from the first frame.
    ArenaFx_Hold();
    live->frameOffset.Begin();
    EXPECT_NEAR(Run(offset, in, kFrame).target.y, in.target.y, 1e-4f);
}

TEST_F(CameraStages, LookingSteeplyDownTiltsTheUpVectorTowardsTheNearestHorizontalAxis)
{
    // The focus point sits at the court's centre; the camera stands on the -z side.
    const struct {
        float degrees;
        float t;  // of the way from world up to (0, 0, -1)
    } cases[] = {{80.0f, 0.0f}, {85.0f, 0.0f}, {87.0f, 0.5f}, {89.0f, 1.0f}, {89.9f, 1.0f}};
    CAMERA_BROADCAST_RECORD record = live->position.broadcast;
    record.row = nullptr;  // no box holds the camera back
    live->focus.point = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    for (const auto& c : cases) {
        const float a = c.degrees * 3.14159265f / 180.0f;
        record.position = VECTOR4{0.0f, 2000.0f * std::sin(a), -2000.0f * std::cos(a), 1.0f};
        BroadcastRecord_Update(&record, &live->focus, kFrame);
        EXPECT_NEAR(record.up.x, 0.0f, 1e-6f) << c.degrees;
        EXPECT_NEAR(record.up.y, 1.0f - c.t, 2e-3f) << c.degrees;
        EXPECT_NEAR(record.up.z, -c.t, 2e-3f) << c.degrees;
    }
    // From the +x side the axis is +x.
    record.position = VECTOR4{100.0f, 9000.0f, 10.0f, 1.0f};
    BroadcastRecord_Update(&record, &live->focus, kFrame);
    EXPECT_NEAR(record.up.x, 1.0f, 1e-6f);
    EXPECT_NEAR(record.up.y, 0.0f, 1e-6f);
}

TEST_F(CameraStages, BlendsFadeFromTheOldSetUpAndOneOfNoTimeEndsOnItsFirstRun)
{
    // The focus fades linearly from the centre to a point 400 cm along x over one second.
    const VECTOR4 aside = {400.0f, 100.0f, 0.0f, 1.0f};
    CAMERA_FOCUS next;
    next.Reset();
    CameraFocus_FocusOnPoint(&next, &aside);
    CameraFocusBlend_StartToFocus(&live->focusBlend, live, &next, 0, 1.0f);
    CameraLensBlend_StartToFocal(&live->lensBlend, live, 80.0f, 0, 1.0f);
    Camera_Update(0.5f);
    EXPECT_NEAR(live->focusBlend.lastOutput.target.x, 200.0f, 1e-3f) << "halfway";
    EXPECT_NEAR(live->lensBlend.lastOutput.focalLength, 65.0f, 1e-3f) << "from 50 mm towards 80 mm";
    EXPECT_EQ(live->focusBlend.active, 1);
    Camera_Update(0.5f);
    EXPECT_NEAR(live->focusBlend.lastOutput.target.x, 400.0f, 1e-3f);
    EXPECT_NEAR(live->lensBlend.lastOutput.focalLength, 80.0f, 1e-3f);
    EXPECT_EQ(live->focusBlend.active, 0) << "the blend ends itself";
    EXPECT_EQ(live->lensBlend.active, 0);

    CameraFocus_FocusOnPoint(&next, &kCentre);
    CameraFocusBlend_StartToFocus(&live->focusBlend, live, &next, 3, 0.0f);
    Camera_Update(kFrame);
    EXPECT_NEAR(live->focusBlend.lastOutput.target.x, 0.0f, 1e-3f) << "the new focus fully applied";
    EXPECT_EQ(live->focusBlend.active, 0);
}

// What director scripts and the basketball layer may send: each is ignored or clamped, and the
// live camera keeps a finite view.
TEST_F(CameraStages, BadRequestsAreIgnoredOrClampedAndTheViewStaysFinite)
{
    CAMERA_FOCUS* focus = &live->focus;
    ASSERT_EQ(focus->subjectCount, 1);
    CameraFocus_SetSubject(focus, 3, CAMERA_SUBJECT_BALL);
    CameraFocus_SetSubject(focus, 2, CAMERA_SUBJECT_BALL);
    CameraFocus_SetSubject(focus, -1, CAMERA_SUBJECT_BALL);
    EXPECT_EQ(focus->subjectCount, 1) << "past three, past the count or negative";
    const VECTOR4 lift = {0.0f, 50.0f, 0.0f, 0.0f};
    CameraFocus_SetSubjectOffset(focus, 4, &lift);
    CameraFocus_SetSubjectLookAhead(focus, 7, 2.0f);
    CameraFocus_RemoveSubject(focus, 9);
    EXPECT_EQ(focus->subjectCount, 1);
    CameraFocus_ApplyFramingPreset(focus, 12);
    CameraFocus_BlendFramingPresets(focus, -3, 40, 0.5f);

    // A second blend start while one runs is ignored.
    CameraFocusBlend_StartToSubject(&live->focusBlend, live, CAMERA_SUBJECT_FIXED_POINT, 3, 2.0f);
    CameraFocusBlend_StartToSubject(&live->focusBlend, live, CAMERA_SUBJECT_BALL, 1, 0.1f);
    EXPECT_EQ(live->focusBlend.duration, 2.0f);
    EXPECT_EQ(live->focusBlend.curve, 3);
    CameraLensBlend_StartToFocal(&live->lensBlend, live, 80.0f, 2, 1.0f);
    CameraLensBlend_StartToFocal(&live->lensBlend, live, 10.0f, 2, 5.0f);
    EXPECT_EQ(live->lensBlend.duration, 1.0f);
    EXPECT_EQ(live->lens.focalLength, 80.0f);
    CameraPositionBlend_Start(&live->positionBlend, live, 4, 1.5f);
    CameraPositionBlend_Start(&live->positionBlend, live, 0, NAN);
    EXPECT_EQ(live->positionBlend.duration, 1.5f);

    // Zero, negative and broken lenses, times and strengths.
    CameraLens_SetFocal(&live->lens, 0.0f);
    Camera_StartShake(INFINITY, -1.0f);
    Camera_SetResetTimer(-2.0f);
    for (float dt : {kFrame, 0.0f, -1.0f, NAN, kFrame}) {
        Camera_Update(dt);
        EXPECT_GE(live->pipeline.output.focalLength, 20.0f) << "a zero lens is clamped";
        EXPECT_TRUE(CameraVec_IsFinite(live->pipeline.output.target)) << dt;
        EXPECT_TRUE(CameraVec_IsFinite(live->pipeline.output.eye)) << dt;
        EXPECT_TRUE(std::isfinite(live->view.focalScale)) << dt;
    }
}

}  // namespace
