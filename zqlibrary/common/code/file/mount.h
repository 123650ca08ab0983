// The game's file devices, registered at the file system's start-up: the game folder (the
// default device once the application has started), the save folder as "SAVES:" and the
// cache folder as "TMP:", each a chroot or save-game device over a native device of its own.
#pragma once

#include <cstdint>

class ZQCHROOTFILEDEVICE;
class ZQSAVEGAMEDEVICE;

// Folders the application found at start-up, each ending in '/'; null or empty lets
// MountFileDevices find it (the program's folder; "Saves" and "Cache" under the user's data
// folder). Set before the library's init run.
void Mount_SetFolders(const char16_t* gameFolder, const char16_t* saveFolder, const char16_t* cacheFolder);

void MountFileDevices();

ZQCHROOTFILEDEVICE* Mount_GetGameDevice();
ZQSAVEGAMEDEVICE* Mount_GetSaveDevice();
ZQCHROOTFILEDEVICE* Mount_GetCacheDevice();
