#include "common/code/standins/animationgame.h"

#include "common/code/standins/standin.h"

void PlayerModel_BindTextures(GAME_PLAYER* player, int32_t numbering)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), static_cast<intptr_t>(numbering));
}

void Referee_ClearState()
{
    STANDIN_RECORD();
}

void PlayerLoader_FinishTextures()
{
    STANDIN_RECORD();
}

void PlayerLoader_ReleaseQueue()
{
    STANDIN_RECORD();
}

void PlayerModel_DrawHook()
{
    STANDIN_RECORD();
}

