#include "basketball/code/ai/refbehave.h"

#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/ftlineup.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/handoff.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/inbounder.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/move.h"
#include "tests/basketball/ai/defence_fixture.h"

namespace {

class Referees : public DefenceGame {
protected:
    void SetUp() override
    {
        DefenceGame::SetUp();
        ClearCourt();
        int32_t n = 0;
        for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr && n < 3; r = Actor_NextInKindList(r)) refs[n++] = r;
        ASSERT_EQ(n, 3);
        for (COURT_ACTOR* r : refs) Bhv_ClearAll(r);
        Ref_ResetCallCode();
    }
    void TearDown() override
    {
        for (COURT_ACTOR* r : refs) Bhv_ClearAll(r);
        Ref_ResetCallCode();
        DefenceGame::TearDown();
    }
    static int32_t Signalling()
    {
        int32_t n = 0;
        for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextInKindList(r)) n += Bhv_IsRefereeSignalling(r);
        return n;
    }
    static int32_t Run(COURT_ACTOR* a)
    {
        BHV_FRAME* top = Bhv_GetTop(a->behaviours);
        return top != nullptr ? top->state->update(a, top->data) : -1;
    }
    static void Advance(float s) { TimerRoot_Get()->time += s; }
    static float Degrees(int32_t angle)
    {
        const int32_t a = static_cast<uint16_t>(angle);
        return static_cast<float>(a) * 360.0f / 65536.0f;
    }
    COURT_ACTOR* refs[3] = {};
};

TEST_F(Referees, ACallGoesToTheRefereesItNamesAndCodesOutsideTheTableAreIgnored)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    Ball_Release(ball, BALL_STATE_DROPPED);
    ball->physics->position = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    struct CASE {
        const char* what;
        VECTOR4 at[3];
        int32_t code;
        int32_t signals;
    };
    const CASE cases[] = {
        {"code 8, one referee nearest and central: one signal", {{100.0f, 0, 0, 1}, {-800.0f, 0, 1000.0f, 1}, {-800.0f, 0, -1000.0f, 1}}, 8, 1},
        {"code 8, the central one is another: two signals", {{-100.0f, 0, 0, 1}, {300.0f, 0, 200.0f, 1}, {-800.0f, 0, -1000.0f, 1}}, 8, 2},
        {"code 6 goes to every referee", {{100.0f, 0, 0, 1}, {-800.0f, 0, 1000.0f, 1}, {-800.0f, 0, -1000.0f, 1}}, 6, 3},
        {"another code goes to the nearest only", {{100.0f, 0, 0, 1}, {-800.0f, 0, 1000.0f, 1}, {-800.0f, 0, -1000.0f, 1}}, 14, 1},
        {"code 0 is ignored", {{100.0f, 0, 0, 1}, {-800.0f, 0, 1000.0f, 1}, {-800.0f, 0, -1000.0f, 1}}, 0, 0},
        {"code 28 is ignored", {{100.0f, 0, 0, 1}, {-800.0f, 0, 1000.0f, 1}, {-800.0f, 0, -1000.0f, 1}}, 28, 0},
        {"a negative code is ignored", {{100.0f, 0, 0, 1}, {-800.0f, 0, 1000.0f, 1}, {-800.0f, 0, -1000.0f, 1}}, -3, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        for (int32_t i = 0; i < 3; ++i) {
            Bhv_ClearAll(refs[i]);
            Place(refs[i], c.at[i].x, c.at[i].z);
        }
        Ref_ResetCallCode();
        Ref_ApplyCall(c.code);
        EXPECT_EQ(Signalling(), c.signals);
        EXPECT_EQ(Ref_GetLastCall(), c.signals > 0 ? c.code : 0) << "an ignored code is not stored";
    }
}

// An official sent to his post, or to his free-throw post, runs his set-position errand; any
// other request, and a request of a player, starts nothing.
TEST_F(Referees, APostRequestSendsAnOfficialToHisPostAndOtherRequestsAreRefused)
{
    const struct {
        int32_t code;
        bool runs;
    } kCases[] = {{BHV_REQUEST_POST, true}, {BHV_REQUEST_FREE_THROW_POST, true}, {2, false}, {0, false}, {-1, false}, {99, false}};
    for (const auto& c : kCases) {
        Bhv_ClearAll(refs[0]);
        Bhv_Request(refs[0], c.code);
        EXPECT_EQ(Bhv_IsCurrent(refs[0]->behaviours, &Ref_SetPosition) != 0, c.runs) << "code " << c.code;
    }
    COURT_ACTOR* player = TeamAI_GetHomeRecord()->onCourt;
    ASSERT_NE(player, nullptr);
    const BHV_FRAME* before = Bhv_GetTop(player->behaviours);
    Bhv_Request(player, BHV_REQUEST_POST);
    EXPECT_EQ(Bhv_GetTop(player->behaviours), before) << "a player is no official";
    Bhv_Request(nullptr, BHV_REQUEST_POST);
}

TEST_F(Referees, EachCallShowsItsSignal)
{
    const int32_t table[][2] = {{6, 12}, {7, 0}, {10, 5}, {11, 14}, {12, 15}, {13, 6}, {14, 10}, {15, 11}, {16, 13}, {17, 7},
                                {18, 8}, {19, 9}, {20, 16}, {21, 17}, {22, 18}, {23, 19}, {24, 20}, {25, 21}, {26, 22}, {27, 23}};
    for (const auto& row : table) EXPECT_EQ(Ref_SignalForCall(row[0]), row[1]) << "call " << row[0];
    EXPECT_EQ(Ref_SignalForCall(8), -1) << "two-part";
    EXPECT_EQ(Ref_SignalForCall(1), -1);
    EXPECT_EQ(Ref_SignalForCall(99), -1);
}

TEST_F(Referees, TheTosserFacesEightyFiveToNinetyFiveDegreesAndTossesThreeSecondsAfterBothSidesWait)
{
    Game_SetPhase(PHASE_TIPOFF);
    COURT_ACTOR* tosser = Ref_FindRole1();
    ASSERT_NE(tosser, nullptr);
    for (int32_t k = 0; k < 12; ++k) {
        Bhv_ClearAll(tosser);
        Ref_StartJumpBallToss(tosser);
        const float d = Degrees(tosser->motion->current.facing);
        EXPECT_GE(d, 84.99f);
        EXPECT_LE(d, 95.01f);
    }
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_DROPPED);
    Ball_GiveTo(ball, tosser);
    // Nobody waits yet: no countdown.
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) a->moveState->moveFlags &= ~0x4ull;
    EXPECT_EQ(Run(tosser), 0);
    Advance(5.0f);
    EXPECT_EQ(Run(tosser), 0);
    EXPECT_EQ(ball->holder, tosser) << "no toss while nobody waits";
    // One side waits: still nothing.
    attackers[4]->moveState->moveFlags |= 0x4ull;
    Advance(5.0f);
    Run(tosser);
    EXPECT_EQ(ball->holder, tosser);
    // Both: the toss is three seconds later, not earlier.
    defenders[4]->moveState->moveFlags |= 0x4ull;
    Run(tosser);
    for (int32_t f = 0; f < 17; ++f) {
        Advance(1.0f / 6.0f);
        Run(tosser);
        EXPECT_EQ(ball->holder, tosser) << "frame " << f;
    }
    Advance(0.2f);
    Run(tosser);
    EXPECT_EQ(ball->holder, nullptr) << "tossed";
    EXPECT_EQ(ball->state, BALL_STATE_KNOCKED);
    EXPECT_GT(ball->physics->velocity.y, 0.0f) << "upward";
    EXPECT_EQ(Run(tosser), BHV_RESULT_POP) << "the toss state ends with the ball up";
    attackers[4]->moveState->moveFlags &= ~0x4ull;
    defenders[4]->moveState->moveFlags &= ~0x4ull;
}

class RefereeInbound : public Referees {
protected:
    void SetUp() override
    {
        Referees::SetUp();
        Game_SetPhase(PHASE_DEAD_BALL);
        Game_GetState()->restartSpot = VECTOR4{0.0f, 0.0f, 1500.0f, 1.0f};
        Game_GetState()->inboundState = 1;
        Inbound_Get()->inbounder = attackers[2];
        Place(attackers[2], 0.0f, 1500.0f);
        referee = refs[0];
        Ref_HandleCall(referee, REF_CALL_INBOUND);
        ASSERT_TRUE(Ref_IsAtInboundSpot(referee));
        BHV_FRAME* f = Bhv_GetTop(referee->behaviours);
        spot = *reinterpret_cast<VECTOR4*>(&f->data[0]);
        Place(referee, spot.x, spot.z);
        BALL_RECORD* ball = Ball_GetGameBall();
        if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_DROPPED);
        Ball_GiveTo(ball, referee);
        // The other referees stand where they should; the inbounder has arrived.
        for (int32_t i = 1; i < 3; ++i) {
            Ref_StartSetPosition(refs[i], 1);
        }
        Bhv_ClearAll(attackers[2]);
        Bhv_PushInbounderMove(attackers[2]);
        Bhv_GetTop(attackers[2]->behaviours)->data[6] = 1;
        // A court-side actor on the court keeps the ball in the referee's hands.
        for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
            if (a->kind == ACTOR_KIND_HEAD_COACH && a->motion != nullptr) {
                blocker = a;
                break;
            }
        ASSERT_NE(blocker, nullptr);
        Place(blocker, 0.0f, 0.0f);
    }
    void TearDown() override
    {
        Hold(false);
        Place(blocker, 900.0f, 0.0f);
        Bhv_ClearAll(attackers[2]);
        Inbound_Reset();
        Game_GetState()->inboundState = 0;
        Referees::TearDown();
    }
    bool HandsIn() { return Bhv_IsHandingBall(referee) != 0; }
    // Team play holds the inbound while it presents a substitution the home side has asked for
    // (none carried out yet).
    void Hold(bool on)
    {
        if (on && doneBefore < 0) doneBefore = Game_GetSubstitutionsDone();
        TeamPlay_GetBlock(TeamAI_GetHomeRecord())->subsFlags = on ? 1 : 0;
        Game_SetSubstitutionsDone(on ? 0 : (doneBefore < 0 ? Game_GetSubstitutionsDone() : doneBefore));
        ASSERT_EQ(TeamPlay_IsHeld(), on ? 1 : 0);
    }
    int32_t doneBefore = -1;
    // Nobody but the players and the officials on the court: nothing holds the ball back.
    void ClearTheCourt()
    {
        float z = -1400.0f;
        for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
            if (a->kind != ACTOR_KIND_PLAYER && a->kind != ACTOR_KIND_REFEREE && a->motion != nullptr) Place(a, 950.0f, z += 100.0f);
    }
    COURT_ACTOR* referee = nullptr;
    COURT_ACTOR* blocker = nullptr;
    VECTOR4 spot{};
};

TEST_F(RefereeInbound, TheBallGoesInAfterThirtySecondsAtTheLatest)
{
    Run(referee);
    EXPECT_FALSE(HandsIn()) << "a coach on the court holds the ball back";
    for (int32_t s = 0; s < 29; ++s) {
        Advance(1.0f);
        Run(referee);
        ASSERT_FALSE(HandsIn()) << s << " s";
    }
    Advance(1.5f);
    Run(referee);
    EXPECT_TRUE(HandsIn()) << "past 30 s the ball goes in whatever the other tests say";
}

TEST_F(RefereeInbound, APendingHoldRestartsTheWaitOnceAndCannotStallTheGame)
{
    Hold(true);
    Run(referee);
    for (int32_t s = 0; s < 20; ++s) {
        Advance(1.0f);
        Run(referee);
    }
    EXPECT_FALSE(HandsIn());
    // The hold clears and comes back: the wait starts again from then.
    Hold(false);
    Advance(1.0f);
    Run(referee);
    Hold(true);
    Advance(1.0f);
    Run(referee);
    for (int32_t s = 0; s < 29; ++s) {
        Advance(1.0f);
        Run(referee);
        ASSERT_FALSE(HandsIn()) << s << " s after the hold came back";
    }
    // A hold that never clears does not keep the ball in the referee's hands for ever.
    Advance(1.5f);
    Run(referee);
    EXPECT_TRUE(HandsIn());
}

// A referee hemmed in short of his spot (the players stand in his way while the inbound holds
// them) while a court-side actor stands on the court still hands the ball in once the fall-back
// time has gone by since he set off.
TEST_F(RefereeInbound, AHemmedInRefereeHandsTheBallInFromWhereHeStandsAfterThirtySeconds)
{
    Place(referee, spot.x - 500.0f, spot.z);
    Run(referee);
    EXPECT_EQ(Bhv_GetTop(referee->behaviours)->data[6], 0) << "not at his spot";
    for (int32_t s = 0; s < 29; ++s) {
        Advance(1.0f);
        Run(referee);
        ASSERT_FALSE(HandsIn()) << s << " s";
    }
    Advance(1.5f);
    Run(referee);
    EXPECT_TRUE(HandsIn()) << "he hands it in from where he stands";
}

// Players held still for the inbound can hem a referee in for good. While he gains ground he walks
// on; once he has come no nearer his spot for three seconds he takes where he stands for it and
// hands the ball in from there, without waiting out the thirty-second fall-back.
TEST_F(RefereeInbound, ARefereeWhoGainsNoGroundOnHisSpotHandsTheBallInAfterThreeSeconds)
{
    ClearTheCourt();
    float z = spot.z - 600.0f;  // away from the inbounder
    Place(referee, spot.x, z);
    Run(referee);
    for (int32_t s = 0; s < 6; ++s) {
        Advance(1.0f);
        Place(referee, spot.x, z += 45.0f);
        Run(referee);
        ASSERT_FALSE(HandsIn()) << "gaining ground, " << s << " s";
    }
    for (int32_t s = 0; s < 3; ++s) {
        Advance(1.0f);
        Run(referee);
        ASSERT_FALSE(HandsIn()) << "stuck for " << s + 1 << " s";
    }
    EXPECT_EQ(Bhv_GetTop(referee->behaviours)->data[6], 0) << "still walking";
    Advance(0.5f);
    Run(referee);
    EXPECT_TRUE(HandsIn()) << "he hands the ball in from where he stands";
    const VECTOR4 at = referee->motion->current.position;
    EXPECT_GT(std::hypot(at.x - spot.x, at.z - spot.z), 182.88f) << "short of his spot";
}

// A referee who waits for the ball (thrown to him or still rolling) is not hemmed in by that wait:
// his three seconds start once it is in his hands. Once the wait counted, and a referee who caught
// the ball some 9 m from his spot took where he caught it for his spot and threw the ball in over
// 12 m of court (seed 20's longest dead ball).
TEST_F(RefereeInbound, TheWaitForTheBallDoesNotCountAgainstTheRefereesWalk)
{
    ClearTheCourt();
    BALL_RECORD* ball = Ball_GetGameBall();
    Ball_Release(ball, BALL_STATE_DROPPED);
    Place(referee, spot.x, spot.z - 600.0f);
    Run(referee);
    for (int32_t s = 0; s < 5; ++s) {
        Advance(1.0f);
        Run(referee);
    }
    Ball_GiveTo(ball, referee);
    Run(referee);
    EXPECT_FALSE(HandsIn()) << "he walks on to his spot with the ball";
    Advance(2.5f);
    Run(referee);
    EXPECT_FALSE(HandsIn()) << "2.5 s with the ball";
    Advance(1.0f);
    Run(referee);
    EXPECT_TRUE(HandsIn()) << "gaining no ground with it for 3 s he is hemmed in";
}

// A pending hold keeps the hemmed-in referee waiting as before: his three seconds run only
// without it.
TEST_F(RefereeInbound, AHoldDoesNotCountAgainstAHemmedInReferee)
{
    ClearTheCourt();
    Place(referee, spot.x, spot.z - 600.0f);
    Hold(true);
    Run(referee);
    for (int32_t s = 0; s < 10; ++s) {
        Advance(1.0f);
        Run(referee);
        ASSERT_FALSE(HandsIn()) << "held, " << s << " s";
    }
    Hold(false);
    Advance(1.0f);
    Run(referee);
    EXPECT_FALSE(HandsIn()) << "the hold has just cleared";
    Advance(3.0f);
    Run(referee);
    EXPECT_TRUE(HandsIn());
}

// Another referee hemmed in short of his place counts as in position once he has gained no ground
// for three seconds: the administering one does not wait on him.
TEST_F(RefereeInbound, AnotherRefereeHemmedInShortOfHisPlaceDoesNotHoldTheBallBack)
{
    ClearTheCourt();
    COURT_ACTOR* other = refs[1];
    Place(other, 0.0f, 0.0f);
    Bhv_RunTop(other, other->behaviours);
    Run(referee);
    ASSERT_FALSE(Ref_AllInPosition(referee)) << "he stands far from his place";
    EXPECT_FALSE(HandsIn());
    for (int32_t s = 0; s < 3; ++s) {
        Advance(1.0f);
        Place(other, 0.0f, 0.0f);
        Bhv_RunTop(other, other->behaviours);
        Run(referee);
        ASSERT_FALSE(HandsIn()) << s + 1 << " s";
    }
    Advance(0.5f);
    Place(other, 0.0f, 0.0f);
    Bhv_RunTop(other, other->behaviours);
    EXPECT_TRUE(Ref_AllInPosition(referee));
    Run(referee);
    EXPECT_TRUE(HandsIn());
}

// A referee with the ball beside an inbounder who stands ready hands it over where he stands,
// however far his spot: the walk round the inbounder to it could pin him against him for good.
TEST_F(RefereeInbound, ARefereeBesideTheReadyInbounderHandsTheBallOverWithoutGoingToHisSpot)
{
    ClearTheCourt();
    Place(referee, 0.0f, 1500.0f + 120.0f);
    Run(referee);
    EXPECT_EQ(Bhv_GetTop(referee->behaviours)->data[6], 0) << "he is not at his spot";
    EXPECT_TRUE(HandsIn()) << "he hands the ball over at once";
}

// Away from the inbounder he still walks to his spot first.
TEST_F(RefereeInbound, ARefereeAwayFromTheInbounderWalksToHisSpotBeforeHandingIn)
{
    ClearTheCourt();
    Place(referee, spot.x, spot.z - 400.0f);
    Run(referee);
    EXPECT_FALSE(HandsIn());
}

// Another official who took the dead ball gives it to the administering referee.
TEST_F(RefereeInbound, AnotherRefereeHoldingTheDeadBallGivesItToTheAdministeringOne)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    Ball_Release(ball, BALL_STATE_DROPPED);
    Ball_GiveTo(ball, refs[1]);
    Place(refs[1], spot.x, spot.z - 300.0f);
    Run(referee);
    EXPECT_TRUE(Bhv_IsHandingBall(refs[1])) << "the holder hands the ball to the administering referee";
}

// A referee walking up to his spot stops within reach of it and counts as arrived: kept on, his
// stick circled him round the spot with the ball in his hands.
TEST_F(RefereeInbound, AWalkingRefereeStopsAtHisSpotAndArrives)
{
    ASSERT_NE(referee->instance, nullptr);
    const uint32_t attribute = referee->instance->clipAttribute;
    for (const uint32_t cls : {0x0u, 0x70u}) {  // no clip class (his stick kept), the walking class
        referee->instance->clipAttribute = (attribute & ~0x3F0u) | cls;
        Bhv_GetTop(referee->behaviours)->data[6] = 0;
        Place(referee, spot.x + 60.0f, spot.z);
        referee->control->desiredSpeed = 0.6f;
        Run(referee);
        EXPECT_EQ(Bhv_GetTop(referee->behaviours)->data[6], 1) << "class " << cls << ": within reach he has arrived";
    }
    referee->instance->clipAttribute = attribute;
}

// A referee walking up the sideline steps round the inbounder (once the inbound is under way)
// and the head coaches when they stand out past the sideline within two yards of him, and round
// nobody else. Of two as near as each other he takes the first in the actors' order (test builds
// check every choice against a walk over all the actors and stop on a difference).
TEST_F(Referees, ARefereeStepsRoundTheInbounderAndTheHeadCoachesOutPastTheSideline)
{
    COURT_ACTOR* coaches[2] = {Actor_GetHomeHeadCoach(), Actor_GetAwayHeadCoach()};
    ASSERT_NE(coaches[0], nullptr);
    ASSERT_NE(coaches[1], nullptr);
    COURT_ACTOR* r = refs[0];
    Place(refs[1], -1200.0f, 1400.0f);
    Place(refs[2], -1200.0f, -1400.0f);
    GAME_STATE* g = Game_GetState();
    const int32_t inboundState = g->inboundState;
    COURT_ACTOR* const inbounder = Ctrl_GetInbounder();
    constexpr float kFar = -1300.0f;
    struct CASE {
        const char* what;
        float refX;
        float coachX[2], coachZ[2];
        float playerX, playerZ;  // attackers[1]
        bool playerInbounds;
        int32_t inboundState;
        int32_t aside;
    };
    const CASE cases[] = {
        {"nobody near", 1000.0f, {kFar, kFar}, {-1400.0f, 1400.0f}, -500.0f, -1000.0f, false, 0, 0},
        {"a head coach ahead out past the sideline", 1000.0f, {1100.0f, kFar}, {100.0f, 1400.0f}, -500.0f, -1000.0f, false, 0, 1},
        {"the other head coach there", 1000.0f, {kFar, 1100.0f}, {-1400.0f, 100.0f}, -500.0f, -1000.0f, false, 0, 1},
        {"a head coach inside the sideline's mark", 800.0f, {700.0f, kFar}, {50.0f, 1400.0f}, -500.0f, -1000.0f, false, 0, 0},
        {"a head coach three yards off", 1000.0f, {1100.0f, kFar}, {260.0f, 1400.0f}, -500.0f, -1000.0f, false, 0, 0},
        {"the inbounder once the inbound is under way", 1000.0f, {kFar, kFar}, {-1400.0f, 1400.0f}, 1100.0f, 100.0f, true, 2, 1},
        {"the inbounder before it is", 1000.0f, {kFar, kFar}, {-1400.0f, 1400.0f}, 1100.0f, 100.0f, true, 1, 0},
        {"a player who is not the inbounder", 1000.0f, {kFar, kFar}, {-1400.0f, 1400.0f}, 1100.0f, 100.0f, false, 2, 0},
        {"both head coaches as near as each other", 1000.0f, {1100.0f, 900.0f}, {100.0f, 100.0f}, -500.0f, -1000.0f, false, 0, 1},
        {"the inbounder and a head coach as near", 1000.0f, {900.0f, kFar}, {100.0f, 1400.0f}, 1100.0f, 100.0f, true, 2, 1},
        {"a head coach nearer than the inbounder", 1000.0f, {1050.0f, kFar}, {60.0f, 1400.0f}, 1100.0f, 100.0f, true, 2, 1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        Bhv_ClearAll(r);
        Place(r, c.refX, 0.0f);
        for (int32_t i = 0; i < 2; ++i) Place(coaches[i], c.coachX[i], c.coachZ[i]);
        Place(attackers[1], c.playerX, c.playerZ);
        Inbound_SetSlotPlayer(c.playerInbounds ? attackers[1] : attackers[2], 0);
        g->inboundState = c.inboundState;
        const VECTOR4 target{c.refX, 0.0f, 1000.0f, 1.0f};
        int32_t aside = -1;
        EXPECT_EQ(Ref_StepTowards(&target, r, 1.0f, &aside), 0) << "still on his way";
        EXPECT_EQ(aside, c.aside);
    }
    g->inboundState = inboundState;
    Inbound_SetSlotPlayer(inbounder, 0);
}

TEST_F(Referees, TheFreeThrowHandInTakesTheBallToTheBaselineSpot)
{
    Game_SetPhase(PHASE_FREE_THROWS);
    Game_GetState()->call.player = attackers[1];
    Ref_ApplyCall(REF_CALL_FREE_THROW);
    COURT_ACTOR* r = Ref_FindHandingIn();
    ASSERT_NE(r, nullptr);
    int32_t handing = 0;
    for (COURT_ACTOR* o : refs) handing += Ref_IsHandingIn(o);
    EXPECT_EQ(handing, 1);
    EXPECT_EQ(Ball_GetGameBall()->holder, r) << "he takes the ball";
    const float s = static_cast<float>(Game_GetOffenseDirection() < 0 ? -1 : 1);
    EXPECT_NEAR(r->motion->current.position.z, 1432.56f * s, 0.5f);
    Ref_ApplyCall(REF_CALL_FREE_THROW);
    handing = 0;
    for (COURT_ACTOR* o : refs) handing += Ref_IsHandingIn(o);
    EXPECT_EQ(handing, 1) << "a second call while one hands in changes nothing";
    // Standing at his spot with the ball, he hands it to the shooter once the shooter is ready
    // at the line.
    COURT_ACTOR* shooter = attackers[1];
    const VECTOR4 line = FreeThrow_ShooterSpot(shooter, 1);
    Bhv_ClearAll(shooter);
    Place(shooter, line.x, line.z);
    Mvs_StandActor(shooter);
    Game_GetState()->phaseTime = 1.0f;
    ASSERT_EQ(FreeThrow_IsReady(shooter), 1);
    r = Ref_FindHandingIn();
    ASSERT_EQ(Ball_GetGameBall()->holder, r);
    Place(r, 60.96f, 1432.56f * s);
    Mvs_StandActor(r);
    Run(r);
    EXPECT_TRUE(Bhv_IsHandingBall(r)) << "the standing referee hands the ball in";
    EXPECT_EQ(Bhv_GetHandOffPartner(r), shooter);
    Bhv_ClearAll(r);
    Game_GetState()->call.player = nullptr;
}

// A referee who stopped in his still stance 4 ft short of his baseline spot walks on to it: the
// hand-in waits for him to stand near it, so stopping there held the free throws for good.
TEST_F(Referees, AFreeThrowRefereeStoppedShortOfHisSpotWalksOnToIt)
{
    Game_SetPhase(PHASE_FREE_THROWS);
    Game_GetState()->call.player = attackers[1];
    Ref_ApplyCall(REF_CALL_FREE_THROW);
    COURT_ACTOR* r = Ref_FindHandingIn();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(Ball_GetGameBall()->holder, r);
    Game_GetState()->phaseTime = 1.0f;
    const float s = static_cast<float>(Game_GetOffenseDirection() < 0 ? -1 : 1);
    const struct {
        float off;  // cm from his spot along the baseline
        bool walks;
    } cases[] = {{130.0f, true}, {100.0f, true}, {60.0f, false}};
    for (const auto& c : cases) {
        Place(r, 60.96f + c.off, 1432.56f * s);
        Mvs_StandActor(r);
        r->instance->clipAttribute = (r->instance->clipAttribute & ~0x3F0u) | 0x10u;  // his still stance
        r->control->desiredSpeed = 0.0f;
        Run(r);
        // Walking, he steers along the baseline toward his spot; standing, he turns to the line.
        const int32_t toSpot = Math_Atan2ToAngle(-1.0f, 0.0f);
        const int32_t off = static_cast<int16_t>(static_cast<uint16_t>(r->control->desiredHeading - toSpot));
        EXPECT_EQ(r->control->desiredSpeed > 0.0f && std::abs(off) < 2048, c.walks) << c.off << " cm short";
    }
    Bhv_ClearAll(r);
    Game_GetState()->call.player = nullptr;
}

}  // namespace
