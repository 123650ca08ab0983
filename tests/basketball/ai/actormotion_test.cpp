#include "basketball/code/courtrecorder.h"
#include "basketball/code/ai/actormotion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmpasses.h"
#include "basketball/code/ai/balltrack.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/limbplant.h"
#include "basketball/code/ai/limbtarget.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/modelactor.h"
#include "basketball/code/playermodel.h"
#include "basketball/code/coach.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmplayback.h"
#include "common/code/animation/anmsample.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/basketball/actor_fixture.h"

namespace {

class ActorMotion : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        SetFrameTime(0.1f);
    }
    void TearDown() override
    {
        TimerRoot_Clear();
        StandIn_Reset();
    }
    // One frame of the filter: the actor moves by (dx, dz) over dt.
    void Step(float dx, float dz, float dt)
    {
        t.motion.previous = t.motion.current;
        t.motion.current.position.x += dx;
        t.motion.current.position.z += dz;
        Motion_UpdateVelocityFilter(&t.motion, dt);
    }
    TEST_ACTOR t;
};

TEST_F(ActorMotion, FourFramesOfConstantVelocityAreTheSmoothedVelocity)
{
    for (int32_t frame = 1; frame <= 6; ++frame) {
        Step(10.0f, -5.0f, 0.1f);  // (100, -50) cm/s
        VECTOR4 v;
        const float speed = Motion_GetVelocity(&v, &t.actor);
        if (frame >= 4) {
            EXPECT_FLOAT_EQ(v.x, 100.0f) << "frame " << frame;
            EXPECT_FLOAT_EQ(v.z, -50.0f);
            EXPECT_NEAR(speed, std::sqrt(12500.0f), 1e-3f);
        } else {
            EXPECT_LT(v.x, 100.0f) << "frame " << frame;
        }
        if (frame >= 5)
            EXPECT_EQ(t.motion.accelRing.magnitude, 0.0f) << "frame " << frame;
        else
            EXPECT_GT(t.motion.accelRing.magnitude, 0.0f) << "the first change stays four frames; frame " << frame;
    }
    EXPECT_EQ(Motion_GetVelocityHeading(&t.actor), Math_Atan2ToAngle(100.0f, -50.0f));
    EXPECT_EQ(Motion_GetSpeed(&t.actor), t.motion.velocityRing.magnitude);
}

TEST_F(ActorMotion, BadFrameTimesPushNothingIntoTheRings)
{
    Step(10.0f, 0.0f, 0.1f);
    const MOTION_RING before = t.motion.velocityRing;
    for (float dt : {0.0f, -0.1f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                     1e-40f}) {
        Step(1e30f, 0.0f, dt);
        EXPECT_EQ(t.motion.velocityRing.index, before.index) << dt;
        for (const auto& e : t.motion.accelRing.entries) EXPECT_TRUE(std::isfinite(e[0]) && std::isfinite(e[1]));
        EXPECT_TRUE(std::isfinite(t.motion.velocityRing.magnitude));
    }
}

// The filter one axis at a time, as a plain reading of it: the rings must match it to the bit.
void PushRingOneAxisAtATime(MOTION_RING* ring, float x, float z)
{
    ring->entries[ring->index][0] = x;
    ring->entries[ring->index][1] = z;
    ring->index = (ring->index + 1) & 3;
    float sx = 0.0f, sz = 0.0f;
    for (const auto& e : ring->entries) {
        sx += e[0];
        sz += e[1];
    }
    ring->averageX = sx * 0.25f;
    ring->averageZ = sz * 0.25f;
    ring->magnitude = std::sqrt(ring->averageX * ring->averageX + ring->averageZ * ring->averageZ);
}

void FilterOneAxisAtATime(MOTION_RING* velocity, MOTION_RING* accel, float dx, float dz, float dt)
{
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    const float vx = dx / dt, vz = dz / dt;
    if (!std::isfinite(vx) || !std::isfinite(vz)) return;
    const int32_t last = (velocity->index + 3) & 3;
    const float px = velocity->entries[last][0], pz = velocity->entries[last][1];
    PushRingOneAxisAtATime(velocity, vx, vz);
    const float ax = (vx - px) / dt, az = (vz - pz) / dt;
    if (std::isfinite(ax) && std::isfinite(az)) PushRingOneAxisAtATime(accel, ax, az);
}

// Random steps and frame times, with signed zeros, tiny and huge steps, overflowing quotients and
// steps that are not numbers, leave the rings bit for bit as the one-axis filter does.
TEST_F(ActorMotion, TheFilterKeepsTheBitsOfOneAxisAtATime)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float special[] = {0.0f, -0.0f, 1e-45f, -1e-38f, 3e38f, -3e38f, inf, std::nanf(""), 1.0f, -7.25f};
    const float frames[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.1f, 1e-30f, 1e-40f, 0.0f, -0.1f, inf, 2.5f};
    uint32_t seed = 12345u;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    auto value = [&]() -> float {
        const uint32_t r = next();
        if ((r & 7) == 0) return special[(r >> 8) % std::size(special)];
        return (static_cast<int32_t>(r >> 8) - 0x800000) * 1e-3f * ((r & 8) ? 1.0f : 1000.0f);
    };
    MOTION_RING velocity = t.motion.velocityRing, accel = t.motion.accelRing;
    int32_t skipped = 0, velocityOnly = 0;
    for (int32_t i = 0; i < 20000; ++i) {
        // The first steps fill a ring with -0 along x, whose average stays -0.
        const float dx = i < 6 ? -0.0f : value(), dz = value();
        const uint32_t r = next();
        const float dt = (r & 15) == 0 ? frames[(r >> 8) % std::size(frames)] : frames[(r >> 8) % 3];
        t.motion.previous.position.x = 0.0f;
        t.motion.previous.position.z = 0.0f;
        t.motion.current.position.x = dx;
        t.motion.current.position.z = dz;
        Motion_UpdateVelocityFilter(&t.motion, dt);
        const int32_t v0 = velocity.index, a0 = accel.index;
        FilterOneAxisAtATime(&velocity, &accel, dx, dz, dt);
        skipped += velocity.index == v0 ? 1 : 0;
        velocityOnly += velocity.index != v0 && accel.index == a0 ? 1 : 0;
        ASSERT_EQ(std::memcmp(&t.motion.velocityRing, &velocity, sizeof velocity), 0) << "step " << i;
        ASSERT_EQ(std::memcmp(&t.motion.accelRing, &accel, sizeof accel), 0) << "step " << i;
    }
    EXPECT_GT(skipped, 500) << "every way through the filter is taken";
    EXPECT_GT(velocityOnly, 100);
    EXPECT_GT(20000 - skipped - velocityOnly, 10000);
}

// An actor standing, stepping off and standing again: frames that find both rings at rest and
// the actor where he was leave the rings bit for bit as the one-axis filter does, and so do the
// frames around them (signed zeros, a step too small to see, a step that is not a number).
TEST_F(ActorMotion, StandingStillKeepsTheBitsOfOneAxisAtATime)
{
    struct PLACE {
        float x, z;
        int32_t frames;
    };
    const PLACE places[] = {
        {0.0f, 0.0f, 6},   {100.5f, -20.0f, 1}, {100.5f, -20.0f, 9}, {101.0f, -20.0f, 1},
        {101.0f, -20.0f, 9}, {-0.0f, 0.0f, 1},  {-0.0f, 0.0f, 9},    {-0.0f, -0.0f, 9},
        {1e-45f, -0.0f, 1}, {1e-45f, -0.0f, 9}, {std::nanf(""), 0.0f, 3}, {5.0f, 5.0f, 9},
    };
    MOTION_RING velocity = t.motion.velocityRing, accel = t.motion.accelRing;
    const auto atRest = [](const MOTION_RING& r) {
        const MOTION_RING zero{};
        return std::memcmp(&r, &zero, offsetof(MOTION_RING, index)) == 0;
    };
    int32_t rested = 0, frame = 0;
    for (const PLACE& p : places) {
        for (int32_t f = 0; f < p.frames; ++f, ++frame) {
            t.motion.previous = t.motion.current;
            t.motion.current.position.x = p.x;
            t.motion.current.position.z = p.z;
            const float dx = t.motion.current.position.x - t.motion.previous.position.x;
            const float dz = t.motion.current.position.z - t.motion.previous.position.z;
            rested += atRest(velocity) && atRest(accel) && std::signbit(dx) == 0 && dx == 0.0f && std::signbit(dz) == 0 &&
                      dz == 0.0f;
            Motion_UpdateVelocityFilter(&t.motion, 1.0f / 60.0f);
            FilterOneAxisAtATime(&velocity, &accel, dx, dz, 1.0f / 60.0f);
            ASSERT_EQ(std::memcmp(&t.motion.velocityRing, &velocity, sizeof velocity), 0) << "frame " << frame;
            ASSERT_EQ(std::memcmp(&t.motion.accelRing, &accel, sizeof accel), 0) << "frame " << frame;
        }
    }
    EXPECT_GT(rested, 20) << "frames standing with both rings at rest";
}

TEST_F(ActorMotion, NudgesAreHeldTo200PerAxis)
{
    t.motion.current.position = VECTOR4{10.0f, 0.0f, 20.0f, 1.0f};
    Motion_NudgeActor(&t.actor, 500.0f, -300.0f);
    EXPECT_EQ(t.motion.current.position.x, 210.0f);
    EXPECT_EQ(t.motion.current.position.z, -180.0f);
    Motion_NudgeActor(&t.actor, std::nanf(""), 50.0f);
    EXPECT_EQ(t.motion.current.position.x, 210.0f) << "an undefined offset moves nothing";
    EXPECT_EQ(t.motion.current.position.z, -130.0f);
}

TEST_F(ActorMotion, PredictionsLookAtMostOneSecondAhead)
{
    t.motion.current.position = VECTOR4{1.0f, 90.0f, 2.0f, 1.0f};
    t.motion.velocityRing.averageX = 100.0f;
    t.motion.velocityRing.averageZ = -10.0f;
    VECTOR4 a, b, c, floor;
    Motion_PredictPosition(&a, &t.actor, 5.0f);
    Motion_PredictPosition(&b, &t.actor, 1.0f);
    Motion_PredictPosition(&c, &t.actor, 0.0f);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.z, b.z);
    EXPECT_EQ(b.x, 101.0f);
    EXPECT_EQ(c.x, 1.0f);
    EXPECT_EQ(c.y, 90.0f);
    Motion_PredictFloorPosition(&floor, &t.actor, 0.5f);
    EXPECT_EQ(floor.x, 51.0f);
    EXPECT_EQ(floor.y, 0.0f);
}

// The bounds take the spheres as the library's min and max would: a sphere whose centre is not a
// number leaves them to the others, and the first sphere of a set is never lost to it.
TEST(MotionSpheres, BoundsPassOverASphereThatIsNotANumber)
{
    const float nan = std::nanf("");
    struct CASE {
        const char* name;
        float x[3];
        float bounds[4];
    };
    const CASE cases[] = {
        {"all numbers", {10.0f, -30.0f, 50.0f}, {-32.0f, -2.0f, 52.0f, 2.0f}},
        {"one in the middle", {10.0f, nan, 50.0f}, {8.0f, -2.0f, 52.0f, 2.0f}},
        {"the first", {nan, -30.0f, 50.0f}, {-32.0f, -2.0f, 52.0f, 2.0f}},
        {"the last", {10.0f, -30.0f, nan}, {-32.0f, -2.0f, 12.0f, 2.0f}},
    };
    MATRIX4 bone{};
    for (int32_t i = 0; i < 4; ++i) bone.m[i][i] = 1.0f;
    for (const CASE& c : cases) {
        BODY_SPHERE spheres[3]{};
        for (int32_t i = 0; i < 3; ++i) spheres[i] = BODY_SPHERE{{c.x[i], 0.0f, 0.0f, 1.0f}, 2.0f, 0, {0, 0}};
        BODY_SPHERE out[3]{};
        const BODY_SPHERE_SET templ = {3, spheres};
        BODY_SPHERE_SET posed = {0, out};
        float bounds[4];
        Motion_PoseSpheres(&templ, &bone, 1, 1.0f, &posed, bounds);
        EXPECT_EQ(posed.count, 3) << c.name;
        for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(bounds[i], c.bounds[i]) << c.name << " bound " << i;
    }
}

// Posing matches the plain sum of the bone's rows times the centre, step by step in single
// precision, and the bounds a scalar min and max (the new value tested first), to the bit: over
// random spheres with zeros of both signs, numbers that are not (any NaN for a NaN), infinities
// and bones past the count, with the posed set apart from its template and lying over it.
TEST(MotionSpheres, PosedSpheresAndBoundsAreThoseOfTheScalarSumToTheBit)
{
    const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
    const float specials[] = {0.0f, -0.0f, nan, -nan, inf, -inf, 1e-38f, -3e38f};
    uint32_t seed = 12345u;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    auto value = [&](float range) {
        const uint32_t r = next();
        if (r % 16 == 0) return specials[(r >> 4) % (sizeof(specials) / sizeof(specials[0]))];
        return (static_cast<float>(r % 100000) / 50000.0f - 1.0f) * range;
    };
    auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof(u));
        return u;
    };
    for (int32_t round = 0; round < 400; ++round) {
        MATRIX4 bones[4];
        for (MATRIX4& b : bones)
            for (auto& row : b.m)
                for (float& v : row) v = value(200.0f);
        const int32_t boneCount = 3;  // bone 3 lies past the count
        BODY_SPHERE templ[CONTACT_SPHERES];
        const int32_t count = static_cast<int32_t>(next() % (CONTACT_SPHERES + 1));
        for (int32_t i = 0; i < count; ++i) {
            templ[i] = BODY_SPHERE{{value(30.0f), value(30.0f), value(30.0f), round % 5 == 0 ? value(2.0f) : 1.0f},
                                   value(20.0f), static_cast<int32_t>(next() % 5) - (round % 7 == 0 ? 1 : 0), {7, 8}};
        }
        const float scale = round % 3 == 0 ? value(2.0f) : 1.1f;

        BODY_SPHERE want[CONTACT_SPHERES];
        int32_t wantCount = 0;
        float low[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        float high[2] = {-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
        for (int32_t i = 0; i < count; ++i) {
            const BODY_SPHERE& s = templ[i];
            if (s.bone < 0 || s.bone >= boneCount) continue;
            const MATRIX4& m = bones[s.bone];
            float c[4];
            for (int32_t k = 0; k < 4; ++k) {
                float v = s.centre.x * m.m[0][k];
                v = v + s.centre.y * m.m[1][k];
                v = v + s.centre.z * m.m[2][k];
                v = v + s.centre.w * m.m[3][k];
                c[k] = v;
            }
            const float radius = s.radius * scale;
            want[wantCount++] = BODY_SPHERE{{c[0], c[1], c[2], 1.0f}, radius, s.bone, {0, 0}};
            const float lows[2] = {c[0] - radius, c[2] - radius}, highs[2] = {c[0] + radius, c[2] + radius};
            for (int32_t k = 0; k < 2; ++k) {
                low[k] = lows[k] < low[k] ? lows[k] : low[k];
                high[k] = highs[k] > high[k] ? highs[k] : high[k];
            }
        }
        const float wantBounds[4] = {low[0], low[1], high[0], high[1]};

        for (const bool inPlace : {false, true}) {
            BODY_SPHERE apart[CONTACT_SPHERES];
            BODY_SPHERE over[CONTACT_SPHERES];
            std::memcpy(over, templ, sizeof(BODY_SPHERE) * static_cast<size_t>(count));
            const BODY_SPHERE_SET set = {count, inPlace ? over : templ};
            BODY_SPHERE_SET posed = {-1, inPlace ? over : apart};
            float bounds[4];
            Motion_PoseSpheres(&set, bones, boneCount, scale, &posed, bounds);
            ASSERT_EQ(posed.count, wantCount) << "round " << round;
            for (int32_t i = 0; i < wantCount; ++i) {
                const BODY_SPHERE& g = posed.spheres[i];
                const BODY_SPHERE& w = want[i];
                const float got[6] = {g.centre.x, g.centre.y, g.centre.z, g.centre.w, g.radius, 0.0f};
                const float exp[6] = {w.centre.x, w.centre.y, w.centre.z, w.centre.w, w.radius, 0.0f};
                // Which of two NaNs a sum passes on follows the operand order the compiler picks.
                for (int32_t k = 0; k < 5; ++k) {
                    if (std::isnan(got[k]) && std::isnan(exp[k])) continue;
                    ASSERT_EQ(bits(got[k]), bits(exp[k])) << "round " << round << " sphere " << i << " word " << k
                                                          << (inPlace ? " in place" : "");
                }
                ASSERT_EQ(g.bone, w.bone);
            }
            for (int32_t k = 0; k < 4; ++k)
                ASSERT_EQ(bits(bounds[k]), bits(wantBounds[k])) << "round " << round << " bound " << k;
        }
    }
}

TEST(MotionQuaternion, Sanity)
{
    const QUATERNION ok = {1.0f, 0.0f, 0.0f, 0.0f};
    const QUATERNION big = {1.2f, 0.0f, 0.0f, 0.0f};
    const QUATERNION small = {0.5f, 0.5f, 0.0f, 0.0f};
    const QUATERNION nan = {std::nanf(""), 0.0f, 0.0f, 0.0f};
    EXPECT_TRUE(Motion_IsQuaternionSane(&ok));
    EXPECT_FALSE(Motion_IsQuaternionSane(&big));
    EXPECT_FALSE(Motion_IsQuaternionSane(&small));
    EXPECT_FALSE(Motion_IsQuaternionSane(&nan));
}

// The world joints a pass builds for an actor: his pose under his root at his position and facing,
// a player's root scaled by his height.
void BuildExpectedJoints(const COURT_ACTOR* a, MATRIX4* out)
{
    MATRIX4 root;
    Math_MatRotationY(&root, a->motion->current.facing);
    root.m[3][0] = a->motion->current.position.x;
    root.m[3][1] = a->motion->current.position.y;
    root.m[3][2] = a->motion->current.position.z;
    root.m[3][3] = 1.0f;
    if (a->kind == ACTOR_KIND_PLAYER || a->kind == ACTOR_KIND_BENCH)
        PlayerModel_MakeHeightScaleMatrix(Actor_GetRosterPlayer(const_cast<COURT_ACTOR*>(a)), &root);
    Motion_BuildWorldMatrices(out, &root, a->instance->pose);
}

// The actor pools with their motion records: ten players on two sides, a referee and a bench.
class MotionPass : public ActorMotion {
protected:
    void SetUp() override
    {
        ActorMotion::SetUp();
        StandIn_SetAnswer("Mascot_IsAvailable", 0);
        Actor_ClearAllActors();
        int32_t id = Actor_CreatePlayers(10, 0);
        id = Actor_CreateBench(2, id);
        Actor_CreateReferees(1, id);
        TeamAI_SetUpRecords(5, 1, 5, 1);
        Motion_InitAll();
    }
    void TearDown() override
    {
        Actor_ClearAllActors();
        ActorMotion::TearDown();
    }
    // The names of the calls made for one actor, in order.
    std::vector<std::string> CallsFor(const COURT_ACTOR* a)
    {
        std::vector<std::string> out;
        for (uint32_t i = 0; i < StandIn_CallCount(); ++i) {
            const STANDIN_CALL* c = StandIn_GetCall(i);
            if (c->args[0] == reinterpret_cast<intptr_t>(a)) out.push_back(c->name);
        }
        return out;
    }
};

TEST_F(MotionPass, EveryActorGetsARecordAtTheOriginInListOrder)
{
    int32_t n = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor, ++n) {
        ASSERT_EQ(a->motion, Motion_GetRecord(n));
        EXPECT_EQ(a->motion->current.position.w, 1.0f);
        EXPECT_EQ(a->motion->previous.position.x, 0.0f);
        EXPECT_EQ(a->motion->rootMotion.scaleX, 1.0f);
        EXPECT_EQ(a->motion->rootMotion.enabled, 1);
        EXPECT_EQ(a->motion->rootMotion.upperLimit, std::numeric_limits<float>::infinity());
    }
    EXPECT_EQ(n, 13);
    EXPECT_NE(BallTrack_GetRecord(n - 1), nullptr) << "the ball bodies set up a ball track for every actor";
    EXPECT_EQ(BallTrack_GetRecord(n), nullptr);
}

TEST_F(MotionPass, CallsFollowTheStepsByKindOfActor)
{
    COURT_ACTOR* active = Actor_GetOnCourtPlayers();
    COURT_ACTOR* inactive = Actor_NextInKindList(active);
    inactive->flags |= 0x1;
    COURT_ACTOR* referee = Actor_GetLeadReferee();
    // A contact left on each: the active player and the referee plant it, the inactive one not.
    for (COURT_ACTOR* a : {active, inactive, referee}) {
        a->motion->limbContacts[LIMB_FOOT_A].weight = 1.0f;
        a->motion->limbContacts[LIMB_FOOT_A].position = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    }
    Motion_UpdateActors(0.1f);
    EXPECT_EQ(active->motion->limbContacts[LIMB_FOOT_A].weight, 0.0f) << "planted: a contact plants for one frame";
    EXPECT_EQ(referee->motion->limbContacts[LIMB_FOOT_A].weight, 0.0f) << "an official plants too";
    EXPECT_EQ(inactive->motion->limbContacts[LIMB_FOOT_A].weight, 1.0f) << "an inactive player plants nothing";
    EXPECT_FALSE(Anm_IsFootHeld(inactive, LIMB_FOOT_A, nullptr)) << "an inactive player holds no foot";
    // A referee's local pose, which his rig reads, is his sampled pose.
    ASSERT_NE(referee->instance, nullptr);
    ASSERT_NE(referee->instance->pose, nullptr);
    MATRIX4 local[ACTOR_SAMPLED_JOINTS];
    Anm_BuildPoseMatrices(local, referee->instance->pose, ACTOR_SAMPLED_JOINTS);
    EXPECT_EQ(std::memcmp(local, referee->secondJoints, sizeof local), 0) << "a referee poses as a referee";
}

// At every facing the root is the rotation about y under the actor's position: the joints are
// those it builds, to the bit, a denormal in the position included.
TEST_F(MotionPass, AtEveryFacingThePoseStandsOnTheRotationAboutY)
{
    COURT_ACTOR* a = Actor_GetOnCourtPlayers();
    ASSERT_NE(a->instance, nullptr);
    ASSERT_NE(a->instance->pose, nullptr);
    a->motion->current.position = VECTOR4{-0.0f, 1.0e-40f, -731.5f, 1.0f};
    MATRIX4 expected[SKELETON_BONES];
    int32_t wrong = 0;
    for (int32_t f = -32768; f < 65536; ++f) {
        a->motion->current.facing = static_cast<ANGLE16>(f);
        Motion_PoseActor(a);
        BuildExpectedJoints(a, expected);
        if (std::memcmp(expected, static_cast<const MATRIX4*>(a->jointMatrices), sizeof expected) != 0 && wrong++ < 5)
            ADD_FAILURE() << "facing " << f;
    }
    EXPECT_EQ(wrong, 0);
}

// Places come back from pose to pose (a turn and back, a facing a whole turn away, a step along
// one axis and back, -0 for +0, another actor's place between): each pose stands on its own
// place's root, to the bit.
TEST_F(MotionPass, APlacePosedAgainStandsOnItsOwnRoot)
{
    COURT_ACTOR* a = Actor_GetOnCourtPlayers();
    COURT_ACTOR* b = Actor_NextInKindList(a);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(Math_SinAngle(100), Math_SinAngle(100 + 65536)) << "a turn away gives other bits";
    struct POSE {
        COURT_ACTOR* actor;
        ANGLE16 facing;
        float x, y, z;
    };
    const POSE poses[] = {
        {a, 100, 10.0f, 0.0f, 20.0f},   {a, 100, 10.0f, 0.0f, 20.0f},   {b, 9000, 10.0f, 0.0f, 20.0f},
        {a, 100 + 65536, 10.0f, 0.0f, 20.0f}, {a, 100, 10.0f, 0.0f, 20.0f}, {b, 100, 10.0f, 0.0f, 20.0f},
        {a, -100, 10.0f, 0.0f, 20.0f},  {a, 100, 10.0f, 0.0f, 20.0f},   {a, 100, 10.0f, 0.0f, 21.0f},
        {a, 100, 10.0f, 0.0f, 20.0f},   {a, 100, 10.0f, 3.0f, 20.0f},   {a, 100, 10.0f, -0.0f, 20.0f},
        {a, 100, 10.0f, 0.0f, 20.0f},   {a, 100, 11.0f, 0.0f, 20.0f},   {a, 100, 10.0f, 0.0f, 20.0f},
        {a, 0, -0.0f, 0.0f, 0.0f},      {a, 0, 0.0f, 0.0f, 0.0f},       {a, 0, 0.0f, 0.0f, -0.0f},
        {b, -9000, 0.0f, 0.0f, 0.0f},   {a, -9000, 0.0f, 0.0f, 0.0f},   {a, 65536, 0.0f, 0.0f, 0.0f},
        {a, 0, 0.0f, 0.0f, 0.0f},
    };
    MATRIX4 expected[SKELETON_BONES];
    for (size_t i = 0; i < sizeof(poses) / sizeof(poses[0]); ++i) {
        const POSE& p = poses[i];
        p.actor->motion->current.facing = p.facing;
        p.actor->motion->current.position = VECTOR4{p.x, p.y, p.z, 1.0f};
        Motion_PoseActor(p.actor);
        BuildExpectedJoints(p.actor, expected);
        EXPECT_EQ(std::memcmp(expected, static_cast<const MATRIX4*>(p.actor->jointMatrices), sizeof expected), 0)
            << "pose " << i << " at facing " << p.facing << " and (" << p.x << ", " << p.y << ", " << p.z << ")";
    }
}

// A player stands at his height over 185.42 cm: every joint's place about his root (a raised hand,
// a foot put forward) and his axes grow with it, on the court and on the bench; an official and a
// player without a record keep the skeleton's size. A new height at the same place and pose
// poses him anew.
TEST_F(MotionPass, APlayersJointsStandAtHisHeightAboutHisRoot)
{
    COURT_ACTOR* court = Actor_GetOnCourtPlayers();
    COURT_ACTOR* unnamed = Actor_NextInKindList(court);
    COURT_ACTOR* bench = Actor_GetBenchList();
    COURT_ACTOR* official = Actor_GetLeadReferee();
    ASSERT_NE(bench, nullptr);
    ASSERT_NE(official, nullptr);
    PLAYER_RECORD tall{}, small{};
    tall.height = 215.0f;
    small.height = 170.0f;
    court->owner = reinterpret_cast<uintptr_t>(&tall);
    bench->owner = reinterpret_cast<uintptr_t>(&small);
    unnamed->owner = 0;
    struct CASE {
        COURT_ACTOR* actor;
        float scale;
    };
    const CASE cases[] = {{court, 215.0f / 185.42f}, {bench, 170.0f / 185.42f}, {unnamed, 1.0f}, {official, 1.0f}};
    for (const CASE& c : cases) {
        COURT_ACTOR* a = c.actor;
        ASSERT_NE(a->instance, nullptr);
        ANM_POSE* pose = Anm_WritePose(a->instance);
        pose->entry[ACTOR_JOINT_HAND_0].translation = VECTOR4{0.0f, 90.0f, 20.0f, 1.0f};
        pose->entry[ACTOR_JOINT_FOOT_A].translation = VECTOR4{12.0f, -80.0f, 30.0f, 1.0f};
        a->motion->current.position = VECTOR4{300.0f, 40.0f, -500.0f, 1.0f};
        a->motion->current.facing = 12000;
        Motion_PoseActor(a);
        // The same pose under the skeleton-sized root.
        MATRIX4 root;
        Math_MatRotationY(&root, a->motion->current.facing);
        root.m[3][0] = 300.0f;
        root.m[3][1] = 40.0f;
        root.m[3][2] = -500.0f;
        root.m[3][3] = 1.0f;
        MATRIX4 unit[SKELETON_BONES];
        Motion_BuildWorldMatrices(unit, &root, Anm_ShownPose(a->instance));
        const MATRIX4* joints = a->jointMatrices;
        for (int32_t j : {ACTOR_JOINT_HAND_0, ACTOR_JOINT_FOOT_A, ACTOR_JOINT_HEAD}) {
            for (int32_t k = 0; k < 3; ++k) {
                const float sized = joints[j].m[3][k] - joints[0].m[3][k];
                const float skeleton = unit[j].m[3][k] - unit[0].m[3][k];
                EXPECT_NEAR(sized, skeleton * c.scale, 1e-3f) << "joint " << j << " axis " << k << " at scale " << c.scale;
            }
        }
        EXPECT_NEAR(joints[0].m[3][1], 40.0f + (unit[0].m[3][1] - 40.0f) * c.scale, 1e-3f) << "his root over his place";
        const float axis = std::sqrt(joints[0].m[0][0] * joints[0].m[0][0] + joints[0].m[0][1] * joints[0].m[0][1] +
                                     joints[0].m[0][2] * joints[0].m[0][2]);
        EXPECT_NEAR(axis, c.scale, 1e-5f) << "the draw reads his size off his root's axes";
    }
    // Grown between passes without a step or a new pose: the joints follow his new height.
    const float before = court->jointMatrices[ACTOR_JOINT_HAND_0].m[3][1] - court->jointMatrices[0].m[3][1];
    tall.height = 185.42f;
    Motion_PoseActor(court);
    const float after = court->jointMatrices[ACTOR_JOINT_HAND_0].m[3][1] - court->jointMatrices[0].m[3][1];
    EXPECT_NEAR(after, before * 185.42f / 215.0f, 1e-3f) << "posed again at his new height";
}

// A standing actor's velocity is the moved distance over the step to the bit: +0 standing on the
// same place, -0 where the move is -0 (from +0 to -0).
TEST_F(MotionPass, AStandingActorsVelocityKeepsTheSignOfItsMove)
{
    COURT_ACTOR* a = Actor_GetOnCourtPlayers();
    a->scale = 1.0f;
    struct CASE {
        float before, after;
    };
    const CASE cases[] = {{0.0f, 0.0f}, {-0.0f, -0.0f}, {0.0f, -0.0f}, {-0.0f, 0.0f}, {250.0f, 250.0f}, {1.0e-40f, 1.0e-40f}};
    for (const CASE& c : cases) {
        a->motion->current.position = VECTOR4{c.before, 0.0f, c.before, 1.0f};
        Motion_SavePrevious();
        a->motion->current.position.x = c.after;
        a->motion->current.position.z = c.after;
        a->motion->rootStepX = a->motion->rootStepZ = -0.0f;  // a root travel of -0 keeps a -0 place
        Motion_UpdateActors(0.1f);
        const float expected = ((c.after + -0.0f) - c.before) / 0.1f;
        EXPECT_TRUE(Math_SameBits(a->motion->current.velocity.x, expected)) << c.before << " to " << c.after;
        EXPECT_TRUE(Math_SameBits(a->motion->current.velocity.z, expected)) << c.before << " to " << c.after;
        EXPECT_TRUE(Math_SameBits(a->motion->current.velocity.y, 0.0f)) << c.before << " to " << c.after;
    }
}

// A planted limb changes the pose: the actor is posed again after the planting, with the new
// rotations in its joints, and not once more when nothing changed after that.
TEST_F(MotionPass, PlantingPosesAgainAndAnUnchangedPoseIsKept)
{
    COURT_ACTOR* a = Actor_GetOnCourtPlayers();
    ASSERT_NE(a->instance, nullptr);
    ASSERT_NE(a->instance->pose, nullptr);
    Motion_UpdateActors(0.1f);
    const VECTOR4 foot = {a->jointMatrices[4].m[3][0], a->jointMatrices[4].m[3][1], a->jointMatrices[4].m[3][2], 1.0f};
    const ANM_POSE before = *a->instance->pose;
    a->motion->limbContacts[3].weight = 1.0f;
    a->motion->limbContacts[3].position = VECTOR4{foot.x + 10.0f, foot.y + 20.0f, foot.z, 1.0f};
    StandIn_ClearLog();
    Motion_UpdateActors(0.1f);
    EXPECT_NE(std::memcmp(&before, a->instance->pose, sizeof(before)), 0) << "planting turned the leg";
    MATRIX4 local[ACTOR_SAMPLED_JOINTS];
    Anm_BuildPoseMatrices(local, a->instance->pose, ACTOR_SAMPLED_JOINTS);
    EXPECT_EQ(std::memcmp(local, a->secondJoints, sizeof local), 0) << "his local pose, which the draw reads, is the planted one";
    // The joints are those of the planted pose under the actor's root.
    MATRIX4 expected[SKELETON_BONES];
    BuildExpectedJoints(a, expected);
    for (int32_t b = 0; b < SKELETON_BONES; ++b)
        for (int32_t r = 0; r < 4; ++r)
            for (int32_t c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(a->jointMatrices[b].m[r][c], expected[b].m[r][c]) << b;
}

MATRIX4 g_ownBuffer[ACTOR_JOINT_COUNT];
MATRIX4* g_firstBuffer;
ANM_INSTANCE g_otherInstance;
alignas(16) ANM_POSE g_otherPose;
MATRIX4* g_lentWorld;
MATRIX4* g_lentLocal;

// The field points at a buffer of garbage; the one it had is kept aside.
void SwapInOwnBuffer(ACTOR_JOINT_BUFFER* field, MATRIX4* had)
{
    g_firstBuffer = had;
    std::memset(g_ownBuffer, 0x7F, sizeof g_ownBuffer);
    *field = g_ownBuffer;
}

// A pose entry turned and a pass made into the own buffer; then the first buffer goes back.
void TurnThenSwapBack(COURT_ACTOR* a, ACTOR_JOINT_BUFFER* field, int32_t entry, const QUATERNION& turn)
{
    Anm_WritePose(a->instance)->entry[entry].rotation = turn;
    Motion_UpdateActors(0.1f);
    *field = g_firstBuffer;
}

// Whatever changed between passes, a player's world and local joints after a pass are what his
// root and pose build: the kept matrices are used only while they are still the product.
TEST_F(MotionPass, EveryPassLeavesTheJointsOfTheCurrentPose)
{
    COURT_ACTOR* a = Actor_GetOnCourtPlayers();
    ASSERT_NE(a->instance, nullptr);
    ASSERT_NE(a->instance->pose, nullptr);
    const ANM_POSE* pose = Anm_ShownPose(a->instance);
    Motion_UpdateActors(0.1f);
    const ANM_POSE first = *pose;
    struct STEP {
        const char* name;
        void (*change)(COURT_ACTOR* a, const ANM_POSE& first);
    };
    const STEP steps[] = {
        {"nothing changed", [](COURT_ACTOR*, const ANM_POSE&) {}},
        {"an elbow turned", [](COURT_ACTOR* a, const ANM_POSE&) { Anm_WritePose(a->instance)->entry[13].rotation = {0.8f, 0.6f, 0.0f, 0.0f}; }},
        {"the first pose back", [](COURT_ACTOR* a, const ANM_POSE& first) { *Anm_WritePose(a->instance) = first; }},
        {"posed from another pose meanwhile",
         [](COURT_ACTOR* a, const ANM_POSE& first) {
             ANM_POSE other = first;
             other.entry[2].rotation = {0.6f, 0.0f, 0.8f, 0.0f};
             MATRIX4 root{};
             for (int32_t i = 0; i < 4; ++i) root.m[i][i] = 1.0f;
             Motion_PoseActorFrom(a, &root, &other);
         }},
        {"the world joints written over", [](COURT_ACTOR* a, const ANM_POSE&) { Actor_WriteJoints(a)[7].m[3][1] = 55.0f; }},
        {"the local joints written over", [](COURT_ACTOR* a, const ANM_POSE&) { Actor_WriteLocalJoints(a)[4].m[0][0] = -3.0f; }},
        {"a hip turned, then the world joints written over",
         [](COURT_ACTOR* a, const ANM_POSE&) {
             Anm_WritePose(a->instance)->entry[2].rotation = {0.0f, 1.0f, 0.0f, 0.0f};
             Actor_WriteJoints(a)[0].m[0][0] = 2.0f;
         }},
        {"the first pose back again", [](COURT_ACTOR* a, const ANM_POSE& first) { *Anm_WritePose(a->instance) = first; }},
        {"moved and turned", [](COURT_ACTOR* a, const ANM_POSE&) {
             a->motion->rootStepX = 30.0f;
             a->motion->current.facing = 9000;
         }},
        {"given a world buffer of his own",
         [](COURT_ACTOR* a, const ANM_POSE&) { SwapInOwnBuffer(&a->jointMatrices, Actor_WriteJoints(a)); }},
        {"a knee turned with it, then his first buffer back",
         [](COURT_ACTOR* a, const ANM_POSE&) { TurnThenSwapBack(a, &a->jointMatrices, 9, {0.0f, 0.0f, 0.6f, 0.8f}); }},
        {"given a local buffer of his own",
         [](COURT_ACTOR* a, const ANM_POSE&) { SwapInOwnBuffer(&a->secondJoints, Actor_WriteLocalJoints(a)); }},
        {"an elbow turned with it, then his first local buffer back",
         [](COURT_ACTOR* a, const ANM_POSE&) { TurnThenSwapBack(a, &a->secondJoints, 13, {0.0f, 0.6f, 0.0f, 0.8f}); }},
        {"an update that samples nothing", [](COURT_ACTOR* a, const ANM_POSE&) {
             Anm_InstanceUpdate(a->instance, a, 0.1f, nullptr, nullptr, 1);
         }},
        {"his instance copied whole from a changed copy",
         [](COURT_ACTOR* a, const ANM_POSE&) {
             std::memcpy(static_cast<void*>(&g_otherInstance), a->instance, sizeof(ANM_INSTANCE));
             g_otherInstance.pose = reinterpret_cast<ANM_POSE*>(g_otherInstance.poseBuffer);
             Anm_WritePose(&g_otherInstance)->entry[6].rotation = {0.6f, 0.8f, 0.0f, 0.0f};
             ANM_SHOWN_POSE own = a->instance->pose;
             std::memcpy(static_cast<void*>(a->instance), &g_otherInstance, sizeof(ANM_INSTANCE));
             a->instance->pose = own;
         }},
        {"written through a copy whose pose is still his",
         [](COURT_ACTOR* a, const ANM_POSE&) {
             std::memcpy(static_cast<void*>(&g_otherInstance), a->instance, sizeof(ANM_INSTANCE));
             Anm_WritePose(&g_otherInstance)->entry[10].rotation = {0.0f, 0.8f, 0.6f, 0.0f};
         }},
        {"the pose pointed at a buffer of its own",
         [](COURT_ACTOR* a, const ANM_POSE& first) {
             g_otherPose = first;
             g_otherPose.entry[11].rotation = {0.8f, 0.0f, 0.0f, 0.6f};
             a->instance->pose = &g_otherPose;
         }},
        {"written there, then his own buffer back",
         [](COURT_ACTOR* a, const ANM_POSE&) {
             Anm_WritePose(a->instance)->entry[11].rotation = {0.6f, 0.0f, 0.0f, 0.8f};
             Motion_UpdateActors(0.1f);
             a->instance->pose = reinterpret_cast<ANM_POSE*>(a->instance->poseBuffer);
         }},
        // Lent: the caller keeps the pointer and writes after a later pass.
        {"the world joints lent", [](COURT_ACTOR* a, const ANM_POSE&) { g_lentWorld = Actor_LendJoints(a); }},
        {"written through the lent world joints", [](COURT_ACTOR*, const ANM_POSE&) { g_lentWorld[3].m[3][0] = 77.0f; }},
        {"the local joints lent", [](COURT_ACTOR* a, const ANM_POSE&) { g_lentLocal = Actor_LendLocalJoints(a); }},
        {"written through the lent local joints", [](COURT_ACTOR*, const ANM_POSE&) { g_lentLocal[0].m[3][1] = 9.0f; }},
    };
    for (const STEP& step : steps) {
        step.change(a, first);
        Motion_UpdateActors(0.1f);
        MATRIX4 local[ACTOR_SAMPLED_JOINTS];
        Anm_BuildPoseMatrices(local, Anm_ShownPose(a->instance), ACTOR_SAMPLED_JOINTS);
        EXPECT_EQ(std::memcmp(local, a->secondJoints, sizeof local), 0) << step.name << ": the local joints";
        MATRIX4 world[SKELETON_BONES];
        BuildExpectedJoints(a, world);
        EXPECT_EQ(std::memcmp(world, a->jointMatrices, sizeof world), 0) << step.name << ": the world joints";
    }
}

// A change made to an actor between passes.
struct ACTOR_STEP {
    const char* name;
    void (*change)(COURT_ACTOR* a);
};

// An actor off the teams who stands still from pass to pass is passed over where the pass would
// write nothing again; whatever changed about him between passes, he ends each pass as the whole
// pass leaves him: on the joints of his place and pose, with the same calls, his limb targets
// released and stamped this frame.
TEST_F(MotionPass, AnActorStandingQuietEndsEachPassAsTheWholePassLeavesHim)
{
    COURT_ACTOR* b = nullptr;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr && b == nullptr; a = a->nextActor)
        if (a->kind == ACTOR_KIND_BENCH) b = a;
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->instance, nullptr);
    ASSERT_NE(b->instance->pose, nullptr);
    MOVE_STATE moves{};
    b->moveState = &moves;
    const ACTOR_STEP steps[] = {
        {"the first pass", [](COURT_ACTOR*) {}},
        {"standing", [](COURT_ACTOR*) {}},
        {"a hand target asked for this frame",
         [](COURT_ACTOR* a) {
             const VECTOR4 at = {40.0f, 120.0f, 10.0f, 1.0f};
             Mvs_SetLimbTarget(a, 1, &at, 1.0f, 1, 1);
         }},
        {"a foot target left fading from an earlier frame",
         [](COURT_ACTOR* a) {
             MOVE_LIMB_REQUEST& r = a->moveState->limbRequests[2];
             r.phase = LIMB_PHASE_FADING_IN;
             r.weight = 0.5f;
             r.target = r.stored = VECTOR4{5.0f, 0.0f, 8.0f, 1.0f};
             r.stamp = TimerRoot_FrameCount() - 1;
         }},
        {"a limb contact left weighted", [](COURT_ACTOR* a) { a->motion->limbContacts[3].weight = 0.25f; }},
        {"standing again", [](COURT_ACTOR*) {}},
        {"a foot contact weighted", [](COURT_ACTOR* a) { a->motion->limbContacts[LIMB_FOOT_B].weight = 1.0f; }},
        {"planting over", [](COURT_ACTOR*) {}},
        {"stepped by the root", [](COURT_ACTOR* a) { a->motion->rootStepX = 12.0f; }},
        {"a knee turned", [](COURT_ACTOR* a) { Anm_WritePose(a->instance)->entry[9].rotation = {0.0f, 0.0f, 0.6f, 0.8f}; }},
        {"the world joints written", [](COURT_ACTOR* a) { Actor_WriteJoints(a)[5].m[3][2] = 9.0f; }},
        {"the local joints written", [](COURT_ACTOR* a) { Actor_WriteLocalJoints(a)[7].m[1][0] = 2.0f; }},
        {"standing at the end", [](COURT_ACTOR*) {}},
    };
    for (const ACTOR_STEP& step : steps) {
        step.change(b);
        StandIn_ClearLog();
        Motion_UpdateActors(0.1f);
        MATRIX4 world[SKELETON_BONES];
        BuildExpectedJoints(b, world);
        EXPECT_EQ(std::memcmp(world, b->jointMatrices, sizeof world), 0) << step.name << ": the world joints";
        MATRIX4 local[ACTOR_SAMPLED_JOINTS];
        Anm_BuildPoseMatrices(local, Anm_ShownPose(b->instance), ACTOR_SAMPLED_JOINTS);
        EXPECT_EQ(std::memcmp(local, b->secondJoints, sizeof local), 0) << step.name << ": the local joints";
        // A move's target weighted this frame is planted and kept on; every other is released.
        const bool kept = std::strcmp(step.name, "a hand target asked for this frame") == 0 ||
                          std::strcmp(step.name, "a foot target left fading from an earlier frame") == 0;
        EXPECT_EQ(Mvs_LimbTargetsReleased(b), !kept) << step.name;
        for (const MOVE_LIMB_REQUEST& r : b->moveState->limbRequests) EXPECT_EQ(r.stamp, TimerRoot_FrameCount()) << step.name;
    }
    b->moveState = nullptr;
}

// A record whose local joints lie over its world ones: each pass builds the world joints and then
// the local ones over them, whichever of the two was written between passes.
TEST_F(MotionPass, LocalJointsLaidOverTheWorldOnesAreWrittenLastEveryPass)
{
    COURT_ACTOR* a = Actor_GetOnCourtPlayers();
    ASSERT_NE(a->instance, nullptr);
    ASSERT_NE(a->instance->pose, nullptr);
    constexpr int32_t kOffset = 5;
    constexpr int32_t kShared = kOffset + static_cast<int32_t>(MOP_BOY_JOINT_COUNT);
    MATRIX4 shared[kShared] = {};
    a->jointMatrices = shared;
    a->secondJoints = shared + kOffset;
    const ACTOR_STEP steps[] = {
        {"the first pass", [](COURT_ACTOR*) {}},
        {"nothing changed", [](COURT_ACTOR*) {}},
        {"the world joints written", [](COURT_ACTOR* a) { Actor_WriteJoints(a)[kOffset + 2].m[1][1] = 4.0f; }},
        {"the local joints written", [](COURT_ACTOR* a) { Actor_WriteLocalJoints(a)[3].m[3][2] = -8.0f; }},
        {"a wrist turned", [](COURT_ACTOR* a) { Anm_WritePose(a->instance)->entry[12].rotation = {0.6f, 0.0f, 0.0f, 0.8f}; }},
        {"nothing changed after it", [](COURT_ACTOR*) {}},
    };
    for (const ACTOR_STEP& step : steps) {
        step.change(a);
        Motion_UpdateActors(0.1f);
        MATRIX4 expected[kShared] = {};
        BuildExpectedJoints(a, expected);
        Anm_BuildPoseMatrices(expected + kOffset, a->instance->pose, ACTOR_SAMPLED_JOINTS);
        EXPECT_EQ(std::memcmp(expected, shared, sizeof(MATRIX4) * (kOffset + ACTOR_SAMPLED_JOINTS)), 0) << step.name;
    }
}

// A family that sizes its person at the local root: each pass leaves the root scaled once, from
// the pose, whatever happened between passes.
TEST_F(MotionPass, AScaledLocalRootIsScaledOnceAPass)
{
    // A family that sizes its person at the root and one that keeps the posed root.
    struct FAMILY {
        const char* name;
        int32_t (*create)(int32_t count, int32_t firstId);
        float scale;  // 0: the root as posed
    };
    const FAMILY families[] = {
        {"cheerleaders", Actor_CreateCheerleaders, CHEERLEADER_SCALE},
        {"cameramen", Actor_CreateCameramen, 0.0f},
    };
    const ACTOR_STEP steps[] = {
        {"the first pass", [](COURT_ACTOR*) {}},
        {"nothing changed", [](COURT_ACTOR*) {}},
        {"nothing changed again", [](COURT_ACTOR*) {}},
        {"the local joints written", [](COURT_ACTOR* a) { Actor_WriteLocalJoints(a)[6].m[2][2] = 3.0f; }},
        {"the local root written", [](COURT_ACTOR* a) { Actor_WriteLocalJoints(a)[0].m[3][1] = 7.0f; }},
        {"the world joints written", [](COURT_ACTOR* a) { Actor_WriteJoints(a)[6].m[3][0] = 3.0f; }},
        {"a hip turned", [](COURT_ACTOR* a) { Anm_WritePose(a->instance)->entry[2].rotation = {0.0f, 0.6f, 0.0f, 0.8f}; }},
        {"nothing changed after it", [](COURT_ACTOR*) {}},
    };
    for (const FAMILY& family : families) {
        Actor_ClearAllActors();
        family.create(2, 0);
        Motion_InitAll();
        int32_t seen = 0;
        for (const ACTOR_STEP& step : steps) {
            for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) step.change(a);
            Motion_UpdateActors(0.1f);
            for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
                ASSERT_NE(a->instance, nullptr) << family.name;
                ASSERT_NE(a->instance->pose, nullptr) << family.name;
                MATRIX4 local[ACTOR_SAMPLED_JOINTS];
                Anm_BuildPoseMatrices(local, a->instance->pose, ACTOR_SAMPLED_JOINTS);
                if (family.scale != 0.0f) Actor_ScaleRoot(&local[0], family.scale);
                EXPECT_EQ(std::memcmp(local, a->secondJoints, sizeof local), 0) << family.name << ": " << step.name;
                ++seen;
            }
        }
        EXPECT_EQ(seen, 2 * static_cast<int32_t>(std::size(steps))) << family.name;
    }
}

// The second save of the previous block takes the placed actors alone, however they were placed,
// and still finds one placed after a frame in which nobody was.
TEST_F(MotionPass, TheSecondSaveTakesEveryPlacedActorAndNoOther)
{
    struct CASE {
        const char* name;
        void (*place)(COURT_ACTOR*);
        bool placed;
        bool moved;
    };
    const CASE cases[] = {
        {"nobody placed", [](COURT_ACTOR*) {}, false, false},
        {"placed by the motion", [](COURT_ACTOR* a) { Motion_PlaceActor(a, 0, 500.0f, 250.0f); }, true, true},
        {"set far by the contact",
         [](COURT_ACTOR* a) { Actor_SetPositionXZ(a, a->motion->current.position.x + 2.0f * CONTACT_TELEPORT_STEP, 0.0f); }, true, true},
        {"set within a step",
         [](COURT_ACTOR* a) { Actor_SetPositionXZ(a, a->motion->current.position.x + 0.5f * CONTACT_TELEPORT_STEP, 0.0f); }, false, true},
    };
    COURT_ACTOR* a = Actor_GetOnCourtPlayers();
    COURT_ACTOR* other = Actor_NextInKindList(a);
    ASSERT_NE(other, nullptr);
    for (int32_t round = 0; round < 2; ++round) {
        for (const CASE& c : cases) {
            Motion_SavePrevious();
            const VECTOR4 otherBefore = other->motion->previous.position;
            other->motion->current.position.x += 7.0f;  // walked, not placed
            c.place(a);
            Motion_SavePreviousIfPlaced();
            EXPECT_EQ(a->motion->teleport, c.placed ? 1 : 0) << c.name;
            EXPECT_EQ(a->motion->previous.position.x == a->motion->current.position.x, c.placed || !c.moved) << c.name;
            EXPECT_EQ(other->motion->previous.position.x, otherBefore.x) << c.name << ": a walk is no placement";
        }
    }
}

TEST_F(MotionPass, APlacedActorsVelocityIsItsRootMotionAlone)
{
    COURT_ACTOR* a = Actor_GetOnCourtPlayers();
    Motion_SavePrevious();
    for (int32_t i = 0; i < 32 && Replay_GetCutMask() != 0; ++i) Replay_RecordFrame();
    Motion_PlaceActor(a, 1, 400.0f, -300.0f);
    EXPECT_EQ(a->motion->teleport, 1);
    EXPECT_EQ(Replay_GetCutMask(), 3u) << "the replay cuts in the next recorded frame and the one after";
    Motion_SavePreviousIfPlaced();
    a->scale = 1.0f;
    a->motion->rootStepX = 5.0f;  // the frame's root travel
    Motion_UpdateActors(0.1f);
    EXPECT_FLOAT_EQ(a->motion->current.position.x, 405.0f);
    EXPECT_FLOAT_EQ(a->motion->current.velocity.x, 50.0f) << "the placement's jump adds nothing";
    EXPECT_FLOAT_EQ(a->motion->current.velocity.z, 0.0f);
    Motion_SavePrevious();
    EXPECT_EQ(a->motion->teleport, 0) << "the teleport flag lives one frame";
}

TEST_F(MotionPass, ThePoseVelocityNeverDividesByLessThanAMillisecond)
{
    COURT_ACTOR* a = Actor_GetOnCourtPlayers();
    Motion_SavePrevious();
    a->scale = 1.0f;
    for (float dt : {0.0f, -1.0f, std::nanf("")}) {
        Motion_SavePrevious();
        a->motion->rootStepX = 1.0f;
        Motion_UpdateActors(dt);
        EXPECT_FLOAT_EQ(a->motion->current.velocity.x, 1000.0f) << dt;
    }
}

}  // namespace

#include <memory>

#include "basketball/code/prop.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "tests/common/animation/clip_fixture.h"

namespace {

// A carrier playing a one-second clip whose root runs from (0, 0, 0) to (40, 8, 80) cm and turns
// by 8000 units; the prop rides on that root.
class CarriedProps : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        clip = std::make_unique<CLIP_MEMORY>(ClipWriter_Write(ClipFixture_OneSecond(40.0f, 8.0f, 80.0f, 8000)));
        Anm_StartActorAnim(&carrier.actor, clip->Loaded(), 0.5f, 0.0f);
        carrier.actor.scale = 2.0f;
        carrier.motion.current.position = VECTOR4{100.0f, 0.0f, -50.0f, 1.0f};
        carrier.motion.current.facing = 16384;  // +x
        Prop_AttachTo(&prop, &carrier.actor);
    }
    void TearDown() override
    {
        Prop_ClearPool();
        StandIn_Reset();
    }
    // The game's prop pool of one prop, as the gameplay makes it for one mop.
    static PROP_RECORD& PoolOfOne()
    {
        Prop_CreatePool(1);
        return *Prop_GetPool();
    }
    TEST_ACTOR carrier;
    std::unique_ptr<CLIP_MEMORY> clip;
    PROP_RECORD& prop = PoolOfOne();
};

// The pool holds a prop for each mop, held to its size, each lying unturned at the origin with
// no carrier; the gameplay's end empties it.
TEST(PropPool, HoldsAPropForEachMopLyingFreeAndIsEmptiedAtTheEnd)
{
    for (int32_t asked : {-1, 0, 1, 2, 9}) {
        const int32_t made = Prop_CreatePool(asked);
        EXPECT_EQ(made, asked < 0 ? 0 : std::min(asked, PROP_POOL_MAX)) << asked;
        int32_t n = 0;
        for (PROP_RECORD* p = Prop_GetPool(); p != nullptr; p = p->next, ++n) {
            EXPECT_EQ(p->carrier, nullptr);
            EXPECT_EQ(p->body[PROP_BODY_POSITION + 0], 0.0f);
            EXPECT_EQ(p->body[PROP_BODY_ORIENTATION + 0], 1.0f);
            EXPECT_EQ(p->renderMatrix.m[3][3], 1.0f);
        }
        EXPECT_EQ(n, made) << asked;
    }
    Prop_ClearPool();
    EXPECT_EQ(Prop_GetPool(), nullptr);
}

TEST_F(CarriedProps, APropRidesOnItsCarriersScaledAndTurnedRoot)
{
    Prop_UpdateCarried(0.5f);
    // Root at 0.5 s: (20, 4, 40) cm, scaled by 2: (40, 8, 80); turned to face +x: (80, 8, -40).
    EXPECT_NEAR(prop.body[PROP_BODY_POSITION + 0], 100.0f + 80.0f, 1e-3f);
    EXPECT_NEAR(prop.body[PROP_BODY_POSITION + 1], 8.0f, 1e-3f);
    EXPECT_NEAR(prop.body[PROP_BODY_POSITION + 2], -50.0f - 40.0f, 1e-3f);
    EXPECT_EQ(prop.body[PROP_BODY_POSITION + 3], 1.0f);
    EXPECT_NEAR(prop.body[PROP_BODY_VELOCITY + 0], 180.0f / 0.5f, 1e-2f) << "(new - old) / dt";
    EXPECT_NEAR(prop.renderMatrix.m[3][0], prop.body[PROP_BODY_POSITION + 0], 1e-4f);
    EXPECT_NEAR(prop.renderMatrix.m[0][0], 0.0f, 1e-6f) << "turned with the carrier";
    EXPECT_EQ(prop.node.matrices[0].m[1][1], 1.0f);
    EXPECT_EQ(prop.node.tuning[0], 1.0f);
    const float q = std::sqrt(prop.body[PROP_BODY_ORIENTATION] * prop.body[PROP_BODY_ORIENTATION] +
                              prop.body[PROP_BODY_ORIENTATION + 2] * prop.body[PROP_BODY_ORIENTATION + 2]);
    EXPECT_NEAR(q, 1.0f, 1e-5f) << "a unit turn about y";
}

TEST_F(CarriedProps, NoTimeStepNoCarrierOrNoRootTrackChangeNothingBadly)
{
    Prop_UpdateCarried(0.0f);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(prop.body[PROP_BODY_VELOCITY + i], 0.0f) << "the init's pass has dt 0";
    Prop_UpdateCarried(std::nanf(""));
    EXPECT_TRUE(std::isfinite(prop.body[PROP_BODY_VELOCITY]));
    const float x = prop.body[PROP_BODY_POSITION];
    Prop_AttachTo(&prop, nullptr);
    carrier.motion.current.position.x += 500.0f;
    Prop_UpdateCarried(0.1f);
    EXPECT_EQ(prop.body[PROP_BODY_POSITION], x) << "a prop nobody carries stays";
    Prop_AttachTo(&prop, &carrier.actor);
    Anm_StartActorAnim(&carrier.actor, nullptr, 0.0f, 1.0f);
    Prop_UpdateCarried(0.1f);
    EXPECT_EQ(prop.body[PROP_BODY_POSITION], x) << "without a root track the body is kept";
}

}  // namespace

#include "tests/support/headless_game.h"

namespace {

// Whether every posed actor's world joints are, bit for bit, what its root and pose build.
int32_t ActorsPosedOffTheirPose()
{
    int32_t off = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->motion == nullptr || a->jointMatrices == nullptr || a->instance == nullptr || a->instance->pose == nullptr)
            continue;
        MATRIX4 expected[SKELETON_BONES];
        BuildExpectedJoints(a, expected);
        if (std::memcmp(expected, a->jointMatrices, sizeof expected) != 0) ++off;
    }
    return off;
}

// In live play with every player's feet planted beside him each frame, each pass leaves every
// actor's joints on the pose the planting turned (a skipped pose after it leaves them behind).
TEST(MotionPassInAGame, EveryActorEndsThePassOnHisPlantedPose)
{
    HEADLESS_GAME game;
    HEADLESS_GAME_OPTIONS options;
    options.seed = 3;
    ASSERT_TRUE(game.StartLive(options));
    constexpr int32_t kFrames = 600;
    int32_t posed = 0, turned = 0, legs = 0;
    for (int32_t f = 0; f < kFrames; ++f) {
        for (COURT_ACTOR* p = Actor_GetOnCourtPlayers(); p != nullptr; p = Actor_NextInKindList(p))
            for (int32_t leg = 2; leg < 4; ++leg) {
                LIMB_TARGET& c = p->motion->limbContacts[leg];
                c.weight = 1.0f;
                c.position = VECTOR4{p->motion->current.position.x + (leg == 2 ? -15.0f : 15.0f), 5.0f,
                                     p->motion->current.position.z, 1.0f};
            }
        game.Step();
        posed += ActorsPosedOffTheirPose() == 0;
        for (COURT_ACTOR* p = Actor_GetOnCourtPlayers(); p != nullptr; p = Actor_NextInKindList(p))
            for (int32_t leg = 2; leg < 4; ++leg) {
                turned += p->instance->pose->entry[Motion_GetLimbEntry(leg)->middle].rotation.w != 1.0f;
                ++legs;
            }
    }
    EXPECT_GT(turned, legs / 2) << "knees the planting turned, of " << legs;
    EXPECT_EQ(posed, kFrames) << "frames whose pass left every actor posed from his pose";
}

}  // namespace
