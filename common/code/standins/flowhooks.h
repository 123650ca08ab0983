// Stand-ins: what the game-flow entries of the game events ask of subsystems not built yet (the
// overlays, the scene, the camera's gameplay blend, the practice and game-screen
// hooks, the statistics' and the move system's resume hooks). Each records its call.
#pragma once

#include <cstdint>

struct BALL_RECORD;
struct COURT_ACTOR;

// ---- overlays ----
// The call banner of a side (0 home, 1 away): a text id, its style and the caller's word.
void Overlay_ShowCallBanner(int32_t side, uint32_t textId, int32_t style, int32_t a);
void Overlay_OnFreeThrowSetUp();

// ---- scene, screen and camera ----
void Scene_PauseGame();
void Scene_ResumeGame();
void Camera_SetGameplayBlendTime(float seconds);
// The camera's restart target toward the basket of an attack direction (+1 or -1).
void Camera_SetRestartTarget(int32_t direction);

// ---- check ball and drill challenges ----
// The game state's check-ball release of the defender who checks the ball back, the overlay's
// check-ball hook, and whether a drill challenge runs (0 unless set).
void Game_CheckBallRelease(COURT_ACTOR* defender, BALL_RECORD* ball);
void Overlay_OnCheckBall();
int32_t DrillChal_IsRunning();

// ---- game screen, practice, statistics, sound events, moves ----
void Practice_OnInboundSetUp();
void GameScreen_OnInboundSetUp();
void GameScreen_OnRestart();
void Stats_OnRestart();
void SoundEvent_FreeThrow();
void SoundEvent_Substitution();
void SoundEvent_Fall(COURT_ACTOR* player);
void SoundEvent_Collision(COURT_ACTOR* player);
void Stats_OnResume();
void Mvs_OnSystemResume();
