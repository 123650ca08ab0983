/*
 * Steps the move state of the on-court players once per frame, then that of the other actors.
 * Ball, contact and collision updates run ahead of the first player, so each player is stepped
 * against their results. Both passes call the actor's kind callback, test the feet, update the
 * move and advance the stick timers, in that order. The remaining functions read or change the
 * same MOVE_STATE between steps: dribble and hand flags, timed marks, root offsets and facing.
 * Ball loss and player contact are handled here too, and the last player to lose the ball is
 * remembered in g_frame.
 */
#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/contact.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/doubleteam.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/alleyoop.h"
#include "basketball/code/ai/ballgrab.h"
#include "basketball/code/ai/saveball.h"
#include "basketball/code/ai/blockmove.h"
#include "basketball/code/ai/divemove.h"
#include "basketball/code/ai/contactgraph.h"
#include "basketball/code/ai/whistles.h"
#include "basketball/code/ai/stumble.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/ambientmove.h"
#include "basketball/code/ai/baselinemove.h"
#include "basketball/code/ai/cameraman.h"
#include "basketball/code/ai/idlestance.h"
#include "basketball/code/ai/boxout.h"
#include "basketball/code/ai/screenmove.h"
#include "basketball/code/ai/sideactor.h"
#include "basketball/code/ai/waitmove.h"
#include "basketball/code/ai/courtcollide.h"
#include "basketball/code/ai/movetests.h"
#include "basketball/code/ai/locomove.h"
#include "basketball/code/ai/lockon.h"
#include "basketball/code/ai/bump.h"
#include "basketball/code/ai/stealexposure.h"
#include "basketball/code/ai/passreceiver.h"
#include "basketball/code/ai/standmove.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmclip.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/drill.h"

namespace {

// Test builds check every kept foot test against the joints.
#ifdef HOOP_TEST_BUILD
bool g_verifyFootTest = true;
#else
bool g_verifyFootTest = false;
#endif

// The gap between the two heights keeps a foot near either one from flickering between up and
// down.
constexpr float kFootUpHeight = 15.0f;    // a down foot lifts at this height
constexpr float kFootDownHeight = 12.0f;  // an up foot lands at this height
constexpr float kRecentMarkLife = 6.0f;
constexpr float kAnimStateLinger = 0.15f;
constexpr uint32_t kNoAutoBlockDrill = 0x20000000;
// Stands for no mark time. Adding the mark life to it still gives a value no game time exceeds.
constexpr float kNone = std::numeric_limits<float>::max();
constexpr int32_t kRingLimit = 64;  // more players than any ring holds: a broken ring stops here

constexpr uint32_t kAnkleBreakerKind = 0x0A;
constexpr float kLooseBallTopSpeed = 1828.8f;  // 60 ft/s

// The pointer is borrowed, and only Mvs_ResetFrameState empties it, so it must be reset before the
// actors it may point at go away.
struct MOVE_FRAME_STATE {
    COURT_ACTOR* lastBallLoser;
};
MOVE_FRAME_STATE g_frame;

// Bounds the index Mvs_SetActorKind looks up. A null entry is valid and means the kind has no
// callback per frame.
constexpr int32_t kKinds = 12;
// Kinds 10 and 11 belong to the special modes, whose files give no callback yet.
constexpr MOVE_HANDLER kKindCallbacks[kKinds] = {
    nullptr, nullptr, Mvs_SelectStandMotionTable, Mvs_ChooseStanceMotionTable, SideActor_FrameCallback,
    CornerActor_FrameCallback, Mvs_SelectBaselineMotionTable, Mvs_SelectKind7Motion,
    Mvs_SelectCameramanMotionTable, Mvs_SelectKind9Motion, nullptr, nullptr,
};
static_assert(sizeof(kKindCallbacks) / sizeof(kKindCallbacks[0]) == kKinds);

// The two moves that take a stand request while they run: a player's two locomotion moves.
bool AcceptsRequests(const MOVE_DESCRIPTOR* d) { return d == &MoveDesc_Locomotion || d == &MoveDesc_OffBallLocomotion; }

// Clears before it sets, so a bit named in both masks ends up set. The upper 32 bits of moveFlags
// pass through untouched, and a flag living there cannot be changed through this function.
void SetLowFlags(MOVE_STATE* ms, uint32_t set, uint32_t clear)
{
    const uint64_t high = ms->moveFlags & 0xFFFFFFFF00000000ull;
    uint32_t low = static_cast<uint32_t>(ms->moveFlags);
    low = (low & ~clear) | set;
    ms->moveFlags = high | low;
}

// A mask of several bits counts as present when any one of them is set.
bool HasFlag(const COURT_ACTOR* actor, uint64_t bit)
{
    return actor != nullptr && actor->moveState != nullptr && (actor->moveState->moveFlags & bit) != 0;
}

// animStateEntryTime holds the time the current run of animation states began, with -1 for none.
// Mvs_GetAnimFlagAge relies on that sentinel.
void StepAnimStateTimer(MOVE_STATE* ms, const COURT_ACTOR* actor, float now, float dt)
{
    const bool inState = actor->instance != nullptr && (actor->instance->flags & MOVE_ANIM_STATE_FLAGS) != 0;
    if (inState) {
        ms->timeOutsideAnimStates = 0.0f;
        // Written only from the sentinel, so a run that goes on, or resumes before the entry was
        // dropped, keeps its first time.
        if (ms->animStateEntryTime <= -1.0f) ms->animStateEntryTime = now;
    } else {
        ms->timeOutsideAnimStates += dt;
        // The linger counts from entry, not from leaving. Entered at 10.0 and left at 10.1, the
        // entry lasts until just past 10.15; left at 11.0, it is dropped on the first frame
        // outside.
        if (now - ms->animStateEntryTime > kAnimStateLinger) ms->animStateEntryTime = -1.0f;
    }
}

// An actor without a control record counts as having the stick at rest.
void StepStickTimers(MOVE_STATE* ms, const COURT_ACTOR* actor, float dt)
{
    const float stick = actor->control != nullptr ? actor->control->desiredSpeed : 0.0f;
    float* t = ms->inputTimers;  // pushed, idle, idle with the ball
    if (stick > 0.0f) {
        t[0] += dt;
        t[1] = t[2] = 0.0f;
    } else {
        t[0] = 0.0f;
        t[1] += dt;
        // Losing the ball restarts this timer while the plain idle timer runs on, so after 2
        // seconds idle with the ball for only the last 0.5, the two read 2.0 and 0.5.
        t[2] = Actor_GetHeldBall(actor) != nullptr ? t[2] + dt : 0.0f;
    }
}

// The foot test reads the joints as they stand before this frame's Mvs_UpdateActor, and the timers
// read the state that update leaves.
void StepPlayer(COURT_ACTOR* p, float now, float dt)
{
    MOVE_STATE* ms = p->moveState;
    if (ms == nullptr) return;
    if (ms->kindCallback != nullptr) ms->kindCallback(p);
    Mvs_UpdateFootContacts(ms, p);
    StealExposure_Update(p);
    // The request is copied ahead of Mvs_UpdateActor so that this frame's update finds it. During
    // any other move the action code is left alone.
    if (AcceptsRequests(ms->current) && p->control != nullptr &&
        Mvs_DefaultMove(p->control->requestedMove) == &MoveDesc_Stand)
        ms->actionCode = p->control->requestedMove;
    Mvs_UpdateActor(p);
    StepAnimStateTimer(ms, p, now, dt);
    StepStickTimers(ms, p, dt);
    // Read after the move update, so a ball gained or lost during it already counts here.
    const bool holds = Actor_GetHeldBall(p) != nullptr;
    if (holds) Pass_RecordStickHistory(p);
    // The flag ends at its expiry or as soon as the player holds the ball, whichever comes first.
    if ((ms->moveFlags & MOVE_FLAG_TIMED) != 0 && (now >= ms->timedFlagExpiry || holds))
        SetLowFlags(ms, 0, static_cast<uint32_t>(MOVE_FLAG_TIMED));
}

// Moves the root by the change in share since the last call, so the steps add up to dx and dz
// however many frames they take. With dx 10, progress 0.25 and share 0.4, this call moves x by
// 1.5.
void ShiftRoot(COURT_ACTOR* actor, MOVE_ROOT_WINDOW* w, float share)
{
    if (share > 1.0f) share = 1.0f;
    if (share < 0.0f) share = 0.0f;
    const float step = share - w->progress;
    w->progress = share;
    // Progress has already advanced, so an actor without motion does not receive this part of the
    // offset later.
    if (actor->motion == nullptr) return;
    actor->motion->current.position.x += w->dx * step;
    actor->motion->current.position.z += w->dz * step;
    Actor_NotePlaceWritten();
}

}  // namespace

void Mvs_UpdateAll()
{
    Mvs_UpdatePlayers();
    Mvs_UpdateActors();
}

void Mvs_UpdatePlayers()
{
    const float now = Gameplay_GetTime();
    const float dt = TimerRoot_LastFrameTime();
    COURT_ACTOR* head = Actor_GetOnCourtPlayers();
    // The ball holder is stepped first, so the other players are stepped after his state for the
    // frame is settled. With no holder, or one that is not a player, stepping starts at the head
    // of the list.
    COURT_ACTOR* first = Ball_GetHolderPlayer();
    if (first == nullptr || first->kind != ACTOR_KIND_PLAYER) first = head;
    if (!GameType_Is7Sub3() && !Drill_HasFlags(kNoAutoBlockDrill)) Mvs_TryAutoBlock(Ball_GetGameBall());
    Mvs_UpdateTakenBall();
    Mvs_UpdatePendingBallGrabs();
    Mvs_UpdateLastHolderHook();
    Mvs_UpdateRebounds();
    ContactGraph_UpdateAll();
    Mvs_UpdateBoxOutWatch();
    if (Game_GetPhase() == PHASE_LIVE) Mvs_UpdateContests();
    LockOn_UpdateAll();
    Mvs_UpdateDoubleTeams();
    Mvs_UpdateCollisions();
    Mvs_AlleyOopUpdateWatch();
    // Comes after the shared updates, which therefore run even with no player on the court.
    if (first == nullptr) return;
    COURT_ACTOR* p = first;
    // The walk wraps from the end of the list to its head and stops on returning to the start: for
    // players A, B, C with B holding, the order is B, C, A.
    for (int32_t n = 0; n < kRingLimit; ++n) {
        StepPlayer(p, now, dt);
        p = Actor_NextInKindList(p);
        if (p == nullptr) p = head;
        if (p == first || p == nullptr) break;
    }
}

// Steps the actors the player pass does not cover. They get no steal exposure update, no stand
// request and no animation state timer.
void Mvs_UpdateActors()
{
    const float dt = TimerRoot_LastFrameTime();
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (!Actor_IsNotTeamPlayer(a)) continue;
        MOVE_STATE* ms = a->moveState;
        if (ms == nullptr) continue;
        if (ms->kindCallback != nullptr) ms->kindCallback(a);
        Mvs_UpdateFootContacts(ms, a);
        Mvs_UpdateActor(a);
        StepStickTimers(ms, a, dt);
    }
}

// With the check on, a skipped foot test that no longer matches the joints aborts the program.
void Mvs_SetFootTestCheck(bool on) { g_verifyFootTest = on; }

// Turns the foot joints' heights into down flags and raises a foot plant event when a foot lands.
// The work is skipped while neither the joints nor the flags have changed since the last test.
void Mvs_UpdateFootContacts(MOVE_STATE* state, COURT_ACTOR* actor)
{
    if (state == nullptr || actor == nullptr || actor->jointMatrices == nullptr) return;
    static constexpr int32_t kBones[2] = {ACTOR_JOINT_FOOT_A, ACTOR_JOINT_FOOT_B};
    static constexpr int32_t kFlag[2] = {1, 0};  // joint 8's flag is the second
    // The threshold depends on the present state: at height 13 a down foot stays down and an up
    // foot stays up. Exactly 12 lands a foot and exactly 15 lifts it.
    const auto test = [](int32_t down, float y) { return down ? (y < kFootUpHeight ? 1 : 0) : (y <= kFootDownHeight ? 1 : 0); };
    static_assert(kFootDownHeight < kFootUpHeight, "a flag the test left is the one it gives again at the same height");
    // The joints unwritten since the last test and the flags as it left them: the test gives
    // them again (a foot it put down is below the lift height, one it lifted above the landing
    // height), and a flag that stays plants nothing.
    const MATRIX4* joints = actor->jointMatrices;
    const uint64_t stamp = Motion_GetJointStamp(actor);
    // A zero stamp never matches, so it forces a full test. Comparing footDown with footLeft
    // catches flags that other code changed since.
    if (stamp != 0 && stamp == state->footStamp && joints == state->footJoints && state->footDown[0] == state->footLeft[0] &&
        state->footDown[1] == state->footLeft[1]) {
        if (g_verifyFootTest) {
            for (int32_t i = 0; i < 2; ++i)
                if (test(state->footDown[kFlag[i]], joints[kBones[i]].m[3][1]) != state->footDown[kFlag[i]]) {
                    std::fprintf(stderr, "foot test kept on joints that changed (actor %d)\n", actor->id);
                    std::abort();
                }
        }
        return;
    }
    for (int32_t i = 0; i < 2; ++i) {
        const MATRIX4& m = joints[kBones[i]];
        const float y = m.m[3][1];
        int32_t& down = state->footDown[kFlag[i]];
        const int32_t now = test(down, y);
        // Only the change from up to down raises the event, and only for an actor with a
        // controller index other than -1. The flag is written afterwards, so a handler still sees
        // the foot as up.
        if (now && !down && actor->control != nullptr && actor->control->controllerIndex != -1) {
            const VECTOR4 at = {m.m[3][0], m.m[3][1], m.m[3][2], 1.0f};
            EVT_FootPlant(actor, &at);
        }
        down = now;
    }
    // A plant's handlers may write the joints: a test that read some of them before is not kept.
    state->footJoints = joints;
    state->footStamp = actor->jointMatrices == joints && Motion_GetJointStamp(actor) == stamp ? stamp : 0;
    // Copied after both feet are done, as the skip test above needs the flags exactly as this pass
    // left them.
    state->footLeft[0] = state->footDown[0];
    state->footLeft[1] = state->footDown[1];
}

void Mvs_ResetDribbleFlags(COURT_ACTOR* actor, const char*, int32_t)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    SetLowFlags(actor->moveState, 0, static_cast<uint32_t>(MOVE_FLAG_DRIBBLE_ALL));
}

// Does nothing once the used flag is set, so repeated calls do not mark the end of the same
// dribble again.
void Mvs_EndDribble(COURT_ACTOR* actor, const char*, int32_t)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    MOVE_STATE* ms = actor->moveState;
    if ((ms->moveFlags & MOVE_FLAG_DRIBBLE_USED) != 0) return;
    if (actor->kind == ACTOR_KIND_PLAYER) EVT_MarkDribbleEnd();
    // A player who may still dribble keeps that right: the end has been marked as an event, but
    // the used flag stays clear.
    if ((ms->moveFlags & MOVE_FLAG_MAY_DRIBBLE) != 0) return;
    SetLowFlags(ms, static_cast<uint32_t>(MOVE_FLAG_DRIBBLE_USED),
                static_cast<uint32_t>(MOVE_FLAG_SIDE_80000 | MOVE_FLAG_SIDE_100000));
}

// Trades the used flag for permission to dribble again, and does nothing if the dribble was not
// used up.
void Mvs_AllowRedribble(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    MOVE_STATE* ms = actor->moveState;
    if ((ms->moveFlags & MOVE_FLAG_DRIBBLE_USED) == 0) return;
    SetLowFlags(ms, static_cast<uint32_t>(MOVE_FLAG_MAY_DRIBBLE), static_cast<uint32_t>(MOVE_FLAG_DRIBBLE_USED));
    // In warm-up the whole dribble group is cleared on top of the trade.
    if (Game_GetPhase() == PHASE_WARMUP) SetLowFlags(ms, 0, static_cast<uint32_t>(MOVE_FLAG_DRIBBLE_ALL));
}

// Unlike Mvs_AllowRedribble, this works whether or not the dribble was used, and it sets the pivot
// flag too.
void Mvs_GrantNewDribble(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    SetLowFlags(actor->moveState, static_cast<uint32_t>(MOVE_FLAG_MAY_DRIBBLE | MOVE_FLAG_DRIBBLE_PIVOT),
                static_cast<uint32_t>(MOVE_FLAG_DRIBBLE_USED));
}

void Mvs_HoldEndedDribble(COURT_ACTOR* actor)
{
    if (HasFlag(actor, MOVE_FLAG_DRIBBLE_USED))
        SetLowFlags(actor->moveState, static_cast<uint32_t>(MOVE_FLAG_DRIBBLE_10000000), 0);
}

// The hand mask is cleared first, so this hand replaces the former one. Mvs_SetBallHandsBoth
// instead adds both bits and clears nothing.
void Mvs_SetBallHandOne(COURT_ACTOR* actor)
{
    if (actor != nullptr && actor->moveState != nullptr)
        SetLowFlags(actor->moveState, 1, static_cast<uint32_t>(MOVE_FLAG_HAND_MASK));
}

void Mvs_SetBallHandTwo(COURT_ACTOR* actor)
{
    if (actor != nullptr && actor->moveState != nullptr)
        SetLowFlags(actor->moveState, 2, static_cast<uint32_t>(MOVE_FLAG_HAND_MASK));
}

void Mvs_SetBallHandsBoth(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    MOVE_STATE* ms = actor->moveState;
    if (ms->current != nullptr) {
        const uint32_t kind = Move_KindOf(ms->current->kind);
        // Moves of kinds 18 to 21 keep the hand flags they have.
        if (kind >= 18 && kind <= 21) return;
    }
    SetLowFlags(ms, 3, 0);
}

// Goes by the flags alone: 1 when the dribble is marked used and no new one is allowed, which is
// how Mvs_EndDribble leaves them. Mvs_AllowRedribble and Mvs_GrantNewDribble both turn the answer
// back to 0.
int32_t Mvs_IsDribbling(const COURT_ACTOR* actor)
{
    return HasFlag(actor, MOVE_FLAG_DRIBBLE_USED) && !HasFlag(actor, MOVE_FLAG_MAY_DRIBBLE) ? 1 : 0;
}

int32_t Mvs_IsFlag80000(const COURT_ACTOR* actor) { return HasFlag(actor, MOVE_FLAG_SIDE_80000) ? 1 : 0; }
int32_t Mvs_IsFlag100000(const COURT_ACTOR* actor) { return HasFlag(actor, MOVE_FLAG_SIDE_100000) ? 1 : 0; }
int32_t Mvs_HasTimedFlag(const COURT_ACTOR* actor) { return HasFlag(actor, MOVE_FLAG_TIMED) ? 1 : 0; }

void Mvs_SetRecentMark(MOVE_STATE* state)
{
    if (state == nullptr) return;
    state->recentMark = 1;
    state->recentMarkTime = Gameplay_GetTime();
}

void Mvs_MarkActorRecent(COURT_ACTOR* actor)
{
    if (actor != nullptr) Mvs_SetRecentMark(actor->moveState);
}

void Mvs_ClearRecentMark(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr || !actor->moveState->recentMark) return;
    actor->moveState->recentMark = 0;
    actor->moveState->recentMarkTime = kNone;
}

void Mvs_ClearRecentMarkAndSettle(COURT_ACTOR* actor)
{
    Mvs_ClearRecentMark(actor);
    Mvs_CheckCourtsideCollision(actor);
}

// Reading is what expires the mark, so code that needs a current answer must call this and not
// read the field. A mark set at 100 still reads 1 at 106 and is cleared by the first read after
// that.
int32_t Mvs_GetRecentMark(MOVE_STATE* state)
{
    if (state == nullptr) return 0;
    if (Gameplay_GetTime() > state->recentMarkTime + kRecentMarkLife) {
        state->recentMark = 0;
        state->recentMarkTime = kNone;
    }
    return state->recentMark;
}

// Does not expire anything: the time of an old mark is returned until the mark is cleared.
float Mvs_GetRecentMarkTime(const MOVE_STATE* state) { return state != nullptr ? state->recentMarkTime : kNone; }

// A second call replaces the expiry, even with an earlier one.
void Mvs_SetTimedFlag(MOVE_STATE* state, float seconds)
{
    if (state == nullptr) return;
    SetLowFlags(state, static_cast<uint32_t>(MOVE_FLAG_TIMED), 0);
    state->timedFlagExpiry = Gameplay_GetTime() + seconds;
}

int32_t Mvs_IsHoldTimeRunning(const MOVE_STATE* state)
{
    return state != nullptr && state->holdUntilTime > Gameplay_GetTime() ? 1 : 0;
}

// Gives 0 both when no animation state is recorded and on the frame one begins, so callers can
// only rely on an age above 0.
float Mvs_GetAnimFlagAge(const MOVE_STATE* state)
{
    if (state == nullptr || state->animStateEntryTime == -1.0f) return 0.0f;
    return Gameplay_GetTime() - state->animStateEntryTime;
}

void Mvs_SetStreetMoveWord(COURT_ACTOR* actor, int32_t value)
{
    if (actor != nullptr && actor->moveState != nullptr) actor->moveState->streetMoveWord = value;
}

// Here from is the time elapsed so far and to is the full length. With from 0.1, to 0.5 and a
// frame of 0.1, the share becomes 0.4. A length of zero applies the whole offset at once.
void Mvs_StepRootOffsetByTime(COURT_ACTOR* actor, MOVE_ROOT_WINDOW* window)
{
    if (actor == nullptr || window == nullptr) return;
    window->from += TimerRoot_LastFrameTime();
    ShiftRoot(actor, window, window->to > 0.0f ? window->from / window->to : 1.0f);
}

// Here from and to are both times in the clip, and from is not changed, so a window set up for one
// of these two functions does not suit the other. From 0.2 to 0.6, a clip time of 0.3 gives a
// share of 0.25.
void Mvs_StepRootOffsetByClip(COURT_ACTOR* actor, MOVE_ROOT_WINDOW* window)
{
    if (actor == nullptr || window == nullptr || actor->instance == nullptr) return;
    const ANM_CLIP_SLOT* slot = actor->instance->slotA;
    // A stopped clip, or one that has not passed the start of the window, moves nothing.
    if (slot == nullptr || slot->rate <= 0.0f || slot->time <= window->from) return;
    const float span = window->to - window->from;
    ShiftRoot(actor, window, span > 0.0f ? (slot->time - window->from) / span : 1.0f);
}

void Mvs_SetActorKind(COURT_ACTOR* actor, int32_t kind)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    actor->moveState->movementClass = kind;
    // A kind outside the table is still stored as the movement class but gets no callback.
    actor->moveState->kindCallback = kind >= 0 && kind < kKinds ? kKindCallbacks[kind] : nullptr;
}

// Works once per held facing: the lock bit is cleared here, so further calls do nothing until it
// is set again.
void Mvs_ApplyPendingFacing(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    MOVE_STATE* ms = actor->moveState;
    if ((ms->lock & MOVE_LOCK_FACING_HELD) == 0) return;
    ms->lock &= ~MOVE_LOCK_FACING_HELD;
    const ANGLE16 facing = static_cast<ANGLE16>(ms->heldFacing & 0xFFFFu);
    if (actor->instance != nullptr) Anm_SetInstanceHeading(actor->instance, facing);
    // Kept equal to the heading just given to the instance, so the two do not pull the actor
    // different ways.
    ms->desiredFacing = facing;
}

// Compares clip time and ignores the playback rate, so at double rate the real time left is half
// of what is tested. No clip counts as not ending.
int32_t Mvs_IsClipEnding(COURT_ACTOR* actor, float left)
{
    const ANM_CLIP_SLOT* slot = actor != nullptr && actor->instance != nullptr ? actor->instance->slotA : nullptr;
    if (slot == nullptr || slot->clip == nullptr) return 0;
    return slot->clip->duration - slot->time < left ? 1 : 0;
}

// A player under animation control answers from his control record, and anyone else from the
// steering. Either output may be null, and both are zero when there is no source.
void Mvs_GetDesiredMotion(COURT_ACTOR* actor, float* speed, ANGLE16* angle)
{
    float s = 0.0f;
    ANGLE16 a = 0;
    if (actor != nullptr) {
        if (actor->kind == ACTOR_KIND_PLAYER && actor->control != nullptr && Actor_IsPlayerAnimating(actor)) {
            s = actor->control->desiredSpeed;
            a = actor->control->desiredHeading;
        } else if (actor->moveState != nullptr) {
            s = actor->moveState->steering.speedFraction;
            a = actor->moveState->steering.heading;
        }
    }
    if (speed != nullptr) *speed = s;
    if (angle != nullptr) *angle = a;
}

void Mvs_TakeBallFromHolder(COURT_ACTOR* actor)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    // Without a current holder, or when the actor already holds the ball, nothing changes.
    if (ball == nullptr || actor == nullptr || holder == nullptr || holder == actor) return;
    Ball_Release(ball, BALL_STATE_DROPPED);
    Ball_AttachToPlayer(ball, actor);
}

// The ball is let go in one of two ways. Normally it keeps the velocity it has after the release,
// capped; during a move of the ankle breaker kind it rolls on with half the actor's horizontal
// velocity.
void Mvs_KnockBallLoose(COURT_ACTOR* actor)
{
    BALL_RECORD* ball = Actor_GetHeldBall(actor);
    if (ball == nullptr) return;
    const MOVE_DESCRIPTOR* move = actor->moveState != nullptr ? actor->moveState->current : nullptr;
    if (move == nullptr || Move_KindOf(move->kind) != kAnkleBreakerKind) {
        Ball_Release(ball, BALL_STATE_LOOSE);
        if (BALL_BODY* b = ball->physics) {
            VECTOR4 v = b->velocity;
            const float speed = Math_Vec4Length(&v);
            // Scaling the whole vector lowers the speed and keeps the direction.
            if (speed > kLooseBallTopSpeed) Math_Vec4ScaleToLength(&v, &v, kLooseBallTopSpeed);
            Ball_SetVelocity(b, &v);
        }
    } else {
        VECTOR4 v = {0.0f, 0.0f, 0.0f, 0.0f};
        // The vertical part is zero, so the ball is not thrown upward. An actor without motion
        // leaves it with no velocity at all.
        if (actor->motion != nullptr) v = {actor->motion->current.velocity.x * 0.5f, 0.0f,
                                           actor->motion->current.velocity.z * 0.5f, 0.0f};
        if (ball->physics != nullptr) Ball_SetVelocity(ball->physics, &v);
        Ball_Release(ball, BALL_STATE_LOOSE);
        if (BALL_BODY* b = ball->physics) {
            const float dt = TimerRoot_LastFrameTime();
            // Carries the ball one frame along its new velocity: an actor moving at 400 gives 200,
            // which over a frame of 0.02 is 4 units.
            b->position.x += v.x * dt;
            b->position.z += v.z * dt;
            // Needed because the position was edited in place just above.
            BallBody_SyncPositionFromCm(b);
        }
    }
    if (actor->kind == ACTOR_KIND_PLAYER) {
        g_frame.lastBallLoser = actor;
        Contact_PauseBallTouch(actor->contact);
    }
}

COURT_ACTOR* Mvs_GetLastBallLoser() { return g_frame.lastBallLoser; }

void Mvs_ResetFrameState() { g_frame = MOVE_FRAME_STATE{}; }

// An opponent's contact with the ball holder may end in a bump, and a bump that succeeds replaces
// the stumble test. Teammates and other actors go straight to that test.
void Mvs_OnPlayerContact(COURT_ACTOR* a, COURT_ACTOR* b)
{
    if (a == nullptr || b == nullptr) return;
    if (a->kind == ACTOR_KIND_PLAYER && b->kind == ACTOR_KIND_PLAYER && a->team != b->team) {
        // The ball holder and an opponent collide as they first touch (this frame alone in the
        // contact history); the calls on it are the moves' own, so none is asked for here.
        COURT_ACTOR* holder = Actor_GetHeldBall(a) != nullptr ? a : Actor_GetHeldBall(b) != nullptr ? b : nullptr;
        if (holder != nullptr && Contact_CountFramesWith(a, b) == 1) EVT_Collision(holder, holder == a ? b : a, 0, 0.0f, 0);
        for (COURT_ACTOR* holder : {a, b}) {
            const MOVE_STATE* ms = holder->moveState;
            if (ms == nullptr || Actor_GetHeldBall(holder) == nullptr) continue;
            // Only a holder whose dribble is marked used and whose move is not locked is offered
            // to Mvs_TryBump.
            if ((ms->moveFlags & MOVE_FLAG_DRIBBLE_USED) == 0 || (ms->lock & MOVE_LOCK_LOCKED) != 0) continue;
            if (Mvs_TryBump(holder, holder == a ? b : a, 0)) return;
            break;
        }
    }
    Mvs_TryCollisionStumble(a, b);
}

int32_t Mvs_IsMovingForward(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return 0;
    if (actor->instance != nullptr && (actor->instance->flags & 0x10u) != 0) return 0;
    // The age is 0 outside the animation states, so this also rejects an actor that is in none of
    // them.
    if (Mvs_GetAnimFlagAge(actor->moveState) <= 0.33f || Motion_GetSpeed(actor) <= 0.1f) return 0;
    // Narrowing to 16 bits takes the short way round the circle: a heading of 100 against a facing
    // of 65500 gives 136, not -65400.
    const int32_t diff = static_cast<int16_t>(static_cast<uint16_t>(Motion_GetVelocityHeading(actor) - Anm_GetActorFacing(actor)));
    // 9102 of 65536 steps is about 50 degrees to either side.
    return (diff < 0 ? -diff : diff) < 9102 ? 1 : 0;
}

int32_t Mvs_IsBallNotRetreating()
{
    const BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr || ball->physics == nullptr) return 1;
    // The direction's sign turns the z velocity into progress up the court: direction -1 with
    // velocity 600 gives -600, so the answer is 0. Slow backward movement still passes, as does a
    // missing ball.
    return static_cast<float>(Game_GetOffenseDirection()) * ball->physics->velocity.z > -500.0f ? 1 : 0;
}

// Takes a point in game time, not a duration, because Mvs_IsHoldTimeRunning compares it with the
// clock. An infinite value would never run out, so anything not finite becomes 0.
void Mvs_SetWaitTime(COURT_ACTOR* actor, float value)
{
    if (actor != nullptr && actor->moveState != nullptr) actor->moveState->holdUntilTime = std::isfinite(value) ? value : 0.0f;
}

int32_t Mvs_IsBusy(COURT_ACTOR* actor)
{
    return actor != nullptr && actor->instance != nullptr && (actor->instance->flags & MOVE_ANIM_STATE_FLAGS) != 0 ? 1 : 0;
}

int32_t Mvs_IsLeadRefused(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return 0;
    return (actor->moveState->lock & MOVE_LOCK_LOCKED) != 0 || Mvs_IsBusy(actor) != 0 ? 1 : 0;
}

float Mvs_GetMoveProgress(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->instance == nullptr || actor->instance->slotA == nullptr) return 0.0f;
    const ANM_CLIP* clip = actor->instance->slotA->clip;
    const float t = actor->instance->slotA->time;
    // Written as a negated comparison so that a duration that is not a number is refused along
    // with zero and negative ones.
    if (clip == nullptr || !(clip->duration > 0.0f) || !std::isfinite(t)) return 0.0f;
    return Math_ClampFloat(t / clip->duration, 0.0f, 1.0f);
}


// Answers 1 when an opposing defender is within swipe reach of the holder and faces him closely
// enough. The test is one-sided: the holder's own facing plays no part.
int32_t Move_HolderDefenderRelation(COURT_ACTOR* holder, COURT_ACTOR* defender)
{
    if (holder == nullptr || defender == nullptr || holder == defender || holder->team == nullptr || defender->team == holder->team) return 0;
    if (!(Actor_GetDistToActor(defender, holder) <= MOVE_SWIPE_REACH)) return 0;
    // The signed 16-bit difference keeps the offset small across the wrap, so an angle just either
    // side of zero passes the limit below.
    const int32_t off = static_cast<int16_t>(static_cast<uint16_t>(Anm_GetActorFacing(defender) - Actor_GetAngleToActor(defender, holder)));
    return std::abs(off) <= MOVE_SWIPE_FACING ? 1 : 0;
}
