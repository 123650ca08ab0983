/*
 * Builds the models that draw each player and carries a frame's state to them. Set-up measures the
 * clones for one player after another with a reusable prototype set, allocates a single heap block
 * for them, then walks that block with a cursor, placing a render node, a model set, sweat and
 * droplet records and a face output for each. The nodes hang in a circular list and are reached
 * through the player. A frame update fills the node, whose kind then picks the court or bench row
 * of the set to draw, main model or reflection. Set-up must come before updates, and teardown
 * takes the sets apart before it frees the blocks they live in.
 */
#include "basketball/code/lettering.h"
#include "basketball/code/playermodel.h"
#include "basketball/code/playershaders.h"

#include "common/code/animation/cloth.h"

#include <cstring>
#include <new>

#include "basketball/code/modelactor.h"
#include "basketball/code/playerinstance.h"
#include "basketball/code/playermaterials.h"
#include "basketball/code/rigs/rigs.h"
#include "basketball/code/sweat.h"
#include "common/code/shell/settings.h"
#include "common/code/arena/floorsco.h"
#include "common/code/arena/playershadow.h"
#include "common/code/arena/arenalight.h"
#include "common/code/content/faceanim.h"
#include "basketball/code/texturepool.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "gfx/device.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/playerloader.h"
#include "common/code/roster/headshape.h"

namespace {

// Rounds up by division, so the alignment need not be a power of two, and 0 or 1 leaves the value
// alone. Up(100, 16) is 115 / 16 * 16 = 112; a value already on a multiple stays where it is.
uint32_t Up(uint32_t v, uint32_t a) { return a <= 1 ? v : (v + a - 1) / a * a; }
uint8_t* Up(uint8_t* p, uint32_t a)
{
  // The address passes through 32 bits here, so the cursor arithmetic relies on block addresses
  // that fit in them.
  return reinterpret_cast<uint8_t*>(Up(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)), a));
}

// The render list: a circular list through a sentinel.
PLAYER_RENDER_NODE g_head{};
// State shared by all set-up levels. The level counts nested set-ups and is 0 when nothing is
// held; blocks is indexed from 1 by that level, so entry 0 stays unused. The human skeleton
// belongs to the first level and is given back at teardown when holdsHuman is set.
struct MODELS {
  int32_t level;
  void* blocks[PLAYER_SETUP_LEVELS + 1];
  SKELETON* humanSkeleton;
  int32_t holdsHuman;
  SKELETON* shadowSkeleton;
  const int32_t* tables[2];  // [0] detail, [1] sideline-adjusted
  int32_t visibility;
};
MODELS g_models{};

// Placement to kind (words 0-4) and second value (words 5-9).
constexpr int32_t kInitialTable[10] = {2, 1, 1, 0, 0, 0, 0, 1, 0, 1};
// Read by placement p as kind [p] and second value [p + 5]. At the lowest detail placements 3 and
// 4 get kind 1, the bench row, where the initial table gives them kind 0, the court row; the
// second values are all 0.
constexpr int32_t kLowestDetailTable[10] = {2, 1, 1, 1, 1, 0, 0, 0, 0, 0};
// Writable copies that PlayerModels_SelectKindTables fills from one of the constant tables. They
// have to be static because g_models.tables keeps pointing at them between frames.
int32_t g_detailTable[10];
int32_t g_sidelineTable[10];

// An empty list is a sentinel linked to itself. Before the first call its links are still null
// from static initialisation, which is why ListEmpty tests for both states and ListAppend
// initialises on demand.
void ListInit()
{
  g_head.previous = &g_head;
  g_head.next = &g_head;
}
bool ListEmpty() { return g_head.next == nullptr || g_head.next == &g_head; }
void ListAppend(PLAYER_RENDER_NODE* node)
{
  if (g_head.next == nullptr) ListInit();
  // The old tail has to be read into the node before g_head.previous is overwritten, as it is also
  // needed to link the tail forward.
  node->previous = g_head.previous;
  node->next = &g_head;
  g_head.previous->next = node;
  g_head.previous = node;
}
// Linking the node to itself afterwards makes a second unlink harmless and lets
// PlayerModels_NextNode recognise a node that is in no list. The node must have valid links on
// entry; set-up gives it self links before appending it.
void ListUnlink(PLAYER_RENDER_NODE* node)
{
  node->previous->next = node->next;
  node->next->previous = node->previous;
  node->previous = node;
  node->next = node;
}

// Runs the shared iterator to its end, so a caller that walks the players afterwards has to start
// again with First.
int32_t CountPlayers(PLAYERGAMEDATA_ITERATOR* it)
{
  int32_t n = 0;
  if (it == nullptr) return 0;
  for (GAME_PLAYER* p = it->First(); p != nullptr; p = it->Next()) ++n;
  return n;
}

MODEL_INSTANCE* FindScene(NAME_HASH name) { return static_cast<MODEL_INSTANCE*>(Actor_FindModel(0, name)); }

// The scene's own name (a clone keeps its source's).
NAME_HASH SceneName(const MODEL_INSTANCE* scene) { return scene != nullptr ? scene->nameHash : 0; }

// Every node and material of a scene gets bit 2 before the scene goes into a slot.
void MarkScene(MODEL_INSTANCE* scene)
{
  PlayerInstance_MarkNodes(scene);
  PlayerInstance_MarkMaterials(scene);
}

}  // namespace

// ---- PLAYERMODEL ----

void PLAYERMODEL::RenderSweatMaps(SWEAT_STATE*) {}
// Defaults for models without their own version: a replacement scene is ignored, no sweat mask is
// drawn and the clone context is all zeros.
void PLAYERMODEL::SetModel(int32_t, MODEL_INSTANCE*, uint32_t) {}
void PLAYERMODEL::CloneContext(int32_t, int32_t, int32_t context[3]) const { context[0] = context[1] = context[2] = 0; }
void PLAYERMODEL::ReleaseClone(MODEL_INSTANCE* clone) { PlayerInstance_Release(clone); }

// Lays the slots out one after another as ModelSet_CloneInto will place them. With 100 bytes at
// alignment 16 and then 200 at 32, the second starts at 128, the total is 328 and the alignment
// 32. Slots without a model take no room.
void PLAYERMODEL::SizeSlots(PLAYER_MODEL_SLOT* slots, int32_t count)
{
  uint32_t total = 0, align = 1;
  for (int32_t i = 0; i < count; ++i) {
    PLAYER_MODEL_SLOT& s = slots[i];
    if (s.model == nullptr) continue;
    // Measured with the context the clone is made with: a replacement the callback gives counts.
    int32_t context[3];
    CloneContext(i, 1, context);
    // A made slot keeps its recorded size and alignment: they describe the storage it owns, which
    // StoreSlot checks replacements against, not the needs of the clone now in it.
    if (!s.made) PlayerInstance_MeasureClone(s.model, s.flags, context[0], context[1], context[2], &s.size, &s.alignment);
    if (s.size == 0) continue;
    total = Up(total, s.alignment) + s.size;
    if (s.alignment > align) align = s.alignment;
  }
  size = total;
  alignment = align;
}

// Works in two ways. A slot that is not made, as in the prototype, just remembers the source scene
// and flags, and the model is measured again; null empties it. A made slot holds a clone in block
// memory, so the new scene is cloned over it in place.
void PLAYERMODEL::StoreSlot(PLAYER_MODEL_SLOT* slot, int32_t index, MODEL_INSTANCE* model, uint32_t flags)
{
  if (!slot->made) {
    MarkScene(model);
    slot->model = model;
    slot->flags = flags;
    ComputeSize();
    return;
  }
  // A made slot keeps its storage: a replacing scene that needs more than the slot was sized for
  // would overrun the next clone, so it is refused and the old clone stays.
  if (model == nullptr) return;
  uint32_t need = 0, align = 0;
  int32_t context[3];
  CloneContext(index, 1, context);
  PlayerInstance_MeasureClone(model, slot->flags | flags, context[0], context[1], context[2], &need, &align);
  // Runs before anything is released, so a refusal leaves the old clone intact. A slot sized for
  // 4096 bytes takes a scene that needs 4000 and refuses one that needs 4200, or one with a
  // stricter alignment. A measured need of 0 is refused too.
  if (need == 0 || need > slot->size || align > slot->alignment) return;
  MarkScene(model);
  // The clone begins at the start of its storage, so its pointer doubles as the address to clone
  // into. It is taken before the release, and the new clone must be made after it because both
  // occupy the same bytes.
  uint8_t* storage = reinterpret_cast<uint8_t*>(slot->model);
  ReleaseClone(slot->model);
  slot->model = PlayerInstance_CloneInto(model, slot->flags | flags, storage, context[0], context[1], context[2]);
  if (slot->model == nullptr) slot->made = 0;
}

// ---- Court model ----

PLAYERMODEL_FLOOR::PLAYERMODEL_FLOOR()
{
  Holder_Construct(&bodyRig);
  Holder_Construct(&headRig);
  ParamList_Init(&sweatParams);
}

// Sets are built by placement new inside a heap block, so this runs through the explicit
// destructor calls in set-up and teardown, not through delete. Unbind uses the rig holders and
// therefore has to come first.
PLAYERMODEL_FLOOR::~PLAYERMODEL_FLOOR()
{
  Holder_Destroy(&bodyRig);
  Holder_Destroy(&headRig);
}

// Prepares the prototype's court model. The body scene depends on the detail setting and not on
// the player, so it is set here once; the other slots stay empty until PlayerModel_ChooseModels
// fills them for a given player.
void PLAYERMODEL_FLOOR::Init()
{
  PlayerInstance_SetKinds(this, PLAYER_KIND_COURT, 1);
  // Indexed by slot number, and repeated in SetModel: both tables have to agree, or a slot would
  // be cloned with different flags than it was set up with.
  static constexpr uint32_t kFlags[PLAYER_COURT_SLOTS] = {PLAYER_CLONE_FLAGS_CLOTH, PLAYER_CLONE_FLAGS_CLOTH,
                                                          PLAYER_CLONE_FLAGS_BODY, 1, 1};
  for (int32_t i = 0; i < PLAYER_COURT_SLOTS; ++i) slots[i] = PLAYER_MODEL_SLOT{nullptr, 0, 0, 0, kFlags[i]};
  MODEL_INSTANCE* body = PlayerModel_FindBodyScene();
  MarkScene(body);
  slots[PLAYER_SLOT_BODY].model = body;
  bodyName = body != nullptr ? PlayerModel_BodySceneName(Settings_GetValue(PLAYER_DETAIL_SETTING)) : 0;
  shadowRegistered = 0;
  ComputeSize();
}

void PLAYERMODEL_FLOOR::ComputeSize() { SizeSlots(slots, PLAYER_COURT_SLOTS); }

PLAYER_MODEL_SLOT* PLAYERMODEL_FLOOR::Slots(int32_t* count)
{
  *count = PLAYER_COURT_SLOTS;
  return slots;
}

// The first word is 1 when a clone is being made from the scene named "lohead". A clone keeps its
// source's name, so the test gives the same answer for a slot that already holds one. The last
// word tells the slots apart by their number.
void PLAYERMODEL_FLOOR::CloneContext(int32_t slot, int32_t making, int32_t context[3]) const
{
  context[0] = making && SceneName(slots[slot].model) == Hash_Narrow("lohead") ? 1 : 0;
  context[1] = 1;
  context[2] = slot;
}

void PLAYERMODEL_FLOOR::SetModel(int32_t slot, MODEL_INSTANCE* model, uint32_t flags)
{
  if (slot < 0 || slot >= PLAYER_COURT_SLOTS) return;
  static constexpr uint32_t kFlags[PLAYER_COURT_SLOTS] = {PLAYER_CLONE_FLAGS_CLOTH, PLAYER_CLONE_FLAGS_CLOTH,
                                                          PLAYER_CLONE_FLAGS_BODY, 1, 1};
  // A slot not yet made starts from its base flags each time, so nothing carries over from the
  // player the prototype served before. For a made slot the base flags are already stored, and
  // StoreSlot combines them with the new ones.
  StoreSlot(&slots[slot], slot, model, slots[slot].made ? flags : kFlags[slot] | flags);
}

namespace {

SCENE_NODE* FirstNode(MODEL_INSTANCE* m)
{
  return m != nullptr && m->nodes != nullptr && m->nodeCount > 0 ? &m->nodes[0] : nullptr;
}

// The body's first node serves as the caster's key, so the body clone has to keep its address
// while it is registered. Without a node or the human skeleton nothing is registered.
void RegisterShadow(MODEL_INSTANCE* body, int32_t kind)
{
  SCENE_NODE* node = FirstNode(body);
  if (node == nullptr || g_models.humanSkeleton == nullptr) return;
  FloorSCO_RegisterCaster(kind, reinterpret_cast<uintptr_t>(node), g_models.humanSkeleton);
}

}  // namespace

// Connects finished clones to the player: face shape, rigs, face animation, materials, hand poses
// and shadow. It runs through ModelSet_Bind, whose bound flag keeps it from running twice without
// an Unbind between.
void PLAYERMODEL_FLOOR::Bind(GAME_PLAYER* player)
{
  PlayerModel_SetFaceShape(this, player);
  MODEL_INSTANCE* body = slots[PLAYER_SLOT_BODY].model;
  MODEL_INSTANCE* head = slots[PLAYER_SLOT_HEAD].model;
  // The low body comes with detail setting 1, the same setting at which PlayerModel_ChooseModels
  // picks the low head. Testing the body name therefore selects the matching rig for the head as
  // well.
  if (bodyName == PLAYER_BODY_LOW) {
    // Checked against the models' skeletons: a rig that would write past one is refused.
    Actor_BindRig(headRig.holder, head, Rigs_PlayerHeadLow());
    Actor_BindRig(bodyRig.holder, body, Rigs_PlayerBodyLow());
  } else {
    Actor_BindRig(headRig.holder, head, Rigs_PlayerFace());
    Actor_BindRig(bodyRig.holder, body, bodyName == PLAYER_BODY_DEFAULT ? Rigs_PlayerBodyMid() : Rigs_PlayerBodyHigh());
  }
  // Cleared first so that a head which is missing or does not map to the face skeleton leaves no
  // pointer to an earlier head's weights.
  face.weights = nullptr;
  if (head != nullptr && FaceAnim_MapSkeleton(head)) {
    SCENE_NODE* node = FirstNode(head);
    face.weights = node != nullptr ? node->morphWeights : nullptr;
  }
  PlayerModel_BindFloorMaterials(this, player);
  HandRig_Build(&handPoses, body != nullptr ? Model_GetSkeleton(body) : nullptr, PLAYER_FINGER_JOINT_NAMES);
  bool all = true;
  for (int32_t s : {PLAYER_SLOT_SHORTS, PLAYER_SLOT_JERSEY, PLAYER_SLOT_BODY, PLAYER_SLOT_HEAD}) all &= slots[s].model != nullptr;
  // The caster is registered once per binding and needs all four of shorts, jersey, body and head.
  // Unbind clears the flag, so the next Bind can register again.
  if (all && !shadowRegistered && g_models.humanSkeleton != nullptr) {
    RegisterShadow(body, PLAYER_SHADOW_COURT);
    shadowRegistered = 1;
  }
}

// Called while the clones still exist, since ModelSet_Release unbinds all models before it
// releases any clone. The face skeleton is unmapped under the same head test that Bind uses before
// mapping it.
void PLAYERMODEL_FLOOR::Unbind()
{
  bodyRig.holder->Reset();
  headRig.holder->Reset();
  if (slots[PLAYER_SLOT_HEAD].model != nullptr) FaceAnim_UnmapSkeleton();
  ParamLink_DetachAll(&sweatParams);
  shadowRegistered = 0;
  HandRig_Invalidate(&handPoses);
}

// Dresses a bound model again without rebuilding it. The sweat links go before the garments are
// replaced, and the materials are bound last so that they land on the new clones. A garment that
// does not fit its slot is refused by StoreSlot, and the old one gets the new materials. Body and
// head clones stay.
void PLAYERMODEL_FLOOR::ApplyMaterials(GAME_PLAYER* player)
{
  PlayerModel_SetFaceShape(this, player);
  ParamLink_DetachAll(&sweatParams);
  SetModel(PLAYER_SLOT_JERSEY, PlayerItem_GetModel(player, 1), 0);
  SetModel(PLAYER_SLOT_SHORTS, PlayerItem_GetModel(player, 0), 0);
  PlayerModel_BindFloorMaterials(this, player);
}

void PLAYERMODEL_FLOOR::RenderSweatMaps(SWEAT_STATE*)
{
  Sweat_RenderModelMask(slots[PLAYER_SLOT_HEAD].model, Sweat_GetSharedTarget(SWEAT_HEAD));
  Sweat_RenderModelMask(slots[PLAYER_SLOT_BODY].model, Sweat_GetSharedTarget(SWEAT_BODY));
}

// ---- Bench model ----

PLAYERMODEL_BENCH::PLAYERMODEL_BENCH()
{
  Holder_Construct(&bodyRig);
  Holder_Construct(&headRig);
  ParamList_Init(&sweatParams);
}

PLAYERMODEL_BENCH::~PLAYERMODEL_BENCH()
{
  Holder_Destroy(&bodyRig);
  Holder_Destroy(&headRig);
}

void PLAYERMODEL_BENCH::Init()
{
  PlayerInstance_SetKinds(this, PLAYER_KIND_BENCH, 1);
  slots[BODY] = PLAYER_MODEL_SLOT{nullptr, 0, 0, 0, PLAYER_CLONE_FLAGS_BODY};
  slots[HEAD] = PLAYER_MODEL_SLOT{nullptr, 0, 0, 0, PLAYER_CLONE_FLAGS_BODY};
  MODEL_INSTANCE* body = FindScene(PLAYER_BODY_BENCH);
  MarkScene(body);
  slots[BODY].model = body;
  ComputeSize();
}

void PLAYERMODEL_BENCH::ComputeSize() { SizeSlots(slots, 2); }

PLAYER_MODEL_SLOT* PLAYERMODEL_BENCH::Slots(int32_t* count)
{
  *count = 2;
  return slots;
}

// The bench asks for the first context word as 1 without looking at the scene's name. Its last
// word is 2 for the body and 3 for the head, whatever the local slot indexes are.
void PLAYERMODEL_BENCH::CloneContext(int32_t slot, int32_t, int32_t context[3]) const
{
  context[0] = 1;
  context[1] = 1;
  context[2] = slot == BODY ? 2 : 3;
}

// Callers use the court's slot numbers, which are translated to the bench's own two. Jersey,
// shorts and other numbers are ignored here, so the same calls can be made for either row.
void PLAYERMODEL_BENCH::SetModel(int32_t slot, MODEL_INSTANCE* model, uint32_t flags)
{
  const int32_t index = slot == PLAYER_SLOT_BODY ? BODY : slot == PLAYER_SLOT_HEAD ? HEAD : -1;
  if (index < 0) return;
  StoreSlot(&slots[index], index, model, PLAYER_CLONE_FLAGS_BODY | flags);
}

void PLAYERMODEL_BENCH::Bind(GAME_PLAYER* player)
{
  PlayerModel_BindBenchMaterials(this, player);
  RegisterShadow(slots[BODY].model, PLAYER_SHADOW_BENCH);
  Actor_BindRig(bodyRig.holder, slots[BODY].model, Rigs_PlayerBodyBench());
  // The bench uses the low head rig at every detail setting, because PlayerModel_ChooseModels
  // gives it the low head regardless of the setting.
  Actor_BindRig(headRig.holder, slots[HEAD].model, Rigs_PlayerHeadLow());
}

void PLAYERMODEL_BENCH::Unbind()
{
  bodyRig.holder->Reset();
  headRig.holder->Reset();
  ParamLink_DetachAll(&sweatParams);
}

void PLAYERMODEL_BENCH::ApplyMaterials(GAME_PLAYER* player) { PlayerModel_ApplyBenchMaterials(this, player); }

void PLAYERMODEL_BENCH::RenderSweatMaps(SWEAT_STATE*)
{
  Sweat_RenderModelMask(slots[HEAD].model, Sweat_GetSharedTarget(SWEAT_HEAD));
  Sweat_RenderModelMask(slots[BODY].model, Sweat_GetSharedTarget(SWEAT_BODY));
}

// ---- Reflections ----

void PLAYERMODEL_REFLECTION::Init(int32_t modelKind)
{
  PlayerInstance_SetKinds(this, modelKind, 0);
  MODEL_INSTANCE* scene = FindScene(PLAYER_BODY_REFLECTION);
  MarkScene(scene);
  slot = PLAYER_MODEL_SLOT{scene, 0, 0, 0, PLAYER_CLONE_FLAGS_BODY};
  ComputeSize();
}

void PLAYERMODEL_REFLECTION::ComputeSize() { SizeSlots(&slot, 1); }

PLAYER_MODEL_SLOT* PLAYERMODEL_REFLECTION::Slots(int32_t* count)
{
  *count = 1;
  return &slot;
}

void PLAYERMODEL_REFLECTION::CloneContext(int32_t, int32_t, int32_t context[3]) const
{
  context[0] = context[1] = context[2] = 0;
}

void PLAYERMODEL_REFLECTION::ReleaseClone(MODEL_INSTANCE* clone)
{
  // The wait must stay ahead of the unbind, so that the clone is not taken apart while earlier
  // drawing may still refer to it.
  Gfx_WaitForPusher();
  Model_Unbind(clone, nullptr);
}

void PLAYERMODEL_REFLECTION::Bind(GAME_PLAYER* player)
{
  // The arena's tweaks go on each material first and the player's settings follow. A later change
  // of appearance repeats the second part alone.
  for (uint32_t i = 0; i < Actor_MaterialCount(slot.model); ++i) Arena_ApplyMaterialTweaks(Actor_MaterialAt(slot.model, i));
  ApplyMaterials(player);
}

void PLAYERMODEL_REFLECTION::ApplyMaterials(GAME_PLAYER* player) { PlayerModel_ApplyReflectionMaterials(this, player); }

// ---- Model sets ----

void ModelSet_Construct(PLAYER_MODEL_SET* set)
{
  new (set) PLAYER_MODEL_SET();
  set->kinds[0] = PLAYER_KIND_ROW{&set->courtReflection, &set->court, {}};
  set->kinds[1] = PLAYER_KIND_ROW{&set->benchReflection, &set->bench, {}};
}

void ModelSet_Init(PLAYER_MODEL_SET* set)
{
  set->court.Init();
  set->bench.Init();
  set->courtReflection.Init(PLAYER_KIND_COURT);
  set->benchReflection.Init(PLAYER_KIND_BENCH);
  ModelSet_ComputeSize(set);
  set->bound = 0;
}

namespace {
// Fixes the order court, bench, court reflection, bench reflection. Sizing, cloning, binding and
// release all go through it, so the clones are counted and laid out in the same order.
PLAYERMODEL* const* Models(PLAYER_MODEL_SET* set, PLAYERMODEL* out[4])
{
  out[0] = &set->court;
  out[1] = &set->bench;
  out[2] = &set->courtReflection;
  out[3] = &set->benchReflection;
  return out;
}
}  // namespace

void ModelSet_ComputeSize(PLAYER_MODEL_SET* set)
{
  uint32_t size = sizeof(PLAYER_MODEL_SET), align = 16;
  PLAYERMODEL* models[4];
  // The first element's call fills the array that the next three read. This works because the
  // elements of a braced list are evaluated from left to right.
  for (PLAYERMODEL* m : {Models(set, models)[0], models[1], models[2], models[3]}) PlayerInstance_AddSize(m, &size, &align);
  set->size = size;
  set->alignment = align;
}

// Builds a player's set at the cursor and leaves the cursor behind its last clone. The caller must
// have aligned the cursor to the prototype's alignment. A prototype without a size gives null and
// leaves the cursor where it was.
PLAYER_MODEL_SET* ModelSet_CloneInto(PLAYER_MODEL_SET* prototype, uint8_t** cursor)
{
  if (prototype->size < 1) return nullptr;
  auto* set = reinterpret_cast<PLAYER_MODEL_SET*>(*cursor);
  ModelSet_Construct(set);
  set->size = prototype->size;
  set->alignment = prototype->alignment;
  set->bound = 0;
  *cursor += sizeof(PLAYER_MODEL_SET);
  PLAYERMODEL* from[4];
  PLAYERMODEL* to[4];
  Models(prototype, from);
  Models(set, to);
  set->court.bodyName = prototype->court.bodyName;
  for (int32_t k = 0; k < 4; ++k) {
    to[k]->kind = from[k]->kind;
    to[k]->main = from[k]->main;
    to[k]->size = from[k]->size;
    to[k]->alignment = from[k]->alignment;
    int32_t n = 0, m = 0;
    PLAYER_MODEL_SLOT* src = from[k]->Slots(&n);
    PLAYER_MODEL_SLOT* dst = to[k]->Slots(&m);
    // Every cursor step stays inside the room its own sizing counted: a clone whose measure changed
    // since (it cannot, the scenes are loaded) is not made.
    for (int32_t i = 0; i < n && i < m; ++i) {
      // The slot starts empty but with its flags, and is marked made once its clone exists. A
      // failed clone thus leaves a slot that release skips.
      dst[i] = PLAYER_MODEL_SLOT{nullptr, 0, 0, 0, src[i].flags};
      if (src[i].model == nullptr || src[i].size == 0) continue;
      *cursor = Up(*cursor, src[i].alignment);
      int32_t context[3];
      from[k]->CloneContext(i, 1, context);
      // If the cursor is at 0x1000 and this slot measures 0x130 bytes, it moves to 0x1130, and a
      // next slot with alignment 0x20 starts at 0x1140. The step is taken even when the clone
      // fails, so later clones keep their planned places.
      MODEL_INSTANCE* clone = PlayerInstance_CloneInto(src[i].model, src[i].flags, *cursor, context[0], context[1], context[2]);
      if (clone != nullptr) dst[i] = PLAYER_MODEL_SLOT{clone, 1, src[i].size, src[i].alignment, src[i].flags};
      *cursor += src[i].size;
    }
  }
  return set;
}

void ModelSet_Bind(PLAYER_MODEL_SET* set, GAME_PLAYER* player)
{
  // A null set is accepted here as in the release, material and draw functions, so a player whose
  // set could not be made is passed over.
  if (set == nullptr || set->bound) return;
  PLAYERMODEL* models[4];
  Models(set, models);
  for (PLAYERMODEL* m : models) m->Bind(player);
  set->variant = PlayerLook_Side(&player->copy);
  set->bound = 1;
}

// All four models are unbound before the first clone is released. Slots not marked made hold
// source scenes, as in the prototype; they are forgotten and not released. The set's memory stays,
// since it is part of the level's block.
void ModelSet_Release(PLAYER_MODEL_SET* set)
{
  if (set == nullptr) return;
  PLAYERMODEL* models[4];
  Models(set, models);
  if (set->bound)
    for (PLAYERMODEL* m : models) m->Unbind();
  for (PLAYERMODEL* m : models) {
    int32_t n = 0;
    PLAYER_MODEL_SLOT* slots = m->Slots(&n);
    for (int32_t i = 0; i < n; ++i) {
      if (slots[i].made && slots[i].model != nullptr) m->ReleaseClone(slots[i].model);
      slots[i].model = nullptr;
      slots[i].made = 0;
    }
  }
  set->bound = 0;
}

void ModelSet_ApplyMaterials(PLAYER_MODEL_SET* set, GAME_PLAYER* player)
{
  if (set == nullptr || !set->bound) return;
  PLAYERMODEL* models[4];
  Models(set, models);
  for (PLAYERMODEL* m : models) m->ApplyMaterials(player);
}

// Reaches the main model of row 0 (court) or 1 (bench) and leaves the reflection alone. The set's
// total is computed again each time, because set-up reads size and alignment straight after
// choosing the models.
void ModelSet_SetModel(PLAYER_MODEL_SET* set, int32_t row, int32_t slot, MODEL_INSTANCE* model, uint32_t flags)
{
  if (row != 0 && row != 1) return;
  set->kinds[row].main->SetModel(slot, model, flags);
  ModelSet_ComputeSize(set);
}

void ModelSet_PrepareNode(PLAYER_MODEL_SET* set, PLAYER_RENDER_NODE* node)
{
  // The hidden test has to come before the row is picked: the hidden kind is 2, and 2 & 1 is 0,
  // which would select the court row.
  if (set == nullptr || !set->bound || node->kind == PLAYER_KIND_HIDDEN) return;
  const PLAYER_KIND_ROW& row = set->kinds[node->kind & 1];
  row.reflection->DrawStage(node, 0);
  row.main->DrawStage(node, 0);
}

void ModelSet_DrawNode(PLAYER_MODEL_SET* set, int32_t index, PLAYER_RENDER_NODE* node, int32_t stage)
{
  if (set == nullptr || !set->bound || node->kind == PLAYER_KIND_HIDDEN) return;
  // Passes the fourth row of the first joint's matrix, its position, so the model's light colour
  // is taken at the place where the player stands. It has to be set before the stage is drawn.
  if (node->worldJoints != nullptr) ArenaLight_SetModelColor(reinterpret_cast<const VECTOR4*>(node->worldJoints[0].m[3]));
  const PLAYER_KIND_ROW& row = set->kinds[node->kind & 1];
  (index == 0 ? row.reflection : row.main)->DrawStage(node, stage);
}

void ModelSet_RenderSweatMaps(PLAYER_MODEL_SET* set, PLAYER_RENDER_NODE* node)
{
  // The pass runs before the frame's hand-over, after the last frame's end hid every node: the
  // kind he was last shown as says whose masks to draw.
  if (set == nullptr || !set->bound || node->shownKind == PLAYER_KIND_HIDDEN) return;
  set->kinds[node->shownKind & 1].main->RenderSweatMaps(node->sweat);
}

// ---- Set-up and teardown ----

void PlayerModels_Setup(PLAYERGAMEDATA_ITERATOR* players)
{
  const int32_t n = CountPlayers(players);
  if (g_models.level == 0) {
    MODEL_INSTANCE* body = PlayerModel_FindBodyScene();
    const NAME_HASH bodyName = body != nullptr ? PlayerModel_BodySceneName(Settings_GetValue(PLAYER_DETAIL_SETTING)) : 0;
    // The item joints are looked up in a skeleton for the high body alone; with the low or default
    // body null is passed, and the joints stay 0.
    SKELETON* itemSkeleton =
        body != nullptr && bodyName != PLAYER_BODY_LOW && bodyName != PLAYER_BODY_DEFAULT ? Model_GetSkeleton(body) : nullptr;
    PlayerItems_Acquire(itemSkeleton);
    PlayerShaders_Register();  // before any player material is drawn
    PlayerInstance_BuildSharedBlocks();  // before any clone is measured
    SweatDroplets_AcquireMaterial();     // before the droplet records are set up
    PlayerLoader_SetAppearanceReady(PlayerData_ApplyAppearance);
    HandPose_Acquire(HAND_POSE_FIRST_CLIP, HAND_POSE_SECOND_CLIP);
    FaceAnim_LoadPlayerEntries();
    // Usage 2: the engine's render-target textures.
    TexturePool_Create(2 * n + 2, 256, 256, 21, 2);
    Sweat_AcquireSharedTargets();
    Sweat_AcquirePassMaterial();
    // Gameplay time from before this game (a game played without drawing) is no one's sweat.
    PlayerModels_ClearSweatTime();
    ListInit();
    g_models.tables[0] = kInitialTable;
    g_models.tables[1] = kInitialTable;
    g_models.humanSkeleton = HumanSkeleton_Acquire();
    g_models.holdsHuman = 1;
  }
  MODEL_INSTANCE* shadow = Shadow_GetPlayerShadowModel(0);
  g_models.shadowSkeleton = shadow != nullptr ? Model_GetSkeleton(shadow) : nullptr;
  // One level past the last is never stored: a caller nesting that deep gets no new nodes.
  const int32_t level = g_models.level + 1;
  // Cleared before anything can fail, so a level without players or without memory leaves null,
  // which teardown skips.
  if (level <= PLAYER_SETUP_LEVELS) g_models.blocks[level] = nullptr;
  if (n > 0 && level <= PLAYER_SETUP_LEVELS) {
    // One static buffer serves as the prototype for every player and level. It is constructed and
    // destroyed within the call, so set-up must not be entered again while it runs.
    alignas(16) static uint8_t storage[sizeof(PLAYER_MODEL_SET)];
    auto* prototype = reinterpret_cast<PLAYER_MODEL_SET*>(storage);
    ModelSet_Construct(prototype);
    ModelSet_Init(prototype);
    uint32_t size = 0, align = 16;
    for (GAME_PLAYER* p = players->First(); p != nullptr; p = players->Next()) {
      PlayerModel_ChooseModels(prototype, p);
      // The block takes the strictest alignment of any player's set, since players can have
      // different heads and garments.
      if (prototype->alignment > align) align = prototype->alignment;
      size = Up(size + sizeof(PLAYER_RENDER_NODE), prototype->alignment);
      // These roundings mirror the cursor steps of the second pass: node, set, sweat state on 4,
      // droplets on 16, then the face output. A record added to one pass needs the same step in
      // the other, or the last player's data would run past the block.
      size = Up(Up(size + prototype->size, 4) + sizeof(SWEAT_STATE), 16);
      size += sizeof(SWEAT_DROPLETS) + sizeof(FACE_OUTPUT);
    }
    auto* block = static_cast<uint8_t*>(Main_GetGameHeap()->Alloc(size, align, HEAP_MODE_DEFAULT, nullptr, 0));
    if (block != nullptr) {
      g_models.blocks[level] = block;
      uint8_t* cursor = block;
      TEXTURE_RECORD* reflection = Actor_FindTexture(0, Hash_Narrow("arenasweatrefl"));
      for (GAME_PLAYER* p = players->First(); p != nullptr; p = players->Next()) {
        // Choosing again restores this player's scenes, flags and sizes, as the prototype still
        // holds those of the last player handled.
        PlayerModel_ChooseModels(prototype, p);
        auto* node = new (cursor) PLAYER_RENDER_NODE{};
        node->previous = node->next = node;
        cursor = Up(cursor + sizeof(PLAYER_RENDER_NODE), prototype->alignment);
        PLAYER_MODEL_SET* set = ModelSet_CloneInto(prototype, &cursor);
        auto* sweat = reinterpret_cast<SWEAT_STATE*>(Up(cursor, 4));
        auto* droplets = reinterpret_cast<SWEAT_DROPLETS*>(Up(reinterpret_cast<uint8_t*>(sweat + 1), 16));
        auto* faceOutput = new (droplets + 1) FACE_OUTPUT{};
        cursor = reinterpret_cast<uint8_t*>(faceOutput + 1);
        // The records lie in raw block memory and have no constructor call, so they are zeroed to
        // give the clear and set-up functions known contents.
        std::memset(static_cast<void*>(sweat), 0, sizeof *sweat);
        std::memset(static_cast<void*>(droplets), 0, sizeof *droplets);
        Sweat_ClearState(sweat);
        Sweat_InitState(sweat);
        SweatDroplets_Clear(droplets);
        SweatDroplets_Init(droplets, reflection);
        node->sweat = sweat;
        node->droplets = droplets;
        node->faceOutput = faceOutput;
        // Set before the binding, so that code called from there can already reach the node
        // through the player.
        p->renderNode = node;
        ModelSet_Bind(set, p);
        node->set = set;
        // He stays hidden until the first PlayerModel_Update gives him a kind and joints.
        node->kind = PLAYER_KIND_HIDDEN;
        node->shownKind = PLAYER_KIND_HIDDEN;
        node->player = p;
        ListAppend(node);
      }
    }
    ModelSet_Release(prototype);
    prototype->~PLAYER_MODEL_SET();
  }
  g_models.visibility = 2;
  // The level is counted even when it is past the last one stored, which is why teardown limits
  // its walk over the blocks.
  g_models.level = level;
}

// Ends all levels at once, however many set-ups came before. The players passed should be all
// those who have nodes, since their sets must be released and their node pointers cleared while
// the blocks still exist.
void PlayerModels_Teardown(PLAYERGAMEDATA_ITERATOR* players)
{
  if (players != nullptr) {
    for (GAME_PLAYER* p = players->First(); p != nullptr; p = players->Next()) {
      PLAYER_RENDER_NODE* node = p->renderNode;
      if (node == nullptr) continue;
      if (node->droplets != nullptr) SweatDroplets_Clear(node->droplets);
      if (node->sweat != nullptr) Sweat_ReleaseState(node->sweat);
      ModelSet_Release(node->set);
      // The set was made by placement new, so its destructor is called by hand; the memory goes
      // with the block.
      if (node->set != nullptr) node->set->~PLAYER_MODEL_SET();
      ListUnlink(node);
      p->renderNode = nullptr;
    }
  }
  if (g_models.level == 0) return;
  PlayerItems_Release();
  PlayerInstance_ReleaseSharedBlocks();
  SweatDroplets_ReleaseMaterial();
  for (int32_t level = g_models.level < PLAYER_SETUP_LEVELS ? g_models.level : PLAYER_SETUP_LEVELS; level >= 1; --level) {
    if (g_models.blocks[level] != nullptr) Main_GetGameHeap()->Free(g_models.blocks[level], nullptr, 0);
    g_models.blocks[level] = nullptr;
  }
  g_models.level = 0;
  ListInit();
  g_models.tables[0] = g_models.tables[1] = nullptr;
  HandPose_Release();
  FaceAnim_ClearEntries();
  Sweat_ReleaseSharedTargets();
  Sweat_ReleasePassMaterial();
  TexturePool_Destroy();
  if (g_models.holdsHuman) HumanSkeleton_Release();
  g_models.holdsHuman = 0;
  g_models.humanSkeleton = nullptr;
  g_models.shadowSkeleton = nullptr;
}

namespace {
float g_sweatTime = 0.0f;
}  // namespace

void PlayerModels_AddSweatTime(float dt)
{
  // Zero and negative steps are dropped, and so is a NaN, for which the comparison is false. The
  // total can therefore not run backwards.
  if (dt > 0.0f) g_sweatTime += dt;
}
float PlayerModels_GetSweatTime() { return g_sweatTime; }
void PlayerModels_ClearSweatTime() { g_sweatTime = 0.0f; }

void PlayerModels_BuildUniformLettering(PLAYERGAMEDATA_ITERATOR* players, int32_t secondSet)
{
  if (players == nullptr) return;
  // The second group of players starts at index 12, so its third player gets 14. The first group
  // has indexes 0 to 11 before it would reach the second's.
  int32_t n = secondSet ? 12 : 0;
  for (GAME_PLAYER* p = players->First(); p != nullptr; p = players->Next()) Lettering_ApplyToPlayer(p, n++);
}

int32_t PlayerModels_GetLevel() { return g_models.level; }
int32_t PlayerModels_GetVisibilityMode() { return g_models.visibility; }
void PlayerModels_SetVisibilityMode(int32_t mode) { g_models.visibility = mode; }
SKELETON* PlayerModels_GetHumanSkeleton() { return g_models.humanSkeleton; }
SKELETON* PlayerModels_GetShadowSkeleton() { return g_models.shadowSkeleton; }

PLAYER_RENDER_NODE* PlayerModels_FirstNode() { return ListEmpty() ? nullptr : g_head.next; }
// Gives null at the end of the list and for a node that links to itself. A caller that unlinks
// nodes while walking has to fetch the next one first.
PLAYER_RENDER_NODE* PlayerModels_NextNode(const PLAYER_RENDER_NODE* node)
{
  return node == nullptr || node->next == &g_head || node->next == node ? nullptr : node->next;
}

PLAYER_RENDER_NODE* PlayerData_GetRenderNode(const GAME_PLAYER* player) { return player != nullptr ? player->renderNode : nullptr; }

// Applies the detail and sideline settings to both tables. It belongs after the first set-up,
// which points the tables back at the initial one.
void PlayerModels_SelectKindTables()
{
  const int32_t detail = Settings_GetValue(PLAYER_DETAIL_SETTING);
  const int32_t* base = detail == 0 ? kLowestDetailTable : kInitialTable;
  std::memcpy(g_detailTable, base, sizeof g_detailTable);
  std::memcpy(g_sidelineTable, base, sizeof g_sidelineTable);
  const int32_t benchKind = Settings_GetValue(PLAYER_SIDELINE_SETTING) < 2 ? PLAYER_KIND_HIDDEN : PLAYER_KIND_BENCH;
  // Placements 1 and 2 are shown as bench players from sideline setting 2 upwards and hidden below
  // it. The second values and the other placements keep what the detail setting chose.
  g_sidelineTable[1] = g_sidelineTable[2] = benchKind;
  g_models.tables[0] = g_detailTable;
  g_models.tables[1] = g_sidelineTable;
}

namespace {
PLAYERMODEL_DRAW_HOOK g_drawHook = nullptr;
int32_t g_drawContext = 0;
}  // namespace

void PlayerModel_SetDrawHook(PLAYERMODEL_DRAW_HOOK hook) { g_drawHook = hook; }
int32_t PlayerModel_GetDrawContext() { return g_drawContext; }
void PlayerModel_SetDrawContext(int32_t value) { g_drawContext = value; }

void PlayerModel_DrawHook()
{
    if (g_drawHook != nullptr) g_drawHook();
}

// Hands the frame's state to the node. Poses, joints and cloth are kept as pointers, so what they
// point to must last until the player has been drawn; the two hand records are copied. Without a
// node or state nothing changes and the result is 0.
int32_t PlayerModel_Update(GAME_PLAYER* player, const PLAYER_RENDER_STATE* state)
{
  PLAYER_RENDER_NODE* node = PlayerData_GetRenderNode(player);
  if (node == nullptr || state == nullptr) return 0;
  // The sense is inverted: a nonzero tableSelect takes the detail table, zero the sideline one.
  const int32_t* table = g_models.tables[state->tableSelect != 0 ? 0 : 1];
  if (table == nullptr) table = kInitialTable;
  // A placement outside the table hides him rather than reading past it.
  const int32_t placement = state->placement >= 0 && state->placement < PLAYER_PLACEMENTS ? state->placement : 0;
  node->kind = table[placement];
  // In the initial table placement 2 reads word 2 for the kind, 1, and word 7 for the second
  // value, 1.
  node->second = table[placement + PLAYER_PLACEMENTS];
  node->localPose = state->localPose;
  node->worldJoints = state->worldJoints;
  node->jerseyCloth = state->jerseyCloth;
  node->shortsCloth = state->shortsCloth;
  node->accessoryCloth = state->accessoryCloth;
  node->clothStep = state->clothStep;
  node->clothRestart = state->clothRestart;
  node->faceRecord = state->faceRecord;
  std::memcpy(node->leftHand, state->leftHand, sizeof node->leftHand);
  std::memcpy(node->rightHand, state->rightHand, sizeof node->rightHand);
  node->hideHead = state->hideHead;
  // No joints to stand on: he is not drawn this frame.
  if (node->worldJoints == nullptr) node->kind = PLAYER_KIND_HIDDEN;
  // Saved after the joints test, so a player without joints counts as hidden here too.
  // ModelSet_RenderSweatMaps relies on this copy in the next frame.
  node->shownKind = node->kind;
  if (SWEAT_STATE* s = node->sweat) {
    s->active = state->sweatEnable ? 1 : 0;
    // Time is added before the level is computed from it, and the droplets further down take the
    // new level. This part also runs for hidden players, so their sweat keeps up.
    Sweat_AddTime(s, state->sweatStep);
    Sweat_UpdateLevel(s, player);
    Sweat_SetHasHair(s, &player->copy);
  }
  if (node->droplets != nullptr)
    SweatDroplets_Update(node->droplets, state->dropletsEnable, state->dropletsFlag, state->dropletsPhase,
                         &state->dropletsPosition, &state->dropletsVelocity, node->sweat != nullptr ? node->sweat->level : 0.0f);
  return state->hideHead;
}

// Fills a game player from a roster record. The record is copied, so changes made during the game
// stay out of the roster, while rosterPlayer keeps the original. The side is cut to two bits and
// replaces the record's own.
void PlayerData_Init(GAME_PLAYER* player, PLAYER_RECORD* record, int32_t side, TEAM_RECORD* team,
                     const UNIFORM_RECORD* uniform, PLAYERLOADER* loader, int32_t doubleBuffered)
{
  if (player == nullptr || record == nullptr) return;
  std::memcpy(&player->copy, record, sizeof(PLAYER_RECORD));
  player->rosterPlayer = record;
  player->copy.word32 = (player->copy.word32 & ~static_cast<uint32_t>(GAME_PLAYER_SIDE_MASK)) |
                        (static_cast<uint32_t>(side & 3) << GAME_PLAYER_SIDE_SHIFT) | GAME_PLAYER_GAME_COPY;
  player->extension = PlayerLook_IsCreated(record) ? record->extension : nullptr;
  player->team = team;
  player->uniformNumber = 1;
  // Four bytes at offset 4 of the uniform record become the uniform number, which later selects
  // the neckline. Without a uniform it stays 1, the same cut that PlayerData_GetNecklineCut falls
  // back to.
  if (uniform != nullptr) std::memcpy(&player->uniformNumber, reinterpret_cast<const uint8_t*>(uniform) + 4, 4);
  player->loader = loader != nullptr ? loader : &player->embeddedLoader;
  // Comes after the copy, team and uniform number are in place, because the loader is given the
  // player himself.
  player->loader->Bind(player, doubleBuffered);
  player->pending = 0;
  // The lettering targets belong to the game that drew them: a new game draws its own.
  for (void*& texture : player->textures) texture = nullptr;
}

void PlayerData_Release(GAME_PLAYER* player)
{
  if (player == nullptr) return;
  if (player->loader != nullptr) player->loader->Release();
  player->copy.word32 &= ~static_cast<uint32_t>(GAME_PLAYER_GAME_COPY);
  player->extension = nullptr;
  player->rosterPlayer = nullptr;
  player->pending = 0;
  for (void*& texture : player->textures) texture = nullptr;
}

// Passes the change to the loader and touches nothing else. Set-up registers
// PlayerData_ApplyAppearance with the loader as the function that puts a new record into effect.
void PlayerData_ChangeAppearance(GAME_PLAYER* player, const PLAYER_RECORD* record)
{
  if (player != nullptr && player->loader != nullptr) player->loader->ChangeAppearance(player, record);
}

void PlayerData_ApplyAppearance(GAME_PLAYER* player, const PLAYER_RECORD* record)
{
  if (player == nullptr || record == nullptr) return;
  // The side the game gave him stays: a record's own side bits would dress him in the other
  // side's uniform.
  const uint32_t side = player->copy.word32 & static_cast<uint32_t>(GAME_PLAYER_SIDE_MASK);
  std::memcpy(&player->copy, record, sizeof(PLAYER_RECORD));
  // A record that is not a created player's leaves the old pointer in place.
  // PlayerModel_SetFaceShape tests the created bit as well as the pointer, so it then leaves the
  // face alone.
  if (PlayerLook_IsCreated(record)) player->extension = record->extension;
  player->copy.word32 = (player->copy.word32 & ~static_cast<uint32_t>(GAME_PLAYER_SIDE_MASK)) | side | GAME_PLAYER_GAME_COPY;
  if (PLAYER_RENDER_NODE* node = player->renderNode) ModelSet_ApplyMaterials(node->set, player);
}

// ---- Body ----

int32_t PlayerLook_BodyType(const PLAYER_RECORD* p)
{
  const int32_t t = static_cast<int32_t>((p->word112 >> 5) & 3u);
  return t == 3 ? 1 : t;
}
int32_t PlayerLook_HairStyle(const PLAYER_RECORD* p)
{
  const int32_t s = static_cast<int32_t>(p->word112 & 0x1Fu);
  // Five bits reach 31, but there are 22 styles; 22 and above become style 0.
  return s > 21 ? 0 : s;
}
int32_t PlayerLook_Headband(const PLAYER_RECORD* p)
{
  const int32_t v = static_cast<int32_t>((p->word112 >> 12) & 3u);
  // Reads the two bits as a signed number: 0 and 1 stay, 2 becomes -2 and 3 becomes -1.
  return v >= 2 ? v - 4 : v;
}
int32_t PlayerLook_EyeColour(const PLAYER_RECORD* p) { return static_cast<int32_t>((p->word112 >> 14) & 3u); }
int32_t PlayerLook_HairColour(const PLAYER_RECORD* p) { return static_cast<int32_t>(p->word120 & 3u); }
int32_t PlayerLook_IsCreated(const PLAYER_RECORD* p) { return (p->word120 & 4u) != 0 ? 1 : 0; }
// Three bits cut to the six tones. A word120 of 0x34 holds 6 in bits 3 to 5, which becomes tone 5;
// the same word has the created bit set and hair colour 0.
int32_t PlayerLook_SkinTone(const PLAYER_RECORD* p)
{
  const int32_t t = static_cast<int32_t>((p->word120 >> 3) & 7u);
  return t > 5 ? 5 : t;
}
int32_t PlayerLook_Side(const PLAYER_RECORD* p) { return static_cast<int32_t>((p->word32 >> 3) & 3u); }
int32_t PlayerData_GetNecklineCut(const GAME_PLAYER* player)
{
  const int32_t cut = player->uniformNumber;
  return cut >= 0 && cut <= 4 ? cut : 1;
}

float PlayerModel_GetHeightScale(const PLAYER_RECORD* player)
{
  if (player == nullptr) return 1.0f;
  const float s = player->height / PLAYER_REFERENCE_HEIGHT;
  // A height of zero, a negative one, a NaN or a ratio of 10 and more gives scale 1, so the matrix
  // made from it is neither collapsed nor mirrored.
  return s > 0.0f && s < 10.0f ? s : 1.0f;
}

void PlayerModel_MakeHeightScaleMatrix(const PLAYER_RECORD* player, MATRIX4* matrix)
{
  const float s = PlayerModel_GetHeightScale(player);
  Math_ScaleMatrixRows(matrix, s, s, s);
}

NAME_HASH PlayerModel_BodySceneName(int32_t detail)
{
  return detail == 1 ? PLAYER_BODY_LOW : detail == 3 ? PLAYER_BODY_HIGH : PLAYER_BODY_DEFAULT;
}

MODEL_INSTANCE* PlayerModel_FindBodyScene() { return FindScene(PlayerModel_BodySceneName(Settings_GetValue(PLAYER_DETAIL_SETTING))); }

// Created players share one common scene, while others have a head in their own package. The flags
// are written on both paths, so the caller gets no leftover value.
MODEL_INSTANCE* PlayerModel_FindHighHead(GAME_PLAYER* player, uint32_t* flags)
{
  if (PlayerLook_IsCreated(&player->copy)) {
    *flags = PLAYER_CLONE_FLAGS_CREATED_HEAD;
    return FindScene(Hash_Narrow("playercreate_hihead"));
  }
  *flags = 0;
  return static_cast<MODEL_INSTANCE*>(PlayerLoader_FindResourceByHash(player->loader, PLAYER_SCOPE_PLAYER, PLAYER_SCENE_TYPE,
                                                                Hash_Narrow("hihead")));
}

MODEL_INSTANCE* PlayerModel_FindLowHead(GAME_PLAYER* player)
{
  if (PlayerLook_IsCreated(&player->copy)) return FindScene(Hash_Narrow("playercreate_lohead"));
  return static_cast<MODEL_INSTANCE*>(PlayerLoader_FindResourceByHash(player->loader, PLAYER_SCOPE_PLAYER, PLAYER_SCENE_TYPE,
                                                                Hash_Narrow("lohead")));
}

// Meant for the prototype, whose slots are not made. Each call overwrites every choice that
// depends on the player, including with null, so nothing of the previous player remains. The body
// scenes were set by Init and are left alone.
void PlayerModel_ChooseModels(PLAYER_MODEL_SET* set, GAME_PLAYER* player)
{
  uint32_t flags = 0;
  MODEL_INSTANCE* head = Settings_GetValue(PLAYER_DETAIL_SETTING) == 1 ? PlayerModel_FindLowHead(player)
                                                                       : PlayerModel_FindHighHead(player, &flags);
  ModelSet_SetModel(set, 0, PLAYER_SLOT_HEAD, head, flags);
  ModelSet_SetModel(set, 0, PLAYER_SLOT_SHORTS, PlayerItem_GetModel(player, 0), 0);
  ModelSet_SetModel(set, 0, PLAYER_SLOT_JERSEY, PlayerItem_GetModel(player, 1), 0);
  ModelSet_SetModel(set, 0, PLAYER_SLOT_SPARE, PlayerItem_GetModel(player, 4), 0);
  ModelSet_SetModel(set, 1, PLAYER_SLOT_HEAD, PlayerModel_FindLowHead(player), 0);
}

namespace {

constexpr NAME_HASH kShorts[3] = {0xF91EE26Eu, 0xFECC5E2Cu, 0x0531D15Au};
constexpr NAME_HASH kJerseys[5][3] = {{0x1D6F16CFu, 0x81F7F4A0u, 0x7A0A7BD6u},
                                      {0x9BFB6461u, 0xC6578E70u, 0x3DAA0106u},
                                      {0xD80E99C2u, 0x5A434718u, 0xA1BEC86Eu},
                                      {0x8F2D3310u, 0x115CB06Cu, 0xEAA13F1Au},
                                      {0xB274D382u, 0x9029F509u, 0x6BD47A7Fu}};
// The first index is the item, 0 for shorts and 1 for jerseys, then neckline cut and body type.
// Shorts do not vary by cut and are entered under all five, so both items can be read with the
// same indexes.
struct ITEMS {
  int32_t count;
  MODEL_INSTANCE* scenes[2][5][3];
  CLOTH_RESOURCE* cloth[2][5][3];
  int32_t joints[5];
};
ITEMS g_items{};

}  // namespace

// Counted: the first holder does the lookups and later ones add to the count, so a skeleton passed
// by a later holder is not used.
void PlayerItems_Acquire(SKELETON* skeleton)
{
  if (g_items.count == 0) {
    for (int32_t cut = 0; cut < 5; ++cut)
      for (int32_t type = 0; type < 3; ++type) {
        g_items.scenes[0][cut][type] = FindScene(kShorts[type]);
        g_items.scenes[1][cut][type] = FindScene(kJerseys[cut][type]);
        g_items.cloth[0][cut][type] = Cloth_FindResource(kShorts[type]);
        g_items.cloth[1][cut][type] = Cloth_FindResource(kJerseys[cut][type]);
      }
    if (skeleton != nullptr) {
      const NAME_HASH joints[5] = {0x0CA6413Du, 0x65976224u, 0x5733871Bu, 0xB21AB9F9u, 0xBB538070u};
      for (int32_t i = 0; i < 5; ++i) {
        const int32_t index = Skeleton_GetBoneIndexByHash(skeleton, joints[i]);
        // A bone that is not found and the root bone both give 0, so 0 can be read as no
        // particular joint.
        g_items.joints[i] = index > 0 ? index : 0;
      }
    }
  }
  ++g_items.count;
}

void PlayerItems_Release()
{
  if (g_items.count < 1) return;
  if (--g_items.count == 0) g_items = ITEMS{};
}

MODEL_INSTANCE* PlayerItem_GetModel(const GAME_PLAYER* player, int32_t item)
{
  if (g_items.count == 0 || player == nullptr || item < 0 || item > 1) return nullptr;
  return g_items.scenes[item][PlayerData_GetNecklineCut(player)][PlayerLook_BodyType(&player->copy)];
}

CLOTH_RESOURCE* PlayerItem_GetCloth(int32_t item, int32_t cut, int32_t bodyType)
{
  if (g_items.count == 0 || item < 0 || item > 1 || cut < 0 || cut > 4 || bodyType < 0 || bodyType > 2) return nullptr;
  return g_items.cloth[item][cut][bodyType];
}

int32_t PlayerItem_GetClothJoint(int32_t which) { return which >= 0 && which < 5 ? g_items.joints[which] : 0; }

NAME_HASH PlayerItem_GetName(const GAME_PLAYER* player, int32_t item)
{
  if (player == nullptr || item < 0 || item > 1) return 0;
  const int32_t type = PlayerLook_BodyType(&player->copy);
  return item == 0 ? kShorts[type] : kJerseys[PlayerData_GetNecklineCut(player)][type];
}

namespace {

// The order matches the bytes of the player record from offset 486 on: entry 0 takes byte 486 and
// entry 10 byte 496.
const char16_t* const kShapeChannels[11] = {u"armU_lrg", u"armU_sml", u"armL_lrg", u"armL_sml", u"less_muscles",
                                            u"shoulders_sml", u"chest_sml", u"waist_lrg", u"leg_sml", u"leg_lrg",
                                            u"calf_high"};
// A morph channel with its weight for body types 0, 1 and 2. Rows with createdOnly set apply to
// created players alone; the other three apply to everyone.
struct BODY_TYPE_ROW {
  const char16_t* channel;
  int32_t createdOnly;
  float weights[3];
};
constexpr BODY_TYPE_ROW kBodyTypes[11] = {
    {u"armU_sml", 1, {0.7f, 0.0f, 0.0f}},      {u"armU_lrg", 1, {0.0f, 0.0f, 0.85f}},
    {u"armL_sml", 1, {0.9f, 0.0f, 0.0f}},      {u"armL_lrg", 1, {0.0f, 0.0f, 0.85f}},
    {u"shoulders_sml", 1, {0.3f, 0.0f, 0.0f}}, {u"leg_sml", 1, {1.0f, 0.0f, 0.0f}},
    {u"leg_lrg", 1, {1.0f, 0.0f, 0.6f}},       {u"calf_high", 1, {0.8f, 0.0f, 0.8f}},
    {u"thin_legs", 0, {1.0f, 1.0f, 1.0f}},     {u"fat", 0, {0.0f, 0.0f, 1.0f}},
    {u"skinny", 0, {1.0f, 0.0f, 0.0f}}};

// A body without morph weights, or without a channel of that name, is skipped, so the same lists
// can be used on bodies with different channels.
void SetChannel(MODEL_INSTANCE* clone, const char16_t* name, float weight)
{
  SCENE_NODE* node = FirstNode(clone);
  if (node == nullptr || node->mesh == nullptr || node->morphWeights == nullptr) return;
  const int32_t index = Skeleton_FindMorphTarget(node->mesh, name);
  if (index >= 0) node->morphWeights[index] = weight;
}

}  // namespace

void PlayerModel_SetBodyShape(const GAME_PLAYER* player, MODEL_INSTANCE* body)
{
  if (player == nullptr || body == nullptr) return;
  const PLAYER_RECORD* p = &player->copy;
  const int32_t created = PlayerLook_IsCreated(p);
  const auto* bytes = reinterpret_cast<const int8_t*>(p);
  // The bytes are signed and scaled by 1/40: 40 gives weight 1.0 and -20 gives -0.5. A created
  // player gets his proportions from the body type rows below.
  if (!created)
    for (int32_t i = 0; i < 11; ++i) SetChannel(body, kShapeChannels[i], static_cast<float>(bytes[486 + i]) * 0.025f);
  // Taken raw and not through PlayerLook_BodyType, which would turn 3 into 1. For type 2 a player
  // who is not created gets thin_legs 1, fat 1 and skinny 0.
  const int32_t type = static_cast<int32_t>((p->word112 >> 5) & 3u);
  for (const BODY_TYPE_ROW& row : kBodyTypes) {
    if (row.createdOnly && !created) continue;
    // Body type 3 has no column: no weight.
    SetChannel(body, row.channel, type < 3 ? row.weights[type] : 0.0f);
  }
}

void PlayerModel_SetFaceShape(PLAYERMODEL_FLOOR* model, const GAME_PLAYER* player)
{
  // Only a created player's head is shaped, and only by a face record of his own.
  if (model == nullptr || player == nullptr || player->extension == nullptr || !PlayerLook_IsCreated(&player->copy)) return;
  SCENE_NODE* node = FirstNode(model->slots[PLAYER_SLOT_HEAD].model);
  if (node == nullptr || node->mesh == nullptr || node->morphWeights == nullptr) return;
  const auto* shape = reinterpret_cast<const HEAD_SHAPE_RECORD*>(player->extension);
  for (int32_t i = 0; i < HEAD_SHAPE_COUNT; ++i) {
    NAME_HASH name = 0;
    HeadShape_GetNameHash(&name, i);
    // Shapes are matched to the head's morph targets by name hash and not by position, so the two
    // may be ordered differently; a shape the head lacks is passed over.
    const int32_t at = Skeleton_FindMorphTargetByHash(node->mesh, name);
    if (at >= 0) node->morphWeights[at] = HeadShape_Weight(HeadShape_Get(shape, i));
  }
}
