// The computer's timeout decisions: every frame the team in possession may call a timeout to
// stop a run, set up a last possession, advance the ball late on or rest its players. Calling
// it (bookkeeping, whistles, presentation) belongs to the game state.
#pragma once

#include <cstdint>

struct TEAM_AI_RECORD;

// The per-frame decision for the offence.
void Team_ConsiderTimeout();

// The fourth period or later with under 120 s left, unless live play has advancing blocked.
int32_t Timeout_InAdvanceWindow();

int32_t Timeout_IsLateGameCall(TEAM_AI_RECORD* team);
int32_t Timeout_IsMomentumCall(TEAM_AI_RECORD* team);
int32_t Timeout_IsMomentumCallDeadBall(TEAM_AI_RECORD* team);
int32_t Timeout_IsBlockedByNumbers(TEAM_AI_RECORD* team);
int32_t Timeout_IsHolderBusy();
int32_t Timeout_IsLastPossessionCall(TEAM_AI_RECORD* team);
int32_t Timeout_IsEndOfHalfCall();
int32_t Timeout_IsRunCall(TEAM_AI_RECORD* team);
int32_t Timeout_IsRunCallDeadBall(TEAM_AI_RECORD* team);

// The live-play timer: cleared outside live play, grown by the frame time in it.
void Timeout_ClearLiveTimer();
void Timeout_AddLiveTime(float dt);
float Timeout_GetLiveTime();
