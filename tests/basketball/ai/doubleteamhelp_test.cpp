/*
 * Tests the behaviour that sends a second defender to trap the ball holder, from the push of its
 * frame to the clean-up when it leaves the stack. Starting the behaviour fills a frame with the
 * target, the holder's position at that moment and a hand-over time. Each step then decides
 * whether to end, to steer toward a spot or to wait while the trap move runs. The frame lives on
 * the helper's behaviour stack, so tests read it through the returned pointer while the behaviour
 * is still there.
 */
#include "basketball/code/ai/defencespot.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/doubleteamhelp.h"

#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/doubleteam.h"
#include "basketball/code/ai/guardspot.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/ai/defence_fixture.h"
#include "tests/support/gameplay_clock.h"

namespace {

// Defender 1 helps his teammate, defender 0 (matched with the holder), trap the holder.
class DoubleTeamHelp : public DefenceGame {
protected:
    // The helper starts 400 cm to the holder's side with an empty behaviour stack, while the
    // matched defender stands 50 cm in front of the holder. The helper's matchup is saved here
    // because some tests replace it, and tear-down puts it back before the base fixture is taken
    // down.
    void SetUp() override
    {
        DefenceGame::SetUp();
        helper = defenders[1];
        ClearCourt();
        Place(holder, 0.0f, 300.0f);
        Place(defenders[0], 0.0f, 250.0f);
        Place(helper, 400.0f, 300.0f);
        Bhv_ClearAll(helper);
        own = Defense_GetMatchup(helper);
    }
    void TearDown() override
    {
        Defense_ClearHelpPairing(1, helper);
        if (own != nullptr) Defense_SetMatchup(helper, own);
        GameplayClock_Set(0.0f);
        DefenceGame::TearDown();
    }
    // Runs one update on the top frame directly and returns its result flags, so popping is
    // reported but not carried out. A double-team frame must already be on top of the stack.
    int32_t Step() { return Bhv_DoubleTeamUpdate(helper, Bhv_GetTop(Bhv_GetStack(helper))->data); }
    static float Gap(const VECTOR4& a, const VECTOR4& b) { return std::hypot(a.x - b.x, a.z - b.z); }
    COURT_ACTOR* helper = nullptr;
    COURT_ACTOR* own = nullptr;  // the helper's matchup as the game gave it
};

TEST_F(DoubleTeamHelp, ThePushFillsTheFrameOnceAndAUserRequestQuietsThePad)
{
    // Speed and state bits start non-zero so that their clearing can be seen. The hand-over time
    // is the clock plus a quarter second, 10.25 here.
    GameplayClock_Set(10.0f);
    helper->control->desiredSpeed = 0.7f;
    helper->control->stateBits = 0x5;
    DOUBLE_TEAM_FRAME* f = Bhv_StartDoubleTeam(helper, holder, 1);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(Bhv_IsDoubleTeaming(helper));
    EXPECT_FLOAT_EQ(f->trapPosition.z, 300.0f);
    EXPECT_EQ(f->target, holder);
    EXPECT_EQ(f->requested, 1);
    EXPECT_EQ(f->finished, 0);
    EXPECT_FLOAT_EQ(f->unused, -1.0f);
    EXPECT_FLOAT_EQ(f->handoverTime, 10.25f);
    EXPECT_EQ(f->distance, GUARD_LARGEST_DISTANCE);
    EXPECT_NE(helper->control->flags & 0x400u, 0u);
    EXPECT_EQ(helper->control->desiredSpeed, 0.0f);
    EXPECT_EQ(helper->control->stateBits, 0u);

    // The holder moves 100 cm before the second push. Had the frame been filled again, its trap
    // position would read x 100 instead of 0.
    Place(holder, 100.0f, 300.0f);
    EXPECT_EQ(Bhv_StartDoubleTeam(helper, attackers[2], 0), f) << "a second push leaves the running frame";
    EXPECT_EQ(f->target, holder);
    EXPECT_FLOAT_EQ(f->trapPosition.x, 0.0f);
    EXPECT_EQ(Bhv_StartDoubleTeam(nullptr, holder, 0), nullptr);
    EXPECT_EQ(Bhv_StartDoubleTeam(helper, nullptr, 0), nullptr);
}

TEST_F(DoubleTeamHelp, AHandlerWhoGetsAwayFromTheTrapCallEndsItWhileTheHelperStillRuns)
{
    struct CASE {
        float moved;
        bool ends;
    };
    // The distance is measured from where the holder stood at the push: 300 cm is still tolerated
    // and 310 ends the trap. The helper waits 600 cm away so that he has not arrived in either
    // round.
    for (const CASE c : {CASE{300.0f, false}, CASE{310.0f, true}}) {
        Bhv_ClearAll(helper);
        Place(holder, 0.0f, 300.0f);
        Place(helper, 600.0f, 300.0f);
        Bhv_StartDoubleTeam(helper, holder, 0);
        Place(holder, 0.0f, 300.0f - c.moved);
        EXPECT_EQ(Step(), c.ends ? (BHV_RESULT_POP | BHV_RESULT_RERUN) : 0) << c.moved;
    }
    // The handler losing the ball ends it too, unless he is the helper's assigned man.
    Bhv_ClearAll(helper);
    Place(holder, 0.0f, 300.0f);
    Bhv_StartDoubleTeam(helper, attackers[2], 0);
    Place(attackers[2], 0.0f, 600.0f);
    // The target was moved after the push, so the stored position is moved to match. His drift is
    // then zero, and the missing ball is the one reason left to end the trap.
    reinterpret_cast<DOUBLE_TEAM_FRAME*>(Bhv_GetTop(Bhv_GetStack(helper))->data)->trapPosition = VECTOR4{0.0f, 0.0f, 600.0f, 1.0f};
    ASSERT_NE(Defense_GetMatchup(helper), attackers[2]);
    EXPECT_EQ(Step(), BHV_RESULT_POP | BHV_RESULT_RERUN) << "not the ball owner";
    Bhv_ClearAll(helper);
    Defense_SetMatchup(helper, attackers[2]);
    ASSERT_EQ(Defense_GetPlayerRecord(helper)->assigned, attackers[2]);
    DOUBLE_TEAM_FRAME* f = Bhv_StartDoubleTeam(helper, attackers[2], 0);
    EXPECT_EQ(Step(), 0) << "his assigned man";
    EXPECT_EQ(f->finished, 0);
}

TEST_F(DoubleTeamHelp, EndingKeepsAUserRequestedTrapOnlyWhenAsked)
{
    EXPECT_EQ(Bhv_EndDoubleTeam(helper, 0), nullptr) << "no trap on the stack";
    DOUBLE_TEAM_FRAME* f = Bhv_StartDoubleTeam(helper, holder, 1);
    EXPECT_EQ(Bhv_EndDoubleTeam(helper, 1), f);
    EXPECT_EQ(f->finished, 0) << "the user's trap runs on";
    EXPECT_EQ(Bhv_EndDoubleTeam(helper, 0), f);
    EXPECT_EQ(f->finished, 1);
    StandIn_ClearLog();
    // Ending merely marks the frame as finished; this update takes it off the stack and runs the
    // exit. The frame pointer is not read again after that until a new push replaces it.
    Bhv_UpdateActor(helper);
    EXPECT_FALSE(Bhv_IsDoubleTeaming(helper)) << "the next update pops it";
    EXPECT_EQ(helper->control->flags & 0x400u, 0u) << "the exit clears the request bit";

    Bhv_ClearAll(helper);
    f = Bhv_StartDoubleTeam(helper, holder, 0);
    Bhv_EndDoubleTeam(helper, 1);
    EXPECT_EQ(f->finished, 1) << "a computer trap ends whatever keepRequested says";
}

TEST_F(DoubleTeamHelp, TheTrapSpotIsTowardTheBasketForHisOwnManElseOnHisSide)
{
    VECTOR4 basket{};
    Actor_GetTargetBasketPosition(&basket, holder);
    GUARD_TARGET own{};
    Def_GetTrapSpot(holder, defenders[0], &own);
    EXPECT_EQ(own.flags, GUARD_SPRINT | GUARD_TIGHT);
    const VECTOR4 at{0.0f, 0.0f, 300.0f, 1.0f};
    EXPECT_NEAR(Gap(own.position, at), DOUBLE_TEAM_SPOT_GAP, 0.05f);
    EXPECT_NEAR(Gap(own.position, basket), Gap(at, basket) - DOUBLE_TEAM_SPOT_GAP, 0.5f) << "straight at the basket";

    // The line to the basket runs along z from the holder, so a quarter turn off it puts the whole
    // gap into x. The product in the last check is positive when spot and helper share a side.
    for (const float side : {400.0f, -400.0f}) {
        Place(helper, side, 300.0f);
        GUARD_TARGET spot{};
        Def_GetTrapSpot(holder, helper, &spot);
        EXPECT_NEAR(Gap(spot.position, at), DOUBLE_TEAM_SPOT_GAP, 0.05f);
        EXPECT_NEAR(std::fabs(spot.position.x), DOUBLE_TEAM_SPOT_GAP, 0.5f) << "a quarter turn off the basket line";
        EXPECT_GT(spot.position.x * side, 0.0f) << "on the side the helper comes from";
    }
}

TEST_F(DoubleTeamHelp, WithoutHelpModeHeStopsOnArrivalWithItHeGuardsTeamPlaysSpot)
{
    ASSERT_EQ(Defense_GetPlayerRecord(helper)->helpMode, 0) << "no help sent him";
    GUARD_TARGET spot{};
    Def_GetTrapSpot(holder, helper, &spot);
    // Standing exactly on the trap spot makes the distance smaller than the arrival limit, so
    // without help mode he stops. The pairing set below switches his goal to the man-defence spot,
    // which lies farther off, and the same frame then moves him again.
    Place(helper, spot.position.x, spot.position.z);
    DOUBLE_TEAM_FRAME* f = Bhv_StartDoubleTeam(helper, holder, 0);
    StandIn_ClearLog();
    EXPECT_EQ(Step(), 0);
    EXPECT_LT(f->distance, DOUBLE_TEAM_ARRIVED);
    EXPECT_EQ(helper->control->desiredSpeed, 0.0f);

    Defense_SetHelpPairing(1, helper, holder);
    ASSERT_EQ(Defense_GetPlayerRecord(helper)->helpMode, 1);
    GUARD_TARGET man{};
    ManDefense_Spot(&man, helper, holder);
    ASSERT_GT(Gap(man.position, spot.position), DOUBLE_TEAM_ARRIVED) << "the defence's spot lies off the trap spot";
    StandIn_ClearLog();
    EXPECT_EQ(Step(), 0);
    EXPECT_GT(helper->control->desiredSpeed, 0.0f) << "team play's guard spot on the target: he moves on to it";
}

TEST_F(DoubleTeamHelp, TheHandOverRunsOnceBeforeItsTime)
{
    // The clock stays at 5.0, before the hand-over time of 5.25, when the first step runs. Masking
    // with 0x440 checks two bits at once: 0x400 must be off and 0x40 on. Setting 0x400 again by
    // hand shows that the second step leaves it alone.
    GameplayClock_Set(5.0f);
    DOUBLE_TEAM_FRAME* f = Bhv_StartDoubleTeam(helper, holder, 1);
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(f->handoverDone, 1);
    EXPECT_EQ(helper->control->flags & 0x440u, 0x40u) << "request bit off, hand-over bit on";
    helper->control->flags |= 0x400u;
    Step();
    EXPECT_NE(helper->control->flags & 0x400u, 0u) << "only once";
}

TEST_F(DoubleTeamHelp, WhileHeRunsTheTrapMoveHeNeitherSteersNorTriesAgain)
{
    DOUBLE_TEAM_FRAME* f = Bhv_StartDoubleTeam(helper, holder, 0);
    const MOVE_DESCRIPTOR* saved = helper->moveState->current;
    helper->moveState->current = &MoveDesc_DoubleTeamTrap;
    StandIn_ClearLog();
    EXPECT_EQ(Step(), 0) << "the state stays while the move runs";
    // The distance still has its starting value, which shows that the step returned before
    // measuring the way to the spot.
    EXPECT_EQ(f->distance, GUARD_LARGEST_DISTANCE) << "no steering toward the spot";
    helper->moveState->current = saved;
}

TEST_F(DoubleTeamHelp, LeavingClearsTeamPlaysRecordOnlyForTheTrapDefenders)
{
    DEFENSE_STATE* st = Defense_GetState();
    // The record first names an unrelated pair, so the helper's exit must leave it alone. Once it
    // names the helper and his target, the same exit must clear both fields.
    st->doubler = defenders[3];
    st->doubleTarget = attackers[3];
    Bhv_StartDoubleTeam(helper, holder, 0);
    Bhv_ClearAll(helper);
    EXPECT_EQ(st->doubler, defenders[3]) << "neither recorded nor matched with the owner: the record stays";
    st->doubler = helper;
    st->doubleTarget = holder;
    Bhv_StartDoubleTeam(helper, holder, 0);
    Bhv_ClearAll(helper);
    EXPECT_EQ(st->doubler, nullptr) << "the doubler leaving clears it";
    EXPECT_EQ(st->doubleTarget, nullptr);
}

}  // namespace
