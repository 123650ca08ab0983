// A device that wraps another and hands every file operation to it: the base of devices that
// change only a few operations. Its own are Init and IsValid (both answer 1), its name, the
// shared-read open and the read-and-decompress (the base forms, which reach the wrapped device
// through the other operations), the read-failure hook (nothing) and the destructor. Unwrapped,
// it behaves as the base device.
#pragma once

#include "file/filedevice.h"

// Declares an override for each base operation that is to be passed on, so that a call made
// through a base pointer arrives here and can go on through the wrapped pointer. A derived device
// overrides just the operations it changes and inherits the forwarding for the rest. A virtual
// operation added to the base but not declared here would run the base version on this object
// without being passed on, so the two lists have to grow together. The override keyword makes the
// compiler reject a declaration whose base signature has changed.
class ZQPASSTHROUGHFILEDEVICE : public ZQFILEDEVICE {
public:
    // Takes no device. The pointer is assigned afterwards, so whoever builds the object must set
    // it before expecting a call to reach another device.
    ZQPASSTHROUGHFILEDEVICE();
    // The base destructor is virtual, as the override shows, so deleting the object through a base
    // pointer runs this one too.
    ~ZQPASSTHROUGHFILEDEVICE() override;

    // The answer concerns this object alone and says nothing of the wrapped device, which has to
    // be started and tested by itself.
    bool Init(const void* params) override;
    bool IsValid() override;
    // The error queries go where the operations go: after a forwarded call fails, the caller reads
    // the error of the device that did the work.
    NAME_HASH GetErrorCode() override;
    const char* GetErrorText() override;
    int32_t GetExtendedErrorCode() override;
    const char16_t* GetLabel() override;
    bool QueryA() override;
    bool IsDevicePresent() override;
    bool QueryB() override;
    bool IsMediaPresent() override;
    bool IsFormatted() override;
    bool QueryC() override;
    // Path operations come in a char and a char16_t form, and both must be declared. In C++ one
    // overload declared in a derived class hides the base overloads of the same name, so leaving
    // one out would make it uncallable through this type.
    bool ValidateFileName(const char* name) override;
    bool ValidateFileName(const char16_t* name) override;
    bool IsValidFileNameChar(char16_t c) override;
    bool ValidatePathName(const char* path) override;
    bool ValidatePathName(const char16_t* path) override;
    bool IsValidPathNameChar(char16_t c) override;
    bool SetCurrentFolder(const char* path) override;
    bool SetCurrentFolder(const char16_t* path) override;
    bool GetCurrentFolder(char* buffer, uint32_t bufferBytes) override;
    bool GetCurrentFolder(char16_t* buffer, uint32_t bufferBytes) override;
    uint32_t GetMaxFileNameLength() override;
    uint32_t GetMaxPathLength() override;
    // Rounding and GetBlockSize have to come from the same device, or sizes would be rounded to
    // blocks that the storage does not use.
    uint64_t RoundUpToBlockSize(uint64_t size) override;
    uint64_t GetFreeSpace() override;
    uint64_t GetTotalSpace() override;
    uint32_t GetBlockSize() override;
    // The handle is filled by the device that opens the file. Reads, writes and the close have to
    // reach that same device, so a derived class that changes an open must look at those
    // operations as well.
    bool OpenForRead(ZQFILEHANDLE* handle, const char* path) override;
    bool OpenForRead(ZQFILEHANDLE* handle, const char16_t* path) override;
    bool OpenForWrite(ZQFILEHANDLE* handle, const char* path) override;
    bool OpenForWrite(ZQFILEHANDLE* handle, const char16_t* path) override;
    bool OpenForAppend(ZQFILEHANDLE* handle, const char* path) override;
    bool OpenForAppend(ZQFILEHANDLE* handle, const char16_t* path) override;
    bool CreateForWrite(ZQFILEHANDLE* handle, const char* path) override;
    bool CreateForWrite(ZQFILEHANDLE* handle, const char16_t* path) override;
    bool SaveFile(const char* path, const void* data, uint64_t offset, uint32_t size) override;
    bool SaveFile(const char16_t* path, const void* data, uint64_t offset, uint32_t size) override;
    bool LoadFile(const char* path, void* buffer, uint64_t offset, uint32_t size) override;
    bool LoadFile(const char16_t* path, void* buffer, uint64_t offset, uint32_t size) override;
    bool DeleteFile(const char* path) override;
    bool DeleteFile(const char16_t* path) override;
    bool CreateFolder(const char* path) override;
    bool CreateFolder(const char16_t* path) override;
    bool DeleteFolder(const char* path) override;
    bool DeleteFolder(const char16_t* path) override;
    bool Rename(const char* oldPath, const char* newPath) override;
    bool Rename(const char16_t* oldPath, const char16_t* newPath) override;
    bool TouchFile(const char* path) override;
    bool TouchFile(const char16_t* path) override;
    bool OnPathModified(const char* path) override;
    bool OnPathModified(const char16_t* path) override;
    bool GetFileTime(const char* path, TIME_MS* value) override;
    bool GetFileTime(const char16_t* path, TIME_MS* value) override;
    bool SetFileTime(const char* path, TIME_MS time) override;
    bool SetFileTime(const char16_t* path, TIME_MS time) override;
    bool GetFileAttribute1(const char* path, uint32_t* value) override;
    bool GetFileAttribute1(const char16_t* path, uint32_t* value) override;
    bool SetFileAttribute1(const char* path, uint32_t value) override;
    bool SetFileAttribute1(const char16_t* path, uint32_t value) override;
    bool GetFileAttribute2(const char* path, uint32_t* value) override;
    bool GetFileAttribute2(const char16_t* path, uint32_t* value) override;
    bool SetFileAttribute2(const char* path, uint32_t value) override;
    bool SetFileAttribute2(const char16_t* path, uint32_t value) override;
    bool GetFileAttribute3(const char* path, uint32_t* value) override;
    bool GetFileAttribute3(const char16_t* path, uint32_t* value) override;
    bool SetFileAttribute3(const char* path, uint32_t value) override;
    bool SetFileAttribute3(const char16_t* path, uint32_t value) override;
    bool GetFullPath(const char* path, char* buffer, uint32_t count) override;
    bool GetFullPath(const char16_t* path, char16_t* buffer, uint32_t count) override;
    bool QueryD() override;
    bool QueryE() override;
    bool GetFileInfo(FILE_INFO* info, const char* path) override;
    bool GetFileInfo(FILE_INFO* info, const char16_t* path) override;
    // A search is one sequence on one FILE_INFO: first, next, end. The three are forwarded
    // together so that the device that began the search also continues and ends it.
    bool GetFirstFileInfo(FILE_INFO* info, const char* pattern) override;
    bool GetFirstFileInfo(FILE_INFO* info, const char16_t* pattern) override;
    bool GetNextFileInfo(FILE_INFO* info) override;
    bool EndFileInfo(FILE_INFO* info) override;
    bool Close(ZQFILEHANDLE* handle) override;
    bool Read(ZQFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t size) override;
    bool Write(ZQFILEHANDLE* handle, const void* data, uint64_t offset, uint32_t size) override;
    // The Device forms are forwarded too. A call that enters at this level does not pass through
    // an OpenForRead that a derived class has overridden, so a change in behaviour may have to be
    // made at both levels.
    bool DeviceOpenForRead(ZQFILEHANDLE* handle, const char* path) override;
    bool DeviceOpenForRead(ZQFILEHANDLE* handle, const char16_t* path) override;
    bool DeviceOpenForWrite(ZQFILEHANDLE* handle, const char* path) override;
    bool DeviceOpenForWrite(ZQFILEHANDLE* handle, const char16_t* path) override;
    bool DeviceOpenForAppend(ZQFILEHANDLE* handle, const char* path) override;
    bool DeviceOpenForAppend(ZQFILEHANDLE* handle, const char16_t* path) override;
    bool DeviceCreateForWrite(ZQFILEHANDLE* handle, const char* path) override;
    bool DeviceCreateForWrite(ZQFILEHANDLE* handle, const char16_t* path) override;
    bool DeviceDeleteFile(const char* path) override;
    bool DeviceDeleteFile(const char16_t* path) override;
    bool DeviceCreateFolder(const char* path) override;
    bool DeviceCreateFolder(const char16_t* path) override;
    bool DeviceDeleteFolder(const char* path) override;
    bool DeviceDeleteFolder(const char16_t* path) override;
    bool DeviceRename(const char* oldPath, const char* newPath) override;
    bool DeviceRename(const char16_t* oldPath, const char16_t* newPath) override;
    bool DeviceSetFileTime(const char* path, TIME_MS time) override;
    bool DeviceSetFileTime(const char16_t* path, TIME_MS time) override;
    bool DeviceSetFileAttribute1(const char* path, uint32_t value) override;
    bool DeviceSetFileAttribute1(const char16_t* path, uint32_t value) override;
    bool DeviceSetFileAttribute2(const char* path, uint32_t value) override;
    bool DeviceSetFileAttribute2(const char16_t* path, uint32_t value) override;
    bool DeviceSetFileAttribute3(const char* path, uint32_t value) override;
    bool DeviceSetFileAttribute3(const char16_t* path, uint32_t value) override;
    bool DeviceClose(ZQFILEHANDLE* handle) override;
    bool DeviceRead(ZQFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t size) override;
    bool DeviceWrite(ZQFILEHANDLE* handle, const void* data, uint64_t offset, uint32_t size) override;
    bool NormalisePath(const char* path, char* output, uint32_t count) override;
    bool NormalisePath(const char16_t* path, char16_t* output, uint32_t count) override;
    // The error setters are forwarded like the getters, so that an error set through this object
    // is the one read back through it.
    void SetHandleError(ZQFILEHANDLE* handle, const char* text) override;
    void SetError(const char* text) override;
    void SetExtendedErrorCode(int32_t code) override;
    void SetHandleExtendedErrorCode(ZQFILEHANDLE* handle, int32_t code) override;
    bool PrepareParentFolders(const char16_t* path) override;

    // A plain pointer that expresses no ownership by its type. The device must stay alive for as
    // long as operations are passed to it.
    ZQFILEDEVICE* wrapped;  // null after construction
};
