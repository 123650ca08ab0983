// Effects: checking and binding the stored form, registration, the shader cache.
#include "gfx/effect.h"

#include <cstring>
#include <vector>

#include "core/hash.h"
#include "core/lib.h"
#include "gfx/cmdplay.h"
#include "gfx/device.h"
#include "gfx/devobj.h"
#include "gfx/material_local.h"
#include "gfx/mesh_local.h"
#include "gfx/storedcheck.h"
#include "host/gfx/gfx.h"

namespace {

// ---- Checking ----

struct ARRAY_RANGE {
  // One accepted array of parameter records; count is in records, not bytes.
  const uint8_t* start;
  uint32_t count;
};

// Working state of one check. The block is only read here, and each link in it is bounded by
// Target or Inside before anything behind it is used.
struct CHECKER {
  const uint8_t* base;
  const uint8_t* end;
  uint32_t dataSize;
  const char* message = nullptr;
  // Non-empty arrays only; AddParams refuses the effect when a 1025th turns up.
  ARRAY_RANGE paramArrays[1024];
  uint32_t paramArrayCount = 0;
  STORED_CLAIMS* claims = nullptr;  // the block's records that binding writes, when given
  // In the material data block: the records binding writes (links, texture bindings, sampler
  // blocks) and the parameter values the properties write. Values may share bytes (a pass binds an effect
  // parameter's value); an initialised record lying on another record or on a value would be
  // rewritten under its owner's feet.
  struct DATA_RANGE {
    uint32_t offset, bytes;
  };
  std::vector<DATA_RANGE> records, values;

  // Returns false so that a caller can fail and leave in one statement. The first message is kept,
  // which is the one set closest to the cause.
  bool Fail(const char* text) {
    if (!message) message = text;
    return false;
  }
  bool Inside(const void* p, uint64_t bytes) const {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    // Compares with the room left instead of adding bytes to b, which could wrap. b <= end is
    // tested first so that the difference cannot be negative. An empty range exactly at end
    // passes.
    return b >= base && b <= end && bytes <= static_cast<uint64_t>(end - b);
  }
  // The target of a stored field (null for 0); false when it leaves the block.
  bool Target(const void* field, uint64_t bytes, const uint8_t** out) {
    uint32_t v;
    std::memcpy(&v, field, 4);
    *out = v ? static_cast<const uint8_t*>(SelfRel_Resolve(field, v)) : nullptr;
    // A zero link counts as valid and gives a null target, so callers that need the array must
    // also test the pointer against its count.
    return v == 0 || Inside(*out, bytes);
  }
  // Widened to 64 bits because a 32-bit sum can wrap: 0xFFFFFFF0 + 0x20 would become 0x10 and look
  // small enough.
  bool Data(uint32_t offset, uint32_t bytes) const { return uint64_t(offset) + bytes <= dataSize; }
  // A record of words in the data block (a link, binding, sampler block, instance, enable word).
  bool DataRecord(uint32_t offset, uint32_t bytes) const { return offset % 4 == 0 && Data(offset, bytes); }
  // A register-usage map: chunk descriptors, each followed by its mask words, ended by a 0 word.
  bool UsageMapEnds(const uint8_t* at) const {
    // The bound caps the work on a map with no closing 0 word; 4096 descriptors without an end
    // count as a failure.
    for (uint32_t guard = 0; guard < 4096; ++guard) {
      if (!Inside(at, 4)) return false;
      uint32_t h;
      std::memcpy(&h, at, 4);
      if (h == 0) return true;
      // Bits 16 to 23 hold the number of mask words. A descriptor of 0x00030000 skips itself and 3
      // words, 16 bytes in all.
      at += 4 * (1 + ((h >> 16) & 0xFF));
    }
    return false;
  }
  // Binding resolves each record below once: none may lie on another.
  bool Own(const void* p, uint64_t bytes, const char* text) {
    // An absent record skips the alignment test and is claimed with a length of 0.
    if (p != nullptr && reinterpret_cast<uintptr_t>(p) % 4 != 0) return Fail("effect record is misaligned");
    return StoredClaims_Take(claims, reinterpret_cast<uintptr_t>(p), p ? bytes : 0) ? true : Fail(text);
  }
  bool AddParams(const uint8_t* at, uint32_t count) {
    // Empty arrays are neither claimed nor remembered, so no chain may point at one.
    if (count == 0) return true;
    if (!Own(at, uint64_t(count) * sizeof(EFFECT_PARAM), "parameter array lies on another record")) return false;
    if (paramArrayCount == 1024) return Fail("effect has too many parameter arrays");
    paramArrays[paramArrayCount++] = {at, count};
    return true;
  }
  bool IsParamRecord(const uint8_t* p) const {
    for (uint32_t i = 0; i < paramArrayCount; ++i) {
      const ARRAY_RANGE& r = paramArrays[i];
      // The address must be the exact start of a record; one that falls inside a record is refused
      // as well.
      if (p >= r.start && p < r.start + r.count * sizeof(EFFECT_PARAM) &&
          (p - r.start) % sizeof(EFFECT_PARAM) == 0)
        return true;
    }
    return false;
  }
  // A chain ends, or comes back to where it began, within `limit` steps: every walk over it
  // stops at one of the two. Its links are already known to point at records of its kind.
  bool ChainCloses(const uint8_t* first, uint32_t nextOffset, uint32_t limit) {
    const uint8_t* at = first;
    // limit is the number of records, so a chain still running after that many steps has repeated
    // a record other than its start. With 3 records, a to b to c to b never meets a again and
    // fails.
    for (uint32_t n = 0; n <= limit; ++n) {
      const uint8_t* next;
      Target(at + nextOffset, 1, &next);
      if (!next || next == first) return true;
      at = next;
    }
    return false;
  }
  // Totalled over all arrays, because a chain may cross from one to another; it is the step limit
  // for ChainCloses.
  uint32_t ParamRecordCount() const {
    uint32_t n = 0;
    for (uint32_t i = 0; i < paramArrayCount; ++i) n += paramArrays[i].count;
    return n;
  }
  // Needs paramArrays to be complete, since next may lead into an array that belongs to a later
  // pass.
  bool ParamRecord(const EFFECT_PARAM* p) {
    const uint8_t* next;
    if (!Target(&p->next, sizeof(EFFECT_PARAM), &next)) return Fail("parameter chain points outside the block");
    if (next && !IsParamRecord(next)) return Fail("parameter chain points at no parameter record");
    uint32_t count = ParamFormat_Count(p->format);
    // The last element needs only its own bytes and not a full stride: 3 elements of 12 bytes at
    // stride 16 take 2 x 16 + 12 = 44.
    uint32_t bytes = (count - 1) * uint32_t(p->stride) + ParamFormat_ElementBytes(p->format, p->component);
    if (p->dataOffset && !Data(p->dataOffset, bytes)) return Fail("parameter value lies outside the data block");
    if (p->linkOffset && !DataRecord(p->linkOffset, sizeof(PARAM_LINK))) return Fail("parameter link lies outside the data block");
    // Values and links go into separate lists, because values may share bytes with each other
    // while links may not overlap anything.
    if (p->dataOffset && bytes) values.push_back({p->dataOffset, bytes});
    if (p->linkOffset) records.push_back({p->linkOffset, uint32_t(sizeof(PARAM_LINK))});
    return true;
  }
};

// Works in rounds that rely on each other: bound and claim every array, check each record's links,
// walk the chains, and last compare the data block ranges for overlap. Returns 1, or 0 with the
// reason in message.
int32_t CheckEffect(CHECKER* c, const EFFECT* e) {
  // Comes first because every later test reads header fields.
  if (!c->Inside(e, sizeof(EFFECT))) return c->Fail("effect header lies outside the block");
  if (!(e->state & EFFECT_STORED)) return c->Fail("effect is not in stored form");
  if (e->techniqueCount == 0) return c->Fail("effect has no technique");
  c->dataSize = e->dataSize;
  const uint8_t *params, *slots, *techniques, *decl;
  // A count above zero with a null link is refused too, since the loops here and in Effect_Bind
  // index the array without a null test.
  if (!c->Target(&e->params, uint64_t(e->paramCount) * sizeof(EFFECT_PARAM), &params) ||
      (e->paramCount && !params))
    return c->Fail("effect parameter array lies outside the block");
  if (!c->Target(&e->slots, uint64_t(e->slotCount) * sizeof(TEXTURE_SLOT), &slots) || (e->slotCount && !slots))
    return c->Fail("effect texture-slot array lies outside the block");
  if (!c->Target(&e->techniques, uint64_t(e->techniqueCount) * sizeof(TECHNIQUE), &techniques) || !techniques)
    return c->Fail("effect technique array lies outside the block");
  if (!c->Target(&e->declaration, 64, &decl)) return c->Fail("effect declaration lies outside the block");
  if (decl) {
    const uint8_t* elements;
    // Byte 16 is word 4 of the declaration, the link that Effect_Bind resolves. Only the first
    // byte of its target is bounded here.
    if (!c->Target(decl + 16, 1, &elements)) return c->Fail("declaration elements lie outside the block");
  }
  if (!c->Own(slots, uint64_t(e->slotCount) * sizeof(TEXTURE_SLOT), "texture-slot array lies on another record") ||
      !c->Own(techniques, uint64_t(e->techniqueCount) * sizeof(TECHNIQUE), "technique array lies on another record") ||
      !c->Own(decl, 64, "effect declaration lies on another record") || !c->AddParams(params, e->paramCount))
    return 0;

  // First every parameter array (chains may cross them), then the records themselves.
  const TECHNIQUE* t = reinterpret_cast<const TECHNIQUE*>(techniques);
  for (uint32_t i = 0; i < e->techniqueCount; ++i) {
    uint32_t passes = Technique_GetPassCount(&t[i]);
    const uint8_t* pa;
    if (!c->Target(&t[i].passes, uint64_t(passes) * sizeof(PASS), &pa) || (passes && !pa))
      return c->Fail("technique pass array lies outside the block");
    if (t[i].enableOffset && !c->DataRecord(t[i].enableOffset, 4)) return c->Fail("technique enable word lies outside the data block");
    if (!c->Own(pa, uint64_t(passes) * sizeof(PASS), "technique pass array lies on another record")) return 0;
    const PASS* p = reinterpret_cast<const PASS*>(pa);
    for (uint32_t k = 0; k < passes; ++k) {
      const uint8_t* b;
      if (!c->Target(&p[k].bindings, uint64_t(p[k].bindingCount) * sizeof(EFFECT_PARAM), &b) ||
          (p[k].bindingCount && !b))
        return c->Fail("pass binding array lies outside the block");
      if (!c->AddParams(b, p[k].bindingCount)) return 0;
      const SHADER_STAGE* stages[2];
      // 0 is the vertex stage and 1 the pixel stage; a pass may lack either.
      for (int s = 0; s < 2; ++s) {
        const uint8_t* st;
        if (!c->Target(s ? static_cast<const void*>(&p[k].pixel) : &p[k].vertex, sizeof(SHADER_STAGE), &st))
          return c->Fail("pass shader stage lies outside the block");
        stages[s] = reinterpret_cast<const SHADER_STAGE*>(st);
        if (!st) continue;
        if (!c->Own(st, sizeof(SHADER_STAGE), "pass shader stage lies on another record")) return 0;
        const uint8_t *b1, *b2, *code;
        if (!c->Target(&stages[s]->bindings, uint64_t(Stage_BindingCount(stages[s])) * sizeof(EFFECT_PARAM), &b1) ||
            !c->Target(&stages[s]->bindings2, uint64_t(Stage_Binding2Count(stages[s])) * sizeof(EFFECT_PARAM), &b2) ||
            (Stage_BindingCount(stages[s]) && !b1) || (Stage_Binding2Count(stages[s]) && !b2))
          return c->Fail("stage binding array lies outside the block");
        if (!c->AddParams(b1, Stage_BindingCount(stages[s])) || !c->AddParams(b2, Stage_Binding2Count(stages[s])))
          return 0;
        if (!c->Target(&stages[s]->code, sizeof(SHADER_CODE), &code)) return c->Fail("shader code record lies outside the block");
        if (code) {
          if (!c->Own(code, sizeof(SHADER_CODE), "shader code record lies on another record")) return 0;
          const SHADER_CODE* sc = reinterpret_cast<const SHADER_CODE*>(code);
          const uint8_t* bytes;
          // 0 is a vertex shader and 1 a pixel shader. Shader_Create and the cache counters tell
          // just these two apart.
          if (sc->kind > 1) return c->Fail("shader code has an unknown kind");
          if (!c->Target(&sc->code, sc->length, &bytes) || (sc->length && !bytes))
            return c->Fail("shader code bytes lie outside the block");
        }
      }
      const uint8_t *program, *usage;
      if (!c->Target(&p[k].program, p[k].programLength, &program) || (p[k].programLength && !program))
        return c->Fail("pass register program lies outside the block");
      // Room for one word is enough to begin with; UsageMapEnds bounds each further word as it
      // reaches it.
      if (!c->Target(&p[k].usage, 4, &usage) || (usage && !c->UsageMapEnds(usage)))
        return c->Fail("pass register-usage map lies outside the block");
      if (program && Program_HoldsAddress(program, p[k].programLength))
        return c->Fail("pass register program holds an address");
      if (p[k].dynamicSize && !c->DataRecord(p[k].dynamicOffset, p[k].dynamicSize))
        return c->Fail("pass dynamic data lies outside the data block");
      if (p[k].instanceOffset && !c->DataRecord(p[k].instanceOffset, sizeof(PASS_INSTANCE)))
        return c->Fail("pass instance lies outside the data block");
    }
  }
  // A separate round, started once every array is known, so that chains into later arrays are
  // recognised.
  for (uint32_t i = 0; i < c->paramArrayCount; ++i) {
    const EFFECT_PARAM* r = reinterpret_cast<const EFFECT_PARAM*>(c->paramArrays[i].start);
    for (uint32_t k = 0; k < c->paramArrays[i].count; ++k) {
      if (!c->ParamRecord(&r[k])) return 0;
    }
  }
  // The walks wait until every link has been checked, because ChainCloses follows them without
  // testing where they lead.
  const uint32_t records = c->ParamRecordCount();
  for (uint32_t i = 0; i < c->paramArrayCount; ++i) {
    const EFFECT_PARAM* r = reinterpret_cast<const EFFECT_PARAM*>(c->paramArrays[i].start);
    for (uint32_t k = 0; k < c->paramArrays[i].count; ++k) {
      if (!c->ChainCloses(reinterpret_cast<const uint8_t*>(&r[k]), offsetof(EFFECT_PARAM, next), records))
        return c->Fail("parameter chain loops without coming back to its start");
    }
  }
  const TEXTURE_SLOT* s = reinterpret_cast<const TEXTURE_SLOT*>(slots);
  for (uint32_t i = 0; i < e->slotCount; ++i) {
    const uint8_t* next;
    if (!c->Target(&s[i].next, sizeof(TEXTURE_SLOT), &next)) return c->Fail("texture-slot chain points outside the block");
    // The same rule as for parameters: the link must hit the exact start of a record, here within
    // this effect's own slot array.
    if (next && (next < slots || (next - slots) % sizeof(TEXTURE_SLOT) != 0 ||
                 next >= slots + e->slotCount * sizeof(TEXTURE_SLOT)))
      return c->Fail("texture-slot chain points at no slot record");
    if (s[i].bindingOffset && !c->DataRecord(s[i].bindingOffset, sizeof(TEXTURE_BINDING)))
      return c->Fail("texture binding lies outside the data block");

    if (s[i].samplerOffset && !c->DataRecord(s[i].samplerOffset, sizeof(SAMPLER_BLOCK)))
      return c->Fail("sampler block lies outside the data block");
    if (s[i].bindingOffset) c->records.push_back({s[i].bindingOffset, uint32_t(sizeof(TEXTURE_BINDING))});
    if (s[i].samplerOffset) c->records.push_back({s[i].samplerOffset, uint32_t(sizeof(SAMPLER_BLOCK))});
  }
  for (uint32_t i = 0; i < e->slotCount; ++i) {
    if (!c->ChainCloses(reinterpret_cast<const uint8_t*>(&s[i]), offsetof(TEXTURE_SLOT, next), e->slotCount))
      return c->Fail("texture-slot chain loops without coming back to its start");
  }
  auto overlap = [](const CHECKER::DATA_RANGE& a, const CHECKER::DATA_RANGE& b) {
    // Ranges are half open, so neighbours do not clash: 0 to 16 and 16 to 32 fail the second
    // comparison, 16 < 16.
    return uint64_t(a.offset) < uint64_t(b.offset) + b.bytes && uint64_t(b.offset) < uint64_t(a.offset) + a.bytes;
  };
  // Each record is compared with every later record and with every value. Values are not compared
  // with each other, since sharing is allowed there.
  for (size_t i = 0; i < c->records.size(); ++i) {
    for (size_t k = i + 1; k < c->records.size(); ++k)
      if (overlap(c->records[i], c->records[k])) return c->Fail("a link, texture binding or sampler block lies on another in the data block");
    for (const CHECKER::DATA_RANGE& v : c->values)
      if (overlap(c->records[i], v)) return c->Fail("a link, texture binding or sampler block lies on a parameter value");
  }
  return 1;
}

// ---- Binding ----

void DefaultComponents(EFFECT_PARAM* p) {
  // Any non-zero selector means that the record states its own layout, which is kept.
  if (p->component[0] | p->component[1] | p->component[2] | p->component[3]) return;
  uint32_t s = p->format & PARAMFMT_SIZE_MASK;
  // The selectors are byte offsets: a component size of 4 gives 0, 4, 8 and 12.
  for (uint32_t i = 0; i < 4; ++i) p->component[i] = static_cast<uint8_t>(i * s);
}

// Touches each record's own link and does not follow it, so a chain that loops cannot have a link
// resolved twice.
void BindParams(EFFECT_PARAM* p, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    Ref_Resolve(p[i].next);
    DefaultComponents(&p[i]);
  }
}
void UnbindParams(EFFECT_PARAM* p, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) Ref_Restore(p[i].next);
}

// Follows techniques and passes as real pointers, so it may run only between resolving and
// restoring them.
template <typename F>
void ForEachPass(EFFECT* e, F&& f) {
  for (uint32_t i = 0; i < e->techniqueCount; ++i) {
    TECHNIQUE* t = &e->techniques[i];
    for (uint32_t k = 0; k < Technique_GetPassCount(t); ++k) f(t, &t->passes[k]);
  }
}

// Reaches the four places that hold parameter records: the effect, its passes, and both binding
// arrays of each stage. Those pointers must be resolved at the time of the call.
template <typename F>
void ForEachParamRecord(EFFECT* e, F&& f) {
  for (uint32_t i = 0; i < e->paramCount; ++i) f(&e->params[i]);
  ForEachPass(e, [&](TECHNIQUE*, PASS* p) {
    for (uint32_t i = 0; i < p->bindingCount; ++i) f(&p->bindings[i]);
    for (SHADER_STAGE* s : {p->vertex, p->pixel}) {
      if (!s) continue;
      for (uint32_t i = 0; i < Stage_BindingCount(s); ++i) f(&s->bindings[i]);
      for (uint32_t i = 0; i < Stage_Binding2Count(s); ++i) f(&s->bindings2[i]);
    }
  });
}

// Sets the back pointers from records to their owner before the effect joins the list, so that it
// is complete once it can be reached from there.
void Register(EFFECT* e) {
  MATERIAL_SYSTEM* sys = MaterialSys_Get();
  for (uint32_t i = 0; i < e->techniqueCount; ++i) {
    TECHNIQUE* t = &e->techniques[i];
    t->effect = e;
    for (uint32_t k = 0; k < Technique_GetPassCount(t); ++k) t->passes[k].technique = t;
  }
  ForEachParamRecord(e, [&](EFFECT_PARAM* p) { p->effect = e; });
  for (uint32_t i = 0; i < e->slotCount; ++i) e->slots[i].effect = e;
  Lock_Enter(&sys->lock);
  if (e != &sys->sentinel) {
    ++sys->effectCount;
    // The size is 0 unless the state already says bound, which is why Effect_Bind sets the state
    // at its very start.
    sys->effectBytes += Effect_GetBlockSize(e);
  }
  // Inserts at the tail, just before the sentinel. This needs no empty-list case because an empty
  // list's sentinel points at itself.
  e->prev = sys->sentinel.prev;
  e->next = &sys->sentinel;
  sys->sentinel.prev->next = e;
  sys->sentinel.prev = e;
  Lock_Leave(&sys->lock);
}

MATERIAL_SYSTEM s_system;
SHADER_CACHE s_cache;

// A device to make shaders on: the calling thread's, or the command player's when the
// graphics device has none (tests that play lists on a device of their own).
HostGfxDevice* DeviceForShaders() {
  HostGfxDevice* d = Gfx_GetDeviceForThread();
  return d ? d : CmdList_DeviceForThread();
}

uint32_t StateGet(const void* v) {
  uint32_t x;
  // Copied as raw bits, so the value may be of any 4-byte type and at any alignment.
  std::memcpy(&x, v, 4);
  return x;
}
int32_t StateSet(void* v, uint32_t x) {
  // Returns 1 only when the stored bits change, so a caller can tell a real change from a repeated
  // set.
  if (StateGet(v) == x) return 0;
  std::memcpy(v, &x, 4);
  return 1;
}

struct STATE_TABLE {
  MATSTATE_ROW rows[MATSTATE_COUNT];
  STATE_TABLE() {
    for (uint32_t i = 0; i < MATSTATE_COUNT; ++i) {
      // Ids in these ranges keep a row with null functions. MatState_Row still returns that row,
      // so a caller must test get and set before calling them.
      bool empty = (i >= 30 && i <= 38) || (i >= 40 && i <= 50) || i == 64 || (i >= 91 && i <= 98);
      rows[i] = empty ? MATSTATE_ROW{0, 0, 1, nullptr, nullptr} : MATSTATE_ROW{8, i, 1, StateGet, StateSet};
    }
  }
};
const STATE_TABLE s_states;

}  // namespace

void* SelfRel_Resolve(const void* field, uint32_t stored) {
  if (stored == 0) return nullptr;
  // The stored value is the distance plus 1, which keeps 0 free for null. A field at 0x1000
  // holding 0x41 leads to 0x1040. The 32-bit sum wraps on purpose, so 0xFFFFFFC1 stored at 0x1040
  // leads back to 0x1000.
  return reinterpret_cast<void*>(static_cast<uintptr_t>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(field)) + stored - 1));
}

uint32_t SelfRel_Store(const void* field, const void* target) {
  if (!target) return 0;
  // The exact inverse of SelfRel_Resolve; a field that points at itself stores 1, not 0.
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(target)) -
         static_cast<uint32_t>(reinterpret_cast<uintptr_t>(field)) + 1;
}

const char* TextureKey_Name(uint32_t key) {
  static const char* const names[TEXKEY_COUNT] = {"ENABLE", "WIDTH", "HEIGHT", "DEPTH", "FACES", "MIPS",
                                                  "SCALE", "OFFSET", "BORDERCOLOR", "ISCONSTANTCOLOR",
                                                  "CONSTANTCOLOR"};
  return key < TEXKEY_COUNT ? names[key] : nullptr;
}

const MATSTATE_ROW* MatState_Row(uint32_t id) { return id < MATSTATE_COUNT ? &s_states.rows[id] : nullptr; }

// Every record must begin with its hash word. The scan is linear and the first match wins; a null
// array or a count of 0 gives null.
void* Gfx_FindByHash(uint32_t count, const void* records, uint32_t stride, uint32_t hash) {
  const uint8_t* r = static_cast<const uint8_t*>(records);
  for (uint32_t i = 0; i < count && r; ++i, r += stride) {
    uint32_t h;
    std::memcpy(&h, r, 4);
    if (h == hash) return const_cast<uint8_t*>(r);
  }
  return nullptr;
}

int32_t Effect_Check(const EFFECT* effect, const void* block, uint32_t blockSize, const char** message) {
  return Effect_CheckClaiming(effect, block, blockSize, nullptr, message);
}

int32_t Effect_CheckClaiming(const EFFECT* effect, const void* block, uint32_t blockSize, STORED_CLAIMS* claims,
                             const char** message) {
  // Kept on the heap because the array table alone has 1024 entries, a lot for a stack frame.
  CHECKER* c = new CHECKER;
  c->base = static_cast<const uint8_t*>(block);
  c->end = c->base + blockSize;
  c->claims = claims;
  int32_t ok = CheckEffect(c, effect);
  // The texts are string literals, so the pointer stays valid after the checker is deleted.
  if (message) *message = ok ? nullptr : c->message;
  delete c;
  return ok;
}

// Turns stored links into pointers in place and registers the effect. It follows links without
// bounding them, so the block must have passed Effect_Check first. An effect not in stored form is
// left as it is.
void Effect_Bind(EFFECT* e) {
  if (!(e->state & EFFECT_STORED)) return;
  e->state = static_cast<uint16_t>((e->state & ~EFFECT_STORED) | EFFECT_BOUND);
  // Outer arrays are resolved before the loops below, which index them.
  Ref_Resolve(e->params);
  Ref_Resolve(e->slots);
  Ref_Resolve(e->techniques);
  Ref_Resolve(e->declaration);
  for (uint32_t i = 0; i < e->slotCount; ++i) Ref_Resolve(e->slots[i].next);
  for (uint32_t i = 0; i < e->techniqueCount; ++i) {
    TECHNIQUE* t = &e->techniques[i];
    Ref_Resolve(t->passes);
    for (uint32_t k = 0; k < Technique_GetPassCount(t); ++k) {
      PASS* p = &t->passes[k];
      Ref_Resolve(p->vertex);
      Ref_Resolve(p->pixel);
      Ref_Resolve(p->bindings);
      Ref_Resolve(p->program);
      Ref_Resolve(p->reservedPointer);
      Ref_Resolve(p->usage);
      // With drawKind 0, a checksum of 12 or less is taken as the draw kind: 5 there becomes
      // drawKind 5 and checksum 0. Any other non-zero checksum is replaced by the CRC of the
      // program, which has to be resolved by then. A zero checksum stays 0.
      if (p->drawKind == 0 && p->checksum <= 12) {
        p->drawKind = static_cast<uint16_t>(p->checksum);
        p->checksum = 0;
      } else if (p->programLength && p->checksum) {
        p->checksum = Crc32_OfBytes(p->program, p->programLength);
      }
      for (SHADER_STAGE* s : {p->vertex, p->pixel}) {
        if (!s) continue;
        Ref_Resolve(s->code);
        Ref_Resolve(s->bindings);
        Ref_Resolve(s->bindings2);
        // The flag says that the code link is still in stored form. Clearing it after the resolve
        // keeps the link from being resolved twice.
        if (s->code && (s->code->flags & SHADERCODE_RELEASED)) {
          Ref_Resolve(s->code->code);
          s->code->flags &= ~SHADERCODE_RELEASED;
          s->code->shader = nullptr;
          // Linked to itself, the record is in no cache list; Shader_Create links it in later.
          s->code->next = s->code->prev = s->code;
        }
      }
    }
  }
  // Every record's own chain field once: chains only link records of these arrays.
  BindParams(e->params, e->paramCount);
  ForEachPass(e, [](TECHNIQUE*, PASS* p) {
    BindParams(p->bindings, p->bindingCount);
    for (SHADER_STAGE* s : {p->vertex, p->pixel}) {
      if (!s) continue;
      BindParams(s->bindings, Stage_BindingCount(s));
      BindParams(s->bindings2, Stage_Binding2Count(s));
    }
  });
  if (e->declaration) {
    e->declaration[0] = 0;
    // Word 4 holds the link to the elements. The reference to it as a pointer lets Ref_Resolve
    // rewrite it in place.
    uint32_t*& elements = reinterpret_cast<uint32_t*&>(e->declaration[4]);
    Ref_Resolve(elements);
  }
  // Last, because it walks every array through resolved pointers and measures the block.
  Register(e);
}

// Undoes Effect_Bind in the opposite direction: leave the list, release the shaders, then turn
// pointers back into links from the inside out. An effect that is not bound is left alone.
void Effect_Unbind(EFFECT* e) {
  if (!(e->state & EFFECT_BOUND)) return;
  MATERIAL_SYSTEM* sys = MaterialSys_Get();
  const uint32_t size = Effect_GetBlockSize(e);  // measured while bound: it answers 0 once stored
  e->state = static_cast<uint16_t>((e->state | EFFECT_STORED) & ~EFFECT_BOUND);
  // The wait comes before the shaders are released and the pointers rewritten, and is skipped
  // without a device or a frame tag.
  if (Gfx_GetDevice()->device && e->frameTag) Gfx_WaitForFrame(static_cast<int32_t>(e->frameTag));
  Lock_Enter(&sys->lock);
  // A null next means the effect is in no list, so the totals are left alone.
  if (e->next) {
    e->prev->next = e->next;
    e->next->prev = e->prev;
    sys->effectBytes -= size;
    --sys->effectCount;
  }
  e->next = e->prev = nullptr;
  Lock_Leave(&sys->lock);
  // Run-time fields go back to zero, so that an unbound effect is its stored bytes again.
  e->frameTag = 0;
  ForEachParamRecord(e, [](EFFECT_PARAM* p) { p->effect = nullptr; });
  for (uint32_t i = 0; i < e->slotCount; ++i) e->slots[i].effect = nullptr;
  // Has to run before any pointer is restored, since it reaches the stages and code records
  // through them.
  ForEachPass(e, [](TECHNIQUE* t, PASS* p) {
    t->effect = nullptr;
    p->technique = nullptr;
    for (SHADER_STAGE* s : {p->vertex, p->pixel}) {
      if (s && s->code && s->code->shader) Shader_Release(s->code);
      // After Shader_Release, which leaves the record linked to itself instead of null.
      if (s && s->code) s->code->next = s->code->prev = nullptr;
    }
  });
  // Inner links go first: once Ref_Restore has turned a pointer back into a link, nothing behind
  // it can be reached through it.
  UnbindParams(e->params, e->paramCount);
  for (uint32_t i = 0; i < e->slotCount; ++i) Ref_Restore(e->slots[i].next);
  for (uint32_t i = 0; i < e->techniqueCount; ++i) {
    TECHNIQUE* t = &e->techniques[i];
    for (uint32_t k = 0; k < Technique_GetPassCount(t); ++k) {
      PASS* p = &t->passes[k];
      UnbindParams(p->bindings, p->bindingCount);
      for (SHADER_STAGE* s : {p->vertex, p->pixel}) {
        if (!s) continue;
        UnbindParams(s->bindings, Stage_BindingCount(s));
        UnbindParams(s->bindings2, Stage_Binding2Count(s));
        // Mirrors the test in Effect_Bind, so the code link is converted once each way.
        if (s->code && !(s->code->flags & SHADERCODE_RELEASED)) {
          Ref_Restore(s->code->code);
          s->code->flags |= SHADERCODE_RELEASED;
        }
        Ref_Restore(s->code);
        Ref_Restore(s->bindings);
        Ref_Restore(s->bindings2);
      }
      // The stage links come after the stage contents, which were reached through them.
      Ref_Restore(p->vertex);
      Ref_Restore(p->pixel);
      Ref_Restore(p->bindings);
      Ref_Restore(p->program);
      Ref_Restore(p->reservedPointer);
      Ref_Restore(p->usage);
    }
    Ref_Restore(t->passes);
  }
  if (e->declaration) {
    e->declaration[0] = 0;
    uint32_t*& elements = reinterpret_cast<uint32_t*&>(e->declaration[4]);
    Ref_Restore(elements);
  }
  Ref_Restore(e->params);
  Ref_Restore(e->slots);
  Ref_Restore(e->techniques);
  Ref_Restore(e->declaration);
}

// Measures from the lowest to the highest address of the arrays it visits and adds the header:
// arrays from 0x2000 to 0x2400 give 0x400 + sizeof(EFFECT). Register adds this and Effect_Unbind
// subtracts it, so both need the same answer for effectBytes to balance.
uint32_t Effect_GetBlockSize(const EFFECT* e) {
  if (!(e->state & EFFECT_BOUND)) return 0;
  // low starts at the highest address, so the first range replaces it. With no range at all high
  // stays below low, and only the header is counted.
  uintptr_t low = ~uintptr_t(0), high = 0;
  auto span = [&](const void* p, uint32_t bytes) {
    if (!p || !bytes) return;
    uintptr_t a = reinterpret_cast<uintptr_t>(p);
    if (a < low) low = a;
    if (a + bytes > high) high = a + bytes;
  };
  span(e->params, e->paramCount * sizeof(EFFECT_PARAM));
  span(e->slots, e->slotCount * sizeof(TEXTURE_SLOT));
  span(e->techniques, e->techniqueCount * sizeof(TECHNIQUE));
  for (uint32_t i = 0; i < e->techniqueCount; ++i) {
    const TECHNIQUE* t = &e->techniques[i];
    span(t->passes, Technique_GetPassCount(t) * sizeof(PASS));
    for (uint32_t k = 0; k < Technique_GetPassCount(t); ++k) {
      const PASS* p = &t->passes[k];
      span(p->bindings, p->bindingCount * sizeof(EFFECT_PARAM));
      span(p->program, p->programLength);
      for (const SHADER_STAGE* s : {p->vertex, p->pixel}) {
        if (!s) continue;
        span(s, sizeof(SHADER_STAGE));
        if (s->code) span(s->code->code, s->code->length);
      }
    }
  }
  return high > low ? static_cast<uint32_t>(high - low) + sizeof(EFFECT) : sizeof(EFFECT);
}

namespace {
// The program's own default effect: one pass of the built-in vertex-colour shaders, bound as
// built, standing in for shaders a pass lacks or could not create.
struct BUILTIN_DEFAULT {
  EFFECT effect;
  TECHNIQUE technique;
  PASS pass;
  SHADER_STAGE stage[2];
  SHADER_CODE code[2];
  uint8_t bytes[2][256];
  BUILTIN_DEFAULT() {
    // Everything not filled in below is zero: no parameters, no slots, no bindings and no device
    // shaders yet.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    const char* names[2] = {"vs.colour", "ps.colour"};
    for (int s = 0; s < 2; ++s) {
      code[s].kind = static_cast<uint8_t>(s);
      code[s].length = HostGfx_BuiltinShaderCode(names[s], bytes[s], sizeof(bytes[s]));
      code[s].code = bytes[s];
      // Linked to itself as Effect_Bind leaves a record, meaning that it is in no cache list.
      code[s].next = code[s].prev = &code[s];
      stage[s].code = &code[s];
    }
    pass.nameHash = Hash_Narrow("Default");
    pass.drawKind = PASSDRAW_CALLBACK;
    pass.vertex = &stage[0];
    pass.pixel = &stage[1];
    pass.technique = &technique;
    technique.nameHash = Hash_Narrow("Default");
    technique.passBits = 1 << 1;
    technique.passes = &pass;
    technique.effect = &effect;
    effect.techniqueCount = 1;
    // Marked bound because its pointers are real from the start; Effect_Bind would return at once.
    // It is never passed to Register, so it is not in the system's list.
    effect.state = EFFECT_BOUND;
    effect.techniques = &technique;
  }
};
BUILTIN_DEFAULT* BuiltinDefault() {
  // Built on the first call and kept until the program ends.
  static BUILTIN_DEFAULT made;
  return &made;
}
}  // namespace

EFFECT* Effect_GetDefault() { return &BuiltinDefault()->effect; }

MATERIAL_SYSTEM* MaterialSys_Get() {
  // An object already registered under the key wins, and s_system then stays unused.
  auto* found = static_cast<MATERIAL_SYSTEM*>(Lib_FindNamedObject(MATERIAL_SYSTEM_KEY));
  if (found) return found;
  MATERIAL_SYSTEM* s = &s_system;
  // Guards the list: registering the same static object again must not empty it.
  if (!s->lock.initialised) {
    Lock_Init(&s->lock);
    s->sentinel.next = s->sentinel.prev = &s->sentinel;
    s->word0 = 0;
    s->wordMinus = 0xFFFFFFFFu;
  }
  Lib_SetNamedObject(s, MATERIAL_SYSTEM_KEY);
  return s;
}

SHADER_CACHE* ShaderCache_Get() {
  auto* found = static_cast<SHADER_CACHE*>(Lib_FindNamedObject(SHADER_CACHE_KEY));
  if (found) return found;
  SHADER_CACHE* c = &s_cache;
  // A null link marks a cache that was never set up; after that the sentinel points at itself or
  // at records.
  if (!c->sentinel.next) c->sentinel.next = c->sentinel.prev = &c->sentinel;
  Lib_SetNamedObject(c, SHADER_CACHE_KEY);
  return c;
}

void MaterialSys_Shutdown() {
  MATERIAL_SYSTEM* sys = MaterialSys_Get();
  // Only lowers the count, and never below 0. Effects and shaders are left as they are.
  if (sys->initCount > 0) --sys->initCount;
}

void MaterialSys_WaitAll() {
  MATERIAL_SYSTEM* sys = MaterialSys_Get();
  if (!Gfx_GetDevice()->device) return;
  for (EFFECT* e = sys->sentinel.next; e != &sys->sentinel; e = e->next) {
    // Effects without a frame tag are passed over, since there is no frame to wait for.
    if (e->frameTag) Gfx_WaitForFrame(static_cast<int32_t>(e->frameTag));
  }
}

// Gives the record a device shader, sharing one when a listed record holds identical code. Returns
// 1 if the record has a shader afterwards. After a failure it stays unlisted, so a later call
// tries again.
int32_t Shader_Create(SHADER_CODE* code) {
  if (!code || code->kind > 1 || !code->code || code->length == 0) return 0;
  if (code->shader) return 1;
  MATERIAL_SYSTEM* sys = MaterialSys_Get();
  SHADER_CACHE* cache = ShaderCache_Get();
  // The device is acquired before the lock is entered and released after it is left. The release
  // depends on the answer kept here.
  const int32_t held = Gfx_AcquireDevice();
  // The material system's lock also guards the shader cache, which has none of its own.
  Lock_Enter(&sys->lock);
  HostGfxObject* shared = nullptr;
  for (SHADER_CODE* c = cache->sentinel.next; c != &cache->sentinel && !shared; c = c->next) {
    // Kind and length come first, so the byte comparison runs only on code of equal size.
    if (c != code && c->kind == code->kind && c->length == code->length && c->shader &&
        std::memcmp(c->code, code->code, code->length) == 0) {
      shared = c->shader;
    }
  }
  if (shared) {
    // Each sharer takes its own reference, so records can be released in any order.
    HostGfx_AddRef(shared);
    code->shader = shared;
    // Marks a shader this record did not create. Sharers stay out of the counters: three records
    // with the same vertex code add 1 to vertexCount but take three places in the list.
    code->flags |= SHADERCODE_SHARED;
  } else {
    HostGfxDevice* device = DeviceForShaders();
    HostGfxResult r = HOSTGFX_OK - 1;
    if (device) {
      if (code->kind == 0) {
        HostGfxVertexShader* vs = nullptr;
        r = HostGfx_CreateVertexShader(device, code->code, &vs);
        if (r == HOSTGFX_OK) code->shader = vs;
      } else {
        HostGfxPixelShader* ps = nullptr;
        r = HostGfx_CreatePixelShader(device, code->code, &ps);
        if (r == HOSTGFX_OK) code->shader = ps;
      }
    }
    if (code->shader) ++(code->kind == 0 ? cache->vertexCount : cache->pixelCount);
  }
  // Sharers are listed too: every record holding a device shader is reachable from the cache.
  if (code->shader) {
    code->prev = cache->sentinel.prev;
    code->next = &cache->sentinel;
    cache->sentinel.prev->next = code;
    cache->sentinel.prev = code;
  }
  Lock_Leave(&sys->lock);
  if (held == 0) Gfx_ReleaseDevice();
  return code->shader != nullptr;
}

// Detaches the record under the lock, then hands its shader reference to the deferred release for
// its kind. A record without a shader is ignored, so a second call does nothing.
void Shader_Release(SHADER_CODE* code) {
  if (!code || !code->shader) return;
  MATERIAL_SYSTEM* sys = MaterialSys_Get();
  SHADER_CACHE* cache = ShaderCache_Get();
  Lock_Enter(&sys->lock);
  bool listed = false;
  // Membership is found by walking the list, so a record that is not in it leaves the list and the
  // counters untouched.
  for (SHADER_CODE* c = cache->sentinel.next; c != &cache->sentinel; c = c->next) listed |= c == code;
  if (listed) {
    code->prev->next = code->next;
    code->next->prev = code->prev;
    // Only a record that created its shader was counted, so only such a record is taken off again.
    if (!(code->flags & SHADERCODE_SHARED)) --(code->kind == 0 ? cache->vertexCount : cache->pixelCount);
  }
  code->flags &= ~SHADERCODE_SHARED;
  code->next = code->prev = code;
  // Pointer and field are exchanged inside the lock, so no search of the cache can find a shader
  // that is on its way out.
  HostGfxObject* shader = code->shader;
  code->shader = nullptr;
  Lock_Leave(&sys->lock);
  if (code->kind == 0) {
    Gfx_DeferReleaseVertexShader(shader);
  } else {
    Gfx_DeferReleasePixelShader(shader);
  }
}

void ShaderCache_ReleaseAll() {
  // Takes the first record until the sentinel points at itself. This ends because Shader_Release
  // unlinks each one, which it does only for records that hold a shader, as all listed ones do.
  SHADER_CACHE* cache = ShaderCache_Get();
  while (cache->sentinel.next != &cache->sentinel) Shader_Release(cache->sentinel.next);
}
