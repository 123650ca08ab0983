// Pass planning on a court the tests stage: the speed curves and solve, the target corrections,
// the risk level, random leads, the plan cache and the passing lane.
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/shotmove.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "basketball/code/ai/passplan.h"
#include "common/code/gamemodes/gamesettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/catchmove.h"
#include "basketball/code/ai/passlane.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/teamgame.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/drill_probe.h"

namespace {

// A player made up only of the records these tests fill in, so no running game is needed to place
// him. The constructor points the actor at the motion, move and control records inside the same
// object. It must therefore not be copied or moved: the copy's pointers would still lead to the
// first object's records, and would dangle once that object is gone.
struct PLANNED_PLAYER {
    PLAYER_ACTOR pa{};
    MOTION_RECORD motion{};
    MOVE_STATE moveState{};
    CONTROL_RECORD control{};
    PLANNED_PLAYER()
    {
        pa.actor.kind = ACTOR_KIND_PLAYER;
        pa.actor.motion = &motion;
        pa.actor.moveState = &moveState;
        pa.actor.control = &control;
        // A negative index marks a computer player. The cache test sets 0 to turn the same
        // receiver into a person's.
        control.controllerIndex = -1;
    }
    COURT_ACTOR* Actor() { return &pa.actor; }
    void Place(float x, float z) { motion.current.position = VECTOR4{x, 0.0f, z, 1.0f}; }
    // Changes only the averaged velocity, never the position, so a receiver run at (0, 500) still
    // stands where Place put him. Working out the magnitude here keeps it in step with the two
    // components.
    void Run(float vx, float vz)
    {
        motion.velocityRing.averageX = vx;
        motion.velocityRing.averageZ = vz;
        motion.velocityRing.magnitude = std::sqrt(vx * vx + vz * vz);
    }
};

// A two-man offence against up to three defenders, joined by the same team and list links that the
// planner follows. The offence attacks towards +z, where the basket stands at z 1272.54, so a
// larger z means nearer the basket and a negative z means the backcourt. The defenders belong to
// their team from the start but are on court only after Defend. A test that changes other shared
// state, such as the inbound state, has to put it back itself.
class PassCourt : public ::testing::Test {
protected:
    TEAM_AI_RECORD offence{};
    TEAM_AI_RECORD defence{};
    TEAM_GAME_STATE offenceState{};
    TEAM_GAME_STATE defenceState{};
    PLANNED_PLAYER passer, receiver, defenders[3];
    int32_t phase = 0;

    // Live play, whatever phase an earlier test left (set straight, without the phase change's
    // clock and restart work).
    void SetUp() override
    {
        phase = Game_GetState()->phase;
        Game_GetState()->phase = PHASE_LIVE;
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        PassCache_Clear();
        offenceState.attackDirection = 1;
        defenceState.attackDirection = -1;
        offence.gameState = &offenceState;
        defence.gameState = &defenceState;
        offence.opponent = &defence;
        defence.opponent = &offence;
        passer.Actor()->team = &offence;
        receiver.Actor()->team = &offence;
        // listLinkB carries the next player's address as an integer and zero ends the list. The
        // receiver's own link stays zero, so the offence on court is the passer and then the
        // receiver.
        passer.Actor()->listLinkB = reinterpret_cast<intptr_t>(receiver.Actor());
        offence.onCourt = passer.Actor();
        for (PLANNED_PLAYER& d : defenders) d.Actor()->team = &defence;
        // Targets and headings in these tests are written for an attack towards +z. A fatal
        // failure here keeps the test body from running on a court that is turned round.
        ASSERT_EQ(Game_GetOffenseDirection(), 1);
    }
    void TearDown() override
    {
        Game_GetState()->phase = phase;
        // The clip set by CatchTravel belongs to the fixture and is freed along with it after
        // TearDown, so the clip pointers are cleared first and none is left leading to freed
        // memory.
        Mvs_SetCatchStanceClips(nullptr, nullptr, nullptr, nullptr, nullptr);
        StandIn_Reset();
    }
    // Every catch stance clip covers `speed` cm in its second: the receiver's catch travel rate.
    void CatchTravel(float speed)
    {
        stanceClip = std::make_unique<CLIP_MEMORY>(ClipWriter_Write(ClipFixture_OneSecond(0.0f, 0.0f, speed)));
        const ANM_CLIP* c = stanceClip->Loaded();
        Mvs_SetCatchStanceClips(c, c, c, c, c);
    }
    std::unique_ptr<CLIP_MEMORY> stanceClip;
    // Puts the first n defenders on court, for n from 0 to 3. With n = 2 the list runs from
    // defender 0 to defender 1 and ends there. With n = 0 the head is null and every link is zero.
    // A larger n would take the address of a defender past the end of the array. All links are
    // rewritten on each call, so a shorter list leaves nothing over from a longer one.
    void Defend(int32_t n)
    {
        defence.onCourt = n > 0 ? defenders[0].Actor() : nullptr;
        for (int32_t i = 0; i < 3; ++i)
            defenders[i].Actor()->listLinkB = i + 1 < n ? reinterpret_cast<intptr_t>(defenders[i + 1].Actor()) : 0;
    }
};

TEST(PassSpeed, CurvesByKindAndFlags)
{
    StandIn_Reset();
    EXPECT_FLOAT_EQ(Pass_GetSpeed(1, 0, 457.2f, 0), 944.88f);
    EXPECT_FLOAT_EQ(Pass_GetSpeed(0, 0, 201.168f, 0), 1197.86f);
    EXPECT_FLOAT_EQ(Pass_GetSpeed(2, 0, 5000.0f, 0), 1798.32f) << "held past the last key";
    EXPECT_FLOAT_EQ(Pass_GetSpeed(3, 0, 762.0f, 0), 762.0f);
    // Between two keys the speed runs in a straight line: 100 of the 201.168 cm gives 243.84 +
    // 365.76 x 0.4971, about 425.66.
    EXPECT_FLOAT_EQ(Pass_GetSpeed(0, 0, 100.0f, PASS_CALL_SOFT), 243.84f + (609.6f - 243.84f) * 100.0f / 201.168f);
    EXPECT_FLOAT_EQ(Pass_GetSpeed(0, PASS_OUTLET, 304.8f, 0), 609.6f);
    EXPECT_FLOAT_EQ(Pass_GetSpeed(0, 0, 1219.2f, PASS_CALL_LAYUP_CUT), 2133.6f);
    EXPECT_FLOAT_EQ(Pass_GetSpeed(3, 0, 762.0f, PASS_CALL_LAYUP_CUT), 762.0f) << "kind 3 keeps its curve";
    EXPECT_FLOAT_EQ(Pass_GetSpeed(9, 0, 201.168f, 0), 1197.86f) << "an unknown kind reads kind 0";
    DrillProbe_Set(1);
    EXPECT_FLOAT_EQ(Pass_GetSpeed(0, 0, 201.168f, 0), 899.16f) << "the drill cap";
    // 944.88 lies above the 899.16 that kind 0 was just held to, so this line would fail if the
    // cap reached kind 1.
    EXPECT_FLOAT_EQ(Pass_GetSpeed(1, 0, 457.2f, 0), 944.88f) << "kind 1 is never capped";
    StandIn_Reset();
}

TEST(PassSpeed, SolveStaysInItsBoundsWithinEightSteps)
{
    struct Case {
        VECTOR4 receiver, velocity;
    } cases[] = {
        {{0, 0, 600, 1}, {0, 0, 0, 0}},      // standing
        {{0, 0, 600, 1}, {0, 0, 400, 0}},    // running away
        {{0, 0, 600, 1}, {0, 0, 5000, 0}},   // too fast to catch
        {{300, 0, 300, 1}, {-300, 0, 0, 0}}, // across
        {{0, 0, 0, 1}, {0, 0, 0, 0}},        // on the passer
    };
    const VECTOR4 passer{0, 0, 0, 1};
    for (const Case& c : cases) {
        VECTOR4 meet;
        float s = Pass_SolveSpeed(&passer, &meet, &c.receiver, &c.velocity, 0.325f, 0);
        EXPECT_GE(s, 200.0f);
        EXPECT_LE(s, 2000.0f);
        // In the last case the receiver stands on the passer, so the pass has neither length nor
        // direction. The meeting point must still be a number and not the result of dividing by
        // zero.
        EXPECT_TRUE(std::isfinite(meet.x) && std::isfinite(meet.z));
    }
    VECTOR4 meet;
    const VECTOR4 far{0, 0, 600, 1}, fast{0, 0, 5000, 0};
    float s = Pass_SolveSpeed(&passer, &meet, &far, &fast, 0.0f, 0);
    // The search halves the range from 200 to 2000. A receiver running away at 5000 outruns every
    // speed in it, so each step goes up: 1100, 1550, 1775 and so on. After eight steps the gap to
    // the top is 1800 / 256 = 7.03, which leaves 1992.97.
    EXPECT_FLOAT_EQ(s, 2000.0f - 1800.0f / 256.0f) << "eight halvings upwards";
    EXPECT_FLOAT_EQ(meet.z, 600.0f) << "never met: the receiver point";
}

TEST(PassTarget, ClampAndShiftOffTheBasket)
{
    StandIn_Reset();
    PLANNED_PLAYER p;
    p.Place(0.0f, 100.0f);
    VECTOR4 out;
    VECTOR4 far{900.0f, 0.0f, -1400.0f, 1.0f};
    Pass_ClampTarget(&out, &far, p.Actor(), 1);
    EXPECT_FLOAT_EQ(out.x, 714.44f);
    EXPECT_FLOAT_EQ(out.z, -1264.92f);
    // The last argument decides whether the target may lie in the backcourt. With 0 and a passer
    // already in the attacked half, z is raised from -1400 to 60.96, just past the half-court
    // line. With 1 it is held only to the court's far end.
    Pass_ClampTarget(&out, &far, p.Actor(), 0);
    EXPECT_FLOAT_EQ(out.z, 60.96f) << "kept in the attacked half";
    p.Place(0.0f, -100.0f);
    Pass_ClampTarget(&out, &far, p.Actor(), 0);
    EXPECT_FLOAT_EQ(out.z, -1264.92f) << "a passer in his backcourt may go back";

    // The distance kept from the basket has two shapes: a straight limit at x 670.56 near the end
    // line and a radius of 723.9 elsewhere. A target a little inside either one is moved 42.672
    // beyond it. Here 650 is 20.56 short and goes to 713.232. Below, 700 is 23.9 short and goes to
    // 766.572, while 500 is 223.9 short and is left alone.
    VECTOR4 corner{650.0f, 0.0f, 1100.0f, 1.0f};
    EXPECT_EQ(Pass_ShiftOffBasket(&out, &corner, 60.96f, 42.672f, 42.672f), 1);
    EXPECT_FLOAT_EQ(out.x, 670.56f + 42.672f);
    VECTOR4 arc{0.0f, 0.0f, 1272.54f - 700.0f, 1.0f};
    EXPECT_EQ(Pass_ShiftOffBasket(&out, &arc, 60.96f, 42.672f, 42.672f), 1);
    EXPECT_NEAR(1272.54f - out.z, 723.9f + 42.672f, 1e-3f);
    VECTOR4 inside{0.0f, 0.0f, 1272.54f - 500.0f, 1.0f};
    EXPECT_EQ(Pass_ShiftOffBasket(&out, &inside, 60.96f, 42.672f, 42.672f), 0);
    EXPECT_FLOAT_EQ(out.z, inside.z);
}

TEST_F(PassCourt, NearTargetsHaveNoRisk)
{
    // The passer is half-way through his jump shot: a pass out of it risks the ball.
    ANM_CLIP clip{};
    clip.duration = 1.0f;
    ANM_CLIP_SLOT slot{};
    slot.clip = &clip;
    slot.time = 0.5f;
    ANM_INSTANCE instance{};
    instance.slotA = &slot;
    passer.pa.actor.instance = &instance;
    passer.moveState.current = &MoveDesc_Jumper;
    EXPECT_FLOAT_EQ(Mvs_GetMoveProgress(passer.Actor()), 0.5f);
    passer.Place(0.0f, 100.0f);
    // 228 sits just inside the 228.6 cm limit and 300 outside it. The move progress is 0.5
    // throughout, so distance alone makes the difference.
    for (float d : {200.0f, 228.0f, 300.0f}) {
        receiver.Place(d, 100.0f);
        PASS_PLAN r{};
        Pass_PlanTarget(&r, passer.Actor(), receiver.Actor(), 0);
        EXPECT_EQ(r.risk, d < 228.6f ? 0 : 1) << d;
        EXPECT_TRUE(std::isfinite(r.computedTime)) << d;
        EXPECT_GT(r.computedTime, 0.0f) << d;
    }
    // The receiver is still 300 cm away from the last turn of the loop, where the risk was 1. The
    // drop to 0 therefore comes from the move's progress of 0.2 and not from a short pass.
    slot.time = 0.2f;
    EXPECT_EQ(Pass_GetRiskLevel(passer.Actor(), receiver.Actor()), 0) << "too early in the move";
    passer.moveState.moveFlags = 1ull << 11;
    EXPECT_EQ(Pass_GetRiskLevel(passer.Actor(), receiver.Actor()), 1) << "bit 11 keeps the move's risk";
    receiver.Place(0.0f, -600.0f);
    EXPECT_EQ(Pass_GetRiskLevel(passer.Actor(), receiver.Actor()), 2) << "far, and no outlet from z 100";
    // The pass is now 1000 cm long against 700 before, yet its risk falls from 2 to 1, because a
    // passer this far up the court is given an outlet.
    passer.Place(0.0f, 400.0f);
    EXPECT_EQ(Pass_GetRiskLevel(passer.Actor(), receiver.Actor()), 1) << "an outlet (team control mode 0)";
    // The clip, slot and instance are locals of this test and end before TearDown runs, so the
    // passer must not go on pointing at them.
    passer.pa.actor.instance = nullptr;
    passer.moveState.current = nullptr;
}

TEST(PassRandomLead, FlagFollowsTheLeadLength)
{
    int32_t longOnes = 0, shortOnes = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        Rand_GlobalSeed(seed);
        // A blank plan for each seed: a flag raised by one long lead cannot be mistaken for the
        // answer to the next.
        PASS_PLAN r{};
        VECTOR4 lead;
        Pass_RandomLeadVector(&lead, &r, 609.6f);
        EXPECT_EQ(lead.y, 0.0f);
        float ax = std::fabs(lead.x), az = std::fabs(lead.z);
        ASSERT_TRUE(ax >= 60.96f && ax <= 213.36f && az >= 30.48f && az <= 91.44f) << seed;
        // The flag depends on the length of the whole lead and not on either part. With z at most
        // 91.44, x has to exceed about 192.8 before the length can pass 213.36, so long leads are
        // the rarer ones.
        int32_t longer = std::sqrt(ax * ax + az * az) > 213.36f;
        EXPECT_EQ((r.flags & PASS_RANDOM_LEAD) != 0, longer != 0) << seed;
        (longer ? longOnes : shortOnes)++;
    }
    // Both lengths must turn up among the 200 seeds, or the flag check above would have tested
    // only one of its two answers.
    EXPECT_GT(longOnes, 0);
    EXPECT_GT(shortOnes, 0);
    // 200 by 100 is longer than 213.36, 150 by 150 (212.1) is not.
    EXPECT_GT(std::sqrt(200.0f * 200.0f + 100.0f * 100.0f), 213.36f);
    EXPECT_LT(std::sqrt(150.0f * 150.0f + 150.0f * 150.0f), 213.36f);
}

TEST_F(PassCourt, CachedPlanAnswersOnlyInItsFrame)
{
    TimerRoot_Init();
    PASS_PLAN plan{};
    plan.risk = 1;
    plan.target = VECTOR4{1.0f, 0.0f, 2.0f, 1.0f};
    PassCache_Store(&plan, receiver.Actor(), 7);
    PASS_PLAN out{};
    EXPECT_EQ(PassCache_Fetch(&out, receiver.Actor(), 7), 1);
    EXPECT_EQ(out.target.z, 2.0f);
    EXPECT_EQ(PassCache_Fetch(&out, receiver.Actor(), 8), 0) << "another key";
    EXPECT_EQ(PassCache_Fetch(&out, passer.Actor(), 7), 0) << "another receiver";
    receiver.control.controllerIndex = 0;
    EXPECT_EQ(PassCache_Fetch(&out, receiver.Actor(), 7), 0) << "a person's receiver";
    // Back to a computer player, so that the next miss can be put down to the frame alone.
    receiver.control.controllerIndex = -1;
    TimerRoot_Advance(1.0f / 60.0f);
    EXPECT_EQ(PassCache_Fetch(&out, receiver.Actor(), 7), 0) << "the next frame";
    // Stored again in the new frame, so the miss that follows is the work of PassCache_Clear and
    // not of the plan's age.
    PassCache_Store(&plan, receiver.Actor(), 7);
    PassCache_Clear();
    EXPECT_EQ(PassCache_Fetch(&out, receiver.Actor(), 7), 0);
    TimerRoot_Clear();
}

TEST_F(PassCourt, LaneClassesByTheDefendersOnTheLine)
{
    passer.Place(0.0f, 0.0f);
    PASS_PLAN r{};
    // The receiver is never placed in this test. The lane being judged runs from the passer to the
    // target in the plan, 800 cm along +z.
    r.target = VECTOR4{0.0f, 0.0f, 800.0f, 1.0f};
    Defend(0);
    PassLane_Evaluate(&r, passer.Actor(), receiver.Actor(), 0);
    EXPECT_EQ(r.laneClass, 0);
    EXPECT_EQ(r.passCode, 0);
    EXPECT_FLOAT_EQ(r.pressure, 1.0f);
    EXPECT_EQ(r.flags & PASS_LANE_CLASSIFIED, 0u);

    defenders[0].Place(10.0f, 700.0f);  // on the line near the receiver
    Defend(1);
    // Evaluation writes its answers into the plan, so each call gets a blank one. Class, code and
    // flags can then come only from that call.
    r = PASS_PLAN{};
    r.target = VECTOR4{0.0f, 0.0f, 800.0f, 1.0f};
    PassLane_Evaluate(&r, passer.Actor(), receiver.Actor(), 0);
    EXPECT_EQ(r.laneClass, 2);
    EXPECT_EQ(r.passCode, 3);
    EXPECT_NE(r.flags & PASS_LANE_CLASSIFIED, 0u);
    EXPECT_GT(r.pressure, 1.0f);

    struct Override {
        uint32_t flags;
        int32_t cls;
    } overrides[] = {{PASS_CALL_LANE_NARROW, 1}, {PASS_CALL_LANE_LOB, 3}, {PASS_CALL_LANE_OPEN, 0},
                     {PASS_CALL_LANE_CROWDED, 2}};
    // The same defender stays on the line for every row, so the measured class would be 2 each
    // time. The call flag replaces it, even with class 0 for an open lane.
    for (const Override& o : overrides) {
        r = PASS_PLAN{};
        r.target = VECTOR4{0.0f, 0.0f, 800.0f, 1.0f};
        PassLane_Evaluate(&r, passer.Actor(), receiver.Actor(), o.flags);
        EXPECT_EQ(r.laneClass, o.cls) << o.flags;
    }
    r = PASS_PLAN{};
    // Here the lob is marked in the plan's own flags and the call flags are 0. The defender who
    // gave class 2 and code 3 above now gives class 3 and code 4.
    r.flags = PASS_LOB;
    r.target = VECTOR4{0.0f, 0.0f, 800.0f, 1.0f};
    PassLane_Evaluate(&r, passer.Actor(), receiver.Actor(), 0);
    EXPECT_EQ(r.laneClass, 3) << "a lob over a crowded lane";
    EXPECT_EQ(r.passCode, 4);
}

TEST_F(PassCourt, BoxingOutOpponentsAreNoObstacle)
{
    passer.Place(0.0f, 0.0f);
    defenders[0].Place(0.0f, 790.0f);
    Defend(1);
    PASS_PLAN r{};
    r.target = VECTOR4{0.0f, 0.0f, 800.0f, 1.0f};
    PassLane_Evaluate(&r, passer.Actor(), receiver.Actor(), 0);
    // This first evaluation shows that the defender, 10 cm short of the target, does count while
    // neither man is boxing out. Without it the 1.0 below would prove nothing.
    float crowded = r.pressure;
    EXPECT_GT(crowded, 1.0f);
    MOVE_DESCRIPTOR boxOut{};
    boxOut.kind = 0x4Au << MOVE_KIND_SHIFT;
    passer.moveState.current = &boxOut;
    defenders[0].moveState.current = &boxOut;
    r = PASS_PLAN{};
    r.target = VECTOR4{0.0f, 0.0f, 800.0f, 1.0f};
    PassLane_Evaluate(&r, passer.Actor(), receiver.Actor(), 0);
    // 1.0 is the pressure of a lane with no defenders at all, so he is left out completely and not
    // just given less weight.
    EXPECT_FLOAT_EQ(r.pressure, 1.0f);
    passer.moveState.current = nullptr;
    defenders[0].moveState.current = nullptr;
}

TEST_F(PassCourt, APassOfNoLengthHasDefinedAnswers)
{
    passer.Place(100.0f, 100.0f);
    receiver.Place(100.0f, 100.0f);
    defenders[0].Place(120.0f, 150.0f);
    Defend(1);
    PASS_PLAN r{};
    Pass_PlanTarget(&r, passer.Actor(), receiver.Actor(), 0);
    EXPECT_TRUE(std::isfinite(r.pressure) && r.pressure >= 1.0f);
    EXPECT_TRUE(r.laneClass >= 0 && r.laneClass <= 3);
    EXPECT_TRUE(std::isfinite(r.computedTime));
    // The length is zero, well inside the 228.6 cm under which a pass carries no risk.
    EXPECT_EQ(r.risk, 0);
    float value = Pass_GetPlanValue(nullptr, passer.Actor(), receiver.Actor(), 0);
    EXPECT_TRUE(std::isfinite(value));
}

TEST_F(PassCourt, TimesWithAndWithoutALead)
{
    receiver.Place(0.0f, 0.0f);
    PASS_PLAN r{};
    // With no lead the receiver has nowhere to travel, so travelTime stays 0. The 0.05 counts as
    // 0.1, and 0.1 + 0.2 makes the 0.3.
    Pass_ComputeTimes(&r, receiver.Actor(), 0.05f, 0.2f, 0.1f);
    EXPECT_FLOAT_EQ(r.computedTime, 0.3f) << "a raised to 0.1";
    EXPECT_EQ(r.travelTime, 0.0f);
    r.leadMode = PASS_LEAD_RECEIVER;
    r.target = VECTOR4{0.0f, 0.0f, 300.0f, 1.0f};
    // Must come before the timing calls, since a led receiver's travel time is the distance over
    // this rate: 300 / 600 = 0.5 s.
    CatchTravel(600.0f);
    // For a led pass the first time is divided by 1.15, so 1.15 becomes 1.0 and the 0.69 below
    // becomes 0.6. The pass is feasible while that stays within one and a half times the travel
    // time, here 0.75.
    Pass_ComputeTimes(&r, receiver.Actor(), 1.15f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(r.travelTime, 0.5f);
    EXPECT_FLOAT_EQ(r.computedTime, 1.0f);
    EXPECT_EQ(Pass_IsTimingFeasible(&r, receiver.Actor(), 0.69f, 0.0f, 0.0f), 1) << "0.6 within 1.5 x 0.5";
    EXPECT_EQ(Pass_IsTimingFeasible(&r, receiver.Actor(), 1.15f, 0.0f, 0.0f), 0) << "1.0 beyond 0.75";
    VECTOR4 a{0, 0, 0, 1}, b{0, 300, 400, 1};
    // Height counts as well: 300 up and 400 along make 500 cm, or 0.5 s at 1000 cm/s.
    EXPECT_FLOAT_EQ(Pass_TimeToPoint(&a, &b, 1000.0f), 0.5f);
    EXPECT_GT(Pass_TimeToPoint(&a, &b, 0.0f), 1e30f) << "no speed: never there";
}

TEST_F(PassCourt, ARunningReceiverIsLedAndAStandingOneIsNot)
{
    passer.Place(300.0f, 0.0f);
    receiver.Place(0.0f, 400.0f);
    PASS_PLAN r{};
    Pass_PlanTarget(&r, passer.Actor(), receiver.Actor(), 0);
    EXPECT_EQ(r.leadMode, PASS_LEAD_NONE);
    EXPECT_FLOAT_EQ(r.target.z, 400.0f);
    EXPECT_FLOAT_EQ(r.target.x, 0.0f);

    receiver.Run(0.0f, 500.0f);
    CatchTravel(500.0f);
    r = PASS_PLAN{};
    Pass_PlanTarget(&r, passer.Actor(), receiver.Actor(), 0);
    EXPECT_EQ(r.leadMode, PASS_LEAD_STOP) << "running at the basket";
    EXPECT_EQ(r.leadFlag, 1);
    EXPECT_GT(r.target.z, 450.0f) << "met ahead of him";
    EXPECT_NEAR(r.target.x, 0.0f, 1.0f);
    EXPECT_GE(r.passSpeed, 200.0f);
    EXPECT_LE(r.passSpeed, 2000.0f);
    // A full turn is 65536 and 0 points along +z, so 200 either way is about 1.1 degrees.
    EXPECT_NEAR(r.targetHeading, 0, 200) << "the target lies straight ahead";

    float ledBy = std::sqrt(r.target.x * r.target.x + (r.target.z - 400.0f) * (r.target.z - 400.0f));
    // The plain lead has to be longer than 100 cm, or the shorter limit checked next could hold
    // without the call flag doing anything.
    ASSERT_GT(ledBy, 100.0f);
    r = PASS_PLAN{};
    Pass_PlanTarget(&r, passer.Actor(), receiver.Actor(), PASS_CALL_VELOCITY_TARGET);
    ledBy = std::sqrt(r.target.x * r.target.x + (r.target.z - 400.0f) * (r.target.z - 400.0f));
    EXPECT_LE(ledBy, 100.0f + 1e-3f) << "along his run no farther than the point it aimed at";
    EXPECT_EQ(r.leadMode, PASS_LEAD_STOP);

    r = PASS_PLAN{};
    // Only bit 0x10 of the mask is passed on, which shows that this bit is enough to stop the
    // lead.
    Pass_PlanTarget(&r, passer.Actor(), receiver.Actor(), PASS_CALL_NO_LEAD & 0x10);
    EXPECT_EQ(r.leadMode, PASS_LEAD_NONE) << "the caller asked for no lead";
    receiver.Actor()->moveState->lock |= MOVE_LOCK_LOCKED;
    r = PASS_PLAN{};
    Pass_PlanTarget(&r, passer.Actor(), receiver.Actor(), 0);
    EXPECT_EQ(r.leadMode, PASS_LEAD_NONE) << "his locked move refuses a lead";
    receiver.Actor()->moveState->lock &= ~MOVE_LOCK_LOCKED;
    r = PASS_PLAN{};
    Pass_PlanTarget(&r, passer.Actor(), receiver.Actor(), 0);
    EXPECT_EQ(r.leadMode, PASS_LEAD_STOP) << "unlocked again, he is led";
}

TEST_F(PassCourt, AdjustedTargetsKeepOffTheRim)
{
    receiver.Place(0.0f, 900.0f);
    receiver.Run(0.0f, 300.0f);
    PASS_PLAN r{};
    r.leadMode = PASS_LEAD_STOP;
    VECTOR4 out;
    // This point is 22.54 cm from the basket. It is moved back along the line to the receiver
    // until it is 91.44 away, at z 1181.1.
    VECTOR4 rim{0.0f, 0.0f, 1250.0f, 1.0f};
    Pass_AdjustTarget(receiver.Actor(), &out, &r, &rim);
    EXPECT_NEAR(1272.54f - out.z, 91.44f, 1e-3f) << "91.44 out towards the receiver";
    EXPECT_EQ(r.leadMode, PASS_LEAD_RECEIVER);
    // 1072.54 cm from the basket is too far, so the target is brought in to 766.572, or z 505.968.
    // That is the same 723.9 + 42.672 that the shift off the basket gives.
    VECTOR4 deep{0.0f, 0.0f, 200.0f, 1.0f};
    Pass_AdjustTarget(receiver.Actor(), &out, &r, &deep);
    EXPECT_NEAR(1272.54f - out.z, 766.572f, 1e-3f) << "pulled back within reach of the basket";
    receiver.Run(0.0f, -300.0f);
    Pass_AdjustTarget(receiver.Actor(), &out, &r, &rim);
    EXPECT_FLOAT_EQ(out.z, 1250.0f) << "heading away: as it is";
}

TEST_F(PassCourt, InboundsNearTheBasketGetShortRandomLeads)
{
    Game_GetState()->phase = PHASE_DEAD_BALL;
    // The fixture saves the phase but not the inbound state, so it is kept here and put back at
    // the end for later tests.
    const int32_t inbound = Game_GetState()->inboundState;
    Game_GetState()->inboundState = 3;
    passer.Place(700.0f, 900.0f);
    receiver.Place(50.0f, 1100.0f);  // deep, 179 cm from the basket
    int32_t leads = 0;
    const int32_t n = 2000;
    Rand_GlobalSeed(99);
    for (int32_t i = 0; i < n; ++i) {
        PASS_PLAN r{};
        VECTOR4 lead{};
        if (!Pass_RandomLead(&lead, passer.Actor(), receiver.Actor(), &r, 0)) continue;
        ++leads;
        ASSERT_TRUE(std::fabs(lead.x) >= 45.72f && std::fabs(lead.x) <= 91.44f) << lead.x;
        ASSERT_TRUE(std::fabs(lead.z) >= 45.72f && std::fabs(lead.z) <= 91.44f) << lead.z;
    }
    // With 2000 tries the share strays by about 0.011 as a standard deviation, so 0.04 is a wide
    // margin. The fixed seed makes the count the same on each run.
    EXPECT_NEAR(static_cast<double>(leads) / n, 0.55, 0.04);
    receiver.Place(0.0f, 1000.0f);  // not deep: 272.54 out is within 274.36
    leads = 0;
    for (int32_t i = 0; i < n; ++i) {
        PASS_PLAN r{};
        VECTOR4 lead{};
        leads += Pass_RandomLead(&lead, passer.Actor(), receiver.Actor(), &r, 0);
    }
    EXPECT_GT(leads, n / 3);
    receiver.Place(0.0f, 600.0f);  // far from the basket, and a short pass: no lead
    leads = 0;
    for (int32_t i = 0; i < n; ++i) {
        PASS_PLAN r{};
        VECTOR4 lead{};
        leads += Pass_RandomLead(&lead, passer.Actor(), receiver.Actor(), &r, 0);
    }
    EXPECT_EQ(leads, 0);
    Game_GetState()->inboundState = inbound;
}

TEST_F(PassCourt, BackcourtReceiversByTheRules)
{
    receiver.Place(0.0f, -200.0f);
    EXPECT_EQ(Pass_IsReceiverInBackcourt(receiver.Actor()), 1);
    receiver.Place(0.0f, -100.0f);
    EXPECT_EQ(Pass_IsReceiverInBackcourt(receiver.Actor()), 0) << "within 152.4 of the line";
    // The receiver has not moved from z -100, where the answer was 0, so the change to 1 comes
    // from the setting alone.
    GameSettings_GetRecord()->backcourtViolation = 0;
    EXPECT_EQ(Pass_IsReceiverInBackcourt(receiver.Actor()), 1) << "no backcourt rule";
    // The rule is switched on again first. The 1 that follows can then only be due to the game
    // type.
    GameSettings_GetRecord()->backcourtViolation = 1;
    GameSettings_GetRecord()->gameType = 7;
    EXPECT_EQ(Pass_IsReceiverInBackcourt(receiver.Actor()), 1) << "a special event";
    // The settings record is shared and TearDown does not blank it, so game type 7 would otherwise
    // stay set for tests outside this fixture.
    GameSettingsTest_BlankGame();
}

}  // namespace
