/*
 * Records the value passed to the free-throw prompt and shows nothing.
 */
#include "common/code/standins/overlays.h"

#include "common/code/standins/standin.h"

void Prompt_ShowFreeThrow(int32_t on) { STANDIN_RECORD(on); }
