// Help beyond one's own man: who slides toward a drive and how strongly (the help spot is blended
// into the defender's spot), who rotates when the owner beats his man, who jumps at a nearby
// shooter, and when and with whom the defence doubles a dangerous ball owner. Decisions go out as
// intentions or start the defensive behaviours directly.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct TEAM_AI_RECORD;
struct BALL_RECORD;
struct VECTOR4;

// ---- Ball focus ----
void Help_SetBallFocus(COURT_ACTOR* defender, COURT_ACTOR* attacker);
void Help_OnBallAttached(COURT_ACTOR* holder);
void Help_FocusOn(COURT_ACTOR* player);
void Help_FocusOnOwner();

// ---- Guarding ----
int32_t Help_IsGuarding(COURT_ACTOR* attacker, COURT_ACTOR* defender);
float Help_GetGuardStrength(COURT_ACTOR* defender, COURT_ACTOR* attacker);
void Help_UpdateGuardTimes(TEAM_AI_RECORD* team);

// ---- Help on plays (kind 5 drive, 6 shot, 7 jump shot, 9 post move) ----
void Help_PostHelp(COURT_ACTOR* attacker, int32_t kind);
COURT_ACTOR* Help_ChooseBestHelper(COURT_ACTOR* attacker);
COURT_ACTOR* Help_ChooseSecondHelper(COURT_ACTOR* first, COURT_ACTOR* attacker);
COURT_ACTOR* Help_FindFacingHelper(COURT_ACTOR* attacker);
int32_t Help_TryHelp(COURT_ACTOR* attacker, COURT_ACTOR* helper, int32_t kind, int32_t late, int32_t second);
int32_t Help_TryCutOff(COURT_ACTOR* attacker, COURT_ACTOR* helper);
void Help_ContestShot(COURT_ACTOR* shooter);

// ---- Rotation ----
void Help_UpdateRotation(TEAM_AI_RECORD* team);
void Help_ComputeSpots(COURT_ACTOR* owner, VECTOR4* spots, float* arrivals);
float Help_GetBaseWeight(COURT_ACTOR* owner, COURT_ACTOR* ownerDefender);
float Help_GetDriveThreat(COURT_ACTOR* owner, float distance);
// How well the defender covers the attacker: the distance curve of their floor distance times the
// angle curve of the defender off the attacker's basket line; 0 without either.
float Help_GetCoverage(COURT_ACTOR* defender, COURT_ACTOR* attacker, const float (*distanceCurve)[2], int32_t distanceKeys,
                       const float (*angleCurve)[2], int32_t angleKeys);
float Help_GetBlend(COURT_ACTOR* defender, const VECTOR4* spot);
void Help_ApplySpot(VECTOR4* out, COURT_ACTOR* defender, const VECTOR4* spot);
void Help_ClearAll(TEAM_AI_RECORD* team);
void Help_ClearDefender(COURT_ACTOR* defender);
COURT_ACTOR* Help_FindNearestToDriveLine(COURT_ACTOR* owner, uint32_t excludeMask);
void Help_SwitchOnBeaten(COURT_ACTOR* attacker, COURT_ACTOR* defender, int32_t flag);
int32_t Help_IsHighUsage(COURT_ACTOR* player);

// ---- Double teams ----
void DoubleTeam_Update(TEAM_AI_RECORD* team);
float DoubleTeam_GetDesire(COURT_ACTOR* owner, TEAM_AI_RECORD* team);
float DoubleTeam_GetAutoDesire(COURT_ACTOR* owner, TEAM_AI_RECORD* team);
float DoubleTeam_ZoneDesire(COURT_ACTOR* owner);
COURT_ACTOR* DoubleTeam_ChooseHelper(COURT_ACTOR* ownerDefender, COURT_ACTOR* owner, TEAM_AI_RECORD* team);
void DoubleTeam_Start(COURT_ACTOR* owner, COURT_ACTOR* helper);
// An attacker's move draws defender d in: without an unlocked user on d's side a skill-scaled chance
// sends d and the attacker's own defender shadowing him; otherwise d is told the second form.
void DoubleTeam_OnAttackMove(COURT_ACTOR* attacker, int32_t value, COURT_ACTOR* defender);
void DoubleTeam_ClearIfInvolved(COURT_ACTOR* defender);
int32_t DoubleTeam_IsActive();
int32_t DoubleTeam_HasPendingShadow(COURT_ACTOR* player);
void DoubleTeam_ResetTimers();
void DoubleTeam_SetRequest(int32_t on);
COURT_ACTOR* DoubleTeam_GetDoubler();
// The team's double-team threshold (a desire at or above it doubles).
float DoubleTeam_GetThreshold(TEAM_AI_RECORD* team);
