// Stand-ins: the shell's services a game's start, frame and end call: controller flags, aspect modes, the user slots and the capture end. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

void ControllerFlags_Reset();
void Display_ResetAspectModes();

// ---- The quick start's checks (each records) ----
struct MENU_CONTROLLER;
struct PROFILE_SLOT;
