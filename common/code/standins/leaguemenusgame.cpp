/*
 * Logs the league menus' calls at a game's start, frame and end, and keeps no state between them.
 * Time steps are logged as bits, 0.5 as 0x3F000000.
 */
#include "common/code/standins/leaguemenusgame.h"

#include "common/code/standins/standin.h"
#include "core/lib.h"

void CoachSettings_ResetGame()
{
    STANDIN_RECORD();
}

void CoachSettings_EndGame()
{
    STANDIN_RECORD();
}

void PlayerEditData_InitGame()
{
    STANDIN_RECORD();
}

void PlayerEditData_EndGame()
{
    STANDIN_RECORD();
}

void PlayerEditData_Update(float dt)
{
    STANDIN_RECORD(StandIn_FloatWord(dt));
}

void LeagueMenuText_InitGame()
{
    STANDIN_RECORD();
}

void LeagueMenuText_Update(float dt)
{
    STANDIN_RECORD(StandIn_FloatWord(dt));
}
