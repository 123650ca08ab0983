/*
 * Runs an orbit camera frame by frame on scripted pad input and checks its yaw, distance, pitch,
 * target and mode. Input does not go to the camera directly: a test writes the applied layer of
 * one input-sync slot, and the update reads that slot by number. Input sync must therefore be
 * initialised before a frame runs, and the slot's contents persist from frame to frame until
 * rewritten. Starting the camera takes it out of the cleared state, and the buttons held at that
 * moment matter for the frames that follow.
 */
#include "basketball/code/orbitcamera.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "common/code/online/inputsync.h"

namespace {

// Pad writes to this slot and Frame passes the same number to the update; if the two differed, the
// camera would see no input.
constexpr int32_t kSlot = 2;

class OrbitCameraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InputSync_Init();
        OrbitCamera_Clear(&camera);
    }
    void TearDown() override { InputSync_Shutdown(); }
    INPUT_LAYER& Pad() { return InputSync_Get()->slots[kSlot].applied; }
    void Hold(uint32_t buttons) { Pad().held = buttons; }
    void Stick(float x, float y)
    {
        Pad().analog[0].value = x;
        Pad().analog[1].value = y;
    }
    void Frame(const VECTOR4* points = nullptr, int32_t count = 0) { OrbitCamera_Update(&camera, kSlot, kDt, points, count); }
    static constexpr float kDt = 1.0f / 60.0f;
    ORBIT_CAMERA camera;
};

}  // namespace

TEST_F(OrbitCameraTest, AFullStickTurnsByTheDistanceScaledYawSpeed)
{
    OrbitCamera_Start(&camera, -1, 1000.0f, 0, 0, nullptr, nullptr);
    EXPECT_EQ(camera.mode, ORBIT_MODE_MOVING);
    EXPECT_FLOAT_EQ(camera.smoothedEye.z, -1000.0f) << "the start snaps to the exact camera";
    Stick(1.0f, 0.0f);
    Frame();
    EXPECT_EQ(camera.yaw, 232) << "0.85 x 16384 / 60, truncated";
    // Two frames give 464 whether the fraction is dropped per frame (232 + 232) or carried along
    // (2 x 232.107 = 464.2).
    Frame();
    EXPECT_EQ(camera.yaw, 464);
}

TEST_F(OrbitCameraTest, AButtonHeldAtTheStartHasNoEffectUntilReleased)
{
    const uint32_t zoomIn = OrbitCamera_GetDefaultControls()->zoomIn;
    Hold(zoomIn);
    OrbitCamera_Start(&camera, -1, 1000.0f, 0, 0, nullptr, nullptr);
    for (int32_t i = 0; i < 3; ++i) Frame();
    EXPECT_FLOAT_EQ(camera.distance, 1000.0f);
    Hold(0);
    Frame();
    Hold(zoomIn);
    Frame();
    EXPECT_LT(camera.distance, 1000.0f) << "pressed again after a release, it zooms";
}

TEST_F(OrbitCameraTest, ZoomStaysWithinTheConfiguredDistances)
{
    const ORBIT_CAMERA_CONTROLS* k = OrbitCamera_GetDefaultControls();
    const struct {
        float start;
        // The first two cases start on a limit and must not move. The third starts 10 short of the
        // maximum and must stop on it, not overshoot.
        uint32_t button;
        float expected;
    } cases[] = {{50.0f, k->zoomIn, 50.0f}, {10000.0f, k->zoomOut, 10000.0f}, {9990.0f, k->zoomOut, 10000.0f}};
    for (const auto& c : cases) {
        Hold(0);
        OrbitCamera_Start(&camera, -1, c.start, 0, 0, nullptr, nullptr);
        // One frame with nothing held comes before the press, so the button is not mistaken for
        // one held since the start.
        Frame();
        Hold(c.button);
        for (int32_t i = 0; i < 30; ++i) Frame();
        EXPECT_FLOAT_EQ(camera.distance, c.expected) << c.start;
    }
}

TEST_F(OrbitCameraTest, AnEyeHeightLimitPullsThePitchDownToIt)
{
    ORBIT_CAMERA_CONFIG config = *OrbitCamera_GetDefaultConfig();
    config.eyeHeightMax = 500.0f;
    // Starting at the steepest pitch makes the height limit take effect: 500 over a distance of
    // 1000 gives a sine of 0.5, hence the expected angle.
    OrbitCamera_Start(&camera, -1, 1000.0f, 0, config.maxPitch, &config, nullptr);
    EXPECT_FLOAT_EQ(camera.eye.y, 500.0f) << "the eye sits exactly at the maximum height";
    EXPECT_EQ(camera.pitch, Math_AsinToAngle(0.5f));
}

TEST_F(OrbitCameraTest, LettingTheTargetGoNearACandidateLocksOntoItElseTheCameraStaysFree)
{
    const ORBIT_CAMERA_CONTROLS* k = OrbitCamera_GetDefaultControls();
    const struct {
        float candidateX;
        int32_t mode;
    } cases[] = {{80.0f, ORBIT_MODE_LOCKED}, {120.0f, ORBIT_MODE_FREE}};
    for (const auto& c : cases) {
        Hold(0);
        OrbitCamera_Start(&camera, -1, 600.0f, 0, 0, nullptr, nullptr);
        Frame();
        // Move the target along x for a few frames, then let it go.
        Hold(k->moveXForward);
        for (int32_t i = 0; i < 5; ++i) Frame();
        Hold(0);
        // Taken after the release but before the frame that handles it, so the candidates can be
        // placed relative to the stopping point however far the target travelled.
        const VECTOR4 stop = camera.target;
        // The second candidate is 900 away in both cases, so a lock must pick index 0.
        const VECTOR4 points[2] = {{stop.x + c.candidateX, 90.0f, stop.z, 1.0f}, {stop.x + 900.0f, 0.0f, stop.z, 1.0f}};
        Frame(points, 2);
        EXPECT_EQ(camera.mode, c.mode) << c.candidateX;
        if (c.mode == ORBIT_MODE_LOCKED) {
            EXPECT_EQ(camera.lockIndex, 0);
            EXPECT_FLOAT_EQ(camera.target.x, points[0].x) << "the target follows the candidate";
            EXPECT_FLOAT_EQ(camera.target.y, 90.0f);
        } else {
            EXPECT_FLOAT_EQ(camera.target.x, stop.x) << "the target stays where it stopped";
        }
    }
}

TEST_F(OrbitCameraTest, BlockedInputCountsAsNothingHeldAndEveryButtonAsReleased)
{
    const uint32_t zoomIn = OrbitCamera_GetDefaultControls()->zoomIn;
    Hold(zoomIn);
    OrbitCamera_Start(&camera, -1, 1000.0f, 0, 0, nullptr, nullptr);
    camera.inputBlocked = 1;
    Stick(1.0f, 1.0f);
    Frame();
    EXPECT_EQ(camera.yaw, 0);
    EXPECT_FLOAT_EQ(camera.distance, 1000.0f);
    // With every bit marked released, the zoom button works after the block although it was held
    // since before the start.
    EXPECT_EQ(camera.releasedButtons, 0xFFFFFFFFu);
    camera.inputBlocked = 0;
    // The stick is centred so that the zoom is the one input left to act.
    Stick(0.0f, 0.0f);
    Frame();
    EXPECT_LT(camera.distance, 1000.0f) << "the button held through the block now counts";
}

TEST_F(OrbitCameraTest, AClearedCameraNeverChangesMode)
{
    // The camera was cleared but not started; even a candidate at the origin must not make it
    // lock.
    const VECTOR4 points[1] = {{0.0f, 0.0f, 0.0f, 1.0f}};
    Frame(points, 1);
    EXPECT_EQ(camera.mode, ORBIT_MODE_NONE);
}
