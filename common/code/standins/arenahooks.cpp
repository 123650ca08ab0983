/*
 * Records the release; no hold counter is kept or lowered here.
 */
#include "common/code/standins/arenahooks.h"

#include "common/code/standins/standin.h"

void ArenaFx_ReleaseHold() { STANDIN_RECORD(); }
