/*
 * Starts, steers and ends a collision in which two opponents play one paired clip set.
 * Mvs_TryBodyBump picks a row by where the bumper's root travel would end, puts both actors in the
 * locked move, starts the set and only then fills both parameter blocks, each naming the other
 * player as partner. The update slides the bumped player onto his place and lets a pass or shot
 * request break the pair up near the outcome. The ball and foul handlers read the same blocks and
 * do nothing for an actor outside the move. Rows have to be bound and measured before one can be
 * chosen.
 */
#include "basketball/code/ai/bodybump.h"
#include "basketball/code/ai/usercontrol.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/syncmove.h"
#include "basketball/code/ai/whistles.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/moveframe.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"

// The start entry is null because the parameter blocks need both players: Mvs_TryBodyBump fills
// them after the move has begun.
const MOVE_DESCRIPTOR MoveDesc_BodyBump = {static_cast<uint32_t>(BODY_BUMP_KIND) << MOVE_KIND_SHIFT, nullptr,
                                           Mvs_BodyBumpUpdate, Mvs_DefaultAnimOver, Mvs_BumpEnd};

namespace {

constexpr int32_t kRefusedKind = 15;
constexpr float kBlendTime = 0.2f;
constexpr int32_t kTokenRootEnd = 82;
constexpr int32_t kTokenOutcome = 94;
// Lower bound of the bumped player's slide, so a token at or near the clip's start still leaves
// some time for it.
constexpr float kShortestWindow = 0.1f;
constexpr float kWindowWithoutToken = 0.4f;
// A negative limit favours the fast knock: against an actor of 210 a partner of 195 gives -15 and
// is knocked fast, one of 180 gives -30 and is knocked slowly.
constexpr float kHeavierBy = -20.0f;  // the partner's weight less the actor's, pounds
constexpr float kFastKnock = 304.8f;  // cm/s
constexpr float kSlowKnock = 152.4f;
constexpr int32_t kQuarterTurn = 16384;
constexpr int32_t kBumpFoulKind = 5;  // the referees' contact-foul draw
constexpr int32_t kBumpContactKind = 1;  // the bump is reported as a body contact of this kind

// Params lays this struct over the actor's raw parameter words, so a larger struct would write
// past them.
static_assert(sizeof(BODY_BUMP_PARAMS) <= MOVE_PARAM_WORDS * 4);

struct BODY_BUMP_STATE {
    // A row with a null set is skipped by the search, so an unbound table simply yields no bumps.
    BODY_BUMP_ROW rows[BODY_BUMP_ROWS] = {};
    // Placeholder authoring: the sets are named "body_bump_NN".
    char names[BODY_BUMP_ROWS][16] = {};
    BODY_BUMP_STATE()
    {
        for (int32_t r = 0; r < BODY_BUMP_ROWS; ++r) std::snprintf(names[r], sizeof(names[r]), "body_bump_%02d", r);
    }
};

BODY_BUMP_STATE g_bodyBump;

// Wraps an angle difference to -32768..32767, so the shorter way round is compared: 100 - 65436 =
// -65336 becomes 200.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
// The helpers below read moveState without a test, so callers check this first.
bool Usable(const COURT_ACTOR* a) { return a != nullptr && a->motion != nullptr && a->moveState != nullptr; }
bool Locked(const COURT_ACTOR* a) { return (a->moveState->lock & MOVE_LOCK_LOCKED) != 0; }
bool InBump(const COURT_ACTOR* a) { return a->moveState->current == &MoveDesc_BodyBump; }
// Two participants are the minimum because a bump plays clip 0 on the bumper and reads clip 1 for
// the bumped player.
bool PairedSet(const SYNC_ANIM_SET* s) { return s != nullptr && s->count >= 2 && s->count <= SYNC_MAX_PARTICIPANTS; }

// The lock is lifted for the start and set again afterwards, which leaves the bump locked until
// the update breaks it or another start clears it.
void StartLocked(COURT_ACTOR* a)
{
    a->moveState->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_StartMoveWithParams(a, &MoveDesc_BodyBump, nullptr);
    a->moveState->lock |= MOVE_LOCK_LOCKED;
}

// The words mean this struct only while the actor's current move is the bump; outside code should
// go through Mvs_GetBodyBumpParams, which tests that.
BODY_BUMP_PARAMS* Params(COURT_ACTOR* a) { return reinterpret_cast<BODY_BUMP_PARAMS*>(a->moveState->params); }

const ANM_CLIP_SLOT* ShownSlot(const COURT_ACTOR* a)
{
    const ANM_CLIP_SLOT* s = a->instance != nullptr ? a->instance->slotA : nullptr;
    return s != nullptr && s->clip != nullptr ? s : nullptr;
}

// Whether a pass or shot request may leave now: the partner's clip within the window of its
// outcome token, past it, or without one.
bool PartnerNearOutcome(const COURT_ACTOR* partner)
{
    const ANM_CLIP_SLOT* slot = partner != nullptr ? ShownSlot(partner) : nullptr;
    if (slot == nullptr) return true;
    const ANM_TOKEN* t = Anm_FindClipToken(slot->clip, kTokenOutcome);
    // With the token at 1.0 s, a clip at 0.6 s is refused (0.4 left) and one at 0.8 s passes (0.2
    // left). Past the token the difference is negative and passes too.
    return t == nullptr || t->time - slot->time <= BODY_BUMP_BREAK_WINDOW;
}

float WeightOf(const COURT_ACTOR* a) { return static_cast<float>(Actor_GetWeight(a)); }

// A player in the air or in a contact of his clip does not start a bump.
bool InProtectedState(const COURT_ACTOR* a) { return a->instance != nullptr && (a->instance->flags & MOVE_ANIM_STATE_FLAGS) != 0; }

}  // namespace

BODY_BUMP_ROW* Mvs_GetBodyBumpTable(int32_t* count)
{
    if (count != nullptr) *count = BODY_BUMP_ROWS;
    return g_bodyBump.rows;
}

int32_t Mvs_BindBodyBumpSets(NAME_HASH package)
{
    int32_t found = 0;
    for (int32_t r = 0; r < BODY_BUMP_ROWS; ++r) {
        // A name that is not found overwrites the row with null, so binding another package leaves
        // no sets of the previous one.
        g_bodyBump.rows[r].set = Anm_FindClipSet(package, Hash_Narrow(g_bodyBump.names[r]));
        found += g_bodyBump.rows[r].set != nullptr;
    }
    // The search relies on direction and length, so the rows are measured again as soon as their
    // sets change.
    Mvs_InitBumps();
    return found;
}

void Mvs_MeasureBumpTable(int32_t count, BODY_BUMP_ROW* table)
{
    if (table == nullptr) return;
    for (int32_t r = 0; r < count; ++r) {
        BODY_BUMP_ROW& row = table[r];
        const ANM_CLIP* clip = row.set != nullptr && row.set->count >= 1 ? Anm_ClipSetClip(row.set, 0) : nullptr;
        // Cleared before the clip test, so a row that lost its clip does not keep an old travel.
        row.direction = 0;
        row.length = 0.0f;
        if (clip == nullptr) continue;
        ANM_ROOT_SAMPLE d{};
        Anm_GetClipRootDelta(clip, &d, 0.0f, clip->duration);
        // Angle zero points along +z, hence x before z; Mvs_FindBumpRow turns it back with sine
        // for x and cosine for z.
        row.direction = Math_Atan2ToAngle(d.x, d.z);
        row.length = std::sqrt(d.x * d.x + d.z * d.z);
    }
}

void Mvs_InitBumps() { Mvs_MeasureBumpTable(BODY_BUMP_ROWS, g_bodyBump.rows); }

// Places each row's travel end in the world from the bumper's position and facing, and compares
// its floor distance to the other player. Height is ignored.
int32_t Mvs_FindBumpRow(COURT_ACTOR* bumper, COURT_ACTOR* other)
{
    if (!Usable(bumper) || !Usable(other)) return -1;
    const VECTOR4& bp = bumper->motion->current.position;
    const VECTOR4& op = other->motion->current.position;
    const ANGLE16 heading = Anm_GetActorFacing(bumper);
    int32_t best = -1;
    float bestSq = 0.0f;
    for (int32_t r = 0; r < BODY_BUMP_ROWS; ++r) {
        const BODY_BUMP_ROW& row = g_bodyBump.rows[r];
        if (!PairedSet(row.set)) continue;
        const VECTOR4 local = {row.length * Math_SinAngle16(static_cast<ANGLE16>(row.direction & 0xFFFF)), 0.0f,
                               row.length * Math_CosAngle16(static_cast<ANGLE16>(row.direction & 0xFFFF)), 0.0f};
        VECTOR4 world{};
        Math_RotateAboutY(&world, &local, heading);
        const float dx = bp.x + world.x - op.x, dz = bp.z + world.z - op.z;
        const float sq = dx * dx + dz * dz;
        // Within the reach; the first of equally near rows.
        if (best < 0 ? sq <= BODY_BUMP_REACH * BODY_BUMP_REACH : sq < bestSq) {
            bestSq = sq;
            best = r;
        }
    }
    return best;
}

int32_t Mvs_TryBodyBump(COURT_ACTOR* bumper, COURT_ACTOR* other)
{
    if (!Usable(bumper) || !Usable(other) || bumper == other || bumper->team == other->team) return 0;
    if (Locked(bumper) || Locked(other) || InBump(bumper) || InBump(other)) return 0;
    // Only the bumper is held to these two tests; the player he runs into may be in such a state.
    if (Move_ActorKindSigned(bumper) == kRefusedKind || InProtectedState(bumper)) return 0;
    const int32_t r = Mvs_FindBumpRow(bumper, other);
    if (r < 0) return 0;
    const SYNC_ANIM_SET* set = g_bodyBump.rows[r].set;
    // Read before StartLocked replaces the bumper's current move, since the answer describes what
    // he was doing when he ran in.
    const int32_t shooting =
        Actor_GetHeldBall(bumper) != nullptr && Mvs_IsShooting(bumper) && !Mvs_IsInJumpshotFake(bumper) ? 1 : 0;
    StartLocked(bumper);
    StartLocked(other);
    SYNC_PAIRED_PLAY play{};
    play.set = set;
    // The order matters: participant 0 plays the clip whose travel was measured for the row.
    play.actors[0] = bumper;
    play.actors[1] = other;
    play.count = 2;
    play.blendTime = kBlendTime;
    play.speed = 1.0f;
    play.heading = Anm_GetActorFacing(bumper);
    // This has to precede the window below, which takes the bumped player's offsets from play.
    SyncAnim_StartSet(&play);
    // Mvs_BumpEnd clears the flag again for each actor.
    for (COURT_ACTOR* a : {bumper, other})
        if (a->contact != nullptr) a->contact->flags |= CONTACT_FLAG_ANCHORED;
    BODY_BUMP_PARAMS* b = Params(bumper);
    *b = BODY_BUMP_PARAMS{};
    b->partner = other;
    b->bumperShooting = shooting;
    // Facing 60000 with the partner at angle 1000 gives -59000, wrapped to 6536: a small turn
    // rather than almost a full one.
    b->relativeAngle = Signed16(Actor_GetAngleToActor(bumper, other) - Anm_GetActorFacing(bumper));
    BODY_BUMP_PARAMS* o = Params(other);
    *o = BODY_BUMP_PARAMS{};
    o->partner = bumper;
    o->bumperShooting = shooting;
    o->relativeAngle = Signed16(Actor_GetAngleToActor(other, bumper) - Anm_GetActorFacing(other));
    const ANM_TOKEN* t = Anm_FindClipToken(Anm_ClipSetClip(set, 1), kTokenRootEnd);
    const float window = t != nullptr ? t->time : kWindowWithoutToken;
    // Only the bumped player gets an offset; the bumper's window stays zero, as he defines the
    // pair's place. A token at 0.3 s gives 0.3, one at 0.05 s gives 0.1, and no token gives 0.4.
    o->window = MOVE_ROOT_WINDOW{play.partnerOffsets[1][0], play.partnerOffsets[1][1], 0.0f, 0.0f,
                                 window > kShortestWindow ? window : kShortestWindow};
    EVT_Contact(bumper, other, kBumpContactKind, 0);
    return 1;
}

void Mvs_BodyBumpUpdate(COURT_ACTOR* actor)
{
    if (!Usable(actor) || !InBump(actor)) return;
    BODY_BUMP_PARAMS* p = Params(actor);
    // Stepped ahead of the phase and request tests, so the slide goes on when play is not live or
    // the actor has no control.
    Mvs_StepRootOffsetByTime(actor, &p->window);
    if (Game_GetState()->phase != PHASE_LIVE || actor->control == nullptr) return;
    const int32_t request = actor->control->requestedMove;
    if (!Ctrl_IsGroupPCommand(request) && !Ctrl_IsGroupSCommand(request)) return;
    // Copied out before Mvs_UpdateActor, which may start another move and reuse the block p points
    // to.
    COURT_ACTOR* partner = p->partner;
    if (!PartnerNearOutcome(partner)) return;
    // The lock has to go first, or the requested move would meet a bump that still holds the
    // actor.
    actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
    actor->moveState->actionCode = MOVE_ACTION_DIRECT;
    Mvs_UpdateActor(actor);
    // Only a partner still in the pair goes to stand: he may have left it on his own already.
    if (Usable(partner) && InBump(partner) && Params(partner)->partner == actor) {
        partner->moveState->lock &= ~MOVE_LOCK_LOCKED;
        Mvs_StartMove(partner, &MoveDesc_Stand);
    }
}

// Undoes for this one actor what the start set up for the pair; the partner's flag is cleared when
// his own bump ends.
void Mvs_BumpEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    SyncAnim_EndActor(actor);
    if (actor->contact != nullptr) actor->contact->flags &= ~CONTACT_FLAG_ANCHORED;
    Mvs_DefaultEndMove(actor, incoming);
}

BODY_BUMP_PARAMS* Mvs_GetBodyBumpParams(COURT_ACTOR* actor)
{
    return Usable(actor) && InBump(actor) ? Params(actor) : nullptr;
}

void Mvs_BumpKnockBall(COURT_ACTOR* actor)
{
    BODY_BUMP_PARAMS* p = Mvs_GetBodyBumpParams(actor);
    COURT_ACTOR* partner = p != nullptr ? p->partner : nullptr;
    if (!Usable(partner)) return;
    // Only the ball one of the pair holds: a ball in another player's hands or in flight (a shot,
    // a pass) is out of the bump's reach.
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr) return;
    const COURT_ACTOR* holder = Ball_GetHolder(ball);
    if (holder != actor && holder != partner) return;
    const ANGLE16 heading = Anm_GetActorFacing(actor);
    const ANGLE16 toPartner = Actor_GetAngleToActor(actor, partner);
    const int32_t lean = Signed16(heading - toPartner);
    // Kept when the actor faces a quarter turn or more away from the partner: the ball then leaves
    // straight along his facing.
    ANGLE16 out = heading;
    // Toward the partner (within a quarter turn of the line to him): the ball goes off sideways, to
    // the side the heading leaned to.
    if (lean > -kQuarterTurn && lean < kQuarterTurn)
        out = static_cast<ANGLE16>((toPartner + (lean >= 0 ? kQuarterTurn : -kQuarterTurn)) & 0xFFFF);
    // With the partner at angle 0, a heading of 4000 has sent the ball to 16384 and one of 61536
    // (lean -4000) to 49152; only its speed depends on the weights.
    const float speed = WeightOf(partner) - WeightOf(actor) > kHeavierBy ? kFastKnock : kSlowKnock;
    // Released first, so the velocity goes to a ball that is already loose.
    Ball_Release(ball, BALL_STATE_LOOSE);
    const VECTOR4 v = {Math_SinAngle16(out) * speed, 0.0f, Math_CosAngle16(out) * speed, 0.0f};
    if (ball->physics != nullptr) Ball_SetVelocity(ball->physics, &v);
}

void Mvs_BumpOutcome(COURT_ACTOR* actor)
{
    BODY_BUMP_PARAMS* p = Mvs_GetBodyBumpParams(actor);
    COURT_ACTOR* partner = p != nullptr ? p->partner : nullptr;
    if (!Usable(partner)) return;
    // The setting is both switch and chance: at zero or below neither the shooter tests nor the
    // draw are run.
    const float setting = GameSettings_GetRecord()->shootingMoveFoul;
    if (Game_GetState()->phase == PHASE_LIVE && setting > 0.0f) {
        const bool judged = Mvs_GetGameSpeedFactor() > 0.01f && !Mvs_IsInJumpshotFake(partner) && Mvs_IsShooting(partner);
        // A bump of a shooter goes to the referees' draw like every contact foul; the setting is
        // its chance (held to 1 by the draw).
        if (judged && Game_RollChance(actor, kBumpFoulKind, setting)) EVT_ShootingFoul(actor, partner, 0);
    }
    // Outside the live-play test, so it also happens with fouls switched off or play stopped.
    if (Actor_GetHeldBall(partner) != nullptr) Player_TakeBallOwnership(partner);
}
