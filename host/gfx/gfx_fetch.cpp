// Vertex layouts and vertex fetch: what a rasterizer reads for each vertex of a draw.
#include <cstring>

#include "host/gfx/gfx_local.h"

// Turns the bytes of a draw's vertex and index memory into the four-float inputs a shader takes.
// The layout comes from the bound declaration or, failing that, from the flexible vertex format
// expanded by Gfx_FvfLayout, and elements are matched to inputs by usage and usage index.
// Gfx_PlanFetch does the matching once for a draw and Gfx_FetchPlanned then reads vertex after
// vertex from the plan, while HostGfx_FetchVertex does both for one vertex. Both routes end in
// Decode and must agree: an input with no element, no buffer or too few buffer bytes reads as (0,
// 0, 0, 1).
uint32_t Gfx_DeclTypeSize(uint8_t type) {
  // Indexed by the type's value, so the entries must follow the order of the enum. The assertion
  // below catches a missing entry but not two swapped ones.
  static const uint8_t kSizes[] = {4, 8, 12, 16, 4, 4, 4, 8, 4, 4, 8, 4, 8, 4, 4, 4, 8, 0};
  static_assert(sizeof(kSizes) == HOSTGFX_DECLTYPE_UNUSED + 1, "one size per element type");
  return type < sizeof(kSizes) ? kSizes[type] : 0;
}

// The elements a flexible vertex format stands for, all in stream 0.
uint32_t Gfx_FvfLayout(uint32_t fvf, HostGfxVertexElement* out) {
  // At most 15 elements come out: position, two for blending, normal, point size, two colours and
  // eight texture coordinates. Callers here pass room for 16.
  uint32_t n = 0, offset = 0;
  // Elements are packed without gaps, so the order of the add calls is the memory layout.
  // Position, normal and diffuse colour land at offsets 0, 12 and 24.
  auto add = [&](uint8_t type, uint8_t usage, uint8_t index) {
    out[n++] = HostGfxVertexElement{0, (uint16_t)offset, type, 0, usage, index};
    offset += Gfx_DeclTypeSize(type);
  };
  // These bits hold one number, not separate flags, so they are compared as a whole.
  uint32_t position = fvf & 0xE;
  if (position == HOSTGFX_FVF_XYZ) add(HOSTGFX_DECLTYPE_FLOAT3, HOSTGFX_DECLUSAGE_POSITION, 0);
  else if (position == HOSTGFX_FVF_XYZRHW) add(HOSTGFX_DECLTYPE_FLOAT4, HOSTGFX_DECLUSAGE_POSITIONT, 0);
  else if (position >= 0x6) {
    // Position and 1 to 5 blend weights (the last may carry indices).
    add(HOSTGFX_DECLTYPE_FLOAT3, HOSTGFX_DECLUSAGE_POSITION, 0);
    // 0x6 gives 1 weight, 0xC gives 4 and 0xE gives 5.
    uint32_t weights = (position - 0x4) / 2;
    static const uint8_t kWeightTypes[] = {HOSTGFX_DECLTYPE_FLOAT1, HOSTGFX_DECLTYPE_FLOAT2, HOSTGFX_DECLTYPE_FLOAT3,
                                           HOSTGFX_DECLTYPE_FLOAT4};
    if (weights >= 1 && weights <= 4) add(kWeightTypes[weights - 1], HOSTGFX_DECLUSAGE_BLENDWEIGHT, 0);
    // No element type holds five floats, so the fifth value becomes an element of its own, with
    // the blend-indices usage.
    if (weights == 5) {
      add(HOSTGFX_DECLTYPE_FLOAT4, HOSTGFX_DECLUSAGE_BLENDWEIGHT, 0);
      add(HOSTGFX_DECLTYPE_FLOAT1, HOSTGFX_DECLUSAGE_BLENDINDICES, 0);
    }
  }
  if (fvf & HOSTGFX_FVF_NORMAL) add(HOSTGFX_DECLTYPE_FLOAT3, HOSTGFX_DECLUSAGE_NORMAL, 0);
  if (fvf & 0x20) add(HOSTGFX_DECLTYPE_FLOAT1, HOSTGFX_DECLUSAGE_PSIZE, 0);
  if (fvf & HOSTGFX_FVF_DIFFUSE) add(HOSTGFX_DECLTYPE_D3DCOLOR, HOSTGFX_DECLUSAGE_COLOR, 0);
  if (fvf & HOSTGFX_FVF_SPECULAR) add(HOSTGFX_DECLTYPE_D3DCOLOR, HOSTGFX_DECLUSAGE_COLOR, 1);
  uint32_t texCount = (fvf >> HOSTGFX_FVF_TEXCOUNT_SHIFT) & 15;
  // Code 0 is two floats, so a format that sets no size bits gets ordinary 2D coordinates; a
  // single float is code 3.
  static const uint8_t kTexTypes[4] = {HOSTGFX_DECLTYPE_FLOAT2, HOSTGFX_DECLTYPE_FLOAT3, HOSTGFX_DECLTYPE_FLOAT4,
                                       HOSTGFX_DECLTYPE_FLOAT1};
  // Set i keeps its size code at bit 16 + 2i, so set 7 uses bits 30 and 31. The count field can
  // say up to 15, and stopping at 8 keeps the shift inside the word.
  for (uint32_t i = 0; i < texCount && i < 8; ++i)
    add(kTexTypes[(fvf >> (16 + 2 * i)) & 3], HOSTGFX_DECLUSAGE_TEXCOORD, (uint8_t)i);
  return n;
}

static float S16(const uint8_t* p, int i) {
  int16_t v;
  // Copied rather than read through a cast pointer, because an element may start at an address not
  // aligned for its type.
  std::memcpy(&v, p + 2 * i, 2);
  return (float)v;
}
static float U16(const uint8_t* p, int i) {
  uint16_t v;
  std::memcpy(&v, p + 2 * i, 2);
  return (float)v;
}
static float SignedNorm(float v, float max) {
  float f = v / max;
  // Two's complement has one more negative value than positive: -32768 / 32767 falls just below -1
  // and is clamped.
  return f < -1.0f ? -1.0f : f;
}

// One element widened to four floats.
static void Decode(uint8_t type, const uint8_t* p, HostGfxFloat4* out) {
  // Components the type does not carry keep these defaults, so a FLOAT2 of (3, 4) becomes (3, 4,
  // 0, 1).
  float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  uint32_t w;
  switch (type) {
    case HOSTGFX_DECLTYPE_FLOAT1: std::memcpy(v, p, 4); break;
    case HOSTGFX_DECLTYPE_FLOAT2: std::memcpy(v, p, 8); break;
    case HOSTGFX_DECLTYPE_FLOAT3: std::memcpy(v, p, 12); break;
    case HOSTGFX_DECLTYPE_FLOAT4: std::memcpy(v, p, 16); break;
    case HOSTGFX_DECLTYPE_D3DCOLOR:
      // The colour lies in memory as blue, green, red, alpha; the indices swap it to red first.
      // Bytes 00 00 FF FF give (1, 0, 0, 1).
      v[0] = (float)p[2] / 255.0f, v[1] = (float)p[1] / 255.0f, v[2] = (float)p[0] / 255.0f, v[3] = (float)p[3] / 255.0f;
      break;
    case HOSTGFX_DECLTYPE_UBYTE4:
      for (int i = 0; i < 4; ++i) v[i] = (float)p[i];
      break;
    case HOSTGFX_DECLTYPE_UBYTE4N:
      for (int i = 0; i < 4; ++i) v[i] = (float)p[i] / 255.0f;
      break;
    case HOSTGFX_DECLTYPE_SHORT2: v[0] = S16(p, 0), v[1] = S16(p, 1); break;
    case HOSTGFX_DECLTYPE_SHORT4:
      for (int i = 0; i < 4; ++i) v[i] = S16(p, i);
      break;
    case HOSTGFX_DECLTYPE_SHORT2N: v[0] = SignedNorm(S16(p, 0), 32767.0f), v[1] = SignedNorm(S16(p, 1), 32767.0f); break;
    case HOSTGFX_DECLTYPE_SHORT4N:
      for (int i = 0; i < 4; ++i) v[i] = SignedNorm(S16(p, i), 32767.0f);
      break;
    case HOSTGFX_DECLTYPE_USHORT2N: v[0] = U16(p, 0) / 65535.0f, v[1] = U16(p, 1) / 65535.0f; break;
    case HOSTGFX_DECLTYPE_USHORT4N:
      for (int i = 0; i < 4; ++i) v[i] = U16(p, i) / 65535.0f;
      break;
    case HOSTGFX_DECLTYPE_UDEC3:
      std::memcpy(&w, p, 4);
      v[0] = (float)(w & 1023), v[1] = (float)((w >> 10) & 1023), v[2] = (float)((w >> 20) & 1023);
      break;
    case HOSTGFX_DECLTYPE_DEC3N:
      std::memcpy(&w, p, 4);
      for (int i = 0; i < 3; ++i) {
        int32_t field = (int32_t)((w >> (10 * i)) & 1023);
        // Sign-extends the 10-bit field by hand: 1023 becomes -1, and 512 becomes -512, which
        // SignedNorm clamps to -1.
        if (field >= 512) field -= 1024;
        v[i] = SignedNorm((float)field, 511.0f);
      }
      break;
    case HOSTGFX_DECLTYPE_FLOAT16_2:
      // U16 passes the bits through a float, which holds every 16-bit integer exactly, so the half
      // arrives unchanged.
      for (int i = 0; i < 2; ++i) v[i] = Gfx_HalfToFloat((uint16_t)U16(p, i));
      break;
    case HOSTGFX_DECLTYPE_FLOAT16_4:
      for (int i = 0; i < 4; ++i) v[i] = Gfx_HalfToFloat((uint16_t)U16(p, i));
      break;
  }
  *out = HostGfxFloat4{v[0], v[1], v[2], v[3]};
}

uint32_t Gfx_IndexAt(const uint8_t* data, uint32_t format, uint32_t i) {
  if (format == HOSTGFX_FMT_INDEX16) {
    uint16_t v;
    std::memcpy(&v, data + 2 * (size_t)i, 2);
    return v;
  }
  uint32_t v;
  std::memcpy(&v, data + 4 * (size_t)i, 4);
  return v;
}

uint32_t HostGfx_DrawVertexNumber(HostGfxDevice* device, const HostGfxDrawRecord* draw, uint32_t n) {
  GfxDevice* d = Gfx_Dev(device);
  switch (draw->call) {
    case HOSTGFX_CALL_DrawPrimitive: return draw->startVertex + n;
    case HOSTGFX_CALL_DrawPrimitiveUP: return n;
    case HOSTGFX_CALL_DrawIndexedPrimitive: {
      const GfxIndexBuffer* ib = d->state.indices;
      if (!ib || n >= draw->indexCount) return 0;
      // The sum is made in 64 bits because the base may be negative: base -10 with index 12 is
      // vertex 2.
      return (uint32_t)((int64_t)draw->baseVertexIndex + Gfx_IndexAt(ib->b.bytes.data(), ib->b.desc.format,
                                                                 draw->startIndex + n));
    }
    case HOSTGFX_CALL_DrawIndexedPrimitiveUP:
      if (!draw->indexData || n >= draw->indexCount) return 0;
      return Gfx_IndexAt(static_cast<const uint8_t*>(draw->indexData), draw->indexFormat, n);
    default: return 0;
  }
}

bool Gfx_PlanFetch(const GfxDevice* d, const HostGfxDrawRecord* draw, uint32_t count,
                   const HostGfxShaderSemantic* semantics, GfxFetchPlan* plan) {
  HostGfxVertexElement fvfElements[16];
  const HostGfxVertexElement* elements;
  uint32_t elementCount;
  // Inputs past GFX_FETCH_INPUTS are left out of the plan, and Gfx_FetchPlanned writes only
  // plan->count outputs.
  plan->count = count < GFX_FETCH_INPUTS ? count : GFX_FETCH_INPUTS;
  for (uint32_t i = 0; i < plan->count; ++i) plan->inputs[i] = GfxFetchPlan::Input{};
  // A declaration wins over the vertex format; with neither there is no layout and the fetch
  // fails.
  if (d->state.declaration) {
    elements = d->state.declaration->elements.data();
    elementCount = (uint32_t)d->state.declaration->elements.size() - 1;
  } else if (d->state.fvf) {
    elements = fvfElements;
    elementCount = Gfx_FvfLayout(d->state.fvf, fvfElements);
  } else {
    return false;
  }
  const bool user = draw->call == HOSTGFX_CALL_DrawPrimitiveUP || draw->call == HOSTGFX_CALL_DrawIndexedPrimitiveUP;
  for (uint32_t i = 0; i < plan->count; ++i) {
    GfxFetchPlan::Input& in = plan->inputs[i];
    for (uint32_t e = 0; e < elementCount; ++e) {
      const HostGfxVertexElement& el = elements[e];
      if (el.usage != semantics[i].usage || el.usageIndex != semantics[i].usageIndex) continue;
      in.type = el.type;
      in.typeSize = Gfx_DeclTypeSize(el.type);
      if (user) {
        // The draw's own memory stands for stream 0 only. The first matching element decides, so
        // leaving the loop here keeps the input absent.
        if (el.stream != 0) break;
        in.present = in.user = true;
        in.base = static_cast<const uint8_t*>(draw->vertexData);
        in.start = el.offset;
        in.stride = draw->vertexStride;
      } else {
        const GfxStream& s = d->state.streams[el.stream];
        if (!s.buffer) break;
        in.present = true;
        in.base = s.buffer->b.bytes.data();
        in.start = (uint64_t)s.offset + el.offset;
        // A zero stride makes every vertex read the element at the stream's start.
        in.stride = (s.frequency & HOSTGFX_STREAMSOURCE_INSTANCEDATA) ? 0 : s.stride;
        in.limit = s.buffer->b.desc.size;
      }
      break;
    }
  }
  return true;
}

void Gfx_FetchPlanned(const GfxFetchPlan& plan, uint32_t vertex, HostGfxFloat4* out) {
  for (uint32_t i = 0; i < plan.count; ++i) {
    const GfxFetchPlan::Input& in = plan.inputs[i];
    out[i] = HostGfxFloat4{0.0f, 0.0f, 0.0f, 1.0f};
    if (!in.present) continue;
    const uint64_t at = in.start + (uint64_t)vertex * in.stride;
    // User inputs carry no limit, so they skip the test. With 96 buffer bytes, stride 32 and a
    // FLOAT3 at 12, vertex 2 ends at 88 and is read; vertex 3 would end at 120 and keeps the
    // default.
    if (in.user || at + in.typeSize <= in.limit) Decode(in.type, in.base + at, &out[i]);
  }
}

// Works out the layout again on each call, and unlike the plan it takes any count. A change to the
// matching or bounds rules here belongs in Gfx_PlanFetch too.
bool HostGfx_FetchVertex(HostGfxDevice* device, const HostGfxDrawRecord* draw, uint32_t vertex, uint32_t count,
                         const HostGfxShaderSemantic* semantics, HostGfxFloat4* out) {
  GfxDevice* d = Gfx_Dev(device);
  HostGfxVertexElement fvfElements[16];
  const HostGfxVertexElement* elements;
  uint32_t elementCount;
  if (d->state.declaration) {
    elements = d->state.declaration->elements.data();
    elementCount = (uint32_t)d->state.declaration->elements.size() - 1;  // without the end element
  } else if (d->state.fvf) {
    elements = fvfElements;
    elementCount = Gfx_FvfLayout(d->state.fvf, fvfElements);
  } else {
    return false;
  }
  bool user = draw->call == HOSTGFX_CALL_DrawPrimitiveUP || draw->call == HOSTGFX_CALL_DrawIndexedPrimitiveUP;
  for (uint32_t i = 0; i < count; ++i) {
    out[i] = HostGfxFloat4{0.0f, 0.0f, 0.0f, 1.0f};
    for (uint32_t e = 0; e < elementCount; ++e) {
      const HostGfxVertexElement& el = elements[e];
      if (el.usage != semantics[i].usage || el.usageIndex != semantics[i].usageIndex) continue;
      const uint8_t* base = nullptr;
      uint64_t at = 0, size = 0;
      if (user) {
        if (el.stream != 0) break;
        base = static_cast<const uint8_t*>(draw->vertexData);
        at = (uint64_t)vertex * draw->vertexStride + el.offset;
        size = at + Gfx_DeclTypeSize(el.type);  // user memory: the draw checked its extent
      } else {
        const GfxStream& s = d->state.streams[el.stream];
        if (!s.buffer) break;
        uint32_t n = (s.frequency & HOSTGFX_STREAMSOURCE_INSTANCEDATA) ? 0 : vertex;
        base = s.buffer->b.bytes.data();
        at = s.offset + (uint64_t)n * s.stride + el.offset;
        size = s.buffer->b.desc.size;
      }
      if (at + Gfx_DeclTypeSize(el.type) <= size) Decode(el.type, base + at, &out[i]);
      break;
    }
  }
  return true;
}
