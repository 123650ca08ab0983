// The preload device: stands in front of the file system's default device, serves the opening
// and reading of an attached preloaded file from memory and forwards everything else unchanged.
// PRELOAD_FILE is one load item's memory buffer that holds one archive.
#pragma once

#include <cstdint>

#include "common/code/shell/passthroughdevice.h"
#include "core/thread.h"
#include "hpl/code/loader/readqueue.h"

class ZQHEAPINTERFACE;

class MEMORYFILEDEVICE : public ZQPASSTHROUGHFILEDEVICE {
public:
    class MEMORY_FILE {
    public:
        MEMORY_FILE() : previous(this), next(this) {}
        virtual ~MEMORY_FILE() = default;
        virtual int32_t GetSize() { return 0; }
        virtual const char16_t* GetName() { return u""; }
        virtual int32_t Read(void*, int32_t, int32_t) { return 0; }

        MEMORY_FILE* previous;  // both point at the file itself while it is not attached
        MEMORY_FILE* next;
    };

    MEMORYFILEDEVICE();
    ~MEMORYFILEDEVICE() override;
    bool OpenForRead(ZQFILEHANDLE* handle, const char16_t* path) override;
    bool Close(ZQFILEHANDLE* handle) override;
    bool Read(ZQFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t size) override;

    ZQFILEDEVICE* previousDefault = nullptr;  // the default device found at install
    ZQFILEHANDLE* servedHandle = nullptr;
    MEMORY_FILE* servedFile = nullptr;
    MEMORY_FILE attached;  // list head, attach order
    THREAD_LOCK lock;
};

constexpr const char* MEMORYFILEDEVICE_NAME = "MEMORYFILEDEVICE:";

void MemoryFileDevice_Install();
void MemoryFileDevice_Uninstall();
MEMORYFILEDEVICE* MemoryFileDevice_Get();
// The three operations the device serves itself (its overrides); 1 on success. A path that
// names no attached file, and every handle but the served one, go to the wrapped device.
int32_t MemoryFileDevice_OpenForRead(MEMORYFILEDEVICE* device, ZQFILEHANDLE* handle, const char16_t* path);
int32_t MemoryFileDevice_Close(MEMORYFILEDEVICE* device, ZQFILEHANDLE* handle);
int32_t MemoryFileDevice_Read(MEMORYFILEDEVICE* device, ZQFILEHANDLE* handle, void* buffer, uint64_t offset,
                              uint32_t size);
void MemoryFileDevice_Attach(MEMORYFILEDEVICE* device, MEMORYFILEDEVICE::MEMORY_FILE* file);
void MemoryFileDevice_Detach(MEMORYFILEDEVICE* device, MEMORYFILEDEVICE::MEMORY_FILE* file);

enum : int32_t { PRELOAD_NAME_LENGTH = 32 };  // 31 characters and the terminator

class PRELOAD_FILE : public MEMORYFILEDEVICE::MEMORY_FILE {
public:
    ~PRELOAD_FILE() override;
    int32_t GetSize() override { return fileSize; }
    const char16_t* GetName() override;
    int32_t Read(void* destination, int32_t offset, int32_t count) override;

    int32_t bufferSize = 0;
    int32_t fileSize = 0;
    int32_t alignment = 1;  // 0: the heap's default
    uint8_t* buffer = nullptr;
    char16_t wantedName[PRELOAD_NAME_LENGTH] = {};
    char16_t bufferName[PRELOAD_NAME_LENGTH] = {};
    READQUEUE_ENTRY entry;
};

void PreloadFile_NoteSize(PRELOAD_FILE* file, const char16_t* name);
void PreloadFile_Allocate(PRELOAD_FILE* file);
// 0 when the name does not fit 31 characters (the wanted name is then emptied).
int32_t PreloadFile_SetWanted(PRELOAD_FILE* file, const char16_t* name);
void PreloadFile_StartRead(PRELOAD_FILE* file);
// 0 no buffer or nothing read, 1 the file is in memory, 2 its read is still running.
int32_t PreloadFile_GetStatus(PRELOAD_FILE* file);
// 1 released (or there was none), 2 while its read cannot be stopped yet.
int32_t PreloadFile_Release(PRELOAD_FILE* file);
