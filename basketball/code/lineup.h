// Team line-ups and minutes: the seven line-up groups of five (group 0 the starters) built from
// scored candidates and kept consistent through swaps, injuries and removals, the player list
// reordered starters first, and the 240 team minutes distributed over the roster.
#pragma once

#include <cstdint>

#include "common/code/roster/rosterrecords.h"

enum : int32_t {
    LINEUP_GROUPS = 7,
    LINEUP_GROUP_SIZE = 5,
    LINEUP_CANDIDATES = 18,
    LINEUP_GROUP_CANDIDATES = 12,  // a group is filled from the best twelve
    LINEUP_TEAM_MINUTES = 240,
    LINEUP_PLAYER_MINUTES = 48,
    LINEUP_ROTATION_MIN = 7,
    LINEUP_ROTATION_MAX = 12,
    LINEUP_RATE_NORMAL = 60,
    LINEUP_RATE_PAUSED = 30,
};

// Score kinds: 0 list order, 1 overall (starters), 2-7 the kinds of groups 1-6.
enum : int32_t {
    LINEUP_SCORE_ORDER = 0,
    LINEUP_SCORE_OVERALL = 1,
    LINEUP_SCORE_KINDS = 8,
};

struct LINEUP_CANDIDATE {
    PLAYER_RECORD* player;
    float score;
};
static_assert(sizeof(LINEUP_CANDIDATE) == 8);

// The work area of one build: cleared whenever it is loaded from a team.
struct LINEUP_WORK {
    TEAM_RECORD* team;
    int32_t count;
    LINEUP_CANDIDATE entries[LINEUP_CANDIDATES];
    LINEUP_CANDIDATE* sorted[LINEUP_CANDIDATES];
    uint32_t scaleBench;  // set: candidates from the 13th on score with the bench factor
};
static_assert(sizeof(LINEUP_WORK) == 228);

void Lineup_Init();

// The next game's line-up override (a pre-draft workout's invited groups as the sides): while on,
// each side's non-null players of slots 0..4 start the game, ahead of the rest of its list; the
// mode word is the workout type it was set with. Off clears both sides.
struct LINEUP_OVERRIDE {
    int32_t on;
    int32_t mode;
    PLAYER_RECORD* players[2][LINEUP_GROUP_SIZE];
};
void Lineup_SetOverride(int32_t on, PLAYER_RECORD* const* side0, PLAYER_RECORD* const* side1, int32_t mode);
const LINEUP_OVERRIDE* Lineup_GetOverride();
// A game team copy of side 0 or 1 under the override: its list starts with the side's override
// players (each once), its first line-up group is they, nobody the other side starts stays on it,
// and its count holds at most `most`.
void Lineup_ApplyOverride(TEAM_RECORD* team, int32_t side, int32_t most);
// The work area (for callers that arrange from its sorted candidates).
LINEUP_WORK* Lineup_GetWork();
void Lineup_LoadWork(TEAM_RECORD* team);

int32_t Lineup_Reset(TEAM_RECORD* team, int32_t full);
int32_t Lineup_FillGroups(TEAM_RECORD* team, int32_t clear);
int32_t Lineup_RebuildGroup(TEAM_RECORD* team, int32_t group, int32_t clear);
void Lineup_RebuildAll(TEAM_RECORD* team, int32_t byOverall);
float Lineup_ScorePlayer(const TEAM_RECORD* team, const PLAYER_RECORD* player, int32_t kind);
void Lineup_ScoreAll(int32_t kind);
float Lineup_GetBenchFactor();
void Lineup_SortCandidates();
// Fills the empty slots of one group from the work area's best twelve, by position first.
void Lineup_FillGroup(PLAYER_RECORD** slots);
void Lineup_RemovePlayer(TEAM_RECORD* team, const PLAYER_RECORD* player, int32_t withStarters);
int32_t Lineup_SwapPlayers(TEAM_RECORD* team, PLAYER_RECORD* a, PLAYER_RECORD* b, int32_t group);
int32_t Lineup_NextGroup(int32_t group);
int32_t Lineup_PrevGroup(int32_t group);
int32_t Lineup_SetStreetOrder(TEAM_RECORD* team, int32_t count);
int32_t Lineup_IsInAnyGroup(const TEAM_RECORD* team, const PLAYER_RECORD* player);
int32_t Lineup_IsStarter(const TEAM_RECORD* team, const PLAYER_RECORD* player);
int32_t Lineup_HasAllStarters(const TEAM_RECORD* team);
void Lineup_SyncStarters(TEAM_RECORD* team);

// Minutes.
int32_t Lineup_DistributeMinutes(TEAM_RECORD* team, int32_t fill, int32_t clear);
int32_t Lineup_DistributeMinutesClearing(TEAM_RECORD* team, PLAYER_RECORD* player);
void Lineup_ApplyMinuteTargets(TEAM_RECORD* team, int32_t* total);
int32_t Lineup_SumMinutes(const TEAM_RECORD* team, int32_t all, int32_t saved);
int32_t Lineup_MinutesAreComplete(const TEAM_RECORD* team, int32_t all);
void Lineup_ClearMinutes(PLAYER_RECORD* player);
void Lineup_SaveOrder(TEAM_RECORD* team);
void Lineup_RestoreOrder(TEAM_RECORD* team, int32_t availableOnly);
int32_t Lineup_GetRotationSize(const TEAM_RECORD* team);
// Default minutes of the list index for a rotation size 7-12 (0 from the 13th player on).
int32_t Lineup_GetDefaultMinutes(int32_t rotationSize, int32_t index);

// A group's players, then the team's others (no repeats); returns the team's player count.
int32_t Lineup_CollectGroup(const TEAM_RECORD* team, int32_t group, PLAYER_RECORD** out, int32_t capacity);
PLAYER_RECORD* Lineup_GetGroupPlayer(const TEAM_RECORD* team, int32_t group, int32_t index);

// Rate word: 60, or 30 while the camera's paused view is on.
void Lineup_InitGame();
void Lineup_UpdateRate();
// Fills the kit's frame-step slot with the rate word's update and the roster's line-up slots.
void Lineup_InstallQueries();
int32_t Lineup_GetRate();

float Lineup_Percent(int32_t value);
