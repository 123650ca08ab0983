/*
 * Steps the weight of each limb target request over time and copies the result to the motion
 * record's contact slot, where planting picks it up. A move calls Mvs_SetLimbTarget while it wants
 * the limb. Mvs_RefreshLimbTargets then fades the slots that got no call, telling them apart by
 * the frame stamp on each request. Requests keep their phase and weight between frames, while
 * planting zeroes a contact's weight once it has used it. Mvs_AdjustLimbTarget is called back by
 * planting, just before the solver gets the point.
 */
#include "basketball/code/ai/limbtarget.h"

#include <bit>
#include <cmath>
#include <emmintrin.h>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "common/code/animation/anim.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "core/maths.h"

namespace {

MOVE_LIMB_REQUEST* Slot(COURT_ACTOR* actor, int32_t slot)
{
    if (actor == nullptr || actor->moveState == nullptr || slot < 0 || slot >= LIMB_SLOTS) return nullptr;
    return &actor->moveState->limbRequests[slot];
}

// The slot is not checked here: callers either went through Slot first or loop below LIMB_SLOTS.
LIMB_TARGET* Contact(COURT_ACTOR* actor, int32_t slot)
{
    return actor->motion != nullptr ? &actor->motion->limbContacts[slot] : nullptr;
}

// Callers update the request before sending, so a fade keeps running for an actor without a motion
// record; the null returned says only that no contact was written.
LIMB_TARGET* Send(COURT_ACTOR* actor, int32_t slot, const VECTOR4& target, float weight, int32_t attach)
{
    LIMB_TARGET* c = Contact(actor, slot);
    if (c != nullptr) {
        c->weight = weight;
        c->position = target;
        c->flag = attach;
    }
    return c;
}

// Another space (w), or farther than 15.24 cm from the target shown.
bool Moved(const MOVE_LIMB_REQUEST* r, const VECTOR4& to)
{
    // Planting reads w 0 as an offset from the limb's end and any other w as a position, so a
    // distance between the two kinds would mean nothing.
    if (to.w != r->stored.w) return true;
    const float dx = to.x - r->stored.x, dy = to.y - r->stored.y, dz = to.z - r->stored.z;
    return dx * dx + dy * dy + dz * dz > LIMB_MOVED_SQUARED;
}

// Moves by one step without passing the goal: from 0.95 toward 1 with a step of 0.17 gives exactly
// 1, which lets the caller test for a finished fade.
float Toward(float from, float to, float step)
{
    if (from < to) return from + step < to ? from + step : to;
    return from - step > to ? from - step : to;
}

bool ConstrainedKind(const COURT_ACTOR* actor)
{
    const MOVE_DESCRIPTOR* d = actor->moveState->current;
    if (d == nullptr) return false;
    const uint32_t k = Move_KindOf(d->kind);
    return k == 12 || k == 14 || k == 35 || k == 36;
}

// The elbows of the two arm chains (shoulders 12 and 18).
constexpr int32_t kElbowBones[2] = {13, 19};

VECTOR4 Sub(const VECTOR4& a, const VECTOR4& b) { return VECTOR4{a.x - b.x, a.y - b.y, a.z - b.z, 0.0f}; }
float Length(const VECTOR4& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// A root-relative point on the court.
VECTOR4 OnCourt(COURT_ACTOR* actor, const VECTOR4& local)
{
    VECTOR4 root = {0.0f, 0.0f, 0.0f, 1.0f};
    Actor_GetPosition(actor, &root);
    ANM_HEADING basis;
    Anm_SetHeadingRecord(&basis, Anm_GetActorFacing(actor));
    VECTOR4 p = local;
    // The offset is turned before the root is added; turned afterwards, the root position itself
    // would swing about the court's origin.
    Anm_RotateByHeading(&basis, &p);
    return VECTOR4{root.x + p.x, root.y + p.y, root.z + p.z, 1.0f};
}

// Signed distance of p from the line a->b in the court plane.
float SideOf(const VECTOR4& a, const VECTOR4& b, const VECTOR4& p, float length)
{
    // The cross product divided by the line's length is a distance, and its sign is the side. From
    // (0, 0) to x 0, z 100, the point x 10, z 50 gives -1000 / 100 = -10. The caller rules out a
    // zero length.
    return ((b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x)) / length;
}

}  // namespace

// Without immediate, each call is one fade step: the phase picks the goal of the step, then the
// shared tail stores the target and settles the phase at either end. A second call in the same
// frame steps again.
LIMB_TARGET* Mvs_SetLimbTarget(COURT_ACTOR* actor, int32_t slot, const VECTOR4* target, float weight, int32_t attach,
                               int32_t immediate)
{
    MOVE_LIMB_REQUEST* r = Slot(actor, slot);
    if (r == nullptr || target == nullptr) return nullptr;
    const float want = Math_Clamp01OrZero(weight);
    // Marks the slot as written this frame, so that Mvs_RefreshLimbTargets leaves it alone.
    r->stamp = TimerRoot_FrameCount();
    if (immediate) {
        r->target = r->stored = *target;
        r->weight = want;
        r->attach = attach;
        r->phase = want <= 0.0f ? LIMB_PHASE_OFF : want >= 1.0f ? LIMB_PHASE_FULL : LIMB_PHASE_FADING_IN;
        return Send(actor, slot, r->stored, r->weight, r->attach);
    }
    // At 60 frames a second this is about 0.167, so a full fade takes six frames.
    const float step = TimerRoot_LastFrameTime() * LIMB_FADE_RATE;
    const bool moved = Moved(r, *target);
    float w = r->weight;
    bool follow = !moved;  // the shown target follows the request
    switch (r->phase) {
    case LIMB_PHASE_OFF:
        follow = true;
        // Must return here: with a target far from the stored one, the tail would take the zero
        // weight for a finished fade-out and start the slot again at LIMB_RESTART_WEIGHT.
        if (want <= 0.0f) {
            r->target = r->stored = *target;
            r->attach = attach;
            r->weight = 0.0f;
            return Send(actor, slot, r->stored, 0.0f, r->attach);
        }
        r->phase = LIMB_PHASE_FADING_IN;
        w = Toward(w, want, step);
        break;
    case LIMB_PHASE_FADING_OUT:
        if (moved) {
            w = Toward(w, 0.0f, step);
        } else if (want > w) {
            r->phase = LIMB_PHASE_FADING_IN;
            w = Toward(w, want, step);
        } else {
            w = Toward(w, want, step);
        }
        break;
    case LIMB_PHASE_FADING_IN:
        if (moved) {
            r->phase = LIMB_PHASE_FADING_OUT;
            w = Toward(w, 0.0f, step);
        } else if (want < w) {
            r->phase = LIMB_PHASE_FADING_OUT;  // turns this frame, steps from the next
        } else {
            w = Toward(w, want, step);
        }
        break;
    default:  // full
        // A full slot stays full only for the same target at full weight. A weight of 0.4 on an
        // unmoved target fades down to 0.4 and rests there, still in the fading-out phase.
        if (!moved && want >= 1.0f) {
            w = 1.0f;
        } else {
            r->phase = LIMB_PHASE_FADING_OUT;
            w = Toward(w, moved ? 0.0f : want, step);
        }
        break;
    }
    r->target = *target;
    // Small changes are taken over at once and the next distance is measured from them, so a
    // slowly drifting target is followed without a fade.
    if (follow) {
        r->stored = *target;
        r->attach = attach;
    }
    if (w >= 1.0f) {
        r->phase = LIMB_PHASE_FULL;
        w = 1.0f;
    } else if (w <= 0.0f) {
        // The old target's weight has run out, so the new one is shown from here on. The small
        // weight is above 0 because planting skips a contact at 0.
        if (moved) {
            r->phase = LIMB_PHASE_FADING_IN;
            r->stored = *target;
            r->attach = attach;
            w = LIMB_RESTART_WEIGHT;
        } else {
            r->phase = LIMB_PHASE_OFF;
            w = 0.0f;
            r->attach = 1;
        }
    }
    r->weight = w;
    return Send(actor, slot, r->stored, w, r->attach);
}

int32_t Mvs_ConstrainLimbTarget(COURT_ACTOR* actor, int32_t slot, VECTOR4* target, const VECTOR4* reference,
                                const VECTOR4* handA, const VECTOR4* handB)
{
    MOVE_LIMB_REQUEST* r = Slot(actor, slot);
    if (r == nullptr || target == nullptr || reference == nullptr) return 0;
    const auto accept = [&]() {
        r->offset = Sub(*target, *reference);
        return 1;
    };
    if (slot >= 2 || handA == nullptr || handB == nullptr || !ConstrainedKind(actor)) return accept();
    const VECTOR4 a = OnCourt(actor, *handA), b = OnCourt(actor, *handB);
    // Each hand measures from its own point to the other's. Both sides below use the same line, so
    // only whether their signs agree matters, not which sign it is.
    const VECTOR4& from = slot == 0 ? a : b;
    const VECTOR4& to = slot == 0 ? b : a;
    const float lineLength = std::sqrt((to.x - from.x) * (to.x - from.x) + (to.z - from.z) * (to.z - from.z));
    const float handGap = Length(Sub(a, b));
    // The line is measured flat and the gap in space, so one hand straight above the other has a
    // gap but no line.
    if (!(lineLength > 0.0f) || !(handGap > 0.0f)) return accept();  // no line to keep to
    const float refSide = SideOf(from, to, *reference, lineLength);
    const float targetSide = SideOf(from, to, *target, lineLength);
    if (refSide == 0.0f || (refSide > 0.0f) == (targetSide > 0.0f) || targetSide == 0.0f) return accept();
    // The allowed crossing shrinks as the target gets farther from the reference, from full at one
    // hand gap to none at two. With a gap of 40, a target 60 away gives 1.5; a reference 20 off
    // the line then allows 0.5 * 20 = 10.
    float c = Length(Sub(*target, *reference)) / handGap;
    c = c < 1.0f ? 1.0f : c > 2.0f ? 2.0f : c;
    const float d = std::fabs(refSide);
    const float reach = (2.0f - c) * (d < LIMB_CONSTRAINT_REACH ? d : LIMB_CONSTRAINT_REACH);
    if (std::fabs(targetSide) < reach) return accept();
    *target = VECTOR4{reference->x + r->offset.x, reference->y + r->offset.y, reference->z + r->offset.z, target->w};
    return 0;
}

int32_t Mvs_ReleaseLimbTargets(COURT_ACTOR* actor, int32_t keepMask)
{
    if (actor == nullptr || actor->moveState == nullptr) return 0;
    int32_t active = 0;
    const int32_t now = TimerRoot_FrameCount();
    for (int32_t i = 0; i < LIMB_SLOTS; ++i) {
        MOVE_LIMB_REQUEST* r = &actor->moveState->limbRequests[i];
        if (r->phase != LIMB_PHASE_OFF) active |= 1 << i;
        if ((keepMask & (1 << i)) == 0) {
            r->target = r->stored = VECTOR4{};
            r->weight = 0.0f;
            r->phase = LIMB_PHASE_OFF;
            r->stamp = now;
        }
        // Kept slots lose their contact weight too, but their request keeps phase and weight, so
        // the next Mvs_SetLimbTarget resumes the fade.
        if (LIMB_TARGET* c = Contact(actor, i)) c->weight = 0.0f;
    }
    return active;
}

bool Mvs_LimbTargetsReleased(const COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr || actor->motion == nullptr) return false;
    const MOVE_LIMB_REQUEST* r = actor->moveState->limbRequests;
    const LIMB_TARGET* c = actor->motion->limbContacts;
    // All bits are gathered with OR and tested once at the end. This compares bits, not values, so
    // a -0 counts as not released.
    __m128i bits = _mm_setzero_si128();
    int32_t words = 0;
    for (int32_t i = 0; i < LIMB_SLOTS; ++i) {
        bits = _mm_or_si128(bits, _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&r[i].target)),
                                               _mm_loadu_si128(reinterpret_cast<const __m128i*>(&r[i].stored))));
        words |= r[i].phase | std::bit_cast<int32_t>(r[i].weight) | std::bit_cast<int32_t>(c[i].weight);
    }
    return words == 0 && _mm_movemask_epi8(_mm_cmpeq_epi32(bits, _mm_setzero_si128())) == 0xFFFF;
}

void Mvs_ReleaseReleasedLimbTargets(COURT_ACTOR* actor)
{
    // The release writes +0 over the +0s and OFF over OFF: only its stamps are new.
    const int32_t now = TimerRoot_FrameCount();
    for (MOVE_LIMB_REQUEST& r : actor->moveState->limbRequests) r.stamp = now;
}

void Mvs_RefreshLimbTargets(COURT_ACTOR* actor, int32_t mask)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    const int32_t now = TimerRoot_FrameCount();
    const bool holds = Actor_GetHeldBall(actor) != nullptr;
    for (int32_t i = 0; i < LIMB_SLOTS; ++i) {
        if ((mask & (1 << i)) == 0) continue;
        MOVE_LIMB_REQUEST* r = &actor->moveState->limbRequests[i];
        const LIMB_TARGET* c = Contact(actor, i);
        if (r->stamp == now || r->phase == LIMB_PHASE_OFF || (c != nullptr && c->weight != 0.0f)) continue;
        // A copy, because Mvs_SetLimbTarget writes this request while reading its target through
        // the pointer. Being the stored point, it does not count as moved, and the limb fades out
        // where it was.
        const VECTOR4 stored = r->stored;
        Mvs_SetLimbTarget(actor, i, &stored, 0.0f, r->attach, holds && i < 2);
    }
}

// Reads the contact, not the request: after planting the weight is 0 even while the request is
// still fading.
float Mvs_GetLimbTarget(COURT_ACTOR* actor, int32_t slot, VECTOR4* target, int32_t* attach)
{
    if (Slot(actor, slot) == nullptr) return 0.0f;
    const LIMB_TARGET* c = Contact(actor, slot);
    if (c == nullptr) return 0.0f;
    if (target != nullptr) *target = c->position;
    if (attach != nullptr) *attach = c->flag;
    return c->weight;
}

void Mvs_AdjustLimbTarget(COURT_ACTOR* actor, int32_t limb, VECTOR4* target, const VECTOR4* end,
                          const VECTOR4* shoulder12, const VECTOR4* shoulder18)
{
    if (actor == nullptr || target == nullptr || end == nullptr || (limb != 0 && limb != 1)) return;
    const VECTOR4* shoulder = limb == 0 ? shoulder12 : shoulder18;
    if (shoulder == nullptr) return;
    const MATRIX4& e = actor->jointMatrices[limb == 0 ? kElbowBones[0] : kElbowBones[1]];
    const VECTOR4 elbow{e.m[3][0], e.m[3][1], e.m[3][2], 1.0f};
    // The two bone lengths are summed from the current joints, so the bend of the elbow does not
    // change the result.
    const float reach = Length(Sub(elbow, *shoulder)) + Length(Sub(*end, elbow));
    const VECTOR4 d = Sub(*target, *shoulder);
    const float distance = Length(d);
    // Past the arm's length the solver could only stretch it toward the point; a hand sent there
    // is sent to the nearest point it reaches.
    if (!(reach > 0.0f) || !(distance > reach)) return;
    // With a reach of 60 and a target 75 away, k is 0.8 and the target lands on the sphere of
    // radius 60 about the shoulder.
    const float k = reach / distance;
    target->x = shoulder->x + d.x * k;
    target->y = shoulder->y + d.y * k;
    target->z = shoulder->z + d.z * k;
}
