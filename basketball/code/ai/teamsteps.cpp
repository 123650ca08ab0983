#include "basketball/code/ai/teamsteps.h"

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/contest.h"
#include "basketball/code/ai/helpdefence.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/actor.h"
#include "common/code/animation/control.h"

namespace {

constexpr uint32_t kBallFlagShot = 0x200u;

bool IsComputer(const COURT_ACTOR* a) { return a->control == nullptr || a->control->controllerIndex < 0; }

}  // namespace

void Bhv_StartHelpReaction(COURT_ACTOR* helper, COURT_ACTOR* attacker)
{
    if (helper == nullptr || attacker == nullptr || helper == attacker || Bhv_GetStack(helper) == nullptr || !IsComputer(helper)) return;
    if (Bhv_IsContestingShot(helper)) return;
    BALL_RECORD* ball = Actor_GetPossessedBall(attacker);
    if (Mvs_IsShooting(attacker) || (ball != nullptr && (ball->flags & kBallFlagShot) != 0)) {
        Bhv_StartContestShot(helper, attacker, 0);
        return;
    }
    if (Actor_GetHeldBall(attacker) != nullptr) Bhv_StartHelpOnDrive(helper, attacker);
}

void Bhv_ReevaluateAll(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->team == nullptr) return;
    BHV_STACK* stack = Bhv_GetStack(actor);
    const BHV_FRAME* top = stack != nullptr ? Bhv_GetTop(stack) : nullptr;
    if (top == nullptr || top->state == nullptr) return;
    const uint32_t flags = top->state->flags;
    const uint32_t stale = Player_IsOnDefense(actor) != 0 ? (BHV_FLAG_PLAY_ACTION | BHV_FLAG_PLAY_MOVE) : BHV_FLAG_DEFENDER_JOB;
    if ((flags & stale) != 0) Bhv_ClearAll(actor);
}
