// A context read whole from an archive: one read of the directory, one read per block, the
// resources used in place.
#include "core/strbuf.h"
#include "file/compress.h"
#include "zqresource/zqresource_local.h"

// An explicit Unload beforehand is harmless: it leaves directory null, so this second pass finds
// no records or blocks to release.
ZQSTATICCONTEXT::~ZQSTATICCONTEXT()
{
    Unload();
}

namespace {

// A context counts as loaded while it still holds a handler or allocator table, even if no
// directory was ever read. Load relies on this to avoid overwriting tables that an earlier load
// still needs for its release.
bool Context_IsEmpty(const ZQRESOURCECONTEXT* c)
{
    return c->overrideHandlers == nullptr && c->overrideAllocators == nullptr && c->defaultHandlers == nullptr &&
           c->defaultAllocators == nullptr && c->directory == nullptr;
}

// A class without an allocator reads as not staged. Load has already refused such a block by the
// time it asks, so there the answer comes from a real allocator.
bool Block_IsStaged(ZQRESOURCECONTEXT* c, RESOURCE_BLOCK_ENTRY* block)
{
    ZQRESOURCEALLOCATOR* a = Context_FindAllocator(c, block->allocationClass);
    return a != nullptr && a->staged != 0;
}

}  // namespace

int32_t ZQSTATICCONTEXT::Load(const char16_t* path, NAME_HASH packageHash, ZQRESOURCEALLOCATOR* overrideAlloc,
                              ZQRESOURCEALLOCATOR* defaultAlloc, ZQRESOURCEHANDLER* overrideHand,
                              ZQRESOURCEHANDLER* defaultHand, void* workBuffer, uint32_t workBufferSize,
                              const char16_t* file, int32_t line)
{
    if (!Context_IsEmpty(this)) {
        errorText = "Context is already loaded";
        return 0;
    }
    Context_BeginLoad(this, packageHash, overrideAlloc, defaultAlloc, overrideHand, defaultHand);
    // A null work buffer is valid and selects decoding in place further down; the size is checked
    // only when a buffer is given.
    if (workBuffer != nullptr && workBufferSize < RESOURCE_WORK_BUFFER_MIN)
        return Context_FailLoad(this, "Work buffer is smaller than the decoder needs");
    if (!Context_ReadDirectory(this, path, DIRECTORY_STATIC, file, line)) return Context_FailLoad(this, errorText);
    RESOURCE_DIRECTORY* dir = directory;

    // Every allocator first, so a missing one fails before any memory or data is touched.
    for (uint32_t i = 0; i < dir->blockCount; ++i) {
        // Passing this loop is what lets the later steps use the allocator found for a block
        // without a null test.
        if (Context_FindAllocator(this, dir->blocks[i].allocationClass) == nullptr)
            return Context_FailLoad(this, "No allocator for a block's allocation class");
    }
    // Staged blocks last: they are released right after the handlers, leaving no hole below
    // the blocks that stay.
    for (uint32_t pass = 0; pass < 2; ++pass) {
        for (uint32_t i = 0; i < dir->blockCount; ++i) {
            RESOURCE_BLOCK_ENTRY* block = &dir->blocks[i];
            // Pass 0 takes the unstaged blocks and pass 1 the staged ones, each in directory
            // order. With blocks A, B and C where only B is staged, the order of allocation is A,
            // C, B.
            if (Block_IsStaged(this, block) != (pass == 1)) continue;
            ZQRESOURCEALLOCATOR* a = Context_FindAllocator(this, block->allocationClass);
            // With a work buffer the block needs only its decoded size, at a raised alignment.
            // Without one it also needs slack, the extra room that keeps the packed bytes ahead of
            // the output when both share the block.
            void* memory = workBuffer != nullptr
                               ? a->Alloc(block->size, Align_Up(block->alignment, ALLOCATION_ALIGN_WITH_WORK_BUFFER),
                                          file, line)
                               : a->Alloc(block->size + block->slack, block->alignment, file, line);
            if (memory == nullptr) return Context_FailLoad(this, "Out of memory for a block");
            block->address = static_cast<uint8_t*>(memory);
        }
    }

    for (uint32_t i = 0; i < dir->blockCount; ++i) {
        RESOURCE_BLOCK_ENTRY* block = &dir->blocks[i];
        bool ok;
        if (workBuffer != nullptr) {
            // Equal sizes mean the data was stored unpacked, so it can be read straight into place
            // without the decoder.
            ok = block->storedSize == block->size
                     ? FileHandle_Read(&fileHandle, block->address, block->fileOffset, block->storedSize)
                     : FileHandle_ReadAndDecompress(&fileHandle, block->address, block->fileOffset,
                                                    block->storedSize, block->size, workBuffer, workBufferSize);
        } else {
            const uint32_t room = block->size + block->slack;
            // The packed bytes go at the very end of the room so that output written from the
            // front trails behind them. With size 100, slack 16 and storedSize 60, the room is
            // 116, the input fills bytes 56 to 115 and the output fills 0 to 99.
            uint8_t* stored = block->address + room - block->storedSize;
            ok = FileHandle_Read(&fileHandle, stored, block->fileOffset, block->storedSize);
            if (ok && block->storedSize < block->size) {
                // The decoder refuses to overrun input it has not read yet, so damaged data or a
                // slack too small fails here instead of corrupting the block.
                uint32_t decoded = 0;
                // A success code alone is not enough: output shorter than the block also counts as
                // a failed read.
                ok = Decompress_Buffer(stored, block->storedSize, block->address, block->size, &decoded) ==
                         DECOMPRESS_OK &&
                     decoded == block->size;
            }
        }
        if (!ok) {
            ZQRESOURCEALLOCATOR* a = Context_FindAllocator(this, block->allocationClass);
            if (a->Free(block->address)) block->address = nullptr;
            block->address = nullptr;
            return Context_FailLoad(this, "Block data cannot be read");
        }
    }

    int32_t result = 1;
    {
        // The handlers ask for their records' extents: one index of the directory serves them all.
        const RESOURCE_EXTENT_SCOPE extents(dir);
        // A missing or failing handler does not stop the loop. The other records still load,
        // errorText keeps the last failure, and the call returns 0 with the directory and the
        // loaded records in place, so the caller must Unload before trying again.
        for (uint32_t j = 0; j < dir->resourceCount; ++j) {
            RESOURCE_RECORD* record = dir->resources[j];
            ZQRESOURCEHANDLER* h = Context_FindHandler(this, record->type);
            if (h == nullptr) {
                result = 0;
                errorText = "No handler for a resource type";
            } else if (h->Load(record, dir) == 0) {
                result = 0;
                errorText = "A resource handler failed";
            } else {
                // The mark is set only after the handler succeeds, and Unload goes by it alone
                // when choosing which records to hand back.
                Record_SetLoaded(dir, j, true);
            }
        }
    }
    if (!FileHandle_Close(&fileHandle)) {
        result = 0;
        errorText = "Archive cannot be closed";
    }
    // Staged memory is needed only while the handlers run. Once it is released the address becomes
    // null, so a handler must not rely on a staged block afterwards, not even in its own Unload.
    for (uint32_t i = 0; i < dir->blockCount; ++i) {
        RESOURCE_BLOCK_ENTRY* block = &dir->blocks[i];
        if (block->address == nullptr || !Block_IsStaged(this, block)) continue;
        if (Context_FindAllocator(this, block->allocationClass)->Free(block->address)) block->address = nullptr;
    }
    return result;
}

int32_t ZQSTATICCONTEXT::Unload()
{
    // Each child's Unload unlinks itself in the same way, which is what lets the loop below reach
    // an empty list. Children go before this context's own records and blocks.
    Context_Unlink(this);
    while (!List_IsEmpty(&children)) Context_FromNode(children.next)->Unload();
    if (directory != nullptr) {
        RESOURCE_DIRECTORY* dir = directory;
        // Exactly the records whose handler loaded them: a load that failed before the handlers
        // ran (a block refused or unreadable, staged or not) unloads none, and a record its
        // handler refused is never handed back to it.
        for (uint32_t j = 0; j < dir->resourceCount; ++j) {
            if (!Record_IsLoaded(dir, j)) continue;
            // The mark is cleared before the handler is called, so a record is handed back at most
            // once per load.
            Record_SetLoaded(dir, j, false);
            RESOURCE_RECORD* record = dir->resources[j];
            ZQRESOURCEHANDLER* h = Context_FindHandler(this, record->type);
            if (h != nullptr) h->Unload(record, dir);
        }
        // Blocks are released only after the handlers have let go of their records, and the tables
        // are dropped last because finding handlers and allocators depends on them.
        Context_FreeBlocks(this);
        Context_FreeDirectory(this, DIRECTORY_STATIC);
        directory = nullptr;
    }
    Context_DropTables(this);
    Context_CloseFile(this);
    return 1;
}

// Writes one line per record that has data in the block: address, length, name and type. The
// length is worked out from the offsets of all records, which makes the cost quadratic in the
// resource count.
void ZQSTATICCONTEXT::DumpBlock(ZQSTRINGBUFFER* stream, RESOURCE_BLOCK_ENTRY* block, uint32_t blockIndex,
                                uint32_t detail)
{
    RESOURCE_DIRECTORY* dir = directory;
    if (dir == nullptr) return;
    for (uint32_t j = 0; j < dir->resourceCount; ++j) {
        RESOURCE_RECORD* record = dir->resources[j];
        if (record->blockCount <= blockIndex) continue;
        const uint32_t d = Record_Offsets(record)[blockIndex];
        if (d == RESOURCE_NO_DATA) continue;
        // A record ends at the nearest larger offset in the same block, or at the block's end.
        // Offsets 0, 64, 64 and 160 in a block of 200 bytes give lengths 64, 96, 96 and 40, so
        // records sharing an offset report the same extent.
        uint32_t end = block->size;
        for (uint32_t k = 0; k < dir->resourceCount; ++k) {
            RESOURCE_RECORD* other = dir->resources[k];
            if (other->blockCount <= blockIndex) continue;
            const uint32_t o = Record_Offsets(other)[blockIndex];
            if (o != RESOURCE_NO_DATA && o > d && o < end) end = o;
        }
        // The newline comes first, leaving the line open for a handler to append its own columns.
        stream->AppendNarrowChar('\n');
        Csv_AppendPointer(stream, block->address + d);
        stream->AppendNarrowChar(',');
        Csv_AppendUnsigned(stream, end - d);
        stream->AppendNarrowChar(',');
        Csv_AppendName(stream, record->name);
        stream->AppendNarrowChar(',');
        Csv_AppendName(stream, record->type);
        if (detail > 2) {
            ZQRESOURCEHANDLER* h = Context_FindHandler(this, record->type);
            if (h != nullptr) h->DumpCsv(stream, block, blockIndex, detail, record, dir);
        }
    }
}
