// File devices, the caller-owned open-file record and the file information record.
// Every file access goes through a device: public operations check the handle and the device
// and keep the error bookkeeping; the Device* operations do the work in a concrete device.
// Text operations come in pairs, narrow first; only the wide forms are overridden.
// Errors are a constant narrow text and its NAME_HASH ("SUCCESS" when none).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"
#include "file/calendar.h"

class ZQFILEDEVICE;
struct FORMAT_ARGS;

// Code of "SUCCESS".
constexpr NAME_HASH FILE_SUCCESS_CODE = 0x504521A8u;

enum FILE_MODE : int32_t {
    FILE_MODE_CLOSED = 0,
    FILE_MODE_READ = 1,
    FILE_MODE_WRITE = 2,
    FILE_MODE_APPEND = 3,
};

// One open file. The record belongs to the caller; devices only fill it.
struct ZQFILEHANDLE {
    uint64_t size;          // as the handle knows it; raised when a transfer ends beyond it
    uint64_t position;      // just after the last transfer
    ZQFILEDEVICE* device;   // the device holding the file open; null when closed
    int32_t mode;           // FILE_MODE
    int32_t deviceExtendedErrorCode;  // platform code of the last failed device operation
    NAME_HASH errorCode;
    const char* errorText;
    void* deviceData;       // owned by the device
    const char16_t* renameTarget;  // when set, a successful close renames source to target
    const char16_t* renameSource;
};
static_assert(sizeof(ZQFILEHANDLE) == 48);
static_assert(offsetof(ZQFILEHANDLE, device) == 16);
static_assert(offsetof(ZQFILEHANDLE, deviceData) == 36);

constexpr uint32_t FILE_INFO_NAME_LENGTH = 256;
constexpr uint32_t FILE_TYPE_FILE = 0;
constexpr uint32_t FILE_TYPE_FOLDER = 1;

struct FILE_INFO {
    uint64_t size;
    uint64_t sizeOnDevice;   // size rounded up to the device's block size
    uint64_t allocatedSize;  // likewise
    TIME_MS creationTime;
    TIME_MS lastAccessTime;
    TIME_MS lastWriteTime;
    uint32_t flags;          // bits 9 and 10: entry type
    const char16_t* pattern;        // the text the search began with; null when none runs
    void* searchData;               // owned by the search device
    ZQFILEDEVICE* searchDevice;     // null when no search runs
    char16_t name[FILE_INFO_NAME_LENGTH];
};
static_assert(sizeof(FILE_INFO) == 576);
static_assert(offsetof(FILE_INFO, flags) == 48);
static_assert(offsetof(FILE_INFO, name) == 64);

class ZQFILEDEVICE {
public:
    // Sets the table, then FileDevice_Construct.
    ZQFILEDEVICE();

    // Table order.
    virtual bool Init(const void* params);
    virtual bool IsValid();
    virtual NAME_HASH GetErrorCode();
    virtual const char* GetErrorText();
    virtual int32_t GetExtendedErrorCode();
    virtual NAME_HASH GetName();
    virtual const char16_t* GetLabel();
    virtual bool QueryA();
    virtual bool IsDevicePresent();
    virtual bool QueryB();
    virtual bool IsMediaPresent();
    virtual bool IsFormatted();
    virtual bool QueryC();
    virtual bool ValidateFileName(const char* name);
    virtual bool ValidateFileName(const char16_t* name);
    virtual bool IsValidFileNameChar(char16_t c);
    virtual bool ValidatePathName(const char* path);
    virtual bool ValidatePathName(const char16_t* path);
    virtual bool IsValidPathNameChar(char16_t c);
    virtual bool SetCurrentFolder(const char* path);
    virtual bool SetCurrentFolder(const char16_t* path);
    virtual bool GetCurrentFolder(char* buffer, uint32_t bufferBytes);
    virtual bool GetCurrentFolder(char16_t* buffer, uint32_t bufferBytes);
    virtual uint32_t GetMaxFileNameLength();
    virtual uint32_t GetMaxPathLength();
    virtual uint64_t RoundUpToBlockSize(uint64_t size);
    virtual uint64_t GetFreeSpace();
    virtual uint64_t GetTotalSpace();
    virtual uint32_t GetBlockSize();
    virtual bool OpenForRead(ZQFILEHANDLE* handle, const char* path);
    virtual bool OpenForRead(ZQFILEHANDLE* handle, const char16_t* path);
    virtual bool OpenForReadShared(ZQFILEHANDLE* handle, const char* path);
    virtual bool OpenForReadShared(ZQFILEHANDLE* handle, const char16_t* path);
    virtual bool OpenForWrite(ZQFILEHANDLE* handle, const char* path);
    virtual bool OpenForWrite(ZQFILEHANDLE* handle, const char16_t* path);
    virtual bool OpenForAppend(ZQFILEHANDLE* handle, const char* path);
    virtual bool OpenForAppend(ZQFILEHANDLE* handle, const char16_t* path);
    virtual bool CreateForWrite(ZQFILEHANDLE* handle, const char* path);
    virtual bool CreateForWrite(ZQFILEHANDLE* handle, const char16_t* path);
    virtual bool SaveFile(const char* path, const void* data, uint64_t offset, uint32_t size);
    virtual bool SaveFile(const char16_t* path, const void* data, uint64_t offset, uint32_t size);
    virtual bool LoadFile(const char* path, void* buffer, uint64_t offset, uint32_t size);
    virtual bool LoadFile(const char16_t* path, void* buffer, uint64_t offset, uint32_t size);
    virtual bool DeleteFile(const char* path);
    virtual bool DeleteFile(const char16_t* path);
    virtual bool CreateFolder(const char* path);
    virtual bool CreateFolder(const char16_t* path);
    virtual bool DeleteFolder(const char* path);
    virtual bool DeleteFolder(const char16_t* path);
    virtual bool Rename(const char* oldPath, const char* newPath);
    virtual bool Rename(const char16_t* oldPath, const char16_t* newPath);
    virtual bool TouchFile(const char* path);
    virtual bool TouchFile(const char16_t* path);
    virtual bool OnPathModified(const char* path);
    virtual bool OnPathModified(const char16_t* path);
    virtual bool GetFileTime(const char* path, TIME_MS* value);
    virtual bool GetFileTime(const char16_t* path, TIME_MS* value);
    virtual bool SetFileTime(const char* path, TIME_MS time);
    virtual bool SetFileTime(const char16_t* path, TIME_MS time);
    virtual bool GetFileAttribute1(const char* path, uint32_t* value);
    virtual bool GetFileAttribute1(const char16_t* path, uint32_t* value);
    virtual bool SetFileAttribute1(const char* path, uint32_t value);
    virtual bool SetFileAttribute1(const char16_t* path, uint32_t value);
    virtual bool GetFileAttribute2(const char* path, uint32_t* value);
    virtual bool GetFileAttribute2(const char16_t* path, uint32_t* value);
    virtual bool SetFileAttribute2(const char* path, uint32_t value);
    virtual bool SetFileAttribute2(const char16_t* path, uint32_t value);
    virtual bool GetFileAttribute3(const char* path, uint32_t* value);
    virtual bool GetFileAttribute3(const char16_t* path, uint32_t* value);
    virtual bool SetFileAttribute3(const char* path, uint32_t value);
    virtual bool SetFileAttribute3(const char16_t* path, uint32_t value);
    virtual bool GetFullPath(const char* path, char* buffer, uint32_t count);
    virtual bool GetFullPath(const char16_t* path, char16_t* buffer, uint32_t count);
    virtual bool QueryD();
    virtual bool QueryE();
    virtual bool GetFileInfo(FILE_INFO* info, const char* path);
    virtual bool GetFileInfo(FILE_INFO* info, const char16_t* path);
    virtual bool GetFirstFileInfo(FILE_INFO* info, const char* pattern);
    virtual bool GetFirstFileInfo(FILE_INFO* info, const char16_t* pattern);
    virtual bool GetNextFileInfo(FILE_INFO* info);
    virtual bool EndFileInfo(FILE_INFO* info);
    virtual bool Close(ZQFILEHANDLE* handle);
    virtual bool Read(ZQFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t size);
    // Reads a stored range that may be compressed; decodes at most capacity bytes.
    virtual bool ReadAndDecompress(ZQFILEHANDLE* handle, void* destination, uint64_t offset, uint32_t storedSize,
                                   uint32_t capacity, void* scratch, uint32_t scratchSize);
    virtual bool Write(ZQFILEHANDLE* handle, const void* data, uint64_t offset, uint32_t size);
    virtual ~ZQFILEDEVICE();
    virtual bool DeviceOpenForRead(ZQFILEHANDLE* handle, const char* path);
    virtual bool DeviceOpenForRead(ZQFILEHANDLE* handle, const char16_t* path);
    virtual bool DeviceOpenForWrite(ZQFILEHANDLE* handle, const char* path);
    virtual bool DeviceOpenForWrite(ZQFILEHANDLE* handle, const char16_t* path);
    virtual bool DeviceOpenForAppend(ZQFILEHANDLE* handle, const char* path);
    virtual bool DeviceOpenForAppend(ZQFILEHANDLE* handle, const char16_t* path);
    virtual bool DeviceCreateForWrite(ZQFILEHANDLE* handle, const char* path);
    virtual bool DeviceCreateForWrite(ZQFILEHANDLE* handle, const char16_t* path);
    virtual bool DeviceDeleteFile(const char* path);
    virtual bool DeviceDeleteFile(const char16_t* path);
    virtual bool DeviceCreateFolder(const char* path);
    virtual bool DeviceCreateFolder(const char16_t* path);
    virtual bool DeviceDeleteFolder(const char* path);
    virtual bool DeviceDeleteFolder(const char16_t* path);
    virtual bool DeviceRename(const char* oldPath, const char* newPath);
    virtual bool DeviceRename(const char16_t* oldPath, const char16_t* newPath);
    virtual bool DeviceSetFileTime(const char* path, TIME_MS time);
    virtual bool DeviceSetFileTime(const char16_t* path, TIME_MS time);
    virtual bool DeviceSetFileAttribute1(const char* path, uint32_t value);
    virtual bool DeviceSetFileAttribute1(const char16_t* path, uint32_t value);
    virtual bool DeviceSetFileAttribute2(const char* path, uint32_t value);
    virtual bool DeviceSetFileAttribute2(const char16_t* path, uint32_t value);
    virtual bool DeviceSetFileAttribute3(const char* path, uint32_t value);
    virtual bool DeviceSetFileAttribute3(const char16_t* path, uint32_t value);
    virtual bool DeviceClose(ZQFILEHANDLE* handle);
    virtual bool DeviceRead(ZQFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t size);
    virtual bool DeviceWrite(ZQFILEHANDLE* handle, const void* data, uint64_t offset, uint32_t size);
    virtual bool NormalisePath(const char* path, char* output, uint32_t count);
    virtual bool NormalisePath(const char16_t* path, char16_t* output, uint32_t count);
    virtual void OnReadFailure();
    virtual void SetHandleError(ZQFILEHANDLE* handle, const char* text);
    virtual void SetError(const char* text);
    virtual void SetExtendedErrorCode(int32_t code);
    virtual void SetHandleExtendedErrorCode(ZQFILEHANDLE* handle, int32_t code);
    virtual bool PrepareParentFolders(const char16_t* path);
    virtual void SetName(NAME_HASH name);

    // Fields: the links of the file system's circular device list, then the last error and the name.
    ZQFILEDEVICE* previous;
    ZQFILEDEVICE* next;
    NAME_HASH errorCode;
    const char* errorText;
    int32_t extendedErrorCode;
    NAME_HASH name;  // NAME_HASH of the device name with its colon; 0 when unnamed

protected:
    // Checks of every public operation: presence, media, format.
    bool CheckState(ZQFILEHANDLE* handle);
    // The public operations' common steps around a device open.
    enum OPEN_KIND { OPEN_READ, OPEN_READ_SHARED, OPEN_WRITE, OPEN_APPEND, OPEN_CREATE };
    bool OpenCommon(ZQFILEHANDLE* handle, const char16_t* path, OPEN_KIND kind);
    bool PathExists(const char16_t* path);
};

// The error "SUCCESS", extended code 0, name 0, and the device linked to itself; a device still
// in a list leaves it first, so the list keeps no pointer to it. The table is the class's own.
void FileDevice_Construct(ZQFILEDEVICE* device);
// Unlinks the device from whatever list holds it and links it to itself; it stops being the
// file system's default device.
void FileDevice_Destroy(ZQFILEDEVICE* device);

// Circular device lists: a head links to itself when empty.
void FileDeviceList_InsertFront(ZQFILEDEVICE* head, ZQFILEDEVICE* device);
void FileDeviceList_InsertBefore(ZQFILEDEVICE* before, ZQFILEDEVICE* device);
void FileDeviceList_Unlink(ZQFILEDEVICE* device);
ZQFILEDEVICE* FileDeviceList_TakeFirst(ZQFILEDEVICE* head);
bool FileDeviceList_IsEmpty(const ZQFILEDEVICE* head);
bool FileDevice_IsLinked(const ZQFILEDEVICE* device);

// Handles.
void FileHandle_Init(ZQFILEHANDLE* handle);
void FileHandle_SetError(ZQFILEHANDLE* handle, const char* text);
bool FileHandle_Close(ZQFILEHANDLE* handle);
bool FileHandle_Read(ZQFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t size);
bool FileHandle_ReadAndDecompress(ZQFILEHANDLE* handle, void* destination, uint64_t offset, uint32_t storedSize,
                                  uint32_t capacity, void* scratch, uint32_t scratchSize);
bool FileHandle_Write(ZQFILEHANDLE* handle, const void* data, uint64_t offset, uint32_t size);
// Adds count to the position; the size follows a position beyond it.
void FileHandle_AdvancePosition(ZQFILEHANDLE* handle, uint32_t count);
int32_t FileHandle_GetDeviceDataExtendedErrorCode(const ZQFILEHANDLE* handle);
// Formatted write at the handle's position, through a 512-byte pipe: longer text reaches the
// file in several writes. The list's cursor is not reset. A failed write leaves its error on
// the handle.
void FileHandle_PrintArgs(ZQFILEHANDLE* handle, const char16_t* format, FORMAT_ARGS* args);

// File information records.
void FileInfo_Clear(FILE_INFO* info);  // every field before the name
uint32_t FileInfo_GetType(const FILE_INFO* info);
void FileInfo_SetType(FILE_INFO* info, uint32_t type);
bool FileInfo_FindNext(FILE_INFO* info);
bool FileInfo_EndFind(FILE_INFO* info);
void FileInfo_SetTimes(FILE_INFO* info, TIME_MS creation, TIME_MS lastAccess, TIME_MS lastWrite);

// Paths: first character '/' or '\', or second character ':'.
bool Path_IsAbsolute(const char16_t* path);
