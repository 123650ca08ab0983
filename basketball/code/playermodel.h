// The player render models. Every shown player gets a model set (court, bench and the floor
// reflection of each, built as private clones of shared scenes), a node in one render list and his
// sweat and droplet records, all of it for all players in one game-heap block per set-up level.
// The models do not animate themselves: each frame the posing side hands a render state to
// PlayerModel_Update, and the scene draw calls Player_DrawPass with its pass codes.
#pragma once

#include <cstdint>

#include "common/code/animation/righolder.h"
#include "common/code/animation/handpose.h"
#include "core/hash.h"
#include "core/maths.h"
#include "gfx/material.h"

struct GAME_PLAYER;
struct MODEL_INSTANCE;
struct PLAYER_RECORD;
struct SKELETON;
struct SWEAT_STATE;
struct SWEAT_DROPLETS;
class PLAYERGAMEDATA_ITERATOR;
struct PLAYER_RENDER_NODE;

enum : int32_t {
  PLAYER_KIND_COURT = 0,
  PLAYER_KIND_BENCH = 1,
  PLAYER_KIND_HIDDEN = 2,
  PLAYER_PLACEMENTS = 5,
  PLAYER_COURT_SLOTS = 5,  // shorts, jersey, body, head, spare
  PLAYER_SLOT_SHORTS = 0,
  PLAYER_SLOT_JERSEY = 1,
  PLAYER_SLOT_BODY = 2,
  PLAYER_SLOT_HEAD = 3,
  PLAYER_SLOT_SPARE = 4,
  PLAYER_FACE_CONTROL_WORDS = 40,
  PLAYER_FACE_OUTPUT_FLOATS = 12,
  PLAYER_FACE_RECORD_FLOATS = 36,  // the 144-byte face record
  PLAYER_HAND_POSE_WORDS = 8,
  PLAYER_DETAIL_SETTING = 14,     // VIDEOSETTING_PLAYERLOD
  PLAYER_SIDELINE_SETTING = 15,   // VIDEOSETTING_SIDELINECHARACTER
  PLAYER_SETUP_LEVELS = 8,
  PLAYER_FINGER_JOINTS = 30,
};

// The body's finger joints: 15 pairs (first hand, second hand) from the hand out.
inline constexpr NAME_HASH PLAYER_FINGER_JOINT_NAMES[PLAYER_FINGER_JOINTS] = {
    0x94B098B7u, 0xF0B20154u, 0x0DB9C90Du, 0x69BB50EEu, 0x7ABEF99Bu, 0x1EBC6078u, 0x4AD12013u, 0xAFF81EF1u,
    0xD3D871A9u, 0x36F14F4Bu, 0xA4DF413Fu, 0x41F67FDDu, 0x48979E4Au, 0xADBEA0A8u, 0xD19ECFF0u, 0x34B7F112u,
    0xA699FF66u, 0x43B0C184u, 0x4955F47Du, 0xAC7CCA9Fu, 0xD05CA5C7u, 0x35759B25u, 0xA75B9551u, 0x4272ABB3u,
    0x4C1AE2F8u, 0xA933DC1Au, 0xD513B342u, 0x303A8DA0u, 0xA21483D4u, 0x473DBD36u};
inline constexpr NAME_HASH PLAYER_SCENE_TYPE = 0xE26C9B5Du;
inline constexpr NAME_HASH PLAYER_TEXTURE_TYPE = 0x5C369069u;
inline constexpr NAME_HASH PLAYER_BODY_DEFAULT = 0x7F82C098u;  // details 0 and 2
inline constexpr NAME_HASH PLAYER_BODY_LOW = 0xC910E75Cu;      // detail 1
inline constexpr NAME_HASH PLAYER_BODY_HIGH = 0x4A610FDAu;     // detail 3
inline constexpr NAME_HASH PLAYER_BODY_BENCH = 0x80B3D4D1u;
inline constexpr NAME_HASH PLAYER_BODY_REFLECTION = 0xD71D03DEu;
inline constexpr NAME_HASH PLAYER_HUMAN_SKELETON = 0x15A97EF4u;
inline constexpr uint32_t PLAYER_CLONE_FLAGS_BODY = 0x20007u;
inline constexpr uint32_t PLAYER_CLONE_FLAGS_CLOTH = 0x20003u;
inline constexpr uint32_t PLAYER_CLONE_FLAGS_CREATED_HEAD = 0x20006u;
inline constexpr float PLAYER_REFERENCE_HEIGHT = 185.42f;
// Shadow caster kinds of the court and bench bodies.
enum : int32_t { PLAYER_SHADOW_COURT = 6, PLAYER_SHADOW_BENCH = 1 };

// One model slot: the scene in a prototype, the clone in a made object.
struct PLAYER_MODEL_SLOT {
  MODEL_INSTANCE* model = nullptr;
  int32_t made = 0;
  uint32_t size = 0;
  uint32_t alignment = 0;
  uint32_t flags = 0;
};

// What the head rig writes for the frame's face materials (eyes, wrinkles), one per node.
struct alignas(16) FACE_OUTPUT {
  float values[PLAYER_FACE_OUTPUT_FLOATS];
};
static_assert(sizeof(FACE_OUTPUT) == 48);

// The block handed to both rig evaluators of the court model, behind the head's channel weights.
struct FACE_CONTROL_BLOCK {
  float* weights = nullptr;
  float block[PLAYER_FACE_CONTROL_WORDS] = {};
};

class PLAYERMODEL {
 public:
  PLAYERMODEL() = default;
  virtual ~PLAYERMODEL() = default;
  PLAYERMODEL(const PLAYERMODEL&) = delete;
  PLAYERMODEL& operator=(const PLAYERMODEL&) = delete;

  virtual void ComputeSize() = 0;
  virtual void Bind(GAME_PLAYER* player) = 0;
  virtual void Unbind() = 0;
  virtual void ApplyMaterials(GAME_PLAYER* player) = 0;
  virtual void DrawStage(PLAYER_RENDER_NODE* node, int32_t stage) = 0;
  virtual void RenderSweatMaps(SWEAT_STATE* state);
  virtual MODEL_INSTANCE* GetBodyModel() = 0;
  virtual void SetModel(int32_t slot, MODEL_INSTANCE* model, uint32_t flags);
  // The slots of the object (null, 0 for none) for the set's clone and release walks.
  virtual PLAYER_MODEL_SLOT* Slots(int32_t* count) = 0;
  // How a slot's clone is measured and made: {mode, share, variant}; mode for making.
  virtual void CloneContext(int32_t slot, int32_t making, int32_t context[3]) const;
  // Releases a made clone (after the render thread let it go).
  virtual void ReleaseClone(MODEL_INSTANCE* clone);

  uint32_t size = 0;
  uint32_t alignment = 1;
  int32_t kind = 0;
  int32_t main = 0;

 protected:
  void SizeSlots(PLAYER_MODEL_SLOT* slots, int32_t count);
  void StoreSlot(PLAYER_MODEL_SLOT* slot, int32_t index, MODEL_INSTANCE* model, uint32_t flags);
};

class PLAYERMODEL_FLOOR final : public PLAYERMODEL {
 public:
  PLAYERMODEL_FLOOR();
  ~PLAYERMODEL_FLOOR() override;
  void Init();
  void ComputeSize() override;
  void Bind(GAME_PLAYER* player) override;
  void Unbind() override;
  void ApplyMaterials(GAME_PLAYER* player) override;
  void DrawStage(PLAYER_RENDER_NODE* node, int32_t stage) override;
  void RenderSweatMaps(SWEAT_STATE* state) override;
  MODEL_INSTANCE* GetBodyModel() override { return slots[PLAYER_SLOT_BODY].model; }
  void SetModel(int32_t slot, MODEL_INSTANCE* model, uint32_t flags) override;
  PLAYER_MODEL_SLOT* Slots(int32_t* count) override;
  void CloneContext(int32_t slot, int32_t making, int32_t context[3]) const override;

  PLAYER_MODEL_SLOT slots[PLAYER_COURT_SLOTS];
  RIG_HOLDER_STORAGE bodyRig;
  RIG_HOLDER_STORAGE headRig;
  HAND_RIG handPoses{};
  PARAM_LINK sweatParams{};
  int32_t eyeReady = 0;
  MATERIAL_PARAM_HANDLE eyeParams[2] = {};
  int32_t wrinkleReady = 0;
  MATERIAL_PARAM_HANDLE wrinkleParams[8] = {};
  int32_t shadowRegistered = 0;
  int32_t culled = 0;
  const void* bodyPalette = nullptr;
  uintptr_t jobs[PLAYER_COURT_SLOTS] = {};
  FACE_CONTROL_BLOCK face;
  NAME_HASH bodyName = 0;  // the body scene's resource name (which detail)
};

class PLAYERMODEL_BENCH final : public PLAYERMODEL {
 public:
  enum : int32_t { BODY = 0, HEAD = 1 };
  PLAYERMODEL_BENCH();
  ~PLAYERMODEL_BENCH() override;
  void Init();
  void ComputeSize() override;
  void Bind(GAME_PLAYER* player) override;
  void Unbind() override;
  void ApplyMaterials(GAME_PLAYER* player) override;
  void DrawStage(PLAYER_RENDER_NODE* node, int32_t stage) override;
  void RenderSweatMaps(SWEAT_STATE* state) override;
  MODEL_INSTANCE* GetBodyModel() override { return slots[BODY].model; }
  // Court slot numbers: 2 the body, 3 the head; others do nothing.
  void SetModel(int32_t slot, MODEL_INSTANCE* model, uint32_t flags) override;
  PLAYER_MODEL_SLOT* Slots(int32_t* count) override;
  void CloneContext(int32_t slot, int32_t making, int32_t context[3]) const override;

  PLAYER_MODEL_SLOT slots[2];
  RIG_HOLDER_STORAGE bodyRig;
  RIG_HOLDER_STORAGE headRig;
  PARAM_LINK sweatParams{};
  int32_t culled = 0;
};

class PLAYERMODEL_REFLECTION : public PLAYERMODEL {
 public:
  void Init(int32_t modelKind);
  void ComputeSize() override;
  void Bind(GAME_PLAYER* player) override;
  void Unbind() override {}
  void ApplyMaterials(GAME_PLAYER* player) override;
  void DrawStage(PLAYER_RENDER_NODE* node, int32_t stage) override;
  MODEL_INSTANCE* GetBodyModel() override { return slot.model; }
  PLAYER_MODEL_SLOT* Slots(int32_t* count) override;
  void CloneContext(int32_t slot, int32_t making, int32_t context[3]) const override;
  void ReleaseClone(MODEL_INSTANCE* clone) override;

  PLAYER_MODEL_SLOT slot;
};
class PLAYERMODEL_FLOOR_REFL final : public PLAYERMODEL_REFLECTION {};
class PLAYERMODEL_BENCH_REFL final : public PLAYERMODEL_REFLECTION {};

struct PLAYER_KIND_ROW {
  PLAYERMODEL* reflection;
  PLAYERMODEL* main;
  uint32_t reserved[5];
};

struct PLAYER_MODEL_SET {
  PLAYERMODEL_FLOOR court;
  PLAYERMODEL_BENCH bench;
  PLAYERMODEL_FLOOR_REFL courtReflection;
  PLAYERMODEL_BENCH_REFL benchReflection;
  PLAYER_KIND_ROW kinds[2];
  int32_t variant = 0;
  int32_t bound = 0;
  uint32_t size = 0;
  uint32_t alignment = 16;
};

struct PLAYER_RENDER_NODE {
  PLAYER_RENDER_NODE* previous;
  PLAYER_RENDER_NODE* next;
  GAME_PLAYER* player;
  int32_t kind;
  int32_t second;
  float sortKey;
  PLAYER_MODEL_SET* set;
  MATRIX4* localPose;
  const MATRIX4* worldJoints;
  SWEAT_STATE* sweat;
  SWEAT_DROPLETS* droplets;
  void* jerseyCloth;
  void* shortsCloth;
  void* accessoryCloth;
  float clothStep;
  int32_t clothRestart;
  const float* faceRecord;
  FACE_OUTPUT* faceOutput;
  alignas(16) uint32_t leftHand[PLAYER_HAND_POSE_WORDS];
  alignas(16) uint32_t rightHand[PLAYER_HAND_POSE_WORDS];
  int32_t hideHead;
  int32_t shownKind;  // the kind of his last update, which the end-of-frame hide leaves as it was
};

// What the posing side hands over every frame.
struct PLAYER_RENDER_STATE {
  int32_t placement = 0;  // 0 hidden, 1-2 bench, 3-4 court
  MATRIX4* localPose = nullptr;
  const MATRIX4* worldJoints = nullptr;
  float sweatStep = 0.0f;
  void* jerseyCloth = nullptr;
  void* shortsCloth = nullptr;
  void* accessoryCloth = nullptr;
  float clothStep = 0.0f;
  int32_t clothRestart = 0;
  const float* faceRecord = nullptr;
  alignas(16) uint32_t leftHand[PLAYER_HAND_POSE_WORDS] = {};
  alignas(16) uint32_t rightHand[PLAYER_HAND_POSE_WORDS] = {};
  int32_t sweatEnable = 0;
  int32_t dropletsEnable = 0;
  int32_t dropletsFlag = 0;
  float dropletsPhase = 0.0f;
  alignas(16) VECTOR4 dropletsPosition{};
  VECTOR4 dropletsVelocity{};
  int32_t hideHead = 0;
  int32_t tableSelect = 0;  // non-zero: the detail table; zero: the sideline-adjusted one
};

// ---- Set-up, frame and teardown ----
void PlayerModels_Setup(PLAYERGAMEDATA_ITERATOR* players);
void PlayerModels_Teardown(PLAYERGAMEDATA_ITERATOR* players);
void PlayerModels_SelectKindTables();
// Numbers the iterator's players from 0 (from 12 for a second set) and builds each one's jersey
// name, jersey number and shorts number textures under his number.
void PlayerModels_BuildUniformLettering(PLAYERGAMEDATA_ITERATOR* players, int32_t secondSet);
int32_t PlayerModel_Update(GAME_PLAYER* player, const PLAYER_RENDER_STATE* state);
// The player models' 2D draw hook of the game scene: one a program may register (null: none);
// the scene's overlay pass calls it when the street HUD is not up.
typedef void (*PLAYERMODEL_DRAW_HOOK)();
void PlayerModel_SetDrawHook(PLAYERMODEL_DRAW_HOOK hook);
void PlayerModel_DrawHook();
// The view value the player models are drawn for: 0 the game's, a menu's own while it draws its
// model (it gives the one it found back after).
int32_t PlayerModel_GetDrawContext();
void PlayerModel_SetDrawContext(int32_t value);
// Game time the gameplay frames ran since the last hand-over: the sweat time its render states
// carry. Cleared by the hand-over that hands it on.
void PlayerModels_AddSweatTime(float dt);
float PlayerModels_GetSweatTime();
void PlayerModels_ClearSweatTime();
// A shown player's data: his roster record copied in with his side (bits 3-4 of the word at 32)
// and the fresh-copy bit 6, a created player's head-shape record, his uniform's neckline cut (the
// v-neck without a uniform), his team and loader (the embedded one when none is given), whose load
// then starts. The release unloads and clears what the copy-in marked.
struct TEAM_RECORD;
struct UNIFORM_RECORD;
class PLAYERLOADER;
void PlayerData_Init(GAME_PLAYER* player, PLAYER_RECORD* record, int32_t side, TEAM_RECORD* team,
                     const UNIFORM_RECORD* uniform, PLAYERLOADER* loader, int32_t doubleBuffered);
void PlayerData_Release(GAME_PLAYER* player);
// An edit screen's new look for a shown player: his loader makes its parts ready, then the
// appearance is applied (his record copied in, his side kept, his materials set up again).
void PlayerData_ChangeAppearance(GAME_PLAYER* player, const PLAYER_RECORD* record);
void PlayerData_ApplyAppearance(GAME_PLAYER* player, const PLAYER_RECORD* record);
int32_t PlayerModels_GetVisibilityMode();
void PlayerModels_SetVisibilityMode(int32_t mode);
int32_t PlayerModels_GetLevel();
// The render list: its first node (null when empty) and the next one (null after the last).
PLAYER_RENDER_NODE* PlayerModels_FirstNode();
PLAYER_RENDER_NODE* PlayerModels_NextNode(const PLAYER_RENDER_NODE* node);
// The player's node, null when he has none.
PLAYER_RENDER_NODE* PlayerData_GetRenderNode(const GAME_PLAYER* player);
SKELETON* PlayerModels_GetHumanSkeleton();
// The player ground shadow's skeleton (the shadow scene of index 0), null without it.
SKELETON* PlayerModels_GetShadowSkeleton();

// ---- Model sets ----
void ModelSet_Construct(PLAYER_MODEL_SET* set);
void ModelSet_Init(PLAYER_MODEL_SET* set);
void ModelSet_ComputeSize(PLAYER_MODEL_SET* set);
PLAYER_MODEL_SET* ModelSet_CloneInto(PLAYER_MODEL_SET* prototype, uint8_t** cursor);
void ModelSet_Bind(PLAYER_MODEL_SET* set, GAME_PLAYER* player);
void ModelSet_Release(PLAYER_MODEL_SET* set);
void ModelSet_ApplyMaterials(PLAYER_MODEL_SET* set, GAME_PLAYER* player);
void ModelSet_SetModel(PLAYER_MODEL_SET* set, int32_t row, int32_t slot, MODEL_INSTANCE* model, uint32_t flags);
void ModelSet_PrepareNode(PLAYER_MODEL_SET* set, PLAYER_RENDER_NODE* node);
void ModelSet_DrawNode(PLAYER_MODEL_SET* set, int32_t index, PLAYER_RENDER_NODE* node, int32_t stage);
void ModelSet_RenderSweatMaps(PLAYER_MODEL_SET* set, PLAYER_RENDER_NODE* node);
void ModelSet_ClothPass(PLAYER_RENDER_NODE* node, PLAYER_MODEL_SET* set);

// ---- Body: height, scenes, shape ----
float PlayerModel_GetHeightScale(const PLAYER_RECORD* player);
// Scales the three axis rows of a matrix by his height scale.
void PlayerModel_MakeHeightScaleMatrix(const PLAYER_RECORD* player, MATRIX4* matrix);
// The body scene of the current player detail (any package), null when not loaded.
MODEL_INSTANCE* PlayerModel_FindBodyScene();
NAME_HASH PlayerModel_BodySceneName(int32_t detail);
void PlayerModel_ChooseModels(PLAYER_MODEL_SET* set, GAME_PLAYER* player);
MODEL_INSTANCE* PlayerModel_FindHighHead(GAME_PLAYER* player, uint32_t* flags);
MODEL_INSTANCE* PlayerModel_FindLowHead(GAME_PLAYER* player);
void PlayerItems_Acquire(SKELETON* skeleton);
void PlayerItems_Release();
MODEL_INSTANCE* PlayerItem_GetModel(const GAME_PLAYER* player, int32_t item);
// The cloth column of the same tables: item 0 shorts, 1 jersey; null when not acquired or absent.
struct CLOTH_RESOURCE;
CLOTH_RESOURCE* PlayerItem_GetCloth(int32_t item, int32_t cut, int32_t bodyType);
// The cloth joints' bone indices: 0 left and 1 right jersey joint, 2 and 3 the pair the shorts
// aim at, 4 the root; 0 for a joint the body skeleton lacks.
int32_t PlayerItem_GetClothJoint(int32_t which);
// The resource name of his shorts (0) or jersey (1) scene; the lower-detail bodies carry one
// material of that name each.
NAME_HASH PlayerItem_GetName(const GAME_PLAYER* player, int32_t item);
// The eleven body-shape channels from his record and the body-type rows, by channel name.
void PlayerModel_SetBodyShape(const GAME_PLAYER* player, MODEL_INSTANCE* body);
void PlayerModel_SetFaceShape(PLAYERMODEL_FLOOR* model, const GAME_PLAYER* player);
// Roster fields as the models read them, each held inside its table.
int32_t PlayerLook_BodyType(const PLAYER_RECORD* p);   // 0-2; 3 reads as regular
int32_t PlayerLook_HairStyle(const PLAYER_RECORD* p);  // 0-21
int32_t PlayerLook_SkinTone(const PLAYER_RECORD* p);   // 0-5
int32_t PlayerLook_EyeColour(const PLAYER_RECORD* p);  // 0-3
int32_t PlayerLook_HairColour(const PLAYER_RECORD* p); // 0-3
int32_t PlayerLook_Headband(const PLAYER_RECORD* p);   // signed two bits; 1 none
int32_t PlayerLook_IsCreated(const PLAYER_RECORD* p);
int32_t PlayerLook_Side(const PLAYER_RECORD* p);
int32_t PlayerData_GetNecklineCut(const GAME_PLAYER* player);

// ---- Draw pass ----
void Player_DrawPass(int32_t pass);
float PlayerModel_SortKey(const PLAYER_RENDER_NODE* node);
void PlayerModels_SortList();
void PlayerModel_BuildFaceControl(PLAYER_RENDER_NODE* node, float scale);
// The joints his clones are skinned with: the shared skeleton's from his local pose (its bone
// offsets as its bone lengths) over his world root scaled to his height, raised so the skeleton's lowest joint meets the floor he
// stands on; without the skeleton or a local pose, his world joints (the unsampled ones identity).
void PlayerModel_ComputeJointMatrices(const PLAYER_RENDER_NODE* node, MATRIX4 out[23]);
// Draws one slot's clone skinned with the palette, or hands its cloth to a job (storing the
// frame's stamp in the cloth handle first); the result word is the job, or the mesh handle of the
// clone's skeleton; 0 without a clone.
typedef void (*PLAYER_CLOTH_STAMP)(void* handle, uint32_t stamp);
uintptr_t PlayerModel_DrawSlot(int32_t skip, MODEL_INSTANCE* clone, const VECTOR4* gravity, float scale,
                               const void* palette, void* cloth, float step, int32_t reset, PLAYER_CLOTH_STAMP stampOf);
