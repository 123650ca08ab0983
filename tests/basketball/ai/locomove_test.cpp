/*
 * Drives the locomotion move on a single hand-built player, calling its start, update,
 * animation-over and end steps directly with no game loop around them. A test sets the stick, the
 * phase and the flags, starts the move from a dummy one, and then reads what the move wrote into
 * the player's motion state, channel 0 and the dribble request. Those records and the game phase
 * are shared globals, so the fixture resets them on both sides of a test. Helpers such as the band
 * choice, the rate limit, the court clamp and the defender's stand check are called on their own.
 */
#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/locomove.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/inbounder.h"

#include <cmath>

#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/dribbletable.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "tests/support/game_settings.h"
#include "core/random.h"
#include "tests/support/stadium_up.h"
#include "tests/basketball/actor_fixture.h"

namespace {

// Its four pointers are null, so it adds no behaviour. The tests need it as a move that differs
// from locomotion, both to start from and to switch to.
const MOVE_DESCRIPTOR kOtherMove = {0x22000000u, nullptr, nullptr, nullptr, nullptr};

class LocomotionMove : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The resets come first and the single settings after them, so that the values below are
        // the ones the test runs with.
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        GameSettings_GetRecord()->gameSpeed = 0.5f;  // the game speed's factor 1
        // Expected times count in this step: one update adds 0.1 to a running clip time or rest
        // time.
        SetFrameTime(0.1f);
        PlayerMotion_Init();
        Anm_InitChannels();
        Game_GetState()->phase = PHASE_LIVE;
        t.player.slot = 1;
        t.moveState.movementClass = ACTOR_KIND_PLAYER;
        t.moveState.current = &kOtherMove;
        // Holding the ball is what makes him the handler; a test takes the ball away by nulling
        // this pointer.
        t.actor.heldProps = &ball;
        t.moveState.moveFlags = MOVE_FLAG_MAY_DRIBBLE;
        Rand_GlobalSeed(3);
        // Both pointers are fetched after the init calls. Tests that go through channel 0 assert
        // that it is not null first.
        r = PlayerMotion_GetSlot(&t.actor);
        ch0 = Anm_GetPlayerChannel(&t.actor, 0);
    }
    void TearDown() override
    {
        // Phase and inbound state live in the global game state and several tests change them, so
        // they are put back here or the next test would inherit them.
        Game_GetState()->phase = PHASE_NONE;
        Game_GetState()->inboundState = 0;
        TimerRoot_Clear();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    void Start() { Mvs_StartMove(&t.actor, &MoveDesc_Locomotion); }
    TEST_ACTOR t;
    BALL_RECORD ball{};
    PLAYER_MOTION_STATE* r = nullptr;
    ANIM_CHANNEL* ch0 = nullptr;
};

TEST_F(LocomotionMove, BandsFromTheDriveAndKeptBelowPointFour)
{
    struct CASE {
        float drive;
        int32_t band;
    };
    // The values sit on either side of each edge: 0.39 hands back the band passed in, 0.4 gives 0,
    // 0.62 is still 0, 0.625 gives 1, and 0.9 gives 2.
    const CASE cases[] = {{0.0f, 2}, {0.39f, 2}, {0.4f, 0}, {0.62f, 0}, {0.625f, 1}, {0.89f, 1}, {0.9f, 2}, {1.0f, 2}};
    for (const CASE& c : cases) EXPECT_EQ(Mvs_LocomotionBand(c.drive, 2), c.band) << c.drive;
    // NaN compares false with everything, and the band passed in, here 1, has to come back
    // unchanged.
    EXPECT_EQ(Mvs_LocomotionBand(std::nanf(""), 1), 1);
}

TEST_F(LocomotionMove, StartSetsRoleStateAndBandsSoThatTheFirstUpdateRestarts)
{
    ASSERT_NE(r, nullptr);
    ASSERT_NE(ch0, nullptr);
    struct CASE {
        uint64_t flags;
        float stick;
        int32_t holding;
        int32_t state;
    };
    // Rows one and two differ only in the inbounder's hold, which turns holding into a dribble
    // that has ended. Rows three and five share the used-dribble flag: at rest the dribble counts
    // as ended, with the stick at 0.5 it goes on.
    const CASE cases[] = {
        {MOVE_FLAG_MAY_DRIBBLE, 0.0f, 0, LOCO_STATE_HOLDING},
        {MOVE_FLAG_MAY_DRIBBLE, 0.0f, 1, LOCO_STATE_DRIBBLE_ENDED},
        {MOVE_FLAG_DRIBBLE_USED, 0.0f, 0, LOCO_STATE_DRIBBLE_ENDED},
        {0, 0.0f, 0, LOCO_STATE_HOLDING},
        {MOVE_FLAG_DRIBBLE_USED, 0.5f, 0, LOCO_STATE_DRIBBLING},
    };
    for (const CASE& c : cases) {
        // The previous pass left him in locomotion, so he is put back in the other move for a true
        // change of move.
        t.moveState.current = &kOtherMove;
        t.moveState.moveFlags = c.flags;
        t.control.desiredSpeed = c.stick;
        t.moveState.steering.speedFraction = c.stick;
        // The inbounder's ball-holding behaviour keeps the ball still.
        BHV_STACK stack{};
        t.actor.behaviours = &stack;
        if (c.holding != 0) Bhv_Push(&t.actor, &Bhv_InbounderHoldBall);
        Start();
        // The stack is local to this pass, so the actor must let go of it before it goes out of
        // scope.
        t.actor.behaviours = nullptr;
        EXPECT_EQ(r->role, PLAYER_ROLE_BALL_HANDLER);
        EXPECT_EQ(r->state, c.state) << c.flags << " " << c.stick;
        EXPECT_NE(r->band, r->previousBand) << "the band words differ by construction";
        EXPECT_EQ(r->restartRequest, 1);
    }
    t.control.desiredSpeed = 0.0f;
    t.moveState.steering.speedFraction = 0.0f;
    Start();
    // Marker values: a clip time of 5 and a row of -1 can only change if the update really
    // restarts, and with the request cleared the restart has to come from something else.
    r->clipTime = 5.0f;
    r->restartRequest = 0;
    r->chosenRow = -1;
    Mvs_LocomotionUpdateFunction(&t.actor);
    EXPECT_NE(r->chosenRow, -1) << "the first update restarts";
    EXPECT_EQ(PlayerMotion_GetStateRow(r->chosenRow)->state, r->state);
    EXPECT_EQ(r->clipTime, 0.0f);
    // The same state and band after that: no restart while channel 0 runs.
    static const uint32_t kScript[4] = {};
    // A script that is not null makes the channel count as running. The clip time then moves on
    // from 0 by one frame, to 0.1, where a restart would have left it at 0.
    ch0->script = kScript;
    Mvs_LocomotionUpdateFunction(&t.actor);
    EXPECT_FLOAT_EQ(r->clipTime, 0.1f);
    ch0->script = nullptr;
}

TEST_F(LocomotionMove, ARestingStickKeepsTheBand)
{
    t.control.desiredSpeed = 0.95f;
    Game_GetState()->phase = PHASE_DEAD_BALL;  // the stick drives
    Game_GetState()->inboundState = 3;         // an inbound: the handler stays in this move
    Start();
    Mvs_LocomotionUpdateFunction(&t.actor);
    EXPECT_EQ(r->band, 2);
    // 0.1 lies below the 0.4 edge, so band 2 from the 0.95 stick stays, while the rest timer gains
    // one frame.
    t.control.desiredSpeed = 0.1f;
    Mvs_LocomotionUpdateFunction(&t.actor);
    EXPECT_EQ(r->band, 2);
    EXPECT_FLOAT_EQ(r->driveOffTime, 0.1f);
}

TEST_F(LocomotionMove, AHandlerWhoLosesTheBallGoesToTheOtherLocomotionMoveNextUpdate)
{
    Start();
    Mvs_LocomotionUpdateFunction(&t.actor);
    EXPECT_EQ(t.moveState.current, &MoveDesc_Locomotion);
    t.actor.heldProps = nullptr;
    // A request is left pending on purpose, so that finding it at 0 proves the end of the move ran
    // during the handover.
    PlayerMotionDribble_GetRequest(&t.actor)->pending = 1;
    Mvs_LocomotionUpdateFunction(&t.actor);
    EXPECT_EQ(t.moveState.current, &MoveDesc_OffBallLocomotion);
    EXPECT_EQ(PlayerMotionDribble_GetRequest(&t.actor)->pending, 0) << "the locomotion end cleared the dribble request";
}

TEST_F(LocomotionMove, InADeadBallTheRootFollowsTheDriveWhileTheFacingTurns)
{
    ASSERT_NE(ch0, nullptr);
    ASSERT_NE(ch0->rootRecord, nullptr);
    Game_GetState()->phase = PHASE_DEAD_BALL;
    Game_GetState()->inboundState = 3;
    t.control.desiredSpeed = 0.5f;
    // A quarter turn, which points along +x. The whole clip speed is therefore expected in
    // velocityX and none in velocityZ, although the facing starts at 0 and is asked to turn half
    // way round.
    t.control.desiredHeading = 16384;
    Anm_SetActorFacing(&t.actor, 0);
    Start();
    // Written after the start, because the start picks a state of its own and would overwrite it.
    r->state = 18;  // a row with clip speeds; the role stays the handler's
    r->wantedHeading = 32768;
    r->facingHeading = 0;
    Mvs_LocomotionUpdateFunction(&t.actor);
    const float speed = PlayerMotion_GetStateRow(r->chosenRow)->clipSpeed[0];
    ASSERT_GT(speed, 0.0f);
    EXPECT_NE(r->facingHeading, 0) << "the facing turns toward the wanted heading";
    EXPECT_NEAR(ch0->rootRecord->velocityX, speed, 1e-3f);
    EXPECT_NEAR(ch0->rootRecord->velocityZ, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(ch0->rate, 1.1f) << "the row's rate factor";
}

TEST_F(LocomotionMove, AWalkToPointIsDroppedWithinTwoFeetAndSteersBeyond)
{
    Game_GetState()->phase = PHASE_DEAD_BALL;
    Game_GetState()->inboundState = 3;
    Start();
    // Two feet are 60.96 cm, so 60 counts as reached and leaves the stick alone, while 61 makes
    // the move write a speed of 0.4 and a heading toward +x.
    for (float d : {60.0f, 61.0f}) {
        t.control.desiredSpeed = 0.0f;
        const VECTOR4 p = {d, 0.0f, 0.0f, 1.0f};
        PlayerMotion_SetWalkTarget(&t.actor, &p, 0);
        Mvs_LocomotionUpdateFunction(&t.actor);
        if (d < 60.96f) {
            EXPECT_EQ(r->walkTo, 0) << "reached";
            EXPECT_EQ(t.control.desiredSpeed, 0.0f);
        } else {
            EXPECT_NE(r->walkTo, 0);
            EXPECT_FLOAT_EQ(t.control.desiredSpeed, 0.4f);
            EXPECT_EQ(t.control.desiredHeading, 16384) << "toward the point";
        }
    }
    // The point at 61 is still set from the last pass, so the push is what removes it.
    t.control.desiredSpeed = 0.2f;
    Mvs_LocomotionUpdateFunction(&t.actor);
    EXPECT_EQ(r->walkTo, 0) << "a pushed stick drops the point";
}

TEST_F(LocomotionMove, TheEndStopsTheChannelsAndClearsTheScriptSet)
{
    ASSERT_NE(ch0, nullptr);
    Start();
    static const uint32_t kScript[4] = {};
    ch0->script = kScript;
    // Of these bits the end must clear 0x700001 and leave 0x80 standing, so the flag word may not
    // simply be zeroed.
    ch0->modeFlags = 0x700001u | 0x80u;
    r->scriptLock = r->headingByType = 1;
    t.moveState.moveFlags |= MOVE_FLAG_ACTION_8000;
    PlayerMotionDribble_SetModelWord(&t.actor, 5);
    // Starting another move is what runs the end of this one.
    Mvs_StartMove(&t.actor, &kOtherMove);
    EXPECT_EQ(ch0->script, nullptr);
    EXPECT_EQ(ch0->modeFlags, 0x80u);
    EXPECT_EQ(r->scriptLock | r->headingByType, 0);
    EXPECT_EQ(t.moveState.moveFlags & MOVE_FLAG_ACTION_8000, 0u);
    EXPECT_EQ(PlayerMotionDribble_GetModelState(&t.actor)->motionWord, 0) << "for the ball holder";
}

TEST_F(LocomotionMove, TheAnimationOverGoesToDribblingAndRestarts)
{
    // A live dribble with the stick pushed: the update that follows keeps him dribbling.
    t.moveState.moveFlags = MOVE_FLAG_DRIBBLE_USED;
    t.control.desiredSpeed = 0.5f;
    t.moveState.steering.speedFraction = 0.5f;
    Start();
    r->state = 18;
    // Left over as if the ended clip still had a dribble move and a gesture in progress; both must
    // be gone afterwards.
    PlayerMotionDribble_GetRequest(&t.actor)->running = 1;
    PlayerMotionDribble_GetGesture(&t.actor)->state = 1;
    Mvs_LocomotionAnimationOverFunction(&t.actor);
    EXPECT_EQ(r->state, LOCO_STATE_DRIBBLING);
    EXPECT_EQ(PlayerMotionDribble_GetRequest(&t.actor)->running, 0) << "the ended clip's move is over";
    EXPECT_EQ(PlayerMotionDribble_GetGesture(&t.actor)->state, 0);
    EXPECT_EQ(r->restartRequest, 0) << "the update ran and restarted";
}

TEST_F(LocomotionMove, ThePlaybackRateIsHeldInItsRange)
{
    ASSERT_NE(ch0, nullptr);
    // Zero and the negative rate must come up to the floor and 1e9 down to the ceiling. NaN would
    // fail both comparisons, so passing means it was replaced by a real number.
    for (float rate : {0.0f, -3.0f, 1e9f, std::nanf("")}) {
        Mvs_SetChannelRate(&t.actor, rate);
        EXPECT_GE(ch0->rate, 0.001f);
        EXPECT_LE(ch0->rate, 100.0f);
    }
}

TEST_F(LocomotionMove, StayInBoundsPushesBackOnlyUnderItsConditions)
{
    GameSettings_GetWords()->courtClamp = 1;
    TestStadium_SetLoaded(1);
    const PLAYER_MOTION_TUNING* tune = PlayerMotion_GetTuningValues();
    const float e = tune->boundsMargin;
    ASSERT_GT(e, 0.0f);
    const float over = 10.0f;
    const float o = over < e ? over : e;
    // The push grows with the depth into the margin, from 0.3 of the tuning value at its inner
    // edge to the full value at depth e. Halfway in, the factor is 0.5 * 0.7 + 0.3 = 0.65. Depth
    // is capped at e, so the factor stops at 1.
    const float push = (o * 0.7f / e + 0.3f) * tune->boundsPush;
    // The same position is tried in both phases: live play pushes him back, the warm-up leaves him
    // where he is.
    for (int32_t phase : {PHASE_LIVE, PHASE_WARMUP}) {
        Game_GetState()->phase = phase;
        t.motion.current.position = VECTOR4{775.4f - e + over, 0.0f, 0.0f, 1.0f};
        for (MATRIX4& j : t.joints) Matrix_InitIdentity(&j);
        Mvs_StayInBoundsCallback(&t.actor);
        EXPECT_NEAR(t.motion.current.position.x, 775.4f - e + over - (phase == PHASE_LIVE ? push : 0.0f), 1e-3f);
    }
    Game_GetState()->phase = PHASE_LIVE;
    GameSettings_GetWords()->courtClamp = 0;
    t.motion.current.position = VECTOR4{775.4f - e + over, 0.0f, 0.0f, 1.0f};
    Mvs_StayInBoundsCallback(&t.actor);
    EXPECT_EQ(t.motion.current.position.x, 775.4f - e + over) << "the rule switch is off";
}

}  // namespace

namespace {

TEST_F(LocomotionMove, ADefenderStandsOnlyOnceHisStickHasRestedAndHeHasAllButStopped)
{
    ASSERT_NE(r, nullptr);
    const struct {
        float stick, released, speed;
        int32_t stands;
        // The first row meets all three conditions, and each later row breaks exactly one of them,
        // so a failure names the condition at fault.
        const char* what;
    } kCases[] = {
        {0.0f, 0.3f, 0.0f, 1, "stick at rest for 0.3 s, standing still"},
        {0.0f, 0.1f, 0.0f, 0, "the stick only just let go"},
        {0.5f, 0.3f, 0.0f, 0, "the stick pushed"},
        {0.0f, 0.3f, 0.2f, 0, "still sliding"},
    };
    for (const auto& c : kCases) {
        r->stickMagnitude = c.stick;
        r->stickReleasedTime = c.released;
        t.moveState.steering.speedFraction = c.speed;
        EXPECT_EQ(Mvs_DefenderShouldStand(&t.actor), c.stands) << c.what;
    }
}

}  // namespace
