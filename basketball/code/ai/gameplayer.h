// Player game records: one for every rostered player of the two teams for the length of a game.
// A record links the roster player with the actor that plays him and carries his statistics,
// energy, fouls, injury, substitution values and render resources, and caches his effective
// ratings (the roster ratings bent by difficulty, fatigue, tuning, streaks, special modes and
// injury).
#pragma once

#include <cstddef>
#include <cstdint>

#include "basketball/code/gamestats.h"
#include "basketball/code/hotcold.h"
#include "core/hash.h"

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
    HOT_COLD_STATE hotCold;
    int32_t teamStateValue;
    uint32_t flags;  // bit 0 on court
    int32_t fouls;
    int32_t stint;  // cleared at the half and at the game's end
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
    float nextSubTime;  // game time (elapsed) before which he is not changed again
    float entryTime;    // game time (elapsed) he last came on
    PLAYER_RECORD* rosterPlayer;
    int32_t word2;
    int32_t ratingCache[RATING_SLOTS];  // below 1: not computed
    PLAYER_MODEL_HANDLE models[PLAYER_MODEL_HANDLES];
};
static_assert(offsetof(PLAYER_GAME_RECORD, stats) == 4);
static_assert(sizeof(PLAYER_GAME_RECORD) == 252 * 4);

// ---- Building ----
void GamePlayer_CreateRecords();
void GamePlayer_CreateModels();
void GamePlayer_ReleaseModels();
void GamePlayer_RefreshNextRatings();
void GamePlayer_ComputeAllRatings(PLAYER_GAME_RECORD* record);
int32_t GamePlayer_GetRecordCount();
PLAYER_GAME_RECORD* GamePlayer_GetRecord(int32_t index);  // null past the built records
PLAYER_GAME_RECORD* Actor_GetGamePlayer(const COURT_ACTOR* actor);
TEAM_AI_RECORD* GamePlayer_GetSide(const PLAYER_GAME_RECORD* record);
float GamePlayer_GetEnergyRateFactor();

// ---- Fields ----
int32_t PlayerGame_AddFoul(PLAYER_GAME_RECORD* record);
void GamePlayer_SetOnCourt(PLAYER_GAME_RECORD* record);
void GamePlayer_ClearOnCourt(PLAYER_GAME_RECORD* record);
int32_t GamePlayer_IsOnCourt(const PLAYER_GAME_RECORD* record);
float GamePlayer_GetEnergy(const PLAYER_GAME_RECORD* record);
void GamePlayer_SetEnergy(PLAYER_GAME_RECORD* record, float energy);
float Actor_GetEnergy(const COURT_ACTOR* actor);
void Actor_SetEnergy(COURT_ACTOR* actor, float energy);
int32_t GamePlayer_GetInjuryType(const PLAYER_GAME_RECORD* record);
int32_t GamePlayer_GetInjuryState(const PLAYER_GAME_RECORD* record);
void GamePlayer_SetInjuryState(PLAYER_GAME_RECORD* record, int32_t state);
float GamePlayer_GetInjuryReturnTime(const PLAYER_GAME_RECORD* record);
void GamePlayer_SetInjuryReturnTime(PLAYER_GAME_RECORD* record, float time);
void GamePlayer_SetInjury(PLAYER_GAME_RECORD* record, int32_t type);  // state 1
PLAYER_MODEL_HANDLE GamePlayer_GetModelHandle(const PLAYER_GAME_RECORD* record, int32_t index);
void GamePlayer_SetModelHandle(PLAYER_GAME_RECORD* record, int32_t index, PLAYER_MODEL_HANDLE handle);
int32_t Actor_IsTired(const COURT_ACTOR* actor);
float Energy_GetTiredLevel();
float Energy_GetExhaustedLevel();
float Actor_GetHeightCm(const COURT_ACTOR* actor);
int32_t Actor_GetWeight(const COURT_ACTOR* actor);
NAME_HASH* Player_HashDisplayName(NAME_HASH* out, const PLAYER_RECORD* player);

// ---- Effective ratings ----
int32_t AI_GetEffectiveRating(PLAYER_GAME_RECORD* record, int32_t slot, int32_t base);
int32_t AI_EnergyRatingTerm(int32_t slot, float energy, int32_t v);
int32_t AI_SpecialModeRatingTerm(int32_t v, int32_t slot);
float AI_InjuryRatingFactor(const PLAYER_GAME_RECORD* record, int32_t slot, int32_t cpu);
int32_t AI_ClampRating(int32_t slot, int32_t v);
int32_t AI_GetRatingMax();
// The roster rating a slot starts from (clamped to 50..99 unless raw); 0 for slots without one.
int32_t AI_GetSlotBaseRating(const PLAYER_GAME_RECORD* record, int32_t slot);
int32_t AI_BlendInvertedRating(int32_t rating, PLAYER_GAME_RECORD* record);

int32_t AI_GetRatingShotClose(PLAYER_GAME_RECORD* record);
int32_t AI_GetRatingShotMedium(PLAYER_GAME_RECORD* record);
int32_t AI_GetRatingShotThree(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating03(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating04(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating05(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating06(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating07(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating08(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating09(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating10(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating11(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating12(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating13(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating14(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating15(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating17(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating18(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating19(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating20(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating21(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating22(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating24(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating25(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating27(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating28(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating29(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating30(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating31(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating32(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating33(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating34(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating35(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating36(PLAYER_GAME_RECORD* record);
int32_t AI_GetRating37(PLAYER_GAME_RECORD* record);

float AI_GetShotCloseChance(PLAYER_GAME_RECORD* record);
float AI_GetShotMediumChance(PLAYER_GAME_RECORD* record);
float AI_GetShotThreeChance(PLAYER_GAME_RECORD* record);
int32_t AI_GetBlendedRating07(PLAYER_GAME_RECORD* record);
int32_t AI_GetBlendedRating10(PLAYER_GAME_RECORD* record);
int32_t AI_GetBlendedRating11(PLAYER_GAME_RECORD* record);
int32_t AI_GetBlendedRating12(PLAYER_GAME_RECORD* record);
int32_t AI_GetBlendedRating17(PLAYER_GAME_RECORD* record);
int32_t AI_GetBlendedRating18(PLAYER_GAME_RECORD* record);
