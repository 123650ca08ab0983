// Shared by the material module's own files: value-format arithmetic.
#pragma once

#include <cstdint>
#include <cstring>

#include "gfx/cmdplay.h"
#include "gfx/material.h"

inline uint32_t ParamFormat_Count(uint32_t format) {
  uint32_t n = format >> PARAMFMT_COUNT_SHIFT;
  return n ? n : 1;
}
inline uint32_t ParamFormat_Rows(uint32_t format) {
  uint32_t n = (format >> PARAMFMT_ROWS_SHIFT) & 7;
  return n ? n : 1;
}
inline uint32_t ParamFormat_Columns(uint32_t format) {
  uint32_t n = (format >> PARAMFMT_COLUMNS_SHIFT) & 7;
  return n ? n : 1;
}
inline uint32_t ParamFormat_Size(uint32_t format) {
  uint32_t s = format & PARAMFMT_SIZE_MASK;
  return (s == 1 || s == 2 || s == 4 || s == 8) ? s : 4;
}
// Byte offset of component i inside an element: the four offsets, repeated every four
// components (a matrix row or column is four components).
inline uint32_t ParamFormat_ComponentOffset(uint32_t format, const uint8_t* component, uint32_t i) {
  return component[i % 4] + (i / 4) * 4 * ParamFormat_Size(format);
}
// Bytes one element spans from its start (as the component offsets place it).
inline uint32_t ParamFormat_ElementBytes(uint32_t format, const uint8_t* component) {
  uint32_t n = ParamFormat_Rows(format) * ParamFormat_Columns(format);
  uint8_t def[4] = {0, 0, 0, 0};
  const uint8_t* c = component;
  if (!(c[0] | c[1] | c[2] | c[3])) {
    for (uint32_t i = 0; i < 4; ++i) def[i] = static_cast<uint8_t>(i * ParamFormat_Size(format));
    c = def;
  }
  uint32_t most = 0;
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t end = ParamFormat_ComponentOffset(format, c, i) + ParamFormat_Size(format);
    if (end > most) most = end;
  }
  return most;
}
inline uint32_t Param_Type(const EFFECT_PARAM* p) { return (p->flags >> PARAMFLAG_TYPE_SHIFT) & 7; }
// Bytes a parameter's refresh reads from its external source: one caller-side element per array
// element, as the source templates lay them out (matrix, vector4 or one word).
inline uint32_t Param_SourceBytes(const EFFECT_PARAM* p) {
  uint32_t rows = (p->format >> PARAMFMT_ROWS_SHIFT) & 7, columns = (p->format >> PARAMFMT_COLUMNS_SHIFT) & 7;
  uint32_t element = 4;
  if (Param_Type(p) == PARAMTYPE_FLOAT || p->scale != 1.0f) {
    if (rows > 1 && columns > 1)
      element = 64;
    else if (rows > 1 || columns > 1)
      element = 16;
  }
  return element * Param_GetElementCount(p);
}

// Bytes one inline value of a register-program chunk's group takes.
inline uint32_t Program_ItemBytes(uint32_t group) {
  switch (group) {
    case STATE_PIXEL_FLOAT: case STATE_VERTEX_FLOAT: case STATE_PIXEL_INT: case STATE_VERTEX_INT: return 16;
    case STATE_PIXEL_SAMPLERS: case STATE_VERTEX_SAMPLERS: return SAMPLER_ITEM_WORDS * 4;
    default: return 4;
  }
}
// Whether a register program (state-block chunks over `length` bytes) holds a by-pointer chunk:
// stored data cannot hold a meaningful address, so such a program is refused when checked.
inline bool Program_HoldsAddress(const uint8_t* at, uint32_t length) {
  const uint8_t* end = at + length;
  while (end - at >= 4) {
    uint32_t h;
    std::memcpy(&h, at, 4);
    if ((h & 0x1F) >= STATE_GROUP_COUNT) return false;  // playing stops here
    if (h & CHUNK_BY_POINTER) return true;
    uint32_t count = (h >> 11) & 0x1F;
    if ((h >> 24) > count) count = h >> 24;
    const uint64_t bytes = uint64_t(count) * Program_ItemBytes(h & 0x1F);
    if (bytes > uint64_t(end - at - 4)) return false;
    at += 4 + ((bytes + 3) & ~uint64_t(3));
  }
  return false;
}
