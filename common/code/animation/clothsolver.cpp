// The cloth solver in two builds that share data and the order of every step: the vector build
// works on whole 4-float positions with the processor's vector instructions and takes inverse
// lengths from its approximate reciprocal square root; the scalar build takes exact roots and
// reciprocals and is the reference the vector build is measured against.
#include "common/code/animation/cloth.h"

#include "common/code/animation/mathutil.h"

#include <emmintrin.h>
#include <xmmintrin.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Read by the workers, set once by the program's start.
std::atomic<int32_t> g_vectorBuild{1};

// ---- Shared scalar pieces ----

inline VECTOR4 V4(float x, float y, float z, float w) { return VECTOR4{x, y, z, w}; }
// These helpers work on all four lanes. Positions carry w = 1, so the difference of two positions
// has w = 0 and behaves as a direction in the products below.
inline VECTOR4 Add(const VECTOR4& a, const VECTOR4& b) { return V4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); }
inline VECTOR4 Sub(const VECTOR4& a, const VECTOR4& b) { return V4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); }
inline VECTOR4 Mul(const VECTOR4& a, float s) { return V4(a.x * s, a.y * s, a.z * s, a.w * s); }
// The w lanes take part in the sum. For differences and normals w is 0, so this equals the
// three-component product; for two positions it would be 1 too large.
inline float Dot4(const VECTOR4& a, const VECTOR4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// The comparison also fails for NaN, so zero, negative and NaN inputs all give 0. Normalising a
// zero vector therefore gives a zero vector instead of infinities.
inline float InvLength(float squared) { return squared > 0.0f ? 1.0f / std::sqrt(squared) : 0.0f; }

// v times M (row vector, all four rows).
inline VECTOR4 MulRow(const VECTOR4& v, const MATRIX4& m)
{
    // Row 3 is the translation and is weighted by w: a position with w = 1 is moved by it, a
    // direction with w = 0 is only rotated and scaled.
    return V4(v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + v.w * m.m[3][0],
              v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + v.w * m.m[3][1],
              v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + v.w * m.m[3][2],
              v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + v.w * m.m[3][3]);
}
// The 3x3 part only: v.x row0 + v.y row1 + v.z row2 (lanes 0-2), w 0.
inline VECTOR4 MulRow3(const VECTOR4& v, const float (*m)[4])
{
    // Leaves out the translation row whatever v.w holds, as the tangent vectors need.
    return V4(v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0], v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1],
              v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2], 0.0f);
}

inline VECTOR4 Cross(const VECTOR4& a, const VECTOR4& b)
{
    return V4(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f);
}

// Unaligned loads and stores, so arrays of VECTOR4 need no 16-byte alignment in the vector build.
inline __m128 Load(const VECTOR4& v) { return _mm_loadu_ps(&v.x); }
inline void Store(VECTOR4* v, __m128 x) { _mm_storeu_ps(&v->x, x); }
inline __m128 Dot4V(__m128 a, __m128 b)
{
    __m128 m = _mm_mul_ps(a, b);
    // Swapping neighbours and adding gives (m0+m1, m0+m1, m2+m3, m2+m3); the next line swaps the
    // halves and adds, so the full sum ends up in all four lanes and can be multiplied onto a
    // vector without a splat.
    __m128 s = _mm_add_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_add_ps(s, _mm_shuffle_ps(s, s, _MM_SHUFFLE(1, 0, 3, 2)));
}
// The approximate inverse length (no refinement); 0 for a zero length.
inline __m128 InvLengthV(__m128 squared)
{
    const __m128 r = _mm_rsqrt_ps(squared);
    // The reciprocal root of 0 is infinity. The mask turns it into 0, the same result as
    // InvLength, and callers rely on that to skip or neutralise degenerate vectors.
    return _mm_and_ps(r, _mm_cmpgt_ps(squared, _mm_setzero_ps()));
}
const __m128 kOneW = _mm_setr_ps(0.0f, 0.0f, 0.0f, 1.0f);
const __m128 kXYZ = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
// Replaces whatever is in lane 3 with 1, so leftovers of lane-wise arithmetic there never reach a
// stored position.
inline __m128 WithWOne(__m128 v) { return _mm_or_ps(_mm_and_ps(v, kXYZ), kOneW); }

int16_t ToS16(float x)
{
    float f = 32767.0f * x;
    // Written as a negated test so that NaN also lands here; converting NaN to an integer would be
    // undefined.
    if (!(f > -32768.0f)) return -32768;
    if (f > 32767.0f) return 32767;
    // The cast cuts toward zero: 0.5 gives 16383.5 and is stored as 16383, while -1.0 gives
    // -32767.
    return static_cast<int16_t>(static_cast<int32_t>(f));
}

uint32_t SubSteps(const CLOTH_RESOURCE* c, float dt)
{
    // Zero, negative, infinite and NaN time steps yield no sub-steps, which StepImpl treats as "do
    // not simulate".
    if (!(dt > 0.0f) || !std::isfinite(dt)) return 0;
    const float x = std::fabs(dt) * c->rate;
    if (!(x > 0.0f)) return 0;
    // The cap is tested in floating point, before the conversion, so a huge product never reaches
    // the integer rounding. Below it the count rounds up: rate 60 and dt 0.03 give 1.8, so 2
    // sub-steps of 0.015.
    if (x >= static_cast<float>(CLOTH_MAX_SUBSTEPS)) return CLOTH_MAX_SUBSTEPS;
    return static_cast<uint32_t>(Math_CeilToInt(x));
}

// ---- Skinning ----

void Skin(const CLOTH_RESOURCE* c, uint32_t count, const MATRIX4& L, const float* joints, VECTOR4* out, bool vector)
{
    const VECTOR4* rest = Cloth_Rest(c);
    const uint32_t* table = Cloth_Words(c->skin);
    for (uint32_t i = 0; i < count; ++i) {
        // Sixteen words serve eight particles: joint words for particles 0-3, their weight words,
        // then the same for 4-7. Particle 13 is entry 5 of block 1, so it reads joint word 16 + 9
        // = 25 and weight word 16 + 13 = 29.
        const uint32_t* block = table + 16 * (i / 8);
        const uint32_t e = i % 8;
        const uint32_t jw = block[e < 4 ? e : 8 + (e - 4)], ww = block[e < 4 ? 4 + e : 12 + (e - 4)];
        // Three 10-bit joint indices start at bits 2, 12 and 22; the lowest two bits are ignored.
        // Nothing checks them against the palette, so the pose must hold each joint named here.
        const uint32_t index[3] = {(jw >> 2) & 0x3FFu, (jw >> 12) & 0x3FFu, (jw >> 22) & 0x3FFu};
        // Weights are in units of 1/1024. The first two fields have 11 bits and can hold a full
        // 1024 = 1.0; the third has 10 bits and ends at 1023/1024. The weights are not
        // renormalised, so the data must make them sum to 1.
        const float weight[3] = {static_cast<float>(ww & 0x7FFu) * (1.0f / 1024.0f),
                                 static_cast<float>((ww >> 11) & 0x7FFu) * (1.0f / 1024.0f),
                                 static_cast<float>(ww >> 22) * (1.0f / 1024.0f)};
        const VECTOR4& r = rest[i];
        if (vector) {
            const __m128 rv = Load(r);
            __m128 p = _mm_setzero_ps();
            for (int32_t k = 0; k < 3; ++k) {
                // A joint is twelve floats, three rows of four with the translation in the fourth
                // column, so each row dotted with the rest position gives one coordinate.
                const float* m = joints + 12 * index[k];
                const __m128 x = Dot4V(_mm_loadu_ps(m), rv), y = Dot4V(_mm_loadu_ps(m + 4), rv),
                             z = Dot4V(_mm_loadu_ps(m + 8), rv);
                // Each dot product fills all lanes of its register, so this packs to (x, y, z, z).
                // The stray z in lane 3 is accumulated too and is replaced by 1 after the loop.
                const __m128 xyz = _mm_movelh_ps(_mm_unpacklo_ps(x, y), z);
                p = _mm_add_ps(p, _mm_mul_ps(xyz, _mm_set1_ps(weight[k])));
            }
            alignas(16) VECTOR4 q;
            _mm_store_ps(&q.x, WithWOne(p));
            out[i] = MulRow(q, L);
        } else {
            VECTOR4 p = V4(0.0f, 0.0f, 0.0f, 0.0f);
            for (int32_t k = 0; k < 3; ++k) {
                const float* m = joints + 12 * index[k];
                const VECTOR4 mk = V4(m[0] * r.x + m[1] * r.y + m[2] * r.z + m[3] * r.w,
                                      m[4] * r.x + m[5] * r.y + m[6] * r.z + m[7] * r.w,
                                      m[8] * r.x + m[9] * r.y + m[10] * r.z + m[11] * r.w, 0.0f);
                p = Add(p, Mul(mk, weight[k]));
            }
            // The blend leaves w at 0; without this L's translation row would drop out of the
            // product below.
            p.w = 1.0f;
            out[i] = MulRow(p, L);
        }
    }
}

// ---- Capsules ----

struct CAPSULE_FRAME {
    VECTOR4 e0, dir;
    float len, r0, slope, taper;
};

// Precomputes what Closest needs for one tapered capsule. With radii 1 and 4 and length 5: dr = 3,
// side = 25 - 9 = 16, slope = 3/4 and taper = 3/5. When both ends coincide, dir, len, slope and
// taper all become 0 and the shape acts as a sphere of radius0.
CAPSULE_FRAME CapsuleFrame(const CLOTH_CAPSULE& cap, const VECTOR4& e0, const VECTOR4& e1)
{
    CAPSULE_FRAME f;
    const VECTOR4 axis = Sub(e1, e0);
    const float len2 = Dot4(axis, axis);
    const float dr = cap.radius1 - cap.radius0;
    const float inv = InvLength(len2);
    f.e0 = e0;
    f.dir = Mul(axis, inv);
    f.len = len2 * inv;
    // When one end sphere contains the other, this is zero or negative and no cone touches both.
    // Slope then stays 0 and the axis point is the plain projection.
    const float side = len2 - dr * dr;
    f.slope = side > 0.0f ? dr / std::sqrt(side) : 0.0f;
    f.taper = dr * inv;
    f.r0 = cap.radius0;
    return f;
}

// The closest point of the tapered capsule's axis for X and the radius there.
void Closest(const CAPSULE_FRAME& f, const VECTOR4& x, VECTOR4* q, float* r)
{
    const VECTOR4 rel = Sub(x, f.e0);
    const float u = Dot4(rel, f.dir);
    const VECTOR4 off = Sub(rel, Mul(f.dir, u));
    const float perp = std::sqrt(Dot4(off, off));
    // The surface normal of a cone is not perpendicular to its axis, so the axis point is shifted
    // by the slope. With the frame of radii 1 and 4 over length 5, a point at u = 1 and perp = 4
    // gets along = 1 + 4 * 0.75 = 4 and radius 1 + 4 * 0.6 = 3.4.
    float along = u + perp * f.slope;
    if (along > f.len) along = f.len;
    // Clamping to the ends turns the cone into a capsule with round caps. The negated test also
    // sends NaN to the first end.
    if (!(along > 0.0f)) along = 0.0f;
    *q = Add(f.e0, Mul(f.dir, along));
    *r = f.r0 + along * f.taper;
}

// Exact roots in both builds.
void CollideTargets(const CLOTH_RESOURCE* c, VECTOR4* buffer)
{
    const uint32_t k = Cloth_CapsuleCount(c);
    const CLOTH_CAPSULE* caps = Cloth_Capsules(c);
    const uint32_t* words = Cloth_Words(c->targetWords);
    for (uint32_t ci = 0; ci < k; ++ci) {
        const CLOTH_CAPSULE& cap = caps[ci];
        // Runs are processed in whole fours, so a count of 5 reads 8 words. The word table must
        // hold valid padding up to the rounded count.
        const uint32_t count = (cap.targetCount + 3u) & ~3u;
        if (count == 0) continue;
        // Capsule ci has its end points in entries 2*ci and 2*ci + 1 of the same buffer. StepImpl
        // fills only the pinned entries of its buffer, so the capsule ends and the particles named
        // by the words must all be pinned ones.
        const CAPSULE_FRAME f = CapsuleFrame(cap, buffer[2 * ci], buffer[2 * ci + 1]);
        for (uint32_t w = 0; w < count; ++w) {
            const uint32_t word = words[cap.targetFirst + w];
            const uint32_t a = word & 0xFFFu;
            // A word packs a 12-bit first index and two 10-bit forward offsets from it. An offset
            // of 0 names the first particle again.
            const uint32_t ids[3] = {a, a + ((word >> 12) & 0x3FFu), a + (word >> 22)};
            for (uint32_t id : ids) {
                VECTOR4& x = buffer[id];
                VECTOR4 q;
                float r;
                Closest(f, x, &q, &r);
                const VECTOR4 v = Sub(x, q);
                const float d2 = Dot4(v, v);
                // Moves only points inside the surface, straight out along v to distance r. A
                // point exactly on the axis has no direction, so InvLength gives 0 and it is
                // placed at q.
                if (d2 < r * r) x = Add(q, Mul(v, r * InvLength(d2)));
                x.w = 1.0f;
            }
        }
    }
}

void CollideParticles(const CLOTH_RESOURCE* c, bool vector)
{
    const uint32_t k = Cloth_CapsuleCount(c);
    const CLOTH_CAPSULE* caps = Cloth_Capsules(c);
    const uint32_t* words = Cloth_Words(c->particleWords);
    VECTOR4* pos = Cloth_Current(c);
    for (uint32_t ci = 0; ci < k; ++ci) {
        const CLOTH_CAPSULE& cap = caps[ci];
        // Here runs are padded to whole eights: 9 words are read as 16, so the padding words must
        // be valid as well.
        const uint32_t count = (cap.particleCount + 7u) & ~7u;
        if (count == 0) continue;
        const CAPSULE_FRAME f = CapsuleFrame(cap, pos[2 * ci], pos[2 * ci + 1]);
        const uint32_t* run = words + cap.particleFirst;
        for (uint32_t g = 0; g < count; g += 8) {
            // The vector build reads the positions of all eight words before it writes any.
            VECTOR4 read[8][3];
            uint32_t ids[8][3];
            // The scalar build uses groups of one, so each word sees what the previous word wrote.
            // In the vector build a particle named twice within eight words is computed from its
            // old position both times, and the last write stays.
            const uint32_t group = vector ? 8 : 1;
            for (uint32_t s = 0; s < 8; s += group) {
                for (uint32_t e = s; e < s + group; ++e) {
                    const uint32_t word = run[g + e];
                    const uint32_t a = word & 0xFFFu;
                    ids[e][0] = a;
                    ids[e][1] = a + ((word >> 12) & 0x3FFu);
                    ids[e][2] = a + (word >> 22);
                    for (int32_t t = 0; t < 3; ++t) read[e][t] = pos[ids[e][t]];
                }
                for (uint32_t e = s; e < s + group; ++e) {
                    VECTOR4 q;
                    float r;
                    // The first particle of the word only picks the contact plane: its closest
                    // point and radius give a tangent plane, and the word's other two particles
                    // are pushed out of that plane. If it lies on the axis the normal is zero and
                    // nothing is moved.
                    Closest(f, read[e][0], &q, &r);
                    const VECTOR4 nv = Sub(read[e][0], q);
                    VECTOR4 out[2] = {read[e][1], read[e][2]};
                    if (vector) {
                        const __m128 n4 = Load(nv);
                        const __m128 n = _mm_mul_ps(n4, InvLengthV(Dot4V(n4, n4)));
                        const __m128 surface = _mm_add_ps(Load(q), _mm_mul_ps(n, _mm_set1_ps(r)));
                        const __m128 e4 = Dot4V(surface, n);
                        for (VECTOR4& x : out) {
                            const __m128 xv = Load(x);
                            // Depth is the signed distance to the plane, limited to 0 so that
                            // particles outside stay put. With the plane at 2 and a particle at
                            // 1.5 along the normal, depth is -0.5 and subtracting depth * n moves
                            // it out by 0.5.
                            const __m128 depth = _mm_min_ps(_mm_sub_ps(Dot4V(xv, n), e4), _mm_setzero_ps());
                            Store(&x, WithWOne(_mm_sub_ps(xv, _mm_mul_ps(depth, n))));
                        }
                    } else {
                        const VECTOR4 n = Mul(nv, InvLength(Dot4(nv, nv)));
                        // The w of the point is 1 but that of n is 0, so this is the plane's
                        // offset along n and compares directly with Dot4(x, n).
                        const float e4 = Dot4(Add(q, Mul(n, r)), n);
                        for (VECTOR4& x : out) {
                            float depth = Dot4(x, n) - e4;
                            if (depth > 0.0f) depth = 0.0f;
                            x = Sub(x, Mul(n, depth));
                            x.w = 1.0f;
                        }
                    }
                    pos[ids[e][1]] = out[0];
                    pos[ids[e][2]] = out[1];
                }
            }
        }
    }
}

// ---- Constraints ----

void SolveGroups(const CLOTH_RESOURCE* c, uint32_t reference, uint32_t count, bool spacing, bool vector)
{
    // Only full groups of eight are solved; a count of 20 runs two groups and leaves the last four
    // entries out.
    if (count < 8) return;
    VECTOR4* pos = Cloth_Current(c);
    const uint8_t* groups = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(reference));
    const float factor = spacing ? c->spacingFactor : 1.0f;
    for (uint32_t g = 0; g < count / 8; ++g) {
        // A group is 48 bytes: eight constraint words, then sixteen weight bytes. It is copied out
        // with memcpy, so the words need no particular alignment.
        const uint8_t* group = groups + 48 * g;
        uint32_t words[8];
        std::memcpy(words, group, 32);
        uint32_t ii[8], jj[8];
        VECTOR4 pi[8], pj[8];
        for (int32_t k = 0; k < 8; ++k) {
            // Bits 0-9 are the rest length, bits 10-21 the first particle and bits 22-31 the
            // forward offset to the second.
            ii[k] = (words[k] >> 10) & 0xFFFu;
            jj[k] = ii[k] + (words[k] >> 22);
            pi[k] = pos[ii[k]];
            pj[k] = pos[jj[k]];
        }
        for (int32_t k = 0; k < 8; ++k) {
            const uint32_t restBits = words[k] & 0x3FFu;
            // Weight bytes are stored in fours: even constraints' first particles at 32, their
            // second particles at 36, odd constraints' at 40 and 44. Constraint 5 therefore uses
            // bytes 42 and 46.
            const uint8_t bi = group[32 + 8 * (k % 2) + k / 2], bj = group[36 + 8 * (k % 2) + k / 2];
            if (vector) {
                const __m128 a = Load(pi[k]), b = Load(pj[k]);
                const __m128 d = _mm_sub_ps(b, a);
                const __m128 inv = InvLengthV(Dot4V(d, d));
                const float invLen = _mm_cvtss_f32(inv);
                if (invLen == 0.0f) continue;
                // Both byte scales are folded into f: 8160 is 32 * 255, so multiplying by a weight
                // byte gives (byte / 255) * (rest / length - 1), the value the scalar branch
                // computes in separate steps.
                float f = invLen * (factor * static_cast<float>(restBits) * (1.0f / 8160.0f)) - (1.0f / 255.0f);
                // Spacing constraints only push apart: a pair already farther apart than its
                // scaled rest length is left alone. Stretch constraints correct in both
                // directions.
                if (spacing && f < 0.0f) f = 0.0f;
                const __m128 fi = _mm_set1_ps(f * static_cast<float>(bi)), fj = _mm_set1_ps(f * static_cast<float>(bj));
                Store(&pi[k], _mm_sub_ps(a, _mm_mul_ps(fi, d)));
                Store(&pj[k], _mm_add_ps(b, _mm_mul_ps(fj, d)));
            } else {
                const VECTOR4 d = Sub(pj[k], pi[k]);
                const float len2 = Dot4(d, d);
                if (!(len2 > 0.0f)) continue;
                const float len = std::sqrt(len2);
                const float rest = static_cast<float>(restBits) / 32.0f;
                // With rest bits 64 the rest length is 2. At length 2.5, f = 0.8 - 1 = -0.2, so
                // weights 255 and 0 move the first particle 0.5 toward the second and leave the
                // second in place.
                float f = factor * rest / len - 1.0f;
                if (spacing && f < 0.0f) f = 0.0f;
                const float wi = static_cast<float>(bi) / 255.0f, wj = static_cast<float>(bj) / 255.0f;
                pi[k] = Sub(pi[k], Mul(d, wi * f));
                pj[k] = Add(pj[k], Mul(d, wj * f));
            }
        }
        // All eight pairs were read before this point, so a particle shared by two constraints of
        // a group keeps only the last result, and second particles win over first ones.
        // Corrections add up only between groups.
        for (int32_t k = 0; k < 8; ++k) pos[ii[k]] = pi[k];
        for (int32_t k = 0; k < 8; ++k) pos[jj[k]] = pj[k];
    }
}

void SolveStretch(const CLOTH_RESOURCE* c, bool vector) { SolveGroups(c, c->stretch, Cloth_StretchCount(c), false, vector); }
void SolveSpacing(const CLOTH_RESOURCE* c, bool vector) { SolveGroups(c, c->spacing, Cloth_SpacingCount(c), true, vector); }

// ---- Integration ----

void Integrate(CLOTH_RESOURCE* c, const VECTOR4& G, const VECTOR4& D, const VECTOR4* deltas, float x, bool vector)
{
    // Swapping the two references avoids a copy. The buffer about to be overwritten still holds
    // the positions before last, so each element must be read for its velocity before it is
    // stored.
    std::swap(c->current, c->previous);
    VECTOR4* out = Cloth_Current(c);             // holds the old previous positions
    const VECTOR4* old = Cloth_Previous(c);      // the old current positions
    const uint32_t n = Cloth_ParticleCount(c), p = Cloth_PinnedCount(c);
    // Rescales the last displacement to the present step length, since lastRate is 1 over the
    // previous x. Going from 0.01 to 0.02 doubles the displacement, less the damping.
    const float k = x * (1.0f - c->damping) * c->lastRate;
    // The last displacement contains the shift applied in that sub-step. Taking it out here,
    // scaled by the same k, keeps the shift from being carried on as velocity.
    const VECTOR4 cc = Sub(Add(G, D), V4(k * c->lastShift.x, k * c->lastShift.y, k * c->lastShift.z, 0.0f));
    if (vector) {
        // Pinned particles, which come first in the arrays, follow their skinned targets by an
        // equal share per sub-step and take neither velocity nor acceleration.
        for (uint32_t i = 0; i < p; ++i) Store(&out[i], _mm_add_ps(Load(old[i]), Load(deltas[i])));
        const __m128 cv = Load(cc), kv = _mm_set1_ps(k);
        for (uint32_t i = p; i < n; ++i) {
            const __m128 o = Load(old[i]);
            Store(&out[i], _mm_add_ps(_mm_add_ps(o, cv), _mm_mul_ps(_mm_sub_ps(o, Load(out[i])), kv)));
        }
    } else {
        for (uint32_t i = 0; i < p; ++i) out[i] = Add(old[i], deltas[i]);
        for (uint32_t i = p; i < n; ++i) out[i] = Add(Add(old[i], cc), Mul(Sub(old[i], out[i]), k));
    }
    // Must be updated after k and cc have used the old values. x must not be zero; StepImpl
    // returns early when there are no sub-steps and so never passes one.
    c->lastRate = 1.0f / x;
    c->lastShift = D;
}

void ResetImpl(CLOTH_RESOURCE* c, const float* joints, float s, bool vector)
{
    // Clears the history Integrate reads. lastRate can be any finite value here, because both
    // position buffers end up equal and the first displacement is zero.
    c->lastShift = V4(0.0f, 0.0f, 0.0f, 0.0f);
    c->lastRate = 1.0f;
    c->anchor = V4(joints[3], joints[7], joints[11], 1.0f);
    MATRIX4 L;
    Cloth_BuildTransforms(c, joints, s, &L);
    const uint32_t n = Cloth_ParticleCount(c);
    // A reset skins every particle, free ones too, while a step skins only the pinned ones. The
    // passes below then settle the pose against capsules and constraints.
    Skin(c, n, L, joints, Cloth_Current(c), vector);
    CollideTargets(c, Cloth_Current(c));
    CollideParticles(c, vector);
    SolveStretch(c, vector);
    SolveSpacing(c, vector);
    SolveStretch(c, vector);
    CollideParticles(c, vector);
    // Has to come last: with both buffers equal the cloth starts at rest, whereas an earlier copy
    // would turn the settling corrections into velocity.
    if (n > 0) std::memcpy(Cloth_Previous(c), Cloth_Current(c), 16 * n);
}

void StepImpl(CLOTH_RESOURCE* c, const VECTOR4* a, float dt, const float* joints, float s, bool vector)
{
    // Room for the most pinned particles a cloth may have: the step needs no heap.
    alignas(128) VECTOR4 targets[CLOTH_MAX_PARTICLES];
    const uint32_t p = Cloth_PinnedCount(c);
    MATRIX4 L;
    Cloth_BuildTransforms(c, joints, s, &L);
    Skin(c, p, L, joints, targets, vector);
    // Targets are pushed out of the capsules before the per-step shares are taken, so the pinned
    // particles head for the corrected places.
    CollideTargets(c, targets);
    const VECTOR4 anchor = V4(joints[3], joints[7], joints[11], 1.0f);
    const uint32_t n = SubSteps(c, dt);
    if (n == 0) {
        // Even without simulation the anchor follows the joint; otherwise the next real step would
        // see the motion of all skipped frames as one jump.
        c->anchor = anchor;
        return;
    }
    const float h = dt / static_cast<float>(n);
    // Lower bound for the time used in velocity scaling, a quarter of a nominal sub-step. At rate
    // 60 it is 1/240, so dt = 0.001 is treated as about 0.0042 there. This keeps lastRate from
    // growing huge after a very short frame; h still uses the real dt.
    const float A = 1.0f / (4.0f * c->rate);
    const float adt = std::fabs(dt);
    const float dc = adt >= A ? dt : dt * A / adt;
    const float x = dc / static_cast<float>(n);
    const float inverse = 1.0f / static_cast<float>(n);
    const VECTOR4* current = Cloth_Current(c);
    for (uint32_t i = 0; i < p; ++i) {
        // Must run before the first Integrate swaps the buffers. Both w are 1, so the share has w
        // = 0 and adding it keeps positions at w = 1.
        const VECTOR4 d = Sub(targets[i], current[i]);
        targets[i] = V4(d.x * inverse, d.y * inverse, d.z * inverse, d.w);
    }
    // Old anchor minus new one: the opposite of the first joint's motion, split over the
    // sub-steps. It makes free particles lag behind the joint, scaled separately for the
    // horizontal axes and for y.
    VECTOR4 d = Mul(Sub(c->anchor, anchor), inverse);
    d.x *= c->inertiaH;
    d.z *= c->inertiaH;
    d.y *= c->inertiaV;
    // Limits the lag per sub-step as a speed: a limit of 3 with h = 0.01 allows at most 0.03 each
    // way, so a teleporting joint cannot fling the cloth.
    const float lh = std::fabs(h) * c->driftLimitH, lv = std::fabs(h) * c->driftLimitV;
    auto clamp = [](float v, float l) { return v > l ? l : (v < -l ? -l : v); };
    d.x = clamp(d.x, lh);
    d.z = clamp(d.z, lh);
    d.y = clamp(d.y, lv);
    d.w = 0.0f;
    // d.w is 0, so L only rotates and scales the shift and its translation stays out.
    const VECTOR4 D = MulRow(d, L);
    const VECTOR4 dir = V4(a != nullptr ? a->x : 0.0f, a != nullptr ? a->y : 0.0f, a != nullptr ? a->z : 0.0f, 0.0f);
    // Half acceleration times the square of the real sub-step. A null direction has become zero
    // above, which leaves no acceleration. In the non-local mode L divides by s and the factor s
    // cancels it.
    const VECTOR4 G = Mul(MulRow(dir, L), 0.5f * c->accelScale * h * h * s);
    c->anchor = anchor;
    for (uint32_t i = 0; i < n; ++i) {
        Integrate(c, G, D, targets, x, vector);
        // Stretch runs again after spacing because spacing moves the same positions. Collision
        // comes last, so no constraint pass can push particles back into a capsule after it within
        // the sub-step.
        SolveStretch(c, vector);
        SolveSpacing(c, vector);
        SolveStretch(c, vector);
        CollideParticles(c, vector);
    }
}

void WriteVerticesImpl(const CLOTH_RESOURCE* c, CLOTH_VERTEX* out, bool vector)
{
    const uint32_t v = Cloth_VertexCount(c);
    const uint32_t* map = Cloth_Words(c->vertexMap);
    const VECTOR4* P = Cloth_Current(c);
    MATRIX4 M;
    // The matrix was left by the last Cloth_BuildTransforms, so a reset or step has to run on this
    // cloth before its vertices are written.
    std::memcpy(&M, c->output, sizeof M);
    // Reads a signed 10-bit field and ignores higher bits, so callers only shift: 0x1FF is 511,
    // 0x200 is -512 and 0x3FF is -1.
    auto s10 = [](uint32_t bits) { return (bits & 0x200u) ? static_cast<int32_t>(bits & 0x3FFu) - 1024 : static_cast<int32_t>(bits & 0x3FFu); };
    for (uint32_t i = 0; i < v; ++i) {
        // Sixteen words serve four vertices, one lane each: vertex 6 is entry 2 of the second
        // block and reads words 18, 22, 26 and 30.
        const uint32_t* g = map + 16 * (i / 4);
        const uint32_t e = i % 4;
        const uint32_t wa = g[e], wb = g[4 + e], wc = g[8 + e], wd = g[12 + e];
        // The particle index is absolute; the eight signed values are offsets from it to
        // neighbouring particles, so p plus each offset must stay inside the particle array.
        const int32_t p = static_cast<int32_t>(wa & 0xFFFu);
        const int32_t s1 = s10(wa >> 12), s2 = s10(wa >> 22), s3 = s10(wb), s4 = s10(wb >> 12), s5 = s10(wb >> 22);
        const int32_t s6 = s10(wc), s7 = s10(wc >> 12), s8 = s10(wc >> 22);
        const uint32_t sign = (wc >> 10) & 3u;
        // Blend factors are 16-bit with 32768 as 1.0, so they range from 0 to just under 2.
        const float u = static_cast<float>(wd & 0xFFFFu) * (1.0f / 32768.0f), t = static_cast<float>(wd >> 16) * (1.0f / 32768.0f);
        const VECTOR4 position = MulRow(P[p], M);
        // Each tangent is a difference between neighbours plus a second difference scaled by its
        // blend factor. Both are still unnormalised when the cross product is taken, so all three
        // lengths are divided out afterwards.
        VECTOR4 t1 = MulRow3(Add(Mul(Sub(P[p + s8], P[p + s7]), t), Sub(P[p + s6], P[p + s4])), M.m);
        VECTOR4 t2 = MulRow3(Add(Mul(Sub(P[p + s5], P[p + s3]), u), Sub(P[p + s2], P[p + s1])), M.m);
        VECTOR4 normal = Cross(t2, t1);
        bool negate;
        if (vector) {
            negate = sign >= 2;
            const __m128 a = Load(t1), b = Load(t2), nn = Load(normal);
            Store(&t1, _mm_mul_ps(a, InvLengthV(Dot4V(a, a))));
            Store(&t2, _mm_mul_ps(b, InvLengthV(Dot4V(b, b))));
            Store(&normal, _mm_mul_ps(nn, InvLengthV(Dot4V(nn, nn))));
        } else {
            negate = sign != 1;
            t1 = Mul(t1, InvLength(Dot4(t1, t1)));
            t2 = Mul(t2, InvLength(Dot4(t2, t2)));
            normal = Mul(normal, InvLength(Dot4(normal, normal)));
        }
        if (negate) normal = Mul(normal, -1.0f);
        CLOTH_VERTEX& o = out[i];
        o.position[0] = position.x;
        o.position[1] = position.y;
        o.position[2] = position.z;
        const VECTOR4* vectors[3] = {&t1, &normal, &t2};
        int16_t* fields[3] = {o.tangent, o.normal, o.bitangent};
        for (int32_t k = 0; k < 3; ++k) {
            fields[k][0] = ToS16(vectors[k]->x);
            fields[k][1] = ToS16(vectors[k]->y);
            fields[k][2] = ToS16(vectors[k]->z);
            fields[k][3] = 0;
        }
    }
}

}  // namespace

// L takes skinned positions into the solver's space and c->output takes solver positions to the
// vertices' space. Both modes end in the first joint's space. s must not be zero, and is expected
// to be the scale contained in that joint's matrix.
void Cloth_BuildTransforms(CLOTH_RESOURCE* c, const float* joints, float s, MATRIX4* L)
{
    const float q = 1.0f / s;
    const float t[3] = {joints[3], joints[7], joints[11]};
    auto J = [joints](int32_t i, int32_t j) { return joints[4 * i + j]; };
    std::memset(L, 0, sizeof *L);
    if (Cloth_IsLocalSpace(c)) {
        const float q2 = q * q;
        for (int32_t i = 0; i < 3; ++i)
            for (int32_t j = 0; j < 3; ++j) L->m[i][j] = q2 * J(i, j);
        for (int32_t j = 0; j < 3; ++j) {
            const float v = t[0] * J(0, j) + t[1] * J(1, j) + t[2] * J(2, j);
            L->m[3][j] = -q2 * v;
        }
        L->m[3][3] = 1.0f;
        std::memset(c->output, 0, sizeof c->output);
        // Local-space particles are already in the joint's space, so the output is the identity.
        for (int32_t i = 0; i < 4; ++i) c->output[i][i] = 1.0f;
    } else {
        for (int32_t i = 0; i < 3; ++i) {
            // Here the solver only removes the joint's translation and scale and keeps the axes
            // unrotated, so turning the joint does not turn the free particles. The rotation is
            // undone in the output matrix instead.
            L->m[i][i] = q;
            L->m[3][i] = -q * t[i];
        }
        L->m[3][3] = 1.0f;
        for (int32_t i = 0; i < 3; ++i) {
            for (int32_t j = 0; j < 3; ++j) c->output[i][j] = q * J(i, j);
            c->output[i][3] = 0.0f;
        }
        c->output[3][0] = c->output[3][1] = c->output[3][2] = 0.0f;
        c->output[3][3] = 1.0f;
    }
}

int32_t Cloth_SubStepCount(const CLOTH_RESOURCE* cloth, float dt) { return static_cast<int32_t>(SubSteps(cloth, dt)); }

void Cloth_ResetBuild(int32_t vector, CLOTH_RESOURCE* cloth, const float* joints, float s)
{
    if (cloth != nullptr && joints != nullptr) ResetImpl(cloth, joints, s, vector != 0);
}

void Cloth_StepBuild(int32_t vector, CLOTH_RESOURCE* cloth, const VECTOR4* a, float dt, const float* joints, float s)
{
    // A null cloth or palette is ignored; a null acceleration is allowed and means none.
    if (cloth != nullptr && joints != nullptr) StepImpl(cloth, a, dt, joints, s, vector != 0);
}

void Cloth_WriteVerticesBuild(int32_t vector, const CLOTH_RESOURCE* cloth, CLOTH_VERTEX* out)
{
    if (cloth != nullptr && out != nullptr) WriteVerticesImpl(cloth, out, vector != 0);
}

// The build flag is read once per call, so a switch never takes effect in the middle of a reset or
// step. Relaxed order is enough because the flag publishes no other data.
void Cloth_Reset(CLOTH_RESOURCE* cloth, const float* joints, float s) { Cloth_ResetBuild(g_vectorBuild.load(std::memory_order_relaxed), cloth, joints, s); }

void Cloth_Step(CLOTH_RESOURCE* cloth, const VECTOR4* a, float dt, const float* joints, float s)
{
    Cloth_StepBuild(g_vectorBuild.load(std::memory_order_relaxed), cloth, a, dt, joints, s);
}

void Cloth_WriteVertices(const CLOTH_RESOURCE* cloth, CLOTH_VERTEX* out) { Cloth_WriteVerticesBuild(g_vectorBuild.load(std::memory_order_relaxed), cloth, out); }

void Cloth_UseVectorBuild(int32_t vector) { g_vectorBuild.store(vector != 0, std::memory_order_relaxed); }
int32_t Cloth_IsVectorBuild() { return g_vectorBuild.load(std::memory_order_relaxed); }
