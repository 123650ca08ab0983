#include "common/code/standins/leaguemenusgame.h"

#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "hpl/code/loader/loader.h"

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

void TutorialMenu_Update(float dt)
{
    STANDIN_RECORD(StandIn_FloatWord(dt));
}

void Indicator_DrawPlayerMarker(const VECTOR4* at, int32_t teamNumber, int32_t controller, int32_t holds, int32_t freeThrow, float chance)
{
    (void)freeThrow;
    (void)chance;
    STANDIN_RECORD(reinterpret_cast<intptr_t>(at), teamNumber, controller, holds);
}

void Indicator_DrawPlayerPlate(const VECTOR4* at, PLAYER_RECORD* player, int32_t teamNumber, int32_t controller, int32_t holds, int32_t freeThrow, float chance)
{
    (void)holds;
    (void)freeThrow;
    (void)chance;
    STANDIN_RECORD(reinterpret_cast<intptr_t>(at), reinterpret_cast<intptr_t>(player), teamNumber, controller);
}

void Indicator_DrawColorRing(uint32_t colour, float x, float z)
{
    STANDIN_RECORD(static_cast<intptr_t>(colour), StandIn_FloatWord(x), StandIn_FloatWord(z));
}

void Indicator_DrawPassIcon(const VECTOR4* at, int32_t teamNumber, int32_t controller, int32_t variant)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(at), teamNumber, controller, variant);
}

void Indicator_DrawTeammateIcon(const VECTOR4* at, int32_t teamNumber, int32_t controller)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(at), teamNumber, controller);
}

void Indicator_DrawLinkIcon(const VECTOR4* at, int32_t teamNumber, int32_t controller, int32_t variant)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(at), teamNumber, controller, variant);
}

void Indicator_DrawFloorRing(const VECTOR4* at, int32_t controller)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(at), controller);
}
