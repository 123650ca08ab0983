// The announcer figures at the court: the street-court announcer of the dunk contest, the two
// sideline broadcasters the director asks for, and the finals presenter. Each is a head and a
// body model, each driven by its rig, scaled by its height over 72 and dressed in its own
// textures. Like the other arena people an announcer does not animate itself: whoever drives it
// hands it a root, the world matrices of its skeleton and its control values every frame, and a
// figure given nothing since its last finish pass draws nothing.
#pragma once

#include <cstdint>

#include "basketball/code/modelactor.h"
#include "common/code/animation/anmsample.h"
#include "common/code/animation/handpose.h"
#include "common/code/arena/floorsco.h"

struct COURT_ACTOR;

enum : int32_t {
  ANNOUNCER_STREET = 0,
  ANNOUNCER_SIDELINE_A = 1,
  ANNOUNCER_SIDELINE_B = 2,
  ANNOUNCER_PRESENTER = 3,
  ANNOUNCER_SLOTS = 4,
  ANNOUNCER_CONTROL_VALUES = 36,  // of which floats 8 to 35 are 14 (x, y) controls
  ANNOUNCER_CONTROLS = 14,
  ANNOUNCER_RIG_JOINTS = 23,
  ANNOUNCER_SHADOW_KIND = FLOORSCO_SIDELINE,
  ANNOUNCER_SHADOW_MODEL = 3,
  ANNOUNCER_TEXTURES = 4,
  // The rig input blocks (floats). Sideline: an identity, four floats, the look matrix, the 14
  // control matrices, then the look weight. Street: an identity, the 14 control matrices, the
  // look weight.
  ANNOUNCER_SIDELINE_BLOCK = 16 + 4 + 16 + 16 * ANNOUNCER_CONTROLS + 2,
  ANNOUNCER_STREET_BLOCK = 16 + 16 * ANNOUNCER_CONTROLS + 1,
};
inline constexpr float ANNOUNCER_BASE_HEIGHT = 72.0f;
inline constexpr NAME_HASH ANNOUNCER_STREET_PACKAGE = 0x089D0E3Fu;
inline constexpr const char16_t* ANNOUNCER_DATA_SET = u"announcers";
inline constexpr NAME_HASH ANNOUNCER_TWEAK_SETS[4] = {0x6C483656u, 0x28202826u, 0xF71FAB15u, 0xF40DA359u};
enum : int32_t { ANNOUNCER_TWEAK_PRIORITY = 5 };
// The tweak group of the announcers' entries, keyed by body model and part ("skin", "suit").
inline constexpr NAME_HASH ANNOUNCER_TWEAK_GROUP = Hash_NarrowConst("announcer");

// One row of the creation table.
struct ANNOUNCER_ROW {
  NAME_HASH head, body;
  float height;
  float thinFat;  // both blend weights, or below 0 to leave them
  NAME_HASH textures[ANNOUNCER_TEXTURES];
};
inline constexpr ANNOUNCER_ROW ANNOUNCER_TABLE[ANNOUNCER_SLOTS] = {
    // head         body        height thin/fat textures
    {0x9BF406D4u, 0xCD1ED894u, 72.0f, -1.0f, {0xDF186FE6u, 0x280AA41Du, 0x9DA4DA50u, 0xA2680035u}},
    {0x4F3AD52Cu, 0x4C80ACF3u, 72.0f, 1.0f, {0x4DA7B40Au, 0x39454329u, 0xBABEB95Fu, 0x041A2C53u}},
    {0x6601C0AFu, 0x4C80ACF3u, 78.0f, 0.0f, {0xA3A9D526u, 0x19D73F62u, 0x5B90B33Bu, 0xE55E8AC0u}},
    {0x719ED1D9u, 0xA4D32B2Du, 72.0f, 1.0f, {0x4DA7B40Au, 0xA5412437u, 0x60EAD980u, 0x4F084E8Fu}},
};

// The materials an announcer dresses; any other material of its models is hidden. The skin takes
// the row's first three textures; the clothes its fourth.
inline constexpr NAME_HASH ANNOUNCER_MATERIAL_SKIN = Hash_NarrowConst("announcer_skin");
inline constexpr NAME_HASH ANNOUNCER_MATERIAL_HAIR = Hash_NarrowConst("announcer_hair");
inline constexpr NAME_HASH ANNOUNCER_MATERIAL_HANDS = Hash_NarrowConst("announcer_hands");
inline constexpr NAME_HASH ANNOUNCER_MATERIAL_SUIT = Hash_NarrowConst("announcer_suit");
inline constexpr NAME_HASH ANNOUNCER_MATERIAL_SHIRT = Hash_NarrowConst("announcer_shirt");
inline constexpr NAME_HASH ANNOUNCER_MATERIAL_CLOTHES = Hash_NarrowConst("street_announcer_clothes");
inline constexpr NAME_HASH ANNOUNCER_MATERIAL_CAP = Hash_NarrowConst("street_announcer_cap");
// The fixed textures of the skin, after the row's three.
inline constexpr const char* ANNOUNCER_SKIN_FIXED[9] = {"light_shape",     "light_specular", "skin_color",
                                                        "skin_normal",     "stubble_normal", "stubble_pattern",
                                                        "eye_normal",      "cubeReflection", "eye_ao"};

class ANNOUNCER : public MODEL_ACTOR {
 public:
  ANNOUNCER(uint32_t size, MODEL_INSTANCE* head, MODEL_INSTANCE* body, MODEL_INSTANCE* shadow,
            const RIG_PROGRAM* headRig, const RIG_PROGRAM* bodyRig);
  ~ANNOUNCER() override;
  int32_t HasModel() override;  // both models
  virtual void SetUpTextures(const NAME_HASH textures[ANNOUNCER_TEXTURES]) = 0;

  MODEL_INSTANCE* head = nullptr;
  MODEL_INSTANCE* body = nullptr;
  MODEL_INSTANCE* shadow = nullptr;
  float height = ANNOUNCER_BASE_HEIGHT;
  RIG_HOLDER_STORAGE headRig;
  RIG_HOLDER_STORAGE bodyRig;
  HAND_RIG hands{};
  MATRIX4* root = nullptr;         // receives the root at unit size each frame
  const MATRIX4* bones = nullptr;  // world matrices of the driving skeleton, root first
  const float* controls = nullptr;  // ANNOUNCER_CONTROL_VALUES floats
  int32_t handPoses = 0;
  ANM_POSE_ENTRY firstHand{};
  ANM_POSE_ENTRY secondHand{};
  void* copies[2] = {nullptr, nullptr};  // the game-heap blocks of private head and body copies

 protected:
  // The root at unit size; the scale it had.
  float PrepareRoot();
  // Head then body rig, the hand poses, the floor shadow.
  void RunRigs();
  // The tint and the draw of both models when the body is in view.
  void DrawModels();
};

class SIDELINE_ANNOUNCER final : public ANNOUNCER {
 public:
  using ANNOUNCER::ANNOUNCER;
  ~SIDELINE_ANNOUNCER() override;
  void DrawPass(int32_t pass) override;
  void SetUpTextures(const NAME_HASH textures[ANNOUNCER_TEXTURES]) override;

  alignas(16) float block[ANNOUNCER_SIDELINE_BLOCK] = {};
};

class STREETCOURT_ANNOUNCER final : public ANNOUNCER {
 public:
  using ANNOUNCER::ANNOUNCER;
  ~STREETCOURT_ANNOUNCER() override = default;
  void DrawPass(int32_t pass) override;
  void SetUpTextures(const NAME_HASH textures[ANNOUNCER_TEXTURES]) override;
};

// The rig input blocks from the 36 control values.
void Announcer_BuildSidelineBlock(const float* controls, float* block);
void Announcer_BuildStreetBlock(const float* controls, float* block);

// From the game's init modules: empties the slots and, in the street dunk event only (game type
// 7, sub-type 4), builds the street announcer. 1 when it was built.
int32_t Announcer_CreateStreet();
// The director's actions: the "announcers" data set asked for, its callback building the two
// broadcasters; the pair destroyed and the set let go; 1 until both broadcasters exist.
void Announcer_RequestSideline();
void Announcer_ReleaseSideline();
int32_t Announcer_IsSidelineMissing();
// The finals ceremony's presenter.
int32_t Announcer_CreateFinalsPresenter();
void Announcer_DestroyFinalsPresenter();
// From game unload.
void Announcer_DestroyAll();
void Announcer_DrawPassAll(int32_t pass);
// Height over 72 (0 without that figure); the scale handed to a court actor.
float Announcer_GetScale(int32_t slot);
void Announcer_ApplyScale(int32_t slot, COURT_ACTOR* record);
// This frame's pose of a figure; ignored unless it has both models. Both hand poses or none.
void Announcer_SetAnimation(int32_t slot, MATRIX4* root, const MATRIX4* bones, const float* controls,
                            const ANM_POSE_ENTRY* firstHand, const ANM_POSE_ENTRY* secondHand);
void Announcer_RegisterTweakables();
ANNOUNCER* Announcer_Get(int32_t slot);

// Fills the court's sideline announcer slot.
void Announcer_InstallQueries();
