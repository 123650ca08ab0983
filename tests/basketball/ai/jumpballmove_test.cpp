// The jump ball in live play with the moves clip package: the move from its action code, the
// playback factor and hand height by the tossed ball, the tip off a jumper's hand and how long a
// tip counts as recent, and the table's values for heights the clips cannot reach.
#include "basketball/code/ai/jumpballmove.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/eventtypes.h"

#include "basketball/code/ai/eventquery.h"

#include <cmath>

#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/ballplace.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anminstance.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/ai/ball_body_fixture.h"
#include "tests/basketball/ai/loco_game_fixture.h"
#include "tests/support/gameplay_clock.h"

namespace {

class JumpBall : public LocomotionGame {
protected:
    void SetUp() override
    {
        LocomotionGame::SetUp();
        jumper = TeamAI_GetHomeRecord()->onCourt;
        ball = Ball_GetGameBall();
        Ball_Release(ball, BALL_STATE_KNOCKED);
        const VECTOR4 spot{0.0f, 0.0f, 0.0f, 1.0f};
        Game_SetJumpBall(&spot, jumper, TeamAI_GetAwayRecord()->onCourt, 0);
        Game_SetPhase(PHASE_TIPOFF);
        jumper->motion->current.position = VECTOR4{0.0f, 0.0f, -60.0f, 1.0f};
    }
    // The ball tossed from the centre circle to `height` cm.
    void Toss(float height)
    {
        BallBodyFixture_Place(ball->physics, {0.0f, 180.0f, 0.0f, 1.0f});
        Ball_TossUp(ball, height - 180.0f);
        ball->state = BALL_STATE_KNOCKED;
    }
    void SetNow(float t) { GameplayClock_Set(t); }
    COURT_ACTOR* jumper = nullptr;
    BALL_RECORD* ball = nullptr;
};

TEST_F(JumpBall, TheActionCodeStartsTheJumpPlayedToMeetTheTossedBall)
{
    ASSERT_NE(Mvs_GetJumpBallEntry(0)->clip, nullptr) << "the package gives the table its clips";
    EXPECT_GT(Mvs_GetJumpBallEntry(0)->t18, Mvs_GetJumpBallEntry(0)->t36);
    Toss(420.0f);
    jumper->control->requestedMove = JUMP_BALL_ACTION;
    Mvs_UpdateActor(jumper);
    ASSERT_EQ(jumper->moveState->current, &MoveDesc_JumpBall);
    EXPECT_NE(jumper->moveState->lock & MOVE_LOCK_LOCKED, 0u);
    const JUMP_BALL_PARAMS* p = Mvs_GetJumpBallParams(jumper);
    ASSERT_GE(p->entry, 0);
    EXPECT_GT(p->rate, 0.0f);
    EXPECT_LE(p->rate, JUMP_FASTEST);
    EXPECT_NEAR(p->handHeight, Mvs_JumpHeightAtRate(p->entry, jumper, p->rate), 1e-3f);
    EXPECT_EQ(jumper->contact->touchCallback, Mvs_JumpBallContact) << "his hands may tip the ball";
    EXPECT_EQ(jumper->contact->jointMask, 0x104000u);
    const JUMP_BALL_ENTRY* e = Mvs_GetJumpBallEntry(p->entry);
    EXPECT_TRUE(jumper->instance->slotA->clip == e->clip || jumper->instance->slotA->clip == e->secondClip);
    // The clip runs through its tokens: from the take-off the chosen rate, from the landing 1 again.
    bool atRate = false, reset = false;
    for (int32_t f = 0; f < 200 && jumper->moveState->current == &MoveDesc_JumpBall; ++f) {
        game.Step();
        if (jumper->moveState->current != &MoveDesc_JumpBall) break;
        const float t = jumper->instance->slotA->time, rate = jumper->instance->slotA->rate;
        if (t > e->t36 && t < e->t37 && rate == p->rate) atRate = true;
        if (t > e->t37 && rate == 1.0f) reset = true;
    }
    EXPECT_TRUE(atRate) << "token 36 set the playback rate";
    EXPECT_TRUE(reset) << "token 37 put it back";
    EXPECT_NE(jumper->moveState->current, &MoveDesc_JumpBall) << "the clip's end ends the move";
    EXPECT_EQ(jumper->contact->touchCallback, nullptr);
    EXPECT_EQ(jumper->contact->jointMask, 0u);
}

// The take-off slides the jumper so that his hand, not his feet, meets the toss: a jump played
// straight from its clip once aimed his feet at the toss point and left his hand out of reach, so
// overtime jump balls were tossed again and again for minutes.
TEST_F(JumpBall, TheTakeOffSlidesTheJumperSoThatHisHandComesUnderTheToss)
{
    const VECTOR4 starts[] = {{0.0f, 0.0f, -60.0f, 1.0f}, {45.0f, 0.0f, -40.0f, 1.0f}, {-20.0f, 0.0f, 75.0f, 1.0f}, {10.0f, 0.0f, -110.0f, 1.0f}};
    for (const VECTOR4& start : starts) {
        jumper->moveState->lock = 0;
        Mvs_StartMove(jumper, &MoveDesc_Stand);
        jumper->motion->current.position = start;
        Toss(420.0f);
        jumper->control->requestedMove = JUMP_BALL_ACTION;
        Mvs_UpdateActor(jumper);
        ASSERT_EQ(jumper->moveState->current, &MoveDesc_JumpBall) << start.x << "," << start.z;
        const JUMP_BALL_ENTRY* e = Mvs_GetJumpBallEntry(Mvs_GetJumpBallParams(jumper)->entry);
        float reach = -1.0f, height = 0.0f;
        for (int32_t f = 0; f < 200 && jumper->moveState->current == &MoveDesc_JumpBall; ++f) {
            game.Step();
            if (jumper->moveState->current != &MoveDesc_JumpBall || jumper->instance->slotA->time < e->t18) continue;
            const MATRIX4& hand = jumper->jointMatrices[ACTOR_JOINT_HAND_0];
            reach = std::hypot(hand.m[3][0], hand.m[3][2]);
            height = hand.m[3][1] - jumper->motion->current.position.y;
            break;
        }
        ASSERT_GE(reach, 0.0f) << "the clip reached the moment the hand meets the ball";
        EXPECT_GT(height, 100.0f) << "the hand is up, not at the feet";
        EXPECT_LT(reach, JUMP_TIP_REACH) << "from " << start.x << "," << start.z << ": the hand comes under the toss";
    }
}

// From the take-off the jumper's root takes the clip's height fitted by the height fraction, so at
// the moment the hand meets the ball it is at the height his jump was planned for: a toss above
// the clip's own reach lifts him higher than the clip rises (to his reach at most), and a jump at
// the fastest rate, for a ball still far above, is held lower.
TEST_F(JumpBall, TheTakeOffLiftsTheJumperSoThatHisHandIsAtThePlannedHeight)
{
    for (float toss : {300.0f, 360.0f, 520.0f}) {
        jumper->moveState->lock = 0;
        Mvs_StartMove(jumper, &MoveDesc_Stand);
        jumper->motion->current.position = VECTOR4{0.0f, 0.0f, -60.0f, 1.0f};
        Toss(toss);
        jumper->control->requestedMove = JUMP_BALL_ACTION;
        Mvs_UpdateActor(jumper);
        ASSERT_EQ(jumper->moveState->current, &MoveDesc_JumpBall) << toss;
        const JUMP_BALL_PARAMS* p = Mvs_GetJumpBallParams(jumper);
        const JUMP_BALL_ENTRY* e = Mvs_GetJumpBallEntry(p->entry);
        float hand = -1.0f, root = 0.0f;
        for (int32_t f = 0; f < 200 && jumper->moveState->current == &MoveDesc_JumpBall; ++f) {
            game.Step();
            if (jumper->moveState->current != &MoveDesc_JumpBall || jumper->instance->slotA->time < e->t18) continue;
            hand = jumper->jointMatrices[ACTOR_JOINT_HAND_0].m[3][1];
            root = jumper->motion->current.position.y;
            break;
        }
        ASSERT_GE(hand, 0.0f) << toss << ": the clip reached the moment the hand meets the ball";
        EXPECT_NEAR(hand, p->handHeight, 15.0f) << "toss to " << toss << " (height fraction " << p->heightFraction << ")";
        const float own = jumper->scale * (e->root18 - e->root36);
        if (p->heightFraction > 1.05f) {
            EXPECT_GT(root, own) << toss << ": lifted above the clip's own rise";
        } else if (p->heightFraction < 0.95f) {
            EXPECT_LT(root, own) << toss << ": held below it";
        }
    }
}

TEST_F(JumpBall, ATouchWithinReachTipsTheBallAlongTheTipDirectionAndATipCountsAsRecentForASecondAndAHalf)
{
    Toss(420.0f);
    jumper->control->requestedMove = JUMP_BALL_ACTION;
    Mvs_UpdateActor(jumper);
    ASSERT_EQ(jumper->moveState->current, &MoveDesc_JumpBall);
    JUMP_BALL_PARAMS* p = Mvs_GetJumpBallParams(jumper);
    // Far from the hand: ignored.
    const MATRIX4& hand = jumper->jointMatrices[ACTOR_JOINT_HAND_0];
    BallBodyFixture_Place(ball->physics, {hand.m[3][0], hand.m[3][1] + 60.0f, hand.m[3][2], 1.0f});
    EXPECT_EQ(Mvs_JumpBallContact(jumper, ball, nullptr, nullptr, nullptr), 2);
    EXPECT_EQ(ball->state, BALL_STATE_KNOCKED);
    BallBodyFixture_Place(ball->physics, {hand.m[3][0], hand.m[3][1] + 20.0f, hand.m[3][2], 1.0f});
    SetNow(20.0f);
    StandIn_ClearLog();
    EXPECT_EQ(Mvs_JumpBallContact(jumper, ball, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(ball->state, BALL_STATE_LOOSE);
    EXPECT_EQ(ball->holder, nullptr);
    EXPECT_NE(ball->flags & 0x4000u, 0u);
    const VECTOR4& v = ball->physics->velocity;
    EXPECT_NEAR(v.y, 213.36f, 1e-2f);
    EXPECT_NEAR(std::hypot(v.x, v.z), std::fabs(p->tipSpeed), 0.05f);
    EXPECT_EQ(Math_Atan2ToAngle(v.x, v.z) & 0xFFFF, p->tipDirection & 0xFFFF);
    const GAME_EVENT* tip = EventLog_FindLatestOfType(EVENT_BALL_TIPPED);
    ASSERT_NE(tip, nullptr) << "the tip is logged for the pick-up's outcome";
    EXPECT_EQ(tip->player1, Actor_GetRosterPlayer(jumper));
    EXPECT_EQ(jumper->contact->touchCallback, nullptr) << "one tip a jump";
    // Out of the move, the tip still counts for 1.5 s.
    jumper->moveState->lock = 0;
    Mvs_StartMove(jumper, &MoveDesc_Stand);
    SetNow(21.4f);
    EXPECT_TRUE(Mvs_IsKind4Recent());
    SetNow(21.6f);
    EXPECT_FALSE(Mvs_IsKind4Recent());
}

TEST_F(JumpBall, AtOrBelowTheTokenHeightsTheClipPlaysFastestAndSoDoesAJumpThatMeetsNoBall)
{
    const JUMP_BALL_ENTRY* e = Mvs_GetJumpBallEntry(3);
    const float s = jumper->scale;
    const float floor = s * e->root36 + s * e->hand18.y;
    for (float h : {floor, floor - 1.0f, floor - 100.0f, 0.0f, -50.0f})
        EXPECT_EQ(Mvs_GetJumpTimeScale(3, jumper, h), JUMP_FASTEST) << h;
    EXPECT_LT(Mvs_GetJumpTimeScale(3, jumper, floor + 200.0f), JUMP_FASTEST);
    // The ball lies on the floor: every candidate height is skipped.
    BallBodyFixture_Place(ball->physics, {0.0f, 11.811f, 0.0f, 1.0f});
    float rate = 0.0f, height = 0.0f;
    Mvs_GetJumpRateAndHeight(jumper, 3, &rate, &height);
    EXPECT_EQ(rate, JUMP_FASTEST);
    EXPECT_FLOAT_EQ(height, Mvs_JumpHeightAtRate(3, jumper, JUMP_FASTEST));
    EXPECT_TRUE(Mvs_JumpBallInReach(jumper)) << "a ball on the floor is low enough";
    Toss(3000.0f);
    EXPECT_FALSE(Mvs_JumpBallInReach(jumper)) << "one tossed to the rafters is not";
    // The reach by rating and scale.
    const float reach = Mvs_GetJumpReach(jumper);
    EXPECT_GT(reach, 250.0f);
    EXPECT_LT(reach, 450.0f);
}

}  // namespace
