// The director's stopwatches and the game-side director commands: hiding and showing the
// court's actors and balls with the gameplay freeze, the candidate list and its pick, the waits,
// the portrait, the stored side and the two script numbers, with the small state they keep.
#pragma once

#include <cstdint>

#include "common/code/director/functions.h"

struct DIRVALUE_KIND_ENTRY;

enum : int32_t {
    DIRECTOR_STOPWATCHES = 21,
    DIRCMD_CANDIDATES = 10,
};
constexpr float DIRECTOR_STOPWATCH_START = 100000.0f;
constexpr float DIRCMD_WAIT_SECONDS = 10.0f;

void Stopwatches_Reset();
void Stopwatches_Advance(float dt);
float Stopwatch_Get(int32_t n);  // 0 for a number outside 0 to 20

// The command state's game-start reset: referee request, post-up report, script numbers,
// candidates and pick, the wait countdown, the stored side -1 and the side flag.
void DirCmd_ResetState();

int32_t DirCmd_ReturnTwo();                  // 10
void DirCmd_HidePlayers();                   // 11
void DirCmd_HideBench();                     // 12
void DirCmd_HideKind4();                     // 13
void DirCmd_HideReferees();                  // 14
void DirCmd_HideBalls();                     // 15
void DirCmd_HideAll();                       // 16
void DirCmd_ShowPlayers();                   // 17
void DirCmd_ShowBench();                     // 18
void DirCmd_ShowKind4();                     // 19
void DirCmd_ShowReferees();                  // 20
void DirCmd_ShowBalls();                     // 21
void DirCmd_ShowAll();                       // 22
void DirCmd_RegroupPlayers(DIRECTOR_BYTE flag);  // 25
void DirCmd_RequestRefereeCue();             // 27
int32_t DirCmd_WaitTeamsReady();             // 28
void DirCmd_ShowPortrait(DIRECTOR_BYTE kind, DIRECTOR_BYTE player, DIRECTOR_BYTE flag, DIRECTOR_REAL chance);  // 29
void DirCmd_AddCandidate(DIRECTOR_WORD number);    // 41
void DirCmd_FreezeGameplay(DIRECTOR_WORD number);  // 42
void DirCmd_PickCandidate();                 // 43
int32_t DirCmd_WaitOrButton();               // 44 start
int32_t DirCmd_WaitOrButtonContinue();       // 44 wait
void DirCmd_ZeroStopwatch(DIRECTOR_BYTE n);  // 50
void DirCmd_ClearSide();                     // 57
void DirCmd_SetSide(DIRECTOR_BYTE side);     // 58
void DirCmd_MarkSide();                      // 59
void DirCmd_SetValueA(DIRECTOR_WORD number); // 68
void DirCmd_SetValueB(DIRECTOR_WORD number); // 69
void DirCmd_RunActorHandler(DIRECTOR_WORD handler);  // 70
int32_t DirCmd_IsPhase15();                  // 83
void DirCmd_Nothing();                       // 202, 236, 300, 319

// Command 43's pick (0 before the first), the stored side (-1 none) and the side flag.
int32_t GameDirector_GetLastPick();
int32_t GameDirector_GetCandidateCount();
int32_t GameDirector_GetStoredSide();
int32_t GameDirector_GetSideFlag();
int32_t GameDirector_GetValueA();
int32_t GameDirector_GetValueB();
void GameDirector_SetPostUpReported(int32_t flag);
int32_t GameDirector_IsPostUpReported();
int32_t GameDirector_IsRefereeCueRequested();
int32_t GameDirector_IsGroup4Busy();
void GameDirector_FrameHook();

// Kind 32's table.
const DIRVALUE_KIND_ENTRY* Stopwatches_GetKindTables(uint32_t* count);
