/*
 * Turns a material description into one self-contained CODE_MATERIAL record. The build computes
 * each part's byte offset in the data block and checks the sizes against the record's fixed arrays
 * before anything is written. It then fills the shader stages, states, samplers, constants and
 * parameters, links them into an effect and initialises the material over that effect. The parts
 * point at one another inside the record, so a built record must stay at its address until it is
 * released. The registration functions supply the named shaders that a description refers to.
 */
#include "gfx/codematerial.h"

#include <cstring>

#include "gfx/cmdplay.h"

namespace {

// The data layout: enable word, pass instances, texture bindings, then the dynamic data.
struct LAYOUT {
  uint32_t enable, instances, bindings, dynamic, states, samplers, constants, words, end, wordsEnd, secondEnable, size;
};

// Each part starts where the one before it ends, so the order of these sums is the layout itself.
// An absent part takes no bytes and shares its offset with the next one.
LAYOUT LayoutOf(const CODE_MATERIAL_DESC* d)
{
  LAYOUT l{};
  l.enable = 4;
  l.instances = 8;
  const uint32_t instances = d->passCount + (d->secondTechnique != 0 ? 1 : 0);
  l.bindings = l.instances + static_cast<uint32_t>(sizeof(PASS_INSTANCE)) * instances;
  l.dynamic = l.bindings + static_cast<uint32_t>(sizeof(TEXTURE_BINDING)) * d->samplerCount;
  l.states = l.dynamic;
  l.samplers = l.states + 8 * PRIM_RENDER_STATES;
  // A chunk is a 4-byte header and its items: two samplers take 4 + 2 * 60 = 124 bytes, and three
  // constants below take 4 + 3 * 16 = 52.
  l.constants = l.samplers + (d->samplerCount > 0 ? 4 + SAMPLER_ITEM_WORDS * 4 * d->samplerCount : 0);
  l.end = l.constants + (d->constantCount > 0 ? 4 + 16 * d->constantCount : 0);
  // Words (switches and annotations) follow the pass's data: no pass plays them.
  l.words = l.end;
  // An annotated switch takes two words, an annotated constant one and a plain constant none.
  // CodeMaterial_Build hands out words by the same rule, so the two must change together.
  uint32_t words = 0;
  for (uint32_t i = 0; i < d->paramCount; ++i)
    words += (d->params[i].kind == CODE_PARAM_WORD ? 1u : 0u) + (d->params[i].annotation != 0 ? 1u : 0u);
  l.wordsEnd = l.words + 4 * words;
  // The second technique's enable word comes last.
  l.secondEnable = 0;
  if (d->secondTechnique != 0) {
    l.secondEnable = l.wordsEnd;
    l.wordsEnd += 4;
  }
  // A size given by the description replaces the computed one; CodeMaterial_Build refuses it when
  // it is below wordsEnd.
  l.size = d->dataBytes != 0 ? d->dataBytes : l.wordsEnd;
  return l;
}

EFFECT_PARAM WordParam(NAME_HASH name, uint32_t offset, EFFECT* effect)
{
  EFFECT_PARAM p = *Param_Template(PARAMTPL_INT);
  p.nameHash = name;
  p.dataOffset = static_cast<uint16_t>(offset);
  p.effect = effect;
  return p;
}

}  // namespace

SAMPLER_BLOCK CodeMaterial_ClampedSampler(uint32_t filter, uint32_t mipFilter)
{
  SAMPLER_BLOCK b{};
  b.word[TEXSAMP_ADDRESSU] = b.word[TEXSAMP_ADDRESSV] = 3;  // clamp
  b.word[TEXSAMP_MAGFILTER] = b.word[TEXSAMP_MINFILTER] = filter;
  b.word[TEXSAMP_MIPFILTER] = mipFilter;
  return b;
}

// The record must be zeroed or built before, because the next pointers are read first. The
// clearing makes a second release do nothing.
void CodeMaterial_Release(CODE_MATERIAL* r)
{
  for (SHADER_CODE& c : r->code)
    if (c.next != nullptr) Shader_Release(&c);  // unlinked from the cache before clearing
  std::memset(static_cast<void*>(r), 0, sizeof *r);
}

MATERIAL* CodeMaterial_Build(CODE_MATERIAL* r, const CODE_MATERIAL_DESC* d)
{
  CodeMaterial_Release(r);
  // Slot i shares sampler i's block, so there can't be more slots than samplers. The old material
  // is already released here, so a refusal leaves the record empty.
  if (d->passCount < 1 || d->passCount > CODE_MATERIAL_PASSES || d->samplerCount > CODE_MATERIAL_SAMPLERS ||
      d->slotCount > d->samplerCount)
    return nullptr;
  // An annotation needs a parameter record of its own: eight annotated parameters fill all 16.
  uint32_t paramRecords = 0;
  for (uint32_t i = 0; i < d->paramCount; ++i) paramRecords += d->params[i].annotation != 0 ? 2 : 1;
  const LAYOUT l = LayoutOf(d);
  if (paramRecords > CODE_MATERIAL_PARAMS || l.size > CODE_MATERIAL_DATA || l.size < l.wordsEnd) return nullptr;

  const char* shaders[3] = {d->vertexShader, d->pixelShader, d->secondPixelShader};
  const int32_t stages = d->secondTechnique != 0 ? 3 : 2;
  for (int32_t s = 0; s < stages; ++s) {
    const bool pixel = s > 0;
    r->code[s].kind = static_cast<uint8_t>(pixel ? 1 : 0);
    const uint32_t stage = pixel ? HOSTGFX_SHADER_PIXEL : HOSTGFX_SHADER_VERTEX;
    r->code[s].length = HostGfx_MakeShaderCode(shaders[s], stage | 0x0300u, pixel ? d->pixelParams : nullptr,
                                               pixel ? d->pixelParamsSize : 0u, r->bytes[s], CODE_MATERIAL_SHADER_BYTES);
    r->code[s].code = r->bytes[s];
    // A ring of one: the code starts out linked only to itself. The non-null next is also what
    // CodeMaterial_Release tests.
    r->code[s].next = r->code[s].prev = &r->code[s];
    r->stage[s].code = &r->code[s];
  }
  uint8_t* data = r->data;
  CodeEffect_PutRenderStates(data, l.states, r->states, d->states, &r->effect);
  if (d->samplerCount > 0) {
    CodeEffect_PutChunk(data, l.samplers, STATE_PIXEL_SAMPLERS, 0, d->samplerCount);
    for (uint32_t i = 0; i < d->samplerCount; ++i)
      std::memcpy(data + l.samplers + 4 + SAMPLER_ITEM_WORDS * 4 * i, &d->samplers[i], sizeof(SAMPLER_BLOCK));
  }
  if (d->constantCount > 0) {
    CodeEffect_PutChunk(data, l.constants, d->constantGroup, d->constantRegister, d->constantCount);
    // With no starting values the constants stay zero from the clearing in CodeMaterial_Release.
    if (d->constants != nullptr) std::memcpy(data + l.constants + 4, d->constants, 16 * d->constantCount);
  }
  // n counts the parameter records used, and word is the data offset of the next free switch or
  // annotation word.
  uint32_t n = 0, word = l.words;
  for (uint32_t i = 0; i < d->paramCount; ++i) {
    const CODE_MATERIAL_PARAM& s = d->params[i];
    EFFECT_PARAM& p = r->params[n];
    if (s.kind == CODE_PARAM_WORD) {
      p = WordParam(s.name, word, &r->effect);
      word += 4;
    } else {
      p = *Param_FloatTemplate(s.components);
      p.nameHash = s.name;
      p.format |= s.count << PARAMFMT_COUNT_SHIFT;
      // The 4 skips the chunk header. With constantRegister 20, a parameter at constant 2 lies 36
      // bytes into the chunk and names register 22.
      p.dataOffset = static_cast<uint16_t>(l.constants + 4 + 16 * s.constant);
      p.reg = static_cast<uint16_t>(d->constantRegister + s.constant);
      p.effect = &r->effect;
    }
    const uint32_t owner = n++;
    if (s.annotation != 0) {
      r->params[n] = WordParam(s.annotation, word, &r->effect);
      // The owner's index is stored from one, so an annotation of record 0 holds 1. The
      // annotation's record directly follows its owner's.
      r->params[n++].annotates = static_cast<uint16_t>(owner + 1);
      word += 4;
    }
  }
  const uint32_t all = ~0u;
  std::memcpy(data + l.enable, &all, 4);
  // The second technique's single pass takes the last instance, at index passCount.
  for (uint32_t k = 0; k < d->passCount + (d->secondTechnique != 0 ? 1u : 0u); ++k) {
    const PASS_INSTANCE instance{0, ~0u, 0, nullptr};
    std::memcpy(data + l.instances + sizeof(PASS_INSTANCE) * k, &instance, sizeof instance);
  }
  // The layout reserves a binding for each sampler, but only those with a slot are filled; the
  // others stay zero.
  for (uint32_t i = 0; i < d->slotCount; ++i) {
    const uint32_t at = l.bindings + static_cast<uint32_t>(sizeof(TEXTURE_BINDING)) * i;
    TEXTURE_BINDING* binding = reinterpret_cast<TEXTURE_BINDING*>(data + at);
    binding->next = binding->prev = binding;
    binding->slot = &r->slots[i];
    TEXTURE_SLOT& slot = r->slots[i];
    slot.nameHash = d->slots[i];
    slot.bindingOffset = static_cast<uint16_t>(at);
    slot.samplerOffset = static_cast<uint16_t>(l.samplers + 4 + SAMPLER_ITEM_WORDS * 4 * i);
    slot.givenStates = d->givenSamplerStates;
    slot.effect = &r->effect;
  }
  const CODE_EFFECT_LAYOUT layout{d->technique, d->passes[0], r->states, r->params, n, d->slotCount > 0 ? r->slots : nullptr,
                                  d->slotCount, l.enable, l.instances, l.dynamic, l.end, l.size};
  // This must come before the copies below, which take the linked first pass and technique and
  // change only what differs.
  CodeEffect_Link(&r->effect, &r->techniques[0], &r->passes[0], r->stage, &layout);
  // A second pass plays the same data under its own name and instance.
  for (uint32_t k = 1; k < d->passCount; ++k) {
    r->passes[k] = r->passes[0];
    r->passes[k].nameHash = d->passes[k];
    r->passes[k].instanceOffset = static_cast<uint16_t>(l.instances + sizeof(PASS_INSTANCE) * k);
  }
  // One pass gives 2 and two passes give 4.
  r->techniques[0].passBits = static_cast<uint16_t>(d->passCount << 1);
  if (d->secondTechnique != 0) {
    std::memcpy(data + l.secondEnable, &all, 4);
    TECHNIQUE& t = r->techniques[1];
    // The copy shares the first technique's data, so the name, pass bits, enable word and pass
    // pointer are replaced. The pass likewise needs its own pixel stage and instance, and its
    // technique pointer turned to this technique.
    t = r->techniques[0];
    t.nameHash = d->secondTechnique;
    t.passBits = 1 << 1;
    t.enableOffset = static_cast<uint16_t>(l.secondEnable);
    t.passes = &r->secondPass;
    r->secondPass = r->passes[0];
    r->secondPass.nameHash = d->secondTechnique;
    r->secondPass.pixel = &r->stage[2];
    r->secondPass.technique = &t;
    r->secondPass.instanceOffset = static_cast<uint16_t>(l.instances + sizeof(PASS_INSTANCE) * d->passCount);
    r->effect.techniqueCount = 2;
  }
  Material_Init(&r->material, d->name, d->name, &r->effect, r->data, nullptr);
  // The first technique draws until another is chosen.
  if (d->secondTechnique != 0) Material_SelectTechniqueIndex(&r->material, 0);
  // Each draw copies the pass data into the list: the next draw may retune the material.
  r->material.flags &= ~MATFLAG_IN_PLACE;
  return &r->material;
}

int32_t CodeMaterial_RegisterShader(const char* name, HostGfxVertexFn vertex, HostGfxPixelFn pixel, uint32_t vertexInputs)
{
  const HostGfxShaderSemantic position{HOSTGFX_DECLUSAGE_POSITION, 0}, tex{HOSTGFX_DECLUSAGE_TEXCOORD, 0};
  HostGfxShaderEntry e{};
  // The entry starts zeroed and at most MAX - 1 characters are copied, so a longer name is cut but
  // still terminated.
  std::strncpy(e.name, name, HOSTGFX_SHADER_NAME_MAX - 1);
  e.stage = pixel != nullptr ? HOSTGFX_SHADER_PIXEL : HOSTGFX_SHADER_VERTEX;
  e.vertex = vertex;
  e.pixel = pixel;
  if (pixel != nullptr) {
    e.inputCount = 1;
    e.inputs[0] = tex;
    e.flags = HOSTGFX_SHADERF_KEEPS_DEPTH;  // code materials' pixel functions colour only
  } else {
    // Both semantics are filled in below, but the count decides: with 1 the shader takes the
    // position alone.
    e.inputCount = vertexInputs;
    e.inputs[0] = position;
    e.inputs[1] = tex;
    e.outputCount = 1;
    e.outputs[0] = tex;
  }
  return HostGfx_RegisterShader(&e) ? 1 : 0;
}

int32_t CodeMaterial_AddQuadFunction(const char* name, HostGfxQuadPixelFn quad, uint32_t flags)
{
  const HostGfxShaderEntry* found = HostGfx_FindShader(name);
  if (found == nullptr) return 0;
  // Works on a copy of the found entry and registers it again under the same name, so its
  // functions, semantics and earlier flags carry over. Flags can only be added this way.
  HostGfxShaderEntry e = *found;
  e.quadPixel = quad;
  e.flags |= flags;
  return HostGfx_RegisterShader(&e) ? 1 : 0;
}

int32_t CodeMaterial_RegisterSkinnedVertexShader(const char* name, HostGfxVertexFn vertex)
{
  const HostGfxShaderSemantic colour{HOSTGFX_DECLUSAGE_COLOR, 0}, tex{HOSTGFX_DECLUSAGE_TEXCOORD, 0};
  HostGfxShaderEntry e{};
  std::strncpy(e.name, name, HOSTGFX_SHADER_NAME_MAX - 1);
  e.stage = HOSTGFX_SHADER_VERTEX;
  e.vertex = vertex;
  // The counts must match the semantics filled in: inputs 0 to 4 and outputs 0 and 1.
  e.inputCount = 5;
  e.inputs[0] = HostGfxShaderSemantic{HOSTGFX_DECLUSAGE_POSITION, 0};
  e.inputs[1] = HostGfxShaderSemantic{HOSTGFX_DECLUSAGE_BLENDWEIGHT, 0};
  e.inputs[2] = HostGfxShaderSemantic{HOSTGFX_DECLUSAGE_BLENDINDICES, 0};
  e.inputs[3] = colour;
  e.inputs[4] = tex;
  e.outputCount = 2;
  e.outputs[0] = colour;
  e.outputs[1] = tex;
  return HostGfx_RegisterShader(&e) ? 1 : 0;
}
