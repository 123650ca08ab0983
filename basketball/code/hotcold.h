// Hot and cold: a running value per player that made shots, steals, blocks, rebounds and assists
// warm up and misses, turnovers, fouls and being blocked cool down. The value drifts back toward
// neutral over game time and maps to five levels; the level bends the player's effective ratings
// and picks the colour of his indicator, which pulses while he is on fire.
#pragma once

#include <cstddef>
#include <cstdint>

struct COURT_ACTOR;
struct PLAYER_RECORD;
struct PLAYER_GAME_RECORD;

enum : int32_t {
    HOTCOLD_ICE_COLD = 0,
    HOTCOLD_COLD = 1,
    HOTCOLD_NEUTRAL = 2,
    HOTCOLD_WARM = 3,
    HOTCOLD_ON_FIRE = 4,
    HOTCOLD_LEVELS = 5,
};

// Event types the game-event code reports.
enum : int32_t {
    HOTCOLD_EVENT_FREE_THROW_MADE = 0,
    HOTCOLD_EVENT_TWO_MADE = 1,
    HOTCOLD_EVENT_THREE_MADE = 2,
    HOTCOLD_EVENT_REBOUND = 3,
    HOTCOLD_EVENT_STEAL = 4,
    HOTCOLD_EVENT_BLOCK = 5,
    HOTCOLD_EVENT_ASSIST = 6,
    HOTCOLD_EVENT_FREE_THROW_MISSED = 7,
    HOTCOLD_EVENT_TWO_MISSED = 8,
    HOTCOLD_EVENT_THREE_MISSED = 9,
    HOTCOLD_EVENT_BLOCKED_OR_TURNOVER = 10,
    HOTCOLD_EVENT_FOUL = 11,
    HOTCOLD_EVENT_TIMEOUT = 12,     // 3 toward 0, every player
    HOTCOLD_EVENT_PERIOD_END = 13,  // 5 toward 0, every player
    HOTCOLD_EVENT_HALF_END = 14,    // reset, every player
    HOTCOLD_EVENT_STEP = 15,        // 1 toward 0
    HOTCOLD_EVENT_RESET = 16,
    HOTCOLD_EVENT_TYPES = 17,
};

// The last five words of a player's game record.
struct HOT_COLD_STATE {
    int32_t level;
    float nextDecayTime;  // game time (the timer root's value)
    float value;          // -11..11
    float pulse;          // 0..1
    float pulseDirection; // +1 or -1
};
static_assert(sizeof(HOT_COLD_STATE) == 20);
static_assert(offsetof(HOT_COLD_STATE, value) == 8);

struct HOT_COLD_TUNING {
    float decayInterval;
    float mildThreshold;    // cold and warm
    float extremeThreshold; // ice cold and on fire
    float valueLimit;
    float decayStep;
    float pulseStep;  // a frame
    float eventAmounts[HOTCOLD_EVENT_TYPES];
    float ratingWeights[38];
    float levelFactors[HOTCOLD_LEVELS];
    uint32_t levelColors[4];  // ARGB, levels 0-3
    uint32_t onFireColors[2];
    int32_t shown[HOTCOLD_LEVELS];
};
const HOT_COLD_TUNING* HotCold_GetTuning();

void HotCold_Init();
void HotCold_Shutdown();
void HotCold_Update();
void HotCold_ApplyEvent(COURT_ACTOR* actor, int32_t type);
void HotCold_ApplyEventToAll(int32_t type);
// The same on a record (the actor form's worker; null or a type outside 0..16 changes nothing).
void HotCold_ApplyEventToRecord(PLAYER_GAME_RECORD* record, int32_t type);
int32_t HotCold_LevelOf(float value);
int32_t HotCold_GetLevel(const PLAYER_RECORD* player);  // 2 without a player or record
int32_t HotCold_GetRatingBonus(PLAYER_GAME_RECORD* record, int32_t slot);
uint32_t HotCold_GetColor(const PLAYER_RECORD* player);
int32_t HotCold_IsShown(int32_t level);
