/*
 * Logs both calls; setting the timeout skipped does not affect the clipboard answer.
 */
#include "common/code/standins/gamesetuphooks.h"

#include "common/code/standins/standin.h"

int32_t Game_IsClipboardRequested()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void Game_SetTimeoutSkipped() { STANDIN_RECORD(); }
