// The off-ball contact moves: a defender bumping a moving offensive player, a defender holding
// one, and a cutter and his defender fighting through each other (which can end in an offensive
// foul). Each has a trigger scan run every frame, an update that turns the players' sticks and
// buttons into the contact graph's input, and the graph's shared animation-over and end.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;

enum : int32_t {
    OFFBALL_KIND_BUMP = 0x48,
    OFFBALL_KIND_HOLD = 0x49,
    OFFBALL_KIND_CUT = 0x4A,
    OFFBALL_KIND_TUSSLE = 0x4B,
    OFFBALL_MODE_BREAK = 79,      // control modes the moves read
    OFFBALL_MODE_CUT_FOUL = 80,
    OFFBALL_MODE_CUT_FOLLOW = 100,
    OFFBALL_MODE_GUARD = 101,
};

enum : uint32_t {
    OFFBALL_ACTION_0 = 0x1,   // the control record's input flags
    OFFBALL_ACTION_2 = 0x4,
    OFFBALL_ACTION_CUT = 0x8,
    OFFBALL_ACTION_HOLD = 0x10,
};

extern const MOVE_DESCRIPTOR MoveDesc_Bump;
extern const MOVE_DESCRIPTOR MoveDesc_Hold;
extern const MOVE_DESCRIPTOR MoveDesc_CutContact;

void Mvs_BumpScan();
void Mvs_HoldScan();
void Mvs_CutContactScan();
COURT_ACTOR* Mvs_BumpFindTarget(COURT_ACTOR* defender);
COURT_ACTOR* Mvs_HoldFindTarget(COURT_ACTOR* defender);
COURT_ACTOR* Mvs_CutFindTarget(COURT_ACTOR* player);
int32_t Mvs_BumpPlayCondition();
int32_t Mvs_CutPlayCondition();
void Mvs_BumpGetIntent(COURT_ACTOR* defender, float* magnitude, int32_t* direction);
int32_t Mvs_CanAutoBump(COURT_ACTOR* defender, COURT_ACTOR* opponent);
// -1 to 1: b's weight and strength against a's.
float Mvs_GetContactStrength(COURT_ACTOR* a, COURT_ACTOR* b);
int32_t Mvs_IsCutContactFree(const COURT_ACTOR* player);

void Mvs_BumpUpdate(COURT_ACTOR* actor);
void Mvs_HoldUpdate(COURT_ACTOR* actor);
void Mvs_HoldAnimOver(COURT_ACTOR* actor);
void Mvs_CutContactUpdate(COURT_ACTOR* actor);
