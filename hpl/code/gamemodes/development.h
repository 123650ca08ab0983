// Player development in a franchise: the off-season growth that turns potential and age into
// rating points (with decline for older players), the daily team training fed by the coaching
// staff and the team's training emphases, and the rating gains of practice drills.
#pragma once

#include <cstdint>

struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    DEVELOP_RATING_IDS = 52,
    DEVELOP_PICK_IDS = 50,      // ids a growth point can land on
    TRAINING_WEIGHT_IDS = 50,
    TRAINING_EMPHASES = 5,
    TRAINING_POOLS = 3,         // general, rating 27, rating 26
    TRAINING_POOL_GENERAL = 0,
    TRAINING_POOL_RATING27 = 1,
    TRAINING_POOL_RATING26 = 2,
    TRAINING_PHASE_FIRST = 12,  // the league phases in which teams train daily
    TRAINING_PHASE_LAST = 13,
};

// The team's training pools in 1/256 units, and its five emphasis values.
int32_t Team_GetTrainingPool(const TEAM_RECORD* team, int32_t pool);
void Team_SetTrainingPool(TEAM_RECORD* team, int32_t pool, int32_t value);
int32_t Team_GetTrainingEmphasis(const TEAM_RECORD* team, int32_t n);
void Team_SetTrainingEmphasis(TEAM_RECORD* team, int32_t n, int32_t value);
// The 50-entry rating weights the general pool is spent by.
void Team_BuildTrainingWeights(const TEAM_RECORD* team, int32_t weights[TRAINING_WEIGHT_IDS]);

// The base development weights of the 52 rating ids for a position 0-4.
void PlayerDev_GetDevelopWeights(int32_t position, int32_t weights[DEVELOP_RATING_IDS]);
// Age decline folded into `gains` (one value per rating id).
void PlayerDev_Decline(const PLAYER_RECORD* player, int32_t gains[DEVELOP_RATING_IDS]);
void PlayerDev_Develop(PLAYER_RECORD* player);
// Every league player with at least two years in the league develops.
void PlayerDev_DevelopLeague();

int32_t PlayerDev_GetTrainingWeight(const PLAYER_RECORD* player);
int32_t PlayerDev_GetTrainingShare(const PLAYER_RECORD* player, int32_t id, int32_t weight);
void Team_DailyTraining(TEAM_RECORD* team);
// Only in the training phases; every league team trains.
void League_DailyTraining();

// A practice drill's trained ratings (and its second and third) rise by their drill gains.
void PlayerDev_ApplyDrillTraining(int32_t drill, PLAYER_RECORD* player);
