// Materials: a shared EFFECT and a per-material data block of parameter values, texture
// bindings, sampler states, technique switches and pass data. Game code finds parameters, slots,
// techniques and passes by name hash and writes through MATERIAL_PARAM_HANDLE; Material_Apply
// records one apply-pass callback per enabled pass into a command list, then the pass's draw.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gfx/effect.h"

struct COMMAND_LIST;
struct FRAME_SLOT;
struct TEXTURE_RECORD;
struct MATERIAL;

// Records inside a material's data block.
struct PARAM_LINK {
  PARAM_LINK* next;  // circular list of linked parameters; detached: itself or null
  PARAM_LINK* prev;
  EFFECT_PARAM* param;
  uint32_t sourceName;  // names an external source for Material_Resolve
  uint32_t sourceArgument;
  const void* source;
};
static_assert(sizeof(PARAM_LINK) == 24);

struct TEXTURE_BINDING {
  TEXTURE_BINDING* next;  // the texture's list of users
  TEXTURE_BINDING* prev;
  TEXTURE_SLOT* slot;
  uint32_t nameHash;  // the texture's name, or its first word once bound
  TEXTURE_RECORD* texture;
};
static_assert(sizeof(TEXTURE_BINDING) == 20);

// Word s (1-13): sampler state s; 0 the texture layer's word; 14 the texture last filled from.
struct SAMPLER_BLOCK {
  uint32_t word[15];
};
static_assert(sizeof(SAMPLER_BLOCK) == 60);

typedef void (*PASS_DRAW_FN)(COMMAND_LIST* list, MATERIAL* material, uint32_t technique, uint32_t pass);
struct PASS_INSTANCE {
  uint32_t listId;  // 0: the draw context's default list
  uint32_t mask;    // all ones: enabled
  uint32_t primitiveCount;
  PASS_DRAW_FN draw;
};
static_assert(sizeof(PASS_INSTANCE) == 16);

enum : uint32_t {
  MATFLAG_IN_PLACE = 1u << 0,
  MATFLAG_STORED = 1u << 1,
  MATFLAG_RESERVED = 1u << 2,
  MATFLAG_SOURCES = 1u << 3,
  MATFLAG_FIRST_SHIFT = 4,
  MATFLAG_LAST_SHIFT = 12,
};

struct MATERIAL {
  uint32_t nameHash;
  uint32_t reserved;
  uint32_t effectHash;
  uint32_t flags;
  uint32_t changes;
  uint32_t layerMask;
  uint32_t frameTag;
  EFFECT* effect;
  uint8_t* data;
  void* properties;
};
static_assert(sizeof(MATERIAL) == 40);
static_assert(offsetof(MATERIAL, effect) == 28);
static_assert(offsetof(MATERIAL, properties) == 36);

// A parameter, slot, technique or pass of a material; record null when the lookup failed, and
// every operation on such a handle does nothing and returns 0.
struct MATERIAL_PARAM_HANDLE {
  void* record;
  MATERIAL* material;
};

// The 8-byte record an apply-pass callback plays.
struct MATERIAL_APPLY_RECORD {
  const PASS* pass;
  const uint8_t* data;
};
static_assert(sizeof(MATERIAL_APPLY_RECORD) == 8);

// ---- Lookups ----
MATERIAL_PARAM_HANDLE Material_FindParam(MATERIAL* material, uint32_t hash);
MATERIAL_PARAM_HANDLE Material_FindParamByIndex(MATERIAL* material, uint32_t index);
MATERIAL_PARAM_HANDLE Material_FindTextureSlot(MATERIAL* material, uint32_t hash);
MATERIAL_PARAM_HANDLE Material_FindTextureSlotByIndex(MATERIAL* material, uint32_t index);
MATERIAL_PARAM_HANDLE Material_FindTechnique(MATERIAL* material, uint32_t hash);
MATERIAL_PARAM_HANDLE Material_FindTechniqueByIndex(MATERIAL* material, uint32_t index);
MATERIAL_PARAM_HANDLE Material_FindPass(MATERIAL* material, uint32_t techniqueHash, uint32_t passHash);
MATERIAL_PARAM_HANDLE Technique_FindPass(MATERIAL_PARAM_HANDLE technique, uint32_t passHash);
MATERIAL_PARAM_HANDLE Technique_FindPassByIndex(MATERIAL_PARAM_HANDLE technique, uint32_t index);
MATERIAL_PARAM_HANDLE Pass_FindBinding(MATERIAL_PARAM_HANDLE pass, uint32_t hash);
MATERIAL_PARAM_HANDLE Pass_FindBindingByState(MATERIAL_PARAM_HANDLE pass, uint32_t stateId);
MATERIAL_PARAM_HANDLE Pass_FindBindingByIndex(MATERIAL_PARAM_HANDLE pass, uint32_t index);
EFFECT_PARAM* Effect_FindParamByBinding(const EFFECT* effect, uint32_t bindingIndex, uint32_t bindingHash);
MATERIAL_PARAM_HANDLE Material_GetCurrentTechnique(MATERIAL* material);
int32_t Material_HasParam(MATERIAL* material, uint32_t hash);
int32_t Material_HasTextureSlot(MATERIAL* material, uint32_t hash);
int32_t Material_HasTechnique(MATERIAL* material, uint32_t hash);
// The parameter of that name in the material's effect into *out; 1 when found.
int32_t Material_FindParamEntry(MATERIAL* material, MATERIAL_PARAM_HANDLE* out, uint32_t hash);
// The annotation of that name the parameter carries into *out (addressing its 32-bit value in the
// material's data); 1 when it carries one.
int32_t MaterialParam_FindAnnotation(MATERIAL_PARAM_HANDLE param, MATERIAL_PARAM_HANDLE* out, uint32_t hash);
// After its switch parameters were written: every pass named like a parameter of the material is
// enabled while that parameter's first word is non-zero and disabled while it is 0; passes named
// like no parameter keep their state.
void Material_RefreshSwitches(MATERIAL* material);

// ---- Value conversion ----
// The type-name hash of a described value, and 1 float 4-vector / 2 packed-colour 4-vector / 0.
uint32_t Param_TypeNameHash(uint32_t type, uint32_t rows, float scale, uint32_t columns);
uint32_t Param_ShapeClass(uint32_t type, uint32_t rows, uint32_t columns);
// Converts count elements from a described source into a described destination.
void Param_Convert(const EFFECT_PARAM* sourceDesc, const void* source, const EFFECT_PARAM* destDesc, void* dest,
                   uint32_t count);
// The same into a parameter and every record of its chain inside a data block, from element
// `first`; returns 1 when anything was written.
int32_t Param_ConvertChain(const EFFECT_PARAM* sourceDesc, const void* source, const EFFECT_PARAM* param,
                           uint8_t* data, uint32_t first, uint32_t count);
uint32_t Param_GetElementCount(const EFFECT_PARAM* param);
// Caller-side templates.
enum PARAM_TEMPLATE : int32_t {
  PARAMTPL_FLOAT1, PARAMTPL_FLOAT2, PARAMTPL_FLOAT3, PARAMTPL_VECTOR4, PARAMTPL_COLOR_BYTES, PARAMTPL_MATRIX,
  PARAMTPL_UINT, PARAMTPL_INT, PARAMTPL_BOOL, PARAMTPL_COUNT,
};
const EFFECT_PARAM* Param_Template(int32_t which);
const EFFECT_PARAM* Param_FloatTemplate(uint32_t n);  // 1-4; 0 = vector4

// ---- Values through a handle (1 when written) ----
int32_t MaterialParam_Set(MATERIAL_PARAM_HANDLE h, const float* values, uint32_t n);
int32_t MaterialParam_SetArray(MATERIAL_PARAM_HANDLE h, uint32_t first, uint32_t count, const float* values, uint32_t n);
int32_t MaterialParam_SetVec3(MATERIAL_PARAM_HANDLE h, float x, float y, float z);
int32_t MaterialParam_SetVec4(MATERIAL_PARAM_HANDLE h, float x, float y, float z, float w);
int32_t MaterialParam_SetInt(MATERIAL_PARAM_HANDLE h, int32_t value);
int32_t MaterialParam_SetBool(MATERIAL_PARAM_HANDLE h, int32_t value);
int32_t MaterialParam_SetMatrix(MATERIAL_PARAM_HANDLE h, const float* sixteen);
int32_t MaterialParam_SetColor(MATERIAL_PARAM_HANDLE h, uint32_t argb);
int32_t MaterialParam_SetRaw(MATERIAL_PARAM_HANDLE h, uint32_t first, uint32_t count, const void* source,
                             const EFFECT_PARAM* sourceDesc);
int32_t MaterialParam_GetFloats(MATERIAL_PARAM_HANDLE h, float* out, uint32_t n);
int32_t MaterialParam_GetInt(MATERIAL_PARAM_HANDLE h, int32_t* out);
int32_t MaterialParam_GetBool(MATERIAL_PARAM_HANDLE h, int32_t* out);
int32_t MaterialParam_GetMatrix(MATERIAL_PARAM_HANDLE h, float* sixteen);
uint32_t MaterialParam_Get(MATERIAL_PARAM_HANDLE h);  // packed A8R8G8B8
int32_t MaterialParam_GetRaw(MATERIAL_PARAM_HANDLE h, uint32_t first, uint32_t count, void* dest,
                             const EFFECT_PARAM* destDesc);

// ---- Values by name ----
int32_t Material_SetFloat(MATERIAL* m, uint32_t hash, float value);
int32_t Material_SetFloat2(MATERIAL* m, uint32_t hash, float x, float y);
int32_t Material_SetFloat3(MATERIAL* m, uint32_t hash, float x, float y, float z);
int32_t Material_SetVector(MATERIAL* m, uint32_t hash, const float* four);
int32_t Material_SetColor(MATERIAL* m, uint32_t hash, uint32_t argb);
int32_t Material_SetInt(MATERIAL* m, uint32_t hash, int32_t value);
int32_t Material_SetBool(MATERIAL* m, uint32_t hash, int32_t value);
int32_t Material_SetFloatArray(MATERIAL* m, const float* source, uint32_t hash, uint32_t first, uint32_t count);
int32_t Material_SetVectorArray(MATERIAL* m, const float* source, uint32_t hash, uint32_t first, uint32_t count);
int32_t Material_SetIntArray(MATERIAL* m, const int32_t* source, uint32_t hash, uint32_t first, uint32_t count);
int32_t Material_SetBoolArray(MATERIAL* m, const int32_t* source, uint32_t hash, uint32_t first, uint32_t count);
int32_t Material_SetMatrixArray(MATERIAL* m, const float* source, uint32_t hash, uint32_t first, uint32_t count);
int32_t Material_SetColorArray(MATERIAL* m, const uint32_t* source, uint32_t hash, uint32_t first, uint32_t count);

// ---- External sources and link lists ----
int32_t MaterialParam_SetSource(MATERIAL_PARAM_HANDLE h, const void* source);
int32_t Material_SetParamSource(MATERIAL* m, const void* source, uint32_t hash);
const void* MaterialParam_GetSource(MATERIAL_PARAM_HANDLE h);
int32_t MaterialParam_Link(MATERIAL_PARAM_HANDLE h, PARAM_LINK* list);
int32_t Material_LinkParam(MATERIAL* m, PARAM_LINK* list, uint32_t hash);
void ParamList_Init(PARAM_LINK* list);  // an empty list head
void ParamLink_DetachAll(PARAM_LINK* list);
int32_t ParamList_SetFloats(PARAM_LINK* list, const float* values, uint32_t n);
int32_t ParamList_SetInt(PARAM_LINK* list, int32_t value);
int32_t ParamList_SetBool(PARAM_LINK* list, int32_t value);
int32_t ParamList_SetMatrix(PARAM_LINK* list, const float* sixteen);
int32_t ParamList_SetColor(PARAM_LINK* list, uint32_t argb);
int32_t ParamList_GetFloats(const PARAM_LINK* list, float* out, uint32_t n);
int32_t ParamList_GetInt(const PARAM_LINK* list, int32_t* out);
int32_t ParamList_GetBool(const PARAM_LINK* list, int32_t* out);
int32_t ParamList_GetMatrix(const PARAM_LINK* list, float* sixteen);
int32_t ParamList_GetColor(const PARAM_LINK* list, uint32_t* argb);  // packed A8R8G8B8
// Array forms: elements first .. first + count - 1 (clamped to each parameter's element count).
int32_t ParamList_SetFloatsArray(PARAM_LINK* list, uint32_t first, uint32_t count, const float* values, uint32_t n);
int32_t ParamList_SetIntArray(PARAM_LINK* list, uint32_t first, uint32_t count, const int32_t* values);
int32_t ParamList_SetBoolArray(PARAM_LINK* list, uint32_t first, uint32_t count, const int32_t* values);
int32_t ParamList_SetMatrixArray(PARAM_LINK* list, uint32_t first, uint32_t count, const float* values);
int32_t ParamList_SetColorArray(PARAM_LINK* list, uint32_t first, uint32_t count, const uint32_t* values);
int32_t ParamList_GetFloatsArray(const PARAM_LINK* list, uint32_t first, uint32_t count, float* out, uint32_t n);
int32_t ParamList_GetIntArray(const PARAM_LINK* list, uint32_t first, uint32_t count, int32_t* out);
int32_t ParamList_GetBoolArray(const PARAM_LINK* list, uint32_t first, uint32_t count, int32_t* out);
int32_t ParamList_GetMatrixArray(const PARAM_LINK* list, uint32_t first, uint32_t count, float* out);
int32_t ParamList_GetColorArray(const PARAM_LINK* list, uint32_t first, uint32_t count, uint32_t* out);
void Material_UpdateSourceFlag(MATERIAL* m);

// ---- Texture slots ----
int32_t Material_BindTexture(MATERIAL* m, TEXTURE_RECORD* texture, uint32_t slotHash);
int32_t MaterialSlot_BindTexture(MATERIAL_PARAM_HANDLE slot, TEXTURE_RECORD* texture);
TEXTURE_RECORD* MaterialSlot_GetTexture(MATERIAL_PARAM_HANDLE slot);
int32_t Material_SetTextureName(MATERIAL* m, uint32_t slotHash, uint32_t textureHash);
// Sampler states 0-13 of the slot's block (0 without block).
uint32_t MaterialSlot_GetSamplerState(MATERIAL_PARAM_HANDLE slot, uint32_t state);
int32_t Material_SetSamplerState(MATERIAL_PARAM_HANDLE slot, uint32_t state, uint32_t value);
int32_t Material_SetSlotSamplerState(MATERIAL* m, uint32_t slotHash, uint32_t state, uint32_t value);
int32_t Material_SetBorderColorFloats(MATERIAL_PARAM_HANDLE slot, const float* four);

// Address mode of axis 0-2 (axis 3 answers 1), border colour as four floats (/ 255).
uint32_t MaterialSlot_GetAddress(MATERIAL_PARAM_HANDLE slot, uint32_t axis);
void MaterialSlot_GetBorderColorFloats(MATERIAL_PARAM_HANDLE slot, float* four);
uint32_t MaterialSlot_GetWord0(MATERIAL_PARAM_HANDLE slot);
uint32_t MaterialSlot_GetMaxMipLevel(MATERIAL_PARAM_HANDLE slot);
uint32_t MaterialSlot_GetMaxAnisotropy(MATERIAL_PARAM_HANDLE slot);
uint32_t MaterialSlot_GetMinFilter(MATERIAL_PARAM_HANDLE slot);
uint32_t MaterialSlot_GetMagFilter(MATERIAL_PARAM_HANDLE slot);
uint32_t MaterialSlot_GetMipFilter(MATERIAL_PARAM_HANDLE slot);
float MaterialSlot_GetMipLodBias(MATERIAL_PARAM_HANDLE slot);
uint32_t MaterialSlot_GetBorderColor(MATERIAL_PARAM_HANDLE slot);  // packed
// Setter wrappers: address of axis 0-2 (axis 3 does nothing), word 0, the LOD bias as a float.
int32_t MaterialSlot_SetAddress(MATERIAL_PARAM_HANDLE slot, uint32_t axis, uint32_t mode);
int32_t MaterialSlot_SetWord0(MATERIAL_PARAM_HANDLE slot, uint32_t value);
int32_t MaterialSlot_SetMipLodBias(MATERIAL_PARAM_HANDLE slot, float bias);
// The same setters on every slot of a material, in order; 1 when any slot took the value.
int32_t Material_SetAllSamplerState(MATERIAL* m, uint32_t state, uint32_t value);
int32_t Material_SetAllAddress(MATERIAL* m, uint32_t axis, uint32_t mode);
int32_t Material_SetAllMipLodBias(MATERIAL* m, float bias);
int32_t Material_SetAllBorderColorFloats(MATERIAL* m, const float* four);
int32_t Material_SetAllFilters(MATERIAL* m, uint32_t mag, uint32_t min, uint32_t mip);
// Only for slots whose material gives all three filter states: sets them on the slot and its
// chain, then rebinds the bound texture when anything changed.
int32_t Material_SetFilters(MATERIAL_PARAM_HANDLE slot, uint32_t mag, uint32_t min, uint32_t mip);
int32_t Material_CopySlotStates(MATERIAL_PARAM_HANDLE destination, MATERIAL_PARAM_HANDLE source,
                                int32_t skipGivenByDestination, int32_t skipGivenBySource);

// ---- Techniques and passes ----
void Material_SelectTechnique(MATERIAL* m, uint32_t hash);
void Material_SelectTechniqueIndex(MATERIAL* m, uint32_t index);
int32_t Technique_EnablePass(MATERIAL_PARAM_HANDLE technique, uint32_t index);
int32_t Technique_EnablePassByHash(MATERIAL_PARAM_HANDLE technique, uint32_t hash);
void Material_SelectTechniqueAndPass(MATERIAL* m, uint32_t technique, uint32_t pass);
void Material_SelectTechniqueAndPassByHash(MATERIAL* m, uint32_t technique, uint32_t pass);
void Material_ComputeRange(MATERIAL* m);
uint32_t Material_GetFirstTechnique(const MATERIAL* m);
uint32_t Material_GetLastTechnique(const MATERIAL* m);

// ---- Render states (engine ids 0-102) ----
int32_t Material_SetState(MATERIAL* m, uint32_t id, uint32_t value);
int32_t Pass_SetState(MATERIAL_PARAM_HANDLE pass, uint32_t id, uint32_t value);
uint32_t Pass_GetState(MATERIAL_PARAM_HANDLE pass, uint32_t id, int32_t* found);
int32_t Material_SetColorWrite(MATERIAL* m, uint32_t channel, int32_t on);
enum : int32_t { BLEND_OPAQUE = 0, BLEND_ALPHA = 1, BLEND_ADDITIVE = 2, BLEND_SUBTRACTIVE = 3 };
int32_t Material_SetBlendMode(MATERIAL* m, int32_t mode);

// ---- Life cycle ----
void Material_Init(MATERIAL* m, uint32_t nameHash, uint32_t effectHash, EFFECT* effect, void* data,
                   void* properties);
// Stored form to bound form in place. The checked form refuses a record whose references, data
// block or effect lie outside the block, reporting why.
void Material_Bind(MATERIAL* m);
// The checks alone (nothing changes): 1 for a sound stored record or one not in stored form.
int32_t Material_Check(const MATERIAL* m, const void* block, uint32_t blockSize, const char** message);
int32_t Material_BindChecked(MATERIAL* m, const void* block, uint32_t blockSize, const char** message);
void Material_Unbind(MATERIAL* m);
typedef void* (*MATERIAL_RESOLVER)(void* user, uint32_t type, uint32_t name, uint32_t argument);
void Material_Resolve(MATERIAL* m, MATERIAL_RESOLVER resolver, void* user);
void Material_Release(MATERIAL* m);
// The property-table entry of that name, null without table or entry.
void* Material_FindProperty(MATERIAL* m, uint32_t hash);
// Copies the source's link into the destination's and converts its values across.
int32_t MaterialParam_Share(MATERIAL_PARAM_HANDLE destination, MATERIAL_PARAM_HANDLE source);
void Material_CopyValues(MATERIAL* destination, MATERIAL* source, int32_t parameters, int32_t slots,
                         int32_t techniques, int32_t honourKeepOnDestination, int32_t honourKeepOnSource);
// A copy of the record over a new data block (the effect's data size), linked like the source.
void Material_Clone(const MATERIAL* source, MATERIAL* destination, void* data);
// A stored record moved from oldBase to newBase keeps its self-relative targets.
void Material_Rebase(MATERIAL* record, const void* oldBase, const void* newBase);

// Draw callback of passes with draw kind 8: (list, technique index, pass index, user data).
typedef void (*MATERIAL_DRAW_FN)(COMMAND_LIST* list, uint32_t technique, uint32_t pass, void* user);
void Material_Apply(MATERIAL* m, FRAME_SLOT* context, MATERIAL_DRAW_FN draw, void* user);
// Records one pass's apply callback into a list without any draw.
void Pass_Record(COMMAND_LIST* list, MATERIAL_PARAM_HANDLE pass, MATERIAL* m);
// The apply-pass callback (argument: a MATERIAL_APPLY_RECORD), run when the list plays.
void Material_ApplyPass(uint32_t record);

// ---- Accessors ----
inline uint32_t Material_GetLayerMask(const MATERIAL* m) { return m->layerMask; }
inline void Material_SetLayerMask(MATERIAL* m, uint32_t mask) { m->layerMask = mask; }
inline uint32_t Material_GetChanges(const MATERIAL* m) { return m->changes; }
inline void Material_AddChanges(MATERIAL* m, uint32_t n) { m->changes += n; }
inline MATERIAL_PARAM_HANDLE MaterialHandle_None(MATERIAL* m) { return MATERIAL_PARAM_HANDLE{nullptr, m}; }
inline PASS_INSTANCE* Pass_GetInstance(const MATERIAL* m, const PASS* p) {
  return p->instanceOffset ? reinterpret_cast<PASS_INSTANCE*>(m->data + p->instanceOffset) : nullptr;
}
inline uint32_t* Technique_GetEnableWord(const MATERIAL* m, const TECHNIQUE* t) {
  return t->enableOffset ? reinterpret_cast<uint32_t*>(m->data + t->enableOffset) : nullptr;
}
