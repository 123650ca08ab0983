/*
 * Plays an animation instance for one frame: time moves in steps that stop at a clip's end, a
 * blend's end or a splitting token, and the pose is worked out once after the last step.
 * Anm_InstanceUpdate drives the loop; each pass asks Anm_TimeToNextStop how far it may go, moves
 * the slots, hands out root motion, then fires crossed tokens and the clip-end callback. Slot
 * times and blendElapsed are in clip time, steps and stops in seconds; slot A's rate converts
 * between them.
 */
#include "common/code/animation/anmplayback.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmtokentable.h"
#include "core/maths.h"

namespace {

// The shift is done in 32 bits, so the entry count must stay below 32. Anm_InstanceEvaluate cuts
// the joint mask with this before sampling.
constexpr uint32_t kPoseMask = (1u << ANM_INSTANCE_POSE_ENTRIES) - 1u;

bool Finite(float v) { return std::isfinite(v); }

float HeightAt(const ANM_CLIP* c, float t) { return c != nullptr ? Anm_GetClipRootHeight(c, t) : 0.0f; }

uint32_t TokenFlags(int32_t type)
{
    // A type outside the table has no flags: such a token does not split a step, but
    // ActiveTokenLeft counts it as active.
    if (type < 0 || static_cast<uint32_t>(type) >= ANM_TOKEN_TYPE_COUNT) return 0;
    return Anm_TokenTypeTable()[type].flags;
}

bool Looping(const ANM_CLIP* c) { return c != nullptr && (c->flags & ANM_CLIP_LOOPING) != 0; }

// A NaN or infinite rate stands the clip still instead of spreading into slot times and divisions.
float RateOf(const ANM_CLIP_SLOT* s) { return Finite(s->rate) ? s->rate : 0.0f; }

// Whether a token other than a passive one lies after (forward) or before t.
bool ActiveTokenLeft(const ANM_CLIP* c, float t, bool forward)
{
    for (const ANM_TOKEN* k = Anm_FirstClipToken(c); k != nullptr; k = Anm_NextClipToken(k)) {
        if ((TokenFlags(k->type) & ANM_TOKEN_PASSIVE) != 0) continue;
        if (forward ? k->time > t : k->time < t) return true;
    }
    return false;
}

// The tokens [start, start + s] crosses, at most ANM_STEP_MAX_TOKENS, in playing order. Forward
// the start itself counts only at 0, backward (or standing) only at the duration, and neither
// when `skipStart` (their tokens fired in the step that stopped there).
uint32_t CollectTokens(const ANM_CLIP* c, float start, float s, bool skipStart, const ANM_TOKEN** out)
{
    uint32_t n = 0;
    const float end = start + s;
    if (s > 0.0f) {
        // The span is open at its start and closed at its end, so steps that follow each other
        // fire a token once: going from 0.2 to 0.5 takes a token at 0.5, and the step from 0.5
        // leaves it out. A token at 0 has no earlier step to fire it, hence this case.
        const bool atZero = !skipStart && start == 0.0f;
        for (const ANM_TOKEN* k = Anm_FirstClipToken(c); k != nullptr && n < ANM_STEP_MAX_TOKENS;
             k = Anm_NextClipToken(k))
            if ((k->time > start || (atZero && k->time == 0.0f)) && k->time <= end) out[n++] = k;
        return n;
    }
    const bool atEnd = !skipStart && start == c->duration;
    // The last token is found first, because backward play hands tokens out from late to early.
    const ANM_TOKEN* last = Anm_FirstClipToken(c);
    for (const ANM_TOKEN* k = last; k != nullptr; k = Anm_NextClipToken(k)) last = k;
    for (const ANM_TOKEN* k = last; k != nullptr && n < ANM_STEP_MAX_TOKENS; k = Anm_PrevClipToken(c, k))
        if ((k->time < start || (atEnd && k->time == c->duration)) && k->time >= end) out[n++] = k;
    return n;
}

// Slot B's root delta over `step`: past the end of its clip the delta to the end and on from 0.
// A looping clip's time wraps (it keeps looping beside slot A, which its clip-end restarts); any
// other's runs on and its pose holds the last frame.
ANM_ROOT_SAMPLE AdvanceSecondSlot(ANM_CLIP_SLOT* b, float step)
{
    ANM_ROOT_SAMPLE d = {};
    const ANM_CLIP* c = b->clip;
    float e = b->time + RateOf(b) * step;
    if (!Finite(e)) e = b->time;
    if (c == nullptr) {
        b->time = e;
        return d;
    }
    const float dur = c->duration;
    if (e > dur && dur > 0.0f) {
        ANM_ROOT_SAMPLE rest;
        // With a duration of 1.0, a time of 0.9 and 0.3 to go, e is 1.2 and over is 0.2: the delta
        // is 0.9 to 1.0 plus 0 to 0.2. A looping slot ends at 0.2, another at 1.2.
        const float over = std::fmod(e - dur, dur);
        Anm_GetClipRootDelta(c, &d, b->time, dur);
        Anm_GetClipRootDelta(c, &rest, 0.0f, over);
        d.x += rest.x;
        d.z += rest.z;
        d.angle += rest.angle;
        // y is a height, not a difference, so the later sample's value replaces the first instead
        // of adding to it.
        d.y = rest.y;
        d.time += rest.time;
        b->time = Looping(c) ? over : e;
    } else {
        Anm_GetClipRootDelta(c, &d, b->time, e);
        b->time = e;
    }
    return d;
}

// The weights are used as given, without normalising. The two angles are cut to whole units
// separately, and time stays slot A's.
void MixDeltas(ANM_ROOT_SAMPLE* a, const ANM_ROOT_SAMPLE& b, float wA, float wB)
{
    a->x = wA * a->x + wB * b.x;
    a->y = wA * a->y + wB * b.y;
    a->z = wA * a->z + wB * b.z;
    a->angle = static_cast<int32_t>(wB * static_cast<float>(b.angle)) + static_cast<int32_t>(wA * static_cast<float>(a->angle));
}

// Token handlers run last, after slot times, blend progress and the root motion callback, since
// they may change the instance that the earlier parts read. The tokens and the clip were noted
// beforehand, so the handlers still get the clip the step played.
uint32_t StepInstance(ANM_INSTANCE* in, float* step, COURT_ACTOR* actor, ANM_ROOT_MOTION_CALLBACK rootMotion,
                      int32_t silent, bool skipStart)
{
    ANM_CLIP_SLOT* a = in->slotA;
    const ANM_CLIP* clip = a->clip;
    const float rate = RateOf(a);
    float s = rate * *step;
    uint32_t result = 0;
    const ANM_TOKEN* tokens[ANM_STEP_MAX_TOKENS];
    uint32_t count = 0;
    if (!silent && clip != nullptr) {
        count = CollectTokens(clip, a->time, s, skipStart, tokens);
        for (uint32_t k = 0; k < count; ++k) {
            if ((TokenFlags(tokens[k]->type) & ANM_TOKEN_SPLITTING) == 0) continue;
            // At time 0.5 with rate 2, a step of 0.25 s covers 0.5 of the clip; a splitting token
            // at 0.75 cuts s to 0.25 and the step to 0.125 s.
            s = tokens[k]->time - a->time;
            const float cut = rate != 0.0f ? s / rate : 0.0f;
            *step = Finite(cut) && cut > 0.0f ? cut : 0.0f;
            result = ANM_STOP_TOKEN;
            // Tokens sharing the splitting token's time fire now too, as the next step starts
            // there and would leave them out. Later ones are dropped here and found again by that
            // step.
            uint32_t keep = k + 1;
            while (keep < count && tokens[keep]->time == tokens[k]->time) ++keep;
            count = keep;
            break;
        }
    }
    ANM_ROOT_SAMPLE d = {};
    if (clip != nullptr) Anm_GetClipRootDelta(clip, &d, a->time, a->time + s);
    a->time += s;
    if ((in->flags & ANM_INSTANCE_MIX) != 0) {
        const ANM_ROOT_SAMPLE db = AdvanceSecondSlot(in->slotB, *step);
        MixDeltas(&d, db, a->weight, in->slotB->weight);
    }
    // Both are copied because d.x is overwritten before d.z is worked out from the old x.
    const float x = d.x, z = d.z;
    d.x = x * in->headingCos + z * in->headingSin;
    d.z = z * in->headingCos - x * in->headingSin;
    // Comes after the turn into the instance's heading, because the blend-from delta is turned by
    // its own saved heading, and before the blend-from slots move on.
    Anm_CrossFadeRootMotion(in, &d, *step);
    if ((in->flags & ANM_INSTANCE_BLENDING) != 0) {
        Anm_AdvanceSlot(in->fromSlotA, *step);
        // Counted in slot A's clip time, so at rate 2 a blend uses up its duration in half the
        // seconds.
        in->blendElapsed += std::fabs(s);
        if ((in->flags & ANM_INSTANCE_FROM_MIX) != 0) Anm_AdvanceSlot(in->fromSlotB, *step);
    }
    if (rate != 0.0f) d.time /= rate;
    if (rootMotion != nullptr) rootMotion(actor, &d);
    for (uint32_t k = 0; k < count; ++k) Anm_DispatchToken(tokens[k], clip, actor);
    return result;
}

float Advance(ANM_INSTANCE* in, COURT_ACTOR* actor, float requested, ANM_ROOT_MOTION_CALLBACK rootMotion,
              ANM_CLIP_END_CALLBACK clipEnd, int32_t silent, bool skipStart, uint32_t* stopped)
{
    const ANM_STOP stop = Anm_TimeToNextStop(in, silent);
    float step = stop.time;
    uint32_t kind = stop.kind;
    if (stop.time > requested) {
        step = requested;
        kind = ANM_STOP_NONE;
    }
    float consumed = 0.0f;
    // A stop at distance 0 skips the step, so there is no root motion and no token, yet the end is
    // still handled below.
    if (step > 0.0f) {
        consumed = step;
        // A token cut short of the stop means the stop was not reached, so its kind is dropped; a
        // splitting token exactly at the stop leaves both kinds set.
        if (StepInstance(in, &consumed, actor, rootMotion, silent, skipStart) == ANM_STOP_TOKEN)
            kind = consumed >= step ? kind | ANM_STOP_TOKEN : ANM_STOP_TOKEN;
    }
    *stopped = kind;
    if ((kind & ANM_STOP_CLIP_END) != 0) {
        if (clipEnd != nullptr) clipEnd(actor, in->slotA->clip);
        return consumed;
    }
    if ((kind & ANM_STOP_BLEND_END) != 0) in->flags &= ~(ANM_INSTANCE_BLENDING | ANM_INSTANCE_FROM_MIX);
    return consumed;
}

// An instance with no clip in slot A, neither blending nor mixing, has no stop before the step
// (no clip end, no token, no blend end): the loop below takes the whole step at once, so this is
// its one pass, the same operations in the same order. False, changing nothing, for any other.
bool StepWithoutClip(ANM_INSTANCE* in, COURT_ACTOR* actor, float step, ANM_ROOT_MOTION_CALLBACK rootMotion)
{
    ANM_CLIP_SLOT* a = in->slotA;
    if (a->clip != nullptr || (in->flags & (ANM_INSTANCE_BLENDING | ANM_INSTANCE_MIX)) != 0 || !(step > 0.0f)) return false;
    const float rate = RateOf(a);
    float stop = ANM_LARGEST_TIME;  // as Anm_TimeToNextStop gives it
    if (rate != 0.0f) stop /= std::fabs(rate);
    if (!(stop > step)) return false;
    a->time += rate * step;
    const float x = 0.0f, z = 0.0f;
    ANM_ROOT_SAMPLE d = {x * in->headingCos + z * in->headingSin, 0.0f, z * in->headingCos - x * in->headingSin, 0, 0.0f};
    if (rate != 0.0f) d.time /= rate;
    if (rootMotion != nullptr) rootMotion(actor, &d);
    return true;
}

// Samples a pair into out (entries outside the mask keep the displayed values).
void SamplePair(const ANM_INSTANCE* in, const ANM_CLIP_SLOT* a, const ANM_CLIP_SLOT* b, bool mix, uint64_t mask,
                ANM_POSE* out)
{
    // The copy has poseBuffer's size, so the mask must not reach entries past it in a local pose.
    if (out != in->pose) std::memcpy(static_cast<void*>(out), in->poseBuffer, sizeof(in->poseBuffer));
    if (a->clip != nullptr) Anm_SampleClipPose(a->clip, in->jointMap, a->time, mask, out);
    if (mix && b->clip != nullptr) {
        alignas(16) ANM_POSE second;
        std::memcpy(static_cast<void*>(&second), out, sizeof(in->poseBuffer));
        Anm_SampleClipPose(b->clip, in->jointMap, b->time, mask, &second);
        Anm_BlendPoses(out, &second, mask, in->jointMap, b->weight, out);
    }
}

}  // namespace

void Anm_DispatchToken(const ANM_TOKEN* token, const ANM_CLIP* clip, COURT_ACTOR* actor)
{
    if (token == nullptr || token->type < 0 || static_cast<uint32_t>(token->type) >= ANM_TOKEN_TYPE_COUNT) return;
    const ANM_TOKEN_TYPE& t = Anm_TokenTypeTable()[token->type];
    if (t.handler != nullptr) t.handler(token, clip, actor);
}

ANM_STOP Anm_TimeToNextStop(const ANM_INSTANCE* in, int32_t silent)
{
    const ANM_CLIP_SLOT* a = in->slotA;
    const ANM_CLIP* c = a->clip;
    const float rate = RateOf(a);
    ANM_STOP r = {ANM_LARGEST_TIME, c != nullptr ? ANM_STOP_CLIP_END : ANM_STOP_NONE};
    if (c != nullptr && rate != 0.0f) {
        // Clip time here, seconds after the division below: 1.5 into a clip of 2.0 at rate 2 gives
        // 0.5, then 0.25 s.
        r.time = rate > 0.0f ? c->duration - a->time : a->time;
        if (!(r.time > 0.0f)) r.time = 0.0f;  // NaN too
    }
    const bool blending = (in->flags & ANM_INSTANCE_BLENDING) != 0;
    if (blending) {
        float left = in->blendDuration - in->blendElapsed;
        if (!(left > 0.0f)) left = 0.0f;
        // On a tie the blend ends first; the clip's end is then found at distance 0 by the next
        // call.
        if (!(r.time < left)) {
            r.time = left;
            r.kind = ANM_STOP_BLEND_END;
        }
    }
    if (rate != 0.0f) r.time /= std::fabs(rate);
    // Compared in seconds, after the division. With 0.1 s left and no active token ahead the end
    // comes at once; a running blend holds this off.
    if (!blending && c != nullptr && !Looping(c) && r.time <= 1.0f / 6.0f) {
        if (silent || !ActiveTokenLeft(c, a->time, rate >= 0.0f)) r.time = 0.0f;
    }
    return r;
}

uint32_t Anm_StepInstance(ANM_INSTANCE* in, float* step, COURT_ACTOR* actor, ANM_ROOT_MOTION_CALLBACK rootMotion,
                          int32_t silent)
{
    return StepInstance(in, step, actor, rootMotion, silent, false);
}

void Anm_CrossFadeRootMotion(ANM_INSTANCE* in, ANM_ROOT_SAMPLE* delta, float step)
{
    if ((in->flags & ANM_INSTANCE_BLENDING) == 0 || in->requestFlags == 0 || in->frozen) return;
    ANM_ROOT_SAMPLE from;
    if (!Anm_SlotRootDelta(&from, in->fromSlotA, step)) return;
    if ((in->flags & ANM_INSTANCE_FROM_MIX) != 0) {
        ANM_ROOT_SAMPLE b;
        if (!Anm_SlotRootDelta(&b, in->fromSlotB, step)) return;
        MixDeltas(&from, b, in->fromSlotA->weight, in->fromSlotB->weight);
    }
    const ANM_HEADING basis = {0, in->savedSin, in->savedCos};
    VECTOR4 v = {from.x, from.y, from.z, 0.0f};
    Anm_RotateByHeading(&basis, &v);
    // The stored weight is used, which Anm_InstanceEvaluate refreshes after the steps. At 0.25, an
    // x of 4 against 8 from the old pair gives 1 + 6 = 7; y and angle are left alone.
    const float w = in->blendWeight;
    delta->x = w * delta->x + (1.0f - w) * v.x;
    delta->z = w * delta->z + (1.0f - w) * v.z;
}

float Anm_InstanceAdvance(ANM_INSTANCE* in, COURT_ACTOR* actor, float requested, ANM_ROOT_MOTION_CALLBACK rootMotion,
                          ANM_CLIP_END_CALLBACK clipEnd, int32_t silent)
{
    uint32_t kind;
    return Advance(in, actor, requested, rootMotion, clipEnd, silent, false, &kind);
}

void Anm_InstanceUpdate(ANM_INSTANCE* in, COURT_ACTOR* actor, float timeStep, ANM_ROOT_MOTION_CALLBACK rootMotion,
                        ANM_CLIP_END_CALLBACK clipEnd, int32_t silent)
{
    // A negative, NaN or infinite time step counts as 0. The loop still makes one pass, so a clip
    // already at its end gets its callback.
    float remaining = Finite(timeStep) && timeStep > 0.0f ? timeStep : 0.0f;
    if (StepWithoutClip(in, actor, remaining, rootMotion)) {
        Anm_InstanceEvaluate(in, actor, rootMotion);
        return;
    }
    int32_t empty = 0, restarts = 0;
    // A step cut at a splitting token where it began fired that token; the next step from the same
    // place leaves it out, or a token at the start of a clip would hold the frame for ever.
    const ANM_CLIP* heldClip = nullptr;
    float heldTime = 0.0f;
    bool held = false;
    for (int32_t n = 0; n < ANM_UPDATE_MAX_ADVANCES; ++n) {
        // Clip and time are compared because a handler or callback may have moved the instance,
        // and tokens at a new start have not fired yet.
        const bool skip = held && in->slotA->clip == heldClip && in->slotA->time == heldTime;
        uint32_t kind;
        const float consumed = Advance(in, actor, remaining, rootMotion, clipEnd, silent, skip, &kind);
        // A cut that used time needs no hold: the next step starts at the token, and CollectTokens
        // leaves out its start.
        held = (kind & ANM_STOP_TOKEN) != 0 && !(consumed > 0.0f);
        heldClip = in->slotA->clip;
        heldTime = in->slotA->time;
        if (consumed > 0.0f) {
            empty = 0;
        } else if (++empty > 10) {
            // A clip that cannot move even from its start ends the frame instead of spinning.
            if (restarts++ > 0 || in->slotA->clip == nullptr) break;
            // Reached on the eleventh pass in a row that used no time. The actor's own instance
            // restarts through the actor, another one directly; eleven more such passes end the
            // loop.
            if (actor != nullptr && actor->instance == in)
                Anm_PlayActorAnim(actor, in->slotA->clip, 0.0f, 0.0f, 1.0f, 0, 1, 0);
            else
                Anm_InstanceStart(in, in->slotA->clip, 0.0f, 1.0f);
            empty = 0;
        }
        if (consumed > 0.0f) remaining -= consumed;
        if (!(remaining > 0.0f)) break;
    }
    Anm_InstanceEvaluate(in, actor, rootMotion);
}

void Anm_InstanceEvaluate(ANM_INSTANCE* in, COURT_ACTOR* actor, ANM_ROOT_MOTION_CALLBACK rootMotion)
{
    const uint64_t mask = in->jointMask & kPoseMask;
    const float wA = in->slotA->weight, wB = in->slotB->weight;
    const bool mix = (in->flags & ANM_INSTANCE_MIX) != 0;
    if ((in->flags & ANM_INSTANCE_BLENDING) != 0) {
        // A blend of no time (a cut) shows the new pose at once.
        const float w = in->blendInverse > 0.0f ? Math_Clamp01OrZero(in->blendElapsed * in->blendInverse) : 1.0f;
        in->blendWeight = w;
        alignas(16) ANM_POSE current, from;
        SamplePair(in, in->slotA, in->slotB, mix, mask, &current);
        // A frozen blend starts from the saved pose as stored; a live one samples the old slots
        // and turns entry 0 by the heading offset.
        if (in->frozen) {
            std::memcpy(static_cast<void*>(&from), in->frozenBuffer, sizeof(in->frozenBuffer));
        } else {
            SamplePair(in, in->fromSlotA, in->fromSlotB, (in->flags & ANM_INSTANCE_FROM_MIX) != 0, mask, &from);
            Math_QuatRotateY(&from.entry[0].rotation, in->poseHeadingOffset);
        }
        Anm_BlendPoses(&from, &current, mask, in->jointMap, w, Anm_WritePose(in));
        // The leftover turn fades out with the blend: an offsetDelta of 1000 at w 0.25 turns entry
        // 0 by 750, and by 0 at w 1.
        Math_QuatRotateY(&in->poseBuffer[0].rotation,
                         static_cast<int32_t>((1.0f - w) * static_cast<float>(in->offsetDelta)));
        Anm_StampPose(in);
        const float target = mix ? (1.0f - wA) * in->targetHeightB + wA * in->targetHeightA : in->targetHeightA;
        in->rootHeight = in->startHeight + (target - in->startHeight) * w;
        if (rootMotion != nullptr) {
            // Here y is the blended height itself and the rest is zero, so the callback gets no
            // extra movement.
            const ANM_ROOT_SAMPLE height = {0.0f, in->rootHeight, 0.0f, 0, 0.0f};
            rootMotion(actor, &height);
        }
    } else {
        // Without a clip to sample the displayed pose stays as it is, unwritten.
        if (in->slotA->clip != nullptr || (mix && in->slotB->clip != nullptr))
            SamplePair(in, in->slotA, in->slotB, mix, mask, Anm_WritePose(in));
        const float ha = HeightAt(in->slotA->clip, in->slotA->time);
        in->rootHeight = mix ? wA * ha + wB * HeightAt(in->slotB->clip, in->slotB->time) : ha;
    }
    in->requestedThisFrame = 0;
}

