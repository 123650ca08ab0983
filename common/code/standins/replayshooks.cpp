/*
 * Logs the query and returns the set answer, tracking no playback.
 */
#include "common/code/standins/replayshooks.h"

#include "common/code/standins/standin.h"

int32_t ActionReplay_IsPlaying()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
