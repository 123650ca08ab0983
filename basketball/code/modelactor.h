// The model actors: every animated person beside the court (and a few posed props) is an object of
// this class tree. An actor does not animate itself: each frame the court-actor code hands it a
// pose (set-pose), and the scene draw calls its family's draw pass with the four pass codes in
// order. A family is built as one prototype over the loaded models, measured, then cloned N times
// into one game-heap block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "basketball/code/ai/texturebinder.h"
#include "common/code/animation/anmsample.h"
#include "common/code/animation/righolder.h"
#include "core/hash.h"
#include "core/maths.h"

struct MATERIAL;
struct MODEL_INSTANCE;
struct RIG_PROGRAM;
struct SCENE_NODE;
struct SKELETON;
struct TEXTURE_RECORD;

enum : int32_t {
  ACTOR_PASS_PREPARE = 0,     // arm the rig with this frame's pose
  ACTOR_PASS_REFLECTION = 1,  // draw into the floor-reflection scene
  ACTOR_PASS_MAIN = 2,        // floor shadow, cull, tint, draw
  ACTOR_PASS_END = 3,         // forget the pose
  ACTOR_JOINTS = 23,          // local and world joint matrices a court actor keeps
  ACTOR_SAMPLED_JOINTS = 21,  // joints the animation samples
  ACTOR_MATRIX_TABLE = 20,    // matrices of the shared actor matrix table
};

enum : uint32_t {
  ACTOR_ALIGNMENT = 16,
  ACTOR_DESTROY_FREE = 1,  // Destroy: give the storage back to the game heap
  // What a private clone copies: materials, bone matrices and morph weights.
  ACTOR_CLONE_FLAGS = 0x7,
  ACTOR_NODE_MARK = 4,       // set on every node of an actor's main instance
  ACTOR_NODE_WIDE_CULL = 8,  // the view test widens the node's bound by twice its radius
};

inline constexpr NAME_HASH ACTOR_MODEL_TYPE = 0xE26C9B5Du;
inline constexpr NAME_HASH ACTOR_TEXTURE_TYPE = 0x5C369069u;
inline constexpr NAME_HASH HUMAN_SKELETON_MODEL = 0x15A97EF4u;
inline constexpr NAME_HASH ACTOR_REFLECTION_TECHNIQUE = 0x7F921A62u;
inline constexpr NAME_HASH ACTOR_SAMPLER_COLOR = 0x65347CF4u;      // "ColorSampler"
inline constexpr NAME_HASH ACTOR_SAMPLER_NORMAL = 0x6096ED02u;     // "NormalSampler"
inline constexpr NAME_HASH ACTOR_SAMPLER_SPECULAR = 0x33CF711Au;   // "SpecularSampler"
inline constexpr NAME_HASH ACTOR_SAMPLER_OCCLUSION = 0xF7BDAC0Bu;  // "OcclusionSampler"
inline constexpr NAME_HASH ACTOR_SAMPLER_REFLECTION = 0x6B7BCFB6u;  // the reflection models' one sampler

// ---- The class tree ----

class MODEL {
 public:
  explicit MODEL(uint32_t baseSize) : totalSize(baseSize), alignment(ACTOR_ALIGNMENT) {}
  virtual ~MODEL() = default;
  MODEL(const MODEL&) = delete;
  MODEL& operator=(const MODEL&) = delete;

  // Runs the destructor; with ACTOR_DESTROY_FREE the storage goes back to the game heap (never for
  // a copy inside a family block).
  void Destroy(uint32_t flags);
  virtual void PrepareReflectionMaterial(MATERIAL* material);
  virtual void PrepareMainMaterial(MATERIAL* material);
  virtual void DrawPass(int32_t pass) = 0;
  virtual void DrawInstance(MODEL_INSTANCE* instance);
  virtual void DrawNode(SCENE_NODE* node);

  uint32_t totalSize;  // one copy: the object and its private clones, aligned
  uint32_t alignment;

 protected:
  // Size and alignment grown by the clones of each instance given (null ones skipped).
  void Measure(MODEL_INSTANCE* first, MODEL_INSTANCE* second);
};

class MODEL_ACTOR : public MODEL {
 public:
  using MODEL::MODEL;
  virtual int32_t HasModel() = 0;
};

class MODEL_ACTOR_SIMPLE : public MODEL_ACTOR {
 public:
  // A prototype over the loaded models (reflection may be null); a copy of one, its clones placed
  // from the cursor on.
  MODEL_ACTOR_SIMPLE(MODEL_INSTANCE* main, MODEL_INSTANCE* reflection, uint32_t baseSize, const RIG_PROGRAM* rig);
  MODEL_ACTOR_SIMPLE(const MODEL_ACTOR_SIMPLE* prototype, uint8_t** cursor, const RIG_PROGRAM* rig);
  ~MODEL_ACTOR_SIMPLE() override;
  void DrawPass(int32_t pass) override;
  int32_t HasModel() override;

  MODEL_INSTANCE* main = nullptr;
  MODEL_INSTANCE* reflection = nullptr;
  RIG_HOLDER_STORAGE rig;
  int32_t shadowKind = 0;
  MATRIX4* poseMatrices = nullptr;   // the caller's local joints; pass 0 writes the unscaled root
  const MATRIX4* worldMatrices = nullptr;
  VECTOR4 rootPosition{0, 0, 0, 1};
  QUATERNION rootRotation{};
  ANM_POSE_ENTRY* jointTransforms = nullptr;
  int32_t ownsClones = 0;
  ANM_POSE_ENTRY jointCopy[ACTOR_SAMPLED_JOINTS];
};

class MODEL_ACTOR_OLDSCHOOL : public MODEL_ACTOR {
 public:
  MODEL_ACTOR_OLDSCHOOL(MODEL_INSTANCE* main, MODEL_INSTANCE* reflection, uint32_t baseSize);
  MODEL_ACTOR_OLDSCHOOL(const MODEL_ACTOR_OLDSCHOOL* prototype, uint8_t** cursor);
  ~MODEL_ACTOR_OLDSCHOOL() override;
  void DrawPass(int32_t pass) override;
  int32_t HasModel() override;

  MODEL_INSTANCE* main = nullptr;
  MODEL_INSTANCE* reflection = nullptr;
  int32_t shadowKind = 0;
  MATRIX4* worldMatrices = nullptr;      // the skinning matrices of the main instance
  const MATRIX4* rootMatrices = nullptr;  // row 0's length is the actor's scale
  VECTOR4 rootPosition{0, 0, 0, 1};
  QUATERNION rootRotation{};
  ANM_POSE_ENTRY* jointTransforms = nullptr;
  int32_t ownsClones = 0;
  ANM_POSE_ENTRY jointCopy[ACTOR_SAMPLED_JOINTS];
  uint32_t paletteDraws = 0;  // draws made through the dual-quaternion path
};

class MODEL_PROP : public MODEL {
 public:
  MODEL_PROP(MODEL_INSTANCE* instance, uint32_t baseSize);
  ~MODEL_PROP() override = default;
  void DrawPass(int32_t pass) override;

  int32_t ownsClones = 0;
  MODEL_INSTANCE* instance = nullptr;
  int32_t hasMatrix = 0;
  MATRIX4 matrix{};
};

void ActorSimple_SetPose(MODEL_ACTOR_SIMPLE* actor, MATRIX4* pose, const MATRIX4* world,
                         const ANM_POSE_ENTRY* joints, const VECTOR4* rootPosition, const QUATERNION* rootRotation);
void ActorOldschool_SetPose(MODEL_ACTOR_OLDSCHOOL* actor, MATRIX4* world, const MATRIX4* root,
                            const ANM_POSE_ENTRY* joints, const VECTOR4* rootPosition, const QUATERNION* rootRotation);
void Prop_SetMatrix(MODEL_PROP* prop, const MATRIX4* matrix);

// ---- Free functions of the tree ----

// The game heap, mode 3 (high) when the flag is set, else its default.
void* Actor_Alloc(uint32_t size, int32_t high, uint32_t alignment, const char16_t* file, int32_t line);
void Actor_Free(void* block);
// The instance cloned at the cursor (aligned to the clone's alignment), the cursor moved past it
// and then up to the actor's alignment. Null without an instance.
MODEL_INSTANCE* Actor_CloneInstance(MODEL_INSTANCE* instance, uint32_t actorAlignment, uint8_t** cursor);
void Actor_MarkNodes(MODEL_INSTANCE* instance, uint32_t bits);
void Actor_PrepareReflectionMaterials(MODEL* actor, MODEL_INSTANCE* instance);
void Actor_PrepareMainMaterials(MODEL* actor, MODEL_INSTANCE* instance);
void Actor_DrawInstance(MODEL_INSTANCE* instance);
void Actor_DrawNode(SCENE_NODE* node);
void Actor_ScaleRoot(MATRIX4* matrix, float scale);
// Pass 0 of a rigged actor: the first pose matrix becomes the first world matrix without its size
// (returned; the holder's run puts it back), and every local joint's translation row is a place
// (w 1), as a sampled pose entry gives it (the sampled joints only: a court actor lends no more). A pose entry the sampler cleared (a clip with fewer
// entries than the skeleton) leaves w 0 there, and the rig's chains would then drop the root's
// place: the limbs would be drawn at the court's centre.
float Actor_PrepareRigPose(const MATRIX4* world, MATRIX4* pose);
// Binds the holder to the model: compiled rigs through their checks, bare evaluators as given.
void Actor_BindRig(NEW_MATHNODE_COMPUTER_INTERFACE* holder, MODEL_INSTANCE* model, const RIG_PROGRAM* rig);
// A copy's two clones given back (main first); nothing for a prototype, which holds the loaded models.
void Actor_ReleaseClones(int32_t ownsClones, MODEL_INSTANCE* main, MODEL_INSTANCE* reflection);
// The floor-reflection pass of a rigged actor: the reflection model posed by the world matrices, or
// without one the main model in its reflection technique after the rig has run.
void Actor_DrawReflection(MODEL* actor, MODEL_INSTANCE* main, MODEL_INSTANCE* reflection, const MATRIX4* world,
                          NEW_MATHNODE_COMPUTER_INTERFACE* rig);
// The first scene node's joint matrices, pointed at the caller's for one draw and put back.
void Actor_DrawPosed(MODEL* actor, MODEL_INSTANCE* instance, const MATRIX4* world);
// The mesh draws paired with the floor-shadow catcher's draw of the same mesh.
struct MATRIX_FORMAT;
void Actor_DrawSkinned(SKELETON* mesh, const MATRIX_FORMAT* command, SCENE_NODE* node, const float* weights,
                       uint32_t mode);

// ---- The shared human skeleton and matrix table ----
SKELETON* HumanSkeleton_Acquire();
void HumanSkeleton_Release();
SKELETON* HumanSkeleton_AcquireAndResetMatrices();
int32_t HumanSkeleton_GetRefCount();
SKELETON* HumanSkeleton_Get();  // null unless acquired and found
MATRIX4* Actor_GetMatrixTable();
// Local matrices to world ones over the shared skeleton: each bone's local matrix with its offset
// added, times its parent's world matrix (the root matrix for a root bone). Without a skeleton the
// world matrices are the local ones times the root.
void Model_ComputeJointMatrices(const MATRIX4* root, const MATRIX4* local, MATRIX4* world);

// ---- Family blocks ----
// One block for N copies of a prototype: the pointer array (padded to the alignment) then the
// copies at the prototype's stride. Null for N < 1 or when the heap cannot give it.
struct ACTOR_FAMILY_BLOCK {
  uint8_t* block = nullptr;
  void** pointers = nullptr;
  uint8_t* first = nullptr;
  uint32_t stride = 0;
};
int32_t ActorFamily_Alloc(const MODEL* prototype, int32_t count, int32_t withPointers, ACTOR_FAMILY_BLOCK* out);
// The address of copy i.
inline uint8_t* ActorFamily_At(const ACTOR_FAMILY_BLOCK* f, int32_t i) { return f->first + f->stride * uint32_t(i); }

// ---- Customizers ----

// A texture mapping is a texture binder whose texture is resolved by the user word, and a material
// set-up is a visitor over a model instance's materials (the user word as its second argument):
// the customizer sets run as visitor lists, a set-up binds its mappings as an owned binder list.
class CUSTOMIZER_TEXTURE_MAPPING : public TEXTURE_BINDER {
 public:
  explicit CUSTOMIZER_TEXTURE_MAPPING(NAME_HASH sampler) : TEXTURE_BINDER(sampler) {}
  virtual TEXTURE_RECORD* ResolveTexture(uintptr_t user) = 0;
  TEXTURE_RECORD* Select(intptr_t argument) final { return ResolveTexture(static_cast<uintptr_t>(argument)); }
};

class CUSTOMIZER_MATERIAL_SETUP : public VISITOR {
 public:
  explicit CUSTOMIZER_MATERIAL_SETUP(TEXTURE_BINDER* const* table) : mappings{table} {}
  virtual MATERIAL* FindFirstMaterial(MODEL_INSTANCE* instance, uintptr_t user) = 0;
  virtual MATERIAL* FindNextMaterial(MODEL_INSTANCE* instance, MATERIAL* material, uintptr_t user) = 0;
  virtual void ApplyMaterial(MATERIAL* material, uintptr_t user) = 0;
  void* First(void* instance, void* user) final
  {
    return FindFirstMaterial(static_cast<MODEL_INSTANCE*>(instance), reinterpret_cast<uintptr_t>(user));
  }
  void Visit(void* material, void* user) final { ApplyMaterial(static_cast<MATERIAL*>(material), reinterpret_cast<uintptr_t>(user)); }
  void* Next(void* instance, void* material, void* user) final
  {
    return FindNextMaterial(static_cast<MODEL_INSTANCE*>(instance), static_cast<MATERIAL*>(material), reinterpret_cast<uintptr_t>(user));
  }
  TEXTURE_BINDER_OWNER mappings;  // a null-terminated list
};

// A mapping resolving a named texture through a resolver, and a set-up of one material found by
// name hash that binds its mappings and then calls its extra function: the bases of the families'
// customizers, which fix the resolver and whether the arena's tweaks go in.
typedef TEXTURE_RECORD* (*ACTOR_TEXTURE_RESOLVER)(const char16_t* name);
class ACTOR_TEXTURE_MAPPING : public CUSTOMIZER_TEXTURE_MAPPING {
 public:
  ACTOR_TEXTURE_MAPPING(NAME_HASH sampler, const char16_t* texture, ACTOR_TEXTURE_RESOLVER resolver)
      : CUSTOMIZER_TEXTURE_MAPPING(sampler), name(texture), resolve(resolver) {}
  TEXTURE_RECORD* ResolveTexture(uintptr_t user) override;
  const char16_t* name;
  ACTOR_TEXTURE_RESOLVER resolve;
};
typedef void (*ACTOR_MATERIAL_EXTRA)(MATERIAL* material);
class ACTOR_MATERIAL_SETUP : public CUSTOMIZER_MATERIAL_SETUP {
 public:
  ACTOR_MATERIAL_SETUP(TEXTURE_BINDER* const* table, NAME_HASH material, int32_t arenaTweaks,
                       ACTOR_MATERIAL_EXTRA extra)
      : CUSTOMIZER_MATERIAL_SETUP(table), materialHash(material), tweaks(arenaTweaks), extraFunction(extra) {}
  MATERIAL* FindFirstMaterial(MODEL_INSTANCE* instance, uintptr_t user) override;
  MATERIAL* FindNextMaterial(MODEL_INSTANCE* instance, MATERIAL* material, uintptr_t user) override;
  void ApplyMaterial(MATERIAL* material, uintptr_t user) override;
  NAME_HASH materialHash;
  int32_t tweaks;  // 1: the arena's material tweaks go in after the textures
  ACTOR_MATERIAL_EXTRA extraFunction;
};

// ---- Shared helpers of the families ----
void* Actor_FindModel(NAME_HASH package, NAME_HASH name);
// A texture of the package (0: any), null when missing or not bound to a device.
TEXTURE_RECORD* Actor_FindTexture(NAME_HASH package, NAME_HASH name);
// The material at index i of the instance, null past the end.
MATERIAL* Actor_MaterialAt(MODEL_INSTANCE* instance, uint32_t i);
uint32_t Actor_MaterialCount(const MODEL_INSTANCE* instance);
// For i from 0 below `last`, swap entry i with entry i + (draw mod (n - i)); the draw is the shared
// generator's next 64 bits, or their low 32 bits.
void Actor_Shuffle(int32_t* items, int32_t n, int32_t last, int32_t low32);
// The length of the x, y, z part of a matrix row.
float Actor_RowLength(const MATRIX4* m, int32_t row);
