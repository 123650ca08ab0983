/*
 * Turns the game's event reports into records that a test can read, and runs no event logic. The
 * reports leave the actor, ball and side records untouched. The two player slots work as stored
 * state: the setter writes into the answer store under the name the getter reads, so no variable
 * is needed here and a test may fill a slot by either route. The open-spot search and the
 * shot-hold check also return answers, and the search may fill the caller's vector.
 */
#include "common/code/standins/events.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "common/code/standins/standin.h"
#include "common/code/animation/actor.h"
#include "common/code/animation/motion.h"
#include "common/code/standins/gameplay.h"

void React_LowerLevel(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }

// Slot 0 has its own answer name and any other n reads the name of slot 1, so callers must keep to
// 0 and 1.
COURT_ACTOR* Events_GetPlayerSlot(int32_t n)
{
    STANDIN_RECORD(n);
    return reinterpret_cast<COURT_ACTOR*>(StandIn_Answer(n == 0 ? "Events_GetPlayerSlot.0" : "Events_GetPlayerSlot.1"));
}

// Must use the same two names as the getter, or a slot that was set could not be read back: n = 1
// stores the actor under "Events_GetPlayerSlot.1". Only the address is kept, so the actor has to
// outlive its use through the slot. Passing null empties the slot.
void Events_SetPlayerSlot(int32_t n, COURT_ACTOR* actor)
{
    STANDIN_RECORD(n, reinterpret_cast<intptr_t>(actor));
    StandIn_SetAnswer(n == 0 ? "Events_GetPlayerSlot.0" : "Events_GetPlayerSlot.1", reinterpret_cast<intptr_t>(actor));
}


void Evt_PossessionStart(int32_t oldPhase, int32_t newPhase) { STANDIN_RECORD(oldPhase, newPhase); }
void Evt_LiveEnd(int32_t oldPhase, int32_t newPhase) { STANDIN_RECORD(oldPhase, newPhase); }




void Evt_EndOfRegulation() { STANDIN_RECORD(); }


void Evt_FreeThrowSkip() { STANDIN_RECORD(); }
void Evt_OpeningTip(TEAM_AI_RECORD* offence, TEAM_AI_RECORD* defence)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(offence), reinterpret_cast<intptr_t>(defence));
}
void Evt_OffenceCatch(COURT_ACTOR* player) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player)); }

// The level is recorded as given, without a clamp, so a test sees an out-of-range level unchanged.
void Evt_ReportBump(COURT_ACTOR* bumper, COURT_ACTOR* runner, int32_t level, int32_t longBrace)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(bumper), reinterpret_cast<intptr_t>(runner), level, longBrace);
}

void Evt_ShotClockBuzzer() { STANDIN_RECORD(); }
void Evt_TakeBack(COURT_ACTOR* player) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player)); }
void Evt_HalfCourtCheck() { STANDIN_RECORD(); }
void Evt_HeldBall(COURT_ACTOR* a, COURT_ACTOR* b) { STANDIN_RECORD(reinterpret_cast<intptr_t>(a), reinterpret_cast<intptr_t>(b)); }

void Evt_InboundThrown(COURT_ACTOR* passer) { STANDIN_RECORD(reinterpret_cast<intptr_t>(passer)); }

void Events_ReportPlayCall(TEAM_AI_RECORD* side, int32_t code, COURT_ACTOR* scorer)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(side), code, reinterpret_cast<intptr_t>(scorer));
}


// Separate from Evt_HeldBall, whose name differs only in letter case: that one takes two players,
// this one the ball and one actor.
void EVT_HeldBall(BALL_RECORD* ball, COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(ball), reinterpret_cast<intptr_t>(actor));
}

// Two independent answers steer the result: the ".spot" answer is the address of the vector to
// copy, and the function's own answer is the value returned. A test that wants a spot to be found
// sets both. Only the receiver is recorded, not the out pointer.
int32_t Events_FindOpenSpot(COURT_ACTOR* receiver, VECTOR4* out)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(receiver));
    const VECTOR4* spot = reinterpret_cast<const VECTOR4*>(StandIn_Answer("Events_FindOpenSpot.spot"));
    // Without a spot the caller's vector keeps its old contents. With one, out is written even if
    // the returned answer is 0, so it must not be null.
    if (spot != nullptr) *out = *spot;
    return STANDIN_ANSWER(int32_t);
}

void EVT_DribbleResumed(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }

void EVT_DribbleRegained(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }

void Ctrl_MarkPassUsed(int32_t controller) { STANDIN_RECORD(controller); }

void React_InjuryFallEnd(COURT_ACTOR* player) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player)); }

void EVT_TakeChargeStarted(COURT_ACTOR* defender) { STANDIN_RECORD(reinterpret_cast<intptr_t>(defender)); }

// ---- Shooting events ----

void EVT_TakeoffNotice(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }
void EVT_ShotEnded() { STANDIN_RECORD(); }
void EVT_PreparedShot(COURT_ACTOR* actor, int32_t word) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), word); }
void Events_ClearPendingBall() { STANDIN_RECORD(); }

void EVT_InAirAdjustment(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }
void EVT_IsoHopNotice(COURT_ACTOR* actor, int32_t spin) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), spin); }
// The actor's state is not consulted: the set answer holds for whichever actor is passed.
int32_t Events_KeepsShotHold(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}
void EVT_BallCarrierNotice(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }
void EVT_AlleyOopFinishStarted(COURT_ACTOR* receiver, int32_t dunk) { STANDIN_RECORD(reinterpret_cast<intptr_t>(receiver), dunk); }
void EVT_FreeThrowNotice(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }

void React_EnterStateC(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }
void React_EnterStateD(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }

void Evt_ReportBlock(COURT_ACTOR* knocker, BALL_RECORD* ball)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(knocker), reinterpret_cast<intptr_t>(ball));
}
void Evt_ReportFlightTouch(COURT_ACTOR* knocker, BALL_RECORD* ball)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(knocker), reinterpret_cast<intptr_t>(ball));
}
// The second argument here is the holder, not the ball as in the block and flight-touch reports.
void Evt_ReportKnock(COURT_ACTOR* knocker, COURT_ACTOR* holder)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(knocker), reinterpret_cast<intptr_t>(holder));
}
void Evt_ReportStrip(COURT_ACTOR* defender, COURT_ACTOR* holder)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defender), reinterpret_cast<intptr_t>(holder));
}
// Takes the same arguments in the same order as the strip report, so only the function called
// tells a take from a strip.
void Evt_ReportTake(COURT_ACTOR* defender, COURT_ACTOR* holder)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defender), reinterpret_cast<intptr_t>(holder));
}
void Evt_ReportTouch(COURT_ACTOR* actor, BALL_RECORD* ball)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), reinterpret_cast<intptr_t>(ball));
}
