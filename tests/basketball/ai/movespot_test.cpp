// Move to a spot on the headless game's own players: arrival, speed classes and their switch,
// the sprint near the target, keeping level with the ball handler, the juke of a fast holder and
// the hand-over to team play.
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/teamplayqueries.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/holderstates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamsituation.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"
#include "tests/support/moves_package.h"

namespace {

// The two exact results that the run's update is compared with: no flags while he is still on his
// way, and pop together with rerun once the run is over.
constexpr int32_t kMoved = 0;
constexpr int32_t kDone = BHV_RESULT_POP | BHV_RESULT_RERUN;

// Puts the holder and one team mate alone on a cleared floor and drives the run by calling its
// update directly. No behaviour loop acts on the returned flags, so a finished run stays on the
// stack until Bhv_ClearAll takes it off.
class MoveToSpot : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.StartLive());
        holder = TeamAI_GetHomeRecord()->onCourt;
        runner = Actor_NextSameSide(holder);
        // Everyone else far off (the officials stand on the other half), so nobody steers round anybody.
        float x = -600.0f;
        // The step of 120 cm is taken for the holder and the runner too, so the row keeps gaps
        // where they were skipped.
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a), x += 120.0f)
            if (a != holder && a != runner) Motion_PlaceActor(a, 0, x, -1300.0f);
        Motion_PlaceActor(holder, 0, 600.0f, 0.0f);
        Motion_PlaceActor(runner, 0, 0.0f, 600.0f);
        // The stack starts empty, so the state that StartAt pushes is the top one whose data
        // Update reads.
        Bhv_ClearAll(runner);
    }
    // Starts the state toward a point `dist` cm ahead of the runner and runs one update.
    int32_t StartAt(float dist, int32_t cls, int32_t next = 0, float switchDist = SPOT_NEVER_SWITCH, int32_t keepUp = 0)
    {
        // The target is laid out along +x from where the runner stands now. From SetUp's x of 0
        // the target's x equals the distance itself, so values such as 76.19 reach the update
        // without a rounding error from an offset.
        VECTOR4 at{};
        Actor_GetFloorPosition(runner, &at);
        target = VECTOR4{at.x + dist, 0.0f, at.z, 1.0f};
        EXPECT_EQ(Bhv_StartMoveToSpot(runner, &target, cls, next, switchDist, keepUp), 1);
        return Update();
    }
    // Needs a run on top of the stack, because the top entry's data is passed on without checking
    // which state it belongs to.
    int32_t Update() { return Bhv_MoveToSpotUpdate(runner, Bhv_GetTop(runner->behaviours)->data); }
    // Moves the runner so the target lies `dist` cm away.
    void Leave(float dist) { Motion_PlaceActor(runner, 0, target.x - dist, target.z); }
    bool Sprinting() const { return (runner->control->stateBits & 0x1u) != 0; }

    HEADLESS_GAME game;
    COURT_ACTOR* holder = nullptr;
    COURT_ACTOR* runner = nullptr;
    VECTOR4 target{};
};

TEST_F(MoveToSpot, ArrivesInsideTheRadiusAndRunsOnAtIt)
{
    // Arrival is a strict comparison with 76.2 cm: 76.19 is finished, while exactly 76.2 in the
    // second half still runs.
    EXPECT_EQ(StartAt(76.19f, 1), kDone);
    EXPECT_EQ(runner->control->desiredSpeed, 0.0f) << "arrived: the stick at rest";
    Bhv_ClearAll(runner);
    EXPECT_EQ(StartAt(76.2f, 1), kMoved);
    EXPECT_GT(runner->control->desiredSpeed, 0.0f) << "still running";
    VECTOR4 got{};
    ASSERT_EQ(Bhv_GetMoveToSpotTarget(runner, &got), 1);
    EXPECT_EQ(got.x, target.x);
}

TEST_F(MoveToSpot, ClassZeroSprintsOnlyFarFromTheTarget)
{
    EXPECT_EQ(StartAt(213.36f, 0), kMoved);
    EXPECT_TRUE(Sprinting()) << "at 213.36 cm the sprint holds";
    EXPECT_FLOAT_EQ(runner->control->desiredSpeed, 1.0f);
    // The runner is moved and the target stays, so the same started run sees the shorter distance.
    // Its sprint bit has to be taken away again, not merely left unset.
    Leave(213.3f);
    EXPECT_EQ(Update(), kMoved);
    EXPECT_FALSE(Sprinting()) << "inside it the runner slows to arrive";
    EXPECT_LE(runner->control->desiredSpeed, 0.5f);
}

TEST_F(MoveToSpot, TheClassSwitchesOnceAtItsDistance)
{
    // Class 1 up to the switch distance of 400 cm, class 4 after it. The stops at 401 and 399 cm
    // bracket that distance.
    EXPECT_EQ(StartAt(600.0f, 1, 4, 400.0f), kMoved);
    EXPECT_FLOAT_EQ(runner->control->desiredSpeed, 1.0f);
    Leave(401.0f);
    Update();
    EXPECT_FLOAT_EQ(runner->control->desiredSpeed, 1.0f) << "not yet";
    Leave(399.0f);
    Update();
    EXPECT_FLOAT_EQ(runner->control->desiredSpeed, 0.41f) << "class 4 from 400 cm";
    // Back at 600 cm, beyond the switch distance, a class worked out afresh from the distance
    // would give 1.0 again. The 0.41 shows that the switch is remembered in the run.
    Leave(600.0f);
    Update();
    EXPECT_FLOAT_EQ(runner->control->desiredSpeed, 0.41f) << "the switch happens once";
}

TEST_F(MoveToSpot, KeepUpSprintsLevelWithTheHandlerUntilNearlyCaughtUp)
{
    // The target lies across the court, the handler ahead toward the basket.
    const float dir = static_cast<float>(Game_GetOffenseDirection());
    // The lead is measured along z only, in the direction of the attack. The holder is placed
    // relative to the runner's present spot, so the runner may be moved between calls and the lead
    // still holds.
    auto lead = [&](float cm) {
        VECTOR4 at{};
        Actor_GetFloorPosition(runner, &at);
        Motion_PlaceActor(holder, 0, 600.0f, at.z + dir * cm);
        return Update();
    };
    holder->control->stateBits &= ~0x5u;  // walking
    Motion_PlaceActor(runner, 0, -600.0f, 200.0f);  // far from the basket
    // Class 1 with the keep-up flag set. The first step, with a lead of 457 cm, shows no sprint,
    // so a sprint in the later steps comes from the keep-up and not from the class.
    StartAt(600.0f, 1, 0, SPOT_NEVER_SWITCH, 1);
    // The order matters, since the sprint has two thresholds and remembers which side it came
    // from. It starts between 457 and 458 cm, holds at 100 and 31 cm, ends at 30.48 cm, and a lead
    // of 457 cm does not start it again.
    const struct {
        float lead;
        bool sprint;
    } steps[] = {{457.0f, false}, {458.0f, true}, {100.0f, true}, {31.0f, true}, {30.48f, false}, {457.0f, false}};
    for (const auto& s : steps) {
        lead(s.lead);
        EXPECT_EQ(Sprinting(), s.sprint) << "lead " << s.lead;
    }
    // Inside 914.4 cm of the basket the keep-up goes for good.
    VECTOR4 basket{};
    Ctrl_GetOffenseBasketPos(&basket);
    Motion_PlaceActor(runner, 0, 0.0f, basket.z - dir * 914.0f);
    // A lead of 600 cm is well past the 458 cm that started the sprint before, so only the
    // nearness of the basket can hold it back here.
    lead(600.0f);
    EXPECT_FALSE(Sprinting());
    // The same spot as at the start, with a lead that would have set off the sprint there. It
    // stays off because the run has dropped its keep-up, not because of the present distance.
    Motion_PlaceActor(runner, 0, -600.0f, 200.0f);
    lead(600.0f);
    EXPECT_FALSE(Sprinting()) << "not again further out";
}

TEST_F(MoveToSpot, AFastHolderTurningSharplyPostsAJuke)
{
    Motion_PlaceActor(holder, 0, 0.0f, 0.0f);
    VECTOR4 basket{};
    Ctrl_GetOffenseBasketPos(&basket);
    // Headings count 65536 to the full turn with 0 along +z, so a basket on the negative side lies
    // at 32768.
    const int32_t toBasket = basket.z > 0.0f ? 0 : 32768;
    MOVE_STATE* ms = holder->moveState;
    // Restores every input before a try, because a posted juke leaves its move and state bit in
    // the control block and would spoil the next one. The angle is turned into heading units, 40
    // degrees becoming 7282, and the mask wraps the sum into one turn.
    auto juke = [&](float degrees, uint64_t hand) {
        holder->motion->velocityRing.magnitude = 350.0f;
        ms->steering.heading = static_cast<ANGLE16>(toBasket);
        ms->moveFlags = (ms->moveFlags & ~0x3ull) | hand;
        ms->lock = 0;
        ms->actionCode = 0;
        PlayerMotion_GetSlot(holder)->state = 0;
        holder->control->requestedMove = 0;
        holder->control->stateBits = 0;
        return Bhv_TryJuke(holder, (toBasket + static_cast<int32_t>(std::lround(degrees * 65536.0 / 360.0))) & 0xFFFF);
    };
    const std::set<int32_t> three = {46, 49, 52};
    const std::set<int32_t> four = {42, 43, 44, 47, 48};
    // Which move of the set is posted is left open, so the try is repeated to give a varying
    // choice twenty chances to fall outside it.
    for (int32_t i = 0; i < 20; ++i) {
        ASSERT_EQ(juke(40.0f, 0), 1);
        EXPECT_TRUE(three.count(holder->control->requestedMove)) << holder->control->requestedMove;
        EXPECT_NE(holder->control->stateBits & 0x4u, 0u);
        ASSERT_EQ(juke(40.0f, 0x2), 1) << "turning toward his ball side";
        EXPECT_TRUE(four.count(holder->control->requestedMove)) << holder->control->requestedMove;
    }
    // 34 degrees is too small a turn where 40 was enough, and a refused try must leave the control
    // block as the helper zeroed it.
    EXPECT_EQ(juke(34.0f, 0), 0);
    EXPECT_EQ(holder->control->requestedMove, 0);
    EXPECT_EQ(holder->control->stateBits & 0x4u, 0u);
    // Only the speed differs from a try that succeeds: 7282 is again 40 degrees, but 299 falls
    // short where 350 was enough.
    holder->motion->velocityRing.magnitude = 299.0f;
    ms->steering.heading = static_cast<ANGLE16>(toBasket);
    EXPECT_EQ(Bhv_TryJuke(holder, (toBasket + 7282) & 0xFFFF), 0) << "too slow";
    EXPECT_EQ(Bhv_TryJuke(runner, 7282), 0) << "no ball";
}

TEST_F(MoveToSpot, ActingAloneMovesTheSideToIndividualActionOnce)
{
    TEAM_AI_RECORD* side = runner->team;
    TEAM_PLAY_STATE* block = TeamPlay_GetBlock(side);
    ASSERT_NE(block, nullptr);
    block->state = TEAM_STATE_SET_UP;
    // The done mark is set first so that its clearing shows that a new action has begun.
    TeamPlay_SetActionDone(side);
    Bhv_SetTeamInboundState(runner);
    EXPECT_EQ(block->state, TEAM_STATE_HOLD);
    EXPECT_EQ(TeamPlay_IsInterrupted(side), 1) << "a running play was interrupted";
    EXPECT_EQ(TeamPlay_IsActionDone(side), 0) << "a new action";
    TeamPlay_SetActionDone(side);
    Bhv_SetTeamInboundState(runner);
    EXPECT_EQ(TeamPlay_IsActionDone(side), 1) << "already individual: the action goes on as it was";
    // The returned value is the state found on entry. That can't be told apart here, but the timed
    // wait below returns its own state although the block has already moved to hold.
    EXPECT_EQ(Bhv_EndTeamAttack(runner), TEAM_STATE_HOLD);
    EXPECT_EQ(TeamPlay_IsActionDone(side), 1) << "the interrupting action is done";
    block->state = TEAM_STATE_TRANSITION;
    Game_SetPhase(PHASE_DEAD_BALL);
    Bhv_SetTeamInboundState(runner);
    EXPECT_EQ(block->state, TEAM_STATE_TRANSITION) << "only in live play";
    Game_SetPhase(PHASE_LIVE);
    // The end of the action: a timed wait first goes individual, then reports done.
    block->state = TEAM_STATE_TIMED_WAIT;
    EXPECT_EQ(Bhv_EndTeamAttack(runner), TEAM_STATE_TIMED_WAIT);
    EXPECT_EQ(block->state, TEAM_STATE_HOLD);
    EXPECT_EQ(TeamPlay_IsInterrupted(side), 0) << "a timed wait is no play";
    EXPECT_EQ(TeamPlay_IsActionDone(side), 1);
    // Wipes the done mark of the step before, which would otherwise hide whether the next call
    // sets one.
    TeamPlay_ClearActionWord(side);
    block->state = TEAM_STATE_TRANSITION;
    EXPECT_EQ(Bhv_EndTeamAttack(runner), TEAM_STATE_TRANSITION);
    EXPECT_EQ(TeamPlay_IsActionDone(side), 0) << "nothing outside individual action";
    EXPECT_EQ(TeamPlay_IsInterrupted(nullptr), 0);
    EXPECT_EQ(Bhv_EndTeamAttack(nullptr), -1);
}

TEST_F(MoveToSpot, AnOffenceDecisionTakesOverTheRun)
{
    // The runner with the ball and the shot clock running out: his urgency makes him shoot.
    Ball_AttachToPlayer(Ball_GetGameBall(), runner);
    Game_GetState()->shotClock.time = 1.0f;
    // Rerun comes back without the pop that an arrival gives, as the decision has already taken
    // the run's place on the stack.
    EXPECT_EQ(StartAt(500.0f, 1), BHV_RESULT_RERUN);
    EXPECT_EQ(Bhv_GetMoveToSpotTarget(runner, nullptr), 0) << "the decision replaced the run";
    Bhv_ClearAll(runner);
    Ball_AttachToPlayer(Ball_GetGameBall(), holder);
    // With a full clock again the urgency to shoot is gone and can't cut the second run short.
    Game_GetState()->shotClock.time = 24.0f;
    for (uint64_t& frame : runner->contact->ring) frame |= Contact_GetSlotBit(holder);  // eight frames against him
    // Clears the walk target beforehand, so the one found afterwards must come from this update.
    PlayerMotion_SetWalkTarget(runner, nullptr, 1);
    // 150 cm is outside the arrival radius of 76.2 cm, so this finish is owed to the contact and
    // not to the distance.
    EXPECT_EQ(StartAt(150.0f, 1), kDone) << "pressed in contact near the target: the moves step over";
    const PLAYER_MOTION_STATE* walk = PlayerMotion_GetSlot(runner);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->walkTo, 1) << "his locomotion walks him the rest of the way";
    EXPECT_FLOAT_EQ(walk->walkPoint.x, target.x);
    EXPECT_FLOAT_EQ(walk->walkPoint.z, target.z);
}

// Through the game module: the live game's spacing sends the computer attackers to their spots
// and they get there.
TEST(MoveToSpotGame, LivePlaySpacingRunsAttackersToTheirSpots)
{
    // Declared ahead of the game and so destroyed after it, which keeps the loaded moves alive for
    // as long as the game exists.
    MOVES_PACKAGE package;
    ASSERT_TRUE(package.Load());
    HEADLESS_GAME game;
    ASSERT_TRUE(game.StartLive());
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    VECTOR4 basket{};
    Ctrl_GetOffenseBasketPos(&basket);
    // The handler well inside the front court; his mates bunched at centre.
    Motion_PlaceActor(home->onCourt, 0, 0.0f, basket.z * 0.6f);
    float x = -200.0f;
    for (COURT_ACTOR* a = Actor_NextSameSide(home->onCourt); a != nullptr; a = Actor_NextSameSide(a), x += 100.0f)
        Motion_PlaceActor(a, 0, x, 0.0f);
    int32_t sent = 0;
    float best = 0.0f;  // the largest closing on a target of any runner
    // The three arrays are indexed by a player's place in the side's list, and the loop stops at
    // five to stay inside them.
    VECTOR4 last[5] = {};
    float startDist[5] = {};
    bool running[5] = {};
    for (int32_t f = 0; f < 600; ++f) {
        game.Step();
        int32_t i = 0;
        for (COURT_ACTOR* a = home->onCourt; a != nullptr && i < 5; a = Actor_NextSameSide(a), ++i) {
            VECTOR4 t{};
            const bool now = Bhv_GetMoveToSpotTarget(a, &t) != 0;
            // A run counts as new when none was active a step earlier or when the target moved.
            // The starting distance is then taken afresh, so closing from 500 to 250 cm on one
            // target counts as 250 and a change of target adds nothing.
            if (now && (!running[i] || t.x != last[i].x || t.z != last[i].z)) {
                ++sent;
                startDist[i] = AI_GetDistActorToPoint(a, &t);
            }
            if (now) {
                last[i] = t;
                best = std::fmax(best, startDist[i] - AI_GetDistActorToPoint(a, &t));
            }
            running[i] = now;
        }
    }
    // Who is sent and how often is up to the team's play, so the test asks only for one run and
    // one clear approach.
    EXPECT_GE(sent, 1) << "the spacing moved somebody";
    EXPECT_GT(best, 200.0f) << "and he ran toward his spot";
}

}  // namespace
