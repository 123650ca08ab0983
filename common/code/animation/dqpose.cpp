/*
 * Walks the skeleton once in index order, composing each joint's local transform onto its parent's
 * world dual quaternion and storing the rotation, skinning dual part and world dual part. Children
 * read their parent's stored result, so parents must come first in the array.
 */
#include "common/code/animation/dqpose.h"

#include <cmath>

#include "gfx/skeleton.h"

namespace {

QUATERNION Mul(const QUATERNION& a, const QUATERNION& b)
{
    QUATERNION out;
    Math_QuatMultiply(&out, &a, &b);
    return out;
}

QUATERNION Add(const QUATERNION& a, const QUATERNION& b) { return QUATERNION{a.w + b.w, a.x + b.x, a.y + b.y, a.z + b.z}; }
QUATERNION Sub(const QUATERNION& a, const QUATERNION& b) { return QUATERNION{a.w - b.w, a.x - b.x, a.y - b.y, a.z - b.z}; }

// q and -q are the same rotation. The flip has to come before the dual part is built from it, or
// the two halves would disagree in sign.
QUATERNION Positive(const QUATERNION& q) { return q.w < 0.0f ? QUATERNION{-q.w, -q.x, -q.y, -q.z} : q; }

QUATERNION HalfVector(float x, float y, float z) { return QUATERNION{0.0f, 0.5f * x, 0.5f * y, 0.5f * z}; }

VECTOR4 Stored(const QUATERNION& q) { return VECTOR4{q.x, q.y, q.z, q.w}; }
QUATERNION Loaded(const VECTOR4& v) { return QUATERNION{v.w, v.x, v.y, v.z}; }

}  // namespace

void Anm_BuildDualQuatPalette(ANM_DQ_PALETTE* palette, const SKELETON* skeleton, const VECTOR4* p,
                              const ANM_POSE* pose, const QUATERNION* q, float k)
{
    if (!(k != 0.0f) || !std::isfinite(k)) k = 1.0f;
    palette->scale = k;
    const QUATERNION rootR = Positive(*q);
    const float ik = 1.0f / k;
    const QUATERNION rootD = Mul(HalfVector(p->x * ik, p->y * ik, p->z * ik), rootR);
    QUATERNION prevR = rootR, prevD = rootD;
    const uint32_t count = skeleton->boneCount < ANM_POSE_MAX ? skeleton->boneCount : ANM_POSE_MAX;
    for (uint32_t i = 0; i < count; ++i) {
        const BONE& bone = skeleton->bones[i];
        const int32_t a = bone.parent;
        QUATERNION r = rootR, d = rootD;
        // The joint just before is still in locals, so a chain of bones skips the reload from the
        // palette.
        if (a == static_cast<int32_t>(i) - 1 && a >= 0) {
            r = prevR;
            d = prevD;
        } else if (a >= 0 && a < static_cast<int32_t>(i)) {
            r = Loaded(palette->joints[a].rotation);
            d = Loaded(palette->joints[a].dual);
        }
        const ANM_POSE_ENTRY& e = pose->entry[i];
        const QUATERNION l = Positive(e.rotation);
        const QUATERNION t = Mul(HalfVector(e.translation.x, e.translation.y, e.translation.z), l);
        const QUATERNION o = HalfVector(bone.offset[0], bone.offset[1], bone.offset[2]);
        // Expands to r(o + half the translation)l + dl. With identity rotations, a parent at x 0,
        // offset 10 and translation 2, dw.x is 5 + 1 = 6, a world x of 12; bind x 10 then leaves
        // s.x = 1, a shift of 2.
        const QUATERNION dw = Add(Mul(Add(d, Mul(r, o)), l), Mul(r, t));
        const QUATERNION rw = Mul(r, l);
        const QUATERNION s =
            Sub(dw, Mul(rw, HalfVector(bone.bindPosition.x, bone.bindPosition.y, bone.bindPosition.z)));
        palette->joints[i] = ANM_DQ_JOINT{Stored(rw), Stored(s), Stored(dw)};
        prevR = rw;
        prevD = dw;
    }
}
