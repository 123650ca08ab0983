#include "basketball/code/statstore.h"
#include "basketball/code/sweat.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/modelactor.h"
#include "basketball/code/playermodel.h"
#include "basketball/code/texturepool.h"
#include "basketball/code/playershaders.h"
#include "core/random.h"
#include "gfx/cmdplay.h"
#include "gfx/codematerial.h"
#include "gfx/device.h"
#include "gfx/material.h"
#include "gfx/prim.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/texture.h"
#include "hpl/code/game/game.h"
#include "hpl/code/game/gamedata.h"

namespace {

constexpr NAME_HASH kHeadProductionShaved = 0xA03E3168u;
constexpr NAME_HASH kHeadProductionHair = 0xA0F5C639u;
constexpr NAME_HASH kBodyProduction = 0xC01691D8u;
constexpr NAME_HASH kMapSampler = 0x990DF516u;
constexpr NAME_HASH kProductionSampler = 0xF644E7C8u;
constexpr NAME_HASH kDimAndScale = 0x324D7D28u;
constexpr NAME_HASH kIntensity = 0x5453330Fu;
constexpr NAME_HASH kUpdateGroup = 0x66B46FD4u;
constexpr NAME_HASH kClearGroup = 0x5796FBEEu;
constexpr NAME_HASH kAmountMap = 0xA1B753A1u;
constexpr NAME_HASH kDropSampler = 0xEBC3DB4Fu;
constexpr NAME_HASH kCallbackParam = 0x4C7503E0u;
constexpr NAME_HASH kReceiverGroup = 0xE2434D9Au;
constexpr NAME_HASH kReceivers[] = {0x793A1C89u, 0xED4E34D5u, 0xB6156F8Cu};  // face, hands, chest
constexpr int32_t kPlayedStat = 24;

struct MAP_CONSTANTS {
  float dimension;
  float scale;
};
constexpr MAP_CONSTANTS kHeadMap{100.0f, 0.390625f};
constexpr MAP_CONSTANTS kBodyMap{240.0f, 0.9375f};

struct SHARED {
  TEXTURE_RECORD* targets[2];  // [SWEAT_BODY] B, [SWEAT_HEAD] A
  MATERIAL* passMaterial;      // the sweat-pass material, when the program has one
};
SHARED g_sweat{};

// The droplets draw from a generator of their own: how many players are shown, and when their
// bursts end, must not move the game's shared sequence (replays and linked games replay it).
RANDOM_GENERATOR* DropletRandom()
{
  static RANDOM_GENERATOR generator;
  static const bool seeded = (Rand_Seed(&generator, 0x5EA7D209u), true);
  (void)seeded;
  return &generator;
}

TEXTURE_RECORD*& MapOf(SWEAT_STATE* state, int32_t which) { return which == SWEAT_HEAD ? state->headMap : state->bodyMap; }
const MAP_CONSTANTS& ConstantsOf(int32_t which) { return which == SWEAT_HEAD ? kHeadMap : kBodyMap; }
float WidthOf(const TEXTURE_RECORD* t) { return t != nullptr ? static_cast<float>(t->width) : 0.0f; }

void SetDimAndScale(MATERIAL* m, float width, int32_t which)
{
  const MAP_CONSTANTS& c = ConstantsOf(which);
  const float v[4] = {width, c.dimension, c.scale, 1.0f / c.scale};
  Material_SetVector(m, kDimAndScale, v);
}

}  // namespace

void Sweat_AcquireSharedTargets()
{
  for (TEXTURE_RECORD*& t : g_sweat.targets)
    if (t == nullptr) TexturePool_Take(&t);
}

void Sweat_ReleaseSharedTargets()
{
  for (TEXTURE_RECORD*& t : g_sweat.targets) TexturePool_Return(&t);
}

TEXTURE_RECORD* Sweat_GetSharedTarget(int32_t which) { return g_sweat.targets[which == SWEAT_HEAD ? 1 : 0]; }

void Sweat_ClearState(SWEAT_STATE* state)
{
  state->headMap = nullptr;
  state->bodyMap = nullptr;
  state->initialised = 0;
  state->hasHair = 0;
  state->active = 0;
}

void Sweat_InitState(SWEAT_STATE* state)
{
  TexturePool_Take(&state->headMap);
  TexturePool_Take(&state->bodyMap);
  state->sinceUpdate = 0.0f;
  state->initialised = 0;
  state->level = 0.0f;
  state->active = 1;
  if (g_sweat.passMaterial != nullptr) g_sweat.passMaterial->flags &= ~1u;
}

void Sweat_ReleaseState(SWEAT_STATE* state)
{
  TexturePool_Return(&state->headMap);
  TexturePool_Return(&state->bodyMap);
  state->initialised = 0;
  state->active = 0;
}

int32_t Sweat_SetHasHair(SWEAT_STATE* state, const PLAYER_RECORD* player)
{
  const int32_t style = static_cast<int32_t>(player->word112 & 0x1Fu);
  state->hasHair = style != SWEAT_SHAVED_HEAD ? 1 : 0;
  return style;
}

void Sweat_AddTime(SWEAT_STATE* state, float dt)
{
  if (dt > 0.0f) state->sinceUpdate += dt;
}

void Sweat_UpdateLevel(SWEAT_STATE* state, const GAME_PLAYER* player)
{
  // Two periods of game time: a player who played that long is sweating all he can.
  const float H = 2.0f * Game_GetPeriodLength();
  float played = 0.0f;
  const auto* record = player != nullptr ? static_cast<const PLAYER_GAME_RECORD*>(player->copy.gameRecord) : nullptr;
  if (Game_IsLoaded() && record != nullptr) {
    float entered = record->entryTime;
    // The half-time break counts as a rest.
    if (Game_GetPeriod() >= 3 && entered < H) entered = H;
    const float since = entered > 0.0f ? Game_GetElapsedTime() - entered : -1.0f;
    played = StatStore_GetPlayerStat(&player->copy, kPlayedStat, 0);
    if (since >= 0.0f && since < SWEAT_RAMP_SECONDS) {
      const float f = since * (1.0f / SWEAT_RAMP_SECONDS);
      played = (f + (1.0f - f) * 0.25f) * played;
    }
  }
  // A period length of 0 (or a damaged one) leaves him dry rather than dividing by it.
  float level = H > 0.0f && std::isfinite(H) ? played / H : 0.0f;
  if (!(level >= 0.0f)) level = 0.0f;
  state->level = level < 1.0f ? level : 1.0f;
}

float Sweat_Intensity(const SWEAT_STATE* state) { return state->level * state->level * 0.9f + 0.1f; }

int32_t Sweat_ChooseNodes(PLAYER_RENDER_NODE* first, PLAYER_RENDER_NODE** chosen)
{
  int32_t n = 0;
  for (PLAYER_RENDER_NODE* node = first; node != nullptr; node = PlayerModels_NextNode(node)) {
    SWEAT_STATE* s = node->sweat;
    if (s == nullptr || !s->active || !(s->sinceUpdate > SWEAT_UPDATE_INTERVAL)) continue;
    int32_t at = 0;
    while (at < n && !(chosen[at]->sweat->sinceUpdate < s->sinceUpdate)) ++at;
    if (at >= SWEAT_PASS_PLAYERS) continue;
    const int32_t last = n < SWEAT_PASS_PLAYERS ? n : SWEAT_PASS_PLAYERS - 1;
    for (int32_t k = last; k > at; --k) chosen[k] = chosen[k - 1];
    chosen[at] = node;
    if (n < SWEAT_PASS_PLAYERS) ++n;
  }
  return n;
}

void Sweat_Pass(PLAYER_RENDER_NODE* first)
{
  for (PLAYER_RENDER_NODE* node = first; node != nullptr; node = PlayerModels_NextNode(node))
    if (node->sweat != nullptr && !node->sweat->initialised) Sweat_UpdateMap(node->sweat, SWEAT_HEAD);
  PLAYER_RENDER_NODE* chosen[SWEAT_PASS_PLAYERS] = {};
  const int32_t n = Sweat_ChooseNodes(first, chosen);
  for (int32_t i = 0; i < n; ++i) ModelSet_RenderSweatMaps(chosen[i]->set, chosen[i]);
  for (int32_t i = 0; i < n; ++i) {
    Sweat_UpdateMap(chosen[i]->sweat, SWEAT_HEAD);
    Sweat_UpdateMap(chosen[i]->sweat, SWEAT_BODY);
  }
}

void Sweat_UpdateMap(SWEAT_STATE* state, int32_t which)
{
  const float intensity = Sweat_Intensity(state);
  const NAME_HASH production =
      which == SWEAT_HEAD ? (state->hasHair ? kHeadProductionHair : kHeadProductionShaved) : kBodyProduction;
  if (MATERIAL* m = g_sweat.passMaterial) {
    Material_BindTexture(m, MapOf(state, which), kMapSampler);
    Material_BindTexture(m, Actor_FindTexture(0, production), kProductionSampler);
    SetDimAndScale(m, WidthOf(g_sweat.targets[1]), which);
    Material_SetFloat(m, kIntensity, intensity);
  }
  if (!state->initialised) {
    if (g_sweat.passMaterial != nullptr) Material_SelectTechnique(g_sweat.passMaterial, kClearGroup);
    Sweat_DrawQuad(state, SWEAT_HEAD);
    Sweat_DrawQuad(state, SWEAT_BODY);
    state->initialised = 1;
    if (g_sweat.passMaterial != nullptr) Material_SelectTechnique(g_sweat.passMaterial, kUpdateGroup);
  }
  state->sinceUpdate = 0.0f;
  Sweat_DrawQuad(state, which);
}

void Sweat_DrawQuad(SWEAT_STATE* state, int32_t which)
{
  // Without the pass material, a shared target or the player's map there is nothing to draw into.
  if (g_sweat.passMaterial == nullptr || Sweat_GetSharedTarget(which) == nullptr || MapOf(state, which) == nullptr) return;
}

void Sweat_RenderModelMask(MODEL_INSTANCE* instance, TEXTURE_RECORD* target)
{
  if (instance == nullptr || target == nullptr) return;
  const uint32_t n = Actor_MaterialCount(instance);
  uint32_t kept[64] = {};
  const uint32_t count = n < 64 ? n : 64;
  for (uint32_t i = 0; i < count; ++i) {
    MATERIAL* m = Actor_MaterialAt(instance, i);
    kept[i] = m->layerMask;
    bool receiver = false;
    for (NAME_HASH h : kReceivers) receiver |= m->nameHash == h;
    receiver = receiver && Material_HasTechnique(m, kReceiverGroup);
    if (receiver)
      Material_SelectTechnique(m, kReceiverGroup);
    else
      m->layerMask = 0;
  }
  if (SCENE_NODE* node = instance->nodeCount > 0 ? &instance->nodes[0] : nullptr) {
    if (node->mesh != nullptr && node->boneMatrices != nullptr) {
      const MATRIX_FORMAT* palette = Skin_BuildPalette(node->mesh, node->boneMatrices, Gfx_GetCommandLists());
      if (palette != nullptr) Skeleton_DrawWithMaterials(node->mesh, palette, node->materials, node->morphWeights, 0);
    }
  }
  for (uint32_t i = 0; i < count; ++i) {
    MATERIAL* m = Actor_MaterialAt(instance, i);
    m->layerMask = kept[i];
    Material_SelectTechniqueIndex(m, 0);
  }
}

void Sweat_BindSkinMaterial(MATERIAL* material, const GAME_PLAYER* player, int32_t which)
{
  const PLAYER_RENDER_NODE* node = PlayerData_GetRenderNode(player);
  if (material == nullptr || node == nullptr || node->sweat == nullptr) return;
  if (!Material_HasTechnique(material, kReceiverGroup)) return;
  TEXTURE_RECORD* map = MapOf(node->sweat, which);
  SetDimAndScale(material, WidthOf(map), which);
  Material_BindTexture(material, map, kAmountMap);
  Material_BindTexture(material, Actor_FindTexture(0, Hash_Narrow("drop")), kDropSampler);
  (void)kCallbackParam;
}

void Sweat_DrawCallback(COMMAND_LIST* list, MATERIAL* material, uint32_t, uint32_t)
{
  (void)list;
  (void)material;
}

// ---- Droplets ----

namespace {

constexpr NAME_HASH kDropletMaterial = 0x643748CAu;
constexpr NAME_HASH kDropletTechnique = Hash_NarrowConst("droplets");
constexpr NAME_HASH kSwitchStyle = 0x588C2A49u, kSwitchPlain = 0x7822D8EAu;
constexpr NAME_HASH kSwitchAnnotation = 0xBC847CBCu;
constexpr uint32_t kSwitchAnnotationValue = 0x8CA7B8BCu;
constexpr NAME_HASH kReflectionMap = Hash_NarrowConst("SharpReflectionMap");
constexpr NAME_HASH kStrength = 0x400A4CDAu, kFall = 0x2566A1EFu, kTime = 0xCFA6377Bu, kVelocity = 0xBCBB5310u,
                    kScreen = 0xB05C1456u;
constexpr NAME_HASH kPosition = Hash_NarrowConst("Position"), kRandoms = Hash_NarrowConst("Randoms"),
                    kRadiiSteps = Hash_NarrowConst("RadiiSteps");

// Drops are blended over the scene, tested against its depth without writing it.
constexpr uint32_t kDropletStates[PRIM_RENDER_STATES] = {1, 0, 4, 15, 0, 1, 8, 0, 1, 5, 6};

struct DROPLET_MATERIAL {
  int32_t users;
  CODE_MATERIAL record;
};
DROPLET_MATERIAL g_droplets{};

}  // namespace

MATERIAL* SweatDroplets_AcquireMaterial()
{
  if (g_droplets.users++ > 0) return &g_droplets.record.material;
  const SAMPLER_BLOCK sampler = CodeMaterial_ClampedSampler(2, 0);  // bilinear
  const NAME_HASH slot = kReflectionMap;
  const CODE_MATERIAL_PARAM params[] = {
      {kStrength, CODE_PARAM_CONSTANTS, PLAYER_DROPLET_STRENGTH, 1, 1, 0},
      {kFall, CODE_PARAM_CONSTANTS, PLAYER_DROPLET_FALL, 1, 1, 0},
      {kTime, CODE_PARAM_CONSTANTS, PLAYER_DROPLET_TIME, 1, 1, 0},
      {kPosition, CODE_PARAM_CONSTANTS, PLAYER_DROPLET_POSITION, 1, 4, 0},
      {kVelocity, CODE_PARAM_CONSTANTS, PLAYER_DROPLET_VELOCITY, 1, 4, 0},
      {kRadiiSteps, CODE_PARAM_CONSTANTS, PLAYER_DROPLET_RADII, 1, 4, 0},
      {kScreen, CODE_PARAM_CONSTANTS, PLAYER_DROPLET_SCREEN, 1, 4, 0},
      {kRandoms, CODE_PARAM_CONSTANTS, PLAYER_DROPLET_RANDOMS, SWEAT_DROPLET_COUNT, 4, 0},
      {kSwitchStyle, CODE_PARAM_WORD, 0, 0, 0, kSwitchAnnotation},
      {kSwitchPlain, CODE_PARAM_WORD, 0, 0, 0, kSwitchAnnotation},
  };
  CODE_MATERIAL_DESC d{};
  d.name = kDropletMaterial;
  d.technique = kDropletTechnique;
  // One pass a burst style, each enabled by its switch.
  d.passCount = 2;
  d.passes[0] = kSwitchStyle;
  d.passes[1] = kSwitchPlain;
  d.vertexShader = PLAYER_SHADER_DROPLET_VS;
  d.pixelShader = PLAYER_SHADER_DROPLET_PS;
  d.states = kDropletStates;
  d.samplerCount = 1;
  d.samplers = &sampler;
  d.slotCount = 1;
  d.slots = &slot;
  d.givenSamplerStates = CODE_MATERIAL_GIVEN_SAMPLER_STATES;
  d.constantGroup = STATE_VERTEX_FLOAT;
  d.constantRegister = PLAYER_DROPLET_REGISTER;
  d.constantCount = PLAYER_DROPLET_CONSTANTS;
  d.paramCount = sizeof params / sizeof params[0];
  d.params = params;
  PlayerShaders_Register();
  MATERIAL* m = CodeMaterial_Build(&g_droplets.record, &d);
  if (m == nullptr) g_droplets.users = 0;
  return m;
}

void SweatDroplets_ReleaseMaterial()
{
  if (g_droplets.users <= 0 || --g_droplets.users > 0) return;
  Material_BindTexture(&g_droplets.record.material, nullptr, kReflectionMap);
  // The frames still queued may name it.
  Gfx_WaitForPusher();
  CodeMaterial_Release(&g_droplets.record);
}

MATERIAL* SweatDroplets_GetMaterial() { return g_droplets.users > 0 ? &g_droplets.record.material : nullptr; }

void SweatDroplets_Clear(SWEAT_DROPLETS* record)
{
  record->enable = 0;
  record->texture = nullptr;
}

void SweatDroplets_Init(SWEAT_DROPLETS* record, TEXTURE_RECORD* texture)
{
  record->texture = texture;
  record->enable = 0;
  if (MATERIAL* m = SweatDroplets_GetMaterial()) {
    m->flags &= ~1u;
    for (NAME_HASH name : {kSwitchPlain, kSwitchStyle}) {
      MATERIAL_PARAM_HANDLE param, annotation;
      if (Material_FindParamEntry(m, &param, name) && MaterialParam_FindAnnotation(param, &annotation, kSwitchAnnotation))
        MaterialParam_SetInt(annotation, static_cast<int32_t>(kSwitchAnnotationValue));
    }
  }
  SweatDroplets_Randomize(record);
}

void SweatDroplets_Randomize(SWEAT_DROPLETS* record)
{
  for (VECTOR4& d : record->droplets) {
    RANDOM_GENERATOR* g = DropletRandom();
    d.x = 2.0f * Rand_NextFloat(g) - 1.0f;
    d.y = 2.0f * Rand_NextFloat(g) - 1.0f;
    d.z = 2.0f * Rand_NextFloat(g) - 1.0f;
    const float r = Rand_NextFloat(g);
    d.w = r * r * r;
  }
  record->randomised = 1;
}

void SweatDroplets_Update(SWEAT_DROPLETS* record, int32_t enable, int32_t flag, float phase, const VECTOR4* position,
                          const VECTOR4* velocity, float level)
{
  record->enable = enable;
  if (enable) {
    record->phase = phase;
    record->level = level;
    record->flag = flag;
    record->randomised = 0;
    record->position = *position;
    const VECTOR4 v = *velocity;
    float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w);
    if (!(length >= 0.0001f)) length = 0.0001f;
    const float k = (length < 200.0f ? length : 200.0f) / length;
    record->velocity = VECTOR4{v.x * k, v.y * k, v.z * k, v.w * k};
  } else if (!record->randomised) {
    SweatDroplets_Randomize(record);
  }
}

int32_t SweatDroplets_Draw(SWEAT_DROPLETS* record)
{
  if (record == nullptr || !record->enable || !(record->phase >= 0.0f && record->phase <= 2.0f)) return 0;
  const VECTOR4& v = record->velocity;
  float share = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w) / 30.0f;
  if (share > 1.0f) share = 1.0f;
  share = record->flag ? 1.0f : share * record->phase * record->phase * record->phase;
  float count = share * 100.0f;
  if (count < 1.0f) count = 1.0f;
  if (count > 100.0f) count = 100.0f;
  const int32_t n = static_cast<int32_t>(count);
  MATERIAL* m = SweatDroplets_GetMaterial();
  if (m == nullptr) return n;
  Material_BindTexture(m, record->texture, kReflectionMap);
  Material_SetFloat(m, kStrength, 1.0f);
  Material_SetFloat(m, kFall, 100.0f - 80.0f * record->level);
  Material_SetFloat(m, kTime, record->phase * 0.5f);
  Material_SetVector(m, kPosition, &record->position.x);
  Material_SetVector(m, kVelocity, &record->velocity.x);
  static constexpr float kStyleRadii[4] = {0.25f, 0.35f, 3.0f, 6.0f}, kPlainRadii[4] = {0.05f, 0.2f, 6.0f, 9.0f};
  Material_SetVector(m, kRadiiSteps, record->flag ? kStyleRadii : kPlainRadii);
  float width = 0.0f, height = 0.0f;
  Prim_GetScreenSize(&width, &height);
  const float screen[4] = {width, height, 0.0f, 0.0f};
  Material_SetVector(m, kScreen, screen);
  Material_SetVectorArray(m, &record->droplets[0].x, kRandoms, 0, SWEAT_DROPLET_COUNT);
  for (const auto& [name, on] : {std::pair<NAME_HASH, bool>{kSwitchStyle, record->flag != 0}, {kSwitchPlain, record->flag == 0}}) {
    MATERIAL_PARAM_HANDLE param;
    if (!Material_FindParamEntry(m, &param, name)) continue;
    MaterialParam_SetInt(param, on ? -1 : 0);
    Material_RefreshSwitches(m);
  }
  Prim_DrawInstances(m, PRIM_POINT_LIST, n);
  return n;
}
