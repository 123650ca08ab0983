#include "basketball/code/ai/drivefinish.h"

#include "basketball/code/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/movetests.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/control.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/standins/gameplay.h"
#include "common/code/standins/teamplay.h"

namespace {

constexpr uint64_t kFlagHold8000 = MOVE_FLAG_ACTION_8000;
constexpr uint32_t kClipHolding = 0x2000F000u;
constexpr uint32_t kClipKeepsShooter = 0x10u;
constexpr float kKeepWithoutBall = 3.0f;

float Now() { return Gameplay_GetTime(); }

}  // namespace

void Mvs_ShotUpdate(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    SHOT_PARAMS* p = Mvs_GetShotParams(actor);
    if (ms == nullptr || p == nullptr) return;
    if (ms->holdUntilTime != 0.0f) {
        if (Now() < ms->holdUntilTime)
            ms->holdUntilTime = 0.0f;
        else
            ms->moveFlags &= ~kFlagHold8000;
    }
    if (p->rootOffsetWindow.to > 0.0f) Mvs_StepRootOffsetByClip(actor, &p->rootOffsetWindow);
    if (CONTROL_RECORD* c = actor->control) {
        const int32_t r = c->requestedMove;
        if (Mvs_IsPassRequestCode(r) && (r == 8 || r == 9 || (r != 84 && p->queuedRequest == 0))) {
            p->queuedRequest = r;
            p->queuedArgument = static_cast<int32_t>(reinterpret_cast<intptr_t>(c->target));
        }
    }

    // A ball holder keeps the move; without the ball the shooter keeps it while his clip runs.
    bool keep = Actor_GetHeldBall(actor) != nullptr;
    if (!keep) {
        const ANM_CLIP* clip = actor->instance != nullptr && actor->instance->slotA != nullptr ? actor->instance->slotA->clip : nullptr;
        const bool clipKeeps = clip != nullptr && (clip->attribute & kClipHolding) == 0 && (clip->attribute & kClipKeepsShooter) != 0;
        keep = (clipKeeps && ms->timeInMove <= kKeepWithoutBall) || Actor_IsPlayerAnimating(actor) != 0;
    }
    if (keep) {
        Contact_RefreshChain(actor);
        ms->animStateEntryTime = Now();
        return;
    }
    ms->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_DefaultAnimOver(actor);
    ms->actionCode = 0;
    Mvs_StartMove(actor, &MoveDesc_Stand);
}
