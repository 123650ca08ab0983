#include "common/code/standins/moves.h"
#include "common/code/animation/control.h"

#include "common/code/animation/anmclip.h"
#include "common/code/standins/standin.h"
#include "common/code/animation/actor.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "core/maths.h"

int32_t Motion_HoldsBall(const COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}

int32_t Mvs_IsProtected(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}

int32_t Mvs_AvoidsCharge(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}
int32_t Pass_GetAlternatePair(COURT_ACTOR** holder, COURT_ACTOR** receiver)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(holder), reinterpret_cast<intptr_t>(receiver));
    return STANDIN_ANSWER(int32_t);
}

COURT_ACTOR* PassMove_FindTargetA(COURT_ACTOR* passer, VECTOR4* out)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(passer), reinterpret_cast<intptr_t>(out));
    return STANDIN_ANSWER(COURT_ACTOR*);
}

COURT_ACTOR* PassMove_FindTargetB(COURT_ACTOR* passer, VECTOR4* out)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(passer), reinterpret_cast<intptr_t>(out));
    return STANDIN_ANSWER(COURT_ACTOR*);
}

int32_t PassMove_IsBlockedA()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t PassMove_IsBlockedB()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t PassMove_HasSpecialPass(COURT_ACTOR* passer)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(passer));
    return STANDIN_ANSWER(int32_t);
}

int32_t PassMove_GetSpecialPass(COURT_ACTOR* passer, int32_t* variant)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(passer));
    *variant = static_cast<int32_t>(StandIn_Answer("PassMove_GetSpecialPass.variant"));
    return STANDIN_ANSWER(int32_t);
}

int32_t Mvs_DefenderShouldStand(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}

// ---- Dribble snapshot, passes out of shots, pressure, post-up ----

int32_t Mvs_HasShade(COURT_ACTOR* defender)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defender));
    return STANDIN_ANSWER(int32_t);
}
int32_t Mvs_GetShadeIndex(COURT_ACTOR* defender)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defender));
    return STANDIN_ANSWER(int32_t);
}

void Mvs_StealGrabStep(COURT_ACTOR* defender) { STANDIN_RECORD(reinterpret_cast<intptr_t>(defender)); }


int32_t Mvs_IsInLocomotionStance(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}
