#include "basketball/code/ai/shotchance.h"

#include <cmath>

#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/gamemath.h"
#include "common/code/standins/drills.h"
#include "common/code/standins/moves.h"

namespace {

constexpr float kContestThresholds[] = {0.0f, 0.5f, 1.0f, 1.5f};
static_assert(sizeof(kContestThresholds) / sizeof(kContestThresholds[0]) == 4);
constexpr float kShotBands[] = {152.4f, 426.72f, 731.52f};
static_assert(sizeof(kShotBands) / sizeof(kShotBands[0]) == 3);

constexpr int32_t kDifficulties = 5;
constexpr int32_t kWindowClasses = 8;
// Release windows w1, w2, w3 in seconds by difficulty.
constexpr float kReleaseWindows[3][kDifficulties] = {
    {0.06f, 0.06f, 0.04f, 0.03f, 0.02f},
    {0.13f, 0.13f, 0.1f, 0.08f, 0.06f},
    {0.2f, 0.2f, 0.15f, 0.12f, 0.09f},
};
constexpr float kReleaseMultipliers[kDifficulties][kWindowClasses] = {
    {1.0f, 0.95f, 0.98f, 1.0f, 1.02f, 1.0f, 0.98f, 0.95f},
    {1.0f, 0.92f, 0.95f, 1.0f, 1.03f, 1.0f, 0.95f, 0.92f},
    {1.0f, 0.9f, 0.95f, 1.0f, 1.05f, 1.0f, 0.95f, 0.9f},
    {1.0f, 0.8f, 0.9f, 1.0f, 1.07f, 1.0f, 0.9f, 0.8f},
    {1.0f, 0.6f, 0.8f, 1.0f, 1.1f, 1.0f, 0.8f, 0.6f},
};
constexpr CURVE_KEY kDrillReleaseCurve[] = {{-0.15f, 0.5f}, {-0.08f, 0.75f}, {-0.04f, 1.0f},
                                            {-0.02f, 10.0f}, {0.02f, 10.0f}, {0.04f, 1.0f}};
constexpr uint32_t kDrillReleaseCurveFlag = 32;

constexpr RESPONSE_CURVE kTimeKnots[3] = {
    {0.0f, 0.5f, 1.0f, 12.0f, 17.0f, 24.0f},
    {0.0f, 0.5f, 1.0f, 8.0f, 14.0f, 20.0f},
    {0.0f, 0.5f, 1.0f, 6.0f, 8.0f, 16.0f},
};

// Rating knots, then the values of contest levels 0 to 3 at those knots.
struct SHOT_CURVE_GROUP_ROW {
    float knots[3];
    float levels[4][3];
};
constexpr SHOT_CURVE_GROUP_ROW kGroups[SHOT_GROUP_COUNT] = {
    {{60, 80, 99}, {{0.88f, 0.92f, 0.98f}, {0.45f, 0.6f, 0.7f}, {0.22f, 0.32f, 0.42f}, {0.12f, 0.25f, 0.3f}}},
    {{60, 80, 99}, {{0.75f, 0.85f, 0.9f}, {0.4f, 0.55f, 0.65f}, {0.2f, 0.3f, 0.4f}, {0.1f, 0.22f, 0.32f}}},
    {{50, 75, 95}, {{0.4f, 0.65f, 0.8f}, {0.2f, 0.45f, 0.6f}, {0.1f, 0.25f, 0.35f}, {0.05f, 0.2f, 0.3f}}},
    {{50, 75, 99}, {{0.1f, 0.45f, 0.6f}, {0.07f, 0.3f, 0.4f}, {0.05f, 0.2f, 0.3f}, {0.03f, 0.1f, 0.2f}}},
    {{60, 80, 99}, {{0.95f, 0.98f, 0.99f}, {0.55f, 0.7f, 0.85f}, {0.3f, 0.45f, 0.55f}, {0.15f, 0.25f, 0.3f}}},
};

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

float GroupCurve(int32_t group, int32_t level, float rating)
{
    const SHOT_CURVE_GROUP_ROW& row = kGroups[group];
    RESPONSE_CURVE curve = {row.knots[0], row.knots[1], row.knots[2],
                            row.levels[level][0], row.levels[level][1], row.levels[level][2]};
    return AI_EvalCurve(&curve, rating);
}

int32_t CurrentDifficulty()
{
    int32_t level = Game_GetSkillLevel();
    return level < 0 ? 0 : (level >= kDifficulties ? kDifficulties - 1 : level);
}

}  // namespace

float AI_GetShotChanceByDistance(float d, float c0, float c1, float c2, float c3, float c4)
{
    if (d <= 213.36f) return c0;
    if (d <= 457.2f) return c0 + (c1 - c0) * ((d - 213.36f) / 243.84001f);
    if (d <= 701.04f) {
        float h = (d - 457.2f) / 243.83997f;
        return c1 + (c2 - c1) * (h * h);
    }
    if (d < 1158.24f) {
        float h;
        if (d < 746.76f)
            h = 0.0f;
        else if (d < 853.44f)
            h = (d - 746.76f) * 0.5f / 106.68f;
        else
            h = (d - 853.44f) * 0.5f / 304.8f + 0.5f;
        return c2 + (c3 - c2) * h;
    }
    if (d < 2438.4f) {
        float h = (d - 1158.24f) / 1280.16f;
        return c3 + (c4 - c3) * (h > 0.0f ? h : 0.0f);
    }
    return c4;
}

int32_t AI_RatingToShotPercent(int32_t type, int32_t rating)
{
    if (type < 0 || type > 2) return rating;
    // The level-1 curves of the close, medium and three groups.
    return Math_RoundToInt(100.0f * GroupCurve(SHOT_GROUP_CLOSE + type, 1, static_cast<float>(rating)));
}

float AI_DistanceCurve5(float d, float p0, float p1, float p2, float p3)
{
    const CURVE_KEY keys[] = {{152.4f, p0}, {426.72f, p1}, {731.52f, p2}, {784.86f, p2}, {1158.24f, p3}};
    return Math_InterpolateKeys(keys, 5, d);
}

float AI_DistanceCurve5Alt(float d, float p0, float p1, float p2, float p3)
{
    return AI_DistanceCurve5(d, p0, p1, p2, p3);
}

int32_t Shot_GetBand(float d) { return d < 426.72f ? 0 : 1; }

int32_t Shot_GetBandOfRecord(const float* record, float x) { return record[1] < x ? 0 : 1; }

float Shot_LerpInBand(int32_t band, float x, float lo, float hi)
{
    band = band < 0 ? 0 : (band > 1 ? 1 : band);
    float start = kShotBands[band];
    float end = kShotBands[band + 1];
    return lo + (Clamp(x, start, end) - start) * (hi - lo) / (end - start);
}

int32_t Shot_BandToRatingSlot(int32_t band, int32_t longFlag)
{
    if (band < 2) return band < 0 ? 0 : band;
    return longFlag ? 3 : 2;
}

int32_t Shot_ClassifyContest(float x)
{
    if (x < 0.5f) return 0;
    if (x < 1.0f) return 1;
    return 2;
}

void Shot_GetTimeKnots(float s, float* k0, float* k1, float* k2)
{
    *k0 = AI_EvalCurve(&kTimeKnots[0], s);
    *k1 = AI_EvalCurve(&kTimeKnots[1], s);
    *k2 = AI_EvalCurve(&kTimeKnots[2], s);
}

float AI_EvalScaledCurve3(const SCALED_CURVE_INPUT* input, float a, float b, float c)
{
    float k0, k1, k2;
    Shot_GetTimeKnots(input->s, &k0, &k1, &k2);
    float x = input->x;
    if (x >= k0) return a;
    if (x <= k2) return c;
    // The first segment whose lower knot lies below x.
    if (k1 < x) return b + (x - k1) * (a - b) / (k0 - k1);
    return c + (x - k2) * (b - c) / (k1 - k2);
}

float Shot_EvalContestRamp(int32_t group, float rating, float g)
{
    if (group < 0 || group >= SHOT_GROUP_COUNT) return 0.0f;
    int32_t level = Shot_ClassifyContest(g);
    RESPONSE_RAMP ramp = {kContestThresholds[level], kContestThresholds[level + 1], GroupCurve(group, level, rating),
                          GroupCurve(group, level + 1, rating)};
    float x = Clamp(g, ramp.x0, ramp.x1);
    return AI_EvalRamp(&ramp, x);
}

int32_t AI_ClassifyReleaseTiming(COURT_ACTOR* actor, float offset)
{
    if (!Shot_IsReleaseJudged(actor)) return 0;
    int32_t level = CurrentDifficulty();
    float w1 = kReleaseWindows[0][level];
    float w2 = kReleaseWindows[1][level];
    float w3 = kReleaseWindows[2][level];
    if (offset < -w3) return 1;
    if (offset < -w2) return 2;
    if (offset < -w1) return 3;
    if (offset <= w1) return 4;
    if (offset <= w2) return 5;
    if (offset <= w3) return 6;
    return 7;
}

float Shot_GetReleaseMultiplier(COURT_ACTOR* actor, int32_t windowClass, float offset)
{
    if (!Shot_IsReleaseJudged(actor)) return 1.0f;
    if (Drill_HasFlags(kDrillReleaseCurveFlag)) return Math_InterpolateKeys(kDrillReleaseCurve, 6, offset);
    if (windowClass < 0 || windowClass >= kWindowClasses) return 1.0f;
    return kReleaseMultipliers[CurrentDifficulty()][windowClass];
}

float AI_Max3(float a, float b, float c)
{
    float m = a > b ? a : b;
    return m > c ? m : c;
}

ANGLE16 AI_GetVectorHeading(const VECTOR4* vector) { return Math_Atan2ToAngle(vector->x, vector->z); }
