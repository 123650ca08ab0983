/*
 * Logs each idle-emotion test with its actor and returns one answer per function, the same for
 * every actor asked about.
 */
#include "common/code/standins/teamdefence.h"

#include "common/code/standins/standin.h"
#include "common/code/standins/teamplay.h"

int32_t Emotion_MayIdleA(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}

int32_t Emotion_MayIdleB(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}


