/*
 * Logs each snapshot call and keeps no statistics; only the draw carries a value, its mode.
 */
#include "common/code/standins/franchisegame.h"

#include "common/code/standins/standin.h"

void StatSnapshot_Reset()
{
    STANDIN_RECORD();
}

void StatSnapshot_End()
{
    STANDIN_RECORD();
}

void StatSnapshot_Draw(int32_t mode)
{
    STANDIN_RECORD(mode);
}
