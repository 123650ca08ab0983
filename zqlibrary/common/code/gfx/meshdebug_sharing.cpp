// The vertex-sharing overlay: the mesh drawn again with the engine's overlay material and one
// extra float a vertex, the number of vertices at its position. The overlay's effect is built
// here in its bound form over the host's built-in overlay shaders.
#include <cstring>

#include "core/hash.h"
#include "gfx/cmdlist.h"
#include "gfx/device.h"
#include "gfx/devobj.h"
#include "gfx/effect.h"
#include "gfx/legacymaterial.h"
#include "gfx/material.h"
#include "gfx/meshdebug.h"
#include "gfx/skeleton.h"
#include "gfx/view.h"
#include "host/gfx/gfx.h"

namespace {

enum : uint32_t {
  TECHNIQUES = 3,
  // Data block: the parameter's value and link, the enable words, the pass instances.
  DATA_VALUE = 16,
  DATA_LINK = 32,
  // Three enable words fill bytes 56 to 67; the pass instances start at 80, the next multiple of
  // 16.
  DATA_ENABLE = 56,
  DATA_INSTANCE = 80,
  DATA_SIZE = DATA_INSTANCE + TECHNIQUES * sizeof(PASS_INSTANCE),
  CODE_BYTES = 128,
};

// The whole effect in one object whose parts point at one another and into data, so it must stay
// at the address where it was constructed.
struct SHARING_EFFECT {
  EFFECT effect;
  EFFECT_PARAM param;
  TECHNIQUE technique[TECHNIQUES];
  PASS pass[TECHNIQUES];
  SHADER_STAGE vertex[TECHNIQUES];
  SHADER_STAGE pixel;
  SHADER_CODE vertexCode[TECHNIQUES];
  SHADER_CODE pixelCode;
  uint8_t vertexBytes[TECHNIQUES][CODE_BYTES];
  uint8_t pixelBytes[CODE_BYTES];
  alignas(16) uint8_t data[DATA_SIZE];
  MATERIAL material;

  // Fills one code record from the host's built-in shader of that name. bytes must hold CODE_BYTES
  // and outlive the record, which keeps the pointer. The record is linked to itself, a ring of
  // one.
  static void Code(SHADER_CODE* c, uint8_t kind, const char* name, uint8_t* bytes) {
    c->kind = kind;
    c->length = HostGfx_BuiltinShaderCode(name, bytes, CODE_BYTES);
    c->code = bytes;
    c->next = c->prev = c;
  }

  SHARING_EFFECT() {
    // Must come first: fields not set below rely on being zero, and everything written before this
    // would be lost.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    static const char* const kNames[TECHNIQUES] = {"Rigid", "Indexed", "Weighted"};
    static const char* const kShaders[TECHNIQUES] = {"vs.sharing", "vs.sharing.indexed", "vs.sharing.weighted"};
    Code(&pixelCode, 1, "ps.colour", pixelBytes);
    pixel.code = &pixelCode;
    for (uint32_t t = 0; t < TECHNIQUES; ++t) {
      Code(&vertexCode[t], 0, kShaders[t], vertexBytes[t]);
      vertex[t].code = &vertexCode[t];
      PASS& p = pass[t];
      p.nameHash = Hash_Narrow("Sharing");
      p.drawKind = PASSDRAW_CALLBACK;
      p.instanceOffset = static_cast<uint16_t>(DATA_INSTANCE + t * sizeof(PASS_INSTANCE));
      p.vertex = &vertex[t];
      p.pixel = &pixel;
      p.technique = &technique[t];
      TECHNIQUE& k = technique[t];
      k.nameHash = Hash_Narrow(kNames[t]);
      k.passBits = 1 << 1;
      // Offsets 56, 60 and 64 in the data block, each holding the enable word written below.
      k.enableOffset = static_cast<uint16_t>(DATA_ENABLE + 4 * t);
      k.passes = &p;
      k.effect = &effect;
      // Each technique answers one bit of the frame's technique mask.
      const uint32_t enable = 1u << t;
      std::memcpy(data + k.enableOffset, &enable, 4);
      PASS_INSTANCE* instance = reinterpret_cast<PASS_INSTANCE*>(data + p.instanceOffset);
      // All bits set, so the instance's own mask excludes nothing.
      instance->mask = 0xFFFFFFFFu;
    }
    param.nameHash = MESH_OVERLAY_VIEWPORT_PARAM;
    for (uint8_t c = 0; c < 4; ++c) param.component[c] = static_cast<uint8_t>(4 * c);
    param.typeHash = TYPEHASH_VECTOR4;
    param.flags = PARAMTYPE_FLOAT << PARAMFLAG_TYPE_SHIFT;
    param.stride = 16;
    param.dataOffset = DATA_VALUE;
    param.linkOffset = DATA_LINK;
    param.scale = 1.0f;
    // Four-byte components, one row of four columns, one element: 16 bytes, which agrees with
    // param.stride and with the component offsets 0, 4, 8 and 12.
    param.format = 4 | (1u << PARAMFMT_ROWS_SHIFT) | (4u << PARAMFMT_COLUMNS_SHIFT) | (1u << PARAMFMT_COUNT_SHIFT);
    param.effect = &effect;
    effect.paramCount = 1;
    effect.techniqueCount = TECHNIQUES;
    effect.dataSize = DATA_SIZE;
    // The records already hold real addresses, so the effect is marked bound instead of being
    // passed through binding.
    effect.state = EFFECT_BOUND;
    effect.params = &param;
    effect.techniques = technique;
    // Last, once the effect and the data block it is given are filled in.
    Material_Init(&material, Hash_Narrow("MeshSharing"), MESH_OVERLAY_EFFECT, &effect, data, nullptr);
  }
};

// Built on the first call and kept until the program ends, so the material's address handed out
// stays valid.
SHARING_EFFECT& Sharing() {
  static SHARING_EFFECT made;
  return made;
}

// What one overlay draw keeps in command-list memory until its frame has been played; the
// stream records, elements and counts follow it.
struct SHARING_BLOCK {
  // Number of stream records ReleaseStreams walks: the mesh's streams plus the count stream.
  uint32_t streamCount;
  STREAM_SET set;
  VERTEX_DECLARATION declaration;
};

// Rounds v up to a multiple of a, which must be a power of two: Align(20, 16) is 32.
uint32_t Align(uint32_t v, uint32_t a) { return (v + a - 1) & ~(a - 1); }

// Takes bytes below the list's data cursor, keeping room for the commands still to come.
uint8_t* TakeListData(COMMAND_LIST* list, uint32_t bytes, uint32_t commandRoom) {
  if (CmdList_IsImmediate(list) || list->full) return nullptr;
  uintptr_t top = reinterpret_cast<uintptr_t>(list->data);
  // Without this test the subtraction below could wrap round to a huge address.
  if (top < bytes) return nullptr;
  // Rounded down to 16 bytes: a cursor at 0x1000 less 100 bytes is 0xF9C, which becomes 0xF90.
  uintptr_t at = (top - bytes) & ~uintptr_t(15);
  // Commands grow up from write while data grows down from the cursor. The gap left has to hold
  // the list's tail and the commands the caller is about to record; otherwise the cursor stays
  // where it was.
  if (at < reinterpret_cast<uintptr_t>(list->write) + CMDLIST_TAIL_BYTES + commandRoom) return nullptr;
  list->data = reinterpret_cast<uint8_t*>(at);
  return reinterpret_cast<uint8_t*>(at);
}

STREAM* StreamsOf(SHARING_BLOCK* b) {
  // Must agree with streamsAt in MeshOverlay_DrawSharing, which lays out the same memory.
  return reinterpret_cast<STREAM*>(reinterpret_cast<uint8_t*>(b) + Align(sizeof(SHARING_BLOCK), 16));
}

// Played after the overlay's draws, and in frames that cannot be drawn too.
void ReleaseStreams(uint32_t word) {
  // The callback carries the block's address in one 32-bit word, so the list memory has to lie in
  // the low 4 GB.
  SHARING_BLOCK* b = reinterpret_cast<SHARING_BLOCK*>(static_cast<uintptr_t>(word));
  STREAM* streams = StreamsOf(b);
  for (uint32_t i = 0; i < b->streamCount; ++i) DeviceObject_Release(&streams[i].slot);
}

// The first and past-the-last vertex a subset's draw reads.
void SubsetRange(const SKELETON* s, const MESH_SUBSET* sub, uint32_t* first, uint32_t* end) {
  const DRAW_RECORD& d = sub->draw;
  uint32_t start, count;
  // An indexed draw states its vertex range: base 100, minIndex 20 and 50 vertices give 120 up to,
  // not including, 170. A plain draw reads consecutive vertices from base plus start, as many as
  // its primitive type needs.
  if (s->indices.count) {
    start = static_cast<uint32_t>(d.baseVertexIndex) + d.minIndex;
    count = d.vertexCount;
  } else {
    start = static_cast<uint32_t>(d.baseVertexIndex) + d.startIndex;
    count = Prim_VertexCount(d.type, d.primitiveCount);
  }
  *first = start;
  *end = start + count;
}

bool RunDrawn(const FRAME_SLOT* slot, uint32_t material, MATERIAL* materials, void* legacy) {
  // A MATERIAL is drawn when its layer mask shares a bit with the frame's first user word. With
  // neither table given, each run counts as drawn.
  if (materials) return (materials[material].layerMask & static_cast<uint32_t>(slot->userWord[0])) != 0;
  if (legacy) return (static_cast<LEGACY_MATERIAL*>(legacy)[material].flags & 1u) == 0;
  return true;
}

struct SHARING_DRAW {
  const SKELETON* mesh;
  const uint8_t* visible;  // one flag a subset
};

// Called back by Material_Apply to issue the draws. It skips the same subsets whose counts were
// left out, so the overlay does not draw zero counts.
void DrawVisibleSubsets(COMMAND_LIST* list, uint32_t, uint32_t, void* user) {
  const SHARING_DRAW* d = static_cast<const SHARING_DRAW*>(user);
  for (uint32_t i = 0; i < d->mesh->subsetCount; ++i)
    if (d->visible[i]) CmdList_Draw(list, &d->mesh->subsets[i].draw);
}

}  // namespace

MATERIAL* MeshOverlay_GetSharingMaterial() { return &Sharing().material; }

int32_t MeshOverlay_DrawSharing(SKELETON* s, const MATRIX_FORMAT* palette, MATERIAL* materials, void* legacy) {
  const VERTEX_ELEMENT* position = Skeleton_FindElement(s, 0, MESH_USAGE_POSITION);
  FRAME_SLOT* slot = Mesh_GetDrawContext();
  if (!position || !slot || !slot->defaultList || s->groupCount == 0) return 0;
  // Groups are used in turn by frame number: frame 7 of a mesh with two groups reads group 1. The
  // cast keeps the remainder from being negative.
  const STREAM_GROUP* group = &s->groups[static_cast<uint32_t>(slot->frame) % s->groupCount];
  const uint32_t streamCount = group->set.countWord & 0xFFFF;
  const uint32_t positionStream = Element_Stream(position);
  if (positionStream >= streamCount || !group->set.streams) return 0;
  // A group that shares group 0's buffer has no data of its own: its vertices are group 0's.
  const STREAM* source = &group->set.streams[positionStream];
  const uint8_t* vertices = static_cast<const uint8_t*>(source->data);
  if (!vertices && (s->groups[0].set.countWord & 0xFFFF) > positionStream)
    vertices = static_cast<const uint8_t*>(s->groups[0].set.streams[positionStream].data);
  if (!vertices || source->stride == 0) return 0;
  // Counted on the stream that holds the position, which need not be stream 0. The counts array is
  // indexed by the same vertex numbers.
  const uint32_t vertexCount = source->byteSize / source->stride;
  const uint32_t positionSize = MeshOverlay_ElementBytes(Element_Type(position));
  if (positionSize == 0) return 0;

  const uint32_t technique = !Skeleton_FindElement(s, 0, MESH_USAGE_BLENDINDICES)  ? 0
                             : Skeleton_FindElement(s, 0, MESH_USAGE_BLENDWEIGHT) ? 2
                                                                                   : 1;

  // Command-list memory: the block, the stream records, the elements, the counts, and one
  // visibility flag a subset.
  const uint32_t elementCount = s->declaration.count + 1;
  // Offsets from the start of the block, in order: stream records, elements, counts, visibility
  // flags. Each depends on the size of the part before it, so a new part has to shift all that
  // follow.
  const uint32_t streamsAt = Align(sizeof(SHARING_BLOCK), 16);
  const uint32_t elementsAt = streamsAt + Align((streamCount + 1) * sizeof(STREAM), 16);
  const uint32_t countsAt = elementsAt + elementCount * sizeof(VERTEX_ELEMENT);
  const uint32_t visibleAt = countsAt + 4 * vertexCount;
  const uint32_t bytes = Align(visibleAt + s->subsetCount, 16);
  COMMAND_LIST* list = slot->defaultList;
  // Room kept for commands grows with the subsets: ten subsets reserve 256 + 480 = 736 bytes.
  uint8_t* memory = TakeListData(list, bytes, 256 + 48 * s->subsetCount);
  if (!memory) return 0;
  // Zeroing matters: subsets of hidden runs keep a visibility of 0, and fields not set below must
  // read as clear.
  std::memset(memory, 0, bytes);
  SHARING_BLOCK* block = reinterpret_cast<SHARING_BLOCK*>(memory);
  STREAM* streams = StreamsOf(block);
  VERTEX_ELEMENT* elements = reinterpret_cast<VERTEX_ELEMENT*>(memory + elementsAt);
  float* counts = reinterpret_cast<float*>(memory + countsAt);
  uint8_t* visible = memory + visibleAt;

  // Counts within each drawn run of one material, over the run's vertex range.
  const uint8_t* firstPosition = vertices + Element_Offset(position);
  // A run is a stretch of neighbouring subsets with the same material. Subsets with materials 3,
  // 3, 5, 3 form three runs, counted separately.
  for (uint32_t i = 0; i < s->subsetCount;) {
    uint32_t j = i + 1;
    while (j < s->subsetCount && s->subsets[j].material == s->subsets[i].material) ++j;
    if (RunDrawn(slot, s->subsets[i].material, materials, legacy)) {
      // low starts at the largest value and high at 0, so the first subset sets both. The whole
      // span between them is counted, including vertices that lie between two subsets.
      uint32_t low = ~0u, high = 0;
      for (uint32_t k = i; k < j; ++k) {
        uint32_t first, end;
        SubsetRange(s, &s->subsets[k], &first, &end);
        if (first < low) low = first;
        if (end > high) high = end;
        visible[k] = 1;
      }
      // Keeps the counting inside the position stream and the counts array when a draw record
      // reaches further.
      if (high > vertexCount) high = vertexCount;
      // On failure nothing has been shared or recorded yet, so leaving here needs no release.
      if (low < high &&
          !Mesh_CountSharedPositions(positionSize, firstPosition + low * source->stride, source->stride, counts + low,
                                     4, high - low))
        return 0;
    }
    i = j;
  }

  // The mesh's elements and the count element in the stream after the mesh's.
  if (s->declaration.count) std::memcpy(elements, s->declaration.elements, s->declaration.count * sizeof(VERTEX_ELEMENT));
  VERTEX_ELEMENT& extra = elements[elementCount - 1];
  extra.usageIndexHash = Hash_Narrow("TEXCOORD7");
  extra.usageHash = MESH_OVERLAY_COUNT_USAGE;
  // Offset 0 in stream streamCount, the first number after the mesh's own streams, with usage
  // index 7 in the top byte.
  extra.placement = ELEMENT_KIND_VERTEX | (streamCount << 16) | (MESH_OVERLAY_COUNT_USAGE_INDEX << 24);
  extra.type = HOSTGFX_DECLTYPE_FLOAT1;
  for (uint32_t c = 0; c < 4; ++c) extra.scale[c] = extra.recipScale[c] = 1.0f;
  block->declaration.count = elementCount;
  block->declaration.elements = elements;

  // Copies of the mesh's stream records on the mesh's own device buffers, then the counts.
  for (uint32_t k = 0; k < streamCount; ++k) {
    STREAM* original = &group->set.streams[k];
    streams[k].stride = original->stride;
    streams[k].byteSize = original->byteSize;
    streams[k].instanceStep = original->instanceStep;
    // The copy draws from the original's device buffer, so the vertices are not duplicated;
    // ReleaseStreams gives the share back.
    DeviceObject_ShareStream(&streams[k].slot, &streams[k], &original->slot);
  }
  STREAM* countStream = &streams[streamCount];
  countStream->stride = 4;
  countStream->byteSize = 4 * vertexCount;
  // The counts lie in the same list memory as the record, so both last equally long.
  countStream->data = counts;
  DeviceObject_Init(&countStream->slot, DEVOBJ_CLASS_VERTEX_BUFFER, countStream);
  // One more than the mesh's streams, so that the count stream is released along with the shared
  // ones.
  block->streamCount = streamCount + 1;
  block->set.countWord = streamCount + 1;
  block->set.streams = streams;

  MATERIAL* overlay = MeshOverlay_GetSharingMaterial();
  // Without a current view the parameter stays (0, 0, 0, 0).
  float width = 0.0f, height = 0.0f;
  if (CAMERA_VIEW* view = View_Current()) {
    const int32_t* rect = View_GetViewportRectPtr(view);
    width = static_cast<float>(rect[2]);
    height = static_cast<float>(rect[3]);
  }
  const float viewport[4] = {MESH_OVERLAY_SHARING_SCALE * width, MESH_OVERLAY_SHARING_SCALE * height, 0.0f, 0.0f};
  Material_SetVector(overlay, MESH_OVERLAY_VIEWPORT_PARAM, viewport);

  DrawContext_SetVertexSource(slot, &block->declaration, &block->set, s->indices.count ? &s->indices : nullptr,
                              palette);
  // The technique mask is narrowed to one bit for this draw, 1, 2 or 4 for techniques 0, 1 and 2,
  // and put back afterwards so that later draws see the frame's own mask.
  const int32_t mask = slot->userWord[1];
  slot->userWord[1] = static_cast<int32_t>(1u << technique);
  SHARING_DRAW draw{s, visible};
  Material_Apply(overlay, slot, DrawVisibleSubsets, &draw);
  slot->userWord[1] = mask;
  // Recorded after the draws: the streams and their records must last until the commands that read
  // them have been played.
  CmdList_RecordLostDeviceCallback(list, ReleaseStreams, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(block)));
  return 1;
}
