#include "basketball/code/ai/anmupdate.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmactor.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmplayback.h"
#include "common/code/animation/anmsample.h"
#include "gfx/model.h"
#include "gfx/skeleton.h"
#include "zqresource/resource.h"

const char ANM_RIG_MODEL_NAME[] = "player_rig";

namespace {

// Places in the numbering found by instance, open addressed: more slots than instances, so a
// probe always ends on an empty one.
constexpr int32_t kPlaceSlots = 128;
static_assert(kPlaceSlots > ANM_MAX_INSTANCES && (kPlaceSlots & (kPlaceSlots - 1)) == 0);

struct ANM_INSTANCE_STATE {
    ANM_INSTANCE* instances[ANM_MAX_INSTANCES];
    COURT_ACTOR* actors[ANM_MAX_INSTANCES];
    uint8_t updated[ANM_MAX_INSTANCES];
    int32_t count;
    const ANM_CLIP* playerClip;
    const ANM_CLIP* otherClip;
    const SKELETON* rig;
    VECTOR4 bind[ANM_PLAYER_TRANSFORMS];  // the rig's bone offsets, while there is one
    uint8_t places[kPlaceSlots];  // place + 1 of the instance hashed there, 0 empty
};

ANM_INSTANCE_STATE g_instances;

uint32_t PlaceSlot(const ANM_INSTANCE* instance)
{
    return (static_cast<uint32_t>(reinterpret_cast<uintptr_t>(instance) >> 4) * 2654435761u) >> 25;
}

// The actor's place in the numbering; -1 when it has none. An instance is numbered once (Assign
// looks first), so the place found by its hash is the only one that holds it.
int32_t IndexOf(const COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->instance == nullptr) return -1;
    for (uint32_t s = PlaceSlot(actor->instance);; s = (s + 1) & (kPlaceSlots - 1)) {
        const int32_t place = g_instances.places[s];
        if (place == 0) return -1;
        if (g_instances.instances[place - 1] == actor->instance) return place - 1;
    }
}

void Assign(COURT_ACTOR* actor)
{
    if (actor->instance == nullptr || g_instances.count >= ANM_MAX_INSTANCES || IndexOf(actor) >= 0) return;
    const int32_t i = g_instances.count++;
    g_instances.instances[i] = actor->instance;
    g_instances.actors[i] = actor;
    uint32_t s = PlaceSlot(actor->instance);
    while (g_instances.places[s] != 0) s = (s + 1) & (kPlaceSlots - 1);
    g_instances.places[s] = static_cast<uint8_t>(i + 1);
    Anm_SetUpInstance(i, actor->kind == ACTOR_KIND_PLAYER ? g_instances.playerClip : g_instances.otherClip);
}

bool Finite(float x) { return std::isfinite(x); }

// The root travel of the layer's own advance waits in the motion record for the motion pass.
void KeepRootStep(COURT_ACTOR* actor, const ANM_ROOT_SAMPLE* d)
{
    MOTION_RECORD* m = actor != nullptr ? actor->motion : nullptr;
    if (m == nullptr || d == nullptr || !std::isfinite(d->x) || !std::isfinite(d->z)) return;
    m->rootStepX += d->x;
    m->rootStepZ += d->z;
    m->rootStepAngle += d->angle;
}

// The animation layer's own advance of an actor that no channel drives.
void AdvanceByTheLayer(COURT_ACTOR* actor, float dt)
{
    if (actor->instance == nullptr) return;
    Anm_InstanceUpdate(actor->instance, actor, dt, KeepRootStep, Anm_HandleClipEnd, 0);
}

// A move that fits the root's height (a jumper lifted to the ball, a save raised to its contact
// height) sets the two vertical words away from 1 and 0: the root of the clip the layer plays then
// takes the clip's own height scaled and offset by them. A channel's script sets the height itself.
// Once the fit or the script is over the root follows the clip's own height until another clip has
// taken over, cross-fade and all, so neither a landing nor a jump cut short leaves him in the air.
void FitHeight(COURT_ACTOR* actor, float scale)
{
    MOTION_RECORD* m = actor->motion;
    const ANM_INSTANCE* in = actor->instance;
    const ANIM_CHANNEL* main = actor->kind == ACTOR_KIND_PLAYER ? Anm_GetPlayerChannel(actor, 0) : nullptr;
    if (in == nullptr || in->slotA == nullptr) return;
    if (main != nullptr && main->script != nullptr) {
        // When the script stops the root follows the layer's clip from there: a player whose
        // script ended off the floor would otherwise hang at its last height.
        m->heightClip = in->slotA->clip;
        return;
    }
    const float clip = in->rootHeight * scale;
    if (!Finite(clip)) return;
    const ANM_MOTION_PARAMS& r = m->rootMotion;
    if ((r.scaleY != 1.0f || r.offsetY != 0.0f) && Finite(r.scaleY) && Finite(r.offsetY)) {
        m->current.position.y = r.scaleY * clip + r.offsetY;
        m->heightClip = in->slotA->clip;
    } else if (m->heightClip != nullptr) {
        m->current.position.y = clip;
        if (in->slotA->clip != m->heightClip && (in->flags & ANM_INSTANCE_BLENDING) == 0) m->heightClip = nullptr;
    }
}

void MarkUpdated(const COURT_ACTOR* actor)
{
    const int32_t i = IndexOf(actor);
    if (i >= 0) g_instances.updated[i] = 1;
}

}  // namespace

// ---- Set-up ----

void Anm_InitActorInstances()
{
    std::memset(g_instances.instances, 0, sizeof(g_instances.instances));
    std::memset(g_instances.actors, 0, sizeof(g_instances.actors));
    std::memset(g_instances.updated, 0, sizeof(g_instances.updated));
    std::memset(g_instances.places, 0, sizeof(g_instances.places));
    g_instances.count = 0;
    Anm_LookUpRig();
    Anm_InitOtherInstances();
    Anm_InitPlayerInstances();
    Anm_InitChannels();
}

void Anm_InitOtherInstances()
{
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        if (a->kind != ACTOR_KIND_MOP_BOY && a->kind != ACTOR_KIND_PLAYER) Assign(a);
}

void Anm_InitPlayerInstances()
{
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
        if (a->kind == ACTOR_KIND_PLAYER) Assign(a);
}

void Anm_SetUpInstance(int32_t index, const ANM_CLIP* clip)
{
    ANM_INSTANCE* in = Anm_GetInstance(index);
    if (in == nullptr) return;
    std::memset(static_cast<void*>(in), 0, sizeof(*in));
    // Every slot on the clip at 0, rate 1, its root height and pose taken; the kinds' pose
    // callbacks do nothing, so none is set.
    Anm_InitInstance(in, clip);
    g_instances.updated[index] = 0;
}

int32_t Anm_GetInstanceCount() { return g_instances.count; }

ANM_INSTANCE* Anm_GetInstance(int32_t index)
{
    return index >= 0 && index < g_instances.count ? g_instances.instances[index] : nullptr;
}

COURT_ACTOR* Anm_GetInstanceActor(int32_t index)
{
    return index >= 0 && index < g_instances.count ? g_instances.actors[index] : nullptr;
}

void Anm_SetDefaultClips(const ANM_CLIP* player, const ANM_CLIP* other)
{
    g_instances.playerClip = player;
    g_instances.otherClip = other;
}

void Anm_LookUpRig()
{
    const RESOURCE_KEY key = {RESOURCE_CLASS_DRAM, ANM_RIG_PACKAGE, Hash_Narrow(ANM_RIG_MODEL_NAME),
                              RESOURCE_TYPE_SCNE, nullptr, 0};
    MODEL_INSTANCE* model = static_cast<MODEL_INSTANCE*>(Resource_Query(Resource_GetGlobal(), 0, key));
    g_instances.rig = model != nullptr ? Model_GetSkeleton(model) : nullptr;
    std::memset(g_instances.bind, 0, sizeof(g_instances.bind));
    if (g_instances.rig == nullptr) return;
    const uint32_t bones = Skeleton_GetBoneCount(g_instances.rig);
    const BONE* bone = Skeleton_GetFirstBone(g_instances.rig);
    for (uint32_t j = 0; j < bones && j < ANM_PLAYER_TRANSFORMS && bone != nullptr; ++j) {
        g_instances.bind[j] = Bone_GetBindOffset(bone);
        bone = Skeleton_NextBone(g_instances.rig, bone);
    }
}

const SKELETON* Anm_GetRig() { return g_instances.rig; }

const VECTOR4* Anm_GetBindOffsets() { return g_instances.rig != nullptr ? g_instances.bind : nullptr; }

void Anm_ShutdownAnimation() { g_instances.rig = nullptr; }

// ---- Per frame ----

void Anm_ClearInstanceUpdated()
{
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        const int32_t i = IndexOf(a);
        if (i >= 0) g_instances.updated[i] = 0;
    }
}

int32_t Anm_IsInstanceUpdated(const COURT_ACTOR* actor)
{
    const int32_t i = IndexOf(actor);
    return i >= 0 ? g_instances.updated[i] : 0;
}

void Anm_UpdateAllActors()
{
    float dt = TimerRoot_LastFrameTime();
    if (!Finite(dt) || dt < 0.0f) dt = 0.0f;
    Anm_UpdateListedPlayers(dt);
    Anm_UpdateSideActors(dt);
    Anm_UpdateOtherActors(dt);
}

void Anm_UpdateListedPlayers(float dt)
{
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        if (a->instance == nullptr) continue;
        const ANIM_CHANNEL* main = a->kind == ACTOR_KIND_PLAYER ? Anm_GetPlayerChannel(a, 0) : nullptr;
        if (main != nullptr && main->script != nullptr) {
            Anm_UpdatePlayerChannels(a, dt);
            if (a->instance->poseCallback != nullptr) a->instance->poseCallback(a->instance, Anm_WritePose(a->instance));
        } else {
            AdvanceByTheLayer(a, dt);
        }
        MarkUpdated(a);
    }
}

void Anm_UpdateSideActors(float dt)
{
    for (COURT_ACTOR* a = Actor_GetBenchList(); a != nullptr; a = Actor_NextInKindList(a)) {
        const ACTOR_BENCH_TAIL* t = Actor_GetBenchTail(a);
        if (t == nullptr || (t->flags & BENCH_FLAG_0) == 0 || (t->flags & BENCH_MODEL_DONE) != 0) AdvanceByTheLayer(a, dt);
    }
}

void Anm_UpdateOtherActors(float dt)
{
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        // Players and the bench have had their frame above.
        if (a->kind == ACTOR_KIND_PLAYER || a->kind == ACTOR_KIND_BENCH || a->kind == ACTOR_KIND_MOP_BOY) continue;
        if (a->instance == nullptr || Actor_IsHidden(a)) continue;
        AdvanceByTheLayer(a, dt);
    }
}

void Anm_ApplyRootMotion(COURT_ACTOR* actor)
{
    MOTION_RECORD* m = actor != nullptr ? actor->motion : nullptr;
    if (m == nullptr) return;
    const float x = m->rootStepX, z = m->rootStepZ;
    const int32_t angle = m->rootStepAngle;
    m->rootStepX = m->rootStepZ = 0.0f;
    m->rootStepAngle = 0;
    if (m->rootMotion.enabled == 0) return;
    const float s = actor->scale > 0.0f && std::isfinite(actor->scale) ? actor->scale : 1.0f;
    const float kx = std::isfinite(m->rootMotion.scaleX) ? m->rootMotion.scaleX : 1.0f;
    const float kz = std::isfinite(m->rootMotion.scaleZ) ? m->rootMotion.scaleZ : 1.0f;
    m->current.position.x += x * s * kx;
    m->current.position.z += z * s * kz;
    Actor_NotePlaceWritten();
    m->current.facing = static_cast<ANGLE16>((m->current.facing + angle) & 0xFFFF);
    FitHeight(actor, s);
}

void Anm_ClearHandPoses()
{
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        if (a->moveState == nullptr) continue;
        const ANM_INSTANCE* in = a->instance;
        const ANM_CLIP* clip = in != nullptr && in->slotA != nullptr ? in->slotA->clip : nullptr;
        if (clip != nullptr && (clip->attribute & ANM_ATTRIBUTE_KEEP_HAND_POSES) != 0) continue;
        a->moveState->handPoses[0] = 0;
        a->moveState->handPoses[1] = 0;
    }
}
