// Effects: the shared, compiled part of a material (parameters, texture slots, techniques and
// passes with their shaders and register programs), bound in place from the stored form that
// the content tools write, and registered with the material system. Shader code is shared
// through the shader cache: byte-identical code makes one device shader.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/thread.h"

struct EFFECT;
struct TECHNIQUE;
struct PASS;
struct HostGfxObject;

// Component layout of a stored parameter value (EFFECT_PARAM::format).
enum : uint32_t {
  PARAMFMT_SIZE_MASK = 0xFu,         // element size in bytes: 1, 2, 4 or 8
  PARAMFMT_WIDTH_SHIFT = 4,          // bit width (6 bits; 0 = the whole element)
  PARAMFMT_BITSHIFT_SHIFT = 10,      // bit shift (5 bits)
  PARAMFMT_COLUMN_MAJOR = 1u << 16,
  PARAMFMT_ROWS_SHIFT = 17,          // 3 bits
  PARAMFMT_COLUMNS_SHIFT = 20,       // 3 bits
  PARAMFMT_COUNT_SHIFT = 23,         // 9 bits: array element count
};

// Value types (EFFECT_PARAM::flags bits 9-11) and type-name hashes.
enum : uint32_t {
  PARAMTYPE_FLOAT = 0,
  PARAMTYPE_INT = 1,
  PARAMTYPE_UINT = 2,
  PARAMTYPE_BOOL = 3,
  PARAMTYPE_COLOR = 4,
  PARAMTYPE_ENUM = 5,
  PARAMTYPE_UINT2 = 6,
  PARAMFLAG_INDEX_MASK = 0xFFu,
  PARAMFLAG_KEEP = 0x100u,
  PARAMFLAG_TYPE_SHIFT = 9,
  TYPEHASH_FLOAT = 0xC9A55E95u,
  TYPEHASH_VECTOR4 = 0x0F14FD0Cu,
  TYPEHASH_MATRIX = 0xF83341CFu,
  TYPEHASH_INT = 0x1451DAB1u,
  TYPEHASH_UINT = 0x96B58C11u,
  TYPEHASH_BOOL = 0x55813692u,
  TYPEHASH_COLOR = 0x665648E9u,
  TYPEHASH_ENUM = 0x0EBEAE51u,
  TYPEHASH_UINT2 = 0x73F057DBu,
};

struct EFFECT_PARAM {
  uint32_t nameHash;
  uint8_t component[4];  // byte offsets of the four components inside one element
  uint32_t typeHash;
  uint32_t bindingHash;
  uint16_t flags;
  uint16_t stride;
  uint16_t dataOffset;
  uint16_t linkOffset;
  float scale;
  uint32_t format;
  EFFECT_PARAM* next;  // the same value elsewhere in the effect
  EFFECT* effect;
  uint16_t annotates;  // an annotation: 1 + the index of the parameter it annotates; else 0
  uint16_t reg;  // pass binding: register number or render-state id
};
static_assert(sizeof(void*) == 4, "stored effect records hold 4-byte pointers");
static_assert(sizeof(EFFECT_PARAM) == 44);
static_assert(offsetof(EFFECT_PARAM, flags) == 16);
static_assert(offsetof(EFFECT_PARAM, scale) == 24);
static_assert(offsetof(EFFECT_PARAM, next) == 32);
static_assert(offsetof(EFFECT_PARAM, reg) == 42);

// Texture-settings keys of a slot's key mask.
enum : uint32_t {
  TEXKEY_ENABLE, TEXKEY_WIDTH, TEXKEY_HEIGHT, TEXKEY_DEPTH, TEXKEY_FACES, TEXKEY_MIPS, TEXKEY_SCALE,
  TEXKEY_OFFSET, TEXKEY_BORDERCOLOR, TEXKEY_ISCONSTANTCOLOR, TEXKEY_CONSTANTCOLOR, TEXKEY_COUNT,
};
const char* TextureKey_Name(uint32_t key);  // "ENABLE", ...; null past the last

struct TEXTURE_SLOT {
  uint32_t nameHash;
  uint8_t reserved[9];
  uint8_t keep;  // bit 0
  uint16_t keyMask;
  uint16_t bindingOffset;
  uint16_t samplerOffset;  // 0: none
  uint32_t givenStates;    // bit s: sampler state s is the material's own
  TEXTURE_SLOT* next;      // slots that share the texture
  uint32_t reserved2;
  EFFECT* effect;
};
static_assert(sizeof(TEXTURE_SLOT) == 36);
static_assert(offsetof(TEXTURE_SLOT, keyMask) == 14);
static_assert(offsetof(TEXTURE_SLOT, next) == 24);

struct TECHNIQUE {
  uint32_t nameHash;
  uint32_t reserved;
  uint16_t passBits;  // bits 1-15: pass count
  uint16_t enableOffset;
  PASS* passes;
  EFFECT* effect;
};
static_assert(sizeof(TECHNIQUE) == 20);
inline uint32_t Technique_GetPassCount(const TECHNIQUE* t) { return t->passBits >> 1; }

struct SHADER_CODE {
  SHADER_CODE* next;
  SHADER_CODE* prev;
  uint8_t kind;  // 0 vertex, 1 pixel
  uint8_t pad[3];
  uint32_t length;
  const uint8_t* code;
  HostGfxObject* shader;  // null until created
  uint32_t flags;         // SHADERCODE_RELEASED, SHADERCODE_SHARED
};
static_assert(sizeof(SHADER_CODE) == 28);
// SHADERCODE_SHARED: the shader is another code record's (byte-identical code), held by a
// reference of this record's own; the cache lists it too, so that a device going away reaches it.
enum : uint32_t { SHADERCODE_RELEASED = 0x100u, SHADERCODE_SHARED = 0x200u };

struct SHADER_STAGE {
  uint32_t reserved0[2];
  uint32_t flags;  // bits 2-7 binding count (+24), 8-13 second set (+28), 14-31 input signature
  uint32_t reserved1[2];
  SHADER_CODE* code;
  EFFECT_PARAM* bindings;
  EFFECT_PARAM* bindings2;
};
static_assert(sizeof(SHADER_STAGE) == 32);
static_assert(offsetof(SHADER_STAGE, code) == 20);
inline uint32_t Stage_BindingCount(const SHADER_STAGE* s) { return (s->flags >> 2) & 0x3F; }
inline uint32_t Stage_Binding2Count(const SHADER_STAGE* s) { return (s->flags >> 8) & 0x3F; }
// The part of a vertex stage's flags a command list compares, and its three input-signature
// fields: skinning register base, palette size, registers per bone.
enum : uint32_t { STAGE_SIGNATURE_MASK = 0xFFFFC003u };
inline uint32_t Stage_SkinRegisterBase(const SHADER_STAGE* s) { return (s->flags >> 14) & 0xFF; }
inline uint32_t Stage_SkinPaletteSize(const SHADER_STAGE* s) { return (s->flags >> 22) & 0x7F; }
inline uint32_t Stage_SkinRegistersPerBone(const SHADER_STAGE* s) { return s->flags >> 29; }

// Pass draw kinds.
enum : uint16_t { PASSDRAW_CALLBACK = 8, PASSDRAW_NONE_FIRST = 9, PASSDRAW_NONE_LAST = 11, PASSDRAW_OWN = 12 };

struct PASS {
  uint32_t nameHash;
  uint32_t reserved0;
  uint16_t bindingCount;
  uint16_t dynamicSize;
  uint16_t dynamicOffset;
  uint16_t programLength;
  uint16_t drawKind;
  uint16_t reserved1[2];
  uint16_t instanceOffset;
  uint32_t checksum;
  uint32_t reserved2;
  SHADER_STAGE* vertex;
  SHADER_STAGE* pixel;
  EFFECT_PARAM* bindings;
  const uint8_t* program;  // fixed register program: state-block chunks
  void* reservedPointer;
  const uint32_t* usage;   // register-usage map: state-cache chunk descriptors
  TECHNIQUE* technique;
};
static_assert(sizeof(PASS) == 60);
static_assert(offsetof(PASS, drawKind) == 16);
static_assert(offsetof(PASS, instanceOffset) == 22);
static_assert(offsetof(PASS, checksum) == 24);
static_assert(offsetof(PASS, vertex) == 32);
static_assert(offsetof(PASS, technique) == 56);

enum : uint16_t { EFFECT_STORED = 1, EFFECT_BOUND = 2 };

struct EFFECT {
  uint32_t reserved0[2];
  uint16_t paramCount;
  uint16_t slotCount;
  uint16_t techniqueCount;
  uint16_t dataSize;
  uint16_t reserved1;
  uint16_t state;  // EFFECT_STORED, EFFECT_BOUND
  uint32_t frameTag;
  EFFECT_PARAM* params;
  TEXTURE_SLOT* slots;
  TECHNIQUE* techniques;
  uint32_t* declaration;  // 64-byte element records; word 0 cleared at bind, +16 the elements
  EFFECT* next;
  EFFECT* prev;
};
static_assert(sizeof(EFFECT) == 48);
static_assert(offsetof(EFFECT, frameTag) == 20);
static_assert(offsetof(EFFECT, params) == 24);
static_assert(offsetof(EFFECT, next) == 40);

// Self-relative references: 0 none, else the field's address + v - 1.
void* SelfRel_Resolve(const void* field, uint32_t stored);
uint32_t SelfRel_Store(const void* field, const void* target);

// Checks a stored effect against the block that holds it: every count, array, chain, code and
// data offset must lie inside. 0 and a message when anything points outside.
int32_t Effect_Check(const EFFECT* effect, const void* block, uint32_t blockSize, const char** message);
// The same, claiming in `claims` the bytes of every record of the effect that binding resolves
// in place (arrays, passes, stages, code records), so none lies on another record of the block.
struct STORED_CLAIMS;
int32_t Effect_CheckClaiming(const EFFECT* effect, const void* block, uint32_t blockSize, STORED_CLAIMS* claims,
                             const char** message);
// Binds a stored effect in place (nothing when it is not stored) and registers it; stored data
// goes through Effect_Check first.
void Effect_Bind(EFFECT* effect);
void Effect_Unbind(EFFECT* effect);
// Bytes the effect's arrays, passes and code span (with its header).
uint32_t Effect_GetBlockSize(const EFFECT* effect);
// The program's built-in default effect (the vertex-colour shaders): its first technique's first
// pass stands in for missing shaders.
EFFECT* Effect_GetDefault();

// First record of count records of `stride` bytes whose first word is hash; null when none.
void* Gfx_FindByHash(uint32_t count, const void* records, uint32_t stride, uint32_t hash);

// ---- Material system and shader cache (process-wide, published in the boot block) ----
enum : uint32_t { MATERIAL_SYSTEM_KEY = 0xFB3503B4u, SHADER_CACHE_KEY = 0x74D2BD1Bu };

struct MATERIAL_SYSTEM {
  int32_t initCount;
  int32_t effectCount;
  uint32_t effectBytes;
  EFFECT sentinel;
  THREAD_LOCK lock;
  uint32_t word0;      // 0
  uint32_t wordMinus;  // -1
};
struct SHADER_CACHE {
  SHADER_CODE sentinel;
  int32_t vertexCount;
  int32_t pixelCount;
};

MATERIAL_SYSTEM* MaterialSys_Get();
SHADER_CACHE* ShaderCache_Get();
void MaterialSys_WaitAll();
// Graphics shutdown: one user of the material system fewer (never below 0).
void MaterialSys_Shutdown();
// Creates (or shares) the device shader; 1 when the record has one afterwards.
int32_t Shader_Create(SHADER_CODE* code);
void Shader_Release(SHADER_CODE* code);
void ShaderCache_ReleaseAll();

// ---- Render-state table: engine state ids 0-102 ----
enum : uint32_t {
  MATSTATE_COUNT = 103,
  MATSTATE_FILLMODE = 1,
  MATSTATE_SRCBLEND = 6,
  MATSTATE_DESTBLEND = 7,
  MATSTATE_ALPHABLENDENABLE = 13,
  MATSTATE_COLORWRITEENABLE = 65,
  MATSTATE_BLENDOP = 67,
};
typedef uint32_t (*MATSTATE_GET)(const void* value);
typedef int32_t (*MATSTATE_SET)(void* value, uint32_t v);  // 1 when the value changed
struct MATSTATE_ROW {
  uint32_t kind;  // 8 usable, 0 empty
  uint32_t id;
  uint32_t count;
  MATSTATE_GET get;
  MATSTATE_SET set;
};
const MATSTATE_ROW* MatState_Row(uint32_t id);  // null past the table
