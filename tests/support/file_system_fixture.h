// A fresh engine file system for one test: the one left by the test before torn down and built
// again, with the given mount function (none by default).
#pragma once

#include "file/file.h"

inline void TestFiles_Restart(FILE_MOUNT_FUNCTION mount = nullptr)
{
    ZQFILE* fs = File_GetSystem();
    FileSystem_Destroy(fs);
    FileSystem_Construct(fs);
    File_SetMountFunction(mount);
    FileSystem_Init(fs);
}
