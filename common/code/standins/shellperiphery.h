// Shell periphery: the platform module, timed callbacks, the information-cache device, the file
// thread's poll and the boot-up sequence.
#pragma once

#include <cstdint>

#include "core/heap.h"

void Platform_Init();
void Platform_Register(float dt);
void Platform_SetBlockSendInputResets(int32_t block);
void TimedCall_InitAll();
void TimedCall_Update(int32_t queue, float dt);
void FileInfoCache_Mount();
void FileThread_PollCompletion();
void Bootup_Start(ZQHEAPINTERFACE* heap);
void Bootup_Show();
void Bootup_Update(float dt);
void Bootup_Draw();
