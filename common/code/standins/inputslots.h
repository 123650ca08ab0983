// Input slots: what the frame's input step calls.
#pragma once

#include <cstdint>

void InputSync_Init();
void InputSync_SamplePads(uint16_t cameraHeading);
int32_t InputSync_Exchange();
void InputSync_Update(float dt);
void InputSlots_Draw();
