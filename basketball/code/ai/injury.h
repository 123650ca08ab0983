// In-game injuries: an animation with an injury token (a hard fall, a collision) may hurt the
// player who plays it. A hurt player plays an injury move and the injury is written to his game
// and season records; play stops at the next dead ball, timeout or whistle, and when his injury
// move is over the game goes on from where it was, without him when he cannot continue.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct PLAYER_RECORD;
struct PLAYER_GAME_RECORD;
struct TEAM_AI_RECORD;
struct VECTOR4;

enum : int32_t {
    INJURY_TYPE_COUNT = 39,   // 0 healthy
    INJURY_TOKEN_ROWS = 26,   // 0 unused
    INJURY_WEIGHT_TOTAL = 1001,
    INJURY_TRAINER_ROLE = 3,
    INJURY_SLIDER_FREQUENCY = 42,
    INJURY_MOVE_CATEGORIES = 6,
    INJURY_WEIGHT_COLUMNS = 3,
};
constexpr uint32_t INJURY_ANIM_MIRRORED = 0x4;  // the animation's mirrored-play flag

// One row of the type table.
struct INJURY_TYPE_ROW {
    int32_t minDays;
    int32_t maxDays;
    int32_t continues;  // 1: he may play on with it
    int32_t weight;
    int32_t linked;     // the type the season code attaches to this one
};
static_assert(sizeof(INJURY_TYPE_ROW) == 20);

struct INJURY_TOKEN_ROW {
    int32_t animations[2];  // the injury move's normal and mirrored animation
    int32_t typeA;
    int32_t typeB;          // 0: one candidate only
    int32_t argument;       // handed to the injury move
};

// The data an injury token carries in an animation.
struct INJURY_TOKEN {
    int32_t row;      // 1..25; 0 none
    int32_t variant;  // 0 or 1
};

// A keyed chance curve {rating, chance}.
struct INJURY_CHANCE_KEY {
    float rating;
    float chance;
};
struct INJURY_CHANCE_CURVE {
    INJURY_CHANCE_KEY keys[5];
};

void Injury_Init();
void Injury_Shutdown();
int32_t Injury_OnAnimToken(COURT_ACTOR* actor, uint32_t animationFlags, const INJURY_TOKEN* token);
int32_t Injury_CanOccur(COURT_ACTOR* actor);
int32_t Injury_IsBlockedPhase(int32_t phase);  // the phases in which no injury starts
int32_t Injury_GetMoveCategory(const COURT_ACTOR* actor);
int32_t Injury_GetWeightColumn(const COURT_ACTOR* actor);
const INJURY_CHANCE_CURVE* Injury_GetChanceCurve(const COURT_ACTOR* actor);
float Injury_EvalChance(const INJURY_CHANCE_CURVE* curve, float rating);
float Injury_GetFrequencyFactor(float slider);
// Level byte of the trainer (staff role 3): 0 -> 1.1 ... 4 -> 0.5; no trainer or a level
// outside 0..4 plays as level 1 (1.0).
float Injury_GetTrainerFactor(const TEAM_AI_RECORD* side);
float Injury_GetChance(COURT_ACTOR* actor);  // the probability one token roll hurts him
int32_t Injury_Start(int32_t row, COURT_ACTOR* actor, int32_t index);
// The attendants of an injured player who walks off: his two nearest teammates on the court, each
// with a place at one side of him (planned again as he moves). The count planned; participant i
// with his place and side word (0, 1), null past the count.
int32_t Injury_PlanScene(COURT_ACTOR* injured);
COURT_ACTOR* Injury_GetSceneActor(int32_t i, VECTOR4* target, int32_t* word);
int32_t Injury_PickType();
void Injury_EnterStoppage();
void Injury_Update(float dt);
void Injury_Resume();
void Injury_UpdateReturns();
const INJURY_TYPE_ROW* Injury_GetTypeRow(int32_t type);  // null outside 0..38
const INJURY_TOKEN_ROW* Injury_GetTokenTableRow(int32_t row);  // null outside 1..25

int32_t Injury_IsPending();
COURT_ACTOR* Injury_GetInjuredActor();
PLAYER_RECORD* Injury_GetInjuredPlayer();
int32_t Injury_GetTokenRow();
int32_t Injury_GetSavedPhase();

// The side record's two player iterators.
PLAYER_RECORD* TeamAI_GetFirstPlayer(const TEAM_AI_RECORD* side);
PLAYER_RECORD* TeamAI_GetNextPlayer(const TEAM_AI_RECORD* side, PLAYER_RECORD* player);
