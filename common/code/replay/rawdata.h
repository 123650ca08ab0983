// Raw data resources: untyped blocks of bytes in a resource archive for code that wants the
// bytes themselves. The handler turns the stored location of the bytes into a pointer at load.
#pragma once

#include <cstdint>

#include "core/hash.h"

class ZQRESOURCEHANDLER;
struct RESOURCE_DIRECTORY;
struct RESOURCE_RECORD;

constexpr NAME_HASH RAWDATA_TYPE = 0xB2B7D680u;

// The main object of a raw data resource: +4 the bytes' location, stored self-relative (target -
// field + 1, 0 for none) and a pointer once loaded.
struct RAWDATA_RECORD {
    uint32_t reserved;  // left as stored
    const uint8_t* data;
};
static_assert(sizeof(RAWDATA_RECORD) == 8);

int32_t RawData_RegisterHandler();
int32_t RawData_UnregisterHandler();
ZQRESOURCEHANDLER* RawData_GetHandler();
// The load's fix-up of one resource: 1 when its main block was found and its location is none or
// lies inside that block (then made a pointer); else 0 and the block is left as it was.
int32_t RawData_Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory);
// The same on the block itself: `size` bytes of it belong to the resource.
int32_t RawData_FixUp(uint8_t* block, uint32_t size);
