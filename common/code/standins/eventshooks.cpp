/*
 * Records the slot whose pad presses were to be flushed; discards none.
 */
#include "common/code/standins/eventshooks.h"

#include "common/code/standins/standin.h"

void Prompt_FlushPadPresses(int32_t slot) { STANDIN_RECORD(slot); }
