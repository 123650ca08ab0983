#include "common/code/standins/replayshooks.h"

#include "common/code/standins/standin.h"

void Replay_InitRecorder() { STANDIN_RECORD(); }

void Replay_RecordFrame() { STANDIN_RECORD(); }

void Replay_ShutdownRecorder() { STANDIN_RECORD(); }

void Replay_SuspendRecording(int32_t reason) { STANDIN_RECORD(reason); }

void Replay_ResumeRecording(int32_t reason) { STANDIN_RECORD(reason); }

int32_t Replay_IsLiveRecordingEnabled()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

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
