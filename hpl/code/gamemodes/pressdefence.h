// How a computer coach picks his team's defence: a junk defence against a dominant scorer, man to
// man when the score is close, and presses when his team trails late; the press sets' own steps;
// and the controller pulse that tells a ball handler he stands in one of his hot zones.
#pragma once

#include <cstdint>

struct TEAM_AI_RECORD;

// The set the team plays when it picks one at a possession's start (team play's default).
int32_t Defense_ChooseSet(TEAM_AI_RECORD* team);
// The press the team puts on now, or 0 for none.
int32_t Defense_ChooseLateSet(TEAM_AI_RECORD* team);
// -2 (never presses) .. 3 (presses soon).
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

// Called by the vibration update each frame.
void HotZone_UpdatePulse();
void HotZone_ResetPulse();
