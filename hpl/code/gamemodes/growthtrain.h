// Growth training: one player runs a training drill (game type 8) to raise a few of his ratings.
// A constant table of 13 trainings gives each its drill, its cost in training points, a score
// target that grows with the player's level and the ratings it trains. The module fills the
// training state when a training starts, animates the three training props while the drill's game
// runs, ends the game once the drill score reaches the target, ranks the trained ratings by what
// the player did in the drill and serves the training screen's reads. It also keeps the game-play
// options aside while a franchise practice game replaces them.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MODEL_INSTANCE;
struct PLAYER_RECORD;

enum : int32_t {
    GROWTH_TRAINING_ROWS = 13,
    GROWTH_TRAINING_MAX_RATINGS = 4,
    GROWTH_TRAINING_RATING_IDS = 11,
    GROWTH_TRAINING_PROPS = 3,
    GROWTH_TRAINING_OPTION_WORDS = 32,
    GROWTH_TRAINING_EMPTY_ID = 50,  // the empty ranked id; as a picking id: any rating (the overall)
    GROWTH_TRAINING_GAME_TYPE = 8,
    GROWTH_TRAINING_SCORE_TIMER = 85,  // the director timer the in-arena scoreboards add drill points to
};

// The training prop: a scene of the game data, three instances placed on the drill's targets.
constexpr uint32_t GROWTH_PROP_PACKAGE = 0x089D0E3Fu;
constexpr uint32_t GROWTH_PROP_NAME = 0x73E19495u;
constexpr uint32_t GROWTH_PROP_TYPE = 0xE26C9B5Du;
// The prop's three looks, each a pair of materials by name hash: look 0, look 1, any other.
constexpr uint32_t GROWTH_PROP_MATERIALS[3][2] = {
    {0x2A82DF5Au, 0xB38B8EE0u}, {0x3399EE1Bu, 0xAA90BFA1u}, {0x18B4BDD8u, 0x81BDEC62u}};

// Text ids of the trainings' names and descriptions: row n is FIRST + 2n.
enum : uint32_t {
    GROWTH_TEXT_NAME_FIRST = 0x47524E00u,
    GROWTH_TEXT_DESCRIPTION_FIRST = 0x47524400u,
    GROWTH_TEXT_GO = 0x47524F01u,      // the confirmation's option that goes ahead (its second)
    GROWTH_TEXT_CANCEL = 0x47524F03u,  // and the one that cancels (its first)
};

struct GROWTH_TRAINING_ROW {
    int32_t drill;       // the drill started for the training
    int32_t cost;        // training points
    uint32_t nameText;
    int32_t baseTarget;
    float perLevel;      // target added per level
    uint8_t ratingCount;  // 1-4
    // 0 to count-1 the trained ratings; the rest the ids the drill's other players are picked by.
    uint8_t ratings[GROWTH_TRAINING_RATING_IDS];
    uint32_t descriptionText;
};
static_assert(sizeof(GROWTH_TRAINING_ROW) == 36);

struct GROWTH_TRAINING_STATE {
    int32_t row;
    PLAYER_RECORD* trainee;
    int32_t target;
    int32_t success;
    uint8_t ranked[GROWTH_TRAINING_MAX_RATINGS];  // trained ids best first; 50 past the row's count
    int32_t progress[GROWTH_TRAINING_MAX_RATINGS];  // points per trained rating, in table order
    MODEL_INSTANCE* props[GROWTH_TRAINING_PROPS];
};
static_assert(sizeof(GROWTH_TRAINING_STATE) == 48);

// ---- The table ----
// Null for a row outside 0-12.
const GROWTH_TRAINING_ROW* GrowthTrain_GetRow(int32_t row);
// The row's trained ratings (0 outside the table), cost, name and description.
int32_t GrowthTrain_GetRatingCount(int32_t row);
int32_t GrowthTrain_GetCost(int32_t row);
TEXT_HANDLE GrowthTrain_GetName(int32_t row);
TEXT_HANDLE GrowthTrain_GetDescription(int32_t row);
// The player's level for the row (0-10) and the row's score target at that level.
int32_t GrowthTrain_GetLevel(const PLAYER_RECORD* player, int32_t row);
int32_t GrowthTrain_GetTargetFor(const PLAYER_RECORD* player, int32_t row);

// ---- Starting a training ----
// value goes to the options' growth-training word; 0 and 1 skip the confirmation. Returns 1 when
// the training went ahead (the result screen pushed), 0 when it was cancelled or refused.
int32_t GrowthTrain_Start(MENU_CONTROLLER* menu, PLAYER_RECORD* player, int32_t row, int32_t value);
// 0 for a row outside the table or no player (nothing changes).
int32_t GrowthTrain_Setup(int32_t row, PLAYER_RECORD* player, int32_t value);

// ---- The game's hooks ----
void GrowthTrain_Init();
void GrowthTrain_UpdateProps(float dt);
// 1 when the drill score has reached the target of a training that was set up: the away side (the
// trainee's) is the game's winner.
int32_t GrowthTrain_CheckSuccess();
void GrowthTrain_AddProgress(int32_t ratingPosition, int32_t points);
void GrowthTrain_Shutdown();
void GrowthTrain_Finish();
// The drill score the target is compared with.
float GrowthTrain_GetScore();

// ---- The franchise practice's option copy ----
void GrowthTrain_SaveOptions();
void GrowthTrain_RestoreOptions();

// ---- Reads of the training screen ----
const GROWTH_TRAINING_STATE* GrowthTrain_GetState();
int32_t GrowthTrain_GetTrainingRow();
int32_t GrowthTrain_GetTarget();
// The ranked id of rank 0-3 (50 outside), and the gain shown for it: 3, 2, 1, 1 after a success.
int32_t GrowthTrain_GetRankedRating(int32_t rank);
int32_t GrowthTrain_GetGain(int32_t rank);
TEXT_HANDLE GrowthTrain_GetCurrentName();
int32_t GrowthTrain_GetPoints();
void GrowthTrain_AddPoints(int32_t amount);

// Tests: the state cleared and no training set up (the points are kept, as in a run).
void GrowthTrain_Reset();

// Fills the kit's and the court's growth training slots.
void GrowthTrain_InstallQueries();
