// The mop boys: the arena's floor crew, two a game, each with a main and a floor-reflection model
// dressed partly from the home package (pants colour and team logo). A mop boy whose root comes
// within 100 cm of the camera's eye is not drawn that frame.
#pragma once

#include <cstdint>

#include "basketball/code/modelactor.h"

inline constexpr NAME_HASH MOPBOY_MODEL = 0x3084412Au;  // "bboy"
inline constexpr NAME_HASH MOPBOY_REFLECTION_MODEL = 0xB9109C4Eu;
inline constexpr NAME_HASH MOPBOY_MATERIAL_FACE = 0x9BBB4146u;
inline constexpr NAME_HASH MOPBOY_MATERIAL_PANTS = 0x308B428Eu;
inline constexpr NAME_HASH MOPBOY_MATERIAL_SHIRT = 0xC7525374u;
inline constexpr NAME_HASH MOPBOY_MATERIAL_PANTS2 = 0xC6810532u;
inline constexpr NAME_HASH MOPBOY_MATERIAL_LOGO = 0x7A21A032u;
inline constexpr float MOPBOY_SCALE = 0.9f;
inline constexpr float MOPBOY_NEAR_EYE_SQUARED = 10000.0f;  // 100 cm
enum : int32_t { MOPBOY_SHADOW_KIND = 0, MOPBOY_GAME_COUNT = 2 };

// The mop boys' customizers: a mapping looks in the home package or in any, and a set-up binds its
// textures and calls its extra function without writing the arena's tweaks itself.
enum : int32_t { MOPBOY_TEXTURE_ANY = 0, MOPBOY_TEXTURE_HOME = 1 };
class MOPBOY_TEXTURE_MAPPING final : public ACTOR_TEXTURE_MAPPING {
 public:
  MOPBOY_TEXTURE_MAPPING(NAME_HASH sampler, const char16_t* texture, int32_t where);
};
class MOPBOY_MATERIAL_SETUP final : public ACTOR_MATERIAL_SETUP {
 public:
  MOPBOY_MATERIAL_SETUP(TEXTURE_BINDER* const* table, NAME_HASH material, ACTOR_MATERIAL_EXTRA extra)
      : ACTOR_MATERIAL_SETUP(table, material, 0, extra) {}
};

class MOPBOY final : public MODEL_ACTOR_SIMPLE {
 public:
  using MODEL_ACTOR_SIMPLE::MODEL_ACTOR_SIMPLE;
  ~MOPBOY() override = default;
  int32_t nearCamera = 0;  // 1 when the last set-pose found it too close to the eye
};

void Mopboy_Init(int32_t count);
void Mopboy_Shutdown();
void Mopboy_DrawPass(int32_t pass);
void Mopboy_SetPose(int32_t index, MATRIX4* pose, const MATRIX4* world);
void Mopboy_ScaleRoot(MATRIX4* matrix);
void Mopboy_ComputeJointMatrices(const MATRIX4* root, const MATRIX4* local, MATRIX4* world);
void Mopboy_SetupMaterials(MOPBOY* mopboy);
int32_t Mopboy_GetCount();
MOPBOY* Mopboy_Get(int32_t index);  // null outside 0 to count - 1
