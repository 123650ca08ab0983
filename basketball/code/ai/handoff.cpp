/*
 * Keeps a ball holder at the job of giving his ball to a chosen partner, through two behaviour
 * states whose data lives in the actor's stack frame. A push function fills the frame, then the
 * state's update works the control record by stick, button or speed until it can request action
 * 107. Making that request doesn't pop the frame: it goes once the actor no longer holds the
 * object, the partner is lost or the hand-over has become stale. Bhv_GetPassTarget reads the
 * receiver from the same frames.
 */
#include "basketball/code/ai/handoff.h"

#include <cmath>
#include <cstdlib>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/refbehave.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anminstance.h"

namespace {

constexpr uint32_t kKindHandOver = 0x17;
constexpr uint32_t kModeHandOff = 0x2000;
constexpr uint32_t kButtonTurn = 0x40;
constexpr uint32_t kAirOrContact = 0x380;
constexpr int32_t kQuarterTurn = 0x4000;
constexpr int32_t kHalfTurn = 0x8000;

bool TeamPlayer(const COURT_ACTOR* a) { return a->kind == ACTOR_KIND_PLAYER && a->team != nullptr; }

// The signed shortest turn from b to a, where the 16-bit wrap keeps the result right across zero.
// For a = 0x1000 and b = 0xF000 the plain difference is -57344, which wraps to 8192, an eighth of
// a turn.
int32_t Gap(int32_t a, int32_t b) { return static_cast<int16_t>(static_cast<uint16_t>(a - b)); }

int32_t FacingOf(const COURT_ACTOR* a) { return a->motion != nullptr ? a->motion->current.facing : 0; }

VECTOR4 FloorOf(const COURT_ACTOR* a)
{
    VECTOR4 p{};
    Actor_GetFloorPosition(a, &p);
    return p;
}

bool InAirOrContact(const COURT_ACTOR* a) { return a->instance != nullptr && (a->instance->flags & kAirOrContact) != 0; }

// The ball handed over: the partner can take it when his move is free and his hands are empty.
bool ReadyToReceive(const COURT_ACTOR* partner)
{
    if (Actor_GetHeldBall(partner) != nullptr) return false;
    return partner->moveState == nullptr || (partner->moveState->lock & MOVE_LOCK_LOCKED) == 0;
}

void Turn(CONTROL_RECORD* c, int32_t direction)
{
    Ctrl_SetStick(c, direction, 1.0f);
    c->stateBits |= kButtonTurn;
}

void HandOver(COURT_ACTOR* actor, CONTROL_RECORD* c)
{
    c->requestedMove = ACTION_HAND_OVER;
    if (c->notify != nullptr) c->notify(actor, ACTION_HAND_OVER);
}

bool Live() { return Game_GetPhase() == PHASE_LIVE; }

// A hand-over to an official pushed in a dead ball and left under other states is stale once play
// is live: a player who gets the ball then must not give it to the referee.
bool StaleForOfficial(const COURT_ACTOR* partner, int32_t deadBall) { return deadBall != 0 && partner->kind == ACTOR_KIND_REFEREE && Live(); }

template <typename T> T* Frame(int32_t* data) { return reinterpret_cast<T*>(data); }

BHV_FRAME* FrameOn(COURT_ACTOR* actor, const BHV_STATE* state) { return actor != nullptr ? Bhv_Find(Bhv_GetStack(actor), state) : nullptr; }

}  // namespace

const BHV_STATE Bhv_HandBallTo = {Bhv_HandBallToUpdate, Bhv_HandBallToExit, 0, &Bhv_HandBallTo};
const BHV_STATE Bhv_ReceiveHandOff = {Bhv_ReceiveHandOffUpdate, nullptr, 0, &Bhv_ReceiveHandOff};

COURT_ACTOR* Actor_FindById(int32_t id)
{
    // The count bounds the walk, so a list that loops back on itself still ends in null.
    int32_t guard = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr && guard < 4 * BHV_STACK_COUNT; a = a->nextActor, ++guard)
        if (a->id == id) return a;
    return nullptr;
}

int32_t Bhv_PushHandBallTo(COURT_ACTOR* actor, COURT_ACTOR* partner, BALL_RECORD* object)
{
    if (actor == nullptr || Bhv_GetStack(actor) == nullptr) return 0;
    // With the state already on top its frame is kept: a different partner or object passed now is
    // ignored, and the answer is still 1.
    if (Bhv_IsCurrent(Bhv_GetStack(actor), &Bhv_HandBallTo)) return 1;
    HAND_BALL_FRAME* f = Frame<HAND_BALL_FRAME>(Bhv_Push(actor, &Bhv_HandBallTo)->data);
    f->partner = partner;
    f->object = object;
    // Fixed at the push, because StaleForOfficial must later tell a hand-over begun in a dead ball
    // from one begun in live play.
    f->deadBall = Live() ? 0 : 1;
    f->detourStart = -1.0f;
    return 1;
}

int32_t Bhv_PushHandGameBallTo(COURT_ACTOR* actor, COURT_ACTOR* partner) { return Bhv_PushHandBallTo(actor, partner, Ball_GetGameBall()); }

int32_t Bhv_PushReceiveHandOff(COURT_ACTOR* actor, int32_t partnerId, BALL_RECORD* object)
{
    if (actor == nullptr || Bhv_GetStack(actor) == nullptr) return 0;
    if (Bhv_IsCurrent(Bhv_GetStack(actor), &Bhv_ReceiveHandOff)) return 1;
    RECEIVE_HAND_OFF_FRAME* f = Frame<RECEIVE_HAND_OFF_FRAME>(Bhv_Push(actor, &Bhv_ReceiveHandOff)->data);
    f->object = object;
    f->partnerId = partnerId;
    f->deadBall = Live() ? 0 : 1;
    return 1;
}

int32_t Bhv_IsHandingBall(COURT_ACTOR* actor) { return FrameOn(actor, &Bhv_HandBallTo) != nullptr ? 1 : 0; }

COURT_ACTOR* Bhv_GetHandOffPartner(COURT_ACTOR* actor)
{
    // Searches the whole stack, so a hand-off covered by another behaviour still counts;
    // Bhv_GetPassTarget looks at the top frame alone.
    if (BHV_FRAME* hand = FrameOn(actor, &Bhv_HandBallTo)) return Frame<HAND_BALL_FRAME>(hand->data)->partner;
    if (BHV_FRAME* receive = FrameOn(actor, &Bhv_ReceiveHandOff)) return Actor_FindById(Frame<RECEIVE_HAND_OFF_FRAME>(receive->data)->partnerId);
    return nullptr;
}

COURT_ACTOR* Bhv_GetPassTarget(COURT_ACTOR* actor)
{
    const BHV_FRAME* top = actor != nullptr && Bhv_GetStack(actor) != nullptr ? Bhv_GetTop(Bhv_GetStack(actor)) : nullptr;
    if (top == nullptr) return nullptr;
    // A dead ball's hand-over to an official is no pass once play is live, though its frame has not
    // been popped yet: the inbound's catcher once threw the live ball to the referee.
    if (top->state == &Bhv_HandBallTo) {
        const HAND_BALL_FRAME* f = Frame<HAND_BALL_FRAME>(const_cast<int32_t*>(top->data));
        return f->partner != nullptr && StaleForOfficial(f->partner, f->deadBall) ? nullptr : f->partner;
    }
    if (top->state == &Bhv_ReceiveHandOff) {
        const RECEIVE_HAND_OFF_FRAME* f = Frame<RECEIVE_HAND_OFF_FRAME>(const_cast<int32_t*>(top->data));
        COURT_ACTOR* partner = Actor_FindById(f->partnerId);
        return partner != nullptr && StaleForOfficial(partner, f->deadBall) ? nullptr : partner;
    }
    return nullptr;
}

// Splits the other actor's offset from the ball into a part along the line to the partner and a
// part across it. With the ball at (0, 0), the partner at (0, 500) and the other at (100, 200),
// along is 200, within 0 to 408.56, and across is 100, within 152.4, so he is in the way.
int32_t Bhv_IsOnBallLine(const COURT_ACTOR* other, const VECTOR4* ball, const VECTOR4* partner)
{
    const float lx = partner->x - ball->x, lz = partner->z - ball->z;
    const float length = std::hypot(lx, lz);
    // Coinciding points give no direction to divide by. A line shorter than 91.44 has no blocker
    // either, since the upper limit for along turns negative.
    if (!(length > 0.0f)) return 0;
    const VECTOR4 p = FloorOf(other);
    const float ox = p.x - ball->x, oz = p.z - ball->z;
    const float along = (ox * lx + oz * lz) / length;
    if (along < 0.0f || along > length - HAND_OFF_LINE_SHORT) return 0;
    return std::fabs(ox * lz - oz * lx) / length <= HAND_OFF_LINE_WIDTH ? 1 : 0;
}

int32_t Bhv_HandBallToUpdate(COURT_ACTOR* actor, int32_t* data)
{
    HAND_BALL_FRAME* f = Frame<HAND_BALL_FRAME>(data);
    // Tested before the holder check: the ball may leave his hands during the move, and popping
    // then would end the behaviour in mid-move.
    if (Move_ActorKind(actor) == kKindHandOver) return 0;
    COURT_ACTOR* partner = f->partner;
    if (f->object == nullptr || f->object->holder != actor || partner == nullptr || partner == actor) return BHV_RESULT_POP;
    if (StaleForOfficial(partner, f->deadBall)) return BHV_RESULT_POP;
    CONTROL_RECORD* c = actor->control;
    if (c == nullptr) return 0;
    const bool inbound = Game_GetPhase() == PHASE_DEAD_BALL;
    // For a referee in a dead ball, the turn tests and the detour below measure against
    // Ref_GetFacing instead of the direction to the partner.
    const int32_t a = actor->kind == ACTOR_KIND_REFEREE && inbound ? Ref_GetFacing(actor) : Actor_GetAngleToActor(actor, partner);
    const int32_t facing = FacingOf(actor);
    if (!TeamPlayer(actor)) {
        const VECTOR4 to = FloorOf(partner);
        const float away = Actor_GetDistToActor(actor, partner);
        if (away > HAND_OFF_WALK_BEYOND) {
            Bhv_SteerToPoint(actor, &to, 1.0f, 0.0f, 1);
            return 0;
        }
        // Players who stand their ground can keep a walk round them going for ever: after a while
        // he hands the ball over from where he is.
        const bool mayDetour = f->detourStart < 0.0f || TimerRoot_Get()->time - f->detourStart < HAND_OFF_DETOUR_LIMIT;
        // Past the time limit, out of bounds or with a ball lacking physics, the blocker search is
        // skipped and only the quarter-turn test comes before the hand-over.
        if (mayDetour && Actor_IsInBounds(actor) != 0 && f->object->physics != nullptr) {
            const VECTOR4 ball = f->object->physics->position;
            int32_t guard = 0;
            for (COURT_ACTOR* o = Actor_GetAllActors(); o != nullptr && guard < 4 * BHV_STACK_COUNT; o = o->nextActor, ++guard) {
                if (o == actor || o == partner || o->motion == nullptr || Bhv_IsOnBallLine(o, &ball, &to) == 0) continue;
                if (!InAirOrContact(o)) {
                    // The sign picks the side of the detour. By default it follows the way he
                    // already faces, which helps keep the choice steady between updates; with an
                    // inbounder it takes him further from the inbounder's bearing as seen from the
                    // partner.
                    int32_t side = Gap(a, facing);
                    COURT_ACTOR* inbounder = inbound ? Ctrl_GetInbounder() : nullptr;
                    if (inbounder != nullptr)
                        side = Gap(Actor_GetAngleToActor(partner, actor), Actor_GetAngleToActor(partner, inbounder));
                    // Half a turn added to a points from the partner back to the actor. With a = 0
                    // and 800 between them, the detour point lies 600 from the partner, 30 degrees
                    // round from that line.
                    const ANGLE16 around = static_cast<ANGLE16>(a + kHalfTurn + (side >= 1 ? HAND_OFF_DETOUR_TURN : -HAND_OFF_DETOUR_TURN));
                    const float reach = HAND_OFF_DETOUR_SHARE * away;
                    const VECTOR4 detour{to.x + Math_SinAngle16(around) * reach, 0.0f, to.z + Math_CosAngle16(around) * reach, 1.0f};
                    // Set once and not reset while the frame lives, so the limit covers all
                    // detours together.
                    if (f->detourStart < 0.0f) f->detourStart = TimerRoot_Get()->time;
                    Bhv_SteerToPoint(actor, &detour, 1.0f, 0.0f, 1);
                    return 0;
                }
                // A blocker in the air or in contact isn't walked round: the actor turns if he is
                // more than 30 degrees off, otherwise the search goes on to the next one.
                if (std::abs(Gap(a, facing)) > HAND_OFF_DETOUR_TURN) {
                    Turn(c, a);
                    return 0;
                }
            }
        }
        if (std::abs(Gap(a, facing)) > kQuarterTurn) {
            Turn(c, a);
            return 0;
        }
    }
    if (ReadyToReceive(partner)) {
        HandOver(actor, c);
    } else {
        // Stands still and tries again on the next update while the partner's hands or move are
        // busy.
        c->desiredSpeed = 0.0f;
    }
    return 0;
}

void Bhv_HandBallToExit(COURT_ACTOR* actor, int32_t*)
{
    if (actor->control != nullptr) actor->control->flags &= ~kModeHandOff;
}

// Despite the name, the actor is the holder here and gives the ball away. The partner is looked up
// by id on each update, so one who has left the actor list ends the state. There is no walking: an
// actor who isn't a team player only turns until the partner is within a quarter turn.
int32_t Bhv_ReceiveHandOffUpdate(COURT_ACTOR* actor, int32_t* data)
{
    RECEIVE_HAND_OFF_FRAME* f = Frame<RECEIVE_HAND_OFF_FRAME>(data);
    COURT_ACTOR* partner = Actor_FindById(f->partnerId);
    if (f->object == nullptr || f->object->holder != actor || partner == nullptr || partner == actor || StaleForOfficial(partner, f->deadBall))
        return BHV_RESULT_POP;
    CONTROL_RECORD* c = actor->control;
    if (c == nullptr) return 0;
    const int32_t toPartner = Actor_GetAngleToActor(actor, partner);
    if (!TeamPlayer(actor) && std::abs(Gap(toPartner, FacingOf(actor))) > kQuarterTurn) {
        Turn(c, toPartner);
        return 0;
    }
    HandOver(actor, c);
    return 0;
}
