/*
 * Checks the game's own file devices: which device answers for an id, what path it composes from
 * root, current folder and name, and where a saved file lands on disk. The fixture points the
 * user's data folder and the key store at a temporary folder, drops the remembered folders and
 * then restarts the file system with MountFileDevices. That order matters, because folders looked
 * up earlier would still belong to the real user. TearDown restarts without the mount function and
 * puts the environment back.
 */
#include "common/code/shell/gamedevices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/code/shell/main.h"
#include "common/code/shell/settings.h"
#include "file/file.h"
#include "file/memorydevice.h"
#include "host/os/keystore.h"
#include "tests/support/temp_folder.h"
#include "tests/support/user_save_folder.h"

namespace {

// Narrows unit by unit, so it is exact only for ASCII text. The paths compared here, the temporary
// folder's included, have to stay within that.
std::string N(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// A fresh user: the data folder and the key store in a temporary folder, the file system
// restarted with the game's mount function.
class GameDevicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_DATA_HOME");
        // Copied into a string at once, because the setenv below may invalidate the pointer getenv
        // gave. hadData_ tells a variable that was unset from one set to an empty text, so
        // TearDown can restore either.
        if (old != nullptr) savedData_ = old, hadData_ = true;
        setenv("XDG_DATA_HOME", tmp.Path().c_str(), 1);
        Os_TestSetKeyStorePath((tmp / "keystore.txt").c_str());
        Main_ForgetFolders();
        Restart(&MountFileDevices);
    }
    void TearDown() override {
        // The devices go first, while the temporary folder still exists: tmp is a member and is
        // removed only after TearDown has run.
        Restart(nullptr);
        Main_ForgetFolders();
        Os_TestSetKeyStorePath(nullptr);
        if (hadData_) setenv("XDG_DATA_HOME", savedData_.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
    }
    static void Restart(FILE_MOUNT_FUNCTION mount) { TestFiles_RestartWithGameDefault(mount); }
    static std::string Composed(ZQCHROOTFILEDEVICE* device, const char16_t* path, bool withRoot) {
        char16_t out[CHROOT_PATH_LENGTH];
        device->ComposePath(out, CHROOT_PATH_LENGTH, path, withRoot);
        return N(out);
    }
    TEMP_FOLDER tmp;
    std::string savedData_;
    bool hadData_ = false;
};

TEST_F(GameDevicesTest, TheGameDevicesComeBeforeTheEngineOnes) {
    EXPECT_EQ(File_FindDevice(FILE_DEVICE_GAME), GameDevices_GetGameDevice());
    EXPECT_EQ(File_FindDevice(FILE_DEVICE_SAVES), GameDevices_GetSaveDevice());
    EXPECT_EQ(File_FindDevice(FILE_DEVICE_TMP), GameDevices_GetCacheDevice());
    EXPECT_EQ(File_GetDefaultDevice(), GameDevices_GetGameDevice()) << "the game folder is the default device";
    for (NAME_HASH native : {GAMEDEVICE_GAME_NATIVE, GAMEDEVICE_SAVES_NATIVE, GAMEDEVICE_CACHE_NATIVE}) {
        EXPECT_NE(File_FindDevice(native), nullptr);
    }
}

TEST_F(GameDevicesTest, TheSettingsFileLandsInTheUsersSaveFolder) {
    char16_t path[MAIN_FOLDER_LENGTH];
    Settings_GetPath(path, MAIN_FOLDER_LENGTH);
    ASSERT_EQ(Settings_Save(path), 1);
    const std::string saves = std::string("Hoopworks/HoopGame/Saves/");
    EXPECT_TRUE(tmp.Exists(saves + "Config.cfg"));
    EXPECT_EQ(N(Main_GetSavesFolder()), tmp / saves);
    EXPECT_EQ(Settings_Load(path), 1) << "and reads back from there";
}

// The separator comes from different places. The save folder's text already ends in one, so the
// name follows directly, while the cache device puts its current folder, "/" by default, between
// root and name.
TEST_F(GameDevicesTest, PathsTheDevicesBuild) {
    const std::string game = N(Main_GetGameFolder());
    ASSERT_FALSE(game.empty());
    EXPECT_NE(game.back(), '/') << "the program's folder has no trailing separator";
    EXPECT_EQ(Composed(GameDevices_GetGameDevice(), u"x.iff", true), game + "/x.iff");
    EXPECT_EQ(Composed(GameDevices_GetGameDevice(), u"/x.iff", true), game + "//x.iff")
        << "a leading slash is kept as it is";
    EXPECT_EQ(Composed(GameDevices_GetSaveDevice(), u"Config.cfg", true), N(Main_GetSavesFolder()) + "Config.cfg");
    EXPECT_EQ(Composed(GameDevices_GetCacheDevice(), u"current.tr", true), N(Main_GetCacheFolder()) + "/current.tr");
    EXPECT_EQ(Composed(GameDevices_GetCacheDevice(), u"current.tr", false), "/current.tr")
        << "without the root: the current folder and the name";
}

TEST_F(GameDevicesTest, ANarrowCurrentFolderGoesBetweenRootAndName) {
    MAIN_GAME_CHROOT_DEVICE* cache = GameDevices_GetCacheDevice();
    // Replaces the default "/" as the current folder. The backslash stays in the composed path,
    // yet the file saved below is found in Cache/data, so the separator is converted on the way to
    // the host.
    ASSERT_TRUE(cache->SetSubFolder("data\\"));
    EXPECT_EQ(Composed(cache, u"x.iff", true), N(Main_GetCacheFolder()) + "data\\x.iff");
    ASSERT_TRUE(File_SaveFile(u"TMP:x.iff", "xx", 0, 2));
    EXPECT_EQ(tmp.ReadFile("Hoopworks/HoopGame/Cache/data/x.iff"), "xx");
}

TEST_F(GameDevicesTest, ASecondDeviceWithTheSaveIdIsRefused) {
    ZQMEMORYFILEDEVICE other;
    other.SetName(FILE_DEVICE_SAVES);
    EXPECT_FALSE(File_RegisterDevice(&other));
    EXPECT_STREQ(File_GetErrorText(), "Device already registered");
    EXPECT_EQ(File_FindDevice(FILE_DEVICE_SAVES), GameDevices_GetSaveDevice());
}

TEST_F(GameDevicesTest, WithoutUserFoldersPathsStayInTheCurrentFolder) {
    unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const std::string savedHome = home != nullptr ? home : "";
    unsetenv("HOME");
    // A key store path inside folders that do not exist, so that no stored value can supply a
    // folder either.
    Os_TestSetKeyStorePath((tmp / "missing/none/keystore.txt").c_str());
    Main_ForgetFolders();
    Restart(&MountFileDevices);
    // HOME returns before the checks, so a failing one cannot leave it unset; XDG_DATA_HOME is
    // left to TearDown. With an empty root, the cache's "/" current folder would give
    // "/current.tr", hence the expected "./".
    if (home != nullptr) setenv("HOME", savedHome.c_str(), 1);
    EXPECT_EQ(Composed(GameDevices_GetSaveDevice(), u"Config.cfg", true), "Config.cfg");
    EXPECT_EQ(Composed(GameDevices_GetCacheDevice(), u"current.tr", true), "./current.tr")
        << "never the root of the file system";
}

}  // namespace
