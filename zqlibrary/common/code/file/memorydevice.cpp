/*
 * Serves files that already lie in memory through the file device interface. A table of records,
 * kept in memory the caller supplies and sorted by name hash, maps each name to a data pointer and
 * a size; the bytes themselves are never copied into the device. Init must provide the table
 * before files can be added, since the capacity is 0 until then. Opening hashes the path and
 * stores that hash in the handle, and each read looks the record up again. Searches walk the same
 * table by position.
 */
#include "file/memorydevice.h"

#include <cstring>

#include "file/file_local.h"

using namespace file_local;

namespace {

constexpr NAME_HASH kCurrentFolderTooLong = 0x7F19BAAEu;
// Compared with Hash_Wide of the search pattern, so both values depend on that hash function
// staying as it is.
constexpr NAME_HASH kPatternStar = 0x09B9265Bu;      // "*"
constexpr NAME_HASH kPatternStarDot = 0x1A27DADEu;   // "*.*"

// Index of the first entry whose name is not below the given one.
int32_t LowerBound(const ZQMEMORYFILEDEVICE* device, NAME_HASH name) {
    int32_t lo = 0, hi = device->count;
    // With names 10, 20, 30 and 25 sought, mid 1 moves lo to 2, then mid 2 moves hi to 2: the
    // result 2 is also where 25 would be inserted. A name above all others gives count, so callers
    // must check the index before using it.
    while (lo < hi) {
        int32_t mid = lo + (hi - lo) / 2;
        if (device->entries[mid].name < name) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

// Searches keep the index of their entry plus one, so a table change cannot leave them
// pointing into the middle of another record.
uintptr_t SearchIndex(const FILE_INFO* info) {
    return reinterpret_cast<uintptr_t>(info->searchData);
}

void DescribeEntry(FILE_INFO* info, const MEMORY_FILE_ENTRY& entry, uintptr_t index) {
    info->size = entry.size;
    info->sizeOnDevice = entry.size;
    info->allocatedSize = entry.size;
    info->searchData = reinterpret_cast<void*>(index + 1);
}

}  // namespace

ZQMEMORYFILEDEVICE::ZQMEMORYFILEDEVICE() : capacity(0), count(0), entries(nullptr) {
    currentFolder[0] = 0;
}

ZQMEMORYFILEDEVICE::~ZQMEMORYFILEDEVICE() = default;

bool ZQMEMORYFILEDEVICE::Init(const void* params) {
    const MEMORY_DEVICE_PARAMS* p = static_cast<const MEMORY_DEVICE_PARAMS*>(params);
    if (!p || p->magic != MEMORY_DEVICE_MAGIC) return false;
    // Name and folder are set before the table is checked, so they stay changed even when Init
    // then returns false.
    SetName(p->name);
    SetCurrentFolder(p->currentFolder ? p->currentFolder : u"");
    if (!p->tableMemory) return false;
    uintptr_t start = reinterpret_cast<uintptr_t>(p->tableMemory);
    // Rounds up to the record alignment: with an alignment of 4, 0x1002 becomes 0x1004 and 2 bytes
    // are skipped.
    uintptr_t aligned = (start + alignof(MEMORY_FILE_ENTRY) - 1) & ~static_cast<uintptr_t>(alignof(MEMORY_FILE_ENTRY) - 1);
    uint32_t skipped = static_cast<uint32_t>(aligned - start);
    // The first test keeps the unsigned subtraction in the second from wrapping. At least one
    // whole record must fit.
    if (p->tableSize < skipped || p->tableSize - skipped < sizeof(MEMORY_FILE_ENTRY)) return false;
    entries = reinterpret_cast<MEMORY_FILE_ENTRY*>(aligned);
    capacity = static_cast<int32_t>((p->tableSize - skipped) / sizeof(MEMORY_FILE_ENTRY));
    // Init keeps the count it finds, cut to what the new table holds; MemoryDevice_Init zeroes it
    // first to start empty.
    if (count > capacity) count = capacity;
    return true;
}

bool ZQMEMORYFILEDEVICE::SetCurrentFolder(const char16_t* path) {
    uint32_t n = CopyWide(currentFolder, path, 256);
    // A longer path cut to fit would name another folder: it has no room either.
    bool cut = LengthWide(path) > n;
    if (cut || (n > 0 && currentFolder[n - 1] != u'/')) {
        // The slash and the terminator need two places: 254 characters put them at indexes 254 and
        // 255, the last of the 256. A path of 255 characters passes only if it already ends in a
        // slash. An empty path stays empty.
        if (cut || n > 254) {
            currentFolder[0] = 0;
            errorCode = kCurrentFolderTooLong;
            return false;
        }
        currentFolder[n] = u'/';
        currentFolder[n + 1] = 0;
    }
    return true;
}

bool ZQMEMORYFILEDEVICE::GetCurrentFolder(char16_t* buffer, uint32_t bufferBytes) {
    // The size is in bytes, two per character; below 2 the buffer is left untouched.
    if (bufferBytes >= 2) CopyWide(buffer, currentFolder, bufferBytes / 2);
    return true;
}

MEMORY_FILE_ENTRY* MemoryTable_Find(ZQMEMORYFILEDEVICE* device, NAME_HASH name) {
    int32_t i = LowerBound(device, name);
    return i < device->count && device->entries[i].name == name ? &device->entries[i] : nullptr;
}

MEMORY_FILE_ENTRY* MemoryTable_Insert(ZQMEMORYFILEDEVICE* device, NAME_HASH name) {
    // Null means either a full table or a name already present.
    if (device->count >= device->capacity) return nullptr;
    int32_t i = LowerBound(device, name);
    if (i < device->count && device->entries[i].name == name) return nullptr;
    // Shifts the tail up one record to keep the order LowerBound relies on. Record pointers
    // obtained earlier may now refer to another file.
    std::memmove(&device->entries[i + 1], &device->entries[i],
                 static_cast<size_t>(device->count - i) * sizeof(MEMORY_FILE_ENTRY));
    device->entries[i].name = name;
    device->entries[i].size = 0;
    device->entries[i].data = nullptr;
    ++device->count;
    return &device->entries[i];
}

bool MemoryTable_Remove(ZQMEMORYFILEDEVICE* device, NAME_HASH name) {
    MEMORY_FILE_ENTRY* entry = MemoryTable_Find(device, name);
    if (!entry) return false;
    int32_t i = static_cast<int32_t>(entry - device->entries);
    std::memmove(&device->entries[i], &device->entries[i + 1],
                 static_cast<size_t>(device->count - i - 1) * sizeof(MEMORY_FILE_ENTRY));
    --device->count;
    return true;
}

// Keeps only the pointer, so the data must outlive the entry. An existing name is refused, not
// replaced; MemoryDevice_SetFile replaces.
bool MemoryDevice_AddFile(ZQMEMORYFILEDEVICE* device, const void* data, NAME_HASH name, uint32_t size) {
    MEMORY_FILE_ENTRY* entry = MemoryTable_Insert(device, name);
    if (!entry) return false;
    entry->data = data;
    entry->size = size;
    return true;
}

bool MemoryDevice_Init(ZQMEMORYFILEDEVICE* device, NAME_HASH name, void* tableMemory, uint32_t tableSize) {
    const MEMORY_DEVICE_PARAMS params{MEMORY_DEVICE_MAGIC, name, nullptr, tableMemory, tableSize};
    device->count = 0;
    return device->Init(&params);
}

bool MemoryDevice_SetFile(ZQMEMORYFILEDEVICE* device, NAME_HASH name, const void* data, uint32_t size) {
    MEMORY_FILE_ENTRY* entry = MemoryTable_Find(device, name);
    // Only a table of exactly one record gives up its file for a new name; a larger full table
    // makes the call fail. Handles open on the dropped file then fail to read, because their name
    // is no longer found.
    if (!entry && device->count >= device->capacity && device->capacity == 1) {
        device->count = 0;  // the one entry changes file
    }
    if (!entry) entry = MemoryTable_Insert(device, name);
    if (!entry) return false;
    entry->data = data;
    entry->size = size;
    return true;
}

bool ZQMEMORYFILEDEVICE::DeviceOpenForRead(ZQFILEHANDLE* handle, const char16_t* path) {
    NAME_HASH name = Hash_Wide(path);
    MEMORY_FILE_ENTRY* entry = MemoryTable_Find(this, name);
    if (!entry) {
        SetHandleError(handle, "ZQMEMORYFILEDEVICE::OpenForRead failed, see ZQFILEHANDLE22::GetDeviceDataExtendedErrorCode()");
        return false;
    }
    // The handle keeps the name, not the record: adding or removing files moves the records.
    handle->device = this;
    handle->deviceData = reinterpret_cast<void*>(static_cast<uintptr_t>(name));
    // A copy taken at open; DeviceRead checks against the record's current size instead.
    handle->size = entry->size;
    handle->position = 0;
    handle->mode = FILE_MODE_READ;
    return true;
}

bool ZQMEMORYFILEDEVICE::DeviceRead(ZQFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t size) {
    NAME_HASH name = static_cast<NAME_HASH>(reinterpret_cast<uintptr_t>(handle->deviceData));
    const MEMORY_FILE_ENTRY* entry = MemoryTable_Find(this, name);
    if (!entry) {
        SetHandleError(handle, "ZQMEMORYFILEDEVICE::Read failed, file not found");
        return false;
    }
    // Comparing with the remainder avoids an overflow in offset + size. For a 16-byte file, offset
    // 10 leaves 6, so a size of 8 fails.
    if (offset > entry->size || size > entry->size - offset) {
        SetHandleError(handle, "ZQMEMORYFILEDEVICE::Read failed, the range passes the end of the file");
        return false;
    }
    if (size) std::memcpy(buffer, static_cast<const char*>(entry->data) + offset, size);
    return true;
}

bool ZQMEMORYFILEDEVICE::DeviceDeleteFile(const char16_t* path) {
    if (!MemoryTable_Remove(this, Hash_Wide(path))) {
        SetError("ZQMEMORYFILEDEVICE::DeleteFile failed, file not found");
        return false;
    }
    return true;
}

bool ZQMEMORYFILEDEVICE::DeviceRename(const char16_t* oldPath, const char16_t* newPath) {
    NAME_HASH from = Hash_Wide(oldPath);
    NAME_HASH to = Hash_Wide(newPath);
    MEMORY_FILE_ENTRY* entry = MemoryTable_Find(this, from);
    if (!entry) {
        SetError("ZQMEMORYFILEDEVICE::Rename failed, file not found");
        return false;
    }
    if (from == to) return true;
    // Copied by value because the removals below shift records under the entry pointer.
    MEMORY_FILE_ENTRY moved = *entry;
    MemoryTable_Remove(this, from);
    MemoryTable_Remove(this, to);  // a file already under the new name is replaced: names stay unique
    // Cannot fail: the removal of the old name freed a record and the new name is no longer in the
    // table.
    MemoryDevice_AddFile(this, moved.data, to, moved.size);
    return true;
}

bool ZQMEMORYFILEDEVICE::GetFirstFileInfo(FILE_INFO* info, const char16_t* pattern) {
    info->searchDevice = nullptr;
    info->pattern = nullptr;
    NAME_HASH hash = Hash_Wide(pattern);
    if (hash != 0 && hash != kPatternStar && hash != kPatternStarDot) {
        SetError("ZQMEMORYFILEDEVICE::GetFirstFileInfo failed, only null or * or *.* allowed");
        return false;
    }
    if (count == 0) {
        SetError("ZQMEMORYFILEDEVICE::GetFirstFileInfo failed, file not found");
        return false;
    }
    // Records hold only a hash, so the name field receives the pattern, and later steps leave it
    // as it is.
    CopyWide(info->name, pattern ? pattern : u"", FILE_INFO_NAME_LENGTH);
    DescribeEntry(info, entries[0], 0);
    info->searchDevice = this;
    // The pointer is kept, not the text, so the pattern must stay valid while the search runs.
    info->pattern = pattern;
    return true;
}

bool ZQMEMORYFILEDEVICE::GetNextFileInfo(FILE_INFO* info) {
    uintptr_t next = SearchIndex(info);  // the index after the current entry
    // With three entries, searchData is 1 after the first call; the next two calls return entries
    // 1 and 2 and leave 3, which ends the search. A value of 0 means no entry was described.
    if (next >= 1 && next < static_cast<uintptr_t>(count)) {
        DescribeEntry(info, entries[next], next);
        return true;
    }
    info->searchDevice = nullptr;
    info->pattern = nullptr;
    return false;
}
