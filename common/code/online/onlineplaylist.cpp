/*
 * Keeps one matchup table in static state and refills it from an archive held in memory. Mounting
 * registers a memory device and links the resource handler. A load then puts the caller's bytes on
 * that device as a file and has the loading thread open it as a package, during which the handler
 * copies the table out. The package and the file are dropped before the call returns, so what
 * stays is the table, the digest and the last picked pair. Without a mount first, a load changes
 * just the digest.
 */
#include "common/code/online/onlineplaylist.h"

#include <cstring>

#include "common/code/online/crypto.h"
#include "common/code/shell/loading.h"
#include "core/lib.h"
#include "core/random.h"
#include "file/file.h"
#include "file/memorydevice.h"
#include "zqresource/context.h"

namespace {

struct PLAYLIST_STATE {
    PLAYLIST_TABLE table;
    ZQMEMORYFILEDEVICE device;
    MEMORY_FILE_ENTRY files[1];
    uint8_t digest[CRYPTO_MD5_DIGEST_SIZE];
    ZQSTATICCONTEXT slot;
    PLAYLIST_ENTRY result;
    PLAYLIST_RESOURCE_HANDLER handler;
    int32_t mounted;
};

PLAYLIST_STATE& State()
{
    static PLAYLIST_STATE s{};
    return s;
}

}  // namespace

int32_t PLAYLIST_RESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* block = nullptr;
    const uint32_t size = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    if (block == nullptr) {
        ZQ_WARNING("playlist refused: the resource has no data block");
        return 0;
    }
    // The whole table must be present whatever its count: a table of 3 entries still needs all
    // 8,196 bytes, because the copy below takes the full size.
    if (size < sizeof(PLAYLIST_TABLE)) {
        ZQ_WARNING("playlist refused: the block is shorter than the table");
        return 0;
    }
    uint32_t count = 0;
    std::memcpy(&count, block, sizeof count);
    if (count == 0 || count > PLAYLIST_CAPACITY) {
        ZQ_WARNING("playlist refused: its count is outside 1 to 1024");
        return 0;
    }
    std::memcpy(&State().table, block, sizeof(PLAYLIST_TABLE));
    return 1;
}

void Playlist_Mount()
{
    PLAYLIST_STATE& s = State();
    if (s.mounted) return;
    MemoryDevice_Init(&s.device, PLAYLIST_DEVICE_NAME, s.files, sizeof s.files);
    File_RegisterDevice(&s.device);
    ResourceHandler_Link(&Resource_GetGlobal()->handlers, &s.handler);
    s.mounted = 1;
}

void Playlist_Unmount()
{
    PLAYLIST_STATE& s = State();
    if (!s.mounted) return;
    // The package goes before the file and the device it was read from.
    Loading_UnloadByName(Loading_GetManager(), nullptr, PLAYLIST_PACKAGE, nullptr);
    MemoryTable_Remove(&s.device, PLAYLIST_FILE_NAME);
    File_UnregisterDevice(PLAYLIST_DEVICE_NAME);
    ResourceHandler_Unlink(&s.handler);
    s.mounted = 0;
}

void Playlist_LoadFromMemory(const void* data, uint32_t size)
{
    PLAYLIST_STATE& s = State();
    // Taken before the mount test, so the digest can belong to an archive whose table was never
    // loaded.
    Crypto_Md5Digest(data, size, s.digest);
    if (!s.mounted) return;  // no device to read it from: the table stays
    MemoryDevice_SetFile(&s.device, PLAYLIST_FILE_NAME, data, size);
    LOADING_THREAD* loader = Loading_GetManager();
    Loading_LoadStaticContext(loader, &s.slot, PLAYLIST_PACKAGE, PLAYLIST_PATH, nullptr, nullptr, nullptr, nullptr, nullptr,
                              u"common/code/online/onlineplaylist", 191);
    // Waiting here keeps the unload and the file's removal behind the load. A refused archive
    // leaves the earlier table in place.
    Loading_WaitIdle(loader);
    Loading_UnloadByName(loader, nullptr, PLAYLIST_PACKAGE, nullptr);
    // The caller's bytes are not kept past the call.
    MemoryTable_Remove(&s.device, PLAYLIST_FILE_NAME);
}

PLAYLIST_ENTRY* Playlist_GetEntry(int32_t index) { return &State().table.entries[index]; }

const PLAYLIST_TABLE* Playlist_GetTable() { return &State().table; }

const uint8_t* Playlist_GetDigest() { return State().digest; }

const PLAYLIST_ENTRY* Playlist_PickRandom()
{
    PLAYLIST_STATE& s = State();
    if (s.table.count == 0) return nullptr;
    // The count is not 0 here, and Load's limit of 1,024 keeps the index inside the array: a draw
    // of 10 with 4 entries picks entry 2.
    const uint32_t i = static_cast<uint32_t>(Rand_GlobalNext64()) % s.table.count;
    const PLAYLIST_ENTRY& e = s.table.entries[i];
    const bool swap = (Rand_GlobalNext64() & 1u) != 0;
    s.result = swap ? PLAYLIST_ENTRY{e.second, e.first} : PLAYLIST_ENTRY{e.first, e.second};
    return &s.result;
}

void Playlist_Reset()
{
    PLAYLIST_STATE& s = State();
    std::memset(&s.table, 0, sizeof s.table);
    s.result = PLAYLIST_ENTRY{};
}
