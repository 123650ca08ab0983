/*
 * Records the requested group without checking its range; nothing is spoken.
 */
#include "common/code/standins/audiocuesgame.h"

#include "common/code/standins/standin.h"

void Announcer_RequestGroupLine(int32_t group) { STANDIN_RECORD(group); }
