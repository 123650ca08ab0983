/*
 * Logs the switch passed in; no player's ratings are changed here.
 */
#include "common/code/standins/gamesetup.h"

#include "common/code/standins/standin.h"

void GameTeams_ApplyRatingAdjustments(int32_t apply) { STANDIN_RECORD(apply); }
