// The game's file devices: "DVD" (the program's folder, made the default device by the main
// routine), "SAVES" (the user's save folder) and "TMP" (the user's cache folder), each a chroot
// device over a native device of its own. MountFileDevices is the file system's mount
// function: the program installs it before the engine's init run.
#pragma once

#include <cstdint>

#include "file/chrootdevice.h"
#include "file/savegamedevice.h"

class MAIN_GAME_CHROOT_DEVICE : public ZQCHROOTFILEDEVICE {
public:
    ~MAIN_GAME_CHROOT_DEVICE() override;
};

// The save folder is always there: files in it (the settings file, the save list) are reached
// by name whether or not a save is selected.
class MAIN_GAME_SAVEGAME_DEVICE : public ZQSAVEGAMEDEVICE {
public:
    ~MAIN_GAME_SAVEGAME_DEVICE() override;
    bool IsDevicePresent() override;
};

// Ids of the native devices under the three game devices; no path names them.
constexpr NAME_HASH GAMEDEVICE_GAME_NATIVE = 0xCB3B8D3Cu;
constexpr NAME_HASH GAMEDEVICE_SAVES_NATIVE = 0x3C46F3AFu;
constexpr NAME_HASH GAMEDEVICE_CACHE_NATIVE = 0x4C17701Du;

void MountFileDevices();

MAIN_GAME_CHROOT_DEVICE* GameDevices_GetGameDevice();
MAIN_GAME_SAVEGAME_DEVICE* GameDevices_GetSaveDevice();
MAIN_GAME_CHROOT_DEVICE* GameDevices_GetCacheDevice();
// The highlight store's device ("TMP:", the cache) is mounted: 1 while the file system has it.
int32_t Highlight_IsDeviceReady();
