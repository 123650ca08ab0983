#include "video/codecfile.h"

#include "file/file.h"

uint32_t CODECFILE_THREAD::Run(uint32_t, uint32_t)
{
    CODECFILE* f = file;
    for (;;) {
        Event_Wait(&f->requestEvent, THREAD_WAIT_FOREVER);
        if (f->requestBuffer == nullptr) {
            return 0;
        }
        const bool ok = FileHandle_Read(&f->handle, f->requestBuffer, f->requestPosition, f->requestSize);
        f->lastReadFailed.store(ok ? 0 : 1);
        Event_Signal(&f->doneEvent, 0);
    }
}

CODECFILE_THREAD::~CODECFILE_THREAD() = default;

int32_t CodecFile_Init(CODECFILE* file)
{
    FileHandle_Init(&file->handle);
    file->requestPosition = 0;
    file->requestSize = 0;
    file->requestBuffer = nullptr;
    file->lastReadFailed.store(0);
    file->nextPosition = 0;
    file->isOpen = 0;
    file->threadRunning = 0;
    file->requestEvent.handle = nullptr;
    file->doneEvent.handle = nullptr;
    if (!Event_Create(&file->requestEvent, 1) || !Event_Create(&file->doneEvent, 0)) {
        Event_Close(&file->requestEvent);
        Event_Close(&file->doneEvent);
        return 0;
    }
    Event_Signal(&file->doneEvent, 0);
    file->thread.file = file;
    if (!Thread_Create(&file->thread, "CodecFile", 0, 0, OS_PRIORITY_NORMAL, CODECFILE_STACK_SIZE, 0)) {
        Event_Close(&file->requestEvent);
        Event_Close(&file->doneEvent);
        return 0;
    }
    file->threadRunning = 1;
    return 1;
}

int32_t CodecFile_Open(CODECFILE* file, const char16_t* name)
{
    if (file->isOpen) {
        return 0;
    }
    file->nextPosition = 0;
    if (!File_OpenForRead(&file->handle, name)) {
        return 0;
    }
    file->isOpen = 1;
    return 1;
}

int32_t CodecFile_Close(CODECFILE* file)
{
    if (!file->isOpen) {
        return 0;
    }
    CodecFile_WaitRead(file);
    FileHandle_Close(&file->handle);
    file->isOpen = 0;
    return 1;
}

void CodecFile_SetPosition(CODECFILE* file, uint64_t position)
{
    file->nextPosition = position;
}

int32_t CodecFile_RequestRead(CODECFILE* file, void* buffer, uint32_t size)
{
    if (!file->isOpen || !file->threadRunning || buffer == nullptr || !Event_IsSignalled(&file->doneEvent)) {
        return 0;
    }
    file->requestPosition = file->nextPosition;
    file->requestSize = size;
    file->requestBuffer = static_cast<uint8_t*>(buffer);
    file->lastReadFailed.store(0);
    Event_Reset(&file->doneEvent);
    Event_Signal(&file->requestEvent, 0);
    file->nextPosition += size;
    return 1;
}

int32_t CodecFile_IsReadDone(CODECFILE* file)
{
    return file->doneEvent.handle == nullptr || Event_IsSignalled(&file->doneEvent) ? 1 : 0;
}

int32_t CodecFile_DidReadFail(CODECFILE* file)
{
    return file->lastReadFailed.load();
}

void CodecFile_WaitRead(CODECFILE* file)
{
    if (file->doneEvent.handle != nullptr) {
        Event_Wait(&file->doneEvent, THREAD_WAIT_FOREVER);
    }
}

int32_t CodecFile_ReadNow(CODECFILE* file, void* buffer, uint32_t size)
{
    if (!file->isOpen) {
        return 0;
    }
    CodecFile_WaitRead(file);
    if (!FileHandle_Read(&file->handle, buffer, file->nextPosition, size)) {
        return 0;
    }
    file->nextPosition += size;
    return 1;
}

int32_t CodecFile_IsDeviceNotReady(CODECFILE* file)
{
    ZQFILEDEVICE* device = file->handle.device;
    return device != nullptr && !device->IsMediaPresent() ? 1 : 0;
}

uint64_t CodecFile_GetSize(CODECFILE* file)
{
    return file->isOpen ? file->handle.size : 0;
}

void CodecFile_Shutdown(CODECFILE* file)
{
    if (file->threadRunning) {
        CodecFile_WaitRead(file);
        file->requestBuffer = nullptr;
        Event_Signal(&file->requestEvent, 0);
        Thread_Join(&file->thread, nullptr);
        Thread_CloseHandle(&file->thread);
        file->threadRunning = 0;
    }
    if (file->isOpen) {
        FileHandle_Close(&file->handle);
        file->isOpen = 0;
    }
    Event_Close(&file->requestEvent);
    Event_Close(&file->doneEvent);
}
