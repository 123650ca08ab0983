// Shot chance: the chance by distance from three rating anchors, the rating-to-percent curves,
// the shot bands, the make-chance curve groups with their contest ramp, and release timing
// classified into windows by difficulty. Distances are horizontal centimetres to the basket.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;

// The make-chance curve groups; each has one curve per contest level 0 (open) to 3.
enum SHOT_CURVE_GROUP : int32_t {
    SHOT_GROUP_RIM = 0,
    SHOT_GROUP_CLOSE = 1,
    SHOT_GROUP_MEDIUM = 2,
    SHOT_GROUP_THREE = 3,
    SHOT_GROUP_CLOSE_FINISH = 4,
    SHOT_GROUP_COUNT = 5,
};

// c0 to 213.36, up to c1 at 457.2, c2 at 701.04 held to 746.76, c3 at 1158.24, c4 from 2438.4.
float AI_GetShotChanceByDistance(float d, float c0, float c1, float c2, float c3, float c4);
// Types 0 close, 1 medium, 2 three; other types return the rating.
int32_t AI_RatingToShotPercent(int32_t type, int32_t rating);
float AI_DistanceCurve5(float d, float p0, float p1, float p2, float p3);
float AI_DistanceCurve5Alt(float d, float p0, float p1, float p2, float p3);

int32_t Shot_GetBand(float d);
int32_t Shot_GetBandOfRecord(const float* record, float x);
// Bands 0 and 1 (a band outside is held to the nearest).
float Shot_LerpInBand(int32_t band, float x, float lo, float hi);
int32_t Shot_BandToRatingSlot(int32_t band, int32_t longFlag);
int32_t Shot_ClassifyContest(float x);

struct SCALED_CURVE_INPUT {
    float x;
    float s;  // the selection value the time knots are read at
};
// a at knot T0(s), b at T1(s), c at T2(s), linear between and held outside.
float AI_EvalScaledCurve3(const SCALED_CURVE_INPUT* input, float a, float b, float c);
// The time knots T0, T1, T2 at a selection value (descending).
void Shot_GetTimeKnots(float s, float* k0, float* k1, float* k2);

// A group's value at rating r for contest g: between the curves of the contest level and the next.
// A group outside the table gives 0.
float Shot_EvalContestRamp(int32_t group, float rating, float g);

// 0 when the release is not judged, else 1 (far early) to 7 (far late) by the current difficulty.
int32_t AI_ClassifyReleaseTiming(COURT_ACTOR* actor, float offset);
float Shot_GetReleaseMultiplier(COURT_ACTOR* actor, int32_t windowClass, float offset);

// x unchanged unless a shooting move holds a pending release quality; that quality (held to
// 0.05..1, eased by the shot record's progress when the shooter aims at nobody) applies once.
float Shot_ApplyReleaseQuality(COURT_ACTOR* actor, float x);
float Shot_GetReleaseSuccess(COURT_ACTOR* actor, float x);

// ---- Contest ----
// Contest classes: 0 to 2 by the kind of look, 3 the block check.
enum : int32_t {
    SHOT_CONTEST_CLASSES = 4,
    SHOT_CONTEST_BLOCK = 3,
};
// The best defender, his contest and the sum, each at most 1.
struct SHOT_CONTEST_SUMMARY {
    COURT_ACTOR* topDefender;
    float topContest;
    float sum;
};
static_assert(sizeof(SHOT_CONTEST_SUMMARY) == 12);

// Points carry the players' heights (or the ball's and the hand's) as y. a is the shooter's
// distance to his basket, b the lead distance of a pass (0 for none). A class outside 0..3
// gives 0; the shooter may be null where his heading does not count.
float Shot_ContestByDefender(int32_t contestClass, COURT_ACTOR* shooter, COURT_ACTOR* defender,
                             const VECTOR4* defenderPoint, const VECTOR4* shooterPoint, float a, float b);
float Shot_BlockAngleFactor(const VECTOR4* shooterPoint, const VECTOR4* defenderPoint);
void Shot_BestBlockPoint(const VECTOR4* ballPoint, VECTOR4* out, COURT_ACTOR* defender, float a);
// The weighted sum of the defenders' contests (unclamped); summary may be null.
float Shot_ContestOfDefenders(SHOT_CONTEST_SUMMARY* summary, COURT_ACTOR* shooter, float lead, int32_t contestClass);
float Shot_GetContest(COURT_ACTOR* shooter);

// ---- Make chance and shot value ----
enum : int32_t { SHOT_KINDS = 9 };
float Shot_GetCloseRangeChance(SHOT_CONTEST_SUMMARY* summary, COURT_ACTOR* shooter, float a, float b);
// kind 0..8 (another kind has factor 1); a multiplies the chance, b adds to the contest.
float Shot_GetMakeChance(SHOT_CONTEST_SUMMARY* summary, COURT_ACTOR* shooter, int32_t kind, float a, float b,
                         int32_t longFlag, int32_t applyFlag);
float Shot_GetMakeChanceA(SHOT_CONTEST_SUMMARY* summary, COURT_ACTOR* shooter, int32_t kind, float a, float b,
                          int32_t applyFlag);
float Shot_GetMakeChanceB(SHOT_CONTEST_SUMMARY* summary, COURT_ACTOR* shooter, int32_t kind, float a, float b,
                          int32_t applyFlag);

struct SHOT_VALUE_QUERY {
    float timeLeft;   // seconds left for the possession
    float selection;  // the side's shot-selection value 0..1
    int32_t forced;   // only shots from beyond the arc keep their value
    int32_t classFlag;
    float contest;    // out
};
static_assert(sizeof(SHOT_VALUE_QUERY) == 20);
static_assert(offsetof(SHOT_VALUE_QUERY, contest) == 16);
// About -5 to 2; passer null or the shooter himself (then the shooter holds the ball).
float Shot_GetShotValue(COURT_ACTOR* shooter, COURT_ACTOR* passer, SHOT_VALUE_QUERY* query);

// The distance chance from the shooter's percentages, or from his ratings.
float AI_GetShotChanceAtDistance(COURT_ACTOR* actor, float d);
float AI_GetShotChanceFromRatings(COURT_ACTOR* actor, float d);
// Either output may be null (0.5 and 0 when given).
float AI_GetShotChanceAtBasketRange(COURT_ACTOR* actor, float* value, int32_t* flag);

// A dunk's success: the quality estimate held to [0, 1], scaled by the dunk rating's curve
// (35 -> 0.93, 45 -> 0.97, 50 -> 1.0) and held to [0.75, 1], plus the side's dunk bonus (none in
// drills with flag 0x40000000), held to [0, 1].
float AI_GetDunkChance(COURT_ACTOR* actor, float quality);

float AI_Max3(float a, float b, float c);
ANGLE16 AI_GetVectorHeading(const VECTOR4* vector);
