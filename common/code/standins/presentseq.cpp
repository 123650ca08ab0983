/*
 * Logs opening and busy queries separately; opening does not make the menu busy.
 */
#include "common/code/standins/presentseq.h"

#include "common/code/standins/standin.h"

void PostGameMenu_Open() { STANDIN_RECORD(); }

int32_t PostGameMenu_IsBusy()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
