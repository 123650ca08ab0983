// The bump reaction: a player running hard into a stationary or slower one plays a paired bump
// with him (the runner knocked off his line, the other bracing). The row whose partner placement
// fits the pair best is chosen from a general table or, for a runner driving at the basket, a
// drive table; the contact is reported and the moves run until their clips end.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/animation/anmclip.h"

struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;

enum : int32_t {
    BUMP_GENERAL_ROWS = 12,
    BUMP_DRIVE_ROWS = 7,
    BUMP_KIND = 0x27,
    BUMP_LONG_KIND = 0x4E,
};

enum : uint32_t {
    BUMP_ROW_LEVEL_0 = 0x1,
    BUMP_ROW_LEVEL_2 = 0x4,
    BUMP_ROW_LONG = 0x8,
};

struct BUMP_ROW {
    const SYNC_ANIM_SET* sets[2];  // the normal side, the other side: actor 0 the bumper, 1 the runner
    uint32_t flags;
    float x;  // computed: the runner's place and heading in the normal set, from the bumper
    float z;
    int32_t heading;
};
static_assert(sizeof(BUMP_ROW) == 24);
static_assert(offsetof(BUMP_ROW, flags) == 8);
static_assert(offsetof(BUMP_ROW, heading) == 20);

extern const MOVE_DESCRIPTOR MoveDesc_BumpRunner;
extern const MOVE_DESCRIPTOR MoveDesc_BumpBrace;
extern const MOVE_DESCRIPTOR MoveDesc_BumpBraceLong;
extern const MOVE_DESCRIPTOR MoveDesc_BumpTurnOut;

// Table 0 the general rows, 1 the drive rows; count out.
BUMP_ROW* Bump_GetTable(int32_t table, int32_t* count);
int32_t Bump_BindSets(NAME_HASH package);
void Bump_PrepareTable(BUMP_ROW* rows, int32_t count);
void Bump_PrepareTables();
int32_t Bump_IsDrivingAtBasket(COURT_ACTOR* runner, COURT_ACTOR* bumper);
const BUMP_ROW* Bump_ChooseRow(COURT_ACTOR* runner, COURT_ACTOR* bumper, int32_t* side);
int32_t Bump_TryStart(COURT_ACTOR* bumper, COURT_ACTOR* runner);
void Bump_StartTurnOut(COURT_ACTOR* actor);
void Bump_RunnerUpdate(COURT_ACTOR* actor);
void Bump_TurnOutUpdate(COURT_ACTOR* actor);
void Bump_End(COURT_ACTOR* actor, intptr_t incoming);
