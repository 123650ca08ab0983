/*
 * Turns a player's time on court into a sweat level and keeps his head and body sweat maps up to
 * date, and draws the droplet bursts. Sweat_Pass clears maps not yet prepared, picks the players
 * most overdue and runs Sweat_UpdateMap for them; that draws a quad into a target shared by all
 * players and resolves it into the player's own map. Sweat_BindSkinMaterial then hands the map to
 * the skin materials. The shared targets and the pass material must be acquired before the pass,
 * or the quads draw nothing. Droplets keep their own counted material and a record that is updated
 * first and then drawn.
 */
#include "basketball/code/statstore.h"
#include "basketball/code/sweat.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/modelactor.h"
#include "basketball/code/playermaterials.h"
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
#include "gfx/view.h"
#include "common/code/shell/gamequeries.h"
#include "basketball/code/gamedata.h"

namespace {

constexpr NAME_HASH kHeadProductionShaved = SWEAT_PRODUCTION_HEAD_SHAVED;
constexpr NAME_HASH kHeadProductionHair = SWEAT_PRODUCTION_HEAD_HAIR;
constexpr NAME_HASH kBodyProduction = SWEAT_PRODUCTION_BODY;
constexpr NAME_HASH kMapSampler = 0x990DF516u;
constexpr NAME_HASH kProductionSampler = 0xF644E7C8u;
constexpr NAME_HASH kDimAndScale = 0x324D7D28u;
constexpr NAME_HASH kIntensity = 0x5453330Fu;
constexpr NAME_HASH kUpdateGroup = 0x66B46FD4u;
constexpr NAME_HASH kClearGroup = 0x5796FBEEu;
constexpr NAME_HASH kAmountMap = 0xA1B753A1u;
constexpr NAME_HASH kDropSampler = 0xEBC3DB4Fu;
constexpr NAME_HASH kCallbackParam = 0x4C7503E0u;
constexpr NAME_HASH kReceiverGroup = PLAYER_TECH_SWEAT_MASK;
constexpr NAME_HASH kReceivers[] = {0x793A1C89u, 0xED4E34D5u, 0xB6156F8Cu};  // face, hands, chest
// Sweat_UpdateLevel divides this stat by two period lengths, so it must be in the same unit as
// Game_GetPeriodLength.
constexpr int32_t kPlayedStat = 24;

// The scale is the dimension over a 256 texel map: 100 / 256 = 0.390625 for the head, 240 / 256 =
// 0.9375 for the body. It gives the share of the target an update quad covers, so change both
// numbers together.
struct MAP_CONSTANTS {
  float dimension;
  float scale;
};
constexpr MAP_CONSTANTS kHeadMap{100.0f, 0.390625f};
constexpr MAP_CONSTANTS kBodyMap{240.0f, 0.9375f};

// One set for all players. A count above zero outside the build means passMaterial is set, because
// a failed build puts the count back to 0.
struct SHARED {
  TEXTURE_RECORD* targets[2];  // [SWEAT_BODY] B, [SWEAT_HEAD] A
  MATERIAL* passMaterial;      // the sweat-pass material, while it is made
  int32_t passUsers;
  CODE_MATERIAL passRecord;
};
SHARED g_sweat{};

// The quad writes the map's colour, no blend, no depth; the alpha is the receivers' mask.
constexpr uint32_t kPassStates[PRIM_RENDER_STATES] = {1, 0, 8, 7, 0, 0, 8, 0, 1, 2, 1};

// Each list of the open frame, once.
template <typename F>
void ForEachList(FRAME_SLOT* slot, F f)
{
  if (slot == nullptr) return;
  for (COMMAND_LIST* list = slot->firstList; list != nullptr; list = list->next) {
    f(list);
    // A list chain may end in null or lead back to its first entry; this stops the second kind
    // from going round for ever.
    if (list->next == slot->firstList) break;
  }
}

// The list a pass of the material names (0: the frame's default list).
COMMAND_LIST* ListOfPass(MATERIAL* m, NAME_HASH technique)
{
  // Null comes back when no frame is open. A missing technique, pass or instance, or a list id
  // that isn't found, falls back to the frame's default list.
  FRAME_SLOT* slot = Gfx_GetCommandLists();
  if (slot == nullptr) return nullptr;
  const MATERIAL_PARAM_HANDLE t = Material_FindTechnique(m, technique);
  const MATERIAL_PARAM_HANDLE pass = Technique_FindPassByIndex(t, 0);
  const PASS_INSTANCE* in = pass.record != nullptr ? Pass_GetInstance(m, static_cast<const PASS*>(pass.record)) : nullptr;
  COMMAND_LIST* list = in != nullptr && in->listId != 0 ? CmdList_FindById(slot, in->listId) : nullptr;
  return list != nullptr ? list : slot->defaultList;
}

// Binds a sweat target on a list: colour slot 0, no depth, the target's whole area.
void BindTarget(COMMAND_LIST* list, TEXTURE_RECORD* target)
{
  CmdList_SetRenderTarget(list, target, 0, 0, 0);
  CmdList_SetDepthTarget(list, nullptr, 0);
  // The viewport follows the target's own size, so one left by the scene can't cut the drawing
  // short.
  const HostGfxViewport whole{0, 0, target->width, target->height, 0.0f, 1.0f};
  CmdList_SetViewport(list, &whole);
}

// What the pass found bound on each list, given back when it ends.
struct KEPT_TARGETS {
  // The arrays run in parallel: index i holds the state of list[i], for i below count.
  COMMAND_LIST* list[GFX_MAX_LISTS];
  RENDER_TARGET_ENTRY colour[GFX_MAX_LISTS], depth[GFX_MAX_LISTS];
  HostGfxViewport viewport[GFX_MAX_LISTS];
  uint8_t viewportSet[GFX_MAX_LISTS];
  int32_t count;
};

// With no open frame the count stays 0 and RestoreTargets does nothing. Slot 0 is the colour
// target and slot 4 the depth target, the same numbers RestoreTargets writes back.
void KeepTargets(FRAME_SLOT* slot, KEPT_TARGETS* kept)
{
  kept->count = 0;
  ForEachList(slot, [&](COMMAND_LIST* list) {
    // A list past the arrays' size is neither kept nor restored.
    if (kept->count >= GFX_MAX_LISTS) return;
    const int32_t i = kept->count++;
    kept->list[i] = list;
    kept->colour[i] = list->targets->slot[0];
    kept->depth[i] = list->targets->slot[4];
    kept->viewport[i] = list->targets->viewport;
    kept->viewportSet[i] = list->targets->viewportSet;
  });
}

void RestoreTargets(const KEPT_TARGETS* kept)
{
  for (int32_t i = 0; i < kept->count; ++i) {
    COMMAND_LIST* list = kept->list[i];
    const RENDER_TARGET_ENTRY& c = kept->colour[i];
    const RENDER_TARGET_ENTRY& d = kept->depth[i];
    CmdList_SetRenderSurface(list, 0, c.record, c.face, c.spare, c.level);
    CmdList_SetRenderSurface(list, 4, d.record, d.face, d.spare, d.level);
    // A list that had no viewport of its own gets null back rather than the stale contents of the
    // kept entry.
    CmdList_SetViewport(list, kept->viewportSet[i] ? &kept->viewport[i] : nullptr);
  }
}

// The droplets draw from a generator of their own: how many players are shown, and when their
// bursts end, must not move the game's shared sequence (replays and linked games replay it).
RANDOM_GENERATOR* DropletRandom()
{
  static RANDOM_GENERATOR generator;
  // The static initialiser runs the seeding once, on the first call; later calls carry the
  // sequence on.
  static const bool seeded = (Rand_Seed(&generator, 0x5EA7D209u), true);
  (void)seeded;
  return &generator;
}

// Returns a reference to the state's own pointer. Whatever isn't SWEAT_HEAD counts as the body,
// here and in ConstantsOf.
TEXTURE_RECORD*& MapOf(SWEAT_STATE* state, int32_t which) { return which == SWEAT_HEAD ? state->headMap : state->bodyMap; }
const MAP_CONSTANTS& ConstantsOf(int32_t which) { return which == SWEAT_HEAD ? kHeadMap : kBodyMap; }
float WidthOf(const TEXTURE_RECORD* t) { return t != nullptr ? static_cast<float>(t->width) : 0.0f; }

void SetDimAndScale(MATERIAL* m, float width, int32_t which)
{
  const MAP_CONSTANTS& c = ConstantsOf(which);
  // The shader gets the scale and its inverse. A head map 256 wide gives {256, 100, 0.390625,
  // 2.56}.
  const float v[4] = {width, c.dimension, c.scale, 1.0f / c.scale};
  Material_SetVector(m, kDimAndScale, v);
}

}  // namespace

void Sweat_AcquireSharedTargets()
{
  // A slot that already holds a target is passed over, so a repeated acquire doesn't take a second
  // one.
  for (TEXTURE_RECORD*& t : g_sweat.targets)
    if (t == nullptr) TexturePool_Take(&t);
}

void Sweat_ReleaseSharedTargets()
{
  for (TEXTURE_RECORD*& t : g_sweat.targets) TexturePool_Return(&t);
}

TEXTURE_RECORD* Sweat_GetSharedTarget(int32_t which) { return g_sweat.targets[which == SWEAT_HEAD ? 1 : 0]; }

MATERIAL* Sweat_AcquirePassMaterial()
{
  // Only the first user builds; the others share the result. Each successful acquire needs one
  // Sweat_ReleasePassMaterial.
  if (g_sweat.passUsers++ > 0) return g_sweat.passMaterial;
  PlayerShaders_Register();
  // Point samples: the map is read texel for texel, and a production map is coarse.
  const SAMPLER_BLOCK samplers[2] = {CodeMaterial_ClampedSampler(1, 0), CodeMaterial_ClampedSampler(1, 0)};
  // The descriptor holds pointers to these local arrays, so they must stay alive until
  // CodeMaterial_Build returns.
  const NAME_HASH slots[2] = {kMapSampler, kProductionSampler};
  const CODE_MATERIAL_PARAM params[] = {
      {kDimAndScale, CODE_PARAM_CONSTANTS, PLAYER_SWEAT_DIM_AND_SCALE, 1, 4, 0},
      {kIntensity, CODE_PARAM_CONSTANTS, PLAYER_SWEAT_INTENSITY, 1, 1, 0},
  };
  CODE_MATERIAL_DESC d{};
  d.name = Hash_NarrowConst("sweatpass");
  d.technique = kUpdateGroup;
  d.passCount = 1;
  d.passes[0] = kUpdateGroup;
  d.vertexShader = PLAYER_SHADER_SWEAT_VS;
  d.pixelShader = PLAYER_SHADER_SWEAT_UPDATE_PS;
  // The second technique shares the vertex shader, states and constants with the update and
  // differs in its pixel shader. Sweat_UpdateMap switches between the two.
  d.secondTechnique = kClearGroup;
  d.secondPixelShader = PLAYER_SHADER_SWEAT_CLEAR_PS;
  d.states = kPassStates;
  d.samplerCount = 2;
  d.samplers = samplers;
  d.slotCount = 2;
  d.slots = slots;
  d.givenSamplerStates = CODE_MATERIAL_GIVEN_SAMPLER_STATES;
  d.constantGroup = STATE_PIXEL_FLOAT;
  d.constantRegister = PLAYER_SWEAT_REGISTER;
  d.constantCount = PLAYER_SWEAT_CONSTANTS;
  d.paramCount = sizeof params / sizeof params[0];
  d.params = params;
  g_sweat.passMaterial = CodeMaterial_Build(&g_sweat.passRecord, &d);
  // Back to 0, so that the next acquire tries the build again and a release after the failure does
  // nothing.
  if (g_sweat.passMaterial == nullptr) g_sweat.passUsers = 0;
  return g_sweat.passMaterial;
}

void Sweat_ReleasePassMaterial()
{
  // A release without an acquire is ignored, and the material lives on while other users remain.
  if (g_sweat.passUsers <= 0 || --g_sweat.passUsers > 0) return;
  MATERIAL* m = g_sweat.passMaterial;
  // Cleared before the teardown, so Sweat_GetPassMaterial stops handing it out.
  g_sweat.passMaterial = nullptr;
  Material_BindTexture(m, nullptr, kMapSampler);
  Material_BindTexture(m, nullptr, kProductionSampler);
  // The frames still queued may name it.
  Gfx_WaitForPusher();
  CodeMaterial_Release(&g_sweat.passRecord);
}

MATERIAL* Sweat_GetPassMaterial() { return g_sweat.passMaterial; }

// Forgets the map pointers without returning them to the pool, so it suits a state that holds no
// maps; one that does goes through Sweat_ReleaseState.
void Sweat_ClearState(SWEAT_STATE* state)
{
  state->headMap = nullptr;
  state->bodyMap = nullptr;
  state->initialised = 0;
  state->hasHair = 0;
  state->active = 0;
}

// Both maps are taken here, but their contents are not cleared until the first Sweat_UpdateMap,
// which initialised = 0 asks for. hasHair isn't touched; Sweat_SetHasHair sets it.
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
  // An inactive state is passed over by Sweat_ChooseNodes.
  state->active = 0;
}

int32_t Sweat_SetHasHair(SWEAT_STATE* state, const PLAYER_RECORD* player)
{
  // The style is the low five bits, 0 to 31; SWEAT_SHAVED_HEAD is the one value that counts as no
  // hair and so picks the shaved production map.
  const int32_t style = static_cast<int32_t>(player->word112 & 0x1Fu);
  state->hasHair = style != SWEAT_SHAVED_HEAD ? 1 : 0;
  return style;
}

void Sweat_AddTime(SWEAT_STATE* state, float dt)
{
  // The time grows until Sweat_UpdateMap sets it back to 0. A negative or NaN step is ignored, so
  // the wait never shrinks here.
  if (dt > 0.0f) state->sinceUpdate += dt;
}

// The level is the played time over two periods, reduced for a player who has just come on. With
// periods of 720, H is 1440 and 360 played gives 0.25; if he entered 60 seconds ago, the ramp
// factor is 0.5 + 0.5 x 0.25 = 0.625, so 225 counts and the level is 0.156. Without loaded game
// data or a record he stays at 0.
void Sweat_UpdateLevel(SWEAT_STATE* state, const GAME_PLAYER* player)
{
  // Two periods of game time: a player who played that long is sweating all he can.
  const float H = 2.0f * Game_GetPeriodLength();
  float played = 0.0f;
  const auto* record = player != nullptr ? static_cast<const PLAYER_GAME_RECORD*>(player->copy.gameRecord) : nullptr;
  if (GameQuery_IsLoaded() && record != nullptr) {
    // H is also the elapsed time at half-time, so from the third period on an earlier entry is
    // moved up to it and the ramp starts afresh. An entry time of 0 is moved up as well.
    float entered = record->entryTime;
    // The half-time break counts as a rest.
    if (Game_GetPeriod() >= 3 && entered < H) entered = H;
    // -1 marks a player with no entry time, and the ramp below is then skipped.
    const float since = entered > 0.0f ? Game_GetElapsedTime() - entered : -1.0f;
    played = StatStore_GetPlayerStat(&player->copy, kPlayedStat, 0);
    if (since >= 0.0f && since < SWEAT_RAMP_SECONDS) {
      const float f = since * (1.0f / SWEAT_RAMP_SECONDS);
      // The factor rises in a straight line from 0.25 at entry to 1 at SWEAT_RAMP_SECONDS, so the
      // level doesn't jump when the ramp ends.
      played = (f + (1.0f - f) * 0.25f) * played;
    }
  }
  // A period length of 0 (or a damaged one) leaves him dry rather than dividing by it.
  float level = H > 0.0f && std::isfinite(H) ? played / H : 0.0f;
  // Written as a negated test so that NaN lands on 0 too; a plain level < 0 would let it through.
  if (!(level >= 0.0f)) level = 0.0f;
  state->level = level < 1.0f ? level : 1.0f;
}

// For a level of 0 to 1 this runs from 0.1 to 1, so even a dry player's update has some strength.
// Squaring keeps the early game low: level 0.5 gives 0.325.
float Sweat_Intensity(const SWEAT_STATE* state) { return state->level * state->level * 0.9f + 0.1f; }

// An insertion sort by waiting time, longest first, into an array that must hold
// SWEAT_PASS_PLAYERS entries. Waits of 0.07, 0.10, 0.05, 0.09, 0.20 and 0.08 leave 0.20, 0.10,
// 0.09, 0.08: 0.05 is under the interval, and 0.08 pushes out 0.07. Players left out keep their
// time and so move up in later frames.
int32_t Sweat_ChooseNodes(PLAYER_RENDER_NODE* first, PLAYER_RENDER_NODE** chosen)
{
  int32_t n = 0;
  for (PLAYER_RENDER_NODE* node = first; node != nullptr; node = PlayerModels_NextNode(node)) {
    SWEAT_STATE* s = node->sweat;
    if (s == nullptr || !s->active || !(s->sinceUpdate > SWEAT_UPDATE_INTERVAL)) continue;
    // The search passes equal waits, so players who tie stay in node order.
    int32_t at = 0;
    while (at < n && !(chosen[at]->sweat->sinceUpdate < s->sinceUpdate)) ++at;
    if (at >= SWEAT_PASS_PLAYERS) continue;
    // When the array is full, the shift starts at its last place and the least overdue player
    // drops off the end.
    const int32_t last = n < SWEAT_PASS_PLAYERS ? n : SWEAT_PASS_PLAYERS - 1;
    for (int32_t k = last; k > at; --k) chosen[k] = chosen[k - 1];
    chosen[at] = node;
    if (n < SWEAT_PASS_PLAYERS) ++n;
  }
  return n;
}

void Sweat_Pass(PLAYER_RENDER_NODE* first)
{
  // The pass draws into the sweat targets; the scene goes on where it was.
  CAMERA_VIEW view;
  // View and targets are both kept before the first draw, because Sweat_UpdateMap rebinds the
  // targets on each list and doesn't put them back itself.
  View_GetCurrent(&view);
  KEPT_TARGETS kept;
  KeepTargets(Gfx_GetCommandLists(), &kept);
  // Maps not yet cleared are handled outside the four-player limit and the active test. The call
  // also sets sinceUpdate to 0, so such a player isn't chosen again below in the same frame.
  for (PLAYER_RENDER_NODE* node = first; node != nullptr; node = PlayerModels_NextNode(node))
    if (node->sweat != nullptr && !node->sweat->initialised) Sweat_UpdateMap(node->sweat, SWEAT_HEAD);
  PLAYER_RENDER_NODE* chosen[SWEAT_PASS_PLAYERS] = {};
  const int32_t n = Sweat_ChooseNodes(first, chosen);
  // The model draws for the chosen players come first, and the map updates follow in a loop of
  // their own.
  for (int32_t i = 0; i < n; ++i) ModelSet_RenderSweatMaps(chosen[i]->set, chosen[i]);
  for (int32_t i = 0; i < n; ++i) {
    Sweat_UpdateMap(chosen[i]->sweat, SWEAT_HEAD);
    Sweat_UpdateMap(chosen[i]->sweat, SWEAT_BODY);
  }
  RestoreTargets(&kept);
  View_Apply(&view);
}

// Sets up the pass material for one map and draws it. The first call for a state clears both maps,
// whichever one was asked for, and then updates the requested one.
void Sweat_UpdateMap(SWEAT_STATE* state, int32_t which)
{
  const float intensity = Sweat_Intensity(state);
  const NAME_HASH production =
      which == SWEAT_HEAD ? (state->hasHair ? kHeadProductionHair : kHeadProductionShaved) : kBodyProduction;
  if (MATERIAL* m = g_sweat.passMaterial) {
    Material_BindTexture(m, MapOf(state, which), kMapSampler);
    // The production map depends on the hair flag for the head alone; the body has a single one.
    Material_BindTexture(m, Actor_FindTexture(0, production), kProductionSampler);
    SetDimAndScale(m, WidthOf(g_sweat.targets[1]), which);
    Material_SetFloat(m, kIntensity, intensity);
  }
  if (!state->initialised) {
    if (g_sweat.passMaterial != nullptr) Material_SelectTechnique(g_sweat.passMaterial, kClearGroup);
    Sweat_DrawQuad(state, SWEAT_HEAD);
    Sweat_DrawQuad(state, SWEAT_BODY);
    // The order matters: Sweat_DrawQuad reads this flag to choose between clearing and updating.
    // Set earlier, the two quads above would fill just a corner; set later, the update below would
    // clear again.
    state->initialised = 1;
    // The material is shared, so the update technique must be back before the next quad, for this
    // player or another.
    if (g_sweat.passMaterial != nullptr) Material_SelectTechnique(g_sweat.passMaterial, kUpdateGroup);
  }
  state->sinceUpdate = 0.0f;
  Sweat_DrawQuad(state, which);
}

// Draws the current technique into the shared target and resolves the result into the player's
// map. The view is put back at the end, but the render targets stay bound to the sweat target;
// Sweat_Pass restores those.
void Sweat_DrawQuad(SWEAT_STATE* state, int32_t which)
{
  // Without the pass material, a shared target, the player's map or a frame there is nothing to draw into.
  MATERIAL* m = g_sweat.passMaterial;
  TEXTURE_RECORD* target = Sweat_GetSharedTarget(which);
  TEXTURE_RECORD* map = MapOf(state, which);
  FRAME_SLOT* slot = Gfx_GetCommandLists();
  if (m == nullptr || target == nullptr || map == nullptr || slot == nullptr) return;
  CAMERA_VIEW saved, screen;
  View_GetCurrent(&saved);
  View_InitScreen(&screen, nullptr);
  View_Apply(&screen);
  // Bound on every list of the frame, since the pass may draw into a list other than the default
  // one.
  ForEachList(slot, [&](COMMAND_LIST* list) { BindTarget(list, target); });
  // A dry map has no receivers marked yet either.
  const bool clearing = !state->initialised;
  if (clearing)
    if (COMMAND_LIST* list = ListOfPass(m, kClearGroup)) CmdList_ClearColour(list, 0, 1.0f, 0, 0, 0x00000000u, 1);
  // An update only changes the production map's corner (the rest of a map stays as it was
  // cleared): its quad fills that corner alone, a clearing quad the whole target.
  const MAP_CONSTANTS& c = ConstantsOf(which);
  // For a target 256 wide the edge is 100 texels for the head and 240 for the body; a clearing
  // quad takes the full 256.
  const uint32_t edge = clearing ? target->width : static_cast<uint32_t>(std::lround(c.scale * static_cast<float>(target->width)));
  const HostGfxRect corner{0, 0, static_cast<int32_t>(edge), static_cast<int32_t>(edge < target->height ? edge : target->height)};
  if (!clearing) {
    // Narrowing the viewport shrinks the same quad onto the corner, while its texture coordinates
    // still run from 0 to 1.
    const HostGfxViewport part{0, 0, static_cast<uint32_t>(corner.right), static_cast<uint32_t>(corner.bottom), 0.0f, 1.0f};
    ForEachList(slot, [&](COMMAND_LIST* list) { CmdList_SetViewport(list, &part); });
  }
  const float W = target->width > 0 ? static_cast<float>(target->width) : 1.0f;
  const float H = target->height > 0 ? static_cast<float>(target->height) : 1.0f;
  // Both edges of each axis move by the same amount, so the quad keeps its size of 2 and is only
  // shifted. At 256 x 256, left is about -1.0098, right 0.9902, top 1.0054 and bottom -0.9946.
  const float left = -1.0f - 2.5f / W, right = 1.0f - 2.5f / W, top = 1.0f + 1.375f / H, bottom = 1.375f / H - 1.0f;
  // Strip order: top left, top right, bottom left, bottom right. Another order would fold the two
  // triangles over each other.
  const PRIM_VERTEX quad[4] = {{left, top, 0.5f, 0xFFFFFFFFu, 0.0f, 0.0f},
                               {right, top, 0.5f, 0xFFFFFFFFu, 1.0f, 0.0f},
                               {left, bottom, 0.5f, 0xFFFFFFFFu, 0.0f, 1.0f},
                               {right, bottom, 0.5f, 0xFFFFFFFFu, 1.0f, 1.0f}};
  if (void* out = Prim_Begin(PRIM_TRIANGLE_STRIP, nullptr, m, nullptr)) {
    std::memcpy(out, quad, sizeof quad);
    Prim_End(4);
  }
  // The target is shared, so its contents must reach this player's map before the next quad
  // overwrites them. An update resolves the corner alone and leaves the rest of the map as it was.
  if (COMMAND_LIST* list = ListOfPass(m, kUpdateGroup))
    CmdList_Resolve(list, 0, map, 0, 0, 0, clearing ? nullptr : &corner, clearing ? nullptr : &corner, nullptr);
  View_Apply(&saved);
}

// Draws a model's receiver materials with their mask technique into the target. It changes the
// materials' layer masks and techniques for the draw and sets them back afterwards, so nothing may
// return between the two loops.
void Sweat_RenderModelMask(MODEL_INSTANCE* instance, TEXTURE_RECORD* target)
{
  if (instance == nullptr || target == nullptr) return;
  const uint32_t n = Actor_MaterialCount(instance);
  constexpr uint32_t kMost = 64;
  uint32_t kept[kMost] = {}, technique[kMost] = {};
  bool receiver[kMost] = {};
  // The saved values live in fixed arrays, so the first 64 materials are switched and restored;
  // both loops must use this same count.
  const uint32_t count = n < kMost ? n : kMost;
  COMMAND_LIST* list = nullptr;
  for (uint32_t i = 0; i < count; ++i) {
    MATERIAL* m = Actor_MaterialAt(instance, i);
    kept[i] = m->layerMask;
    technique[i] = Material_GetFirstTechnique(m);
    for (NAME_HASH h : kReceivers) receiver[i] = receiver[i] || m->nameHash == h;
    // A listed name isn't enough: the material must also have the mask technique, or there would
    // be nothing to select.
    receiver[i] = receiver[i] && Material_HasTechnique(m, kReceiverGroup);
    if (receiver[i]) {
      Material_SelectTechnique(m, kReceiverGroup);
      list = ListOfPass(m, kReceiverGroup);
    } else {
      // A zero layer mask keeps the other materials out of this draw.
      m->layerMask = 0;
    }
  }
  // Without a receiver the list stays null, and the target is neither bound nor cleared.
  if (list != nullptr) {
    BindTarget(list, target);
    CmdList_ClearColour(list, 0, 1.0f, 0, 0, 0x00000000u, 1);
  }
  // Only the instance's first node is drawn, and only if it has both a mesh and bone matrices.
  if (SCENE_NODE* node = instance->nodeCount > 0 ? &instance->nodes[0] : nullptr) {
    if (node->mesh != nullptr && node->boneMatrices != nullptr) {
      const MATRIX_FORMAT* palette = Skin_BuildPalette(node->mesh, node->boneMatrices, Gfx_GetCommandLists());
      if (palette != nullptr) Skeleton_DrawWithMaterials(node->mesh, palette, node->materials, node->morphWeights, 0);
    }
  }
  for (uint32_t i = 0; i < count; ++i) {
    MATERIAL* m = Actor_MaterialAt(instance, i);
    m->layerMask = kept[i];
    if (receiver[i]) Material_SelectTechniqueIndex(m, technique[i]);
  }
}

void Sweat_BindSkinMaterial(MATERIAL* material, const GAME_PLAYER* player, int32_t which)
{
  const PLAYER_RENDER_NODE* node = PlayerData_GetRenderNode(player);
  if (material == nullptr || node == nullptr || node->sweat == nullptr) return;
  if (!Material_HasTechnique(material, kReceiverGroup)) return;
  TEXTURE_RECORD* map = MapOf(node->sweat, which);
  // The width comes from the player's own map and is 0 when he has none.
  SetDimAndScale(material, WidthOf(map), which);
  Material_BindTexture(material, map, kAmountMap);
  // A "drop" resource whose texture never bound is no texture to sample.
  Material_BindTexture(material, PlayerTexture_Find(nullptr, PLAYER_SCOPE_ANY, "drop"), kDropSampler);
  // The passes that draw by their own callback resolve the map as they play.
  if (!Material_HasParam(material, kCallbackParam) || material->effect == nullptr) return;
  for (uint32_t t = 0; t < material->effect->techniqueCount; ++t) {
    const TECHNIQUE* technique = &material->effect->techniques[t];
    for (uint32_t k = 0; k < Technique_GetPassCount(technique); ++k)
      if (technique->passes[k].drawKind == PASSDRAW_OWN)
        if (PASS_INSTANCE* in = Pass_GetInstance(material, &technique->passes[k])) in->draw = Sweat_DrawCallback;
  }
}

// Finds the map through the material's texture slot when the pass plays, so it resolves into
// whichever map Sweat_BindSkinMaterial bound last. With no slot or no texture it does nothing.
void Sweat_DrawCallback(COMMAND_LIST* list, MATERIAL* material, uint32_t, uint32_t)
{
  if (list == nullptr || material == nullptr) return;
  const MATERIAL_PARAM_HANDLE slot = Material_FindTextureSlot(material, kAmountMap);
  if (TEXTURE_RECORD* map = slot.record != nullptr ? MaterialSlot_GetTexture(slot) : nullptr)
    CmdList_Resolve(list, 0, map, 0, 0, 0, nullptr, nullptr, nullptr);
}

// ---- Droplets ----

namespace {

constexpr NAME_HASH kDropletMaterial = 0x643748CAu;
constexpr NAME_HASH kDropletTechnique = Hash_NarrowConst("droplets");
// Two switches, one for each pass. SweatDroplets_Draw turns on exactly one of them, by the
// record's flag.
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

// There is no separate pointer here: the material lives inside the record, and a user count above
// zero tells whether it may be used.
struct DROPLET_MATERIAL {
  int32_t users;
  CODE_MATERIAL record;
};
DROPLET_MATERIAL g_droplets{};

}  // namespace

MATERIAL* SweatDroplets_AcquireMaterial()
{
  // Later users share the material the first one built; each successful acquire needs its own
  // release.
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
  // Without this, SweatDroplets_GetMaterial would hand out a record whose build failed.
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

// Marks both switches with the annotation if the material already exists, so acquire the material
// before this call. The droplets get their first random set here too.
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

// Gives each droplet a direction and a weight. For a draw between 0 and 1, x, y and z fall between
// -1 and 1, while cubing pulls w towards 0: 0.5 becomes 0.125, so large values are rare.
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

// While a burst is on, its values are copied in and the random set stays as it is. The first call
// with enable at 0 draws a new set for the next burst, and randomised keeps further idle calls
// from drawing again.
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
    // A still head would divide 0 by 0 below; with this floor the factor is 1 and the velocity
    // stays zero.
    if (!(length >= 0.0001f)) length = 0.0001f;
    // Caps the speed at 200 and keeps the direction: (300, 400, 0, 0) has length 500, the factor
    // is 0.4 and the result (120, 160, 0, 0). Slower velocities pass unchanged.
    const float k = (length < 200.0f ? length : 200.0f) / length;
    record->velocity = VECTOR4{v.x * k, v.y * k, v.z * k, v.w * k};
  } else if (!record->randomised) {
    SweatDroplets_Randomize(record);
  }
}

int32_t SweatDroplets_Draw(SWEAT_DROPLETS* record)
{
  // The phase must lie in 0 to 2; the negated test turns NaN away as well.
  if (record == nullptr || !record->enable || !(record->phase >= 0.0f && record->phase <= 2.0f)) return 0;
  const VECTOR4& v = record->velocity;
  float share = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w) / 30.0f;
  if (share > 1.0f) share = 1.0f;
  // A flagged burst always asks for the full count. Otherwise speed and the cube of the phase
  // decide: speed 15 at phase 1 gives 0.5 and 50 drops, at phase 0.5 it gives 0.0625 and 6. Past
  // phase 1 the share can exceed 1, which the cap below catches.
  share = record->flag ? 1.0f : share * record->phase * record->phase * record->phase;
  float count = share * 100.0f;
  if (count < 1.0f) count = 1.0f;
  if (count > 100.0f) count = 100.0f;
  // The clamps keep this from 1 to 100, within the SWEAT_DROPLET_COUNT random vectors the shader
  // is given.
  const int32_t n = static_cast<int32_t>(count);
  MATERIAL* m = SweatDroplets_GetMaterial();
  if (m == nullptr) return n;
  // The material is shared by all bursts, so each draw sets every value again rather than rely on
  // what the last player left.
  Material_BindTexture(m, record->texture, kReflectionMap);
  Material_SetFloat(m, kStrength, 1.0f);
  // Falls from 100 at level 0 to 20 at level 1.
  Material_SetFloat(m, kFall, 100.0f - 80.0f * record->level);
  // Maps the phase range of 0 to 2 onto 0 to 1.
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
  // Both switches are written each time; setting just the wanted one would leave the other on from
  // an earlier burst, and both passes would draw.
  for (const auto& [name, on] : {std::pair<NAME_HASH, bool>{kSwitchStyle, record->flag != 0}, {kSwitchPlain, record->flag == 0}}) {
    MATERIAL_PARAM_HANDLE param;
    if (!Material_FindParamEntry(m, &param, name)) continue;
    MaterialParam_SetInt(param, on ? -1 : 0);
    Material_RefreshSwitches(m);
  }
  Prim_DrawInstances(m, PRIM_POINT_LIST, n);
  return n;
}
