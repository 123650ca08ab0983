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
    FILE_MOUNT_FUNCTION mount;  // MountFileDevices unless replaced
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
#define FILE_DECLARE_QUERY(Type, Name) \
    Type File_##Name##OnDevice(NAME_HASH name); \
    Type File_##Name();
FILE_DECLARE_QUERY(bool, QueryA)
FILE_DECLARE_QUERY(bool, IsDevicePresent)
FILE_DECLARE_QUERY(bool, QueryB)
FILE_DECLARE_QUERY(bool, IsMediaPresent)
FILE_DECLARE_QUERY(bool, IsFormatted)
FILE_DECLARE_QUERY(bool, QueryC)
FILE_DECLARE_QUERY(bool, QueryD)
FILE_DECLARE_QUERY(bool, QueryE)
FILE_DECLARE_QUERY(uint32_t, GetMaxFileNameLength)
FILE_DECLARE_QUERY(uint32_t, GetMaxPathLength)
FILE_DECLARE_QUERY(uint64_t, GetFreeSpace)
FILE_DECLARE_QUERY(uint64_t, GetTotalSpace)
FILE_DECLARE_QUERY(uint32_t, GetBlockSize)
#undef FILE_DECLARE_QUERY

bool File_GetCurrentFolderOnDevice(char16_t* buffer, NAME_HASH name, uint32_t bufferBytes);
bool File_GetCurrentFolderOnDeviceNarrow(char* buffer, NAME_HASH name, uint32_t bufferBytes);
bool File_GetCurrentFolder(char16_t* buffer, uint32_t bufferBytes);
bool File_GetCurrentFolderNarrow(char* buffer, uint32_t bufferBytes);

// Path operations in four forms: by prefix, by name (OnDevice, the path unchanged), and the
// narrow twins of both.
#define FILE_DECLARE_HANDLE_OP(Name)                                                      \
    bool File_##Name(ZQFILEHANDLE* handle, const char16_t* path);                         \
    bool File_##Name##OnDevice(ZQFILEHANDLE* handle, NAME_HASH name, const char16_t* path); \
    bool File_##Name##Narrow(ZQFILEHANDLE* handle, const char* path);                     \
    bool File_##Name##OnDeviceNarrow(ZQFILEHANDLE* handle, NAME_HASH name, const char* path);
FILE_DECLARE_HANDLE_OP(OpenForRead)
FILE_DECLARE_HANDLE_OP(OpenForReadShared)
FILE_DECLARE_HANDLE_OP(OpenForWrite)
FILE_DECLARE_HANDLE_OP(OpenForAppend)
FILE_DECLARE_HANDLE_OP(CreateForWrite)
#undef FILE_DECLARE_HANDLE_OP

#define FILE_DECLARE_PATH_OP(Name)                                    \
    bool File_##Name(const char16_t* path);                           \
    bool File_##Name##OnDevice(const char16_t* path, NAME_HASH name); \
    bool File_##Name##Narrow(const char* path);                       \
    bool File_##Name##OnDeviceNarrow(const char* path, NAME_HASH name);
FILE_DECLARE_PATH_OP(DeleteFile)
FILE_DECLARE_PATH_OP(CreateFolder)
FILE_DECLARE_PATH_OP(DeleteFolder)
FILE_DECLARE_PATH_OP(TouchFile)
FILE_DECLARE_PATH_OP(SetCurrentFolder)
FILE_DECLARE_PATH_OP(ValidatePathName)
FILE_DECLARE_PATH_OP(ValidateFileName)
#undef FILE_DECLARE_PATH_OP

#define FILE_DECLARE_PATH_VALUE_OP(Name, ValueType)                                    \
    bool File_##Name(const char16_t* path, ValueType value);                           \
    bool File_##Name##OnDevice(const char16_t* path, NAME_HASH name, ValueType value); \
    bool File_##Name##Narrow(const char* path, ValueType value);                       \
    bool File_##Name##OnDeviceNarrow(const char* path, NAME_HASH name, ValueType value);
FILE_DECLARE_PATH_VALUE_OP(SetFileTime, TIME_MS)
FILE_DECLARE_PATH_VALUE_OP(SetFileAttribute1, uint32_t)
FILE_DECLARE_PATH_VALUE_OP(SetFileAttribute2, uint32_t)
FILE_DECLARE_PATH_VALUE_OP(SetFileAttribute3, uint32_t)
#undef FILE_DECLARE_PATH_VALUE_OP

bool File_GetFullPath(const char16_t* path, char16_t* buffer, uint32_t count);
bool File_GetFullPathOnDevice(const char16_t* path, NAME_HASH name, char16_t* buffer, uint32_t count);
bool File_GetFullPathNarrow(const char* path, char* buffer, uint32_t count);
bool File_GetFullPathOnDeviceNarrow(const char* path, NAME_HASH name, char* buffer, uint32_t count);

#define FILE_DECLARE_INFO_OP(Name)                                                       \
    bool File_##Name(FILE_INFO* info, const char16_t* path);                             \
    bool File_##Name##OnDevice(FILE_INFO* info, NAME_HASH name, const char16_t* path);   \
    bool File_##Name##Narrow(FILE_INFO* info, const char* path);                         \
    bool File_##Name##OnDeviceNarrow(FILE_INFO* info, NAME_HASH name, const char* path);
FILE_DECLARE_INFO_OP(GetFileInfo)
FILE_DECLARE_INFO_OP(GetFirstFileInfo)
#undef FILE_DECLARE_INFO_OP

// By prefix, both paths must name one device ("Rename cannot operate across devices").
bool File_Rename(const char16_t* oldPath, const char16_t* newPath);
bool File_RenameOnDevice(const char16_t* oldPath, NAME_HASH name, const char16_t* newPath);
bool File_RenameNarrow(const char* oldPath, const char* newPath);
bool File_RenameOnDeviceNarrow(const char* oldPath, NAME_HASH name, const char* newPath);

bool File_SaveFile(const char16_t* path, const void* data, uint64_t offset, uint32_t size);
bool File_SaveFileOnDevice(const char16_t* path, NAME_HASH name, const void* data, uint64_t offset, uint32_t size);
bool File_LoadFile(const char16_t* path, void* buffer, uint64_t offset, uint32_t size);
bool File_LoadFileOnDevice(const char16_t* path, NAME_HASH name, void* buffer, uint64_t offset, uint32_t size);
