// Stand-in of the loading manager (the program-wide queue of archive loads). Each call is
// recorded; in place of the queue on the async worker the load is done at once on the calling
// thread against the engine's resource registry, and its done function is called before the
// call returns, so callers that queue and then wait see the same outcome.
#pragma once

#include <cstdint>

#include "core/hash.h"

class ZQCONTEXTSET;
class ZQRESOURCEALLOCATOR;
class ZQRESOURCECONTEXT;
class ZQSTATICCONTEXT;

struct LOADING_THREAD {
    uint32_t unloadDone;
};
extern LOADING_THREAD LOADING_MANAGER;

// success is 1 when the load or unload succeeded; the result is ignored.
typedef int32_t (*LOADING_DONE)(int32_t success, void* data);

void Loading_LoadStaticContext(LOADING_THREAD* manager, ZQSTATICCONTEXT* context, NAME_HASH hash,
                               const char16_t* fileName, ZQCONTEXTSET* set, ZQRESOURCEALLOCATOR* allocatorA,
                               ZQRESOURCEALLOCATOR* allocatorB, LOADING_DONE done, void* doneData,
                               const char16_t* sourcePath, int32_t sourceLine);
void Loading_LoadContextSet(LOADING_THREAD* manager, ZQCONTEXTSET* context, NAME_HASH hash, const char16_t* fileName,
                            ZQCONTEXTSET* set, ZQRESOURCEALLOCATOR* allocatorA, ZQRESOURCEALLOCATOR* allocatorB,
                            LOADING_DONE done, void* doneData, const char16_t* sourcePath, int32_t sourceLine);
void Loading_LoadIntoContext(LOADING_THREAD* manager, ZQCONTEXTSET* set, NAME_HASH memberHash,
                             ZQRESOURCECONTEXT* member, LOADING_DONE done, void* doneData,
                             const char16_t* sourcePath, int32_t sourceLine);
// 3 when nothing with that hash is loaded, else 1.
int32_t Loading_UnloadByName(LOADING_THREAD* manager, LOADING_DONE done, NAME_HASH hash, void* doneData);
int32_t Loading_IsIdle(LOADING_THREAD* manager);
void Loading_WaitIdle(LOADING_THREAD* manager);
