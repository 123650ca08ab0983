// The shell's pieces of the main loop: the frame clock, the input step, the start-up loading
// loop, the pad reads of the input slots, the shell's generator and the main menu controller.
// The start-up sequence and one turn of the loop are the league's (hpl/code/game/gamemain.h).
#pragma once

#include <cstdint>

#include "core/random.h"

struct MENU_CONTROLLER;

// The longest frame time the game is given: a stall (a long load, a dragged window) does not
// make the game jump.
constexpr float MAIN_MAX_FRAME_TIME = 0.06666667f;
// The frame step of a scripted run ("-script", "-quitframe"): 60 frames a second of game time.
constexpr float MAIN_SCRIPTED_FRAME_TIME = 1.0f / 60.0f;

float Main_UpdateFrameTime();
// A scripted run's frame begins here: the reads and loads queued by the frames before are all
// done, so their completions, which the frame's engine update runs, fall on the same step
// however fast the machine reads (content came in at other steps, and the game went otherwise).
void Main_SettleBackgroundWork();
void Main_UpdateInput(float dt);
// Presents frames (at least one) until the loading manager is idle.
void Main_PresentLoadingFrames();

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

// The last measured (uncut) frame time in seconds.
float Main_GetLastFrameTime();
// Tests: the tick count the frame clock measures from.
void Main_SetFrameClock(int64_t previousTicks);
