/*
 * Drives the in-game camera manager on a headless game and reads back what each camera would show.
 * A pick is stored per user, Start registers the cameras and gives them their instances, and
 * paused frames then move the current camera, whose eye, look-at and lens are read from its
 * descriptor's output. Other tests call the parts directly: the cycle timer, the cut rule, the
 * curves, rails and followers. Picks, controller sides, play direction and game state are shared
 * by the whole program, so tests set them before Start and Stop comes before the next Start.
 */
#include "basketball/code/broadcastcameras.h"

#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/cameralayer.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/fixedcameras.h"
#include "basketball/code/playercameras.h"
#include "basketball/code/playermodel.h"
#include "common/code/camera/replaycamera.h"
#include "common/code/director/functions.h"
#include "basketball/code/trackingcamera.h"
#include "common/code/camera/cameracurve.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/cameragameplay.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "hpl/code/game/game.h"
#include "tests/support/headless_game.h"

namespace {

// Resets the manager before the game starts and again after it, since picks and saved words
// outlive a Stop. A test may return with the cameras running, so TearDown stops them only if
// needed.
class BroadcastCamerasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BroadcastCameras_Reset();
        ASSERT_TRUE(game.Start());
    }
    void TearDown() override
    {
        if (BroadcastCameras_IsStarted()) BroadcastCameras_Stop();
        BroadcastCameras_Reset();
        // Controller sides are global settings that decide which pick a user gets, so a side
        // assigned by one test must not reach the next.
        for (int32_t slot = 0; slot < 14; ++slot) GameSettings_SetControllerSide(slot, 0);
        game.Stop();
        StandIn_Reset();
    }
    // The manager updates while a game is loaded or paused; the headless game is neither, so a
    // frame is run paused.
    void Frames(int32_t n, float dt = 1.0f / 60.0f)
    {
        // At the default step 60 calls make one second, so Frames(300) stands for five seconds of
        // camera time. The pause is taken off again before the caller goes on.
        Game_PauseOnce();
        for (int32_t i = 0; i < n; ++i) BroadcastCameras_Update(dt);
        Game_UnpauseOnce();
    }
    HEADLESS_GAME game;
};

TEST_F(BroadcastCamerasTest, StartRegistersFortyTwoCamerasForTwoUsersAndAFortyThirdIsRefused)
{
    BroadcastCameras_Start();
    EXPECT_EQ(BroadcastCameras_GetCount(), 42) << "user 1's registrations do not count";
    for (int32_t n = 0; n < BROADCAST_CAMERA_COUNT; ++n) {
        const BROADCAST_CAMERA* d = BroadcastCameras_GetDescriptor(n);
        ASSERT_NE(d->update, nullptr) << "camera " << n;
        EXPECT_NE(d->instance[0], nullptr) << "camera " << n;
        EXPECT_NE(d->instance[1], nullptr) << "camera " << n;
        // These five numbers have one instance serving both users; everywhere else the users must
        // have separate ones, or moving one user's camera would move the other's.
        const bool shared = n == 17 || n == 31 || n == 32 || n == 33 || n == 41;
        EXPECT_EQ(d->instance[0] == d->instance[1], shared) << "only the single cameras share their instance: " << n;
    }
    // User 0's table is already full at 42, so the registration must fail and leave the count as
    // it was.
    BROADCAST_CAMERA extra{};
    EXPECT_EQ(BroadcastCameras_Register(5, &extra), 0) << "a 43rd registration for user 0";
    EXPECT_EQ(BroadcastCameras_GetCount(), 42);
    BroadcastCameras_Stop();
    EXPECT_EQ(BroadcastCameras_GetCount(), 0);
    EXPECT_EQ(TrackingCamera_GetPoolCount(), 0) << "every tracking instance went back to its pool";
    // A second game registers the same way: the pools were given back.
    BroadcastCameras_Start();
    EXPECT_EQ(BroadcastCameras_GetCount(), 42);
    EXPECT_NE(BroadcastCameras_GetDescriptor(41)->instance[0], nullptr);
}

TEST_F(BroadcastCamerasTest, PicksAreClampedAndStoredForTheKindOfGame)
{
    struct CASE {
        int32_t number;
        int32_t stored;
    };
    // Numbers outside the table are held to its ends, 0 and 41, and not refused; 12 passes
    // unchanged and is the pick that the checks after the loop rely on.
    for (const CASE& c : {CASE{-3, 0}, CASE{45, 41}, CASE{12, 12}}) {
        BroadcastCameras_SelectFromMenu(c.number, 1);
        EXPECT_EQ(BroadcastCameras_GetUser(1)->words[BROADCAST_USER_PICK_OTHER], c.stored) << c.number;
        EXPECT_EQ(BroadcastCameras_GetUser(1)->words[BROADCAST_USER_CURRENT], c.stored) << c.number;
    }
    // Outside a game only the kind-of-game pick changes, not the side or computer pick.
    EXPECT_EQ(BroadcastCameras_GetUser(1)->words[BROADCAST_USER_PICK_SIDE], 8);
    EXPECT_EQ(BroadcastCameras_GetUser(1)->words[BROADCAST_USER_PICK_COMPUTER], 0);
    // After a menu pick the defaults no longer overwrite the kind-of-game picks.
    BroadcastCameras_ResetSettings();
    EXPECT_EQ(BroadcastCameras_GetUser(1)->words[BROADCAST_USER_PICK_OTHER], 12);
    EXPECT_EQ(BroadcastCameras_GetUser(0)->words[BROADCAST_USER_PICK_SIDE], 8);
}

TEST_F(BroadcastCamerasTest, AUserPickOfTheRaisedCourtCameraWatchesTheFallbackAndGetsItBackAfterTheGame)
{
    // The pick and the controller side are set before Start, because the fallback must already be
    // in force when the first frame runs.
    BroadcastCameras_SelectFromMenu(27, 0);
    GameSettings_SetControllerSide(0, 1);
    BroadcastCameras_Start();
    // The fallback depends on the court level, so the test stops here if the level is not 0.
    ASSERT_EQ(BroadcastCameras_GetCourtLevel(), 0);
    EXPECT_EQ(BroadcastCameras_GetUser(0)->words[BROADCAST_USER_PICK_SIDE], 8) << "level 0 falls back to camera 8";
    EXPECT_EQ(BroadcastCameras_GetUser(0)->words[BROADCAST_USER_SAVED_SIDE], 27);
    Frames(1);
    EXPECT_EQ(BroadcastCameras_GetCurrentNumber(0), 8);
    BroadcastCameras_Stop();
    EXPECT_EQ(BroadcastCameras_GetUser(0)->words[BROADCAST_USER_PICK_SIDE], 27) << "27 is back after the game";
    EXPECT_EQ(BroadcastCameras_GetUser(0)->words[BROADCAST_USER_SAVED_SIDE], BROADCAST_CAMERA_NONE);
}

TEST_F(BroadcastCamerasTest, CyclingCameraShowsTwentyForTwoSecondsThenHoldsTwelveUntilADeadBallAfterAHundred)
{
    BroadcastCameras_Start();
    const BROADCAST_CAMERA_CYCLE* cycle = BroadcastCameras_GetCycle(34);
    ASSERT_NE(cycle, nullptr);
    // With the ball live, the step from 20 to 12 still happens on time; it is the step after 12
    // that waits for a permitted cut.
    Game_GetState()->deadBall = 0;
    EXPECT_EQ(cycle->current, 20);
    for (int32_t i = 0; i < 19; ++i) BroadcastCameras_AdvanceCycles(0.1f);
    EXPECT_EQ(cycle->current, 20) << "1.9 s";
    // The total becomes 2.01 s, a little past the limit, so rounding in the sum of tenths cannot
    // decide the result.
    BroadcastCameras_AdvanceCycles(0.11f);
    EXPECT_EQ(cycle->current, 12) << "after 2 s";
    for (int32_t i = 0; i < 120; ++i) BroadcastCameras_AdvanceCycles(1.0f);
    EXPECT_EQ(cycle->current, 12) << "live play holds camera 12 past its 100 s";
    Game_GetState()->deadBall = 1;
    // Phase, previous phase and time are set together because the cut rule looks at all three;
    // only the time is wrong here.
    Game_GetState()->phase = PHASE_DEAD_BALL;
    Game_GetState()->previousPhase = PHASE_LIVE;
    Game_GetState()->phaseTime = 0.5f;
    ASSERT_EQ(BroadcastCameras_CanCutNow(), 0) << "too early in the dead ball";
    BroadcastCameras_AdvanceCycles(0.1f);
    EXPECT_EQ(cycle->current, 12);
    Game_GetState()->phaseTime = 2.0f;
    ASSERT_EQ(BroadcastCameras_CanCutNow(), 1);
    // One short step is enough: the hundred seconds were used up during live play and the count is
    // not started again when the dead ball comes.
    BroadcastCameras_AdvanceCycles(0.1f);
    EXPECT_EQ(cycle->current, 13) << "the dead ball lets it cut";
}

TEST_F(BroadcastCamerasTest, ACutIsAllowedOnlyInASettledDeadBall)
{
    struct CASE {
        int32_t deadBall, phase, previous;
        float time;
        int32_t expected;
    };
    // A dead ball phase allows a cut when the dead ball flag is set, the phase did not follow a
    // timeout or a whistle, and enough time has passed: 1.0 s is too early and 3.0 s is enough.
    // Free throws allow it even after a whistle and at 0.1 s. The whistle phase itself and live
    // play refuse it.
    const CASE cases[] = {
        {0, PHASE_DEAD_BALL, PHASE_LIVE, 3.0f, 0},     {1, PHASE_DEAD_BALL, PHASE_LIVE, 3.0f, 1},
        {1, PHASE_DEAD_BALL, PHASE_LIVE, 1.0f, 0},     {1, PHASE_DEAD_BALL, PHASE_TIMEOUT, 3.0f, 0},
        {1, PHASE_DEAD_BALL, PHASE_WHISTLE, 3.0f, 0},  {1, PHASE_LIVE, PHASE_DEAD_BALL, 3.0f, 0},
        {1, PHASE_WHISTLE, PHASE_LIVE, 3.0f, 0},       {1, PHASE_FREE_THROWS, PHASE_WHISTLE, 0.1f, 1},
    };
    for (const CASE& c : cases) {
        GAME_STATE* s = Game_GetState();
        s->deadBall = c.deadBall;
        s->phase = c.phase;
        s->previousPhase = c.previous;
        s->phaseTime = c.time;
        EXPECT_EQ(BroadcastCameras_CanCutNow(), c.expected) << c.phase << " after " << c.previous << " at " << c.time;
    }
}

TEST_F(BroadcastCamerasTest, CourtFractionsAndCurves)
{
    // Positions are mapped from one edge of the court to the other onto 0 to 1 and held there, so
    // 800, beyond the edge at 736.63, still gives 1. The centre gives 0.5.
    EXPECT_FLOAT_EQ(BroadcastCameras_AcrossFraction(800.0f), 1.0f);
    EXPECT_FLOAT_EQ(BroadcastCameras_AcrossFraction(-736.63f), 0.0f);
    EXPECT_FLOAT_EQ(BroadcastCameras_AcrossFraction(0.0f), 0.5f);
    EXPECT_FLOAT_EQ(BroadcastCameras_AlongFraction(1360.932f), 1.0f);
    // The three values stand at 0, 0.5 and 1 with straight lines between them. 0.25 lies between
    // two equal values and stays at -4; 0.75 is half way from -4 to -2.
    const float abc[3] = {-4, -4, -2};
    EXPECT_FLOAT_EQ(BroadcastCameras_Curve(abc, 0.25f), -4.0f);
    EXPECT_FLOAT_EQ(BroadcastCameras_Curve(abc, 0.75f), -3.0f);
    EXPECT_FLOAT_EQ(BroadcastCameras_Curve(abc, 1.0f), -2.0f);
}

TEST_F(BroadcastCamerasTest, ASubjectOutsideTheWorldIsTakenAtTheCentre)
{
    COURT_ACTOR* holder = TeamAI_GetHomeRecord()->onCourt;
    ASSERT_NE(holder, nullptr);
    Ball_AttachToPlayer(Ball_GetGameBall(), holder);
    // Every other ball is hidden and frozen, so the only candidate left to follow is the game ball
    // and its holder.
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) {
        if (b != Ball_GetGameBall()) b->flags |= BALL_FLAG_HIDDEN | BALL_FLAG_FROZEN;
    }
    // One bad coordinate discards the whole position: z is a sound 100 here and still comes back
    // as 0.
    holder->motion->current.position = VECTOR4{NAN, 0.0f, 100.0f, 1.0f};
    VECTOR4 point, velocity;
    EXPECT_EQ(BroadcastCameras_ChooseSubject(&point, &velocity, 0), 0) << "the holder";
    EXPECT_EQ(point.x, 0.0f);
    EXPECT_EQ(point.z, 0.0f);
    // A position that is merely too high is handled differently: y is cut to the limit and z is
    // kept.
    holder->motion->current.position = VECTOR4{100.0f, 400.0f, 200.0f, 1.0f};
    BroadcastCameras_ChooseSubject(&point, &velocity, 0);
    EXPECT_FLOAT_EQ(point.y, 213.36f) << "a high subject is followed at the limit";
    EXPECT_FLOAT_EQ(point.z, 200.0f);
}

// The broadcast sideline camera of an ordinary game with a user: its eye stands off the side of
// the court and runs along it with the ball holder.
TEST_F(BroadcastCamerasTest, TheSidelineCameraFollowsTheHolderAlongTheCourt)
{
    GameSettings_SetControllerSide(0, 1);
    COURT_ACTOR* holder = TeamAI_GetHomeRecord()->onCourt;
    ASSERT_NE(holder, nullptr);
    Ball_AttachToPlayer(Ball_GetGameBall(), holder);
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) {
        if (b != Ball_GetGameBall()) b->flags |= BALL_FLAG_HIDDEN | BALL_FLAG_FROZEN;
    }
    Camera_SetPlayDirection(1);
    BroadcastCameras_Start();
    holder->motion->current.position = VECTOR4{0.0f, 0.0f, -800.0f, 1.0f};
    // Two seconds let the camera settle on the standing holder, so the distance measured later
    // comes from his run and not from the opening move.
    Frames(120);
    ASSERT_EQ(BroadcastCameras_GetCurrentNumber(0), 8);
    // out is a reference that follows every later frame, while startZ is a copy of the starting
    // place.
    const BROADCAST_CAMERA_OUTPUT& out = BroadcastCameras_GetDescriptor(8)->output[0];
    const float startZ = out.base.z;
    EXPECT_LT(out.base.x, -1000.0f) << "beside the court";
    // The holder stands at -800, so a look-at near -600 includes the lead in the direction of
    // play.
    EXPECT_NEAR(out.lookAt.z, -600.0f, 150.0f) << "looking at the holder (led towards the basket)";
    // 120 steps of 12 take the holder 1440 units, from -800 to 640. The eye must cover more than
    // 900 of them, which leaves room for it to lag or to run less far than he does.
    for (int32_t i = 0; i < 120; ++i) {
        holder->motion->current.position.z += 12.0f;
        Frames(1);
    }
    EXPECT_GT(out.base.z - startZ, 900.0f) << "the eye ran along the court";
    EXPECT_GT(out.lookAt.z, 400.0f);
    const int32_t heading = BroadcastCameras_GetHeading();
    // A full turn is 65536 units, so the cast to 16 bits brings any heading into one signed turn.
    // 16384 is a quarter turn and the tolerance of 4096 is 22.5 degrees.
    EXPECT_NEAR(static_cast<int16_t>(heading), 16384, 4096) << "looking across the court";
    // The manager's view is built from the output: eye one metre above the base, aimed at the look-at.
    CAMERA_VIEW* view = BroadcastCameras_GetView(0);
    ASSERT_NE(view, nullptr);
}

}  // namespace

namespace {

// Returns user 0's instance. The cast is unchecked, so the number must be that of a fixed-angle
// camera, and the cameras must have been started for the instance to be there.
FIXED_ANGLE_CAMERA* FixedOf(int32_t number)
{
    return static_cast<FIXED_ANGLE_CAMERA*>(BroadcastCameras_GetDescriptor(number)->instance[0]);
}

// Slider A one step up on camera 4: the lens widens by 3 degrees, the eye backs off and the pitch
// flattens, blended over 1.25 s while a user plays and at once in a computer-only game.
TEST_F(BroadcastCamerasTest, ASliderStepRetunesTheFixedAngleCameraOverItsBlendTime)
{
    struct CASE {
        bool user;
        float fovAfterHalf;
    };
    for (const CASE& c : {CASE{true, -1.0f}, CASE{false, 47.0f}}) {
        GameSettings_SetControllerSide(0, c.user ? 1 : 0);
        BroadcastCameras_Start();
        FIXED_ANGLE_CAMERA* camera = FixedOf(4);
        ASSERT_NE(camera, nullptr);
        ASSERT_FLOAT_EQ(camera->current.fov, 50.0f);
        // A copy is changed, so the stored settings of camera 4 stay as they were for the second
        // round.
        BROADCAST_CAMERA_SETTINGS s = *BroadcastCameras_GetSettings(0, 4);
        s.words[BROADCAST_SETTING_SLIDER_A] += 1;
        Game_PauseOnce();  // the blend time is that of a game in progress
        FixedAngleCamera_ApplySettings(camera, &s);
        // Applying the settings moves only the target; whether current follows at once or over
        // time depends on there being a user.
        EXPECT_FLOAT_EQ(camera->target.fov, 47.0f);
        EXPECT_NEAR(camera->target.depthOffset, -10.18f, 1e-4f);
        EXPECT_FLOAT_EQ(camera->target.pitch, 28.5f);
        if (c.user) {
            EXPECT_FLOAT_EQ(camera->duration, 1.25f);
            // 0.625 is half of 1.25, and smoothstep gives 0.5 there, so the angle has gone half
            // way from 50 to 47.
            FixedAngleCamera_StepTuningBlend(camera, 0.625f);
            EXPECT_NEAR(camera->current.fov, 48.5f, 1e-3f) << "half way (smoothstep of 0.5)";
            // The two steps add up to 1.325 s, more than the blend lasts, and the values must end
            // exactly on the target and not run past it.
            FixedAngleCamera_StepTuningBlend(camera, 0.7f);
        }
        Game_UnpauseOnce();
        EXPECT_FLOAT_EQ(camera->current.fov, 47.0f) << (c.user ? "after 1.25 s" : "at once without a user");
        EXPECT_FLOAT_EQ(camera->current.pitch, 28.5f);
        // The next round changes the controller side and expects the lens back at 50, so it needs
        // a fresh Start.
        BroadcastCameras_Stop();
    }
}

TEST_F(BroadcastCamerasTest, RailsInterpolateBetweenTheirKeys)
{
    BroadcastCameras_Start();
    const auto* rail = static_cast<const RAIL_CAMERA_TUNING*>(RailCamera_GetterOf(38)(nullptr));
    // The first index is the play direction and the second the axis, 1 for height and 2 for z. The
    // same place along the court gives -18 one way and -9 the other, so each direction has its own
    // rail.
    EXPECT_FLOAT_EQ(RailCamera_Lookup(&rail->rails[0][2], 0.6f), -18.0f) << "camera 38, z, direction -1";
    EXPECT_FLOAT_EQ(RailCamera_Lookup(&rail->rails[1][2], 0.6f), -9.0f);
    EXPECT_FLOAT_EQ(RailCamera_Lookup(&rail->rails[0][1], 0.35f), 3.5f) << "half way from 0.2 (4 m) to 0.5 (3 m)";
    // Outside the keys the nearest one holds; the line is not carried on past it.
    EXPECT_FLOAT_EQ(RailCamera_Lookup(&rail->rails[0][1], -5.0f), 4.5f) << "before the first key";
}

TEST_F(BroadcastCamerasTest, ThePlayerCameraStandsByItsLevel)
{
    float height, beyond, pitch;
    PlayerCamera_LevelGeometry(5.0f, 0, &height, &beyond, &pitch);
    EXPECT_NEAR(height, 377.8f, 0.05f);
    EXPECT_NEAR(beyond, 544.4f, 0.05f);
    EXPECT_NEAR(pitch, 18.9f, 0.05f);
    // Only the second argument changes from the call above: defence moves the camera 300 units
    // further back at the same level.
    PlayerCamera_LevelGeometry(5.0f, 1, &height, &beyond, &pitch);
    EXPECT_NEAR(beyond, 844.4f, 0.05f) << "on defence";
    PlayerCamera_LevelGeometry(40.0f, 0, &height, &beyond, &pitch);
    EXPECT_FLOAT_EQ(height, 600.0f) << "the level is clamped to 10";
    int32_t angle = 0, rate = 0;
    // Starting from rest, one frame has to turn the angle towards its target without the rate
    // passing the limit of 20389.
    Follower_StepAngle(1000, 50, 30, &angle, &rate, 20389, 1.0f / 60.0f, 0);
    EXPECT_GT(angle, 0);
    EXPECT_LE(rate, 20389);
    float value = 0.0f, vrate = 0.0f;
    // With the last argument at 1 the value lands on its target in a single call, where the angle
    // call above passes 0 and takes a limited step.
    Follower_StepValue(&value, &vrate, 30, 15, 100.0f, 0.0f, 1);
    EXPECT_FLOAT_EQ(value, 100.0f) << "a snap";
}

TEST_F(BroadcastCamerasTest, ThePlayerCameraFollowsTheUsersPlayerFromBehind)
{
    GameSettings_SetControllerSide(0, 1);
    COURT_ACTOR* holder = TeamAI_GetHomeRecord()->onCourt;
    Ball_AttachToPlayer(Ball_GetGameBall(), holder);
    BroadcastCameras_SelectFromMenu(32, 0);
    // The pick is made twice because a game in progress changes what it writes. The first call,
    // outside a game, sets the kind-of-game pick; the second, made while paused, also reaches the
    // pick used by a user who has a side.
    Game_PauseOnce();
    BroadcastCameras_SelectFromMenu(32, 0);
    Game_UnpauseOnce();
    BroadcastCameras_Start();
    Frames(90);
    ASSERT_EQ(BroadcastCameras_GetCurrentNumber(0), 32);
    const BROADCAST_CAMERA_OUTPUT& out = BroadcastCameras_GetDescriptor(32)->output[0];
    EXPECT_TRUE(std::isfinite(out.base.x) && std::isfinite(out.base.y) && std::isfinite(out.base.z));
    // The camera's height depends on its level and on how far it has settled, so a range is
    // checked and not one value.
    EXPECT_GT(out.base.y, 150.0f);
    EXPECT_LT(out.base.y, 650.0f);
    EXPECT_EQ(out.fov, Math_DegreesToAngle(55.0f));
}

TEST_F(BroadcastCamerasTest, TheTeamFitCameraWeighsInTheAttackingTeamOverItsTenSecondSwing)
{
    GameSettings_SetControllerSide(0, 1);
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    ASSERT_NE(home->control, nullptr);
    // The flags belong to the team's shared control record and are switched twice below, so they
    // are kept here and put back at the end.
    const uint32_t savedFlags = home->control->flags;
    Ball_AttachToPlayer(Ball_GetGameBall(), home->onCourt);
    Game_GetState()->offence = home;
    Game_GetState()->defence = TeamAI_GetAwayRecord();
    Camera_SetPlayDirection(1);
    Game_PauseOnce();
    BroadcastCameras_SelectFromMenu(33, 0);
    Game_UnpauseOnce();
    // The resume marks the home side a person's (pad 0 is assigned to it); the swing starts from
    // a side that is nobody's.
    home->control->flags &= ~TEAM_CONTROL_HUMAN;
    // The direction and the cleared flag come before Start, so that the first frames cut straight
    // to this direction and do not begin a swing.
    BroadcastCameras_Start();
    Frames(30);
    ASSERT_EQ(BroadcastCameras_GetCurrentNumber(0), 33);
    auto* fit = static_cast<TEAM_FIT_CAMERA*>(BroadcastCameras_GetDescriptor(33)->instance[0]);
    ASSERT_NE(fit, nullptr);
    EXPECT_EQ(fit, BroadcastCameras_GetDescriptor(33)->instance[1]) << "one instance for both users";
    EXPECT_EQ(fit->homeWeight, 0.0f) << "the first direction cuts and sets no weight";

    // A person's side takes the ball the other way: its weight rises with the swing.
    home->control->flags |= TEAM_CONTROL_HUMAN;
    // The change of direction starts the swing. The flag is set just before it, so the home side
    // already counts as a person's when the new weights are chosen.
    Camera_SetPlayDirection(-1);
    // 300 frames are 5 s of the 10, so both the swing and the weight that rises with it stand at
    // one half.
    Frames(300);
    EXPECT_NEAR(fit->tracking.fraction, 0.5f, 0.02f) << "half way through the 10 s swing";
    EXPECT_NEAR(fit->homeWeight, 0.5f, 0.02f);
    EXPECT_EQ(fit->awayWeight, 0.0f);
    // One frame more than the remaining 5 s, so that rounding in the summed steps cannot leave the
    // swing just short of 1.
    Frames(301);
    EXPECT_EQ(fit->tracking.fraction, 1.0f);
    EXPECT_EQ(fit->homeWeight, 1.0f);

    // Without the person's flag both targets are 0 and the weight falls over the next swing.
    home->control->flags &= ~TEAM_CONTROL_HUMAN;
    // Turning play round again starts a second swing, in which the home weight runs from 1 through
    // 0.5 to 0.
    Camera_SetPlayDirection(1);
    Frames(300);
    EXPECT_NEAR(fit->homeWeight, 0.5f, 0.02f);
    Frames(301);
    EXPECT_EQ(fit->homeWeight, 0.0f);
    EXPECT_EQ(fit->awayWeight, 0.0f);
    const BROADCAST_CAMERA_OUTPUT& out = BroadcastCameras_GetDescriptor(33)->output[0];
    EXPECT_TRUE(CameraVec_IsFinite(out.base) && CameraVec_IsFinite(out.lookAt));
    home->control->flags = savedFlags;
}

TEST_F(BroadcastCamerasTest, TheDirectorSetsThePlayerModelModeAndFlipsReplayCameraZerosEyeOffset)
{
    using MODE_FN = void (*)(uint32_t);
    using FLIP_FN = void (*)();
    // The director's table holds its functions under a general type, so the cast must name the
    // real signature; a wrong one would pass the argument incorrectly.
    const MODE_FN setMode = reinterpret_cast<MODE_FN>(Director_GetFunction(62)->first);
    const FLIP_FN flip = reinterpret_cast<FLIP_FN>(Director_GetFunction(117)->first);
    ASSERT_NE(setMode, nullptr);
    ASSERT_NE(flip, nullptr);
    // The visibility mode is global, so the value found here is put back after the loop.
    const int32_t saved = PlayerModels_GetVisibilityMode();
    const struct {
        uint32_t flag;
        int32_t mode;
    } modes[] = {{1, 2}, {0, 0}, {2, 0}, {0x101, 2}};
    // Only the low byte is looked at, which is why 0x101 acts like 1. A byte that is merely not
    // zero is not enough, since 2 leaves the mode at 0.
    for (const auto& m : modes) {
        setMode(m.flag);
        EXPECT_EQ(PlayerModels_GetVisibilityMode(), m.mode) << "flag byte " << m.flag;
    }
    PlayerModels_SetVisibilityMode(saved);

    REPLAY_CAMERA* zero = ReplayCamera_Get(0);
    ASSERT_NE(zero, nullptr);
    const float savedZ = zero->shot.eyeVector.z;
    // The new z is the old one times the play direction, cut to a whole number and kept in 16
    // bits. So 450.75 becomes -450, direction 1 turns -300.5 into -300 without changing its sign,
    // and -40000 wraps round to 25536.
    const struct {
        int32_t direction;
        float z, after;
    } flips[] = {{-1, 450.75f, -450.0f}, {1, -300.5f, -300.0f}, {-1, 40000.0f, -40000.0f + 65536.0f}};
    for (const auto& f : flips) {
        Camera_SetPlayDirection(f.direction);
        zero->shot.eyeVector.z = f.z;
        flip();
        EXPECT_EQ(zero->shot.eyeVector.z, f.after) << f.z << " in direction " << f.direction;
    }
    zero->shot.eyeVector.z = savedZ;
    Camera_SetPlayDirection(1);
}

TEST_F(BroadcastCamerasTest, TheCoachCamerasFilmTheFirstCoachInAnEvenPeriod)
{
    COURT_ACTOR* coaches[2] = {nullptr, nullptr};
    int32_t n = 0;
    // First and second coach mean their order in the actor list, so the test walks the same list
    // and stops after two.
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr && n < 2; a = a->nextActor) {
        if (a->kind == ACTOR_KIND_HEAD_COACH) coaches[n++] = a;
    }
    if (n < 2) GTEST_SKIP() << "the headless game has no coaches";
    // An even period gives the first coach and an odd one the second; 2 and 3 cover both cases.
    Game_GetState()->period = 2;
    EXPECT_EQ(CoachCameras_GetCoach(), coaches[0]);
    Game_GetState()->period = 3;
    EXPECT_EQ(CoachCameras_GetCoach(), coaches[1]);
}

TEST_F(BroadcastCamerasTest, EveryCameraGivesAFiniteViewOverAPossessionChange)
{
    GameSettings_SetControllerSide(0, 1);
    COURT_ACTOR* holder = TeamAI_GetHomeRecord()->onCourt;
    Ball_AttachToPlayer(Ball_GetGameBall(), holder);
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) {
        if (b != Ball_GetGameBall()) b->flags |= BALL_FLAG_HIDDEN | BALL_FLAG_FROZEN;
    }
    // Each camera gets its own Start and Stop, so none inherits the place or swing of the one
    // before.
    for (int32_t number = 0; number < BROADCAST_CAMERA_COUNT; ++number) {
        Camera_SetPlayDirection(1);
        // Picking while paused counts as picking during a game, which makes the choice reach the
        // side pick of this user.
        Game_PauseOnce();
        BroadcastCameras_SelectFromMenu(number, 0);
        Game_UnpauseOnce();
        BroadcastCameras_Start();
        Frames(30);
        // Half a second in one direction is followed by a reversal and a further second, so the
        // finite check falls on cameras that have had to react to the change.
        Camera_SetPlayDirection(-1);
        Frames(60);
        // The camera shown need not be the one picked: 27 falls back to 8 on this court, and a
        // cycling camera shows others in turn. The output is therefore read from the number in
        // use, while messages name the pick.
        const int32_t shown = BroadcastCameras_GetCurrentNumber(0);
        const BROADCAST_CAMERA_OUTPUT& out = BroadcastCameras_GetDescriptor(shown)->output[0];
        EXPECT_TRUE(CameraVec_IsFinite(out.base) && CameraVec_IsFinite(out.lookAt)) << "camera " << number;
        EXPECT_GT(out.fov, 0) << "camera " << number;
        BroadcastCameras_Stop();
    }
}

}  // namespace
