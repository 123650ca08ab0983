// The replay camera rigs and their view layouts: the frame-time cap, snaps and blends, the eye
// modes that take their eye from the caller or leave the lens alone, the orbit's heading
// dead band, the presets that keep their eye, the three-value commands' keep marker, and the
// layouts' views and lens scales.
#include "common/code/camera/replaycamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/code/content/lens.h"
#include "common/code/online/inputsync.h"
#include "common/code/replay/replaycampresets.h"
#include "common/code/standins/standin.h"
#include "tools/camera/replaycamwriter.h"

namespace {

// Shared by the shots that Shot() makes. The last value is the lead. It starts at 0, which lets
// the lead test see whether a command wrote to this shared set or to a camera's own.
constexpr REPLAY_SPRING_PARAMS kSoft = {32.0f, 14.0f, 32.0f, 14.0f, 0.0f};
const VECTOR4 kUp = {0.0f, 1.0f, 0.0f, 0.0f};
const VECTOR4 kStill = {0.0f, 0.0f, 0.0f, 0.0f};

// Builds a shot whose other fields, such as the target offset, are zero, so a test sees only what
// it sets. The springs pointer refers to the file-wide constant and therefore stays valid after
// the shot itself has gone.
REPLAY_CAMERA_SHOT Shot(int32_t mode, VECTOR4 eye, float lens = 40.0f)
{
    REPLAY_CAMERA_SHOT s{};
    s.eyeMode = mode;
    s.springs = &kSoft;
    s.lensValue = lens;
    s.eyeVector = eye;
    return s;
}

class ReplayCameraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        ReplayCameras_Init();
        ReplayCamPresets_Clear();
    }
    void TearDown() override
    {
        ReplayCamPresets_Clear();
        ReplayCameras_Init();
        StandIn_Reset();
    }
    // Steps camera i once with its own view. The two points are the inputs that vary: the subject,
    // which the camera looks at, and the second point, which some eye modes use. The remaining
    // vectors stay at zero and at +y.
    static void Update(int32_t i, float dt, const VECTOR4& subject, const VECTOR4& second)
    {
        ReplayCamera_Update(i, ReplayCamera_GetView(i), dt, &subject, &kStill, &second, &kUp, 1);
    }
};

// Both cameras get the same shot, the same snap and the same first frame. They then differ only in
// the step, 0.1 s against 1/30 s, and equal results mean that the longer step was cut to 1/30 s.
TEST_F(ReplayCameraTest, ALongFrameCountsAsAThirtiethOfASecond)
{
    const REPLAY_CAMERA_SHOT shot = Shot(REPLAY_EYE_OFFSET, {0.0f, 100.0f, -800.0f, 0.0f});
    for (int32_t i = 0; i < 2; ++i) {
        ReplayCamera_StartShot(i, &shot, 1);
        ReplayCamera_Snap(i);
        Update(i, 1.0f / 30.0f, {0.0f, 100.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
    }
    // The subject has to jump here. With a subject at rest both cameras would stay where they are,
    // and the comparison would pass whatever the step.
    const VECTOR4 moved = {300.0f, 100.0f, 200.0f, 1.0f};
    Update(0, 0.1f, moved, moved);
    Update(1, 1.0f / 30.0f, moved, moved);
    // Indexing from x reaches y and z because the floats of a VECTOR4 lie one after another.
    for (int32_t k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ((&ReplayCamera_GetEye(0)->x)[k], (&ReplayCamera_GetEye(1)->x)[k]) << k;
        EXPECT_FLOAT_EQ((&ReplayCamera_GetTarget(0)->x)[k], (&ReplayCamera_GetTarget(1)->x)[k]) << k;
    }
}

// The eye is the target plus the shot's eye vector: (500, 100, 300) + (0, 200, -600) gives (500,
// 300, -300). With a spring or a blend still at work, a single frame of 1/60 s would not get
// there.
TEST_F(ReplayCameraTest, ASnapShowsTheNewAimExactlyAndEndsARunningBlend)
{
    const REPLAY_CAMERA_SHOT shot = Shot(REPLAY_EYE_OFFSET, {0.0f, 200.0f, -600.0f, 0.0f});
    ReplayCamera_StartShot(0, &shot, 1);
    Update(0, 1.0f / 60.0f, {0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
    ReplayCamera_StartBlend(2.0f, 0);
    // The snap is requested after the blend has started, and it is carried out by the next update,
    // which also clears the request.
    ReplayCamera_Snap(0);
    const VECTOR4 subject = {500.0f, 100.0f, 300.0f, 1.0f};
    Update(0, 1.0f / 60.0f, subject, subject);
    const REPLAY_CAMERA* c = ReplayCamera_Get(0);
    EXPECT_FLOAT_EQ(c->target.x, 500.0f);
    EXPECT_FLOAT_EQ(c->target.z, 300.0f);
    EXPECT_FLOAT_EQ(c->eye.y, 300.0f) << "the target plus the eye vector";
    EXPECT_FLOAT_EQ(c->eye.z, -300.0f);
    EXPECT_FLOAT_EQ(c->blendRemaining, 0.0f) << "the snap ends the blend";
    EXPECT_EQ(c->snap, 0) << "a one-frame request";
    ReplayCamera_StartBlend(0.0f, 0);
    EXPECT_FLOAT_EQ(c->blendDuration, 0.001f) << "a blend of no time still runs 0.001 s";
    // A negative duration gets the same floor as a zero one.
    ReplayCamera_StartZoomTransition(-1.0f, 0);
    EXPECT_FLOAT_EQ(c->zoomDuration, 0.001f);
}

TEST_F(ReplayCameraTest, EyeModeFourTakesTheSecondPointAndModeSevenKeepsAimAndLens)
{
    const REPLAY_CAMERA_SHOT second = Shot(REPLAY_EYE_SECOND_POINT, {0.0f, 0.0f, 0.0f, 0.0f});
    ReplayCamera_StartShot(0, &second, 1);
    ReplayCamera_Snap(0);
    // The clamp is off so that the eye can be compared with the given point exactly.
    ReplayCamera_SetEyeClamp(0, 0);
    const VECTOR4 q = {100.0f, 250.0f, -700.0f, 1.0f};
    Update(0, 1.0f / 60.0f, {0.0f, 100.0f, 0.0f, 1.0f}, q);
    EXPECT_FLOAT_EQ(ReplayCamera_GetEye(0)->x, q.x);
    EXPECT_FLOAT_EQ(ReplayCamera_GetEye(0)->y, q.y);
    EXPECT_FLOAT_EQ(ReplayCamera_GetEye(0)->z, q.z);

    // The getters return pointers into the live camera, so the values are copied before the next
    // shot starts.
    const VECTOR4 eye = *ReplayCamera_GetEye(0), target = *ReplayCamera_GetTarget(0);
    const float focal = ReplayCamera_GetFocalLength(0);
    // The lens of 300 and the subject at 900 lie far from the earlier values. If this mode
    // computed an eye, a target or a lens, ten frames would make the change visible.
    const REPLAY_CAMERA_SHOT free = Shot(REPLAY_EYE_FREE, {0.0f, 0.0f, 0.0f, 0.0f}, 300.0f);
    ReplayCamera_StartShot(0, &free, 1);
    for (int32_t f = 0; f < 10; ++f) Update(0, 1.0f / 60.0f, {900.0f, 100.0f, 900.0f, 1.0f}, q);
    EXPECT_FLOAT_EQ(ReplayCamera_GetEye(0)->x, eye.x) << "no eye is computed";
    EXPECT_FLOAT_EQ(ReplayCamera_GetTarget(0)->z, target.z) << "nor a target";
    EXPECT_FLOAT_EQ(ReplayCamera_GetFocalLength(0), focal) << "nor the lens";
}

TEST_F(ReplayCameraTest, AnOrbitIgnoresHeadingChangesUnderTenDegreesAndFollowsDownToOne)
{
    const REPLAY_CAMERA_SHOT orbit = Shot(REPLAY_EYE_ORBIT, {0.0f, 100.0f, -400.0f, 0.0f});
    ReplayCamera_StartShot(0, &orbit, 1);
    REPLAY_CAMERA* c = ReplayCamera_Get(0);
    // Yaw is in 16-bit units, with 65536 to a full turn, so one degree is about 182 units. The
    // starting value is kept because the orbit's target yaw must still equal it after the small
    // heading change.
    const int32_t yaw = c->yaw;
    // The subject runs from Q towards S: a heading 5 degrees off the orbit's yaw.
    auto At = [](float degrees) {
        const float r = degrees * 3.14159265f / 180.0f;
        return VECTOR4{1000.0f * std::sin(r), 100.0f, 1000.0f * std::cos(r), 1.0f};
    };
    // Converts yaw units to degrees: a yaw of 16384 gives 90. The headings below are then offsets
    // from wherever the orbit starts.
    const float base = static_cast<float>(yaw) * 360.0f / 65536.0f;
    const VECTOR4 q = {0.0f, 100.0f, 0.0f, 1.0f};
    for (int32_t f = 0; f < 30; ++f) Update(0, 1.0f / 30.0f, At(base + 5.0f), q);
    EXPECT_EQ(c->yawTracking, 0);
    EXPECT_EQ(c->orbitTargetYaw, yaw) << "5 degrees: the orbit stays";
    Update(0, 1.0f / 30.0f, At(base + 20.0f), q);
    EXPECT_EQ(c->yawTracking, 1) << "20 degrees: it follows";
    // The loop ends as soon as tracking stops. The limit of 300 frames, ten seconds at 1/30 s,
    // keeps a camera that never settles from hanging the test.
    for (int32_t f = 0; f < 300 && c->yawTracking; ++f) Update(0, 1.0f / 30.0f, At(base + 20.0f), q);
    EXPECT_EQ(c->yawTracking, 0) << "it lets go under one degree";
    // The difference is cut to 16 bits and read as signed, so it takes the short way round: yaw
    // 100 against target 65500 gives -65400, which becomes 136. The bound of 366 units is about
    // two degrees.
    EXPECT_LT(std::abs(static_cast<int16_t>(static_cast<uint16_t>(c->yaw - c->orbitTargetYaw))), 183 * 2);
}

// The sample table holds records 0 to 25, so index 25 is the last to give a preset, while 26 and
// -1 give null.
TEST_F(ReplayCameraTest, PresetsFourteenAndFifteenKeepTheEyeVectorAndTheTableRefusesBadRecords)
{
    const std::vector<uint8_t> bytes = ReplayCamWriter_Sample();
    ASSERT_EQ(ReplayCamPresets_Load(bytes.data(), static_cast<uint32_t>(bytes.size())), 1);
    ASSERT_NE(ReplayCamPresets_Get(25), nullptr);
    EXPECT_EQ(ReplayCamPresets_Get(26), nullptr);
    EXPECT_EQ(ReplayCamPresets_Get(-1), nullptr);
    ReplayCamera_StartShot(0, ReplayCamPresets_Get(0), 1);
    const VECTOR4 before = ReplayCamera_Get(0)->shot.eyeVector;
    for (int32_t p : {14, 15}) {
        // Preset 0 is started again on each pass, so that preset 15 is measured against its eye
        // vector and not against what preset 14 left behind.
        ReplayCamera_StartShot(0, ReplayCamPresets_Get(0), 1);
        ReplayCamera_StartShot(0, ReplayCamPresets_Get(p), 1);
        EXPECT_FLOAT_EQ(ReplayCamera_Get(0)->shot.eyeVector.z, before.z) << p;
        EXPECT_FLOAT_EQ(ReplayCamera_Get(0)->shot.eyeVector.w, 0.0f) << p << ": an offset eye";
    }
    ReplayCamera_StartShot(0, ReplayCamPresets_Get(11), 1);
    // 30 degrees of a 65536-unit turn is 5461.33, which is kept as 5461.
    EXPECT_EQ(ReplayCamera_Get(0)->yawSpeed, 5461) << "hook E turns it 30 degrees a second";

    // The table opens with its magic at byte 0 and its count at byte 4, and the first record
    // starts at byte 8. Offsets 8, 16, 20 and 36 are therefore fields of record 0. 0x7FC00000 is
    // the bit pattern of a float NaN.
    struct Bad {
        const char* what;
        uint32_t offset;  // of a word to spoil, from the start of the table
        uint32_t value;
    } bad[] = {{"magic", 0, 0}, {"count", 4, 25}, {"eye mode", 8, 8}, {"spring set", 16, 3}, {"hook", 20, 7},
               {"lens not finite", 8 + 28, 0x7FC00000u}};
    for (const Bad& b : bad) {
        // Each case starts from a fresh copy, so exactly one word is wrong when the load refuses
        // it.
        std::vector<uint8_t> spoilt = bytes;
        std::memcpy(spoilt.data() + b.offset, &b.value, 4);
        // The table is emptied first. A null preset 0 afterwards shows that the refused load left
        // no records behind.
        ReplayCamPresets_Clear();
        EXPECT_EQ(ReplayCamPresets_Load(spoilt.data(), static_cast<uint32_t>(spoilt.size())), 0) << b.what;
        EXPECT_EQ(ReplayCamPresets_Get(0), nullptr) << b.what;
    }
    EXPECT_EQ(ReplayCamPresets_Load(bytes.data(), static_cast<uint32_t>(bytes.size()) - 1), 0) << "short";
}

TEST_F(ReplayCameraTest, AKeepMarkerLeavesItsValueAndCourtSideValuesTurnWithTheSubject)
{
    const REPLAY_CAMERA_SHOT shot = Shot(REPLAY_EYE_OFFSET, {10.0f, 20.0f, 30.0f, 0.0f});
    ReplayCamera_StartShot(1, &shot, 1);
    // The values travel as 16-bit words: -300 is passed as 65236 and read back as signed. 0x7FFF
    // is the keep marker, so it cannot also be used as an offset.
    ReplayCamera_SetEyeOffset(100, REPLAY_CAMERA_KEEP, static_cast<uint16_t>(-300), 1);
    const VECTOR4& e = ReplayCamera_Get(1)->shot.eyeVector;
    EXPECT_FLOAT_EQ(e.x, 100.0f);
    EXPECT_FLOAT_EQ(e.y, 20.0f) << "0x7FFF keeps it";
    EXPECT_FLOAT_EQ(e.z, -300.0f);
    ReplayCamera_MoveTargetOffset(REPLAY_CAMERA_KEEP, 5, REPLAY_CAMERA_KEEP, 1);
    EXPECT_FLOAT_EQ(ReplayCamera_Get(1)->shot.targetOffset.y, 5.0f);
    EXPECT_FLOAT_EQ(ReplayCamera_Get(1)->shot.targetOffset.x, 0.0f);
    // Commands to a camera past the three change nothing.
    ReplayCamera_SetEyeOffset(1, 1, 1, 3);
    ReplayCamera_StartBlend(1.0f, 200);
    ReplayCamera_SetFrameHeight(0, 1);
    EXPECT_FLOAT_EQ(ReplayCamera_Get(1)->shot.lensValue, 40.0f) << "a frame of no height is refused";
    // The lead is given in hundredths, so 25 becomes 0.25.
    ReplayCamera_SetLead(25, 1);
    EXPECT_FLOAT_EQ(ReplayCamera_Get(1)->shot.springs->lead, 0.25f);
    EXPECT_FLOAT_EQ(kSoft.lead, 0.0f) << "the lead goes to the camera's own copy";
}

// Types outside the known range, here 9 and -3, fall back to layout 0 with its single view.
TEST_F(ReplayCameraTest, LayoutsGiveTheirViewsAndLensScales)
{
    const struct {
        int32_t type;
        int32_t shownType, views;
        float lensScale;
    } cases[] = {{0, 0, 1, 1.0f}, {1, 1, 1, 1.0f}, {2, 2, 2, 1.0f}, {4, 4, 3, 1.0f},
                 {6, 6, 1, 1.3333f}, {7, 7, 1, 1.3333f}, {9, 0, 1, 1.0f}, {-3, 0, 1, 1.0f}};
    for (const auto& c : cases) {
        ReplayCameras_SetLayout(c.type);
        EXPECT_EQ(ReplayCameras_GetLayoutType(), c.shownType) << c.type;
        EXPECT_EQ(ReplayCameras_GetViewCount(), c.views) << c.type;
        EXPECT_FLOAT_EQ(ReplayCamera_Get(0)->lensScale, c.lensScale) << c.type;
    }
    // The same focal length shows a 1.3333 times smaller zoom through layout 6.
    const REPLAY_CAMERA_SHOT shot = Shot(REPLAY_EYE_OFFSET, {0.0f, 100.0f, -500.0f, 0.0f}, 50.0f);
    float zoom[2];
    int32_t i = 0;
    // The shot is started and snapped again under each layout, so both zooms come from a settled
    // camera and differ by the lens scale alone.
    for (int32_t layout : {0, 6}) {
        ReplayCameras_SetLayout(layout);
        ReplayCamera_StartShot(0, &shot, 1);
        ReplayCamera_Snap(0);
        Update(0, 1.0f / 60.0f, {0.0f, 100.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
        zoom[i++] = ReplayCamera_GetView(0)->focalScale;
    }
    EXPECT_NEAR(zoom[0] / zoom[1], 1.3333f, 1e-3f);
    // Ending a split layout leaves a single view in place.
    ReplayCameras_SetLayout(1);
    ReplayCameras_EndSplitLayout();
    EXPECT_EQ(ReplayCameras_GetLayoutType(), 1);
    // Layout 3 is a split one, so ending it goes back to layout 0, whereas layout 1 above stayed
    // in place.
    ReplayCameras_SetLayout(3);
    ReplayCameras_EndSplitLayout();
    EXPECT_EQ(ReplayCameras_GetLayoutType(), 0);
    ReplayCameras_Disable();
    EXPECT_EQ(ReplayCameras_GetViewCount(), 0);
}

TEST_F(ReplayCameraTest, OnlyCameraZeroPublishesDepthOfField)
{
    const REPLAY_CAMERA_SHOT shot = Shot(REPLAY_EYE_OFFSET, {0.0f, 100.0f, -500.0f, 0.0f});
    DepthOfField_InitForGame();
    for (int32_t i : {1, 0}) {
        ReplayCamera_StartShot(i, &shot, 1);
        ReplayCamera_SetDepthOfField(i, 1);
        ReplayCamera_Snap(i);
    }
    // No real focus distance is negative, so -1 shows whether anything was published. Camera 1 has
    // to be updated first, because camera 0 overwrites the value.
    Lens_SetFocusDistance(-1.0f);
    Update(1, 1.0f / 60.0f, {0.0f, 100.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(Lens_GetFocusDistance(), -1.0f) << "camera 1 publishes nothing";
    Update(0, 1.0f / 60.0f, {0.0f, 100.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
    // The eye is 100 above and 500 behind the subject, so the distance is about 509.9 and the
    // expected focus about 502.4.
    EXPECT_NEAR(Lens_GetFocusDistance(), std::sqrt(100.0f * 100.0f + 500.0f * 500.0f) - 7.5f, 0.5f)
        << "camera 0's distance to its subject, less 7.5";
    // The fixture does not reset depth of field, so the test does it here.
    DepthOfField_Reset();
}

// Compares the forward direction before and after twenty frames of stick input. Values of 0.09 on
// either side of zero must leave it alone, while 0.9 must turn it.
TEST_F(ReplayCameraTest, StickInputUnderATenthTurnsNothing)
{
    const REPLAY_CAMERA_SHOT shot = Shot(REPLAY_EYE_OFFSET, {0.0f, 100.0f, -500.0f, 0.0f});
    INPUT_LAYER* pad = &InputSync_Get()->slots[2].applied;
    const struct {
        float x;
        bool turns;
    } cases[] = {{0.09f, false}, {-0.09f, false}, {0.9f, true}};
    for (const auto& c : cases) {
        // The cameras start afresh for each case, so a turn made in one cannot count in the next.
        ReplayCameras_Init();
        ReplayCamera_StartShot(0, &shot, 1);
        ReplayCamera_SetEyeClamp(0, 0);
        ReplayCamera_Snap(0);
        Update(0, 1.0f / 30.0f, {0.0f, 100.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
        const VECTOR4 ahead = ReplayCamera_Get(0)->forward;
        ReplayCamera_SetStick(0, 1, 1, 2, 0, 30.0f, 8192.0f);
        pad->analog[0].value = c.x;
        for (int32_t f = 0; f < 20; ++f) Update(0, 1.0f / 30.0f, {0.0f, 100.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
        const VECTOR4 now = ReplayCamera_Get(0)->forward;
        const float dot = ahead.x * now.x + ahead.y * now.y + ahead.z * now.z;
        // For unit vectors a dot product of 0.9999 is an angle of about 0.8 degrees, so rounding
        // does not pass for a turn.
        EXPECT_EQ(dot < 0.9999f, c.turns) << c.x;
        pad->analog[0].value = 0.0f;
    }
}

}  // namespace
