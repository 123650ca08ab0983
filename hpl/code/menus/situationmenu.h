// Situation play: the screen that sets up the moment a game starts from (scores, possession,
// period, clocks and each team's counters, kept in the options block), its hand-over to the
// situation team select, the record the moment is applied to a loaded game as, and the pause
// bar's restart from the same moment.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

// Offsets of the situation fields in the options block (words; the two clocks are floats).
enum : uint32_t {
    SITUATION_POSSESSION = 0x128,  // 0 home ball, 1 away ball, 2 home set on offence, no possession
    SITUATION_VALUE_12C = 0x12C,
    SITUATION_HOME_SCORE = 0x130,
    SITUATION_AWAY_SCORE = 0x134,
    SITUATION_HOME_TIMEOUTS_A = 0x138,
    SITUATION_AWAY_TIMEOUTS_A = 0x13C,
    SITUATION_HOME_TIMEOUTS_B = 0x140,
    SITUATION_AWAY_TIMEOUTS_B = 0x144,
    SITUATION_HOME_COUNT3 = 0x148,
    SITUATION_AWAY_COUNT3 = 0x14C,
    SITUATION_PERIOD = 0x150,
    SITUATION_GAME_CLOCK = 0x154,
    SITUATION_SHOT_CLOCK = 0x158,
};

enum : int32_t { SITUATION_ROWS = 12 };

// The moment as the game state takes it.
struct SITUATION_RECORD {
    int32_t homeScore;
    int32_t awayScore;
    int32_t possession;
    int32_t value12C;
    int32_t homeTimeoutsA;
    int32_t homeTimeoutsB;
    int32_t awayTimeoutsA;
    int32_t awayTimeoutsB;
    int32_t homeCount3;
    int32_t awayCount3;
    int32_t period;
    float gameClock;
    float shotClock;
};
static_assert(sizeof(SITUATION_RECORD) == 52);

extern const MENU_DEFINITION GameModeMenu_SituationMenu;
extern const MENU_DEFINITION SituationPauseMenuEntry;

// The defaults the screen sets on entering.
void Situation_SetDefaults();
// The game clock's steps: 1 s at or below 24 s, else 5 s, round the period's length.
float Situation_StepGameClock(float seconds, int32_t up);
// The shot clock's steps: 1 s, round 1 and 24.
float Situation_StepShotClock(float seconds, int32_t up);
// The record of the options block's fields, each clamped to its range.
SITUATION_RECORD Situation_Build();
// The restart from the pause bar.
void Situation_Restart(MENU_CONTROLLER* controller);
