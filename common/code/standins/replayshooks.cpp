#include "common/code/standins/replayshooks.h"

#include "common/code/standins/standin.h"

void Replay_InitCourtRecorder() { STANDIN_RECORD(); }

void Replay_RecordFrame() { STANDIN_RECORD(); }

void Replay_ShutdownCourtRecorder() { STANDIN_RECORD(); }

int32_t ActionReplay_IsPlaying()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t Game_IsSpecialEventType()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
