// The court floor: its scene with the decals switched for the playoff situation and the language,
// a light map (a blurred top view of the floor, rendered once) that every model samples for its
// tint, and a ring of the 32 latest shoe and skid marks, all drawn by the game scene's floor pass.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "gfx/prim.h"

struct MATERIAL;
struct MATRIX4;
struct MODEL_INSTANCE;
struct TEXTURE_RECORD;
struct VECTOR4;

constexpr NAME_HASH FLOOR_SCENE_PACKAGE = 0xD941FA55u;  // the stadium's
constexpr NAME_HASH FLOOR_SCENE_NAME = 0xBE45D62Eu;
constexpr NAME_HASH FLOOR_SCENE_TYPE = 0xE26C9B5Du;
constexpr NAME_HASH FLOOR_GAMEDATA_PACKAGE = Hash_NarrowConst("GAMEDATA");
constexpr NAME_HASH FLOOR_TEXTURE_TYPE = 0x5C369069u;
constexpr NAME_HASH FLOOR_LIGHTMAP_TEXTURE = 0x1AC3E7CAu;
constexpr NAME_HASH FLOOR_SHOE_MARK_TEXTURE = 0x30CAE7E6u;
constexpr NAME_HASH FLOOR_SKID_MARK_TEXTURE = 0xC06C4269u;
constexpr NAME_HASH FLOOR_PLAYOFF_TEXTURE = 0xA6634B70u;
constexpr uint32_t FLOOR_LIGHTMAP_MARKER = 0xDEADBEEFu;  // first texel while the map is still to be rendered

// The floor's materials and parameters.
constexpr NAME_HASH FLOOR_SLOT_COURT = 0x24AB215Bu;   // a floor material has it
constexpr NAME_HASH FLOOR_DECAL_PARAM = 0x06C83824u;
constexpr NAME_HASH FLOOR_DECAL_FINALS = 0xC8DD7CD5u;
constexpr NAME_HASH FLOOR_DECAL_FINALS_ALT = 0xC9299920u;  // its parameter is FLOOR_DECAL_FINALS_ALT_PARAM
constexpr NAME_HASH FLOOR_DECAL_FINALS_ALT_PARAM = 0x0D999257u;
constexpr NAME_HASH FLOOR_DECAL_PLAYOFFS = 0xF0E7C49Du;
constexpr NAME_HASH FLOOR_DECAL_PLAYOFFS_SLOT = 0x9AB4BA40u;
constexpr NAME_HASH FLOOR_DECAL_LANGUAGE = 0x323A9E42u;
constexpr NAME_HASH FLOOR_MENU_PASS_GROUP = 0xC6D73834u;
constexpr NAME_HASH FLOOR_TOPVIEW_PARAM = 0x1BF53139u;  // set while the light map is rendered
// Where model materials take the light map.
constexpr NAME_HASH FLOOR_LIGHTMAP_SLOT = 0x2AFE315Cu;
constexpr NAME_HASH FLOOR_LIGHTMAP_EXCLUDED = 0xF0985030u;  // a model whose first node is this takes none
constexpr NAME_HASH FLOOR_MAP_PARAM_A = 0xFFB44F97u, FLOOR_MAP_SLOT_A = 0x7CBCB0AEu, FLOOR_MAP_HEIGHT_A = 0x91D016B7u;
constexpr NAME_HASH FLOOR_MAP_PARAM_B = 0xF5A8498Du, FLOOR_MAP_SLOT_B = 0xF1E1A283u, FLOOR_MAP_WIDTH_B = 0x39DCEE7Au;

enum : int32_t {
    FLOOR_MARK_RING = 32,
    FLOOR_MARK_SHOE = 0,
    FLOOR_MARK_SHOE_WIDE = 1,
    FLOOR_MARK_SKID = 2,
    FLOOR_TINT_REGISTER = 38,
};
// The light map covers z along u and x (reversed) along v.
constexpr float FLOOR_MAP_LENGTH = 6705.6f;
constexpr float FLOOR_MAP_WIDTH = 3779.52f;
// Marks are kept on the court: |x| <= 775.4, |z| <= 1432.56.
constexpr float FLOOR_MARK_HALF_WIDTH = 775.4f;
constexpr float FLOOR_MARK_HALF_LENGTH = 1432.56f;

struct COURT_FLOOR_STATE {
    MODEL_INSTANCE* scene;
    TEXTURE_RECORD* lightMap;  // once rendered (its marker gone)
    TEXTURE_RECORD* lightMapTexture;  // the queried texture, rendered or not
    int32_t menuMode;
    int32_t marksEnabled;
    int32_t ringStart;
    int32_t ringCount;
    uint32_t marks[FLOOR_MARK_RING];
    PRIM_DESC shoeDesc, skidDesc;
    uint32_t markColour;
    uint32_t drawnMarks;   // quads of the last draw
    uint32_t floorDraws;   // floor passes drawn since the game started
};

// Packed marks: kind in bits 30-31, x in 18-29, z in 5-17, the direction in 0-4.
uint32_t Floor_PackMark(float x, float z, int32_t kind, uint16_t direction);
void Floor_UnpackMark(uint32_t mark, float* x, float* z, int32_t* kind, uint16_t* direction);

void Floor_Init(int32_t menuMode);
void Floor_Shutdown(int32_t keep);
void Floor_DrawModule();
void Floor_BuildLightMap();
// The bilinear texel at the mapped position; opaque black without a light map.
uint32_t Floor_SampleLightMap(float x, float z);
// The light map's colour under the record's translation, linear, into pixel register 38.
void Floor_ApplyLightTint(const MATRIX4* record);
void Floor_PrepareMaterial(MATERIAL* material);
void Floor_BindLightMapEverywhere();
// 0 (nothing stored) for a position off the court.
int32_t Floor_AddMark(const VECTOR4* position, int32_t kind, uint16_t direction);
const COURT_FLOOR_STATE* Floor_GetState();
