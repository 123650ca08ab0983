// File-information queries through the cache (50,000 entries) against the same queries on the
// wrapped folder device: 10,000 queries per iteration over 1,000 files on disk.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/code/shell/fileinfocache.h"
#include "file/file.h"
#include "file/memorydevice.h"
#include "file/win32device.h"
#include "tools/shell/fileinfocachewriter.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x1B2C3D4Eu;
constexpr int kFilesOnDisk = 1000;
constexpr int kTableEntries = 50000;
constexpr int kQueries = 10000;

struct BENCH_FOLDER {
    std::string root;
    std::vector<std::u16string> paths;
    ZQWIN32FILEDEVICE device;
    ZQMEMORYFILEDEVICE trigger;
    WIN32_DEVICE_PARAMS params;
};

std::u16string Name(int i) {
    const std::string n = "data/file" + std::to_string(i) + ".iff";
    return std::u16string(n.begin(), n.end());
}

BENCH_FOLDER* Folder() {
    static BENCH_FOLDER* f = [] {
        auto* b = new BENCH_FOLDER;
        b->root = (std::filesystem::temp_directory_path() / "hoop_fileinfocache_bench/").string();
        std::filesystem::create_directories(b->root + "data");
        std::vector<FILEINFOCACHE_SOURCE> table;
        for (int i = 0; i < kTableEntries; ++i) {
            table.push_back({Name(i), 16 + i});
            if (i < kFilesOnDisk) {
                std::ofstream(b->root + "data/file" + std::to_string(i) + ".iff") << std::string(16 + i, 'x');
                b->paths.push_back(Name(i));
            }
        }
        const std::vector<uint8_t> bytes = FileInfoCacheWriter_Build(table);
        std::ofstream(b->root + "fileinfocache.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ZQFILE* fs = File_GetSystem();
        FileSystem_Destroy(fs);
        FileSystem_Construct(fs);
        File_SetMountFunction(nullptr);
        FileSystem_Init(fs);
        b->params = WIN32_DEVICE_PARAMS{WIN32_DEVICE_MAGIC, kFolderDevice, nullptr, b->root.c_str()};
        b->device.Init(&b->params);
        File_RegisterDevice(&b->device);
        b->trigger.SetName(FILEINFOCACHE_TRIGGER_ID);
        File_RegisterDevice(&b->trigger);
        return b;
    }();
    return f;
}

void RunQueries(benchmark::State& state) {
    BENCH_FOLDER* f = Folder();
    FILE_INFO info;
    for (auto _ : state) {
        int found = 0;
        for (int q = 0; q < kQueries; ++q) {
            FileInfo_Clear(&info);
            found += File_GetFileInfo(&info, f->paths[static_cast<size_t>(q % kFilesOnDisk)].c_str()) ? 1 : 0;
        }
        if (found != kQueries) {
            state.SkipWithError("a file was not found");
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kQueries);
}

void BM_FileInfoQueries_Cache(benchmark::State& state) {
    BENCH_FOLDER* f = Folder();
    File_SetDefaultDevice(&f->device);
    FileInfoCache_Mount();
    if (FileInfoCache_Get()->count != kTableEntries) {
        state.SkipWithError("the table did not load");
    }
    RunQueries(state);
    FileInfoCache_Unmount();
}
BENCHMARK(BM_FileInfoQueries_Cache)->Unit(benchmark::kMillisecond);

void BM_FileInfoQueries_WrappedDevice(benchmark::State& state) {
    BENCH_FOLDER* f = Folder();
    File_SetDefaultDevice(&f->device);
    RunQueries(state);
}
BENCHMARK(BM_FileInfoQueries_WrappedDevice)->Unit(benchmark::kMillisecond);

}  // namespace
