// Stand-ins: team play's lock of the motion offence and the running play's end of a step, as the
// computer offence asks them (each the set answer, 0 unless set), and the motion offence's mode word.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct VECTOR4;

// The motion offence as the offence default asks it: its action delay, its action and its spot.
float Motion_GetActionDelay(COURT_ACTOR* player);
int32_t Motion_TryAction(COURT_ACTOR* player);
int32_t Motion_GetPlayerSpot(COURT_ACTOR* player, VECTOR4* out);

int32_t TeamAI_GetMotionLock(COURT_ACTOR* player);
// The running play hears that the player's step is done.
void Play_EndStep(COURT_ACTOR* player);
int32_t Motion_GetModeWord();
