#include "basketball/code/ai/avoid.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/gamestate.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/basketball/ai/volume_fixture.h"

namespace {

VECTOR4 P(float x, float z) { return {x, 0.0f, z, 1.0f}; }
int32_t Signed(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }

// The mover at the origin bound for a point 500 cm off along `heading` (radians from +z) at
// `speed`, every actor kind an obstacle.
AVOID_QUERY HeadingQuery(COURT_ACTOR* mover, float speed, float heading)
{
    AVOID_QUERY q{};
    q.mover = mover;
    q.mask = 0x700u;
    q.exclusion = 0xFFFFFFFFu;
    q.position = P(0.0f, 0.0f);
    q.plannedVelocity = VECTOR4{speed * std::sin(heading), 0.0f, speed * std::cos(heading), 0.0f};
    q.target = P(500.0f * std::sin(heading), 500.0f * std::cos(heading));
    q.toTarget = VECTOR4{q.target.x, 0.0f, q.target.z, 0.0f};
    q.plannedSpeed = speed;
    q.radius = 27.432f;
    q.distance = 500.0f;
    q.heading = Math_Atan2ToAngle(q.target.x, q.target.z);
    return q;
}

// A mover at the origin heading up the court toward (0, 500), and players to stand in his way,
// all in the actor list, their bodies their motion positions.
class Avoid : public ::testing::Test {
protected:
    void SetUp() override
    {
        Game_SetPhase(PHASE_NONE);
        for (int32_t i = 0; i < 4; ++i) {
            TEST_ACTOR& t = actors[i];
            t.actor.jointMatrices = nullptr;
            t.actor.contact = &contacts[i];
            contacts[i].radius = 27.432f;
            t.player.slot = i;
            t.actor.flags = 0;
            if (i > 0) actors[i - 1].actor.nextActor = &t.actor;
            Park(t);
        }
        Actor_SetAllActors(&mover().actor);
        At(mover(), 0.0f, 0.0f);
    }
    void TearDown() override
    {
        Actor_ClearAllActors();
        Game_SetPhase(PHASE_NONE);
    }
    TEST_ACTOR& mover() { return actors[0]; }
    static void At(TEST_ACTOR& t, float x, float z) { t.motion.current.position = VECTOR4{x, 0.0f, z, 1.0f}; }
    static void Park(TEST_ACTOR& t) { At(t, -600.0f, -1200.0f + 100.0f * static_cast<float>(t.player.slot)); }
    int32_t Steer(const VECTOR4& target, uint32_t mask = 0x7FF, float speed = 1.0f)
    {
        result = AVOID_RESULT{};
        return Avoid_Steer(&mover().actor, &target, mask, speed, &result);
    }
    TEST_ACTOR actors[4];
    CONTACT_RECORD contacts[4]{};
    AVOID_RESULT result{};
};

TEST_F(Avoid, AStandingManAheadTurnsTheHeadingByHisDistance)
{
    const VECTOR4 target = P(0.0f, 500.0f);
    struct CASE {
        float ahead;
        int32_t turn;
        int32_t tolerance;
    } cases[] = {{67.0f, 10923, 0}, {107.0f, 5461, 30}, {190.0f, 182, 0}};
    for (const CASE& c : cases) {
        At(actors[1], 0.0f, c.ahead);
        ASSERT_EQ(Steer(target), 1) << c.ahead;
        EXPECT_NEAR(std::abs(Signed(result.heading)), c.turn, c.tolerance) << c.ahead;
        EXPECT_FLOAT_EQ(result.speedFactor, 1.0f);
        EXPECT_GE(result.time, 0.0f);
    }
    At(actors[1], 0.0f, -67.0f);
    EXPECT_EQ(Steer(target), 0) << "a man behind is no obstacle";
    At(actors[1], 0.0f, 67.0f);
    EXPECT_EQ(Steer(target, 0x7FF & ~(1u << AVOID_KIND_ON_COURT)), 0) << "his kind left out of the mask";
    EXPECT_EQ(Steer(P(0.0f, 6.0f)), 0) << "a target nearer than 6.096 cm is never steered for";
}

// A caller that has the mover's distance and angle to the target (the steering states do) gets
// from them the very answer the full steer works out, whatever stands about: ahead, beside,
// closing, as a holder in live play, or the target too near to steer for.
TEST_F(Avoid, TheSteerFromAKnownDistanceAndAngleIsTheFullSteer)
{
    std::mt19937 rng(5401);
    auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    BALL_RECORD ball{};
    int32_t steered = 0;
    for (int32_t trial = 0; trial < 3000; ++trial) {
        const bool holder = trial % 3 == 0;
        Game_SetPhase(holder ? PHASE_LIVE : PHASE_NONE);
        mover().actor.heldProps = holder ? &ball : nullptr;
        At(mover(), uniform(-300.0f, 300.0f), uniform(-300.0f, 300.0f));
        for (int32_t i = 1; i < 4; ++i) {
            At(actors[i], uniform(-400.0f, 400.0f), uniform(-400.0f, 400.0f));
            actors[i].motion.current.velocity = VECTOR4{uniform(-300.0f, 300.0f), 0.0f, uniform(-300.0f, 300.0f), 0.0f};
        }
        const float reach = trial % 50 == 0 ? uniform(0.0f, 8.0f) : uniform(0.0f, 700.0f), angle = uniform(-3.14159f, 3.14159f);
        const VECTOR4& at = mover().motion.current.position;
        const VECTOR4 target = P(at.x + reach * std::sin(angle), at.z + reach * std::cos(angle));
        const float speed = uniform(0.0f, 1.0f);
        AVOID_RESULT full{}, known{};
        const int32_t want = Avoid_Steer(&mover().actor, &target, 0x7FF, speed, &full);
        const int32_t got = Avoid_SteerKnowing(&mover().actor, &target, AI_GetDistActorToPoint(&mover().actor, &target),
                                               AI_GetAngleActorToPoint(&mover().actor, &target), 0x7FF, speed, &known);
        ASSERT_EQ(got, want) << "trial " << trial;
        steered += want;
        if (want == 0) continue;
        EXPECT_EQ(known.heading, full.heading) << "trial " << trial;
        EXPECT_TRUE(Math_SameBits(known.speedFactor, full.speedFactor)) << "trial " << trial;
        EXPECT_TRUE(Math_SameBits(known.time, full.time)) << "trial " << trial;
    }
    EXPECT_GT(steered, 300) << "the placements steer often enough to matter";
    mover().actor.heldProps = nullptr;
}

#ifdef HOOP_TEST_BUILD
// A distance or angle that is not the mover's to the target stops a checked steer.
TEST_F(Avoid, AKnownDistanceOrAngleThatIsNotTheMoversStopsTheCheckedSteer)
{
    const VECTOR4 target = P(0.0f, 500.0f);
    AVOID_RESULT r{};
    EXPECT_DEATH(Avoid_SteerKnowing(&mover().actor, &target, 499.0f, AI_GetAngleActorToPoint(&mover().actor, &target), 0x7FF, 1.0f, &r),
                 "the distance handed in");
    EXPECT_DEATH(Avoid_SteerKnowing(&mover().actor, &target, 500.0f, 91, 0x7FF, 1.0f, &r), "the heading handed in");
}
#endif

// At the edge of the clearance (the two radii, and for a ball holder in live play up to 50 cm
// more straight ahead): a man just inside it is met at once, one just outside a moment later,
// and one inside it but behind is no obstacle.
TEST_F(Avoid, AManAtTheClearanceIsMetAtOnceFromInsideItUnlessBehind)
{
    const float clearance = 2.0f * 27.432f;
    struct CASE {
        float z;
        bool holder;
        int32_t steered;
        float minTime, maxTime;
    } cases[] = {
        {54.0f, false, 1, 0.0f, 0.0f},
        {std::nextafter(clearance, 0.0f), false, 1, 0.0f, 0.0f},
        {clearance + 0.01f, false, 1, 1e-6f, 1e-3f},
        {-54.0f, false, 0, 0.0f, 0.0f},
        {clearance + 49.0f, true, 1, 0.0f, 0.0f},
        {clearance + 51.0f, true, 1, 1e-6f, 0.01f},
        {-(clearance + 49.0f), true, 0, 0.0f, 0.0f},
    };
    BALL_RECORD ball{};
    for (const CASE& c : cases) {
        Game_SetPhase(c.holder ? PHASE_LIVE : PHASE_NONE);
        mover().actor.heldProps = c.holder ? &ball : nullptr;
        At(actors[1], 0.0f, c.z);
        ASSERT_EQ(Steer(P(0.0f, 500.0f)), c.steered) << c.z;
        if (c.steered == 0) continue;
        EXPECT_GE(result.time, c.minTime) << c.z;
        EXPECT_LE(result.time, c.maxTime) << c.z;
    }
    mover().actor.heldProps = nullptr;
}

// The search passes over far actors before their exact time is worked out: over thousands of
// placements round the edge of reach (near, far, closing, parting, grazing, with and without the
// ball holder's room), it finds the very obstacle, time and distance the exact time gives.
TEST_F(Avoid, TheSearchFindsWhatTheExactTimeFindsForEveryPlacement)
{
    std::mt19937 rng(54);
    auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    BALL_RECORD ball{};
    int32_t hits = 0;
    for (int32_t trial = 0; trial < 20000; ++trial) {
        const bool holder = trial % 2 == 1;
        Game_SetPhase(holder ? PHASE_LIVE : PHASE_NONE);
        mover().actor.heldProps = holder ? &ball : nullptr;
        const float speed = uniform(150.0f, 300.0f), heading = uniform(-3.14159f, 3.14159f);
        const AVOID_QUERY q = HeadingQuery(&mover().actor, speed, heading);
        for (int32_t i = 1; i < 4; ++i) {
            // Out to about twice the distance that can be covered in the longest look-ahead.
            const float far = uniform(0.0f, 1.0f) < 0.5f ? 200.0f : 1400.0f, angle = uniform(-3.14159f, 3.14159f);
            const float d = uniform(0.0f, far);
            At(actors[i], d * std::sin(angle), d * std::cos(angle));
            actors[i].motion.current.velocity = VECTOR4{uniform(-500.0f, 500.0f), 0.0f, uniform(-500.0f, 500.0f), 0.0f};
        }
        AVOID_HIT want{};
        want.time = FLT_MAX;
        for (int32_t i = 1; i < 4; ++i) {
            COURT_ACTOR* a = &actors[i].actor;
            const float horizon = Avoid_ObstacleKindOf(a) == AVOID_KIND_HOLDER ? 1.0f : 0.6f;
            float distance = 0.0f;
            const float t = Avoid_TimeToActor(a, &distance, &q);
            if (t >= 0.0f && t <= (horizon < want.time ? horizon : want.time)) want = AVOID_HIT{1, t, distance, 0, a, {}};
        }
        AVOID_HIT got{};
        got.time = FLT_MAX;
        Avoid_FindActorObstacle(&q, &got);
        ASSERT_EQ(got.found, want.found) << "trial " << trial;
        hits += want.found;
        if (!want.found) continue;
        EXPECT_EQ(got.actor, want.actor) << "trial " << trial;
        EXPECT_EQ(got.time, want.time) << "trial " << trial;
        EXPECT_EQ(got.distance, want.distance) << "trial " << trial;
    }
    EXPECT_GT(hits, 2000) << "the placements meet an obstacle often enough to matter";
    mover().actor.heldProps = nullptr;
}

TEST_F(Avoid, TwoDefendersTooCloseTogetherMakeTheHandlerAimWideOfTheGap)
{
    Game_SetPhase(PHASE_LIVE);
    BALL_RECORD ball{};
    mover().actor.heldProps = &ball;
    At(actors[1], -40.0f, 100.0f);
    At(actors[2], 40.0f, 100.0f);
    ASSERT_EQ(Steer(P(0.0f, 500.0f)), 1);
    EXPECT_EQ(Signed(result.heading), 14564) << "80 degrees off the gap's midpoint straight ahead";
    // Wider apart than 91.44 cm: the handler goes through past the first.
    At(actors[1], -60.0f, 100.0f);
    At(actors[2], 60.0f, 100.0f);
    ASSERT_EQ(Steer(P(0.0f, 500.0f)), 1);
    EXPECT_NE(Signed(result.heading), 14564);
    mover().actor.heldProps = nullptr;
}

TEST_F(Avoid, ATargetInsideACylinderStopsTheMover)
{
    Volume_ResetAll();
    const VECTOR4 centre = P(0.0f, 300.0f);
    const int32_t c = Volume_AddCylinder(&centre, 50.0f);
    ASSERT_GE(c, 0);
    ASSERT_EQ(Steer(P(0.0f, 300.0f)), 1);
    EXPECT_EQ(result.speedFactor, 0.0f);
    // Beyond it he aims at the tangent of the cylinder grown by his reach.
    ASSERT_EQ(Steer(P(10.0f, 600.0f)), 1);
    const float R = 27.432f + 15.24f + 50.0f;
    EXPECT_NEAR(std::abs(Signed(result.heading)), std::asin(R / 300.0f) * 65536.0f / 6.2831853f, 2.0f);
    EXPECT_EQ(Steer(P(10.0f, 600.0f), 0x7FF & ~0x80u), 0) << "without bit 7 the cylinders are not met";
    Volume_RemoveCylinder(c);
    Volume_ResetAll();
}

TEST_F(Avoid, AVolumeIsWalkedRoundOnTheSideWhereLessOfItLiesAcross)
{
    // More of the table lies to the left (-x) of the line to the target: round its right end.
    STATIC_VOLUMES table({VolumeWriter_Box(2, VECTOR4{-200.0f, 0.0f, 150.0f, 1.0f}, VECTOR4{50.0f, 80.0f, 200.0f, 1.0f})});
    ASSERT_EQ(Steer(P(0.0f, 500.0f)), 1);
    EXPECT_GT(Signed(result.heading), 0) << "toward +x";
    STATIC_VOLUMES other({VolumeWriter_Box(2, VECTOR4{-50.0f, 0.0f, 150.0f, 1.0f}, VECTOR4{200.0f, 80.0f, 200.0f, 1.0f})});
    Volume_SetStaticSet(0, other.set);
    ASSERT_EQ(Steer(P(0.0f, 500.0f)), 1);
    EXPECT_LT(Signed(result.heading), 0) << "toward -x";
    EXPECT_EQ(Steer(P(0.0f, 175.0f)), 0) << "a target inside the table is not steered round";
}

TEST(AvoidCourt, TheOvershootIsTheSignedAmountBeyondEachLine)
{
    VECTOR4 o{};
    const VECTOR4 in = P(700.0f, -1400.0f), out = P(800.0f, -1500.0f);
    EXPECT_EQ(Avoid_CourtOvershoot(&o, &in), 0);
    EXPECT_EQ(o.x, 0.0f);
    EXPECT_EQ(Avoid_CourtOvershoot(&o, &out), 1);
    EXPECT_NEAR(o.x, 24.6f, 1e-3f);
    EXPECT_NEAR(o.z, -67.44f, 1e-3f);
}

}  // namespace

// Forty-three actors (more rows than one word of row bits holds, in blocks of four and a part),
// some read through their joints, one hidden and one without a motion record: the frame's batch
// walks a copy of them, the test's own walks the list. Four pairs of twins of one radius stand
// and move alike, so they are met at the same time; one pair is split by the word's end.
class AvoidBatch : public ::testing::Test {
protected:
    static constexpr int32_t kCount = 43;
    static constexpr int32_t kTwins[4][2] = {{6, 12}, {13, 19}, {30, 36}, {34, 40}};
    struct PLACEMENT {
        VECTOR4 at[kCount], velocity[kCount], root[kCount];
    };
    void SetUp() override
    {
        Game_SetPhase(PHASE_NONE);
        for (int32_t i = 0; i < kCount; ++i) {
            TEST_ACTOR& t = actors[i];
            t.actor.jointMatrices = i % 3 == 2 ? t.joints : nullptr;
            t.actor.contact = &contacts[i];
            contacts[i].radius = 27.432f + static_cast<float>(i % 6);
            t.player.slot = i % 12;  // a player's slot bit falls within the exclusion word
            t.actor.flags = i == 4 ? 0x1u : 0u;
            if (i == 7) t.actor.motion = nullptr;
            if (i > 0) actors[i - 1].actor.nextActor = &t.actor;
        }
        Actor_SetAllActors(&actors[0].actor);
    }
    void TearDown() override
    {
        Avoid_SetTableCheck(kCheckInTests);
        Actor_ClearAllActors();
        Game_SetPhase(PHASE_NONE);
    }
    static PLACEMENT Draw(std::mt19937& rng)
    {
        auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        PLACEMENT p{};
        for (int32_t i = 1; i < kCount; ++i) {
            const float d = uniform(0.0f, i % 2 == 0 ? 250.0f : 1400.0f), angle = uniform(-3.14159f, 3.14159f);
            p.at[i] = VECTOR4{d * std::sin(angle), 0.0f, d * std::cos(angle), 1.0f};
            p.velocity[i] = VECTOR4{uniform(-500.0f, 500.0f), 0.0f, uniform(-500.0f, 500.0f), 0.0f};
            p.root[i] = VECTOR4{p.at[i].x + uniform(-20.0f, 20.0f), 90.0f, p.at[i].z + uniform(-20.0f, 20.0f), 1.0f};
        }
        for (const auto& twin : kTwins) {
            p.at[twin[1]] = p.at[twin[0]];
            p.velocity[twin[1]] = p.velocity[twin[0]];
            p.root[twin[1]] = p.root[twin[0]];
        }
        return p;
    }
    void Apply(const PLACEMENT& p)
    {
        for (int32_t i = 1; i < kCount; ++i) {
            actors[i].motion.current.position = p.at[i];
            actors[i].motion.current.velocity = p.velocity[i];
            actors[i].PlaceJoint(0, p.root[i].x, p.root[i].y, p.root[i].z);
        }
    }
    AVOID_QUERY Query(std::mt19937& rng)
    {
        auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        const float speed = uniform(150.0f, 300.0f), heading = uniform(-3.14159f, 3.14159f);
        return HeadingQuery(&actors[0].actor, speed, heading);
    }
    static AVOID_HIT Find(const AVOID_QUERY& q)
    {
        AVOID_HIT h{};
        h.time = FLT_MAX;
        Avoid_FindActorObstacle(&q, &h);
        return h;
    }
    // The later of two met at the same time is the hit: the earlier twin never is. True when the
    // hit is the later twin.
    bool TwinHit(const AVOID_HIT& h, int32_t trial) const
    {
        for (const auto& twin : kTwins) {
            EXPECT_NE(h.actor, &actors[twin[0]].actor) << "trial " << trial;
            if (h.found && h.actor == &actors[twin[1]].actor) return true;
        }
        return false;
    }
    static void ExpectSame(const AVOID_HIT& got, const AVOID_HIT& want, int32_t trial)
    {
        ASSERT_EQ(got.found, want.found) << "trial " << trial;
        if (!want.found) return;
        EXPECT_EQ(got.actor, want.actor) << "trial " << trial;
        EXPECT_EQ(got.kind, want.kind) << "trial " << trial;
        EXPECT_TRUE(Math_SameBits(got.time, want.time)) << "trial " << trial;
        EXPECT_TRUE(Math_SameBits(got.distance, want.distance)) << "trial " << trial;
    }
#ifdef HOOP_TEST_BUILD
    static constexpr bool kCheckInTests = true;
#else
    static constexpr bool kCheckInTests = false;
#endif
    TEST_ACTOR actors[kCount];
    CONTACT_RECORD contacts[kCount]{};
};

TEST_F(AvoidBatch, TheBatchCopyFindsWhatTheListWalkFindsAndSeesMarkedMoves)
{
    Avoid_SetTableCheck(true);
    std::mt19937 rng(3654);
    BALL_RECORD ball{};
    int32_t hits = 0, twinHits = 0;
    for (int32_t trial = 0; trial < 4000; ++trial) {
        // Every third walk is a ball holder's in live play, who keeps more room.
        Game_SetPhase(trial % 3 == 0 ? PHASE_LIVE : PHASE_NONE);
        actors[0].actor.heldProps = trial % 3 == 0 ? &ball : nullptr;
        const AVOID_QUERY q = Query(rng);
        const PLACEMENT first = Draw(rng), second = Draw(rng);
        Apply(second);
        const AVOID_HIT wantSecond = Find(q);
        Apply(first);
        const AVOID_HIT wantFirst = Find(q);
        Avoid_BeginBatch();
        ExpectSame(Find(q), wantFirst, trial);
        ExpectSame(Find(q), wantFirst, trial);
        // Moved between two walks of one batch by a write that marks itself.
        Apply(second);
        Actor_NotePlaceWritten();
        ExpectSame(Find(q), wantSecond, trial);
        Avoid_EndBatch();
        hits += wantFirst.found + wantSecond.found;
        twinHits += TwinHit(wantFirst, trial) + TwinHit(wantSecond, trial);
    }
    EXPECT_GT(hits, 1000) << "the placements meet an obstacle often enough to matter";
    EXPECT_GT(twinHits, 200) << "twins are met often enough for their order to matter";
    actors[0].actor.heldProps = nullptr;
}

// A path that only touches the clearance (the two roots one, in floats to the bit: 64 cm to the
// side at 256 cm/s, both radii 32 cm) meets the man standing there at the tangent, 0.5 s on, in
// the batch's four-wide walk as in the list walk.
TEST_F(AvoidBatch, APathThatGrazesTheClearanceMeetsItAtTheTangentInEitherWalk)
{
    for (int32_t i = 1; i < kCount; ++i) {
        actors[i].actor.jointMatrices = nullptr;
        actors[i].motion.current.position = VECTOR4{-3000.0f, 0.0f, 100.0f * static_cast<float>(i), 1.0f};
        actors[i].motion.current.velocity = VECTOR4{};
        contacts[i].radius = 32.0f;
    }
    actors[9].motion.current.position = VECTOR4{64.0f, 0.0f, 128.0f, 1.0f};
    AVOID_QUERY q = HeadingQuery(&actors[0].actor, 256.0f, 0.0f);
    q.radius = 32.0f;
    const AVOID_HIT list = Find(q);
    ASSERT_TRUE(list.found);
    EXPECT_EQ(list.actor, &actors[9].actor);
    EXPECT_EQ(list.time, 0.5f);
    Avoid_BeginBatch();
    ExpectSame(Find(q), list, 0);
    Avoid_EndBatch();
}

TEST_F(AvoidBatch, AnUnmarkedMoveWithinABatchStopsTheCheckedWalk)
{
    std::mt19937 rng(36);
    Apply(Draw(rng));
    const AVOID_QUERY q = Query(rng);
    EXPECT_DEATH(
        {
            Avoid_SetTableCheck(true);
            Avoid_BeginBatch();
            Find(q);
            actors[3].motion.current.position.x += 1.0f;
            Find(q);
        },
        "without Actor_NotePlaceWritten");
}
