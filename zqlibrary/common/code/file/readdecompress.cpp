// ZQFILEDEVICE::ReadAndDecompress: one read path for plain and compressed ranges.
#include "file/filedevice.h"

#include "file/file_local.h"

using namespace file_local;

namespace {

constexpr uint32_t kScratchMin = 0x220C0u;

}  // namespace

bool ZQFILEDEVICE::ReadAndDecompress(ZQFILEHANDLE* handle, void* destination, uint64_t offset, uint32_t storedSize,
                                     uint32_t capacity, void* scratch, uint32_t scratchSize) {
    if (!scratch || scratchSize < kScratchMin) {
        SetHandleError(handle, "ZQFILEDEVICE::ReadAndDecompress buffer too small");
        return false;
    }
    handle->position = offset;
    // TODO(compress): decode through Decompress_Read when the range is compressed.
    if (storedSize > capacity) {
        SetHandleError(handle, "ZQFILEDEVICE::ReadAndDecompress data overflow");
        return false;
    }
    return FileHandle_Read(handle, destination, offset, storedSize);
}
