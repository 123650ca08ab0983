/*
 * Logs the level and first words; no mood is kept.
 */
#include "common/code/standins/teamplayreact.h"

#include "common/code/standins/standin.h"

void Team_SetReactionMood(int32_t level, int32_t first) { STANDIN_RECORD(level, first); }
