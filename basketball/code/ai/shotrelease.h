// The release of a shot: the shooting moves call one of the release operations, which fill the
// shot plan, draw the outcome, fly trial copies of the ball toward aim points chosen for it until
// one ends as planned, and launch the real ball with that trial's throw plus a steering
// correction the flight spreads over the first 90 % of the flight. After the launch the flight is
// plain physics: the ball meets the rim and the board as its trial did. Metres and seconds.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct BALL_BODY;
struct BALL_RECORD;
struct COURT_ACTOR;

enum : int32_t {
    SHOT_SEARCH_TRIES = 32,
    SHOT_SEARCH_TRIES_ONLINE = 16,
    SHOT_RELEASE_AT_TRIES = 20,
    // Offline a search stops once its trials have flown this many steps of 1/128 s, and makes its
    // next try the last past half of them: a budget that does not read the clock, so a game from
    // one seed replays.
    SHOT_SEARCH_STEP_BUDGET = 8192,
    SHOT_TRIAL_MAX_STEPS = 1280,  // 10 s
    SHOT_TRIAL_MAX_STALLS = 64,
};

constexpr float SHOT_SPIN_NORMAL = 720.0f;  // degrees a second of backspin
constexpr float SHOT_SPIN_BANK = 1080.0f;
constexpr float SHOT_SPIN_SOFT_BANK = 180.0f;
constexpr float SHOT_STEER_SHARE = 0.9f;

// Each plans, decides the outcome, searches and launches; nothing without a ball with a body.
// side +1 or -1; p the make probability (not a number: 0; held to [0, 1]).
void Shot_ReleaseJumpShot(BALL_RECORD* ball, int32_t side, float p, int32_t bank, int32_t kind);
void Shot_ReleaseCloseShot(BALL_RECORD* ball, int32_t side, float p, int32_t bank);
void Shot_Release(int32_t softBank, int32_t bank, BALL_RECORD* ball, int32_t close, int32_t side, float p, int32_t kind);
void Shot_ReleaseTip(COURT_ACTOR* tipper, BALL_RECORD* ball, int32_t side, float p);
// A planned result: make with swish forces a swish; a planned miss first tries aims along offset
// (m, from the ring centre).
void Shot_ReleaseAt(BALL_RECORD* ball, int32_t side, int32_t make, int32_t swish, float p, const VECTOR4* offset);

// With aim (m): one try toward it; without: up to `tries` aims of the planned outcome.
void Shot_Search(int32_t tries, const VECTOR4* aim);
// A trial copy (aim given) or the real ball (aim null: toward the found trial's aim, steered from
// where the ball is to the planned release). Returns the flight time.
float Shot_Launch(BALL_RECORD* ball, const VECTOR4* aim);
int32_t Shot_IsFound();
void Shot_EndSearch();

// The velocity and flight time of a throw from release to target at angle (from the vertical);
// the arc rises at most four times the distance.
void Shot_LaunchVelocity(const VECTOR4* target, const VECTOR4* release, VECTOR4* velocityOut, float* timeOut,
                         ANGLE16 angle);
// spin: rad/s of backspin.
void Shot_SetNormalThrow(ANGLE16 angle, float* timeOut, BALL_BODY* body, const VECTOR4* release, const VECTOR4* target,
                         float spin);
int32_t Shot_SetBankThrow(BALL_BODY* body, const VECTOR4* release, const VECTOR4* target, ANGLE16 angle, float spin,
                          int32_t side, float* totalOut, float* boardTimeOut);
// The throw that meets the board face and reaches target in totalTime, with the board's sticking
// friction and the spin; 0 (body untouched) when none does.
int32_t Shot_SolveBank(BALL_BODY* body, const VECTOR4* release, const VECTOR4* target, float totalTime, float spin,
                       int32_t side);
