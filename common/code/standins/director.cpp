#include "common/code/standins/director.h"

#include "common/code/standins/standin.h"

void Director_RegisterHandler() {
    STANDIN_RECORD();
}

void Director_InitGlobals() {
    STANDIN_RECORD();
}

void Director_QueueArchive() {
    STANDIN_RECORD();
}

int32_t Replay_IsPlaybackActive() {
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
