#include "common/code/standins/audiocuesgame.h"

#include "common/code/standins/standin.h"

void Audio_SetRestartFlag(int32_t flag)
{
    STANDIN_RECORD(static_cast<intptr_t>(flag));
}

void Crowd_PlayGeneralCue() { STANDIN_RECORD(); }

void Announcer_RequestGroupLine(int32_t group) { STANDIN_RECORD(group); }
