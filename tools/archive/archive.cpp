/*
 * Builds resource archives in memory: static archives, async archives with a separate data file,
 * and context sets. Callers add blocks and resources to an ARCHIVE_WRITER, attach bytes with
 * SetData, then ask for a file form; writing leaves the writer unchanged, so the same one can
 * produce both of its forms. The three forms share WriteCommon, which lays out the header, block
 * table and resource records in a growing BYTES buffer. Tables are reserved first and filled in
 * once sizes and positions are known.
 */
#include "tools/archive/archive.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "common/code/replay/rawdata.h"
#include "tools/compress/encoder.h"

namespace {

constexpr uint32_t SET_MAGIC = 0xE4791207u;
constexpr uint32_t ASYNC_MAGIC = 0xF0985030u;
// Stored data starts at multiples of this in the file, whatever alignment its block asks for in
// memory.
constexpr uint32_t FILE_DATA_ALIGNMENT = 16;

// Works for alignments that aren't powers of two as well; 0 and 1 leave the value as it is. 13 at
// alignment 4 gives 16 / 4 * 4 = 16.
uint32_t AlignUp(uint32_t value, uint32_t alignment)
{
    return alignment > 1 ? (value + alignment - 1) / alignment * alignment : value;
}

// A growing buffer addressed by byte offset. Offsets stay valid when Reserve reallocates the
// vector, while a pointer into it would not.
struct BYTES {
    std::vector<uint8_t> data;

    uint32_t Size() const { return static_cast<uint32_t>(data.size()); }
    // Returns the aligned start of the new space. Padding and space are zeroed, and callers rely
    // on that for fields they leave unset and for the end of a path.
    uint32_t Reserve(uint32_t count, uint32_t alignment = 4)
    {
        uint32_t at = AlignUp(Size(), alignment);
        data.resize(at + count, 0);
        return at;
    }
    void Put(uint32_t at, uint32_t value) { std::memcpy(&data[at], &value, 4); }
    // A self-relative reference from the field at `at` to `target`.
    void Ref(uint32_t at, uint32_t target) { Put(at, target - at + 1u); }
    // The extra UTF-16 unit is never written and so stays 0 as the terminator: a path of 3 units
    // takes 8 bytes.
    uint32_t PutPath(const std::u16string& path)
    {
        uint32_t at = Reserve(static_cast<uint32_t>((path.size() + 1) * 2), 4);
        std::memcpy(&data[at], path.data(), path.size() * 2);
        return at;
    }
};

// Common header, block table, resource table and records; the caller adds its extra words.
struct DIRECTORY_PLAN {
    uint32_t blockTable;
    uint32_t resourceTable;
    std::vector<uint32_t> records;
};

// Leaves three things to the caller: the directory size at offset 4, the rows of the block table,
// and its own header words from 0x20 on. offsets, names and types run in parallel, in table order;
// with no names, offsets may be empty too.
DIRECTORY_PLAN WriteCommon(BYTES* d, uint32_t magic, uint32_t headerSize, uint32_t reserved, uint32_t blockCount,
                           const std::vector<std::vector<uint32_t>>& offsets, const std::vector<NAME_HASH>& names,
                           const std::vector<NAME_HASH>& types)
{
    DIRECTORY_PLAN plan;
    // Must be the first reservation, since the header fields are written at fixed offsets from 0.
    d->Reserve(headerSize);
    d->Put(0, magic);
    d->Put(8, reserved);
    d->Put(0x10, blockCount);
    plan.blockTable = d->Reserve(blockCount * 32);
    // For a table at 0x20 the field at 0x14 holds 0x20 - 0x14 + 1 = 0xD. Without blocks it stays
    // 0.
    if (blockCount) d->Ref(0x14, plan.blockTable);
    const uint32_t count = static_cast<uint32_t>(names.size());
    d->Put(0x18, count);
    plan.resourceTable = d->Reserve(count * 4);
    if (count) d->Ref(0x1C, plan.resourceTable);
    for (uint32_t j = 0; j < count; ++j) {
        // A record is name, type and block count, then one offset per block, so two blocks make 20
        // bytes.
        uint32_t at = d->Reserve(12 + blockCount * 4);
        d->Put(at, names[j]);
        d->Put(at + 4, types[j]);
        d->Put(at + 8, blockCount);
        for (uint32_t i = 0; i < blockCount; ++i) d->Put(at + 12 + i * 4, offsets[j][i]);
        d->Ref(plan.resourceTable + j * 4, at);
        plan.records.push_back(at);
    }
    return plan;
}

// Writes one 32-byte row word by word, so the layout of the struct in host memory, with its
// pointer member, doesn't reach the file. The last word is 0.
void PutBlock(BYTES* d, uint32_t at, const RESOURCE_BLOCK_ENTRY& b)
{
    d->Put(at, b.allocationClass);
    d->Put(at + 4, b.blockClass);
    d->Put(at + 8, b.alignment);
    d->Put(at + 12, b.size);
    d->Put(at + 16, b.slack);
    d->Put(at + 20, b.fileOffset);
    d->Put(at + 24, b.storedSize);
    d->Put(at + 28, 0);
}

// Compressed when a method is given and it pays; `slack` receives the in-place room.
std::vector<uint8_t> Store(const std::vector<uint8_t>& plain, uint32_t method, uint32_t* slack)
{
    *slack = 0;
    // Every return of the plain bytes leaves slack at 0.
    if (method == 0 || plain.empty()) return plain;
    std::vector<uint8_t> packed =
        Compress_EncodeToVector(plain.data(), static_cast<uint32_t>(plain.size()), method);
    // Packed data is kept only when strictly smaller, so a stored size equal to the plain size
    // means the bytes are plain.
    if (packed.empty() || packed.size() >= plain.size()) return plain;
    uint32_t room = 0;
    // Without a known slack the packed bytes are dropped and the plain ones stored.
    if (!Compress_GetInPlaceSlack(packed.data(), static_cast<uint32_t>(packed.size()), &room)) return plain;
    *slack = room;
    return packed;
}

}  // namespace

// Widens the rows of resources added earlier, so each resource has a slot for every block and
// blocks and resources can be added in any order.
uint32_t ARCHIVE_WRITER::AddBlock(NAME_HASH allocationClass, NAME_HASH blockClass, uint32_t alignment, uint32_t method)
{
    m_blocks.push_back(BLOCK{allocationClass, blockClass, alignment, method});
    for (RESOURCE& r : m_resources) {
        r.data.resize(m_blocks.size());
        r.present.resize(m_blocks.size(), 0);
    }
    return static_cast<uint32_t>(m_blocks.size() - 1);
}

uint32_t ARCHIVE_WRITER::AddResource(NAME_HASH name, NAME_HASH type)
{
    RESOURCE r{name, type, {}, {}};
    r.data.resize(m_blocks.size());
    r.present.resize(m_blocks.size(), 0);
    m_resources.push_back(std::move(r));
    return static_cast<uint32_t>(m_resources.size() - 1);
}

// Copies the bytes and replaces what the slot held before. Both indexes must come from AddResource
// and AddBlock, as they aren't checked here.
void ARCHIVE_WRITER::SetData(uint32_t resource, uint32_t block, const void* data, uint32_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    m_resources[resource].data[block].assign(bytes, bytes + size);
    // Kept apart from the size, so that empty data still gets an offset while a slot never set is
    // written as RESOURCE_NO_DATA.
    m_resources[resource].present[block] = 1;
}

void ARCHIVE_WRITER::SetData(uint32_t resource, uint32_t block, const std::vector<uint8_t>& data)
{
    SetData(resource, block, data.data(), static_cast<uint32_t>(data.size()));
}

// Maps a table row to the index AddResource returned: names 30, 10, 20 give {1, 2, 0} when sorted.
std::vector<uint32_t> ARCHIVE_WRITER::TableOrder() const
{
    std::vector<uint32_t> order(m_resources.size());
    for (uint32_t j = 0; j < order.size(); ++j) order[j] = j;
    if (sortResources) {
        std::stable_sort(order.begin(), order.end(),
                         [this](uint32_t a, uint32_t b) { return m_resources[a].name < m_resources[b].name; });
    }
    return order;
}

std::vector<uint8_t> ARCHIVE_WRITER::WriteStatic(ARCHIVE_LAYOUT* layout) const
{
    const std::vector<uint32_t> order = TableOrder();
    const uint32_t blockCount = BlockCount();
    // Pack each block: every resource's data at the block's alignment, in table order.
    std::vector<std::vector<uint8_t>> plain(blockCount);
    std::vector<std::vector<uint32_t>> offsets(order.size(), std::vector<uint32_t>(blockCount, RESOURCE_NO_DATA));
    for (uint32_t i = 0; i < blockCount; ++i) {
        // Resources start at least 4-aligned within a block, though the block table records the
        // alignment as it was given.
        const uint32_t alignment = std::max<uint32_t>(m_blocks[i].alignment, 4);
        for (uint32_t j = 0; j < order.size(); ++j) {
            const RESOURCE& r = m_resources[order[j]];
            if (!r.present[i]) continue;
            // At alignment 16, data of 20 and 5 bytes lands at 0 and 32, and the block is 37 bytes
            // long; its end isn't padded.
            uint32_t at = AlignUp(static_cast<uint32_t>(plain[i].size()), alignment);
            plain[i].resize(at);
            plain[i].insert(plain[i].end(), r.data[i].begin(), r.data[i].end());
            offsets[j][i] = at;
        }
    }
    std::vector<NAME_HASH> names, types;
    for (uint32_t j : order) {
        names.push_back(m_resources[j].name);
        types.push_back(m_resources[j].type);
    }
    BYTES d;
    DIRECTORY_PLAN plan = WriteCommon(&d, RESOURCE_ARCHIVE_MAGIC, 0x20, reserved, blockCount, offsets, names, types);
    // Final from here on: the block rows written below fill space that is already reserved.
    const uint32_t directorySize = d.Size();
    d.Put(4, directorySize);

    std::vector<RESOURCE_BLOCK_ENTRY> entries(blockCount);
    std::vector<std::vector<uint8_t>> stored(blockCount);
    uint32_t fileAt = AlignUp(directorySize, FILE_DATA_ALIGNMENT);
    for (uint32_t i = 0; i < blockCount; ++i) {
        uint32_t slack = 0;
        // The whole packed block is compressed as one piece, so the offsets in the records refer
        // to the unpacked block.
        stored[i] = Store(plain[i], m_blocks[i].method, &slack);
        RESOURCE_BLOCK_ENTRY& e = entries[i];
        e = RESOURCE_BLOCK_ENTRY{m_blocks[i].allocationClass, m_blocks[i].blockClass, m_blocks[i].alignment,
                                 static_cast<uint32_t>(plain[i].size()), slack, fileAt,
                                 static_cast<uint32_t>(stored[i].size()), nullptr};
        PutBlock(&d, plan.blockTable + i * 32, e);
        // After 37 bytes stored at 112, the next block starts at 160, which is 149 rounded up.
        fileAt = AlignUp(fileAt + e.storedSize, FILE_DATA_ALIGNMENT);
    }
    // Copied only after the loop above has filled in the block rows.
    std::vector<uint8_t> out = d.data;
    for (uint32_t i = 0; i < blockCount; ++i) {
        // Zeroes fill the gap up to the block's start; nothing is added after the last block.
        out.resize(entries[i].fileOffset, 0);
        out.insert(out.end(), stored[i].begin(), stored[i].end());
    }
    if (layout != nullptr) {
        layout->directorySize = directorySize;
        layout->blockTable = plan.blockTable;
        layout->resourceTable = plan.resourceTable;
        layout->records = plan.records;
        layout->extraTable = 0;
        layout->blocks = entries;
        layout->offsets = offsets;
    }
    return out;
}

std::vector<uint8_t> ARCHIVE_WRITER::WriteAsync(const std::u16string& dataPath, std::vector<uint8_t>* dataFile,
                                                ARCHIVE_LAYOUT* layout) const
{
    const std::vector<uint32_t> order = TableOrder();
    const uint32_t blockCount = BlockCount();
    const uint32_t count = static_cast<uint32_t>(order.size());
    std::vector<std::vector<uint32_t>> offsets(count, std::vector<uint32_t>(blockCount, RESOURCE_NO_DATA));
    std::vector<uint32_t> largest(blockCount, 0);
    std::vector<NAME_HASH> names, types;
    for (uint32_t j = 0; j < count; ++j) {
        const RESOURCE& r = m_resources[order[j]];
        names.push_back(r.name);
        types.push_back(r.type);
        for (uint32_t i = 0; i < blockCount; ++i) {
            if (!r.present[i]) continue;
            // Each piece is stored on its own, so its data begins at offset 0 of the block rather
            // than behind other resources.
            offsets[j][i] = 0;
            // The block's size in memory is that of its largest single piece before compression.
            largest[i] = std::max<uint32_t>(largest[i], static_cast<uint32_t>(r.data[i].size()));
        }
    }
    BYTES d;
    DIRECTORY_PLAN plan = WriteCommon(&d, ASYNC_MAGIC, 0x28, reserved, blockCount, offsets, names, types);
    const uint32_t streamTable = d.Reserve(count * 4);
    if (count) d.Ref(0x20, streamTable);
    std::vector<uint32_t> entries(count);
    for (uint32_t j = 0; j < count; ++j) {
        // One pair per block, data file offset and stored size, which stays 0, 0 for a slot
        // without bytes.
        entries[j] = d.Reserve(blockCount * 8);
        if (blockCount) d.Ref(streamTable + j * 4, entries[j]);
    }
    const uint32_t pathAt = d.PutPath(dataPath);
    d.Ref(0x24, pathAt);
    const uint32_t directorySize = d.Size();
    d.Put(4, directorySize);

    std::vector<RESOURCE_BLOCK_ENTRY> blocks(blockCount);
    for (uint32_t i = 0; i < blockCount; ++i) {
        blocks[i] = RESOURCE_BLOCK_ENTRY{m_blocks[i].allocationClass, m_blocks[i].blockClass, m_blocks[i].alignment,
                                         largest[i], 0, 0, 0, nullptr};
        PutBlock(&d, plan.blockTable + i * 32, blocks[i]);
    }
    std::vector<uint8_t> data;
    for (uint32_t j = 0; j < count; ++j) {
        const RESOURCE& r = m_resources[order[j]];
        for (uint32_t i = 0; i < blockCount; ++i) {
            if (!r.present[i] || r.data[i].empty()) continue;
            uint32_t slack = 0;
            std::vector<uint8_t> stored = Store(r.data[i], m_blocks[i].method, &slack);
            // Align before recording the offset, or the pair would point at the padding. A piece
            // of 20 bytes at 0 puts the next one at 32.
            data.resize(AlignUp(static_cast<uint32_t>(data.size()), FILE_DATA_ALIGNMENT), 0);
            d.Put(entries[j] + i * 8, static_cast<uint32_t>(data.size()));
            d.Put(entries[j] + i * 8 + 4, static_cast<uint32_t>(stored.size()));
            data.insert(data.end(), stored.begin(), stored.end());
        }
    }
    // The directory names the data file's path even when the caller doesn't take the data.
    if (dataFile != nullptr) *dataFile = std::move(data);
    if (layout != nullptr) {
        layout->directorySize = directorySize;
        layout->blockTable = plan.blockTable;
        layout->resourceTable = plan.resourceTable;
        layout->records = plan.records;
        layout->extraTable = streamTable;
        layout->blocks = blocks;
        layout->offsets = offsets;
    }
    return d.data;
}

std::vector<uint8_t> Archive_WriteContextSet(const std::vector<CONTEXTSET_REGION>& regions,
                                             const std::vector<CONTEXTSET_MEMBER>& members, uint32_t arenaSize,
                                             uint32_t arenaAlignment, ARCHIVE_LAYOUT* layout)
{
    const uint32_t blockCount = static_cast<uint32_t>(regions.size());
    BYTES d;
    // A set has no resources of its own, so the resource count and its table reference stay 0.
    DIRECTORY_PLAN plan = WriteCommon(&d, SET_MAGIC, 0x30, 0, blockCount, {}, {}, {});
    const uint32_t memberCount = static_cast<uint32_t>(members.size());
    d.Put(0x20, memberCount);
    const uint32_t table = d.Reserve(memberCount * 8);
    if (memberCount) d.Ref(0x24, table);
    d.Put(0x28, arenaSize);
    d.Put(0x2C, arenaAlignment);
    for (uint32_t m = 0; m < memberCount; ++m) {
        d.Put(table + m * 8, members[m].package);
        // Each path is appended behind the member table, and the row refers to it.
        const uint32_t path = d.PutPath(members[m].path);
        d.Ref(table + m * 8 + 4, path);
    }
    std::vector<RESOURCE_BLOCK_ENTRY> blocks(blockCount);
    for (uint32_t i = 0; i < blockCount; ++i) {
        const CONTEXTSET_REGION& r = regions[i];
        blocks[i] = RESOURCE_BLOCK_ENTRY{r.allocationClass, r.blockClass, r.alignment, r.size, r.slack, 0, 0, nullptr};
        PutBlock(&d, plan.blockTable + i * 32, blocks[i]);
    }
    // Written last, because every path makes the directory longer.
    d.Put(4, d.Size());
    if (layout != nullptr) {
        layout->directorySize = d.Size();
        layout->blockTable = plan.blockTable;
        layout->resourceTable = plan.resourceTable;
        // Cleared because the caller may pass a layout that an earlier write has filled.
        layout->records.clear();
        layout->extraTable = table;
        layout->blocks = blocks;
        layout->offsets.clear();
    }
    return d.data;
}

// Results replace what regions and arenaSize held; with no members they end up empty and 0.
void Archive_FitContextSet(const std::vector<const ARCHIVE_WRITER*>& members, std::vector<CONTEXTSET_REGION>* regions,
                           uint32_t* arenaSize)
{
    regions->clear();
    *arenaSize = 0;
    for (const ARCHIVE_WRITER* member : members) {
        ARCHIVE_LAYOUT layout;
        // A full write, compression included, because slack is only known once a block has been
        // packed.
        member->WriteStatic(&layout);
        *arenaSize = std::max(*arenaSize, layout.directorySize);
        for (const RESOURCE_BLOCK_ENTRY& b : layout.blocks) {
            auto at = std::find_if(regions->begin(), regions->end(), [&](const CONTEXTSET_REGION& r) {
                return r.allocationClass == b.allocationClass;
            });
            if (at == regions->end()) {
                // The first block seen of an allocation class sets the region's block class and
                // its place in the list.
                regions->push_back(CONTEXTSET_REGION{b.allocationClass, b.blockClass, b.alignment, b.size, b.slack});
            } else {
                // The three maxima are independent: blocks of size 100 with slack 8 and size 60
                // with slack 20 give a region of size 100 with slack 20.
                at->alignment = std::max(at->alignment, b.alignment);
                at->size = std::max(at->size, b.size);
                at->slack = std::max(at->slack, b.slack);
            }
        }
    }
}

// Replaces an existing file. A missing folder isn't created, so opening fails and the result is
// false.
bool Archive_SaveFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

uint32_t Archive_AddRawData(ARCHIVE_WRITER* writer, uint32_t block, NAME_HASH name, const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> data(8 + bytes.size(), 0);
    // The field is at 4 and the bytes at 8, so this is 5, in the same form BYTES::Ref writes. It
    // is stored for empty bytes as well.
    const uint32_t location = 8 - 4 + 1;  // the bytes follow the object
    std::memcpy(data.data() + 4, &location, 4);
    if (!bytes.empty()) std::memcpy(data.data() + 8, bytes.data(), bytes.size());
    // The returned index is the insertion index, which can differ from the row in the sorted
    // table.
    const uint32_t resource = writer->AddResource(name, RAWDATA_TYPE);
    writer->SetData(resource, block, data);
    return resource;
}
