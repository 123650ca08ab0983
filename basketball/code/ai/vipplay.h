// The VIP playback: a side the computer plays like a chosen VIP. At gameplay init the VIP's block
// is digested into per-side tables (calls by possession-time band, expected actions by score
// band, time band and style class, pass habits, advance spots, shot types); the spatial clusters
// of its shots and actions are built one job a frame. On offence each possession gets a short
// plan of steps (set up at a point, make a call, passes, a finishing action) that the step runner
// advances; the plan's steps are kept in a small log.
#pragma once

#include <cstdint>

#include "basketball/code/ai/cluster.h"
#include "common/code/shell/vipblock.h"

struct COURT_ACTOR;
struct TEAM_AI_RECORD;

enum : int32_t {
    VIP_PLAN_STEPS = 5,
    VIP_CLUSTERS = 6,
    VIP_ACTION_KINDS = 5,
    VIP_PLAN_LOG = 64,
    VIP_CLUSTER_ATTRIBUTES = 7,
    VIP_PASS_ZONES = 6,
};

struct VIP_PLAN_STEP {
    COURT_ACTOR* actor;
    float timeLimit;  // +infinity none; kind 10: 100 or more not yet set
    float giveUp;
    int32_t kind;
    uint8_t entry[12];  // the chosen ring entry (kinds 5-9)
    int32_t atSpot;
    int32_t value;
    int32_t moveFlag;
    int8_t point[2];
    float fraction;
    int32_t callCode;
    int32_t callMade;
    int32_t passCount;
};

struct VIP_PLAN {
    int32_t active;
    int32_t flags;
    VIP_PLAN_STEP steps[VIP_PLAN_STEPS];
    int32_t current;
    int32_t last;
    float stepTimer;
    int32_t finalStep;
};

// Per cluster the mean and spread (hundredths) of its members' attributes: 0 time used (s),
// 1 teammates able to receive, 2 seconds from the catch, 3 facing (0/1), 4 seconds left,
// 5 shot value (%), 6 best shot chance (%).
struct VIP_CLUSTER_LIST {
    CLUSTER_RECORD clusters[VIP_CLUSTERS];
    int32_t job;  // bits 0-3 state (0 not started, 1 running, 2 done), 4-7 count
    int16_t mean[VIP_CLUSTERS][VIP_CLUSTER_ATTRIBUTES];
    int16_t spread[VIP_CLUSTERS][VIP_CLUSTER_ATTRIBUTES];
};

struct VIP_ANALYSIS {
    struct CALL_CELL {
        float share;
        int32_t code;
    } calls[3][6];
    float expected[3][3][VIP_STYLE_CLASSES][VIP_ACTION_KINDS];  // score band, time band, class, type - 1 ... hold
    float expectedTotal[3][3][VIP_STYLE_CLASSES];
    VIP_CLUSTER_LIST actionClusters[3][VIP_STYLE_CLASSES][VIP_ACTION_KINDS];
    int32_t advanceCount;
    CLUSTER_RECORD advanceClusters[5];
    float passesPerPossession[3];
    float passShare[3];
    float altOpenness[3];
    float altShare[3];
    float zoneShare[3];
    float reboundRatios[3];
    // the passes of the ordinary ring per time band: share held 1 s or more, share of special forms
    float heldShare[3];
    float specialShare[3];
    float zoneOpenness[3];
    float zoneShotChance[3][VIP_STYLE_CLASSES];
    float zoneSpecialShare[3];
    float isolationShort[VIP_STYLE_CLASSES];
    float isolationLong[VIP_STYLE_CLASSES];
    // the pass clusters with their six probabilities (time band x plain or second point)
    VIP_CLUSTER_LIST passZones;
    float zoneProbability[VIP_PASS_ZONES][6];
    int32_t jobsDone;
    int32_t jobCursor;
};

struct VIP_PLAYBACK_STATE {
    float onManShare;
    float offManShare[6];
    COURT_ACTOR* designated;
    int32_t bandCounts[3];
    int32_t ownPasses[3][3];
    int32_t lastBand;
    float jumpShares[VIP_STYLE_CLASSES][9];
    float shotShares[VIP_STYLE_CLASSES][5][28];
    float dunkShares[VIP_STYLE_CLASSES][5];
    float layupShares[VIP_STYLE_CLASSES][5];
    float dunkShare[VIP_STYLE_CLASSES];
    float postPassCount[VIP_STYLE_CLASSES];
    float postShotDistance[VIP_STYLE_CLASSES];
    float ownPressure[3][4][4];
    float fakeShare[VIP_STYLE_CLASSES];
    float runShare[VIP_STYLE_CLASSES][VIP_PASS_ZONES];
    // the plan state block
    int32_t state;
    int32_t stepCounter;
    VIP_PLAN plan;
    float waitTimer;
    int32_t offensiveRebound;
    int32_t phase;
    VIP_ADVANCE inboundEntry;
    VIP_ADVANCE reboundEntry;
    int8_t advanceSpot[2];  // the advance spot last drawn by an inbound plan
};

// One logged plan step: when, for which side, the step's kind and actor position id, and whether
// it was built (0), completed (1) or the plan ended (2).
struct VIP_PLAN_LOG_ENTRY {
    float time;
    int32_t side;
    int32_t kind;
    int32_t actorId;
    int32_t event;
};

void Vip_BuildTables();
void Vip_AnalyseSide(TEAM_AI_RECORD* team);
void Vip_BuildPlaybackState(TEAM_AI_RECORD* team);
void Vip_BuildShotTypeTables(const VIP_BLOCK* record, VIP_PLAYBACK_STATE* state);
void Vip_BuildPostUpTables(const VIP_BLOCK* record, VIP_PLAYBACK_STATE* state);
// One clustering job for the side; true while jobs remain.
int32_t Vip_ClusterNextJob(TEAM_AI_RECORD* team);
VIP_ANALYSIS* Vip_GetAnalysis(const TEAM_AI_RECORD* team);
VIP_PLAYBACK_STATE* Vip_GetPlaybackState(const TEAM_AI_RECORD* team);

void Vip_PlaybackStep();
void Vip_ResetDefencePlan(TEAM_AI_RECORD* team);
void Vip_RunOffencePlan(TEAM_AI_RECORD* team);
int32_t Vip_BuildStandardPlan(TEAM_AI_RECORD* team);
int32_t Vip_BuildOffensiveReboundPlan(TEAM_AI_RECORD* team);
int32_t Vip_BuildOpenPassPlan(TEAM_AI_RECORD* team);
int32_t Vip_BuildShooterPassPlan(TEAM_AI_RECORD* team);
int32_t Vip_BuildScreenPlan(TEAM_AI_RECORD* team);
int32_t Vip_BuildInboundPlan(TEAM_AI_RECORD* team, const VIP_ADVANCE* entry);
int32_t Vip_BuildReboundAdvancePlan(TEAM_AI_RECORD* team, const VIP_ADVANCE* entry);
// One step for the candidate's recorded action; 0 (and the plan marked failed) without an entry.
struct VIP_CANDIDATE;
int32_t Vip_BuildActionStep(const VIP_CANDIDATE* candidate, int32_t usePoint, VIP_PLAN* plan);
int32_t Vip_TryPassPlans(TEAM_AI_RECORD* team, VIP_PLAN* plan);
int32_t Vip_IsAtStepSpot(const VIP_PLAN* plan, int32_t needReceivers);
int32_t Vip_MakeCallStep(VIP_PLAN* plan);
// A call code drawn for the current time band with its share; -1 for none.
int32_t Vip_DrawCall(TEAM_AI_RECORD* team, float* share);
int32_t Vip_RunPlan(TEAM_AI_RECORD* team, VIP_PLAN* plan);
// Team play's set-up state of a side whose plan was handed over runs it here; 1 when it did.
int32_t Vip_RunHandedPlan(TEAM_AI_RECORD* team);
int32_t Vip_AdvancePlanStep(VIP_PLAN* plan, VIP_PLAYBACK_STATE* state);
void Vip_MarkPlanStepDone(TEAM_AI_RECORD* team, int32_t code);
void Vip_WaitForPlan(int32_t newState, VIP_PLAYBACK_STATE* state);
int32_t Vip_IsStepActor(COURT_ACTOR* player);
float Vip_GetPossessionEventRatio(const TEAM_AI_RECORD* team);

int32_t Vip_DrawJumpShotType(const COURT_ACTOR* player);
int32_t Vip_DrawShotType(const COURT_ACTOR* player, int32_t action);

// The plan log, oldest first; `count` entries since the binding (the ring keeps the last 64).
int32_t Vip_GetPlanLogCount();
const VIP_PLAN_LOG_ENTRY* Vip_GetPlanLogEntry(int32_t n);
