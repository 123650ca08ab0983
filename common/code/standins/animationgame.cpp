#include "common/code/standins/animationgame.h"

#include "common/code/standins/standin.h"

void PlayerModel_BindTextures(GAME_PLAYER* player, int32_t numbering)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), static_cast<intptr_t>(numbering));
}

void PlayerModel_RegisterTweaks(GAME_PLAYER* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
}



void PlayerModel_InitGame(GAME_PLAYER* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
}






void TitleText_Reset()
{
    STANDIN_RECORD();
}

void Referee_ClearState()
{
    STANDIN_RECORD();
}

void TitleText_Clear()
{
    STANDIN_RECORD();
}

void TitleText_Update(float dt)
{
    STANDIN_RECORD(StandIn_FloatWord(dt));
}






void PlayerModel_EndGame(GAME_PLAYER* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
}

void PlayerModel_Update(float dt)
{
    STANDIN_RECORD(StandIn_FloatWord(dt));
}

void PlayerLoader_FinishTextures()
{
    STANDIN_RECORD();
}

void PlayerLoader_ReleaseQueue()
{
    STANDIN_RECORD();
}

void Player_DrawPass(int32_t pass)
{
    STANDIN_RECORD(pass);
}







void PlayerModel_DrawHook()
{
    STANDIN_RECORD();
}

void TitleText_Draw()
{
    STANDIN_RECORD();
}

void PlayerModel_Submit(PLAYER_RECORD* player, const PLAYER_DRAW_REQUEST* request)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), reinterpret_cast<intptr_t>(request));
}





