// The VIP profile figures: a user's playing style as numbers for the VIP screens and the scouting
// report, each a pure function of a stored VIP block (its shot ring, possession logs, per-class
// tables and statistics block). Nothing is written; an empty block gives 0 everywhere.
#pragma once

#include <cstdint>

#include "common/code/shell/vipblock.h"
#include "common/code/txt/texthandle.h"

struct TEAM_RECORD;

enum : int32_t { VIPFIG_LIST_A = 0, VIPFIG_LIST_B = 1 };

// ---- Shots ----
float VipFig_ShotShare(const VIP_BLOCK* record, int32_t kind);
int32_t VipFig_CountShotsByCode(const VIP_BLOCK* record, int32_t code);
int32_t VipFig_CountCodedShots(const VIP_BLOCK* record);
float VipFig_ShotTypeShare(const VIP_BLOCK* record, int32_t group);
float VipFig_ShotTiming(const VIP_BLOCK* record);
float VipFig_ShotSelection(const VIP_BLOCK* record);
TEXT_HANDLE* VipFig_FavouriteShotSpot(TEXT_HANDLE* out, const VIP_BLOCK* record);

// ---- The statistics block ----
float VipFig_DribbleMoveShare(const VIP_BLOCK* record, int32_t kind);
float VipFig_DribbleMovesPerGame(const VIP_BLOCK* record);
float VipFig_HandlingShare(const VIP_BLOCK* record, int32_t kind);
float VipFig_HandlingPerGame(const VIP_BLOCK* record);
float VipFig_EventsPerGame(const VIP_BLOCK* record, int32_t kind);
float VipFig_F0PerGame(const VIP_BLOCK* record);
float VipFig_F1PerGame(const VIP_BLOCK* record);
TEXT_HANDLE* VipFig_GetCallName(TEXT_HANDLE* out, const VIP_BLOCK* record, int32_t list, int32_t index);
float VipFig_CallShare(const VIP_BLOCK* record, int32_t list, int32_t index);
void VipFig_ZoneCallsPerGame(const VIP_BLOCK* record, float* zone, float* other);
void VipFig_LineupShares(const VIP_BLOCK* record, int32_t which, float* a, float* b);
int32_t VipFig_CountChosenTeams(const VIP_STATS* stats);
TEAM_RECORD* VipFig_GetChosenTeam(const VIP_STATS* stats, int32_t n);

// ---- The tendency regions ----
float VipFig_OnManShare(const VIP_BLOCK* record);
float VipFig_CatchesPerMinute(const VIP_BLOCK* record);
void VipFig_CatchShares(const VIP_BLOCK* record, float* trap, float* zone);
float VipFig_ShotFakeShareAll(const VIP_BLOCK* record);
float VipFig_PassesPerPossession(const VIP_BLOCK* record);
float VipFig_PlayCallShare(const VIP_BLOCK* record);
float VipFig_ScreensPerGame(const VIP_BLOCK* record);
float VipFig_ShotChanceRatio(const VIP_BLOCK* record);
void VipFig_PassChanceShares(const VIP_BLOCK* record, float threshold, float* a, float* b);
float VipFig_PutBackFigure(const VIP_BLOCK* record);
