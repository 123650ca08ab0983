/*
 * Turns engine element formats into device vertex declarations and shares equal ones.
 * VertexLayout_Build sorts a layout's vertex elements, hashes them and finds or adds a record in a
 * tree guarded by one lock; the layout then points at that record. The device declaration itself
 * is made later, when VertexLayout_Apply first runs with a device, either at once or from a
 * recorded callback. Layouts are recorded by address, so they must outlive the playing of the
 * list.
 */
#include <cstring>

#include "core/hash.h"
#include "core/sysheap.h"
#include "core/thread.h"
#include "gfx/cmdlist.h"
#include "gfx/elemformat.h"

namespace {

struct LayoutUsage {
  uint32_t hash;
  uint8_t usage;
};
// Hashes of the device's usage names, in the order of their usage numbers.
constexpr LayoutUsage kUsages[] = {
    {0x801F78B9u, HOSTGFX_DECLUSAGE_POSITION},  {0x3F840275u, HOSTGFX_DECLUSAGE_BLENDWEIGHT},
    {0x1AD58651u, HOSTGFX_DECLUSAGE_BLENDINDICES}, {0xD17DAF62u, HOSTGFX_DECLUSAGE_NORMAL},
    {0x1E202E14u, HOSTGFX_DECLUSAGE_PSIZE},     {0x1C7EE841u, HOSTGFX_DECLUSAGE_TEXCOORD},
    {0x1B5FF5F2u, HOSTGFX_DECLUSAGE_TANGENT},   {0xBFB62492u, HOSTGFX_DECLUSAGE_BINORMAL},
    {0xA2E68526u, HOSTGFX_DECLUSAGE_TESSFACTOR}, {0x0C396E30u, HOSTGFX_DECLUSAGE_POSITIONT},
    {0x91028A59u, HOSTGFX_DECLUSAGE_COLOR},     {0x140FAF99u, HOSTGFX_DECLUSAGE_FOG},
    {0x0DF7DED9u, HOSTGFX_DECLUSAGE_DEPTH},     {0x01F3B145u, HOSTGFX_DECLUSAGE_SAMPLE},
};
static_assert(sizeof(kUsages) / sizeof(kUsages[0]) == HOSTGFX_DECLUSAGE_SAMPLE + 1, "one row a usage");

// Bytes by declaration type number: type 2, three floats, takes 12. VertexLayout_TypeSize checks
// the range first and gives 0 beyond the table.
constexpr uint8_t kTypeSizes[HOSTGFX_DECLTYPE_UNUSED] = {4, 8, 12, 16, 4, 4, 4, 8, 4, 4, 8, 4, 8, 4, 4, 4, 8};

// Vertex elements past the 64th are left out of the declaration; Build's array has one more place
// for the end mark.
enum : uint32_t { MAX_ELEMENTS = 64 };

// Tree nodes by hash bit, from bit 0; each holds the chain of records with its hash.
struct LAYOUT_NODE {
  LAYOUT_NODE* child[2];
  uint32_t hash;
  VERTEX_DECL_RECORD* records;
};

struct LAYOUT_REGISTRY {
  THREAD_LOCK lock;
  int32_t lockMade;
  LAYOUT_NODE* root;
};
LAYOUT_REGISTRY g_registry;

void* System_Alloc(uint32_t bytes) { return Heap_GetSystemHeap()->Alloc(bytes, 4, 0, u"cmdlist_layout", __LINE__); }
void System_Free(void* block) { Heap_GetSystemHeap()->Free(block, u"cmdlist_layout", __LINE__); }

void Registry_Lock() {
  if (!g_registry.lockMade) {
    Lock_Init(&g_registry.lock);
    g_registry.lockMade = 1;
  }
  Lock_Enter(&g_registry.lock);
}

// Frees depth first. The next record is read before the current one goes, as the link lies inside
// the freed block.
void Node_Free(LAYOUT_NODE* node) {
  if (!node) return;
  Node_Free(node->child[0]);
  Node_Free(node->child[1]);
  for (VERTEX_DECL_RECORD* r = node->records; r;) {
    VERTEX_DECL_RECORD* next = r->chain;
    if (r->declaration) HostGfx_Release(r->declaration);
    System_Free(r->elements);
    System_Free(r);
    r = next;
  }
  System_Free(node);
}

// Drops the device objects but keeps the records, so the shared pointers in layouts stay valid and
// the next VertexLayout_Apply makes the declaration anew.
void Node_ReleaseDeclarations(LAYOUT_NODE* node) {
  if (!node) return;
  Node_ReleaseDeclarations(node->child[0]);
  Node_ReleaseDeclarations(node->child[1]);
  for (VERTEX_DECL_RECORD* r = node->records; r; r = r->chain) {
    if (r->declaration) HostGfx_Release(r->declaration);
    r->declaration = nullptr;
  }
}

// Eight bits, so at most 255, which is why VertexLayout_Init can index its 256 stream sizes
// without a check.
uint32_t Element_Stream(const ELEMENT_FORMAT& e) { return (e.flags >> 16) & 0xFF; }
uint32_t Element_Offset(const ELEMENT_FORMAT& e) { return (e.flags & ELEMENT_FLAG_OFFSET_MASK) >> ELEMENT_FLAG_OFFSET_SHIFT; }
// Elements of another kind, with an out-of-range type or with an unknown usage hash take no part
// in sizes, offsets or the declaration.
bool Element_IsVertex(const ELEMENT_FORMAT& e) {
  return (e.flags & ELEMENT_FLAG_KIND_MASK) == ELEMENT_KIND_VERTEX && e.code < HOSTGFX_DECLTYPE_UNUSED &&
         VertexLayout_UsageOf(e.usageHash) >= 0;
}

}  // namespace

int32_t VertexLayout_UsageOf(uint32_t usageHash) {
  for (const LayoutUsage& u : kUsages) {
    if (u.hash == usageHash) return u.usage;
  }
  return -1;
}

uint32_t VertexLayout_TypeSize(uint32_t type) { return type < HOSTGFX_DECLTYPE_UNUSED ? kTypeSizes[type] : 0; }

// Keeps the elements pointer without copying, so the array must live as long as the layout. With
// computeOffsets set, the offsets are also written back into the caller's flags.
void VertexLayout_Init(VERTEX_LAYOUT* layout, ELEMENT_FORMAT* elements, uint32_t count, int32_t computeOffsets) {
  std::memset(layout, 0, sizeof(*layout));
  layout->elements = elements;
  layout->count = count;
  uint32_t streamSize[256] = {};
  for (uint32_t i = 0; i < count; ++i) {
    ELEMENT_FORMAT& e = elements[i];
    if (!Element_IsVertex(e)) continue;
    uint32_t stream = Element_Stream(e);
    // Packs each stream in array order: 12 bytes and then 4 bytes on stream 0 get offsets 0 and 12
    // and make a stream size of 16. An element on stream 1 starts again at 0.
    if (computeOffsets) {
      e.flags = (e.flags & ~ELEMENT_FLAG_OFFSET_MASK) | ((streamSize[stream] << ELEMENT_FLAG_OFFSET_SHIFT) &
                                                         ELEMENT_FLAG_OFFSET_MASK);
    }
    uint32_t end = Element_Offset(e) + VertexLayout_TypeSize(e.code);
    // Takes the furthest end rather than a sum, because given offsets may overlap or come in any
    // order.
    if (end > streamSize[stream]) streamSize[stream] = end;
    if (stream + 1 > layout->streamCount) layout->streamCount = stream + 1;
  }
  for (uint32_t s = 0; s < layout->streamCount; ++s) {
    if (streamSize[s] > layout->maxSize) layout->maxSize = streamSize[s];
  }
  VertexLayout_Build(layout);
}

VERTEX_DECL_RECORD* VertexLayout_Build(VERTEX_LAYOUT* layout) {
  HostGfxVertexElement array[MAX_ELEMENTS + 1];
  uint32_t n = 0;
  for (uint32_t i = 0; i < layout->count && n < MAX_ELEMENTS; ++i) {
    const ELEMENT_FORMAT& e = layout->elements[i];
    if (!Element_IsVertex(e)) continue;
    // Starts from zero so that fields not set below are equal in the hash and in the memcmp.
    HostGfxVertexElement element = {};
    element.stream = static_cast<uint16_t>(Element_Stream(e));
    element.offset = static_cast<uint16_t>(Element_Offset(e));
    element.type = static_cast<uint8_t>(e.code);
    element.usage = static_cast<uint8_t>(VertexLayout_UsageOf(e.usageHash));
    element.usageIndex = static_cast<uint8_t>(e.flags >> ELEMENT_FLAG_USAGE_INDEX_SHIFT);
    // Insertion keeps the array sorted by stream, then offset.
    uint32_t at = n;
    // Elements (1,0), (0,12), (0,0) as stream and offset end up as (0,0), (0,12), (1,0). Layouts
    // that list the same elements in another order can so share one record. Equal keys keep their
    // order.
    while (at > 0 && (array[at - 1].stream > element.stream ||
                      (array[at - 1].stream == element.stream && array[at - 1].offset > element.offset))) {
      array[at] = array[at - 1];
      --at;
    }
    array[at] = element;
    ++n;
  }
  array[n++] = HOSTGFX_DECL_END;
  uint32_t bytes = n * sizeof(HostGfxVertexElement);
  uint32_t hash = Crc32_OfBytes(array, bytes);

  Registry_Lock();
  LAYOUT_NODE** at = &g_registry.root;
  // Level n branches on bit n of the hash. With a root of hash 5, hash 6 has bit 0 clear and goes
  // to child 0; hash 2 also goes there, differs from 6, and its set bit 1 leads to child 1 of that
  // node. The walk ends at a match or at the empty link where a new node belongs.
  for (uint32_t bit = 0; *at && (*at)->hash != hash; ++bit) at = &(*at)->child[(hash >> (bit & 31)) & 1];
  VERTEX_DECL_RECORD* found = nullptr;
  if (*at) {
    for (VERTEX_DECL_RECORD* r = (*at)->records; r && !found; r = r->chain) {
      // Equal hashes do not prove equal elements, so the bytes decide; records that collide share
      // the node's chain.
      if (r->elementCount == n && std::memcmp(r->elements, array, bytes) == 0) found = r;
    }
  }
  if (!found) {
    if (!*at) {
      LAYOUT_NODE* node = static_cast<LAYOUT_NODE*>(System_Alloc(sizeof(LAYOUT_NODE)));
      if (node) {
        std::memset(node, 0, sizeof(*node));
        node->hash = hash;
        *at = node;
      }
    }
    VERTEX_DECL_RECORD* record = *at ? static_cast<VERTEX_DECL_RECORD*>(System_Alloc(sizeof(VERTEX_DECL_RECORD))) : nullptr;
    HostGfxVertexElement* copy = record ? static_cast<HostGfxVertexElement*>(System_Alloc(bytes)) : nullptr;
    if (record && copy) {
      std::memcpy(copy, array, bytes);
      std::memset(record, 0, sizeof(*record));
      record->hash = hash;
      record->elements = copy;
      record->elementCount = n;
      record->chain = (*at)->records;
      (*at)->records = record;
      found = record;
    } else {
      // On a failed allocation the layout's shared pointer becomes null, which VertexLayout_Apply
      // treats as nothing to do. A node left without records is harmless, as a later Build finds
      // it and tries again.
      if (record) System_Free(record);
      if (copy) System_Free(copy);
    }
  }
  Lock_Leave(&g_registry.lock);
  layout->shared = found;
  return found;
}

// Has the one-word callback form so that it can be recorded. The layout's address travels in 32
// bits and must fit them.
void VertexLayout_Apply(uint32_t word) {
  VERTEX_LAYOUT* layout = reinterpret_cast<VERTEX_LAYOUT*>(static_cast<uintptr_t>(word));
  if (!layout || !layout->shared) return;
  HostGfxDevice* device = CmdList_DeviceForThread();
  if (!device) return;
  VERTEX_DECL_RECORD* shared = layout->shared;
  if (!shared->declaration) HostGfx_CreateVertexDeclaration(device, shared->elements, &shared->declaration);
  if (!shared->declaration) return;
  // Skips the device call when the declaration is already bound. The player updates the same cache
  // when it sets a declaration directly.
  void** cached = CmdList_GetDeviceLink()->cachedDeclaration;
  if (cached && *cached == shared->declaration) return;
  if (cached) *cached = shared->declaration;
  HostGfx_SetVertexDeclaration(device, shared->declaration);
}

void CmdList_ApplyVertexLayout(COMMAND_LIST* list, VERTEX_LAYOUT* layout) {
  uint32_t word = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(layout));
  if (CmdList_IsImmediate(list)) {
    VertexLayout_Apply(word);
  } else {
    CmdList_RecordCallback(list, VertexLayout_Apply, word);
  }
}

// Looks at every element, including those that never reach the declaration, for the ones that name
// register 30 or 31. Unscaled elements load neutral values, a bias of 0 and a scale of 1, so that
// nothing stays from an earlier layout. A bias of 10, 20, 30 with a first scale of 2 loads
// register 30 with 10, 20, 30, 2.
void CmdList_ApplyProgramLayout(COMMAND_LIST* list, VERTEX_LAYOUT* layout) {
  if (!layout) return;
  CmdList_ApplyVertexLayout(list, layout);
  for (uint32_t i = 0; i < layout->count; ++i) {
    const ELEMENT_FORMAT& e = layout->elements[i];
    bool scaled = (e.flags & ELEMENT_FLAG_SCALE_BIAS) != 0;
    if (e.usageHash == LAYOUT_HASH_REGISTER30 || e.usageIndexHash == LAYOUT_HASH_REGISTER30) {
      float r30[4] = {0, 0, 0, 1};
      if (scaled) {
        r30[0] = e.bias[0];
        r30[1] = e.bias[1];
        r30[2] = e.bias[2];
        r30[3] = e.scale[0];
      }
      CmdList_SetVertexConstants(list, 30, r30, 1, 0);
    } else if (e.usageHash == LAYOUT_HASH_REGISTER31 || e.usageIndexHash == LAYOUT_HASH_REGISTER31) {
      float r31[4] = {1, 1, 0, 0};
      if (scaled) {
        r31[0] = e.scale[0];
        r31[1] = e.scale[1];
        r31[2] = e.bias[0];
        r31[3] = e.bias[1];
        std::memcpy(list->constant31, r31, sizeof(r31));
      }
      // When this is 0, constant31 still holds older values, so the flag has to be read first.
      list->constant31Set = scaled ? 1 : 0;
      CmdList_SetVertexConstants(list, 31, r31, 1, 0);
    }
  }
}

// The program pointer is the layout itself and must not be null. Building here covers a layout
// whose record is still missing.
void VertexLayout_ApplyProgram(COMMAND_LIST* list, void* program) {
  VERTEX_LAYOUT* layout = static_cast<VERTEX_LAYOUT*>(program);
  if (!layout->shared) VertexLayout_Build(layout);
  CmdList_ApplyProgramLayout(list, layout);
}

void VertexLayout_ReleaseDeclarations() {
  Registry_Lock();
  Node_ReleaseDeclarations(g_registry.root);
  Lock_Leave(&g_registry.lock);
}

// Layouts built earlier keep pointing at the freed records, so they must go through
// VertexLayout_Init or VertexLayout_Build before they are applied again.
void VertexLayout_ResetRegistry() {
  Registry_Lock();
  Node_Free(g_registry.root);
  g_registry.root = nullptr;
  Lock_Leave(&g_registry.lock);
}
