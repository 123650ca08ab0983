// Stand-ins: the shell's services a game's start, frame and end call: controller flags, aspect modes, the user slots and the capture end. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

void ControllerFlags_Reset();
void Display_ResetAspectModes();

// ---- The quick start's sign-ins and checks (each records) ----
struct MENU_CONTROLLER;
struct PROFILE_SLOT;
void UserSlot_SignInFromProfile(int32_t pad, int32_t value);
void UserSlot_SignInDefault0(int32_t a, int32_t b);
void UserSlot_SignInDefault14(int32_t a, int32_t b);
void UserSlot_ActivateAll();
void UserName_Prepare(char16_t* name);
