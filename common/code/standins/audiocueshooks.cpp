/*
 * Records the crowd's shutdown and has no state to release.
 */
#include "common/code/standins/audiocueshooks.h"

#include "common/code/standins/standin.h"

void Crowd_Shutdown() { STANDIN_RECORD(); }
