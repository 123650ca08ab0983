// The game event type numbers. The director, its scripts, the commentary and the overlays select
// on them, so the numbers are a contract: never change or reuse one. 106 to 108 are history
// records without a GAME_EVENT; 109 to 111 are stored like ordinary events but lie outside the
// ordinary range 1 to 105 that the questions walk.
#pragma once

#include <cstddef>
#include <cstdint>

struct PLAYER_RECORD;

enum GAME_EVENT_TYPE : int32_t {
    EVENT_SHOT_RELEASE = 1,
    EVENT_BASKET = 2,
    EVENT_SHOT_MISS = 3,
    EVENT_SHOT_START = 4,
    EVENT_ASSIST = 5,
    EVENT_SHOT_TOUCHED_MISS = 6,
    EVENT_OFFENSIVE_REBOUND = 7,
    EVENT_DEFENSIVE_REBOUND = 8,
    EVENT_WHISTLE = 9,
    EVENT_BALL_WON = 10,
    EVENT_SHOT_FAKE = 11,
    EVENT_INJURY = 12,
    EVENT_INJURY_STOPPAGE = 13,
    EVENT_INJURY_RETURN = 14,
    EVENT_SUBSTITUTION = 15,
    EVENT_SUBSTITUTIONS_DONE = 16,
    EVENT_PLAY_RESET = 17,
    EVENT_INBOUND_PASS = 18,
    EVENT_PASS = 19,
    EVENT_FREE_THROW_1 = 20,
    EVENT_FREE_THROW_2 = 21,
    EVENT_FREE_THROW_3 = 22,
    EVENT_PERIOD_END = 23,
    EVENT_STEAL = 24,
    EVENT_POST_UP = 25,
    EVENT_BALL_PICKUP = 27,
    EVENT_SHOT_CLOCK_RESET = 28,
    EVENT_TIP_OFF_WON = 29,
    EVENT_CATCH = 30,
    EVENT_POSSESSION_CHANGE = 31,
    EVENT_RESTART = 32,
    EVENT_STEAL_ATTEMPT = 34,
    EVENT_ANKLE_BREAKER_START = 35,
    EVENT_BODY_CONTACT = 36,
    EVENT_COLLISION = 37,
    EVENT_RIM_HIT = 38,
    EVENT_BACKBOARD_HIT = 39,
    EVENT_UNUSED_40 = 40,  // asked for by two questions, never posted
    EVENT_UNUSED_41 = 41,
    EVENT_OPEN_TEAMMATE = 42,
    EVENT_TIMEOUT = 44,
    EVENT_DRIVE_LEFT = 47,
    EVENT_DRIVE_RIGHT = 48,
    EVENT_DEFLECTION = 50,
    EVENT_PERIOD_START = 51,
    EVENT_LOOSE_BALL = 52,
    EVENT_TIP_BALL = 53,
    EVENT_RIM_RATTLE = 55,
    EVENT_FRONTCOURT = 56,
    EVENT_FAST_BREAK_CHECK = 58,
    EVENT_DIRECTOR_MARK = 62,
    EVENT_PASS_FAKE = 65,
    EVENT_PASS_CATCH_START = 67,
    EVENT_SHOT_HANG = 68,
    EVENT_SHOT_GATHER = 69,
    EVENT_USER_CALL = 70,
    EVENT_POSSESSION_START = 71,
    EVENT_POSSESSION_END = 72,
    EVENT_IN_THE_PAINT = 74,
    EVENT_ANKLE_BREAKER = 75,
    EVENT_SHOVE = 76,
    EVENT_SHOT_OVER = 77,
    EVENT_DRIVE_BY = 78,
    EVENT_DRIVE_BY_SPIN = 79,
    EVENT_ANIM_TOKEN_A = 80,
    EVENT_ANIM_TOKEN_B = 81,
    EVENT_CONTACT_END = 82,
    EVENT_CROWD_MARK = 83,
    EVENT_GAME_TICK = 84,
    EVENT_BOX_OUT = 85,
    EVENT_REBOUND_TIP = 86,
    EVENT_ANKLE_BREAKER_END = 87,
    EVENT_POST_UP_END = 88,
    EVENT_SHOT_FAKE_END = 89,
    EVENT_DRIVE_BY_END = 90,
    EVENT_BALL_LOST = 91,
    EVENT_DUNK_STEP_0 = 92,
    EVENT_DUNK_STEP_2 = 93,
    EVENT_DUNK_STEP_3 = 94,
    EVENT_DUNK_STEP_4 = 95,
    EVENT_DUNK_STEP_1 = 96,
    EVENT_DUNK_STEP_8 = 97,
    EVENT_DUNK_STEP_7 = 98,
    EVENT_DUNK_STEP_9 = 99,
    EVENT_DUNK_STEP_10 = 100,
    EVENT_DUNK_STEP_15 = 101,
    EVENT_SUBSTITUTION_CALL = 102,
    EVENT_BALL_BATTED = 103,
    EVENT_TIP_OUTCOME = 104,
    EVENT_BALL_TIPPED = 105,
    EVENT_POSSESSION_MARKER = 106,
    EVENT_SHOT_CHART = 107,
    EVENT_REBOUND_RECORD = 108,
    EVENT_FREE_THROW_SET_UP = 109,
    EVENT_OUTLET = 110,
    EVENT_BALL_LEFT_NET = 111,  // a made ball has dropped out of the net (player 1 the scorer)
    EVENT_ORDINARY_LAST = 105,
    EVENT_TYPE_LAST = 111,
};

// One made or missed field-goal attempt: the first-area payload of a type-107 record.
struct SHOT_CHART_RECORD {
    PLAYER_RECORD* shooter;
    float position[4];  // the release, offence-relative
    uint8_t made;
    uint8_t goaltended;
    uint8_t shotClass;
    uint8_t contest;
    uint8_t points;
    uint8_t rimFlag;  // misses: 1 when the ball never touched the rim
    uint8_t pad[2];
};
static_assert(sizeof(SHOT_CHART_RECORD) == 28);
static_assert(offsetof(SHOT_CHART_RECORD, made) == 20);
static_assert(offsetof(SHOT_CHART_RECORD, points) == 24);

// {player, 1 when his team was not defending}: the first-area payload of a type-108 record.
struct REBOUND_RECORD {
    PLAYER_RECORD* player;
    int32_t notDefending;
};
static_assert(sizeof(REBOUND_RECORD) == 8);
