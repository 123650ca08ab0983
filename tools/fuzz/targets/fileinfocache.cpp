// The file-information cache: any bytes read as fileinfocache.bin either give a sorted table of
// size / 8 entries or none (the device then forwards); every block goes back at unmount.
#include <string>

#include "common/code/shell/fileinfocache.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "file/file.h"
#include "file/memorydevice.h"
#include "file/win32device.h"
#include "tools/fuzz/fuzz.h"
#include "tools/shell/fileinfocachewriter.h"

namespace {

// Builds one file system for the whole process, with a scratch folder as its default device, and
// mounts the cache over it anew for each input. The input reaches the cache as a file written to
// that folder, so it is read through the ordinary file path. The game heap's block count and the
// default device are noted before the mount and compared after the unmount.
constexpr NAME_HASH kFolderDevice = 0x1B2C3D4Eu;

struct FUZZ_CACHE_STATE {
    ZQWIN32FILEDEVICE folder;
    ZQMEMORYFILEDEVICE trigger;
};

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(FileInfoCacheWriter_Build({{u"fonts.iff", 4}, {u"Data/Court.iff", 1234}, {u"global.iff", 16}}));
    out->push_back(FileInfoCacheWriter_Build({{u"a.iff", 1}, {u"A.IFF", 2}}));
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_CACHE_STATE* state = nullptr;
    // Built on the first input only and never freed, because the file system keeps both devices
    // registered between runs.
    if (state == nullptr) {
        ZQFILE* fs = File_GetSystem();
        FileSystem_Destroy(fs);
        FileSystem_Construct(fs);
        File_SetMountFunction(nullptr);
        FileSystem_Init(fs);
        state = new FUZZ_CACHE_STATE;
        static WIN32_DEVICE_PARAMS params{WIN32_DEVICE_MAGIC, kFolderDevice, nullptr, ""};
        state->folder.Init(&params);
        File_RegisterDevice(&state->folder);
        state->trigger.SetName(FILEINFOCACHE_TRIGGER_ID);
        File_RegisterDevice(&state->trigger);
    }
    File_SetDefaultDevice(&state->folder);
    Fuzz_WriteFile(Fuzz_ScratchPath("fileinfocache.bin"), data, size);
    ZQHEAPINTERFACE* heap = Main_GetGameHeap();
    // Counted after the scratch file is written, so the difference covers just the mount, the
    // lookups and the unmount.
    const uint32_t blocks = heap->GetAllocatedCount();
    FileInfoCache_Mount();
    FILEINFOCACHEDEVICE* cache = FileInfoCache_Get();
    FUZZ_CHECK(File_GetDefaultDevice() == cache, "the cache mounts whether or not its table loaded");
    if (cache->table != nullptr) {
        // A trailing part entry is dropped: 20 bytes give 2 entries and the last 4 bytes are
        // ignored.
        FUZZ_CHECK(static_cast<uint32_t>(cache->count) == size / 8, "one entry per whole 8 bytes");
        for (int32_t i = 1; i < cache->count; ++i) {
            // Equal neighbours pass, so duplicate hashes are allowed.
            FUZZ_CHECK(cache->table[i - 1].pathHash <= cache->table[i].pathHash, "a loaded table is sorted");
        }
    }
    // The results are ignored; the lookups only have to return, with or without a table.
    for (const char16_t* path : {u"fonts.iff", u"DATA/court.iff", u"fileinfocache.bin", u""}) {
        FILE_INFO info;
        FileInfo_Clear(&info);
        File_GetFileInfo(&info, path);
    }
    FileInfoCache_Unmount();
    FUZZ_CHECK(heap->GetAllocatedCount() == blocks, "the unmount gives the table back");
    FUZZ_CHECK(File_GetDefaultDevice() == &state->folder, "the unmount restores the default device");
}

const FUZZ_TARGET kTarget = {"fileinfocache", Seeds, Run, 1u << 12};

}  // namespace

FUZZ_REGISTER(kTarget)
