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

void Referee_RegisterTweaks()
{
    STANDIN_RECORD();
}

void Cheerleader_RegisterTweaks()
{
    STANDIN_RECORD();
}

void PlayerModel_InitGame(GAME_PLAYER* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
}

void Coach_InitGame()
{
    STANDIN_RECORD();
}

void Referee_InitGame()
{
    STANDIN_RECORD();
}

void Cheerleader_InitGame(int32_t count)
{
    STANDIN_RECORD(static_cast<intptr_t>(count));
}

void Mascot_InitGame()
{
    STANDIN_RECORD();
}

void MopBoy_InitGame(int32_t count)
{
    STANDIN_RECORD(static_cast<intptr_t>(count));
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

void MopBoy_EndGame()
{
    STANDIN_RECORD();
}

void Mascot_EndGame()
{
    STANDIN_RECORD();
}

void Cheerleader_EndGame()
{
    STANDIN_RECORD();
}

void Referee_EndGame()
{
    STANDIN_RECORD();
}

void Coach_EndGame()
{
    STANDIN_RECORD();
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

void Mascot_DrawPass(int32_t pass)
{
    STANDIN_RECORD(pass);
}

void Cheerleader_DrawPass(int32_t pass)
{
    STANDIN_RECORD(pass);
}

void Mopboy_DrawPass(int32_t pass)
{
    STANDIN_RECORD(pass);
}

void Coach_DrawPass(int32_t pass)
{
    STANDIN_RECORD(pass);
}

void Referee_DrawPass(int32_t pass)
{
    STANDIN_RECORD(pass);
}

void Coach_Draw2D()
{
    STANDIN_RECORD();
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

void Referee_SubmitModel(int32_t number, MATRIX4* secondJoints, MATRIX4* joints, const float* animA, const float* animB)
{
    (void)animB;
    STANDIN_RECORD(number, reinterpret_cast<intptr_t>(secondJoints), reinterpret_cast<intptr_t>(joints), reinterpret_cast<intptr_t>(animA));
}

void Coach_SubmitModel(int32_t model, MATRIX4* secondJoints, MATRIX4* joints, const float* animA, const float* animB, void* eventHandler, int32_t specialEvent)
{
    (void)animB;
    (void)eventHandler;
    (void)specialEvent;
    STANDIN_RECORD(model, reinterpret_cast<intptr_t>(secondJoints), reinterpret_cast<intptr_t>(joints), reinterpret_cast<intptr_t>(animA));
}

void Cheerleader_SubmitModel(int32_t index, MATRIX4* joints, const VECTOR4* position, const QUATERNION* heading, void* anim)
{
    (void)anim;
    STANDIN_RECORD(index, reinterpret_cast<intptr_t>(joints), reinterpret_cast<intptr_t>(position), reinterpret_cast<intptr_t>(heading));
}

void Mascot_SubmitModel(MATRIX4* secondJoints, MATRIX4* joints)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(secondJoints), reinterpret_cast<intptr_t>(joints));
}

void MopBoy_SubmitModel(int32_t index, MATRIX4* secondJoints, MATRIX4* joints, const VECTOR4* position, const QUATERNION* heading, void* anim)
{
    (void)heading;
    (void)anim;
    STANDIN_RECORD(index, reinterpret_cast<intptr_t>(secondJoints), reinterpret_cast<intptr_t>(joints), reinterpret_cast<intptr_t>(position));
}
