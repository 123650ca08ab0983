// The file system object: the registered devices, the default device and the interface's last
// error. A path "PREFIX:rest" goes to the device named by the NAME_HASH of "PREFIX:" with the
// rest; any other path goes whole to the default device.
#pragma once

#include <cstdint>

#include "core/lib.h"
#include "file/filedevice.h"

// Code of "Invalid Device".
constexpr NAME_HASH FILE_INVALID_DEVICE_CODE = 0x8F2A9CB3u;
// Names of the engine's own devices.
constexpr NAME_HASH FILE_DEVICE_DEBUG = 0x9746427Du;    // "DEBUG:"
constexpr NAME_HASH FILE_DEVICE_TMP = 0x61DEDD9Cu;      // "TMP:"
constexpr NAME_HASH FILE_DEVICE_SAVES = 0x91E66273u;    // "SAVES:"
constexpr NAME_HASH FILE_DEVICE_GAME = 0x0F1A11C7u;     // the game folder, the default device
constexpr int32_t FILE_INIT_KEY = -10;                  // runs after every init object of key 0

// Called by the file system's start-up before the engine's own devices are set up; registers
// the game's devices.
typedef void (*FILE_MOUNT_FUNCTION)();

class ZQFILE : public ZQLIBRARY::INIT_FUNCTION {
public:
    ZQFILE();  // FileSystem_Construct
    ~ZQFILE() override;
    void Run() override;  // FileSystem_Init

    ZQFILEDEVICE head;  // sentinel of the circular device list (name 0)
    ZQFILEDEVICE* defaultDevice;
    NAME_HASH errorCode;
    const char* errorText;
    FILE_MOUNT_FUNCTION mount;  // the game's mount function; null: none
};

// The engine-wide file system object.
ZQFILE* File_GetSystem();

void FileSystem_Construct(ZQFILE* fs);
void FileSystem_Init(ZQFILE* fs);
void FileSystem_Destroy(ZQFILE* fs);
// Replaces the mount function that FileSystem_Init calls (null: none).
void File_SetMountFunction(FILE_MOUNT_FUNCTION mount);

// Registry.
bool File_RegisterDevice(ZQFILEDEVICE* device);
bool File_UnregisterDevice(NAME_HASH name);
bool File_UnlinkDevice(ZQFILEDEVICE* device);
ZQFILEDEVICE* File_FindDevice(NAME_HASH name);
bool File_IsDeviceRegistered(NAME_HASH name);
bool File_SetDefaultDevice(ZQFILEDEVICE* device);
bool File_SelectDefaultDevice(NAME_HASH name);
ZQFILEDEVICE* File_GetDefaultDevice();
void File_SetError(const char* text);
NAME_HASH File_GetErrorCode();
const char* File_GetErrorText();
NAME_HASH File_GetDeviceErrorCode(NAME_HASH name);
const char* File_GetDeviceErrorText(NAME_HASH name);
const char16_t* File_GetDeviceLabel(NAME_HASH name);
const char16_t* File_GetLabel();
uint64_t File_RoundUpToBlockSize(NAME_HASH name, uint64_t size);
uint64_t File_RoundUpToBlockSize(uint64_t size);
// The device for a path and the rest of the path it receives (rest may be null).
bool File_ResolveDevice(const char16_t* path, ZQFILEDEVICE** device, const char16_t** rest);
bool File_ResolveDeviceNarrow(const char* path, ZQFILEDEVICE** device, const char** rest);

// Device queries by name, and of the default device.
bool File_QueryAOnDevice(NAME_HASH name);
bool File_QueryA();
bool File_IsDevicePresentOnDevice(NAME_HASH name);
bool File_IsDevicePresent();
bool File_QueryBOnDevice(NAME_HASH name);
bool File_QueryB();
bool File_IsMediaPresentOnDevice(NAME_HASH name);
bool File_IsMediaPresent();
bool File_IsFormattedOnDevice(NAME_HASH name);
bool File_IsFormatted();
bool File_QueryCOnDevice(NAME_HASH name);
bool File_QueryC();
bool File_QueryDOnDevice(NAME_HASH name);
bool File_QueryD();
bool File_QueryEOnDevice(NAME_HASH name);
bool File_QueryE();
uint32_t File_GetMaxFileNameLengthOnDevice(NAME_HASH name);
uint32_t File_GetMaxFileNameLength();
uint32_t File_GetMaxPathLengthOnDevice(NAME_HASH name);
uint32_t File_GetMaxPathLength();
uint64_t File_GetFreeSpaceOnDevice(NAME_HASH name);
uint64_t File_GetFreeSpace();
uint64_t File_GetTotalSpaceOnDevice(NAME_HASH name);
uint64_t File_GetTotalSpace();
uint32_t File_GetBlockSizeOnDevice(NAME_HASH name);
uint32_t File_GetBlockSize();

bool File_GetCurrentFolderOnDevice(char16_t* buffer, NAME_HASH name, uint32_t bufferBytes);
bool File_GetCurrentFolderOnDeviceNarrow(char* buffer, NAME_HASH name, uint32_t bufferBytes);
bool File_GetCurrentFolder(char16_t* buffer, uint32_t bufferBytes);
bool File_GetCurrentFolderNarrow(char* buffer, uint32_t bufferBytes);

// Path operations in four forms: by prefix, by name (OnDevice, the path unchanged), and the
// narrow twins of both.
bool File_OpenForRead(ZQFILEHANDLE* handle, const char16_t* path);
bool File_OpenForReadOnDevice(ZQFILEHANDLE* handle, NAME_HASH name, const char16_t* path);
bool File_OpenForReadNarrow(ZQFILEHANDLE* handle, const char* path);
bool File_OpenForReadOnDeviceNarrow(ZQFILEHANDLE* handle, NAME_HASH name, const char* path);

bool File_OpenForReadShared(ZQFILEHANDLE* handle, const char16_t* path);
bool File_OpenForReadSharedOnDevice(ZQFILEHANDLE* handle, NAME_HASH name, const char16_t* path);
bool File_OpenForReadSharedNarrow(ZQFILEHANDLE* handle, const char* path);
bool File_OpenForReadSharedOnDeviceNarrow(ZQFILEHANDLE* handle, NAME_HASH name, const char* path);

bool File_OpenForWrite(ZQFILEHANDLE* handle, const char16_t* path);
bool File_OpenForWriteOnDevice(ZQFILEHANDLE* handle, NAME_HASH name, const char16_t* path);
bool File_OpenForWriteNarrow(ZQFILEHANDLE* handle, const char* path);
bool File_OpenForWriteOnDeviceNarrow(ZQFILEHANDLE* handle, NAME_HASH name, const char* path);

bool File_OpenForAppend(ZQFILEHANDLE* handle, const char16_t* path);
bool File_OpenForAppendOnDevice(ZQFILEHANDLE* handle, NAME_HASH name, const char16_t* path);
bool File_OpenForAppendNarrow(ZQFILEHANDLE* handle, const char* path);
bool File_OpenForAppendOnDeviceNarrow(ZQFILEHANDLE* handle, NAME_HASH name, const char* path);

bool File_CreateForWrite(ZQFILEHANDLE* handle, const char16_t* path);
bool File_CreateForWriteOnDevice(ZQFILEHANDLE* handle, NAME_HASH name, const char16_t* path);
bool File_CreateForWriteNarrow(ZQFILEHANDLE* handle, const char* path);
bool File_CreateForWriteOnDeviceNarrow(ZQFILEHANDLE* handle, NAME_HASH name, const char* path);

bool File_DeleteFile(const char16_t* path);
bool File_DeleteFileOnDevice(const char16_t* path, NAME_HASH name);
bool File_DeleteFileNarrow(const char* path);
bool File_DeleteFileOnDeviceNarrow(const char* path, NAME_HASH name);

bool File_CreateFolder(const char16_t* path);
bool File_CreateFolderOnDevice(const char16_t* path, NAME_HASH name);
bool File_CreateFolderNarrow(const char* path);
bool File_CreateFolderOnDeviceNarrow(const char* path, NAME_HASH name);

bool File_DeleteFolder(const char16_t* path);
bool File_DeleteFolderOnDevice(const char16_t* path, NAME_HASH name);
bool File_DeleteFolderNarrow(const char* path);
bool File_DeleteFolderOnDeviceNarrow(const char* path, NAME_HASH name);

bool File_TouchFile(const char16_t* path);
bool File_TouchFileOnDevice(const char16_t* path, NAME_HASH name);
bool File_TouchFileNarrow(const char* path);
bool File_TouchFileOnDeviceNarrow(const char* path, NAME_HASH name);

bool File_SetCurrentFolder(const char16_t* path);
bool File_SetCurrentFolderOnDevice(const char16_t* path, NAME_HASH name);
bool File_SetCurrentFolderNarrow(const char* path);
bool File_SetCurrentFolderOnDeviceNarrow(const char* path, NAME_HASH name);

bool File_ValidatePathName(const char16_t* path);
bool File_ValidatePathNameOnDevice(const char16_t* path, NAME_HASH name);
bool File_ValidatePathNameNarrow(const char* path);
bool File_ValidatePathNameOnDeviceNarrow(const char* path, NAME_HASH name);

bool File_ValidateFileName(const char16_t* path);
bool File_ValidateFileNameOnDevice(const char16_t* path, NAME_HASH name);
bool File_ValidateFileNameNarrow(const char* path);
bool File_ValidateFileNameOnDeviceNarrow(const char* path, NAME_HASH name);

bool File_SetFileTime(const char16_t* path, TIME_MS time);
bool File_SetFileTimeOnDevice(const char16_t* path, NAME_HASH name, TIME_MS time);
bool File_SetFileTimeNarrow(const char* path, TIME_MS time);
bool File_SetFileTimeOnDeviceNarrow(const char* path, NAME_HASH name, TIME_MS time);

bool File_SetFileAttribute1(const char16_t* path, uint32_t value);
bool File_SetFileAttribute1OnDevice(const char16_t* path, NAME_HASH name, uint32_t value);
bool File_SetFileAttribute1Narrow(const char* path, uint32_t value);
bool File_SetFileAttribute1OnDeviceNarrow(const char* path, NAME_HASH name, uint32_t value);

bool File_SetFileAttribute2(const char16_t* path, uint32_t value);
bool File_SetFileAttribute2OnDevice(const char16_t* path, NAME_HASH name, uint32_t value);
bool File_SetFileAttribute2Narrow(const char* path, uint32_t value);
bool File_SetFileAttribute2OnDeviceNarrow(const char* path, NAME_HASH name, uint32_t value);

bool File_SetFileAttribute3(const char16_t* path, uint32_t value);
bool File_SetFileAttribute3OnDevice(const char16_t* path, NAME_HASH name, uint32_t value);
bool File_SetFileAttribute3Narrow(const char* path, uint32_t value);
bool File_SetFileAttribute3OnDeviceNarrow(const char* path, NAME_HASH name, uint32_t value);

bool File_GetFullPath(const char16_t* path, char16_t* buffer, uint32_t count);
bool File_GetFullPathOnDevice(const char16_t* path, NAME_HASH name, char16_t* buffer, uint32_t count);
bool File_GetFullPathNarrow(const char* path, char* buffer, uint32_t count);
bool File_GetFullPathOnDeviceNarrow(const char* path, NAME_HASH name, char* buffer, uint32_t count);

bool File_GetFileInfo(FILE_INFO* info, const char16_t* path);
bool File_GetFileInfoOnDevice(FILE_INFO* info, NAME_HASH name, const char16_t* path);
bool File_GetFileInfoNarrow(FILE_INFO* info, const char* path);
bool File_GetFileInfoOnDeviceNarrow(FILE_INFO* info, NAME_HASH name, const char* path);

bool File_GetFirstFileInfo(FILE_INFO* info, const char16_t* path);
bool File_GetFirstFileInfoOnDevice(FILE_INFO* info, NAME_HASH name, const char16_t* path);
bool File_GetFirstFileInfoNarrow(FILE_INFO* info, const char* path);
bool File_GetFirstFileInfoOnDeviceNarrow(FILE_INFO* info, NAME_HASH name, const char* path);

// By prefix, both paths must name one device ("Rename cannot operate across devices").
bool File_Rename(const char16_t* oldPath, const char16_t* newPath);
bool File_RenameOnDevice(const char16_t* oldPath, NAME_HASH name, const char16_t* newPath);
bool File_RenameNarrow(const char* oldPath, const char* newPath);
bool File_RenameOnDeviceNarrow(const char* oldPath, NAME_HASH name, const char* newPath);

bool File_SaveFile(const char16_t* path, const void* data, uint64_t offset, uint32_t size);
bool File_SaveFileOnDevice(const char16_t* path, NAME_HASH name, const void* data, uint64_t offset, uint32_t size);
bool File_LoadFile(const char16_t* path, void* buffer, uint64_t offset, uint32_t size);
bool File_LoadFileOnDevice(const char16_t* path, NAME_HASH name, void* buffer, uint64_t offset, uint32_t size);
