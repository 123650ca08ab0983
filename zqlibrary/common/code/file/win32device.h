// The native-file device: paths joined to a root folder text and a current folder, turned
// into host paths; every host call is retried.
#pragma once

#include <cstdint>

#include "file/filedevice.h"

constexpr uint32_t WIN32_DEVICE_MAGIC = 0x9A2345F4u;
constexpr uint32_t WIN32_NATIVE_PATH = 260;  // host path bytes, terminator included

struct WIN32_DEVICE_PARAMS {
    uint32_t magic;                // WIN32_DEVICE_MAGIC
    NAME_HASH name;                // device name with its colon
    const char16_t* currentFolder; // null: empty
    const char* root;              // kept, not copied; empty, or ends in '/' or '\'
};
static_assert(sizeof(WIN32_DEVICE_PARAMS) == 16);

class ZQWIN32FILEDEVICE : public ZQFILEDEVICE {
public:
    ZQWIN32FILEDEVICE();
    ~ZQWIN32FILEDEVICE() override;

    using ZQFILEDEVICE::ValidatePathName;
    using ZQFILEDEVICE::SetCurrentFolder;
    using ZQFILEDEVICE::GetCurrentFolder;
    using ZQFILEDEVICE::OpenForReadShared;
    using ZQFILEDEVICE::GetFirstFileInfo;
    using ZQFILEDEVICE::DeviceOpenForRead;
    using ZQFILEDEVICE::DeviceOpenForWrite;
    using ZQFILEDEVICE::DeviceOpenForAppend;
    using ZQFILEDEVICE::DeviceCreateForWrite;
    using ZQFILEDEVICE::DeviceDeleteFile;
    using ZQFILEDEVICE::DeviceCreateFolder;
    using ZQFILEDEVICE::DeviceDeleteFolder;
    using ZQFILEDEVICE::DeviceRename;
    using ZQFILEDEVICE::NormalisePath;

    bool Init(const void* params) override;
    bool ValidatePathName(const char16_t* path) override;
    bool SetCurrentFolder(const char16_t* path) override;
    bool GetCurrentFolder(char16_t* buffer, uint32_t bufferBytes) override;
    uint32_t GetMaxFileNameLength() override;
    uint32_t GetMaxPathLength() override;
    uint64_t GetFreeSpace() override;
    uint64_t GetTotalSpace() override;
    bool OpenForReadShared(ZQFILEHANDLE* handle, const char16_t* path) override;
    bool GetFirstFileInfo(FILE_INFO* info, const char16_t* pattern) override;
    bool GetNextFileInfo(FILE_INFO* info) override;
    bool EndFileInfo(FILE_INFO* info) override;
    bool DeviceOpenForRead(ZQFILEHANDLE* handle, const char16_t* path) override;
    bool DeviceOpenForWrite(ZQFILEHANDLE* handle, const char16_t* path) override;
    bool DeviceOpenForAppend(ZQFILEHANDLE* handle, const char16_t* path) override;
    bool DeviceCreateForWrite(ZQFILEHANDLE* handle, const char16_t* path) override;
    bool DeviceDeleteFile(const char16_t* path) override;
    bool DeviceCreateFolder(const char16_t* path) override;
    bool DeviceDeleteFolder(const char16_t* path) override;
    bool DeviceRename(const char16_t* oldPath, const char16_t* newPath) override;
    bool DeviceSetFileTime(const char16_t* path, TIME_MS time) override;
    bool DeviceClose(ZQFILEHANDLE* handle) override;
    bool DeviceRead(ZQFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t size) override;
    bool DeviceWrite(ZQFILEHANDLE* handle, const void* data, uint64_t offset, uint32_t size) override;
    bool NormalisePath(const char16_t* path, char16_t* output, uint32_t count) override;

    virtual bool OpenForReadMode(ZQFILEHANDLE* handle, const char16_t* path, bool shared);
    // Root, current folder (relative paths only) and path into one host path of at most
    // WIN32_NATIVE_PATH bytes; characters go as UTF-8, '/' as '\'. False, with nothing
    // half-written used, when it does not fit or holds a broken surrogate pair.
    virtual bool ToNativePath(char* out, const char16_t* path);

    char16_t currentFolder[256];  // empty, or ending in '/'
    const char* root;
};

const char* Win32Device_GetRoot(const ZQWIN32FILEDEVICE* device);
const char16_t* Win32Device_GetCurrentFolder(const ZQWIN32FILEDEVICE* device);
