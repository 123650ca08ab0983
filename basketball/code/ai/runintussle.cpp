/*
 * Runs two paired contact moves between an offensive player without the ball and a defender: the
 * run-in, started when a guarding defender comes close, and the tussle, started by a user pushing
 * his player into his guard. Each scan filters pairs, a chooser scores the clip sets by how well
 * they fit, and both players enter the same move, locked, while the set plays. The tussle's
 * callbacks then read the sticks to replay, branch or end. Shared state is the table g_rt, which
 * Mvs_BindRunInTussleSets must fill before a scan can start anything, and each actor's move
 * parameters.
 */
#include "basketball/code/ai/runintussle.h"
#include "basketball/code/ai/guardman.h"

#include <cfloat>
#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/contactgraph.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/offballcontact.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/stumble.h"
#include "basketball/code/ai/syncmove.h"
#include "basketball/code/ai/whistles.h"
#include "basketball/code/collision.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "basketball/code/violations.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "common/code/roster/rosterrecords.h"

// A descriptor's address also tells which move is running: InTussleWith compares `current` with
// it.
const MOVE_DESCRIPTOR MoveDesc_RunIn = {static_cast<uint32_t>(RUN_IN_KIND) << MOVE_KIND_SHIFT, nullptr, Mvs_RunInUpdate,
                                        Mvs_DefaultAnimOver, Mvs_RunInEnd};
const MOVE_DESCRIPTOR MoveDesc_Tussle = {static_cast<uint32_t>(TUSSLE_KIND) << MOVE_KIND_SHIFT, nullptr, Mvs_TussleUpdate,
                                         Mvs_TussleAnimOver, Mvs_TussleEnd};

namespace {

constexpr float kPush = 0.9f;
// Angles run 65536 to the turn, so 140 degrees is 140 * 65536 / 360 = 25486. Within measures a
// cone to either side, so this one leaves out just the 80 degrees behind the defender.
constexpr int32_t kRunInCone = 25486;     // 140 degrees
constexpr float kRunInReach = 121.92f;
constexpr int32_t kBasketCone = 29127;    // 160 degrees
constexpr int32_t kAimCone = 5461;        // 30 degrees
constexpr int32_t kWide = 10923;          // 60 degrees
constexpr int32_t kAway = 21845;          // 120 degrees
constexpr int32_t kCounterCone = 18204;   // 100 degrees
constexpr float kAlignWindow = 0.4f;
constexpr int32_t kFoulKind = 5;
constexpr uint32_t kAction0 = 0x1;
constexpr uint32_t kLocoBits = 0x70;
constexpr uint32_t kAirBits = 0x380;
constexpr CURVE_KEY kRunInFoulCurve[3] = {{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 2.0f}};

// Laid over the move's parameter words on both players, each naming the other as partner. The
// words have this meaning only while the tussle is the current move.
struct TUSSLE_PARAMS {
    COURT_ACTOR* partner;
    int32_t role;  // 0 the offensive player, 1 the defender
    int32_t followUp;
    MOVE_ROOT_WINDOW alignment;
};
static_assert(sizeof(TUSSLE_PARAMS) <= MOVE_PARAM_WORDS * 4);

// Placeholder authoring: clip sets bound by name; the run-in's foul weights as given.
struct RUN_IN_TUSSLE_STATE {
    // Each entry has two set names, the second its mirrored variant, then the sets bound later and
    // the foul weight that Mvs_RunInFoulToken scales.
    RUN_IN_ENTRY runIns[RUN_IN_ENTRIES] = {
        {{"ri_walk_front", "ri_walk_front_m"}, {}, 0.45f}, {{"ri_run_front", "ri_run_front_m"}, {}, 0.75f},
        {{"ri_walk_side", "ri_walk_side_m"}, {}, 0.55f},   {{"ri_run_side", "ri_run_side_m"}, {}, 0.75f},
        {{"ri_walk_back", "ri_walk_back_m"}, {}, 0.55f},   {{"ri_run_back", "ri_run_back_m"}, {}, 0.65f},
        {{"ri_jog_front", "ri_jog_front_m"}, {}, 0.55f},   {{"ri_jog_side", "ri_jog_side_m"}, {}, 0.55f},
    };
    TUSSLE_ENTRY start0[2] = {{"tu_lose_a", nullptr, 0, 0}, {"tu_lose_b", nullptr, 0, 0}};
    TUSSLE_ENTRY start1[2] = {{"tu_even_a", nullptr, 0, 0}, {"tu_even_b", nullptr, 0, 0}};
    TUSSLE_ENTRY start2[2] = {{"tu_win_a", nullptr, 0, 0}, {"tu_win_b", nullptr, 0, 0}};
    TUSSLE_ENTRY pullAway[2] = {{"tu_pull_a", nullptr, 0, 0}, {"tu_pull_b", nullptr, 0, 0}};
    TUSSLE_ENTRY sideA[5] = {{"tu_left_a", nullptr, 0, 0}, {"tu_left_b", nullptr, 0, 0}, {"tu_left_c", nullptr, 0, 0},
                             {"tu_left_d", nullptr, 0, 0}, {"tu_left_e", nullptr, 0, 0}};
    TUSSLE_ENTRY sideB[5] = {{"tu_right_a", nullptr, 0, 0}, {"tu_right_b", nullptr, 0, 0}, {"tu_right_c", nullptr, 0, 0},
                             {"tu_right_d", nullptr, 0, 0}, {"tu_right_e", nullptr, 0, 0}};
    // Both tables point into the arrays above in this same object, so a copy of the struct would
    // still use the original's entries. Mvs_TussleOutcome's result indexes `starts`; the group
    // passed to Mvs_TussleFollowUp indexes `followUps`.
    TUSSLE_GROUP starts[TUSSLE_GROUPS] = {{start0, 2}, {start1, 2}, {start2, 2}};
    TUSSLE_GROUP followUps[TUSSLE_GROUPS] = {{pullAway, 2}, {sideA, 5}, {sideB, 5}};
};

RUN_IN_TUSSLE_STATE g_rt;

// Wraps an angle difference to the short way round: 65000 - 500 = 64500 becomes -1036. Exactly
// half a turn comes out as -32768.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
bool Within(int32_t a, int32_t b, int32_t cone) { return std::abs(Signed16(a - b)) <= cone; }
float DegreesOf(int32_t a) { return static_cast<float>(Signed16(a)) * (360.0f / 65536.0f); }

bool Usable(const COURT_ACTOR* a) { return a != nullptr && a->motion != nullptr && a->moveState != nullptr; }
bool Locked(const COURT_ACTOR* a) { return (a->moveState->lock & MOVE_LOCK_LOCKED) != 0; }
float StickOf(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredSpeed : 0.0f; }
int32_t StickAngleOf(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredHeading : 0; }
bool IsUser(const COURT_ACTOR* a) { return a->control != nullptr && a->control->controllerIndex != -1; }
uint32_t Actions(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->stateBits : 0; }
float WeightOf(const COURT_ACTOR* a)
{
    const PLAYER_RECORD* r = reinterpret_cast<const PLAYER_RECORD*>(a->owner);
    return r != nullptr ? r->weight : 0.0f;
}

void StandUnlocked(COURT_ACTOR* actor)
{
    // Both scans pass over a locked player unless he is in one of a few contact moves, so a lock
    // left on would keep him out of later contact.
    actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_StartMove(actor, &MoveDesc_Stand);
}

TUSSLE_PARAMS* TussleOf(COURT_ACTOR* a) { return reinterpret_cast<TUSSLE_PARAMS*>(a->moveState->params); }
MOVE_ROOT_WINDOW* RunInOf(COURT_ACTOR* a) { return reinterpret_cast<MOVE_ROOT_WINDOW*>(a->moveState->params); }

// Clip 0 belongs to the offensive player and clip 1 to the defender in both moves. Unbound or
// incomplete sets fail here, which is how the choosers skip them.
bool PairSet(const SYNC_ANIM_SET* set)
{
    return set != nullptr && set->count == 2 && Anm_ClipSetClip(set, 0) != nullptr && Anm_ClipSetClip(set, 1) != nullptr;
}

// The clip suits the player's locomotion: each of his state groups that is on must be on in it.
bool SuitsLocomotion(const COURT_ACTOR* o, const ANM_CLIP* clip)
{
    const uint32_t state = o->instance != nullptr ? o->instance->flags : 0;
    // Only the groups are compared, not their single bits: a state with 0x10 is met by a clip with
    // 0x40. A player without an instance has no groups on and suits any clip.
    for (const uint32_t bits : {kLocoBits, kAirBits})
        if ((state & bits) != 0 && (clip->attribute & bits) == 0) return false;
    return true;
}

// Both turned to fit: the offensive player keeps his place, the defender his heading.
float PlaceRunIn(COURT_ACTOR* o, COURT_ACTOR* d, const SYNC_ANIM_SET* set, SYNC_MOVE_ALIGNMENT* al)
{
    SYNC_MOVE_PLACEMENT p{};
    p.set = set;
    p.actors[0] = o;
    p.actors[1] = d;
    p.count = 2;
    p.positionWeights[0] = 1.0f;
    p.headingWeights[1] = 1.0f;
    p.blendTime = 0.3f;
    p.window = 0.5f;
    p.speed = 1.0f;
    // FLT_MAX stands for a set that cannot be placed; the chooser's strict comparison then drops
    // it. Solving moves nobody, so candidates can be tried freely.
    if (SyncMove_SolveAlignment(&p, al) != 2) return FLT_MAX;
    const float cost = SyncMove_Cost(&p, al, 1.0f, 1.0f);
    return std::isfinite(cost) ? cost : FLT_MAX;
}

// On success `offset` receives what is left between the defender and his place in the set; on
// failure it is left untouched.
int32_t Play(const SYNC_ANIM_SET* set, COURT_ACTOR* o, COURT_ACTOR* d, float scale, int32_t heading, float offset[2])
{
    SYNC_PAIRED_PLAY play{};
    play.set = set;
    play.actors[0] = o;
    play.actors[1] = d;
    play.count = 2;
    play.blendTime = 0.2f;
    play.speed = 1.0f;
    play.scale = scale;
    play.heading = heading;
    if (!SyncAnim_StartSet(&play)) return 0;
    offset[0] = play.partnerOffsets[1][0];
    offset[1] = play.partnerOffsets[1][1];
    return 1;
}

// The tussle scan's action bits: a user's record without flags holds them two places up.
uint32_t TussleActions(const COURT_ACTOR* a)
{
    if (a->control == nullptr) return 0;
    // The shift lines such a record up with the others: 0x4 there reads as 0x1, the bit kAction0
    // tests.
    return !IsUser(a) || a->control->flags != 0 ? a->control->stateBits : a->control->stateBits >> 2;
}

int32_t Phase() { return Game_GetState()->phase; }

bool InTussleWith(COURT_ACTOR* a, COURT_ACTOR* b)
{
    // The back reference matters: the other player may have begun a new tussle with someone else
    // since. Both moves are checked before his parameters are read as tussle parameters.
    return Usable(b) && a->moveState->current == &MoveDesc_Tussle && b->moveState->current == &MoveDesc_Tussle &&
           TussleOf(b)->partner == a;
}

}  // namespace

RUN_IN_ENTRY* Mvs_GetRunInEntry(int32_t index)
{
    return index >= 0 && index < RUN_IN_ENTRIES ? &g_rt.runIns[index] : nullptr;
}

TUSSLE_GROUP* Mvs_GetTussleGroup(int32_t followUp, int32_t group)
{
    if (group < 0 || group >= TUSSLE_GROUPS) return nullptr;
    return followUp ? &g_rt.followUps[group] : &g_rt.starts[group];
}

// Returns how many sets were found. A name without a set leaves a null that the choosers skip.
// Mvs_TussleInit has to come last because it reads the partner offsets out of the sets just bound.
int32_t Mvs_BindRunInTussleSets(NAME_HASH package)
{
    int32_t found = 0;
    for (RUN_IN_ENTRY& e : g_rt.runIns)
        for (int32_t v = 0; v < 2; ++v) {
            e.sets[v] = Anm_FindClipSet(package, Hash_Narrow(e.setNames[v]));
            found += e.sets[v] != nullptr;
        }
    for (int32_t f = 0; f < 2; ++f)
        for (int32_t g = 0; g < TUSSLE_GROUPS; ++g) {
            TUSSLE_GROUP* group = Mvs_GetTussleGroup(f, g);
            for (int32_t k = 0; k < group->count; ++k) {
                group->entries[k].set = Anm_FindClipSet(package, Hash_Narrow(group->entries[k].setName));
                found += group->entries[k].set != nullptr;
            }
        }
    Mvs_TussleInit();
    return found;
}

int32_t Mvs_RunInPlayCondition()
{
    const BALL_RECORD* b = Ball_GetGameBall();
    // Without a ball the state is -1, which matches neither case, so no run-in starts.
    const int32_t s = b != nullptr ? Ball_GetState(b) : -1;
    return Phase() == PHASE_LIVE && (s == BALL_STATE_HELD || s == BALL_STATE_PASSED) ? 1 : 0;
}

int32_t Mvs_RunInChoose(COURT_ACTOR* o, COURT_ACTOR* d, RUN_IN_CHOICE* out)
{
    float best = FLT_MAX;
    for (const RUN_IN_ENTRY& e : g_rt.runIns) {
        for (int32_t v = 0; v < 2; ++v) {
            const SYNC_ANIM_SET* set = e.sets[v];
            // Only the offensive player's clip has to suit his locomotion; the defender's is not
            // tested.
            if (!PairSet(set) || !SuitsLocomotion(o, Anm_ClipSetClip(set, 0))) continue;
            SYNC_MOVE_ALIGNMENT al{};
            const float cost = PlaceRunIn(o, d, set, &al);
            if (cost < best) {
                best = cost;
                *out = RUN_IN_CHOICE{&e, v, al.averageScale, Signed16(al.rotation)};
            }
        }
    }
    return best < FLT_MAX ? 1 : 0;
}

// The defender comes first here, while Mvs_RunInChoose takes the offensive player first. The
// choice is made before either player is touched, so finding no set leaves both as they were.
int32_t Mvs_RunInStart(COURT_ACTOR* d, COURT_ACTOR* o)
{
    RUN_IN_CHOICE c{};
    if (!Mvs_RunInChoose(o, d, &c)) return 0;
    // The moves start before the set plays: ending a bump releases its pair's set.
    for (COURT_ACTOR* a : {o, d}) {
        a->moveState->lock &= ~MOVE_LOCK_LOCKED;
        Mvs_StartMove(a, &MoveDesc_RunIn);
        a->moveState->lock |= MOVE_LOCK_LOCKED;
    }
    // Only the defender is slid into place, over the window below; the offensive player gets an
    // empty one. This agrees with PlaceRunIn, which gives the offensive player all the position
    // weight.
    float offset[2] = {0.0f, 0.0f};
    // Both moves are already running and locked at this point, so a set that fails to start must
    // put both players back to standing.
    if (!Play(c.entry->sets[c.mirrored], o, d, c.scale, c.heading, offset)) {
        StandUnlocked(o);
        StandUnlocked(d);
        return 0;
    }
    *RunInOf(o) = MOVE_ROOT_WINDOW{};
    *RunInOf(d) = MOVE_ROOT_WINDOW{offset[0], offset[1], 0.0f, 0.0f, kAlignWindow};
    return 1;
}

void Mvs_RunInScan()
{
    if (!Mvs_RunInPlayCondition()) return;
    for (COURT_ACTOR* q = Game_GetDefensePlayers(); q != nullptr; q = Actor_NextSameSide(q)) {
        if (!Usable(q) || q->control == nullptr || q->control->requestedMove != OFFBALL_MODE_GUARD) continue;
        // A bump may be broken into by a run-in although it holds the lock; for the offensive
        // player the catch contact may be too.
        if (Locked(q) && Move_ActorKindSigned(q) != OFFBALL_KIND_BUMP) continue;
        for (COURT_ACTOR* s = Game_GetOffensePlayers(); s != nullptr; s = Actor_NextSameSide(s)) {
            if (!Usable(s) || Actor_GetHeldBall(s) != nullptr) continue;
            if (Locked(s) && Move_ActorKindSigned(s) != OFFBALL_KIND_BUMP && Move_ActorKindSigned(s) != CONTACT_KIND_CATCH) continue;
            if (!Within(Actor_GetAngleToActor(q, s), Anm_GetActorFacing(q), kRunInCone)) continue;
            if (!(Actor_GetDistToActor(q, s) <= kRunInReach)) continue;
            // One run-in per defender: the first opponent that works out ends his search, not
            // necessarily the nearest.
            if (Mvs_RunInStart(q, s)) break;
        }
    }
}

void Mvs_RunInUpdate(COURT_ACTOR* actor) { Mvs_StepRootOffsetByTime(actor, RunInOf(actor)); }

void Mvs_RunInEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    SyncAnim_EndActor(actor);
    Mvs_DefaultEndMove(actor, incoming);
}

void Mvs_RunInFoulToken(COURT_ACTOR* actor, const ANM_CLIP* clip)
{
    if (actor == nullptr || clip == nullptr || actor->contact == nullptr) return;
    COURT_ACTOR* partner = actor->contact->partner;
    if (partner == nullptr || partner->kind != ACTOR_KIND_PLAYER) return;
    for (const RUN_IN_ENTRY& e : g_rt.runIns) {
        // The clip has to be the defender's half of a set, plain or mirrored, so the same token on
        // the offensive player's clip does nothing.
        const bool ours = (PairSet(e.sets[0]) && Anm_ClipSetClip(e.sets[0], 1) == clip) ||
                          (PairSet(e.sets[1]) && Anm_ClipSetClip(e.sets[1], 1) == clip);
        if (!ours) continue;
        if (!(e.foulWeight >= 0.0f)) return;
        // The curve gives 0, 1 and 2 at factors 0, 0.5 and 1. A weight of 0.75 thus makes the
        // chance 0 at the lowest factor, 0.75 in the middle and 1.5 at the top.
        const float chance = Math_InterpolateKeys(kRunInFoulCurve, 3, Game_GetShootingFoulFactor()) * e.foulWeight;
        if (Game_RollChance(actor, kFoulKind, chance)) EVT_ShootingFoul(actor, partner, 0);
        return;
    }
}

void Mvs_TussleInit()
{
    for (int32_t f = 0; f < 2; ++f)
        for (int32_t g = 0; g < TUSSLE_GROUPS; ++g) {
            TUSSLE_GROUP* group = Mvs_GetTussleGroup(f, g);
            for (int32_t k = 0; k < group->count; ++k) {
                TUSSLE_ENTRY& e = group->entries[k];
                // Reset first so that an entry without a usable set keeps no values from an
                // earlier binding.
                e.partnerDistance = 0.0f;
                e.partnerDirection = 0;
                if (e.set == nullptr || e.set->count < 2) continue;
                const ANM_CLIP_SET_ENTRY& p = e.set->entries[1];
                // Turns the defender's offset in the set into distance and direction: offsets of
                // 30 and 40 give 50. A zero offset has no direction and takes 0.
                e.partnerDistance = std::hypot(p.offsetX, p.offsetZ);
                e.partnerDirection = e.partnerDistance > 0.0f ? Math_Atan2ToAngle(p.offsetX, p.offsetZ) : 0;
            }
        }
}

// Gives 0, 1 or 2, the start group to play, rising with the offensive player's weight advantage.
// If he is not pushing within 60 degrees of the defender the result is 0.
int32_t Mvs_TussleOutcome(COURT_ACTOR* p, COURT_ACTOR* r)
{
    const int32_t toR = Actor_GetAngleToActor(p, r);
    if (!(StickOf(p) > kPush) || !Within(StickAngleOf(p), toR, kWide)) return 0;
    float u = WeightOf(p) - WeightOf(r);
    // `toR` points from the offensive player to the defender, so one who pushes back holds his
    // stick about half a turn from it. That costs the offensive player 50 of his advantage.
    if (StickOf(r) > kPush && !Within(StickAngleOf(r), toR, kAway)) u -= 50.0f;
    if (!(u >= -100.0f)) return 0;
    // With weights 200 and 230 `u` is -30, so the next line gives 1 with chance 0.6 and otherwise
    // 2. If the defender also pushes back it is -80, and this line gives 0 with chance 0.6 and
    // otherwise 1.
    if (u < -50.0f) return Rand_Chance((-50.0f - u) / 50.0f) ? 0 : 1;
    if (u < 0.0f) return Rand_Chance(-u / 50.0f) ? 1 : 2;
    return 2;
}

int32_t Mvs_TussleChooseEntry(COURT_ACTOR* p, COURT_ACTOR* r, const TUSSLE_GROUP* group, TUSSLE_CHOICE* out)
{
    if (group == nullptr || group->entries == nullptr) return 0;
    const int32_t f = Actor_GetAngleToActor(p, r);
    float best = FLT_MAX;
    for (int32_t k = 0; k < group->count; ++k) {
        const TUSSLE_ENTRY& e = group->entries[k];
        if (!PairSet(e.set)) continue;
        const int32_t g = e.partnerDirection;
        // The set is to be played at heading f - g, which puts the partner's place where the
        // defender already stands. The error is how far each must turn to fit: with f 16384, g 0
        // and a partner heading of 32768, facings of 16384 and 49152 fit exactly.
        const float error = std::fabs(DegreesOf(Anm_GetActorFacing(r) + g - f - e.set->entries[1].heading)) +
                            std::fabs(DegreesOf(Anm_GetActorFacing(p) + g - f));
        if (error < best) {
            best = error;
            *out = TUSSLE_CHOICE{&e, Signed16(f - g)};
        }
    }
    return best < FLT_MAX ? 1 : 0;
}

void Mvs_TusslePlay(const TUSSLE_CHOICE* c, COURT_ACTOR* p, COURT_ACTOR* r)
{
    float offset[2] = {0.0f, 0.0f};
    // If the set does not start the parameters stay as they were. After Mvs_TussleStart that means
    // a null partner, and each player's next update sends him back to standing.
    if (!Play(c->entry->set, p, r, 0.5f * (p->scale + r->scale), c->heading, offset)) return;
    TUSSLE_PARAMS* tp = TussleOf(p);
    TUSSLE_PARAMS* tr = TussleOf(r);
    tp->partner = r;
    tp->role = 0;
    tr->partner = p;
    tr->role = 1;
    // Here the two share the correction, unlike in the run-in: an offset of 20 moves the offensive
    // player by -10 and the defender by 10.
    tp->alignment = MOVE_ROOT_WINDOW{-0.5f * offset[0], -0.5f * offset[1], 0.0f, 0.0f, kAlignWindow};
    tr->alignment = MOVE_ROOT_WINDOW{0.5f * offset[0], 0.5f * offset[1], 0.0f, 0.0f, kAlignWindow};
}

int32_t Mvs_TussleStart(COURT_ACTOR* p, COURT_ACTOR* r)
{
    TUSSLE_CHOICE c{};
    // Choosing before any move starts means that without a fitting entry both players carry on
    // undisturbed.
    if (!Mvs_TussleChooseEntry(p, r, Mvs_GetTussleGroup(0, Mvs_TussleOutcome(p, r)), &c)) return 0;
    for (COURT_ACTOR* a : {p, r}) {
        a->moveState->lock &= ~MOVE_LOCK_LOCKED;
        Mvs_StartMove(a, &MoveDesc_Tussle);
        a->moveState->lock |= MOVE_LOCK_LOCKED;
        *TussleOf(a) = TUSSLE_PARAMS{};
    }
    Mvs_TusslePlay(&c, p, r);
    return 1;
}

void Mvs_TussleScan()
{
    const int32_t phase = Phase();
    if (phase != PHASE_LIVE && phase != PHASE_DEAD_BALL) return;
    for (COURT_ACTOR* p = Game_GetOffensePlayers(); p != nullptr; p = Actor_NextSameSide(p)) {
        if (!Usable(p) || Actor_GetHeldBall(p) != nullptr || Locked(p) || !IsUser(p)) continue;
        if (!(StickOf(p) >= kPush) || (TussleActions(p) & kAction0) != 0) continue;
        // Measured to either side, so this rules out only a stick within 20 degrees of straight
        // away from the basket.
        if (!Within(StickAngleOf(p), Actor_GetAngleToOffenseBasket(p), kBasketCone)) continue;
        COURT_ACTOR* r = p->contact != nullptr ? p->contact->partner : nullptr;
        // The partner comes from the contact record and must be guarding this very player, not
        // just touching him.
        if (!Usable(r) || Bhv_GetGuardTarget(r) != p || Locked(r)) continue;
        if (!Within(StickAngleOf(p), Actor_GetAngleToActor(p, r), kAimCone)) continue;
        // A defender with an idle stick can be drawn in. One who is pushing must aim within 90
        // degrees of the offensive player and not hold the action bit.
        const bool pushesBack = StickOf(r) > kPush;
        if (pushesBack && ((Actions(r) & kAction0) != 0 || !Within(StickAngleOf(r), Actor_GetAngleToActor(r, p), 0x4000)))
            continue;
        Mvs_TussleStart(p, r);
    }
}

void Mvs_TussleFollowUp(int32_t group, COURT_ACTOR* p, COURT_ACTOR* r)
{
    TUSSLE_CHOICE c{};
    if (!Mvs_TussleChooseEntry(p, r, Mvs_GetTussleGroup(1, group), &c)) {
        // Only the offensive player is released here; the defender's own update finds the pair
        // broken and stands him up too.
        StandUnlocked(p);
        return;
    }
    // Marked on both before the set plays, so neither a second follow-up nor a replay can come
    // after this one.
    TussleOf(p)->followUp = TussleOf(r)->followUp = 1;
    Mvs_TusslePlay(&c, p, r);
}

void Mvs_TussleUpdate(COURT_ACTOR* actor)
{
    TUSSLE_PARAMS* t = TussleOf(actor);
    Mvs_StepRootOffsetByTime(actor, &t->alignment);
    COURT_ACTOR* partner = t->partner;
    if (t->role == 0) {
        COURT_ACTOR* p = actor;
        COURT_ACTOR* r = partner;
        if (!InTussleWith(p, r) || !Player_IsOnOffense(p) || Phase() != PHASE_LIVE) {
            StandUnlocked(p);
            // Starting another move may reuse the parameter words, so `t` must not be read after
            // this.
            return;
        }
        if (t->followUp || !(StickOf(p) > kPush)) return;
        // Signed, since the sign picks the side. Over 90 degrees he pulls away without needing the
        // action bit. With the bit, 8000 (about 44 degrees) gives group 1 and -8000 group 2, while
        // 12000 (about 66) or exactly 0 ends the tussle.
        const int32_t d = Signed16(StickAngleOf(p) - Actor_GetAngleToActor(p, r));
        if (std::abs(d) > 0x4000) {
            Mvs_TussleFollowUp(0, p, r);
        } else if ((Actions(p) & kAction0) == 0) {
            return;
        } else if (d >= 1 && d <= 10922) {
            Mvs_TussleFollowUp(1, p, r);
        } else if (d > -10923 && d < 0) {
            Mvs_TussleFollowUp(2, p, r);
        } else {
            StandUnlocked(p);
        }
        return;
    }
    COURT_ACTOR* r = actor;
    COURT_ACTOR* p = partner;
    if (!InTussleWith(r, p) || !Player_IsOnDefense(r) || Phase() != PHASE_LIVE) {
        StandUnlocked(r);
        return;
    }
    if (!(StickOf(r) > kPush)) return;
    const int32_t d = std::abs(Signed16(StickAngleOf(r) - Actor_GetAngleToActor(r, p)));
    // Up to 100 degrees the tussle goes on until he uses the action bit. With it, under 60 degrees
    // starts a collision, and from 60 to 100 he leaves. Beyond 100 he leaves without it.
    if (d <= kCounterCone) {
        if ((Actions(r) & kAction0) == 0) return;
        if (d < kWide) {
            // The collision takes over both players, so both locks are lifted before it starts.
            p->moveState->lock &= ~MOVE_LOCK_LOCKED;
            r->moveState->lock &= ~MOVE_LOCK_LOCKED;
            Mvs_StartCollisionPair(r, p, 1);
            return;
        }
    }
    StandUnlocked(r);
}

void Mvs_TussleAnimOver(COURT_ACTOR* actor)
{
    TUSSLE_PARAMS* t = TussleOf(actor);
    COURT_ACTOR* p = t->role == 0 ? actor : t->partner;
    COURT_ACTOR* r = t->role == 0 ? t->partner : actor;
    // A tussle without a follow-up replays with a fresh outcome for as long as the pair holds.
    // After a follow-up, with a broken pair or with no fitting entry, control falls through to the
    // normal ending.
    if (!t->followUp && Usable(p) && Usable(r) && InTussleWith(actor, t->partner)) {
        // He stays locked in the move meanwhile. If no replay comes, his update sees that the
        // offensive player has left and stands him up.
        if (actor != p) return;  // the offensive player's animation-over replays both
        TUSSLE_CHOICE c{};
        if (Mvs_TussleChooseEntry(p, r, Mvs_GetTussleGroup(0, Mvs_TussleOutcome(p, r)), &c)) {
            Mvs_TusslePlay(&c, p, r);
            return;
        }
    }
    actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_DefaultAnimOver(actor);
}

void Mvs_TussleEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    // Releases this actor from the paired set before the default ending hands him to the incoming
    // move.
    SyncAnim_EndActor(actor);
    Mvs_DefaultEndMove(actor, incoming);
}
