// Shot planning: the release clamp out of the board and the ring, the launch-angle tables, the
// outcome chances by distance and make probability, the bank draws and the aim regions.
#include "basketball/code/ai/shotplan.h"

#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "core/random.h"
#include "tests/basketball/ai/ball_body_fixture.h"

namespace {

// Body positions are in centimetres. kR is how far the board's face and the ring are grown before
// a release point is tested against them, and the far ring lies at -kRingZ.
constexpr float kR = 11.811f;
constexpr float kRingZ = 1272.54f;

// Shot_ClampRelease takes metres and changes the point in place, so the case is scaled down for
// the call and back up for the checks.
VECTOR4 Clamped(VECTOR4 cm)
{
    VECTOR4 m{cm.x / 100.0f, cm.y / 100.0f, cm.z / 100.0f, 1.0f};
    Shot_ClampRelease(&m);
    return VECTOR4{m.x * 100.0f, m.y * 100.0f, m.z * 100.0f, 1.0f};
}

float FlatFromRing(const VECTOR4& p, float side)
{
    const float dz = p.z - side * kRingZ;
    return std::sqrt(p.x * p.x + dz * dz);
}

TEST(ShotClamp, ReleasePointsMoveOutOfTheBoardAndTheRingOnly)
{
    struct CASE {
        const char* what;
        VECTOR4 in;
        VECTOR4 out;  // x < -1e4: check the distance from the ring instead
        float ringDistance;
    };
    // 11.811 + 24.130001 + 0.001 = 35.942 cm to the side. A release at x = 5 must end at +35.942
    // and one at x = -5 at -35.942, so the sign of x picks the side.
    const float clear = kR + 24.130001f + 0.001f;
    const CASE kCases[] = {
        {"inside the board: 0.001 cm in front of its grown face", {10.0f, 330.0f, 1313.0f, 1}, {10.0f, 330.0f, 1310.64f - kR - 0.001f, 1}, 0},
        {"inside the far board", {-10.0f, 330.0f, -1313.0f, 1}, {-10.0f, 330.0f, -(1310.64f - kR - 0.001f), 1}, 0},
        {"high over the ring: left alone", {0.0f, 330.0f, kRingZ, 1}, {0.0f, 330.0f, kRingZ, 1}, 0},
        {"low beyond the ring line: out to the side", {5.0f, 250.0f, 1280.0f, 1}, {clear, 250.0f, 1280.0f, 1}, 0},
        {"low beyond the ring line, the other side", {-5.0f, 250.0f, 1280.0f, 1}, {-clear, 250.0f, 1280.0f, 1}, 0},
        {"low short of the ring: radially out", {20.0f, 250.0f, kRingZ - 10.0f, 1}, {-1e5f, 0, 0, 0}, kR + 29.21f},
        {"low short of the far ring", {-20.0f, 250.0f, -(kRingZ - 10.0f), 1}, {-1e5f, 0, 0, 0}, kR + 29.21f},
        {"far out: left alone", {100.0f, 200.0f, 600.0f, 1}, {100.0f, 200.0f, 600.0f, 1}, 0},
    };
    for (const CASE& k : kCases) {
        const VECTOR4 got = Clamped(k.in);
        // The radial cases list no fixed point. From x = 20 and 10 short of the ring the distance
        // is sqrt(500) = 22.36 cm, and it must grow to 11.811 + 29.21 = 41.021 cm.
        if (k.out.x < -1e4f) {
            EXPECT_NEAR(FlatFromRing(got, k.in.z < 0.0f ? -1.0f : 1.0f), k.ringDistance, 0.01f) << k.what;
            // x over z, both measured from the ring centre, is the slope of the push: 20 / -10 =
            // -2 before and after. A clamp that moved the point in x alone could reach the right
            // distance and still fail here.
            EXPECT_NEAR(got.x / (got.z - (k.in.z < 0 ? -kRingZ : kRingZ)), k.in.x / (k.in.z - (k.in.z < 0 ? -kRingZ : kRingZ)), 1e-3f)
                << k.what << ": along the same line from the ring";
            EXPECT_FLOAT_EQ(got.y, k.in.y);
            continue;
        }
        EXPECT_NEAR(got.x, k.out.x, 0.005f) << k.what;
        EXPECT_NEAR(got.y, k.out.y, 0.005f) << k.what;
        EXPECT_NEAR(got.z, k.out.z, 0.005f) << k.what;
    }
}

TEST(ShotLaunchAngle, TheTablesByDistanceHeightAndKind)
{
    struct CASE {
        const char* what;
        VECTOR4 release;  // m
        int32_t kind, bank, close;
        float degreesAbove;
    };
    const VECTOR4 ring{0.0f, 3.0416498f, 12.7254f, 1.0f};
    // Beside the ring the bank angle follows the 0.381 m gap to the board, not the 1.5 m to the
    // ring: 70 - 0.081 / 0.3 * 5 = 68.65 degrees.
    const CASE kCases[] = {
        {"normal, 22 ft low", {0.0f, 2.0f, 12.7254f - 6.7056f, 1}, 0, 0, 0, 45.0f},
        {"normal, high kind inside its band", {0.0f, 2.0f, 12.7254f - 5.0f, 1}, 1, 0, 0, 50.0f},
        {"normal, flat kind", {0.0f, 2.0f, 12.7254f - 5.0f, 1}, 2, 0, 0, 40.0f},
        {"normal, high kind past its band", {0.0f, 2.0f, 12.7254f - 10.0f, 1}, 1, 0, 0, 45.0f - 2.6f / 4.6f * 5.0f},
        {"normal, under the ring and above it", {0.0f, 3.048f + 0.5f, 12.7254f - 0.4f, 1}, 0, 0, 0, 55.0f},
        {"close, level with the ring", {0.0f, 3.048f, 12.7254f - 1.0f, 1}, 0, 0, 1, 50.0f},
        {"bank from the side: the table at its distance", {3.0f, 2.0f, 12.7254f - 2.0f, 1}, 0, 1, 0, 38.0f + (3.6056f - 7.4f) / 5.4f * 2.0f + 2.0f},
        {"bank beside the ring: the board is nearer", {1.5f, 2.0f, 12.7254f, 1}, 0, 1, 0, 70.0f + (0.381f - 0.3f) / 0.3f * (65.0f - 70.0f)},
        {"beyond the last row", {0.0f, 2.0f, 12.7254f - 30.0f, 1}, 0, 0, 0, 35.0f},
    };
    for (const CASE& k : kCases) {
        const float dx = ring.x - k.release.x, dz = ring.z - k.release.z;
        const float d = std::sqrt(dx * dx + dz * dz);
        float e = k.degreesAbove;
        // A bank from 1.8288 m or more to the side gets its expectation from the measured
        // distance. For x = 3 and 2 m short of the ring, d is 3.6056 m, so e = 40 - 1.6056 * 2 /
        // 5.4 = 39.41 degrees.
        if (k.bank && std::fabs(k.release.x) >= 1.8288f) {
            // 2 m to 7.4 m on the bank table: 40 to 38 degrees.
            e = 40.0f + (d - 2.0f) * (38.0f - 40.0f) / 5.4f;
        }
        // The cases give degrees above the floor, while Shot_LaunchAngle answers from the
        // vertical, so 50 degrees up is compared as 40. The match is exact, with no tolerance.
        EXPECT_EQ(Shot_LaunchAngle(&ring, &k.release, k.kind, k.bank, k.close), Math_DegreesToAngle(90.0f - e)) << k.what;
    }
}

TEST(ShotOutcomeChance, SwishAndCleanMissCurvesInterpolateBetweenTheirDistances)
{
    struct CASE {
        const SHOT_CHANCE_CURVES* curves;
        float distance, p, chance;
    };
    // Between two distances the chance runs in a straight line: at 200 cm a swish gets 0.95 -
    // 78.08 / 304.8 * 0.15 = 0.9116. The make probability counts too: at 121.92 cm p = 1 gives
    // 0.95 and p = 0.25 gives 0.35.
    const CASE kCases[] = {
        {&Shot_SwishCurves, 121.92f, 1.0f, 0.95f},
        {&Shot_SwishCurves, 426.72f, 1.0f, 0.8f},
        {&Shot_SwishCurves, 200.0f, 1.0f, 0.95f + (200.0f - 121.92f) / 304.8f * (0.8f - 0.95f)},
        {&Shot_SwishCurves, 50.0f, 1.0f, 0.95f},  // clamped at the near end
        {&Shot_SwishCurves, 121.92f, 0.25f, 0.35f},
        {&Shot_SwishCurves, 5000.0f, 1.0f, 0.05f},  // and the far one
        {&Shot_CleanMissCurves, 731.52f, 0.0f, 0.3f},
        {&Shot_CleanMissCurves, 975.36f, 0.0f, 0.375f},
        {&Shot_CleanMissCurves, 2438.4f, 1.0f, 0.4f},
    };
    for (const CASE& k : kCases)
        EXPECT_NEAR(Shot_OutcomeChance(k.curves, k.distance, k.p), k.chance, 1e-5f) << k.distance << " " << k.p;
    // NaN compares false with every number, so a plain range clamp can let it through to the
    // lookup; the chance must still come out finite.
    EXPECT_TRUE(std::isfinite(Shot_OutcomeChance(&Shot_SwishCurves, NAN, 0.5f))) << "a distance that is not a number";
}

// Fixture around the one shared plan behind Shot_GetPlan: PlanFrom fills it from a ball placed on
// the court, and the tests then decide outcomes on it or overwrite its fields.
class ShotPlanning : public BALL_POOL_TEST {
protected:
    void PlanFrom(float x, float z, float side = 1.0f, int32_t bank = 0)
    {
        BallBodyFixture_Place(body, {x, 220.0f, z, 1.0f});
        Shot_Plan(ball, nullptr, side < 0 ? -1 : 1, SHOT_KIND_PLAIN, bank, 0, 0);
    }
    // How often the outcome comes out as code when decided n times.
    double Rate(int32_t made, float p, int32_t code, int32_t n = 4000)
    {
        int32_t hits = 0;
        for (int32_t i = 0; i < n; ++i) {
            // A plan with bank set comes out as a bank whatever is drawn, so the flag is cleared
            // before each decision; left set, it would decide the following draws and spoil the
            // rate.
            Shot_GetPlan()->bank = 0;
            hits += Shot_DecideOutcome(made, p) == code;
        }
        return static_cast<double>(hits) / n;
    }
};

TEST_F(ShotPlanning, TheReleaseFillsThePlanAndStartsTheSearch)
{
    PlanFrom(0.0f, kRingZ - 670.56f);
    const SHOT_PLAN* p = Shot_GetPlan();
    EXPECT_NEAR(p->distance, 670.56f, 0.01f);
    EXPECT_EQ(p->heading, 0) << "straight up the court";
    EXPECT_FLOAT_EQ(p->ringCm.y, 304.16498f);
    EXPECT_FLOAT_EQ(p->ringM.z, 12.7254f);
    EXPECT_EQ(p->searching, 1);
    EXPECT_EQ(p->code, SHOT_OUTCOME_RIM);
    EXPECT_EQ(p->trialBall.physics, &Shot_GetPlan()->trialBody) << "the template owns its body copy";
    EXPECT_FLOAT_EQ(p->trialBody.position.z, kRingZ - 670.56f);
    PlanFrom(-300.0f, -(kRingZ - 300.0f), -1.0f);
    EXPECT_FLOAT_EQ(p->ringCm.z, -kRingZ);
    // Ring minus release gives 300 across and -1272.54 + 972.54 = -300 along the court. The x
    // difference goes first, which is why a shot straight up the court has heading 0.
    EXPECT_EQ(p->heading, Math_Atan2ToAngle(300.0f, -300.0f));
}

TEST_F(ShotPlanning, AMadeShotFromTwoMetresSwishesByTheInterpolatedChance)
{
    Rand_GlobalSeed(11);
    PlanFrom(0.0f, kRingZ - 200.0f);
    // This comes to 0.9116. Over 4000 draws the standard deviation of the rate is about 0.0045, so
    // a tolerance of 0.02 leaves more than four of them, and the fixed seed makes the draws
    // repeat.
    const double expected = 0.95 + (200.0 - 121.92) / 304.8 * (0.8 - 0.95);
    EXPECT_NEAR(Rate(1, 1.0f, SHOT_OUTCOME_SWISH), expected, 0.02);
    EXPECT_NEAR(Rate(1, 1.0f, SHOT_OUTCOME_RIM), 1.0 - expected, 0.02) << "the rest goes in off the rim";
    EXPECT_EQ(Rate(1, 1.0f, SHOT_OUTCOME_CLEAN_MISS, 500), 0.0) << "a made shot never misses clean";
}

TEST_F(ShotPlanning, AMissedThreeStraightOutBanksOneTimeInTenAndFromTheCornerNever)
{
    Rand_GlobalSeed(12);
    PlanFrom(0.0f, kRingZ - 700.0f);
    EXPECT_NEAR(Rate(0, 0.0f, SHOT_OUTCOME_BANK, 8000), 0.1, 0.012);
    EXPECT_EQ(Rate(0, 0.1f, SHOT_OUTCOME_BANK, 1000), 0.0) << "the ramp is spent at p = 0.1";
    // The corner: 700 cm from the basket but within 541 cm of it along the court.
    PlanFrom(-std::sqrt(700.0f * 700.0f - 100.0f * 100.0f), kRingZ - 100.0f);
    // x is -692.8 here, so the total distance matches the straight shot above while the distance
    // along the court drops from 700 to 100 cm.
    EXPECT_NEAR(Shot_GetPlan()->distance, 700.0f, 0.05f);
    EXPECT_EQ(Rate(0, 0.0f, SHOT_OUTCOME_BANK, 2000), 0.0);
    // Heaves bank a third of the time.
    PlanFrom(0.0f, kRingZ - 1200.0f);
    EXPECT_NEAR(Rate(0, 0.0f, SHOT_OUTCOME_BANK, 6000), 0.33, 0.02);
}

TEST_F(ShotPlanning, APlannedBankAlwaysBanksAndTheOtherDecisionsStoreTheirInputs)
{
    for (float d : {150.0f, 700.0f, 2000.0f}) {
        PlanFrom(0.0f, kRingZ - d, 1.0f, 1);
        EXPECT_EQ(Shot_DecideOutcome(1, 0.5f), SHOT_OUTCOME_BANK) << d;
        EXPECT_EQ(Shot_RollOutcome(0.5f), SHOT_OUTCOME_BANK) << d;
    }
    PlanFrom(0.0f, kRingZ - 300.0f);
    Shot_ForceOutcome(SHOT_OUTCOME_SWISH, 1.0f);
    EXPECT_EQ(Shot_GetPlan()->made, 1);
    EXPECT_EQ(Shot_GetPlan()->code, SHOT_OUTCOME_SWISH);
    EXPECT_EQ(Shot_GetPlan()->bank, 0);
    // A probability that is not a number, or outside [0, 1], is held to it.
    for (float p : {NAN, -3.0f, 7.0f}) {
        Shot_RollOutcome(p);
        EXPECT_GE(Shot_GetPlan()->probability, 0.0f) << p;
        EXPECT_LE(Shot_GetPlan()->probability, 1.0f) << p;
    }
    Rand_GlobalSeed(3);
    int32_t made = 0;
    for (int32_t i = 0; i < 200; ++i) {
        // Held to 1, the 7.0 leaves no room for a miss, so all 200 rolls must come out made.
        Shot_RollOutcome(7.0f);
        made += Shot_GetPlan()->made;
    }
    EXPECT_EQ(made, 200);
    EXPECT_FLOAT_EQ(Shot_BackboardRestitution(), 0.65f);
}

TEST_F(ShotPlanning, EachOutcomeAimsInItsOwnRegionAroundTheRing)
{
    Rand_GlobalSeed(5);
    PlanFrom(0.0f, kRingZ - 500.0f);
    SHOT_PLAN* p = Shot_GetPlan();
    struct CASE {
        int32_t code, made, last;
        float rMin, rMax;
    };
    // 22.86 - 11.811 - 2 = 9.049 cm, which keeps a swish 2 cm inside the 11.049 cm where the rim
    // aims begin.
    const float swish = 22.86f - kR - 2.0f;
    const CASE kCases[] = {
        {SHOT_OUTCOME_SWISH, 1, 0, 0.0f, swish},
        {SHOT_OUTCOME_RIM, 1, 1, 0.0f, swish},  // the last try of a made shot swishes
        {SHOT_OUTCOME_RIM, 1, 0, 22.86f - kR, 30.0f},
        {SHOT_OUTCOME_RIM, 0, 0, 22.86f - kR, 41.0f},
        {SHOT_OUTCOME_BANK, 1, 0, 0.0f, 23.495f},
        {SHOT_OUTCOME_BANK, 0, 0, 23.495f - kR, 23.495f},
        {SHOT_OUTCOME_CLEAN_MISS, 0, 0, kR + 24.130001f + 2.0f, kR + 26.13f + 7.62f},
    };
    for (const CASE& k : kCases) {
        // Code and made are written straight into the plan, skipping the decision, so each row
        // tests its own region whatever the chances are.
        p->code = k.code;
        p->made = k.made;
        for (int32_t i = 0; i < 300; ++i) {
            VECTOR4 aim;
            Shot_ChooseAim(&aim, p, k.last);
            const float r = std::sqrt(aim.x * aim.x + aim.z * aim.z) * 100.0f;
            ASSERT_GE(r, k.rMin - 1e-3f) << k.code << " " << k.made;
            ASSERT_LE(r, k.rMax + 1e-3f) << k.code << " " << k.made;
            EXPECT_EQ(aim.y, 0.0f);
            if (k.code == SHOT_OUTCOME_CLEAN_MISS) {
                EXPECT_LE(aim.z, 0.0005f) << "short or wide, never long, of a shot up the court";
            }
            if (k.code == SHOT_OUTCOME_BANK && k.made == 0) {
                EXPECT_LE(aim.z, 0.0f) << "in front of the ring, toward the court";
            }
        }
    }
}

}  // namespace
