// Offensive floor spots: the 21 fixed spots of the attacked half where the offence spreads out,
// the tables of spots that crowd each other, and the builders that give every attacker of a side
// one spot (around a handler, for a handler and a screener, around the ball holder, for a handler
// and a high-post partner). Spots are in offence coordinates: x across the court, z toward the
// attacked basket; a court point is the spot times the offence's attack direction.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct TEAM_AI_RECORD;

enum : int32_t {
    FLOOR_SPOT_COUNT = 21,
    FLOOR_SPOT_PLAYERS = 5,  // player ids 1 to 5
};

// Spot masks: bit n stands for spot n.
enum : uint32_t {
    FLOOR_SPOT_ALL = (1u << FLOOR_SPOT_COUNT) - 1u,
    FLOOR_SPOT_START = ~0x7u,           // every bit but the centre spots 0, 1 and 2
    FLOOR_SPOT_PERIMETER = 0x1FE8u,     // 3, 5-12
    FLOOR_SPOT_POST = 0x1E0000u,        // 17-20
    FLOOR_SPOT_RESTRICTED_POST = 0x1E0010u,  // 4, 17-20
    FLOOR_SPOT_OUTSIDE = 0x1FE8u,       // 3, 5-12: closed to a poor outside shooter
    FLOOR_SPOT_INSIDE = 0x1FE010u,      // 4, 13-20
    FLOOR_SPOT_PLUS_SIDE = 0xAAAA0u,    // 5, 7, ..., 19
    FLOOR_SPOT_MINUS_SIDE = 0x155540u,  // 6, 8, ..., 20
    FLOOR_SPOT_HOLDER = 0x1FFE8u,       // 3, 5-16: where a holder or outlet handler starts
};

// One formation: the spot of every attacker by player id, and the spots still to give.
struct FLOOR_SPOT_SET {
    VECTOR4 points[FLOOR_SPOT_PLAYERS];  // court points, by player id - 1
    uint32_t openSpots;   // may still be given without crowding
    uint32_t freeSpots;   // not given yet
    uint32_t placed;      // bit k - 1: the attacker with player id k has a spot
    int32_t plusCount;    // spots given on the +x side (odd spots 5-19)
    int32_t minusCount;   // spots given on the -x side (even spots 6-20)
};
static_assert(offsetof(FLOOR_SPOT_SET, openSpots) == 80);
static_assert(offsetof(FLOOR_SPOT_SET, placed) == 88);
static_assert(sizeof(FLOOR_SPOT_SET) == 100);

// ---- Tables ----
void FloorSpot_InitMirrorTables();
// out = the spot's court point; returns the attack direction. An index outside 0..20 gives the
// point of spot 0.
int32_t Court_GetSpot(VECTOR4* out, int32_t spot);
int32_t FloorSpot_Mirror(int32_t spot);  // other indexes stay
uint32_t FloorSpot_MirrorMask(uint32_t mask);
uint32_t FloorSpot_GetNeighbourMask(int32_t spot);  // 0 outside 0..20
uint32_t FloorSpot_GetExtendedMask(int32_t spot);   // 0 outside 0..20
uint32_t FloorSpot_GetPostMask();
uint32_t FloorSpot_GetPerimeterMask();

// ---- Searches ----
int32_t FloorSpot_FindNearestToPoint(const VECTOR4* point, uint32_t mask);
// 1 with the nearest spot of the mask in *out; 0 with *out = 0 when none is left. The restrict
// flag keeps poor outside shooters off the perimeter and player ids 1-3 out of the posts.
int32_t FloorSpot_FindNearestForPlayer(COURT_ACTOR* attacker, int32_t* out, uint32_t mask, int32_t restrict);
int32_t FloorSpot_FindNearest(COURT_ACTOR* attacker, uint32_t mask);

// ---- Sets ----
void FloorSpot_Reset(FLOOR_SPOT_SET* set);
void FloorSpot_SetSpot(FLOOR_SPOT_SET* set, COURT_ACTOR* attacker, const VECTOR4* point, uint32_t openClear,
                       uint32_t freeClear);
// Nothing for an attacker without a player id 1-5 or a spot outside 0..20.
void FloorSpot_Assign(FLOOR_SPOT_SET* set, COURT_ACTOR* attacker, int32_t spot, int32_t strict);
void FloorSpot_AssignRandomPerimeter(FLOOR_SPOT_SET* set, COURT_ACTOR* attacker);
// The nearest open inside spot that the restricted search allows, non-strict; 1 when given.
int32_t FloorSpot_AssignInside(FLOOR_SPOT_SET* set, COURT_ACTOR* attacker);
COURT_ACTOR* FloorSpot_AssignLastInside(FLOOR_SPOT_SET* set, TEAM_AI_RECORD* side);
void FloorSpot_FillRest(FLOOR_SPOT_SET* set, TEAM_AI_RECORD* side);

// ---- Formations (each resets the set first) ----
void FloorSpot_BuildForHandler(FLOOR_SPOT_SET* set, TEAM_AI_RECORD* side, COURT_ACTOR* handler);
void FloorSpot_BuildScreen(FLOOR_SPOT_SET* set, TEAM_AI_RECORD* side, COURT_ACTOR* handler, COURT_ACTOR* screener);
void FloorSpot_BuildAroundHolder(FLOOR_SPOT_SET* set, TEAM_AI_RECORD* side, COURT_ACTOR* holder, int32_t nearest);
void FloorSpot_BuildOutlet(FLOOR_SPOT_SET* set, TEAM_AI_RECORD* side, COURT_ACTOR* first, COURT_ACTOR* second);
