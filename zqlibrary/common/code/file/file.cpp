#include "file/file.h"

#include "file/file_local.h"
#include "file/mount.h"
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

ZQFILE::ZQFILE() : defaultDevice(nullptr), errorCode(0), errorText(nullptr), mount(&MountFileDevices) {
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
    FileDeviceList_Unlink(&fs->head);
    fs->head.name = 0;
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

#define FILE_DEFINE_QUERY(Type, Name)                 \
    Type File_##Name##OnDevice(NAME_HASH name) {      \
        ZQFILEDEVICE* device = File_FindDevice(name); \
        if (!device) {                                \
            FailInvalid();                            \
            return 0;                                 \
        }                                             \
        return device->Name();                        \
    }                                                 \
    Type File_##Name() {                              \
        ZQFILEDEVICE* device = Fs()->defaultDevice;   \
        return device ? device->Name() : 0;           \
    }
FILE_DEFINE_QUERY(bool, QueryA)
FILE_DEFINE_QUERY(bool, IsDevicePresent)
FILE_DEFINE_QUERY(bool, QueryB)
FILE_DEFINE_QUERY(bool, IsMediaPresent)
FILE_DEFINE_QUERY(bool, IsFormatted)
FILE_DEFINE_QUERY(bool, QueryC)
FILE_DEFINE_QUERY(bool, QueryD)
FILE_DEFINE_QUERY(bool, QueryE)
FILE_DEFINE_QUERY(uint32_t, GetMaxFileNameLength)
FILE_DEFINE_QUERY(uint32_t, GetMaxPathLength)
FILE_DEFINE_QUERY(uint64_t, GetFreeSpace)
FILE_DEFINE_QUERY(uint64_t, GetTotalSpace)
FILE_DEFINE_QUERY(uint32_t, GetBlockSize)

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

#define FILE_DEFINE_HANDLE_OP(Name)                                                                  \
    bool File_##Name(ZQFILEHANDLE* handle, const char16_t* path) {                                   \
        return Route(path, [&](ZQFILEDEVICE* d, const char16_t* rest) { return d->Name(handle, rest); }); \
    }                                                                                                \
    bool File_##Name##OnDevice(ZQFILEHANDLE* handle, NAME_HASH name, const char16_t* path) {         \
        return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->Name(handle, path); });            \
    }                                                                                                \
    bool File_##Name##Narrow(ZQFILEHANDLE* handle, const char* path) {                               \
        return RouteNarrow(path, [&](ZQFILEDEVICE* d, const char* rest) { return d->Name(handle, rest); }); \
    }                                                                                                \
    bool File_##Name##OnDeviceNarrow(ZQFILEHANDLE* handle, NAME_HASH name, const char* path) {       \
        return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->Name(handle, path); });            \
    }
FILE_DEFINE_HANDLE_OP(OpenForRead)
FILE_DEFINE_HANDLE_OP(OpenForReadShared)
FILE_DEFINE_HANDLE_OP(OpenForWrite)
FILE_DEFINE_HANDLE_OP(OpenForAppend)
FILE_DEFINE_HANDLE_OP(CreateForWrite)

#define FILE_DEFINE_PATH_OP(Name)                                                               \
    bool File_##Name(const char16_t* path) {                                                    \
        return Route(path, [&](ZQFILEDEVICE* d, const char16_t* rest) { return d->Name(rest); }); \
    }                                                                                           \
    bool File_##Name##OnDevice(const char16_t* path, NAME_HASH name) {                          \
        return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->Name(path); });               \
    }                                                                                           \
    bool File_##Name##Narrow(const char* path) {                                                \
        return RouteNarrow(path, [&](ZQFILEDEVICE* d, const char* rest) { return d->Name(rest); }); \
    }                                                                                           \
    bool File_##Name##OnDeviceNarrow(const char* path, NAME_HASH name) {                        \
        return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->Name(path); });               \
    }
FILE_DEFINE_PATH_OP(DeleteFile)
FILE_DEFINE_PATH_OP(CreateFolder)
FILE_DEFINE_PATH_OP(DeleteFolder)
FILE_DEFINE_PATH_OP(TouchFile)
FILE_DEFINE_PATH_OP(SetCurrentFolder)
FILE_DEFINE_PATH_OP(ValidatePathName)
FILE_DEFINE_PATH_OP(ValidateFileName)

#define FILE_DEFINE_PATH_VALUE_OP(Name, ValueType)                                                       \
    bool File_##Name(const char16_t* path, ValueType value) {                                            \
        return Route(path, [&](ZQFILEDEVICE* d, const char16_t* rest) { return d->Name(rest, value); }); \
    }                                                                                                    \
    bool File_##Name##OnDevice(const char16_t* path, NAME_HASH name, ValueType value) {                  \
        return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->Name(path, value); });                 \
    }                                                                                                    \
    bool File_##Name##Narrow(const char* path, ValueType value) {                                        \
        return RouteNarrow(path, [&](ZQFILEDEVICE* d, const char* rest) { return d->Name(rest, value); }); \
    }                                                                                                    \
    bool File_##Name##OnDeviceNarrow(const char* path, NAME_HASH name, ValueType value) {                \
        return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->Name(path, value); });                 \
    }
FILE_DEFINE_PATH_VALUE_OP(SetFileTime, TIME_MS)
FILE_DEFINE_PATH_VALUE_OP(SetFileAttribute1, uint32_t)
FILE_DEFINE_PATH_VALUE_OP(SetFileAttribute2, uint32_t)
FILE_DEFINE_PATH_VALUE_OP(SetFileAttribute3, uint32_t)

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

#define FILE_DEFINE_INFO_OP(Name)                                                                       \
    bool File_##Name(FILE_INFO* info, const char16_t* path) {                                           \
        return Route(path, [&](ZQFILEDEVICE* d, const char16_t* rest) { return d->Name(info, rest); }); \
    }                                                                                                   \
    bool File_##Name##OnDevice(FILE_INFO* info, NAME_HASH name, const char16_t* path) {                 \
        return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->Name(info, path); });                 \
    }                                                                                                   \
    bool File_##Name##Narrow(FILE_INFO* info, const char* path) {                                       \
        return RouteNarrow(path, [&](ZQFILEDEVICE* d, const char* rest) { return d->Name(info, rest); }); \
    }                                                                                                   \
    bool File_##Name##OnDeviceNarrow(FILE_INFO* info, NAME_HASH name, const char* path) {               \
        return RouteByName(name, [&](ZQFILEDEVICE* d) { return d->Name(info, path); });                 \
    }
FILE_DEFINE_INFO_OP(GetFileInfo)
FILE_DEFINE_INFO_OP(GetFirstFileInfo)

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
