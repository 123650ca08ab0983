#include "basketball/code/ai/predictor.h"
#include "basketball/code/courtrecorder.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/actormotion.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <emmintrin.h>
#include <limits>

#include "common/code/animation/actor.h"
#include "common/code/helpers/helpers.h"
#include "basketball/code/modelactor.h"
#include "basketball/code/mopboy.h"
#include "basketball/code/refereemodel.h"
#include "basketball/code/coach.h"
#include "common/code/animation/anmsample.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmpasses.h"
#include "basketball/code/ai/anmupdate.h"
#include "basketball/code/ai/limbplant.h"
#include "basketball/code/ai/limbtarget.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/collision.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/locomotion.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/playermodel.h"
#include "basketball/code/prop.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/mathutil.h"
#include "common/code/animation/anmsample.h"

namespace {

constexpr float kMinPoseStep = 0.001f;  // s: the pose pass never divides by less
constexpr float kNudgeLimit = 200.0f;   // cm per axis and call
constexpr float kStrideFacingSpeedSq = 45.72f;  // a squared root speed below it: the facing gives the direction
constexpr float kPredictLimit = 1.0f;   // s

enum : uint32_t {
    STATUS_INACTIVE = 0x1,
    STATUS_BENCH_SHOWN = 0x4,
};

// An actor's root is the rotation about y by his facing under his position, a player's axes
// scaled by his height: a function of these alone, compared bitwise.
struct ROOT_PLACE {
    ANGLE16 facing;
    float x, y, z;
    float scale;
};

bool SamePlace(const ROOT_PLACE& a, const ROOT_PLACE& b)
{
    return a.facing == b.facing && Math_SameBits(a.x, b.x) && Math_SameBits(a.y, b.y) && Math_SameBits(a.z, b.z) &&
           Math_SameBits(a.scale, b.scale);
}

// The world matrices last built for a record's actor and what they were built from. Building is
// a function of the root and the pose alone, so while both are as they were and nothing wrote the
// buffer since, the joints are already the product (most actors stand still most frames). valid
// goes with any write through the actor's buffer accessors.
struct BUILT_JOINTS {
    int32_t valid;
    const MATRIX4* at;  // the buffer built into
    // The pose the entries were last taken from or found equal to, and its stamp then (0: none):
    // while the pose keeps that stamp they are still its entries.
    const ANM_POSE* pose;
    uint64_t poseStamp;
    ROOT_PLACE place;  // what the root was made from: the same place makes the same root
    MATRIX4 root;
    ANM_POSE_ENTRY entry[SKELETON_BONES];
    MATRIX4 joints[SKELETON_BONES];
};

// The local matrices of the sampled joints are a function of their pose entries alone.
struct BUILT_LOCALS {
    int32_t valid;
    // The entries are those of the record's built world joints, so a pose just found or made there
    // is this one without reading it again (most actors keep their pose from frame to frame).
    int32_t asBuilt;
    // The actor's local joints at `at` hold these joints: nothing wrote them since they were put there.
    int32_t inPlace;
    const MATRIX4* at;
    ANM_POSE_ENTRY entry[ACTOR_SAMPLED_JOINTS];
    MATRIX4 joints[ACTOR_SAMPLED_JOINTS];
};
static_assert(static_cast<int32_t>(ACTOR_SAMPLED_JOINTS) <= static_cast<int32_t>(SKELETON_BONES));

// What an actor's last pose was made from and what it gave. Posing is a function of these alone,
// so a pose asked for again after steps that changed none of them is the one already made. Right
// after a pose the record's built joints hold the same entries and joints, so the note reads them
// there (shared) and takes its own copy only when they are about to be built anew.
struct POSE_INPUTS {
    const ANM_POSE* pose;
    float x, y, z;
    ANGLE16 facing;
    const BUILT_JOINTS* shared;
    ANM_POSE_ENTRY entry[SKELETON_BONES];
    MATRIX4 joints[ACTOR_JOINT_COUNT];
};
static_assert(sizeof(POSE_INPUTS::joints) == sizeof(BUILT_JOINTS::joints));

struct ROOT_TURN {
    int32_t known;
    ANGLE16 facing;
    float sine, cosine;
};

struct MOTION_STATE {
    MOTION_RECORD records[MOTION_RECORD_CAPACITY];
    BUILT_JOINTS built[MOTION_RECORD_CAPACITY];
    BUILT_LOCALS locals[MOTION_RECORD_CAPACITY];
    POSE_INPUTS* noted[MOTION_RECORD_CAPACITY];  // the note of the record's actor being moved
    // The actor's world or local joints were lent to a caller that keeps the pointer: what the pass
    // left there is never trusted again while the record is his.
    uint8_t lentWorld[MOTION_RECORD_CAPACITY];
    uint8_t lentLocal[MOTION_RECORD_CAPACITY];
    const ANM_CLIP* referenceClip;
    // The sine and cosine of the facing the record's actor was last posed at: most actors keep
    // their facing from pose to pose, and the pair is a function of the facing alone, so an entry
    // never goes stale. Side by side, so the walk reads a line for four actors.
    ROOT_TURN turns[MOTION_RECORD_CAPACITY];
};

MOTION_STATE g_motion;
// Clear from the frame's first save of the previous block until an actor is placed: the placed
// flags all stand at 0 then (the save clears them, and only Motion_MarkPlaced sets one), so the
// second save has nobody to walk for. Set whenever the records are made again.
bool g_placedSincePrevious = true;

// A record's world joints take a new stamp with every write the pass is told of, from a count that
// never goes back (not even with the pass set up again), so a stamp seen again means no such write
// came between. A lent buffer's stamp is never trusted.
uint64_t g_jointStampCount;
uint64_t g_jointStamp[MOTION_RECORD_CAPACITY];

void StampWorldJoints(ptrdiff_t index)
{
    g_jointStamp[index] = ++g_jointStampCount;
    Actor_NotePlaceWritten();
}

const VECTOR4 kOrigin = {0.0f, 0.0f, 0.0f, 1.0f};

// Byte for byte, sixteen at a time: the records compared here are whole matrices and pose
// entries, and the library call costs more than the compare for blocks this size.
template <size_t Bytes>
bool SameBytes(const void* a, const void* b)
{
    static_assert(Bytes % 16 == 0);
    const auto* p = static_cast<const unsigned char*>(a);
    const auto* q = static_cast<const unsigned char*>(b);
    size_t i = 0;
    for (; i + 64 <= Bytes; i += 64) {
        const __m128i d0 = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + i)));
        const __m128i d1 = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 16)),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + i + 16)));
        const __m128i d2 = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 32)),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + i + 32)));
        const __m128i d3 = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 48)),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + i + 48)));
        const __m128i d = _mm_or_si128(_mm_or_si128(d0, d1), _mm_or_si128(d2, d3));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(d, _mm_setzero_si128())) != 0xFFFF) return false;
    }
    for (; i < Bytes; i += 16) {
        const __m128i d = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)),
                                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + i)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(d, _mm_setzero_si128())) != 0xFFFF) return false;
    }
    return true;
}

ptrdiff_t RecordIndex(const COURT_ACTOR* actor)
{
    const ptrdiff_t index = actor->motion != nullptr ? actor->motion - g_motion.records : -1;
    return index >= 0 && index < MOTION_RECORD_CAPACITY ? index : -1;
}

// The local joints lie over the world ones (a record set up that way): a write to either is a
// write to both.
bool JointsOverlap(const COURT_ACTOR* actor)
{
    const MATRIX4* joints = actor->jointMatrices;
    const MATRIX4* second = actor->secondJoints;
    return joints != nullptr && second != nullptr && second < joints + ACTOR_JOINT_COUNT && joints < second + MOP_BOY_JOINT_COUNT;
}

void MarkWorldWritten(const COURT_ACTOR* actor, ptrdiff_t index)
{
    g_motion.built[index].valid = 0;
    StampWorldJoints(index);
    if (JointsOverlap(actor)) g_motion.locals[index].inPlace = 0;
}

void MarkLocalWritten(const COURT_ACTOR* actor, ptrdiff_t index)
{
    g_motion.locals[index].inPlace = 0;
    if (JointsOverlap(actor)) {
        g_motion.built[index].valid = 0;
        StampWorldJoints(index);
    }
}

// v with its last lane 1, the other lanes' bits untouched.
inline __m128 WithUnitW(__m128 v)
{
    const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    return _mm_or_ps(_mm_and_ps(v, xyz), _mm_set_ps(1.0f, 0.0f, 0.0f, 0.0f));
}

bool IsPlayerKind(const COURT_ACTOR* a) { return a->kind == ACTOR_KIND_PLAYER || a->kind == ACTOR_KIND_BENCH; }

// A player's skeleton stands at his own height; the other families keep the skeleton's size here
// and size their people at their model's root.
float RootScale(const COURT_ACTOR* actor)
{
    return IsPlayerKind(actor) ? PlayerModel_GetHeightScale(Actor_GetRosterPlayer(const_cast<COURT_ACTOR*>(actor))) : 1.0f;
}

ROOT_PLACE PlaceOf(const COURT_ACTOR* actor)
{
    const MOTION_RECORD* m = actor->motion;
    const VECTOR4& at = m->current.position;
    return ROOT_PLACE{m->current.facing, at.x, at.y, at.z, RootScale(actor)};
}

// The joints still hold the build from this place and this pose, unwritten since: they are what
// building them again would give, and nothing of the record changes (as the full check would find,
// without making the root to compare it).
bool WorldJointsKept(const COURT_ACTOR* actor, ptrdiff_t index, const ANM_POSE* pose, uint64_t poseStamp,
                     const ROOT_PLACE& place)
{
    if (index < 0 || pose == nullptr) return false;
    const BUILT_JOINTS& b = g_motion.built[index];
    return b.valid && b.at == actor->jointMatrices.Unmarked() && !g_motion.lentWorld[index] && poseStamp != 0 &&
           b.poseStamp == poseStamp && b.pose == pose && SamePlace(b.place, place);
}

// Bitwise, as PoseAgain compares: a NaN left in place is no change. True when the record's built
// entries are the pose's afterwards. poseStamp: the instance's stamp for the pose, 0 for none.
bool BuildWorldMatrices(const COURT_ACTOR* actor, MATRIX4* out, const MATRIX4* root, const ROOT_PLACE& place,
                        const ANM_POSE* pose, uint64_t poseStamp)
{
    const ptrdiff_t index = RecordIndex(actor);
    if (index < 0) {
        Motion_BuildWorldMatrices(out, root, pose);
        return false;
    }
    BUILT_JOINTS& b = g_motion.built[index];
    // While the joints hold the last build from this root, only the bones whose entries changed,
    // and those below them, are made again (planting turns a limb or two). Every bone hangs from
    // the first, so a new first entry makes them all again.
    // Nothing wrote the pose since its entries were taken: they are the built ones, unread.
    const bool unwritten = poseStamp != 0 && b.poseStamp == poseStamp && b.pose == pose;
    const bool kept = b.valid && b.at == out && !g_motion.lentWorld[index] && SameBytes<sizeof(b.root)>(&b.root, root) &&
                      (unwritten || SameBytes<sizeof(ANM_POSE_ENTRY)>(&b.entry[0], &pose->entry[0]));
    b.pose = pose;
    b.poseStamp = poseStamp;  // the entries are the pose's once this returns
    uint32_t changed = 0;  // a bit an entry
    if (kept) {
        if (unwritten || SameBytes<sizeof(b.entry)>(b.entry, pose->entry)) return true;  // the block compare: most stand still
        for (int32_t i = 1; i < SKELETON_BONES; ++i)
            changed |= static_cast<uint32_t>(!SameBytes<sizeof(ANM_POSE_ENTRY)>(&b.entry[i], &pose->entry[i])) << i;
    }
    if (POSE_INPUTS* n = g_motion.noted[index]; n != nullptr && n->shared == &b) {
        std::memcpy(n->entry, b.entry, sizeof(n->entry));
        std::memcpy(n->joints, b.joints, sizeof(n->joints));
        n->shared = nullptr;
    }
    if (kept) {
        const uint32_t made = Motion_RebuildWorldMatrices(out, root, pose, changed);
        for (uint32_t bits = changed; bits != 0; bits &= bits - 1) {
            const int32_t i = __builtin_ctz(bits);
            std::memcpy(&b.entry[i], &pose->entry[i], sizeof(ANM_POSE_ENTRY));
        }
        for (uint32_t bits = made; bits != 0; bits &= bits - 1) {
            const int32_t i = __builtin_ctz(bits);
            b.joints[i] = out[i];
        }
    } else {
        Motion_BuildWorldMatrices(out, root, pose);
        b.at = out;
        b.place = place;
        b.root = *root;
        std::memcpy(b.entry, pose->entry, sizeof(b.entry));
        std::memcpy(b.joints, out, sizeof(b.joints));
    }
    MarkWorldWritten(actor, index);
    b.valid = 1;
    g_motion.locals[index].asBuilt = 0;
    return true;
}

// Most actors hold a pose from one frame to the next (the bench, dead balls): their matrices are
// left where they are while nothing wrote them, else copied, and a local matrix is a function of
// its own entry alone, so only the entries that changed are made again (planting turns a limb or
// two). Bitwise, so a kept matrix is exactly what a build would give. built: the record's built
// world joints were just found or made from this pose. rootScaled: the family scales the root
// after this, so the kept root goes back even when the others stay.
void BuildLocalMatrices(const COURT_ACTOR* actor, const ANM_POSE* pose, bool built, bool rootScaled)
{
    MATRIX4* second = actor->secondJoints.Unmarked();
    const ptrdiff_t index = RecordIndex(actor);
    if (index < 0) {
        Anm_BuildPoseMatrices(second, pose, ACTOR_SAMPLED_JOINTS);
        return;
    }
    BUILT_LOCALS& b = g_motion.locals[index];
    uint32_t changed = 0;  // a bit an entry made again
    if (!b.valid) {
        Anm_BuildPoseMatrices(b.joints, pose, ACTOR_SAMPLED_JOINTS);
        std::memcpy(b.entry, pose->entry, sizeof(b.entry));
        b.valid = 1;
        b.inPlace = 0;
    } else if (!(built && b.asBuilt)) {
        for (int32_t i = 0; i < ACTOR_SAMPLED_JOINTS; ++i) {
            if (SameBytes<sizeof(ANM_POSE_ENTRY)>(&b.entry[i], &pose->entry[i])) continue;
            std::memcpy(&b.entry[i], &pose->entry[i], sizeof(ANM_POSE_ENTRY));
            Math_QuatsToMatrices(&pose->entry[i].rotation, 1, &b.joints[i]);
            Math_MatrixSetTranslation(&b.joints[i], &pose->entry[i].translation);
            changed |= 1u << i;
        }
    }
    b.asBuilt = changed != 0 ? built : (b.asBuilt | built);
    if (!b.inPlace || b.at != second || g_motion.lentLocal[index]) {
        std::memcpy(second, b.joints, sizeof(b.joints));
        MarkLocalWritten(actor, index);
        b.inPlace = 1;
        b.at = second;
        return;
    }
    if (rootScaled) changed |= 1u;
    if (changed == 0) return;
    for (uint32_t bits = changed; bits != 0; bits &= bits - 1) {
        const int32_t i = __builtin_ctz(bits);
        second[i] = b.joints[i];
    }
    MarkLocalWritten(actor, index);
    b.inPlace = 1;
}

bool IsTeamPlayer(const COURT_ACTOR* a) { return a->kind == ACTOR_KIND_PLAYER && a->team != nullptr; }

bool Finite(float v) { return std::isfinite(v); }

// The filter divides (x, z) pairs in the low two lanes, each lane rounding as its scalar quotient
// would, so the rings hold the same bits at half the divisions.
bool PairFinite(__m128 pair)
{
    const __m128 magnitude = _mm_and_ps(pair, _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF)));
    return (_mm_movemask_ps(_mm_cmplt_ps(magnitude, _mm_set1_ps(std::numeric_limits<float>::infinity()))) & 3) == 3;
}

bool AllZeroBits(__m128 v) { return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_castps_si128(v), _mm_setzero_si128())) == 0xFFFF; }

// Every entry, the averages and the magnitude +0: what pushing +0 gives (+0 / dt, +0 + +0,
// +0 * 0.25 and the root of +0 are all +0). The averages, the magnitude and the index are read as
// one block, the index masked off.
__m128 RingBits(const MOTION_RING& ring)
{
    static_assert(offsetof(MOTION_RING, averageX) == 32 && offsetof(MOTION_RING, index) == 44);
    const __m128 tail = _mm_and_ps(_mm_loadu_ps(&ring.averageX), _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0)));
    return _mm_or_ps(_mm_or_ps(_mm_loadu_ps(&ring.entries[0][0]), _mm_loadu_ps(&ring.entries[2][0])), tail);
}

bool RingsAtRest(const MOTION_RECORD* m) { return AllZeroBits(_mm_or_ps(RingBits(m->velocityRing), RingBits(m->accelRing))); }

__m128 LoadPair(const float* xz) { return _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(xz))); }

// Stored and summed one axis at a time: a pair stored and read back as a block stalls the load.
void PushRing(MOTION_RING* ring, __m128 pair)
{
    const float x = _mm_cvtss_f32(pair), z = _mm_cvtss_f32(_mm_shuffle_ps(pair, pair, _MM_SHUFFLE(1, 1, 1, 1)));
    ring->entries[ring->index][0] = x;
    ring->entries[ring->index][1] = z;
    ring->index = (ring->index + 1) & 3;
    float sx = 0.0f, sz = 0.0f;
    for (const auto& e : ring->entries) {
        sx += e[0];
        sz += e[1];
    }
    ring->averageX = sx * 0.25f;
    ring->averageZ = sz * 0.25f;
    ring->magnitude = Math_Sqrt(ring->averageX * ring->averageX + ring->averageZ * ring->averageZ);
}

void PoseVelocity(MOTION_RECORD* m, float dt)
{
    const float step = dt > kMinPoseStep && Finite(dt) ? dt : kMinPoseStep;
    // The position is read a lane at a time: the root motion has just stored x and z on their own,
    // and a block read would wait for those stores to drain. Each lane divides as its scalar would.
    const VECTOR4& now = m->current.position;
    const __m128 xz = _mm_unpacklo_ps(_mm_load_ss(&now.x), _mm_load_ss(&now.z));
    const __m128 yw = _mm_unpacklo_ps(_mm_load_ss(&now.y), _mm_load_ss(&now.w));
    const __m128 moved = _mm_sub_ps(_mm_unpacklo_ps(xz, yw), _mm_loadu_ps(&m->previous.position.x));
    // Standing still: +0 over the step (finite, above 0) is +0 in every lane, without the division.
    _mm_storeu_ps(&m->current.velocity.x, AllZeroBits(moved) ? moved : _mm_div_ps(moved, _mm_set1_ps(step)));
    Actor_NotePlaceWritten();
}

// How a family sizes its person at the local root; null for the families that keep it as posed.
using ROOT_SCALER = void (*)(COURT_ACTOR* actor, MATRIX4* root);

bool IsAway(const COURT_ACTOR* actor) { return actor->team != nullptr && actor->team->sideIndex != 0; }

ROOT_SCALER RootScaler(int32_t kind)
{
    switch (kind) {
    case ACTOR_KIND_REFEREE:
        return [](COURT_ACTOR* a, MATRIX4* root) { Referee_ScaleRoot(static_cast<int32_t>(a->listLinkA), root); };
    case ACTOR_KIND_MOP_BOY: return [](COURT_ACTOR*, MATRIX4* root) { Mopboy_ScaleRoot(root); };
    case ACTOR_KIND_CHEERLEADER: return [](COURT_ACTOR*, MATRIX4* root) { Cheerleader_ScaleRoot(root); };
    case ACTOR_KIND_HEAD_COACH: return [](COURT_ACTOR* a, MATRIX4* root) { Coach_ScaleRoot(IsAway(a) ? 1 : 0, root); };
    case ACTOR_KIND_ASSISTANT_COACH:
        return [](COURT_ACTOR* a, MATRIX4* root) { Coach_ScaleRoot(IsAway(a) ? 3 : 2, root); };
    default: return nullptr;
    }
}

// Every model's rigs and hand poses read the local pose: its 21 sampled joints from the pose (the
// mop boys' two more hold no turn); their world matrices are the ones built from the same pose.
// Kinds 1 and 2 have their height in the world root already, where contacts and the ball read it.
void ComputeModelJoints(COURT_ACTOR* actor, const ANM_POSE* pose, bool built)
{
    switch (actor->kind) {
    case ACTOR_KIND_PLAYER:
    case ACTOR_KIND_BENCH:
        if (actor->secondJoints != nullptr && pose != nullptr) BuildLocalMatrices(actor, pose, built, false);
        break;
    default: {
        if (actor->secondJoints == nullptr || pose == nullptr) break;
        // The root of a family that sizes its person, and a mop boy's two more joints, are written
        // over every pass: the kept joints beneath them stay in place.
        const ROOT_SCALER scaler = RootScaler(actor->kind);
        BuildLocalMatrices(actor, pose, built, scaler != nullptr);
        MATRIX4* second = actor->secondJoints.Unmarked();
        for (int32_t j = ACTOR_SAMPLED_JOINTS; actor->kind == ACTOR_KIND_MOP_BOY && j < MOP_BOY_JOINT_COUNT; ++j) {
            second[j] = MATRIX4{};
            for (int32_t i = 0; i < 4; ++i) second[j].m[i][i] = 1.0f;
        }
        // The family sizes its person at the root (the rigs take the size from the world root).
        if (scaler != nullptr) scaler(actor, &second[0]);
        if (const ptrdiff_t index = RecordIndex(actor); index >= 0 && JointsOverlap(actor)) MarkLocalWritten(actor, index);
        break;
    }
    }
}

// ComputeModelJoints(actor, pose, true) writes nothing: the family keeps its root as posed, and the
// local joints hold the entries of the world joints just found built, in place and unwritten since
// (BuildLocalMatrices neither compares, copies nor marks), on a buffer clear of the world joints.
bool ModelJointsKept(const COURT_ACTOR* actor, ptrdiff_t index, const ANM_POSE* pose)
{
    if (actor->kind != ACTOR_KIND_PLAYER && actor->kind != ACTOR_KIND_BENCH && RootScaler(actor->kind) != nullptr) return false;
    if (actor->secondJoints == nullptr || pose == nullptr) return true;
    const BUILT_LOCALS& b = g_motion.locals[index];
    return b.valid && b.asBuilt == 1 && b.inPlace && b.at == actor->secondJoints.Unmarked() && !g_motion.lentLocal[index] &&
           !JointsOverlap(actor);
}

// What PoseAndNote keeps of the pose just made (or found made).
void NotePose(COURT_ACTOR* actor, POSE_INPUTS* in)
{
    const MOTION_RECORD* m = actor->motion;
    in->pose = Anm_ShownPose(actor->instance);
    in->x = m->current.position.x;
    in->y = m->current.position.y;
    in->z = m->current.position.z;
    in->facing = m->current.facing;
    in->shared = nullptr;
    const ptrdiff_t index = m - g_motion.records;
    const MATRIX4* joints = actor->jointMatrices;
    const MATRIX4* second = actor->secondJoints;
    // The world joints were built last (or found built) from this pose, unless the local joints
    // written after them lie over them.
    if (in->pose != nullptr && joints != nullptr && index >= 0 && index < MOTION_RECORD_CAPACITY &&
        g_motion.noted[index] == in &&
        (second == nullptr || second >= joints + ACTOR_JOINT_COUNT || second + MOP_BOY_JOINT_COUNT <= joints)) {
        in->shared = &g_motion.built[index];
        return;
    }
    if (in->pose != nullptr) std::memcpy(in->entry, in->pose->entry, sizeof(in->entry));
    if (joints != nullptr) std::memcpy(in->joints, joints, sizeof(in->joints));
}

void PoseAndNote(COURT_ACTOR* actor, POSE_INPUTS* in)
{
    Motion_PoseActor(actor);
    NotePose(actor, in);
}

// Bitwise: a NaN left in place is no change, and -0 against 0 poses again. planted: the planting
// ran over the pose since it was noted; the pose entries and joints are read only then.
bool PosedAsNoted(const COURT_ACTOR* actor, const POSE_INPUTS* in, int32_t planted)
{
    const MOTION_RECORD* m = actor->motion;
    const ANM_POSE* pose = Anm_ShownPose(actor->instance);
    return pose == in->pose && m->current.facing == in->facing && Math_SameBits(m->current.position.x, in->x) &&
           Math_SameBits(m->current.position.y, in->y) && Math_SameBits(m->current.position.z, in->z) &&
           (planted == 0 ||
            ((pose == nullptr || SameBytes<sizeof(in->entry)>(pose->entry, in->shared != nullptr ? in->shared->entry : in->entry)) &&
             (actor->jointMatrices == nullptr ||
              SameBytes<sizeof(in->joints)>(actor->jointMatrices, in->shared != nullptr ? in->shared->joints : in->joints))));
}

void PoseAgain(COURT_ACTOR* actor, POSE_INPUTS* in, int32_t planted)
{
    if (PosedAsNoted(actor, in, planted)) return;
    in->shared = nullptr;  // noted again below: the old entries and joints need not be kept
    PoseAndNote(actor, in);
}

#ifdef HOOP_TEST_BUILD
bool g_verifyQuiet = true;
#else
bool g_verifyQuiet = false;
#endif

// What the steps a quiet actor passes over could write.
struct QUIET_WRITES {
    MOTION_RECORD record;
    MOVE_LIMB_REQUEST limbs[LIMB_SLOTS];
    MATRIX4 joints[ACTOR_JOINT_COUNT];
    MATRIX4 second[ACTOR_SAMPLED_JOINTS];
    uint64_t stamp;
    int32_t builtValid, localsValid, localsAsBuilt, localsInPlace;
};

void TakeQuietWrites(const COURT_ACTOR* actor, ptrdiff_t index, QUIET_WRITES* w)
{
    std::memcpy(static_cast<void*>(&w->record), static_cast<const void*>(actor->motion), sizeof(w->record));
    std::memcpy(static_cast<void*>(w->limbs), static_cast<const void*>(actor->moveState->limbRequests), sizeof(w->limbs));
    std::memcpy(w->joints, actor->jointMatrices.Unmarked(), sizeof(w->joints));
    if (actor->secondJoints != nullptr) std::memcpy(w->second, actor->secondJoints.Unmarked(), sizeof(w->second));
    w->stamp = g_jointStamp[index];
    w->builtValid = g_motion.built[index].valid;
    w->localsValid = g_motion.locals[index].valid;
    w->localsAsBuilt = g_motion.locals[index].asBuilt;
    w->localsInPlace = g_motion.locals[index].inPlace;
}

// Test builds take the steps a quiet actor passes over all the same: they must leave every word they
// could write as it was.
void CheckQuiet(COURT_ACTOR* actor, ptrdiff_t index, const char* step, void (*run)(COURT_ACTOR*))
{
    static QUIET_WRITES before, after;
    TakeQuietWrites(actor, index, &before);
    run(actor);
    TakeQuietWrites(actor, index, &after);
    if (std::memcmp(&before, &after, sizeof(before)) != 0) {
        std::fprintf(stderr, "motion: %s of quiet actor %d changed what it was passed over for\n", step, actor->id);
        std::abort();
    }
}

// A quiet actor: not a team player, his world joints kept from this place and pose (posing him
// again only makes his model joints again) and his limb targets released (a refresh passes over
// them). Most actors off the court stand so every frame.
bool Quiet(const COURT_ACTOR* actor, ptrdiff_t index)
{
    if (index < 0 || actor->jointMatrices == nullptr || !Mvs_LimbTargetsReleased(actor)) return false;
    const ANM_INSTANCE* in = actor->instance;
    const ANM_POSE* pose = Anm_ShownPose(in);
    return pose != nullptr && WorldJointsKept(actor, index, pose, Anm_GetPoseStamp(in), PlaceOf(actor));
}

// One actor's pose, planting and contact steps; team players also take the ball handler's hook,
// the inactive tests and the stride.
void MoveActor(COURT_ACTOR* actor, float dt, bool teamPlayer)
{
    MOTION_RECORD* m = actor->motion;
    const bool inactive = teamPlayer && (actor->flags & STATUS_INACTIVE) != 0;
    Anm_ApplyRootMotion(actor);
    PoseVelocity(m, dt);
    if (teamPlayer) PlayerMotion_ApplyTwist(actor);
    POSE_INPUTS posed;
    posed.shared = nullptr;  // the pose below reads the note before it fills it
    const ptrdiff_t index = m - g_motion.records;
    POSE_INPUTS** note = index >= 0 && index < MOTION_RECORD_CAPACITY && g_motion.noted[index] == nullptr
                             ? &g_motion.noted[index]
                             : nullptr;
    if (note != nullptr) *note = &posed;
    const bool quiet = !teamPlayer && note != nullptr && Quiet(actor, index);
    if (quiet) {
        // What the pose would do with the world joints kept.
        const ANM_POSE* pose = Anm_ShownPose(actor->instance);
        if (!ModelJointsKept(actor, index, pose)) ComputeModelJoints(actor, pose, true);
        if (g_verifyQuiet) {
            CheckQuiet(actor, index, "the pose", Motion_PoseActor);
            CheckQuiet(actor, index, "the limb refresh", [](COURT_ACTOR* a) { Mvs_RefreshLimbTargets(a, 15); });
        }
        NotePose(actor, &posed);
    } else {
        PoseAndNote(actor, &posed);
    }
    // Between here and the last pose only the planting writes the pose entries or the joints (the
    // other steps keep to the limb targets and contacts), and it plants nothing it does not report:
    // a step added here that writes them must count as planting.
    if (!inactive) Anm_PostPose(actor);
    if (!quiet) Mvs_RefreshLimbTargets(actor, 15);
    int32_t planted = 0;
    int32_t plantedSinceNote = 0;
    bool asked = false;  // the planting was asked for: the quiet actor takes the rest of the steps
    if (!inactive) {
        if (Anm_NeedsLimbPlanting(actor)) {
            asked = true;
            planted = Motion_PlantFeet(actor);
            PoseAgain(actor, &posed, planted);
        }
        Anm_SecondPass(actor);
        if (Anm_NeedsLimbPlanting(actor)) {
            asked = true;
            plantedSinceNote = Motion_PlantFeet(actor);
            planted |= plantedSinceNote;
        }
    }
    if (quiet && !asked) {
        // Nothing was planted or posed since the note: the limb targets are still released and
        // the place and pose are those noted, so the pose is not asked for again.
        Mvs_ReleaseReleasedLimbTargets(actor);
        if (g_verifyQuiet) {
            CheckQuiet(actor, index, "the limb release", [](COURT_ACTOR* a) { Mvs_ReleaseLimbTargets(a, 0); });
            if (!PosedAsNoted(actor, &posed, 0)) {
                std::fprintf(stderr, "motion: quiet actor %d moved before his second pose\n", actor->id);
                std::abort();
            }
        }
    } else {
        Mvs_ReleaseLimbTargets(actor, planted);
        PoseAgain(actor, &posed, plantedSinceNote);
    }
    if (note != nullptr) *note = nullptr;
    if (!inactive) Anm_SettleFootHolds(actor);
    // Every actor's volumes and their bounds follow his final pose.
    Contact_PoseActorSpheres(actor);
    if (teamPlayer) {
        const float stride = Motion_GetStride(actor);
        m->strideChange = stride - m->stride;
        m->stride = stride;
    }
}

// The actors the pass moves after the team players: everyone else with a record but the bench
// players neither active nor shown.
bool MovedWithoutTeam(const COURT_ACTOR* a)
{
    if (a->motion == nullptr || IsTeamPlayer(a)) return false;
    return a->kind != ACTOR_KIND_BENCH || (a->flags & STATUS_INACTIVE) == 0 || (a->flags & STATUS_BENCH_SHOWN) != 0;
}

}  // namespace

void Motion_InitAll()
{
    g_motion.referenceClip = nullptr;
    for (MOTION_RECORD& r : g_motion.records) r = MOTION_RECORD{};
    Actor_NotePlaceWritten();
    g_placedSincePrevious = true;
    for (BUILT_JOINTS& b : g_motion.built) b.valid = 0;
    for (BUILT_LOCALS& b : g_motion.locals) b.valid = b.inPlace = 0;
    for (uint8_t& lent : g_motion.lentWorld) lent = 0;
    for (uint8_t& lent : g_motion.lentLocal) lent = 0;
    Motion_InitRecords(0);
    Ball_InitBodies();
    Predictor_Stop();
    Motion_BuildLimbTable();
}

void Motion_ShutdownAll()
{
    Ball_FreeBodies();
    Predictor_Stop();
}

int32_t Motion_InitRecords(int32_t first)
{
    g_placedSincePrevious = true;
    int32_t n = first < 0 ? 0 : first;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (n >= MOTION_RECORD_CAPACITY) {
            a->motion = nullptr;
            Actor_NotePlaceWritten();
            continue;
        }
        g_motion.built[n].valid = 0;
        g_motion.locals[n].valid = 0;
        g_motion.locals[n].inPlace = 0;
        g_motion.lentWorld[n] = 0;
        g_motion.lentLocal[n] = 0;
        StampWorldJoints(n);  // another actor may hold the record now
        MOTION_RECORD* m = &g_motion.records[n++];
        *m = MOTION_RECORD{};
        // Without a reference clip the root stands on the floor.
        const float h = g_motion.referenceClip != nullptr ? Anm_GetClipRootHeight(g_motion.referenceClip, 0.0f) * a->scale : 0.0f;
        m->current.position = VECTOR4{0.0f, h, 0.0f, 1.0f};
        Actor_NotePlaceWritten();
        m->previous.position = m->current.position;
        Anm_ResetActorMotion(m);
        m->stretchScale = 1.0f;
        m->feet.referenceA = m->feet.referenceB = kOrigin;
        a->motion = m;
        Actor_NotePlaceWritten();
    }
    return n;
}

MOTION_RECORD* Motion_GetRecord(int32_t index)
{
    if (index < 0 || index >= MOTION_RECORD_CAPACITY) return nullptr;
    return &g_motion.records[index];
}

void Motion_SavePrevious()
{
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        if (MOTION_RECORD* m = a->motion) {
            m->previous = m->current;
            m->teleport = 0;
        }
    g_placedSincePrevious = false;
}

void Motion_MarkPlaced(MOTION_RECORD* motion)
{
    motion->teleport = 1;
    g_placedSincePrevious = true;
}

void Motion_SavePreviousIfPlaced()
{
    if (!g_placedSincePrevious) return;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        if (MOTION_RECORD* m = a->motion; m != nullptr && m->teleport != 0) m->previous = m->current;
}

namespace {

// The filter over a step known to be a time: every dt in four lanes.
void FilterVelocity(MOTION_RECORD* m, __m128 step)
{
    const __m128 moved = _mm_setr_ps(m->current.position.x - m->previous.position.x,
                                     m->current.position.z - m->previous.position.z, 0.0f, 0.0f);
    // Standing still with both rings at rest: the pushes of +0 leave every word as it is and only
    // move the rings on (most actors off the ball stand most frames).
    if (AllZeroBits(moved) && RingsAtRest(m)) {
        m->velocityRing.index = (m->velocityRing.index + 1) & 3;
        m->accelRing.index = (m->accelRing.index + 1) & 3;
        return;
    }
    const __m128 velocity = _mm_div_ps(moved, step);
    if (!PairFinite(velocity)) return;  // a tiny step over a huge jump pushes nothing
    MOTION_RING* v = &m->velocityRing;
    const __m128 before = LoadPair(v->entries[(v->index + 3) & 3]);
    PushRing(v, velocity);
    const __m128 accel = _mm_div_ps(_mm_sub_ps(velocity, before), step);
    if (PairFinite(accel)) PushRing(&m->accelRing, accel);
}

}  // namespace

void Motion_UpdateVelocityFilter(MOTION_RECORD* m, float dt)
{
    if (!(dt > 0.0f) || !Finite(dt)) return;
    FilterVelocity(m, _mm_set1_ps(dt));
}

void Motion_UpdateVelocityFilters()
{
    const float dt = TimerRoot_LastFrameTime();
    if (!(dt > 0.0f) || !Finite(dt)) return;  // the same step for everyone: asked once
    const __m128 step = _mm_set1_ps(dt);
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        if (a->motion != nullptr) FilterVelocity(a->motion, step);
}

void Motion_UpdateActors(float dt)
{
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
        if (a->motion != nullptr && a->team != nullptr) MoveActor(a, dt, true);
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        if (MovedWithoutTeam(a)) MoveActor(a, dt, false);
    Prop_UpdateCarried(dt);
    // Team play's pass closes the motion: every held ball goes to its holder's hand as posed now.
    Ball_PlaceHeldBalls();
}

void Motion_SetQuietCheck(bool on) { g_verifyQuiet = on; }

void Motion_PoseActor(COURT_ACTOR* actor)
{
    MOTION_RECORD* m = actor->motion;
    if (m == nullptr || actor->jointMatrices == nullptr) return;
    const ROOT_PLACE place = PlaceOf(actor);
    const ptrdiff_t index = RecordIndex(actor);
    const ANM_INSTANCE* in = actor->instance;
    const ANM_POSE* pose = Anm_ShownPose(in);
    const uint64_t poseStamp = pose != nullptr ? Anm_GetPoseStamp(in) : 0;
    if (WorldJointsKept(actor, index, pose, poseStamp, place)) {
        ComputeModelJoints(actor, Anm_ShownPose(in), true);
        return;
    }
    const ANGLE16 facing = place.facing;
    float s, c;
    if (ROOT_TURN* t = index >= 0 ? &g_motion.turns[index] : nullptr; t != nullptr && t->known && t->facing == facing) {
        s = t->sine;
        c = t->cosine;
    } else {
        s = Math_SinAngle(facing);
        c = Math_CosAngle(facing);
        if (t != nullptr) *t = ROOT_TURN{1, facing, s, c};
    }
    // The rotation about y as Math_MatRotationY makes it, row by row: the build and the compare
    // read the rows whole. The position a lane at a time, as the root motion stored it.
    MATRIX4 root;
    _mm_storeu_ps(root.m[0], _mm_setr_ps(c, 0.0f, -s, 0.0f));
    _mm_storeu_ps(root.m[1], _mm_setr_ps(0.0f, 1.0f, 0.0f, 0.0f));
    _mm_storeu_ps(root.m[2], _mm_setr_ps(s, 0.0f, c, 0.0f));
    _mm_storeu_ps(root.m[3], _mm_setr_ps(place.x, place.y, place.z, 1.0f));
    // Every joint's place about the root (his hands at the top of a jump, the ball in them, his
    // contact spheres) grows with his height, as the clip heights the moves fit are scaled.
    if (IsPlayerKind(actor)) PlayerModel_MakeHeightScaleMatrix(Actor_GetRosterPlayer(actor), &root);
    bool built = false;
    if (pose != nullptr) built = BuildWorldMatrices(actor, actor->jointMatrices.Unmarked(), &root, place, pose, poseStamp);
    ComputeModelJoints(actor, Anm_ShownPose(in), built);
}

void Motion_PoseActorFrom(COURT_ACTOR* actor, const MATRIX4* root, const ANM_POSE* pose)
{
    if (actor == nullptr || actor->jointMatrices == nullptr || root == nullptr || pose == nullptr) return;
    MATRIX4 sized = *root;
    if (IsPlayerKind(actor)) PlayerModel_MakeHeightScaleMatrix(Actor_GetRosterPlayer(actor), &sized);
    Motion_BuildWorldMatrices(Actor_WriteJoints(actor), &sized, pose);
    ComputeModelJoints(actor, pose, false);
}

void Motion_PoseSpheres(const BODY_SPHERE_SET* templ, const MATRIX4* bones, int32_t boneCount, float scale,
                        BODY_SPHERE_SET* posed, float* bounds)
{
    // Kept in registers, x in lane 0 and z in lane 2: stores to the posed spheres could otherwise
    // lie over the bounds and the counts, so each sphere would read them back. A bound moves out
    // only to a value beyond it (the new value first in the lane minimum and maximum), so bounds
    // that start at the largest floats never take a NaN.
    __m128 low = _mm_set1_ps(std::numeric_limits<float>::max());
    __m128 high = _mm_set1_ps(-std::numeric_limits<float>::max());
    const int32_t count = templ != nullptr ? templ->count : 0;
    const BODY_SPHERE* in = templ != nullptr ? templ->spheres : nullptr;
    BODY_SPHERE* out = posed->spheres;
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t bone = in[i].bone;
        if (bone < 0 || bone >= boneCount) continue;
        const MATRIX4& b = bones[bone];
        const VECTOR4& c = in[i].centre;
        __m128 centre = _mm_mul_ps(_mm_set1_ps(c.x), _mm_loadu_ps(b.m[0]));
        centre = _mm_add_ps(centre, _mm_mul_ps(_mm_set1_ps(c.y), _mm_loadu_ps(b.m[1])));
        centre = _mm_add_ps(centre, _mm_mul_ps(_mm_set1_ps(c.z), _mm_loadu_ps(b.m[2])));
        centre = _mm_add_ps(centre, _mm_mul_ps(_mm_set1_ps(c.w), _mm_loadu_ps(b.m[3])));
        centre = WithUnitW(centre);
        const float radius = in[i].radius * scale;
        BODY_SPHERE& o = out[n++];
        _mm_storeu_ps(&o.centre.x, centre);
        o.radius = radius;
        o.bone = bone;
        const __m128 r = _mm_set1_ps(radius);
        low = _mm_min_ps(_mm_sub_ps(centre, r), low);
        high = _mm_max_ps(_mm_add_ps(centre, r), high);
    }
    posed->count = n;
    _mm_storeu_ps(bounds, _mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0)));
}

MATRIX4* Actor_WriteJoints(COURT_ACTOR* actor)
{
    Actor_NotePlaceWritten();
    if (const ptrdiff_t index = RecordIndex(actor); index >= 0) MarkWorldWritten(actor, index);
    return actor->jointMatrices.Unmarked();
}

MATRIX4* Actor_WriteLocalJoints(COURT_ACTOR* actor)
{
    Actor_NotePlaceWritten();
    if (const ptrdiff_t index = RecordIndex(actor); index >= 0) MarkLocalWritten(actor, index);
    return actor->secondJoints.Unmarked();
}

uint64_t Motion_GetJointStamp(const COURT_ACTOR* actor)
{
    const ptrdiff_t index = actor != nullptr ? RecordIndex(actor) : -1;
    if (index < 0 || g_motion.lentWorld[index]) return 0;
    return g_jointStamp[index];
}

MATRIX4* Actor_LendJoints(COURT_ACTOR* actor)
{
    Actor_NotePlaceWritten();
    if (const ptrdiff_t index = RecordIndex(actor); index >= 0) {
        g_motion.lentWorld[index] = 1;
        if (JointsOverlap(actor)) g_motion.lentLocal[index] = 1;
    }
    return actor->jointMatrices.Unmarked();
}

void Actor_RestUnsampledJoints(ACTOR_LOCAL_JOINTS& joints)
{
    Math_SetIdentityMatrices(&joints[ACTOR_JOINT_COUNT], ACTOR_LOCAL_JOINT_COUNT - ACTOR_JOINT_COUNT);
}

MATRIX4* Actor_LendLocalJoints(COURT_ACTOR* actor)
{
    Actor_NotePlaceWritten();
    if (const ptrdiff_t index = RecordIndex(actor); index >= 0) {
        g_motion.lentLocal[index] = 1;
        if (JointsOverlap(actor)) g_motion.lentWorld[index] = 1;
    }
    return actor->secondJoints.Unmarked();
}

void Motion_PlaceActor(COURT_ACTOR* actor, int32_t resetFlag, float x, float z)
{
    MOTION_RECORD* m = actor->motion;
    if (m == nullptr) return;
    Motion_MarkPlaced(m);
    Actor_TranslateXZ(actor, x - m->current.position.x, z - m->current.position.z);
    if (actor->moveState != nullptr) Motion_InitSpring(actor->moveState);
    if (actor->kind == ACTOR_KIND_PLAYER) {
        Replay_MarkCut(0);
        // The player tail's two words: placed, and reset asked with it.
        if (ACTOR_PLAYER_TAIL* tail = Actor_GetPlayerTail(actor)) {
            tail->words[0] = 1;
            if (resetFlag) tail->words[1] = 1;
        }
        Replay_MarkCut(1);
    }
    if (actor->moveState != nullptr)
        actor->moveState->steering.steeringPoints[0] = actor->moveState->steering.steeringPoints[1];
}

void Motion_NudgeActor(COURT_ACTOR* actor, float dx, float dz)
{
    if (actor->motion == nullptr) return;
    auto clamp = [](float v) { return v > kNudgeLimit ? kNudgeLimit : (v < -kNudgeLimit ? -kNudgeLimit : (v == v ? v : 0.0f)); };
    Actor_TranslateXZ(actor, clamp(dx), clamp(dz));
}

float Motion_GetVelocity(VECTOR4* out, const COURT_ACTOR* actor)
{
    const MOTION_RECORD* m = actor->motion;
    if (m == nullptr) {
        *out = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        return 0.0f;
    }
    *out = VECTOR4{m->velocityRing.averageX, 0.0f, m->velocityRing.averageZ, 0.0f};
    return m->velocityRing.magnitude;
}

float Motion_GetSmoothedVelocity(VECTOR4* out, const COURT_ACTOR* actor) { return Motion_GetVelocity(out, actor); }

ANGLE16 Motion_GetVelocityHeading(const COURT_ACTOR* actor)
{
    const MOTION_RECORD* m = actor->motion;
    return m != nullptr ? Math_Atan2ToAngle(m->velocityRing.averageX, m->velocityRing.averageZ) : 0;
}

float Motion_GetLateralDrift(const COURT_ACTOR* actor)
{
    const MOTION_RECORD* m = actor != nullptr ? actor->motion : nullptr;
    if (m == nullptr) return 0.0f;
    const float turn = static_cast<float>(m->current.facing) * (6.28318531f / 65536.0f);
    return m->velocityRing.averageX * std::cos(turn) - m->velocityRing.averageZ * std::sin(turn);
}

float Motion_GetSpeed(const COURT_ACTOR* actor) { return actor->motion != nullptr ? actor->motion->velocityRing.magnitude : 0.0f; }

VECTOR4* Motion_PredictPosition(VECTOR4* out, const COURT_ACTOR* actor, float t)
{
    const MOTION_RECORD* m = actor->motion;
    if (m == nullptr) {
        *out = kOrigin;
        return out;
    }
    float k = t < kPredictLimit ? t : kPredictLimit;
    if (!(k > 0.0f)) k = 0.0f;  // no prediction backward in time
    *out = m->current.position;
    out->x += m->velocityRing.averageX * k;
    out->z += m->velocityRing.averageZ * k;
    return out;
}

VECTOR4* Motion_PredictFloorPosition(VECTOR4* out, const COURT_ACTOR* actor, float t)
{
    Motion_PredictPosition(out, actor, t);
    out->y = 0.0f;
    return out;
}

int32_t Motion_IsQuaternionSane(const QUATERNION* q)
{
    const float c[4] = {q->x, q->y, q->z, q->w};
    for (float v : c)
        if (!(std::fabs(v) <= 1.1f)) return 0;
    const float len = Math_Sqrt(q->x * q->x + q->y * q->y + q->z * q->z + q->w * q->w);
    return len >= 0.9f && len <= 1.1f;
}

float Motion_GetStride(COURT_ACTOR* actor)
{
    if (actor->jointMatrices == nullptr || actor->motion == nullptr) return 0.0f;
    float v[4];
    Anm_GetActorRootVelocity(actor, v);
    VECTOR4 d;
    if (v[0] * v[0] + v[2] * v[2] < kStrideFacingSpeedSq) {
        d = VECTOR4{Math_SinAngle16(actor->motion->current.facing), 0.0f, Math_CosAngle16(actor->motion->current.facing), 0.0f};
    } else {
        const VECTOR4 r = {v[0], v[1], v[2], 0.0f};
        Math_Vec4Normalize(&d, &r);
    }
    const MATRIX4* j = actor->jointMatrices;
    const float dx = j[4].m[3][0] - j[8].m[3][0], dy = j[4].m[3][1] - j[8].m[3][1], dz = j[4].m[3][2] - j[8].m[3][2];
    return dx * d.x + dy * d.y + dz * d.z;
}

// ---- Carried props ----

namespace {

// The render node's eight tuning words every carried prop gets.
constexpr float kPropNodeTuning[PROP_NODE_TUNING] = {1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
constexpr int32_t kPropPoolLimit = 256;  // a list longer than any pool is taken as broken

void SetIdentity(MATRIX4* m)
{
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c < 4; ++c) m->m[r][c] = r == c ? 1.0f : 0.0f;
}

}  // namespace

namespace {
PROP_RECORD g_props[PROP_POOL_MAX];
PROP_RECORD* g_propList = nullptr;
}  // namespace

int32_t Prop_CreatePool(int32_t count)
{
    count = Math_ClampInt(count, 0, PROP_POOL_MAX);
    std::memset(g_props, 0, sizeof(g_props));
    g_propList = nullptr;
    for (int32_t i = count - 1; i >= 0; --i) {
        PROP_RECORD* p = &g_props[i];
        p->body[PROP_BODY_POSITION + 3] = 1.0f;
        p->body[PROP_BODY_ORIENTATION + 0] = 1.0f;  // w: no turn
        SetIdentity(&p->renderMatrix);
        p->next = g_propList;
        g_propList = p;
    }
    return count;
}

void Prop_ClearPool()
{
    for (PROP_RECORD& p : g_props) p.carrier = nullptr;
    g_propList = nullptr;
}

PROP_RECORD* Prop_GetPool() { return g_propList; }

void Prop_AttachTo(PROP_RECORD* prop, COURT_ACTOR* actor)
{
    if (prop != nullptr) prop->carrier = actor;
}

void Prop_UpdateTransform(PROP_RECORD* prop)
{
    if (prop == nullptr || prop->carrier == nullptr || prop->carrier->motion == nullptr) return;
    MATRIX4 t;
    Math_MatRotationY(&t, prop->carrier->motion->current.facing);
    t.m[3][0] = prop->body[PROP_BODY_POSITION + 0];
    t.m[3][1] = prop->body[PROP_BODY_POSITION + 1];
    t.m[3][2] = prop->body[PROP_BODY_POSITION + 2];
    t.m[3][3] = 1.0f;
    SetIdentity(&prop->node.matrices[0]);
    SetIdentity(&prop->node.matrices[1]);
    for (int32_t i = 0; i < PROP_NODE_TUNING; ++i) prop->node.tuning[i] = kPropNodeTuning[i];
    prop->renderMatrix = t;
}

void Prop_UpdateCarried(float dt)
{
    int32_t guard = 0;
    for (PROP_RECORD* prop = Prop_GetPool(); prop != nullptr && guard < kPropPoolLimit; prop = prop->next, ++guard) {
        COURT_ACTOR* carrier = prop->carrier;
        if (carrier == nullptr || carrier->motion == nullptr) continue;
        const ANM_INSTANCE* in = carrier->instance;
        const ANM_CLIP* clip = in != nullptr && in->slotA != nullptr ? in->slotA->clip : nullptr;
        // A clip without a root track gives no sample: the prop keeps its body.
        if (clip == nullptr || clip->root == 0) continue;
        ANM_ROOT_SAMPLE s = {};
        Anm_SampleClipRoot(clip, in->slotA->time, &s);
        const float scale = carrier->scale;
        const ANGLE16 facing = carrier->motion->current.facing;
        const float a = static_cast<float>(static_cast<int16_t>(facing)) * MATH_ANGLE_TO_RADIANS;
        const float sn = std::sin(a), cs = std::cos(a);
        const float px = s.x * scale, py = s.y * scale, pz = s.z * scale;
        const VECTOR4& at = carrier->motion->current.position;
        const float nx = at.x + px * cs + pz * sn, ny = at.y + py, nz = at.z + pz * cs - px * sn;
        float* body = prop->body;
        // The gameplay init runs the pass with no time step: no velocity from it.
        const bool step = dt > 0.0f && std::isfinite(dt);
        body[PROP_BODY_VELOCITY + 0] = step ? (nx - body[PROP_BODY_POSITION + 0]) / dt : 0.0f;
        body[PROP_BODY_VELOCITY + 1] = step ? (ny - body[PROP_BODY_POSITION + 1]) / dt : 0.0f;
        body[PROP_BODY_VELOCITY + 2] = step ? (nz - body[PROP_BODY_POSITION + 2]) / dt : 0.0f;
        body[PROP_BODY_VELOCITY + 3] = 0.0f;
        body[PROP_BODY_POSITION + 0] = nx;
        body[PROP_BODY_POSITION + 1] = ny;
        body[PROP_BODY_POSITION + 2] = nz;
        body[PROP_BODY_POSITION + 3] = 1.0f;
        QUATERNION q;
        Math_QuatRotationY(&q, static_cast<ANGLE16>((facing + s.angle) & 0xFFFF));
        body[PROP_BODY_ORIENTATION + 0] = q.w;
        body[PROP_BODY_ORIENTATION + 1] = q.x;
        body[PROP_BODY_ORIENTATION + 2] = q.y;
        body[PROP_BODY_ORIENTATION + 3] = q.z;
        Prop_UpdateTransform(prop);
    }
}
