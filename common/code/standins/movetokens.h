// The moves' reactions to animation tokens, as the token handlers call them. Each records its
// call; the tests answer 0 unless a test sets one. The moves that own them replace them.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

void Mvs_ChargeLanding(COURT_ACTOR* actor);
void Mvs_TipLanding(COURT_ACTOR* actor);
void Mvs_StartFollowUpMove(COURT_ACTOR* actor);
// The tip move's flag.
void Mvs_SetTipFlag(COURT_ACTOR* actor, int32_t value);
