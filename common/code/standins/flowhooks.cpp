#include "common/code/standins/flowhooks.h"

#include "common/code/standins/standin.h"

void Overlay_ShowCallBanner(int32_t side, uint32_t textId, int32_t style, int32_t a)
{
    STANDIN_RECORD(side, static_cast<intptr_t>(textId), style, a);
}
void Overlay_OnFreeThrowSetUp() { STANDIN_RECORD(); }
void Game_CheckBallRelease(COURT_ACTOR* defender, BALL_RECORD* ball)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defender), reinterpret_cast<intptr_t>(ball));
}
void Overlay_OnCheckBall() { STANDIN_RECORD(); }
int32_t DrillChal_IsRunning()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
void Scene_PauseGame() { STANDIN_RECORD(); }
void Scene_ResumeGame() { STANDIN_RECORD(); }
void Camera_SetGameplayBlendTime(float seconds) { STANDIN_RECORD(StandIn_FloatWord(seconds)); }
void Camera_SetRestartTarget(int32_t direction) { STANDIN_RECORD(direction); }
void GameScreen_OnRestart() { STANDIN_RECORD(); }
void Stats_OnRestart() { STANDIN_RECORD(); }
void Practice_OnInboundSetUp() { STANDIN_RECORD(); }
void GameScreen_OnInboundSetUp() { STANDIN_RECORD(); }
void SoundEvent_FreeThrow() { STANDIN_RECORD(); }
void SoundEvent_Substitution() { STANDIN_RECORD(); }
void SoundEvent_Fall(COURT_ACTOR* player) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player)); }
void SoundEvent_Collision(COURT_ACTOR* player) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player)); }
void Stats_OnResume() { STANDIN_RECORD(); }
void Mvs_OnSystemResume() { STANDIN_RECORD(); }
