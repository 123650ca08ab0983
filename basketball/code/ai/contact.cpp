#include "basketball/code/ai/shotevents.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/courtrecorder.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/contactpos.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <emmintrin.h>
#include <limits>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/ballcontact.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/volume.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"

namespace {

struct PASS_TOUCH_FILTER {
    COURT_ACTOR* receiver;
    VECTOR4 target;
    float expiry;
    int32_t boneRule;
    int32_t receiverOnly;
    int32_t distanceRule;
    COURT_ACTOR* firstRefused;
};

struct CONTACT_STATE {
    int32_t ringIndex;
    VECTOR4 boxMin;
    VECTOR4 boxMax;
    PASS_TOUCH_FILTER pass;
    CONTACT_RECORD pool[CONTACT_POOL_SIZE];
    BODY_SPHERE_SET posedSets[CONTACT_POOL_SIZE];
    BODY_SPHERE posed[CONTACT_POOL_SIZE][CONTACT_SPHERES];
    VECTOR4 previous[CONTACT_POOL_SIZE][CONTACT_SPHERES];
    // What each record's spheres were last posed from: stamp 0 when not known.
    struct POSED_FROM {
        uint64_t stamp;
        const MATRIX4* joints;
        float scale;
        int32_t previousIsPosed;  // the previous centres are the posed ones
    } posedFrom[CONTACT_POOL_SIZE];
    int32_t bound;
    uint32_t moves;  // counts the touches and volume stops that may have moved someone
    // Each record's bit in the others' rings when its actor is not a player: 0 for none.
    uint8_t touchBit[CONTACT_POOL_SIZE];
};

CONTACT_STATE g_contact;

// The built-in body: one sphere or two on each bone that a touch can meet. Read-only, so spheres
// posed from it stay a function of the joints and the scale.
const BODY_SPHERE g_defaultSpheres[CONTACT_SPHERES] = {
    // centre x, y, z, w          radius  bone
    {{0.0f, -4.0f, 2.0f, 1.0f}, 18.0f, 0, {}},   {{-2.0f, -22.0f, 0.0f, 1.0f}, 13.0f, 6, {}},
    {{0.0f, 0.0f, -2.0f, 1.0f}, 9.0f, 7, {}},    {{0.0f, -20.0f, -5.0f, 1.0f}, 8.0f, 7, {}},
    {{0.0f, 2.0f, 0.0f, 1.0f}, 9.0f, 8, {}},     {{4.0f, -7.0f, 14.0f, 1.0f}, 8.0f, 8, {}},
    {{0.0f, 6.0f, 1.0f, 1.0f}, 18.0f, 9, {}},    {{2.0f, -22.0f, 0.0f, 1.0f}, 13.0f, 2, {}},
    {{0.0f, 0.0f, -2.0f, 1.0f}, 9.0f, 3, {}},    {{0.0f, -20.0f, -5.0f, 1.0f}, 8.0f, 3, {}},
    {{0.0f, 2.0f, 0.0f, 1.0f}, 9.0f, 4, {}},     {{-4.0f, -7.0f, 14.0f, 1.0f}, 8.0f, 4, {}},
    {{0.0f, 3.0f, 3.0f, 1.0f}, 12.5f, 15, {}},   {{0.0f, -3.0f, 1.0f, 1.0f}, 9.0f, 12, {}},
    {{12.0f, -8.0f, 3.0f, 1.0f}, 7.0f, 12, {}},  {{-2.0f, 0.0f, 1.0f, 1.0f}, 6.0f, 13, {}},
    {{8.0f, -6.0f, 5.0f, 1.0f}, 6.0f, 13, {}},   {{-2.0f, 1.0f, -1.0f, 1.0f}, 5.0f, 14, {}},
    {{6.0f, -5.0f, 5.0f, 1.0f}, 10.0f, 14, {}},  {{0.0f, -3.0f, 1.0f, 1.0f}, 9.0f, 18, {}},
    {{-12.0f, -8.0f, 3.0f, 1.0f}, 7.0f, 18, {}}, {{2.0f, 0.0f, 1.0f, 1.0f}, 6.0f, 19, {}},
    {{-8.0f, -6.0f, 5.0f, 1.0f}, 6.0f, 19, {}},  {{2.0f, 1.0f, -1.0f, 1.0f}, 5.0f, 20, {}},
    {{-6.0f, -5.0f, 5.0f, 1.0f}, 10.0f, 20, {}},
};
const BODY_SPHERE_SET g_defaultSet = {CONTACT_SPHERES, const_cast<BODY_SPHERE*>(g_defaultSpheres)};

constexpr uint32_t kResetFlags = 0x4D;
constexpr uint16_t kVolumeMasks[12] = {0x0000, 0x00FE, 0x00B8, 0x00FE, 0x00B8, 0x00B8,
                                       0x00A6, 0x00A6, 0x00A6, 0x00A6, 0x00FE, 0x00FE};
constexpr float kCourtLinesX[2] = {720.536f, 747.968f};
constexpr float kCourtLinesZ[2] = {1377.696f, 1405.128f};
constexpr float kInVolumeHold = 0.5f;
constexpr float kSpherePad = 0.254f;
constexpr float kPassReach = 182.88f;
constexpr float kNoHit = std::numeric_limits<float>::infinity();

bool Disabled(const COURT_ACTOR* a) { return (a->flags & 0x1u) != 0; }

// The record's note of what its spheres were posed from, null for a record outside the pool or one
// whose sphere buffers are not the pool's own.
CONTACT_STATE::POSED_FROM* PosedFrom(const CONTACT_RECORD* r)
{
    if (r == nullptr || r < g_contact.pool || r >= g_contact.pool + CONTACT_POOL_SIZE) return nullptr;
    const ptrdiff_t i = r - g_contact.pool;
    if (r->posedSpheres != &g_contact.posedSets[i] || r->previousCentres != g_contact.previous[i]) return nullptr;
    return &g_contact.posedFrom[i];
}

uint64_t& Current(CONTACT_RECORD* r) { return r->ring[g_contact.ringIndex]; }

VECTOR4 RootPosition(const COURT_ACTOR* a) { return Contact_RootPositionOf(a); }

float LengthXZ(float x, float z) { return std::sqrt(x * x + z * z); }

bool IsTeamPlayer(const COURT_ACTOR* a) { return a->kind == ACTOR_KIND_PLAYER && a->team != nullptr; }

int32_t KindPriority(const COURT_ACTOR* a) { return a->kind != ACTOR_KIND_PLAYER && a->kind != ACTOR_KIND_BENCH ? -100 : 0; }

uint16_t KindVolumeMask(const COURT_ACTOR* a) { return a->kind >= 0 && a->kind < 12 ? kVolumeMasks[a->kind] : 0; }

// The control record's flags word: nonzero while a set-up holds the player or walks him.
uint32_t ControlFlags(const COURT_ACTOR* a) { return a->control != nullptr ? static_cast<uint32_t>(a->control->flags) : 0u; }

bool HasController(const COURT_ACTOR* a) { return a->control != nullptr && a->control->controllerIndex != -1; }

float YieldOf(const COURT_ACTOR* self, const COURT_ACTOR* other)
{
    const CONTACT_RECORD* r = self->contact;
    if (Actor_GetHeldBall(self) == nullptr) return r->yieldNoBall == -1.0f ? 1.0f : r->yieldNoBall;
    if (self->team != nullptr && self->team == other->team) return 0.95f;
    if (r->yieldOpponents != -1.0f) return r->yieldOpponents;
    const float d = Actor_GetDistanceToOffenseBasket(self);
    if (d <= 457.2f) return 0.1f;
    if (d >= 670.56f) return 0.95f;
    return 0.1f + 0.85f * (d - 457.2f) / 213.36f;
}

// A swept circle: A from p0 along d against the point c with radius R. The fraction, 0 when the
// two already overlap at the start. A path of no length that does not start inside never meets
// (it would divide by its length).
bool SweepCircle(float p0x, float p0z, float dx, float dz, float cx, float cz, float R, float* f)
{
    const float ox = cx - p0x, oz = cz - p0z;
    if (ox * ox + oz * oz <= R * R) {
        *f = 0.0f;
        return true;
    }
    const float len2 = dx * dx + dz * dz;
    if (!(len2 > 0.0f)) return false;
    const float len = std::sqrt(len2);
    const float along = (ox * dx + oz * dz) / len;  // the centre projected onto the path
    if (along < 0.0f) return false;
    const float side2 = ox * ox + oz * oz - along * along;
    if (side2 > R * R) return false;
    const float entry = along - std::sqrt(R * R - side2);
    if (entry > len) return false;
    *f = entry < 0.0f ? 0.0f : entry / len;
    return true;
}

// The moves' own judgement of a touch, in the order of their priorities; true when one took it.
bool RunCallbacks(COURT_ACTOR* A, COURT_ACTOR* B, const VECTOR4& pushA, const VECTOR4& pushB)
{
    const CONTACT_RECORD* ra = A->contact;
    const CONTACT_RECORD* rb = B->contact;
    auto call = [&](COURT_ACTOR* self, COURT_ACTOR* other, const VECTOR4& mine, const VECTOR4& theirs) {
        return self->contact->callback != nullptr && self->contact->callback(self, other, &mine, &theirs) != 0;
    };
    if (A->kind == B->kind && ra->callback != nullptr) {
        if (rb->callback != nullptr && ra->priority == rb->priority) return false;  // equal claims: neither
        if (rb->callback == nullptr || ra->priority > rb->priority)
            return call(A, B, pushA, pushB) || call(B, A, pushB, pushA);
        return call(B, A, pushB, pushA) || call(A, B, pushA, pushB);
    }
    if (A->kind == B->kind && rb->callback != nullptr) return call(B, A, pushB, pushA);
    if (A->kind == ACTOR_KIND_PLAYER && B->kind == ACTOR_KIND_PLAYER) Mvs_OnPlayerContact(A, B);
    return false;
}

// A player touched by a player this frame meets the next at a tenth of his speed.
void ResolvePair(COURT_ACTOR* A, COURT_ACTOR* B, float R, float dt)
{
    MOTION_RECORD* ma = A->motion;
    MOTION_RECORD* mb = B->motion;
    if (ma == nullptr || mb == nullptr) return;
    VECTOR4 ca{}, cb{};
    Contact_GetContactPosition(A, &ca);
    Contact_GetContactPosition(B, &cb);
    const float a1x = ca.x, a1z = ca.z;
    const float b1x = cb.x, b1z = cb.z;
    // Most pairs that come this far stand apart: they read nothing more.
    if (std::fabs(a1x - b1x) > R || std::fabs(a1z - b1z) > R) return;
    VECTOR4 va = ma->current.velocity, vb = mb->current.velocity;
    if ((Current(A->contact) & CONTACT_ANY_PLAYER) != 0) va = VECTOR4{va.x * 0.1f, 0.0f, va.z * 0.1f, 0.0f};
    if ((Current(B->contact) & CONTACT_ANY_PLAYER) != 0) vb = VECTOR4{vb.x * 0.1f, 0.0f, vb.z * 0.1f, 0.0f};
    const float offAx = ca.x - ma->current.position.x, offAz = ca.z - ma->current.position.z;
    const float offBx = cb.x - mb->current.position.x, offBz = cb.z - mb->current.position.z;
    float a0x = ma->previous.position.x + offAx, a0z = ma->previous.position.z + offAz;
    float b0x = mb->previous.position.x + offBx, b0z = mb->previous.position.z + offBz;
    const CONTACT_RECORD* ra = A->contact;
    const CONTACT_RECORD* rb = B->contact;
    const bool anchoredA = (ra->flags & CONTACT_FLAG_ANCHORED) != 0, anchoredB = (rb->flags & CONTACT_FLAG_ANCHORED) != 0;
    bool movesA = !anchoredA, movesB = !anchoredB;
    if (anchoredA && anchoredB) {
        movesA = ra->priority <= rb->priority;
        movesB = rb->priority <= ra->priority;
    }
    // One that stays stands still for the test.
    if (!movesA) {
        a0x = a1x;
        a0z = a1z;
        va = VECTOR4{};
    }
    if (!movesB) {
        b0x = b1x;
        b0z = b1z;
        vb = VECTOR4{};
    }
    const float Dx = a0x - b0x, Dz = a0z - b0z;
    const bool awayA = va.x * Dx + va.z * Dz > 0.0f, awayB = vb.x * Dx + vb.z * Dz < 0.0f;
    if (awayA && awayB) return;
    if (awayA) {
        a0x = a1x;
        a0z = a1z;
    }
    if (awayB) {
        b0x = b1x;
        b0z = b1z;
    }
    float f = 0.0f;
    const float stepBx = b1x - b0x, stepBz = b1z - b0z;
    if (!SweepCircle(a0x, a0z, (a1x - a0x) - stepBx, (a1z - a0z) - stepBz, b0x, b0z, R, &f)) return;
    ++g_contact.moves;  // the moves' judgement or the slide may move anyone from here on
    Current(A->contact) |= Contact_GetSlotBit(B);
    Current(B->contact) |= Contact_GetSlotBit(A);
    float pax = a0x + f * (a1x - a0x), paz = a0z + f * (a1z - a0z);
    float pbx = b0x + f * (b1x - b0x), pbz = b0z + f * (b1z - b0z);
    const float d = LengthXZ(pbx - pax, pbz - paz);
    const float nx = d > 0.0f ? (pbx - pax) / d : 1.0f, nz = d > 0.0f ? (pbz - paz) / d : 0.0f;
    const float P = (914.4f - 883.92f * d / R) * dt;
    const float sa2 = va.x * va.x + va.z * va.z, sb2 = vb.x * vb.x + vb.z * vb.z;
    const float sA = sa2 > 2.54f ? sa2 : 2.54f, sB = sb2 > 2.54f ? sb2 : 2.54f;
    const float S = sa2 + sb2 > 2.54f ? sa2 + sb2 : 2.54f;
    const VECTOR4 pushA{-nx * P * sA / S, 0.0f, -nz * P * sA / S, 0.0f};
    const VECTOR4 pushB{nx * P * sB / S, 0.0f, nz * P * sB / S, 0.0f};
    if (RunCallbacks(A, B, pushA, pushB)) return;
    pax += pushA.x;
    paz += pushA.z;
    pbx += pushB.x;
    pbz += pushB.z;
    // Slide for the rest of the frame with the part of each velocity along the line between
    // the two taken out.
    const float T = (1.0f - f) * dt;
    const float yA = YieldOf(A, B), yB = YieldOf(B, A);
    auto slide = [T](float px, float pz, float wx, float wz, const VECTOR4& v, float yield, float* ox, float* oz) {
        float kx = v.x, kz = v.z;
        const float w2 = wx * wx + wz * wz;
        if (w2 > 0.0f) {
            const float along = (v.x * wx + v.z * wz) / w2;
            kx -= along * wx;
            kz -= along * wz;
        }
        *ox = px + kx * T * yield;
        *oz = pz + kz * T * yield;
    };
    float nax, naz, nbx, nbz;
    slide(pax, paz, pbx - pax, pbz - paz, va, yA, &nax, &naz);
    slide(pbx, pbz, pbx - nax, pbz - naz, vb, yB, &nbx, &nbz);
    if (movesA) Actor_SetPositionXZ(A, nax - offAx, naz - offAz);
    if (movesB) Actor_SetPositionXZ(B, nbx - offBx, nbz - offBz);
}

float Penetration(float v, float inner, float outer)
{
    if (v <= inner) return 0.0f;
    if (v <= outer) return 0.2f * (v - inner);
    return 0.2f * (outer - inner) + (v - outer);
}

void PushInsideCourt(COURT_ACTOR* a, float dt)
{
    MOTION_RECORD* m = a->motion;
    CONTACT_RECORD* r = a->contact;
    r->flags &= ~CONTACT_FLAG_COURT_PUSH;
    if (m == nullptr) return;
    const float base = 30.48f * dt;
    float push[2] = {0.0f, 0.0f};
    const BALL_RECORD* ball = Actor_GetHeldBall(a);
    for (int32_t axis = 0; axis < 2; ++axis) {
        const float v = axis == 0 ? m->current.position.x : m->current.position.z;
        const float prev = axis == 0 ? m->previous.position.x : m->previous.position.z;
        const float s = v < 0.0f ? -1.0f : 1.0f;
        const float* lines = axis == 0 ? kCourtLinesX : kCourtLinesZ;
        float allowed = (v - prev) * s + base;
        if (allowed < base) allowed = base;
        float worst = Penetration(v * s, lines[0], lines[1]);
        if (ball != nullptr && ball->physics != nullptr) {
            const float bv = axis == 0 ? ball->physics->position.x : ball->physics->position.z;
            const float p = Penetration(bv * s, lines[0], lines[1]);
            if (p > worst) worst = p;
        }
        if (a->jointMatrices != nullptr) {
            for (int32_t j : {ACTOR_JOINT_HAND_0, ACTOR_JOINT_HAND_1}) {
                const float jv = axis == 0 ? a->jointMatrices[j].m[3][0] : a->jointMatrices[j].m[3][2];
                const float p = Penetration(jv * s, lines[0], lines[1]);
                if (p > worst) worst = p;
            }
        }
        push[axis] = -s * (allowed < worst ? allowed : worst);
    }
    if (std::fabs(push[0]) > 0.1f || std::fabs(push[1]) > 0.1f) {
        Actor_SetPositionXZ(a, m->current.position.x + push[0], m->current.position.z + push[1]);
        Current(r) |= CONTACT_MARK_COURT;
    }
}

void ClampToBox(COURT_ACTOR* a, const VECTOR4& lo, const VECTOR4& hi)
{
    MOTION_RECORD* m = a->motion;
    if (m == nullptr) return;
    float x = m->current.position.x, z = m->current.position.z;
    if (x > hi.x) x = hi.x;
    if (x < lo.x) x = lo.x;
    if (z > hi.z) z = hi.z;
    if (z < lo.z) z = lo.z;
    if (x != m->current.position.x || z != m->current.position.z) {
        Actor_SetPositionXZ(a, x, z);
        Current(a->contact) |= CONTACT_MARK_BOX;
    }
}

bool SweepThroughVolumes(const COURT_ACTOR* a, float moveX, float moveZ, VOLUME_HIT* hit)
{
    const CONTACT_RECORD* r = a->contact;
    const MOTION_RECORD* m = a->motion;
    // A seated or crouching actor is not stopped by the seats he is in.
    const int32_t phase = a->moveState != nullptr ? a->moveState->idlePhase : 0;
    VOLUME_QUERY q{};
    q.mode = VOLUME_MODE_FLOOR;
    q.elementMask = phase == 0 || phase == 7 || phase == 8 ? r->volumeMask : 0;
    q.flags = HasController(a) && ControlFlags(a) == 0 && GameSettings_GetRecord()->practiceSwitch == 0 ? VOLUME_QUERY_GROW_TYPE2 : 0;
    q.radius = r->radius;
    q.start = m->previous.position;
    q.start.w = 1.0f;
    q.motion = VECTOR4{moveX, 0.0f, moveZ, 0.0f};
    return Volume_SweepSlide(&q, hit) != 0;
}

void CollideWithVolumes(COURT_ACTOR* a)
{
    CONTACT_RECORD* r = a->contact;
    MOTION_RECORD* m = a->motion;
    if (m == nullptr || (r->flags & CONTACT_FLAG_VOLUMES) == 0 || Gameplay_GetTime() < r->volumePauseTime) return;
    const float moveX = m->current.position.x - m->previous.position.x;
    const float moveZ = m->current.position.z - m->previous.position.z;
    VOLUME_HIT hit{};
    // A floor sweep of no motion meets nothing (the sweep's own first test), so an actor who did
    // not move goes straight to leaving the volumes.
    if ((moveX != 0.0f || moveZ != 0.0f) && SweepThroughVolumes(a, moveX, moveZ, &hit)) {
        ++g_contact.moves;
        if ((r->flags & CONTACT_FLAG_IN_VOLUME) == 0) {
            r->flags |= CONTACT_FLAG_IN_VOLUME;
            r->volumeContactStart = Gameplay_GetTime();
        }
        Actor_SetPositionXZ(a, hit.position.x, hit.position.z);
        Current(r) |= CONTACT_MARK_VOLUME;
        // The events let a computer player pinned there for a while give the volumes up.
        EVT_PauseContact(a, Gameplay_GetTime() - r->volumeContactStart);
    } else if ((r->flags & CONTACT_FLAG_IN_VOLUME) != 0) {
        if (r->volumeContactStart > r->volumeContactEnd) r->volumeContactEnd = Gameplay_GetTime();
        if (Gameplay_GetTime() - r->volumeContactEnd > kInVolumeHold) r->flags &= ~CONTACT_FLAG_IN_VOLUME;
    }
}

// One the others' pass runs: a record, no team player, not hidden.
bool IsOther(const COURT_ACTOR* q) { return q->contact != nullptr && !IsTeamPlayer(q) && !Disabled(q); }

bool TakesTouches(const COURT_ACTOR* s) { return s->contact != nullptr && !Disabled(s) && (s->contact->flags & CONTACT_FLAG_ACTORS) != 0; }

void TestAgainstLater(COURT_ACTOR* r, COURT_ACTOR* first, COURT_ACTOR* (*next)(const COURT_ACTOR*), float dt)
{
    VECTOR4 pr = RootPosition(r);
    for (COURT_ACTOR* s = first; s != nullptr; s = next(s)) {
        if (!TakesTouches(s)) continue;
        const float R = r->contact->radius + s->contact->radius;
        const VECTOR4 ps = RootPosition(s);
        if (!(std::fabs(pr.x - ps.x) < 2.0f * R) || !(std::fabs(pr.z - ps.z) < 2.0f * R)) continue;
        if (Contact_IsChained(r, s)) continue;
        ResolvePair(r, s, R, dt);
        pr = RootPosition(r);  // a touch may have moved him
    }
}

COURT_ACTOR* NextPlayer(const COURT_ACTOR* a) { return Actor_NextInKindList(a); }
COURT_ACTOR* NextActor(const COURT_ACTOR* a) { return a->nextActor; }

// The actors that take touches, in list order, with what the first test of a pair reads. Nearly
// every pair of the benches and officials is far apart, so that test runs over these arrays; they
// hold while no touch or volume stop has moved anyone since they were taken.
// The positions and radii are read four at a time: past the count they hold what they held, and
// those lanes are masked off.
constexpr int32_t kTakerLanes = (CONTACT_POOL_SIZE + 3) & ~3;
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
constexpr int32_t kTakerWords = kTakerLanes / 32 + 1;
// The takers after one actor that pass the first test against him, as bits over the arrays' places.
// That test reads only his place and radius and the arrays, so the row holds for as long as the
// arrays are those it was made from (the same generation of whole takes) and he reads as he did.
struct NEAR_ROW {
    uint32_t generation;  // 0 when none is kept
    float x, z, radius;
    uint32_t bits[kTakerWords];
};
struct TOUCH_TAKERS {
    COURT_ACTOR* actor[CONTACT_POOL_SIZE];
    int32_t order[CONTACT_POOL_SIZE];  // place in the list of all actors
    alignas(16) float x[kTakerLanes];
    alignas(16) float z[kTakerLanes];
    alignas(16) float radius[kTakerLanes];
    int32_t count;
    int32_t first;  // the first still after the actor under test
    uint32_t moves;
    bool whole;           // taken from the head of the list, as the rows were
    uint32_t generation;  // moves on when a whole take differs in any word from the one before
    NEAR_ROW rows[CONTACT_POOL_SIZE];
    // The whole take also lists the actors the others' pass runs (a record, no team player, not
    // hidden), with their places in the list; -1 when there were more than it holds.
    COURT_ACTOR* other[CONTACT_POOL_SIZE];
    int32_t otherOrder[CONTACT_POOL_SIZE];
    int32_t otherCount;
    // A take of the players' list holds only while no place is written either: the players' own
    // pushes inside the court and the box move them between their tests.
    bool watchPlaces;
    uint32_t places;
};

bool Holds(const TOUCH_TAKERS* t)
{
    return t->moves == g_contact.moves && (!t->watchPlaces || t->places == Actor_GetPlaceWrites());
}

// One taker into the arrays at i; `same` stays while the arrays already held these words there.
inline void PutTaker(TOUCH_TAKERS* t, int32_t i, int32_t before, COURT_ACTOR* s, int32_t order, bool* same)
{
    const VECTOR4 p = RootPosition(s);
    const float radius = s->contact->radius;
    if (*same && (i >= before || t->actor[i] != s || t->order[i] != order || !SameBits(t->x[i], p.x) ||
                  !SameBits(t->z[i], p.z) || !SameBits(t->radius[i], radius)))
        *same = false;
    t->actor[i] = s;
    t->order[i] = order;
    t->x[i] = p.x;
    t->z[i] = p.z;
    t->radius[i] = radius;
}

// A whole take that differs from the one before makes the kept rows stale.
void EndWholeTake(TOUCH_TAKERS* t, int32_t before, bool same)
{
    t->whole = true;
    if (same && t->count == before) return;
    if (++t->generation == 0) {
        for (NEAR_ROW& row : t->rows) row.generation = 0;
        t->generation = 1;
    }
}

#ifdef HOOP_TEST_BUILD
bool g_checkNearRows = true;
#else
bool g_checkNearRows = false;
#endif

// With `clearOthers`, the walk also clears this frame's contact marks of all but the team players;
// that walk is the whole take, from the head of the list.
void TakeTouchTakers(TOUCH_TAKERS* t, COURT_ACTOR* from, int32_t order, bool clearOthers)
{
    const int32_t before = t->count;
    bool same = clearOthers && t->whole;
    t->count = 0;
    t->first = 0;
    t->moves = g_contact.moves;
    if (clearOthers) t->otherCount = 0;
    for (COURT_ACTOR* s = from; s != nullptr; s = s->nextActor, ++order) {
        if (clearOthers && s->contact != nullptr && !IsTeamPlayer(s)) {
            Current(s->contact) = 0;
            if (IsOther(s) && t->otherCount >= 0) {
                if (t->otherCount == CONTACT_POOL_SIZE) {
                    t->otherCount = -1;
                } else {
                    t->other[t->otherCount] = s;
                    t->otherOrder[t->otherCount++] = order;
                }
            }
        }
        if (!TakesTouches(s) || t->moves != g_contact.moves) continue;
        if (t->count == CONTACT_POOL_SIZE) {  // more than records: pairs are tested as before
            t->moves = g_contact.moves - 1u;
            continue;
        }
        PutTaker(t, t->count, before, s, order, &same);
        ++t->count;
    }
    t->whole = false;
    if (clearOthers) EndWholeTake(t, before, same);
}

// The on-court players' marks of this frame cleared and the takers among them taken, in one walk
// of their list; the places are those of the list.
void TakePlayers(TOUCH_TAKERS* t)
{
    const int32_t before = t->count;
    bool same = t->whole;
    t->count = 0;
    t->first = 0;
    t->moves = g_contact.moves;
    t->watchPlaces = true;
    t->places = Actor_GetPlaceWrites();
    t->otherCount = -1;
    int32_t order = 0;
    for (COURT_ACTOR* s = Actor_GetOnCourtPlayers(); s != nullptr; s = Actor_NextInKindList(s), ++order) {
        if (s->contact != nullptr) Current(s->contact) = 0;
        if (!TakesTouches(s)) continue;
        if (t->count == CONTACT_POOL_SIZE) {
            t->moves = g_contact.moves - 1u;
            continue;
        }
        PutTaker(t, t->count, before, s, order, &same);
        ++t->count;
    }
    EndWholeTake(t, before, same);
}

// Test builds: the takers after `r` in the list `next` walks, with their places and radii, are
// those the arrays hold from `first` on.
void CheckTakers(const COURT_ACTOR* r, const TOUCH_TAKERS* t, COURT_ACTOR* (*next)(const COURT_ACTOR*))
{
    int32_t i = t->first;
    for (COURT_ACTOR* s = next(r); s != nullptr; s = next(s)) {
        if (!TakesTouches(s)) continue;
        const VECTOR4 p = RootPosition(s);
        if (i >= t->count || t->actor[i] != s || !SameBits(t->x[i], p.x) || !SameBits(t->z[i], p.z) ||
            !SameBits(t->radius[i], s->contact->radius)) {
            std::fprintf(stderr, "contact: the touch takers taken are not the actors after %d as they stand\n", r->id);
            std::abort();
        }
        ++i;
    }
    if (i != t->count) {
        std::fprintf(stderr, "contact: more touch takers taken than stand after %d\n", r->id);
        std::abort();
    }
}

// The first test of the pairs of the actor at (x, z) with `radius` and the takers from `first` on:
// four at once, each lane rounding as the scalar test does (the same subtraction, absolute value,
// sum and doubling, and a NaN fails it).
void NearBits(const TOUCH_TAKERS* t, float x, float z, float radius, uint32_t bits[kTakerWords])
{
    for (int32_t w = 0; w < kTakerWords; ++w) bits[w] = 0;
    const __m128 rx = _mm_set1_ps(x), rz = _mm_set1_ps(z), rr4 = _mm_set1_ps(radius), two = _mm_set1_ps(2.0f);
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    for (int32_t base = t->first & ~3; base < t->count; base += 4) {
        const __m128 reach = _mm_mul_ps(two, _mm_add_ps(rr4, _mm_load_ps(&t->radius[base])));
        const __m128 dx = _mm_and_ps(_mm_sub_ps(rx, _mm_load_ps(&t->x[base])), magnitude);
        const __m128 dz = _mm_and_ps(_mm_sub_ps(rz, _mm_load_ps(&t->z[base])), magnitude);
        uint32_t near = static_cast<uint32_t>(_mm_movemask_ps(_mm_and_ps(_mm_cmplt_ps(dx, reach), _mm_cmplt_ps(dz, reach))));
        if (base < t->first) near &= ~0u << (t->first - base);
        if (t->count - base < 4) near &= (1u << (t->count - base)) - 1u;
        bits[base / 32] |= near << (base % 32);
    }
}

// TestAgainstLater over the actors after `r` (at `order` in the list `next` walks), to the same
// pairs in the same order. A take of all the actors that no longer holds is taken again from `r` on.
void TestAgainstLaterTakers(COURT_ACTOR* r, int32_t order, TOUCH_TAKERS* t, float dt, COURT_ACTOR* (*next)(const COURT_ACTOR*))
{
    if (!Holds(t) && next == NextActor) TakeTouchTakers(t, r->nextActor, order + 1, false);
    if (!Holds(t)) {
        TestAgainstLater(r, next(r), next, dt);
        return;
    }
    while (t->first < t->count && t->order[t->first] <= order) ++t->first;
    if (g_checkNearRows) CheckTakers(r, t, next);
    const VECTOR4 pr = RootPosition(r);
    const float rr = r->contact->radius;
    // The lanes read the list as taken: it holds until a touch moves someone, and then the walk
    // goes on over the actors. A row kept from a whole take of the same words is the same row.
    const int32_t self = t->first - 1;
    NEAR_ROW* row = t->whole && self >= 0 && t->actor[self] == r ? &t->rows[self] : nullptr;
    uint32_t fresh[kTakerWords];
    const uint32_t* bits = fresh;
    if (row != nullptr && row->generation == t->generation && SameBits(row->x, pr.x) && SameBits(row->z, pr.z) &&
        SameBits(row->radius, rr)) {
        bits = row->bits;
        if (g_checkNearRows) {
            NearBits(t, pr.x, pr.z, rr, fresh);
            if (std::memcmp(fresh, row->bits, sizeof fresh) != 0) {
                std::fprintf(stderr, "contact: a kept row of near takers is not the first test's\n");
                std::abort();
            }
        }
    } else {
        NearBits(t, pr.x, pr.z, rr, fresh);
        if (row != nullptr) {
            *row = NEAR_ROW{t->generation, pr.x, pr.z, rr, {}};
            std::memcpy(row->bits, fresh, sizeof fresh);
        }
    }
    for (int32_t w = 0; w < kTakerWords; ++w) {
        for (uint32_t near = bits[w]; near != 0; near &= near - 1) {
            const int32_t i = w * 32 + __builtin_ctz(near);
            const float R = rr + t->radius[i];
            COURT_ACTOR* s = t->actor[i];
            if (Contact_IsChained(r, s)) continue;
            ResolvePair(r, s, R, dt);
            if (!Holds(t)) {
                TestAgainstLater(r, next(s), next, dt);
                return;
            }
        }
    }
}

// Test builds: the walk from the last listed other (or the head) meets the next listed one first,
// at its place in the list.
void CheckOthers(const TOUCH_TAKERS* t, int32_t i)
{
    COURT_ACTOR* q = i > 0 ? t->other[i - 1]->nextActor : Actor_GetAllActors();
    int32_t order = i > 0 ? t->otherOrder[i - 1] + 1 : 0;
    for (; q != nullptr && !IsOther(q); q = q->nextActor) ++order;
    if (q != t->other[i] || order != t->otherOrder[i]) {
        std::fprintf(stderr, "contact: the others listed by the take are not those the walk meets\n");
        std::abort();
    }
}

void UpdateOther(COURT_ACTOR* q, int32_t order, TOUCH_TAKERS* takers, float dt)
{
    CONTACT_RECORD* c = q->contact;
    if (c->ballTouchPause > 0) --c->ballTouchPause;
    if ((c->flags & CONTACT_FLAG_ACTORS) != 0) TestAgainstLaterTakers(q, order, takers, dt, NextActor);
    CollideWithVolumes(q);
}

void UpdateOtherActors(float dt)
{
    static TOUCH_TAKERS takers;
    TakeTouchTakers(&takers, Actor_GetAllActors(), 0, true);
    // Until a touch or a volume stop moves someone (and may run a move's judgement) nothing but
    // the pass's own counters and marks is written, so those the take listed are those the walk
    // would meet; from there on the walk goes on over the list.
    COURT_ACTOR* q = Actor_GetAllActors();
    int32_t order = 0;
    if (takers.otherCount >= 0) {
        const uint32_t taken = g_contact.moves;
        int32_t i = 0;
        for (; i < takers.otherCount && g_contact.moves == taken; ++i) {
            if (g_checkNearRows) CheckOthers(&takers, i);
            UpdateOther(takers.other[i], takers.otherOrder[i], &takers, dt);
        }
        if (g_contact.moves == taken) return;
        q = takers.other[i - 1]->nextActor;
        order = takers.otherOrder[i - 1] + 1;
    }
    for (; q != nullptr; q = q->nextActor, ++order)
        if (IsOther(q)) UpdateOther(q, order, &takers, dt);
}

int32_t CountWith(const COURT_ACTOR* actor, uint64_t mask)
{
    if (actor == nullptr || actor->contact == nullptr) return 0;
    int32_t n = 0;
    for (uint64_t slot : actor->contact->ring) n += (slot & mask) != 0 ? 1 : 0;
    return n;
}

COURT_ACTOR* MostContacted(const COURT_ACTOR* actor, COURT_ACTOR* first, const TEAM_AI_RECORD* team)
{
    COURT_ACTOR* best = nullptr;
    int32_t most = 0;
    for (COURT_ACTOR* p = first; p != nullptr; p = Actor_NextInKindList(p)) {
        if (p == actor || (team != nullptr && p->team != team)) continue;
        const int32_t n = Contact_CountFramesWith(actor, p);
        if (n > most) {
            most = n;
            best = p;
        }
    }
    return best;
}

VECTOR4 Normalised(float x, float y, float z)
{
    const float l = std::sqrt(x * x + y * y + z * z);
    return l > 0.0f ? VECTOR4{x / l, y / l, z / l, 0.0f} : VECTOR4{0.0f, 1.0f, 0.0f, 0.0f};
}

}  // namespace

// ---- Hooks ----

void Contact_InitAll()
{
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->contact >= g_contact.pool && a->contact < g_contact.pool + CONTACT_POOL_SIZE) a->contact = nullptr;
        Actor_NotePlaceWritten();
    }
    std::memset(static_cast<void*>(&g_contact), 0, sizeof(g_contact));
    int32_t kinds[CONTACT_POOL_SIZE] = {};
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr && g_contact.bound < CONTACT_POOL_SIZE; a = a->nextActor) {
        const int32_t i = g_contact.bound++;
        kinds[i] = a->kind;
        CONTACT_RECORD* r = &g_contact.pool[i];
        a->contact = r;
        g_contact.posedSets[i] = BODY_SPHERE_SET{0, g_contact.posed[i]};
        r->posedSpheres = &g_contact.posedSets[i];
        r->previousCentres = g_contact.previous[i];
        Contact_ResetRecord(r);
        r->radius = Contact_GetRadiusForActor(a);
        Actor_NotePlaceWritten();
        r->volumeMask = KindVolumeMask(a);
        r->priority = KindPriority(a);
        if (a->kind == ACTOR_KIND_CAMERAMAN || (a->kind == ACTOR_KIND_BENCH && GameSettings_GetGameType() == 4))
            r->flags &= ~CONTACT_FLAG_ACTORS;
    }
    // The ring has bits for fewer actors than the pools hold: they go, after the players' slots, to
    // the others that touch anyone, in the order the pools made them (the list runs newest first),
    // so the bench comes before the special modes' crowd.
    int32_t next = CONTACT_PLAYER_SLOTS;
    for (int32_t i = g_contact.bound - 1; i >= 0 && next < CONTACT_SLOT_BITS; --i) {
        if (kinds[i] != ACTOR_KIND_PLAYER && (g_contact.pool[i].flags & CONTACT_FLAG_ACTORS) != 0)
            g_contact.touchBit[i] = static_cast<uint8_t>(next++);
    }
    g_contact.ringIndex = 0;
    Contact_ResetKeepInBox();
}

void Contact_ShutdownAll() {}

void Contact_SetNearRowCheck(bool on) { g_checkNearRows = on; }

void Contact_UpdateAll(float dt)
{
    g_contact.ringIndex = (g_contact.ringIndex + 1) % CONTACT_RING_FRAMES;
    static TOUCH_TAKERS players;
    TakePlayers(&players);
    int32_t order = 0;
    for (COURT_ACTOR* r = Actor_GetOnCourtPlayers(); r != nullptr; r = Actor_NextInKindList(r), ++order) {
        CONTACT_RECORD* c = r->contact;
        if (c == nullptr || Disabled(r)) continue;
        if (c->ballTouchPause > 0) --c->ballTouchPause;
        if ((c->flags & CONTACT_FLAG_COURT_PUSH) != 0) PushInsideCourt(r, dt);
        if ((c->flags & CONTACT_FLAG_ACTORS) != 0) TestAgainstLaterTakers(r, order, &players, dt, NextPlayer);
        if ((c->flags & CONTACT_FLAG_KEEP_IN_BOX) != 0) {
            VECTOR4 lo = g_contact.boxMin, hi = g_contact.boxMax;
            // Before the tip-off a free player keeps to the half his team attacks.
            if (Game_GetPhase() == 3 && ControlFlags(r) == 0 && r->team != nullptr) {
                if (Actor_GetAttackDirection(r) < 0) hi.z = 0.0f;
                else lo.z = 0.0f;
            }
            ClampToBox(r, lo, hi);
        }
        CollideWithVolumes(r);
    }
    UpdateOtherActors(dt);
}

// ---- Radius and record ----

float Contact_GetRadiusForActor(const COURT_ACTOR* actor)
{
    if (actor == nullptr) return 0.0f;
    float unit = 24.384f;
    if (actor->heldProps != nullptr) unit = 39.624f;
    else if (actor->kind == ACTOR_KIND_PLAYER) unit = 27.432f;
    else if (actor->kind == ACTOR_KIND_SPECTATOR) unit = 45.72f;
    return actor->scale * unit;
}

void Contact_UpdateRadius(COURT_ACTOR* actor)
{
    if (actor != nullptr && actor->contact != nullptr) actor->contact->radius = Contact_GetRadiusForActor(actor);
    Actor_NotePlaceWritten();
}

void Contact_ResetRecord(CONTACT_RECORD* r)
{
    if (r == nullptr) return;
    // The kind's volume mask and priority are given once at the set-up; a move's reset keeps them
    // (cleared, the actor would walk through the arena's volumes for the rest of the game).
    const uint16_t mask = r->volumeMask;
    const int32_t priority = r->priority;
    const float radius = r->radius;
    BODY_SPHERE_SET* posed = r->posedSpheres;
    VECTOR4* previous = r->previousCentres;
    *r = CONTACT_RECORD{};
    r->templateSpheres = &g_defaultSet;
    r->posedSpheres = posed;
    r->previousCentres = previous;
    r->flags = kResetFlags;
    r->yieldOpponents = -1.0f;
    r->yieldNoBall = -1.0f;
    r->stumbleScale = -1.0f;
    r->volumeMask = mask;
    r->priority = priority;
    r->radius = radius;
    Actor_NotePlaceWritten();
}

void Contact_ResetActor(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->contact == nullptr) return;
    Contact_ResetRecord(actor->contact);
    actor->contact->volumeMask = KindVolumeMask(actor);
    actor->contact->priority = KindPriority(actor);
    actor->contact->radius = Contact_GetRadiusForActor(actor);
    Actor_NotePlaceWritten();
}

void Contact_PauseBallTouch(CONTACT_RECORD* record)
{
    if (record != nullptr) record->ballTouchPause = CONTACT_BALL_TOUCH_PAUSE;
}

void Contact_PauseVolumes(CONTACT_RECORD* record, float seconds)
{
    if (record != nullptr) record->volumePauseTime = Gameplay_GetTime() + seconds;
}

CONTACT_RECORD* Contact_GetRecord(int32_t index)
{
    return index >= 0 && index < g_contact.bound ? &g_contact.pool[index] : nullptr;
}

// ---- Body spheres ----

const BODY_SPHERE_SET* Contact_GetDefaultSpheres() { return &g_defaultSet; }

void Contact_SetSphereSet(COURT_ACTOR* actor, const BODY_SPHERE_SET* set)
{
    if (actor == nullptr || actor->contact == nullptr) return;
    // More spheres than the actor's buffer holds would be posed past it.
    actor->contact->templateSpheres = set != nullptr && set->count <= CONTACT_SPHERES ? set : &g_defaultSet;
}

void Contact_ResetSphereSet(COURT_ACTOR* actor) { Contact_SetSphereSet(actor, nullptr); }

void Contact_CopyDefaultSpheres(BODY_SPHERE_SET* set, BODY_SPHERE* buffer)
{
    if (set == nullptr || buffer == nullptr) return;
    std::memcpy(buffer, g_defaultSpheres, sizeof(g_defaultSpheres));
    *set = BODY_SPHERE_SET{CONTACT_SPHERES, buffer};
}

void Contact_SavePrevCentres(CONTACT_RECORD* record)
{
    if (record == nullptr || record->posedSpheres == nullptr || record->previousCentres == nullptr) return;
    const BODY_SPHERE_SET* posed = record->posedSpheres;
    for (int32_t i = 0; i < posed->count && i < CONTACT_SPHERES; ++i) record->previousCentres[i] = posed->spheres[i].centre;
}

void Contact_PoseActorSpheres(COURT_ACTOR* actor)
{
    CONTACT_RECORD* r = actor != nullptr ? actor->contact : nullptr;
    if (r == nullptr || r->posedSpheres == nullptr || actor->jointMatrices == nullptr) return;
    // Posing is a function of the template, the joints and the scale. With the built-in template
    // (read-only), the same joint stamp on the same buffer (no write since) and the same scale,
    // posing again gives the spheres and bounds already there: the posed spheres are written only
    // here and by the pose shift, which clears the note. Then only the previous centres move on,
    // to the posed ones, which they stay while nothing poses or shifts.
    CONTACT_STATE::POSED_FROM* from = PosedFrom(r);
    const uint64_t stamp = r->templateSpheres == &g_defaultSet ? Motion_GetJointStamp(actor) : 0;
    if (from != nullptr && stamp != 0 && from->stamp == stamp && from->joints == actor->jointMatrices &&
        Math_SameBits(from->scale, actor->scale)) {
        if (!from->previousIsPosed) Contact_SavePrevCentres(r);
        from->previousIsPosed = 1;
        return;
    }
    Contact_SavePrevCentres(r);
    Motion_PoseSpheres(r->templateSpheres, actor->jointMatrices, ACTOR_JOINT_COUNT, actor->scale, r->posedSpheres,
                       r->sphereBounds);
    if (from != nullptr) *from = CONTACT_STATE::POSED_FROM{stamp, actor->jointMatrices, actor->scale, 0};
}

// ---- Keep-in box ----

void Contact_SetKeepInBox(float xmin, float xmax, float zmin, float zmax)
{
    g_contact.boxMin = VECTOR4{xmin, 0.0f, zmin, 1.0f};
    g_contact.boxMax = VECTOR4{xmax, 0.0f, zmax, 1.0f};
}

void Contact_ResetKeepInBox()
{
    const float zmin = GameSettings_IsHalfCourt() ? 0.0f : -CONTACT_FLOOR_HALF_Z;
    Contact_SetKeepInBox(-CONTACT_FLOOR_HALF_X, CONTACT_FLOOR_HALF_X, zmin, CONTACT_FLOOR_HALF_Z);
}

void Contact_GetKeepInBox(VECTOR4* min, VECTOR4* max)
{
    if (min != nullptr) *min = g_contact.boxMin;
    if (max != nullptr) *max = g_contact.boxMax;
}

// ---- Chains ----

void Contact_LinkPair(COURT_ACTOR* a, COURT_ACTOR* b)
{
    COURT_ACTOR* group[2] = {a, b};
    Contact_LinkGroup(group, 2);
}

void Contact_LinkThree(COURT_ACTOR* a, COURT_ACTOR* b, COURT_ACTOR* c)
{
    COURT_ACTOR* group[3] = {a, b, c};
    Contact_LinkGroup(group, 3);
}

void Contact_LinkGroup(COURT_ACTOR* const* actors, int32_t count)
{
    if (actors == nullptr || count < 2 || count > CONTACT_CHAIN_MAX) return;
    for (int32_t i = 0; i < count; ++i)
        if (actors[i] == nullptr || actors[i]->contact == nullptr) return;
    for (int32_t i = 0; i < count; ++i) actors[i]->contact->partner = actors[(i + 1) % count];
}

void Contact_ClearChain(COURT_ACTOR* actor)
{
    COURT_ACTOR* a = actor;
    for (int32_t n = 0; a != nullptr && a->contact != nullptr && n < 5; ++n) {
        COURT_ACTOR* next = a->contact->partner;
        a->contact->partner = nullptr;
        if (next == nullptr || next == actor) break;
        a = next;
    }
}

int32_t Contact_IsChained(const COURT_ACTOR* a, const COURT_ACTOR* b)
{
    if (a == nullptr || a->contact == nullptr || b == nullptr) return 0;
    const COURT_ACTOR* p = a->contact->partner;
    for (int32_t n = 0; n < CONTACT_CHAIN_MAX && p != nullptr && p != a; ++n) {
        if (p == b) return 1;
        p = p->contact != nullptr ? p->contact->partner : nullptr;
    }
    return 0;
}

// ---- History ----

int32_t Contact_CountRecentFrames(const COURT_ACTOR* actor, uint64_t mask) { return CountWith(actor, mask); }

int32_t Contact_HasRecentPlayerContact(const COURT_ACTOR* actor, int32_t threshold)
{
    return CountWith(actor, CONTACT_ANY_PLAYER) >= threshold ? 1 : 0;
}

int32_t Contact_CountBoxFrames(const COURT_ACTOR* actor) { return CountWith(actor, CONTACT_MARK_BOX); }
int32_t Contact_CountCourtPushFrames(const COURT_ACTOR* actor) { return CountWith(actor, CONTACT_MARK_COURT); }

int32_t Contact_CountFramesWith(const COURT_ACTOR* actor, const COURT_ACTOR* other)
{
    const uint64_t bit = Contact_GetSlotBit(other);
    return bit != 0 ? CountWith(actor, bit) : 0;
}

uint64_t Contact_GetSlotBit(const COURT_ACTOR* actor)
{
    if (actor == nullptr) return 0;
    int32_t slot = -1;
    if (actor->kind == ACTOR_KIND_PLAYER) {
        const ACTOR_PLAYER_TAIL* tail = Actor_GetPlayerTail(const_cast<COURT_ACTOR*>(actor));
        if (tail != nullptr && tail->slot >= 0 && tail->slot < CONTACT_PLAYER_SLOTS) slot = tail->slot;
    } else if (actor->contact >= g_contact.pool && actor->contact < g_contact.pool + g_contact.bound) {
        const uint8_t bit = g_contact.touchBit[actor->contact - g_contact.pool];
        if (bit != 0) slot = bit;
    }
    return slot >= 0 && slot < CONTACT_SLOT_BITS ? 1ull << slot : 0;
}

COURT_ACTOR* Contact_FindMostContactedPlayer(const COURT_ACTOR* actor)
{
    return MostContacted(actor, Actor_GetOnCourtPlayers(), nullptr);
}

COURT_ACTOR* Contact_FindMostContactedTeammate(const COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->team == nullptr) return nullptr;
    return MostContacted(actor, actor->team->onCourt, actor->team);
}

COURT_ACTOR* Contact_FindMainOpponent(const COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->team == nullptr || actor->team->opponent == nullptr) return nullptr;
    return MostContacted(actor, Actor_GetOnCourtPlayers(), actor->team->opponent);
}

int32_t Contact_GetLevel(const COURT_ACTOR* actor, const COURT_ACTOR* other) { return Contact_CountFramesWith(actor, other); }

COURT_ACTOR* Team_GetContactPairPartner(const COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->contact == nullptr || actor->team == nullptr) return nullptr;
    COURT_ACTOR* p = actor->contact->partner;
    for (int32_t n = 0; n < CONTACT_CHAIN_MAX && p != nullptr && p != actor; ++n) {
        if (p->kind == ACTOR_KIND_PLAYER && p->team == actor->team->opponent) return p;
        p = p->contact != nullptr ? p->contact->partner : nullptr;
    }
    return nullptr;
}

int32_t Contact_HadPlayerContactNow(const COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->contact == nullptr) return 0;
    return (actor->contact->ring[g_contact.ringIndex] & CONTACT_ANY_PLAYER) != 0 ? 1 : 0;
}

float Contact_GetImpulse(const VECTOR4* selfPush, const VECTOR4* otherPush)
{
    float sum = 0.0f;
    for (const VECTOR4* p : {selfPush, otherPush})
        if (p != nullptr) sum += LengthXZ(p->x, p->z);
    return sum;
}

// ---- Positions ----

VECTOR4* Contact_GetContactPosition(const COURT_ACTOR* actor, VECTOR4* out)
{
    *out = Contact_ContactPositionOf(actor);
    return out;
}

void Actor_ShiftPose(COURT_ACTOR* actor, float dx, float dz)
{
    if (actor == nullptr) return;
    // A planted foot is carried along with the body it is pushed with.
    if (actor->motion != nullptr)
        for (FOOT_HOLD& h : actor->motion->footHolds) {
            h.at.x += dx;
            h.at.z += dz;
            h.lastAnimated.x += dx;
            h.lastAnimated.z += dz;
        }
    if (actor->jointMatrices != nullptr) {
        MATRIX4* joints = Actor_WriteJoints(actor);
        for (int32_t j = 0; j < ACTOR_JOINT_COUNT; ++j) {
            joints[j].m[3][0] += dx;
            joints[j].m[3][2] += dz;
        }
    }
    // The posed body goes along, so the ball meets it where the actor now stands.
    if (CONTACT_RECORD* r = actor->contact; r != nullptr && r->posedSpheres != nullptr) {
        if (CONTACT_STATE::POSED_FROM* from = PosedFrom(r)) from->stamp = 0;
        for (int32_t i = 0; i < r->posedSpheres->count; ++i) {
            r->posedSpheres->spheres[i].centre.x += dx;
            r->posedSpheres->spheres[i].centre.z += dz;
        }
        r->sphereBounds[0] += dx;
        r->sphereBounds[1] += dz;
        r->sphereBounds[2] += dx;
        r->sphereBounds[3] += dz;
    }
}

void Actor_TranslateXZ(COURT_ACTOR* actor, float dx, float dz)
{
    if (actor == nullptr) return;
    if (actor->motion != nullptr) {
        actor->motion->current.position.x += dx;
        actor->motion->current.position.z += dz;
        Actor_NotePlaceWritten();
    }
    // A clip holding the player to a spot on the floor would pull him back: its spot moves too.
    if (actor->kind == ACTOR_KIND_PLAYER) {
        ANIM_CHANNEL* main = Anm_GetPlayerChannel(actor, 0);
        if (Anm_IsAnchorActive(main) != 0) {
            const VECTOR4 shift{dx, 0.0f, dz, 0.0f};
            Anm_ShiftAnchor(main, &shift);
        }
    }
    if (actor->moveState != nullptr) {
        for (VECTOR4& p : actor->moveState->steering.steeringPoints) {
            p.x += dx;
            p.z += dz;
        }
    }
    Actor_ShiftPose(actor, dx, dz);
}

void Actor_SetPositionXZ(COURT_ACTOR* actor, float x, float z)
{
    if (actor == nullptr || actor->motion == nullptr) return;
    const float dx = x - actor->motion->current.position.x, dz = z - actor->motion->current.position.z;
    if (actor->kind == ACTOR_KIND_PLAYER && (std::fabs(dx) > CONTACT_TELEPORT_STEP || std::fabs(dz) > CONTACT_TELEPORT_STEP)) {
        Motion_MarkPlaced(actor->motion);
        Replay_MarkCut(0);
    }
    Actor_TranslateXZ(actor, dx, dz);
    if (actor->contact == nullptr) return;
    COURT_ACTOR* p = actor->contact->partner;
    for (int32_t n = 0; n < 3 && p != nullptr && p != actor; ++n) {
        Actor_TranslateXZ(p, dx, dz);
        p = p->contact != nullptr ? p->contact->partner : nullptr;
    }
}

// ---- The ball against the bodies ----

int32_t Contact_IsBallSweepPhase(const BALL_RECORD* ball)
{
    switch (Game_GetPhase()) {
    case 7:
    case 9:
    case 10:
    case 11:
    case 15: return 1;
    case 6: return ball != nullptr && ball->state == BALL_STATE_KNOCKED ? 1 : 0;
    default: return 0;
    }
}

int32_t Sphere_SweepSphere(const VECTOR4* S, const VECTOR4* E, const VECTOR4* C, float rs, float rb, float t,
                           BALL_SPHERE_HIT* hit)
{
    const float u = rs + rb;
    const float Q = u + kSpherePad;
    hit->sphereCentre = *C;
    const float ex = E->x - S->x, ey = E->y - S->y, ez = E->z - S->z;
    const float L = std::sqrt(ex * ex + ey * ey + ez * ez);
    const float cx = C->x - S->x, cy = C->y - S->y, cz = C->z - S->z;
    const float cs = std::sqrt(cx * cx + cy * cy + cz * cz);
    if (!(L > 0.0f)) {
        if (cs > u) return 0;
        hit->fraction = 0.0f;
        hit->contactNormal = Normalised(-cx, -cy, -cz);
        hit->contactCentre = VECTOR4{C->x + u * hit->contactNormal.x, C->y + u * hit->contactNormal.y,
                                     C->z + u * hit->contactNormal.z, 1.0f};
        hit->contactDistance = Q;
        return 1;
    }
    const float dx = ex / L, dy = ey / L, dz = ez / L;
    float fraction;
    VECTOR4 centre;
    if (cs < u) {
        // Starting inside: out along the line from the sphere, just past touching.
        const VECTOR4 n = Normalised(cx, cy, cz);
        centre = VECTOR4{C->x - Q * n.x, C->y - Q * n.y, C->z - Q * n.z, 1.0f};
        fraction = 0.0f;
    } else {
        const float along = cx * dx + cy * dy + cz * dz;
        const VECTOR4 J{S->x + along * dx, S->y + along * dy, S->z + along * dz, 1.0f};
        const float R = std::sqrt(std::fmax(0.0f, cs * cs - along * along));
        const float h = std::sqrt(std::fmax(0.0f, Q * Q - R * R));
        if (along >= 0.0f && along <= L) {
            if (u < R) return 0;
        } else if (along > L) {
            const float fx = C->x - E->x, fy = C->y - E->y, fz = C->z - E->z;
            if (u < std::sqrt(fx * fx + fy * fy + fz * fz)) return 0;
        } else if (u != cs) {
            return 0;
        }
        const float sign = along < 0.0f ? 1.0f : -1.0f;
        centre = VECTOR4{J.x + sign * h * dx, J.y + sign * h * dy, J.z + sign * h * dz, 1.0f};
        fraction = ((centre.x - S->x) * dx + (centre.y - S->y) * dy + (centre.z - S->z) * dz) * t / L;
    }
    if (fraction < 0.0f) fraction = 0.0f;
    if (fraction > t) fraction = t;
    hit->fraction = fraction;
    hit->contactCentre = centre;
    hit->contactNormal = Normalised(centre.x - C->x, centre.y - C->y, centre.z - C->z);
    hit->contactDistance = Q;
    return 1;
}

VECTOR4 Sphere_GetVelocity(const CONTACT_RECORD* record, int32_t sphereIndex)
{
    const float dt = TimerRoot_LastFrameTime();
    if (record == nullptr || record->posedSpheres == nullptr || record->previousCentres == nullptr || sphereIndex < 0 ||
        sphereIndex >= record->posedSpheres->count || !(dt > 0.0f))
        return VECTOR4{};
    const VECTOR4& now = record->posedSpheres->spheres[sphereIndex].centre;
    const VECTOR4& then = record->previousCentres[sphereIndex];
    VECTOR4 v{(now.x - then.x) / dt, (now.y - then.y) / dt, (now.z - then.z) / dt, 0.0f};
    const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (l > CONTACT_SPHERE_SPEED_CAP) {
        const float k = CONTACT_SPHERE_SPEED_CAP / l;
        v = VECTOR4{v.x * k, v.y * k, v.z * k, 0.0f};
    }
    return v;
}

uint32_t Contact_SweepBallVsActor(const CONTACT_RECORD* record, BALL_SPHERE_HIT* hit, const VECTOR4* previous,
                                  const VECTOR4* next, float ballRadius, float t)
{
    hit->fraction = kNoHit;
    if (record == nullptr || record->posedSpheres == nullptr) return 0;
    const float* b = record->sphereBounds;
    if (next->x + ballRadius < b[0] || next->x - ballRadius > b[2] || next->z + ballRadius < b[1] ||
        next->z - ballRadius > b[3])
        return 0;
    const BODY_SPHERE_SET* set = record->posedSpheres;
    // The step's segment once: a sphere farther from it than touching is passed by at once.
    const float sx = previous->x, sy = previous->y, sz = previous->z;
    const float ex = next->x - sx, ey = next->y - sy, ez = next->z - sz;
    const float len2 = ex * ex + ey * ey + ez * ez;
    int32_t best = -1;
    for (int32_t i = 0; i < set->count; ++i) {
        const BODY_SPHERE& sp = set->spheres[i];
        const float cx = sp.centre.x - sx, cy = sp.centre.y - sy, cz = sp.centre.z - sz;
        float k = len2 > 0.0f ? (cx * ex + cy * ey + cz * ez) / len2 : 0.0f;
        k = k < 0.0f ? 0.0f : (k > 1.0f ? 1.0f : k);
        const float dx = cx - k * ex, dy = cy - k * ey, dz = cz - k * ez;
        const float reach = sp.radius + ballRadius + 0.01f;  // a hair wider than any hit the sweep finds
        if (dx * dx + dy * dy + dz * dz > reach * reach) continue;
        BALL_SPHERE_HIT h{};
        if (Sphere_SweepSphere(previous, next, &sp.centre, sp.radius, ballRadius, t, &h) == 0 || !(h.fraction < hit->fraction))
            continue;
        *hit = h;
        best = i;
    }
    if (best < 0) return 0;
    const int32_t bone = set->spheres[best].bone;
    hit->deflectionNormal = hit->contactNormal;
    hit->sphereIndex = best;
    hit->boneId = bone;
    hit->boneBit = bone >= 0 && bone < 32 ? 1u << bone : 0u;
    hit->sphereVelocity = Sphere_GetVelocity(record, best);
    return hit->boneBit;
}

float Contact_SweepBall(BALL_RECORD* ball, const VECTOR4* newPosition, float t, const VECTOR4* previousPosition)
{
    if (ball == nullptr || newPosition == nullptr || previousPosition == nullptr) return t;
    if ((ball->flags & BALL_FLAG_FROZEN) != 0 || !Contact_IsBallSweepPhase(ball)) return t;
    const float ballRadius = CONTACT_BALL_RADIUS * Ball_GetScale();
    const bool held = ball->state == BALL_STATE_HELD;
    for (COURT_ACTOR* p = Actor_GetOnCourtPlayers(); p != nullptr; p = Actor_NextInKindList(p)) {
        CONTACT_RECORD* r = p->contact;
        // A disabled (hidden) player has no body on the court for the ball to meet, as for the others.
        if (r == nullptr || Actor_IsHidden(p)) continue;
        const bool mayHold = Actor_MayHoldBall(p, ball->index) != 0;
        if (held ? !(mayHold && r->touchCallback != nullptr && (r->flags & CONTACT_FLAG_CATCH) != 0)
                 : ((r->flags & CONTACT_FLAG_BALL) == 0 || r->ballTouchPause >= 1))
            continue;
        BALL_SPHERE_HIT hit{};
        const uint32_t bones = Contact_SweepBallVsActor(r, &hit, previousPosition, newPosition, ballRadius, t);
        if (bones == 0) continue;
        if (ball->state == BALL_STATE_PASSED && Contact_MayTouchPass(p, bones) == 0) continue;
        int32_t result = 1;
        if (mayHold && (bones & r->jointMask) != 0 && r->touchCallback != nullptr)
            result = r->touchCallback(p, ball, newPosition, previousPosition, &hit);
        if (result == 0 || (result == 1 && !held)) {
            ball->lastTouched = p;  // touched in this step
            if (result == 1) Contact_DeflectBall(ball, p, newPosition, previousPosition, &hit);
            return hit.fraction;
        }
    }
    return t;
}

int32_t Contact_DefaultCatch(COURT_ACTOR* player, BALL_RECORD* ball, const VECTOR4*, const VECTOR4*, BALL_SPHERE_HIT*)
{
    if (player == nullptr || ball == nullptr) return 2;
    Ball_GiveTo(ball, player);
    return ball->holder != nullptr ? 0 : 1;
}

void Contact_SetCatchCallback(CONTACT_RECORD* record, uint32_t boneMask)
{
    if (record == nullptr) return;
    record->touchCallback = Contact_DefaultCatch;
    record->jointMask = boneMask;
}

void Contact_DeflectBall(BALL_RECORD* ball, COURT_ACTOR* player, const VECTOR4* newPosition,
                         const VECTOR4* previousPosition, const BALL_SPHERE_HIT* hit)
{
    Ball_Bounce(ball, newPosition, previousPosition, hit);
    EVT_BallTouched(ball, player);
}

void Contact_SetPassFilter(COURT_ACTOR* receiver, const VECTOR4* target, float flightTime, int32_t boneRule,
                           int32_t receiverOnly, int32_t distanceRule)
{
    PASS_TOUCH_FILTER& f = g_contact.pass;
    f.receiver = receiver;
    f.target = target != nullptr ? *target : VECTOR4{};
    f.expiry = Gameplay_GetTime() + flightTime;
    f.boneRule = boneRule;
    f.receiverOnly = receiverOnly;
    f.distanceRule = distanceRule;
    f.firstRefused = nullptr;
}

int32_t Contact_MayTouchPass(COURT_ACTOR* p, uint32_t bones)
{
    PASS_TOUCH_FILTER& f = g_contact.pass;
    if (f.expiry < Gameplay_GetTime() || p == nullptr) return 1;
    if (p == f.receiver) return f.boneRule && (bones & ~0x1FFu) == 0 ? 0 : 1;
    if (f.receiverOnly) return 0;
    if (p->moveState != nullptr && p->moveState->current != nullptr) {
        const uint32_t kind = Move_KindOf(p->moveState->current->kind);
        if (kind == 14 || kind == 15 || kind == 35 || kind == 36) return 1;
    }
    if (Defense_GetSideChoice(p) != 0) return 1;
    const VECTOR4 at = p->motion != nullptr ? p->motion->current.position : VECTOR4{};
    const float far = LengthXZ(at.x - f.target.x, at.z - f.target.z);
    if (f.distanceRule && far > kPassReach) return 1;
    if (f.boneRule && (bones & (1u << 15)) == 0) return 0;
    if (f.receiver == nullptr || p->team != f.receiver->team) {
        // The first opponent to get to it is ignored, now and on his later touches; any other
        // opponent touches it.
        if (f.firstRefused == nullptr) f.firstRefused = p;
        return p == f.firstRefused ? 0 : 1;
    }
    return (bones & 1u) != 0 && far >= kPassReach ? 1 : 0;
}
