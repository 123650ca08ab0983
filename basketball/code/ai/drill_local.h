// Shared by the drill framework and the drills' own files: the team set-up, the target move
// and the start functions that the drill table names.
#pragma once

#include <cstdint>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/teamai.h"

void Drill_SetupTeams(const DRILL_DESC* desc, int32_t side);

// Every on-court player of the team in list order (a guarded walk: a broken list ends it).
template <typename FN> void Drill_EachPlayer(TEAM_AI_RECORD* team, FN fn)
{
    if (team == nullptr) return;
    int32_t guard = 0;
    for (COURT_ACTOR* p = team->onCourt; p != nullptr && guard < 16; p = Actor_NextSameSide(p), ++guard) fn(p);
}
void Drill_MoveTargetKeepRadius(int32_t n);

// One start table of one variant; n positions given as (x, z) pairs, y 5 and w 1.
#define DRILL_SPOT(x, z) VECTOR4{(x), 5.0f, (z), 1.0f}

int32_t Drill2_Start();
int32_t Drill2_ShuffleTargets();
int32_t Drill6_Start();
int32_t Drill6_ChooseTarget(float threePointChance);
int32_t Drill9_Start();
int32_t Drill11_Start();
int32_t Drill12_Start();
int32_t Drill14_Start();
int32_t Drill15_Start();
int32_t Drill17_Start();
int32_t Drill18_Start();
int32_t Drill20_Start();
int32_t Drill22_Start();
int32_t Drill23_Start();
int32_t Drill26_Start();
int32_t Drill33_Start();
int32_t Drill34_Start();
int32_t Drill36_Start();
