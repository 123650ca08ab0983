/*
 * Answers the coach-mode label's two questions from the test's settings.
 */
#include "common/code/standins/facechannels.h"

#include "common/code/standins/standin.h"

int32_t CoachMode_IsSwitchOn(int32_t side)
{
    STANDIN_RECORD(side);
    // The side is part of the answer's name, so the two sides can differ.
    return static_cast<int32_t>(StandIn_AnswerOfIndex(__func__, static_cast<uint32_t>(side), 0));
}

int32_t Game_GetPresentationState()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
