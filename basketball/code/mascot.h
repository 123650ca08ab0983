// The home team's mascot: one animated person beside the court, built from the home package's
// model when a game loads, dressed with its textures, posed by the court-actor code each frame and
// drawn in the four passes.
#pragma once

#include <cstdint>

#include "basketball/code/modelactor.h"

inline constexpr NAME_HASH MASCOT_MATERIAL_BODY = 0x403FE53Au;
inline constexpr NAME_HASH MASCOT_MATERIAL_FUR = 0xD28D7C1Fu;
inline constexpr NAME_HASH MASCOT_TECHNIQUE_BASIC = 0x51B85A57u;
inline constexpr NAME_HASH MASCOT_TECHNIQUE_SECOND = 0x4A54A8BBu;
inline constexpr NAME_HASH MASCOT_TECHNIQUE_DEFAULT = 0x2CE33943u;  // "Default"
enum : int32_t { MASCOT_SHADOW_KIND = 5 };

// The mascot's customizers: every texture comes from the home package, and each set-up writes the
// arena's material tweaks after its textures, before its extra function.
class MASCOT_TEXTURE_MAPPING final : public ACTOR_TEXTURE_MAPPING {
 public:
  MASCOT_TEXTURE_MAPPING(NAME_HASH sampler, const char16_t* texture);
};
class MASCOT_MATERIAL_SETUP final : public ACTOR_MATERIAL_SETUP {
 public:
  MASCOT_MATERIAL_SETUP(TEXTURE_BINDER* const* table, NAME_HASH material, ACTOR_MATERIAL_EXTRA extra)
      : ACTOR_MATERIAL_SETUP(table, material, 1, extra) {}
};

class MASCOT final : public MODEL_ACTOR_SIMPLE {
 public:
  using MODEL_ACTOR_SIMPLE::MODEL_ACTOR_SIMPLE;
  ~MASCOT() override = default;
  // The first technique it has of the basic one, the second and "Default".
  void PrepareMainMaterial(MATERIAL* material) override;
};

void Mascot_Init();
// The mascot over a model (null: none found), as the init builds it from the home package's.
void Mascot_InitFromModel(MODEL_INSTANCE* model);
void Mascot_Shutdown();
void Mascot_DrawPass(int32_t pass);
void Mascot_SetPose(MATRIX4* pose, const MATRIX4* world);
void Mascot_ComputeJointMatrices(const MATRIX4* root, const MATRIX4* local, MATRIX4* world);
int32_t Mascot_IsPresent();
void Mascot_SetupMaterials(MASCOT* mascot);
MASCOT* Mascot_Get();
