/*
 * Drives the move in which a player runs down a ball rolling out of the court, grabs it and throws
 * it back. The fixture places a saver, a teammate and an opponent round a ball that already
 * qualifies. The tests then change one condition at a time, or call one stage directly: start,
 * lift, grab, throw or landing. Row 0 of the save table gets a clip built in memory, and the table
 * is initialised again after each clip change. The stages pass on what they find, such as a foot
 * out of bounds, through the record that Params() returns.
 */
#include "basketball/code/ai/saveball.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/chase.h"

#include <cmath>
#include <memory>
#include <vector>

#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/anmactor.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "basketball/code/ai/ballquery.h"
#include "tests/support/stadium_up.h"
#include "tests/support/court_cues.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/basketball/ai/loose_ball_fixture.h"
#include "tests/basketball/ai/volume_fixture.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/referees.h"
#include "common/code/animation/control.h"

namespace {

// A behaviour stack whose top is the loose-ball chase, for the "is he chasing" questions.
BHV_STACK* ChasingStack()
{
    // Static, because the actor keeps the pointer after the function has returned.
    static BHV_STACK stack{};
    stack.depth = 1;
    stack.frames[0].state = &Bhv_GoForBall;
    return &stack;
}


// The saver (0) near the right side line running toward it, a teammate (1) inside the court and
// an opponent (2) far off; a loose ball between the saver and the line.
class SaveBallTest : public LOOSE_BALL_TRIO {
protected:
    void SetUp() override
    {
        LOOSE_BALL_TRIO::SetUp();
        EventLog_Init();
        EVT_Init();  // no responsible player left by a check before, still within its window
        Whistle_Clear();
        a[0].motion.current.position = {700.0f, 0.0f, 0.0f, 1.0f};
        Anm_SetActorFacing(&a[0].actor, 16384);
        // Heading 16384 is a quarter of the 65536 units in a turn, which is +x here, so the saver
        // runs straight at the side line.
        Run(&a[0], 16384);
        a[1].motion.current.position = {-200.0f, 0.0f, 300.0f, 1.0f};
        a[2].motion.current.position = {0.0f, 0.0f, -900.0f, 1.0f};
        TestStadium_SetLoaded(1);
        // Row 0: one second, the root runs 300 cm ahead, the hands meet the ball at 0.6 s.
        CLIP_WRITER_CLIP c = ClipFixture_OneSecond(0.0f, 0.0f, 300.0f);
        // Token 19 marks the moment when the hands meet the ball; a started save takes its
        // contactTime of 0.6 s from it.
        c.tokens.push_back({19, 0.6f, {}});
        Mvs_SetSaveClip(0, Clip(c), nullptr);
        Mvs_SaveInit();
        // Read only after Mvs_SaveInit, which works out the row for the new clip. Balls placed at
        // this height lie level with the hands of row 0.
        h = Mvs_GetSaveTable()[0].handPoint.y;
        PlaceBall(760.0f, h, 0.0f, 100.0f);  // rolling out over the side line
    }
    void TearDown() override
    {
        for (TEST_ACTOR& t : a) {
            // A started save locks its player, so the lock is released before he is put back to
            // standing.
            t.moveState.lock = 0;
            Mvs_StartMoveWithParams(&t.actor, &MoveDesc_Stand, nullptr);
        }
        // The clips were made for this test, so the table must not go on pointing at them.
        for (int32_t i = 0; i < SAVE_TABLE_ROWS; ++i) Mvs_SetSaveClip(i, nullptr, nullptr);
        Mvs_SaveInit();
        LOOSE_BALL_TRIO::TearDown();
    }
    static void Run(TEST_ACTOR* t, int32_t heading)
    {
        // Only the averages and the magnitude of the ring are written. For heading 16384 the sine
        // is 1 and the cosine 0, so all 400 cm/s go into x.
        const float r = static_cast<float>(heading) * MATH_ANGLE_TO_RADIANS;
        t->motion.velocityRing.averageX = 400.0f * std::sin(r);
        t->motion.velocityRing.averageZ = 400.0f * std::cos(r);
        t->motion.velocityRing.magnitude = 400.0f;
    }
};

TEST_F(SaveBallTest, OnlyABallThatLeavesTheCourtNearALineIsSaved)
{
    // The untouched set-up has to pass, otherwise the refusals below would prove nothing.
    ASSERT_EQ(Mvs_IsBallLeavingCourt(ball, &a[0].actor), 1);
    // The side line lies at x = 775.4. A saver at 380 is 395.4 cm from it and one at 378 is 397.4
    // cm, which is already too far. In both cases the ball at 790 is within 426.72 cm of him, so
    // the line alone decides.
    struct CASE {
        const char* what;
        float speed;   // of the ball rolling along +x (cm/s)
        float saverX;  // the saver on the line z = 0
        float ballX;   // where the ball is now
        int32_t stadium, collision;
        bool leaves;
    } cases[] = {
        {"comes to rest inside the court", 20.0f, 700.0f, 760.0f, 1, 0, false},
        {"rests just inside the side line", 25.0f, 700.0f, 760.0f, 1, 0, false},
        {"out, within the grown court", 100.0f, 700.0f, 760.0f, 1, 0, true},
        {"beyond the grown court soon", 400.0f, 700.0f, 760.0f, 1, 0, false},
        {"no stadium", 100.0f, 700.0f, 760.0f, 0, 0, false},
        {"a volume in the way", 100.0f, 700.0f, 760.0f, 1, 1, false},
        {"the ball beyond 426.72 cm", 100.0f, 330.0f, 760.0f, 1, 0, false},
        {"the side line 395.4 cm away", 100.0f, 380.0f, 790.0f, 1, 0, true},
        {"the side line 397.4 cm away", 100.0f, 378.0f, 790.0f, 1, 0, false},
    };
    for (const CASE& c : cases) {
        a[0].motion.current.position = {c.saverX, 0.0f, 0.0f, 1.0f};
        PlaceBall(c.ballX, h, 0.0f, c.speed);
        TestStadium_SetLoaded(c.stadium);
        // A stand's volume just past the ball: the roll stops at it, inside the court.
        std::unique_ptr<STATIC_VOLUMES> wall;
        // The volume belongs to this pass of the loop, so the wall of one case cannot stop the
        // ball of the next.
        if (c.collision)
            wall = std::make_unique<STATIC_VOLUMES>(std::vector<VOLUME_WRITER_ELEMENT>{VolumeWriter_Box(
                1, VECTOR4{c.ballX + 11.9f, -100.0f, -100.0f, 1.0f}, VECTOR4{c.ballX + 100.0f, 400.0f, 100.0f, 1.0f})});
        EXPECT_EQ(Mvs_IsBallLeavingCourt(ball, &a[0].actor) == 1, c.leaves) << c.what;
    }
    // A ball resting inside the court never starts a save, even forced.
    a[0].motion.current.position = {700.0f, 0.0f, 0.0f, 1.0f};
    PlaceBall(760.0f, h, 0.0f, 20.0f);
    TestStadium_SetLoaded(1);
    EXPECT_EQ(Mvs_TryStartSave(&a[0].actor, ball, 1), 0);
    EXPECT_EQ(a[0].moveState.current, &MoveDesc_Stand);
}

TEST_F(SaveBallTest, ThePredictedFlightMeetsTheArenaVolumesInItsWay)
{
    // A ball flying along x at 500 cm/s from 2 m up; a wall across its path at a given distance.
    struct CASE {
        const char* what;
        float wallAt;  // cm ahead of the ball; 0: no wall
        float seconds;
        int32_t hits;
    } cases[] = {
        {"no wall", 0.0f, 0.6f, 0},
        {"a wall 1 m ahead", 100.0f, 0.6f, 1},
        {"a wall 4 m ahead: out of 0.6 s's reach", 400.0f, 0.6f, 0},
        {"the same wall within 1 s", 400.0f, 1.0f, 1},
        {"no time", 100.0f, 0.0f, 0},
    };
    // At 500 cm/s the ball covers 300 cm in 0.6 s, short of the wall at 400 cm, and 500 cm in 1 s,
    // which reaches it.
    for (const CASE& c : cases) {
        PlaceBall(0.0f, 200.0f, 0.0f, 500.0f);
        std::unique_ptr<STATIC_VOLUMES> wall;
        if (c.wallAt > 0.0f)
            wall = std::make_unique<STATIC_VOLUMES>(std::vector<VOLUME_WRITER_ELEMENT>{
                VolumeWriter_Box(1, VECTOR4{c.wallAt, -100.0f, -300.0f, 1.0f}, VECTOR4{c.wallAt + 30.0f, 600.0f, 300.0f, 1.0f})});
        EXPECT_EQ(Ball_PredictCollision(ball, c.seconds), c.hits) << c.what;
    }
    // A missing ball counts as no collision.
    EXPECT_EQ(Ball_PredictCollision(nullptr, 1.0f), 0);
}

TEST_F(SaveBallTest, APlayerInTheWayRefusesTheSave)
{
    // The ball rolls along z = 0, so this opponent stands 20 cm from its path, just past the side
    // line.
    a[2].motion.current.position = {780.0f, 0.0f, 20.0f, 1.0f};
    EXPECT_EQ(Mvs_IsBallLeavingCourt(ball, &a[0].actor), 0);
    a[2].motion.current.position = {780.0f, 0.0f, -200.0f, 1.0f};  // well off the line
    EXPECT_EQ(Mvs_IsBallLeavingCourt(ball, &a[0].actor), 1);
}

TEST_F(SaveBallTest, LineDistancesAlongALineAreNeverReached)
{
    float side = 0.0f, end = 0.0f;
    VECTOR4 along = {900.0f, 0.0f, 0.0f, 1.0f};  // parallel to the end lines
    Mvs_GetLineDistances(&a[0].actor, &along, &side, &end);
    // Measured from the saver along his direction: 775.4 - 700 = 75.4 cm to the side line.
    EXPECT_NEAR(side, 75.4f, 1e-3f);
    // A line that runs parallel to the direction gets a huge distance, so a plain comparison with
    // a limit rejects it.
    EXPECT_GT(end, 1e30f);
    EXPECT_FALSE(std::isnan(end));
    VECTOR4 up = {700.0f, 0.0f, 500.0f, 1.0f};  // parallel to the side lines
    Mvs_GetLineDistances(&a[0].actor, &up, &side, &end);
    EXPECT_GT(side, 1e30f);
    // The saver stands at z = 0, so this is also the z of the end line.
    EXPECT_NEAR(end, 1432.56f, 1e-2f);
    // Aiming at his own position gives a direction of length zero, and neither line may then seem
    // within reach.
    VECTOR4 here = a[0].motion.current.position;  // no direction at all
    Mvs_GetLineDistances(&a[0].actor, &here, &side, &end);
    EXPECT_GT(side, 1e30f);
    EXPECT_GT(end, 1e30f);
    // Such a saver is simply too far from a line; the test answers without a NaN.
    PlaceBall(700.0f, h, 500.0f);
    EXPECT_EQ(Mvs_IsBallLeavingCourt(ball, &a[0].actor), 0);
}

TEST_F(SaveBallTest, WhichBallsMayBeSaved)
{
    ASSERT_EQ(Mvs_IsSaveableBall(ball), 1);
    Game_SetPhase(PHASE_DEAD_BALL);
    EXPECT_EQ(Mvs_IsSaveableBall(ball), 0) << "not in live play";
    Game_SetPhase(PHASE_LIVE);
    for (const int32_t state : {BALL_STATE_HELD, BALL_STATE_SHOT, BALL_STATE_REBOUND, BALL_STATE_PASSED}) {
        ball->state = state;
        EXPECT_EQ(Mvs_IsSaveableBall(ball), 0) << state;
    }
    for (const int32_t state : {BALL_STATE_NEW, BALL_STATE_LOOSE, BALL_STATE_DROPPED, BALL_STATE_CONTACT}) {
        ball->state = state;
        EXPECT_EQ(Mvs_IsSaveableBall(ball), 1) << state;
    }
    // The game clock stands at 10 s here, so 9.85 is 0.15 s ago. Each field is put back before the
    // next one is tried, which leaves every refusal a single cause.
    ball->releaseTime = 9.85f;
    EXPECT_EQ(Mvs_IsSaveableBall(ball), 0) << "a state change 0.15 s ago";
    ball->releaseTime = 0.0f;
    Game_GetState()->lastContactTime = 9.9f;
    EXPECT_EQ(Mvs_IsSaveableBall(ball), 0) << "a ball event 0.1 s ago";
    Game_GetState()->lastContactTime = 0.0f;
    // The settings record is shared, so the game type is kept and written back.
    const int32_t gameType = GameSettings_GetRecord()->gameType;
    GameSettings_GetRecord()->gameType = 7;
    EXPECT_EQ(Mvs_IsSaveableBall(ball), 0) << "special play: a special event's contest";
    GameSettings_GetRecord()->gameType = gameType;
    GameSettings_GetRecord()->playersPerSide = 1;
    EXPECT_EQ(Mvs_IsSaveableBall(ball), 0) << "one a side";
    GameSettings_GetRecord()->playersPerSide = 5;
    // Only the pointer to the current move is changed; no save is started for the opponent.
    a[2].moveState.current = &MoveDesc_SaveBall;
    EXPECT_EQ(Mvs_IsSaveableBall(ball), 0) << "somebody else is saving";
    a[2].moveState.current = &MoveDesc_Stand;
    // With everything put back the ball qualifies again, so no earlier change was still at work in
    // the refusals.
    EXPECT_EQ(Mvs_IsSaveableBall(ball), 1);
}

TEST_F(SaveBallTest, AStartedSaveLocksDoublesTheContactAndReports)
{
    // Set beforehand to show both halves of the exchange: the save clears 0x8 and sets 0x20, and
    // its end does the reverse. The mask 0x28 covers the two bits.
    contacts[0].flags = 0x8;
    ASSERT_EQ(Mvs_TryStartSave(&a[0].actor, ball, 0), 1);
    EXPECT_EQ(a[0].moveState.current, &MoveDesc_SaveBall);
    EXPECT_NE(a[0].moveState.lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_EQ(contacts[0].radius, 60.0f);
    EXPECT_EQ(contacts[0].flags & 0x28u, 0x20u);
    EXPECT_EQ(contacts[0].reach, 750.0f);
    EXPECT_NE(EventLog_FindLatestOfType(EVENT_LOOSE_BALL), nullptr)
        << "the save is logged as a loose ball";
    const SAVE_BALL_PARAMS* p = Params();
    EXPECT_EQ(p->ball, ball);
    EXPECT_EQ(p->outOfBounds, 0);
    EXPECT_FLOAT_EQ(p->contactTime, 0.6f);
    EXPECT_EQ(a[0].instance.slotA->clip, Mvs_GetSaveTable()[0].clip);
    EXPECT_EQ(Mvs_TryStartSave(&a[0].actor, ball, 0), 0) << "already saving";

    // The end gives the contact record back.
    a[0].moveState.lock = 0;
    // A wrong radius is planted so that the check below can tell a newly computed radius from one
    // left as it was.
    contacts[0].radius = 1.0f;
    Mvs_StartMoveWithParams(&a[0].actor, &MoveDesc_Stand, nullptr);
    EXPECT_EQ(contacts[0].flags & 0x28u, 0x8u);
    EXPECT_EQ(contacts[0].reach, 0.0f);
    EXPECT_FLOAT_EQ(contacts[0].radius, Contact_GetRadiusForActor(&a[0].actor)) << "the radius is renewed";

    a[0].moveState.lock = MOVE_LOCK_LOCKED;
    // Force does not get past the lock, although the player is standing and the ball is still
    // saveable.
    EXPECT_EQ(Mvs_TryStartSave(&a[0].actor, ball, 1), 0) << "a locked move";
}

// The mask depends on how many teammates are to the left of the line from the saver to the ball,
// which is +z here: one gives SAVE_ROW_THROW_SUB, two give no flag, and three or four give
// SAVE_ROW_THROW_ADD.
TEST_F(SaveBallTest, TheThrowSideMaskFollowsTheTeammatesLeftOfTheLine)
{
    TEST_ACTOR more[3];
    COURT_ACTOR* last = &a[1].actor;
    const VECTOR4 toBall = {900.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(Mvs_GetThrowSideMask(&a[0].actor, &toBall), SAVE_ROW_THROW_SUB) << "one on the left";
    for (int32_t i = 0; i < 3; ++i) {
        more[i].motion.current.position = {0.0f, 0.0f, 100.0f + 100.0f * static_cast<float>(i), 1.0f};
        // The team is a chain through listLinkB, and each pass hangs one more teammate on its end.
        last->listLinkB = reinterpret_cast<intptr_t>(&more[i].actor);
        last = &more[i].actor;
        const uint32_t want = i == 0 ? 0u : SAVE_ROW_THROW_ADD;
        EXPECT_EQ(Mvs_GetThrowSideMask(&a[0].actor, &toBall), want) << i + 2 << " on the left";
    }
    // The added players are local to the test, so the chain is cut before they go.
    a[1].actor.listLinkB = 0;
}

TEST_F(SaveBallTest, SlackClampsWithForceAndRefusesWithout)
{
    // The row's clip from 0.2 s to the contact at 0.6 s runs 120 cm ahead (+x here): slack
    // 96 cm along x and 152.4 x 0.4 = 60.96 cm across.
    const ANM_CLIP* clip = Mvs_GetSaveTable()[0].clip;
    // The clip covers 300 x 0.4 = 120 cm up to the contact, and the factor 0.8 passed below makes
    // 96 cm of that the slack. An offset of 97 is refused without force. With force, 200 becomes
    // 96 and -100 becomes -60.96, so the sign is kept.
    struct CASE {
        float ox, oz;
        int32_t force;
        bool fits;
        float wantX, wantZ;
    } cases[] = {
        {90.0f, 60.0f, 0, true, 90.0f, 60.0f},
        {97.0f, 0.0f, 0, false, 0.0f, 0.0f},
        {0.0f, -62.0f, 0, false, 0.0f, 0.0f},
        {200.0f, -100.0f, 1, true, 96.0f, -60.96f},
    };
    for (const CASE& c : cases) {
        GRAB_CHOICE choice{};
        choice.startTime = 0.2f;
        choice.rate = 1.0f;
        choice.headingTurn = 0;
        // The saver stands at x = 700, z = 0, so ox and oz are the distances by which the start
        // point misses him.
        choice.startPoint = {700.0f + c.ox, 0.0f, c.oz, 1.0f};
        float dx = -1.0f, dz = -1.0f;
        EXPECT_EQ(Mvs_FitSlack(&a[0].actor, clip, &choice, 0.6f, 0.8f, 152.4f, c.force, &dx, &dz) == 1, c.fits) << c.ox;
        if (!c.fits) continue;
        EXPECT_NEAR(dx, c.wantX, 0.05f) << c.ox;
        EXPECT_NEAR(dz, c.wantZ, 0.05f) << c.ox;
    }
}

TEST_F(SaveBallTest, ASaverOutOfBoundsReportsTheTouchOnceAtTheGrab)
{
    // x = 780 is past the side line at 775.4, so the save starts with a foot already out.
    a[0].PlaceJoint(ACTOR_JOINT_FOOT_A, 780.0f, 0.0f, 0.0f);
    ASSERT_EQ(Mvs_TryStartSave(&a[0].actor, ball, 0), 1);
    EXPECT_EQ(Params()->outOfBounds, 1);
    // The hands 50 cm off the ball miss it.
    a[0].PlaceJoint(14, 760.0f, h + 50.0f, 0.0f);
    a[0].PlaceJoint(20, 760.0f, h + 50.0f, 0.0f);
    Mvs_SaveGrab(&a[0].actor);
    EXPECT_EQ(ball->holder, nullptr);
    // The foot was out from the start, yet nothing is reported until the ball is really touched.
    EXPECT_EQ(Whistle_IsPending(), 0);
    // On the ball they take it; the touch out of bounds is reported there.
    a[0].PlaceJoint(14, 760.0f, h + 10.0f, 0.0f);
    a[0].PlaceJoint(20, 760.0f, h - 10.0f, 0.0f);
    // Set up before the grab, so that the sounds the grab starts can be counted.
    COURT_CUES cues;
    ASSERT_TRUE(cues.Loaded());
    Mvs_SaveGrab(&a[0].actor);
    EXPECT_EQ(ball->holder, &a[0].actor);
    EXPECT_EQ(Params()->grabbed, 1);
    EXPECT_EQ(CuesPlaying(u"Player:Steal-Ball"), 1);
    EXPECT_EQ(CatchCuesPlaying(), 1);
    EXPECT_EQ(Whistle_IsPending(), 1) << "touched out of bounds: the whistle and a side-out";
    // The throw lets the ball go without a second report of the same touch.
    Mvs_SaveThrow(&a[0].actor);
    EXPECT_EQ(ball->holder, nullptr);
    EXPECT_EQ(Ball_GetState(ball), BALL_STATE_LOOSE);
    EXPECT_EQ(EVT_GetResponsiblePlayer(), &a[0].actor) << "the saver touched it last";
    EXPECT_EQ(Whistle_IsPending(), 1);
}

TEST_F(SaveBallTest, AFootOutAtTheTakeOffCountsToo)
{
    ASSERT_EQ(Mvs_TryStartSave(&a[0].actor, ball, 0), 1);
    EXPECT_EQ(Params()->outOfBounds, 0);
    // The end line is at z = 1432.56, so this foot is out. Both feet were in when the save
    // started, which shows that the lift looks again.
    a[0].PlaceJoint(ACTOR_JOINT_FOOT_B, 0.0f, 0.0f, 1440.0f);
    Mvs_SaveLift(&a[0].actor);
    EXPECT_EQ(Params()->outOfBounds, 1);
    // The lift sets the recent mark and the landing clears it.
    EXPECT_NE(Mvs_GetRecentMark(&a[0].moveState), 0);
    Mvs_SaveLand(&a[0].actor);
    EXPECT_EQ(Mvs_GetRecentMark(&a[0].moveState), 0);
}

TEST_F(SaveBallTest, TheLiftScalesTheRiseWithinItsLimits)
{
    const ANM_CLIP* rising = Clip(ClipFixture_OneSecond(0.0f, 100.0f, 300.0f));
    const ANM_CLIP* flat = Mvs_GetSaveTable()[0].clip;
    // The scale is the wanted height over the clip's 60 cm: 66 / 60 = 1.1 is used as it is, 80 /
    // 60 = 1.33 is held at 1.2, and 30 / 60 = 0.5 is raised to 0.8. A height that is not a number
    // leaves the scale at 1.
    struct CASE {
        const ANM_CLIP* clip;
        float contactHeight;
        float scale;
    } cases[] = {
        {rising, 66.0f, 1.1f},  // the clip's root is 60 cm up at the contact (0.6 s)
        {rising, 80.0f, 1.2f},
        {rising, 30.0f, 0.8f},
        {flat, 44.0f, 1.0f},  // level with the current height: no division by zero
        {rising, NAN, 1.0f},
    };
    for (const CASE& c : cases) {
        Anm_PlayActorAnim(&a[0].actor, c.clip, 0.2f, 0.0f, 1.0f, 0, 1, 0);
        ASSERT_NE(a[0].instance.slotA, nullptr);
        a[0].instance.slotA->time = 0.2f;
        SAVE_BALL_PARAMS p{};
        p.clip = c.clip;
        p.contactTime = 0.6f;
        p.contactHeight = c.contactHeight;
        Mvs_ApplyLiftScale(&a[0].actor, &p);
        EXPECT_NEAR(a[0].motion.rootMotion.scaleY, c.scale, 1e-3f) << c.contactHeight;
        EXPECT_FALSE(std::isnan(a[0].motion.rootMotion.offsetY));
    }
}

TEST_F(SaveBallTest, TheThrowHeadsForTheNearestTeammateWithinThirtyDegrees)
{
    // The move is only named, not started, so each case can write its own row flags into the
    // parameters.
    a[0].moveState.current = &MoveDesc_SaveBall;
    a[0].motion.current.position = {500.0f, 0.0f, 0.0f, 1.0f};
    // The sum is 42780, more than 16 signed bits hold, so the cast wraps it to -22756, the same
    // direction.
    const int32_t base = static_cast<int16_t>(16384 + 26396);  // the motion heading turned by the row
    // Thirty degrees are 5461 units. A teammate toward -x lies on heading -16384, which is 6372
    // from the base of -22756, so the throw turns toward him by 5461 and no further.
    struct CASE {
        const char* what;
        float x, z;  // the teammate
        int32_t heading;
    } cases[] = {
        {"straight along the base", 500.0f + 400.0f * std::sin(base * MATH_ANGLE_TO_RADIANS),
         400.0f * std::cos(base * MATH_ANGLE_TO_RADIANS), base},
        {"toward -x, pulled into the cone", 0.0f, 0.0f, base + 5461},
        {"behind the saver: not looked at", 600.0f, 400.0f, base},
        {"by the side line: not open", 700.0f, -300.0f, base},
    };
    for (const CASE& c : cases) {
        Params()->rowFlags = SAVE_ROW_THROW_ADD;
        a[1].motion.current.position = {c.x, 0.0f, c.z, 1.0f};
        PlaceBall(760.0f, 5.0f, 0.0f);
        const int32_t got = Mvs_SaveThrowBall(&a[0].actor, ball);
        // The cast takes the difference the short way round, so headings on either side of the
        // wrap compare correctly.
        const int32_t off = static_cast<int16_t>(got - base);
        EXPECT_LE(std::abs(off), 5461) << c.what;
        EXPECT_NEAR(static_cast<int16_t>(got - c.heading), 0, 40) << c.what;
        EXPECT_NEAR(std::sqrt(physics.velocity.x * physics.velocity.x + physics.velocity.z * physics.velocity.z), 548.64f,
                    0.01f);
        EXPECT_FLOAT_EQ(physics.velocity.y, 365.76f);
        EXPECT_NEAR(physics.position.y, 12.065f, 1e-4f) << "raised off the floor";
    }
    // Short-turn rows turn 6372 instead.
    Params()->rowFlags = SAVE_ROW_THROW_SUB | SAVE_ROW_SHORT_TURN;
    a[1].motion.current.position = {-700.0f, 0.0f, 1400.0f, 1.0f};
    // The base is now 16384 - 6372 = 10012, about 55 degrees. The teammate is more than 90 degrees
    // away from it, so he does not pull the throw off the base.
    EXPECT_EQ(Mvs_SaveThrowBall(&a[0].actor, ball), 16384 - 6372);
}

TEST_F(SaveBallTest, TheAngleConeClampsAcrossTheWrap)
{
    // The cone runs upward from low to high, through the wrap if need be. From 30000 to -30000 it
    // is only 5536 units wide: 32000 lies inside, 20000 goes to the low edge and -20000 to the
    // high edge.
    struct CASE {
        int32_t low, angle, high, want;
    } cases[] = {
        {-100, 50, 100, 50},     {-100, 200, 100, 100},      {-100, -300, 100, -100},
        {30000, 32000, -30000, 32000}, {30000, 20000, -30000, 30000}, {30000, -20000, -30000, -30000},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(Mvs_ClampAngleToCone(c.low, c.angle, c.high), c.want) << c.low << " " << c.angle << " " << c.high;
    }
    const VECTOR4 v = {3.0f, 100.0f, 4.0f, 0.0f};
    // The height of 100 is left out: 3 and 4 give 5.
    EXPECT_FLOAT_EQ(Mvs_HorizontalLength(&v), 5.0f);
}

TEST_F(SaveBallTest, WhoOfTheTeamGoesForTheSave)
{
    // A computer player, or a user's player steered by a set-up, needs a rating of at least 60. A
    // user's player without a set-up has to be chasing the ball, and without that even a rating of
    // 99 does not help.
    struct CASE {
        const char* what;
        int32_t controller, chasing, steered, rating;
        bool starts;
    } cases[] = {
        {"a computer player rated 60", -1, 0, 0, 60, true},
        {"a computer player rated 59", -1, 0, 0, 59, false},
        {"a user's player chasing the ball", 0, 1, 0, 70, true},
        {"a user's player without a request", 0, 0, 0, 99, false},
        {"a user's player steered by a set-up rated 60", 0, 0, 1, 60, true},
        {"a user's player steered by a set-up rated 59", 0, 0, 1, 59, false},
    };
    for (const CASE& c : cases) {
        a[0].moveState.lock = 0;
        // The case before may have started a save, so the saver goes back to standing first; the
        // final check looks only at his current move.
        Mvs_StartMoveWithParams(&a[0].actor, &MoveDesc_Stand, nullptr);
        a[0].control.controllerIndex = c.controller;
        a[1].control.controllerIndex = 0;  // the teammate never qualifies
        records[0].ratingCache[6] = c.rating;
        a[0].actor.behaviours = c.chasing ? ChasingStack() : nullptr;
        a[0].control.flags = c.steered ? CONTROL_KEEP_STILL : 0u;
        // The last holder is a teammate, so the ball counts as lost by the saver's own team.
        ball->lastHolder = &a[1].actor;
        Mvs_UpdateLastHolderHook();
        EXPECT_EQ(a[0].moveState.current == &MoveDesc_SaveBall, c.starts) << c.what;
    }
    // A ball the other team touched last is theirs to save.
    a[0].moveState.lock = 0;
    Mvs_StartMoveWithParams(&a[0].actor, &MoveDesc_Stand, nullptr);
    a[0].control.controllerIndex = -1;
    ball->lastHolder = &a[2].actor;
    EXPECT_EQ(Mvs_IsSaveAllowed(&a[0].actor), 0);
    EXPECT_EQ(Mvs_TrySaveForTeam(&teams[0]), 0);
}

TEST_F(SaveBallTest, AfterTheThrowTheLandingIsPulledBackInsideTheSideLine)
{
    // The row's clip throws at 0.5 s and lands at 0.9 s, the root running on 300 cm a second.
    CLIP_WRITER_CLIP c = ClipFixture_OneSecond(0.0f, 0.0f, 300.0f);
    c.tokens.push_back({19, 0.3f, {}});
    c.tokens.push_back({42, 0.5f, {}});
    c.tokens.push_back({82, 0.9f, {}});
    Mvs_SetSaveClip(0, Clip(c), nullptr);
    // The table still describes the clip from SetUp until it is initialised again.
    Mvs_SaveInit();
    ASSERT_EQ(Mvs_TryStartSave(&a[0].actor, ball, 1), 1);
    a[0].motion.current.position = {700.0f, 0.0f, 0.0f, 1.0f};
    a[0].instance.slotA->time = 0.5f;
    // The grab is skipped, so the ball is put in his hands directly for the throw to release.
    Ball_AttachToPlayer(ball, &a[0].actor);
    Mvs_SaveThrow(&a[0].actor);
    EXPECT_EQ(ball->holder, nullptr);
    // 120 cm more would put the root at 820, past the line less the contact radius; the throw's
    // release has refreshed the radius for a player with empty hands.
    const MOVE_ROOT_WINDOW& w = Params()->offset;
    EXPECT_NEAR(a[0].actor.contact->radius, 27.432f, 0.01f);
    // The root may go no further than 775.4 - 27.43 = 747.97 but would land at 820, so the shift
    // is about -72 cm.
    EXPECT_NEAR(w.dx, (775.4f - a[0].actor.contact->radius) - 820.0f, 0.5f);
    EXPECT_EQ(w.dz, 0.0f);
    // The shift is spread over the time from the throw at 0.5 s to the landing at 0.9 s, and none
    // of it has been applied yet.
    EXPECT_FLOAT_EQ(w.from, 0.5f);
    EXPECT_FLOAT_EQ(w.to, 0.9f);
    EXPECT_EQ(w.progress, 0.0f);
}

TEST_F(SaveBallTest, TheHandsReachForTheBallOnlyInTheLastThreeTenths)
{
    ASSERT_EQ(Mvs_TryStartSave(&a[0].actor, ball, 0), 1);
    // Both requests are emptied, so that a phase seen later can only come from the updates below.
    a[0].moveState.limbRequests[0] = MOVE_LIMB_REQUEST{};
    a[0].moveState.limbRequests[1] = MOVE_LIMB_REQUEST{};
    a[0].instance.slotA->time = 0.2f;  // 0.4 s before the hands meet the ball
    Mvs_SaveBallUpdate(&a[0].actor);
    EXPECT_EQ(a[0].moveState.limbRequests[0].phase, 0);
    // 0.15 s before the contact at 0.6 s, inside the last 0.3 s. The prediction below looks ahead
    // by the same 0.15 s, so it has to change along with this time.
    a[0].instance.slotA->time = 0.45f;
    Mvs_SaveBallUpdate(&a[0].actor);
    VECTOR4 meet{};
    Ball_PredictPosition(ball, &meet, 0.15f, nullptr);  // where the ball rolls by the contact
    for (int32_t hand = 0; hand < 2; ++hand) {  // row 0 reaches with both
        const MOVE_LIMB_REQUEST& r = a[0].moveState.limbRequests[hand];
        EXPECT_NE(r.phase, 0) << hand;
        EXPECT_NEAR(r.target.x, meet.x, 1e-3f) << hand;
        EXPECT_NEAR(r.target.y, meet.y, 1e-3f) << hand;
    }
}

}  // namespace
