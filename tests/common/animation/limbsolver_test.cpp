/*
 * Checks the two-bone limb solver by turning a leg with the rotations it returns and looking at
 * where the knee and ankle end up. A small leg with known lengths covers reaching, straightening,
 * folding, angle limits and degenerate chains. The solver's inner form gives turns to apply at the
 * hip and knee, and the full form gives local rotations for three joints; the leg helper can run
 * both and compare their reachable flags. The four-lane form is then held against the one-limb
 * form bit by bit over random limbs.
 */
#include "common/code/animation/limbsolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/code/animation/mathutil.h"

namespace {

const QUATERNION kIdentity = {1.0f, 0.0f, 0.0f, 0.0f};

// A leg in the y-z plane bent at the knee about -x: hip at the origin, thigh of 4 straight down,
// shin of `shin` forward.
struct LEG {
    JOINT_FRAME hip, knee, ankle;
    VECTOR4 axis = {-1.0f, 0.0f, 0.0f, 0.0f};  // a positive turn about it bends the knee more
    explicit LEG(float shin = 4.0f)
    {
        hip = JOINT_FRAME{{0.0f, 0.0f, 0.0f, 1.0f}, kIdentity, kIdentity};
        knee = JOINT_FRAME{{0.0f, -4.0f, 0.0f, 1.0f}, kIdentity, kIdentity};
        ankle = JOINT_FRAME{{0.0f, -4.0f, shin, 1.0f}, kIdentity, kIdentity};
    }
    // Where the solved rotations put the knee and the ankle.
    bool Solve(const VECTOR4& target, const ANM_LIMB_LIMITS* limits, VECTOR4* newKnee, VECTOR4* newAnkle,
               QUATERNION locals[3] = nullptr)
    {
        // d1 turns the thigh about the hip and d2 adds the knee's bend; both are relative to the
        // current pose, not absolute.
        QUATERNION d1, d2, d12;
        // Here the target comes before the axis, whereas Anm_SolveTwoBoneIK takes the axis, the
        // target and then the ankle. Target and axis are both VECTOR4 pointers, so a swap would
        // still compile.
        const bool ok = Anm_SolveTwoBone(&hip.position, &knee.position, &ankle.position, &target, &axis, limits, &d1, &d2);
        const VECTOR4 upper = {knee.position.x - hip.position.x, knee.position.y - hip.position.y,
                               knee.position.z - hip.position.z, 0.0f};
        const VECTOR4 lower = {ankle.position.x - knee.position.x, ankle.position.y - knee.position.y,
                               ankle.position.z - knee.position.z, 0.0f};
        VECTOR4 u, l;
        Math_QuatRotateVector(&d1, &upper, &u);
        // The shin hangs from the thigh, so it takes both turns, while the thigh above took just
        // d1.
        Math_QuatMultiply(&d12, &d1, &d2);
        Math_QuatRotateVector(&d12, &lower, &l);
        *newKnee = VECTOR4{hip.position.x + u.x, hip.position.y + u.y, hip.position.z + u.z, 1.0f};
        *newAnkle = VECTOR4{newKnee->x + l.x, newKnee->y + l.y, newKnee->z + l.z, 1.0f};
        if (locals != nullptr) {
            const bool ik = Anm_SolveTwoBoneIK(&hip, &knee, &axis, &target, &ankle, limits, &locals[0], &locals[1],
                                               &locals[2]);
            EXPECT_EQ(ik, ok);
        }
        return ok;
    }
};

float Distance(const VECTOR4& a, const VECTOR4& b)
{
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return std::sqrt(x * x + y * y + z * z);
}

float InnerAngleDegrees(const VECTOR4& h, const VECTOR4& k, const VECTOR4& a)
{
    const VECTOR4 u = {h.x - k.x, h.y - k.y, h.z - k.z, 0.0f}, v = {a.x - k.x, a.y - k.y, a.z - k.z, 0.0f};
    const float c = (u.x * v.x + u.y * v.y + u.z * v.z) / (std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z) *
                                                        std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z));
    // Rounding can push the cosine of a straight or folded knee just past 1 either way, where acos
    // gives NaN, so it is clamped first. The factor is 180 / pi.
    return std::acos(std::fmax(-1.0f, std::fmin(1.0f, c))) * 57.29578f;
}

TEST(TwoBoneSolver, ReachesStraightensAndFolds)
{
    LEG leg;
    VECTOR4 k, a;
    struct CASE {
        const char* what;
        VECTOR4 target;
        bool reachable;
        VECTOR4 ankle;
    } cases[] = {
        {"a target at L1 + L2 straightens the leg", {0.0f, -8.0f, 0.0f, 1.0f}, true, {0.0f, -8.0f, 0.0f, 1.0f}},
        {"a target within reach", {0.0f, -5.0f, 3.0f, 1.0f}, true, {0.0f, -5.0f, 3.0f, 1.0f}},
        {"beyond reach: straight, pointing at it", {0.0f, -20.0f, 0.0f, 1.0f}, false, {0.0f, -8.0f, 0.0f, 1.0f}},
        {"beyond reach forward", {0.0f, 0.0f, 30.0f, 1.0f}, false, {0.0f, 0.0f, 8.0f, 1.0f}},
    };
    // The reach is 4 + 4 = 8 and 8 itself still counts as reachable; (0, -5, 3) is sqrt(34), about
    // 5.83, away. Farther targets return false but still give usable rotations, with the ankle 8
    // from the hip on the line to the target.
    for (const CASE& c : cases) {
        EXPECT_EQ(leg.Solve(c.target, nullptr, &k, &a), c.reachable) << c.what;
        EXPECT_NEAR(Distance(a, c.ankle), 0.0f, 2e-3f) << c.what;
        EXPECT_NEAR(Distance(k, leg.hip.position), 4.0f, 1e-4f) << c.what << ": the thigh keeps its length";
    }
}

TEST(TwoBoneSolver, NearerThanTheBonesDifferenceFoldsAndFails)
{
    // A thigh of 4 and a shin of 2 cannot bring the ankle nearer than 2, and the target is 1 away.
    LEG leg(2.0f);
    VECTOR4 k, a;
    EXPECT_FALSE(leg.Solve({0.0f, -1.0f, 0.0f, 1.0f}, nullptr, &k, &a));
    EXPECT_NEAR(Distance(a, leg.hip.position), 2.0f, 1e-3f) << "folded completely: |L1 - L2| from the hip";
    EXPECT_NEAR(InnerAngleDegrees(leg.hip.position, k, a), 0.0f, 0.5f);
}

TEST(TwoBoneSolver, TheCurrentAnkleGivesBackTheInputRotations)
{
    LEG leg;
    // Only local is turned; the hip's other rotation stays the identity, so the solver must carry
    // the parent's turn through to give local back unchanged.
    leg.hip.local = QUATERNION{0.9238795f, 0.3826834f, 0.0f, 0.0f};  // the parent turned back by 45 degrees
    VECTOR4 k, a;
    QUATERNION locals[3];
    EXPECT_TRUE(leg.Solve(leg.ankle.position, nullptr, &k, &a, locals));
    // Half-angle roots of cosines next to 1 leave a few thousandths of a degree.
    EXPECT_NEAR(Distance(a, leg.ankle.position), 0.0f, 5e-3f);
    const QUATERNION want[3] = {leg.hip.local, leg.knee.local, leg.ankle.local};
    for (int i = 0; i < 3; ++i) {
        // q and -q are the same rotation, so the size of the dot product is compared with 1, not
        // the parts one by one.
        const float d = locals[i].w * want[i].w + locals[i].x * want[i].x + locals[i].y * want[i].y + locals[i].z * want[i].z;
        EXPECT_NEAR(std::fabs(d), 1.0f, 1e-5f) << "joint " << i;
    }
}

TEST(TwoBoneSolver, LimitBHoldsAThirtyDegreeKneeAtThirtyEight)
{
    LEG leg;
    // Law of cosines with both bones 4: 16 + 16 - 2 * 4 * 4 * cos 30 gives a distance of about
    // 2.07, where the inner angle is 30. The target lies at that distance, as 0.8 and 0.6 make a
    // unit direction.
    const float reach30 = std::sqrt(32.0f - 32.0f * std::cos(30.0f / 57.29578f));
    VECTOR4 k, a;
    EXPECT_FALSE(leg.Solve({0.0f, -reach30 * 0.8f, reach30 * 0.6f, 1.0f}, Anm_GetLimbLimitB(), &k, &a));
    EXPECT_NEAR(InnerAngleDegrees(leg.hip.position, k, a), 38.0f, 0.1f);
    EXPECT_TRUE(leg.Solve({0.0f, -reach30 * 0.8f, reach30 * 0.6f, 1.0f}, nullptr, &k, &a)) << "no limits: 30 degrees";
    EXPECT_NEAR(InnerAngleDegrees(leg.hip.position, k, a), 30.0f, 0.1f);
    EXPECT_FLOAT_EQ(Anm_GetLimbLimitA()->minCos, 0.9335804f);
}

TEST(TwoBoneSolver, DegenerateChainsGiveFiniteRotations)
{
    struct CASE {
        const char* what;
        VECTOR4 knee, ankle, target;
    } cases[] = {
        {"zero-length thigh", {0, 0, 0, 1}, {0, -4, 0, 1}, {0, -2, 1, 1}},
        {"ankle at the hip", {0, -4, 0, 1}, {0, 0, 0, 1}, {0, -3, 0, 1}},
        {"target at the hip", {0, -4, 0, 1}, {0, -4, 4, 1}, {0, 0, 0, 1}},
        {"target straight opposite the reach", {0, -4, 0, 1}, {0, -4, 4, 1}, {0, 40, -40, 1}},
        {"everything at one point", {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}},
    };
    // Where the ankle lands is left open here, and so is the returned flag; what counts is that no
    // division by a zero length, or a turn between opposite directions, spoils the rotations,
    // which must stay unit length.
    for (const CASE& c : cases) {
        LEG leg;
        leg.knee.position = c.knee;
        leg.ankle.position = c.ankle;
        VECTOR4 k, a;
        QUATERNION locals[3];
        leg.Solve(c.target, nullptr, &k, &a, locals);
        for (const QUATERNION& q : locals) {
            EXPECT_TRUE(std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z)) << c.what;
            EXPECT_NEAR(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z, 1.0f, 1e-4f) << c.what;
        }
    }
}

// Four limbs solved side by side give each limb the one-limb solve's bits (a NaN for a NaN):
// random chains with random turns, unreachable targets both ways, the degenerate chains above,
// limits A, B and none mixed across the lanes, and lanes that repeat one limb.
TEST(TwoBoneSolver, FourLimbsSideBySideAreEachTheOneLimbSolveToTheBit)
{
    // A fixed seed gives the same limbs on each run, so a round named in a failure can be
    // replayed.
    uint32_t seed = 7u;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after few steps (the lowest just alternates), so
        // the bottom 8 are dropped.
        return seed >> 8;
    };
    // Steps of 1/100000 of the range from -range to range, both included: a draw of 150000 gives
    // 0.5 * range.
    auto value = [&](float range) { return (static_cast<float>(next() % 200001) / 100000.0f - 1.0f) * range; };
    auto point = [&](float range) { return VECTOR4{value(range), value(range), value(range), 1.0f}; };
    auto turn = [&]() {
        // Braced lists evaluate left to right, so the draws fall to the same parts with each
        // compiler; function arguments would not promise that.
        QUATERNION q = {value(1.0f), value(1.0f), value(1.0f), value(1.0f)};
        Math_QuatNormalize(&q, &q);
        return q;
    };
    // Comparing floats with == would let 0 pass for -0; their bits differ.
    auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof(u));
        return u;
    };
    const ANM_LIMB_LIMITS* const limitChoices[3] = {nullptr, Anm_GetLimbLimitA(), Anm_GetLimbLimitB()};
    // Each row is knee, ankle and target as offsets from the hip, which is why the hip is added
    // below.
    const VECTOR4 degenerate[][3] = {
        {{0, 0, 0, 1}, {0, -4, 0, 1}, {0, -2, 1, 1}},   {{0, -4, 0, 1}, {0, 0, 0, 1}, {0, -3, 0, 1}},
        {{0, -4, 0, 1}, {0, -4, 4, 1}, {0, 0, 0, 1}},   {{0, -4, 0, 1}, {0, -4, 4, 1}, {0, 40, -40, 1}},
        {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}},     {{0, -4, 0, 1}, {0, -8, 0, 1}, {0, -100, 0, 1}},
    };
    const size_t degenerateCount = sizeof(degenerate) / sizeof(degenerate[0]);
    for (int32_t round = 0; round < 3000; ++round) {
        JOINT_FRAME hip[4], knee[4], ankle[4];
        VECTOR4 axis[4], target[4];
        const ANM_LIMB_LIMITS* limits[4];
        for (int32_t i = 0; i < 4; ++i) {
            hip[i] = JOINT_FRAME{point(50.0f), turn(), turn()};
            knee[i] = JOINT_FRAME{VECTOR4{}, turn(), turn()};
            ankle[i] = JOINT_FRAME{VECTOR4{}, turn(), turn()};
            // Of 8 kinds, 0 is degenerate, 1 puts the target within 2 of the hip on each axis, 2
            // within 400, and the other five within 60.
            const uint32_t kind = next() % 8;
            if (kind == 0) {
                const VECTOR4* d = degenerate[next() % degenerateCount];
                knee[i].position = VECTOR4{hip[i].position.x + d[0].x, hip[i].position.y + d[0].y, hip[i].position.z + d[0].z, 1.0f};
                ankle[i].position = VECTOR4{hip[i].position.x + d[1].x, hip[i].position.y + d[1].y, hip[i].position.z + d[1].z, 1.0f};
                target[i] = VECTOR4{hip[i].position.x + d[2].x, hip[i].position.y + d[2].y, hip[i].position.z + d[2].z, 1.0f};
            } else {
                knee[i].position = VECTOR4{hip[i].position.x + value(40.0f), hip[i].position.y + value(40.0f),
                                           hip[i].position.z + value(40.0f), 1.0f};
                ankle[i].position = VECTOR4{knee[i].position.x + value(40.0f), knee[i].position.y + value(40.0f),
                                            knee[i].position.z + value(40.0f), 1.0f};
                // Near, within reach and far past it.
                const float reach = kind == 1 ? 2.0f : (kind == 2 ? 400.0f : 60.0f);
                target[i] = VECTOR4{hip[i].position.x + value(reach), hip[i].position.y + value(reach),
                                    hip[i].position.z + value(reach), 1.0f};
            }
            // About three in four axes are random and not brought to unit length, so both forms
            // have to treat the length alike.
            axis[i] = next() % 4 == 0 ? VECTOR4{1.0f, 0.0f, 0.0f, 0.0f}
                                      : VECTOR4{value(1.0f), value(1.0f), value(1.0f), 0.0f};
            limits[i] = limitChoices[next() % 3];
        }
        if (round % 5 == 0) {  // a lane repeating another, as the planting fills lanes it does not use
            hip[3] = hip[0];
            knee[3] = knee[0];
            ankle[3] = ankle[0];
            axis[3] = axis[0];
            target[3] = target[0];
            limits[3] = limits[0];
        }
        const JOINT_FRAME* hp[4] = {&hip[0], &hip[1], &hip[2], &hip[3]};
        const JOINT_FRAME* kp[4] = {&knee[0], &knee[1], &knee[2], &knee[3]};
        const JOINT_FRAME* ap[4] = {&ankle[0], &ankle[1], &ankle[2], &ankle[3]};
        const VECTOR4* xp[4] = {&axis[0], &axis[1], &axis[2], &axis[3]};
        const VECTOR4* tp[4] = {&target[0], &target[1], &target[2], &target[3]};
        QUATERNION hipLocal[4], kneeLocal[4], ankleLocal[4];
        bool reachable[4];
        Anm_SolveTwoBoneIK4(hp, kp, xp, tp, ap, limits, hipLocal, kneeLocal, ankleLocal, reachable);
        for (int32_t i = 0; i < 4; ++i) {
            QUATERNION want[3];
            const bool wantReachable = Anm_SolveTwoBoneIK(&hip[i], &knee[i], &axis[i], &target[i], &ankle[i], limits[i],
                                                          &want[0], &want[1], &want[2]);
            ASSERT_EQ(reachable[i], wantReachable) << "round " << round << " lane " << i;
            const QUATERNION got[3] = {hipLocal[i], kneeLocal[i], ankleLocal[i]};
            for (int32_t j = 0; j < 3; ++j) {
                const float g[4] = {got[j].w, got[j].x, got[j].y, got[j].z};
                const float w[4] = {want[j].w, want[j].x, want[j].y, want[j].z};
                for (int32_t c = 0; c < 4; ++c) {
                    // NaN bits may differ between two ways of computing it, so any NaN matches any
                    // NaN.
                    if (std::isnan(g[c]) && std::isnan(w[c])) continue;
                    ASSERT_EQ(bits(g[c]), bits(w[c])) << "round " << round << " lane " << i << " joint " << j << " part " << c;
                }
            }
        }
    }
}

}  // namespace
