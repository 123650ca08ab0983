/*
 * Checks whom a defender chooses to guard, how the guard, hold and walk-then-stand states sit on
 * his behaviour stack, and how a guard spot turns into stick speed, sprint bits and distance
 * factors. The fixture cases place the actors by hand, set the clock, phase or controller index,
 * call the function under test and read back the control record or the top frame. A
 * controllerIndex of 0 stands for a user's defender and -1 for the computer's. The last case
 * instead plays a headless live game twice and compares the two state hashes.
 */
#include "basketball/code/ai/guardman.h"

#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/guardspot.h"
#include "common/code/animation/control.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/ai/teamsituation.h"
#include "tests/basketball/ai/defence_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/moves_package.h"
#include "tests/support/gameplay_clock.h"
#include "basketball/code/ai/mandefence.h"

namespace {

using GuardTest = DefenceGame;

// The defender stands at the origin with his man 300 to the side, so half the distance is 150. The
// carrier comes straight down the other axis, which makes his distance equal to the number in the
// table.
TEST_F(GuardTest, AUserDefenderSwitchesToTheCarrierByHalfTheDistanceWithHysteresis)
{
    ClearCourt();
    COURT_ACTOR* d = defenders[1];
    COURT_ACTOR* man = attackers[1];
    d->control->controllerIndex = 0;
    Place(d, 0.0f, 0.0f);
    Place(man, 300.0f, 0.0f);
    struct CASE {
        float carrier;       // the carrier's distance, straight down the court
        bool alreadyCarrier;  // the flag before the question
        bool switches;
    };
    // Without the flag 140 is under 150 and switches, while 160 is not and stays. With the flag
    // already set 160 still counts as the carrier, and only the far 250 lets him go. The two rows
    // at 160 differ in nothing but the flag, so they are the ones that prove the hysteresis.
    const CASE cases[] = {{140.0f, false, true}, {160.0f, false, false}, {160.0f, true, true}, {250.0f, true, false}};
    for (const CASE& c : cases) {
        // The flag outlives a query. The first row ends with it set, and without this reset the
        // second row would be judged as an already guarding defender and switch at 160.
        Bhv_ResetGuardCarrierFlags();
        if (c.alreadyCarrier) {
            // The flag is raised by a real query at 100, well inside 150, rather than written
            // directly, so the row starts from a state the code can reach.
            Place(holder, 0.0f, 100.0f);
            ASSERT_EQ(Bhv_GetGuardTarget(d), holder);
            ASSERT_EQ(Bhv_IsGuardingCarrier(d), 1);
        }
        Place(holder, 0.0f, c.carrier);
        EXPECT_EQ(Bhv_GetGuardTarget(d), c.switches ? holder : man) << c.carrier << "/" << c.alreadyCarrier;
        EXPECT_EQ(Bhv_IsGuardingCarrier(d), c.switches ? 1 : 0);
        // Asked again with nothing moved, the answer and the flag stay (a locomotion update asks once).
        EXPECT_EQ(Bhv_GetGuardTarget(d), c.switches ? holder : man) << c.carrier << "/" << c.alreadyCarrier << " again";
        EXPECT_EQ(Bhv_IsGuardingCarrier(d), c.switches ? 1 : 0) << c.carrier << "/" << c.alreadyCarrier << " again";
    }
}

TEST_F(GuardTest, ANearManIsKeptAndAComputerDefenderAlwaysGuardsHisAssignment)
{
    ClearCourt();
    COURT_ACTOR* d = defenders[1];
    COURT_ACTOR* man = attackers[1];
    Place(d, 0.0f, 0.0f);
    // The carrier at 10 is far below half of 243, so by the distance rule alone the user would
    // switch. The nearness of his own man has to win over it.
    Place(holder, 0.0f, 10.0f);
    d->control->controllerIndex = 0;
    Place(man, 243.0f, 0.0f);
    EXPECT_EQ(Bhv_GetGuardTarget(d), man) << "a man within 243.84 cm is never dropped";
    // For the computer the same carrier at 10 and a man as far off as 900 still give the man, and
    // the carrier flag stays 0.
    d->control->controllerIndex = -1;
    Place(man, 900.0f, 0.0f);
    EXPECT_EQ(Bhv_GetGuardTarget(d), man) << "the computer keeps his man";
    EXPECT_EQ(Bhv_IsGuardingCarrier(d), 0);
    // His own man holding the ball sets the flag for a user.
    d->control->controllerIndex = 0;
    // Here the carrier is the assignment itself, so no switch is involved, yet the flag must still
    // come up.
    Defense_SetMatchup(d, holder);
    EXPECT_EQ(Bhv_GetGuardTarget(d), holder);
    EXPECT_EQ(Bhv_IsGuardingCarrier(d), 1);
    EXPECT_EQ(Bhv_GetGuardTarget(nullptr), nullptr);
    EXPECT_EQ(Bhv_GetGuardTarget(attackers[2]), nullptr) << "not a defender";
}

TEST_F(GuardTest, TheHelpEntryAndTheSwitchPairComeBeforeTheMatchup)
{
    COURT_ACTOR* d = defenders[2];
    // He switches onto another man: the pair names him until he goes back to his own.
    Defense_SwitchOnto(d, attackers[4], 1);
    COURT_ACTOR* switcher = nullptr;
    COURT_ACTOR* taken = nullptr;
    Defense_GetSwitchPair(&switcher, &taken);
    EXPECT_EQ(switcher, d);
    EXPECT_EQ(taken, attackers[4]);
    EXPECT_EQ(Bhv_GetGuardTarget(d), attackers[4]);
    EXPECT_EQ(Bhv_GetGuardTarget(defenders[3]), attackers[3]) << "only the switching defender";
    // The switch pair onto attackers[4] is still in force here, so getting attackers[0] shows that
    // the help entry is asked before the pair.
    Defense_SetHelpPairing(1, d, attackers[0]);
    EXPECT_EQ(Bhv_GetGuardTarget(d), attackers[0]);
    // The help entry has to go before the switch back is checked, and switching onto his position
    // matchup is what empties both halves of the pair.
    Defense_ClearHelpPairing(1, d);
    Defense_SwitchOnto(d, Defense_GetPositionMatchup(d), 1);
    Defense_GetSwitchPair(&switcher, &taken);
    EXPECT_EQ(switcher, nullptr) << "back on his own man: no switch";
    EXPECT_EQ(taken, nullptr);
}

TEST_F(GuardTest, StartingToGuardKeepsADefenderJobAndAHoldEndsAtOnceInLivePlay)
{
    COURT_ACTOR* d = defenders[1];
    Bhv_ClearAll(d);
    // The return value tells the two outcomes apart: 1 means a defender job was already on top and
    // nothing was pushed, and a fresh push gives something other than 1.
    const intptr_t frame = Bhv_StartGuarding(d);
    ASSERT_NE(frame, 1);
    ASSERT_TRUE(Bhv_IsCurrent(d->behaviours, &Bhv_GuardMan));
    const BHV_FRAME* top = Bhv_GetTop(d->behaviours);
    // The first word of the guard's frame data is a float distance, and a new guard starts it at
    // the largest value.
    EXPECT_EQ(reinterpret_cast<const float*>(top->data)[0], GUARD_LARGEST_DISTANCE);
    EXPECT_TRUE(Bhv_IsPickupArmed(d->behaviours));
    EXPECT_EQ(Bhv_StartGuarding(d), 1) << "a defender job on top stays";
    EXPECT_EQ(d->behaviours->depth, 1);

    Bhv_PushGuardHold(d, 5.0f);
    ASSERT_TRUE(Bhv_IsGuardHolding(d));
    EXPECT_EQ(Bhv_StartGuarding(d), 1) << "the hold is a defender job too";
    // A single run is enough in live play: the hold leaves the stack and the guard below it is on
    // top again.
    Bhv_RunTop(d, d->behaviours);
    EXPECT_TRUE(Bhv_IsCurrent(d->behaviours, &Bhv_GuardMan)) << "in live play the hold ends and the guard runs";

    Game_GetState()->phase = PHASE_DEAD_BALL;
    Bhv_PushGuardHold(d, 5.0f);
    // Read before the run, because the run is expected to copy this very value into desiredSpeed;
    // the exact comparison below relies on that.
    const float magnitude = reinterpret_cast<const float*>(Bhv_GetTop(d->behaviours)->data)[GUARD_HOLD_WORD_MAGNITUDE];
    EXPECT_LE(magnitude, 0.635f);
    Bhv_RunTop(d, d->behaviours);
    EXPECT_TRUE(Bhv_IsGuardHolding(d)) << "the dead ball keeps the hold until its time";
    EXPECT_EQ(d->control->desiredSpeed, magnitude);
}

TEST_F(GuardTest, AResetDefenceDropsWhatTheDefenderDidAndGuardsHisManAgain)
{
    COURT_ACTOR* d = defenders[1];
    Bhv_ClearAll(d);
    Bhv_StartGuarding(d);
    Bhv_PushWalkThenStand(d, 1.0f, 0.5f);  // what a double team left on top
    ASSERT_FALSE(Bhv_IsCurrent(d->behaviours, &Bhv_GuardMan));
    // The stack holds the walk over the guard at this point. The reset has to leave one guard, not
    // put a second one over the old, hence the depth of 1.
    Bhv_ResetDefence(d);
    EXPECT_TRUE(Bhv_IsCurrent(d->behaviours, &Bhv_GuardMan));
    EXPECT_EQ(d->behaviours->depth, 1) << "only the guard is left";
    Bhv_ResetDefence(nullptr);
}

// The one-on-one game's guards: a defender who was not guarding waits out his reaction delay in a
// hold over the guard; one who guards already goes on as he was; a user's defender is left alone.
TEST_F(GuardTest, AOneOnOneGuardStartedAfreshWaitsHisDelayAndARunningOneGoesOn)
{
    COURT_ACTOR* d = defenders[1];
    Bhv_ClearAll(d);
    Bhv_StartGuard(d, 0.4f);
    EXPECT_TRUE(Bhv_IsGuardHolding(d)) << "a fresh guard holds for his delay first";
    EXPECT_EQ(d->behaviours->depth, 2) << "the hold over the guard";
    // The hold, not the guard, is on top now, and it must count as a running defence too. A longer
    // delay of 0.8 neither restarts the wait nor adds a frame.
    Bhv_StartGuard(d, 0.8f);
    EXPECT_EQ(d->behaviours->depth, 2) << "a running defence is kept, not stacked again";

    Bhv_ClearAll(d);
    Bhv_StartGuard(d, 0.0f);
    EXPECT_TRUE(Bhv_IsCurrent(d->behaviours, &Bhv_GuardMan)) << "no delay: he guards at once";
    EXPECT_EQ(d->behaviours->depth, 1);

    Bhv_ClearAll(d);
    // With a controller index of 0 the same call that gave two frames above must leave the stack
    // empty.
    d->control->controllerIndex = 0;
    Bhv_StartGuard(d, 0.4f);
    EXPECT_EQ(d->behaviours->depth, 0) << "a user guards by himself";
    d->control->controllerIndex = -1;
    Bhv_StartGuard(nullptr, 0.4f);
}

TEST_F(GuardTest, TheWalkThenStandCapsThenStopsTheStick)
{
    COURT_ACTOR* d = defenders[1];
    Bhv_ClearAll(d);
    // The clock is set before the push because the state's times count from it. With 1.0 in all
    // and 0.5 of walking, 10.0 falls in the walk, 10.7 in the stand and 11.1 past the end at 11.0.
    GameplayClock_Set(10.0f);
    Bhv_PushWalkThenStand(d, 1.0f, 0.5f);
    d->control->desiredSpeed = 1.0f;
    Bhv_RunTop(d, d->behaviours);
    EXPECT_FLOAT_EQ(d->control->desiredSpeed, 0.625f);
    GameplayClock_Set(10.7f);
    // The state writes its cap into the stick itself, so full stick is put back before the next
    // run; otherwise the 0.625 of the walk would be the input.
    d->control->desiredSpeed = 1.0f;
    Bhv_RunTop(d, d->behaviours);
    ASSERT_TRUE(Bhv_IsCurrent(d->behaviours, &Bhv_WalkThenStand));
    EXPECT_EQ(d->control->desiredSpeed, 0.0f);
    GameplayClock_Set(11.1f);
    Bhv_RunTop(d, d->behaviours);
    EXPECT_FALSE(Bhv_IsCurrent(d->behaviours, &Bhv_WalkThenStand)) << "past its end";
}

// ---- The move to the guard spot ----

TEST_F(GuardTest, NearTheSpotWhileMovingTheStickRestsAndUrgentRunsFlatOut)
{
    ClearCourt();
    COURT_ACTOR* d = defenders[1];
    Place(d, 0.0f, 0.0f);
    // A nonzero speed fraction is what makes him count as moving. The sprint bit and a 0.7 stick
    // are set beforehand so that the rest near the spot has something to clear, even though the
    // target asks for a sprint.
    d->moveState->steering.speedFraction = 0.5f;
    d->control->stateBits |= 0x1u;
    d->control->desiredSpeed = 0.7f;
    GUARD_TARGET near{};
    near.position = VECTOR4{20.0f, 0.0f, 0.0f, 1.0f};
    near.flags = GUARD_SPRINT;
    float distance = 0.0f;
    Def_MoveToGuardSpot(d, nullptr, &near, &distance, 0);
    EXPECT_EQ(d->control->desiredSpeed, 0.0f);
    EXPECT_EQ(d->control->stateBits & 0x1u, 0u);
    EXPECT_NEAR(distance, 20.0f, 0.01f);

    GUARD_TARGET far{};
    far.position = VECTOR4{0.0f, 0.0f, 100.0f, 1.0f};
    far.flags = GUARD_SPRINT;
    Def_MoveToGuardSpot(d, nullptr, &far, &distance, 1);
    EXPECT_EQ(d->control->desiredSpeed, 1.0f);
    EXPECT_NE(d->control->stateBits & 0x1u, 0u) << "urgent sprints with target bit 0";
    // The sprint bit is still set from the call before, so this shows that an urgent move takes it
    // away and does not merely leave it unset.
    far.flags = 0;
    Def_MoveToGuardSpot(d, nullptr, &far, &distance, 1);
    EXPECT_EQ(d->control->stateBits & 0x1u, 0u) << "no sprint without target bit 0";
    far.flags = GUARD_TIGHT;
    Def_MoveToGuardSpot(d, nullptr, &far, &distance, 0);
    EXPECT_NE(d->moveState->moveFlags & MOVE_FLAG_TIGHT_GUARD, 0u);
    // A defender on his own spot: no division by zero, a still stick.
    GUARD_TARGET own{};
    // He still stands at the origin, so the direction to this spot has zero length.
    own.position = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    d->moveState->steering.speedFraction = 0.0f;
    Def_MoveToGuardSpot(d, attackers[1], &own, &distance, 0);
    // A float differs from itself only when it is NaN, so this comparison catches a direction
    // worked out as zero over zero.
    EXPECT_EQ(d->control->desiredSpeed, d->control->desiredSpeed) << "finite";
    EXPECT_EQ(distance, 0.0f);
}

TEST_F(GuardTest, TheEffectiveDistanceGrowsTowardTheBasketAndWithAFreeLane)
{
    ClearCourt();
    COURT_ACTOR* d = defenders[1];
    VECTOR4 basket{};
    Actor_GetTargetBasketPosition(&basket, attackers[1]);
    // The sign of the target basket's z makes the case hold for either end of the court: positions
    // multiplied by it mean toward or away from that basket.
    const float dir = basket.z > 0.0f ? 1.0f : -1.0f;
    Place(d, 0.0f, 0.0f);
    GUARD_TARGET toward{};
    toward.position = VECTOR4{0.0f, 0.0f, 300.0f * dir, 1.0f};
    GUARD_TARGET behind{};
    behind.position = VECTOR4{0.0f, 0.0f, -300.0f * dir, 1.0f};
    // A spot straight toward the basket adds 0.5 with the last argument 1 and half of that, 0.25,
    // with 0. A spot straight the other way adds nothing.
    EXPECT_NEAR(Def_TurnFactor(&toward, d, 1), 1.5f, 1e-4f);
    EXPECT_NEAR(Def_TurnFactor(&toward, d, 0), 1.25f, 1e-4f);
    EXPECT_NEAR(Def_TurnFactor(&behind, d, 1), 1.0f, 1e-4f);

    // The man 300 short of the basket with the defender behind him and everyone else at the far end:
    // his lane to the basket is free.
    COURT_ACTOR* man = attackers[1];
    // Everyone is parked at the far end, d and the man included, so those two must be placed again
    // after the loop.
    for (int32_t i = 0; i < 5; ++i) {
        Place(attackers[i], -600.0f + 60.0f * static_cast<float>(i), -basket.z);
        Place(defenders[i], -600.0f + 60.0f * static_cast<float>(i), -basket.z + 100.0f * dir);
    }
    Place(man, 0.0f, basket.z - 300.0f * dir);
    Place(d, 0.0f, basket.z - 500.0f * dir);
    // The man is 300 from the basket and d 500, so d is 200 behind him. The free lane adds 1.5, or
    // half of it, 0.75, when the last argument is 0.
    EXPECT_NEAR(Def_BasketUrgencyFactor(man, d, 1), 2.5f, 1e-4f);
    EXPECT_NEAR(Def_BasketUrgencyFactor(man, d, 0), 1.75f, 1e-4f);
    Place(d, 0.0f, basket.z);
    EXPECT_NEAR(Def_BasketUrgencyFactor(man, d, 1), 1.0f, 1e-4f) << "under the basket";
    Place(d, 0.0f, basket.z - 500.0f * dir);
    // A teammate halfway along the lane takes off his weighted share, an opponent there closes it.
    Place(attackers[2], 0.0f, basket.z - 150.0f * dir);
    // The teammate leaves 0.7 of the 1.5 bonus, which gives 1 + 1.05 = 2.05.
    EXPECT_NEAR(Def_BasketUrgencyFactor(man, d, 1), 1.0f + 0.7f * 1.5f, 1e-4f) << "a teammate in the lane";
    // The teammate leaves the lane before the opponent enters it, so the factor of 1.0 below comes
    // from the opponent alone.
    Place(attackers[2], -360.0f, -basket.z);
    Place(defenders[2], 0.0f, basket.z - 150.0f * dir);
    EXPECT_NEAR(Def_BasketUrgencyFactor(man, d, 1), 1.0f, 1e-4f) << "a closed lane";
    EXPECT_EQ(Def_BasketUrgencyFactor(nullptr, d, 1), 1.0f);
}

TEST_F(GuardTest, TheProfileScalesByTheSituationButNotTheStopRadii)
{
    COURT_ACTOR* d = defenders[1];
    GUARD_TARGET t{};
    float tight[GUARD_PROFILE_VALUES], loose[GUARD_PROFILE_VALUES];
    t.flags = GUARD_TIGHT;
    Def_GetSpeedProfile(&t, d, 0, tight);
    t.flags = 0;
    Def_GetSpeedProfile(&t, d, 0, loose);
    EXPECT_FLOAT_EQ(tight[0], 22.86f);
    EXPECT_FLOAT_EQ(tight[1], 27.432f);
    EXPECT_FLOAT_EQ(loose[0], 22.86f);
    // The game ball is held (not in flight): 1.5 off the ball against 1.0 tight.
    for (int32_t i = 2; i < GUARD_PROFILE_VALUES; ++i) EXPECT_NEAR(loose[i] / tight[i], 1.5f, 1e-4f) << i;
}

TEST_F(GuardTest, TheDefenceExitRestoresTheSavedStickAndClearsItsButtons)
{
    COURT_ACTOR* d = defenders[1];
    BHV_STACK* s = d->behaviours;
    // The saved stick is given values unlike the live one, 0.3 against 1.0, so a restore can be
    // told from a stick left as it was.
    s->output->magnitude = 0.3f;
    s->output->direction = 1234;
    // 0x17 covers the bits the exit has to clear, and 0x100 lies outside them and must survive,
    // both in the control record and in the saved buttons.
    d->control->stateBits = 0x17u | 0x100u;
    d->control->desiredSpeed = 1.0f;
    Bhv_DefenceExit(d, nullptr);
    EXPECT_EQ(d->control->stateBits, 0x100u);
    EXPECT_FLOAT_EQ(d->control->desiredSpeed, 0.3f);
    EXPECT_EQ(d->control->desiredHeading, 1234);
    EXPECT_EQ(s->output->buttons, 0x100u);
}

// ---- Through the game's own frame ----

// The computer defends in live play: every idle defender gets the guard state from the phase
// default and stands near his spot within two seconds; two runs agree on one state hash.
TEST(GuardGame, ComputerDefendersReachTheirSpotsInLivePlayAndReplayToOneHash)
{
    uint64_t hashes[2] = {};
    for (uint64_t& hash : hashes) {
        // The package and the game are built anew in each pass, so the second run cannot lean on
        // state kept in these objects. The game is declared last and is therefore destroyed before
        // the package.
        MOVES_PACKAGE package;
        ASSERT_TRUE(package.Load());
        HEADLESS_GAME game;
        ASSERT_TRUE(game.StartLive());
        TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
        TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
        DefenceFixture_HalfCourtSet(home, away);
        COURT_ACTOR* d = nullptr;
        // The game's start leaves its pre-game idles on top; team play's live entry takes each
        // defender to his guard (team play itself is not built), then the frames run it.
        auto gapToSpot = [](COURT_ACTOR* defender) {
            GUARD_TARGET spot{};
            // The spot is worked out afresh at each call, since it depends on where the matchup
            // stands at that moment. The gap is measured on the floor, in x and z only.
            Defense_ComputeSpot(&spot, defender, Defense_GetMatchup(defender));
            VECTOR4 at{};
            Actor_GetFloorPosition(defender, &at);
            return std::hypot(at.x - spot.position.x, at.z - spot.position.z);
        };
        for (d = away->onCourt; d != nullptr; d = Actor_NextSameSide(d)) {
            // Without this start of more than 200 off the spot, the limit of 150 after the run
            // could be met by defenders who never moved.
            EXPECT_GT(gapToSpot(d), 200.0f) << "each starts off his spot";
            EXPECT_EQ(Bhv_GuardInLivePlay(d), 1);
        }
        game.Run(120);
        int32_t defenders = 0;
        for (d = away->onCourt; d != nullptr; d = Actor_NextSameSide(d), ++defenders) {
            EXPECT_TRUE(Bhv_IsCurrent(d->behaviours, &Bhv_GuardMan)) << "defender " << d->index;
            EXPECT_LT(gapToSpot(d), 150.0f) << "defender " << d->index;
        }
        // The loops above pass without a check if the list is empty, so the count proves that five
        // defenders were really looked at.
        EXPECT_EQ(defenders, 5);
        // The hash is taken while the game still runs, before Stop can change the state it covers.
        hash = game.StateHash();
        game.Stop();
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

}  // namespace
