// The camera settings screen: the user picks the gameplay camera and tunes the shown camera's two
// numeric settings and four switches, from the pause bar in a game or from the front end. While it
// is open the game is filmed from the camera slot it pushed, so every change shows at once; other
// parts of the game ask CameraMenu_IsOpen and hold their own behaviour meanwhile.
#pragma once

#include <cstdint>

#include "common/code/menus/menudefinition.h"

struct GAMEPLAY_CAMERA_LIMITS;
struct MENU_CONTROLLER;

enum : int32_t {
    CAMERA_MENU_ROWS = 7,
    CAMERA_MENU_DEFAULTS_ROW = 6,
};

enum : uint32_t {
    CAMERA_MENU_BAR = 0x1A576862u,
    CAMERA_MENU_HEADER = 0x0FB99BC8u,
    CAMERA_MENU_SLIDER = 0xD17C60B0u,
    CAMERA_MENU_BUTTON = 0x0975DC3Fu,
    CAMERA_MENU_PREVIOUS = 0x9A7F40D4u,
    CAMERA_MENU_NEXT = 0x4E3E7F0Bu,
    CAMERA_MENU_LABEL_FIELD = 0xAD00A5D2u,
    CAMERA_MENU_VALUE_FIELD = 0x780A9D2Eu,
    CAMERA_MENU_TEXT_NOT_ADJUSTABLE = 0xDD7936D7u,
    CAMERA_MENU_TEXT_NUMBER = 0x7B3B3FA2u,
    CAMERA_MENU_TEXT_ON = 0x31AC3F3Fu,
    CAMERA_MENU_TEXT_OFF = 0xC97BD1C2u,
    CAMERA_MENU_GREY = 0xFF808080u,
    CAMERA_MENU_LIGHT = 0xFFCDCDCDu,
};

struct CAMERA_MENU_STATE {
    int32_t open;
    int32_t allPads;  // set up in a game: every pad the input filter lets through drives it
    int32_t ownerPad;
    int32_t camera;
    const GAMEPLAY_CAMERA_LIMITS* limits;
    int32_t* values;  // the camera table's six current values, changed in place
    int32_t row;
};

extern const MENU_DEFINITION CameraMenu;
// The header, the highlight bar and the seven rows, in row order (rows 0 to 6 from index 2).
extern const uint32_t CameraMenu_Elements[CAMERA_MENU_ROWS + 2];

const CAMERA_MENU_STATE* CameraMenu_GetState();
int32_t CameraMenu_IsOpen();
void CameraMenu_SelectCamera(int32_t camera);
void CameraMenu_Increment();
void CameraMenu_Decrement();
void CameraMenu_Activate();
uint32_t CameraMenu_RowColour(int32_t row);
// A row of 0 to 6 the cursor may take; others are refused.
void CameraMenu_SetRow(int32_t row);

// The screen's handlers, by event.
void CameraMenu_Enter(MENU_CONTROLLER* controller);
void CameraMenu_Exit(MENU_CONTROLLER* controller);
void CameraMenu_Setup(MENU_CONTROLLER* controller);
void CameraMenu_MarkHotNodes(MENU_CONTROLLER* controller);
void CameraMenu_Input(MENU_CONTROLLER* controller);
void CameraMenu_Draw(MENU_CONTROLLER* controller);
void CameraMenu_PointerMoved(MENU_CONTROLLER* controller);
void CameraMenu_PointerClick(MENU_CONTROLLER* controller);
// A click on a node of the kind inside the element, `across` its width from the left (0 to 1).
void CameraMenu_Click(uint32_t kind, uint32_t element, float across);

// Layout text callbacks (LAYOUT_TEXT_CONTEXT; the user word is args[0]).
void CameraMenu_HeaderText(void* arguments);
void CameraMenu_LabelText(void* arguments);
void CameraMenu_ValueText(void* arguments);
