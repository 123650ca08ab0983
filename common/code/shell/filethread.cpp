/*
 * Runs file operations on one worker thread and hands their completions to the thread that polls.
 * The posting functions check their arguments, pack them into a FILE_REQUEST and queue it; Run
 * takes the requests in order and Perform makes the file calls. For a request with a callback, Run
 * publishes one completion and stops until FileThread_PollCompletion has made the call and
 * acknowledged it, so without polling or FileThread_WaitIdle later requests stay queued. Handles
 * and buffers travel as pointers and must outlive the request, while paths are copied.
 */
#include "common/code/shell/filethread.h"

#include <cstring>

#include "common/code/shell/filethread_local.h"
#include "core/wstr.h"
#include "file/file.h"

namespace {

// Built on first use and never destroyed: the worker starts with the save manager (or the first
// request), so a program that never saves has no such thread, and nothing is left to join at
// exit, in this process or in one forked from it (which has the record but not the thread).
FILE_THREAD& Worker() {
    static FILE_THREAD* const t = new FILE_THREAD();
    return *t;
}

// Zeroes the whole request, so fields that a kind does not set reach the worker as 0 or an empty
// path.
FILE_REQUEST NewRequest(uint32_t kind, uintptr_t function, uintptr_t user) {
    FILE_REQUEST r;
    std::memset(&r, 0, sizeof(r));
    r.kind = kind;
    r.function = function;
    r.user = user;
    return r;
}

// False for a null path or one that would not travel whole.
bool CopyPath(char16_t* out, const char16_t* path) {
    if (path == nullptr || Str_Length(path) >= static_cast<int32_t>(FILETHREAD_PATH_LENGTH)) {
        return false;
    }
    Str_CopyBounded(out, path, FILETHREAD_PATH_LENGTH);
    return true;
}

// The carried second path is cut to fit: it is not used.
void CopyCarriedPath(char16_t* out, const char16_t* path) {
    if (path != nullptr) {
        Str_CopyBounded(out, path, FILETHREAD_PATH_LENGTH);
    }
}

// Returns 0 when the ring is full; the request is then dropped and its callback never comes.
// FILE_REQUEST and FILE_MESSAGE must have the same size, because this copies by the size of one
// and Run by the size of the other.
int32_t Post(const FILE_REQUEST& r) {
    FILE_MESSAGE message;
    std::memcpy(&message, &r, sizeof(message));
    FileThread_Start();
    return FileQueue_Post(&Worker().queue, &message);
}

bool IsOpen(const ZQFILEHANDLE* handle) {
    return handle != nullptr && handle->device != nullptr && handle->mode != FILE_MODE_CLOSED;
}

// Joins the low and high halves: 0x10 and 1 give 0x100000010.
uint64_t Position(const FILE_REQUEST& r) {
    return static_cast<uint64_t>(r.transfer[0]) | (static_cast<uint64_t>(r.transfer[1]) << 32);
}

// Does the work of one request and fills the completion words.
void Perform(const FILE_REQUEST& r, uintptr_t* words) {
    ZQFILEHANDLE* handle = reinterpret_cast<ZQFILEHANDLE*>(r.handle);
    void* buffer = reinterpret_cast<void*>(r.buffer);
    // By default a callback gets 0, the handle and the user value; some kinds below replace the 0
    // with a device. What the file calls return is not passed on, so a completion says that the
    // request has run, not that it succeeded.
    words[0] = 0;
    words[1] = r.handle;
    words[2] = r.user;
    switch (r.kind) {
    case FILETHREAD_CREATE:
        File_CreateForWrite(handle, r.path);
        break;
    case FILETHREAD_CLOSE:
        FileHandle_Close(handle);
        break;
    case FILETHREAD_READ:
        FileHandle_Read(handle, buffer, Position(r), r.transfer[2]);
        break;
    case FILETHREAD_WRITE:
        FileHandle_Write(handle, buffer, Position(r), r.transfer[2]);
        break;
    case FILETHREAD_DELETE: {
        ZQFILEDEVICE* device = nullptr;
        File_ResolveDevice(r.path, &device, nullptr);
        File_DeleteFile(r.path);
        words[0] = reinterpret_cast<uintptr_t>(device);
        // The user value moves to the second word, since the callback type that
        // FileThread_PostDelete accepts takes just two.
        words[1] = r.user;
        words[2] = 0;
        break;
    }
    case FILETHREAD_DEVICE_CREATE: {
        ZQFILEDEVICE* device = reinterpret_cast<ZQFILEDEVICE*>(r.device);
        device->CreateForWrite(handle, r.path);
        words[0] = r.device;
        break;
    }
    case FILETHREAD_HANDLE_WRITE:
        words[0] = reinterpret_cast<uintptr_t>(handle->device);
        FileHandle_Write(handle, buffer, Position(r), r.transfer[2]);
        break;
    case FILETHREAD_HANDLE_READ:
        words[0] = reinterpret_cast<uintptr_t>(handle->device);
        FileHandle_Read(handle, buffer, Position(r), r.transfer[2]);
        break;
    case FILETHREAD_HANDLE_CLOSE:
        // Read before the close, so the callback gets the device the handle had until then.
        words[0] = reinterpret_cast<uintptr_t>(handle->device);
        FileHandle_Close(handle);
        break;
    default:
        break;  // kinds without a poster here, and kinds above the last, do nothing
    }
}

// Chooses the callback type that FileThread_PollCompletion casts the stored address back to. It
// has to agree with the type the poster of that kind accepts, or the call is made with the wrong
// signature.
bool TakesTwoWords(uint32_t kind) { return kind == 4 || kind == 7 || (kind >= 12 && kind <= 16); }

}  // namespace

FILE_THREAD::FILE_THREAD() {
    FileQueue_Init(&queue);
    std::memset(&completion, 0, sizeof(completion));
    Event_Create(&completionEvent, 0);
    Event_Create(&acknowledgeEvent, 1);
    stopping.store(0);
    inCompletion = 0;
}

FILE_THREAD::~FILE_THREAD() {
    // The worker may be waiting on the queue or on a completion nobody will poll: wake it and
    // let it end before the events it waits on are closed.
    stopping.store(1);
    // The stop flag is already set when these two calls wake the worker, so Run ends whether it
    // was waiting in the queue or for an acknowledgement.
    FileQueue_Close(&queue);
    Event_Signal(&acknowledgeEvent, 0);
    Thread_Join(this, nullptr);
    Event_Close(&completionEvent);
    Event_Close(&acknowledgeEvent);
    FileQueue_Destroy(&queue);
}

uint32_t FILE_THREAD::Run(uint32_t, uint32_t) {
    FILE_MESSAGE message;
    while (FileQueue_Get(&queue, &message)) {
        FILE_REQUEST r;
        std::memcpy(&r, &message, sizeof(r));
        if (r.kind > FILETHREAD_KIND_LIMIT) {
            continue;
        }
        uintptr_t words[3];
        Perform(r, words);
        if (r.function == 0) {
            continue;
        }
        completion.kind = r.kind;
        completion.function = r.function;
        std::memcpy(completion.words, words, sizeof(words));
        // The completion must be filled in before the event is set, since the poller reads it once
        // it sees the event. The wait then keeps the next request from overwriting it.
        Event_Signal(&completionEvent, 0);
        Event_Wait(&acknowledgeEvent, THREAD_WAIT_FOREVER);
        if (stopping.load()) {
            break;
        }
    }
    return 0;
}

int32_t FileThread_PostCreateForWrite(ZQFILEHANDLE* handle, const char16_t* path, const char16_t* secondPath,
                                      FILETHREAD_DONE done, uintptr_t user) {
    FILE_REQUEST r = NewRequest(FILETHREAD_CREATE, reinterpret_cast<uintptr_t>(done), user);
    // A refusal queues nothing, so the callback is not called and the caller has to act on the 0.
    if (handle == nullptr || !CopyPath(r.path, path)) {
        return 0;
    }
    r.handle = reinterpret_cast<uintptr_t>(handle);
    CopyCarriedPath(r.secondPath, secondPath);
    return Post(r);
}

int32_t FileThread_PostClose(ZQFILEHANDLE* handle, FILETHREAD_DONE done, uintptr_t user) {
    // The handle is tested now, on the posting thread, so one whose create is still queued is
    // refused if it does not read as open yet.
    if (!IsOpen(handle)) {
        return 0;
    }
    FILE_REQUEST r = NewRequest(FILETHREAD_CLOSE, reinterpret_cast<uintptr_t>(done), user);
    r.handle = reinterpret_cast<uintptr_t>(handle);
    return Post(r);
}

namespace {

// The data is not copied: the buffer must stay valid, and for a write unchanged, until the request
// has run.
int32_t PostTransfer(uint32_t kind, uint32_t extra, ZQFILEHANDLE* handle, const void* buffer, uint32_t low,
                     uint32_t high, uint32_t count, FILETHREAD_DONE done, uintptr_t user) {
    FILE_REQUEST r = NewRequest(kind, reinterpret_cast<uintptr_t>(done), user);
    r.extra = extra;
    r.handle = reinterpret_cast<uintptr_t>(handle);
    r.buffer = reinterpret_cast<uintptr_t>(buffer);
    r.transfer[0] = low;
    r.transfer[1] = high;
    r.transfer[2] = count;
    return Post(r);
}

}  // namespace

int32_t FileThread_PostRead(ZQFILEHANDLE* handle, void* buffer, uint32_t positionLow, uint32_t positionHigh,
                            uint32_t count, FILETHREAD_DONE done, uintptr_t user) {
    if (!IsOpen(handle)) {
        return 0;
    }
    return PostTransfer(FILETHREAD_READ, 0, handle, buffer, positionLow, positionHigh, count, done, user);
}

int32_t FileThread_PostWrite(ZQFILEHANDLE* handle, const void* data, uint32_t positionLow, uint32_t positionHigh,
                             uint32_t count, FILETHREAD_DONE done, uintptr_t user) {
    if (!IsOpen(handle)) {
        return 0;
    }
    return PostTransfer(FILETHREAD_WRITE, 0, handle, data, positionLow, positionHigh, count, done, user);
}

int32_t FileThread_PostDelete(const char16_t* path, FILETHREAD_DONE2 done, uintptr_t user) {
    FILE_REQUEST r = NewRequest(FILETHREAD_DELETE, reinterpret_cast<uintptr_t>(done), user);
    if (!CopyPath(r.path, path)) {
        return 0;
    }
    return Post(r);
}

int32_t FileThread_PostDeviceCreate(ZQFILEDEVICE* device, ZQFILEHANDLE* handle, const char16_t* path,
                                    const char16_t* secondPath, FILETHREAD_DONE done, uintptr_t user) {
    FILE_REQUEST r = NewRequest(FILETHREAD_DEVICE_CREATE, reinterpret_cast<uintptr_t>(done), user);
    if (device == nullptr || handle == nullptr || !CopyPath(r.path, path)) {
        return 0;
    }
    r.device = reinterpret_cast<uintptr_t>(device);
    r.handle = reinterpret_cast<uintptr_t>(handle);
    CopyCarriedPath(r.secondPath, secondPath);
    return Post(r);
}

int32_t FileThread_PostHandleWrite(uint32_t extra, ZQFILEHANDLE* handle, const void* data, uint32_t positionLow,
                                   uint32_t positionHigh, uint32_t count, FILETHREAD_DONE done, uintptr_t user) {
    // Only null is refused here, unlike in FileThread_PostWrite, so a write can be queued behind
    // the create that will open its handle.
    if (handle == nullptr) {
        return 0;
    }
    return PostTransfer(FILETHREAD_HANDLE_WRITE, extra, handle, data, positionLow, positionHigh, count, done, user);
}

int32_t FileThread_PostHandleRead(uint32_t extra, ZQFILEHANDLE* handle, void* buffer, uint64_t position,
                                  uint32_t count, FILETHREAD_DONE done, uintptr_t user) {
    if (handle == nullptr) {
        return 0;
    }
    return PostTransfer(FILETHREAD_HANDLE_READ, extra, handle, buffer, static_cast<uint32_t>(position),
                        static_cast<uint32_t>(position >> 32), count, done, user);
}

int32_t FileThread_PostHandleClose(ZQFILEHANDLE* handle, FILETHREAD_DONE done, uintptr_t user) {
    if (handle == nullptr) {
        return 0;
    }
    FILE_REQUEST r = NewRequest(FILETHREAD_HANDLE_CLOSE, reinterpret_cast<uintptr_t>(done), user);
    r.handle = reinterpret_cast<uintptr_t>(handle);
    return Post(r);
}

void FileThread_Start() {
    FILE_THREAD& t = Worker();
    // Post comes through here for every request; once the handle is set, nothing more is created.
    if (t.handle == nullptr) {
        Thread_Create(&t, "FileThread", 0, 0, OS_PRIORITY_NORMAL, FILETHREAD_STACK_SIZE, 0);
    }
}

void FileThread_PollCompletion() {
    FILE_THREAD* t = &Worker();
    if (t->inCompletion || !Event_IsSignalled(&t->completionEvent)) {
        return;
    }
    const FILE_COMPLETION c = t->completion;
    // Cleared before the call: a completion that waits for the thread must not see itself again.
    Event_Reset(&t->completionEvent);
    t->inCompletion = 1;
    if (TakesTwoWords(c.kind)) {
        reinterpret_cast<FILETHREAD_DONE2>(c.function)(c.words[0], c.words[1]);
    } else {
        reinterpret_cast<FILETHREAD_DONE>(c.function)(c.words[0], c.words[1], c.words[2]);
    }
    t->inCompletion = 0;
    // Given only after the callback has returned, so the worker does not begin the next request
    // while it runs.
    Event_Signal(&t->acknowledgeEvent, 0);
}

// Runs completions itself while it waits, because the worker would otherwise stay blocked on its
// acknowledgement and never get back to the queue. Requests posted by those callbacks are waited
// for too.
void FileThread_WaitIdle() {
    FILE_THREAD* t = &Worker();
    // Inside a callback this returns even with requests still queued: the worker goes on only
    // after that callback has returned, so a wait here would never end.
    if (t->inCompletion || t->handle == nullptr) {
        return;
    }
    THREAD_EVENT* const events[2] = {&t->queue.empty, &t->completionEvent};
    for (;;) {
        if (Event_IsSignalled(&t->completionEvent)) {
            FileThread_PollCompletion();
            continue;
        }
        if (FileQueue_IsEmpty(&t->queue)) {
            return;
        }
        Event_WaitAny(2, events, 1, THREAD_WAIT_FOREVER);
    }
}

// Gives 0 while a completion waits to be polled, since the worker has not come back to the queue
// yet, and 1 before the first request, as FileQueue_Init sets the event.
int32_t FileThread_IsIdle() { return FileQueue_IsEmpty(&Worker().queue); }

int32_t FileThread_IsCompletionPending() { return Event_IsSignalled(&Worker().completionEvent) ? 1 : 0; }

int32_t FileThread_IsRunning() { return Worker().handle != nullptr ? 1 : 0; }
