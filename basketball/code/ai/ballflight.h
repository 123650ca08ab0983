// The ball's flight through the frame: every ball advances in fixed steps of 1/128 s (the rest of
// a frame carried to the next), the handler of its state runs each step and resolves the floor,
// the players, the board and the rim, the arena walls hold it, the events are reported and the
// ball moves from state to state. The same steps run in a predict mode on copies (the trajectory
// predictor, look-ahead copies, the shot search): no events, no bookkeeping of the holding code.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct BALL_BODY;
struct BALL_RECORD;

enum : uint32_t {
    BALL_FLAG_RISING = 0x1,      // after the release, until the apex
    BALL_FLAG_RIM_TOUCHED = 0x2,  // since the release
    BALL_FLAG_TIP = 0x8,
    BALL_FLAG_BOARD_TOUCHED = 0x20,  // since the release
    BALL_FLAG_RIM_THIS_FRAME = 0x40,
    BALL_FLAG_BANK = 0x100,
    BALL_FLAG_OUT_OF_PLAY = 0x10000,
};

constexpr float BALL_STEP = 1.0f / 128.0f;  // s
// One frame flies at most this many steps; the time beyond is not carried (a long pause or a
// special mode's large step does not turn into an unbounded loop).
constexpr int32_t BALL_FLIGHT_MAX_STEPS = 128;
// A pass ends after this many handler runs however little each advanced.
constexpr int32_t BALL_PASS_MAX_RUNS = 256;
// A look-ahead copy flies at most this long.
constexpr int32_t BALL_COPY_MAX_STEPS = 1280;

void Ball_UpdateFlight(float dt);
// Forgets the flight in progress: the carried frame time, the flight's marks and contact counts,
// the shot steering and the trajectory predictor, so play restarted at a set moment does not go
// on with a shot or a bounce of before. everyBall 0: the game ball only.
void Ball_ResetFlight(int32_t everyBall);
// steps 1: one pass of dt; more: that many passes of 1/128 s (dt ignored).
void Ball_Simulate(BALL_RECORD* ball, int32_t steps, float dt, int32_t predict);
// One pass of 1/128 s; the time it advanced (0 for a step that stalled).
float Ball_SimulateStep(BALL_RECORD* ball, int32_t predict);
// The handler of the ball's state on newBody (a copy of the ball's body); the step record may be
// shortened to the time actually simulated. 0 for a state without a handler.
int32_t Ball_RunStateHandler(BALL_RECORD* ball, BALL_BODY* newBody, float* stepRecord, int32_t predict);
// A copy of the ball flown in predict mode for the whole steps in max(seconds, 0): its position
// (and velocity) and its flag word.
uint32_t Ball_SimulateCopy(const BALL_RECORD* ball, VECTOR4* posOut, VECTOR4* velOut, float seconds);
uint32_t Ball_SimulateGameBall(VECTOR4* posOut, float seconds);
uint32_t Ball_SimulateBall(VECTOR4* posOut, const BALL_RECORD* ball, float seconds);
void Ball_MarkReleased(BALL_RECORD* ball);
int32_t Ball_IsShotLive(const BALL_RECORD* ball);
int32_t Ball_HasManyContacts(const BALL_RECORD* ball);
// A shot in flight can still go in: it rises, or it has not yet come down below the rim.
int32_t Ball_PhysicsCanScore(const BALL_RECORD* ball);
