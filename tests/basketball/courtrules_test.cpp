// The live violation counts and the single-player rule tests (backcourt, back to the basket,
// the lane, charges, the half-court take-back, the ball out low and a shot still in the air),
// and the calls' restarts: the coach's technical, control flags, the held ball, shoot for
// possession, drill and practice placements and the end-of-play delay.
#include "basketball/code/ai/ftlineup.h"
#include "basketball/code/sideline.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/violations.h"
#include "basketball/code/ai/shotmove.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "basketball/code/ai/gameplay.h"
#include "common/code/animation/control.h"
#include "basketball/code/fouls.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/referees.h"
#include "tests/support/game_settings.h"
#include "basketball/code/gamerules.h"
#include "basketball/code/ai/guardspot.h"
#include "hpl/code/overlay/eventscorebug.h"
#include "tests/support/court_cues.h"
#include "tests/support/stadium_up.h"
#include "tests/support/defence_setup.h"
#include "tests/support/scripted_game.h"
#include "tests/support/drill_probe.h"
#include "basketball/code/ai/teamplayactor.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/offdefault.h"
#include "tests/basketball/ai/ball_body_fixture.h"
#include "basketball/code/ai/behaviour.h"

namespace {

constexpr uint32_t Kind(uint32_t k) { return k << MOVE_KIND_SHIFT; }

// One player's own records: where he stands, his move and his control.
struct BODY {
    MOTION_RECORD motion{};
    MOVE_STATE move{};
    MOVE_DESCRIPTOR descriptor{};
    CONTROL_RECORD control{};
};

class CourtRules : public ::testing::Test, public StatsGame {
protected:
    BODY bodies[2][ON_COURT];
    BALL_BODY physics{};
    void SetUp() override
    {
        StatsGame::SetUp();
        Ball_CreatePool(1);
        physics.position = {0.0f, 0.0f, 0.0f, 1.0f};
        Ball_GetGameBall()->physics = &physics;
        Game_ResetReferees();
        for (int32_t s = 0; s < 2; ++s)
            for (int32_t n = 0; n < ON_COURT; ++n) {
                BODY& b = bodies[s][n];
                b.control.controllerIndex = -1;
                b.move.current = &b.descriptor;
                b.move.recentMarkTime = 1e30f;
                COURT_ACTOR* a = Actor(s, n);
                a->motion = &b.motion;
                a->moveState = &b.move;
                a->control = &b.control;
                Place(a, 0.0f, -500.0f);
            }
        SetPhase(PHASE_LIVE);
    }
    void TearDown() override
    {
        for (int32_t s = 0; s < 2; ++s)
            for (int32_t n = 0; n < ON_COURT; ++n) {
                COURT_ACTOR* a = Actor(s, n);
                a->motion = nullptr;
                a->moveState = nullptr;
                a->control = nullptr;
            }
        if (BALL_RECORD* b = Ball_GetGameBall()) b->physics = nullptr;
        Ball_ReleasePool();
        StatsGame::TearDown();
    }
    BODY& Body(int32_t s, int32_t n) { return bodies[s][n]; }
    // Stands the player at (x, z): his position, foot references and skeleton joints (the second
    // foot at z2 when given).
    void Place(COURT_ACTOR* a, float x, float z, float z2 = 1e9f)
    {
        const float second = z2 < 1e8f ? z2 : z;
        a->motion->current.position = {x, 0.0f, z, 1.0f};
        a->motion->feet.referenceA = {x, 0.0f, z, 1.0f};
        a->motion->feet.referenceB = {x, 0.0f, second, 1.0f};
        for (int32_t j = 0; j < ACTOR_JOINT_COUNT; ++j) {
            MATRIX4& m = Actor_WriteJoints(a)[j];
            m = MATRIX4{};
            for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
            m.m[3][0] = x;
            m.m[3][2] = j == ACTOR_JOINT_FOOT_A ? second : z;
        }
    }
    void Hold(COURT_ACTOR* a)
    {
        Ball_AttachToPlayer(Ball_GetGameBall(), a);
        Game_GetState()->offence = a->team;
        Game_GetState()->defence = a->team->opponent;
    }
    // The first attacker holds the ball at 800 cm while the third stands in the attacked lane.
    COURT_ACTOR* CampInTheLane()
    {
        COURT_ACTOR* h = Actor(0, 0);
        COURT_ACTOR* r = Actor(0, 2);
        Hold(h);
        const float d = static_cast<float>(Direction());
        Place(h, 0.0f, 800.0f * d);
        physics.position = {0.0f, 0.0f, 800.0f * d, 1.0f};
        Place(r, 50.0f, 1100.0f * d);
        return r;
    }
    // The first attacker holds the ball at 800 cm and the second defender camps at 1,250 cm in
    // the lane that side attacks.
    COURT_ACTOR* DefenderCampsInTheLane()
    {
        COURT_ACTOR* h = Actor(0, 0);
        Hold(h);
        const float d = static_cast<float>(Direction());
        Place(h, 0.0f, 800.0f * d);
        physics.position = {0.0f, 0.0f, 800.0f * d, 1.0f};
        COURT_ACTOR* camper = Actor(1, 2);
        Place(camper, 30.0f, 1250.0f * d);
        return camper;
    }
    // After a call: the ball live again with the clock running and the log empty.
    void Relive()
    {
        Whistle_Clear();
        SetPhase(PHASE_LIVE);
        Timer_Resume(&Game_GetState()->gameClock);
        StandIn_ClearLog();
        Sideline_ClearReactions();
    }
    void Step(float seconds)
    {
        TimerRoot_Advance(seconds);
    }
    int32_t Direction() { return Game_GetOffenseDirection(); }
};

TEST_F(CourtRules, BackcourtCountAndReturnToTheBackcourt)
{
    COURT_ACTOR* h = Actor(0, 0);
    Hold(h);
    const float d = static_cast<float>(Direction());
    GAME_STATE* g = Game_GetState();
    Timer_Resume(&g->gameClock);
    g->possessionChanged = 1;
    Game_RefillBackcourtCount();
    Timer_Pause(&g->backcourtCount);
    // In the backcourt after a possession change the count runs.
    Place(h, 0.0f, -300.0f * d);
    Game_UpdateBackcourtCount(h);
    Step(2.0f);
    EXPECT_FLOAT_EQ(g->backcourtCount.time, 6.0f);
    // Across with one foot still within 45.72 cm of the line: the count keeps running.
    Place(h, 0.0f, 200.0f * d, 30.0f * d);
    Game_UpdateBackcourtCount(h);
    Step(1.0f);
    EXPECT_FLOAT_EQ(g->backcourtCount.time, 5.0f);
    // Both feet well across: the count stops and the possession-change count starts.
    Place(h, 0.0f, 200.0f * d);
    Game_UpdateBackcourtCount(h);
    EXPECT_FLOAT_EQ(g->backcourtCount.time, 8.0f);
    EXPECT_EQ(g->possessionChanged, 0);
    // Back over the line within 1.0 s: no call; after it: the return is called.
    Place(h, 0.0f, -100.0f * d);
    Step(0.5f);
    Game_UpdateBackcourtCount(h);
    EXPECT_EQ(Sideline_GetReactionCount(13), 0u);
    Step(0.6f);
    Body(0, 0).descriptor.kind = Kind(0x16);
    Game_UpdateBackcourtCount(h);
    EXPECT_EQ(Sideline_GetReactionCount(13), 0u) << "a kind-0x16 move may go back";
    Body(0, 0).descriptor.kind = 0;
    Game_UpdateBackcourtCount(h);
    EXPECT_EQ(Sideline_GetReactionCount(13), 1u);
    GameSettings_GetRecord()->backcourtViolation = 0;
    Game_UpdateBackcourtCount(h);
    EXPECT_EQ(Sideline_GetReactionCount(13), 1u) << "switched off";

    // The eight seconds run out: called only with "TenSecsHalfCourt" on.
    for (const int32_t on : {0, 1}) {
        GameSettings_GetRecord()->tenSecsHalfCourt = on;
        Relive();
        g->possessionChanged = 1;
        Game_RefillBackcourtCount();
        Timer_Pause(&g->backcourtCount);
        Game_UpdateBackcourtCount(h);
        float t = 0.0f;
        for (; t < 9.0f && Sideline_GetReactionCount(19) == 0; t += 0.1f) {
            Step(0.1f);
            Game_UpdateBackcourtCount(h);
        }
        EXPECT_EQ(Sideline_GetReactionCount(19), on ? 1u : 0u) << "option " << on;
        if (on) {
            EXPECT_NEAR(t, 8.0f, 0.15f);
        }
    }

    // A loose ball stops a running count and restarts the possession-change count.
    Relive();
    g->backcourtCount.time = 3.0f;
    Timer_Resume(&g->backcourtCount);
    g->possessionChangeCount.time = -1.0f;
    Ball_Release(Ball_GetGameBall(), BALL_STATE_LOOSE);
    Game_UpdateBackcourtCount(nullptr);
    EXPECT_FLOAT_EQ(g->backcourtCount.time, 8.0f);
    EXPECT_NE(g->backcourtCount.flags & GAME_TIMER_STOPPED, 0u);
    EXPECT_FLOAT_EQ(g->possessionChangeCount.time, 1.0f);
    // Held by nobody in another state: nothing changes.
    g->backcourtCount.time = 3.0f;
    Timer_Resume(&g->backcourtCount);
    Ball_GetGameBall()->state = BALL_STATE_SHOT;
    Game_UpdateBackcourtCount(nullptr);
    EXPECT_FLOAT_EQ(g->backcourtCount.time, 3.0f);
}

TEST_F(CourtRules, BackToTheBasketCount)
{
    COURT_CUES cues;
    ASSERT_TRUE(cues.Loaded());
    COURT_ACTOR* h = Actor(0, 0);
    Hold(h);
    const float d = static_cast<float>(Direction());
    GAME_STATE* g = Game_GetState();
    Timer_Resume(&g->gameClock);
    BODY& b = Body(0, 0);
    b.descriptor.kind = Kind(30);  // a post-up
    b.move.heldFacing = d > 0.0f ? 32768u : 0u;  // his back to the basket
    b.move.lock = MOVE_LOCK_FACING_HELD;
    Place(h, 100.0f, 1000.0f * d);
    b.move.moveFlags |= MOVE_FLAG_DRIBBLE_USED;  // he dribbles
    const float limit = Game_GetBackToBasketLimit(Game_GetSkillLevel());
    Game_CheckBackToBasket(h);
    Step(limit - 0.5f);
    Game_CheckBackToBasket(h);
    EXPECT_EQ(CuesPlaying(u"Ref:Whistle"), 0);
    Step(0.6f);
    Game_CheckBackToBasket(h);
    EXPECT_EQ(CuesPlaying(u"Ref:Whistle"), 1);

    // Each of these refills the count instead.
    struct CASE {
        const char* what;
        uint32_t kind;
        int32_t dribbleEnded;
        uint16_t facing;
        float z;
    };
    const uint16_t back = d > 0.0f ? 32768u : 0u;
    const uint16_t toBasket = d > 0.0f ? 0u : 32768u;
    const CASE cases[] = {
        {"not posting up", 0, 1, back, 1000.0f},
        {"dribble alive", 30, 0, back, 1000.0f},
        {"facing the basket", 31, 1, toBasket, 1000.0f},
        {"outside the lane depth", 30, 1, back, 800.0f},
    };
    for (const CASE& c : cases) {
        b.descriptor.kind = Kind(c.kind);
        b.move.heldFacing = c.facing;
        if (c.dribbleEnded) b.move.moveFlags |= MOVE_FLAG_DRIBBLE_USED;
        else b.move.moveFlags &= ~static_cast<uint64_t>(MOVE_FLAG_DRIBBLE_USED);
        Place(h, 100.0f, c.z * d);
        g->backToBasketCount.time = 1.0f;
        Timer_Resume(&g->backToBasketCount);
        Game_CheckBackToBasket(h);
        EXPECT_FLOAT_EQ(g->backToBasketCount.time, limit) << c.what;
        EXPECT_NE(g->backToBasketCount.flags & GAME_TIMER_STOPPED, 0u) << c.what;
    }
    // Control flags 0x30000 count as posting up.
    b.descriptor.kind = 0;
    b.control.stateBits = 0x10000u;
    b.move.heldFacing = back;
    b.move.moveFlags |= MOVE_FLAG_DRIBBLE_USED;
    Place(h, 100.0f, 1000.0f * d);
    g->backToBasketCount.time = 1.0f;
    Game_CheckBackToBasket(h);
    EXPECT_EQ(g->backToBasketCount.flags & GAME_TIMER_STOPPED, 0u);
    GameSettings_GetRecord()->fiveSecsBackToBasket = 0;
    Game_CheckBackToBasket(h);
    EXPECT_FLOAT_EQ(g->backToBasketCount.time, limit) << "switched off";
}

// A defender alone in the attacked lane is called through the frame's violation update once his
// 4.5 s run out; one within 7 ft of an attacker, the ball in the back court, a shot in the air or
// the option off never are, and his count stays full.
TEST_F(CourtRules, ADefenderAloneInTheLaneIsCalledAfterFourAndAHalfSeconds)
{
    COURT_ACTOR* camper = DefenderCampsInTheLane();
    COURT_ACTOR* h = Actor(0, 0);
    const float d = static_cast<float>(Direction());
    GAME_TIMER& count = Game_GetState()->defenceCounts[Actor_GetTeamNumber(camper) - 1];
    // Seconds of frames until a whistle, at most six.
    auto Run = [&]() {
        Relive();
        Game_ResetLaneCounts();
        float t = 0.0f;
        while (!Whistle_IsPending() && t < 6.0f) {
            Game_UpdateViolationCounts();
            Step(0.05f);
            t += 0.05f;
        }
        return t;
    };
    const float t = Run();
    EXPECT_GT(t, 4.5f);
    EXPECT_LE(t, 4.5f + 0.11f);
    EXPECT_EQ(Game_GetState()->whistle.player, camper) << "the camper is called";
    EXPECT_EQ(Game_GetState()->restartSide, h->team) << "the offence keeps the ball";

    struct CASE {
        const char* what;
        float guardX, guardZ;  // an attacker's spot
        float ballZ;           // the ball's, times the direction
        int32_t option;
    } const cases[] = {
        {"an attacker 2.1 m away", 30.0f + 210.0f, 1250.0f, 800.0f, 1},
        {"the ball behind midcourt", 0.0f, -500.0f, -300.0f, 1},
        {"the option off", 0.0f, -500.0f, 800.0f, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        Place(Actor(0, 3), c.guardX, c.guardZ * d);
        physics.position = {0.0f, 0.0f, c.ballZ * d, 1.0f};
        GameSettings_GetRecord()->defensiveThreeSeconds = c.option;
        EXPECT_GE(Run(), 6.0f) << "never called";
        EXPECT_FLOAT_EQ(count.time, RULES_DEFENSIVE_COUNT) << "the count stays full";
    }
    GameSettings_GetRecord()->defensiveThreeSeconds = 1;
    Place(Actor(0, 3), 0.0f, -500.0f);
    physics.position = {0.0f, 0.0f, 800.0f * d, 1.0f};
    // A jump shot in the air: nothing is counted, not even reset.
    bodies[0][0].move.current = &MoveDesc_Jumper;
    Relive();
    count.time = -1.0f;
    Rules_UpdateDefensiveThreeSeconds();
    EXPECT_FALSE(Whistle_IsPending()) << "no call during a shot";
    EXPECT_FLOAT_EQ(count.time, -1.0f);
}

TEST_F(CourtRules, LaneCountWaitsForAShooterAndGivesSomeComputerPlayersMore)
{
    COURT_ACTOR* r = CampInTheLane();
    Timer_Resume(&Game_GetState()->gameClock);
    Game_ResetLaneCounts();
    GAME_TIMER& count = Game_GetState()->laneCounts[Actor_GetTeamNumber(r) - 1];
    Game_CheckLaneCounts();
    Step(1.5f);
    // The holder shoots: the attacker's count stops where it stands.
    const MOVE_DESCRIPTOR* const own = bodies[0][0].move.current;
    bodies[0][0].move.current = &MoveDesc_Jumper;
    Game_CheckLaneCounts();
    Step(3.0f);
    Game_CheckLaneCounts();
    EXPECT_FLOAT_EQ(count.time, 2.5f);
    EXPECT_EQ(Sideline_GetReactionCount(15), 0u);
    bodies[0][0].move.current = own;

    // A computer player on his way out of the lane is called below -1.2, others below 0.
    for (const int32_t lenient : {0, 1}) {
        Relive();
        BHV_STACK stack{};
        BHV_STACK* const own = r->behaviours;
        r->behaviours = &stack;
        if (lenient) Bhv_Push(r, &Bhv_LeaveLaneState);
        Game_ResetLaneCounts();
        float t = 0.0f;
        while (Sideline_GetReactionCount(15) == 0 && t < 10.0f) {
            Game_CheckLaneCounts();
            Step(0.05f);
            t += 0.05f;
        }
        const float callAfter = lenient ? 5.2f : 4.0f;
        EXPECT_GT(t, callAfter) << lenient;
        EXPECT_LE(t, callAfter + 0.11f) << lenient;
        r->behaviours = own;
    }
}

// The position rule: a defender alone in the lane is warned once his count comes within 1.5 s of
// its call, and for a while after the warning his spot steps to within 6 ft of his man (which
// ends the count); before any warning, or for another defender, the timer reads never.
TEST_F(CourtRules, ADefenderWarnedInTheLaneStepsToHisManForAWhile)
{
    COURT_ACTOR* camper = DefenderCampsInTheLane();
    const float d = static_cast<float>(Direction());
    COURT_ACTOR* other = Actor(1, 3);
    Relive();
    Rules_Reset();
    Game_ResetLaneCounts();
    EXPECT_GE(PositionRule_GetTimer(camper), RULES_POSITION_NEVER) << "no warning yet";
    float warned = -1.0f;
    for (float t = 0.0f; t < 4.4f && warned < 0.0f; t += 0.05f) {
        Game_UpdateViolationCounts();
        if (PositionRule_GetTimer(camper) < 1.0f) warned = t;
        Step(0.05f);
    }
    EXPECT_NEAR(warned, RULES_DEFENSIVE_COUNT - RULES_POSITION_WARNING, 0.11f) << "warned 1.5 s before the call";
    EXPECT_FALSE(Whistle_IsPending());
    EXPECT_GE(PositionRule_GetTimer(other), RULES_POSITION_NEVER) << "only the camper was warned";
    Step(2.0f);
    EXPECT_NEAR(PositionRule_GetTimer(camper), 2.0f, 0.11f) << "the timer counts from the warning";

    COURT_ACTOR* man = Actor(0, 3);
    Place(man, 400.0f, 1000.0f * d);
    GUARD_TARGET spot{};
    spot.position = {30.0f, 0.0f, 1250.0f * d, 1.0f};
    PositionRule_AdjustSpot(&spot, camper, man);
    const float gap = std::hypot(spot.position.x - 400.0f, spot.position.z - 1000.0f * d);
    EXPECT_NEAR(gap, RULES_POSITION_STEP, 0.5f) << "the spot steps to within 6 ft of his man";
    EXPECT_LT(std::hypot(spot.position.x - 30.0f, spot.position.z - 1250.0f * d), std::hypot(400.0f - 30.0f, 250.0f))
        << "toward him, from where it stood";
    GUARD_TARGET close{};
    close.position = {450.0f, 0.0f, 1000.0f * d, 1.0f};
    PositionRule_AdjustSpot(&close, camper, man);
    EXPECT_FLOAT_EQ(close.position.x, 450.0f) << "a spot already close stays";
}

// Through the referees alone: an attacker camped in the lane is called after 4.0 s, the whistle
// stops play 1.1 s later and the ball goes dead.
TEST_F(CourtRules, ALaneViolationStopsPlayThroughTheReferees)
{
    CampInTheLane();
    Body(0, 2).control.controllerIndex = 0;  // a person plays him
    Timer_Resume(&Game_GetState()->gameClock);
    Game_ResetLaneCounts();
    float called = -1.0f;
    float t = 0.0f;
    for (; t < 8.0f && Game_GetPhase() != PHASE_DEAD_BALL; t += 0.05f) {
        TimerRoot_Advance(0.05f);
        REF_UpdateReferees();
        if (called < 0.0f && Sideline_GetReactionCount(15) > 0) called = t;
    }
    EXPECT_NEAR(called, 4.0f, 0.11f);
    EXPECT_EQ(Sideline_GetReactionCount(15), 1u);
    EXPECT_EQ(Game_GetPhase(), PHASE_DEAD_BALL);
    EXPECT_NEAR(t - called, 1.1f, 0.11f);
}

TEST_F(CourtRules, Charges)
{
    COURT_ACTOR* att = Actor(0, 0);
    COURT_ACTOR* def = Actor(1, 0);
    const float d = static_cast<float>(Direction());
    // The defender stands between the attacker and the attacked basket.
    Place(def, 0.0f, 600.0f * d);
    Place(att, 0.0f, 400.0f * d);
    Body(0, 0).move.heldFacing = d > 0.0f ? 0u : 32768u;  // running at him
    Body(0, 0).move.lock = MOVE_LOCK_FACING_HELD;
    EXPECT_EQ(Game_TestCharge(att, def), 0) << "coming straight at him from 200 cm";
    Body(0, 0).move.heldFacing = d > 0.0f ? 32768u : 0u;  // turned away
    EXPECT_EQ(Game_TestCharge(att, def), 1) << "more than 121.92 cm and heading off by over 120 degrees";
    EXPECT_EQ(Game_TestCharge(nullptr, def), 0);
    EXPECT_EQ(Game_TestCharge(att, nullptr), 0);
    Body(1, 0).descriptor.kind = Kind(0x09);
    EXPECT_EQ(Game_TestCharge(att, def), 0) << "a kind-9 defender";
    Body(1, 0).descriptor.kind = 0;
    // Backing his post-up partner down is no charge; another's post-up partner still draws one.
    Body(0, 0).move.current = &MOVE_POST_UP;
    Mvs_LinkPostPair(att, def);
    EXPECT_EQ(Game_TestCharge(att, def), 0) << "his post-up partner";
    Mvs_UnlinkPostPair(att);
    Mvs_LinkPostPair(att, Actor(1, 1));
    EXPECT_EQ(Game_TestCharge(att, def), 1) << "posting up someone else";
    Mvs_UnlinkPostPair(att);
    Body(0, 0).move.current = &Body(0, 0).descriptor;
    Body(0, 0).descriptor.kind = Kind(0x08);
    EXPECT_EQ(Game_TestCharge(att, def), 0) << "a passer who let the ball go";
    Body(0, 0).descriptor.kind = 0;
    EXPECT_EQ(Game_TestCharge(att, def), 1);
    // Off the line to the basket by 30 degrees or more.
    Place(att, 400.0f, 600.0f * d);
    EXPECT_EQ(Game_TestCharge(att, def), 0);
    // Under the basket nobody takes a charge.
    Place(def, 0.0f, 1200.0f * d);
    Place(att, 0.0f, 900.0f * d);
    EXPECT_EQ(Game_TestCharge(att, def), 0);
}

TEST_F(CourtRules, HalfCourtTakeBackLowBallAndBallOut)
{
    COURT_ACTOR* c = Actor(0, 0);
    COURT_ACTOR* p = Actor(1, 0);
    Game_SetTakeBackPlayer(c);
    Hold(p);
    Place(p, 0.0f, 0.0f);
    const float d = static_cast<float>(Direction());
    // The feet at the centre of the court: beyond the arc.
    Game_CheckHalfCourtTakeBack();
    EXPECT_EQ(Game_GetState()->takeBackPlayer, p);
    // Inside the arc nothing happens; a teammate of the take-back player does not count.
    Game_SetTakeBackPlayer(c);
    Place(p, 0.0f, 1100.0f * d);
    Game_CheckHalfCourtTakeBack();
    EXPECT_EQ(Game_GetState()->takeBackPlayer, c);
    Place(p, 0.0f, 0.0f);
    Game_SetTakeBackPlayer(Actor(1, 1));
    Game_CheckHalfCourtTakeBack();
    EXPECT_EQ(Game_GetState()->takeBackPlayer, Actor(1, 1)) << "the same side";
    GameSettings_GetRecord()->knockout = 1;
    Game_CheckHalfCourtTakeBack();
    EXPECT_EQ(Game_GetState()->takeBackPlayer, p) << "with rotating shooters only the player counts";

    // The ball low outside the court.
    BALL_RECORD* ball = Ball_GetGameBall();
    TestStadium_SetLoaded(1);
    physics.position = {800.0f, 20.0f, 0.0f, 1.0f};
    Game_CheckBallLow(ball);
    EXPECT_EQ(Sideline_GetReactionCount(16), 1u) << "the ball is whistled out";
    Relive();
    physics.position = {800.0f, 30.0f, 0.0f, 1.0f};
    Game_CheckBallLow(ball);
    physics.position = {700.0f, 10.0f, 0.0f, 1.0f};
    Game_CheckBallLow(ball);
    Game_CheckBallLow(nullptr);
    EXPECT_EQ(Sideline_GetReactionCount(16), 0u) << "too high or on the court";
    TestStadium_SetLoaded(0);

    // A holder with a foot out: only with the stadium loaded and no recent mark.
    Place(p, 800.0f, 0.0f);
    EXPECT_EQ(Player_CheckHeldBallOut(p), 0) << "no stadium";
    TestStadium_SetLoaded(1);
    EXPECT_EQ(Player_CheckHeldBallOut(p), 1);
    p->moveState->recentMark = 1;
    p->moveState->recentMarkTime = 0.0f;
    EXPECT_EQ(Player_CheckHeldBallOut(p), 0);
    p->moveState->recentMark = 0;
    SetPhase(PHASE_DEAD_BALL);
    EXPECT_EQ(Player_CheckHeldBallOut(p), 0);
}

TEST_F(CourtRules, OutOfBoundsNeedsTheStadium)
{
    COURT_ACTOR* h = Actor(0, 0);
    Hold(h);
    Place(h, 800.0f, 0.0f);
    Game_CheckOutOfBounds(h);
    EXPECT_EQ(Sideline_GetReactionCount(16), 0u);
    EXPECT_EQ(TeamPlay_GetActorFlags(h), 0u) << "no test ran";
    TestStadium_SetLoaded(1);
    Game_CheckOutOfBounds(h);
    EXPECT_EQ(Sideline_GetReactionCount(16), 1u);
    // Team play keeps the player's stamp near the line and marks him.
    EXPECT_NE(TeamPlay_GetActorFlags(h) & TEAMPLAY_ACTOR_NEAR_LINE, 0u);
    EXPECT_EQ(TeamPlay_GetActorTime(h), TimerRoot_Get()->time);
}

TEST_F(CourtRules, AShotCanStillScore)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    BALL_BODY body{};
    BALL_BODY* const own = ball->physics;
    BallBodyFixture_Place(&body, {0.0f, 350.0f, 1100.0f, 1.0f}, {0.0f, -100.0f, 50.0f, 0.0f});
    ball->physics = &body;
    struct CASE {
        int32_t state;
        uint32_t flags;
        int32_t phase;
        uint64_t ownerFlags;
        int32_t expected;
    };
    const CASE cases[] = {
        {BALL_STATE_SHOT, BALL_FLAG_SCORING, PHASE_LIVE, 0, 1},
        {BALL_STATE_SHOT, BALL_FLAG_SCORING, PHASE_WHISTLE, 0, 1},
        {BALL_STATE_SHOT, BALL_FLAG_SCORING, PHASE_DEAD_BALL, 0, 0},
        {BALL_STATE_SHOT, 0, PHASE_LIVE, 0, 0},
        {BALL_STATE_LOOSE, BALL_FLAG_SCORING, PHASE_LIVE, 0, 0},
        {BALL_STATE_SHOT, BALL_FLAG_SCORING, PHASE_LIVE, MOVE_FLAG_PASS_FAKE, 0},
    };
    for (const CASE& c : cases) {
        ball->state = c.state;
        ball->flags = c.flags;
        ball->owner = Actor(0, 0);
        Body(0, 0).move.moveFlags = c.ownerFlags;
        SetPhase(c.phase);
        EXPECT_EQ(Ball_CanStillScore(ball), c.expected) << c.state << " " << c.phase;
    }
    EXPECT_EQ(Ball_CanStillScore(nullptr), 0);
    // Down below the rim it has missed; on its way up below the rim it may still go in.
    ball->state = BALL_STATE_SHOT;
    ball->flags = BALL_FLAG_SCORING;
    Body(0, 0).move.moveFlags = 0;
    SetPhase(PHASE_LIVE);
    BallBodyFixture_Place(&body, {0.0f, 250.0f, 1100.0f, 1.0f}, {0.0f, -100.0f, 50.0f, 0.0f});
    EXPECT_EQ(Ball_CanStillScore(ball), 0) << "falling below the rim";
    BallBodyFixture_Place(&body, {0.0f, 250.0f, 1100.0f, 1.0f}, {0.0f, 300.0f, 50.0f, 0.0f});
    EXPECT_EQ(Ball_CanStillScore(ball), 1) << "rising toward the rim";
    ball->physics = own;
    ball->owner = nullptr;
}

TEST_F(CourtRules, AttackingForwardInTheStreetGame)
{
    GAME_STATE* g = Game_GetState();
    g->offence = Side(0);
    g->restartSide = Side(0);
    const float d = static_cast<float>(Side(0)->gameState->attackDirection);
    g->restartSpot = {0.0f, 0.0f, 500.0f * d, 1.0f};
    EXPECT_EQ(Game_IsAttackingForward(), 0) << "a regular game";
    GameSettings_SetGameType(7);
    EXPECT_EQ(Game_IsAttackingForward(), 1);
    g->restartSpot.z = -500.0f * d;
    EXPECT_EQ(Game_IsAttackingForward(), 0);
    g->restartSpot.z = 500.0f * d;
    DrillProbe_Set(1);
    EXPECT_EQ(Game_IsAttackingForward(), 0) << "a drill with flag 1";
}


// ---- Calls: the coach's technical, control flags, half-court checks, restarts, drills ----

class Calls : public CourtRules {};

TEST_F(Calls, TechnicalOnACoach)
{
    COURT_ACTOR coach{};
    coach.kind = ACTOR_KIND_HEAD_COACH;
    coach.team = Side(0);
    Game_CallTechnicalOnCoach(Actor(0, 0));
    EXPECT_EQ(Game_GetTechnicalPlayer(), nullptr) << "players are not coaches";
    Side(0)->gameState->counters[0] = 1;
    Game_CallTechnicalOnCoach(&coach);
    EXPECT_EQ(Game_GetTechnicalPlayer(), nullptr) << "the side's counter is used up";
    Side(0)->gameState->counters[0] = 0;
    GameSettings_SetGameType(7);
    Game_CallTechnicalOnCoach(&coach);
    EXPECT_EQ(Game_GetTechnicalPlayer(), nullptr) << "no technicals in the street";
    GameSettings_SetGameType(0);
    Game_CallTechnicalOnCoach(&coach);
    EXPECT_EQ(Game_GetTechnicalPlayer(), &coach);
    COURT_ACTOR other = coach;
    Game_CallTechnicalOnCoach(&other);
    EXPECT_EQ(Game_GetTechnicalPlayer(), &coach) << "one at a time";
    Game_SetTechnicalPlayer(nullptr);
}

TEST_F(Calls, ControlFlagsOfEveryoneAndOfASide)
{
    Body(0, 0).control.desiredSpeed = 1.0f;
    Body(1, 0).control.stateBits = 0x1u;
    Game_SetAllControlFlags(0x30u);
    EXPECT_EQ(Body(0, 0).control.stateBits, 0x30u);
    EXPECT_EQ(Body(1, 0).control.stateBits, 0x31u);
    EXPECT_FLOAT_EQ(Body(0, 0).control.desiredSpeed, 0.0f);
    Side_ClearControlFlags(Side(1), 0x10u);
    EXPECT_EQ(Body(0, 0).control.stateBits, 0x30u);
    EXPECT_EQ(Body(1, 0).control.stateBits, 0x21u);
    Game_ClearAllControlFlags(0x20u);
    EXPECT_EQ(Body(0, 0).control.stateBits, 0x10u);
    EXPECT_EQ(Body(1, 0).control.stateBits, 0x1u);
    Side_ClearControlFlags(nullptr, ~0u);
}

TEST_F(Calls, HalfCourtTakeBackAndCheck)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* c = Actor(0, 0);
    Game_SetTakeBackPlayer(c);
    EXPECT_EQ(Game_NeedsTakeBack(Actor(1, 0), ball), 0) << "only in the half-court game";
    GameSettings_GetRecord()->halfCourt = 1;
    EXPECT_EQ(Game_NeedsTakeBack(Actor(1, 0), ball), 1);
    EXPECT_EQ(Game_NeedsTakeBack(Actor(0, 1), ball), 0) << "his side took it back";
    EXPECT_EQ(Game_NeedsTakeBack(Actor(1, 0), &this->ball), 0) << "not the game ball";
    GameSettings_GetRecord()->knockout = 1;
    EXPECT_EQ(Game_NeedsTakeBack(Actor(0, 1), ball), 1) << "with rotating shooters only he did";
    EXPECT_EQ(Game_NeedsTakeBack(c, ball), 0);

    // A basket that was not taken back: the take-back player's side restarts.
    Game_GetState()->offence = Side(1);
    Game_GetState()->defence = Side(0);
    ball->flags = 0;
    const int32_t phase = Game_GetPhase();
    TEAM_AI_RECORD* restartSide = Game_GetState()->restartSide;
    Game_ResolveHalfCourtCheck(Actor(1, 0), ball);
    EXPECT_EQ(Game_GetPhase(), phase) << "no scoring flag, nothing to check";
    EXPECT_EQ(Game_GetState()->restartSide, restartSide);
    ball->flags = BALL_FLAG_SCORING;
    Game_ResolveHalfCourtCheck(Actor(1, 0), ball);
    EXPECT_EQ(ball->flags & BALL_FLAG_SCORING, 0u);
    EXPECT_EQ(Game_GetState()->restartSide, Side(0));
    EXPECT_EQ(Game_GetPhase(), PHASE_DEAD_BALL);
    EXPECT_NE(Ctrl_GetCurrentPlayer(), nullptr) << "the restart hands its player to the control code";
}

TEST_F(Calls, RestartAtTheBallSide)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    GAME_STATE* g = Game_GetState();
    g->offence = Side(0);
    g->defence = Side(1);
    const float d = static_cast<float>(Side(0)->gameState->attackDirection);
    // Every mode restarts at the top of the attacked half, whoever last had it.
    Hold(Actor(0, 1));
    ball->owner = Actor(0, 1);
    Game_RestartAtBallSide();
    EXPECT_EQ(ball->holder, nullptr);
    EXPECT_EQ(g->restartSide, Side(0));
    EXPECT_FLOAT_EQ(g->restartSpot.z, d * GAME_DEFAULT_RESTART_Z);
    EXPECT_EQ(Game_GetPhase(), PHASE_DEAD_BALL);
    g->offence = Side(0);
    g->defence = Side(1);
    ball->owner = Actor(1, 1);
    Game_RestartAtBallSide();
    EXPECT_FLOAT_EQ(g->restartSpot.x, 0.0f);
    EXPECT_FLOAT_EQ(g->restartSpot.z, d * GAME_DEFAULT_RESTART_Z);
    // With a starting-possession rule the ball is put on that spot at ball height.
    GameSettings_GetRecord()->halfCourtStartingPossession = 1;
    ball->owner = Actor(0, 1);
    Game_RestartAtBallSide();
    EXPECT_FLOAT_EQ(g->restartSpot.z, d * GAME_DEFAULT_RESTART_Z);
    EXPECT_FLOAT_EQ(physics.position.x, 0.0f);
    EXPECT_FLOAT_EQ(physics.position.z, d * GAME_DEFAULT_RESTART_Z);
    EXPECT_FLOAT_EQ(physics.position.y, 11.811f);
    ball->owner = nullptr;
}

TEST_F(Calls, HeldBall)
{
    COURT_CUES cues;
    ASSERT_TRUE(cues.Loaded());
    COURT_ACTOR* a = Actor(0, 0);
    COURT_ACTOR* b = Actor(1, 0);
    // A street game: the side that did not hold it takes it at the ball's side.
    GameSettings_SetGameType(8);
    Game_GetState()->offence = Side(0);
    Game_GetState()->defence = Side(1);
    Body(1, 1).control.stateBits = 0x101u;
    Game_OnHeldBall(a, b);
    EXPECT_EQ(Game_GetState()->offence, Side(1));
    EXPECT_EQ(Game_GetState()->defence, Side(0));
    EXPECT_EQ(Game_GetState()->sideCursor, Side(0));
    EXPECT_EQ(Body(1, 1).control.stateBits, 0x1u);
    EXPECT_EQ(Game_GetPhase(), PHASE_DEAD_BALL);
    // A regular game while the ball is live: a jump ball of the two, home first.
    GameSettings_SetGameType(0);
    Relive();
    EXPECT_EQ(CuesPlaying(u"Ref:Whistle"), 0);
    Game_OnHeldBall(b, a);
    EXPECT_EQ(CuesPlaying(u"Ref:Whistle"), 1) << "the referee whistles the held ball";
    EXPECT_EQ(Game_GetState()->jumpBall.homeJumper, a);
    EXPECT_EQ(Game_GetState()->jumpBall.awayJumper, b);
    EXPECT_EQ(Game_GetPhase(), PHASE_WHISTLE);
    // A practice game other than kind 1 has none.
    GameSettings_SetGameType(4);
    Relive();
    Game_OnHeldBall(a, b);
    EXPECT_NE(Game_GetPhase(), PHASE_WHISTLE) << "no jump ball";
}

TEST_F(Calls, ContactRule)
{
    COURT_ACTOR* h = Actor(0, 0);
    COURT_ACTOR* o = Actor(1, 0);
    Hold(h);
    const float d = static_cast<float>(Direction());
    Place(h, 0.0f, 300.0f * d);
    Place(o, 0.0f, 500.0f * d);
    EXPECT_EQ(Game_TestContactRule(h, o), 0) << "a defender between him and the basket";
    // Every defender behind him: nobody of the defence between him and the basket.
    for (int32_t k = 0; k < ON_COURT; ++k) Place(Actor(1, k), 100.0f * static_cast<float>(k - 2), 100.0f * d);
    EXPECT_EQ(Game_TestContactRule(h, o), 1) << "far from the basket with the way clear";
    EXPECT_EQ(Game_TestContactRule(Actor(0, 1), o), 0) << "only the holder";
    Place(h, 0.0f, 900.0f * d);
    EXPECT_EQ(Game_TestContactRule(h, o), 0) << "within 457.2 of the basket";
    Place(h, 0.0f, 300.0f * d);
    Place(Actor(1, 3), 0.0f, 700.0f * d);
    EXPECT_EQ(Game_TestContactRule(h, o), 0) << "one defender back in the way";
    // One defender level with him at the side: he stays in the count, and no nearer the basket.
    Place(Actor(1, 3), 300.0f, 350.0f * d);
    // Against the transition defence with nobody of the other side more than 91.44 cm nearer
    // the basket, both in kind-0x16 moves, the holder turned off his clip.
    Place(o, 0.0f, 250.0f * d);
    DefenceSetup_Set(Game_GetState()->defence, DEFSET_TRANSITION);
    Body(0, 0).descriptor.kind = Kind(0x16);
    Body(1, 0).descriptor.kind = Kind(0x16);
    Body(0, 0).move.heldFacing = 16384;
    Body(0, 0).move.lock = MOVE_LOCK_FACING_HELD;
    EXPECT_EQ(Game_TestContactRule(h, o), 1);
    Body(0, 0).move.heldFacing = 5000;
    EXPECT_EQ(Game_TestContactRule(h, o), 0) << "within 60 degrees";
    Body(0, 0).move.heldFacing = 16384;
    Body(1, 0).descriptor.kind = 0;
    EXPECT_EQ(Game_TestContactRule(h, o), 0);
    Body(1, 0).descriptor.kind = Kind(0x16);
    Place(o, 0.0f, 500.0f * d);
    EXPECT_EQ(Game_TestContactRule(h, o), 0) << "a defender is back in front of him";
}

TEST_F(Calls, ShootForPossession)
{
    // Without rotating shooters: the best three-point shooter of the side, the first of equals.
    BHV_STACK stack{};
    Actor(1, 0)->behaviours = &stack;
    Game_StartShootForPossession(Side(1), 0);
    EXPECT_EQ(Game_GetState()->offence, Side(1));
    EXPECT_EQ(Game_GetState()->call.kind, CALL_SHOOT_FOR_POSSESSION);
    EXPECT_EQ(Game_GetState()->call.player, Actor(1, 0));
    EXPECT_EQ(Game_GetFreeThrowsAwarded(), 2);
    EXPECT_EQ(Game_GetFreeThrowsLeft(), 2);
    EXPECT_TRUE(Bhv_IsFreeThrowShooter(Actor(1, 0))) << "the free throws are set up with him at the line";
    Bhv_ClearAll(Actor(1, 0));
    Actor(1, 0)->behaviours = nullptr;
    EXPECT_EQ(Game_IsShootForPossession(), 1);
}

TEST_F(Calls, ShootForPossessionWithRotatingShooters)
{
    GameSettings_GetRecord()->knockout = 1;
    Game_GetState()->rotationCounter = 3;
    for (const int32_t expected : {3, 4, 0, 1}) {
        Game_StartShootForPossession(Side(1), 0);
        EXPECT_EQ(Game_GetState()->call.player, Actor(1, expected));
    }
    Game_StartShootForPossession(Side(0), 1);
    EXPECT_EQ(Game_GetState()->call.player, Actor(0, 0)) << "the home side's first player";
    EXPECT_EQ(Game_GetPhase(), PHASE_WHISTLE) << "direct: the free-throw whistle";
    Game_GetState()->rotationCounter = 99;  // from bad data
    Game_StartShootForPossession(Side(1), 0);
    EXPECT_EQ(Game_GetState()->call.player, Actor(1, 0));
}

TEST_F(Calls, DrillPlacementAndReady)
{
    GAME_STATE* g = Game_GetState();
    g->offence = Side(0);
    g->defence = Side(1);
    const float d = static_cast<float>(Direction());
    // The drill's tables are offence-relative: the placement turns them by the direction.
    static VECTOR4 spots[2];
    spots[0] = {100.0f * d, 0.0f, 900.0f * d, 1.0f};
    spots[1] = {-100.0f * d, 0.0f, 950.0f * d, 1.0f};
    static const START_POSITIONS table = {2, 1, {0, 0}, spots};
    static COURT_ACTOR* inbounder;
    inbounder = Actor(0, 4);
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    Drill_SetStartPositions1([]() -> const START_POSITIONS* { return &table; });
    Drill_SetStartPositions2([]() -> const START_POSITIONS* { return nullptr; });
    Drill_SetBallGetter([](TEAM_AI_RECORD*) { return inbounder; });
    Game_StartDrillReady();
    EXPECT_FLOAT_EQ(Actor(0, 0)->motion->current.position.x, 100.0f);
    EXPECT_FLOAT_EQ(Actor(0, 1)->motion->current.position.z, 950.0f);
    // The others at random in the attacked lane.
    for (int32_t s = 0; s < 2; ++s)
        for (int32_t n = s == 0 ? 2 : 0; n < ON_COURT; ++n) {
            const VECTOR4& p = Actor(s, n)->motion->current.position;
            EXPECT_GE(p.x, -243.84f);
            EXPECT_LT(p.x, 243.84f);
            EXPECT_GE(p.z * d, 853.43f);
            EXPECT_LT(p.z * d, 1432.56f);
        }
    EXPECT_EQ(Game_GetPhase(), PHASE_READY);
    EXPECT_FLOAT_EQ(g->readyCount.time, 0.5f);
    EXPECT_EQ(Ball_GetGameBall()->holder, Actor(0, 4));
    EXPECT_EQ(Actor(0, 4)->ballMask, 0x1FFFFFFu);
}

TEST_F(Calls, PracticeInboundGoesToTheDefence)
{
    GAME_STATE* g = Game_GetState();
    g->offence = Side(0);
    g->defence = Side(1);
    Hold(Actor(0, 2));
    Game_PlacePracticeInbound();
    // The first two players meet beyond the arc, the defender between his man and the basket.
    const VECTOR4& attacker = Actor(0, 0)->motion->current.position;
    const VECTOR4& defender = Actor(1, 0)->motion->current.position;
    EXPECT_FLOAT_EQ(attacker.x, 0.0f);
    EXPECT_GT(1272.54f - attacker.z, 723.9f) << "beyond the three-point arc";
    EXPECT_GT(defender.z, attacker.z);
    EXPECT_LT(defender.z - attacker.z, 121.92f);
    EXPECT_EQ(g->restartSide, Side(0));
    EXPECT_EQ(Game_GetPhase(), PHASE_DEAD_BALL);
    EXPECT_EQ(Ball_GetGameBall()->holder, Actor(1, 0));
}

TEST_F(Calls, NextDrillPossessionBySideWord)
{
    GAME_STATE* g = Game_GetState();
    struct CASE {
        int32_t word;
        int32_t offenceBefore;
        int32_t offenceAfter;
    };
    // The side word names the defending side; the switch then gives it the ball.
    const CASE cases[] = {{1, 0, 1}, {0, 1, 0}, {2, 0, 0}, {3, 0, 1}};
    for (const CASE& c : cases) {
        g->offence = Side(c.offenceBefore);
        g->defence = Side(1 - c.offenceBefore);
        GameSettings_GetWords()->drillRestartDefence = c.word;
        StandIn_ClearLog();
        Sideline_ClearReactions();
        Game_StartNextDrillPossession();
        EXPECT_EQ(g->offence, Side(c.offenceAfter)) << "word " << c.word;
        EXPECT_EQ(Game_GetPhase(), PHASE_READY);
    }
}

TEST_F(Calls, EndOfPlayDelay)
{
    GAME_STATE* g = Game_GetState();
    Game_RequestEndDelay(0, 1.0f);
    EXPECT_EQ(g->endDelayFlag, 0) << "no drill end rule";
    Game_RequestEndDelay(1, 1.0f);
    Game_RequestEndDelay(1, 2.0f);
    EXPECT_EQ(g->endDelayFlag, 1);
    EXPECT_FLOAT_EQ(g->endDelay, 1.0f) << "the smaller one stays";
    // It runs down with the frames and starts the next drill possession, unless team play holds
    // while it presents a line-up.
    const int32_t was = Game_GetPhase();
    SetPhase(PHASE_TIMEOUT);
    ASSERT_EQ(TeamPlay_IsHeld(), 1);
    for (int32_t i = 0; i < 25; ++i) {
        TimerRoot_Advance(0.05f);
        Game_UpdateEndDelay();
    }
    EXPECT_EQ(g->endDelayFlag, 1) << "held: no next possession yet";
    SetPhase(was);
    ASSERT_EQ(TeamPlay_IsHeld(), 0);
    TimerRoot_Advance(0.05f);
    Game_UpdateEndDelay();
    EXPECT_EQ(g->endDelayFlag, 0);
    EXPECT_EQ(Game_GetPhase(), PHASE_READY) << "the next drill possession's ready count";

    // The end rules of a side by the ball's state.
    struct CASE {
        int32_t rule, ballState, holderSide;  // holder side -1: nobody
        float delay;                           // 0: none
    };
    const CASE cases[] = {
        {2, BALL_STATE_HELD, 0, 1.0f},   {2, BALL_STATE_HELD, 1, 0.0f}, {3, BALL_STATE_REBOUND, -1, 0.75f},
        {3, BALL_STATE_MADE, -1, 0.5f},  {4, BALL_STATE_PASSED, -1, 1.5f}, {4, BALL_STATE_LOOSE, -1, 0.5f},
        {4, BALL_STATE_HELD, 0, 0.0f},   {5, BALL_STATE_MADE, -1, 0.25f}, {6, BALL_STATE_REBOUND, -1, 0.75f},
        {6, BALL_STATE_DROPPED, -1, 0.5f}, {1, BALL_STATE_HELD, 0, 0.0f},
    };
    for (const CASE& c : cases) {
        Relive();
        g->endDelayFlag = 0;
        g->offence = Side(0);
        g->defence = Side(1);
        GameSettings_GetWords()->drillStopRule[0] = c.rule;
        BALL_RECORD* ball = Ball_GetGameBall();
        if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_LOOSE);
        if (c.holderSide >= 0) Ball_AttachToPlayer(ball, Actor(c.holderSide, 0));
        ball->state = c.ballState;
        Side_UpdateEndDelay(Side(0));
        EXPECT_EQ(g->endDelayFlag, c.delay > 0.0f ? 1 : 0) << "rule " << c.rule << " state " << c.ballState;
        if (c.delay > 0.0f) {
            EXPECT_FLOAT_EQ(g->endDelay, c.delay) << "rule " << c.rule << " state " << c.ballState;
        }
    }
    // A challenge that forbids it, and the dead ball before the inbound is set up.
    // A drill that stops its own plays (the advantage rotation) skips the check.
    g->endDelayFlag = 0;
    Drill_Start(35, 0);
    GameSettings_GetWords()->drillStopRule[0] = 2;
    Side_UpdateEndDelay(Side(0));
    EXPECT_EQ(g->endDelayFlag, 0);
    Drill_End();
    GameSettings_GetWords()->drillStopRule[0] = 1;
    SetPhase(PHASE_DEAD_BALL);
    g->inboundState = 0;
    Side_UpdateEndDelay(Side(0));
    EXPECT_FLOAT_EQ(g->endDelay, 1.0f);
    Side_UpdateEndDelay(nullptr);

    // Without an end rule a pending whistle of the game is left alone.
    GameSettings_GetWords()->drillStopRule[0] = 0;
    Relive();
    g->endDelayFlag = 0;
    const WHISTLE_RECORD r = {0, nullptr, 0, TimerRoot_Get()->time + 1.0f};
    Whistle_Arm(Whistle_AfterDeadline, Game_WhistleToDeadBall, &r, 0);
    SetPhase(PHASE_WHISTLE);
    Game_UpdateEndDelay();
    EXPECT_EQ(Whistle_IsPending(), 1);
    EXPECT_EQ(g->endDelayFlag, 0);
}

TEST_F(Calls, CompletedInboundMakesTheBallLiveForEveryone)
{
    GAME_STATE* g = Game_GetState();
    SetPhase(PHASE_DEAD_BALL);
    g->inboundState = 3;
    Body(0, 1).control.stateBits = 0x203u;
    Game_OnInboundPass(Actor(0, 0), Actor(0, 1));
    EXPECT_EQ(Game_GetPhase(), PHASE_LIVE);
    EXPECT_EQ(Body(0, 1).control.stateBits, 0x1u);
    // Every court actor but the inbounder gets the team-play mark.
    EXPECT_EQ(TeamPlay_GetActorFlags(Actor(0, 0)) & TEAMPLAY_ACTOR_INBOUNDED, 0u) << "not the inbounder";
    for (int32_t side = 0; side < 2; ++side) {
        for (int32_t k = 0; k < ON_COURT; ++k) {
            if (side == 0 && k == 0) continue;
            EXPECT_NE(TeamPlay_GetActorFlags(Actor(side, k)) & TEAMPLAY_ACTOR_INBOUNDED, 0u) << side << " " << k;
        }
    }
}

// The kind of a move is the top byte of its kind word; the low bits are the locomotion flags.
TEST_F(Calls, MoveKindsAreTheTopByteOfTheKindWord)
{
    COURT_ACTOR* a = Actor(0, 0);
    Body(0, 0).descriptor.kind = Kind(0x06);
    Make(a, false);
    EXPECT_EQ(Rec(a)->rows[0][STAT_LINE_DUNKS], 1) << "a kind-6 move scores a dunk";
    Body(0, 0).descriptor.kind = 0x06u;
    Make(a, false);
    EXPECT_EQ(Rec(a)->rows[0][STAT_LINE_DUNKS], 1) << "flag bits are no kind";
    EXPECT_EQ(Whistle_WhenNoSpecialMoves(), 1);
    Body(1, 2).descriptor.kind = Kind(0x0F);
    EXPECT_EQ(Whistle_WhenNoSpecialMoves(), 0) << "the whistle waits for a kind-0x0F move";
    Body(1, 2).descriptor.kind = 0x0Fu;
    EXPECT_EQ(Whistle_WhenNoSpecialMoves(), 1);
}

TEST_F(Calls, AHalfCourtScorerKeepsTheBallAndADrillBasketEndsThePlay)
{
    GAME_STATE* g = Game_GetState();
    g->offence = Side(0);
    g->defence = Side(1);
    const float d = static_cast<float>(Direction());
    GameSettings_GetRecord()->halfCourt = 1;
    GameSettings_GetRecord()->winnersOut = 1;
    GameSettings_GetWords()->drillStopRule[1] = 3;
    struct STREET_GAME {
        // Its score bug is the special-event one, fresh and hidden (no scene: it stays inactive).
        STREET_GAME()
        {
            GameSettings_GetRecord()->gameType = 8;
            EventScoreBug_Init();
        }
        ~STREET_GAME()
        {
            EventScoreBug_Init();
            GameSettings_GetRecord()->gameType = 0;
        }
    } street;
    g->endDelayFlag = 1;
    g->endDelay = 2.5f;
    EventMake(Actor(0, 1), false);
    EXPECT_EQ(g->restartSide, Side(0)) << "the scorer's side keeps it";
    EXPECT_EQ(g->offence, Side(0));
    EXPECT_GT(g->restartSpot.z * d, 1300.0f) << "from the baseline";
    EXPECT_EQ(Game_GetPhase(), PHASE_DEAD_BALL);
    // The score bug in use settles, then steps once the possession has gone round: a collapse
    // of the hidden bug changes nothing, the step slides it in (the other order would leave it
    // sliding out).
    EXPECT_EQ(EventScoreBug_Get()->slide, SCOREBUG_SLIDING_IN);
    EXPECT_FLOAT_EQ(g->endDelay, 1.0f) << "a basket in a drill with an end rule ends the play in 1 s";
    // Without the keep-ball rule the defence takes it.
    GameSettings_GetRecord()->winnersOut = 0;
    Relive();
    EventMake(Actor(0, 1), false);
    EXPECT_EQ(g->restartSide, Side(1));
}

// Callers may pass null players, balls or sides: nothing changes and nothing is called.
TEST_F(Calls, NullArgumentsChangeNothing)
{
    COURT_CUES cues;
    ASSERT_TRUE(cues.Loaded());
    GAME_STATE* g = Game_GetState();
    g->offence = Side(0);
    g->defence = Side(1);
    const int32_t phase = Game_GetPhase();
    EXPECT_EQ(Game_TestCharge(nullptr, nullptr), 0);
    EXPECT_EQ(Game_TestContactRule(nullptr, Actor(1, 0)), 0);
    EXPECT_EQ(Game_TestContactRule(Actor(0, 0), nullptr), 0);
    EXPECT_EQ(Game_NeedsTakeBack(nullptr, Ball_GetGameBall()), 0);
    EXPECT_EQ(Player_CheckHeldBallOut(nullptr), 0);
    EXPECT_EQ(Ball_CanStillScore(nullptr), 0);
    Game_CheckBallLow(nullptr);
    Game_CallTechnicalOnCoach(nullptr);
    Game_OnHeldBall(nullptr, Actor(1, 0));
    Game_ResolveHalfCourtCheck(nullptr, nullptr);
    Game_StartShootForPossession(nullptr, 1);
    Side_ClearControlFlags(nullptr, ~0u);
    Side_UpdateEndDelay(nullptr);
    Game_CheckBackToBasket(nullptr);
    Game_CheckOutOfBounds(nullptr);
    Game_UpdateBackcourtCount(nullptr);
    EXPECT_EQ(Game_GetPhase(), phase);
    EXPECT_EQ(g->offence, Side(0));
    EXPECT_EQ(Game_GetTechnicalPlayer(), nullptr);
    EXPECT_EQ(g->endDelayFlag, 0);
    EXPECT_EQ(CueSlotsBusy(), 0) << "no whistle";
}

}  // namespace
