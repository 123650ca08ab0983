/*
 * Starts, mixes and cross-fades clips on an actor's animation instance and advances its clip
 * slots. Slots A and B hold the current clip or two-clip mix; a cross-fade swaps them with the two
 * "from" slots, so the outgoing clips play on without being copied. Blend lengths are kept in slot
 * A's clip time, that is seconds times its rate, so a change of rate during a blend has to rescale
 * them. Anm_InstancePlay resolves start times, rates and blend time, lets Anm_BeginCrossFade swap
 * slots and compare poses, then sets heights and flags. Pose writes are stamped from one global
 * counter, so that a reader can tell whether an instance's own buffer has changed.
 */
#include "common/code/animation/anminstance.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "common/code/animation/actor.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/mathutil.h"
#include "common/code/shell/gamequeries.h"
#include "core/maths.h"

namespace {

// Indexed by pose entry for Anm_PoseDistance. An entry with weight 0 has no say in the distance,
// and entry 0, the root, counts most.
constexpr float kPlayerWeights[ANM_PLAYER_JOINT_WEIGHTS] = {
    2.5f, 0.0f, 0.95f, 0.75f, 0.1f, 0.0f, 0.95f, 0.75f, 0.1f, 0.8f, 0.7f, 0.0f, 0.6f, 0.5f, 0.05f, 0.2f,
    0.7f, 0.0f, 0.6f, 0.5f, 0.05f};
static_assert(sizeof(kPlayerWeights) / sizeof(kPlayerWeights[0]) == ANM_PLAYER_JOINT_WEIGHTS);
constexpr ANM_BLEND_CURVE kPlayerCurve = {0.2f, 0.19f, 2.0f, 0.29f, 0.2f};
// One turn is 65536 units: 2 * pi / 65536. The angle 16384 gives about 1.5708, a quarter turn.
constexpr float kRadiansPerUnit = 9.58738e-05f;
// The shift needs an entry count below 32.
constexpr uint32_t kPoseMask = (1u << ANM_INSTANCE_POSE_ENTRIES) - 1u;

bool Finite(float v) { return std::isfinite(v); }

uint32_t Cycles(const ANM_CLIP* c) { return (c->flags & ANM_CLIP_CYCLE_MASK) >> ANM_CLIP_CYCLE_SHIFT; }

// Length of one step; 0 when the clip gives none usable.
float StepLength(const ANM_CLIP* c)
{
    const uint32_t n = Cycles(c);
    // Counts 0 and 1 both mean that the whole clip is one step. A clip of 1.2 s with two cycles
    // has steps of 0.6 s.
    const float l = c->duration / static_cast<float>(n > 1 ? n : 1);
    // Callers test for 0 before they divide by a step length.
    return Finite(l) && l > 0.0f ? l : 0.0f;
}

// The masks an instance samples with never pass its buffers.
uint64_t SampleMask(const ANM_INSTANCE* in) { return in->jointMask & ~in->heldMask & kPoseMask; }

float HeightAt(const ANM_CLIP* c, float t) { return c != nullptr ? Anm_GetClipRootHeight(c, t) : 0.0f; }

// Last step of a start without a cross-fade. It runs after sampling so that the callback sees the
// finished pose, and it gets the pose through Anm_WritePose so that its edits carry a new stamp.
void FinishStart(ANM_INSTANCE* in)
{
    in->clipAttribute = in->slotA->clip != nullptr ? in->slotA->clip->attribute : 0;
    in->requestFlags = 0;
    if (in->poseCallback != nullptr) in->poseCallback(in, Anm_WritePose(in));
}

// Instances are posed on the game thread alone.
uint64_t g_poseStamps;
// The stamp of the last write made through a pose that is not the writer's own buffer: whose buffer
// it was cannot be told, so no stamp given before it is trusted again.
uint64_t g_foreignWrite;

// Blend values rescaled for the new slot-A rate and the heights the blend now ends at.
void RescaleBlend(ANM_INSTANCE* in, float oldRate, float rateA, float rateB, float wA)
{
    // Outside a blend there is nothing to rescale, and a zero or NaN old rate gives no ratio.
    if ((in->flags & ANM_INSTANCE_BLENDING) == 0 || !(std::fabs(oldRate) > 0.0f)) return;
    const float ratio = rateA / std::fabs(oldRate);
    if (!Finite(ratio) || ratio == 0.0f) return;
    // Seconds left in the blend, taken before the lengths are scaled. At rate 1 with duration 0.2
    // and elapsed 0.05 that is 0.15 s. At a new rate of 2 the lengths become 0.4 and 0.1 and the
    // inverse halves, so both the progress of 0.25 and the 0.15 s left stay the same.
    const float remaining = (in->blendDuration - in->blendElapsed) / oldRate;
    in->blendDuration *= ratio;
    in->blendElapsed *= ratio;
    in->blendInverse /= ratio;
    // Uses the new times and clips, so the slots must be rewritten before this runs. The mix's
    // weighted height goes into targetHeightA alone.
    const float ha = Anm_ClipHeightAfter(in->slotA->clip, in->slotA->time, remaining, rateA);
    const float hb = Anm_ClipHeightAfter(in->slotB->clip, in->slotB->time, remaining, rateB);
    in->targetHeightA = (1.0f - wA) * hb + wA * ha;
}

}  // namespace

ANM_POSE* Anm_WritePose(ANM_INSTANCE* in)
{
    // Call it for each write, as the stamp is given when the pointer is handed out and not when
    // the data arrives. If instance X has stamp 5 and another writes through a borrowed pose at 6,
    // X's stamp is no longer newer than the foreign write and stops counting until X writes again.
    in->poseStamp = ++g_poseStamps;
    if (in->pose.pose_ != reinterpret_cast<ANM_POSE*>(in->poseBuffer)) g_foreignWrite = in->poseStamp;
    return in->pose.pose_;
}

uint64_t Anm_GetPoseStamp(const ANM_INSTANCE* in)
{
    // The first stamp is 1, so 0 can mean that nothing is known about the buffer's contents.
    const bool own = in->pose == reinterpret_cast<const ANM_POSE*>(in->poseBuffer);
    return own && in->poseStamp > g_foreignWrite ? in->poseStamp : 0;
}

// For direct changes to the instance's own poseBuffer, where no foreign buffer can be involved.
void Anm_StampPose(ANM_INSTANCE* in) { in->poseStamp = ++g_poseStamps; }

const float* Anm_PlayerJointWeights() { return kPlayerWeights; }
const ANM_BLEND_CURVE* Anm_PlayerBlendCurve() { return &kPlayerCurve; }

void Anm_InitInstance(ANM_INSTANCE* in, const ANM_CLIP* clip)
{
    // Clears flags, times and pointers alike, so it must come before any other assignment.
    std::memset(static_cast<void*>(in), 0, sizeof(*in));
    // Bits 0 to 22, so 23 entries are sampled.
    in->jointMask = 0x7FFFFF;
    in->transformCount = 21;
    in->jointMap = Anm_PlayerJointMap();
    in->jointWeights = kPlayerWeights;
    in->blendCurve = &kPlayerCurve;
    in->pose = reinterpret_cast<ANM_POSE*>(in->poseBuffer);
    in->frozenPose = reinterpret_cast<ANM_POSE*>(in->frozenBuffer);
    // A and its "from" partner are separate slots whose pointers trade places at each cross-fade.
    // Code must go through these pointers, since slots[0] is not always slot A.
    in->slotA = &in->slots[0];
    in->fromSlotA = &in->slots[1];
    in->slotB = &in->slots[2];
    in->fromSlotB = &in->slots[3];
    for (ANM_CLIP_SLOT& s : in->slots) {
        s.rate = 1.0f;
        s.weight = 1.0f;
    }
    in->slotB->weight = 0.0f;
    in->fromSlotB->weight = 0.0f;
    // Identity in both buffers gives entries outside the sampling mask a valid rotation from the
    // start.
    for (ANM_POSE_ENTRY* buffer : {in->poseBuffer, in->frozenBuffer})
        for (uint32_t i = 0; i < ANM_INSTANCE_POSE_ENTRIES; i++) {
            buffer[i].rotation = QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
            buffer[i].translation = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
        }
    Anm_StampPose(in);
    Anm_SetInstanceHeading(in, 0);
    // Copied after the heading is set, so the saved pair matches heading 0.
    in->savedSin = in->headingSin;
    in->savedCos = in->headingCos;
    // Without a clip the instance stays in the identity pose with empty slots.
    if (clip == nullptr) return;
    for (ANM_CLIP_SLOT& s : in->slots) s.clip = clip;
    in->clipAttribute = clip->attribute;
    in->rootHeight = Anm_GetClipRootHeight(clip, 0.0f);
    Anm_SampleClipPose(clip, in->jointMap, 0.0f, SampleMask(in), Anm_WritePose(in));
}

namespace {

// Sines and cosines kept by the angle: the frame sets the same headings and facings again and
// again (a standing actor every frame), and the pair depends on the angle alone. Each thread
// keeps its own; an entry holds nothing until filled.
struct SIN_COS_MEMO {
    // One remembered angle with its sine and cosine.
    ANGLE16 angle;
    uint32_t filled;
    float sine, cosine;
};
// Must stay 256, because the lookup takes its index from the top 8 bits of a 32-bit product.
constexpr uint32_t kSinCosMemos = 256;
thread_local SIN_COS_MEMO t_sinCos[kSinCosMemos] = {};

}  // namespace

void Math_AngleToSinCos(ANGLE16 angle, float* sine, float* cosine)
{
    // The multiplication spreads neighbouring angles over the table. Two angles that share an
    // entry simply replace each other.
    SIN_COS_MEMO& m = t_sinCos[(static_cast<uint32_t>(angle) * 0x9E3779B1u) >> 24];
    // The filled test matters for angle 0: an untouched entry also holds angle 0, but with cosine
    // 0 instead of 1.
    if (m.filled == 0 || m.angle != angle) {
        const float r = static_cast<float>(angle) * kRadiansPerUnit;
        m = SIN_COS_MEMO{angle, 1, std::sin(r), std::cos(r)};
    }
    *sine = m.sine;
    *cosine = m.cosine;
}

void Anm_SetHeadingRecord(ANM_HEADING* record, ANGLE16 angle)
{
    record->angle = angle;
    Math_AngleToSinCos(angle, &record->sine, &record->cosine);
}

void Anm_SetInstanceHeading(ANM_INSTANCE* in, ANGLE16 angle)
{
    // Held as 0 to 65535, so equal directions compare equal whatever sign they came in with.
    in->heading = static_cast<uint32_t>(angle) & 0xFFFFu;
    Math_AngleToSinCos(static_cast<ANGLE16>(in->heading), &in->headingSin, &in->headingCos);
}

void Anm_RotateByHeading(const ANM_HEADING* basis, VECTOR4* v)
{
    // Both inputs are read first because each output needs both. At a quarter turn (sine 1, cosine
    // 0), x = 0, z = 1 becomes x = 1, z = 0. The y and w parts are left alone.
    const float x = v->x, z = v->z;
    v->x = x * basis->cosine + z * basis->sine;
    v->z = z * basis->cosine - x * basis->sine;
}

float Anm_BlendTimeFromCurve(const ANM_BLEND_CURVE* curve, bool frozen, float d)
{
    const float y = frozen ? curve->y1Frozen : curve->y1;
    const float span = curve->x1 - curve->x0;
    if (!(d > curve->x0)) return curve->y0;  // NaN counts as no distance
    // An empty or reversed span acts as a step and is caught before the division.
    if (!(span > 0.0f) || d >= curve->x1) return y;
    return curve->y0 + (y - curve->y0) * (d - curve->x0) / span;
}

void Anm_MatchMixRates(const ANM_CLIP* a, const ANM_CLIP* b, float rateA, float rateB, float weight, float* outA,
                       float* outB)
{
    *outA = rateA;
    *outB = rateB;
    // The outputs already hold the given rates, so each early return leaves the clips
    // unsynchronised.
    if (a == nullptr || b == nullptr || ((a->attribute | b->attribute) & ANM_CLIP_NO_SYNC) != 0) return;
    const float la = StepLength(a), lb = StepLength(b);
    if (la == 0.0f || lb == 0.0f) return;
    // Both results come to the same number of steps per second. With step lengths 1 and 0.5, both
    // rates 1 and w = 0.5, A gets 0.5 + 0.5 * 1 / 0.5 = 1.5 and B gets 0.25 + 0.5 = 0.75; each
    // then makes 1.5 steps a second, so the feet stay together.
    const float w = Math_Clamp01OrZero(weight);
    *outA = (1.0f - w) * rateA + w * rateB * la / lb;
    *outB = (1.0f - w) * rateA * lb / la + w * rateB;
}

float Anm_TransferPhase(const ANM_CLIP* to, const ANM_CLIP* from, float time)
{
    // Tested first, so the time of an unchanged clip passes through as it is.
    if (to == from) return time;
    if (to == nullptr || from == nullptr || !Finite(time)) return 0.0f;
    const float la = StepLength(from);
    const float db = Finite(to->duration) && to->duration > 0.0f ? to->duration : 0.0f;
    if (la == 0.0f || db == 0.0f) return 0.0f;
    // How far the old clip is into its current step, as a part of that step. Time 0.9 with steps
    // of 0.6 gives 0.5. Which step it was is not carried over.
    const float fraction = (time - la * std::trunc(time / la)) / la;
    const uint32_t nb = Cycles(to) > 1 ? Cycles(to) : 1;
    float t = db * fraction / static_cast<float>(nb);
    // When just one of the clips is mirrored, the phase moves on by half a step. For a 1 s clip
    // with two cycles a fraction of 0.5 gives 0.25, plus 0.25 makes 0.5. The sum stays below one
    // and a half durations, so a single subtraction brings it back.
    if (((to->flags ^ from->flags) & ANM_CLIP_MIRRORED) != 0) {
        t += db / (2.0f * static_cast<float>(nb));
        if (t > db) t -= db;
    }
    return t;
}

// The root height a clip will have after step seconds at the given rate. From 0.8 in a 1 s clip,
// 0.5 s on at rate 1 is 0.3 when looping and held at 1 otherwise.
float Anm_ClipHeightAfter(const ANM_CLIP* clip, float time, float step, float rate)
{
    if (clip == nullptr) return 0.0f;
    float t = time + step * rate;
    const float d = clip->duration;
    // A step that is not finite falls back to the present time, and a bad present time to 0.
    if (!Finite(t)) t = time;
    if (!Finite(t)) t = 0.0f;
    if ((clip->flags & ANM_CLIP_LOOPING) != 0 && d > 0.0f) {
        t = std::fmod(t, d);  // one step however far t lies
        if (t < 0.0f) t += d;
    } else if (t > d) {
        t = d;
    }
    return Anm_GetClipRootHeight(clip, t);
}

// One factor for both slots keeps the step match between them.
void Anm_ScaleRates(ANM_INSTANCE* in, float k)
{
    in->slotA->rate *= k;
    in->slotB->rate *= k;
}

void Anm_InstanceStart(ANM_INSTANCE* in, const ANM_CLIP* clip, float time, float rate)
{
    in->slotA->clip = clip;
    in->slotA->time = time;
    in->slotA->rate = rate;
    in->rootHeight = HeightAt(clip, time);
    // Cuts off a running blend and turns a mix into a single clip; slot B's contents are not
    // cleared.
    in->flags &= ~(ANM_INSTANCE_BLENDING | ANM_INSTANCE_FROM_MIX | ANM_INSTANCE_MIX);
    // With no clip the pose keeps what it last showed.
    if (clip != nullptr) Anm_SampleClipPose(clip, in->jointMap, time, SampleMask(in), Anm_WritePose(in));
    FinishStart(in);
}

// Swaps clips, times, rates and weights under a running blend without sampling or restarting it.
// The pose and rootHeight are not touched here.
void Anm_InstanceRetargetMix(ANM_INSTANCE* in, const ANM_CLIP* a, const ANM_CLIP* b, float timeA, float timeB,
                             float rateA, float rateB, float weightB)
{
    const float w = Math_Clamp01OrZero(weightB);
    float ra, rb;
    Anm_MatchMixRates(a, b, rateA, rateB, w, &ra, &rb);
    // Read before slot A is overwritten; RescaleBlend needs it to convert the blend lengths.
    const float oldRate = in->slotA->rate;
    *in->slotA = ANM_CLIP_SLOT{a, timeA, ra, 1.0f - w};
    *in->slotB = ANM_CLIP_SLOT{b, timeB, rb, w};
    RescaleBlend(in, oldRate, ra, rb, 1.0f - w);
    in->clipAttribute = a != nullptr ? a->attribute : 0;
}

void Anm_InstanceStartMix(ANM_INSTANCE* in, const ANM_CLIP* a, const ANM_CLIP* b, float timeA, float timeB,
                          float rateA, float rateB, float weightB, int32_t keepPhase)
{
    const ANM_CLIP* ca = in->slotA->clip;
    const ANM_CLIP* cb = in->slotB->clip;
    // A mix request during a blend that shares a clip with the current slots is an update and not
    // a new start, so the blend carries on. A null clip that meets a null slot counts as shared.
    if (keepPhase && (in->flags & ANM_INSTANCE_BLENDING) != 0 && (in->flags & ANM_INSTANCE_MIX) != 0 &&
        (a == ca || a == cb || b == ca || b == cb)) {
        Anm_InstanceRetargetMix(in, a, b, timeA, timeB, rateA, rateB, weightB);
        return;
    }
    const float w = Math_Clamp01OrZero(weightB);
    float ra, rb;
    Anm_MatchMixRates(a, b, rateA, rateB, w, &ra, &rb);
    *in->slotA = ANM_CLIP_SLOT{a, timeA, ra, 1.0f - w};
    *in->slotB = ANM_CLIP_SLOT{b, timeB, rb, w};
    in->flags = (in->flags & ~(ANM_INSTANCE_BLENDING | ANM_INSTANCE_FROM_MIX)) | ANM_INSTANCE_MIX;
    // With w = 0.25 and heights 90 and 98 the root starts at 92.
    in->rootHeight = (1.0f - w) * HeightAt(a, timeA) + w * HeightAt(b, timeB);
    if (a != nullptr) Anm_SampleClipPose(a, in->jointMap, timeA, SampleMask(in), Anm_WritePose(in));
    if (b != nullptr) {
        // Starts as a copy of the pose buffer, so entries the mask leaves out are defined. Clip A
        // is already in the pose at this point, and B must be sampled apart from it for the blend.
        alignas(16) ANM_POSE second;
        std::memcpy(static_cast<void*>(&second), in->poseBuffer, sizeof(in->poseBuffer));
        Anm_SampleClipPose(b, in->jointMap, timeB, SampleMask(in), &second);
        Anm_BlendPoses(in->pose, &second, SampleMask(in), in->jointMap, w, Anm_WritePose(in));
    }
    FinishStart(in);
}

void Anm_SetMixWeight(ANM_INSTANCE* in, float rateA, float rateB, float weightB)
{
    const float w = Math_Clamp01OrZero(weightB);
    in->slotA->weight = 1.0f - w;
    in->slotB->weight = w;
    float ra, rb;
    Anm_MatchMixRates(in->slotA->clip, in->slotB->clip, rateA, rateB, w, &ra, &rb);
    // Must run before the new rates are stored, as it is given slot A's old one.
    RescaleBlend(in, in->slotA->rate, ra, rb, 1.0f - w);
    in->slotA->rate = ra;
    in->slotB->rate = rb;
}

// Neutral values: scales of 1, offsets of 0, and infinite limits that no finite value can reach.
void Anm_ResetMotionParams(ANM_MOTION_PARAMS* p)
{
    p->scaleX = 1.0f;
    p->offsetX = 0.0f;
    p->scaleY = 1.0f;
    p->offsetY = 0.0f;
    p->scaleZ = 1.0f;
    p->offsetZ = 0.0f;
    p->turnOffset = 0.0f;
    p->turnScale = 1.0f;
    p->progress = 0.0f;
    p->upperLimit = std::numeric_limits<float>::infinity();
    p->lowerLimit = -std::numeric_limits<float>::infinity();
    p->heightScale = 1.0f;
    p->enabled = 1;
    p->correction = 0.0f;
    p->rateScale = 1.0f;
}

// ---- Pose comparison ----

float Anm_PoseDistance(const ANM_POSE* a, const ANM_POSE* b, const float* weights, uint64_t mask, int32_t headingOffset,
                       const ANM_JOINT_MAP* map)
{
    if (map == nullptr) map = Anm_IdentityJointMap();
    float sum = 0.0f;
    // Entries from 32 up are never compared. The weights need a value for each transform entry in
    // the mask.
    const uint32_t low = static_cast<uint32_t>(mask);
    for (uint32_t i = 0; i < 32; i++) {
        if ((low & (1u << i)) == 0 || map->entry[i].kind != ANM_MAP_TRANSFORM) continue;
        // A copy, so turning the root leaves pose b unchanged.
        QUATERNION qb = b->entry[i].rotation;
        if (i == 0 && headingOffset != 0) Math_QuatRotateY(&qb, headingOffset);
        const QUATERNION& qa = a->entry[i].rotation;
        // For unit quaternions the dot product is the cosine of half the angle between them. The
        // absolute value is needed because q and -q are the same rotation. Joints 60 degrees apart
        // give 1 - 0.866 = 0.134 before weighting.
        const float dot = qa.w * qb.w + qa.x * qb.x + qa.y * qb.y + qa.z * qb.z;
        const float term = weights[i] * (1.0f - std::fabs(dot));
        // One broken joint is skipped, since adding it would make the whole sum useless.
        if (Finite(term)) sum += term;
    }
    return sum;
}

bool Anm_RootYawDifference(const ANM_POSE* newPose, const ANM_POSE* shownPose, int32_t* difference)
{
    const VECTOR4 forward = {0.0f, 0.0f, 1.0f, 0.0f};
    alignas(16) VECTOR4 n, s;
    alignas(16) QUATERNION qn = newPose->entry[0].rotation, qs = shownPose->entry[0].rotation;
    Math_QuatRotateVector(&qn, &forward, &n);
    Math_QuatRotateVector(&qs, &forward, &s);
    // Past 0.75 the forward axis points more than about 49 degrees up or down, and its heading
    // says little. The negated form also refuses NaN.
    if (!(std::fabs(n.y) <= 0.75f) || !(std::fabs(s.y) <= 0.75f)) return false;
    // New minus shown, wrapped below into -32768 to 32767 to give the shorter way round: 40000
    // becomes -25536.
    const int32_t d = Math_Atan2Angle(n.x, n.z) - Math_Atan2Angle(s.x, s.z);
    *difference = static_cast<int16_t>(static_cast<uint16_t>(d & 0xFFFF));
    return true;
}

void Anm_CopyPoseMasked(ANM_POSE* out, const ANM_POSE* pose, uint64_t mask, const ANM_INSTANCE* in)
{
    const ANM_JOINT_MAP* map = in != nullptr && in->jointMap != nullptr ? in->jointMap : Anm_IdentityJointMap();
    for (uint32_t i = 0; i < ANM_INSTANCE_POSE_ENTRIES; i++) {
        // Entries outside the mask keep what out already holds.
        if ((mask & (uint64_t(1) << i)) == 0) continue;
        out->entry[i] = pose->entry[i];
        if (map->entry[i].kind == ANM_MAP_TRANSFORM) {
            QUATERNION& q = out->entry[i].rotation;
            // Brings transform entries back to unit length; other kinds are copied as they are. A
            // zero or non-finite length cannot be divided by and becomes the identity.
            const float l = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
            if (l > 0.0f && Finite(l)) {
                q.w /= l;
                q.x /= l;
                q.y /= l;
                q.z /= l;
            } else {
                q = QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
            }
        }
    }
}

float Anm_BlendTimeForPoses(const ANM_POSE* a, const ANM_POSE* b, const float* weights, const ANM_BLEND_CURVE* curve,
                            uint64_t mask, int32_t headingOffset, const ANM_JOINT_MAP* map)
{
    // Always uses the curve's upper value for a fade that is not frozen.
    return Anm_BlendTimeFromCurve(curve, false, Anm_PoseDistance(a, b, weights, mask, headingOffset, map));
}

// The frozen mark counts just while a blend is running.
bool Anm_IsFrozenCrossFade(const ANM_INSTANCE* in) { return (in->flags & ANM_INSTANCE_BLENDING) != 0 && in->frozen; }

// ---- Phase alignment ----

float Anm_CycleSyncTime(COURT_ACTOR* actor, const ANM_CLIP* oldClip, const ANM_CLIP* newClip, float oldTime)
{
    // Only a looping clip that states its cycles has a phase to align; others begin at 0.
    if (newClip == nullptr || (newClip->flags & ANM_CLIP_LOOPING) == 0 || Cycles(newClip) == 0) return 0.0f;
    if (oldClip == newClip) return oldTime;
    float e = 0.0f, f = 0.0f;
    if (actor->motion != nullptr) {
        e = actor->motion->current.velocity.x;
        f = actor->motion->current.velocity.z;
    }
    // A mirrored clip is read as if the movement were reversed, so the table below serves both
    // kinds.
    if ((newClip->flags & ANM_CLIP_MIRRORED) != 0) {
        e = -e;
        f = -f;
    }
    const bool forward = actor->scale != 0.0f && f / actor->scale > 0.0f;
    const uint32_t n = Cycles(newClip);
    float base, amplitude;
    // Each case gives a starting phase and a signed shift that grows with speed. Counts above 10
    // have a rule of their own, in which a zero or negative e starts the clip at 0.
    if (n > 10) {
        if (!(e > 0.0f)) {
            base = 0.0f;
            amplitude = 0.0f;
        } else {
            base = forward ? 0.0f : 1.0f;
            amplitude = forward ? 0.5f : -0.5f;
        }
    } else if (!(e > 0.0f)) {
        e = std::fabs(e);
        base = forward ? 1.0f : 0.5f;
        amplitude = forward ? -0.25f : 0.25f;
    } else {
        base = forward ? 0.0f : 0.5f;
        amplitude = forward ? 0.25f : -0.25f;
    }
    const float speed = static_cast<float>((newClip->flags & ANM_CLIP_SPEED_MASK) >> ANM_CLIP_SPEED_SHIFT);
    float ratio = speed > 0.0f ? e / speed : 1.0f;  // no reference speed: full speed
    // Full speed is the most that counts: infinity gives 1 and NaN gives 0.
    if (!(ratio < 1.0f)) ratio = Finite(ratio) ? 1.0f : (ratio > 0.0f ? 1.0f : 0.0f);
    // Example: duration 1.2, two cycles, e = -100, reference speed 200, forward. The ratio is 0.5,
    // the phase 1 - 0.25 * 0.5 = 0.875 and the time 1.05, which the division by n places in the
    // first step at 0.525.
    float t = newClip->duration * (base + amplitude * ratio);
    if (n >= 2) t /= static_cast<float>(n);
    return Finite(t) ? t : 0.0f;
}

float Anm_FindSyncStartTime(COURT_ACTOR* actor, const ANM_CLIP* oldClip, const ANM_CLIP* newClip, float oldTime)
{
    // With the ball the feet and the bounce keep their marks; otherwise the cycle rule.
    if (actor != nullptr && actor->heldProps != nullptr && oldClip != nullptr && newClip != nullptr &&
        (oldClip->flags & newClip->flags & ANM_CLIP_LOOPING) != 0) {
        // A negative result means no matching mark, and the cycle rule takes over.
        const float t = Anm_TokenSyncTime(oldClip, newClip, oldTime);
        if (t >= 0.0f) return t;
    }
    return Anm_CycleSyncTime(actor, oldClip, newClip, oldTime);
}

// ---- Cross-fades ----

float Anm_BeginCrossFade(ANM_INSTANCE* in, uint64_t mask, const ANM_CLIP* a, const ANM_CLIP* b, float startA,
                         float startB, float rateA, float rateB, float blendTime, bool chosenBlend, float mixWeight)
{
    // Exchanges pointers, so the outgoing clips keep their times and rates as the "from" side
    // while the old "from" slots are reused for the new clips.
    std::swap(in->slotA, in->fromSlotA);
    std::swap(in->slotB, in->fromSlotB);
    const float w = Math_Clamp01OrZero(mixWeight);
    *in->slotA = ANM_CLIP_SLOT{a, startA, rateA, 1.0f - w};
    *in->slotB = ANM_CLIP_SLOT{b, startB, rateB, w};
    mask &= kPoseMask;
    alignas(16) ANM_POSE scratch;
    // The new pose is built aside, because the shown pose is still needed for the comparison and
    // the frozen copy. Starting from the buffer keeps unsampled entries equal in both, so they add
    // nothing to the difference.
    std::memcpy(static_cast<void*>(&scratch), in->poseBuffer, sizeof(in->poseBuffer));
    if (a != nullptr) Anm_SampleClipPose(a, in->jointMap, startA, mask, &scratch);
    if (b != nullptr) {
        alignas(16) ANM_POSE second;
        std::memcpy(static_cast<void*>(&second), &scratch, sizeof(in->poseBuffer));
        Anm_SampleClipPose(b, in->jointMap, startB, mask, &second);
        Anm_BlendPoses(&scratch, &second, mask, in->jointMap, w, &scratch);
    }
    // Has to use the heading offset as the caller left it; the offset is replaced a few lines
    // below.
    const float d =
        chosenBlend ? Anm_PoseDistance(in->pose, &scratch, in->jointWeights, mask, in->poseHeadingOffset, in->jointMap)
                    : 0.0f;
    // A blend can fade from just one source, so interrupting a running one freezes the shown pose.
    // clipAttribute still belongs to the outgoing clip here, which is why Anm_InstancePlay updates
    // it afterwards.
    in->frozen = (in->flags & ANM_INSTANCE_BLENDING) != 0 || (in->clipAttribute & ANM_ATTRIBUTE_FREEZE) != 0;
    in->requestedThisFrame = 1;
    // Kept for turning the displayed pose at the end, after the offset has changed.
    const int32_t before = in->poseHeadingOffset;
    int32_t difference;
    if (Anm_RootYawDifference(&scratch, in->pose, &difference)) {
        // How far the offset moved, old minus new, wrapped to 16 bits. When the yaw cannot be
        // measured, the old offset stays and the change is 0.
        in->offsetDelta = static_cast<int16_t>(static_cast<uint16_t>((in->poseHeadingOffset - difference) & 0xFFFF));
        in->poseHeadingOffset = difference;
    } else {
        in->offsetDelta = 0;
    }
    in->blendDuration = blendTime;
    // An inverse of 0 marks a cut and avoids the division.
    in->blendInverse = blendTime > 0.0f ? 1.0f / blendTime : 0.0f;
    in->blendElapsed = 0.0f;
    in->blendWeight = 0.0f;
    if (in->frozen) {
        // Taken before the displayed pose is turned below, or the copy would carry both turns.
        Anm_CopyPoseMasked(in->frozenPose, in->pose, mask, in);
        Math_QuatRotateY(&in->frozenBuffer[0].rotation, in->poseHeadingOffset);
    }
    if (in->turnDisplayedPose != 0 && before != 0) {
        Math_QuatRotateY(&in->poseBuffer[0].rotation, before);
        // The buffer was changed directly, without Anm_WritePose, so it needs its stamp here.
        Anm_StampPose(in);
    }
    return d;
}

void Anm_InstancePlay(COURT_ACTOR* actor, const ANM_CLIP* a, const ANM_CLIP* b, float startA, float startB,
                      float blendTime, float rateA, float rateB, float mixWeight, uint32_t requestFlags)
{
    ANM_INSTANCE* in = actor->instance;
    if (in == nullptr) return;
    if (!Finite(rateA)) rateA = 0.0f;
    if (!Finite(rateB)) rateB = 0.0f;
    // A negative start asks for a synchronised one. Slot A still holds the outgoing clip at this
    // point, and B takes its phase from A's new start.
    if (startA < 0.0f) {
        startA = Anm_FindSyncStartTime(actor, in->slotA->clip, a, in->slotA->time);
        if (b != nullptr) startB = Anm_TransferPhase(b, a, startA);
    }
    if (!Finite(startA)) startA = 0.0f;
    if (!Finite(startB) || startB < 0.0f) startB = 0.0f;
    // A blend time of exactly 0 means choose one from the pose distance. The sixth of a second
    // stands in until the distance is known. Negative, NaN and infinite times become a cut.
    const bool chosen = blendTime == 0.0f;
    if (chosen) blendTime = 1.0f / 6.0f;
    if (!(blendTime > 0.0f) || !Finite(blendTime)) blendTime = 0.0f;  // a cut
    const float w = Math_Clamp01OrZero(mixWeight);
    float ra = rateA, rb = 1.0f;
    if (b != nullptr) {
        Anm_MatchMixRates(a, b, rateA, rateB, w, &ra, &rb);
    } else {
        startB = 0.0f;
    }
    // From seconds to slot A's clip time: 0.2 s at rate 1.5 is 0.3.
    blendTime *= std::fabs(ra);
    int32_t r = a != nullptr ? Anm_GetClipRootAngle(a, startA) : 0;
    // Weighted by w: angles 800 and 1600 at w = 0.25 give 400 + 600 = 1000.
    if (b != nullptr)
        r = static_cast<int32_t>(w * static_cast<float>(Anm_GetClipRootAngle(b, startB))) +
            static_cast<int32_t>((1.0f - w) * static_cast<float>(r));
    // Takes out the new clip's own root angle before the cross-fade compares the poses with this
    // offset.
    in->poseHeadingOffset = static_cast<int16_t>(static_cast<uint16_t>((in->poseHeadingOffset - r) & 0xFFFF));
    const uint32_t oldFlags = in->flags;
    const float d = Anm_BeginCrossFade(in, in->jointMask, a, b, startA, startB, ra, rb, blendTime, chosen, w);
    if (chosen) {
        // The distance is known now, and whether the fade is frozen picks the curve's upper value.
        // The inverse has to follow each change of duration.
        in->blendDuration = Anm_BlendTimeFromCurve(in->blendCurve, in->frozen != 0, d) * std::fabs(ra);
        in->blendInverse = in->blendDuration > 0.0f ? 1.0f / in->blendDuration : 0.0f;
    }
    // Back to seconds, which is what Anm_ClipHeightAfter expects along with a rate. A stopped clip
    // gives 0 and so the height at its start.
    const float span = ra != 0.0f ? in->blendDuration / ra : 0.0f;
    in->startHeight = in->rootHeight;
    in->targetHeightA = Anm_ClipHeightAfter(a, startA, span, ra);
    in->targetHeightB = Anm_ClipHeightAfter(b, startB, span, rb);
    uint32_t flags = oldFlags & ~(ANM_INSTANCE_FROM_MIX | ANM_INSTANCE_MIX);
    // The outgoing mix matters just while its slots are still played; a frozen fade has a single
    // pose instead.
    if ((oldFlags & ANM_INSTANCE_MIX) != 0 && !in->frozen) flags |= ANM_INSTANCE_FROM_MIX;
    if (b != nullptr) flags |= ANM_INSTANCE_MIX;
    in->flags = flags | ANM_INSTANCE_BLENDING;
    in->clipAttribute = a != nullptr ? a->attribute : 0;
    in->requestFlags = requestFlags;
}

// ---- Slots ----

void Anm_AdvanceSlot(ANM_CLIP_SLOT* slot, float step)
{
    // From 0.9 at rate 1.5, a step of 0.4 reaches 1.5, which a looping 1 s clip turns into 0.5.
    float t = slot->time + slot->rate * step;
    if (!Finite(t)) t = slot->time;
    const ANM_CLIP* c = slot->clip;
    if (c != nullptr) {
        const float d = Finite(c->duration) && c->duration > 0.0f ? c->duration : 0.0f;
        if ((c->flags & ANM_CLIP_LOOPING) != 0 && d > 0.0f) {
            // Reaching the end exactly also wraps, to 0. Negative times of a looping clip are left
            // as they are.
            if (t >= d) t = std::fmod(t, d);  // one step however far it went
        } else {
            t = t < 0.0f ? 0.0f : (t > d ? d : t);
        }
    }
    slot->time = Finite(t) ? t : 0.0f;
}

// Reads the slot without moving it, so it must run before Anm_AdvanceSlot to cover the same step.
bool Anm_SlotRootDelta(ANM_ROOT_SAMPLE* out, const ANM_CLIP_SLOT* slot, float step)
{
    const ANM_CLIP* c = slot->clip;
    if (c == nullptr) return false;
    const float e = slot->time + slot->rate * step;
    if (!Finite(e)) return false;
    if (e <= c->duration) {
        if (slot->time < 0.0f) return false;
        Anm_GetClipRootDelta(c, out, slot->time, e);
        return true;
    }
    // A clip that does not loop has no motion to report past its end, and the caller gets false.
    if ((c->flags & ANM_CLIP_LOOPING) == 0 || !(c->duration > 0.0f)) return false;
    ANM_ROOT_SAMPLE rest;
    Anm_GetClipRootDelta(c, out, slot->time, c->duration);
    // Second part of a step over the seam. From 0.9 to 1.3 in a 1 s clip the parts are 0.9 to 1
    // and 0 to 0.3. The remainder drops whole extra laps.
    Anm_GetClipRootDelta(c, &rest, 0.0f, std::fmod(e - c->duration, c->duration));
    out->x += rest.x;
    out->z += rest.z;
    out->angle += rest.angle;
    // Taken from the later part, not added up like x, z and angle.
    out->y = rest.y;
    out->time += rest.time;
    return true;
}

// ---- Contact marks ----

namespace {

// A range test, so the foot marks must keep neighbouring values.
bool IsFootMark(int32_t type) { return type >= ANM_MARK_FOOT_A && type <= ANM_MARK_FOOT_C; }

bool IsContactMark(int32_t type)
{
    return IsFootMark(type) || type == ANM_MARK_CONTACT_24 || type == ANM_MARK_CONTACT_49;
}

// The mark nearest the middle of the list (by position, fewer than 128 away, the earlier on ties)
// that `match` accepts, or -1.
template <typename MATCH> int32_t NearestToMiddle(const ANM_CONTACT_MARK* marks, uint32_t count, MATCH match)
{
    // Five marks have their middle at index 2. Matches at 1 and 3 are equally near, and the strict
    // comparison below keeps 1.
    const int32_t middle = static_cast<int32_t>(count / 2);
    int32_t best = -1, bestDistance = 128;
    for (uint32_t i = 0; i < count; ++i) {
        if (!match(marks[i].type)) continue;
        const int32_t distance = std::abs(static_cast<int32_t>(i) - middle);
        if (distance < bestDistance) {
            best = static_cast<int32_t>(i);
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

uint32_t Anm_GetContactMarks(const ANM_CLIP* clip, ANM_CONTACT_MARK out[ANM_CONTACT_MARK_LIST])
{
    if (clip == nullptr) return 0;
    const bool mirrored = (clip->flags & ANM_CLIP_MIRRORED) != 0, looping = (clip->flags & ANM_CLIP_LOOPING) != 0;
    const float d = clip->duration;
    uint32_t n = 0;
    // Stops at ANM_CONTACT_MARKS, leaving the caller's longer list room for the two wrapped marks
    // added at the end.
    for (const ANM_TOKEN* k = Anm_FirstClipToken(clip); k != nullptr && n < ANM_CONTACT_MARKS; k = Anm_NextClipToken(k)) {
        if (!IsContactMark(k->type)) continue;
        int32_t type = k->type;
        // Mirroring exchanges the feet, so A and B trade places; the other marks keep their type.
        if (mirrored && type == ANM_MARK_FOOT_A) type = ANM_MARK_FOOT_B;
        else if (mirrored && type == ANM_MARK_FOOT_B) type = ANM_MARK_FOOT_A;
        float t = k->time;
        if (looping) t = t < 0.0f ? 0.0f : (t > d ? d : t);
        out[n++] = ANM_CONTACT_MARK{t, type};
    }
    if (!looping || n == 0) return n;
    // The same contact at both ends of a loop is one event, so the copy at the start goes. In a 1
    // s clip with A at 0, B at 0.5 and A at 1, what stays is B at 0.5 and A at 1.
    if (n > 1 && out[0].time <= 0.0f && out[0].type == out[n - 1].type) {
        std::memmove(out, out + 1, (n - 1) * sizeof(ANM_CONTACT_MARK));
        --n;
    }
    // Both ends are saved before the move. Adding the last mark one duration earlier and the first
    // one later gives each time in the loop a neighbour on both sides: the example becomes A 0, B
    // 0.5, A 1, B 1.5.
    const ANM_CONTACT_MARK first = out[0], last = out[n - 1];
    std::memmove(out + 1, out, n * sizeof(ANM_CONTACT_MARK));
    out[0] = ANM_CONTACT_MARK{last.time - d, last.type};
    out[n + 1] = ANM_CONTACT_MARK{first.time + d, first.type};
    return n + 2;
}

float Anm_TokenSyncTime(const ANM_CLIP* oldClip, const ANM_CLIP* newClip, float oldTime)
{
    // Well below 0, as each time returned for a match is 0 or more.
    constexpr float kNone = -99.0f;
    if (oldClip == nullptr || newClip == nullptr || !Finite(oldTime)) return kNone;
    ANM_CONTACT_MARK om[ANM_CONTACT_MARK_LIST], nm[ANM_CONTACT_MARK_LIST];
    const uint32_t on = Anm_GetContactMarks(oldClip, om), nn = Anm_GetContactMarks(newClip, nm);
    if (on == 0) return kNone;
    int32_t s = -1;
    for (uint32_t i = 0; i < on && s < 0; ++i)
        if (om[i].time >= oldTime) s = static_cast<int32_t>(i);
    // s is the first mark at or after the old time and q the one before it. q is -1 when s is the
    // first; s is -1 when all marks have passed, and q is then the last.
    const int32_t q = s >= 0 ? s - 1 : static_cast<int32_t>(on) - 1;
    int32_t type;
    float offset;
    // Between two foot marks the foot set down last is kept, with no offset. Otherwise the coming
    // mark is met after the same time as in the old clip. Past the last mark the offset of a
    // contact is negative, the time since it happened.
    if (s >= 0 && q >= 0 && IsFootMark(om[q].type) && IsFootMark(om[s].type)) {
        type = om[q].type;
        offset = 0.0f;
    } else if (s >= 0) {
        type = om[s].type;
        offset = om[s].time - oldTime;
    } else {
        type = om[q].type;
        offset = IsFootMark(type) ? 0.0f : om[q].time - oldTime;
    }
    // A larger offset means an earlier start, here by one gameplay frame.
    offset += GameQuery_GetGameplayFrameTime();
    // The same mark first; for a foot mark any foot mark after that.
    int32_t m = NearestToMiddle(nm, nn, [type](int32_t t) { return t == type; });
    if (m < 0 && IsFootMark(type)) m = NearestToMiddle(nm, nn, IsFootMark);
    if (m < 0) return kNone;
    // A mark at 0.6 with an offset of 0.1 starts the clip at 0.5. The next two lines hold the
    // start between the neighbouring marks, so it does not fall into another contact's part of the
    // clip.
    float t = nm[m].time - offset;
    if (m > 0 && t < nm[m - 1].time) t = nm[m - 1].time + 0.01f;
    if (m + 1 < static_cast<int32_t>(nn) && t > nm[m + 1].time) t = nm[m + 1].time - 0.01f;
    const float d = newClip->duration;
    if (!Finite(t)) return kNone;
    if (!(d > 0.0f) || !Finite(d)) return 0.0f;
    // Into the clip in one step however far t lies (a duration at a time would take for ever).
    if (t < 0.0f) {
        // fmod keeps the sign, so -0.2 in a 1 s clip stays -0.2 and needs one duration added to
        // become 0.8.
        t = std::fmod(t, d);
        if (t < 0.0f) t += d;
    } else if (t > std::nextafter(d, INFINITY)) {
        t = std::fmod(t, d);
        // A whole number of durations lands on the clip's end and not on its start, in line with
        // the test above, which leaves a time equal to d alone.
        if (t == 0.0f) t = d;
    }
    return t;
}

// Looks at slot A's clip alone, so in a mix the second clip has no say. A missing instance, slot
// or clip counts as not locked.
int32_t Anm_IsTurnLocked(const ANM_INSTANCE* instance)
{
    if (instance == nullptr || instance->slotA == nullptr || instance->slotA->clip == nullptr) return 0;
    return (instance->slotA->clip->flags & ANM_CLIP_TURN_FROM_ROOT) != 0 ? 1 : 0;
}
