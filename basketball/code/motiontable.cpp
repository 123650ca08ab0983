/*
 * Drives an actor's locomotion clips from a motion table. Anm_SelectMotionTableEntry installs a
 * table and finds a first entry; MotionTable_Drive then refreshes that entry, lets its kind turn
 * the actor or hand over to a move, looks for a blend partner, and either restarts the clips or
 * just updates rates and weights. The selection is kept in the actor's move state, where level1
 * points into the table and level2 into level1's entries, and the searches resume from those
 * pointers. Angles are 16-bit, 65536 to a full turn.
 */
#include "basketball/code/motiontable.h"

#include "common/code/animation/actor.h"
#include "basketball/code/ai/ambientmove.h"
#include "basketball/code/ai/motionset.h"
#include "common/code/animation/anim.h"
#include "common/code/animation/control.h"
#include "basketball/code/footplant.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/locomotion.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "core/maths.h"

namespace {

// Signed shortest difference, -32768 to 32767, correct across the wrap: 256 - 65280 is -65024,
// which becomes 512.
inline int32_t Diff16(int32_t a, int32_t b) { return static_cast<int16_t>(static_cast<uint16_t>(a - b)); }

constexpr float kRadiansToAngle = 65536.0f / 6.28318548f;

bool IsTurning(const MOTION_LEVEL2* e)
{
    return e->kind == MOTION_ENTRY_TURNING || e->kind == MOTION_ENTRY_BLENDED_TURNING;
}

// Searches step from a start and stop at the array's ends, so a level that leaves a gap or
// does not reach the value asked ends on its nearest entry.
int32_t StepLevel1(const MOTION_TABLE* table, int32_t i, float speed)
{
    // Both bounds belong to the band, so a speed on a shared bound stays where the search started.
    // In a gap the second loop wins: with bands 0 to 0.3 and 0.5 to 1, a speed of 0.4 ends on the
    // upper one from either side.
    const MOTION_LEVEL1* e = table->entries;
    while (i > 0 && speed < e[i].speedLow) --i;
    while (i < table->count - 1 && speed > e[i].speedHigh) ++i;
    return i;
}

int32_t StepLevel2(const MOTION_LEVEL1* level1, int32_t i, int32_t turn)
{
    const MOTION_LEVEL2* e = level1->entries;
    while (i > 0 && turn < e[i].turnLow) --i;
    while (i < level1->count - 1 && e[i].turnHigh < turn) ++i;
    return i;
}

bool TableUsable(const MOTION_TABLE* t) { return t != nullptr && t->entries != nullptr && t->count > 0; }
bool LevelUsable(const MOTION_LEVEL1* l) { return l != nullptr && l->entries != nullptr && l->count > 0; }

// An entry without a function gets 1: normal playback for a rate, one radian per second for a turn
// rate.
float RateOf(MOTION_RATE_FN fn, COURT_ACTOR* actor, const MOTION_LEVEL1* l1, const MOTION_LEVEL2* e,
             const ANM_CLIP* clip)
{
    return fn != nullptr ? fn(actor, l1, e, clip) : 1.0f;
}

// Below one cycle, MotionTable_SyncedStartTimes does not carry phase over from a single playing
// clip and starts the other at 0.
inline int32_t Cycles(const ANM_CLIP* c) { return static_cast<int32_t>((c->flags & ANM_CLIP_CYCLE_MASK) >> ANM_CLIP_CYCLE_SHIFT); }

MOTION_REQUEST DesiredMotion(COURT_ACTOR* actor)
{
    MOTION_REQUEST r = {0.0f, 0};
    Locomotion_GetDesiredMotion(actor, &r.speed, &r.heading);
    return r;
}

}  // namespace

void Anm_SelectMotionTableEntry(COURT_ACTOR* actor, const MOTION_TABLE* table)
{
    MOVE_STATE* m = actor->moveState;
    // Asking for the installed table again changes nothing, so callers can repeat the request
    // without losing the current entry.
    if (m->locomotion.table == table) return;
    m->locomotion.table = table;
    // Keeps the driver from syncing the new table's clips with those still playing; the driver
    // clears it once it has run to its end.
    m->locomotion.freshTable = 1;
    // An unusable table is still stored, but null levels make the update, blend and drive
    // functions return early.
    if (!TableUsable(table)) {
        m->locomotion.level1 = nullptr;
        m->locomotion.level2 = nullptr;
        return;
    }
    const MOTION_REQUEST r = DesiredMotion(actor);
    // The first search uses the desired speed as it is; clamping and the smoothed speed come in
    // with the per-frame update.
    m->locomotion.level1 = &table->entries[StepLevel1(table, 0, r.speed)];
    if (!LevelUsable(m->locomotion.level1)) {
        m->locomotion.level2 = nullptr;
        return;
    }
    const int32_t turn = Diff16(r.heading, Anm_GetActorFacing(actor));
    m->locomotion.level2 = &m->locomotion.level1->entries[StepLevel2(m->locomotion.level1, 0, turn)];
}

void Anm_UpdateMotionTableEntry(COURT_ACTOR* actor)
{
    MOVE_STATE* m = actor->moveState;
    const MOTION_TABLE* table = m->locomotion.table;
    if (!TableUsable(table) || m->locomotion.level1 == nullptr || m->locomotion.level2 == nullptr) return;
    MOTION_REQUEST r = DesiredMotion(actor);
    const ANM_CLIP* playing = actor->instance != nullptr ? actor->instance->slotA->clip : nullptr;
    // The reset comes before speedFraction is read below, so the selection works with the state
    // the reset leaves behind.
    if (m->locomotion.level1->kind != MOTION_LEVEL1_LOCOMOTION || playing != m->locomotion.level2->clip)
        Motion_ResetFromVelocity(m, r.heading);
    if (table->flag == MOTION_TABLE_BY_SMOOTHED_SPEED) r.speed = m->steering.speedFraction;
    r.speed = Math_Clamp01(r.speed);
    // The pointer difference is a valid index only because level1 and table are always set
    // together.
    const int32_t from = static_cast<int32_t>(m->locomotion.level1 - table->entries);
    const int32_t to = StepLevel1(table, from, r.speed);
    const MOTION_LEVEL1* l1 = &table->entries[to];
    // Leaving here keeps the old level1 and level2, which still belong to each other.
    if (!LevelUsable(l1)) return;
    // An index into one level's entries means nothing in another, so a change of level searches
    // from 0. Within the same level the search resumes, and a turn on a shared bound does not flip
    // entries.
    const int32_t start = to != from ? 0 : static_cast<int32_t>(m->locomotion.level2 - m->locomotion.level1->entries);
    const int32_t turn = Diff16(r.heading, Anm_GetActorFacing(actor));
    m->locomotion.level1 = l1;
    m->locomotion.level2 = &l1->entries[StepLevel2(l1, start, turn)];
}

// There are two sources of a partner: a blended turning entry mixes with its neighbour in turn,
// and a table selected by smoothed speed mixes with the next slower level. Anything else keeps the
// defaults.
void Anm_MotionBlend(COURT_ACTOR* actor, const MOTION_REQUEST* motion, const ANM_CLIP** partner, float* partnerRate,
                     float* blend)
{
    *partner = nullptr;
    *partnerRate = 1.0f;
    *blend = 0.0f;
    const MOVE_STATE* m = actor->moveState;
    const MOTION_TABLE* table = m->locomotion.table;
    const MOTION_LEVEL1* f = m->locomotion.level1;
    const MOTION_LEVEL2* e = m->locomotion.level2;
    if (!TableUsable(table) || f == nullptr || e == nullptr) return;
    if (e->kind == MOTION_ENTRY_BLENDED_TURNING) {
        const int32_t turn = Diff16(motion->heading, Anm_GetActorFacing(actor));
        const bool below = turn < e->referenceTurn;
        // Probes just past the entry's bounds, first on the side of the reference where the turn
        // lies. For an entry from 0 to 8192 with reference 4096, a turn of 6144 probes 8374 first
        // and -182 second.
        const int32_t nearProbe = below ? e->turnLow - MOTION_BLEND_PROBE : e->turnHigh + MOTION_BLEND_PROBE;
        const int32_t farProbe = below ? e->turnHigh + MOTION_BLEND_PROBE : e->turnLow - MOTION_BLEND_PROBE;
        // The share grows from one reference turn to the other: with references 4096 and 12288, a
        // turn of 6144 gives 2048 / 8192 = 0.25. Equal references are refused below because they
        // would divide by zero.
        const MOTION_LEVEL2* n = &f->entries[StepLevel2(f, 0, nearProbe)];
        // An array that ends at the entry itself gives no neighbour.
        if (n != e && n->kind == MOTION_ENTRY_BLENDED_TURNING && n->referenceTurn != e->referenceTurn) {
            *partner = n->clip;
            *blend = Math_Clamp01(static_cast<float>(Diff16(turn, e->referenceTurn)) /
                             static_cast<float>(Diff16(n->referenceTurn, e->referenceTurn)));
            *partnerRate = RateOf(n->rate, actor, f, n, n->clip);
            return;
        }
        // With no neighbour on the near side, the one on the far side becomes the partner but
        // keeps a share of 0, so it does not alter the pose.
        const MOTION_LEVEL2* p = &f->entries[StepLevel2(f, 0, farProbe)];
        if (p != e && p->kind == MOTION_ENTRY_BLENDED_TURNING) {
            *partner = p->clip;
            *partnerRate = RateOf(p->rate, actor, f, p, p->clip);
        }
        return;
    }
    if (table->flag != MOTION_TABLE_BY_SMOOTHED_SPEED) return;
    if (e == &table->entries[0].entries[0]) return;
    const int32_t fi = static_cast<int32_t>(f - table->entries);
    if (fi <= 0) return;  // nothing slower to blend with
    const MOTION_LEVEL1* prev = &table->entries[fi - 1];
    if (!LevelUsable(prev)) return;
    // The slower level's first entry is used whatever the turn.
    const MOTION_LEVEL2* pe = &prev->entries[0];
    *partner = pe->clip;
    *partnerRate = RateOf(pe->rate, actor, prev, pe, pe->clip);
    // The slower clip fades out across the band: from 0.4 to 0.8, a fraction of 0.5 gives it 0.75
    // and 0.8 gives it 0. A band without width gives 0 instead of dividing by zero.
    const float width = f->speedHigh - f->speedLow;
    *blend = width > 0.0f ? Math_Clamp01(1.0f - (m->steering.speedFraction - f->speedLow) / width) : 0.0f;
}

// Starts the chosen entry from time 0 at once, without the entry-kind step: it neither turns the
// actor nor switches moves. A partner starts at the phase that matches the main clip's start.
void Anm_PlayMotionTableEntry(COURT_ACTOR* actor)
{
    Anm_UpdateMotionTableEntry(actor);
    const MOVE_STATE* m = actor->moveState;
    const MOTION_LEVEL2* e = m->locomotion.level2;
    if (m->locomotion.level1 == nullptr || e == nullptr) return;
    const float w = RateOf(e->rate, actor, m->locomotion.level1, e, e->clip);
    const MOTION_REQUEST r = DesiredMotion(actor);
    const ANM_CLIP* partner;
    float pw, ph;
    Anm_MotionBlend(actor, &r, &partner, &pw, &ph);
    if (partner == nullptr)
        Anm_StartActorAnim(actor, e->clip, 0.0f, w);
    else
        Anm_StartActorAnimSynced(actor, e->clip, partner, 0.0f, Anm_TransferPhase(partner, e->clip, 0.0f), w, pw, ph, 0);
}

// The checked kinds first try a turn step, and if none starts they act exactly like their plain
// counterparts.
int32_t MotionTable_ApplyEntryKind(COURT_ACTOR* actor, const MOTION_LEVEL1* level1, const MOTION_LEVEL2* e,
                                   const ANM_CLIP** clip)
{
    MOVE_STATE* m = actor->moveState;
    // A turn wider than the entry can blend plays the nearest authored turn step instead.
    if (e->kind == MOTION_ENTRY_LOCOMOTION_CHECKED || e->kind == MOTION_ENTRY_MOVE_SWITCH_CHECKED) {
        if (Mvs_TryTurnStepMoving(actor)) return 1;
    } else if (e->kind == MOTION_ENTRY_FIXED_CHECKED) {
        if (Mvs_TryTurnStepIdle(actor)) return 1;
    }
    switch (e->kind) {
    // pendingOverlayClip wins over overlayWord, and the entry's own clip comes last. The clip has
    // to be settled before the turn, because the turn rate is asked for that clip.
    case MOTION_ENTRY_LOCOMOTION:
    case MOTION_ENTRY_LOCOMOTION_CHECKED:
        *clip = m->pendingOverlayClip != nullptr ? m->pendingOverlayClip : (m->overlayWord != nullptr ? m->overlayWord : e->clip);
        Anm_TurnActorToTarget(actor, RateOf(e->turnRate, actor, level1, e, *clip));
        return 0;
    case MOTION_ENTRY_FIXED:
    case MOTION_ENTRY_FIXED_CHECKED:
        *clip = e->clip;
        Anm_TurnActorToTarget(actor, RateOf(e->turnRate, actor, level1, e, *clip));
        return 0;
    case MOTION_ENTRY_MOVE_SWITCH:
    case MOTION_ENTRY_MOVE_SWITCH_CHECKED: {
        // The move is already running, so the driver leaves the clips to it.
        if (e->move == actor->moveState->current) return 1;
        const CONTROL_RECORD* c = actor->control;
        // While the actor is still asked to move, the entry's clip plays and the switch waits
        // until the desired speed drops to 0 or the keep-still bit is set.
        if (m->locomotion.table->flag == MOTION_TABLE_BY_SMOOTHED_SPEED && c != nullptr && (c->stateBits & CONTROL_KEEP_STILL) == 0 &&
            c->desiredSpeed > 0.0f) {
            *clip = e->clip;
            return 0;
        }
        Mvs_StartMove(actor, e->move);
        // Written here because a return of 1 makes the driver leave before its own write.
        m->steering.lastKind = e->kind;
        return 1;
    }
    default:
        *clip = e->clip;
        return 0;
    }
}

// Tells whether there is a playing clip to sync with: one match in either slot is enough, unless
// that clip is marked as not to be synced.
int32_t MotionTable_ClipsPlaying(const ANM_CLIP* clip, const ANM_CLIP* partner, const ANM_INSTANCE* instance)
{
    auto playing = [instance](const ANM_CLIP* c) {
        return c != nullptr && (c->attribute & ANM_CLIP_NO_SYNC) == 0 &&
               (c == instance->slotA->clip || c == instance->slotB->clip);
    };
    return playing(clip) || playing(partner);
}

// A clip that is already playing keeps its time and the other is matched to its phase, with the
// main clip taking precedence over the partner. If neither plays, the main clip takes its phase
// from slotA and the partner follows the main clip.
void MotionTable_SyncedStartTimes(COURT_ACTOR* actor, const ANM_CLIP* clip, const ANM_CLIP* partner, float* clipTime,
                                  float* partnerTime)
{
    const ANM_INSTANCE* ch = actor->instance;
    const ANM_CLIP* c = ch->slotA->clip;
    const float ct = ch->slotA->time;
    // slotB counts as playing only while the mix flag is set.
    if ((ch->flags & ANM_INSTANCE_MIX) != 0) {
        const ANM_CLIP* s = ch->slotB->clip;
        const float st = ch->slotB->time;
        if (clip == c || clip == s) {
            *clipTime = clip == c ? ct : st;
            *partnerTime = Anm_TransferPhase(partner, clip, *clipTime);
            return;
        }
        if (partner == c || partner == s) {
            *partnerTime = partner == c ? ct : st;
            *clipTime = Anm_TransferPhase(clip, partner, *partnerTime);
            return;
        }
    } else if (clip == c) {
        *clipTime = ct;
        *partnerTime = Cycles(c) >= 1 ? Anm_TransferPhase(partner, clip, ct) : 0.0f;
        return;
    } else if (partner == c) {
        *partnerTime = ct;
        *clipTime = Cycles(c) >= 1 ? Anm_TransferPhase(clip, partner, ct) : 0.0f;
        return;
    }
    *clipTime = Anm_TransferPhase(clip, c, ct);
    *partnerTime = Anm_TransferPhase(partner, clip, *clipTime);
}

void MotionTable_Drive(COURT_ACTOR* actor)
{
    MOVE_STATE* m = actor->moveState;
    ANM_INSTANCE* ch = actor->instance;
    // Remembered so that the restart below can tell whether the table was replaced during this
    // call.
    const MOTION_TABLE* remembered = m->locomotion.table;
    Anm_UpdateMotionTableEntry(actor);
    const MOTION_LEVEL2* e = m->locomotion.level2;
    const MOTION_LEVEL1* f = m->locomotion.level1;
    if (!TableUsable(m->locomotion.table) || e == nullptr || f == nullptr || ch == nullptr) return;
    const ANM_CLIP* clip = e->clip;
    const bool turning = IsTurning(e);
    const MOTION_REQUEST r = DesiredMotion(actor);
    // Turning entries keep the facing they started with; leaving one gives it back once.
    if (turning && !m->steering.turningMode) {
        m->steering.savedFacing = Anm_GetActorFacing(actor);
        m->steering.turningMode = 1;
    } else if (!turning && m->steering.turningMode) {
        m->steering.turningMode = 0;
        Anm_TurnActor(actor, Diff16(m->steering.savedFacing, static_cast<ANGLE16>(ch->heading)));
    }
    if (MotionTable_ApplyEntryKind(actor, f, e, &clip)) return;
    // An overlay lasts only while the entry kind goes on choosing it.
    if (clip != m->pendingOverlayClip) m->pendingOverlayClip = nullptr;
    const float w = RateOf(e->rate, actor, f, e, clip);
    // The facing from which the clip's own turn ends on the wanted heading: heading 20000 with
    // reference 16384 gives 3616. Only turning entries use it.
    ANGLE16 t = r.heading - e->referenceTurn;
    bool restart = clip != ch->slotA->clip;
    const ANM_CLIP* partner;
    float pw, ph;
    Anm_MotionBlend(actor, &r, &partner, &pw, &ph);
    if (partner != nullptr) {
        restart = restart || partner != ch->slotB->clip;
        // The blend weights the two reference turns so that they add up to the wanted turn, so the
        // facing to hold is the one from before the turn.
        if (ph != 0.0f && e->kind == MOTION_ENTRY_BLENDED_TURNING) t = m->steering.savedFacing;
    } else {
        // A mix left over from an earlier partner also needs a restart, to get back to a single
        // clip.
        restart = restart || (ch->flags & ANM_INSTANCE_MIX) != 0;
    }
    if (restart) {
        int32_t o = 0;
        if (turning) {
            // The outgoing clip decides the base of the offset: a clip flagged as turning from the
            // root is measured from the motion's facing, others from the instance heading.
            const bool fromRoot = ch->slotA->clip != nullptr && (ch->slotA->clip->flags & ANM_CLIP_TURN_FROM_ROOT) != 0;
            const ANGLE16 base = fromRoot && actor->motion != nullptr ? actor->motion->current.facing : static_cast<ANGLE16>(ch->heading);
            o = Diff16(t, base);
        }
        // Synced starts need continuity: the same table, already driven once, some time spent in
        // the move, and one of the two clips still playing.
        if (partner != nullptr && !m->locomotion.freshTable && m->locomotion.table == remembered && actor->moveState->timeInMove > 0.0f &&
            MotionTable_ClipsPlaying(clip, partner, ch)) {
            float ct, pt;
            MotionTable_SyncedStartTimes(actor, clip, partner, &ct, &pt);
            Anm_StartActorAnimSynced(actor, clip, partner, ct, pt, w, pw, ph, 1);
        } else if (partner != nullptr) {
            Anm_PlayActorAnimEx(actor, clip, partner, -1.0f, -1.0f, 0.0f, w, pw, o, 0, ph, 0);
        } else {
            // A clip that was playing as the partner carries on from its slotB time when it
            // becomes the main clip.
            const float start = ch->slotB->clip == clip ? ch->slotB->time : -1.0f;
            Anm_PlayActorAnim(actor, clip, start, 0.0f, w, o, 0, 0);
        }
    }
    // The mix is refreshed every frame, even after a restart. A single clip's rate is skipped
    // after a restart, because the start call was already given it.
    if (partner != nullptr)
        Anm_SetMixWeight(ch, w, pw, ph);
    else if ((ch->clipAttribute & ANM_CLIP_NO_SYNC) == 0 && !restart)
        ch->slotA->rate = w;
    // Turning entries set the heading outright, in both the instance and the motion, so the two
    // agree.
    if (turning) {
        Anm_SetInstanceHeading(ch, t);
        if (actor->motion != nullptr) actor->motion->current.facing = t;
    }
    m->steering.lastKind = e->kind;
    // The early returns above skip this, so a new table stays fresh until a frame gets this far.
    m->locomotion.freshTable = 0;
}

void Anm_TurnActorToTarget(COURT_ACTOR* actor, float turnRate)
{
    MOVE_STATE* m = actor->moveState;
    const CONTROL_RECORD* c = actor->control;
    const float desiredSpeed = c != nullptr ? c->desiredSpeed : m->steering.speedFraction;
    // Written as a negated test so that NaN stops here too; an actor with no desired speed does
    // not turn.
    if (!(desiredSpeed > 0.0f)) return;
    const ANGLE16 desiredHeading = c != nullptr ? c->desiredHeading : m->steering.heading;
    // The largest step for this frame: 1/60 s at 3.1416 radians per second gives 546 units, about
    // 3 degrees.
    int32_t limit = Math_FloatToInt(TimerRoot_LastFrameTime() * turnRate * kRadiansToAngle);
    if (limit < 0) limit = 0;  // a NaN or negative rate turns nothing
    // Measured against the applied facing, which this turn advances: the steering heading follows
    // the velocity and is written again every frame, so a turn measured against it never ends.
    int32_t d = Diff16(desiredHeading, m->desiredFacing);
    // With a limit of 546, a difference of 2000 becomes 546 and -2000 becomes -546; a smaller one
    // is taken whole, so the turn does not overshoot.
    if (d > limit) d = limit;
    if (d < -limit) d = -limit;
    Foot_TurnPlanted(actor, d);
    // The cast wraps the facing into 0 to 65535: 65500 + 100 gives 64. The planted feet, the
    // instance and the motion get the same step, which keeps them turning together.
    m->desiredFacing = static_cast<int32_t>(static_cast<uint16_t>(m->desiredFacing + d));
    if (actor->instance != nullptr) Anm_SetInstanceHeading(actor->instance, static_cast<ANGLE16>(actor->instance->heading) + d);
    if (actor->motion != nullptr) {
        actor->motion->turnThisFrame = d;
        actor->motion->current.facing += d;
    }
}
