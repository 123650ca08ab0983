/*
 * Runs the moves of the people along the baseline: a crouched idle, a standing pose loop, single
 * reactions and reactions shared by two or three actors. Clips, group sets and two-clip records
 * are bound into one module state, from which one small motion table per pose clip is rebuilt. The
 * requested move in an actor's control picks the reaction, and a pair of clip tokens marks the
 * stretch in which stick input can't break it off. A group leader looks for partners and starts
 * them with him, falling back to a single reaction when that fails. Clips must be bound before
 * actors are initialised, or they start without animation.
 */
#include "basketball/code/ai/baselinemove.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ambientmove.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/idlestance.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/syncmove.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/gamemath.h"
#include "common/code/animation/motion.h"
#include "basketball/code/motiontable.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "core/random.h"

namespace {

constexpr uint32_t kStandFamily = 0x01u << MOVE_KIND_SHIFT;
// Blend times handed to the animation player: a third of a second into reactions and idle clips, a
// quarter into poses and the jumps inside a two-clip reaction.
constexpr float kBlend = 1.0f / 3.0f;
constexpr float kPoseBlend = 0.25f;
// Tokens that open and close the protected stretch of a clip. A clip lacking either one has no
// such stretch and can be left at any time.
constexpr int32_t kWindowOpen = 43;
constexpr int32_t kWindowClose = 44;
constexpr int32_t kRiseA = 122, kRiseB = 123;
// Values compared with the control's requested move. 133 makes a reaction pairable, 136 forces the
// three-actor set when a second partner exists, 134 and 137 are tested before the seated check,
// and 131 only changes the list used by an upright actor.
constexpr int32_t kPair = 133, kPairAlways = 136, kSingle134 = 134, kAction131 = 131, kTwoClips = 137;
constexpr int32_t kHandOverA = 130;
// Angles wrap at 65536 units to the turn, so 43691 is about 240 degrees and 36409 about 200.
constexpr float kPoseTurnRate = 43691.0f;
constexpr float kReactionTurnRate = 36409.0f;
// Has to agree with the 14 low clips in RoleName's table; a larger value would make Pick read the
// roles that follow them.
constexpr int32_t kListMax = 14;

// Placeholder names by role ("baseline_<role>_<n>").
const char* RoleName(int32_t role, int32_t* n)
{
    struct RANGE {
        int32_t first, count;
        const char* name;
    };
    static constexpr RANGE kRanges[] = {
        {BASELINE_CLIP_ENTRY, 1, "baseline_entry_"},          {BASELINE_CLIP_ENTRY_FIRST, 4, "baseline_entry_alt_"},
        {BASELINE_CLIP_RISE_FIRST, 2, "baseline_rise_"},      {BASELINE_CLIP_UPRIGHT_TURN, 1, "baseline_turn_"},
        {BASELINE_CLIP_LOW_FIRST, 14, "baseline_low_"},       {BASELINE_CLIP_UP131_FIRST, 5, "baseline_up131_"},
        {BASELINE_CLIP_UPDEF_FIRST, 5, "baseline_up_"},       {BASELINE_CLIP_PAIR_LOW_FIRST, 6, "baseline_pair_low_"},
        {BASELINE_CLIP_PAIR_UP_FIRST, 6, "baseline_pair_up_"}, {BASELINE_CLIP_A134_LINKED, 1, "baseline_cheer_linked_"},
        {BASELINE_CLIP_A134_FIRST, 3, "baseline_cheer_"},     {BASELINE_CLIP_POSE_FIRST, 8, "baseline_pose_"},
    };
    for (const RANGE& r : kRanges)
        if (role >= r.first && role < r.first + r.count) {
            *n = role - r.first + 1;
            return r.name;
        }
    *n = 0;
    return "";
}

// The tables point at the bands and the bands at the entries of this same object, so a copy would
// still refer to the original's arrays. After the clips change, the entries are stale until
// BuildTables runs again.
struct BASELINE_MODULE {
    const ANM_CLIP* clips[BASELINE_CLIPS];
    const SYNC_ANIM_SET* groups[BASELINE_GROUP_SLOTS];
    BASELINE_TWO_CLIP twoClips[BASELINE_TWO_CLIP_RECORDS];
    MOTION_LEVEL2 entries[BASELINE_TABLES];
    MOTION_LEVEL1 bands[BASELINE_TABLES];
    MOTION_TABLE tables[BASELINE_TABLES];
    int32_t built;
};

BASELINE_MODULE g_base;

// These ignore their arguments, so the rate and turn rate of each table are constants.
float Weight1(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*) { return 1.0f; }
float Weight08(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*) { return 0.8f; }
float Weight15(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*) { return 1.5f; }
float Weight17(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*) { return 1.7f; }
float Weight13(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*) { return 1.3f; }
float Weight0(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*) { return 0.0f; }
float WeightTurn(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*) { return 65536.0f; }

constexpr MOTION_RATE_FN kTableRates[BASELINE_TABLES] = {Weight1, Weight08, Weight15, Weight17, Weight13,
                                                         Weight1, Weight1,  Weight1};
static_assert(sizeof(kTableRates) / sizeof(kTableRates[0]) == BASELINE_TABLES);

// Gives each table one band holding one entry, which covers every turn from -32768 to 32768 and
// leads to the pose move. The entry copies its clip pointer, which is why each function that
// changes a clip calls this again.
void BuildTables()
{
    for (int32_t t = 0; t < BASELINE_TABLES; ++t) {
        MOTION_LEVEL2& e = g_base.entries[t];
        e = MOTION_LEVEL2{};
        e.kind = MOTION_ENTRY_MOVE_SWITCH;
        e.clip = g_base.clips[BASELINE_CLIP_POSE_FIRST + t];
        e.turnLow = -32768;
        e.turnHigh = 32768;
        e.params[0] = e.params[1] = 1.0f;
        e.move = &MoveDesc_BaselinePose;
        e.rate = kTableRates[t];
        // Only the keep-still table gets a turn rate; the others return 0.
        e.turnRate = t == BASELINE_TABLE_FLAG ? WeightTurn : Weight0;
        g_base.bands[t] = MOTION_LEVEL1{0, 0.0f, 1.0f, &e, 1};
        g_base.tables[t] = MOTION_TABLE{&g_base.bands[t], 0, 1, 0};
    }
    g_base.built = 1;
}

void EnsureBuilt()
{
    if (!g_base.built) BuildTables();
}

// Wraps an angle difference into -32768 to 32767, so its sign tells the shorter way round: 40000
// becomes -25536.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }
// The params block of a move state is shared by whichever move is running, so these fields mean
// something only while a move of this module is current.
BASELINE_PARAMS* Params(COURT_ACTOR* actor) { return reinterpret_cast<BASELINE_PARAMS*>(actor->moveState->params); }
static_assert(sizeof(BASELINE_PARAMS) <= sizeof(MOVE_STATE::params));
static_assert(sizeof(const MOTION_LEVEL2*) == sizeof(int32_t));  // the pose loop keeps its entry in the heading word

// An actor without motion data counts as standing at the origin, which also affects the distance
// tests.
VECTOR4 Where(const COURT_ACTOR* a)
{
    return a->motion != nullptr ? a->motion->current.position : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
}

// Height is left out; only x and z count.
float FloorDistance(const COURT_ACTOR* a, const COURT_ACTOR* b)
{
    const VECTOR4 p = Where(a), q = Where(b);
    return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.z - q.z) * (p.z - q.z));
}

// The heading from the actor toward the court's long axis (z = 0).
ANGLE16 TowardCourt(const COURT_ACTOR* actor) { return Math_Atan2ToAngle(0.0f, -Where(actor).z); }

const ANM_CLIP* Playing(const COURT_ACTOR* a)
{
    return a->instance != nullptr && a->instance->slotA != nullptr ? a->instance->slotA->clip : nullptr;
}
float PlayingTime(const COURT_ACTOR* a)
{
    return a->instance != nullptr && a->instance->slotA != nullptr ? a->instance->slotA->time : 0.0f;
}

// Actors tied to a roster player get their own motion tables, play no idle clips and are passed
// over as group partners.
bool Linked(const COURT_ACTOR* a) { return Actor_GetRosterPlayer(a) != nullptr; }
// Without a control the request reads as 0, which matches none of the actions tested here, and the
// stick reads as centred.
int32_t Mode(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->requestedMove : 0; }
float Stick(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredSpeed : 0.0f; }
ANGLE16 StickAngle(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredHeading : 0; }
void Lock(COURT_ACTOR* a) { a->moveState->lock |= MOVE_LOCK_LOCKED; }
void Unlock(COURT_ACTOR* a) { a->moveState->lock &= ~MOVE_LOCK_LOCKED; }

// The way out of a pose, reaction or group back to standing: it releases the lock those reactions
// hold and clears the action code before the stand move starts.
void ToStand(COURT_ACTOR* actor)
{
    Unlock(actor);
    actor->moveState->actionCode = 0;
    Mvs_StartMove(actor, &MoveDesc_Stand);
}

// A speed from 0.9 to 1.15, drawn anew at each start, so actors who begin the same clip together
// drift out of step.
float IdleRate() { return 0.9f + 0.25f * Rand_GlobalNextFloat(); }

// Both bounds of the random index are inclusive, hence count - 1. The result is also null when the
// chosen role has no clip bound, so callers test it.
const ANM_CLIP* Pick(int32_t first, int32_t count)
{
    return count > 0 ? g_base.clips[first + Rand_IntRange(0, count - 1)] : nullptr;
}

bool IsGroupMove(const COURT_ACTOR* a)
{
    const MOVE_DESCRIPTOR* d = a->moveState != nullptr ? a->moveState->current : nullptr;
    return d == &MoveDesc_BaselineGroupMember || d == &MoveDesc_BaselineGroupLeader;
}

// For an actor not marked upright, it also stores the heading he will have when the clip is over:
// his facing plus the clip's whole root turn. Facing 30000 with a turn of 10000 gives 40000,
// stored as -25536. An upright actor's stored heading is left alone.
void PlayReactionClip(COURT_ACTOR* actor, const ANM_CLIP* clip, int32_t upright)
{
    Anm_PlayActorAnim(actor, clip, 0.0f, kBlend, IdleRate(), 0, 1, 0);
    BASELINE_PARAMS* p = Params(actor);
    if (!upright) {
        ANM_ROOT_SAMPLE whole = {};
        Anm_GetClipRootDelta(clip, &whole, 0.0f, clip->duration);
        p->startHeading = Signed16(Anm_GetActorFacing(actor) + whole.angle);
    }
}

// 1 when a group clip set started with the partners.
int32_t StartGroup(COURT_ACTOR* actor, COURT_ACTOR* p, COURT_ACTOR* q)
{
    const int32_t action = Mode(actor);
    const ANGLE16 court = TowardCourt(actor);
    // With a second partner in reach, action 136 takes the three-actor set and other actions take
    // it half the time; otherwise the second partner is left out.
    const bool three = q != nullptr && Rand_GlobalNextFloat() < (action == kPairAlways ? 1.0f : 0.5f);
    SYNC_PAIRED_PLAY play = {};
    if (!three) {
        // The side comes from the sign of the wrapped difference between the court heading and the
        // partner's direction. With the court at 0, a partner at 16384 gives -16384 and the left
        // set; one at -16384 gives the right set.
        const int32_t side = Signed16(court - Actor_GetAngleToActor(actor, p)) < 0 ? 0 : 1;
        play.set = g_base.groups[side == 0 ? BASELINE_PAIR_LEFT : BASELINE_PAIR_RIGHT];
        play.count = 2;
    } else {
        const ANGLE16 against =
            action == kPairAlways ? Actor_GetAngleToOffenseBasket(actor) : Actor_GetAngleToActor(actor, p);
        const int32_t side = Signed16(court - against) < 0 ? 0 : 1;
        // Adding the side to the base relies on each right-hand slot directly following its
        // left-hand one in the slot numbering.
        const int32_t base = action == kPairAlways ? BASELINE_THREE_BASKET_LEFT : BASELINE_THREE_LEFT;
        play.set = g_base.groups[base + side];
        play.count = 3;
    }
    // Tested before the partners are touched, so a slot without a set leaves them in whatever they
    // were doing.
    if (play.set == nullptr) return 0;
    play.actors[0] = actor;
    play.actors[1] = p;
    play.actors[2] = three ? q : nullptr;
    play.blendTime = kBlend;
    play.speed = 1.0f;
    play.scale = actor->scale;
    play.heading = court;
    Unlock(p);
    // The member move has no start function, so the partner's animation comes from the set started
    // below.
    Mvs_StartMoveWithParams(p, &MoveDesc_BaselineGroupMember, nullptr);
    if (three) {
        Unlock(q);
        Mvs_StartMoveWithParams(q, &MoveDesc_BaselineGroupMember, nullptr);
    }
    if (!SyncAnim_StartSet(&play)) return 0;
    // Clears what an earlier move left in the shared params, including stale offsets that the
    // group update would take for a walk to make.
    std::memset(actor->moveState->params, 0, sizeof(BASELINE_PARAMS));
    if (!three) {
        Params(actor)->partner = p;
        // The offsets are read only after the set has started, since the play record was zeroed
        // above. In a pair both actors point at each other; in a group of three the partner fields
        // stay null, so nobody watches for another leaving.
        Mvs_SetBaselineGroupParams(p, play.partnerOffsets[1][0], play.partnerOffsets[1][1], 1, actor);
    } else {
        std::memset(p->moveState->params, 0, sizeof(BASELINE_PARAMS));
        std::memset(q->moveState->params, 0, sizeof(BASELINE_PARAMS));
    }
    Lock(p);
    if (three) Lock(q);
    return 1;
}

}  // namespace

MOVE_DESCRIPTOR MoveDesc_BaselineIdle = {kStandFamily, Mvs_BaselineIdleStartFunction, Mvs_BaselineIdleUpdateFunction,
                                         Mvs_BaselineIdleAnimationOverFunction, Mvs_DefaultEndMove};
MOVE_DESCRIPTOR MoveDesc_BaselinePose = {kStandFamily, Mvs_BaselinePoseStartFunction, Mvs_BaselinePoseUpdateFunction,
                                         Mvs_DefaultAnimOver, Mvs_DefaultEndMove};
// The start entry is null because the leader starts the members' clips; otherwise a member shares
// the leader's update, animation-over and end functions.
MOVE_DESCRIPTOR MoveDesc_BaselineGroupMember = {kStandFamily, nullptr, Mvs_BaselineGroupUpdateFunction,
                                                Mvs_BaselineReactionAnimationOverFunction,
                                                Mvs_BaselineGroupEndFunction};
MOVE_DESCRIPTOR MoveDesc_BaselineReaction = {kStandFamily, Mvs_BaselineReactionStartFunction,
                                             Mvs_BaselineReactionUpdateFunction,
                                             Mvs_BaselineReactionAnimationOverFunction, Mvs_BaselineReactionEndFunction};
MOVE_DESCRIPTOR MoveDesc_BaselineGroupLeader = {kStandFamily, Mvs_BaselineGroupStartFunction,
                                                Mvs_BaselineGroupUpdateFunction,
                                                Mvs_BaselineReactionAnimationOverFunction,
                                                Mvs_BaselineGroupEndFunction};

// Looks up each role by its prefix and a two-digit number, such as "baseline_rise_02", and returns
// how many were found. A role that isn't found becomes null, replacing any clip set before.
int32_t Baseline_BindClips(NAME_HASH package)
{
    int32_t found = 0;
    for (int32_t r = 0; r < BASELINE_CLIPS; ++r) {
        int32_t n = 0;
        const char* prefix = RoleName(r, &n);
        char name[48];
        int32_t k = 0;
        // Stopping at 44 leaves room in the 48 bytes for two digits and the terminator.
        while (prefix[k] != 0 && k < 44) {
            name[k] = prefix[k];
            ++k;
        }
        name[k++] = static_cast<char>('0' + (n / 10) % 10);
        name[k++] = static_cast<char>('0' + n % 10);
        name[k] = 0;
        g_base.clips[r] = Anm_FindClip(package, Hash_Narrow(name));
        found += g_base.clips[r] != nullptr;
    }
    BuildTables();
    return found;
}

void Baseline_SetClip(int32_t role, const ANM_CLIP* clip)
{
    if (role < 0 || role >= BASELINE_CLIPS) return;
    g_base.clips[role] = clip;
    BuildTables();
}

// Drops the group sets and two-clip records as well as the clips, then rebuilds so the tables stay
// usable with null clips.
void Baseline_ClearClips()
{
    g_base = BASELINE_MODULE{};
    BuildTables();
}

void Baseline_SetGroupSet(int32_t slot, const SYNC_ANIM_SET* set)
{
    if (slot >= 0 && slot < BASELINE_GROUP_SLOTS) g_base.groups[slot] = set;
}

void Baseline_SetTwoClip(int32_t index, const BASELINE_TWO_CLIP* record)
{
    if (index < 0 || index >= BASELINE_TWO_CLIP_RECORDS) return;
    // The record is copied, so the caller's may go away; null empties the slot. A running two-clip
    // reaction points into this array and sees the change at once.
    g_base.twoClips[index] = record != nullptr ? *record : BASELINE_TWO_CLIP{};
}

const MOTION_TABLE* Baseline_GetMotionTable(int32_t which)
{
    EnsureBuilt();
    return which >= 0 && which < BASELINE_TABLES ? &g_base.tables[which] : nullptr;
}

// Puts each cheerleader on the default table in the crouched hold phase, and plays the chosen
// entry only when it has a clip.
void Mvs_InitBaselineActors()
{
    EnsureBuilt();
    for (COURT_ACTOR* a = Actor_GetCheerleaderList(); a != nullptr; a = Actor_NextInKindList(a)) {
        if (a->moveState == nullptr) continue;
        a->moveState->locomotion.table = nullptr;
        Anm_SelectMotionTableEntry(a, &g_base.tables[BASELINE_TABLE_DEFAULT]);
        a->moveState->idlePhase = IDLE_PHASE_CROUCH_HOLD;
        const MOTION_LEVEL2* e = a->moveState->locomotion.level2;
        if (e != nullptr && e->clip != nullptr) Anm_PlayMotionTableEntry(a);
    }
}

void Cheerleaders_InitMoves() { Mvs_InitBaselineActors(); }

// The first matching case wins: seated or crouched, then keep-still, then tied to a roster player.
// The rest are spread over three alternative tables by actor index.
void Mvs_SelectBaselineMotionTable(COURT_ACTOR* actor)
{
    if (actor->moveState == nullptr) return;
    EnsureBuilt();
    int32_t which;
    if (Mvs_IsSeatedOrCrouched(actor))
        which = Linked(actor) ? BASELINE_TABLE_LINKED_LOW : BASELINE_TABLE_LOW;
    else if (actor->control != nullptr && (actor->control->stateBits & CONTROL_KEEP_STILL) != 0)
        which = BASELINE_TABLE_FLAG;
    else if (Linked(actor))
        which = BASELINE_TABLE_LINKED;
    else
        which = BASELINE_TABLE_ALT_FIRST + (actor->index % 3 + 3) % 3;
    Anm_SelectMotionTableEntry(actor, &g_base.tables[which]);
}

// Returns 1 when the current clip may be interrupted: no clip, a missing token, or a time before
// the opening or after the closing one. The ends belong to the window, so with tokens at 1.0 and
// 2.5 s, a time of 2.5 still returns 0.
int32_t Mvs_IsOutsideTokenWindow(COURT_ACTOR* actor)
{
    const ANM_CLIP* clip = Playing(actor);
    if (clip == nullptr) return 1;
    const ANM_TOKEN* open = Anm_FindClipToken(clip, kWindowOpen);
    const ANM_TOKEN* close = Anm_FindClipToken(clip, kWindowClose);
    if (open == nullptr || close == nullptr) return 1;
    const float t = PlayingTime(actor);
    return t >= open->time && t <= close->time ? 0 : 1;
}

// Only cheerleaders are held back by the token window; null and other kinds count as free.
int32_t Mvs_IsBaselineActorFree(COURT_ACTOR* actor)
{
    if (actor == nullptr) return 1;
    return actor->kind == ACTOR_KIND_CHEERLEADER ? Mvs_IsOutsideTokenWindow(actor) : 1;
}

// The current move is checked first because the paired field belongs to the reaction's params;
// under another move the same bytes can hold something else.
int32_t Mvs_IsBaselinePairable(const COURT_ACTOR* actor)
{
    return actor != nullptr && actor->moveState != nullptr && actor->moveState->current == &MoveDesc_BaselineReaction &&
           reinterpret_cast<const BASELINE_PARAMS*>(actor->moveState->params)->paired != 0;
}

// Returns the nearest candidate strictly inside the reach, or null; on equal distances the earlier
// one in the list stays. The walk ends after 256 actors even if the list doesn't.
COURT_ACTOR* Mvs_FindBaselinePartner(COURT_ACTOR* actor, const COURT_ACTOR* excluded)
{
    COURT_ACTOR* best = nullptr;
    float bestDistance = BASELINE_PARTNER_REACH;
    int32_t guard = 0;
    for (COURT_ACTOR* a = Actor_GetCheerleaderList(); a != nullptr && guard < 256; a = Actor_NextInKindList(a), ++guard) {
        if (a == actor || a == excluded || a->moveState == nullptr || Linked(a)) continue;
        // A reaction locks its actor, so a pairable one is let through in spite of the lock; any
        // other locked actor is busy.
        if (!Mvs_IsBaselinePairable(a) && (a->moveState->lock & MOVE_LOCK_LOCKED) != 0) continue;
        const float d = FloorDistance(actor, a);
        if (d < bestDistance) {
            best = a;
            bestDistance = d;
        }
    }
    return best;
}

// The actor himself is not skipped, so a clip he is already playing counts as used too. A null
// clip counts as unused.
int32_t Mvs_IsClipUsedNearby(COURT_ACTOR* actor, const ANM_CLIP* clip)
{
    if (clip == nullptr) return 0;
    int32_t guard = 0;
    for (COURT_ACTOR* a = Actor_GetCheerleaderList(); a != nullptr && guard < 256; a = Actor_NextInKindList(a), ++guard)
        if (Playing(a) == clip && FloorDistance(actor, a) < BASELINE_CLIP_NEARBY) return 1;
    return 0;
}

// Clears the whole block before filling it, so the fields not passed here, such as paired and
// twoClip, start at zero.
void Mvs_SetBaselineGroupParams(COURT_ACTOR* actor, float offsetX, float offsetZ, int32_t upright, COURT_ACTOR* partner)
{
    BASELINE_PARAMS* p = Params(actor);
    std::memset(p, 0, sizeof(*p));
    p->pairX = offsetX;
    p->pairZ = offsetZ;
    p->upright = upright;
    p->partner = partner;
}

void Mvs_SetContactFlag1(COURT_ACTOR* actor)
{
    if (actor != nullptr && actor->contact != nullptr) actor->contact->flags |= 0x1u;
}

// Starts in the hold clip if the phase is already crouched, otherwise in one of four clips for
// going down. From there the phase runs from going down to crouch hold, to rising on request 122
// or 123, and to up.
void Mvs_BaselineIdleStartFunction(COURT_ACTOR* actor)
{
    if (actor->kind == ACTOR_KIND_BENCH) {
        Mvs_StartMove(actor, &MoveDesc_Stand);
        return;
    }
    MOVE_STATE* ms = actor->moveState;
    const ANM_CLIP* clip = nullptr;
    if (ms->idlePhase == IDLE_PHASE_CROUCH_HOLD) {
        clip = g_base.clips[BASELINE_CLIP_ENTRY];
    } else {
        ms->idlePhase = IDLE_PHASE_GOING_DOWN;
        clip = Pick(BASELINE_CLIP_ENTRY_FIRST, 4);
    }
    if (Linked(actor)) clip = nullptr;
    // The turn is relative to the present facing, so the clip starts out facing the court.
    const int32_t turn = Signed16(TowardCourt(actor) - Anm_GetActorFacing(actor));
    if (clip != nullptr) Anm_PlayActorAnim(actor, clip, 0.0f, kBlend, IdleRate(), turn, 1, 0);
    // The lock is taken even when no clip was played, as for an actor tied to a roster player.
    Lock(actor);
}

void Mvs_BaselineIdleUpdateFunction(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    const int32_t mode = Mode(actor);
    if (ms->idlePhase == IDLE_PHASE_CROUCH_HOLD && (mode == kRiseA || mode == kRiseB)) {
        ms->idlePhase = IDLE_PHASE_RISING;
        const ANM_CLIP* clip = Linked(actor) ? nullptr : Pick(BASELINE_CLIP_RISE_FIRST, 2);
        if (clip != nullptr) Anm_PlayActorAnim(actor, clip, 0.0f, kBlend, IdleRate(), 0, 1, 0);
        return;
    }
    // These requests are served by other moves, so the lock is released before the default move
    // for the request is started.
    if (mode == kHandOverA || mode == kPair || mode == kTwoClips) {
        Unlock(actor);
        Mvs_StartDefaultMove(actor, mode);
    }
}

// Only the end of the rise leaves the idle. After any other clip the actor settles into the
// crouched hold, and the hold clip is started again each time it ends.
void Mvs_BaselineIdleAnimationOverFunction(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    if (ms->idlePhase == IDLE_PHASE_RISING) {
        ms->idlePhase = IDLE_PHASE_UP;
        Mvs_DefaultAnimOver(actor);
        return;
    }
    ms->idlePhase = IDLE_PHASE_CROUCH_HOLD;
    const ANM_CLIP* clip = Linked(actor) ? nullptr : g_base.clips[BASELINE_CLIP_ENTRY];
    if (clip != nullptr) Anm_PlayActorAnim(actor, clip, 0.0f, kBlend, IdleRate(), 0, 1, 0);
}

void Mvs_BaselinePoseStartFunction(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    Anm_UpdateMotionTableEntry(actor);
    const MOTION_LEVEL2* e = ms->locomotion.level2;
    // Keeps the entry pointer itself in the heading word, so the update can tell when the table
    // selection changes. Nothing else may write startHeading while the pose runs.
    std::memcpy(&Params(actor)->startHeading, &e, sizeof(int32_t));
    const ANM_CLIP* clip = e != nullptr ? e->clip : nullptr;
    if (clip != nullptr) {
        float start, rate;
        // If the clip is already playing, its time and rate are carried over so the motion doesn't
        // jump. Otherwise it starts at a random point short of the last 0.01 s, at a rate from
        // 0.85 to 1.15; a clip too short for that starts at 0.
        if (Playing(actor) == clip) {
            start = PlayingTime(actor);
            rate = actor->instance->slotA->rate;
        } else {
            const float span = clip->duration - 0.01f;
            start = span > 0.0f ? Rand_FloatRange(0.0f, span) : 0.0f;
            rate = 0.85f + 0.3f * Rand_GlobalNextFloat();
        }
        Anm_PlayActorAnim(actor, clip, start, kPoseBlend, rate, 0, 1, 0);
    }
    ms->actionCode = 0;
}

void Mvs_BaselinePoseUpdateFunction(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    Anm_UpdateMotionTableEntry(actor);
    const MOTION_LEVEL2* kept = nullptr;
    std::memcpy(&kept, &Params(actor)->startHeading, sizeof(int32_t));
    // A different entry means the actor's situation has changed, so he goes back to stand, from
    // where a new pose can be chosen.
    if (ms->locomotion.level2 != kept) {
        ToStand(actor);
        return;
    }
    if (Stick(actor) > 0.5f) Mvs_TurnTowardAtRate(actor, StickAngle(actor), kPoseTurnRate);
}

// Chooses the clip by action first and posture second, and falls back to stand if none results.
// Actions 134 and 137 are handled before the posture test.
void Mvs_BaselineReactionStartFunction(COURT_ACTOR* actor)
{
    if (actor->kind == ACTOR_KIND_MASCOT) {
        Mvs_StartMove(actor, &MoveDesc_Kind7Idle);
        return;
    }
    Lock(actor);
    BASELINE_PARAMS* p = Params(actor);
    p->paired = 0;
    p->twoClip = nullptr;
    p->upright = 0;
    const int32_t action = Mode(actor);
    const bool linked = Linked(actor);
    const ANM_CLIP* clip = nullptr;
    // Here upright stays 0 even for a standing actor, so the stick can turn him outside the window
    // but doesn't end the clip.
    if (action == kSingle134) {
        const int32_t first = linked ? BASELINE_CLIP_A134_LINKED : BASELINE_CLIP_A134_FIRST;
        const int32_t count = linked ? 1 : 3;
        const ANM_CLIP* free[3] = {};
        int32_t n = 0;
        for (int32_t i = 0; i < count; ++i)
            if (!Mvs_IsClipUsedNearby(actor, g_base.clips[first + i])) free[n++] = g_base.clips[first + i];
        // Prefers a clip nobody close by is playing; when all are taken, any of them will do.
        clip = n > 0 ? free[Rand_IntRange(0, n - 1)] : Pick(first, count);
    } else if (action == kTwoClips) {
        const BASELINE_TWO_CLIP* r = &g_base.twoClips[Rand_IntRange(0, BASELINE_TWO_CLIP_RECORDS - 1)];
        // An empty record leaves the clip null, which sends the actor to stand below.
        if (r->first != nullptr) {
            p->twoClip = r;
            clip = r->first;
        }
        p->upright = !Mvs_IsSeatedOrCrouched(actor);
    } else if (Mvs_IsSeatedOrCrouched(actor)) {
        if (action == kPair) {
            clip = Pick(BASELINE_CLIP_PAIR_LOW_FIRST, 6);
            // Marks him as available to a group leader although he is locked.
            p->paired = 1;
        } else {
            clip = Pick(BASELINE_CLIP_LOW_FIRST, kListMax);
        }
    } else {
        p->upright = 1;
        p->startHeading = TowardCourt(actor);
        int32_t first = BASELINE_CLIP_UPDEF_FIRST, count = 5;
        if (action == kPair) {
            first = BASELINE_CLIP_PAIR_UP_FIRST;
            count = 6;
            p->paired = 1;
        } else if (action == kAction131) {
            first = BASELINE_CLIP_UP131_FIRST;
        }
        // An actor tied to a roster player gets the first clip of the list rather than a random
        // one.
        clip = linked ? g_base.clips[first] : Pick(first, count);
    }
    if (clip == nullptr) {
        ToStand(actor);
        return;
    }
    PlayReactionClip(actor, clip, p->upright);
}

// Outside the token window the stick makes an upright actor break off to stand and only turns the
// others. Inside it neither happens, but the z limit and the two-clip logic still apply.
void Mvs_BaselineReactionUpdateFunction(COURT_ACTOR* actor)
{
    BASELINE_PARAMS* p = Params(actor);
    const bool outside = Mvs_IsOutsideTokenWindow(actor) != 0;
    if (outside) {
        if (p->upright && Stick(actor) > 0.1f) {
            ToStand(actor);
            return;
        }
        if (Stick(actor) > 0.1f) Mvs_TurnTowardAtRate(actor, StickAngle(actor), kReactionTurnRate);
    }
    const float z = Where(actor).z;
    // Moves the actor back by exactly the overshoot: 30 beyond the positive limit gives a nudge of
    // -30, and 5 beyond the negative one gives +5.
    if (std::fabs(z) > BASELINE_Z_LIMIT) Motion_NudgeActor(actor, 0.0f, (z > 0.0f ? BASELINE_Z_LIMIT : -BASELINE_Z_LIMIT) - z);
    if (p->twoClip != nullptr) {
        const BALL_RECORD* ball = Ball_GetGameBall();
        // With no game ball the state reads as new, so the reaction goes straight to its outcome.
        const int32_t state = ball != nullptr ? Ball_GetState(ball) : BALL_STATE_NEW;
        const BASELINE_TWO_CLIP* r = p->twoClip;
        if (state != BALL_STATE_HELD && state != BALL_STATE_SHOT) {
            // The away side's people answer with the record's second clip.
            const bool first = actor->team == TeamAI_GetHomeRecord() || r->second == nullptr;
            const ANM_CLIP* clip = first ? r->first : r->second;
            const float at = first ? r->firstTime : r->secondTime;
            // The start turn cancels the root rotation the clip has built up by that time, so
            // entering it midway doesn't swing the actor round.
            Anm_PlayActorAnim(actor, clip, at, kPoseBlend, 1.0f, -Anm_GetClipRootAngle(clip, at), 1, 0);
            // Clearing the record makes the outcome play once; afterwards the clip runs on to its
            // end.
            p->twoClip = nullptr;
        } else if (Playing(actor) == r->first && PlayingTime(actor) >= r->firstTime) {
            Anm_PlayActorAnim(actor, r->first, 0.6f, kPoseBlend, 1.0f, -Anm_GetClipRootAngle(r->first, 0.6f), 1, 0);
        }
    }
    const int32_t mode = Mode(actor);
    // A request to rise only releases the lock here; the reaction itself keeps running.
    if ((mode == kRiseA || mode == kRiseB) && outside) Unlock(actor);
}

void Mvs_BaselineReactionAnimationOverFunction(COURT_ACTOR* actor)
{
    // After this one clip the facing is set to the stored heading, so small errors in its turn
    // don't remain. The null test keeps an actor with no clip from matching a role that has none
    // bound.
    if (!Mvs_IsSeatedOrCrouched(actor) && Playing(actor) != nullptr &&
        Playing(actor) == g_base.clips[BASELINE_CLIP_UPRIGHT_TURN])
        Anm_SetActorFacing(actor, static_cast<ANGLE16>(Params(actor)->startHeading));
    Mvs_DefaultAnimOver(actor);
}

void Mvs_BaselineReactionEndFunction(COURT_ACTOR* actor, intptr_t incoming) { Mvs_DefaultEndMove(actor, incoming); }

// Takes the nearest partner, then the nearest other one as a possible third. The lock is taken
// only once the group has started; the fallback reaction handles its own.
void Mvs_BaselineGroupStartFunction(COURT_ACTOR* actor)
{
    COURT_ACTOR* p = Mvs_FindBaselinePartner(actor, actor);
    COURT_ACTOR* q = p != nullptr ? Mvs_FindBaselinePartner(actor, p) : nullptr;
    // No partner, or no clip set for the group: the single reaction.
    if (p == nullptr || !StartGroup(actor, p, q)) {
        // Switches the current move by hand and calls its start directly, so from here on the
        // reaction's update and end functions serve this actor.
        actor->moveState->current = &MoveDesc_BaselineReaction;
        Mvs_BaselineReactionStartFunction(actor);
        return;
    }
    Lock(actor);
}

void Mvs_BaselineGroupUpdateFunction(COURT_ACTOR* actor)
{
    BASELINE_PARAMS* p = Params(actor);
    if (p->pairX != 0.0f || p->pairZ != 0.0f) {
        // The partner walks onto his place in the set over the first 0.25 s.
        const float dt = TimerRoot_LastFrameTime();
        // Each frame moves him by its share of the offset: at 60 frames a second that is a
        // fifteenth, so 15 frames cover the whole distance. After that the share is 0.
        const float share = actor->moveState->timeInMove < 0.25f ? dt / 0.25f : 0.0f;
        Motion_NudgeActor(actor, p->pairX * share, p->pairZ * share);
    }
    if (Mvs_IsOutsideTokenWindow(actor) && Stick(actor) > 0.1f) {
        ToStand(actor);
        return;
    }
    COURT_ACTOR* partner = p->partner;
    // When the partner has left the group moves, this actor plays on until past the closing token
    // and then stands. Without a clip or a closing token he stands at once.
    if (partner != nullptr && !IsGroupMove(partner)) {
        const ANM_CLIP* clip = Playing(actor);
        const ANM_TOKEN* close = clip != nullptr ? Anm_FindClipToken(clip, kWindowClose) : nullptr;
        if (close == nullptr || PlayingTime(actor) > close->time) ToStand(actor);
    }
}

// Takes the actor out of the synchronised set before the default end runs, whichever way the group
// move was left.
void Mvs_BaselineGroupEndFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    Mvs_SetContactFlag1(actor);
    SyncAnim_EndActor(actor);
    Mvs_DefaultEndMove(actor, incoming);
}
