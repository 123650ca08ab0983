// ZQMUTEXHEAP and ZQHEAP2_THREADSAFE.
#include "core/heapmutex.h"

#include <new>

namespace {

// Holds a wrapper's lock for one forwarded operation.
class HELD {
public:
    // A null lock is accepted: the operation is then forwarded without serialisation.
    explicit HELD(THREAD_LOCK* lock) : lock_(lock) {
        if (lock_) Lock_Enter(lock_);
    }
    ~HELD() {
        if (lock_) Lock_Leave(lock_);
    }
    // A copy would leave the lock a second time when it is destroyed.
    HELD(const HELD&) = delete;
    HELD& operator=(const HELD&) = delete;

private:
    THREAD_LOCK* lock_;
};

}  // namespace

ZQMUTEXHEAP::ZQMUTEXHEAP() : ZQHEAPINTERFACE(HEAP_ID_MUTEX), owns(0), lock(nullptr),
                             innerHeap(nullptr) {
    frontHeap = this;
}

// Detaching twice is harmless, because the first call nulls the fields the second one tests.
// ZQHEAP2_THREADSAFE relies on this: its own destructor detaches before this one runs.
ZQMUTEXHEAP::~ZQMUTEXHEAP() { MutexHeap_Detach(this); }

ZQMUTEXHEAP* MutexHeap_Construct(void* memory) { return new (memory) ZQMUTEXHEAP(); }

void MutexHeap_Attach(ZQMUTEXHEAP* wrapper, THREAD_LOCK* lock, ZQHEAPINTERFACE* inner,
                      uint32_t owns) {
    wrapper->owns = owns;
    wrapper->lock = lock;
    wrapper->innerHeap = inner;
    // With no inner heap the wrapper keeps its lock, but the forwarded operations return their
    // fallback values until a heap is attached.
    if (!inner) return;
    // The wrapper's setters also write through to the inner heap, so innerHeap must be assigned
    // first. Here they hand the inner heap its own values back and leave the wrapper with matching
    // copies, which its getters return once it is detached.
    wrapper->SetDefaultAlignment(inner->GetDefaultAlignment());
    wrapper->SetDefaultMode(inner->GetDefaultMode());
    inner->frontHeap = wrapper;
}

void MutexHeap_Detach(ZQMUTEXHEAP* wrapper) {
    ZQHEAPINTERFACE* inner = wrapper->innerHeap;
    // The link back to the wrapper is cut while the inner heap still exists; after the delete
    // below there would be nothing valid to write to.
    if (inner) inner->frontHeap = nullptr;
    if (wrapper->owns) {
        delete inner;
        if (wrapper->lock) {
            Lock_Destroy(wrapper->lock);
            delete wrapper->lock;
        }
    }
    wrapper->owns = 0;
    wrapper->lock = nullptr;
    wrapper->innerHeap = nullptr;
}

void* ZQMUTEXHEAP::Alloc(uint32_t size, uint32_t alignment, uint32_t mode, const char16_t* file,
                         int32_t line) {
    // The test comes before the lock is taken, so a detached wrapper returns at once. With an
    // inner heap, the result is computed before the destructor of held releases the lock.
    if (!innerHeap) return nullptr;
    HELD held(lock);
    return innerHeap->Alloc(size, alignment, mode, file, line);
}
void* ZQMUTEXHEAP::Realloc(void* block, uint32_t size, uint32_t alignment, uint32_t mode,
                           const char16_t* file, int32_t line) {
    if (!innerHeap) return nullptr;
    HELD held(lock);
    return innerHeap->Realloc(block, size, alignment, mode, file, line);
}
void ZQMUTEXHEAP::Free(void* block, const char16_t* file, int32_t line) {
    if (!innerHeap) return;
    HELD held(lock);
    innerHeap->Free(block, file, line);
}
void* ZQMUTEXHEAP::ResizeAt(void* block, void* newStart, uint32_t size, const char16_t* file,
                            int32_t line) {
    if (!innerHeap) return nullptr;
    HELD held(lock);
    return innerHeap->ResizeAt(block, newStart, size, file, line);
}
int32_t ZQMUTEXHEAP::SplitAllocation(void* block, void* first, uint32_t firstSize,
                                     void* second, uint32_t secondSize, const char16_t* file,
                                     int32_t line) {
    if (!innerHeap) return 0;
    HELD held(lock);
    return innerHeap->SplitAllocation(block, first, firstSize, second, secondSize, file, line);
}

// Defines one forwarding method that holds the lock for the whole inner call. The last argument is
// the result when no inner heap is attached, and for a pointer result it is nullptr.
#define HEAP_FORWARD_LOCKED(type, name, params, args, none) \
    type ZQMUTEXHEAP::name params {                         \
        if (!innerHeap) return none;                        \
        HELD held(lock);                                    \
        return innerHeap->name args;                        \
    }
// The same forwarding without the lock. For the settings getters at the end of the list, the
// fallback is the wrapper's own field, so a detached wrapper still reports the last value set
// through it.
#define HEAP_FORWARD(type, name, params, args, none) \
    type ZQMUTEXHEAP::name params {                  \
        if (!innerHeap) return none;                 \
        return innerHeap->name args;                 \
    }

HEAP_FORWARD_LOCKED(int32_t, Check, (), (), 0)
HEAP_FORWARD_LOCKED(uint32_t, GetAllocatedCount, (), (), 0)
HEAP_FORWARD_LOCKED(uint32_t, GetAllocatedBytes, (), (), 0)
HEAP_FORWARD_LOCKED(uint32_t, GetFreeCount, (), (), 0)
HEAP_FORWARD_LOCKED(uint32_t, GetFreeBytes, (), (), 0)
HEAP_FORWARD_LOCKED(uint32_t, GetAvailableCount, (), (), 0)
HEAP_FORWARD_LOCKED(uint32_t, GetLargestFree, (uint32_t alignment), (alignment), 0)
HEAP_FORWARD_LOCKED(uint32_t, GetPeakAllocatedBytes, (), (), 0)
HEAP_FORWARD_LOCKED(uint32_t, GetSize, (void* block), (block), 0)
HEAP_FORWARD_LOCKED(uint32_t, GetMode, (void* block), (block), 0)
HEAP_FORWARD_LOCKED(const char16_t*, GetFile, (void* block), (block), nullptr)
HEAP_FORWARD_LOCKED(int32_t, GetLine, (void* block), (block), 0)
HEAP_FORWARD_LOCKED(int32_t, IsFree, (void* block), (block), 0)
HEAP_FORWARD_LOCKED(int32_t, IsValidBlock, (void* block), (block), 0)
HEAP_FORWARD_LOCKED(int32_t, Contains, (const void* address), (address), 0)
HEAP_FORWARD_LOCKED(int32_t, AddRegion,
                    (void* memory, uint32_t size, const char16_t* file, int32_t line),
                    (memory, size, file, line), 0)
HEAP_FORWARD_LOCKED(int32_t, RemoveRegion, (void* memory), (memory), 0)

// Iterator forms run between BeginIteration and EndIteration, which hold the lock.
HEAP_FORWARD(uint32_t, GetSize, (HEAP_ITERATOR * it), (it), 0)
HEAP_FORWARD(uint32_t, GetMode, (HEAP_ITERATOR * it), (it), 0)
HEAP_FORWARD(const char16_t*, GetFile, (HEAP_ITERATOR * it), (it), nullptr)
HEAP_FORWARD(int32_t, GetLine, (HEAP_ITERATOR * it), (it), 0)
HEAP_FORWARD(int32_t, IsFree, (HEAP_ITERATOR * it), (it), 0)
HEAP_FORWARD(void*, FirstBlock, (HEAP_ITERATOR * it), (it), nullptr)
HEAP_FORWARD(void*, NextBlock, (HEAP_ITERATOR * it), (it), nullptr)
HEAP_FORWARD(uint32_t, GetBreakOnFailure, (), (), breakOnFailure)
HEAP_FORWARD(uint32_t, GetDefaultAlignment, (), (), defaultAlignment)
HEAP_FORWARD(uint32_t, GetDefaultMode, (), (), defaultMode)
HEAP_FORWARD(HEAP_OUT_OF_MEMORY_HANDLER, GetOutOfMemoryHandler, (), (), outOfMemoryHandler)

uint32_t ZQMUTEXHEAP::GetAlignment(HEAP_ITERATOR*) { return 0; }
uint32_t ZQMUTEXHEAP::GetAlignment(void*) { return 0; }

// The lock is entered by hand, not through HELD, because it has to outlive this function. Each
// call therefore needs a matching EndIteration, even when the walk stops early; otherwise other
// threads stay blocked.
void ZQMUTEXHEAP::BeginIteration(HEAP_ITERATOR* it) {
    if (lock) Lock_Enter(lock);
    if (innerHeap) innerHeap->BeginIteration(it);
}
void ZQMUTEXHEAP::EndIteration(HEAP_ITERATOR* it) {
    // The inner heap finishes its iteration while the lock is still held, in the reverse order of
    // BeginIteration.
    if (innerHeap) innerHeap->EndIteration(it);
    if (lock) Lock_Leave(lock);
}

// This setter and the three below store the value in the base class first, then pass it on, so the
// wrapper's copy and the inner heap's setting stay in step. They don't take the lock.
void ZQMUTEXHEAP::SetBreakOnFailure(uint32_t value) {
    ZQHEAPINTERFACE::SetBreakOnFailure(value);
    if (innerHeap) innerHeap->SetBreakOnFailure(value);
}
void ZQMUTEXHEAP::SetDefaultAlignment(uint32_t alignment) {
    ZQHEAPINTERFACE::SetDefaultAlignment(alignment);
    if (innerHeap) innerHeap->SetDefaultAlignment(alignment);
}
void ZQMUTEXHEAP::SetDefaultMode(uint32_t mode) {
    ZQHEAPINTERFACE::SetDefaultMode(mode);
    if (innerHeap) innerHeap->SetDefaultMode(mode);
}
void ZQMUTEXHEAP::SetOutOfMemoryHandler(HEAP_OUT_OF_MEMORY_HANDLER handler) {
    ZQHEAPINTERFACE::SetOutOfMemoryHandler(handler);
    if (innerHeap) innerHeap->SetOutOfMemoryHandler(handler);
}

ZQHEAP2_THREADSAFE::ZQHEAP2_THREADSAFE() : embeddedLock{}, embeddedHeap() {}

ZQHEAP2_THREADSAFE::~ZQHEAP2_THREADSAFE() {
    // The detach has to happen here, not only in the base destructor: members are destroyed before
    // the base, so by then the embedded heap whose frontHeap is cleared would be gone. Since owns
    // is 0, the detach deletes neither member, and the lock is destroyed only after the wrapper
    // has let go of it.
    MutexHeap_Detach(this);
    Lock_Destroy(&embeddedLock);
    // The embedded heap's own destructor releases its blocks and grown regions.
}

void Heap2ThreadSafe_Init(ZQHEAP2_THREADSAFE* wrapper, uint32_t guardSize,
                          ZQHEAPINTERFACE* parent, uint32_t spare, const char16_t* name) {
    // Heap and lock are both set up before the attach, which reads the heap's defaults and makes
    // the wrapper its front heap. The final 0 means the wrapper must not delete them, as they are
    // its own members.
    Heap2_Init(&wrapper->embeddedHeap, guardSize, parent, spare, name);
    Lock_Init(&wrapper->embeddedLock);
    MutexHeap_Attach(wrapper, &wrapper->embeddedLock, &wrapper->embeddedHeap, 0);
}
