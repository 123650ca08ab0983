/*
 * Turns a shooter's ratings, distance, release and nearby defenders into a probability that the
 * shot goes in, and separately into a value for comparing shots. For the make chance, each
 * opponent gets a contest score, the strongest are summed with falling weights, and that sum picks
 * a point on the rating curves of each range. The range results are then joined over distance and
 * multiplied by shot kind, release and difficulty. The release quality stored on the actor is
 * shared state: the first calculation that applies it resets it to 1, so the order of calls
 * matters. Distances are in centimetres, and angles use 65536 units to a turn.
 */
#include "basketball/code/ai/shotchance.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/shottests.h"

#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/sliderrating.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/sliders.h"
#include "basketball/code/violations.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/teamboost.h"
#include "core/maths.h"

namespace {

// Contest sums at which levels 0 to 3 of a curve group apply exactly; sums in between are
// interpolated by Shot_EvalContestRamp.
constexpr float kContestThresholds[] = {0.0f, 0.5f, 1.0f, 1.5f};
static_assert(sizeof(kContestThresholds) / sizeof(kContestThresholds[0]) == 4);
// Edges of two distance bands: 152.4 to 426.72 and 426.72 to 731.52. Shot_LerpInBand reads entry
// band + 1, so a band index must stay at 0 or 1.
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
// The column is the class from AI_ClassifyReleaseTiming: 0 is a release that is not judged and 4
// the best window. Higher difficulties spread the row wider, from 0.95 to 1.02 at level 0 and from
// 0.6 to 1.1 at level 4.
constexpr float kReleaseMultipliers[kDifficulties][kWindowClasses] = {
    {1.0f, 0.95f, 0.98f, 1.0f, 1.02f, 1.0f, 0.98f, 0.95f},
    {1.0f, 0.92f, 0.95f, 1.0f, 1.03f, 1.0f, 0.95f, 0.92f},
    {1.0f, 0.9f, 0.95f, 1.0f, 1.05f, 1.0f, 0.95f, 0.9f},
    {1.0f, 0.8f, 0.9f, 1.0f, 1.07f, 1.0f, 0.9f, 0.8f},
    {1.0f, 0.6f, 0.8f, 1.0f, 1.1f, 1.0f, 0.8f, 0.6f},
};
// The two keys at 10 form a plateau from -0.02 to 0.02. The curve is lopsided: its negative end
// falls to 0.5, while its positive end stops at 1.
constexpr CURVE_KEY kDrillReleaseCurve[] = {{-0.15f, 0.5f}, {-0.08f, 0.75f}, {-0.04f, 1.0f},
                                            {-0.02f, 10.0f}, {0.02f, 10.0f}, {0.04f, 1.0f}};
constexpr uint32_t kDrillReleaseCurveFlag = 32;

// Three x values followed by the three results there. At each x the rows descend, for example 17,
// 14 and 8 at 0.5, and the interpolations divide by the gaps between them, so edits must keep the
// rows apart and in this order.
constexpr RESPONSE_CURVE kTimeKnots[3] = {
    {0.0f, 0.5f, 1.0f, 12.0f, 17.0f, 24.0f},
    {0.0f, 0.5f, 1.0f, 8.0f, 14.0f, 20.0f},
    {0.0f, 0.5f, 1.0f, 6.0f, 8.0f, 16.0f},
};

// Rating knots, then the values of contest levels 0 to 3 at those knots.
struct SHOT_CURVE_GROUP_ROW {
    // The ratings at which the values in levels are given, in rising order.
    float knots[3];
    float levels[4][3];
};
// Indexed by the SHOT_GROUP_ values, so the row order must match that enum. Within a row the
// chance rises with rating and falls with each contest level.
constexpr SHOT_CURVE_GROUP_ROW kGroups[SHOT_GROUP_COUNT] = {
    {{60, 80, 99}, {{0.88f, 0.92f, 0.98f}, {0.45f, 0.6f, 0.7f}, {0.22f, 0.32f, 0.42f}, {0.12f, 0.25f, 0.3f}}},
    {{60, 80, 99}, {{0.75f, 0.85f, 0.9f}, {0.4f, 0.55f, 0.65f}, {0.2f, 0.3f, 0.4f}, {0.1f, 0.22f, 0.32f}}},
    {{50, 75, 95}, {{0.4f, 0.65f, 0.8f}, {0.2f, 0.45f, 0.6f}, {0.1f, 0.25f, 0.35f}, {0.05f, 0.2f, 0.3f}}},
    {{50, 75, 99}, {{0.1f, 0.45f, 0.6f}, {0.07f, 0.3f, 0.4f}, {0.05f, 0.2f, 0.3f}, {0.03f, 0.1f, 0.2f}}},
    {{60, 80, 99}, {{0.95f, 0.98f, 0.99f}, {0.55f, 0.7f, 0.85f}, {0.3f, 0.45f, 0.55f}, {0.15f, 0.25f, 0.3f}}},
};

// Builds the curve of one contest level and evaluates it at the rating. Group and level index the
// table directly, so callers must pass a valid group and a level from 0 to 3.
float GroupCurve(int32_t group, int32_t level, float rating)
{
    const SHOT_CURVE_GROUP_ROW& row = kGroups[group];
    RESPONSE_CURVE curve = {row.knots[0], row.knots[1], row.knots[2],
                            row.levels[level][0], row.levels[level][1], row.levels[level][2]};
    return AI_EvalCurve(&curve, rating);
}

// Clamped to 0 to 4 because the result indexes the per-difficulty tables directly.
int32_t CurrentDifficulty()
{
    int32_t level = Game_GetSkillLevel();
    return level < 0 ? 0 : (level >= kDifficulties ? kDifficulties - 1 : level);
}

}  // namespace

// Joins five chances into one curve over distance: c0 up to 213.36, c1 at 457.2, c2 at 701.04, c3
// at 1158.24 and c4 from 2438.4. Neighbouring pieces meet at the same value, so a small step never
// makes the chance jump.
float AI_GetShotChanceByDistance(float d, float c0, float c1, float c2, float c3, float c4)
{
    if (d <= 213.36f) return c0;
    if (d <= 457.2f) return c0 + (c1 - c0) * ((d - 213.36f) / 243.84001f);
    if (d <= 701.04f) {
        float h = (d - 457.2f) / 243.83997f;
        // Squaring keeps the chance near c1 for longer: at 579.12 h is 0.5, but only a quarter of
        // the change to c2 has happened.
        return c1 + (c2 - c1) * (h * h);
    }
    // c2 holds until 746.76, then half of the change to c3 comes within the next 106.68 and the
    // other half over the following 304.8. At 800.1 h is 0.25, at 853.44 it is 0.5.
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
    // Types other than 0 to 2 have no curve here, so the rating itself comes back as the
    // percentage.
    if (type < 0 || type > 2) return rating;
    // The level-1 curves of the close, medium and three groups.
    return Math_RoundToInt(100.0f * GroupCurve(SHOT_GROUP_CLOSE + type, 1, static_cast<float>(rating)));
}

float AI_DistanceCurve5(float d, float p0, float p1, float p2, float p3)
{
    // p2 is given twice, so the curve stays flat from 731.52 to 784.86 before it heads for p3.
    const CURVE_KEY keys[] = {{152.4f, p0}, {426.72f, p1}, {731.52f, p2}, {784.86f, p2}, {1158.24f, p3}};
    return Math_InterpolateKeys(keys, 5, d);
}

float AI_DistanceCurve5Alt(float d, float p0, float p1, float p2, float p3)
{
    return AI_DistanceCurve5(d, p0, p1, p2, p3);
}

int32_t Shot_GetBand(float d) { return d < 426.72f ? 0 : 1; }

// An x exactly on the middle edge counts as band 0 here, while Shot_GetBand puts 426.72 in band 1.
int32_t Shot_GetBandOfRecord(const float* record, float x) { return record[1] < x ? 0 : 1; }

// Clamps both the band and x, so a distance outside the band gives lo or hi rather than
// extrapolating. In band 0, x = 289.56 is the midpoint and gives the average of the two.
float Shot_LerpInBand(int32_t band, float x, float lo, float hi)
{
    band = band < 0 ? 0 : (band > 1 ? 1 : band);
    float start = kShotBands[band];
    float end = kShotBands[band + 1];
    return lo + (Math_ClampFloat(x, start, end) - start) * (hi - lo) / (end - start);
}

// Bands 0 and 1 map to themselves and a negative band to 0. From band 2 upward longFlag decides
// between slots 2 and 3.
int32_t Shot_BandToRatingSlot(int32_t band, int32_t longFlag)
{
    if (band < 2) return band < 0 ? 0 : band;
    return longFlag ? 3 : 2;
}

// Stops at 2 although there are four contest levels: the result is the lower end of a segment, and
// Shot_EvalContestRamp also reads level + 1.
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

// Gives a when x is at or above the highest knot, c at or below the lowest, and passes through b
// at the middle one. With s = 0.5 the knots are 17, 14 and 8, so x = 11 lands halfway between b
// and c.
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

// Interpolates between the curves of the two contest levels around g. With g = 0.75 the level is 1
// and the result lies midway between levels 1 and 2. Sums above 1.5 read as 1.5, and an unknown
// group gives 0.
float Shot_EvalContestRamp(int32_t group, float rating, float g)
{
    if (group < 0 || group >= SHOT_GROUP_COUNT) return 0.0f;
    int32_t level = Shot_ClassifyContest(g);
    RESPONSE_RAMP ramp = {kContestThresholds[level], kContestThresholds[level + 1], GroupCurve(group, level, rating),
                          GroupCurve(group, level + 1, rating)};
    float x = Math_ClampFloat(g, ramp.x0, ramp.x1);
    return AI_EvalRamp(&ramp, x);
}

// Sorts the offset into classes 1 to 7, from far negative to far positive, with 4 centred on zero;
// 0 means the release is not judged. At level 2 the windows are 0.04, 0.1 and 0.15, so -0.12 gives
// class 2 and 0.07 gives class 5.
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
    // The drill curve replaces the table altogether and reads the raw offset, so windowClass has
    // no effect while the drill flag is set.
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

// ---- Release quality ----

namespace {

// A rating below 50 costs a little and one of 50 costs nothing, so an actor without a game record,
// who reads as 50, is not penalised.
constexpr CURVE_KEY kReleaseSkillCurve[] = {{35.0f, 0.93f}, {45.0f, 0.97f}, {50.0f, 1.0f}};
constexpr int32_t kSliderMakeRimClose = 15;
constexpr int32_t kSliderMakeMedium = 16;
constexpr int32_t kSliderMakeThree = 17;
constexpr int32_t kSliderReleaseSuccess = 18;
constexpr int32_t kSliderCloseFinish = 19;
// Where an actor has no game record (no rated player) his ratings read as this.
constexpr int32_t kNeutralRating = 50;

typedef int32_t (*RATING_FN)(PLAYER_GAME_RECORD* record);

// Accepts a null actor, and calls the getter only with a record that exists.
int32_t RatingOf(const COURT_ACTOR* actor, RATING_FN getter)
{
    PLAYER_GAME_RECORD* record = actor != nullptr ? Actor_GetGamePlayer(actor) : nullptr;
    return record != nullptr ? getter(record) : kNeutralRating;
}

// Slider values are taken for the actor's side and are added to a chance rather than multiplied
// in, so callers clamp the sum afterwards.
float SliderOf(const COURT_ACTOR* actor, int32_t entry) { return Sliders_GetValue(entry, AI_GetSliderSide(actor)); }

// Comparisons with NaN are false, so an ordinary clamp may let one through; values are therefore
// replaced here before they are clamped.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

// Scales x by the shot quality stored on the actor and then spends that quality. A second call for
// the same shot returns x unchanged, so a caller that needs the scaled value must keep the result.
float Shot_ApplyReleaseQuality(COURT_ACTOR* actor, float x)
{
    if (actor == nullptr || !Mvs_IsShooting(actor)) return x;
    float q = Mvs_GetShotQuality(actor);
    // A quality that is not a number would poison every chance after it: it counts as none.
    if (q == 1.0f || !std::isfinite(q)) return x;
    q = Math_ClampFloat(q, 0.05f, 1.0f);
    float progress = 0.0f;
    int32_t aimsAtNobody = actor->control == nullptr || actor->control->target == nullptr;
    // With no target, the quality is softened as the shot progresses. A quality of 0.5 counts as
    // 0.525 at progress 0, 0.6375 halfway and 0.75 at the end; with a target it stays 0.5.
    if (aimsAtNobody && Mvs_GetShotProgress(actor, &progress)) {
        float f = 1.0f - 0.95f * (1.0f - q);
        float g = 1.0f - 0.5f * (1.0f - q);
        q = f + (g - f) * Math_ClampFloat(Finite(progress, 0.0f), 0.0f, 1.0f);
    }
    Mvs_SetShotQuality(actor, 1.0f);  // it applies once
    return q * x;
}

// Applies and spends the stored release quality, then scales by rating and adds the slider.
float Shot_GetReleaseSuccess(COURT_ACTOR* actor, float x)
{
    float a = Math_ClampFloat(Shot_ApplyReleaseQuality(actor, x), 0.0f, 1.0f);
    float skill = Math_InterpolateKeys(kReleaseSkillCurve, 3, static_cast<float>(RatingOf(actor, AI_GetRating05)));
    // The 0.75 floor comes before the slider, so a negative slider value can still take the result
    // lower: 0.75 with -0.1 gives 0.65.
    float d = Math_ClampFloat(skill * a, 0.75f, 1.0f);
    return Math_ClampFloat(d + SliderOf(actor, kSliderReleaseSuccess), 0.0f, 1.0f);
}

// ---- Contest ----

namespace {

// Inside inner the range term is full and beyond outer it is zero. The detour pair does the same
// for how far the defender stands off the shooter's path to the basket.
struct CONTEST_CLASS_ROW {
    float inner[2];  // at distance 0 and at 723.9
    float outer[2];
    float detourFull;
    float detourZero;
    float shorter[2];  // near and far height factors, defender 76.2 shorter
    float equal[2];
    float taller[2];  // defender 30.48 taller
};
// Indexed by contest class. In each row outer[1] is at least outer[0], and the early exit in
// Shot_ContestByDefender relies on it.
constexpr CONTEST_CLASS_ROW kContestClasses[SHOT_CONTEST_CLASSES] = {
    {{137.16f, 137.16f}, {335.28f, 335.28f}, 60.96f, 213.36f, {0.65f, 0.7f}, {1.0f, 1.0f}, {1.25f, 1.35f}},
    {{91.44f, 121.92f}, {182.88f, 243.84f}, 22.86f, 91.44f, {0.9f, 1.0f}, {1.0f, 1.0f}, {1.1f, 1.0f}},
    {{106.68f, 198.12f}, {243.84f, 335.28f}, 45.72f, 198.12f, {0.7f, 0.8f}, {1.0f, 1.0f}, {1.15f, 1.25f}},
    {{60.96f, 76.2f}, {198.12f, 243.84f}, 22.86f, 137.16f, {0.6f, 0.65f}, {1.1f, 1.15f}, {1.4f, 1.5f}},
};
constexpr float kContestFarDistance = 723.9f;

// Angle off the line to the shooter, then the factor: the keys are about 25, 55, 100 and 165
// degrees. The block curve below ends at 0.5 instead of 0, so a defender facing away still counts
// there.
constexpr CURVE_KEY kFacingCurve[] = {{4551.0f, 1.0f}, {10012.0f, 0.75f}, {18204.0f, 0.45f}, {30037.0f, 0.0f}};
constexpr CURVE_KEY kFacingCurveBlock[] = {{2731.0f, 1.02f}, {10012.0f, 0.95f}, {18204.0f, 0.75f}, {30037.0f, 0.5f}};
// Used when a pass distance is given: the longer the pass, the farther off a defender may stand
// and still count.
constexpr CURVE_KEY kReachRadiusCurve[] = {{213.36f, 1.25f}, {609.6f, 1.85f}, {1066.8f, 2.0f}};
constexpr CURVE_KEY kReachDetourCurve[] = {{243.84f, 1.5f}, {457.2f, 3.0f}, {762.0f, 5.0f}};
constexpr RESPONSE_CURVE kDefenderRatingCurve = {50.0f, 75.0f, 99.0f, 0.8f, 1.0f, 1.2f};
// Weights from the strongest contest down; a sixth defender adds nothing. Contests of 0.5, 0.4 and
// 0.1 sum to 0.5 + 0.24 + 0.03 = 0.77.
constexpr float kDefenderWeights[] = {1.0f, 0.6f, 0.3f, 0.2f, 0.1f};
constexpr int32_t kDefenderWeightCount = static_cast<int32_t>(sizeof(kDefenderWeights) / sizeof(kDefenderWeights[0]));
static_assert(kDefenderWeightCount == 5);
constexpr int32_t kMaxDefenders = 16;
constexpr float kBlockReach = 335.28f;
constexpr int32_t kTrackedJoints[3] = {ACTOR_JOINT_HAND_0, ACTOR_JOINT_HAND_1, ACTOR_JOINT_HEAD};

// The mask and the wrap give the shorter way round: 100 and -100 differ by 200, also when the
// second is stored as 65436. The result runs from 0 to 32768.
int32_t AbsAngleDiff(ANGLE16 a, ANGLE16 b)
{
    int32_t d = (a - b) & 0xFFFF;
    if (d >= 0x8000) d -= 0x10000;
    return d < 0 ? -d : d;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

float Dist3(const VECTOR4& a, const VECTOR4& b)
{
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return Math_Sqrt(dx * dx + dy * dy + dz * dz);
}

float HeightFactor(const CONTEST_CLASS_ROW& row, float n, float a)
{
    float near, far;
    if (n < 0.0f) {
        float t = (Math_ClampFloat(n, -76.2f, 0.0f) + 76.2f) / 76.2f;
        near = Lerp(row.shorter[0], row.equal[0], t);
        far = Lerp(row.shorter[1], row.equal[1], t);
    } else {
        float t = Math_ClampFloat(n, 0.0f, 30.48f) / 30.48f;
        near = Lerp(row.equal[0], row.taller[0], t);
        far = Lerp(row.equal[1], row.taller[1], t);
    }
    return near + (far - near) * Math_ClampFloat(a, 0.0f, kContestFarDistance) / kContestFarDistance;
}

// The actor's floor point with his height as y.
VECTOR4 StandingPoint(const COURT_ACTOR* actor)
{
    VECTOR4 p;
    Actor_GetFloorPosition(actor, &p);
    p.y = Actor_GetHeightCm(actor);
    return p;
}

COURT_ACTOR* NextInList(const COURT_ACTOR* a) { return reinterpret_cast<COURT_ACTOR*>(a->listLinkB); }

}  // namespace

// Weakens a block from behind the basket as seen by the shooter. Up to 90 degrees between the two
// directions the factor is 1, at about 120 degrees 0.6, and from 150 degrees 0.2.
float Shot_BlockAngleFactor(const VECTOR4* shooterPoint, const VECTOR4* defenderPoint)
{
    const float direction = static_cast<float>(Game_GetOffenseDirection());
    const VECTOR4 basket = {0.0f, 304.165f, direction * BASKET_Z, 1.0f};
    float dx = shooterPoint->x - basket.x;
    float dz = shooterPoint->z - basket.z;
    float len = Math_Sqrt(dx * dx + dz * dz);
    VECTOR4 r = basket;
    // The defender's angle is taken from a point 35.56 out from the basket centre towards the
    // shooter. A shooter exactly at the centre has no direction, so the test avoids dividing by
    // zero and the centre itself is used.
    if (len > 0.0f) {
        r.x += dx * 35.56f / len;
        r.z += dz * 35.56f / len;
    }
    ANGLE16 toShooter = Math_Atan2ToAngle(dx, dz);
    ANGLE16 toDefender = Math_Atan2ToAngle(defenderPoint->x - r.x, defenderPoint->z - r.z);
    float m = Math_ClampFloat(static_cast<float>(AbsAngleDiff(toShooter, toDefender)), 16384.0f, 27307.0f);
    return 1.0f - 0.8f * (m - 16384.0f) / 10923.0f;
}

// Multiplies independent terms, so one zero term cancels the defender. Here a is the shooter's
// distance to the basket and b the length of a pass still to come, 0 for none. Shooter and
// defender may be null, but both points are required.
float Shot_ContestByDefender(int32_t contestClass, COURT_ACTOR* shooter, COURT_ACTOR* defender,
                             const VECTOR4* defenderPoint, const VECTOR4* shooterPoint, float a, float b)
{
    if (contestClass < 0 || contestClass >= SHOT_CONTEST_CLASSES) return 0.0f;
    const CONTEST_CLASS_ROW& row = kContestClasses[contestClass];
    const VECTOR4& pd = *defenderPoint;
    const VECTOR4& ps = *shooterPoint;
    float o = Dist3(ps, pd);
    // How much longer the way to the basket becomes by going through the defender: close to 0 when
    // he stands on the line, growing as he moves aside or behind the shooter.
    float detour = o + Point_GetDistToTargetBasket(&pd) - a;

    float u = 1.0f, v = 1.0f;
    if (b > 0.0f) {
        v = Math_InterpolateKeys(kReachRadiusCurve, 3, b);
        u = Math_InterpolateKeys(kReachDetourCurve, 3, b);
    } else if (contestClass == 0 && a > 365.76f && shooter != nullptr) {
        // A shooter turned away from the basket can be bothered from farther.
        if (AbsAngleDiff(Actor_GetBodyHeading(shooter), Actor_GetAngleToTargetBasket(shooter)) >= 12744) v = 1.5f;
    }
    // Tests against the widest outer radius of the row, so it drops just those defenders whose
    // range term would be zero anyway.
    if (v * row.outer[1] < o) return 0.0f;

    float t = Math_ClampFloat(a, 0.0f, kContestFarDistance) / kContestFarDistance;
    float inner = v * Lerp(row.inner[0], row.inner[1], t);
    float outer = v * Lerp(row.outer[0], row.outer[1], t);
    // Falls linearly from 1 at inner to 0 at outer. In row 1 with a = 361.95 and no widening these
    // are 106.68 and 213.36, so a defender 160.02 away scores 0.5.
    float range = 1.0f - (Math_ClampFloat(o, inner, outer) - inner) / (outer - inner);
    float full = u * row.detourFull;
    float zero = u * row.detourZero;
    float path = 1.0f - (Math_ClampFloat(detour, full, zero) - full) / (zero - full);

    float facing = 1.0f;
    // Facing is ignored while a pass is on its way (b above 0).
    if (b <= 0.0f && defender != nullptr) {
        ANGLE16 toShooter = Math_Atan2ToAngle(ps.x - pd.x, ps.z - pd.z);
        float diff = static_cast<float>(AbsAngleDiff(Actor_GetBodyHeading(defender), toShooter));
        float curve = contestClass == SHOT_CONTEST_BLOCK ? Math_InterpolateKeys(kFacingCurveBlock, 4, diff)
                                                         : Math_InterpolateKeys(kFacingCurve, 4, diff);
        // Facing matters less the closer he is: not at all at distance 0, fully from 91.44. At
        // 45.72 a curve value of 0.45 becomes 0.725.
        facing = 1.0f + (curve - 1.0f) * Math_ClampFloat(o, 0.0f, 91.44f) / 91.44f;
    }

    float height = HeightFactor(row, pd.y - ps.y, a);

    float e30 = static_cast<float>(RatingOf(defender, AI_GetRating10));
    float e15 = static_cast<float>(RatingOf(defender, AI_GetRating14));
    // Up to 243.84 from the basket the second rating decides, from 487.68 the first, and at 365.76
    // both count equally.
    float x = e15 + (e30 - e15) * (Math_ClampFloat(a, 243.84f, 487.68f) - 243.84f) / 243.84f;
    float rating = AI_EvalCurve(&kDefenderRatingCurve, x);

    // Not capped: the height and rating terms can exceed 1, so one defender may score above 1.
    float result = range * path * facing * height * rating;
    if (contestClass == SHOT_CONTEST_BLOCK) result *= Shot_BlockAngleFactor(&ps, &pd);
    return result;
}

// Picks the point from which the defender contests the ball best. When he is out of reach or has
// no joint matrices, his root position is used instead.
void Shot_BestBlockPoint(const VECTOR4* ballPoint, VECTOR4* out, COURT_ACTOR* defender, float a)
{
    // Where he stands with his root's height: positions keep to the floor.
    VECTOR4 position;
    Actor_GetPosition(defender, &position);
    position.y = Actor_GetRootHeight(defender);
    if (Dist3(position, *ballPoint) > kBlockReach || defender->jointMatrices == nullptr) {
        *out = position;
        return;
    }
    VECTOR4 points[3];
    float top = -3.4e38f;
    for (int32_t i = 0; i < 3; ++i) {
        // Row 3 of a joint matrix holds its translation, which is the joint's position.
        const float* row = defender->jointMatrices[kTrackedJoints[i]].m[3];
        points[i] = VECTOR4{row[0], row[1], row[2], 1.0f};
        if (points[i].y > top) top = points[i].y;
    }
    // Starts below any contest score, so the first joint is taken even when it scores 0 and out
    // gets a point.
    float best = -1.0f;
    for (VECTOR4& p : points) {
        // Each candidate is raised to the highest of the hands and head, so the choice depends on
        // where the joints are on the floor plan and not on their own heights.
        p.y = top;
        float c = Shot_ContestByDefender(SHOT_CONTEST_BLOCK, nullptr, defender, &p, ballPoint, a, 0.0f);
        if (c > best) {
            best = c;
            *out = p;
        }
    }
}

// Scores the opponents on court, sorts them and returns the weighted sum. The summary is optional;
// it is cleared first, so it holds zeros even on the early return for a null shooter.
float Shot_ContestOfDefenders(SHOT_CONTEST_SUMMARY* summary, COURT_ACTOR* shooter, float lead, int32_t contestClass)
{
    if (summary != nullptr) *summary = SHOT_CONTEST_SUMMARY{nullptr, 0.0f, 0.0f};
    if (shooter == nullptr) return 0.0f;
    SCORED_ACTOR pairs[kMaxDefenders];
    int32_t count = 0;
    VECTOR4 shooterPoint = StandingPoint(shooter);
    // A block is aimed at the ball, so its position replaces the shooter's standing point; the
    // game ball stands in when he holds none.
    if (contestClass == SHOT_CONTEST_BLOCK) {
        BALL_RECORD* ball = Actor_GetHeldBall(shooter);
        if (ball == nullptr) ball = Ball_GetGameBall();
        if (ball != nullptr && ball->physics != nullptr) shooterPoint = ball->physics->position;
    }
    float a = Actor_GetDistToTargetBasket(shooter);
    const TEAM_AI_RECORD* side = shooter->team;
    const TEAM_AI_RECORD* opponents = side != nullptr ? side->opponent : nullptr;
    for (COURT_ACTOR* d = opponents != nullptr ? opponents->onCourt : nullptr; d != nullptr && count < kMaxDefenders;
         d = NextInList(d)) {
        float contest = 0.0f;
        // A defender lying down still enters the list, with a contest of 0.
        if (!Actor_IsLyingDown(d)) {
            VECTOR4 point;
            if (contestClass == SHOT_CONTEST_BLOCK)
                Shot_BestBlockPoint(&shooterPoint, &point, d, a);
            else
                point = StandingPoint(d);
            contest = Shot_ContestByDefender(contestClass, shooter, d, &point, &shooterPoint, a, lead);
        }
        pairs[count++] = SCORED_ACTOR{d, contest};
    }
    // Both the falling weights and topDefender depend on this order.
    AI_SortScoredActorsDesc(pairs, count);
    float sum = 0.0f;
    for (int32_t i = 0; i < count && i < kDefenderWeightCount; ++i) sum += kDefenderWeights[i] * pairs[i].score;
    if (summary != nullptr) {
        summary->topDefender = count > 0 ? pairs[0].actor : nullptr;
        // The summary values are capped at 1 but the returned sum is not, and the contest ramps
        // make use of sums up to 1.5.
        summary->topContest = count > 0 ? (pairs[0].score < 1.0f ? pairs[0].score : 1.0f) : 0.0f;
        summary->sum = sum < 1.0f ? sum : 1.0f;
    }
    return sum;
}

float Shot_GetContest(COURT_ACTOR* shooter) { return Shot_ContestOfDefenders(nullptr, shooter, 0.0f, 2); }

// ---- Make chance ----

namespace {

// L (at 213.36 and closer) and H (from 701.04) factors at ratings 50 and 99.
struct SHOT_KIND_ROW {
    float l0, l1, h0, h1;
};
constexpr SHOT_KIND_ROW kShotKinds[SHOT_KINDS] = {
    {1.0f, 1.0f, 1.0f, 1.0f},     {0.93f, 1.0f, 0.63f, 0.93f}, {0.97f, 1.0f, 0.67f, 0.75f},
    {0.98f, 0.98f, 0.63f, 0.87f}, {1.0f, 1.0f, 1.0f, 1.0f},    {1.0f, 1.0f, 1.0f, 1.0f},
    {0.98f, 0.98f, 0.8f, 0.8f},   {0.98f, 0.98f, 0.98f, 0.98f}, {0.98f, 0.98f, 0.8f, 0.8f},
};
constexpr float kDifficultyDefending[kDifficulties] = {0.85f, 0.95f, 1.0f, 1.03f, 1.05f};
constexpr float kDifficultyHuman[kDifficulties] = {1.15f, 1.07f, 1.02f, 1.0f, 1.0f};
constexpr float kDifficultyOther[kDifficulties] = {0.85f, 0.9f, 0.95f, 1.02f, 1.05f};
// Ratings, then the contest weight close to the basket: 1.2 at 50, 1 at 80 and 0.6 at 99, so a
// high rating shrugs off contact there.
constexpr RESPONSE_CURVE kContestScaling = {50.0f, 80.0f, 99.0f, 1.2f, 1.0f, 0.6f};

// The contest's weight grows from k right under the basket to 1 at 457.2.
float ScaleContest(COURT_ACTOR* shooter, float g, float d)
{
    float k = AI_EvalCurve(&kContestScaling, static_cast<float>(RatingOf(shooter, AI_GetRating32)));
    // With k = 0.6 a contest at 266.7, the middle of the span, is multiplied by 0.8.
    return g * (k + (1.0f - k) * (Math_ClampFloat(d, 76.2f, 457.2f) - 76.2f) / 381.0f);
}

// Interpolates over distance first, then over rating. Kind 1 at 457.2 gives 0.78 for a rating of
// 50 and 0.965 for 99; an unknown kind gives 1.
float KindFactor(int32_t kind, float d, int32_t rating8)
{
    if (kind < 0 || kind >= SHOT_KINDS) return 1.0f;
    const SHOT_KIND_ROW& row = kShotKinds[kind];
    float h = (Math_ClampFloat(d, 213.36f, 701.04f) - 213.36f) / 487.68f;
    float f0 = row.l0 + (row.h0 - row.l0) * h;
    float f1 = row.l1 + (row.h1 - row.l1) * h;
    float r = static_cast<float>(rating8 < 50 ? 50 : (rating8 > 99 ? 99 : rating8));
    return f0 + (f1 - f0) * (r - 50.0f) / 49.0f;
}

// The defending test comes first, so a side that counts as defending gets that row even when a
// user plays on it.
float DifficultyFactor(COURT_ACTOR* shooter)
{
    int32_t level = CurrentDifficulty();
    const TEAM_AI_RECORD* side = shooter->team;
    if (TeamAI_IsDefending(side)) return kDifficultyDefending[level];
    if (TeamPlay_HasUser(side, 0)) return kDifficultyHuman[level];
    return kDifficultyOther[level];
}

}  // namespace

// Chance for a shot finished close to the basket. It applies the stored release quality itself, so
// a must not have been scaled by it already.
float Shot_GetCloseRangeChance(SHOT_CONTEST_SUMMARY* summary, COURT_ACTOR* shooter, float a, float b)
{
    if (shooter == nullptr) return 0.005f;
    float d = Actor_GetShotDistance(shooter);
    float e = Shot_ApplyReleaseQuality(shooter, a);
    float g = 0.8f * Shot_ContestOfDefenders(summary, shooter, 0.0f, SHOT_CONTEST_BLOCK) + 0.2f * b;
    g = ScaleContest(shooter, g, d);
    float rc = static_cast<float>(RatingOf(shooter, AI_GetRatingShotClose));
    float o = Math_ClampFloat(Shot_EvalContestRamp(SHOT_GROUP_CLOSE_FINISH, rc, g) + SliderOf(shooter, kSliderCloseFinish),
                    0.0f, 1.0f);
    // Full up to 182.88, then falling to 0.6 at 304.8; at 243.84 it is 0.8.
    float reach = 1.0f - 0.4f * (Math_ClampFloat(d, 182.88f, 304.8f) - 182.88f) / 121.92f;
    // A result that is not finite becomes 0 and is then lifted to the 0.005 floor.
    return Math_ClampFloat(Finite(o * e * reach, 0.0f), 0.005f, 1.0f);
}

// Combines contest, rating curves, sliders and factors into the make chance. Here a is the base
// multiplier and b an extra contest share from the caller. With applyFlag 0 the normal path leaves
// the stored release quality for a later call.
float Shot_GetMakeChance(SHOT_CONTEST_SUMMARY* summary, COURT_ACTOR* shooter, int32_t kind, float a, float b,
                         int32_t longFlag, int32_t applyFlag)
{
    if (shooter == nullptr) return 0.0f;
    if (longFlag && b > 0.5f) b = 0.5f;
    // This must come before the quality is applied below, because the close-range function spends
    // it itself, whatever applyFlag says.
    if (Anm_IsChannelFlag4(shooter)) return Shot_GetCloseRangeChance(summary, shooter, a, b);
    if (applyFlag) a = Shot_ApplyReleaseQuality(shooter, a);

    float d = Actor_GetShotDistance(shooter);
    // Mixes the measured block contest with the caller's share, then reweights it for distance and
    // rating.
    float g = 0.65f * Shot_ContestOfDefenders(summary, shooter, 0.0f, SHOT_CONTEST_BLOCK) + 0.35f * b;
    g = ScaleContest(shooter, g, d);

    float rc = static_cast<float>(RatingOf(shooter, AI_GetRatingShotClose));
    float rm = static_cast<float>(RatingOf(shooter, AI_GetRatingShotMedium));
    float rt = static_cast<float>(RatingOf(shooter, AI_GetRatingShotThree));
    float cap = 1.0f;
    // The long variant leans on another rating, mostly for the close value (80 percent) and less
    // for the medium one (40 percent), and holds the three-point value to at most 0.1.
    if (longFlag) {
        float r14 = static_cast<float>(RatingOf(shooter, AI_GetRating13));
        rc = 0.2f * rc + 0.8f * r14;
        rm = 0.6f * rm + 0.4f * r14;
        cap = 0.1f;
    }
    float closeChance = Shot_EvalContestRamp(SHOT_GROUP_CLOSE, rc, g) * (longFlag ? 1.05f : 1.0f);
    closeChance = Math_ClampFloat(closeChance + SliderOf(shooter, kSliderMakeRimClose), 0.0f, 1.0f);
    float chance;
    // Blends from the rim value at 76.2 to the close value at 213.36, with half of each at 144.78.
    // The other branch also starts from the close value, so both agree at the border.
    if (d < 213.36f) {
        float rim = Math_ClampFloat(Shot_EvalContestRamp(SHOT_GROUP_RIM, rc, g) + SliderOf(shooter, kSliderMakeRimClose), 0.0f,
                          1.0f);
        chance = rim + (closeChance - rim) * (Math_ClampFloat(d, 76.2f, 213.36f) - 76.2f) / 137.16f;
    } else {
        float medium = Shot_EvalContestRamp(SHOT_GROUP_MEDIUM, rm, g) * (longFlag ? 1.1f : 1.0f);
        medium = Math_ClampFloat(medium + SliderOf(shooter, kSliderMakeMedium), 0.0f, 1.0f);
        float three = Shot_EvalContestRamp(SHOT_GROUP_THREE, rt, g) + SliderOf(shooter, kSliderMakeThree);
        three = Math_ClampFloat(three, 0.0f, cap);
        chance = AI_GetShotChanceByDistance(d, closeChance, medium, three, 0.05f, 0.005f);
    }
    float f = KindFactor(kind, d, RatingOf(shooter, AI_GetRating33));
    // The hot or cold zone value is added after the multiplications, so neither release nor
    // difficulty scales it.
    float result = ShotZone_GetHotColdValue(shooter) + chance * f * a * DifficultyFactor(shooter);
    return Math_ClampFloat(Finite(result, 0.0f), 0.0f, 1.0f);
}

float Shot_GetMakeChanceA(SHOT_CONTEST_SUMMARY* summary, COURT_ACTOR* shooter, int32_t kind, float a, float b,
                          int32_t applyFlag)
{
    return Shot_GetMakeChance(summary, shooter, kind, a, b, 0, applyFlag);
}

float Shot_GetMakeChanceB(SHOT_CONTEST_SUMMARY* summary, COURT_ACTOR* shooter, int32_t kind, float a, float b,
                          int32_t applyFlag)
{
    return Shot_GetMakeChance(summary, shooter, kind, a, b, 1, applyFlag);
}

// ---- Shot value ----

namespace {

// The key array has a fixed size, and count says how many entries are real; the remainder is
// zero-filled and must not be interpolated.
struct VALUE_CURVE {
    CURVE_KEY keys[4];
    int32_t count;
};
// Group by time knot, column by band (band 2 inside the arc, band 2 beyond it).
constexpr VALUE_CURVE kShotValues[3][4] = {
    {{{{0, 0.1f}, {50, 0.25f}, {99, 0.4f}}, 3},
     {{{0, -0.05f}, {50, 0.09f}, {99, 0.2f}}, 3},
     {{{0, -0.1f}, {50, 0.09f}, {99, 0.2f}}, 3},
     {{{0, -0.1f}, {50, 0.14f}, {99, 0.25f}}, 3}},
    {{{{0, 0.18f}, {50, 0.36f}, {99, 0.56f}}, 3},
     {{{0, -0.05f}, {50, 0.21f}, {99, 0.36f}}, 3},
     {{{0, -0.1f}, {50, 0.22f}, {99, 0.4f}}, 3},
     {{{0, -0.1f}, {50, 0.3f}, {99, 0.55f}}, 3}},
    {{{{0, 0.4f}, {50, 0.6f}, {99, 0.8f}}, 3},
     {{{0, -0.05f}, {50, 0.32f}, {99, 0.5f}}, 3},
     {{{0, -0.05f}, {50, 0.35f}, {99, 0.55f}}, 3},
     {{{0, -0.05f}, {25, 0.2f}, {50, 0.4f}, {99, 0.7f}}, 4}},
};
// The same numbers as the last time group for the nearest band, so a ball holder close in gets
// that value however much time is left.
constexpr CURVE_KEY kHolderCloseValue[] = {{0, 0.4f}, {50, 0.6f}, {99, 0.8f}};
constexpr CURVE_KEY kUnderBasketValue[] = {{0, 1.0f}, {50, 1.5f}, {99, 2.0f}};
constexpr float kBandOffsetsPlayerOne[3] = {0.0f, -15.0f, -15.0f};

// Team number 1 reads lower outside the nearest band: 90 becomes 75 in band 1, and in band 2 the
// 75 is then capped at 70.
float BandRating(COURT_ACTOR* shooter, int32_t band)
{
    static constexpr RATING_FN kBandRatings[3] = {AI_GetRating27, AI_GetRating28, AI_GetRating29};
    float r = static_cast<float>(RatingOf(shooter, kBandRatings[band]));
    if (Actor_GetTeamNumber(shooter) == 1) {
        r += kBandOffsetsPlayerOne[band];
        if (band == 2 && r > 70.0f) r = 70.0f;
    }
    return r;
}

float ValueCurve(int32_t group, int32_t column, float rating)
{
    const VALUE_CURVE& c = kShotValues[group][column];
    return Math_InterpolateKeys(c.keys, c.count, rating);
}

}  // namespace

// Values a shot by time left, distance and rating, then subtracts the contest, so the result can
// be negative. Shooter and query must not be null, and the contest is also written back to the
// query.
float Shot_GetShotValue(COURT_ACTOR* shooter, COURT_ACTOR* passer, SHOT_VALUE_QUERY* query)
{
    // The length of the pass that would reach the shooter; 0 when he already has the ball or no
    // passer is given.
    float lead = passer != nullptr && passer != shooter ? Actor_GetDistToActor(passer, shooter) : 0.0f;
    SHOT_CONTEST_SUMMARY scratch;
    float w = Shot_ContestOfDefenders(&scratch, shooter, lead, query->classFlag ? 1 : 0);
    query->contest = w;

    float k[3];
    Shot_GetTimeKnots(Finite(query->selection, 0.5f), &k[0], &k[1], &k[2]);
    // A time that is not finite reads as the earliest knot, where the values are lowest.
    float t = Finite(query->timeLeft, k[0]);
    // Chooses the pair of time knots around t. With knots 17, 14 and 8 and t = 11, i is 1 and the
    // values of groups 1 and 2 are mixed equally.
    int32_t i = k[1] < t ? 0 : 1;
    float tc = Math_ClampFloat(t, k[i + 1], k[i]);

    float dist = Actor_GetDistToTargetBasket(shooter);
    int32_t j = dist < 426.72f ? 0 : 1;
    int32_t beyondArc = Court_AreAllInZone(shooter);
    // Bands 0 and 1 have one column each; the outermost band takes column 3 beyond the arc and 2
    // inside it.
    auto column = [beyondArc](int32_t band) { return band < 2 ? band : (beyondArc ? 3 : 2); };
    auto blended = [&](int32_t c, float r) {
        float m = ValueCurve(i, c, r);
        float e = ValueCurve(i + 1, c, r);
        return e + (tc - k[i + 1]) * (m - e) / (k[i] - k[i + 1]);
    };
    float rj = BandRating(shooter, j);
    float ru = BandRating(shooter, j + 1);
    int32_t holderClose = passer == shooter && j == 0;
    float lower = holderClose ? Math_InterpolateKeys(kHolderCloseValue, 3, rj) : blended(column(j), rj);
    float upper = blended(column(j + 1), ru);
    float value = Shot_LerpInBand(j, dist, lower, upper);
    // From 152.4 inwards the value moves towards the under-basket curve and reaches it at 76.2;
    // nearer than that it stays there.
    if (holderClose && dist < 152.4f) {
        float pc = Math_InterpolateKeys(kUnderBasketValue, 3, rj);
        value = pc + (value - pc) * ((dist > 76.2f ? dist : 76.2f) - 76.2f) / 76.2f;
    }
    float v = value - w;

    // A forced shot inside the arc is worth at most -1, and a worse value is kept.
    if (query->forced && !beyondArc) return v < -1.0f ? v : -1.0f;
    if (dist > 784.86f) {
        // The first key is v itself, so the limit starts without a jump at 784.86. It reaches 0 at
        // 830.58 and goes on falling, and it can lower the value but not raise it.
        const CURVE_KEY far[] = {{784.86f, v}, {830.58f, 0.0f}, {1432.56f, -3.0f}, {2865.12f, -5.0f}};
        float limit = Math_InterpolateKeys(far, 4, dist);
        return v < limit ? v : limit;
    }
    // Multiplying by the attack direction makes z positive towards the attacked basket, so one
    // test serves both ends of the court.
    float z = static_cast<float>(Actor_GetAttackDirection(shooter)) * Actor_GetPosZ(shooter);
    if (dist < 304.8f && z > 1325.88f) {
        // Behind the backboard: worth nothing just past it.
        float limit = -1.0f + ((z < 1356.36f ? z : 1356.36f) - 1325.88f) * (v + 1.0f) / 30.48f;
        return v < limit ? v : limit;
    }
    return v;
}

// ---- Distance chance of an actor ----

namespace {

// Returns a percentage, which the caller scales by 0.01. Without a game record it reads the
// level-1 rating curve at the neutral rating.
float PercentOf(COURT_ACTOR* actor, int32_t type)
{
    PLAYER_GAME_RECORD* record = actor != nullptr ? Actor_GetGamePlayer(actor) : nullptr;
    if (record == nullptr) return static_cast<float>(AI_RatingToShotPercent(type, kNeutralRating));
    if (type == 0) return AI_GetShotCloseChance(record);
    if (type == 1) return AI_GetShotMediumChance(record);
    return AI_GetShotThreeChance(record);
}

}  // namespace

float AI_GetShotChanceAtDistance(COURT_ACTOR* actor, float d)
{
    return AI_GetShotChanceByDistance(d, 0.01f * PercentOf(actor, 0), 0.01f * PercentOf(actor, 1),
                                      0.01f * PercentOf(actor, 2), 0.05f, 0.005f);
}

// Uses the ratings directly as percentages, with no contest curve in between: a rating of 80
// counts as 0.8.
float AI_GetShotChanceFromRatings(COURT_ACTOR* actor, float d)
{
    float close = static_cast<float>(RatingOf(actor, AI_GetRatingShotClose));
    float medium = static_cast<float>(RatingOf(actor, AI_GetRatingShotMedium));
    float three = static_cast<float>(RatingOf(actor, AI_GetRatingShotThree));
    return AI_GetShotChanceByDistance(d, 0.01f * close, 0.01f * medium, 0.01f * three, 0.05f, 0.005f);
}

// The two outputs are optional and get the fixed values 0.5 and 0, which do not depend on the
// actor.
float AI_GetShotChanceAtBasketRange(COURT_ACTOR* actor, float* value, int32_t* flag)
{
    if (value != nullptr) *value = 0.5f;
    if (flag != nullptr) *flag = 0;
    return AI_GetShotChanceAtDistance(actor, Actor_GetDistToTargetBasket(actor));
}

// Uses the same rating curve and 0.75 floor as Shot_GetReleaseSuccess, but takes the quality as an
// argument and leaves the one stored on the actor unspent.
float AI_GetDunkChance(COURT_ACTOR* actor, float quality)
{
    const float estimate = Math_ClampFloat(Finite(quality, 0.0f), 0.0f, 1.0f);
    const float rating = static_cast<float>(RatingOf(actor, AI_GetRating05));
    // No side carries a dunk bonus of its own, so the chance is the scaled estimate.
    return Math_ClampFloat(estimate * Math_InterpolateKeys(kReleaseSkillCurve, 3, rating), 0.75f, 1.0f);
}
