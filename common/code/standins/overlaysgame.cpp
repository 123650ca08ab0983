/*
 * Logs each overlay call and draws nothing; the indicators query alone also returns an answer, the
 * one a test sets.
 */
#include "common/code/standins/overlaysgame.h"

#include "common/code/standins/standin.h"

void DrillChallengeOverlay_DrawPrompts()
{
    STANDIN_RECORD();
}

int32_t Overlay_IsIndicatorsHidden()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void EventBoard_OnEntryShown()
{
    STANDIN_RECORD();
}

void EventBoard_OnColumnEmptied()
{
    STANDIN_RECORD();
}

