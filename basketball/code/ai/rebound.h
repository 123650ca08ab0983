// Defensive rebounding: when a shot goes up every computer defender keeps an attacker away from
// the basket (a team-wide assignment refreshed twice a second), standing between him and the
// basket or the ball's landing point, and at a moment drawn from his rebounding rating leaves
// him for the ball. At most two of a side go for the ball at once; a nearer one displaces the
// farthest.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"

struct BALL_RECORD;
struct COURT_ACTOR;
struct VECTOR4;

enum : int32_t {
    BOXOUT_SLOTS = 5,
    REBOUND_COMMIT_LIMIT = 2,
};

constexpr float BOXOUT_REFRESH = 0.5f;
constexpr float BOXOUT_CRASH_HEIGHT = 243.84f;

struct BOXOUT_FRAME {
    float standingDistance;
    int32_t goingForBall;
    int32_t committed;
};

extern const BHV_STATE BoxOut;

BHV_FRAME* Bhv_StartBoxOut(COURT_ACTOR* player);
// At a shot's release, once the ball's expected rebound time is stored.
void Bhv_SetReboundReactions(BALL_RECORD* ball);
float Def_ReboundReaction(COURT_ACTOR* player, BALL_RECORD* ball);
void Def_RefreshBoxOutAssignments();
void Def_ClearBoxOutAssignments();
COURT_ACTOR* Def_GetBoxOutSlot(int32_t slot);  // slot 1..5
void Def_SetBoxOutSlot(int32_t slot, COURT_ACTOR* attacker);
int32_t Def_IsBoxOutAssigned(const COURT_ACTOR* attacker);
void Def_RemoveBoxOutAttacker(const COURT_ACTOR* attacker);
int32_t Reb_CountCommitted(COURT_ACTOR* player, const VECTOR4* point, int32_t limit);
int32_t Reb_GetCommitted(COURT_ACTOR* player);
float Geo_AbsDistToLine(const VECTOR4* point, const VECTOR4* a, const VECTOR4* b);
int32_t Bhv_BoxOutUpdate(COURT_ACTOR* defender, int32_t* data);
void Bhv_BoxOutExit(COURT_ACTOR* defender, int32_t* data);
