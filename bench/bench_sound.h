// The sound start of the audio benchmarks: the engine's init registry run, its file system made
// fresh, the sound system on the null device with a clock the benchmark moves, and the streams.
// Header-only.
#pragma once

#include <cstdint>

#include "audio/audiostream.h"
#include "audio/voicepool.h"
#include "core/lib.h"
#include "file/file.h"
#include "host/sound/sound.h"
#include "zqresource/resource.h"

inline void BenchSound_Start(int64_t (*clock)())
{
    Lib_RunInitFunctions(Lib_GetState());
    ZQFILE* fs = File_GetSystem();
    FileSystem_Destroy(fs);
    FileSystem_Construct(fs);
    File_SetMountFunction(nullptr);
    FileSystem_Init(fs);
    Snd_SetTickSource(clock);
    Snd_SetHostBackend(HOSTSOUND_BACKEND_NULL);
    Snd_SetMemorySize(24u << 20);
    Snd_Init();
    HostSound_SetTestClock(Snd_GetDevice(), 1);
    Snd_SetResourceHooks(Resource_GetGlobal());
    AudioStream_Init();
}
