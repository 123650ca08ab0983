// The VIP system's core: the binding of each side to a profile's VIP block at gameplay init
// (recording the one human who plays the side, or playing back the VIP the settings chose for
// it), the mode tests every team-play module asks, points packed relative to the attacked basket,
// the score, time and rating bands, the counters that halve their group instead of overflowing,
// and the weighted draws over counters. Per-frame and shutdown hooks of the gameplay frame.
#pragma once

#include <cstdint>

#include "common/code/shell/vipblock.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct TEAM_AI_RECORD;

// ---- Binding and modes ----
void Vip_BindTeams();
// side 0 home, 1 away. Binds (or leaves unbound) one side; a damaged block is repaired or cleared.
void Vip_BindSide(int32_t side);
// The profile slot bound to a side's controllers (side 1 home, 2 away) when fewer than two are
// bound to it; -1 for none.
int32_t Vip_GetSideProfile(int32_t side);
VIP_BLOCK* TeamAI_GetVipRecord(const TEAM_AI_RECORD* team);
void TeamAI_SetVipRecord(const TEAM_AI_RECORD* team, VIP_BLOCK* record);
int32_t Vip_IsPlaybackSide(const TEAM_AI_RECORD* team);
int32_t Vip_IsRecordingSide(const TEAM_AI_RECORD* team);
int32_t Vip_GetMode(const VIP_BLOCK* record);
void Vip_Update();
void Vip_Shutdown();

// A block taken from a save or a download: every ring index, count and packed field it writes
// through is brought in range. 1 when it was sound as stored, 0 when something was repaired.
int32_t Vip_RepairRecord(VIP_BLOCK* record);
// Cleared to zeros with the statistics reset and the marker written.
void Vip_ClearRecord(VIP_BLOCK* record);

// ---- Geometry and bands ----
int32_t Vip_CmToFeet(float cm);
float Vip_FeetToCm(int32_t feet);
// The attack direction of the team on offence (+1 without one).
int32_t Vip_GetOffenceDirection();
void Vip_PackPoint(const VECTOR4* point, int8_t out[2]);
void Vip_PackActorPos(const COURT_ACTOR* actor, int8_t out[2]);
VECTOR4 Vip_UnpackPoint(const int8_t packed[2]);
int32_t Vip_IsInFrontCourt(const COURT_ACTOR* actor);
int32_t Vip_IsDriveRange(const COURT_ACTOR* actor);
int32_t Vip_GetTimeBand(float seconds);
int32_t Vip_GetScoreBand(int32_t margin);
int32_t Vip_GetRatingBand(const COURT_ACTOR* player, int32_t which);
int32_t Vip_GetOverallBand(const COURT_ACTOR* player);
int32_t Vip_GetPotentialBand(const COURT_ACTOR* player);
int32_t Vip_GetSecondsLeft();
// 6 bits: opponent within 60 degrees of the facing, step + 2 x sector. 0 when none.
int32_t Vip_GetCoverageMask(const COURT_ACTOR* player);
// The style class 0-6 set at binding (6 for anyone unknown).
int32_t Vip_GetStyleClass(const COURT_ACTOR* player);
// The first of the seven rule sets over effective ratings that the player meets; 6 when none.
int32_t Vip_ComputeStyleClass(const COURT_ACTOR* player);

// ---- Counters and draws ----
// counters[index] + 1; one that would pass 254 halves itself and its n - 1 companions instead.
void Vip_CountByte(uint8_t* counters, int32_t n, int32_t index);
// An int32 pair {count, hits}: count + 1 (hits + 1 when hit); both halve past 2,147,483,645.
void Vip_CountPair(int32_t* pair, int32_t hit);
void Vip_CountMoveChoice(VIP_MOVE_TABLE* table, int32_t row, int32_t kind, float seconds);
void Vip_CountCatchOutcome(VIP_MOVE_TABLE* table, int32_t row, int32_t kind, float distance);
// Each: -1 for no choice.
int32_t Vip_DrawCatchOutcome(const VIP_MOVE_TABLE* table, int32_t row, int32_t* outCount, float* outDistance);
int32_t Vip_DrawMoveChoice(const VIP_MOVE_TABLE* table, int32_t row, int32_t* outCount);
int32_t Vip_DrawBallHandling(const uint8_t* block);
int32_t Vip_DrawDriveMove(const COURT_ACTOR* player, const uint8_t* counters);
int32_t Vip_GetByte(uint32_t word, int32_t i);
uint32_t Vip_SetByte(uint32_t word, int32_t value, int32_t i);
uint32_t Vip_MarkByteUnset(uint32_t word, int32_t i);
int32_t Vip_IsByteSet(uint32_t word, int32_t i);
