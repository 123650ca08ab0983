// The renderer's shader flags word: which shader detail and floor-reflection variants the
// effects pick (bit 0x1 full detail, 0x2 reduced; 0x10 floor reflection on, 0x20 off).
#pragma once

#include <cstdint>

enum : uint32_t {
    GFX_SHADER_DETAIL_FULL = 0x1,
    GFX_SHADER_DETAIL_REDUCED = 0x2,
    GFX_SHADER_REFLECTION_ON = 0x10,
    GFX_SHADER_REFLECTION_OFF = 0x20,
};

void Gfx_SetShaderFlags(uint32_t flags);
uint32_t Gfx_GetShaderFlags();
