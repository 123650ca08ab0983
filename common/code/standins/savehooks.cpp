/*
 * Logs the events and requests raised by saves and dives, and answers the matching questions from
 * set answers. The setters and the tests share no state: a logged request does not turn its test
 * true, so a caller that needs both must also set the answer.
 */
#include "common/code/standins/savehooks.h"

#include "common/code/standins/standin.h"

void EVT_SaveStarted(COURT_ACTOR* player) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player)); }

void EVT_BallThrownBack(COURT_ACTOR* player, BALL_RECORD* ball)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), reinterpret_cast<intptr_t>(ball));
}

void EVT_OutOfBoundsTouch(COURT_ACTOR* player) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player)); }


int32_t Bhv_HasSaveRequest(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}

int32_t Ctrl_IsAssistOn(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}

int32_t Ball_PredictCollision(const BALL_RECORD* ball, float seconds)
{
    // The seconds are logged as the float's bit pattern, so 1.0 appears as 0x3F800000 and must be
    // compared in that form.
    STANDIN_RECORD(reinterpret_cast<intptr_t>(ball), StandIn_FloatWord(seconds));
    return STANDIN_ANSWER(int32_t);
}

void EVT_DiveStarted(COURT_ACTOR* player) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player)); }

int32_t Team_HasHelpRequest(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}

void Team_SetHelpRequest(COURT_ACTOR* player, COURT_ACTOR* from)
{
    // Argument 0 is the player asked and argument 1 the one asking; Team_HasHelpRequest still
    // gives only its set answer.
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), reinterpret_cast<intptr_t>(from));
}

int32_t Team_HasFloorRequest(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}

void Team_SetFloorRequest(COURT_ACTOR* player) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player)); }
