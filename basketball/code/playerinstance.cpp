/*
 * Keeps a table of shared materials, two per family, and offers them to the engine while a player
 * model is measured and cloned, so that clones can use common blocks. The blocks are copied from
 * materials of loaded scenes, so those scenes must be loaded before the build. Measuring and
 * cloning hand the engine the same callback, which turns a material name into a family and the
 * mode and share values into a column of the table. The rest are small helpers that flag, release,
 * cull-test and size player models.
 */
#include "basketball/code/playerinstance.h"

#include <cstring>

#include "basketball/code/modelactor.h"
#include "basketball/code/playeritems.h"
#include "basketball/code/playermaterials.h"
#include "basketball/code/playermodel.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "gfx/device.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/prim.h"
#include "gfx/scenenode.h"

namespace {

constexpr uint32_t kReplaceKind = 0x8D685712u;
constexpr NAME_HASH kShortsVariant = 0x6C3D7CECu, kJerseyVariant = 0x853AD748u;

struct BLOCKS {
  MATERIAL* a;
  MATERIAL* b;
};
// The table lookups read. It owns nothing: entries are null until set, and a null entry makes the
// lookup return null.
BLOCKS g_blocks[PLAYER_SHARE_FAMILIES] = {};

struct SHARE_ROW {
  NAME_HASH hash;
  int32_t family;
};

constexpr SHARE_ROW kFixedRows[] = {
    {0x793A1C89u, PLAYER_SHARE_SKIN},         {0xB6156F8Cu, PLAYER_SHARE_SKIN},
    {0x6140D372u, PLAYER_SHARE_SKIN},         {0xED4E34D5u, PLAYER_SHARE_SKIN},
    {0x2C4C220Cu, PLAYER_SHARE_SKIN},         {0xEBAC84EAu, PLAYER_SHARE_SKIN},
    {0xC00B92B0u, PLAYER_SHARE_SKIN},         {0x1FEB664Fu, PLAYER_SHARE_HAIR},
    {0xCBDD90F5u, PLAYER_SHARE_FACE_DETAILS}, {0xE76B212Cu, PLAYER_SHARE_FACE_DETAILS},
    {0x520EAE71u, PLAYER_SHARE_FACE_DETAILS}, {0x5EB18DC5u, PLAYER_SHARE_FACE_DETAILS},
    {0x98B6BC25u, PLAYER_SHARE_FACE_DETAILS}, {0x821AA246u, PLAYER_SHARE_FACE_DETAILS},
    {0x239A5B58u, PLAYER_SHARE_FACE_DETAILS}, {0xC1F2B04Cu, PLAYER_SHARE_EYES},
    {0x545AD06Cu, PLAYER_SHARE_JERSEY},       {0xBD5D7BC8u, PLAYER_SHARE_SHORTS},
    {kJerseyVariant, PLAYER_SHARE_JERSEY},    {kShortsVariant, PLAYER_SHARE_SHORTS},
};
constexpr NAME_HASH kShortsParts[3] = {0xF91EE26Eu, 0xFECC5E2Cu, 0x0531D15Au};
constexpr NAME_HASH kJerseyParts[15] = {0x1D6F16CFu, 0x81F7F4A0u, 0x7A0A7BD6u, 0x9BFB6461u, 0xC6578E70u,
                                        0x3DAA0106u, 0xD80E99C2u, 0x5A434718u, 0xA1BEC86Eu, 0x8F2D3310u,
                                        0x115CB06Cu, 0xEAA13F1Au, 0xB274D382u, 0x9029F509u, 0x6BD47A7Fu};

// The family of a material name, -1 when it shares nothing. The variant rows hold the family's
// block A only; the part rows their own block A and the piece's block B.
int32_t FamilyOf(NAME_HASH hash)
{
  // The first match wins, so the fixed names take precedence over garment parts, hair styles and
  // items.
  for (const SHARE_ROW& r : kFixedRows)
    if (r.hash == hash) return r.family;
  for (NAME_HASH h : kJerseyParts)
    if (h == hash) return PLAYER_SHARE_JERSEY_PARTS;
  for (NAME_HASH h : kShortsParts)
    if (h == hash) return PLAYER_SHARE_SHORTS_PARTS;
  // The test against 0 keeps a zero name from matching an empty hair style slot.
  for (int32_t s = 0; s < PLAYER_HAIR_STYLES; ++s)
    if (hash != 0 && (PLAYER_HAIR_STYLE_MATERIALS[s][0] == hash || PLAYER_HAIR_STYLE_MATERIALS[s][1] == hash))
      return PLAYER_SHARE_HAIR;
  for (int32_t i = 0; i < PLAYER_ITEM_COUNT; ++i)
    if (PlayerItems_MaterialOf(i) == hash) return PLAYER_SHARE_ACCESSORIES;
  return -1;
}

MATERIAL* BlockOf(NAME_HASH hash, int32_t column)
{
  const int32_t family = FamilyOf(hash);
  if (family < 0) return nullptr;
  // The two variant names have no column 1 answer, although their families may hold a block B.
  if (hash == kJerseyVariant || hash == kShortsVariant) return column == 0 ? g_blocks[family].a : nullptr;
  // In column 1 a part borrows the whole garment's block. For example kJerseyParts[0] gives the
  // jersey parts' block A in column 0, but the jersey's own block B in column 1.
  if (family == PLAYER_SHARE_JERSEY_PARTS && column == 1) return g_blocks[PLAYER_SHARE_JERSEY].b;
  if (family == PLAYER_SHARE_SHORTS_PARTS && column == 1) return g_blocks[PLAYER_SHARE_SHORTS].b;
  return column == 0 ? g_blocks[family].a : g_blocks[family].b;
}

// Carries the caller's choices through the engine's untyped user pointer. It lives on the caller's
// stack, so it is valid just for the duration of that engine call.
struct CONTEXT {
  int32_t mode;
  int32_t share;
  int32_t variant;
};

void* Callback(void* user, uint32_t kind, uint32_t id, uint32_t)
{
  const CONTEXT* c = static_cast<const CONTEXT*>(user);
  return PlayerInstance_SharedBlock(c->mode, c->share, c->variant, kind, id);
}

// The engine's copy bits: every player clone owns its materials, bones and weights.
uint32_t EngineFlags(uint32_t flags) { return flags | ACTOR_CLONE_FLAGS; }

// The families' blocks the program owns: each a copy of one loaded player scene's material of that
// family (its effect and starting values), over a data block of its own. Column 0 comes from the
// court scenes, column 1 from the bench body and the low head.
struct TEMPLATE {
  NAME_HASH scene[2];
  NAME_HASH material;
};
// Small markers rather than scene hashes: TemplateOf turns the first two into hashed scene names
// and the third into a PlayerModel_FindBodyScene call.
constexpr NAME_HASH kHighHead = 1, kLowHead = 2, kCourtBody = 3;  // the created players' heads, the detail's body
// Indexed by family, so the rows must stay in the order of the PLAYER_SHARE_ values. A 0 in the
// second scene means the family has no block B from here.
const TEMPLATE kTemplates[PLAYER_SHARE_FAMILIES] = {
    {{kCourtBody, PLAYER_BODY_BENCH}, 0xB6156F8Cu},           // skin: the chest
    {{kHighHead, kLowHead}, 0x1FEB664Fu},                      // hair
    {{kHighHead, kLowHead}, 0xCBDD90F5u},                      // face details: the teeth
    {{kHighHead, kLowHead}, 0xC1F2B04Cu},                      // eyes
    {{kCourtBody, 0}, 0},                                      // accessories: the first item's
    {{kJerseyParts[0], PLAYER_BODY_BENCH}, 0x545AD06Cu},       // jersey: the first jersey scene's
    {{kShortsParts[0], PLAYER_BODY_BENCH}, 0xBD5D7BC8u},       // shorts: the first shorts scene's
    {{PLAYER_BODY_LOW, 0}, kJerseyParts[0]},                   // jersey parts of the lower-detail body
    {{PLAYER_BODY_LOW, 0}, kShortsParts[0]},                   // shorts parts
};

// Backing memory for the blocks that g_blocks points into, so it has to stay in place while they
// are published. A non-null data entry marks a cell that was really built.
struct SHARED_STORE {
  MATERIAL blocks[PLAYER_SHARE_FAMILIES][2];
  void* data[PLAYER_SHARE_FAMILIES][2];
  int32_t built;
};
SHARED_STORE g_store = {};

MATERIAL* TemplateOf(int32_t family, int32_t column)
{
  const TEMPLATE& t = kTemplates[family];
  NAME_HASH scene = t.scene[column];
  if (column == 1 && scene == 0) return nullptr;
  if (scene == kHighHead) scene = Hash_Narrow("playercreate_hihead");
  if (scene == kLowHead) scene = Hash_Narrow("playercreate_lohead");
  auto* model = scene == kCourtBody ? PlayerModel_FindBodyScene() : static_cast<MODEL_INSTANCE*>(Actor_FindModel(0, scene));
  if (model == nullptr) return nullptr;
  // The accessories row has no name of its own in the table; the name is asked of the item list
  // here.
  const NAME_HASH material = family == PLAYER_SHARE_ACCESSORIES ? PlayerItems_MaterialOf(0) : t.material;
  MATERIAL* m = Scene_FindEntryById(model, material);
  // The build reads the effect's data size and copies from this material, so one lacking an effect
  // or data counts as not found.
  return m != nullptr && m->effect != nullptr && m->data != nullptr ? m : nullptr;
}

}  // namespace

void PlayerInstance_BuildSharedBlocks()
{
  if (g_store.built) return;
  // Set before the loop, so a family whose scene was not found stays empty on later calls, until a
  // release clears the flag.
  g_store.built = 1;
  for (int32_t f = 0; f < PLAYER_SHARE_FAMILIES; ++f) {
    MATERIAL* made[2] = {};
    for (int32_t c = 0; c < 2; ++c) {
      const MATERIAL* from = TemplateOf(f, c);
      if (from == nullptr) continue;
      void* data = Main_GetGameHeap()->Alloc(from->effect->dataSize, 16, HEAP_MODE_DEFAULT, nullptr, 0);
      if (data == nullptr) continue;
      g_store.data[f][c] = data;
      Material_Clone(from, &g_store.blocks[f][c], data);
      made[c] = &g_store.blocks[f][c];
    }
    PlayerInstance_SetSharedBlocks(f, made[0], made[1]);
  }
}

void PlayerInstance_ReleaseSharedBlocks()
{
  if (!g_store.built) return;
  for (int32_t f = 0; f < PLAYER_SHARE_FAMILIES; ++f) {
    // The pointers leave the table before their materials are released and the data freed, so no
    // lookup can return a dead block.
    PlayerInstance_SetSharedBlocks(f, nullptr, nullptr);
    for (int32_t c = 0; c < 2; ++c) {
      if (g_store.data[f][c] == nullptr) continue;
      // The material goes first, while the data block it was cloned over still exists.
      Material_Release(&g_store.blocks[f][c]);
      Main_GetGameHeap()->Free(g_store.data[f][c], nullptr, 0);
    }
  }
  // Clears the built flag too, so the blocks can be built again.
  g_store = SHARED_STORE{};
}

void PlayerInstance_SetSharedBlocks(int32_t family, MATERIAL* a, MATERIAL* b)
{
  // Replaces both columns at once, so passing null for one drops what was there. A family out of
  // range is ignored.
  if (family >= 0 && family < PLAYER_SHARE_FAMILIES) g_blocks[family] = BLOCKS{a, b};
}

MATERIAL* PlayerInstance_SharedBlock(int32_t mode, int32_t share, int32_t variant, uint32_t kind, NAME_HASH value)
{
  if (kind != kReplaceKind || share == 0) return nullptr;
  // Column 0 needs share 1 together with mode 0; any other non-zero share or mode takes column 1.
  // So share 1 with mode 2 gives column 1.
  const int32_t column = share == 1 && mode == 0 ? 0 : 1;
  switch (variant) {
  case 0: return BlockOf(kShortsVariant, column);
  case 1: return BlockOf(kJerseyVariant, column);
  // Hair block A in either column. The three variant cases ignore the requested name and leave the
  // block's name unchanged.
  case 4: return g_blocks[PLAYER_SHARE_HAIR].a;
  default: break;
  }
  MATERIAL* block = BlockOf(value, column);
  // The block answers for the material it now stands in for.
  if (block != nullptr) block->nameHash = value;
  return block;
}

int32_t Prim_SetVertexXY(PRIM_BATCH* batch, int32_t vertex, uint32_t usageIndexHash, float x, float y)
{
  // A flat position: z is 0 and w is 1.
  const float value[4] = {x, y, 0.0f, 1.0f};
  return Prim_SetVertexParam(batch, vertex, usageIndexHash, value);
}

void Record_SetSecond(void* record, uint32_t value)
{
  // Writes bytes 4 to 7 of the record; memcpy makes no demand on its type or alignment.
  if (record != nullptr) std::memcpy(static_cast<uint8_t*>(record) + 4, &value, sizeof value);
}

void PlayerInstance_MarkNodes(MODEL_INSTANCE* instance)
{
  for (uint32_t i = 0; instance != nullptr && instance->nodes != nullptr && i < instance->nodeCount; ++i)
    instance->nodes[i].flags |= 4u;
}

void PlayerInstance_MarkMaterials(MODEL_INSTANCE* instance)
{
  if (instance == nullptr) return;
  for (uint32_t i = 0; i < Actor_MaterialCount(instance); ++i) Actor_MaterialAt(instance, i)->flags |= 4u;
}

// Reports size 0 for a null instance or a failed measurement, and an alignment of at least 4. Pass
// CloneInto the same flags, mode, share and variant, since the callback's answers depend on them.
void PlayerInstance_MeasureClone(MODEL_INSTANCE* instance, uint32_t copyFlags, int32_t mode, int32_t share,
                                 int32_t variant, uint32_t* size, uint32_t* alignment)
{
  *size = 0;
  *alignment = 4;
  if (instance == nullptr) return;
  CONTEXT c{mode, share, variant};
  uint32_t a = 0;
  if (Model_GetInstanceSize(instance, EngineFlags(copyFlags), size, &a, Callback, &c) == 0) *size = 0;
  if (a > *alignment) *alignment = a;
}

MODEL_INSTANCE* PlayerInstance_CloneInto(MODEL_INSTANCE* instance, uint32_t copyFlags, void* memory, int32_t mode,
                                         int32_t share, int32_t variant)
{
  if (instance == nullptr || memory == nullptr) return nullptr;
  CONTEXT c{mode, share, variant};
  return Model_Instantiate(instance, EngineFlags(copyFlags), memory, Callback, &c);
}

void PlayerInstance_Release(MODEL_INSTANCE* instance)
{
  if (instance == nullptr) return;
  // Waits for the pusher before unbinding, so that the instance is not taken apart under pending
  // drawing. The memory given to CloneInto is not freed here.
  Gfx_WaitForPusher();
  Model_Unbind(instance, nullptr);
}

void PlayerInstance_SetKinds(PLAYERMODEL* model, int32_t first, int32_t second)
{
  model->kind = first;
  model->main = second;
}

// A model with no body node counts as culled, and visibility mode 0 culls nothing that has one.
// Otherwise the root node is altered for the test and put back, so nothing else should use that
// node meanwhile.
int32_t PlayerInstance_IsCulled(PLAYERMODEL* holder, const MATRIX4* world)
{
  MODEL_INSTANCE* model = holder != nullptr ? holder->GetBodyModel() : nullptr;
  SCENE_NODE* node = model != nullptr && model->nodes != nullptr && model->nodeCount > 0 ? &model->nodes[0] : nullptr;
  if (node == nullptr) return 1;
  const int32_t mode = PlayerModels_GetVisibilityMode();
  if (mode == 0) return 0;
  MATRIX4* bones = node->boneMatrices;
  const uint32_t flags = node->flags;
  // The given matrix serves as the node's bone matrices for this one test; with null the node's
  // own are used.
  if (world != nullptr) node->boneMatrices = const_cast<MATRIX4*>(world);
  // Mode 2 tests with the wide flag, every other non-zero mode without it, whatever the node had
  // before.
  node->flags = mode == 2 ? flags | ACTOR_NODE_WIDE_CULL : flags & ~ACTOR_NODE_WIDE_CULL;
  const int32_t visible = SceneNode_IsVisible(node);
  node->boneMatrices = bones;
  node->flags = flags;
  return visible ? 0 : 1;
}

// Adds one object to a packed layout: the cursor is rounded up to the object's alignment, then
// moved past it. With cursor 20, alignment 16 and size 100 the object starts at 32 and the cursor
// ends at 132. The largest alignment is gathered for the block as a whole.
void PlayerInstance_AddSize(PLAYERMODEL* object, uint32_t* cursor, uint32_t* largest)
{
  object->ComputeSize();
  // An alignment of 0 becomes 1, which avoids a division by zero below.
  const uint32_t a = object->alignment > 1 ? object->alignment : 1;
  *cursor = (*cursor + a - 1) / a * a + object->size;
  if (a > *largest) *largest = a;
}
