// Courtside collisions and line saves: a user's player running off the court meets the people
// beside it (a paired collision clip or a bump), braces against the obstacles along the end lines
// or makes a courtside person react, and a ball holder flying out of bounds saves the ball at the
// line. Every choice takes a row of a constant table whose geometry is measured on the clips at
// start-up.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct ANM_CLIP;
struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;
struct SCENE_ROW;
struct MOVE_ROOT_WINDOW;

enum : uint32_t {
    COLLISION_ROW_SETS = 0x1,       // the references are clip sets (participant 0's clip plays)
    COLLISION_ROW_MEASURED = 0x2,   // with 0x1: angle and distance measured at start-up
    COLLISION_ROW_KIND8 = 0x4,
    COLLISION_ROW_KIND6 = 0x8,
    COLLISION_ROW_HAND_A = 0x10,
    COLLISION_ROW_HAND_B = 0x20,
    COLLISION_ROW_SIDE_LINE = 0x40,
    COLLISION_ROW_END_LINE = 0x80,
    COLLISION_ROW_LOW_RATING = 0x100,
    COLLISION_ROW_NAMED = 0x200,  // the references are wide names, looked up by hash at use
};

// A row: references A and B (B the mirror side; 0 none) - clips, clip sets, or with
// COLLISION_ROW_NAMED wide names.
struct COLLISION_ANIM_ROW {
    const void* refA;
    const void* refB;
    uint32_t flags;
    float angle;     // degrees
    float distance;  // feet in the line-save table, cm when measured
    float time;      // of the first type-82 token; -3.4028235e38 without one
};

enum COLLISION_TABLE : int32_t {
    COLLISION_TABLE_BRACE,    // 10
    COLLISION_TABLE_BUMP,     // 5
    COLLISION_TABLE_GENERIC,  // 10
    COLLISION_TABLE_KIND11,   // 6
    COLLISION_TABLE_KIND10,   // 15
    COLLISION_TABLE_LINE_SAVE,  // 5
    COLLISION_TABLES,
};

// The courtside reaction's group-scene tables by the person's kind (8 with a roster player, 8,
// 9, 10, 11): scene data, none until installed.
enum COLLISION_REACTION_TABLE : int32_t {
    COLLISION_REACTION_KIND8_PLAYER,  // 5 scenes
    COLLISION_REACTION_KIND8,         // 4
    COLLISION_REACTION_KIND9,         // 4
    COLLISION_REACTION_KIND10,        // 2
    COLLISION_REACTION_KIND11,        // 2
    COLLISION_REACTION_TABLES,
};

enum : int32_t { COLLISION_OBSTACLES_MAX = 64 };

struct COLLISION_OBSTACLE {
    VECTOR4 low, high;  // corners
};

// The line a save was found for, and its row and side.
struct LINE_SAVE_CHOICE {
    int32_t row;   // -1 none
    int32_t side;  // 0 A, 1 B
    uint32_t lineFlag;
    float distance;  // cm to the line
    int32_t lineHeading;
};

constexpr float COLLISION_STICK = 0.625f;
constexpr float COLLISION_LOOK_AHEAD = 91.44f;
constexpr float COLLISION_PERSON_RADIUS = 60.96f;

extern const MOVE_DESCRIPTOR MoveDesc_TwoPlayerCollision;
extern MOVE_DESCRIPTOR MoveDesc_ObstacleBrace;
extern MOVE_DESCRIPTOR MoveDesc_CourtsideReaction;
extern MOVE_DESCRIPTOR MoveDesc_LineSave;
extern MOVE_DESCRIPTOR MoveDesc_CourtsideBump;

// Rows by table (null past the tables) and their count; tests may set a row's references.
const COLLISION_ANIM_ROW* Collision_GetTable(int32_t table, int32_t* count);
void Collision_SetRowRefs(int32_t table, int32_t row, const void* refA, const void* refB);
void Collision_ResetTables();
// A reaction table's scenes (at most the table's count are read; null clears).
void Collision_SetReactionScenes(int32_t table, const SCENE_ROW* rows, int32_t count);
// The clip package named references are looked up in.
void Collision_SetPackage(NAME_HASH package);
// The root offset a collision, brace, bump or line save steps (in the move's parameters).
const MOVE_ROOT_WINDOW* Collision_GetRootWindow(const COURT_ACTOR* actor);
int32_t Collision_GetObstacleCount();
const COLLISION_OBSTACLE* Collision_GetObstacle(int32_t i);

void Mvs_InitCollisionTables();
int32_t Mvs_IsCollisionPhase();
void Mvs_UpdateCollisions();
int32_t Mvs_CheckCourtsideCollision(COURT_ACTOR* player);
COURT_ACTOR* Mvs_FindCourtsidePersonAhead(COURT_ACTOR* player, int32_t* paired);
COURT_ACTOR* Mvs_FindCourtsidePersonHit(COURT_ACTOR* player);
int32_t Mvs_IsObstacleAhead(COURT_ACTOR* player);
int32_t Mvs_IsFlyingOutOfBounds(COURT_ACTOR* player);
LINE_SAVE_CHOICE Mvs_ChooseLineSave(COURT_ACTOR* player);
int32_t Mvs_StartLineSave(COURT_ACTOR* player);
int32_t Mvs_StartTwoPlayerCollision(COURT_ACTOR* person, COURT_ACTOR* player);
int32_t Mvs_StartObstacleBrace(COURT_ACTOR* player);
int32_t Mvs_StartCourtsideReaction(COURT_ACTOR* person, COURT_ACTOR* player);

void Mvs_TwoPlayerCollisionUpdate(COURT_ACTOR* actor);
void Mvs_TwoPlayerCollisionEndMoveFunction(COURT_ACTOR* actor, intptr_t next);
void Mvs_ObstacleBraceStart(COURT_ACTOR* actor);
void Mvs_ObstacleBraceUpdate(COURT_ACTOR* actor);
void Mvs_ObstacleBraceEnd(COURT_ACTOR* actor, intptr_t next);
void Mvs_CourtsideReactionEnd(COURT_ACTOR* actor, intptr_t next);
void Mvs_LineSaveUpdate(COURT_ACTOR* actor);
void Mvs_CourtsideBumpStart(COURT_ACTOR* actor);
void Mvs_CourtsideBumpEnd(COURT_ACTOR* actor, intptr_t next);
