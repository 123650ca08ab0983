// Shot chance: the chance by distance from three rating anchors, the rating-to-percent curves,
// the shot bands, the make-chance curve groups with their contest ramp, and release timing
// classified into windows by difficulty. Distances are horizontal centimetres to the basket.
#pragma once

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

float AI_Max3(float a, float b, float c);
ANGLE16 AI_GetVectorHeading(const VECTOR4* vector);
