// The player materials: per material name, which of the player's textures go to which sampler and
// from which scope, which technique and tweak entries apply and which materials are hidden; the
// values that change every frame; and the tweak sets activated at game start.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct GAME_PLAYER;
struct MATERIAL;
struct MODEL_INSTANCE;
struct TEXTURE_RECORD;
class PLAYERGAMEDATA_ITERATOR;
class PLAYERLOADER;
class PLAYERMODEL_BENCH;
class PLAYERMODEL_FLOOR;
class PLAYERMODEL_REFLECTION;
struct PLAYER_RENDER_NODE;

// Where a player's resource is looked up.
enum : int32_t {
  PLAYER_SCOPE_ANY = 0,
  PLAYER_SCOPE_GLOBAL = 1,
  PLAYER_SCOPE_UNIFORM = 2,
  PLAYER_SCOPE_PLAYER = 3,
  PLAYER_SCOPE_SHOES = 4,
  PLAYER_SCOPE_FONT = 5,
  PLAYER_TONES = 6,
  PLAYER_UNIFORM_DATA_BYTES = 108,  // a uniform data record: its placement floats end at byte 104
  PLAYER_HAIR_STYLES = 22,
};

// Material name hashes the rules go by.
inline constexpr NAME_HASH PLAYER_MAT_FACE = 0x793A1C89u;
inline constexpr NAME_HASH PLAYER_MAT_HAIR = 0x1FEB664Fu;
inline constexpr NAME_HASH PLAYER_MAT_EYE = 0xC1F2B04Cu;
inline constexpr NAME_HASH PLAYER_MAT_HEADBAND = 0x520EAE71u;
inline constexpr NAME_HASH PLAYER_MAT_HEADBAND2 = 0x5EB18DC5u;
inline constexpr NAME_HASH PLAYER_MAT_EYELASH = 0xE76B212Cu;
inline constexpr NAME_HASH PLAYER_MAT_TEETH = 0xCBDD90F5u;
inline constexpr NAME_HASH PLAYER_MAT_GOGGLES = 0x821AA246u;
inline constexpr NAME_HASH PLAYER_MAT_MASK = 0x98B6BC25u;
inline constexpr NAME_HASH PLAYER_MAT_EYE_SHADOW = 0x239A5B58u;
inline constexpr NAME_HASH PLAYER_MAT_CHEST = 0xB6156F8Cu;
inline constexpr NAME_HASH PLAYER_MAT_HANDS = 0x2C4C220Cu;
inline constexpr NAME_HASH PLAYER_MAT_HANDS2 = 0xED4E34D5u;
inline constexpr NAME_HASH PLAYER_MAT_LEGS = 0x6140D372u;
inline constexpr NAME_HASH PLAYER_MAT_JERSEY = 0x545AD06Cu;
inline constexpr NAME_HASH PLAYER_MAT_SHORTS = 0xBD5D7BC8u;
inline constexpr NAME_HASH PLAYER_MAT_SHOE = 0xFCA551FFu;
inline constexpr NAME_HASH PLAYER_MAT_SHOE2 = 0x92753E24u;
inline constexpr NAME_HASH PLAYER_MAT_SHOE_REFLECTION = 0xE3ED6998u;
inline constexpr NAME_HASH PLAYER_LOW_EYES[4] = {0x9CA1CC79u, 0xB062CF99u, 0xD6403056u, 0x109B7608u};
inline constexpr NAME_HASH PLAYER_TECH_UNIFORM = 0x3991402Bu;
// The pass group of the sweat receivers' mask (face, hands, chest).
inline constexpr NAME_HASH PLAYER_TECH_SWEAT_MASK = 0xE2434D9Au;
inline constexpr NAME_HASH PLAYER_TECH_UNIFORM_DETAILED = 0xB12C4613u;
inline constexpr NAME_HASH PLAYER_EYE_PARAMS[2] = {0xC19BD796u, 0xF073CD0Bu};
inline constexpr NAME_HASH PLAYER_TWEAK_SETS[15] = {0x552171BDu, 0x692B1D79u, 0xCF5C16CDu, 0xFEB40C50u, 0x58C307E4u,
                                                    0x9D64396Au, 0x3B1332DEu, 0xD0CB809Cu, 0xCFCB616Fu, 0x9249C3ACu,
                                                    0xE5404881u, 0x55716432u, 0x65353147u, 0x8391B620u, 0x28D84517u};
// The hair style materials: (headband variant or 0, plain) for styles 0-21.
extern const NAME_HASH PLAYER_HAIR_STYLE_MATERIALS[PLAYER_HAIR_STYLES][2];
// The "skin" tweak keys of tones 0-5.
extern const NAME_HASH PLAYER_SKIN_TWEAK_KEYS[PLAYER_TONES];

// A resource of the player's scope; null when missing or the loader is not loaded. Scope 0 is any
// package, 1 "GLOBAL" (both also without a loader).
void* PlayerLoader_FindResourceByHash(PLAYERLOADER* loader, int32_t scope, NAME_HASH type, NAME_HASH name);
void* PlayerLoader_FindResource(PLAYERLOADER* loader, int32_t scope, NAME_HASH type, const char* name);
// The package a scope searches (0: any); 0 answered when the scope finds nothing for this loader.
int32_t PlayerLoader_GetScopePackage(const PLAYERLOADER* loader, int32_t scope, NAME_HASH* package);
// A resource's data block in a scope with the bytes that belong to it (0 and null when absent).
uint32_t PlayerLoader_FindResourceExtent(PLAYERLOADER* loader, int32_t scope, NAME_HASH type, NAME_HASH name,
                                         uint8_t** block);
TEXTURE_RECORD* PlayerTexture_Find(const GAME_PLAYER* player, int32_t scope, const char* name);
TEXTURE_RECORD* PlayerTexture_FindPlayerOrGlobal(const GAME_PLAYER* player, const char* name);
TEXTURE_RECORD* PlayerTexture_FindSkinTone(const GAME_PLAYER* player, const char* base, const char* suffix);
TEXTURE_RECORD* PlayerTexture_FindSkinNormal(const GAME_PLAYER* player, const char* base);
// The created-player composer's texture n (0 face, 1 hair, 2 chest), else the named one of his scope.
TEXTURE_RECORD* PlayerLoader_GetComposedTexture(const GAME_PLAYER* player, int32_t n, const char* name);

void PlayerMaterial_BindEyes(MATERIAL* material, const GAME_PLAYER* player);
void PlayerMaterial_ApplySkinTweak(MATERIAL* material, const GAME_PLAYER* player);
void PlayerMaterial_ApplyUniformTweak(MATERIAL* material, const GAME_PLAYER* player, int32_t full);
NAME_HASH PlayerMaterial_UniformTweakKey(const GAME_PLAYER* player);
// The hair material of the head for the player (shown, bound); null when the head has none.
MATERIAL* PlayerMaterial_BindHair(MODEL_INSTANCE* head, const GAME_PLAYER* player);
// The player's "unidata" record (his uniform scope); null when missing or too short to read.
const void* UniformData_Find(const GAME_PLAYER* player);
// Whether a uniform data record of that many bytes can be read.
int32_t UniformData_Check(const void* record, uint32_t size);
// The five placement transforms of a uniform data record (PLAYER_UNIFORM_DATA_BYTES long): name, name
// post, jersey numbers 0 and 1, shorts number. A zero scale gives 0 where its inverse goes.
void UniformData_ComputeTransforms(const void* record, float out[5][4]);
void UniformData_SetJerseyTransforms(MATERIAL* material, const void* record);
void UniformData_SetShortsTransform(MATERIAL* material, const void* record, TEXTURE_RECORD* shortsNumber);

void PlayerModel_BindFloorMaterials(PLAYERMODEL_FLOOR* model, GAME_PLAYER* player);
void PlayerModel_BindBenchMaterials(PLAYERMODEL_BENCH* model, GAME_PLAYER* player);
void PlayerModel_ApplyBenchMaterials(PLAYERMODEL_BENCH* model, GAME_PLAYER* player);
void PlayerModel_ApplyReflectionMaterials(PLAYERMODEL_REFLECTION* model, GAME_PLAYER* player);
void PlayerModel_UpdateFloorMaterials(PLAYERMODEL_FLOOR* model, PLAYER_RENDER_NODE* node);
void PlayerModel_UpdateBenchTechnique(PLAYER_RENDER_NODE* node, PLAYERMODEL_BENCH* model);
void PlayerModels_RegisterTweaks(PLAYERGAMEDATA_ITERATOR* players);
