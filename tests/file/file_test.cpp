#include "file/file.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file/chrootdevice.h"
#include "file/memorydevice.h"
#include "file/mount.h"
#include "file/savegamedevice.h"
#include "file/win32device.h"
#include "tests/support/temp_folder.h"

namespace {

std::u16string W(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}

// A fresh engine file system for each test.
struct FileSystemTest : ::testing::Test {
    void Restart(FILE_MOUNT_FUNCTION mount) {
        ZQFILE* fs = File_GetSystem();
        FileSystem_Destroy(fs);
        FileSystem_Construct(fs);
        File_SetMountFunction(mount);
        FileSystem_Init(fs);
    }
    void TearDown() override { Restart(nullptr); }
};

TEST_F(FileSystemTest, EngineDevicesAloneAndRouting) {
    Restart(nullptr);
    ZQFILEDEVICE* def = File_GetDefaultDevice();
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->GetName(), FILE_DEVICE_GAME) << "the last engine device is the default";
    EXPECT_EQ(Hash_Narrow("DEBUG:"), FILE_DEVICE_DEBUG);
    EXPECT_EQ(Hash_Wide(u"TMP:"), FILE_DEVICE_TMP);
    EXPECT_EQ(Hash_Narrow("SAVES:"), FILE_DEVICE_SAVES);

    ZQFILEDEVICE* device = nullptr;
    const char16_t* rest = nullptr;
    ASSERT_TRUE(File_ResolveDevice(u"DEBUG:x", &device, &rest));
    EXPECT_EQ(device, File_FindDevice(FILE_DEVICE_DEBUG));
    EXPECT_EQ(std::u16string(rest), u"x");
    for (const char16_t* whole : {u"Config.cfg", u":x", u"debug:x", u"NONE:x"}) {
        ASSERT_TRUE(File_ResolveDevice(whole, &device, &rest));
        EXPECT_EQ(device, def);
        EXPECT_EQ(rest, whole) << "goes whole to the default device";
    }
    const char* narrowRest = nullptr;
    ASSERT_TRUE(File_ResolveDeviceNarrow("TMP:current.tr", &device, &narrowRest));
    EXPECT_EQ(device->GetName(), FILE_DEVICE_TMP);
    EXPECT_STREQ(narrowRest, "current.tr");

    File_SetDefaultDevice(nullptr);
    EXPECT_FALSE(File_DeleteFile(u"nowhere.txt"));
    EXPECT_STREQ(File_GetErrorText(), "Invalid Device");
    EXPECT_EQ(File_GetErrorCode(), FILE_INVALID_DEVICE_CODE);
    EXPECT_EQ(File_GetDeviceErrorCode(0x1234), FILE_INVALID_DEVICE_CODE);
    EXPECT_STREQ(File_GetDeviceErrorText(0x1234), "Invalid Device");
    EXPECT_FALSE(File_SelectDefaultDevice(0x1234));
    EXPECT_TRUE(File_SelectDefaultDevice(FILE_DEVICE_DEBUG));
    EXPECT_EQ(std::u16string(File_GetDeviceLabel(FILE_DEVICE_DEBUG)), u"Invalid Device") << "native devices have no label";
}

TEST_F(FileSystemTest, Registry) {
    Restart(nullptr);
    ZQMEMORYFILEDEVICE a, b, stranger;
    a.SetName(Hash_Narrow("rostermem:"));
    b.SetName(Hash_Narrow("rostermem:"));
    EXPECT_TRUE(File_RegisterDevice(&a));
    EXPECT_FALSE(File_RegisterDevice(&a));
    EXPECT_STREQ(File_GetErrorText(), "Device already registered");
    EXPECT_FALSE(File_RegisterDevice(&b));
    ZQMEMORYFILEDEVICE otherHead;
    stranger.SetName(Hash_Narrow("other:"));
    FileDeviceList_InsertFront(&otherHead, &stranger);
    EXPECT_FALSE(File_RegisterDevice(&stranger));
    EXPECT_STREQ(File_GetErrorText(), "Device already registered with some other module");
    EXPECT_EQ(File_FindDevice(0xE230D6E6u), &a);
    EXPECT_TRUE(File_UnregisterDevice(0xE230D6E6u));
    EXPECT_FALSE(File_IsDeviceRegistered(0xE230D6E6u));
    EXPECT_FALSE(File_UnregisterDevice(0xE230D6E6u));
    EXPECT_STREQ(File_GetErrorText(), "Device not registered");
    // After start-up an engine name is taken; a game device takes it only while mounting.
    ZQMEMORYFILEDEVICE tmp;
    tmp.SetName(FILE_DEVICE_TMP);
    EXPECT_FALSE(File_RegisterDevice(&tmp));
}

// Devices over one temporary folder: the game folder through a chroot device, saves through
// the save device, the cache as "TMP:", and a memory device beside them.
struct SideBySideTest : FileSystemTest {
    TEMP_FOLDER tmp;
    alignas(4) unsigned char table[12 * 4];
    ZQMEMORYFILEDEVICE memory;
    const char roster[11] = "ROSTERIMGE";

    void SetUp() override {
        tmp.MakeFolder("game");
        tmp.MakeFolder("saves");
        tmp.MakeFolder("cache");
        static std::u16string game, saves, cache;
        game = W(tmp / "game/");
        saves = W(tmp / "saves/");
        cache = W(tmp / "cache/");
        Mount_SetFolders(game.c_str(), saves.c_str(), cache.c_str());
        Restart(&MountFileDevices);
        File_SetDefaultDevice(File_FindDevice(FILE_DEVICE_GAME));
        MEMORY_DEVICE_PARAMS params = {MEMORY_DEVICE_MAGIC, Hash_Narrow("rostermem:"), nullptr, table, sizeof(table)};
        ASSERT_TRUE(memory.Init(&params));
        ASSERT_TRUE(MemoryDevice_AddFile(&memory, roster, Hash_Wide(u"roster.iff"), 10));
        ASSERT_TRUE(File_RegisterDevice(&memory));
    }
    void TearDown() override {
        File_UnregisterDevice(memory.GetName());
        SaveGameDevice_CloseSave(Mount_GetSaveDevice());
        Mount_SetFolders(nullptr, nullptr, nullptr);
        FileSystemTest::TearDown();
    }
    std::vector<std::u16string> Search(const char16_t* pattern) {
        std::vector<std::u16string> names;
        FILE_INFO info;
        FileInfo_Clear(&info);
        if (!File_GetFirstFileInfo(&info, pattern)) return names;
        do {
            names.push_back(std::u16string(info.name) + (FileInfo_GetType(&info) == FILE_TYPE_FOLDER ? u"/" : u""));
        } while (FileInfo_FindNext(&info));
        return names;
    }
};

TEST_F(SideBySideTest, MountedDevicesAreFoundInOrder) {
    EXPECT_EQ(File_FindDevice(FILE_DEVICE_GAME), Mount_GetGameDevice()) << "the game's device before the engine's";
    EXPECT_EQ(File_FindDevice(FILE_DEVICE_TMP), Mount_GetCacheDevice());
    EXPECT_EQ(File_FindDevice(FILE_DEVICE_SAVES), Mount_GetSaveDevice());
    EXPECT_NE(File_FindDevice(FILE_DEVICE_DEBUG), nullptr);
    EXPECT_EQ(std::u16string(File_GetDeviceLabel(FILE_DEVICE_SAVES)), u"") << "no save selected, no label";
}

TEST_F(SideBySideTest, FilesThroughHandlesOnEveryDevice) {
    ZQFILEHANDLE h;
    FileHandle_Init(&h);
    // Game folder, by default device.
    ASSERT_TRUE(File_CreateForWrite(&h, u"data/level.bin"));
    EXPECT_EQ(h.device->GetName(), 0xCB3B8D3Cu) << "the handle belongs to the inner native device";
    ASSERT_TRUE(FileHandle_Write(&h, "level", 0, 5));
    ASSERT_TRUE(FileHandle_Close(&h));
    EXPECT_EQ(tmp.ReadFile("game/data/level.bin"), "level");
    char buf[16] = {};
    ASSERT_TRUE(File_LoadFile(u"data/level.bin", buf, 0, 5));
    EXPECT_EQ(std::string(buf, 5), "level");

    // Cache folder.
    ASSERT_TRUE(File_SaveFile(u"TMP:current.tr", "tr", 0, 2));
    EXPECT_EQ(tmp.ReadFile("cache/current.tr"), "tr");

    // Saves: absent until a save is selected.
    EXPECT_FALSE(File_CreateForWriteNarrow(&h, "SAVES:Config.cfg"));
    EXPECT_STREQ(h.errorText, "Device not present");
    EXPECT_STREQ(File_GetErrorText(), "Device not present");
    ZQSAVEGAMEDEVICE* saves = Mount_GetSaveDevice();
    ASSERT_TRUE(SaveGameDevice_CreateSave(saves, 0, u"slot0.sav"));
    EXPECT_EQ(std::u16string(File_GetDeviceLabel(FILE_DEVICE_SAVES)), u"SAVES");
    ASSERT_TRUE(File_CreateForWriteNarrow(&h, "SAVES:slot0.sav"));
    ASSERT_TRUE(FileHandle_Write(&h, "save", 0, 4));
    ASSERT_TRUE(FileHandle_Close(&h));
    EXPECT_EQ(tmp.ReadFile("saves/slot0.sav"), "save");
    EXPECT_FALSE(SaveGameDevice_CreateSave(saves, 1, u"slot0.sav")) << "creating an existing save fails";
    SaveGameDevice_CloseSave(saves);
    ASSERT_TRUE(SaveGameDevice_OpenSave(saves, 0, u"slot0.sav"));
    ASSERT_TRUE(File_LoadFile(u"SAVES:slot0.sav", buf, 0, 4));
    EXPECT_EQ(std::string(buf, 4), "save");

    // Memory.
    ASSERT_TRUE(File_OpenForRead(&h, u"rostermem:roster.iff"));
    ASSERT_TRUE(FileHandle_Read(&h, buf, 0, 10));
    EXPECT_EQ(std::string(buf, 10), "ROSTERIMGE");
    EXPECT_FALSE(FileHandle_Read(&h, buf, 5, 6)) << "past the memory file's end";
    ASSERT_TRUE(FileHandle_Close(&h));
}

TEST_F(SideBySideTest, RenameAcrossDevicesFails) {
    ASSERT_TRUE(File_SaveFile(u"TMP:a", "A", 0, 1));
    EXPECT_FALSE(File_Rename(u"TMP:a", u"rostermem:b"));
    EXPECT_STREQ(File_GetErrorText(), "Rename cannot operate across devices");
    EXPECT_FALSE(File_RenameNarrow("TMP:a", "x"));
    EXPECT_STREQ(File_GetErrorText(), "Rename cannot operate across devices");
    EXPECT_EQ(tmp.ReadFile("cache/a"), "A") << "both devices untouched";
    ASSERT_TRUE(File_Rename(u"TMP:a", u"TMP:b"));
    EXPECT_EQ(tmp.ReadFile("cache/b"), "A");
    EXPECT_FALSE(tmp.Exists("cache/a"));
}

TEST_F(SideBySideTest, FoldersAndSearches) {
    ASSERT_TRUE(File_CreateFolder(u"TMP:tree/a/b"));
    ASSERT_TRUE(File_SaveFile(u"TMP:tree/top.txt", "1", 0, 1));
    ASSERT_TRUE(File_SaveFile(u"TMP:tree/a/mid.txt", "2", 0, 1));
    ASSERT_TRUE(File_SaveFile(u"TMP:tree/a/b/low.dat", "3", 0, 1));
    EXPECT_EQ(Search(u"TMP:tree/*"), (std::vector<std::u16string>{u"a/", u"top.txt"}));
    EXPECT_EQ(Search(u"TMP:tree/a/*.txt"), (std::vector<std::u16string>{u"mid.txt"}));
    FILE_INFO info;
    FileInfo_Clear(&info);
    ASSERT_TRUE(File_GetFirstFileInfo(&info, u"TMP:tree/*"));
    EXPECT_NE(info.pattern, nullptr);
    EXPECT_EQ(std::u16string(info.pattern), u"tree/*") << "the record keeps a pattern that is still alive";
    FileInfo_EndFind(&info);
    ASSERT_TRUE(File_DeleteFolder(u"TMP:tree"));
    EXPECT_FALSE(tmp.Exists("cache/tree"));
    EXPECT_TRUE(tmp.Exists("cache"));
    EXPECT_EQ(Search(u"rostermem:*").size(), 1u);
}

TEST_F(SideBySideTest, SaveListing) {
    ZQSAVEGAMEDEVICE* saves = Mount_GetSaveDevice();
    tmp.WriteFile("saves/a.sav", "aa");
    tmp.WriteFile("saves/b.sav", "bbb");
    tmp.WriteFile("saves/noext", "c");
    tmp.MakeFolder("saves/folder");
    FILE_INFO records[4];
    EXPECT_EQ(SaveGameDevice_ListSaves(saves, 0, records, false), 0);
    ASSERT_EQ(SaveGameDevice_ListSaves(saves, 4, records, false), 3);
    EXPECT_EQ(std::u16string(records[0].name), u"a.sav");
    EXPECT_EQ(records[1].size, 3u);
    EXPECT_EQ(std::u16string(records[2].name), u"noext");
    ASSERT_EQ(SaveGameDevice_ListSaves(saves, 2, records, true), 2);
    EXPECT_EQ(records[1].searchDevice, saves);
    EXPECT_FALSE(SaveGameDevice_OpenSave(saves, 3, u"folder")) << "a folder is no save";
    EXPECT_TRUE(SaveGameDevice_DeleteSave(saves, u"noext"));
    EXPECT_FALSE(tmp.Exists("saves/noext"));
}

TEST_F(SideBySideTest, TooLongPathsAreRefused) {
    std::u16string longName(2000, u'n');
    std::u16string path = u"TMP:" + longName;
    EXPECT_FALSE(File_SaveFile(path.c_str(), "x", 0, 1));
    EXPECT_STREQ(File_GetErrorText(), "FileSpec is too long");
    std::u16string native(240, u'n');
    path = u"TMP:" + native;
    EXPECT_FALSE(File_SaveFile(path.c_str(), "x", 0, 1));
    EXPECT_STREQ(File_GetErrorText(), "FileSpec is too long") << "the native path limit";
    EXPECT_FALSE(tmp.Exists("cache/n"));
}

}  // namespace
