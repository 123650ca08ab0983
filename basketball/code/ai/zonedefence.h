// Zone defence: each defender of a zone set owns a weighted zone area that follows the ball, takes
// whoever enters it as his man and hands attackers over to teammates when he is beaten. One record
// for the defending team; the zone sets' enter, update, exit and spot hooks run it.
#pragma once

#include <cstdint>

#include "basketball/code/ai/zones.h"

struct COURT_ACTOR;
struct TEAM_AI_RECORD;
struct GUARD_TARGET;

enum : int32_t {
    ZONE_KIND_MAN = 68,   // a man assignment
    ZONE_KIND_NONE = 69,  // no zone
};

enum : uint32_t {
    ZONE_KEEP = 0x01,          // keep the assignment
    ZONE_DROP_OUTSIDE = 0x02,  // drop it when the attacker's zone score falls below 0.05
    ZONE_HELP = 0x04,          // help enabled (proposals and claims)
    ZONE_SHADOW = 0x10,        // shadow the target
    ZONE_FOLLOW = 0x20,        // follow the target
    ZONE_KEEP_ALWAYS = 0x40,   // keep it even on the chased attacker or the inbounder
};

constexpr int32_t ZONE_POSITIONS = 5;

struct ZONE_SCORE {
    float score;
    float cost;
};

// The court-zone weighting of one defender: the region tracker, the ellipse blended from the
// weighted spots and the kind of his current spot.
struct ZONE_WEIGHTING {
    REGION_TRACKER tracker;  // weights, current spot, change time, mirror and side flags
    COURT_ZONE ellipse;
    int32_t kind;
};

struct DEFENDER_ZONE {
    ZONE_SCORE attackers[ZONE_POSITIONS];  // by the attacker's position id 1-5
    int32_t rank;                          // 0-4, -1 before the start
    ZONE_WEIGHTING zone;
    COURT_ACTOR* assigned;
    uint32_t flags;  // ZONE_*
    COURT_ACTOR* proposed;
    int32_t proposal;
};

struct ZONE_STATE {
    DEFENDER_ZONE defenders[ZONE_POSITIONS];
    COURT_ACTOR* chased;  // the attacker "Box and 1 Zone" marks man to man
    int32_t helpSwitch;
};

// The zone sets' hooks.
void Zone_Clear();
void Zone_Start(TEAM_AI_RECORD* team);
void Zone_Init(TEAM_AI_RECORD* team);
void Zone_Update(TEAM_AI_RECORD* team);
// The zone spot: a defender with a man guards him; otherwise he holds the part of his zone the
// attackers in it threaten.
void Zone_ComputeSpot(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* attacker);

ZONE_STATE* Zone_GetState();
// Null for anyone without a position id 1-5.
DEFENDER_ZONE* Zone_GetRecord(const COURT_ACTOR* player);
int32_t Zone_IsChased(const COURT_ACTOR* player);
void Zone_SetProposal(COURT_ACTOR* defender, COURT_ACTOR* attacker);
void Zone_ClearProposal(COURT_ACTOR* defender);
// The zone intentions' actions (claim, release, shift).
void Zone_ApplyIntent(COURT_ACTOR* defender, int32_t kind, const intptr_t* words);
int32_t Zone_SortByPotential(TEAM_AI_RECORD* team, COURT_ACTOR** out, int32_t n);
void Zone_UpdateTarget(DEFENDER_ZONE* record, int32_t set);
void Zone_HelpSwitch(TEAM_AI_RECORD* team, COURT_ACTOR* defender, COURT_ACTOR* attacker);
void Zone_ComputeCosts(TEAM_AI_RECORD* attackers, int32_t taken);
// The score and cost of a position against a zone ellipse.
ZONE_SCORE Zone_Score(const COURT_ZONE* ellipse, const VECTOR4* position);
