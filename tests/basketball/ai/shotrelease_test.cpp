// Shot release: the throws (normal and off the board), the trial search with its limits and its
// refusals, the steering of the real ball back to the planned release, bad releases, and shots
// through the shooting move on the headless game that fly into the basket, miss and bank.
#include "basketball/code/ai/shotrelease.h"

#include <gtest/gtest.h>
#include "tests/support/court_cues.h"

#include <cmath>
#include <memory>
#include <vector>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/ballflight.h"
#include "basketball/code/ai/shotplan.h"
#include "common/code/online/inputsync.h"
#include "core/random.h"
#include "tests/basketball/ai/ball_body_fixture.h"
#include "tests/basketball/ai/volume_fixture.h"
#include "tests/basketball/ai/shot_game_fixture.h"

namespace {

// Body positions are in centimetres, like kR and kRingZ, while aims, planned releases and throws
// are in metres, so the tests scale by 100 where the two meet. kDegrees turns degrees into
// radians.
constexpr float kR = 11.811f;
constexpr float kRingZ = 1272.54f;
constexpr float kDegrees = 0.017453292f;

bool AllFiniteOf(const VECTOR4& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The path without drag, in metres and seconds; 4.8768 is half of a gravity of 9.7536. It lets a
// throw be checked by arithmetic, without stepping the ball.
VECTOR4 Ballistic(const VECTOR4& p, const VECTOR4& v, float t)
{
    return VECTOR4{p.x + v.x * t, p.y + v.y * t - 4.8768f * t * t, p.z + v.z * t, 1.0f};
}

TEST(ShotThrow, TheLaunchVelocityReachesTheTargetInItsTimeAndNeverArcsPastFourTimesTheDistance)
{
    struct CASE {
        VECTOR4 release, target;
        float degreesFromVertical;
    };
    const CASE kCases[] = {
        {{0.0f, 2.2f, 6.0f, 1}, {0.0f, 3.0416498f, 12.7254f, 1}, 45.0f},
        {{-3.0f, 2.5f, 9.0f, 1}, {0.1f, 3.0f, 12.7254f, 1}, 35.0f},
        {{0.0f, 3.5f, 12.0f, 1}, {0.0f, 3.0416498f, 12.7254f, 1}, 30.0f},
    };
    for (const CASE& k : kCases) {
        VECTOR4 v;
        float t = 0.0f;
        Shot_LaunchVelocity(&k.target, &k.release, &v, &t, Math_DegreesToAngle(k.degreesFromVertical));
        const VECTOR4 at = Ballistic(k.release, v, t);
        EXPECT_NEAR(at.x, k.target.x, 1e-3f);
        EXPECT_NEAR(at.y, k.target.y, 1e-3f);
        EXPECT_NEAR(at.z, k.target.z, 1e-3f);
    }
    // Steep and short: the arc is held to four times the distance.
    const VECTOR4 release{0.0f, 1.0f, 12.0f, 1}, target{0.0f, 1.0f, 12.6f, 1};
    VECTOR4 v;
    float t = 0.0f;
    // Two degrees off vertical needs a very high arc to cover 0.6 m. Peak height is vy * vy /
    // 19.5072, twice gravity, so the cap of 4 * 0.6 = 2.4 m holds vy to about 6.84 m/s.
    Shot_LaunchVelocity(&target, &release, &v, &t, Math_DegreesToAngle(2.0f));
    EXPECT_LE(v.y * v.y / 19.5072f, 4.0f * 0.6f + 1e-4f);
    // Straight up and flat along the floor still give a finite throw.
    for (ANGLE16 a : {0, -5, 16384, 40000}) {
        // Release and target are level and 0.6 m apart: a vertical throw never crosses the gap and
        // a flat one drops at once, so neither has an exact solution to return.
        Shot_LaunchVelocity(&target, &release, &v, &t, a);
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(t)) << a;
    }
}

// Fixture for the trial search: a test plans a release, fixes the outcome, runs Shot_Search with a
// chosen aim and reads tries and found from the shared plan. TearDown undoes the session state and
// the wall, which both change a search.
class ShotSearch : public BALL_POOL_TEST {
protected:
    void TearDown() override
    {
        InputSync_Get()->state = INPUT_SESSION_OFF;
        wall.reset();
        BALL_POOL_TEST::TearDown();
    }
    void PlanAt(float x, float y, float z, int32_t bank = 0)
    {
        BallBodyFixture_Place(body, {x, y, z, 1.0f});
        ball->state = BALL_STATE_SHOT;
        Shot_Plan(ball, nullptr, 1, SHOT_KIND_PLAIN, bank, 0, 0);
    }
    // A wall across the court, higher than any arc, 1.1 m short of the ring: every flight meets it.
    void WallBeforeTheRing()
    {
        wall = std::make_unique<STATIC_VOLUMES>(std::vector<VOLUME_WRITER_ELEMENT>{
            VolumeWriter_Box(1, VECTOR4{-1000.0f, -100.0f, kRingZ - 120.0f, 1.0f}, VECTOR4{1000.0f, 2000.0f, kRingZ - 110.0f, 1.0f})});
        ASSERT_NE(wall->set, nullptr);
    }
    std::unique_ptr<STATIC_VOLUMES> wall;
};

TEST_F(ShotSearch, ABankSolveMeetsTheFrontFaceAndAReleaseOnTheBoardPlaneMeetsNone)
{
    PlanAt(0.0f, 230.0f, kRingZ - 700.0f, 1);
    const SHOT_PLAN* p = Shot_GetPlan();
    alignas(16) BALL_BODY b = *body;
    float total = 0.0f, board = 0.0f;
    ASSERT_TRUE(Shot_SetBankThrow(&b, &p->releaseM, &p->ringM, p->launchAngle, 1080.0f * kDegrees, 1, &total, &board));
    // Flown for the board time, the ball's centre must be kR in front of the face, at 1310.64 -
    // 11.811 = 1298.829 cm, and within the board's width and height.
    const VECTOR4 at = Ballistic(p->releaseM, b.velocityMetres, board);
    EXPECT_NEAR(at.z * 100.0f, 1310.64f - kR, 0.5f) << "at the board when the plan says";
    EXPECT_LT(std::fabs(at.x), 0.90525603f);
    EXPECT_GT(at.y, 2.855468f);
    EXPECT_LT(at.y, 3.900932f);
    EXPECT_GT(total, board);
    EXPECT_LT(b.spinRadians.x, 0.0f) << "backspin on a throw up the court";

    // Level with the board plane, and on it: nothing to bank off, nothing broken.
    for (float z : {1310.64f - kR, 1312.0f}) {
        BallBodyFixture_Place(&b, {0.0f, 300.0f, z, 1.0f});
        const VECTOR4 from{0.0f, 3.0f, z / 100.0f, 1.0f};
        const BALL_BODY before = b;
        // 1298.829 leaves no distance to travel to the contact plane and 1312 is already past it,
        // so no forward flight can bank.
        EXPECT_FALSE(Shot_SolveBank(&b, &from, &p->ringM, 1.0f, 1.0f, 1)) << z;
        // A refused solve leaves the velocity as it was. Shot_SetBankThrow is held to less below:
        // it may write one, provided it is finite.
        EXPECT_EQ(b.velocity.z, before.velocity.z);
        EXPECT_FALSE(Shot_SetBankThrow(&b, &from, &p->ringM, p->launchAngle, 1.0f, 1, &total, &board)) << z;
        EXPECT_TRUE(std::isfinite(b.velocity.x) && std::isfinite(b.velocity.y) && std::isfinite(b.velocity.z)) << z;
    }
    EXPECT_FALSE(Shot_SolveBank(&b, &p->releaseM, &p->ringM, 0.0f, 1.0f, 1)) << "no time at all";
}

TEST_F(ShotSearch, APlannedMissRefusesATrialThatGoesInAndTakesOneThatMisses)
{
    PlanAt(0.0f, 240.0f, kRingZ - 150.0f);
    Shot_DecideOutcome(0, 0.5f);
    const VECTOR4 centre{0.0f, 0.0f, 0.0f, 0.0f};
    // The first argument limits the tries of this call, and the aim is an offset in metres from
    // the ring centre. The plan's count runs on across calls, which is why the second search
    // reports 2.
    Shot_Search(1, &centre);
    EXPECT_EQ(Shot_GetPlan()->tries, 1);
    EXPECT_FALSE(Shot_IsFound()) << "dead centre drops in: not the planned miss";
    const VECTOR4 wide{0.6f, 0.0f, 0.0f, 0.0f};
    Shot_Search(1, &wide);
    EXPECT_EQ(Shot_GetPlan()->tries, 2);
    EXPECT_TRUE(Shot_IsFound());
    Shot_Search(1, &centre);
    EXPECT_EQ(Shot_GetPlan()->tries, 2) << "a found search tries no more";
    Shot_EndSearch();
    Shot_Search(1, &wide);
    EXPECT_EQ(Shot_GetPlan()->tries, 2) << "nor one that has ended";
    // And a planned make takes the one that goes in.
    PlanAt(0.0f, 240.0f, kRingZ - 150.0f);
    Shot_DecideOutcome(1, 1.0f);
    Shot_Search(1, &centre);
    EXPECT_TRUE(Shot_IsFound());
    EXPECT_EQ(Shot_GetPlan()->outcome.rimContacts, 0);
}

TEST_F(ShotSearch, ATrialThatTouchesAPlayerIsAMiss)
{
    // The same aim from the same spot goes in when the way is clear, as the test before shows, so
    // the box 30 cm ahead of the release is what changes the result.
    WallBeforeTheRing();
    const VECTOR4 centre{0.0f, 0.0f, 0.0f, 0.0f};
    PlanAt(0.0f, 240.0f, kRingZ - 150.0f);
    Shot_DecideOutcome(1, 1.0f);
    Shot_Search(1, &centre);
    EXPECT_FALSE(Shot_IsFound()) << "a make planned: the touched trial does not count";
    PlanAt(0.0f, 240.0f, kRingZ - 150.0f);
    Shot_DecideOutcome(0, 0.0f);
    Shot_Search(1, &centre);
    EXPECT_TRUE(Shot_IsFound()) << "a miss planned: it does";
}

TEST_F(ShotSearch, OnlineTheSearchTriesSixteenTimesAndOfflineThirtyTwoWithinItsStepBudget)
{
    WallBeforeTheRing();  // no trial can go in
    struct CASE {
        int32_t state, tries;
    };
    // Both rounds share one seed and one release, so the session state alone changes the limit.
    // With the wall up no trial succeeds, and the search runs to its full count.
    for (const CASE& k : {CASE{INPUT_SESSION_RUNNING, 16}, CASE{INPUT_SESSION_OFF, 32}}) {
        InputSync_Get()->state = k.state;
        Rand_GlobalSeed(2);
        BallBodyFixture_Place(body, {0.0f, 230.0f, kRingZ - 500.0f, 1.0f});
        ball->state = BALL_STATE_SHOT;
        Shot_ReleaseJumpShot(ball, 1, 1.0f, 0, 0);
        const SHOT_PLAN* p = Shot_GetPlan();
        EXPECT_EQ(p->made, 1);
        EXPECT_FALSE(p->found);
        EXPECT_EQ(p->tries, k.tries) << k.state;
        EXPECT_EQ(p->searching, 0);
        EXPECT_TRUE(std::isfinite(body->velocity.y) && body->velocity.y > 0.0f) << "launched toward the last aim all the same";
    }
    // Offline the trials stop once they have flown the budget's steps, whatever the machine.
    InputSync_Get()->state = INPUT_SESSION_OFF;
    // Without the wall a trial could go in, so zero tries can only come from the spent budget, set
    // one step past its limit below.
    wall.reset();
    BallBodyFixture_Place(body, {0.0f, 230.0f, kRingZ - 500.0f, 1.0f});
    Shot_Plan(ball, nullptr, 1, SHOT_KIND_PLAIN, 0, 0, 0);
    Shot_DecideOutcome(1, 1.0f);
    Shot_GetPlan()->stepsUsed = SHOT_SEARCH_STEP_BUDGET + 1;
    Shot_Search(SHOT_SEARCH_TRIES, nullptr);
    EXPECT_EQ(Shot_GetPlan()->tries, 0);
}

TEST_F(ShotSearch, AHandOffThePlannedReleaseIsSteeredBackEvenlyOverNineTenthsOfTheFlight)
{
    PlanAt(0.0f, 230.0f, kRingZ - 500.0f);
    Shot_DecideOutcome(1, 1.0f);
    Shot_Search(1, &Shot_GetPlan()->outcome.aim);  // the aim straight at the centre
    ASSERT_TRUE(Shot_IsFound());
    Shot_EndSearch();
    // The trial's own flight, for comparison: the template launched from the planned release.
    BALL_RECORD trial = Shot_GetPlan()->trialBall;
    alignas(16) BALL_BODY trialBody = Shot_GetPlan()->trialBody;
    // Copying the record copied its physics pointer, which still names the plan's trialBody.
    // Pointed at the local body, this trial can be stepped without moving the plan's template.
    trial.physics = &trialBody;
    trial.trial = 1;
    trial.state = BALL_STATE_SHOT;
    trial.holder = nullptr;
    Shot_Launch(&trial, &Shot_GetPlan()->outcome.aim);

    // The real hand is 3 cm off to the side.
    body->position.x += 3.0f;
    BallBody_SyncPositionFromCm(body);
    ball->state = BALL_STATE_SHOT;
    // The null aim makes the launch use the plan's own, the same one the trial was given, so the
    // two paths differ by the hand's 3 cm alone.
    const float flight = Shot_Launch(ball, nullptr);
    ASSERT_GT(flight, 0.0f);
    // The offset is planned minus actual release, -0.03 m. For a flight of 1 s it is worked off
    // over 0.9 s at a steady -0.0333 m/s.
    EXPECT_NEAR(ball->steerOffset.x, -0.03f, 1e-5f);
    EXPECT_NEAR(ball->steerTimeLeft, 0.9f * flight, 1e-5f);
    EXPECT_NEAR(ball->steerVelocity.x, -0.03f / (0.9f * flight), 1e-5f);
    // At 128 steps a second, 0.9 s is 115.2 steps, cut to 115. Running two past that covers the
    // partial last step and one after it, where an overshoot would show.
    const int32_t steps = static_cast<int32_t>(0.9f * flight * 128.0f);
    for (int32_t i = 1; i <= steps + 2; ++i) {
        Ball_SimulateStep(ball, 1);
        Ball_SimulateStep(&trial, 1);
        const float off = body->position.x - trialBody.position.x;
        // A straight ramp down from 3 cm: in a 1 s flight, step 58 leaves 3 * (1 - 58 / 115.2) =
        // 1.49 cm. Once the time is spent the expression turns negative, hence the floor at zero
        // below.
        const float left = 3.0f * (1.0f - static_cast<float>(i) / (0.9f * flight * 128.0f));
        EXPECT_NEAR(off, left > 0.0f ? left : 0.0f, 0.01f) << "step " << i;
        EXPECT_NEAR(body->position.y, trialBody.position.y, 0.01f);
    }
}

TEST_F(ShotSearch, BadReleasesLaunchNothingBrokenAndNothingWithoutABall)
{
    // Behind the board plane, at it, and a probability that is not a number.
    for (float z : {1330.0f, 1310.64f, 1500.0f}) {
        BallBodyFixture_Place(body, {0.0f, 300.0f, z, 1.0f});
        ball->state = BALL_STATE_SHOT;
        Shot_Release(0, 1, ball, 0, 1, NAN, SHOT_KIND_PLAIN);
        EXPECT_TRUE(AllFiniteOf(body->velocity)) << z;
        EXPECT_TRUE(AllFiniteOf(body->positionMetres)) << z;
        EXPECT_EQ(Shot_GetPlan()->probability, 0.0f);
    }
    // -1 is a count no search can produce, so finding it unchanged shows that a refused release
    // never reached the search.
    Shot_GetPlan()->tries = -1;
    Shot_ReleaseJumpShot(nullptr, 1, 1.0f, 0, 0);
    BALL_BODY* kept = ball->physics;
    ball->physics = nullptr;
    Shot_ReleaseCloseShot(ball, 1, 1.0f, 0);
    Shot_ReleaseTip(nullptr, ball, 1, 1.0f);
    const VECTOR4 offset{0.1f, 0.0f, 0.0f, 0.0f};
    Shot_ReleaseAt(ball, 1, 0, 0, 0.5f, &offset);
    ball->physics = kept;
    EXPECT_EQ(Shot_GetPlan()->tries, -1) << "never a launch without a ball";
    body->position.x = NAN;
    Shot_ReleaseJumpShot(ball, 1, 1.0f, 0, 0);
    EXPECT_EQ(Shot_GetPlan()->tries, -1) << "nor from nowhere";
}

TEST_F(ShotSearch, AForcedSwishGoesInAndAPlannedMissAtAnOffsetMissesThere)
{
    BallBodyFixture_Place(body, {0.0f, 230.0f, kRingZ - 457.2f, 1.0f});
    ball->state = BALL_STATE_SHOT;
    Shot_ReleaseAt(ball, 1, 1, 1, 0.2f, nullptr);
    EXPECT_EQ(Shot_GetPlan()->code, SHOT_OUTCOME_SWISH);
    EXPECT_FLOAT_EQ(Shot_GetPlan()->probability, 1.0f);
    EXPECT_TRUE(Shot_IsFound());
    BallBodyFixture_Place(body, {0.0f, 230.0f, kRingZ - 457.2f, 1.0f});
    const VECTOR4 offset{0.25f, 0.0f, 0.0f, 0.0f};
    // The planned miss starts from the offset and may move outward along it; z stays exactly 0
    // because the offset has none.
    Shot_ReleaseAt(ball, 1, 0, 0, 0.8f, &offset);
    EXPECT_EQ(Shot_GetPlan()->made, 0);
    ASSERT_TRUE(Shot_IsFound());
    EXPECT_GE(Shot_GetPlan()->outcome.aim.x, 0.25f) << "along the offset, out from it";
    EXPECT_EQ(Shot_GetPlan()->outcome.aim.z, 0.0f);
}

// ---- On the headless game ----

// A jumper clip whose first hand is raised: the ball rides it until the release.
CLIP_WRITER_CLIP RaisedHandJumper()
{
    CLIP_WRITER_CLIP c = JumperClip();
    // Index 20 exists once there are 21 entries. Its translation is the same in each frame, so the
    // raised hand stays still while the ball rides it.
    c.entries.resize(21);
    c.entries[20].translations.assign(c.frames, CLIP_WRITER_VEC3{20.0f, 240.0f, 20.0f});
    c.tokens.insert(c.tokens.begin(), CLIP_WRITER_TOKEN{21, 0.0f, {}});
    return c;
}

// Fixture for shots in a running game: JumpShot plays the shooting move up to its release and
// launches from there, and FliesIn steps the game while watching the ball's state and the board's
// cue.
class ShotReleaseGame : public ShotGame {
protected:
    // The jump shot asked for from 22 ft, in the air, launched by the shooting move with p.
    void JumpShot(float factor)
    {
        UseShotScripts(clip.Loaded());
        Request(22);
        ASSERT_EQ(shooter->moveState->current, &MoveDesc_Jumper);
        game.Run(12);
        ASSERT_EQ(ball->holder, shooter) << "still in his hands before the release";
        EXPECT_GT(ball->physics->position.y, 200.0f) << "the ball rides the raised hand";
        StandIn_ClearLog();
        Mvs_LaunchShot(shooter, factor);
        Contact_PauseBallTouch(shooter->contact);  // as the release does: the ball leaves his hands
    }
    // Frames until the ball drops into the basket (or the time is up); whether it did.
    bool FliesIn(int32_t frames = 240)
    {
        for (int32_t f = 0; f < frames; ++f) {
            StandIn_ClearLog();
            // Cues are cleared before each step, so one found afterwards belongs to this frame.
            // The state is saved first so that the change to made is caught on the frame it
            // happens.
            COURT_CUES::Clear();
            const int32_t before = ball->state;
            game.Step();
            if (before != BALL_STATE_MADE && ball->state == BALL_STATE_MADE) return true;
            if (BackboardCuesPlaying() > 0)
                boardZ = ball->physics->position.z;
        }
        return false;
    }
    CLIP_MEMORY clip{ClipWriter_Write(RaisedHandJumper())};
    float boardZ = 0.0f;
    COURT_CUES cues;  // the board's cue marks the frame of the contact
};

TEST_F(ShotReleaseGame, AJumpShotWithChanceOneIsPlannedMadeFoundAndFliesIntoTheBasket)
{
    JumpShot(1e6f);
    const SHOT_PLAN* p = Shot_GetPlan();
    EXPECT_FLOAT_EQ(p->probability, 1.0f);
    EXPECT_EQ(p->made, 1);
    EXPECT_TRUE(p->found) << "a trial went in";
    EXPECT_LE(p->tries, SHOT_SEARCH_TRIES);
    EXPECT_EQ(ball->state, BALL_STATE_SHOT);
    EXPECT_EQ(ball->shooter, shooter);
    EXPECT_TRUE(FliesIn()) << "the real ball goes in";
}

TEST_F(ShotReleaseGame, AJumpShotWithChanceZeroMisses)
{
    JumpShot(0.0f);
    EXPECT_EQ(Shot_GetPlan()->made, 0);
    EXPECT_TRUE(Shot_GetPlan()->found);
    EXPECT_FALSE(FliesIn());
}

TEST_F(ShotReleaseGame, APlannedBankFromSevenMetresStraightOutBanksOffTheFrontFace)
{
    const float dir = static_cast<float>(Actor_GetAttackDirection(shooter));
    Place(0.0f, dir * (kRingZ - 700.0f));
    game.Step();
    Ball_Release(ball, BALL_STATE_SHOT);
    Shot_Release(0, 1, ball, 0, static_cast<int32_t>(dir), 1.0f, SHOT_KIND_PLAIN);
    Contact_PauseBallTouch(shooter->contact);
    const SHOT_PLAN* p = Shot_GetPlan();
    EXPECT_EQ(p->code, SHOT_OUTCOME_BANK);
    ASSERT_TRUE(p->found);
    EXPECT_GE(p->outcome.boardContacts, 1);
    EXPECT_NE(ball->flags & 0x100u, 0u) << "a bank throw";
    EXPECT_TRUE(FliesIn());
    // Multiplying by dir folds both ends onto the positive board. boardZ is read at the end of the
    // frame, after the ball has moved on from the contact, hence the 4 cm; with no contact it
    // stays 0 and this fails.
    EXPECT_NEAR(dir * boardZ, 1310.64f - kR, 4.0f) << "off the board's front face";
}

// A jump shot from 22 ft released by the shooting move, flown to its end; the outcome and the
// game's hash.
struct RUN {
    int32_t made, code, tries;
    uint64_t hash;
};
RUN RunShot(uint32_t seed)
{
    HEADLESS_GAME g;
    HEADLESS_GAME_OPTIONS o;
    o.seed = seed;
    // These values come back if the game fails to start. Two failed runs would compare equal, so
    // the test also checks that the hash is not 0.
    RUN r{-1, -1, -1, 0};
    if (!g.Start(o)) return r;
    Game_GetState()->phase = PHASE_LIVE;
    COURT_ACTOR* shooter = Actor_GetOnCourtPlayers();
    BALL_RECORD* ball = Ball_GetGameBall();
    Ball_AttachToPlayer(ball, shooter);
    const float dir = static_cast<float>(Actor_GetAttackDirection(shooter));
    shooter->motion->current.position = VECTOR4{0.0f, 0.0f, dir * (kRingZ - 670.56f), 1.0f};
    g.Step();
    Ball_Release(ball, BALL_STATE_SHOT);
    // A chance of 0.5 leaves both a make and a miss open, so the result depends on the random
    // draws being compared.
    Shot_ReleaseJumpShot(ball, static_cast<int32_t>(dir), 0.5f, 0, 0);
    // The plan is shared and a later shot could refill it, so its results are copied out before
    // the 180 frames are run.
    r.made = Shot_GetPlan()->made;
    r.code = Shot_GetPlan()->code;
    r.tries = Shot_GetPlan()->tries;
    g.Run(180);
    r.hash = g.StateHash();
    g.Stop();
    return r;
}

TEST(ShotReleaseRuns, TwoRunsFromOneSeedDecideAlikeAndEndAlike)
{
    const RUN a = RunShot(21);
    // StandIn state lives outside the game object, so it is reset between the runs to give the
    // second the same start.
    StandIn_Reset();
    const RUN b = RunShot(21);
    StandIn_Reset();
    EXPECT_EQ(a.made, b.made);
    EXPECT_EQ(a.code, b.code);
    EXPECT_EQ(a.tries, b.tries);
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_NE(a.hash, 0u);
}

}  // namespace
