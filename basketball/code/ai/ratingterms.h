// The game modes' terms of a player's effective rating: the gameplay slider of the rating type
// with the difficulty offset of the skill level, the clutch bonus late in games and close to the
// clocks, and the side boost; and the foul-trouble test the coach and team AI ask.
#pragma once

#include <cstdint>

struct PLAYER_GAME_RECORD;
struct PLAYER_RECORD;

enum : int32_t {
    RATING_TYPE_COUNT = 38,
    CLUTCH_NONE = 3,
};

// The slider of the type for the side (0 the person's team, 1 the computer's) plus, with
// difficulty, the offset of the type's row at the current skill level. Types outside 0..37 get 0.
float Rating_GetSliderAdjustment(int32_t type, int32_t side, int32_t withDifficulty);
// 0 the last two minutes of period 4 or later, 1 the last 3.75 s of a period, 2 the last
// 2.75 s of the shot clock, 3 none.
int32_t Rating_GetClutchSituation();
int32_t Rating_GetClutchBonus(const PLAYER_GAME_RECORD* player, int32_t type);
// The side boost's bonus for the type at the rating value reached so far.
int32_t Rating_GetTeamBoostBonus(const PLAYER_GAME_RECORD* player, int32_t type, int32_t value);
// By the foul-out option, the period, the clock and the score.
int32_t Player_IsInFoulTrouble(const PLAYER_GAME_RECORD* player);
// The roster record's rating bytes at offsets 449 and 457, clamped to 50..99 (0 without one).
int32_t RosterPlayer_GetRating449(const PLAYER_RECORD* player);
int32_t RosterPlayer_GetRating457(const PLAYER_RECORD* player);
// The effective ratings of types 24 and 31, from the roster bytes at 457 (clamped) and 475 (as
// stored); 0 without a player.
int32_t Player_GetEffectiveRating24(PLAYER_GAME_RECORD* player);
int32_t Player_GetEffectiveRating31(PLAYER_GAME_RECORD* player);
// The options block's "ClutchFactor" word.
int32_t Options_GetClutchRatings();
// A weight in pounds on the 0..99 rating scale: 300 pounds and more rate 99.
int32_t Rating_WeightScore(float pounds);
