#include "common/code/standins/behaviourshooks.h"

#include "common/code/standins/standin.h"

void Bhv_InitAll() { STANDIN_RECORD(); }

void Bhv_ClearPracticeFlag() { STANDIN_RECORD(); }

void Bhv_UpdateAll() { STANDIN_RECORD(); }

void Practice_ClearHiddenCounts() { STANDIN_RECORD(); }

void Bhv_StartGroupWalk(int32_t group, int32_t flags) { STANDIN_RECORD(group, flags); }
