#include "common/code/shell/gamequeries.h"
#include "basketball/code/ballmodels.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/rebound.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/limbtarget.h"
#include "common/code/animation/move.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/limbtarget.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "tests/support/game_settings.h"
#include "basketball/code/statcredit.h"
#include "common/code/standins/standin.h"
#include "core/random.h"

#include "basketball/code/ai/predictor.h"
#include "tests/basketball/ai/ball_body_fixture.h"
#include "tests/support/gameplay_clock.h"
#include "common/code/arena/floorsco.h"
#include "tests/support/drill_probe.h"

namespace {

// What the pool asked of the heap. The sizes are kept in order of request and include refused
// requests, since the size is logged before the refusal is decided.
struct HEAP_LOG {
    std::vector<uint32_t> sizes;
    int32_t frees = 0;
    bool refuse = false;
};
// Global because the heap functions are plain functions with no context argument. SetUp replaces
// it with a fresh log, so counts never carry over from one case to the next.
HEAP_LOG g_heap;

void* CountingAlloc(uint32_t size)
{
    g_heap.sizes.push_back(size);
    return g_heap.refuse ? nullptr : std::malloc(size);
}

// Counts the call before freeing, so a null block would count too. That lets a case prove that a
// pool with no heap block makes no free call at all.
void CountingFree(void* block)
{
    ++g_heap.frees;
    std::free(block);
}

// The cast for each case. The motion records and the body are members of the fixture, so the
// actors and the ball only borrow them, and TearDown must unhook the motions while the actors
// still exist.
class Balls : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        g_heap = HEAP_LOG{};
        // The counting functions go in before the first pool is made, so that a block is taken and
        // given back through the same pair.
        Ball_SetHeapFunctions(CountingAlloc, CountingFree);
        Actor_ClearAllActors();
        Actor_CreateReferees(Actor_CreatePlayers(2, 0), 2);
        player = Actor_GetPoolPlayer(0);
        other = Actor_GetPoolPlayer(1);
        referee = Actor_GetRefereeList();
        for (int32_t i = 0; i < 2; ++i) Actor_GetPoolPlayer(i)->motion = &motions[i];
        Ball_CreatePool(1);
        ball = Ball_GetGameBall();
        // The ball uses the fixture's body instead of one from Ball_InitBodies. Just the
        // centimetre position is filled in: mass, inertia and the metre values stay zero until a
        // case places the body properly.
        ball->physics = &physics;
        physics.position = VECTOR4{100.0f, 200.0f, 300.0f, 1.0f};
    }
    void TearDown() override
    {
        // The motion records die with the fixture, so the actors let go of them before the actor
        // pool is cleared.
        for (int32_t i = 0; i < 2; ++i) Actor_GetPoolPlayer(i)->motion = nullptr;
        Ball_ReleasePool();
        // Put back after the pool is released; any heap block must be freed by the partner of the
        // function that supplied it.
        Ball_SetHeapFunctions(nullptr, nullptr);
        Actor_ClearAllActors();
        StandIn_Reset();
    }
    MOTION_RECORD motions[2]{};
    BALL_BODY physics{};
    COURT_ACTOR* player = nullptr;
    COURT_ACTOR* other = nullptr;
    COURT_ACTOR* referee = nullptr;
    BALL_RECORD* ball = nullptr;
};

// Ten balls are static, and those past ten share a single block of 352 bytes each: 11 balls ask
// for 352 bytes, 25 ask for 15 * 352 = 5280. A request for 40 is cut to 25, and a negative one
// builds nothing.
TEST_F(Balls, PoolTakesOnlyTheBallsBeyondTenFromTheHeap)
{
    struct CASE {
        int32_t asked, built, heapBlocks;
    } cases[] = {{10, 10, 0}, {11, 11, 1}, {25, 25, 1}, {40, 25, 1}, {-3, 0, 0}};
    for (const CASE& c : cases) {
        // A fresh log for each row, so that sizes[0] is the block of this row's pool and frees
        // counts this row's release.
        g_heap = HEAP_LOG{};
        EXPECT_EQ(Ball_CreatePool(c.asked), c.built) << c.asked;
        ASSERT_EQ(static_cast<int32_t>(g_heap.sizes.size()), c.heapBlocks) << c.asked;
        if (c.heapBlocks) {
            EXPECT_EQ(g_heap.sizes[0], static_cast<uint32_t>(c.built - 10) * 352u);
        }
        EXPECT_EQ(Ball_GetCount(), c.built);
        // The list runs from the newest ball down to index 0. With 11 built, the indices read 10,
        // 9 and so on to 0.
        int32_t n = 0, expected = c.built - 1;
        for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = b->nextBall, ++n, --expected) {
            EXPECT_EQ(b->index, expected) << "newest first";
            EXPECT_EQ(b->propFlag, 1);
            EXPECT_EQ(b->landingTime, BALL_NEVER);
            EXPECT_EQ(b->reboundSpot.w, 1.0f);
        }
        EXPECT_EQ(n, c.built);
        // The game ball is the head of the list, the newest one. With no balls built both are
        // null, so the row asking for -3 holds as well.
        EXPECT_EQ(Ball_GetGameBall(), Ball_GetList());
        Ball_ReleasePool();
        EXPECT_EQ(g_heap.frees, c.heapBlocks);
        EXPECT_EQ(Ball_GetGameBall(), nullptr);
    }
}

// When the block is refused the pool falls back to its static balls instead of failing: 25 asked,
// 10 built, the newest with index 9. The release then makes no free call, as no block was
// obtained.
TEST_F(Balls, RefusedHeapLeavesTheTenStaticBalls)
{
    g_heap.refuse = true;
    EXPECT_EQ(Ball_CreatePool(25), 10);
    EXPECT_EQ(Ball_GetCount(), 10);
    EXPECT_EQ(Ball_GetGameBall()->index, 9);
    Ball_ReleasePool();
    EXPECT_EQ(g_heap.frees, 0);
}

// The survivor is index 0, at the tail of the list, while the game ball before the call is index
// 11 at its head. The held ball is thus among those dropped, and the player would be left pointing
// at a dropped record if it were not released first.
TEST_F(Balls, KeepOnlyFirstDropsTheOthers)
{
    Ball_CreatePool(12);
    BALL_RECORD* last = Ball_GetGameBall();
    last->physics = &physics;
    Ball_AttachToPlayer(last, player);
    ASSERT_EQ(last->holder, player);
    Ball_KeepOnlyFirst();
    EXPECT_EQ(Ball_GetCount(), 1);
    EXPECT_EQ(Ball_GetList()->index, 0);
    EXPECT_EQ(Ball_GetList()->nextBall, nullptr);
    EXPECT_EQ(Ball_GetGameBall(), Ball_GetList());
    EXPECT_EQ(player->heldProps, nullptr) << "the held ball was released first";
    EXPECT_EQ(Actor_GetPossessedBall(player), nullptr);
}

// Only a release as DROPPED is limited, to 609.6 cm/s. At 800 the velocity is (480, 0, -640), and
// scaling by 0.762 makes it (365.76, 0, -487.68). The rows for REBOUND and LOOSE show that the
// same speed passes unchanged there.
TEST_F(Balls, DroppedBallsAreCappedInSpeed)
{
    struct CASE {
        float speed, expected;
        int32_t state;
    } cases[] = {{800.0f, 609.6f, BALL_STATE_DROPPED}, {500.0f, 500.0f, BALL_STATE_DROPPED},
                 {800.0f, 800.0f, BALL_STATE_REBOUND}, {800.0f, 800.0f, BALL_STATE_LOOSE}};
    for (const CASE& c : cases) {
        Ball_AttachToPlayer(ball, player);
        physics.velocity = VECTOR4{0.6f * c.speed, 0.0f, -0.8f * c.speed, 0.0f};
        Ball_Release(ball, c.state);
        EXPECT_NEAR(Math_Vec4Length(&physics.velocity), c.expected, 1e-3f) << c.speed << " state " << c.state;
        EXPECT_NEAR(physics.velocity.x / physics.velocity.z, -0.75f, 1e-6f) << "same direction";
        // The case writes the centimetre velocity alone, so the metre one agrees with it only
        // where the cap rewrote both.
        if (c.expected != c.speed) {
            EXPECT_NEAR(physics.velocityMetres.x, physics.velocity.x / 100.0f, 1e-4f);
        }
        EXPECT_EQ(ball->lastHolder, player);
        EXPECT_EQ(ball->holder, nullptr);
        EXPECT_EQ(ball->releaseKind, c.state);
    }
}

TEST_F(Balls, ReleasingAPlayersReboundReportsTheMiss)
{
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    Ball_AttachToPlayer(ball, player);
    // Cleared after the attach, so that the single miss counted below comes from the release.
    StandIn_ClearLog();
    Ball_Release(ball, BALL_STATE_REBOUND);
    EXPECT_EQ(StandIn_CountOf("Drill_OnShotMissed"), 1u);
    EXPECT_EQ(Actor_GetPossessedBall(player), nullptr);
    EXPECT_EQ(ball->state, BALL_STATE_REBOUND);
}

// Leaving SHOT for REBOUND reports one miss, and leaving it for MADE reports none. The report also
// depends on who had the ball last, as the referee part shows.
TEST_F(Balls, SetStateEndsAShotAsAMissUnlessItWentIn)
{
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    ball->lastHolder = player;
    for (int32_t next : {BALL_STATE_MADE, BALL_STATE_REBOUND}) {
        StandIn_ClearLog();
        // Written straight into the record: going through Ball_SetState would be a transition of
        // its own.
        ball->state = BALL_STATE_SHOT;
        Ball_SetState(ball, next);
        EXPECT_EQ(StandIn_CountOf("Drill_OnShotMissed"), next == BALL_STATE_MADE ? 0u : 1u);
        EXPECT_EQ(ball->state, next);
    }
    ball->lastHolder = referee;
    ball->state = BALL_STATE_SHOT;
    StandIn_ClearLog();
    Ball_SetState(ball, BALL_STATE_REBOUND);
    EXPECT_EQ(StandIn_CountOf("Drill_OnShotMissed"), 0u) << "only a player's shot is missed";
}

TEST_F(Balls, AttachRefusedByMaskOrAHeldProp)
{
    Ball_AttachToPlayer(ball, player);
    // The mask belongs to the actor and has a bit for each ball index. A refused attach leaves the
    // ball with its present holder instead of dropping it.
    Actor_ForbidBall(other, ball->index);
    Ball_AttachToPlayer(ball, other);
    EXPECT_EQ(ball->holder, player) << "the mask lacks the ball's bit";
    Actor_AllowAllBalls(other);
    BALL_RECORD spare{};
    spare.index = 3;
    other->heldProps = &spare;
    Ball_AttachToPlayer(ball, other);
    EXPECT_EQ(ball->holder, player) << "already holding a prop";
    // The spare is a local record, so it is unhooked before the scope ends. With the hand empty
    // and the mask open, the next attach can succeed.
    other->heldProps = nullptr;

    StandIn_ClearLog();
    Stats_SetPendingBlock(other, player);
    // The landing flag and the rebound spot describe a ball in the air. Both are set here to show
    // that gaining the ball wipes them, so no stale landing is left on a held ball.
    ball->flags |= BALL_FLAG_LANDING_NOW;
    ball->reboundSpotState = REBOUND_SPOT_RANDOM;
    // The ball passes from one player to the other with no release by the caller. The attach takes
    // it from the old holder, empties his hand and records him as the last holder.
    Ball_AttachToPlayer(ball, other);
    EXPECT_EQ(ball->holder, other);
    EXPECT_EQ(other->heldProps, ball);
    EXPECT_EQ(player->heldProps, nullptr);
    EXPECT_EQ(ball->lastHolder, player);
    EXPECT_EQ(ball->state, BALL_STATE_HELD);
    EXPECT_EQ(ball->flags & BALL_FLAG_LANDING_NOW, 0u);
    EXPECT_EQ(ball->reboundSpotState, REBOUND_SPOT_NONE);
    EXPECT_EQ(Actor_GetPossessedBall(other), ball);
    EXPECT_EQ(Actor_GetPossessedBall(player), nullptr);
    EXPECT_EQ(Stats_GetPlay()->pendingBlocker, nullptr) << "a player gaining the ball clears the pending block";
}

// The scoring flag does not spare the shot: catching the ball moves it from SHOT to HELD without
// passing through MADE, so the miss is reported exactly once.
TEST_F(Balls, AttachEndsAScoringShotInFlightFirst)
{
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    ball->state = BALL_STATE_SHOT;
    ball->flags |= BALL_FLAG_SCORING;
    ball->lastHolder = player;
    StandIn_ClearLog();
    Ball_AttachToPlayer(ball, other);
    ASSERT_EQ(StandIn_CountOf("Drill_OnShotMissed"), 1u);
}

// The receiver's kind picks the path. Players and referees can hold the ball, but a referee gets
// no last holder recorded and does not count as the holding player. A head coach is ignored, and
// the ball stays where it was.
TEST_F(Balls, GiveToChoosesByKind)
{
    Ball_GiveTo(ball, referee);
    EXPECT_EQ(ball->holder, referee);
    EXPECT_EQ(ball->lastHolder, nullptr);
    EXPECT_EQ(Ball_GetHolderPlayer(), nullptr) << "a referee is not a player";
    Ball_GiveTo(ball, player);
    EXPECT_EQ(ball->holder, player);
    EXPECT_EQ(Ball_GetHolderPlayer(), player);
    Ball_GiveTo(ball, referee);  // no mask test for referees; the player gives it up
    EXPECT_EQ(ball->holder, referee);
    EXPECT_EQ(ball->lastHolder, nullptr) << "a hand-over to a referee forgets the player";
    EXPECT_EQ(ball->releaseKind, BALL_STATE_LOOSE);
    EXPECT_EQ(Actor_GetPossessedBall(player), nullptr);
    EXPECT_EQ(player->heldProps, nullptr);
    COURT_ACTOR coach{};
    coach.kind = ACTOR_KIND_HEAD_COACH;
    Ball_GiveTo(ball, &coach);
    EXPECT_EQ(ball->holder, referee) << "other kinds take nothing";
}

// Drawing may fall between physics steps, so a free ball is carried on by its unspent 0.1 s: x is
// 100 + 100 * 0.1 = 110, z is 300 - 200 * 0.1 = 280, and y is 200 + 5 - 4.8768 = 200.1232. A held
// ball is drawn at its body's position, whatever time is unspent.
TEST_F(Balls, RenderPositionExtrapolatesOnlyAFreeBall)
{
    physics.velocity = VECTOR4{100.0f, 50.0f, -200.0f, 0.0f};
    ball->unspentStepTime = 0.1f;
    Ball_AttachToPlayer(ball, player);
    VECTOR4 p;
    Ball_GetRenderPosition(&p, ball);
    EXPECT_FLOAT_EQ(p.x, 100.0f);
    EXPECT_FLOAT_EQ(p.y, 200.0f);
    Ball_Release(ball, BALL_STATE_LOOSE);
    Ball_GetRenderPosition(&p, ball);
    EXPECT_FLOAT_EQ(p.x, 110.0f);
    EXPECT_NEAR(p.y, 200.0f + 5.0f - 0.5f * 975.36f * 0.01f, 1e-3f);
    EXPECT_FLOAT_EQ(p.z, 280.0f);
    physics.orientation = QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
    // Two radians a second over 0.1 s is a turn of 0.2 radians about y, so q.y comes out small and
    // positive.
    physics.spinRadians = VECTOR4{0.0f, 2.0f, 0.0f, 0.0f};
    QUATERNION q;
    MATRIX4 m;
    Ball_GetRenderOrientation(&q, &m, ball);
    EXPECT_NEAR(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z, 1.0f, 1e-5f);
    EXPECT_GT(q.y, 0.0f) << "turned about y by the spin";
    EXPECT_FLOAT_EQ(m.m[3][0], 110.0f) << "translation is the render position";
}

// Works through the reasons a ball may not be taken: its state, a timed block, a flag, and the
// holder's own motion. Each reason is removed before the next is tried, so that a refusal has one
// cause.
TEST_F(Balls, PickUpRules)
{
    GameplayClock_Set(10.0f);
    ball->state = BALL_STATE_LOOSE;
    EXPECT_EQ(Ball_MayBeTaken(ball), 1);
    for (int32_t s : {BALL_STATE_PASSED, BALL_STATE_KNOCKED}) {
        ball->state = s;
        EXPECT_EQ(Ball_MayBeTaken(ball), 0) << s;
        GameSettings_GetRecord()->gameType = 7;
        GameSettings_GetRecord()->subType = 5;
        EXPECT_EQ(Ball_MayBeTaken(ball), 1) << "the dunk contest takes any ball";
        GameSettingsTest_BlankGame();
    }
    ball->state = BALL_STATE_LOOSE;
    // Blocked for half a second from 10.0, so until 10.5. The clock is then moved to 10.6, past
    // the end of the block.
    Ball_BlockPickup(ball, 0.5f);
    EXPECT_EQ(Ball_MayBeTaken(ball), 0);
    GameplayClock_Set(10.6f);
    EXPECT_EQ(Ball_MayBeTaken(ball), 1);
    ball->flags |= BALL_FLAG_NO_TAKE;
    EXPECT_EQ(Ball_MayBeTaken(ball), 0);
    ball->flags = 0;
    Ball_AttachToPlayer(ball, player);
    PLAYER_MOTION_STATE* motion = PlayerMotion_GetSlot(player);
    ASSERT_NE(motion, nullptr);
    motion->holdFlag = 0;
    EXPECT_EQ(Ball_MayBeTaken(ball), 1) << "held, but not kept by his motion";
    motion->holdFlag = 1;
    EXPECT_EQ(Ball_MayBeTaken(ball), 0) << "the holder's motion keeps the ball";
    motion->holdFlag = 0;
}

// The spot is random but must lie on the floor, between 91.44 and 213.36 cm from the point below
// the basket, measured flat. Three fixed seeds with 500 draws each make a failure repeatable, and
// the small tolerance absorbs float rounding.
TEST_F(Balls, RandomReboundSpotsLieInTheRing)
{
    const VECTOR4 basket{0.0f, 0.0f, 1272.54f, 1.0f};
    physics.position = VECTOR4{300.0f, 320.0f, 900.0f, 1.0f};
    for (uint32_t seed : {1u, 2u, 77u}) {
        Rand_GlobalSeed(seed);
        for (int32_t i = 0; i < 500; ++i) {
            VECTOR4 spot;
            Ball_ComputeReboundSpot(&spot, ball);
            const float d = std::hypot(spot.x - basket.x, spot.z - basket.z);
            ASSERT_GE(d, 91.44f - 1e-3f);
            ASSERT_LE(d, 213.36f + 1e-3f);
            ASSERT_EQ(spot.y, 0.0f);
        }
    }
}

TEST_F(Balls, PredictedReboundFromThePredictorOrTheRandomSpot)
{
    // The game clock stands at 20 while the predictor is filled from its own zero, so a landing
    // 0.5 s ahead must come back as 20.5.
    GameplayClock_Set(20.0f);
    // A missed shot dropping off the rim with no rim contact ahead: the predicted path comes down
    // through 228.6 cm after 0.5 s (the first snapshot at or below it), 50 cm nearer the court.
    BallBodyFixture_Place(&physics, {60.0f, 350.0f, 1200.0f, 1.0f}, {0.0f, 0.0f, -100.0f, 0.0f});
    ball->state = BALL_STATE_REBOUND;
    Predictor_Start(ball);
    for (int32_t i = 0; i < 6; ++i) Predictor_Advance(ball, 0.0f);  // fills 3 s ahead, clock still 0
    COURT_ACTOR stale{};
    // A local actor is planted in the slot so that its disappearance proves the assignment was
    // made again. The slot must not keep him after this case, since he lives on its stack.
    Def_SetBoxOutSlot(1, &stale);
    Ball_PredictRebound(ball);
    EXPECT_NEAR(ball->landingTime, 20.5f, 1e-4f);
    EXPECT_EQ(ball->reboundSpotState, REBOUND_SPOT_PREDICTED);
    EXPECT_NEAR(ball->reboundSpot.x, 60.0f, 0.01f);
    EXPECT_NEAR(ball->reboundSpot.z, 1150.0f, 0.01f);
    EXPECT_FLOAT_EQ(ball->reboundSpot.y, 0.0f);
    // A predicted spot runs out at the moment of landing, unlike the random spot of a scoring
    // shot, which never does.
    EXPECT_NEAR(ball->reboundSpotValidUntil, 20.5f, 1e-4f);
    EXPECT_EQ(Def_GetBoxOutSlot(1), nullptr) << "the rebound reactions ran: a fresh box-out assignment";

    // One the predictor sees drop through the hoop scores: its spot is a random one, kept.
    Predictor_Stop();
    // At rest straight above the middle of the basket, so the ball falls through the hoop without
    // touching the rim.
    BallBodyFixture_Place(&physics, {0.0f, 350.0f, 1272.54f, 1.0f});
    Predictor_Start(ball);
    for (int32_t i = 0; i < 6; ++i) Predictor_Advance(ball, 0.0f);
    ASSERT_EQ(Predictor_WillGoIn(), 1);
    Ball_PredictRebound(ball);
    EXPECT_EQ(ball->reboundSpotState, REBOUND_SPOT_PREDICTED) << "a scoring shot's random spot";
    EXPECT_EQ(ball->reboundSpotValidUntil, BALL_NEVER);

    // Without a prediction: the ball's own fall, here at once.
    Predictor_Stop();
    ball->flags |= BALL_FLAG_LANDING_NOW;
    Ball_PredictRebound(ball);
    EXPECT_FLOAT_EQ(ball->landingTime, 20.0f);
    EXPECT_EQ(ball->reboundSpotState, REBOUND_SPOT_RANDOM);
    VECTOR4 near;
    Ball_GetNearFloorPoint(ball, &near);
    EXPECT_FLOAT_EQ(near.x, ball->reboundSpot.x) << "the spot stays valid";
    ball->flags &= ~BALL_FLAG_LANDING_NOW;
    Ball_PredictRebound(ball);
    // The fall ends when the ball touches the floor, with its centre 0.11811 m up. From 3.5 m at
    // rest that is sqrt(3.38189 / 4.8768), about 0.833 s, so the landing is near 20.833.
    EXPECT_NEAR(ball->landingTime, 20.0f + std::sqrt((3.5f - 0.11811f) / 4.8768f), 1e-3f)
        << "the ball's own fall to the floor";
}

// Follows one hold from permission to release. The joints are identity matrices with the position
// in row 3, and the hands are 20 cm apart at a height of 120 cm, so the midpoint is easy to check.
TEST_F(Balls, TwoHandedHoldFollowsTheHolder)
{
    MATRIX4 joints[ACTOR_JOINT_COUNT]{};
    for (MATRIX4& j : joints)
        for (int32_t i = 0; i < 4; ++i) j.m[i][i] = 1.0f;
    joints[ACTOR_JOINT_HAND_0].m[3][0] = -10.0f;
    joints[ACTOR_JOINT_HAND_1].m[3][0] = 10.0f;
    joints[ACTOR_JOINT_HAND_0].m[3][1] = joints[ACTOR_JOINT_HAND_1].m[3][1] = 120.0f;
    MOVE_STATE move{};
    player->jointMatrices = joints;
    player->moveState = &move;
    Ball_AttachToPlayer(ball, player);
    EXPECT_EQ(Ball_MayHoldInBothHands(player), 0) << "no hold flags";
    // Both low bits are needed: 0x3 allows the hold, while 0x1 alone does not, as tried further
    // down.
    move.moveFlags = 0x3;
    EXPECT_EQ(Ball_MayHoldInBothHands(player), 1);
    EXPECT_EQ(Ball_MayHoldInBothHands(other), 0);
    Ball_HoldInBothHands();
    EXPECT_EQ(Ball_GetSpecialActionActor(), player);
    // Both hand slots fade in toward points 16.51 cm from the ball toward each hand joint (10 cm
    // aside, 15.8 up, 3.7 back from it): slot 1 toward the joint at x -10, slot 0 the one at +10.
    const float aside = 16.51f * 10.0f / std::sqrt(10.0f * 10.0f + 15.8f * 15.8f + 3.7f * 3.7f);
    // The factor is 16.51 / 19.06, so aside comes to about 8.66 cm. The slots and joints are
    // crossed: slot 1 gets x = -8.66 and slot 0 gets +8.66.
    for (int32_t hand : {0, 1}) {
        const MOVE_LIMB_REQUEST& r = move.limbRequests[hand];
        EXPECT_EQ(r.phase, LIMB_PHASE_FADING_IN) << hand;
        EXPECT_NEAR(r.target.x, hand == 1 ? -aside : aside, 1e-3f) << hand;
        EXPECT_EQ(r.attach, 0) << hand;
    }
    EXPECT_NEAR(physics.position.x, 0.0f, 1e-4f) << "midway between the hands";
    EXPECT_NEAR(physics.position.y, 120.0f - 15.8f, 1e-3f);
    // The extra bit refuses the hold although both low bits are set, yet the actor is still
    // remembered. The two answers are therefore separate and should not be merged.
    move.moveFlags = 0x20003;
    EXPECT_EQ(Ball_MayHoldInBothHands(player), 0);
    EXPECT_EQ(Ball_GetSpecialActionActor(), player) << "kept while the move keeps the ball";
    // No release is called here. Asking again with a hold flag gone is enough for the actor to be
    // forgotten.
    move.moveFlags = 0x1;
    EXPECT_EQ(Ball_MayHoldInBothHands(player), 0);
    EXPECT_EQ(Ball_GetSpecialActionActor(), nullptr) << "cleared once the hold flags go";
    Ball_HoldInBothHands();
    Ball_ReleaseBothHands();
    for (int32_t hand : {0, 1}) {
        EXPECT_EQ(move.limbRequests[hand].phase, LIMB_PHASE_OFF) << "hand " << hand << " let go at once";
        EXPECT_EQ(move.limbRequests[hand].weight, 0.0f) << hand;
    }
    EXPECT_EQ(Ball_GetSpecialActionActor(), nullptr);
    // The joints and the move are locals of this case, so the player drops them before TearDown
    // touches the actors.
    player->jointMatrices = nullptr;
    player->moveState = nullptr;
}

// Mops have a pool of two, whatever larger number is asked for, listed newest first like the
// balls. A mop hangs on the same heldProps pointer as a ball, hence the cast: what the pointer
// leads to depends on the actor's kind.
TEST_F(Balls, MopsShareTheHeldPropList)
{
    EXPECT_EQ(Mops_CreatePool(5), 2);
    MOP_RECORD* mop = Mops_GetList();
    ASSERT_NE(mop, nullptr);
    EXPECT_EQ(mop->index, 1);
    EXPECT_EQ(mop->state, 1);
    COURT_ACTOR boy{};
    boy.kind = ACTOR_KIND_MOP_BOY;
    Mop_AttachToMopBoy(mop, &boy);
    EXPECT_EQ(mop->state, 0);
    EXPECT_EQ(reinterpret_cast<MOP_RECORD*>(boy.heldProps), mop);
    EXPECT_EQ(mop->holder, &boy);
    const VECTOR4 at{250.0f, 0.0f, -100.0f, 0.0f};
    Mop_SetPosition(mop, &at);
    VECTOR4 cm, metres;
    // The transform is raw bytes, with the centimetre position at its start and the metre one 128
    // bytes in. Copying them out avoids reading the bytes through a pointer of another type. The w
    // of 0 passed in is stored as 1.
    std::memcpy(&cm, mop->transform, sizeof(cm));
    std::memcpy(&metres, mop->transform + 128, sizeof(metres));
    EXPECT_FLOAT_EQ(cm.x, 250.0f);
    EXPECT_FLOAT_EQ(cm.w, 1.0f);
    EXPECT_FLOAT_EQ(metres.x, 2.5f);
    Mops_Clear();
    EXPECT_EQ(Mops_GetList(), nullptr);
}

TEST_F(Balls, PrepareDrawSubmitsShownBalls)
{
    Ball_CreatePool(3);
    BALL_BODY blocks[3]{};
    int32_t i = 0;
    // Each ball gets a body of its own, since this pool was made without Ball_InitBodies.
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = b->nextBall) b->physics = &blocks[i++];
    Ball_SetHidden(Ball_GetList(), 1);
    Ball_ClearDrawList();
    FloorSCO_Init(0);
    Ball_PrepareDraw();
    EXPECT_EQ(Ball_GetModelsState()->count, 2) << "a draw record for each shown ball";
    EXPECT_EQ(FloorSCO_GetState()->sphereCount, 2) << "and a floor-shadow sphere";
    FloorSCO_Shutdown();
    // Without this the two records of the first pass would still be counted, and the replay check
    // could not tell them from new ones.
    Ball_ClearDrawList();
    StandIn_ClearLog();
    // A replay drawing its recorded scene places the balls itself.
    GAME_QUERIES* queries = GameQuery_Get();
    // The query table is shared by the whole program, so it is copied whole and put back at the
    // end. The check in between is an EXPECT, which lets the case run on to that restore even when
    // it fails.
    const GAME_QUERIES kept = *queries;
    queries->isReplaySceneDrawing = [] { return 1; };
    Ball_PrepareDraw();
    EXPECT_EQ(Ball_GetModelsState()->count, 0);
    *queries = kept;
}

}  // namespace
