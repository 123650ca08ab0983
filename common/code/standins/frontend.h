// Front-end helpers: pad configurations and watch, the attract mode, the jukebox, credits, the fade,
// the overlay reference records and the download history.
#pragma once

#include <cstdint>

void PadConfig_Init();
void PadWatch_Init();
int32_t PadWatch_Update();
void PadWatch_WaitForPad();
void Demo_Init();
void Jukebox_Update(float dt);
void Jukebox_Draw();
void Credits_RegisterHandler();
void Fade_Init();
void Fade_Update(float dt);
void ResourceRef_Hook();
void ContentHistory_Reset();
