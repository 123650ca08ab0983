// The small decisions of a side that plays back a VIP: its shot types, its passes and catches,
// who stands in for the user, when a defender reaches in, the counters of its own passes and
// pressure, and the choices a plan draws from the VIP's tables (which action and where, which
// receiver, which advance spot). Every entry does nothing for a side that does not play back,
// unless it says otherwise.
#pragma once

#include <cstdint>

#include "basketball/code/ai/cluster.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct TEAM_AI_RECORD;
struct VIP_ANALYSIS;
struct VIP_CLUSTER_LIST;
struct VIP_PLAN;

// ---- Table reads by the player's style class ----
int32_t Vip_DrawDunkType(const COURT_ACTOR* player);   // 27-31
int32_t Vip_DrawLayupType(const COURT_ACTOR* player);  // 22-26
// -1 when the side does not play back.
int32_t Vip_ChooseDunkOrLayup(COURT_ACTOR* player);
float Vip_GetPostShotDistance(const COURT_ACTOR* player);
float Vip_GetPostPassCount(const COURT_ACTOR* player);
void Vip_GetShotHangShares(const COURT_ACTOR* player, float* low, float* high);
void Vip_GetPassShotShares(const COURT_ACTOR* player, float* a, float* b, float* open);
float Vip_GetMadeShare(const COURT_ACTOR* player, float otherwise);
int32_t Vip_DrawHoldMove(const COURT_ACTOR* player, int32_t* out);
int32_t Vip_DrawBackcourtMove(const COURT_ACTOR* player, int32_t* out, float* rate);
int32_t Vip_DrawBackcourtDribble(const COURT_ACTOR* player);
// The weighted byte choice: index i with probability bytes[i] / total; -1 when all are 0.
int32_t Vip_DrawWeightedByte(const uint8_t* bytes, int32_t n);

// ---- Passing ----
int32_t Vip_CountReceivers(const COURT_ACTOR* player);
// type 0 plain, 1 for an open-pass plan, 2 for a shooter-pass plan.
void Vip_DecidePass(COURT_ACTOR* passer, COURT_ACTOR* receiver, int32_t type);
int32_t Vip_PassToNearest(COURT_ACTOR* player);
void Vip_PushFinishRun(COURT_ACTOR* player, int32_t waitForBall);
// A holder waiting in the plan looks for a pass plan.
void Vip_CheckHold(COURT_ACTOR* player);

// ---- The plan state from outside ----
int32_t Vip_IsHolderFree();
void Vip_HoldPlanForHolder(COURT_ACTOR* player);
void Vip_RequestStandardPlan(TEAM_AI_RECORD* team);
void Vip_ResetPlanForCall();
void Vip_PickInboundEntry(COURT_ACTOR* holder);
void Vip_OnReboundPlayback(int32_t offensive, COURT_ACTOR* rebounder);
void Vip_MarkPlanFailed(TEAM_AI_RECORD* team);
void Vip_MoveToPlanSpot(COURT_ACTOR* player);

// ---- Queries ----
int32_t Vip_IsCallStep(const TEAM_AI_RECORD* team);
int32_t Vip_GetPlanSpot(COURT_ACTOR* player, VECTOR4* out);
int32_t Vip_GetAdvanceStartSpot(COURT_ACTOR* player, VECTOR4* out);
int32_t Vip_GetAdvancePlayer(COURT_ACTOR* player, COURT_ACTOR** out);
int32_t Vip_IsUserStandIn(const COURT_ACTOR* player);
void Vip_SetDesignatedPlayer(COURT_ACTOR* player);
void Vip_FindDesignatedPlayers();

// ---- Catches, own passes ----
void Vip_OnCatchPlayback(COURT_ACTOR* catcher);
void Vip_CountOwnPass(COURT_ACTOR* passer, COURT_ACTOR* receiver, int32_t alt, int32_t second, const VECTOR4* target);
void Vip_CountStepPass(COURT_ACTOR* passer);
int32_t Vip_GetStepPassCount(const TEAM_AI_RECORD* team);

// ---- Defence ----
int32_t Vip_TryReach(TEAM_AI_RECORD* team, COURT_ACTOR** defender, COURT_ACTOR** holder);
void Vip_ResetReachCell(COURT_ACTOR* defender);
void Vip_OnBallAttached(COURT_ACTOR* player);
void Vip_CountOwnPressure(TEAM_AI_RECORD* team);

// ---- Choices from the tables ----
struct VIP_CANDIDATE {
    COURT_ACTOR* player;
    int32_t styleClass;
    int32_t kind;  // action kind 0-4
    float share;
    const VIP_CLUSTER_LIST* list;
    int32_t cluster;  // index in the list
};
// scale below 1 tries the scales 2, 3, 4, 5 and 100 in turn. 1 with a candidate.
int32_t Vip_ChooseAction(TEAM_AI_RECORD* team, VIP_CANDIDATE* out, float scale);
int32_t Vip_ChooseCatchAction(COURT_ACTOR* catcher, VIP_CANDIDATE* out);
int32_t Vip_DrawCandidate(const VIP_CANDIDATE* candidates, int32_t n, VIP_CANDIDATE* out);
int32_t Vip_ChoosePassTarget(TEAM_AI_RECORD* team, COURT_ACTOR* passer, COURT_ACTOR** receiver, VECTOR4* point);
COURT_ACTOR* Vip_ChooseOpenReceiver(TEAM_AI_RECORD* team);
COURT_ACTOR* Vip_ChooseShooterReceiver(TEAM_AI_RECORD* team);
int32_t Vip_DrawAdvanceSpot(TEAM_AI_RECORD* team, int8_t out[2]);
int32_t Vip_GetDefenceSpot(COURT_ACTOR* player, VECTOR4* out);
float Vip_GetZonePassShare(const TEAM_AI_RECORD* team);
float Vip_GetAltPassShare(const TEAM_AI_RECORD* team);
float Vip_GetPassClassShare(const TEAM_AI_RECORD* team, int32_t band, int32_t flag);
float Vip_GetPassBandValue(const TEAM_AI_RECORD* team, int32_t band);
void Vip_GetIsolationShares(const COURT_ACTOR* player, float* shortShare, float* longShare);
// mean + s x spread of a cluster's attribute (both in hundredths), s a normal draw, held to [low, high].
float Vip_DrawFromClusterStat(const VIP_CLUSTER_LIST* list, int32_t cluster, int32_t attribute, float low, float high);
float Vip_DrawCatchDuration(COURT_ACTOR* player);
float Vip_DrawCatchValue(COURT_ACTOR* player);

// ---- Pass clusters and lookups of the analysis ----
int32_t Vip_ClusterPasses(TEAM_AI_RECORD* team, VIP_ANALYSIS* analysis);
const VIP_CLUSTER_LIST* Vip_GetActionClusters(const VIP_ANALYSIS* analysis, int32_t scoreBand, int32_t styleClass, int32_t kind);
// The pass cluster nearest a packed point (-1 with none) and its distance in cm.
int32_t Vip_FindNearestZone(const TEAM_AI_RECORD* team, const int8_t point[2], float* cm);
float Vip_GetActionExpectation(int32_t scoreBand, int32_t timeBand, int32_t styleClass, const VIP_ANALYSIS* analysis);
