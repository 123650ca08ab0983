// Stand-ins: the shell's services a game's start, frame and end call: timed-call channels, controller flags, aspect modes, the screen saver, the user slots, the input sync step and the capture end. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

void TimedCall_ResetChannel(int32_t channel);
void TimedCall_Advance(int32_t channel, float dt);
void ControllerFlags_Reset();
void Display_ResetAspectModes();
void Platform_SuppressScreenSaver();
void UserSlots_ClearActive();
int32_t UserSlots_GetActiveCount();
void Main_SyncInput(float frameTime);
