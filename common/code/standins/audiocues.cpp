/*
 * Crowd cue and commentary calls that record themselves. Stopping the cue does not change the
 * playing answer, which stays as set.
 */
#include "common/code/standins/audiocues.h"

#include "common/code/standins/standin.h"

int32_t Crowd_IsReactionCuePlaying()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
void Crowd_StopReactionCue() { STANDIN_RECORD(); }
void Commentary_LinkPlayerName(PLAYER_RECORD* player) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player)); }
