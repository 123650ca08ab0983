/*
 * Answers the steal moves' questions with set or neutral values and logs each call. Log entry and
 * main answer both go by __func__, so renaming a function here also changes the name that tests
 * must use. Answers are given even while recording is off.
 */
#include "common/code/standins/stealhooks.h"

#include "common/code/standins/standin.h"

float Slider_GetStealChanceAdjust(int32_t side)
{
    STANDIN_RECORD(side);
    return StandIn_WordFloat(StandIn_Answer(__func__));
}
int32_t Dribble_GetPlayerHand(COURT_ACTOR* holder)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(holder));
    return STANDIN_ANSWER(int32_t);
}
float Player_GetStealFactor(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    // The fallback must be the bits of 1.0, since a plain integer 1 would read back as a tiny
    // float near zero.
    return StandIn_WordFloat(StandIn_AnswerOr(__func__, StandIn_FloatWord(1.0f)));
}
float Game_GetFoulSlider()
{
    STANDIN_RECORD();
    return StandIn_WordFloat(StandIn_AnswerOr(__func__, StandIn_FloatWord(0.5f)));
}
void EVT_FoulFollowUp(COURT_ACTOR* fouler, COURT_ACTOR* fouled)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(fouler), reinterpret_cast<intptr_t>(fouled));
}
void Player_SetStealFace(COURT_ACTOR* player, int32_t face) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player), face); }
void SpecialMode_NotifyEvent(COURT_ACTOR* player, BALL_RECORD* ball)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), reinterpret_cast<intptr_t>(ball));
}
void Steal_PlanIntercept(STEAL_INTERCEPT_PLAN* out, COURT_ACTOR* defender, int32_t code, int32_t flag)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defender), code, flag);
    // The call is logged even when there is no plan to fill.
    if (out == nullptr) return;
    *out = STEAL_INTERCEPT_PLAN{};
    // Any nonzero answer becomes 1; time, pad and point stay zero from the clearing above.
    out->reachable = StandIn_Answer(__func__) != 0 ? 1 : 0;
    // This answer has its own name, so it can be set without making the ball reachable.
    out->remaining = StandIn_WordFloat(StandIn_AnswerOr("Steal_PlanIntercept.remaining", StandIn_FloatWord(3.4028235e38f)));
}
void Steal_QueuePlan(COURT_ACTOR* defender, const STEAL_INTERCEPT_PLAN* plan, int32_t kind)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defender), reinterpret_cast<intptr_t>(plan), kind);
}
