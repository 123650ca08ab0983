// Writes "fileinfocache.bin": one 8-byte entry (path hash, file size) per file, sorted by hash.
// The hash is Hash_WideNoCase of the path exactly as the game hands it to the device: relative
// to the game folder, folders joined with the separator the game uses.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct FILEINFOCACHE_SOURCE {
    std::u16string path;  // as the device receives it
    int32_t size;
};

// The file's bytes for the given files, sorted by hash (equal hashes keep their order).
std::vector<uint8_t> FileInfoCacheWriter_Build(const std::vector<FILEINFOCACHE_SOURCE>& files);
// Every regular file below folder (the cache file itself left out), paths relative to it.
std::vector<FILEINFOCACHE_SOURCE> FileInfoCacheWriter_ListFolder(const std::string& folder, char16_t separator = u'/');
// Lists the folder and writes the result to outFile; false when it cannot be written.
bool FileInfoCacheWriter_WriteFolder(const std::string& folder, const std::string& outFile, char16_t separator = u'/');
