/*
 * Records the marker value without storing it for a later read.
 */
#include "common/code/standins/directorgame.h"

#include "common/code/standins/standin.h"

void Director_SetOverrideMarker(int32_t value) { STANDIN_RECORD(value); }
