/*
 * Turns a folder tree into a sorted table of path hashes and file sizes. Listing yields relative
 * paths, building hashes and sorts them, and the folder writer chains both before it opens the
 * output.
 */
#include "tools/shell/fileinfocachewriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/hash.h"

std::vector<uint8_t> FileInfoCacheWriter_Build(const std::vector<FILEINFOCACHE_SOURCE>& files) {
    std::vector<std::pair<uint32_t, int32_t>> entries;
    for (const FILEINFOCACHE_SOURCE& f : files) {
        entries.emplace_back(Hash_WideNoCase(f.path.c_str()), f.size);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<uint8_t> out;
    for (const auto& [hash, size] : entries) {
        const uint32_t words[2] = {hash, static_cast<uint32_t>(size)};
        for (uint32_t w : words) {
            // Low byte first whatever the host's byte order: 0x11223344 is stored as 44 33 22 11.
            for (int i = 0; i < 4; ++i) {
                out.push_back(static_cast<uint8_t>(w >> (8 * i)));
            }
        }
    }
    return out;
}

std::vector<FILEINFOCACHE_SOURCE> FileInfoCacheWriter_ListFolder(const std::string& folder, char16_t separator) {
    namespace fs = std::filesystem;
    std::vector<FILEINFOCACHE_SOURCE> files;
    std::error_code error;
    // A folder that cannot be opened sets the error code, so the list comes back empty.
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (!it->is_regular_file(error)) {
            continue;
        }
        const fs::path relative = fs::relative(it->path(), folder, error);
        // Compares the whole relative path, so a file of this name in a subfolder is still listed.
        if (relative == "fileinfocache.bin") {
            continue;
        }
        std::u16string path;
        // Rejoined part by part to keep the platform's own separator out of the hash.
        for (const fs::path& part : relative) {
            if (!path.empty()) {
                path.push_back(separator);
            }
            path += part.u16string();
        }
        files.push_back({path, static_cast<int32_t>(it->file_size(error))});
    }
    return files;
}

bool FileInfoCacheWriter_WriteFolder(const std::string& folder, const std::string& outFile, char16_t separator) {
    const std::vector<uint8_t> bytes = FileInfoCacheWriter_Build(FileInfoCacheWriter_ListFolder(folder, separator));
    std::ofstream out(outFile, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open makes the write do nothing and gives false here.
    return static_cast<bool>(out);
}
