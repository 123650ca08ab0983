// Body bumps: a player who runs into an opponent at the right spot plays one of 28 paired bump
// clips with him. The bump may knock the ball away from the pair; at its outcome token the
// referees judge a bump of a shooter and the special modes hear who won. A pass or shot request
// shortly before the outcome breaks both players out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "basketball/code/ai/moveframe.h"
#include "common/code/animation/anmclip.h"
#include "core/hash.h"

struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;

enum : int32_t {
    BODY_BUMP_ROWS = 28,
    BODY_BUMP_KIND = 0x16,
};

constexpr float BODY_BUMP_REACH = 60.96f;       // the row's travel end to the other player, cm
constexpr float BODY_BUMP_BREAK_WINDOW = 0.25f;  // before the partner's outcome token, s

// A row: the pair's clip set (participant 0 the bumper) and the bumper's root travel over his
// clip, measured at init.
struct BODY_BUMP_ROW {
    const SYNC_ANIM_SET* set;
    int32_t direction;  // ANGLE16 of the travel in the bumper's frame
    float length;       // cm
};
static_assert(sizeof(BODY_BUMP_ROW) == 12);

// The move's parameter block.
struct BODY_BUMP_PARAMS {
    MOVE_ROOT_WINDOW window;  // the bumped player's move onto his place in the pair
    COURT_ACTOR* partner;
    int32_t bumperShooting;
    int32_t relativeAngle;  // ANGLE16 of the partner from the actor's facing
};
static_assert(sizeof(BODY_BUMP_PARAMS) == 32);
static_assert(offsetof(BODY_BUMP_PARAMS, partner) == 20);

extern const MOVE_DESCRIPTOR MoveDesc_BodyBump;

// The rows (writable; tests set their sets and measure them).
BODY_BUMP_ROW* Mvs_GetBodyBumpTable(int32_t* count);
// Binds the rows' sets by name from a clip package and measures them; returns the sets found.
int32_t Mvs_BindBodyBumpSets(NAME_HASH package);
void Mvs_MeasureBumpTable(int32_t count, BODY_BUMP_ROW* table);
void Mvs_InitBumps();
// The row whose travel end lies nearest the other player within the reach, or -1.
int32_t Mvs_FindBumpRow(COURT_ACTOR* bumper, COURT_ACTOR* other);
int32_t Mvs_TryBodyBump(COURT_ACTOR* bumper, COURT_ACTOR* other);
void Mvs_BodyBumpUpdate(COURT_ACTOR* actor);
void Mvs_BumpEnd(COURT_ACTOR* actor, intptr_t incoming);
// Token 89 and token 94 of a body bump's clips.
void Mvs_BumpKnockBall(COURT_ACTOR* actor);
void Mvs_BumpOutcome(COURT_ACTOR* actor);
// The parameter block of an actor in the body bump, else null.
BODY_BUMP_PARAMS* Mvs_GetBodyBumpParams(COURT_ACTOR* actor);
