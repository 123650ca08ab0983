// Stand-ins: the services the plays call that other subsystems own. The isolation drive, the roll
// follow-up, the follow, the hold step and the timed wait; the behaviour and move queries
// the runner asks; the play editor's custom and scratch plays and sets; the quick-call table and
// launcher; the defence calls; the play-call and defence-call events; the play practice result;
// the play-art primitives and the play diagram's. Each records its call and answers its set answer:
// the behaviour pushes and the path-ended query 1 unless set (nothing runs the pushed behaviours
// yet), the usage value 1, the play tendencies and defence value 0.5, the quick-call table its
// index, every other 0 or null.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct TEAM_AI_RECORD;
struct PLAY_DATA;
struct PLAY_SET;

// ---- Behaviours the steps push (1 when pushed) ----
int32_t Bhv_StartIsolationDrive(COURT_ACTOR* player);
int32_t Bhv_PushRollFollowUp(COURT_ACTOR* player);
void Bhv_StartFollow(COURT_ACTOR* player, COURT_ACTOR* target);
void Bhv_StartTimedWait(COURT_ACTOR* player, float seconds);

// ---- Behaviour and move queries ----
int32_t Bhv_IsPathMovementEnded(COURT_ACTOR* player);
int32_t Bhv_IsInShootingState(COURT_ACTOR* player);
int32_t Bhv_IsRunningPlayStep(COURT_ACTOR* player);
int32_t Mvs_CanReleaseHold(COURT_ACTOR* holder);
float Mvs_GetSizeValue(COURT_ACTOR* player, int32_t offence);  // float bits
float AI_GetUsageValue(COURT_ACTOR* player);                     // float bits
float AI_GetPlayTendency(COURT_ACTOR* player, int32_t tendency);    // tendencies 1-4, float bits
float RosterPlayer_GetDefenceValue(COURT_ACTOR* defender);          // float bits
int32_t Defense_IsMatchupReserved(COURT_ACTOR* player);
void Defense_NoteGuardCalled(TEAM_AI_RECORD* team, COURT_ACTOR* guard);

// ---- Quick calls and defence calls ----
int32_t QuickCall_GetTableValue(int32_t index);
void Game_LaunchQuickCall(int32_t kind, intptr_t argument);
void Game_ClearQuickCall();

// ---- Play art ----
void PlayArt_Clear();
void PlayArt_DrawMarker(const VECTOR4* point, uint32_t colour, float size);
void PlayArt_DrawPath(const VECTOR4* start, const VECTOR4* points, int32_t segments, uint32_t colour);
void PlayArt_DrawLine(const VECTOR4* from, const VECTOR4* to, uint32_t colour);

// ---- The play diagram (flat route drawing over a court-to-screen transform) ----
struct PLAY_RUN_STATE;
void PlayDiagram_LoadModels();
void PlayDiagram_SetTransform(const float* matrix, float lineScale);
void PlayDiagram_ResetTransform();
// The player's route of the step just applied (style 0 a run, 1 a pass) and a screen's mark.
void PlayDiagram_DrawRoute(const PLAY_RUN_STATE* court, int32_t player, int32_t style, uint32_t colour);
void PlayDiagram_DrawScreenMark(const PLAY_RUN_STATE* court, int32_t player);

// ---- Further queries ----
int32_t Bhv_IsPostingUp(COURT_ACTOR* player);

// The play-practice screen's shown category (24 all) and first visible play, its play list.
struct TEXT_HANDLE;
int32_t PlayPractice_GetCategory();
int32_t PlayPractice_GetFirstVisible();
int32_t PlayPractice_GetPlayCount(int32_t category);
int32_t PlayPractice_GetPlay(int32_t category, int32_t index);
