// An ARGB texture over memory of its own, every level filled with one colour, for tests that
// draw into textures without a device.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/texformat.h"
#include "gfx/texpixel.h"
#include "gfx/texture.h"

struct MEMORY_TEXTURE {
  MEMORY_TEXTURE(uint32_t w, uint32_t h, uint32_t levels, uint32_t fill = 0)
  {
    uint32_t size = 0, align = 16;
    Texture_GetSize(TEXFMT_A8R8G8B8, w, h, 1, 1, levels, &size, &align, 0, nullptr);
    memory.assign(size / 4 + 4, fill);
    Texture_Create(&t, TEXFMT_A8R8G8B8, w, h, 1, 1, levels, memory.data(), 0, 0, nullptr, 0);
  }
  ~MEMORY_TEXTURE() { Texture_Release(&t); }
  MEMORY_TEXTURE(const MEMORY_TEXTURE&) = delete;
  MEMORY_TEXTURE& operator=(const MEMORY_TEXTURE&) = delete;
  uint32_t At(uint32_t x, uint32_t y = 0, uint32_t level = 0) const { return Texture_ReadTexelRaw(&t, x, y, 0, 0, level); }

  std::vector<uint32_t> memory;
  TEXTURE_RECORD t;
};
