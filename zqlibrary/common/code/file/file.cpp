#include "file/file.h"

#include "file/file_local.h"
#include "file/win32device.h"

using namespace file_local;

namespace {

const char kInvalidDevice[] = "Invalid Device";

ZQFILE g_fileSystem;

ZQFILE* Fs() {
    return &g_fileSystem;
}

bool FailInvalid() {
    File_SetError(kInvalidDevice);
    return false;
}

// A query of a name that no device carries.
template <typename T>
T InvalidQuery() {
    FailInvalid();
    return T(0);
}

bool CopyDeviceError(ZQFILEDEVICE* device) {
    ZQFILE* fs = Fs();
    fs->errorCode = device->GetErrorCode();
    fs->errorText = device->GetErrorText();
    return false;
}

// Resolve by prefix, call, copy the device's error on failure.
template <typename CALL>
bool Route(const char16_t* path, CALL call) {
    ZQFILEDEVICE* device = nullptr;
    const char16_t* rest = path;
    if (!File_ResolveDevice(path, &device, &rest)) return FailInvalid();
    return call(device, rest) ? true : CopyDeviceError(device);
}

template <typename CALL>
bool RouteNarrow(const char* path, CALL call) {
    ZQFILEDEVICE* device = nullptr;
    const char* rest = path;
    if (!File_ResolveDeviceNarrow(path, &device, &rest)) return FailInvalid();
    return call(device, rest) ? true : CopyDeviceError(device);
}

template <typename CALL>
bool RouteByName(NAME_HASH name, CALL call) {
    ZQFILEDEVICE* device = File_FindDevice(name);
    if (!device) return FailInvalid();
    return call(device) ? true : CopyDeviceError(device);
}

// Resolution shared by the wide and narrow forms.
template <typename CHAR>
bool Resolve(const CHAR* path, ZQFILEDEVICE** device, const CHAR** rest, NAME_HASH (*hash)(const CHAR*, uint32_t)) {
    ZQFILE* fs = Fs();
    if (rest) *rest = path;
    uint32_t colon = 0;
    bool found = false;
    for (uint32_t i = 0; path && path[i]; ++i) {
        if (path[i] == ':') {
            colon = i;
            found = true;
            break;
        }
    }
    ZQFILEDEVICE* chosen = nullptr;
    if (found && colon > 0) {
        chosen = File_FindDevice(hash(path, colon + 1));
        if (chosen && rest) *rest = path + colon + 1;
    }
    if (!chosen) chosen = fs->defaultDevice;
    if (device) *device = chosen;
    return chosen != nullptr;
}

NAME_HASH HashWide(const char16_t* text, uint32_t limit) {
    return Hash_Wide(text, limit);
}

NAME_HASH HashNarrow(const char* text, uint32_t limit) {
    return Hash_Narrow(text, limit);
}

// The engine's own native devices, built on first use and kept for the run.
ZQWIN32FILEDEVICE* EngineDevice(int index) {
    static ZQWIN32FILEDEVICE devices[3];
    return &devices[index];
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The object

// The default device is a plain pointer: one that outlived its device would be followed by the
// next call that names no device.
void file_local::FileSystem_ForgetDevice(ZQFILEDEVICE* device) {
    if (g_fileSystem.defaultDevice == device) g_fileSystem.defaultDevice = nullptr;
}

ZQFILE::ZQFILE() : defaultDevice(nullptr), errorCode(0), errorText(nullptr), mount(nullptr) {
    FileSystem_Construct(this);
}

ZQFILE::~ZQFILE() {
    FileSystem_Destroy(this);
}

void ZQFILE::Run() {
    FileSystem_Init(this);
}

ZQFILE* File_GetSystem() {
    return Fs();
}

void FileSystem_Construct(ZQFILE* fs) {
    Lib_RegisterInitFunction(fs, FILE_INIT_KEY);
    FileDevice_Construct(&fs->head);
    fs->defaultDevice = nullptr;
    fs->errorCode = 0;
    fs->errorText = nullptr;
}

void FileSystem_Init(ZQFILE* fs) {
    fs->defaultDevice = nullptr;
    fs->errorCode = 0;
    fs->errorText = nullptr;
    if (fs->mount) fs->mount();
    static const NAME_HASH kNames[3] = {FILE_DEVICE_DEBUG, FILE_DEVICE_TMP, FILE_DEVICE_GAME};
    for (int i = 0; i < 3; ++i) {
        ZQWIN32FILEDEVICE* device = EngineDevice(i);
        WIN32_DEVICE_PARAMS params = {WIN32_DEVICE_MAGIC, kNames[i], nullptr, ""};
        device->Init(&params);
        // Appended without the duplicate check: a game device of the same name is found first.
        FileDeviceList_Unlink(device);
        FileDeviceList_InsertBefore(&fs->head, device);
        fs->defaultDevice = device;
    }
}

void FileSystem_Destroy(ZQFILE* fs) {
    while (FileDeviceList_TakeFirst(&fs->head)) {
    }
    fs->defaultDevice = nullptr;
    fs->errorCode = 0;
    fs->errorText = nullptr;
    // Leaves the library's init list.
    fs->previous->next = fs->next;
    fs->next->previous = fs->previous;
    fs->previous = fs;
    fs->next = fs;
}

void File_SetMountFunction(FILE_MOUNT_FUNCTION mount) {
    Fs()->mount = mount;
}

// ---------------------------------------------------------------------------------------------
// Registry

bool File_RegisterDevice(ZQFILEDEVICE* device) {
    if (!device) return FailInvalid();
    if (File_FindDevice(device->GetName())) {
        File_SetError("Device already registered");
        return false;
    }
    if (FileDevice_IsLinked(device)) {
        File_SetError("Device already registered with some other module");
        return false;
    }
    FileDeviceList_InsertFront(&Fs()->head, device);
    return true;
}

bool File_UnregisterDevice(NAME_HASH name) {
    ZQFILEDEVICE* device = File_FindDevice(name);
    if (!device) {
        File_SetError("Device not registered");
        return false;
    }
    FileDeviceList_Unlink(device);
    if (Fs()->defaultDevice == device) Fs()->defaultDevice = nullptr;
    return true;
}

bool File_UnlinkDevice(ZQFILEDEVICE* device) {
    FileDeviceList_Unlink(device);
    if (Fs()->defaultDevice == device) Fs()->defaultDevice = nullptr;
    return true;
}

ZQFILEDEVICE* File_FindDevice(NAME_HASH name) {
    ZQFILEDEVICE* head = &Fs()->head;
    for (ZQFILEDEVICE* d = head->next; d != head; d = d->next) {
        if (d->GetName() == name) return d;
    }
    return nullptr;
}

bool File_IsDeviceRegistered(NAME_HASH name) {
    return File_FindDevice(name) != nullptr;
}

bool File_SetDefaultDevice(ZQFILEDEVICE* device) {
    Fs()->defaultDevice = device;
    return true;
}

bool File_SelectDefaultDevice(NAME_HASH name) {
    ZQFILEDEVICE* device = File_FindDevice(name);
    if (!device) return FailInvalid();
    Fs()->defaultDevice = device;
    return true;
}

ZQFILEDEVICE* File_GetDefaultDevice() {
    return Fs()->defaultDevice;
}

void File_SetError(const char* text) {
    Fs()->errorText = text;
    Fs()->errorCode = Hash_Narrow(text);
}

NAME_HASH File_GetErrorCode() {
    return Fs()->errorCode;
}

const char* File_GetErrorText() {
    return Fs()->errorText;
}

NAME_HASH File_GetDeviceErrorCode(NAME_HASH name) {
    ZQFILEDEVICE* device = File_FindDevice(name);
    return device ? device->GetErrorCode() : FILE_INVALID_DEVICE_CODE;
}

const char* File_GetDeviceErrorText(NAME_HASH name) {
    ZQFILEDEVICE* device = File_FindDevice(name);
    return device ? device->GetErrorText() : kInvalidDevice;
}

const char16_t* File_GetDeviceLabel(NAME_HASH name) {
    ZQFILEDEVICE* device = File_FindDevice(name);
    if (!device) {
        FailInvalid();
        return u"Invalid Device";
    }
    const char16_t* label = device->GetLabel();
    if (label) return label;
    CopyDeviceError(device);
    return u"Invalid Device";
}

const char16_t* File_GetLabel() {
    ZQFILEDEVICE* device = Fs()->defaultDevice;
    return File_GetDeviceLabel(device ? device->GetName() : 0);
}

uint64_t File_RoundUpToBlockSize(NAME_HASH name, uint64_t size) {
    ZQFILEDEVICE* device = File_FindDevice(name);
    if (!device) {
        FailInvalid();
        return 0;
    }
    return device->RoundUpToBlockSize(size);
}

uint64_t File_RoundUpToBlockSize(uint64_t size) {
    ZQFILEDEVICE* device = Fs()->defaultDevice;
    return File_RoundUpToBlockSize(device ? device->GetName() : 0, size);
}

bool File_ResolveDevice(const char16_t* path, ZQFILEDEVICE** device, const char16_t** rest) {
    return Resolve<char16_t>(path, device, rest, &HashWide);
}

bool File_ResolveDeviceNarrow(const char* path, ZQFILEDEVICE** device, const char** rest) {
    return Resolve<char>(path, device, rest, &HashNarrow);
}

// ---------------------------------------------------------------------------------------------
// Queries

bool File_QueryAOnDevice(NAME_HASH name) {
    ZQFILEDEVICE* device = File_FindDevice(name);
    return device ? device->QueryA() : InvalidQuery<bool>();
}

bool File_QueryA() {
    ZQFILEDEVICE* device = Fs()->defaultDevice;
    return device ? device->QueryA() : false;
}

bool File_IsDevicePresentOnDevice(NAME_HASH name) {
    ZQFILEDEVICE* device = File_FindDevice(name);
    return device ? device->IsDevicePresent() : InvalidQuery<bool>();
}

bool File_IsDevicePresent() {
    ZQFILEDEVICE* device = Fs()->defaultDevice;
    return device ? device->IsDevicePresent() : false;
}

bool File_QueryBOnDevice(NAME_HASH name) {
    ZQFILEDEVICE* device = File_FindDevice(name);
    return device ? device->QueryB() : InvalidQuery<bool>();
}

bool File_QueryB() {
    ZQFILEDEVICE* device = Fs()->defaultDevice;
    return device ? device->QueryB() : false;
}

bool File_IsMediaPresentOnDevice(NAME_HASH name) {
    ZQFILEDEVICE* device = File_FindDevice(name);
    return device ? device->IsMediaPresent() : InvalidQuery<bool>();
}

bool File_IsMediaPresent() {
    ZQFILEDEVICE* device = Fs()->defaultDevice;
    return device ? device->IsMediaPresent() : false;
}

bool File_IsFormattedOnDevice(NAME_HASH name) {
    ZQFILEDEVICE* device = File_FindDevice(name);
    return device ? device->IsFormatted() : InvalidQuery<bool>();
}

bool File_IsFormatted() {
    ZQFILEDEVICE* device = Fs()->defaultDevice;
    return device ? device->IsFormatted() : false;
}

bool File_QueryCOnDevice(NAME_HASH name) {
    ZQFILEDEVICE* device = File_FindDevice(name);
    return device ? device->QueryC() : InvalidQuery<bool>();
}

bool File_QueryC() {
    ZQFILEDEVICE* device = Fs()->defaultDevice;
    return device ? device->QueryC() : false;
}

bool File_QueryDOnDevice(NAME_HASH name) {
    ZQFILEDEVICE* device = File_FindDevice(name);
    return device ? device->QueryD() : InvalidQuery<bool>();
}

bool File_QueryD() {
    ZQFILEDEVICE* device = Fs()->defaultDevice;
    return device ? device->QueryD() : false;
}

bool File_QueryEOnDevice(NAME_HASH name) {
    ZQFILEDEVICE* device = File_FindDevice(name);
    return device ? device->QueryE() : InvalidQuery<bool>();
}

bool File_QueryE() {
    ZQFILEDEVICE* device = Fs()->defaultDevice;
    return device ? device->QueryE() : false;
}

uint32_t File_GetMaxFileNameLengthOnDevice(NAME_HASH name) {
    ZQFILEDEVICE* device = File_FindDevice(name);
    return device ? device->GetMaxFileNameLength() : InvalidQuery<uint32_t>();
}

uint32_t File_GetMaxFileNameLength() {
    ZQFILEDEVICE* device = Fs()->defaultDevice;
    return device ? device->GetMaxFileNameLength() : 0;
}

uint32_t File_GetMaxPathLengthOnDevice(NAME_HASH name) {
    ZQFILEDEVICE* device = File_FindDevice(name);
    return device ? device->GetMaxPathLength() : InvalidQuery<uint32_t>();
}

uint32_t File_GetMaxPathLength() {
    ZQFILEDEVICE* device = Fs()->defaultDevice;
    return device ? device->GetMaxPathLength() : 0;
}

uint64_t File_GetFreeSpaceOnDevice(NAME_HASH name) {
    ZQFILEDEVICE* device = File_FindDevice(name);
    return device ? device->GetFreeSpace() : InvalidQuery<uint64_t>();
}

uint64_t File_GetFreeSpace() {
    ZQFILEDEVICE* device = Fs()->defaultDevice;
    return device ? device->GetFreeSpace() : 0;
}

uint64_t File_GetTotalSpaceOnDevice(NAME_HASH name) {
    ZQFILEDEVICE* device = File_FindDevice(name);
    return device ? device->GetTotalSpace() : InvalidQuery<uint64_t>();
}

uint64_t File_GetTotalSpace() {
    ZQFILEDEVICE* device = Fs()->defaultDevice;
    return device ? device->GetTotalSpace() : 0;
}

uint32_t File_GetBlockSizeOnDevice(NAME_HASH name) {
    ZQFILEDEVICE* device = File_FindDevice(name);
    return device ? device->GetBlockSize() : InvalidQuery<uint32_t>();
}

uint32_t File_GetBlockSize() {
    ZQFILEDEVICE* device = Fs()->defaultDevice;
    return device ? device->GetBlockSize() : 0;
}

bool File_GetCurrentFolderOnDevice(char16_t* buffer, NAME_HASH name, uint32_t bufferBytes) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->GetCurrentFolder(buffer, bufferBytes); });
}

bool File_GetCurrentFolderOnDeviceNarrow(char* buffer, NAME_HASH name, uint32_t bufferBytes) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->GetCurrentFolder(buffer, bufferBytes); });
}

bool File_GetCurrentFolder(char16_t* buffer, uint32_t bufferBytes) {
    ZQFILEDEVICE* device = Fs()->defaultDevice;
    return File_GetCurrentFolderOnDevice(buffer, device ? device->GetName() : 0, bufferBytes);
}

bool File_GetCurrentFolderNarrow(char* buffer, uint32_t bufferBytes) {
    ZQFILEDEVICE* device = Fs()->defaultDevice;
    return File_GetCurrentFolderOnDeviceNarrow(buffer, device ? device->GetName() : 0, bufferBytes);
}

// ---------------------------------------------------------------------------------------------
// Path operations

bool File_OpenForRead(ZQFILEHANDLE* handle, const char16_t* path) {
    return Route(path, [&](ZQFILEDEVICE* d, const char16_t* rest) { return d->OpenForRead(handle, rest); });
}

bool File_OpenForReadOnDevice(ZQFILEHANDLE* handle, NAME_HASH name, const char16_t* path) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->OpenForRead(handle, path); });
}

bool File_OpenForReadNarrow(ZQFILEHANDLE* handle, const char* path) {
    return RouteNarrow(path, [&](ZQFILEDEVICE* d, const char* rest) { return d->OpenForRead(handle, rest); });
}

bool File_OpenForReadOnDeviceNarrow(ZQFILEHANDLE* handle, NAME_HASH name, const char* path) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->OpenForRead(handle, path); });
}

bool File_OpenForReadShared(ZQFILEHANDLE* handle, const char16_t* path) {
    return Route(path, [&](ZQFILEDEVICE* d, const char16_t* rest) { return d->OpenForReadShared(handle, rest); });
}

bool File_OpenForReadSharedOnDevice(ZQFILEHANDLE* handle, NAME_HASH name, const char16_t* path) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->OpenForReadShared(handle, path); });
}

bool File_OpenForReadSharedNarrow(ZQFILEHANDLE* handle, const char* path) {
    return RouteNarrow(path, [&](ZQFILEDEVICE* d, const char* rest) { return d->OpenForReadShared(handle, rest); });
}

bool File_OpenForReadSharedOnDeviceNarrow(ZQFILEHANDLE* handle, NAME_HASH name, const char* path) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->OpenForReadShared(handle, path); });
}

bool File_OpenForWrite(ZQFILEHANDLE* handle, const char16_t* path) {
    return Route(path, [&](ZQFILEDEVICE* d, const char16_t* rest) { return d->OpenForWrite(handle, rest); });
}

bool File_OpenForWriteOnDevice(ZQFILEHANDLE* handle, NAME_HASH name, const char16_t* path) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->OpenForWrite(handle, path); });
}

bool File_OpenForWriteNarrow(ZQFILEHANDLE* handle, const char* path) {
    return RouteNarrow(path, [&](ZQFILEDEVICE* d, const char* rest) { return d->OpenForWrite(handle, rest); });
}

bool File_OpenForWriteOnDeviceNarrow(ZQFILEHANDLE* handle, NAME_HASH name, const char* path) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->OpenForWrite(handle, path); });
}

bool File_OpenForAppend(ZQFILEHANDLE* handle, const char16_t* path) {
    return Route(path, [&](ZQFILEDEVICE* d, const char16_t* rest) { return d->OpenForAppend(handle, rest); });
}

bool File_OpenForAppendOnDevice(ZQFILEHANDLE* handle, NAME_HASH name, const char16_t* path) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->OpenForAppend(handle, path); });
}

bool File_OpenForAppendNarrow(ZQFILEHANDLE* handle, const char* path) {
    return RouteNarrow(path, [&](ZQFILEDEVICE* d, const char* rest) { return d->OpenForAppend(handle, rest); });
}

bool File_OpenForAppendOnDeviceNarrow(ZQFILEHANDLE* handle, NAME_HASH name, const char* path) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->OpenForAppend(handle, path); });
}

bool File_CreateForWrite(ZQFILEHANDLE* handle, const char16_t* path) {
    return Route(path, [&](ZQFILEDEVICE* d, const char16_t* rest) { return d->CreateForWrite(handle, rest); });
}

bool File_CreateForWriteOnDevice(ZQFILEHANDLE* handle, NAME_HASH name, const char16_t* path) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->CreateForWrite(handle, path); });
}

bool File_CreateForWriteNarrow(ZQFILEHANDLE* handle, const char* path) {
    return RouteNarrow(path, [&](ZQFILEDEVICE* d, const char* rest) { return d->CreateForWrite(handle, rest); });
}

bool File_CreateForWriteOnDeviceNarrow(ZQFILEHANDLE* handle, NAME_HASH name, const char* path) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->CreateForWrite(handle, path); });
}

bool File_DeleteFile(const char16_t* path) {
    return Route(path, [&](ZQFILEDEVICE* d, const char16_t* rest) { return d->DeleteFile(rest); });
}

bool File_DeleteFileOnDevice(const char16_t* path, NAME_HASH name) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->DeleteFile(path); });
}

bool File_DeleteFileNarrow(const char* path) {
    return RouteNarrow(path, [&](ZQFILEDEVICE* d, const char* rest) { return d->DeleteFile(rest); });
}

bool File_DeleteFileOnDeviceNarrow(const char* path, NAME_HASH name) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->DeleteFile(path); });
}

bool File_CreateFolder(const char16_t* path) {
    return Route(path, [&](ZQFILEDEVICE* d, const char16_t* rest) { return d->CreateFolder(rest); });
}

bool File_CreateFolderOnDevice(const char16_t* path, NAME_HASH name) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->CreateFolder(path); });
}

bool File_CreateFolderNarrow(const char* path) {
    return RouteNarrow(path, [&](ZQFILEDEVICE* d, const char* rest) { return d->CreateFolder(rest); });
}

bool File_CreateFolderOnDeviceNarrow(const char* path, NAME_HASH name) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->CreateFolder(path); });
}

bool File_DeleteFolder(const char16_t* path) {
    return Route(path, [&](ZQFILEDEVICE* d, const char16_t* rest) { return d->DeleteFolder(rest); });
}

bool File_DeleteFolderOnDevice(const char16_t* path, NAME_HASH name) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->DeleteFolder(path); });
}

bool File_DeleteFolderNarrow(const char* path) {
    return RouteNarrow(path, [&](ZQFILEDEVICE* d, const char* rest) { return d->DeleteFolder(rest); });
}

bool File_DeleteFolderOnDeviceNarrow(const char* path, NAME_HASH name) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->DeleteFolder(path); });
}

bool File_TouchFile(const char16_t* path) {
    return Route(path, [&](ZQFILEDEVICE* d, const char16_t* rest) { return d->TouchFile(rest); });
}

bool File_TouchFileOnDevice(const char16_t* path, NAME_HASH name) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->TouchFile(path); });
}

bool File_TouchFileNarrow(const char* path) {
    return RouteNarrow(path, [&](ZQFILEDEVICE* d, const char* rest) { return d->TouchFile(rest); });
}

bool File_TouchFileOnDeviceNarrow(const char* path, NAME_HASH name) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->TouchFile(path); });
}

bool File_SetCurrentFolder(const char16_t* path) {
    return Route(path, [&](ZQFILEDEVICE* d, const char16_t* rest) { return d->SetCurrentFolder(rest); });
}

bool File_SetCurrentFolderOnDevice(const char16_t* path, NAME_HASH name) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->SetCurrentFolder(path); });
}

bool File_SetCurrentFolderNarrow(const char* path) {
    return RouteNarrow(path, [&](ZQFILEDEVICE* d, const char* rest) { return d->SetCurrentFolder(rest); });
}

bool File_SetCurrentFolderOnDeviceNarrow(const char* path, NAME_HASH name) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->SetCurrentFolder(path); });
}

bool File_ValidatePathName(const char16_t* path) {
    return Route(path, [&](ZQFILEDEVICE* d, const char16_t* rest) { return d->ValidatePathName(rest); });
}

bool File_ValidatePathNameOnDevice(const char16_t* path, NAME_HASH name) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->ValidatePathName(path); });
}

bool File_ValidatePathNameNarrow(const char* path) {
    return RouteNarrow(path, [&](ZQFILEDEVICE* d, const char* rest) { return d->ValidatePathName(rest); });
}

bool File_ValidatePathNameOnDeviceNarrow(const char* path, NAME_HASH name) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->ValidatePathName(path); });
}

bool File_ValidateFileName(const char16_t* path) {
    return Route(path, [&](ZQFILEDEVICE* d, const char16_t* rest) { return d->ValidateFileName(rest); });
}

bool File_ValidateFileNameOnDevice(const char16_t* path, NAME_HASH name) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->ValidateFileName(path); });
}

bool File_ValidateFileNameNarrow(const char* path) {
    return RouteNarrow(path, [&](ZQFILEDEVICE* d, const char* rest) { return d->ValidateFileName(rest); });
}

bool File_ValidateFileNameOnDeviceNarrow(const char* path, NAME_HASH name) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->ValidateFileName(path); });
}

bool File_SetFileTime(const char16_t* path, TIME_MS time) {
    return Route(path, [&](ZQFILEDEVICE* d, const char16_t* rest) { return d->SetFileTime(rest, time); });
}

bool File_SetFileTimeOnDevice(const char16_t* path, NAME_HASH name, TIME_MS time) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->SetFileTime(path, time); });
}

bool File_SetFileTimeNarrow(const char* path, TIME_MS time) {
    return RouteNarrow(path, [&](ZQFILEDEVICE* d, const char* rest) { return d->SetFileTime(rest, time); });
}

bool File_SetFileTimeOnDeviceNarrow(const char* path, NAME_HASH name, TIME_MS time) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->SetFileTime(path, time); });
}

bool File_SetFileAttribute1(const char16_t* path, uint32_t value) {
    return Route(path, [&](ZQFILEDEVICE* d, const char16_t* rest) { return d->SetFileAttribute1(rest, value); });
}

bool File_SetFileAttribute1OnDevice(const char16_t* path, NAME_HASH name, uint32_t value) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->SetFileAttribute1(path, value); });
}

bool File_SetFileAttribute1Narrow(const char* path, uint32_t value) {
    return RouteNarrow(path, [&](ZQFILEDEVICE* d, const char* rest) { return d->SetFileAttribute1(rest, value); });
}

bool File_SetFileAttribute1OnDeviceNarrow(const char* path, NAME_HASH name, uint32_t value) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->SetFileAttribute1(path, value); });
}

bool File_SetFileAttribute2(const char16_t* path, uint32_t value) {
    return Route(path, [&](ZQFILEDEVICE* d, const char16_t* rest) { return d->SetFileAttribute2(rest, value); });
}

bool File_SetFileAttribute2OnDevice(const char16_t* path, NAME_HASH name, uint32_t value) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->SetFileAttribute2(path, value); });
}

bool File_SetFileAttribute2Narrow(const char* path, uint32_t value) {
    return RouteNarrow(path, [&](ZQFILEDEVICE* d, const char* rest) { return d->SetFileAttribute2(rest, value); });
}

bool File_SetFileAttribute2OnDeviceNarrow(const char* path, NAME_HASH name, uint32_t value) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->SetFileAttribute2(path, value); });
}

bool File_SetFileAttribute3(const char16_t* path, uint32_t value) {
    return Route(path, [&](ZQFILEDEVICE* d, const char16_t* rest) { return d->SetFileAttribute3(rest, value); });
}

bool File_SetFileAttribute3OnDevice(const char16_t* path, NAME_HASH name, uint32_t value) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->SetFileAttribute3(path, value); });
}

bool File_SetFileAttribute3Narrow(const char* path, uint32_t value) {
    return RouteNarrow(path, [&](ZQFILEDEVICE* d, const char* rest) { return d->SetFileAttribute3(rest, value); });
}

bool File_SetFileAttribute3OnDeviceNarrow(const char* path, NAME_HASH name, uint32_t value) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->SetFileAttribute3(path, value); });
}

bool File_GetFullPath(const char16_t* path, char16_t* buffer, uint32_t count) {
    return Route(path, [&](ZQFILEDEVICE* d, const char16_t* rest) { return d->GetFullPath(rest, buffer, count); });
}

bool File_GetFullPathOnDevice(const char16_t* path, NAME_HASH name, char16_t* buffer, uint32_t count) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->GetFullPath(path, buffer, count); });
}

bool File_GetFullPathNarrow(const char* path, char* buffer, uint32_t count) {
    return RouteNarrow(path, [&](ZQFILEDEVICE* d, const char* rest) { return d->GetFullPath(rest, buffer, count); });
}

bool File_GetFullPathOnDeviceNarrow(const char* path, NAME_HASH name, char* buffer, uint32_t count) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->GetFullPath(path, buffer, count); });
}

bool File_GetFileInfo(FILE_INFO* info, const char16_t* path) {
    return Route(path, [&](ZQFILEDEVICE* d, const char16_t* rest) { return d->GetFileInfo(info, rest); });
}

bool File_GetFileInfoOnDevice(FILE_INFO* info, NAME_HASH name, const char16_t* path) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->GetFileInfo(info, path); });
}

bool File_GetFileInfoNarrow(FILE_INFO* info, const char* path) {
    return RouteNarrow(path, [&](ZQFILEDEVICE* d, const char* rest) { return d->GetFileInfo(info, rest); });
}

bool File_GetFileInfoOnDeviceNarrow(FILE_INFO* info, NAME_HASH name, const char* path) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->GetFileInfo(info, path); });
}

bool File_GetFirstFileInfo(FILE_INFO* info, const char16_t* path) {
    return Route(path, [&](ZQFILEDEVICE* d, const char16_t* rest) { return d->GetFirstFileInfo(info, rest); });
}

bool File_GetFirstFileInfoOnDevice(FILE_INFO* info, NAME_HASH name, const char16_t* path) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->GetFirstFileInfo(info, path); });
}

bool File_GetFirstFileInfoNarrow(FILE_INFO* info, const char* path) {
    return RouteNarrow(path, [&](ZQFILEDEVICE* d, const char* rest) { return d->GetFirstFileInfo(info, rest); });
}

bool File_GetFirstFileInfoOnDeviceNarrow(FILE_INFO* info, NAME_HASH name, const char* path) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->GetFirstFileInfo(info, path); });
}

bool File_Rename(const char16_t* oldPath, const char16_t* newPath) {
    ZQFILEDEVICE *from = nullptr, *to = nullptr;
    const char16_t *oldRest = oldPath, *newRest = newPath;
    if (!File_ResolveDevice(oldPath, &from, &oldRest) || !File_ResolveDevice(newPath, &to, &newRest)) {
        return FailInvalid();
    }
    if (from != to) {
        File_SetError("Rename cannot operate across devices");
        return false;
    }
    return from->Rename(oldRest, newRest) ? true : CopyDeviceError(from);
}

bool File_RenameOnDevice(const char16_t* oldPath, NAME_HASH name, const char16_t* newPath) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->Rename(oldPath, newPath); });
}

bool File_RenameNarrow(const char* oldPath, const char* newPath) {
    ZQFILEDEVICE *from = nullptr, *to = nullptr;
    const char *oldRest = oldPath, *newRest = newPath;
    if (!File_ResolveDeviceNarrow(oldPath, &from, &oldRest) || !File_ResolveDeviceNarrow(newPath, &to, &newRest)) {
        return FailInvalid();
    }
    if (from != to) {
        File_SetError("Rename cannot operate across devices");
        return false;
    }
    return from->Rename(oldRest, newRest) ? true : CopyDeviceError(from);
}

bool File_RenameOnDeviceNarrow(const char* oldPath, NAME_HASH name, const char* newPath) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->Rename(oldPath, newPath); });
}

bool File_SaveFile(const char16_t* path, const void* data, uint64_t offset, uint32_t size) {
    return Route(path, [&](ZQFILEDEVICE* d, const char16_t* rest) { return d->SaveFile(rest, data, offset, size); });
}

bool File_SaveFileOnDevice(const char16_t* path, NAME_HASH name, const void* data, uint64_t offset, uint32_t size) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->SaveFile(path, data, offset, size); });
}

bool File_LoadFile(const char16_t* path, void* buffer, uint64_t offset, uint32_t size) {
    return Route(path, [&](ZQFILEDEVICE* d, const char16_t* rest) { return d->LoadFile(rest, buffer, offset, size); });
}

bool File_LoadFileOnDevice(const char16_t* path, NAME_HASH name, void* buffer, uint64_t offset, uint32_t size) {
    return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->LoadFile(path, buffer, offset, size); });
}
