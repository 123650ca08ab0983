// How a computer coach picks his team's defence: a junk defence against a dominant scorer, man to
// man when the score is close, and presses when his team trails late; the press sets' own steps;
// and the controller pulse that tells a ball handler he stands in one of his hot zones.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct GUARD_TARGET;
struct TEAM_AI_RECORD;
struct VECTOR4;

enum : uint32_t { PRESS_TRAP_FLAG = 0x1 };

// The set the team plays when it picks one at a possession's start (team play's default).
int32_t Defense_ChooseSet(TEAM_AI_RECORD* team);
// The press the team puts on now, or 0 for none.
int32_t Defense_ChooseLateSet(TEAM_AI_RECORD* team);
// -2 .. 3: the lower, the smaller the deficit that brings on the press (and the longer the
// opponent's run before it); from the coach's pressure setting: 0 at the default half, -2 at
// full pressure, 3 at none.
int32_t Defense_GetCoachTendency(const TEAM_AI_RECORD* team);
// Man to man again when the margin is small for the period and the clock.
int32_t Defense_AdjustForScore(TEAM_AI_RECORD* team, int32_t set);
// From the points of the other side's five on court (in on-court order) and its team points.
int32_t Defense_ChooseJunkSet(const int32_t* points, TEAM_AI_RECORD* team, int32_t teamPoints);
// The coach's defence rating (50 without a head coach).
int32_t Defense_GetCoachRating(const TEAM_AI_RECORD* team);

// The press sets' enter and update steps.
void Press_Setup(TEAM_AI_RECORD* team, int32_t extent);
void Press_Update(TEAM_AI_RECORD* team);
// The press sets' assignment: the man-to-man spot, kept in the press lanes; it sets the team's
// trap flag while the man with the ball stands in a trap zone, and clears it otherwise.
void Press_Assign(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* attacker);
uint32_t Press_GetTrapFlags(const TEAM_AI_RECORD* team);
// Adjusts the point a press or trap defender moves to (against the target he guards): a move of
// at least 152.4 cm inside the court goes at most 152.4 cm or to the lane line it crosses,
// whichever is nearer the target; in a trap a defender whose man is off the ball takes the lane
// away from the ball; a press (ball in the attackers' backcourt) stops at the outer limits.
void Press_KeepInLane(VECTOR4* point, const VECTOR4* target, COURT_ACTOR* defender);

// Called by the vibration update each frame.
void HotZone_UpdatePulse();
void HotZone_ResetPulse();
