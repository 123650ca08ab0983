// The small helpers the whole game calls instead of writing the same line in place: float to
// integer, minimum and maximum, absolute value, angles, word copies and fills, 4-float vectors
// and 4x4 matrices, name-hash and string-buffer wrappers, and model and primitive shortcuts.
//
// Game logic, statistics and animation depend on these bit for bit: every float result is
// rounded to single precision on return, and every comparison with a NaN takes the branch
// written here. Where the engine already has the operation with the same rule, the name is the
// engine's (Math_FloatToInt, Math_MaxFloat, Mem_CopyWords, Mem_FillWords, Mem_FillPairs,
// Model_ResetNodeMatrices, Model_SetAnimTime, Model_UpdateSkins).
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"
#include "core/memops.h"
#include "core/strbuf.h"
#include "gfx/cmdplay.h"
#include "gfx/model.h"
#include "gfx/prim.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/view.h"
#include "common/code/animation/mathutil.h"
#include "common/code/txt/texthandle.h"

// ---- Numbers ----

// Truncation, then one lower for a negative value that had a fraction. NaN and values outside
// the 32-bit range stay 0x80000000 (a low value must not step past it to 0x7FFFFFFF).
inline int32_t Math_FloorToInt(float x)
{
  const int32_t t = Math_FloatToInt(x);
  if (t == INT32_MIN) return t;
  return (x < 0.0f && static_cast<float>(t) != x) ? t - 1 : t;
}

// -0.0 and NaN come back unchanged.
inline float Math_AbsFloat(float x) { return x < 0.0f ? -x : x; }

// Single-precision pi / 32768 held in double precision (not the exact pi / 32768): the product is
// formed in double precision and rounded once.
constexpr double MATH_ANGLE16_TO_RADIANS = 9.58738019107841e-05;
inline float Math_Angle16ToRadians(ANGLE16 a)
{
  return static_cast<float>(static_cast<double>(a) * MATH_ANGLE16_TO_RADIANS);
}

inline float Math_IntTimesFloat(int32_t n, float x) { return static_cast<float>(n) * x; }

// ---- Memory (byte counts are positive multiples of the step; ascending order) ----

inline uint32_t* Mem_CopyWordsU(uint32_t* dst, const uint32_t* src, uint32_t n)
{
  return static_cast<uint32_t*>(Mem_CopyWords(dst, src, n));
}

// ---- Vectors and matrices ----

inline VECTOR4* Math_Vec4Zero(VECTOR4* v)
{
  v->x = v->y = v->z = v->w = 0.0f;
  return v;
}

inline VECTOR4* Math_Vec4Set(VECTOR4* v, float x, float y, float z, float w)
{
  v->x = x;
  v->y = y;
  v->z = z;
  v->w = w;
  return v;
}

inline VECTOR4* Math_Vec4Scale(VECTOR4* out, const VECTOR4* v, float s)
{
  out->x = v->x * s;
  out->y = v->y * s;
  out->z = v->z * s;
  out->w = v->w * s;
  return out;
}

inline MATRIX4* Math_MatSetIdentity(MATRIX4* m)
{
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 4; ++c) m->m[r][c] = r == c ? 1.0f : 0.0f;
  return m;
}

inline void Math_SetIdentityMatrices(MATRIX4* m, uint32_t count)
{
  for (uint32_t i = 0; i < count; ++i) Math_MatSetIdentity(&m[i]);
}

inline MATRIX4* Math_MatAddTranslation(MATRIX4* m, float x, float y, float z)
{
  m->m[3][0] += x;
  m->m[3][1] += y;
  m->m[3][2] += z;
  return m;
}

// The view's eight volume words (left, top, near, 0, right, bottom, far, orthographic) and its
// eight viewport words.
inline float* View_GetVolume(const CAMERA_VIEW* view, float* out)
{
  for (int32_t i = 0; i < 8; ++i) out[i] = view->volume[i];
  return out;
}

inline float* View_GetViewport(const CAMERA_VIEW* view, float* out)
{
  for (int32_t i = 0; i < 8; ++i) out[i] = view->viewport[i];
  return out;
}

// ---- Wrappers ----

inline NAME_HASH* Hash_Make(NAME_HASH* out, uint32_t value)
{
  *out = value;
  return out;
}

inline uint32_t Hash_Get(const NAME_HASH* h) { return *h; }

// A static text handle: the id with bit 0 set. `out` holds nothing yet, so nothing is released.
inline TEXT_HANDLE* TextHandle_FromId(TEXT_HANDLE* out, uint32_t id)
{
  *out = id | 1u;
  return out;
}

// `out` takes the handle (a new reference) without releasing what it held: it holds nothing yet.
inline TEXT_HANDLE* TextHandle_Copy(TEXT_HANDLE* out, const TEXT_HANDLE* handle)
{
  return TextHandle_Assign(out, handle, 0);
}

// The buffer's current text (terminated); null for a narrow buffer.
inline char16_t* StringBuffer_GetText(ZQSTRINGBUFFER* buffer) { return buffer->GetWide(); }

// ---- Primitive batches ----

// A block of 4x4 matrices: `level` in the count bits, flag bit 0 as the packed bit, `count` as
// the stride word.
inline MATRIX_FORMAT* PrimDesc_Init(MATRIX_FORMAT* desc, const float* data, uint32_t level, uint32_t count,
                                    uint32_t flag)
{
  desc->flags = (level << 18) | ((flag & 1u) << 1) | 0x90u;
  desc->registerValue = 1.0f;
  desc->stride = count;
  desc->data = data;
  return desc;
}

// A batch drawn with the built-in primitive material for the texture (plain, cube or volume).
inline void* Prim_BeginForTexture(uint32_t kind, const PRIM_DECLARATION* vertexFormat, TEXTURE_RECORD* texture,
                                  const MATRIX_FORMAT* desc)
{
  PRIM_DESC look{};
  look.texture = texture;
  return Prim_Begin(kind, vertexFormat, Prim_GetMaterial(&look, 0), desc);
}

// The same in the primitive vertex format; with data, one 4x4 block of 64-byte stride over it.
// The batch keeps the block's address until it ends, so the block lives here, not on the stack.
inline void* Prim_BeginForTextureDefault(uint32_t kind, TEXTURE_RECORD* texture, const float* data)
{
  static MATRIX_FORMAT block;
  const MATRIX_FORMAT* desc = nullptr;
  if (data != nullptr) {
    block.flags = 0x40090u;
    block.registerValue = 1.0f;
    block.stride = 64;
    block.data = data;
    desc = &block;
  }
  return Prim_BeginForTexture(kind, Prim_GetVertexDeclaration(), texture, desc);
}

// ---- Model instances ----

inline SKELETON* SceneNode_GetSkeleton(const SCENE_NODE* node) { return node->mesh; }
inline MATRIX4* SceneNode_GetSkin(const SCENE_NODE* node) { return node->boneMatrices; }

inline SCENE_NODE* Model_GetNodes(MODEL_INSTANCE* model)
{
  return static_cast<int32_t>(model->nodeCount) < 1 ? nullptr : model->nodes;
}

inline SCENE_NODE* Model_NextNode(MODEL_INSTANCE* model, SCENE_NODE* node)
{
  SCENE_NODE* nodes = Model_GetNodes(model);
  if (nodes == nullptr || node == nullptr) return nullptr;
  SCENE_NODE* next = node + 1;
  return next < nodes + model->nodeCount ? next : nullptr;
}

// Model_ResetNodeMatrices, Model_SetAnimTime and Model_UpdateSkins are the model module's own.
