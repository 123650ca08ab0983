// An engine device name ("TMP:" unless another is given) over a folder of the test's own for one
// test: a host folder device put in front of the engine's own device of that name (found first),
// unlinked again at the end. Its writes can be made to fail, as a full or failing disk would.
// Header only.
#pragma once

#include <atomic>
#include <string>

#include "file/file.h"
#include "file/win32device.h"

class TEST_FRONT_DEVICE : public ZQWIN32FILEDEVICE {
public:
    TEST_FRONT_DEVICE() = default;
    TEST_FRONT_DEVICE(const TEST_FRONT_DEVICE&) = delete;
    TEST_FRONT_DEVICE& operator=(const TEST_FRONT_DEVICE&) = delete;
    ~TEST_FRONT_DEVICE() override { Unmount(); }

    // The folder ends with '/'. False when the device does not take it.
    bool Mount(const std::string& folder, NAME_HASH name = FILE_DEVICE_TMP)
    {
        Unmount();
        root_ = folder;
        params_ = WIN32_DEVICE_PARAMS{WIN32_DEVICE_MAGIC, name, nullptr, root_.c_str()};
        if (!Init(&params_)) return false;
        FileDeviceList_InsertFront(&File_GetSystem()->head, this);
        mounted_ = true;
        return true;
    }
    void Unmount()
    {
        if (!mounted_) return;
        File_UnlinkDevice(this);
        mounted_ = false;
    }
    // Writes fail from now on (they run on the file thread).
    void FailWrites(bool fail) { failWrites_ = fail; }

    bool DeviceWrite(ZQFILEHANDLE* handle, const void* data, uint64_t offset, uint32_t size) override
    {
        if (failWrites_) return false;
        return ZQWIN32FILEDEVICE::DeviceWrite(handle, data, offset, size);
    }

private:
    std::string root_;
    WIN32_DEVICE_PARAMS params_{};
    std::atomic<bool> failWrites_{false};
    bool mounted_ = false;
};
