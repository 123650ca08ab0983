// Whistles and game flow: the rule check that sees a violation, a foul, the ball out of bounds or
// goaltending calls one whistle entry here. Each stops play the same way: it names the responsible
// player, records a stop code, posts the whistle event, stops the clock, sets up the restart for
// the team that gets the ball and leaves one pending whistle with the game state that resumes play
// after a delay, in the whistle phase. While a whistle is pending a second one changes nothing.
// The flow entries tell the modules about tip-offs, possession changes, periods and time-outs.
#pragma once

#include <cstdint>

struct BALL_RECORD;
struct COURT_ACTOR;
struct GAME_ROLL;
struct TEAM_AI_RECORD;

// Stop codes recorded in the hub state.
enum : int32_t {
    STOP_INBOUND_SETUP = 0,
    STOP_CHARGING = 1,
    STOP_BLOCKING = 2,
    STOP_GOALTENDING = 3,
    STOP_SHOOTING_FOUL = 5,
    STOP_FOUL_14 = 6,
    STOP_FOUL_17 = 7,
    STOP_FOUL_18 = 8,
    STOP_REFEREE_VIOLATION = 9,
    STOP_DOUBLE_DRIBBLE = 10,
    STOP_FOUL_16 = 11,
    STOP_OFFENCE_RESTART = 12,
};

// Whistle kinds (the low bits of the whistle event).
enum : int32_t {
    WHISTLE_TEN_SECONDS = 0,
    WHISTLE_THREE_SECONDS = 1,
    WHISTLE_SPECIAL_MODE = 2,
    WHISTLE_DOUBLE_DRIBBLE = 3,
    WHISTLE_BACKCOURT = 4,
    WHISTLE_OUT_OF_BOUNDS = 5,
    WHISTLE_REFEREE = 6,
    WHISTLE_FIVE_SECONDS = 7,
    WHISTLE_GOALTENDING = 8,
    WHISTLE_INTERFERENCE = 9,
    WHISTLE_SHOT_CLOCK = 10,
    WHISTLE_DEFENSIVE_THREE_SECONDS = 11,
    WHISTLE_12 = 12,
    WHISTLE_CHARGING = 13,
    WHISTLE_FOUL_14 = 14,
    WHISTLE_BLOCKING = 15,
    WHISTLE_FOUL_16 = 16,
    WHISTLE_FOUL_17 = 17,
    WHISTLE_FOUL_18 = 18,
    WHISTLE_SHOOTING_FOUL = 19,
    WHISTLE_FOUL_20 = 20,
};

// The baseline beyond which a ball out of bounds restarts from the end line.
constexpr float EVT_BASELINE_Z = 1432.56f;

// ---- Violations ----
void EVT_TenSecondViolation();
void EVT_ThreeSecondViolation(COURT_ACTOR* player);
// A defender too long alone in the lane: the offence keeps the ball.
void Game_CallDefensiveThreeSeconds(COURT_ACTOR* player);
void EVT_SpecialModeViolation(COURT_ACTOR* player);
void EVT_DoubleDribble(COURT_ACTOR* player);
void EVT_BackcourtViolation();
void EVT_BallOutOfBounds(BALL_RECORD* ball, int32_t forced, int32_t side);
void EVT_BallOutOfBoundsCheck(BALL_RECORD* ball);
int32_t EVT_PlayerOutOfBounds(COURT_ACTOR* player);
void EVT_RefereeViolation(COURT_ACTOR* player);
void EVT_FiveSecondViolation(COURT_ACTOR* player);
int32_t EVT_Goaltending(COURT_ACTOR* toucher, BALL_RECORD* ball);
void EVT_ShotClockViolation();
void EVT_Whistle12(COURT_ACTOR* a, COURT_ACTOR* b);
void EVT_OffenceRestart(COURT_ACTOR* player);

// ---- Fouls ----
int32_t EVT_IsFoulGame();
void EVT_ChargingFoul(const GAME_ROLL* roll, COURT_ACTOR* fouler, COURT_ACTOR* fouled);
void EVT_FoulKind14(COURT_ACTOR* fouled, COURT_ACTOR* fouler);
void EVT_BlockingFoul(COURT_ACTOR* fouler, COURT_ACTOR* fouled, int32_t shooting);
void EVT_FoulKind16(COURT_ACTOR* fouled, COURT_ACTOR* fouler);
void EVT_FoulKind17(COURT_ACTOR* fouler, COURT_ACTOR* fouled, int32_t forced);
void EVT_FoulKind18(COURT_ACTOR* fouler, COURT_ACTOR* fouled);
void EVT_ShootingFoul(COURT_ACTOR* fouler, COURT_ACTOR* shooter, int32_t forced);

// Two players collide (a holds the ball): kind 1 undecided (the game state decides charge or
// block), 2 charging, 3 blocking, 4 a shooting contact; x scales the chance of a call. Answers 0
// for no call, 1 charging, 2 blocking, 5 a shooting foul.
enum : int32_t { COLLISION_NONE = 0, COLLISION_CHARGING = 1, COLLISION_BLOCKING = 2, COLLISION_SHOOTING = 5 };
int32_t EVT_Collision(COURT_ACTOR* a, COURT_ACTOR* b, int32_t kind, float x, int32_t flag);

// ---- Game flow ----
void EVT_JumpBallWon(TEAM_AI_RECORD* team, TEAM_AI_RECORD* other);
void EVT_PossessionChanged(TEAM_AI_RECORD* team, TEAM_AI_RECORD* other);
void EVT_EndOfPeriod(int32_t period);
void EVT_Halftime();
void EVT_EndOfGame(int32_t period);
void EVT_PeriodStart(int32_t period);
void EVT_StorePeriodScores(int32_t period);
void EVT_Timeout(TEAM_AI_RECORD* side, int32_t kind, int32_t c);
