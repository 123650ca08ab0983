/*
 * Logs the calls of the passing and catching moves and returns set answers, mostly without reading
 * the records passed in. Two functions do more: Pass_OffsetTargetInCoverage can write the caller's
 * offset, and Pass_GetPasserMotionClass works out a default from the passer's velocity.
 */
#include "common/code/standins/sipass.h"

#include "common/code/animation/actor.h"
#include "common/code/animation/control.h"
#include "common/code/animation/motion.h"
#include "common/code/standins/gameplay.h"
#include "common/code/standins/standin.h"

void EVT_ReceptionReport(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }
void EVT_BallHandlerUpdate(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }



void Ctrl_NoteDefencePass(COURT_ACTOR* receiver, const VECTOR4* ballPosition, float flightTime, int32_t bounce,
                          int32_t computer, int32_t bullet)
{
    // A log entry holds four arguments, so the ball position and the bullet flag are left out.
    STANDIN_RECORD(reinterpret_cast<intptr_t>(receiver), StandIn_FloatWord(flightTime), bounce, computer);
    (void)ballPosition;
    (void)bullet;
}

int32_t Ctrl_GetInboundSide()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t Play_GetSetPlayRoles(COURT_ACTOR* passer, COURT_ACTOR* receiver, VECTOR4* spot)
{
    // The spot is never written, so the caller must not count on a value in it, even after a
    // non-zero answer.
    STANDIN_RECORD(reinterpret_cast<intptr_t>(passer), reinterpret_cast<intptr_t>(receiver));
    (void)spot;
    return STANDIN_ANSWER(int32_t);
}

void Ctrl_NoteLastPasser(COURT_ACTOR* passer, BALL_RECORD* ball)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(passer), reinterpret_cast<intptr_t>(ball));
}

COURT_ACTOR* Game_GetPossessionPlayer()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(COURT_ACTOR*);
}

int32_t Ctrl_IsBackcourtExempt(COURT_ACTOR* passer)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(passer));
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 1));
}

int32_t Pass_OffsetTargetInCoverage(VECTOR4* offset, COURT_ACTOR* passer, COURT_ACTOR* receiver, const VECTOR4* target,
                                    const PASS_PLAN* plan, int32_t flag)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(passer), reinterpret_cast<intptr_t>(receiver), flag);
    (void)target;
    (void)plan;
    // A second answer, under its own name, holds the address of the offset. That vector must still
    // be alive when this call is made.
    const VECTOR4* set = reinterpret_cast<const VECTOR4*>(StandIn_Answer("Pass_OffsetTargetInCoverage.offset"));
    // The copy depends only on the two pointers, not on the returned answer; with no vector set,
    // the caller's offset keeps its value.
    if (set != nullptr && offset != nullptr) *offset = *set;
    return STANDIN_ANSWER(int32_t);
}

float Motion_GetLateralDrift(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    // The answer word is taken as float bits, so an unset 0 reads as 0.0.
    return StandIn_WordFloat(StandIn_Answer(__func__));
}

const ANM_CLIP* SpecialMode_GetPosedClip(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(const ANM_CLIP*);
}




int32_t Pass_GetPasserMotionClass(COURT_ACTOR* passer, COURT_ACTOR* receiver)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(passer), reinterpret_cast<intptr_t>(receiver));
    // A missing passer or motion record counts as standing.
    int32_t rule = 0;
    if (passer != nullptr && passer->motion != nullptr) {
        const VECTOR4& v = passer->motion->current.velocity;
        // Compares squared speed with 0.1 squared, which avoids a square root, and ignores
        // vertical movement. With x 0.3 and z 0.4 the sum is 0.25, so moving; with 0.05 each it is
        // 0.005, so standing.
        rule = v.x * v.x + v.z * v.z > 0.01f ? 1 : 0;
    }
    // A set answer overrides the velocity rule and is the only way to get class 2.
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, rule));
}

