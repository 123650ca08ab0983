// The game heap: the thread-safe general heap that Mem_Alloc and Mem_Free use, built over one
// large block of system memory on first use.
#pragma once

#include <cstdint>

class ZQHEAP2_THREADSAFE;

enum : uint32_t { GAME_HEAP_SIZE = 0xE000000u };  // 224 MiB

// The game heap, built on first call: GAME_HEAP_SIZE bytes from the system heap as its one
// region, growing from the system heap when full. Null only when that memory cannot be had.
ZQHEAP2_THREADSAFE* Main_GetGameHeap();
// The game heap when it has been built, else null (builds nothing).
ZQHEAP2_THREADSAFE* Main_FindGameHeap();
// Sets the size of the region the game heap is built with (tests use a small one). Only before
// the first Main_GetGameHeap: 1 when taken, 0 once the heap exists or for a size too small.
int32_t Main_SetGameHeapSize(uint32_t bytes);
