/*
 * Chooses and plays the clips of actors who stand waiting, gives referees their stance tables, and
 * runs edge reactions, stumbles and the hand-back of the ball. It works on one module record,
 * g_wait: binding fills its clips, the motion tables are built over them, and reaction rows are
 * set separately. Each move keeps its own data in the actor's MOVE_STATE::params, read through a
 * different struct per move, so that data is lost once another move starts. A wait picks a list
 * from phase, ball and basket distance, then follows the stick or a change of list. A hand-back
 * runs in order: preparation places the actor and stores the spot, the move closes what gap is
 * left, and the release puts the ball on that spot.
 */
#include "basketball/code/ai/waitmove.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/stepmove.h"
#include "basketball/code/ai/syncmove.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/locomotion.h"
#include "common/code/animation/motion.h"
#include "basketball/code/motiontable.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "core/random.h"
#include "basketball/code/gametimer.h"

namespace {

constexpr uint32_t kStandFamily = 0x01u << MOVE_KIND_SHIFT;
constexpr float kBlend = 1.0f / 3.0f;
constexpr float kStickMoves = 0.1f;
// Angles run 65536 to the turn, so 8192 is 45 degrees and 910 is about 5.
constexpr int32_t kPullWithin = 8192;
constexpr int32_t kPullTo = 910;
constexpr int32_t kStepBeyond = 8192;
constexpr float kLeaveAfter = 0.5f;
constexpr float kChangeAfter = 1.0f;
constexpr float kFastTurn = 65536.0f;
constexpr float kSlowTurn = 7282.0f;
// The gap between kNear and kFar is a dead zone where a referee keeps his stance, so small changes
// of the ball's distance do not flip it back and forth.
constexpr float kNear = 653.48f, kFar = 744.92f, kRoleMargin = 152.4f;
// Must be at least the largest number in kLengths, because it sizes the clip rows that kLengths is
// used to index.
constexpr int32_t kMaxListLength = 6;
constexpr int32_t kHandJoint = 22;
constexpr int32_t kHandToken = 16;
constexpr int32_t kStumbleType = 8;
constexpr int32_t kLongType = 23;
constexpr float kBaselineX = 592.52f, kBaselineXFar = 714.44f;
constexpr float kBaselineZ = 1371.6f, kBaselineZFar = 1280.16f;

// Clips per list, in the same order as kPrefixes and the WAIT_LIST values. Keep each at 9 or less:
// ClipName writes the clip number as a single digit.
constexpr int32_t kLengths[WAIT_LISTS] = {1, 5, 5, 6, 6, 3, 3, 2};
static_assert(sizeof(kLengths) / sizeof(kLengths[0]) == WAIT_LISTS);
constexpr const char* kPrefixes[WAIT_LISTS] = {"wait_hold_tip_", "wait_hold_flag_", "wait_hold_", "wait_dead_",
                                               "wait_timeout_",  "wait_live_near_", "wait_live_mid_", "wait_other_"};
static_assert(sizeof(kPrefixes) / sizeof(kPrefixes[0]) == WAIT_LISTS);

// Laid over MOVE_STATE::params while MoveDesc_Wait runs; the size asserts below keep each such
// struct within that storage.
struct WAIT_PARAMS {
    const MOTION_LEVEL2* entry;
    float startTime;
    float changeTime;
    // The list last chosen from, compared with the list wanted now to notice a change.
    int32_t list;
    int32_t startedMoving;  // the stick already asked for a moving band when the wait began
};
struct HANDBACK_PARAMS {
    float offsetX, offsetZ;  // from the hand at the release to the spot
    // Clip time of the hand token; 0 means no release is known and switches the correction off.
    float releaseTime;
    // Share of the offset already added to the position, from 0 to 1.
    float applied;
};
static_assert(sizeof(WAIT_PARAMS) <= sizeof(MOVE_STATE::params));
static_assert(sizeof(HANDBACK_PARAMS) <= sizeof(MOVE_STATE::params));
static_assert(sizeof(EDGE_REACTION_PARAMS) <= sizeof(MOVE_STATE::params));

// The tables point at the bands, and the bands at the stand and walk entries, all inside this same
// record. A copy would therefore still point into the original, and after a reset BuildTables has
// to set the pointers again.
struct WAIT_MODULE {
    const ANM_CLIP* clips[WAIT_LISTS][kMaxListLength];
    const ANM_CLIP* handBack[2];
    const ANM_CLIP* walkClip;  // the stances' moving band
    const ANM_CLIP* prepared;  // the clip the last hand-back preparation chose
    VECTOR4 handBackSpot;
    float handBackHeight;
    // Filled through Wait_SetReactionRow, not by binding clips; Wait_ClearClips empties them too.
    EDGE_REACTION_ROW rows[EDGE_REACTION_ROWS];
    MOTION_LEVEL2 stand[WAIT_TABLES], walk;
    MOTION_LEVEL1 bands[WAIT_TABLES][2];
    MOTION_TABLE tables[WAIT_TABLES];
    int32_t built;
};

WAIT_MODULE g_wait;

float RateOne(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*) { return 1.0f; }
// A walking referee turns to his stick at a full turn a second (radians per second).
float RateWalkTurn(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*) { return 6.2831853f; }
float RateTurn(COURT_ACTOR* actor, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*)
{
    return Mvs_WaitTurnRate(actor);
}

void BuildTables()
{
    WAIT_MODULE& w = g_wait;
    w.walk = MOTION_LEVEL2{};
    w.walk.kind = MOTION_ENTRY_LOCOMOTION;
    w.walk.clip = w.walkClip;
    w.walk.turnLow = -32768;
    w.walk.turnHigh = 32768;
    w.walk.params[0] = w.walk.params[1] = 1.0f;
    w.walk.rate = RateOne;
    w.walk.turnRate = RateWalkTurn;
    for (int32_t t = 0; t < WAIT_TABLES; ++t) {
        MOTION_LEVEL2& e = w.stand[t];
        e = w.walk;
        // The live table's stand entry is fixed and carries no move; the other tables name
        // MoveDesc_Wait, which is how standing still in them leads to the wait.
        e.kind = t == WAIT_TABLE_LIVE ? MOTION_ENTRY_FIXED : MOTION_ENTRY_MOVE_SWITCH;
        e.move = t == WAIT_TABLE_LIVE ? nullptr : &MoveDesc_Wait;
        e.turnRate = RateTurn;
        // e refers to the entry inside g_wait, so the stored pointer outlives this function.
        w.bands[t][0] = MOTION_LEVEL1{0, 0.0f, kStickMoves, &e, 1};
        w.bands[t][1] = MOTION_LEVEL1{MOTION_LEVEL1_LOCOMOTION, kStickMoves, 1.0f, &w.walk, 1};
        w.tables[t] = MOTION_TABLE{w.bands[t], 0, 2, 0};
    }
    w.built = 1;
}

void EnsureBuilt()
{
    if (!g_wait.built) BuildTables();
}

// Wraps a difference of angles to -32768..32767, the shorter way round. From 65000 to 500 the
// plain difference is -64500, which wraps to 1036, a small turn across zero.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }
int32_t Abs(int32_t a) { return a < 0 ? -a : a; }
// An actor without a control record counts as having the stick at rest.
float Stick(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredSpeed : 0.0f; }
ANGLE16 StickAngle(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredHeading : 0; }
void Lock(COURT_ACTOR* a) { a->moveState->lock |= MOVE_LOCK_LOCKED; }
void Unlock(COURT_ACTOR* a) { a->moveState->lock &= ~MOVE_LOCK_LOCKED; }
VECTOR4 Where(const COURT_ACTOR* a) { return a->motion != nullptr ? a->motion->current.position : VECTOR4{0, 0, 0, 1}; }
bool HoldsBall(const COURT_ACTOR* a) { return Actor_GetHeldBall(a) != nullptr; }

// May return null for an unknown list or an unbound clip; PlayWaiting then leaves the present
// animation running.
const ANM_CLIP* RandomOf(int32_t list)
{
    const int32_t n = Wait_ListLength(list);
    return n > 0 ? g_wait.clips[list][Rand_IntRange(0, n - 1)] : nullptr;
}

const ANM_CLIP* PlayingClip(const COURT_ACTOR* a)
{
    return a->instance != nullptr && a->instance->slotA != nullptr ? a->instance->slotA->clip : nullptr;
}

void PlayWaiting(COURT_ACTOR* actor, const ANM_CLIP* clip)
{
    if (clip != nullptr) Anm_PlayActorAnim(actor, clip, 0.0f, kBlend, 1.0f, 0, 1, 0);
}

// The heading the waiting player should keep near in live play: toward the court's long axis,
// or toward the far baseline when he stands beyond a sideline.
ANGLE16 TowardCourt(const COURT_ACTOR* actor)
{
    const VECTOR4 p = Where(actor);
    // x runs across the court and z along it. Beyond a sideline the heading points straight back
    // toward x 0; otherwise it points along z to the other half, so at z 500 it looks toward
    // negative z.
    if (std::fabs(p.x) > GAME_COURT_HALF_WIDTH) return Math_Atan2ToAngle(-p.x, 0.0f);
    return Math_Atan2ToAngle(0.0f, p.z > 0.0f ? -1.0f : 1.0f);
}

// The family bits are no condition and are masked out, so a row with no other bits passes for
// every actor.
bool RowPasses(uint32_t rowFlags, uint32_t actorFlags)
{
    // Every edge the row needs must be one the actor is near; every facing and state bit too.
    const uint32_t need = rowFlags & ~EDGE_FAMILY_MASK;
    return (need & actorFlags) == need;
}

// Starts a reaction from a clip set and returns 1, or 0 with nothing changed when the set is
// missing, empty or lacks its first clip. The descriptors have no start function, so the
// parameters are filled here, after the move has started and the outgoing move is done with the
// same storage.
int32_t StartFromSet(COURT_ACTOR* actor, const ANM_CLIP_SET* set, int32_t type, const VECTOR4* point)
{
    if (set == nullptr || set->count == 0) return 0;
    const ANM_CLIP* first = Anm_ClipSetClip(set, 0);
    if (first == nullptr) return 0;
    MOVE_STATE* ms = actor->moveState;
    if (BALL_RECORD* ball = Actor_GetHeldBall(actor)) Ball_Release(ball, BALL_STATE_DROPPED);
    const ANGLE16 facing = Anm_GetActorFacing(actor);
    // Angle from the present facing to the point, signed; without a point the reaction is played
    // relative to the present facing.
    const int32_t toward = point != nullptr ? Signed16(Actor_GetAngleToPoint(actor, point) - facing) : 0;
    Unlock(actor);
    Mvs_StartMoveWithParams(actor, type == kLongType ? &MoveDesc_EdgeReactionLong : &MoveDesc_EdgeReaction, nullptr);
    EDGE_REACTION_PARAMS* p = reinterpret_cast<EDGE_REACTION_PARAMS*>(ms->params);
    std::memset(p, 0, sizeof(*p));
    const uint32_t cap = EDGE_REACTION_CLIPS;
    // Clips past the capacity of the parameters are dropped.
    const uint32_t n = set->count < cap ? set->count : cap;
    for (uint32_t k = 0; k < n; ++k) {
        p->clips[k] = Anm_ClipSetClip(set, k);
        // Only the first clip turns toward the point; later ones use their stored heading. With
        // the point 8192 to one side and a stored heading of 32768, the sum 40960 wraps to -24576.
        p->turns[k] = k == 0 ? Signed16(toward + set->entries[0].heading) : set->entries[k].heading;
    }
    Anm_PlayActorAnim(actor, p->clips[0], 0.0f, kBlend, 1.0f, p->turns[0], 1, 0);
    // Clip 0 is already playing, so the animation-over function goes on with clip 1.
    p->next = 1;
    Lock(actor);
    return 1;
}

}  // namespace

// The wait and the hand-back share one kind, so a test of the kind alone cannot tell them apart;
// compare the descriptor's address where it matters.
MOVE_DESCRIPTOR MoveDesc_Wait = {kStandFamily, Mvs_WaitStartFunction, Mvs_WaitUpdateFunction,
                                 Mvs_WaitAnimationOverFunction, Mvs_WaitEndFunction};
MOVE_DESCRIPTOR MoveDesc_EdgeReaction = {0x39u << MOVE_KIND_SHIFT, nullptr, Mvs_EdgeReactionUpdate,
                                         Mvs_ReactionAnimationOverFunction, Mvs_ReactionEndFunction};
MOVE_DESCRIPTOR MoveDesc_EdgeReactionLong = {0x3Au << MOVE_KIND_SHIFT, nullptr, Mvs_EdgeReactionUpdate,
                                             Mvs_ReactionAnimationOverFunction, Mvs_ReactionEndFunction};
MOVE_DESCRIPTOR MoveDesc_HandBack = {kStandFamily, Mvs_HandBackStartFunction, Mvs_HandBackUpdateFunction,
                                     Mvs_DefaultAnimOver, Mvs_DefaultEndMove};

namespace {

// The waiting lists' clip names: each list's prefix and the clip's number from 1.
void ClipName(int32_t list, int32_t i, char (&name)[40])
{
    // The prefix is cut at 36 characters, which leaves room for the digit and the terminator in
    // 40. List 3 with i 1 gives "wait_dead_2".
    int32_t k = 0;
    for (const char* c = kPrefixes[list]; *c != 0 && k < 36; ++c) name[k++] = *c;
    name[k++] = static_cast<char>('1' + i);
    name[k] = 0;
}

}  // namespace

void Wait_ForEachClipName(void (*visit)(void* user, const char* name), void* user)
{
    if (visit == nullptr) return;
    for (int32_t l = 0; l < WAIT_LISTS; ++l)
        for (int32_t i = 0; i < kLengths[l]; ++i) {
            // The buffer lives for one call of the visitor, which must copy the name if it wants
            // to keep it.
            char name[40];
            ClipName(l, i, name);
            visit(user, name);
        }
}

// Looks up the same names that Wait_ForEachClipName reports. The result counts waiting clips
// alone, 31 when all are found; a missing hand-back or walk clip does not show in it.
int32_t Wait_BindClips(NAME_HASH package)
{
    int32_t found = 0;
    for (int32_t l = 0; l < WAIT_LISTS; ++l)
        for (int32_t i = 0; i < kLengths[l]; ++i) {
            char name[40];
            ClipName(l, i, name);
            g_wait.clips[l][i] = Anm_FindClip(package, Hash_Narrow(name));
            found += g_wait.clips[l][i] != nullptr;
        }
    g_wait.handBack[0] = Anm_FindClip(package, Hash_Narrow("handback_1"));
    g_wait.handBack[1] = Anm_FindClip(package, Hash_Narrow("handback_2"));
    g_wait.walkClip = Anm_FindClip(package, Hash_Narrow(WAIT_WALK_CLIP_NAME));
    // Has to follow the walk clip's look-up, since the entries take their own copy of that
    // pointer.
    BuildTables();
    return found;
}

// No rebuild is needed here: the lists are read when a clip is chosen, not copied into the tables.
// Null empties a place.
void Wait_SetClip(int32_t list, int32_t i, const ANM_CLIP* clip)
{
    if (list >= 0 && list < WAIT_LISTS && i >= 0 && i < kLengths[list]) g_wait.clips[list][i] = clip;
}

void Wait_SetHandBackClip(int32_t i, const ANM_CLIP* clip)
{
    if (i == 0 || i == 1) g_wait.handBack[i] = clip;
}

int32_t Wait_ListLength(int32_t list) { return list >= 0 && list < WAIT_LISTS ? kLengths[list] : 0; }

// Also forgets the reaction rows, the prepared hand-back clip and its spot. The tables are rebuilt
// at once because actors may still hold pointers to them, and their addresses do not change.
void Wait_ClearClips()
{
    g_wait = WAIT_MODULE{};
    BuildTables();
}

const MOTION_TABLE* Wait_GetMotionTable(int32_t which)
{
    EnsureBuilt();
    return which >= 0 && which < WAIT_TABLES ? &g_wait.tables[which] : nullptr;
}

void Wait_SetReactionRow(int32_t row, const EDGE_REACTION_ROW* value)
{
    if (row >= 0 && row < EDGE_REACTION_ROWS) g_wait.rows[row] = value != nullptr ? *value : EDGE_REACTION_ROW{};
}

const EDGE_REACTION_ROW* Wait_GetReactionRow(int32_t row)
{
    return row >= 0 && row < EDGE_REACTION_ROWS ? &g_wait.rows[row] : nullptr;
}

// Holding the ball is tested first, so a holder keeps a holder list in a dead ball or timeout too.
// In live play a distance of WAIT_MIDDLE_BASKET or more falls through to the list used for the
// remaining phases.
int32_t Mvs_WaitListFor(COURT_ACTOR* actor)
{
    const int32_t phase = Game_GetPhase();
    if (HoldsBall(actor)) {
        if (phase == PHASE_TIPOFF) return WAIT_LIST_HOLDER_TIPOFF;
        return (actor->moveState->moveFlags & 0x1u) != 0 ? WAIT_LIST_HOLDER_FLAGGED : WAIT_LIST_HOLDER;
    }
    if (phase == PHASE_DEAD_BALL) return WAIT_LIST_DEAD_BALL;
    if (phase == PHASE_TIMEOUT) return WAIT_LIST_TIMEOUT;
    if (phase == PHASE_LIVE) {
        const float d = Actor_GetDistanceToOffenseBasket(actor);
        if (d < WAIT_NEAR_BASKET) return WAIT_LIST_LIVE_NEAR;
        if (d < WAIT_MIDDLE_BASKET) return WAIT_LIST_LIVE_MIDDLE;
    }
    return WAIT_LIST_ELSEWHERE;
}

float Mvs_WaitTurnRate(COURT_ACTOR* actor)
{
    // The special state: a player kept still by his control record turns on the spot at once.
    const bool special = actor->control != nullptr && (actor->control->stateBits & CONTROL_KEEP_STILL) != 0;
    return HoldsBall(actor) || special ? kFastTurn : kSlowTurn;
}

// Recognises the stance by the address of the table in use. The live table is left out on purpose
// of the test, so an actor on it does not count as waiting.
int32_t Mvs_IsInWaitingStance(const COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return 0;
    const MOTION_TABLE* t = actor->moveState->locomotion.table;
    return t == &g_wait.tables[WAIT_TABLE_DEAD_BALL] || t == &g_wait.tables[WAIT_TABLE_NEAR] ||
           t == &g_wait.tables[WAIT_TABLE_FAR] || t == &g_wait.tables[WAIT_TABLE_TRAIL];
}

void Mvs_ChooseStanceMotionTable(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    if (ms == nullptr) return;
    // A referee catching or throwing the ball (a hand-off) plays that move's own table.
    const uint32_t kind = ms->current != nullptr ? Move_KindOf(ms->current->kind) : 0;
    if (kind == 0x0C || kind == 0x19) return;
    EnsureBuilt();
    int32_t which = WAIT_TABLE_DEAD_BALL;
    if (Game_GetPhase() == PHASE_LIVE) {
        // The lead official reads the ball a margin nearer; between the two thresholds the
        // stance he has stays.
        const float margin = actor == Actor_GetLeadReferee() ? kRoleMargin : 0.0f;
        const float d = Actor_GetDistToBall(actor) - margin;
        // True when the actor's z and the offence's direction have opposite signs, that is, on the
        // half the offence is moving away from.
        const bool trailing = Actor_GetPosZ(actor) * static_cast<float>(Game_GetOffenseDirection()) < 0.0f;
        // At an adjusted distance of 700 a near, far or trail stance is kept and the function
        // returns before looking at the stick. An actor coming from the dead-ball or live table
        // has no such stance and starts from near.
        if (d < kNear)
            which = WAIT_TABLE_NEAR;
        else if (d > kFar)
            which = trailing ? WAIT_TABLE_TRAIL : WAIT_TABLE_FAR;
        else if (ms->locomotion.table == &g_wait.tables[WAIT_TABLE_NEAR] ||
                 ms->locomotion.table == &g_wait.tables[WAIT_TABLE_FAR] ||
                 ms->locomotion.table == &g_wait.tables[WAIT_TABLE_TRAIL])
            return;
        else
            which = WAIT_TABLE_NEAR;
        if (Stick(actor) > kStickMoves) which = WAIT_TABLE_LIVE;
    }
    Anm_SelectMotionTableEntry(actor, &g_wait.tables[which]);
}

void Mvs_WaitStartFunction(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    const int32_t list = Mvs_WaitListFor(actor);
    PlayWaiting(actor, RandomOf(list));
    // The entry must be brought up to date before it is stored below, because the update function
    // ends the wait when the entry differs from the stored one.
    Anm_UpdateMotionTableEntry(actor);
    WAIT_PARAMS* p = reinterpret_cast<WAIT_PARAMS*>(ms->params);
    p->entry = ms->locomotion.level2;
    p->startTime = p->changeTime = Gameplay_GetTime();
    p->list = list;
    p->startedMoving = ms->locomotion.level1 != nullptr && ms->locomotion.level1->kind == MOTION_LEVEL1_LOCOMOTION ? 1 : 0;
}

// Works in three steps: a kept-still actor turns to his stick, the wait ends when the motion entry
// changes, and otherwise the clip follows a change of list. Whenever another move is started it
// returns at once, since the parameters then belong to that move.
void Mvs_WaitUpdateFunction(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    WAIT_PARAMS* p = reinterpret_cast<WAIT_PARAMS*>(ms->params);
    const float now = Gameplay_GetTime();
    if (Stick(actor) > kStickMoves && actor->control != nullptr && (actor->control->stateBits & CONTROL_KEEP_STILL) != 0) {
        int32_t wanted = StickAngle(actor);
        if (Game_GetPhase() == PHASE_LIVE) {
            const ANGLE16 court = TowardCourt(actor);
            const int32_t off = Signed16(wanted - court);
            // In live play a stick more than 45 degrees off the court heading is swapped for one 5
            // degrees off it on the same side. With the court heading at 0, a wish of 10000
            // becomes 910, while 8000 stays as it is.
            if (Abs(off) > kPullWithin) wanted = court + (off > 0 ? kPullTo : -kPullTo);
        }
        const ANGLE16 facing = Anm_GetActorFacing(actor);
        // For more than 45 degrees he steps round on his own spot, the target being where he
        // already stands; if no step starts, he turns gradually instead.
        if (Abs(Signed16(wanted - facing)) > kStepBeyond) {
            const VECTOR4 at = Where(actor);
            if (Mvs_StartStepToPoint(actor, &at, Signed16(wanted))) return;
        }
        Mvs_TurnTowardAtRate(actor, static_cast<ANGLE16>(wanted), Mvs_WaitTurnRate(actor));
    }
    // The first half second always stays in the wait, so a brief touch of the stick does not break
    // it off.
    if (now - p->startTime >= kLeaveAfter) {
        Anm_UpdateMotionTableEntry(actor);
        // A wait begun with the stick already up stores a moving entry, which would never change
        // while the stick stays up: an official sent for the ball would stand for good.
        if (ms->locomotion.level2 != p->entry || p->startedMoving) {
            const ANGLE16 heading = StickAngle(actor);
            const float speed = Stick(actor);
            Unlock(actor);
            ms->actionCode = 0;
            Mvs_StartMove(actor, &MoveDesc_Stand);
            // Set after the stand move has started, so that move carries on with the stick's
            // heading and speed.
            Motion_Set(ms, heading, speed);
            return;
        }
    }
    const int32_t list = Mvs_WaitListFor(actor);
    // At least a second must pass between changes, counted from the start of the wait for the
    // first one, so an actor on the border of two distance bands does not keep swapping clips.
    if (list != p->list && now - p->changeTime >= kChangeAfter) {
        PlayWaiting(actor, RandomOf(list));
        p->list = list;
        p->changeTime = now;
    }
}

// Repeats the same clip; a different one is drawn when the list changes, not at the end of a clip.
void Mvs_WaitAnimationOverFunction(COURT_ACTOR* actor) { PlayWaiting(actor, PlayingClip(actor)); }

void Mvs_WaitEndFunction(COURT_ACTOR* actor, intptr_t incoming) { Mvs_DefaultEndMove(actor, incoming); }

// Gathers the actor's place, facing and state as the bits that RowPasses compares with a row's
// needs.
uint32_t Mvs_GetReactionFlags(COURT_ACTOR* actor)
{
    const VECTOR4 p = Where(actor);
    uint32_t f = 0;
    const bool far = p.z * static_cast<float>(Game_GetOffenseDirection()) > 0.0f;
    // The limits depend on the half. With offence direction 1, x 700 and z 1300 lie on the far
    // half, inside 714.44 and past 1280.16, giving a baseline; at z -1300 the same x is past
    // 592.52 and gives a sideline.
    const float edgeX = far ? kBaselineXFar : kBaselineX;
    const float edgeZ = far ? kBaselineZFar : kBaselineZ;
    if (std::fabs(p.x) >= edgeX) f |= p.x > 0.0f ? EDGE_SIDELINE_A : EDGE_SIDELINE_B;
    // The test on x keeps the two kinds apart: in a corner the sideline bit wins and no baseline
    // bit is set.
    if (std::fabs(p.x) < edgeX && std::fabs(p.z) > edgeZ) f |= p.z > 0.0f ? EDGE_BASELINE_A : EDGE_BASELINE_B;
    if (p.x < 0.0f) f |= EDGE_LEFT_HALF;
    const int32_t facing = Signed16(Anm_GetActorFacing(actor));
    f |= facing >= 0 ? EDGE_FACING_A : EDGE_FACING_B;
    const BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr || ball->shooter == nullptr) f |= EDGE_NO_SHOOTER;
    if (!Mvs_IsInWaitingStance(actor)) f |= EDGE_NOT_WAITING;
    // The low ten flags of the animation instance become bits 15 to 24, so rows can ask for them
    // as well.
    if (actor->instance != nullptr) f |= (actor->instance->flags & 0x3FFu) << 15;
    return f;
}

// Draws one clip set among all rows of the type that fit the actor. When none fits, types 16 to 19
// and the stumble itself give 0, and other types fall back to the stumble.
int32_t Mvs_StartEdgeReaction(COURT_ACTOR* actor, const VECTOR4* point, int32_t type)
{
    if (actor == nullptr || actor->moveState == nullptr) return 0;
    const uint32_t flags = Mvs_GetReactionFlags(actor);
    const ANM_CLIP_SET* chosen = nullptr;
    uint32_t seen = 0;
    for (const EDGE_REACTION_ROW& r : g_wait.rows) {
        if (r.type != type) continue;
        // The row's paired bits are swapped to test the opposite side, which has its own clip set.
        // A row that passes both ways puts both sets into the draw.
        const uint32_t mirrored = Mvs_ShiftMaskBits(r.flags, EDGE_MIRROR_UP, EDGE_MIRROR_DOWN);
        const ANM_CLIP_SET* sides[2] = {RowPasses(r.flags, flags) ? r.set : nullptr,
                                        RowPasses(mirrored, flags) ? r.mirrored : nullptr};
        // Draws evenly without a list: the nth candidate replaces the choice with chance 1/n. Of
        // three, the first survives with 1/2 times 2/3, the same third as the others. The counter
        // goes up inside the condition, so null sets are not counted.
        for (const ANM_CLIP_SET* s : sides)
            if (s != nullptr && ++seen != 0 && Rand_GlobalNext64() % seen == 0) chosen = s;
    }
    if (chosen != nullptr) return StartFromSet(actor, chosen, type, point);
    if (type >= 16 && type <= 19) return 0;
    return type == kStumbleType ? 0 : Mvs_StartStumble(actor, point);
}

void Ref_StartSignalMove(COURT_ACTOR* referee, int32_t code, const VECTOR4* at)
{
    // A referee's signal is the reaction row of its code; without one he only points (no stumble).
    if (referee == nullptr || at == nullptr || code == kStumbleType) return;
    for (const EDGE_REACTION_ROW& r : g_wait.rows) {
        if (r.type == code && (r.set != nullptr || r.mirrored != nullptr)) {
            Mvs_StartEdgeReaction(referee, at, code);
            return;
        }
    }
}

// Takes the first stumble row that has a set and tests none of its flags, so it works wherever the
// actor is.
int32_t Mvs_StartStumble(COURT_ACTOR* actor, const VECTOR4* point)
{
    for (const EDGE_REACTION_ROW& r : g_wait.rows)
        if (r.type == kStumbleType && r.set != nullptr) return StartFromSet(actor, r.set, kStumbleType, point);
    return 0;
}

// Nothing to do each frame: the move advances when a clip ends.
void Mvs_EdgeReactionUpdate(COURT_ACTOR*) {}

void Mvs_ReactionAnimationOverFunction(COURT_ACTOR* actor)
{
    EDGE_REACTION_PARAMS* p = reinterpret_cast<EDGE_REACTION_PARAMS*>(actor->moveState->params);
    // The chain ends at the first empty place or at the capacity; places after a short set were
    // zeroed at the start. The lock is held through the whole chain and lifted just before the
    // default ending.
    if (p->next > 0 && p->next < EDGE_REACTION_CLIPS && p->clips[p->next] != nullptr) {
        const int32_t k = p->next++;
        Anm_PlayActorAnim(actor, p->clips[k], 0.0f, kBlend, 1.0f, p->turns[k], 1, 0);
        return;
    }
    Unlock(actor);
    Mvs_DefaultAnimOver(actor);
}

void Mvs_ReactionEndFunction(COURT_ACTOR* actor, intptr_t incoming) { Mvs_DefaultEndMove(actor, incoming); }

// Places the actor so that his hand is over the spot at the clip's token time. Without a clip the
// spot and facing are still set but his position is left alone.
void Mvs_PrepareHandBack(COURT_ACTOR* actor, const VECTOR4* spot, ANGLE16 facing)
{
    if (actor == nullptr || spot == nullptr || actor->motion == nullptr) return;
    const int32_t previous = Game_GetState()->previousPhase;
    const int32_t pick = (previous == PHASE_INTRO || previous == PHASE_PERIOD_OVER ? 0 : 1);
    // Falls back to the other clip when the preferred one is not bound.
    const ANM_CLIP* clip = g_wait.handBack[pick] != nullptr ? g_wait.handBack[pick] : g_wait.handBack[pick ^ 1];
    g_wait.prepared = clip;
    g_wait.handBackSpot = *spot;
    Anm_SetActorFacing(actor, facing);
    if (clip == nullptr) return;
    const ANM_TOKEN* t = Anm_FindClipToken(clip, kHandToken);
    VECTOR4 hand = {};
    Anm_GetJointWorldOffset(clip, kHandJoint, 0.0f, t != nullptr ? t->time : 0.0f, &hand);
    const float a = static_cast<float>(facing) * (6.28318530718f / 65536.0f);
    const float s = actor->scale > 0.0f ? actor->scale : 1.0f;
    // Turns the hand's offset by the facing and scales it. At a quarter turn and scale 1 an offset
    // of z 100 becomes x 100, so for a spot at x 300 he is put at x 200.
    const float hx = (hand.x * std::cos(a) + hand.z * std::sin(a)) * s;
    const float hz = (hand.z * std::cos(a) - hand.x * std::sin(a)) * s;
    actor->motion->current.position.x = spot->x - hx;
    actor->motion->current.position.z = spot->z - hz;
    Actor_NotePlaceWritten();
}

void Mvs_HandBackStartFunction(COURT_ACTOR* actor)
{
    // The prepared clip is not used up: it stays until the next preparation or Wait_ClearClips.
    const ANM_CLIP* clip = g_wait.prepared;
    if (clip == nullptr) {
        const int32_t previous = Game_GetState()->previousPhase;
        const int32_t pick = (previous == PHASE_INTRO || previous == PHASE_PERIOD_OVER ? 0 : 1) ^
                             static_cast<int32_t>(Rand_GlobalNext64() & 1u);
        clip = g_wait.handBack[pick];
    }
    // Cleared before the test for a clip, so without one the release time is 0 and the update
    // function moves nothing.
    HANDBACK_PARAMS* p = reinterpret_cast<HANDBACK_PARAMS*>(actor->moveState->params);
    *p = HANDBACK_PARAMS{};
    Lock(actor);
    if (clip == nullptr) return;
    Anm_PlayActorAnim(actor, clip, 0.0f, kBlend, 1.0f, 0, 1, 0);
    const ANM_TOKEN* t = Anm_FindClipToken(clip, kHandToken);
    p->releaseTime = t != nullptr ? t->time : 0.0f;
    VECTOR4 hand = {};
    Anm_GetJointWorldOffset(clip, kHandJoint, 0.0f, p->releaseTime, &hand);
    const VECTOR4 at = Where(actor);
    const float a = static_cast<float>(Anm_GetActorFacing(actor)) * (6.28318530718f / 65536.0f);
    const float s = actor->scale > 0.0f ? actor->scale : 1.0f;
    // What still separates the hand at the release from the spot. It is near zero if he stands as
    // prepared, and makes up for any movement since.
    p->offsetX = g_wait.handBackSpot.x - (at.x + (hand.x * std::cos(a) + hand.z * std::sin(a)) * s);
    p->offsetZ = g_wait.handBackSpot.z - (at.z + (hand.z * std::cos(a) - hand.x * std::sin(a)) * s);
}

void Mvs_HandBackUpdateFunction(COURT_ACTOR* actor)
{
    // The hand reaches the spot at the release: the offset is spread evenly up to then.
    HANDBACK_PARAMS* p = reinterpret_cast<HANDBACK_PARAMS*>(actor->moveState->params);
    if (p->releaseTime <= 0.0f || p->applied >= 1.0f || actor->instance == nullptr || actor->motion == nullptr) return;
    float share = actor->instance->slotA->time / p->releaseTime;
    share = share > 1.0f ? 1.0f : (share < 0.0f ? 0.0f : share);
    // Adds just the part not yet applied. With a release at 2 seconds and an offset of 10, times
    // 0.5 and 1 add 2.5 each and any time from 2 on adds the last 5. A clip time that stands still
    // or runs back moves nothing.
    const float step = share - p->applied;
    if (step <= 0.0f) return;
    actor->motion->current.position.x += p->offsetX * step;
    actor->motion->current.position.z += p->offsetZ * step;
    Actor_NotePlaceWritten();
    p->applied = share;
}

// Puts the ball on the stored spot, taking the one the actor holds or else the game ball, so a
// null actor is allowed.
void Mvs_HandBackRelease(COURT_ACTOR* actor)
{
    BALL_RECORD* ball = actor != nullptr ? Actor_GetHeldBall(actor) : nullptr;
    if (ball == nullptr) ball = Ball_GetGameBall();
    if (ball == nullptr) return;
    float tallest = 0.0f;
    int32_t guard = 0;
    // The guard ends the walk after 16 actors even if the list does not end.
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr && guard < 16; a = Actor_NextInKindList(a), ++guard) {
        const float h = SyncMove_GetActorHeight(a);
        if (h > tallest) tallest = h;
    }
    g_wait.handBackHeight = tallest - HANDBACK_HEIGHT_DROP;
    if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_KNOCKED);
    // Also covers a ball nobody held, for which the release above is skipped.
    Ball_SetState(ball, BALL_STATE_KNOCKED);
    if (ball->physics != nullptr) {
        // Only x and z are written, so the ball keeps its height; the sync must follow to carry
        // the new position into the body.
        ball->physics->position.x = g_wait.handBackSpot.x;
        ball->physics->position.z = g_wait.handBackSpot.z;
        BallBody_SyncPositionFromCm(ball->physics);
    }
}
