#include "common/code/standins/gamemodeshooks.h"

#include "basketball/code/referees.h"
#include "common/code/content/cue.h"
#include "common/code/standins/standin.h"
#include "core/hash.h"
#include "core/maths.h"

void PlayCall_InitCourtSpots() { STANDIN_RECORD(); }

int32_t SpecialMode_IsTimeoutOver()
{
    STANDIN_RECORD();
    // Without a special mode: the timeout phase once its clock ran out, until that is flagged.
    const int32_t over = Game_GetPhase() == PHASE_TIMEOUT && Game_IsTimeoutFinished() && !Game_IsTimeoutEnded() ? 1 : 0;
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, over));
}

int32_t GameSettings_IsReplayDisabled() { return STANDIN_ANSWER(int32_t); }

void PracticeMenu_OpenInGame() { STANDIN_RECORD(); }
