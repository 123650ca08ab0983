/*
 * Builds, dresses, poses and draws a set of actors that share one allocated block. Mopboy_Init
 * fills a single state record, constructs each actor from a temporary prototype and runs the
 * material set-ups on it; the other functions find the actors through the list and count in that
 * record. Setting a pose with a world matrix also records whether the actor stands too near the
 * camera, and the draw pass reads that result, so poses have to be set before drawing.
 * Mopboy_Shutdown destroys the actors before it frees their storage and leaves the record zeroed.
 */
#include "basketball/code/mopboy.h"

#include <new>

#include "basketball/code/playermaterial.h"
#include "basketball/code/rigs/rigs.h"
#include "common/code/camera/camera.h"
#include "common/code/arena/arenalight.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "common/code/arena/floorsco.h"

namespace {

// All zero is the empty state: with count 0 the loops do nothing. acquired is separate from the
// other fields because the skeleton is taken even when no actor is made.
struct MOPBOY_STATE {
  MOPBOY** list;
  int32_t count;
  uint8_t* block;
  int32_t acquired;
};
MOPBOY_STATE g_mopboys{};

TEXTURE_RECORD* AnyTexture(const char16_t* name) { return Actor_FindTexture(0, Hash_Wide(name)); }
TEXTURE_RECORD* HomeTexture(const char16_t* name) { return Actor_FindTexture(Hash_Narrow("HOME"), Hash_Wide(name)); }

void MainExtra(MATERIAL* m) { PlayerMaterial_SetMode(m, 0, 1); }
// The set-up does not write the arena's tweaks, so the reflection materials get them here, after
// their technique is chosen.
void ReflectionExtra(MATERIAL* m)
{
  Material_SelectTechnique(m, ACTOR_REFLECTION_TECHNIQUE);
  Arena_ApplyMaterialTweaks(m);
}

struct MOPBOY_SETS {
  VISITOR* const* main;
  VISITOR* const* reflection;
};

// Everything here is a function-local static, built on the first call and shared by all mop boys,
// so the returned pointers stay valid. The lists end in null because no length is passed with
// them.
MOPBOY_SETS Sets()
{
  static MOPBOY_TEXTURE_MAPPING faceC(ACTOR_SAMPLER_COLOR, u"bboyface01", MOPBOY_TEXTURE_ANY);
  static MOPBOY_TEXTURE_MAPPING faceN(ACTOR_SAMPLER_NORMAL, u"bboyface_normal", MOPBOY_TEXTURE_ANY);
  static MOPBOY_TEXTURE_MAPPING faceS(ACTOR_SAMPLER_SPECULAR, u"bboyface_gloss", MOPBOY_TEXTURE_ANY);
  static MOPBOY_TEXTURE_MAPPING faceO(ACTOR_SAMPLER_OCCLUSION, u"bboyface_ao", MOPBOY_TEXTURE_ANY);
  static MOPBOY_TEXTURE_MAPPING pantsC(ACTOR_SAMPLER_COLOR, u"bboy", MOPBOY_TEXTURE_HOME);
  static MOPBOY_TEXTURE_MAPPING pantsN(ACTOR_SAMPLER_NORMAL, u"bbpants_normal", MOPBOY_TEXTURE_ANY);
  static MOPBOY_TEXTURE_MAPPING pantsS(ACTOR_SAMPLER_SPECULAR, u"bbpants_gloss", MOPBOY_TEXTURE_ANY);
  static MOPBOY_TEXTURE_MAPPING pantsO(ACTOR_SAMPLER_OCCLUSION, u"bbpants_ao", MOPBOY_TEXTURE_ANY);
  static MOPBOY_TEXTURE_MAPPING shirtC(ACTOR_SAMPLER_COLOR, u"bbshirt", MOPBOY_TEXTURE_ANY);
  static MOPBOY_TEXTURE_MAPPING shirtN(ACTOR_SAMPLER_NORMAL, u"bbshirt_normal", MOPBOY_TEXTURE_ANY);
  static MOPBOY_TEXTURE_MAPPING shirtS(ACTOR_SAMPLER_SPECULAR, u"bbshirt_gloss", MOPBOY_TEXTURE_ANY);
  static MOPBOY_TEXTURE_MAPPING shirtO(ACTOR_SAMPLER_OCCLUSION, u"bbshirt_ao", MOPBOY_TEXTURE_ANY);
  static MOPBOY_TEXTURE_MAPPING logoC(ACTOR_SAMPLER_COLOR, u"logo", MOPBOY_TEXTURE_HOME);
  // The reflection mappings repeat the texture names and packages of the colour mappings above;
  // change both together or the reflection will not match the actor.
  static MOPBOY_TEXTURE_MAPPING faceR(ACTOR_SAMPLER_REFLECTION, u"bboyface01", MOPBOY_TEXTURE_ANY);
  static MOPBOY_TEXTURE_MAPPING pantsR(ACTOR_SAMPLER_REFLECTION, u"bboy", MOPBOY_TEXTURE_HOME);
  static MOPBOY_TEXTURE_MAPPING shirtR(ACTOR_SAMPLER_REFLECTION, u"bbshirt", MOPBOY_TEXTURE_ANY);
  static TEXTURE_BINDER* const face[] = {&faceC, &faceN, &faceS, &faceO, nullptr};
  static TEXTURE_BINDER* const pants[] = {&pantsC, &pantsN, &pantsS, &pantsO, nullptr};
  static TEXTURE_BINDER* const shirt[] = {&shirtC, &shirtN, &shirtS, &shirtO, nullptr};
  static TEXTURE_BINDER* const logo[] = {&logoC, nullptr};
  static TEXTURE_BINDER* const faceRefl[] = {&faceR, nullptr};
  static TEXTURE_BINDER* const pantsRefl[] = {&pantsR, nullptr};
  static TEXTURE_BINDER* const shirtRefl[] = {&shirtR, nullptr};
  static MOPBOY_MATERIAL_SETUP m1(face, MOPBOY_MATERIAL_FACE, MainExtra);
  static MOPBOY_MATERIAL_SETUP m2(pants, MOPBOY_MATERIAL_PANTS, MainExtra);
  static MOPBOY_MATERIAL_SETUP m3(shirt, MOPBOY_MATERIAL_SHIRT, MainExtra);
  // The second pants material shares the first one's table, so both pieces get the same textures.
  static MOPBOY_MATERIAL_SETUP m4(pants, MOPBOY_MATERIAL_PANTS2, MainExtra);
  static MOPBOY_MATERIAL_SETUP m5(logo, MOPBOY_MATERIAL_LOGO, MainExtra);
  static MOPBOY_MATERIAL_SETUP r1(faceRefl, MOPBOY_MATERIAL_FACE, ReflectionExtra);
  static MOPBOY_MATERIAL_SETUP r2(pantsRefl, MOPBOY_MATERIAL_PANTS, ReflectionExtra);
  static MOPBOY_MATERIAL_SETUP r3(shirtRefl, MOPBOY_MATERIAL_SHIRT, ReflectionExtra);
  static MOPBOY_MATERIAL_SETUP r4(pantsRefl, MOPBOY_MATERIAL_PANTS2, ReflectionExtra);
  static VISITOR* const mainSet[] = {&m1, &m2, &m3, &m4, &m5, nullptr};
  // There is no logo set-up here: the reflection model gets four materials against the main
  // model's five.
  static VISITOR* const reflectionSet[] = {&r1, &r2, &r3, &r4, nullptr};
  return {mainSet, reflectionSet};
}

}  // namespace

// Any value of where other than MOPBOY_TEXTURE_HOME selects the search without a package.
MOPBOY_TEXTURE_MAPPING::MOPBOY_TEXTURE_MAPPING(NAME_HASH sampler, const char16_t* texture, int32_t where)
    : ACTOR_TEXTURE_MAPPING(sampler, texture, where == MOPBOY_TEXTURE_HOME ? HomeTexture : AnyTexture)
{
}

void Mopboy_Init(int32_t count)
{
  // The flag keeps a repeated Init from acquiring twice, since Mopboy_Shutdown releases only once.
  if (!g_mopboys.acquired) HumanSkeleton_AcquireAndResetMatrices();
  // Set before the early return, so a count of 0 leaves no actors but still has the skeleton
  // released at shutdown. A failed allocation ends in the same state.
  g_mopboys = MOPBOY_STATE{nullptr, 0, nullptr, 1};
  if (count < 1) return;
  RigEval_SetModelPool(Rigs_ModelPool);
  auto* main = static_cast<MODEL_INSTANCE*>(Actor_FindModel(0, MOPBOY_MODEL));
  auto* reflection = static_cast<MODEL_INSTANCE*>(Actor_FindModel(0, MOPBOY_REFLECTION_MODEL));
  MOPBOY prototype(main, reflection, sizeof(MOPBOY), Rigs_MopBoy());
  ACTOR_FAMILY_BLOCK family;
  if (ActorFamily_Alloc(&prototype, count, 1, &family)) {
    for (int32_t i = 0; i < count; ++i) {
      uint8_t* at = ActorFamily_At(&family, i);
      // Starts at the first byte after the object; it is passed by address, so the constructor can
      // advance it through the actor's trailing storage.
      uint8_t* cursor = at + sizeof(MOPBOY);
      MOPBOY* m = new (at) MOPBOY(&prototype, &cursor, Rigs_MopBoy());
      family.pointers[i] = m;
      Mopboy_SetupMaterials(m);
    }
    // Published only after the loop, so the list never counts an unbuilt actor. The cast holds
    // only while a MOPBOY and the base pointer stored for it have the same address.
    g_mopboys.list = reinterpret_cast<MOPBOY**>(family.pointers);
    g_mopboys.count = count;
    g_mopboys.block = family.block;
  }
  // The prototype owns nothing: its destruction releases nothing.
}

void Mopboy_Shutdown()
{
  // The actors were constructed in place, so they are destroyed one by one while the block still
  // exists, and the storage goes in one piece afterwards.
  for (int32_t i = 0; i < g_mopboys.count; ++i) g_mopboys.list[i]->Destroy(0);
  Actor_Free(g_mopboys.block);
  if (g_mopboys.acquired) HumanSkeleton_Release();
  g_mopboys = MOPBOY_STATE{};
}

void Mopboy_SetupMaterials(MOPBOY* mopboy)
{
  if (mopboy == nullptr) return;
  const MOPBOY_SETS sets = Sets();
  mopboy->shadowKind = MOPBOY_SHADOW_KIND;
  if (mopboy->main != nullptr) {
    Visitor_RunList(sets.main, mopboy->main, nullptr);
    // The node array's address is what gets registered, so a model without nodes is left out. The
    // kind is the one stored in shadowKind above.
    if (mopboy->main->nodeCount > 0)
      FloorSCO_RegisterCaster(MOPBOY_SHADOW_KIND, reinterpret_cast<uintptr_t>(mopboy->main->nodes), HumanSkeleton_Get());
  }
  if (mopboy->reflection != nullptr) Visitor_RunList(sets.reflection, mopboy->reflection, nullptr);
}

void Mopboy_DrawPass(int32_t pass)
{
  // nearCamera starts at 0, so an actor that has not been posed yet is drawn.
  for (int32_t i = 0; i < g_mopboys.count; ++i)
    if (g_mopboys.list[i]->nearCamera == 0) g_mopboys.list[i]->DrawPass(pass);
}

void Mopboy_SetPose(int32_t index, MATRIX4* pose, const MATRIX4* world)
{
  MOPBOY* m = Mopboy_Get(index);
  if (m == nullptr) return;
  ActorSimple_SetPose(m, pose, world, nullptr, nullptr, nullptr);
  // Row 3 of the world matrix holds the position. The limit is a squared distance: an offset of 60
  // and 60 cm gives 7200, which is under 10000 and near, while 80 and 80 gives 12800 and is not.
  // Without a world matrix the previous answer stands.
  if (world != nullptr) m->nearCamera = Camera_IsEyeNear(world->m[3][0], world->m[3][1], world->m[3][2], MOPBOY_NEAR_EYE_SQUARED);
}

void Mopboy_ScaleRoot(MATRIX4* matrix) { Actor_ScaleRoot(matrix, MOPBOY_SCALE); }

void Mopboy_ComputeJointMatrices(const MATRIX4* root, const MATRIX4* local, MATRIX4* world)
{
  Model_ComputeJointMatrices(root, local, world);
}

int32_t Mopboy_GetCount() { return g_mopboys.count; }

MOPBOY* Mopboy_Get(int32_t index)
{
  return index >= 0 && index < g_mopboys.count ? g_mopboys.list[index] : nullptr;
}
