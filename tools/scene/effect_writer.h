// Writer of stored effects: the 48-byte header and the arrays it refers to (parameters, texture
// slots, techniques, passes, pass bindings, shader stages, shader code records, code bytes and
// fixed register programs), laid out with self-relative references as Effect_Bind resolves them,
// and the data block a material of the effect starts from. Data offsets are laid out here.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/effect.h"

struct EB_PARAM {
  const char* name;
  uint32_t type = PARAMTYPE_FLOAT;
  uint32_t rows = 1, columns = 4, size = 4, count = 1;
  float scale = 1.0f;
  bool link = false;
  uint32_t bindingHash = 0;
  int32_t chainTo = -1;  // index of another parameter holding the same value
  uint32_t columnMajor = 0;
  uint32_t nameHash = 0;  // 0: the hash of name
  std::vector<float> initial = {};  // a material's first value (empty: zeros)
};
struct EB_SLOT {
  const char* name;
  uint16_t keyMask = 0;
  bool sampler = true;
  uint32_t givenStates = 0;
  int32_t chainTo = -1;
  uint32_t nameHash = 0;  // 0: the hash of name
  uint32_t texture = 0;   // the texture the slot is bound to when its scene loads (0: none)
};
struct EB_STATE {
  uint32_t id, value;
};
// A slot whose texture the pass sets on a pixel sampler: its sampler block is the item of a
// sampler chunk in the pass's dynamic data (a slot serves one pass; chained slots serve more).
struct EB_SAMPLER_USE {
  int32_t slot;
  uint32_t reg;
};
// A float parameter the pass sets on pixel constant registers from `reg` on (one a row): its value
// lives in the pass's dynamic data, so setting the parameter sets what the pass plays. A
// parameter serves one pass: the first that uses it (later ones play zeros).
struct EB_CONSTANT_USE {
  int32_t param;
  uint32_t reg;
};
struct EB_PASS {
  const char* name;
  uint16_t drawKind = 9;
  uint32_t primitiveCount = 0;
  const char* vertexShader = "vs.colour";
  const char* pixelShader = "ps.colour";
  std::vector<EB_STATE> states = {};         // pass bindings with their values in the dynamic data
  std::vector<EB_STATE> fixedStates = {};    // the fixed program
  std::vector<uint32_t> pixelConstant = {};  // register, then four float bits: c[reg] in the fixed program
  uint32_t vertexStageFlags = 0;             // input-signature bits (14-31) of the vertex stage
  std::vector<EB_SAMPLER_USE> samplers = {};  // after the states in the dynamic data
  std::vector<EB_CONSTANT_USE> constants = {};  // after the samplers
};
struct EB_TECHNIQUE {
  const char* name;
  std::vector<EB_PASS> passes;
  uint32_t nameHash = 0;  // 0: the hash of name
  bool enabled = true;    // false: drawn only once selected
};

struct EFFECT_DESC {
  uint32_t nameHash = 0;  // the header's first word
  std::vector<EB_PARAM> params;
  std::vector<EB_SLOT> slots;
  std::vector<EB_TECHNIQUE> techniques;
};

// What Effect_Write placed: byte offsets in the block, data offsets in a material's data block.
struct EFFECT_WRITTEN {
  std::vector<uint8_t> data;            // a material's data block with its initial values
  std::vector<uint32_t> paramData;      // data offset of each parameter's value
  std::vector<uint32_t> stateData;      // data offset of each pass binding's value, in order
  std::vector<uint32_t> passOffsets;    // of the PASS records
  std::vector<uint32_t> codeOffsets;    // of the SHADER_CODE records
};

// Fills the header at byte `header` of *block (48 bytes, already there) and appends the effect's
// arrays to *block, 4-aligned.
EFFECT_WRITTEN Effect_Write(const EFFECT_DESC& desc, std::vector<uint8_t>* block, uint32_t header);
