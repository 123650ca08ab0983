// Stand-ins: the offence sets and team play's spots as the computer offence asks them (each the
// set answer, 0 unless set): the motion offence (its action delay, its action and its spot) and
// team play's lock of the motion offence.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct VECTOR4;

float Motion_GetActionDelay(COURT_ACTOR* player);
int32_t Motion_TryAction(COURT_ACTOR* player);
int32_t Motion_GetPlayerSpot(COURT_ACTOR* player, VECTOR4* out);
int32_t TeamAI_GetMotionLock(COURT_ACTOR* player);
// The running play hears that the player's step is done.
void Play_EndStep(COURT_ACTOR* player);
// The motion offence as its actions hand players back (recorded; 0 unless set): the player's slot
// freed, his next spot taken on a side, the follow-up of a pick (option, screen facing), the
// point his slot now aims at, a follow-up action tried, the side of a new screen for the handler
// and its mode word.
void Motion_ClearSlot(COURT_ACTOR* player);
void Motion_TakeNextSpot(COURT_ACTOR* player, int32_t side);
void Motion_FollowUp(COURT_ACTOR* player, int32_t option, int32_t facing);
void Motion_SetSlotTarget(COURT_ACTOR* player, const VECTOR4* point);
int32_t Motion_TryFollowAction(COURT_ACTOR* player);
int32_t Motion_ScreenSide(COURT_ACTOR* handler);
int32_t Motion_GetModeWord();
