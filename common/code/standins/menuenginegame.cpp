/*
 * Records the command list and clear description by address; neither is read or changed.
 */
#include "common/code/standins/menuenginegame.h"

#include "common/code/standins/standin.h"

void CmdList_SetClear(COMMAND_LIST* list, const CLEAR_DESC* clear)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(list), reinterpret_cast<intptr_t>(clear));
}
