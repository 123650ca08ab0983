// The save-game device: a chroot device over the save folder that is present only while one
// save is selected.
#pragma once

#include <cstdint>

#include "file/chrootdevice.h"

constexpr uint32_t SAVEGAME_DEVICE_MAGIC = 0xE70C93D5u;
constexpr NAME_HASH SAVEGAME_DEVICE_DEFAULT_NAME = 0x3B075CE6u;

struct SAVEGAME_DEVICE_PARAMS {
    uint32_t magic;  // CHROOT_DEVICE_MAGIC
    ZQFILEDEVICE* inner;
    const char16_t* root;
    uint32_t secondMagic;  // SAVEGAME_DEVICE_MAGIC
    const char16_t* label;
};
static_assert(sizeof(SAVEGAME_DEVICE_PARAMS) == 20);

class ZQSAVEGAMEDEVICE : public ZQCHROOTFILEDEVICE {
public:
    ZQSAVEGAMEDEVICE();
    ~ZQSAVEGAMEDEVICE() override;

    using ZQCHROOTFILEDEVICE::SetSubFolder;

    bool Init(const void* params) override;
    const char16_t* GetLabel() override;
    bool IsDevicePresent() override;
    bool QueryC() override;
    uint64_t RoundUpToBlockSize(uint64_t size) override;
    bool SetRoot(const char16_t* path) override;
    bool SetSubFolder(const char16_t* path) override;

    int32_t selected;
    int32_t saveSlot;  // -1 when none is selected
    char16_t label[256];
    char16_t baseRoot[CHROOT_PATH_LENGTH];
    char16_t workPath[CHROOT_PATH_LENGTH];
};

bool SaveGameDevice_CreateSave(ZQSAVEGAMEDEVICE* device, int32_t slot, const char16_t* name);
bool SaveGameDevice_CreateSaveNarrow(ZQSAVEGAMEDEVICE* device, int32_t slot, const char* name);
bool SaveGameDevice_OpenSave(ZQSAVEGAMEDEVICE* device, int32_t slot, const char16_t* name);
bool SaveGameDevice_OpenSaveNarrow(ZQSAVEGAMEDEVICE* device, int32_t slot, const char* name);
bool SaveGameDevice_CloseSave(ZQSAVEGAMEDEVICE* device);
bool SaveGameDevice_DeleteSave(ZQSAVEGAMEDEVICE* device, const char16_t* name);
bool SaveGameDevice_DeleteSaveNarrow(ZQSAVEGAMEDEVICE* device, const char* name);
// Files of the save folder into at most max records; the count filled.
int32_t SaveGameDevice_ListSaves(ZQSAVEGAMEDEVICE* device, int32_t max, FILE_INFO* records, bool namesOnly);
