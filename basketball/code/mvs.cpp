#include "basketball/code/mvs.h"

#include "common/code/animation/actor.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/control.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/locomotion.h"
#include "common/code/animation/motion.h"
#include "basketball/code/motiontable.h"
#include "common/code/animation/move.h"

namespace {

struct MVS_STATE {
    const MODE_MOVE_TABLE* table;
};

MVS_STATE g_mvs;

void SwitchTo(COURT_ACTOR* actor, const MOVE_DESCRIPTOR* next, intptr_t endArgument)
{
    MOVE_STATE* ms = actor->moveState;
    if (ms->current != nullptr && ms->current->end != nullptr) ms->current->end(actor, endArgument);
    ms->previous = ms->current;
    ms->previousTime = ms->timeInMove;
    ms->current = next;
    ms->timeInMove = 0.0f;
    if (next != nullptr && next->start != nullptr) next->start(actor);
}

}  // namespace

void Mvs_SetMoveTable(const MODE_MOVE_TABLE* table) { g_mvs.table = table; }

const MODE_MOVE_TABLE* Mvs_GetMoveTable() { return g_mvs.table; }

const MOVE_DESCRIPTOR* Mvs_DefaultMove(int32_t index)
{
    const MODE_MOVE_TABLE* t = g_mvs.table;
    if (t == nullptr || t->moves == nullptr || index < 0 || index >= t->count) return nullptr;
    return t->moves[index];
}

void Mvs_StartMove(COURT_ACTOR* actor, const MOVE_DESCRIPTOR* descriptor)
{
    SwitchTo(actor, descriptor, reinterpret_cast<intptr_t>(descriptor));
}

namespace {

// The control's requested move, when it differs from the running one's action and may be taken.
void TakeRequestedMove(COURT_ACTOR* actor, MOVE_STATE* ms)
{
    const CONTROL_RECORD* control = actor->control;
    // A locked move yields only to a command given with its argument; the argument a dropped
    // command leaves behind does not end a pass in flight out of the hands.
    if (control != nullptr && control->requestedMove != ms->actionCode &&
        ((ms->lock & MOVE_LOCK_LOCKED) == 0 || (control->commandArgument != 0 && control->requestedMove != 0))) {
        // An index the table has no move for is not taken up.
        const MOVE_DESCRIPTOR* next = Mvs_DefaultMove(control->requestedMove);
        if (next != nullptr) {
            ms->actionCode = control->requestedMove;
            SwitchTo(actor, next, control->requestedMove);
        }
    }
}

void RunCurrentMove(COURT_ACTOR* actor, MOVE_STATE* ms)
{
    ms->timeInMove += TimerRoot_LastFrameTime();
    if (ms->current != nullptr && ms->current->update != nullptr) ms->current->update(actor);
    if (ms->current != nullptr && (ms->current->kind & MOVE_KIND_LOCOMOTION) != 0) MotionTable_Drive(actor);
}

}  // namespace

void Mvs_UpdateActor(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    Locomotion_Update(actor);
    TakeRequestedMove(actor, ms);
    RunCurrentMove(actor, ms);
}

void Mvs_UpdateStateMove(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    MOVE_STATE* ms = actor->moveState;
    const MOVE_DESCRIPTOR* before = ms->current;
    TakeRequestedMove(actor, ms);
    // Called from inside the running move's own update: only a move it switched to runs now (the
    // same move again would call back into itself).
    if (ms->current != before) RunCurrentMove(actor, ms);
}

void Mvs_StartDefaultMove(COURT_ACTOR* actor, intptr_t argument)
{
    CONTROL_RECORD* control = actor->control;
    if (control == nullptr) return;
    if (control->notify != nullptr) control->notify(actor, argument);
    Mvs_StartMove(actor, Mvs_DefaultMove(control->requestedMove));
    if (control->notify != nullptr) control->notify(actor, 0);
    actor->moveState->actionCode = control->requestedMove;
}

void Mvs_AnimOver(MOVE_STATE* moveState, COURT_ACTOR* actor, const ANM_CLIP* clip)
{
    if (clip != nullptr && clip == moveState->pendingOverlayClip) {
        moveState->pendingOverlayClip = nullptr;
        MotionTable_Drive(actor);
        return;
    }
    if (moveState->current != nullptr && moveState->current->animOver != nullptr) moveState->current->animOver(actor);
}

void Anm_HandleClipEnd(COURT_ACTOR* actor, const ANM_CLIP* clip)
{
    if (clip != nullptr && (clip->flags & ANM_CLIP_LOOPING) != 0) {
        if (actor->instance != nullptr) actor->instance->slotA->time = 0.0f;
        return;
    }
    Anm_ResetActorMotion(actor->motion);
    if (actor->moveState != nullptr) Mvs_AnimOver(actor->moveState, actor, clip);
}

void Mvs_SetMoveRequestBits(COURT_ACTOR* actor, int32_t flag)
{
    MOVE_STATE* ms = actor->moveState;
    ms->requestWord = (ms->requestWord & ~0x3u) | 0x1u | (flag != 0 ? 0x2u : 0u);
}

void Mvs_ClearMoveRequestBits(COURT_ACTOR* actor) { actor->moveState->requestWord &= ~0x3u; }
