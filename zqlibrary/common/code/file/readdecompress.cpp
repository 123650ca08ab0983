// ZQFILEDEVICE::ReadAndDecompress: one read path for plain and compressed ranges.
#include "file/filedevice.h"

#include "file/compress.h"
#include "file/file_local.h"

using namespace file_local;

namespace {

static_assert(DECOMPRESS_RANGE_SCRATCH_MIN == 0x220C0u);

// Reads the range in order from the handle's position; FileHandle_Read advances it.
int32_t ReadThroughHandle(void* argument, void* where, uint32_t count) {
    ZQFILEHANDLE* handle = static_cast<ZQFILEHANDLE*>(argument);
    return FileHandle_Read(handle, where, handle->position, count) ? int32_t(count) : -1;
}

}  // namespace

bool ZQFILEDEVICE::ReadAndDecompress(ZQFILEHANDLE* handle, void* destination, uint64_t offset, uint32_t storedSize,
                                     uint32_t capacity, void* scratch, uint32_t scratchSize) {
    if (!scratch || scratchSize < DECOMPRESS_RANGE_SCRATCH_MIN) {
        SetHandleError(handle, "ZQFILEDEVICE::ReadAndDecompress buffer too small");
        return false;
    }
    handle->position = offset;
    // A range without the magic is copied as it is; either size above the capacity is refused before
    // the destination is written, and damaged or short data is a failure, never a success.
    switch (Decompress_ReadRange(ReadThroughHandle, handle, storedSize, destination, capacity, scratch, scratchSize,
                                 nullptr)) {
    case DECOMPRESS_OK:
        SetHandleError(handle, kSuccess);
        return true;
    case DECOMPRESS_TOO_LARGE:
        SetHandleError(handle, "ZQFILEDEVICE::ReadAndDecompress data overflow");
        return false;
    case DECOMPRESS_READ_FAILED:
        return false;  // the read's own error stays on the handle and device
    default:
        SetHandleError(handle, "ZQFILEDEVICE::ReadAndDecompress bad data");
        return false;
    }
}
