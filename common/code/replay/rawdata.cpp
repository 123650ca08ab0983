/*
 * Links a handler into the global resource handler list whose load finds a resource's main block
 * and turns the location stored in it into a pointer, in place.
 */
#include "common/code/replay/rawdata.h"

#include <cstring>

#include "zqresource/resource.h"

namespace {

class RAWDATA_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    RAWDATA_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(RAWDATA_TYPE) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override { return RawData_Load(record, directory); }
};

RAWDATA_RESOURCE_HANDLER g_handler;

}  // namespace

int32_t RawData_FixUp(uint8_t* block, uint32_t size)
{
    if (block == nullptr || size < sizeof(RAWDATA_RECORD)) return 0;
    uint32_t stored;
    std::memcpy(&stored, block + 4, 4);
    if (stored == 0) return 1;
    // The bytes must lie in what the archive gave the resource: an offset out of it would point
    // the reader anywhere.
    const uint64_t target = 4u + static_cast<uint64_t>(stored) - 1u;
    // A stored 5 gives 4 + 5 - 1 = 8, the first byte after the record; a target equal to size
    // passes too.
    if (target > size) return 0;
    const uint8_t* data = block + target;
    // The pointer overwrites the offset, so a block goes through here once: a second pass would
    // take the pointer for an offset.
    std::memcpy(block + 4, &data, sizeof data);
    return 1;
}

int32_t RawData_Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    if (record == nullptr || directory == nullptr) return 0;
    uint8_t* block = nullptr;
    const uint32_t size = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    return RawData_FixUp(block, size);
}

int32_t RawData_RegisterHandler()
{
    // A next pointing at the handler itself means it is in no list, so repeated registration links
    // it once.
    if (g_handler.next == &g_handler) ResourceHandler_LinkLast(&Resource_GetGlobal()->handlers, &g_handler);
    return 1;
}

int32_t RawData_UnregisterHandler()
{
    ResourceHandler_Unlink(&g_handler);
    return 1;
}

ZQRESOURCEHANDLER* RawData_GetHandler() { return &g_handler; }
