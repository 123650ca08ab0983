// Front-end helpers: the pad watch, the attract mode, the jukebox, credits,
// the overlay reference records.
#pragma once

#include <cstdint>

void PadWatch_Init();
int32_t PadWatch_Update();
void PadWatch_WaitForPad();
void Demo_Init();
void Jukebox_Update(float dt);
void Jukebox_Draw();
void Credits_RegisterHandler();
void ResourceRef_Hook();
