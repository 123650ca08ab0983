// The pre-game warm-up: before the intro of a normal game every rostered player takes a
// warm-up role (shooting round the arc, rebounding, a two-player drill, passing from the
// baseline, standing along the sideline), the game balls are shared out in two racks and the
// officials stand in a small circle. Beside it the timeout count of a side.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct BALL_RECORD;
struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;
struct TEAM_GAME_STATE;

enum : int32_t {
    WARMUP_BALLS = 10,
    WARMUP_ACTORS = 10,
    WARMUP_SLOTS = 12,
    WARMUP_SIDES = 2,
    WARMUP_MAX_DRILL_KINDS = 4,  // the drill kinds drawn after the first
};

enum WARMUP_ROLE : int32_t {
    WARMUP_ROLE_SHOOTER,
    WARMUP_ROLE_REBOUNDER,
    WARMUP_ROLE_DRILL,
    WARMUP_ROLE_PASSER,
    WARMUP_ROLE_STANDER,
};

struct WARMUP_RACK_NODE {
    BALL_RECORD* ball;
    WARMUP_RACK_NODE* next;
};
static_assert(sizeof(WARMUP_RACK_NODE) == 8);

struct WARMUP_BLOCK {
    int32_t homeDirection;
    WARMUP_RACK_NODE nodes[WARMUP_BALLS];
    WARMUP_RACK_NODE* racks[WARMUP_SIDES];  // home, away
    int32_t actorCount;
    COURT_ACTOR* actors[WARMUP_ACTORS];
    PLAYER_RECORD* picks[WARMUP_SIDES];
    int32_t slotOrders[WARMUP_SIDES][WARMUP_SLOTS];  // roster indexes, -1 none
    int32_t lastDrillKind;
    intptr_t presentation;
};

// Full and twenty-second timeouts; flag bit 0 leaves out the twenty-second ones, bit 1 the full.
int32_t Stat_SumParts(const TEAM_GAME_STATE* team, uint32_t flags);

void Warmup_Setup();
void Warmup_RestoreDirections();
const WARMUP_BLOCK* Warmup_GetBlock();
WARMUP_RACK_NODE* Warmup_GetHomeRack();
WARMUP_RACK_NODE* Warmup_GetAwayRack();
PLAYER_RECORD* Warmup_GetHomePick();
PLAYER_RECORD* Warmup_GetAwayPick();
int32_t Warmup_FindPickSlot(int32_t side);  // 0 home, 1 away; -1 when not in a slot
int32_t Warmup_FindHomePickSlot();
int32_t Warmup_FindAwayPickSlot();
int32_t Warmup_AddActor(COURT_ACTOR* actor);  // its index; -1 when the list is full
int32_t Warmup_HasActor(COURT_ACTOR* actor);
void Warmup_RemoveFinished();
int32_t Warmup_PickDrillKind();  // -1 without drill kinds
int32_t Warmup_IsActive();
VECTOR4 Warmup_GetPasserSpot(int32_t direction);
WARMUP_ROLE Warmup_GetSlotRole(int32_t slot);
// The arc radius of a shooter: a band by his three range weights, then uniform in the band.
float Warmup_PickShooterRadius(const PLAYER_RECORD* player, float close, float medium, float longRange);
