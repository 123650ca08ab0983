#include "tools/game/peoplewriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "basketball/code/mascot.h"
#include "basketball/code/modelactor.h"
#include "basketball/code/mopboy.h"
#include "basketball/code/playermaterials.h"
#include "basketball/code/playershaders.h"
#include "basketball/code/refereemodel.h"
#include "hpl/code/coach/announcer.h"
#include "basketball/code/coach.h"
#include "tools/content/avatarwriter.h"
#include "tools/frontend/frontendwriter.h"
#include "tools/game/playerwriter.h"
#include "tools/rig/mascot.h"
#include "tools/scene/hashname.h"
#include "common/code/animation/handpose.h"
#include "gfx/elemformat.h"
#include "zqresource/resource.h"

namespace {

uint32_t RegionOf(uint32_t joint)
{
  switch (joint) {
  case 15:
  case 17:
    return PEOPLE_HEAD;
  case 0:
  case 1:
  case 9:
  case 10:
  case 16:
    return PEOPLE_TORSO;
  case 12:
  case 13:
  case 14:
  case 18:
  case 19:
  case 20:
  case 21:
  case 22:
    return PEOPLE_ARMS;
  case 4:
  case 8:
    return PEOPLE_SHINS;
  case 5:
  case 11:
    return PEOPLE_FEET;
  default:
    return PEOPLE_THIGHS;
  }
}

// The half-width of the box round the segment that ends at the joint.
float WidthOf(uint32_t joint)
{
  switch (RegionOf(joint)) {
  case PEOPLE_HEAD:
    return 9.0f;
  case PEOPLE_TORSO:
    return 13.0f;
  case PEOPLE_ARMS:
    return 4.0f;
  default:
    return 6.0f;
  }
}

// A body with volume: each bone's segment is a tube of eight sides, elliptic in section, with its
// ends closed; its half-widths (across the body, then front to back) at the near end, a bulge along
// it (the calf, the thigh, the biceps) and the far end give a basketball player's proportions, and
// the tube runs a little past both joints so that bends leave no gaps. Hands are flat blocks past
// the wrists; the fingers' own joints carry no shape.
struct TUBE {
  float nearU, nearV;
  float midAt, midU, midV;  // the bulge: where along the segment (0 near, 1 far) and how wide
  float farU, farV;
  float pastNear, pastFar;  // cm beyond each joint
};

constexpr TUBE kNoTube = {0, 0, 0, 0, 0, 0, 0, 0, 0};

TUBE TubeOf(uint32_t joint)
{
  switch (joint) {
  case 1:  // the hips, below the pelvis
    return {16.5f, 11.5f, 0.5f, 16.5f, 11.5f, 16.0f, 11.0f, 11.0f, 0.0f};
  case 2:
  case 6:  // the hip joints: the top of the thighs
    return {9.0f, 9.0f, 0.5f, 9.0f, 9.0f, 9.0f, 9.0f, 0.0f, 2.0f};
  case 3:
  case 7:  // thighs, in the shorts' width
    return {9.5f, 9.5f, 0.35f, 9.5f, 9.0f, 7.0f, 7.0f, 2.0f, 1.0f};
  case 4:
  case 8:  // shins with the calf
    return {5.5f, 5.5f, 0.3f, 5.8f, 6.5f, 3.6f, 3.8f, 2.0f, 0.0f};
  case 5:
  case 11:  // shoes, from the heel to the toes
    return {4.8f, 4.2f, 0.5f, 5.0f, 3.8f, 4.5f, 2.4f, 7.0f, 3.0f};
  case 9:  // the belly and the waist
    return {15.5f, 11.0f, 0.5f, 15.0f, 11.0f, 16.5f, 12.0f, 0.0f, 0.0f};
  case 10:
  case 16:  // the chest and the back, a half each
    return {14.5f, 12.0f, 0.5f, 18.5f, 12.5f, 16.0f, 9.5f, 0.0f, 3.0f};
  case 12:
  case 18:  // shoulders
    return {7.0f, 7.0f, 0.6f, 7.0f, 7.0f, 6.5f, 6.5f, 0.0f, 3.0f};
  case 13:
  case 19:  // upper arms
    return {5.6f, 5.8f, 0.35f, 5.4f, 6.0f, 4.2f, 4.2f, 1.0f, 1.0f};
  case 14:
  case 20:  // forearms
    return {4.4f, 4.6f, 0.3f, 4.6f, 4.8f, 3.0f, 2.6f, 0.0f, 0.0f};
  case 15:  // the neck, from inside the chest
    return {5.8f, 6.2f, 0.5f, 5.8f, 6.2f, 6.0f, 6.5f, 0.0f, 0.0f};
  case 17:  // the head, the chin below its joint
    return {6.5f, 7.5f, 0.45f, 8.2f, 9.8f, 7.0f, 8.5f, 11.0f, 1.5f};
  default:
    return kNoTube;
  }
}

// The hand block past each wrist: its length along the forearm and its half-widths.
constexpr float kHandLength = 17.0f, kHandU = 4.4f, kHandV = 1.9f;

struct VERTEX {
  float x, y, z, weight;
  uint8_t bones[4];
  uint32_t colour;
  float u, v;  // around the box, then along it
};
static_assert(sizeof(VERTEX) == 32);

NAME_HASH H(const char* s) { return Hash_Narrow(s); }

// The samplers every set-up binds, as the placeholder effect's slots.
const char* const kSamplerNames[] = {"ColorSampler", "NormalSampler", "SpecularSampler", "OcclusionSampler",
                                     "KeyLightColorShapingSampler", "KeyLightSpecularSampler", "SkinTileColorSampler",
                                     "SkinTileNormalSampler", "StubbleNormalSampler", "StubblePatternSampler",
                                     "SkinColorSampler", "SkinNormalSampler", "SkinSpecSubSampler",
                                     "SkinTileSmoothingSampler", "EyeColorSampler", "EyeNormalSampler", "BaseSampler"};

// The uniform effect: the first slot's texture times the vertex colour.
const char* const kUniformSamplers[] = {"MaterialColorSampler", "MaterialNormalSampler", "MaterialTypeSampler",
                                        "SweatPatternSampler", "BumpPatternsSampler", "NameColorSampler",
                                        "NumberColorSampler"};

EFFECT_DESC PeopleEffect(NAME_HASH name, int32_t eyes, int32_t textured = 0)
{
  EFFECT_DESC fx = Scene_ColourEffect(name);
  // Bodies are opaque: a blend state the draw before them left on (the floor shadows') would add
  // them onto the floor, every team's uniform washed to the same pale colour.
  fx.techniques[0].passes[0].fixedStates.push_back({13, 0});
  if (textured) {
    fx.techniques[0].passes[0].pixelShader = "ps.plain";
    fx.techniques[0].passes[0].pixelConstant = {0, 0x3F800000u, 0x3F800000u, 0x3F800000u, 0x3F800000u};
    // The uniform techniques the players' materials switch between, drawn as the first.
    for (NAME_HASH t : {PLAYER_TECH_UNIFORM, PLAYER_TECH_UNIFORM_DETAILED}) {
      EB_TECHNIQUE technique = fx.techniques[0];
      technique.name = "uniform";
      technique.nameHash = t;
      fx.techniques.push_back(technique);
    }
    for (const char* s : kUniformSamplers) fx.slots.push_back(EB_SLOT{s});
    for (const char* p : {"NameScaleAndOffset", "NamePostScaleAndOffset", "Number0ScaleAndOffset", "Number1ScaleAndOffset"}) {
      EB_PARAM param{p};
      param.columns = 4;
      fx.params.push_back(param);
    }
  }
  for (const char* s : kSamplerNames) fx.slots.push_back(EB_SLOT{s});
  for (NAME_HASH h : {ACTOR_SAMPLER_REFLECTION, REFEREE_SAMPLER_EXTRA}) {
    EB_SLOT slot{"slot"};
    slot.nameHash = h;
    fx.slots.push_back(slot);
  }
  if (textured) {
    // Each technique's pass sets the uniform's colour texture on sampler 0: one slot a pass, the
    // later ones chained behind the first so that binding its texture binds all three.
    int32_t previous = 0;  // the colour sampler leads the uniform samplers
    for (size_t t = 0; t < fx.techniques.size(); ++t) {
      int32_t slot = 0;
      if (t > 0) {
        slot = static_cast<int32_t>(fx.slots.size());
        fx.slots.push_back(EB_SLOT{kUniformSamplers[0]});
        fx.slots[previous].chainTo = slot;
      }
      fx.techniques[t].passes[0].samplers = {{slot, 0}};
      previous = slot;
    }
  }
  if (eyes) {
    for (NAME_HASH h : COACH_EYE_PARAMS) {
      EB_PARAM p{"eye"};
      p.columns = 1;
      p.nameHash = h;
      fx.params.push_back(p);
    }
  }
  return fx;
}

// A player look's effect: the people effect of its kind drawn by the player shader, its samplers
// on the registers the shader reads.
EFFECT_DESC LookEffect(NAME_HASH name, int32_t look, bool headSweatMap)
{
  struct LOOK {
    const char* shader;
    const char* samplers[2];
  };
  static const LOOK kLooks[] = {
      {nullptr, {}},
      {PLAYER_SHADER_SKIN, {"SkinColorSampler", "SkinTileColorSampler"}},
      {PLAYER_SHADER_HAIR, {"BaseSampler"}},
      {PLAYER_SHADER_EYE, {"EyeColorSampler"}},
      {PLAYER_SHADER_BASIC, {"ColorSampler"}},
      {PLAYER_SHADER_UNIFORM, {}},
  };
  static_assert(sizeof kLooks / sizeof kLooks[0] == PEOPLE_LOOK_UNIFORM + 1);
  EFFECT_DESC fx = PeopleEffect(name, look == PEOPLE_LOOK_EYE, look == PEOPLE_LOOK_UNIFORM);
  const LOOK& l = kLooks[look];
  for (EB_TECHNIQUE& t : fx.techniques) t.passes[0].pixelShader = l.shader;
  if (look == PEOPLE_LOOK_UNIFORM) return fx;  // the uniform techniques' colour sampler is set already
  std::vector<EB_SAMPLER_USE> uses;
  for (uint32_t reg = 0; reg < 2 && l.samplers[reg] != nullptr; ++reg)
    for (size_t i = 0; i < fx.slots.size(); ++i)
      if (std::strcmp(fx.slots[i].name, l.samplers[reg]) == 0) {
        uses.push_back({static_cast<int32_t>(i), reg});
        break;
      }
  fx.techniques[0].passes[0].samplers = uses;
  if (look == PEOPLE_LOOK_SKIN) {
    // The sweat the skin shows: the player's map and the drop texture on the registers after the
    // skin's own, the map's dimensions on the shader's constants.
    for (uint32_t reg : {PLAYER_SKIN_SWEAT_MAP_SAMPLER, PLAYER_SKIN_SWEAT_DROP_SAMPLER}) {
      fx.techniques[0].passes[0].samplers.push_back({static_cast<int32_t>(fx.slots.size()), reg});
      fx.slots.push_back(EB_SLOT{reg == PLAYER_SKIN_SWEAT_MAP_SAMPLER ? "SweatAmountMap" : "SweatDropSampler"});
    }
    fx.techniques[0].passes[0].constants.push_back({static_cast<int32_t>(fx.params.size()), PLAYER_SKIN_SWEAT_REGISTER});
    fx.params.push_back(EB_PARAM{"SweatMapDimAndScale"});
    // The sweat receivers' mask, drawn only while the sweat pass selects it.
    EB_TECHNIQUE mask = fx.techniques[0];
    mask.name = "sweatmask";
    mask.nameHash = PLAYER_TECH_SWEAT_MASK;
    mask.enabled = false;
    mask.passes[0].vertexShader = headSweatMap ? PLAYER_SHADER_SWEAT_MASK_HEAD_VS : PLAYER_SHADER_SWEAT_MASK_BODY_VS;
    mask.passes[0].pixelShader = PLAYER_SHADER_SWEAT_MASK;
    mask.passes[0].samplers.clear();
    mask.passes[0].constants.clear();
    fx.techniques.push_back(mask);
  }
  return fx;
}

// The two hands of the human skeleton (first hand, second hand).
constexpr uint32_t kHandJoints[2] = {14, 20};

// Five fingers of three joints under each hand that has a bone, each joint below the one before it
// (the first below the hand); they carry no vertices, so only the hand poses move them.
void AddFingers(SCENE_MESH* mesh, const NAME_HASH* names, int32_t firstHand, int32_t secondHand)
{
  const int32_t hands[2] = {firstHand, secondHand};
  for (int32_t h = 0; h < 2; ++h) {
    if (hands[h] < 0 || static_cast<size_t>(hands[h]) >= mesh->bones.size()) continue;
    const float side = h == 0 ? 1.0f : -1.0f;
    int32_t previous = hands[h];
    for (int32_t j = 0; j < 15; ++j) {
      const int32_t finger = j / 3, segment = j % 3;
      SCENE_BONE b;
      b.name = HashName_Make(u"FINGER_", names[2 * j + h]);
      b.parent = static_cast<int16_t>(segment == 0 ? hands[h] : previous);
      b.offset[0] = side * (segment == 0 ? 4.0f : 2.5f);
      b.offset[1] = segment == 0 ? -1.5f : -1.0f;
      b.offset[2] = segment == 0 ? 1.2f * static_cast<float>(finger - 2) : 0.0f;
      const VECTOR4& at = mesh->bones[static_cast<size_t>(b.parent)].bindPosition;
      b.bindPosition = VECTOR4{at.x + b.offset[0], at.y + b.offset[1], at.z + b.offset[2], 1.0f};
      previous = static_cast<int32_t>(mesh->bones.size());
      mesh->bones.push_back(b);
    }
  }
}

// Skin texture cells a side.
constexpr uint32_t kSkinCells = 8;
// Bones a skinned draw can take whole: three constant rows each within the shader's 256.
constexpr size_t kPaletteBones = 64;

// Where a vertex goes so that its bone's bind frame (a rigid turn at its place) skins it back to
// the point: the palette turns (v - t) by the frame's rows and adds t.
VECTOR4 InBindFrame(const MATRIX4& frame, const VECTOR4& point)
{
  const float d[3] = {point.x - frame.m[3][0], point.y - frame.m[3][1], point.z - frame.m[3][2]};
  float v[3];
  for (int k = 0; k < 3; ++k) v[k] = frame.m[3][k] + d[0] * frame.m[k][0] + d[1] * frame.m[k][1] + d[2] * frame.m[k][2];
  return VECTOR4{v[0], v[1], v[2], 1.0f};
}

VECTOR4 UnitX() { return VECTOR4{1, 0, 0, 0}; }
VECTOR4 UnitZ() { return VECTOR4{0, 0, 1, 0}; }
float Dot3(const VECTOR4& a, const VECTOR4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
VECTOR4 Cross3(const VECTOR4& a, const VECTOR4& b)
{
  return VECTOR4{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}
VECTOR4 Scaled(const VECTOR4& a, float k) { return VECTOR4{a.x * k, a.y * k, a.z * k, 0.0f}; }
VECTOR4 Minus(const VECTOR4& a, const VECTOR4& b) { return VECTOR4{a.x - b.x, a.y - b.y, a.z - b.z, 0.0f}; }
float Distance3(const VECTOR4& a, const VECTOR4& b)
{
  const VECTOR4 d = Minus(b, a);
  return std::sqrt(Dot3(d, d));
}
VECTOR4 Normalised(const VECTOR4& a)
{
  const float l = std::sqrt(Dot3(a, a));
  return l > 1e-6f ? Scaled(a, 1.0f / l) : VECTOR4{0, 1, 0, 0};
}
VECTOR4 Direction(const VECTOR4& a, const VECTOR4& b) { return Normalised(Minus(b, a)); }
VECTOR4 Along(const VECTOR4& p, const VECTOR4& d, float k) { return VECTOR4{p.x + d.x * k, p.y + d.y * k, p.z + d.z * k, 1.0f}; }

// One section of a tube: its centre, half-widths and the bone that carries it.
struct RING {
  VECTOR4 centre;
  float u, v;
  int32_t bone;
};
constexpr int32_t kTubeSides = 8;

// A closed tube through the rings along d, its first half-width along `wide` (made square to d; a
// segment that runs along `wide` takes the up axis instead). Every triangle faces out of the tube.
template <typename PLACE>
void AddTube(std::vector<uint32_t>* indices, const RING* rings, int32_t count, const VECTOR4& d, const VECTOR4& wide,
             uint32_t base, PLACE place)
{
  VECTOR4 u = Minus(wide, Scaled(d, Dot3(wide, d)));
  if (Dot3(u, u) < 0.05f) {
    const VECTOR4 up{0, 1, 0, 0};
    u = Minus(up, Scaled(d, Dot3(up, d)));
  }
  u = Normalised(u);
  const VECTOR4 v = Cross3(d, u);
  std::vector<VECTOR4> at;
  for (int32_t r = 0; r < count; ++r)
    for (int32_t k = 0; k < kTubeSides; ++k) {
      const float angle = 6.2831853f * (static_cast<float>(k) + 0.5f) / kTubeSides;
      const float cu = std::cos(angle) * rings[r].u, cv = std::sin(angle) * rings[r].v;
      const VECTOR4& c = rings[r].centre;
      at.push_back(VECTOR4{c.x + u.x * cu + v.x * cv, c.y + u.y * cu + v.y * cv, c.z + u.z * cu + v.z * cv, 1.0f});
      place(at.back(), rings[r].bone, static_cast<float>(k) / kTubeSides, static_cast<float>(r) / static_cast<float>(count - 1));
    }
  // A triangle whose front (its corners' turn, as the box table's) faces `out`.
  const auto Add = [&](uint32_t i0, uint32_t i1, uint32_t i2, const VECTOR4& out) {
    const VECTOR4 n = Cross3(Minus(at[i1], at[i0]), Minus(at[i2], at[i0]));
    if (Dot3(n, out) < 0.0f) std::swap(i1, i2);
    for (uint32_t i : {i0, i1, i2}) indices->push_back(base + i);
  };
  for (int32_t r = 0; r + 1 < count; ++r)
    for (int32_t k = 0; k < kTubeSides; ++k) {
      const uint32_t a0 = static_cast<uint32_t>(r * kTubeSides + k), a1 = static_cast<uint32_t>(r * kTubeSides + (k + 1) % kTubeSides);
      const uint32_t b0 = a0 + kTubeSides, b1 = a1 + kTubeSides;
      const VECTOR4 mid = Scaled(VECTOR4{rings[r].centre.x + rings[r + 1].centre.x, rings[r].centre.y + rings[r + 1].centre.y,
                                         rings[r].centre.z + rings[r + 1].centre.z, 0.0f},
                                 0.5f);
      const VECTOR4 face{(at[a0].x + at[a1].x + at[b0].x + at[b1].x) * 0.25f, (at[a0].y + at[a1].y + at[b0].y + at[b1].y) * 0.25f,
                         (at[a0].z + at[a1].z + at[b0].z + at[b1].z) * 0.25f, 0.0f};
      const VECTOR4 out = Minus(face, mid);
      Add(a0, a1, b1, out);
      Add(a0, b1, b0, out);
    }
  // The ends, closed.
  for (int32_t end = 0; end < 2; ++end) {
    const uint32_t first = end == 0 ? 0u : static_cast<uint32_t>((count - 1) * kTubeSides);
    const VECTOR4 out = end == 0 ? Scaled(d, -1.0f) : d;
    for (uint32_t k = 1; k + 1 < kTubeSides; ++k) Add(first, first + k, first + k + 1, out);
  }
}

// The humanoid: a box along every bone of the skeleton whose region the model is made of, each box
// held by the bone carrying its parent joint at its near end and by its own joint's at the far end.
SCENE_MESH Humanoid(const PEOPLE_MODEL& m)
{
  SCENE_MESH mesh;
  mesh.name = m.name;
  mesh.flags = m.meshFlags;
  mesh.radius = 110.0f;
  mesh.centre = VECTOR4{0, 0, 0, 1};
  const uint32_t boneCount = m.shape != nullptr ? m.shape->bones : m.skeletonBones;
  auto BoneOf = [&](uint32_t joint) -> int32_t {
    if (m.shape == nullptr) return joint < boneCount ? static_cast<int32_t>(joint) : -1;
    return m.shape->jointBone[joint];
  };
  // Bones: the human joints' bind positions where a joint is carried, the root elsewhere.
  mesh.bones.resize(boneCount);
  for (uint32_t b = 0; b < boneCount; ++b) {
    mesh.bones[b].name = PeopleWriter_BoneName(m.name, b);
    mesh.bones[b].parent = b == 0 ? -1 : 0;
  }
  const bool framed = m.bindFrames.size() >= boneCount;
  for (uint32_t j = 0; j < HUMAN_JOINTS; ++j) {
    const int32_t b = BoneOf(j);
    if (b < 0 || static_cast<uint32_t>(b) >= boneCount) continue;
    mesh.bones[b].bindPosition = HumanSkeleton_BindPosition(j);
    if (framed) {
      const float* t = m.bindFrames[static_cast<size_t>(b)].m[3];
      mesh.bones[b].bindPosition = VECTOR4{t[0], t[1], t[2], 1.0f};
    }
    if (m.shape == nullptr) {
      mesh.bones[b].parent = HUMAN_SKELETON_TABLE[j].parent;
      for (int k = 0; k < 3; ++k) mesh.bones[b].offset[k] = HUMAN_SKELETON_TABLE[j].offset[k];
    }
  }
  if (m.fingers != nullptr) AddFingers(&mesh, m.fingers, BoneOf(kHandJoints[0]), BoneOf(kHandJoints[1]));
  mesh.elements = {{USAGE_POSITION, 0, 2, 0, 0},
                   {Hash_Narrow("BLENDWEIGHT"), 0, 0, 0, 12},
                   {Hash_Narrow("BLENDINDICES"), 0, 5, 0, 16},
                   {USAGE_COLOR, 0, 4, 0, 20},
                   {USAGE_TEXCOORD, 0, 1, 0, 24}};
  SCENE_STREAM stream;
  stream.stride = sizeof(VERTEX);
  std::vector<VERTEX> vertices;
  for (uint16_t mi = 0; mi < m.materials.size(); ++mi) {
    const PEOPLE_MATERIAL& mat = m.materials[mi];
    SCENE_SUBSET sub;
    sub.startIndex = static_cast<uint32_t>(mesh.indices.size());
    sub.material = mi;
    const uint32_t first = static_cast<uint32_t>(vertices.size());
    for (uint32_t j = 1; j < HUMAN_JOINTS; ++j) {
      if ((RegionOf(j) & mat.regions & m.regions) == 0 || (m.joints >> j & 1u) == 0) continue;
      const int32_t parent = HUMAN_SKELETON_TABLE[j].parent;
      int32_t nearBone = BoneOf(static_cast<uint32_t>(parent)), farBone = BoneOf(j);
      if (nearBone < 0) nearBone = farBone >= 0 ? farBone : 0;
      if (farBone < 0) farBone = nearBone;
      const VECTOR4 a = HumanSkeleton_BindPosition(static_cast<uint32_t>(parent));
      const VECTOR4 b = HumanSkeleton_BindPosition(j);
      const bool cell = mat.look == PEOPLE_LOOK_SKIN;
      const float cu = static_cast<float>(j % kSkinCells), cv = static_cast<float>(j / kSkinCells);
      const auto Place = [&](VECTOR4 at, int32_t bone, float u, float v) {
        if (framed) at = InBindFrame(m.bindFrames[static_cast<size_t>(bone)], at);
        vertices.push_back(VERTEX{at.x, at.y, at.z, 1.0f, {static_cast<uint8_t>(bone), 0, 0, 0}, mat.colour,
                                  cell ? (cu + u) / kSkinCells : u, cell ? (cv + v) / kSkinCells : v});
      };
      if (m.shaped) {
        const TUBE t = TubeOf(j);
        if (t.nearU > 0.0f) {
          const VECTOR4 d = Direction(a, b);
          const VECTOR4 from = Along(a, d, -t.pastNear), to = Along(b, d, t.pastFar);
          const float length = Distance3(a, b);
          const RING rings[3] = {{from, t.nearU, t.nearV, nearBone},
                                 {Along(a, d, length * t.midAt), t.midU, t.midV, nearBone},
                                 {to, t.farU, t.farV, farBone}};
          AddTube(&mesh.indices, rings, 3, d, UnitX(), static_cast<uint32_t>(vertices.size()) - first, Place);
        }
        // A hand past the wrist, carried by the hand alone, its palm turned to the thigh.
        if (j == kHandJoints[0] || j == kHandJoints[1]) {
          const VECTOR4 d = Direction(a, b);
          const RING rings[3] = {{b, kHandU * 0.9f, kHandV, farBone},
                                 {Along(b, d, kHandLength * 0.55f), kHandU, kHandV * 1.1f, farBone},
                                 {Along(b, d, kHandLength), kHandU * 0.75f, kHandV * 0.8f, farBone}};
          AddTube(&mesh.indices, rings, 3, d, UnitZ(), static_cast<uint32_t>(vertices.size()) - first, Place);
        }
        continue;
      }
      const float w = WidthOf(j);
      const uint32_t base = static_cast<uint32_t>(vertices.size()) - first;
      for (int32_t end = 0; end < 2; ++end) {
        const VECTOR4& p = end == 0 ? a : b;
        const int32_t bone = end == 0 ? nearBone : farBone;
        // Skin boxes each take a cell of their own, an eighth of the texture a side by the joint: the
        // sweat map marks each receiver's texels apart, and they cover little of it.
        for (int32_t c = 0; c < 4; ++c) {
          const float dx = (c & 1) ? w : -w, dz = (c & 2) ? w * 0.6f : -w * 0.6f;
          Place(VECTOR4{p.x + dx, p.y, p.z + dz, 1.0f}, bone, static_cast<float>(c) / 3.0f, static_cast<float>(end));
        }
      }
      // Six faces of the box, each turned outwards: the box spans the two ends' heights, and a box
      // that rises from its near end to its far one mirrors the table's faces (whose fronts face
      // out of a box that falls), so an effect that culls backs keeps the outside.
      static const uint32_t kFaces[12][3] = {{0, 1, 5}, {0, 5, 4}, {1, 3, 7}, {1, 7, 5}, {3, 2, 6}, {3, 6, 7},
                                             {2, 0, 4}, {2, 4, 6}, {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
      const bool rises = b.y > a.y;
      for (const auto& f : kFaces)
        for (uint32_t k : {f[0], rises ? f[2] : f[1], rises ? f[1] : f[2]}) mesh.indices.push_back(base + k);
    }
    sub.baseVertex = static_cast<int32_t>(first);
    sub.vertexCount = static_cast<uint32_t>(vertices.size()) - first;
    // A skeleton larger than the shader's bone constants (a rig's many bones) sends each draw only
    // the bones its vertices name, each to a slot of its own from slot 0, and the vertices name
    // their slots: a slot past the constants (a bone's own number as its slot) reads as nothing and
    // drew its vertices at the hall's origin.
    if (mesh.bones.size() > kPaletteBones) {
      int16_t slotOf[256];
      std::fill(slotOf, slotOf + 256, int16_t{-1});  // a material's boxes name at most two bones a joint
      for (uint32_t v = first; v < vertices.size(); ++v) {
        int16_t& slot = slotOf[vertices[v].bones[0]];
        if (slot < 0) {
          slot = static_cast<int16_t>(sub.boneRemap.size());
          sub.boneRemap.push_back(static_cast<int16_t>(vertices[v].bones[0]));
        }
        vertices[v].bones[0] = static_cast<uint8_t>(slot);
      }
    }
    sub.minIndex = 0;
    sub.primitiveCount = (static_cast<uint32_t>(mesh.indices.size()) - sub.startIndex) / 3;
    if (sub.primitiveCount > 0) mesh.subsets.push_back(sub);
  }
  const uint8_t* p = reinterpret_cast<const uint8_t*>(vertices.data());
  stream.data.assign(p, p + vertices.size() * sizeof(VERTEX));
  mesh.streams.push_back(stream);
  // Blend channels: each pushes the torso's boxes out a little.
  for (const std::u16string& c : m.channels) {
    SCENE_MORPH_TARGET t;
    t.name = c;
    if (!vertices.empty()) {
      SCENE_MORPH_RUN run;
      run.firstVertex = 0;
      run.deltas.assign(sizeof(VERTEX), 0);
      const float dx = 2.0f;
      std::memcpy(run.deltas.data(), &dx, 4);
      t.runs.push_back(run);
    }
    mesh.morphTargets.push_back(t);
  }
  return mesh;
}

void AddScene(ARCHIVE_WRITER* w, uint32_t dram, const SCENE_DESC& desc, NAME_HASH name)
{
  std::vector<uint8_t> main, graphics;
  Scene_Write(desc, &main, &graphics);
  w->SetData(w->AddResource(name, RESOURCE_TYPE_SCNE), dram, main);
}

// Each name's fill, stepped from the seed by its place in the list; a repeated name keeps its first.
template <typename F>
void ForEachTexture(const std::vector<NAME_HASH>& names, uint32_t seed, F f)
{
  // The skin tile multiplies every skin colour: neutral, so that the skin shows its own tone.
  static const NAME_HASH kNeutralTile = Hash_Narrow("skin_color");
  std::vector<NAME_HASH> written;
  for (size_t i = 0; i < names.size(); ++i) {
    if (std::find(written.begin(), written.end(), names[i]) != written.end()) continue;
    written.push_back(names[i]);
    f(names[i], names[i] == kNeutralTile ? 0xFFFFFFFFu : 0xFF000000u | ((seed + static_cast<uint32_t>(i) * 0x1F3D5Bu) & 0xFFFFFFu));
  }
}

void AddTextures(ARCHIVE_WRITER* w, const std::vector<NAME_HASH>& names, uint32_t seed)
{
  ForEachTexture(names, seed, [&](NAME_HASH name, uint32_t fill) { AvatarWriter_AddTexture(w, name, fill); });
}

// Skin tones for the materials that cover only a head (faces and their variants).
constexpr uint32_t kSkinTones[] = {0xFFD8A888u, 0xFF8A5A3Cu, 0xFFC49070u, 0xFF5E3C2Au, 0xFFE6BE9Eu};

// The first colour as given, the others spread from it; a face is a skin tone whatever its place.
std::vector<PEOPLE_MATERIAL> Materials(std::initializer_list<std::pair<NAME_HASH, uint32_t>> list, uint32_t colour)
{
  std::vector<PEOPLE_MATERIAL> out;
  uint32_t c = colour, faces = 0;
  for (const auto& [name, regions] : list) {
    const bool face = regions == PEOPLE_HEAD;
    out.push_back(PEOPLE_MATERIAL{name, regions, face ? kSkinTones[faces++ % std::size(kSkinTones)] : c});
    c = 0xFF000000u | ((c * 0x9E3779B1u) >> 8);
  }
  return out;
}

std::vector<std::u16string> CoachChannels()
{
  std::vector<std::u16string> c = {u"New_mesh_thin", u"New_mesh_fat"};
  for (int32_t i = 0; i < 8; ++i) c.push_back(u"corrective_" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
  return c;
}

}  // namespace

std::u16string PeopleWriter_BoneName(const std::u16string& model, uint32_t bone)
{
  return model + u"_bone" + std::u16string(1, static_cast<char16_t>(u'A' + bone % 26)) +
         std::u16string(1, static_cast<char16_t>(u'a' + bone / 26));
}

SCENE_DESC PeopleWriter_SkeletonScene()
{
  PEOPLE_MODEL m;
  m.name = u"human_skeleton";
  m.skeletonBones = HUMAN_JOINTS;
  m.materials = {PEOPLE_MATERIAL{H("human_skeleton"), PEOPLE_HEAD | PEOPLE_TORSO | PEOPLE_ARMS | PEOPLE_LEGS, 0xFF808080u}};
  return PeopleWriter_Scene(m);
}

SCENE_DESC PeopleWriter_Scene(const PEOPLE_MODEL& m)
{
  SCENE_DESC d;
  d.name = m.name;
  d.endTime = 1.0f;
  d.effects = {PeopleEffect(Hash_Wide((m.name + u"fx").c_str()), 0), PeopleEffect(Hash_Wide((m.name + u"eyefx").c_str()), 1)};
  for (const PEOPLE_MATERIAL& pm : m.materials)
    if (pm.textured) {
      d.effects.push_back(PeopleEffect(Hash_Wide((m.name + u"uniffx").c_str()), 0, 1));
      break;
    }
  // Player looks each add their effect once, after the people's three.
  static const char16_t* const kLookSuffix[] = {u"", u"skinfx", u"hairfx", u"lookeyefx", u"basicfx", u"lookuniffx"};
  std::vector<int32_t> lookEffect(PEOPLE_LOOK_UNIFORM + 1, -1);
  for (const PEOPLE_MATERIAL& pm : m.materials) {
    SCENE_MATERIAL sm;
    sm.nameHash = pm.name;
    sm.effect = pm.textured ? 2 : pm.eyes ? 1 : 0;
    if (pm.look > PEOPLE_LOOK_PLAIN && pm.look <= PEOPLE_LOOK_UNIFORM) {
      if (lookEffect[pm.look] < 0) {
        lookEffect[pm.look] = static_cast<int32_t>(d.effects.size());
        d.effects.push_back(LookEffect(Hash_Wide((m.name + kLookSuffix[pm.look]).c_str()), pm.look, m.headSweatMap));
      }
      sm.effect = lookEffect[pm.look];
    }
    d.materials.push_back(sm);
  }
  d.meshes.push_back(Humanoid(m));
  SCENE_NODE_DESC node;
  node.name = m.name;
  node.meshName = m.name;
  node.morphWeights = !m.channels.empty();
  d.nodes.push_back(node);
  if (!m.pool.empty()) {
    // The pool rides in the rig-driver table's local slots, which run no program.
    d.hasRig = true;
    d.rig.locals = m.pool;
  }
  return d;
}

PEOPLE_MODEL PeopleWriter_MascotModel()
{
  PEOPLE_MODEL m;
  m.name = u"mascot";
  m.shape = &RIG_SHAPE_MASCOT;
  m.materials = Materials({{MASCOT_MATERIAL_BODY, PEOPLE_HEAD | PEOPLE_TORSO | PEOPLE_LEGS}, {MASCOT_MATERIAL_FUR, PEOPLE_ARMS}},
                          0xFF2060C0u);
  return m;
}

PEOPLE_MODEL PeopleWriter_CoachHeadModel()
{
  PEOPLE_MODEL m;
  m.name = u"head";
  m.shape = &RIG_SHAPE_COACH_HEAD;
  m.regions = PEOPLE_HEAD;
  m.pool = RigPool_CoachHead();
  m.materials = Materials({{COACH_MATERIAL_FACE, PEOPLE_HEAD}, {0x1FEB664Fu, PEOPLE_NONE}, {0x47A65017u, PEOPLE_NONE},
                           {0x7350B339u, PEOPLE_NONE}, {0xCBDD90F5u, PEOPLE_NONE}, {0xE76B212Cu, PEOPLE_NONE}},
                          0xFFC09070u);
  m.materials.push_back(PEOPLE_MATERIAL{0x109B7608u, PEOPLE_NONE, 0xFFFFFFFFu, 1});
  return m;
}

std::vector<PEOPLE_ENTRY> PeopleWriter_GlobalModels()
{
  std::vector<PEOPLE_ENTRY> out;
  // Referees: the shared uniform, the three skin variants over the head, and one part that is
  // never shown.
  PEOPLE_MODEL ref;
  ref.name = u"referee";
  ref.shape = &RIG_SHAPE_REFEREE;
  ref.bindFrames = RigBindFrames(RigDescribe_Referee);
  ref.fingers = HAND_RIG_JOINTS;
  ref.shaped = true;
  for (uint32_t i = 0; i < RIG_REFEREE_WEIGHTS; ++i)
    ref.channels.push_back(u"corrective_0" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
  ref.materials = Materials({{REFEREE_MATERIAL_BODY, PEOPLE_TORSO | PEOPLE_ARMS | PEOPLE_LEGS},
                             {REFEREE_ROLE_TABLE[0][0], PEOPLE_HEAD}, {REFEREE_ROLE_TABLE[1][0], PEOPLE_HEAD},
                             {REFEREE_ROLE_TABLE[2][0], PEOPLE_HEAD}, {H("referee_whistle"), PEOPLE_HEAD}},
                            0xFF101010u);
  out.push_back({REFEREE_MODEL, ref});
  PEOPLE_MODEL refR;
  refR.name = u"referee_reflection";
  refR.materials = Materials({{REFEREE_REFLECTION_SKIN, PEOPLE_HEAD}, {REFEREE_MATERIAL_BODY, PEOPLE_TORSO | PEOPLE_ARMS | PEOPLE_LEGS}},
                             0xFF202020u);
  out.push_back({REFEREE_REFLECTION_MODEL, refR});
  // Mop boys.
  PEOPLE_MODEL mop;
  mop.name = u"bboy";
  mop.shape = &RIG_SHAPE_MOPBOY;
  mop.pool = RigPool_MopBoy();
  mop.materials = Materials({{MOPBOY_MATERIAL_FACE, PEOPLE_HEAD}, {MOPBOY_MATERIAL_PANTS, PEOPLE_LEGS},
                             {MOPBOY_MATERIAL_SHIRT, PEOPLE_TORSO | PEOPLE_ARMS}, {MOPBOY_MATERIAL_PANTS2, PEOPLE_NONE},
                             {MOPBOY_MATERIAL_LOGO, PEOPLE_NONE}},
                            0xFF80A040u);
  out.push_back({MOPBOY_MODEL, mop});
  PEOPLE_MODEL mopR;
  mopR.name = u"bboy_reflection";
  mopR.skeletonBones = HUMAN_JOINTS;
  mopR.materials = Materials({{MOPBOY_MATERIAL_FACE, PEOPLE_HEAD}, {MOPBOY_MATERIAL_PANTS, PEOPLE_LEGS},
                              {MOPBOY_MATERIAL_SHIRT, PEOPLE_TORSO | PEOPLE_ARMS}, {MOPBOY_MATERIAL_PANTS2, PEOPLE_NONE}},
                             0xFF608030u);
  out.push_back({MOPBOY_REFLECTION_MODEL, mopR});
  // Cheerleaders: the home and common parts, the six A variants over the arms and the six B
  // variants over the head; skinned through the joint transforms.
  PEOPLE_MODEL cheer;
  cheer.name = u"cheerleader";
  cheer.meshFlags = 0x10;
  cheer.materials = Materials({{CHEERLEADER_MATERIAL_HOME, PEOPLE_TORSO}, {CHEERLEADER_MATERIAL_COMMON, PEOPLE_LEGS}},
                              0xFFE0E0E0u);
  for (const auto& role : CHEERLEADER_ROLE_TABLE) cheer.materials.push_back(PEOPLE_MATERIAL{role[0], PEOPLE_ARMS, 0xFFC02020u});
  for (const auto& role : CHEERLEADER_ROLE_TABLE) cheer.materials.push_back(PEOPLE_MATERIAL{role[1], PEOPLE_HEAD, 0xFFD0A080u});
  out.push_back({CHEERLEADER_MODEL, cheer});
  PEOPLE_MODEL cheerR;
  cheerR.name = u"cheerleader_reflection";
  cheerR.materials = Materials({{CHEERLEADER_MATERIAL_HOME, PEOPLE_TORSO}, {CHEERLEADER_MATERIAL_COMMON, PEOPLE_LEGS},
                                {CHEERLEADER_REFLECTION_VARIANT, PEOPLE_ARMS | PEOPLE_HEAD}},
                               0xFFB0B0B0u);
  out.push_back({CHEERLEADER_REFLECTION_MODEL, cheerR});
  // Coach bodies: the skin of the hands, three clothes, and the thin and fat channels.
  PEOPLE_MODEL coach;
  coach.name = u"coach_body";
  coach.shape = &RIG_SHAPE_ANNOUNCER_BODY;
  coach.fingers = HAND_RIG_JOINTS;
  coach.regions = PEOPLE_TORSO | PEOPLE_ARMS | PEOPLE_LEGS;
  coach.channels = CoachChannels();
  coach.materials = Materials({{COACH_MATERIAL_SKIN, PEOPLE_NONE}, {0x58383EF3u, PEOPLE_TORSO}, {0x770C253Fu, PEOPLE_LEGS},
                               {0xC7525374u, PEOPLE_ARMS}},
                              0xFF303050u);
  out.push_back({COACH_BODY_MODEL, coach});
  PEOPLE_MODEL coachR;
  coachR.name = u"coach_body_reflection";
  coachR.materials = Materials({{H("face"), PEOPLE_HEAD}, {0x770C253Fu, PEOPLE_TORSO | PEOPLE_ARMS | PEOPLE_LEGS}}, 0xFF282840u);
  out.push_back({COACH_BODY_REFLECTION_MODEL, coachR});
  return out;
}

std::vector<PEOPLE_ENTRY> PeopleWriter_AnnouncerModels(int32_t sideline)
{
  std::vector<PEOPLE_ENTRY> out;
  const auto Head = [](const char16_t* name, const RIG_MODEL_SHAPE* shape, NAME_HASH skin) {
    PEOPLE_MODEL m;
    m.name = name;
    m.shape = shape;
    m.regions = PEOPLE_HEAD;
    for (int32_t i = 0; i < 6; ++i) m.channels.push_back(u"face_" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
    m.materials = Materials({{skin, PEOPLE_HEAD}, {ANNOUNCER_MATERIAL_HAIR, PEOPLE_NONE}, {H("announcer_teeth"), PEOPLE_NONE}},
                            0xFFB08060u);
    return m;
  };
  const auto Body = [](const char16_t* name, const RIG_MODEL_SHAPE* shape, std::initializer_list<std::pair<NAME_HASH, uint32_t>> parts) {
    PEOPLE_MODEL m;
    m.name = name;
    m.shape = shape;
    m.regions = PEOPLE_TORSO | PEOPLE_ARMS | PEOPLE_LEGS;
    m.channels = {u"thin", u"fat"};
    m.fingers = HAND_RIG_JOINTS;
    for (int32_t i = 0; i < 8; ++i) m.channels.push_back(u"corrective_" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
    m.materials = Materials(parts, 0xFF202840u);
    return m;
  };
  const auto& T = ANNOUNCER_TABLE;
  if (sideline) {
    out.push_back({T[ANNOUNCER_SIDELINE_A].head, Head(u"announcer_head_a", &RIG_SHAPE_FACE[RIG_FACE_SIDELINE_A], ANNOUNCER_MATERIAL_SKIN)});
    out.push_back({T[ANNOUNCER_SIDELINE_B].head, Head(u"announcer_head_b", &RIG_SHAPE_FACE[RIG_FACE_SIDELINE_B], ANNOUNCER_MATERIAL_SKIN)});
    out.push_back({T[ANNOUNCER_SIDELINE_A].body,
                   Body(u"announcer_body", &RIG_SHAPE_ANNOUNCER_BODY,
                        {{ANNOUNCER_MATERIAL_HANDS, PEOPLE_ARMS}, {ANNOUNCER_MATERIAL_SUIT, PEOPLE_TORSO | PEOPLE_LEGS},
                         {ANNOUNCER_MATERIAL_SHIRT, PEOPLE_NONE}})});
    return out;
  }
  out.push_back({T[ANNOUNCER_STREET].head, Head(u"street_announcer_head", &RIG_SHAPE_FACE[RIG_FACE_STREET], ANNOUNCER_MATERIAL_SKIN)});
  out.push_back({T[ANNOUNCER_STREET].body,
                 Body(u"street_announcer_body", &RIG_SHAPE_STREET_BODY,
                      {{ANNOUNCER_MATERIAL_HANDS, PEOPLE_ARMS}, {ANNOUNCER_MATERIAL_CLOTHES, PEOPLE_TORSO | PEOPLE_LEGS},
                       {ANNOUNCER_MATERIAL_CAP, PEOPLE_NONE}})});
  out.push_back({T[ANNOUNCER_PRESENTER].head, Head(u"presenter_head", &RIG_SHAPE_FACE[RIG_FACE_ANNOUNCER], ANNOUNCER_MATERIAL_SKIN)});
  out.push_back({T[ANNOUNCER_PRESENTER].body,
                 Body(u"presenter_body", &RIG_SHAPE_ANNOUNCER_BODY,
                      {{ANNOUNCER_MATERIAL_HANDS, PEOPLE_ARMS}, {ANNOUNCER_MATERIAL_SUIT, PEOPLE_TORSO | PEOPLE_LEGS},
                       {ANNOUNCER_MATERIAL_SHIRT, PEOPLE_NONE}})});
  return out;
}

void PeopleWriter_AddAnnouncers(ARCHIVE_WRITER* w, uint32_t dram, int32_t sideline)
{
  for (const PEOPLE_ENTRY& e : PeopleWriter_AnnouncerModels(sideline)) AddScene(w, dram, PeopleWriter_Scene(e.model), e.name);
  std::vector<NAME_HASH> t;
  const int32_t slots[2][2] = {{ANNOUNCER_STREET, ANNOUNCER_PRESENTER}, {ANNOUNCER_SIDELINE_A, ANNOUNCER_SIDELINE_B}};
  for (int32_t slot : slots[sideline ? 1 : 0])
    t.insert(t.end(), ANNOUNCER_TABLE[slot].textures, ANNOUNCER_TABLE[slot].textures + ANNOUNCER_TEXTURES);
  AddTextures(w, t, sideline ? 0x00705040u : 0x00604830u);
}

namespace {

constexpr uint32_t kGlobalTextureSeed = 0x00406080u;

std::vector<NAME_HASH> GlobalTextures()
{
  std::vector<NAME_HASH> t;
  for (const char* n : {"bboyface01", "bboyface_normal", "bboyface_gloss", "bboyface_ao", "bbpants_normal", "bbpants_gloss",
                        "bbpants_ao", "bbshirt", "bbshirt_normal", "bbshirt_gloss", "bbshirt_ao", "light_shape",
                        "light_specular", "skin_color", "skin_normal", "stubble_normal", "stubble_pattern", "eye_normal",
                        "cubeReflection", "eye_ao", "teeth", "eyes_lashes"})
    t.push_back(H(n));
  for (const auto& role : REFEREE_ROLE_TABLE) t.insert(t.end(), role + 1, role + REFEREE_ROLE_WORDS);
  for (const auto& role : CHEERLEADER_ROLE_TABLE)
    for (int32_t g = 0; g < 4; ++g) t.insert(t.end(), role + 3 + 5 * g, role + 7 + 5 * g);
  t.insert(t.end(), COACH_OUTFITS, COACH_OUTFITS + 6);
  for (NAME_HASH h : {0xA5FD6D9Fu, 0x8872B604u, 0x16A70CA7u, 0xCC874A19u, 0xBB807A8Fu, 0x9B2C6FCEu}) t.push_back(h);
  return t;
}

}  // namespace

void PeopleWriter_AddGlobal(ARCHIVE_WRITER* w, uint32_t dram)
{
  AddScene(w, dram, PeopleWriter_SkeletonScene(), HUMAN_SKELETON_MODEL);
  for (const PEOPLE_ENTRY& e : PeopleWriter_GlobalModels()) AddScene(w, dram, PeopleWriter_Scene(e.model), e.name);
  PeopleWriter_AddAnnouncers(w, dram, 0);
  AddTextures(w, GlobalTextures(), kGlobalTextureSeed);
}

uint32_t PeopleWriter_GlobalTextureColour(NAME_HASH texture)
{
  uint32_t found = 0;
  ForEachTexture(GlobalTextures(), kGlobalTextureSeed, [&](NAME_HASH name, uint32_t fill) {
    if (name == texture) found = fill;
  });
  return found;
}

void PeopleWriter_AddTeam(ARCHIVE_WRITER* w, uint32_t dram)
{
  AddScene(w, dram, PeopleWriter_Scene(PeopleWriter_MascotModel()), H("mascot"));
  std::vector<NAME_HASH> t;
  for (const char* n : {"mascot", "mascot_normal", "mascot_gloss", "mascot_ao", "bboy"}) t.push_back(H(n));
  AddTextures(w, t, 0x00C02040u);
}

void PeopleWriter_AddCoach(ARCHIVE_WRITER* w, uint32_t dram)
{
  AddScene(w, dram, PeopleWriter_Scene(PeopleWriter_CoachHeadModel()), H("head"));
  AddTextures(w, {H("face"), 0x37ADBE71u, 0x609F7CEFu, H("hair")}, 0x00A07050u);
}

namespace {

template <typename F>
std::vector<uint8_t> Archive(const std::string& name, F content)
{
  ARCHIVE_WRITER w;
  const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
  w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
  // The marker scene named after the file, as every plain archive has.
  SCENE_DESC marker;
  marker.name = std::u16string(name.begin(), name.end());
  marker.endTime = 1.0f;
  AddScene(&w, dram, marker, Hash_Narrow(name.c_str()));
  content(&w, dram);
  return w.WriteStatic();
}

}  // namespace

std::vector<uint8_t> PeopleWriter_TeamArchive(const std::string& name, uint32_t team)
{
  return Archive(name, [&](ARCHIVE_WRITER* w, uint32_t dram) {
    PeopleWriter_AddTeam(w, dram);
    // The team's logo as the front end shows it, in the team's colours.
    FrontEndWriter_AddTexture(w, H("logo"), FrontEndWriter_TeamColour(team), 32);
    // The team's uniform: its textures in the team's colour and its placement record.
    PlayerWriter_AddUniform(w, dram, PlayerWriter_UniformColour(name));
  });
}

std::vector<uint8_t> PeopleWriter_CoachArchive(const std::string& name) { return Archive(name, PeopleWriter_AddCoach); }
