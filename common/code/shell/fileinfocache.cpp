#include "common/code/shell/fileinfocache.h"

#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/memops.h"
#include "file/file.h"

namespace {

constexpr const char16_t* kSourcePath = u"common/code/shell/fileinfocache.cpp";
// The largest file taken: its size must fit the 32-bit read.
constexpr uint64_t kLargestTable = 0x7FFFFFF8u;
// What a query the table answers "missing" leaves as the error of the device it reports through.
constexpr char kNotInCache[] = "FILEINFOCACHEDEVICE::GetFileInfo failed, the file is not in the cache";

struct FILEINFOCACHE_STATE {
    FILEINFOCACHEDEVICE device;
    ZQFILEDEVICE* previousDefault;
    int32_t mounted;
};

// Built on first use, so after the file system it links into and gone before it at exit.
FILEINFOCACHE_STATE& Cache() {
    static FILEINFOCACHE_STATE state;
    return state;
}

void FreeTable(FILEINFOCACHEDEVICE* d) {
    if (d->table != nullptr) {
        Main_GetGameHeap()->Free(d->table, kSourcePath, __LINE__);
    }
    d->table = nullptr;
    d->count = 0;
}

// The constructed state: no wrapped device, no table, the cache's own id, in no list.
void Reconstruct(FILEINFOCACHEDEVICE* d) {
    FreeTable(d);
    FileDevice_Destroy(d);
    d->wrapped = nullptr;
    d->reserved = 0;
    d->SetName(FILEINFOCACHE_DEVICE_ID);
}

bool IsSorted(const FILEINFOCACHE_ENTRY* table, int32_t count) {
    for (int32_t i = 1; i < count; ++i) {
        if (table[i - 1].pathHash > table[i].pathHash) {
            return false;
        }
    }
    return true;
}

}  // namespace

FILEINFOCACHEDEVICE::FILEINFOCACHEDEVICE() : reserved(0), table(nullptr), count(0) {
    SetName(FILEINFOCACHE_DEVICE_ID);
}

FILEINFOCACHEDEVICE::~FILEINFOCACHEDEVICE() {
    // At exit the game heap may already be gone with its memory; only a live heap takes it back.
    if (table != nullptr && Main_FindGameHeap() != nullptr) {
        FreeTable(this);
    }
}

bool FILEINFOCACHEDEVICE::Init(const void*) { return FileInfoCache_Load(this) != 0; }

bool FILEINFOCACHEDEVICE::GetFileInfo(FILE_INFO* info, const char16_t* path) {
    return FileInfoCache_GetFileInfo(this, info, path) != 0;
}

bool FILEINFOCACHEDEVICE::GetFileInfo(FILE_INFO* info, const char* path) {
    if (path == nullptr) {
        return false;
    }
    char16_t wide[FILE_INFO_NAME_LENGTH];
    uint32_t n = 0;
    for (; path[n] != 0; ++n) {
        if (n + 1 >= FILE_INFO_NAME_LENGTH) {
            return ZQPASSTHROUGHFILEDEVICE::GetFileInfo(info, path);  // too long to widen here
        }
        wide[n] = static_cast<char16_t>(static_cast<uint8_t>(path[n]));
    }
    wide[n] = 0;
    return GetFileInfo(info, wide);
}

int32_t FileInfoCache_Load(FILEINFOCACHEDEVICE* d) {
    FreeTable(d);
    FILE_INFO info;
    FileInfo_Clear(&info);
    if (!File_GetFileInfo(&info, FILEINFOCACHE_FILE_NAME) || info.size > kLargestTable) {
        return 0;
    }
    const uint32_t size = static_cast<uint32_t>(info.size);
    ZQHEAPINTERFACE* heap = Main_GetGameHeap();
    if (heap == nullptr) {
        return 0;
    }
    // An empty file still gives a table: of no entries.
    void* block = heap->Alloc(size < sizeof(FILEINFOCACHE_ENTRY) ? sizeof(FILEINFOCACHE_ENTRY) : size, 4,
                              HEAP_MODE_DEFAULT, kSourcePath, __LINE__);
    if (block == nullptr) {
        return 0;
    }
    if (size != 0 && !File_LoadFile(FILEINFOCACHE_FILE_NAME, block, 0, size)) {
        heap->Free(block, kSourcePath, __LINE__);
        return 0;
    }
    FILEINFOCACHE_ENTRY* table = static_cast<FILEINFOCACHE_ENTRY*>(block);
    const int32_t count = static_cast<int32_t>(size / sizeof(FILEINFOCACHE_ENTRY));
    if (!IsSorted(table, count)) {
        heap->Free(block, kSourcePath, __LINE__);
        return 0;
    }
    d->table = table;
    d->count = count;
    return 1;
}

int32_t FileInfoCache_GetFileInfo(FILEINFOCACHEDEVICE* d, FILE_INFO* info, const char16_t* path) {
    if (d->table == nullptr) {
        return d->ZQPASSTHROUGHFILEDEVICE::GetFileInfo(info, path) ? 1 : 0;
    }
    const uint32_t key = Hash_WideNoCase(path);
    int32_t low = 0;
    int32_t high = d->count - 1;
    while (low < high) {
        const int32_t middle = (low + high) >> 1;
        if (d->table[middle].pathHash < key) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    if (d->count == 0 || d->table[low].pathHash != key) {
        // The file system reports the failure with the wrapped device's error: make it this one.
        if (d->wrapped != nullptr) {
            d->wrapped->SetError(kNotInCache);
        }
        return 0;
    }
    const uint64_t size = static_cast<uint64_t>(static_cast<int64_t>(d->table[low].size));
    info->size = size;
    info->sizeOnDevice = size;
    info->allocatedSize = size;
    info->searchDevice = d;
    info->pattern = nullptr;
    info->searchData = nullptr;
    return 1;
}

void FileInfoCache_Mount() {
    if (Cache().mounted) {
        FileInfoCache_Unmount();
    }
    FILEINFOCACHEDEVICE* d = &Cache().device;
    Reconstruct(d);
    Cache().previousDefault = File_GetDefaultDevice();
    if (File_FindDevice(FILEINFOCACHE_TRIGGER_ID) == nullptr || Cache().previousDefault == nullptr) {
        return;
    }
    d->wrapped = Cache().previousDefault;
    FileInfoCache_Load(d);
    if (File_RegisterDevice(d)) {
        File_SetDefaultDevice(d);
        Cache().mounted = 1;
    }
}

void FileInfoCache_Unmount() {
    FILEINFOCACHEDEVICE* d = &Cache().device;
    if (Cache().mounted && Cache().previousDefault != nullptr) {
        File_SetDefaultDevice(Cache().previousDefault);
    }
    File_UnlinkDevice(d);
    Reconstruct(d);
    Cache().mounted = 0;
    Cache().previousDefault = nullptr;
}

FILEINFOCACHEDEVICE* FileInfoCache_Get() { return &Cache().device; }
