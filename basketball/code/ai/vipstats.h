// The VIP statistics of a recording side: a copy of the profile's statistics block that the game
// statistics and the ball events update during a game (team counters by statistic index, event,
// float, dribble-move and handling counters, call lists), stored back with the records, results
// and last-game summary at the game's end. Every operation does nothing for a side that does not
// record.
#pragma once

#include <cstdint>

#include "common/code/shell/vipblock.h"

struct COURT_ACTOR;
struct TEAM_AI_RECORD;

enum : int32_t { VIPSTATS_LIST_A = 0, VIPSTATS_LIST_B = 1 };

void VipStats_ResetBoth();
void VipStats_ResetSide(int32_t side);
void VipStats_Shutdown();
// The side's game buffer while it records, else null.
VIP_STATS* VipStats_GetBuffer(const TEAM_AI_RECORD* team);

void VipStats_AddStat(TEAM_AI_RECORD* team, int32_t index, float amount);
void VipStats_AddCounter(TEAM_AI_RECORD* team, int32_t index, float amount);
void VipStats_CountEvent(TEAM_AI_RECORD* team, int32_t kind);
void VipStats_CountF0(TEAM_AI_RECORD* team);
void VipStats_CountF1(TEAM_AI_RECORD* team);
void VipStats_CountF2(TEAM_AI_RECORD* team);
void VipStats_CountF3(TEAM_AI_RECORD* team);
void VipStats_CountF4(TEAM_AI_RECORD* team);
void VipStats_CountF5(TEAM_AI_RECORD* team);
void VipStats_UncountF5(TEAM_AI_RECORD* team);
void VipStats_CountDribbleMove(TEAM_AI_RECORD* team, int32_t kind);
void VipStats_CountHandling(TEAM_AI_RECORD* team, int32_t kind, COURT_ACTOR* player);
void VipStats_CountCall(TEAM_AI_RECORD* team, int32_t list, uint32_t id);
// The id counted in a list of n entries kept sorted by count; a count that would pass 254
// halves the whole list. With `dropWhenFull` a new id finds no room in a full list.
void VipStats_CountId(VIP_COUNT_ENTRY* list, int32_t n, uint32_t id, int32_t dropWhenFull);
void VipStats_StoreBuffer(TEAM_AI_RECORD* team);
// The game's end: each recording side's buffer stored back with its records, results and summary.
void VipStats_FinishGame();
