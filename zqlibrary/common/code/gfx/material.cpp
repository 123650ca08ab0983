// Materials: lookups, parameter values, texture slots, techniques, render states, binding and
// recording into command lists.
#include "gfx/material.h"

#include <cmath>
#include <cstring>

#include "core/color.h"
#include "core/hash.h"
#include "gfx/cmdlist.h"
#include "gfx/cmdplay.h"
#include "gfx/device.h"
#include "gfx/material_local.h"
#include "gfx/mesh_local.h"
#include "gfx/scenenode.h"
#include "gfx/texture.h"
#include "host/gfx/gfx.h"
#include "host/os/os.h"

namespace {

// A handle carries no tag for the kind of record it holds, so the caller must pick T to suit the
// finder that made it. A slot handle read as EFFECT_PARAM would be cast without complaint and give
// the wrong fields.
template <typename T>
T* As(MATERIAL_PARAM_HANDLE h) {
  return static_cast<T*>(h.record);
}
MATERIAL_PARAM_HANDLE Handle(void* record, MATERIAL* m) { return MATERIAL_PARAM_HANDLE{record, m}; }

// Builds a descriptor for values in a caller's memory, in the same form as an effect's own
// parameters, so that one conversion routine serves both sides. For FLOAT3 the size is 4, rows 1,
// columns 3 and the stride 12, with component offsets 0, 4, 8 and 12. The data offset stays 0,
// because a template is not placed in any data block.
EFFECT_PARAM MakeTemplate(uint32_t type, uint32_t size, uint32_t rows, uint32_t columns, float scale,
                          uint32_t stride) {
  EFFECT_PARAM p{};
  p.flags = static_cast<uint16_t>(type << PARAMFLAG_TYPE_SHIFT);
  p.scale = scale;
  p.format = size | (rows << PARAMFMT_ROWS_SHIFT) | (columns << PARAMFMT_COLUMNS_SHIFT);
  p.stride = static_cast<uint16_t>(stride);
  for (uint32_t i = 0; i < 4; ++i) p.component[i] = static_cast<uint8_t>(i * size);
  p.typeHash = Param_TypeNameHash(type, rows, scale, columns);
  return p;
}

// One descriptor per PARAMTPL value, filled by the constructor during static initialisation. The
// four float entries must stay consecutive, since Param_FloatTemplate reaches them by adding n - 1
// to PARAMTPL_FLOAT1.
struct TEMPLATES {
  EFFECT_PARAM t[PARAMTPL_COUNT];
  TEMPLATES() {
    t[PARAMTPL_FLOAT1] = MakeTemplate(PARAMTYPE_FLOAT, 4, 1, 1, 1.0f, 4);
    t[PARAMTPL_FLOAT2] = MakeTemplate(PARAMTYPE_FLOAT, 4, 1, 2, 1.0f, 8);
    t[PARAMTPL_FLOAT3] = MakeTemplate(PARAMTYPE_FLOAT, 4, 1, 3, 1.0f, 12);
    t[PARAMTPL_VECTOR4] = MakeTemplate(PARAMTYPE_FLOAT, 4, 1, 4, 1.0f, 16);
    // The scale of 255 ties the two worlds together: a float 1.0 becomes byte 255, and byte 255
    // reads back as 1.0.
    t[PARAMTPL_COLOR_BYTES] = MakeTemplate(PARAMTYPE_COLOR, 1, 1, 4, 255.0f, 4);
    t[PARAMTPL_MATRIX] = MakeTemplate(PARAMTYPE_FLOAT, 4, 4, 4, 1.0f, 64);
    t[PARAMTPL_UINT] = MakeTemplate(PARAMTYPE_UINT, 4, 1, 1, 1.0f, 4);
    t[PARAMTPL_INT] = MakeTemplate(PARAMTYPE_INT, 4, 1, 1, 1.0f, 4);
    t[PARAMTPL_BOOL] = MakeTemplate(PARAMTYPE_BOOL, 4, 1, 1, 1.0f, 4);
  }
};
const TEMPLATES s_templates;

// ---- One component ----

struct VALUE {
  // Says which of the next two members holds the value. The integer is kept raw, before any scale
  // is applied; whoever stores it divides or multiplies by the scales of the two descriptors.
  bool isFloat;
  double f;
  int64_t i;
};

// Turns a logical (row, column) into the component's place in storage. With 4 rows and 4 columns,
// row 1, column 2 is 1 * 4 + 2 = 6 by rows and 2 * 4 + 1 = 9 when the format is column major.
uint32_t ComponentIndex(const EFFECT_PARAM* d, uint32_t row, uint32_t column) {
  uint32_t rows = ParamFormat_Rows(d->format), columns = ParamFormat_Columns(d->format);
  uint32_t i = (d->format & PARAMFMT_COLUMN_MAJOR) ? column * rows + row : row * columns + column;
  // A packed colour keeps red, green, blue in reverse order (the A8R8G8B8 layout).
  if (Param_Type(d) == PARAMTYPE_COLOR && i < 3) i = 2 - i;
  return i;
}

// A stored width of 0 means the whole component, and a width larger than the component is cut down
// to it: 12 bits asked of a 1-byte component give 8. The masks built by the callers therefore stay
// within the bytes they load.
uint32_t BitWidth(const EFFECT_PARAM* d) {
  uint32_t w = (d->format >> PARAMFMT_WIDTH_SHIFT) & 0x3F;
  uint32_t full = ParamFormat_Size(d->format) * 8;
  return (w == 0 || w > full) ? full : w;
}

// Loads one component without converting it. Floats of 4 or 8 bytes come back as a double;
// anything else, including a float of another size, goes through the integer path with its shift
// and width. The copies use memcpy, so the component needs no alignment.
VALUE ReadComponent(const EFFECT_PARAM* d, const uint8_t* element, uint32_t index) {
  const uint8_t* at = element + ParamFormat_ComponentOffset(d->format, d->component, index);
  uint32_t size = ParamFormat_Size(d->format);
  VALUE v{};
  if (Param_Type(d) == PARAMTYPE_FLOAT && (size == 4 || size == 8)) {
    v.isFloat = true;
    if (size == 4) {
      float f;
      std::memcpy(&f, at, 4);
      v.f = f;
    } else {
      std::memcpy(&v.f, at, 8);
    }
    return v;
  }
  // The bytes land in the low end of a zeroed 64-bit word, which relies on little-endian order and
  // on a component of at most 8 bytes.
  uint64_t raw = 0;
  std::memcpy(&raw, at, size);
  uint32_t width = BitWidth(d), shift = (d->format >> PARAMFMT_BITSHIFT_SHIFT) & 0x1F;
  uint64_t mask = width >= 64 ? ~uint64_t(0) : ((uint64_t(1) << width) - 1);
  uint64_t bits = (raw >> shift) & mask;
  // Sign extension for signed fields. An 8-bit field holding 0xFE has bit 7 set, so all higher
  // bits are filled and the value reads as -2 rather than 254.
  if (Param_Type(d) == PARAMTYPE_INT && width < 64 && (bits >> (width - 1)) & 1) bits |= ~mask;
  v.i = static_cast<int64_t>(bits);
  return v;
}

// A descriptor with scale 0 counts as unscaled. The conversions divide by this value, so a zero
// must not get through.
float ScaleOf(const EFFECT_PARAM* d) { return d->scale == 0.0f ? 1.0f : d->scale; }

// Stores one value in the destination's own format. Integers going to floats are divided by the
// source scale, floats going to integers are multiplied by the destination scale, and integers
// with different scales go through both. The source descriptor is needed only for its scale.
void WriteComponent(const EFFECT_PARAM* d, uint8_t* element, uint32_t index, const VALUE& source,
                    const EFFECT_PARAM* sd) {
  uint8_t* at = element + ParamFormat_ComponentOffset(d->format, d->component, index);
  uint32_t size = ParamFormat_Size(d->format);
  if (Param_Type(d) == PARAMTYPE_FLOAT && (size == 4 || size == 8)) {
    double f = source.isFloat ? source.f : double(source.i) / ScaleOf(sd);
    if (size == 4) {
      float x = static_cast<float>(f);
      std::memcpy(at, &x, 4);
    } else {
      std::memcpy(at, &f, 8);
    }
    return;
  }
  int64_t value;
  if (source.isFloat) {
    double x = source.f * ScaleOf(d);
    // Rounds to nearest with halves away from zero, so negative and positive values behave alike.
    // 0.5 into a byte channel of scale 255 is 127.5 and stores 128; -1.5 at scale 1 stores -2.
    value = static_cast<int64_t>(x < 0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5));
  } else if (ScaleOf(d) != ScaleOf(sd)) {
    value = static_cast<int64_t>(double(source.i) * ScaleOf(d) / ScaleOf(sd));
  } else {
    value = source.i;
  }
  uint32_t width = BitWidth(d), shift = (d->format >> PARAMFMT_BITSHIFT_SHIFT) & 0x1F;
  uint64_t mask = width >= 64 ? ~uint64_t(0) : ((uint64_t(1) << width) - 1);
  // Reads the component, replaces only its own bits and writes it back, because other fields may
  // share the bytes. With width 5 and shift 5 the bits under 0x3E0 change and the rest survive. A
  // value too large for the width wraps: 300 in 8 bits stores 44.
  uint64_t raw = 0;
  std::memcpy(&raw, at, size);
  raw = (raw & ~(mask << shift)) | ((static_cast<uint64_t>(value) & mask) << shift);
  std::memcpy(at, &raw, size);
}

// A packed colour described as one 32-bit value (the shape its type name belongs to) is its four
// A8R8G8B8 bytes: converted as one component it would lose three channels and address the
// others' offsets past its own word.
const EFFECT_PARAM* AsColourBytes(const EFFECT_PARAM* d, EFFECT_PARAM* bytes) {
  // Descriptors that are not a single 32-bit colour pass through unchanged. Otherwise the result
  // points into the caller's buffer, which must outlive every use of the returned pointer.
  if (Param_Type(d) != PARAMTYPE_COLOR || ParamFormat_Size(d->format) != 4 ||
      ParamFormat_Rows(d->format) * ParamFormat_Columns(d->format) != 1)
    return d;
  *bytes = *d;
  // Only the shape is rewritten. The element count bits are carried over, and the stride comes
  // along with the copy above, so an array of colours still steps from one word to the next.
  bytes->format = 1u | (1u << PARAMFMT_ROWS_SHIFT) | (4u << PARAMFMT_COLUMNS_SHIFT) |
                  (d->format & (0x1FFu << PARAMFMT_COUNT_SHIFT));
  bytes->scale = 255.0f;
  // The channels are the successive bytes of the word. ComponentIndex later swaps the first and
  // third, so logical red is taken from byte 2 and blue from byte 0.
  for (uint32_t i = 0; i < 4; ++i) bytes->component[i] = static_cast<uint8_t>(d->component[0] + i);
  return bytes;
}

// ---- Handles and data ----

uint8_t* ValueAt(const MATERIAL* m, const EFFECT_PARAM* p, uint32_t first) {
  return m->data + p->dataOffset + first * p->stride;
}

// The gate for value access through a handle, used for reads as well as writes. A data offset of 0
// means that the parameter has no storage in the block, so offset 0 can never be a real value's
// place.
bool Writable(MATERIAL_PARAM_HANDLE h) {
  return h.record && h.material && h.material->data && As<EFFECT_PARAM>(h)->dataOffset;
}

// A whole-value float write: min(n, columns) floats unchanged for 32-bit float parameters; a
// rounded first value for other 32-bit parameters; the conversion for the rest.
void WriteFloats(const EFFECT_PARAM* p, uint8_t* data, const float* values, uint32_t n) {
  uint8_t* at = data + p->dataOffset;
  uint32_t size = ParamFormat_Size(p->format);
  if (Param_Type(p) == PARAMTYPE_FLOAT && size == 4) {
    // Columns beyond the values given keep what they held: three floats into a four-column
    // parameter leave the fourth alone. This differs from Param_Convert, which fills missing
    // components.
    uint32_t k = n < ParamFormat_Columns(p->format) ? n : ParamFormat_Columns(p->format);
    for (uint32_t i = 0; i < k; ++i) std::memcpy(at + ParamFormat_ComponentOffset(p->format, p->component, i), &values[i], 4);
    return;
  }
  if (Param_Type(p) == PARAMTYPE_COLOR) {
    // Packed like every colour word: clamped to 0..255 per channel, not wrapped into the byte.
    float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // Channels the caller leaves out take the defaults above. Two values {1, 0.5} become red 1,
    // green 0.5, blue 0 and alpha 1. The packing call takes alpha first, hence the order c[3],
    // c[0], c[1], c[2].
    for (uint32_t i = 0; i < n && i < 4; ++i) c[i] = values[i];
    const uint32_t argb = Color_PackRGBA(c[3], c[0], c[1], c[2]);
    Param_Convert(Param_Template(PARAMTPL_COLOR_BYTES), &argb, p, at, 1);
    return;
  }
  // Whole 32-bit words that are not floats or colours take just the first value, scaled and
  // rounded: 2.6 stores 3. Signed parameters round negative halves away from zero as
  // WriteComponent does.
  if (size == 4 && BitWidth(p) == 32) {
    double x = double(values[0]) * ScaleOf(p);
    int64_t v = Param_Type(p) == PARAMTYPE_INT ? static_cast<int64_t>(x < 0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5))
                                               : static_cast<int64_t>(x + 0.5);
    uint32_t w = static_cast<uint32_t>(v);
    std::memcpy(at + p->component[0], &w, 4);
    return;
  }
  Param_Convert(Param_FloatTemplate(n), values, p, at, 1);
}

// The whole-value float write into a parameter and every record of its chain.
int32_t WriteWholeChain(const EFFECT_PARAM* first, uint8_t* data, const float* values, uint32_t n) {
  // A chain of records for one parameter may end in null or lead back to its first record, and
  // both ends are handled. The guard bounds the walk at 4096 records for a chain that does
  // neither. Records without storage are stepped over.
  int32_t wrote = 0;
  uint32_t guard = 0;
  for (const EFFECT_PARAM* p = first; p && guard < 4096; p = p->next, ++guard) {
    if (p->dataOffset) {
      WriteFloats(p, data, values, n);
      wrote = 1;
    }
    if (p->next == first) break;
  }
  return wrote;
}

// The change counter rises once per call, however many records the chain has. Writable has already
// shown that the first record has storage, so at least one write takes place.
int32_t WriteWhole(MATERIAL_PARAM_HANDLE h, const float* values, uint32_t n) {
  if (!Writable(h)) return 0;
  WriteWholeChain(As<EFFECT_PARAM>(h), h.material->data, values, n);
  h.material->changes += 1;
  return 1;
}

// The general write: any source layout, any run of elements. The counter rises only when something
// was stored; a first element past the end of every record in the chain gives 0 and leaves the
// material untouched.
int32_t WriteConverted(MATERIAL_PARAM_HANDLE h, uint32_t first, uint32_t count, const void* source,
                       const EFFECT_PARAM* desc) {
  if (!Writable(h)) return 0;
  int32_t r = Param_ConvertChain(desc, source, As<EFFECT_PARAM>(h), h.material->data, first, count);
  h.material->changes += static_cast<uint32_t>(r);
  return r;
}

// The template a source is read with for a parameter (Material_Apply's refresh).
const EFFECT_PARAM* SourceTemplate(const EFFECT_PARAM* p) {
  uint32_t type = Param_Type(p);
  uint32_t rows = ParamFormat_Rows(p->format), cols = ParamFormat_Columns(p->format);
  // A scale other than 1 marks a normalised integer, whose source is expected to hold floats.
  // Vectors of any length use the four-float template, so the elements of a source array for a
  // two-column parameter lie 16 bytes apart, not 8.
  if (type == PARAMTYPE_FLOAT || p->scale != 1.0f) {
    if (rows > 1 && cols > 1) return Param_Template(PARAMTPL_MATRIX);
    if (rows > 1 || cols > 1) return Param_Template(PARAMTPL_VECTOR4);
    return Param_Template(PARAMTPL_FLOAT1);
  }
  if (type == PARAMTYPE_INT) return Param_Template(PARAMTPL_INT);
  if (type == PARAMTYPE_BOOL) return Param_Template(PARAMTPL_BOOL);
  if (type == PARAMTYPE_COLOR) return Param_Template(PARAMTPL_COLOR_BYTES);
  return Param_Template(PARAMTPL_UINT);
}

// Reads up to count elements into the caller's layout. It returns 0 and leaves dest as it was when
// there is no storage or first is past the end, so callers that need a default must set it
// beforehand.
int32_t ReadConverted(MATERIAL_PARAM_HANDLE h, uint32_t first, uint32_t count, void* dest, const EFFECT_PARAM* desc) {
  if (!Writable(h)) return 0;
  const EFFECT_PARAM* p = As<EFFECT_PARAM>(h);
  uint32_t have = Param_GetElementCount(p);
  if (first >= have) return 0;
  // Compares against what is left instead of adding first and count, which could overflow. With 8
  // elements, first 6 and count 4, two are read.
  if (count > have - first) count = have - first;
  // A parameter fed from an external source (not in a link list) reads the source, laid out as
  // the refresh at every draw reads it, not as the stored value.
  if (p->linkOffset) {
    const PARAM_LINK* link = reinterpret_cast<const PARAM_LINK*>(h.material->data + p->linkOffset);
    // A link node that points at itself, or has a null next, is alone. Parameters on a list get
    // their values pushed into the data block by the list writes, so for them the stored value is
    // the current one.
    bool listed = link->next && link->next != link;
    if (!listed && link->source) {
      const EFFECT_PARAM* from = SourceTemplate(p);
      Param_Convert(from, static_cast<const uint8_t*>(link->source) + first * from->stride, desc, dest, count);
      return 1;
    }
  }
  Param_Convert(p, ValueAt(h.material, p, first), desc, dest, count);
  return 1;
}

// The link node lives inside the material's data block at the parameter's link offset; offset 0
// means the parameter can neither follow a source nor join a list. The data pointer itself is not
// tested here, so callers check it first.
PARAM_LINK* LinkOf(const MATERIAL* m, const EFFECT_PARAM* p) {
  return p->linkOffset ? reinterpret_cast<PARAM_LINK*>(m->data + p->linkOffset) : nullptr;
}
// Takes a node out of its circular list and leaves it pointing at itself. A lone node or one with
// a null next only gets reset, so a second call changes nothing.
void Detach(PARAM_LINK* l) {
  if (l->next && l->next != l) {
    l->next->prev = l->prev;
    l->prev->next = l->next;
  }
  l->next = l->prev = l;
}
// Finds the data block from the node alone: a node at 0x1040 whose link offset is 0x40 belongs to
// a block at 0x1000. The node needs its param set, so this must not be used on a list head, which
// has none.
uint8_t* LinkData(const PARAM_LINK* l) {
  return const_cast<uint8_t*>(reinterpret_cast<const uint8_t*>(l)) - l->param->linkOffset;
}

// ---- Texture slots ----

THREAD_LOCK* BindingLock() { return Gfx_GetDeviceLock(); }

// Offset 0 means the slot has no binding node in the data block; the sampler block below follows
// the same convention. Both return null then, and the callers skip that slot.
TEXTURE_BINDING* BindingOf(const MATERIAL* m, const TEXTURE_SLOT* s) {
  return s->bindingOffset ? reinterpret_cast<TEXTURE_BINDING*>(m->data + s->bindingOffset) : nullptr;
}
SAMPLER_BLOCK* SamplerOf(const MATERIAL* m, const TEXTURE_SLOT* s) {
  return s->samplerOffset ? reinterpret_cast<SAMPLER_BLOCK*>(m->data + s->samplerOffset) : nullptr;
}
// Lets the texture act as the head of the circular list of its bindings, by viewing its first list
// word as a binding node. Only next and prev exist behind this pointer; the other members of a
// binding must not be touched through it.
TEXTURE_BINDING* UserListHead(TEXTURE_RECORD* t) { return reinterpret_cast<TEXTURE_BINDING*>(&t->bindingFirst); }

// Ends a binding's use of its texture: the texture is stamped with the last frame that used it,
// then the node leaves the list. The binding's name hash is left in place, which is what allows
// the slot to be resolved again later.
void LeaveTexture(const MATERIAL* m, TEXTURE_BINDING* b) {
  if (b->texture) {
    uint32_t tag = m->effect ? m->effect->frameTag : 0;
    // The signed difference keeps the order right when the frame tag wraps. Tag 5 against a last
    // use of 0xFFFFFFFE gives 7, so it counts as later. Tag 0 stands for no frame and is not
    // stamped.
    if (tag && (b->texture->lastUse == 0 || static_cast<int32_t>(tag - b->texture->lastUse) > 0)) b->texture->lastUse = tag;
  }
  if (b->next && b->next != b) {
    b->next->prev = b->prev;
    b->prev->next = b->next;
  }
  b->next = b->prev = b;
  b->texture = nullptr;
}

// Computes one setting that a slot publishes to the shader. Scalars are returned and vectors go
// into four with a return of 0, so the list of vector keys in WriteSettings must match the cases
// here. Without a texture the answers are neutral: sizes and counts of 1, scale 1, offset 0.
float TextureKeyValue(uint32_t key, const TEXTURE_RECORD* t, float* four, const SAMPLER_BLOCK* block,
                      const TEXTURE_SLOT* slot) {
  four[0] = four[1] = four[2] = four[3] = 0.0f;
  switch (key) {
    case TEXKEY_ENABLE: return t ? 1.0f : 0.0f;
    case TEXKEY_WIDTH: return t ? float(t->width) : 1.0f;
    case TEXKEY_HEIGHT: return t ? float(t->height) : 1.0f;
    case TEXKEY_DEPTH: return t ? float(t->depth ? t->depth : 1) : 1.0f;
    case TEXKEY_FACES: return t && Texture_GetKind(t) == TEXTURE_KIND_CUBE ? 6.0f : 1.0f;
    case TEXKEY_MIPS: return t ? float(Texture_GetLevels(t)) : 1.0f;
    case TEXKEY_SCALE:
    case TEXKEY_OFFSET: {
      // Only a texture whose element format says it has a scale and bias gives them; the words
      // of any other are not a colour transform (a fresh record holds zeros there).
      const bool has = t && (t->element.flags & ELEMENT_FLAG_SCALE_BIAS);
      const bool scale = key == TEXKEY_SCALE;
      for (int i = 0; i < 4; ++i) four[i] = has ? (scale ? t->element.scale[i] : t->element.bias[i]) : (scale ? 1.0f : 0.0f);
      return 0;
    }
    case TEXKEY_BORDERCOLOR: {
      // The material's own border colour wins when the slot gives that state; otherwise the
      // texture's is used, or 0 without a texture. The sampler block must therefore be filled
      // before the settings are written.
      uint32_t c = (block && (slot->givenStates & (1u << 4))) ? block->word[4] : (t ? Texture_GetBorderColor(t) : 0);
      if (t && Texture_IsGammaRead(t)) {
        Color_UnpackSrgb(four, c);
      } else {
        Color_Unpack(four, c);
      }
      return 0;
    }
    case TEXKEY_ISCONSTANTCOLOR: return 0.0f;
    case TEXKEY_CONSTANTCOLOR: four[0] = four[1] = four[2] = four[3] = 1.0f; return 0;
    default: return 0.0f;
  }
}

// Continues the slot's name hash with "_" and the key's name, so the combined name can be looked
// up without the slot's text being at hand.
uint32_t KeyHash(uint32_t slotHash, uint32_t key) {
  return Hash_NarrowAppend(Hash_NarrowAppend(slotHash, "_"), TextureKey_Name(key));
}

// Publishes the keys the slot asks for in its mask. A key without a matching effect parameter is
// skipped, so an effect may declare only the settings its shaders use.
void WriteSettings(MATERIAL* m, const TEXTURE_SLOT* slot, const TEXTURE_RECORD* t) {
  for (uint32_t k = 0; k < TEXKEY_COUNT; ++k) {
    if (!(slot->keyMask & (1u << k))) continue;
    EFFECT_PARAM* p = Effect_FindParamByBinding(m->effect, 0, KeyHash(slot->nameHash, k));
    if (!p) continue;
    float four[4];
    float one = TextureKeyValue(k, t, four, SamplerOf(m, slot), slot);
    bool vector = k == TEXKEY_SCALE || k == TEXKEY_OFFSET || k == TEXKEY_BORDERCOLOR || k == TEXKEY_CONSTANTCOLOR;
    WriteWhole(Handle(p, m), vector ? four : &one, vector ? 4 : 1);
  }
}

// Declared ahead because BindChain registers these two hooks while HookNotify itself calls
// BindChain.
void HookDetach(TEXTURE_RECORD* t);
void HookNotify(TEXTURE_RECORD* t);

// Points every slot of a chain at a texture, or at none when t is null. Each binding leaves its
// old texture, joins the new one's user list and has its sampler words refilled; the settings and
// the change counter follow. The caller must have checked that the material has data.
void BindChain(MATERIAL* m, TEXTURE_SLOT* first, TEXTURE_RECORD* t) {
  Texture_SetBindingHooks(HookDetach, HookNotify);
  Lock_Enter(BindingLock());
  for (TEXTURE_SLOT* s = first; s; s = s->next) {
    TEXTURE_BINDING* b = BindingOf(m, s);
    if (!b) continue;
    LeaveTexture(m, b);
    if (t) {
      // Inserts the node just before the head, which is the end of the circular list. HookNotify
      // depends on this: bindings it has already handled go behind those still waiting.
      TEXTURE_BINDING* head = UserListHead(t);
      b->prev = head->prev;
      b->next = head;
      head->prev->next = b;
      head->prev = b;
      b->texture = t;
      b->nameHash = t->nameHash;
    }
    if (SAMPLER_BLOCK* block = SamplerOf(m, s)) {
      // States the material does not give are taken from the texture, or from the fallback texture
      // when there is none. Given states are passed over, so a material's own filter or address
      // mode survives every change of texture.
      const TEXTURE_RECORD* from = t ? t : Texture_GetFallback2D();
      for (uint32_t i = 0; i < 14; ++i) {
        if (s->givenStates & (1u << i)) continue;
        block->word[i] = from ? from->sampler[i] : 0;
      }
      if (!(s->givenStates & (1u << TEXSAMP_SRGBTEXTURE))) block->word[TEXSAMP_SRGBTEXTURE] = 2;
      block->word[14] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(t));
    }
    if (s->next == first) break;
  }
  Lock_Leave(BindingLock());
  // Runs after the loop because the border colour is read back from the sampler block just filled.
  // Only the first slot of the chain is used for the settings.
  WriteSettings(m, first, t);
  m->changes += 1;
}

// A binding's own material view: its data block (the binding sits at the slot's offset in it)
// and the slot's effect; enough to refill the block and the settings.
MATERIAL ViewOf(TEXTURE_BINDING* b) {
  // The view is a temporary: changes counted in it are lost, so rebinding through a hook does not
  // raise the owning material's change counter. It depends on the binding's slot pointer, which
  // InitLinks sets.
  MATERIAL m{};
  m.effect = b->slot->effect;
  m.data = reinterpret_cast<uint8_t*>(b) - b->slot->bindingOffset;
  m.flags = MATFLAG_IN_PLACE;
  return m;
}

// A texture that goes away leaves no binding pointing at it; the slots keep its name.
void HookDetach(TEXTURE_RECORD* t) {
  TEXTURE_BINDING* head = UserListHead(t);
  while (head->next != head) {
    // LeaveTexture removes this node from the list, so the head's next moves on by itself and the
    // loop ends when the head stands alone.
    TEXTURE_BINDING* b = head->next;
    uint32_t name = t->nameHash;
    MATERIAL view = ViewOf(b);
    LeaveTexture(&view, b);
    b->nameHash = name;
  }
}

// Rebinds every user of a texture to that same texture, which refills the inherited sampler words
// and recomputes settings such as width or mip count from its present state.
void HookNotify(TEXTURE_RECORD* t) {
  TEXTURE_BINDING* head = UserListHead(t);
  uint32_t n = 0;
  for (TEXTURE_BINDING* b = head->next; b != head; b = b->next) ++n;
  // Rebinding moves each binding to the list's end, so n steps visit each once.
  for (uint32_t i = 0; i < n && head->next != head; ++i) {
    TEXTURE_BINDING* b = head->next;
    // Ends the walk instead of stepping over: a binding that is not rebound stays first in the
    // list, so each further step would meet the same node again.
    if (!b->slot || !b->slot->effect) break;
    MATERIAL view = ViewOf(b);
    BindChain(&view, b->slot, t);
  }
}

// ---- Recording ----

const PASS* DefaultPass() {
  // Gives the first pass of the first technique of the default effect, or null while that effect
  // is missing, unbound or empty. Material_ApplyPass borrows its shaders.
  EFFECT* e = Effect_GetDefault();
  if (!e || !(e->state & EFFECT_BOUND) || e->techniqueCount == 0) return nullptr;
  return Technique_GetPassCount(&e->techniques[0]) ? &e->techniques[0].passes[0] : nullptr;
}

// A register program: state-block chunks played through the cached handlers. Inline values are
// stepped over by their own size, whatever a handler consumed.
void PlayProgram(const uint8_t* at, uint32_t length) {
  // Walks chunks of a 4-byte header followed by a pointer or by inline values. A header 0x843
  // decodes to group 3, first 1 and count 1. Running out of bytes or meeting an unknown group ends
  // the play without an error; chunks already handled stay in effect.
  STATE_CACHE* cache = StateCache_Get();
  const uint8_t* end = at + length;
  while (end - at >= 4) {
    uint32_t h;
    std::memcpy(&h, at, 4);
    uint32_t group = h & 0x1F;
    if (group >= STATE_GROUP_COUNT) return;
    uint32_t first = (h >> 6) & 0x1F, count = (h >> 11) & 0x1F;
    // The short fields hold 5 bits, at most 31. The upper two bytes repeat first and count with 8
    // bits each and the larger value wins, so a count of 200 goes in the top byte.
    if (((h >> 16) & 0xFF) > first) first = (h >> 16) & 0xFF;
    if ((h >> 24) > count) count = h >> 24;
    const void* values;
    const uint8_t* next;
    if (h & CHUNK_BY_POINTER) {
      if (end - at < 8) return;
      uint32_t p;
      std::memcpy(&p, at + 4, 4);
      values = reinterpret_cast<const void*>(static_cast<uintptr_t>(p));
      next = at + 8;
    } else {
      values = at + 4;
      // The product is formed in 64 bits so that it cannot wrap before the bounds test. Inline
      // values are padded to 4 bytes: 6 bytes of values move the cursor by 4 + 8. Padding may
      // carry it past the end, which makes the loop's signed distance negative and stops it.
      uint64_t bytes = uint64_t(count) * Program_ItemBytes(group);
      if (bytes > uint64_t(end - at - 4)) return;
      next = at + 4 + ((bytes + 3) & ~uint64_t(3));
    }
    STATE_HANDLER handler = cache->groups[group].cached;
    // A group without a handler or a chunk with count 0 does nothing, but the walk still goes on
    // to the next header.
    if (handler && count) handler(first, values, count);
    at = next;
  }
}

// Room in the list's data area for an apply record: the list's own rule when it is full.
MATERIAL_APPLY_RECORD* TakeRecord(COMMAND_LIST* list, uint32_t extra, uint8_t** copy) {
  // The data area grows downward toward the command words. The record takes 8 bytes for its two
  // pointers plus the copied bytes rounded up to 4: 10 extra bytes need 8 + 12 = 20. When space is
  // short the list is marked full and the loss is counted, and nothing is taken.
  uint32_t need = 8 + ((extra + 3) & ~3u);
  if (list->full || static_cast<uint32_t>(list->data - list->write) < need + 12 + CMDLIST_TAIL_BYTES) {
    list->full = 1;
    ++list->droppedCommands;
    return nullptr;
  }
  list->data -= need;
  *copy = extra ? list->data + 8 : nullptr;
  return reinterpret_cast<MATERIAL_APPLY_RECORD*>(list->data);
}

// Hands one pass to a list. An immediate list applies it now, using a record on the stack; any
// other list gets a record in its own data area and a callback that plays it later.
void RecordPass(COMMAND_LIST* list, const MATERIAL* m, const PASS* p) {
  if (list->needsSync) CmdList_Sync(list, 1);
  const uint8_t* dynamic = p->dynamicSize ? m->data + p->dynamicOffset : nullptr;
  if (CmdList_IsImmediate(list)) {
    MATERIAL_APPLY_RECORD r{p, dynamic};
    Material_ApplyPass(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&r)));
    return;
  }
  // An in-place material is recorded by pointer, so its data must stay unchanged and alive until
  // the frame is done. For the others the pass's dynamic bytes are copied beside the record, and
  // later writes cannot reach draws already recorded. A material controller clears the in-place
  // flag for this reason.
  bool copy = !(m->flags & MATFLAG_IN_PLACE) && dynamic;
  uint8_t* copied = nullptr;
  MATERIAL_APPLY_RECORD* r = TakeRecord(list, copy ? p->dynamicSize : 0, &copied);
  if (!r) return;
  r->pass = p;
  r->data = dynamic;
  if (copy) {
    std::memcpy(copied, dynamic, p->dynamicSize);
    r->data = copied;
  }
  CmdList_RecordCallback(list, Material_ApplyPass, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(r)));
}

// Pulls the current value of each external source into the data block. Parameters on a link list
// are left out, because their values are pushed instead. Both the effect's parameters and every
// pass's bindings are visited; the caller has checked the effect and the data.
void RefreshSources(MATERIAL* m) {
  auto refresh = [&](const EFFECT_PARAM* p) {
    PARAM_LINK* l = LinkOf(m, p);
    if (!l || !l->source || (l->next && l->next != l) || !p->dataOffset) return;
    m->changes += static_cast<uint32_t>(
        Param_ConvertChain(SourceTemplate(p), l->source, p, m->data, 0, Param_GetElementCount(p)));
  };
  EFFECT* e = m->effect;
  for (uint32_t i = 0; i < e->paramCount; ++i) refresh(&e->params[i]);
  for (uint32_t i = 0; i < e->techniqueCount; ++i) {
    const TECHNIQUE* t = &e->techniques[i];
    for (uint32_t k = 0; k < Technique_GetPassCount(t); ++k) {
      const PASS* p = &t->passes[k];
      for (uint32_t b = 0; b < p->bindingCount; ++b) refresh(&p->bindings[b]);
    }
  }
}

// Calls f for each pass in technique order, including disabled techniques and passes. Only the
// effect is tested, so a callback that touches the data block relies on the caller for that check.
template <typename F>
void ForEachPassOf(MATERIAL* m, F&& f) {
  if (!m->effect) return;
  for (uint32_t i = 0; i < m->effect->techniqueCount; ++i) {
    TECHNIQUE* t = &m->effect->techniques[i];
    for (uint32_t k = 0; k < Technique_GetPassCount(t); ++k) f(t, &t->passes[k]);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Conversion

uint32_t Param_TypeNameHash(uint32_t type, uint32_t rows, float scale, uint32_t columns) {
  // Names the type a resolver should supply for a parameter. Only an unscaled scalar keeps its own
  // type name; a scalar of scale 255 counts as a float, a 1 by 4 colour as a vector, and anything
  // with several rows and columns as a matrix.
  static const uint32_t own[8] = {TYPEHASH_FLOAT, TYPEHASH_INT, TYPEHASH_UINT, TYPEHASH_BOOL,
                                  TYPEHASH_COLOR, TYPEHASH_ENUM, TYPEHASH_UINT2, TYPEHASH_UINT2};
  if (scale == 1.0f && type != 0 && rows <= 1 && columns <= 1) return own[type & 7];
  if (rows > 1 && columns > 1) return TYPEHASH_MATRIX;
  if (rows > 1 || columns > 1) return TYPEHASH_VECTOR4;
  return TYPEHASH_FLOAT;
}

// Sorts out four-component vectors, standing or lying: 1 for floats, 2 for colours. Every other
// shape or type gives 0.
uint32_t Param_ShapeClass(uint32_t type, uint32_t rows, uint32_t columns) {
  bool vec4 = (rows == 1 && columns == 4) || (rows == 4 && columns == 1);
  if (!vec4) return 0;
  return type == PARAMTYPE_FLOAT ? 1 : type == PARAMTYPE_COLOR ? 2 : 0;
}

const EFFECT_PARAM* Param_Template(int32_t which) {
  return which >= 0 && which < PARAMTPL_COUNT ? &s_templates.t[which] : nullptr;
}
// A count outside 1 to 4 falls back to the four-float template, so the caller's array must then
// hold at least 4 floats per element.
const EFFECT_PARAM* Param_FloatTemplate(uint32_t n) {
  return &s_templates.t[(n >= 1 && n <= 4) ? PARAMTPL_FLOAT1 + int32_t(n) - 1 : PARAMTPL_VECTOR4];
}
uint32_t Param_GetElementCount(const EFFECT_PARAM* p) { return ParamFormat_Count(p->format); }

// Converts count elements from one layout to another, one component at a time. Nothing is clamped
// here; callers limit count to what both sides hold. A scalar is not spread over a vector: x into
// four columns gives (x, 0, 0, 1).
void Param_Convert(const EFFECT_PARAM* sd, const void* source, const EFFECT_PARAM* dd, void* dest, uint32_t count) {
  EFFECT_PARAM sourceBytes, destBytes;
  sd = AsColourBytes(sd, &sourceBytes);
  dd = AsColourBytes(dd, &destBytes);
  const uint8_t* s = static_cast<const uint8_t*>(source);
  uint8_t* d = static_cast<uint8_t*>(dest);
  uint32_t sRows = ParamFormat_Rows(sd->format), sCols = ParamFormat_Columns(sd->format);
  uint32_t dRows = ParamFormat_Rows(dd->format), dCols = ParamFormat_Columns(dd->format);
  for (uint32_t e = 0; e < count; ++e, s += sd->stride, d += dd->stride) {
    for (uint32_t r = 0; r < dRows; ++r) {
      for (uint32_t c = 0; c < dCols; ++c) {
        VALUE v{};
        // The same (row, column) of the source; a vector's components line up whichever way
        // the vector stands.
        uint32_t sr = r, sc = c;
        // A standing source feeds a lying destination: for a 4 by 1 source and a 1 by 4
        // destination, column 2 reads row 2, column 0. The next line handles the opposite case.
        if (dRows == 1 && sCols == 1 && sRows > 1) { sr = c; sc = 0; }
        if (dCols == 1 && sRows == 1 && sCols > 1) { sr = 0; sc = r; }
        if (sr < sRows && sc < sCols) {
          v = ReadComponent(sd, s, ComponentIndex(sd, sr, sc));
        } else {
          // Components the source lacks become 0, apart from the fourth of a vector and the corner
          // (3, 3) of a matrix, which become 1. The value is marked as a float so that the
          // destination's scale applies: a missing alpha in a byte colour stores 255.
          bool vector = dRows == 1 || dCols == 1;
          uint32_t index = vector ? r + c : 0;
          v.isFloat = true;
          v.f = ((vector && index == 3) || (!vector && r == 3 && c == 3)) ? 1.0 : 0.0;
          // An integer destination takes the value 1 as itself.
          WriteComponent(dd, d, ComponentIndex(dd, r, c), v, Param_Template(PARAMTPL_FLOAT1));
          continue;
        }
        WriteComponent(dd, d, ComponentIndex(dd, r, c), v, sd);
      }
    }
  }
}

// Applies the conversion to every record of a parameter's chain. Each record clamps the run to its
// own element count, so records of different lengths can share a chain. The source always starts
// with the value for element first.
int32_t Param_ConvertChain(const EFFECT_PARAM* sd, const void* source, const EFFECT_PARAM* param, uint8_t* data,
                           uint32_t first, uint32_t count) {
  int32_t wrote = 0;
  uint32_t guard = 0;
  for (const EFFECT_PARAM* p = param; p && guard < 4096; p = p->next, ++guard) {
    uint32_t have = ParamFormat_Count(p->format);
    // Tested before the subtraction below, which would wrap if first lay past the record's end.
    // With 8 elements, first 6 and count 4, two are written.
    if (p->dataOffset && first < have) {
      uint32_t n = count < have - first ? count : have - first;
      Param_Convert(sd, source, p, data + p->dataOffset + first * p->stride, n);
      wrote = 1;
    }
    if (p->next == param) break;  // a chain that closes on itself
  }
  return wrote;
}

// ---------------------------------------------------------------------------------------------
// Lookups

namespace {
// A material still in stored form (its scene bound without the material hook, or never bound)
// holds a self-relative word where the effect goes: it has no effect to look in until bound.
EFFECT* LiveEffect(const MATERIAL* m) { return m && !(m->flags & MATFLAG_STORED) ? m->effect : nullptr; }
}  // namespace

// The finders share one convention: a missing record gives a handle with a null record that still
// carries the material. A result can therefore be passed on unchecked to the setters, which return
// 0 for it. A null material is accepted as well.
MATERIAL_PARAM_HANDLE Material_FindParam(MATERIAL* m, uint32_t hash) {
  if (!LiveEffect(m)) return Handle(nullptr, m);
  return Handle(Gfx_FindByHash(m->effect->paramCount, m->effect->params, sizeof(EFFECT_PARAM), hash), m);
}
MATERIAL_PARAM_HANDLE Material_FindParamByIndex(MATERIAL* m, uint32_t i) {
  if (!LiveEffect(m) || i >= m->effect->paramCount) return Handle(nullptr, m);
  return Handle(&m->effect->params[i], m);
}
MATERIAL_PARAM_HANDLE Material_FindTextureSlot(MATERIAL* m, uint32_t hash) {
  if (!LiveEffect(m)) return Handle(nullptr, m);
  return Handle(Gfx_FindByHash(m->effect->slotCount, m->effect->slots, sizeof(TEXTURE_SLOT), hash), m);
}
MATERIAL_PARAM_HANDLE Material_FindTextureSlotByIndex(MATERIAL* m, uint32_t i) {
  if (!LiveEffect(m) || i >= m->effect->slotCount) return Handle(nullptr, m);
  return Handle(&m->effect->slots[i], m);
}
MATERIAL_PARAM_HANDLE Material_FindTechnique(MATERIAL* m, uint32_t hash) {
  if (!LiveEffect(m)) return Handle(nullptr, m);
  return Handle(Gfx_FindByHash(m->effect->techniqueCount, m->effect->techniques, sizeof(TECHNIQUE), hash), m);
}
MATERIAL_PARAM_HANDLE Material_FindTechniqueByIndex(MATERIAL* m, uint32_t i) {
  if (!LiveEffect(m) || i >= m->effect->techniqueCount) return Handle(nullptr, m);
  return Handle(&m->effect->techniques[i], m);
}
// A null technique gives a null pass, so Material_FindPass can feed one lookup straight into the
// next.
MATERIAL_PARAM_HANDLE Technique_FindPass(MATERIAL_PARAM_HANDLE t, uint32_t hash) {
  TECHNIQUE* tech = As<TECHNIQUE>(t);
  if (!tech) return Handle(nullptr, t.material);
  return Handle(Gfx_FindByHash(Technique_GetPassCount(tech), tech->passes, sizeof(PASS), hash), t.material);
}
MATERIAL_PARAM_HANDLE Technique_FindPassByIndex(MATERIAL_PARAM_HANDLE t, uint32_t i) {
  TECHNIQUE* tech = As<TECHNIQUE>(t);
  if (!tech || i >= Technique_GetPassCount(tech)) return Handle(nullptr, t.material);
  return Handle(&tech->passes[i], t.material);
}
MATERIAL_PARAM_HANDLE Material_FindPass(MATERIAL* m, uint32_t techniqueHash, uint32_t passHash) {
  return Technique_FindPass(Material_FindTechnique(m, techniqueHash), passHash);
}
MATERIAL_PARAM_HANDLE Pass_FindBinding(MATERIAL_PARAM_HANDLE h, uint32_t hash) {
  PASS* p = As<PASS>(h);
  if (!p) return Handle(nullptr, h.material);
  return Handle(Gfx_FindByHash(p->bindingCount, p->bindings, sizeof(EFFECT_PARAM), hash), h.material);
}
// Render-state bindings are matched by their register number, not by a name hash. The first match
// is returned.
MATERIAL_PARAM_HANDLE Pass_FindBindingByState(MATERIAL_PARAM_HANDLE h, uint32_t id) {
  PASS* p = As<PASS>(h);
  if (p) {
    for (uint32_t i = 0; i < p->bindingCount; ++i) {
      if (p->bindings[i].reg == id) return Handle(&p->bindings[i], h.material);
    }
  }
  return Handle(nullptr, h.material);
}
MATERIAL_PARAM_HANDLE Pass_FindBindingByIndex(MATERIAL_PARAM_HANDLE h, uint32_t i) {
  PASS* p = As<PASS>(h);
  if (!p || i >= p->bindingCount) return Handle(nullptr, h.material);
  return Handle(&p->bindings[i], h.material);
}
// The same binding hash may occur with different index bits, so both must agree. WriteSettings
// asks for index 0.
EFFECT_PARAM* Effect_FindParamByBinding(const EFFECT* e, uint32_t index, uint32_t hash) {
  if (!e) return nullptr;
  for (uint32_t i = 0; i < e->paramCount; ++i) {
    if (e->params[i].bindingHash == hash && (e->params[i].flags & PARAMFLAG_INDEX_MASK) == index) return &e->params[i];
  }
  return nullptr;
}
// Picks the first technique in the selected range that is enabled; one without an enable word
// counts as enabled. If the whole range is switched off, technique 0 is returned, so the handle is
// null only when the effect has no technique or is not live.
MATERIAL_PARAM_HANDLE Material_GetCurrentTechnique(MATERIAL* m) {
  if (!LiveEffect(m)) return Handle(nullptr, m);
  for (uint32_t i = Material_GetFirstTechnique(m); i <= Material_GetLastTechnique(m) && i < m->effect->techniqueCount; ++i) {
    uint32_t* enable = Technique_GetEnableWord(m, &m->effect->techniques[i]);
    if (!enable || *enable) return Handle(&m->effect->techniques[i], m);
  }
  return Material_FindTechniqueByIndex(m, 0);
}
int32_t Material_HasParam(MATERIAL* m, uint32_t hash) { return Material_FindParam(m, hash).record != nullptr; }
int32_t Material_HasTextureSlot(MATERIAL* m, uint32_t hash) { return Material_FindTextureSlot(m, hash).record != nullptr; }
int32_t Material_HasTechnique(MATERIAL* m, uint32_t hash) { return Material_FindTechnique(m, hash).record != nullptr; }

int32_t Material_FindParamEntry(MATERIAL* m, MATERIAL_PARAM_HANDLE* out, uint32_t hash) {
  const MATERIAL_PARAM_HANDLE h = Material_FindParam(m, hash);
  if (out != nullptr) *out = h;
  return h.record != nullptr ? 1 : 0;
}

int32_t MaterialParam_FindAnnotation(MATERIAL_PARAM_HANDLE param, MATERIAL_PARAM_HANDLE* out, uint32_t hash) {
  if (out != nullptr) *out = Handle(nullptr, param.material);
  const EFFECT_PARAM* p = static_cast<const EFFECT_PARAM*>(param.record);
  const EFFECT* e = p != nullptr ? LiveEffect(param.material) : nullptr;
  // Only a record from the effect's own parameter array can own annotations. A pass binding lies
  // outside that array and is answered with 0.
  if (e == nullptr || p < e->params || p >= e->params + e->paramCount) return 0;
  // Annotations name their owner by a 1-based index: params[4] is owner 5. A record whose word is
  // 0 can thus never match.
  const uint32_t owner = static_cast<uint32_t>(p - e->params) + 1;
  for (uint32_t i = 0; i < e->paramCount; ++i) {
    EFFECT_PARAM* a = &e->params[i];
    if (a->annotates != owner || a->nameHash != hash || a->dataOffset == 0) continue;
    if (out != nullptr) *out = Handle(a, param.material);
    return 1;
  }
  return 0;
}

// A parameter with the same name hash as a pass acts as that pass's on/off switch. Its first 4
// bytes are tested as a plain word, so integer 1 and float 1.0 both switch the pass on. Passes
// without such a parameter keep their mask.
void Material_RefreshSwitches(MATERIAL* m) {
  if (!LiveEffect(m) || !m->data) return;
  ForEachPassOf(m, [&](TECHNIQUE*, PASS* pass) {
    const EFFECT_PARAM* p = static_cast<const EFFECT_PARAM*>(Material_FindParam(m, pass->nameHash).record);
    PASS_INSTANCE* in = p != nullptr && p->dataOffset != 0 ? Pass_GetInstance(m, pass) : nullptr;
    if (in == nullptr) return;
    uint32_t word = 0;
    std::memcpy(&word, m->data + p->dataOffset, 4);
    in->mask = word != 0 ? 0xFFFFFFFFu : 0;
  });
  ++m->changes;
}

// ---------------------------------------------------------------------------------------------
// Values

int32_t MaterialParam_Set(MATERIAL_PARAM_HANDLE h, const float* values, uint32_t n) { return WriteWhole(h, values, n); }
// A single first element takes the whole-value path, which treats missing columns differently from
// the conversion. Three floats into a four-column float parameter leave the fourth column as it
// was on this path, while the conversion sets it to 1.
int32_t MaterialParam_SetArray(MATERIAL_PARAM_HANDLE h, uint32_t first, uint32_t count, const float* values, uint32_t n) {
  if (first == 0 && count == 1) return WriteWhole(h, values, n);
  return WriteConverted(h, first, count, values, Param_FloatTemplate(n));
}
// Goes through the conversion, so a four-column parameter receives w = 1. Material_SetFloat3 uses
// the whole-value write and keeps the old w of a float parameter.
int32_t MaterialParam_SetVec3(MATERIAL_PARAM_HANDLE h, float x, float y, float z) {
  const float v[3] = {x, y, z};
  return WriteConverted(h, 0, 1, v, Param_Template(PARAMTPL_FLOAT3));
}
int32_t MaterialParam_SetVec4(MATERIAL_PARAM_HANDLE h, float x, float y, float z, float w) {
  const float v[4] = {x, y, z, w};
  return WriteConverted(h, 0, 1, v, Param_Template(PARAMTPL_VECTOR4));
}
// The value is treated as unscaled and multiplied by the parameter's scale: 1 into a parameter of
// scale 255 stores 255.
int32_t MaterialParam_SetInt(MATERIAL_PARAM_HANDLE h, int32_t value) {
  return WriteConverted(h, 0, 1, &value, Param_Template(PARAMTPL_INT));
}
// Any nonzero value is stored as 1, so a later comparison of the stored word with 1 holds.
int32_t MaterialParam_SetBool(MATERIAL_PARAM_HANDLE h, int32_t value) {
  int32_t b = value ? 1 : 0;
  return WriteConverted(h, 0, 1, &b, Param_Template(PARAMTPL_BOOL));
}
int32_t MaterialParam_SetMatrix(MATERIAL_PARAM_HANDLE h, const float* sixteen) {
  return WriteConverted(h, 0, 1, sixteen, Param_Template(PARAMTPL_MATRIX));
}
int32_t MaterialParam_SetColor(MATERIAL_PARAM_HANDLE h, uint32_t argb) {
  // The colour-bytes template reads the word as its A8R8G8B8 bytes.
  return WriteConverted(h, 0, 1, &argb, Param_Template(PARAMTPL_COLOR_BYTES));
}
int32_t MaterialParam_SetRaw(MATERIAL_PARAM_HANDLE h, uint32_t first, uint32_t count, const void* source,
                             const EFFECT_PARAM* desc) {
  return WriteConverted(h, first, count, source, desc);
}
int32_t MaterialParam_GetFloats(MATERIAL_PARAM_HANDLE h, float* out, uint32_t n) {
  return ReadConverted(h, 0, 1, out, Param_FloatTemplate(n));
}
int32_t MaterialParam_GetInt(MATERIAL_PARAM_HANDLE h, int32_t* out) { return ReadConverted(h, 0, 1, out, Param_Template(PARAMTPL_INT)); }
int32_t MaterialParam_GetBool(MATERIAL_PARAM_HANDLE h, int32_t* out) { return ReadConverted(h, 0, 1, out, Param_Template(PARAMTPL_BOOL)); }
int32_t MaterialParam_GetMatrix(MATERIAL_PARAM_HANDLE h, float* sixteen) {
  return ReadConverted(h, 0, 1, sixteen, Param_Template(PARAMTPL_MATRIX));
}
// Returns 0 when the parameter cannot be read, which looks the same as a transparent black.
// Callers that must tell the two apart should test the handle first.
uint32_t MaterialParam_Get(MATERIAL_PARAM_HANDLE h) {
  uint32_t argb = 0;
  ReadConverted(h, 0, 1, &argb, Param_Template(PARAMTPL_COLOR_BYTES));
  return argb;
}
int32_t MaterialParam_GetRaw(MATERIAL_PARAM_HANDLE h, uint32_t first, uint32_t count, void* dest, const EFFECT_PARAM* desc) {
  return ReadConverted(h, first, count, dest, desc);
}

int32_t Material_SetFloat(MATERIAL* m, uint32_t hash, float value) { return WriteWhole(Material_FindParam(m, hash), &value, 1); }
int32_t Material_SetFloat2(MATERIAL* m, uint32_t hash, float x, float y) {
  const float v[2] = {x, y};
  return WriteWhole(Material_FindParam(m, hash), v, 2);
}
int32_t Material_SetFloat3(MATERIAL* m, uint32_t hash, float x, float y, float z) {
  const float v[3] = {x, y, z};
  return WriteWhole(Material_FindParam(m, hash), v, 3);
}
int32_t Material_SetVector(MATERIAL* m, uint32_t hash, const float* four) { return WriteWhole(Material_FindParam(m, hash), four, 4); }
int32_t Material_SetColor(MATERIAL* m, uint32_t hash, uint32_t argb) {
  MATERIAL_PARAM_HANDLE h = Material_FindParam(m, hash);
  // Checked here because the next line reads the record's type. For a parameter that is not a
  // colour the word is split into floats: 0xFF804000 becomes about (0.502, 0.251, 0, 1).
  if (!Writable(h)) return 0;
  if (Param_Type(As<EFFECT_PARAM>(h)) == PARAMTYPE_COLOR) return MaterialParam_SetColor(h, argb);
  const float v[4] = {float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f,
                      float(argb & 0xFF) / 255.0f, float(argb >> 24) / 255.0f};
  return WriteConverted(h, 0, 1, v, Param_Template(PARAMTPL_VECTOR4));
}
int32_t Material_SetInt(MATERIAL* m, uint32_t hash, int32_t value) { return MaterialParam_SetInt(Material_FindParam(m, hash), value); }
int32_t Material_SetBool(MATERIAL* m, uint32_t hash, int32_t value) { return MaterialParam_SetBool(Material_FindParam(m, hash), value); }
// The source is a tightly packed run of single floats, 4 bytes per element. The vector variant
// below expects 16 bytes per element.
int32_t Material_SetFloatArray(MATERIAL* m, const float* s, uint32_t hash, uint32_t first, uint32_t count) {
  return MaterialParam_SetArray(Material_FindParam(m, hash), first, count, s, 1);
}
int32_t Material_SetVectorArray(MATERIAL* m, const float* s, uint32_t hash, uint32_t first, uint32_t count) {
  return MaterialParam_SetArray(Material_FindParam(m, hash), first, count, s, 4);
}
int32_t Material_SetIntArray(MATERIAL* m, const int32_t* s, uint32_t hash, uint32_t first, uint32_t count) {
  return WriteConverted(Material_FindParam(m, hash), first, count, s, Param_Template(PARAMTPL_INT));
}
int32_t Material_SetBoolArray(MATERIAL* m, const int32_t* s, uint32_t hash, uint32_t first, uint32_t count) {
  return WriteConverted(Material_FindParam(m, hash), first, count, s, Param_Template(PARAMTPL_BOOL));
}
int32_t Material_SetMatrixArray(MATERIAL* m, const float* s, uint32_t hash, uint32_t first, uint32_t count) {
  return WriteConverted(Material_FindParam(m, hash), first, count, s, Param_Template(PARAMTPL_MATRIX));
}
int32_t Material_SetColorArray(MATERIAL* m, const uint32_t* s, uint32_t hash, uint32_t first, uint32_t count) {
  return WriteConverted(Material_FindParam(m, hash), first, count, s, Param_Template(PARAMTPL_COLOR_BYTES));
}

// ---------------------------------------------------------------------------------------------
// Sources and link lists

int32_t MaterialParam_SetSource(MATERIAL_PARAM_HANDLE h, const void* source) {
  // Makes the parameter follow external memory. The pointer is read again at each Material_Apply,
  // so that memory must outlive the connection or be disconnected with a null source first.
  if (!h.record || !h.material) return 0;
  PARAM_LINK* l = LinkOf(h.material, As<EFFECT_PARAM>(h));
  if (!l) return 0;
  Detach(l);
  // Clears the stored source name as well. Material_Resolve looks up only links with a name, so it
  // will not replace a source set by hand.
  l->sourceName = l->sourceArgument = 0;
  l->source = source;
  // Set even for a null source, so after disconnecting the flag may be out of date.
  // Material_UpdateSourceFlag recomputes it, as the controller's detach does.
  h.material->flags |= MATFLAG_SOURCES;
  return 1;
}
int32_t Material_SetParamSource(MATERIAL* m, const void* source, uint32_t hash) {
  return MaterialParam_SetSource(Material_FindParam(m, hash), source);
}
// A parameter on a list reports no source even if its node holds one, in line with RefreshSources,
// which ignores such nodes.
const void* MaterialParam_GetSource(MATERIAL_PARAM_HANDLE h) {
  if (!h.record || !h.material) return nullptr;
  PARAM_LINK* l = LinkOf(h.material, As<EFFECT_PARAM>(h));
  if (!l || (l->next && l->next != l)) return nullptr;
  return l->source;
}
// Moves the parameter to the end of a list and drops any source, since a parameter is fed in one
// way at a time. A null list only detaches it. The list head must have gone through
// ParamList_Init, because its prev pointer is followed here.
int32_t MaterialParam_Link(MATERIAL_PARAM_HANDLE h, PARAM_LINK* list) {
  if (!h.record || !h.material) return 0;
  PARAM_LINK* l = LinkOf(h.material, As<EFFECT_PARAM>(h));
  if (!l) return 0;
  Detach(l);
  l->sourceName = l->sourceArgument = 0;
  l->source = nullptr;
  if (list) {
    l->prev = list->prev;
    l->next = list;
    list->prev->next = l;
    list->prev = l;
  }
  return 1;
}
int32_t Material_LinkParam(MATERIAL* m, PARAM_LINK* list, uint32_t hash) {
  return MaterialParam_Link(Material_FindParam(m, hash), list);
}
// An empty list is a head that points at itself. The head's param stays null, which marks it off
// from real nodes.
void ParamList_Init(PARAM_LINK* list) {
  std::memset(list, 0, sizeof(*list));
  list->next = list->prev = list;
}
void ParamLink_DetachAll(PARAM_LINK* list) {
  while (list->next && list->next != list) Detach(list->next);
}

namespace {
// Converts the value into each linked parameter's own format, so one list can join parameters of
// different types and materials. The nodes lead only to data blocks and not to MATERIAL records,
// so no change counter is raised.
int32_t ListWrite(PARAM_LINK* list, const void* values, const EFFECT_PARAM* desc, uint32_t first = 0,
                  uint32_t count = 1) {
  int32_t any = 0;
  for (PARAM_LINK* l = list->next; l && l != list; l = l->next) {
    any |= Param_ConvertChain(desc, values, l->param, LinkData(l), first, count);
  }
  return any;
}
// Reads from the first linked parameter, clamped to its element count.
int32_t ListRead(const PARAM_LINK* list, void* out, const EFFECT_PARAM* desc, uint32_t first = 0,
                 uint32_t count = 1) {
  const PARAM_LINK* l = list->next;
  if (!l || l == list || !l->param || !l->param->dataOffset) return 0;
  const EFFECT_PARAM* p = l->param;
  const uint32_t have = Param_GetElementCount(p);
  if (first >= have) return 0;
  if (count > have - first) count = have - first;
  Param_Convert(p, LinkData(l) + p->dataOffset + first * p->stride, desc, out, count);
  return 1;
}

// Floats into every linked parameter as a handle's whole-value write stores them.
int32_t ListWriteWhole(PARAM_LINK* list, const float* values, uint32_t n) {
  int32_t any = 0;
  for (PARAM_LINK* l = list->next; l && l != list; l = l->next) {
    if (l->param) any |= WriteWholeChain(l->param, LinkData(l), values, n);
  }
  return any;
}
}  // namespace

int32_t ParamList_SetFloats(PARAM_LINK* list, const float* values, uint32_t n) {
  return ListWriteWhole(list, values, n);
}
int32_t ParamList_SetInt(PARAM_LINK* list, int32_t value) { return ListWrite(list, &value, Param_Template(PARAMTPL_INT)); }
int32_t ParamList_SetBool(PARAM_LINK* list, int32_t value) {
  int32_t b = value ? 1 : 0;
  return ListWrite(list, &b, Param_Template(PARAMTPL_BOOL));
}
int32_t ParamList_SetMatrix(PARAM_LINK* list, const float* sixteen) {
  return ListWrite(list, sixteen, Param_Template(PARAMTPL_MATRIX));
}
int32_t ParamList_SetColor(PARAM_LINK* list, uint32_t argb) {
  return ListWrite(list, &argb, Param_Template(PARAMTPL_COLOR_BYTES));
}
// Follows the same rule as MaterialParam_SetArray: the first element alone uses the whole-value
// write, and longer runs or later elements use the conversion.
int32_t ParamList_SetFloatsArray(PARAM_LINK* list, uint32_t first, uint32_t count, const float* values, uint32_t n) {
  if (first == 0 && count == 1) return ListWriteWhole(list, values, n);
  return ListWrite(list, values, Param_FloatTemplate(n), first, count);
}
int32_t ParamList_SetIntArray(PARAM_LINK* list, uint32_t first, uint32_t count, const int32_t* values) {
  return ListWrite(list, values, Param_Template(PARAMTPL_INT), first, count);
}
int32_t ParamList_SetBoolArray(PARAM_LINK* list, uint32_t first, uint32_t count, const int32_t* values) {
  return ListWrite(list, values, Param_Template(PARAMTPL_BOOL), first, count);
}
int32_t ParamList_SetMatrixArray(PARAM_LINK* list, uint32_t first, uint32_t count, const float* values) {
  return ListWrite(list, values, Param_Template(PARAMTPL_MATRIX), first, count);
}
int32_t ParamList_SetColorArray(PARAM_LINK* list, uint32_t first, uint32_t count, const uint32_t* values) {
  return ListWrite(list, values, Param_Template(PARAMTPL_COLOR_BYTES), first, count);
}
int32_t ParamList_GetFloats(const PARAM_LINK* list, float* out, uint32_t n) {
  return ListRead(list, out, Param_FloatTemplate(n));
}
int32_t ParamList_GetInt(const PARAM_LINK* list, int32_t* out) { return ListRead(list, out, Param_Template(PARAMTPL_INT)); }
int32_t ParamList_GetBool(const PARAM_LINK* list, int32_t* out) { return ListRead(list, out, Param_Template(PARAMTPL_BOOL)); }
int32_t ParamList_GetMatrix(const PARAM_LINK* list, float* sixteen) {
  return ListRead(list, sixteen, Param_Template(PARAMTPL_MATRIX));
}
int32_t ParamList_GetColor(const PARAM_LINK* list, uint32_t* argb) {
  return ListRead(list, argb, Param_Template(PARAMTPL_COLOR_BYTES));
}
int32_t ParamList_GetFloatsArray(const PARAM_LINK* list, uint32_t first, uint32_t count, float* out, uint32_t n) {
  return ListRead(list, out, Param_FloatTemplate(n), first, count);
}
int32_t ParamList_GetIntArray(const PARAM_LINK* list, uint32_t first, uint32_t count, int32_t* out) {
  return ListRead(list, out, Param_Template(PARAMTPL_INT), first, count);
}
int32_t ParamList_GetBoolArray(const PARAM_LINK* list, uint32_t first, uint32_t count, int32_t* out) {
  return ListRead(list, out, Param_Template(PARAMTPL_BOOL), first, count);
}
int32_t ParamList_GetMatrixArray(const PARAM_LINK* list, uint32_t first, uint32_t count, float* out) {
  return ListRead(list, out, Param_Template(PARAMTPL_MATRIX), first, count);
}
int32_t ParamList_GetColorArray(const PARAM_LINK* list, uint32_t first, uint32_t count, uint32_t* out) {
  return ListRead(list, out, Param_Template(PARAMTPL_COLOR_BYTES), first, count);
}

// Recomputes the flag from the links themselves. Material_Apply skips RefreshSources entirely
// without it, so it must be set whenever at least one parameter outside a list has a source.
void Material_UpdateSourceFlag(MATERIAL* m) {
  m->flags &= ~MATFLAG_SOURCES;
  if (!m->effect) return;
  auto check = [&](const EFFECT_PARAM* p) {
    PARAM_LINK* l = LinkOf(m, p);
    if (l && l->source && !(l->next && l->next != l)) m->flags |= MATFLAG_SOURCES;
  };
  for (uint32_t i = 0; i < m->effect->paramCount; ++i) check(&m->effect->params[i]);
  ForEachPassOf(m, [&](TECHNIQUE*, PASS* p) {
    for (uint32_t i = 0; i < p->bindingCount; ++i) check(&p->bindings[i]);
  });
}

// ---------------------------------------------------------------------------------------------
// Texture slots

int32_t MaterialSlot_BindTexture(MATERIAL_PARAM_HANDLE h, TEXTURE_RECORD* t) {
  if (!h.record || !h.material || !h.material->data) return 0;
  BindChain(h.material, As<TEXTURE_SLOT>(h), t);
  return 1;
}
int32_t Material_BindTexture(MATERIAL* m, TEXTURE_RECORD* t, uint32_t slotHash) {
  return MaterialSlot_BindTexture(Material_FindTextureSlot(m, slotHash), t);
}
TEXTURE_RECORD* MaterialSlot_GetTexture(MATERIAL_PARAM_HANDLE h) {
  if (!h.record || !h.material) return nullptr;
  TEXTURE_BINDING* b = BindingOf(h.material, As<TEXTURE_SLOT>(h));
  return b ? b->texture : nullptr;
}
// Stores only the name. The texture bound at present stays in use until Material_Resolve looks the
// new name up.
int32_t Material_SetTextureName(MATERIAL* m, uint32_t slotHash, uint32_t textureHash) {
  MATERIAL_PARAM_HANDLE h = Material_FindTextureSlot(m, slotHash);
  if (!h.record) return 0;
  TEXTURE_BINDING* b = BindingOf(m, As<TEXTURE_SLOT>(h));
  if (!b) return 0;
  b->nameHash = textureHash;
  return 1;
}
// Words 0 to 13 are sampler states and word 14 holds the bound texture, so larger indices are
// refused. The 0 returned for a missing slot cannot be told from a state whose value is 0.
uint32_t MaterialSlot_GetSamplerState(MATERIAL_PARAM_HANDLE h, uint32_t state) {
  if (!h.record || !h.material || state > 13) return 0;
  SAMPLER_BLOCK* b = SamplerOf(h.material, As<TEXTURE_SLOT>(h));
  return b ? b->word[state] : 0;
}
int32_t Material_SetSamplerState(MATERIAL_PARAM_HANDLE h, uint32_t state, uint32_t value) {
  if (!h.record || !h.material || state > 13) return 0;
  TEXTURE_SLOT* slot = As<TEXTURE_SLOT>(h);
  // A state the slot does not give belongs to the texture, and the next bind would overwrite it.
  // It is therefore refused here instead of being stored for a while.
  if (!(slot->givenStates & (1u << state))) return 0;
  MATERIAL* m = h.material;
  TEXTURE_RECORD* bound = MaterialSlot_GetTexture(h);
  if (state == TEXSAMP_BORDERCOLOR && (slot->keyMask & (1u << TEXKEY_BORDERCOLOR))) {
    // Named after the slot here; the settings written at binding go by binding hash instead.
    EFFECT_PARAM* p = static_cast<EFFECT_PARAM*>(Material_FindParam(m, KeyHash(slot->nameHash, TEXKEY_BORDERCOLOR)).record);
    if (p) {
      float four[4];
      if (bound && Texture_IsGammaRead(bound)) {
        Color_UnpackSrgb(four, value);
      } else {
        Color_Unpack(four, value);
      }
      WriteWhole(Handle(p, m), four, 4);
    }
  }
  int32_t changed = 0;
  for (TEXTURE_SLOT* s = slot; s; s = s->next) {
    if (SAMPLER_BLOCK* b = SamplerOf(m, s)) {
      changed |= b->word[state] != value;
      b->word[state] = value;
    }
    if (s->next == slot) break;
  }
  // Binding the same texture again brings the published settings into line with the new word. It
  // is left out when the value was already there or no texture is bound.
  if (changed && bound) BindChain(m, slot, bound);
  m->changes += 1;
  return 1;
}
int32_t Material_SetSlotSamplerState(MATERIAL* m, uint32_t slotHash, uint32_t state, uint32_t value) {
  return Material_SetSamplerState(Material_FindTextureSlot(m, slotHash), state, value);
}
int32_t Material_SetBorderColorFloats(MATERIAL_PARAM_HANDLE slot, const float* four) {
  return Material_SetSamplerState(slot, TEXSAMP_BORDERCOLOR, Color_PackRGBA(four[3], four[0], four[1], four[2]));
}

// ---------------------------------------------------------------------------------------------
// Techniques and passes

uint32_t Material_GetFirstTechnique(const MATERIAL* m) { return (m->flags >> MATFLAG_FIRST_SHIFT) & 0xFF; }
uint32_t Material_GetLastTechnique(const MATERIAL* m) { return (m->flags >> MATFLAG_LAST_SHIFT) & 0xFF; }

namespace {
// Both indices share the flags word with 8 bits each, in bits 4 to 19, so only the low 8 bits of
// an index are kept and the other flags are left alone.
void SetRange(MATERIAL* m, uint32_t first, uint32_t last) {
  m->flags = (m->flags & ~0xFFFF0u) | ((first & 0xFF) << MATFLAG_FIRST_SHIFT) | ((last & 0xFF) << MATFLAG_LAST_SHIFT);
}
// A technique without an enable word answers with every bit set, so it passes any technique mask
// except 0.
uint32_t Enabled(const MATERIAL* m, uint32_t i) {
  uint32_t* w = Technique_GetEnableWord(m, &m->effect->techniques[i]);
  return w ? *w : 0xFFFFFFFFu;
}
}  // namespace

// Trims disabled techniques from both ends. Enable words 0, 1, 0, 1, 0 give the range 1 to 3, and
// the gap at 2 is caught by the test in Material_Apply. If all are off, the range shrinks to the
// last index.
void Material_ComputeRange(MATERIAL* m) {
  if (!m->effect || m->effect->techniqueCount == 0) {
    SetRange(m, 0, 0);
    return;
  }
  uint32_t count = m->effect->techniqueCount;
  uint32_t first = 0;
  while (first < count - 1 && Enabled(m, first) == 0) ++first;
  uint32_t last = count - 1;
  while (last > first && Enabled(m, last) == 0) --last;
  SetRange(m, first, last);
}

// Switches the named technique on and all others off. An unknown hash leaves the range at
// technique 0 with the enable words cleared, so nothing is drawn unless technique 0 has no enable
// word.
void Material_SelectTechnique(MATERIAL* m, uint32_t hash) {
  if (!LiveEffect(m)) return;
  uint32_t match = 0;
  for (uint32_t i = 0; i < m->effect->techniqueCount; ++i) {
    bool hit = m->effect->techniques[i].nameHash == hash;
    if (uint32_t* w = Technique_GetEnableWord(m, &m->effect->techniques[i])) *w = hit ? 0xFFFFFFFFu : 0;
    if (hit) match = i;
  }
  SetRange(m, match, match);
}
void Material_SelectTechniqueIndex(MATERIAL* m, uint32_t index) {
  if (!LiveEffect(m)) return;
  for (uint32_t i = 0; i < m->effect->techniqueCount; ++i) {
    if (uint32_t* w = Technique_GetEnableWord(m, &m->effect->techniques[i])) *w = i == index ? 0xFFFFFFFFu : 0;
  }
  SetRange(m, index, index);
}
// Exclusive choice: the mask of the chosen pass gets all bits and the others get 0. An index past
// the end switches all of them off. Passes without an instance have no mask and are not affected.
int32_t Technique_EnablePass(MATERIAL_PARAM_HANDLE h, uint32_t index) {
  TECHNIQUE* t = As<TECHNIQUE>(h);
  if (!t || !h.material) return 0;
  for (uint32_t k = 0; k < Technique_GetPassCount(t); ++k) {
    if (PASS_INSTANCE* in = Pass_GetInstance(h.material, &t->passes[k])) in->mask = k == index ? 0xFFFFFFFFu : 0;
  }
  return 1;
}
int32_t Technique_EnablePassByHash(MATERIAL_PARAM_HANDLE h, uint32_t hash) {
  TECHNIQUE* t = As<TECHNIQUE>(h);
  if (!t || !h.material) return 0;
  for (uint32_t k = 0; k < Technique_GetPassCount(t); ++k) {
    if (PASS_INSTANCE* in = Pass_GetInstance(h.material, &t->passes[k]))
      in->mask = t->passes[k].nameHash == hash ? 0xFFFFFFFFu : 0;
  }
  return 1;
}
// The order matters: the second step finds the current technique through the range and enable
// words that the first has just set.
void Material_SelectTechniqueAndPass(MATERIAL* m, uint32_t technique, uint32_t pass) {
  Material_SelectTechniqueIndex(m, technique);
  Technique_EnablePass(Material_GetCurrentTechnique(m), pass);
}
void Material_SelectTechniqueAndPassByHash(MATERIAL* m, uint32_t technique, uint32_t pass) {
  Material_SelectTechnique(m, technique);
  Technique_EnablePassByHash(Material_GetCurrentTechnique(m), pass);
}

// ---------------------------------------------------------------------------------------------
// Render states

int32_t Pass_SetState(MATERIAL_PARAM_HANDLE h, uint32_t id, uint32_t value) {
  // The state table supplies the routine that writes a value in the form the pass's data needs.
  // The pass must already bind the state with storage; a state it does not bind cannot be added
  // here. The change counter is left to callers such as Material_SetState.
  const MATSTATE_ROW* row = MatState_Row(id);
  if (!row || !row->set || !h.material) return 0;
  MATERIAL_PARAM_HANDLE b = Pass_FindBindingByState(h, id);
  if (!b.record || !As<EFFECT_PARAM>(b)->dataOffset) return 0;
  row->set(h.material->data + As<EFFECT_PARAM>(b)->dataOffset, value);
  return 1;
}
uint32_t Pass_GetState(MATERIAL_PARAM_HANDLE h, uint32_t id, int32_t* found) {
  // The result 0 is a legal state value, so found is the only sign that the pass binds the state
  // at all.
  if (found) *found = 0;
  const MATSTATE_ROW* row = MatState_Row(id);
  if (!row || !row->get || !h.material) return 0;
  MATERIAL_PARAM_HANDLE b = Pass_FindBindingByState(h, id);
  if (!b.record || !As<EFFECT_PARAM>(b)->dataOffset) return 0;
  if (found) *found = 1;
  return row->get(h.material->data + As<EFFECT_PARAM>(b)->dataOffset);
}
int32_t Material_SetState(MATERIAL* m, uint32_t id, uint32_t value) {
  int32_t any = 0;
  ForEachPassOf(m, [&](TECHNIQUE*, PASS* p) { any |= Pass_SetState(Handle(p, m), id, value); });
  m->changes += static_cast<uint32_t>(any);
  return any;
}
int32_t Material_SetColorWrite(MATERIAL* m, uint32_t channel, int32_t on) {
  if (channel > 3) return 0;
  int32_t any = 0;
  ForEachPassOf(m, [&](TECHNIQUE*, PASS* p) {
    int32_t found;
    // Each pass may hold a different mask, so it is read, changed and written per pass. Switching
    // channel 3 off turns 0xF into 0x7. Passes that do not bind the state are skipped.
    uint32_t mask = Pass_GetState(Handle(p, m), MATSTATE_COLORWRITEENABLE, &found);
    if (!found) return;
    mask = on ? (mask | (1u << channel)) : (mask & ~(1u << channel));
    any |= Pass_SetState(Handle(p, m), MATSTATE_COLORWRITEENABLE, mask);
  });
  m->changes += static_cast<uint32_t>(any);
  return any;
}
int32_t Material_SetBlendMode(MATERIAL* m, int32_t mode) {
  uint32_t v[4];  // alpha-blend enable, blend op, source, destination
  switch (mode) {
    case BLEND_ALPHA: v[0] = 1; v[1] = 1; v[2] = 5; v[3] = 6; break;
    case BLEND_ADDITIVE: v[0] = 1; v[1] = 1; v[2] = 2; v[3] = 2; break;
    case BLEND_SUBTRACTIVE: v[0] = 1; v[1] = 2; v[2] = 2; v[3] = 2; break;
    // Other modes switch blending off and still write the three remaining words, so no factors
    // from an earlier mode are left behind.
    default: v[0] = 0; v[1] = 1; v[2] = 2; v[3] = 1; break;
  }
  int32_t any = 0;
  any |= Material_SetState(m, MATSTATE_ALPHABLENDENABLE, v[0]);
  any |= Material_SetState(m, MATSTATE_BLENDOP, v[1]);
  any |= Material_SetState(m, MATSTATE_SRCBLEND, v[2]);
  any |= Material_SetState(m, MATSTATE_DESTBLEND, v[3]);
  return any;
}

// ---------------------------------------------------------------------------------------------
// Life cycle

namespace {
// A stored data block names its parameters' sources and its slots' textures; binding keeps those
// names and resets every run-time word around them. A fresh block (Material_Init) is reset whole.
void InitLinks(MATERIAL* m, bool keepNames) {
  EFFECT* e = m->effect;
  if (!e || !m->data) return;
  auto link = [&](EFFECT_PARAM* first) {
    for (EFFECT_PARAM* p = first; p; p = p->next) {
      if (PARAM_LINK* l = LinkOf(m, p)) {
        const uint32_t name = keepNames ? l->sourceName : 0, argument = keepNames ? l->sourceArgument : 0;
        std::memset(l, 0, sizeof(*l));
        // A lone node must point at itself or have a null next; otherwise Detach would follow
        // stale pointers from the stored bytes.
        l->next = l->prev = l;
        l->param = p;
        l->sourceName = name;
        l->sourceArgument = argument;
      }
      if (p->next == first) break;
    }
  };
  for (uint32_t i = 0; i < e->paramCount; ++i) link(&e->params[i]);
  for (uint32_t i = 0; i < e->slotCount; ++i) {
    for (TEXTURE_SLOT* s = &e->slots[i]; s; s = s->next) {
      if (TEXTURE_BINDING* b = BindingOf(m, s)) {
        const uint32_t name = keepNames ? b->nameHash : 0;
        std::memset(b, 0, sizeof(*b));
        b->next = b->prev = b;
        // The way back from a binding to its slot. ViewOf needs it to find the effect and the
        // start of the data block.
        b->slot = s;
        b->nameHash = name;
      }
      if (s->next == &e->slots[i]) break;
    }
  }
  ForEachPassOf(m, [&](TECHNIQUE*, PASS* p) {
    for (uint32_t i = 0; i < p->bindingCount; ++i) link(&p->bindings[i]);
  });
}

// The stored form of a detached data block: links and bindings keep only their names, and the
// sampler words that every binding refills (those the material does not give, and the texture
// word) are zero again.
void StoreLinks(MATERIAL* m) {
  // Must run after DetachAll. It clears list pointers without touching the neighbours, so a node
  // still on a list would leave them pointing at it.
  EFFECT* e = m->effect;
  if (!e || !m->data) return;
  auto link = [&](EFFECT_PARAM* first) {
    for (EFFECT_PARAM* p = first; p; p = p->next) {
      if (PARAM_LINK* l = LinkOf(m, p)) l->next = l->prev = nullptr, l->param = nullptr, l->source = nullptr;
      if (p->next == first) break;
    }
  };
  for (uint32_t i = 0; i < e->paramCount; ++i) link(&e->params[i]);
  for (uint32_t i = 0; i < e->slotCount; ++i) {
    for (TEXTURE_SLOT* s = &e->slots[i]; s; s = s->next) {
      if (TEXTURE_BINDING* b = BindingOf(m, s)) b->next = b->prev = nullptr, b->slot = nullptr, b->texture = nullptr;
      if (SAMPLER_BLOCK* block = SamplerOf(m, s)) {
        for (uint32_t w = 0; w < 14; ++w)
          if (!(s->givenStates & (1u << w))) block->word[w] = 0;
        block->word[14] = 0;
      }
      if (s->next == &e->slots[i]) break;
    }
  }
  ForEachPassOf(m, [&](TECHNIQUE*, PASS* p) {
    for (uint32_t i = 0; i < p->bindingCount; ++i) link(&p->bindings[i]);
  });
}
}  // namespace

void Material_Init(MATERIAL* m, uint32_t nameHash, uint32_t effectHash, EFFECT* effect, void* data, void* properties) {
  // Bits 0 and 20 to 31 of the old word survive, so the record's flags must hold a defined value
  // before the call, for example 0.
  m->flags = (m->flags & 0xFFF00001u & ~0xFFFFEu) | MATFLAG_IN_PLACE;
  m->nameHash = nameHash;
  m->effectHash = effectHash;
  m->data = static_cast<uint8_t*>(data);
  m->effect = effect;
  m->properties = properties;
  // A zero here tells Material_Unbind that there are no stored flags to bring back.
  m->reserved = 0;
  m->changes = 0;
  m->frameTag = 0;
  m->layerMask = 0xFFFFFFFFu;
  if (effect) {
    // The effect is bound first, because the two steps after it walk its parameter, slot and
    // technique arrays.
    Effect_Bind(effect);
    InitLinks(m, false);
    Material_ComputeRange(m);
  }
}

// Tests a stored material against its memory block without changing it; Material_Bind should
// follow only on success. A material that is already bound passes at once. The reason for a
// failure is a fixed text given through message.
int32_t Material_Check(const MATERIAL* m, const void* block, uint32_t size, const char** message) {
  if (message) *message = nullptr;
  if (!(m->flags & MATFLAG_STORED)) return 1;
  const uint8_t* base = static_cast<const uint8_t*>(block);
  const uint8_t* end = base + size;
  auto inside = [&](const void* p, uint64_t bytes) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    // Compares the size with the bytes left up to the end. Adding it to the pointer instead could
    // wrap for a large size.
    return b >= base && b <= end && bytes <= uint64_t(end - b);
  };
  auto target = [&](const void* field) {
    uint32_t v;
    std::memcpy(&v, field, 4);
    return static_cast<const uint8_t*>(SelfRel_Resolve(field, v));
  };
  const char* why = nullptr;
  // The record itself must lie inside the block before its fields are read, so a failure here
  // leaves the effect and data null for the tests below.
  const EFFECT* e = inside(m, sizeof(MATERIAL)) ? reinterpret_cast<const EFFECT*>(target(&m->effect)) : nullptr;
  const uint8_t* data = e ? target(&m->data) : nullptr;
  if (!inside(m, sizeof(MATERIAL))) {
    why = "material record lies outside the block";
  } else if (!e || !inside(e, sizeof(EFFECT))) {
    why = "material effect lies outside the block";
  } else if ((e->state & EFFECT_STORED) && !Effect_Check(e, block, size, &why)) {
    // why set by the effect check
  } else if (!(e->state & (EFFECT_STORED | EFFECT_BOUND))) {
    why = "material effect is neither stored nor bound";
  } else if (e->dataSize && (!data || !inside(data, e->dataSize))) {
    why = "material data block lies outside the block";
  } else if (m->properties && !inside(target(&m->properties), 4)) {
    why = "material property table lies outside the block";
  } else if (data) {
    // The passes' dynamic data is played as register programs: no addresses in stored form.
    const bool stored = (e->state & EFFECT_STORED) != 0;
    auto ref = [&](const void* field) -> const uint8_t* {
      // A bound effect already holds real pointers, while a stored one holds self-relative words.
      // The material may be stored while its effect is not, so both forms must be readable.
      if (!stored) {
        const uint8_t* p;
        std::memcpy(&p, field, 4);
        return p;
      }
      return target(field);
    };
    const TECHNIQUE* techniques = reinterpret_cast<const TECHNIQUE*>(ref(&e->techniques));
    for (uint32_t i = 0; techniques && i < e->techniqueCount && !why; ++i) {
      const PASS* passes = reinterpret_cast<const PASS*>(ref(&techniques[i].passes));
      for (uint32_t k = 0; passes && k < Technique_GetPassCount(&techniques[i]) && !why; ++k) {
        const PASS& p = passes[k];
        // PlayProgram follows the address in a by-pointer chunk. In a stored block such an address
        // could not be meaningful, so the material is refused.
        if (p.dynamicSize && Program_HoldsAddress(data + p.dynamicOffset, p.dynamicSize))
          why = "pass dynamic data holds an address";
      }
    }
  }
  if (message) *message = why;
  return why == nullptr;
}

int32_t Material_BindChecked(MATERIAL* m, const void* block, uint32_t size, const char** message) {
  const char* why = nullptr;
  // The check must come before the bind, because binding rewrites the self-relative words in
  // place. A refused material keeps its stored form.
  if (!Material_Check(m, block, size, &why)) {
    Os_DebugOutput("material refused: ");
    Os_DebugOutput(why);
    Os_DebugOutput("\n");
    if (message) *message = why;
    return 0;
  }
  if (message) *message = nullptr;
  Material_Bind(m);
  return 1;
}

void Material_Bind(MATERIAL* m) {
  // Makes a second call harmless to the record: the references would otherwise be resolved twice.
  if (!(m->flags & MATFLAG_STORED)) return;
  // The reserved word (0 when stored) keeps the stored flags while bound, so that unbinding gives
  // them back whatever the run time did to the source bit and the technique range. The stored
  // bit is always set in them: kept inverted, they say the stored form named its effect only
  // (reference 0), which a resolve may then find and which unbinding must not store.
  m->reserved = m->effect == nullptr ? ~m->flags : m->flags;
  Ref_Resolve(m->effect);
  Ref_Resolve(m->data);
  Ref_Resolve(m->properties);
  m->flags &= ~MATFLAG_STORED;
  if (m->effect) {
    Effect_Bind(m->effect);
    InitLinks(m, true);
    Material_ComputeRange(m);
  }
}

namespace {
// Takes slot bindings out of their textures' user lists and links out of their parameter lists. It
// is needed before the data block is cleared, replaced or given up, since list neighbours would
// keep pointers into it. The current effect must still be set, as it supplies the offsets.
void DetachAll(MATERIAL* m) {
  EFFECT* e = m->effect;
  if (!e || !m->data) return;
  Lock_Enter(BindingLock());
  for (uint32_t i = 0; i < e->slotCount; ++i) {
    if (TEXTURE_BINDING* b = BindingOf(m, &e->slots[i])) LeaveTexture(m, b);
  }
  Lock_Leave(BindingLock());
  for (uint32_t i = 0; i < e->paramCount; ++i) {
    if (PARAM_LINK* l = LinkOf(m, &e->params[i])) Detach(l);
  }
  ForEachPassOf(m, [&](TECHNIQUE*, PASS* p) {
    for (uint32_t i = 0; i < p->bindingCount; ++i) {
      if (PARAM_LINK* l = LinkOf(m, &p->bindings[i])) Detach(l);
    }
  });
}
void WaitForTag(const MATERIAL* m) {
  // Draws of an in-place material refer to its data directly, so its last frame has to finish
  // before the data may change. A tag of 0 means that no frame refers to it, and without a device
  // there is nothing to wait for.
  if ((m->flags & MATFLAG_IN_PLACE) && m->frameTag && Gfx_GetDevice()->device)
    Gfx_WaitForFrame(static_cast<int32_t>(m->frameTag));
}
}  // namespace

// Returns the material to stored form. The steps depend on live pointers, so the references are
// turned back only at the end, after waiting, detaching and clearing the links.
void Material_Unbind(MATERIAL* m) {
  if (m->flags & MATFLAG_STORED) return;
  WaitForTag(m);
  DetachAll(m);
  StoreLinks(m);
  if (m->reserved != 0) {
    // Bound from a stored form: its flags come back, and the run-time counter and stamp are 0.
    const uint32_t stash = m->reserved;
    // A stash without the stored bit was kept inverted by Material_Bind. The effect was then found
    // by name, so its pointer is dropped before the references are restored.
    const bool named = (stash & MATFLAG_STORED) == 0;
    if (named) m->effect = nullptr;
    m->flags = named ? ~stash : stash;
    m->reserved = 0;
    m->changes = 0;
    m->frameTag = 0;
  }
  Ref_Restore(m->effect);
  Ref_Restore(m->data);
  Ref_Restore(m->properties);
  m->flags |= MATFLAG_STORED;
}

void* Material_FindProperty(MATERIAL* m, uint32_t hash) {
  if (!m || !m->properties) return nullptr;
  return Props_Find(static_cast<PROPERTY_TABLE*>(m->properties), hash);
}

// Clears the record only. The effect and the data block are not freed here; they stay with whoever
// supplied them.
void Material_Release(MATERIAL* m) {
  WaitForTag(m);
  DetachAll(m);
  std::memset(m, 0, sizeof(*m));
}

// Turns stored names into live objects through a callback. The effect comes first because it
// decides where the links and bindings lie in the data block; sources and textures follow.
void Material_Resolve(MATERIAL* m, MATERIAL_RESOLVER resolver, void* user) {
  if (!resolver) return;
  if (EFFECT* e = static_cast<EFFECT*>(resolver(user, SHADER_CACHE_KEY, m->effectHash, 0))) {
    if (e != m->effect) {
      // Detaching uses the old effect's offsets, so it must happen before the pointer changes.
      // InitLinks then rebuilds the nodes for the new effect and keeps the stored names.
      DetachAll(m);
      m->effect = e;
      Effect_Bind(e);
      InitLinks(m, true);
      Material_ComputeRange(m);
    }
  }
  if (!m->effect || !m->data) return;
  auto source = [&](const EFFECT_PARAM* p) {
    PARAM_LINK* l = LinkOf(m, p);
    if (!l || !(l->sourceName || l->sourceArgument)) return;
    // A name the resolver does not know leaves the link as it is, so the call can be repeated once
    // more objects are available.
    if (const void* found = resolver(user, p->typeHash, l->sourceName, l->sourceArgument)) {
      l->source = found;
      m->flags |= MATFLAG_SOURCES;
    }
  };
  for (uint32_t i = 0; i < m->effect->paramCount; ++i) source(&m->effect->params[i]);
  for (uint32_t i = 0; i < m->effect->slotCount; ++i) {
    TEXTURE_SLOT* s = &m->effect->slots[i];
    TEXTURE_BINDING* b = BindingOf(m, s);
    if (!b) continue;
    // A bound slot holds its texture's first word, which names it again.
    uint32_t name = b->nameHash;
    TEXTURE_RECORD* t = name ? static_cast<TEXTURE_RECORD*>(resolver(user, 0x601CC54Au, name, 0)) : nullptr;
    BindChain(m, s, t);
    if (!t) b->nameHash = name;  // kept for a later resolve
  }
  ForEachPassOf(m, [&](TECHNIQUE*, PASS* p) {
    for (uint32_t i = 0; i < p->bindingCount; ++i) source(&p->bindings[i]);
  });
}

// Plays one recorded pass. The argument is the record's address in 32 bits, which is how both the
// immediate path and the list callback in RecordPass pass it. The pass and the data it points to
// must still exist at that time.
void Material_ApplyPass(uint32_t word) {
  const MATERIAL_APPLY_RECORD* r = reinterpret_cast<const MATERIAL_APPLY_RECORD*>(static_cast<uintptr_t>(word));
  const PASS* p = r->pass;
  if (p->usage) StateCache_ApplyBlock(p->usage);
  SHADER_CODE* vs = p->vertex ? p->vertex->code : nullptr;
  SHADER_CODE* ps = p->pixel ? p->pixel->code : nullptr;
  // Shader objects are created at first use, on the path that applies the pass.
  if (vs && !vs->shader) Shader_Create(vs);
  if (ps && !ps->shader) Shader_Create(ps);
  const PASS* d = DefaultPass();
  // Each stage falls back on its own: a pass with a working vertex shader but no usable pixel
  // shader keeps the first and borrows only the second from the default pass.
  if ((!vs || !vs->shader) && d && d->vertex && d->vertex->code) {
    vs = d->vertex->code;
    if (!vs->shader) Shader_Create(vs);
  }
  if ((!ps || !ps->shader) && d && d->pixel && d->pixel->code) {
    ps = d->pixel->code;
    if (!ps->shader) Shader_Create(ps);
  }
  if (HostGfxDevice* device = CmdList_DeviceForThread()) {
    HostGfx_SetVertexShader(device, vs ? static_cast<HostGfxVertexShader*>(vs->shader) : nullptr);
    HostGfx_SetPixelShader(device, ps ? static_cast<HostGfxPixelShader*>(ps->shader) : nullptr);
  }
  // The material's own values are played before the pass's fixed program, so where both set the
  // same state the fixed program has the last word.
  if (p->dynamicSize && r->data) PlayProgram(r->data, p->dynamicSize);
  if (p->programLength && p->program) PlayProgram(p->program, p->programLength);
}

// Records a single pass as it stands. The layer, technique and pass masks are not consulted and
// external sources are not refreshed; Material_Apply does both.
void Pass_Record(COMMAND_LIST* list, MATERIAL_PARAM_HANDLE h, MATERIAL* m) {
  if (!list || !h.record || !m) return;
  RecordPass(list, m, As<PASS>(h));
}

// Draws the material into the frame's lists. Layer, technique and pass masks come from the frame's
// user words, and a part is skipped when its own mask shares no bit with the matching word.
void Material_Apply(MATERIAL* m, FRAME_SLOT* context, MATERIAL_DRAW_FN draw, void* user) {
  if (!m || !m->effect || !m->data || !context) return;
  const uint32_t layer = static_cast<uint32_t>(context->userWord[0]);
  const uint32_t techniqueMask = static_cast<uint32_t>(context->userWord[1]);
  const uint32_t passMask = static_cast<uint32_t>(context->userWord[2]);
  if ((m->layerMask & layer) == 0) return;
  const uint32_t tag = static_cast<uint32_t>(context->frame);
  m->effect->frameTag = tag;
  // Only in-place materials keep the tag, since WaitForTag has to hold them until that frame is
  // done. The effect is tagged in both cases, because LeaveTexture stamps textures with its tag.
  m->frameTag = (m->flags & MATFLAG_IN_PLACE) ? tag : 0;
  // Comes before any recording, because RecordPass copies the data as it is at that moment.
  if (m->flags & MATFLAG_SOURCES) RefreshSources(m);
  EFFECT* e = m->effect;
  const uint32_t last = Material_GetLastTechnique(m);
  for (uint32_t ti = Material_GetFirstTechnique(m); ti <= last && ti < e->techniqueCount; ++ti) {
    if ((Enabled(m, ti) & techniqueMask) == 0) continue;
    TECHNIQUE* t = &e->techniques[ti];
    for (uint32_t pi = 0; pi < Technique_GetPassCount(t); ++pi) {
      const PASS* p = &t->passes[pi];
      PASS_INSTANCE* in = Pass_GetInstance(m, p);
      COMMAND_LIST* list = nullptr;
      // A pass may name its own list. If that list is not found in this frame, the pass goes to
      // the default list.
      if (in && in->listId) list = CmdList_FindById(context, in->listId);
      if (!list) list = context->defaultList;
      if (!list) continue;
      if (in && (in->mask & passMask) == 0) continue;
      if (p->vertex) {
        CmdList_BeginMaterialPass(list, p->vertex->flags & STAGE_SIGNATURE_MASK);
      } else {
        list->drawnByMaterial = 1;  // no stage signature to compare; the pending state flushes below
      }
      RecordPass(list, m, p);
      // The pass's state is recorded by now; this decides where the geometry comes from. The
      // caller's callback, the instance's own function or a plain primitive count may supply it,
      // and kinds 9 to 11 draw nothing here.
      switch (p->drawKind) {
        case PASSDRAW_CALLBACK:
          if (draw) draw(list, ti, pi, user);
          break;
        case 9: case 10: case 11:
          break;
        case PASSDRAW_OWN:
          if (in && in->draw) in->draw(list, m, ti, pi);
          break;
        default:
          if (in && in->primitiveCount > 0 && p->drawKind >= 1 && p->drawKind <= 7) {
            DRAW_RECORD d{};
            d.type = p->drawKind;
            d.primitiveCount = in->primitiveCount;
            d.vertexCount = Prim_VertexCount(p->drawKind, in->primitiveCount);
            d.boneRemap = list->boneRemap;
            CmdList_Draw(list, &d);
          }
          break;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Copies

uint32_t MaterialSlot_GetAddress(MATERIAL_PARAM_HANDLE h, uint32_t axis) {
  // Axis 3 has no sampler state behind it and answers 1 without looking at the slot; larger axes
  // give 0.
  if (axis == 3) return 1;
  return axis < 3 ? MaterialSlot_GetSamplerState(h, TEXSAMP_ADDRESSU + axis) : 0;
}

void MaterialSlot_GetBorderColorFloats(MATERIAL_PARAM_HANDLE h, float* four) {
  Color_Unpack(four, MaterialSlot_GetSamplerState(h, TEXSAMP_BORDERCOLOR));
}
uint32_t MaterialSlot_GetWord0(MATERIAL_PARAM_HANDLE h) { return MaterialSlot_GetSamplerState(h, 0); }
uint32_t MaterialSlot_GetMaxMipLevel(MATERIAL_PARAM_HANDLE h) { return MaterialSlot_GetSamplerState(h, TEXSAMP_MAXMIPLEVEL); }
uint32_t MaterialSlot_GetMaxAnisotropy(MATERIAL_PARAM_HANDLE h) {
  return MaterialSlot_GetSamplerState(h, TEXSAMP_MAXANISOTROPY);
}
uint32_t MaterialSlot_GetMinFilter(MATERIAL_PARAM_HANDLE h) { return MaterialSlot_GetSamplerState(h, TEXSAMP_MINFILTER); }
uint32_t MaterialSlot_GetMagFilter(MATERIAL_PARAM_HANDLE h) { return MaterialSlot_GetSamplerState(h, TEXSAMP_MAGFILTER); }
uint32_t MaterialSlot_GetMipFilter(MATERIAL_PARAM_HANDLE h) { return MaterialSlot_GetSamplerState(h, TEXSAMP_MIPFILTER); }
float MaterialSlot_GetMipLodBias(MATERIAL_PARAM_HANDLE h) {
  const uint32_t word = MaterialSlot_GetSamplerState(h, TEXSAMP_MIPMAPLODBIAS);
  float bias;
  // The state word holds the bits of the float, not a converted number: a bias of -0.5 is stored
  // as 0xBF000000. The setter copies the bits the other way.
  std::memcpy(&bias, &word, 4);
  return bias;
}
uint32_t MaterialSlot_GetBorderColor(MATERIAL_PARAM_HANDLE h) { return MaterialSlot_GetSamplerState(h, TEXSAMP_BORDERCOLOR); }

int32_t MaterialSlot_SetAddress(MATERIAL_PARAM_HANDLE h, uint32_t axis, uint32_t mode) {
  return axis < 3 ? Material_SetSamplerState(h, TEXSAMP_ADDRESSU + axis, mode) : 0;
}
int32_t MaterialSlot_SetWord0(MATERIAL_PARAM_HANDLE h, uint32_t value) { return Material_SetSamplerState(h, 0, value); }
int32_t MaterialSlot_SetMipLodBias(MATERIAL_PARAM_HANDLE h, float bias) {
  uint32_t word;
  std::memcpy(&word, &bias, 4);
  return Material_SetSamplerState(h, TEXSAMP_MIPMAPLODBIAS, word);
}

namespace {
// Applies a slot setter to every slot of the material in order; 1 when any slot took it.
template <typename F>
int32_t EverySlot(MATERIAL* m, F&& f) {
  if (!m || !m->effect || !m->data) return 0;
  int32_t any = 0;
  // The call stands on the right of |=, so every slot is tried even after one has accepted the
  // value.
  for (uint32_t i = 0; i < m->effect->slotCount; ++i) any |= f(Material_FindTextureSlotByIndex(m, i)) ? 1 : 0;
  return any;
}
}  // namespace

int32_t Material_SetAllSamplerState(MATERIAL* m, uint32_t state, uint32_t value) {
  return EverySlot(m, [&](MATERIAL_PARAM_HANDLE h) { return Material_SetSamplerState(h, state, value); });
}
int32_t Material_SetAllAddress(MATERIAL* m, uint32_t axis, uint32_t mode) {
  return EverySlot(m, [&](MATERIAL_PARAM_HANDLE h) { return MaterialSlot_SetAddress(h, axis, mode); });
}
int32_t Material_SetAllMipLodBias(MATERIAL* m, float bias) {
  return EverySlot(m, [&](MATERIAL_PARAM_HANDLE h) { return MaterialSlot_SetMipLodBias(h, bias); });
}
int32_t Material_SetAllBorderColorFloats(MATERIAL* m, const float* four) {
  return EverySlot(m, [&](MATERIAL_PARAM_HANDLE h) { return Material_SetBorderColorFloats(h, four); });
}
int32_t Material_SetAllFilters(MATERIAL* m, uint32_t mag, uint32_t min, uint32_t mip) {
  return EverySlot(m, [&](MATERIAL_PARAM_HANDLE h) { return Material_SetFilters(h, mag, min, mip); });
}

int32_t Material_SetFilters(MATERIAL_PARAM_HANDLE h, uint32_t mag, uint32_t min, uint32_t mip) {
  if (!h.record || !h.material) return 0;
  TEXTURE_SLOT* slot = As<TEXTURE_SLOT>(h);
  const uint32_t all = (1u << TEXSAMP_MAGFILTER) | (1u << TEXSAMP_MINFILTER) | (1u << TEXSAMP_MIPFILTER);
  // All or nothing: the slot must give all three filter states, or none is changed. Handling them
  // together also needs one rebind instead of the three that separate calls could cause.
  if ((slot->givenStates & all) != all) return 0;
  int32_t changed = 0;
  for (TEXTURE_SLOT* s = slot; s; s = s->next) {
    if (SAMPLER_BLOCK* b = SamplerOf(h.material, s)) {
      changed |= b->word[TEXSAMP_MAGFILTER] != mag || b->word[TEXSAMP_MINFILTER] != min ||
                 b->word[TEXSAMP_MIPFILTER] != mip;
      b->word[TEXSAMP_MAGFILTER] = mag;
      b->word[TEXSAMP_MINFILTER] = min;
      b->word[TEXSAMP_MIPFILTER] = mip;
    }
    if (s->next == slot) break;
  }
  TEXTURE_RECORD* bound = MaterialSlot_GetTexture(h);
  if (changed && bound) BindChain(h.material, slot, bound);
  h.material->changes += 1;
  return 1;
}

// Copies the texture in any case, but the states only when neither skip argument is set. A state
// is copied only when both slots give it.
int32_t Material_CopySlotStates(MATERIAL_PARAM_HANDLE d, MATERIAL_PARAM_HANDLE s, int32_t skipDest, int32_t skipSource) {
  if (!d.record || !d.material || !s.record || !s.material) return 0;
  TEXTURE_SLOT* ds = As<TEXTURE_SLOT>(d);
  TEXTURE_SLOT* ss = As<TEXTURE_SLOT>(s);
  // Fetched before the destination is unbound; if both handles named the same slot, the texture
  // would otherwise be lost.
  TEXTURE_RECORD* texture = MaterialSlot_GetTexture(s);
  BindChain(d.material, ds, nullptr);
  SAMPLER_BLOCK* db = SamplerOf(d.material, ds);
  const SAMPLER_BLOCK* sb = SamplerOf(s.material, ss);
  if (db && sb && !skipDest && !skipSource) {
    for (uint32_t i = 0; i < 14; ++i) {
      const uint32_t bit = 1u << i;
      if ((ds->givenStates & bit) && (ss->givenStates & bit)) db->word[i] = sb->word[i];
    }
  }
  // The second bind follows the copied states, so that settings such as the border colour are
  // computed from the new words.
  BindChain(d.material, ds, texture);
  return 1;
}

// Gives the destination the source parameter's value and also its way of being fed: the same
// external source or the same link list. Both must have storage, but their formats may differ.
int32_t MaterialParam_Share(MATERIAL_PARAM_HANDLE d, MATERIAL_PARAM_HANDLE s) {
  if (!Writable(d) || !Writable(s)) return 0;
  const EFFECT_PARAM* dp = As<EFFECT_PARAM>(d);
  const EFFECT_PARAM* sp = As<EFFECT_PARAM>(s);
  PARAM_LINK* dl = LinkOf(d.material, dp);
  PARAM_LINK* sl = LinkOf(s.material, sp);
  if (dl && sl) {
    Detach(dl);
    dl->sourceName = sl->sourceName;
    dl->sourceArgument = sl->sourceArgument;
    dl->source = sl->source;
    if (sl->next && sl->next != sl) {
      // Enters the list right after the source's node, so later list writes reach both parameters.
      dl->prev = sl;
      dl->next = sl->next;
      sl->next->prev = dl;
      sl->next = dl;
    }
    if (dl->source && !(dl->next && dl->next != dl)) d.material->flags |= MATFLAG_SOURCES;
  }
  // The shorter array decides, so neither side is read or written past its end.
  uint32_t n = Param_GetElementCount(sp) < Param_GetElementCount(dp) ? Param_GetElementCount(sp) : Param_GetElementCount(dp);
  int32_t r = Param_ConvertChain(sp, ValueAt(s.material, sp, 0), dp, d.material->data, 0, n);
  d.material->changes += static_cast<uint32_t>(r);
  return r;
}

void Material_CopyValues(MATERIAL* d, MATERIAL* s, int32_t parameters, int32_t slots, int32_t techniques,
                         int32_t keepOnDest, int32_t keepOnSource) {
  if (!d || !s || !d->effect || !s->effect || !d->data || !s->data) return;
  // Takes over only the in-place and reserved bits. The technique range is recomputed at the end,
  // and the source flag is raised by MaterialParam_Share where it is needed.
  d->flags = (d->flags & ~(MATFLAG_IN_PLACE | MATFLAG_RESERVED)) | (s->flags & (MATFLAG_IN_PLACE | MATFLAG_RESERVED));
  d->layerMask = s->layerMask;
  // The pointer is shared, not the table, so the table must live as long as either material uses
  // it.
  d->properties = s->properties;
  if (parameters) {
    for (uint32_t i = 0; i < d->effect->paramCount; ++i) {
      EFFECT_PARAM* dp = &d->effect->params[i];
      if (keepOnDest && (dp->flags & PARAMFLAG_KEEP)) continue;
      // Parts are matched by name hash, so the two materials may have different effects; whatever
      // the source lacks keeps its value in the destination.
      MATERIAL_PARAM_HANDLE sh = Material_FindParam(s, dp->nameHash);
      if (!sh.record || (keepOnSource && (As<EFFECT_PARAM>(sh)->flags & PARAMFLAG_KEEP))) continue;
      MaterialParam_Share(Handle(dp, d), sh);
    }
  }
  if (slots) {
    for (uint32_t i = 0; i < d->effect->slotCount; ++i) {
      TEXTURE_SLOT* ds = &d->effect->slots[i];
      if (keepOnDest && (ds->keep & 1)) continue;
      MATERIAL_PARAM_HANDLE sh = Material_FindTextureSlot(s, ds->nameHash);
      if (!sh.record || (keepOnSource && (As<TEXTURE_SLOT>(sh)->keep & 1))) continue;
      Material_CopySlotStates(Handle(ds, d), sh, 0, 0);
    }
  }
  if (techniques) {
    for (uint32_t i = 0; i < d->effect->techniqueCount; ++i) {
      TECHNIQUE* dt = &d->effect->techniques[i];
      MATERIAL_PARAM_HANDLE st = Material_FindTechnique(s, dt->nameHash);
      if (!st.record) continue;
      uint32_t* de = Technique_GetEnableWord(d, dt);
      uint32_t* se = Technique_GetEnableWord(s, As<TECHNIQUE>(st));
      if (de && se) *de = *se;
      for (uint32_t k = 0; k < Technique_GetPassCount(dt); ++k) {
        PASS* dp = &dt->passes[k];
        MATERIAL_PARAM_HANDLE sp = Technique_FindPass(st, dp->nameHash);
        if (!sp.record) continue;
        PASS_INSTANCE* di = Pass_GetInstance(d, dp);
        PASS_INSTANCE* si = Pass_GetInstance(s, As<PASS>(sp));
        // Copies the whole pass instance, so the destination also takes over the mask, the list
        // id, the draw function and the primitive count.
        if (di && si) *di = *si;
        for (uint32_t b = 0; b < dp->bindingCount; ++b) {
          if (keepOnDest && (dp->bindings[b].flags & PARAMFLAG_KEEP)) continue;
          MATERIAL_PARAM_HANDLE sb = Pass_FindBinding(sp, dp->bindings[b].nameHash);
          if (!sb.record || (keepOnSource && (As<EFFECT_PARAM>(sb)->flags & PARAMFLAG_KEEP))) continue;
          MaterialParam_Share(Handle(&dp->bindings[b], d), sb);
        }
      }
    }
  }
  Material_ComputeRange(d);
}

// Makes a second material on the same effect with its own data block. The new block must hold at
// least the effect's dataSize bytes. A destination already in use has to be released first,
// because its list nodes are overwritten without being detached.
void Material_Clone(const MATERIAL* s, MATERIAL* d, void* data) {
  std::memcpy(d, s, sizeof(MATERIAL));
  d->reserved = 0;  // a copy has no stored form to go back to
  d->data = static_cast<uint8_t*>(data);
  if (!s->effect || !s->data || !data) return;
  std::memcpy(d->data, s->data, s->effect->dataSize);
  EFFECT* e = s->effect;
  auto relink = [&](const EFFECT_PARAM* p) {
    PARAM_LINK* sl = LinkOf(s, p);
    PARAM_LINK* dl = LinkOf(d, p);
    if (!sl || !dl) return;
    dl->param = const_cast<EFFECT_PARAM*>(p);
    // The byte copy still holds the source node's neighbours, which do not know this node. It is
    // reset first and then inserted properly if the source was on a list; an external source
    // pointer is kept from the copy.
    dl->next = dl->prev = dl;
    if (sl->next && sl->next != sl) {
      dl->prev = sl;
      dl->next = sl->next;
      sl->next->prev = dl;
      sl->next = dl;
    }
  };
  for (uint32_t i = 0; i < e->paramCount; ++i) relink(&e->params[i]);
  ForEachPassOf(d, [&](TECHNIQUE*, PASS* p) {
    for (uint32_t i = 0; i < p->bindingCount; ++i) relink(&p->bindings[i]);
  });
  // Each binding of the copy joins its texture's users itself; the settings are already copied.
  Lock_Enter(BindingLock());
  for (uint32_t i = 0; i < e->slotCount; ++i) {
    TEXTURE_SLOT* slot = &e->slots[i];
    TEXTURE_BINDING* sb = BindingOf(s, slot);
    TEXTURE_BINDING* db = BindingOf(d, slot);
    if (!sb || !db) continue;
    TEXTURE_RECORD* t = sb->texture;
    db->next = db->prev = db;
    db->slot = slot;
    // The copied pointer is cleared first, so a slot without a texture ends up as a lone node. The
    // copied list pointers must not be used for unlinking, as they describe the source's place.
    db->texture = nullptr;
    if (t) {
      TEXTURE_BINDING* head = UserListHead(t);
      db->prev = head->prev;
      db->next = head;
      head->prev->next = db;
      head->prev = db;
      db->texture = t;
    }
  }
  Lock_Leave(BindingLock());
  d->changes += 1;
  // No frame has recorded the copy yet, so there is nothing to wait for when it is released.
  d->frameTag = 0;
}

// Adjusts the self-relative words of a stored record that moves while its targets stay. A field at
// 0x1000 with word 0x800 means 0x1800; moved to 0x1200 the distance is 0x200 and the word becomes
// 0x600. Unsigned wrapping covers moves to lower addresses.
void Material_Rebase(MATERIAL* r, const void* oldBase, const void* newBase) {
  const uint32_t distance = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(newBase)) -
                            static_cast<uint32_t>(reinterpret_cast<uintptr_t>(oldBase));
  for (void* field : {static_cast<void*>(&r->effect), static_cast<void*>(&r->data), static_cast<void*>(&r->properties)}) {
    uint32_t v;
    std::memcpy(&v, field, 4);
    // A zero word means no reference and must stay zero, or it would turn into a pointer to
    // nowhere.
    if (v == 0) continue;
    v -= distance;
    std::memcpy(field, &v, 4);
  }
}
