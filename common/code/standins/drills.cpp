/*
 * Records the challenge calls and returns the set user slot; no overlay opens and no practice
 * behaviour starts.
 */
#include "common/code/standins/drills.h"

#include "common/code/standins/standin.h"
#include "common/code/animation/actor.h"
#include "common/code/animation/control.h"

#include "core/maths.h"

void DrillChallengeOverlay_Start() { STANDIN_RECORD(); }
void ChallengeBhv_StartPractice(COURT_ACTOR* player, int32_t kind, const VECTOR4* point, float distance)
{
    // The point is recorded by address, so its coordinates are not kept, while the distance is
    // kept as float bits.
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), kind, reinterpret_cast<intptr_t>(point), StandIn_FloatWord(distance));
}
int32_t ChallengeSetup_GetUserSlot()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
