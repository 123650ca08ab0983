/*
 * Records the practice hook; there is no flag here to clear.
 */
#include "common/code/standins/behaviourshooks.h"

#include "common/code/standins/standin.h"

void Bhv_ClearPracticeFlag() { STANDIN_RECORD(); }

