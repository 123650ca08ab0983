/*
 * Runs a defender's job as states on his behaviour stack. Starting the guard clears the stack and
 * pushes the guard state, whose update tries a loose ball, then a box-out, and otherwise computes
 * a spot and hands it to Def_MoveToGuardSpot. Timed holds are pushed over the guard, so it resumes
 * when they pop; the guard must therefore be started before the hold. Two pieces of state outlive
 * a call: the carrier flags by actor index and the position in the cycle of hold delays.
 */
#include "basketball/code/ai/guardman.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/chase.h"

#include <cfloat>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/contest.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/defencespot.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/guardspot.h"
#include "basketball/code/ai/lockon.h"
#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/offballcontact.h"
#include "basketball/code/ai/rebound.h"
#include "basketball/code/ai/shottests.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anminstance.h"
#include "basketball/code/violations.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/ai/mandefence.h"

namespace {

constexpr int32_t kCarrierSlots = 16;
constexpr uint32_t kButtonSpotBusy = 0x8;
constexpr uint32_t kButtonWalk = 0x1;
constexpr float kHoldUserMagnitude = 0.635f;
constexpr float kHoldPlantedMagnitude = 0.41f;
constexpr float kHoldSettle = 0.2f;
constexpr float kWalkCap = 0.625f;
// Used unscaled, while the staggered delays are multiplied by 1.5 or 2 and so run from 0.075 to
// 0.7 seconds.
constexpr float kHolderHoldDelay = 0.3f;
constexpr uint32_t kModeStill = 0x40;
constexpr uint32_t kModelFlags70 = 0x70;
// Staggered starts of the defenders' holds at a stoppage, cycled (seconds before scaling).
constexpr float kHoldDelays[13] = {0.1f, 0.25f, 0.15f, 0.3f, 0.05f, 0.2f, 0.35f, 0.1f, 0.25f, 0.15f, 0.3f, 0.2f, 0.05f};

// Remembers the last answer of Bhv_GetGuardTarget per actor index, which gives the choice of the
// carrier its hysteresis.
int32_t g_carrier[kCarrierSlots];
// Stays within 0 to 12 and is shared by all defenders, so defaults given one after another draw
// different delays.
int32_t g_nextDelay = 0;

// Null for an index outside 0 to 15, so callers must test the result; a defender without a slot
// simply has no memory of the carrier.
int32_t* CarrierFlag(const COURT_ACTOR* a)
{
    if (a == nullptr || a->index < 0 || a->index >= kCarrierSlots) return nullptr;
    return &g_carrier[a->index];
}


// Frame words are integers that carry float bits; memcpy moves the bits unchanged, where a cast of
// the value would round it.
float WordFloat(const int32_t* data, int32_t word)
{
    float f;
    std::memcpy(&f, &data[word], sizeof(f));
    return f;
}

void SetWordFloat(int32_t* data, int32_t word, float f) { std::memcpy(&data[word], &f, sizeof(f)); }

// A missing control record counts as computer-controlled, the same as index -1.
bool IsUser(const COURT_ACTOR* a) { return a->control != nullptr && a->control->controllerIndex != -1; }

bool MoveLocked(const COURT_ACTOR* a) { return a->moveState != nullptr && (a->moveState->lock & MOVE_LOCK_LOCKED) != 0; }

bool Planted(const COURT_ACTOR* a) { return Actor_IsModelFlag10Clear(a) == 0; }

COURT_ACTOR* LockedOnAttacker(COURT_ACTOR* defender)
{
    const LOCK_ON_RECORD* r = LockOn_GetRecord(defender);
    return r != nullptr && r->state != LOCK_ON_IDLE ? r->handler : nullptr;
}

// A cut contact of the defender holds the spot computation off for its frame.
bool InHeldCut(const COURT_ACTOR* defender)
{
    const MOVE_STATE* m = defender->moveState;
    return m != nullptr && m->current != nullptr && Move_KindOf(m->current->kind) == OFFBALL_KIND_CUT && m->moveWords[0] != 0;
}

bool OnDefence(const COURT_ACTOR* defender) { return Player_IsOnDefense(defender) != 0; }

}  // namespace

// The defender-job flag on all three states makes a hold count as defending too. The holds have no
// exit handler, so popping one leaves the control record as its last update set it.
const BHV_STATE Bhv_GuardMan = {Bhv_GuardManUpdate, Bhv_DefenceExit, BHV_FLAG_DEFENDER_JOB, &Bhv_GuardMan};
const BHV_STATE Bhv_GuardHold = {Bhv_GuardHoldUpdate, nullptr, BHV_FLAG_DEFENDER_JOB, &Bhv_GuardHold};
const BHV_STATE Bhv_WalkThenStand = {Bhv_WalkThenStandUpdate, nullptr, BHV_FLAG_DEFENDER_JOB, &Bhv_WalkThenStand};

int32_t Bhv_IsGuardingCarrier(const COURT_ACTOR* defender)
{
    const int32_t* f = CarrierFlag(defender);
    return f != nullptr ? *f : 0;
}

void Bhv_ResetGuardCarrierFlags()
{
    std::memset(g_carrier, 0, sizeof(g_carrier));
    g_nextDelay = 0;
}

// A help assignment comes first, then a running switch, then the normal matchup. A user's defender
// may then be moved onto the ball holder; for computer defenders the flag is cleared and the
// candidate stands.
COURT_ACTOR* Bhv_GetGuardTarget(COURT_ACTOR* defender)
{
    if (defender == nullptr || !OnDefence(defender)) return nullptr;
    COURT_ACTOR* candidate = Defense_GetHelpTarget(defender);
    if (candidate == nullptr) {
        COURT_ACTOR* switcher = nullptr;
        COURT_ACTOR* switchedOnto = nullptr;
        Defense_GetSwitchPair(&switcher, &switchedOnto);
        if (switcher != nullptr && switcher == defender) {
            candidate = switchedOnto;
        } else {
            candidate = Defense_GetMatchup(defender);
        }
    }
    int32_t* flag = CarrierFlag(defender);
    if (candidate == nullptr || !IsUser(defender)) {
        if (flag != nullptr) *flag = 0;
        return candidate;
    }
    COURT_ACTOR* result = candidate;
    COURT_ACTOR* holder = Ball_GetHolder(Ball_GetGameBall());
    const bool teamHolder = holder != nullptr && holder->kind == ACTOR_KIND_PLAYER;
    if (teamHolder) {
        const float a = Actor_GetDistToActor(defender, candidate);
        if (a > GUARD_KEEP_MAN_DISTANCE) {
            const float b = Actor_GetDistToActor(defender, holder);
            const bool already = flag != nullptr && *flag != 0;
            // With his man 400 away, he takes the holder once the holder is nearer than 200 and
            // keeps him until 291.44, so small movements around the half-way mark don't flip the
            // target.
            if (b < a * 0.5f || (already && b < a * 0.5f + GUARD_CARRIER_HYSTERESIS)) result = holder;
        }
    }
    // The flag is also 1 when his own man holds the ball. It records no particular holder, so
    // after a pass the wider margin applies to the new holder at once.
    if (flag != nullptr) *flag = teamHolder && result == holder ? 1 : 0;
    return result;
}

// Looks at the top frame alone; Bhv_IsRunningDefence searches the whole stack.
int32_t Bhv_HasDefenderJob(COURT_ACTOR* defender)
{
    const BHV_FRAME* top = Bhv_GetTop(Bhv_GetStack(defender));
    return top != nullptr && top->state != nullptr && (top->state->flags & BHV_FLAG_DEFENDER_JOB) != 0 ? 1 : 0;
}

// A hold on top counts as guarding and is left to run. A job buried under a state without the flag
// does not count here and is cleared with everything else.
intptr_t Bhv_StartGuarding(COURT_ACTOR* defender)
{
    if (defender == nullptr) return 0;
    if (Bhv_HasDefenderJob(defender)) return 1;
    Bhv_ClearAll(defender);
    BHV_FRAME* frame = Bhv_Push(defender, &Bhv_GuardMan);
    frame->data[3] = 0;
    // Word 0 holds the last distance to the guard spot as a float. Starting at the largest
    // distance keeps tests for being near the spot false until the first move has measured it.
    Bhv_ResetDistance(reinterpret_cast<float*>(&frame->data[0]));
    Bhv_SetPickupArmed(Bhv_GetStack(defender), 1);
    return reinterpret_cast<intptr_t>(frame);
}

int32_t Bhv_GuardManUpdate(COURT_ACTOR* defender, int32_t* data)
{
    if (!OnDefence(defender)) {
        // In a dead ball a player who is not on defence may keep this state, provided the game is
        // half court or Game_IsAttackingForward answers yes; otherwise the state pops.
        const bool keep = Game_GetPhase() == PHASE_DEAD_BALL && (GameSettings_IsHalfCourt() != 0 || Game_IsAttackingForward() != 0);
        if (!keep) return BHV_RESULT_POP;
    }
    CONTROL_RECORD* control = defender->control;
    if (control == nullptr) return 0;
    COURT_ACTOR* man = Defense_GetMatchup(defender);
    if (man != nullptr && defender->moveState != nullptr) defender->moveState->activity = 0;
    // A free ball: go for it unless a nearer teammate does.
    const BALL_RECORD* free = Ball_GetGameBall();
    if (free != nullptr && (free->state == 0 || free->state == 2 || free->state == 7) &&
        Bhv_ChaseGameBall(defender, CHASE_COMPETE | CHASE_IF_NEARER) != 0)
        return BHV_RESULT_RERUN;
    // A shot in the air: box out for the rebound.
    const BALL_RECORD* flying = Ball_GetGameBall();
    if (flying != nullptr && flying->state == BALL_STATE_SHOT && Bhv_StartBoxOut(defender) != nullptr) return BHV_RESULT_RERUN;
    // Cleared before the spot is computed and tested after it, so finding it set means the spot
    // code asked to be left alone, and the stick is not touched this frame.
    control->stateBits &= ~kButtonSpotBusy;
    GUARD_TARGET spot{};
    if (COURT_ACTOR* locked = LockedOnAttacker(defender)) {
        ManDefense_Spot(&spot, defender, locked);
    } else {
        Defense_ComputeSpot(&spot, defender, man);
    }
    if ((control->stateBits & kButtonSpotBusy) != 0 || InHeldCut(defender)) return 0;
    LockOn_AdjustGuardSpot(defender, man, &spot.position);
    Def_MoveToGuardSpot(defender, man, &spot, reinterpret_cast<float*>(&data[0]), 0);
    return 0;
}

// The frame is pushed in every case but a null defender; the result is 1 only when there was a
// move state to take the facing.
int32_t Bhv_PushGuardHold(COURT_ACTOR* defender, float delay)
{
    if (defender == nullptr) return 0;
    BHV_FRAME* frame = Bhv_Push(defender, &Bhv_GuardHold);
    SetWordFloat(frame->data, GUARD_HOLD_WORD_END, Gameplay_GetTime() + delay);
    float magnitude;
    if (IsUser(defender) || MoveLocked(defender)) {
        magnitude = Planted(defender) ? kHoldPlantedMagnitude : kHoldUserMagnitude;
    } else {
        const BHV_STACK* stack = Bhv_GetStack(defender);
        // A computer defender carries on at the stack's last output speed, but stands still if
        // planted or less than 0.2 seconds into his move.
        magnitude = stack != nullptr && stack->output != nullptr ? stack->output->magnitude : 0.0f;
        const float since = defender->moveState != nullptr ? defender->moveState->timeInMove : 0.0f;
        if (since < kHoldSettle || Planted(defender)) magnitude = 0.0f;
    }
    if (magnitude > kHoldUserMagnitude) magnitude = kHoldUserMagnitude;
    // Written as a negated comparison so that a NaN becomes 0 as well as a negative value.
    if (!(magnitude >= 0.0f)) magnitude = 0.0f;
    SetWordFloat(frame->data, GUARD_HOLD_WORD_MAGNITUDE, magnitude);
    frame->data[GUARD_HOLD_WORD_DIRECTION] = defender->motion != nullptr ? defender->motion->current.facing : 0;
    // The hold faces where the body already faces.
    if (defender->moveState == nullptr) return 0;
    defender->moveState->desiredFacing = Actor_GetBodyHeading(defender) & 0xFFFF;
    return 1;
}

int32_t Bhv_IsGuardHolding(COURT_ACTOR* defender) { return Bhv_IsCurrent(Bhv_GetStack(defender), &Bhv_GuardHold); }

int32_t Bhv_GuardHoldUpdate(COURT_ACTOR* defender, int32_t* data)
{
    if (!OnDefence(defender)) return BHV_RESULT_POP;
    // Live play ends the hold before its time. Both endings ask for a rerun along with the pop,
    // unlike the pop for leaving defence.
    if (Game_GetPhase() == PHASE_LIVE || Gameplay_GetTime() >= WordFloat(data, GUARD_HOLD_WORD_END)) return BHV_RESULT_POP | BHV_RESULT_RERUN;
    if (CONTROL_RECORD* c = defender->control) {
        c->desiredSpeed = WordFloat(data, GUARD_HOLD_WORD_MAGNITUDE);
        c->desiredHeading = data[GUARD_HOLD_WORD_DIRECTION] & 0xFFFF;
    }
    return 0;
}

BHV_FRAME* Bhv_PushWalkThenStand(COURT_ACTOR* actor, float endDelay, float walkDelay)
{
    BHV_FRAME* frame = Bhv_Push(actor, &Bhv_WalkThenStand);
    // Both delays count from now, so walkDelay has to be the shorter for any standing to happen:
    // with 3 and 1 he walks for one second and stands for two.
    SetWordFloat(frame->data, WALK_STAND_WORD_END, Gameplay_GetTime() + endDelay);
    SetWordFloat(frame->data, WALK_STAND_WORD_WALK_END, Gameplay_GetTime() + walkDelay);
    return frame;
}

int32_t Bhv_WalkThenStandUpdate(COURT_ACTOR* actor, int32_t* data)
{
    const float now = Gameplay_GetTime();
    if (now > WordFloat(data, WALK_STAND_WORD_END)) return BHV_RESULT_POP;
    CONTROL_RECORD* c = actor->control;
    if (c == nullptr) return 0;
    // This is the bit Def_MoveToGuardSpot sets for a sprint, so it is dropped each frame along
    // with capping the speed.
    c->stateBits &= ~kButtonWalk;
    if (now < WordFloat(data, WALK_STAND_WORD_WALK_END)) {
        if (c->desiredSpeed > kWalkCap) c->desiredSpeed = kWalkCap;
    } else {
        c->desiredSpeed = 0.0f;
    }
    return 0;
}

int32_t Bhv_GuardInLivePlay(COURT_ACTOR* defender)
{
    if (defender == nullptr || Game_GetPhase() != PHASE_LIVE) return 0;
    BALL_RECORD* ball = Ball_GetGameBall();
    // In half court the receiver of a pass in flight is left as he is.
    if (GameSettings_IsHalfCourt() != 0 && ball != nullptr && ball->state == 5 && ball->passReceiver == defender) return 0;
    // The guard goes on before the chase, since starting it may clear the stack and would take the
    // chase with it.
    Bhv_StartGuarding(defender);
    if (ball != nullptr && (ball->state == 0 || ball->state == 2 || ball->state == 7)) Bhv_ChaseGameBall(defender, 5);
    return 1;
}

int32_t Bhv_IsRunningDefence(COURT_ACTOR* player)
{
    const BHV_STACK* stack = Bhv_GetStack(player);
    if (stack == nullptr) return 0;
    for (int32_t i = 0; i < stack->depth; ++i) {
        const BHV_STATE* state = stack->frames[i].state;
        if (state != nullptr && (state->flags & BHV_FLAG_DEFENDER_JOB) != 0) return 1;
    }
    return 0;
}

// Answers whether defence was running before the call, so 0 covers both a guard just started and a
// player without a stack.
int32_t Bhv_EnsureDefence(COURT_ACTOR* player)
{
    if (player == nullptr || Bhv_GetStack(player) == nullptr) return 0;
    if (Bhv_IsRunningDefence(player)) return 1;
    Bhv_StartGuarding(player);
    return 0;
}

// Needs the guard in place already: the hold is itself a defender job, so a later
// Bhv_EnsureDefence would be satisfied by it and leave nothing beneath to resume.
void Bhv_StartDefenceDelayed(COURT_ACTOR* player, float delay)
{
    if (player == nullptr || Bhv_GetStack(player) == nullptr) return;
    Bhv_PushGuardHold(player, delay);
}

void Bhv_StartGuard(COURT_ACTOR* defender, float delay)
{
    if (defender == nullptr || Bhv_GetStack(defender) == nullptr) return;
    if (defender->control != nullptr && defender->control->controllerIndex >= 0) return;
    // A guard started afresh waits out his reaction delay first; one already guarding goes on.
    if (!Bhv_EnsureDefence(defender) && delay > 0.0f) Bhv_StartDefenceDelayed(defender, delay);
}

void Bhv_ResetDefence(COURT_ACTOR* defender)
{
    if (defender == nullptr || Bhv_GetStack(defender) == nullptr) return;
    // Clearing first is what forces a fresh guard frame; with a job still on top Bhv_StartGuarding
    // would keep the old one.
    Bhv_ClearAll(defender);
    Bhv_StartGuarding(defender);
}

void Def_ChooseDefault(COURT_ACTOR* actor, int32_t withDelay)
{
    if (actor == nullptr || (actor->flags & 0x3u) != 0) return;
    // Must be read before Bhv_StartGuarding, after which it would be true for anyone; it decides
    // whether a hold follows.
    const bool hadJob = Bhv_HasDefenderJob(actor) != 0;
    if (!hadJob && Game_GetPhase() == PHASE_DEAD_BALL) {
        if (CONTROL_RECORD* c = actor->control) {
            c->flags |= kModeStill;
            c->desiredSpeed = 0.0f;
            c->stateBits = 0;
        }
    }
    Bhv_StartGuarding(actor);
    if (withDelay == 0 || hadJob) return;
    float delay;
    if (Ball_GetHolder(Ball_GetGameBall()) != nullptr && Defense_GetMatchup(actor) == Ball_GetHolder(Ball_GetGameBall())) {
        delay = kHolderHoldDelay;
    } else {
        // Entry 3 gives 0.3 seconds, held for 0.45, or 0.6 with one of the model flags set; the
        // next defender gets entry 4, and entry 12 wraps to 0.
        delay = kHoldDelays[g_nextDelay];
        g_nextDelay = (g_nextDelay + 1) % 13;
        const uint32_t model = actor->instance != nullptr ? actor->instance->clipAttribute : 0u;
        delay *= (model & kModelFlags70) != 0 ? 2.0f : 1.5f;
    }
    Bhv_PushGuardHold(actor, delay);
}
