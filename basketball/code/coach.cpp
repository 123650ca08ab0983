/*
 * Builds, poses, draws and frees the sideline cheerleaders and coaches, and draws the coach-mode
 * label. Each group's init takes the human skeleton, makes a prototype from the loaded models and
 * places the actors in one memory block, then binds their materials; shutdown undoes this. In a
 * frame the pose must be set first, and the draw passes then run in the order prepare, reflection,
 * main, end. The two groups keep separate state, and an init that could not get its memory leaves
 * a group that draws nothing.
 */
#include "basketball/code/coach.h"

#include <cstring>
#include <new>

#include "common/code/replay/actionreplay.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/playermaterial.h"
#include "basketball/code/refereemodel.h"
#include "basketball/code/rigs/rigs.h"
#include "common/code/menus/textbox.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/teamrec.h"
#include "common/code/shell/settings.h"
#include "common/code/arena/fxtweakables.h"
#include "common/code/arena/arenalight.h"
#include "basketball/code/director/lightmap.h"
#include "common/code/content/faceanim.h"
#include "basketball/code/director/sequences.h"
#include "basketball/code/gamedata.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/txt/texthandle.h"
#include "core/random.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/view.h"
#include "common/code/arena/floorsco.h"

namespace {

constexpr NAME_HASH kSamplers4[4] = {ACTOR_SAMPLER_COLOR, ACTOR_SAMPLER_NORMAL, ACTOR_SAMPLER_SPECULAR,
                                     ACTOR_SAMPLER_OCCLUSION};
constexpr NAME_HASH kHome = 0x4743E164u;  // "HOME"
// A full layer mask. A material is hidden by giving it mask 0 instead.
constexpr uint32_t kShown = 0xFFFFFFFFu;

// The fourth row of the first matrix holds the translation, so a pointer to the world matrices
// serves as a pointer to the root's position.
const VECTOR4* RootPosition(const MATRIX4* world) { return reinterpret_cast<const VECTOR4*>(world->m[3]); }

SCENE_NODE* FirstNode(MODEL_INSTANCE* instance)
{
  return instance != nullptr && instance->nodeCount > 0 && instance->nodes != nullptr ? &instance->nodes[0] : nullptr;
}

int32_t SidelineShown() { return Settings_GetValue(SIDELINE_SETTING) != 0 ? 1 : 0; }

// ---- Cheerleaders ----

struct CHEERLEADER_STATE {
  // Comes from the same family allocation as the block, and shutdown gives back only the block.
  CHEERLEADER** list;
  int32_t count;
  uint8_t* block;
  // Nonzero while this group holds the skeleton, so that a repeated init does not take it twice
  // and shutdown releases it once.
  int32_t acquired;
};
CHEERLEADER_STATE g_cheer{};

// Tells whether a material name belongs to any role's variant, in column 0 or 1 of the role table.
// The caller needs this to tell another role's variant from an unknown material.
bool IsWord(NAME_HASH h, int32_t word)
{
  for (const auto& role : CHEERLEADER_ROLE_TABLE)
    if (role[word] == h) return true;
  return false;
}

// The group's mode, then its four textures ("HOME" first for the home group, falling back to any).
void BindGroup(MATERIAL* m, const NAME_HASH* group, int32_t homeFirst)
{
  // A group is five words: the mode, then the colour, normal, specular and occlusion textures in
  // the order of kSamplers4. That order and the table's must stay in step.
  PlayerMaterial_SetMode(m, static_cast<int32_t>(group[0]), 1);
  for (int32_t s = 0; s < 4; ++s) {
    TEXTURE_RECORD* t = homeFirst ? Actor_FindTexture(kHome, group[1 + s]) : nullptr;
    if (t == nullptr) t = Actor_FindTexture(0, group[1 + s]);
    Material_BindTexture(m, t, kSamplers4[s]);
  }
}

TEXTURE_RECORD* HomeThenAny(NAME_HASH name)
{
  TEXTURE_RECORD* t = Actor_FindTexture(kHome, name);
  return t != nullptr ? t : Actor_FindTexture(0, name);
}

void CheerleaderMaterials(CHEERLEADER* c, int32_t role)
{
  c->shadowKind = CHEERLEADER_SHADOW_KIND;
  c->role = role;
  // The shadow kind and role are set before this test, so a cheerleader without models still has
  // both.
  if (c->main == nullptr || c->reflection == nullptr) return;
  // A role's row begins with its two variant material names in words 0 and 1. The five-word groups
  // follow at words 2, 7, 12 and 17: the home group, one for each variant, and the common group.
  const NAME_HASH* w = CHEERLEADER_ROLE_TABLE[role];
  if (c->main->nodeCount > 0) FloorSCO_RegisterCaster(CHEERLEADER_SHADOW_KIND, reinterpret_cast<uintptr_t>(c->main->nodes), HumanSkeleton_Get());
  for (uint32_t i = 0; i < Actor_MaterialCount(c->main); ++i) {
    MATERIAL* m = Actor_MaterialAt(c->main, i);
    if (m == nullptr) continue;
    if (m->nameHash == CHEERLEADER_MATERIAL_HOME) {
      BindGroup(m, w + 2, 1);
      m->layerMask = kShown;
    } else if (m->nameHash == CHEERLEADER_MATERIAL_COMMON) {
      BindGroup(m, w + 17, 0);
      m->layerMask = kShown;
    } else if (IsWord(m->nameHash, 0)) {
      // A variant of another role is bound like the rest but gets mask 0, so of the variants just
      // this role's own is drawn.
      BindGroup(m, w + 7, 0);
      m->layerMask = m->nameHash == w[0] ? kShown : 0u;
    } else if (IsWord(m->nameHash, 1)) {
      BindGroup(m, w + 12, 0);
      m->layerMask = m->nameHash == w[1] ? kShown : 0u;
    } else {
      m->layerMask = 0;
    }
  }
  // The reflection model takes one texture for each material: words 3, 8 and 18 are the colour
  // textures of the groups at 2, 7 and 17. Materials with other names are hidden.
  for (uint32_t i = 0; i < Actor_MaterialCount(c->reflection); ++i) {
    MATERIAL* m = Actor_MaterialAt(c->reflection, i);
    if (m == nullptr) continue;
    Arena_ApplyMaterialTweaks(m);
    TEXTURE_RECORD* t = nullptr;
    bool shown = true;
    if (m->nameHash == CHEERLEADER_MATERIAL_HOME)
      t = HomeThenAny(w[3]);
    else if (m->nameHash == CHEERLEADER_MATERIAL_COMMON)
      t = Actor_FindTexture(0, w[18]);
    else if (m->nameHash == CHEERLEADER_REFLECTION_VARIANT)
      t = Actor_FindTexture(0, w[8]);
    else
      shown = false;
    if (shown) Material_BindTexture(m, t, ACTOR_SAMPLER_REFLECTION);
    m->layerMask = shown ? kShown : 0u;
  }
}

// ---- Coaches ----

struct COACH_TUNING {
  float offset0, gain0, offset1, gain1, offset2, gain2, eyeAmplitude, eyeLimit;
};
// Gains of 1 and offsets of 0 pass the face values through unchanged. The last two numbers scale
// the extra eye movement and limit the eye's final value to between -0.2 and 0.2.
constexpr COACH_TUNING kTuning{0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.2f, 0.2f};

struct COACH_STATE {
  // Null means there are no coaches. The list is filled only together with the block, so code that
  // reads the list tests the block first.
  uint8_t* block;
  COACH* list[COACH_COUNT];
  COACH_TUNING tuning;
  int32_t acquired;
};
COACH_STATE g_coach{};

NAME_HASH H(const char* s) { return Hash_Narrow(s); }

void BindNamed(MATERIAL* m, const char* texture, const char* sampler)
{
  Material_BindTexture(m, Actor_FindTexture(0, H(texture)), H(sampler));
}

struct COACH_TEXTURES {
  TEXTURE_RECORD* face;
  TEXTURE_RECORD* faceNormal;
  TEXTURE_RECORD* faceSpec;
  TEXTURE_RECORD* outfit;
  TEXTURE_RECORD* body[3];
};

// Serves both the skin of the body and the face of the head, and both take the coach's own face
// textures.
void SkinMaterial(MATERIAL* m, const COACH_TEXTURES& t)
{
  ArenaLight_LinkMaterial(m);
  BindNamed(m, "light_shape", "KeyLightColorShapingSampler");
  BindNamed(m, "light_specular", "KeyLightSpecularSampler");
  BindNamed(m, "skin_color", "SkinTileColorSampler");
  BindNamed(m, "skin_normal", "SkinTileNormalSampler");
  BindNamed(m, "stubble_normal", "StubbleNormalSampler");
  BindNamed(m, "stubble_pattern", "StubblePatternSampler");
  Material_BindTexture(m, t.face, H("SkinColorSampler"));
  Material_BindTexture(m, t.faceNormal, H("SkinNormalSampler"));
  Material_BindTexture(m, t.faceSpec, H("SkinSpecSubSampler"));
  Material_BindTexture(m, nullptr, H("SkinTileSmoothingSampler"));
}

void CoachMaterials(COACH* c, NAME_HASH outfit)
{
  COACH_TEXTURES t{};
  // The face textures come from the coach's own package; the outfit and the body maps are looked
  // up in package 0, the same for all coaches.
  t.face = Actor_FindTexture(c->package, H("face"));
  t.faceNormal = Actor_FindTexture(c->package, 0x37ADBE71u);
  t.faceSpec = Actor_FindTexture(c->package, 0x609F7CEFu);
  t.outfit = Actor_FindTexture(0, outfit);
  const NAME_HASH bodyTextures[3] = {0xA5FD6D9Fu, 0x8872B604u, 0x16A70CA7u};
  for (int32_t i = 0; i < 3; ++i) t.body[i] = Actor_FindTexture(0, bodyTextures[i]);
  // Runs before the loops below, so the textures and light links they set stand whatever this copy
  // brings over. It needs both materials, and is skipped when either model or material is absent.
  if (c->head != nullptr && c->body != nullptr) {
    MATERIAL* face = Scene_FindEntryById(c->head, COACH_MATERIAL_FACE);
    MATERIAL* skin = Scene_FindEntryById(c->body, COACH_MATERIAL_SKIN);
    if (face != nullptr && skin != nullptr) Material_CopyValues(skin, face, 1, 1, 1, 1, 1);
  }
  // One row for each garment material: the name it is matched by, the tweakable set applied to it
  // and the texture for its extra sampler. A body material that is neither skin nor listed here is
  // hidden.
  struct CLOTHES {
    NAME_HASH material, tweak, extra;
  };
  constexpr CLOTHES kClothes[3] = {{0x58383EF3u, 0x14CF8197u, 0xCC874A19u},
                                   {0x770C253Fu, 0x3079B48Cu, 0xBB807A8Fu},
                                   {0xC7525374u, 0x3079B48Cu, 0xCC874A19u}};
  for (uint32_t i = 0; i < Actor_MaterialCount(c->body); ++i) {
    MATERIAL* m = Actor_MaterialAt(c->body, i);
    if (m == nullptr) continue;
    if (m->nameHash == COACH_MATERIAL_SKIN) {
      SkinMaterial(m, t);
      continue;
    }
    const CLOTHES* cl = nullptr;
    for (const CLOTHES& k : kClothes)
      if (k.material == m->nameHash) cl = &k;
    if (cl == nullptr) {
      m->layerMask = 0;
      continue;
    }
    FxTweakables_Apply(m, COACH_BODY_MODEL, 0x90797553u, cl->tweak);
    ArenaLight_LinkMaterial(m);
    Material_BindTexture(m, Actor_FindTexture(0, cl->extra), REFEREE_SAMPLER_EXTRA);
    Material_BindTexture(m, t.outfit, ACTOR_SAMPLER_COLOR);
    Material_BindTexture(m, t.body[0], ACTOR_SAMPLER_NORMAL);
    Material_BindTexture(m, t.body[1], ACTOR_SAMPLER_SPECULAR);
    Material_BindTexture(m, t.body[2], ACTOR_SAMPLER_OCCLUSION);
  }
  if (c->body != nullptr && c->body->nodeCount > 0)
    FloorSCO_RegisterCaster(COACH_SHADOW_KIND, reinterpret_cast<uintptr_t>(c->body->nodes), HumanSkeleton_Get());
  // Cleared before the head is searched, so that a head without a suitable eye material leaves the
  // main pass nothing to write to.
  c->eyeParams = 0;
  c->eyeMaterial = nullptr;
  constexpr NAME_HASH kEyes[5] = {0x109B7608u, 0x9CA1CC79u, 0xB062CF99u, 0xC1F2B04Cu, 0xD6403056u};
  for (uint32_t i = 0; i < Actor_MaterialCount(c->head); ++i) {
    MATERIAL* m = Actor_MaterialAt(c->head, i);
    if (m == nullptr) continue;
    const NAME_HASH h = m->nameHash;
    bool eye = false;
    for (NAME_HASH e : kEyes) eye = eye || e == h;
    if (eye) {
      Material_BindTexture(m, Actor_FindTexture(0, 0x9B2C6FCEu), H("EyeColorSampler"));
      BindNamed(m, "eye_normal", "EyeNormalSampler");
      BindNamed(m, "cubeReflection", "KeyLightSpecularSampler");
      // The last eye material seen decides.
      const bool both = Material_FindParam(m, COACH_EYE_PARAMS[0]).record != nullptr &&
                        Material_FindParam(m, COACH_EYE_PARAMS[1]).record != nullptr;
      c->eyeParams = both ? 1 : 0;
      c->eyeMaterial = both ? m : nullptr;
    } else if (h == 0x1FEB664Fu) {
      ArenaLight_LinkMaterial(m);
      Material_BindTexture(m, Actor_FindTexture(c->package, H("hair")), H("BaseSampler"));
    } else if (h == 0x47A65017u) {
      PlayerMaterial_SetMode(m, 2, 0);
      BindNamed(m, "eye_ao", "ColorSampler");
    } else if (h == 0x7350B339u) {
      PlayerMaterial_SetMode(m, 1, 0);
      Material_BindTexture(m, Actor_FindTexture(c->package, H("hair")), ACTOR_SAMPLER_COLOR);
    } else if (h == 0xCBDD90F5u) {
      FxTweakables_Apply(m, COACH_BODY_MODEL, 0x90797553u, H("teeth"));
      PlayerMaterial_SetMode(m, 2, 0);
      BindNamed(m, "teeth", "ColorSampler");
    } else if (h == 0xE76B212Cu) {
      PlayerMaterial_SetMode(m, 2, 0);
      BindNamed(m, "eyes_lashes", "ColorSampler");
    } else if (h == COACH_MATERIAL_FACE) {
      SkinMaterial(m, t);
    } else {
      m->layerMask = 0;
    }
  }
  // The reflection shows just the face and the second garment of kClothes, each with the texture
  // already found for the full model; the rest is hidden.
  for (uint32_t i = 0; i < Actor_MaterialCount(c->bodyReflection); ++i) {
    MATERIAL* m = Actor_MaterialAt(c->bodyReflection, i);
    if (m == nullptr) continue;
    Arena_ApplyMaterialTweaks(m);
    if (m->nameHash == H("face")) {
      Material_BindTexture(m, t.face, ACTOR_SAMPLER_REFLECTION);
    } else if (m->nameHash == 0x770C253Fu) {
      Material_BindTexture(m, t.outfit, ACTOR_SAMPLER_REFLECTION);
    } else {
      m->layerMask = 0;
    }
  }
}

// The channel weight of a named blend channel of the node's mesh, null when it has none.
float* ChannelWeight(SCENE_NODE* node, const char16_t* name)
{
  // The pointer returned goes into the node's own weight array, so it must not outlive the node.
  if (node == nullptr || node->mesh == nullptr || node->morphWeights == nullptr) return nullptr;
  const int32_t i = Skeleton_FindMorphTarget(node->mesh, name);
  return i >= 0 ? &node->morphWeights[i] : nullptr;
}

const TEAM_RECORD* CoachTeam(int32_t i) { return (i & 1) == 0 ? GameSettings_GetHomeTeam() : GameSettings_GetAwayTeam(); }

}  // namespace

// ---- Cheerleaders ----

void Cheerleader_Init(int32_t count)
{
  // These lines forget the old pointers without freeing them, so a group that is already built
  // must be shut down before it is built again.
  g_cheer.list = nullptr;
  g_cheer.count = 0;
  g_cheer.block = nullptr;
  if (!g_cheer.acquired) HumanSkeleton_Acquire();
  g_cheer.acquired = 1;
  int32_t roles[CHEERLEADER_ROLES] = {0, 1, 2, 3, 4, 5};
  Actor_Shuffle(roles, CHEERLEADER_ROLES, CHEERLEADER_ROLES, 0);
  auto* main = static_cast<MODEL_INSTANCE*>(Actor_FindModel(0, CHEERLEADER_MODEL));
  auto* reflection = static_cast<MODEL_INSTANCE*>(Actor_FindModel(0, CHEERLEADER_REFLECTION_MODEL));
  // Lives on the stack: the clones are made from it within this function, and it is gone when the
  // function returns.
  CHEERLEADER prototype(main, reflection, sizeof(CHEERLEADER));
  ACTOR_FAMILY_BLOCK family;
  // On failure the count stays 0, so nothing is drawn, while the skeleton stays marked as taken
  // for shutdown to release.
  if (!ActorFamily_Alloc(&prototype, count, 1, &family)) return;
  for (int32_t i = 0; i < count; ++i) {
    uint8_t* at = ActorFamily_At(&family, i);
    // The object sits at the front of its slot, and its model clones take the space after it,
    // handed out through this cursor.
    uint8_t* cursor = at + sizeof(CHEERLEADER);
    CHEERLEADER* c = new (at) CHEERLEADER(&prototype, &cursor);
    family.pointers[i] = c;
    // Six roles for ten: cheerleaders 6 to 9 repeat the first four of the shuffle.
    CheerleaderMaterials(c, roles[i % CHEERLEADER_ROLES]);
  }
  g_cheer.list = reinterpret_cast<CHEERLEADER**>(family.pointers);
  g_cheer.count = count;
  g_cheer.block = family.block;
}

void Cheerleader_Shutdown()
{
  // Destroy(0) ends the actors without freeing them, because they lie inside the block. The block
  // must go after them.
  for (int32_t i = 0; i < g_cheer.count; ++i) g_cheer.list[i]->Destroy(0);
  Actor_Free(g_cheer.block);
  if (g_cheer.acquired) HumanSkeleton_Release();
  g_cheer = CHEERLEADER_STATE{};
}

void Cheerleader_DrawPass(int32_t pass)
{
  if (!SidelineShown()) return;
  for (int32_t i = 0; i < g_cheer.count; ++i) g_cheer.list[i]->DrawPass(pass);
}

void Cheerleader_SetPose(int32_t index, const MATRIX4* local, MATRIX4* world, const VECTOR4* rootPosition,
                         const QUATERNION* rootRotation, const ANM_POSE_ENTRY* joints)
{
  // Note the order: this function takes local before world, and the call below it takes world
  // before local.
  if (CHEERLEADER* c = Cheerleader_Get(index)) ActorOldschool_SetPose(c, world, local, joints, rootPosition, rootRotation);
}

void Cheerleader_ScaleRoot(MATRIX4* matrix) { Actor_ScaleRoot(matrix, CHEERLEADER_SCALE); }

void Cheerleader_ComputeJointMatrices(const MATRIX4* root, const MATRIX4* local, MATRIX4* world)
{
  Model_ComputeJointMatrices(root, local, world);
}

int32_t Cheerleader_GetCount() { return g_cheer.count; }

CHEERLEADER* Cheerleader_Get(int32_t index) { return index >= 0 && index < g_cheer.count ? g_cheer.list[index] : nullptr; }

// ---- Coaches ----

float Coach_ScaleOf(const STAFF_RECORD* staff)
{
  if (staff == nullptr) return 1.0f;
  const float inches = static_cast<float>(reinterpret_cast<const uint8_t*>(staff)[COACH_HEIGHT_BYTE]);
  // A downloaded record of height 0 would divide the look target by 0: it counts as no record.
  if (inches <= 0.0f) return 1.0f;
  // Holds the height to the nearer limit before dividing, so a wild value in the record can't
  // stretch the model beyond the range. A height equal to COACH_HEIGHT_UNIT gives scale 1.
  const float held = inches < COACH_HEIGHT_MIN ? COACH_HEIGHT_MIN : inches > COACH_HEIGHT_MAX ? COACH_HEIGHT_MAX : inches;
  return held / COACH_HEIGHT_UNIT;
}

// Makes the prototype, which refers to the loaded models themselves and not to clones. Without a
// body the reflection is dropped as well, so there is no reflection of a coach who can't be drawn.
COACH::COACH(MODEL_INSTANCE* bodyModel, MODEL_INSTANCE* reflectionModel)
    : MODEL_ACTOR(sizeof(COACH)), body(bodyModel), bodyReflection(bodyModel != nullptr ? reflectionModel : nullptr)
{
  Holder_Construct(&headRig);
  Holder_Construct(&bodyRig);
  if (body != nullptr) Measure(body, bodyReflection);
  Actor_MarkNodes(body, ACTOR_NODE_WIDE_CULL);
}

COACH::COACH(const COACH* prototype, uint8_t** cursor, const STAFF_RECORD* record, NAME_HASH headPackage,
             MODEL_INSTANCE* headModel)
    : MODEL_ACTOR(prototype->totalSize)
{
  alignment = prototype->alignment;
  ownsClones = 1;
  staff = record;
  package = headPackage;
  // The head is used as loaded and not cloned, unlike the body and its reflection. The flags below
  // are therefore set on the loaded model, and the destructor leaves the head out when it releases
  // the clones.
  head = headModel;
  body = Actor_CloneInstance(prototype->body, alignment, cursor);
  bodyReflection = Actor_CloneInstance(prototype->bodyReflection, alignment, cursor);
  if (head != nullptr)
    for (uint32_t i = 0; i < head->nodeCount; ++i) head->nodes[i].flags |= ACTOR_NODE_MARK;
  Holder_Construct(&headRig);
  Holder_Construct(&bodyRig);
  if (head != nullptr) Actor_BindRig(headRig.holder, head, Rigs_CoachHead());
  if (body != nullptr) {
    Actor_BindRig(bodyRig.holder, body, Rigs_CoachBody());
    HandRig_Build(&hands, Model_GetSkeleton(body), HAND_RIG_JOINTS);
  }
  // The flag records that the mapping succeeded, so that the destructor undoes it only in that
  // case.
  if (head != nullptr && FaceAnim_MapSkeleton(head)) {
    faceChannels = 1;
    if (SCENE_NODE* n = FirstNode(head)) headWeights = n->morphWeights;
  }
  scale = Coach_ScaleOf(staff);
  const uint8_t type = staff != nullptr ? reinterpret_cast<const uint8_t*>(staff)[COACH_BODY_BYTE] : 0;
  // Types other than 1 and 2 count as 0, the plain build.
  bodyType = type == 1 || type == 2 ? type : 0;
  SCENE_NODE* node = FirstNode(body);
  float* thin = ChannelWeight(node, u"New_mesh_thin");
  float* fat = ChannelWeight(node, u"New_mesh_fat");
  // Both channels must exist, or neither weight is touched. Type 1 gives thin 1 and fat 0, type 2
  // gives thin 0 and fat 1, and type 0 clears both.
  if (thin != nullptr && fat != nullptr) {
    *thin = bodyType == 1 ? 1.0f : 0.0f;
    *fat = bodyType == 2 ? 1.0f : 0.0f;
  }
}

COACH::~COACH()
{
  if (body != nullptr) HandRig_Invalidate(&hands);
  if (faceChannels) FaceAnim_UnmapSkeleton();
  // The rigs are bound to the models, so they are reset while the body clone still exists; the
  // holders themselves are destroyed last.
  headRig.holder->Reset();
  bodyRig.holder->Reset();
  Actor_ReleaseClones(ownsClones, body, bodyReflection);
  head = body = bodyReflection = nullptr;
  headWeights = nullptr;
  poseMatrices = nullptr;
  worldMatrices = nullptr;
  face = nullptr;
  ownsClones = 0;
  alignment = ACTOR_ALIGNMENT;
  Holder_Destroy(&headRig);
  Holder_Destroy(&bodyRig);
}

int32_t COACH::HasModel() { return head != nullptr && body != nullptr ? 1 : 0; }

// Draws one pass, and does nothing unless a pose was set since the last end pass. The prepare pass
// arms the two rigs and the main pass runs them, so main depends on prepare having come first with
// the same matrices.
void COACH::DrawPass(int32_t pass)
{
  // Without a face record the control block is all zeros: the coach looks at his rest points.
  if (!HasModel() || poseMatrices == nullptr || worldMatrices == nullptr) return;
  const COACH_TUNING& k = g_coach.tuning;
  switch (pass) {
  case ACTOR_PASS_PREPARE: {
    const float s = Actor_PrepareRigPose(worldMatrices, poseMatrices);
    std::memset(control, 0, sizeof control);
    if (face != nullptr) {
      // Indices 0, 5 and 10 are the diagonal of a 4 by 4 matrix, which makes its upper part the
      // identity. The look target then fills the fourth row.
      for (int i = 0; i < 3; ++i) control[5 * i] = 1.0f;
      // Brings the look target into the rig's unscaled space: with a scale of 1.05, a coordinate
      // of 210 becomes 200. A scale of 0 gives 0 and avoids the division.
      const float inv = s != 0.0f ? 1.0f / s : 0.0f;
      control[12] = face[0] * inv;
      control[13] = face[1] * inv;
      control[14] = face[2] * inv;
      control[15] = face[3];
      // Controls 16 and 18 both follow face[4], each with its own gain and offset, while 17
      // follows face[5].
      control[16] = k.gain0 * face[4] + k.offset0;
      control[17] = k.gain1 * face[5] + k.offset1;
      control[18] = k.gain2 * face[4] + k.offset2;
      if (headWeights != nullptr) FaceState_Apply(reinterpret_cast<const FACE_BLOCK*>(face), headWeights);
    }
    // The head rig is given a place for its results, which the main pass reads for the eyes. The
    // body rig gets none.
    headRig.holder->Arm(poseMatrices, s, control, reinterpret_cast<uintptr_t>(output));
    bodyRig.holder->Arm(poseMatrices, s, control, 0);
    break;
  }
  case ACTOR_PASS_REFLECTION:
    if (bodyReflection == nullptr) return;
    ArenaLight_SetModelColor(RootPosition(worldMatrices));
    Actor_DrawPosed(this, bodyReflection, worldMatrices);
    break;
  case ACTOR_PASS_MAIN: {
    // The order matters: the rigs fill their bones, the bones they left alone are put to rest, and
    // the hand poses go on top of that result.
    headRig.holder->Run();
    bodyRig.holder->Run();
    Holder_RestUnwrittenBones(head);
    Holder_RestUnwrittenBones(body);
    SCENE_NODE* node = FirstNode(body);
    if (handPoses && node != nullptr) HandPose_Apply(&leftHand, &rightHand, &hands, node->boneMatrices);
    // Comes before the visibility test below, so a coach who is out of view can still cast a
    // shadow into it.
    FloorSCO_AddCaster(COACH_SHADOW_KIND, worldMatrices);
    if (eyeParams && eyeMaterial != nullptr) {
      const float r7 = face != nullptr ? face[7] : 0.0f;
      // Adds the face record's eye movement to the rig's result and holds the sum to the limit:
      // 0.15 + 1.0 * 0.2 = 0.35 is held to 0.2. The second eye value is passed on as the rig gave
      // it.
      float v = output[0] + r7 * k.eyeAmplitude;
      v = v < -k.eyeLimit ? -k.eyeLimit : v > k.eyeLimit ? k.eyeLimit : v;
      eyeValues[0] = v;
      eyeValues[1] = output[1];
      MATERIAL* eye = static_cast<MATERIAL*>(eyeMaterial);
      MaterialParam_Set(Material_FindParam(eye, COACH_EYE_PARAMS[0]), &eyeValues[0], 1);
      MaterialParam_Set(Material_FindParam(eye, COACH_EYE_PARAMS[1]), &eyeValues[1], 1);
    }
    if (node == nullptr || !SceneNode_IsVisible(node)) return;
    LightMap_ApplyModelTint(body, 0);
    ArenaLight_SetModelColor(RootPosition(worldMatrices));
    DrawInstance(head);
    DrawInstance(body);
    break;
  }
  // The pose was lent for this frame. Forgetting it here means a coach who gets no new pose is
  // skipped in the next frame and not drawn through old pointers.
  case ACTOR_PASS_END:
    poseMatrices = nullptr;
    worldMatrices = nullptr;
    face = nullptr;
    handPoses = 0;
    break;
  default:
    break;
  }
}

void Coach_ActivateTweakables()
{
  for (NAME_HASH set : COACH_TWEAK_SETS)
    if (void* found = FxTweakables_Find(set)) FxTweakables_Register(found, COACH_TWEAK_PRIORITY);
}

void Coach_Init()
{
  // Tested before the state is overwritten, so a repeated init does not take the skeleton twice.
  // The new state marks it as held even if the memory below can't be had, and shutdown then
  // releases it.
  if (!g_coach.acquired) {
    HumanSkeleton_Acquire();
  }
  g_coach = COACH_STATE{nullptr, {}, kTuning, 1};
  RigEval_SetModelPool(Rigs_ModelPool);
  auto* body = static_cast<MODEL_INSTANCE*>(Actor_FindModel(0, COACH_BODY_MODEL));
  auto* reflection = static_cast<MODEL_INSTANCE*>(Actor_FindModel(0, COACH_BODY_REFLECTION_MODEL));
  void* memory = Actor_Alloc(sizeof(COACH), 1, ACTOR_ALIGNMENT, u"hpl/code/coach", 594);
  // The prototype's block is checked: without it there are no coaches.
  if (memory == nullptr) return;
  COACH* prototype = new (memory) COACH(body, reflection);
  ACTOR_FAMILY_BLOCK family;
  if (ActorFamily_Alloc(prototype, COACH_COUNT, 0, &family)) {
    // Shuffled indices into the outfit table, so that no two coaches share an index. They are read
    // by coach number without wrapping, so COACH_COUNT must not exceed these six entries.
    int32_t outfits[6] = {0, 1, 2, 3, 4, 5};
    Actor_Shuffle(outfits, 6, 5, 0);
    for (int32_t i = 0; i < COACH_COUNT; ++i) {
      auto* head = static_cast<MODEL_INSTANCE*>(Actor_FindModel(COACH_PACKAGES[i], Hash_Narrow("head")));
      const TEAM_RECORD* team = CoachTeam(i);
      // Even numbers are home and odd ones away, and half the number picks the staff member: coach
      // 0 is the home side's staff 0, coach 1 the away side's staff 0 and coach 2 the home side's
      // staff 1.
      const STAFF_RECORD* staff = team != nullptr ? RosterTeam_FindStaff(team, static_cast<uint32_t>(i / 2), 0) : nullptr;
      uint8_t* at = ActorFamily_At(&family, i);
      uint8_t* cursor = at + sizeof(COACH);
      COACH* c = new (at) COACH(prototype, &cursor, staff, COACH_PACKAGES[i], head);
      g_coach.list[i] = c;
      CoachMaterials(c, COACH_OUTFITS[outfits[i]]);
    }
    g_coach.block = family.block;
  }
  // The prototype has its own allocation, so here Destroy is told to free it too. This happens
  // whether or not the family could be allocated.
  prototype->Destroy(ACTOR_DESTROY_FREE);
}

void Coach_Shutdown()
{
  if (g_coach.block != nullptr) {
    for (COACH* c : g_coach.list) c->Destroy(0);
    Actor_Free(g_coach.block);
  }
  // Read before the reset on the next line clears it.
  const int32_t acquired = g_coach.acquired;
  g_coach = COACH_STATE{nullptr, {}, kTuning, 0};
  if (acquired) {
    HumanSkeleton_Release();
  }
}

void Coach_DrawPass(int32_t pass)
{
  if (!SidelineShown() || g_coach.block == nullptr) return;
  for (COACH* c : g_coach.list) c->DrawPass(pass);
}

COACH* Coach_Get(int32_t index)
{
  return g_coach.block != nullptr && index >= 0 && index < COACH_COUNT ? g_coach.list[index] : nullptr;
}

// Keeps the pose, world and face pointers without copying, so the caller's data must stay valid
// until the end pass. The hand poses are copied, and only when both are given. With the sideline
// switched off nothing is stored.
void Coach_SetPose(int32_t index, MATRIX4* pose, const MATRIX4* world, const ANM_POSE_ENTRY* left,
                   const ANM_POSE_ENTRY* right, const float* face)
{
  if (!SidelineShown()) return;
  COACH* c = Coach_Get(index);
  if (c == nullptr || !c->HasModel()) return;
  c->poseMatrices = pose;
  c->worldMatrices = world;
  c->face = face;
  if (left != nullptr && right != nullptr) {
    c->leftHand = *left;
    c->rightHand = *right;
    c->handPoses = 1;
  }
}

float Coach_GetScale(int32_t index)
{
  const COACH* c = Coach_Get(index);
  return c != nullptr ? c->scale : 1.0f;
}

void Coach_ScaleRoot(int32_t index, MATRIX4* matrix) { Actor_ScaleRoot(matrix, Coach_GetScale(index)); }

void Coach_ComputeJointMatrices(const MATRIX4* root, const MATRIX4* local, MATRIX4* world)
{
  Model_ComputeJointMatrices(root, local, world);
}

// ---- The coach-mode label ----

int32_t CoachMode_IsSwitchOn(int32_t side)
{
  return side >= 0 && side < 2 && CoachSettings_GetToggle(side, 1) != 0 ? 1 : 0;
}

void CoachMode_DrawModule()
{
  if (Replay_IsPlaybackActive() || Game_GetPresentationState() == 1) return;
  for (int32_t side = 0; side < 2; ++side) {
    const TEAM_CONTROL_RECORD* control = TeamAI_GetControlRecord(side);
    // Skips a side before the view is saved, so there is nothing to restore on this path. The
    // label needs the side's switch on, a control record and that record's lowest flag bit.
    if (!CoachMode_IsSwitchOn(side) || control == nullptr || (control->flags & 1u) == 0) continue;
    CAMERA_VIEW saved;
    // The label is drawn in a screen view, so the current view is saved here and put back after
    // the text; without that, later drawing would stay in screen space.
    View_GetCurrent(&saved);
    CAMERA_VIEW screen;
    View_InitScreen(&screen, nullptr);
    View_Apply(&screen);
    // Element 4 is half the screen's width: 640 would give 1280, and the right-hand label then
    // ends at 1280 less the inset.
    const float width = 2.0f * screen.volume[4];
    TEXT_BOX box;
    TextBox_Init(&box);
    TextBox_SetFont(&box, COACH_MODE_LABEL_FONT);
    TextBox_SetColour(&box, COACH_MODE_LABEL_COLOUR);
    TextBox_SetAlign(&box, side == 0 ? TEXTBOX_ALIGN_LEFT : TEXTBOX_ALIGN_RIGHT);
    TextBox_SetPosition(&box, side == 0 ? COACH_MODE_LABEL_INSET : width - COACH_MODE_LABEL_INSET, COACH_MODE_LABEL_INSET, 0.0f);
    TEXT_HANDLE text;
    TextHandle_SetStaticId(&text, COACH_MODE_LABEL_TEXT);
    TextBox_DrawHandle(&box, text);
    TextHandle_Release(&text);
    View_Apply(&saved);
  }
}
