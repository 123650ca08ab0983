#include "common/code/standins/flowhooks.h"

#include "common/code/standins/standin.h"

void Overlay_OnFreeThrowSetUp() { STANDIN_RECORD(); }
void Game_CheckBallRelease(COURT_ACTOR* defender, BALL_RECORD* ball)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defender), reinterpret_cast<intptr_t>(ball));
}
void Overlay_OnCheckBall() { STANDIN_RECORD(); }
void DrillChal_OnShotAttempt(COURT_ACTOR* player, int32_t flags) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player), flags); }
void TeamAI_OnPlayReset() { STANDIN_RECORD(); }
void Bhv_OnBasketReset() { STANDIN_RECORD(); }
void SoundEvent_CourtObjects(int32_t on) { STANDIN_RECORD(on); }
void CourtObjects_Switch(int32_t on) { STANDIN_RECORD(on); }
void SoundEvent_Clock(int32_t length, int32_t a) { STANDIN_RECORD(length, a); }
void Overlay_OnPaint(COURT_ACTOR* player) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player)); }
void Overlay_OnDirectorCue193() { STANDIN_RECORD(); }
void Director_OnPhaseChange() { STANDIN_RECORD(); }
void Director_OnPhaseChangeLate() { STANDIN_RECORD(); }
void Mvs_OnPhaseChange() { STANDIN_RECORD(); }
void TextHighlight_Add(int32_t kind, const void* subject, int32_t mode) { STANDIN_RECORD(kind, reinterpret_cast<intptr_t>(subject), mode); }
void TextHighlight_Remove(const void* subject) { STANDIN_RECORD(reinterpret_cast<intptr_t>(subject)); }
void Stats_OnDefenceCall(TEAM_AI_RECORD* side, int32_t b) { STANDIN_RECORD(reinterpret_cast<intptr_t>(side), b); }
int32_t Game_IsContactOff()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
int32_t Mvs_IsCollisionExempt(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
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
void Stats_OnResume() { STANDIN_RECORD(); }
void Mvs_OnSystemResume() { STANDIN_RECORD(); }
