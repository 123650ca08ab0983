#include "basketball/code/ai/avoid.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <xmmintrin.h>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/contactpos.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"

namespace {

constexpr float kHorizon[AVOID_KINDS] = {0.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 1.0f, 0.6f, 0.6f};
static_assert(kHorizon[AVOID_KIND_HOLDER] >= kHorizon[AVOID_KIND_ON_COURT] && kHorizon[AVOID_KIND_HOLDER] >= kHorizon[AVOID_KIND_OFF_COURT],
              "the reach test takes the holder's look-ahead as the longest an actor gets");
constexpr uint32_t kPairedMoveKind = 0x48;
constexpr RESPONSE_RAMP kPlannedSpeed = {0.4f, 1.0f, 150.0f, 300.0f};
constexpr float kHolderRoom = 50.0f;  // cm more a ball holder keeps in live play
constexpr int32_t kHolderRoomFull = 7282;   // 40 degrees
constexpr int32_t kHolderRoomNone = 10923;  // 60 degrees
constexpr int32_t kBehind = 16385;          // more than a right angle off the heading
constexpr float kSlowObstacle = 60.0f;      // cm/s
constexpr float kCourtGrowth = 30.48f;
constexpr int32_t kAhead = 8192;        // 45 degrees
constexpr int32_t kAheadCone = 10922;   // 60 degrees
constexpr int32_t kCrossing = 30037;    // 165 degrees
constexpr int32_t kFromBehind = 24577;  // 135 degrees
constexpr RESPONSE_CURVE kTurn = {67.056f, 106.68f, 182.88f, 10923.0f, 5461.0f, 182.0f};
constexpr RESPONSE_CURVE kTurnWithBall = {67.056f, 182.88f, 304.8f, 12743.0f, 6372.0f, 182.0f};
constexpr RESPONSE_RAMP kTurnWeight = {10923.0f, 16384.0f, 1.0f, 0.0f};
constexpr float kPairNear = 137.16f;
constexpr float kSecondNear = 167.64f;
constexpr float kGapTooNarrow = 91.44f;
constexpr int32_t kTurnFromGap = 14564;  // 80 degrees
constexpr float kVolumeRoom = 15.24f;
constexpr float kSquareMargin = 1.0001f;
constexpr float kSquareTestFloor = 1e-3f;  // cm: its square stays a normal float
constexpr float kReachMargin = 1.25f;

int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
int32_t AbsDiff(int32_t a, int32_t b) { return std::abs(Signed16(a - b)); }
ANGLE16 AngleTo(const VECTOR4& from, const VECTOR4& to) { return Math_Atan2ToAngle(to.x - from.x, to.z - from.z); }
VECTOR4 FromAngle(int32_t angle, float length)
{
    const float r = static_cast<float>(angle & 0xFFFF) * (6.28318530718f / 65536.0f);
    return VECTOR4{std::sin(r) * length, 0.0f, std::cos(r) * length, 0.0f};
}
float DotXZ(const VECTOR4& a, const VECTOR4& b) { return a.x * b.x + a.z * b.z; }
float LengthXZ(const VECTOR4& a) { return std::sqrt(a.x * a.x + a.z * a.z); }
VECTOR4 Sub(const VECTOR4& a, const VECTOR4& b) { return VECTOR4{a.x - b.x, 0.0f, a.z - b.z, 0.0f}; }
float Sign(float v) { return v > 0.0f ? 1.0f : -1.0f; }

VECTOR4 FloorOf(const COURT_ACTOR* a)
{
    const VECTOR4 p = a->motion != nullptr ? a->motion->current.position : VECTOR4{};
    return VECTOR4{p.x, 0.0f, p.z, 1.0f};
}

VECTOR4 VelocityOf(const COURT_ACTOR* a)
{
    if (a->motion == nullptr) return VECTOR4{};
    const VECTOR4& v = a->motion->current.velocity;
    return VECTOR4{v.x, 0.0f, v.z, 0.0f};
}

float RadiusOf(const COURT_ACTOR* a) { return a->contact != nullptr ? a->contact->radius : Contact_GetRadiusForActor(a); }

bool Live() { return Game_GetPhase() == PHASE_LIVE; }

bool OnCourt(const VECTOR4& p, float margin)
{
    VECTOR4 q = p;
    return Play_IsOnCourt(&q, margin) != 0;
}

uint32_t ExclusionBit(const COURT_ACTOR* a)
{
    const uint64_t bit = a->kind == ACTOR_KIND_PLAYER ? Contact_GetSlotBit(a) : 0;
    return bit <= 0xFFFFFFFFull ? static_cast<uint32_t>(bit) : 0u;
}

float OvershootSq(const VECTOR4& p)
{
    VECTOR4 o{};
    Avoid_CourtOvershoot(&o, &p);
    return o.x * o.x + o.z * o.z;
}

}  // namespace

int32_t Avoid_ObstacleKindOf(const COURT_ACTOR* actor)
{
    if (Actor_GetHeldBall(actor) != nullptr) return AVOID_KIND_HOLDER;
    return OnCourt(FloorOf(actor), 0.0f) ? AVOID_KIND_ON_COURT : AVOID_KIND_OFF_COURT;
}

int32_t Avoid_CourtOvershoot(VECTOR4* out, const VECTOR4* point)
{
    auto beyond = [](float v, float line) { return v > line ? v - line : (v < -line ? v + line : 0.0f); };
    const float x = beyond(point->x, COURT_HALF_WIDTH), z = beyond(point->z, COURT_HALF_LENGTH);
    if (out != nullptr) *out = VECTOR4{x, 0.0f, z, 0.0f};
    return x != 0.0f || z != 0.0f ? 1 : 0;
}

namespace {

// Avoid_TimeToActor's answer. With `within` set, a time outside 0..limit comes back without the
// test of the obstacle's angle off the heading (an arc tangent): the search takes no such time,
// whichever side the obstacle lies. The holder's room needs the angle first, so it is not put off.
float TimeToActor(const COURT_ACTOR* obstacle, const VECTOR4& at, float* distanceOut, const AVOID_QUERY* q, bool holderRoom, bool within,
                  float limit)
{
    int32_t off = -1;
    auto behind = [&off, &at, q]() {
        if (off < 0) off = AbsDiff(AngleTo(q->position, at), q->heading);
        return off >= kBehind;
    };
    if (holderRoom && behind()) return -1.0f;
    const VECTOR4 v = VelocityOf(obstacle);
    float clearance = q->radius + RadiusOf(obstacle);
    if (holderRoom) {
        const RESPONSE_RAMP room = {static_cast<float>(kHolderRoomFull), static_cast<float>(kHolderRoomNone), kHolderRoom, 0.0f};
        clearance += AI_EvalRamp(&room, static_cast<float>(off));
    }
    const float dx = at.x - q->position.x, dy = at.y, dz = at.z - q->position.z;
    const float fullSq = dx * dx + dy * dy + dz * dz;
    // A square clearly past the clearance's square has a root past the clearance whatever the
    // rounding (a margin of 1e-4 against errors of a few 1e-8), so the root is only taken near it.
    if (!(clearance > kSquareTestFloor) || !(fullSq > clearance * clearance * kSquareMargin)) {
        const float full = std::sqrt(fullSq);
        if (full < clearance) {
            if (behind()) return -1.0f;
            *distanceOut = full;
            return 0.0f;
        }
    }
    // |rel + relv t| = clearance on the floor.
    const float rvx = v.x - q->plannedVelocity.x, rvz = v.z - q->plannedVelocity.z;
    const float a = rvx * rvx + rvz * rvz, b = 2.0f * (dx * rvx + dz * rvz), c = dx * dx + dz * dz - clearance * clearance;
    float t = FLT_MAX;
    if (a > 0.0f) {
        const float disc = b * b - 4.0f * a * c;
        if (disc == 0.0f) {
            t = -b / (2.0f * a);
        } else if (disc > 0.0f) {
            const float root = std::sqrt(disc);
            const float t0 = (-b - root) / (2.0f * a), t1 = (-b + root) / (2.0f * a);
            t = t0 > 0.0f ? t0 : t1;
        }
    }
    if (within && !(t >= 0.0f && t <= limit)) return t;
    if (behind()) return -1.0f;
    if (t == FLT_MAX) {
        *distanceOut = FLT_MAX;
        return FLT_MAX;
    }
    const VECTOR4 then{at.x + v.x * t, 0.0f, at.z + v.z * t, 0.0f};
    *distanceOut = LengthXZ(Sub(then, q->position));
    return t;
}

bool HolderRoom(const AVOID_QUERY* q) { return Live() && Actor_GetHeldBall(q->mover) != nullptr; }

// True when the obstacle at `at` cannot be met within `reach` seconds whatever the rounding: its
// floor distance D is more than 1.25 (C + reach S), C the widest clearance it can get and S the
// speed of the two apart, so the true first meeting lies beyond 1.25 reach (and so does the
// closest approach when they never meet). The quadratic's single-precision roots stray from the
// true ones by far less than that quarter (a few 1e-4 of the time where the path grazes the
// clearance), so the exact test could only find a time past reach, behind him, or none.
// The test is D^2 > (1.25 (C + reach S) + 1)^2 in floats: the roots of its two sides stray from
// their exact values by under 7e-7 of the right one, less than the 1 cm added while that root is
// below 1e6 cm. Past that, (x + y)^2 <= 2 (x^2 + y^2), which leaves half the square to spare.
constexpr float kTightFar = 1e12f;  // cm^2
bool OutOfReach(const VECTOR4& at, const VECTOR4& v, float widest, float reach, const AVOID_QUERY* q)
{
    const float dx = at.x - q->position.x, dz = at.z - q->position.z;
    const float rvx = v.x - q->plannedVelocity.x, rvz = v.z - q->plannedVelocity.z;
    const float near = kReachMargin * widest + 1.0f, ahead = kReachMargin * reach;
    const float speedSq = rvx * rvx + rvz * rvz, distSq = dx * dx + dz * dz;
    const float far = near + ahead * std::sqrt(speedSq);
    return distSq > far * far && (far * far < kTightFar || distSq > 2.0f * (near * near + ahead * ahead * speedSq));
}

}  // namespace

float Avoid_TimeToActor(const COURT_ACTOR* obstacle, float* distanceOut, const AVOID_QUERY* q)
{
    VECTOR4 at{};
    Contact_GetContactPosition(obstacle, &at);
    return TimeToActor(obstacle, at, distanceOut, q, HolderRoom(q), false, FLT_MAX);
}

namespace {

// What the reach test reads of the actors the walk visits, in the actor list's order: a frame's
// walks (a query a steering actor, some twice) read the same actors, so one copy serves them all
// while nothing that the game marks (Actor_NotePlaceWritten) was written since it was taken. Only
// within a batch: tests set the fields straight. An actor whose joints may be written unseen (lent
// out, or no record to stamp them) or whose radius comes from his kind and ball is read afresh.
constexpr int32_t kTableRows = 96;
struct AVOID_TABLE {
    alignas(16) float x[kTableRows];
    alignas(16) float y[kTableRows];
    alignas(16) float z[kTableRows];
    alignas(16) float vx[kTableRows];
    alignas(16) float vz[kTableRows];
    alignas(16) float radius[kTableRows];
    COURT_ACTOR* actor[kTableRows];
    uint32_t live[kTableRows / 32];  // a bit a row
    int32_t count;
    uint32_t writes;  // the place count when taken
    int32_t filled;   // 0 none, 1 taken, -1 too many actors: walk the list
};
int32_t g_batchDepth = 0;
AVOID_TABLE g_table;
#ifdef HOOP_TEST_BUILD
bool g_verifyTable = true;
#else
bool g_verifyTable = false;
#endif

bool Visited(const COURT_ACTOR* a) { return (a->flags & 0x1u) == 0 && a->motion != nullptr; }

// Fills `t` from the actors; false when they are more than it holds.
bool Take(AVOID_TABLE* t)
{
    t->count = 0;
    for (uint32_t& w : t->live) w = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (!Visited(a)) continue;
        if (t->count == kTableRows) return false;
        const int32_t i = t->count++;
        const VECTOR4 at = Contact_ContactPositionOf(a);
        const VECTOR4 v = VelocityOf(a);
        t->actor[i] = a;
        t->x[i] = at.x;
        t->y[i] = at.y;
        t->z[i] = at.z;
        t->vx[i] = v.x;
        t->vz[i] = v.z;
        t->radius[i] = RadiusOf(a);
        if (a->contact == nullptr || (a->jointMatrices != nullptr && Motion_GetJointStamp(a) == 0)) t->live[i / 32] |= 1u << (i % 32);
    }
    // The four-wide test reads up to three lanes past the last row: never used, but set.
    for (int32_t i = t->count; i < (t->count + 3) / 4 * 4; ++i) {
        t->x[i] = t->y[i] = t->z[i] = t->vx[i] = t->vz[i] = t->radius[i] = 0.0f;
        t->actor[i] = nullptr;
    }
    return true;
}

bool ReadAfresh(const AVOID_TABLE* t, int32_t i) { return (t->live[i / 32] >> (i % 32) & 1u) != 0; }

bool SameTable(const AVOID_TABLE* a, const AVOID_TABLE* b)
{
    if (a->count != b->count) return false;
    for (int32_t i = 0; i < a->count; ++i) {
        if (a->actor[i] != b->actor[i] || ReadAfresh(a, i) != ReadAfresh(b, i)) return false;
        if (ReadAfresh(a, i)) continue;
        if (!Math_SameBits(a->x[i], b->x[i]) || !Math_SameBits(a->y[i], b->y[i]) || !Math_SameBits(a->z[i], b->z[i]) || !Math_SameBits(a->vx[i], b->vx[i]) ||
            !Math_SameBits(a->vz[i], b->vz[i]) || !Math_SameBits(a->radius[i], b->radius[i]))
            return false;
    }
    return true;
}

// The table for this walk, or null to walk the list.
const AVOID_TABLE* Table()
{
    if (g_batchDepth == 0) return nullptr;
    AVOID_TABLE* t = &g_table;
    if (t->filled == 0 || t->writes != Actor_GetPlaceWrites()) {
        t->writes = Actor_GetPlaceWrites();
        t->filled = Take(t) ? 1 : -1;
    } else if (g_verifyTable && t->filled > 0) {
        static AVOID_TABLE now;
        if (!Take(&now) || !SameTable(&now, t)) {
            std::fprintf(stderr, "avoidance: an actor's place changed without Actor_NotePlaceWritten\n");
            std::abort();
        }
    }
    return t->filled > 0 ? t : nullptr;
}

// Bit i: row base + i may be in reach. OutOfReach four rows at a time, lane for lane the same
// operations in the same order (SSE arithmetic and square roots round as the scalar ones), at the
// walk's first reach. Neither of its right sides grows as the reach falls (each step rounds
// monotonically, and a NaN or infinite speed keeps the row either way), so a row out of reach at
// the first reach is out at any later one; the rest are tested again one by one at the reach of
// their turn.
uint32_t InReach4(const AVOID_TABLE* t, int32_t base, const AVOID_QUERY* q, float room, float reach)
{
    const __m128 widest = _mm_add_ps(_mm_add_ps(_mm_set1_ps(q->radius), _mm_load_ps(&t->radius[base])), _mm_set1_ps(room));
    const __m128 dx = _mm_sub_ps(_mm_load_ps(&t->x[base]), _mm_set1_ps(q->position.x));
    const __m128 dz = _mm_sub_ps(_mm_load_ps(&t->z[base]), _mm_set1_ps(q->position.z));
    const __m128 rvx = _mm_sub_ps(_mm_load_ps(&t->vx[base]), _mm_set1_ps(q->plannedVelocity.x));
    const __m128 rvz = _mm_sub_ps(_mm_load_ps(&t->vz[base]), _mm_set1_ps(q->plannedVelocity.z));
    const __m128 near = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(kReachMargin), widest), _mm_set1_ps(1.0f));
    const float ahead = kReachMargin * reach;
    const __m128 speedSq = _mm_add_ps(_mm_mul_ps(rvx, rvx), _mm_mul_ps(rvz, rvz));
    const __m128 distSq = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dz, dz));
    const __m128 far = _mm_add_ps(near, _mm_mul_ps(_mm_set1_ps(ahead), _mm_sqrt_ps(speedSq)));
    const __m128 farSq = _mm_mul_ps(far, far);
    const __m128 loose = _mm_mul_ps(_mm_set1_ps(2.0f), _mm_add_ps(_mm_mul_ps(near, near), _mm_mul_ps(_mm_set1_ps(ahead * ahead), speedSq)));
    const __m128 trusted = _mm_or_ps(_mm_cmplt_ps(farSq, _mm_set1_ps(kTightFar)), _mm_cmpgt_ps(distSq, loose));
    const __m128 out = _mm_and_ps(_mm_cmpgt_ps(distSq, farSq), trusted);
    return static_cast<uint32_t>(~_mm_movemask_ps(out)) & 0xFu;
}

// Bit i: row base + i may be met within `limit` (or stands within the clearance) as
// TimeToActor's search without the holder's room finds it: its steps four rows at a time, lane
// for lane the same operations in the same order, so the same time to the bit. A row left out
// has no time from 0 to the walk's first limit, and every later limit (the kind's look-ahead,
// the nearer hit) is as short or shorter.
uint32_t MayMeet4(const AVOID_TABLE* t, int32_t base, const AVOID_QUERY* q, float limit)
{
    const __m128 clearance = _mm_add_ps(_mm_set1_ps(q->radius), _mm_load_ps(&t->radius[base]));
    const __m128 dx = _mm_sub_ps(_mm_load_ps(&t->x[base]), _mm_set1_ps(q->position.x));
    const __m128 dy = _mm_load_ps(&t->y[base]);
    const __m128 dz = _mm_sub_ps(_mm_load_ps(&t->z[base]), _mm_set1_ps(q->position.z));
    const __m128 fullSq = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz));
    const __m128 clearanceSq = _mm_mul_ps(clearance, clearance);
    const __m128 inside = _mm_or_ps(_mm_cmpngt_ps(clearance, _mm_set1_ps(kSquareTestFloor)),
                                    _mm_cmpngt_ps(fullSq, _mm_mul_ps(clearanceSq, _mm_set1_ps(kSquareMargin))));
    const __m128 rvx = _mm_sub_ps(_mm_load_ps(&t->vx[base]), _mm_set1_ps(q->plannedVelocity.x));
    const __m128 rvz = _mm_sub_ps(_mm_load_ps(&t->vz[base]), _mm_set1_ps(q->plannedVelocity.z));
    const __m128 a = _mm_add_ps(_mm_mul_ps(rvx, rvx), _mm_mul_ps(rvz, rvz));
    const __m128 b = _mm_mul_ps(_mm_set1_ps(2.0f), _mm_add_ps(_mm_mul_ps(dx, rvx), _mm_mul_ps(dz, rvz)));
    const __m128 c = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dz, dz)), clearanceSq);
    const __m128 disc = _mm_sub_ps(_mm_mul_ps(b, b), _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(4.0f), a), c));
    const __m128 twoA = _mm_mul_ps(_mm_set1_ps(2.0f), a);
    const __m128 negB = _mm_xor_ps(b, _mm_set1_ps(-0.0f));
    const __m128 root = _mm_sqrt_ps(disc);
    const __m128 t0 = _mm_div_ps(_mm_sub_ps(negB, root), twoA), t1 = _mm_div_ps(_mm_add_ps(negB, root), twoA);
    const __m128 first = _mm_cmpgt_ps(t0, _mm_setzero_ps());
    const __m128 crossing = _mm_or_ps(_mm_and_ps(first, t0), _mm_andnot_ps(first, t1));
    const __m128 graze = _mm_cmpeq_ps(disc, _mm_setzero_ps()), cross = _mm_cmpgt_ps(disc, _mm_setzero_ps());
    const __m128 moving = _mm_cmpgt_ps(a, _mm_setzero_ps());
    __m128 time = _mm_set1_ps(FLT_MAX);
    time = _mm_or_ps(_mm_and_ps(_mm_and_ps(moving, cross), crossing), _mm_andnot_ps(_mm_and_ps(moving, cross), time));
    // A grazing path's time is -b / 2a, which is t0 to the bit: its root is +0, and -b - (+0) is -b
    // for either zero.
    time = _mm_or_ps(_mm_and_ps(_mm_and_ps(moving, graze), t0), _mm_andnot_ps(_mm_and_ps(moving, graze), time));
    const __m128 meet = _mm_and_ps(_mm_cmpge_ps(time, _mm_setzero_ps()), _mm_cmple_ps(time, _mm_set1_ps(limit)));
    return static_cast<uint32_t>(_mm_movemask_ps(_mm_or_ps(inside, meet)));
}

}  // namespace

void Avoid_BeginBatch()
{
    if (g_batchDepth++ == 0) g_table.filled = 0;
}

void Avoid_EndBatch()
{
    if (g_batchDepth > 0) --g_batchDepth;
}

void Avoid_SetTableCheck(bool on) { g_verifyTable = on; }

namespace {

// The exact test of one candidate at `at` and its kind's look-ahead; a nearer meeting replaces
// the hit, and of two at the same time the later in the walk's order.
void TestCandidate(COURT_ACTOR* a, const VECTOR4& at, const AVOID_QUERY* q, bool holderRoom, AVOID_HIT* hit)
{
    const int32_t k = Avoid_ObstacleKindOf(a);
    if ((q->mask & (1u << k)) == 0) return;
    if (a->kind == ACTOR_KIND_PLAYER && (q->exclusion & ExclusionBit(a)) == 0) return;
    float distance = 0.0f;
    const float limit = kHorizon[k] < hit->time ? kHorizon[k] : hit->time;
    const float t = TimeToActor(a, at, &distance, q, holderRoom, true, limit);
    if (t >= 0.0f && t <= limit) {
        hit->found = 1;
        hit->time = t;
        hit->distance = distance;
        hit->kind = k;
        hit->actor = a;
    }
}

// The walk over the copy. Which rows may be met depends on the row and the query alone (the four-
// wide tests at the walk's first reach), so all of them are found first, four at a time without a
// branch a row, and then the few left are tested in the list's order, as the list walk tests them.
void FindInTable(const AVOID_TABLE* t, const AVOID_QUERY* q, bool holderRoom, float room, AVOID_HIT* hit)
{
    const float firstReach = kHorizon[AVOID_KIND_HOLDER] < hit->time ? kHorizon[AVOID_KIND_HOLDER] : hit->time;
    uint32_t near[kTableRows / 32] = {};
    for (int32_t base = 0; base < t->count; base += 4) {
        uint32_t four = InReach4(t, base, q, room, firstReach);
        if (four != 0 && !holderRoom) four &= MayMeet4(t, base, q, firstReach);
        near[base / 32] |= (four | (t->live[base / 32] >> (base % 32) & 0xFu)) << (base % 32);
    }
    for (int32_t w = 0; w * 32 < t->count; ++w) {
        for (uint32_t bits = near[w]; bits != 0; bits &= bits - 1) {
            const int32_t i = w * 32 + __builtin_ctz(bits);
            if (i >= t->count) break;
            COURT_ACTOR* a = t->actor[i];
            if (a == q->mover) continue;
            const float reach = kHorizon[AVOID_KIND_HOLDER] < hit->time ? kHorizon[AVOID_KIND_HOLDER] : hit->time;
            VECTOR4 at{};
            if (ReadAfresh(t, i)) {
                at = Contact_ContactPositionOf(a);
                if (OutOfReach(at, VelocityOf(a), q->radius + RadiusOf(a) + room, reach, q)) continue;
            } else {
                // The same values the list walk reads (the copy holds the contact position whole),
                // so the same tests to the bit.
                const VECTOR4 v{t->vx[i], 0.0f, t->vz[i], 0.0f};
                if (OutOfReach(VECTOR4{t->x[i], 0.0f, t->z[i], 1.0f}, v, q->radius + t->radius[i] + room, reach, q)) continue;
                at = VECTOR4{t->x[i], t->y[i], t->z[i], 1.0f};
            }
            TestCandidate(a, at, q, holderRoom, hit);
        }
    }
}

}  // namespace

void Avoid_FindActorObstacle(const AVOID_QUERY* q, AVOID_HIT* hit)
{
    const bool holderRoom = HolderRoom(q);
    const float room = holderRoom ? kHolderRoom : 0.0f;
    if (const AVOID_TABLE* table = Table()) {
        FindInTable(table, q, holderRoom, room, hit);
        return;
    }
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a == q->mover || !Visited(a)) continue;
        // Most actors (the benches, the far end) are out of reach of the longest look-ahead an
        // actor gets: passed over before their kind and the exact test are worked out.
        const VECTOR4 at = Contact_ContactPositionOf(a);
        const float reach = kHorizon[AVOID_KIND_HOLDER] < hit->time ? kHorizon[AVOID_KIND_HOLDER] : hit->time;
        if (OutOfReach(at, VelocityOf(a), q->radius + RadiusOf(a) + room, reach, q)) continue;
        TestCandidate(a, at, q, holderRoom, hit);
    }
}

void Avoid_FindVolumeObstacle(AVOID_HIT* hit, const AVOID_QUERY* q)
{
    VOLUME_QUERY v{};
    v.mode = VOLUME_MODE_FLOOR;
    v.elementMask = static_cast<uint16_t>(q->mask & 0xFFFFu);
    v.radius = q->radius - kVolumeRoom;
    v.start = q->position;
    v.motion = q->toTarget;
    VOLUME_HIT h{};
    const int32_t what = Volume_Sweep(&v, &h);
    if (what == VOLUME_HIT_NONE || !(h.fraction > 0.0f) || !(q->plannedSpeed > 0.0f)) return;
    int32_t kind = 0;
    if (what == VOLUME_HIT_CYLINDER) {
        kind = AVOID_KIND_CYLINDER;
    } else if (h.element != nullptr) {
        // An element of a type past the volume kinds is still a volume to walk round, never an
        // actor or a cylinder it has no fields of.
        kind = h.element->type < AVOID_KIND_CYLINDER ? h.element->type : AVOID_KIND_CYLINDER - 1;
    }
    const float t = h.fraction * q->distance / q->plannedSpeed;
    const float limit = kHorizon[kind] < hit->time ? kHorizon[kind] : hit->time;
    if (t < limit) {
        hit->found = 1;
        hit->time = t;
        hit->kind = kind;
        hit->actor = nullptr;
        hit->volume = h;
    }
}

int32_t Avoid_SteerAroundActor(const AVOID_HIT* hit, const AVOID_QUERY* q, AVOID_RESULT* result)
{
    const COURT_ACTOR* o = hit->actor;
    VECTOR4 P{};
    Contact_GetContactPosition(o, &P);
    P.y = 0.0f;
    const VECTOR4 v = VelocityOf(o);
    const float s = LengthXZ(v);
    const VECTOR4 n{-q->plannedVelocity.z, 0.0f, q->plannedVelocity.x, 0.0f};
    const VECTOR4 ahead{P.x + v.x * hit->time, 0.0f, P.z + v.z * hit->time, 0.0f};
    const int32_t D = AbsDiff(q->heading, Math_Atan2ToAngle(v.x, v.z));
    float side = Sign(DotXZ(Sub(P, q->position), n));  // the default rule
    float bonus = 0.0f;
    if (s < kSlowObstacle) {
        if (!OnCourt(q->position, kCourtGrowth) && Avoid_ObstacleKindOf(q->mover) != AVOID_KIND_OFF_COURT) {
            VECTOR4 in = q->position;
            Play_ClampToCourt(&in, 0.0f);
            const VECTOR4 a = Sub(P, q->position), b = Sub(in, q->position);
            side = a.x * b.z - a.z * b.x > 0.0f ? -1.0f : 1.0f;
        }
    } else if (D < kAhead) {
        if (AbsDiff(AngleTo(q->position, P), q->heading) <= kAheadCone) side = Sign(DotXZ(Sub(ahead, q->position), n));
    } else if (D <= kCrossing) {
        if (D >= kFromBehind) {
            side = -1.0f;
        } else {
            side = Sign(DotXZ(Sub(ahead, q->position), n));
            const float vn = DotXZ(v, n);
            if (Live() && ((side > 0.0f && vn <= 0.0f) || (side < 0.0f && vn > 0.0f))) bonus = 1.0f;
        }
    }
    const bool holder = Live() && Actor_GetHeldBall(q->mover) != nullptr;
    const float turn = AI_EvalCurve(holder ? &kTurnWithBall : &kTurn, hit->distance);
    const float weight = AI_EvalRamp(&kTurnWeight, static_cast<float>(AbsDiff(AngleTo(q->position, P), q->heading)));
    result->heading = static_cast<ANGLE16>((result->heading + static_cast<int32_t>(side * turn * weight)) & 0xFFFF);
    float f = result->speedFactor + bonus;
    result->speedFactor = f < 0.25f ? 0.25f : (f > 1.0f ? 1.0f : f);
    return 1;
}

int32_t Avoid_SteerPlayerAroundActor(const AVOID_QUERY* q, const AVOID_HIT* hit, AVOID_RESULT* result)
{
    const int32_t steered = Avoid_SteerAroundActor(hit, q, result);
    const COURT_ACTOR* first = hit->actor;
    if (first->kind != ACTOR_KIND_PLAYER || LengthXZ(VelocityOf(first)) >= kSlowObstacle ||
        LengthXZ(Sub(FloorOf(first), q->position)) > kPairNear)
        return steered;
    // A second standing player beside him along the new heading.
    AVOID_QUERY again = *q;
    again.mask = 1u << AVOID_KIND_ON_COURT;
    again.exclusion &= ~ExclusionBit(first);
    again.plannedVelocity = FromAngle(result->heading, q->plannedSpeed);
    AVOID_HIT second{};
    second.time = FLT_MAX;
    Avoid_FindActorObstacle(&again, &second);
    if (!second.found) return steered;
    const VECTOR4 a = FloorOf(first), b = FloorOf(second.actor);
    if (LengthXZ(Sub(b, q->position)) > kSecondNear || LengthXZ(Sub(a, b)) > kGapTooNarrow) return steered;
    // Too narrow a gap to split: aim well off its middle.
    const VECTOR4 mid{0.5f * (a.x + b.x), 0.0f, 0.5f * (a.z + b.z), 1.0f};
    const int32_t toMid = AngleTo(q->position, mid);
    const int32_t away = Signed16(toMid - q->heading) <= 0 ? kTurnFromGap : -kTurnFromGap;
    result->heading = static_cast<ANGLE16>((toMid + away) & 0xFFFF);
    return 1;
}

int32_t Avoid_SteerAroundVolume(const AVOID_HIT* hit, const AVOID_QUERY* q, AVOID_RESULT* result)
{
    const VOLUME_ELEMENT* e = hit->volume.element;
    if (e == nullptr || e->outlineCount <= 0 || e->outline == nullptr) return 0;
    VOLUME_ITERATOR it{};
    it.kind = 1;
    it.element = e;
    it.transform = hit->volume.transform;
    if (Volume_ElementContains(&it, 1, &q->target, q->radius)) return 0;
    const VECTOR4 line = q->toTarget;
    const float lineLength = LengthXZ(line);
    if (!(lineLength > 0.0f)) return 0;
    float e_ = 0.0f, d_ = 0.0f;
    bool haveLeft = false, haveRight = false;
    VECTOR4 left{}, right{};
    float leftNear = FLT_MAX, rightNear = FLT_MAX;
    for (int32_t i = 0; i < e->outlineCount; ++i) {
        const VOLUME_OUTLINE_POINT& o = e->outline[i];
        VECTOR4 p{o.point.x + o.normal.x * (q->radius + kVolumeRoom), 0.0f, o.point.z + o.normal.z * (q->radius + kVolumeRoom), 1.0f};
        if (it.transform != nullptr) {
            VECTOR4 w{};
            Math_Vec4MulMatrix(it.transform, &p, &w);
            p = VECTOR4{w.x, 0.0f, w.z, 1.0f};
        }
        const VECTOR4 rel = Sub(p, q->position);
        const float signedDistance = (line.x * rel.z - line.z * rel.x) / lineLength;
        const float near = LengthXZ(rel);
        if (signedDistance < 0.0f) {
            e_ += -signedDistance;
            if (near < leftNear) {
                leftNear = near;
                left = p;
                haveLeft = true;
            }
        } else {
            d_ += signedDistance;
            if (near < rightNear) {
                rightNear = near;
                right = p;
                haveRight = true;
            }
        }
    }
    if (!haveLeft && !haveRight) return 0;
    VECTOR4 chosen = haveRight && (!haveLeft || e_ > d_) ? right : left;
    if (haveLeft && haveRight && !OnCourt(left, 0.0f) && !OnCourt(right, 0.0f)) {
        // Both ways lead off the court: the one less far out, unless the target lies farther out
        // than either.
        const float l = OvershootSq(left), r = OvershootSq(right);
        if (OvershootSq(q->target) < (l > r ? l : r)) chosen = l < r ? left : right;
    }
    result->heading = AngleTo(q->position, chosen);
    return 1;
}

int32_t Avoid_SteerAroundCylinder(const AVOID_HIT* hit, const AVOID_QUERY* q, AVOID_RESULT* result)
{
    const VECTOR4 c{hit->volume.cylinderCentre.x, 0.0f, hit->volume.cylinderCentre.z, 1.0f};
    const float r = hit->volume.cylinderRadius;
    if (LengthXZ(Sub(q->target, c)) <= r + q->radius) {
        result->speedFactor = 0.0f;  // the target is inside it: stop
        return 1;
    }
    const float R = q->radius + kVolumeRoom + r;
    const float d = LengthXZ(Sub(c, q->position));
    if (d <= R) return 0;
    const int32_t toCentre = AngleTo(q->position, c);
    const int32_t w = Signed16(q->heading - toCentre) <= 0 ? -1 : 1;
    const int32_t tangent = static_cast<int32_t>(std::asin(R / d) * (65536.0f / 6.28318530718f));
    result->heading = static_cast<ANGLE16>((toCentre + w * tangent) & 0xFFFF);
    return 1;
}

namespace {

// Avoid_Steer from the query's place, target, distance and heading on; `known` with the distance
// and heading the caller handed in.
int32_t Steer(COURT_ACTOR* mover, const VECTOR4* target, const float* knownDistance, const ANGLE16* knownHeading, uint32_t mask,
              float speedFactor, AVOID_RESULT* result)
{
    if (mover == nullptr || target == nullptr || result == nullptr || mover->motion == nullptr) return 0;
    AVOID_QUERY q{};
    q.mover = mover;
    q.mask = mask;
    q.exclusion = 0xFFFFFFFFu;
    if (mover->moveState != nullptr && mover->moveState->current != nullptr &&
        Move_KindOf(mover->moveState->current->kind) == kPairedMoveKind && mover->contact != nullptr &&
        mover->contact->partner != nullptr && mover->contact->partner->kind == ACTOR_KIND_PLAYER)
        q.exclusion &= ~ExclusionBit(mover->contact->partner);
    q.position = FloorOf(mover);
    q.target = VECTOR4{target->x, 0.0f, target->z, 1.0f};
    q.toTarget = Sub(q.target, q.position);
    q.radius = RadiusOf(mover);
    if (knownDistance == nullptr) {
        q.distance = LengthXZ(q.toTarget);
    } else {
        q.distance = *knownDistance;
        if (g_verifyTable && !Math_SameBits(q.distance, LengthXZ(q.toTarget))) {
            std::fprintf(stderr, "avoidance: the distance handed in is not the mover's to the target\n");
            std::abort();
        }
    }
    if (!(q.distance >= AVOID_ARRIVED)) return 0;
    if (knownHeading == nullptr) {
        q.heading = AngleTo(q.position, q.target);
    } else {
        q.heading = *knownHeading;
        if (g_verifyTable && q.heading != AngleTo(q.position, q.target)) {
            std::fprintf(stderr, "avoidance: the heading handed in is not the mover's to the target\n");
            std::abort();
        }
    }
    VECTOR4 velocity{};
    float speed = Motion_GetVelocity(&velocity, mover);
    const float wanted = AI_EvalRamp(&kPlannedSpeed, speedFactor);
    if (speed < wanted || DotXZ(velocity, q.toTarget) < 0.0f) speed = wanted;
    q.plannedSpeed = speed;
    q.plannedVelocity = VECTOR4{q.toTarget.x * speed / q.distance, 0.0f, q.toTarget.z * speed / q.distance, 0.0f};
    AVOID_HIT hit{};
    hit.time = FLT_MAX;
    Avoid_FindActorObstacle(&q, &hit);
    Avoid_FindVolumeObstacle(&hit, &q);
    if (!hit.found) return 0;
    *result = AVOID_RESULT{q.heading, speedFactor, hit.time};
    if (hit.kind == 0) return 0;
    if (hit.kind < AVOID_KIND_CYLINDER) return Avoid_SteerAroundVolume(&hit, &q, result);
    if (hit.kind == AVOID_KIND_CYLINDER) return Avoid_SteerAroundCylinder(&hit, &q, result);
    if (mover->kind == ACTOR_KIND_PLAYER) return Avoid_SteerPlayerAroundActor(&q, &hit, result);
    return Avoid_SteerAroundActor(&hit, &q, result);
}

}  // namespace

int32_t Avoid_Steer(COURT_ACTOR* mover, const VECTOR4* target, uint32_t mask, float speedFactor, AVOID_RESULT* result)
{
    return Steer(mover, target, nullptr, nullptr, mask, speedFactor, result);
}

int32_t Avoid_SteerKnowing(COURT_ACTOR* mover, const VECTOR4* target, float distance, ANGLE16 heading, uint32_t mask, float speedFactor,
                           AVOID_RESULT* result)
{
    return Steer(mover, target, &distance, &heading, mask, speedFactor, result);
}
