// Ball bodies for tests: one placed as the flight keeps it (mass and inertia set, the metre values
// in step with the centimetre ones), and a pool of balls with the game's own bodies.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/predictor.h"
#include "basketball/code/gamestate.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/support/gameplay_clock.h"

inline void BallBodyFixture_Place(BALL_BODY* body, const VECTOR4& position, const VECTOR4& velocity = VECTOR4{})
{
    BallBody_InitMass(body);
    body->orientation = QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
    body->position = VECTOR4{position.x, position.y, position.z, 1.0f};
    body->velocity = VECTOR4{velocity.x, velocity.y, velocity.z, 0.0f};
    body->spin = VECTOR4{};
    BallBody_SyncPositionFromCm(body);
    BallBody_SyncFromCm(body);
}

// A hand's touch leaves the ball spinning at 720 degrees a second about some axis.
inline bool BallBodyFixture_HandSpin(const BALL_BODY* body)
{
    const VECTOR4& w = body->spin;
    const float rate = std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z);
    return rate > 8190.0f && rate < 8194.0f;
}

// Balls with the game's own bodies, the trajectory predictor stopped; all of it put back after.
class BALL_POOL_TEST : public ::testing::Test {
protected:
    explicit BALL_POOL_TEST(int32_t count = 1) : m_count(count) {}
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        // Outside any phase: a dead ball left by an earlier case keeps passes off the board.
        Game_SetPhase(PHASE_NONE);
        Predictor_Stop();
        Ball_CreatePool(m_count);
        Ball_InitBodies();
        ball = Ball_GetGameBall();
        body = ball->physics;
    }
    void TearDown() override
    {
        Predictor_Stop();
        for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) b->holder = nullptr;
        Ball_FreeBodies();
        Ball_ReleasePool();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    void SetNow(float t) { GameplayClock_Set(t); }
    BALL_RECORD* ball = nullptr;
    BALL_BODY* body = nullptr;

private:
    int32_t m_count;
};
