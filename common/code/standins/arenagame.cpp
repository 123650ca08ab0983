/*
 * Dunk zone calls that keep no state, so their order shows only in the records.
 */
#include "common/code/standins/arenagame.h"

#include "common/code/standins/standin.h"

void StadiumDunkZones_InitGame() { STANDIN_RECORD(); }
void StadiumDunkZones_EndGame() { STANDIN_RECORD(); }
void StadiumDunkZones_UpdateSound() { STANDIN_RECORD(); }
