#include "common/code/standins/behaviourshooks.h"

#include "common/code/standins/standin.h"

void Bhv_ClearPracticeFlag() { STANDIN_RECORD(); }

void SetPiece_StartByCode(int32_t code, COURT_ACTOR* player, int32_t value) { STANDIN_RECORD(code, reinterpret_cast<intptr_t>(player), value); }

