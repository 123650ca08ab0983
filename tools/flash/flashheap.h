// A heap of its own over a plain buffer for the flash tests and fuzz targets: every block the
// player takes comes from it, so a run can see its blocks come back.
#pragma once

#include <cstdint>
#include <vector>

#include "core/heap.h"

struct FLASH_TEST_HEAP {
    explicit FLASH_TEST_HEAP(uint32_t bytes, const char16_t* name) : area(bytes)
    {
        Heap2_Init(&heap, 0, nullptr, 0, name);
        heap.AddRegion(area.data(), static_cast<uint32_t>(area.size()), nullptr, 0);
    }
    std::vector<uint8_t> area;
    ZQHEAP2 heap;
};
