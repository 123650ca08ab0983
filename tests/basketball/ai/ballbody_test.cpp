/*
 * Checks the ball body's flight maths and the way the pool's balls get their bodies. A body holds
 * its motion twice, in centimetre values and in metre values with momenta. The integrator works
 * from the momenta, so a case that changes centimetre values must sync them before it integrates.
 * The BallBody cases use bodies on the stack and need no pool, while the BallBodies cases create a
 * pool, build its bodies and in part supply their own heap. Heap functions and scale are shared
 * state, which the fixture's TearDown puts back.
 */
#include "basketball/code/ai/ballbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/balltrack.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/ai/ball_body_fixture.h"

namespace {

float Length(const VECTOR4& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Cleans up after cases that build a pool. The bodies go first, then the pool, and the heap
// functions are reset last of the three, so that blocks return through the functions that supplied
// them. The scale is reset because it outlives the pool.
class BallBodies : public ::testing::Test {
protected:
    // Tracks an earlier check left came from the heap in force then, not from these checks' own.
    void SetUp() override { BallTrack_FreeAll(); }
    void TearDown() override
    {
        Ball_FreeBodies();
        Ball_ReleasePool();
        Ball_SetHeapFunctions(nullptr, nullptr);
        Ball_SetScale(1.0f);
        StandIn_Reset();
    }
};

// Under constant gravity the result must not depend on the step size: 64 steps of 1/128 s cover
// the same 0.5 s as the single step. The hundredth of a centimetre allowed is for rounding
// gathered over the steps.
TEST(BallBody, OneLongFlightEqualsManyStepsOfIt)
{
    alignas(16) BALL_BODY start{};
    BallBodyFixture_Place(&start, {100.0f, 250.0f, -300.0f, 1.0f}, {350.0f, 600.0f, -120.0f, 0.0f});
    start.spin = VECTOR4{0.0f, 4096.0f, 0.0f, 0.0f};
    BallBody_SyncFromCm(&start);
    // The single step writes into an empty body, so its result has to come from the start body,
    // while the many steps work in place on a copy.
    alignas(16) BALL_BODY once{}, steps = start;
    BallBody_IntegrateGravity(&once, &start, 0.5f, 0);
    for (int32_t i = 0; i < 64; ++i) BallBody_IntegrateGravity(&steps, &steps, 1.0f / 128.0f, 0);
    for (int32_t k = 0; k < 3; ++k) {
        EXPECT_NEAR((&once.position.x)[k], (&steps.position.x)[k], 0.01f) << "position " << k;
        EXPECT_NEAR((&once.velocity.x)[k], (&steps.velocity.x)[k], 0.01f) << "velocity " << k;
    }
    // 250 + 300 - 121.92 = 428.08 cm, where 487.68 is half the gravity of 975.36 cm/s2.
    EXPECT_NEAR(once.position.y, 250.0f + 600.0f * 0.5f - 487.68f * 0.25f, 0.01f) << "exact under constant gravity";
}

// Source and target are the same body, so reading and writing in place must work. At 1.25 s the
// ball is at 300 - 762 = -462 cm: the integrator knows no floor.
TEST(BallBody, WithoutMomentaTheBallFallsStraightDown)
{
    for (float dt : {0.0078125f, 0.1f, 0.5f, 1.25f}) {
        alignas(16) BALL_BODY b{};
        BallBodyFixture_Place(&b, {-40.0f, 300.0f, 700.0f, 1.0f});
        BallBody_IntegrateGravity(&b, &b, dt, 0);
        EXPECT_NEAR(b.position.y, 300.0f - 487.68f * dt * dt, 1e-3f) << dt;
        EXPECT_FLOAT_EQ(b.position.x, -40.0f);
        EXPECT_FLOAT_EQ(b.position.z, 700.0f);
        EXPECT_NEAR(b.velocity.y, -975.36f * dt, 1e-3f) << dt;
    }
}

TEST(BallBody, ZeroTimeOnlyDerivesFromTheMomenta)
{
    alignas(16) BALL_BODY b{};
    BallBodyFixture_Place(&b, {10.0f, 20.0f, 30.0f, 1.0f});
    // Momentum is mass times metres a second: 0.6237 is the ball's mass at 1 m/s, which must read
    // as 100 cm/s. The other two stand for -2 and 0.5 m/s.
    b.momentum = VECTOR4{0.6237f, -1.2474f, 0.31185f, 0.0f};
    BallBody_Integrate(&b, &b, 0.0f, 0, 1);
    EXPECT_NEAR(b.velocity.x, 100.0f, 1e-3f);
    EXPECT_NEAR(b.velocity.y, -200.0f, 1e-3f);
    EXPECT_NEAR(b.velocity.z, 50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(b.position.x, 10.0f) << "the position is not moved";
    EXPECT_FLOAT_EQ(b.position.w, 1.0f);
    // ANGLE16 spins are whole numbers: 0.104 units show as 0, 0.52 as 1.
    b.angularMomentum = VECTOR4{0.00001f * b.inertia, 0.00005f * b.inertia, -0.00005f * b.inertia, 0.0f};
    BallBody_Integrate(&b, &b, 0.0f, 0, 1);
    EXPECT_EQ(b.spin.x, 0.0f);
    EXPECT_EQ(b.spin.y, 1.0f);
    EXPECT_EQ(b.spin.z, -1.0f);
}

// With the last argument set, the step is a look ahead: position and velocity are those of the
// later moment, but momenta and orientation remain those of the start. Integrating onward from
// such a result would begin with the old momentum.
TEST(BallBody, ABallisticJumpLeavesTheStartMomentumAlone)
{
    alignas(16) BALL_BODY b{}, jump{};
    BallBodyFixture_Place(&b, {0.0f, 200.0f, 0.0f, 1.0f}, {0.0f, 300.0f, 100.0f, 0.0f});
    b.spin = VECTOR4{8192.0f, 0.0f, 0.0f, 0.0f};
    BallBody_SyncFromCm(&b);
    BallBody_IntegrateGravity(&jump, &b, 1.0f, 1);
    EXPECT_FLOAT_EQ(jump.momentum.y, b.momentum.y) << "the momenta are not written back";
    EXPECT_EQ(jump.orientation.w, b.orientation.w) << "nor the orientation";
    EXPECT_NEAR(jump.velocity.y, 300.0f - 975.36f, 1e-3f) << "but the velocity is";
    const VECTOR4 at = BallBody_BallisticPositionAt(&b, 1.0f);
    EXPECT_NEAR(at.y, jump.position.y, 1e-3f);
    EXPECT_NEAR(at.z, 300.0f - 200.0f, 1e-3f);
}

// From 2 m at 3 m/s upward, the height of 1 m is crossed at about -0.240 s and 0.855 s. The first
// root lies in the past, so the next crossing is the second. The apex is near 2.46 m, which puts 5
// m out of reach.
TEST(BallBody, TimesAtAHeight)
{
    alignas(16) BALL_BODY b{};
    BallBodyFixture_Place(&b, {0.0f, 200.0f, 0.0f, 1.0f}, {0.0f, 300.0f, 0.0f, 0.0f});
    float first = -1.0f, second = -1.0f, next = -1.0f;
    // Above 1 m and rising: the crossing ahead is the descent through it.
    ASSERT_TRUE(BallBody_NextTimeAtHeight(&b, 1.0f, &next));
    ASSERT_TRUE(BallBody_TimesAtHeight(&b, 1.0f, &first, &second));
    EXPECT_LT(first, 0.0f);
    EXPECT_FLOAT_EQ(next, second);
    EXPECT_NEAR(2.0f + 3.0f * next - 4.8768f * next * next, 1.0f, 1e-4f);
    // A height it never reaches: the apex time and no next time.
    EXPECT_FALSE(BallBody_TimesAtHeight(&b, 5.0f, &first, &second));
    EXPECT_NEAR(first, 3.0f / 9.7536f, 1e-5f);
    EXPECT_FALSE(BallBody_NextTimeAtHeight(&b, 5.0f, &next));
    EXPECT_NEAR(Ball_RiseSpeed(1.0f), std::sqrt(19.5072f), 1e-5f);
}

// Ends are given in metres and the position is read back in centimetres. Covering 3 m and 6 m in
// 1.2 s takes 2.5 and 5 m/s, and the rise of 1.05 m against gravity takes about 6.73 m/s upward.
TEST(BallBody, ALaunchForATimeReachesItsEnd)
{
    alignas(16) BALL_BODY b{};
    BallBodyFixture_Place(&b, {0.0f, 200.0f, 0.0f, 1.0f});
    const VECTOR4 start = b.positionMetres, end{3.0f, 3.05f, 6.0f, 1.0f};
    BallBody_SetLaunchForTime(&b, &start, &end, 1.2f);
    const VECTOR4 at = BallBody_BallisticPositionAt(&b, 1.2f);
    EXPECT_NEAR(at.x, 300.0f, 1e-2f);
    EXPECT_NEAR(at.y, 305.0f, 1e-2f);
    EXPECT_NEAR(at.z, 600.0f, 1e-2f);
    EXPECT_NEAR(b.momentum.x, b.velocityMetres.x * BALL_MASS, 1e-6f);
    const VECTOR4 kept = b.velocityMetres;
    // NaN is listed because it compares false with everything, so a plain test for t <= 0 would
    // let it through.
    for (float t : {0.0f, -1.0f, std::nanf("")}) {
        BallBody_SetLaunchForTime(&b, &start, &end, t);
        EXPECT_EQ(b.velocityMetres.x, kept.x) << "a flight of no time is no launch: " << t;
    }
}

TEST(BallBody, BackspinTurnsAboutTheAxisAcrossTheThrow)
{
    const VECTOR4 from{0.0f, 2.0f, 0.0f, 1.0f}, toX{5.0f, 3.0f, 0.0f, 1.0f}, up{0.0f, 5.0f, 0.0f, 1.0f};
    VECTOR4 spin{};
    BallBody_SetBackspin(&spin, &from, &toX, 6.0f);
    EXPECT_FLOAT_EQ(spin.z, 6.0f) << "a throw along +x spins about +z, against the roll";
    EXPECT_FLOAT_EQ(spin.x, 0.0f);
    EXPECT_FLOAT_EQ(spin.y, 0.0f);
    // The vector still holds the spin of the first throw, so a length of zero shows that it is
    // overwritten and not merely left alone.
    BallBody_SetBackspin(&spin, &from, &up, 6.0f);
    EXPECT_FLOAT_EQ(Length(spin), 0.0f) << "straight up there is no axis across";
}

// The centimetre side is the source here: 50 cm/s becomes 0.5 m/s times the mass, and 65536 spin
// units make one full turn, 2 pi radians a second.
TEST(BallBody, SyncsCarryTheCentimetreValuesIntoTheMetreOnes)
{
    alignas(16) BALL_BODY b{};
    BallBody_InitMass(&b);
    b.position = VECTOR4{120.0f, 80.0f, -40.0f, 1.0f};
    b.velocity = VECTOR4{50.0f, 0.0f, -25.0f, 0.0f};
    b.spin = VECTOR4{0.0f, 65536.0f, 0.0f, 0.0f};
    b.orientation = QUATERNION{0.0f, 1.0f, 0.0f, 0.0f};
    BallBody_SyncPositionFromCm(&b);
    BallBody_SyncFromCm(&b);
    EXPECT_FLOAT_EQ(b.positionMetres.x, 1.2f);
    EXPECT_FLOAT_EQ(b.positionMetres.w, 1.0f);
    EXPECT_EQ(b.integratorOrientation.x, 1.0f);
    EXPECT_FLOAT_EQ(b.momentum.x, 0.5f * BALL_MASS);
    EXPECT_NEAR(b.spinRadians.y, 6.2831855f, 1e-4f) << "one turn a second";
    EXPECT_NEAR(b.angularMomentum.y, b.inertia * b.spinRadians.y, 1e-9f);
    const VECTOR4 spin{1.4f, -2.6f, 3.5f, 0.0f};
    // Rounds to whole units first and derives the angular momentum from the rounded value, so the
    // z part follows from 4 and not from 3.5. Both sides therefore describe the same spin.
    BallBody_SetSpinAngle16(&b, &spin);
    EXPECT_EQ(b.spin.x, 1.0f);
    EXPECT_EQ(b.spin.y, -3.0f) << "halves away from zero";
    EXPECT_EQ(b.spin.z, 4.0f);
    EXPECT_NEAR(b.angularMomentum.z, b.inertia * 4.0f * BALL_ANGLE_TO_RADIANS, 1e-12f);
}

std::vector<uint32_t> g_blocks;
// The number of requests that succeed before the rest are refused. The default is too large to
// reach. It and g_blocks outlast a case, so each case that installs these functions sets both
// first.
int32_t g_refuseFrom = 1 << 30;
void* Allocate(uint32_t size)
{
    g_blocks.push_back(size);
    if (static_cast<int32_t>(g_blocks.size()) > g_refuseFrom) return nullptr;
    // aligned_alloc wants a size that is a multiple of the alignment, so 100 bytes are rounded up
    // to 112.
    return std::aligned_alloc(16, (size + 15u) & ~15u);
}
void Release(void* block) { std::free(block); }

TEST_F(BallBodies, EveryBallRestsAtTheCourtCentreAndTheBodiesPastTenShareOneBlock)
{
    g_blocks.clear();
    g_refuseFrom = 1 << 30;
    Ball_SetHeapFunctions(Allocate, Release);
    ASSERT_EQ(Ball_CreatePool(14), 14);
    // Set to a wrong value on purpose, so that the checks below show Ball_InitBodies going back to
    // 1 before it derives inertia and hand offsets.
    Ball_SetScale(2.0f);
    Ball_InitBodies();
    // The pool's block, the bodies' block, then the ball tracks' for actors past ten, if any.
    ASSERT_GE(g_blocks.size(), 2u) << "the pool's block and the bodies' block";
    EXPECT_EQ(g_blocks[1], 4u * sizeof(BALL_BODY));
    EXPECT_EQ(Ball_GetScale(), 1.0f);
    int32_t n = 0;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b), ++n) {
        ASSERT_NE(b->physics, nullptr) << n;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(b->physics) % 16u, 0u) << "bodies are 16-byte aligned";
        EXPECT_EQ(b->physics->position.x, 0.0f);
        EXPECT_FLOAT_EQ(b->physics->position.y, 11.811f);
        EXPECT_FLOAT_EQ(b->physics->positionMetres.y, 0.11811f);
        EXPECT_EQ(b->physics->orientation.w, 1.0f);
        EXPECT_EQ(b->physics->mass, BALL_MASS);
        // The inertia of a thin hollow sphere, two thirds of mass times radius squared, about
        // 0.0058 for a radius of 0.11811 m.
        EXPECT_NEAR(b->physics->inertia, 0.6237f * 2.0f / 3.0f * 0.11811f * 0.11811f, 1e-7f);
    }
    EXPECT_EQ(n, 14);
    ASSERT_NE(BallTrack_GetRecord(0), nullptr);
    EXPECT_FLOAT_EQ(BallTrack_GetRecord(0)->handOffset20.y, -15.8f) << "the tracks take the hand offsets of the reset scale";
}

// Twelve balls need two bodies from the heap. The list runs newest first, so the two left without
// one are the oldest, and they are frozen. Code that walks the list must therefore be ready for a
// null physics pointer.
TEST_F(BallBodies, ARefusedBlockLeavesTheBallsPastTenFrozenWithoutABody)
{
    g_blocks.clear();
    g_refuseFrom = 1;  // the pool's block, then nothing more
    Ball_SetHeapFunctions(Allocate, Release);
    ASSERT_EQ(Ball_CreatePool(12), 12);
    Ball_InitBodies();
    int32_t n = 0, bodiless = 0;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b), ++n) {
        if (b->physics != nullptr) continue;
        ++bodiless;
        EXPECT_NE(b->flags & BALL_FLAG_FROZEN, 0u) << n;
        EXPECT_GE(n, 10) << "the first ten in list order keep the static bodies";
    }
    EXPECT_EQ(bodiless, 2);
}

// Zero, negative, NaN and infinite scales change nothing, neither the stored scale nor the
// inertia, so a bad value cannot spoil the inverse inertia.
TEST_F(BallBodies, ScalesThatAreNoSizeAreRefused)
{
    ASSERT_EQ(Ball_CreatePool(1), 1);
    Ball_InitBodies();
    BALL_BODY* b = Ball_GetGameBall()->physics;
    const float inertia = b->inertia;
    for (float s : {0.0f, -1.0f, std::nanf(""), INFINITY}) {
        Ball_SetScale(s);
        EXPECT_EQ(Ball_GetScale(), 1.0f) << s;
        EXPECT_EQ(b->inertia, inertia) << s;
    }
    Ball_SetScale(0.5f);
    EXPECT_EQ(Ball_GetScale(), 0.5f);
    // Half the radius gives a quarter of the inertia, which means that the mass stays the same
    // when the ball is scaled.
    EXPECT_NEAR(b->inertia, inertia / 4.0f, 1e-9f);
    EXPECT_NEAR(b->invInertia * b->inertia, 1.0f, 1e-6f);
}

}  // namespace
