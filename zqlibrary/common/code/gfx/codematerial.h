// Materials made in code over shaders the program registers: one technique of one or two passes
// for modules that draw with materials of their own (menu backdrops, blur and focus passes,
// shadows, sweat droplets and maps), and at most one more technique of one pass that plays the
// same data through a pixel shader of its own. The data block holds the technique's enable word, a pass instance a
// pass and a texture binding a sampler, then the passes' one run of dynamic data: the render
// states, one chunk of sampler blocks (registers 0 up) and one chunk of float constants.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "gfx/effect.h"
#include "gfx/material.h"
#include "gfx/prim.h"
#include "gfx/texture.h"
#include "host/gfx/gfx.h"

enum : uint32_t {
  CODE_MATERIAL_PASSES = 2,
  CODE_MATERIAL_SAMPLERS = 2,
  CODE_MATERIAL_PARAMS = 16,
  CODE_MATERIAL_DATA = 2048,
  CODE_MATERIAL_SHADER_BYTES = 128,
};

// A parameter: float elements of the constant chunk, or a word of its own in the data (a switch,
// no register). An annotation, when named, is a word that rides behind the parameter.
enum : uint32_t { CODE_PARAM_CONSTANTS, CODE_PARAM_WORD };
struct CODE_MATERIAL_PARAM {
  NAME_HASH name;
  uint32_t kind;
  uint32_t constant;    // constants: the first element's place in the chunk
  uint32_t count;       // constants: elements
  uint32_t components;  // constants: floats an element, 1 to 4
  NAME_HASH annotation;  // 0: none
};

struct CODE_MATERIAL_DESC {
  NAME_HASH name;
  NAME_HASH technique;
  uint32_t passCount;  // 1 or 2, both over the same shaders and data
  NAME_HASH passes[CODE_MATERIAL_PASSES];
  const char* vertexShader;
  const char* pixelShader;
  NAME_HASH secondTechnique;       // 0: none
  const char* secondPixelShader;   // its one pass's, named like the technique
  const void* pixelParams;  // parameter bytes of the pixel shader's code
  uint32_t pixelParamsSize;
  const uint32_t* states;  // PRIM_RENDER_STATES values, in kPrimRenderStates' order
  uint32_t samplerCount;
  const SAMPLER_BLOCK* samplers;  // their settings
  uint32_t slotCount;             // the first samplers that take a texture slot's texture
  const NAME_HASH* slots;
  uint32_t givenSamplerStates;  // bit s: sampler state s is the material's, not the texture's
  uint32_t constantGroup;       // STATE_VERTEX_FLOAT or STATE_PIXEL_FLOAT
  uint32_t constantRegister;
  uint32_t constantCount;  // 0: no constant chunk
  const float* constants;  // their starting values (four a constant), or null for zeros
  uint32_t paramCount;
  const CODE_MATERIAL_PARAM* params;
  uint32_t dataBytes;  // the effect's data size: 0 for exactly what the layout takes
};

struct CODE_MATERIAL {
  EFFECT effect;
  EFFECT_PARAM params[CODE_MATERIAL_PARAMS];
  EFFECT_PARAM states[PRIM_RENDER_STATES];
  TEXTURE_SLOT slots[CODE_MATERIAL_SAMPLERS];
  TECHNIQUE techniques[2];
  PASS passes[CODE_MATERIAL_PASSES];
  PASS secondPass;
  SHADER_STAGE stage[3];  // vertex, pixel, the second technique's pixel
  SHADER_CODE code[3];
  uint8_t bytes[3][CODE_MATERIAL_SHADER_BYTES];
  alignas(16) uint8_t data[CODE_MATERIAL_DATA];
  MATERIAL material;
};

// The sampler states such a material gives its slots (addressing and filters); the rest come from
// the bound texture.
inline constexpr uint32_t CODE_MATERIAL_GIVEN_SAMPLER_STATES =
    (1u << TEXSAMP_ADDRESSU) | (1u << TEXSAMP_ADDRESSV) | (1u << TEXSAMP_MAGFILTER) | (1u << TEXSAMP_MINFILTER) |
    (1u << TEXSAMP_MIPFILTER);
// A sampler that clamps both axes, with the magnifying and minifying filter and the mip filter.
SAMPLER_BLOCK CodeMaterial_ClampedSampler(uint32_t filter, uint32_t mipFilter);

// Builds the material into the record (releasing what it held); null when the description does
// not fit the record. The material copies its data into each list it draws in, so a module may
// retune it between draws.
MATERIAL* CodeMaterial_Build(CODE_MATERIAL* record, const CODE_MATERIAL_DESC* desc);
// Lets go of the record's shaders and clears it.
void CodeMaterial_Release(CODE_MATERIAL* record);
// Registers a shader of the usual shape: a vertex shader (pixel null) takes a position and, with
// two inputs, a texture coordinate, and hands one coordinate on; a pixel shader takes it. 1 when
// registered.
int32_t CodeMaterial_RegisterShader(const char* name, HostGfxVertexFn vertex, HostGfxPixelFn pixel, uint32_t vertexInputs);
// Gives a registered pixel shader its quad function (four pixels at a time) and adds flags
// (HOSTGFX_SHADERF_*) to its entry; 0 when no shader has the name.
int32_t CodeMaterial_AddQuadFunction(const char* name, HostGfxQuadPixelFn quad, uint32_t flags);
// Registers a vertex shader over the skinned vertex: it takes position, blend weights, blend
// indices, colour and texture coordinate, and hands the colour and the coordinate on.
int32_t CodeMaterial_RegisterSkinnedVertexShader(const char* name, HostGfxVertexFn vertex);
