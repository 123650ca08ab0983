// Shell periphery: the platform module, the information-cache device and the boot-up
// sequence.
#pragma once

#include <cstdint>

#include "core/heap.h"

void Platform_Init();
void Platform_Register(float dt);
void Platform_SetBlockSendInputResets(int32_t block);
void FileInfoCache_Mount();
void Bootup_Start(ZQHEAPINTERFACE* heap);
void Bootup_Show();
void Bootup_Update(float dt);
void Bootup_Draw();
