// Side records: one for home and one for away, filled again at every gameplay init. Gameplay code
// reaches an actor's side through its team link: the on-court and bench lists, the opponent, the
// attack direction, the side's control record and its running counters. Beside them: lookups from
// player ids and roster players to actors, the computer-side test of the difficulty adjustments,
// per-period statistic queries, the exchange of two actors' identities and the prop transforms.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_RECORD;
struct TEAM_GAME_STATE;
struct GAME_STAT_RECORD;
struct TEAM_PLAY_STATE;

enum : uint32_t { TEAM_CONTROL_HUMAN = 0x1 };
enum : int32_t { TEAM_CONTROL_SLOTS = 14 };  // the controller assignment's slots

// A side's team control record, as far as these records reach it.
struct TEAM_CONTROL_RECORD {
    uint32_t flags;  // bit 0 while a person controls the side
    int32_t mode;
    int32_t words[14];
};
static_assert(sizeof(TEAM_CONTROL_RECORD) == 64);

typedef PLAYER_RECORD* (*TEAM_FIRST_PLAYER_FN)();
typedef PLAYER_RECORD* (*TEAM_NEXT_PLAYER_FN)(PLAYER_RECORD* player);

struct TEAM_AI_RECORD {
    VECTOR4 benchCentre;  // w 1
    COURT_ACTOR* onCourt;
    TEAM_AI_RECORD* opponent;
    TEAM_GAME_STATE* gameState;  // set by the game state's set-up
    COURT_ACTOR* bench;
    TEAM_CONTROL_RECORD* control;
    GAME_STAT_RECORD* counters;  // set by the side counters' reset
    void* defenceSet;            // set by the defence code
    int32_t sideIndex;           // 0 home, 1 away
    int32_t urgency;             // 0-3
    TEAM_FIRST_PLAYER_FN firstPlayer;
    TEAM_NEXT_PLAYER_FN nextPlayer;
    TEAM_PLAY_STATE* teamPlay;  // set by team play's gameplay init
};
static_assert(offsetof(TEAM_AI_RECORD, onCourt) == 16);
static_assert(offsetof(TEAM_AI_RECORD, sideIndex) == 44);
static_assert(offsetof(TEAM_AI_RECORD, nextPlayer) == 56);
static_assert(sizeof(TEAM_AI_RECORD) == 64);

// ---- Set-up ----
void TeamAI_SetUpRecords(int32_t homeOnCourt, int32_t homeBench, int32_t awayOnCourt, int32_t awayBench);
void TeamAI_ShutdownRecords();
TEAM_AI_RECORD* TeamAI_GetHomeRecord();
TEAM_AI_RECORD* TeamAI_GetAwayRecord();
TEAM_CONTROL_RECORD* TeamAI_GetControlRecord(int32_t side);
// Fills a side's team control record afresh: its person bit from the controller assignment.
void TeamControl_Init(TEAM_CONTROL_RECORD* control);
// Sets each side's person bit again from the controller assignment, as controllers change sides.
void TeamControl_UpdateHumanSides();

// ---- Lookups (null when nothing matches) ----
COURT_ACTOR* TeamAI_FindPlayerById(TEAM_AI_RECORD* team, int32_t id);
COURT_ACTOR* TeamAI_FindOnCourtActorOf(TEAM_AI_RECORD* team, const PLAYER_RECORD* player);
COURT_ACTOR* TeamAI_FindBenchActorOf(TEAM_AI_RECORD* team, const PLAYER_RECORD* player);
PLAYER_RECORD* TeamAI_GetHomeRosterPlayerById(int32_t id);
PLAYER_RECORD* TeamAI_GetAwayRosterPlayerById(int32_t id);
TEAM_RECORD* TeamAI_GetGameTeam(const TEAM_AI_RECORD* team);
TEAM_AI_RECORD* TeamAI_GetRecord(int32_t side);
TEAM_AI_RECORD* TeamAI_GetRecordOfGameTeam(const TEAM_RECORD* gameTeam);

struct PLAYER_ACTOR_PAIR {
    COURT_ACTOR* actor;
    PLAYER_RECORD* player;
};
PLAYER_ACTOR_PAIR Player_FindActor(PLAYER_RECORD* player);

int32_t TeamAI_IsCpuSide(const TEAM_AI_RECORD* team);

// ---- Per-period statistics (0 for a null argument; periods above 5 read slot 5) ----
int32_t Stat_ClampPeriod(int32_t period);
GAME_STAT_RECORD* Player_GetGameStats(const PLAYER_RECORD* player);
int32_t Stat_GetPeriodPoints(const GAME_STAT_RECORD* block, int32_t period);
int32_t Stat_GetPeriodOffensiveRebounds(const GAME_STAT_RECORD* block, int32_t period);
int32_t Stat_GetPeriodDefensiveRebounds(const GAME_STAT_RECORD* block, int32_t period);
int32_t Stat_GetPeriodSteals(const GAME_STAT_RECORD* block, int32_t period);
int32_t Stat_GetPeriodBlocks(const GAME_STAT_RECORD* block, int32_t period);
int32_t Stat_GetPeriodAssists(const GAME_STAT_RECORD* block, int32_t period);
int32_t Player_GetPeriodPoints(const PLAYER_RECORD* player, int32_t period);
int32_t Player_GetPeriodRebounds(const PLAYER_RECORD* player, int32_t period);
int32_t Player_GetPeriodSteals(const PLAYER_RECORD* player, int32_t period);
int32_t Player_GetPeriodBlocks(const PLAYER_RECORD* player, int32_t period);
int32_t Player_GetPeriodAssists(const PLAYER_RECORD* player, int32_t period);
int32_t Player_CountDoubleFigures(const PLAYER_RECORD* player, int32_t period);
int32_t Player_HasDoubleDouble(const PLAYER_RECORD* player, int32_t period);
int32_t Player_HasTripleDouble(const PLAYER_RECORD* player, int32_t period);
int32_t Player_HasQuadrupleDouble(const PLAYER_RECORD* player, int32_t period);
int32_t Team_CountDoubleDoubles(int32_t side, int32_t period);
int32_t Team_CountTripleDoubles(int32_t side, int32_t period);
int32_t Team_CountQuadrupleDoubles(int32_t side, int32_t period);
int32_t TeamAI_GetTimeoutsLeft(int32_t side);

// ---- Identity exchange with the home lead ----
void TeamAI_QueueSwapWithHomeLead(COURT_ACTOR* actor);
void TeamAI_SwapWithHomeLead(COURT_ACTOR* actor);

// ---- Prop transforms ----
struct PROP_TRANSFORM {
    VECTOR4 position;
    QUATERNION rotation;  // unit
    VECTOR4 scale;
};

struct PROP_TRANSFORM_NODE {
    int32_t inUse;
    PROP_TRANSFORM* record;
    PROP_TRANSFORM_NODE* previous;
    int32_t hidden;
};

enum : int32_t { PROP_TRANSFORMS_MAX = 4 };

void Props_CreateTransforms(int32_t count);  // at most PROP_TRANSFORMS_MAX
void Props_ClearTransforms();
void Props_UpdateTransforms();
PROP_TRANSFORM_NODE* Props_GetTransformList();
