// The defender bite and the paired steal in live play with the moves clip package: who may bite
// and how the pair counter grows, the reach window and the direction bits, the alignment that
// refuses a defender too far from his place, and a started pair whose defender strips the ball at
// his clip's token.
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/pairedsteal.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/ballevents.h"

#include <cmath>

#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/stealexposure.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "tests/basketball/ai/loco_game_fixture.h"
#include "tests/support/player_rig.h"

namespace {

class PairedMoves : public LocomotionGame {
protected:
    void SetUp() override
    {
        LocomotionGame::SetUp();
        holder = TeamAI_GetHomeRecord()->onCourt;
        ball = Ball_GetGameBall();
        ASSERT_EQ(ball->holder, holder);
        dir = static_cast<float>(Actor_GetAttackDirection(holder));
        Place(holder, 0.0f, dir * 600.0f, dir > 0 ? 0 : 32768);
        holder->motion->current.velocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    }
    static void Place(COURT_ACTOR* a, float x, float z, ANGLE16 facing)
    {
        a->motion->current.position = VECTOR4{x, 0.0f, z, 1.0f};
        Anm_SetActorFacing(a, facing);
        a->motion->current.facing = facing;
    }
    // The away player whose bite chance against the holder is the largest, 150 cm toward the basket.
    COURT_ACTOR* Biter()
    {
        COURT_ACTOR* best = nullptr;
        float chance = -1.0f;
        for (COURT_ACTOR* d = TeamAI_GetAwayRecord()->onCourt; d != nullptr; d = Actor_NextSameSide(d)) {
            Place(d, 0.0f, dir * 750.0f, dir > 0 ? 32768 : 0);
            const float p = Mvs_GetBiteChance(holder, d);
            if (p > chance) {
                chance = p;
                best = d;
            }
            Place(d, 400.0f, 0.0f, 0);
        }
        Place(best, 0.0f, dir * 750.0f, dir > 0 ? 32768 : 0);
        return best;
    }
    // The holder plays entry 0's holder clip from its start, in a dribble his channel marks.
    const PAIRED_STEAL_ENTRY* HolderInWindow()
    {
        const PAIRED_STEAL_ENTRY* e = Mvs_GetPairedStealEntry(0);
        Anm_PlayActorAnim(holder, e->records[0].holder, 0.0f, 0.0f, 1.0f, 0, 1, 0);
        ANIM_CHANNEL* c0 = Anm_GetPlayerChannel(holder, 0);
        if (c0->script == nullptr) c0->script = kRunning;
        c0->stateFlags &= ~ANIM_STATE_HALTED;
        c0->userBits |= 0x4;
        return e;
    }
    static constexpr uint32_t kRunning[2] = {};
    COURT_ACTOR* holder = nullptr;
    BALL_RECORD* ball = nullptr;
    float dir = 1.0f;
};

TEST_F(PairedMoves, ALockedDefenderNeverBitesAndAPairThatKeepsBitingCountsUp)
{
    COURT_ACTOR* d = Biter();
    ASSERT_NE(d, nullptr);
    ASSERT_GT(Mvs_GetBiteChance(holder, d), 0.02f) << "the roster has a pair that may bite";
    for (COURT_ACTOR* p = TeamAI_GetAwayRecord()->onCourt; p != nullptr; p = Actor_NextSameSide(p)) Defense_SetMatchup(p, holder);
    Game_GetState()->defence = TeamAI_GetAwayRecord();
    BITE_PAIR_COUNTER* counter = Mvs_GetPairCounter(d->team);
    *counter = BITE_PAIR_COUNTER{};
    d->moveState->lock |= MOVE_LOCK_LOCKED;
    for (int32_t i = 0; i < 300; ++i) Mvs_StartDefenderBite(holder, 0);
    EXPECT_NE(d->moveState->current, &MoveDesc_DefenderBite);
    EXPECT_EQ(Mvs_GetPairRepeatCount(counter, holder, d), 0);
    d->moveState->lock = 0;
    int32_t bites = 0;
    for (int32_t i = 0; i < 2000 && bites < 2; ++i) {
        Mvs_StartDefenderBite(holder, i % 3);
        if (d->moveState->current != &MoveDesc_DefenderBite) continue;
        ++bites;
        EXPECT_EQ(Mvs_GetPairRepeatCount(counter, holder, d), bites);
        EXPECT_NE(d->moveState->lock & MOVE_LOCK_LOCKED, 0u) << "a bite runs locked";
        d->moveState->lock = 0;
        Mvs_StartMove(d, &MoveDesc_Stand);
    }
    EXPECT_GE(bites, 1);
    // Another pair starts again at one; the count it leaves is its own.
    COURT_ACTOR* other = Actor_NextSameSide(holder);
    EXPECT_EQ(Mvs_CountPair(counter, other, d), 1);
    EXPECT_EQ(Mvs_GetPairRepeatCount(counter, holder, d), 0);
    EXPECT_EQ(Mvs_CountPair(counter, other, d), 2);
    Game_GetState()->defence = nullptr;
}

TEST_F(PairedMoves, APairedStealWhoseDefenderStandsTooFarStartsNothingOnEitherPlayer)
{
    const PAIRED_STEAL_ENTRY* e = HolderInWindow();
    ASSERT_NE(e->records[0].holder, nullptr);
    REACH_WINDOW w{};
    ASSERT_TRUE(Mvs_GetReachWindow(holder, &w));
    EXPECT_EQ(w.phase, 0);
    EXPECT_FLOAT_EQ(w.t0, e->t0);
    COURT_ACTOR* d = TeamAI_GetAwayRecord()->onCourt;
    Place(d, 0.0f, dir * 860.0f, dir > 0 ? 32768 : 0);  // straight ahead, 2.6 m off
    const MOVE_DESCRIPTOR* before = holder->moveState->current;
    const MOVE_DESCRIPTOR* theirs = d->moveState->current;
    EXPECT_FALSE(Mvs_StartPairedSteal(holder, d, Mvs_GetPairedStealEntry(0)));
    EXPECT_EQ(holder->moveState->current, before);
    EXPECT_EQ(d->moveState->current, theirs);
    EXPECT_EQ(d->moveState->lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_FALSE(Contact_IsChained(holder, d));
    // Teammates never pair, and a holder whose clip has no reach window cannot be stripped so.
    EXPECT_FALSE(Mvs_StartPairedSteal(holder, Actor_NextSameSide(holder), Mvs_GetPairedStealEntry(0)));
    Anm_PlayActorAnim(holder, Mvs_GetPairedStealEntry(0)->records[0].defender, 0.0f, 0.0f, 1.0f, 0, 1, 0);
    EXPECT_FALSE(Mvs_GetReachWindow(holder, &w));
}

TEST_F(PairedMoves, AStartedPairStripsTheBallAtTheDefendersToken)
{
    // On the players' rig the held ball sits at the holder's hand beside his body.
    PLAYER_RIG rig;
    ASSERT_TRUE(rig.Load());
    const PAIRED_STEAL_ENTRY* e = HolderInWindow();
    COURT_ACTOR* d = TeamAI_GetAwayRecord()->onCourt;
    // Where entry 0 wants him at the window's first time: his start offset plus the travels of the
    // two clips to then.
    ANM_ROOT_SAMPLE hs{}, ds{};
    Anm_GetClipRootDelta(e->records[0].holder, &hs, 0.0f, e->t0);
    Anm_GetClipRootDelta(e->records[0].defender, &ds, 0.0f, e->t0);
    const float z = e->records[0].defenderZ - ds.z - hs.z;
    Place(d, 0.0f, dir * (600.0f + z), dir > 0 ? 32768 : 0);
    const float scales = 0.5f * (holder->scale + d->scale);
    ASSERT_TRUE(Mvs_StartPairedSteal(holder, d, Mvs_GetPairedStealEntry(0)));
    EXPECT_EQ(holder->moveState->current, &MoveDesc_PairedStealHolder);
    EXPECT_EQ(d->moveState->current, &MoveDesc_PairedStealDefender);
    EXPECT_NE(holder->moveState->lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_NE(d->moveState->lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_TRUE(Contact_IsChained(holder, d));
    EXPECT_FLOAT_EQ(holder->scale, scales);
    EXPECT_FLOAT_EQ(d->scale, scales);
    StandIn_ClearLog();
    bool stripped = false;
    ASSERT_LT(EVT_GetLastStealTime(), 0.0f);
    for (int32_t f = 0; f < 60 && !stripped; ++f) {
        game.Step();
        stripped = EVT_GetLastStealTime() >= 0.0f;
    }
    ASSERT_TRUE(stripped) << "token 18 of the defender's clip reports the steal";
    EXPECT_NE(ball->holder, holder) << "knocked out of his hands";
    // The knock leaves from the stripped hands: the holder's own body does not bounce it back.
    EXPECT_EQ(ball->lastTouched, d) << "the defender touched it last";
    EXPECT_GT(std::hypot(ball->physics->velocity.x, ball->physics->velocity.z), 100.0f);
    for (int32_t f = 0; f < 90; ++f) game.Step();
    EXPECT_NE(d->moveState->current, &MoveDesc_PairedStealDefender) << "the clip's end ends the move";
    EXPECT_FALSE(Contact_IsChained(holder, d));
}

// The steal's hand-over token gives the holder's ball to the defender as taken, reports the steal
// and marks the defender's move; a holder who lost the ball meanwhile hands nothing over.
TEST_F(PairedMoves, TheHandOverGivesTheHoldersBallToTheDefender)
{
    COURT_ACTOR* d = TeamAI_GetAwayRecord()->onCourt;
    COURT_ACTOR* other = Actor_NextSameSide(holder);
    ASSERT_NE(other, nullptr);
    Mvs_StealHandOverStep(other, d, ball, 0);
    EXPECT_EQ(ball->holder, holder) << "not the holder's ball";
    ASSERT_LT(EVT_GetLastStealTime(), 0.0f);
    Mvs_StealHandOverStep(holder, d, ball, 0);
    EXPECT_EQ(ball->holder, d);
    EXPECT_EQ(Actor_GetHeldBall(d), ball);
    EXPECT_EQ(Actor_GetHeldBall(holder), nullptr);
    EXPECT_GE(EVT_GetLastStealTime(), 0.0f) << "the steal is reported";
    EXPECT_NE(Mvs_GetRecentMark(d->moveState), 0) << "the steal marks the defender's move";
}

// A contact partner's tokens against the holder: token 18 knocks the ball loose off his hand,
// token 39 (argument 2) takes it along his facing; without the partner link nothing happens.
TEST_F(PairedMoves, APartnersTokensKnockOrTakeTheHoldersBall)
{
    COURT_ACTOR* d = TeamAI_GetAwayRecord()->onCourt;
    ASSERT_NE(d->contact, nullptr);
    Place(d, 0.0f, dir * 700.0f, dir > 0 ? 32768 : 0);
    d->contact->partner = nullptr;
    Mvs_DribbleTokenReaction(d, 18, 0);
    EXPECT_EQ(ball->holder, holder) << "not his partner";
    d->contact->partner = holder;
    Mvs_DribbleTokenReaction(d, 39, 0);
    EXPECT_EQ(ball->holder, holder) << "token 39 takes only with argument 2";
    Mvs_DribbleTokenReaction(d, 18, 0);
    EXPECT_EQ(Actor_GetHeldBall(holder), nullptr) << "knocked out of his hands";
    EXPECT_EQ(Ball_GetState(ball), BALL_STATE_LOOSE);
    EXPECT_EQ(ball->lastTouched, d);
    Ball_AttachToPlayer(ball, holder);
    ASSERT_EQ(ball->holder, holder);
    Mvs_DribbleTokenReaction(d, 39, 2);
    EXPECT_EQ(Actor_GetHeldBall(holder), nullptr);
    EXPECT_EQ(Ball_GetState(ball), BALL_STATE_LOOSE);
    ASSERT_NE(ball->physics, nullptr);
    EXPECT_LT(ball->physics->velocity.z * dir, 0.0f) << "sent on along the defender's facing, back up the court";
    d->contact->partner = nullptr;
}

// The grab of a steal counts the defender's attempt once, in live play only, until a steal move
// counts his next attempt; the take then hands him the ball.
TEST_F(PairedMoves, TheGrabStepCountsTheDefendersAttemptOncePerSteal)
{
    COURT_ACTOR* d = TeamAI_GetAwayRecord()->onCourt;
    ASSERT_NE(d->moveState, nullptr);
    STEAL_EXPOSURE* e = d->moveState->stealExposure;
    ASSERT_NE(e, nullptr);
    e->attempts = 0;
    e->grabFlag = 0;
    Place(d, 0.0f, dir * 700.0f, dir > 0 ? 32768 : 0);
    d->contact->partner = holder;
    Mvs_PairedStealGrabCheck(d);
    EXPECT_EQ(e->attempts, 1);
    Mvs_PairedStealGrabCheck(d);
    EXPECT_EQ(e->attempts, 1) << "once a steal";
    StealExposure_CountAttempt(e);
    EXPECT_EQ(e->attempts, 2);
    EXPECT_EQ(e->grabFlag, 0) << "a steal move's new attempt may grab again";
    const int32_t phase = Game_GetState()->phase;
    Game_GetState()->phase = PHASE_DEAD_BALL;
    Mvs_StealGrabStep(d);
    EXPECT_EQ(e->attempts, 2) << "no grab out of live play";
    Game_GetState()->phase = phase;
    Mvs_PairedStealTake(d);
    EXPECT_EQ(e->attempts, 3);
    EXPECT_EQ(ball->holder, d) << "the take hands him the ball";
    d->contact->partner = nullptr;
}

}  // namespace

