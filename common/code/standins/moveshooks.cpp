/*
 * Records the move system's start and stop hooks, and answers the free-throw pause query from a
 * set value.
 */
#include "common/code/standins/moveshooks.h"

#include "common/code/standins/standin.h"

void ShotSelect_Init() { STANDIN_RECORD(); }






void MoveSelect_Init() { STANDIN_RECORD(); }

void MoveSelect_Shutdown() { STANDIN_RECORD(); }


int32_t Mvs_FreeThrowAllowsPause()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}


