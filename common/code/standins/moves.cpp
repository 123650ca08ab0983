#include "common/code/standins/moves.h"

#include "common/code/standins/standin.h"

int32_t Move_TryTurnTransition(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}

int32_t Move_TryAlignTransition(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}

void Locomotion_GetDesiredMotion(COURT_ACTOR* actor, float* speed, ANGLE16* heading)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    *speed = StandIn_WordFloat(StandIn_Answer("Locomotion_GetDesiredMotion.speed"));
    *heading = static_cast<ANGLE16>(StandIn_Answer("Locomotion_GetDesiredMotion.heading"));
}

int32_t Mvs_IsInLocomotionStance(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}

void Motion_GetVelocity(COURT_ACTOR* actor, VECTOR4* velocity)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    *velocity = VECTOR4{StandIn_WordFloat(StandIn_Answer("Motion_GetVelocity.x")), 0.0f,
                        StandIn_WordFloat(StandIn_Answer("Motion_GetVelocity.z")), 0.0f};
}

ANGLE16 Actor_GetBodyHeading(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(ANGLE16);
}

int32_t Mvs_IsInKind15Move(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}
