/*
 * Records the two offence calls by player address; the spot query also sets a given out vector to
 * the origin.
 */
#include "common/code/standins/teamside.h"

#include "common/code/standins/standin.h"
#include "core/maths.h"

void Bhv_StartTeamIdle(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
}
int32_t Offence_GetBackcourtSpot(COURT_ACTOR* player, VECTOR4* out)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    if (out != nullptr) *out = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    return STANDIN_ANSWER(int32_t);
}
