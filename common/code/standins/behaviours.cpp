#include "common/code/standins/behaviours.h"

#include <cstdint>

#include "common/code/standins/standin.h"

void Bhv_ResetInjuryStoppage() { STANDIN_RECORD(); }

void Bhv_OnReboundPredicted(BALL_RECORD* ball) { STANDIN_RECORD(reinterpret_cast<intptr_t>(ball)); }

void Bhv_OnGameOver() { STANDIN_RECORD(); }
void FreeThrow_SetUp() { STANDIN_RECORD(); }
