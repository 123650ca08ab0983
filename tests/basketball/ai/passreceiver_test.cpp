// The pass receiver choice on the headless game: eligibility, the finders, the stick direction and
// its extrapolation, icons and the give-and-go memory.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/passreceiver.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/passplan.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/standins/standin.h"
#include "core/maths.h"
#include "tests/support/drill_probe.h"
#include "tests/support/headless_game.h"
#include "tests/support/gameplay_clock.h"

namespace {

// Runs each test in a started headless game, with the home side's five players gathered from their
// on-court list into team. team[0] is the passer and holds the game ball at (0, 300), and the
// others wait off the court until a test places them. Every player gets a blank control record
// owned by the fixture, so a test steers or hands over a player by editing controls[i], where i is
// his index in team.
class PassReceiverGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Start());
        Pass_ResetReceiverState();
        TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
        for (COURT_ACTOR* a = home->onCourt; a != nullptr; a = reinterpret_cast<COURT_ACTOR*>(a->listLinkB))
            team.push_back(a);
        // The control arrays hold exactly five entries and the tests index team up to 4. Any other
        // count has to stop here, before the loop below uses it.
        ASSERT_EQ(team.size(), 5u);
        for (size_t i = 0; i < team.size(); ++i) {
            controls[i] = CONTROL_RECORD{};
            controls[i].controllerIndex = -1;
            saved[i] = team[i]->control;
            team[i]->control = &controls[i];
            Place(team[i], 0.0f, -2000.0f);  // far away unless a test places him
        }
        passer = team[0];
        Place(passer, 0.0f, 300.0f);
        Ball_AttachToPlayer(Ball_GetGameBall(), passer);
        Game_SetPhase(PHASE_LIVE);
        SetAcross(false);  // the side has not brought the ball over: no pass is held back
    }
    // Whether the side has brought the ball into the attacked half (the backcourt rule then holds).
    static void SetAcross(bool across)
    {
        GAME_STATE* g = Game_GetState();
        g->possessionChanged = across ? 0 : 1;
        g->possessionChangeCount.time = across ? -1.0f : 5.0f;
    }
    void TearDown() override
    {
        // The game's own control records go back before it stops, because the players outlive
        // neither their links to this fixture's array nor its end unharmed. If the game never
        // started, team is empty and the loop does nothing.
        for (size_t i = 0; i < team.size(); ++i) team[i]->control = saved[i];
        game.Stop();
    }
    // Also brings the player to rest, so a test that needs him moving must set his velocity after
    // this call. His facing and his averaged velocity are left as they were.
    static void Place(COURT_ACTOR* a, float x, float z)
    {
        a->motion->current.position = VECTOR4{x, 0.0f, z, 1.0f};
        a->motion->current.velocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        a->motion->feet.referenceA = a->motion->feet.referenceB = a->motion->current.position;  // the half-court tests read the feet
    }
    // d cm from the passer at deg degrees from +z (ANGLE16 0).
    void PlaceAt(COURT_ACTOR* a, float deg, float d)
    {
        const float r = deg * 3.14159265f / 180.0f;
        const VECTOR4& p = passer->motion->current.position;
        Place(a, p.x + d * std::sin(r), p.z + d * std::cos(r));
    }
    HEADLESS_GAME game;
    std::vector<COURT_ACTOR*> team;
    CONTROL_RECORD controls[5];
    CONTROL_RECORD* saved[5] = {};
    COURT_ACTOR* passer = nullptr;
};

TEST_F(PassReceiverGame, EligibilityFollowsTheCourtTheBallAndTheMove)
{
    COURT_ACTOR* r = team[1];
    struct CASE {
        const char* what;
        float x;
        int32_t holdsBall, recentMark, locked, kind;
        int32_t eligible;
    };
    const CASE cases[] = {
        {"inside the court", 500.0f, 0, 0, 0, 0, 1},
        {"150 cm out of bounds", 775.4f + 150.0f, 0, 0, 0, 0, 1},
        {"160 cm out of bounds", 775.4f + 160.0f, 0, 0, 0, 0, 0},
        {"holding a ball", 500.0f, 1, 0, 0, 0, 0},
        {"with a recent mark", 500.0f, 0, 1, 0, 0, 0},
        {"locked in the post-up move", 500.0f, 0, 0, 1, 0x1E, 1},
        {"locked in a kind 0x0F move", 500.0f, 0, 0, 1, 0x0F, 0},
        {"locked in another move", 500.0f, 0, 0, 1, 0x30, 0},
    };
    // One descriptor for each kind, with the kind in the top byte. The table is static, so the
    // move pointer set from it stays valid throughout.
    static MOVE_DESCRIPTOR desc[0x100];
    const MOVE_DESCRIPTOR* before = r->moveState->current;
    for (const CASE& c : cases) {
        Place(r, c.x, 300.0f);
        // The passer holds the game ball, so the receiver's ball in the holding case has to be
        // another one.
        BALL_RECORD* spare = Ball_GetNext(Ball_GetGameBall());
        if (c.holdsBall) {
            ASSERT_NE(spare, nullptr);
            Ball_AttachToPlayer(spare, r);
        }
        if (c.recentMark) Mvs_SetRecentMark(r->moveState);
        desc[c.kind].kind = static_cast<uint32_t>(c.kind) << 24;
        r->moveState->current = &desc[c.kind];
        r->moveState->lock = c.locked ? static_cast<uint32_t>(MOVE_LOCK_LOCKED) : 0u;
        EXPECT_EQ(Pass_IsEligibleReceiver(passer, r), c.eligible) << c.what;
        // Ball, mark, lock and move are all undone after each row. Every case then differs from an
        // ordinary eligible receiver in just the one thing it names.
        if (c.holdsBall) Ball_Release(spare, BALL_STATE_NEW);
        Mvs_ClearRecentMark(r);
        r->moveState->lock = 0;
        r->moveState->current = before;
    }
    EXPECT_EQ(Pass_IsEligibleReceiver(passer, passer), 0) << "never the passer himself";
    EXPECT_EQ(Pass_IsEligibleReceiver(passer, nullptr), 0);
    // Bit 0x2 alone is enough to refuse him: he is otherwise the same receiver the first row
    // accepted, apart from where he stands.
    r->flags |= 0x2;
    EXPECT_EQ(Pass_IsEligibleReceiver(passer, r), 0) << "set aside from play";
    r->flags &= ~0x2u;
}

TEST_F(PassReceiverGame, TheBackcourtRuleKeepsCatchesOutOfTheOwnHalf)
{
    ASSERT_TRUE(GameSettings_IsBackcourtViolation()) << "the rule is on in a default game";
    SetAcross(true);
    // Every z below is multiplied by the attack direction. Positive values therefore mean the
    // attacked half whichever way the offence is playing.
    const float dir = static_cast<float>(Game_GetOffenseDirection());
    Place(passer, 0.0f, dir * 600.0f);
    // The receiver must be clear of the half-court line by some margin: 50 cm past it is still
    // blocked, while 100 is enough.
    Place(team[1], 200.0f, dir * 50.0f);
    EXPECT_EQ(Pass_IsBackcourtBlocked(passer, team[1]), 1) << "50 cm past the line is not far enough";
    EXPECT_EQ(Pass_IsEligibleReceiver(passer, team[1]), 0);
    Place(team[1], 200.0f, dir * 100.0f);
    EXPECT_EQ(Pass_IsBackcourtBlocked(passer, team[1]), 0);
    Place(team[1], 200.0f, dir * -300.0f);
    EXPECT_EQ(Pass_IsBackcourtBlocked(passer, team[1]), 1) << "back over the line from the attacked half";
    Place(passer, 0.0f, dir * -200.0f);
    EXPECT_EQ(Pass_IsBackcourtBlocked(passer, team[1]), 0) << "a passer in his own backcourt";
    // The passer returns to the attacked half, where this same receiver was blocked a moment ago.
    // Only the change in SetAcross can now lift the block.
    Place(passer, 0.0f, dir * 600.0f);
    SetAcross(false);
    EXPECT_EQ(Pass_IsBackcourtBlocked(passer, team[1]), 0) << "before the side has brought the ball over";
    SetAcross(true);
    Game_SetPhase(PHASE_DEAD_BALL);
    EXPECT_EQ(Pass_IsBackcourtBlocked(passer, team[1]), 0) << "outside live play";
    Game_SetPhase(PHASE_LIVE);
}

TEST_F(PassReceiverGame, OneInsideTwentyDegreesBeatsACheaperOneAtForty)
{
    controls[0].desiredHeading = 0;  // the computer's wanted direction: +z
    Place(passer, 0.0f, -1000.0f);
    // Angles are read from a point 457.2 cm behind the passer.
    const VECTOR4 apex{0.0f, 0.0f, -1457.2f, 1.0f};
    // Seen from the point behind the passer he is 800 across and 2857.2 along, about 15.6 degrees
    // off. That is inside the 3641 units that make 20 degrees of a 65536 turn.
    Place(team[1], 800.0f, 1400.0f);  // far, about 16 degrees off
    Place(team[2], 642.8f, -691.0f);  // near, 40 degrees off
    // The wanted direction is 0, so the heading from the apex is already the angle off it. Both
    // men stand on the +x side, which keeps the angle from wrapping below zero.
    auto offAngle = [&](COURT_ACTOR* a) {
        const VECTOR4& q = a->motion->current.position;
        return static_cast<int32_t>(Math_Atan2ToAngle(q.x - apex.x, q.z - apex.z));
    };
    auto dist = [&](COURT_ACTOR* a) {
        const VECTOR4& q = a->motion->current.position;
        return std::sqrt(q.x * q.x + (q.z + 1000.0f) * (q.z + 1000.0f));
    };
    ASSERT_LT(offAngle(team[1]), 3641);
    ASSERT_NEAR(offAngle(team[2]), 7282, 30);
    // These checks prove that the choice below is a real contest. Distance and angle come to about
    // 713 + 2438 = 3151 for the man at 40 degrees, against 2530 + 954 = 3484 for the other. Cost
    // alone would pick the nearer man, so the narrow angle has to win ahead of it.
    ASSERT_LT(Pass_ReceiverCost(team[2], passer, dist(team[2]), offAngle(team[2]), 3641),
              Pass_ReceiverCost(team[1], passer, dist(team[1]), offAngle(team[1]), 3641))
        << "the one at 40 degrees is cheaper";
    EXPECT_EQ(Pass_ChooseReceiver(passer, 1, 0, 1), team[1]);
    // Without the narrow one the cheaper one at 40 degrees.
    Place(team[1], 0.0f, -2000.0f);
    EXPECT_EQ(Pass_ChooseReceiver(passer, 1, 0, 1), team[2]);
    // Straight behind he is still found when nobody else is, at five times his cost.
    Place(team[2], 0.0f, -1400.0f);
    EXPECT_EQ(Pass_ChooseReceiver(passer, 1, 0, 1), team[2]);
}

TEST_F(PassReceiverGame, CostsAddBasketAngleAndDistance)
{
    // The receiver's basket term is held to 213.36..1066.8 cm; the angle costs 1219.2 a unit.
    const float base = Pass_ReceiverCost(team[1], passer, 0.0f, 0, 3641);
    // 3641 over a unit of 3641 is one whole unit, hence exactly 1219.2 on top of the 100 cm.
    EXPECT_FLOAT_EQ(Pass_ReceiverCost(team[1], passer, 100.0f, 3641, 3641), base + 100.0f + 1219.2f);
    EXPECT_FLOAT_EQ(Pass_ReceiverCost(team[1], passer, 0.0f, 3641, 0), base) << "no unit, no angle cost";
}

TEST_F(PassReceiverGame, IconsPickByIdHeldToThePlayersPerSide)
{
    COURT_ACTOR* five = TeamAI_FindPlayerById(passer->team, 5);
    COURT_ACTOR* two = TeamAI_FindPlayerById(passer->team, 2);
    ASSERT_NE(five, nullptr);
    ASSERT_NE(two, nullptr);
    Place(five, 300.0f, 300.0f);
    Place(two, -300.0f, 300.0f);
    EXPECT_EQ(Pass_ChooseReceiver(passer, 1, 7, 1), five) << "slot 7 of five";
    EXPECT_EQ(Pass_ChooseReceiver(passer, 1, 2, 1), two);
    // The other icon's player still stands at (300, 300) and could receive. The answer is nobody
    // all the same, because an icon names one man and is not passed on to the next best.
    Place(two, -2000.0f, 300.0f);
    EXPECT_EQ(Pass_ChooseReceiver(passer, 1, 2, 1), nullptr) << "an icon's player that may not receive";
}

TEST_F(PassReceiverGame, AReturnPassFindsTheGiveAndGoPartnerWhileTheMemoryLasts)
{
    PlaceAt(team[1], 180.0f, 400.0f);  // behind: the stick would not find him
    PlaceAt(team[2], 0.0f, 400.0f);
    controls[0].desiredHeading = 0;
    GameplayClock_Set(10.0f);
    // The last value is the time the pass arrives. The memory then holds for 1.2 s more, so 10.5
    // lasts to 11.7 and is gone at 11.8.
    Pass_SetGiveAndGo(team[1], passer, 10.5f);
    EXPECT_EQ(Pass_GetGiveAndGoPartner(passer), team[1]);
    EXPECT_EQ(Pass_ChooseReceiver(passer, 5, 0, 1), team[1]);
    EXPECT_EQ(Pass_ChooseReceiver(passer, 1, 0, 1), team[2]) << "only action 5 returns the ball";
    GameplayClock_Set(11.7f);
    EXPECT_EQ(Pass_ChooseReceiver(passer, 5, 0, 1), team[1]) << "arrival + 1.2 s still holds";
    GameplayClock_Set(11.8f);
    EXPECT_EQ(Pass_GetGiveAndGoPartner(passer), nullptr);
    // Once the memory has run out, action 5 chooses by direction like an ordinary pass and finds
    // the man in front.
    EXPECT_EQ(Pass_ChooseReceiver(passer, 5, 0, 1), team[2]);
    Pass_ClearGiveAndGo();
    EXPECT_EQ(Pass_GetGiveAndGoPartner(passer), nullptr);
}

TEST_F(PassReceiverGame, SpecialRequestsFindTheCallerTheBasketAndTheFacing)
{
    // Action 14: the eligible teammate nearest the offence basket.
    const float dir = static_cast<float>(Game_GetOffenseDirection());
    // He is 172.54 cm from the basket and team[2] 372.54, so the nearer one is not simply the
    // nearer to the passer.
    Place(team[1], 0.0f, dir * 1100.0f);
    Place(team[2], 0.0f, dir * 900.0f);
    EXPECT_EQ(Pass_ChooseReceiver(passer, 14, 0, 1), team[1]);
    // A user passing with the stick at rest in phase 7 passes to whom he faces.
    Game_SetPhase(PHASE_DEAD_BALL);
    controls[0].controllerIndex = 0;
    controls[0].desiredSpeed = 0.0f;
    // The heading left in the control record points at team[4] while the passer's body faces
    // team[3]. The two disagree on purpose, so the result shows that facing is used when the stick
    // is at rest.
    controls[0].desiredHeading = 0x8000;
    Place(team[1], 0.0f, -2000.0f);
    Place(team[2], 0.0f, -2000.0f);
    passer->motion->current.facing = 0;
    PlaceAt(team[3], 0.0f, 500.0f);
    PlaceAt(team[4], 180.0f, 500.0f);
    EXPECT_EQ(Pass_ChooseReceiver(passer, 1, 0, 0), team[3]);
    // Action 7 without anyone asking for the ball: nobody.
    EXPECT_EQ(Pass_ChooseReceiver(passer, 7, 0, 1), nullptr);
    // A drill's receiver hook decides.
    DrillProbe_SetReceiver(team[4]);
    EXPECT_EQ(Pass_ChooseReceiver(passer, 1, 0, 0), team[4]);
    // A drill whose hook names no one means no receiver at all. The usual choice returns only
    // after DrillProbe_Stop, as the last check shows.
    DrillProbe_SetReceiver(nullptr);
    EXPECT_EQ(Pass_ChooseReceiver(passer, 1, 0, 0), nullptr) << "or nobody";
    DrillProbe_Stop();
    EXPECT_EQ(Pass_ChooseReceiver(passer, 1, 0, 0), team[3]) << "no drill, no hook";
}

TEST_F(PassReceiverGame, TheStickExtrapolationTurnsAtMostTenDegrees)
{
    controls[0].controllerIndex = 0;
    struct CASE {
        const char* what;
        int32_t step;  // ANGLE16 a frame
        float dt;
        int32_t expected;  // extrapolation from the last angle
    };
    const CASE cases[] = {
        {"a steady turn", 250, 0.125f, 100},          // rate 2000/s, 0.05 x 2000
        {"a fast turn", 6000, 0.01f, 1820},           // held to 10 degrees
        {"a fast turn the other way", -6000, 0.01f, -1820},
        {"samples of one game time", 3000, 0.0f, 0},  // no rate: nothing divides by zero
    };
    // The extrapolation is the turn rate times 0.05 s, held to 10 degrees, or 1820 units. A step
    // of 250 in 0.125 s is 2000 a second and gives 100. A step of 6000 in 0.01 s would give 30000
    // and is cut to 1820.
    for (const CASE& c : cases) {
        Pass_ResetReceiverState();
        int32_t angle = 1000;
        for (int32_t i = 0; i < 5; ++i) {
            GameplayClock_Set(static_cast<float>(i) * c.dt);
            controls[0].desiredHeading = angle & 0xFFFF;
            Pass_RecordStickHistory(passer);
            angle += c.step;
        }
        // The loop adds the step once more after its last recording, so the last angle actually
        // recorded is one step back.
        const int32_t last = (angle - c.step) & 0xFFFF;
        // The 16-bit casts bring the difference back into the signed range: a turn of -1820 may
        // appear as 63716 and has to be read as -1820.
        const int32_t got = static_cast<int16_t>(static_cast<uint16_t>(Pass_GetPassDirection(passer, 0, 1) - last));
        EXPECT_EQ(got, c.expected) << c.what;
        EXPECT_EQ(Pass_GetPassDirection(passer, 0, 0), last) << c.what << ": no stick flag, no extrapolation";
    }
    // A new holder starts the history over.
    Pass_RecordStickHistory(team[1]);
    EXPECT_EQ(Pass_GetReceiverState()->stickActor, team[1]);
    // The second sample is marked missing, so the old holder's angles cannot be taken for part of
    // the new holder's turn.
    EXPECT_EQ(Pass_GetReceiverState()->stickAngles[1], PASS_STICK_MISSING);
}

// A user's pass at a covered receiver goes astray now and then, off to the side his man stands on
// and a little short; with nobody near the target, outside live play or from a computer passer
// (who weighs the coverage when he picks his man) it never does.
TEST_F(PassReceiverGame, APassIntoCoverageGoesAstrayTowardTheCoveringMan)
{
    COURT_ACTOR* receiver = team[1];
    Place(receiver, 0.0f, 900.0f);
    COURT_ACTOR* man = receiver->team->opponent->onCourt;
    ASSERT_NE(man, nullptr);
    // The whole opposing side is sent far from the target, so that the man placed later is the
    // only one who can cover it.
    for (COURT_ACTOR* d = man; d != nullptr; d = reinterpret_cast<COURT_ACTOR*>(d->listLinkB)) Place(d, 700.0f, -2000.0f);
    const VECTOR4 target{0.0f, 0.0f, 900.0f, 1.0f};
    PASS_PLAN plan{};
    VECTOR4 offset{};
    int32_t astray = 0;
    for (int32_t i = 0; i < 400; ++i) astray += Pass_OffsetTargetInCoverage(&offset, passer, receiver, &target, &plan, 0);
    EXPECT_EQ(astray, 0) << "nobody within reach of the target";

    Place(man, 40.0f, 900.0f);  // at the target, on the +x side of a pass thrown along +z
    for (int32_t i = 0; i < 400; ++i) astray += Pass_OffsetTargetInCoverage(&offset, passer, receiver, &target, &plan, 0);
    EXPECT_EQ(astray, 0) << "a computer passer";
    controls[0].controllerIndex = 0;
    // The same man still covers the target and the passer is now a person, the one change since
    // the loop above. A fresh offset for each throw means that the sides checked belong to that
    // throw.
    for (int32_t i = 0; i < 2000; ++i) {
        VECTOR4 o{};
        if (Pass_OffsetTargetInCoverage(&o, passer, receiver, &target, &plan, 0)) {
            ++astray;
            EXPECT_GT(o.x, 0.0f) << "toward the covering man's side";
            EXPECT_LT(o.z, 0.0f) << "short of the receiver";
        }
    }
    // Earlier loops added nothing to the count, so these limits of 100 and 400 apply to the 2000
    // throws alone. They are wide because the throws are random.
    EXPECT_GT(astray, 2000 * 0.05) << "a covered receiver is missed now and then";
    EXPECT_LT(astray, 2000 * 0.2) << "but most passes still reach him";

    Game_SetPhase(PHASE_DEAD_BALL);
    int32_t dead = 0;
    // The passer is still a person and the target still covered, so the phase alone brings the
    // count to zero.
    for (int32_t i = 0; i < 400; ++i) dead += Pass_OffsetTargetInCoverage(&offset, passer, receiver, &target, &plan, 0);
    EXPECT_EQ(dead, 0) << "an inbound or other dead-ball pass is never thrown astray";
    Game_SetPhase(PHASE_LIVE);
    controls[0].controllerIndex = -1;
}

TEST_F(PassReceiverGame, ThePossessionNamesTheFreeThrowShooterThenTheHolder)
{
    EXPECT_EQ(Game_GetPossessionPlayer(), passer) << "the holder of the game ball";
    COURT_ACTOR* shooter = team[3];
    Game_GetState()->call.player = shooter;
    Game_SetPhase(PHASE_FREE_THROWS);
    EXPECT_EQ(Game_GetPossessionPlayer(), shooter) << "while free throws are taken, their shooter";
    Game_SetPhase(PHASE_LIVE);
    // The passer is made the owner again before the release, so that the loose ball has a known
    // last holder after the free-throw phase.
    Ball_SetOwner(passer, Ball_GetGameBall());
    Ball_Release(Ball_GetGameBall(), BALL_STATE_LOOSE);
    EXPECT_EQ(Game_GetPossessionPlayer(), passer) << "a loose ball is still the last releaser's possession";
}

TEST_F(PassReceiverGame, AMovingPasserDriftsToTheSideHeRunsToward)
{
    MOTION_RECORD* m = passer->motion;
    m->current.facing = 0;  // along +z
    m->velocityRing.averageX = 250.0f;
    m->velocityRing.averageZ = 100.0f;
    EXPECT_FLOAT_EQ(Motion_GetLateralDrift(passer), 250.0f);
    // A quarter turn to face +x puts +z on his left. The 250 now runs straight ahead and drops
    // out, and the 100 counts as -100.
    m->current.facing = 16384;  // along +x: the +z velocity now lies on his other side
    EXPECT_NEAR(Motion_GetLateralDrift(passer), -100.0f, 0.01f);
    // The averaged velocity still holds 250 and 100 here, yet he is classed as standing. The class
    // follows the current velocity, while the drift follows the average.
    m->current.velocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_EQ(Pass_GetPasserMotionClass(passer, team[1]), 0) << "standing";
    m->current.velocity = VECTOR4{0.0f, 0.0f, 50.0f, 0.0f};
    EXPECT_EQ(Pass_GetPasserMotionClass(passer, team[1]), 1) << "on the move";
}

TEST(InboundSide, TheBallSpotNamesTheEndLineOrWhichSideLine)
{
    INBOUND_SETUP* ib = Inbound_Get();
    // The inbound setup is shared and this test has no fixture to restore it, so the spot is kept
    // and put back after the loop.
    const VECTOR4 saved = ib->spots[0];
    struct CASE { float x, z; int32_t side; const char* what; } cases[] = {
        {200.0f, -1480.0f, 0, "behind an end line"},
        {-300.0f, 1470.0f, 0, "behind the other end line"},
        {-780.0f, 300.0f, 1, "the left side line"},
        {780.0f, -600.0f, 2, "the right side line"},
    };
    // The end lines come first: the second spot has a negative x like the left side line, yet its
    // side is 0. Only between the end lines does the sign of x choose 1 or 2.
    for (const CASE& c : cases) {
        ib->spots[0] = VECTOR4{c.x, 0.0f, c.z, 1.0f};
        EXPECT_EQ(Ctrl_GetInboundSide(), c.side) << c.what;
    }
    ib->spots[0] = saved;
}

}  // namespace
