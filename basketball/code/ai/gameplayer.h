// Player game records: one for every rostered player of the two teams for the length of a game.
// A record links the roster player with the actor that plays him and carries his statistics,
// energy, fouls, injury, substitution values and render resources, and caches his effective
// ratings (the roster ratings bent by difficulty, fatigue, tuning, streaks, special modes and
// injury).
#pragma once

#include <cstddef>
#include <cstdint>

#include "basketball/code/gamestats.h"

struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;

typedef void* PLAYER_MODEL_HANDLE;

enum : int32_t {
    GAME_PLAYER_RECORDS = 36,  // 18 a side at most
    GAME_PLAYER_SIDE_RECORDS = 18,
    RATING_SLOTS = 38,
    PLAYER_MODEL_HANDLES = 3,
    GAME_PLAYER_ON_COURT = 0x1,
};

enum : int32_t {
    INJURY_STATE_NONE = 0,
    INJURY_STATE_INJURED = 1,  // in this game
    INJURY_STATE_OUT = 2,      // out of this game until the return time
    INJURY_STATE_CARRIED = 3,  // carried into the game
    INJURY_STATE_CARRIED_MILD = 4,
};

struct PLAYER_GAME_RECORD {
    COURT_ACTOR* actor;
    GAME_STAT_RECORD stats;
    int32_t hotCold[5];
    int32_t teamStateValue;
    uint32_t flags;  // bit 0 on court
    int32_t fouls;
    int32_t word1;
    int32_t fouledOut;
    float energy;  // 0..1
    float substitutionValue;
    float expectedTimeLeft;  // seconds
    float benchTime;         // seconds since he last left the court
    int32_t ratingRank;      // by rating id 12, 0 best
    int32_t minutesRank;     // by minutes per game, 0 most
    int32_t starter;
    int32_t injuryType;
    int32_t injuryState;
    float injuryReturnTime;
    float trailing[2];
    PLAYER_RECORD* rosterPlayer;
    int32_t word2;
    int32_t ratingCache[RATING_SLOTS];  // below 1: not computed
    PLAYER_MODEL_HANDLE models[PLAYER_MODEL_HANDLES];
};
static_assert(offsetof(PLAYER_GAME_RECORD, stats) == 4);
static_assert(sizeof(PLAYER_GAME_RECORD) == 252 * 4);
