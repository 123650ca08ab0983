/*
 * Records that the controller menu was asked to close; no menu state changes here.
 */
#include "common/code/standins/menusgame.h"

#include "common/code/standins/standin.h"

void ControllerMenu_Close()
{
    STANDIN_RECORD();
}

