// Writes a MATERIAL with its EFFECT in stored form (self-relative references) into one block:
// material, effect header and the effect's arrays (the scene tools' effect writer), then the
// material's data block. Header-only; used by the material tests and by whoever needs a small
// effect of their own.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "core/hash.h"
#include "gfx/cmdplay.h"
#include "gfx/material.h"
#include "host/gfx/gfx.h"
#include "tools/scene/effect_writer.h"

struct EFFECT_BLOCK {
  std::vector<uint8_t> bytes;
  uint32_t effectOffset = 40;
  uint32_t dataOffset = 0;  // of the material's data block inside bytes
  uint32_t dataSize = 0;
  std::vector<uint32_t> paramData;      // data offset of each parameter's value
  std::vector<uint32_t> stateData;      // data offset of each pass binding, in order
  std::vector<uint32_t> passOffsets;    // byte offsets of the PASS records
  std::vector<uint32_t> codeOffsets;    // of the SHADER_CODE records
};

class EFFECT_BUILDER {
 public:
  std::vector<EB_PARAM> params;
  std::vector<EB_SLOT> slots;
  std::vector<EB_TECHNIQUE> techniques;
  uint32_t materialName = Hash_NarrowConst("material");
  uint32_t effectName = Hash_NarrowConst("effect");

  EFFECT_BLOCK Build() const {
    EFFECT_BLOCK out;
    EFFECT_DESC desc;
    desc.nameHash = effectName;
    desc.params = params;
    desc.slots = slots;
    desc.techniques = techniques;
    out.bytes.assign(40 + 48, 0);
    EFFECT_WRITTEN w = Effect_Write(desc, &out.bytes, 40);
    out.dataSize = static_cast<uint32_t>(w.data.size());
    out.dataOffset = (static_cast<uint32_t>(out.bytes.size()) + 15) & ~15u;
    out.bytes.resize(out.dataOffset + out.dataSize, 0);
    std::memcpy(out.bytes.data() + out.dataOffset, w.data.data(), w.data.size());
    out.paramData = w.paramData;
    out.stateData = w.stateData;
    out.passOffsets = w.passOffsets;
    out.codeOffsets = w.codeOffsets;
    uint8_t* b = out.bytes.data();
    MATERIAL* m = reinterpret_cast<MATERIAL*>(b);
    m->nameHash = materialName;
    m->effectHash = effectName;
    m->flags = MATFLAG_IN_PLACE | MATFLAG_STORED;
    m->layerMask = 0xFFFFFFFFu;
    Ref(b, 28, 40);
    Ref(b, 32, out.dataOffset);
    return out;
  }

  // A stored reference at byte `field` to byte `target` of the same block.
  static void Ref(uint8_t* b, uint32_t field, uint32_t target) {
    uint32_t v = target - field + 1;
    std::memcpy(b + field, &v, 4);
  }
  static void Push(std::vector<uint8_t>* v, uint32_t word) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&word);
    v->insert(v->end(), p, p + 4);
  }
};
