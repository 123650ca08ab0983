// Front-end helpers: the attract mode, the jukebox, credits,
// the overlay reference records.
#pragma once

#include <cstdint>

void Demo_Init();
void Jukebox_Update(float dt);
void Jukebox_Draw();
void Credits_RegisterHandler();
void ResourceRef_Hook();
