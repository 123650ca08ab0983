/*
 * Keeps a limited number of resources in memory and streams others in on demand. Load gives each
 * block room for slotCount copies, one per slot, so slotCount has to be set before it. Lookup
 * returns a bound resource at once or lets Request take over the least recently used slot.
 * Service, run by the engine update, unloads what was evicted, binds finished reads, runs their
 * callbacks and starts waiting reads, which Execute carries out on the worker or inline. While a
 * request is out, the slot's read result belongs to Execute, and Service looks at it only when the
 * request is idle again.
 */
#include "zqresource/asynccontext.h"

#include <new>

#include "file/file.h"
#include "zqresource/zqresource_local.h"

namespace {

ASYNC_SLOT* Slot_FromLinks(ASYNC_SLOT_LINKS* links)
{
    return static_cast<ASYNC_SLOT*>(links);
}

// The table index of a record (records with one name are adjacent).
int32_t Directory_IndexOf(RESOURCE_DIRECTORY* dir, RESOURCE_RECORD* record)
{
    int32_t i = Directory_FindIndex(dir, record->name);
    if (i < 0) return -1;
    while (i > 0 && dir->resources[i - 1]->name == record->name) --i;
    // The find may land anywhere among equal names, so the scan starts at the first of them and
    // compares pointers: a hit at 5 in a run from 4 to 6 steps back to 4 and looks through to 6.
    for (; i < static_cast<int32_t>(dir->resourceCount) && dir->resources[i]->name == record->name; ++i)
        if (dir->resources[i] == record) return i;
    return -1;
}

// The handler's answer is ignored here because the slot is about to be reused or destroyed;
// Service, which can wait, tries again after a refusal.
void Slot_UnloadResource(ZQASYNCCONTEXT* c, RESOURCE_RECORD* record)
{
    ZQRESOURCEHANDLER* h = Context_FindHandler(c, record->type);
    RESOURCE_SLOT_SCOPE slots(c->directory);
    if (h != nullptr) h->Unload(record, c->directory);
}

// Counted in 64 bits: a size near 4 GiB rounded up to a large alignment must not wrap into a
// stride smaller than the size, which the reads (limited by the size) would then overrun.
uint64_t Block_SlotStride64(const RESOURCE_BLOCK_ENTRY* block)
{
    // Alignments below 16 count as 16. A size of 100 with alignment 32 gives (100 + 31) / 32 * 32
    // = 128; with alignment 4 it gives 112.
    const uint64_t a = block->alignment > 16 ? block->alignment : 16;
    return (uint64_t(block->size) + a - 1u) / a * a;
}
uint32_t Block_SlotStride(const RESOURCE_BLOCK_ENTRY* block)
{
    // Fits because Load refuses a block whose strides for all slots, at least one, exceed
    // 0xFFFFFFF0 bytes together.
    return static_cast<uint32_t>(Block_SlotStride64(block));
}

}  // namespace

void ZQASYNCCONTEXT::UPDATE::Update()
{
    if (context != nullptr) context->Service();
}

ZQASYNCCONTEXT::ZQASYNCCONTEXT()
    : slotCount(0),
      worker(nullptr),
      slots{&slots, &slots},
      slotArray(nullptr),
      updateRegistered(0),
      workBuffer(nullptr),
      workBufferSize(0)
{
    update.context = this;
}

ZQASYNCCONTEXT::~ZQASYNCCONTEXT()
{
    Unload();
}

int32_t ZQASYNCCONTEXT::Load(const char16_t* path, NAME_HASH packageHash, ZQRESOURCEALLOCATOR* overrideAlloc,
                             ZQRESOURCEALLOCATOR* defaultAlloc, ZQRESOURCEHANDLER* overrideHand,
                             ZQRESOURCEHANDLER* defaultHand, void* work, uint32_t workSize, const char16_t* file,
                             int32_t line)
{
    if (overrideAllocators != nullptr || defaultAllocators != nullptr || overrideHandlers != nullptr ||
        defaultHandlers != nullptr || directory != nullptr || slotArray != nullptr || workBuffer != nullptr ||
        updateRegistered) {
        errorText = "Context is already loaded";
        return 0;
    }
    if (slotCount < 1) {
        errorText = "Async context has no slots";
        return 0;
    }
    if (work == nullptr || workSize < RESOURCE_WORK_BUFFER_MIN) {
        errorText = "Async context needs a work buffer";
        return 0;
    }
    Context_BeginLoad(this, packageHash, overrideAlloc, defaultAlloc, overrideHand, defaultHand);
    workBuffer = work;
    workBufferSize = workSize;
    if (!Context_ReadDirectory(this, path, DIRECTORY_ASYNC, file, line)) return Context_FailLoad(this, errorText);
    RESOURCE_DIRECTORY* dir = directory;
    const uint32_t blockCount = dir->blockCount;

    for (uint32_t i = 0; i < blockCount; ++i) {
        RESOURCE_BLOCK_ENTRY* block = &dir->blocks[i];
        ZQRESOURCEALLOCATOR* a = Context_FindAllocator(this, block->allocationClass);
        if (a == nullptr) return Context_FailLoad(this, "No allocator for a block's allocation class");
        // One allocation serves all slots, slot k starting at k strides: three slots with a stride
        // of 128 take 384 bytes and start at 0, 128 and 256.
        const uint64_t bytes = Block_SlotStride64(block) * slotCount;
        if (bytes > 0xFFFFFFF0u) return Context_FailLoad(this, "Block slots are too large");
        const uint32_t alignment = block->alignment > 16 ? block->alignment : 16;
        block->address = static_cast<uint8_t*>(a->Alloc(static_cast<uint32_t>(bytes), alignment, file, line));
        if (block->address == nullptr) return Context_FailLoad(this, "Out of memory for a block");
    }

    ZQRESOURCEALLOCATOR* contextData = Context_FindAllocator(this, RESOURCE_CLASS_CONTEXT_DATA);
    const uint64_t arrayBytes = uint64_t(slotCount) * sizeof(ASYNC_SLOT) + uint64_t(slotCount) * blockCount * 4u;
    if (arrayBytes > 0x10000000u) return Context_FailLoad(this, "Too many slots");
    void* memory = contextData->Alloc(static_cast<uint32_t>(arrayBytes), 8, file, line);
    if (memory == nullptr) return Context_FailLoad(this, "Out of memory for the slots");
    slotArray = static_cast<ASYNC_SLOT*>(memory);
    uint32_t* offsets = reinterpret_cast<uint32_t*>(slotArray + slotCount);
    for (uint32_t k = 0; k < slotCount; ++k) {
        ASYNC_SLOT* s = new (&slotArray[k]) ASYNC_SLOT;
        s->previous = s;
        s->next = s;
        s->bound = s->wanted = s->readDone = s->pendingUnload = nullptr;
        s->callback = nullptr;
        s->user = 0;
        s->offsets = offsets + k * blockCount;
        for (uint32_t i = 0; i < blockCount; ++i) s->offsets[i] = k * Block_SlotStride(&dir->blocks[i]);
        s->priority = 0;
        s->blockClass = 0;
        s->readResult = 0;
        s->request.context = this;
        s->request.slot = s;
        List_PushFront<ASYNC_SLOT_LINKS>(&slots, s);
    }
    // Serviced by the engine update even without a worker (its reads then run inline).
    Lib_RegisterUpdateFunction(&update, 0);
    updateRegistered = 1;
    // The directory is in memory by now; Execute opens the data file when it first has something
    // to read.
    if (!FileHandle_Close(&fileHandle)) return Context_FailLoad(this, "Archive cannot be closed");
    return 1;
}

int32_t ZQASYNCCONTEXT::Unload()
{
    // A parent's loop over its children, further down, ends only because each child takes itself
    // off the list here.
    Context_Unlink(this);
    if (updateRegistered) {
        Update_Unregister(&update);
        updateRegistered = 0;
    }
    while (!List_IsEmpty(&children)) Context_FromNode(children.next)->Unload();
    if (slotArray != nullptr) {
        for (uint32_t k = 0; k < slotCount; ++k) {
            // The requests of all slots are cancelled before the next loop destroys the first
            // slot, since Execute writes into slots and blocks.
            if (worker != nullptr && worker->started) AsyncThread_CancelRequest(worker, &slotArray[k].request, 1);
        }
        for (uint32_t k = 0; k < slotCount; ++k) {
            ASYNC_SLOT* s = &slotArray[k];
            List_Unlink<ASYNC_SLOT_LINKS>(s);
            // An evicted resource whose unload is still due is unloaded too.
            if (s->pendingUnload != nullptr) Slot_UnloadResource(this, s->pendingUnload);
            if (s->bound != nullptr) Slot_UnloadResource(this, s->bound);
            s->~ASYNC_SLOT();
        }
        ZQRESOURCEALLOCATOR* contextData = Context_FindAllocator(this, RESOURCE_CLASS_CONTEXT_DATA);
        if (contextData != nullptr) contextData->Free(slotArray);
        slotArray = nullptr;
    }
    slots.previous = slots.next = &slots;
    if (directory != nullptr) {
        Context_FreeBlocks(this);
        Context_FreeDirectory(this, DIRECTORY_ASYNC);
        directory = nullptr;
    }
    // The handlers and allocators were needed to unload the slots and free their array, so the
    // tables go only now.
    Context_DropTables(this);
    workBuffer = nullptr;
    workBufferSize = 0;
    Context_CloseFile(this);
    return 1;
}

// A hit in bound or wanted also moves the slot to the back of the list, which leaves the least
// recently used one at the front for Request. Returning at once keeps the walk from continuing at
// a relinked node.
int32_t ZQASYNCCONTEXT::GetState(RESOURCE_RECORD* record)
{
    for (ASYNC_SLOT_LINKS* n = slots.next; n != &slots; n = n->next) {
        ASYNC_SLOT* s = Slot_FromLinks(n);
        if (s->bound == record) {
            List_PushBack<ASYNC_SLOT_LINKS>(&slots, s);
            return ASYNC_STATE_BOUND;
        }
        // A record whose unload is due must not be requested again yet: Request would point its
        // offsets to another slot before the handler's Unload has seen the old ones.
        if (s->pendingUnload == record) return ASYNC_STATE_ON_ITS_WAY;
        if (s->wanted == record) {
            List_PushBack<ASYNC_SLOT_LINKS>(&slots, s);
            return ASYNC_STATE_ON_ITS_WAY;
        }
        // A read whose result is no longer wanted still takes its destination from the record's
        // offsets, so they must not be rewritten until the read is handed back.
        if (!s->request.finished && s->request.record == record) return ASYNC_STATE_ON_ITS_WAY;
    }
    return ASYNC_STATE_ABSENT;
}

void* ZQASYNCCONTEXT::Lookup(RESOURCE_RECORD* record, NAME_HASH blockClass, int32_t priority,
                             RESOURCE_CALLBACK callback, uintptr_t user)
{
    if (directory == nullptr || slotArray == nullptr) return nullptr;
    switch (GetState(record)) {
    case ASYNC_STATE_BOUND: {
        void* address = Resource_FindBlock(directory, record, blockClass);
        if (address != nullptr && callback != nullptr) callback(address, this, blockClass, record, user);
        return address;
    }
    // Nothing is stored in this case, the callback included, so the caller has to look the
    // resource up again.
    case ASYNC_STATE_ON_ITS_WAY:
        return nullptr;
    default:
        Request(record, priority, blockClass, callback, user);
        return nullptr;
    }
}

void ZQASYNCCONTEXT::Request(RESOURCE_RECORD* record, int32_t priority, NAME_HASH blockClass,
                             RESOURCE_CALLBACK callback, uintptr_t user)
{
    if (slotArray == nullptr || List_IsEmpty(&slots)) return;
    ASYNC_SLOT* s = Slot_FromLinks(slots.next);
    List_PushBack<ASYNC_SLOT_LINKS>(&slots, s);
    // The evicted resource is only marked; Service runs its unload and starts no read into this
    // slot before that is done.
    if (s->bound != nullptr) {
        // One eviction may still wait for its unload: do it now rather than lose it.
        if (s->pendingUnload != nullptr) Slot_UnloadResource(this, s->pendingUnload);
        s->pendingUnload = s->bound;
        s->bound = nullptr;
    }
    // A request replaced before it was bound is told so through a null address. The callback is
    // cleared first so that it is not called twice if it comes back into this context.
    if (s->wanted != nullptr && s->callback != nullptr) {
        RESOURCE_CALLBACK superseded = s->callback;
        s->callback = nullptr;
        ASYNC_SLOT* const array = slotArray;
        superseded(nullptr, this, s->blockClass, s->wanted, s->user);
        // The callback may have unloaded this context, and the slot with it.
        if (slotArray != array) return;
    }
    uint32_t* offsets = Record_Offsets(record);
    const uint32_t count = record->blockCount < directory->blockCount ? record->blockCount : directory->blockCount;
    for (uint32_t i = 0; i < count; ++i) {
        // The record now describes this slot: with a stride of 128, slot 2 sets the offset to 256.
        // RESOURCE_NO_DATA stays, since Execute skips such blocks.
        if (offsets[i] != RESOURCE_NO_DATA) offsets[i] = s->offsets[i];
    }
    s->priority = priority;
    s->wanted = record;
    s->blockClass = blockClass;
    s->callback = callback;
    s->user = user;
}

void ZQASYNCCONTEXT::Service()
{
    if (slotArray == nullptr) return;
    RESOURCE_DIRECTORY* dir = directory;
    for (uint32_t k = 0; k < slotCount; ++k) {
        ASYNC_SLOT* s = &slotArray[k];
        if (s->pendingUnload == nullptr) continue;
        ZQRESOURCEHANDLER* h = Context_FindHandler(this, s->pendingUnload->type);
        RESOURCE_SLOT_SCOPE slots(dir);
        // A handler may refuse with 0; the record then stays pending and is tried again on the
        // next update. A type without a handler counts as unloaded.
        if (h == nullptr || h->Unload(s->pendingUnload, dir)) s->pendingUnload = nullptr;
    }
    for (uint32_t k = 0; k < slotCount; ++k) {
        ASYNC_SLOT* s = &slotArray[k];
        // The worker's fields are read only once it has handed the request back.
        if (s->request.finished || s->request.idle.load() == 0 || s->readDone == nullptr) continue;
        RESOURCE_RECORD* done = s->readDone;
        // Request may have given the slot to another record during the read. Only a result that is
        // still wanted is bound; otherwise the request is just released after this branch, and the
        // selection below can start the newer one.
        if (done == s->wanted) {
            ZQRESOURCEHANDLER* h = Context_FindHandler(this, done->type);
            bool bound = false;
            {
                RESOURCE_SLOT_SCOPE slots(dir);
                bound = s->readResult && h != nullptr && h->Load(done, dir) != 0;
            }
            s->bound = bound ? done : nullptr;
            RESOURCE_CALLBACK callback = s->callback;
            const uintptr_t user = s->user;
            // The slot is brought to its final state before the callback runs, because the
            // callback may call Lookup or Request and change this very slot.
            s->callback = nullptr;
            s->wanted = nullptr;
            s->request.finished = 1;
            s->readDone = nullptr;
            if (callback != nullptr) {
                ASYNC_SLOT* const array = slotArray;
                callback(bound ? Resource_FindBlock(dir, done, s->blockClass) : nullptr, this, s->blockClass, done,
                         user);
                // A callback that unloaded this context took the slots with it.
                if (slotArray != array || directory != dir) return;
            }
            continue;
        }
        s->request.finished = 1;
        s->readDone = nullptr;
    }
    for (;;) {
        ASYNC_SLOT* best = nullptr;
        bool lowerSeen = false;
        for (ASYNC_SLOT_LINKS* n = slots.next; n != &slots; n = n->next) {
            ASYNC_SLOT* s = Slot_FromLinks(n);
            // A slot whose evicted resource still awaits its unload is not overwritten.
            if (!s->request.finished || s->wanted == nullptr || s->pendingUnload != nullptr) continue;
            if (worker != nullptr && s->request.idle.load() == 0) continue;
            // On equal priority the later node wins, the one most recently used: 3, 5, 5 in list
            // order picks the last.
            if (best == nullptr || s->priority >= best->priority) {
                best = s;
            } else {
                lowerSeen = true;
            }
        }
        if (best == nullptr) break;
        // The request is filled in completely before it is submitted, as the worker may start
        // Execute at once.
        best->readDone = nullptr;
        best->request.record = best->wanted;
        best->request.finished = 0;
        if (worker != nullptr && AsyncThread_Submit(worker, &best->request) != ASYNC_INVALID_ID) {
            // queued
        } else {
            // Without a worker, or when it does not accept the request, the read runs on the
            // calling thread. The nested Service hands over the result and goes on with the slots
            // still waiting, so this call returns.
            best->request.Execute();
            Service();
            return;
        }
        if (!lowerSeen) break;
    }
}

void ZQASYNCCONTEXT_ASYNCTHREADREQUEST::Execute()
{
    ZQASYNCCONTEXT* c = context;
    RESOURCE_RECORD* r = record;
    RESOURCE_DIRECTORY* dir = c->directory;
    ASYNCCONTEXT_DIRECTORY* adir = reinterpret_cast<ASYNCCONTEXT_DIRECTORY*>(dir);
    uint32_t ok = 1;
    const int32_t index = Directory_IndexOf(dir, r);
    ASYNC_STREAM_ENTRY* entries = index >= 0 ? adir->streams[index] : nullptr;
    uint32_t* offsets = Record_Offsets(r);
    const uint32_t count = r->blockCount < dir->blockCount ? r->blockCount : dir->blockCount;
    for (uint32_t i = 0; ok && entries != nullptr && i < count; ++i) {
        const ASYNC_STREAM_ENTRY& e = entries[i];
        if (e.storedSize == 0 || offsets[i] == RESOURCE_NO_DATA) continue;
        RESOURCE_BLOCK_ENTRY* block = &dir->blocks[i];
        // Request put this offset into the record; it leads to the slot's own copy of the block.
        uint8_t* destination = block->address + offsets[i];
        if (c->fileHandle.mode == FILE_MODE_CLOSED && !File_OpenForRead(&c->fileHandle, adir->dataPath)) {
            ok = 0;
            break;
        }
        if (!FileHandle_ReadAndDecompress(&c->fileHandle, destination, e.fileOffset, e.storedSize, block->size,
                                          c->workBuffer, c->workBufferSize))
            ok = 0;
    }
    slot->readResult = ok;
    // Names the record that was read, which Service compares with wanted. A failed read is
    // reported the same way, with readResult 0.
    slot->readDone = r;
}
