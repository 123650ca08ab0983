#include "common/code/standins/gameplay.h"

#include <cstdint>

#include "common/code/standins/standin.h"

#include "core/maths.h"

float Shot_GetContestValue(COURT_ACTOR* shooter)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(shooter));
    return StandIn_WordFloat(StandIn_Answer(__func__));
}

void Gameplay_NotifyRimGrab() { STANDIN_RECORD(); }

int32_t Game_IsMomentFlagSet()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void Ball_SetHandReach(BALL_RECORD* ball, float reach)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(ball), StandIn_FloatWord(reach));
}

VECTOR4* Game_GetFocusPoint(VECTOR4* out)
{
    STANDIN_RECORD();
    const VECTOR4* set = STANDIN_ANSWER(const VECTOR4*);
    *out = set != nullptr ? *set : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    return out;
}

int32_t Gameplay_GetRunState()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void GameState_ResetForRestart() { STANDIN_RECORD(); }
