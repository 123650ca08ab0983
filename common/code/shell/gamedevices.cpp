#include "common/code/shell/gamedevices.h"

#include "common/code/shell/main.h"
#include "file/file.h"
#include "file/win32device.h"

namespace {

// Stands for an unresolved folder: with the current folder "/" after it, an empty root would
// send every path to the root of the file system instead of the process's current folder.
constexpr char16_t kCurrentFolder[] = u".";

struct GAME_DEVICES {
    ZQWIN32FILEDEVICE gameNative;
    ZQWIN32FILEDEVICE saveNative;
    ZQWIN32FILEDEVICE cacheNative;
    MAIN_GAME_CHROOT_DEVICE game;
    MAIN_GAME_SAVEGAME_DEVICE saves;
    MAIN_GAME_CHROOT_DEVICE cache;
};

GAME_DEVICES& Devices() {
    static GAME_DEVICES devices;
    return devices;
}

void InitNative(ZQWIN32FILEDEVICE* device, NAME_HASH id) {
    WIN32_DEVICE_PARAMS params = {WIN32_DEVICE_MAGIC, id, nullptr, ""};
    device->Init(&params);
}

// A device still linked from an earlier start-up in this process is taken off first, so that
// mounting again registers the same object instead of failing as a duplicate.
void Register(ZQFILEDEVICE* device) {
    File_UnlinkDevice(device);
    File_RegisterDevice(device);
}

}  // namespace

MAIN_GAME_CHROOT_DEVICE::~MAIN_GAME_CHROOT_DEVICE() = default;

MAIN_GAME_SAVEGAME_DEVICE::~MAIN_GAME_SAVEGAME_DEVICE() = default;

bool MAIN_GAME_SAVEGAME_DEVICE::IsDevicePresent() { return true; }

MAIN_GAME_CHROOT_DEVICE* GameDevices_GetGameDevice() { return &Devices().game; }
MAIN_GAME_SAVEGAME_DEVICE* GameDevices_GetSaveDevice() { return &Devices().saves; }
MAIN_GAME_CHROOT_DEVICE* GameDevices_GetCacheDevice() { return &Devices().cache; }

int32_t Highlight_IsDeviceReady() { return File_FindDevice(FILE_DEVICE_TMP) != nullptr ? 1 : 0; }

void MountFileDevices() {
    GAME_DEVICES& d = Devices();

    InitNative(&d.gameNative, GAMEDEVICE_GAME_NATIVE);
    Register(&d.gameNative);
    const char16_t* gameFolder = Main_GetGameFolder();
    CHROOT_DEVICE_PARAMS gameParams = {CHROOT_DEVICE_MAGIC, &d.gameNative,
                                       gameFolder != nullptr ? gameFolder : kCurrentFolder};
    d.game.Init(&gameParams);
    d.game.SetName(FILE_DEVICE_GAME);
    Register(&d.game);

    InitNative(&d.saveNative, GAMEDEVICE_SAVES_NATIVE);
    Register(&d.saveNative);
    const char16_t* savesFolder = Main_GetSavesFolder();
    SaveGameDevice_CloseSave(&d.saves);
    SAVEGAME_DEVICE_PARAMS saveParams = {CHROOT_DEVICE_MAGIC, &d.saveNative, savesFolder != nullptr ? savesFolder : u"",
                                         SAVEGAME_DEVICE_MAGIC, u""};
    d.saves.Init(&saveParams);
    d.saves.SetName(FILE_DEVICE_SAVES);
    d.saves.SetSubFolder(u"");
    d.saves.SetError(d.saveNative.GetErrorText());
    d.saves.SetExtendedErrorCode(d.saveNative.GetExtendedErrorCode());
    Register(&d.saves);

    InitNative(&d.cacheNative, GAMEDEVICE_CACHE_NATIVE);
    Register(&d.cacheNative);
    const char16_t* cacheFolder = Main_GetCacheFolder();
    CHROOT_DEVICE_PARAMS cacheParams = {CHROOT_DEVICE_MAGIC, &d.cacheNative,
                                        cacheFolder != nullptr ? cacheFolder : kCurrentFolder};
    d.cache.Init(&cacheParams);
    d.cache.SetName(FILE_DEVICE_TMP);
    Register(&d.cache);
}
