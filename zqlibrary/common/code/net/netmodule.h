// The network module of the library's start: a counted start and stop of the platform's
// network layer and its frame callback. Net_InstallModule puts them in the library's network
// slot, so Lib_Init and Lib_Shutdown run them.
#pragma once

#include <cstdint>

struct NET_MODULE {
    int32_t useCount;
    uint32_t layerStarted;  // 1 while this module holds a start of the platform layer
    uint32_t frameFlag;     // set to 1 by the frame callback
    uint32_t secondFlag;    // read by its getter; nothing in the library sets it
};

NET_MODULE* Net_GetModule();
uint32_t Net_GetFrameFlag();
uint32_t Net_GetSecondFlag();
// Fills the library's network slot with Net_Start and Net_Stop.
void Net_InstallModule();
// Only the first start works: the frame-callback table, then the platform layer at version
// 2.2; with exactly 2.2 granted the frame callback goes to the end of the table. A failing start
// of the platform layer is not an error of the module.
void Net_Start();
// The last stop undoes the first start: it releases only what that start took.
void Net_Stop();
