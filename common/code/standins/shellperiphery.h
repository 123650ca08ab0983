// Shell periphery: the boot-up sequence.
#pragma once

#include <cstdint>

#include "core/heap.h"

void Bootup_Start(ZQHEAPINTERFACE* heap);
void Bootup_Show();
void Bootup_Update(float dt);
void Bootup_Draw();
