/*
 * Implements the file device over the host's file calls. Wide paths with '/' pass through
 * ToNativePath, which joins root, current folder and path into a UTF-8 host path. Opens go through
 * OpenNative, calls on a path through PathCall, and reads and writes through TransferRounds, so
 * retries and error reporting sit in those three helpers. Failures of an open handle's work are
 * recorded on the handle, failures of path calls on the device. An open handle carries the host's
 * file in deviceData until DeviceClose clears it.
 */
#include "file/win32device.h"

#include "file/file_local.h"
#include "host/os/files.h"

using namespace file_local;

namespace {

// Host calls are retried this many times in a row before a failure is reported.
constexpr int kAttempts = 33;
// Stored straight into errorCode by SetCurrentFolder, where the other failures pass a text to
// SetError.
constexpr NAME_HASH kCurrentFolderTooLong = 0x7F19BAAEu;

// These texts name the failed operation; the host's own reason is stored beside them as the
// extended error code, on the handle for opens and closes and on the device for calls that take a
// path.
const char kOpenReadFailed[] =
    "ZQWIN32FILEDEVICE::OpenForRead failed, see ZQFILEHANDLE::GetDeviceDataExtendedErrorCode()";
const char kOpenWriteFailed[] =
    "ZQWIN32FILEDEVICE::OpenForWrite failed, see ZQFILEHANDLE::GetDeviceDataExtendedErrorCode()";
const char kOpenAppendFailed[] =
    "ZQWIN32FILEDEVICE::OpenForAppend failed, see ZQFILEHANDLE::GetDeviceDataExtendedErrorCode()";
const char kCreateFailed[] =
    "ZQWIN32FILEDEVICE::CreateForWrite failed, see ZQFILEHANDLE::GetDeviceDataExtendedErrorCode()";
const char kCloseFailed[] = "ZQWIN32FILEDEVICE::Close failed, see ZQFILEHANDLE::GetDeviceDataExtendedErrorCode()";
const char kDeleteFailed[] = "ZQWIN32FILEDEVICE::DeleteFile failed, see ZQKERNELFILEDEVICE.GetExtendedErrorCode()";
const char kCreateFolderFailed[] =
    "ZQWIN32FILEDEVICE::CreateFolder failed, see ZQKERNELFILEDEVICE.GetExtendedErrorCode()";
const char kDeleteFolderFailed[] =
    "ZQWIN32FILEDEVICE::DeleteFolder failed, see ZQKERNELFILEDEVICE.GetExtendedErrorCode()";
const char kRenameFailed[] = "ZQWIN32FILEDEVICE::Rename failed, see ZQKERNELFILEDEVICE.GetExtendedErrorCode()";
const char kInfoFailed[] = "ZQWIN32FILEDEVICE::GetFileInfo failed, see ZQKERNELFILEDEVICE.GetExtendedErrorCode()";
const char kReadFailed[] =
    "ZQWIN32FILEDEVICE::Read failed, number of bytes read was not same as requested, you probably asked to read more "
    "bytes than are present in the file";
const char kWriteFailed[] =
    "ZQWIN32FILEDEVICE::Write failed, number of bytes written was not same as requested, device is probably full";
const char kSpaceFailed[] = "GetDiskFreeSpaceEx failed";
const char kSetTimeFailed[] = "ZQWIN32FILEDEVICE::SetFileTime failed, see ZQKERNELFILEDEVICE.GetExtendedErrorCode()";

int32_t LastError() {
    return static_cast<int32_t>(Os_FileGetLastError());
}

// The host counts months and days from 1, the library from 0: 1 March arrives as month 3, day 1
// and is passed on as 2 and 0. DeviceSetFileTime adds the 1 back.
TIME_MS TimeFromDate(const OS_FILE_DATE& d) {
    return Time_FromCalendar(d.year, d.month - 1, d.day - 1, d.hour, d.minute, d.second, d.millisecond, 0);
}

void FillFileInfo(FILE_INFO* info, const OS_FIND_DATA& found, ZQFILEDEVICE* device) {
    DecodeUtf8(info->name, FILE_INFO_NAME_LENGTH, found.name);
    info->size = found.size;
    // The host's listing gives the plain size alone; the size on the device is derived by the
    // device's own rounding.
    info->sizeOnDevice = device->RoundUpToBlockSize(found.size);
    info->allocatedSize = info->sizeOnDevice;
    FileInfo_SetTimes(info, TimeFromDate(found.times.creation), TimeFromDate(found.times.lastAccess),
                      TimeFromDate(found.times.lastWrite));
    FileInfo_SetType(info, found.isFolder ? FILE_TYPE_FOLDER : FILE_TYPE_FILE);
}

// Matches exactly "." and ".."; names such as ".cfg" or "..." are ordinary entries.
bool IsDotEntry(const char16_t* name) {
    return name[0] == u'.' && (name[1] == 0 || (name[1] == u'.' && name[2] == 0));
}

}  // namespace

ZQWIN32FILEDEVICE::ZQWIN32FILEDEVICE() : root("") {
    currentFolder[0] = 0;
}

ZQWIN32FILEDEVICE::~ZQWIN32FILEDEVICE() = default;

const char* Win32Device_GetRoot(const ZQWIN32FILEDEVICE* device) {
    return device->root;
}

const char16_t* Win32Device_GetCurrentFolder(const ZQWIN32FILEDEVICE* device) {
    return device->currentFolder;
}

bool ZQWIN32FILEDEVICE::Init(const void* params) {
    const WIN32_DEVICE_PARAMS* p = static_cast<const WIN32_DEVICE_PARAMS*>(params);
    if (!p || p->magic != WIN32_DEVICE_MAGIC) return false;
    SetName(p->name);
    // The pointer is kept, not the text, so the caller's root string has to outlive the device or
    // its next Init.
    root = p->root ? p->root : "";
    SetCurrentFolder(p->currentFolder ? p->currentFolder : u"");
    return true;
}

// Writes root, then the current folder if the path is relative, then the path. The buffer must
// hold WIN32_NATIVE_PATH bytes. A result that does not fit is refused and out is left empty, so a
// shortened path can never reach the host.
bool ZQWIN32FILEDEVICE::ToNativePath(char* out, const char16_t* path) {
    uint32_t length = 0;
    out[0] = 0;
    for (const char* r = root; r && *r; ++r) {
        // Room for this character and the terminator: with a limit of 10, the last character may
        // go to index 8 and the zero to index 9.
        if (length + 2 > WIN32_NATIVE_PATH) {
            out[0] = 0;
            return false;
        }
        out[length++] = *r == '/' ? '\\' : *r;
    }
    out[length] = 0;
    // An absolute path skips the current folder but still gets the root in front.
    if (!Path_IsAbsolute(path) && currentFolder[0]) {
        if (!EncodeUtf8(out, length, WIN32_NATIVE_PATH, currentFolder, true)) {
            out[0] = 0;
            return false;
        }
        // SetCurrentFolder stores a folder with its '/', but GetCurrentFolder stores the host's
        // answer as it comes, which may end without one. The index is valid because the current
        // folder is not empty here.
        if (out[length - 1] != '\\') {
            if (length + 2 > WIN32_NATIVE_PATH) {
                out[0] = 0;
                return false;
            }
            out[length++] = '\\';
            out[length] = 0;
        }
    }
    if (!EncodeUtf8(out, length, WIN32_NATIVE_PATH, path, true)) {
        out[0] = 0;
        return false;
    }
    return true;
}

// A null path counts as empty and passes. The colon may stand anywhere, but "a:b:c" is refused at
// the second one.
bool ZQWIN32FILEDEVICE::ValidatePathName(const char16_t* path) {
    bool colon = false;
    uint32_t n = 0;
    for (; path && path[n]; ++n) {
        if (path[n] == u':') {
            if (colon) {
                SetError("Only one colon allowed in a path name");
                return false;
            }
            colon = true;
            continue;
        }
        if (!IsValidPathNameChar(path[n])) {
            SetError("Path name contains an invalid character");
            return false;
        }
    }
    if (n > WIN32_NATIVE_PATH) {
        SetError(kTooLong);
        return false;
    }
    return true;
}

// Stores the folder with a closing '/', so names can be joined to it directly. On failure the
// current folder is left empty rather than kept, and relative paths then start at the root.
bool ZQWIN32FILEDEVICE::SetCurrentFolder(const char16_t* path) {
    uint32_t n = CopyWide(currentFolder, path, 256);
    // A longer path cut to fit would name another folder: it has no room either.
    bool cut = LengthWide(path) > n;
    if (cut || (n > 0 && currentFolder[n - 1] != u'/')) {
        // The array has 256 units: at n = 254 the '/' goes to index 254 and the terminator to 255,
        // and at 255 there is no room for both. A path of 255 units that already ends in '/' does
        // not come here.
        if (cut || n > 254) {
            currentFolder[0] = 0;
            errorCode = kCurrentFolderTooLong;
            return false;
        }
        currentFolder[n] = u'/';
        currentFolder[n + 1] = 0;
    }
    // UTF-8 takes at most three bytes for one UTF-16 unit.
    char native[WIN32_NATIVE_PATH * 3];
    uint32_t length = 0;
    // The host's own current folder follows; its answer is not used.
    if (currentFolder[0] && EncodeUtf8(native, length, sizeof(native), currentFolder, false)) {
        // This changes the folder of the whole process, not just of this device. An empty folder
        // does not get here, so a device set up without one leaves the host's folder alone.
        Os_SetCurrentFolder(native);
    }
    return true;
}

// The host's answer also replaces the device's stored folder, so asking can change where later
// relative paths lead. If the host gives none, the stored folder is returned.
bool ZQWIN32FILEDEVICE::GetCurrentFolder(char16_t* buffer, uint32_t bufferBytes) {
    char native[WIN32_NATIVE_PATH * 3];
    if (Os_GetCurrentFolder(native, sizeof(native))) {
        DecodeUtf8(currentFolder, 256, native);
        for (char16_t* c = currentFolder; *c; ++c) {
            if (*c == u'\\') *c = u'/';
        }
    }
    // The size is in bytes and a unit takes two: 512 bytes hold 256 units. Below 2 bytes nothing
    // is written, not even a terminator.
    if (bufferBytes >= 2) CopyWide(buffer, currentFolder, bufferBytes / 2);
    return true;
}

uint32_t ZQWIN32FILEDEVICE::GetMaxFileNameLength() { return WIN32_NATIVE_PATH; }
uint32_t ZQWIN32FILEDEVICE::GetMaxPathLength() { return WIN32_NATIVE_PATH; }

// Zero stands for a failure as well as a full disk; the device's error tells them apart.
uint64_t ZQWIN32FILEDEVICE::GetFreeSpace() {
    if (!CheckState(nullptr)) return 0;
    char native[WIN32_NATIVE_PATH];
    uint64_t freeBytes = 0;
    if (!ToNativePath(native, u"/") || !Os_FolderGetSpace(native, &freeBytes, nullptr)) {
        SetError(kSpaceFailed);
        return 0;
    }
    return freeBytes;
}

uint64_t ZQWIN32FILEDEVICE::GetTotalSpace() {
    if (!CheckState(nullptr)) return 0;
    char native[WIN32_NATIVE_PATH];
    uint64_t total = 0;
    if (!ToNativePath(native, u"/") || !Os_FolderGetSpace(native, nullptr, &total)) {
        SetError(kSpaceFailed);
        return 0;
    }
    return total;
}

// Goes straight to the host open in shared mode, so it makes the checks on the handle itself: one
// that is already open is refused untouched but for its error, since reusing it would lose the
// open file.
bool ZQWIN32FILEDEVICE::OpenForReadShared(ZQFILEHANDLE* handle, const char16_t* path) {
    if (!handle) return false;
    if (handle->mode != FILE_MODE_CLOSED) {
        SetHandleError(handle, "ZQFILEDEVICE::OpenForRead failed because the supplied PrivateHandle was already open");
        return false;
    }
    // Cleared before the state check, so a failed open does not leave the handle tied to a device
    // from earlier use.
    handle->device = nullptr;
    if (!CheckState(handle)) return false;
    if (!OpenForReadMode(handle, path, true)) return false;
    SetHandleError(handle, kSuccess);
    return true;
}

// Starts a host search that has to be ended, either by GetNextFileInfo running out or by
// EndFileInfo. The pattern is kept as a pointer, so the caller's string has to stay alive as long
// as the search.
bool ZQWIN32FILEDEVICE::GetFirstFileInfo(FILE_INFO* info, const char16_t* pattern) {
    info->searchDevice = nullptr;
    info->pattern = nullptr;
    if (!CheckState(nullptr)) return false;
    char native[WIN32_NATIVE_PATH];
    if (!ToNativePath(native, pattern)) {
        SetExtendedErrorCode(OS_FILE_ERROR_FILENAME_EXCED_RANGE);
        SetError(kTooLong);
        return false;
    }
    OS_FIND_DATA found;
    OS_FIND find = Os_FindFirst(native, &found);
    if (!find) {
        SetExtendedErrorCode(LastError());
        SetError(kInfoFailed);
        return false;
    }
    info->searchData = find;
    info->searchDevice = this;
    info->pattern = pattern;
    FillFileInfo(info, found, this);
    while (IsDotEntry(info->name)) {
        // Nothing but dot entries counts as not found. GetNextFileInfo has already closed the
        // search when it returns false, so it is not closed again here.
        if (!GetNextFileInfo(info)) {
            SetExtendedErrorCode(OS_FILE_ERROR_FILE_NOT_FOUND);
            SetError(kInfoFailed);
            return false;
        }
    }
    return true;
}

// Running out of entries ends the search, so a loop that goes on until false needs no EndFileInfo;
// one that stops early does.
bool ZQWIN32FILEDEVICE::GetNextFileInfo(FILE_INFO* info) {
    OS_FIND_DATA found;
    if (info->searchData && Os_FindNext(static_cast<OS_FIND>(info->searchData), &found)) {
        FillFileInfo(info, found, this);
        return true;
    }
    EndFileInfo(info);
    return false;
}

bool ZQWIN32FILEDEVICE::EndFileInfo(FILE_INFO* info) {
    if (info->searchData) Os_FindClose(static_cast<OS_FIND>(info->searchData));
    // A cleared searchData makes a second call do nothing and makes GetNextFileInfo return false.
    info->searchData = nullptr;
    info->searchDevice = nullptr;
    info->pattern = nullptr;
    return true;
}

// Shared by all the open modes. The handle's file fields are filled only once the host has opened
// the file, so a failed open changes nothing on it but the errors.
static bool OpenNative(ZQWIN32FILEDEVICE* device, ZQFILEHANDLE* handle, const char16_t* path, OS_FILE_OPEN mode,
                       const char* failure, int32_t fileMode, bool atEnd) {
    char native[WIN32_NATIVE_PATH];
    if (!device->ToNativePath(native, path)) {
        device->SetHandleError(handle, kTooLong);
        device->SetHandleExtendedErrorCode(handle, OS_FILE_ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    OS_FILE file = nullptr;
    // Stops at the first success; the attempts follow each other without a pause, so they bridge
    // just a very short conflict over the file.
    for (int attempt = 0; attempt < kAttempts && !file; ++attempt) file = Os_FileOpen(native, mode);
    if (!file) {
        device->SetHandleError(handle, failure);
        device->SetHandleExtendedErrorCode(handle, LastError());
        return false;
    }
    // Stays 0 if the host cannot tell the size, and the open still succeeds.
    uint64_t size = 0;
    Os_FileGetSize(file, &size);
    handle->size = size;
    handle->position = atEnd ? size : 0;
    handle->mode = fileMode;
    handle->deviceData = file;
    handle->device = device;
    return true;
}

bool ZQWIN32FILEDEVICE::OpenForReadMode(ZQFILEHANDLE* handle, const char16_t* path, bool shared) {
    return OpenNative(this, handle, path, shared ? OS_FILE_OPEN_READ_SHARED : OS_FILE_OPEN_READ, kOpenReadFailed,
                      FILE_MODE_READ, false);
}

bool ZQWIN32FILEDEVICE::DeviceOpenForRead(ZQFILEHANDLE* handle, const char16_t* path) {
    return OpenForReadMode(handle, path, false);
}

// The handle starts at the end of the file, as for append: a file of 100 bytes opens at position
// 100. Unlike append, DeviceWrite then uses the offset it is given.
bool ZQWIN32FILEDEVICE::DeviceOpenForWrite(ZQFILEHANDLE* handle, const char16_t* path) {
    return OpenNative(this, handle, path, OS_FILE_OPEN_WRITE, kOpenWriteFailed, FILE_MODE_WRITE, true);
}

bool ZQWIN32FILEDEVICE::DeviceOpenForAppend(ZQFILEHANDLE* handle, const char16_t* path) {
    return OpenNative(this, handle, path, OS_FILE_OPEN_WRITE_ALWAYS, kOpenAppendFailed, FILE_MODE_APPEND, true);
}

// Starts at position 0, where the other two writing modes start at the end.
bool ZQWIN32FILEDEVICE::DeviceCreateForWrite(ZQFILEHANDLE* handle, const char16_t* path) {
    return OpenNative(this, handle, path, OS_FILE_OPEN_CREATE, kCreateFailed, FILE_MODE_WRITE, false);
}

// One host call on one path with the retries and the device's error on failure.
template <typename CALL>
static bool PathCall(ZQWIN32FILEDEVICE* device, const char16_t* path, const char* failure, CALL call) {
    char native[WIN32_NATIVE_PATH];
    if (!device->ToNativePath(native, path)) {
        device->SetExtendedErrorCode(OS_FILE_ERROR_FILENAME_EXCED_RANGE);
        device->SetError(kTooLong);
        return false;
    }
    // Any failure is retried, even one that cannot go away such as a missing file, and the error
    // reported is that of the last attempt.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (call(native)) return true;
    }
    device->SetExtendedErrorCode(LastError());
    device->SetError(failure);
    return false;
}

bool ZQWIN32FILEDEVICE::DeviceDeleteFile(const char16_t* path) {
    return PathCall(this, path, kDeleteFailed, [](const char* p) { return Os_FileDelete(p); });
}

bool ZQWIN32FILEDEVICE::DeviceSetFileTime(const char16_t* path, TIME_MS time) {
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    Time_ToCalendar(time, &year, &month, &day, &hour, &minute, &second, &millisecond, nullptr);
    // The host's date has a 16-bit year, so 65536 would turn into 0. This refusal leaves no error
    // text on the device.
    if (year > 0xFFFF) return false;
    const OS_FILE_DATE date = {static_cast<uint16_t>(year),   static_cast<uint16_t>(month + 1),
                               static_cast<uint16_t>(day + 1), static_cast<uint16_t>(hour),
                               static_cast<uint16_t>(minute), static_cast<uint16_t>(second),
                               static_cast<uint16_t>(millisecond)};
    return PathCall(this, path, kSetTimeFailed, [&date](const char* p) { return Os_FileSetWriteTime(p, &date); });
}

bool ZQWIN32FILEDEVICE::DeviceCreateFolder(const char16_t* path) {
    return PathCall(this, path, kCreateFolderFailed, [](const char* p) { return Os_FolderCreate(p); });
}

bool ZQWIN32FILEDEVICE::DeviceDeleteFolder(const char16_t* path) {
    return PathCall(this, path, kDeleteFolderFailed, [](const char* p) { return Os_FolderRemove(p); });
}

// The new path is converted first, so one that is too long fails before the host is asked for
// anything. Both paths are resolved against the same root and current folder.
bool ZQWIN32FILEDEVICE::DeviceRename(const char16_t* oldPath, const char16_t* newPath) {
    char target[WIN32_NATIVE_PATH];
    if (!ToNativePath(target, newPath)) {
        SetExtendedErrorCode(OS_FILE_ERROR_FILENAME_EXCED_RANGE);
        SetError(kTooLong);
        return false;
    }
    return PathCall(this, oldPath, kRenameFailed, [&](const char* p) { return Os_FileRename(p, target); });
}

bool ZQWIN32FILEDEVICE::DeviceClose(ZQFILEHANDLE* handle) {
    // Closed once only: a descriptor is gone after the first attempt, whatever it answers, and
    // a second one could close a file that another thread has just opened.
    if (!Os_FileClose(static_cast<OS_FILE>(handle->deviceData))) {
        SetHandleError(handle, kCloseFailed);
        SetHandleExtendedErrorCode(handle, LastError());
        handle->deviceData = nullptr;
        return false;
    }
    handle->deviceData = nullptr;
    handle->device = nullptr;
    // OpenForReadShared takes only a handle in this mode, so this is what lets the handle be used
    // again.
    handle->mode = FILE_MODE_CLOSED;
    return true;
}

// Rounds of positional transfers; a failing call halves the chunk, a call that moves nothing
// ends the round. True when every byte was moved.
template <typename CALL>
static bool TransferRounds(uint32_t size, CALL call, int32_t* lastError) {
    // done and remaining carry over from round to round, so bytes already moved are not moved
    // again. A size of 0 succeeds without any call.
    uint32_t done = 0;
    uint32_t remaining = size;
    *lastError = 0;
    for (int round = 0; round < kAttempts; ++round) {
        // Each round starts again with all that is left. If every call fails, a size of 100 is
        // tried as 100, 50, 25, 12, 6, 3 and 1, which is 7 calls a round and 231 over 33 rounds.
        uint32_t chunk = remaining;
        while (remaining != 0 && chunk != 0) {
            // Needed after short transfers: of 100 bytes the first call fails, a chunk of 50 moves
            // 30, the next moves 50, and the 20 left are fewer than the chunk.
            if (chunk > remaining) chunk = remaining;
            uint32_t moved = 0;
            if (call(done, chunk, &moved)) {
                if (moved == 0) {
                    *lastError = OS_FILE_ERROR_HANDLE_EOF;
                    // Ends the round, not the transfer: the next round asks again at the same
                    // place, which gives a file that is still growing a few more chances.
                    break;
                }
                done += moved;
                remaining -= moved;
            } else {
                *lastError = LastError();
                chunk /= 2;
            }
        }
        if (done == size) return true;
    }
    return false;
}

// All or nothing in its answer: a request that runs past the end of the file fails, though the
// bytes before the end may already be in the buffer. The offset comes from the caller; the
// handle's position is neither used nor moved here.
bool ZQWIN32FILEDEVICE::DeviceRead(ZQFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t size) {
    OS_FILE file = static_cast<OS_FILE>(handle->deviceData);
    char* bytes = static_cast<char*>(buffer);
    int32_t lastError = 0;
    bool ok = TransferRounds(
        size,
        [&](uint32_t done, uint32_t chunk, uint32_t* moved) {
            return Os_FileRead(file, bytes + done, chunk, offset + done, moved);
        },
        &lastError);
    if (ok) return true;
    SetHandleError(handle, kReadFailed);
    SetHandleExtendedErrorCode(handle, lastError);
    // Called after the errors are stored, so the hook finds them on the handle.
    OnReadFailure();
    return false;
}

bool ZQWIN32FILEDEVICE::DeviceWrite(ZQFILEHANDLE* handle, const void* data, uint64_t offset, uint32_t size) {
    OS_FILE file = static_cast<OS_FILE>(handle->deviceData);
    // Append ignores the caller's offset and takes the file's present end, which may have moved
    // since the open. If the size cannot be read, the caller's offset is used after all.
    if (handle->mode == FILE_MODE_APPEND) {
        uint64_t end = 0;
        if (Os_FileGetSize(file, &end)) offset = end;
    }
    const char* bytes = static_cast<const char*>(data);
    int32_t lastError = 0;
    bool ok = TransferRounds(
        size,
        [&](uint32_t done, uint32_t chunk, uint32_t* moved) {
            return Os_FileWrite(file, bytes + done, chunk, offset + done, moved);
        },
        &lastError);
    if (ok) return true;
    SetHandleError(handle, kWriteFailed);
    // TransferRounds reports a call that moves nothing as end of file. For a write that means
    // there is no space left, so it is passed on as a full disk.
    SetHandleExtendedErrorCode(handle, lastError == OS_FILE_ERROR_HANDLE_EOF ? int32_t(OS_FILE_ERROR_DISK_FULL) : lastError);
    return false;
}

bool ZQWIN32FILEDEVICE::NormalisePath(const char16_t* path, char16_t* output, uint32_t count) {
    if (!output || count < 3) {
        SetError(kTooLong);
        return false;
    }
    char native[WIN32_NATIVE_PATH];
    char full[WIN32_NATIVE_PATH];
    // The smaller of count and WIN32_NATIVE_PATH: a count of 64 gives 64. The full path is thus
    // refused when it would not fit the caller's buffer, terminator included.
    uint32_t room = (count - 1 < WIN32_NATIVE_PATH - 1 ? count - 1 : WIN32_NATIVE_PATH - 1) + 1;
    if (!ToNativePath(native, path)) {
        output[0] = 0;
        SetError(kTooLong);
        return false;
    }
    uint32_t length = Os_FileGetFullPath(native, full, room);
    // A length equal to the room leaves no place for the terminator, so it counts as too long.
    if (length == 0 || length >= room) {
        output[0] = 0;
        SetError(kTooLong);
        return false;
    }
    uint32_t common = 0;
    while (root[common] && full[common] == root[common]) ++common;
    DecodeUtf8(output, count, full + common);
    // The host answers with its own separators, while the rest of the library works with '/'.
    for (char16_t* c = output; *c; ++c) {
        if (*c == u'\\') *c = u'/';
    }
    // The base class finishes the work in place, with output as both source and target.
    return ZQFILEDEVICE::NormalisePath(output, output, count);
}
