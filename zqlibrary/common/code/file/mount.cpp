/*
 * Resolves the game, save and cache folders and builds a pair of devices over each. A folder given
 * to Mount_SetFolders wins; an empty one is looked up from the host, and failing that becomes the
 * current folder or a folder under the game's. MountFileDevices then treats each pair in the same
 * order: the native device is initialised and registered, and the outer device is initialised over
 * it, named and registered. The devices are function statics, so the pointers handed out stay
 * valid and a second mount reuses the same objects.
 */
#include "file/mount.h"

#include "file/chrootdevice.h"
#include "file/file.h"
#include "file/file_local.h"
#include "file/savegamedevice.h"
#include "file/win32device.h"
#include "host/os/files.h"
#include "host/os/os.h"

using namespace file_local;

namespace {

constexpr uint32_t kFolderLength = 1024;
// Native devices under the game's chroot devices.
constexpr NAME_HASH kGameNative = 0xCB3B8D3Cu;
constexpr NAME_HASH kSaveNative = 0x3C46F3AFu;
constexpr NAME_HASH kCacheNative = 0x4C17701Du;
// Folders under the user's data folder, for saves and the cache.
constexpr char kDataSubFolder[] = "hoopgame/";

// An empty string means not set, which is also the zeroed starting state.
struct MOUNT_FOLDERS {
    char16_t game[kFolderLength];
    char16_t saves[kFolderLength];
    char16_t cache[kFolderLength];
};

MOUNT_FOLDERS& Folders() {
    static MOUNT_FOLDERS folders = {};
    return folders;
}

// Cuts the program's path after its last separator: "C:/game/run.exe" becomes "C:/game/". A failed
// or cut query, or a path with no separator, gives an empty result, and MountFileDevices then uses
// "./".
void ProgramFolder(char16_t* out) {
    char path[kFolderLength];
    out[0] = 0;
    uint32_t n = Os_GetProgramPath(path, sizeof(path));
    if (n == 0 || n >= sizeof(path)) return;
    while (n > 0 && path[n - 1] != '/' && path[n - 1] != '\\') --n;
    path[n] = 0;
    DecodeUtf8(out, kFolderLength, path);
}

void DataFolder(char16_t* out, const char* leaf) {
    char path[kFolderLength];
    out[0] = 0;
    uint32_t n = Os_GetUserDataFolder(path, sizeof(path));
    if (n == 0) return;
    char16_t base[kFolderLength];
    DecodeUtf8(base, kFolderLength, path);
    uint32_t length = CopyWide(out, base, kFolderLength);
    // Holds "hoopgame/" (9 characters), the leaf and the terminator, so a leaf may have at most 54
    // characters.
    char16_t tail[64];
    uint32_t t = 0;
    for (const char* c = kDataSubFolder; *c; ++c) tail[t++] = static_cast<char16_t>(*c);
    for (const char* c = leaf; *c; ++c) tail[t++] = static_cast<char16_t>(*c);
    tail[t] = 0;
    // A folder cut short would name another place, so an overflow empties the result and the
    // caller falls back to the game folder.
    if (!AppendWide(out, length, kFolderLength, tail)) out[0] = 0;
}

void UnderGameFolder(char16_t* out, const char16_t* game, const char16_t* leaf) {
    uint32_t length = CopyWide(out, game, kFolderLength);
    if (!AppendWide(out, length, kFolderLength, leaf)) {
        length = CopyWide(out, u"./", kFolderLength);
        AppendWide(out, length, kFolderLength, leaf);
    }
}

// Any name but the first two takes the third slot. Root and current folder are left empty, so the
// native device puts nothing in front of a path; the folder comes from the device above it.
ZQWIN32FILEDEVICE* NativeDevice(NAME_HASH name) {
    static ZQWIN32FILEDEVICE devices[3];
    ZQWIN32FILEDEVICE* device = name == kGameNative ? &devices[0] : name == kSaveNative ? &devices[1] : &devices[2];
    WIN32_DEVICE_PARAMS params = {WIN32_DEVICE_MAGIC, name, nullptr, ""};
    device->Init(&params);
    return device;
}

// Registration refuses a device that is still linked: a second start-up in one run re-mounts.
void Register(ZQFILEDEVICE* device) {
    File_UnlinkDevice(device);
    File_RegisterDevice(device);
}

}  // namespace

void Mount_SetFolders(const char16_t* gameFolder, const char16_t* saveFolder, const char16_t* cacheFolder) {
    CopyWide(Folders().game, gameFolder, kFolderLength);
    CopyWide(Folders().saves, saveFolder, kFolderLength);
    CopyWide(Folders().cache, cacheFolder, kFolderLength);
}

ZQCHROOTFILEDEVICE* Mount_GetGameDevice() {
    static ZQCHROOTFILEDEVICE device;
    return &device;
}

ZQSAVEGAMEDEVICE* Mount_GetSaveDevice() {
    static ZQSAVEGAMEDEVICE device;
    return &device;
}

ZQCHROOTFILEDEVICE* Mount_GetCacheDevice() {
    static ZQCHROOTFILEDEVICE device;
    return &device;
}

void MountFileDevices() {
    // The fallbacks go into local copies, so the stored folders keep just what the caller set and
    // a later mount looks the rest up again.
    char16_t game[kFolderLength], saves[kFolderLength], cache[kFolderLength];
    CopyWide(game, Folders().game, kFolderLength);
    CopyWide(saves, Folders().saves, kFolderLength);
    CopyWide(cache, Folders().cache, kFolderLength);
    if (!game[0]) ProgramFolder(game);
    if (!saves[0]) DataFolder(saves, "Saves/");
    if (!cache[0]) DataFolder(cache, "Cache/");
    // An empty root would open the whole file system to the chroot devices: without the
    // program's folder the game reads from the current one, and the data folders follow it.
    if (!game[0]) CopyWide(game, u"./", kFolderLength);
    if (!saves[0]) UnderGameFolder(saves, game, u"Saves/");
    if (!cache[0]) UnderGameFolder(cache, game, u"Cache/");

    ZQWIN32FILEDEVICE* gameNative = NativeDevice(kGameNative);
    Register(gameNative);
    ZQCHROOTFILEDEVICE* gameDevice = Mount_GetGameDevice();
    CHROOT_DEVICE_PARAMS gameParams = {CHROOT_DEVICE_MAGIC, gameNative, game};
    gameDevice->Init(&gameParams);
    gameDevice->SetName(FILE_DEVICE_GAME);
    Register(gameDevice);

    ZQWIN32FILEDEVICE* saveNative = NativeDevice(kSaveNative);
    Register(saveNative);
    ZQSAVEGAMEDEVICE* saveDevice = Mount_GetSaveDevice();
    // Init clears the selection but not the slot number, so a save left open by an earlier mount
    // is closed first.
    SaveGameDevice_CloseSave(saveDevice);
    SAVEGAME_DEVICE_PARAMS saveParams = {CHROOT_DEVICE_MAGIC, saveNative, saves, SAVEGAME_DEVICE_MAGIC, u"SAVES"};
    saveDevice->Init(&saveParams);
    // Init gives the device its default name, so the real one has to come after it and before
    // registration.
    saveDevice->SetName(FILE_DEVICE_SAVES);
    saveDevice->SetSubFolder(u"");
    saveDevice->SetError(saveNative->GetErrorText());
    saveDevice->SetExtendedErrorCode(saveNative->GetExtendedErrorCode());
    Register(saveDevice);

    ZQWIN32FILEDEVICE* cacheNative = NativeDevice(kCacheNative);
    Register(cacheNative);
    ZQCHROOTFILEDEVICE* cacheDevice = Mount_GetCacheDevice();
    CHROOT_DEVICE_PARAMS cacheParams = {CHROOT_DEVICE_MAGIC, cacheNative, cache};
    cacheDevice->Init(&cacheParams);
    cacheDevice->SetName(FILE_DEVICE_TMP);
    Register(cacheDevice);
}
