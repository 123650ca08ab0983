// The trap sets: man to man, and when the ball owner walks into one of a few fixed zones (the low
// block on a post-up, the sidelines about half court) two defenders go at him. The three- and
// full-court traps return to the team's default set once the ball is in the frontcourt.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct TEAM_AI_RECORD;
struct VECTOR4;

enum : int32_t { TRAP_ZONE_COUNT = 5 };

struct TRAP_ZONE {
    float xMin, xMax, zMin, zMax;
};

struct TRAP_STATE {
    int32_t zone;
    COURT_ACTOR* second;
    COURT_ACTOR* first;
    int32_t active;
    int32_t side;  // 0 the zone on the positive-x side, 1 mirrored
};

const TRAP_ZONE* TrapZone_Get(int32_t zone);
int32_t TrapZone_Contains(const VECTOR4* position, int32_t zone, float margin, int32_t side);
int32_t Trap_IsPlayerInZone(COURT_ACTOR* player, int32_t skipCorner);
int32_t Trap_IsActive();
const TRAP_STATE* Trap_GetState();
void Trap_Start(COURT_ACTOR* owner, TEAM_AI_RECORD* team, const VECTOR4* position, int32_t zone, int32_t side);
void Trap_End();
void Trap_Check(TEAM_AI_RECORD* team);
void TrapDefense_Enter(TEAM_AI_RECORD* team, int32_t extent);
void TrapDefense_Exit(TEAM_AI_RECORD* team);
void TrapDefense_UpdateHalfCourt(TEAM_AI_RECORD* team);
void TrapDefense_UpdateThreeQuarter(TEAM_AI_RECORD* team);
void TrapDefense_UpdateFullCourt(TEAM_AI_RECORD* team);
float Defense_GetBallZ();
