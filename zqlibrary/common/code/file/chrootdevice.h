// A device confined to a folder of another device: the root and the sub folder go in front of
// every path, and the operation runs on the inner device, whose error is copied back.
#pragma once

#include <cstdint>

#include "file/filedevice.h"

// Init takes its parameters as an untyped pointer, so this value in the first word is what can
// tell a CHROOT_DEVICE_PARAMS block from some other structure.
constexpr uint32_t CHROOT_DEVICE_MAGIC = 0xCA805C01u;
// Counted in char16_t, not bytes: 1023 characters plus the terminator, so each array of this
// length takes 2048 bytes.
constexpr uint32_t CHROOT_PATH_LENGTH = 1024;  // root, sub folder and composed paths, terminator included

struct CHROOT_DEVICE_PARAMS {
    uint32_t magic;  // CHROOT_DEVICE_MAGIC
    ZQFILEDEVICE* inner;
    const char16_t* root;
};
// Three 4-byte members, which holds only where pointers are 32 bits wide. With 64-bit pointers the
// size would be 24 (4, 4 of padding, 8 and 8) and the build stops here.
static_assert(sizeof(CHROOT_DEVICE_PARAMS) == 12);

// Overriding one overload of a name hides the base class's other overloads of it, so the using
// declarations bring them back for callers that hold this type. A new override of an overloaded
// base method needs its own using line as well.
class ZQCHROOTFILEDEVICE : public ZQFILEDEVICE {
public:
    ZQCHROOTFILEDEVICE();
    ~ZQCHROOTFILEDEVICE() override;

    using ZQFILEDEVICE::ValidateFileName;
    using ZQFILEDEVICE::ValidatePathName;
    using ZQFILEDEVICE::SetCurrentFolder;
    using ZQFILEDEVICE::GetCurrentFolder;
    using ZQFILEDEVICE::OpenForRead;
    using ZQFILEDEVICE::OpenForWrite;
    using ZQFILEDEVICE::OpenForAppend;
    using ZQFILEDEVICE::CreateForWrite;
    using ZQFILEDEVICE::SaveFile;
    using ZQFILEDEVICE::LoadFile;
    using ZQFILEDEVICE::DeleteFile;
    using ZQFILEDEVICE::CreateFolder;
    using ZQFILEDEVICE::DeleteFolder;
    using ZQFILEDEVICE::Rename;
    using ZQFILEDEVICE::TouchFile;
    using ZQFILEDEVICE::OnPathModified;
    using ZQFILEDEVICE::GetFileTime;
    using ZQFILEDEVICE::SetFileTime;
    using ZQFILEDEVICE::GetFileAttribute1;
    using ZQFILEDEVICE::SetFileAttribute1;
    using ZQFILEDEVICE::GetFileAttribute2;
    using ZQFILEDEVICE::SetFileAttribute2;
    using ZQFILEDEVICE::GetFileAttribute3;
    using ZQFILEDEVICE::SetFileAttribute3;
    using ZQFILEDEVICE::GetFileInfo;
    using ZQFILEDEVICE::GetFirstFileInfo;
    using ZQFILEDEVICE::NormalisePath;

    bool Init(const void* params) override;
    const char16_t* GetLabel() override;
    bool QueryA() override;
    bool IsDevicePresent() override;
    bool QueryB() override;
    bool IsMediaPresent() override;
    bool IsFormatted() override;
    bool QueryC() override;
    bool ValidateFileName(const char16_t* name) override;
    bool IsValidFileNameChar(char16_t c) override;
    bool ValidatePathName(const char16_t* path) override;
    bool IsValidPathNameChar(char16_t c) override;
    bool SetCurrentFolder(const char16_t* path) override;
    // The size is named in bytes here, while NormalisePath and ComposePath take a count; one
    // char16_t is two bytes, so the two must not be mixed up.
    bool GetCurrentFolder(char16_t* buffer, uint32_t bufferBytes) override;
    uint32_t GetMaxFileNameLength() override;
    uint32_t GetMaxPathLength() override;
    uint64_t RoundUpToBlockSize(uint64_t size) override;
    uint64_t GetFreeSpace() override;
    uint64_t GetTotalSpace() override;
    uint32_t GetBlockSize() override;
    bool OpenForRead(ZQFILEHANDLE* handle, const char16_t* path) override;
    bool OpenForWrite(ZQFILEHANDLE* handle, const char16_t* path) override;
    bool OpenForAppend(ZQFILEHANDLE* handle, const char16_t* path) override;
    bool CreateForWrite(ZQFILEHANDLE* handle, const char16_t* path) override;
    bool SaveFile(const char16_t* path, const void* data, uint64_t offset, uint32_t size) override;
    bool LoadFile(const char16_t* path, void* buffer, uint64_t offset, uint32_t size) override;
    bool DeleteFile(const char16_t* path) override;
    bool CreateFolder(const char16_t* path) override;
    bool DeleteFolder(const char16_t* path) override;
    // Two paths need the prefix here. Compose writes into a buffer its caller supplies, so both
    // results can exist at the same time.
    bool Rename(const char16_t* oldPath, const char16_t* newPath) override;
    bool TouchFile(const char16_t* path) override;
    bool OnPathModified(const char16_t* path) override;
    bool GetFileTime(const char16_t* path, TIME_MS* value) override;
    bool SetFileTime(const char16_t* path, TIME_MS time) override;
    bool GetFileAttribute1(const char16_t* path, uint32_t* value) override;
    bool SetFileAttribute1(const char16_t* path, uint32_t value) override;
    bool GetFileAttribute2(const char16_t* path, uint32_t* value) override;
    bool SetFileAttribute2(const char16_t* path, uint32_t value) override;
    bool GetFileAttribute3(const char16_t* path, uint32_t* value) override;
    bool SetFileAttribute3(const char16_t* path, uint32_t value) override;
    bool QueryD() override;
    bool QueryE() override;
    bool GetFileInfo(FILE_INFO* info, const char16_t* path) override;
    bool GetFirstFileInfo(FILE_INFO* info, const char16_t* pattern) override;
    // Continues from the record alone: no path comes in, so there is nothing to compose, unlike in
    // GetFirstFileInfo.
    bool GetNextFileInfo(FILE_INFO* info) override;
    bool EndFileInfo(FILE_INFO* info) override;
    // From here to Write the handle identifies the file, so the prefix matters only when the file
    // is opened.
    bool Close(ZQFILEHANDLE* handle) override;
    bool Read(ZQFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t size) override;
    bool Write(ZQFILEHANDLE* handle, const void* data, uint64_t offset, uint32_t size) override;
    bool NormalisePath(const char16_t* path, char16_t* output, uint32_t count) override;

    virtual bool SetRoot(const char16_t* path);
    // The folder is kept as char16_t, so narrow text has to be widened on its way into subFolder.
    virtual bool SetSubFolder(const char* path);
    virtual bool SetSubFolder(const char16_t* path);
    // Root (when asked), sub folder and path one after the other, at most count - 1 characters;
    // the number written.
    virtual uint32_t ComposePath(char* out, uint32_t count, const char* path, bool withRoot);
    // With a count of 8 at most 7 characters are written, so a result of 7 can mean an exact fit
    // or a cut path. Code that opens or changes files should go through Compose, which refuses a
    // path that is too long.
    virtual uint32_t ComposePath(char16_t* out, uint32_t count, const char16_t* path, bool withRoot);

    // Must stay alive for as long as this device is used, since the operations run on it.
    ZQFILEDEVICE* inner;
    char16_t root[CHROOT_PATH_LENGTH];
    // Kept apart from root so that it can change alone and ComposePath can leave the root out.
    // Each may fit its own array and still be too long together: 600 and 500 characters make 1100,
    // over the 1023 that a composed path can hold.
    char16_t subFolder[CHROOT_PATH_LENGTH];

protected:
    // The composed path in out, or false with "FileSpec is too long": a cut path would name
    // another file.
    bool Compose(char16_t* out, const char16_t* path, ZQFILEHANDLE* handle);
    // Takes the inner call's result as its argument, so it runs after that call, when the inner
    // device's error belongs to it. Another inner call in between could replace that error.
    bool CopyInnerError(bool result);
};
