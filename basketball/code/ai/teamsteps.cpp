/*
 * Starts computer-controlled players on fouls, help reactions and walks to a spot, and drops
 * behaviours that no longer suit a player's side. The start functions check their conditions first
 * and return without effect when one fails, then put work on the player's behaviour stack. The
 * foul is the one state defined here: its start stores a deadline in the frame's data, and its
 * update reads it back while chasing the holder.
 */
#include "basketball/code/ai/teamsteps.h"

#include <cstring>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/contest.h"
#include "basketball/code/ai/helpdefence.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/spacing.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/whistles.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/actor.h"
#include "common/code/animation/control.h"
#include "common/code/animation/motion.h"

namespace {

constexpr uint32_t kBallFlagShot = 0x200u;

// A player without a control record counts as computer-run, as does one with a negative controller
// index.
bool IsComputer(const COURT_ACTOR* a) { return a->control == nullptr || a->control->controllerIndex < 0; }

// The repositioning jog: its speed class, and how near counts as on the spot already.
constexpr int32_t kRepositionSpeedClass = 2;
constexpr float kRepositionArrived = 60.96f;
constexpr int32_t kTeamIdleSpeedClass = 1;

// Frame data are int32 words, so the float's bits are copied out rather than converted or read
// through a cast pointer.
float WordFloat(const int32_t* d, int32_t w)
{
    float f;
    std::memcpy(&f, &d[w], sizeof f);
    return f;
}

}  // namespace

// The defender-job flag lets Bhv_ReevaluateAll drop the chase once the player's side attacks.
const BHV_STATE Bhv_FoulState = {Bhv_FoulUpdate, nullptr, BHV_FLAG_DEFENDER_JOB, &Bhv_FoulState};

void Bhv_StartFoul(COURT_ACTOR* defender)
{
    if (defender == nullptr || Bhv_GetStack(defender) == nullptr || !IsComputer(defender) || Game_GetPhase() != PHASE_LIVE) return;
    if (Bhv_IsFouling(defender)) return;
    BHV_FRAME* f = Bhv_Push(defender, &Bhv_FoulState);
    // An absolute time, not a countdown: started at 100.0, the chase ends at 104.0.
    const float giveUp = Gameplay_GetTime() + FOUL_BHV_CHASE;
    std::memcpy(&f->data[FOUL_BHV_WORD_GIVE_UP], &giveUp, sizeof giveUp);
}

int32_t Bhv_IsFouling(COURT_ACTOR* defender)
{
    BHV_STACK* stack = Bhv_GetStack(defender);
    return stack != nullptr && Bhv_Find(stack, &Bhv_FoulState) != nullptr ? 1 : 0;
}

// The phase and the holder are checked again on each update, because either can change after the
// chase starts.
int32_t Bhv_FoulUpdate(COURT_ACTOR* defender, int32_t* data)
{
    if (Game_GetPhase() != PHASE_LIVE || Gameplay_GetTime() >= WordFloat(data, FOUL_BHV_WORD_GIVE_UP)) return BHV_RESULT_POP | BHV_RESULT_RERUN;
    COURT_ACTOR* holder = Ball_GetHolder(Ball_GetGameBall());
    // Only a held ball of the other side is fouled: a shot or a pass in the air is let go.
    if (holder == nullptr || holder->team == defender->team || holder->motion == nullptr) return BHV_RESULT_POP | BHV_RESULT_RERUN;
    if (Actor_GetDistToActor(defender, holder) <= FOUL_BHV_REACH) {
        EVT_FoulKind17(defender, holder, 0);
        return BHV_RESULT_POP;
    }
    // The holder's position is read anew on each update, so the chase follows him as he moves.
    const VECTOR4 at = holder->motion->current.position;
    Bhv_SteerToPoint(defender, &at, 1.0f, 0.0f, 1);
    return 0;
}

void Bhv_StartHelpReaction(COURT_ACTOR* helper, COURT_ACTOR* attacker)
{
    if (helper == nullptr || attacker == nullptr || helper == attacker || Bhv_GetStack(helper) == nullptr || !IsComputer(helper)) return;
    if (Bhv_IsContestingShot(helper)) return;
    BALL_RECORD* ball = Actor_GetPossessedBall(attacker);
    // The shot test comes before the held-ball test, so a shooter who still has the ball in hand
    // is contested, not stepped up on.
    if (Mvs_IsShooting(attacker) || (ball != nullptr && (ball->flags & kBallFlagShot) != 0)) {
        Bhv_StartContestShot(helper, attacker, 0);
        return;
    }
    if (Actor_GetHeldBall(attacker) != nullptr) Bhv_StartHelpOnDrive(helper, attacker);
}

// Judges by the side he is on now, so call it after possession has changed. Only the top frame is
// examined, but a stale one clears the whole stack.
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

void Bhv_StartReposition(COURT_ACTOR* player)
{
    if (player == nullptr || player->motion == nullptr || Bhv_GetStack(player) == nullptr || !IsComputer(player)) return;
    VECTOR4 spot{};
    if (Spacing_GetSpotPoint(&spot, player) == 0) return;
    const VECTOR4& at = player->motion->current.position;
    const float dx = at.x - spot.x, dz = at.z - spot.z;
    // Squared distances on the floor plane avoid a root: 30 by 40 away gives 2500, under about
    // 3716, so he stays.
    if (dx * dx + dz * dz < kRepositionArrived * kRepositionArrived) return;
    Bhv_StartMoveToSpot(player, &spot, kRepositionSpeedClass, kRepositionSpeedClass, 0.0f, 0);
}

// The behaviour check comes before the clear, so a player who is refused keeps what he was doing.
void Bhv_StartTeamIdle(COURT_ACTOR* player)
{
    if (player == nullptr || player->motion == nullptr || Bhv_GetStack(player) == nullptr || !IsComputer(player)) return;
    VECTOR4 spot{};
    if (Offence_GetBackcourtSpot(player, &spot) == 0) return;
    // Only an attacker at his default: a lane run, a play's step or an errand goes on.
    const BHV_FRAME* top = Bhv_GetTop(Bhv_GetStack(player));
    if (top != nullptr && top->state != nullptr && (top->state->flags & BHV_FLAG_TRANSIENT) == 0) return;
    // Emptied first, so the run to the spot does not sit on top of old frames.
    Bhv_ClearAll(player);
    Bhv_StartMoveToSpot(player, &spot, kTeamIdleSpeedClass, kTeamIdleSpeedClass, 0.0f, 0);
}
