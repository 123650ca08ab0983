// Reading an archive directory: every size, count, reference and range is checked on the raw
// bytes before a single reference is resolved, so a damaged file changes nothing.
#include <cstring>

#include "file/file.h"
#include "zqresource/zqresource_local.h"

namespace {

// The words after the common header.
constexpr uint32_t SET_MEMBER_COUNT = 0x20;
constexpr uint32_t SET_MEMBER_TABLE = 0x24;
// A set and an async directory use the same header offsets for different fields: 0x20 is the
// member count in one and the stream table reference in the other. Test the kind before using any
// of these constants.
constexpr uint32_t ASYNC_STREAM_TABLE = 0x20;
constexpr uint32_t ASYNC_DATA_PATH = 0x24;

// Each kind has its own magic, so an archive opened as the wrong kind is refused before its
// directory is allocated or its words are interpreted.
uint32_t Kind_Magic(DIRECTORY_KIND kind)
{
    switch (kind) {
    case DIRECTORY_SET: return 0xE4791207u;
    case DIRECTORY_ASYNC: return 0xF0985030u;
    default: return RESOURCE_ARCHIVE_MAGIC;
    }
}

// Also the smallest directory size accepted for the kind. The check reads fixed header words
// without a bounds test on the strength of it, up to the set's word at 0x2C, which ends exactly at
// 0x30.
uint32_t Kind_HeaderSize(DIRECTORY_KIND kind)
{
    switch (kind) {
    case DIRECTORY_SET: return 0x30;
    case DIRECTORY_ASYNC: return 0x28;
    default: return 0x20;
    }
}

// An unowned view of a directory whose references are still offsets. Word tests no bounds, so an
// offset must be proven to lie inside `size` before it is read.
struct RAW {
    const uint8_t* bytes;
    uint32_t size;

    uint32_t Word(uint32_t offset) const
    {
        uint32_t w;
        std::memcpy(&w, bytes + offset, 4);
        return w;
    }
    // The offset a reference field points at, when `count` items of `itemSize` bytes fit there
    // (a null reference is only accepted for no items). -1 when not.
    int64_t Target(uint32_t field, uint64_t count, uint32_t itemSize, uint32_t alignment) const
    {
        uint32_t v = Word(field);
        if (v == 0) return count == 0 ? 0 : -1;
        // A reference counts from its own field, plus one so that zero can mean null. A field at
        // 0x14 holding 0x0D points at 0x14 + 0x0D - 1 = 0x20. A field at 0x100 holding 0xFFFFFF01
        // gives 0x100000000, which the next line brings back to 0.
        uint64_t target = uint64_t(field) + v - 1u;
        if (target >= (uint64_t(1) << 32)) target -= uint64_t(1) << 32;  // a backward reference
        if (target % alignment != 0) return -1;
        // The sum is done in 64 bits, so a huge count cannot wrap round and seem to fit.
        if (target + count * itemSize > size) return -1;
        return static_cast<int64_t>(target);
    }
    // A zero-terminated UTF-16 path inside the directory.
    bool IsPath(uint32_t field) const
    {
        int64_t t = Target(field, 1, 2, 2);
        if (t <= 0 && Word(field) == 0) return false;
        if (t < 0) return false;
        // Running out of directory before two zero bytes turn up fails the path. PathEnd has no
        // bound of its own and relies on this having passed.
        for (uint64_t at = static_cast<uint64_t>(t); at + 2 <= size; at += 2) {
            if (bytes[at] == 0 && bytes[at + 1] == 0) return true;
        }
        return false;
    }
};

bool IsPowerOfTwoOrZero(uint32_t v)
{
    // Zero passes because the mask has nothing to clear. 32 & 31 is 0 and passes; 48 & 47 is 32
    // and fails.
    return (v & (v - 1u)) == 0;
}

// The parts of the directory that resolving and loading write (header, tables of references,
// block entries, resource records: an async context rewrites a record's offsets at every
// request). Each owns its words: nothing else written and nothing read as data may lie on them,
// or writing one would change a record, path or table after it was checked. One bit a word.
struct WRITTEN {
    // Not owned, and must be zeroed before the first Add. Word 37 of the directory, for example,
    // is bit 5 of marks[1].
    uint32_t* marks;

    bool Marked(uint64_t word) const { return (marks[word / 32u] >> (word % 32u)) & 1u; }
    bool Hits(uint64_t b, uint64_t e) const
    {
        // The span is half open, its start rounded down and its end rounded up, so a partly
        // covered word counts. Bytes 0x42 to 0x46 test words 16 and 17. An empty span on a word
        // boundary tests nothing, which lets a null table with no items pass at offset 0 although
        // the header is marked there.
        for (uint64_t w = b / 4u; w < (e + 3u) / 4u; ++w)
            if (Marked(w)) return true;
        return false;
    }
    // False when the new span lies on one already added. Spans start on a word and fill whole words.
    bool Add(int64_t at, uint64_t bytes)
    {
        const uint64_t b = static_cast<uint64_t>(at);
        // The whole span is tested before any bit is set, so a refused span leaves the marks as
        // they were.
        if (Hits(b, b + bytes)) return false;
        for (uint64_t w = b / 4u; w < (b + bytes + 3u) / 4u; ++w) marks[w / 32u] |= 1u << (w % 32u);
        return true;
    }
};

// The end of the zero-terminated path starting at `at` (IsPath has found its terminator).
uint64_t PathEnd(const RAW& d, uint64_t at)
{
    while (d.bytes[at] != 0 || d.bytes[at + 1] != 0) at += 2;
    // The terminator belongs to the path: if a write could land on it, the path would run on past
    // its checked end.
    return at + 2;
}

// Call only after IsPath has accepted the field. Otherwise Target's -1 would be cast to an
// enormous offset and used as an index.
bool PathHits(const RAW& d, const WRITTEN& w, uint32_t field)
{
    const uint64_t t = static_cast<uint64_t>(d.Target(field, 1, 2, 2));
    return w.Hits(t, PathEnd(d, t));
}

// Returns null when the directory is sound, otherwise a message for errorText. The order matters:
// header and tables are marked first, then records are checked against them and marked, and last
// come paths and stream entries, which are tested against all those marks. These last are not
// marked themselves, so two fields may share one path or one run of entries.
const char* Directory_Check(const RAW& d, DIRECTORY_KIND kind, uint64_t fileSize, uint32_t* marks)
{
    const uint32_t blockCount = d.Word(0x10);
    const uint32_t resourceCount = d.Word(0x18);
    // Target's arithmetic only holds for offsets. This flag would mean that the references already
    // contain addresses.
    if (d.Word(0x0C) != 0) return "Archive directory is already relocated";
    const int64_t blocks = d.Target(0x14, blockCount, sizeof(RESOURCE_BLOCK_ENTRY), 4);
    if (blocks < 0) return "Block table lies outside the directory";
    const int64_t table = d.Target(0x1C, resourceCount, 4, 4);
    if (table < 0) return "Resource table lies outside the directory";
    WRITTEN written{marks};
    // Nothing is marked yet, so this cannot fail and its result is not needed. With the header in
    // place, a table whose reference points back into it is refused below.
    written.Add(0, Kind_HeaderSize(kind));
    if (!written.Add(blocks, uint64_t(blockCount) * sizeof(RESOURCE_BLOCK_ENTRY)) ||
        !written.Add(table, uint64_t(resourceCount) * 4u))
        return "Directory tables overlap";
    int64_t memberTable = 0, streams = 0;
    if (kind == DIRECTORY_SET) {
        memberTable = d.Target(SET_MEMBER_TABLE, d.Word(SET_MEMBER_COUNT), 8, 4);
        if (memberTable < 0) return "Member table lies outside the directory";
        if (!written.Add(memberTable, uint64_t(d.Word(SET_MEMBER_COUNT)) * 8u)) return "Directory tables overlap";
    }
    if (kind == DIRECTORY_ASYNC) {
        // Runs parallel to the resource table, with one reference for each resource.
        streams = d.Target(ASYNC_STREAM_TABLE, resourceCount, 4, 4);
        if (streams < 0) return "Stream table lies outside the directory";
        if (!written.Add(streams, uint64_t(resourceCount) * 4u)) return "Directory tables overlap";
    }

    for (uint32_t i = 0; i < blockCount; ++i) {
        // The literal 32 has to stay equal to sizeof(RESOURCE_BLOCK_ENTRY), which the bounds check
        // of the table used.
        const uint32_t at = static_cast<uint32_t>(blocks) + i * 32u;
        const uint32_t alignment = d.Word(at + 8), size = d.Word(at + 12), slack = d.Word(at + 16);
        const uint32_t fileOffset = d.Word(at + 20), stored = d.Word(at + 24);
        if (!IsPowerOfTwoOrZero(alignment)) return "Block alignment is not a power of two";
        // Added in 64 bits: a size of 0xFFFFFFF0 with a slack of 0x20 would wrap to 0x10 in 32
        // bits and look small.
        if (uint64_t(size) + slack > 0xFFFFFFF0u) return "Block size is too large";
        // Only a static archive has its blocks measured against this file; an async one names a
        // separate data file.
        if (kind == DIRECTORY_STATIC) {
            if (stored > size) return "Block stored size exceeds its size";
            if (uint64_t(fileOffset) + stored > fileSize) return "Block lies past the end of the file";
        }
    }

    NAME_HASH previous = 0;
    for (uint32_t j = 0; j < resourceCount; ++j) {
        const uint32_t field = static_cast<uint32_t>(table) + j * 4u;
        const int64_t record = d.Target(field, 1, sizeof(RESOURCE_RECORD), 4);
        if (record < 0 || d.Word(field) == 0) return "Resource record lies outside the directory";
        const uint32_t r = static_cast<uint32_t>(record);
        // The fixed 12 bytes are tested before the block count in them is read. Once n is known,
        // the full length is tested again: with n = 3 the record takes 12 + 3 * 4 = 24 bytes.
        if (written.Hits(r, uint64_t(r) + 12u)) return "Resource record overlaps a directory table";
        const uint32_t n = d.Word(r + 8);
        // Offset i of a record belongs to block i, so this bound also keeps the block lookup below
        // inside the block table.
        if (n > blockCount) return "Resource record has more blocks than the archive";
        if (uint64_t(r) + 12u + uint64_t(n) * 4u > d.size) return "Resource record lies outside the directory";
        if (written.Hits(r, uint64_t(r) + 12u + uint64_t(n) * 4u)) return "Resource record overlaps a directory table";
        const NAME_HASH name = d.Word(r);
        // Equal neighbours pass; only a descending name is refused.
        if (j > 0 && name < previous) return "Resource table is not sorted by name";
        previous = name;
        if (kind != DIRECTORY_ASYNC) {
            for (uint32_t i = 0; i < n; ++i) {
                const uint32_t offset = d.Word(r + 12 + i * 4);
                const uint32_t size = d.Word(static_cast<uint32_t>(blocks) + i * 32u + 12);
                // An offset equal to the block's size is accepted: in a block of 0x100 bytes,
                // 0x100 passes and 0x101 does not. RESOURCE_NO_DATA marks a block in which the
                // resource has nothing.
                if (offset != RESOURCE_NO_DATA && offset > size) return "Resource data lies outside its block";
            }
        }
    }

    // Every record owns its words: two table entries naming overlapping records would let a
    // write through one (an async request rewrites the offsets) change the other's count.
    for (uint32_t j = 0; j < resourceCount; ++j) {
        // Target needs no test here because the loop above has already accepted every one of these
        // fields. A record at 0x80 with two blocks owns 0x80 up to 0x94, so another starting at
        // 0x90 is refused, as is a second entry naming the same record.
        const uint32_t r = static_cast<uint32_t>(d.Target(static_cast<uint32_t>(table) + j * 4u, 1, 12, 4));
        if (!written.Add(r, 12u + uint64_t(d.Word(r + 8)) * 4u)) return "Resource records overlap";
    }

    if (kind == DIRECTORY_SET) {
        const uint32_t members = d.Word(SET_MEMBER_COUNT);
        if (!IsPowerOfTwoOrZero(d.Word(0x2C))) return "Member arena alignment is not a power of two";
        for (uint32_t m = 0; m < members; ++m) {
            // A member entry is 8 bytes, with its path reference in the second word.
            const uint32_t field = static_cast<uint32_t>(memberTable) + m * 8u + 4u;
            if (!d.IsPath(field)) return "Member path lies outside the directory";
            if (PathHits(d, written, field)) return "Member path overlaps a directory table";
        }
    }
    if (kind == DIRECTORY_ASYNC) {
        for (uint32_t j = 0; j < resourceCount; ++j) {
            const uint32_t field = static_cast<uint32_t>(streams) + j * 4u;
            // Each resource has one 8-byte entry for each block of the archive, whatever its own
            // record's block count. A null reference passes only when there are no blocks.
            const int64_t entries = d.Target(field, blockCount, 8, 4);
            if (entries < 0 || (blockCount > 0 && d.Word(field) == 0)) return "Stream entries lie outside the directory";
            if (blockCount > 0 && written.Hits(uint64_t(entries), uint64_t(entries) + uint64_t(blockCount) * 8u))
                return "Stream entries overlap a directory table";
        }
        if (!d.IsPath(ASYNC_DATA_PATH)) return "Data file path lies outside the directory";
        if (PathHits(d, written, ASYNC_DATA_PATH)) return "Data file path overlaps a directory table";
    }
    return nullptr;
}

// Turns offsets into pointers in place and must follow a successful Directory_Check, as it tests
// nothing. A table's own reference is resolved before its elements, which are reached through it.
void Directory_Resolve(RESOURCE_DIRECTORY* dir, DIRECTORY_KIND kind)
{
    uint8_t* base = reinterpret_cast<uint8_t*>(dir);
    Ref_Resolve(&dir->blocks);
    Ref_Resolve(&dir->resources);
    for (uint32_t j = 0; j < dir->resourceCount; ++j) Ref_Resolve(&dir->resources[j]);
    if (kind == DIRECTORY_SET) {
        Ref_Resolve(base + SET_MEMBER_TABLE);
        uint8_t* members = *reinterpret_cast<uint8_t**>(base + SET_MEMBER_TABLE);
        const uint32_t count = *reinterpret_cast<uint32_t*>(base + SET_MEMBER_COUNT);
        for (uint32_t m = 0; m < count; ++m) Ref_Resolve(members + m * 8 + 4);
    }
    if (kind == DIRECTORY_ASYNC) {
        Ref_Resolve(base + ASYNC_STREAM_TABLE);
        uint32_t** streams = *reinterpret_cast<uint32_t***>(base + ASYNC_STREAM_TABLE);
        // Stepping by pointer size matches the table only where pointers are four bytes, the item
        // size the check used.
        for (uint32_t j = 0; j < dir->resourceCount; ++j) Ref_Resolve(&streams[j]);
        Ref_Resolve(base + ASYNC_DATA_PATH);
    }
    dir->relocated = 1;
}

}  // namespace

// Undoes Directory_Resolve in the opposite order: elements first, while their table's pointer
// still works, then the table's own reference. A null or unresolved directory is left alone, so a
// repeated call does nothing. `kind` must be the one the directory was read with, or the words
// after the common header would be misread.
void Directory_Restore(RESOURCE_DIRECTORY* dir, DIRECTORY_KIND kind)
{
    if (dir == nullptr || dir->relocated == 0) return;
    uint8_t* base = reinterpret_cast<uint8_t*>(dir);
    if (kind == DIRECTORY_SET) {
        uint8_t* members = *reinterpret_cast<uint8_t**>(base + SET_MEMBER_TABLE);
        const uint32_t count = *reinterpret_cast<uint32_t*>(base + SET_MEMBER_COUNT);
        for (uint32_t m = 0; m < count; ++m) Ref_Restore(members + m * 8 + 4);
        Ref_Restore(base + SET_MEMBER_TABLE);
    }
    if (kind == DIRECTORY_ASYNC) {
        uint32_t** streams = *reinterpret_cast<uint32_t***>(base + ASYNC_STREAM_TABLE);
        for (uint32_t j = 0; j < dir->resourceCount; ++j) Ref_Restore(&streams[j]);
        Ref_Restore(base + ASYNC_STREAM_TABLE);
        Ref_Restore(base + ASYNC_DATA_PATH);
    }
    for (uint32_t j = 0; j < dir->resourceCount; ++j) Ref_Restore(&dir->resources[j]);
    Ref_Restore(&dir->resources);
    Ref_Restore(&dir->blocks);
    dir->relocated = 0;
}

// Returns 1 with c->directory set, or 0 with errorText set and c->directory untouched. The file
// handle is not closed here on either outcome.
int32_t Context_ReadDirectory(ZQRESOURCECONTEXT* c, const char16_t* path, DIRECTORY_KIND kind, const char16_t* file,
                              int32_t line)
{
    ZQRESOURCEALLOCATOR* allocator = Context_FindAllocator(c, RESOURCE_CLASS_CONTEXT_DATA);
    if (allocator == nullptr) {
        c->errorText = "No allocator for CONTEXT_DATA";
        return 0;
    }
    if (path == nullptr || !File_OpenForRead(&c->fileHandle, path)) {
        c->errorText = "Archive cannot be opened";
        return 0;
    }
    // Only the leading words are read at first, so magic and size are vetted before the size
    // decides an allocation.
    uint32_t header[3] = {};
    if (!FileHandle_Read(&c->fileHandle, header, 0, sizeof(header))) {
        c->errorText = "Archive header cannot be read";
        return 0;
    }
    if (header[0] != Kind_Magic(kind)) {
        c->errorText = "Archive has the wrong magic";
        return 0;
    }
    const uint32_t size = header[1];
    // Also keeps the subtraction of RESOURCE_HEADER_SIZE below from wrapping.
    if (size < Kind_HeaderSize(kind)) {
        c->errorText = "Archive directory is too small";
        return 0;
    }
    if (size > c->fileHandle.size) {
        c->errorText = "Archive directory size is past the end of the file";
        return 0;
    }
    // The buffer is sized by Directory_AllocationSize rather than by `size` alone, and a result of
    // 0 is handled as an allocation failure.
    const uint32_t allocation = Directory_AllocationSize(size);
    uint8_t* bytes = allocation != 0 ? static_cast<uint8_t*>(allocator->Alloc(allocation, 4, file, line)) : nullptr;
    if (bytes == nullptr) {
        c->errorText = "Out of memory for the archive directory";
        return 0;
    }
    if (!FileHandle_Read(&c->fileHandle, bytes + RESOURCE_HEADER_SIZE, RESOURCE_HEADER_SIZE,
                         size - RESOURCE_HEADER_SIZE)) {
        allocator->Free(bytes);
        c->errorText = "Archive directory cannot be read";
        return 0;
    }
    // Copies the words already vetted instead of reading them from the file again, so the size in
    // the buffer is the one that was checked. This comes before Directory_Marks, which has only
    // the directory to work from.
    std::memcpy(bytes, header, RESOURCE_HEADER_SIZE);
    RESOURCE_DIRECTORY* dir = reinterpret_cast<RESOURCE_DIRECTORY*>(bytes);
    uint32_t* marks = Directory_Marks(dir);
    std::memset(marks, 0, Directory_MarkBytes(size));
    const char* problem = Directory_Check(RAW{bytes, size}, kind, c->fileHandle.size, marks);
    if (problem != nullptr) {
        allocator->Free(bytes);
        c->errorText = problem;
        return 0;
    }
    // The check leaves its own bits set, and they would otherwise count as loaded records.
    std::memset(marks, 0, Directory_MarkBytes(size));  // from now on: which records are loaded
    Directory_Resolve(dir, kind);
    // Whatever the file held in these fields is dropped. Context_FreeBlocks hands every address
    // that is not null to an allocator, so a leftover value would be freed as if it were a block.
    for (uint32_t i = 0; i < dir->blockCount; ++i) dir->blocks[i].address = nullptr;
    c->directory = dir;
    return 1;
}

// Must run before Context_FreeDirectory, because the block table lies inside the directory and is
// reached through its resolved reference.
void Context_FreeBlocks(ZQRESOURCECONTEXT* c)
{
    RESOURCE_DIRECTORY* dir = c->directory;
    if (dir == nullptr) return;
    for (uint32_t i = 0; i < dir->blockCount; ++i) {
        RESOURCE_BLOCK_ENTRY* block = &dir->blocks[i];
        if (block->address == nullptr) continue;
        ZQRESOURCEALLOCATOR* a = Context_FindAllocator(c, block->allocationClass);
        // The address is cleared only when the allocator accepts it, so a block that could not be
        // freed keeps its address and a later call tries it again.
        if (a != nullptr && a->Free(block->address)) block->address = nullptr;
    }
}

void Context_FreeDirectory(ZQRESOURCECONTEXT* c, DIRECTORY_KIND kind)
{
    if (c->directory == nullptr) return;
    // References go back to offsets before the memory is given up. If the free below is refused,
    // c->directory stays set but unresolved, and a repeated call skips the restore and only tries
    // the free again.
    Directory_Restore(c->directory, kind);
    ZQRESOURCEALLOCATOR* a = Context_FindAllocator(c, RESOURCE_CLASS_CONTEXT_DATA);
    if (a != nullptr && a->Free(c->directory)) c->directory = nullptr;
}
