#include "basketball/code/ai/limbplant.h"

#include <cmath>
#include <xmmintrin.h>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/anmupdate.h"
#include "common/code/animation/anim.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "common/code/animation/limbsolver.h"
#include "common/code/animation/mathutil.h"
#include "basketball/code/ai/limbtarget.h"

namespace {

constexpr int32_t kParents[SKELETON_BONES] = {-1, 0, 1, 2, 3, 0, 5, 6, 7, 0, 9, 10, 11, 12, 13, 9, 9, 16, 17, 18, 19};
static_assert(sizeof(kParents) / sizeof(kParents[0]) == SKELETON_BONES);
constexpr bool ParentsComeFirst()
{
    for (int32_t b = 1; b < SKELETON_BONES; ++b)
        if (kParents[b] < 0 || kParents[b] >= b) return false;
    return true;
}
static_assert(ParentsComeFirst());  // the builds walk the bones once, in order

// upper, middle, end; legs (2, 3) also turn the end bone.
constexpr LIMB_TABLE_ENTRY kLimbLayout[LIMB_COUNT] = {
    {12, 13, 14, {}},
    {18, 19, 20, {}},
    {6, 7, 8, {}},
    {2, 3, 4, {}},
};
static_assert(sizeof(kLimbLayout) / sizeof(kLimbLayout[0]) == LIMB_COUNT);

// A limb straight in the rest pose has no bend plane: it bends about the body's side axis.
constexpr VECTOR4 kStraightLimbAxis = {1.0f, 0.0f, 0.0f, 0.0f};

struct LIMB_STATE {
    LIMB_TABLE_ENTRY limbs[LIMB_COUNT];
    VECTOR4 mirroredCone[LIMIT_CONE_DIRECTIONS];
};

LIMB_STATE g_limbs = {{kLimbLayout[0], kLimbLayout[1], kLimbLayout[2], kLimbLayout[3]}, {}};

VECTOR4 BonePosition(const COURT_ACTOR* actor, int32_t bone)
{
    const MATRIX4& m = actor->jointMatrices[bone];
    return VECTOR4{m.m[3][0], m.m[3][1], m.m[3][2], 1.0f};
}

bool Finite4(const VECTOR4& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w); }

}  // namespace

int32_t Skeleton_GetParent(int32_t bone) { return bone >= 0 && bone < SKELETON_BONES ? kParents[bone] : -1; }

void Motion_BuildLimbTable() { Motion_BuildLimbTableFrom(Anm_GetBindOffsets()); }

void Motion_BuildLimbTableFrom(const VECTOR4* offsets)
{
    // Rest pose: identity rotations, so world positions are the summed bone offsets (none: every
    // limb is straight and bends about the side axis).
    VECTOR4 world[SKELETON_BONES] = {};
    for (int32_t b = 0; b < SKELETON_BONES; ++b) {
        const VECTOR4 o = offsets != nullptr ? offsets[b] : VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        const VECTOR4 base = kParents[b] >= 0 ? world[kParents[b]] : VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        world[b] = VECTOR4{base.x + o.x, base.y + o.y, base.z + o.z, 0.0f};
    }
    for (int32_t i = 0; i < LIMB_COUNT; ++i) {
        LIMB_TABLE_ENTRY& e = g_limbs.limbs[i];
        e = kLimbLayout[i];
        const VECTOR4& u = world[e.upper];
        const VECTOR4& m = world[e.middle];
        const VECTOR4& n = world[e.end];
        const VECTOR4 mu = {m.x - u.x, m.y - u.y, m.z - u.z, 0.0f};
        const VECTOR4 em = {n.x - m.x, n.y - m.y, n.z - m.z, 0.0f};
        VECTOR4 axis = Math_Cross3(&mu, &em);
        if (!(Math_Vec4LengthSq(&axis) > 1e-12f)) axis = kStraightLimbAxis;
        Math_Vec4Normalize(&e.bendAxis, &axis);
        e.bendAxis.w = 0.0f;
    }
    if (const VECTOR4* cone = Anm_GetJointLimitCone())
        for (int32_t k = 0; k < LIMIT_CONE_DIRECTIONS; ++k) {
            const VECTOR4& d = cone[LIMIT_CONE_DIRECTIONS - 1 - k];
            g_limbs.mirroredCone[k] = VECTOR4{-d.x, d.y, d.z, d.w};
        }
}

const LIMB_TABLE_ENTRY* Motion_GetLimbEntry(int32_t limb)
{
    return limb >= 0 && limb < LIMB_COUNT ? &g_limbs.limbs[limb] : nullptr;
}

const VECTOR4* Motion_GetMirroredLimitCone() { return g_limbs.mirroredCone; }

void Motion_ForwardKinematics(WORLD_BONE* out, ANGLE16 rootFacing, const ANM_POSE* local)
{
    Math_QuatRotationY(&out[0].rotation, rootFacing);
    out[0].position = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    const VECTOR4* bind = Anm_GetBindOffsets();
    for (int32_t b = 1; b < SKELETON_BONES; ++b) {
        const WORLD_BONE& p = out[kParents[b]];
        const ANM_POSE_ENTRY& l = local->entry[b];
        Math_QuatMultiply(&out[b].rotation, &p.rotation, &l.rotation);
        VECTOR4 offset;
        VECTOR4 t = {l.translation.x, l.translation.y, l.translation.z, 0.0f};
        if (bind != nullptr) t = VECTOR4{t.x + bind[b].x, t.y + bind[b].y, t.z + bind[b].z, 0.0f};
        Math_QuatRotateVector(&p.rotation, &t, &offset);
        out[b].position = VECTOR4{p.position.x + offset.x, p.position.y + offset.y, p.position.z + offset.z, 1.0f};
    }
}

namespace {

// One bone's local matrix (its rotation rows and a translation row) times its parent's world
// matrix. The local rotation rows end in 0 and the translation row is the pose entry's (moved by
// the rig's bone offset when there is a rig), so the products are those of the full 4x4
// multiply, the zero terms left out.
inline void BuildWorldBone(MATRIX4* out, const MATRIX4* root, const ANM_POSE* pose, const VECTOR4* bind, int32_t b)
{
    const MATRIX4* parent = b == 0 ? root : &out[kParents[b]];
    const __m128 p0 = _mm_loadu_ps(parent->m[0]), p1 = _mm_loadu_ps(parent->m[1]);
    const __m128 p2 = _mm_loadu_ps(parent->m[2]), p3 = _mm_loadu_ps(parent->m[3]);
    const ANM_POSE_ENTRY& e = pose->entry[b];
    const float w = e.rotation.w, x = e.rotation.x, y = e.rotation.y, z = e.rotation.z;
    const float r[3][3] = {
        {1.0f - 2.0f * y * y - 2.0f * z * z, 2.0f * x * y + 2.0f * w * z, 2.0f * x * z - 2.0f * w * y},
        {2.0f * x * y - 2.0f * w * z, 1.0f - 2.0f * x * x - 2.0f * z * z, 2.0f * y * z + 2.0f * w * x},
        {2.0f * x * z + 2.0f * w * y, 2.0f * y * z - 2.0f * w * x, 1.0f - 2.0f * x * x - 2.0f * y * y},
    };
    for (int32_t i = 0; i < 3; ++i) {
        __m128 row = _mm_mul_ps(_mm_set1_ps(r[i][0]), p0);
        row = _mm_add_ps(row, _mm_mul_ps(_mm_set1_ps(r[i][1]), p1));
        row = _mm_add_ps(row, _mm_mul_ps(_mm_set1_ps(r[i][2]), p2));
        _mm_storeu_ps(out[b].m[i], row);
    }
    const VECTOR4& t = e.translation;
    float tx = t.x, ty = t.y, tz = t.z;
    if (bind != nullptr) {
        tx += bind[b].x;
        ty += bind[b].y;
        tz += bind[b].z;
    }
    __m128 row = _mm_mul_ps(_mm_set1_ps(tx), p0);
    row = _mm_add_ps(row, _mm_mul_ps(_mm_set1_ps(ty), p1));
    row = _mm_add_ps(row, _mm_mul_ps(_mm_set1_ps(tz), p2));
    row = _mm_add_ps(row, _mm_mul_ps(_mm_set1_ps(t.w), p3));
    _mm_storeu_ps(out[b].m[3], row);
}

}  // namespace

void Motion_BuildWorldMatrices(MATRIX4* out, const MATRIX4* root, const ANM_POSE* pose)
{
    const VECTOR4* bind = Anm_GetBindOffsets();
    for (int32_t b = 0; b < SKELETON_BONES; ++b) BuildWorldBone(out, root, pose, bind, b);
}

uint32_t Motion_RebuildWorldMatrices(MATRIX4* out, const MATRIX4* root, const ANM_POSE* pose, uint32_t entries)
{
    // Parents come before their children, so a bone is made again when its entry or any bone
    // above it changed.
    uint32_t built = 0;
    const VECTOR4* bind = Anm_GetBindOffsets();
    for (int32_t b = 0; b < SKELETON_BONES; ++b) {
        if ((entries & (1u << b)) == 0 && (b == 0 || (built & (1u << kParents[b])) == 0)) continue;
        BuildWorldBone(out, root, pose, bind, b);
        built |= 1u << b;
    }
    return built;
}

int32_t Motion_PlantFeet(COURT_ACTOR* actor)
{
    MOTION_RECORD* m = actor->motion;
    if (m == nullptr || actor->jointMatrices == nullptr || actor->instance == nullptr || actor->instance->pose == nullptr)
        return 0;
    // Most frames ask for nothing: no weight, no skeleton walk.
    bool any = false;
    for (int32_t i = 0; i < LIMB_COUNT; ++i) any = any || m->limbContacts[i].weight > 0.0f;
    if (!any) return 0;
    ANM_POSE* pose = Anm_WritePose(actor->instance);
    // The world turns of the planted limbs' bones and the bones above them, as the forward pass
    // makes them, from the pose before any limb is turned (the positions come from the joints).
    // Each bone of a chain is the child of the one made before it, so the turn stays in a register.
    alignas(16) QUATERNION turn[SKELETON_BONES];
    uint32_t made = 0;
    for (int32_t i = 0; i < LIMB_COUNT; ++i) {
        if (!(m->limbContacts[i].weight > 0.0f)) continue;
        int32_t chain[SKELETON_BONES];
        int32_t n = 0;
        for (int32_t b = g_limbs.limbs[i].end; b >= 0 && (made & (1u << b)) == 0; b = kParents[b]) chain[n++] = b;
        if (n == 0) continue;
        __m128 t;
        if (chain[n - 1] == 0) {
            Math_QuatRotationY(&turn[0], m->current.facing);
            t = _mm_load_ps(&turn[0].w);
            made |= 1u;
            --n;
        } else {
            t = _mm_load_ps(&turn[kParents[chain[n - 1]]].w);
        }
        while (n > 0) {
            const int32_t b = chain[--n];
            t = Math_QuatMultiplyLanes(t, _mm_loadu_ps(&pose->entry[b].rotation.w));
            _mm_store_ps(&turn[b].w, t);
            made |= 1u << b;
        }
    }
    const VECTOR4 shoulder12 = BonePosition(actor, 12);
    const VECTOR4 shoulder18 = BonePosition(actor, 18);
    // The limbs are solved side by side: each turns only its own bones, so none reads what
    // another writes, and the targets are taken (and adjusted) in limb order as before.
    int32_t planted = 0;
    int32_t solved = 0;
    int32_t limbOf[LIMB_COUNT];
    VECTOR4 targets[LIMB_COUNT];
    JOINT_FRAME frames[LIMB_COUNT][3];
    for (int32_t i = 0; i < LIMB_COUNT; ++i) {
        LIMB_TARGET& slot = m->limbContacts[i];
        const float w = slot.weight;
        if (!(w > 0.0f)) continue;  // 0, negative and undefined weights plant nothing
        planted |= 1 << i;
        slot.weight = 0.0f;  // a contact plants for one frame
        const LIMB_TABLE_ENTRY& e = g_limbs.limbs[i];
        const VECTOR4 end = BonePosition(actor, e.end);
        const VECTOR4& s = slot.position;
        VECTOR4& t = targets[solved];
        if (s.w != 0.0f)
            t = VECTOR4{end.x + (s.x - end.x) * w, end.y + (s.y - end.y) * w, end.z + (s.z - end.z) * w,
                        end.w + (s.w - end.w) * w};
        else
            t = VECTOR4{end.x + s.x * w, end.y + s.y * w, end.z + s.z * w, end.w + s.w * w};
        Mvs_AdjustLimbTarget(actor, i, &t, &end, &shoulder12, &shoulder18);
        if (!Finite4(t)) continue;
        frames[solved][0] = JOINT_FRAME{BonePosition(actor, e.upper), turn[e.upper], pose->entry[e.upper].rotation};
        frames[solved][1] = JOINT_FRAME{BonePosition(actor, e.middle), turn[e.middle], pose->entry[e.middle].rotation};
        frames[solved][2] = JOINT_FRAME{end, turn[e.end], pose->entry[e.end].rotation};
        limbOf[solved++] = i;
    }
    if (solved == 0) return planted;
    // Lanes past the solved limbs repeat the first; their answers are left unused.
    const JOINT_FRAME* upper[4];
    const JOINT_FRAME* middle[4];
    const JOINT_FRAME* last[4];
    const VECTOR4* axis[4];
    const VECTOR4* target[4];
    const ANM_LIMB_LIMITS* const limits[4] = {nullptr, nullptr, nullptr, nullptr};
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t j = k < solved ? k : 0;
        upper[k] = &frames[j][0];
        middle[k] = &frames[j][1];
        last[k] = &frames[j][2];
        axis[k] = &g_limbs.limbs[limbOf[j]].bendAxis;
        target[k] = &targets[j];
    }
    QUATERNION upperLocal[4], middleLocal[4], endLocal[4];
    bool reached[4];
    Anm_SolveTwoBoneIK4(upper, middle, axis, target, last, limits, upperLocal, middleLocal, endLocal, reached);
    const float whole = 1.0f;
    for (int32_t k = 0; k < solved; ++k) {
        const int32_t i = limbOf[k];
        const LIMB_TABLE_ENTRY& e = g_limbs.limbs[i];
        Math_QuatSlerp(&pose->entry[e.upper].rotation, &pose->entry[e.upper].rotation, &upperLocal[k], whole);
        Math_QuatSlerp(&pose->entry[e.middle].rotation, &pose->entry[e.middle].rotation, &middleLocal[k], whole);
        if (i >= 2) Math_QuatSlerp(&pose->entry[e.end].rotation, &pose->entry[e.end].rotation, &endLocal[k], whole);
    }
    return planted;
}
