// Writer of the engine's resource archives: static archives, context-set archives and async
// archives with their data files. Raw and compressed blocks, any number of resources and blocks.
// Used by tests, benchmarks and the sample game folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zqresource/resource.h"

// Where the writer put things in the directory (byte offsets from its start), so tests can
// reach single fields. Records are listed in table order.
struct ARCHIVE_LAYOUT {
    uint32_t directorySize = 0;
    uint32_t blockTable = 0;
    uint32_t resourceTable = 0;
    std::vector<uint32_t> records;
    uint32_t extraTable = 0;  // member table (sets) or stream table (async archives)
    // Per block: size in memory, slack, file offset and stored size (static archives).
    std::vector<RESOURCE_BLOCK_ENTRY> blocks;
    // Per resource in table order: offset of its data in each block (RESOURCE_NO_DATA when none).
    std::vector<std::vector<uint32_t>> offsets;
};

class ARCHIVE_WRITER {
public:
    // `method` 0 stores the block plain; 1 to 15 compresses it (plain again when that does not
    // make it smaller). Returns the block's index.
    uint32_t AddBlock(NAME_HASH allocationClass, NAME_HASH blockClass, uint32_t alignment = 16, uint32_t method = 0);
    uint32_t AddResource(NAME_HASH name, NAME_HASH type);
    void SetData(uint32_t resource, uint32_t block, const void* data, uint32_t size);
    void SetData(uint32_t resource, uint32_t block, const std::vector<uint8_t>& data);

    uint32_t BlockCount() const { return static_cast<uint32_t>(m_blocks.size()); }
    uint32_t ResourceCount() const { return static_cast<uint32_t>(m_resources.size()); }

    // The whole file: directory, then each block's stored data.
    std::vector<uint8_t> WriteStatic(ARCHIVE_LAYOUT* layout = nullptr) const;
    // The directory file, and the data file whose path it names: each resource's data for a
    // block stored (compressed when the block has a method) on its own.
    std::vector<uint8_t> WriteAsync(const std::u16string& dataPath, std::vector<uint8_t>* dataFile,
                                    ARCHIVE_LAYOUT* layout = nullptr) const;

    // Table order: sorted by unsigned name hash (stable), unless cleared to keep insertion order.
    bool sortResources = true;
    uint32_t reserved = 0;

private:
    struct BLOCK {
        NAME_HASH allocationClass;
        NAME_HASH blockClass;
        uint32_t alignment;
        uint32_t method;
    };
    struct RESOURCE {
        NAME_HASH name;
        NAME_HASH type;
        std::vector<std::vector<uint8_t>> data;
        std::vector<uint8_t> present;
    };
    std::vector<uint32_t> TableOrder() const;

    std::vector<BLOCK> m_blocks;
    std::vector<RESOURCE> m_resources;
};

// One reserved region of a context set.
struct CONTEXTSET_REGION {
    NAME_HASH allocationClass;
    NAME_HASH blockClass;
    uint32_t alignment;
    uint32_t size;
    uint32_t slack;
};

struct CONTEXTSET_MEMBER {
    NAME_HASH package;
    std::u16string path;
};

std::vector<uint8_t> Archive_WriteContextSet(const std::vector<CONTEXTSET_REGION>& regions,
                                             const std::vector<CONTEXTSET_MEMBER>& members, uint32_t arenaSize,
                                             uint32_t arenaAlignment, ARCHIVE_LAYOUT* layout = nullptr);
// Regions and arena that hold every member: one region per allocation class, as large as the
// largest block (and slack) of that class in any member; the arena as large as the largest
// member directory.
void Archive_FitContextSet(const std::vector<const ARCHIVE_WRITER*>& members, std::vector<CONTEXTSET_REGION>* regions,
                           uint32_t* arenaSize);

// Writes bytes to a file (a plain host write, outside the engine's file layer). False on failure.
bool Archive_SaveFile(const std::string& path, const std::vector<uint8_t>& bytes);

// A raw data resource: its main object (a reserved word, then the bytes' location stored
// self-relative) followed by the bytes, in the DRAM block given.
uint32_t Archive_AddRawData(ARCHIVE_WRITER* writer, uint32_t block, NAME_HASH name, const std::vector<uint8_t>& bytes);
