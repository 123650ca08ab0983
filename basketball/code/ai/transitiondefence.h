// Defence right after a change of possession: defenders run back and pick up whoever is nearest
// the basket, one of them stops the ball, and once everyone is back the team hands over to its
// normal set. Beside it the street game's "21" set, in which everybody plays the ball.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct TEAM_AI_RECORD;
struct GUARD_TARGET;

constexpr float TRANSITION_ALL_BACK_SQ = 728359.81f;
constexpr float TRANSITION_MAN_LINE = 579.12f;

void TransitionDefense_Enter(TEAM_AI_RECORD* team, int32_t extent);
void TransitionDefense_Update(TEAM_AI_RECORD* team);
void TransitionDefense_Spot(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* attacker);
int32_t TransitionDefense_CheckEnd(TEAM_AI_RECORD* team);
void TransitionDefense_Assign(COURT_ACTOR* defender, COURT_ACTOR* attacker);
void TransitionDefense_AssignOwner(COURT_ACTOR* owner, COURT_ACTOR* const* defenders, int32_t count);
void TransitionDefense_PickUp(COURT_ACTOR* attacker, COURT_ACTOR* const* defenders, int32_t count, int32_t isOwner);
float TransitionDefense_GetPickupScore(COURT_ACTOR* attacker, COURT_ACTOR* defender);
int32_t TransitionDefense_IsOutOfPosition(COURT_ACTOR* defender, COURT_ACTOR* attacker);
COURT_ACTOR* TransitionDefense_GetStopper();
int32_t TransitionDefense_IsAssigned(COURT_ACTOR* defender);
int32_t TransitionDefense_GetStopMode();

void StreetDefense_Enter(TEAM_AI_RECORD* team, int32_t extent);
void StreetDefense_Update(TEAM_AI_RECORD* team);
void StreetDefense_Spot(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* attacker);
void StreetDefense_AssignAll(TEAM_AI_RECORD* team, COURT_ACTOR* target);
COURT_ACTOR* StreetDefense_GetTarget();
