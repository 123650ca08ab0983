// The trophy room: the 40 trophies of one signed-in profile as models in a row, the selected one
// large and turning in the middle with three neighbours on each side, locked trophies as the
// locked model; stepping through the trophies and the signed-in profiles, the selected trophy's
// title, description and earned state, and the congratulation when a profile holds all 40.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"
#include "core/hash.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct MODEL_INSTANCE;
struct PROFILE_SLOT;

enum : int32_t {
    TROPHY_COUNT = 40,
    TROPHY_LOCATORS = 8,  // the main locator, then the row's seven
    TROPHY_MATERIALS = 12,
    TROPHY_TEXT_NODES = 9,
    TROPHY_ARROW_IDLE = 0,
    TROPHY_ARROW_PLAY = 1,
    TROPHY_ARROW_DONE = 2,
};

constexpr NAME_HASH TROPHY_PACKAGE = 0x1CB126F7u;  // "trophyroom.iff"
constexpr NAME_HASH TROPHY_MODEL_TYPE = 0xE26C9B5Du;
constexpr NAME_HASH TROPHY_LOCKED_MODEL = 0xEAD2C891u;
constexpr NAME_HASH TROPHY_TEXTURE_TYPE = 0x5C369069u;
constexpr NAME_HASH TROPHY_FIRST_TEXTURE_PARAM = 0xD53AF3BFu;
constexpr NAME_HASH TROPHY_SECOND_TEXTURE_PARAM = 0xA2A1600Du;
constexpr NAME_HASH TROPHY_SECOND_TEXTURE = 0xAF0E98C3u;

// The trophy materials and the first texture each takes (the second is the same for all).
struct TROPHY_MATERIAL_TEXTURE {
    NAME_HASH material;
    NAME_HASH texture;
};
constexpr TROPHY_MATERIAL_TEXTURE TROPHY_MATERIAL_TABLE[TROPHY_MATERIALS] = {
    {0xA232232Cu, 0x649CACE7u}, {0x5E1BC440u, 0x649CACE7u}, {0x7A21A032u, 0x649CACE7u}, {0xF14AC1E7u, 0x649CACE7u},
    {0x8C954BADu, 0x649CACE7u}, {0xBAD9FD32u, 0x649CACE7u}, {0x2AA1F78Du, 0x649CACE7u}, {0x65C84AA5u, 0x4131F144u},
    {0x8D013D45u, 0x4131F144u}, {0xD9062770u, 0x45EE13E2u}, {0xC9138A41u, 0x45EE13E2u}, {0xF47BEB77u, 0x96B86BB2u},
};

// Layout elements of "trophy_room".
constexpr NAME_HASH TROPHY_MAIN_ELEMENT = 0xF0950C1Au;   // "locator_main" and texts 0, 1, 2, 7
constexpr NAME_HASH TROPHY_ROW_ELEMENT = 0xD8281F1Fu;    // "locator1" to "locator7"
constexpr NAME_HASH TROPHY_INFO_ELEMENT = 0x77BFED53u;   // texts 3, 4, 5, 6, 8
constexpr NAME_HASH TROPHY_DESC_ELEMENT = 0x0BFF384Fu;   // text 7
constexpr NAME_HASH TROPHY_PREV_ARROW = 0xBBB49763u;
constexpr NAME_HASH TROPHY_NEXT_ARROW = 0x18B75F24u;
constexpr NAME_HASH TROPHY_LIST_PANEL = 0xC2B91610u;     // kept hidden

// Texts of the room; the caption and the congratulation take the profile's name, the count
// caption the number of trophies.
enum : uint32_t {
    TROPHYTEXT_EARNED = 0x5C3D0001u,
    TROPHYTEXT_NOT_EARNED = 0x5C3D0003u,
    TROPHYTEXT_PROFILE = 0x5C3D0005u,
    TROPHYTEXT_PROFILE_SECOND = 0x5C3D0007u,
    TROPHYTEXT_HINT_FIRST = 0x5C3D0009u,
    TROPHYTEXT_HINT_SECOND = 0x5C3D000Bu,
    TROPHYTEXT_COUNT = 0x5C3D000Du,
    TROPHYTEXT_CAPTION = 0x5C3D000Fu,
    TROPHYTEXT_ALL_EARNED = 0x5C3D0011u,
};

struct TROPHY_ROOM_STATE {
    PROFILE_SLOT* profile;  // the profile shown, null when none
    int32_t trophy;         // 0 to 39, the selected trophy
    float angle;            // degrees, 0 to below 360
    uint8_t earned[TROPHY_COUNT];
    int32_t arrows[2];  // previous, next: TROPHY_ARROW_*
    int32_t listMode;   // always 0: the list panel stays hidden
};

extern const MENU_DEFINITION AchievementRoomMenu_LoadMenu;
extern const MENU_DEFINITION AchievementRoomMenu_MainMenu;

// Presets the profile to show (screens that open the room for a given profile).
void TrophyRoom_SetProfile(PROFILE_SLOT* profile);
const TROPHY_ROOM_STATE* TrophyRoom_GetState();
void TrophyRoom_Reset();

// The model name of trophy 0..39, "trophy_model_00" to "_39" (the locked model's outside).
constexpr NAME_HASH TrophyRoom_ModelName(int32_t trophy)
{
    if (trophy < 0 || trophy >= TROPHY_COUNT) return TROPHY_LOCKED_MODEL;
    char name[] = "trophy_model_00";
    name[13] = static_cast<char>('0' + trophy / 10);
    name[14] = static_cast<char>('0' + trophy % 10);
    return Hash_NarrowConst(name);
}
// The first texture of the trophy materials' table for a material name, 0 when the name is not in it.
NAME_HASH TrophyRoom_MaterialTexture(NAME_HASH material);

void TrophyRoom_Load(MENU_CONTROLLER* controller);
void TrophyRoom_ReadProfile();
void TrophyRoom_OnOpen(MENU_CONTROLLER* controller);
void TrophyRoom_OnExit(MENU_CONTROLLER* controller);
void TrophyRoom_OnFrame(MENU_CONTROLLER* controller);
// Next (forward) or previous trophy, wrapping over 0..39.
void TrophyRoom_Step(int32_t forward);
// The next (forward) or previous signed-in profile, wrapping.
void TrophyRoom_StepProfile(int32_t forward);
void TrophyRoom_PointerClick(MENU_CONTROLLER* controller, float x, float y);

// The trophy locator k (0..7) shows, and the model drawn there (null: nothing, as at locator 4
// for an earned trophy, which the main locator shows large).
int32_t TrophyRoom_LocatorTrophy(int32_t locator);
MODEL_INSTANCE* TrophyRoom_LocatorModel(int32_t locator);
// Text node 0..8; 0 when nothing is written (no profile, or a hint with one profile).
int32_t TrophyRoom_NodeText(TEXT_HANDLE* out, int32_t node);
// The materials that took both textures when the room opened; the models drawn at the locators
// since then.
int32_t TrophyRoom_BoundMaterials();
int32_t TrophyRoom_ModelsDrawn();
