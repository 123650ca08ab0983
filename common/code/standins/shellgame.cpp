/*
 * Logs the two reset requests without changing any display or controller state.
 */
#include "common/code/standins/shellgame.h"

#include "common/code/standins/standin.h"


void ControllerFlags_Reset()
{
    STANDIN_RECORD();
}

void Display_ResetAspectModes()
{
    STANDIN_RECORD();
}

