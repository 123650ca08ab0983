/*
 * Turns the tokens of an animation clip into time-sorted keys for the ball and reads from them
 * where the ball is at a clip time: in a hand, or in flight between two keys.
 * BallTrack_GetBallPlacement drives it each time, calling BallTrack_Build, which rebuilds the
 * slot's track when the clip or the blend state has changed, and then BallTrack_Evaluate.
 * Evaluation is more than a read: it can pass the ball to another actor, set hand bits and move a
 * key. The tracks and the table of partner clips live in g_tracks, and BallTrack_InitAll has to
 * run first because the slots get their hand offsets there.
 */
#include "basketball/code/ai/balltrack.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"

namespace {

constexpr int32_t kBoneHandOne = 20;
constexpr int32_t kBoneHandTwo = 14;
constexpr int32_t kBoneHead = 15;
constexpr float kFirstKeySlack = 0.03f;  // s: a first key this near the start is moved to it
constexpr float kHalfGravity = 487.68f;  // cm/s^2
constexpr float kBallRadius = 11.811f;
constexpr float kFallHeight = 100.0f;  // cm above the release the first bounce's rule counts from
constexpr float kBounceShare = 0.7f;
constexpr uint32_t kHandBits = 0x3u;
constexpr uint32_t kOwnerClipFlags = ANM_CLIP_LOOPING | ANM_CLIP_TURN_FROM_ROOT;

// Slots below BALL_TRACK_STATIC use statics, the following ones use extra. That array comes from
// the game heap and belongs to this struct; extraCount stays 0 when the allocation fails, which
// keeps BallTrack_GetRecord from indexing a null pointer. With single set, only statics[0] is
// handed out.
struct TRACKS {
    alignas(16) BALL_TRACK statics[BALL_TRACK_STATIC];
    BALL_TRACK* extra;
    int32_t extraCount;
    int32_t single;
    alignas(16) BALL_TRACK scratch;  // clips played without an actor
    BALL_TRACK_PARTNER partners[BALL_TRACK_PARTNER_CLIPS];
    int32_t partnersNamed;
};

TRACKS g_tracks;

float Length(const ANM_CLIP* clip) { return clip != nullptr && clip->duration > 0.0f ? clip->duration : 0.0f; }
bool Looping(const ANM_CLIP* clip) { return clip != nullptr && (clip->flags & ANM_CLIP_LOOPING) != 0; }
bool Mirrored(const ANM_CLIP* clip) { return clip != nullptr && (clip->flags & ANM_CLIP_MIRRORED) != 0; }
// Never returns zero or less, because ToLocal divides by it.
float ScaleOf(const COURT_ACTOR* actor) { return actor != nullptr && actor->scale > 0.0f ? actor->scale : 1.0f; }

void NameTable()
{
    // Filled once, on first need. Entries start without a clip and pending, and their hashes come
    // from the text BallTrack_PartnerClipName makes, so the format there and the clip names must
    // change together.
    if (g_tracks.partnersNamed) return;
    char name[32];
    for (int32_t i = 0; i < BALL_TRACK_PARTNER_CLIPS; ++i) {
        BALL_TRACK_PARTNER& p = g_tracks.partners[i];
        p = BALL_TRACK_PARTNER{nullptr, Hash_Narrow(BallTrack_PartnerClipName(i, name, sizeof name)), 1, i >= 16 ? 1 : 0};
    }
    g_tracks.partnersNamed = 1;
}

void ResetTrack(BALL_TRACK* t)
{
    const float s = Ball_GetScale();
    t->clip = nullptr;
    t->count = 0;
    t->valid = 0;
    t->blended = 0;
    t->transition = 0;
    t->attachSource = nullptr;
    t->attachAngle = 0;
    t->attachWeight = 0.0f;
    t->attachHandRecord = nullptr;
    // The two offsets mirror each other in x. They take the ball's scale as it is at the reset, so
    // a new scale reaches them only when the track is reset again.
    t->handOffset20 = VECTOR4{-0.8f * s, -15.8f * s, 3.7f * s, 1.0f};
    t->handOffset14 = VECTOR4{0.8f * s, -15.8f * s, 3.7f * s, 1.0f};
    t->owner = nullptr;
    t->actor = nullptr;
    t->lastHand = -1;
    t->handBase = QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
}

// ---- Spaces ----

VECTOR4 Turn(const VECTOR4& v, ANGLE16 facing)
{
    VECTOR4 out;
    Math_RotateAboutY(&out, &v, facing);
    return out;
}

ANGLE16 FacingOf(const COURT_ACTOR* a) { return a != nullptr && a->motion != nullptr ? a->motion->current.facing : 0; }

VECTOR4 PositionOf(const COURT_ACTOR* a)
{
    return a != nullptr && a->motion != nullptr ? a->motion->current.position : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
}

QUATERNION FacingQuat(ANGLE16 facing)
{
    QUATERNION q;
    Math_QuatRotationY(&q, facing);
    return q;
}

// A point of the actor's (unscaled clip) space into the court, and back.
void ToWorld(const COURT_ACTOR* actor, VECTOR4* point, QUATERNION* rotation)
{
    if (actor == nullptr) return;
    const float s = ScaleOf(actor);
    // The order is scale, turn, then move, and ToLocal undoes it backwards. For an actor at x 100
    // with facing 0 and scale 2, a local x of 10 becomes 120 in the court, and (120 - 100) / 2
    // gives 10 again. Without an actor the point is left untouched.
    const VECTOR4 p = Turn(VECTOR4{point->x * s, point->y * s, point->z * s, 0.0f}, FacingOf(actor));
    const VECTOR4 at = PositionOf(actor);
    *point = VECTOR4{p.x + at.x, p.y + at.y, p.z + at.z, 1.0f};
    if (rotation != nullptr) {
        const QUATERNION f = FacingQuat(FacingOf(actor));
        QUATERNION r;
        Math_QuatMultiply(&r, &f, rotation);
        *rotation = r;
    }
}

void ToLocal(const COURT_ACTOR* actor, VECTOR4* point, QUATERNION* rotation)
{
    if (actor == nullptr) return;
    const float s = ScaleOf(actor);
    const VECTOR4 at = PositionOf(actor);
    const VECTOR4 p = Turn(VECTOR4{point->x - at.x, point->y - at.y, point->z - at.z, 0.0f}, -FacingOf(actor));
    *point = VECTOR4{p.x / s, p.y / s, p.z / s, 1.0f};
    if (rotation != nullptr) {
        const QUATERNION f = FacingQuat(-FacingOf(actor));
        QUATERNION r;
        Math_QuatMultiply(&r, &f, rotation);
        *rotation = r;
    }
}

// ---- Poses ----

void IdentityPose(ANM_POSE* pose)
{
    for (ANM_POSE_ENTRY& e : pose->entry) e = ANM_POSE_ENTRY{{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
}

void ClipPose(const ANM_CLIP* clip, float t, ANM_POSE* pose)
{
    // The pose is filled with identity first, so a joint the sampler does not write, or a null
    // clip, gives a neutral joint instead of stack contents.
    IdentityPose(pose);
    if (clip != nullptr) Anm_SampleClipPose(clip, Anm_PlayerJointMap(), t, ANM_PLAYER_MASK, pose);
}

// The ball at a hand of a pose, in that pose's space.
void HandPlace(const BALL_TRACK* t, const ANM_POSE* pose, int32_t hand, VECTOR4* position, QUATERNION* rotation)
{
    VECTOR4 p1, p2, o;
    QUATERNION q1, q2;
    Anm_PoseJointChain(pose, kBoneHandOne, &p1, &q1);
    // The offset is given in the hand joint's own frame, so it has to be turned by the joint
    // before it is added.
    Math_QuatRotateVector(&q1, &t->handOffset20, &o);
    p1 = VECTOR4{p1.x + o.x, p1.y + o.y, p1.z + o.z, 1.0f};
    // No hand is answered like the first hand. Only the case of both hands gets to the end, where
    // the ball sits midway between the two hand places and is turned halfway between them.
    if (hand == BALL_HAND_ONE || hand == BALL_HAND_NONE) {
        *position = p1;
        *rotation = q1;
        return;
    }
    Anm_PoseJointChain(pose, kBoneHandTwo, &p2, &q2);
    Math_QuatRotateVector(&q2, &t->handOffset14, &o);
    p2 = VECTOR4{p2.x + o.x, p2.y + o.y, p2.z + o.z, 1.0f};
    if (hand == BALL_HAND_TWO) {
        *position = p2;
        *rotation = q2;
        return;
    }
    *position = VECTOR4{(p1.x + p2.x) * 0.5f, (p1.y + p2.y) * 0.5f, (p1.z + p2.z) * 0.5f, 1.0f};
    Math_QuatSlerp(rotation, &q1, &q2, 0.5f);
}

void HeadPlace(const ANM_POSE* pose, VECTOR4* position, QUATERNION* rotation)
{
    VECTOR4 p, o;
    Anm_PoseJointChain(pose, kBoneHead, &p, rotation);
    const VECTOR4 offset{0.0f, 10.0f, kBallRadius * Ball_GetScale() + 5.0f, 0.0f};
    Math_QuatRotateVector(rotation, &offset, &o);
    *position = VECTOR4{p.x + o.x, p.y + o.y, p.z + o.z, 1.0f};
}

// ---- Keys ----

// The blend a scan positions its keys with: the previous clip at its time, mixed in at weight.
struct SCAN_BLEND {
    const ANM_CLIP* clip;  // null: no blend
    float time;
    float weight;  // of the new clip
};

void SortKeys(BALL_TRACK* t)
{
    // An insertion sort that moves a key only past strictly later ones, so keys with equal times
    // keep the order they were scanned in: the actor's own clip before the partner's.
    for (int32_t i = 1; i < t->count; ++i) {
        const BALL_KEY k = t->keys[i];
        int32_t j = i - 1;
        for (; j >= 0 && t->keys[j].time > k.time; --j) t->keys[j + 1] = t->keys[j];
        t->keys[j + 1] = k;
    }
}

// Moves the key into the court with the owner's place as it is now. The flag stops a second call
// from applying the same transform to a point that is already there.
void ResolveKey(BALL_KEY* k)
{
    if (k->resolved) return;
    if (k->owner != nullptr) ToWorld(k->owner, &k->position, &k->rotation);
    k->resolved = 1;
}

// A key without an owner is in the space of the track's own actor. The pointer returned is an
// element of the key array, so it must be used before the keys are sorted or shifted, and it is
// null when the track is full.
BALL_KEY* AppendKey(BALL_TRACK* t, float time, int32_t hand, COURT_ACTOR* owner)
{
    if (t->count >= BALL_TRACK_SCAN_KEYS) return nullptr;  // no key past the track's room
    BALL_KEY* k = &t->keys[t->count++];
    *k = BALL_KEY{};
    k->time = time;
    k->hand = hand;
    k->owner = owner;
    k->rotation = QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
    k->position = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    return k;
}

void AddKey(BALL_TRACK* t, int32_t hand, float time, int32_t release, const ANM_CLIP* clip, const SCAN_BLEND* blend,
            COURT_ACTOR* owner, int32_t head)
{
    BALL_KEY* k = AppendKey(t, time, hand, owner);
    if (k == nullptr) return;
    alignas(16) ANM_POSE pose;
    ClipPose(clip, time, &pose);
    // The previous clip is sampled at the one time held in the blend, while the new clip is
    // sampled at the token's time. The weight is that of the new clip.
    if (blend != nullptr && blend->clip != nullptr) {
        alignas(16) ANM_POSE from;
        ClipPose(blend->clip, blend->time, &from);
        Anm_BlendPoses(&from, &pose, ANM_PLAYER_MASK, Anm_PlayerJointMap(), blend->weight, &pose);
    }
    if (head)
        HeadPlace(&pose, &k->position, &k->rotation);
    else
        HandPlace(t, &pose, hand, &k->position, &k->rotation);
    // The hand is cleared only after it has placed the ball. The key thus keeps the point where
    // the ball left the hand, while the time after it counts as flight.
    if (release) k->hand = BALL_HAND_NONE;
    t->valid = 1;
    if (BallTrack_IsPartnerClip(clip) && owner != nullptr) ResolveKey(k);
}

// A mirrored clip swaps the sides, so a token for one hand is read as the other.
int32_t TokenHand(int32_t type, const ANM_CLIP* clip)
{
    const bool m = Mirrored(clip);
    if (type == BALL_TOKEN_HAND_TWO) return m ? BALL_HAND_ONE : BALL_HAND_TWO;
    return m ? BALL_HAND_TWO : BALL_HAND_ONE;
}

// Tokens with from <= time < to (to itself too when last), forward.
int32_t ScanTokens(BALL_TRACK* t, const ANM_CLIP* clip, const SCAN_BLEND* blend, int32_t hand, float from, float to,
                   int32_t last, COURT_ACTOR* owner)
{
    for (const ANM_TOKEN* k = Anm_FirstClipToken(clip); k != nullptr; k = Anm_NextClipToken(k)) {
        const float at = k->time;
        // The range is half open so that scans laid end to end take a token on their common border
        // once: of [0.2, 0.5) and [0.5, 1.0], only the second has the token at 0.5. The last flag
        // closes the far end, or a token exactly at the clip's end would be lost.
        if (!(at >= from) || !(at < to || (last && at <= to))) continue;
        switch (k->type) {
        case BALL_TOKEN_HAND_TWO:
        case BALL_TOKEN_HAND_ONE:
            hand = TokenHand(k->type, clip);
            AddKey(t, hand, at, 0, clip, blend, owner, 0);
            break;
        case BALL_TOKEN_BOTH:
            // During a blend a ball already held stays in its hand here, instead of moving to the
            // middle between both.
            if (!(blend != nullptr && blend->clip != nullptr && hand != BALL_HAND_NONE)) hand = BALL_HAND_BOTH;
            AddKey(t, hand, at, 0, clip, blend, owner, 0);
            break;
        case BALL_TOKEN_KEEP:
            if (hand == BALL_HAND_NONE) hand = BALL_HAND_ONE;
            AddKey(t, hand, at, 0, clip, blend, owner, 0);
            break;
        case BALL_TOKEN_RELEASE:
            // A release with nothing held is ignored, since no flight can start from it.
            if (hand == BALL_HAND_NONE) break;
            AddKey(t, hand, at, 1, clip, blend, owner, 0);
            hand = BALL_HAND_NONE;
            break;
        case BALL_TOKEN_FLOOR:
            // A floor touch gets only its time here. Its place depends on the release and the
            // catch around it, so BuildFlights fills it in after sorting. It does not make the
            // track valid either: floor touches alone tell nothing of where the ball is held.
            if (BALL_KEY* f = AppendKey(t, at, BALL_HAND_NONE, owner)) f->free = 1;
            break;
        case BALL_TOKEN_HEAD: AddKey(t, BALL_HAND_NONE, at, 0, clip, blend, owner, 1); break;
        default: break;
        }
    }
    // Handed to the next scan, so a hold that starts in one range goes on in the following one.
    return hand;
}

void InsertFront(BALL_TRACK* t, const BALL_KEY& k)
{
    // A full track gives up its last key to make room for the one in front.
    if (t->count >= BALL_TRACK_KEYS) t->count = BALL_TRACK_KEYS - 1;
    std::memmove(static_cast<void*>(&t->keys[1]), &t->keys[0], sizeof(BALL_KEY) * static_cast<size_t>(t->count));
    t->keys[0] = k;
    ++t->count;
}

// A key at time 0 in front: the ball at the hand of the clip's first pose.
void InsertStartKey(BALL_TRACK* t, const ANM_CLIP* clip, int32_t hand)
{
    BALL_KEY k{};
    k.hand = hand;
    alignas(16) ANM_POSE pose;
    ClipPose(clip, 0.0f, &pose);
    HandPlace(t, &pose, k.hand, &k.position, &k.rotation);
    InsertFront(t, k);
}

void RemoveKey(BALL_TRACK* t, int32_t i)
{
    std::memmove(static_cast<void*>(&t->keys[i]), &t->keys[i + 1], sizeof(BALL_KEY) * static_cast<size_t>(t->count - i - 1));
    --t->count;
}

// A floor touch between the release m and the catch j.
void PlaceBounceKey(BALL_TRACK* t, const ANM_CLIP* clip, int32_t k, int32_t m, int32_t j)
{
    BALL_KEY& key = t->keys[k];
    BALL_KEY& a = t->keys[m];
    BALL_KEY& b = t->keys[j];
    const float span = b.time - a.time;
    // The share of the flight passed at the touch, used to place it along the line from release to
    // catch. With a release at 0.4, a catch at 1.0 and a touch at 0.7 it is 0.3 / 0.6 = 0.5.
    const float c = span != 0.0f ? (key.time - a.time) / span : 0.0f;
    const float s = Ball_GetScale();
    const float floorHeight = kBallRadius * s * s;  // the scale enters twice, as the tracks were made
    // Both ends share one space here, so the touch stays in it and follows the actor later.
    // Otherwise the ends are resolved into the court first, because points from two actors' spaces
    // cannot be mixed.
    if (!BallTrack_IsPartnerClip(clip) && a.owner == b.owner) {
        key.position = VECTOR4{a.position.x + c * (b.position.x - a.position.x), a.position.y + c * (b.position.y - a.position.y),
                               a.position.z + c * (b.position.z - a.position.z), a.position.w + c * (b.position.w - a.position.w)};
        key.position.y = floorHeight - Anm_GetClipRootHeight(clip, key.time) * (a.owner != nullptr ? ScaleOf(a.owner) : 1.0f);
        key.resolved = a.resolved;
        key.owner = a.owner;
        return;
    }
    ResolveKey(&a);
    ResolveKey(&b);
    key.position = VECTOR4{a.position.x + c * (b.position.x - a.position.x), 0.0f, a.position.z + c * (b.position.z - a.position.z), 1.0f};
    key.position.y = floorHeight;
    key.resolved = 1;
}

// Keys i to j - 1 are the floor touches of the flight from release m to catch j.
void BuildBounces(BALL_TRACK* t, const ANM_CLIP* clip, int32_t m, int32_t i, int32_t j)
{
    const float tm = t->keys[m].time;
    const float y = t->keys[m].position.y;
    const float u = t->keys[i].time - tm;
    const float span = t->keys[j].time - tm;
    PlaceBounceKey(t, clip, i, m, j);
    if (i + 1 == j) return;
    // Only flights with several touches need this test, since the formula below divides by u.
    // Zero, negative or non-finite times refuse the track.
    if (!std::isfinite(u) || u <= 0.0f || span < u) {
        t->valid = 0;
        return;
    }
    const float a = 2.0f * (y + kFallHeight) / (2.0f * kHalfGravity * u) - u;
    const float speed = clip != nullptr && clip->timeScale > 0.0f ? clip->timeScale : 1.0f;
    float w = u, c = 1.0f;
    // Only the first touch keeps the time of its token; later ones are timed from it, each
    // interval 0.7 of the one before. With a timeScale of 1, a release height of 95.072 and u 0.4,
    // a is 1.0 - 0.4 = 0.6, so the second touch comes 0.4 + 0.42 = 0.82 s after the release and
    // the third at 0.82 + 0.294 = 1.114 s.
    for (int32_t k = i + 1; k < j; ++k) {
        c *= kBounceShare;
        w += c * a;
        t->keys[k].time = tm + w / speed;
        PlaceBounceKey(t, clip, k, m, j);
    }
}

const ANM_CLIP* OwnerClip(const COURT_ACTOR* owner)
{
    if (owner == nullptr || owner->instance == nullptr || owner->instance->slotA == nullptr) return nullptr;
    const ANM_CLIP* c = owner->instance->slotA->clip;
    return BallTrack_IsPartnerClip(c) ? c : nullptr;
}

// The hand held at time x of a built track: the hand of the last key at or before it.
int32_t HandAt(const BALL_TRACK* t, float x)
{
    int32_t hand = BALL_HAND_NONE;
    for (int32_t i = 0; i < t->count && t->keys[i].time <= x; ++i) hand = t->keys[i].hand;
    return hand;
}

// Where the ball is now, in the actor's space (the body's place when the actor has a ball).
void BallNowLocal(const COURT_ACTOR* actor, VECTOR4* position, QUATERNION* rotation)
{
    const BALL_RECORD* ball = actor != nullptr ? actor->heldProps : nullptr;
    if (ball != nullptr && ball->physics != nullptr) {
        *position = ball->physics->position;
        *rotation = ball->physics->orientation;
        ToLocal(actor, position, rotation);
        return;
    }
    *position = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    *rotation = QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
}

void BuildWithoutBlend(BALL_TRACK* t, COURT_ACTOR* holder, const ANM_CLIP* clip)
{
    t->count = 0;
    t->valid = 0;
    ScanTokens(t, clip, nullptr, BALL_HAND_NONE, 0.0f, Length(clip), 1, nullptr);
    // The partner attached to the track adds the keys of its own clip, marked with it as their
    // owner. After sorting, a change of owner from one key to the next is what makes the ball
    // change hands between actors.
    if (const ANM_CLIP* own = OwnerClip(t->owner)) {
        if (own != clip) ScanTokens(t, own, nullptr, BALL_HAND_NONE, 0.0f, Length(own), 1, t->owner);
    }
    (void)holder;
    SortKeys(t);
}

void BuildDuringBlend(BALL_TRACK* t, COURT_ACTOR* holder, const ANM_CLIP* clip, float x)
{
    const ANM_INSTANCE* in = holder->instance;
    const ANM_CLIP_SLOT* from = in->fromSlotA;
    // Must be read before count is cleared: the slot still holds the keys of the earlier build,
    // and they tell which hand had the ball at the old clip's time.
    const int32_t remembered = HandAt(t, from != nullptr ? from->time : 0.0f);
    t->count = 0;
    t->valid = 0;
    const float len = Length(clip);
    const float rate = in->slotA != nullptr ? in->slotA->rate : 1.0f;
    // The scan starts one frame back, so a token passed during the last frame still gives a key.
    // The clamp keeps the start inside the clip.
    float back = x - rate * TimerRoot_LastFrameTime();
    if (!(back >= 0.0f)) back = 0.0f;
    const float f = x + in->blendDuration;
    const float l = f < len ? f : len;
    // When a looping clip has a hand token within the blend, the track opens with a key at the
    // ball's present place, so that the path to that token starts from where the ball is seen.
    if (Looping(clip) && BallTrack_HasHandToken(clip, x, l)) {
        if (BALL_KEY* k = AppendKey(t, back, BallTrack_HandOf(holder), nullptr)) {
            BallNowLocal(holder, &k->position, &k->rotation);
            t->valid = 1;
        }
    }
    SCAN_BLEND blend{from != nullptr ? from->clip : nullptr, from != nullptr ? from->time : 0.0f, in->blendWeight};
    // Poses are mixed only for tokens inside the blend. With x 0.2, a frame of 0.02 s at rate 1, a
    // blendDuration of 0.3 and a length of 1.0, the scans cover 0.18 to 0.5 blended, then 0.5 to
    // 1.0 and 0 to 0.18 from the new clip alone. The keys come out in that order, which is why
    // they are sorted afterwards.
    int32_t hand = ScanTokens(t, clip, &blend, remembered, back, l, 0, nullptr);
    if (f > len)
        hand = ScanTokens(t, clip, &blend, hand, 0.0f, f - len, 0, nullptr);
    else
        hand = ScanTokens(t, clip, nullptr, hand, l, len, 1, nullptr);
    ScanTokens(t, clip, nullptr, hand, 0.0f, back, 0, nullptr);
    SortKeys(t);
    if (t->count > 0 && remembered != BALL_HAND_NONE && t->keys[0].hand != BALL_HAND_NONE) t->keys[0].hand = remembered;
}

// Walks the keys: each free key opens a flight from the key before it to the next catch. A last
// key that is free is walked too: its flight has no catch and the track is refused.
void BuildFlights(BALL_TRACK* t, const ANM_CLIP* clip, bool blending)
{
    for (int32_t i = 0; i + 1 < t->count || (i < t->count && t->keys[i].free);) {
        const int32_t m = i == 0 ? t->count - 1 : i - 1;
        BALL_KEY& key = t->keys[i];
        if (!key.free) {
            // Neighbouring keys of different owners are resolved, so that both can serve as ends
            // of one path.
            if (key.owner != t->keys[m].owner) {
                ResolveKey(&t->keys[i]);
                ResolveKey(&t->keys[m]);
            }
            ++i;
            continue;
        }
        int32_t j = i + 1;
        if (j >= t->count) {
            t->valid = 0;
            return;
        }
        if (blending) {
            // During a blend, a second floor touch right after the first is dropped instead of
            // being timed as a further bounce.
            if (t->keys[j].free && j != 0) {
                RemoveKey(t, j);
                if (j >= t->count) {
                    t->valid = 0;
                    return;
                }
            }
        } else {
            while (j < t->count && t->keys[j].free) ++j;
            // Outside a blend a flight has to leave from a key without a hand and end at a key
            // with one. Anything else clears valid, and BallTrack_GetBallPlacement then puts the
            // ball at the first hand of the clip's pose.
            if (j >= t->count || j == m || t->keys[m].free || t->keys[m].hand != BALL_HAND_NONE ||
                t->keys[j].hand == BALL_HAND_NONE) {
                t->valid = 0;
                return;
            }
        }
        BuildBounces(t, clip, m, i, j);
        i = j;
    }
}

void ActorPlace(const BALL_TRACK* t, COURT_ACTOR* actor, int32_t hand, VECTOR4* position, QUATERNION* rotation)
{
    // Takes the pose the instance shows, not the one stored with the key, so a held ball follows
    // the hand through blends. Without a pose the identity one stands in.
    const ANM_POSE* pose = actor != nullptr ? Anm_ShownPose(actor->instance) : nullptr;
    alignas(16) ANM_POSE still;
    if (pose == nullptr) {
        IdentityPose(&still);
        pose = &still;
    }
    HandPlace(t, pose, hand, position, rotation);
    ToWorld(actor, position, rotation);
}

// A stored key into the court.
void KeyWorld(const BALL_KEY& k, COURT_ACTOR* trackActor, VECTOR4* position, QUATERNION* rotation)
{
    *position = k.position;
    *rotation = k.rotation;
    if (!k.resolved) ToWorld(k.owner != nullptr ? k.owner : trackActor, position, rotation);
}

void HandOver(BALL_TRACK* t, BALL_RECORD* ball, COURT_ACTOR* actor, const BALL_KEY& key)
{
    // Evaluation calls this for as long as the partner's key is in force; the holder test makes
    // the transfer happen once.
    if (ball == nullptr || key.owner == nullptr || ball->holder == key.owner) return;
    Ball_Release(ball, BALL_STATE_LOOSE);
    ball->lastHolder = actor;
    Ball_GiveTo(ball, key.owner);
    BallTrack_ApplyHandBits(key.hand, key.owner);
    const int32_t slot = BallTrack_SlotOf(key.owner);
    // If the receiver's own track names the receiver as its partner, that link is turned round to
    // the actor who gave the ball.
    if (BALL_TRACK* theirs = BallTrack_GetRecord(slot)) {
        if (theirs->owner == key.owner) theirs->owner = actor;
    }
    (void)t;
}

// The slot's track and the clip time a holder's instance plays now.
bool CurrentClip(const COURT_ACTOR* holder, const ANM_CLIP** clip, float* time)
{
    const ANM_INSTANCE* in = holder != nullptr ? holder->instance : nullptr;
    if (in == nullptr || in->slotA == nullptr) return false;
    const ANM_CLIP_SLOT* s = in->slotA;
    // Of two mixed slots the heavier one decides; at exactly 0.5 slotA is kept.
    if ((in->flags & ANM_INSTANCE_MIX) != 0 && in->slotB != nullptr && s->weight < 0.5f) s = in->slotB;
    *clip = s->clip;
    *time = s->time;
    return s->clip != nullptr;
}

}  // namespace

// ---- Set-up ----

const char* BallTrack_PartnerClipName(int32_t i, char* buffer, size_t size)
{
    // Indices from 16 on repeat the first sixteen numbers with a suffix: 0 gives ball_partner_01
    // and 17 gives ball_partner_02_m.
    const int32_t k = i % 16;
    std::snprintf(buffer, size, "ball_partner_%02d%s", k + 1, i >= 16 ? "_m" : "");
    return buffer;
}

int32_t BallTrack_BindPartnerClips(NAME_HASH package)
{
    NameTable();
    int32_t found = 0;
    // Every entry is written again, so a name the package lacks loses the clip it had and becomes
    // pending. BallTrack_InitAll looks pending names up once more, with package 0.
    for (BALL_TRACK_PARTNER& p : g_tracks.partners) {
        p.clip = Anm_FindClip(package, p.name);
        p.pending = p.clip == nullptr ? 1 : 0;
        found += p.clip != nullptr;
    }
    return found;
}

void BallTrack_ForEachPartnerClip(BALL_TRACK_CLIP_VISITOR visit, void* user)
{
    char name[32];
    for (int32_t i = 0; i < BALL_TRACK_PARTNER_CLIPS; ++i) visit(user, BallTrack_PartnerClipName(i, name, sizeof name), i, i >= 16 ? 1 : 0);
}

const BALL_TRACK_PARTNER* BallTrack_GetPartnerTable()
{
    NameTable();
    return g_tracks.partners;
}

void BallTrack_InitAll(int32_t actorCount, int32_t singleTrack)
{
    // Freeing first lets the set-up run again without leaking the earlier array.
    BallTrack_FreeAll();
    g_tracks.single = singleTrack ? 1 : 0;
    const int32_t extra = singleTrack ? 0 : actorCount - BALL_TRACK_STATIC;
    if (extra > 0) {
        const uint32_t bytes = static_cast<uint32_t>(extra) * static_cast<uint32_t>(sizeof(BALL_TRACK));
        g_tracks.extra = static_cast<BALL_TRACK*>(Ball_AllocFromGameHeap(bytes));
        g_tracks.extraCount = g_tracks.extra != nullptr ? extra : 0;
    }
    for (BALL_TRACK& t : g_tracks.statics) ResetTrack(&t);
    for (int32_t i = 0; i < g_tracks.extraCount; ++i) ResetTrack(&g_tracks.extra[i]);
    ResetTrack(&g_tracks.scratch);
    NameTable();
    for (BALL_TRACK_PARTNER& p : g_tracks.partners) {
        if (!p.pending) continue;
        p.clip = Anm_FindClip(0, p.name);
        p.pending = p.clip == nullptr ? 1 : 0;
    }
}

void BallTrack_InitForGame()
{
    int32_t n = 0;
    for (const COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) ++n;
    BallTrack_InitAll(n, 0);
}

void BallTrack_InitSingle() { BallTrack_InitAll(1, 1); }

void BallTrack_FreeAll()
{
    if (g_tracks.extra != nullptr) Ball_FreeToGameHeap(g_tracks.extra);
    // Pointer and count are cleared together, so slots past the static ones give null from here
    // on. Track pointers taken from the array before this call must not be used after it.
    g_tracks.extra = nullptr;
    g_tracks.extraCount = 0;
}

BALL_TRACK* BallTrack_GetRecord(int32_t slot)
{
    // Takes the -1 that BallTrack_SlotOf gives for an unknown actor, so the two calls can be
    // chained and only the result tested.
    if (slot < 0) return nullptr;
    if (g_tracks.single) return slot == 0 ? &g_tracks.statics[0] : nullptr;
    if (slot < BALL_TRACK_STATIC) return &g_tracks.statics[slot];
    return slot - BALL_TRACK_STATIC < g_tracks.extraCount ? &g_tracks.extra[slot - BALL_TRACK_STATIC] : nullptr;
}

int32_t BallTrack_SlotOf(const COURT_ACTOR* actor)
{
    if (actor == nullptr) return -1;
    if (actor->kind == ACTOR_KIND_PLAYER) {
        const int32_t s = Actor_GetSlot(const_cast<COURT_ACTOR*>(actor));
        if (s >= 0 && s < BALL_TRACK_STATIC) return s;
    }
    // Actors that are not players have no fixed slot: they are counted in list order from
    // BALL_TRACK_STATIC. Adding or removing one earlier in the list therefore shifts the slots of
    // those behind it.
    int32_t k = BALL_TRACK_STATIC;
    for (const COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->kind == ACTOR_KIND_PLAYER) continue;
        if (a == actor) return k;
        ++k;
    }
    return -1;
}

BALL_TRACK* BallTrack_Attach(int32_t holder, COURT_ACTOR* actor)
{
    BALL_TRACK* t = BallTrack_GetRecord(holder);
    // The partner's clip is read when the track is next built. BallTrack_Build keeps a track whose
    // clip and blend state are unchanged, so attaching alone adds no keys.
    if (t != nullptr) t->owner = actor;
    return t;
}

BALL_TRACK* BallTrack_Detach(int32_t holder, COURT_ACTOR* actor)
{
    BALL_TRACK* t = BallTrack_GetRecord(holder);
    // A named actor is removed only if it is still the one attached, so a late call cannot drop a
    // newer partner. Null removes whoever is there.
    if (t != nullptr && (actor == nullptr || t->owner == actor)) t->owner = nullptr;
    return t;
}

BALL_TRACK* BallTrack_SetKeyOwners(int32_t holder, COURT_ACTOR* actor)
{
    BALL_TRACK* t = BallTrack_GetRecord(holder);
    if (t != nullptr)
        for (int32_t i = 0; i < t->count; ++i) t->keys[i].owner = actor;
    return t;
}

COURT_ACTOR* BallTrack_GetKeyOwnerNow(COURT_ACTOR* holder)
{
    const BALL_TRACK* t = BallTrack_GetRecord(BallTrack_SlotOf(holder));
    const ANM_CLIP* clip = nullptr;
    float now = 0.0f;
    if (t == nullptr || !CurrentClip(holder, &clip, &now)) return nullptr;
    for (int32_t i = 0; i < t->count; ++i)
        if (t->keys[i].time > now) return t->keys[i].owner;
    return nullptr;
}

int32_t BallTrack_IsPartnerClip(const ANM_CLIP* clip)
{
    // Needed for more than speed: entries not yet bound hold a null clip, and a null argument
    // would match them.
    if (clip == nullptr) return 0;
    NameTable();
    for (const BALL_TRACK_PARTNER& p : g_tracks.partners)
        if (p.clip == clip) return 1;
    return 0;
}

int32_t BallTrack_HasHandToken(const ANM_CLIP* clip, float from, float to)
{
    // The ends may come in either order and both count, unlike the half-open ranges of ScanTokens.
    const float lo = to < from ? to : from, hi = to < from ? from : to;
    for (const ANM_TOKEN* k = Anm_FirstClipToken(clip); k != nullptr; k = Anm_NextClipToken(k)) {
        const bool hand = (k->type >= BALL_TOKEN_HAND_TWO && k->type <= BALL_TOKEN_RELEASE) || k->type == BALL_TOKEN_FLOOR ||
                          k->type == BALL_TOKEN_HEAD;
        if (hand && k->time >= lo && k->time <= hi) return 1;
    }
    return 0;
}

void BallTrack_ApplyHandBits(int32_t hand, COURT_ACTOR* actor)
{
    // No hand leaves the bits alone, so BallTrack_HandOf still gives the last hand while the ball
    // is in the air. The bits are 2 for the first hand, 1 for the second and 3 for both, except
    // that moves of kind 18 to 21 store both as the first.
    if (hand == BALL_HAND_NONE || actor == nullptr || actor->moveState == nullptr) return;
    MOVE_STATE* ms = actor->moveState;
    uint32_t value = 2;
    if (hand == BALL_HAND_TWO) {
        value = 1;
    } else if (hand == BALL_HAND_BOTH) {
        const uint32_t kind = ms->current != nullptr ? Move_KindOf(ms->current->kind) : 0;
        value = kind >= 18 && kind <= 21 ? 2 : 3;
    }
    ms->moveFlags = (ms->moveFlags & ~static_cast<uint64_t>(kHandBits)) | value;
}

int32_t BallTrack_HandOf(const COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return BALL_HAND_ONE;
    switch (actor->moveState->moveFlags & kHandBits) {
    case 1: return BALL_HAND_TWO;
    case 3: return BALL_HAND_BOTH;
    default: return BALL_HAND_ONE;
    }
}

// ---- Building ----

void BallTrack_Build(COURT_ACTOR* holder, int32_t slot, const ANM_CLIP* clip, float x, int32_t blending)
{
    BALL_TRACK* t = BallTrack_GetRecord(slot);
    if (t == nullptr) return;
    blending = blending ? 1 : 0;
    // This is called for every placement, so an unchanged clip and blend state keep the keys and
    // only renew the actor. An empty track is always built again.
    if (t->clip == clip && t->transition == blending && t->count > 0) {
        t->actor = holder;
        return;
    }
    const bool blend = blending && holder != nullptr && holder->instance != nullptr;
    if (blend)
        BuildDuringBlend(t, holder, clip, x);
    else
        BuildWithoutBlend(t, holder, clip);
    t->clip = clip;
    t->transition = blending;
    t->actor = holder;
    // A first key after x leaves the ball without a place at x. One at 0.02 is within the slack
    // and moves to 0; one at 0.3 with x at 0.1 makes the track invalid, and a start key is then
    // put in front of it.
    if (t->count > 0 && t->keys[0].time > x) {
        if (t->keys[0].time < kFirstKeySlack)
            t->keys[0].time = 0.0f;
        else
            t->valid = 0;
    }
    if (!t->valid || t->count == 0) {
        const bool empty = t->count == 0;
        InsertStartKey(t, clip, BallTrack_HandOf(holder));
        if (empty) t->valid = 1;
    }
    BuildFlights(t, clip, blend);
    if (Looping(clip)) {
        const float len = Length(clip);
        if (t->count == 0) {
            InsertStartKey(t, clip, BALL_HAND_ONE);
        }
        // A loop needs a key on each side of its seam: the last key again one length earlier and
        // the first one length later. With a length of 1.2, keys at 0.1 and 0.9 become -0.3, 0.1,
        // 0.9 and 1.3, so times such as 0.05 and 1.1 lie between two keys. Both copies are taken
        // before InsertFront shifts the array.
        BALL_KEY before = t->keys[t->count - 1];
        const BALL_KEY after = t->keys[0];
        before.time -= len;
        InsertFront(t, before);
        if (t->count < BALL_TRACK_KEYS) {
            t->keys[t->count] = after;
            t->keys[t->count].time += len;
            ++t->count;
        }
    }
}

// ---- Evaluation ----

void BallTrack_Evaluate(VECTOR4* position, int32_t slot, BALL_RECORD* ball, COURT_ACTOR* holder, float t,
                        QUATERNION* rotation)
{
    BALL_TRACK* tr = BallTrack_GetRecord(slot);
    if (tr == nullptr || tr->count == 0) return;
    // The search ends at the first key strictly later than t, so the key before it is in force and
    // a key exactly at t already counts.
    int32_t i = 0;
    while (i < tr->count && !(tr->keys[i].time > t)) ++i;
    int32_t hand = BALL_HAND_NONE;
    QUATERNION q{1.0f, 0.0f, 0.0f, 0.0f};
    if (i == 0) {
        KeyWorld(tr->keys[0], holder, position, &q);
    } else if (tr->keys[i - 1].hand != BALL_HAND_NONE) {
        const BALL_KEY& k = tr->keys[i - 1];
        COURT_ACTOR* who = k.owner != nullptr ? k.owner : holder;
        hand = k.hand;
        ActorPlace(tr, who, hand, position, &q);
        if (k.owner != nullptr && k.owner != holder) HandOver(tr, ball, holder, k);
    } else if (i == tr->count) {
        KeyWorld(tr->keys[i - 1], holder, position, &q);
    } else {
        BALL_KEY& k0 = tr->keys[i - 1];
        const BALL_KEY& k1 = tr->keys[i];
        // tr->blended tells that the previous evaluation had the ball in a hand, so the key is
        // moved on the first evaluation of the flight and then left alone. Without this the ball
        // would jump from the hand to the place computed when the track was built.
        if (tr->blended && !k0.resolved && ball != nullptr && ball->physics != nullptr) {
            // The flight starts where the ball is.
            COURT_ACTOR* space = k0.owner != nullptr ? k0.owner : holder;
            VECTOR4 p = ball->physics->position;
            QUATERNION r = ball->physics->orientation;
            ToLocal(space, &p, &r);
            k0.position = p;
            k0.rotation = r;
        }
        VECTOR4 p0, p1;
        QUATERNION q0, q1;
        KeyWorld(k0, holder, &p0, &q0);
        KeyWorld(k1, holder, &p1, &q1);
        const float span = k1.time - k0.time;
        const float s = t - k0.time;
        const float w = span > 0.0f ? s / span : 1.0f;
        *position = VECTOR4{p0.x + w * (p1.x - p0.x), p0.y + w * (p1.y - p0.y), p0.z + w * (p1.z - p0.z), 1.0f};
        // The straight line between the ends plus an arc that is zero at both, so the flight meets
        // its keys exactly. From height 100 to 200 in 0.8 s, the ball at 0.4 s is at 150 + 487.68
        // * 0.16 = 228.03. During a transition the line alone is used.
        if (!tr->transition && span > 0.0f) position->y = p0.y + s * (p1.y - p0.y) / span + kHalfGravity * s * (span - s);
        Math_QuatSlerp(&q, &q0, &q1, w);
        // After the last floor touch the bits already name the catching hand, before the ball gets
        // there.
        if (k0.free && k1.hand != BALL_HAND_NONE) BallTrack_ApplyHandBits(k1.hand, k1.owner != nullptr ? k1.owner : holder);
    }
    tr->blended = hand != BALL_HAND_NONE ? 1 : 0;
    if (ball != nullptr) ball->handPlaced = tr->blended;
    if (hand != tr->lastHand) {
        // A catch keeps the ball turned as it came: from here it turns with the hand.
        tr->handBase = QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
        if (hand != BALL_HAND_NONE && ball != nullptr && ball->physics != nullptr) {
            // For a unit quaternion the conjugate is the inverse. handBase becomes the ball's turn
            // as seen from the hand, so q times handBase gives the ball's present orientation at
            // the catch and follows the hand from then on.
            const QUATERNION inverse{q.w, -q.x, -q.y, -q.z};
            Math_QuatMultiply(&tr->handBase, &inverse, &ball->physics->orientation);
        }
        tr->lastHand = hand;
    }
    if (hand != BALL_HAND_NONE) {
        QUATERNION r;
        Math_QuatMultiply(&r, &q, &tr->handBase);
        Math_QuatNormalize(&q, &r);
    }
    if (rotation != nullptr) *rotation = q;
}

void BallTrack_GetBallPlacement(COURT_ACTOR* holder, VECTOR4* position, QUATERNION* rotation)
{
    if (holder == nullptr) return;
    const int32_t slot = BallTrack_SlotOf(holder);
    BALL_RECORD* ball = holder->heldProps;
    const ANM_CLIP* clip = nullptr;
    float time = 0.0f;
    BALL_TRACK* t = BallTrack_GetRecord(slot);
    if (t == nullptr || !CurrentClip(holder, &clip, &time)) {
        // Nothing plays: the ball at the first hand of the pose the actor stands in.
        BALL_TRACK fallback;
        ResetTrack(&fallback);
        QUATERNION q;
        ActorPlace(&fallback, holder, BALL_HAND_ONE, position, &q);
        if (rotation != nullptr) *rotation = q;
        if (ball != nullptr) ball->handPlaced = 1;
        return;
    }
    const int32_t blending = (holder->instance->flags & ANM_INSTANCE_BLENDING) != 0 ? 1 : 0;
    // Either of the two flags is enough, but the clip must have no joint entries and no blend may
    // be running.
    if ((clip->flags & kOwnerClipFlags) != 0 && Anm_ClipEntryCount(clip) == 0 && !blending) {
        // A clip without joints carries the ball's own path in its root track.
        ANM_ROOT_SAMPLE r;
        Anm_SampleClipRoot(clip, time, &r);
        VECTOR4 p{r.x, r.y, r.z, 1.0f};
        QUATERNION q;
        Math_QuatRotationY(&q, r.angle);
        ToWorld(holder, &p, &q);
        *position = p;
        if (rotation != nullptr) *rotation = q;
        return;
    }
    // Must come before valid is read, since the slot may still hold the track of another clip.
    BallTrack_Build(holder, slot, clip, time, blending);
    if (t->valid) {
        BallTrack_Evaluate(position, slot, ball, holder, time, rotation);
        return;
    }
    alignas(16) ANM_POSE pose;
    ClipPose(clip, time, &pose);
    QUATERNION q;
    HandPlace(t, &pose, BALL_HAND_ONE, position, &q);
    ToWorld(holder, position, &q);
    if (rotation != nullptr) *rotation = q;
    if (ball != nullptr) ball->handPlaced = 1;
}

void BallTrack_GetClipBallPlacement(const ANM_CLIP* clip, VECTOR4* position, float time, QUATERNION* rotation)
{
    BALL_TRACK* t = &g_tracks.scratch;
    // The scratch track is zeroed static storage until its first reset, which sets w to 1; this
    // finds a track that has no hand offsets yet.
    if (t->handOffset20.w != 1.0f) ResetTrack(t);
    if (t->clip != clip || t->count == 0) {
        BuildWithoutBlend(t, nullptr, clip);
        t->clip = clip;
        t->transition = 0;
        // Without a key at or before the asked time, the ball starts in the first hand of the
        // clip's opening pose. This also means that the track has at least one key from here on.
        if (t->count == 0 || t->keys[0].time > time) {
            InsertStartKey(t, clip, BALL_HAND_ONE);
            t->valid = 1;
        }
        BuildFlights(t, clip, false);
    }
    QUATERNION q{1.0f, 0.0f, 0.0f, 0.0f};
    *position = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    int32_t i = 0;
    while (i < t->count && !(t->keys[i].time > time)) ++i;
    // A key with a hand follows the clip's pose at the asked time. Before the first key, or after
    // a last one without a hand, the ball rests at the stored place. With no actor involved, the
    // results stay in the clip's own space, unscaled.
    if (i == 0 || i == t->count || t->keys[i - 1].hand != BALL_HAND_NONE) {
        const int32_t at = i == 0 ? 0 : i - 1;
        if (t->keys[at].hand != BALL_HAND_NONE && i != 0) {
            alignas(16) ANM_POSE pose;
            ClipPose(clip, time, &pose);
            HandPlace(t, &pose, t->keys[at].hand, position, &q);
        } else {
            *position = t->keys[at].position;
            q = t->keys[at].rotation;
        }
    } else {
        const BALL_KEY& k0 = t->keys[i - 1];
        const BALL_KEY& k1 = t->keys[i];
        const float span = k1.time - k0.time, s = time - k0.time;
        const float w = span > 0.0f ? s / span : 1.0f;
        *position = VECTOR4{k0.position.x + w * (k1.position.x - k0.position.x), k0.position.y + w * (k1.position.y - k0.position.y),
                            k0.position.z + w * (k1.position.z - k0.position.z), 1.0f};
        if (span > 0.0f) position->y = k0.position.y + s * (k1.position.y - k0.position.y) / span + kHalfGravity * s * (span - s);
        Math_QuatSlerp(&q, &k0.rotation, &k1.rotation, w);
    }
    if (rotation != nullptr) *rotation = q;
}
