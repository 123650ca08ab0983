// Stand-ins: the offence sets and team play's spots as the computer offence asks them (each the
// set answer, 0 unless set): the running play's spot of a player and its hot-spot bonus, the
// motion offence (its action delay, its action and its spot), the motion handler, the cut to the
// basket, and team play's lock of the motion offence.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct VECTOR4;

// 1 and the spot ("Play_GetPlayerSpot.spot", a VECTOR4 pointer) when the running play has one.
int32_t Play_GetPlayerSpot(COURT_ACTOR* player, VECTOR4* out);
float Play_GetSpotBonus(COURT_ACTOR* player);  // the float word of the answer
float Motion_GetActionDelay(COURT_ACTOR* player);
int32_t Motion_TryAction(COURT_ACTOR* player);
int32_t Motion_GetPlayerSpot(COURT_ACTOR* player, VECTOR4* out);
int32_t TeamAI_GetMotionLock(COURT_ACTOR* player);
void Bhv_StartMotionHandler(COURT_ACTOR* player);
void Bhv_StartCutToBasket(COURT_ACTOR* player);
// A teammate sets a screen for the ball handler.
int32_t Bhv_IsScreenTarget(COURT_ACTOR* player);
