// File-information queries through the cache (50,000 entries) against the same queries on the
// wrapped folder device: 10,000 queries per iteration over 1,000 files on disk.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/code/shell/fileinfocache.h"
#include "file/file.h"
#include "file/memorydevice.h"
#include "file/win32device.h"
#include "tools/shell/fileinfocachewriter.h"

namespace {

// Times identical file-information queries with the cache mounted and with the folder device
// alone. BENCH_FOLDER writes the files and the table, then registers its devices on a fresh file
// system, and RunQueries does the timed work for both benchmarks. The cached benchmark mounts
// after the folder is ready and unmounts before the folder is destroyed.
constexpr NAME_HASH kFolderDevice = 0x1B2C3D4Eu;
constexpr int kFilesOnDisk = 1000;
constexpr int kTableEntries = 50000;
constexpr int kQueries = 10000;

// The folder of files and the cache's table on disk, a fresh file system with the folder's device
// and the trigger device; gone, the devices and the folder go and the file system starts afresh.
struct BENCH_FOLDER {
    std::string root;
    std::vector<std::u16string> paths;
    ZQWIN32FILEDEVICE device;
    ZQMEMORYFILEDEVICE trigger;
    WIN32_DEVICE_PARAMS params;

    BENCH_FOLDER()
    {
        // The process id keeps two runs at the same time apart, and the trailing slash lets names
        // be appended directly.
        root = (std::filesystem::temp_directory_path() / ("hoop_fileinfocache_bench_" + std::to_string(getpid()) + "/")).string();
        std::filesystem::create_directories(root + "data");
        std::vector<FILEINFOCACHE_SOURCE> table;
        for (int i = 0; i < kTableEntries; ++i) {
            // The table's size for entry i equals the length of the file written below, so entry
            // 999 is 1015 bytes in both. Entries from 1000 up exist only in the table and just
            // give it its full size.
            table.push_back({Name(i), 16 + i});
            if (i < kFilesOnDisk) {
                std::ofstream(root + "data/file" + std::to_string(i) + ".iff") << std::string(16 + i, 'x');
                paths.push_back(Name(i));
            }
        }
        const std::vector<uint8_t> bytes = FileInfoCacheWriter_Build(table);
        // The temporary stream closes at the end of the statement, so the table is complete on
        // disk before anything mounts it.
        std::ofstream(root + "fileinfocache.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        FreshFileSystem();
        // params points into root's characters. Both are members, so the pointers hold for as long
        // as the device is registered.
        params = WIN32_DEVICE_PARAMS{WIN32_DEVICE_MAGIC, kFolderDevice, nullptr, root.c_str()};
        device.Init(&params);
        File_RegisterDevice(&device);
        trigger.SetName(FILEINFOCACHE_TRIGGER_ID);
        File_RegisterDevice(&trigger);
        File_SetDefaultDevice(&device);
    }
    BENCH_FOLDER(const BENCH_FOLDER&) = delete;
    BENCH_FOLDER& operator=(const BENCH_FOLDER&) = delete;
    ~BENCH_FOLDER()
    {
        // The devices leave the file system before it is rebuilt, and the folder is deleted last,
        // when no registered device refers to it.
        File_UnregisterDevice(FILEINFOCACHE_TRIGGER_ID);
        File_UnregisterDevice(kFolderDevice);
        FreshFileSystem();
        std::filesystem::remove_all(root);
    }
    // Destroys and constructs the global file system in place, so its address stays the same.
    // Devices must be registered after this call, not before.
    static void FreshFileSystem()
    {
        ZQFILE* fs = File_GetSystem();
        FileSystem_Destroy(fs);
        FileSystem_Construct(fs);
        File_SetMountFunction(nullptr);
        FileSystem_Init(fs);
    }
    static std::u16string Name(int i)
    {
        const std::string n = "data/file" + std::to_string(i) + ".iff";
        return std::u16string(n.begin(), n.end());
    }
};

void RunQueries(benchmark::State& state, BENCH_FOLDER* f) {
    FILE_INFO info;
    for (auto _ : state) {
        int found = 0;
        for (int q = 0; q < kQueries; ++q) {
            FileInfo_Clear(&info);
            // Each path is asked for ten times per iteration, in order: query 2345 takes path 345.
            found += File_GetFileInfo(&info, f->paths[static_cast<size_t>(q % kFilesOnDisk)].c_str()) ? 1 : 0;
        }
        if (found != kQueries) {
            state.SkipWithError("a file was not found");
            // SkipWithError does not leave the loop by itself, so the break is needed.
            break;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kQueries);
}

void BM_FileInfoQueries_Cache(benchmark::State& state) {
    BENCH_FOLDER f;
    FileInfoCache_Mount();
    // Without this check, a run whose table did not load could be reported as the cache's time.
    if (FileInfoCache_Get()->count != kTableEntries)
        state.SkipWithError("the table did not load");
    else
        RunQueries(state, &f);
    FileInfoCache_Unmount();
}
BENCHMARK(BM_FileInfoQueries_Cache)->Unit(benchmark::kMillisecond);

void BM_FileInfoQueries_WrappedDevice(benchmark::State& state) {
    BENCH_FOLDER f;
    RunQueries(state, &f);
}
BENCHMARK(BM_FileInfoQueries_WrappedDevice)->Unit(benchmark::kMillisecond);

}  // namespace
