// Vertex elements: usage names, choosing packed formats and their declaration types.
#include <cstdio>
#include <cstring>

#include "core/hash.h"
#include "core/maths.h"
#include "gfx/elemformat.h"

namespace {

// The order matters: the constants below pick entries by position, and it matches Direct3D 9's
// D3DDECLUSAGE numbering. ElementFormat_IsValidVertexUsage searches the whole table.
constexpr uint32_t kUsageHashes[14] = {
    Hash_NarrowConst("POSITION"),  Hash_NarrowConst("BLENDWEIGHT"), Hash_NarrowConst("BLENDINDICES"),
    Hash_NarrowConst("NORMAL"),    Hash_NarrowConst("PSIZE"),       Hash_NarrowConst("TEXCOORD"),
    Hash_NarrowConst("TANGENT"),   Hash_NarrowConst("BINORMAL"),    Hash_NarrowConst("TESSFACTOR"),
    Hash_NarrowConst("POSITIONT"), Hash_NarrowConst("COLOR"),       Hash_NarrowConst("FOG"),
    Hash_NarrowConst("DEPTH"),     Hash_NarrowConst("SAMPLE"),
};
// Ties the literal hashes in the header to the names hashed here, and pins positions 0, 5 and 10
// of the table. The other indexed entries have no such check, so reordering needs care.
static_assert(kUsageHashes[0] == USAGE_POSITION && kUsageHashes[10] == USAGE_COLOR &&
              kUsageHashes[5] == USAGE_TEXCOORD);
constexpr uint32_t kBlendWeight = kUsageHashes[1];
constexpr uint32_t kBlendIndices = kUsageHashes[2];
constexpr uint32_t kNormal = kUsageHashes[3];
constexpr uint32_t kTangent = kUsageHashes[6];
constexpr uint32_t kBinormal = kUsageHashes[7];
// Must equal what ElementFormat_MakeVertex gets by appending "0" to the POSITION hash, because
// ElementFormat_SetVertexScaleBias recognises the element by this value.
constexpr uint32_t kPosition0 = 0x46E6CB71u;  // hash of "POSITION0"

// Declaration type holding an engine format: normalised, not normalised.
struct DeclPair {
  uint32_t norm;
  uint32_t raw;
};

// Several packed formats share one declaration type, so the mapping cannot be reversed exactly.
// Where both members are equal, the caller's normalised flag makes no difference. Unlisted values
// fall back to four floats.
DeclPair DeclForEngine(uint32_t f)
{
  const DeclPair F1{VERTEX_FLOAT1, VERTEX_FLOAT1}, F2{VERTEX_FLOAT2, VERTEX_FLOAT2},
      F3{VERTEX_FLOAT3, VERTEX_FLOAT3}, F4{VERTEX_FLOAT4, VERTEX_FLOAT4};
  const DeclPair UB{VERTEX_UBYTE4N, VERTEX_UBYTE4}, S2{VERTEX_SHORT2N, VERTEX_SHORT2},
      S4{VERTEX_SHORT4N, VERTEX_SHORT4};
  switch (f) {
    case 0: case 1: case 2: case 4: return F4;
    case 3: return {VERTEX_D3DCOLOR, VERTEX_D3DCOLOR};
    case 5: case 6: case 7: case 8: return UB;
    case 9: case 10: case 17: case 18: case 40: return S2;
    case 11: case 12: case 19: case 20: case 38: case 42: case 44: case 46: case 47: case 48:
    case 57: case 58: case 59: case 60: case 65: case 66: case 67: case 68:
    case 73: case 74: case 75: case 76:
      return S4;
    // The declaration types have no unnormalised unsigned 16-bit form, so the raw side widens to
    // floats: 13 to 16 become one to four floats. Formats 69 to 72 follow the same pattern.
    case 13: return {VERTEX_USHORT2N, VERTEX_FLOAT1};
    case 14: return {VERTEX_USHORT2N, VERTEX_FLOAT2};
    case 15: return {VERTEX_USHORT4N, VERTEX_FLOAT3};
    case 16: return {VERTEX_USHORT4N, VERTEX_FLOAT4};
    case 21: case 25: case 33: return F1;
    case 22: case 26: case 34: return F2;
    case 23: case 27: case 35: case 49: case 50: case 51: case 52: case 77: case 78: case 79:
    case 82: case 83: case 84:
      return F3;
    case 24: case 28: case 36: case 80: case 81: case 85: case 86: return F4;
    // Half floats are declared only in twos and fours, so one component (29) takes the two-wide
    // type and three (31) the four-wide one.
    case 29: case 30: return {VERTEX_FLOAT16_2, VERTEX_FLOAT16_2};
    case 31: case 32: return {VERTEX_FLOAT16_4, VERTEX_FLOAT16_4};
    case 37: case 39: case 41: case 43: case 45: case 53: case 54: case 55: case 56:
    case 61: case 62: case 63: case 64:
      return UB;
    case 69: case 70: case 71: return {VERTEX_USHORT4N, VERTEX_FLOAT3};
    case 72: return {VERTEX_USHORT4N, VERTEX_FLOAT4};
    default: return F4;
  }
}

}  // namespace

uint32_t ElementFormat_ChooseVertexFormat(uint32_t n, int32_t* normalised, uint32_t choice,
                                          uint32_t usageHash, uint32_t usageIndex)
{
  // The caller's count is kept because 0 means four components only for the packed cases; the
  // float cases below pick their default by usage.
  const uint32_t given = n;
  if (n == 0) n = 4;
  // These usages override the choice. One or two components give 17 or 18, any other count gives
  // 48, all normalised.
  if (choice == 4 || usageHash == kNormal || usageHash == kTangent || usageHash == kBinormal) {
    *normalised = 1;
    return n == 1 ? 17 : n == 2 ? 18 : 48;
  }
  const uint32_t bytes = n > 4 ? 4 : n;
  // Blend indices must read back as whole numbers, so normalisation is switched off. Counts 1 to 4
  // give formats 5 to 8, all declared as VERTEX_UBYTE4.
  if (usageHash == kBlendIndices) {
    *normalised = 0;
    return 4 + bytes;
  }
  if (usageHash == kBlendWeight || usageHash == USAGE_COLOR) {
    *normalised = 1;
    return 4 + bytes;
  }
  n = given;
  if (usageHash == USAGE_POSITION) {
    // Positions given as 0 or 4 components are stored as three; for example, choice 1 then yields
    // 32 + 3 = 35, declared as VERTEX_FLOAT3.
    if (n == 0 || n == 4) n = 3;
  } else if (usageHash == USAGE_TEXCOORD) {
    // Texture coordinate sets 0 to 3 keep only a count of 1 or 2 and otherwise use 2. Later sets
    // keep a larger count.
    if (usageIndex < 4) {
      if (n != 1 && n != 2) n = 2;
    } else if (n == 0) {
      n = 2;
    }
  } else if (n == 0) {
    n = 4;
  }
  if (n > 4) n = 4;
  // n is 1 to 4 by now, so the result is 29 to 32 for half floats or 33 to 36 for full floats.
  // *normalised is left as the caller set it.
  return choice == 2 ? 28 + n : 32 + n;
}

void ElementFormat_MakeVertex(ELEMENT_FORMAT* out, uint32_t engineFormat, uint32_t usageHash,
                              uint32_t usageIndex, int32_t normalised, uint32_t componentCount,
                              int32_t keep)
{
  std::memset(out, 0, sizeof(*out));
  out->usageHash = usageHash;
  // The index has one byte here, which is why ElementFormat_IsValidVertexUsage accepts nothing
  // above 255.
  out->flags = (usageIndex & 0xFF) << ELEMENT_FLAG_USAGE_INDEX_SHIFT;
  char digits[12];
  std::snprintf(digits, sizeof(digits), "%u", usageIndex);
  out->usageIndexHash = Hash_NarrowAppend(usageHash, digits);
  // Values 1, 2 and 4 are choices rather than formats. They are resolved first because the call
  // may change the local normalised flag, which both paths below use.
  if (engineFormat == 1 || engineFormat == 2 || engineFormat == 4)
    engineFormat = ElementFormat_ChooseVertexFormat(componentCount, &normalised, engineFormat,
                                                    usageHash, usageIndex);
  if (keep) {
    // Kept as a packed engine format: kind 5, so the layout is read as one.
    out->flags |= ELEMENT_KIND_ENGINE;
    out->code = engineFormat | (normalised ? 0u : static_cast<uint32_t>(ENGINE_FORMAT_NOT_NORMALISED));
    return;
  }
  const DeclPair d = DeclForEngine(engineFormat);
  out->flags |= ELEMENT_KIND_VERTEX;
  out->code = normalised ? d.norm : d.raw;
}

int32_t ElementFormat_IsValidVertexUsage(uint32_t usageIndex, uint32_t usageHash)
{
  if (usageIndex > 255) return 0;
  for (uint32_t h : kUsageHashes)
    if (h == usageHash) return 1;
  return 0;
}

void ElementFormat_SetScaleBias(const float* scale, ELEMENT_FORMAT* element, const float* bias)
{
  for (int i = 0; i < 4; ++i) {
    const float s = scale ? scale[i] : 1.0f;
    element->scale[i] = s;
    element->bias[i] = bias ? bias[i] : 0.0f;
    // A scale within 1e-6 of zero gets reciprocal 0 instead of a huge or infinite value; a scale
    // of 2 gives 0.5.
    element->recipScale[i] = (s > -1e-6f && s < 1e-6f) ? 0.0f : 1.0f / s;
  }
  // With both pointers null, the identity values are still written but the flag keeps its previous
  // state.
  if (scale || bias) element->flags |= ELEMENT_FLAG_SCALE_BIAS;
}

void ElementFormat_SetVertexScaleBias(const float* scale, ELEMENT_FORMAT* element,
                                      const float* bias)
{
  // Only POSITION with index 0 gets the uniform scale below; every other element keeps its
  // per-component values.
  if (element->usageIndexHash != kPosition0) {
    ElementFormat_SetScaleBias(scale, element, bias);
    return;
  }
  float s[4] = {1, 1, 1, 1}, b[4] = {0, 0, 0, 0};
  if (scale) {
    // One factor for x, y and z keeps the proportions of the position. The fourth scale stays 1
    // and the fourth bias 0, whatever the caller passed.
    const float m = Math_Max3(scale[0], scale[1], scale[2]);
    s[0] = s[1] = s[2] = m;
  }
  if (bias) {
    b[0] = bias[0];
    b[1] = bias[1];
    b[2] = bias[2];
  }
  // Null is passed on rather than the local defaults, so that absent inputs do not set the scale
  // and bias flag.
  ElementFormat_SetScaleBias(scale ? s : nullptr, element, bias ? b : nullptr);
}

// Gives a representative format, not always the one the element was made from: 48 declared as
// VERTEX_SHORT4N comes back as 20. Normalisation is not reported, and kinds other than engine and
// vertex give 33.
uint32_t ElementFormat_GetEngineFormat(const ELEMENT_FORMAT* element)
{
  const uint32_t kind = element->flags & ELEMENT_FLAG_KIND_MASK;
  if (kind == ELEMENT_KIND_ENGINE) return element->code & ~ENGINE_FORMAT_NOT_NORMALISED;
  if (kind == ELEMENT_KIND_VERTEX) {
    switch (element->code) {
      case VERTEX_FLOAT1: return 33;
      case VERTEX_FLOAT2: return 34;
      case VERTEX_FLOAT3: return 35;
      case VERTEX_FLOAT4: return 36;
      case VERTEX_D3DCOLOR: return 3;
      case VERTEX_UBYTE4: case VERTEX_UBYTE4N: return 8;
      case VERTEX_SHORT2: case VERTEX_SHORT2N: return 18;
      case VERTEX_SHORT4: case VERTEX_SHORT4N: return 20;
      case VERTEX_USHORT2N: return 14;
      case VERTEX_USHORT4N: return 16;
      case VERTEX_UDEC3: return 47;
      case VERTEX_DEC3N: return 48;
      case VERTEX_FLOAT16_2: return 30;
      case VERTEX_FLOAT16_4: return 32;
      default: break;
    }
  }
  return 33;
}
