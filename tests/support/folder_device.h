// A folder of the host file system as the engine's default file device for one test: mounted
// by Mount, and the previous default put back (and the device unlinked) by Unmount or at the end.
// Header only.
#pragma once

#include <string>

#include "core/hash.h"
#include "file/file.h"
#include "file/win32device.h"

class TEST_FOLDER_DEVICE {
public:
    TEST_FOLDER_DEVICE() = default;
    TEST_FOLDER_DEVICE(const TEST_FOLDER_DEVICE&) = delete;
    TEST_FOLDER_DEVICE& operator=(const TEST_FOLDER_DEVICE&) = delete;
    ~TEST_FOLDER_DEVICE() { Unmount(); }

    // False when the device does not take the folder.
    bool Mount(const std::string& folder, NAME_HASH id)
    {
        root_ = folder;
        params_ = WIN32_DEVICE_PARAMS{WIN32_DEVICE_MAGIC, id, nullptr, root_.c_str()};
        if (!device_.Init(&params_) || !File_RegisterDevice(&device_)) return false;
        previous_ = File_GetDefaultDevice();
        File_SetDefaultDevice(&device_);
        mounted_ = true;
        return true;
    }
    void Unmount()
    {
        if (!mounted_) return;
        File_SetDefaultDevice(previous_);
        File_UnlinkDevice(&device_);
        mounted_ = false;
    }

private:
    std::string root_;
    WIN32_DEVICE_PARAMS params_{};
    ZQWIN32FILEDEVICE device_;
    ZQFILEDEVICE* previous_ = nullptr;
    bool mounted_ = false;
};
