// ZQHEAP2: the general-purpose heap.
#include <cstring>
#include <new>

#include "core/heap.h"
#include "core/heap_local.h"
#include "core/heapmutex.h"

// Implements a heap whose blocks lie in address order inside regions, with free blocks also linked
// into lists by size and bit masks telling which lists hold any. Alloc and Free try the short path
// in quick first and fall back to OPS, which also serves guards, diagnostic fills, other modes and
// growth from the parent. Either way a free block is unlisted and carved, and a freed block is
// joined with free neighbours before it is listed again. Heap2_Init must run before regions can be
// added, and the byte and block counters must follow each list change.
#define HEAP_INLINE __attribute__((always_inline)) inline

namespace {

constexpr uintptr_t HDR = HEAP_BLOCK_HEADER_SIZE;

inline uintptr_t Addr(const void* p) { return reinterpret_cast<uintptr_t>(p); }
inline HEAP_BLOCK* BlockAt(uintptr_t a) { return reinterpret_cast<HEAP_BLOCK*>(a); }
// The alignment must be a power of two, since a - 1 serves as the mask: RoundUp(0x1084, 16) is
// 0x1090. Near the top of the address space the sum wraps to a small value, which Fits and
// GetLargestFree test for.
inline uintptr_t RoundUp(uintptr_t v, uintptr_t a) { return (v + a - 1) & ~(a - 1); }
inline uintptr_t RoundDown(uintptr_t v, uintptr_t a) { return v & ~(a - 1); }

// A block counts as free or allocated only while it is linked in a list. Region sentinels and
// blocks in the middle of a change have a null listNext and are neither, which is what stops
// joining at the ends of a region.
inline bool IsFreeBlock(const HEAP_BLOCK* b) {
    return !(b->flags & HEAP_BLOCK_ALLOCATED) && b->listNext;
}
inline bool IsAllocatedBlock(const HEAP_BLOCK* b) {
    return (b->flags & HEAP_BLOCK_ALLOCATED) && b->listNext;
}

// Every helper twice: for heaps without guards (the guard folds away) and for any heap.
template <bool GUARDED>
struct OPS {
// With GUARDED false this is the constant 0, so OPS<false> may be used only on a heap whose
// guardSize is 0; otherwise headers would be looked for at the wrong address.
static uint32_t G(const ZQHEAP2* h) { return GUARDED ? h->guardSize : 0u; }

// Capacity is not stored for allocated blocks but follows from the distance to the next header.
// Whoever changes b->next changes the capacity, so counters must be adjusted before or after that
// step, not across it.
static inline uint32_t Capacity(const ZQHEAP2* h, const HEAP_BLOCK* b) {
    return static_cast<uint32_t>(Addr(b->next) - Addr(b) - HDR - 2 * G(h));
}
static inline uintptr_t DataStart(const ZQHEAP2* h, const HEAP_BLOCK* b) {
    return Addr(b) + HDR + G(h);
}
static inline HEAP_BLOCK* HeaderOf(const ZQHEAP2* h, const void* data) {
    return BlockAt(Addr(data) - HDR - G(h));
}
static inline uint32_t LineOf(const HEAP_BLOCK* b) { return b->flags & HEAP_BLOCK_LINE_MASK; }
static inline uint32_t ModeOf(const HEAP_BLOCK* b) {
    return (b->flags & HEAP_BLOCK_MODE_MASK) >> HEAP_BLOCK_MODE_SHIFT;
}
static inline uint32_t Log2Of(const HEAP_BLOCK* b) { return b->flags >> HEAP_BLOCK_LOG2_SHIFT; }

// The chain of a region is circular, so the head sentinel's prev is the end sentinel.
static inline HEAP_BLOCK* EndSentinel(HEAP_REGION* r) { return r->head.prev; }

// Where a region's first block header goes.
static inline uintptr_t FirstPosition(const ZQHEAP2* h, const HEAP_REGION* r) {
    // For a region at 0x2000 with guard 4 the data would start at 0x2054, so the header goes to
    // 0x2054 - 4 - 32 = 0x2030, right behind the 48-byte region record.
    return RoundUp(Addr(r) + G(h) + 80, 4) - G(h) - HDR;
}

// A capacity of 100 goes to smallFree[6], which holds 96 to 111; 512 is the first to go to
// largeFree, at index 9 for 512 to 1023.
static inline HEAP_BLOCK** FreeListHead(ZQHEAP2* h, uint32_t capacity) {
    if (capacity < HEAP2_SMALL_LIMIT) return &h->smallFree[capacity >> 4];
    return &h->largeFree[Heap_Log2(capacity)];
}

// The emptiness mask that goes with a list head.
static HEAP_INLINE void SetListBit(ZQHEAP2* h, uint32_t capacity, bool set) {
    uint32_t* mask;
    uint32_t bit;
    if (capacity < HEAP2_SMALL_LIMIT) {
        mask = &h->smallListMask;
        bit = 1u << (capacity >> 4);
    } else {
        mask = &h->largeListMask;
        bit = 1u << Heap_Log2(capacity);
    }
    if (set)
        *mask |= bit;
    else
        *mask &= ~bit;
}

static HEAP_INLINE void RemoveFree(ZQHEAP2* h, HEAP_BLOCK* b) {
    // The list is found from the stored size, not from Capacity, because callers may already have
    // changed the block's neighbours. The size must therefore still be the one the block was
    // listed with.
    HEAP_BLOCK** head = FreeListHead(h, b->size);
    // The lists are circular without a sentinel, so a block linked to itself is the last one and
    // the mask bit has to go with it.
    if (b->listNext == b) {
        *head = nullptr;
        SetListBit(h, b->size, false);
    } else {
        b->listPrev->listNext = b->listNext;
        b->listNext->listPrev = b->listPrev;
        if (*head == b) *head = b->listNext;
    }
    b->listNext = nullptr;
    b->listPrev = nullptr;
    // Null means "not known", not "no free block": searches then run without an upper bound until
    // a walk or an insertion finds the largest again.
    if (h->largestFree == b) h->largestFree = nullptr;
    h->freeBytes -= b->size;
    h->freeCount--;
}

static HEAP_INLINE void AppendAllocated(ZQHEAP2* h, HEAP_BLOCK* b) {
    HEAP_BLOCK* s = &h->allocatedList;
    b->listNext = s;
    b->listPrev = s->listPrev;
    s->listPrev->listNext = b;
    s->listPrev = b;
    h->allocatedCount++;
    // The block's next link must be final by now, since the same capacity is subtracted when the
    // block is removed.
    h->allocatedBytes += Capacity(h, b);
    if (h->allocatedBytes > h->peakAllocatedBytes) h->peakAllocatedBytes = h->allocatedBytes;
}

static HEAP_INLINE void RemoveAllocated(ZQHEAP2* h, HEAP_BLOCK* b) {
    b->listPrev->listNext = b->listNext;
    b->listNext->listPrev = b->listPrev;
    b->listNext = nullptr;
    b->listPrev = nullptr;
    h->allocatedCount--;
    // Must run while b->next still marks the old extent; after a join the capacity would be larger
    // than what was once added.
    h->allocatedBytes -= Capacity(h, b);
}

// Moves a header to a new place in memory (the fields that describe its place follow).
static HEAP_INLINE HEAP_BLOCK* MoveHeader(HEAP_BLOCK* from, uintptr_t to) {
    // Copied through a local because a header may move by less than its own 32 bytes, so that the
    // old and new places overlap.
    HEAP_BLOCK copy = *from;
    HEAP_BLOCK* nb = BlockAt(to);
    *nb = copy;
    nb->prev->next = nb;
    nb->next->prev = nb;
    return nb;
}

// Puts F into its free list, joining it with the free block after it and, when asked, with
// the free block before it and the slack of the allocated block before it.
static HEAP_INLINE HEAP_BLOCK* InsertFree(ZQHEAP2* h, HEAP_BLOCK* f, const char16_t* file, uint32_t line,
                       bool mergeFront) {
    const uint32_t g = G(h);
    HEAP_BLOCK* n = f->next;
    // The absorbed block leaves its list first, while its size is intact. The end sentinel is
    // never a free block, so joining stays inside the region.
    if (IsFreeBlock(n)) {
        RemoveFree(h, n);
        f->next = n->next;
        f->next->prev = f;
    }
    if (mergeFront) {
        HEAP_BLOCK* p = f->prev;
        if (IsFreeBlock(p)) {
            RemoveFree(h, p);
            p->next = f->next;
            p->next->prev = p;
            f = p;
        }
        // Looked up again, since F may now be the block that used to lie before it.
        p = f->prev;
        if (IsAllocatedBlock(p)) {
            // The slack is what the allocated block holds beyond its size and back guard. With
            // data at 0x1000, size 100 and no guard, F can start at 0x1064; if it lay at 0x1070,
            // 12 bytes leave allocatedBytes and go to F.
            uintptr_t want = RoundUp(DataStart(h, p) + p->size + g, 4);
            if (want < Addr(f)) {
                h->allocatedBytes -= static_cast<uint32_t>(Addr(f) - want);
                f = MoveHeader(f, want);
            }
        }
    }
    HEAP_REGION* r = f->region;
    // An aligned allocation at the front of a region may have left a gap that no block owns.
    // Moving the header back to the first position recovers it.
    if (f->prev == &r->head) {
        uintptr_t first = FirstPosition(h, r);
        if (first != Addr(f)) f = MoveHeader(f, first);
    }
    uint32_t cap = Capacity(h, f);
    // The mode bits of the former allocation survive, while the log2 field changes its meaning
    // from alignment to size class.
    f->flags = (line & HEAP_BLOCK_LINE_MASK) | (f->flags & HEAP_BLOCK_MODE_MASK) |
               (Heap_Log2(cap) << HEAP_BLOCK_LOG2_SHIFT);
    f->file = file;
    f->size = cap;
    HEAP_BLOCK** head = FreeListHead(h, cap);
    if (!*head) {
        f->listNext = f;
        f->listPrev = f;
        SetListBit(h, cap, true);
    } else {
        HEAP_BLOCK* first = *head;
        f->listNext = first;
        f->listPrev = first->listPrev;
        first->listPrev->listNext = f;
        first->listPrev = f;
    }
    *head = f;
    h->freeBytes += cap;
    h->freeCount++;
    // A block with more than half of all free bytes must be the largest: with 600 of 1000, the
    // others share 400. Otherwise F can replace a known largest block, but an unknown one stays
    // unknown.
    if (cap > h->freeBytes / 2 || (h->largestFree && cap > h->largestFree->size))
        h->largestFree = f;
    return f;
}

static HEAP_INLINE bool Fits(const ZQHEAP2* h, const HEAP_BLOCK* b, uint32_t size, uint32_t a16) {
    // Uses the listed size. For a block with data start 0x10A4 and capacity 92, rounding to 16
    // gives 0x10B0 and costs 12 bytes, so a size of 80 fits and 84 does not.
    uint32_t cap = b->size;
    if (cap < size) return false;
    uintptr_t ds = DataStart(h, b);
    // Rounding up may wrap past the top of the address space for a large alignment.
    const uintptr_t at = RoundUp(ds, a16);
    return at >= ds && at <= ds + cap - size;
}

// Lists at or above `from` that hold blocks.
static inline uint32_t ListsFrom(uint32_t mask, uint32_t from) {
    // A shift by 32 or more is undefined in C++, and FindFast does ask for list 32 when the size
    // is 497 to 511.
    return from >= HEAP2_LIST_COUNT ? 0 : mask & (0xFFFFFFFFu << from);
}

static HEAP_INLINE HEAP_BLOCK* FindFast(ZQHEAP2* h, uint32_t size, uint32_t a16) {
    // Starting at the rounded-up class means a block here is large enough by size, and Fits can
    // fail only through alignment. For size 100 the walk starts at class 7, which begins at 112. m
    // &= m - 1 drops the list just walked.
    for (uint32_t m = ListsFrom(h->smallListMask, (size + 15) / 16); m; m &= m - 1) {
        HEAP_BLOCK* head = h->smallFree[__builtin_ctz(m)];
        HEAP_BLOCK* b = head;
        do {
            if (Fits(h, b, size, a16)) return b;
            b = b->listNext;
        } while (b != head);
    }
    // With a known largest block, a list whose smallest member would exceed it cannot help.
    // Without one the bound is the maximum and no list is skipped.
    const uint32_t limit = h->largestFree ? h->largestFree->size : 0xFFFFFFFFu;
    const uint32_t from = Heap_Log2(size > HEAP2_SMALL_LIMIT ? size : HEAP2_SMALL_LIMIT);
    for (uint32_t m = ListsFrom(h->largeListMask, from); m; m &= m - 1) {
        const uint32_t i = static_cast<uint32_t>(__builtin_ctz(m));
        if ((1u << i) > limit) break;
        HEAP_BLOCK* head = h->largeFree[i];
        HEAP_BLOCK* b = head;
        do {
            if (Fits(h, b, size, a16)) return b;
            b = b->listNext;
        } while (b != head);
    }
    return nullptr;
}

[[gnu::noinline]] static HEAP_BLOCK* FindFree(ZQHEAP2* h, uint32_t size, uint32_t a16, uint32_t mode) {
    // Growth calls this with any mode, so FAST is passed on here.
    if (mode == HEAP_MODE_FAST) return FindFast(h, size, a16);
    HEAP_BLOCK* chosen = nullptr;
    HEAP_BLOCK* largestMet = nullptr;
    auto visit = [&](HEAP_BLOCK* b) -> bool {  // true: stop the search with `chosen`
        // Recorded before the fit test, so that blocks too badly aligned for this request still
        // count towards the largest.
        if (!largestMet || b->size > largestMet->size) largestMet = b;
        if (!Fits(h, b, size, a16)) return false;
        switch (mode) {
        case HEAP_MODE_FIRST_FIT:
            if (!chosen || Addr(b) < Addr(chosen)) chosen = b;
            return false;
        case HEAP_MODE_BEST_FIT:
            if (b->size == size) {
                chosen = b;
                return true;
            }
            if (!chosen || b->size > chosen->size) chosen = b;
            return false;
        default:
            if (!chosen || Addr(b) > Addr(chosen)) chosen = b;
            return false;
        }
    };
    // Unlike FindFast this begins at the rounded-down class: for size 100 it also looks through
    // class 6, where blocks of 100 to 111 bytes may fit and an exact match would be.
    for (uint32_t m = ListsFrom(h->smallListMask, size / 16); m; m &= m - 1) {
        HEAP_BLOCK* head = h->smallFree[__builtin_ctz(m)];
        HEAP_BLOCK* b = head;
        do {
            // An early stop leaves largestFree alone, since the rest of the lists was not seen.
            if (visit(b)) return chosen;
            b = b->listNext;
        } while (b != head);
    }
    const uint32_t limit = h->largestFree ? h->largestFree->size : 0xFFFFFFFFu;
    const uint32_t from = Heap_Log2(size > HEAP2_SMALL_LIMIT ? size : HEAP2_SMALL_LIMIT);
    for (uint32_t m = ListsFrom(h->largeListMask, from); m; m &= m - 1) {
        const uint32_t i = static_cast<uint32_t>(__builtin_ctz(m));
        if ((1u << i) > limit) break;
        HEAP_BLOCK* head = h->largeFree[i];
        HEAP_BLOCK* b = head;
        do {
            if (visit(b)) return chosen;
            b = b->listNext;
        } while (b != head);
    }
    // A complete walk met every block that could be the largest; the largest met (fitting or
    // not) keeps the bound of later searches from hiding a larger block.
    if (largestMet) h->largestFree = largestMet;
    return chosen;
}

static void Fill(uintptr_t from, uintptr_t to, uint8_t value) {
    if (to > from) std::memset(reinterpret_cast<void*>(from), value, to - from);
}

// Makes B (a free block) the allocated block with data at D. `splitFront`: a front gap that
// can hold data stays a free block (else it joins the previous block); `splitTail`: a tail
// that can hold data becomes a free block (else it stays in the allocation). The first
// `kept` bytes of data are contents carried over (a resize or a split) and are not filled.
static HEAP_INLINE HEAP_BLOCK* Carve(ZQHEAP2* h, HEAP_BLOCK* b, uintptr_t d, uint32_t size, uint32_t mode,
                  const char16_t* file, uint32_t line, uint32_t log2Align, bool splitFront,
                  bool splitTail, uint32_t kept = 0) {
    const uint32_t g = G(h);
    // Comes first, because the new header may be written over this one and the list is found from
    // its size.
    RemoveFree(h, b);
    uintptr_t hdr = d - g - HDR;
    HEAP_BLOCK* blk = b;
    if (hdr != Addr(b)) {
        // These fields are read before anything is written: with a front gap of less than 32 bytes
        // the new header overlaps the old.
        HEAP_BLOCK* prev = b->prev;
        HEAP_BLOCK* next = b->next;
        HEAP_REGION* region = b->region;
        const char16_t* oldFile = b->file;
        uint32_t oldLine = LineOf(b);
        // True when the gap has room for a header, two guards and at least some data; with no
        // guards the data must move by more than 32 bytes.
        bool own = splitFront && d - 2 * g - HDR > DataStart(h, b);
        blk = BlockAt(hdr);
        blk->next = next;
        blk->region = region;
        // Null links and zero flags make the new block neither free nor allocated, so the
        // InsertFree call on its neighbour does not join it back.
        blk->listNext = nullptr;
        blk->listPrev = nullptr;
        blk->flags = 0;
        next->prev = blk;
        if (own) {
            blk->prev = b;
            b->next = blk;
            InsertFree(h, b, oldFile, oldLine, false);
        } else {
            blk->prev = prev;
            prev->next = blk;
            if (IsAllocatedBlock(prev)) {
                // The block in front now reaches up to the new header, so its capacity grew by the
                // gap, and allocatedBytes and the peak must include it.
                h->allocatedBytes += static_cast<uint32_t>(hdr - Addr(b));
                if (h->allocatedBytes > h->peakAllocatedBytes)
                    h->peakAllocatedBytes = h->allocatedBytes;
            } else if (IsFreeBlock(prev)) {
                // A free block in front that takes in the gap has a new capacity and perhaps a new
                // class. It is unlisted by its old size and listed again by the new one.
                RemoveFree(h, prev);
                InsertFree(h, prev, prev->file, LineOf(prev), false);
            }
        }
    }
    if (splitTail) {
        // Take a block at 0x1000 whose next is at 0x1100, without guards. Data starts at 0x1020,
        // and for size 100 the tail header goes to 0x1084, which leaves a free block of 0x1100 -
        // 0x10A4 = 92 bytes. Had the tail had no room for data, it would have stayed in the
        // capacity while size still recorded 100.
        uintptr_t t = RoundUp(d + size + g, 4);
        HEAP_BLOCK* next = blk->next;
        if (t + HDR + 2 * g < Addr(next)) {
            HEAP_BLOCK* tb = BlockAt(t);
            tb->prev = blk;
            tb->next = next;
            tb->region = blk->region;
            tb->listNext = nullptr;
            tb->listPrev = nullptr;
            tb->flags = 0;
            next->prev = tb;
            blk->next = tb;
            InsertFree(h, tb, file, line, false);
        }
    }
    // Written after the splits, because the insertions above rely on the block being in neither
    // state.
    blk->flags = (line & HEAP_BLOCK_LINE_MASK) | HEAP_BLOCK_ALLOCATED |
                 ((mode & 3u) << HEAP_BLOCK_MODE_SHIFT) | (log2Align << HEAP_BLOCK_LOG2_SHIFT);
    blk->file = file;
    blk->size = size;
    // Follows the tail split, so that the capacity added is the final one.
    AppendAllocated(h, blk);
    if (h->debugLevel >= 1 && kept < size) Fill(d + kept, d + size, 0x8E);
    if (h->debugLevel >= 2) {
        Fill(d - g, d, 0x87);
        // The fill starts right after the requested size and so covers the slack as well as the
        // back guard.
        Fill(d + size, Addr(blk->next), 0x87);
    }
    return blk;
}

// When every byte of a damaged guard is not the fill value.
static bool GuardsIntact(const ZQHEAP2* h, const HEAP_BLOCK* b) {
    // The back guard is looked for right behind the requested size, not at the end of the
    // capacity. Carve fills guards from debug level 2, so the result has meaning for blocks carved
    // at that level or above.
    const uint32_t g = G(h);
    const uint8_t* d = reinterpret_cast<const uint8_t*>(DataStart(h, b));
    for (uint32_t i = 0; i < g; i++) {
        if (d[-1 - static_cast<int32_t>(i)] != 0x87 || d[b->size + i] != 0x87) return false;
    }
    return true;
}

// True when one free block spans the whole region. Because neighbouring free blocks are joined, a
// region without allocations has this form.
static bool IsSingleFreeRegion(HEAP_REGION* r) {
    HEAP_BLOCK* first = r->head.next;
    return first != EndSentinel(r) && first->next == EndSentinel(r) && IsFreeBlock(first);
}

static void UnlinkRegion(HEAP_REGION* r) {
    r->prev->next = r->next;
    r->next->prev = r->prev;
    r->prev = nullptr;
    r->next = nullptr;
}

static void ReleaseEmptyGrownRegions(ZQHEAP2* h) {
    if (!h->parent) return;
    HEAP_REGION* r = h->regions.next;
    while (r != &h->regions) {
        // Read before the region goes back to the parent, as the record lies in the memory being
        // freed.
        HEAP_REGION* next = r->next;
        if (r->grown && IsSingleFreeRegion(r)) {
            // The free block must leave its list while its header still exists; otherwise the list
            // would point into memory the parent owns again.
            RemoveFree(h, r->head.next);
            UnlinkRegion(r);
            // The region record sits at the start of the memory that Grow got, so its address is
            // the one the parent handed out.
            h->parent->Free(r, nullptr, 0);
        }
        r = next;
    }
}

// Returns the allocated block to the free lists; no region is released.
static HEAP_INLINE HEAP_BLOCK* ReleaseBlock(ZQHEAP2* h, HEAP_BLOCK* b, const char16_t* file, uint32_t line) {
    // The destructor also uses this function and depends on no region disappearing while it
    // empties the allocated list.
    RemoveAllocated(h, b);
    if (h->debugLevel >= 1) {
        uintptr_t d = DataStart(h, b);
        // Filled before the block is joined, while its header still describes just this block.
        Fill(d, d + Capacity(h, b), 0x86);
    }
    return InsertFree(h, b, file, line, true);
}

static bool Grow(ZQHEAP2* h, uint32_t size, uint32_t alignment) {
    // Computed in 64 bits so that a huge size cannot wrap to a small one. A request of 5,000,000
    // at alignment 16 without guards asks the parent for 5,000,160 bytes; a small request gets the
    // 4 MiB growth size.
    uint64_t want = uint64_t(size) + 2 * G(h) + alignment + 144;
    if (want < h->growthSize) want = h->growthSize;
    want = (want + 15) & ~uint64_t(15);
    if (want > 0xFFFFFFF0u) return false;
    uint32_t bytes = static_cast<uint32_t>(want);
    void* memory = h->parent->Alloc(bytes, 0, HEAP_MODE_DEFAULT, nullptr, 0);
    if (!memory) return false;
    if (!h->AddRegion(memory, bytes, nullptr, 0)) {
        h->parent->Free(memory, nullptr, 0);
        return false;
    }
    // Set after AddRegion, which zeroes the region record. The mark is what lets the region go
    // back to the parent once it is empty.
    static_cast<HEAP_REGION*>(memory)->grown = 1;
    return true;
}

// Resizes an allocated block where it lies: into the free space around it, moving the data
// (Realloc) or placing it at `target` without moving (ResizeAt). 0 when it does not fit; the
// block is then as it was.
static uintptr_t ResizeInPlace(ZQHEAP2* h, HEAP_BLOCK* b, uintptr_t target, uint32_t size,
                        uint32_t alignment, uint32_t mode, const char16_t* file, uint32_t line) {
    const uint32_t g = G(h);
    // All that is needed to rebuild the block is saved here, since the insertion below overwrites
    // its header.
    const uintptr_t old = DataStart(h, b);
    const uint32_t oldSize = b->size;
    const uint32_t oldCap = Capacity(h, b);
    const uint32_t oldMode = ModeOf(b);
    const uint32_t oldLog2 = Log2Of(b);
    if (target) {
        // Refused before anything has changed.
        if (target & 15) return 0;
        // The old alignment is kept as far as the target allows: with 64 and a target of 0x1010 it
        // is halved to 32 and then to 16, which the target meets.
        alignment = 1u << oldLog2;
        while (alignment > 16 && (target & (alignment - 1))) alignment >>= 1;
        mode = oldMode;
    }
    const uint32_t a16 = alignment < 16 ? 16 : alignment;
    // Uses RemoveAllocated and InsertFree instead of ReleaseBlock, because the latter may fill the
    // data and the contents must survive. InsertFree writes headers only outside the data.
    RemoveAllocated(h, b);
    HEAP_BLOCK* m = InsertFree(h, b, file, line, !(target && target < old));
    const uintptr_t ms = DataStart(h, m);
    const uintptr_t me = Addr(m->next) - g;
    uintptr_t start;
    if (target) {
        start = target;
    } else if (mode == HEAP_MODE_HIGH) {
        // When the size exceeds the end address, 0 is chosen, which lies below ms and so counts as
        // not fitting.
        start = me >= size ? RoundDown(me - size, a16) : 0;
    } else {
        // Staying at the old address is preferred because nothing has to be copied; the front of
        // the joined space is tried when the end is too near.
        start = RoundUp(old, a16);
        if (start + size > me) start = RoundUp(ms, a16);
    }
    // The 64-bit sum keeps a large size from wrapping round and passing the test. On failure the
    // block is carved again at its old address with its old size, mode and alignment, and the last
    // argument keeps its contents unfilled.
    if (start < ms || start + uint64_t(size) > me) {
        Carve(h, m, old, oldSize, oldMode, file, line, oldLog2, true, true, oldSize);
        return 0;
    }
    // The move must come before Carve, whose new headers may fall on the old data. Ranges can
    // overlap, hence memmove; the copy is cut to the smaller of old capacity and new size.
    if (!target && start != old) {
        std::memmove(reinterpret_cast<void*>(start), reinterpret_cast<void*>(old),
                     oldCap < size ? oldCap : size);
    }
    // A placed block keeps whatever lies at its target; a moved one its old contents.
    Carve(h, m, start, size, mode, file, line, Heap_Log2(alignment), true, true,
          target ? size : (oldCap < size ? oldCap : size));
    return start;
}

static uint32_t NormaliseAlignment(uint32_t alignment) { return Heap_RoundUpPow2(alignment); }

// Runs the full check at the highest diagnostic levels; a damaged heap is reported.
[[gnu::cold, gnu::noinline]] static void RunDeepCheck(ZQHEAP2* h, const char16_t* function) {
    if (!h->Check()) HEAP_FAULT(u"heap structure is damaged", function);
}
static HEAP_INLINE void DeepCheck(ZQHEAP2* h, const char16_t* function) {
    if (__builtin_expect(h->debugLevel > 9, 0)) RunDeepCheck(h, function);
}

[[gnu::cold, gnu::noinline]] static void ReportBadFree(const HEAP_BLOCK* b) {
    // A null header also results when a block freed earlier was absorbed by the one before it, so
    // a second free is named as such only while the block's header is still in a list.
    if (!b)
        HEAP_FAULT(u"free of an address that is not an allocated block of this heap",
                   u"ZQHEAP2::Free");
    else
        HEAP_FAULT(u"block freed twice", u"ZQHEAP2::Free");
}

[[gnu::cold, gnu::noinline]] static void ReportBadGuard() {
    HEAP_FAULT(u"guard bytes of the block are damaged", u"ZQHEAP2::Free");
}

// Validates an address before its header is used. Both free and allocated blocks pass, so callers
// that need an allocated one test the flag themselves.
static HEAP_INLINE HEAP_BLOCK* FindHeader(const ZQHEAP2* h, const void* block) {
    const uintptr_t a = Addr(block);
    if (!a || (a & 15)) return nullptr;
    const uintptr_t g = G(h);
    // Regions are in ascending order, so the search ends at the first one that starts above the
    // address. The cost grows with the number of regions, not of blocks.
    for (HEAP_REGION* r = h->regions.next; r != &h->regions; r = r->next) {
        HEAP_BLOCK* end = EndSentinel(r);
        if (a < Addr(r)) break;
        if (a >= Addr(end)) continue;
        const uintptr_t lo = Addr(r) + sizeof(HEAP_REGION);
        // Leaves room for a header and a guard behind the region record, so the header read next
        // lies inside the region.
        if (a < lo + HDR + g) return nullptr;
        HEAP_BLOCK* b = BlockAt(a - HDR - g);
        if (b->region != r || !b->listNext) return nullptr;
        HEAP_BLOCK* n = b->next;
        HEAP_BLOCK* p = b->prev;
        // The neighbour pointers are checked for range and alignment first, and only then followed
        // to see whether both point back to this block.
        if (Addr(n) <= Addr(b) || Addr(n) > Addr(end) || (Addr(n) & 3)) return nullptr;
        if (p != &r->head && (Addr(p) < lo || Addr(p) >= Addr(b) || (Addr(p) & 3)))
            return nullptr;
        if (n->prev != b || p->next != b) return nullptr;
        return b;
    }
    return nullptr;
}

// Finds a block (growing when needed) and carves the allocation; 0 when none can be had.
static uintptr_t Place(ZQHEAP2* h, uint32_t size, uint32_t alignment, uint32_t mode,
                       const char16_t* file, int32_t line) {
    // Data is placed on multiples of 16 even for smaller alignments; the block still records the
    // alignment that was asked for.
    const uint32_t a16 = alignment < 16 ? 16 : alignment;
    HEAP_BLOCK* b = mode == HEAP_MODE_FAST ? FindFast(h, size, a16) : FindFree(h, size, a16, mode);
    // Growth is tried once. The search is then repeated over all lists, since the new region's
    // block may have joined any of them.
    if (!b && h->parent && !h->noGrowth && Grow(h, size, alignment))
        b = FindFree(h, size, a16, mode);
    if (!b) return 0;
    const bool high = mode == HEAP_MODE_HIGH;
    // HIGH puts the data as far up as the alignment allows. Fits has shown that an aligned address
    // leaves enough room, so rounding down from the end cannot fall below the block's first
    // aligned address.
    const uintptr_t d = high ? RoundDown(Addr(b->next) - G(h) - size, a16)
                             : RoundUp(DataStart(h, b), a16);
    Carve(h, b, d, size, mode, file, static_cast<uint32_t>(line), Heap_Log2(alignment),
          high || h->gapSplitting, !high || h->gapSplitting);
    return d;
}

static void Release(ZQHEAP2* h, void* block, const char16_t* file, int32_t line) {
    DeepCheck(h, u"ZQHEAP2::Free");
    HEAP_BLOCK* b = FindHeader(h, block);
    if (__builtin_expect(!b || !(b->flags & HEAP_BLOCK_ALLOCATED), 0)) {
        ReportBadFree(b);
        return;
    }
    // A damaged guard is reported and the free then goes ahead, unlike a bad address, which
    // returns with nothing changed.
    if (__builtin_expect(h->debugLevel >= 3, 0) && G(h) && !GuardsIntact(h, b)) ReportBadGuard();
    HEAP_BLOCK* f = ReleaseBlock(h, b, file, static_cast<uint32_t>(line));
    // Empty grown regions are looked for only when this free emptied one, which spares the sweep
    // for ordinary frees.
    if (f->region->grown && IsSingleFreeRegion(f->region)) ReleaseEmptyGrownRegions(h);
}
};

using GEN = OPS<true>;

// The common case, written out for it: no guards, no diagnostics, FAST mode, alignment of 16
// or less, no gap splitting. The placement and every field are as the general path leaves
// them; only the work that case cannot need is left out.
namespace quick {

using O = OPS<false>;

struct LIST_SLOT {
    HEAP_BLOCK** head;
    uint32_t* mask;
    uint32_t bit;
};

// C ? A : B by masks, so that the compiler emits no branch for a choice the data makes.
static HEAP_INLINE uintptr_t Pick(bool c, uintptr_t a, uintptr_t b) {
    // Gives all ones for true and all zeros for false, so that exactly one operand passes the
    // masks.
    const uintptr_t m = 0 - static_cast<uintptr_t>(c);
    return (a & m) | (b & ~m);
}
template <typename T>
static HEAP_INLINE T* Pick(bool c, T* a, T* b) {
    return reinterpret_cast<T*>(Pick(c, Addr(a), Addr(b)));
}

static HEAP_INLINE LIST_SLOT SlotOf(ZQHEAP2* h, uint32_t cap) {
    if (cap < HEAP2_SMALL_LIMIT) {
        const uint32_t i = cap >> 4;
        return {&h->smallFree[i], &h->smallListMask, 1u << i};
    }
    // The highest set bit, as in 31 - 22 = 9 for 512. The count is undefined for 0, but capacities
    // here are at least 512.
    const uint32_t i = 31u - static_cast<uint32_t>(__builtin_clz(cap));
    return {&h->largeFree[i], &h->largeListMask, 1u << i};
}

static HEAP_INLINE void Unlist(ZQHEAP2* h, HEAP_BLOCK* b) {
    const uint32_t cap = b->size;
    HEAP_BLOCK* next = b->listNext;
    HEAP_BLOCK* prev = b->listPrev;
    // The slot is worked out from the listed size before any link changes.
    const LIST_SLOT s = SlotOf(h, cap);
    // For the only block of its list these links point at itself and the list empties.
    prev->listNext = next;
    next->listPrev = prev;
    const bool alone = next == b;
    // The head moves on only when this block was the head, and becomes null when it was alone; the
    // mask bit is cleared in that second case only.
    HEAP_BLOCK* head = *s.head;
    *s.head = Pick(head == b, Pick(alone, static_cast<HEAP_BLOCK*>(nullptr), next), head);
    *s.mask &= ~(s.bit & (0u - static_cast<uint32_t>(alone)));
    b->listNext = nullptr;
    b->listPrev = nullptr;
    if (h->largestFree == b) h->largestFree = nullptr;
    h->freeBytes -= cap;
    h->freeCount--;
}

// Links F (capacity `cap`, fields set) in as the head of its list. Into an empty list F links
// to itself, with the same stores.
static HEAP_INLINE void Enlist(ZQHEAP2* h, HEAP_BLOCK* f, uint32_t cap) {
    const LIST_SLOT s = SlotOf(h, cap);
    HEAP_BLOCK* first = *s.head;
    // The self link is what makes the empty list work: after is then F, before reads back F, and
    // the stores below leave F linked to itself.
    f->listPrev = f;
    HEAP_BLOCK* after = Pick(first == nullptr, f, first);
    HEAP_BLOCK* before = after->listPrev;
    f->listNext = after;
    f->listPrev = before;
    before->listNext = f;
    after->listPrev = f;
    *s.mask |= s.bit;
    *s.head = f;
    const uint32_t freeBytes = h->freeBytes + cap;
    h->freeBytes = freeBytes;
    h->freeCount++;
    HEAP_BLOCK* largest = h->largestFree;
    if (cap > freeBytes / 2 || (largest && cap > largest->size)) h->largestFree = f;
}

static HEAP_INLINE uint32_t FreeFlags(uint32_t line, uint32_t modeBits, uint32_t cap) {
    // The count of leading zeros is undefined for 0, so a capacity of 0 gets class 0 explicitly.
    return (line & HEAP_BLOCK_LINE_MASK) | modeBits |
           ((cap ? 31u - static_cast<uint32_t>(__builtin_clz(cap)) : 0u) << HEAP_BLOCK_LOG2_SHIFT);
}

// The first block that fits in FAST order; null sends the caller to the general path.
static HEAP_INLINE HEAP_BLOCK* Find(ZQHEAP2* h, uint32_t size) {
    // Must walk in the same order as OPS::FindFast, so that both paths choose the same block.
    // Class 32, for sizes from 497 on, has no small list and would be an undefined shift.
    const uint32_t from = (size + 15) >> 4;
    uint32_t m = from < HEAP2_LIST_COUNT ? h->smallListMask & (0xFFFFFFFFu << from) : 0u;
    for (; m; m &= m - 1) {
        HEAP_BLOCK* head = h->smallFree[__builtin_ctz(m)];
        HEAP_BLOCK* b = head;
        do {
            if (O::Fits(h, b, size, 16)) return b;
            b = b->listNext;
        } while (b != head);
    }
    const uint32_t limit = h->largestFree ? h->largestFree->size : 0xFFFFFFFFu;
    const uint32_t lfrom = Heap_Log2(size > HEAP2_SMALL_LIMIT ? size : HEAP2_SMALL_LIMIT);
    for (m = O::ListsFrom(h->largeListMask, lfrom); m; m &= m - 1) {
        const uint32_t i = static_cast<uint32_t>(__builtin_ctz(m));
        if ((1u << i) > limit) break;
        HEAP_BLOCK* head = h->largeFree[i];
        HEAP_BLOCK* b = head;
        do {
            if (O::Fits(h, b, size, 16)) return b;
            b = b->listNext;
        } while (b != head);
    }
    return nullptr;
}

// Carves an allocation at the first 16-aligned data address of free block B.
static HEAP_INLINE uintptr_t Carve(ZQHEAP2* h, HEAP_BLOCK* b, uint32_t size, const char16_t* file,
                                   uint32_t line, uint32_t log2Align) {
    // Needs the old header's size, so it comes before the header may be overwritten.
    Unlist(h, b);
    const uintptr_t d = RoundUp(Addr(b) + HDR, 16);
    // The front gap (often none) joins the block before: the header is written at its place
    // either way, which costs less than guessing whether it moves.
    HEAP_BLOCK* next = b->next;
    // Read before the new header is stored, as the two overlap for a gap under 32 bytes.
    HEAP_BLOCK* prev = b->prev;
    HEAP_REGION* region = b->region;
    HEAP_BLOCK* blk = BlockAt(d - HDR);
    // Headers lie on multiples of 4, so without guards this is 0, 4, 8 or 12: a header at 0x1084
    // gives data at 0x10B0, a new header at 0x1090 and a gap of 12.
    const uint32_t gap = static_cast<uint32_t>(Addr(blk) - Addr(b));
    blk->prev = prev;
    blk->next = next;
    blk->region = region;
    prev->next = blk;
    next->prev = blk;
    // The gap enlarges the allocated block in front. A gap of 0 adds nothing, so no separate test
    // is made.
    if (IsAllocatedBlock(prev)) {
        const uint32_t bytes = h->allocatedBytes + gap;
        h->allocatedBytes = bytes;
        if (bytes > h->peakAllocatedBytes) h->peakAllocatedBytes = bytes;
    } else if (gap && IsFreeBlock(prev)) {
        // InsertFree looks at the block after the one it gets, which is this one; cleared links
        // keep it from being joined.
        blk->listNext = nullptr;
        blk->listPrev = nullptr;
        blk->flags = 0;
        O::RemoveFree(h, prev);
        O::InsertFree(h, prev, prev->file, O::LineOf(prev), false);
    }
    const uintptr_t t = RoundUp(d + size, 4);
    // Same bound as in OPS::Carve with a guard of 0: a tail that could not hold any data stays in
    // the allocation.
    if (t + HDR < Addr(next)) {
        // The tail becomes a free block, joined with a free block after it.
        HEAP_BLOCK* tb = BlockAt(t);
        tb->prev = blk;
        tb->region = blk->region;
        blk->next = tb;
        if (IsFreeBlock(next)) {
            Unlist(h, next);
            next = next->next;
        }
        tb->next = next;
        next->prev = tb;
        const uint32_t cap = static_cast<uint32_t>(Addr(next) - t - HDR);
        tb->flags = FreeFlags(line, 0, cap);
        tb->file = file;
        tb->size = cap;
        Enlist(h, tb, cap);
        // From here on next marks the end of the allocation, so the capacity added below excludes
        // the tail.
        next = tb;
    }
    blk->flags = (line & HEAP_BLOCK_LINE_MASK) | HEAP_BLOCK_ALLOCATED |
                 (log2Align << HEAP_BLOCK_LOG2_SHIFT);
    blk->file = file;
    blk->size = size;
    HEAP_BLOCK* s = &h->allocatedList;
    HEAP_BLOCK* last = s->listPrev;
    blk->listNext = s;
    blk->listPrev = last;
    last->listNext = blk;
    s->listPrev = blk;
    h->allocatedCount++;
    const uint32_t bytes = h->allocatedBytes + static_cast<uint32_t>(Addr(next) - Addr(blk) - HDR);
    h->allocatedBytes = bytes;
    if (bytes > h->peakAllocatedBytes) h->peakAllocatedBytes = bytes;
    return d;
}

// Frees allocated block B, joining it with its free neighbours and the slack before it.
static HEAP_INLINE void Release(ZQHEAP2* h, HEAP_BLOCK* b, const char16_t* file, uint32_t line) {
    HEAP_BLOCK* lp = b->listPrev;
    HEAP_BLOCK* ln = b->listNext;
    lp->listNext = ln;
    ln->listPrev = lp;
    b->listNext = nullptr;
    b->listPrev = nullptr;
    // The old next gives the capacity to subtract; it has to be used before the join below changes
    // the link.
    HEAP_BLOCK* n = b->next;
    h->allocatedCount--;
    h->allocatedBytes -= static_cast<uint32_t>(Addr(n) - Addr(b) - HDR);
    if (IsFreeBlock(n)) {
        Unlist(h, n);
        n = n->next;
        b->next = n;
        n->prev = b;
    }
    HEAP_BLOCK* f = b;
    HEAP_BLOCK* p = b->prev;
    if (IsFreeBlock(p)) {
        Unlist(h, p);
        p->next = n;
        n->prev = p;
        f = p;
        // The block before the joined one is examined next for slack, or to see whether it is the
        // region's head.
        p = p->prev;
    }
    // Taken now, because moving the header back may write over the flags.
    uint32_t modeBits = f->flags & HEAP_BLOCK_MODE_MASK;
    if (IsAllocatedBlock(p)) {
        // An allocated block of size 100 at 0x1000 ends its data at 0x1084, so a header behind it
        // can move down to that address. The bytes in between leave allocatedBytes and become
        // free.
        const uintptr_t want = RoundUp(Addr(p) + HDR + p->size, 4);
        if (want < Addr(f)) {
            // The header moves back over the slack; the fields not set here are set below.
            h->allocatedBytes -= static_cast<uint32_t>(Addr(f) - want);
            // Saved first: the new header can overlap the old one, and the region field would be
            // lost.
            HEAP_REGION* region = f->region;
            f = BlockAt(want);
            f->prev = p;
            f->next = n;
            f->region = region;
            p->next = f;
            n->prev = f;
        }
    } else if (p == &f->region->head) {
        // Recovers a front gap that an earlier carve left between the region record and its first
        // block.
        const uintptr_t first = O::FirstPosition(h, f->region);
        if (first != Addr(f)) f = O::MoveHeader(f, first);
    }
    const uint32_t cap = static_cast<uint32_t>(Addr(n) - Addr(f) - HDR);
    f->flags = FreeFlags(line, modeBits, cap);
    f->file = file;
    f->size = cap;
    Enlist(h, f, cap);
    // Runs last, because it may give the memory holding F back to the parent.
    if (f->region->grown && O::IsSingleFreeRegion(f->region)) O::ReleaseEmptyGrownRegions(h);
}

// The common case of Alloc; null when the general path must answer.
static HEAP_INLINE void* Alloc(ZQHEAP2* h, uint32_t size, uint32_t alignment, uint32_t mode,
                               const char16_t* file, int32_t line) {
    // Values above HIGH stand for the heap's default, masked to the two bits a block header can
    // hold.
    const uint32_t m = mode > HEAP_MODE_HIGH ? (h->defaultMode & 3u) : mode;
    const uint32_t a = alignment ? alignment : h->defaultAlignment;
    // These conditions are what allows the short Carve to leave out guards, fills and gap
    // splitting. A size of 0 is turned into 1 on the general path, and a heap that is not
    // initialised has to reach the failure path.
    if (__builtin_expect(size != 0 && m == HEAP_MODE_FAST && a <= 16 &&
                             !(h->guardSize | h->debugLevel | h->gapSplitting) && h->state == 1,
                         1)) {
        if (HEAP_BLOCK* b = Find(h, size)) {
            const uint32_t log2Align =
                a <= 1 ? 0u : 32u - static_cast<uint32_t>(__builtin_clz(a - 1));
            return reinterpret_cast<void*>(
                Carve(h, b, size, file, static_cast<uint32_t>(line), log2Align));
        }
    }
    return nullptr;
}

// The common case of Free (the block's checks included); false when the general path must
// answer.
static HEAP_INLINE bool Free(ZQHEAP2* h, void* block, const char16_t* file, int32_t line) {
    // Guards shift the header position, and debug levels add fills and checks, so either one sends
    // the block to the general path.
    if (__builtin_expect(h->guardSize | h->debugLevel, 0)) return false;
    HEAP_BLOCK* b = O::FindHeader(h, block);
    if (__builtin_expect(!b || !(b->flags & HEAP_BLOCK_ALLOCATED), 0)) {
        O::ReportBadFree(b);
        // True means dealt with: the bad address has been reported, and the general path would
        // report it a second time.
        return true;
    }
    Release(h, b, file, static_cast<uint32_t>(line));
    return true;
}

}  // namespace quick

}  // namespace

// Uses the guarded variant, which reads guardSize at run time and so serves heaps with and without
// guards.
HEAP_BLOCK* Heap2_FindHeader(const ZQHEAP2* h, const void* block) { return GEN::FindHeader(h, block); }

// Leaves the heap in state 0, in which Alloc takes the failure path and AddRegion and Check return
// 0, until Heap2_Init has run.
ZQHEAP2::ZQHEAP2()
    : ZQHEAPINTERFACE(HEAP_ID_HEAP2),
      debugWord(0),
      nameLength(0),
      name(nullptr),
      smallListMask(0),
      largeListMask(0),
      reserved(0),
      freeBytes(0),
      freeCount(0),
      allocatedBytes(0),
      allocatedCount(0),
      peakAllocatedBytes(0),
      parent(nullptr),
      growthSize(HEAP2_GROWTH_SIZE),
      guardSize(0),
      debugLevel(0),
      gapSplitting(0),
      noGrowth(0),
      pad{},
      allocatedList{},
      largeFree{},
      smallFree{},
      regions{},
      largestFree(nullptr),
      state(0),
      fallbackHeap(nullptr) {
    // Circular lists need sentinels linked to themselves; appending to zeroed links would follow a
    // null pointer.
    allocatedList.listNext = &allocatedList;
    allocatedList.listPrev = &allocatedList;
    regions.next = &regions;
    regions.prev = &regions;
    regions.heap = this;
}

ZQHEAP2::~ZQHEAP2() {
    if (!state) return;
    // Each release takes the last block off the list, so the loop ends when the sentinel points at
    // itself.
    while (allocatedList.listPrev != &allocatedList)
        GEN::ReleaseBlock(this, allocatedList.listPrev, nullptr, 0);
    HEAP_REGION* r = regions.next;
    while (r != &regions) {
        HEAP_REGION* next = r->next;
        GEN::UnlinkRegion(r);
        // Memory that was handed in through AddRegion stays with whoever supplied it; only grown
        // regions go back.
        if (r->grown && parent) parent->Free(r, nullptr, 0);
        r = next;
    }
    // The list heads still point into the regions just given up, so they are cleared without being
    // followed.
    for (uint32_t i = 0; i < HEAP2_LIST_COUNT; i++) {
        largeFree[i] = nullptr;
        smallFree[i] = nullptr;
    }
    largestFree = nullptr;
    smallListMask = largeListMask = 0;
    freeBytes = 0;
    freeCount = 0;
    state = 0;
}

// Placement new: the memory belongs to the caller and must be large enough and aligned for a
// ZQHEAP2.
ZQHEAP2* Heap2_Construct(void* memory) { return new (memory) ZQHEAP2(); }

void Heap2_Init(ZQHEAP2* heap, uint32_t guardSize, ZQHEAPINTERFACE* parent, uint32_t spare,
                const char16_t* name) {
    // Resets the heap without releasing anything, so blocks and regions it held before are simply
    // forgotten. The object must already be constructed, as the id and the default alignment and
    // mode are not set here.
    heap->debugWord = spare;
    heap->name = name;
    heap->nameLength = 0;
    if (name)
        while (name[heap->nameLength]) heap->nameLength++;
    heap->smallListMask = heap->largeListMask = heap->reserved = 0;
    heap->freeBytes = heap->freeCount = 0;
    heap->allocatedBytes = heap->allocatedCount = heap->peakAllocatedBytes = 0;
    heap->parent = parent;
    heap->growthSize = HEAP2_GROWTH_SIZE;
    // Headers need addresses that are multiples of 4, so 5 becomes 8. The value must not change
    // while blocks exist, because it locates the header from a data address.
    heap->guardSize = (guardSize + 3) & ~3u;
    heap->debugLevel = 0;
    heap->gapSplitting = 0;
    heap->noGrowth = 0;
    heap->allocatedList = HEAP_BLOCK{};
    heap->allocatedList.listNext = &heap->allocatedList;
    heap->allocatedList.listPrev = &heap->allocatedList;
    for (uint32_t i = 0; i < HEAP2_LIST_COUNT; i++) {
        heap->largeFree[i] = nullptr;
        heap->smallFree[i] = nullptr;
    }
    heap->regions = HEAP_REGION{};
    heap->regions.next = &heap->regions;
    heap->regions.prev = &heap->regions;
    heap->regions.heap = heap;
    heap->largestFree = nullptr;
    heap->fallbackHeap = nullptr;
    heap->state = 1;
}

void Heap2_SetDebugLevel(ZQHEAP2* heap, uint32_t level) { heap->debugLevel = level; }

void* ZQHEAP2::Alloc(uint32_t size, uint32_t alignment, uint32_t mode, const char16_t* file,
                     int32_t line) {
    if (void* p = quick::Alloc(this, size, alignment, mode, file, line)) return p;
    // Everything else, and growth, out of the way of the common case.
    auto general = [this](uint32_t size, uint32_t alignment, uint32_t mode, const char16_t* file,
                          int32_t line) __attribute__((noinline)) -> void* {
        // The failure path gets the arguments as they were passed, so another heap applies its own
        // defaults to them.
        const uint32_t askedSize = size, askedAlignment = alignment, askedMode = mode;
        if (mode > HEAP_MODE_HIGH) mode = defaultMode & 3u;
        if (alignment == 0) alignment = defaultAlignment;
        // An empty request still gets a block of its own, with a distinct address that has to be
        // freed.
        if (size == 0) {
            size = 1;
            alignment = 1;
        }
        alignment = GEN::NormaliseAlignment(alignment);
        if (state != 1) return AllocFailed(askedSize, askedAlignment, askedMode, file, line);
        GEN::DeepCheck(this, u"ZQHEAP2::Alloc");
        // The short path may have failed merely for want of a block, so FAST requests are searched
        // again here, with growth if that fails too.
        const uintptr_t d = guardSize ? OPS<true>::Place(this, size, alignment, mode, file, line)
                                      : OPS<false>::Place(this, size, alignment, mode, file, line);
        if (!d) return AllocFailed(askedSize, askedAlignment, askedMode, file, line);
        return reinterpret_cast<void*>(d);
    };
    return general(size, alignment, mode, file, line);
}

void ZQHEAP2::Free(void* block, const char16_t* file, int32_t line) {
    if (!block) return;
    if (quick::Free(this, block, file, line)) return;
    auto general = [this](void* block, const char16_t* file, int32_t line)
                       __attribute__((noinline)) {
        if (guardSize)
            OPS<true>::Release(this, block, file, line);
        else
            OPS<false>::Release(this, block, file, line);
    };
    general(block, file, line);
}

void* ZQHEAP2_THREADSAFE::Alloc(uint32_t size, uint32_t alignment, uint32_t mode,
                                const char16_t* file, int32_t line) {
    // The shortcut holds only for the embedded heap with a lock present; a different inner heap or
    // a missing lock takes the wrapper's general route.
    if (innerHeap != &embeddedHeap || !lock) return ZQMUTEXHEAP::Alloc(size, alignment, mode, file, line);
    Lock_Enter(lock);
    void* p = quick::Alloc(&embeddedHeap, size, alignment, mode, file, line);
    // The qualified call avoids virtual dispatch. The lock is still held here, so growth from the
    // parent and any out-of-memory handler run under it.
    if (!p) p = embeddedHeap.ZQHEAP2::Alloc(size, alignment, mode, file, line);
    Lock_Leave(lock);
    return p;
}

void ZQHEAP2_THREADSAFE::Free(void* block, const char16_t* file, int32_t line) {
    if (innerHeap != &embeddedHeap || !lock) return ZQMUTEXHEAP::Free(block, file, line);
    if (!block) return;
    Lock_Enter(lock);
    // The block's header checks run inside the lock as well, since they read links that another
    // thread could be changing.
    if (!quick::Free(&embeddedHeap, block, file, line))
        embeddedHeap.ZQHEAP2::Free(block, file, line);
    Lock_Leave(lock);
}

void* ZQHEAP2::Realloc(void* block, uint32_t size, uint32_t alignment, uint32_t mode,
                       const char16_t* file, int32_t line) {
    // Passed on before the defaults are filled in, so that Alloc does so itself.
    if (!block) return Alloc(size, alignment, mode, file, line);
    if (mode > HEAP_MODE_HIGH) mode = defaultMode & 3u;
    if (alignment == 0) alignment = defaultAlignment;
    alignment = GEN::NormaliseAlignment(alignment);
    // A size of 0 shrinks the block to one byte and does not free it.
    if (size == 0) size = 1;
    HEAP_BLOCK* b = Heap2_FindHeader(this, block);
    if (!b || !(b->flags & HEAP_BLOCK_ALLOCATED)) {
        HEAP_FAULT(u"reallocation of an address that is not an allocated block of this heap",
                   u"ZQHEAP2::Realloc");
        return nullptr;
    }
    // Taken before the resize, which rebuilds the header and may split slack off.
    const uint32_t oldCap = GEN::Capacity(this, b);
    uintptr_t r = GEN::ResizeInPlace(this, b, 0, size, alignment, mode, file,
                                static_cast<uint32_t>(line));
    if (r) return reinterpret_cast<void*>(r);
    // The old block stays as it was when no new one can be had.
    void* n = Alloc(size, alignment, mode, file, line);
    if (!n) return nullptr;
    // A new block cannot overlap the old one, which is still allocated, so memcpy will do. The old
    // block is freed only after its contents are copied.
    std::memcpy(n, block, oldCap < size ? oldCap : size);
    Free(block, file, line);
    return n;
}

void* ZQHEAP2::ResizeAt(void* block, void* newStart, uint32_t size, const char16_t* file,
                        int32_t line) {
    HEAP_BLOCK* b = Heap2_FindHeader(this, block);
    if (!b || !(b->flags & HEAP_BLOCK_ALLOCATED)) {
        HEAP_FAULT(u"resize of an address that is not an allocated block of this heap",
                   u"ZQHEAP2::ResizeAt");
        return nullptr;
    }
    // ResizeInPlace reads a target of 0 as "choose a place", so null must not get that far.
    if (!newStart) return nullptr;
    if (size == 0) size = 1;
    // Alignment and mode are passed as 0 because, with a target, both are taken from the block
    // itself.
    uintptr_t r = GEN::ResizeInPlace(this, b, Addr(newStart), size, 0, 0, file,
                                static_cast<uint32_t>(line));
    return reinterpret_cast<void*>(r);
}

int32_t ZQHEAP2::SplitAllocation(void* block, void* first, uint32_t firstSize, void* second,
                                 uint32_t secondSize, const char16_t* file, int32_t line) {
    HEAP_BLOCK* b = Heap2_FindHeader(this, block);
    if (!b || !(b->flags & HEAP_BLOCK_ALLOCATED)) {
        HEAP_FAULT(u"split of an address that is not an allocated block of this heap",
                   u"ZQHEAP2::SplitAllocation");
        return 0;
    }
    const uintptr_t d = GEN::DataStart(this, b);
    // Bounded by the requested size, not the capacity, and kept in 64 bits so that the sums below
    // cannot wrap.
    const uint64_t end = uint64_t(d) + b->size;
    const uintptr_t f = Addr(first), s = Addr(second);
    if ((f & 15) || (s & 15) || f < d || s < d) return 0;
    if (f + uint64_t(firstSize) > end || s + uint64_t(secondSize) > end) return 0;
    // The second part needs its header and guards between the two. Without guards, a first part of
    // 100 bytes at 0x1000 lets the second start at 0x1084 or later, so at 0x1090 on a multiple of
    // 16. What lay between the parts is overwritten.
    if (uint64_t(s) < f + uint64_t(firstSize) + HDR + 2 * guardSize) return 0;
    // Together with the spacing above, a second size of at least 1 ensures that carving the first
    // part leaves a free block for the second.
    if (firstSize == 0 || secondSize == 0) return 0;
    const uint32_t oldMode = GEN::ModeOf(b);
    const uint32_t oldLog2 = GEN::Log2Of(b) < 4 ? 4 : GEN::Log2Of(b);
    // Keeps the old alignment where the address has it and lowers it otherwise, down to 16: with
    // 64 before, a part at 0x1090 is recorded as 16.
    auto alignFor = [&](uintptr_t a) {
        uint32_t l = oldLog2;
        while (l > 4 && (a & ((uintptr_t(1) << l) - 1))) l--;
        return l;
    };
    // The two parts keep their contents: no free or new-data fill on the way.
    GEN::RemoveAllocated(this, b);
    HEAP_BLOCK* m = GEN::InsertFree(this, b, file, static_cast<uint32_t>(line), true);
    HEAP_BLOCK* firstBlock = GEN::Carve(this, m, f, firstSize, oldMode, file,
                                   static_cast<uint32_t>(line), alignFor(f), true, true, firstSize);
    // The first carve split its tail, so the block right after it is the free one that holds the
    // second part.
    GEN::Carve(this, firstBlock->next, s, secondSize, oldMode, file, static_cast<uint32_t>(line),
          alignFor(s), true, true, secondSize);
    return 1;
}

// Walks the regions first and counts what it finds, then compares the lists, masks and counters
// with those counts. The result is 1 for a consistent heap; the first mismatch returns 0.
int32_t ZQHEAP2::Check() {
    if (state != 1) return 0;
    uint32_t nFree = 0, nAlloc = 0, bytesFree = 0, bytesAlloc = 0;
    HEAP_REGION* lastRegion = nullptr;
    for (HEAP_REGION* r = regions.next; r != &regions; r = r->next) {
        if (r->heap != this || r->next->prev != r) return 0;
        if (lastRegion && Addr(r) <= Addr(lastRegion)) return 0;
        lastRegion = r;
        HEAP_BLOCK* end = GEN::EndSentinel(r);
        if (end->next != &r->head || end->region != r) return 0;
        HEAP_BLOCK* prev = &r->head;
        bool prevFree = false;
        for (HEAP_BLOCK* b = r->head.next; b != end; b = b->next) {
            if (b->prev != prev || b->region != r || Addr(b->next) <= Addr(b)) return 0;
            if (Addr(b->next) > Addr(end)) return 0;
            if (IsFreeBlock(b)) {
                // Two free blocks in a row would mean that a join was missed, and the stored size
                // must agree with the distance to the next header.
                if (prevFree || b->size != GEN::Capacity(this, b)) return 0;
                nFree++;
                bytesFree += b->size;
                prevFree = true;
            } else if (IsAllocatedBlock(b)) {
                if (b->size > GEN::Capacity(this, b)) return 0;
                uintptr_t d = GEN::DataStart(this, b);
                // Data must meet the recorded alignment and also lie on a multiple of 16, as
                // FindHeader demands.
                if (d & ((uintptr_t(1) << GEN::Log2Of(b)) - 1) || (d & 15)) return 0;
                nAlloc++;
                bytesAlloc += GEN::Capacity(this, b);
                prevFree = false;
            } else {
                return 0;
            }
            prev = b;
        }
        if (end->prev != prev) return 0;
    }
    uint32_t listed = 0;
    for (HEAP_BLOCK* b = allocatedList.listNext; b != &allocatedList; b = b->listNext) {
        if (!IsAllocatedBlock(b) || b->listNext->listPrev != b) return 0;
        // The count from the region walk bounds this loop, so a list damaged into a ring without
        // its sentinel still ends.
        if (++listed > nAlloc) return 0;
    }
    if (listed != nAlloc) return 0;
    listed = 0;
    for (uint32_t kind = 0; kind < 2; kind++) {
        for (uint32_t i = 0; i < HEAP2_LIST_COUNT; i++) {
            HEAP_BLOCK* head = kind ? largeFree[i] : smallFree[i];
            const uint32_t mask = kind ? largeListMask : smallListMask;
            // A mask bit and its list head must agree, because searches look at the mask alone and
            // then follow the head without a test.
            if (!head != !(mask & (1u << i))) return 0;
            if (!head) continue;
            HEAP_BLOCK* b = head;
            do {
                if (!IsFreeBlock(b) || GEN::FreeListHead(this, b->size) != &(kind ? largeFree[i]
                                                                              : smallFree[i]))
                    return 0;
                if (b->listNext->listPrev != b || ++listed > nFree) return 0;
                b = b->listNext;
            } while (b != head);
        }
    }
    if (listed != nFree) return 0;
    if (largestFree && !IsFreeBlock(largestFree)) return 0;
    return nFree == freeCount && bytesFree == freeBytes && nAlloc == allocatedCount &&
           bytesAlloc == allocatedBytes;
}

uint32_t ZQHEAP2::GetAllocatedCount() { return allocatedCount; }
uint32_t ZQHEAP2::GetAllocatedBytes() { return allocatedBytes; }
uint32_t ZQHEAP2::GetFreeCount() { return freeCount; }
uint32_t ZQHEAP2::GetFreeBytes() { return freeBytes; }
uint32_t ZQHEAP2::GetAvailableCount() { return freeBytes / 48; }
uint32_t ZQHEAP2::GetPeakAllocatedBytes() { return peakAllocatedBytes; }

uint32_t ZQHEAP2::GetLargestFree(uint32_t alignment) {
    // The highest list in use holds the largest block, but its members are unordered, so that one
    // list is walked. The result is kept and also bounds later searches.
    if (!largestFree) {
        HEAP_BLOCK* head = nullptr;
        for (int32_t i = HEAP2_LIST_COUNT - 1; i >= 0 && !head; i--) head = largeFree[i];
        for (int32_t i = HEAP2_LIST_COUNT - 1; i >= 0 && !head; i--) head = smallFree[i];
        if (!head) return 0;
        HEAP_BLOCK* best = head;
        for (HEAP_BLOCK* b = head->listNext; b != head; b = b->listNext)
            if (b->size > best->size) best = b;
        largestFree = best;
    }
    if (alignment == 0) alignment = defaultAlignment;
    alignment = GEN::NormaliseAlignment(alignment);
    // Data addresses are multiples of 16 at least, so the answer is what an allocation gets.
    if (alignment < 16) alignment = 16;
    const uintptr_t ds = GEN::DataStart(this, largestFree);
    const uintptr_t start = RoundUp(ds, alignment);
    const uintptr_t end = Addr(largestFree->next) - guardSize;
    // What alignment leaves of the largest block: data from 0x10A4 to 0x1100 is 92 bytes, but at
    // 16 it starts at 0x10B0 and 80 remain. The first test catches a rounding that wrapped.
    return start >= ds && end > start ? static_cast<uint32_t>(end - start) : 0;
}

// The iterator forms read the header directly. FindHeader turns away data addresses that are not
// multiples of 16, which a free block met on a walk may have. The iterator must hold a current
// block.
uint32_t ZQHEAP2::GetSize(HEAP_ITERATOR* it) { return GEN::HeaderOf(this, it->block)->size; }
uint32_t ZQHEAP2::GetAlignment(HEAP_ITERATOR* it) {
    HEAP_BLOCK* b = GEN::HeaderOf(this, it->block);
    return IsAllocatedBlock(b) ? 1u << GEN::Log2Of(b) : 0;
}
uint32_t ZQHEAP2::GetMode(HEAP_ITERATOR* it) { return GEN::ModeOf(GEN::HeaderOf(this, it->block)); }
const char16_t* ZQHEAP2::GetFile(HEAP_ITERATOR* it) { return GEN::HeaderOf(this, it->block)->file; }
int32_t ZQHEAP2::GetLine(HEAP_ITERATOR* it) {
    return static_cast<int32_t>(GEN::LineOf(GEN::HeaderOf(this, it->block)));
}
int32_t ZQHEAP2::IsFree(HEAP_ITERATOR* it) { return IsFreeBlock(GEN::HeaderOf(this, it->block)); }

// The pointer forms go through the header checks and answer 0 or null for an address that does not
// belong to this heap.
uint32_t ZQHEAP2::GetSize(void* block) {
    HEAP_BLOCK* b = Heap2_FindHeader(this, block);
    return b ? b->size : 0;
}
uint32_t ZQHEAP2::GetAlignment(void* block) {
    HEAP_BLOCK* b = Heap2_FindHeader(this, block);
    return b && IsAllocatedBlock(b) ? 1u << GEN::Log2Of(b) : 0;
}
uint32_t ZQHEAP2::GetMode(void* block) {
    HEAP_BLOCK* b = Heap2_FindHeader(this, block);
    return b ? GEN::ModeOf(b) : 0;
}
const char16_t* ZQHEAP2::GetFile(void* block) {
    HEAP_BLOCK* b = Heap2_FindHeader(this, block);
    return b ? b->file : nullptr;
}
int32_t ZQHEAP2::GetLine(void* block) {
    HEAP_BLOCK* b = Heap2_FindHeader(this, block);
    return b ? static_cast<int32_t>(GEN::LineOf(b)) : 0;
}
int32_t ZQHEAP2::IsFree(void* block) {
    HEAP_BLOCK* b = Heap2_FindHeader(this, block);
    return b && IsFreeBlock(b);
}
int32_t ZQHEAP2::IsValidBlock(void* block) { return Heap2_FindHeader(this, block) != nullptr; }

// A range test over the regions: it is true for addresses inside headers, guards and free blocks
// too, so it does not show that a block starts there.
int32_t ZQHEAP2::Contains(const void* address) {
    const uintptr_t a = Addr(address);
    for (HEAP_REGION* r = regions.next; r != &regions; r = r->next) {
        if (a >= Addr(&r->head) && a < Addr(GEN::EndSentinel(r))) return 1;
    }
    return 0;
}

int32_t ZQHEAP2::AddRegion(void* memory, uint32_t size, const char16_t* file, int32_t line) {
    const uint32_t g = guardSize;
    // AddRegion can be refused for several reasons, and up to the last test nothing has been
    // written to the memory.
    if (state != 1 || !memory || size <= 2 * g + 144) return 0;
    const uintptr_t m = Addr(memory);
    if (m + uint64_t(size) > UINTPTR_MAX) return 0;
    // Memory that overlaps a region already given would corrupt both.
    for (HEAP_REGION* r = regions.next; r != &regions; r = r->next) {
        // An existing region reaches to the end of its end sentinel, 32 bytes past that header's
        // address.
        if (m < Addr(GEN::EndSentinel(r)) + HDR && Addr(r) < m + size) return 0;
    }
    const uintptr_t f = GEN::FirstPosition(this, static_cast<HEAP_REGION*>(memory));
    // The end sentinel takes the last 32 bytes: a region of 0x1000 bytes at 0x2000 has it at
    // 0x2FE0. Without guards the first block at 0x2030 then has 0x2FE0 - 0x2050 = 3984 bytes.
    const uintptr_t e = RoundDown(m + size - HDR, 4);
    if (f + 2 * g + HDR >= e) return 0;
    HEAP_REGION* region = static_cast<HEAP_REGION*>(memory);
    *region = HEAP_REGION{};
    region->heap = this;
    region->head.region = region;
    HEAP_BLOCK* fb = BlockAt(f);
    HEAP_BLOCK* eb = BlockAt(e);
    *fb = HEAP_BLOCK{};
    *eb = HEAP_BLOCK{};
    fb->region = region;
    eb->region = region;
    // Closes the ring head, free block, end sentinel, head. Both sentinels keep null list links,
    // so they are taken for neither free nor allocated blocks.
    region->head.next = fb;
    fb->prev = &region->head;
    fb->next = eb;
    eb->prev = fb;
    eb->next = &region->head;
    region->head.prev = eb;
    // Inserted by address, since FindHeader stops at the first region above the address it looks
    // for.
    HEAP_REGION* at = regions.next;
    while (at != &regions && Addr(at) < m) at = at->next;
    region->next = at;
    region->prev = at->prev;
    at->prev->next = region;
    at->prev = region;
    if (debugLevel >= 1) GEN::Fill(GEN::DataStart(this, fb), Addr(eb) - g, 0x4E);
    GEN::InsertFree(this, fb, file, static_cast<uint32_t>(line), false);
    return 1;
}

// Takes the start address that was given to AddRegion. Blocks still allocated in the region are
// dropped from the list and the counters too, so their addresses are unknown to the heap
// afterwards.
int32_t ZQHEAP2::RemoveRegion(void* memory) {
    HEAP_REGION* r = regions.next;
    while (r != &regions && r != memory) r = r->next;
    if (r == &regions) return 0;
    HEAP_BLOCK* end = GEN::EndSentinel(r);
    // Removal clears list links but not b->next, so the walk can go on from the block just
    // removed.
    for (HEAP_BLOCK* b = r->head.next; b != end; b = b->next) {
        if (IsFreeBlock(b))
            GEN::RemoveFree(this, b);
        else if (IsAllocatedBlock(b))
            GEN::RemoveAllocated(this, b);
    }
    GEN::UnlinkRegion(r);
    return 1;
}

// Starts a walk over all blocks, free and allocated, in ascending address order across the
// regions.
void* ZQHEAP2::FirstBlock(HEAP_ITERATOR* it) {
    it->block = nullptr;
    it->word = 0;
    HEAP_REGION* r = regions.next;
    while (r != &regions && r->head.next == GEN::EndSentinel(r)) r = r->next;
    if (r == &regions) return nullptr;
    it->word = static_cast<uint32_t>(Addr(r));
    it->block = reinterpret_cast<void*>(GEN::DataStart(this, r->head.next));
    return it->block;
}

void* ZQHEAP2::NextBlock(HEAP_ITERATOR* it) {
    if (!it->block) return nullptr;
    // Relies on the current block's header being unchanged, so blocks must not be freed or resized
    // between two steps of a walk.
    HEAP_BLOCK* b = GEN::HeaderOf(this, it->block);
    HEAP_REGION* r = b->region;
    HEAP_BLOCK* n = b->next;
    // A loop rather than a single step, so that a region without blocks would be passed over;
    // reaching the region sentinel ends the walk and clears the iterator.
    while (n == GEN::EndSentinel(r)) {
        r = r->next;
        if (r == &regions) {
            it->block = nullptr;
            return nullptr;
        }
        n = r->head.next;
    }
    it->word = static_cast<uint32_t>(Addr(r));
    it->block = reinterpret_cast<void*>(GEN::DataStart(this, n));
    return it->block;
}
