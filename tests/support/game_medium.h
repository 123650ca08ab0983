// The game medium taken out for a test and put back: Eject unmounts the game-folder device
// (remembering whether it was the default), Insert mounts the same device again, as does the end
// of the fixture. Header only.
#pragma once

#include "file/file.h"
#include "file/filedevice.h"

class TEST_GAME_MEDIUM {
public:
    TEST_GAME_MEDIUM() = default;
    TEST_GAME_MEDIUM(const TEST_GAME_MEDIUM&) = delete;
    TEST_GAME_MEDIUM& operator=(const TEST_GAME_MEDIUM&) = delete;
    ~TEST_GAME_MEDIUM() { Insert(); }

    // False when no game-folder device was mounted to take out.
    bool Eject()
    {
        if (device_ != nullptr) return true;
        device_ = File_FindDevice(FILE_DEVICE_GAME);
        if (device_ == nullptr) return false;
        wasDefault_ = File_GetDefaultDevice() == device_;
        File_UnregisterDevice(FILE_DEVICE_GAME);
        return true;
    }
    void Insert()
    {
        if (device_ == nullptr) return;
        File_RegisterDevice(device_);
        if (wasDefault_) File_SetDefaultDevice(device_);
        device_ = nullptr;
    }

private:
    ZQFILEDEVICE* device_ = nullptr;
    bool wasDefault_ = false;
};
