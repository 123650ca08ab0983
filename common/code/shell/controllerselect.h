// Controller side selection: each connected pad moves its icon from the centre column to the
// home or the away column before a game. The choices live in the game settings' controller
// assignment; this widget keeps each input slot's eased sideways motion and the join rules.
#pragma once

#include <cstdint>

#include "common/code/menus/guidraw.h"
#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct TEXTURE_RECORD;

enum : uint32_t {
    SIDE_SELECT_PAD_ICON_NAME = 0x1A6DF506u,
    SIDE_SELECT_PAD_ICON_TYPE = 0x5C369069u,
    SIDE_SELECT_FONT = 0x5F578240u,
};

enum : int32_t {
    SIDE_NONE = 0,
    SIDE_HOME = 1,
    SIDE_AWAY = 2,
    SIDE_SELECT_SLOTS = 14,
    SIDE_SELECT_MAX = 5,
};

constexpr float SIDE_X_CENTRE = 320.0f;
constexpr float SIDE_X_HOME = 360.0f;
constexpr float SIDE_X_AWAY = 280.0f;
constexpr float SIDE_MOVE_SECONDS = 0.15f;
constexpr float SIDE_PULSE_SECONDS = 0.6f;

struct SIDE_SELECT_ENTRY {
    int32_t side;
    float startX;
    float targetX;
    float time;
    float duration;
    int32_t moving;
    float currentX;
};

// One row of the last draw (what tests read instead of pixels): where its parts went.
struct SIDE_SELECT_ROW {
    int32_t slot;
    float x, y;
    float scale;
    uint32_t colour;  // the pulsing indicator colour
    float markerWidth, markerHeight;  // of each marker quad, 0 when the marker has no texture
    int32_t keyboardMarker;  // the keyboard-and-mouse variants
    int32_t padIcon;  // drawn
    float plateX, plateY, plateWidth;  // the name plate's left end and its stretched middle, 0 wide for none
    int32_t arrows;  // bit 0 the away arrow, bit 1 the home arrow
};

enum : int32_t { SIDE_SELECT_SPRITES = 10 };

struct SIDE_SELECT {
    SIDE_SELECT_ENTRY entries[SIDE_SELECT_SLOTS];
    int32_t allowHome;
    int32_t allowAway;
    int32_t arrowsEnabled;
    float pulse;
    int32_t rowCount;
    SIDE_SELECT_ROW rows[SIDE_SELECT_SLOTS];
    // Looked up at reset: the marker images 1 and 2 in their pad and keyboard-and-mouse variants,
    // the pad icon and the sprites of the arrows and name plates.
    TEXTURE_RECORD* markers[2][2];  // [image 1, 2][pad, keyboard]
    TEXTURE_RECORD* padIcon;
    GUI_SPRITE sprites[SIDE_SELECT_SPRITES];
};

const SIDE_SELECT* ControllerSelect_Get();
void ControllerSelect_Reset();
void ControllerSelect_Restart(int32_t clearSides, int32_t clearProfiles);
void ControllerSelect_ResetEntries();
void ControllerSelect_Update(MENU_CONTROLLER* controller);
void ControllerSelect_Draw();
int32_t ControllerSelect_MoveHome(int32_t slot);
int32_t ControllerSelect_MoveAway(int32_t slot);
void ControllerSelect_SetAllowHome(int32_t flag);
void ControllerSelect_SetAllowAway(int32_t flag);
void ControllerSelect_SetArrowsEnabled(int32_t flag);
int32_t ControllerSelect_MaxPerSide();
int32_t ControllerSelect_CountOnSide(int32_t side);
int32_t ControllerSelect_CountChosen();
void ControllerSelect_ChooseProfile(int32_t slot);
void ControllerSelect_RememberChoices();
TEXT_HANDLE* ControllerSelect_GetNameText(TEXT_HANDLE* out, int32_t slot);
