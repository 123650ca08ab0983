// Situation play's moment applied to a loaded game: the scores, who has the ball and where play
// restarts, each side's allowances and team fouls, the period and the two clocks.
#pragma once

#include <cstdint>

// The moment as the game state takes it, in the order the settings hand it over.
struct SITUATION_RECORD {
    int32_t homeScore;
    int32_t awayScore;
    int32_t possession;  // 0 home throw-in, 1 away throw-in, 2 jump ball
    int32_t restartSpot; // 0-3 for a throw-in, 0-2 for a jump ball
    int32_t homeTimeoutsA;
    int32_t homeTimeoutsB;
    int32_t awayTimeoutsA;
    int32_t awayTimeoutsB;
    int32_t homeCount3;  // the side's team fouls
    int32_t awayCount3;
    int32_t period;
    float gameClock;
    float shotClock;
};
static_assert(sizeof(SITUATION_RECORD) == 52);

enum : int32_t {
    SITUATION_HOME_THROW_IN = 0,
    SITUATION_AWAY_THROW_IN = 1,
    SITUATION_JUMP_BALL = 2,
    SITUATION_JUMPER_ID = 5,  // each side's on-court player who jumps
};

// The throw-in and jump-ball spots for an offence attacking along `direction` (+1 or -1); a spot
// outside the table takes spot 0's place.
struct VECTOR4;
VECTOR4 Situation_ThrowInSpot(int32_t spot, int32_t direction);
VECTOR4 Situation_JumpBallSpot(int32_t spot, int32_t direction);

// Applies the moment to the running game's state. A null record does nothing.
void GameState_ApplySituation(const SITUATION_RECORD* record);
