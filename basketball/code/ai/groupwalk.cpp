/*
 * Gathers actors for a group scene: it picks a scene, stores it in one of a few shared slots and
 * walks the participants to their marks. The starters choose through the GroupScene calls, test
 * cost and in two cases spread, then hand the scene to Commit, which fills a free slot and pushes
 * the walk state on the participants. From then on each actor's update steers it and checks that
 * the group is still whole, and the leader's update starts the scene. The slot table ties the two
 * halves together: each walk frame holds only a slot index and a role, and the exit handler
 * releases the slot when its last walker leaves.
 */
#include "basketball/code/ai/groupwalk.h"
#include "basketball/code/ai/expressions.h"
#include "basketball/code/ai/usercontrol.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/emotionmove.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/scenestage.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/stepmove.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"

namespace {

constexpr float kDefaultMaxCost = 300.0f;
constexpr float kNearMaxCost = 500.0f;
// Spreads are sums over the participants, not limits per actor: 40 for a pair and 60 for three
// both allow an average of 20 each, while four actors get 15 each.
constexpr float kPairSpread = 40.0f;
constexpr float kGroupSpread = 60.0f;
constexpr float kTightSpread = 80.0f;
constexpr float kLooseSpread = 200.0f;
constexpr float kWalkSpeed = 0.5f;
constexpr float kInboundSpeed = 0.635f;
constexpr float kInboundFar = 121.92f;
constexpr float kArrival = 30.48f;
constexpr float kWalkTargetNear = 20.32f;
constexpr float kStepNear = 60.96f;
constexpr float kStepFar = 182.88f;
constexpr uint32_t kControlWalking = 0x4000u;
constexpr uint64_t kMoveWalking = 0x200u | 0x8000000u;
constexpr int32_t kGestureWalking = 8;
constexpr int32_t kGestureMode = 122;

struct GROUP_WALK_DATA {
    GROUP_SCENE_SLOT slots[GROUP_SCENE_SLOTS];
    SCENE_ROW situations[GROUP_SITUATIONS][GROUP_SITUATION_ROWS];
};
GROUP_WALK_DATA g_groups;

// The walk frame is laid over the behaviour frame's int32 data words by a cast, so a larger
// GROUP_WALK_FRAME would write past them.
static_assert(sizeof(GROUP_WALK_FRAME) <= sizeof(int32_t) * BHV_FRAME_WORDS);

GROUP_WALK_FRAME* FrameOf(int32_t* data) { return reinterpret_cast<GROUP_WALK_FRAME*>(data); }

BHV_FRAME* WalkFrame(COURT_ACTOR* a)
{
    return a != nullptr && a->behaviours != nullptr ? Bhv_Find(a->behaviours, &Bhv_GroupWalkState) : nullptr;
}

// Matches on membership of an active scene, not on walking: an actor that has already left the
// walk state is still found until the slot is released. The lowest slot wins, and role is written
// only on a match.
GROUP_SCENE_SLOT* SlotOf(COURT_ACTOR* a, int32_t* role)
{
    for (GROUP_SCENE_SLOT& s : g_groups.slots) {
        if (!s.active) continue;
        for (int32_t i = 0; i < s.scene.count; ++i)
            if (s.scene.actors[i] == a) {
                if (role != nullptr) *role = i;
                return &s;
            }
    }
    return nullptr;
}

int32_t FreeSlot()
{
    for (int32_t i = 0; i < GROUP_SCENE_SLOTS; ++i)
        if (!g_groups.slots[i].active) return i;
    return -1;
}

// An index past the last table yields SCENE_NONE, the largest float, so it fails the starters'
// ordinary cost limits without a separate error path.
float ChooseFor(int32_t situation, COURT_ACTOR* subject, SCENE* out)
{
    if (situation < 0) return GroupScene_TryStartByPhase(subject, out, 0);
    if (situation >= GROUP_SITUATIONS) return SCENE_NONE;
    return GroupScene_TryStartFromTable(subject, nullptr, g_groups.situations[situation], GROUP_SITUATION_ROWS, out, 0);
}

// A caller's limit is meant for four actors and is scaled to the real count: 100 becomes 50 for a
// pair and 75 for three. A negative limit selects the fixed defaults, which are not scaled.
float SpreadLimit(int32_t count, float limit)
{
    if (limit < 0.0f) return count == 2 ? kPairSpread : kGroupSpread;
    return limit * static_cast<float>(count) / 4.0f;
}

// The scene is copied into the slot before the walk begins, because the walk reads its
// participants and marks from the slot. The caller's local SCENE can then go out of scope.
int32_t Commit(const SCENE& scene, float walkTime)
{
    const int32_t slot = FreeSlot();
    if (slot < 0) return -1;
    g_groups.slots[slot].scene = scene;
    Mvs_WalkGroupToMarks(slot, walkTime);
    return slot;
}

}  // namespace

const BHV_STATE Bhv_GroupWalkState = {Bhv_GroupWalkUpdate, Bhv_GroupWalkExit, 0xAu, &Bhv_GroupWalkState};

// Situation rows are left alone. Actors still walking for a cleared slot leave the state at their
// next update, which finds the slot inactive.
void Mvs_ClearGroupSlots() { std::memset(&g_groups.slots, 0, sizeof(g_groups.slots)); }

const GROUP_SCENE_SLOT* Mvs_GetGroupSlot(int32_t slot)
{
    return slot >= 0 && slot < GROUP_SCENE_SLOTS ? &g_groups.slots[slot] : nullptr;
}

SCENE_ROW* Mvs_GetSituationRows(int32_t situation, int32_t* count)
{
    if (situation < 0 || situation >= GROUP_SITUATIONS) {
        if (count != nullptr) *count = 0;
        return nullptr;
    }
    if (count != nullptr) *count = GROUP_SITUATION_ROWS;
    return g_groups.situations[situation];
}

float Mvs_GetSceneSpread(const SCENE* scene)
{
    float sum = 0.0f;
    for (int32_t i = 0; i < scene->count; ++i) {
        VECTOR4 mark;
        GroupScene_RoleTarget(scene, i, &mark, nullptr);
        sum += Actor_GetDistToPoint(scene->actors[i], &mark);
    }
    return sum;
}

// Tests the cost only, so the participants may start at any distance from their marks. A negative
// maxCost means 300.
int32_t Mvs_StartGroupScene(int32_t situation, COURT_ACTOR* subject, float maxCost, float walkTime)
{
    // Looking for a slot first avoids casting a scene that could not be stored.
    if (subject == nullptr || FreeSlot() < 0) return -1;
    if (maxCost < 0.0f) maxCost = kDefaultMaxCost;
    SCENE scene{};
    const float cost = ChooseFor(situation, subject, &scene);
    // The negated comparison also rejects a NaN cost, which a plain "greater than" would let
    // through.
    if (!(cost <= maxCost)) return -1;
    return Commit(scene, walkTime);
}

// Adds a spread test to the fixed cost limit of 500. With a negative limit, a pair standing 30 and
// 25 from their marks sums to 55, above 40, and is refused.
int32_t Mvs_StartGroupSceneNear(COURT_ACTOR* actor, int32_t situation, float spreadLimit, float walkTime)
{
    if (actor == nullptr || FreeSlot() < 0) return -1;
    SCENE scene{};
    const float cost = ChooseFor(situation, actor, &scene);
    if (!(cost <= kNearMaxCost)) return -1;
    if (Mvs_GetSceneSpread(&scene) > SpreadLimit(scene.count, spreadLimit)) return -1;
    return Commit(scene, walkTime);
}

// Builds the scene around a with b as the given partner, from the current phase's rows. Unlike in
// Mvs_StartGroupSceneNear, spreadLimit is compared with the sum as it is, not scaled by the count.
int32_t Mvs_StartGroupSceneAt(COURT_ACTOR* a, COURT_ACTOR* b, float spreadLimit, float walkTime, int32_t e)
{
    (void)e;
    if (a == nullptr || b == nullptr || FreeSlot() < 0) return -1;
    const int32_t phase = Game_GetPhase();
    const bool stopped = phase == PHASE_LIVE || phase == 7;
    // Negative arguments pick defaults by phase: a spread of 80 and 2 seconds in PHASE_LIVE or
    // phase 7, otherwise 200 and 6 seconds.
    if (spreadLimit < 0.0f) spreadLimit = stopped ? kTightSpread : kLooseSpread;
    if (walkTime < 0.0f) walkTime = stopped ? 2.0f : 6.0f;
    int32_t n = 0;
    const SCENE_ROW* rows = nullptr;
    GroupScene_RowsForPhase(&n, &rows);
    SCENE scene{};
    const float cost = GroupScene_TryStartWithPartner(a, b, nullptr, nullptr, nullptr, rows, n, &scene, 0);
    if (!(cost <= kNearMaxCost) || Mvs_GetSceneSpread(&scene) > spreadLimit) return -1;
    return Commit(scene, walkTime);
}

void Mvs_WalkGroupToMarks(int32_t slot, float walkTime)
{
    if (slot < 0 || slot >= GROUP_SCENE_SLOTS) return;
    GROUP_SCENE_SLOT& s = g_groups.slots[slot];
    if (walkTime < 0.0f) walkTime = 2.0f;
    // The slot must be active before any walker updates, since the update leaves the state when it
    // finds the slot inactive.
    s.active = 1;
    for (int32_t i = 0; i < s.scene.count; ++i) {
        COURT_ACTOR* x = s.scene.actors[i];
        if (x == nullptr) continue;
        if (x->control != nullptr) {
            x->control->stateBits |= kControlWalking;
            x->control->desiredSpeed = 0.0f;
            x->control->desiredHeading = 0;
        }
        if (Emotion_IsInReactionMove(x) && x->moveState != nullptr) {
            // The lock is dropped before the stand request, so the actor is no longer marked
            // locked in its reaction move when asked to stand.
            x->moveState->lock &= ~MOVE_LOCK_LOCKED;
            Mvs_StandActor(x);
        }
        Expr_OnReactionA(x);
        BHV_FRAME* f = x->behaviours != nullptr ? Bhv_Push(x, &Bhv_GroupWalkState) : nullptr;
        // A participant left without a walk frame calls the gathering off: the others find it
        // missing in their next update and leave too.
        if (f == nullptr) continue;
        GROUP_WALK_FRAME* w = FrameOf(f->data);
        GroupScene_RoleTarget(&s.scene, i, &w->mark, &w->heading);
        // Stored as an absolute gameplay time: a start at 100 with walkTime 2 gives up once the
        // clock passes 102.
        w->deadline = Game_GetElapsedTime() + walkTime;
        w->index = i;
        w->slot = slot;
    }
}

// Runs for one walker at a time; returning 0 keeps the state and BHV_RESULT_POP ends it. The order
// matters: the early returns for gestures and moves come before the deadline, so time running out
// does not cut those short.
int32_t Bhv_GroupWalkUpdate(COURT_ACTOR* actor, int32_t* data)
{
    GROUP_WALK_FRAME* w = FrameOf(data);
    if (w->slot < 0 || w->slot >= GROUP_SCENE_SLOTS || !g_groups.slots[w->slot].active) return BHV_RESULT_POP;
    GROUP_SCENE_SLOT& s = g_groups.slots[w->slot];
    if (Game_GetPhase() == PHASE_LIVE && !GameType_Is7Sub4Or5() && !Reaction_MayContinue(actor)) return BHV_RESULT_POP;
    MOVE_STATE* ms = actor->moveState;
    const uint32_t roleFlags = s.scene.row != nullptr && w->index >= 0 && w->index < SCENE_ROLES
                                   ? s.scene.row->roles[w->index].flags
                                   : 0u;
    if ((roleFlags & 0x10000u) != 0 && ms != nullptr && ms->gestureWord != 0) {
        if (actor->control != nullptr) Ctrl_SetInputMode(actor->control, kGestureMode);
        return 0;
    }
    if (actor->control != nullptr) actor->control->stateBits &= ~0x1u;
    if (ms != nullptr) {
        ms->moveFlags |= kMoveWalking;
        ms->gestureWord = kGestureWalking;
        // 0xFF stands for no current move and matches neither kind tested below.
        const uint32_t kind = ms->current != nullptr ? Move_KindOf(ms->current->kind) : 0xFFu;
        if (kind == 0x3B) return 0;
        if (kind == 0x3E) return BHV_RESULT_POP;
    }
    if (Game_GetElapsedTime() > w->deadline) return BHV_RESULT_POP;
    // One missing participant ends the walk for everybody. This also clears out the remaining
    // walkers after the leader has started the scene and left.
    for (int32_t i = 0; i < s.scene.count; ++i)
        if (!AI_IsInGroupWalkState(s.scene.actors[i])) return BHV_RESULT_POP;
    const float d = Actor_GetDistToPoint(actor, &w->mark);
    const float speed = Game_GetPhase() == 7 && d > kInboundFar ? kInboundSpeed : kWalkSpeed;
    Bhv_SteerToPoint(actor, &w->mark, speed, kArrival, 0);
    if (actor->kind == ACTOR_KIND_PLAYER && d <= kWalkTargetNear) {
        PlayerMotion_SetWalkTarget(actor, &w->mark, 0);
        // Zeroed after the steering call, so the walk speed requested there does not carry a
        // player past a mark it is within 20.32 of.
        if (actor->control != nullptr) actor->control->desiredSpeed = 0.0f;
    }
    // Only between 60.96 and 182.88 from the mark do these two kinds use a step move, which also
    // takes the mark's heading. Nearer or farther they rely on the steering above.
    if ((actor->kind == ACTOR_KIND_HEAD_COACH || actor->kind == ACTOR_KIND_CHEERLEADER) && d > kStepNear &&
        d < kStepFar) {
        Mvs_StartStepToPoint(actor, &w->mark, w->heading);
        return 0;
    }
    // Only the leader decides when the scene starts.
    if (w->index == s.scene.leader &&
        Mvs_GetSceneSpread(&s.scene) <= (s.scene.count == 2 ? kPairSpread : kGroupSpread)) {
        GroupScene_Start(&s.scene, nullptr);
        return BHV_RESULT_POP;
    }
    return 0;
}

// Undoes the control bit, move flags and gesture word that the walk set, then decides whether the
// slot can be reused.
void Bhv_GroupWalkExit(COURT_ACTOR* actor, int32_t* data)
{
    GROUP_WALK_FRAME* w = FrameOf(data);
    if (actor->control != nullptr) actor->control->stateBits &= ~kControlWalking;
    MOVE_STATE* ms = actor->moveState;
    if (ms != nullptr) {
        ms->moveFlags &= ~kMoveWalking;
        ms->gestureWord = 0;
        if (ms->current != nullptr && Move_KindOf(ms->current->kind) == 0x3E && actor->behaviours != nullptr) {
            const float now = Game_GetElapsedTime();
            actor->behaviours->gestureTime = now;
            actor->behaviours->gestureTime2 = now + 5.0f;
        }
    }
    // The group's slot is free once nobody walks for it any more.
    if (w->slot >= 0 && w->slot < GROUP_SCENE_SLOTS) {
        GROUP_SCENE_SLOT& s = g_groups.slots[w->slot];
        bool walking = false;
        for (int32_t i = 0; i < s.scene.count; ++i) {
            COURT_ACTOR* x = s.scene.actors[i];
            // The leaving actor is skipped because its own frame may still be on its stack during
            // exit, which would keep the slot occupied.
            if (x == actor) continue;
            BHV_FRAME* f = WalkFrame(x);
            // The slot index is compared as well, since a participant may be walking for a
            // different group.
            if (f != nullptr && FrameOf(f->data)->slot == w->slot) walking = true;
        }
        if (!walking) s.active = 0;
    }
}

int32_t AI_IsInGroupWalkState(COURT_ACTOR* actor) { return WalkFrame(actor) != nullptr ? 1 : 0; }

// Has a side effect: for an actor that is not walking it clears the gesture word and returns the
// current facing. The actor must not be null.
int32_t Mvs_GetGroupWalkHeading(COURT_ACTOR* actor)
{
    if (BHV_FRAME* f = WalkFrame(actor)) return FrameOf(f->data)->heading;
    if (actor->moveState != nullptr) actor->moveState->gestureWord = 0;
    return static_cast<int32_t>(Anm_GetActorFacing(actor));
}

int32_t Mvs_GetGroupSize(COURT_ACTOR* actor)
{
    const GROUP_SCENE_SLOT* s = SlotOf(actor, nullptr);
    return s != nullptr ? s->scene.count : 0;
}

COURT_ACTOR* Mvs_GetNearestGroupMate(COURT_ACTOR* actor)
{
    int32_t role = 0;
    const GROUP_SCENE_SLOT* s = SlotOf(actor, &role);
    if (s == nullptr || s->scene.row == nullptr) return nullptr;
    // Either the row's tag or the role's own flag suppresses the answer, so null does not prove
    // that the actor is alone.
    if ((s->scene.row->tagsLow & 0x100000u) != 0 || (s->scene.row->roles[role].flags & 0x40u) != 0) return nullptr;
    COURT_ACTOR* best = nullptr;
    float bestD = 0.0f;
    for (int32_t i = 0; i < s->scene.count; ++i) {
        COURT_ACTOR* o = s->scene.actors[i];
        if (o == actor || o == nullptr) continue;
        const float d = Actor_GetDistToActor(actor, o);
        if (best == nullptr || d < bestD) {
            best = o;
            bestD = d;
        }
    }
    return best;
}

// Steps k roles round the group, wrapping both ways; k of 0 gives the actor itself.
COURT_ACTOR* Mvs_GetGroupMateAfter(COURT_ACTOR* actor, int32_t k)
{
    int32_t role = 0;
    const GROUP_SCENE_SLOT* s = SlotOf(actor, &role);
    if (s == nullptr || s->scene.count <= 0) return nullptr;
    int32_t i = (role + k) % s->scene.count;
    // C++ remainders keep the sign: role 0 with k -1 in a group of three gives -1, and adding 3
    // selects role 2.
    if (i < 0) i += s->scene.count;
    return s->scene.actors[i];
}

// The normal and mirrored versions of one row count as different scenes, and the cast is not
// compared.
int32_t Mvs_IsSceneInUse(const SCENE* scene)
{
    if (scene == nullptr) return 0;
    for (const GROUP_SCENE_SLOT& s : g_groups.slots)
        if (s.active && s.scene.row == scene->row && s.scene.mirrored == scene->mirrored) return 1;
    return 0;
}

// Broader than the row test: different rows that share a clip set block each other here.
int32_t Mvs_IsSceneSetInUse(const ANM_CLIP_SET* set)
{
    if (set == nullptr) return 0;
    for (const GROUP_SCENE_SLOT& s : g_groups.slots)
        if (s.active && s.scene.set == set) return 1;
    return 0;
}
