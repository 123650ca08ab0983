// What the court and the league's special events (the three-point shootout, the dunk contest) say
// to each other: the shootout's stages, ball events and round record, the dunk contest's states,
// dunk events and stick record. The court reads and sends them through the game-mode query slots
// (gamemodehooks.h); the league's modules keep the records.
#pragma once

#include <cstdint>

struct BALL_RECORD;
struct COURT_ACTOR;
struct MENU_CONTROLLER;
struct PLAYER_RECORD;

// The special modes' people: the announcers' and the dunk contest spectators' pools, and the
// handlers of the special-mode actor list that the director's actor command runs.
enum : int32_t {
    ANNOUNCER_POOL_SIZE = 2,
    SPECTATOR_POOL_SIZE = 24,
};
typedef void (*SPECIAL_ACTOR_HANDLER)(COURT_ACTOR* actor);

// The shootout's own meanings of ball flags.
enum : uint32_t {
    SHOOTOUT_BALL_FLAG_MADE = 0x400,
    SHOOTOUT_BALL_FLAG_COLLECTED = 0x1000,
    SHOOTOUT_BALL_FLAG_TOSSED = 0x8000,
    SHOOTOUT_BALL_FLAG_OTHER_RACK = 0x20000,
};

enum : int32_t {
    SHOOTOUT_STAGES = 11,
    SHOOTOUT_SHOOTERS = 4,
    SHOOTOUT_RACKS = 5,
    SHOOTOUT_RACK_BALLS = 5,
    SHOOTOUT_BALLS = SHOOTOUT_RACKS * SHOOTOUT_RACK_BALLS,
    SHOOTOUT_STAGE_IDLE = 0,
    SHOOTOUT_STAGE_INTRO = 1,
    SHOOTOUT_STAGE_ROUND = 2,
    SHOOTOUT_STAGE_NEXT_SHOOTER = 3,
    SHOOTOUT_STAGE_READY = 4,
    SHOOTOUT_STAGE_SHOOTING = 5,
    SHOOTOUT_STAGE_TIME_UP = 6,
    SHOOTOUT_STAGE_SHOOTER_DONE = 7,
    SHOOTOUT_STAGE_DECISION = 8,
    SHOOTOUT_STAGE_WINNER = 9,
    SHOOTOUT_STAGE_OVER = 10,
};

// Ball event codes.
enum : int32_t {
    SHOOTOUT_BALL_RECEIVED = 0,
    SHOOTOUT_BALL_SHOT = 1,
    SHOOTOUT_BALL_MADE = 2,
    SHOOTOUT_BALL_MISSED = 3,
};

struct SHOOTOUT_SHOOTER {
    COURT_ACTOR* actor;
    PLAYER_RECORD* player;
    int32_t controller;  // the user's pad, -1 the computer
    int32_t baseScore;   // points counted before the current round
    int32_t out;
};
static_assert(sizeof(SHOOTOUT_SHOOTER) == 20);

struct SHOOTOUT_ROUND {
    MENU_CONTROLLER* menuSystem;
    int32_t stage;
    float stageTime;
    COURT_ACTOR* shooter;
    BALL_RECORD* ball;  // the next ball to be shot
    SHOOTOUT_SHOOTER shooters[SHOOTOUT_SHOOTERS];
};

enum : int32_t {
    DUNK_CONTEST_STATES = 29,
    DUNK_CONTEST_SLOTS = 5,  // four contestants and the challenger
    DUNK_CONTEST_ROUNDS = 4,  // three rounds and the challenge
    DUNK_CONTEST_DUNKS = 3,
    DUNK_CONTEST_HISTORY = 60,
    DUNK_CONTEST_CHALLENGER = 4,
    DUNK_STATE_OPENING = 1,
    DUNK_STATE_SETUP = 8,
    DUNK_STATE_WINDOW = 9,
    DUNK_STATE_JUDGED = 10,
    DUNK_STATE_REPLAY = 11,
    DUNK_STATE_SCORE = 12,
    DUNK_STATE_OVER = 28,
    DUNK_BOOK_ROWS = 80,
    DUNK_BOOK_ENTRIES = 5,  // per row
};

// Dunk events, as the dunk move, the props and the gameplay send them.
enum : int32_t {
    DUNK_EVENT_GATHER = 0,
    DUNK_EVENT_FINISH_AFTER_CATCH = 1,
    DUNK_EVENT_TOSS = 2,
    DUNK_EVENT_LOB = 3,
    DUNK_EVENT_TOSS_CAUGHT = 4,
    DUNK_EVENT_BAIL_OUT = 5,
    DUNK_EVENT_BACKBOARD = 6,
    DUNK_EVENT_PROP_HIT = 7,
    DUNK_EVENT_PROP_CLEARED = 8,
    DUNK_EVENT_MADE = 9,
    DUNK_EVENT_MISSED = 10,
    DUNK_EVENT_TOO_FAR = 11,
    DUNK_EVENT_TOO_CLOSE = 12,
    DUNK_EVENT_NO_PATH = 13,
    DUNK_EVENT_FORCED_FINISH = 14,
    DUNK_EVENT_LANDED = 15,
    DUNK_EVENT_SEQUENCE_OVER = 16,
    DUNK_EVENT_COLLISION = 17,
    DUNK_EVENT_REPLAY_STEP = 18,
    DUNK_EVENT_END_OF_TURN = 19,
};

// The dunk move's phases, as the moves that start it name them, and its failures.
enum : int32_t {
    DUNK_PHASE_NONE = 0,  // none, or failed
    DUNK_PHASE_TOSS = 1,
    DUNK_PHASE_LOB = 2,
    DUNK_PHASE_GATHER = 3,
    DUNK_PHASE_FINISH = 4,
    DUNK_PHASE_ENDED = 5,
    DUNK_PHASE_PAST_CONTACT = 7,
    DUNK_FAIL_NONE = 0,
    DUNK_FAIL_TOO_CLOSE = 1,
    DUNK_FAIL_TOO_FAR = 2,
    DUNK_FAIL_NO_PATH = 3,
};

// The dunker's stick gesture keeps its words here: whether it is done, the quadrant it started
// in, the spin value and the one before it, and the quadrant it holds. Cleared at every game's
// mode start.
struct DUNK_STICK_RECORD {
    int32_t done;
    int32_t startQuadrant;
    int32_t spin;
    int32_t previousSpin;
    int32_t heldQuadrant;
};
static_assert(sizeof(DUNK_STICK_RECORD) == 20);
// The record lives with the stick gestures that write it; the dunk contest clears it at its start.
DUNK_STICK_RECORD* Gesture_GetDunkStickRecord();
