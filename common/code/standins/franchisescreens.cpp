/*
 * Logs the line-up override without storing it; the side arrays are logged as addresses, their
 * players unread.
 */
#include "common/code/standins/franchisescreens.h"

#include "common/code/standins/standin.h"

void Lineup_SetOverride(int32_t on, PLAYER_RECORD* const* side0, PLAYER_RECORD* const* side1, int32_t mode)
{
    STANDIN_RECORD(on, reinterpret_cast<intptr_t>(side0), reinterpret_cast<intptr_t>(side1), mode);
}
