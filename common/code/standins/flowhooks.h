// Stand-ins: what the game-flow entries of the game events ask of subsystems not built yet (the
// overlays, the scene, the camera's gameplay blend, the practice and game-screen
// hooks, the statistics' and the move system's resume hooks). Each records its call.
#pragma once

#include <cstdint>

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

// ---- game screen, practice, statistics, sound events, moves ----
void Practice_OnInboundSetUp();
void GameScreen_OnInboundSetUp();
void GameScreen_OnRestart();
void GameFlowOverride_Start();
void Stats_OnRestart();
void SoundEvent_FreeThrow();
void Stats_OnResume();
void Mvs_OnSystemResume();
