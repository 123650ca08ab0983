// Stand-ins: the services the coach clipboard calls in subsystems not built yet: the overlay
// requests, team emphasis, the inbound calls and their plays, and the ball holder's actions of the
// move system. Each records its call and answers 0 unless a test sets another answer.
#pragma once

#include <cstdint>

struct BALL_RECORD;
struct COURT_ACTOR;
struct TEAM_AI_RECORD;

void Overlay_FlushRequests();
// Refused (0) while the side's emphasis runs or it has no uses left.
int32_t TeamEmphasis_Start(int32_t side, int32_t kind);
int32_t Ctrl_GetInboundFlag();
// The inbound tables: [side][defending][cursor] and [side][cursor][beyond a baseline][clock under 8 s].
int32_t InboundCalls_GetEntry(int32_t side, int32_t defending, int32_t cursor);
int32_t InboundCalls_GetBaselineEntry(int32_t side, int32_t cursor, int32_t beyondBaseline, int32_t lateClock);
void Play_CallDefenseSet(TEAM_AI_RECORD* side, int32_t entry);
void Play_CallOffensePlay(TEAM_AI_RECORD* side, int32_t entry);
int32_t Mvs_StartBallHolderAction(BALL_RECORD* ball, COURT_ACTOR* player, int32_t kind);
