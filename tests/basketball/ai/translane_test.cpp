// The plain transition's lanes and the hold states on the headless game: lane targets that follow
// the ball handler with a side that changes only past the middle, the handler's patience and
// pass ahead, the end with the side's transition, and the holds that stop a computer player.
#include "basketball/code/ai/translane.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/guardman.h"
#include "basketball/code/ai/stoppage.h"
#include "basketball/code/ai/transition.h"
#include "tests/basketball/ai/offence_actions_fixture.h"

namespace {

class TransitionLanes : public OffenceActions {
protected:
    void SetUp() override
    {
        OffenceActions::SetUp();
        // A lane state ends as soon as it runs while its side is in another state such as
        // TEAM_STATE_HOLD, so the side must be in transition before a test runs a lane.
        TeamPlay_GetBlock(home)->state = TEAM_STATE_TRANSITION;
    }
    // The frame's data is an array of 32-bit words that also holds floats, a vector and a pointer.
    // The helpers below reinterpret the words at the TRANS_WORD_ offsets.
    int32_t* Lane(COURT_ACTOR* a) { return Bhv_StartTransitionLane(a, TRANS_LANE_WING_A, nullptr, 1.0f)->data; }
    static VECTOR4 TargetOf(const int32_t* d) { return *reinterpret_cast<const VECTOR4*>(d + TRANS_WORD_TARGET); }
    static float SideOf(int32_t* d) { return *Word_(d, TRANS_WORD_SIDE); }
    static float* Word_(int32_t* d, int32_t i) { return reinterpret_cast<float*>(d + i); }
};

TEST_F(TransitionLanes, TheSideChangesOnlyWhenTheHandlerIsWellOverTheMiddle)
{
    // One frame serves all the steps, because the side stored in it is what is tested. The order
    // of the steps therefore matters: x = 100 gives -1 only because -153 flipped the side before
    // it, and it takes 153 to flip it back.
    int32_t* d = Lane(mate);
    *reinterpret_cast<COURT_ACTOR**>(d + TRANS_WORD_HOLDER) = holder;
    const struct {
        float holderX;
        float side;
    } steps[] = {{-100.0f, 1.0f}, {-152.0f, 1.0f}, {-153.0f, -1.0f}, {100.0f, -1.0f}, {152.0f, -1.0f}, {153.0f, 1.0f}};
    for (const auto& s : steps) {
        Place(holder, s.holderX, 0.0f);
        Transition_LaneTarget(mate, d);
        EXPECT_EQ(SideOf(d), s.side) << "ball handler at x " << s.holderX;
    }
}

TEST_F(TransitionLanes, EachLaneFollowsTheHandlerInsideTheCourt)
{
    // The trailer stays 152.4 behind the handler, and his x slides from 381 off the middle to 0 as
    // the handler nears 701.04 on the lane's side. For a handler at -381 the side flips, and x
    // becomes 381 - 381 * 381 / 701.04 = 173.93.
    const struct {
        int32_t lane;
        float hx, hz;
        float x, z;  // z along the attack
    } cases[] = {
        {TRANS_LANE_TRAILER, 701.04f, -200.0f, 0.0f, -352.4f},          // level with a handler far to his side
        {TRANS_LANE_TRAILER, 0.0f, -200.0f, -381.0f, -352.4f},
        {TRANS_LANE_TRAILER, -381.0f, -200.0f, 173.93f, -352.4f},      // the side flips: mirrored
        {TRANS_LANE_WING_A, 0.0f, -200.0f, 300.0f, 650.0f},             // u = 0.5
        {TRANS_LANE_WING_B, 0.0f, -200.0f, -300.0f, 650.0f},
        {TRANS_LANE_FAR_POST, 0.0f, -200.0f, -213.36f, 1219.2f},
        {TRANS_LANE_WING_A, 0.0f, 1000.0f, 300.0f, 1341.12f},           // clamped 91.44 inside the baseline
    };
    for (const auto& c : cases) {
        // Each case needs a new frame. The third case flips the side to -1, and if that carried
        // over, wing A in the next case would come out at -300 instead of 300.
        Bhv_ClearAll(mate);
        int32_t* d = Bhv_StartTransitionLane(mate, c.lane, nullptr, 1.0f)->data;
        *reinterpret_cast<COURT_ACTOR**>(d + TRANS_WORD_HOLDER) = holder;
        Place(holder, c.hx, c.hz);
        Transition_LaneTarget(mate, d);
        const VECTOR4 t = TargetOf(d);
        EXPECT_NEAR(t.x, c.x, 0.5f) << "lane " << c.lane;
        // Multiplying by dir turns court z into distance along the attack, so the table holds
        // whichever basket the home side attacks.
        EXPECT_NEAR(t.z * dir, c.z, 0.5f) << "lane " << c.lane;
    }
}

TEST_F(TransitionLanes, TheHandlerPassesAheadOrAfterHalfASecondOfPressureToTheBest)
{
    Place(holder, 0.0f, -400.0f);
    Place(mate, 300.0f, -700.0f);  // behind the ball: open, but not ahead
    int32_t* d = Bhv_StartTransitionLane(holder, TRANS_LANE_HANDLER, nullptr, 1.0f)->data;
    ASSERT_EQ(RunTop(holder), 0);
    EXPECT_EQ(*Word_(d, TRANS_WORD_PATIENCE), 0.5f);
    EXPECT_NEAR(TargetOf(d).z * dir, -400.0f + 182.88f, 0.5f) << "he pushes the ball up";
    EXPECT_NE(holder->control->requestedMove, 1) << "nobody ahead: he keeps the ball";
    for (int32_t f = 0; f < 4; ++f) holder->contact->ring[f] |= Contact_GetSlotBit(mate);  // pressed four frames of eight
    // 29 frames of 1/60 s make 0.483 s, just short of the 0.5 s patience. The clock moves before
    // each run because the patience is spent in game time.
    for (int32_t f = 0; f < 29 && holder->control->requestedMove != 1; ++f) {
        TimerRoot_Advance(1.0f / 60.0f);
        // Clearing the request before the run means that a 1 seen afterwards was set by this
        // frame.
        holder->control->requestedMove = 0;
        RunTop(holder);
    }
    EXPECT_NE(holder->control->requestedMove, 1) << "under half a second of pressure he still keeps it";
    // Ten more frames reach 0.65 s in total, enough to use up the patience with a small margin.
    for (int32_t f = 0; f < 10 && holder->control->requestedMove != 1; ++f) {
        TimerRoot_Advance(1.0f / 60.0f);
        RunTop(holder);
    }
    EXPECT_EQ(holder->control->requestedMove, 1) << "then to the best teammate, ahead or not";
    EXPECT_EQ(holder->control->commandArgument, Actor_GetTeamNumber(mate));
    EXPECT_EQ(Transition_GetLaneRunner(home, TRANS_LANE_HANDLER), holder);
}

TEST_F(TransitionLanes, TheHandlersLeadStopsInsideTheLinesItNeverRunsHimOverTheBaseline)
{
    // The lead is 182.88, held 91.44 inside the lines. In the second case 1300 + 182.88 = 1482.88
    // is cut to 1341.12 and x from 760 to 670.56. In the third the target lies behind the handler,
    // so he is steered back up the court.
    const struct {
        float hx, hz;  // z along the attack
        float x, z;
    } cases[] = {
        {0.0f, 400.0f, 0.0f, 582.88f},         // far from the line: 182.88 ahead
        {760.0f, 1300.0f, 670.56f, 1341.12f},  // near the corner: 91.44 inside the baseline
        {-200.0f, 1420.0f, -200.0f, 1341.12f}, // on the line: back inside, not on over it
    };
    for (const auto& c : cases) {
        Bhv_ClearAll(holder);
        Place(holder, c.hx, c.hz);
        int32_t* d = Bhv_StartTransitionLane(holder, TRANS_LANE_HANDLER, nullptr, 1.0f)->data;
        Transition_HandlerStep(holder, d);
        const VECTOR4 t = TargetOf(d);
        EXPECT_NEAR(t.x, c.x, 0.5f) << "handler at z " << c.hz;
        EXPECT_NEAR(t.z * dir, c.z, 0.5f) << "handler at z " << c.hz;
    }
}

TEST_F(TransitionLanes, AnOpenRunnerAheadGetsTheBallAtOnce)
{
    // The mate is 500 ahead along z here, where in the pressure test he was behind the ball. The
    // clock is not advanced and no contact is marked, so the pass has to come from the first run
    // alone.
    Place(holder, 0.0f, -400.0f);
    Place(mate, 200.0f, 100.0f);
    Bhv_StartTransitionLane(holder, TRANS_LANE_HANDLER, nullptr, 1.0f);
    holder->control->requestedMove = 0;
    RunTop(holder);
    EXPECT_EQ(holder->control->requestedMove, 1);
    EXPECT_EQ(holder->control->commandArgument, Actor_GetTeamNumber(mate));
}

TEST_F(TransitionLanes, TheLanesEndWithTheSidesTransition)
{
    Lane(mate);
    EXPECT_EQ(RunTop(mate), 0);
    TeamPlay_GetBlock(home)->state = TEAM_STATE_HOLD;
    EXPECT_EQ(RunTop(mate), BHV_RESULT_POP | BHV_RESULT_RERUN);
}

TEST_F(TransitionLanes, TheTeamPlaysPlainTransitionPutsTheOthersInLanes)
{
    Transition_StartPlayer(mate);
    EXPECT_EQ(TopState(mate), &Bhv_TransitionLaneState) << "a player without a break lane runs the plain transition";
}

TEST_F(TransitionLanes, HoldsStopTheComputerPlayerAndMarkTheMoveDoneOrNot)
{
    // The done column is the pickup flag expected after the hold has run once. The editor hold
    // comes last on purpose, since the checks after the loop use the frame it leaves behind.
    const struct {
        BHV_FRAME* (*start)(COURT_ACTOR*);
        intptr_t done;
    } cases[] = {{Bhv_StartHoldWithDone, 1}, {Bhv_StartHold, 0}, {Bhv_StartEditorHold, 0}};
    for (const auto& c : cases) {
        Bhv_ClearAll(mate);
        // A speed above zero at the start shows that the hold itself stops the player.
        mate->control->desiredSpeed = 1.0f;
        BHV_FRAME* f = c.start(mate);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(Depth(mate), 1) << "the stack is cleared for the hold";
        // The flag starts the other way round, so each hold's own mark shows.
        Bhv_SetPickupArmed(mate->behaviours, c.done == 0);
        EXPECT_EQ(RunTop(mate), 0);
        EXPECT_EQ(mate->control->desiredSpeed, 0.0f);
        EXPECT_EQ(Bhv_IsPickupArmed(mate->behaviours), c.done);
        if (c.start != Bhv_StartEditorHold) {
            EXPECT_EQ(c.start(mate), f) << "found, not pushed again";
        }
    }
    // The mate still has the editor hold from the last row on his stack, and both checks rely on
    // it. The plain hold then returns null instead of clearing the stack as it did in the loop.
    EXPECT_TRUE(Bhv_HasDefenderJob(mate)) << "the editor hold is a defender's job";
    EXPECT_EQ(Bhv_StartHold(mate), nullptr) << "the plain hold leaves a defender's job alone";
}

}  // namespace

namespace {

// The spot-table state steers to the player's formation spot and stays there; without a spot the
// player stops and the state ends.
TEST_F(TransitionLanes, TheSpotTableRunsToTheFormationSpotAndEndsWithoutOne)
{
    // An empty stack means there is no formation frame to take a spot from, which is the case that
    // ends the state.
    Bhv_ClearAll(mate);
    mate->control->desiredSpeed = 1.0f;
    ASSERT_NE(Bhv_StartSpotTable(mate), nullptr);
    EXPECT_NE(RunTop(mate) & BHV_RESULT_POP, 0) << "no formation spot";
    EXPECT_EQ(mate->control->desiredSpeed, 0.0f);

    Bhv_ClearAll(mate);
    Place(mate, 0.0f, 0.0f);
    // The spot table takes its target from the formation frame already on the stack, so that frame
    // is pushed first and the spot written at the start of its data.
    BHV_FRAME* formation = Bhv_Push(mate, &Bhv_FormationSpot);
    ASSERT_NE(formation, nullptr);
    const VECTOR4 spot{300.0f, 0.0f, 0.0f, 1.0f};
    *reinterpret_cast<VECTOR4*>(formation->data) = spot;
    BHV_FRAME* f = Bhv_StartSpotTable(mate);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Bhv_StartSpotTable(mate), f) << "found, not pushed again";
    EXPECT_EQ(RunTop(mate), 0) << "he stays in the state";
    EXPECT_GT(mate->control->desiredSpeed, 0.5f);
    // Headings are 16-bit angles with 65536 to a full turn, so 16384 is a quarter turn and the
    // tolerance of 200 is about 1.1 degrees. The mask drops whole turns and brings a negative
    // heading into range before the comparison.
    EXPECT_NEAR(static_cast<float>(mate->control->desiredHeading & 0xFFFF), 16384.0f, 200.0f) << "toward +x";
}

}  // namespace
