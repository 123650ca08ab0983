#include "basketball/code/ai/inbounder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/handoff.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/playchoice.h"
#include "basketball/code/ai/playdata.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/fouls.h"
#include "basketball/code/violations.h"
#include "tools/plays/playswriter.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/gametimer.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/ai/defence_fixture.h"

namespace {

class Inbounder : public DefenceGame {
protected:
    void SetUp() override
    {
        DefenceGame::SetUp();
        ClearCourt();
        Game_SetPhase(PHASE_DEAD_BALL);
        Game_GetState()->inboundState = 1;
        in = attackers[2];
        Inbound_Get()->inbounder = in;
        Inbound_Get()->receiver = attackers[0];
        Bhv_ClearAll(in);
    }
    void TearDown() override
    {
        for (COURT_ACTOR* a : attackers) Bhv_ClearAll(a);
        Inbound_Reset();
        Game_GetState()->inboundState = 0;
        DefenceGame::TearDown();
    }
    // He holds the ball behind his own baseline with a defender close in front: after a basket
    // (scored) he may walk it.
    void HoldBehindOwnBaseline(int32_t scored)
    {
        const float d = in->team->gameState->attackDirection < 0 ? -1.0f : 1.0f;
        Game_GetState()->restartSide = in->team;
        Game_GetState()->restartSpot = VECTOR4{335.28f, 0.0f, -1402.08f * d, 1.0f};
        Game_GetState()->readyCount.time = 5.0f;
        Game_GetState()->deadBall = scored;
        BALL_RECORD* ball = Ball_GetGameBall();
        Place(in, 335.28f, -1463.04f * d);
        Place(defenders[0], 335.28f, -1300.0f * d);
        if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_DROPPED);
        Ball_AttachToPlayer(ball, in);
        Bhv_ClearAll(in);
        Bhv_PushInbounderHoldBall(in);
    }
    static int32_t Run(COURT_ACTOR* a)
    {
        BHV_FRAME* top = Bhv_GetTop(a->behaviours);
        return top != nullptr ? top->state->update(a, top->data) : -1;
    }
    COURT_ACTOR* in = nullptr;
};

// A receiver's walk to get open holds a padded receiver's input through his flags; his control
// mode, which picks his pad's gestures, stays as it was.
TEST_F(Inbounder, AReceiversGetOpenWalkHoldsHisPadByTheFlagsAndKeepsHisControlMode)
{
    COURT_ACTOR* r = attackers[0];
    Bhv_ClearAll(r);
    r->control->controllerIndex = 0;
    r->control->mode = CONTROL_MODE_OFFENCE;
    r->control->flags = 0;
    const VECTOR4 spot{300.0f, 0.0f, 300.0f, 1.0f};
    Bhv_PushReceiverGetOpen(r, &spot);
    EXPECT_EQ(r->control->mode, CONTROL_MODE_OFFENCE);
    EXPECT_NE(r->control->flags & 0x40u, 0u);
    r->control->controllerIndex = -1;
}

TEST_F(Inbounder, BehindTheBaselineHeFacesTheCourtAndWalksTheBaselineOffTheMiddle)
{
    Game_GetState()->restartSpot = VECTOR4{300.0f, 0.0f, 1500.0f, 1.0f};
    EXPECT_EQ(Bhv_PushInbounderMove(in), 0x8000);
    EXPECT_TRUE(Bhv_IsInbounderMoving(in));
    struct CASE {
        float x;
        float spotsSide;
        float expected;
    };
    const CASE cases[] = {
        {900.0f, 1.0f, 683.96f}, {-900.0f, -1.0f, -683.96f}, {50.0f, 1.0f, 152.4f},
        {-50.0f, -1.0f, -152.4f}, {0.0f, 1.0f, 152.4f}, {400.0f, 1.0f, 400.0f},
    };
    for (const CASE& c : cases) {
        Inbound_Get()->spots[1].x = 300.0f * c.spotsSide;
        Place(in, c.x, 1500.0f);
        EXPECT_NEAR(Bhv_InboundBaselineX(in), c.expected, 0.01f) << "from x " << c.x;
    }
    // The target he walks to is that x on the baseline.
    Inbound_Get()->spots[1].x = 300.0f;
    Place(in, 50.0f, 900.0f);
    Run(in);
    const VECTOR4 target = *reinterpret_cast<VECTOR4*>(&Bhv_GetTop(in->behaviours)->data[0]);
    EXPECT_NEAR(target.x, 152.4f, 0.01f);
    EXPECT_FLOAT_EQ(target.z, 1500.0f);
}

TEST_F(Inbounder, TheFacingPointsIntoTheCourtFromEverySide)
{
    const struct {
        VECTOR4 spot;
        int32_t facing;
    } cases[] = {
        {{0, 0, 1500.0f, 1}, 0x8000}, {{0, 0, -1500.0f, 1}, 0},  {{800.0f, 0, 300.0f, 1}, -0x4000},
        {{-800.0f, 0, 300.0f, 1}, 0x4000}, {{0, 0, -10.0f, 1}, 0}, {{0, 0, 10.0f, 1}, 0x8000},
    };
    for (const auto& c : cases) EXPECT_EQ(Inbound_FacingIntoCourt(&c.spot), c.facing) << c.spot.x << "," << c.spot.z;
}

// Restart spots are held 30.48 cm inside the lines; the inbounder walks to the far side of the line
// his spot lies against and faces the court from there. A period's opening spot beside the sideline
// once left him on the court facing up it, and the official's hand-in then went at his feet.
TEST_F(Inbounder, FromASpotInsideTheLinesHeStandsOutOfBoundsFacingTheCourt)
{
    const struct {
        VECTOR4 restart;
        float x, z;
        int32_t facing;
    } cases[] = {
        {{-744.92f, 0, -1224.4f, 1}, -805.88f, -1224.4f, 0x4000},  // a period's opening by the -x sideline
        {{744.92f, 0, 300.0f, 1}, 805.88f, 300.0f, -0x4000},
        {{335.28f, 0, 1402.08f, 1}, 335.28f, 1463.04f, 0x8000},     // behind a baseline
        {{-335.28f, 0, -1402.08f, 1}, -335.28f, -1463.04f, 0},
        {{900.0f, 0, 300.0f, 1}, 900.0f, 300.0f, -0x4000},          // already beyond the line
        {{0, 0, 609.6f, 1}, 0.0f, 609.6f, 0x8000},                  // a spot in the court stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.restart.x << "," << c.restart.z);
        Game_GetState()->restartSpot = c.restart;
        Bhv_ClearAll(in);
        EXPECT_EQ(Bhv_PushInbounderMove(in), c.facing);
        const VECTOR4 target = *reinterpret_cast<VECTOR4*>(&Bhv_GetTop(in->behaviours)->data[0]);
        EXPECT_FLOAT_EQ(target.x, c.x);
        EXPECT_FLOAT_EQ(target.z, c.z);
    }
}

// The rules that ask whether the ball comes in from beyond a baseline or a sideline read the spot
// the inbounder stands at: read from the restart spot held inside the lines, none of them fired.
// After a basket (the dead-ball flag) the side scored on may run the baseline it defends.
TEST_F(Inbounder, TheInboundRulesReadTheSpotBeyondTheLineTheRestartLiesAgainst)
{
    const float d = in->team->gameState->attackDirection < 0 ? -1.0f : 1.0f;
    Game_GetState()->period = 1;
    Game_GetState()->restartSide = in->team;
    Inbound_Get()->spots[1].x = 300.0f;
    // One inbound play of each set: the baseline's, the sideline's and the full court's.
    std::vector<PLAYS_PLAY> book(3);
    for (int32_t i = 0; i < 3; ++i) {
        book[i].name = u"Inbound";
        book[i].set = PlayRef_Make(0, 21 + i);
        book[i].words = {PlayInstr_Pack(PLAY_END, 0.0f, 7, 7, 7, 0)};
    }
    const std::vector<uint8_t> bytes = Plays_Write(book, {});
    ASSERT_TRUE(Playbook_Load(bytes.data(), static_cast<uint32_t>(bytes.size())));
    const struct {
        const char* what;
        float x, z;  // z times the inbounder's attack direction
        int32_t scored;
        int32_t sideline, baselineRun, baselineX, set;
    } cases[] = {
        {"after a basket", -335.28f, -1402.08f, 1, 0, 1, 1, 23},
        {"out of bounds over the own baseline", -335.28f, -1402.08f, 0, 0, 0, 1, 23},
        {"out of bounds over the attacked baseline", 335.28f, 1402.08f, 0, 0, 0, 1, 21},
        {"a frontcourt sideline", 744.92f, 300.0f, 0, 1, 0, 0, 22},
        {"a backcourt sideline", -744.92f, -1224.4f, 0, 1, 0, 0, 23},
        {"the default spot", 0.0f, 609.6f, 1, 0, 0, 0, 22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Game_GetState()->restartSpot = VECTOR4{c.x, 0.0f, c.z * d, 1.0f};
        Game_GetState()->deadBall = c.scored;
        EXPECT_EQ(Game_IsRestartFromSideline(), c.sideline);
        EXPECT_EQ(Game_IsBaselineRun(), c.baselineRun);
        // On a baseline he walks along it to his baseline x.
        Bhv_ClearAll(in);
        Place(in, 50.0f, c.z * d);
        Bhv_PushInbounderMove(in);
        Run(in);
        const VECTOR4 target = *reinterpret_cast<VECTOR4*>(&Bhv_GetTop(in->behaviours)->data[0]);
        EXPECT_EQ(target.x == Bhv_InboundBaselineX(in), c.baselineX != 0) << target.x;
        const PLAY_DATA* play = Play_Get(Play_ChooseInbound(in->team, nullptr));
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(play->set, PlayRef_Make(0, c.set)) << "the inbound play's set";
    }
    Game_GetState()->deadBall = 0;
    Playbook_Release();
}

// Holding the ball after a basket, he walks along his baseline away from a close defender; after
// the ball went out over it he stands.
TEST_F(Inbounder, AfterABasketACloseDefenderMakesTheInbounderRunTheBaseline)
{
    for (const int32_t scored : {1, 0}) {
        SCOPED_TRACE(scored ? "after a basket" : "out of bounds");
        HoldBehindOwnBaseline(scored);
        in->control->desiredSpeed = 0.0f;
        Run(in);
        if (scored) {
            EXPECT_FLOAT_EQ(in->control->desiredSpeed, 1.0f) << "he walks";
            EXPECT_EQ(static_cast<int16_t>(in->control->desiredHeading), -0x4000) << "along the baseline, away from his side";
        } else {
            EXPECT_FLOAT_EQ(in->control->desiredSpeed, 0.0f) << "he stands";
        }
    }
    Game_GetState()->deadBall = 0;
}

// Walking the baseline toward the middle he may run into the basket's support: a walk that has
// gained no ground for a few seconds turns back to his own side, with the ball.
TEST_F(Inbounder, ABaselineWalkThatGainsNoGroundTurnsBack)
{
    const float d = in->team->gameState->attackDirection < 0 ? -1.0f : 1.0f;
    HoldBehindOwnBaseline(1);
    const struct {
        float seconds;  // after the walk began, standing where he is
        int16_t heading;
    } cases[] = {{0.5f, -0x4000}, {2.5f, -0x4000}, {3.5f, 0x4000}, {5.0f, 0x4000}};
    Run(in);
    ASSERT_FLOAT_EQ(in->control->desiredSpeed, 1.0f) << "he sets off";
    float at = 0.0f;
    for (const auto& c : cases) {
        while (at < c.seconds) {
            TimerRoot_Advance(0.05f);
            at += 0.05f;
            Place(in, 335.28f, -1463.04f * d);
            Run(in);
        }
        EXPECT_FLOAT_EQ(in->control->desiredSpeed, 1.0f) << c.seconds << " s without headway";
        EXPECT_EQ(static_cast<int16_t>(in->control->desiredHeading), c.heading) << c.seconds << " s without headway";
    }
    EXPECT_EQ(Ball_GetGameBall()->holder, in) << "he keeps the ball";
    Game_GetState()->deadBall = 0;
}

// The stick his dribble model uses while he stands ready with the ball in stopped play follows
// the inbounder's rule: after a basket a lean along the baseline is snapped to it and any other
// stick stands him still; without the basket he may not walk at all. Nobody else's stick, and
// his before he is ready, is touched (the filter answered nothing and let any stick through).
TEST_F(Inbounder, TheStoppedPlayStickInUseKeepsTheReadyInbounderToHisBaseline)
{
    const struct {
        const char* what;
        int32_t scored, ready, other;
        int32_t angle;  // in use, before
        float magnitude;
        int32_t angleAfter;
    } cases[] = {
        {"a lean toward +x", 1, 1, 0, 0x3000, 1.0f, 0x4000},
        {"a lean toward -x", 1, 1, 0, 0xD000, 1.0f, 0xC000},
        {"the edge of the lean", 1, 1, 0, 0x6000, 1.0f, 0x4000},
        {"straight into the court", 1, 1, 0, 0x0000, 0.0f, 0x0000},
        {"back out over the line", 1, 1, 0, 0x7000, 0.0f, 0x7000},
        {"no basket: no walk", 0, 1, 0, 0x4000, 0.0f, 0x4000},
        {"not ready yet", 1, 0, 0, 0x0000, 1.0f, 0x0000},
        {"a teammate", 1, 1, 1, 0x0000, 1.0f, 0x0000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HoldBehindOwnBaseline(c.scored);
        Game_GetState()->inboundState = c.ready ? 3 : 2;
        COURT_ACTOR* who = c.other ? attackers[0] : in;
        PLAYER_MOTION_STATE* m = PlayerMotion_GetSlot(who);
        ASSERT_NE(m, nullptr);
        m->driveMagnitude = 1.0f;
        m->driveDirection = c.angle;
        Ctrl_FilterStoppedStick(who);
        EXPECT_FLOAT_EQ(m->driveMagnitude, c.magnitude);
        EXPECT_EQ(m->driveDirection & 0xFFFF, c.angleAfter);
    }
    Game_GetState()->inboundState = 1;
    Game_GetState()->deadBall = 0;
}

TEST_F(Inbounder, ASpotOffTheArenaIsMovedToTheNearestLegalSpot)
{
    const VECTOR4 far{5000.0f, 0.0f, -9000.0f, 1.0f};
    const VECTOR4 s = Inbound_LegalSpot(&far);
    EXPECT_LE(std::fabs(s.x), 975.36f);
    EXPECT_LE(std::fabs(s.z), 1615.44f);
    EXPECT_GT(s.x, 0.0f);
    EXPECT_LT(s.z, 0.0f);
    const VECTOR4 bad{NAN, 0.0f, INFINITY, 1.0f};
    const VECTOR4 t = Inbound_LegalSpot(&bad);
    EXPECT_TRUE(std::isfinite(t.x));
    EXPECT_TRUE(std::isfinite(t.z));
    Game_GetState()->restartSpot = far;
    Bhv_PushInbounderMove(in);
    const VECTOR4 target = *reinterpret_cast<VECTOR4*>(&Bhv_GetTop(in->behaviours)->data[0]);
    EXPECT_FLOAT_EQ(target.x, s.x);
    EXPECT_FLOAT_EQ(target.z, s.z);
}

TEST_F(Inbounder, WithTimeLeftOnlyAWorthyReceiverGetsTheBallAndLateTheBestIsTaken)
{
    Game_GetState()->restartSpot = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    Place(in, 0.0f, 0.0f);
    const VECTOR4 spots[4] = {{200.0f, 0, 300.0f, 1}, {-300.0f, 0, 400.0f, 1}, {400.0f, 0, -200.0f, 1}, {-100.0f, 0, 600.0f, 1}};
    for (int32_t i = 0, k = 0; i < 5; ++i)
        if (attackers[i] != in) Place(attackers[i], spots[k].x, spots[k].z), ++k;
    // The best by pass value, the first receiver favoured.
    COURT_ACTOR* best = nullptr;
    float bestV = -FLT_MAX;
    for (COURT_ACTOR* a : attackers) {
        if (a == in) continue;
        float v = AI_GetPassValue(nullptr, in, a, 0);
        if (a == Ctrl_GetInboundPlayer(1)) v += 0.05f;
        if (v > bestV) bestV = v, best = a;
    }
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(Bhv_ChooseInboundReceiver(in, 1.0f), best) << "with 1 s left the best is taken, worth " << bestV;
    EXPECT_EQ(Bhv_ChooseInboundReceiver(in, 2.0f), bestV >= INBOUND_PASS_WORTH ? best : nullptr) << "with 2 s left, worth " << bestV;
    // Marked receivers are worth less than 0.95: with 2 s left nobody gets the ball.
    for (int32_t i = 0; i < 5; ++i) Place(defenders[i], attackers[i]->motion->current.position.x, attackers[i]->motion->current.position.z - 40.0f);
    float marked = -FLT_MAX;
    for (COURT_ACTOR* a : attackers)
        if (a != in) marked = std::fmax(marked, AI_GetPassValue(nullptr, in, a, 0) + (a == Ctrl_GetInboundPlayer(1) ? 0.05f : 0.0f));
    if (marked < INBOUND_PASS_WORTH) {
        EXPECT_EQ(Bhv_ChooseInboundReceiver(in, 2.0f), nullptr);
    }
    EXPECT_NE(Bhv_ChooseInboundReceiver(in, 1.0f), nullptr);
}

// A computer inbounder throws in at once to an open first receiver only while his team plays at a
// tempo of at least one half.
TEST_F(Inbounder, AComputerInboundsQuicklyOnlyWhenHisTeamPlaysFast)
{
    COURT_ACTOR* first = Ctrl_GetInboundPlayer(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, in);
    Place(in, 0.0f, 0.0f);
    Place(first, 0.0f, 250.0f);
    float x = -600.0f;
    for (COURT_ACTOR* a : attackers)
        if (a != in && a != first) Place(a, x, -400.0f), x += 400.0f;
    for (int32_t i = 0; i < 5; ++i) Place(defenders[i], -600.0f + 300.0f * static_cast<float>(i), -1200.0f);
    ASSERT_GE(AI_GetPassValue(nullptr, in, first, 512), 0.8f) << "the first receiver is worth the quick pass";
    float& tempo = GameSettings_GetWords()->tendencyBases[in->team->sideIndex == 1 ? 1 : 0][0];
    const float kept = tempo;
    const struct {
        float tempo;
        bool quick;
    } cases[] = {{0.3f, false}, {0.49f, false}, {0.5f, true}, {0.9f, true}};
    for (const auto& c : cases) {
        tempo = c.tempo;
        EXPECT_EQ(Bhv_ChooseQuickInboundReceiver(in), c.quick ? first : nullptr) << "tempo " << c.tempo;
    }
    tempo = kept;
}

TEST_F(Inbounder, OutsidePhaseSevenEveryInboundStateEnds)
{
    Game_GetState()->restartSpot = VECTOR4{0.0f, 0.0f, 1500.0f, 1.0f};
    const VECTOR4 spot{100.0f, 0.0f, 500.0f, 1.0f};
    const struct {
        const char* what;
        void (*push)(COURT_ACTOR*, const VECTOR4*);
    } cases[] = {
        {"inbounder move", [](COURT_ACTOR* a, const VECTOR4*) { Bhv_PushInbounderMove(a); }},
        {"walk to the spot", [](COURT_ACTOR* a, const VECTOR4*) { Bhv_PushWalkToInboundSpot(a); }},
        {"hold the ball", [](COURT_ACTOR* a, const VECTOR4*) { Bhv_PushInbounderHoldBall(a); }},
        {"receiver", [](COURT_ACTOR* a, const VECTOR4* s) {
             Bhv_PushReceiverGetOpen(a, s);
             Bhv_Pop(a);  // the run to the spot on top
         }},
        {"stand still", [](COURT_ACTOR* a, const VECTOR4*) { Bhv_PushStandStill(a); }},
        {"fetch", [](COURT_ACTOR* a, const VECTOR4*) { Bhv_TakeBallFrom(a, nullptr); }},
    };
    for (int32_t phase : {int32_t{PHASE_LIVE}, int32_t{PHASE_FREE_THROW}}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            Game_SetPhase(PHASE_DEAD_BALL);
            Bhv_ClearAll(in);
            c.push(in, &spot);
            ASSERT_GT(in->behaviours->depth, 0);
            Game_SetPhase(phase);
            EXPECT_NE(Run(in) & BHV_RESULT_POP, 0) << "phase " << phase;
        }
    }
}

TEST_F(Inbounder, ArrivedWithTheBallHeIsReadyHoldsItAndHandsItOn)
{
    Game_GetState()->restartSpot = VECTOR4{0.0f, 0.0f, 1500.0f, 1.0f};
    Inbound_Get()->spots[1].x = 300.0f;
    Place(in, 152.4f, 1500.0f);
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_DROPPED);
    Ball_AttachToPlayer(ball, in);
    Bhv_PushInbounderMove(in);
    Bhv_RunTop(in, in->behaviours);
    EXPECT_EQ(Game_GetState()->inboundState, 3) << "ready with the ball";
    EXPECT_TRUE(Bhv_IsInbounderHolding(in));
    EXPECT_EQ(Bhv_InbounderArrived(in), 1);
    // Late in the count he hands the ball to somebody.
    Game_GetState()->readyCount.time = 0.5f;
    Bhv_RunTop(in, in->behaviours);
    EXPECT_TRUE(Bhv_IsHandingBall(in));
    // The pass is in: the receiver's catch ends the inbound.
    COURT_ACTOR* to = Bhv_GetHandOffPartner(in);
    ASSERT_NE(to, nullptr);
    Ball_Release(ball, BALL_STATE_PASSED);
    Ball_AttachToPlayer(ball, to);
    Bhv_ClearAll(in);
    Bhv_PushInbounderMove(in);
    Run(in);
    EXPECT_EQ(Game_GetPhase(), PHASE_LIVE) << "the inbound completes";
}

// A computer inbounder whose teammate plays on a pad (no player lock on him) leaves him the
// count's first seconds to call for the ball, then throws it in himself while time is left. He
// used to wait for the count to run out, which is when the official calls the violation, so the
// side of a user who called for nothing lost every such inbound. Without a pad on his side he
// throws as soon as he has a receiver.
TEST_F(Inbounder, WithATeammateOnAPadTheComputerInbounderWaitsEarlyInTheCountAndThrowsInLate)
{
    COURT_ACTOR* mate = attackers[0];
    const int32_t was = mate->control->controllerIndex;
    const struct {
        bool pad;
        float count;
        bool ready;
    } cases[] = {
        {false, 5.0f, true}, {true, 5.0f, false}, {true, 2.0f, false}, {true, 1.4f, true}, {true, 0.5f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.pad ? "a teammate on a pad" : "no pad") << ", " << c.count << " s left");
        mate->control->controllerIndex = c.pad ? 0 : -1;
        ASSERT_EQ(Ctrl_IsUserControlled(mate->control), 0) << "no lock on him";
        HoldBehindOwnBaseline(0);
        Place(defenders[0], 335.28f, 0.0f);  // nobody close: he stands
        Game_GetState()->readyCount.time = c.count;
        EXPECT_EQ(Bhv_TeamReadyToInbound(in), c.ready ? 1 : 0);
        if (c.count < INBOUND_UNHURRIED) {
            Run(in);
            EXPECT_TRUE(Bhv_IsHandingBall(in)) << "he throws it in";
        }
    }
    mate->control->controllerIndex = was;
}

// A teammate's catch of the inbound pass ends the inbound: the inbounder's steps end it while
// they are on his stack (under a hold or a hand-off), and the set-up's update does once he has
// left them for a quick pass, which nothing ended before.
TEST_F(Inbounder, ATeammatesCatchEndsTheInboundWhereverTheInboundersStepsHaveGone)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    for (const bool steps : {true, false}) {
        SCOPED_TRACE(steps ? "his steps on the stack" : "after a quick pass");
        Game_SetPhase(PHASE_DEAD_BALL);
        Game_GetState()->inboundState = 3;
        Bhv_ClearAll(in);
        if (steps) {
            Bhv_PushInbounderMove(in);
            Bhv_PushInbounderHoldBall(in);
        }
        if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_PASSED);
        Ball_AttachToPlayer(ball, attackers[0]);
        EXPECT_EQ(Inbound_EndUntakenPass(ball), steps ? 0 : 1);
        EXPECT_EQ(Game_GetPhase(), steps ? PHASE_DEAD_BALL : PHASE_LIVE);
        EXPECT_EQ(Game_GetState()->inboundState, steps ? 3 : 0);
    }
}

TEST_F(Inbounder, TheSetUpFetcherBringsALooseBallToWhoHandsItIn)
{
    COURT_ACTOR* f = attackers[3];
    COURT_ACTOR* to = attackers[2];
    BALL_RECORD* ball = Ball_GetGameBall();
    Ball_Release(ball, BALL_STATE_DROPPED);
    ball->physics->position = VECTOR4{0.0f, 10.0f, 0.0f, 1.0f};
    Place(f, 300.0f, 0.0f);
    Bhv_ClearAll(f);
    Bhv_TakeBallFrom(f, to);
    EXPECT_TRUE(Bhv_IsFetching(f));
    Run(f);
    EXPECT_GT(f->control->desiredSpeed, 0.0f) << "he runs to the ball";
    EXPECT_EQ(ball->holder, nullptr);
    Place(f, 20.0f, 0.0f);
    Run(f);
    EXPECT_EQ(ball->holder, f) << "within reach he picks it up";
    Bhv_RunTop(f, f->behaviours);
    EXPECT_TRUE(Bhv_IsHandingBall(f));
    EXPECT_EQ(Bhv_GetHandOffPartner(f), to);
    EXPECT_EQ(Bhv_GetPassTarget(f), to) << "the hand-over pass goes to the partner";

    // Handed on: the ball flies to the partner at his feet, and the fetcher does not take it
    // back out of the air (he handed it over and over again before).
    Ball_Release(ball, BALL_STATE_PASSED);
    ball->physics->position = VECTOR4{30.0f, 20.0f, 0.0f, 1.0f};
    Bhv_RunTop(f, f->behaviours);  // the hand-off ends without the ball
    Bhv_RunTop(f, f->behaviours);
    EXPECT_EQ(ball->holder, nullptr) << "the handed ball is not picked up again";
    EXPECT_FALSE(Bhv_IsFetching(f)) << "the fetch is over";
}

// A fetcher held where he stands (an official walking into a defender who marks the inbounder,
// on his straight line to a ball in the far corner) once pressed on at the ball for the rest of
// the game. Three seconds without headway with avoidance, three more walking straight at it, and
// he steps aside, each time to the other side, then goes for the ball again.
TEST_F(Inbounder, AFetcherHeldOnHisWayToTheBallStepsAsideAndGoesForItAgain)
{
    COURT_ACTOR* f = attackers[3];
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_DROPPED);
    ball->physics->position = VECTOR4{-850.0f, 10.0f, -1600.0f, 1.0f};
    Place(f, -160.0f, -1535.0f);
    Bhv_ClearAll(f);
    Bhv_TakeBallFrom(f, nullptr);
    const auto offLine = [&] {
        VECTOR4 at{};
        Actor_GetPosition(f, &at);
        const int32_t line = Math_Atan2ToAngle(-850.0f - at.x, -1600.0f - at.z);
        return static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(f->control->desiredHeading - line)));
    };
    const int32_t aside = Math_DegreesToAngle(60.0f);
    Run(f);
    ASSERT_LT(std::abs(offLine()), Math_DegreesToAngle(20.0f)) << "he heads for the ball";
    int32_t lastSide = 0;
    for (int32_t spell = 0; spell < 2; ++spell) {
        SCOPED_TRACE(testing::Message() << "spell " << spell);
        int32_t frames = 0;
        while (frames < 60 * 8 && std::abs(offLine()) < aside) {
            TimerRoot_Get()->time += 1.0f / 60.0f;
            Run(f);
            ++frames;
        }
        ASSERT_GE(std::abs(offLine()), aside) << "held, he steps aside";
        EXPECT_GT(frames, 60 * 6 - 10) << "after six seconds without headway";
        EXPECT_GT(f->control->desiredSpeed, 0.0f);
        const int32_t side = offLine() > 0 ? 1 : -1;
        EXPECT_NE(side, lastSide) << "each time to the other side";
        lastSide = side;
        // The step taken: he goes for the ball again.
        const float radians = static_cast<float>(f->control->desiredHeading) * 6.28318531f / 65536.0f;
        VECTOR4 at{};
        Actor_GetPosition(f, &at);
        Place(f, at.x + 152.4f * std::sin(radians), at.z + 152.4f * std::cos(radians));
        TimerRoot_Get()->time += 1.0f / 60.0f;
        Run(f);
        TimerRoot_Get()->time += 1.0f / 60.0f;
        Run(f);
        EXPECT_LT(std::abs(offLine()), Math_DegreesToAngle(20.0f)) << "from the step aside he heads for the ball";
    }
    Bhv_ClearAll(f);
}

// A hand-in the ready inbounder fumbles lies beside him: he keeps the ball he picks up there, which
// starts his inbound, rather than give it back to the referee for another hand-in (it went back and
// forth for half a minute). A ball that rolled away he still brings to the referee.
TEST_F(Inbounder, TheReadyInbounderKeepsAFumbledHandInThatLiesBesideHim)
{
    COURT_ACTOR* referee = Actor_GetRefereeList();
    ASSERT_NE(referee, nullptr);
    Game_GetState()->restartSpot = VECTOR4{0.0f, 0.0f, 1500.0f, 1.0f};
    Inbound_Get()->referee = referee;
    BALL_RECORD* ball = Ball_GetGameBall();
    for (const float away : {100.0f, 250.0f}) {
        SCOPED_TRACE(testing::Message() << "the ball " << away << " cm away");
        Game_GetState()->inboundState = 2;
        Place(referee, -700.0f, 1520.0f);
        Place(in, 300.0f, 1500.0f);
        Bhv_ClearAll(in);
        Bhv_PushInbounderMove(in);
        Bhv_GetTop(in->behaviours)->data[6] = 1;  // arrived at his spot
        if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_DROPPED);
        ball->physics->position = VECTOR4{300.0f - away, 10.0f, 1480.0f, 1.0f};
        Inbound_SendFetcher();
        ASSERT_EQ(Inbound_ChooseFetcher(), in) << "he is the one nearest the ball";
        ASSERT_TRUE(Bhv_IsFetching(in));
        Place(in, 300.0f - away + 20.0f, 1480.0f);
        Bhv_RunTop(in, in->behaviours);
        ASSERT_EQ(ball->holder, in) << "he picks it up";
        Bhv_RunTop(in, in->behaviours);
        if (away < 182.88f) {
            EXPECT_FALSE(Bhv_IsHandingBall(in)) << "he keeps it";
            EXPECT_FALSE(Bhv_IsFetching(in));
        } else {
            EXPECT_TRUE(Bhv_IsHandingBall(in)) << "brought to the referee";
            EXPECT_EQ(Bhv_GetHandOffPartner(in), referee);
        }
    }
}

// The inbounder who fetched the ball once his inbound is on keeps it rather than hand it to the
// referee (who hands the ball in only before the inbound starts, and so would hold it for good);
// before the inbound he hands it on as any fetcher does.
TEST_F(Inbounder, AnInbounderWhoseInboundIsOnKeepsTheBallHeFetched)
{
    COURT_ACTOR* referee = Actor_GetRefereeList();
    ASSERT_NE(referee, nullptr);
    BALL_RECORD* ball = Ball_GetGameBall();
    for (const int32_t state : {3, 1}) {
        Game_GetState()->inboundState = state;
        if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_DROPPED);
        Ball_GiveTo(ball, in);
        Bhv_ClearAll(in);
        Bhv_TakeBallFrom(in, referee);
        ASSERT_TRUE(Bhv_IsFetching(in));
        Bhv_RunTop(in, in->behaviours);
        if (state == 3) {
            EXPECT_FALSE(Bhv_IsHandingBall(in)) << "inbound on: he keeps it";
            EXPECT_EQ(ball->holder, in);
        } else {
            EXPECT_TRUE(Bhv_IsHandingBall(in)) << "before the inbound: handed on to the referee";
            EXPECT_EQ(Bhv_GetHandOffPartner(in), referee);
        }
    }
}

}  // namespace

namespace {

// The fetcher's marks hold his own input while he runs the errand, and end with it: a user whose
// player fetched a dead ball once stood with the stick held for the rest of the game. One who
// already holds the ball he keeps has no errand and no mark.
TEST_F(Inbounder, TheFetchMarksEndWithTheFetch)
{
    COURT_ACTOR* referee = Actor_GetRefereeList();
    ASSERT_NE(referee, nullptr);
    Game_GetState()->restartSpot = VECTOR4{0.0f, 0.0f, 1500.0f, 1.0f};
    Inbound_Get()->referee = referee;
    BALL_RECORD* ball = Ball_GetGameBall();
    Place(referee, -700.0f, 1520.0f);
    Place(in, 300.0f, 1500.0f);
    if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_DROPPED);
    ball->physics->position = VECTOR4{0.0f, 10.0f, 1100.0f, 1.0f};
    Inbound_SendFetcher();
    COURT_ACTOR* f = Inbound_ChooseFetcher();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(Bhv_IsFetching(f));
    const uint32_t marks = CONTROL_FLAG_FETCH_BALL | CONTROL_FLAG_WALK_BALL;
    EXPECT_EQ(static_cast<uint32_t>(f->control->flags) & marks, marks) << "fetching for the referee";
    // Play goes on before he gets there: the errand ends, and the marks with it.
    Game_SetPhase(PHASE_LIVE);
    Bhv_RunTop(f, f->behaviours);
    EXPECT_FALSE(Bhv_IsFetching(f));
    EXPECT_EQ(static_cast<uint32_t>(f->control->flags) & marks, 0u);

    Game_SetPhase(PHASE_DEAD_BALL);
    Game_GetState()->inboundState = 2;
    Bhv_ClearAll(in);
    Bhv_PushInbounderMove(in);
    Bhv_GetTop(in->behaviours)->data[6] = 1;  // arrived at his spot
    Ball_AttachToPlayer(ball, in);
    ball->physics->position = VECTOR4{300.0f, 100.0f, 1500.0f, 1.0f};
    in->control->flags = 0;
    Inbound_SendFetcher();
    ASSERT_EQ(Inbound_ChooseFetcher(), in) << "he holds it";
    EXPECT_FALSE(Bhv_IsFetching(in));
    EXPECT_EQ(static_cast<uint32_t>(in->control->flags) & CONTROL_FLAG_FETCH_BALL, 0u) << "no errand, no mark";
    for (COURT_ACTOR* a : attackers) Bhv_ClearAll(a);
    for (COURT_ACTOR* a : defenders) Bhv_ClearAll(a);
}

}  // namespace
