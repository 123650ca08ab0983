/*
 * Checks how players behave while play is stopped for an injury: who walks toward or away from the
 * injured man, which behaviours are pushed, and how a padded player's input is held. The tests
 * that run the start first begin an injury and set the phase, since without a stoppage the start
 * does nothing. Once it has acted it stays idle until the reset, so the teardown resets it as
 * well.
 */
#include "basketball/code/ai/injurystop.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/injury.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/control.h"
#include "basketball/code/gametimer.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/ai/defence_fixture.h"

namespace {

class InjuryStoppage : public DefenceGame {
protected:
    void SetUp() override
    {
        DefenceGame::SetUp();
        ClearCourt();
        injured = attackers[0];
    }
    void TearDown() override
    {
        // Behaviours are cleared while the actors still exist, before the base teardown; the reset
        // then keeps a start done here from counting in the next test.
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) Bhv_ClearAll(a);
        Bhv_ResetInjuryStoppage();
        DefenceGame::TearDown();
    }
    COURT_ACTOR* injured = nullptr;
};

TEST_F(InjuryStoppage, TeammatesStayAtFiveMetresBackOffAtThreeAndWalkInFromNine)
{
    const struct {
        float distance;
        bool teammate;
        bool walks;
        float towardSign;  // +1 toward the injured, -1 away
    } cases[] = {
        {500.0f, true, false, 0.0f}, {300.0f, true, true, -1.0f}, {900.0f, true, true, 1.0f},
        {500.0f, false, false, 0.0f}, {300.0f, false, true, -1.0f}, {900.0f, false, false, 0.0f},
    };
    // Distances are in centimetres. With the injured man at the origin and the other player on the
    // x axis, target.x alone shows the direction: from 900 a target below 900 is toward him, from
    // 300 one above 300 is away.
    Place(injured, 0.0f, 0.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << (c.teammate ? " teammate" : " opponent"));
        COURT_ACTOR* p = c.teammate ? attackers[1] : defenders[1];
        Place(p, c.distance, 0.0f);
        VECTOR4 target{};
        EXPECT_EQ(Bhv_InjuryGatherTarget(p, injured, c.teammate ? 1 : 0, &target), c.walks ? 1 : 0);
        if (c.walks) {
            EXPECT_GT((c.distance - target.x) * c.towardSign, 0.0f);
        }
    }
}

TEST_F(InjuryStoppage, TheStartActsOncePerStoppageThoughCalledEveryFrame)
{
    Place(injured, 0.0f, 0.0f);
    // No stoppage, no start.
    Bhv_StartInjuryStoppage();
    EXPECT_EQ(Bhv_IsInjuryStartDone(), 0);
    ASSERT_EQ(Injury_Start(2, injured, 0), 1);
    Game_SetPhase(PHASE_INJURY);
    ASSERT_EQ(Injury_GetInjuredActor(), injured);
    Bhv_StartInjuryStoppage();
    EXPECT_EQ(Bhv_IsInjuryStartDone(), 1);
    EXPECT_NE(Bhv_Find(injured->behaviours, &Bhv_InjuredPlayer), nullptr);
    int32_t gathered = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        if (a == injured) continue;
        gathered += Bhv_IsInInjuryState(a);
        EXPECT_NE(Bhv_Find(a->behaviours, a->team == injured->team ? &Bhv_InjuryTeammate : &Bhv_InjuryOpponent), nullptr);
    }
    // Ten on the court less the injured man.
    EXPECT_EQ(gathered, 9);
    // Called again: nothing more is pushed.
    const int32_t depth = attackers[1]->behaviours->depth;
    // Emptying one defender's stack makes a repeated start visible: if it acted again, he would be
    // back in the injury state.
    Bhv_ClearAll(defenders[3]);
    for (int32_t f = 0; f < 5; ++f) Bhv_StartInjuryStoppage();
    EXPECT_EQ(attackers[1]->behaviours->depth, depth);
    EXPECT_FALSE(Bhv_IsInInjuryState(defenders[3])) << "once per stoppage";
    // A new injury arms it again.
    Bhv_ResetInjuryStoppage();
    Bhv_StartInjuryStoppage();
    EXPECT_TRUE(Bhv_IsInInjuryState(defenders[3]));
    // Outside the stoppage the gathering ends.
    Game_SetPhase(PHASE_LIVE);
    // The state's update is called directly; the pop bit in its result asks for the state to be
    // taken off the stack.
    BHV_FRAME* top = Bhv_GetTop(attackers[1]->behaviours);
    ASSERT_NE(top, nullptr);
    EXPECT_NE(top->state->update(attackers[1], top->data) & BHV_RESULT_POP, 0);
}

// The stoppage holds a padded player's input through the flags his behaviours answer; his control
// mode, which picks his pad's gestures, is left as it stood, and the hold ends with the state.
TEST_F(InjuryStoppage, TheStoppageHoldsAPaddedPlayersInputAndKeepsHisControlMode)
{
    Place(injured, 0.0f, 0.0f);
    COURT_ACTOR* user = attackers[1];
    user->control->controllerIndex = 0;
    user->control->mode = CONTROL_MODE_OFFENCE;
    // With the flags at zero, bit 0x20 can only come from the steps that follow.
    user->control->flags = 0;
    ASSERT_EQ(Injury_Start(2, injured, 0), 1);
    Game_SetPhase(PHASE_INJURY);
    Bhv_StartInjuryStoppage();
    EXPECT_EQ(user->control->mode, CONTROL_MODE_OFFENCE);
    EXPECT_NE(user->control->flags & 0x20u, 0u) << "the stoppage holds his input";
    Bhv_ClearAll(user);
    EXPECT_EQ(user->control->flags & 0x20u, 0u) << "and gives it back when it ends";
    EXPECT_EQ(user->control->mode, CONTROL_MODE_OFFENCE);
    user->control->controllerIndex = -1;
}

}  // namespace
