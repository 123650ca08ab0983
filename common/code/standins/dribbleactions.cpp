/*
 * Records the dribble model's calls into the dribbler's actions and the defender shadow, and
 * returns set answers where a result is expected. No motion is started and no actor, context or
 * offset is written, so the caller sees only the return value. The shadow calls share no state:
 * sending the shadow home or clearing its done mark does not alter what
 * PlayerMotionDribble_OfferShadow answers.
 */
#include "common/code/standins/dribbleactions.h"

#include "basketball/code/move.h"
#include "common/code/standins/standin.h"

namespace {
// Turns a pointer into the integer word that the record takes; the object behind it is not read.
intptr_t W(const void* p) { return reinterpret_cast<intptr_t>(p); }
}  // namespace

int32_t PlayerMotionDribbler_DoAnkleBreaker(COURT_ACTOR* actor)
{
    STANDIN_RECORD(W(actor));
    return STANDIN_ANSWER(int32_t);
}
int32_t PlayerMotionDribbler_DoAmbientUpcourt(COURT_ACTOR* actor)
{
    STANDIN_RECORD(W(actor));
    return STANDIN_ANSWER(int32_t);
}
int32_t PlayerMotionDribbler_DoContainedUpCourt(COURT_ACTOR* actor)
{
    STANDIN_RECORD(W(actor));
    return STANDIN_ANSWER(int32_t);
}
int32_t PlayerMotionDribbler_DoAllOutSprint(COURT_ACTOR* actor)
{
    STANDIN_RECORD(W(actor));
    return STANDIN_ANSWER(int32_t);
}
int32_t PlayerMotionDribbler_DoStickReleaseMove(COURT_ACTOR* actor, DRIBBLE_CONTEXT* context)
{
    STANDIN_RECORD(W(actor), W(context));
    return STANDIN_ANSWER(int32_t);
}
int32_t PlayerMotionDribbler_DoStickGesture(COURT_ACTOR* actor, DRIBBLE_CONTEXT* context)
{
    STANDIN_RECORD(W(actor), W(context));
    return STANDIN_ANSWER(int32_t);
}
// The launch sides are recorded right before left, in parameter order, which a check on the record
// has to follow.
int32_t PlayerMotion_DribblerHandleLaunch(COURT_ACTOR* actor, DRIBBLE_CONTEXT* context, int32_t launchRight, int32_t launchLeft)
{
    STANDIN_RECORD(W(actor), W(context), launchRight, launchLeft);
    return STANDIN_ANSWER(int32_t);
}
int32_t PlayerMotion_ChooseSituation(COURT_ACTOR* actor, DRIBBLE_CONTEXT* context)
{
    STANDIN_RECORD(W(actor), W(context));
    return STANDIN_ANSWER(int32_t);
}
// Here the entry number comes first in the record, ahead of the actor.
int32_t PlayerMotion_FillStyledMove(int32_t entry, COURT_ACTOR* actor)
{
    STANDIN_RECORD(entry, W(actor));
    return STANDIN_ANSWER(int32_t);
}
// The set answer is returned without a range check, so whoever sets it must stay within octants 0
// to 7. The distance is recorded as float bits.
int32_t PlayerMotion_GetOpponentOctant(COURT_ACTOR* actor, COURT_ACTOR* other, int32_t reference, float feet)
{
    STANDIN_RECORD(W(actor), W(other), reference, StandIn_FloatWord(feet));
    return STANDIN_ANSWER(int32_t);
}

// A const at namespace scope is private to its source file by default; the extern declaration in
// the header is what lets other files link to this one. The definition also needs the full
// MOVE_DESCRIPTOR type, hence the include of move.h.
const MOVE_DESCRIPTOR MoveDesc_DribbleSignature = {0x01000000u, nullptr, nullptr, nullptr, nullptr};

int32_t PlayerMotionDribble_OfferShadow(COURT_ACTOR* ballHandler)
{
    STANDIN_RECORD(W(ballHandler));
    return STANDIN_ANSWER(int32_t);
}
void PlayerMotionDribble_PredictShadowOffset(const ANM_CLIP_SET* group, COURT_ACTOR* ballHandler, COURT_ACTOR* defender,
                                             CATCH_UP_OFFSET* offset, int32_t participant, int32_t force)
{
    // Records the four pointers only; participant and force are left out. The offset is not filled
    // in, so a caller that reads it afterwards gets the values it held before the call.
    STANDIN_RECORD(W(group), W(ballHandler), W(defender), W(offset));
    (void)participant;
    (void)force;
}
void PlayerMotionDribble_SendShadowHome() { STANDIN_RECORD(); }
void PlayerMotionDribble_ClearShadowDone() { STANDIN_RECORD(); }
void PlayerMotionDribble_SetShadowTurn(int32_t turn) { STANDIN_RECORD(turn); }
