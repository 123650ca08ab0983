#include "file/filedevice.h"

#include <cstring>

#include "core/format.h"
#include "core/strbuf.h"
#include "file/file_local.h"
#include "host/os/os.h"

using namespace file_local;

// ---------------------------------------------------------------------------------------------
// Local text helpers

namespace file_local {

const char kSuccess[] = "SUCCESS";
const char kTooLong[] = "FileSpec is too long";

uint32_t LengthWide(const char16_t* text) {
    uint32_t n = 0;
    if (text) while (text[n]) ++n;
    return n;
}

uint32_t LengthNarrow(const char* text) {
    return text ? static_cast<uint32_t>(std::strlen(text)) : 0u;
}

uint32_t CopyWide(char16_t* out, const char16_t* text, uint32_t count) {
    if (count == 0) return 0;
    uint32_t n = 0;
    if (text) while (n + 1 < count && text[n]) { out[n] = text[n]; ++n; }
    out[n] = 0;
    return n;
}

uint32_t CopyNarrow(char* out, const char* text, uint32_t count) {
    if (count == 0) return 0;
    uint32_t n = 0;
    if (text) while (n + 1 < count && text[n]) { out[n] = text[n]; ++n; }
    out[n] = 0;
    return n;
}

bool AppendWide(char16_t* out, uint32_t& length, uint32_t count, const char16_t* text) {
    uint32_t n = LengthWide(text);
    if (length + n + 1 > count) return false;
    for (uint32_t i = 0; i < n; ++i) out[length + i] = text[i];
    length += n;
    out[length] = 0;
    return true;
}

bool AppendWideChar(char16_t* out, uint32_t& length, uint32_t count, char16_t c) {
    if (length + 2 > count) return false;
    out[length++] = c;
    out[length] = 0;
    return true;
}

bool Widen(char16_t* out, uint32_t count, const char* text) {
    uint32_t n = LengthNarrow(text);
    if (n + 1 > count) {
        if (count) out[0] = 0;
        return false;
    }
    for (uint32_t i = 0; i < n; ++i) out[i] = static_cast<unsigned char>(text[i]);
    out[n] = 0;
    return true;
}

void Narrow(char* out, uint32_t count, const char16_t* text) {
    if (count == 0) return;
    uint32_t n = 0;
    if (text) {
        for (; n + 1 < count && text[n]; ++n) out[n] = text[n] > 0xFF ? '?' : static_cast<char>(text[n]);
    }
    out[n] = 0;
}

bool EncodeUtf8(char* out, uint32_t& length, uint32_t count, const char16_t* text, bool backslashes) {
    uint32_t n = length;
    for (uint32_t i = 0; text && text[i]; ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            uint32_t low = text[i + 1];
            if (low < 0xDC00 || low > 0xDFFF) return false;
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
        unsigned char bytes[4];
        uint32_t k = 0;
        if (c < 0x80) {
            bytes[k++] = static_cast<unsigned char>(backslashes && c == '/' ? '\\' : c);
        } else if (c < 0x800) {
            bytes[k++] = static_cast<unsigned char>(0xC0 | (c >> 6));
            bytes[k++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes[k++] = static_cast<unsigned char>(0xE0 | (c >> 12));
            bytes[k++] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            bytes[k++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else {
            bytes[k++] = static_cast<unsigned char>(0xF0 | (c >> 18));
            bytes[k++] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
            bytes[k++] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            bytes[k++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        }
        if (n + k + 1 > count) return false;
        for (uint32_t j = 0; j < k; ++j) out[n++] = static_cast<char>(bytes[j]);
    }
    if (n + 1 > count) return false;
    out[n] = 0;
    length = n;
    return true;
}

void DecodeUtf8(char16_t* out, uint32_t count, const char* bytes) {
    if (count == 0) return;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(bytes ? bytes : "");
    uint32_t n = 0;
    while (*s) {
        uint32_t c = *s;
        uint32_t extra = c >= 0xF0 && c < 0xF5 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : 0;
        if (c >= 0xF5) extra = 0;
        bool valid = c < 0x80 || extra > 0;
        uint32_t code = extra == 3 ? (c & 0x07) : extra == 2 ? (c & 0x0F) : (c & 0x1F);
        for (uint32_t j = 1; valid && j <= extra; ++j) {
            if ((s[j] & 0xC0) != 0x80) valid = false;
            else code = (code << 6) | (s[j] & 0x3F);
        }
        if (valid && extra == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) valid = false;
        if (valid && extra == 3 && (code < 0x10000 || code > 0x10FFFF)) valid = false;
        if (c < 0x80) code = c;
        if (!valid) {
            code = c;  // not UTF-8: the byte as it is
            extra = 0;
        }
        uint32_t units = code >= 0x10000 ? 2 : 1;
        if (n + units + 1 > count) break;
        if (units == 2) {
            out[n++] = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            out[n++] = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            out[n++] = static_cast<char16_t>(code);
        }
        s += 1 + extra;
    }
    out[n] = 0;
}

bool EqualWide(const char16_t* a, const char16_t* b) {
    if (!a || !b) return a == b;
    while (*a && *a == *b) { ++a; ++b; }
    return *a == *b;
}

WIDE_TEMP::WIDE_TEMP(const char* text) : m_ok(true), m_null(text == nullptr) {
    m_text[0] = 0;
    if (text) m_ok = Widen(m_text, kPathBuffer, text);
}

}  // namespace file_local

namespace {

// A narrow path that does not fit the temporary fails as too long.
#define FILE_WIDEN(device, var, text)        \
    WIDE_TEMP var(text);                     \
    if (!var.ok()) {                         \
        (device)->SetError(kTooLong);        \
        return false;                        \
    }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lists

void FileDevice_Construct(ZQFILEDEVICE* device) {
    FileDeviceList_Unlink(device);
    device->errorCode = FILE_SUCCESS_CODE;
    device->errorText = kSuccess;
    device->extendedErrorCode = 0;
    device->name = 0;
}

void FileDevice_Destroy(ZQFILEDEVICE* device) {
    FileDeviceList_Unlink(device);
    FileSystem_ForgetDevice(device);
}

void FileDeviceList_InsertFront(ZQFILEDEVICE* head, ZQFILEDEVICE* device) {
    FileDeviceList_InsertBefore(head->next, device);
}

void FileDeviceList_InsertBefore(ZQFILEDEVICE* before, ZQFILEDEVICE* device) {
    device->next = before;
    device->previous = before->previous;
    before->previous->next = device;
    before->previous = device;
}

void FileDeviceList_Unlink(ZQFILEDEVICE* device) {
    device->previous->next = device->next;
    device->next->previous = device->previous;
    device->previous = device;
    device->next = device;
}

ZQFILEDEVICE* FileDeviceList_TakeFirst(ZQFILEDEVICE* head) {
    if (FileDeviceList_IsEmpty(head)) return nullptr;
    ZQFILEDEVICE* first = head->next;
    FileDeviceList_Unlink(first);
    return first;
}

bool FileDeviceList_IsEmpty(const ZQFILEDEVICE* head) {
    return head->next == head;
}

bool FileDevice_IsLinked(const ZQFILEDEVICE* device) {
    return device->next != device;
}

// ---------------------------------------------------------------------------------------------
// Handles and information records

void FileHandle_Init(ZQFILEHANDLE* handle) {
    std::memset(handle, 0, sizeof(*handle));
    FileHandle_SetError(handle, kSuccess);
}

void FileHandle_SetError(ZQFILEHANDLE* handle, const char* text) {
    handle->errorText = text;
    handle->errorCode = Hash_Narrow(text);
}

static void CopyDeviceError(ZQFILEHANDLE* handle, ZQFILEDEVICE* device) {
    handle->errorCode = device->GetErrorCode();
    handle->errorText = device->GetErrorText();
}

bool FileHandle_Close(ZQFILEHANDLE* handle) {
    if (handle->mode == FILE_MODE_CLOSED || !handle->device) return false;
    FileHandle_SetError(handle, kSuccess);
    ZQFILEDEVICE* device = handle->device;
    if (device->Close(handle)) {
        handle->device = nullptr;
        handle->mode = FILE_MODE_CLOSED;
        return true;
    }
    CopyDeviceError(handle, device);
    return false;
}

bool FileHandle_Read(ZQFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t size) {
    if (handle->mode != FILE_MODE_READ || !handle->device) {
        FileHandle_SetError(handle, "ATTEMPT_TO_READ_FROM_WRITE_MODE_HANDLE");
        return false;
    }
    ZQFILEDEVICE* device = handle->device;
    bool ok = device->Read(handle, buffer, offset, size);
    CopyDeviceError(handle, device);
    return ok;
}

bool FileHandle_ReadAndDecompress(ZQFILEHANDLE* handle, void* destination, uint64_t offset, uint32_t storedSize,
                                  uint32_t capacity, void* scratch, uint32_t scratchSize) {
    if (handle->mode != FILE_MODE_READ || !handle->device) {
        FileHandle_SetError(handle, "ATTEMPT_TO_READ_FROM_WRITE_MODE_HANDLE");
        return false;
    }
    ZQFILEDEVICE* device = handle->device;
    bool ok = device->ReadAndDecompress(handle, destination, offset, storedSize, capacity, scratch, scratchSize);
    CopyDeviceError(handle, device);
    return ok;
}

bool FileHandle_Write(ZQFILEHANDLE* handle, const void* data, uint64_t offset, uint32_t size) {
    if (handle->mode == FILE_MODE_READ) {
        FileHandle_SetError(handle, "ATTEMPT_TO_WRITE_FROM_READ_MODE_HANDLE");
        return false;
    }
    ZQFILEDEVICE* device = handle->device;
    if (!device) {
        // A closed handle has no device left to report it; give the device's own text.
        FileHandle_SetError(handle, "ZQFILEDEVICE::Write failed because the supplied handle was NOT open");
        return false;
    }
    bool ok = device->Write(handle, data, offset, size);
    CopyDeviceError(handle, device);
    return ok;
}

void FileHandle_AdvancePosition(ZQFILEHANDLE* handle, uint32_t count) {
    handle->position += count;
    if (handle->position > handle->size) handle->size = handle->position;
}

int32_t FileHandle_GetDeviceDataExtendedErrorCode(const ZQFILEHANDLE* handle) {
    return handle->deviceExtendedErrorCode;
}

static void WriteAtPosition(void* handle, const char* text, int32_t length) {
    ZQFILEHANDLE* h = static_cast<ZQFILEHANDLE*>(handle);
    FileHandle_Write(h, text, h->position, static_cast<uint32_t>(length));
}

void FileHandle_PrintArgs(ZQFILEHANDLE* handle, const char16_t* format, FORMAT_ARGS* args) {
    ZQFILEHANDLEPIPE pipe(handle, &WriteAtPosition);
    StringBuffer_PrintArgs(&pipe, format, args);
}

void FileInfo_Clear(FILE_INFO* info) {
    std::memset(info, 0, offsetof(FILE_INFO, name));
}

uint32_t FileInfo_GetType(const FILE_INFO* info) {
    return (info->flags >> 9) & 3u;
}

void FileInfo_SetType(FILE_INFO* info, uint32_t type) {
    info->flags = (info->flags & ~(3u << 9)) | ((type & 3u) << 9);
}

bool FileInfo_FindNext(FILE_INFO* info) {
    return info->searchDevice ? info->searchDevice->GetNextFileInfo(info) : false;
}

bool FileInfo_EndFind(FILE_INFO* info) {
    return info->searchDevice ? info->searchDevice->EndFileInfo(info) : false;
}

void FileInfo_SetTimes(FILE_INFO* info, TIME_MS creation, TIME_MS lastAccess, TIME_MS lastWrite) {
    info->creationTime = creation;
    info->lastAccessTime = lastAccess;
    info->lastWriteTime = lastWrite;
}

bool Path_IsAbsolute(const char16_t* path) {
    if (!path || !path[0]) return false;
    return IsSeparator(path[0]) || path[1] == u':';
}

// ---------------------------------------------------------------------------------------------
// ZQFILEDEVICE

// Self-linked before FileDevice_Construct, which unlinks first.
ZQFILEDEVICE::ZQFILEDEVICE() : previous(this), next(this) {
    FileDevice_Construct(this);
}

ZQFILEDEVICE::~ZQFILEDEVICE() {
    FileDevice_Destroy(this);
}

bool ZQFILEDEVICE::Init(const void*) { return true; }
bool ZQFILEDEVICE::IsValid() { return true; }
NAME_HASH ZQFILEDEVICE::GetErrorCode() { return errorCode; }
const char* ZQFILEDEVICE::GetErrorText() { return errorText; }
int32_t ZQFILEDEVICE::GetExtendedErrorCode() { return extendedErrorCode; }
NAME_HASH ZQFILEDEVICE::GetName() { return name; }
const char16_t* ZQFILEDEVICE::GetLabel() { return nullptr; }
bool ZQFILEDEVICE::QueryA() { return false; }
bool ZQFILEDEVICE::IsDevicePresent() { return true; }
bool ZQFILEDEVICE::QueryB() { return false; }
bool ZQFILEDEVICE::IsMediaPresent() { return true; }
bool ZQFILEDEVICE::IsFormatted() { return true; }
bool ZQFILEDEVICE::QueryC() { return false; }

bool ZQFILEDEVICE::ValidateFileName(const char* name) {
    FILE_WIDEN(this, wide, name);
    return ValidateFileName(wide.get());
}

bool ZQFILEDEVICE::ValidateFileName(const char16_t* text) {
    uint32_t n = 0;
    for (; text && text[n]; ++n) {
        if (!IsValidFileNameChar(text[n])) {
            SetError("File name contains an invalid character");
            return false;
        }
    }
    if (n > GetMaxFileNameLength()) {
        SetError(kTooLong);
        return false;
    }
    return true;
}

bool ZQFILEDEVICE::IsValidFileNameChar(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c == u'.';
}

bool ZQFILEDEVICE::ValidatePathName(const char* path) {
    FILE_WIDEN(this, wide, path);
    return ValidatePathName(wide.get());
}

bool ZQFILEDEVICE::ValidatePathName(const char16_t* path) {
    uint32_t n = 0;
    for (; path && path[n]; ++n) {
        if (!IsValidPathNameChar(path[n])) {
            SetError("Path name contains an invalid character");
            return false;
        }
    }
    if (n > GetMaxPathLength()) {
        SetError(kTooLong);
        return false;
    }
    return true;
}

bool ZQFILEDEVICE::IsValidPathNameChar(char16_t c) {
    return IsValidFileNameChar(c) || c == u':' || c == u'/' || c == u'\\';
}

bool ZQFILEDEVICE::SetCurrentFolder(const char* path) {
    FILE_WIDEN(this, wide, path);
    return SetCurrentFolder(wide.get());
}

bool ZQFILEDEVICE::SetCurrentFolder(const char16_t*) { return false; }

bool ZQFILEDEVICE::GetCurrentFolder(char* buffer, uint32_t bufferBytes) {
    char16_t wide[kPathBuffer];
    uint32_t bytes = bufferBytes * 2 < sizeof(wide) ? bufferBytes * 2 : static_cast<uint32_t>(sizeof(wide));
    if (!GetCurrentFolder(wide, bytes)) return false;
    Narrow(buffer, bufferBytes, wide);
    return true;
}

bool ZQFILEDEVICE::GetCurrentFolder(char16_t* buffer, uint32_t bufferBytes) {
    if (bufferBytes >= 2) buffer[0] = 0;
    return true;
}

uint32_t ZQFILEDEVICE::GetMaxFileNameLength() { return 0x7FFFFFFFu; }
uint32_t ZQFILEDEVICE::GetMaxPathLength() { return 0x7FFFFFFFu; }

uint64_t ZQFILEDEVICE::RoundUpToBlockSize(uint64_t size) {
    uint64_t b = GetBlockSize();
    if (b == 0) return size;
    return (size + b - 1) / b * b;
}

uint64_t ZQFILEDEVICE::GetFreeSpace() { return 0; }
uint64_t ZQFILEDEVICE::GetTotalSpace() { return 0; }
uint32_t ZQFILEDEVICE::GetBlockSize() { return 1; }

bool ZQFILEDEVICE::CheckState(ZQFILEHANDLE* handle) {
    const char* text = nullptr;
    if (!IsDevicePresent()) text = "Device not present";
    else if (!IsMediaPresent()) text = "Media not present";
    else if (!IsFormatted()) text = "not formatted";
    if (!text) return true;
    if (handle) SetHandleError(handle, text);
    else SetError(text);
    return false;
}

bool ZQFILEDEVICE::OpenCommon(ZQFILEHANDLE* handle, const char16_t* path, OPEN_KIND kind) {
    static const char* const kAlreadyOpen[] = {
        "ZQFILEDEVICE::OpenForRead failed because the supplied PrivateHandle was already open",
        "ZQFILEDEVICE::OpenForRead failed because the supplied PrivateHandle was already open",
        "ZQFILEDEVICE::OpenForWrite failed because the supplied PrivateHandle was already open",
        "ZQFILEDEVICE::OpenForAppend failed because the supplied PrivateHandle was already open",
        "ZQFILEDEVICE::CreateForWrite failed because the supplied PrivateHandle was already open",
    };
    if (!handle) return false;
    if (handle->mode != FILE_MODE_CLOSED) {
        SetHandleError(handle, kAlreadyOpen[kind]);
        return false;
    }
    handle->device = nullptr;
    handle->mode = FILE_MODE_CLOSED;
    if (!CheckState(handle)) return false;
    if (kind == OPEN_WRITE || kind == OPEN_APPEND) OnPathModified(path);
    if (kind == OPEN_CREATE) PrepareParentFolders(path);
    bool ok = false;
    switch (kind) {
    case OPEN_READ:
    case OPEN_READ_SHARED: ok = DeviceOpenForRead(handle, path); break;
    case OPEN_WRITE: ok = DeviceOpenForWrite(handle, path); break;
    case OPEN_APPEND: ok = DeviceOpenForAppend(handle, path); break;
    case OPEN_CREATE: ok = DeviceCreateForWrite(handle, path); break;
    }
    if (ok) SetHandleError(handle, kSuccess);
    return ok;
}

bool ZQFILEDEVICE::OpenForRead(ZQFILEHANDLE* handle, const char* path) {
    FILE_WIDEN(this, wide, path);
    return OpenForRead(handle, wide.get());
}
bool ZQFILEDEVICE::OpenForRead(ZQFILEHANDLE* handle, const char16_t* path) { return OpenCommon(handle, path, OPEN_READ); }
bool ZQFILEDEVICE::OpenForReadShared(ZQFILEHANDLE* handle, const char* path) {
    FILE_WIDEN(this, wide, path);
    return OpenForReadShared(handle, wide.get());
}
bool ZQFILEDEVICE::OpenForReadShared(ZQFILEHANDLE* handle, const char16_t* path) { return OpenForRead(handle, path); }
bool ZQFILEDEVICE::OpenForWrite(ZQFILEHANDLE* handle, const char* path) {
    FILE_WIDEN(this, wide, path);
    return OpenForWrite(handle, wide.get());
}
bool ZQFILEDEVICE::OpenForWrite(ZQFILEHANDLE* handle, const char16_t* path) { return OpenCommon(handle, path, OPEN_WRITE); }
bool ZQFILEDEVICE::OpenForAppend(ZQFILEHANDLE* handle, const char* path) {
    FILE_WIDEN(this, wide, path);
    return OpenForAppend(handle, wide.get());
}
bool ZQFILEDEVICE::OpenForAppend(ZQFILEHANDLE* handle, const char16_t* path) { return OpenCommon(handle, path, OPEN_APPEND); }
bool ZQFILEDEVICE::CreateForWrite(ZQFILEHANDLE* handle, const char* path) {
    FILE_WIDEN(this, wide, path);
    return CreateForWrite(handle, wide.get());
}
bool ZQFILEDEVICE::CreateForWrite(ZQFILEHANDLE* handle, const char16_t* path) { return OpenCommon(handle, path, OPEN_CREATE); }

bool ZQFILEDEVICE::SaveFile(const char* path, const void* data, uint64_t offset, uint32_t size) {
    FILE_WIDEN(this, wide, path);
    return SaveFile(wide.get(), data, offset, size);
}

bool ZQFILEDEVICE::SaveFile(const char16_t* path, const void* data, uint64_t offset, uint32_t size) {
    ZQFILEHANDLE handle;
    FileHandle_Init(&handle);
    if (!CreateForWrite(&handle, path)) return false;
    bool written = FileHandle_Write(&handle, data, offset, size);
    bool closed = FileHandle_Close(&handle);
    return written && closed;
}

bool ZQFILEDEVICE::LoadFile(const char* path, void* buffer, uint64_t offset, uint32_t size) {
    FILE_WIDEN(this, wide, path);
    return LoadFile(wide.get(), buffer, offset, size);
}

bool ZQFILEDEVICE::LoadFile(const char16_t* path, void* buffer, uint64_t offset, uint32_t size) {
    ZQFILEHANDLE handle;
    FileHandle_Init(&handle);
    if (!OpenForRead(&handle, path)) return false;
    bool read = FileHandle_Read(&handle, buffer, offset, size);
    bool closed = FileHandle_Close(&handle);
    return read && closed;
}

bool ZQFILEDEVICE::DeleteFile(const char* path) {
    FILE_WIDEN(this, wide, path);
    return DeleteFile(wide.get());
}

bool ZQFILEDEVICE::DeleteFile(const char16_t* path) {
    if (!CheckState(nullptr)) return false;
    OnPathModified(path);
    if (!DeviceDeleteFile(path)) return false;
    SetError(kSuccess);
    return true;
}

bool ZQFILEDEVICE::CreateFolder(const char* path) {
    FILE_WIDEN(this, wide, path);
    return CreateFolder(wide.get());
}

bool ZQFILEDEVICE::CreateFolder(const char16_t* path) {
    if (!CheckState(nullptr)) return false;
    char16_t full[kPathBuffer];
    if (!GetFullPath(path, full, kPathBuffer)) return false;
    // Every folder on the way; those that exist already refuse, which is fine.
    for (uint32_t i = 1; full[i]; ++i) {
        if (!IsSeparator(full[i])) continue;
        char16_t keep = full[i];
        full[i] = 0;
        DeviceCreateFolder(full);
        full[i] = keep;
    }
    if (!DeviceCreateFolder(full)) return false;
    SetError(kSuccess);
    return true;
}

bool ZQFILEDEVICE::DeleteFolder(const char* path) {
    FILE_WIDEN(this, wide, path);
    return DeleteFolder(wide.get());
}

bool ZQFILEDEVICE::DeleteFolder(const char16_t* path) {
    if (!CheckState(nullptr)) return false;
    OnPathModified(path);
    // The content first: the path, '/', each entry's name.
    constexpr uint32_t kEntryPath = 1024;
    char16_t pattern[kEntryPath];
    uint32_t baseLength = 0;
    pattern[0] = 0;
    if (!AppendWide(pattern, baseLength, kEntryPath, path) || !AppendWide(pattern, baseLength, kEntryPath, u"/")) {
        SetError(kTooLong);
        return false;
    }
    uint32_t patternLength = baseLength;
    AppendWideChar(pattern, patternLength, kEntryPath, u'*');
    FILE_INFO info;
    FileInfo_Clear(&info);
    info.name[0] = 0;
    if (GetFirstFileInfo(&info, pattern)) {
        char16_t entry[kEntryPath];
        do {
            // Wherever a device lists "." and "..", following them would empty the folder's parent.
            if (EqualWide(info.name, u".") || EqualWide(info.name, u"..")) continue;
            CopyWide(entry, pattern, baseLength + 1);
            uint32_t length = baseLength;
            if (!AppendWide(entry, length, kEntryPath, info.name)) continue;  // cannot name it: leave it
            if (FileInfo_GetType(&info) == FILE_TYPE_FOLDER) DeleteFolder(entry);
            else DeleteFile(entry);
        } while (FileInfo_FindNext(&info));
    }
    if (!DeviceDeleteFolder(path)) return false;
    SetError(kSuccess);
    return true;
}

bool ZQFILEDEVICE::PathExists(const char16_t* path) {
    FILE_INFO info;
    FileInfo_Clear(&info);
    if (GetFileInfo(&info, path)) return true;
    ZQFILEHANDLE handle;
    FileHandle_Init(&handle);
    if (!OpenForRead(&handle, path)) return false;
    FileHandle_Close(&handle);
    return true;
}

bool ZQFILEDEVICE::Rename(const char* oldPath, const char* newPath) {
    FILE_WIDEN(this, wideOld, oldPath);
    FILE_WIDEN(this, wideNew, newPath);
    return Rename(wideOld.get(), wideNew.get());
}

bool ZQFILEDEVICE::Rename(const char16_t* oldPath, const char16_t* newPath) {
    if (!CheckState(nullptr)) return false;
    // A rename onto itself would delete the file it means to keep.
    char16_t fullOld[kPathBuffer], fullNew[kPathBuffer];
    if (EqualWide(oldPath, newPath) || (GetFullPath(oldPath, fullOld, kPathBuffer) &&
                                        GetFullPath(newPath, fullNew, kPathBuffer) && EqualWide(fullOld, fullNew))) {
        SetError(kSuccess);
        return true;
    }
    OnPathModified(oldPath);
    // The target goes first, but only when there is something to put in its place.
    if (PathExists(oldPath)) DeleteFile(newPath);
    PrepareParentFolders(newPath);
    if (!DeviceRename(oldPath, newPath)) return false;
    SetError(kSuccess);
    return true;
}

bool ZQFILEDEVICE::TouchFile(const char* path) {
    FILE_WIDEN(this, wide, path);
    return TouchFile(wide.get());
}

bool ZQFILEDEVICE::TouchFile(const char16_t* path) {
    if (!CheckState(nullptr)) return false;
    OS_SYSTEMTIME now;
    Os_GetSystemTime(&now);
    TIME_MS time = Time_FromCalendar(now.year, now.month - 1, now.day - 1, now.hour, now.minute, now.second,
                                     now.milliseconds, 0);
    return SetFileTime(path, time);
}

bool ZQFILEDEVICE::OnPathModified(const char* path) {
    FILE_WIDEN(this, wide, path);
    return OnPathModified(wide.get());
}
bool ZQFILEDEVICE::OnPathModified(const char16_t*) { return false; }

bool ZQFILEDEVICE::GetFileTime(const char* path, TIME_MS* value) {
    FILE_WIDEN(this, wide, path);
    return GetFileTime(wide.get(), value);
}
bool ZQFILEDEVICE::GetFileTime(const char16_t*, TIME_MS*) { return false; }

bool ZQFILEDEVICE::SetFileTime(const char* path, TIME_MS time) {
    FILE_WIDEN(this, wide, path);
    return SetFileTime(wide.get(), time);
}

bool ZQFILEDEVICE::SetFileTime(const char16_t* path, TIME_MS time) {
    if (!CheckState(nullptr)) return false;
    OnPathModified(path);
    if (!DeviceSetFileTime(path, time)) return false;
    SetError(kSuccess);
    return true;
}

#define FILE_ATTRIBUTE_OPS(N)                                                             \
    bool ZQFILEDEVICE::GetFileAttribute##N(const char* path, uint32_t* value) {          \
        FILE_WIDEN(this, wide, path);                                                     \
        return GetFileAttribute##N(wide.get(), value);                                    \
    }                                                                                     \
    bool ZQFILEDEVICE::GetFileAttribute##N(const char16_t*, uint32_t*) { return false; } \
    bool ZQFILEDEVICE::SetFileAttribute##N(const char* path, uint32_t value) {           \
        FILE_WIDEN(this, wide, path);                                                     \
        return SetFileAttribute##N(wide.get(), value);                                    \
    }                                                                                     \
    bool ZQFILEDEVICE::SetFileAttribute##N(const char16_t* path, uint32_t value) {       \
        if (!CheckState(nullptr)) return false;                                           \
        OnPathModified(path);                                                             \
        if (!DeviceSetFileAttribute##N(path, value)) return false;                        \
        SetError(kSuccess);                                                               \
        return true;                                                                      \
    }                                                                                     \
    bool ZQFILEDEVICE::DeviceSetFileAttribute##N(const char* path, uint32_t value) {     \
        FILE_WIDEN(this, wide, path);                                                     \
        return DeviceSetFileAttribute##N(wide.get(), value);                              \
    }                                                                                     \
    bool ZQFILEDEVICE::DeviceSetFileAttribute##N(const char16_t*, uint32_t) { return false; }

FILE_ATTRIBUTE_OPS(1)
FILE_ATTRIBUTE_OPS(2)
FILE_ATTRIBUTE_OPS(3)

bool ZQFILEDEVICE::GetFullPath(const char* path, char* buffer, uint32_t count) {
    FILE_WIDEN(this, wide, path);
    char16_t out[kPathBuffer];
    if (!GetFullPath(wide.get(), out, count < kPathBuffer ? count : kPathBuffer)) return false;
    Narrow(buffer, count, out);
    return true;
}

bool ZQFILEDEVICE::GetFullPath(const char16_t* path, char16_t* buffer, uint32_t count) {
    if (!NormalisePath(path, buffer, count)) return false;
    // "./" steps go. Only a '.' that begins a step counts, so "a./b" and "../b" stay as they are.
    uint32_t w = 0;
    for (uint32_t r = 0; buffer[r];) {
        bool stepStart = r == 0 || IsSeparator(buffer[r - 1]);
        if (stepStart && buffer[r] == u'.' && IsSeparator(buffer[r + 1])) {
            r += 2;
            continue;
        }
        buffer[w++] = buffer[r++];
    }
    buffer[w] = 0;
    return true;
}

bool ZQFILEDEVICE::QueryD() { return true; }
bool ZQFILEDEVICE::QueryE() { return true; }

bool ZQFILEDEVICE::GetFileInfo(FILE_INFO* info, const char* path) {
    FILE_WIDEN(this, wide, path);
    return GetFileInfo(info, wide.get());
}

bool ZQFILEDEVICE::GetFileInfo(FILE_INFO* info, const char16_t* path) {
    if (!GetFirstFileInfo(info, path)) return false;
    if (info->searchDevice) info->searchDevice->EndFileInfo(info);
    return true;
}

bool ZQFILEDEVICE::GetFirstFileInfo(FILE_INFO* info, const char* pattern) {
    FILE_WIDEN(this, wide, pattern);
    // The record would keep a pointer to the temporary: it is not kept past this call.
    bool ok = GetFirstFileInfo(info, wide.get());
    if (info->pattern == wide.get()) info->pattern = nullptr;
    return ok;
}

bool ZQFILEDEVICE::GetFirstFileInfo(FILE_INFO* info, const char16_t*) {
    info->pattern = nullptr;
    info->searchDevice = nullptr;
    return false;
}

bool ZQFILEDEVICE::GetNextFileInfo(FILE_INFO* info) {
    info->pattern = nullptr;
    info->searchDevice = nullptr;
    return false;
}

bool ZQFILEDEVICE::EndFileInfo(FILE_INFO* info) {
    info->pattern = nullptr;
    info->searchDevice = nullptr;
    return true;
}

bool ZQFILEDEVICE::Close(ZQFILEHANDLE* handle) {
    if (handle->mode == FILE_MODE_CLOSED) {
        SetHandleError(handle, "ZQFILEDEVICE::Close failed because the supplied handle was NOT open");
        return false;
    }
    if (!DeviceClose(handle)) return false;
    if (handle->renameTarget && !Rename(handle->renameSource, handle->renameTarget)) return false;
    handle->device = nullptr;
    handle->mode = FILE_MODE_CLOSED;
    SetHandleError(handle, kSuccess);
    return true;
}

bool ZQFILEDEVICE::Read(ZQFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t size) {
    if (handle->mode == FILE_MODE_CLOSED) {
        SetHandleError(handle, "ZQFILEDEVICE::Read failed because the supplied handle was NOT open");
        return false;
    }
    if (handle->mode != FILE_MODE_READ) {
        SetHandleError(handle, "ZQFILEDEVICE::Read failed because the supplied handle was NOT open for READ");
        return false;
    }
    if (!IsDevicePresent()) {
        SetHandleError(handle, "ZQFILEDEVICE::Read failed because the device is no longer present");
        return false;
    }
    if (!IsMediaPresent()) {
        SetHandleError(handle, "ZQFILEDEVICE::Read failed because the media is no longer present in the device");
        return false;
    }
    handle->position = offset;
    if (!DeviceRead(handle, buffer, offset, size)) return false;
    FileHandle_AdvancePosition(handle, size);
    SetError(kSuccess);
    return true;
}

bool ZQFILEDEVICE::Write(ZQFILEHANDLE* handle, const void* data, uint64_t offset, uint32_t size) {
    if (handle->mode == FILE_MODE_CLOSED) {
        SetHandleError(handle, "ZQFILEDEVICE::Write failed because the supplied handle was NOT open");
        return false;
    }
    if (handle->mode != FILE_MODE_WRITE && handle->mode != FILE_MODE_APPEND) {
        SetHandleError(handle, "ZQFILEDEVICE::Write failed because the supplied handle was NOT open for WRITE or APPEND");
        return false;
    }
    if (!IsDevicePresent()) {
        SetHandleError(handle, "ZQFILEDEVICE::Write failed because the device is no longer present");
        return false;
    }
    if (!IsMediaPresent()) {
        SetHandleError(handle, "ZQFILEDEVICE::Write failed because the media is no longer present in the device");
        return false;
    }
    handle->position = offset;
    if (!DeviceWrite(handle, data, offset, size)) return false;
    FileHandle_AdvancePosition(handle, size);
    SetError(kSuccess);
    return true;
}

#define FILE_NARROW_HANDLE_OP(Name)                                        \
    bool ZQFILEDEVICE::Name(ZQFILEHANDLE* handle, const char* path) {      \
        FILE_WIDEN(this, wide, path);                                      \
        return Name(handle, wide.get());                                   \
    }                                                                      \
    bool ZQFILEDEVICE::Name(ZQFILEHANDLE*, const char16_t*) { return false; }

FILE_NARROW_HANDLE_OP(DeviceOpenForRead)
FILE_NARROW_HANDLE_OP(DeviceOpenForWrite)
FILE_NARROW_HANDLE_OP(DeviceOpenForAppend)
FILE_NARROW_HANDLE_OP(DeviceCreateForWrite)

#define FILE_NARROW_PATH_OP(Name)                          \
    bool ZQFILEDEVICE::Name(const char* path) {            \
        FILE_WIDEN(this, wide, path);                      \
        return Name(wide.get());                           \
    }                                                      \
    bool ZQFILEDEVICE::Name(const char16_t*) { return false; }

FILE_NARROW_PATH_OP(DeviceDeleteFile)
FILE_NARROW_PATH_OP(DeviceCreateFolder)
FILE_NARROW_PATH_OP(DeviceDeleteFolder)

bool ZQFILEDEVICE::DeviceRename(const char* oldPath, const char* newPath) {
    FILE_WIDEN(this, wideOld, oldPath);
    FILE_WIDEN(this, wideNew, newPath);
    return DeviceRename(wideOld.get(), wideNew.get());
}
bool ZQFILEDEVICE::DeviceRename(const char16_t*, const char16_t*) { return false; }

bool ZQFILEDEVICE::DeviceSetFileTime(const char* path, TIME_MS time) {
    FILE_WIDEN(this, wide, path);
    return DeviceSetFileTime(wide.get(), time);
}
bool ZQFILEDEVICE::DeviceSetFileTime(const char16_t*, TIME_MS) { return false; }

bool ZQFILEDEVICE::DeviceClose(ZQFILEHANDLE* handle) {
    if (handle->mode == FILE_MODE_CLOSED) {
        SetHandleError(handle, "ZQFILEDEVICE::Close failed because the supplied handle was NOT open");
        return false;
    }
    handle->device = nullptr;
    handle->mode = FILE_MODE_CLOSED;
    return true;
}

bool ZQFILEDEVICE::DeviceRead(ZQFILEHANDLE*, void*, uint64_t, uint32_t) { return false; }
bool ZQFILEDEVICE::DeviceWrite(ZQFILEHANDLE*, const void*, uint64_t, uint32_t) { return false; }

bool ZQFILEDEVICE::NormalisePath(const char* path, char* output, uint32_t count) {
    FILE_WIDEN(this, wide, path);
    char16_t out[kPathBuffer];
    if (!NormalisePath(wide.get(), out, count < kPathBuffer ? count : kPathBuffer)) return false;
    Narrow(output, count, out);
    return true;
}

bool ZQFILEDEVICE::NormalisePath(const char16_t* path, char16_t* output, uint32_t count) {
    if (!output || count < 3) {
        SetError(kTooLong);
        return false;
    }
    // First pass: "/./" becomes "/". Only '/' separates here.
    uint32_t w = 0;
    uint32_t r = 0;
    if (path) {
        while (path[r]) {
            if (path[r] == u'/' && path[r + 1] == u'.' && path[r + 2] == u'/') {
                r += 2;
                continue;
            }
            if (w >= count - 2) {
                // A cut path would name another file: refuse it.
                output[0] = 0;
                SetError(kTooLong);
                return false;
            }
            output[w++] = path[r++];
        }
    }
    output[w] = 0;
    // Second pass, in place: "x/../" steps back over the step before it.
    uint32_t out = 0;
    for (r = 0; output[r];) {
        if (output[r] == u'/' && output[r + 1] == u'.' && output[r + 2] == u'.' && output[r + 3] == u'/') {
            uint32_t back = out;
            while (back > 0 && output[back - 1] != u'/') --back;
            if (back == 0 && output[0] == u'/') back = 1;  // a leading '/' stays
            out = back;
            r += 4;
            continue;
        }
        output[out++] = output[r++];
    }
    output[out] = 0;
    return true;
}

void ZQFILEDEVICE::OnReadFailure() {}

void ZQFILEDEVICE::SetHandleError(ZQFILEHANDLE* handle, const char* text) {
    FileHandle_SetError(handle, text);
    SetError(text);
}

void ZQFILEDEVICE::SetError(const char* text) {
    errorText = text;
    errorCode = Hash_Narrow(text);
}

void ZQFILEDEVICE::SetExtendedErrorCode(int32_t code) {
    extendedErrorCode = code;
}

void ZQFILEDEVICE::SetHandleExtendedErrorCode(ZQFILEHANDLE* handle, int32_t code) {
    handle->deviceExtendedErrorCode = code;
    SetExtendedErrorCode(code);
}

bool ZQFILEDEVICE::PrepareParentFolders(const char16_t* path) {
    char16_t full[kPathBuffer];
    if (!GetFullPath(path, full, kPathBuffer)) return false;
    int32_t last = -1;
    for (int32_t i = 0; full[i]; ++i) {
        if (IsSeparator(full[i])) last = i;
    }
    if (last <= 0) return true;
    full[last + 1] = 0;
    return CreateFolder(full);
}

void ZQFILEDEVICE::SetName(NAME_HASH newName) {
    name = newName;
}
