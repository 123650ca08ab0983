/*
 * Records the frame time of the detail step as float bits.
 */
#include "common/code/standins/animationhooks.h"

#include "common/code/standins/standin.h"

void PlayerModel_UpdateDetail(float dt) { STANDIN_RECORD(StandIn_FloatWord(dt)); }
