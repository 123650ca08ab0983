/*
 * Builds three referee models in one memory block and draws them pass by pass. Referee_Init clones
 * them from a temporary prototype and gives each a size and a role; Referee_SetPose then hands
 * over a pose, which the draw passes use until the end pass drops it. A referee without a new pose
 * is therefore not drawn in the next frame. The block pointer tells the module whether the
 * referees exist.
 */
#include "basketball/code/refereemodel.h"

#include <new>

#include "basketball/code/rigs/rigs.h"
#include "common/code/arena/fxtweakables.h"
#include "common/code/arena/arenalight.h"
#include "basketball/code/director/lightmap.h"
#include "core/random.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "common/code/arena/floorsco.h"

namespace {

// The list points into the block and owns nothing by itself. The matrix table is shared: the
// prepare pass hands the same one to the rig of each referee.
struct REFEREE_STATE {
  REFEREE* list[REFEREE_COUNT];
  uint8_t* block;
  int32_t acquired;
  alignas(16) MATRIX4 matrices[ACTOR_MATRIX_TABLE];
};
REFEREE_STATE g_referees{};

constexpr NAME_HASH kSamplers[5] = {ACTOR_SAMPLER_COLOR, ACTOR_SAMPLER_NORMAL, ACTOR_SAMPLER_SPECULAR,
                                    ACTOR_SAMPLER_OCCLUSION, REFEREE_SAMPLER_EXTRA};

// The matrices keep their translation in row 3, so that row can be read as a position.
const VECTOR4* RootPosition(const MATRIX4* world) { return reinterpret_cast<const VECTOR4*>(world->m[3]); }

SCENE_NODE* FirstNode(MODEL_INSTANCE* instance)
{
  return instance != nullptr && instance->nodeCount > 0 && instance->nodes != nullptr ? &instance->nodes[0] : nullptr;
}

// True for the skin material of any role, not just the referee's own, so that the other roles'
// skins can be recognised and hidden.
bool IsVariant(NAME_HASH h)
{
  for (const auto& role : REFEREE_ROLE_TABLE)
    if (role[0] == h) return true;
  return false;
}

// Dresses one referee for his role. Without both models nothing is set, not even the role.
void SetUpMaterials(REFEREE* r, int32_t role)
{
  if (r->main == nullptr || r->reflection == nullptr) return;
  const NAME_HASH* words = REFEREE_ROLE_TABLE[role];
  r->role = role;
  if (r->main->nodeCount > 0) FloorSCO_RegisterCaster(REFEREE_SHADOW_KIND, reinterpret_cast<uintptr_t>(r->main->nodes), HumanSkeleton_Get());
  for (uint32_t i = 0; i < Actor_MaterialCount(r->main); ++i) {
    MATERIAL* m = Actor_MaterialAt(r->main, i);
    if (m == nullptr) continue;
    if (m->nameHash == REFEREE_MATERIAL_BODY) {
      FxTweakables_Apply(m, REFEREE_MODEL, REFEREE_TWEAK_GROUP, Hash_Narrow("unif"));
      Referee_BindWords(m, words + 1);
      m->layerMask = 0xFFFFFFFFu;
    } else if (IsVariant(m->nameHash)) {
      FxTweakables_Apply(m, REFEREE_MODEL, REFEREE_TWEAK_GROUP, Hash_Narrow("skin"));
      Referee_BindWords(m, words + 6);
      // The model carries skin materials for several roles, and just the one named by word 0 is
      // shown. With role 1 that is 0x59C23B23; the skins of roles 0 and 2 get mask 0.
      m->layerMask = m->nameHash == words[0] ? 0xFFFFFFFFu : 0u;
    } else {
      m->layerMask = 0;
    }
  }
  for (uint32_t i = 0; i < Actor_MaterialCount(r->reflection); ++i) {
    MATERIAL* m = Actor_MaterialAt(r->reflection, i);
    if (m == nullptr) continue;
    Arena_ApplyMaterialTweaks(m);
    if (m->nameHash == REFEREE_REFLECTION_SKIN) {
      // The reflection has one skin material for all roles, so the role shows only in the texture
      // bound here, the first of the role's skin textures.
      Material_BindTexture(m, Actor_FindTexture(0, words[6]), ACTOR_SAMPLER_REFLECTION);
      m->layerMask = 0xFFFFFFFFu;
    } else if (m->nameHash == REFEREE_MATERIAL_BODY) {
      Material_BindTexture(m, Actor_FindTexture(0, words[1]), ACTOR_SAMPLER_REFLECTION);
      m->layerMask = 0xFFFFFFFFu;
    } else {
      m->layerMask = 0;
    }
  }
}

}  // namespace

void Referee_BindWords(MATERIAL* material, const NAME_HASH* words)
{
  ArenaLight_LinkMaterial(material);
  for (int32_t s = 0; s < 5; ++s) Material_BindTexture(material, Actor_FindTexture(0, words[s]), kSamplers[s]);
}

REFEREE::REFEREE(MODEL_INSTANCE* mainModel, MODEL_INSTANCE* reflectionModel)
    : MODEL_ACTOR(sizeof(REFEREE)), main(mainModel), reflection(mainModel != nullptr ? reflectionModel : nullptr)
{
  if (main != nullptr) Measure(main, reflection);
  Finish();
}

// Both clones are placed through the caller's cursor, the main model first. Setting ownsClones
// tells the destructor to release them, which it must not do for the prototype's borrowed models.
REFEREE::REFEREE(const REFEREE* prototype, uint8_t** cursor, float bodyScale) : MODEL_ACTOR(prototype->totalSize)
{
  alignment = prototype->alignment;
  scale = bodyScale;
  main = Actor_CloneInstance(prototype->main, alignment, cursor);
  reflection = Actor_CloneInstance(prototype->reflection, alignment, cursor);
  ownsClones = 1;
  Finish();
}

void REFEREE::Finish()
{
  // Constructed even without a model, because the destructor resets and destroys the holder in
  // every case.
  Holder_Construct(&rig);
  Actor_MarkNodes(main, ACTOR_NODE_WIDE_CULL);
  if (main == nullptr) return;
  Actor_BindRig(rig.holder, main, Rigs_Referee());
  HandRig_Build(&hands, Model_GetSkeleton(main), HAND_RIG_JOINTS);
}

// The hands and the rig let go of the model before its clones are released, and the holder itself
// is destroyed last.
REFEREE::~REFEREE()
{
  if (main != nullptr) HandRig_Invalidate(&hands);
  rig.holder->Reset();
  Actor_ReleaseClones(ownsClones, main, reflection);
  main = reflection = nullptr;
  poseMatrices = nullptr;
  worldMatrices = nullptr;
  handPoses = 0;
  ownsClones = 0;
  alignment = ACTOR_ALIGNMENT;
  Holder_Destroy(&rig);
}

int32_t REFEREE::HasModel() { return main != nullptr ? 1 : 0; }

void REFEREE::DrawPass(int32_t pass)
{
  if (!HasModel() || poseMatrices == nullptr || worldMatrices == nullptr) return;
  switch (pass) {
  case ACTOR_PASS_PREPARE: {
    const float s = Actor_PrepareRigPose(worldMatrices, poseMatrices);
    rig.holder->Arm(poseMatrices, s, &g_referees.matrices[0].m[0][0], 0);
    break;
  }
  case ACTOR_PASS_REFLECTION:
    Actor_DrawReflection(this, main, reflection, worldMatrices, rig.holder);
    break;
  case ACTOR_PASS_MAIN: {
    // The order matters: the rig runs first, then the bones it left unwritten are handled, and the
    // finger poses go into the bone matrices last, so the rig cannot overwrite them.
    rig.holder->Run();
    Holder_RestUnwrittenBones(main);
    SCENE_NODE* node = FirstNode(main);
    if (handPoses && node != nullptr) HandPose_Apply(&leftHand, &rightHand, &hands, node->boneMatrices);
    // Added before the visibility test, so a referee out of view can still cast a shadow into it.
    FloorSCO_AddCaster(REFEREE_SHADOW_KIND, worldMatrices);
    if (node == nullptr || !SceneNode_IsVisible(node)) return;
    LightMap_ApplyModelTint(main, 0);
    if (reflection == nullptr) Actor_PrepareMainMaterials(this, main);
    ArenaLight_SetModelColor(RootPosition(worldMatrices));
    DrawInstance(main);
    break;
  }
  case ACTOR_PASS_END:
    poseMatrices = nullptr;
    worldMatrices = nullptr;
    handPoses = 0;
    break;
  default:
    break;
  }
}

void Referee_ActivateTweakables()
{
  for (NAME_HASH set : REFEREE_TWEAK_SETS)
    if (void* found = FxTweakables_Find(set)) FxTweakables_Register(found, REFEREE_TWEAK_PRIORITY);
}

void Referee_Init()
{
  for (REFEREE*& r : g_referees.list) r = nullptr;
  // The flag pairs one acquire with one release, even if init runs again before a shutdown.
  if (!g_referees.acquired) {
    HumanSkeleton_Acquire();
  }
  g_referees.acquired = 1;
  for (MATRIX4& m : g_referees.matrices) {
    m = MATRIX4{};
    for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  }
  // Shuffling the three different roles, rather than drawing one per referee, keeps two referees
  // from looking the same.
  int32_t roles[REFEREE_ROLES] = {0, 1, 2};
  Actor_Shuffle(roles, REFEREE_ROLES, REFEREE_ROLES, 1);
  auto* main = static_cast<MODEL_INSTANCE*>(Actor_FindModel(0, REFEREE_MODEL));
  auto* reflection = static_cast<MODEL_INSTANCE*>(Actor_FindModel(0, REFEREE_REFLECTION_MODEL));
  REFEREE prototype(main, reflection);
  ACTOR_FAMILY_BLOCK family;
  // On failure the list stays null, so Referee_Get returns null and the scale reads 1.0.
  if (!ActorFamily_Alloc(&prototype, REFEREE_COUNT, 1, &family)) return;
  for (int32_t i = 0; i < REFEREE_COUNT; ++i) {
    // A random value of 0 gives about 0.958, 0.5 gives 0.993, and the top of the range is near
    // 1.028.
    const float s = REFEREE_SCALE_BASE + REFEREE_SCALE_RANGE * Rand_GlobalNextFloat();
    uint8_t* at = ActorFamily_At(&family, i);
    // The clones' memory starts right behind the object, within the same slot of the block.
    uint8_t* cursor = at + sizeof(REFEREE);
    REFEREE* r = new (at) REFEREE(&prototype, &cursor, s);
    family.pointers[i] = r;
    g_referees.list[i] = r;
    SetUpMaterials(r, roles[i]);
  }
  // Set only once the whole list is filled, which lets Referee_DrawPass and Referee_Shutdown use
  // the list without null tests.
  g_referees.block = family.block;
}

void Referee_Shutdown()
{
  if (g_referees.block != nullptr) {
    // The objects were built in place, so they are destroyed one by one before the block is freed
    // as a whole.
    for (REFEREE* r : g_referees.list) r->Destroy(0);
    Actor_Free(g_referees.block);
  }
  if (g_referees.acquired) {
    HumanSkeleton_Release();
  }
  g_referees.block = nullptr;
  g_referees.acquired = 0;
  for (REFEREE*& r : g_referees.list) r = nullptr;
}

void Referee_DrawPass(int32_t pass)
{
  if (g_referees.block == nullptr) return;
  for (REFEREE* r : g_referees.list) r->DrawPass(pass);
}

void Referee_ClearState()
{
  for (REFEREE* r : g_referees.list)
    if (r != nullptr) r->handPoses = 0;
}

REFEREE* Referee_Get(int32_t number)
{
  // Numbers start at 1: number 1 reads list[0], while 0 and 4 give null.
  return number >= 1 && number <= REFEREE_COUNT ? g_referees.list[number - 1] : nullptr;
}

// The body matrices are kept by pointer and must stay valid until the end pass, while the finger
// poses are copied. With only one hand given, neither is taken and earlier finger poses stay as
// they were.
void Referee_SetPose(int32_t number, MATRIX4* pose, const MATRIX4* world, const ANM_POSE_ENTRY* left,
                     const ANM_POSE_ENTRY* right)
{
  REFEREE* r = Referee_Get(number);
  if (r == nullptr || !r->HasModel()) return;
  r->poseMatrices = pose;
  r->worldMatrices = world;
  if (left != nullptr && right != nullptr) {
    r->leftHand = *left;
    r->rightHand = *right;
    r->handPoses = 1;
  }
}

float Referee_GetScale(int32_t number)
{
  const REFEREE* r = Referee_Get(number);
  return r != nullptr ? r->scale : 1.0f;
}

void Referee_ScaleRoot(int32_t number, MATRIX4* matrix) { Actor_ScaleRoot(matrix, Referee_GetScale(number)); }

void Referee_ComputeJointMatrices(const MATRIX4* root, const MATRIX4* local, MATRIX4* world)
{
  Model_ComputeJointMatrices(root, local, world);
}
