// Model instances: a loaded scene resource (SCNE, and fonts, FONT2, stored the same way) bound
// in place, and per-actor instances made from it that share what they do not animate.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"
#include "zqresource/resource.h"

struct SCENE_ANIM_CHANNEL;
struct MATERIAL;
struct SCENE_NODE;
struct SKELETON;
struct PROPERTY_TABLE;
struct TEXTURE_RECORD;

enum : uint32_t {
  MODEL_LOOP = 0x1,
  MODEL_WRAPPED = 0x2,
  MODEL_HAS_MOVIES = 0x20000000u,
  MODEL_HAS_CONTROLLERS = 0x40000000u,
  MODEL_STATE_INSTANCE = 0x1,
  MODEL_STATE_OWNS_MESHES = 0x2,
  // Instance flags: what an instance copies.
  INSTANCE_MATERIALS = 0x1,
  INSTANCE_BONE_MATRICES = 0x2,
  INSTANCE_MORPH_WEIGHTS = 0x4,
  INSTANCE_CHANNELS = 0x8,
  INSTANCE_MESHES = 0x10,
  INSTANCE_RIG_DRIVERS = 0x20,
};

enum : uint32_t {
  MODEL_TEXTURE_BYTES = 240,
  MODEL_EFFECT_BYTES = 48,
  MODEL_LEGACY_MATERIAL_BYTES = 240,
  MODEL_MATERIAL_BYTES = 40,
  MODEL_TEXT_FIELD_BYTES = 144,
  MODEL_CONTROLLER_BYTES = 100,
  MODEL_MOVIE_BYTES = 5776,
  MODEL_RIG_HEADER_BYTES = 64,
};

// A camera or a light.
struct MODEL_CAMERA {
  MATRIX4 matrix;  // rows: right, up, forward (DIRECTION), position (POSITION)
  const char16_t* name;
  NAME_HASH nameHash;
  uint32_t spare0[2];
  PROPERTY_TABLE* properties;
  uint32_t spare1[3];
  union {
    uint32_t lightType;  // 1 = directional
    float focalLength;
  };
  float intensity;
  uint32_t colour;
  uint32_t spare2;
};
static_assert(sizeof(MODEL_CAMERA) == 112);
static_assert(offsetof(MODEL_CAMERA, name) == 0x40);
static_assert(offsetof(MODEL_CAMERA, properties) == 0x50);
static_assert(offsetof(MODEL_CAMERA, focalLength) == 0x60);

struct MODEL_INSTANCE {
  const char16_t* name;
  NAME_HASH nameHash;
  float time;
  float startTime;
  float endTime;
  uint32_t flags;
  uint32_t channelCount;
  SCENE_ANIM_CHANNEL* channels;
  uint32_t textureCount;
  TEXTURE_RECORD* textures;
  uint32_t effectCount;
  uint8_t* effects;
  uint32_t materialCount;
  uint8_t* legacyMaterials;  // used when materials is null
  uint8_t* materials;
  uint32_t nodeCount;
  SCENE_NODE* nodes;
  uint32_t meshCount;
  SKELETON* meshes;
  uint32_t textFieldCount;
  uint8_t* textFields;
  uint8_t* rigDrivers;
  PROPERTY_TABLE* properties;
  uint32_t cameraCount;
  MODEL_CAMERA* cameras;
  uint32_t lightCount;
  MODEL_CAMERA* lights;
  uint32_t state;
  uint32_t instanceFlags;
  uint32_t instanceCount;
  MODEL_INSTANCE* root;
  MODEL_INSTANCE* source;
  MODEL_INSTANCE* ringNext;
  MODEL_INSTANCE* ringPrevious;
  uint32_t controllerCount;
  uint8_t* controllers;
  uint32_t movieCount;
  uint8_t* movies;
};
static_assert(sizeof(MODEL_INSTANCE) == 152);
static_assert(offsetof(MODEL_INSTANCE, channels) == 0x1C);
static_assert(offsetof(MODEL_INSTANCE, materials) == 0x38);
static_assert(offsetof(MODEL_INSTANCE, nodes) == 0x40);
static_assert(offsetof(MODEL_INSTANCE, meshes) == 0x48);
static_assert(offsetof(MODEL_INSTANCE, rigDrivers) == 0x54);
static_assert(offsetof(MODEL_INSTANCE, cameras) == 0x60);
static_assert(offsetof(MODEL_INSTANCE, state) == 0x6C);
static_assert(offsetof(MODEL_INSTANCE, ringPrevious) == 0x84);
static_assert(offsetof(MODEL_INSTANCE, movies) == 0x94);

// Work that belongs to other modules: effects and materials, text fields, material controllers
// and movies. Each hook may be null: the records are then only checked and left as stored.
typedef void* (*MODEL_RESOLVER)(void* user, uint32_t kind, uint32_t id, uint32_t sub);
struct MODEL_SUBSYSTEM_HOOKS {
  void (*bindEffect)(void* effect, void* graphics);
  void (*unbindEffect)(void* effect, void* graphics);
  void (*bindMaterial)(void* material);
  void (*unbindMaterial)(void* material);
  void (*resolveMaterial)(void* material, MODEL_RESOLVER resolver, void* user);
  void (*bindTextField)(void* field, MODEL_INSTANCE* model);
  void (*unbindTextField)(void* field);
  void (*bindController)(void* controller, MODEL_INSTANCE* model);
  void (*attachController)(MODEL_INSTANCE* model, void* controller);  // once the MATERIALs are resolved
  void (*unbindController)(void* controller);
  void (*bindMovie)(void* movie, MODEL_INSTANCE* model);
  void (*unbindMovie)(void* movie);
};
void Model_SetSubsystemHooks(const MODEL_SUBSYSTEM_HOOKS* hooks);
// The movie player's part: its bind and unbind become the movie hooks whenever the subsystem
// hooks are installed, and Model_Check asks its check about every movie record: 1 when sound,
// with where the record's definition lies and how many bytes of it are used (0 when none).
struct MODEL_MOVIE_HOOKS {
  void (*bind)(void* movie, MODEL_INSTANCE* model);
  void (*unbind)(void* movie);
  int32_t (*check)(const void* movie, uintptr_t sceneBegin, uintptr_t sceneEnd, uintptr_t* definition, uint32_t* used,
                   char* error, uint32_t errorSize);
};
void Model_SetMovieHooks(const MODEL_MOVIE_HOOKS* hooks);
// The module's start installs these: effects and materials bind, unbind and resolve through the
// material module, text fields and material controllers through theirs, movies through the
// movie player's hooks when it has given them (Model_SetMovieHooks).
void Model_InstallSubsystemHooks();

// Checks a stored scene (nothing is changed): every count and reference must stay inside the
// scene's `size` bytes, and data kept as offsets inside the graphics block's; effects and
// MATERIALs pass their own checks, legacy materials, text fields and material controllers refer
// only to records of the scene. 1 when sound; else 0 with the reason in `error`.
int32_t Model_Check(const MODEL_INSTANCE* model, uint32_t size, const uint8_t* graphics, uint32_t graphicsSize,
                    char* error, uint32_t errorSize);
// Records of a scene's block that its caller binds on its own (a font model's glyph tables), as
// offsets [begin, end) in the block. Model_CheckAround checks the scene as Model_Check does and
// the caller's records against it: a `written` one (rewritten when bound) may lie on no record
// of the scene nor on another written one, a `read` one on nothing that binding writes.
struct MODEL_BLOCK_SPAN {
  uint32_t begin, end;
};
struct MODEL_CALLER_RECORDS {
  const MODEL_BLOCK_SPAN* written;
  uint32_t writtenCount;
  const MODEL_BLOCK_SPAN* read;
  uint32_t readCount;
};
int32_t Model_CheckAround(const MODEL_INSTANCE* model, uint32_t size, const uint8_t* graphics, uint32_t graphicsSize,
                          const MODEL_CALLER_RECORDS* own, char* error, uint32_t errorSize);
// Binds a checked scene in place.
int32_t Model_Bind(MODEL_INSTANCE* model, void* graphics);
// Model_Check, then Model_Bind; a refused scene is reported as a warning and left as stored.
int32_t Model_BindChecked(MODEL_INSTANCE* model, uint32_t size, void* graphics, uint32_t graphicsSize,
                          const MODEL_CALLER_RECORDS* own = nullptr);
void Model_Unbind(MODEL_INSTANCE* model, void* graphics);

// The scene and font handlers: the resource's DRAM block is the model, its VRAM block the graphics data.
class MODEL_SCENE_HANDLER : public ZQRESOURCEHANDLER {
public:
  explicit MODEL_SCENE_HANDLER(NAME_HASH type = RESOURCE_TYPE_SCNE) : ZQRESOURCEHANDLER(type) {}
  int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
  int32_t Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

// Fills the model slot of the library's start (Lib_SetModuleHooks) with Model_Init and
// Model_Shutdown; the module's start registers the scene and font handlers with the engine's
// resource registry and its stop removes them.
void Model_InstallModule();
// The start and stop that slot runs, for a caller that starts the graphics modules itself.
void Model_StartModule();
void Model_StopModule();
// Meshes draw each run of subsets through its MATERIAL's passes (Material_Apply); the module's
// start installs this.
void Model_InstallMaterialHooks();
void Model_RegisterHandlers(ZQRESOURCE_GLOBAL* global);
void Model_UnregisterHandlers();
// Scenes and fonts the scene handlers bound and have not unbound yet, in every registry. An
// archive is to be unloaded while the handlers that bound it are listed; the module's stop
// warns when scenes are still bound or effects still listed.
int32_t Model_GetBoundSceneCount();

// ---- Time ----
int32_t Model_SetTime(MODEL_INSTANCE* model, float time);
int32_t Model_AdvanceTime(MODEL_INSTANCE* model, float dt);
// Every channel evaluated at the time (the model's time and the node matrices stay as they are).
int32_t Model_SetAnimTime(MODEL_INSTANCE* model, float time);
// Every node with a mesh and bone matrices turns its local matrices into world matrices.
void Model_UpdateSkins(MODEL_INSTANCE* model);
// Node matrices reset, channels evaluated at the current time, node matrices updated; 1 when the
// time lies in the model's range.
int32_t Model_Evaluate(MODEL_INSTANCE* model);
float Model_GetStartTime(const MODEL_INSTANCE* model);
float Model_GetEndTime(const MODEL_INSTANCE* model);
void Model_ResetNodeMatrices(MODEL_INSTANCE* model);
// Node matrices reset and every node moved by the transform (applied after its own), so that one
// model stands in several places a frame, drawn after each.
void Model_PlaceNodes(MODEL_INSTANCE* model, const MATRIX4* transform);
// 1 when some channel's target was not found (it keeps its old target).
int32_t Model_ResolveChannels(MODEL_INSTANCE* model, MODEL_INSTANCE* target);
int32_t Model_ChannelTargetsIn(const MODEL_INSTANCE* model, const void* address, uint32_t size);
void* Model_FindChannelTarget(MODEL_INSTANCE* model, NAME_HASH hash, uint32_t sub);

// ---- Drawing ----
int32_t Model_Draw(MODEL_INSTANCE* model);
// The latest frame tag of its meshes, effects, MATERIALs and textures (compared with
// wrap-around); 0 when none was ever drawn.
int32_t Model_GetLastFrameTag(const MODEL_INSTANCE* model);
// Whether the graphics pipeline may still read the model's device data, and the wait for it.
int32_t Model_IsInUse(const MODEL_INSTANCE* model);
void Model_WaitUnused(const MODEL_INSTANCE* model);

// ---- Cameras and lights ----
struct CAMERA_VIEW;
// The view takes the named camera's axes and the field of view of its focal length; 1 also when
// no camera has that name (nothing to do), 0 without model or view.
int32_t Model_ApplyCamera(MODEL_INSTANCE* model, const char16_t* cameraName, CAMERA_VIEW* view);
// Directional lights fill the view's four slots by their place in the array; any other light
// sets the ambient light. The view's light count becomes min(light count, 4).
int32_t Model_ApplyLights(MODEL_INSTANCE* model, CAMERA_VIEW* view);
int32_t Model_ApplyCameraAndLights(MODEL_INSTANCE* model, const char16_t* cameraName, CAMERA_VIEW* view);

// ---- Instances ----
int32_t Model_GetInstanceSize(const MODEL_INSTANCE* model, uint32_t flags, uint32_t* size, uint32_t* alignment,
                              MODEL_RESOLVER resolver, void* user);
uint32_t Model_GetInstanceSizeOnly(const MODEL_INSTANCE* model, uint32_t flags, MODEL_RESOLVER resolver, void* user);
MODEL_INSTANCE* Model_Instantiate(MODEL_INSTANCE* model, uint32_t flags, void* memory, MODEL_RESOLVER resolver,
                                  void* user);
// An instance of one node (found by name; null / 0 when the model has none so named) with the
// per-node copies the flags ask for; it has no channels of its own.
// The resolver is asked as Model_CreateNodeInstance asks it, so that a replacement material's
// data block is counted.
// 1 with the size and alignment; 0 (both 0) when the model has no node of that name.
int32_t Model_GetNodeInstanceSize(const MODEL_INSTANCE* model, const char16_t* nodeName, uint32_t flags,
                                  uint32_t* size, uint32_t* alignment, MODEL_RESOLVER resolver, void* user);
MODEL_INSTANCE* Model_CreateNodeInstance(MODEL_INSTANCE* model, const char16_t* nodeName, uint32_t flags, void* memory,
                                         MODEL_RESOLVER resolver, void* user);

// ---- Lookups ----
SCENE_NODE* Model_GetNodeAt(MODEL_INSTANCE* model, uint32_t index);
SCENE_NODE* Scene_FindNodeByHash(MODEL_INSTANCE* model, NAME_HASH hash);
// The MATERIAL whose first word is the hash; null when none is or the model has no MATERIALs.
MATERIAL* Scene_FindEntryById(MODEL_INSTANCE* model, NAME_HASH hash);
// The MATERIAL at the index; null out of range or when the model has no MATERIALs.
void* Model_GetMaterialAt(MODEL_INSTANCE* model, uint32_t index);
void* Model_FindLegacyMaterialByNameHash(MODEL_INSTANCE* model, NAME_HASH hash);
uint32_t Model_GetTextureCount(const MODEL_INSTANCE* model);
TEXTURE_RECORD* Model_GetTextureAt(MODEL_INSTANCE* model, uint32_t index);
TEXTURE_RECORD* Model_FindTextureByHash(MODEL_INSTANCE* model, NAME_HASH hash);
uint32_t Model_GetSkeletonCount(const MODEL_INSTANCE* model);
SKELETON* Model_GetSkeletons(MODEL_INSTANCE* model);
SKELETON* Model_GetSkeletonAt(MODEL_INSTANCE* model, uint32_t index);
SKELETON* Model_GetSkeleton(MODEL_INSTANCE* model);
SKELETON* Model_GetNextSkeleton(MODEL_INSTANCE* model, const SKELETON* mesh);
SKELETON* Model_FindSkeletonByName(MODEL_INSTANCE* model, const char16_t* name);
int32_t Model_FindSkeletonIndexByName(MODEL_INSTANCE* model, const char16_t* name);
SKELETON* Model_FindSkeletonByHash(MODEL_INSTANCE* model, NAME_HASH hash);
int32_t Model_FindSkeletonIndexByHash(MODEL_INSTANCE* model, NAME_HASH hash);
MODEL_CAMERA* Model_FindCamera(MODEL_INSTANCE* model, NAME_HASH hash);
MODEL_CAMERA* Model_FindCameraByName(MODEL_INSTANCE* model, const char16_t* name);
MODEL_CAMERA* Model_FindLight(MODEL_INSTANCE* model, NAME_HASH hash);
void Light_GetDirection(const MODEL_CAMERA* light, VECTOR4* out);
void* Model_FindByHash(MODEL_INSTANCE* model, uint32_t kind, uint32_t id, uint32_t sub);
// A resolver that asks the caller's callback first, then Model_FindByHash on the model; its user
// word is a MODEL_RESOLVE_RECORD. Either part may be null.
struct MODEL_RESOLVE_RECORD {
  MODEL_INSTANCE* model;
  MODEL_RESOLVER callback;
  void* user;
};
void* Model_ResolveWithCallback(void* record, uint32_t kind, uint32_t id, uint32_t sub);
// Points each reference texture of the model (one whose stored data names another texture) at
// the pixels of the texture of that name in source, and resolves each MATERIAL again with
// source's textures first, so that its slots bind source's texture of the slot's name. Only the
// records the model holds change (an instance shares its resource's textures, and its
// materials unless it copied them). Source must stay bound while the overrides are in use;
// applying the model to itself points everything back at its own textures. Unbinding still
// restores the stored form exactly.
void Model_ApplyTextureOverrides(MODEL_INSTANCE* model, MODEL_INSTANCE* source);
// The 144-byte text field with that name hash (its word at byte 68), or null.
void* Model_FindTextField(MODEL_INSTANCE* model, NAME_HASH hash);
