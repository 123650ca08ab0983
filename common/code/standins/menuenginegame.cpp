#include "common/code/standins/menuenginegame.h"

#include "common/code/standins/standin.h"

void KeyColorView_InitGame()
{
    STANDIN_RECORD();
}

void KeyColorView_EndGame()
{
    STANDIN_RECORD();
}


void CmdList_SetClear(COMMAND_LIST* list, const CLEAR_DESC* clear)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(list), reinterpret_cast<intptr_t>(clear));
}
