/*
 * Stages a cast of actors around one shared stage point and heading, then plays on each the clip
 * of his role in a clip set. Staging fits the clip set's layout to where the actors stand, turns
 * it by the row's facing rules and checks for obstacles; starting the scene then copies the result
 * into each actor's move parameter words. From there the actors form a ring through their next
 * links, and the per-frame update, the hand alignment and the ending all work from those words,
 * not from the scene record. A broken ring ends the scene for the cast. Staging has to run before
 * any turn about the centre, which reads the offsets it leaves in the scene's spare words. The
 * last turn's sine and cosine and the root samples are kept in state shared by the whole file.
 */
#include "basketball/code/ai/scenestage.h"
#include "basketball/code/ai/gameflow.h"
#include "basketball/code/ai/expressions.h"
#include "basketball/code/ai/volume.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/contact.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/emotionmove.h"
#include "basketball/code/ai/ftlineup.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/limbtarget.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "common/code/animation/mathutil.h"
#include "basketball/code/mvs.h"
#include "core/random.h"

namespace {

// The kind tests in GroupScene_IsParticipant and Scene_ParticipantUpdate spell out 0x3E
// themselves, so a new kind here must be entered there as well.
constexpr uint32_t kParticipantKind = 0x3Eu << MOVE_KIND_SHIFT;
constexpr float kPi = 3.14159265358979f;
constexpr float kUnitsToRadians = 2.0f * kPi / 65536.0f;
constexpr float kDefaultWindow = 2.0f;
// Keeps the slide to the target from shrinking to zero or negative length when the clip's token
// lies at or before the synchronisation time.
constexpr float kMinimumWindow = 0.1f;
constexpr float kRoleBlend = 0.3f;
constexpr int32_t kCheckTolerance = 910;  // 5 degrees
constexpr float kBasketZ = 1272.54f;
constexpr float kClearRadius = 30.48f;
constexpr float kPointClearance = 121.92f;
constexpr float kNearPoint = 91.44f;
constexpr int32_t kRingLimit = 4;
constexpr float kDefaultHeight = 172.72f;
constexpr float kSpotSlideLeft = 3.0f;

struct HAND_ROW {
    int32_t bone;
    float nearDistance, nearWeight, farDistance, farWeight;
};
// GroupScene_HandWeight reads the distances and weights of row 0 for both hands, so the two rows
// have to stay equal.
constexpr HAND_ROW kHands[2] = {{14, 30.48f, 1.0f, 60.96f, 0.0f}, {20, 30.48f, 1.0f, 60.96f, 0.0f}};
// The order is the reverse of kHands. The index into this array is also the hand index of the
// tables in GroupScene_AlignHands, which converts between the two orders.
constexpr int32_t kOwnHands[2] = {20, 14};
static_assert(sizeof(kHands) / sizeof(kHands[0]) == 2);

// Wraps an angle to -32768..32767, so a difference of two headings comes out as the shorter way
// round: 40000 becomes -25536.
inline int32_t S16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
// The result is 0..32768; the negation is done in 32 bits, so -32768 does not overflow.
inline int32_t Abs16(int32_t v)
{
    const int32_t s = S16(v);
    return s < 0 ? -s : s;
}
// The move parameters and the scene's spare words are 32-bit integers; floats travel through them
// as bit copies, undone by WordFloat, so no precision is lost.
inline uint32_t FloatWord(float f)
{
    uint32_t w;
    std::memcpy(&w, &f, 4);
    return w;
}
inline float WordFloat(uint32_t w)
{
    float f;
    std::memcpy(&f, &w, 4);
    return f;
}
float Draw() { return Rand_GlobalNextFloat(); }

// The cosine and sine of the heading turned last: a cast's roles all turn by the scene's heading.
struct TURN {
    int32_t heading;
    float c, s;
};
// Starts as a valid entry for heading 0, so the first call needs no test for an empty cache.
TURN g_turn = {0, 1.0f, 0.0f};

// Local (x, z) turned by a heading (0 along +z, 16384 along +x).
void Rotate(int32_t heading, float x, float z, float* ox, float* oz)
{
    // Wrapping before the comparison lets headings a full turn apart share the cached pair. A
    // heading of 16384 gives cosine 0 and sine 1, which carries local (0, 1) to (1, 0).
    const int32_t h = S16(heading);
    if (h != g_turn.heading) {
        const float a = static_cast<float>(h) * kUnitsToRadians;
        g_turn = TURN{h, std::cos(a), std::sin(a)};
    }
    const float c = g_turn.c, s = g_turn.s;
    *ox = x * c + z * s;
    *oz = -x * s + z * c;
}
int32_t AngleOf(float x, float z) { return Math_Atan2Angle(x, z); }

int32_t RoundHalfAway(double v) { return GroupScene_RoundHalfAway(v); }
int32_t DegreesToUnits(float d) { return RoundHalfAway(d * 65536.0 / 360.0); }

// The root samples of the live memo: Anm_SampleClipRoot's fields and result by clip and time.
struct ROOT_MEMO_ENTRY {
    const ANM_CLIP* clip;
    uint32_t time;  // the time's bits
    float x, y, z;
    int32_t angle;
};
constexpr int32_t kRootMemoEntries = 16;
// A role's corrected clip-set offset by set, synchronisation time and role.
struct OFFSET_MEMO_ENTRY {
    const ANM_CLIP_SET* set;
    uint32_t time;  // the synchronisation time's bits
    int32_t role;
    float x, z;
};
constexpr int32_t kOffsetMemoEntries = 16;
// depth counts the live SCENE_ROOT_MEMO objects; at 0 neither table is read or filled. A full
// table takes no more entries and evicts none, so later misses are just computed again.
struct ROOT_MEMO {
    int32_t depth;
    int32_t count;
    ROOT_MEMO_ENTRY entries[kRootMemoEntries];
    int32_t offsets;
    OFFSET_MEMO_ENTRY offset[kOffsetMemoEntries];
};
ROOT_MEMO g_rootMemo;

// Times match by their bits, so only an identical float is a hit. A hit returns the stored
// out->angle while a miss returns the sampler's own result, so the two must agree.
int32_t SampleRoot(const ANM_CLIP* clip, float t, ANM_ROOT_SAMPLE* out)
{
    if (g_rootMemo.depth == 0) return Anm_SampleClipRoot(clip, t, out);
    const uint32_t bits = FloatWord(t);
    for (int32_t i = 0; i < g_rootMemo.count; ++i) {
        const ROOT_MEMO_ENTRY& e = g_rootMemo.entries[i];
        if (e.clip == clip && e.time == bits) {
            out->x = e.x;
            out->y = e.y;
            out->z = e.z;
            out->angle = e.angle;
            return e.angle;
        }
    }
    const int32_t angle = Anm_SampleClipRoot(clip, t, out);
    if (g_rootMemo.count < kRootMemoEntries)
        g_rootMemo.entries[g_rootMemo.count++] = ROOT_MEMO_ENTRY{clip, bits, out->x, out->y, out->z, out->angle};
    return angle;
}

// Null stands for a role without a clip: no set, or a role outside it. Callers test for it and go
// on with no root motion or refuse the scene.
const ANM_CLIP* RoleClip(const SCENE* s, int32_t role)
{
    if (s->set == nullptr || role < 0 || static_cast<uint32_t>(role) >= s->set->count) return nullptr;
    return Anm_ClipSetClip(s->set, static_cast<uint32_t>(role));
}

// The role's clip-set offset, corrected for the root motion of role 0 and the role up to the
// synchronisation time.
void RoleOffset(const SCENE* s, int32_t role, float* ox, float* oz)
{
    // The set and the role are not checked here; the caller must pass a scene with a set and a
    // role below its count.
    const ANM_CLIP_SET_ENTRY& e = s->set->entries[role];
    *ox = e.offsetX;
    *oz = e.offsetZ;
    // The set's offsets hold at clip time 0, while the scene begins at syncTime, so the motion up
    // to then is added for the role and subtracted for role 0. With an offset of z 100, a role
    // heading of 32768, 30 of forward motion for the role and 10 for role 0, the result is 100 -
    // 30 - 10 = 60.
    if (s->syncTime > 0.0f && role > 0) {
        const uint32_t bits = FloatWord(s->syncTime);
        if (g_rootMemo.depth > 0) {
            for (int32_t i = 0; i < g_rootMemo.offsets; ++i) {
                const OFFSET_MEMO_ENTRY& m = g_rootMemo.offset[i];
                if (m.set == s->set && m.time == bits && m.role == role) {
                    *ox = m.x;
                    *oz = m.z;
                    return;
                }
            }
        }
        // Zeroed because a role without a clip skips its call below and must count as not having
        // moved.
        ANM_ROOT_SAMPLE d0{}, di{};
        const ANM_CLIP* c0 = RoleClip(s, 0);
        const ANM_CLIP* ci = RoleClip(s, role);
        if (c0 != nullptr) GroupScene_ClipRootDelta(c0, &d0, 0.0f, s->syncTime);
        if (ci != nullptr) GroupScene_ClipRootDelta(ci, &di, 0.0f, s->syncTime);
        float rx, rz;
        Rotate(e.heading, di.x, di.z, &rx, &rz);
        *ox += rx - d0.x;
        *oz += rz - d0.z;
        if (g_rootMemo.depth > 0 && g_rootMemo.offsets < kOffsetMemoEntries)
            g_rootMemo.offset[g_rootMemo.offsets++] = OFFSET_MEMO_ENTRY{s->set, bits, role, *ox, *oz};
    }
}

const SCENE_ROW* RowOf(COURT_ACTOR* a)
{
    return reinterpret_cast<const SCENE_ROW*>(static_cast<uintptr_t>(a->moveState->params[SCENE_PARAM_ROW]));
}
// The link is followed only to a live actor playing the same scene row: the other moves of the
// participants' kinds keep words of their own there.
COURT_ACTOR* NextOf(COURT_ACTOR* a)
{
    const uintptr_t link = static_cast<uintptr_t>(a->moveState->params[SCENE_PARAM_NEXT]);
    // A self link is a ring of one: an actor playing alone or one who has left his cast.
    if (link == reinterpret_cast<uintptr_t>(a)) return a;
    // The stored word is only compared with the addresses in the actor list, not dereferenced, so
    // a link to an actor no longer in the list ends as null.
    for (COURT_ACTOR* x = Actor_GetAllActors(); x != nullptr; x = x->nextActor)
        if (reinterpret_cast<uintptr_t>(x) == link)
            return x->moveState != nullptr && x->moveState->params[SCENE_PARAM_ROW] == a->moveState->params[SCENE_PARAM_ROW] ? x
                                                                                                                      : nullptr;
    return nullptr;
}
int32_t RoleIndexOf(COURT_ACTOR* a) { return static_cast<int32_t>(a->moveState->params[SCENE_PARAM_ROLE]); }
// Without a row or with a role out of range the flags read as 0, so each flag test on them fails.
uint32_t RoleFlagsOf(COURT_ACTOR* a)
{
    const SCENE_ROW* row = RowOf(a);
    const int32_t role = RoleIndexOf(a);
    return row != nullptr && role >= 0 && role < SCENE_ROLES ? row->roles[role].flags : 0u;
}
const ANM_CLIP* ClipOf(COURT_ACTOR* a)
{
    return reinterpret_cast<const ANM_CLIP*>(static_cast<uintptr_t>(a->moveState->params[SCENE_PARAM_CLIP]));
}

void Lock(COURT_ACTOR* a) { a->moveState->lock |= MOVE_LOCK_LOCKED; }
void Unlock(COURT_ACTOR* a) { a->moveState->lock &= ~MOVE_LOCK_LOCKED; }

// Takes back a partly started cast: n is the number of leading roles already started, so a failure
// at role 2 makes roles 0 and 1 stand. The lock comes off before the new move, as before each move
// start in this code.
void StandAll(COURT_ACTOR* const* actors, int32_t n)
{
    for (int32_t k = 0; k < n; ++k) {
        if (actors[k] == nullptr || actors[k]->moveState == nullptr) continue;
        Unlock(actors[k]);
        Mvs_StartMoveWithParams(actors[k], &MoveDesc_Stand, nullptr);
    }
}

// Gives the joint where the clip's pose puts it, not where the blended or limb-corrected body has
// it: the clip position is scaled by the actor, turned by his instance heading and added to his
// position. Without an instance the heading counts as 0.
void JointInCourt(COURT_ACTOR* a, const ANM_CLIP* clip, int32_t joint, float t, VECTOR4* out)
{
    VECTOR4 local{};
    Anm_GetJointPosition(clip, joint, t, &local);
    const int32_t heading = a->instance != nullptr ? static_cast<int32_t>(a->instance->heading) : 0;
    float x, z;
    Rotate(heading, local.x * a->scale, local.z * a->scale, &x, &z);
    VECTOR4 p;
    Actor_GetPosition(a, &p);
    *out = VECTOR4{p.x + x, p.y + local.y * a->scale, p.z + z, 1.0f};
}

int32_t LimbSlotOfHand(int32_t bone) { return bone == ACTOR_JOINT_HAND_0 ? 0 : 1; }

}  // namespace

SCENE_ROOT_MEMO::SCENE_ROOT_MEMO()
{
    // Only the outermost scope empties the tables; nested scopes go on using what has been
    // sampled.
    if (g_rootMemo.depth++ == 0) g_rootMemo.count = g_rootMemo.offsets = 0;
}

SCENE_ROOT_MEMO::~SCENE_ROOT_MEMO()
{
    // The entries are keyed by clip and set addresses, so they are dropped with the last scope and
    // cannot match another clip later loaded at the same address.
    if (--g_rootMemo.depth == 0) g_rootMemo.count = g_rootMemo.offsets = 0;
}

int32_t GroupScene_ClipRootAngle(const ANM_CLIP* clip, float t)
{
    ANM_ROOT_SAMPLE s;
    return SampleRoot(clip, t, &s);
}

void GroupScene_ClipRootDelta(const ANM_CLIP* clip, ANM_ROOT_SAMPLE* out, float t0, float t1)
{
    ANM_ROOT_SAMPLE a;
    SampleRoot(clip, t0, &a);
    // out first receives the plain sample at t1, and Anm_RootDeltaFrom then works on it with the
    // one at t0. Both samples go through SampleRoot, so inside a memo scope repeated spans cost no
    // new sampling.
    SampleRoot(clip, t1, out);
    Anm_RootDeltaFrom(&a, out, t0, t1);
}

// Used when GroupScene_Start gets no descriptor. The update reads the parameter words that
// GroupScene_Start writes after the move has begun, so starting this move by itself leaves it
// without a row or a ring.
MOVE_DESCRIPTOR MoveDesc_SceneParticipant = {kParticipantKind, nullptr, Scene_ParticipantUpdate,
                                             Scene_ParticipantAnimOver, Scene_ParticipantEnd};

void Motion_SetBlendWeight(MOTION_RECORD* motion, float weight)
{
    // A null record is accepted, so callers can hand over actor->motion untested.
    if (motion == nullptr) return;
    motion->rootBlend.weight = weight;
    motion->rootBlend.startTime = Game_GetElapsedTime();
    motion->rootBlend.state = 1;
    motion->rootBlend.offset = 0.0f;
    motion->rootBlend.factor = 1.0f;
}

void Motion_SetRootScales(MOTION_RECORD* motion, float x, float y, float z, float w)
{
    if (motion == nullptr) return;
    motion->rootMotion.scaleX = x;
    motion->rootMotion.scaleY = y;
    motion->rootMotion.scaleZ = z;
    motion->rootMotion.turnScale = w;
}

// The ring walks lean on null giving 0 here: a lost link comes back from NextOf as null and is
// caught by the same test as an actor who has gone on to another move. Both kinds are read with
// the same parameter layout.
int32_t GroupScene_IsParticipant(const COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr || actor->moveState->current == nullptr) return 0;
    const uint32_t kind = Move_KindOf(actor->moveState->current->kind);
    return kind == 0x3E || kind == 0x44 ? 1 : 0;
}

const ANM_CLIP_SET* GroupScene_ResolveClipSet(const SCENE_ROW* row, int32_t mirrored)
{
    if (row == nullptr) return nullptr;
    // There is no fallback between the two: a row without a mirrored set gives null when the
    // mirrored one is wanted.
    const void* word = mirrored ? row->mirrored : row->normal;
    if (word == nullptr) return nullptr;
    // The row's word is a char16_t name with SCENE_ROW_NAMED set and a clip set pointer without
    // it. The casts cannot check this, so flag and data must be changed together.
    if (row->tagsLow & SCENE_ROW_NAMED) return Anm_FindClipSet(0, Hash_Wide(static_cast<const char16_t*>(word)));
    return static_cast<const ANM_CLIP_SET*>(word);
}

// Null without referees or without a point; of two at equal distance the one earlier in the list
// wins.
COURT_ACTOR* GroupScene_NearestReferee(const VECTOR4* point)
{
    COURT_ACTOR* best = nullptr;
    float bestD = 0.0f;
    for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr && point != nullptr; r = Actor_NextInKindList(r)) {
        const float d = Actor_GetDistToPoint(r, point);
        if (best == nullptr || d < bestD) {
            best = r;
            bestD = d;
        }
    }
    return best;
}

float GroupScene_ActorHeight(COURT_ACTOR* actor)
{
    if (actor == nullptr) return 0.0f;
    if (actor->kind == ACTOR_KIND_PLAYER || actor->kind == ACTOR_KIND_BENCH) return Actor_GetHeightCm(actor);
    return kDefaultHeight * actor->scale;
}

void GroupScene_RoleOffset(const SCENE* scene, int32_t role, float* ox, float* oz) { RoleOffset(scene, role, ox, oz); }

void GroupScene_Turn(int32_t heading, float x, float z, float* ox, float* oz) { Rotate(heading, x, z, ox, oz); }

// Role 0 stands on the stage point itself with the scene's heading; the others add their offset,
// turned by that heading and scaled. A role outside the set gets the stage point too, with no
// error.
void GroupScene_RoleTarget(const SCENE* scene, int32_t role, VECTOR4* position, int32_t* heading)
{
    VECTOR4 p = scene->stage;
    int32_t h = scene->heading;
    if (role > 0 && scene->set != nullptr && static_cast<uint32_t>(role) < scene->set->count) {
        float ox, oz, rx, rz;
        RoleOffset(scene, role, &ox, &oz);
        Rotate(scene->heading, ox, oz, &rx, &rz);
        p.x += rx * scene->scale;
        p.z += rz * scene->scale;
        h = scene->heading + scene->set->entries[role].heading;
    }
    if (scene->row != nullptr && role >= 0 && role < SCENE_ROLES && scene->actors[role] != nullptr) {
        const uint32_t f = scene->row->roles[role].flags;
        // A role with 0x100 stays where the actor is now and one with 0x200 keeps his present
        // facing, whatever the layout says, so the slide worked out in GroupScene_Start is zero
        // for the former.
        if (f & 0x100u) Actor_GetPosition(scene->actors[role], &p);
        if ((f & 0x200u) && scene->actors[role]->motion != nullptr) h = scene->actors[role]->motion->current.facing;
    }
    p.w = 1.0f;
    if (position != nullptr) *position = p;
    if (heading != nullptr) *heading = S16(h);
}

// Turns the scene about the cast's weighted centre instead of the stage point, so the centre stays
// put and the stage point moves. With the stage at (0, 0), heading 0, scale 1 and a centre offset
// of (0, 100), a turn of 16384 leaves the centre at (0, 100) and puts the stage at (-100, 100).
void GroupScene_RotateAbout(SCENE* scene, int32_t turn)
{
    const float ox = WordFloat(static_cast<uint32_t>(scene->spare[0]));
    const float oz = WordFloat(static_cast<uint32_t>(scene->spare[1]));
    float rx, rz;
    Rotate(scene->heading, ox, oz, &rx, &rz);
    const float cx = scene->stage.x + rx * scene->scale, cz = scene->stage.z + rz * scene->scale;
    scene->heading = S16(scene->heading + turn);
    Rotate(scene->heading, ox, oz, &rx, &rz);
    scene->stage.x = cx - rx * scene->scale;
    scene->stage.z = cz - rz * scene->scale;
}

int32_t GroupScene_ApplyFacing(SCENE* scene, const VECTOR4* point)
{
    const SCENE_ROW* row = scene->row;
    if (row == nullptr || (row->tagsLow & SCENE_ROW_NO_FACING) != 0) return 1;
    // A mirrored scene faces the other way round, so the row's offset changes sign with it.
    const int32_t offset = DegreesToUnits(scene->mirrored ? -row->facingOffset : row->facingOffset);
    bool rotated = false;
    // The first rule that applies turns the scene and always succeeds; each later one only checks
    // that the heading reached also suits it. A second rule that is off by 600 units passes, one
    // off by 1200 refuses the scene. Later rules measure from the stage point as moved by that
    // turn.
    auto rule = [&](int32_t wanted) -> bool {
        const int32_t diff = S16(wanted - offset - scene->heading);
        if (!rotated) {
            GroupScene_RotateAbout(scene, diff);
            rotated = true;
            return true;
        }
        return (diff < 0 ? -diff : diff) <= kCheckTolerance;
    };
    // Without a point this rule is skipped, whereas the referee rule below refuses the scene when
    // there is no referee.
    if ((row->tagsLow & SCENE_ROW_FACE_POINT) && point != nullptr)
        if (!rule(AngleOf(point->x - scene->stage.x, point->z - scene->stage.z))) return 0;
    if (row->tagsLow & SCENE_ROW_FACE_BASKET) {
        const float bz = static_cast<float>(Game_GetOffenseDirection()) * kBasketZ;
        if (!rule(AngleOf(0.0f - scene->stage.x, bz - scene->stage.z))) return 0;
    }
    if (row->tagsLow & SCENE_ROW_FACE_FROM_REFEREE) {
        COURT_ACTOR* r = GroupScene_NearestReferee(&scene->stage);
        if (r == nullptr) return 0;
        VECTOR4 q;
        Actor_GetPosition(r, &q);
        // The angle runs from the referee to the stage; half a turn more makes it the direction
        // from the stage to the referee. The sum may pass 32767, which the rule wraps.
        if (!rule(AngleOf(scene->stage.x - q.x, scene->stage.z - q.z) + 32768)) return 0;
    }
    return 1;
}

int32_t GroupScene_IsClear(const SCENE* scene)
{
    // Only a pair is tested for a free line between its two actors; other cast sizes pass
    // unchecked.
    if (scene->count != 2 || (scene->row != nullptr && (scene->row->tagsLow & SCENE_ROW_NO_CLEARANCE) != 0)) return 1;
    COURT_ACTOR* a = scene->actors[0];
    COURT_ACTOR* b = scene->actors[1];
    VECTOR4 pa, pb;
    Actor_GetPosition(a, &pa);
    Actor_GetPosition(b, &pb);
    for (COURT_ACTOR* o = Actor_GetOnCourtPlayers(); o != nullptr; o = Actor_NextInKindList(o)) {
        if (o == a || o == b || o->control == nullptr || o->control->controllerIndex == -1) continue;
        VECTOR4 c;
        Actor_GetPosition(o, &c);
        float t0 = 0.0f, t1 = 0.0f;
        // A hit blocks only if its span t0..t1 overlaps 0..1: 0.4 to 0.6 refuses the scene, 1.2 to
        // 1.4 does not.
        if (AI_IntersectRayCircle(&c, &pa, kClearRadius, &pb, &t0, &t1) && t1 >= 0.0f && t0 <= 1.0f) return 0;
    }
    const uint16_t mask = a->contact != nullptr ? a->contact->volumeMask : 0;
    return Volume_IsPathFree(&pa, &pb, kClearRadius, mask);
}

// Finds the scale, stage point and heading that fit the layout to the actors' present places, then
// applies the facing rules and the clearance test. Each actor below count must be non-null, as
// they are read unchecked. On a 0 return the scene may already hold new values, so it must not be
// taken as unchanged.
int32_t GroupScene_Stage(SCENE* scene, const VECTOR4* point)
{
    const int32_t n = scene->count;
    if (scene->row == nullptr || scene->set == nullptr || n <= 0 || n > SCENE_ROLES ||
        scene->set->count < static_cast<uint32_t>(n))
        return 0;
    float scale = 0.0f;
    for (int32_t i = 0; i < n; ++i) scale += scene->actors[i]->scale;
    scene->scale = scale / static_cast<float>(n);
    float px[SCENE_ROLES], pz[SCENE_ROLES], ox[SCENE_ROLES], oz[SCENE_ROLES];
    float sw = 0.0f, cx = 0.0f, cz = 0.0f, gx = 0.0f, gz = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        VECTOR4 p;
        Actor_GetPosition(scene->actors[i], &p);
        px[i] = p.x - ((scene->row->roles[i].flags & 0x10000u) ? SCENE_ROLE_X_SHIFT : 0.0f);
        pz[i] = p.z;
        RoleOffset(scene, i, &ox[i], &oz[i]);
        const float w = scene->row->roles[i].placementWeight;
        // The same weights build two centres, one of the actors' positions and one of the layout's
        // offsets. Weights 3 and 1 on actors at x 0 and 400 put the centre at 100.
        sw += w;
        cx += w * px[i];
        cz += w * pz[i];
        gx += w * ox[i];
        gz += w * oz[i];
    }
    if (!(sw > 0.0f)) {  // no placement weight at all: plain means
        cx = cz = gx = gz = 0.0f;
        for (int32_t i = 0; i < n; ++i) {
            cx += px[i];
            cz += pz[i];
            gx += ox[i];
            gz += oz[i];
        }
        sw = static_cast<float>(n);
    }
    cx /= sw;
    cz /= sw;
    gx /= sw;
    gz /= sw;
    // Heading: the roles by heading weight, highest first, folded into a running mean.
    int32_t order[SCENE_ROLES] = {0, 1, 2, 3};
    // A stable sort by insertion: equal weights keep their role order. The first role sets the
    // heading from which the later ones are wrapped, so the order affects the result.
    for (int32_t i = 1; i < n; ++i)
        for (int32_t j = i; j > 0 && scene->row->roles[order[j]].headingWeight > scene->row->roles[order[j - 1]].headingWeight;
             --j) {
            const int32_t t = order[j];
            order[j] = order[j - 1];
            order[j - 1] = t;
        }
    double h = 0.0, weightSum = 0.0;
    for (int32_t k = 0; k < n; ++k) {
        const int32_t i = order[k];
        const float u = scene->row->roles[i].headingWeight;
        // Skipping a zero weight also keeps the division by weightSum below defined. If no role
        // has a heading weight, the heading stays 0 until the facing rules.
        if (u == 0.0f) continue;
        COURT_ACTOR* x = scene->actors[i];
        const ANM_CLIP* clip = RoleClip(scene, i);
        const int32_t rootAngle = clip != nullptr ? GroupScene_ClipRootAngle(clip, scene->syncTime) : 0;
        const int32_t roleOffset = scene->set->entries[i].heading;
        int32_t roleHeading;
        const float dx = px[i] - cx, dz = pz[i] - cz;
        // An actor away from the centre tells the heading by where he stands: his direction from
        // the actors' centre minus his role's direction from the layout's centre. Standing toward
        // +x (16384) with a layout place toward +z (0) asks for a scene heading of 16384. Near the
        // centre that direction means little, so the pose or the facing is used.
        if (dx * dx + dz * dz > SCENE_AT_CENTRE * SCENE_AT_CENTRE) {
            roleHeading = AngleOf(dx, dz) - AngleOf(ox[i] - gx, oz[i] - gz);
        } else if ((scene->row->roles[i].flags & 0x20000u) && clip != nullptr) {
            // From the pose: the hips' mid-point to the head, in the actor and in the clip.
            VECTOR4 a4, a8, a15, c4, c8, c15;
            // The actor's joint query takes the joint index times 64, the clip's takes it plain.
            Actor_GetJointPosition(x, ACTOR_JOINT_FOOT_B * 64, &a4);
            Actor_GetJointPosition(x, ACTOR_JOINT_FOOT_A * 64, &a8);
            Actor_GetJointPosition(x, ACTOR_JOINT_HEAD * 64, &a15);
            Anm_GetJointPosition(clip, ACTOR_JOINT_FOOT_B, scene->syncTime, &c4);
            Anm_GetJointPosition(clip, ACTOR_JOINT_FOOT_A, scene->syncTime, &c8);
            Anm_GetJointPosition(clip, ACTOR_JOINT_HEAD, scene->syncTime, &c15);
            const int32_t actorPose = AngleOf(a15.x - 0.5f * (a4.x + a8.x), a15.z - 0.5f * (a4.z + a8.z));
            const int32_t clipPose = AngleOf(c15.x - 0.5f * (c4.x + c8.x), c15.z - 0.5f * (c4.z + c8.z));
            roleHeading = actorPose - clipPose - (rootAngle + roleOffset);
        } else {
            const int32_t motion = x->motion != nullptr ? x->motion->current.facing : 0;
            // In the scene an actor faces the scene heading plus his role's heading plus the
            // clip's root angle, so both are taken off again. A facing of 20000 with a root angle
            // of 1000 and a role heading of 3000 gives 16000.
            roleHeading = motion - (rootAngle + roleOffset);
        }
        // Wrapping each role's difference from the mean so far avoids the jump at half a turn.
        // With equal weights, 175 and -175 degrees differ by 10 after wrapping, and the mean moves
        // to 180 instead of 0.
        const int32_t d = S16(roleHeading - RoundHalfAway(h * 65536.0 / 360.0));
        weightSum += u;
        h += static_cast<double>(d) * (360.0 / 65536.0) * u / weightSum;
    }
    scene->heading = S16(RoundHalfAway(h * 65536.0 / 360.0));
    float rx, rz;
    Rotate(scene->heading, gx, gz, &rx, &rz);
    // Setting the stage back from the centre by the turned and scaled layout centre makes the two
    // centres coincide.
    scene->stage = VECTOR4{cx - rx * scene->scale, 0.0f, cz - rz * scene->scale, 1.0f};
    // Stored before GroupScene_ApplyFacing, whose turn goes through GroupScene_RotateAbout and
    // reads both words.
    scene->spare[0] = static_cast<int32_t>(FloatWord(gx));
    scene->spare[1] = static_cast<int32_t>(FloatWord(gz));
    if (!GroupScene_ApplyFacing(scene, point)) return 0;
    return GroupScene_IsClear(scene);
}

int32_t GroupScene_Place(SCENE* scene, const VECTOR4* point)
{
    if (!GroupScene_Stage(scene, point)) return 0;
    const uint32_t low = scene->row->tagsLow;
    // Without a point neither travel check can be made, and the staged scene is accepted as it is.
    if (point == nullptr || (low & (SCENE_ROW_FACE_AWAY_CHECK | SCENE_ROW_NEAR_CHECK)) == 0) return 1;
    const ANM_CLIP* clip = RoleClip(scene, scene->leader);
    if (clip == nullptr) return 0;
    VECTOR4 target;
    int32_t heading = 0;
    GroupScene_RoleTarget(scene, scene->leader, &target, &heading);
    ANM_ROOT_SAMPLE d{};
    // What is left of the leader's root motion after the synchronisation time; turned by his
    // target heading below, it tells where the clip will carry him.
    GroupScene_ClipRootDelta(clip, &d, scene->syncTime, clip->duration);
    float tx, tz;
    Rotate(heading, d.x * scene->scale, d.z * scene->scale, &tx, &tz);
    const float travel = std::sqrt(tx * tx + tz * tz);
    if (low & SCENE_ROW_FACE_AWAY_CHECK) {
        const float px = point->x - target.x, pz = point->z - target.z;
        // The point must lie beyond the end of the travel by at least 121.92: a leader who travels
        // 200 needs it 321.92 away or more.
        if (std::sqrt(px * px + pz * pz) < travel + kPointClearance) return 0;
        // About 60 degrees for a pair and 30 for other casts: the most the travel may deviate from
        // the direction to the point.
        const int32_t limit = scene->count == 2 ? 10923 : 5461;
        if (Abs16(AngleOf(tx, tz) - AngleOf(px, pz)) > limit) return 0;
    }
    // The two checks exclude each other. The one above leaves the end of the travel at least
    // 121.92 from the point, while this one wants it within 91.44, so a row should carry only one
    // of the bits.
    if (low & SCENE_ROW_NEAR_CHECK) {
        const float ex = target.x + tx - point->x, ez = target.z + tz - point->z;
        if (std::sqrt(ex * ex + ez * ez) > kNearPoint) return 0;
    }
    return 1;
}

// Puts the actors on their targets at once, where GroupScene_Start lets them slide there while the
// clips play. Empty roles are skipped.
void GroupScene_PlaceActors(const SCENE* scene)
{
    for (int32_t i = 0; i < scene->count; ++i) {
        COURT_ACTOR* x = scene->actors[i];
        if (x == nullptr) continue;
        VECTOR4 p;
        int32_t h = 0;
        GroupScene_RoleTarget(scene, i, &p, &h);
        Motion_PlaceActor(x, 1, p.x, p.z);
        Anm_SetActorFacing(x, static_cast<ANGLE16>(h & 0xFFFF));
    }
}

// Works from the actor's parameter words, so the row, clip, role, heading and scale must be
// written before the call. n is the cast size and only serves to spread the timed expressions.
void Scene_PlayRoleClip(COURT_ACTOR* actor, int32_t n, float start, float blend, float rate)
{
    MOVE_STATE* ms = actor->moveState;
    const uint32_t* p = ms->params;
    const ANM_CLIP* clip = ClipOf(actor);
    const SCENE_ROW* row = RowOf(actor);
    const int32_t role = RoleIndexOf(actor);
    Mvs_ClearMoveRequestBits(actor);
    Expr_OnReactionA(actor);
    if (clip != nullptr) {
        // The shorter turn from the present facing to the target heading: from -30000 to 30000 the
        // difference of 60000 wraps to -5536.
        const int32_t turn = S16(static_cast<int32_t>(p[SCENE_PARAM_HEADING]) - Anm_GetActorFacing(actor));
        Anm_PlayActorAnim(actor, clip, start, blend, rate, turn, 1, 0);
    }
    if (actor->contact != nullptr) {
        // Scene_ParticipantEnd reverses both flag changes, so the two places must be kept in step.
        actor->contact->flags |= 0x20u;
        actor->contact->flags &= ~0x4u;
    }
    const float scale = WordFloat(p[SCENE_PARAM_SCALE]);
    // Replaces the actor's own scale by the scene's in the horizontal travel, so the whole cast
    // covers ground in the layout's proportions. A scene scale of 1.05 and an actor of 1.1 give
    // about 0.955; a scale of 0 falls back to 1.
    const float k = actor->scale > 0.0f ? scale / actor->scale : 1.0f;
    // Height and turn stay the clip's own (a factor 0 there would flatten jumps and cancel turns).
    Motion_SetRootScales(actor->motion, k, 1.0f, k, 1.0f);
    Motion_SetBlendWeight(actor->motion, 1.0f);
    const uint32_t low = row != nullptr ? row->tagsLow : 0u;
    if (low & SCENE_ROW_FACE_STAMP1) {
        if (low & 0x2000u)
            Expr_OnReactionA(actor);
        else
            Expr_ScheduleScore(actor, 0.0f);
    } else if (low & SCENE_ROW_FACE_STAMP2) {
        Expr_ScheduleWhistle(actor, 0.0f);
    } else if (low & SCENE_ROW_FACE_TIMED) {
        const float duration = clip != nullptr ? clip->duration : 0.0f;
        // Spreads the roles evenly over the clip: 6 seconds and three roles give 0, 2 and 4.
        Expr_ScheduleThird(actor, n > 0 ? duration / static_cast<float>(n) * role : 0.0f);
    } else {
        Expr_ScheduleThird(actor, 0.1f + 0.3f * Draw());
    }
}

int32_t GroupScene_Start(const SCENE* scene, const MOVE_DESCRIPTOR* descriptor)
{
    if (scene == nullptr || scene->count <= 0 || scene->count > SCENE_ROLES) return 0;
    if (descriptor == nullptr) descriptor = &MoveDesc_SceneParticipant;
    const int32_t n = scene->count;
    const float t = scene->syncTime;
    const ANM_CLIP* leaderClip = RoleClip(scene, scene->leader);
    float window = kDefaultWindow;
    // The slide lasts from the synchronisation time to token 82 of the leader's clip: a token at
    // 1.5 with a start at 0.5 gives 1 second. Without a clip or token the default stands.
    if (leaderClip != nullptr)
        if (const ANM_TOKEN* tok = Anm_FindClipToken(leaderClip, 82)) window = tok->time - t;
    if (window < kMinimumWindow) window = kMinimumWindow;
    for (int32_t i = 0; i < n; ++i) {
        COURT_ACTOR* x = scene->actors[i];
        if (x == nullptr || x->moveState == nullptr) {
            StandAll(scene->actors, i);
            return 0;
        }
        Unlock(x);
        if (!Mvs_StartMoveWithParams(x, descriptor, nullptr)) {
            // The earlier ones would run on with unset rows and links: they stand instead.
            StandAll(scene->actors, i);
            return 0;
        }
        Lock(x);
        // The words are filled after the move has started and before Scene_PlayRoleClip reads them
        // back.
        uint32_t* p = x->moveState->params;
        VECTOR4 target;
        int32_t heading = 0;
        GroupScene_RoleTarget(scene, i, &target, &heading);
        p[SCENE_PARAM_ROW] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(scene->row));
        p[SCENE_PARAM_CLIP] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(RoleClip(scene, i)));
        p[SCENE_PARAM_MIRRORED] = static_cast<uint32_t>(scene->mirrored);
        std::memcpy(&p[SCENE_PARAM_TARGET], &target, sizeof(target));
        p[SCENE_PARAM_HEADING] = static_cast<uint32_t>(heading);
        p[SCENE_PARAM_SCALE] = FloatWord(scene->scale);
        p[SCENE_PARAM_HANDS] = scene->row != nullptr && (scene->row->tagsLow & SCENE_ROW_NO_HANDS) == 0 ? 1u : 0u;
        p[SCENE_PARAM_ZERO] = 0;
        p[SCENE_PARAM_ROLE] = static_cast<uint32_t>(i);
        VECTOR4 now;
        Actor_GetPosition(x, &now);
        // The slide covers the gap between where the actor stands and his target in clip time,
        // from t to t + window; Scene_ParticipantUpdate steps it each frame.
        MOVE_ROOT_WINDOW slide{target.x - now.x, target.z - now.z, 0.0f, t, t + window};
        std::memcpy(&p[SCENE_PARAM_SLIDE], &slide, sizeof(slide));
        // Closes the ring in role order: three actors link 0 to 1, 1 to 2 and 2 to 0, and a single
        // actor links to himself. The links can be followed only once the loop has started
        // everyone.
        p[SCENE_PARAM_NEXT] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(scene->actors[(i + 1) % n]));
        Scene_PlayRoleClip(x, n, t, kRoleBlend, scene->rate);
    }
    if (scene->row != nullptr && (scene->row->tagsLow & SCENE_ROW_FACE_AWAY_CHECK) != 0) {
        // Sums the whole travel of the clips, each turned by its actor's heading, and gives the
        // cast the direction of the sum. The scale is left out because one common factor would not
        // change a direction. The update reads this word only under the same row flag.
        float sx = 0.0f, sz = 0.0f;
        for (int32_t i = 0; i < n; ++i) {
            const ANM_CLIP* c = RoleClip(scene, i);
            if (c == nullptr) continue;
            ANM_ROOT_SAMPLE d{};
            Anm_GetClipRootDelta(c, &d, 0.0f, c->duration);
            float rx, rz;
            Rotate(static_cast<int32_t>(scene->actors[i]->moveState->params[SCENE_PARAM_HEADING]), d.x, d.z, &rx, &rz);
            sx += rx;
            sz += rz;
        }
        const uint32_t facing = static_cast<uint32_t>(S16(AngleOf(sx, sz)));
        for (int32_t i = 0; i < n; ++i) scene->actors[i]->moveState->params[SCENE_PARAM_COMMON_FACING] = facing;
    }
    Contact_LinkGroup(scene->actors, n);
    if (scene->row != nullptr && Game_GetPhase() != PHASE_LIVE)
        for (int32_t i = 0; i < n; ++i) EVT_HighlightActor(scene->actors[i], 2);
    return 1;
}

// Finds the cast by equal row, mirror and scale words instead of the links, because it is called
// when the ring is broken. The three words are copied before any move starts, and the actor
// himself goes last.
void GroupScene_EndAll(COURT_ACTOR* actor)
{
    if (!GroupScene_IsParticipant(actor)) return;
    const uint32_t* mine = actor->moveState->params;
    const uint32_t row = mine[SCENE_PARAM_ROW], mirrored = mine[SCENE_PARAM_MIRRORED], scale = mine[SCENE_PARAM_SCALE];
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a == actor || !GroupScene_IsParticipant(a)) continue;
        const uint32_t* p = a->moveState->params;
        if (p[SCENE_PARAM_ROW] != row || p[SCENE_PARAM_MIRRORED] != mirrored || p[SCENE_PARAM_SCALE] != scale) continue;
        Unlock(a);
        Mvs_StartMoveWithParams(a, &MoveDesc_Stand, nullptr);
    }
    Unlock(actor);
    Mvs_StartMoveWithParams(actor, &MoveDesc_Stand, nullptr);
}

// Takes the actor out of the ring so the others can play on: in a ring of A, B and C, when B
// leaves, A links to C and B to himself. The walk looks for the one whose next is the actor, since
// links run one way. If his own link is already lost he is only unlocked.
void GroupScene_Leave(COURT_ACTOR* actor)
{
    if (!GroupScene_IsParticipant(actor)) return;
    COURT_ACTOR* next = NextOf(actor);
    if (next != actor && next != nullptr) {
        COURT_ACTOR* a = actor;
        int32_t steps = 0;
        for (;;) {
            COURT_ACTOR* n = NextOf(a);
            if (n == actor) break;
            // A lost member, or more steps than a cast can have, means the walk will not come back
            // to the actor; the scene ends for all instead of looping.
            if (!GroupScene_IsParticipant(n) || ++steps > kRingLimit) {
                GroupScene_EndAll(actor);
                return;
            }
            a = n;
        }
        if (a != actor) a->moveState->params[SCENE_PARAM_NEXT] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(next));
        actor->moveState->params[SCENE_PARAM_NEXT] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(actor));
    }
    Unlock(actor);
}

int32_t GroupScene_CountRing(COURT_ACTOR* actor)
{
    if (!GroupScene_IsParticipant(actor)) return 0;
    int32_t n = 1;
    for (COURT_ACTOR* a = NextOf(actor); a != actor; a = NextOf(a)) {
        // A broken ring returns the number counted so far, and one that does not lead back to the
        // actor stops at 5.
        if (!GroupScene_IsParticipant(a) || n > kRingLimit) return n;
        ++n;
    }
    return n;
}

// n counts links, so 1 is the next actor and the ring's own size leads back to the actor himself.
// Below 1 or on a broken link the result is null.
COURT_ACTOR* GroupScene_NthInRing(COURT_ACTOR* actor, int32_t n)
{
    if (n < 1 || !GroupScene_IsParticipant(actor)) return nullptr;
    COURT_ACTOR* a = actor;
    for (int32_t k = 0; k < n; ++k) {
        a = NextOf(a);
        if (!GroupScene_IsParticipant(a)) return nullptr;
    }
    return a;
}

float GroupScene_HandWeight(float distance)
{
    const HAND_ROW& r = kHands[0];
    // Holding the distance to the row's range keeps the weight in 0..1: 30.48 or less gives 1,
    // 45.72 gives 0.5, 60.96 or more gives 0.
    float d = distance < r.nearDistance ? r.nearDistance : (distance > r.farDistance ? r.farDistance : distance);
    // True only for a NaN distance, which passes both comparisons above; it is treated as far and
    // gets weight 0.
    if (!(d == d)) d = r.farDistance;
    return r.nearWeight + (r.farWeight - r.nearWeight) * (d - r.nearDistance) / (r.farDistance - r.nearDistance);
}

void GroupScene_SyncTurn(COURT_ACTOR* actor, int32_t delta)
{
    COURT_ACTOR* partner = NextOf(actor);
    // Only a ring of exactly two turns together; in a larger one the partner's link does not lead
    // back to the actor.
    if (partner == nullptr || partner == actor || !GroupScene_IsParticipant(partner) || NextOf(partner) != actor) return;
    const float d = Actor_GetDistToActor(actor, partner);
    // The closer the pair, the faster it may turn: 5000 units a second up to 121.92 apart, 1000
    // from 304.8 on, 3000 at 213.36. In a frame of 1/60 s the closest pair turns at most 83 units,
    // about half a degree.
    float k = (d - 121.92f) / (304.8f - 121.92f);
    k = k < 0.0f ? 0.0f : (k > 1.0f ? 1.0f : k);
    const float rate = 5000.0f + (1000.0f - 5000.0f) * k;
    const int32_t limit = static_cast<int32_t>(std::lround(TimerRoot_LastFrameTime() * rate));
    int32_t turn = S16(delta);
    if (turn > limit) turn = limit;
    if (turn < -limit) turn = -limit;
    if (turn == 0) return;
    Mvs_RotatePair(actor, partner, turn);
    actor->moveState->desiredFacing = S16(actor->moveState->desiredFacing + turn);
}

// Brings hands that come near each other in the clips to a common point. For each hand of each
// role the closest hand of another role wins, and the limb targets are set once the pairs have
// been compared. A member with one of the 0x380 flags takes no part; if it is the calling actor,
// nobody is aligned.
void GroupScene_AlignHands(COURT_ACTOR* actor)
{
    COURT_ACTOR* ring[SCENE_ROLES];
    int32_t n = 0;
    COURT_ACTOR* a = actor;
    do {
        if (!GroupScene_IsParticipant(a) || n >= SCENE_ROLES) return;
        ring[n++] = a;
        a = NextOf(a);
    } while (a != actor && a != nullptr);
    if ((RoleFlagsOf(actor) & 0x380u) != 0) return;
    float best[SCENE_ROLES][2] = {};
    VECTOR4 targets[SCENE_ROLES][2] = {};
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = i + 1; j < n; ++j) {
            if ((RoleFlagsOf(ring[j]) & 0x380u) != 0 || (RoleFlagsOf(ring[i]) & 0x380u) != 0) continue;
            const ANM_CLIP* ci = ClipOf(ring[i]);
            const ANM_CLIP* cj = ClipOf(ring[j]);
            if (ci == nullptr || cj == nullptr) continue;
            // Each clip is sampled at its own actor's playing time, because the members' clocks
            // need not agree. Without a running slot time 0 is used.
            const float ti = ring[i]->instance != nullptr && ring[i]->instance->slotA != nullptr ? ring[i]->instance->slotA->time : 0.0f;
            const float tj = ring[j]->instance != nullptr && ring[j]->instance->slotA != nullptr ? ring[j]->instance->slotA->time : 0.0f;
            for (int32_t hb = 0; hb < 2; ++hb) {
                for (int32_t h = 0; h < 2; ++h) {
                    VECTOR4 own, other;
                    JointInCourt(ring[i], ci, kOwnHands[h], ti, &own);
                    JointInCourt(ring[j], cj, kHands[hb].bone, tj, &other);
                    const float dx = other.x - own.x, dy = other.y - own.y, dz = other.z - own.z;
                    const float w = GroupScene_HandWeight(std::sqrt(dx * dx + dy * dy + dz * dz));
                    // Both hands aim at the middle, so each has to cover only half of the gap.
                    const VECTOR4 middle{own.x + 0.5f * dx, own.y + 0.5f * dy, own.z + 0.5f * dz, 1.0f};
                    // Turns the kHands index into the kOwnHands index used by best and targets;
                    // the reversed order makes 0 into 1 and 1 into 0.
                    const int32_t otherHand = kHands[hb].bone == kOwnHands[0] ? 0 : 1;
                    if (w > best[i][h]) {
                        best[i][h] = w;
                        targets[i][h] = middle;
                    }
                    if (w > best[j][otherHand]) {
                        best[j][otherHand] = w;
                        targets[j][otherHand] = middle;
                    }
                }
            }
        }
    }
    for (int32_t i = 0; i < n; ++i) {
        // A player in the dribble state (the ball in both hands) keeps his own hands.
        if (ring[i]->kind == ACTOR_KIND_PLAYER && ring[i]->moveState != nullptr && (ring[i]->moveState->moveFlags & 0x3u) == 0x3u)
            continue;
        const ANM_INSTANCE* in = ring[i]->instance;
        // Lets the hands come in with the clip's blend: 0.15 s into a blend of 0.3 s the weights
        // are halved. Without a blend they count in full.
        const float blend = in != nullptr && in->blendDuration > 0.0f
                                ? (in->blendElapsed >= in->blendDuration ? 1.0f : in->blendElapsed / in->blendDuration)
                                : 1.0f;
        for (int32_t h = 0; h < 2; ++h)
            if (best[i][h] > 0.0f)
                Mvs_SetLimbTarget(ring[i], LimbSlotOfHand(kOwnHands[h]), &targets[i][h], best[i][h] * blend, 0, 0);
    }
}

void Scene_ParticipantUpdate(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    uint32_t* p = ms->params;
    MOVE_ROOT_WINDOW slide;
    // The window lives in the parameter words, so it is copied out, stepped and written back;
    // otherwise the progress of the slide would be lost each frame.
    std::memcpy(&slide, &p[SCENE_PARAM_SLIDE], sizeof(slide));
    Mvs_StepRootOffsetByClip(actor, &slide);
    std::memcpy(&p[SCENE_PARAM_SLIDE], &slide, sizeof(slide));
    int32_t steps = 0;
    // Each member checks the whole ring every frame, so whoever notices a loss first ends the
    // scene. The return must follow at once, since the actor has been put into another move.
    for (COURT_ACTOR* a = NextOf(actor); a != actor; a = NextOf(a)) {
        if (!GroupScene_IsParticipant(a) || ++steps > kRingLimit) {
            GroupScene_EndAll(actor);
            return;
        }
    }
    // In live play a scene of this kind gets one second, after which it ends unless the reaction
    // may continue. The other participant kind, 0x44, is not cut short here.
    if (Move_KindOf(ms->current->kind) == 0x3E && ms->timeInMove >= 1.0f && Game_GetPhase() == PHASE_LIVE &&
        !GameType_Is7Sub4Or5() && !Reaction_MayContinue(actor)) {
        GroupScene_EndAll(actor);
        return;
    }
    const SCENE_ROW* row = RowOf(actor);
    // Work for the whole cast is left to role 0 so that it happens once a frame. Roles are not
    // renumbered when someone leaves, so it stops when role 0 does.
    if (RoleIndexOf(actor) == 0) {
        if (p[SCENE_PARAM_HANDS] == 1) GroupScene_AlignHands(actor);
        if (row != nullptr && (row->tagsLow & SCENE_ROW_FACE_AWAY_CHECK) != 0)
            GroupScene_SyncTurn(actor, S16(ms->desiredFacing - static_cast<int32_t>(p[SCENE_PARAM_COMMON_FACING])));
    }
    const ANM_CLIP* clip = ClipOf(actor);
    const ANM_CLIP_SLOT* slot = actor->instance != nullptr ? actor->instance->slotA : nullptr;
    if ((RoleFlagsOf(actor) & 0x18u) != 0 && clip != nullptr && slot != nullptr) {
        const float now = slot->time;
        VECTOR4 spot;
        // Begins in the clip's last 3 seconds. The window set below ends with the clip, so a slide
        // that already reaches the end is not replaced.
        if (clip->duration - now <= kSpotSlideLeft && clip->duration > slide.to && Bhv_GetFreeThrowSpot(actor, &spot)) {
            ANM_ROOT_SAMPLE d{};
            Anm_GetClipRootDelta(clip, &d, now, clip->duration);
            float rx, rz;
            Rotate(static_cast<int32_t>(actor->instance->heading), d.x * actor->scale, d.z * actor->scale, &rx, &rz);
            VECTOR4 pos;
            Actor_GetPosition(actor, &pos);
            // The clip's remaining travel still carries the actor, so the slide covers only what
            // that leaves: 150 to go toward a spot 400 away leaves 250. Measured from his position
            // alone, he would overshoot.
            MOVE_ROOT_WINDOW end{spot.x - (pos.x + rx), spot.z - (pos.z + rz), 0.0f, now, clip->duration};
            std::memcpy(&p[SCENE_PARAM_SLIDE], &end, sizeof(end));
        }
    }
}

void Scene_ParticipantAnimOver(COURT_ACTOR* actor)
{
    // Leaving comes first, while the parameter words still hold the ring; the other members can
    // then play their clips to the end.
    GroupScene_Leave(actor);
    Mvs_DefaultAnimOver(actor);
}

// Undoes what the start set up: the contact flags, the contact links and the highlight. The ring
// is not mended here, so when a member is taken out by another move the next update of the others
// finds the gap and ends the scene.
void Scene_ParticipantEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    if (actor->contact != nullptr) {
        actor->contact->flags &= ~0x20u;
        actor->contact->flags |= 0x4u;
    }
    Contact_ClearChain(actor);
    Anm_ResetActorMotion(actor->motion);
    // Set after the reset so that the reset cannot undo it.
    Motion_SetBlendWeight(actor->motion, 1.0f);
    EVT_UnhighlightActor(actor);
    Mvs_DefaultEndMove(actor, incoming);
}
