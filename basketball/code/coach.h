// The sideline people: ten cheerleaders in six outfit roles, and four coaches built from the two
// teams' staff records, each with his own head, a body made thin or fat by blend channels, finger
// poses, facial channels and eye parameters; and the coach-mode label. Both families are drawn
// only while the sideline-character video setting is on.
#pragma once

#include <cstdint>

#include "basketball/code/modelactor.h"
#include "common/code/animation/handpose.h"

struct STAFF_RECORD;

inline constexpr NAME_HASH CHEERLEADER_MODEL = 0xD1A8E513u;
inline constexpr NAME_HASH CHEERLEADER_REFLECTION_MODEL = 0x2090DB43u;
inline constexpr NAME_HASH CHEERLEADER_MATERIAL_HOME = 0x5B1A6FC4u;
inline constexpr NAME_HASH CHEERLEADER_MATERIAL_COMMON = 0x9FA44951u;
inline constexpr NAME_HASH CHEERLEADER_REFLECTION_VARIANT = 0xA61CF8BEu;
inline constexpr float CHEERLEADER_SCALE = 0.88f;
enum : int32_t {
  CHEERLEADER_ROLES = 6,
  CHEERLEADER_ROLE_WORDS = 22,
  CHEERLEADER_SHADOW_KIND = 3,
  CHEERLEADER_GAME_COUNT = 10,
  SIDELINE_SETTING = 15,  // the sideline-character video setting
};
// word 0 variant-A material, 1 variant-B material, then the groups home (2-6), variant A (7-11),
// variant B (12-16) and common (17-21), each {mode, colour, normal, specular, occlusion}
inline constexpr NAME_HASH CHEERLEADER_ROLE_TABLE[CHEERLEADER_ROLES][CHEERLEADER_ROLE_WORDS] = {
#define CHEERLEADER_HOME_GROUP_ 0, 0x67E825C6u, 0x9E4FF2F7u, 0x08AE9766u, 0x57719B27u
#define CHEERLEADER_B_GROUP_(c) 1, c, 0x919C6746u, 0xDBC2122Fu, 0xBFBB4C29u
#define CHEERLEADER_COMMON_GROUP_(c) 0, c, 0x9CEA723Cu, 0xC0BD56A5u, 0x37227D59u
    {0x119D6210u, 0xC6DC6ECAu, CHEERLEADER_HOME_GROUP_, 0, 0x119D6210u, 0x3B676EA3u, 0x2A87A841u, 0xFC19D30Du, CHEERLEADER_B_GROUP_(0x5BC7918Eu),
     CHEERLEADER_COMMON_GROUP_(0x18516DBFu)},
    {0x889433AAu, 0x5FD53F70u, CHEERLEADER_HOME_GROUP_, 0, 0x889433AAu, 0xB5E86940u, 0x1B6FB2DCu, 0xEEAC7CE3u, CHEERLEADER_B_GROUP_(0x5FD53F70u),
     CHEERLEADER_COMMON_GROUP_(0x81583C05u)},
    {0xFF93033Cu, 0x28D20FE6u, CHEERLEADER_HOME_GROUP_, 0, 0xFF93033Cu, 0x794269DEu, 0xBD18B968u, 0x56101B86u, CHEERLEADER_B_GROUP_(0x28D20FE6u),
     CHEERLEADER_COMMON_GROUP_(0xF65F0C93u)},
    {0x61F7969Fu, 0xB6B69A45u, CHEERLEADER_HOME_GROUP_, 0, 0x61F7969Fu, 0x738760C7u, 0x78BF87E6u, 0xCBC7233Fu, CHEERLEADER_B_GROUP_(0xB6B69A45u),
     CHEERLEADER_COMMON_GROUP_(0x683B9930u)},
    {0x16F0A609u, 0xC1B1AAD3u, CHEERLEADER_HOME_GROUP_, 0, 0x16F0A609u, 0xBF2D6059u, 0xDEC88C52u, 0x737B445Au, CHEERLEADER_B_GROUP_(0xC1B1AAD3u),
     CHEERLEADER_COMMON_GROUP_(0x1F3CA9A6u)},
    {0x8FF9F7B3u, 0x58B8FB69u, CHEERLEADER_HOME_GROUP_, 0, 0x8FF9F7B3u, 0x31A267BAu, 0xEF2096CFu, 0x61CEEBB4u, CHEERLEADER_B_GROUP_(0x58B8FB69u),
     CHEERLEADER_COMMON_GROUP_(0x8635F81Cu)},
#undef CHEERLEADER_HOME_GROUP_
#undef CHEERLEADER_B_GROUP_
#undef CHEERLEADER_COMMON_GROUP_
};


class CHEERLEADER final : public MODEL_ACTOR_OLDSCHOOL {
 public:
  using MODEL_ACTOR_OLDSCHOOL::MODEL_ACTOR_OLDSCHOOL;
  ~CHEERLEADER() override = default;
  int32_t role = 0;
};

void Cheerleader_Init(int32_t count);
void Cheerleader_Shutdown();
void Cheerleader_DrawPass(int32_t pass);
void Cheerleader_SetPose(int32_t index, const MATRIX4* local, MATRIX4* world, const VECTOR4* rootPosition,
                         const QUATERNION* rootRotation, const ANM_POSE_ENTRY* joints);
void Cheerleader_ScaleRoot(MATRIX4* matrix);
void Cheerleader_ComputeJointMatrices(const MATRIX4* root, const MATRIX4* local, MATRIX4* world);
int32_t Cheerleader_GetCount();
CHEERLEADER* Cheerleader_Get(int32_t index);

// ---- Coaches ----
inline constexpr NAME_HASH COACH_BODY_MODEL = 0x3F596DCCu;
inline constexpr NAME_HASH COACH_BODY_REFLECTION_MODEL = 0x5E326E41u;
inline constexpr NAME_HASH COACH_PACKAGES[4] = {0x949FD0D2u, 0x43167ED3u, 0xE064C094u, 0x37ED6E95u};
inline constexpr NAME_HASH COACH_OUTFITS[6] = {0x3AA0849Cu, 0x4DA7B40Au, 0xD4AEE5B0u,
                                               0xA3A9D526u, 0x3DCD4085u, 0x4ACA7013u};
inline constexpr NAME_HASH COACH_TWEAK_SETS[4] = {0xDE44B06Bu, 0xDDFAC339u, 0x98B51C71u, 0x5F6E7A3Eu};
inline constexpr NAME_HASH COACH_MATERIAL_SKIN = 0x9CD6523Fu;
inline constexpr NAME_HASH COACH_MATERIAL_FACE = 0x793A1C89u;
inline constexpr NAME_HASH COACH_EYE_PARAMS[2] = {0xC19BD796u, 0xF073CD0Bu};
enum : int32_t {
  COACH_COUNT = 4,
  COACH_SHADOW_KIND = 4,
  COACH_TWEAK_PRIORITY = 20,
  COACH_CONTROL_FLOATS = 24,
  COACH_FACE_FLOATS = 8,
  COACH_HEIGHT_BYTE = 14,  // inches, in the staff record
  COACH_BODY_BYTE = 19,    // 0 regular, 1 thin, 2 fat
};
// A height byte of 0 counts as no record; others are held to this range of inches.
inline constexpr float COACH_HEIGHT_MIN = 60.0f;
inline constexpr float COACH_HEIGHT_MAX = 90.0f;
inline constexpr float COACH_HEIGHT_UNIT = 72.0f;

class COACH final : public MODEL_ACTOR {
 public:
  COACH(MODEL_INSTANCE* body, MODEL_INSTANCE* bodyReflection);
  COACH(const COACH* prototype, uint8_t** cursor, const STAFF_RECORD* staff, NAME_HASH package, MODEL_INSTANCE* head);
  ~COACH() override;
  void DrawPass(int32_t pass) override;
  int32_t HasModel() override;

  int32_t ownsClones = 0;
  const STAFF_RECORD* staff = nullptr;
  float scale = 1.0f;
  NAME_HASH package = 0;
  MODEL_INSTANCE* head = nullptr;
  MODEL_INSTANCE* body = nullptr;
  MODEL_INSTANCE* bodyReflection = nullptr;
  RIG_HOLDER_STORAGE headRig;
  RIG_HOLDER_STORAGE bodyRig;
  HAND_RIG hands{};
  alignas(16) float control[COACH_CONTROL_FLOATS] = {};
  float output[2] = {};  // written by the head rig
  float* headWeights = nullptr;
  int32_t eyeParams = 0;
  void* eyeMaterial = nullptr;  // the material of the two eye parameters
  MATRIX4* poseMatrices = nullptr;
  const MATRIX4* worldMatrices = nullptr;
  const float* face = nullptr;
  int32_t handPoses = 0;
  ANM_POSE_ENTRY leftHand{};
  ANM_POSE_ENTRY rightHand{};
  int32_t bodyType = 0;
  int32_t faceChannels = 0;
  float eyeValues[2] = {};  // what pass 2 last wrote to the eye parameters
};

void Coach_ActivateTweakables();
void Coach_Init();
void Coach_Shutdown();
void Coach_DrawPass(int32_t pass);
void Coach_SetPose(int32_t index, MATRIX4* pose, const MATRIX4* world, const ANM_POSE_ENTRY* left,
                   const ANM_POSE_ENTRY* right, const float* face);
float Coach_GetScale(int32_t index);  // 1.0 without that coach
void Coach_ScaleRoot(int32_t index, MATRIX4* matrix);
void Coach_ComputeJointMatrices(const MATRIX4* root, const MATRIX4* local, MATRIX4* world);
COACH* Coach_Get(int32_t index);
// The scale of a staff record: height / 72, 1.0 without a record or a height of 0.
float Coach_ScaleOf(const STAFF_RECORD* staff);

// The coach-mode label: a side under a person's control whose coach-mode switch is on gets the
// static text in the corner of its side of the screen, 100 pixels in from the edge and the top.
inline constexpr uint32_t COACH_MODE_LABEL_TEXT = 0x14E4B31Du;
inline constexpr uint32_t COACH_MODE_LABEL_FONT = 0x5F578240u;
inline constexpr uint32_t COACH_MODE_LABEL_COLOUR = 0xFFC0C0C0u;
inline constexpr float COACH_MODE_LABEL_INSET = 100.0f;
// A side plays in coach mode while its user's coaching switch is on (the game options' switch,
// which goes with a user's side only).
int32_t CoachMode_IsSwitchOn(int32_t side);
void CoachMode_DrawModule();
