#include "gfx/shaderflags.h"

#include <atomic>

namespace {

// Set by the main thread, read by the render thread's effects.
std::atomic<uint32_t> g_shaderFlags{GFX_SHADER_DETAIL_FULL | GFX_SHADER_REFLECTION_ON};

}  // namespace

void Gfx_SetShaderFlags(uint32_t flags) { g_shaderFlags.store(flags); }
uint32_t Gfx_GetShaderFlags() { return g_shaderFlags.load(); }
