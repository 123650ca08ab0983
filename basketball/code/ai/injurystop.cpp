/*
 * Directs the players on the court while the game is stopped for an injury.
 * Bhv_StartInjuryStoppage runs once per injury and pushes behaviour frames: one for the injured
 * player, a gather frame for each other team player, and above that a face step that halts him
 * first. If the injured player can walk, the chosen teammates get an attendant frame on top. Apart
 * from the injured player's own, these behaviours pop themselves once the phase is no longer
 * PHASE_INJURY. Bhv_InjuryExit undoes the control changes made at the push.
 */
#include "basketball/code/ai/injurystop.h"
#include "basketball/code/gametimer.h"

#include "basketball/code/ai/ballplace.h"
#include "basketball/code/ai/ceremony_local.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/emotionmove.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/injury.h"
#include "basketball/code/ai/stepmove.h"
#include "basketball/code/ai/steering.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/ai/injury.h"

using namespace ceremony;

namespace {

// Word indices into a frame's data, with a separate layout for each behaviour: GT for gathering,
// FS for the face step, AT for the attendant. Times are stored as floats in these integer words.
// The attendant's target vector fills words 0 to 3, which is why the next index is 4.
enum : int32_t {
    GT_IN_PLACE = 0,
    GT_NEXT_REACTION = 1,
    GT_TEAMMATE = 2,
    FS_START = 2,
    AT_TARGET = 0,
    AT_WORD = 4,
    AT_REPLAN = 5,
};

constexpr uint32_t kModeInjury = 0x20;
constexpr float kInPlaceDrift = 152.4f;

bool g_startDone;

COURT_ACTOR* Injured() { return Injury_GetInjuredActor(); }

// True only for a type that rules out playing on. Without a game record or a valid type he counts
// as able to walk.
bool StaysDown(COURT_ACTOR* injured)
{
    const PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(injured);
    const INJURY_TYPE_ROW* row = r != nullptr ? Injury_GetTypeRow(GamePlayer_GetInjuryType(r)) : nullptr;
    return row != nullptr && row->continues == 0;
}

// Marks the actor as taken over and wipes his current speed and state bits, so that an earlier
// movement order does not carry on. Bhv_InjuryExit clears the mark.
void TakeControl(COURT_ACTOR* a)
{
    if (CONTROL_RECORD* c = a->control) {
        c->flags |= kModeInjury;
        c->desiredSpeed = 0.0f;
        c->stateBits = 0;
    }
}

void DropBall(COURT_ACTOR* a)
{
    if (!Holds(a)) return;
    BALL_RECORD* b = GameBall();
    Ball_Release(b, BALL_STATE_DROPPED);
    Ball_Stop(b);
}

// Zeroes the frame's data after the push, so callers need to set only the words that do not start
// at 0. A gatherer, for instance, starts as not yet in place.
BHV_FRAME* PushFresh(COURT_ACTOR* a, const BHV_STATE* s)
{
    BHV_FRAME* f = Bhv_Push(a, s);
    std::memset(f->data, 0, sizeof(f->data));
    return f;
}

}  // namespace

const BHV_STATE Bhv_InjuredPlayer = {Bhv_InjuredPlayerUpdate, Bhv_InjuryExit, 0, &Bhv_InjuredPlayer};
const BHV_STATE Bhv_InjuryTeammate = {Bhv_InjuryGatherUpdate, Bhv_InjuryExit, 0, &Bhv_InjuryTeammate};
const BHV_STATE Bhv_InjuryOpponent = {Bhv_InjuryGatherUpdate, Bhv_InjuryExit, 0, &Bhv_InjuryOpponent};
// Has no exit function because it lies on top of a gather or attendant frame, which still needs
// the injury flag and the disabled pickup when this one pops.
const BHV_STATE Bhv_InjuryFaceStep = {Bhv_InjuryFaceStepUpdate, nullptr, 0, &Bhv_InjuryFaceStep};
const BHV_STATE Bhv_InjuryAttendant = {Bhv_InjuryAttendantUpdate, Bhv_InjuryExit, 0, &Bhv_InjuryAttendant};

// Must run for every new injury, since g_startDone blocks a second set-up.
void Bhv_ResetInjuryStoppage() { g_startDone = false; }
void Injury_ClearStartDone() { g_startDone = false; }
int32_t Bhv_IsInjuryStartDone() { return g_startDone ? 1 : 0; }

int32_t Bhv_IsInInjuryState(COURT_ACTOR* a)
{
    for (const BHV_STATE* s : {&Bhv_InjuredPlayer, &Bhv_InjuryTeammate, &Bhv_InjuryOpponent, &Bhv_InjuryFaceStep, &Bhv_InjuryAttendant})
        if (FrameOn(a, s) != nullptr) return 1;
    return 0;
}

void Bhv_PushInjured(COURT_ACTOR* a)
{
    if (a == nullptr || a->behaviours == nullptr) return;
    TakeControl(a);
    DropBall(a);
    Bhv_SetPickupArmed(a->behaviours, 0);
    PushFresh(a, &Bhv_InjuredPlayer);
}

void Bhv_PushInjuryGather(COURT_ACTOR* a)
{
    COURT_ACTOR* injured = Injured();
    if (a == nullptr || a->behaviours == nullptr || injured == nullptr) return;
    TakeControl(a);
    const bool mate = a->team == injured->team;
    BHV_FRAME* f = PushFresh(a, mate ? &Bhv_InjuryTeammate : &Bhv_InjuryOpponent);
    // A time already past, so his first reaction can come as soon as he is in place and facing the
    // injured player.
    F(f->data, GT_NEXT_REACTION) = -1.0f;
    f->data[GT_TEAMMATE] = mate ? 1 : 0;
}

// Push it after the behaviour it should delay: it works from the top of the stack and pops itself
// when done.
void Bhv_PushInjuryFaceStep(COURT_ACTOR* a, float delay)
{
    if (a == nullptr || a->behaviours == nullptr) return;
    TakeControl(a);
    BHV_FRAME* f = PushFresh(a, &Bhv_InjuryFaceStep);
    F(f->data, FS_START) = Gameplay_GetTime() + delay;
}

void Bhv_SendInjuryAttendants(COURT_ACTOR* injured)
{
    const int32_t n = Injury_PlanScene(injured);
    for (int32_t i = 0; i < n; ++i) {
        VECTOR4 target{};
        int32_t word = 0;
        COURT_ACTOR* a = Injury_GetSceneActor(i, &target, &word);
        if (a == nullptr || a == injured || a->behaviours == nullptr) continue;
        // Drops a face step that is still waiting, so that its delay does not hold the attendant
        // up. A new one without delay is pushed above the attendant frame below.
        if (OnTop(a, &Bhv_InjuryFaceStep)) Bhv_Pop(a);
        BHV_FRAME* f = PushFresh(a, &Bhv_InjuryAttendant);
        V(f->data, AT_TARGET) = target;
        f->data[AT_WORD] = word;
        F(f->data, AT_REPLAN) = Gameplay_GetTime() + 1.0f;
        TakeControl(a);
        Bhv_PushInjuryFaceStep(a, 0.0f);
    }
}

void Bhv_StartInjuryStoppage()
{
    COURT_ACTOR* injured = Injured();
    if (Phase() != PHASE_INJURY || injured == nullptr || g_startDone) return;
    g_startDone = true;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        if (!IsTeamPlayer(a) || Bhv_IsInInjuryState(a)) continue;
        if (a == injured) {
            Bhv_PushInjured(a);
            continue;
        }
        Bhv_PushInjuryGather(a);
        // The varying delay keeps the players from all stopping at the same moment.
        Bhv_PushInjuryFaceStep(a, 0.5f + 3.0f * Uniform());
    }
    // Must follow the loop: the loop skips actors already in an injury state, so attendants sent
    // earlier would have no gather frame underneath to fall back to.
    if (!StaysDown(injured)) Bhv_SendInjuryAttendants(injured);
}

// Returns 1 with a point to walk to, or 0 with his own position when he may stay. A far teammate
// heads for the injured player, while a far opponent stays where he is. Anyone too close moves
// straight away: with the injured at x = 0 and the actor at x = 50, the target is x = 100, twice
// the distance.
int32_t Bhv_InjuryGatherTarget(COURT_ACTOR* a, COURT_ACTOR* injured, int32_t teammate, VECTOR4* out)
{
    const VECTOR4 me = Pos(a);
    const VECTOR4 him = Pos(injured);
    const float d = DistXZ(me, him);
    *out = me;
    if (d > INJURY_GATHER_FAR && teammate) {
        *out = him;
        return 1;
    }
    if (d < INJURY_GATHER_NEAR) {
        *out = VECTOR4{me.x + (me.x - him.x), 0.0f, me.z + (me.z - him.z), 1.0f};
        return 1;
    }
    return 0;
}

// Returns 0 on every path, so the frame never ends itself. A player who stays down is only steered
// when he lies too far off the court; one who can walk heads for a point on his own team's side,
// chosen by the sign of z.
int32_t Bhv_InjuredPlayerUpdate(COURT_ACTOR* a, int32_t*)
{
    ClearButtons(a, 0x1u);
    if (StaysDown(a)) {
        const VECTOR4 p = Pos(a);
        if (!Play_IsOnCourt(&p, -304.8f)) {
            VECTOR4 back = p;
            Play_ClampToCourt(&back, 609.6f);
            Bhv_SteerToPoint(a, &back, 1.0f, 0.0f, 1);
        } else {
            StopStick(a);
        }
        return 0;
    }
    const VECTOR4 bench{762.0f, 0.0f, a->team == TeamAI_GetHomeRecord() ? -914.4f : 914.4f, 1.0f};
    Bhv_SteerToPoint(a, &bench, 1.0f, 0.0f, 1);
    return 0;
}

int32_t Bhv_InjuryGatherUpdate(COURT_ACTOR* a, int32_t* d)
{
    COURT_ACTOR* injured = Injured();
    if (Phase() != PHASE_INJURY || injured == nullptr) return BHV_RESULT_POP;
    SetActivity(a, 6);
    ClearButtons(a, 0x1u);
    // Repeated on every update, so a player who comes to hold the ball during the stoppage lets go
    // of it again.
    DropBall(a);
    Bhv_SetPickupArmed(a->behaviours, 0);
    const float dist = DistXZ(Pos(a), Pos(injured));
    if (d[GT_IN_PLACE] != 0) {
        StopStick(a);
        // He stays unless he is pushed well off where he stood still.
        d[GT_IN_PLACE] = dist > kInPlaceDrift ? 1 : 0;
        const int32_t toward = AngleTo(Pos(a), Pos(injured));
        // Reacts only when the wait is over and he is turned towards the injured player. The next
        // wait is then drawn between 1 and 5 seconds.
        if (Gameplay_GetTime() >= F(d, GT_NEXT_REACTION) && AbsGap(Facing(a), toward) < 3641) {
            Emotion_TryStartReaction(a);
            F(d, GT_NEXT_REACTION) = Gameplay_GetTime() + Range(1.0f, 5.0f);
        }
        return 0;
    }
    VECTOR4 target{};
    if (!Bhv_InjuryGatherTarget(a, injured, d[GT_TEAMMATE], &target)) {
        d[GT_IN_PLACE] = 1;
        StopStick(a);
        return 0;
    }
    Bhv_SteerToPoint(a, &target, 0.5f, 0.0f, 1);
    return 0;
}

// Brings a moving player to a halt that ends facing the injured player. It waits for the start
// time, but a player outside the court margin goes on at once.
int32_t Bhv_InjuryFaceStepUpdate(COURT_ACTOR* a, int32_t* d)
{
    COURT_ACTOR* injured = Injured();
    if (Phase() != PHASE_INJURY || injured == nullptr) return BHV_RESULT_POP;
    DropBall(a);
    Bhv_SetPickupArmed(a->behaviours, 0);
    const VECTOR4 p = Pos(a);
    if (Gameplay_GetTime() < F(d, FS_START) && Play_IsOnCourt(&p, -152.4f)) return 0;
    if (a->moveState != nullptr && a->moveState->current == &MoveDesc_Emotion) Mvs_StandActor(a);
    const uint32_t cls = MotionClass(a);
    if ((cls & 0x10u) != 0) return BHV_RESULT_POP | BHV_RESULT_RERUN;
    // The motion class sets the length of the stopping step. Class bit 0x10 has already returned
    // above, so here the first mask matches only through 0x20 or 0x40.
    const float step = (cls & 0x70u) != 0 ? 60.96f : (cls & 0x380u) != 0 ? 152.4f : 0.0f;
    if (step > 0.0f && a->motion != nullptr) {
        const VECTOR4 v = a->motion->current.velocity;
        const float len = std::sqrt(v.x * v.x + v.z * v.z);
        // Avoids dividing by zero for an actor who is not moving. With velocity (3, 4) the length
        // is 5, and a step of 60.96 ends 36.576 further in x and 48.768 in z.
        if (len > 0.0f) {
            const VECTOR4 to{p.x + v.x / len * step, 0.0f, p.z + v.z / len * step, 1.0f};
            Mvs_StartStepToPoint(a, &to, AngleTo(to, Pos(injured)));
        }
    }
    return BHV_RESULT_POP | BHV_RESULT_RERUN;
}

int32_t Bhv_InjuryAttendantUpdate(COURT_ACTOR* a, int32_t* d)
{
    COURT_ACTOR* injured = Injured();
    if (Phase() != PHASE_INJURY || injured == nullptr) return BHV_RESULT_POP;
    DropBall(a);
    Bhv_SetPickupArmed(a->behaviours, 0);
    ClearButtons(a, 0x1u);
    SetMoveFlags(a, 0x200u | 0x8000000u);
    VECTOR4 target = V(d, AT_TARGET);
    SetActivity(a, DistXZ(Pos(a), target) < 304.8f ? 8 : 6);
    // Once a second the plan is made again and he looks himself up in it, because the injured
    // player is walking and the places move with him.
    if (Gameplay_GetTime() >= F(d, AT_REPLAN)) {
        bool placed = false;
        const int32_t n = Injury_PlanScene(injured);
        for (int32_t i = 0; i < n && !placed; ++i) {
            VECTOR4 t{};
            int32_t word = 0;
            if (Injury_GetSceneActor(i, &t, &word) == a) {
                V(d, AT_TARGET) = target = t;
                placed = true;
            }
        }
        // Other teammates are nearer now, so he gives up the role.
        if (!placed) return BHV_RESULT_POP;
        F(d, AT_REPLAN) = Gameplay_GetTime() + 1.0f;
    }
    Bhv_SteerToPoint(a, &target, 0.5f, 0.0f, 1);
    return 0;
}

// Shared by every injury behaviour except the face step. It re-arms the ball pickup, drops the
// injury flag and resets the activity.
void Bhv_InjuryExit(COURT_ACTOR* a, int32_t*)
{
    if (a->behaviours != nullptr) Bhv_SetPickupArmed(a->behaviours, 1);
    if (a->control != nullptr) a->control->flags &= ~kModeInjury;
    SetActivity(a, 0);
}
