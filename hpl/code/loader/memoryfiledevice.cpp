/*
 * Serves file reads from memory by standing in front of the default file device and passing on
 * whatever it does not hold. Attached files form a ring that an open searches by name, and one
 * handle at a time can be served from it. A preload file fills its buffer through the read queue
 * and shows its real name only once that read is done. Its steps run in order: note the sizes,
 * allocate, set the wanted name, then start the read and poll the status until it settles. A lock
 * guards the ring and the served file.
 */
#include "hpl/code/loader/memoryfiledevice.h"

#include <new>

#include "core/heap.h"
#include "core/wstr.h"
#include "file/file.h"

namespace {

constexpr const char16_t* kSourcePath = u"hpl/code/loader/memoryfiledevice.cpp";

// Static storage keeps the device at one address, so pointers to it stay valid when it is
// destroyed and built again in place.
alignas(MEMORYFILEDEVICE) unsigned char g_storage[sizeof(MEMORYFILEDEVICE)];
MEMORYFILEDEVICE* g_device = nullptr;

MEMORYFILEDEVICE* Device()
{
    if (g_device == nullptr) g_device = new (g_storage) MEMORYFILEDEVICE();
    return g_device;
}

// The old device is destroyed first so that its files are unlinked. Building over it directly
// would reset the ring's head while those files still pointed into it.
void Reinitialise()
{
    if (g_device != nullptr) g_device->~MEMORYFILEDEVICE();
    g_device = new (g_storage) MEMORYFILEDEVICE();
}

}  // namespace

MEMORYFILEDEVICE::MEMORYFILEDEVICE()
{
    name = Hash_Narrow(MEMORYFILEDEVICE_NAME);
    Lock_Init(&lock);
}

MEMORYFILEDEVICE::~MEMORYFILEDEVICE()
{
    Lock_Enter(&lock);
    while (attached.next != &attached) {
        MEMORY_FILE* file = attached.next;
        file->previous->next = file->next;
        file->next->previous = file->previous;
        // A file linked to itself counts as detached. This lets a preload file destroyed later see
        // that it has nothing to detach from.
        file->previous = file;
        file->next = file;
    }
    Lock_Leave(&lock);
    Lock_Destroy(&lock);
}

bool MEMORYFILEDEVICE::OpenForRead(ZQFILEHANDLE* handle, const char16_t* path)
{
    return MemoryFileDevice_OpenForRead(this, handle, path) != 0;
}

bool MEMORYFILEDEVICE::Close(ZQFILEHANDLE* handle) { return MemoryFileDevice_Close(this, handle) != 0; }

bool MEMORYFILEDEVICE::Read(ZQFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t size)
{
    return MemoryFileDevice_Read(this, handle, buffer, offset, size) != 0;
}

int32_t MemoryFileDevice_OpenForRead(MEMORYFILEDEVICE* device, ZQFILEHANDLE* handle, const char16_t* path)
{
    // While one handle is being served, a further open goes to the wrapped device even if its path
    // is attached here.
    if (device->servedHandle == nullptr && path != nullptr) {
        Lock_Enter(&device->lock);
        MEMORYFILEDEVICE::MEMORY_FILE* found = nullptr;
        for (MEMORYFILEDEVICE::MEMORY_FILE* f = device->attached.next; f != &device->attached; f = f->next) {
            if (Str_Equal(f->GetName(), path)) {
                found = f;
                break;
            }
        }
        if (found != nullptr) {
            if (handle->mode != FILE_MODE_CLOSED) {
                // Each way out of the locked part has to release the lock itself.
                Lock_Leave(&device->lock);
                device->ZQFILEDEVICE::SetError("PRELOADERDEVICE::OpenForRead failed because the supplied handle was already open");
                return 0;
            }
            handle->device = device;
            handle->mode = FILE_MODE_READ;  // our handles' read mode
            handle->position = 0;
            handle->size = static_cast<uint64_t>(found->GetSize());
            device->servedHandle = handle;
            device->servedFile = found;
            Lock_Leave(&device->lock);
            return 1;
        }
        Lock_Leave(&device->lock);
    }
    // The qualified call matters: the device's own OpenForRead forwards to this function, so a
    // plain virtual call would recurse without end. Close and Read do the same.
    return device->ZQPASSTHROUGHFILEDEVICE::OpenForRead(handle, path) ? 1 : 0;
}

int32_t MemoryFileDevice_Close(MEMORYFILEDEVICE* device, ZQFILEHANDLE* handle)
{
    // The null test is needed because servedHandle is itself null when nothing is being served,
    // and a null handle would then match.
    if (handle != nullptr && handle == device->servedHandle) {
        Lock_Enter(&device->lock);
        device->servedHandle = nullptr;
        device->servedFile = nullptr;
        handle->device = nullptr;
        handle->mode = FILE_MODE_CLOSED;
        Lock_Leave(&device->lock);
        return 1;
    }
    return device->ZQPASSTHROUGHFILEDEVICE::Close(handle) ? 1 : 0;
}

int32_t MemoryFileDevice_Read(MEMORYFILEDEVICE* device, ZQFILEHANDLE* handle, void* buffer, uint64_t offset,
                              uint32_t size)
{
    if (handle == nullptr || handle != device->servedHandle)
        return device->ZQPASSTHROUGHFILEDEVICE::Read(handle, buffer, offset, size) ? 1 : 0;
    Lock_Enter(&device->lock);
    bool ok = false;
    // Offsets past 2 GiB cannot lie inside a memory file; refuse them instead of cutting them.
    if (device->servedFile != nullptr && offset <= 0x7FFFFFFFu && size <= 0x7FFFFFFFu) {
        ok = device->servedFile->Read(buffer, static_cast<int32_t>(offset), static_cast<int32_t>(size)) != 0;
    }
    if (ok) {
        handle->position += size;
        if (handle->position > handle->size) handle->size = handle->position;
    }
    Lock_Leave(&device->lock);
    return ok ? 1 : 0;
}

void MemoryFileDevice_Install()
{
    ZQFILEDEVICE* target = File_GetDefaultDevice();
    if (g_device != nullptr) {
        // A second install takes the place of the first. Standing in front of the current
        // default, it would take itself as its target; otherwise the first's target may have gone
        // (and the default moved on) since, so only the current default is followed.
        if (target == g_device) target = g_device->previousDefault;
        File_UnlinkDevice(g_device);
    }
    // Has to follow the lines above, which still read previousDefault from the old device and
    // unlink it.
    Reinitialise();
    MEMORYFILEDEVICE* device = g_device;
    device->previousDefault = target;
    device->wrapped = target;
    File_RegisterDevice(device);
    File_SetDefaultDevice(device);
}

// Restores the default before rebuilding, since the rebuild discards previousDefault. Files still
// attached are dropped from the ring and have to be attached again after a later install.
void MemoryFileDevice_Uninstall()
{
    MEMORYFILEDEVICE* device = Device();
    // A default chosen since the install stays: the remembered device may be gone by now.
    if (File_GetDefaultDevice() == device) File_SetDefaultDevice(device->previousDefault);
    File_UnlinkDevice(device);
    Reinitialise();
}

MEMORYFILEDEVICE* MemoryFileDevice_Get() { return Device(); }

void MemoryFileDevice_Attach(MEMORYFILEDEVICE* device, MEMORYFILEDEVICE::MEMORY_FILE* file)
{
    Lock_Enter(&device->lock);
    if (file->next == file) {  // attached once only
        // Appends at the tail, just before the ring's head, so of two files with the same name the
        // one attached first is found.
        file->previous = device->attached.previous;
        file->next = &device->attached;
        device->attached.previous->next = file;
        device->attached.previous = file;
    }
    Lock_Leave(&device->lock);
}

void MemoryFileDevice_Detach(MEMORYFILEDEVICE* device, MEMORYFILEDEVICE::MEMORY_FILE* file)
{
    Lock_Enter(&device->lock);
    file->previous->next = file->next;
    file->next->previous = file->previous;
    file->previous = file;
    file->next = file;
    // servedHandle stays set, so later reads through the open handle fail instead of reaching the
    // detached file, and Close still recognises the handle.
    if (device->servedFile == file) device->servedFile = nullptr;
    Lock_Leave(&device->lock);
}

// ---- PRELOAD_FILE ----

PRELOAD_FILE::~PRELOAD_FILE()
{
    // Detached before the buffer goes, so that an open can no longer find this file.
    if (next != this) MemoryFileDevice_Detach(MemoryFileDevice_Get(), this);
    if (buffer != nullptr) {
        // The queue was given the raw buffer pointer, so the read is cancelled before the memory
        // is freed.
        ReadQueue_Cancel(&entry, 1);
        Mem_Free(buffer);
        buffer = nullptr;
    }
}

const char16_t* PRELOAD_FILE::GetName()
{
    // Until the wanted file has fully arrived the placeholder name is returned, so an open of the
    // real path falls through to the wrapped device.
    if (buffer != nullptr && Str_Equal(wantedName, bufferName) && entry.state == READQUEUE_DONE) return bufferName;
    return u"+";
}

int32_t PRELOAD_FILE::Read(void* destination, int32_t offset, int32_t count)
{
    // Reads all of the range or nothing. Subtracting the offset avoids overflow in offset + count:
    // with a size of 100 and offset 60, a count of 40 passes and 41 is refused.
    if (buffer == nullptr || offset < 0 || count < 0 || offset > fileSize || count > fileSize - offset) return 0;
    for (int32_t i = 0; i < count; ++i) static_cast<uint8_t*>(destination)[i] = buffer[offset + i];
    return 1;
}

// Keeps the largest size seen: files of 300, 200 and 500 bytes leave 500. Call it for each
// candidate before allocating, because an existing buffer is not resized.
void PreloadFile_NoteSize(PRELOAD_FILE* file, const char16_t* name)
{
    FILE_INFO info = {};
    if (!File_GetFileInfo(&info, name)) return;
    if (info.size > static_cast<uint64_t>(static_cast<uint32_t>(file->bufferSize))) {
        file->bufferSize = static_cast<int32_t>(static_cast<uint32_t>(info.size));
    }
}

void PreloadFile_Allocate(PRELOAD_FILE* file)
{
    if (file->buffer != nullptr) return;
    file->buffer = static_cast<uint8_t*>(
        Mem_Alloc(static_cast<uint32_t>(file->bufferSize), static_cast<uint32_t>(file->alignment), kSourcePath, __LINE__));
    // An empty buffer name differs from any real wanted name, which is what makes the next
    // StartRead begin a read.
    file->bufferName[0] = 0;
}

// Only records the name. A null or overlong name clears the old wish, so the previous file is not
// taken for the new one.
int32_t PreloadFile_SetWanted(PRELOAD_FILE* file, const char16_t* name)
{
    if (name == nullptr || Str_Length(name) >= PRELOAD_NAME_LENGTH) {
        file->wantedName[0] = 0;
        return 0;
    }
    Str_Copy(file->wantedName, name);
    return 1;
}

void PreloadFile_StartRead(PRELOAD_FILE* file)
{
    if (file->buffer == nullptr || Str_Equal(file->bufferName, file->wantedName)) return;
    // bufferName is still the old one here, so the names keep differing and the status stays 2
    // until a later call succeeds.
    if (!ReadQueue_Cancel(&file->entry, 0)) return;  // try again on the next poll
    Str_Copy(file->bufferName, file->wantedName);
    FILE_INFO info = {};
    const bool known = file->wantedName[0] != 0 && File_GetFileInfo(&info, file->wantedName);
    file->fileSize = known && info.size <= 0x7FFFFFFFu ? static_cast<int32_t>(info.size) : 0;
    if (file->fileSize > file->bufferSize) {
        // Larger than the buffer that was sized for it: refused, the status then answers 0.
        file->fileSize = 0;
        // Idle makes the status 0. bufferName already equals the wanted name, so further polls do
        // not retry: a 400-byte file for a 300-byte buffer is refused once.
        file->entry.state = READQUEUE_IDLE;
        return;
    }
    ReadQueue_Add(&file->entry, file->wantedName, file->buffer, 0, file->fileSize);
}

int32_t PreloadFile_GetStatus(PRELOAD_FILE* file)
{
    if (file->buffer == nullptr) return 0;
    // Checked before the state, which still describes the previous file while the names differ.
    if (!Str_Equal(file->wantedName, file->bufferName)) return 2;
    switch (file->entry.state) {
    case READQUEUE_IDLE:
        return 0;
    case READQUEUE_DONE:
        return 1;
    default:
        return 2;
    }
}

// Answers 1 once no buffer is left and 2 when the read could not be cancelled; the buffer then
// stays and the caller has to ask again. bufferSize is kept, so a later allocation has the same
// size.
int32_t PreloadFile_Release(PRELOAD_FILE* file)
{
    if (file->buffer == nullptr) return 1;
    if (!ReadQueue_Cancel(&file->entry, 1)) return 2;
    Mem_Free(file->buffer);
    file->buffer = nullptr;
    return 1;
}
