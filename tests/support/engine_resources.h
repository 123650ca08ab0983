// The engine's file system and resource registry, started once for the process over the game
// heap, for tests that load archives into the program's own registry.
#pragma once

#include <cstdint>

#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "file/file.h"
#include "zqresource/resource.h"

// heapBytes, when not 0, sizes the game heap if nothing has made it yet.
inline void TestSupport_StartEngineResources(uint32_t heapBytes = 0)
{
    static bool started = false;
    if (started) return;
    started = true;
    ZQFILE* fs = File_GetSystem();
    FileSystem_Destroy(fs);
    FileSystem_Construct(fs);
    File_SetMountFunction(nullptr);
    FileSystem_Init(fs);
    if (heapBytes != 0) Main_SetGameHeapSize(heapBytes);
    ResourceGlobal_Start(Resource_GetGlobal(), Main_GetGameHeap(), nullptr, 0);
}
