// Legacy materials: the fixed 240-byte material records of older scene content. Binding turns
// their stored references (self-relative, or name hashes in records that refer by name) into
// addresses; unbinding turns them back.
#pragma once

#include <cstddef>
#include <cstdint>

struct TEXTURE_RECORD;

enum : uint32_t {
  LEGACY_STAGES = 8,
  LEGACYFLAG_BY_NAME = 1u << 1,
  // Sampler word of a stage: filters as D3DTEXF values.
  LEGACYSAMP_MAG_SHIFT = 23,
  LEGACYSAMP_MIN_SHIFT = 26,
  LEGACYSAMP_MIP_SHIFT = 29,
  LEGACYSAMP_FILTER_MASK = 0x1FFu << 23,
  LEGACY_TEXF_POINT = 1,
  LEGACY_TEXF_LINEAR = 2,
  LEGACY_STATE_COUNT = 28,  // render states a legacy material sets
};

struct LEGACY_STAGE {
  TEXTURE_RECORD* texture;  // stored: self-relative, or the texture's name hash
  uint32_t reserved0[2];
  uint32_t sampler;
  uint32_t reserved1;
};
static_assert(sizeof(LEGACY_STAGE) == 20);

struct LEGACY_MATERIAL {
  uint32_t reserved0[4];
  const char16_t* name;  // stored: self-relative
  uint32_t nameHash;     // 0 in the stored form: the scene binding computes it
  uint32_t listId;       // read by the primitive materials
  uint32_t reserved2[2];
  uint32_t word36;
  uint32_t reserved3[2];
  LEGACY_MATERIAL* next;  // stored: self-relative, or the next material's name hash
  uint32_t reserved4[3];
  uint32_t flags;
  uint32_t reserved5[3];
  LEGACY_STAGE stage[LEGACY_STAGES];
};
static_assert(sizeof(void*) == 4, "stored legacy materials hold 4-byte pointers");
static_assert(sizeof(LEGACY_MATERIAL) == 240);
static_assert(offsetof(LEGACY_MATERIAL, name) == 16);
static_assert(offsetof(LEGACY_MATERIAL, nameHash) == 20);
static_assert(offsetof(LEGACY_MATERIAL, listId) == 24);
static_assert(offsetof(LEGACY_MATERIAL, word36) == 36);
static_assert(offsetof(LEGACY_MATERIAL, next) == 48);
static_assert(offsetof(LEGACY_MATERIAL, flags) == 64);
static_assert(offsetof(LEGACY_MATERIAL, stage) == 80);
static_assert(offsetof(LEGACY_MATERIAL, stage[0].sampler) == 92);

// Counted start and stop; the first start starts the texture module and builds the state chunks.
void LegacyMaterial_InitModule();
void LegacyMaterial_ShutdownModule();
// Fills the engine library's legacy-material slot with the two above.
void LegacyMaterial_InstallModule();
int32_t LegacyMaterial_GetUseCount();
// State-cache chunk descriptors of the render states legacy materials set (zero-terminated).
const uint32_t* LegacyMaterial_GetStateChunks();

// materials: the block's legacy records (names of next materials); textures: the block's
// texture records (texture names).
void LegacyMaterial_Bind(LEGACY_MATERIAL* record, uint32_t materialCount, LEGACY_MATERIAL* materials,
                         uint32_t textureCount, TEXTURE_RECORD* textures);
void LegacyMaterial_Unbind(LEGACY_MATERIAL* record);
void LegacyMaterial_Copy(const LEGACY_MATERIAL* source, LEGACY_MATERIAL* destination, uint32_t sourceIndex,
                         uint32_t recordCount);
LEGACY_MATERIAL* LegacyMaterial_FindByName(uint32_t nameHash, uint32_t count, LEGACY_MATERIAL* records);
void LegacyMaterial_SetDefaults(LEGACY_MATERIAL* record);
const LEGACY_MATERIAL* LegacyMaterial_GetDefault();
// quality 0 point, 1 linear without mip blending, else trilinear.
void LegacyMaterial_SetFilterQuality(LEGACY_MATERIAL* record, uint32_t stage, uint32_t quality);
void LegacyMaterial_SetMipBias(float value);
float LegacyMaterial_GetMipBias();
void LegacyMaterial_SetDefaultTexture(TEXTURE_RECORD* texture);
TEXTURE_RECORD* LegacyMaterial_GetDefaultTexture();
