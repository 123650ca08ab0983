/*
 * Finds a player's resources and binds them to the materials of his floor, bench and reflection
 * models. A lookup turns a scope into a package and then asks the global resource context; the
 * binding passes walk a model's materials, choose textures, tweaks and visibility by name hash,
 * and hide most of what they do not recognise. Hair, items and uniform pieces are therefore
 * handled after the pass that may have hidden them. The floor binding also stores parameter
 * handles in the model, which PlayerModel_UpdateFloorMaterials later writes through, so binding
 * has to come first.
 */
#include "basketball/code/playermaterials.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "basketball/code/modelactor.h"
#include "basketball/code/playeritems.h"
#include "basketball/code/playermaterial.h"
#include "basketball/code/playermodel.h"
#include "basketball/code/sweat.h"
#include "common/code/arena/fxtweakables.h"
#include "common/code/arena/uniformart.h"
#include "common/code/shell/settings.h"
#include "common/code/arena/arenalight.h"
#include "common/code/gamemodes/gamesettings.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/texture.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/playerloader.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

// Each row holds the material worn with a headband, then the plain one; 0 means the style has no
// headband variant. PlayerMaterial_BindHair indexes it with the hair style unchecked, so the rows
// must cover every style a created player can have.
const NAME_HASH PLAYER_HAIR_STYLE_MATERIALS[PLAYER_HAIR_STYLES][2] = {
    {0, 0x292986FCu},          {0, 0x1449AF4Cu}, {0x69A92D83u, 0x53E9D59Cu}, {0, 0x6E89FC2Cu},
    {0x916B6635u, 0xDCA9203Cu}, {0, 0xE1C9098Cu}, {0x7005A298u, 0xA669735Cu}, {0, 0x9B095AECu},
    {0, 0x1959CD3Du},          {0, 0x2439E48Du}, {0, 0xE2755559u},          {0xAC33D3B0u, 0xDF157CE9u},
    {0xD052F66Bu, 0x98B50639u}, {0, 0xA5D52F89u}, {0, 0x17F5F399u},          {0, 0x2A95DA29u},
    {0xC9FE7970u, 0x6D35A0F9u}, {0, 0x50558949u}, {0, 0xD2051E98u},          {0, 0xEF653728u},
    {0x204158BFu, 0x64E127F7u}, {0, 0x59810E47u}};

const NAME_HASH PLAYER_SKIN_TWEAK_KEYS[PLAYER_TONES] = {0xF4DBDF21u, 0x83DCEFB7u, 0x1AD5BE0Du,
                                                        0x6DD28E9Bu, 0xF3B61B38u, 0x84B12BAEu};

namespace {

NAME_HASH H(const char* s) { return Hash_Narrow(s); }

// Samplers and parameters by the hash of their names.
const NAME_HASH kColor = H("ColorSampler"), kNormal = H("NormalSampler"), kBase = H("BaseSampler"),
                kKeyShape = H("KeyLightColorShapingSampler"), kKeySpec = H("KeyLightSpecularSampler"),
                kSkinColor = H("SkinColorSampler"), kSkinNormal = H("SkinNormalSampler"),
                kSkinSpecSub = H("SkinSpecSubSampler"), kTileColor = H("SkinTileColorSampler"),
                kTileNormal = H("SkinTileNormalSampler"), kTileSmooth = H("SkinTileSmoothingSampler"),
                kStubbleNormal = H("StubbleNormalSampler"), kStubblePattern = H("StubblePatternSampler"),
                kSweatStreak = H("SweatStreakSampler"), kWrinkleRegion = H("WrinkleRegionSampler"),
                kWrinklePos = H("WrinklePositiveSampler"), kWrinkleNeg = H("WrinkleNegativeSampler"),
                kEyeColor = H("EyeColorSampler"), kEyeNormal = H("EyeNormalSampler"),
                kMatColor = H("MaterialColorSampler"), kMatNormal = H("MaterialNormalSampler"),
                kMatType = H("MaterialTypeSampler"), kSweatPattern = H("SweatPatternSampler"),
                kBumpPatterns = H("BumpPatternsSampler"), kNameColor = H("NameColorSampler"),
                kNumberColor = H("NumberColorSampler"), kNameScale = H("NameScaleAndOffset"),
                kNamePost = H("NamePostScaleAndOffset"), kNumber0 = H("Number0ScaleAndOffset"),
                kNumber1 = H("Number1ScaleAndOffset"), kSweatAmount = H("SweatAmount"), kGroupPlayer = H("player");
constexpr NAME_HASH kHairColourA = 0x7DAE87E1u, kHairColourB = 0xE4A7D65Bu;
constexpr NAME_HASH kSkinSweatParam = 0xCCCBCB0Cu;
constexpr NAME_HASH kReflectionSampler = 0x6B7BCFB6u;
constexpr NAME_HASH kFaceTechnique = 0x18462253u;
constexpr NAME_HASH kShoeTweakKey = 0x14CF8197u;
constexpr NAME_HASH kBandTweakKey = 0x4A761C2Bu;
constexpr NAME_HASH kTweakType = 0xDB42A372u;
constexpr NAME_HASH kWrinkleParams[8] = {0xA4B2D8EFu, 0x02C5D35Bu, 0x332DC9C6u, 0x955AC272u,
                                         0x50FDFCFCu, 0xF68AF748u, 0xC762EDD5u, 0x6115E661u};
// Indexed by PlayerLook_EyeColour without a check, so that value must stay within 0 to 3.
constexpr NAME_HASH kEyeTextures[4] = {0x12EB0B61u, 0x9B2C6FCEu, 0x26AF15BBu, 0x1F27FF7Au};

// Shares its index with kHairColours: hair colour 1 takes 5.0 here and the second pair of vectors
// there. A colour added to one table needs a row in the other.
constexpr float kHairFloat[4] = {0.5f, 5.0f, 1.0f, 4.0f};
constexpr float kHairColours[4][2][4] = {
    {{0.1004815f, 0.1004815f, 0.1004815f, 1}, {0.06603033f, 0.06603033f, 0.06603033f, 1}},
    {{0.3399619f, 0.1495619f, 0.03797232f, 1}, {0.1328683f, 0.08246985f, 0.02777091f, 1}},
    {{0.1830636f, 0.1328683f, 0.03532784f, 1}, {0.2979399f, 0.09065468f, 0.00510317f, 1}},
    {{0.171457f, 0.02247488f, 0.003758403f, 1}, {0.07726271f, 0.001780186f, 0.001393189f, 1}}};

// Overwrites the whole mask, so a material that had only some layers on comes back with all of
// them.
void Show(MATERIAL* m, bool on) { m->layerMask = on ? 0xFFFFFFFFu : 0u; }

// A texture record still in its stored form (its handler has not bound it) holds offsets where the
// binding list wants pointers: it binds nothing.
void Bind(MATERIAL* m, NAME_HASH sampler, TEXTURE_RECORD* t)
{
  Material_BindTexture(m, t != nullptr && (t->flags & TEXFLAG_UNBOUND) == 0 ? t : nullptr, sampler);
}

void BindAny(MATERIAL* m, NAME_HASH sampler, const GAME_PLAYER* p, const char* name)
{
  Bind(m, sampler, PlayerTexture_Find(p, PLAYER_SCOPE_ANY, name));
}

void LightPair(MATERIAL* m, const GAME_PLAYER* p)
{
  BindAny(m, kKeyShape, p, "light_shape");
  BindAny(m, kKeySpec, p, "light_specular");
}

void Tweak(MATERIAL* m, NAME_HASH name, NAME_HASH key) { FxTweakables_Apply(m, kGroupPlayer, name, key); }

template <typename F>
void ForEachMaterial(MODEL_INSTANCE* instance, F f)
{
  // Null entries are skipped, so the callbacks use their material unchecked. The count is read
  // again on each turn.
  for (uint32_t i = 0; i < Actor_MaterialCount(instance); ++i)
    if (MATERIAL* m = Actor_MaterialAt(instance, i)) f(m);
}

MATERIAL* FindMaterial(MODEL_INSTANCE* instance, NAME_HASH name)
{
  MATERIAL* found = nullptr;
  // The walk cannot be cut short from inside the callback, so the null test is what keeps the
  // first match when several materials share a name.
  ForEachMaterial(instance, [&](MATERIAL* m) {
    if (found == nullptr && m->nameHash == name) found = m;
  });
  return found;
}

bool IsOneOf(NAME_HASH h, std::initializer_list<NAME_HASH> list)
{
  for (NAME_HASH x : list)
    if (x == h) return true;
  return false;
}

// Null when the record is missing or too short; both setters that receive it then leave the
// material's placements alone.
const float* UniformFloats(const GAME_PLAYER* p) { return static_cast<const float*>(UniformData_Find(p)); }

// The skin set of the chest, hands and legs: base "chest" or "legs".
void BindBodySkin(MATERIAL* m, GAME_PLAYER* p, PARAM_LINK* sweat, bool legs)
{
  PlayerMaterial_ApplySkinTweak(m, p);
  ArenaLight_LinkMaterial(m);
  LightPair(m, p);
  // Only the chest colour can come from the composer, as its texture 2. The legs are always picked
  // by skin tone from stored art, so a change to the composed chest does not reach them.
  Bind(m, kSkinColor, legs ? PlayerTexture_FindSkinTone(p, "legs", "_color") : PlayerLoader_GetComposedTexture(p, 2, "chest_color"));
  Bind(m, kSkinNormal, PlayerTexture_FindSkinNormal(p, legs ? "legs" : "chest"));
  Bind(m, kSkinSpecSub, PlayerTexture_FindSkinTone(p, legs ? "legs" : "chest", "_specsub"));
  BindAny(m, kTileColor, p, "skin_color");
  BindAny(m, kTileNormal, p, "skin_normal");
  if (!legs) BindAny(m, kTileSmooth, p, "chest_smooth");
  BindAny(m, kStubbleNormal, p, "stubble_normal");
  BindAny(m, kStubblePattern, p, "stubble_pattern");
  BindAny(m, kSweatStreak, p, legs ? "sweat_streaks_legs" : "sweat_streaks_chest");
  Sweat_BindSkinMaterial(m, p, SWEAT_BODY);
  // The floor model passes the same link here and to BindUniform, so skin and cloth hang on one
  // sweat value although the parameter has a different name in each.
  if (sweat != nullptr) Material_LinkParam(m, sweat, kSkinSweatParam);
}

void BindUniform(MATERIAL* m, GAME_PLAYER* p, PARAM_LINK* sweat, bool jersey)
{
  PlayerMaterial_ApplyUniformTweak(m, p, 1);
  ArenaLight_LinkMaterial(m);
  const float* data = UniformFloats(p);
  // The shorts setter also binds the number texture, because it must first read from the record
  // whether the shorts carry one. That is why the block further down binds name and number for the
  // jersey alone.
  if (jersey)
    UniformData_SetJerseyTransforms(m, data);
  else
    UniformData_SetShortsTransform(m, data, static_cast<TEXTURE_RECORD*>(p->textures[2]));
  BindAny(m, kKeySpec, p, "light_specular");
  Bind(m, kMatColor, PlayerTexture_Find(p, PLAYER_SCOPE_UNIFORM, jersey ? "unifspec" : "shortspec"));
  Bind(m, kMatNormal, PlayerTexture_Find(p, PLAYER_SCOPE_UNIFORM, jersey ? "unifbump" : "shortbump"));
  Bind(m, kSweatPattern, PlayerTexture_Find(p, PLAYER_SCOPE_UNIFORM, jersey ? "unif" : "short"));
  if (jersey) {
    Bind(m, kNameColor, static_cast<TEXTURE_RECORD*>(p->textures[0]));
    Bind(m, kNumberColor, static_cast<TEXTURE_RECORD*>(p->textures[1]));
  }
  Bind(m, kMatType, PlayerTexture_Find(p, PLAYER_SCOPE_UNIFORM, jersey ? "uniffab" : "shortfab"));
  BindAny(m, kBumpPatterns, p, "unif_weave");
  if (sweat != nullptr) Material_LinkParam(m, sweat, kSweatAmount);
}

// A uniform piece's materials: every material of its own clone on the high-detail body, else the
// body's material named like the piece's scene (shown; the body pass hid it with the others).
template <typename F>
void ForEachPieceMaterial(PLAYERMODEL_FLOOR* model, int32_t slot, NAME_HASH pieceName, F f)
{
  MODEL_INSTANCE* piece = model->slots[slot].model;
  if (model->bodyName == PLAYER_BODY_HIGH) {
    ForEachMaterial(piece, f);
    return;
  }
  // Here f runs at most once, on the first body material of that name; without a match nothing
  // happens. The caller must have made sure that the body exists.
  if (MATERIAL* m = FindMaterial(model->slots[PLAYER_SLOT_BODY].model, pieceName)) f(m);
}

}  // namespace

// ---- Lookups ----

int32_t PlayerLoader_GetScopePackage(const PLAYERLOADER* loader, int32_t scope, NAME_HASH* package)
{
  *package = 0;
  // A return of 1 with the package left at 0 means any package, and only the default case gives
  // it. The named scopes must therefore return 0 when their package is 0, or a missing part would
  // widen the search to everything loaded.
  switch (scope) {
  case PLAYER_SCOPE_GLOBAL:
    *package = H("GLOBAL");
    return 1;
  case PLAYER_SCOPE_UNIFORM:
  case PLAYER_SCOPE_PLAYER:
  case PLAYER_SCOPE_SHOES: {
    if (loader == nullptr) return 0;
    const int32_t part = scope == PLAYER_SCOPE_UNIFORM ? 0 : scope == PLAYER_SCOPE_PLAYER ? 2 : 3;
    *package = loader->parts.contexts[part];
    if (scope == PLAYER_SCOPE_UNIFORM && *package == 0) *package = loader->parts.sideUniform;
    // A part the player lacks has no scope: nothing is found rather than anything of any package.
    return *package != 0 ? 1 : 0;
  }
  // The font falls back on the side's uniform package, even when the player has a uniform package
  // of his own in contexts[0].
  case PLAYER_SCOPE_FONT:
    if (loader == nullptr) return 0;
    *package = loader->parts.font != 0 ? loader->parts.font : loader->parts.sideUniform;
    return *package != 0 ? 1 : 0;
  default:
    return 1;  // any package
  }
}

void* PlayerLoader_FindResourceByHash(PLAYERLOADER* loader, int32_t scope, NAME_HASH type, NAME_HASH name)
{
  NAME_HASH package = 0;
  // A loader that is not loaded has nothing of its own, and no scope to look in.
  if (loader != nullptr && !loader->bound) return nullptr;
  // A null loader gets this far and still serves the global and any-package scopes; the scopes
  // that depend on a player's parts fail here.
  if (!PlayerLoader_GetScopePackage(loader, scope, &package)) return nullptr;
  return Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, name, type, nullptr, 0});
}

// A null name finds nothing; it is caught here because hashing it would read through the pointer.
void* PlayerLoader_FindResource(PLAYERLOADER* loader, int32_t scope, NAME_HASH type, const char* name)
{
  return name != nullptr ? PlayerLoader_FindResourceByHash(loader, scope, type, H(name)) : nullptr;
}

uint32_t PlayerLoader_FindResourceExtent(PLAYERLOADER* loader, int32_t scope, NAME_HASH type, NAME_HASH name,
                                         uint8_t** block)
{
  *block = nullptr;
  NAME_HASH package = 0;
  if (loader != nullptr && !loader->bound) return 0;
  if (!PlayerLoader_GetScopePackage(loader, scope, &package)) return 0;
  ZQRESOURCECONTEXT* context = nullptr;
  // Resource_Find is used instead of the plain query because the size can only be worked out from
  // the directory of the context that holds the record. On failure the size is 0 and the block
  // stays null.
  RESOURCE_RECORD* record = Resource_Find(Resource_GetGlobal(), &context, package, name, type);
  if (record == nullptr || context == nullptr || context->directory == nullptr) return 0;
  return Resource_FindBlockExtent(context->directory, record, RESOURCE_CLASS_DRAM, block);
}

// UniformData_ComputeTransforms copies PLAYER_UNIFORM_DATA_BYTES with no check of its own, so this
// test is what keeps that copy inside the record. A longer record passes; its tail is ignored.
int32_t UniformData_Check(const void* record, uint32_t size)
{
  return record != nullptr && size >= PLAYER_UNIFORM_DATA_BYTES ? 1 : 0;
}

const void* UniformData_Find(const GAME_PLAYER* player)
{
  if (player == nullptr || player->loader == nullptr) return nullptr;
  const PLAYERLOADER* loader = player->loader;
  // The same choice as PLAYER_SCOPE_UNIFORM makes: the player's own uniform package, else the
  // side's. The two must agree, or the placements would belong to different art than the textures.
  const NAME_HASH package = loader->parts.contexts[0] != 0 ? loader->parts.contexts[0] : loader->parts.sideUniform;
  if (package == 0) return nullptr;
  // The uniform-art type holds records of other sizes too: this one is read only when it is long
  // enough for every placement.
  ZQRESOURCECONTEXT* context = nullptr;
  RESOURCE_RECORD* record = Resource_Find(Resource_GetGlobal(), &context, package, H("unidata"), UNIFORM_ART_TYPE);
  if (record == nullptr || context == nullptr || context->directory == nullptr) return nullptr;
  uint8_t* block = nullptr;
  const uint32_t size = Resource_FindBlockExtent(context->directory, record, RESOURCE_CLASS_DRAM, &block);
  return UniformData_Check(block, size) ? block : nullptr;
}

TEXTURE_RECORD* PlayerTexture_Find(const GAME_PLAYER* player, int32_t scope, const char* name)
{
  auto* t = static_cast<TEXTURE_RECORD*>(
      PlayerLoader_FindResourceByHash(player != nullptr ? player->loader : nullptr, scope, PLAYER_TEXTURE_TYPE, H(name)));
  // A texture that is not bound yet counts as not found, so callers with a second name or scope
  // move on to it instead of stopping at a record they cannot use.
  return t != nullptr && (t->flags & TEXFLAG_UNBOUND) == 0 ? t : nullptr;
}

TEXTURE_RECORD* PlayerTexture_FindPlayerOrGlobal(const GAME_PLAYER* player, const char* name)
{
  // The player's own texture wins over the global one, which serves as the default for heads that
  // bring none.
  TEXTURE_RECORD* t = PlayerTexture_Find(player, PLAYER_SCOPE_PLAYER, name);
  return t != nullptr ? t : PlayerTexture_Find(player, PLAYER_SCOPE_GLOBAL, name);
}

TEXTURE_RECORD* PlayerTexture_FindSkinTone(const GAME_PLAYER* player, const char* base, const char* suffix)
{
  char name[64];
  // For base "legs", suffix "_color" and tone 3 this asks for "legs_03_color" and, if that is
  // missing, for "legs_color". The tone has at least two digits, so tone 3 never looks for
  // "legs_3_color".
  std::snprintf(name, sizeof name, "%s_%02d%s", base, PlayerLook_SkinTone(&player->copy), suffix);
  if (TEXTURE_RECORD* t = PlayerTexture_Find(player, PLAYER_SCOPE_ANY, name)) return t;
  std::snprintf(name, sizeof name, "%s%s", base, suffix);
  return PlayerTexture_Find(player, PLAYER_SCOPE_ANY, name);
}

TEXTURE_RECORD* PlayerTexture_FindSkinNormal(const GAME_PLAYER* player, const char* base)
{
  char name[64];
  // With bit 0x40 clear, base "chest" tries "chest_normal_soft" and then "chest_normal". With the
  // bit set the soft map is not tried at all.
  if ((player->copy.word120 & 0x40u) == 0) {
    std::snprintf(name, sizeof name, "%s_normal_soft", base);
    if (TEXTURE_RECORD* t = PlayerTexture_Find(player, PLAYER_SCOPE_ANY, name)) return t;
  }
  std::snprintf(name, sizeof name, "%s_normal", base);
  return PlayerTexture_Find(player, PLAYER_SCOPE_ANY, name);
}

// The number and the name must describe the same picture, since the fallback goes by name alone.
// The callers pair 0 with face_color, 1 with hair_color and 2 with chest_color.
TEXTURE_RECORD* PlayerLoader_GetComposedTexture(const GAME_PLAYER* player, int32_t n, const char* name)
{
  // A created player's composed texture once the build queue has resolved it, else his own art.
  if (player != nullptr && player->loader != nullptr)
    if (TEXTURE_RECORD* t = Composer_GetDisplayTexture(&player->loader->composer, n)) return t;
  return PlayerTexture_Find(player, PLAYER_SCOPE_PLAYER, name);
}

// ---- Material rules ----

void PlayerMaterial_BindEyes(MATERIAL* m, const GAME_PLAYER* p)
{
  // The null loader is deliberate in effect: it skips the test for a bound loader, so the eye
  // colour is searched for in any package, whatever the state of this player's own parts.
  auto* eye = static_cast<TEXTURE_RECORD*>(PlayerLoader_FindResourceByHash(
      nullptr, PLAYER_SCOPE_ANY, PLAYER_TEXTURE_TYPE, kEyeTextures[PlayerLook_EyeColour(&p->copy)]));
  Bind(m, kEyeColor, eye);
  BindAny(m, kEyeNormal, p, "eye_normal");
  BindAny(m, kKeySpec, p, "cubeReflection");
}

void PlayerMaterial_ApplySkinTweak(MATERIAL* m, const GAME_PLAYER* p)
{
  // Six keys for a three-bit tone: tones 6 and 7 read as the darkest.
  Tweak(m, H("skin"), PLAYER_SKIN_TWEAK_KEYS[PlayerLook_SkinTone(&p->copy)]);
}

NAME_HASH PlayerMaterial_UniformTweakKey(const GAME_PLAYER* p)
{
  // Under this game type and subtype the key is per team: teamId 1234 gives "ud234", and a player
  // without a team gives "ud999". The remainder keeps the number to three digits, so ids a
  // multiple of 1000 apart share a key. PlayerModels_RegisterTweaks makes the same test and must
  // stay in step with it.
  if (GameSettings_GetGameType() == 7 && GameSettings_GetSubType() == 4) {
    char name[16];
    std::snprintf(name, sizeof name, "ud%03u", p->team != nullptr ? static_cast<unsigned>(p->team->teamId % 1000u) : 999u);
    return H(name);
  }
  static const char* const kSides[3] = {"HOME", "AWAY", "NONE"};
  const int32_t side = PlayerLook_Side(&p->copy);
  // A side beyond the table gets key 0 instead of a read past its end.
  return side < 3 ? H(kSides[side]) : 0;
}

void PlayerMaterial_ApplyUniformTweak(MATERIAL* m, const GAME_PLAYER* p, int32_t full)
{
  FxTweakables_Apply(m, 0, H("uniform"), PlayerMaterial_UniformTweakKey(p));
  Material_SetFloat(m, 0x89438B22u, 0.596f);
  // The bench passes 0 and stops after the first value; the floor uniform takes all four. The
  // tweak set is applied first, so a parameter named in both ends with the value given here.
  if (!full) return;
  Material_SetFloat(m, 0x169908BCu, 0.631f);
  Material_SetFloat(m, 0x6D878A5Fu, 0.655f);
  Material_SetFloat(m, 0xF25D09C1u, 0.592f);
}

namespace {
// 1 / x for the placement scales; a zero (or damaged) scale gives no scale rather than infinity.
float Inverse(float x) { return x != 0.0f && std::isfinite(x) ? 1.0f / x : 0.0f; }
}  // namespace

void UniformData_ComputeTransforms(const void* record, float out[5][4])
{
  float u[PLAYER_UNIFORM_DATA_BYTES / 4];
  // Copying into a float array avoids reading the raw block through a float pointer. The offsets
  // given to U are bytes, as in the record: U(40) is element 10.
  std::memcpy(u, record, sizeof u);
  auto U = [&](int32_t offset) { return u[offset / 4]; };
  // The last three rows place a digit as x scale, y scale, x offset, y offset, so that its centre
  // lands on 0.5. A centre of 0.3 and a width of 0.2 give scale 5 and offset -1, and 0.3 * 5 - 1 =
  // 0.5. With a width of 0 the scale is 0 and the offset stays 0.5. Rows 0 and 1 are for the name;
  // in row 1 the height U(48) lands on 1.
  const float rows[5][4] = {
      {2.0f, -1.0f, -2.0f * U(40), U(44)},
      {0.5f * Inverse(U(52)), -U(56), 0.5f, U(56) * U(48) + 1.0f},
      {Inverse(U(68)), Inverse(U(72)), 0.5f - U(60) * Inverse(U(68)), 0.5f - U(64) * Inverse(U(72))},
      {Inverse(U(84)), Inverse(U(88)), 0.5f - U(76) * Inverse(U(84)), 0.5f - U(80) * Inverse(U(88))},
      {Inverse(U(100)), Inverse(U(104)), 0.5f - U(92) * Inverse(U(100)), 0.5f - U(96) * Inverse(U(104))}};
  std::memcpy(out, rows, sizeof rows);
}

void UniformData_SetJerseyTransforms(MATERIAL* m, const void* record)
{
  // The material keeps whatever placements it had when there is no record.
  if (m == nullptr || record == nullptr) return;
  float t[5][4];
  UniformData_ComputeTransforms(record, t);
  Material_SetVector(m, kNameScale, t[0]);
  Material_SetVector(m, kNamePost, t[1]);
  Material_SetVector(m, kNumber0, t[2]);
  Material_SetVector(m, kNumber1, t[3]);
}

void UniformData_SetShortsTransform(MATERIAL* m, const void* record, TEXTURE_RECORD* shortsNumber)
{
  if (m == nullptr || record == nullptr) return;
  float t[5][4];
  UniformData_ComputeTransforms(record, t);
  // The shorts have one number placement, row 4, and it goes into the parameter that takes the
  // first digit on a jersey.
  Material_SetVector(m, kNumber0, t[4]);
  // The word at byte 12 is read as an integer, unlike the floats around it, and says whether the
  // shorts are numbered. When it is 0 a null texture is bound even if the player has one.
  uint32_t numbered = 0;
  std::memcpy(&numbered, static_cast<const uint8_t*>(record) + 12, 4);
  Bind(m, kNumberColor, numbered != 0 ? shortsNumber : nullptr);
}

MATERIAL* PlayerMaterial_BindHair(MODEL_INSTANCE* head, const GAME_PLAYER* p)
{
  MATERIAL* hair = nullptr;
  if (PlayerLook_IsCreated(&p->copy)) {
    const int32_t style = PlayerLook_HairStyle(&p->copy);
    const int32_t band = PlayerLook_Headband(&p->copy);
    const NAME_HASH* pair = PLAYER_HAIR_STYLE_MATERIALS[style];
    MATERIAL* variant = pair[0] != 0 ? FindMaterial(head, pair[0]) : nullptr;
    // Headband value 1 is the one for which the band material is hidden, so the variant is used
    // only while a band shows. Style 2 with a band takes 0x69A92D83 if the head has it, otherwise
    // 0x53E9D59C; style 0 has no variant and takes 0x292986FC either way.
    hair = variant != nullptr && band != 1 ? variant : FindMaterial(head, pair[1]);
  } else {
    hair = FindMaterial(head, PLAYER_MAT_HAIR);
  }
  if (hair == nullptr) return nullptr;
  // The head pass has hidden the hair materials along with the others it does not name, so this
  // must run after it. Only the chosen one is shown again; the other styles stay hidden.
  Show(hair, true);
  Bind(hair, kBase, PlayerLoader_GetComposedTexture(p, 1, "hair_color"));
  // Hair of players who are not created keeps the colour values already in its material.
  if (PlayerLook_IsCreated(&p->copy)) {
    const int32_t colour = PlayerLook_HairColour(&p->copy);
    Material_SetFloat(hair, 0x087CEAFDu, kHairFloat[colour]);
    Material_SetVector(hair, kHairColourA, kHairColours[colour][0]);
    Material_SetVector(hair, kHairColourB, kHairColours[colour][1]);
    Material_SetFloat(hair, 0x6C9B7896u, 0.0f);
    Material_SetFloat(hair, 0x44459620u, 1.0f);
    Material_SetFloat(hair, 0xA4526D84u, 0.0f);
    Material_SetFloat(hair, 0xDD4CC79Au, 1.0f);
    Material_SetFloat(hair, 0x4F65D687u, 0.0f);
  }
  return hair;
}

void PlayerModel_BindFloorMaterials(PLAYERMODEL_FLOOR* model, GAME_PLAYER* p)
{
  MODEL_INSTANCE* head = model->slots[PLAYER_SLOT_HEAD].model;
  MODEL_INSTANCE* body = model->slots[PLAYER_SLOT_BODY].model;
  // Cleared before anything is looked up: if the new head is missing, or lacks these materials,
  // the per-frame update must not write through handles left from an earlier head.
  model->eyeReady = 0;
  model->wrinkleReady = 0;
  if (head != nullptr) {
    const bool lowHead = head->nameHash == H("lohead") || head->nameHash == H("playercreate_lohead");
    ForEachMaterial(head, [&](MATERIAL* m) {
      const NAME_HASH h = m->nameHash;
      if (h == PLAYER_MAT_FACE) {
        ArenaLight_LinkMaterial(m);
        LightPair(m, p);
        Bind(m, kSkinColor, PlayerLoader_GetComposedTexture(p, 0, "face_color"));
        Bind(m, kSkinNormal, PlayerTexture_FindPlayerOrGlobal(p, "face_normal"));
        Bind(m, kSkinSpecSub, PlayerTexture_FindPlayerOrGlobal(p, "face_specsub"));
        BindAny(m, kTileColor, p, "skin_color");
        BindAny(m, kTileNormal, p, "skin_normal");
        BindAny(m, kTileSmooth, p, "face_smooth");
        BindAny(m, kStubbleNormal, p, "stubble_normal");
        BindAny(m, kStubblePattern, p, "stubble_pattern");
        BindAny(m, kSweatStreak, p, "sweat_streaks_face");
        BindAny(m, kWrinkleRegion, p, "face_wrinkle_regions");
        BindAny(m, kWrinklePos, p, "face_wrinkle_nrml");
        BindAny(m, kWrinkleNeg, p, "face_wrinkle_nrml_neg");
        Sweat_BindSkinMaterial(m, p, SWEAT_HEAD);
        Material_LinkParam(m, &model->sweatParams, kSkinSweatParam);
        // The wrinkles work only as a complete set. With seven of the eight parameters found,
        // wrinkleReady stays 0 and the update writes none of them.
        int32_t found = 0;
        for (int32_t i = 0; i < 8; ++i) {
          model->wrinkleParams[i] = Material_FindParam(m, kWrinkleParams[i]);
          found += model->wrinkleParams[i].record != nullptr;
        }
        model->wrinkleReady = found == 8;
        // Not every face material offers this technique; one without it keeps the technique it
        // has.
        if (Material_HasTechnique(m, kFaceTechnique)) Material_SelectTechnique(m, kFaceTechnique);
      } else if (h == PLAYER_MAT_EYE) {
        Tweak(m, H("eye"), 0);
        PlayerMaterial_BindEyes(m, p);
        model->eyeParams[0] = Material_FindParam(m, PLAYER_EYE_PARAMS[0]);
        model->eyeParams[1] = Material_FindParam(m, PLAYER_EYE_PARAMS[1]);
        // Both handles are needed, since the update writes the pair together.
        model->eyeReady = model->eyeParams[0].record != nullptr && model->eyeParams[1].record != nullptr;
        // The low head's eyes take no per-frame values: set once to rest.
        if (lowHead && model->eyeReady) {
          model->eyeReady = 0;
          const float zero = 0.0f;
          MaterialParam_Set(model->eyeParams[0], &zero, 1);
        }
      } else if (h == PLAYER_MAT_HEADBAND || h == PLAYER_MAT_HEADBAND2) {
        Tweak(m, H("basic"), kBandTweakKey);
        Show(m, PlayerLook_Headband(&p->copy) != 1);
        Bind(m, kColor, PlayerTexture_Find(p, PLAYER_SCOPE_UNIFORM, "band0"));
        BindAny(m, kNormal, p, "headband_n");
      } else if (h == PLAYER_MAT_EYELASH) {
        PlayerMaterial_SetMode(m, 2, 0);
        BindAny(m, kColor, p, "eyes_lashes");
      } else if (h == PLAYER_MAT_TEETH) {
        Tweak(m, H("basic"), H("teeth"));
        PlayerMaterial_SetMode(m, 2, 0);
        BindAny(m, kColor, p, "teeth");
      } else if (h == PLAYER_MAT_EYE_SHADOW) {
        PlayerMaterial_SetMode(m, 2, 0);
        BindAny(m, kColor, p, "eye_ao");
      } else if (h == PLAYER_MAT_GOGGLES || h == PLAYER_MAT_MASK) {
        PlayerMaterial_SetMode(m, 2, 0);
        Bind(m, kColor, PlayerLoader_GetComposedTexture(p, 1, "hair_color"));
      } else {
        // Hair ends up here too and is hidden, whatever its style, until PlayerMaterial_BindHair
        // shows the one in use.
        Show(m, false);
      }
    });
    PlayerMaterial_BindHair(head, p);
  }
  if (body != nullptr) {
    ForEachMaterial(body, [&](MATERIAL* m) {
      const NAME_HASH h = m->nameHash;
      if (IsOneOf(h, {PLAYER_MAT_CHEST, PLAYER_MAT_HANDS, PLAYER_MAT_HANDS2})) {
        BindBodySkin(m, p, &model->sweatParams, false);
      } else if (h == PLAYER_MAT_LEGS) {
        BindBodySkin(m, p, &model->sweatParams, true);
      } else if (h == PLAYER_MAT_SHOE || h == PLAYER_MAT_SHOE2) {
        PlayerMaterial_SetMode(m, 0, 1);
        Tweak(m, H("basic"), kShoeTweakKey);
        Bind(m, kColor, PlayerTexture_Find(p, PLAYER_SCOPE_SHOES, "shoe_color"));
        Bind(m, kNormal, PlayerTexture_Find(p, PLAYER_SCOPE_SHOES, "shoe_normal"));
      } else {
        Show(m, false);
      }
    });
    // Kept after the pass above, whose last branch would overwrite any visibility the items set on
    // the body's materials.
    for (int32_t i = 0; i < PLAYER_ITEM_COUNT; ++i) PlayerItems_Apply(body, i, p);
    PlayerModel_SetBodyShape(p, body);
  }
  // Item 1 is the jersey and item 0 the shorts; PlayerModel_UpdateFloorMaterials uses the same
  // numbers to find the pieces again.
  const NAME_HASH jerseyName = PlayerItem_GetName(p, 1), shortsName = PlayerItem_GetName(p, 0);
  const bool high = model->bodyName == PLAYER_BODY_HIGH;
  // On the high body the slot's own model is bound. On the others the slot only tells that the
  // piece is worn and the material is sought in the body, hence the demand for a body there.
  if (model->slots[PLAYER_SLOT_JERSEY].model != nullptr && (high || body != nullptr)) {
    ForEachPieceMaterial(model, PLAYER_SLOT_JERSEY, jerseyName, [&](MATERIAL* m) {
      Show(m, true);
      BindUniform(m, p, &model->sweatParams, true);
    });
  }
  if (model->slots[PLAYER_SLOT_SHORTS].model != nullptr && (high || body != nullptr)) {
    ForEachPieceMaterial(model, PLAYER_SLOT_SHORTS, shortsName, [&](MATERIAL* m) {
      Show(m, true);
      BindUniform(m, p, &model->sweatParams, false);
    });
  }
}

// Sets visibility, tweaks and modes for the bench model, then has the model apply the player's
// materials. The face and skin are left shown but untouched in this first part.
void PlayerModel_BindBenchMaterials(PLAYERMODEL_BENCH* model, GAME_PLAYER* p)
{
  MODEL_INSTANCE* head = model->slots[PLAYERMODEL_BENCH::HEAD].model;
  MODEL_INSTANCE* body = model->slots[PLAYERMODEL_BENCH::BODY].model;
  ForEachMaterial(head, [&](MATERIAL* m) {
    const NAME_HASH h = m->nameHash;
    if (h == PLAYER_MAT_EYE || IsOneOf(h, {PLAYER_LOW_EYES[0], PLAYER_LOW_EYES[1], PLAYER_LOW_EYES[2], PLAYER_LOW_EYES[3]}))
      Tweak(m, H("eye"), 0);
    else if (h == PLAYER_MAT_HEADBAND)
      Show(m, PlayerLook_Headband(&p->copy) != 1);
    else if (h != PLAYER_MAT_FACE)
      Show(m, false);
  });
  // Side 2 shares the home key here, whereas PlayerMaterial_UniformTweakKey gives it a key of its
  // own.
  static const char* const kBenchKeys[3] = {"home", "away", "home"};
  const int32_t side = PlayerLook_Side(&p->copy);
  ForEachMaterial(body, [&](MATERIAL* m) {
    const NAME_HASH h = m->nameHash;
    // Returns before the last branch so that the skin is not hidden.
    if (IsOneOf(h, {PLAYER_MAT_CHEST, PLAYER_MAT_HANDS, PLAYER_MAT_LEGS})) return;
    if (h == PLAYER_MAT_JERSEY || h == PLAYER_MAT_SHORTS) {
      PlayerMaterial_ApplyUniformTweak(m, p, 0);
      Tweak(m, H("bench"), side < 3 ? H(kBenchKeys[side]) : 0);
    } else if (h == PLAYER_MAT_SHOE) {
      PlayerMaterial_SetMode(m, 0, 0);
      Tweak(m, H("basic"), kShoeTweakKey);
    } else {
      Show(m, false);
    }
  });
  model->ApplyMaterials(p);
}

// Binds the textures that depend on the player. It is leaner than the floor binding: the skin gets
// no tile, stubble or sweat textures, and the uniform no fabric or weave.
void PlayerModel_ApplyBenchMaterials(PLAYERMODEL_BENCH* model, GAME_PLAYER* p)
{
  MODEL_INSTANCE* head = model->slots[PLAYERMODEL_BENCH::HEAD].model;
  MODEL_INSTANCE* body = model->slots[PLAYERMODEL_BENCH::BODY].model;
  ForEachMaterial(head, [&](MATERIAL* m) {
    const NAME_HASH h = m->nameHash;
    if (h == PLAYER_MAT_EYE || IsOneOf(h, {PLAYER_LOW_EYES[0], PLAYER_LOW_EYES[1], PLAYER_LOW_EYES[2], PLAYER_LOW_EYES[3]})) {
      PlayerMaterial_BindEyes(m, p);
      // Set to rest once, because the bench update only selects a uniform technique and writes no
      // eye values.
      Material_SetFloat(m, PLAYER_EYE_PARAMS[0], 0.0f);
    } else if (h == PLAYER_MAT_HEADBAND) {
      Bind(m, kColor, PlayerTexture_Find(p, PLAYER_SCOPE_UNIFORM, "band0"));
      BindAny(m, kNormal, p, "headband_n");
    } else if (h == PLAYER_MAT_FACE) {
      ArenaLight_LinkMaterial(m);
      LightPair(m, p);
      Bind(m, kSkinColor, PlayerLoader_GetComposedTexture(p, 0, "face_color"));
      Bind(m, kSkinNormal, PlayerTexture_FindPlayerOrGlobal(p, "face_normal"));
      Bind(m, kSkinSpecSub, PlayerTexture_FindPlayerOrGlobal(p, "face_specsub"));
    } else if (h == PLAYER_MAT_GOGGLES || h == PLAYER_MAT_MASK) {
      PlayerMaterial_SetMode(m, 2, 0);
      Bind(m, kColor, PlayerLoader_GetComposedTexture(p, 1, "hair_color"));
    } else {
      Show(m, false);
    }
  });
  // After the head pass, since its last branch hides all hair.
  if (head != nullptr) PlayerMaterial_BindHair(head, p);
  ForEachMaterial(body, [&](MATERIAL* m) {
    const NAME_HASH h = m->nameHash;
    if (h == PLAYER_MAT_CHEST || h == PLAYER_MAT_HANDS || h == PLAYER_MAT_LEGS) {
      const bool legs = h == PLAYER_MAT_LEGS;
      ArenaLight_LinkMaterial(m);
      // The skin tone tweak is applied here with the textures, not in
      // PlayerModel_BindBenchMaterials, so both follow the player this function is given.
      PlayerMaterial_ApplySkinTweak(m, p);
      LightPair(m, p);
      Bind(m, kSkinColor, legs ? PlayerTexture_FindSkinTone(p, "legs", "_color") : PlayerLoader_GetComposedTexture(p, 2, "chest_color"));
      Bind(m, kSkinNormal, PlayerTexture_FindSkinNormal(p, legs ? "legs" : "chest"));
      Bind(m, kSkinSpecSub, PlayerTexture_FindSkinTone(p, legs ? "legs" : "chest", "_specsub"));
    } else if (h == PLAYER_MAT_JERSEY || h == PLAYER_MAT_SHORTS) {
      const bool jersey = h == PLAYER_MAT_JERSEY;
      ArenaLight_LinkMaterial(m);
      const float* data = UniformFloats(p);
      if (jersey)
        UniformData_SetJerseyTransforms(m, data);
      else
        UniformData_SetShortsTransform(m, data, static_cast<TEXTURE_RECORD*>(p->textures[2]));
      BindAny(m, kKeySpec, p, "light_specular");
      Bind(m, kMatColor, PlayerTexture_Find(p, PLAYER_SCOPE_UNIFORM, jersey ? "unifspec" : "shortspec"));
      Bind(m, kMatNormal, PlayerTexture_Find(p, PLAYER_SCOPE_UNIFORM, jersey ? "unifbump" : "shortbump"));
      if (jersey) {
        Bind(m, kNameColor, static_cast<TEXTURE_RECORD*>(p->textures[0]));
        Bind(m, kNumberColor, static_cast<TEXTURE_RECORD*>(p->textures[1]));
      }
    } else if (h == PLAYER_MAT_SHOE) {
      Bind(m, kColor, PlayerTexture_Find(p, PLAYER_SCOPE_SHOES, "shoe_color"));
    } else {
      Show(m, false);
    }
  });
}

// Gives each recognised material a single texture on the reflection sampler, with no lighting,
// normals or tweaks. Materials it does not name are left as they are, not hidden as in the other
// passes.
void PlayerModel_ApplyReflectionMaterials(PLAYERMODEL_REFLECTION* model, GAME_PLAYER* p)
{
  ForEachMaterial(model->slot.model, [&](MATERIAL* m) {
    const NAME_HASH h = m->nameHash;
    TEXTURE_RECORD* t = nullptr;
    if (h == PLAYER_MAT_JERSEY)
      t = PlayerTexture_Find(p, PLAYER_SCOPE_UNIFORM, "unifspec");
    else if (h == PLAYER_MAT_LEGS)
      t = PlayerTexture_FindSkinTone(p, "legs", "_color");
    else if (h == PLAYER_MAT_FACE)
      t = PlayerLoader_GetComposedTexture(p, 0, "face_color");
    else if (h == PLAYER_MAT_CHEST)
      t = PlayerLoader_GetComposedTexture(p, 2, "chest_color");
    else if (h == PLAYER_MAT_SHORTS)
      t = PlayerTexture_Find(p, PLAYER_SCOPE_UNIFORM, "shortspec");
    else if (h == PLAYER_MAT_SHOE_REFLECTION || h == PLAYER_MAT_SHOE)
      t = PlayerTexture_Find(p, PLAYER_SCOPE_SHOES, "shoe_color");
    else
      return;
    Bind(m, kReflectionSampler, t);
  });
}

void PlayerModel_UpdateFloorMaterials(PLAYERMODEL_FLOOR* model, PLAYER_RENDER_NODE* node)
{
  // The technique is chosen on each call, so a change of the detail setting takes effect without
  // binding the materials again. Values 0 and 1 both mean the plain one.
  const NAME_HASH technique =
      Settings_GetValue(PLAYER_DETAIL_SETTING) > 1 ? PLAYER_TECH_UNIFORM_DETAILED : PLAYER_TECH_UNIFORM;
  GAME_PLAYER* p = node->player;
  for (int32_t slot : {PLAYER_SLOT_JERSEY, PLAYER_SLOT_SHORTS}) {
    if (model->slots[slot].model == nullptr) continue;
    ForEachPieceMaterial(model, slot, PlayerItem_GetName(p, slot == PLAYER_SLOT_JERSEY ? 1 : 0),
                         [&](MATERIAL* m) { Material_SelectTechnique(m, technique); });
  }
  // Either source may be missing. Without the face output nothing below is written and the
  // parameters keep their last values.
  const float* o = node->faceOutput != nullptr ? node->faceOutput->values : nullptr;
  const float* f = node->faceRecord;
  if (model->eyeReady && o != nullptr) {
    float value = o[8];
    if (f != nullptr) {
      // The face record adds a fifth of its element 7, and the sum is held within -0.2 to 0.2: an
      // output of 0.15 with a record value of 0.5 makes 0.25 and is cut to 0.2. With no record the
      // output goes through as it is.
      value = o[8] + 0.2f * f[7];
      value = value < -0.2f ? -0.2f : value > 0.2f ? 0.2f : value;
    }
    MaterialParam_Set(model->eyeParams[0], &value, 1);
    MaterialParam_Set(model->eyeParams[1], &o[9], 1);
  }
  if (model->wrinkleReady && o != nullptr) {
    // The outputs are not in parameter order: parameter 3 reads output 7, and parameters 4 to 7
    // read outputs 3 to 6. The order belongs to that of kWrinkleParams, so neither list can be
    // rearranged alone.
    static constexpr int32_t kFrom[8] = {0, 1, 2, 7, 3, 4, 5, 6};
    for (int32_t i = 0; i < 8; ++i) MaterialParam_Set(model->wrinkleParams[i], &o[kFrom[i]], 1);
  }
}

void PlayerModel_UpdateBenchTechnique(PLAYER_RENDER_NODE* node, PLAYERMODEL_BENCH* model)
{
  // A zero in second means the plain technique. Unlike the floor model, the bench does not ask the
  // detail setting here.
  const NAME_HASH technique = node->second == 0 ? PLAYER_TECH_UNIFORM : PLAYER_TECH_UNIFORM_DETAILED;
  ForEachMaterial(model->slots[PLAYERMODEL_BENCH::BODY].model, [&](MATERIAL* m) {
    if (m->nameHash == PLAYER_MAT_JERSEY || m->nameHash == PLAYER_MAT_SHORTS) Material_SelectTechnique(m, technique);
  });
}

void PlayerModels_RegisterTweaks(PLAYERGAMEDATA_ITERATOR* players)
{
  if (players == nullptr) return;
  int32_t n = 0;
  for (GAME_PLAYER* p = players->First(); p != nullptr; p = players->Next()) ++n;
  // One priority for every set registered below, growing with the number of players: ten players
  // give 120. The count needs a full walk of its own first, and each later loop restarts the
  // iterator with First.
  const int32_t priority = 12 * n;
  // These shared sets are taken from any package; one that is not loaded is passed over.
  for (NAME_HASH set : PLAYER_TWEAK_SETS)
    if (void* found = PlayerLoader_FindResourceByHash(nullptr, PLAYER_SCOPE_ANY, kTweakType, set)) FxTweakables_Register(found, priority);
  // In this mode each player's own uniform package supplies a set. Players who share a package
  // register the same set once each.
  if (GameSettings_GetGameType() == 7 && GameSettings_GetSubType() == 4) {
    for (GAME_PLAYER* p = players->First(); p != nullptr; p = players->Next())
      if (void* set = PlayerLoader_FindResourceByHash(p->loader, PLAYER_SCOPE_UNIFORM, kTweakType, H("unitweak")))
        FxTweakables_Register(set, priority);
  } else {
    for (const char* side : {"HOME", "AWAY"}) {
      void* set = Resource_Query(Resource_GetGlobal(), 0,
                                 RESOURCE_KEY{RESOURCE_CLASS_DRAM, H(side), H("unitweak"), kTweakType, nullptr, 0});
      // The stamp is the same HOME or AWAY hash that PlayerMaterial_UniformTweakKey returns, which
      // is how a uniform material finds its side's set. No set is registered for the third side,
      // NONE.
      if (set != nullptr) FxTweakables_RegisterStamped(set, priority, H(side));
    }
  }
  for (GAME_PLAYER* p = players->First(); p != nullptr; p = players->Next()) {
    // Looked for in the player's own package alone, so a player who brings no hair tweak registers
    // nothing.
    void* set = PlayerLoader_FindResourceByHash(p->loader, PLAYER_SCOPE_PLAYER, kTweakType, H("hair_tweak"));
    if (set == nullptr) continue;
    char16_t key[9];
    char narrow[9];
    // The key is the head's number written out in decimal: headId 1234 is hashed as the wide text
    // "1234". The buffer has room for eight characters and the terminator, and anything longer is
    // cut.
    std::snprintf(narrow, sizeof narrow, "%d", static_cast<int32_t>(p->copy.headId));
    for (int32_t i = 0; i < 9; ++i) key[i] = static_cast<char16_t>(static_cast<unsigned char>(narrow[i]));
    FxTweakables_RegisterStamped(set, priority, Hash_Wide(key));
  }
}
