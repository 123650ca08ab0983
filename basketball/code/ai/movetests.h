// Small move-state and token tests shared by moves, behaviours and team play.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct MOVE_STATE;

int32_t Mvs_IsFlag1(const MOVE_STATE* moveState);
int32_t Mvs_IsFlag2(const MOVE_STATE* moveState);
int32_t Mvs_IsNotFlag20(const MOVE_STATE* moveState);
uint32_t Mvs_GetFlags70(const MOVE_STATE* moveState);
// Replaces the bits under mask 0x10000070 by those of bits, keeping the rest.
void Mvs_SetFlags70(MOVE_STATE* moveState, uint32_t bits);
void Mvs_ClearFlag8000(MOVE_STATE* moveState);
// The ankle-breaker move's codes 57 to 64 by the sides it breaks to; other codes unchanged.
int32_t AnkleBreaker_MapToken(int32_t code, int32_t firstSide, int32_t secondSide);
// A player (kind 1) whose first animation channel runs a script that is not halted.
int32_t Actor_IsPlayerAnimating(COURT_ACTOR* actor);
