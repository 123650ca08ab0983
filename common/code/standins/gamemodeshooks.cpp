/*
 * Logs the court-spot set-up and the practice menu's opening, while the replay query answers
 * without leaving a log entry.
 */
#include "common/code/standins/gamemodeshooks.h"

#include "common/code/content/cue.h"
#include "common/code/standins/standin.h"
#include "core/hash.h"
#include "core/maths.h"

void PlayCall_InitCourtSpots() { STANDIN_RECORD(); }

int32_t GameSettings_IsReplayDisabled() { return STANDIN_ANSWER(int32_t); }

void PracticeMenu_OpenInGame() { STANDIN_RECORD(); }
