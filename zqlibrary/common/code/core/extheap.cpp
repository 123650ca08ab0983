// ZQEXTERNALHEAP.
#include "core/extheap.h"

#include "core/heap_local.h"

namespace {

inline uintptr_t Addr(const void* p) { return reinterpret_cast<uintptr_t>(p); }
// The sum is 64 bits wide, so a span ending at the very top of a 32-bit address space does not
// wrap to 0.
inline uint64_t End(const EXTERNAL_NODE* n) { return uint64_t(n->address) + n->length; }
inline bool IsFreeSpan(const EXTERNAL_NODE* n) { return !n->owner && n->length; }

// Makes the node a sentinel linked to itself in both rings. An empty ring is one whose next link
// is the sentinel, so inserting and removing need no null checks.
void InitRing(EXTERNAL_NODE* s) {
    *s = EXTERNAL_NODE{};
    s->listNext = s->listPrev = s;
    s->addressNext = s->addressPrev = s;
}

// Passing the sentinel as the position appends at the tail.
void ListInsertBefore(EXTERNAL_NODE* at, EXTERNAL_NODE* n) {
    n->listNext = at;
    n->listPrev = at->listPrev;
    at->listPrev->listNext = n;
    at->listPrev = n;
}
void ListRemove(EXTERNAL_NODE* n) {
    n->listPrev->listNext = n->listNext;
    n->listNext->listPrev = n->listPrev;
    n->listNext = n->listPrev = nullptr;
}
void AddressInsertBefore(EXTERNAL_NODE* at, EXTERNAL_NODE* n) {
    n->addressNext = at;
    n->addressPrev = at->addressPrev;
    at->addressPrev->addressNext = n;
    at->addressPrev = n;
}
void AddressRemove(EXTERNAL_NODE* n) {
    n->addressPrev->addressNext = n->addressNext;
    n->addressNext->addressPrev = n->addressPrev;
    n->addressNext = n->addressPrev = nullptr;
}

// Returns null when no spare is left. The node comes back zeroed, so the caller must fill and link
// it.
EXTERNAL_NODE* TakeSpare(ZQEXTERNALHEAP* h) {
    EXTERNAL_NODE* n = h->spare.listNext;
    if (n == &h->spare) return nullptr;
    ListRemove(n);
    h->spareCount--;
    *n = EXTERNAL_NODE{};
    return n;
}
// The wipe also clears the links, so the node must already be out of both rings; otherwise its old
// neighbours would still point at it.
void GiveSpare(ZQEXTERNALHEAP* h, EXTERNAL_NODE* n) {
    *n = EXTERNAL_NODE{};
    ListInsertBefore(&h->spare, n);
    h->spareCount++;
}

// Walks all the free spans. The strict comparison keeps the first of equal lengths, which is the
// lowest, as the list runs in address order.
void RecomputeLargest(ZQEXTERNALHEAP* h) {
    h->largest = nullptr;
    h->largestLength = 0;
    for (EXTERNAL_NODE* n = h->freeSpans.listNext; n != &h->freeSpans; n = n->listNext) {
        if (n->length > h->largestLength) {
            h->largest = n;
            h->largestLength = n->length;
        }
    }
}

// Can only raise the record. When the largest span shrinks or leaves the list, RecomputeLargest is
// needed instead.
void ConsiderLargest(ZQEXTERNALHEAP* h, EXTERNAL_NODE* n) {
    if (n->length > h->largestLength) {
        h->largest = n;
        h->largestLength = n->length;
    }
}

// Matches only the exact start of an allocated span, by a linear search; an address inside a span
// is not found.
EXTERNAL_NODE* FindAllocated(ZQEXTERNALHEAP* h, const void* address) {
    for (EXTERNAL_NODE* n = h->allocated.listNext; n != &h->allocated; n = n->listNext)
        if (n->address == Addr(address)) return n;
    return nullptr;
}

// Returns an allocated span to the free spans, joining it with touching free neighbours.
void Release(ZQEXTERNALHEAP* h, EXTERNAL_NODE* n, const char16_t* file, int32_t line) {
    // With free spans at 0x1000 (0x100 bytes) and 0x1180 (0x80), releasing 0x1100 (0x80) first
    // grows the upper one down to 0x1100, then folds it into the lower one. One span of 0x200
    // bytes at 0x1000 remains and two nodes become spare.
    ListRemove(n);
    n->owner = nullptr;
    h->allocatedCount--;
    // Counted once here; the joins below only move lengths between nodes that are already counted
    // as free.
    h->freeBytes += n->length;
    EXTERNAL_NODE* result = n;
    bool inFreeList = false;
    EXTERNAL_NODE* next = n->addressNext;
    if (next != &h->addressOrder && IsFreeSpan(next) && next->address == End(n)) {
        // The upper neighbour's node survives because it is already in the free list. Moving its
        // start down over the released span cannot change its place in the order.
        next->address = n->address;
        next->length += n->length;
        AddressRemove(n);
        GiveSpare(h, n);
        result = next;
        inFreeList = true;
    }
    EXTERNAL_NODE* prev = result->addressPrev;
    if (prev != &h->addressOrder && IsFreeSpan(prev) && End(prev) == result->address) {
        prev->length += result->length;
        // Only after an upward join is the result itself listed as free. Two listed spans then
        // become one, so one entry must go.
        if (inFreeList) {
            ListRemove(result);
            h->freeCount--;
            // This node is about to become a spare, so the record must not keep pointing at it.
            // The null makes the code below search again.
            if (h->largest == result) h->largest = nullptr, h->largestLength = 0;
        }
        AddressRemove(result);
        GiveSpare(h, result);
        result = prev;
        inFreeList = true;
    }
    // Nothing joined, so the span needs its own entry. The next free span above it marks the place
    // that keeps the list in address order; if there is none, it goes at the tail.
    if (!inFreeList) {
        EXTERNAL_NODE* at = result->addressNext;
        while (at != &h->addressOrder && !IsFreeSpan(at)) at = at->addressNext;
        ListInsertBefore(at == &h->addressOrder ? &h->freeSpans : at, result);
        h->freeCount++;
    }
    result->file = file;
    result->line = line;
    if (h->largest == nullptr && h->freeCount) RecomputeLargest(h);
    // Also catches the case where the largest span has itself just grown, as its recorded length
    // is then out of date.
    ConsiderLargest(h, result);
}

[[gnu::cold, gnu::noinline]] void ReportExternalFault() {
    HEAP_FAULT(u"free of an address that is not an allocated span of this heap",
               u"ZQEXTERNALHEAP::Free");
}

}  // namespace

ZQEXTERNALHEAP::ZQEXTERNALHEAP()
    : ZQHEAPINTERFACE(HEAP_ID_EXTERNAL),
      largest(nullptr),
      largestLength(0),
      freeBytes(0),
      totalBytes(0),
      spareCount(0),
      freeCount(0),
      allocatedCount(0),
      roundSizes(0),
      regions{},
      regionCount(0) {
    InitRing(&spare);
    InitRing(&freeSpans);
    InitRing(&allocated);
    InitRing(&addressOrder);
}

// Delegating first sets up the rings that GiveSpare links into.
ZQEXTERNALHEAP::ZQEXTERNALHEAP(EXTERNAL_NODE* nodes, uint32_t count) : ZQEXTERNALHEAP() {
    AddNodes(nodes, count);
}

// The heap links the caller's nodes themselves, so the array must outlive it. Their contents are
// wiped, so a node already in use must not be passed again.
void ZQEXTERNALHEAP::AddNodes(EXTERNAL_NODE* nodes, uint32_t count) {
    for (uint32_t i = 0; i < count; i++) GiveSpare(this, &nodes[i]);
}

// Best fit: picks the free span with the fewest usable bytes once aligned, and cuts any surplus in
// front and behind into new free spans. All records live in the nodes, so the managed memory
// itself is never read or written.
void* ZQEXTERNALHEAP::Alloc(uint32_t size, uint32_t alignment, uint32_t mode,
                            const char16_t* file, int32_t line) {
    // Kept because the values are adjusted below, while the failure path is given the request as
    // it was made.
    const uint32_t askedSize = size, askedAlignment = alignment, askedMode = mode;
    if (mode >= HEAP_MODE_DEFAULT) mode = defaultMode;
    if (alignment == 0) alignment = defaultAlignment;
    // An empty request still takes one byte, so it gets an address of its own that can be freed.
    if (size == 0) {
        size = 1;
        alignment = 1;
    }
    alignment = Heap_RoundUpPow2(alignment);
    const bool top = mode == HEAP_MODE_HIGH;
    // A split can need two nodes, one for each side. Checking before anything changes means that
    // TakeSpare cannot come back empty halfway through.
    if (largestLength < size || spareCount < 2)
        return AllocFailed(askedSize, askedAlignment, askedMode, file, line);
    EXTERNAL_NODE* chosen = nullptr;
    uint32_t chosenUsable = 0;
    // High mode searches from the top down. As only a strictly better span replaces the choice,
    // ties go to the highest span in high mode and to the lowest otherwise.
    for (EXTERNAL_NODE* n = top ? freeSpans.listPrev : freeSpans.listNext; n != &freeSpans;
         n = top ? n->listPrev : n->listNext) {
        // Bytes lost in reaching the first aligned address. A span at 0x1004 with alignment 16
        // loses 12, so 256 bytes leave 244 usable.
        const uint64_t lead = ((uint64_t(n->address) + alignment - 1) & ~uint64_t(alignment - 1)) -
                              n->address;
        const uint32_t usable = lead >= n->length ? 0 : static_cast<uint32_t>(n->length - lead);
        if (usable < size) continue;
        // A perfect fit needs no split and cannot be bettered, so the search ends.
        if (usable == size && n->length == size) {
            chosen = n;
            break;
        }
        if (!chosen || usable < chosenUsable) {
            chosen = n;
            chosenUsable = usable;
        }
    }
    if (!chosen) return AllocFailed(askedSize, askedAlignment, askedMode, file, line);
    const bool tookLargest = chosen == largest;
    // High mode rounds down from the end. For 0x30 bytes aligned to 0x20 in 0x1000..0x1100, 0x10D0
    // becomes 0x10C0, leaving 0xC0 bytes in front and 0x10 behind. The usable size tested above
    // ensures that this never falls below the span's start.
    const uintptr_t start =
        top ? static_cast<uintptr_t>((End(chosen) - size) & ~uint64_t(alignment - 1))
            : static_cast<uintptr_t>((uint64_t(chosen->address) + alignment - 1) &
                                     ~uint64_t(alignment - 1));
    const uint64_t end = uint64_t(start) + size;
    if (start > chosen->address) {
        EXTERNAL_NODE* front = TakeSpare(this);
        front->address = chosen->address;
        front->length = static_cast<uint32_t>(start - chosen->address);
        front->file = chosen->file;
        front->line = chosen->line;
        // The chosen node is still linked in both rings here, so it marks the right place for its
        // neighbours.
        AddressInsertBefore(chosen, front);
        ListInsertBefore(chosen, front);
        freeCount++;
        ConsiderLargest(this, front);
    }
    if (end < End(chosen)) {
        EXTERNAL_NODE* tail = TakeSpare(this);
        tail->address = static_cast<uintptr_t>(end);
        tail->length = static_cast<uint32_t>(End(chosen) - end);
        tail->file = chosen->file;
        tail->line = chosen->line;
        // Goes before the chosen span's successor in each ring, which is directly after the chosen
        // span.
        AddressInsertBefore(chosen->addressNext, tail);
        ListInsertBefore(chosen->listNext, tail);
        freeCount++;
        ConsiderLargest(this, tail);
    }
    // The node leaves the free list but stays in the address ring, where Release later finds its
    // neighbours.
    ListRemove(chosen);
    freeCount--;
    chosen->address = start;
    chosen->length = size;
    chosen->owner = this;
    chosen->file = file;
    chosen->line = line;
    ListInsertBefore(&allocated, chosen);
    freeBytes -= size;
    allocatedCount++;
    // Must wait until the chosen node has left the free list, or it could be picked again.
    if (tookLargest) RecomputeLargest(this);
    return reinterpret_cast<void*>(start);
}

// Null is ignored. An address that is not the start of an allocated span is reported and changes
// nothing. The file and line given are stored on the resulting free span.
void ZQEXTERNALHEAP::Free(void* address, const char16_t* file, int32_t line) {
    if (!address) return;
    EXTERNAL_NODE* n = FindAllocated(this, address);
    if (!n) {
        ReportExternalFault();
        return;
    }
    Release(this, n, file, line);
}

// Returns 1 when the rings agree with the counters, and 0 at the first mismatch. It walks all
// spans by address, then checks that the free list holds the same number, in rising order.
int32_t ZQEXTERNALHEAP::Check() {
    uint32_t nFree = 0, nAllocated = 0, bytesFree = 0;
    uint64_t total = 0;
    const EXTERNAL_NODE* last = nullptr;
    for (EXTERNAL_NODE* n = addressOrder.addressNext; n != &addressOrder; n = n->addressNext) {
        if (n->addressNext->addressPrev != n) return 0;
        // Separately given ranges may leave gaps; spans never overlap.
        if (last && End(last) > n->address) return 0;
        if (n->owner == this) {
            nAllocated++;
        } else if (n->owner == nullptr) {
            nFree++;
            bytesFree += n->length;
        } else {
            return 0;
        }
        total += n->length;
        last = n;
    }
    uint32_t listed = 0;
    uintptr_t previous = 0;
    for (EXTERNAL_NODE* n = freeSpans.listNext; n != &freeSpans; n = n->listNext) {
        // The first span is not compared, since there is no earlier address to hold it against.
        if (!IsFreeSpan(n) || (listed && n->address <= previous)) return 0;
        previous = n->address;
        if (++listed > nFree) return 0;
    }
    return listed == nFree && nFree == freeCount && nAllocated == allocatedCount &&
           bytesFree == freeBytes && total == totalBytes;
}

uint32_t ZQEXTERNALHEAP::GetAllocatedCount() { return allocatedCount; }
uint32_t ZQEXTERNALHEAP::GetAllocatedBytes() { return totalBytes - freeBytes; }
uint32_t ZQEXTERNALHEAP::GetFreeCount() { return freeCount; }
uint32_t ZQEXTERNALHEAP::GetFreeBytes() { return freeBytes; }
// Counts spare nodes, not spans. Alloc refuses when fewer than two are left.
uint32_t ZQEXTERNALHEAP::GetAvailableCount() { return spareCount; }
// No peak is tracked.
uint32_t ZQEXTERNALHEAP::GetPeakAllocatedBytes() { return 0; }

// Measures the recorded largest span less the bytes lost to alignment. The result is 0 when the
// first aligned address lies at or past its end.
uint32_t ZQEXTERNALHEAP::GetLargestFree(uint32_t alignment) {
    if (!largest) return 0;
    if (alignment == 0) alignment = defaultAlignment;
    alignment = Heap_RoundUpPow2(alignment);
    const uint64_t lead =
        ((uint64_t(largest->address) + alignment - 1) & ~uint64_t(alignment - 1)) - largest->address;
    return lead >= largest->length ? 0 : static_cast<uint32_t>(largest->length - lead);
}

uint32_t ZQEXTERNALHEAP::GetSize(void* address) {
    EXTERNAL_NODE* n = FindAllocated(this, address);
    return n ? n->length : 0;
}
const char16_t* ZQEXTERNALHEAP::GetFile(void* address) {
    EXTERNAL_NODE* n = FindAllocated(this, address);
    return n ? n->file : nullptr;
}
int32_t ZQEXTERNALHEAP::GetLine(void* address) {
    EXTERNAL_NODE* n = FindAllocated(this, address);
    return n ? n->line : 0;
}
// Any address that does not start an allocated span counts as free, including one inside a span.
int32_t ZQEXTERNALHEAP::IsFree(void* address) { return FindAllocated(this, address) ? 0 : 1; }
int32_t ZQEXTERNALHEAP::IsValidBlock(void* address) {
    return FindAllocated(this, address) != nullptr;
}

// The iterator's word carries the address of the current node, 0 at the end of the walk.
static EXTERNAL_NODE* Current(HEAP_ITERATOR* it) {
    return reinterpret_cast<EXTERNAL_NODE*>(static_cast<uintptr_t>(it->word));
}
uint32_t ZQEXTERNALHEAP::GetSize(HEAP_ITERATOR* it) { return Current(it) ? Current(it)->length : 0; }
const char16_t* ZQEXTERNALHEAP::GetFile(HEAP_ITERATOR* it) {
    return Current(it) ? Current(it)->file : nullptr;
}
int32_t ZQEXTERNALHEAP::GetLine(HEAP_ITERATOR* it) { return Current(it) ? Current(it)->line : 0; }
int32_t ZQEXTERNALHEAP::IsFree(HEAP_ITERATOR* it) {
    return Current(it) && IsFreeSpan(Current(it));
}

// Covers free and allocated spans alike, so it answers whether the address lies in any added
// range. A span's end address is not part of it.
int32_t ZQEXTERNALHEAP::Contains(const void* address) {
    const uintptr_t a = Addr(address);
    for (EXTERNAL_NODE* n = addressOrder.addressNext; n != &addressOrder; n = n->addressNext)
        if (a >= n->address && a < End(n)) return 1;
    return 0;
}

// The new range enters as an allocated span and is then released, so joining, listing and counting
// share one path. Returns 0, with the heap unchanged, for an empty, wrapping or overlapping range,
// a full region table or no spare node.
int32_t ZQEXTERNALHEAP::AddRegion(void* address, uint32_t length, const char16_t* file,
                                  int32_t line) {
    const uintptr_t a = Addr(address);
    if (length == 0) return 0;
    const uint64_t end = uint64_t(a) + length;
    // A range running past the top of the address space would hand out wrapped addresses.
    if (end > uint64_t(UINTPTR_MAX) + 1) return 0;
    EXTERNAL_NODE* at = addressOrder.addressNext;
    for (; at != &addressOrder; at = at->addressNext) {
        // Ends are exclusive, so ranges that merely touch pass: one starting at 0x1100 may follow
        // 0x1000..0x1100.
        if (a < End(at) && at->address < end) return 0;
        // The first span at or above the new end is where the new node must be inserted.
        if (at->address >= end) break;
    }
    if (regionCount >= EXTERNAL_HEAP_MAX_REGIONS) return 0;
    EXTERNAL_NODE* n = TakeSpare(this);
    if (!n) return 0;
    regions[regionCount++] = EXTERNAL_REGION{a, length};
    n->address = a;
    n->length = length;
    // Kept in address order, so that touching ranges join.
    AddressInsertBefore(at, n);
    totalBytes += length;
    // Release expects a listed, counted span, and its own decrement cancels the one added here.
    n->owner = this;
    ListInsertBefore(&allocated, n);
    allocatedCount++;
    Release(this, n, file, line);
    return 1;
}

// Takes the exact start address given to AddRegion. Returns 0, changing nothing, if no such region
// exists, if part of it is in use, or if a cut in the middle finds no spare node.
int32_t ZQEXTERNALHEAP::RemoveRegion(void* address) {
    uint32_t r = 0;
    while (r < regionCount && regions[r].address != Addr(address)) r++;
    if (r == regionCount) return 0;
    const uintptr_t start = regions[r].address;
    const uint64_t end = uint64_t(start) + regions[r].length;
    // The region may sit inside a span joined with a touching region; only free memory can go,
    // a span in use would be left without its range.
    EXTERNAL_NODE* n = freeSpans.listNext;
    while (n != &freeSpans && !(n->address <= start && End(n) >= end)) n = n->listNext;
    if (n == &freeSpans) return 0;
    const bool keepsFront = n->address < start, keepsBack = End(n) > end;
    // Only a cut from the middle needs another node. Taking 0x1100..0x1200 out of 0x1000..0x1300
    // leaves 0x1000..0x1100 in the old node and 0x1200..0x1300 in the new one.
    if (keepsFront && keepsBack) {
        EXTERNAL_NODE* back = TakeSpare(this);
        if (!back) return 0;
        back->address = static_cast<uintptr_t>(end);
        back->length = static_cast<uint32_t>(End(n) - end);
        back->file = n->file;
        back->line = n->line;
        AddressInsertBefore(n->addressNext, back);
        ListInsertBefore(n->listNext, back);
        freeCount++;
        // Shortened last, because the back part above is worked out from the old end.
        n->length = static_cast<uint32_t>(start - n->address);
    } else if (keepsFront) {
        n->length = static_cast<uint32_t>(start - n->address);
    } else if (keepsBack) {
        // The length comes first, as End still needs the old address.
        n->length = static_cast<uint32_t>(End(n) - end);
        n->address = static_cast<uintptr_t>(end);
    } else {
        ListRemove(n);
        freeCount--;
        AddressRemove(n);
        GiveSpare(this, n);
    }
    freeBytes -= regions[r].length;
    totalBytes -= regions[r].length;
    // The last entry fills the gap, so the table's order is not kept. The byte counts above had to
    // read this entry before it was overwritten.
    regions[r] = regions[--regionCount];
    RecomputeLargest(this);
    return 1;
}

// Walks free and allocated spans together in address order; IsFree on the iterator tells them
// apart.
void* ZQEXTERNALHEAP::FirstBlock(HEAP_ITERATOR* it) {
    EXTERNAL_NODE* n = addressOrder.addressNext;
    it->word = n == &addressOrder ? 0 : static_cast<uint32_t>(Addr(n));
    it->block = n == &addressOrder ? nullptr : reinterpret_cast<void*>(n->address);
    return it->block;
}

// The heap must not change between steps, because a join can turn the iterator's node into a spare
// and clear its links.
void* ZQEXTERNALHEAP::NextBlock(HEAP_ITERATOR* it) {
    EXTERNAL_NODE* n = Current(it);
    if (!n) return nullptr;
    n = n->addressNext;
    it->word = n == &addressOrder ? 0 : static_cast<uint32_t>(Addr(n));
    it->block = n == &addressOrder ? nullptr : reinterpret_cast<void*>(n->address);
    return it->block;
}
