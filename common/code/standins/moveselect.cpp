/*
 * Records the request to clear the behaviour block; no block is touched here.
 */
#include "common/code/standins/moveselect.h"

#include "common/code/standins/standin.h"

void MoveSelect_ClearBehaviourBlock() { STANDIN_RECORD(); }
