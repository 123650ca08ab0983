/*
 * Records the presentation speed and warm-up target without moving a camera. The spot is recorded
 * by address, the radius by its bits.
 */
#include "common/code/standins/camera.h"

#include "common/code/standins/standin.h"

#include "core/maths.h"

void PresentationSpeed_Set(float speed) { STANDIN_RECORD(StandIn_FloatWord(speed)); }
void Camera_SetWarmupTarget(const VECTOR4* spot, float radius)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(spot), StandIn_FloatWord(radius));
}


