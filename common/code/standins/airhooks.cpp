/*
 * Recording substitutes for the ball path query, the window ramp and the game event reports of air
 * moves. Reports leave a record and nothing else, while queries also return what a test has set,
 * or a neutral result.
 */
#include "common/code/standins/airhooks.h"

#include "basketball/code/ai/ball.h"
#include "common/code/standins/standin.h"

int32_t Ball_FindPathHeightTime(VECTOR4* point, float* time, const BALL_RECORD* ball, float height, float earliest,
                                float latest)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(ball), StandIn_FloatWord(height), StandIn_FloatWord(earliest),
                   StandIn_FloatWord(latest));
    const VECTOR4* answer = STANDIN_ANSWER(const VECTOR4*);
    // The set answer packs two results into one vector: (1, 2, 3, 0.5) gives the point (1, 2, 3,
    // 1) and the time 0.5. Its w must not reach the point, where w stays 1.
    if (answer != nullptr) {
        *point = {answer->x, answer->y, answer->z, 1.0f};
        *time = answer->w;
        return 1;
    }
    *time = 0.0f;
    *point = ball != nullptr && ball->physics != nullptr ? ball->physics->position : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    return 0;
}

float Anm_EvalWindowRamp(float time, float value, float t0, float t1, float t2)
{
    STANDIN_RECORD(StandIn_FloatWord(time), StandIn_FloatWord(value), StandIn_FloatWord(t0), StandIn_FloatWord(t1));
    (void)t2;
    // The fallback is value as its bits, so an unset ramp passes value through unscaled. A test
    // must answer with float bits too: 0x3F800000 reads back as 1.0.
    const intptr_t word = StandIn_AnswerOr(__func__, StandIn_FloatWord(value));
    return StandIn_WordFloat(word);
}

void EVT_BlockStarted(COURT_ACTOR* blocker) { STANDIN_RECORD(reinterpret_cast<intptr_t>(blocker)); }

void EVT_ShotBlocked(COURT_ACTOR* blocker, BALL_RECORD* ball)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(blocker), reinterpret_cast<intptr_t>(ball));
}

void EVT_ReboundRecorded(COURT_ACTOR* player, BALL_RECORD* ball)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), reinterpret_cast<intptr_t>(ball));
}

int32_t Evt_IsTipInAllowed(COURT_ACTOR* tipper, BALL_RECORD* ball)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(tipper), reinterpret_cast<intptr_t>(ball));
    return STANDIN_ANSWER(int32_t);
}

int32_t Game_IsBlockingOff()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void Game_SetReboundTeam(TEAM_AI_RECORD* team) { STANDIN_RECORD(reinterpret_cast<intptr_t>(team)); }
