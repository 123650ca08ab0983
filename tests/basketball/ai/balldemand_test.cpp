/*
 * Takes the ball-demand move through its life on three hand-built actors: choosing it, starting
 * it, and the ways a participant leaves it. The fixture registers one animation set, and a choice
 * fills a solution with the candidate row, the actors and the playback speed. Starting that
 * solution puts the player and his defender into the move and links them in a ring, which the
 * tests read to see who is still taking part. The update, animation-over and user-release calls
 * then act on that ring. The ball pool, the actor list and the registered sets are global, so the
 * fixture has to undo them after a test.
 */
#include "basketball/code/ai/balldemand.h"

#include <gtest/gtest.h>

#include "tests/basketball/ai/face_fixture.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/anmactor.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/defence_setup.h"
#include "tests/basketball/actor_fixture.h"
#include "basketball/code/ai/crash.h"
#include "basketball/code/ai/rebound.h"
#include "basketball/code/ai/behaviour.h"
#include "tests/common/animation/clip_fixture.h"

namespace {

// Set() merely reinterprets this memory, so the count followed by the entries must keep the layout
// that readers of SYNC_ANIM_SET expect.
struct TEST_SET {
    uint32_t count;
    ANM_CLIP_SET_ENTRY entries[SYNC_MAX_PARTICIPANTS];
    const SYNC_ANIM_SET* Set() const { return reinterpret_cast<const SYNC_ANIM_SET*>(this); }
};

// The player (0), his defender (1) and a ball holder far up the court (2).
class BallDemandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        SetFrameTime(1.0f / 30.0f);
        // No pool players left by an earlier test: one still playing a clip at our clip's address
        // would count our set as in use.
        Actor_CreatePlayers(0, 0);
        // Links the actors into one list, 0 to 1 to 2, and ties each to a roster record and a game
        // record that point at one another. The playback speed is read through this chain, and the
        // rating test cuts it by zeroing the owner.
        for (int32_t i = 0; i < 3; ++i) {
            a[i].moveState.current = &MoveDesc_Stand;
            a[i].actor.contact = &contacts[i];
            a[i].actor.index = i;
            a[i].actor.nextActor = i + 1 < 3 ? &a[i + 1].actor : nullptr;
            a[i].actor.owner = reinterpret_cast<intptr_t>(&roster[i]);
            roster[i].gameRecord = &records[i];
            records[i].rosterPlayer = &roster[i];
        }
        Actor_SetAllActors(&a[0].actor);
        // The pool has to exist before the game ball can be fetched from it and given a body and a
        // holder.
        Ball_CreatePool(1);
        ball = Ball_GetGameBall();
        ball->physics = &physics;
        ball->holder = &a[2].actor;
        ball->state = 1;
        a[2].motion.current.position = {0.0f, 0.0f, -1200.0f, 1.0f};
        // Without this matchup the player has no defender and the move cannot be chosen.
        DefenceSetup_Matchup(&a[1].actor, &a[0].actor);
        clip = std::make_unique<CLIP_MEMORY>(ClipWriter_Write(ClipFixture_OneSecond()));
        // Participant 1 stands 100 cm in front of the player, facing him.
        const uint32_t loaded = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clip->Loaded()));
        set.count = 2;
        set.entries[0] = {loaded, 0.0f, 0.0f, 0};
        // Angles are 16 bits to the full turn, so 0x8000 is half a turn: the second participant
        // looks back at the first.
        set.entries[1] = {loaded, 0.0f, 100.0f, 0x8000};
        // The one set registered, so a successful choice must come from row 0 of the ball form.
        Mvs_SetBallDemandSet(BALL_DEMAND_FORM_BALL, 0, 0, set.Set());
    }
    void TearDown() override
    {
        // The registered sets belong to the move code and would outlast the fixture, while the set
        // and its clip die with it; they are withdrawn first.
        for (int32_t form = 0; form < 2; ++form) {
            for (int32_t row = 0; row < BALL_DEMAND_BASKET_ROWS; ++row) {
                Mvs_SetBallDemandSet(form, row, 0, nullptr);
                Mvs_SetBallDemandSet(form, row, 1, nullptr);
            }
        }
        // The holder and the body are members of this fixture, so the ball lets go of them before
        // its pool is released.
        ball->holder = nullptr;
        ball->physics = nullptr;
        Ball_ReleasePool();
        Actor_ClearAllActors();
        DefenceSetup_Clear();
        TimerRoot_Clear();
        StandIn_Reset();
    }
    // The player and the defender `separation` in front of him, facing each other about a point
    // 800 cm up the court toward the attacked basket; the ball ahead of them.
    void Pair(float separation)
    {
        // Toward the basket a player without a side attacks.
        const float d = static_cast<float>(Actor_GetAttackDirection(&a[0].actor));
        // A separation of 100 puts the player at 750 cm and the defender at 850 cm toward the
        // basket, with the ball at 1000 cm and its holder 1200 cm the other way. The factor d
        // mirrors the scene when the attack runs toward -z.
        a[0].motion.current.position = {0.0f, 0.0f, d * (800.0f - separation * 0.5f), 1.0f};
        a[1].motion.current.position = {0.0f, 0.0f, d * (800.0f + separation * 0.5f), 1.0f};
        Anm_SetActorFacing(&a[0].actor, d > 0.0f ? 0 : 0x8000);
        Anm_SetActorFacing(&a[1].actor, d > 0.0f ? 0x8000 : 0);
        physics.position = {0.0f, 100.0f, d * 1000.0f, 1.0f};
        a[2].motion.current.position = {0.0f, 0.0f, d * -1200.0f, 1.0f};
    }
    bool InDemand(int32_t i) const { return a[i].moveState.current == &MoveDesc_BallDemand; }
    // Compares kinds rather than descriptors, so a player who has gone into another stand of the
    // same kind still counts as standing.
    bool Standing(int32_t i) const
    {
        const MOVE_DESCRIPTOR* d = a[i].moveState.current;
        return d != nullptr && d != &MoveDesc_BallDemand && Move_KindOf(d->kind) == Move_KindOf(MoveDesc_Stand.kind);
    }
    // Takes the words in the order Mvs_StartBallDemand does, second before first;
    // Mvs_GetBallDemandWord reads the first at index 0 and the second at index 1.
    SYNC_MOVE_SOLUTION Started(int32_t second, int32_t first)
    {
        Pair(100.0f);
        SYNC_MOVE_SOLUTION s{};
        // EXPECT rather than ASSERT, because gtest's fatal checks can be used only in functions
        // that return void.
        EXPECT_TRUE(Mvs_ChooseBallDemand(&a[0].actor, &s));
        EXPECT_EQ(Mvs_StartBallDemand(&s, second, first), 1);
        return s;
    }
    TEST_ACTOR a[3];
    CONTACT_RECORD contacts[3]{};
    PLAYER_RECORD roster[3]{};
    PLAYER_GAME_RECORD records[3]{};
    BALL_BODY physics{};
    BALL_RECORD* ball = nullptr;
    TEST_SET set{};
    // Owns the memory whose address the set's entries carry, so it must live as long as the set is
    // registered.
    std::unique_ptr<CLIP_MEMORY> clip;
};

TEST_F(BallDemandTest, PlaybackSpeedRunsFromThreeQuartersToOnePointOneFiveByRating)
{
    // The expected speed is 0.75 + 0.4 * rating / 99, which gives about 0.952 for a rating of 50.
    struct CASE {
        int32_t rating;  // the cached effective rating of slot 21 (below 1: none)
        float speed;
    } cases[] = {{99, 1.15f}, {1, 0.75f + 0.4f / 99.0f}, {50, 0.75f + 0.4f * 50.0f / 99.0f}};
    for (const CASE& c : cases) {
        // Filling the cache directly fixes the effective rating, so the result does not hang on
        // how ratings are worked out.
        records[0].ratingCache[21] = c.rating;
        EXPECT_FLOAT_EQ(Mvs_GetBallDemandSpeed(&a[0].actor), c.speed) << c.rating;
    }
    // No game record reads as rating 0.
    a[0].actor.owner = 0;
    EXPECT_FLOAT_EQ(Mvs_GetBallDemandSpeed(&a[0].actor), 0.75f);

    records[0].ratingCache[21] = 99;
    a[0].actor.owner = reinterpret_cast<intptr_t>(&roster[0]);
    Pair(100.0f);
    SYNC_MOVE_SOLUTION s{};
    ASSERT_TRUE(Mvs_ChooseBallDemand(&a[0].actor, &s));
    // The speed travels with the solution and becomes the rate of the clip at the start, which the
    // last check reads from the playing slot.
    EXPECT_FLOAT_EQ(s.placement.speed, 1.15f);
    ASSERT_EQ(Mvs_StartBallDemand(&s, 0, 1), 1);
    EXPECT_FLOAT_EQ(a[0].instance.slotA->rate, 1.15f);
}

TEST_F(BallDemandTest, NoDefenderNoSetOrNoBallHolderChoosesNothing)
{
    Pair(100.0f);
    SYNC_MOVE_SOLUTION s{};
    ASSERT_TRUE(Mvs_ChooseBallDemand(&a[0].actor, &s));
    EXPECT_EQ(s.candidate, &Mvs_GetBallDemandTable(BALL_DEMAND_FORM_BALL, nullptr)[0]);
    EXPECT_EQ(s.placement.actors[1], &a[1].actor);

    // Breaks one condition at a time; the matchup and the holder are put back before the next is
    // tried, so a refusal has a single cause.
    DefenceSetup_Matchup(&a[1].actor, nullptr);
    EXPECT_FALSE(Mvs_ChooseBallDemand(&a[0].actor, &s));
    DefenceSetup_Matchup(&a[1].actor, &a[0].actor);

    ball->holder = nullptr;  // the end point must lie away from a holder
    EXPECT_FALSE(Mvs_ChooseBallDemand(&a[0].actor, &s));
    ball->holder = &a[2].actor;

    Mvs_SetBallDemandSet(BALL_DEMAND_FORM_BALL, 0, 0, nullptr);
    EXPECT_FALSE(Mvs_ChooseBallDemand(&a[0].actor, &s));
    EXPECT_FALSE(Mvs_ChooseBallDemand(nullptr, &s));
    EXPECT_FALSE(Mvs_ChooseBallDemand(&a[0].actor, nullptr));
}

TEST_F(BallDemandTest, ACostUpToFiveHundredIsAcceptedAndAboveIsNot)
{
    EXPECT_TRUE(Mvs_IsBallDemandCostAccepted(500.0f));
    EXPECT_FALSE(Mvs_IsBallDemandCostAccepted(std::nextafter(500.0f, 1e9f)));
    EXPECT_FALSE(Mvs_IsBallDemandCostAccepted(FLT_MAX));
    // NaN fails every ordered comparison, so acceptance has to ask whether the cost is at or below
    // the limit; asking whether it is above would let NaN through.
    EXPECT_FALSE(Mvs_IsBallDemandCostAccepted(NAN));

    // The pair stands farther apart than the set: the cost grows with the gap, a quarter of it.
    // The defender steps back a float step at a time: the last cost at or below 500 still
    // chooses, the first above it does not.
    SYNC_MOVE_REQUEST request{};
    request.actors[0] = &a[0].actor;
    request.actors[1] = &a[1].actor;
    request.constraints[0].kind = 2;
    const SYNC_MOVE_CANDIDATE* table = Mvs_GetBallDemandTable(BALL_DEMAND_FORM_BALL, nullptr);
    // Costs the pair directly, because Mvs_ChooseBallDemand answers only yes or no. The ball's
    // position is read at the call, after Pair has moved it.
    auto cost = [&]() {
        request.constraints[0].point = physics.position;
        SYNC_MOVE_SOLUTION s{};
        return SyncMove_ChooseBest(table, BALL_DEMAND_BALL_ROWS, &request, &s);
    };
    // The set wants 100 cm between the two, so this gap is 1999.9 cm too wide and costs about a
    // quarter of that, 499.975, just under the limit.
    Pair(2099.9f);
    float& z = a[1].motion.current.position.z;
    // The defender stands on the basket's side of the player, so stepping his z along the attack
    // direction widens the gap.
    const float away = Actor_GetAttackDirection(&a[0].actor) > 0 ? 1e9f : -1e9f;
    float c = cost();
    ASSERT_LT(c, 500.0f);
    float last = z;
    // Near 1850 a float step is about 0.00012 cm, so the missing 0.1 cm takes some 820 steps; the
    // limit on steps only keeps a cost that stops growing from looping on.
    for (int32_t steps = 0; steps < 200000 && c <= 500.0f; ++steps) {
        last = z;
        z = std::nextafter(z, away);
        c = cost();
    }
    ASSERT_GT(c, 500.0f);
    SYNC_MOVE_SOLUTION s{};
    EXPECT_FALSE(Mvs_ChooseBallDemand(&a[0].actor, &s));
    // Holds the z from just before the last step, the farthest position reached whose cost was
    // still within the limit.
    z = last;
    EXPECT_LE(cost(), 500.0f);
    EXPECT_TRUE(Mvs_ChooseBallDemand(&a[0].actor, &s));
}

TEST_F(BallDemandTest, EveryParticipantHoldsBothWordsAndOnlyTheLeaderDemands)
{
    // Two different words, so a swap of first and second would show.
    Started(7, 3);
    ASSERT_TRUE(InDemand(0));
    ASSERT_TRUE(InDemand(1));
    EXPECT_EQ(Mvs_GetBallDemandWord(&a[0].actor, 0), 3);
    EXPECT_EQ(Mvs_GetBallDemandWord(&a[0].actor, 1), 7);
    EXPECT_EQ(Mvs_GetBallDemandWord(&a[1].actor, 0), 3);
    EXPECT_EQ(Mvs_GetBallDemandWord(&a[1].actor, 1), 7);
    EXPECT_EQ(Mvs_IsDemandingBall(&a[0].actor), 1);
    EXPECT_EQ(Mvs_IsDemandingBall(&a[1].actor), 0);  // the defender is no leader
    EXPECT_EQ(Mvs_HasBothDemandWords(&a[0].actor), 1);
    EXPECT_EQ(Mvs_IsDemandingBall(&a[2].actor), 0);
    // The words are numbered 0 and 1; an index past them reads as 0.
    EXPECT_EQ(Mvs_GetBallDemandWord(&a[0].actor, 2), 0);
}

TEST_F(BallDemandTest, AZeroFirstWordDemandsNothing)
{
    // The second word is set, yet neither query reports a demand: a non-zero second word does not
    // make up for a first word of 0.
    Started(7, 0);
    EXPECT_EQ(Mvs_IsDemandingBall(&a[0].actor), 0);
    EXPECT_EQ(Mvs_HasBothDemandWords(&a[0].actor), 0);
}

TEST_F(BallDemandTest, TheStanceEndsForEveryoneWhenTheBallLeavesTheHands)
{
    struct CASE {
        int32_t state;
        bool ends;
    } cases[] = {{0, false}, {1, false}, {2, true}, {3, true}, {4, true}, {5, false},
                 {6, false}, {7, true}, {8, true}, {9, true}};
    for (const CASE& c : cases) {
        Started(1, 1);
        ball->state = c.state;
        // Only the player is updated, yet the defender is expected to stand as well: one
        // participant's update ends the stance for both.
        Mvs_BallDemandUpdate(&a[0].actor);
        EXPECT_EQ(Standing(0), c.ends) << c.state;
        EXPECT_EQ(Standing(1), c.ends) << c.state;
        ball->state = 1;
        // Where the stance went on, both are still in the move; the locks are cleared and both put
        // back to standing so that the next case starts fresh.
        a[0].moveState.lock = a[1].moveState.lock = 0;
        Mvs_StartMoveWithParams(&a[0].actor, &MoveDesc_Stand, nullptr);
        Mvs_StartMoveWithParams(&a[1].actor, &MoveDesc_Stand, nullptr);
    }
}

TEST_F(BallDemandTest, TheAskingBehaviourGoneTheLeaderLeavesTheRing)
{
    // He goes up for the rebound now, crashing the boards or boxing out his man.
    for (const BHV_STATE* rebound : {&Bhv_CrashBoardsState, &BoxOut}) {
        Started(1, 1);
        BHV_STACK stack{};
        a[0].actor.behaviours = &stack;
        Bhv_Push(&a[0].actor, rebound);
        Mvs_BallDemandUpdate(&a[0].actor);
        EXPECT_EQ(a[0].moveState.lock & MOVE_LOCK_LOCKED, 0u);  // free for the behaviour's next move
        // A participant whose next is himself is alone. In a ring of two, the leader's going
        // leaves the defender linked to himself as well.
        EXPECT_EQ(SyncMove_GetParams(&a[0].actor)->next, &a[0].actor);
        EXPECT_EQ(SyncMove_GetParams(&a[1].actor)->next, &a[1].actor);
        // The stack is local to this pass of the loop, so the actor must not keep pointing at it.
        a[0].actor.behaviours = nullptr;
        for (int32_t i = 0; i < 2; ++i) Mvs_StandActor(&a[i].actor);
    }
}

TEST_F(BallDemandTest, ADefenderBreaksOutWithAHardStickAwayOrActionBitZero)
{
    // The stick has to be at least 0.8 and point more than a quarter turn from the defender's
    // motion: 0x4001 and 0xBFFF leave, while 0x4000 and 0xC000, exactly a quarter turn to either
    // side, stay. Action bit 0 replaces the direction test but not the hard stick, so 0.5 with the
    // bit stays.
    struct CASE {
        float stick;
        ANGLE16 heading;  // the defender moves along 0
        uint32_t actionBits;
        bool leaves;
    } cases[] = {
        {0.8f, 0x4001, 0, true},   {0.8f, 0x4000, 0, false}, {0.79f, 0x8000, 0, false},
        {0.9f, 0, 0x1, true},      {0.5f, 0, 0x1, false},    {1.0f, 0xC000, 0, false},
        {1.0f, 0xBFFF, 0, true},
    };
    for (const CASE& c : cases) {
        Started(1, 1);
        // On the side that defends now (a reset game state if neither does).
        a[1].actor.team = TeamAI_GetAwayRecord();
        if (!Player_IsOnDefense(&a[1].actor)) a[1].actor.team = TeamAI_GetHomeRecord();
        if (!Player_IsOnDefense(&a[1].actor)) {
            Game_Reset();
            a[1].actor.team = TeamAI_GetAwayRecord();
        }
        // Motion along +z is heading 0, the direction the headings in the table are measured from.
        a[1].motion.velocityRing.averageZ = 100.0f;
        a[1].control.desiredSpeed = c.stick;
        a[1].control.desiredHeading = c.heading;
        a[1].control.stateBits = c.actionBits;
        Mvs_BallDemandUpdate(&a[1].actor);
        EXPECT_EQ(SyncMove_GetParams(&a[1].actor)->next == &a[1].actor, c.leaves) << c.stick << " " << c.heading;
        a[0].moveState.lock = a[1].moveState.lock = 0;
        Mvs_StartMoveWithParams(&a[0].actor, &MoveDesc_Stand, nullptr);
        Mvs_StartMoveWithParams(&a[1].actor, &MoveDesc_Stand, nullptr);
        a[1].control = CONTROL_RECORD{};
        // The cleared record would read as controller 0, which is a user's pad; -1 gives the
        // defender back to the computer.
        a[1].control.controllerIndex = -1;
    }
    // An attacker keeps his stance whatever his stick does.
    Started(1, 1);
    // The side opposite the defender's, so the same hard stick and action bit are now tried on an
    // attacker.
    a[0].actor.team = a[1].actor.team == TeamAI_GetAwayRecord() ? TeamAI_GetHomeRecord() : TeamAI_GetAwayRecord();
    a[0].control.desiredSpeed = 1.0f;
    a[0].control.desiredHeading = 0x8000;
    a[0].control.stateBits = 0x1;
    Mvs_BallDemandUpdate(&a[0].actor);
    EXPECT_EQ(SyncMove_GetParams(&a[0].actor)->next, &a[1].actor);
}

TEST_F(BallDemandTest, TheLeaderNearTheClipsEndResetsHisReaction)
{
    Started(1, 1);
    const ACTOR_FACES faces({&a[0].actor, &a[1].actor});
    for (COURT_ACTOR* t : {&a[0].actor, &a[1].actor}) {
        ASSERT_TRUE(Expr_SetState(Expr_GetState(EXPR_THIRD), t));  // a face other than the idle one, unheld
    }
    // The defender's update comes first and must leave both faces alone; the leader's then resets
    // his own. Even at the slowest tested speed, 0.75, the clip lasts about 1.33 s and so is near
    // its end from the start.
    Mvs_BallDemandUpdate(&a[1].actor);
    Mvs_BallDemandUpdate(&a[0].actor);  // a one-second clip: less than two seconds left
    EXPECT_EQ(Expr_GetStateNumber(&a[0].actor), EXPR_IDLE) << "the leader's reaction goes back to idle";
    EXPECT_NE(Expr_GetStateNumber(&a[1].actor), EXPR_IDLE) << "the other keeps his";
}

TEST_F(BallDemandTest, ClipNearEndCountsAtTheClipsRate)
{
    Started(1, 1);
    ANM_CLIP_SLOT* slot = a[0].instance.slotA;
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(Mvs_IsClipNearEnd(&a[0].actor), 1);
    slot->rate = 0.25f;  // one clip second is four seconds
    slot->time = 0.0f;
    EXPECT_EQ(Mvs_IsClipNearEnd(&a[0].actor), 0);
    // The 0.4 s of clip left take 0.4 / 0.25 = 1.6 s to play, under the two-second limit; at time
    // 0 it was 4 s.
    slot->time = 0.6f;
    EXPECT_EQ(Mvs_IsClipNearEnd(&a[0].actor), 1);
    EXPECT_EQ(Mvs_IsClipNearEnd(&a[2].actor), 0);  // no clip
}

TEST_F(BallDemandTest, ASideHasADemandWhileOneOfItsPlayersRunsTheMove)
{
    TEAM_AI_RECORD side{};
    side.onCourt = &a[2].actor;
    // The side's list runs from actor 2 to actor 0, so the demand is found only by walking past
    // the first player.
    a[2].actor.listLinkB = reinterpret_cast<intptr_t>(&a[0].actor);
    EXPECT_EQ(Mvs_SideHasBallDemand(&side), 0);
    // Both words are 0 and the side still counts as having a demand: running the move is enough,
    // whatever the words say.
    Started(0, 0);
    EXPECT_EQ(Mvs_SideHasBallDemand(&side), 1);
    EXPECT_EQ(Mvs_SideHasBallDemand(nullptr), 0);
    EXPECT_EQ(Mvs_BallDemandNever(&a[0].actor), 0);
}

TEST_F(BallDemandTest, OnlyAUserLeavesByTheClipsReleaseToken)
{
    Started(1, 1);
    Mvs_BallDemandUserRelease(&a[0].actor);  // the computer's
    EXPECT_EQ(SyncMove_GetParams(&a[0].actor)->next, &a[1].actor);
    // A controller index of 0 or more makes him a user's player; the same call that did nothing
    // above now takes him out of the ring and unlocks him.
    a[0].control.controllerIndex = 0;
    Mvs_BallDemandUserRelease(&a[0].actor);
    EXPECT_EQ(SyncMove_GetParams(&a[0].actor)->next, &a[0].actor);
    EXPECT_EQ(a[0].moveState.lock & MOVE_LOCK_LOCKED, 0u);
}

TEST_F(BallDemandTest, AnimationOverLeavesTheRingAndTheEndFreesTheContact)
{
    Started(1, 1);
    // Checked while the move runs, so that the cleared flag below is known to come from its end.
    EXPECT_NE(contacts[0].flags & CONTACT_FLAG_ANCHORED, 0u);
    Mvs_BallDemandAnimOver(&a[0].actor);
    EXPECT_FALSE(InDemand(0));
    EXPECT_EQ(contacts[0].flags & CONTACT_FLAG_ANCHORED, 0u);
    // Only the leader's animation is over: the defender stays in the move, alone in his ring.
    EXPECT_TRUE(InDemand(1));
    EXPECT_EQ(SyncMove_GetParams(&a[1].actor)->next, &a[1].actor);
}

TEST_F(BallDemandTest, AnUnusableSolutionStartsNobody)
{
    Pair(100.0f);
    SYNC_MOVE_SOLUTION s{};
    ASSERT_TRUE(Mvs_ChooseBallDemand(&a[0].actor, &s));
    // With a participant gone after the choice, the start must refuse as a whole and not put the
    // remaining player into the move by himself.
    s.placement.actors[1] = nullptr;
    EXPECT_EQ(Mvs_StartBallDemand(&s, 5, 5), 0);
    EXPECT_FALSE(InDemand(0));
    EXPECT_EQ(Mvs_StartBallDemand(nullptr, 5, 5), 0);
}

// Needs no actors: the tables are read as they stand, without the fixture.
TEST(BallDemandTables, RowsCarryTheEndTestsAndTheirSectors)
{
    int32_t count = 0;
    const SYNC_MOVE_CANDIDATE* ball = Mvs_GetBallDemandTable(BALL_DEMAND_FORM_BALL, &count);
    ASSERT_EQ(count, BALL_DEMAND_BALL_ROWS);
    for (int32_t i = 0; i < count; ++i) {
        EXPECT_EQ(ball[i].flags & 0x03C00000u, 0x03C00000u) << i;
        // Bits 4 to 11 carry one bit per sector: flags of 0x20 give 0x2, which is sector 1. A ball
        // row names exactly one, and the mask 0x90 covers sectors 4 and 7.
        const uint32_t sectors = (ball[i].flags >> 4) & 0xFFu;
        EXPECT_EQ(std::popcount(sectors), 1) << i;
        EXPECT_EQ(sectors & 0x90u, 0u) << i;  // never sector 4 or 7
        EXPECT_EQ(ball[i].roles[0].selector, 1);
        EXPECT_EQ(ball[i].roles[1].selector, 2);
        EXPECT_EQ(ball[i].roles[2].selector, 0);
        EXPECT_GE(ball[i].entryTime, 0.0f);
        EXPECT_LE(ball[i].entryTime, 2.3f);
    }
    const SYNC_MOVE_CANDIDATE* basket = Mvs_GetBallDemandTable(BALL_DEMAND_FORM_BASKET, &count);
    ASSERT_EQ(count, BALL_DEMAND_BASKET_ROWS);
    for (int32_t i = 0; i < count; ++i) {
        EXPECT_EQ(basket[i].roles[2].selector, 7);
        EXPECT_EQ(basket[i].roles[3].selector, 11);
        // Basket rows are checked on bits 12 to 19 instead, where one sector or several may be set
        // but not none.
        EXPECT_NE((basket[i].flags >> 12) & 0xFFu, 0u) << i;
        EXPECT_LE(basket[i].entryTime, 4.0f);
    }
}

}  // namespace
