#include "common/code/standins/arenahooks.h"

#include "common/code/standins/standin.h"

void ReboundMarker_Update() { STANDIN_RECORD(); }
