// The movie file and its worker thread: one read at a time is handed to the thread, guarded by
// a done event, so the main thread decodes from the chunk ring while the next chunk loads.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/thread.h"
#include "file/filedevice.h"

struct CODECFILE;

class CODECFILE_THREAD : public ZQTHREAD {
public:
    uint32_t Run(uint32_t firstArgument, uint32_t secondArgument) override;
    ~CODECFILE_THREAD() override;

    CODECFILE* file = nullptr;
};

struct CODECFILE {
    ZQFILEHANDLE handle;
    THREAD_EVENT requestEvent;  // auto-reset: a request is waiting
    THREAD_EVENT doneEvent;     // manual reset: no request outstanding
    // The request: written by the main thread only while the done event is signalled.
    uint64_t requestPosition;
    uint32_t requestSize;
    uint8_t* requestBuffer;     // null asks the thread to end
    std::atomic<int32_t> lastReadFailed;
    uint64_t nextPosition;      // where the next request reads
    int32_t isOpen;
    int32_t threadRunning;
    CODECFILE_THREAD thread;
};

enum : uint32_t { CODECFILE_STACK_SIZE = 4096 };

// Events and thread; 0 when either event or the thread could not be made (nothing is left).
int32_t CodecFile_Init(CODECFILE* file);
// Refuses (0) a file already open; the position restarts at 0.
int32_t CodecFile_Open(CODECFILE* file, const char16_t* name);
int32_t CodecFile_Close(CODECFILE* file);
void CodecFile_SetPosition(CODECFILE* file, uint64_t position);
// 1 when queued; 0 while a read is still pending or no file is open.
int32_t CodecFile_RequestRead(CODECFILE* file, void* buffer, uint32_t size);
int32_t CodecFile_IsReadDone(CODECFILE* file);
// 1 when the last finished read failed (past the end, device error).
int32_t CodecFile_DidReadFail(CODECFILE* file);
void CodecFile_WaitRead(CODECFILE* file);
// A read on the calling thread at the position, which advances when it succeeds.
int32_t CodecFile_ReadNow(CODECFILE* file, void* buffer, uint32_t size);
int32_t CodecFile_IsDeviceNotReady(CODECFILE* file);
uint64_t CodecFile_GetSize(CODECFILE* file);
// Ends the thread (after the read in flight), closes the file and both events.
void CodecFile_Shutdown(CODECFILE* file);
