/*
 * Turns slider and team-tuning values into adjusted ratings and probability biases for one actor.
 * Two tables drive most of it: a row names the rating, the tuning value or slider entry, and the
 * curve or weight, and the small public functions only pick a row. The tuned path reads the roster
 * rating, adds any skill-level offset, scales it by the team's tuning value and bends it through a
 * keyed curve. The weighted path multiplies rating, weight and slider response. Nothing is stored
 * between calls, and a missing actor, team or roster record falls back to fixed defaults.
 */
#include "basketball/code/ai/sliderrating.h"

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/sliders.h"
#include "common/code/roster/rosterrecords.h"
#include "core/maths.h"

namespace {

enum : int32_t {
    TUNING_VALUES = 13,
    SKILL_LEVELS = 5,
    RATING_IDS = 50,
    TUNE_PLAYER_ID = 1,  // the actor id that takes the O3 offset
};

// The two reaches differ: scaling a rating saturates at a tuning value of 54 either way, while the
// last step of AI_TuneRating38Scaled and the ends of K5 and K6 lie at 55.
constexpr float kSliderReach = 54.0f;
constexpr float kScaledReach = 55.0f;

// ---- Curves ----
struct KEYED_CURVE {
    // How many of the keys are in use. K6 and K7 fill all seven places, so a longer curve needs a
    // larger array.
    int32_t count;
    CURVE_KEY keys[7];
};
// Found by position, so a row must stand at the place of its enumerator. The x ranges differ by
// use: K5 and K6 take a tuning value from -55 to 55, the other K curves a rating from 0 to 100,
// and the S curves a value from 0 to 1.
constexpr KEYED_CURVE kCurves[AI_SLIDER_CURVE_COUNT] = {
    {0, {}},                                                                                  // none
    {6, {{0, 0}, {25, 0}, {50, 0.1f}, {75, 0.3f}, {90, 0.9f}, {100, 1}}},                     // K1
    {6, {{0, 0}, {25, 0}, {70, 0}, {80, 0.2f}, {90, 0.3f}, {100, 0.5f}}},                     // K2
    {6, {{0, 0}, {25, 0}, {50, 0}, {75, 0.05f}, {90, 0.15f}, {100, 0.25f}}},                  // K3
    {5, {{0, 0}, {25, 0.25f}, {50, 0.5f}, {75, 0.8f}, {85, 1}}},                              // K4
    {3, {{-55, -0.1f}, {0, 0}, {55, 0.1f}}},                                                  // K5
    {7, {{-55, -0.1f}, {-40, -0.05f}, {-25, -0.025f}, {0, 0}, {25, 0.025f}, {40, 0.05f}, {55, 0.1f}}},  // K6
    {7, {{0, 0}, {15, 0}, {25, 0.001f}, {50, 0.0125f}, {75, 0.025f}, {90, 0.05f}, {100, 0.1f}}},        // K7
    {6, {{0, 0.2f}, {25, 0.5f}, {50, 0.7f}, {75, 0.8f}, {90, 0.9f}, {100, 1}}},               // K8
    {6, {{0, 0.7f}, {25, 0.8f}, {50, 0.85f}, {75, 0.9f}, {90, 0.95f}, {100, 1}}},             // K9
    {6, {{0, 0}, {25, 0.2f}, {50, 0.4f}, {75, 0.6f}, {90, 0.85f}, {100, 0.95f}}},             // K10
    {3, {{0, 1}, {50, 1}, {100, 1}}},                                                         // K11
    {6, {{0, -0.3f}, {25, -0.2f}, {50, 0}, {75, 0.15f}, {90, 0.2f}, {100, 0.25f}}},           // K12
    {4, {{0, -0.5f}, {0.4f, 0}, {0.6f, 0}, {1, 0.5f}}},                                       // S1
    {4, {{0, 0.45f}, {0.4f, 0.05f}, {0.6f, -0.2f}, {1, -0.5f}}},                              // S2
    {4, {{0, -0.8f}, {0.4f, 0}, {0.6f, 0}, {1, 0.25f}}},                                      // S3
    {4, {{0, -0.35f}, {0.4f, 0}, {0.6f, 0}, {1, 0.75f}}},                                     // S4
    {4, {{0, 0.75f}, {0.4f, 0.25f}, {0.5f, 0}, {0.6f, 0}}},                                   // S5
    {4, {{0, 0.5f}, {0.4f, 0}, {0.6f, 0}, {1, -0.25f}}},                                      // S6
    {4, {{0, 0.05f}, {0.4f, 0.01f}, {0.6f, -0.01f}, {1, -0.05f}}},                            // S7
    {4, {{0, 0.5f}, {0.4f, 0}, {0.6f, 0}, {1, -0.5f}}},                                       // S8
    {4, {{0, 0}, {0.4f, -0.05f}, {0.6f, -0.1f}, {1, -0.15f}}},                                // S9
    {4, {{0, 0.12f}, {0.4f, -0.04f}, {0.6f, -0.12f}, {1, -0.2f}}},                            // S10
};
static_assert(sizeof(kCurves) / sizeof(kCurves[0]) == AI_SLIDER_CURVE_COUNT);

// The three inputs come first, then their three results.
constexpr RESPONSE_CURVE kC99 = {-99.0f, 0.0f, 99.0f, 0.0f, 1.0f, 3.0f};

// ---- Skill-level offsets ----
enum SKILL_OFFSET : int32_t { OFFSET_NONE, OFFSET_O1, OFFSET_O2, OFFSET_O3_PLAYER1, SKILL_OFFSET_COUNT };
// Rating points by skill level 0 to 4, added before the tuning value is applied. On the first
// level O1 turns a rating of 70 into 50, on the last into 90.
constexpr int32_t kSkillOffsets[SKILL_OFFSET_COUNT][SKILL_LEVELS] = {
    {0, 0, 0, 0, 0},
    {-20, -10, 5, 15, 20},
    {-20, -5, 5, 15, 20},
    {-20, -15, -10, -10, -10},
};

// ---- The tuned-rating members: AI_ApplySliderToRating (T, rating) through a curve ----
enum TUNED_MEMBER : int32_t {
    TUNED_40, TUNED_46, TUNED_42_CURVE, TUNED_38_CURVE, TUNED_44_CURVE, TUNED_45_CURVE,
    TUNED_10_CURVE, TUNED_49_SKILL1, TUNED_49_SKILL2, TUNED_49_CURVE, TUNED_43_CURVE,
    TUNED_49_FLAT, TUNED_41_CURVE, TUNED_38,
    TUNED_MEMBER_COUNT,
};
// One row holds everything that sets a tuned member apart; Tuned and TunedRatingOf carry it out in
// the order offset, clamp, tuning, curve.
struct TUNED_ROW {
    int32_t tuning;     // T0..T12
    int32_t ratingId;
    int32_t clamp5099;  // the rating held to 50..99 first
    SKILL_OFFSET offset;
    AI_SLIDER_CURVE curve;
};
// Indexed by TUNED_MEMBER, so both lists must keep the same order. A row with AI_CURVE_NONE yields
// a rating on the 0 to 100 scale, while the other rows yield the curve's own, much smaller range.
constexpr TUNED_ROW kTuned[TUNED_MEMBER_COUNT] = {
    // T   id  clamp  offset              curve
    {2, 40, 0, OFFSET_NONE, AI_CURVE_NONE},         // 40
    {9, 46, 0, OFFSET_NONE, AI_CURVE_NONE},         // 46
    {5, 42, 0, OFFSET_NONE, AI_CURVE_K1},           // 42 curve
    {0, 38, 0, OFFSET_NONE, AI_CURVE_K3},           // 38 curve
    {7, 44, 0, OFFSET_NONE, AI_CURVE_K1},           // 44 curve
    {8, 45, 0, OFFSET_NONE, AI_CURVE_K1},           // 45 curve
    {4, 10, 1, OFFSET_NONE, AI_CURVE_K2},           // 10 curve
    {12, 49, 0, OFFSET_O1, AI_CURVE_K8},            // 49 skill 1
    {12, 49, 0, OFFSET_O2, AI_CURVE_K10},           // 49 skill 2
    {12, 49, 0, OFFSET_NONE, AI_CURVE_K9},          // 49 curve
    {6, 43, 0, OFFSET_NONE, AI_CURVE_K1},           // 43 curve
    {12, 49, 0, OFFSET_NONE, AI_CURVE_K11},         // 49 flat
    {3, 41, 0, OFFSET_NONE, AI_CURVE_K4},           // 41 curve
    {0, 38, 0, OFFSET_O3_PLAYER1, AI_CURVE_NONE},   // 38
};
static_assert(sizeof(kTuned) / sizeof(kTuned[0]) == TUNED_MEMBER_COUNT);

// ---- The slider-weighted members: weight x C99 (slider entry) x rating ----
enum WEIGHTED_MEMBER : int32_t {
    WEIGHTED_FIVE_0, WEIGHTED_FIVE_1, WEIGHTED_FIVE_2, WEIGHTED_FIVE_3, WEIGHTED_FIVE_4,
    WEIGHTED_38, WEIGHTED_40, WEIGHTED_37, WEIGHTED_36,
    WEIGHTED_MEMBER_COUNT,
};
struct WEIGHTED_ROW {
    int32_t entry;
    int32_t ratingId;
    float weight;
};
// The first five weights add up to 1, so with their sliders at 0 the five terms form a plain
// weighted average of the ratings. The last four rows serve the single-rating functions and weigh
// the same ratings slightly higher.
constexpr WEIGHTED_ROW kWeighted[WEIGHTED_MEMBER_COUNT] = {
    {20, 35, 0.1f}, {21, 36, 0.15f}, {22, 37, 0.15f}, {23, 38, 0.2f}, {25, 40, 0.4f},
    {23, 38, 0.22f}, {25, 40, 0.44f}, {22, 37, 0.17f}, {21, 36, 0.17f},
};
static_assert(sizeof(kWeighted) / sizeof(kWeighted[0]) == WEIGHTED_MEMBER_COUNT);

float RosterRating(const COURT_ACTOR* actor, int32_t id)
{
    // No actor, no roster player or an id outside the ratings array all read as a rating of 0, so
    // callers need no checks of their own.
    const PLAYER_RECORD* p = actor != nullptr ? Actor_GetRosterPlayer(actor) : nullptr;
    if (p == nullptr || id < 0 || id >= RATING_IDS) return 0.0f;
    return static_cast<float>(p->ratings[id]);
}

int32_t IsHomeSide(const COURT_ACTOR* actor)
{
    // Without an actor or team the home side is assumed, which matches AI_GetSliderSide answering
    // 0 in that case: the tuning lookup still gets a usable pair.
    return actor == nullptr || actor->team == nullptr || actor->team == TeamAI_GetHomeRecord();
}

float SliderOf(const COURT_ACTOR* actor, int32_t entry) { return Sliders_GetValue(entry, AI_GetSliderSide(actor)); }

int32_t SkillLevel()
{
    // Held to 0..4 because the result indexes the columns of kSkillOffsets.
    int32_t s = Game_GetSkillLevel();
    return s < 0 ? 0 : (s >= SKILL_LEVELS ? SKILL_LEVELS - 1 : s);
}

float TunedRatingOf(const TUNED_ROW& row, float tuning, float rating)
{
    // The clamp comes before the tuning value, so a rating of 30 counts as 50 but the scaled
    // result may still leave 50..99.
    if (row.clamp5099) rating = Math_ClampFloat(rating, 50.0f, 99.0f);
    return AI_EvalSliderCurve(row.curve, AI_ApplySliderToRating(tuning, rating));
}

float Tuned(const COURT_ACTOR* actor, TUNED_MEMBER member)
{
    // Example for the first skill row of rating 49: a rating of 70 on the highest level becomes
    // 90, a tuning value of 0 leaves it there, and K8 gives 0.9. An offset may push a low rating
    // below 0; AI_ApplySliderToRating then holds the result at 0.
    const TUNED_ROW& row = kTuned[member];
    float rating = RosterRating(actor, row.ratingId);
    if (row.offset == OFFSET_O1 || row.offset == OFFSET_O2) {
        rating += static_cast<float>(kSkillOffsets[row.offset][SkillLevel()]);
    } else if (row.offset == OFFSET_O3_PLAYER1 && actor != nullptr && actor->id == TUNE_PLAYER_ID) {
        rating += static_cast<float>(kSkillOffsets[row.offset][SkillLevel()]);
    }
    return TunedRatingOf(row, AI_GetTeamTuning(actor, row.tuning), rating);
}

float Weighted(const COURT_ACTOR* actor, WEIGHTED_MEMBER member)
{
    const WEIGHTED_ROW& row = kWeighted[member];
    // A slider at 0 has a response of 1 and leaves weight times rating: rating 50 with weight 0.44
    // gives 22. At 99 the response is 3 and the same rating gives 66.
    return row.weight * AI_EvalC99(SliderOf(actor, row.entry)) * RosterRating(actor, row.ratingId);
}

float ShotBias(const COURT_ACTOR* actor, float p, AI_SLIDER_CURVE curve)
{
    // The four shot biases differ in their curve alone; slider and formula are shared.
    return AI_BiasProbability(p, AI_SliderCurve(curve, SliderOf(actor, SLIDER_ENTRY_FREQUENCY)));
}

float Slider46Curve(const COURT_ACTOR* actor, AI_SLIDER_CURVE curve)
{
    return AI_SliderCurve(curve, SliderOf(actor, SLIDER_ENTRY_FREQUENCY));
}

}  // namespace

float AI_BiasProbability(float p, float bias)
{
    p = Math_ClampFloat(p, 0.0f, 1.0f);
    bias = Math_ClampFloat(bias, -1.0f, 1.0f);
    // A positive bias covers a share of the distance left to 1, a negative one removes a share of
    // p, so the result cannot leave 0..1. From p = 0.4 a bias of 0.5 gives 0.7 and -0.5 gives 0.2.
    if (bias > 0.0f) return p + bias * (1.0f - p);
    return (bias + 1.0f) * p;
}

float AI_ApplySliderToRating(float t, float rating)
{
    float result;
    // The two halves have different slopes and meet at t = 0, where both leave the rating alone.
    // At t = -27 a rating of 40 drops to 20, at 27 it doubles to 80; a rating of 60 would reach
    // 120 there and is held to 100.
    if (t <= 0.0f) {
        t = Math_ClampFloat(t, -kSliderReach, 0.0f);
        result = rating * (t + kSliderReach) / kSliderReach;
    } else {
        t = Math_ClampFloat(t, 0.0f, kSliderReach);
        result = rating * (1.0f + t * (3.0f - 1.0f) / kSliderReach);
    }
    return Math_ClampFloat(result, 0.0f, 100.0f);
}

float AI_EvalSliderCurve(AI_SLIDER_CURVE curve, float x)
{
    // The check also keeps the empty first row, which has no keys, away from the interpolation.
    if (curve <= AI_CURVE_NONE || curve >= AI_SLIDER_CURVE_COUNT) return x;
    return Math_InterpolateKeys(kCurves[curve].keys, kCurves[curve].count, x);
}

float AI_EvalC99(float x) { return AI_EvalCurve(&kC99, x); }

// The curve is read at the fixed point 0.5; s only scales that reading, from nothing at -1 to the
// whole of it at 1.
float AI_SliderCurve(AI_SLIDER_CURVE curve, float s) { return AI_EvalSliderCurve(curve, 0.5f) * (s + 1.0f) / 2.0f; }

int32_t AI_GetSliderSide(const COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->team == nullptr) return 0;
    // Any non-zero answer is turned into 1, since the result is used as a side index in the slider
    // and tuning lookups.
    return TeamAI_IsCpuSide(actor->team) != 0 ? 1 : 0;
}

float AI_GetTeamTuning(const COURT_ACTOR* actor, int32_t n)
{
    // An index outside the table yields 0, the value that leaves a rating unscaled.
    if (n < 0 || n >= TUNING_VALUES) return 0.0f;
    int32_t side = AI_GetSliderSide(actor);
    int32_t home = IsHomeSide(actor);
    // The head coach supplies value 0, so the team's bytes are shifted by one: value 12 reads byte
    // 11.
    return n == 0 ? TeamTuning_GetCoach59(side, home) : TeamTuning_GetByte(n - 1, side, home);
}

float AI_AdjShotBias1(const COURT_ACTOR* actor, float p) { return ShotBias(actor, p, AI_CURVE_S1); }
float AI_AdjShotBias2(const COURT_ACTOR* actor, float p) { return ShotBias(actor, p, AI_CURVE_S2); }
float AI_AdjShotBias3(const COURT_ACTOR* actor, float p) { return ShotBias(actor, p, AI_CURVE_S3); }
float AI_AdjShotBias4(const COURT_ACTOR* actor, float p) { return ShotBias(actor, p, AI_CURVE_S4); }
float AI_AdjSlider26A(const COURT_ACTOR* actor) { return Slider46Curve(actor, AI_CURVE_S5); }
float AI_AdjSlider26B(const COURT_ACTOR* actor) { return Slider46Curve(actor, AI_CURVE_S6); }
float AI_AdjSlider26C(const COURT_ACTOR* actor) { return Slider46Curve(actor, AI_CURVE_S7); }
float AI_AdjSlider26D(const COURT_ACTOR* actor) { return Slider46Curve(actor, AI_CURVE_S8); }
float AI_AdjSlider26E(const COURT_ACTOR* actor) { return Slider46Curve(actor, AI_CURVE_S9); }
float AI_AdjSlider26F(const COURT_ACTOR* actor) { return Slider46Curve(actor, AI_CURVE_S10); }

float AI_AdjWeightedFive(const COURT_ACTOR* actor)
{
    float sum = 0.0f;
    for (int32_t m = WEIGHTED_FIVE_0; m <= WEIGHTED_FIVE_4; ++m) sum += Weighted(actor, static_cast<WEIGHTED_MEMBER>(m));
    // The floor of 1 also covers an actor without a roster player, whose five terms are all 0.
    return sum > 1.0f ? sum : 1.0f;
}

float AI_AdjRating38(const COURT_ACTOR* actor) { return Weighted(actor, WEIGHTED_38); }
float AI_AdjRating40(const COURT_ACTOR* actor) { return Weighted(actor, WEIGHTED_40); }
float AI_AdjRating37(const COURT_ACTOR* actor) { return Weighted(actor, WEIGHTED_37); }
float AI_AdjRating36(const COURT_ACTOR* actor) { return Weighted(actor, WEIGHTED_36); }

float AI_TuneRating40(const COURT_ACTOR* actor) { return Tuned(actor, TUNED_40); }

float AI_TuneRating46(PLAYER_GAME_RECORD* record)
{
    // Works from the game record instead of the actor, so the rating is found even when the record
    // has no actor. In that case, or without a team, the tuning value is 0 and the rating comes
    // back unscaled, whereas Tuned would look up the home side's value.
    const TUNED_ROW& row = kTuned[TUNED_46];
    if (record == nullptr || record->rosterPlayer == nullptr) return 0.0f;
    float rating = static_cast<float>(record->rosterPlayer->ratings[row.ratingId]);
    const COURT_ACTOR* actor = record->actor;
    float tuning = actor != nullptr && actor->team != nullptr ? AI_GetTeamTuning(actor, row.tuning) : 0.0f;
    return TunedRatingOf(row, tuning, rating);
}

float AI_TuneRating42Curve(const COURT_ACTOR* actor) { return Tuned(actor, TUNED_42_CURVE); }
float AI_TuneRating38Curve(const COURT_ACTOR* actor) { return Tuned(actor, TUNED_38_CURVE); }
float AI_TuneRating44Curve(const COURT_ACTOR* actor) { return Tuned(actor, TUNED_44_CURVE); }
float AI_TuneRating45Curve(const COURT_ACTOR* actor) { return Tuned(actor, TUNED_45_CURVE); }

float AI_TuneBias10(const COURT_ACTOR* actor, float x)
{
    // The tuning value shifts x by at most 0.1 either way: at 55 an x of 0.5 becomes 0.6, and an x
    // of 0.95 stops at 1.
    return Math_ClampFloat(AI_EvalSliderCurve(AI_CURVE_K5, AI_GetTeamTuning(actor, 10)) + x, 0.0f, 1.0f);
}

float AI_TuneBias11(const COURT_ACTOR* actor, float x)
{
    // Same ends as AI_TuneBias10, but K6 has extra knots that flatten the middle: a value of 25
    // adds just 0.025.
    return Math_ClampFloat(AI_EvalSliderCurve(AI_CURVE_K6, AI_GetTeamTuning(actor, 11)) + x, 0.0f, 1.0f);
}

float AI_TuneRating10Curve(const COURT_ACTOR* actor) { return Tuned(actor, TUNED_10_CURVE); }

float AI_TuneRating48Bias(const COURT_ACTOR* actor)
{
    float k6 = AI_EvalSliderCurve(AI_CURVE_K6, AI_GetTeamTuning(actor, 11));
    // Here the base is not passed in but comes from rating 48 through K7. A rating of 90 gives
    // 0.05, which a tuning value of -40 cancels to 0; lower sums are held at 0.
    return Math_ClampFloat(k6 + AI_EvalSliderCurve(AI_CURVE_K7, RosterRating(actor, 48)), 0.0f, 1.0f);
}

float AI_TuneRating49Skill1(const COURT_ACTOR* actor) { return Tuned(actor, TUNED_49_SKILL1); }
float AI_TuneRating49Skill2(const COURT_ACTOR* actor) { return Tuned(actor, TUNED_49_SKILL2); }
float AI_TuneRating49Curve(const COURT_ACTOR* actor) { return Tuned(actor, TUNED_49_CURVE); }
float AI_TuneRating43Curve(const COURT_ACTOR* actor) { return Tuned(actor, TUNED_43_CURVE); }
float AI_TuneRating49Flat(const COURT_ACTOR* actor) { return Tuned(actor, TUNED_49_FLAT); }
float AI_TuneRating41Curve(const COURT_ACTOR* actor) { return Tuned(actor, TUNED_41_CURVE); }
float AI_TuneRating38(const COURT_ACTOR* actor) { return Tuned(actor, TUNED_38); }

float AI_TuneRating38Scaled(const COURT_ACTOR* actor)
{
    float t0 = AI_GetTeamTuning(actor, 0);
    // The rating returned here has already been scaled by T0 once, and the next line scales it by
    // T0 again before the curve.
    float a = AI_TuneRating38(actor);
    float f = AI_EvalSliderCurve(AI_CURVE_K12, AI_ApplySliderToRating(t0, a));
    if (t0 <= 0.0f) {
        t0 = Math_ClampFloat(t0, -kScaledReach, 0.0f);
        // Both branches amount to f times the size of t0 over 55, so the result fades to 0 as the
        // tuning value nears 0. With t0 = 55 and a rating of 50, both scalings end at 100, K12
        // gives 0.25 and the whole of it is returned; with t0 = -55 the rating falls to 0 and the
        // result is -0.3.
        return f + (t0 + kScaledReach) * (0.0f - f) / kScaledReach;
    }
    t0 = Math_ClampFloat(t0, 0.0f, kScaledReach);
    return t0 * f / kScaledReach;
}
