// The shot for first possession: the game goes to its own phase, one player of the drawn side
// stands on the spot before the attacked basket with the ball and the others wait beyond him,
// until the inbound phase begins.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"
#include "core/maths.h"

struct COURT_ACTOR;

constexpr float POSSESSION_SHOT_DEPTH = 548.64f - 60.96f;  // from the centre line, attacked half
constexpr float POSSESSION_BYSTANDER_X = 121.92f;          // nearest to the middle in x
constexpr float POSSESSION_BYSTANDER_Z = 853.44f;          // nearest to the centre line in z
constexpr uint32_t POSSESSION_INPUT_IGNORED = 0x800;

extern const BHV_STATE Bhv_PossessionShooter;
extern const BHV_STATE Bhv_PossessionBystander;

void Bhv_StartPossessionShot();
void Bhv_PossessionShotSpot(VECTOR4* out);
void Bhv_StartPossessionShooter(COURT_ACTOR* player);
void Bhv_StartPossessionBystander(COURT_ACTOR* player);

int32_t Bhv_PossessionShooterUpdate(COURT_ACTOR* actor, int32_t* data);
void Bhv_PossessionShooterExit(COURT_ACTOR* actor, int32_t* data);
int32_t Bhv_PossessionBystanderUpdate(COURT_ACTOR* actor, int32_t* data);
void Bhv_PossessionBystanderExit(COURT_ACTOR* actor, int32_t* data);
