/*
 * Reads animation clips: root track, joint poses, shape curves, packed joint records and tokens,
 * and blends or packs the poses they give. A time is turned into two neighbouring frames and a
 * fraction by FramesAt, which the root, pose and packed-joint samplers share. Pose sampling
 * decodes both frame records, interpolates them and writes each track to the entry a joint map
 * names, with sides swapped for mirrored clips. The functions keep no state of their own beyond
 * two constant joint maps; results go to the caller's buffers.
 */
#include "common/code/animation/anmsample.h"

#include <cstring>

#include <emmintrin.h>

#include "common/code/animation/anmclip_local.h"
#include "common/code/animation/mathutil.h"

namespace {

// The inverse of the decoder's step of 23 / 524288, about 22795 counts for 1.0. A change to one
// side must be made to the other, or packed rotations come back wrong.
constexpr float kPackScale = 524288.0f * 0.04347826f;

struct MAPS {
    ANM_JOINT_MAP identity;
    ANM_JOINT_MAP player;
};

MAPS MakeMaps()
{
    MAPS m;
    // The identity map sends each entry to itself on both sides, so with it a mirrored clip is
    // reflected but its left and right entries are not exchanged. Player entries start as skipped
    // and are filled in below.
    for (uint32_t i = 0; i < ANM_POSE_MAX; ++i) {
        const uint8_t e = static_cast<uint8_t>(i);
        m.identity.entry[i] = ANM_JOINT_MAP_ENTRY{ANM_MAP_TRANSFORM, e, e};
        m.player.entry[i] = ANM_JOINT_MAP_ENTRY{ANM_MAP_SKIP, e, e};
    }
    // Left and right sides of the player skeleton: 1-4 with 5-8, 10-14 with 16-20.
    for (uint8_t i = 0; i < ANM_PLAYER_TRANSFORMS; ++i) {
        // Entries outside the paired ranges stay their own mirror. Entry 1 pairs with 5 and 10
        // with 16, and the pairs must hold in both directions or mirroring twice would not lead
        // back.
        uint8_t mirrored = i;
        if (i >= 1 && i <= 4) mirrored = static_cast<uint8_t>(i + 4);
        else if (i >= 5 && i <= 8) mirrored = static_cast<uint8_t>(i - 4);
        else if (i >= 10 && i <= 14) mirrored = static_cast<uint8_t>(i + 6);
        else if (i >= 16 && i <= 20) mirrored = static_cast<uint8_t>(i - 6);
        m.player.entry[i] = ANM_JOINT_MAP_ENTRY{ANM_MAP_TRANSFORM, i, mirrored};
    }
    m.player.entry[21] = ANM_JOINT_MAP_ENTRY{ANM_MAP_SHAPE, 21, 22};
    m.player.entry[22] = ANM_JOINT_MAP_ENTRY{ANM_MAP_SHAPE, 22, 21};
    return m;
}

// Filled once during static initialisation and constant afterwards; the accessors below hand out
// pointers into it.
const MAPS kMaps = MakeMaps();

const ANM_JOINT_MAP* MapOr(const ANM_JOINT_MAP* map) { return map != nullptr ? map : &kMaps.identity; }

// The low six bits keep the result in 0 to 63, so it can be used as a shift on a 64-bit mask.
inline uint32_t Target(const ANM_JOINT_MAP_ENTRY& e, bool mirrored) { return (mirrored ? e.mirrored : e.target) & 63u; }

inline bool Mirrored(const ANM_CLIP* c) { return (c->flags & ANM_CLIP_MIRRORED) != 0; }

// A negative or NaN time is 0.
inline float ClampTime(float t) { return t >= 0.0f ? t : 0.0f; }

// When a equals b, u is 0 and the frame is held; callers test for this to skip the second frame.
struct FRAMES {
    uint32_t a, b;
    float u;
};

FRAMES FramesAt(const ANM_CLIP* c, float t)
{
    const uint32_t frames = Anm_ClipFrameCount(c);
    const uint32_t last = frames > 0 ? frames - 1 : 0;
    const float f = static_cast<float>(Anm_ClipRate(c)) * c->timeScale * ClampTime(t);
    // Written so that NaN, the last frame and anything past it hold the last frame, which also
    // keeps a + 1 within the clip. At 30 frames a second and timeScale 1, a time of 0.55 gives f =
    // 16.5: frames 16 and 17 with u = 0.5.
    if (!(f < static_cast<float>(last))) return FRAMES{last, last, 0.0f};
    const uint32_t a = static_cast<uint32_t>(f);
    return FRAMES{a, a + 1, f - static_cast<float>(a)};
}

// The left shift drops the top bit, which holds part of the component index, and the arithmetic
// right shift copies bit 14 downward: 0x7FFF gives -1, and 0x4000 and 0xC000 both give -16384.
inline int32_t Sext15(uint16_t w) { return static_cast<int32_t>(static_cast<uint32_t>(w) << 17) >> 17; }

// Three stored words into a unit quaternion: the left-out component is the non-negative root of
// what the other three leave (a damaged lane leaving less than nothing gives 0).
void DecodeQuat(uint16_t w0, uint16_t w1, uint16_t w2, QUATERNION* q)
{
    // The index of the left-out component sits in the top bits of the first two words, high bit in
    // w0 and low bit in w1; the top bit of w2 is ignored.
    const uint32_t m = (static_cast<uint32_t>(w0 >> 15) << 1) | static_cast<uint32_t>(w1 >> 15);
    const float a = static_cast<float>(Sext15(w0) * 23) / 524288.0f;
    const float b = static_cast<float>(Sext15(w1) * 23) / 524288.0f;
    const float c = static_cast<float>(Sext15(w2) * 23) / 524288.0f;
    const float rest = 1.0f - (a * a + b * b + c * c);
    // The engine's single-precision root, in line: this runs twice per sampled entry.
    const float r = _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(rest > 0.0f ? rest : 0.0f)));
    // The stored three follow the left-out component in cyclic order w, x, y, z. For index 2 that
    // is y left out and z, w, x stored. Anm_PackJoint writes them in this same order.
    switch (m) {
    case 0: *q = QUATERNION{r, a, b, c}; break;
    case 1: *q = QUATERNION{c, r, a, b}; break;
    case 2: *q = QUATERNION{b, c, r, a}; break;
    default: *q = QUATERNION{a, b, c, r}; break;
    }
}

// Frame k's record: groups of twelve words; lane L in group L / 4 at position L mod 4, its
// components at words p, p + 4 and p + 8.
inline const uint16_t* FrameRecord(const ANM_CLIP* c, uint32_t frame)
{
    return Anm_ClipSamples(c) + frame * Anm_ClipGroupCount(c) * 12;
}

// Lane 6 is in group 1 at position 2, so it starts at word 12 + 2 = 14 and its components are
// words 14, 18 and 22.
inline const uint16_t* Lane(const uint16_t* record, uint32_t lane) { return record + (lane >> 2) * 12 + (lane & 3); }

void LaneRotation(const uint16_t* record, uint32_t lane, QUATERNION* q)
{
    const uint16_t* w = Lane(record, lane);
    DecodeQuat(w[0], w[4], w[8], q);
}

void LaneTranslation(const uint16_t* record, uint32_t lane, VECTOR4* v)
{
    // Signed words in steps of 1/128, so a word of 256 is 2.0 and the range is -256 to just under
    // 256.
    const uint16_t* w = Lane(record, lane);
    *v = VECTOR4{static_cast<float>(static_cast<int16_t>(w[0])) * 0.0078125f,
                 static_cast<float>(static_cast<int16_t>(w[4])) * 0.0078125f,
                 static_cast<float>(static_cast<int16_t>(w[8])) * 0.0078125f, 1.0f};
}

void SetIdentity(ANM_POSE_ENTRY* e)
{
    e->rotation = QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
    e->translation = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
}

// Reflects the transform across the plane x = 0: the sideways offset changes sign, and so do the
// rotation's y and z parts, while w and x keep theirs.
void MirrorEntry(ANM_POSE_ENTRY* e)
{
    e->rotation.y = -e->rotation.y;
    e->rotation.z = -e->rotation.z;
    e->translation.x = -e->translation.x;
}

inline const int16_t* RootRecord(const ANM_CLIP* c, uint32_t frame)
{
    // The record size is in bytes and the track is addressed in 16-bit words, hence the halving.
    return Anm_ClipRoot(c) + frame * (Anm_ClipRootRecordSize(c) / 2);
}

// A frame record's lanes decoded four at a time (a group holds component k of its four lanes at
// words 4k..4k+3): the same single-precision steps as DecodeQuat and LaneTranslation, so the
// same bits. Rotation lanes land in rot's blocks lane for lane (lanes of the last block past the
// rotations hold whatever the record's words there give), translation lanes in tra[0..T).
struct DECODED_FRAME {
    // Both arrays have room for the 64 tracks that a 64-bit track mask can name.
    QUAT_LANES4 rot[16];
    VECTOR4 tra[64];
};

inline __m128i High16x4(const uint16_t* w)
{
    // Each word goes to the upper half of a 32-bit lane above zeros, so an arithmetic right shift
    // by 16 sign-extends it. The load takes eight bytes and needs no alignment.
    return _mm_unpacklo_epi16(_mm_setzero_si128(), _mm_loadl_epi64(reinterpret_cast<const __m128i*>(w)));
}

// The shift by 1 pushes out the index bit, after which the shift by 17 gives the same value as
// Sext15.
inline __m128 Sext15x4(const uint16_t* w) { return _mm_cvtepi32_ps(_mm_srai_epi32(_mm_slli_epi32(High16x4(w), 1), 17)); }

inline __m128 Sext16x4(const uint16_t* w) { return _mm_cvtepi32_ps(_mm_srai_epi32(High16x4(w), 16)); }

inline __m128 Pick(__m128 mask, __m128 yes, __m128 no) { return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no)); }

void DecodeFrameRecord(const uint16_t* record, uint32_t rotations, uint32_t translations, DECODED_FRAME* out)
{
    const uint32_t lanes = rotations + translations;
    // s x 23 stays below 2^24, so (s x 23) / 2^19 as integer product, conversion and division is
    // exactly float(s) x (23 / 2^19).
    const __m128 rotScale = _mm_set1_ps(23.0f / 524288.0f), traScale = _mm_set1_ps(0.0078125f);
    const __m128 one = _mm_set1_ps(1.0f), zero = _mm_setzero_ps();
    for (uint32_t g = 0; g * 4 < lanes; ++g) {
        const uint16_t* w = record + g * 12;
        const uint32_t first = g * 4;
        // A group may hold both kinds, so the two branches are not exclusive. With 6 rotations and
        // 3 translations, group 1 has rotations 4 and 5 followed by translations 0 and 1, and
        // group 2 starts with translation 2.
        if (first < rotations) {
            const __m128 a = _mm_mul_ps(Sext15x4(w), rotScale);
            const __m128 b = _mm_mul_ps(Sext15x4(w + 4), rotScale);
            const __m128 c = _mm_mul_ps(Sext15x4(w + 8), rotScale);
            const __m128 sum = _mm_add_ps(_mm_add_ps(_mm_mul_ps(a, a), _mm_mul_ps(b, b)), _mm_mul_ps(c, c));
            const __m128 rest = _mm_sub_ps(one, sum);
            // The comparison mask turns a negative or NaN remainder into 0 before the root, as the
            // scalar decoder's test does.
            const __m128 r = _mm_sqrt_ps(_mm_and_ps(rest, _mm_cmpgt_ps(rest, zero)));
            // The left-out component's place, from the top bits of the first two words:
            // 0 (r a b c), 1 (c r a b), 2 (b c r a), 3 (a b c r), that is (r a b c) turned by
            // one place for the low bit and by two more for the high one.
            const __m128 hi = _mm_castsi128_ps(_mm_srai_epi32(High16x4(w), 31));
            const __m128 lo = _mm_castsi128_ps(_mm_srai_epi32(High16x4(w + 4), 31));
            // For index 3, lo makes p0 to p3 hold c, r, a, b; hi then starts two places further
            // on, so w is p2 = a, x is p3 = b, y is p0 = c and z is p1 = r.
            const __m128 p0 = Pick(lo, c, r), p1 = Pick(lo, r, a), p2 = Pick(lo, a, b), p3 = Pick(lo, b, c);
            QUAT_LANES4* q = &out->rot[g];
            _mm_store_ps(q->w, Pick(hi, p2, p0));
            _mm_store_ps(q->x, Pick(hi, p3, p1));
            _mm_store_ps(q->y, Pick(hi, p0, p2));
            _mm_store_ps(q->z, Pick(hi, p1, p3));
        }
        if (first + 4 > rotations) {
            const __m128 x = _mm_mul_ps(Sext16x4(w), traScale);
            const __m128 y = _mm_mul_ps(Sext16x4(w + 4), traScale);
            const __m128 z = _mm_mul_ps(Sext16x4(w + 8), traScale);
            alignas(16) float fx[4], fy[4], fz[4];
            _mm_store_ps(fx, x);
            _mm_store_ps(fy, y);
            _mm_store_ps(fz, z);
            // In a mixed group the rotation lanes are stepped over: with 6 rotations, group 1
            // starts at k = 2, which lands in tra[0]. The bound on lanes leaves out the padding of
            // the last group.
            for (uint32_t k = first < rotations ? rotations - first : 0; k < 4 && first + k < lanes; ++k)
                out->tra[first + k - rotations] = VECTOR4{fx[k], fy[k], fz[k], 1.0f};
        }
    }
}

// Bit k (below 64) of a mask held as two 32-bit halves.
inline uint32_t Bit(const uint32_t (&halves)[2], uint32_t k) { return (halves[k >> 5] >> (k & 31)) & 1u; }

inline QUATERNION LaneQuat(const QUAT_LANES4* blocks, uint32_t lane)
{
    const QUAT_LANES4& b = blocks[lane >> 2];
    const uint32_t k = lane & 3;
    return QUATERNION{b.w[k], b.x[k], b.y[k], b.z[k]};
}

// Blocks back to one quaternion a lane.
void LanesToQuats(const QUAT_LANES4* blocks, uint32_t count, QUATERNION* out)
{
    // Whole blocks are written, so out needs room for count rounded up to a multiple of four (6
    // lanes write 8 quaternions) and must be 16-byte aligned for the stores.
    for (uint32_t g = 0; g * 4 < count; ++g) {
        __m128 w = _mm_load_ps(blocks[g].w), x = _mm_load_ps(blocks[g].x), y = _mm_load_ps(blocks[g].y),
               z = _mm_load_ps(blocks[g].z);
        // After the transpose each register holds one lane's w, x, y and z instead of one
        // component of four lanes.
        _MM_TRANSPOSE4_PS(w, x, y, z);
        _mm_store_ps(&out[4 * g].w, w);
        _mm_store_ps(&out[4 * g + 1].w, x);
        _mm_store_ps(&out[4 * g + 2].w, y);
        _mm_store_ps(&out[4 * g + 3].w, z);
    }
}

// A shape entry uses the pose entry's memory as up to eight byte pairs of weight and id, ended
// early by a weight of 0. These views are how that form is reached.
inline uint8_t* Bytes(ANM_POSE_ENTRY* e) { return reinterpret_cast<uint8_t*>(e); }
inline const uint8_t* Bytes(const ANM_POSE_ENTRY* e) { return reinterpret_cast<const uint8_t*>(e); }

}  // namespace

const ANM_JOINT_MAP* Anm_IdentityJointMap() { return &kMaps.identity; }
const ANM_JOINT_MAP* Anm_PlayerJointMap() { return &kMaps.player; }

// ---- Root track ----

int32_t Anm_SampleClipRoot(const ANM_CLIP* clip, float t, ANM_ROOT_SAMPLE* out)
{
    const FRAMES f = FramesAt(clip, t);
    const int16_t* a = RootRecord(clip, f.a);
    // The fourth word of a root record is read only when the clip has a root angle; otherwise the
    // angle is 0.
    const bool angle = (clip->flags & ANM_CLIP_NO_ROOT_ANGLE) == 0;
    int32_t result = 0;
    if (f.a == f.b) {
        // Positions are stored in eighths of a unit. out->time is left unset here, so callers that
        // need it must fill it in.
        out->x = static_cast<float>(a[0]) * 0.125f;
        out->y = static_cast<float>(a[1]) * 0.125f;
        out->z = static_cast<float>(a[2]) * 0.125f;
        if (angle) result = a[3] * 8;
    } else {
        const int16_t* b = RootRecord(clip, f.b);
        const float u = f.u;
        auto lerp = [u](int16_t p, int16_t q) {
            const float fp = static_cast<float>(p);
            return fp + (static_cast<float>(q) - fp) * u;
        };
        out->x = lerp(a[0], b[0]) * 0.125f;
        out->y = lerp(a[1], b[1]) * 0.125f;
        out->z = lerp(a[2], b[2]) * 0.125f;
        // The stored counts are interpolated and rounded before the scaling, so results are
        // multiples of 8: 100 and 110 at u 0.5 give 105, then 840.
        if (angle) result = Math_RoundToInt(lerp(a[3], b[3])) * 8;
    }
    if (Mirrored(clip)) {
        out->x = -out->x;
        result = -result;
    }
    out->angle = result;
    return result;
}

int32_t Anm_GetClipRootAngle(const ANM_CLIP* clip, float t)
{
    ANM_ROOT_SAMPLE s;
    return Anm_SampleClipRoot(clip, t, &s);
}

// The height alone, as Anm_SampleClipRoot finds it (mirroring leaves it as it is).
float Anm_GetClipRootHeight(const ANM_CLIP* clip, float t)
{
    const FRAMES f = FramesAt(clip, t);
    const float a = static_cast<float>(RootRecord(clip, f.a)[1]);
    if (f.a == f.b) return a * 0.125f;
    const float b = static_cast<float>(RootRecord(clip, f.b)[1]);
    return (a + (b - a) * f.u) * 0.125f;
}

void Anm_SampleClipRootTimed(const ANM_CLIP* clip, ANM_ROOT_SAMPLE* out, float t)
{
    Anm_SampleClipRoot(clip, t, out);
    out->time = t;
}

void Anm_GetClipRootDelta(const ANM_CLIP* clip, ANM_ROOT_SAMPLE* out, float t0, float t1)
{
    // The start sample is kept apart because out must hold the sample at t1 when Anm_RootDeltaFrom
    // subtracts from it.
    ANM_ROOT_SAMPLE a;
    Anm_SampleClipRoot(clip, t0, &a);
    Anm_SampleClipRoot(clip, t1, out);
    Anm_RootDeltaFrom(&a, out, t0, t1);
}

void Anm_RootDeltaFrom(const ANM_ROOT_SAMPLE* from, ANM_ROOT_SAMPLE* out, float t0, float t1)
{
    // Expects out to hold the sample at t1 already. y is passed over and stays the height at t1,
    // which playback relies on when it treats y as a height. The time is negative when t1 lies
    // before t0.
    out->x -= from->x;
    out->z -= from->z;
    out->angle -= from->angle;
    out->time = t1 - t0;
}

// ---- Poses ----

void Anm_SampleClipPose(const ANM_CLIP* clip, const ANM_JOINT_MAP* map, float t, uint64_t mask, ANM_POSE* out)
{
    map = MapOr(map);
    const FRAMES f = FramesAt(clip, t);
    const bool mirrored = Mirrored(clip);
    const uint32_t n = Anm_ClipEntryCount(clip);
    // Both frames' lanes decoded once, four at a time; the entries then only interpolate.
    const uint32_t rotations = Anm_ClipRotationCount(clip), translations = Anm_ClipTranslationCount(clip);
    DECODED_FRAME da, db;
    DecodeFrameRecord(FrameRecord(clip, f.a), rotations, translations, &da);
    // A held frame is decoded once and interpolated with itself.
    const DECODED_FRAME* pb = &da;
    if (f.b != f.a) {
        DecodeFrameRecord(FrameRecord(clip, f.b), rotations, translations, &db);
        pb = &db;
    }
    // Each entry's tracks, target and whether the mask takes it, found once (bit tests on 32-bit
    // halves: a 64-bit shift by a variable count is a branch on this processor).
    const uint32_t rw[2] = {static_cast<uint32_t>(clip->rotationMask), static_cast<uint32_t>(clip->rotationMask >> 32)};
    const uint32_t tw[2] = {static_cast<uint32_t>(clip->translationMask),
                            static_cast<uint32_t>(clip->translationMask >> 32)};
    const uint32_t mw[2] = {static_cast<uint32_t>(mask), static_cast<uint32_t>(mask >> 32)};
    enum : uint8_t { HAS_R = 1, HAS_T = 2, WRITTEN = 4 };
    uint8_t targets[64], what[64];
    uint32_t count = 0, stored = 0;
    for (uint32_t i = 0; i < n; ++i) {
        // The mask is tested on the target, not on the clip's own entry, so for a mirrored clip it
        // selects the side that is written.
        const uint32_t target = Target(map->entry[i], mirrored);
        const uint32_t r = Bit(rw, i), w = Bit(mw, target);
        targets[i] = static_cast<uint8_t>(target);
        what[i] = static_cast<uint8_t>(r * HAS_R + Bit(tw, i) * HAS_T + w * WRITTEN);
        stored += r;
        count += r & w;
    }
    // The rotations written are slerped together, four at a time (the engine slerp's bits): as
    // decoded when the mask takes every one (the usual case), gathered otherwise.
    alignas(16) QUATERNION qa[64];
    // Equal counts mean the mask drops no stored rotation, so whole blocks are slerped in place.
    // Six rotations make (6 + 3) / 4 = 2 blocks, whose two spare lanes are computed but not used.
    // da.rot holds results, no longer frame data, after this.
    if (count == stored) {
        Math_QuatLanesSlerpNormalize(da.rot, da.rot, pb->rot, static_cast<int32_t>((stored + 3) / 4), f.u);
        LanesToQuats(da.rot, stored, qa);
    } else {
        QUATERNION qb[64];
        count = 0;
        for (uint32_t i = 0, rl = 0; i < n; ++i) {
            if ((what[i] & HAS_R) == 0) continue;
            if ((what[i] & WRITTEN) != 0) {
                qa[count] = LaneQuat(da.rot, rl);
                qb[count] = LaneQuat(pb->rot, rl);
                ++count;
            }
            // Counts the unwritten rotations too, since their lanes are still in the record;
            // otherwise every later entry would read its neighbour's lane.
            ++rl;
        }
        Math_QuatsSlerpNormalize(qa, qa, qb, static_cast<int32_t>(count), f.u);
    }
    uint32_t tl = 0, slerped = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t k = what[i];
        if ((k & WRITTEN) != 0) {
            ANM_POSE_ENTRY* e = &out->entry[targets[i]];
            if ((k & HAS_R) != 0) {
                // qa holds the written rotations in entry order on both paths above, so a running
                // index is enough.
                e->rotation = qa[slerped++];
            } else {
                // An entry the mask takes but the clip has no rotation for is reset, so nothing of
                // the previous pose stays in it.
                e->rotation = QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
            }
            if ((k & HAS_T) != 0) {
                Math_Vec4LerpFrom(&e->translation, &da.tra[tl], &pb->tra[tl], f.u);
                e->translation.w = 1.0f;
            } else {
                e->translation = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
            }
            if (mirrored) MirrorEntry(e);
        }
        // Like the rotation lanes, translation lanes advance whether or not the entry is written.
        tl += (k & HAS_T) != 0 ? 1 : 0;
    }
    // Shape channels: map entries N, N + 1, ... while mask bits at and above N remain; the walk
    // ends at the map's last entry whatever bits no entry reaches.
    uint64_t remaining = n < 64 ? mask & ~((1ull << n) - 1) : 0;
    const uint32_t shapes = Anm_ClipShapeCount(clip);
    float time = clip->timeScale * ClampTime(t);
    // Capped at the duration, and a NaN from the scale lands there too: the curve search in
    // Anm_DecodeShapeCurve stops only at an entry at or past the time.
    if (!(time <= clip->duration)) time = clip->duration;
    for (uint32_t j = 0; remaining != 0 && n + j < ANM_POSE_MAX; ++j) {
        const uint32_t target = Target(map->entry[n + j], mirrored);
        const uint64_t bit = 1ull << target;
        const bool set = (remaining & bit) != 0;
        // Clearing the bit lets the loop end as soon as the mask is used up, and makes a second
        // map entry with the same target do nothing.
        remaining &= ~bit;
        if (!set) continue;
        // A map entry beyond the clip's curves gives null and its target is zeroed, an empty pair
        // list, so an older shape does not linger.
        const ANM_SHAPE_CURVE* curve = j < shapes ? Anm_ClipShapeCurve(clip, j) : nullptr;
        if (curve != nullptr)
            Anm_DecodeShapeCurve(curve, &out->entry[target], time);
        else
            std::memset(&out->entry[target], 0, sizeof(ANM_POSE_ENTRY));
    }
}

void Anm_DecodeShapeCurve(const ANM_SHAPE_CURVE* curve, ANM_POSE_ENTRY* entry, float time)
{
    uint8_t* out = Bytes(entry);
    std::memset(out, 0, sizeof(ANM_POSE_ENTRY));
    const int32_t b = Anm_ShapeTicks(time);
    // Finds the pair of entries p and p + 1 around the time. There is no count to bound the
    // search: the curve must have an entry after the first whose time is at or past the one asked
    // for.
    uint32_t p = 0;
    while (Anm_ShapeEntryTime(curve[p + 1]) < b) ++p;
    const uint32_t idp = Anm_ShapeEntryId(curve[p]), idq = Anm_ShapeEntryId(curve[p + 1]);
    // The same shape on both sides needs no mixing and gets the full weight of 255.
    if (idp == idq) {
        out[0] = 255;
        out[1] = static_cast<uint8_t>(idp);
        return;
    }
    const int32_t tp = Anm_ShapeEntryTime(curve[p]), tq = Anm_ShapeEntryTime(curve[p + 1]);
    int64_t w;
    if (tq <= tp)
        w = b >= tq ? 255 : 0;  // entries out of order: no span to divide by
    else if (const int32_t into = b - tp; into > -8421504 && into < 8421504)
        w = into * 255 / (tq - tp);  // the product fits: no 64-bit division call
    else
        w = static_cast<int64_t>(b - tp) * 255 / (tq - tp);
    if (w < 0) w = 0;
    if (w > 255) w = 255;
    // The heavier pair goes first and the two weights add up to 255. With w = 64 the list is 191
    // of the earlier id, then 64 of the later; with w = 200 it is 200 of the later, then 55 of the
    // earlier.
    const uint8_t first = static_cast<uint8_t>(w >= 128 ? w : 255 - w);
    const uint8_t firstId = static_cast<uint8_t>(w >= 128 ? idq : idp);
    const uint8_t second = static_cast<uint8_t>(255 - first);
    const uint8_t secondId = static_cast<uint8_t>(w >= 128 ? idp : idq);
    out[0] = first;
    out[1] = firstId;
    // A weight of 0 would end the list anyway, so the rest stays zeroed.
    if (second != 0) {
        out[2] = second;
        out[3] = secondId;
    }
}

void Anm_SampleClipFrame(const ANM_CLIP* clip, int32_t frame, uint64_t mask, const ANM_JOINT_MAP* map,
                         ANM_POSE* out)
{
    map = MapOr(map);
    const uint32_t frames = Anm_ClipFrameCount(clip);
    const uint32_t k = frame < 0 ? 0 : (static_cast<uint32_t>(frame) >= frames ? frames - 1 : static_cast<uint32_t>(frame));
    const bool mirrored = Mirrored(clip);
    const uint32_t n = Anm_ClipEntryCount(clip);
    const uint32_t end = n + Anm_ClipShapeCount(clip) < ANM_POSE_MAX ? n + Anm_ClipShapeCount(clip) : ANM_POSE_MAX;
    const uint16_t* record = FrameRecord(clip, k);
    // A record stores the rotation lanes first and the translation lanes right after them, so the
    // translations start at the rotation count.
    uint32_t rl = 0, tl = Anm_ClipRotationCount(clip);
    for (uint32_t i = 0; i < end; ++i) {
        const bool hasR = i < n && ((clip->rotationMask >> i) & 1u) != 0;
        const bool hasT = i < n && ((clip->translationMask >> i) & 1u) != 0;
        const ANM_JOINT_MAP_ENTRY& m = map->entry[i];
        const uint32_t target = Target(m, mirrored);
        if ((mask >> target) & 1u) {
            ANM_POSE_ENTRY* e = &out->entry[target];
            // The map's kind decides the form: transforms are reset to identity before their
            // tracks are read, shape entries are cleared without looking at a curve, and entries
            // of other kinds keep what out held.
            if (m.kind == ANM_MAP_TRANSFORM) {
                SetIdentity(e);
                if (hasR) LaneRotation(record, rl, &e->rotation);
                if (hasT) LaneTranslation(record, tl, &e->translation);
                if (mirrored) MirrorEntry(e);
            } else if (m.kind == ANM_MAP_SHAPE) {
                std::memset(e, 0, sizeof(*e));
            }
        }
        // Lanes advance for masked-out entries as well, to stay in step with the record.
        rl += hasR ? 1 : 0;
        tl += hasT ? 1 : 0;
    }
}

void Anm_MixClipFrames(const ANM_CLIP* clip, const uint8_t pairs[16], uint64_t mask, const ANM_JOINT_MAP* map,
                       ANM_POSE* out)
{
    const ANM_JOINT_MAP* m = MapOr(map);
    for (uint32_t i = 0; i < ANM_POSE_MAX; ++i)
        if (((mask >> i) & 1u) && m->entry[i].kind <= ANM_MAP_SHAPE) SetIdentity(&out->entry[i]);
    int32_t sum = 0;
    // The list is up to eight pairs of weight and frame number; the loop further down stops at the
    // first weight of 0.
    for (uint32_t p = 0; p < 8; ++p) sum += pairs[2 * p];
    // Weights over 255 leave the identity nothing; the frames then share by their weights.
    int32_t c = sum < 255 ? 255 - sum : 0;
    ANM_POSE scratch;
    for (uint32_t p = 0; p < 8 && pairs[2 * p] != 0; ++p) {
        Anm_SampleClipFrame(clip, pairs[2 * p + 1], mask, map, &scratch);
        // c is the weight blended so far, the identity's part included, so each share is taken of
        // a running total. With weights 85 and 85, c starts at 85: the first frame blends at
        // 85/170, the second at 85/255, and the identity and both frames end with a third each.
        c += pairs[2 * p];
        Anm_BlendPoses(out, &scratch, mask, map, static_cast<float>(pairs[2 * p]) / static_cast<float>(c), out);
    }
}

void Anm_BlendPoseEntry(const ANM_POSE_ENTRY* a, const ANM_POSE_ENTRY* b, float weight, ANM_POSE_ENTRY* out)
{
    QUATERNION q;
    // The slerp goes to a local first, so both input rotations are read before out is written.
    Math_QuatSlerp(&q, &a->rotation, &b->rotation, weight);
    Math_QuatNormalize(&out->rotation, &q);
    Math_Vec4LerpFrom(&out->translation, &a->translation, &b->translation, weight);
}

void Anm_BlendPoses(const ANM_POSE* a, const ANM_POSE* b, uint64_t mask, const ANM_JOINT_MAP* map, float weight,
                    ANM_POSE* out)
{
    map = MapOr(map);
    // Weights above 1 are capped and NaN becomes 0, which keeps a; a negative weight goes through
    // unchanged.
    if (weight >= 1.0f) weight = 1.0f;
    if (!(weight == weight)) weight = 0.0f;
    // The entries the mask takes, in order, found once from its 32-bit halves.
    uint8_t taken[ANM_POSE_MAX];
    uint32_t takenCount = 0;
    for (uint32_t h = 0; h < 2; ++h)
        for (uint32_t w = static_cast<uint32_t>(mask >> (32 * h)); w != 0; w &= w - 1)
            taken[takenCount++] = static_cast<uint8_t>(32 * h + static_cast<uint32_t>(__builtin_ctz(w)));
    // The transforms' rotations are slerped together, four at a time, each with the bits of
    // Anm_BlendPoseEntry; every entry is read before its own is written, so out may be a or b.
    QUATERNION qa[ANM_POSE_MAX], qb[ANM_POSE_MAX];
    uint32_t count = 0;
    for (uint32_t k = 0; k < takenCount; ++k) {
        const uint32_t i = taken[k];
        // Shape and skipped entries must stay out of the slerp, because a shape's bytes are not a
        // quaternion.
        if (map->entry[i].kind != ANM_MAP_TRANSFORM) continue;
        qa[count] = a->entry[i].rotation;
        qb[count] = b->entry[i].rotation;
        ++count;
    }
    if (count != 0) Math_QuatsSlerpNormalize(qa, qa, qb, static_cast<int32_t>(count), weight);
    uint32_t slerped = 0;
    for (uint32_t k = 0; k < takenCount; ++k) {
        const uint32_t i = taken[k];
        const uint8_t kind = map->entry[i].kind;
        if (kind == ANM_MAP_TRANSFORM) {
            Math_Vec4LerpFrom(&out->entry[i].translation, &a->entry[i].translation, &b->entry[i].translation, weight);
            // The second pass visits the transforms in the same order as the gathering pass, which
            // is what makes the running index match.
            out->entry[i].rotation = qa[slerped++];
        } else if (kind == ANM_MAP_SHAPE) {
            Anm_MergeShapePairs(&out->entry[i], &a->entry[i], &b->entry[i], weight);
        }
    }
}

void Anm_MergeShapePairs(ANM_POSE_ENTRY* out, const ANM_POSE_ENTRY* a, const ANM_POSE_ENTRY* b, float weight)
{
    // Sixteen places cover two full lists of eight with no id in common. The list is kept sorted
    // by id, so a search can stop at the first id that is not smaller.
    struct PAIR {
        uint32_t id;
        float weight;
    } merged[16];
    uint32_t count = 0;
    auto add = [&](const uint8_t* list, float share) {
        for (uint32_t p = 0; p < 8 && list[2 * p] != 0; ++p) {
            const uint32_t id = list[2 * p + 1];
            const float w = static_cast<float>(list[2 * p]) * share;
            uint32_t at = 0;
            while (at < count && merged[at].id < id) ++at;
            if (at < count && merged[at].id == id) {
                // An id present in both lists, or twice in one, becomes one entry with the summed
                // weight.
                merged[at].weight += w;
                continue;
            }
            for (uint32_t k = count; k > at; --k) merged[k] = merged[k - 1];
            merged[at] = PAIR{id, w};
            ++count;
        }
    };
    // The inputs are copied before out is cleared, since out may be a or b; Anm_BlendPoses allows
    // that.
    uint8_t la[16], lb[16];
    std::memcpy(la, Bytes(a), 16);
    std::memcpy(lb, Bytes(b), 16);
    add(la, 1.0f - weight);
    add(lb, weight);
    uint8_t* o = Bytes(out);
    std::memset(o, 0, sizeof(ANM_POSE_ENTRY));
    int32_t total = 0;
    // Takes the heaviest entry each time until eight are written or the bytes run out; on a tie
    // the lower id wins. Merging 255 of id 3 with 255 of id 7 at weight 0.25 leaves 191.25 and
    // 63.75, so id 3 is written first.
    for (uint32_t n = 0; n < 8 && count > 0; ++n) {
        uint32_t best = 0;
        for (uint32_t k = 1; k < count; ++k)
            if (merged[k].weight > merged[best].weight) best = k;
        const float rounded = merged[best].weight + 0.5f;
        int32_t w = rounded >= 1.0f ? Math_FloatToInt(rounded) : 0;
        // Rounding could push the sum over 255, so the last weight gets what is left.
        if (w > 255 - total) w = 255 - total;
        // The remaining entries are no heavier than this one, so they are dropped together.
        if (w <= 0) break;
        total += w;
        o[2 * n] = static_cast<uint8_t>(w);
        o[2 * n + 1] = static_cast<uint8_t>(merged[best].id);
        for (uint32_t k = best; k + 1 < count; ++k) merged[k] = merged[k + 1];
        --count;
    }
}

// ---- Packed joint records ----

const ANM_PACKED_JOINT* Anm_GetPackedJointRecord(const ANM_CLIP* clip, uint32_t entry)
{
    const ANM_PACKED_JOINT* p = Anm_ClipPacked(clip);
    if (p == nullptr) return nullptr;
    const uint32_t n = Anm_ClipEntryCount(clip);
    if (entry >= n) entry = n > 0 ? n - 1 : 0;
    // Records are stored entry by entry with one per frame: at 40 frames, entry 3 starts at record
    // 120. An entry number past the end gives the last entry's records.
    return p + entry * Anm_ClipFrameCount(clip);
}

void Anm_SampleClipJoint(const ANM_CLIP* clip, uint32_t entry, float t, ANM_JOINT_SAMPLE* out)
{
    const ANM_PACKED_JOINT* records = Anm_GetPackedJointRecord(clip, entry);
    // A clip without packed records gives an identity joint that does not move.
    if (records == nullptr) {
        out->rotation = QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
        out->translation = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
        out->rate = QUATERNION{0.0f, 0.0f, 0.0f, 0.0f};
        return;
    }
    const FRAMES f = FramesAt(clip, t);
    ANM_POSE_ENTRY a, b;
    Anm_UnpackJoint(&records[f.a], &a);
    Anm_UnpackJoint(&records[f.b], &b);
    QUATERNION& qa = a.rotation;
    QUATERNION& qb = b.rotation;
    // A quaternion and its negative are the same rotation. Without the flip the difference below
    // would measure the long way round and give a large false rate.
    if (qa.w * qb.w + qa.x * qb.x + qa.y * qb.y + qa.z * qb.z < 0.0f) qb = QUATERNION{-qb.w, -qb.x, -qb.y, -qb.z};
    // Frames per unit of the time passed in, so the rate is the change of each component per that
    // unit. On a held frame both samples are equal and the rate is 0.
    const float k = static_cast<float>(Anm_ClipRate(clip)) * clip->timeScale;
    out->rate = QUATERNION{(qb.w - qa.w) * k, (qb.x - qa.x) * k, (qb.y - qa.y) * k, (qb.z - qa.z) * k};
    const bool mirrored = Mirrored(clip);
    if (mirrored) {
        // The rate gets the same sign changes that MirrorEntry applies to the rotation.
        out->rate.y = -out->rate.y;
        out->rate.z = -out->rate.z;
    }
    ANM_POSE_ENTRY e;
    Math_QuatSlerp(&e.rotation, &qa, &qb, f.u);
    Math_Vec4LerpFrom(&e.translation, &a.translation, &b.translation, f.u);
    e.translation.w = 1.0f;
    if (mirrored) MirrorEntry(&e);
    out->rotation = e.rotation;
    out->translation = e.translation;
}

void Anm_PackJoint(const ANM_POSE_ENTRY* entry, ANM_PACKED_JOINT* out)
{
    const float v[4] = {entry->rotation.w, entry->rotation.x, entry->rotation.y, entry->rotation.z};
    // Finds the component with the largest magnitude, the one left out; on a tie the first stays.
    // In a unit quaternion each of the others is then at most about 0.7071.
    uint32_t m = 0;
    float best = v[0] < 0.0f ? -v[0] : v[0];
    for (uint32_t i = 1; i < 4; ++i) {
        const float a = v[i] < 0.0f ? -v[i] : v[i];
        if (a > best) {
            best = a;
            m = i;
        }
    }
    // The decoder takes the non-negative root for the left-out component, so a negative one means
    // storing the negated quaternion, which is the same rotation.
    const bool negate = v[m] < 0.0f;
    for (uint32_t i = 0; i < 3; ++i) {
        float c = v[(m + 1 + i) & 3];
        if (negate) c = -c;
        int32_t s = Math_FloatToInt(c * kPackScale);
        // For a unit quaternion the counts stay within about 16119, so the limits matter only for
        // input that is not normalised; without them a large value would wrap into the other sign.
        if (s > 16383) s = 16383;
        if (s < -16384) s = -16384;
        out->rotation[i] = static_cast<uint16_t>(s & 0x7FFF);
    }
    // The index goes into the top bits that the mask above left clear, split the way DecodeQuat
    // reads it: index 2 sets the bit in word 0 alone.
    out->rotation[0] |= static_cast<uint16_t>((m >> 1) << 15);
    out->rotation[1] |= static_cast<uint16_t>((m & 1u) << 15);
    const float t[3] = {entry->translation.x, entry->translation.y, entry->translation.z};
    for (uint32_t i = 0; i < 3; ++i) {
        // Sixteenths of a unit, limited to -2048 up to 2047.9375. This is coarser than the 1/128
        // steps of the clip's own translation lanes.
        int32_t s = Math_RoundToInt(t[i] * 16.0f);
        if (s > 32767) s = 32767;
        if (s < -32768) s = -32768;
        out->translation[i] = static_cast<int16_t>(s);
    }
}

void Anm_PackPoseEntry(const ANM_POSE_ENTRY* entry, ANM_PACKED_JOINT* out, uint8_t kind)
{
    // Entries that are not transforms are copied as raw bytes up to the record's size, so shape
    // pairs beyond that are lost. Unpacking must use the same kind.
    if (kind == ANM_MAP_TRANSFORM)
        Anm_PackJoint(entry, out);
    else
        std::memcpy(out, entry, sizeof(ANM_PACKED_JOINT));
}

void Anm_PackPose(const ANM_POSE* pose, ANM_PACKED_JOINT* out, uint32_t count, const ANM_JOINT_MAP* map)
{
    map = MapOr(map);
    if (count > ANM_POSE_MAX) count = ANM_POSE_MAX;
    for (uint32_t i = 0; i < count; ++i) Anm_PackPoseEntry(&pose->entry[i], &out[i], map->entry[i].kind);
}

void Anm_UnpackJoint(const ANM_PACKED_JOINT* record, ANM_POSE_ENTRY* out)
{
    DecodeQuat(record->rotation[0], record->rotation[1], record->rotation[2], &out->rotation);
    out->translation = VECTOR4{static_cast<float>(record->translation[0]) * 0.0625f,
                               static_cast<float>(record->translation[1]) * 0.0625f,
                               static_cast<float>(record->translation[2]) * 0.0625f, 1.0f};
}

void Anm_UnpackPoseEntry(ANM_POSE_ENTRY* out, const ANM_PACKED_JOINT* record, uint8_t kind)
{
    if (kind == ANM_MAP_TRANSFORM) {
        Anm_UnpackJoint(record, out);
        return;
    }
    // The record is smaller than the entry; zeros in the rest end the pair list where the copied
    // bytes stop.
    std::memset(out, 0, sizeof(*out));
    std::memcpy(out, record, sizeof(ANM_PACKED_JOINT));
}

void Anm_UnpackPose(ANM_POSE* out, const ANM_PACKED_JOINT* records, uint32_t count, const ANM_JOINT_MAP* map)
{
    map = MapOr(map);
    if (count > ANM_POSE_MAX) count = ANM_POSE_MAX;
    for (uint32_t i = 0; i < count; ++i) Anm_UnpackPoseEntry(&out->entry[i], &records[i], map->entry[i].kind);
}

// ---- Tokens ----

const ANM_TOKEN* Anm_FirstClipToken(const ANM_CLIP* clip)
{
    const ANM_TOKEN* t = clip != nullptr ? Anm_ClipTokens(clip) : nullptr;
    // A list that starts with the end marker is empty and gives null, the same as a null clip.
    return t != nullptr && t->type != ANM_TOKEN_END ? t : nullptr;
}

const ANM_TOKEN* Anm_NextClipToken(const ANM_TOKEN* token)
{
    // Tokens lie one after another up to an end marker, so the next one can be looked at without a
    // count. The marker itself is not returned.
    if (token == nullptr || token->type == ANM_TOKEN_END) return nullptr;
    return token[1].type != ANM_TOKEN_END ? token + 1 : nullptr;
}

const ANM_TOKEN* Anm_PrevClipToken(const ANM_CLIP* clip, const ANM_TOKEN* token)
{
    const ANM_TOKEN* first = Anm_FirstClipToken(clip);
    // The token must belong to this clip's list, since its address is compared with the first
    // one's; the first token has none before it.
    if (first == nullptr || token == nullptr || token <= first) return nullptr;
    return token - 1;
}

const ANM_TOKEN* Anm_FirstClipTokenAfter(const ANM_CLIP* clip, float t)
{
    // Lets a search from the very start include tokens at time 0, which the strict comparison
    // would pass over.
    if (t == 0.0f) t = -1.0f;
    for (const ANM_TOKEN* k = Anm_FirstClipToken(clip); k != nullptr; k = Anm_NextClipToken(k))
        if (k->time > t) return k;
    return nullptr;
}

const ANM_TOKEN* Anm_LastClipTokenBefore(const ANM_CLIP* clip, float t)
{
    // The counterpart at the end: a search from the duration includes tokens placed exactly there.
    if (clip != nullptr && t == clip->duration) t += 1.0f;
    const ANM_TOKEN* last = nullptr;
    for (const ANM_TOKEN* k = Anm_FirstClipToken(clip); k != nullptr; k = Anm_NextClipToken(k))
        if (k->time < t) last = k;
    return last;
}

const ANM_TOKEN* Anm_FindClipToken(const ANM_CLIP* clip, int32_t type)
{
    for (const ANM_TOKEN* k = Anm_FirstClipToken(clip); k != nullptr; k = Anm_NextClipToken(k))
        if (k->type == type) return k;
    return nullptr;
}

const ANM_TOKEN* Anm_FindNextClipToken(int32_t type, const ANM_TOKEN* token)
{
    // Starts behind the given token, so passing each result back in visits every token of the type
    // once.
    for (const ANM_TOKEN* k = Anm_NextClipToken(token); k != nullptr; k = Anm_NextClipToken(k))
        if (k->type == type) return k;
    return nullptr;
}

float Anm_EvalWindowRamp(float time, float value, float t0, float t1, float t2)
{
    // Comparisons written so that a NaN anywhere falls to the plain value.
    if (!(t2 > t0) || !(time == time)) return value;
    // A peak that is NaN or outside the window moves to the middle, which also keeps both divisors
    // below above zero.
    if (!(t1 > t0 && t1 < t2)) t1 = 0.5f * (t0 + t2);
    // Outside the window the share stays 0. With a value of 10 and times 0, 1 and 3, time 0.5
    // gives 5 on the way up, time 1 gives 10 and time 2 gives 5 on the way down.
    float share = 0.0f;
    if (time > t0 && time <= t1) {
        share = (time - t0) / (t1 - t0);
    } else if (time > t1 && time < t2) {
        share = (t2 - time) / (t2 - t1);
    }
    return value * share;
}

// ---- Matrices ----

void Anm_BuildPoseMatrices(MATRIX4* out, const ANM_POSE* pose, uint32_t count)
{
    if (count > ANM_POSE_MAX) count = ANM_POSE_MAX;
    // No joint map is consulted: each entry is read as a rotation and translation, and its matrix
    // is built alone, without applying a parent's.
    for (uint32_t i = 0; i < count; ++i) {
        Math_QuatsToMatrices(&pose->entry[i].rotation, 1, &out[i]);
        Math_MatrixSetTranslation(&out[i], &pose->entry[i].translation);
    }
}
