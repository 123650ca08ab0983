// Ball-demand moves: a player who wants the ball takes up a synchronized stance with his
// defender (and, in the second form, with a teammate and that teammate's defender), placed
// relative to the ball (and to the basket the offence attacks). The stance runs until the ball
// changes state, a defender breaks out with the stick or the asking behaviour is gone.
#pragma once

#include <cstddef>
#include <cstdint>

#include "basketball/code/ai/syncmove.h"

struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;
struct TEAM_AI_RECORD;

enum : int32_t {
    BALL_DEMAND_KIND = 0x41,
    BALL_DEMAND_BALL_ROWS = 10,    // placed relative to the ball
    BALL_DEMAND_BASKET_ROWS = 32,  // relative to the ball and the offence basket
    BALL_DEMAND_FORM_BALL = 0,
    BALL_DEMAND_FORM_BASKET = 1,
};

constexpr float BALL_DEMAND_COST_LIMIT = 500.0f;
constexpr float BALL_DEMAND_NEAR_END = 2.0f;  // seconds of clip left

extern MOVE_DESCRIPTOR MoveDesc_BallDemand;  // writable

// A participant's parameter block: the synchronized move's words, then the demand's own.
struct BALL_DEMAND_PARAMS {
    SYNC_MOVE_PARAMS sync;
    int32_t leader;     // 1: the participant in the solution's leader slot
    int32_t demand[2];  // the first and the second demand word, as the caller gave them
};
static_assert(offsetof(BALL_DEMAND_PARAMS, leader) == 22 * 4);
static_assert(offsetof(BALL_DEMAND_PARAMS, demand) == 23 * 4);
static_assert(sizeof(BALL_DEMAND_PARAMS) == 25 * 4);

// The best placement with the player's defender (and in the basket form a teammate and the
// teammate's defender); false without a defender or when the cheapest costs more than 500.
// The solution's playback speed is set from the player's rating.
bool Mvs_ChooseBallDemand(COURT_ACTOR* player, SYNC_MOVE_SOLUTION* out);
bool Mvs_ChooseBasketBallDemand(COURT_ACTOR* player, SYNC_MOVE_SOLUTION* out);
// 0.75 at rating 0 (and below) to 1.15 at 99 (and above), by the effective rating of slot 21.
float Mvs_GetBallDemandSpeed(COURT_ACTOR* player);
// A placement costing 500 or less (none: FLT_MAX) is taken.
bool Mvs_IsBallDemandCostAccepted(float cost);
// 1 started on every participant (each holding both words); 0 refused, then no participant is
// left in the move and no words are written.
int32_t Mvs_StartBallDemand(const SYNC_MOVE_SOLUTION* solution, int32_t secondWord, int32_t firstWord);

void Mvs_BallDemandUpdate(COURT_ACTOR* actor);
void Mvs_BallDemandAnimOver(COURT_ACTOR* actor);
void Mvs_BallDemandEnd(COURT_ACTOR* actor, intptr_t incoming);

// Runs the move, is its leader and holds a first demand word.
int32_t Mvs_IsDemandingBall(const COURT_ACTOR* player);
// Runs the move with both demand words set (the teammate a pass looks for first).
int32_t Mvs_HasBothDemandWords(const COURT_ACTOR* player);
// The demand word (0 first, 1 second) of a player in the move; 0 otherwise.
int32_t Mvs_GetBallDemandWord(const COURT_ACTOR* player, int32_t index);
// Less than two seconds of the current clip left (at its rate).
int32_t Mvs_IsClipNearEnd(const COURT_ACTOR* player);
int32_t Mvs_SideHasBallDemand(const TEAM_AI_RECORD* side);
// A user-controlled participant leaves the ring (a clip token's release).
void Mvs_BallDemandUserRelease(COURT_ACTOR* player);
int32_t Mvs_BallDemandNever(COURT_ACTOR* player);

// The tables' clip sets: resolved from the package by their names; a row without a set (or a
// set not found) is never chosen. Tests set a row's set directly (variant 0 plain, 1 mirrored).
void Mvs_BindBallDemandSets(uint32_t package);
void Mvs_SetBallDemandSet(int32_t form, int32_t row, int32_t variant, const SYNC_ANIM_SET* set);
const SYNC_MOVE_CANDIDATE* Mvs_GetBallDemandTable(int32_t form, int32_t* count);
