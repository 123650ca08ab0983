// Legacy materials: binding, unbinding, copies, defaults, filters and the module.
#include "gfx/legacymaterial.h"

#include <cstring>

#include "core/hash.h"
#include "core/lib.h"
#include "gfx/cmdplay.h"
#include "gfx/effect.h"
#include "gfx/texture.h"

namespace {

// The render states a legacy material sets: depth, fill, shading, depth write, alpha test,
// blending, culling, fog and the colour-write mask (engine state ids).
const uint32_t kStates[LEGACY_STATE_COUNT] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                              14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 65, 67};

// Shared by every user of the module. The first start resets the mip bias and the default texture,
// so values set before it are lost, while later starts keep them.
struct LEGACY_MODULE {
  int32_t useCount;
  uint32_t chunks[64];
  float mipBias;
  TEXTURE_RECORD* defaultTexture;
};
LEGACY_MODULE s_module;

// Replaces the three 3-bit filter fields in bits 23 to 31 and keeps the bits below. Trilinear(0)
// gives 0x49000000: the value 2 shifted by 23, by 26 and by 29.
uint32_t Trilinear(uint32_t sampler) {
  return (sampler & ~uint32_t(LEGACYSAMP_FILTER_MASK)) | (LEGACY_TEXF_LINEAR << LEGACYSAMP_MAG_SHIFT) |
         (LEGACY_TEXF_LINEAR << LEGACYSAMP_MIN_SHIFT) | (LEGACY_TEXF_LINEAR << LEGACYSAMP_MIP_SHIFT);
}

LEGACY_MATERIAL MakeDefault() {
  LEGACY_MATERIAL m{};
  m.word36 = 0xFFFFFFFFu;
  for (LEGACY_STAGE& s : m.stage) s.sampler = Trilinear(0);
  return m;
}
const LEGACY_MATERIAL s_default = MakeDefault();

// Reference fields hold an integer or a pointer in the same four bytes, so they are read and
// written as raw words through memcpy.
uint32_t Word(const void* field) {
  uint32_t v;
  std::memcpy(&v, field, 4);
  return v;
}
void SetWord(void* field, uint32_t v) { std::memcpy(field, &v, 4); }
// The field's own address takes part in the conversion, so a stored record has to be resolved
// where it lies, not from a copy placed elsewhere.
void ResolveInPlace(void* field) { SetWord(field, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(SelfRel_Resolve(field, Word(field))))); }
void StoreInPlace(void* field) {
  SetWord(field, SelfRel_Store(field, reinterpret_cast<const void*>(static_cast<uintptr_t>(Word(field)))));
}

// The record's name text whichever form its field holds: a stored value is odd (text is
// 2-aligned, the field 4-aligned), an address even.
const char16_t* NameOf(const LEGACY_MATERIAL* m) {
  uint32_t v = Word(&m->name);
  if (v & 1) return static_cast<const char16_t*>(SelfRel_Resolve(&m->name, v));
  return m->name;
}
// A record without a name hashes to 0, the value that binding reads as no reference.
uint32_t NameHash(const LEGACY_MATERIAL* m) {
  const char16_t* name = NameOf(m);
  return name ? Hash_Wide(name) : 0;
}

}  // namespace

void LegacyMaterial_InitModule() {
  if (s_module.useCount++ > 0) return;
  Texture_InitModule();
  std::memset(s_module.chunks, 0, sizeof(s_module.chunks));
  StateCache_BuildChunksFromIndices(s_module.chunks, STATE_RENDER, kStates, LEGACY_STATE_COUNT, 0);
  s_module.mipBias = 0.0f;
  s_module.defaultTexture = nullptr;
}

void LegacyMaterial_ShutdownModule() {
  // A surplus shutdown is ignored, so the count never drops below zero and the texture module is
  // released once for each first start.
  if (s_module.useCount <= 0) return;
  if (--s_module.useCount > 0) return;
  Texture_ShutdownModule();
}

void LegacyMaterial_InstallModule() {
  Lib_SetModuleHooks(LIB_MODULE_LEGACY_MATERIALS, &LegacyMaterial_InitModule, &LegacyMaterial_ShutdownModule);
}
int32_t LegacyMaterial_GetUseCount() { return s_module.useCount; }
const uint32_t* LegacyMaterial_GetStateChunks() { return s_module.chunks; }

void LegacyMaterial_Bind(LEGACY_MATERIAL* r, uint32_t materialCount, LEGACY_MATERIAL* materials, uint32_t textureCount,
                         TEXTURE_RECORD* textures) {
  // The whole word is replaced unless its top byte is 0xFF: 0x80102030 becomes 0xFFFFFFFF, while
  // 0xFF102030 stays as it is.
  if (r->word36 >> 24 != 0xFF) r->word36 = 0xFFFFFFFFu;
  // Stored filter choices are overwritten here and unbinding does not bring them back.
  // LegacyMaterial_SetFilterQuality therefore has a lasting effect only after binding.
  for (LEGACY_STAGE& s : r->stage) s.sampler = Trilinear(s.sampler);
  ResolveInPlace(&r->name);
  if (r->flags & LEGACYFLAG_BY_NAME) {
    uint32_t next = Word(&r->next);
    // Other records of the block may be bound already or still be in stored form. The search copes
    // with both, so the binding order within a block does not matter.
    r->next = next ? LegacyMaterial_FindByName(next, materialCount, materials) : nullptr;
    for (LEGACY_STAGE& s : r->stage) {
      uint32_t hash = Word(&s.texture);
      TEXTURE_RECORD* found = nullptr;
      // A zero hash means no texture and skips the search. With duplicate hashes the first record
      // wins, and without a match the stage gets null.
      for (uint32_t i = 0; hash && i < textureCount && !found; ++i) {
        if (textures[i].nameHash == hash) found = &textures[i];
      }
      s.texture = found;
    }
  } else {
    ResolveInPlace(&r->next);
    for (LEGACY_STAGE& s : r->stage) ResolveInPlace(&s.texture);
  }
}

// The reverse of binding for every reference, so that a block unbound and bound again holds
// the same addresses (names go back to their hashes in records that refer by name).
void LegacyMaterial_Unbind(LEGACY_MATERIAL* r) {
  if (r->flags & LEGACYFLAG_BY_NAME) {
    // The next material and the textures are read here, so they must still be in memory. A name
    // that found no match was bound as null and goes back as 0, not as its former hash.
    SetWord(&r->next, r->next ? NameHash(r->next) : 0);
    for (LEGACY_STAGE& s : r->stage) SetWord(&s.texture, s.texture ? s.texture->nameHash : 0);
  } else {
    StoreInPlace(&r->next);
    for (LEGACY_STAGE& s : r->stage) StoreInPlace(&s.texture);
  }
  StoreInPlace(&r->name);
}

void LegacyMaterial_Copy(const LEGACY_MATERIAL* source, LEGACY_MATERIAL* destination, uint32_t sourceIndex,
                         uint32_t recordCount) {
  std::memmove(destination, source, sizeof(LEGACY_MATERIAL));
  // Here next is used as an address, so the source must be bound. A next inside the source block
  // moves along with the copy: copying A[2], whose next is A[5], to B[2] makes the new next B[5].
  // A next outside the block is kept, as are the name and texture pointers, which both records
  // then share.
  const LEGACY_MATERIAL* first = source - sourceIndex;
  const LEGACY_MATERIAL* next = source->next;
  if (next && sourceIndex < recordCount && next >= first && next < first + recordCount)
    destination->next = const_cast<LEGACY_MATERIAL*>(next) + (destination - source);
}

LEGACY_MATERIAL* LegacyMaterial_FindByName(uint32_t nameHash, uint32_t count, LEGACY_MATERIAL* records) {
  for (uint32_t i = 0; i < count; ++i) {
    // Unnamed records are skipped, so a hash of 0 cannot match one of them. Of several equal names
    // the lowest index is returned.
    if (NameOf(&records[i]) && NameHash(&records[i]) == nameHash) return &records[i];
  }
  return nullptr;
}

// Overwrites the whole record, so its name, next and texture references become null and its flags
// 0.
void LegacyMaterial_SetDefaults(LEGACY_MATERIAL* r) { std::memcpy(r, &s_default, sizeof(*r)); }
const LEGACY_MATERIAL* LegacyMaterial_GetDefault() { return &s_default; }

void LegacyMaterial_SetFilterQuality(LEGACY_MATERIAL* r, uint32_t stage, uint32_t quality) {
  if (stage >= LEGACY_STAGES) return;
  uint32_t mag = LEGACY_TEXF_LINEAR, min = LEGACY_TEXF_LINEAR, mip = LEGACY_TEXF_LINEAR;
  if (quality == 0) {
    mag = min = mip = LEGACY_TEXF_POINT;
  } else if (quality == 1) {
    mip = LEGACY_TEXF_POINT;
  }
  uint32_t& w = r->stage[stage].sampler;
  // Only the filter bits change. Starting from 0x49000000, quality 1 gives 0x29000000, since only
  // the mip field drops from 2 to 1.
  w = (w & ~uint32_t(LEGACYSAMP_FILTER_MASK)) | (mag << LEGACYSAMP_MAG_SHIFT) | (min << LEGACYSAMP_MIN_SHIFT) |
      (mip << LEGACYSAMP_MIP_SHIFT);
}

void LegacyMaterial_SetMipBias(float value) { s_module.mipBias = value; }
float LegacyMaterial_GetMipBias() { return s_module.mipBias; }
void LegacyMaterial_SetDefaultTexture(TEXTURE_RECORD* texture) { s_module.defaultTexture = texture; }
TEXTURE_RECORD* LegacyMaterial_GetDefaultTexture() { return s_module.defaultTexture; }
