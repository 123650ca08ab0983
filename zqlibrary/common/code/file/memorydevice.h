// Blocks of memory the caller holds, served as read-only files under a device name, so that
// code which loads by path can load from memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "file/filedevice.h"

constexpr uint32_t MEMORY_DEVICE_MAGIC = 0x03F96F93u;

// One file: the name is the Hash_Wide of its path on the device.
struct MEMORY_FILE_ENTRY {
    NAME_HASH name;
    uint32_t size;
    const void* data;  // owned by the caller
};
static_assert(sizeof(MEMORY_FILE_ENTRY) == 12);

struct MEMORY_DEVICE_PARAMS {
    uint32_t magic;  // MEMORY_DEVICE_MAGIC
    NAME_HASH name;  // device name with its colon
    const char16_t* currentFolder;  // null: empty
    void* tableMemory;              // caller memory for the entries
    uint32_t tableSize;             // bytes
};
static_assert(sizeof(MEMORY_DEVICE_PARAMS) == 20);

class ZQMEMORYFILEDEVICE : public ZQFILEDEVICE {
public:
    ZQMEMORYFILEDEVICE();
    ~ZQMEMORYFILEDEVICE() override;

    using ZQFILEDEVICE::SetCurrentFolder;
    using ZQFILEDEVICE::GetCurrentFolder;
    using ZQFILEDEVICE::GetFirstFileInfo;
    using ZQFILEDEVICE::DeviceOpenForRead;
    using ZQFILEDEVICE::DeviceDeleteFile;
    using ZQFILEDEVICE::DeviceRename;

    bool Init(const void* params) override;
    bool SetCurrentFolder(const char16_t* path) override;
    bool GetCurrentFolder(char16_t* buffer, uint32_t bufferBytes) override;
    bool GetFirstFileInfo(FILE_INFO* info, const char16_t* pattern) override;
    bool GetNextFileInfo(FILE_INFO* info) override;
    bool DeviceOpenForRead(ZQFILEHANDLE* handle, const char16_t* path) override;
    bool DeviceDeleteFile(const char16_t* path) override;
    bool DeviceRename(const char16_t* oldPath, const char16_t* newPath) override;
    bool DeviceRead(ZQFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t size) override;

    int32_t capacity;  // entries the table memory holds
    int32_t count;     // entries in use, sorted by name as an unsigned number
    MEMORY_FILE_ENTRY* entries;
    char16_t currentFolder[256];
};

// Sets the device up under its name (with its colon) over the caller's table memory.
bool MemoryDevice_Init(ZQMEMORYFILEDEVICE* device, NAME_HASH name, void* tableMemory, uint32_t tableSize);
// Points the file of that name at the data: a device of one file entry serves this file alone
// from then on. False when the table has no room.
bool MemoryDevice_SetFile(ZQMEMORYFILEDEVICE* device, NAME_HASH name, const void* data, uint32_t size);
// False when the table is full or the name is present; the table is then unchanged.
bool MemoryDevice_AddFile(ZQMEMORYFILEDEVICE* device, const void* data, NAME_HASH name, uint32_t size);
MEMORY_FILE_ENTRY* MemoryTable_Find(ZQMEMORYFILEDEVICE* device, NAME_HASH name);
// A new entry in its place by name (size and data still to fill), or null.
MEMORY_FILE_ENTRY* MemoryTable_Insert(ZQMEMORYFILEDEVICE* device, NAME_HASH name);
bool MemoryTable_Remove(ZQMEMORYFILEDEVICE* device, NAME_HASH name);
