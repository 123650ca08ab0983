// The referees' models: three a game, each a main and a floor-reflection model with a rig, finger
// poses, a random body size and one of three appearance roles (variants of the skin material).
#pragma once

#include <cstdint>

#include "basketball/code/modelactor.h"
#include "common/code/animation/handpose.h"

inline constexpr NAME_HASH REFEREE_MODEL = 0xD60FB342u;
inline constexpr NAME_HASH REFEREE_REFLECTION_MODEL = 0xA7AAC994u;
inline constexpr NAME_HASH REFEREE_MATERIAL_BODY = 0xAC6335FEu;  // the shared uniform
inline constexpr NAME_HASH REFEREE_REFLECTION_SKIN = 0x504A9673u;
inline constexpr NAME_HASH REFEREE_SAMPLER_EXTRA = 0x41430A5Fu;
inline constexpr NAME_HASH REFEREE_TWEAK_GROUP = 0x55C97675u;
inline constexpr NAME_HASH REFEREE_TWEAK_SETS[2] = {0xDB802220u, 0xAFE6594Fu};
inline constexpr float REFEREE_SCALE_BASE = 0.9577465f;   // 68/71
inline constexpr float REFEREE_SCALE_RANGE = 0.07042253f;  // 5/71
enum : int32_t {
  REFEREE_COUNT = 3,
  REFEREE_ROLES = 3,
  REFEREE_ROLE_WORDS = 11,
  REFEREE_SHADOW_KIND = 7,
  REFEREE_TWEAK_PRIORITY = 15,
};
// word 0 the variant material, 1-5 the shared body's textures, 6-10 the variant's (samplers
// colour, normal, specular, occlusion and REFEREE_SAMPLER_EXTRA)

inline constexpr NAME_HASH REFEREE_ROLE_TABLE[REFEREE_ROLES][REFEREE_ROLE_WORDS] = {
    {0xC0CB6A99u, 0x82CBE7AAu, 0xFC7A9B17u, 0x9F7CF7CEu, 0x0BB870D7u, 0xC955AFCEu, 0xFAFA737Du, 0x844B0FC0u, 0xE74D6319u,
     0x13770634u, 0x59E3DBAAu},
    {0x59C23B23u, 0x82CBE7AAu, 0xFC7A9B17u, 0x9F7CF7CEu, 0x0BB870D7u, 0xC955AFCEu, 0xF8BCCD24u, 0x860DB199u, 0xE50BDD40u,
     0x01C2A9DAu, 0x59E3DBAAu},
    {0x2EC50BB5u, 0x82CBE7AAu, 0xFC7A9B17u, 0x9F7CF7CEu, 0x0BB870D7u, 0xC955AFCEu, 0xF97EA713u, 0x87CFDBAEu, 0xE4C9B777u,
     0xB97ECEBFu, 0x59E3DBAAu},
};

class REFEREE final : public MODEL_ACTOR {
 public:
  REFEREE(MODEL_INSTANCE* main, MODEL_INSTANCE* reflection);
  REFEREE(const REFEREE* prototype, uint8_t** cursor, float scale);
  ~REFEREE() override;
  void DrawPass(int32_t pass) override;
  int32_t HasModel() override;

  int32_t ownsClones = 0;
  float scale = 1.0f;
  MODEL_INSTANCE* main = nullptr;
  MODEL_INSTANCE* reflection = nullptr;
  RIG_HOLDER_STORAGE rig;
  HAND_RIG hands{};
  MATRIX4* poseMatrices = nullptr;
  const MATRIX4* worldMatrices = nullptr;
  int32_t handPoses = 0;  // hand poses came with this frame's pose
  ANM_POSE_ENTRY leftHand{};
  ANM_POSE_ENTRY rightHand{};
  int32_t role = 0;

 private:
  void Finish();
};

void Referee_ActivateTweakables();
void Referee_Init();
void Referee_Shutdown();
// A new game's referees hold no finger poses a frame before handed over.
void Referee_ClearState();
void Referee_DrawPass(int32_t pass);
// number 1 to 3
void Referee_SetPose(int32_t number, MATRIX4* pose, const MATRIX4* world, const ANM_POSE_ENTRY* left,
                     const ANM_POSE_ENTRY* right);
float Referee_GetScale(int32_t number);  // 1.0 without that referee
void Referee_ScaleRoot(int32_t number, MATRIX4* matrix);
void Referee_ComputeJointMatrices(const MATRIX4* root, const MATRIX4* local, MATRIX4* world);
REFEREE* Referee_Get(int32_t number);
// Binds the five textures named by words of a role record to the five samplers, after linking the
// material's arena light parameters (any package; a missing texture binds null).
void Referee_BindWords(MATERIAL* material, const NAME_HASH* words);
