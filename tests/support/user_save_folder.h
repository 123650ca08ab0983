// The user's save folder in a fresh temporary folder for a program-path test: the data home and
// the key store point there and the program's own file devices are mounted as its start mounts
// them, its save folder among them; everything is put back when the helper goes. Make it before
// the program starts and let it go after the program stopped.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/code/shell/gamedevices.h"
#include "common/code/shell/main.h"
#include "file/file.h"
#include "host/os/keystore.h"
#include "tests/support/temp_folder.h"
#include "tools/saves/saverecordwriter.h"

// The file system taken down and started again with a mount function (null: none), the game's
// device the default: the program's devices as a start mounts them, or none. (Named apart from
// file_system_fixture.h's restart, which leaves the default alone: under one name the linker
// kept either body for every test of a binary.)
inline void TestFiles_RestartWithGameDefault(FILE_MOUNT_FUNCTION mount)
{
    ZQFILE* fs = File_GetSystem();
    FileSystem_Destroy(fs);
    FileSystem_Construct(fs);
    File_SetMountFunction(mount);
    FileSystem_Init(fs);
    File_SelectDefaultDevice(FILE_DEVICE_GAME);
}

class USER_SAVE_FOLDER {
public:
    static constexpr const char* kSaves = "Hoopworks/HoopGame/Saves/";

    USER_SAVE_FOLDER()
    {
        if (const char* old = std::getenv("XDG_DATA_HOME")) saved_ = old, hadData_ = true;
        setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
        Os_TestSetKeyStorePath((data / "keystore.txt").c_str());
        Main_ForgetFolders();
        for (const char* f : {"Hoopworks", "Hoopworks/HoopGame", "Hoopworks/HoopGame/Saves"}) data.MakeFolder(f);
        TestFiles_RestartWithGameDefault(&MountFileDevices);
    }
    ~USER_SAVE_FOLDER()
    {
        TestFiles_RestartWithGameDefault(nullptr);
        Main_ForgetFolders();
        Os_TestSetKeyStorePath(nullptr);
        if (hadData_) {
            setenv("XDG_DATA_HOME", saved_.c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
    }
    USER_SAVE_FOLDER(const USER_SAVE_FOLDER&) = delete;
    USER_SAVE_FOLDER& operator=(const USER_SAVE_FOLDER&) = delete;

    // A save record written into the save folder under its file name; 1 when written whole.
    int32_t Put(const std::string& fileName, const std::vector<uint8_t>& record) const
    {
        return SaveRecord_SaveFile(data / (kSaves + fileName), record);
    }
    bool Saved(const std::string& fileName) const { return data.Exists(kSaves + fileName); }

    TEMP_FOLDER data;

private:
    std::string saved_;
    bool hadData_ = false;
};
