// Throws that must land at a point in a given time, bounce through the floor on the way, or bank
// off the board into a target: the passes and the game modes' special throws launch the ball
// with them. Targets in cm; the searches work on the body's metre fields.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct BALL_BODY;

constexpr float THROW_SHORTEST = 1.0f / 60.0f;  // s: no throw arrives sooner
constexpr int32_t THROW_BOUNCE_CANDIDATES = 16;
constexpr float BANK_SEARCH_SPEED = 4.0f;  // m/s
constexpr int32_t BANK_SEARCH_HALVINGS = 5;

// Seconds for the horizontal distance between two points (m) by the throw's flight-time curve.
float Throw_GetFlightTime(const VECTOR4* target, const VECTOR4* start);
VECTOR4* Throw_ScaleVector(VECTOR4* out, const VECTOR4* v, float x, float y, float z);
// The launch from the body's place to target in time; with backspin a turn a second of it. The
// time used (at least THROW_SHORTEST).
float Throw_LaunchInTime(BALL_BODY* body, const VECTOR4* target, float time, int32_t backspin);
// A bounce pass to target in time: the first of 16 bounce points along the way the floor solver
// can make, else a straight throw with backspin. The flight time.
float Throw_BouncePassTo(BALL_BODY* body, const VECTOR4* target, float time);

// A bank off the offence's board into target: the latest (or earliest) flight time of the bisection
// that the exact solver accepts; the body keeps that launch.
int32_t Bank_SearchTime(const VECTOR4* target, int32_t latest, BALL_BODY* body, float spin, float* timeOut);
int32_t Bank_SearchWithSpin(BALL_BODY* body, const VECTOR4* target, float* timeOut, int32_t withSpin);
// A bounce-bank shot: off the floor first, then off the board into target.
int32_t Bank_SearchShot(BALL_BODY* body, const VECTOR4* target, float* timeOut);
