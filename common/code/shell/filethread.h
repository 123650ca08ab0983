// The file thread: slow file work (create, read, write, close, delete on the save and cache
// devices) runs on the worker "FileThread", one request at a time in the order posted, and
// each completion comes back to the main thread, one per engine update, through
// FileThread_PollCompletion. The work's own result is not passed on: a completion reads the
// outcome from the handle (its error code is "SUCCESS" when the work succeeded).
//
// Completion words by kind:
//   create / close / read / write        (0, handle, user)
//   delete                               (device the path routes to, user)   two words
//   device create / handle write / read  (device, handle, user)
//   handle close                         (the handle's device before the close, handle, user)
//
// Every poster returns 1 when the request was queued and 0 when it was not: a full ring (63
// requests waiting), a path that does not fit a message (63 characters and more would travel
// cut and act on another file), a null handle, and for the plain close, read and write a
// handle that is not open.
#pragma once

#include <cstdint>

#include "file/filedevice.h"

enum : uint32_t {
    FILETHREAD_STACK_SIZE = 0x1C000,
    FILETHREAD_PATH_LENGTH = 64,  // UTF-16 units a message carries, terminator included
};

enum FILETHREAD_KIND : uint32_t {
    FILETHREAD_CREATE = 0,
    FILETHREAD_CLOSE = 1,
    FILETHREAD_READ = 2,
    FILETHREAD_WRITE = 3,
    FILETHREAD_DELETE = 4,
    FILETHREAD_DEVICE_CREATE = 8,
    FILETHREAD_HANDLE_WRITE = 9,
    FILETHREAD_HANDLE_READ = 10,
    FILETHREAD_HANDLE_CLOSE = 11,
    FILETHREAD_KIND_LIMIT = 16,  // kinds above are skipped
};

typedef void (*FILETHREAD_DONE)(uintptr_t r1, uintptr_t r2, uintptr_t r3);
typedef void (*FILETHREAD_DONE2)(uintptr_t r1, uintptr_t r2);

// The path is created for writing into the handle; the second path is carried, not used.
int32_t FileThread_PostCreateForWrite(ZQFILEHANDLE* handle, const char16_t* path, const char16_t* secondPath,
                                      FILETHREAD_DONE done, uintptr_t user);
int32_t FileThread_PostClose(ZQFILEHANDLE* handle, FILETHREAD_DONE done, uintptr_t user);
// The transfer words: the position's low and high halves, then the byte count.
int32_t FileThread_PostRead(ZQFILEHANDLE* handle, void* buffer, uint32_t positionLow, uint32_t positionHigh,
                            uint32_t count, FILETHREAD_DONE done, uintptr_t user);
int32_t FileThread_PostWrite(ZQFILEHANDLE* handle, const void* data, uint32_t positionLow, uint32_t positionHigh,
                             uint32_t count, FILETHREAD_DONE done, uintptr_t user);
int32_t FileThread_PostDelete(const char16_t* path, FILETHREAD_DONE2 done, uintptr_t user);
// The save manager's forms: the device creates the path (as the device receives it), and the
// handle's own device is named in the completion. A handle posted here need not be open yet:
// a chain of create, write and close is posted at once.
int32_t FileThread_PostDeviceCreate(ZQFILEDEVICE* device, ZQFILEHANDLE* handle, const char16_t* path,
                                    const char16_t* secondPath, FILETHREAD_DONE done, uintptr_t user);
int32_t FileThread_PostHandleWrite(uint32_t extra, ZQFILEHANDLE* handle, const void* data, uint32_t positionLow,
                                   uint32_t positionHigh, uint32_t count, FILETHREAD_DONE done, uintptr_t user);
int32_t FileThread_PostHandleRead(uint32_t extra, ZQFILEHANDLE* handle, void* buffer, uint64_t position,
                                  uint32_t count, FILETHREAD_DONE done, uintptr_t user);
int32_t FileThread_PostHandleClose(ZQFILEHANDLE* handle, FILETHREAD_DONE done, uintptr_t user);

// Starts the worker when it is not running yet (the save manager's init does; so does the first
// request).
void FileThread_Start();
// Main thread: runs the pending completion, if any, and lets the worker go on.
void FileThread_PollCompletion();
// Main thread: runs completions until the worker stands idle on an empty queue. Called from
// inside a completion it returns at once (the worker waits for that completion to end).
void FileThread_WaitIdle();
// 1 while the worker waits on an empty queue.
int32_t FileThread_IsIdle();
// 1 while a completion waits for the main thread's poll.
int32_t FileThread_IsCompletionPending();
// 1 while the worker thread runs.
int32_t FileThread_IsRunning();
