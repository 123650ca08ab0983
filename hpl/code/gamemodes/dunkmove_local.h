// The dunk move's constant tables, shared by the move and its table file.
#pragma once

#include "hpl/code/gamemodes/dunkmove.h"

// A maximum distance no dunker reaches.
constexpr float DUNK_NO_LIMIT = 1.0e9f;

struct DUNK_CLIP_PAIR {
    const char* names[2];  // right, left
};

struct DUNK_COLLISION_ROW {
    DUNK_CLIP_PAIR clips;
    float approachAngle;  // degrees
    float blendTime;
};

extern const DUNK_PART_ROW kDunkTossRows[DUNK_TOSS_ROWS];
extern const DUNK_PART_ROW kDunkGatherRows[DUNK_GATHER_ROWS];
extern const DUNK_PART_ROW kDunkFinishRows[DUNK_FINISH_TABLES][DUNK_FINISH_ROWS];
// One row a gather kind: the finish of a dunker who does not hold the ball when it is chosen.
extern const DUNK_PART_ROW kDunkCatchFinishRows[DUNK_GATHER_ROWS];
extern const DUNK_CLIP_PAIR kDunkFailNoBall[3];
extern const DUNK_CLIP_PAIR kDunkFailStanding[3];
extern const DUNK_CLIP_PAIR kDunkFailMoving[2];
extern const DUNK_COLLISION_ROW kDunkCollisionRows[DUNK_COLLISION_ROWS];
extern const DUNK_CLIP_PAIR kDunkBackboardCollision;
