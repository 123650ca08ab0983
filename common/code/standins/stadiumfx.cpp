/*
 * Logs the resync request; no ambience state is touched here.
 */
#include "common/code/standins/stadiumfx.h"

#include "common/code/standins/standin.h"

void OutdoorAmbience_Resync() { STANDIN_RECORD(); }
