/*
 * Logs the two zone set-up calls; no zone data is built.
 */
#include "common/code/standins/gameplayhooks.h"

#include "common/code/standins/standin.h"

void Zones_SetUpRegions() { STANDIN_RECORD(); }

void Court_SetUpZones() { STANDIN_RECORD(); }
