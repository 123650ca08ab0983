/*
 * Keeps at most one mascot and passes draw and pose calls on to it; with no mascot those calls do
 * nothing. An init finds the model under HOME, destroys the mascot built before, builds a new one
 * around the model and runs the material set-ups over it. The mascot pointer and the hold on the
 * shared skeleton live in one state, which the shutdown empties, so a second shutdown has no
 * effect and a later init starts afresh.
 */
#include "basketball/code/mascot.h"

#include <new>

#include "basketball/code/playermaterial.h"
#include "basketball/code/rigs/rigs.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "common/code/arena/floorsco.h"

namespace {

// The two are tracked apart: after a failed allocation there is no mascot, yet the skeleton is
// still held and the shutdown has to release it.
struct MASCOT_STATE {
  MASCOT* mascot;
  int32_t acquired;  // the shared skeleton is held from the init to the shutdown
};
MASCOT_STATE g_mascot{};

TEXTURE_RECORD* HomeTexture(const char16_t* name) { return Actor_FindTexture(Hash_Narrow("HOME"), Hash_Wide(name)); }

void BodyExtra(MATERIAL* m)
{
  PlayerMaterial_SetMode(m, 0, 1);
  Material_SetState(m, 8, 1);
}

void FurExtra(MATERIAL* m)
{
  PlayerMaterial_SetMode(m, 2, 1);
  Material_SetState(m, 4, 1);
  Material_SetState(m, 11, 5);
  Material_SetState(m, 10, 128);
  Material_SetState(m, 8, 1);
}

// The constant tables, made on first use and kept for the program's life.
VISITOR* const* MascotSet()
{
  static MASCOT_TEXTURE_MAPPING color(ACTOR_SAMPLER_COLOR, u"mascot");
  static MASCOT_TEXTURE_MAPPING normal(ACTOR_SAMPLER_NORMAL, u"mascot_normal");
  static MASCOT_TEXTURE_MAPPING gloss(ACTOR_SAMPLER_SPECULAR, u"mascot_gloss");
  static MASCOT_TEXTURE_MAPPING ao(ACTOR_SAMPLER_OCCLUSION, u"mascot_ao");
  // Both set-ups share this list; it and the set below end in null, so a new entry goes before
  // that.
  static TEXTURE_BINDER* const mappings[] = {&color, &normal, &gloss, &ao, nullptr};
  static MASCOT_MATERIAL_SETUP body(mappings, MASCOT_MATERIAL_BODY, BodyExtra);
  static MASCOT_MATERIAL_SETUP fur(mappings, MASCOT_MATERIAL_FUR, FurExtra);
  static VISITOR* const set[] = {&body, &fur, nullptr};
  return set;
}

}  // namespace

MASCOT_TEXTURE_MAPPING::MASCOT_TEXTURE_MAPPING(NAME_HASH sampler, const char16_t* texture)
    : ACTOR_TEXTURE_MAPPING(sampler, texture, HomeTexture)
{
}

void MASCOT::PrepareMainMaterial(MATERIAL* material)
{
  // The order is the preference: the first technique the material has wins, and a material with
  // none of them is left as it was.
  for (NAME_HASH t : {MASCOT_TECHNIQUE_BASIC, MASCOT_TECHNIQUE_SECOND, MASCOT_TECHNIQUE_DEFAULT}) {
    if (Material_HasTechnique(material, t)) {
      Material_SelectTechnique(material, t);
      return;
    }
  }
}

void Mascot_Init()
{
  Mascot_InitFromModel(static_cast<MODEL_INSTANCE*>(Actor_FindModel(Hash_Narrow("HOME"), Hash_Narrow("mascot"))));
}

void Mascot_InitFromModel(MODEL_INSTANCE* model)
{
  if (g_mascot.mascot != nullptr) g_mascot.mascot->Destroy(ACTOR_DESTROY_FREE);
  // Taken only when not yet held: two inits in a row still make one acquire, matching the single
  // release in the shutdown.
  if (!g_mascot.acquired) HumanSkeleton_AcquireAndResetMatrices();
  g_mascot.acquired = 1;
  // Cleared before the allocation, so that a failure leaves null here and not the mascot just
  // destroyed.
  g_mascot.mascot = nullptr;
  void* memory = Actor_Alloc(sizeof(MASCOT), 0, ACTOR_ALIGNMENT, u"basketball/code/mascot", 200);
  if (memory == nullptr) return;
  // The mascot is the prototype itself: its instance is the loaded model, not a clone.
  g_mascot.mascot = new (memory) MASCOT(model, nullptr, sizeof(MASCOT), Rigs_Mascot());
  Mascot_SetupMaterials(g_mascot.mascot);
}

void Mascot_Shutdown()
{
  if (g_mascot.mascot != nullptr) g_mascot.mascot->Destroy(ACTOR_DESTROY_FREE);
  g_mascot.mascot = nullptr;
  if (g_mascot.acquired) HumanSkeleton_Release();
  g_mascot.acquired = 0;
}

void Mascot_SetupMaterials(MASCOT* mascot)
{
  if (mascot == nullptr) return;
  VISITOR* const* set = MascotSet();
  mascot->shadowKind = MASCOT_SHADOW_KIND;
  if (mascot->main == nullptr) return;
  Visitor_RunList(set, mascot->main, nullptr);
  // A model without nodes gets its materials but registers no shadow caster.
  if (mascot->main->nodeCount > 0)
    FloorSCO_RegisterCaster(MASCOT_SHADOW_KIND, reinterpret_cast<uintptr_t>(mascot->main->nodes), HumanSkeleton_Get());
}

void Mascot_DrawPass(int32_t pass)
{
  if (g_mascot.mascot != nullptr) g_mascot.mascot->DrawPass(pass);
}

void Mascot_SetPose(MATRIX4* pose, const MATRIX4* world)
{
  if (g_mascot.mascot != nullptr) ActorSimple_SetPose(g_mascot.mascot, pose, world, nullptr, nullptr, nullptr);
}

void Mascot_ComputeJointMatrices(const MATRIX4* root, const MATRIX4* local, MATRIX4* world)
{
  Model_ComputeJointMatrices(root, local, world);
}

// A mascot built over a null model still exists, so the pointer alone is not enough here.
int32_t Mascot_IsPresent() { return g_mascot.mascot != nullptr && g_mascot.mascot->HasModel() ? 1 : 0; }

MASCOT* Mascot_Get() { return g_mascot.mascot; }
