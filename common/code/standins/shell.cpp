/*
 * Logs the request and returns the menu system pointer set as its answer.
 */
#include "common/code/standins/shell.h"

#include "common/code/standins/standin.h"

void* Main_GetMenuSystem()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(void*);
}
