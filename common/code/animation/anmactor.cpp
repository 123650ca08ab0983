/*
 * Keeps an actor's facing in step across its move state, animation instance and motion record
 * while clips are played, started or turned. A play request notes the outgoing clip, settles the
 * turn still owed to the drawn pose, hands the clips to the instance and then sets the root
 * heading from the new clip; a start request skips the turn step. Facing changes are made as
 * differences from the facing that currently counts, so the three records keep their offsets from
 * one another. Motion corrections are separate: they move the root position by the growth of a
 * progress value the caller stores.
 */
#include "common/code/animation/anmactor.h"

#include <cmath>

#include "common/code/animation/actor.h"
#include "common/code/animation/anim.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"

namespace {

// Brings an angle difference into -32768..32767, the short way round: 0x0010 - 0xFFF0 is -65504
// and becomes 32.
int32_t Wrap16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
uint32_t Angle16(int32_t v) { return static_cast<uint32_t>(v) & 0xFFFFu; }

MOTION_RECORD* RootOf(COURT_ACTOR* actor) { return actor->motion; }

bool FollowsRoot(const ANM_CLIP* clip) { return clip != nullptr && (clip->flags & ANM_CLIP_TURN_FROM_ROOT) != 0; }

bool OwnsFacing(const MOVE_STATE* ms) { return ms != nullptr && (ms->lock & MOVE_LOCK_FACING_HELD) != 0; }

// The root heading is the instance heading plus the new clip's root angle, after the headings
// agree again with the facing that counts.
void Resync(COURT_ACTOR* actor, const ANM_CLIP* outgoing, int32_t r)
{
    // Runs after the instance has taken the new clip, so slot A is the incoming clip here and the
    // old one has to be passed in.
    ANM_INSTANCE* in = actor->instance;
    MOVE_STATE* ms = actor->moveState;
    MOTION_RECORD* root = RootOf(actor);
    int32_t h;
    // While a root-following clip played, the root heading carried the facing, so the move state
    // and instance take it over before the root is rewritten below.
    if (FollowsRoot(outgoing) && root != nullptr) {
        h = static_cast<int32_t>(Angle16(root->current.facing));
        if (ms != nullptr) {
            ms->heldFacing = static_cast<uint32_t>(h);
            ms->desiredFacing = h;
        }
        Anm_SetInstanceHeading(in, h);
    } else if (OwnsFacing(ms)) {
        h = static_cast<int32_t>(ms->heldFacing);
        // A held facing reaches the instance only when the incoming clip follows the root;
        // otherwise the instance keeps its own heading.
        if (FollowsRoot(in->slotA->clip)) Anm_SetInstanceHeading(in, h);
    } else {
        h = static_cast<int32_t>(in->heading);
    }
    if (root != nullptr) root->current.facing = static_cast<ANGLE16>(Angle16(r + h));
}

// The caller keeps `progress` between calls and starts it at 0 for a new correction. The steps
// then add up to the whole (dx, dz) however the frames divide the time. Without a motion record
// the progress still advances, and that part of the displacement is not made up later.
float Correct(COURT_ACTOR* actor, float* progress, float elapsed, float duration, float dx, float dz, bool eased)
{
    float e = 1.0f;  // no time to spread over, or none given: the whole displacement at once
    if (duration > 0.0f && std::isfinite(duration) && std::isfinite(elapsed)) {
        e = elapsed / duration;
        e = e < 0.0f ? 0.0f : (e > 1.0f ? 1.0f : e);
    }
    // Eased, a quarter of the time gives 0.0625 * 2.5 = 0.15625 of the way; half gives 0.5.
    const float p = eased ? e * e * (3.0f - 2.0f * e) : e;
    const float d = p - *progress;
    MOTION_RECORD* root = RootOf(actor);
    if (root != nullptr) Anm_AddMotionCorrection(root, d * dx, 0.0f, d * dz);
    *progress = p;
    return d;
}

}  // namespace

ANGLE16 Anm_GetActorFacing(COURT_ACTOR* actor)
{
    const MOVE_STATE* ms = actor->moveState;
    if (OwnsFacing(ms)) return static_cast<ANGLE16>(ms->heldFacing);
    const ANM_INSTANCE* in = actor->instance;
    const MOTION_RECORD* root = RootOf(actor);
    if (in != nullptr && root != nullptr && FollowsRoot(in->slotA->clip))
        return static_cast<ANGLE16>(Angle16(root->current.facing));
    if (in != nullptr) return static_cast<ANGLE16>(in->heading);
    return ms != nullptr ? static_cast<ANGLE16>(ms->heldFacing) : 0;
}

ANGLE16 Anm_SetActorFacing(COURT_ACTOR* actor, ANGLE16 angle)
{
    // The held facing and headings below turn by this difference rather than being set to the
    // angle, so one that differed from the counted facing still differs by as much.
    const int32_t d = Wrap16(angle - Anm_GetActorFacing(actor));
    if (MOVE_STATE* ms = actor->moveState) {
        ms->heldFacing = Angle16(static_cast<int32_t>(ms->heldFacing) + d);
        ms->desiredFacing = angle;
    }
    if (ANM_INSTANCE* in = actor->instance) Anm_SetInstanceHeading(in, static_cast<int32_t>(in->heading) + d);
    MOTION_RECORD* root = RootOf(actor);
    // Without a motion record the result is 0, not the new facing, though the other records have
    // turned.
    if (root == nullptr) return 0;
    root->current.facing = static_cast<ANGLE16>(Angle16(root->current.facing + d));
    return root->current.facing;
}

void Anm_TurnActor(COURT_ACTOR* actor, int32_t d)
{
    if (ANM_INSTANCE* in = actor->instance) {
        // Saved before Anm_SetActorFacing turns the instance. The pending turn gathers the
        // opposite of each turn until a play request uses it up.
        in->savedSin = in->headingSin;
        in->savedCos = in->headingCos;
        in->pendingTurn = Wrap16(in->pendingTurn - d);
    }
    Anm_SetActorFacing(actor, Anm_GetActorFacing(actor) + d);
}

void Anm_PlayActorAnimEx(COURT_ACTOR* actor, const ANM_CLIP* clipA, const ANM_CLIP* clipB, float startA, float startB,
                         float blendTime, float rateA, float rateB, int32_t turn, int32_t applyTurn, float mixWeight,
                         uint32_t requestFlags)
{
    ANM_INSTANCE* in = actor->instance;
    if (in == nullptr) return;
    // Read before the request replaces slot A; Resync needs to know whether this clip followed the
    // root.
    const ANM_CLIP* outgoing = in->slotA->clip;
    // With a turn pending, the saved heading is the one Anm_TurnActor stored and must not be
    // overwritten.
    if (in->pendingTurn == 0) {
        in->savedSin = in->headingSin;
        in->savedCos = in->headingCos;
    }
    // A second request in the same frame of a blend folds the first one's pose offset into the
    // pending turn. With offsetDelta 0, turns of 0x1000 and then 0x0800 give a pending turn of
    // -0x1000, a turn of 0x1800 and a pose offset of -0x1800.
    if ((in->flags & ANM_INSTANCE_BLENDING) != 0 && in->requestedThisFrame)
        in->pendingTurn = Wrap16(in->offsetDelta + in->poseHeadingOffset + in->pendingTurn);
    if (in->pendingTurn != 0) {
        if (turn != 0 && applyTurn != 0) Anm_SetActorFacing(actor, Anm_GetActorFacing(actor) + turn);
        turn = Wrap16(turn - in->pendingTurn);
        in->pendingTurn = 0;
        // The requested turn was applied just above and the pending part when it was made, so the
        // merged turn must not reach the facing again; it only sets the pose offset.
        applyTurn = 0;
    }
    in->poseHeadingOffset = Wrap16(-turn);
    if (turn != 0 && applyTurn != 0) Anm_SetActorFacing(actor, Anm_GetActorFacing(actor) + turn);
    if (clipB != nullptr)
        Anm_InstancePlay(actor, clipA, clipB, startA, startB, blendTime, rateA, rateB, mixWeight, requestFlags);
    else
        Anm_InstancePlay(actor, clipA, nullptr, startA, 0.0f, blendTime, rateA, 1.0f, 0.0f, requestFlags);
    // The angle is taken from what slot A holds after the request, at the slot's own time.
    const int32_t r = in->slotA->clip != nullptr ? Anm_GetClipRootAngle(in->slotA->clip, in->slotA->time) : 0;
    Resync(actor, outgoing, r);
}

void Anm_PlayActorAnim(COURT_ACTOR* actor, const ANM_CLIP* clip, float start, float blendTime, float rate,
                       int32_t turn, int32_t applyTurn, uint32_t requestFlags)
{
    Anm_PlayActorAnimEx(actor, clip, nullptr, start, 0.0f, blendTime, rate, 1.0f, turn, applyTurn, 0.0f,
                        requestFlags);
}

void Anm_PlayActorAnimTurned(COURT_ACTOR* actor, const ANM_CLIP* clip, float start, float rate, int32_t turn)
{
    Anm_PlayActorAnim(actor, clip, start, 0.0f, rate, turn, 1, 0);
}

void Anm_StartActorAnimSynced(COURT_ACTOR* actor, const ANM_CLIP* clipA, const ANM_CLIP* clipB, float startA,
                              float startB, float rateA, float rateB, float mixWeight, int32_t keepPhase)
{
    ANM_INSTANCE* in = actor->instance;
    if (in == nullptr) return;
    const ANM_CLIP* outgoing = in->slotA->clip;
    // Without a second clip, startB, rateB, mixWeight and keepPhase have no effect.
    if (clipB != nullptr)
        Anm_InstanceStartMix(in, clipA, clipB, startA, startB, rateA, rateB, mixWeight, keepPhase);
    else
        Anm_InstanceStart(in, clipA, startA, rateA);
    Resync(actor, outgoing, clipA != nullptr ? Anm_GetClipRootAngle(clipA, startA) : 0);
}

void Anm_StartActorAnim(COURT_ACTOR* actor, const ANM_CLIP* clip, float start, float rate)
{
    Anm_StartActorAnimSynced(actor, clip, nullptr, start, 0.0f, rate, 1.0f, 0.0f, 0);
}

void Anm_GetActorRootVelocity(COURT_ACTOR* actor, float out[4])
{
    out[0] = out[1] = out[2] = out[3] = 0.0f;
    const ANM_INSTANCE* in = actor->instance;
    if (in == nullptr || in->slotA->clip == nullptr) return;
    const ANM_CLIP* c = in->slotA->clip;
    const float k = in->slotA->rate * actor->scale;
    // Zero times infinity would give NaN; the zeros written at the top stand instead.
    if (k == 0.0f) return;  // at rest, even with an infinite stored velocity
    // Turns the clip's velocity by the instance heading: at sine 1, cosine 0, a clip velocity (0,
    // v) along x and z becomes (k * v, 0).
    out[0] = k * (c->velocityX * in->headingCos + c->velocityZ * in->headingSin);
    out[2] = k * (c->velocityZ * in->headingCos - c->velocityX * in->headingSin);
}

void Anm_ResetActorMotion(MOTION_RECORD* motion)
{
    if (motion != nullptr) Anm_ResetMotionParams(&motion->rootMotion);
}

// The motion record must not be null here, unlike in Anm_ResetActorMotion.
void Anm_AddMotionCorrection(MOTION_RECORD* motion, float dx, float dy, float dz)
{
    motion->current.position.x += dx;
    motion->current.position.y += dy;
    motion->current.position.z += dz;
    // Marks the move so that a copy of actor positions taken earlier no longer counts as current.
    Actor_NotePlaceWritten();
}

float Anm_EaseMotionCorrection(COURT_ACTOR* actor, float* progress, float elapsed, float duration, float dx, float dz)
{
    return Correct(actor, progress, elapsed, duration, dx, dz, true);
}

float Anm_LerpMotionCorrection(COURT_ACTOR* actor, float* progress, float elapsed, float duration, float dx, float dz)
{
    return Correct(actor, progress, elapsed, duration, dx, dz, false);
}
