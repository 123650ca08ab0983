// The init sequence and one turn of the main loop, with the shell's own pieces of them: the
// frame clock, the input step, the start-up loading loop, the second group of module starts,
// the per-frame system update and the pad reads of the input slots.
#pragma once

#include <cstdint>

#include "core/random.h"

struct MENU_CONTROLLER;
struct POPUP_DIALOG;

enum : uint32_t {
    MAIN_MENU_OWNER_HASH = 0x1F1A625Au,  // NAME_HASH of "Main"
    MAIN_MEDIA_PROMPT_TITLE = 0x9F9C725Du,
    MAIN_MEDIA_PROMPT_TEXT = 0x67216CF5u,
};

// The longest frame time the game is given: a stall (a long load, a dragged window) does not
// make the game jump.
constexpr float MAIN_MAX_FRAME_TIME = 0.06666667f;
// The frame step of a scripted run ("-script", "-quitframe"): 60 frames a second of game time.
constexpr float MAIN_SCRIPTED_FRAME_TIME = 1.0f / 60.0f;

// Brings every module to its starting state, in one fixed order. The result is not used.
int32_t GameInit();
// One frame; false once the engine update reports that the program is to quit.
bool GameFrame(MENU_CONTROLLER* menu);

float Main_UpdateFrameTime();
void Main_UpdateInput(float dt);
// Presents frames (at least one) until the loading manager is idle.
void Main_PresentLoadingFrames();
void Main_InitModules();
void Main_UpdateSystem(MENU_CONTROLLER* menu);

// The controller layer's button word and analogue value, passed through unchanged (the
// scripted pad layer never takes over).
uint32_t Main_ReadPadButtons(int32_t pad);
float Main_ReadPadAnalog(int32_t pad, int32_t axis);

// The shell's generator, drawn once per frame; the sports-common modules draw from it too.
RANDOM_GENERATOR* Main_CommonRandom();

// The main menu controller made by GameInit, or null before.
MENU_CONTROLLER* Main_GetMenuSystem();
int32_t Main_GetMenuSystemId();
// The controller of that id becomes the main menu controller (-1: none).
void Main_SetMenuSystem(int32_t id);

// The menu system's two back-navigation hooks: 1 lets the navigation go on.
struct MENU_ENTRY_STATE;
int32_t Main_BackNavigationHookA(MENU_CONTROLLER* controller, MENU_ENTRY_STATE* state);
int32_t Main_BackNavigationHookB(MENU_CONTROLLER* controller, MENU_ENTRY_STATE* state);
// The media prompt's per-frame test: 0 (close) once the game media is back.
int32_t Main_OnMediaBack(POPUP_DIALOG* popup, float frameTime);

// The last measured (uncut) frame time in seconds.
float Main_GetLastFrameTime();
// Tests: the tick count the frame clock measures from.
void Main_SetFrameClock(int64_t previousTicks);
