// Heaps: the interface every allocator of the engine implements, the general-purpose heap
// ZQHEAP2, and the global allocation entry points over the game heap.
#pragma once

#include <cstdint>

class ZQHEAPINTERFACE;
class ZQHEAP2;
class ZQSTRINGBUFFER;

// Allocation modes, as passed to Alloc, Realloc and SetDefaultMode.
enum : uint32_t {
    HEAP_MODE_FAST = 0,       // first block that fits, in size-class order
    HEAP_MODE_FIRST_FIT = 1,  // fitting block with the lowest address
    HEAP_MODE_BEST_FIT = 2,   // exact size when there is one, else the largest fitting block
    HEAP_MODE_HIGH = 3,       // fitting block with the highest address, data at its top
    HEAP_MODE_DEFAULT = 4,    // argument only: the heap's default mode
};

// Heap kind ids, the first field of every heap.
enum : uint32_t {
    HEAP_ID_HEAP2 = 0x93D82B95u,
    HEAP_ID_MUTEX = 0x968EC1E2u,
    HEAP_ID_SYSTEM = 0x32D6A2E4u,
    HEAP_ID_POOL = 0x9E0F4A55u,
    HEAP_ID_EXTERNAL = 0xB0BA1E25u,
};

// Another heap to try when an allocation fails, or null.
typedef ZQHEAPINTERFACE* (*HEAP_OUT_OF_MEMORY_HANDLER)(ZQHEAPINTERFACE* heap, uint32_t size,
                                                       uint32_t alignment, uint32_t mode,
                                                       const char16_t* file, int32_t line);

// Iteration record: a word owned by the heap kind, the current block, and room for the
// state a kind needs to walk its blocks.
struct HEAP_ITERATOR {
    uint32_t word;
    void* block;
    uint32_t walk[4];
};

class ZQHEAPINTERFACE {
public:
    explicit ZQHEAPINTERFACE(uint32_t id, uint32_t defaultAlignment = 4);
    virtual ~ZQHEAPINTERFACE();

    virtual void* Alloc(uint32_t size, uint32_t alignment, uint32_t mode, const char16_t* file,
                        int32_t line) = 0;
    virtual void* Realloc(void* block, uint32_t size, uint32_t alignment, uint32_t mode,
                          const char16_t* file, int32_t line);
    virtual void Free(void* block, const char16_t* file, int32_t line) = 0;
    virtual void* ResizeAt(void* block, void* newStart, uint32_t size, const char16_t* file,
                           int32_t line);
    virtual int32_t SplitAllocation(void* block, void* first, uint32_t firstSize, void* second,
                                    uint32_t secondSize, const char16_t* file, int32_t line);
    virtual int32_t Check();
    virtual uint32_t GetAllocatedCount();
    virtual uint32_t GetAllocatedBytes();
    virtual uint32_t GetFreeCount();
    virtual uint32_t GetFreeBytes();
    virtual uint32_t GetAvailableCount();
    virtual uint32_t GetLargestFree(uint32_t alignment);
    virtual uint32_t GetPeakAllocatedBytes();
    virtual uint32_t GetSize(HEAP_ITERATOR* iterator);
    virtual uint32_t GetSize(void* block);
    virtual uint32_t GetAlignment(HEAP_ITERATOR* iterator);
    virtual uint32_t GetAlignment(void* block);
    virtual uint32_t GetMode(HEAP_ITERATOR* iterator);
    virtual uint32_t GetMode(void* block);
    virtual const char16_t* GetFile(HEAP_ITERATOR* iterator);
    virtual const char16_t* GetFile(void* block);
    virtual int32_t GetLine(HEAP_ITERATOR* iterator);
    virtual int32_t GetLine(void* block);
    virtual int32_t IsFree(HEAP_ITERATOR* iterator);
    virtual int32_t IsFree(void* block);
    virtual int32_t IsValidBlock(void* block);
    virtual int32_t Contains(const void* address);
    virtual int32_t AddRegion(void* memory, uint32_t size, const char16_t* file, int32_t line);
    virtual int32_t RemoveRegion(void* memory);
    virtual void* FirstBlock(HEAP_ITERATOR* iterator);
    virtual void* NextBlock(HEAP_ITERATOR* iterator);
    virtual void BeginIteration(HEAP_ITERATOR* iterator);
    virtual void EndIteration(HEAP_ITERATOR* iterator);
    virtual uint32_t GetBreakOnFailure();
    virtual uint32_t GetDefaultAlignment();
    virtual uint32_t GetDefaultMode();
    virtual HEAP_OUT_OF_MEMORY_HANDLER GetOutOfMemoryHandler();
    virtual void SetBreakOnFailure(uint32_t breakOnFailure);
    virtual void SetDefaultAlignment(uint32_t alignment);
    virtual void SetDefaultMode(uint32_t mode);
    virtual void SetOutOfMemoryHandler(HEAP_OUT_OF_MEMORY_HANDLER handler);

    ZQHEAPINTERFACE(const ZQHEAPINTERFACE&) = delete;
    ZQHEAPINTERFACE& operator=(const ZQHEAPINTERFACE&) = delete;

    uint32_t heapId;
    ZQHEAPINTERFACE* frontHeap;  // the heap through which this heap's blocks are freed, or null
    uint32_t breakOnFailure;
    uint32_t defaultAlignment;
    uint32_t defaultMode;
    HEAP_OUT_OF_MEMORY_HANDLER outOfMemoryHandler;

protected:
    // The shared failure path: another heap from the out-of-memory handler, else a debugger
    // break when asked for, else null.
    void* AllocFailed(uint32_t size, uint32_t alignment, uint32_t mode, const char16_t* file,
                      int32_t line);
};

// Brackets an iteration: BeginIteration on construction, EndIteration on destruction.
class HEAP_ITERATION {
public:
    explicit HEAP_ITERATION(ZQHEAPINTERFACE* heap);
    ~HEAP_ITERATION();
    void* FirstBlock();
    void* NextBlock();
    uint32_t GetSize();
    uint32_t GetAlignment();
    uint32_t GetMode();
    const char16_t* GetFile();
    int32_t GetLine();
    int32_t IsFree();

    HEAP_ITERATION(const HEAP_ITERATION&) = delete;
    HEAP_ITERATION& operator=(const HEAP_ITERATION&) = delete;

    ZQHEAPINTERFACE* heap;
    HEAP_ITERATOR iterator;
};

// ---------------------------------------------------------------------------------------------
// ZQHEAP2: segregated free lists over regions of memory, headers carrying the caller's file
// and line.

struct HEAP_REGION;

// The header in front of every block (and the sentinels of each region).
struct HEAP_BLOCK {
    HEAP_BLOCK* prev;      // previous block in memory
    HEAP_BLOCK* next;      // next block in memory: this block's extent ends there
    HEAP_BLOCK* listPrev;  // links in a free list or the allocated list; both 0 in neither
    HEAP_BLOCK* listNext;
    HEAP_REGION* region;
    const char16_t* file;  // allocating caller's file, or the freeing caller's for a free block
    uint32_t flags;        // HEAP_BLOCK_* fields
    uint32_t size;         // requested size (allocated) or capacity (free)
};

enum : uint32_t {
    HEAP_BLOCK_LINE_MASK = 0x007FFFFFu,
    HEAP_BLOCK_ALLOCATED = 0x00800000u,
    HEAP_BLOCK_MODE_SHIFT = 24,
    HEAP_BLOCK_MODE_MASK = 0x03000000u,
    HEAP_BLOCK_LOG2_SHIFT = 26,  // log2 of the alignment (allocated) or size class (free)
    HEAP_BLOCK_HEADER_SIZE = 32,
};

struct HEAP_REGION {
    HEAP_REGION* prev;
    HEAP_REGION* next;
    ZQHEAP2* heap;
    HEAP_BLOCK head;  // head sentinel of the region's chain of blocks
    uint32_t grown;   // 1 when the memory came from the parent heap and goes back when empty
};

enum : uint32_t {
    HEAP2_GROWTH_SIZE = 0x400000u,
    HEAP2_LIST_COUNT = 32,
    HEAP2_SMALL_LIMIT = 512,  // free blocks below this go to the 16-byte classes
};

class ZQHEAP2 : public ZQHEAPINTERFACE {
public:
    ZQHEAP2();
    ~ZQHEAP2() override;

    void* Alloc(uint32_t size, uint32_t alignment, uint32_t mode, const char16_t* file,
                int32_t line) override;
    void* Realloc(void* block, uint32_t size, uint32_t alignment, uint32_t mode,
                  const char16_t* file, int32_t line) override;
    void Free(void* block, const char16_t* file, int32_t line) override;
    void* ResizeAt(void* block, void* newStart, uint32_t size, const char16_t* file,
                   int32_t line) override;
    int32_t SplitAllocation(void* block, void* first, uint32_t firstSize, void* second,
                            uint32_t secondSize, const char16_t* file, int32_t line) override;
    int32_t Check() override;
    uint32_t GetAllocatedCount() override;
    uint32_t GetAllocatedBytes() override;
    uint32_t GetFreeCount() override;
    uint32_t GetFreeBytes() override;
    uint32_t GetAvailableCount() override;
    uint32_t GetLargestFree(uint32_t alignment) override;
    uint32_t GetPeakAllocatedBytes() override;
    uint32_t GetSize(HEAP_ITERATOR* iterator) override;
    uint32_t GetSize(void* block) override;
    uint32_t GetAlignment(HEAP_ITERATOR* iterator) override;
    uint32_t GetAlignment(void* block) override;
    uint32_t GetMode(HEAP_ITERATOR* iterator) override;
    uint32_t GetMode(void* block) override;
    const char16_t* GetFile(HEAP_ITERATOR* iterator) override;
    const char16_t* GetFile(void* block) override;
    int32_t GetLine(HEAP_ITERATOR* iterator) override;
    int32_t GetLine(void* block) override;
    int32_t IsFree(HEAP_ITERATOR* iterator) override;
    int32_t IsFree(void* block) override;
    int32_t IsValidBlock(void* block) override;
    int32_t Contains(const void* address) override;
    int32_t AddRegion(void* memory, uint32_t size, const char16_t* file, int32_t line) override;
    int32_t RemoveRegion(void* memory) override;
    void* FirstBlock(HEAP_ITERATOR* iterator) override;
    void* NextBlock(HEAP_ITERATOR* iterator) override;

    uint32_t debugWord;
    uint32_t nameLength;
    const char16_t* name;
    uint32_t smallListMask;  // bit i set while smallFree[i] holds a block
    uint32_t largeListMask;  // bit i set while largeFree[i] holds a block
    uint32_t reserved;
    uint32_t freeBytes;
    uint32_t freeCount;
    uint32_t allocatedBytes;  // sum of the capacities of allocated blocks
    uint32_t allocatedCount;
    uint32_t peakAllocatedBytes;
    ZQHEAPINTERFACE* parent;  // regions grow from it; null = no growth
    uint32_t growthSize;
    uint32_t guardSize;       // bytes kept before and after each block's data
    uint32_t debugLevel;      // see Heap2_SetDebugLevel
    uint8_t gapSplitting;     // kept 0: front gaps of modes 0-2 join the previous block
    uint8_t noGrowth;         // 1 forbids growth from the parent
    uint8_t pad[2];
    HEAP_BLOCK allocatedList;  // sentinel of the circular list of allocated blocks
    HEAP_BLOCK* largeFree[HEAP2_LIST_COUNT];  // by the highest set bit of the capacity
    HEAP_BLOCK* smallFree[HEAP2_LIST_COUNT];  // by capacity / 16
    HEAP_REGION regions;       // sentinel of the regions, in ascending address order
    HEAP_BLOCK* largestFree;   // largest free block known, or null
    uint32_t state;            // 1 once initialised
    ZQHEAPINTERFACE* fallbackHeap;
};

static_assert(sizeof(HEAP_BLOCK) == 32, "block header is eight words");
static_assert(sizeof(HEAP_REGION) == 48, "region record is twelve words");

// Constructs an empty ZQHEAP2 in `memory` (state 0).
ZQHEAP2* Heap2_Construct(void* memory);
// Statistics 0, lists and regions empty, growth 4 MiB, state 1. `guardSize` is rounded up to 4.
void Heap2_Init(ZQHEAP2* heap, uint32_t guardSize, ZQHEAPINTERFACE* parent, uint32_t spare,
                const char16_t* name);
// Diagnostic level: 0 none; from 1 new data is filled with 0x8E, freed data with 0x86 and new
// regions with 0x4E; from 2 guards and slack are filled with 0x87; from 3 guards are checked
// before a block is freed; above 9 every allocation and free runs Check first. Blocks are
// always checked for ownership and double frees.
void Heap2_SetDebugLevel(ZQHEAP2* heap, uint32_t level);

// ---------------------------------------------------------------------------------------------
// Global entry points over the game heap (see core/gameheap.h).

void* Mem_Alloc(uint32_t size, uint32_t alignment, const char16_t* file, int32_t line);
void* Mem_AllocFrom(uint32_t size, ZQHEAPINTERFACE* heap, uint32_t alignment, uint32_t mode,
                    const char16_t* file, int32_t line);
void Mem_Free(void* block);
// Frees a block of any general heap through its own heap (its front heap when wrapped).
void Mem_FreeWith(void* block, const char16_t* file, int32_t line);

// ---------------------------------------------------------------------------------------------
// Heap dump as comma-separated text: a header line, then one row per block.

typedef void (*HEAP_DUMP_ROW_HOOK)(ZQHEAPINTERFACE* heap, ZQSTRINGBUFFER* output, void* block,
                                   uint32_t argument, void* user);

void Heap_DumpCsv(ZQHEAPINTERFACE* heap, ZQSTRINGBUFFER* output, uint32_t argument);
void Heap_SetDumpRowHook(HEAP_DUMP_ROW_HOOK hook, void* user);
HEAP_DUMP_ROW_HOOK Heap_GetDumpRowHook(void** outUser);
// "FAST", "FIRST_FIT", "BEST_FIT", "HIGH"; empty for anything else.
const char* Heap_GetModeName(uint32_t mode);
