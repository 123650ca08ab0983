// The heap interface's default operations, iteration brackets and the global entry points.
#include "core/heap.h"

#include "core/gameheap.h"
#include "core/heap_local.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "host/os/os.h"

// Supplies the behaviour a heap kind inherits when it does not override an operation, and routes
// the global allocation calls to the game heap. Optional operations and queries answer 0 or null
// here, while the settings are stored values for a kind's own Alloc to read. HEAP_ITERATION
// forwards to its heap with one iterator record, which FirstBlock must fill before the getters
// mean anything. Mem_Alloc goes to the game heap, but Mem_FreeWith may have to learn from the
// block's header which heap owns it, and then frees it through that heap's front heap when there
// is one.
ZQHEAPINTERFACE::ZQHEAPINTERFACE(uint32_t id, uint32_t alignment)
    : heapId(id),
      frontHeap(nullptr),
      breakOnFailure(0),
      defaultAlignment(alignment),
      defaultMode(HEAP_MODE_FAST),
      outOfMemoryHandler(nullptr) {}

ZQHEAPINTERFACE::~ZQHEAPINTERFACE() = default;

// Called by a heap's Alloc once it has no block to give. The handler names another heap and the
// request is repeated there with the same arguments. That heap may run its own handler in turn, so
// handlers must not lead back to a heap already tried.
void* ZQHEAPINTERFACE::AllocFailed(uint32_t size, uint32_t alignment, uint32_t mode,
                                   const char16_t* file, int32_t line) {
    if (outOfMemoryHandler) {
        ZQHEAPINTERFACE* other = outOfMemoryHandler(this, size, alignment, mode, file, line);
        // A handler that returns this heap counts as no answer, because calling Alloc here again
        // could fail the same way and recurse without end.
        if (other && other != this) {
            void* block = other->Alloc(size, alignment, mode, file, line);
            if (block) return block;
        }
    }
    // Reached when no handler helped, so a request that the other heap satisfied does not stop in
    // the debugger.
    if (breakOnFailure) Os_DebugBreak();
    return nullptr;
}

void* ZQHEAPINTERFACE::Realloc(void*, uint32_t, uint32_t, uint32_t, const char16_t*, int32_t) {
    return nullptr;
}
void* ZQHEAPINTERFACE::ResizeAt(void*, void*, uint32_t, const char16_t*, int32_t) {
    return nullptr;
}
int32_t ZQHEAPINTERFACE::SplitAllocation(void*, void*, uint32_t, void*, uint32_t,
                                         const char16_t*, int32_t) {
    return 0;
}
// ZQHEAP2::Check also returns 0 for a damaged heap, so a 0 from a kind without its own Check says
// nothing about its state.
int32_t ZQHEAPINTERFACE::Check() { return 0; }
uint32_t ZQHEAPINTERFACE::GetAllocatedCount() { return 0; }
uint32_t ZQHEAPINTERFACE::GetAllocatedBytes() { return 0; }
uint32_t ZQHEAPINTERFACE::GetFreeCount() { return 0; }
uint32_t ZQHEAPINTERFACE::GetFreeBytes() { return 0; }
uint32_t ZQHEAPINTERFACE::GetAvailableCount() { return 0; }
uint32_t ZQHEAPINTERFACE::GetLargestFree(uint32_t) { return 0; }
uint32_t ZQHEAPINTERFACE::GetPeakAllocatedBytes() { return 0; }
uint32_t ZQHEAPINTERFACE::GetSize(HEAP_ITERATOR*) { return 0; }
uint32_t ZQHEAPINTERFACE::GetSize(void*) { return 0; }
uint32_t ZQHEAPINTERFACE::GetAlignment(HEAP_ITERATOR*) { return 0; }
uint32_t ZQHEAPINTERFACE::GetAlignment(void*) { return 0; }
uint32_t ZQHEAPINTERFACE::GetMode(HEAP_ITERATOR*) { return 0; }
uint32_t ZQHEAPINTERFACE::GetMode(void*) { return 0; }
const char16_t* ZQHEAPINTERFACE::GetFile(HEAP_ITERATOR*) { return nullptr; }
const char16_t* ZQHEAPINTERFACE::GetFile(void*) { return nullptr; }
int32_t ZQHEAPINTERFACE::GetLine(HEAP_ITERATOR*) { return 0; }
int32_t ZQHEAPINTERFACE::GetLine(void*) { return 0; }
int32_t ZQHEAPINTERFACE::IsFree(HEAP_ITERATOR*) { return 0; }
int32_t ZQHEAPINTERFACE::IsFree(void*) { return 0; }
int32_t ZQHEAPINTERFACE::IsValidBlock(void*) { return 0; }
int32_t ZQHEAPINTERFACE::Contains(const void*) { return 0; }
int32_t ZQHEAPINTERFACE::AddRegion(void*, uint32_t, const char16_t*, int32_t) { return 0; }
int32_t ZQHEAPINTERFACE::RemoveRegion(void*) { return 0; }
void* ZQHEAPINTERFACE::FirstBlock(HEAP_ITERATOR*) { return nullptr; }
void* ZQHEAPINTERFACE::NextBlock(HEAP_ITERATOR*) { return nullptr; }
// ZQHEAP2 keeps these two empty brackets: its walk needs nothing beyond the iterator record.
void ZQHEAPINTERFACE::BeginIteration(HEAP_ITERATOR*) {}
void ZQHEAPINTERFACE::EndIteration(HEAP_ITERATOR*) {}
uint32_t ZQHEAPINTERFACE::GetBreakOnFailure() { return breakOnFailure; }
uint32_t ZQHEAPINTERFACE::GetDefaultAlignment() { return defaultAlignment; }
uint32_t ZQHEAPINTERFACE::GetDefaultMode() { return defaultMode; }
HEAP_OUT_OF_MEMORY_HANDLER ZQHEAPINTERFACE::GetOutOfMemoryHandler() {
    return outOfMemoryHandler;
}
void ZQHEAPINTERFACE::SetBreakOnFailure(uint32_t value) { breakOnFailure = value; }
void ZQHEAPINTERFACE::SetDefaultAlignment(uint32_t alignment) { defaultAlignment = alignment; }
// HEAP_MODE_DEFAULT means "use this setting", so storing it would refer to itself. Values from 4
// up become HEAP_MODE_FAST: 3 stays 3, 4 and 7 become 0.
void ZQHEAPINTERFACE::SetDefaultMode(uint32_t mode) {
    defaultMode = mode >= HEAP_MODE_DEFAULT ? HEAP_MODE_FAST : mode;
}
void ZQHEAPINTERFACE::SetOutOfMemoryHandler(HEAP_OUT_OF_MEMORY_HANDLER handler) {
    outOfMemoryHandler = handler;
}

// The record starts zeroed, so NextBlock before FirstBlock finds a null block. The heap pointer is
// used without a test and must stay valid until the destructor has run.
HEAP_ITERATION::HEAP_ITERATION(ZQHEAPINTERFACE* h) : heap(h), iterator{} {
    heap->BeginIteration(&iterator);
}
HEAP_ITERATION::~HEAP_ITERATION() { heap->EndIteration(&iterator); }
void* HEAP_ITERATION::FirstBlock() { return heap->FirstBlock(&iterator); }
void* HEAP_ITERATION::NextBlock() { return heap->NextBlock(&iterator); }
// This getter and the ones below describe the block that the last FirstBlock or NextBlock
// returned; they need that result to have been non-null.
uint32_t HEAP_ITERATION::GetSize() { return heap->GetSize(&iterator); }
uint32_t HEAP_ITERATION::GetAlignment() { return heap->GetAlignment(&iterator); }
uint32_t HEAP_ITERATION::GetMode() { return heap->GetMode(&iterator); }
const char16_t* HEAP_ITERATION::GetFile() { return heap->GetFile(&iterator); }
int32_t HEAP_ITERATION::GetLine() { return heap->GetLine(&iterator); }
int32_t HEAP_ITERATION::IsFree() { return heap->IsFree(&iterator); }

void Heap_ReportFault(const char16_t* message, int32_t line, const char16_t* file,
                      const char16_t* function) {
    Lib_ReportAssert(message, static_cast<uint32_t>(line), file, function);
}

// ---------------------------------------------------------------------------------------------
// Global entry points

void* Mem_Alloc(uint32_t size, uint32_t alignment, const char16_t* file, int32_t line) {
    // Without a game heap the request yields null and no out-of-memory handler runs, since
    // handlers belong to a heap.
    ZQHEAPINTERFACE* heap = Main_GetGameHeap();
    if (!heap) return nullptr;
    return heap->Alloc(size, alignment, HEAP_MODE_DEFAULT, file, line);
}

void* Mem_AllocFrom(uint32_t size, ZQHEAPINTERFACE* heap, uint32_t alignment, uint32_t mode,
                    const char16_t* file, int32_t line) {
    return heap->Alloc(size, alignment, mode, file, line);
}

void Mem_Free(void* block) { Mem_FreeWith(block, nullptr, 0); }

void Mem_FreeWith(void* block, const char16_t* file, int32_t line) {
    // A null block is ignored before any heap is looked up.
    if (!block) return;
    ZQHEAPINTERFACE* game = Main_FindGameHeap();
    if (!game) return;
    ZQHEAPINTERFACE* inner = game;
    // The cast to ZQMUTEXHEAP rests on the heapId just compared. The block layout is that of the
    // wrapped heap, so the wrapper has to be taken off before guardSize can be read.
    if (game->heapId == HEAP_ID_MUTEX) inner = static_cast<ZQMUTEXHEAP*>(game)->innerHeap;
    // The header arithmetic below holds for ZQHEAP2 blocks, so a game heap of another kind gets
    // the block as it is.
    if (!inner || inner->heapId != HEAP_ID_HEAP2) {
        game->Free(block, file, line);
        return;
    }
    const uint32_t guard = static_cast<ZQHEAP2*>(inner)->guardSize;
    // A block of the game heap is checked by the game heap itself; any other block names its
    // heap in its header.
    ZQHEAP2* owner = static_cast<ZQHEAP2*>(inner);
    if (!game->Contains(block)) {
        const uintptr_t a = reinterpret_cast<uintptr_t>(block);
        if (a & 15) {
            HEAP_FAULT(u"free of an address that is no heap block", u"Mem_FreeWith");
            return;
        }
        // The header lies 32 bytes plus one guard before the data: with guard 0, data at 0x5040
        // has its header at 0x5020. The game heap's guard size is used, which is why an owner with
        // a different guard size is turned down below.
        const HEAP_BLOCK* b = reinterpret_cast<const HEAP_BLOCK*>(a - HEAP_BLOCK_HEADER_SIZE - guard);
        const HEAP_REGION* r = b->region;
        // The order matters: a pointer is tested for null and for 4-byte alignment before it is
        // followed, first the region, then its heap, then that heap's id and guard size.
        if (!r || (reinterpret_cast<uintptr_t>(r) & 3) || !r->heap ||
            (reinterpret_cast<uintptr_t>(r->heap) & 3) || r->heap->heapId != HEAP_ID_HEAP2 ||
            r->heap->guardSize != guard) {
            HEAP_FAULT(u"free of an address that is no block of a general heap",
                       u"Mem_FreeWith");
            return;
        }
        owner = r->heap;
    }
    if (!file) {
        // The block's own record names the caller that allocated it.
        const HEAP_BLOCK* b = reinterpret_cast<const HEAP_BLOCK*>(
            reinterpret_cast<uintptr_t>(block) - HEAP_BLOCK_HEADER_SIZE - guard);
        // Read before the free, which overwrites these header fields with the values passed to it.
        file = b->file;
        line = static_cast<int32_t>(b->flags & HEAP_BLOCK_LINE_MASK);
    }
    // A wrapped heap is entered through its wrapper, because calling the owner directly would
    // bypass whatever the wrapper does around a free.
    ZQHEAPINTERFACE* via = owner->frontHeap ? owner->frontHeap : owner;
    via->Free(block, file, line);
}
