#include "common/code/standins/moveselect.h"

#include "common/code/standins/standin.h"

int32_t Emotion_IsInReactionMove(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}

void MoveSelect_ClearBehaviourBlock() { STANDIN_RECORD(); }
