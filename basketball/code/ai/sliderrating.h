// Slider and team-tuning adjustments: one family of small functions that read a slider or a team
// tuning value for the side an actor plays on, combine it with one of his roster ratings and pass
// the result through a response curve. The person's and the computer's sides bend differently.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct PLAYER_GAME_RECORD;

// p held to [0, 1], bias to [-1, 1]: p + bias (1 - p) for a positive bias, else (bias + 1) p.
float AI_BiasProbability(float p, float bias);
// t at -54 removes the rating, 0 keeps it, 54 triples it; the result is held to [0, 100].
float AI_ApplySliderToRating(float t, float rating);

// The keyed curves of the family, by name.
enum AI_SLIDER_CURVE : int32_t {
    AI_CURVE_NONE,
    AI_CURVE_K1, AI_CURVE_K2, AI_CURVE_K3, AI_CURVE_K4, AI_CURVE_K5, AI_CURVE_K6,
    AI_CURVE_K7, AI_CURVE_K8, AI_CURVE_K9, AI_CURVE_K10, AI_CURVE_K11, AI_CURVE_K12,
    AI_CURVE_S1, AI_CURVE_S2, AI_CURVE_S3, AI_CURVE_S4, AI_CURVE_S5,
    AI_CURVE_S6, AI_CURVE_S7, AI_CURVE_S8, AI_CURVE_S9, AI_CURVE_S10,
    AI_SLIDER_CURVE_COUNT,
};
float AI_EvalSliderCurve(AI_SLIDER_CURVE curve, float x);  // x itself for AI_CURVE_NONE
// The three-knot curve -99 -> 0, 0 -> 1, 99 -> 3.
float AI_EvalC99(float x);
// curve (0.5) x (s + 1) / 2.
float AI_SliderCurve(AI_SLIDER_CURVE curve, float s);

// The team tuning value Tn (0-12) of an actor's side: T0 the head coach's byte 59, Tn team
// tuning byte n - 1, each with its slider.
float AI_GetTeamTuning(const COURT_ACTOR* actor, int32_t n);
// 0 for the person's side, 1 for the computer's (0 without a team).
int32_t AI_GetSliderSide(const COURT_ACTOR* actor);

float AI_AdjShotBias1(const COURT_ACTOR* actor, float p);
float AI_AdjShotBias2(const COURT_ACTOR* actor, float p);
float AI_AdjShotBias3(const COURT_ACTOR* actor, float p);
float AI_AdjShotBias4(const COURT_ACTOR* actor, float p);
float AI_AdjSlider26A(const COURT_ACTOR* actor);
float AI_AdjSlider26B(const COURT_ACTOR* actor);
float AI_AdjSlider26C(const COURT_ACTOR* actor);
float AI_AdjSlider26D(const COURT_ACTOR* actor);
float AI_AdjSlider26E(const COURT_ACTOR* actor);
float AI_AdjSlider26F(const COURT_ACTOR* actor);
float AI_AdjWeightedFive(const COURT_ACTOR* actor);  // at least 1
float AI_AdjRating38(const COURT_ACTOR* actor);
float AI_AdjRating40(const COURT_ACTOR* actor);
float AI_AdjRating37(const COURT_ACTOR* actor);
float AI_AdjRating36(const COURT_ACTOR* actor);

float AI_TuneRating40(const COURT_ACTOR* actor);
float AI_TuneRating46(PLAYER_GAME_RECORD* record);
float AI_TuneRating42Curve(const COURT_ACTOR* actor);
float AI_TuneRating38Curve(const COURT_ACTOR* actor);
float AI_TuneRating44Curve(const COURT_ACTOR* actor);
float AI_TuneRating45Curve(const COURT_ACTOR* actor);
float AI_TuneBias10(const COURT_ACTOR* actor, float x);
float AI_TuneBias11(const COURT_ACTOR* actor, float x);
float AI_TuneRating10Curve(const COURT_ACTOR* actor);
float AI_TuneRating48Bias(const COURT_ACTOR* actor);
float AI_TuneRating49Skill1(const COURT_ACTOR* actor);
float AI_TuneRating49Skill2(const COURT_ACTOR* actor);
float AI_TuneRating49Curve(const COURT_ACTOR* actor);
float AI_TuneRating43Curve(const COURT_ACTOR* actor);
float AI_TuneRating49Flat(const COURT_ACTOR* actor);
float AI_TuneRating41Curve(const COURT_ACTOR* actor);
float AI_TuneRating38(const COURT_ACTOR* actor);
float AI_TuneRating38Scaled(const COURT_ACTOR* actor);
