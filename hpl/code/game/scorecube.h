// The score cube's digit feed: a snapshot of the game turned into the 67 digit positions of the
// hanging cube (0..9 a digit, 10 a blank), written into the digit parameters of its materials.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gfx/material.h"

enum : int32_t {
    SCORECUBE_DIGITS = 67,
    SCORECUBE_BLANK = 10,
    SCORECUBE_PLAYERS = 5,  // a side
};

struct SCORECUBE_PLAYER {
    int32_t jersey;
    int32_t valueC;  // one digit
    int32_t valueD;  // two digits
};

// The snapshot the cube shows, also the block its replay track records.
struct SCORECUBE_SNAPSHOT {
    int32_t homePoints;
    int32_t awayPoints;
    int32_t period;  // above 4 stored as 4
    int32_t homeValueA;
    int32_t awayValueA;
    int32_t homeValueB;
    int32_t awayValueB;
    float clock;  // seconds
    SCORECUBE_PLAYER home[SCORECUBE_PLAYERS];
    SCORECUBE_PLAYER away[SCORECUBE_PLAYERS];
    int32_t blank;  // 1: zero values show blank
};
static_assert(sizeof(SCORECUBE_SNAPSHOT) == 156);
static_assert(offsetof(SCORECUBE_SNAPSHOT, clock) == 28);
static_assert(offsetof(SCORECUBE_SNAPSHOT, home) == 32);
static_assert(offsetof(SCORECUBE_SNAPSHOT, away) == 92);
static_assert(offsetof(SCORECUBE_SNAPSHOT, blank) == 152);

// A number's digit positions, units last.
struct SCORECUBE_LAYOUT {
    int32_t count;  // 1 to 4
    int32_t positions[4];
};

struct SCORECUBE_STATE {
    int32_t bound;
    PARAM_LINK digitParams;  // the linked digit parameters of the cube's materials
    float digits[SCORECUBE_DIGITS];
};

SCORECUBE_STATE* ScoreCube_Get();
// Links the material's digit parameter (when it has one) into the cube's list; 1 when linked.
int32_t ScoreCube_BindMaterial(MATERIAL* material, uint32_t digitParamHash);
void ScoreCube_Unbind();
// Clamped to the largest value of its digits; positions left of the highest digit blank; a zero
// shows 0 in the units position, or a blank with the blank flag.
void ScoreCube_SetNumber(int32_t value, float* digits, const SCORECUBE_LAYOUT* layout, int32_t blank);
// Minutes and seconds as four digits (a clock run past zero shows 0).
void ScoreCube_SetClock(float* digits, const SCORECUBE_LAYOUT* layout, float seconds);
void ScoreCube_Fill(const SCORECUBE_SNAPSHOT* snapshot);
