/*
 * Builds, poses, draws and destroys the announcer figures, held in one table of slots. Create
 * takes a row of ANNOUNCER_TABLE, finds or copies its models, binds a rig to each, dresses the
 * materials and fills the slot. Per frame, Announcer_SetAnimation hands over pointers to a pose,
 * the prepare pass arms the rigs, the main pass draws, and the end pass drops the pointers. The
 * shared state also records the holds on the sideline data set and the human skeleton, which
 * Announcer_DestroyAll gives back once the figures are gone.
 */
#include "hpl/code/coach/announcer.h"
#include "basketball/code/gamemodehooks.h"

#include <cstring>
#include <new>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/director/lightmap.h"
#include "basketball/code/rigs/rigs.h"
#include "common/code/arena/courtfloor.h"
#include "common/code/arena/fxtweakables.h"
#include "common/code/arena/playershadow.h"
#include "common/code/content/faceanim.h"
#include "common/code/menus/menuresources.h"
#include "hpl/code/gamemodes/specialactors.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "hpl/code/game/gamedataset.h"


namespace {

constexpr const char16_t* kFile = u"hpl/code/coach/announcer.cpp";

// A null slot means that figure does not stand. The two flags keep each hold from being taken or
// given back twice.
struct ANNOUNCER_STATE {
  ANNOUNCER* slots[ANNOUNCER_SLOTS];
  int32_t holdsSet;      // the "announcers" data set is held for the pair
  int32_t holdsSkeleton;  // the shared human skeleton the shadow casters read
};
ANNOUNCER_STATE g_announcers{};

NAME_HASH H(const char* s) { return Hash_Narrow(s); }

SCENE_NODE* FirstNode(MODEL_INSTANCE* m) { return m != nullptr && m->nodeCount > 0 && m->nodes != nullptr ? &m->nodes[0] : nullptr; }

// A private copy of a loaded model (package 0: any) in the game heap; null when the model is not
// loaded or its copy's size cannot be had.
MODEL_INSTANCE* LoadModel(NAME_HASH name, void** memoryOut)
{
  *memoryOut = nullptr;
  auto* model = static_cast<MODEL_INSTANCE*>(Actor_FindModel(0, name));
  uint32_t size = 0, align = 0;
  if (model == nullptr || !Model_GetInstanceSize(model, ACTOR_CLONE_FLAGS, &size, &align, nullptr, nullptr)) return nullptr;
  void* memory = Actor_Alloc(size, 0, align < ACTOR_ALIGNMENT ? ACTOR_ALIGNMENT : align, kFile, __LINE__);
  if (memory == nullptr) return nullptr;
  MODEL_INSTANCE* copy = Model_Instantiate(model, ACTOR_CLONE_FLAGS, memory, nullptr, nullptr);
  // Freed here because *memoryOut is still null, which leaves the caller nothing to free.
  if (copy == nullptr) {
    Actor_Free(memory);
    return nullptr;
  }
  *memoryOut = memory;
  return copy;
}

// The copy lives inside the block, so it is unbound first; the other order would unbind through
// freed memory.
void FreeModel(MODEL_INSTANCE* copy, void* memory)
{
  if (copy != nullptr) Model_Unbind(copy, nullptr);
  Actor_Free(memory);
}

// Points into the node's own weights, so a write through it changes the model. Null when the mesh,
// the weights or a morph target of that name is absent.
float* ChannelWeight(SCENE_NODE* node, const char16_t* name)
{
  if (node == nullptr || node->mesh == nullptr || node->morphWeights == nullptr) return nullptr;
  const int32_t i = Skeleton_FindMorphTarget(node->mesh, name);
  return i >= 0 ? &node->morphWeights[i] : nullptr;
}

// An identity with a translation in floats 12 and 13: x = 0.5, y = -0.25 gives ones at 0, 5, 10
// and 15, 0.5 at 12, -0.25 at 13 and zeros elsewhere.
void ControlMatrix(float* at, float x, float y)
{
  std::memset(at, 0, 16 * sizeof(float));
  at[0] = at[5] = at[10] = at[15] = 1.0f;
  at[12] = x;
  at[13] = y;
}

void Identity(float* at) { ControlMatrix(at, 0.0f, 0.0f); }

struct SAMPLED {
  const char* texture;
  const char* sampler;
};
constexpr SAMPLED kSkinFixed[9] = {
    {"light_shape", "KeyLightColorShapingSampler"}, {"light_specular", "KeyLightSpecularSampler"},
    {"skin_color", "SkinTileColorSampler"},         {"skin_normal", "SkinTileNormalSampler"},
    {"stubble_normal", "StubbleNormalSampler"},     {"stubble_pattern", "StubblePatternSampler"},
    {"eye_normal", "EyeNormalSampler"},             {"cubeReflection", "CubeReflectionSampler"},
    {"eye_ao", "OcclusionSampler"},
};
// Compares the counts, not the names: a texture renamed in one list has to be renamed in the other
// by hand.
static_assert(sizeof kSkinFixed / sizeof kSkinFixed[0] == sizeof ANNOUNCER_SKIN_FIXED / sizeof ANNOUNCER_SKIN_FIXED[0]);

// The kinds of material an announcer dresses.
enum DRESS { DRESS_NONE, DRESS_SKIN, DRESS_HAIR, DRESS_CLOTHES };

void Dress(MATERIAL* m, DRESS dress, const NAME_HASH* t, NAME_HASH model)
{
  if (dress == DRESS_NONE) {
    // A material without layers is hidden, so it needs neither preparation nor textures.
    m->layerMask = 0;
    return;
  }
  Floor_PrepareMaterial(m);
  switch (dress) {
  case DRESS_SKIN:
    FxTweakables_Apply(m, model, ANNOUNCER_TWEAK_GROUP, H("skin"));
    Material_BindTexture(m, Actor_FindTexture(0, t[0]), H("SkinColorSampler"));
    Material_BindTexture(m, Actor_FindTexture(0, t[1]), H("SkinNormalSampler"));
    Material_BindTexture(m, Actor_FindTexture(0, t[2]), H("SkinSpecSubSampler"));
    for (const SAMPLED& f : kSkinFixed) Material_BindTexture(m, Actor_FindTexture(0, H(f.texture)), H(f.sampler));
    break;
  case DRESS_HAIR:
    // Hair binds the row's first texture, the same one the skin uses as its colour.
    Material_BindTexture(m, Actor_FindTexture(0, t[0]), ACTOR_SAMPLER_COLOR);
    break;
  case DRESS_CLOTHES:
    FxTweakables_Apply(m, model, ANNOUNCER_TWEAK_GROUP, H("suit"));
    Material_BindTexture(m, Actor_FindTexture(0, t[3]), ACTOR_SAMPLER_COLOR);
    break;
  default:
    break;
  }
}

// The tweakables are keyed by the body model's name hash for the head's materials too, or by 0
// without a body. The classify function, from a material's name hash to a kind of dress, is the
// part that differs between figure classes.
template <typename CLASSIFY>
void DressModels(ANNOUNCER* a, const NAME_HASH* textures, CLASSIFY classify)
{
  const NAME_HASH model = a->body != nullptr ? a->body->nameHash : 0;
  for (MODEL_INSTANCE* instance : {a->head, a->body})
    for (uint32_t i = 0; i < Actor_MaterialCount(instance); ++i)
      if (MATERIAL* m = Actor_MaterialAt(instance, i)) Dress(m, classify(m->nameHash), textures, model);
}

// The figure was built by placement new in a game-heap block, so it goes through its own Destroy
// with the free flag and not through delete. The slot is taken by reference so that it can be
// emptied for a later Create.
void Destroy(int32_t slot)
{
  ANNOUNCER*& a = g_announcers.slots[slot];
  if (a == nullptr) return;
  a->Destroy(ACTOR_DESTROY_FREE);
  a = nullptr;
}

// Acquires once however many figures are built, matching the single release in
// Announcer_DestroyAll.
void HoldSkeleton()
{
  if (g_announcers.holdsSkeleton) return;
  HumanSkeleton_Acquire();
  g_announcers.holdsSkeleton = 1;
}

// A figure of the row in its slot: the street one over the loaded models, the others over private
// copies. Nothing when the slot is taken or the actor's storage cannot be had.
template <typename CLASS>
CLASS* Create(int32_t slot, const RIG_PROGRAM* headRig, const RIG_PROGRAM* bodyRig, int32_t copies)
{
  if (g_announcers.slots[slot] != nullptr) return nullptr;
  const ANNOUNCER_ROW& row = ANNOUNCER_TABLE[slot];
  void* storage = Actor_Alloc(sizeof(CLASS), 0, alignof(CLASS) > ACTOR_ALIGNMENT ? alignof(CLASS) : ACTOR_ALIGNMENT, kFile, __LINE__);
  if (storage == nullptr) return nullptr;
  HoldSkeleton();
  MODEL_INSTANCE *head, *body;
  void* memory[2] = {nullptr, nullptr};
  if (copies) {
    head = LoadModel(row.head, &memory[0]);
    body = LoadModel(row.body, &memory[1]);
  } else {
    // The street figure prefers its own package and falls back to the same name in any package.
    // These models stay shared: both memory entries remain null, so the figure owns no copy.
    head = static_cast<MODEL_INSTANCE*>(Actor_FindModel(ANNOUNCER_STREET_PACKAGE, row.head));
    if (head == nullptr) head = static_cast<MODEL_INSTANCE*>(Actor_FindModel(0, row.head));
    body = static_cast<MODEL_INSTANCE*>(Actor_FindModel(ANNOUNCER_STREET_PACKAGE, row.body));
    if (body == nullptr) body = static_cast<MODEL_INSTANCE*>(Actor_FindModel(0, row.body));
  }
  // A missing model does not stop the build: the figure still takes its slot, and HasModel keeps
  // it from being posed or drawn.
  CLASS* a = new (storage) CLASS(sizeof(CLASS), head, body, Shadow_GetPlayerShadowModel(ANNOUNCER_SHADOW_MODEL), headRig, bodyRig);
  a->copies[0] = memory[0];
  a->copies[1] = memory[1];
  a->height = row.height;
  // Zero is a real weight: slot 2 sets both channels to 0, slots 1 and 3 set them to 1, and the
  // street row's -1 leaves them alone. If either channel is absent, neither is written.
  if (row.thinFat >= 0.0f) {
    SCENE_NODE* node = FirstNode(body);
    float* thin = ChannelWeight(node, u"thin");
    float* fat = ChannelWeight(node, u"fat");
    if (thin != nullptr && fat != nullptr) *thin = *fat = row.thinFat;
  }
  // Called here and not in the base constructor, where the derived override cannot be reached yet.
  a->SetUpTextures(row.textures);
  if (body != nullptr && body->nodeCount > 0)
    FloorSCO_RegisterCaster(ANNOUNCER_SHADOW_KIND, reinterpret_cast<uintptr_t>(body->nodes), HumanSkeleton_Get());
  g_announcers.slots[slot] = a;
  return a;
}

int32_t OnSidelineSet(int32_t available)
{
  if (!available) {
    // No set came: nothing to hold it for.
    if (g_announcers.holdsSet) GameDataSet_Unhold();
    g_announcers.holdsSet = 0;
    return 0;
  }
  // A broadcaster that already stands is kept. The result is 1 even if one could not be built;
  // Announcer_IsSidelineMissing tells that.
  Create<SIDELINE_ANNOUNCER>(ANNOUNCER_SIDELINE_A, Rigs_SidelineHeadA(), Rigs_AnnouncerBody(), 1);
  Create<SIDELINE_ANNOUNCER>(ANNOUNCER_SIDELINE_B, Rigs_SidelineHeadB(), Rigs_AnnouncerBody(), 1);
  Announcers_SetScaleById(ANNOUNCER_SIDELINE_A);
  Announcers_SetScaleById(ANNOUNCER_SIDELINE_B);
  return 1;
}

}  // namespace

// ---- The class tree ----

ANNOUNCER::ANNOUNCER(uint32_t size, MODEL_INSTANCE* headModel, MODEL_INSTANCE* bodyModel, MODEL_INSTANCE* shadowModel,
                     const RIG_PROGRAM* headProgram, const RIG_PROGRAM* bodyProgram)
    : MODEL_ACTOR(size), head(headModel), body(bodyModel), shadow(shadowModel)
{
  Holder_Construct(&headRig);
  Holder_Construct(&bodyRig);
  Actor_MarkNodes(head, 0);
  Actor_MarkNodes(body, ACTOR_NODE_WIDE_CULL);
  // The announcers' face clips, loaded with the first announcer and dropped with them all.
  FaceAnim_LoadAnnouncerEntries();
  if (head != nullptr) Actor_BindRig(headRig.holder, head, headProgram);
  if (body != nullptr) {
    Actor_BindRig(bodyRig.holder, body, bodyProgram);
    HandRig_Build(&hands, Model_GetSkeleton(body), HAND_RIG_JOINTS);
  }
}

ANNOUNCER::~ANNOUNCER()
{
  HandRig_Invalidate(&hands);
  headRig.holder->Reset();
  bodyRig.holder->Reset();
  Holder_Destroy(&headRig);
  Holder_Destroy(&bodyRig);
  root = nullptr;
  bones = nullptr;
  controls = nullptr;
  handPoses = 0;
}

int32_t ANNOUNCER::HasModel() { return head != nullptr && body != nullptr ? 1 : 0; }

// bones[0] is the driving skeleton's root. Its scale is split off and goes to the rigs as a
// separate argument of Arm.
float ANNOUNCER::PrepareRoot() { return Math_MatCopyUnscaled(&bones[0], root); }

void ANNOUNCER::RunRigs()
{
  headRig.holder->Run();
  bodyRig.holder->Run();
  // Order matters: the rigs write their bones, the bones they left out are put to rest, and the
  // hand poses go last onto the body's matrices.
  Holder_RestUnwrittenBones(head);
  Holder_RestUnwrittenBones(body);
  SCENE_NODE* node = FirstNode(body);
  if (handPoses && node != nullptr) HandPose_Apply(&firstHand, &secondHand, &hands, node->boneMatrices);
  FloorSCO_AddCaster(ANNOUNCER_SHADOW_KIND, bones);
}

void ANNOUNCER::DrawModels()
{
  SCENE_NODE* node = FirstNode(body);
  // The body's first node decides for both models, so the head is not drawn either when the body
  // is out of view.
  if (node == nullptr || !SceneNode_IsVisible(node)) return;
  LightMap_ApplyModelTint(body, 0);
  Floor_ApplyLightTint(bones);
  DrawInstance(head);
  DrawInstance(body);
}

SIDELINE_ANNOUNCER::~SIDELINE_ANNOUNCER()
{
  // A non-null block marks a model as this figure's own copy; without one the model belongs
  // elsewhere and must not be unbound here.
  FreeModel(copies[0] != nullptr ? head : nullptr, copies[0]);
  FreeModel(copies[1] != nullptr ? body : nullptr, copies[1]);
  copies[0] = copies[1] = nullptr;
  head = body = nullptr;
}

void SIDELINE_ANNOUNCER::DrawPass(int32_t pass)
{
  if (!HasModel() || root == nullptr || bones == nullptr || controls == nullptr) return;
  switch (pass) {
  case ACTOR_PASS_PREPARE: {
    const float s = PrepareRoot();
    // The block is a member because the rigs armed here run in the main pass, after this call has
    // returned.
    Announcer_BuildSidelineBlock(controls, block);
    headRig.holder->Arm(root, s, block, 0);
    bodyRig.holder->Arm(root, s, block, 0);
    break;
  }
  case ACTOR_PASS_MAIN:
    RunRigs();
    DrawModels();
    break;
  case ACTOR_PASS_END:
    root = nullptr;
    bones = nullptr;
    controls = nullptr;
    handPoses = 0;
    break;
  default:  // not drawn into the floor reflection
    break;
  }
}

void SIDELINE_ANNOUNCER::SetUpTextures(const NAME_HASH textures[ANNOUNCER_TEXTURES])
{
  DressModels(this, textures, [](NAME_HASH h) {
    if (h == ANNOUNCER_MATERIAL_SKIN || h == ANNOUNCER_MATERIAL_HANDS) return DRESS_SKIN;
    if (h == ANNOUNCER_MATERIAL_HAIR) return DRESS_HAIR;
    if (h == ANNOUNCER_MATERIAL_SUIT || h == ANNOUNCER_MATERIAL_SHIRT) return DRESS_CLOTHES;
    return DRESS_NONE;
  });
}

void STREETCOURT_ANNOUNCER::DrawPass(int32_t pass)
{
  if (!HasModel() || root == nullptr || bones == nullptr || controls == nullptr) return;
  switch (pass) {
  case ACTOR_PASS_PREPARE: {
    const float s = PrepareRoot();
    // The block lives only for this call: both rigs arm and run on it at once.
    alignas(16) float block[ANNOUNCER_STREET_BLOCK];
    Announcer_BuildStreetBlock(controls, block);
    headRig.holder->Arm(root, s, block, 0);
    headRig.holder->Run();
    bodyRig.holder->Arm(root, s, block, 0);
    RunRigs();
    break;
  }
  case ACTOR_PASS_MAIN:
    DrawModels();
    if (shadow != nullptr && SceneNode_IsVisible(FirstNode(body))) ShadowQueue_Add(Model_GetSkeleton(shadow), bones);
    break;
  case ACTOR_PASS_END:
    root = nullptr;
    bones = nullptr;
    controls = nullptr;
    handPoses = 0;
    break;
  default:
    break;
  }
}

void STREETCOURT_ANNOUNCER::SetUpTextures(const NAME_HASH textures[ANNOUNCER_TEXTURES])
{
  DressModels(this, textures, [](NAME_HASH h) {
    if (h == ANNOUNCER_MATERIAL_SKIN || h == ANNOUNCER_MATERIAL_HANDS) return DRESS_SKIN;
    if (h == ANNOUNCER_MATERIAL_CLOTHES || h == ANNOUNCER_MATERIAL_CAP) return DRESS_CLOTHES;
    return DRESS_NONE;
  });
}

// ---- Rig input ----

void Announcer_BuildSidelineBlock(const float* controls, float* block)
{
  // Control 0 comes from controls[8] and [9] and lands in block[48] and [49]; control 13 comes
  // from [34] and [35] and fills the matrix at 244 to 259. The look weight follows at 260. Floats
  // 18, 19 and 261 are not written and keep the zeros of the member's initialiser.
  Identity(block);
  block[16] = block[17] = 0.0f;
  Identity(block + 20);
  for (int32_t k = 0; k < ANNOUNCER_CONTROLS; ++k) ControlMatrix(block + 36 + 16 * k, controls[8 + 2 * k], controls[9 + 2 * k]);
  block[ANNOUNCER_SIDELINE_BLOCK - 2] = 0.0f;
}

void Announcer_BuildStreetBlock(const float* controls, float* block)
{
  // The caller's block is uninitialised, so each of its 241 floats has to be written: 0 to 15
  // here, 16 to 239 by the controls, 240 as the look weight.
  Identity(block);
  for (int32_t k = 0; k < ANNOUNCER_CONTROLS; ++k) ControlMatrix(block + 16 + 16 * k, controls[8 + 2 * k], controls[9 + 2 * k]);
  block[ANNOUNCER_STREET_BLOCK - 1] = 0.0f;
}

// ---- The module ----

int32_t Announcer_CreateStreet()
{
  // The slots are emptied before the game type is tested, so earlier figures go even when no
  // street announcer follows.
  for (int32_t i = 0; i < ANNOUNCER_SLOTS; ++i) Destroy(i);
  if (!GameType_Is7Sub4()) return 0;
  return Create<STREETCOURT_ANNOUNCER>(ANNOUNCER_STREET, Rigs_StreetAnnouncerFace(), Rigs_StreetAnnouncerBody(), 0) != nullptr
             ? 1
             : 0;
}

void Announcer_RequestSideline()
{
  if (!g_announcers.holdsSet && GameDataSet_Request(ANNOUNCER_DATA_SET, OnSidelineSet)) {
    // The callback may have run already and found no set.
    g_announcers.holdsSet = 1;
    GameDataSet_Hold();
  }
}

void Announcer_ReleaseSideline()
{
  // The figures go before the hold on the set they were built from.
  Destroy(ANNOUNCER_SIDELINE_A);
  Destroy(ANNOUNCER_SIDELINE_B);
  if (g_announcers.holdsSet) GameDataSet_Unhold();
  g_announcers.holdsSet = 0;
}

int32_t Announcer_IsSidelineMissing()
{
  return g_announcers.slots[ANNOUNCER_SIDELINE_A] == nullptr || g_announcers.slots[ANNOUNCER_SIDELINE_B] == nullptr ? 1 : 0;
}

int32_t Announcer_CreateFinalsPresenter()
{
  // Also 0 when a presenter already stands, because Create refuses a taken slot.
  return Create<SIDELINE_ANNOUNCER>(ANNOUNCER_PRESENTER, Rigs_AnnouncerHead(), Rigs_AnnouncerBody(), 1) != nullptr ? 1 : 0;
}

void Announcer_DestroyFinalsPresenter() { Destroy(ANNOUNCER_PRESENTER); }

void Announcer_DestroyAll()
{
  // Figures go first, then the clips, the set and the skeleton they use. The final reset clears
  // both flags, so a second call releases nothing twice.
  for (int32_t i = 0; i < ANNOUNCER_SLOTS; ++i) Destroy(i);
  FaceAnim_ClearAnnouncerEntries();
  if (g_announcers.holdsSet) GameDataSet_Unhold();
  if (g_announcers.holdsSkeleton) HumanSkeleton_Release();
  g_announcers = ANNOUNCER_STATE{};
}

void Announcer_DrawPassAll(int32_t pass)
{
  for (ANNOUNCER* a : g_announcers.slots)
    if (a != nullptr) a->DrawPass(pass);
}

float Announcer_GetScale(int32_t slot)
{
  const ANNOUNCER* a = Announcer_Get(slot);
  // The 78-high broadcaster gets 78 / 72 = 1.083, the 72-high figures 1.
  return a != nullptr ? a->height / ANNOUNCER_BASE_HEIGHT : 0.0f;
}

void Announcer_ApplyScale(int32_t slot, COURT_ACTOR* record)
{
  // An empty slot is tested for first, since it would hand the actor a scale of 0.
  if (record != nullptr && Announcer_Get(slot) != nullptr) Actor_SetScale(record, Announcer_GetScale(slot));
}

void Announcer_SetAnimation(int32_t slot, MATRIX4* root, const MATRIX4* bones, const float* controls,
                            const ANM_POSE_ENTRY* firstHand, const ANM_POSE_ENTRY* secondHand)
{
  ANNOUNCER* a = Announcer_Get(slot);
  if (a == nullptr || !a->HasModel()) return;
  // These pointers are kept, not copied: what they point to must stay valid through the passes up
  // to the end pass, and root is written to.
  a->root = root;
  a->bones = bones;
  a->controls = controls;
  // The hand poses are copied by value. Without a full pair the flag stays as it was, and the end
  // pass clears it.
  if (firstHand != nullptr && secondHand != nullptr) {
    a->firstHand = *firstHand;
    a->secondHand = *secondHand;
    a->handPoses = 1;
  }
}

void Announcer_RegisterTweakables()
{
  for (NAME_HASH set : ANNOUNCER_TWEAK_SETS)
    if (void* found = FxTweakables_Find(set)) FxTweakables_Register(found, ANNOUNCER_TWEAK_PRIORITY);
}

ANNOUNCER* Announcer_Get(int32_t slot) { return slot >= 0 && slot < ANNOUNCER_SLOTS ? g_announcers.slots[slot] : nullptr; }

void Announcer_InstallQueries()
{
    // Also runs during static initialisation through kCourtQueries, so GameMode_GetQueries has to
    // work before main begins.
    GameMode_GetQueries()->announcerRequestSideline = Announcer_RequestSideline;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kCourtQueries = (Announcer_InstallQueries(), true);

}  // namespace
