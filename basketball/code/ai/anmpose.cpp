/*
 * Works out where a player's joints are, from a clip at a time, a ready pose or an actor's
 * instance, and derives root travel, headings and stride phases from that. Clip queries sample
 * into a local pose, then reach the joint either by the parent-chain walk or through the rig's
 * matrices, which fall back on the same walk when no fitting rig is there. The chain walk keeps
 * recent results in a per-thread memo, the one piece of state held between calls. The stride
 * tables are filled first and then searched or interpolated with the same interval, a negative
 * entry marking their end.
 */
#include "basketball/code/ai/anmpose.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/anmupdate.h"
#include "basketball/code/ai/limbplant.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "gfx/skeleton.h"

namespace {

// Gap between the two samples that tell whether the separation of joints 4 and 8 is rising or
// falling.
constexpr float kStrideLookAhead = 0.15f;    // s
// The separation that counts as a full quarter of the stride; anything wider is capped to it.
constexpr float kFullFootSeparation = 105.0f;  // cm
constexpr int32_t kPlayFromToken = 33;

// A chain's place and turn are a function of its joints, their entries and their bind offsets
// alone, and the frame asks for the same chains of unchanged poses again and again (the ball at a
// standing holder's hands): each thread keeps the last few it made, compared bitwise, found by
// pose and joint.
constexpr int32_t kMemoChain = 8;  // the deepest chain kept: the player skeleton's are 7 at most
struct CHAIN_MEMO {
    int32_t n;  // 0: empty
    // Whether bind offsets went into the result, so that one made without them is not reused once
    // they exist.
    int32_t bound;
    // The asked joint comes first and the root last; entry and bind are indexed by place in this
    // chain, not by joint number.
    int32_t chain[kMemoChain];
    ANM_POSE_ENTRY entry[kMemoChain];
    VECTOR4 bind[kMemoChain];
    VECTOR4 position;
    QUATERNION rotation;
};
constexpr uint32_t kChainMemos = 32;
// One set per thread, so lookups and rebuilds need no lock.
thread_local CHAIN_MEMO t_chains[kChainMemos];

// The pose address and joint only choose a slot: the multiply spreads the key and the shift keeps
// its top 5 bits, 0 to 31. Different keys may share a slot, and a local pose may reuse an old
// address with new contents, so a slot proves nothing until SameChain has compared the data.
CHAIN_MEMO* ChainMemo(const ANM_POSE* pose, int32_t joint)
{
    const uint32_t key = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pose) >> 4) * 31u + static_cast<uint32_t>(joint);
    return &t_chains[(key * 0x9E3779B1u) >> 27];
}
static_assert(kChainMemos == 1u << 5);

// Compares the inputs themselves, not the pose pointer, so a pose edited in place is noticed.
// Bitwise comparison can reject equal values, such as 0 and -0, which costs just a rebuild. An
// empty slot has n 0 and never matches, as a real chain holds at least one joint.
bool SameChain(const CHAIN_MEMO& m, const ANM_POSE* pose, const int32_t* chain, int32_t n, const VECTOR4* bind)
{
    if (m.n != n || m.bound != (bind != nullptr)) return false;
    for (int32_t i = 0; i < n; ++i) {
        if (m.chain[i] != chain[i] || std::memcmp(&m.entry[i], &pose->entry[chain[i]], sizeof(ANM_POSE_ENTRY)) != 0)
            return false;
        if (bind != nullptr && std::memcmp(&m.bind[i], &bind[chain[i]], sizeof(VECTOR4)) != 0) return false;
    }
    return true;
}

}  // namespace

// Gives the joint's place and turn in the pose's own space, without the actor's position or
// facing. A null pose gives the origin and no turn; a joint out of range is taken as the root,
// joint 0.
void Anm_PoseJointChain(const ANM_POSE* pose, int32_t joint, VECTOR4* position, QUATERNION* rotation)
{
    *position = {0.0f, 0.0f, 0.0f, 0.0f};
    *rotation = {1.0f, 0.0f, 0.0f, 0.0f};
    if (pose == nullptr)
        return;
    if (joint < 0 || joint >= static_cast<int32_t>(ANM_PLAYER_TRANSFORMS))
        joint = 0;
    int32_t chain[ANM_PLAYER_TRANSFORMS];
    int32_t n = 0;
    // Collects from the joint up to the root, whose parent is negative. The count limit keeps the
    // walk inside the array whatever the parent table holds.
    for (int32_t j = joint; j >= 0 && n < static_cast<int32_t>(ANM_PLAYER_TRANSFORMS); j = Skeleton_GetParent(j))
        chain[n++] = j;
    const VECTOR4* bind = Anm_GetBindOffsets();
    // A chain too deep for the memo's arrays is worked out afresh on each call.
    CHAIN_MEMO* memo = n <= kMemoChain ? ChainMemo(pose, joint) : nullptr;
    if (memo != nullptr && SameChain(*memo, pose, chain, n, bind)) {
        *position = memo->position;
        *rotation = memo->rotation;
        return;
    }
    if (memo != nullptr) {
        memo->n = 0;  // kept once made
        memo->bound = bind != nullptr;
        for (int32_t i = 0; i < n; ++i) {
            memo->chain[i] = chain[i];
            memo->entry[i] = pose->entry[chain[i]];
            if (bind != nullptr) memo->bind[i] = bind[chain[i]];
        }
    }
    // From the root down: each joint's bind offset (the rig's), moved by its translation, turned
    // by its parent's rotation.
    for (int32_t i = n - 1; i >= 0; --i) {
        const ANM_POSE_ENTRY& e = pose->entry[chain[i]];
        VECTOR4 local = {e.translation.x, e.translation.y, e.translation.z, 0.0f};
        if (bind != nullptr) {
            local.x += bind[chain[i]].x;
            local.y += bind[chain[i]].y;
            local.z += bind[chain[i]].z;
        }
        VECTOR4 turned;
        // Here rotation still holds the product of the joints above, so this must come before the
        // multiply below: a joint's own rotation moves its children, not itself.
        Math_QuatRotateVector(rotation, &local, &turned);
        position->x += turned.x;
        position->y += turned.y;
        position->z += turned.z;
        QUATERNION r;
        Math_QuatMultiply(&r, rotation, &e.rotation);
        // Normalising at each joint keeps rounding errors from growing down the chain and scaling
        // the offsets.
        Math_QuatNormalize(rotation, &r);
    }
    if (memo != nullptr) {
        memo->position = *position;
        memo->rotation = *rotation;
        // Set last, so the slot counts as filled only when its result is in place.
        memo->n = n;
    }
}

void Anm_PoseJointFrame(const ANM_CLIP* clip, int32_t joint, float t, VECTOR4* position, QUATERNION* rotation)
{
    *position = {0.0f, 0.0f, 0.0f, 0.0f};
    *rotation = {1.0f, 0.0f, 0.0f, 0.0f};
    if (clip == nullptr)
        return;
    ANM_POSE pose;
    // Starts each entry at no turn and no translation, so one the sampler does not write still
    // holds a valid rotation.
    for (ANM_POSE_ENTRY& e : pose.entry)
        e = {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    Anm_SampleClipPose(clip, Anm_PlayerJointMap(), t, ANM_PLAYER_MASK, &pose);
    Anm_PoseJointChain(&pose, joint, position, rotation);
}

// Reads the pose that Anm_ShownPose picks, whereas Anm_InstanceJointLocal reads the instance's own
// pose directly.
void Anm_InstanceJointChain(const COURT_ACTOR* actor, int32_t joint, VECTOR4* out)
{
    QUATERNION rotation;
    Anm_PoseJointChain(actor != nullptr ? Anm_ShownPose(actor->instance) : nullptr, joint, out,
                       &rotation);
}

// The joint's translation as the pose stores it, relative to its parent and without the bind
// offset or any parent's rotation. It is zero when the actor has no pose.
void Anm_InstanceJointLocal(const COURT_ACTOR* actor, int32_t joint, VECTOR4* out)
{
    *out = {0.0f, 0.0f, 0.0f, 0.0f};
    if (actor == nullptr || actor->instance == nullptr || actor->instance->pose == nullptr) return;
    if (joint < 0 || joint >= static_cast<int32_t>(ANM_PLAYER_TRANSFORMS)) joint = 0;
    const VECTOR4& t = actor->instance->pose->entry[joint].translation;
    *out = {t.x, t.y, t.z, 0.0f};
}

void Anm_PoseJointPosition(const ANM_CLIP* clip, int32_t joint, float t, VECTOR4* out)
{
    QUATERNION rotation;
    Anm_PoseJointFrame(clip, joint, t, out, &rotation);
}

// The joint at t1, turned by the clip's root angle at t1, plus the root's travel from t0 to t1.
// The turn is about the vertical: at a quarter turn (s = 1, c = 0) a joint at z = 10 lands at x =
// 10.
void Anm_GetJointWorldOffset(const ANM_CLIP* clip, int32_t joint, float t0, float t1, VECTOR4* out)
{
    VECTOR4 p;
    Anm_PoseJointPosition(clip, joint, t1, &p);
    if (clip == nullptr) {
        *out = p;
        return;
    }
    float a = static_cast<float>(Anm_GetClipRootAngle(clip, t1)) * MATH_ANGLE_TO_RADIANS;
    float s = std::sin(a), c = std::cos(a);
    ANM_ROOT_SAMPLE d;
    Anm_GetClipRootDelta(clip, &d, t0, t1);
    out->x = c * p.x + s * p.z + d.x;
    out->y = p.y + d.y;
    out->z = c * p.z - s * p.x + d.z;
    out->w = 0.0f;
}

void Anm_GetJointOffset(const ANM_CLIP* clip, int32_t joint, float t, VECTOR4* out)
{
    Anm_GetJointWorldOffset(clip, joint, 0.0f, t, out);
}

// Phase from the feet alone: the z separation d of joints 4 and 8 gives the distance from a
// crossing, and its change e over the look-ahead picks the quarter. Rising from 0 covers 0 to
// 0.25, falling back 0.25 to 0.5, going negative 0.5 to 0.75, and returning 0.75 to 1.
float Stride_PhaseAt(const ANM_CLIP* clip, float time)
{
    if (clip == nullptr)
        return 0.0f;
    float last = clip->duration - kStrideLookAhead;
    if (!(time <= last))
        time = last;
    // Must follow the upper clamp: a 0.1 s clip makes last -0.05, and this brings it back to 0.
    // Both tests are negated so that a NaN is replaced too.
    if (!(time >= 0.0f))
        time = 0.0f;
    VECTOR4 a, b;
    Anm_PoseJointPosition(clip, 4, time, &a);
    Anm_PoseJointPosition(clip, 8, time, &b);
    float d = a.z - b.z;
    Anm_PoseJointPosition(clip, 4, time + kStrideLookAhead, &a);
    Anm_PoseJointPosition(clip, 8, time + kStrideLookAhead, &b);
    float e = (a.z - b.z) - d;
    float direction, base;
    if (d > 0.0f) {
        direction = e > 0.0f ? 1.0f : -1.0f;
        base = e > 0.0f ? 0.0f : 0.5f;
    } else {
        d = -d;
        direction = e > 0.0f ? -1.0f : 1.0f;
        base = e > 0.0f ? 1.0f : 0.5f;
    }
    // A NaN separation fails every comparison above and falls through to here.
    if (!(d == d))
        return 0.0f;
    // With d = 52.5, half the full separation, the quarter is half used: 0.125 when rising and
    // 0.375 when falling; with d = -52.5, 0.625 when falling and 0.875 when rising.
    return base + direction * 0.25f * Math_MinFloat(d, kFullFootSeparation) / kFullFootSeparation;
}

// For a looping clip with a stride count, phase is the share of the current stride already played,
// with no pose sampled. A 2 s clip of 2 strides has s = 1, so time 1.25 gives 0.25.
float Stride_ClipPhaseAt(const ANM_CLIP* clip, float time)
{
    if (clip == nullptr)
        return 0.0f;
    uint32_t strides = (clip->flags & ANM_CLIP_CYCLE_MASK) >> ANM_CLIP_CYCLE_SHIFT;
    // A cyclic clip without a stride count has no stride length: the feet give its phase.
    if ((clip->flags & ANM_CLIP_LOOPING) == 0 || strides == 0)
        return Stride_PhaseAt(clip, time);
    float s = clip->duration / static_cast<float>(strides);
    if (!(s > 0.0f) || !std::isfinite(s) || !std::isfinite(time))
        return 0.0f;
    float phase = (time - s * static_cast<float>(Math_FloatToInt(time / s))) / s;
    // A mirrored clip has its feet swapped, which is half a stride: 0.25 becomes 0.75 and 0.75
    // becomes 0.25.
    if ((clip->flags & ANM_CLIP_MIRRORED) != 0)
        phase = phase > 0.5f ? phase - 0.5f : phase + 0.5f;
    return phase;
}

// Looks at slotA alone, so a clip blending in another slot has no say; without a slot the phase is
// 0.
float Stride_ClipPhase(const COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->instance == nullptr || actor->instance->slotA == nullptr)
        return 0.0f;
    const ANM_CLIP_SLOT* slot = actor->instance->slotA;
    return Stride_ClipPhaseAt(slot->clip, slot->time);
}

// ---- Poses through the rig ----

namespace {

void SamplePlayerPose(const ANM_CLIP* clip, float t, ANM_POSE* pose)
{
    for (ANM_POSE_ENTRY& e : pose->entry)
        e = {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    if (clip != nullptr)
        Anm_SampleClipPose(clip, Anm_PlayerJointMap(), t, ANM_PLAYER_MASK, pose);
}

// A rotation and a translation as a matrix whose row 3 is the translation.
void FrameToMatrix(const QUATERNION* q, const VECTOR4* p, MATRIX4* out)
{
    Math_QuatsToMatrices(q, 1, out);
    out->m[3][0] = p->x;
    out->m[3][1] = p->y;
    out->m[3][2] = p->z;
    out->m[3][3] = 1.0f;
}

}  // namespace

// Fills one matrix per player joint in model space, as the root matrix is the identity; out needs
// room for ANM_PLAYER_TRANSFORMS of them.
void Anm_PoseToWorld(const ANM_POSE* pose, MATRIX4* out)
{
    const SKELETON* rig = Anm_GetRig();
    // The local array has a fixed size, so a rig with more bones than that takes the chain walk
    // instead.
    if (rig != nullptr && Skeleton_GetBoneCount(rig) <= ANM_PLAYER_TRANSFORMS) {
        MATRIX4 local[ANM_PLAYER_TRANSFORMS];
        Anm_BuildPoseMatrices(local, pose, ANM_PLAYER_TRANSFORMS);
        MATRIX4 root = {};
        for (int32_t i = 0; i < 4; ++i)
            root.m[i][i] = 1.0f;
        Skeleton_ComputeMatrices(rig, out, local, &root);
        return;
    }
    // Without the rig the player skeleton's parent chain gives the same model-space joints.
    for (int32_t j = 0; j < static_cast<int32_t>(ANM_PLAYER_TRANSFORMS); ++j) {
        VECTOR4 p;
        QUATERNION q;
        Anm_PoseJointChain(pose, j, &p, &q);
        FrameToMatrix(&q, &p, &out[j]);
    }
}

// Builds the whole pose to return one joint, so a caller wanting many joints of one time does
// better to sample once and call Anm_PoseToWorld. A null clip gives the joint of the unposed
// skeleton.
void Anm_PoseJointTransform(const ANM_CLIP* clip, int32_t joint, float time, MATRIX4* out)
{
    if (joint < 0 || joint >= static_cast<int32_t>(ANM_PLAYER_TRANSFORMS))
        joint = 0;
    ANM_POSE pose;
    SamplePlayerPose(clip, time, &pose);
    MATRIX4 world[ANM_PLAYER_TRANSFORMS];
    Anm_PoseToWorld(&pose, world);
    *out = world[joint];
}

void Anm_GetJointPosition(const ANM_CLIP* clip, int32_t joint, float time, VECTOR4* out)
{
    MATRIX4 m;
    Anm_PoseJointTransform(clip, joint, time, &m);
    *out = {m.m[3][0], m.m[3][1], m.m[3][2], 0.0f};
}

// Differs from Anm_GetJointPosition in two ways: w is 1, making it a point, and a null clip gives
// the origin rather than the unposed joint.
VECTOR4* Anm_GetClipBonePosition(VECTOR4* out, const ANM_CLIP* clip, int32_t bone, float time)
{
    if (clip == nullptr) {
        *out = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
        return out;
    }
    Anm_GetJointPosition(clip, bone, time, out);
    out->w = 1.0f;
    return out;
}

// Turns the vector by the root joint's rotation in the current pose and takes its heading in the
// ground plane. The actor's facing is not included; without a pose the vector is used as given.
ANGLE16 Anm_GetJointHeading(const COURT_ACTOR* actor, const VECTOR4* vector)
{
    VECTOR4 turned = *vector;
    if (actor != nullptr && actor->instance != nullptr && actor->instance->pose != nullptr)
        Math_QuatRotateVector(&actor->instance->pose->entry[0].rotation, vector, &turned);
    return Math_Atan2ToAngle(turned.x, turned.z);
}

ANGLE16 Actor_GetBodyHeading(COURT_ACTOR* actor)
{
    if (actor == nullptr)
        return 0;
    const int32_t facing = actor->motion != nullptr ? static_cast<int32_t>(actor->motion->current.facing) : 0;
    const VECTOR4 forward = {0.0f, 0.0f, 1.0f, 0.0f};
    // The mask wraps the sum to one turn: 0xC000 + 0x8000 = 0x14000 becomes 0x4000.
    return static_cast<ANGLE16>((facing + Anm_GetJointHeading(actor, &forward)) & 0xFFFF);
}

// The token can only move the start later: start 0.2 with the token at 0.5 plays from 0.5, but
// start 0.7 stays. A clip without the token plays from start.
void Anm_PlayFromToken33(COURT_ACTOR* actor, const ANM_CLIP* clip, float start, float blend, uint32_t flags)
{
    if (const ANM_TOKEN* t = Anm_FindClipToken(clip, kPlayFromToken))
        if (t->time > start)
            start = t->time;
    Anm_PlayActorAnim(actor, clip, start, blend, 1.0f, 0, 0, flags);
}

// ---- Stride tables ----

void Stride_FillPhaseTable(const ANM_CLIP* clip, float* table, int32_t count, float interval)
{
    for (int32_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) * interval;
        table[i] = clip != nullptr && t <= clip->duration ? Stride_ClipPhaseAt(clip, t) : -1.0f;
    }
}

// Returns the table time whose phase is nearest the actor's current one. The strict comparison
// keeps the earliest of equal matches, and 0 comes back when no entry qualifies.
float Stride_BestMatchTime(const COURT_ACTOR* actor, const float* table, int32_t count, float interval, float maxTime)
{
    const float phase = Stride_ClipPhase(actor);
    float best = 0.0f, bestError = INFINITY;
    for (int32_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) * interval;
        if (t > maxTime || table[i] < 0.0f)
            break;
        const float e = std::fabs(table[i] - phase);
        if (e < bestError) {
            bestError = e;
            best = t;
        }
    }
    return best;
}

// Interpolates the table at time and returns its distance from the actor's phase. With interval
// 0.1, time 0.225 falls at 2.25, so entries 0.2 and 0.6 give 0.3. Infinity means the table has no
// phase there, so such a time loses any comparison for the smallest error.
float Stride_PhaseError(const COURT_ACTOR* actor, const float* table, int32_t count, float interval, float time)
{
    if (!(interval > 0.0f) || !(time >= 0.0f) || count <= 0)
        return INFINITY;
    const float at = time / interval;
    const int32_t i = Math_FloatToInt(at);
    if (i >= count || table[i] < 0.0f)
        return INFINITY;
    float p = table[i];
    // An exact hit or the last entry needs no neighbour, so the end marker after it does not spoil
    // the result.
    if (i + 1 < count && at > static_cast<float>(i)) {
        if (table[i + 1] < 0.0f)
            return INFINITY;
        p += (table[i + 1] - p) * (at - static_cast<float>(i));
    }
    return std::fabs(p - Stride_ClipPhase(actor));
}

// ---- Move-table entries ----

void Anm_GetEntryRootPosition(const ANM_MOVE_CLIP_ENTRY* entries, int32_t i, VECTOR4* out, float t0, float t1)
{
    *out = {0.0f, 0.0f, 0.0f, 0.0f};
    if (entries == nullptr || i < 0 || entries[i].clip == nullptr)
        return;
    ANM_ROOT_SAMPLE d;
    Anm_GetClipRootDelta(entries[i].clip, &d, t0, t1);
    float s, c;
    Math_AngleToSinCos(entries[i].angle, &s, &c);
    *out = {d.x * c + d.z * s, d.y, d.z * c - d.x * s, 0.0f};
}

// The entry's offset plus the difference its angle makes to the root travel; height stays 0. At
// angle 0 the two travels cancel and the offset is left. At a quarter turn, travel of 100 along z
// becomes 100 along x, so a zero offset gives (100, -100).
void Anm_GetEntryEndOffset(const ANM_MOVE_CLIP_ENTRY* entries, int32_t i, float time, VECTOR4* out, int32_t* outAngle)
{
    *out = {0.0f, 0.0f, 0.0f, 0.0f};
    if (outAngle != nullptr)
        *outAngle = 0;
    if (entries == nullptr || i < 0)
        return;
    const ANM_MOVE_CLIP_ENTRY& e = entries[i];
    int32_t turn = 0;
    float dx = 0.0f, dz = 0.0f;
    VECTOR4 turned = {0.0f, 0.0f, 0.0f, 0.0f};
    if (e.clip != nullptr) {
        ANM_ROOT_SAMPLE d;
        Anm_GetClipRootDelta(e.clip, &d, 0.0f, time);
        Anm_GetEntryRootPosition(entries, i, &turned, 0.0f, time);
        dx = d.x;
        dz = d.z;
        turn = d.angle;
    }
    out->x = turned.x + e.offsetX - dx;
    out->z = turned.z + e.offsetZ - dz;
    if (outAngle != nullptr)
        *outAngle = e.angle + turn;
}
