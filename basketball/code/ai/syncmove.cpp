/*
 * Places two to four actors so that their clips fit together and runs those clips as one linked
 * move. Evaluating a candidate binds actors to its roles, solves an alignment (a target and
 * heading per participant), applies the request's direction constraints, tests the result and
 * prices it; the choosers compare such prices across a table. SyncMove_Start then writes a
 * parameter block into each participant's move state and links the blocks into a ring through
 * their next pointers. While the move runs, each participant slides onto his target, participant 0
 * joins the hands, and a ring found broken stands its members up. The SyncAnim functions play a
 * set without the ring and keep their steering in records the caller owns. Headings are 65536 to a
 * turn, with 0 along +z and 16384 along +x.
 */
#include "basketball/code/ai/syncmove.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/courtbounds.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/limbtarget.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "basketball/code/motiontable.h"
#include "common/code/roster/rosterrecords.h"
#include "core/hash.h"
#include "core/random.h"
#include "common/code/roster/playerrec.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "basketball/code/violations.h"

// Used by SyncMove_Start when the caller gives no descriptor of his own. Ring membership is judged
// by comparing descriptors, so the participants of one group must run the same one.
const MOVE_DESCRIPTOR MoveDesc_SyncMove = {static_cast<uint32_t>(SYNC_MOVE_KIND) << MOVE_KIND_SHIFT, nullptr,
                                           SyncMove_Update, SyncMove_AnimOver, SyncMove_End};

// The block is copied over the move state's raw parameter words, so a field added to
// SYNC_MOVE_PARAMS must still leave it within MOVE_PARAM_WORDS words.
static_assert(sizeof(SYNC_MOVE_PARAMS) <= MOVE_PARAM_WORDS * 4);

namespace {

constexpr uint32_t kContactFlagFree = 0x4;  // set while the actor is not held in a clip set's contact
// The second mask is the first moved up one bit, which pairs neighbouring flags. Bits 5, 7 and 9
// pair with 6, 8 and 10: sectors 1, 3, 5 of the first direction constraint against 2, 4, 6. Bits
// 13, 15 and 17 do the same for the second constraint, and 26 pairs with 27. Sectors 0 and 7,
// ahead and behind, are in neither mask because mirroring leaves them where they are.
constexpr uint32_t kMirrorUp = 0x0402A2A0u;
constexpr uint32_t kMirrorDown = 0x08054540u;
// Bounds the ring walks, so that damaged links cannot loop for ever. It has to be at least the
// largest number of participants, or a full ring would look broken.
constexpr int32_t kRingLinks = 4;
constexpr float kPairBlend = 0.2f;  // seconds: a pair's clips blend in as the contact moves' sets do

float DegreesOf(int32_t angle) { return static_cast<float>(angle) * (360.0f / 65536.0f); }
// Brings an angle into -32768..32767, the short way round: 49152 (270 degrees) becomes -16384 (-90
// degrees). Heading sums in this code are left unreduced and pass through here when a difference
// is needed.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
int32_t AngleOfDegrees(float degrees) { return static_cast<int32_t>(std::lround(degrees * (65536.0f / 360.0f))); }

// (x, z) turned so that heading h becomes heading h + a (heading 0 along +z, 16384 along +x).
void Rotate(float x, float z, int32_t a, float* ox, float* oz)
{
    // Example: (0, 1) is heading 0; with a = 16384 the cosine is 0 and the sine 1, giving (1, 0),
    // which is heading 16384.
    const float r = static_cast<float>(a) * (3.14159265358979f / 32768.0f);
    const float c = std::cos(r);
    const float s = std::sin(r);
    *ox = x * c + z * s;
    *oz = -x * s + z * c;
}

int32_t HeadingOf(float x, float z) { return Math_Atan2ToAngle(x, z); }

// Gives 0 for a null set or a count outside 2..SYNC_MAX_PARTICIPANTS. Callers take 0 as unusable,
// and the upper limit keeps their fixed-size arrays from overrunning.
int32_t SetCount(const SYNC_ANIM_SET* set)
{
    if (set == nullptr || set->count < 2 || set->count > static_cast<uint32_t>(SYNC_MAX_PARTICIPANTS)) return 0;
    return static_cast<int32_t>(set->count);
}

// Participant j's offset in participant 0's frame at clip time t.
void OffsetAt(const SYNC_ANIM_SET* set, int32_t j, float t, float* ox, float* oz)
{
    // The stored offset is the arrangement at clip time 0. Later, the participant's own root
    // travel is added, turned by his entry heading, and the travel of participant 0 is taken off,
    // because the frame moves along with participant 0. Example: offset (0, 100), heading 0, own
    // travel (0, 20), lead travel (0, 50) gives (0, 70).
    const ANM_CLIP_SET_ENTRY& e = set->entries[j];
    *ox = e.offsetX;
    *oz = e.offsetZ;
    // Participant 0 is the origin of the frame, so his stored offset is returned without any
    // travel. The negated test also sends a NaN time this way.
    if (!(t > 0.0f) || j < 1) return;
    const ANM_CLIP* clip = Anm_ClipSetClip(set, static_cast<uint32_t>(j));
    const ANM_CLIP* lead = Anm_ClipSetClip(set, 0);
    if (clip != nullptr) {
        ANM_ROOT_SAMPLE d{};
        Anm_GetClipRootDelta(clip, &d, 0.0f, t);
        float rx, rz;
        Rotate(d.x, d.z, e.heading, &rx, &rz);
        *ox += rx;
        *oz += rz;
    }
    if (lead != nullptr) {
        ANM_ROOT_SAMPLE d{};
        Anm_GetClipRootDelta(lead, &d, 0.0f, t);
        *ox -= d.x;
        *oz -= d.z;
    }
}

int32_t RootAngleAt(const ANM_CLIP* clip, float t) { return clip != nullptr ? Anm_GetClipRootAngle(clip, t) : 0; }

// The common gate of the solver, the cost and the start: the set's count must equal the
// placement's, and every actor must be present with a motion record. The count is written only on
// success; callers start theirs at 0.
bool PlacementUsable(const SYNC_MOVE_PLACEMENT* p, int32_t* count)
{
    if (p == nullptr) return false;
    const int32_t n = SetCount(p->set);
    if (n == 0 || p->count != n) return false;
    for (int32_t j = 0; j < n; ++j) {
        if (p->actors[j] == nullptr || p->actors[j]->motion == nullptr) return false;
    }
    *count = n;
    return true;
}

// Views the move state's parameter words as this move's block. The only check is for a move state;
// whether the words really hold a sync move depends on the running descriptor, so compare
// CurrentOf before trusting the fields of another actor.
SYNC_MOVE_PARAMS* ParamsOf(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return nullptr;
    return reinterpret_cast<SYNC_MOVE_PARAMS*>(actor->moveState->params);
}

void Unlock(COURT_ACTOR* actor)
{
    if (actor != nullptr && actor->moveState != nullptr) actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
}

// Takes a participant out of the move altogether: the lock that SyncMove_Start set is dropped
// first, then the standing move is requested. LeaveRing, by contrast, lets his current move run
// on.
void StandUnlocked(COURT_ACTOR* actor)
{
    Unlock(actor);
    Mvs_StartMoveWithParams(actor, &MoveDesc_Stand, nullptr);
}

const MOVE_DESCRIPTOR* CurrentOf(const COURT_ACTOR* actor)
{
    return actor != nullptr && actor->moveState != nullptr ? actor->moveState->current : nullptr;
}

// Walks the ring from the actor: whole when it comes back within four links through actors of
// the same descriptor.
bool RingIsWhole(COURT_ACTOR* actor)
{
    // An actor who has left the ring points at himself, so the first link already returns and he
    // counts as whole. The descriptor is checked before the next link is read, because an actor in
    // another move has other data in those words.
    const MOVE_DESCRIPTOR* d = CurrentOf(actor);
    COURT_ACTOR* at = actor;
    for (int32_t k = 0; k < kRingLinks; ++k) {
        at = ParamsOf(at)->next;
        if (at == actor) return true;
        if (at == nullptr || CurrentOf(at) != d) return false;
    }
    return false;
}

// Entry 0 is a filler: hand 0 means no ball hand, and callers test for that before indexing.
constexpr int32_t kBallHandBones[3] = {0, 8, 4};  // by ball hand 1, 2
static_assert(sizeof(kBallHandBones) / sizeof(kBallHandBones[0]) == 3);

VECTOR4 JointOnCourt(const COURT_ACTOR* actor, int32_t bone)
{
    // Without joint matrices the actor's root position stands in, height included. Otherwise the
    // joint's place is the translation row of its matrix.
    if (actor->jointMatrices == nullptr) return actor->motion->current.position;
    const MATRIX4& m = actor->jointMatrices[bone];
    return VECTOR4{m.m[3][0], m.m[3][1], m.m[3][2], 1.0f};
}

// The ball hand of participant j: the game ball's holder with his dribble not used up, when every
// other participant has no position weight; 1 or 2 by the side flags the dribble left, else 0.
int32_t BallHandOf(const SYNC_MOVE_PLACEMENT* p, int32_t j)
{
    COURT_ACTOR* actor = p->actors[j];
    const BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr || ball->holder != actor || actor->moveState == nullptr) return 0;
    const uint64_t flags = actor->moveState->moveFlags;
    if ((flags & MOVE_FLAG_DRIBBLE_USED) != 0) return 0;
    // A weighted partner also has a say in where the set goes, and the hand cannot then fix the
    // place alone. The holder's own weight is not examined.
    for (int32_t k = 0; k < p->count; ++k) {
        if (k != j && p->positionWeights[k] != 0.0f) return 0;
    }
    if ((flags & MOVE_FLAG_SIDE_80000) != 0) return 1;
    if ((flags & MOVE_FLAG_SIDE_100000) != 0) return 2;
    return 0;
}

// A player of the team on defence while it plays a zone: the zone keeps its players to their areas.
bool DefenceHeld(const COURT_ACTOR* actor)
{
    return actor->kind == ACTOR_KIND_PLAYER && Player_IsOnDefense(actor) && (Defense_GetState()->setFlags & DEFSET_FLAG_ZONE) != 0;
}

// State shared by all sync moves: the one set whose hand contacts keep the first hand in place.
// SyncMove_Init clears it, so SyncMove_SetAnchoredHandSet has to come after Init.
struct SYNC_MODULE_STATE {
    const SYNC_ANIM_SET* anchoredHandSet;
};
SYNC_MODULE_STATE g_sync;

}  // namespace

void SyncMove_Init() { g_sync = SYNC_MODULE_STATE{}; }
void SyncMove_SetAnchoredHandSet(const SYNC_ANIM_SET* set) { g_sync.anchoredHandSet = set; }

uint32_t SyncMove_MirrorCandidateFlags(uint32_t flags) { return Mvs_ShiftMaskBits(flags, kMirrorUp, kMirrorDown); }
// Swaps role bits 0x2 and 0x4. RolesPass reads them as opposite demands, the first refusing a
// flagged roster player and the second requiring one, so a mirrored set asks for the opposite
// player.
uint32_t SyncMove_MirrorRoleFlags(uint32_t flags) { return Mvs_ShiftMaskBits(flags, 0x2u, 0x4u); }

// The clips start at the candidate's entry time, unless that is not positive or the candidate asks
// to start at zero. A null candidate starts at 0 as well, which SyncMove_SolveLeaderFixed uses
// before setting its own time.
void SyncMove_SetTimingDefaults(SYNC_MOVE_PLACEMENT* placement, const SYNC_MOVE_CANDIDATE* candidate)
{
    float start = 0.0f;
    if (candidate != nullptr && (candidate->flags & SYNC_FLAG_START_AT_ZERO) == 0 && candidate->entryTime > 0.0f) {
        start = candidate->entryTime;
    }
    placement->startTime = start;
    placement->blendTime = SYNC_BLEND_TIME;
    placement->window = SYNC_ALIGN_WINDOW;
    placement->speed = 1.0f;
}

// Fits the set's arrangement to where the actors are. The weighted centre of the actors is laid on
// the weighted centre of the offsets, then the set is turned by the weighted mean of the heading
// differences. Example: offsets (0, 0) and (0, 100), actors at (0, 0) and (200, 0), equal weights,
// scale 1. The centres are (100, 0) and (0, 50), the turn is 90 degrees, and the targets are (50,
// 0) and (150, 0). Returns the number of participants, or 0 when the placement is unusable.
int32_t SyncMove_SolveAlignment(const SYNC_MOVE_PLACEMENT* p, SYNC_MOVE_ALIGNMENT* out)
{
    int32_t n = 0;
    if (out == nullptr || !PlacementUsable(p, &n)) return 0;
    const float t = p->startTime;
    float ax[SYNC_MAX_PARTICIPANTS], az[SYNC_MAX_PARTICIPANTS], ox[SYNC_MAX_PARTICIPANTS], oz[SYNC_MAX_PARTICIPANTS];
    float scaleSum = 0.0f, wSum = 0.0f, px = 0.0f, pz = 0.0f, cx = 0.0f, cz = 0.0f;
    float handX[SYNC_MAX_PARTICIPANTS] = {}, handZ[SYNC_MAX_PARTICIPANTS] = {};
    bool anchored = false;
    float anchorX = 0.0f, anchorZ = 0.0f;
    for (int32_t j = 0; j < n; ++j) {
        COURT_ACTOR* actor = p->actors[j];
        const VECTOR4& a = actor->motion->current.position;
        ax[j] = a.x;
        az[j] = a.z;
        OffsetAt(p->set, j, t, &ox[j], &oz[j]);
        if (const int32_t hand = BallHandOf(p, j)) {
            // The set is placed by the ball hand: the actor's hand joint against the clip's.
            const int32_t bone = kBallHandBones[hand];
            const VECTOR4 at = JointOnCourt(actor, bone);
            // From here on the holder is represented by his hand, both on the court and in the
            // set, so matching the centres matches hand to hand.
            ax[j] = anchorX = at.x;
            az[j] = anchorZ = at.z;
            anchored = true;
            const ANM_CLIP* clip = Anm_ClipSetClip(p->set, static_cast<uint32_t>(j));
            VECTOR4 joint{};
            Anm_GetClipBonePosition(&joint, clip, bone, t);
            // The clip's joint is in the actor's own frame; the entry heading plus the root turn
            // reached at this time brings it into the set's frame. The vector is kept in handX and
            // handZ because it must come off again when the root targets are made.
            Rotate(joint.x, joint.z, p->set->entries[j].heading + RootAngleAt(clip, t), &handX[j], &handZ[j]);
            handX[j] *= actor->scale;
            handZ[j] *= actor->scale;
            ox[j] += handX[j];
            oz[j] += handZ[j];
        }
        scaleSum += actor->scale;
        const float w = p->positionWeights[j];
        wSum += w;
        px += w * ax[j];
        pz += w * az[j];
        cx += w * ox[j];
        cz += w * oz[j];
    }
    if (wSum > 0.0f) {
        px /= wSum, pz /= wSum, cx /= wSum, cz /= wSum;
    } else {
        // No position weight at all: every participant counts the same rather than dividing by 0.
        px = pz = cx = cz = 0.0f;
        for (int32_t j = 0; j < n; ++j) px += ax[j], pz += az[j], cx += ox[j], cz += oz[j];
        px /= static_cast<float>(n), pz /= static_cast<float>(n), cx /= static_cast<float>(n), cz /= static_cast<float>(n);
    }
    out->averageScale = scaleSum / static_cast<float>(n);
    // With the holder alone weighted, the centre is already his hand and this merely drops the
    // rounding of the division. When nobody has a weight, it replaces the plain average of the
    // actors.
    if (anchored) px = anchorX, pz = anchorZ;
    // All targets share participant 0's height; the solution is flat.
    out->reference = {px, p->actors[0]->motion->current.position.y, pz, 1.0f};

    int32_t order[SYNC_MAX_PARTICIPANTS];
    for (int32_t j = 0; j < n; ++j) order[j] = j;
    // The heaviest heading comes first and so becomes the value that the others are measured
    // against. The stable sort keeps participant order among equal weights, which makes the result
    // repeatable.
    std::stable_sort(order, order + n, [p](int32_t a, int32_t b) { return p->headingWeights[a] > p->headingWeights[b]; });
    float mean = 0.0f, weight = 0.0f;
    for (int32_t k = 0; k < n; ++k) {
        const int32_t h = order[k];
        const float v = p->headingWeights[h];
        if (v == 0.0f) continue;
        int32_t actual, authored;
        // A participant lying exactly on the centre has no direction from it, so his facing is
        // compared with the clip's facing instead. That is the case of a participant who carries
        // the sole position weight, when it is 1.
        if (ox[h] == cx && oz[h] == cz) {
            actual = Anm_GetActorFacing(p->actors[h]);
            authored = p->set->entries[h].heading + RootAngleAt(Anm_ClipSetClip(p->set, static_cast<uint32_t>(h)), t);
        } else {
            actual = HeadingOf(ax[h] - px, az[h] - pz);
            authored = HeadingOf(ox[h] - cx, oz[h] - cz);
        }
        // The difference is taken from the running mean and wrapped, so angles on both sides of
        // the half turn average properly. With equal weights, 170 and -170 degrees give 170 first;
        // the second is 20 away, and the mean becomes 180, where a plain average would give 0.
        const float d = DegreesOf(Signed16(actual - authored - AngleOfDegrees(mean)));
        weight += v;
        mean += v * d / weight;
    }
    const int32_t r = AngleOfDegrees(mean);
    out->rotation = r;
    for (int32_t j = 0; j < n; ++j) {
        float rx, rz;
        // The hand vector is removed again, since a target is where the actor's root goes. The
        // rest is measured from the set's centre, turned, scaled and laid on the reference.
        Rotate(ox[j] - handX[j] - cx, oz[j] - handZ[j] - cz, r, &rx, &rz);
        out->targets[j] = {px + rx * out->averageScale, out->reference.y, pz + rz * out->averageScale, 1.0f};
        // The clip's own root turn is not included; SyncMove_Cost adds it when it compares
        // facings. The value is not reduced to 16 bits.
        out->targetHeadings[j] = p->set->entries[j].heading + r;
    }
    // Unused slots get defined values, so a solution can be copied whole.
    for (int32_t j = n; j < SYNC_MAX_PARTICIPANTS; ++j) {
        out->targets[j] = {0.0f, 0.0f, 0.0f, 1.0f};
        out->targetHeadings[j] = 0;
    }
    return n;
}

// Turns a solved alignment about its reference point, which itself stays put. Participant 0's
// target is swung round first and the others are rebuilt from it with OffsetAt. It needs the
// placement, with the same start time, that the alignment was solved from, and a set whose entry 0
// has zero offset and heading, because the offsets are read in participant 0's frame.
void SyncMove_RotateAlignment(const SYNC_MOVE_PLACEMENT* p, int32_t rotation, SYNC_MOVE_ALIGNMENT* alignment)
{
    int32_t n = 0;
    if (alignment == nullptr || !PlacementUsable(p, &n)) return;
    float vx, vz;
    // Taken before the loop, which overwrites targets[0] in its first pass.
    Rotate(alignment->targets[0].x - alignment->reference.x, alignment->targets[0].z - alignment->reference.z,
           rotation, &vx, &vz);
    const int32_t turn = alignment->targetHeadings[0] + rotation;
    for (int32_t j = 0; j < n; ++j) {
        float ox, oz, rx, rz;
        OffsetAt(p->set, j, p->startTime, &ox, &oz);
        Rotate(ox, oz, turn, &rx, &rz);
        alignment->targets[j].x = alignment->reference.x + vx + rx * alignment->averageScale;
        alignment->targets[j].z = alignment->reference.z + vz + rz * alignment->averageScale;
    }
    for (int32_t j = 0; j < n; ++j) alignment->targetHeadings[j] += rotation;
    alignment->rotation += rotation;
}

// Prices how far the actors are from the solution, as a weighted mean of heading error and
// distance; a weighs distance and b heading. Since 12 * 2.54 is 30.48, the price reads as a
// distance in which 90 degrees count like 30.48. Example: weights 1 and 1, mean error 45 degrees,
// mean distance 60.96 gives (0.5 + 2) / 2 * 30.48 = 38.1. An unusable placement costs FLT_MAX.
float SyncMove_Cost(const SYNC_MOVE_PLACEMENT* p, const SYNC_MOVE_ALIGNMENT* alignment, float a, float b)
{
    int32_t n = 0;
    if (alignment == nullptr || !PlacementUsable(p, &n)) return FLT_MAX;
    if (!(a + b > 0.0f)) a = b = 1.0f;  // no weight at all: both count
    float headingSum = 0.0f, distanceSum = 0.0f;
    int32_t far = 0;
    for (int32_t j = 0; j < n; ++j) {
        COURT_ACTOR* actor = p->actors[j];
        const int32_t authored =
            alignment->targetHeadings[j] + RootAngleAt(Anm_ClipSetClip(p->set, static_cast<uint32_t>(j)), p->startTime);
        headingSum += std::fabs(DegreesOf(Signed16(Anm_GetActorFacing(actor) - authored)));
        const VECTOR4& at = actor->motion->current.position;
        const float dx = alignment->targets[j].x - at.x;
        const float dz = alignment->targets[j].z - at.z;
        const float d = std::sqrt(dx * dx + dz * dz);
        // Actors already near their targets are left out of the sum and also of the divisor, so
        // they do not dilute the distance of one who has far to go.
        if (d > SYNC_NEAR_ENOUGH) {
            distanceSum += d;
            ++far;
        }
    }
    const float heading = headingSum / static_cast<float>(n);
    const float distance = far > 0 ? distanceSum / static_cast<float>(far) : 0.0f;
    return (b * heading / 90.0f + a * distance / 30.48f) / (a + b) * 12.0f * 2.54f;
}

// Puts the participants into the move, one after another, then links their contacts and finally
// releases those who must stay free. Returns 1 when the group has started and 0 otherwise.
// Duplicates and missing move states are looked for before the first actor is touched, so those
// refusals change nothing.
int32_t SyncMove_Start(const SYNC_MOVE_SOLUTION* s, const MOVE_DESCRIPTOR* descriptor)
{
    if (s == nullptr) return 0;
    const SYNC_MOVE_PLACEMENT* p = &s->placement;
    int32_t n = 0;
    if (!PlacementUsable(p, &n)) return 0;
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t k = 0; k < i; ++k) {
            if (p->actors[k] == p->actors[i]) return 0;
        }
        if (p->actors[i]->moveState == nullptr) return 0;
    }
    if (descriptor == nullptr) descriptor = &MoveDesc_SyncMove;
    // The flags are stored as they apply to the chosen variant, so later readers of the block need
    // not know whether it is mirrored.
    const uint32_t candidateFlags =
        s->candidate == nullptr ? 0u
                                : (s->mirrored ? SyncMove_MirrorCandidateFlags(s->candidate->flags) : s->candidate->flags);
    for (int32_t i = 0; i < n; ++i) {
        COURT_ACTOR* actor = p->actors[i];
        // The lock is cleared before the move is requested and set again once it has begun, so a
        // participant coming straight from another locked move is handled like the rest.
        Unlock(actor);
        if (!Mvs_StartMoveWithParams(actor, descriptor, nullptr)) {
            // The earlier participants would run on with a ring through an actor that never
            // joined: they all go back to standing.
            for (int32_t k = 0; k < i; ++k) StandUnlocked(p->actors[k]);
            return 0;
        }
        actor->moveState->lock |= MOVE_LOCK_LOCKED;
        SYNC_MOVE_PARAMS params{};
        params.target = s->alignment.targets[i];
        params.targetHeading = s->alignment.targetHeadings[i];
        params.candidateFlags = candidateFlags;
        uint32_t roleFlags = s->candidate != nullptr ? s->candidate->roles[i].flags : 0u;
        if (s->mirrored) roleFlags = SyncMove_MirrorRoleFlags(roleFlags);
        params.roleFlags = roleFlags;
        params.clip = Anm_ClipSetClip(p->set, static_cast<uint32_t>(i));
        params.set = p->set;
        params.averageScale = s->alignment.averageScale;
        params.index = i;
        params.ballHand = BallHandOf(p, i);
        if (params.ballHand != 0) {
            params.ballHandPoint = JointOnCourt(actor, kBallHandBones[params.ballHand]);
            uint64_t& flags = actor->moveState->moveFlags;
            // Exactly one side flag is left. BallHandOf tests 0x80000 first, so if both had been
            // set hand 1 would win and the other flag goes here.
            flags &= ~static_cast<uint64_t>(MOVE_FLAG_SIDE_80000 | MOVE_FLAG_SIDE_100000);
            flags |= params.ballHand == 1 ? MOVE_FLAG_SIDE_80000 : MOVE_FLAG_SIDE_100000;
        }
        const VECTOR4& at = actor->motion->current.position;
        // The whole shift is fixed now, from the present position. SyncMove_UpdateParticipant
        // deals it out between startTime and windowEnd, so movement from the clip's own root
        // motion comes on top and is not corrected away.
        params.dx = params.target.x - at.x;
        params.dz = params.target.z - at.z;
        params.progress = 0.0f;
        params.startTime = p->startTime;
        params.windowEnd = p->startTime + p->window;
        // Three participants link 0 to 1, 1 to 2 and 2 to 0. The ring is complete only after the
        // loop, because this may point at an actor who has not started yet.
        params.next = p->actors[(i + 1) % n];
        std::memcpy(actor->moveState->params, &params, sizeof(params));

        Anm_StopPlayerChannels(actor);
        // The last angle is the turn from his present facing to the target heading, taken the
        // short way round.
        Anm_PlayActorAnim(actor, params.clip, p->startTime, p->blendTime, p->speed,
                          Signed16(params.targetHeading - Anm_GetActorFacing(actor)), 1, 0);
        if (actor->contact != nullptr) {
            actor->contact->flags |= CONTACT_FLAG_ANCHORED;
            actor->contact->flags &= ~kContactFlagFree;
        }
        ANM_MOTION_PARAMS& rm = actor->motion->rootMotion;
        const float own = actor->scale > 0.0f ? actor->scale : 1.0f;
        // The shared scale is divided by the actor's own, so root travel follows the group's
        // average size. At an average of 1.0, an actor of scale 1.25 gets 0.8. A scale that is not
        // positive counts as 1 to keep the division defined.
        rm.scaleX = rm.scaleZ = params.averageScale / own;
        rm.offsetX = rm.offsetZ = 0.0f;
        rm.enabled = 1;
    }
    Contact_LinkGroup(p->actors, n);
    // A second pass is needed because LeaveRing looks for the actor's predecessor; during the
    // first, it would reach actors who had not joined and abort the move. A released actor keeps
    // his clip but is unlocked, and the others close the ring behind him.
    for (int32_t i = 0; i < n; ++i) {
        COURT_ACTOR* actor = p->actors[i];
        const bool user = actor->control != nullptr && actor->control->controllerIndex != -1;
        if ((ParamsOf(actor)->roleFlags & SYNC_ROLE_RELEASE_USER) != 0 && (user || DefenceHeld(actor))) {
            SyncMove_LeaveRing(actor);
            Unlock(actor);
        }
    }
    return 1;
}

// Puts the participants straight onto the targets, standing, without playing the set or building a
// ring. The position and facing are set before the standing motion is chosen.
void SyncMove_PlaceParticipants(const SYNC_MOVE_SOLUTION* s)
{
    int32_t n = 0;
    if (s == nullptr || !PlacementUsable(&s->placement, &n)) return;
    for (int32_t j = 0; j < n; ++j) {
        COURT_ACTOR* actor = s->placement.actors[j];
        Motion_PlaceActor(actor, actor->kind == ACTOR_KIND_PLAYER ? 1 : 0, s->alignment.targets[j].x,
                          s->alignment.targets[j].z);
        Anm_SetActorFacing(actor, static_cast<ANGLE16>(Signed16(s->alignment.targetHeadings[j])));
        Mvs_StandActor(actor);
        Anm_PlayMotionTableEntry(actor);
    }
}

// Takes one actor out and joins his predecessor to his successor. In the ring 0, 1, 2, when 1
// leaves, the walk starts at 2 and reaches 0, whose next is 1; 0 then points to 2 and 1 to
// himself. His own move goes on, unlocked. If no predecessor turns up, the links cannot be relied
// on and the whole move is aborted.
void SyncMove_LeaveRing(COURT_ACTOR* actor)
{
    SYNC_MOVE_PARAMS* own = ParamsOf(actor);
    if (own == nullptr) return;
    // Already alone: there is nobody to relink, but the lock still has to go.
    if (own->next == actor) {
        Unlock(actor);
        return;
    }
    const MOVE_DESCRIPTOR* d = CurrentOf(actor);
    COURT_ACTOR* at = own->next;
    for (int32_t k = 0; k < kRingLinks; ++k) {
        if (at == nullptr || CurrentOf(at) != d) break;
        SYNC_MOVE_PARAMS* q = ParamsOf(at);
        if (q->next == actor) {
            q->next = own->next;
            own->next = actor;
            Unlock(actor);
            return;
        }
        at = q->next;
    }
    SyncMove_AbortAll(actor);
}

// Stands every listed actor who runs the same descriptor, not just this ring, since broken links
// cannot tell who belonged to it. A second group running under the same descriptor is therefore
// stopped too.
void SyncMove_AbortAll(COURT_ACTOR* actor)
{
    const MOVE_DESCRIPTOR* d = CurrentOf(actor);
    if (d == nullptr) return;
    // The ring's own members too, should one be missing from the actor list.
    COURT_ACTOR* ring[kRingLinks];
    int32_t members = 0;
    // The members are gathered before anyone is stood, because starting another move may overwrite
    // the parameter words that hold the links.
    for (COURT_ACTOR* at = ParamsOf(actor)->next; members < kRingLinks && at != nullptr && at != actor &&
                                                   CurrentOf(at) == d;
         at = ParamsOf(at)->next) {
        ring[members++] = at;
    }
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a != actor && CurrentOf(a) == d) StandUnlocked(a);
    }
    for (int32_t k = 0; k < members; ++k) {
        // Those already stood through the actor list have another descriptor by now and are not
        // stood a second time.
        if (CurrentOf(ring[k]) == d) StandUnlocked(ring[k]);
    }
    StandUnlocked(actor);
}

// The per-frame work of one participant: the slide onto his target, the ball hand and the ring
// check. Example: window 0 to 0.4, dx 20. At clip time 0.1 the share is 0.25 and he moves 5; at
// 0.2 it is 0.5 and he moves another 5. A clip that jumps past the window gets the rest in one
// step.
void SyncMove_UpdateParticipant(COURT_ACTOR* actor)
{
    SYNC_MOVE_PARAMS* p = ParamsOf(actor);
    if (p == nullptr || actor->instance == nullptr || actor->instance->slotA == nullptr) return;
    // Steer onto the target over the window by clip time; the share applied so far is kept, so
    // the whole shift is exactly (dx, dz).
    const ANM_CLIP_SLOT* slot = actor->instance->slotA;
    const float span = p->windowEnd - p->startTime;
    // A clip running backwards, one not past its start time, or an empty window brings no shift.
    // The last also protects the division by span.
    if (slot->rate >= 0.0f && slot->time > p->startTime && span > 0.0f) {
        const float share = std::min((slot->time - p->startTime) / span, 1.0f);
        const float step = share - p->progress;
        if (step > 0.0f) {
            Actor_TranslateXZ(actor, p->dx * step, p->dz * step);
            p->progress = share;
        }
    }
    // During the slide the hand is held at the court point where the ball hand was at the start,
    // so the body moves and the dribbling hand does not.
    if (slot->time < p->windowEnd && (p->ballHand == 1 || p->ballHand == 2)) {
        // Ball hand 1 holds the ball point through limb slot 2, hand 2 through slot 3.
        Mvs_SetLimbTarget(actor, p->ballHand + 1, &p->ballHandPoint, 1.0f, 0, 0);
    }
    // This stays last: an abort starts the standing move, after which p no longer describes this
    // move.
    if (!RingIsWhole(actor)) SyncMove_AbortAll(actor);
}

void SyncMove_Update(COURT_ACTOR* actor)
{
    const MOVE_DESCRIPTOR* running = CurrentOf(actor);
    // May end in SyncMove_AbortAll, which changes the running descriptor. That is why it was noted
    // beforehand and is compared before the parameter block is read again.
    SyncMove_UpdateParticipant(actor);
    // A broken ring has stood everyone: no hands to join.
    if (CurrentOf(actor) != running) return;
    if ((ParamsOf(actor)->candidateFlags & SYNC_FLAG_NO_HAND_CONTACTS) == 0) SyncMove_UpdateHandContacts(actor);
}

namespace {

constexpr int32_t kHandBones[2] = {ACTOR_JOINT_HAND_0, ACTOR_JOINT_HAND_1};  // hand 0, hand 1
// The slots run against the hand numbers: hand 0 drives slot 1 and hand 1 slot 0. The ball point
// of SyncMove_UpdateParticipant uses slots 2 and 3, so the two do not overwrite each other.
constexpr int32_t kHandLimbSlots[2] = {1, 0};                                // by hand
constexpr float kHandsTouch = 30.48f;
constexpr float kHandsApart = 60.96f;

// Working points of one participant. best holds the strongest contact found so far for a hand and
// starts at 0, so a hand without a partner in reach keeps 0 and gets no limb target.
struct HAND_POINTS {
    VECTOR4 actual[2];    // by hand: the sampled joint on the actor as he stands
    VECTOR4 authored[2];  // by hand: where the set has it, in participant 0's placed frame
    float best[2];
    VECTOR4 target[2];
};

// The place in the actor list gives the participants a fixed order, independent of the ring. An
// unlisted actor gets the index at which the walk ended.
int32_t ListIndex(const COURT_ACTOR* actor)
{
    int32_t i = 0;
    for (const COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr && i < 256; a = a->nextActor, ++i) {
        if (a == actor) return i;
    }
    return i;
}

// Full weight up to 30.48 apart, none from 60.96, falling in a straight line between: 45.72 gives
// 0.5. A NaN distance gives 0.
float HandWeight(const VECTOR4& a, const VECTOR4& b)
{
    const float d = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
    if (!(d < kHandsApart)) return 0.0f;
    if (d <= kHandsTouch) return 1.0f;
    return (kHandsApart - d) / (kHandsApart - kHandsTouch);
}

VECTOR4 Mid(const VECTOR4& a, const VECTOR4& b)
{
    return VECTOR4{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f, 1.0f};
}

// a + b - c in x, y and z, with w set to 1. Callers pass a zero vector for one of the three to get
// a plain sum or difference.
VECTOR4 Plus(const VECTOR4& a, const VECTOR4& b, const VECTOR4& c)
{
    return VECTOR4{a.x + b.x - c.x, a.y + b.y - c.y, a.z + b.z - c.z, 1.0f};
}

}  // namespace

// Runs for participant 0 on behalf of the whole ring; for the others it returns at once. It finds
// hands that the set brings close together, then moves both so that they keep their authored
// spacing around the point where the actors really have them. This hides differences in size and
// place that would leave a gap between the hands.
void SyncMove_UpdateHandContacts(COURT_ACTOR* actor)
{
    SYNC_MOVE_PARAMS* lead = ParamsOf(actor);
    if (lead == nullptr || lead->index != 0 || actor->instance == nullptr || actor->instance->slotA == nullptr) return;
    const MOVE_DESCRIPTOR* d = CurrentOf(actor);
    COURT_ACTOR* ring[SYNC_MAX_PARTICIPANTS];
    int32_t n = 0;
    for (COURT_ACTOR* at = actor; n < SYNC_MAX_PARTICIPANTS; at = ParamsOf(at)->next) {
        if (at == nullptr || CurrentOf(at) != d || at->motion == nullptr) return;
        ring[n++] = at;
        if (ParamsOf(at)->next == actor) break;
    }
    // An actor left alone has nobody to touch, and a ring that did not close gives no complete
    // list.
    if (n < 2 || ParamsOf(ring[n - 1])->next != actor) return;
    // The lead's clip time serves for all participants, so the hands are compared at one common
    // moment.
    const float t = actor->instance->slotA->time;
    const int32_t h0 = lead->targetHeading;
    HAND_POINTS hands[SYNC_MAX_PARTICIPANTS] = {};
    int32_t order[SYNC_MAX_PARTICIPANTS];
    for (int32_t k = 0; k < n; ++k) {
        COURT_ACTOR* a = ring[k];
        const SYNC_MOVE_PARAMS* q = ParamsOf(a);
        order[k] = ListIndex(a);
        const int32_t entry = q->index >= 0 && q->set != nullptr && q->index < SetCount(q->set) ? q->index : 0;
        float rootX = 0.0f, rootZ = 0.0f;
        if (q->set != nullptr && SetCount(q->set) > 0) OffsetAt(q->set, entry, t, &rootX, &rootZ);
        float placedX, placedZ;
        Rotate(rootX, rootZ, h0, &placedX, &placedZ);
        const int32_t setHeading = q->set != nullptr && SetCount(q->set) > 0 ? q->set->entries[entry].heading : 0;
        const int32_t authoredTurn = setHeading + RootAngleAt(q->clip, t) + h0;
        const ANGLE16 facing = Anm_GetActorFacing(a);
        const VECTOR4& pos = a->motion->current.position;
        for (int32_t h = 0; h < 2; ++h) {
            VECTOR4 j{};
            Anm_GetClipBonePosition(&j, q->clip, kHandBones[h], t);
            float x, z;
            Rotate(j.x, j.z, facing, &x, &z);
            hands[k].actual[h] = VECTOR4{pos.x + x, pos.y + j.y, pos.z + z, 1.0f};
            Rotate(j.x, j.z, authoredTurn, &x, &z);
            // These points are measured from participant 0's place, not from the court's origin.
            // Distances between them are valid; the shift computed below carries them onto the
            // court.
            hands[k].authored[h] = VECTOR4{placedX + x, j.y, placedZ + z, 1.0f};
        }
    }
    // The behaviours' paired hand-hold keeps the first hand where it is and brings the other to it.
    const bool anchoredSet = n == 2 && g_sync.anchoredHandSet != nullptr && lead->set == g_sync.anchoredHandSet;
    for (int32_t m = 0; m < n; ++m) {
        for (int32_t o = 0; o < n; ++o) {
            // Two listed participants are compared once, from the one who comes earlier in the
            // actor list.
            if (o == m || order[o] < order[m]) continue;
            for (int32_t oh : {1, 0}) {  // o's joint 14, then 20
                for (int32_t mh = 0; mh < 2; ++mh) {
                    const float w = HandWeight(hands[m].authored[mh], hands[o].authored[oh]);
                    // Strictly greater, so at equal weights the pair found first stays; hand 1 of
                    // the other actor is tried first.
                    if (!(w > hands[m].best[mh])) continue;
                    const VECTOR4 zero = {0.0f, 0.0f, 0.0f, 1.0f};
                    // On one axis: authored hands at 10 and 14, actual ones at 110 and 120. The
                    // middles are 12 and 115, the shift is 103 and the targets are 113 and 117.
                    // For the anchored set the shift is 110 - 10 = 100, so the first hand stays at
                    // 110 and the other goes to 114.
                    const VECTOR4 shift =
                        anchoredSet ? Plus(zero, hands[m].actual[mh], hands[m].authored[mh])
                                    : Plus(zero, Mid(hands[m].actual[mh], hands[o].actual[oh]),
                                           Mid(hands[m].authored[mh], hands[o].authored[oh]));
                    hands[m].target[mh] = Plus(hands[m].authored[mh], shift, zero);
                    hands[m].best[mh] = w;
                    // The other hand takes the target only if this contact also beats its own
                    // best, so a hand near two partners follows the closer one.
                    if (w > hands[o].best[oh]) {
                        hands[o].target[oh] = Plus(hands[o].authored[oh], shift, zero);
                        hands[o].best[oh] = w;
                    }
                }
            }
        }
    }
    const uint64_t dribbling = MOVE_FLAG_HAND_MASK;
    // When the lead is a player and has the full hand mask set, nobody in the ring gets hand
    // targets.
    if (actor->kind == ACTOR_KIND_PLAYER && (actor->moveState->moveFlags & dribbling) == dribbling) return;
    const ANM_INSTANCE* in = actor->instance;
    // While the lead's clip blends in, the pull on the hands grows with it: a contact of 0.5 at
    // blend weight 0.4 pulls with 0.2. Without this the hands would jump at the start.
    const float blend = (in->flags & ANM_INSTANCE_BLENDING) != 0 ? in->blendWeight : 1.0f;
    for (int32_t k = 0; k < n; ++k) {
        for (int32_t h = 0; h < 2; ++h) {
            if (hands[k].best[h] > 0.0f)
                Mvs_SetLimbTarget(ring[k], kHandLimbSlots[h], &hands[k].target[h], hands[k].best[h] * blend, 0, 0);
        }
    }
}

// The ring is left first, while the links are still readable. The default handling may start
// another move, and the partners would then find a stranger in their ring and abort.
void SyncMove_AnimOver(COURT_ACTOR* actor)
{
    SyncMove_LeaveRing(actor);
    Mvs_DefaultAnimOver(actor);
}

// Turns back the two contact flags that SyncMove_Start changed and unlinks the contact chain.
void SyncMove_EndParticipant(COURT_ACTOR* actor)
{
    if (actor->contact != nullptr) {
        actor->contact->flags &= ~CONTACT_FLAG_ANCHORED;
        actor->contact->flags |= kContactFlagFree;
    }
    Contact_ClearChain(actor);
}

// Does not repair the ring. When a participant's move is replaced from elsewhere, the others
// notice the foreign descriptor in their next ring check and stand up.
void SyncMove_End(COURT_ACTOR* actor, intptr_t incoming)
{
    SyncMove_EndParticipant(actor);
    Mvs_DefaultEndMove(actor, incoming);
}

// The pointer leads into the live move state, so it is meaningful only while a sync move runs and
// does not outlast it. Null when the actor has no move state.
const SYNC_MOVE_PARAMS* SyncMove_GetParams(const COURT_ACTOR* actor)
{
    return ParamsOf(const_cast<COURT_ACTOR*>(actor));
}

int32_t SyncMove_IsInInjuryFall(COURT_ACTOR* actor)
{
    const MOVE_DESCRIPTOR* d = CurrentOf(actor);
    return d != nullptr && Move_KindOf(d->kind) == 0x50 ? 1 : 0;
}

// Returns the octant in which the partner lies, or -1 when an actor is missing or the partner is
// within the tolerance, where a direction would be unstable. Mode 0 measures from the facing, any
// other mode from the body heading.
int32_t SyncAnim_GetPartnerRegion(COURT_ACTOR* actor, COURT_ACTOR* partner, int32_t mode, float tolerance)
{
    if (actor == nullptr || partner == nullptr || actor->motion == nullptr || partner->motion == nullptr) return -1;
    const VECTOR4& p = actor->motion->current.position;
    const VECTOR4& q = partner->motion->current.position;
    if (!(std::hypot(q.x - p.x, q.z - p.z) > tolerance)) return -1;
    const ANGLE16 reference = mode == 0 ? Anm_GetActorFacing(actor) : Actor_GetBodyHeading(actor);
    return Mvs_GetOctantToPoint(reference, &p, &q);
}

// The counterpart of SyncAnim_StartSet: that one may overwrite the actor's scale and links his
// contacts, and both are reset here.
void SyncAnim_EndActor(COURT_ACTOR* actor)
{
    if (actor == nullptr) return;
    Actor_ResetScale(actor);
    if (actor->motion != nullptr) Anm_ResetActorMotion(actor->motion);
    Contact_ClearChain(actor);
}

namespace {

constexpr int32_t kKindGetUp = 0x28;
constexpr int32_t kKindInjuryFall = 0x50;
constexpr int32_t kKindHeld = 0x26;
constexpr uint32_t kAnimStateHeld = 0x400000;
constexpr uint32_t kInjuryFallAllowed = 0x3C000000u;
constexpr float kHeightTolerance = 7.62f;
constexpr float kHeightPerScale = 172.72f;

// The request's mask picks the flags that matter and the value says how they must stand: mask 0x6
// with value 0x2 wants bit 1 set and bit 2 clear.
bool Passes(uint32_t flags, const SYNC_MOVE_REQUEST* r) { return (flags & r->filterMask) == r->filterValue; }

// A cheap first filter for the choosers. SyncMove_Evaluate tests each variant again, as passing in
// one orientation says nothing about the other.
bool EitherPasses(const SYNC_MOVE_CANDIDATE* c, const SYNC_MOVE_REQUEST* r)
{
    return Passes(c->flags, r) || Passes(SyncMove_MirrorCandidateFlags(c->flags), r);
}

COURT_ACTOR* LinkB(const COURT_ACTOR* actor) { return reinterpret_cast<COURT_ACTOR*>(actor->listLinkB); }

// The actor a role selector binds first. Selectors 1 to 4 (above 21 too) are the request's actors,
// 7, 8, 11 and 12 the heads of actor 0's and the opposing side's two lists, 9 and 10 actor 0's
// neighbours in his side's list. The fixed actors and lists of the others belong to their owners;
// until those name them such a slot binds nobody.
COURT_ACTOR* BindRole(int32_t selector, const SYNC_MOVE_REQUEST* r)
{
    COURT_ACTOR* a0 = r->actors[0];
    if (selector == 1 || selector > 21) return a0;
    if (selector >= 2 && selector <= 4) return r->actors[selector - 1];
    const TEAM_AI_RECORD* side = a0 != nullptr ? a0->team : nullptr;
    if (side == nullptr) return nullptr;
    // Neighbours exist for players and bench actors alone, since those are the lists that a side
    // record heads.
    const bool teamKind = a0->kind == ACTOR_KIND_PLAYER || a0->kind == ACTOR_KIND_BENCH;
    switch (selector) {
    case 7: return side->onCourt;
    case 8: return side->bench;
    case 11: return side->opponent != nullptr ? side->opponent->onCourt : nullptr;
    case 12: return side->opponent != nullptr ? side->opponent->bench : nullptr;
    case 9: return teamKind ? LinkB(a0) : nullptr;
    case 10: {
        if (!teamKind) return nullptr;
        COURT_ACTOR* at = a0->kind == ACTOR_KIND_PLAYER ? side->onCourt : side->bench;
        COURT_ACTOR* last = nullptr;
        for (int32_t guard = 0; at != nullptr && guard < 256; at = LinkB(at), ++guard) {
            if (LinkB(at) == a0) return at;
            last = at;
        }
        // If no link leads to actor 0, as when he heads the list, the last actor walked is taken
        // and the list wraps round. Alone in his list, he gets himself, which RolesPass refuses as
        // a duplicate.
        return last;
    }
    default: return nullptr;
    }
}

// The next actor a slot enumerates, or null when its list runs out (or it has none).
COURT_ACTOR* NextBinding(int32_t selector, const COURT_ACTOR* actor)
{
    // The four list selectors step along their list; the others have a single binding and give
    // null, which makes the odometer in SyncMove_Evaluate carry on to the slot before.
    if (selector == 7 || selector == 8 || selector == 11 || selector == 12) return LinkB(actor);
    return nullptr;
}

// Variant 0 is the plain set and 1 the mirrored one; a zero word means the variant does not exist.
// The word is a 32-bit address, either of the set or, with SYNC_FLAG_NAMED_SETS, of a name whose
// hash is looked up.
const SYNC_ANIM_SET* ResolveSet(const SYNC_MOVE_CANDIDATE* c, int32_t variant)
{
    const uint32_t word = c->sets[variant];
    if (word == 0) return nullptr;
    if ((c->flags & SYNC_FLAG_NAMED_SETS) != 0) {
        const char* name = reinterpret_cast<const char*>(static_cast<uintptr_t>(word));
        return Anm_FindClipSet(0, Hash_Narrow(name));
    }
    return reinterpret_cast<const SYNC_ANIM_SET*>(static_cast<uintptr_t>(word));
}

// Some player of the game already plays one of the set's clips.
bool SetInUse(const SYNC_ANIM_SET* set, int32_t n)
{
    // Keeps two groups from showing the same set at once. The players being considered are
    // included, so a set cannot be chosen again while one of them is still in it.
    for (COURT_ACTOR* p = Actor_GetOnCourtPlayers(); p != nullptr; p = Actor_NextInKindList(p)) {
        if (p->instance == nullptr || p->instance->slotA == nullptr) continue;
        for (int32_t k = 0; k < n; ++k) {
            if (p->instance->slotA->clip == Anm_ClipSetClip(set, static_cast<uint32_t>(k))) return true;
        }
    }
    return false;
}

int32_t KindOfMove(COURT_ACTOR* actor)
{
    const MOVE_DESCRIPTOR* d = CurrentOf(actor);
    return d != nullptr ? static_cast<int32_t>(Move_KindOf(d->kind)) : -1;
}

bool IsUser(const COURT_ACTOR* actor) { return actor->control != nullptr && actor->control->controllerIndex != -1; }

constexpr int32_t kTokenStillAhead = 4;
constexpr int32_t kTokenHandOne = 13;  // the clip holds the ball on side 1 (side 2 when mirrored)
constexpr int32_t kTokenHandTwo = 14;

// The actor's current clip still has a token of the type ahead of its clip time.
bool TokenAhead(const COURT_ACTOR* actor, int32_t type)
{
    if (actor->instance == nullptr || actor->instance->slotA == nullptr) return false;
    const ANM_CLIP_SLOT* slot = actor->instance->slotA;
    int32_t guard = 0;
    for (const ANM_TOKEN* k = Anm_FindClipToken(slot->clip, type); k != nullptr && guard < 256;
         k = Anm_FindNextClipToken(type, k), ++guard) {
        // A token exactly at the present clip time counts as passed.
        if (slot->time < k->time) return true;
    }
    return false;
}

// A ball holder's clip must hold the ball (a token of types 20 to 23), and a clip that names its
// dribble hand (token 13 or 14, swapped in a mirrored clip) must name the hand he dribbles with.
bool ClipTakesTheBall(const COURT_ACTOR* actor, const ANM_CLIP* clip)
{
    if (clip == nullptr) return false;
    bool holds = false;
    int32_t guard = 0;
    for (const ANM_TOKEN* k = Anm_FirstClipToken(clip); k != nullptr && guard < 1024; k = Anm_NextClipToken(k), ++guard) {
        if (k->type >= 20 && k->type <= 23) holds = true;
    }
    if (!holds) return false;
    bool one = Anm_FindClipToken(clip, kTokenHandOne) != nullptr;
    bool two = Anm_FindClipToken(clip, kTokenHandTwo) != nullptr;
    if ((clip->flags & ANM_CLIP_MIRRORED) != 0) std::swap(one, two);
    // The hand tokens leave side 1 as 0x100000 and side 2 as 0x80000.
    const uint64_t flags = actor->moveState != nullptr ? actor->moveState->moveFlags : 0;
    // A clip with neither hand token suits either hand. Example: a mirrored clip with token 13
    // swaps to side 2 and therefore needs the 0x80000 flag.
    if (one && (flags & MOVE_FLAG_SIDE_100000) == 0) return false;
    if (two && (flags & MOVE_FLAG_SIDE_80000) == 0) return false;
    return true;
}

// Tests one binding of actors against the candidate's roles for the given orientation.
// candidateFlags are expected already mirrored, while the role flags are mirrored here. One
// failing participant refuses the whole binding.
bool RolesPass(const SYNC_MOVE_CANDIDATE* c, uint32_t candidateFlags, int32_t mirrored, const SYNC_MOVE_PLACEMENT* p,
               int32_t leader)
{
    const float leaderHeight = SyncMove_GetActorHeight(p->actors[leader]);
    for (int32_t i = 0; i < p->count; ++i) {
        COURT_ACTOR* actor = p->actors[i];
        // Two list selectors can reach the same actor, so duplicates are ordinary here and the
        // binding is simply passed over.
        for (int32_t k = 0; k < i; ++k) {
            if (p->actors[k] == actor) return false;
        }
        uint32_t role = c->roles[i].flags;
        if (mirrored) role = SyncMove_MirrorRoleFlags(role);
        if ((role & SYNC_ROLE_SAME_HEIGHT) != 0 &&
            std::fabs(SyncMove_GetActorHeight(actor) - leaderHeight) > kHeightTolerance) {
            return false;
        }
        const int32_t kind = KindOfMove(actor);
        const bool held = (actor->instance != nullptr && (actor->instance->flags & kAnimStateHeld) != 0) || kind == kKindHeld;
        // Selectors 1 to 4 name the request's own actors, who may be taken out of a held state.
        // Actors found by searching a list may not.
        if (held && c->roles[i].selector > 4) return false;
        if (kind == kKindGetUp) return false;
        if (kind == kKindInjuryFall && (candidateFlags & kInjuryFallAllowed) == 0) return false;
        if ((role & 0x6u) != 0) {
            const PLAYER_RECORD* player = actor->kind == ACTOR_KIND_PLAYER ? Actor_GetRosterPlayer(actor) : nullptr;
            // An actor who is not a player counts as unflagged, so role bit 0x2 lets him through
            // and 0x4 refuses him.
            const bool flagged = player != nullptr && RosterPlayer_IsFlagged(player) != 0;
            if ((role & 0x2u) != 0 && flagged) return false;
            if ((role & 0x4u) != 0 && !flagged) return false;
        }
        if ((role & 0x10u) != 0 && (IsUser(actor) || DefenceHeld(actor))) return false;
        if (TokenAhead(actor, kTokenStillAhead)) return false;
        if (Actor_GetHeldBall(actor) != nullptr && actor != Ball_GetSpecialActionActor() &&
            !ClipTakesTheBall(actor, Anm_ClipSetClip(p->set, static_cast<uint32_t>(i)))) {
            return false;
        }
        // Bits 5 to 8 ask that this actor's defensive matchup be participant 0 to 3: 0x40 wants
        // participant 1. A bit for a participant the set does not have fails. A user whose role
        // releases him at the start is excused.
        if ((role & 0x1E0u) != 0 && !((role & SYNC_ROLE_RELEASE_USER) != 0 && IsUser(actor))) {
            if (actor->kind != ACTOR_KIND_PLAYER) return false;
            COURT_ACTOR* matchup = Defense_GetMatchup(actor);
            for (int32_t m = 0; m < SYNC_MAX_PARTICIPANTS; ++m) {
                if ((role & (0x20u << m)) != 0 && (m >= p->count || matchup != p->actors[m])) return false;
            }
        }
    }
    return true;
}

constexpr float kPathRadius = 30.48f;

bool IsParticipant(const COURT_ACTOR* actor, const SYNC_MOVE_PLACEMENT* p)
{
    for (int32_t j = 0; j < p->count; ++j) {
        if (p->actors[j] == actor) return true;
    }
    return false;
}

// No other player stands across the segment from target j to target k where bit 8 + k asks.
bool PathClear(uint32_t flags, const SYNC_MOVE_PLACEMENT* p, const SYNC_MOVE_ALIGNMENT* al)
{
    // Bit 9 guards participant 1, bit 10 participant 2 and bit 11 participant 3, each against the
    // lines from all participants before him. Heights are set to 0, so this is a test on the floor
    // plane.
    for (COURT_ACTOR* o = Actor_GetOnCourtPlayers(); o != nullptr; o = Actor_NextInKindList(o)) {
        if (IsParticipant(o, p) || o->motion == nullptr) continue;
        const VECTOR4 centre = {o->motion->current.position.x, 0.0f, o->motion->current.position.z, 1.0f};
        for (int32_t k = 1; k < p->count; ++k) {
            if ((flags & (1u << (8 + k))) == 0) continue;
            for (int32_t j = 0; j < k; ++j) {
                const VECTOR4 s = {al->targets[j].x, 0.0f, al->targets[j].z, 1.0f};
                const VECTOR4 e = {al->targets[k].x, 0.0f, al->targets[k].z, 1.0f};
                float nearT = 0.0f, farT = 0.0f;
                if (AI_IntersectRayCircle(&centre, &s, kPathRadius, &e, &nearT, &farT) == 0) continue;
                // The crossings are fractions of the segment; one outside 0..1 lies beyond either
                // target and does not block.
                if ((nearT >= 0.0f && nearT <= 1.0f) || (farT >= 0.0f && farT <= 1.0f)) return false;
            }
        }
    }
    return true;
}

// Four flags, bits 22 to 25. Having any one of them set brings the on-court test; the three named
// below add their own conditions.
constexpr uint32_t kEndTests = 0x03C00000u;
constexpr uint32_t kEndNearBasket = 0x00400000u;
constexpr uint32_t kEndAwayFromHolder = 0x00800000u;
constexpr uint32_t kEndClearOfTeammates = 0x01000000u;

float FlatDistance(const VECTOR4& a, const VECTOR4& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Where the leader's clip takes him from its start time to `until`, from his target.
VECTOR4 LeaderPointAt(const SYNC_MOVE_PLACEMENT* p, const SYNC_MOVE_ALIGNMENT* al, int32_t leader, float until)
{
    // The travel starts at the placement's start time, since the target is where he stands at that
    // time. It is turned by the target heading and given the group's scale.
    VECTOR4 out = al->targets[leader];
    const ANM_CLIP* clip = Anm_ClipSetClip(p->set, static_cast<uint32_t>(leader));
    if (clip == nullptr) return out;
    ANM_ROOT_SAMPLE d{};
    Anm_GetClipRootDelta(clip, &d, p->startTime, until);
    float rx, rz;
    Rotate(d.x, d.z, al->targetHeadings[leader], &rx, &rz);
    out.x += rx * al->averageScale;
    out.z += rz * al->averageScale;
    return out;
}

// Judges where the move would leave the leader, so that a set is not begun that ends in a useless
// place. It uses the alignment after the constraints have turned it.
bool EndPositionPasses(uint32_t flags, const SYNC_MOVE_CANDIDATE* c, const SYNC_MOVE_PLACEMENT* p,
                       const SYNC_MOVE_ALIGNMENT* al, int32_t leader)
{
    if ((flags & kEndTests) == 0) return true;
    COURT_ACTOR* lead = p->actors[leader];
    const ANM_CLIP* clip = Anm_ClipSetClip(p->set, static_cast<uint32_t>(leader));
    const VECTOR4 end = LeaderPointAt(p, al, leader, clip != nullptr ? clip->duration : p->startTime);
    if (!Play_IsOnCourt(&end, -152.4f)) return false;
    if ((flags & kEndNearBasket) != 0) {
        const VECTOR4 basket = {0.0f, 0.0f, static_cast<float>(Actor_GetAttackDirection(lead)) * 1272.54f, 1.0f};
        // The end must lie within 853.44 of the basket he attacks, yet outside the zone that
        // Court_IsInOffensiveZone tests.
        if (FlatDistance(end, basket) > 853.44f || Court_IsInOffensiveZone(&end, 0.0f)) return false;
    }
    if ((flags & kEndAwayFromHolder) != 0) {
        const COURT_ACTOR* holder = Ball_GetHolderPlayer();
        // With no holder there is nothing to keep away from, and the candidate is refused rather
        // than let through.
        if (holder == nullptr || holder->motion == nullptr) return false;
        if (FlatDistance(end, holder->motion->current.position) <= 487.68f) return false;
    }
    if ((flags & kEndClearOfTeammates) != 0 && lead->team != nullptr) {
        int32_t sameSide = 0;
        int32_t guard = 0;
        for (COURT_ACTOR* m = lead->team->onCourt; m != nullptr && guard < 16; m = LinkB(m), ++guard) {
            if (m == lead || m->motion == nullptr) continue;
            const VECTOR4& at = m->motion->current.position;
            if (FlatDistance(end, at) <= 304.8f) return false;
            // Counts teammates on the same side of the line x = 0. Three of them refuse the end
            // position: an end at x = 50 fails with teammates at x = 10, 200 and 400, even when
            // each is more than 304.8 away.
            if ((at.x < 0.0f) == (end.x < 0.0f)) ++sameSide;
        }
        if (sameSide >= 3) return false;
    }
    // A candidate that starts at zero has its entry time still to come, so the leader's place at
    // that moment must be on the court as well.
    if ((flags & SYNC_FLAG_START_AT_ZERO) != 0 && c->entryTime > 0.0f) {
        const VECTOR4 entry = LeaderPointAt(p, al, leader, c->entryTime);
        if (!Play_IsOnCourt(&entry, 0.0f)) return false;
    }
    return true;
}

// Sector of each 22.5-degree sub-sector of the direction to a point (0 ahead, 7 behind; 1, 3, 5 on
// one side, 2, 4, 6 on the other), the two neighbours tried when a sector is not allowed, and the
// boundary each neighbour turns the point onto.
constexpr int32_t kSubSectorSector[16] = {0, 1, 1, 3, 3, 5, 5, 7, 7, 6, 6, 4, 4, 2, 2, 0};
// The offset tables are indexed by the neighbour, not by the sector the point is in. From sector 1
// (22.5 to 67.5 degrees), the first neighbour is 0 with boundary 22.5 and the second is 3 with
// boundary 67.5. The four tables must be changed together.
constexpr int32_t kFirstNeighbour[8] = {2, 0, 4, 1, 6, 3, 7, 5};
constexpr int32_t kSecondNeighbour[8] = {1, 3, 0, 5, 2, 7, 4, 6};
constexpr float kFirstOffset[8] = {22.5f, 67.5f, -22.5f, 112.5f, -67.5f, 157.5f, -112.5f, -157.5f};
constexpr float kSecondOffset[8] = {-22.5f, 22.5f, -67.5f, 67.5f, -112.5f, 112.5f, -157.5f, 157.5f};

// Kind 1 turns the whole solution so that the solved heading faces the point (plus the
// candidate's facing offset); kind 2 needs the point in an allowed sector, turning the solution
// onto a neighbour's boundary once when it is not. At most one rotation.
bool ApplyConstraints(const SYNC_MOVE_CANDIDATE* c, uint32_t flags, int32_t mirrored, const SYNC_MOVE_REQUEST* r,
                      const SYNC_MOVE_PLACEMENT* p, SYNC_MOVE_ALIGNMENT* al)
{
    // The sign follows the orientation: negative for the plain set and positive for the mirrored
    // one, whatever sign the candidate's offset has.
    const int32_t offset = AngleOfDegrees(mirrored ? std::fabs(c->facingOffset) : -std::fabs(c->facingOffset));
    bool rotated = false;
    for (int32_t ci = 0; ci < 2; ++ci) {
        const SYNC_DIRECTION_CONSTRAINT& k = r->constraints[ci];
        const int32_t toPoint = HeadingOf(k.point.x - al->reference.x, k.point.z - al->reference.z);
        if (k.kind == 1 && (flags & SYNC_FLAG_FACE_CONSTRAINT) != 0) {
            // A second turn would undo the first, so two constraints that both need one refuse the
            // candidate.
            if (rotated) return false;
            SyncMove_RotateAlignment(p, Signed16(toPoint + offset - al->rotation), al);
            rotated = true;
            continue;
        }
        const uint32_t sectorShift = ci == 0 ? 4u : 12u;
        // Eight bits, one per sector, from bit 4 for the first constraint and bit 12 for the
        // second. No bit set means no limit.
        const uint32_t allowed = (flags >> sectorShift) & 0xFFu;
        if (k.kind != 2 || allowed == 0) continue;
        const int32_t relative = toPoint + offset - al->rotation;
        const int32_t sub = std::min(static_cast<int32_t>(static_cast<uint16_t>(relative & 0xFFFF)) / 4096, 15);
        const int32_t sector = kSubSectorSector[sub];
        if ((allowed & (1u << sector)) != 0) continue;
        if (rotated) return false;
        float boundary;
        if ((allowed & (1u << kFirstNeighbour[sector])) != 0) {
            boundary = kFirstOffset[kFirstNeighbour[sector]];
        } else if ((allowed & (1u << kSecondNeighbour[sector])) != 0) {
            boundary = kSecondOffset[kSecondNeighbour[sector]];
        } else {
            return false;
        }
        // Example: the point is at 40 degrees, in sector 1, and only sector 0 is allowed. The
        // boundary is 22.5, so the solution turns by 17.5 degrees and the point then lies at 22.5.
        // The reference does not move in a turn, so toPoint stays valid.
        SyncMove_RotateAlignment(p, Signed16(relative - AngleOfDegrees(boundary)), al);
        rotated = true;
    }
    return true;
}

}  // namespace

// Roster height for players and bench actors who have a record; otherwise an estimate from the
// scale, 172.72 at scale 1. Null gives 0.
float SyncMove_GetActorHeight(COURT_ACTOR* actor)
{
    if (actor == nullptr) return 0.0f;
    if (actor->kind == ACTOR_KIND_PLAYER || actor->kind == ACTOR_KIND_BENCH) {
        if (const PLAYER_RECORD* player = Actor_GetRosterPlayer(actor)) return player->height;
    }
    return actor->scale * kHeightPerScale;
}

// Tries the candidate with each combination of actors its roles can bind, plain and mirrored, and
// keeps the cheapest. The result is FLT_MAX when nothing fits, and out is then left as it was.
// Null arguments return 0 instead, so callers must not read that as a perfect fit.
float SyncMove_Evaluate(const SYNC_MOVE_CANDIDATE* c, const SYNC_MOVE_REQUEST* r, SYNC_MOVE_SOLUTION* out)
{
    if (c == nullptr || r == nullptr || out == nullptr) return 0.0f;
    SYNC_MOVE_PLACEMENT p{};
    COURT_ACTOR* first[SYNC_MAX_PARTICIPANTS] = {};
    int32_t n = 0;
    // The role list ends at the first selector 0. A role that binds nobody rules out the candidate
    // before a combination is tried.
    for (; n < SYNC_MAX_PARTICIPANTS && c->roles[n].selector != 0; ++n) {
        first[n] = BindRole(c->roles[n].selector, r);
        if (first[n] == nullptr) return FLT_MAX;
        p.actors[n] = first[n];
        p.positionWeights[n] = c->roles[n].positionWeight;
        p.headingWeights[n] = c->roles[n].headingWeight;
    }
    p.count = n;
    SyncMove_SetTimingDefaults(&p, c);
    float best = FLT_MAX;
    for (int32_t combinations = 0; combinations < 4096; ++combinations) {
        bool usable = true;
        for (int32_t j = 0; j < n; ++j) {
            if (p.actors[j]->motion == nullptr || p.actors[j]->moveState == nullptr) usable = false;
        }
        for (int32_t variant = 0; usable && variant < 2; ++variant) {
            const uint32_t flags = variant != 0 ? SyncMove_MirrorCandidateFlags(c->flags) : c->flags;
            if (!Passes(flags, r)) continue;
            p.set = ResolveSet(c, variant);
            // A set must have as many participants as the candidate binds (and at most four).
            if (SetCount(p.set) != n || SetInUse(p.set, n)) continue;
            int32_t leader = -1;
            for (int32_t l = 0; l < n && leader < 0; ++l) {
                // The request's first actor must be among the participants; his slot becomes the
                // leader's, which the height and end tests refer to.
                if (p.actors[l] == r->actors[0] && RolesPass(c, flags, variant, &p, l)) leader = l;
            }
            if (leader < 0) continue;
            SYNC_MOVE_ALIGNMENT al{};
            if (SyncMove_SolveAlignment(&p, &al) != n) continue;
            // May turn the alignment, so the path, the end position and the cost are worked out
            // after it.
            if (!ApplyConstraints(c, flags, variant, r, &p, &al)) continue;
            if ((flags & SYNC_FLAG_NO_PATH_TEST) == 0 && !PathClear(flags, &p, &al)) continue;
            if (!EndPositionPasses(flags, c, &p, &al, leader)) continue;
            const float cost = SyncMove_Cost(&p, &al, c->distanceWeight, c->headingWeight);
            if (cost < best) {
                best = cost;
                out->candidate = c;
                out->mirrored = variant;
                out->leader = leader;
                out->placement = p;
                out->alignment = al;
            }
        }
        // Odometer from the last slot: a slot that runs out starts over and the one before advances.
        int32_t s = n - 1;
        // With slots on selectors 1 and 11 and five opponents, slot 1 steps through the five; then
        // it starts over, slot 0 has no next, s reaches -1 and the search ends after five
        // combinations.
        for (; s >= 0; --s) {
            COURT_ACTOR* next = NextBinding(c->roles[s].selector, p.actors[s]);
            if (next != nullptr) {
                p.actors[s] = next;
                break;
            }
            p.actors[s] = first[s];
        }
        if (s < 0) break;
    }
    return best;
}

// Walks the table in order and lets a candidate's preference buy it some extra cost. With a best
// of 40 and a preference of 1 the bar is 50, so a cost of 45 replaces it and becomes the new best.
// The order of the table therefore matters, and the returned cost need not be the lowest.
float SyncMove_ChooseBest(const SYNC_MOVE_CANDIDATE* table, int32_t count, const SYNC_MOVE_REQUEST* r,
                          SYNC_MOVE_SOLUTION* out)
{
    if (table == nullptr || r == nullptr || out == nullptr) return 0.0f;
    float best = FLT_MAX;
    for (int32_t i = 0; i < count; ++i) {
        const SYNC_MOVE_CANDIDATE* c = &table[i];
        if (!EitherPasses(c, r)) continue;
        // A local solution, so a candidate that is evaluated but not taken leaves the caller's
        // earlier result alone.
        SYNC_MOVE_SOLUTION s{};
        const float cost = SyncMove_Evaluate(c, r, &s);
        if (cost == FLT_MAX) continue;
        const float bar = best == FLT_MAX ? FLT_MAX : best + 10.0f * c->preference;
        if (cost < bar) {
            best = cost;
            *out = s;
        }
    }
    return best;
}

// Picks by preference in one pass, then evaluates just that candidate. If it does not fit, the
// result is FLT_MAX and no other is tried.
float SyncMove_ChooseWeighted(const SYNC_MOVE_CANDIDATE* table, int32_t count, const SYNC_MOVE_REQUEST* r,
                              SYNC_MOVE_SOLUTION* out)
{
    if (table == nullptr || r == nullptr || out == nullptr) return 0.0f;
    const SYNC_MOVE_CANDIDATE* pick = nullptr;
    float sum = 0.0f;
    for (int32_t i = 0; i < count; ++i) {
        const SYNC_MOVE_CANDIDATE* c = &table[i];
        if (!EitherPasses(c, r) || !(c->preference > 0.0f)) continue;
        sum += c->preference;
        // Each candidate replaces the pick with its share of the sum so far, which leaves each
        // chosen in proportion to its preference: with 1 and 3, the second wins 3 times in 4. The
        // first one that qualifies draws no random number.
        if (pick == nullptr || Rand_GlobalNextFloat() < c->preference / sum) pick = c;
    }
    return pick != nullptr ? SyncMove_Evaluate(pick, r, out) : FLT_MAX;
}

// Gives the place and heading of one participant relative to a base that stands for participant 0.
// Unlike OffsetAt, it measures from entry 0's offset and heading, takes height from the clip and
// applies a scale. Index 0 or an invalid index returns the base position. The base heading leaves
// out the clip's root turn; outHeading includes it.
void Anm_GetPairedClipPlacement(const ANM_CLIP_SET* chain, int32_t baseHeading, float time, const VECTOR4* basePosition,
                                int32_t index, float scale, VECTOR4* outPosition, int32_t* outHeading,
                                int32_t* outBaseHeading)
{
    const VECTOR4 base = basePosition != nullptr ? *basePosition : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    VECTOR4 at = base;
    int32_t heading = baseHeading;
    const bool valid = chain != nullptr && index >= 0 && static_cast<uint32_t>(index) < chain->count;
    const ANM_CLIP* clip = valid ? Anm_ClipSetClip(chain, static_cast<uint32_t>(index)) : nullptr;
    float t = std::isfinite(time) && time > 0.0f ? time : 0.0f;
    if (valid && index > 0) {
        const ANM_CLIP_SET_ENTRY& e0 = chain->entries[0];
        const ANM_CLIP_SET_ENTRY& ek = chain->entries[index];
        ANM_ROOT_SAMPLE d0{}, dk{};
        if (const ANM_CLIP* lead = Anm_ClipSetClip(chain, 0)) Anm_GetClipRootDelta(lead, &d0, 0.0f, t);
        // Limited after the lead was sampled: the lead's travel uses the full time, while a
        // shorter partner clip holds its last frame.
        if (clip != nullptr && t > clip->duration) t = clip->duration;
        if (clip != nullptr) Anm_GetClipRootDelta(clip, &dk, 0.0f, t);
        float rx, rz;
        Rotate(dk.x, dk.z, ek.heading - e0.heading, &rx, &rz);
        const float ox = rx + ek.offsetX - e0.offsetX - d0.x;
        const float oz = rz + ek.offsetZ - e0.offsetZ - d0.z;
        float wx, wz;
        Rotate(ox, oz, baseHeading, &wx, &wz);
        at.x = base.x + wx * scale;
        at.y = base.y + dk.y * scale;
        at.z = base.z + wz * scale;
        heading = Signed16(baseHeading + ek.heading);
    }
    if (outBaseHeading != nullptr) *outBaseHeading = heading;
    if (outPosition != nullptr) *outPosition = at;
    if (outHeading != nullptr) *outHeading = Signed16(heading + (clip != nullptr ? Anm_GetClipRootAngle(clip, t) : 0));
}

// Plays a set on two or three actors with linked contacts but no move, lock or ring. The set may
// have more entries than there are actors. All checks come before the first change, so a refusal
// leaves the actors alone.
int32_t SyncAnim_StartSet(SYNC_PAIRED_PLAY* play)
{
    if (play == nullptr || (play->count != 2 && play->count != 3) || play->set == nullptr) return 0;
    const int32_t n = play->count;
    if (play->set->count < static_cast<uint32_t>(n) || play->set->count > static_cast<uint32_t>(SYNC_MAX_PARTICIPANTS)) {
        return 0;
    }
    for (int32_t i = 0; i < n; ++i) {
        COURT_ACTOR* actor = play->actors[i];
        if (actor == nullptr || actor->motion == nullptr || actor->moveState == nullptr) return 0;
        for (int32_t k = 0; k < i; ++k) {
            if (play->actors[k] == actor) return 0;
        }
    }
    for (int32_t i = 0; i < n; ++i) {
        COURT_ACTOR* actor = play->actors[i];
        Contact_ClearChain(actor);
        Anm_ResetActorMotion(actor->motion);
        Anm_StopPlayerChannels(actor);
        // Overwrites the actor's own scale, so the actors match in size until SyncAnim_EndActor
        // resets it. A scale that is not positive keeps theirs.
        if (play->scale > 0.0f) actor->scale = play->scale;
    }
    Contact_LinkGroup(play->actors, n);
    COURT_ACTOR* lead = play->actors[0];
    Anm_PlayActorAnim(lead, Anm_ClipSetClip(play->set, 0), play->startTime, play->blendTime, play->speed,
                      Signed16(play->heading - Anm_GetActorFacing(lead)), 1, 0);
    const VECTOR4& at0 = lead->motion->current.position;
    for (int32_t k = 0; k < 3; ++k) play->partnerOffsets[k][0] = play->partnerOffsets[k][1] = 0.0f;
    for (int32_t k = 1; k < n; ++k) {
        COURT_ACTOR* partner = play->actors[k];
        float ox, oz, rx, rz;
        OffsetAt(play->set, k, play->startTime, &ox, &oz);
        Rotate(ox, oz, play->heading, &rx, &rz);
        const VECTOR4& at = partner->motion->current.position;
        // How far the partner stands from his place beside the lead. It is recorded and not
        // applied, so moving him is up to the caller; entry 0 stays zero, as the lead is the fixed
        // one.
        play->partnerOffsets[k][0] = rx * partner->scale + at0.x - at.x;
        play->partnerOffsets[k][1] = rz * partner->scale + at0.z - at.z;
        Anm_PlayActorAnim(partner, Anm_ClipSetClip(play->set, static_cast<uint32_t>(k)), play->startTime,
                          play->blendTime, play->speed,
                          Signed16(play->set->entries[k].heading + play->heading - Anm_GetActorFacing(partner)), 1, 0);
    }
    return 1;
}

// The angle from the direction the clip would carry the actor to the direction of the other. With
// the other at 90 degrees, a facing of 0 and a clip travelling towards 90, the result is 0: the
// clip leads straight to him. Without a clip it is the bearing relative to his facing.
int32_t Mvs_GetRelativeAngle(COURT_ACTOR* actor, COURT_ACTOR* other, const ANM_CLIP* clip)
{
    if (actor == nullptr || other == nullptr || actor->motion == nullptr || other->motion == nullptr) return 0;
    const VECTOR4& a = actor->motion->current.position;
    const VECTOR4& b = other->motion->current.position;
    int32_t travel = 0;
    if (clip != nullptr) {
        ANM_ROOT_SAMPLE d{};
        Anm_GetClipRootDelta(clip, &d, 0.0f, clip->duration);
        travel = HeadingOf(d.x, d.z);
    }
    return Signed16(HeadingOf(b.x - a.x, b.z - a.z) - Anm_GetActorFacing(actor) - travel);
}

// Measures afresh how far the partner is from his place beside the lead and restarts the steering
// that SyncAnim_ApplyPairAlignment carries out. While a correction is under way it does nothing
// unless force is 1. A zeroed record has no duration and counts as run out, so the first call
// measures.
void SyncAnim_UpdatePairAlignment(const SYNC_ANIM_SET* set, COURT_ACTOR* lead, COURT_ACTOR* partner,
                                  SYNC_PAIR_ALIGNMENT* alignment, int32_t index, int32_t force)
{
    if (alignment == nullptr || lead == nullptr || partner == nullptr || lead->motion == nullptr ||
        partner->motion == nullptr) {
        return;
    }
    const int32_t n = SetCount(set);
    if (index < 1 || index >= n) return;
    const bool runOut = alignment->duration <= 0.0f || alignment->elapsed >= alignment->duration;
    if (!runOut && force != 1) return;
    const float t = lead->instance != nullptr && lead->instance->slotA != nullptr ? lead->instance->slotA->time : 0.0f;
    float ox, oz, rx, rz;
    OffsetAt(set, index, t, &ox, &oz);
    Rotate(ox, oz, Anm_GetActorFacing(lead), &rx, &rz);
    const VECTOR4& at0 = lead->motion->current.position;
    const VECTOR4& at = partner->motion->current.position;
    alignment->offset[0] = at0.x + rx * lead->scale - at.x;
    alignment->offset[1] = at0.y - at.y;
    alignment->offset[2] = at0.z + rz * lead->scale - at.z;
    alignment->elapsed = 0.0f;
    alignment->applied = 0.0f;
    const float feet = std::min(std::hypot(alignment->offset[0], alignment->offset[2]) / 30.48f, 6.0f);
    // Longer shifts get more time: 91.44 away gives 3 and 0.285 seconds. The distance is capped at
    // 6, so the duration stays between 0.17 and 0.4.
    alignment->duration = 0.17f + 0.23f * feet / 6.0f;
}

// A shorthand for SyncAnim_StartSet with two actors, in which the partner takes on the lead's
// scale. With an alignment record, the first correction is prepared at once, and the caller then
// has to apply it frame by frame.
int32_t SyncAnim_StartPair(const SYNC_ANIM_SET* pair, COURT_ACTOR* lead, COURT_ACTOR* partner, int32_t heading, float startTime,
                           float rate, SYNC_PAIR_ALIGNMENT* align)
{
    if (lead == nullptr || partner == nullptr) return 0;
    SYNC_PAIRED_PLAY play{};
    play.set = pair;
    play.actors[0] = lead;
    play.actors[1] = partner;
    play.count = 2;
    play.startTime = startTime;
    play.blendTime = kPairBlend;
    play.speed = rate;
    play.scale = lead->scale;
    play.heading = heading;
    if (SyncAnim_StartSet(&play) == 0) return 0;
    if (align != nullptr) {
        *align = SYNC_PAIR_ALIGNMENT{};
        SyncAnim_UpdatePairAlignment(pair, lead, partner, align, 1, 1);
    }
    return 1;
}

// Moves the partner by this frame's share of the offset; the height part is not used. Offset 30,
// duration 0.2 and a frame of 0.05 give 7.5 a frame for four frames. After that the step is 0
// until a new offset is measured. It goes by frame time, where SyncMove_UpdateParticipant goes by
// clip time.
void SyncAnim_ApplyPairAlignment(COURT_ACTOR* partner, SYNC_PAIR_ALIGNMENT* alignment)
{
    if (partner == nullptr || alignment == nullptr || !(alignment->duration > 0.0f)) return;
    const float dt = TimerRoot_LastFrameTime();
    if (!(dt > 0.0f)) return;
    alignment->elapsed += dt;
    const float share = std::min(alignment->elapsed / alignment->duration, 1.0f);
    const float step = share - alignment->applied;
    if (step <= 0.0f) return;
    Actor_TranslateXZ(partner, alignment->offset[0] * step, alignment->offset[2] * step);
    alignment->applied = share;
}

// Solves a set around a leader who does not move. He alone has position weight, so the reference
// is his own place, or his ball hand when BallHandOf finds one. The placement and alignment stay
// in the record for the caller, and the cost is returned, FLT_MAX when unusable.
float SyncMove_SolveLeaderFixed(SYNC_LEADER_FIXED* r, float a, float b)
{
    if (r == nullptr || r->count < 2 || r->count > SYNC_MAX_PARTICIPANTS || r->leader < 0 || r->leader >= r->count) {
        return FLT_MAX;
    }
    SYNC_MOVE_PLACEMENT& p = r->placement;
    p = SYNC_MOVE_PLACEMENT{};
    p.set = r->set;
    p.count = r->count;
    for (int32_t j = 0; j < r->count; ++j) {
        p.actors[j] = r->actors[j];
        p.positionWeights[j] = j == r->leader ? 1.0f : 0.0f;
        p.headingWeights[j] = j == r->leader ? 0.0f : 1.0f;
    }
    SyncMove_SetTimingDefaults(&p, nullptr);
    p.startTime = r->startTime > 0.0f ? r->startTime : 0.0f;
    if (SyncMove_SolveAlignment(&p, &r->alignment) != r->count) return FLT_MAX;
    // Replaces the turn that the others' heading weights produced: afterwards the leader's target
    // heading equals leaderHeading, up to whole turns.
    SyncMove_RotateAlignment(&p, Signed16(r->leaderHeading - r->alignment.targetHeadings[r->leader]), &r->alignment);
    return SyncMove_Cost(&p, &r->alignment, a, b);
}
