/*
 * Draws the people and props beside the court from poses handed in each frame, and builds, clones
 * and releases the objects that hold their models. A set-pose call stores the frame's matrices,
 * then DrawPass takes the prepare, reflection, main and end codes in that order; the end pass
 * drops the pose, so an actor given no new one draws nothing. Rigged actors evaluate a rig into
 * their bones, others skin straight from the caller's world matrices or from a dual-quaternion
 * palette, and props carry one matrix. Prototypes measure themselves with their clones, and copies
 * place those clones through a moving cursor. A counted human skeleton and one matrix table are
 * shared by the whole file.
 */
#include "basketball/code/modelactor.h"

#include <cstring>
#include <new>

#include "basketball/code/rigs/rigeval.h"
#include "common/code/animation/dqpose.h"
#include "common/code/arena/fbeffects.h"
#include "common/code/arena/arenalight.h"
#include "basketball/code/director/lightmap.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/random.h"
#include "gfx/cmdlist.h"
#include "gfx/cmdplay.h"
#include "gfx/device.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/texture.h"
#include "zqresource/resource.h"
#include "common/code/arena/floorsco.h"

namespace {

constexpr NAME_HASH kPaletteCommand = 0x73;
constexpr uint32_t kPaletteEntryBytes = 48;

// The skeleton is borrowed from a loaded model and is not freed here; the count only decides when
// the pointer is looked up and when it is forgotten.
struct HUMAN_SKELETON {
  SKELETON* skeleton;
  int32_t references;
};
HUMAN_SKELETON g_human{};
// One table serves every rigged actor: each prepare pass arms its holder with the address of the
// first entry.
alignas(16) MATRIX4 g_matrixTable[ACTOR_MATRIX_TABLE];

// Rounds up by division, so the alignment need not be a power of two: 50 at 16 gives 65 / 16 * 16
// = 64. An alignment of 0 leaves the value as it is.
uint32_t AlignUp(uint32_t v, uint32_t a) { return a == 0 ? v : (v + a - 1) / a * a; }
uint8_t* AlignUp(uint8_t* p, uint32_t a)
{
  return reinterpret_cast<uint8_t*>(AlignUp(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)), a));
}

MATRIX4 Identity()
{
  MATRIX4 m{};
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}

// Row 3 of a matrix holds its translation. Given an array of joint matrices this is the place of
// joint 0, and the pointer lives only as long as the caller's matrices.
const VECTOR4* RootPosition(const MATRIX4* world) { return reinterpret_cast<const VECTOR4*>(world->m[3]); }

// Posing and the view test go through node 0 alone, so callers must expect null for an instance
// that has no nodes.
SCENE_NODE* FirstNode(MODEL_INSTANCE* instance)
{
  return instance != nullptr && instance->nodeCount > 0 && instance->nodes != nullptr ? &instance->nodes[0] : nullptr;
}

int32_t Visible(MODEL_INSTANCE* instance)
{
  SCENE_NODE* node = FirstNode(instance);
  return node != nullptr && SceneNode_IsVisible(node) ? 1 : 0;
}

}  // namespace

// ---- MODEL ----

void MODEL::Destroy(uint32_t flags)
{
  // The destructor is virtual, so this runs the derived one first. Only the address is used after
  // it, to give the storage back.
  this->~MODEL();
  if ((flags & ACTOR_DESTROY_FREE) != 0) Actor_Free(this);
}

void MODEL::PrepareReflectionMaterial(MATERIAL* material) { Material_SelectTechnique(material, ACTOR_REFLECTION_TECHNIQUE); }

void MODEL::PrepareMainMaterial(MATERIAL* material) { Material_SelectTechniqueIndex(material, 0); }

void MODEL::DrawInstance(MODEL_INSTANCE* instance) { Actor_DrawInstance(instance); }

void MODEL::DrawNode(SCENE_NODE* node) { Actor_DrawNode(node); }

// Lays the clones out behind the object on paper. With totalSize 200 and one instance of 1000
// bytes at alignment 32, the start rounds to 224, the end is 1224, and the total rounds up to 1248
// with alignment 32.
void MODEL::Measure(MODEL_INSTANCE* first, MODEL_INSTANCE* second)
{
  uint32_t size = totalSize, align = ACTOR_ALIGNMENT;
  for (MODEL_INSTANCE* instance : {first, second}) {
    if (instance == nullptr) continue;
    uint32_t bytes = 0, a = 0;
    // An instance whose size cannot be had adds nothing; Actor_CloneInstance makes the same test
    // and gives a null clone for it.
    if (!Model_GetInstanceSize(instance, ACTOR_CLONE_FLAGS, &bytes, &a, nullptr, nullptr)) continue;
    if (a < 4) a = 4;
    size = AlignUp(size, a) + bytes;
    if (a > align) align = a;
  }
  // Rounded to the largest alignment met, so that copies laid end to end at this size all start
  // aligned.
  totalSize = AlignUp(size, align);
  alignment = align;
}

// ---- MODEL_ACTOR_SIMPLE ----

MODEL_ACTOR_SIMPLE::MODEL_ACTOR_SIMPLE(MODEL_INSTANCE* mainModel, MODEL_INSTANCE* reflectionModel, uint32_t baseSize,
                                       const RIG_PROGRAM* rigProgram)
    : MODEL_ACTOR(baseSize), main(mainModel), reflection(mainModel != nullptr ? reflectionModel : nullptr)
{
  // The holder has to exist before Actor_BindRig is given it, and it is constructed even without a
  // model because the destructor always resets and destroys it.
  Holder_Construct(&rig);
  std::memset(jointCopy, 0, sizeof jointCopy);
  if (main == nullptr) return;
  Measure(main, reflection);
  Actor_MarkNodes(main, ACTOR_NODE_WIDE_CULL);
  Actor_BindRig(rig.holder, main, rigProgram);
}

MODEL_ACTOR_SIMPLE::MODEL_ACTOR_SIMPLE(const MODEL_ACTOR_SIMPLE* prototype, uint8_t** cursor, const RIG_PROGRAM* rigProgram)
    : MODEL_ACTOR(prototype->totalSize)
{
  alignment = prototype->alignment;
  Holder_Construct(&rig);
  std::memset(jointCopy, 0, sizeof jointCopy);
  shadowKind = prototype->shadowKind;
  // Main is cloned before reflection, both from the same cursor, which is left past the second
  // clone for whatever the caller places next.
  main = Actor_CloneInstance(prototype->main, alignment, cursor);
  reflection = Actor_CloneInstance(prototype->reflection, alignment, cursor);
  ownsClones = 1;
  if (main != nullptr) Actor_BindRig(rig.holder, main, rigProgram);
}

MODEL_ACTOR_SIMPLE::~MODEL_ACTOR_SIMPLE()
{
  // The holder is reset while the main instance it was bound to is still there; the holder itself
  // is destroyed last.
  rig.holder->Reset();
  Actor_ReleaseClones(ownsClones, main, reflection);
  main = reflection = nullptr;
  poseMatrices = nullptr;
  worldMatrices = nullptr;
  jointTransforms = nullptr;
  ownsClones = 0;
  alignment = ACTOR_ALIGNMENT;
  Holder_Destroy(&rig);
}

int32_t MODEL_ACTOR_SIMPLE::HasModel() { return main != nullptr ? 1 : 0; }

void MODEL_ACTOR_SIMPLE::DrawPass(int32_t pass)
{
  // Set-pose fills both pointers and the end pass nulls them, so an actor that got no pose this
  // frame falls out here in every pass.
  if (!HasModel() || poseMatrices == nullptr || worldMatrices == nullptr) return;
  switch (pass) {
  case ACTOR_PASS_PREPARE: {
    // The rig works at unit size; the holder scales what it wrote by s afterwards.
    const float s = Actor_PrepareRigPose(worldMatrices, poseMatrices);
    rig.holder->Arm(poseMatrices, s, &g_matrixTable[0].m[0][0], 0);
    break;
  }
  case ACTOR_PASS_REFLECTION:
    Actor_DrawReflection(this, main, reflection, worldMatrices, rig.holder);
    break;
  case ACTOR_PASS_MAIN:
    // Needed here although the reflection pass may have run the rig already: with a separate
    // reflection model that pass never calls Run.
    rig.holder->Run();  // only the first run after the arm evaluates
    Holder_RestUnwrittenBones(main);
    // Comes before the view test, so an actor outside the view still puts its shadow on the floor.
    FloorSCO_AddCaster(shadowKind, worldMatrices);
    if (!Visible(main)) return;
    LightMap_ApplyModelTint(main, 0);
    // Without a reflection model the reflection pass switched these same materials to the
    // reflection technique, so they must be set back before the main draw. With one, the main
    // materials were never touched.
    if (reflection == nullptr) Actor_PrepareMainMaterials(this, main);
    ArenaLight_SetModelColor(RootPosition(worldMatrices));
    DrawInstance(main);
    break;
  case ACTOR_PASS_END:
    poseMatrices = nullptr;
    worldMatrices = nullptr;
    break;
  default:
    break;
  }
}

namespace {

// What both set-pose forms keep of the call: position and rotation when both come, and a copy of
// the joint transforms when they come.
void KeepPoseExtras(const ANM_POSE_ENTRY* joints, const VECTOR4* position, const QUATERNION* rotation,
                    VECTOR4* keptPosition, QUATERNION* keptRotation, ANM_POSE_ENTRY* copy, ANM_POSE_ENTRY** kept)
{
  // If only one of the two comes, neither is stored and the values of an earlier call stay.
  if (position != nullptr && rotation != nullptr) {
    *keptPosition = *position;
    *keptRotation = *rotation;
  }
  // The caller must supply at least ACTOR_SAMPLED_JOINTS entries. The kept pointer leads to the
  // actor's own copy, so the caller's array may change after the call; passing null clears the
  // pointer, and old joints are not used again.
  if (joints != nullptr) std::memcpy(copy, joints, sizeof(ANM_POSE_ENTRY) * ACTOR_SAMPLED_JOINTS);
  *kept = joints != nullptr ? copy : nullptr;
}

}  // namespace

// The matrices are kept by pointer, not copied, so they must stay in place until the end pass. The
// pose array is also written to: the prepare pass replaces its root and sets the w of the joint
// translations.
void ActorSimple_SetPose(MODEL_ACTOR_SIMPLE* actor, MATRIX4* pose, const MATRIX4* world, const ANM_POSE_ENTRY* joints,
                         const VECTOR4* rootPosition, const QUATERNION* rootRotation)
{
  if (actor == nullptr || !actor->HasModel()) return;
  actor->poseMatrices = pose;
  actor->worldMatrices = world;
  KeepPoseExtras(joints, rootPosition, rootRotation, &actor->rootPosition, &actor->rootRotation, actor->jointCopy,
                 &actor->jointTransforms);
}

// ---- MODEL_ACTOR_OLDSCHOOL ----

MODEL_ACTOR_OLDSCHOOL::MODEL_ACTOR_OLDSCHOOL(MODEL_INSTANCE* mainModel, MODEL_INSTANCE* reflectionModel,
                                             uint32_t baseSize)
    : MODEL_ACTOR(baseSize), main(mainModel), reflection(mainModel != nullptr ? reflectionModel : nullptr)
{
  std::memset(jointCopy, 0, sizeof jointCopy);
  if (main == nullptr) return;
  Measure(main, reflection);
  Actor_MarkNodes(main, ACTOR_NODE_WIDE_CULL);
}

// No rig is bound in this kind, so a copy is just its clones plus the prototype's measure and
// shadow kind.
MODEL_ACTOR_OLDSCHOOL::MODEL_ACTOR_OLDSCHOOL(const MODEL_ACTOR_OLDSCHOOL* prototype, uint8_t** cursor)
    : MODEL_ACTOR(prototype->totalSize)
{
  alignment = prototype->alignment;
  std::memset(jointCopy, 0, sizeof jointCopy);
  shadowKind = prototype->shadowKind;
  main = Actor_CloneInstance(prototype->main, alignment, cursor);
  reflection = Actor_CloneInstance(prototype->reflection, alignment, cursor);
  ownsClones = 1;
}

MODEL_ACTOR_OLDSCHOOL::~MODEL_ACTOR_OLDSCHOOL()
{
  Actor_ReleaseClones(ownsClones, main, reflection);
  main = reflection = nullptr;
  worldMatrices = nullptr;
  rootMatrices = nullptr;
  jointTransforms = nullptr;
  ownsClones = 0;
  alignment = ACTOR_ALIGNMENT;
}

int32_t MODEL_ACTOR_OLDSCHOOL::HasModel() { return main != nullptr ? 1 : 0; }

void MODEL_ACTOR_OLDSCHOOL::DrawPass(int32_t pass)
{
  // There is no prepare case in this switch: the world matrices arrive ready to skin with, and
  // that pass falls to the default.
  if (!HasModel() || worldMatrices == nullptr) return;
  switch (pass) {
  case ACTOR_PASS_REFLECTION:
    // Unlike the rigged kind, the main model does not stand in here, so an actor without a
    // reflection model has no floor reflection.
    if (reflection == nullptr) return;
    ArenaLight_SetModelColor(RootPosition(worldMatrices));
    Actor_DrawPosed(this, reflection, worldMatrices);
    break;
  case ACTOR_PASS_MAIN: {
    SCENE_NODE* node = FirstNode(main);
    // The world matrices skin the main instance directly (for this pass: its own come back after).
    struct BONES_GUARD {
      SCENE_NODE* node;
      MATRIX4* own;
      // Restores the node's own matrices on every way out of this case: the return for an actor
      // out of view, the break after the palette draw and the break after the plain draw.
      ~BONES_GUARD() { if (node != nullptr) node->boneMatrices = own; }
    } guard{node, node != nullptr ? node->boneMatrices : nullptr};
    if (node != nullptr) node->boneMatrices = worldMatrices;
    FloorSCO_AddCaster(shadowKind, worldMatrices);
    if (!Visible(main)) return;
    LightMap_ApplyModelTint(main, 0);
    ArenaLight_SetModelColor(RootPosition(worldMatrices));
    SKELETON* mesh = node != nullptr ? node->mesh : nullptr;
    SKELETON* skin = Model_GetSkeleton(main);
    FRAME_SLOT* context = Mesh_GetDrawContext();
    // The palette is stored inside a command list, so the chain is walked to the first list that
    // is not immediate. If there is none, the pointer ends null and the plain draw is used.
    COMMAND_LIST* list = context != nullptr ? context->defaultList : nullptr;
    while (list != nullptr && CmdList_IsImmediate(list)) list = list->next;
    // The palette path needs copied joints, a root to take the scale from, a skeleton flagged for
    // two-row palettes and a list with space. The bone count is held to ANM_POSE_MAX, the size of
    // the pose array filled below. When a condition fails, DrawInstance skins with the world
    // matrices already put on the node.
    if (jointTransforms != nullptr && rootMatrices != nullptr && skin != nullptr &&
        (skin->flags & SKELETON_TWO_ROW_PALETTE) != 0 && mesh != nullptr && list != nullptr && !list->full &&
        mesh->boneCount <= ANM_POSE_MAX) {
      // The joint-transform command: a 16-byte header and 48 bytes a joint, taken downward from
      // the top of the list's data and aligned to 32 bytes.
      const VECTOR4 axis{rootMatrices[0].m[0][0], rootMatrices[0].m[0][1], rootMatrices[0].m[0][2], 0.0f};
      // Only row 0 is measured, so the root's scale is taken to be the same on all axes.
      const float scale = Math_Vec4Length(&axis);
      // For 52 bones this is 16 + 52 * 48 = 2512 bytes. From a top of 65536 the start is 63024,
      // which the next step rounds down to 63008, a multiple of 32.
      const uint32_t bytes = 16 + mesh->boneCount * kPaletteEntryBytes;
      const uintptr_t top = reinterpret_cast<uintptr_t>(list->data);
      const uintptr_t at = (top - bytes) & ~uintptr_t(31);
      // The first test keeps the subtraction from having wrapped below zero. The second leaves
      // CMDLIST_TAIL_BYTES free above the list's write position; without that room the draw falls
      // back to the plain one.
      if (top >= bytes && at >= reinterpret_cast<uintptr_t>(list->write) + CMDLIST_TAIL_BYTES) {
        // Lowering the data pointer claims the space, so later data taken from this list lands
        // below the palette.
        list->data = reinterpret_cast<uint8_t*>(at);
        ANM_DQ_PALETTE* palette = reinterpret_cast<ANM_DQ_PALETTE*>(at);
        // The command sits in the low byte, bit 8 tells that the mesh has extras, and the bone
        // count starts at bit 18. For 52 bones without extras the word is 0xD00073, with extras
        // 0xD00173.
        palette->spare0 = kPaletteCommand | (mesh->boneCount << 18) | (mesh->extraCount != 0 ? 1u << 8 : 0u);
        palette->scale = 1.0f;
        palette->spare1 = kPaletteEntryBytes;
        palette->joints = reinterpret_cast<ANM_DQ_JOINT*>(at + 16);
        // The pose past the sampled joints holds no rotation.
        alignas(16) static ANM_POSE pose;
        std::memset(&pose, 0, sizeof pose);
        // Every entry first becomes an identity rotation with a translation of w 1; the copy after
        // it then overwrites the sampled joints. In the other order the sampled pose would be
        // lost.
        for (uint32_t j = 0; j < ANM_POSE_MAX; ++j) pose.entry[j].rotation.w = 1.0f, pose.entry[j].translation.w = 1.0f;
        std::memcpy(pose.entry, jointTransforms, sizeof jointCopy);
        Anm_BuildDualQuatPalette(palette, mesh, &rootPosition, &pose, &rootRotation, scale);
        ++paletteDraws;
        // The node cannot be null here, since the mesh was read from it. This draws the mesh
        // directly, so an override of DrawInstance is not reached on this path.
        Actor_DrawSkinned(mesh, reinterpret_cast<const MATRIX_FORMAT*>(palette), node, node->morphWeights, 0);
        break;
      }
    }
    DrawInstance(main);
    break;
  }
  case ACTOR_PASS_END:
    // rootMatrices keeps its old value, but nothing reads it until the next set-pose, because a
    // null world pointer stops DrawPass at the top.
    worldMatrices = nullptr;
    jointTransforms = nullptr;
    break;
  default:
    break;
  }
}

void ActorOldschool_SetPose(MODEL_ACTOR_OLDSCHOOL* actor, MATRIX4* world, const MATRIX4* root,
                            const ANM_POSE_ENTRY* joints, const VECTOR4* rootPosition, const QUATERNION* rootRotation)
{
  if (actor == nullptr || !actor->HasModel()) return;
  actor->worldMatrices = world;
  actor->rootMatrices = root;
  KeepPoseExtras(joints, rootPosition, rootRotation, &actor->rootPosition, &actor->rootRotation, actor->jointCopy,
                 &actor->jointTransforms);
}

// ---- MODEL_PROP ----

MODEL_PROP::MODEL_PROP(MODEL_INSTANCE* model, uint32_t baseSize) : MODEL(baseSize), instance(model)
{
  if (instance != nullptr) Measure(instance, nullptr);
}

void MODEL_PROP::DrawPass(int32_t pass)
{
  // The end pass clears hasMatrix, so a prop must be given its matrix anew for each frame in which
  // it is to show.
  if (instance == nullptr || !hasMatrix) return;
  switch (pass) {
  case ACTOR_PASS_PREPARE:
    // The node is pointed at the matrix inside the prop and is not pointed back afterwards, so the
    // prop must stay at its address while the node is in use.
    if (SCENE_NODE* node = FirstNode(instance)) node->boneMatrices = &matrix;
    break;
  case ACTOR_PASS_REFLECTION:
  case ACTOR_PASS_MAIN:
    // Both passes draw the same instance, so each one selects its own technique first; otherwise
    // the choice of the pass before would carry over.
    if (pass == ACTOR_PASS_REFLECTION)
      Actor_PrepareReflectionMaterials(this, instance);
    else
      Actor_PrepareMainMaterials(this, instance);
    ArenaLight_SetModelColor(RootPosition(&matrix));
    Actor_DrawInstance(instance);
    break;
  case ACTOR_PASS_END:
    hasMatrix = 0;
    break;
  default:
    break;
  }
}

// The matrix is copied, so the caller's may go away at once, unlike the matrices given to the
// actors.
void Prop_SetMatrix(MODEL_PROP* prop, const MATRIX4* matrix)
{
  if (prop == nullptr || prop->instance == nullptr || matrix == nullptr) return;
  prop->matrix = *matrix;
  prop->hasMatrix = 1;
}

// ---- Free functions ----

void* Actor_Alloc(uint32_t size, int32_t high, uint32_t alignment, const char16_t* file, int32_t line)
{
  return Main_GetGameHeap()->Alloc(size, alignment, high ? HEAP_MODE_HIGH : HEAP_MODE_DEFAULT, file, line);
}

void Actor_Free(void* block)
{
  if (block != nullptr) Main_GetGameHeap()->Free(block, u"modelactor.cpp", __LINE__);
}

// The cursor is aligned to the clone, moved by its size, then aligned to the actor. From offset
// 200 with clone alignment 16, size 100 and actor alignment 32 it goes 208, 308, 320. With a null
// instance only the last rounding happens.
MODEL_INSTANCE* Actor_CloneInstance(MODEL_INSTANCE* instance, uint32_t actorAlignment, uint8_t** cursor)
{
  MODEL_INSTANCE* clone = nullptr;
  uint32_t size = 0, align = 0;
  if (instance != nullptr && Model_GetInstanceSize(instance, ACTOR_CLONE_FLAGS, &size, &align, nullptr, nullptr)) {
    if (align < 4) align = 4;
    *cursor = AlignUp(*cursor, align);
    clone = Model_Instantiate(instance, ACTOR_CLONE_FLAGS, *cursor, nullptr, nullptr);
    *cursor += size;
  }
  *cursor = AlignUp(*cursor, actorAlignment);
  return clone;
}

void Actor_MarkNodes(MODEL_INSTANCE* instance, uint32_t bits)
{
  if (instance == nullptr || instance->nodes == nullptr) return;
  // The bits are added to the flags a node already has, and ACTOR_NODE_MARK goes in whatever the
  // caller asks for.
  for (uint32_t i = 0; i < instance->nodeCount; ++i) instance->nodes[i].flags |= bits | ACTOR_NODE_MARK;
}

uint32_t Actor_MaterialCount(const MODEL_INSTANCE* instance)
{
  return instance != nullptr && instance->materials != nullptr ? instance->materialCount : 0;
}

// An index past the end and an instance without materials both give null, because the count is 0
// in the second case.
MATERIAL* Actor_MaterialAt(MODEL_INSTANCE* instance, uint32_t i)
{
  return i < Actor_MaterialCount(instance) ? static_cast<MATERIAL*>(Model_GetMaterialAt(instance, i)) : nullptr;
}

// Each material goes through the actor's virtual method, so a derived class can choose another
// technique without changing the passes.
void Actor_PrepareReflectionMaterials(MODEL* actor, MODEL_INSTANCE* instance)
{
  for (uint32_t i = 0; i < Actor_MaterialCount(instance); ++i)
    if (MATERIAL* m = Actor_MaterialAt(instance, i)) actor->PrepareReflectionMaterial(m);
}

void Actor_PrepareMainMaterials(MODEL* actor, MODEL_INSTANCE* instance)
{
  for (uint32_t i = 0; i < Actor_MaterialCount(instance); ++i)
    if (MATERIAL* m = Actor_MaterialAt(instance, i)) actor->PrepareMainMaterial(m);
}

void Actor_DrawInstance(MODEL_INSTANCE* instance)
{
  if (instance == nullptr) return;
  Model_Draw(instance);
  // Its blur amount, while the frame's depth of field runs.
  DepthOfField_DrawModel(instance);
}

void Actor_DrawNode(SCENE_NODE* node)
{
  if (node == nullptr) return;
  SceneNode_Draw(node);
  DepthOfField_DrawNode(node);
}

void Actor_DrawSkinned(SKELETON* mesh, const MATRIX_FORMAT* command, SCENE_NODE* node, const float* weights, uint32_t mode)
{
  Skeleton_DrawWithMaterials(mesh, command, node->materials, weights, mode);
  DepthOfField_DrawModelMesh(mesh, command, node);
}

// The clones are unbound but not freed: they were instantiated in memory reached through the
// caller's cursor, which is not this function's to give back.
void Actor_ReleaseClones(int32_t ownsClones, MODEL_INSTANCE* main, MODEL_INSTANCE* reflection)
{
  if (!ownsClones || main == nullptr) return;
  Model_Unbind(main, nullptr);
  if (reflection != nullptr) Model_Unbind(reflection, nullptr);
}

void Actor_DrawReflection(MODEL* actor, MODEL_INSTANCE* main, MODEL_INSTANCE* reflection, const MATRIX4* world,
                          NEW_MATHNODE_COMPUTER_INTERFACE* rig)
{
  ArenaLight_SetModelColor(RootPosition(world));
  if (reflection != nullptr) {
    Actor_DrawPosed(actor, reflection, world);
    return;
  }
  // This leaves the main model's materials in the reflection technique. The main pass has to
  // select technique 0 again before it draws them.
  Actor_PrepareReflectionMaterials(actor, main);
  // The reflection pass comes before the main one, so the bones must be evaluated here; the main
  // pass's own Run then finds the work done.
  rig->Run();
  Holder_RestUnwrittenBones(main);
  actor->DrawInstance(main);
}

void Actor_DrawPosed(MODEL* actor, MODEL_INSTANCE* instance, const MATRIX4* world)
{
  SCENE_NODE* node = FirstNode(instance);
  if (node == nullptr) return;
  // The own pointer is saved first because the caller's matrices are lent for this one draw only.
  // The const is cast away just to fit the node's field.
  MATRIX4* own = node->boneMatrices;
  node->boneMatrices = const_cast<MATRIX4*>(world);
  actor->DrawInstance(instance);
  node->boneMatrices = own;
}

// Scales the three axis rows and leaves row 3 alone, so the actor changes size without moving from
// its place.
void Actor_ScaleRoot(MATRIX4* matrix, float scale)
{
  if (matrix == nullptr) return;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) matrix->m[r][c] *= scale;
}

float Actor_PrepareRigPose(const MATRIX4* world, MATRIX4* pose)
{
  const float s = Math_MatCopyUnscaled(&world[0], &pose[0]);
  // Starts at 1 because entry 0 was just written whole from the world root. The caller's array
  // must hold ACTOR_SAMPLED_JOINTS matrices.
  for (int32_t j = 1; j < ACTOR_SAMPLED_JOINTS; ++j) pose[j].m[3][3] = 1.0f;
  return s;
}

// The first form present wins: compiled data, then the model form, then the plain one. A program
// with none of them leaves the holder unbound.
void Actor_BindRig(NEW_MATHNODE_COMPUTER_INTERFACE* holder, MODEL_INSTANCE* model, const RIG_PROGRAM* rig)
{
  if (holder == nullptr || model == nullptr || rig == nullptr) return;
  if (rig->data != nullptr) {
    RigEval_Bind(holder, model, rig);
  } else if (rig->modelForm != nullptr) {
    holder->BindModelForm(model, rig->modelForm, RIG_SOURCE_JOINTS);
  } else if (rig->plain != nullptr) {
    holder->BindPlainForm(model, rig->plain, RIG_SOURCE_JOINTS);
  }
}

float Actor_RowLength(const MATRIX4* m, int32_t row)
{
  // The w is set to 0 so that the four-part length covers x, y and z only: a row of 3, 4, 0 gives
  // 5 whatever its fourth value is.
  const VECTOR4 v{m->m[row][0], m->m[row][1], m->m[row][2], 0.0f};
  return Math_Vec4Length(&v);
}

// ---- Shared skeleton and matrix table ----

SKELETON* HumanSkeleton_Acquire()
{
  // The count rises on every call, found or not, so each acquire needs its release. The lookup is
  // repeated while the skeleton is still null, so a model loaded after the first acquire is picked
  // up by a later one.
  if (g_human.references++ == 0 || g_human.skeleton == nullptr) {
    auto* model = static_cast<MODEL_INSTANCE*>(Actor_FindModel(0, HUMAN_SKELETON_MODEL));
    g_human.skeleton = model != nullptr ? Model_GetSkeleton(model) : nullptr;
  }
  return g_human.skeleton;
}

void HumanSkeleton_Release()
{
  // Extra releases are ignored and the count never goes below zero. After two acquires, the first
  // release leaves the count at 1 and the pointer in place; the second clears it.
  if (g_human.references <= 0) return;
  if (--g_human.references == 0) g_human.skeleton = nullptr;
}

SKELETON* HumanSkeleton_AcquireAndResetMatrices()
{
  SKELETON* s = HumanSkeleton_Acquire();
  // The whole table is rewritten on each call, also when others already hold the skeleton, so
  // matrices left in it by earlier work are lost.
  for (MATRIX4& m : g_matrixTable) m = Identity();
  return s;
}

int32_t HumanSkeleton_GetRefCount() { return g_human.references; }

SKELETON* HumanSkeleton_Get() { return g_human.skeleton; }

MATRIX4* Actor_GetMatrixTable() { return g_matrixTable; }

void Model_ComputeJointMatrices(const MATRIX4* root, const MATRIX4* local, MATRIX4* world)
{
  if (local == nullptr || world == nullptr) return;
  const MATRIX4 identity = Identity();
  const MATRIX4* r = root != nullptr ? root : &identity;
  // The skeleton is used as it stands and is not acquired here, so a caller who wants the parent
  // chain must hold it already.
  if (g_human.skeleton != nullptr) {
    Skeleton_ComputeMatrices(g_human.skeleton, world, local, r);
    return;
  }
  alignas(16) MATRIX4 a, b;
  for (int32_t i = 0; i < ACTOR_JOINTS; ++i) {
    // Working from local copies lets world be the same array as local on this path. No parent is
    // applied: each of the ACTOR_JOINTS matrices is multiplied by the root alone.
    a = local[i];
    b = *r;
    Math_MatMultiply(&world[i], &a, &b);
  }
}

// ---- Family blocks ----

int32_t ActorFamily_Alloc(const MODEL* prototype, int32_t count, int32_t withPointers, ACTOR_FAMILY_BLOCK* out)
{
  *out = ACTOR_FAMILY_BLOCK{};
  // The output was cleared just above, so each failing return leaves null pointers and a stride of
  // 0.
  if (prototype == nullptr || count < 1) return 0;
  const uint32_t align = prototype->alignment < ACTOR_ALIGNMENT ? ACTOR_ALIGNMENT : prototype->alignment;
  // The distance between copies: a total of 1000 at alignment 16 gives 1008, so five copies take
  // 5040 bytes.
  const uint32_t stride = AlignUp(prototype->totalSize, align);
  const uint64_t pointers = withPointers ? AlignUp(4u * static_cast<uint32_t>(count), align) : 0u;
  // Summed in 64 bits so that a large count cannot wrap around and slip under the limit tested
  // next.
  const uint64_t total = pointers + static_cast<uint64_t>(stride) * static_cast<uint64_t>(count);
  if (total > 0x7FFFFFFFu) return 0;
  auto* block = static_cast<uint8_t*>(Actor_Alloc(static_cast<uint32_t>(total), 0, align, nullptr, 0));
  if (block == nullptr) return 0;
  out->block = block;
  out->pointers = withPointers ? reinterpret_cast<void**>(block) : nullptr;
  // Only the storage is handed out; the copies still have to be constructed at ActorFamily_At
  // addresses.
  out->first = block + pointers;
  out->stride = stride;
  return 1;
}

// ---- Customizers ----

TEXTURE_RECORD* ACTOR_TEXTURE_MAPPING::ResolveTexture(uintptr_t) { return resolve != nullptr ? resolve(name) : nullptr; }

MATERIAL* ACTOR_MATERIAL_SETUP::FindFirstMaterial(MODEL_INSTANCE* instance, uintptr_t)
{
  for (uint32_t i = 0; i < Actor_MaterialCount(instance); ++i) {
    MATERIAL* m = Actor_MaterialAt(instance, i);
    if (m != nullptr && m->nameHash == materialHash) return m;
  }
  return nullptr;
}

// Ends the visit after the first match, so a second material with the same name hash is left
// untouched.
MATERIAL* ACTOR_MATERIAL_SETUP::FindNextMaterial(MODEL_INSTANCE*, MATERIAL*, uintptr_t) { return nullptr; }

void ACTOR_MATERIAL_SETUP::ApplyMaterial(MATERIAL* material, uintptr_t user)
{
  // The user word travels through the binder to each mapping's ResolveTexture. The order matters:
  // textures first, then the arena's tweaks, and the extra function last, so it has the final word
  // on the material.
  TextureBinder_BindOwned(&mappings, material, static_cast<intptr_t>(user));
  if (tweaks) Arena_ApplyMaterialTweaks(material);
  if (extraFunction != nullptr) extraFunction(material);
}

// ---- Shared helpers ----

void* Actor_FindModel(NAME_HASH package, NAME_HASH name)
{
  return Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, name, ACTOR_MODEL_TYPE, nullptr, 0});
}

TEXTURE_RECORD* Actor_FindTexture(NAME_HASH package, NAME_HASH name)
{
  auto* t = static_cast<TEXTURE_RECORD*>(Resource_Query(
      Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, name, ACTOR_TEXTURE_TYPE, nullptr, 0}));
  // An unbound texture is reported as missing, so callers have a single null case to handle.
  return t != nullptr && (t->flags & TEXFLAG_UNBOUND) == 0 ? t : nullptr;
}

// A partial Fisher-Yates shuffle: once step i is done, entry i is final, so a small `last` picks
// that many entries at random. With n 5, a draw of 7 at step 0 gives j = 0 + 7 % 5 = 2; the same
// draw at step 1 gives j = 1 + 7 % 4 = 4.
void Actor_Shuffle(int32_t* items, int32_t n, int32_t last, int32_t low32)
{
  // The test against n keeps n - i at 1 or more, so the remainder never divides by zero. Every
  // step takes one draw from the shared generator, even the last one, which can only swap an entry
  // with itself when i is n - 1.
  for (int32_t i = 0; i < last && i < n; ++i) {
    const uint64_t r = Rand_GlobalNext64();
    const uint64_t draw = low32 ? (r & 0xFFFFFFFFu) : r;
    const int32_t j = i + static_cast<int32_t>(draw % static_cast<uint64_t>(n - i));
    const int32_t t = items[i];
    items[i] = items[j];
    items[j] = t;
  }
}
