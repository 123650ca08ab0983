// Stand-ins: what the game-flow entries of the game events ask of subsystems not built yet (the
// overlays, the scene, the camera's gameplay blend, the practice and game-screen
// hooks, the statistics' and the move system's resume hooks). Each records its call.
#pragma once

#include <cstdint>

struct BALL_RECORD;
struct COURT_ACTOR;
struct VECTOR4;
struct TEAM_AI_RECORD;

// ---- overlays ----
void Overlay_OnFreeThrowSetUp();

// ---- scene, screen and camera ----
void Scene_PauseGame();
void Scene_ResumeGame();
void Camera_SetGameplayBlendTime(float seconds);
// The camera's restart target toward the basket of an attack direction (+1 or -1).
void Camera_SetRestartTarget(int32_t direction);

// ---- check ball and drill challenges ----
// The game state's check-ball release of the defender who checks the ball back, the overlay's
// check-ball hook.
void Game_CheckBallRelease(COURT_ACTOR* defender, BALL_RECORD* ball);
void Overlay_OnCheckBall();
// The drill challenges' shot hook: a shot tried (its flags).
void DrillChal_OnShotAttempt(COURT_ACTOR* player, int32_t flags);

// ---- the game-flow cues (each recorded) ----
// The team AI's play reset; the behaviours' basket hook; the court-side objects' cue and switch,
// the game clock's cue; the overlay's paint and director-cue hooks; the
// director's and the move system's phase hooks; the text highlights of an actor (kind 1 a
// player with his roster record, 2 a bench with its side, 3 the mascot; the mode) and their removal.
void TeamAI_OnPlayReset();
void Bhv_OnBasketReset();
void SoundEvent_CourtObjects(int32_t on);
void CourtObjects_Switch(int32_t on);
void SoundEvent_Clock(int32_t length, int32_t a);
void Overlay_OnPaint(COURT_ACTOR* player);
void Overlay_OnDirectorCue193();
void Director_OnPhaseChange();
void Director_OnPhaseChangeLate();
void Mvs_OnPhaseChange();
void TextHighlight_Add(int32_t kind, const void* subject, int32_t mode);
void TextHighlight_Remove(const void* subject);
// The statistics' defence-call hook (side, the called set).
void Stats_OnDefenceCall(TEAM_AI_RECORD* side, int32_t b);
// The collision rules' questions (each 0 unless set): the game's no-contact flag and the move
// state that exempts a ball holder from an undecided collision.
int32_t Game_IsContactOff();
int32_t Mvs_IsCollisionExempt(COURT_ACTOR* player);

// ---- game screen, practice, statistics, sound events, moves ----
void Practice_OnInboundSetUp();
void GameScreen_OnInboundSetUp();
void GameScreen_OnRestart();
void Stats_OnRestart();
void SoundEvent_FreeThrow();
void Stats_OnResume();
void Mvs_OnSystemResume();
