// The file-information cache: a pass-through device in front of the game folder that answers
// existence and size queries from "fileinfocache.bin", so those checks never touch the disk.
// The file is an array of 8-byte entries (path hash, file size), sorted by hash; the hash is
// Hash_WideNoCase of the path exactly as the device receives it. The cache mounts only when a
// device of id FILEINFOCACHE_TRIGGER_ID is registered; otherwise it stays idle.
#pragma once

#include <cstdint>

#include "common/code/shell/passthroughdevice.h"

constexpr NAME_HASH FILEINFOCACHE_DEVICE_ID = 0x7313F044u;
constexpr NAME_HASH FILEINFOCACHE_TRIGGER_ID = 0xE79686C7u;
constexpr char16_t FILEINFOCACHE_FILE_NAME[] = u"fileinfocache.bin";

struct FILEINFOCACHE_ENTRY {
    uint32_t pathHash;
    int32_t size;
};
static_assert(sizeof(FILEINFOCACHE_ENTRY) == 8);

class FILEINFOCACHEDEVICE : public ZQPASSTHROUGHFILEDEVICE {
public:
    FILEINFOCACHEDEVICE();
    ~FILEINFOCACHEDEVICE() override;  // frees the table

    using ZQPASSTHROUGHFILEDEVICE::GetFileInfo;
    bool Init(const void* params) override;                            // FileInfoCache_Load
    bool GetFileInfo(FILE_INFO* info, const char16_t* path) override;  // FileInfoCache_GetFileInfo
    bool GetFileInfo(FILE_INFO* info, const char* path) override;      // widened, then the same

    uint32_t reserved;
    FILEINFOCACHE_ENTRY* table;  // the file's contents, from the game heap; null when none
    int32_t count;
};

// Builds the device afresh (a mounted one is unmounted first) and, with a trigger device
// registered, wraps the current default device, loads the table and becomes the default.
void FileInfoCache_Mount();
// The remembered default device back, the cache unlinked, its table freed.
void FileInfoCache_Unmount();
FILEINFOCACHEDEVICE* FileInfoCache_Get();
// 1 with a table loaded. A table that is not sorted by hash is refused (a search of it would
// give wrong answers); a file too large for memory or unreadable leaves none.
int32_t FileInfoCache_Load(FILEINFOCACHEDEVICE* device);
int32_t FileInfoCache_GetFileInfo(FILEINFOCACHEDEVICE* device, FILE_INFO* info, const char16_t* path);
