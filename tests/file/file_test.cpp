/*
 * Exercises the engine's file system through its File_ functions: how the prefix of a path picks a
 * device, how devices are registered and looked up, and which error text a failure leaves behind.
 * There is one global file system, so the fixtures tear it down and rebuild it around each test,
 * optionally with a mount function that registers devices of its own. One group of tests runs on
 * the engine's devices alone, a second on native, chroot, save-game and memory devices over a
 * temporary folder. The last test sends a table of operations to a recording device and compares
 * the path it received and the error it left.
 */
#include "file/file.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file/chrootdevice.h"
#include "file/memorydevice.h"
#include "file/savegamedevice.h"
#include "file/win32device.h"
#include "host/os/files.h"
#include "tests/support/temp_folder.h"

namespace {

// Widens one char at a time without decoding, so only ASCII text comes through intact. The
// temporary folder's path goes through here and has to be plain ASCII.
std::u16string W(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}

// A fresh engine file system for each test.
struct FileSystemTest : ::testing::Test {
    // Rebuilds the global object in place. The mount function is set after Construct and before
    // Init, so the fresh object holds it by the time start-up runs. Null mounts nothing and leaves
    // the engine's devices alone.
    void Restart(FILE_MOUNT_FUNCTION mount) {
        ZQFILE* fs = File_GetSystem();
        FileSystem_Destroy(fs);
        FileSystem_Construct(fs);
        File_SetMountFunction(mount);
        FileSystem_Init(fs);
    }
    // The restart without a mount function drops this test's registrations before the next test
    // starts.
    void TearDown() override { Restart(nullptr); }
};

TEST_F(FileSystemTest, EngineDevicesAloneAndRouting) {
    Restart(nullptr);
    ZQFILEDEVICE* def = File_GetDefaultDevice();
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->GetName(), FILE_DEVICE_GAME) << "the last engine device is the default";
    // A device name is the hash of the prefix with its colon included. The narrow and the wide
    // hash have to agree, because paths in either width look up the same device.
    EXPECT_EQ(Hash_Narrow("DEBUG:"), FILE_DEVICE_DEBUG);
    EXPECT_EQ(Hash_Wide(u"TMP:"), FILE_DEVICE_TMP);
    EXPECT_EQ(Hash_Narrow("SAVES:"), FILE_DEVICE_SAVES);

    ZQFILEDEVICE* device = nullptr;
    const char16_t* rest = nullptr;
    // The prefix is cut off together with its colon, so "DEBUG:x" leaves "x" for the device.
    ASSERT_TRUE(File_ResolveDevice(u"DEBUG:x", &device, &rest));
    EXPECT_EQ(device, File_FindDevice(FILE_DEVICE_DEBUG));
    EXPECT_EQ(std::u16string(rest), u"x");
    // These are a path without a colon, an empty prefix, a prefix in the wrong case and a name
    // nobody registered. The comparison of rest with whole is one of pointers: the caller's own
    // string is handed on, not a copy of it.
    for (const char16_t* whole : {u"Config.cfg", u":x", u"debug:x", u"NONE:x"}) {
        ASSERT_TRUE(File_ResolveDevice(whole, &device, &rest));
        EXPECT_EQ(device, def);
        EXPECT_EQ(rest, whole) << "goes whole to the default device";
    }
    const char* narrowRest = nullptr;
    ASSERT_TRUE(File_ResolveDeviceNarrow("TMP:current.tr", &device, &narrowRest));
    EXPECT_EQ(device->GetName(), FILE_DEVICE_TMP);
    EXPECT_STREQ(narrowRest, "current.tr");

    // Without a default device an unprefixed path has nowhere to go. The call fails with the same
    // text and code that a query for the unknown name 0x1234 gives.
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

TEST_F(FileSystemTest, ADestroyedDefaultDeviceIsNoLongerTheDefault) {
    Restart(nullptr);
    {
        // The device goes out of scope while it is both registered and the default. Its
        // destruction alone has to take it out of the list and clear the default, since no
        // unregister call is made here.
        ZQMEMORYFILEDEVICE scoped;
        scoped.SetName(Hash_Narrow("scoped:"));
        ASSERT_TRUE(File_RegisterDevice(&scoped));
        File_SetDefaultDevice(&scoped);
    }
    EXPECT_EQ(File_GetDefaultDevice(), nullptr);
    EXPECT_FALSE(File_IsDeviceRegistered(Hash_Narrow("scoped:")));
    EXPECT_FALSE(File_DeleteFile(u"any.txt"));
    EXPECT_STREQ(File_GetErrorText(), "Invalid Device") << "no call follows a device that is gone";
    ZQFILEDEVICE* game = File_FindDevice(FILE_DEVICE_GAME);
    // The default is null at this point, so a real one is set first. Otherwise the check after the
    // next block could not tell a kept default from one that had been wrongly cleared.
    File_SetDefaultDevice(game);
    {
        ZQMEMORYFILEDEVICE bystander;
    }
    EXPECT_EQ(File_GetDefaultDevice(), game) << "another device going away changes nothing";
}

TEST_F(FileSystemTest, Registry) {
    Restart(nullptr);
    // The three devices stand for three cases: a is registered normally, b carries the same name
    // as a, and stranger is already linked into a list that is not the engine's.
    ZQMEMORYFILEDEVICE a, b, stranger;
    a.SetName(Hash_Narrow("rostermem:"));
    b.SetName(Hash_Narrow("rostermem:"));
    EXPECT_TRUE(File_RegisterDevice(&a));
    EXPECT_FALSE(File_RegisterDevice(&a));
    EXPECT_STREQ(File_GetErrorText(), "Device already registered");
    // b itself is in no list. It is turned down because its name is taken.
    EXPECT_FALSE(File_RegisterDevice(&b));
    ZQMEMORYFILEDEVICE otherHead;
    stranger.SetName(Hash_Narrow("other:"));
    // Linking stranger behind a separate head makes it belong to another list while its name is
    // still unknown to the engine. That gives a different error text from registering the same
    // device twice.
    FileDeviceList_InsertFront(&otherHead, &stranger);
    EXPECT_FALSE(File_RegisterDevice(&stranger));
    EXPECT_STREQ(File_GetErrorText(), "Device already registered with some other module");
    // The literal is the hash of "rostermem:", the name given to a, so this also pins the value
    // the hash function must produce.
    EXPECT_EQ(File_FindDevice(0xE230D6E6u), &a);
    EXPECT_TRUE(File_UnregisterDevice(0xE230D6E6u));
    EXPECT_FALSE(File_IsDeviceRegistered(0xE230D6E6u));
    // The first call removed the name, so a second one fails and reports it instead of passing
    // quietly.
    EXPECT_FALSE(File_UnregisterDevice(0xE230D6E6u));
    EXPECT_STREQ(File_GetErrorText(), "Device not registered");
    // After start-up an engine name is taken; a game device takes it only while mounting.
    ZQMEMORYFILEDEVICE tmp;
    tmp.SetName(FILE_DEVICE_TMP);
    EXPECT_FALSE(File_RegisterDevice(&tmp));
}

// A game's mount function in small: chroot and save-game devices over native devices of their
// own, rooted at the folders the fixture sets.
struct SIDE_BY_SIDE_DEVICES {
    // MountSideBySide passes pointers into these strings to the devices, so they must hold the
    // folders before the file system is restarted.
    std::u16string game, saves, cache;
    ZQWIN32FILEDEVICE natives[3];
    ZQCHROOTFILEDEVICE gameDevice;
    ZQSAVEGAMEDEVICE saveDevice;
    ZQCHROOTFILEDEVICE cacheDevice;
};

// A mount function takes no arguments, so the fixture and MountSideBySide share their state
// through this one instance. It is built on the first call and reused by every later test, which
// is why mounting has to cope with devices that have been used before.
SIDE_BY_SIDE_DEVICES& SideBySide() {
    static SIDE_BY_SIDE_DEVICES devices;
    return devices;
}

void MountSideBySide() {
    SIDE_BY_SIDE_DEVICES& d = SideBySide();
    // Names for the inner native devices, in the order game, saves, cache. The same index picks
    // the native device that each outer device is built on.
    const NAME_HASH ids[3] = {0xCB3B8D3Cu, 0x3C46F3AFu, 0x4C17701Du};
    for (int i = 0; i < 3; ++i) {
        WIN32_DEVICE_PARAMS params = {WIN32_DEVICE_MAGIC, ids[i], nullptr, ""};
        d.natives[i].Init(&params);
        // The device may still be linked, and registering a linked device fails, as the Registry
        // test shows. Unlinking first lets the same static object be mounted again and again.
        File_UnlinkDevice(&d.natives[i]);
        File_RegisterDevice(&d.natives[i]);
    }
    CHROOT_DEVICE_PARAMS gameParams = {CHROOT_DEVICE_MAGIC, &d.natives[0], d.game.c_str()};
    d.gameDevice.Init(&gameParams);
    // The outer device takes the engine's own name. Registration accepts that only while mounting,
    // and a lookup then finds this device before the engine's.
    d.gameDevice.SetName(FILE_DEVICE_GAME);
    // The save device outlives each test, so a save left selected is closed before the device is
    // set up again.
    SaveGameDevice_CloseSave(&d.saveDevice);
    SAVEGAME_DEVICE_PARAMS saveParams = {CHROOT_DEVICE_MAGIC, &d.natives[1], d.saves.c_str(), SAVEGAME_DEVICE_MAGIC,
                                         u"SAVES"};
    d.saveDevice.Init(&saveParams);
    d.saveDevice.SetName(FILE_DEVICE_SAVES);
    d.saveDevice.SetSubFolder(u"");
    CHROOT_DEVICE_PARAMS cacheParams = {CHROOT_DEVICE_MAGIC, &d.natives[2], d.cache.c_str()};
    d.cacheDevice.Init(&cacheParams);
    d.cacheDevice.SetName(FILE_DEVICE_TMP);
    // The outer devices follow the same unlink-then-register rule as the native ones.
    for (ZQFILEDEVICE* device : {static_cast<ZQFILEDEVICE*>(&d.gameDevice), static_cast<ZQFILEDEVICE*>(&d.saveDevice),
                                 static_cast<ZQFILEDEVICE*>(&d.cacheDevice)}) {
        File_UnlinkDevice(device);
        File_RegisterDevice(device);
    }
}

// Devices over one temporary folder: the game folder through a chroot device, saves through
// the save device, the cache as "TMP:", and a memory device beside them.
struct SideBySideTest : FileSystemTest {
    TEMP_FOLDER tmp;
    // Working storage for the memory device, handed over with its size in SetUp. It is a fixture
    // member so that it lives as long as the device that uses it.
    alignas(4) unsigned char table[12 * 4];
    ZQMEMORYFILEDEVICE memory;
    // The array has 11 elements because of the terminating zero, but the file is added with size
    // 10, so the terminator is not part of its content.
    const char roster[11] = "ROSTERIMGE";

    void SetUp() override {
        tmp.MakeFolder("game");
        tmp.MakeFolder("saves");
        tmp.MakeFolder("cache");
        // The folder strings are filled before Restart because mounting reads them. Set later,
        // they would leave the devices rooted at the previous test's folders.
        SideBySide().game = W(tmp / "game/");
        SideBySide().saves = W(tmp / "saves/");
        SideBySide().cache = W(tmp / "cache/");
        Restart(&MountSideBySide);
        // The engine has a game device of the same name. The lookup returns the mounted one, so
        // unprefixed paths land in the temporary game folder.
        File_SetDefaultDevice(File_FindDevice(FILE_DEVICE_GAME));
        MEMORY_DEVICE_PARAMS params = {MEMORY_DEVICE_MAGIC, Hash_Narrow("rostermem:"), nullptr, table, sizeof(table)};
        ASSERT_TRUE(memory.Init(&params));
        ASSERT_TRUE(MemoryDevice_AddFile(&memory, roster, Hash_Wide(u"roster.iff"), 10));
        ASSERT_TRUE(File_RegisterDevice(&memory));
    }
    void TearDown() override {
        // The memory device belongs to the fixture, so it leaves the registry while it still
        // exists. The base class restarts the file system last, once the save is closed too.
        File_UnregisterDevice(memory.GetName());
        SaveGameDevice_CloseSave(&SideBySide().saveDevice);
        FileSystemTest::TearDown();
    }
    // Collects the names a pattern matches, with "/" added to folders so that one comparison
    // checks name and type. No match gives an empty vector. The record keeps a pointer to the
    // pattern, so the caller's string must last for the whole walk.
    std::vector<std::u16string> Search(const char16_t* pattern) {
        std::vector<std::u16string> names;
        FILE_INFO info;
        FileInfo_Clear(&info);
        if (!File_GetFirstFileInfo(&info, pattern)) return names;
        // The first call already filled the record, so its entry is taken before asking for the
        // next one.
        do {
            names.push_back(std::u16string(info.name) + (FileInfo_GetType(&info) == FILE_TYPE_FOLDER ? u"/" : u""));
        } while (FileInfo_FindNext(&info));
        return names;
    }
};

TEST_F(SideBySideTest, MountedDevicesAreFoundInOrder) {
    EXPECT_EQ(File_FindDevice(FILE_DEVICE_GAME), &SideBySide().gameDevice) << "the game's device before the engine's";
    EXPECT_EQ(File_FindDevice(FILE_DEVICE_TMP), &SideBySide().cacheDevice);
    EXPECT_EQ(File_FindDevice(FILE_DEVICE_SAVES), &SideBySide().saveDevice);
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
    // The path has no prefix, so this reads back through the default device what the handle wrote.
    ASSERT_TRUE(File_LoadFile(u"data/level.bin", buf, 0, 5));
    EXPECT_EQ(std::string(buf, 5), "level");

    // Cache folder.
    ASSERT_TRUE(File_SaveFile(u"TMP:current.tr", "tr", 0, 2));
    EXPECT_EQ(tmp.ReadFile("cache/current.tr"), "tr");

    // Saves: absent until a save is selected.
    EXPECT_FALSE(File_CreateForWriteNarrow(&h, "SAVES:Config.cfg"));
    EXPECT_STREQ(h.errorText, "Device not present");
    EXPECT_STREQ(File_GetErrorText(), "Device not present");
    ZQSAVEGAMEDEVICE* saves = &SideBySide().saveDevice;
    // Creating a save also selects it: from here the device has its label and accepts files.
    ASSERT_TRUE(SaveGameDevice_CreateSave(saves, 0, u"slot0.sav"));
    EXPECT_EQ(std::u16string(File_GetDeviceLabel(FILE_DEVICE_SAVES)), u"SAVES");
    ASSERT_TRUE(File_CreateForWriteNarrow(&h, "SAVES:slot0.sav"));
    ASSERT_TRUE(FileHandle_Write(&h, "save", 0, 4));
    ASSERT_TRUE(FileHandle_Close(&h));
    EXPECT_EQ(tmp.ReadFile("saves/slot0.sav"), "save");
    // slot0.sav now exists in the folder, so the second creation fails even though another number
    // is passed.
    EXPECT_FALSE(SaveGameDevice_CreateSave(saves, 1, u"slot0.sav")) << "creating an existing save fails";
    SaveGameDevice_CloseSave(saves);
    // Closing dropped the selection. Opening the existing save selects it again, and its content
    // is still there.
    ASSERT_TRUE(SaveGameDevice_OpenSave(saves, 0, u"slot0.sav"));
    ASSERT_TRUE(File_LoadFile(u"SAVES:slot0.sav", buf, 0, 4));
    EXPECT_EQ(std::string(buf, 4), "save");

    // Memory.
    ASSERT_TRUE(File_OpenForRead(&h, u"rostermem:roster.iff"));
    ASSERT_TRUE(FileHandle_Read(&h, buf, 0, 10));
    EXPECT_EQ(std::string(buf, 10), "ROSTERIMGE");
    // Offset 5 plus 6 bytes ends at 11, one past the 10-byte file, so the read fails instead of
    // returning the 5 bytes that remain.
    EXPECT_FALSE(FileHandle_Read(&h, buf, 5, 6)) << "past the memory file's end";
    ASSERT_TRUE(FileHandle_Close(&h));
}

TEST_F(SideBySideTest, RenameAcrossDevicesFails) {
    ASSERT_TRUE(File_SaveFile(u"TMP:a", "A", 0, 1));
    EXPECT_FALSE(File_Rename(u"TMP:a", u"rostermem:b"));
    EXPECT_STREQ(File_GetErrorText(), "Rename cannot operate across devices");
    // "x" has no prefix and goes to the default device, which is the game folder. This is
    // therefore a rename across devices too, although no second device is named.
    EXPECT_FALSE(File_RenameNarrow("TMP:a", "x"));
    EXPECT_STREQ(File_GetErrorText(), "Rename cannot operate across devices");
    EXPECT_EQ(tmp.ReadFile("cache/a"), "A") << "both devices untouched";
    ASSERT_TRUE(File_Rename(u"TMP:a", u"TMP:b"));
    EXPECT_EQ(tmp.ReadFile("cache/b"), "A");
    EXPECT_FALSE(tmp.Exists("cache/a"));
}

TEST_F(SideBySideTest, FoldersAndSearches) {
    // One call creates tree and tree/a on the way to tree/a/b.
    ASSERT_TRUE(File_CreateFolder(u"TMP:tree/a/b"));
    ASSERT_TRUE(File_SaveFile(u"TMP:tree/top.txt", "1", 0, 1));
    ASSERT_TRUE(File_SaveFile(u"TMP:tree/a/mid.txt", "2", 0, 1));
    ASSERT_TRUE(File_SaveFile(u"TMP:tree/a/b/low.dat", "3", 0, 1));
    // A search covers one folder level, so mid.txt and low.dat do not appear. The exact comparison
    // also fixes the order and rules out "." and ".." entries.
    EXPECT_EQ(Search(u"TMP:tree/*"), (std::vector<std::u16string>{u"a/", u"top.txt"}));
    EXPECT_EQ(Search(u"TMP:tree/a/*.txt"), (std::vector<std::u16string>{u"mid.txt"}));
    FILE_INFO info;
    FileInfo_Clear(&info);
    ASSERT_TRUE(File_GetFirstFileInfo(&info, u"TMP:tree/*"));
    // The pattern in the record is the part after "TMP:", since the device only sees the rest of
    // the path.
    EXPECT_NE(info.pattern, nullptr);
    EXPECT_EQ(std::u16string(info.pattern), u"tree/*") << "the record keeps a pattern that is still alive";
    // Only the first entry was read, so the search is ended by hand before its folder is deleted.
    FileInfo_EndFind(&info);
    // The folder still holds files and subfolders; deleting it takes the whole tree but leaves the
    // device's root in place.
    ASSERT_TRUE(File_DeleteFolder(u"TMP:tree"));
    EXPECT_FALSE(tmp.Exists("cache/tree"));
    EXPECT_TRUE(tmp.Exists("cache"));
    EXPECT_EQ(Search(u"rostermem:*").size(), 1u);
}

TEST_F(SideBySideTest, SaveListing) {
    ZQSAVEGAMEDEVICE* saves = &SideBySide().saveDevice;
    tmp.WriteFile("saves/a.sav", "aa");
    tmp.WriteFile("saves/b.sav", "bbb");
    tmp.WriteFile("saves/noext", "c");
    tmp.MakeFolder("saves/folder");
    FILE_INFO records[4];
    // The second argument is the room in the array. With 0 nothing is written and the count is 0.
    EXPECT_EQ(SaveGameDevice_ListSaves(saves, 0, records, false), 0);
    // Four entries lie in the folder, but the subfolder is left out, which gives 3. The name
    // without an extension counts as a save.
    ASSERT_EQ(SaveGameDevice_ListSaves(saves, 4, records, false), 3);
    EXPECT_EQ(std::u16string(records[0].name), u"a.sav");
    EXPECT_EQ(records[1].size, 3u);
    EXPECT_EQ(std::u16string(records[2].name), u"noext");
    // With room for 2 the listing stops there, although three saves exist.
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
    // This name is far shorter than the 2000 characters above, yet it is refused with the same
    // text. The error alone does not tell which of the two limits was reached.
    EXPECT_FALSE(File_SaveFile(path.c_str(), "x", 0, 1));
    EXPECT_STREQ(File_GetErrorText(), "FileSpec is too long") << "the native path limit";
    EXPECT_FALSE(tmp.Exists("cache/n"));
}

TEST_F(SideBySideTest, CreateForWriteTruncatesAndMakesParents) {
    tmp.WriteFile("cache/t.bin", "0123456789");
    ZQFILEHANDLE h;
    FileHandle_Init(&h);
    ASSERT_TRUE(File_CreateForWrite(&h, u"TMP:t.bin"));
    EXPECT_EQ(h.mode, FILE_MODE_WRITE);
    // The ten old bytes are dropped when the file is created, not when it is closed. Writing "abc"
    // must leave exactly three bytes and no tail of "3456789".
    EXPECT_EQ(h.size, 0u) << "the old content is gone once created";
    ASSERT_TRUE(FileHandle_Write(&h, "abc", 0, 3));
    ASSERT_TRUE(FileHandle_Close(&h));
    EXPECT_EQ(tmp.ReadFile("cache/t.bin"), "abc");

    // The device is given by name, so the path carries no prefix. Neither new nor new/deep exists
    // beforehand.
    ASSERT_TRUE(File_CreateForWriteOnDeviceNarrow(&h, FILE_DEVICE_TMP, "new/deep/t.bin"));
    ASSERT_TRUE(FileHandle_Close(&h));
    EXPECT_EQ(tmp.ReadFile("cache/new/deep/t.bin"), "") << "the folders on the way are created";

    // The game folder's device refuses a file where a folder stands; the text is the device's.
    tmp.MakeFolder("game/taken");
    EXPECT_FALSE(File_CreateForWriteNarrow(&h, "taken"));
    // A failed creation leaves the handle closed, so there is nothing to close afterwards. The
    // interface, the device and the handle all carry the same text.
    EXPECT_EQ(h.mode, FILE_MODE_CLOSED);
    EXPECT_STREQ(File_GetErrorText(),
                 "ZQWIN32FILEDEVICE::CreateForWrite failed, see ZQFILEHANDLE::GetDeviceDataExtendedErrorCode()");
    EXPECT_STREQ(File_GetErrorText(), File_GetDeviceErrorText(FILE_DEVICE_GAME));
    EXPECT_STREQ(h.errorText, File_GetErrorText());
}

TEST_F(SideBySideTest, DeleteFileOnADevice) {
    tmp.WriteFile("cache/a.txt", "a");
    tmp.WriteFile("cache/b.txt", "b");
    tmp.WriteFile("game/a.txt", "game");
    // a.txt exists on both devices, so a delete that ignored the device name and used the default
    // would remove the wrong file.
    ASSERT_TRUE(File_DeleteFileOnDevice(u"a.txt", FILE_DEVICE_TMP));
    EXPECT_FALSE(tmp.Exists("cache/a.txt"));
    EXPECT_TRUE(tmp.Exists("game/a.txt")) << "only the named device's file goes";
    ASSERT_TRUE(File_DeleteFileNarrow("TMP:b.txt"));
    EXPECT_FALSE(tmp.Exists("cache/b.txt"));
    ASSERT_TRUE(File_DeleteFileOnDeviceNarrow("a.txt", FILE_DEVICE_GAME));
    EXPECT_FALSE(tmp.Exists("game/a.txt"));

    // This file was deleted above, so the second attempt has to fail.
    EXPECT_FALSE(File_DeleteFile(u"TMP:a.txt"));
    EXPECT_STREQ(File_GetErrorText(),
                 "ZQWIN32FILEDEVICE::DeleteFile failed, see ZQKERNELFILEDEVICE.GetExtendedErrorCode()");
    EXPECT_EQ(File_GetErrorCode(), File_GetDeviceErrorCode(FILE_DEVICE_TMP));
    // The text is only the device's general message. The reason comes from the extended code,
    // which passes the operating system's error out through the outer device.
    EXPECT_EQ(File_FindDevice(FILE_DEVICE_TMP)->GetExtendedErrorCode(), int32_t(OS_FILE_ERROR_FILE_NOT_FOUND));
}

TEST_F(SideBySideTest, FileInfoOfFilesAndFolders) {
    tmp.WriteFile("cache/info.bin", "12345");
    tmp.MakeFolder("cache/sub");
    FILE_INFO info;
    FileInfo_Clear(&info);
    ASSERT_TRUE(File_GetFileInfo(&info, u"TMP:info.bin"));
    EXPECT_EQ(std::u16string(info.name), u"info.bin");
    EXPECT_EQ(info.size, 5u);
    // size is the content's length, while sizeOnDevice is that length rounded up to whole blocks
    // of the device.
    EXPECT_EQ(info.sizeOnDevice, File_RoundUpToBlockSize(FILE_DEVICE_TMP, 5));
    EXPECT_EQ(FileInfo_GetType(&info), FILE_TYPE_FILE);
    // A single query leaves no search open in the record, so the caller needs no FileInfo_EndFind
    // after it.
    EXPECT_EQ(info.searchDevice, nullptr) << "the search is ended";
    EXPECT_EQ(info.pattern, nullptr);
    EXPECT_EQ(info.searchData, nullptr);

    FileInfo_Clear(&info);
    ASSERT_TRUE(File_GetFileInfoOnDeviceNarrow(&info, FILE_DEVICE_TMP, "sub"));
    EXPECT_EQ(std::u16string(info.name), u"sub");
    EXPECT_EQ(FileInfo_GetType(&info), FILE_TYPE_FOLDER);
    EXPECT_EQ(info.searchDevice, nullptr);

    FileInfo_Clear(&info);
    EXPECT_FALSE(File_GetFileInfoNarrow(&info, "TMP:missing.bin"));
    EXPECT_STREQ(File_GetErrorText(),
                 "ZQWIN32FILEDEVICE::GetFileInfo failed, see ZQKERNELFILEDEVICE.GetExtendedErrorCode()");
    EXPECT_STREQ(File_GetErrorText(), File_GetDeviceErrorText(FILE_DEVICE_TMP));
    // A failed query leaves no search open either.
    EXPECT_EQ(info.searchDevice, nullptr);
}

// A device named "REC:" that keeps the last path its operations received, and refuses every
// operation with its own text when told to.
class RECORDING_DEVICE : public ZQFILEDEVICE {
public:
    using ZQFILEDEVICE::DeviceOpenForRead;
    using ZQFILEDEVICE::DeviceOpenForWrite;
    using ZQFILEDEVICE::DeviceOpenForAppend;
    using ZQFILEDEVICE::DeviceCreateForWrite;
    using ZQFILEDEVICE::DeviceDeleteFile;
    using ZQFILEDEVICE::DeviceCreateFolder;
    using ZQFILEDEVICE::DeviceDeleteFolder;
    using ZQFILEDEVICE::DeviceRename;
    using ZQFILEDEVICE::DeviceSetFileTime;
    using ZQFILEDEVICE::DeviceSetFileAttribute1;
    using ZQFILEDEVICE::DeviceSetFileAttribute2;
    using ZQFILEDEVICE::DeviceSetFileAttribute3;
    using ZQFILEDEVICE::SetCurrentFolder;
    using ZQFILEDEVICE::ValidatePathName;
    using ZQFILEDEVICE::ValidateFileName;
    using ZQFILEDEVICE::GetFullPath;
    using ZQFILEDEVICE::GetFirstFileInfo;

    // Take gives this text to the device and Open gives it to the handle, so the test can tell the
    // device's own refusal from errors raised by the interface.
    static constexpr const char* kRefused = "REC refused the operation";
    bool refuse = false;
    std::u16string received;

    RECORDING_DEVICE() { SetName(Hash_Narrow("REC:")); }

    // The four handle operations share Open and differ only in the mode they leave in the handle.
    // Creating a file yields the same mode as opening it for writing.
    bool DeviceOpenForRead(ZQFILEHANDLE* h, const char16_t* p) override { return Open(h, p, FILE_MODE_READ); }
    bool DeviceOpenForWrite(ZQFILEHANDLE* h, const char16_t* p) override { return Open(h, p, FILE_MODE_WRITE); }
    bool DeviceOpenForAppend(ZQFILEHANDLE* h, const char16_t* p) override { return Open(h, p, FILE_MODE_APPEND); }
    bool DeviceCreateForWrite(ZQFILEHANDLE* h, const char16_t* p) override { return Open(h, p, FILE_MODE_WRITE); }
    bool DeviceDeleteFile(const char16_t* p) override { return Take(p); }
    bool DeviceCreateFolder(const char16_t* p) override { return Take(p); }
    bool DeviceDeleteFolder(const char16_t* p) override { return Take(p); }
    // Only the source path is kept; the target is ignored, so the table's rename row checks the
    // routing of its first path.
    bool DeviceRename(const char16_t* from, const char16_t*) override { return Take(from); }
    bool DeviceSetFileTime(const char16_t* p, TIME_MS) override { return Take(p); }
    bool DeviceSetFileAttribute1(const char16_t* p, uint32_t) override { return Take(p); }
    bool DeviceSetFileAttribute2(const char16_t* p, uint32_t) override { return Take(p); }
    bool DeviceSetFileAttribute3(const char16_t* p, uint32_t) override { return Take(p); }
    bool SetCurrentFolder(const char16_t* p) override { return Take(p); }
    bool ValidatePathName(const char16_t* p) override { return Take(p); }
    bool ValidateFileName(const char16_t* p) override { return Take(p); }
    // The path is recorded before the base class fills the buffer, and a refusal stops before the
    // buffer is touched.
    bool GetFullPath(const char16_t* p, char16_t* buffer, uint32_t count) override {
        return Take(p) && ZQFILEDEVICE::GetFullPath(p, buffer, count);
    }
    bool GetFirstFileInfo(FILE_INFO* info, const char16_t* pattern) override {
        // Both fields are cleared before anything can fail, so a refused search does not look like
        // an open one.
        info->pattern = nullptr;
        info->searchDevice = nullptr;
        // Folders hold nothing here, so a folder delete reaches the device with the folder's own path.
        if (std::u16string(pattern).find(u'*') != std::u16string::npos) return false;
        // Patterns with a "*" have already returned without passing through Take, so they neither
        // overwrite the recorded path nor set an error.
        if (!Take(pattern)) return false;
        info->pattern = pattern;
        info->searchDevice = this;
        info->size = 7;
        // The size covers the terminator: 6 units of 2 bytes, 12 bytes in all.
        std::memcpy(info->name, u"entry", sizeof(u"entry"));
        return true;
    }

private:
    // Records the path before looking at refuse, so a refused call shows what it received as well.
    // A null path is stored as "(null)", because a string cannot be built from a null pointer.
    bool Take(const char16_t* path) {
        received = path ? path : u"(null)";
        if (!refuse) return true;
        SetError(kRefused);
        return false;
    }
    bool Open(ZQFILEHANDLE* h, const char16_t* path, int32_t mode) {
        if (!Take(path)) {
            // Take has set the device's error; the handle keeps an error text of its own and needs
            // it too.
            FileHandle_SetError(h, kRefused);
            return false;
        }
        // Setting the device and the mode is what makes the handle count as open, so that it can
        // be closed again through this device.
        h->device = this;
        h->mode = mode;
        return true;
    }
};

// One operation in its four forms.
struct PATH_FORMS {
    const char* operation;
    // These are plain function pointers, so the lambdas in the table must not capture anything.
    // Whatever else an operation needs is written into its row.
    bool (*byPrefix)(const char16_t* path);
    bool (*onDevice)(const char16_t* path, NAME_HASH name);
    bool (*narrow)(const char* path);
    bool (*onDeviceNarrow)(const char* path, NAME_HASH name);
};

// One open form on a fresh handle, closed again on success.
template <typename OPEN>
bool OpenAndClose(OPEN open) {
    // The handle is initialised for each call, so nothing carries over between forms. Only the
    // result of opening is returned, and a failed open is not closed.
    ZQFILEHANDLE h;
    FileHandle_Init(&h);
    bool ok = open(&h);
    if (ok) FileHandle_Close(&h);
    return ok;
}

template <typename SEARCH>
bool WithInfo(SEARCH search) {
    FILE_INFO info;
    // The record starts out cleared, so no form sees what an earlier search left.
    FileInfo_Clear(&info);
    return search(&info);
}

// Builds one table row by pasting the name: OpenForRead gives File_OpenForRead and the same name
// with OnDevice, Narrow and OnDeviceNarrow. The outer lambdas capture nothing and so convert to
// function pointers; the inner ones may capture because OpenAndClose is a template. The OnDevice
// forms take the handle, then the name, then the path.
#define HANDLE_FORMS(Op)                                                                                      \
    {#Op, [](const char16_t* p) { return OpenAndClose([&](ZQFILEHANDLE* h) { return File_##Op(h, p); }); },    \
     [](const char16_t* p, NAME_HASH n) {                                                                     \
         return OpenAndClose([&](ZQFILEHANDLE* h) { return File_##Op##OnDevice(h, n, p); });                  \
     },                                                                                                       \
     [](const char* p) { return OpenAndClose([&](ZQFILEHANDLE* h) { return File_##Op##Narrow(h, p); }); },    \
     [](const char* p, NAME_HASH n) {                                                                         \
         return OpenAndClose([&](ZQFILEHANDLE* h) { return File_##Op##OnDeviceNarrow(h, n, p); });            \
     }}
// Extra arguments are pasted directly behind the path or the name, so they must bring their own
// comma. That is why a row such as SetFileTime has an empty argument: the variadic part becomes ",
// TIME_MS(5)" and the call File_SetFileTime(p, TIME_MS(5)). Rows without extras expand to the path
// alone. Here the path comes before the device name.
#define PATH_FORMS_OF(Op, ...)                                                             \
    {#Op, [](const char16_t* p) { return File_##Op(p __VA_ARGS__); },                      \
     [](const char16_t* p, NAME_HASH n) { return File_##Op##OnDevice(p, n __VA_ARGS__); }, \
     [](const char* p) { return File_##Op##Narrow(p __VA_ARGS__); },                       \
     [](const char* p, NAME_HASH n) { return File_##Op##OnDeviceNarrow(p, n __VA_ARGS__); }}
// Works like HANDLE_FORMS with a search record in place of the handle, again followed by the name
// and then the path.
#define INFO_FORMS(Op)                                                                                \
    {#Op, [](const char16_t* p) { return WithInfo([&](FILE_INFO* i) { return File_##Op(i, p); }); },     \
     [](const char16_t* p, NAME_HASH n) {                                                                 \
         return WithInfo([&](FILE_INFO* i) { return File_##Op##OnDevice(i, n, p); });                     \
     },                                                                                                   \
     [](const char* p) { return WithInfo([&](FILE_INFO* i) { return File_##Op##Narrow(i, p); }); },       \
     [](const char* p, NAME_HASH n) {                                                                     \
         return WithInfo([&](FILE_INFO* i) { return File_##Op##OnDeviceNarrow(i, n, p); });               \
     }}

// A new operation is covered by adding a row here. OpenForReadShared and TouchFile have no
// override of their own in RECORDING_DEVICE, so their rows pass only if the calls arrive at one of
// the overrides it has. The rename row keeps both paths on "REC:", because a rename across devices
// is refused before it reaches a device.
const PATH_FORMS kPathForms[] = {
    HANDLE_FORMS(OpenForRead),
    HANDLE_FORMS(OpenForReadShared),
    HANDLE_FORMS(OpenForWrite),
    HANDLE_FORMS(OpenForAppend),
    HANDLE_FORMS(CreateForWrite),
    PATH_FORMS_OF(DeleteFile),
    PATH_FORMS_OF(CreateFolder),
    PATH_FORMS_OF(DeleteFolder),
    PATH_FORMS_OF(TouchFile),
    PATH_FORMS_OF(SetCurrentFolder),
    PATH_FORMS_OF(ValidatePathName),
    PATH_FORMS_OF(ValidateFileName),
    PATH_FORMS_OF(SetFileTime, , TIME_MS(5)),
    PATH_FORMS_OF(SetFileAttribute1, , 1u),
    PATH_FORMS_OF(SetFileAttribute2, , 2u),
    PATH_FORMS_OF(SetFileAttribute3, , 3u),
    {"GetFullPath", [](const char16_t* p) { char16_t b[64]; return File_GetFullPath(p, b, 64); },
     [](const char16_t* p, NAME_HASH n) { char16_t b[64]; return File_GetFullPathOnDevice(p, n, b, 64); },
     [](const char* p) { char b[64]; return File_GetFullPathNarrow(p, b, 64); },
     [](const char* p, NAME_HASH n) { char b[64]; return File_GetFullPathOnDeviceNarrow(p, n, b, 64); }},
    INFO_FORMS(GetFileInfo),
    INFO_FORMS(GetFirstFileInfo),
    {"Rename", [](const char16_t* p) { return File_Rename(p, u"REC:dir/other.bin"); },
     [](const char16_t* p, NAME_HASH n) { return File_RenameOnDevice(p, n, u"dir/other.bin"); },
     [](const char* p) { return File_RenameNarrow(p, "REC:dir/other.bin"); },
     [](const char* p, NAME_HASH n) { return File_RenameOnDeviceNarrow(p, n, "dir/other.bin"); }},
};
#undef HANDLE_FORMS
#undef PATH_FORMS_OF
#undef INFO_FORMS

struct PathFormsTest : FileSystemTest {
    RECORDING_DEVICE rec;
    void SetUp() override {
        Restart(nullptr);
        ASSERT_TRUE(File_RegisterDevice(&rec));
    }
    void TearDown() override {
        // rec is a member of the fixture, so it is unlinked before the file system is torn down
        // and before it is destroyed itself.
        File_UnlinkDevice(&rec);
        FileSystemTest::TearDown();
    }
};

// By prefix the device receives the rest of the path; by name it receives the path unchanged.
// A success leaves the interface's error as it was; a refusal leaves the device's own text.
TEST_F(PathFormsTest, EveryFormRoutesAndReportsTheDevicesError) {
    const NAME_HASH recName = rec.GetName();
    for (const PATH_FORMS& op : kPathForms) {
        SCOPED_TRACE(op.operation);
        for (bool refuse : {false, true}) {
            rec.refuse = refuse;
            // std::function is needed here because these lambdas capture the row and the device
            // name. The "prefix kept" form shows that a device chosen by name gets "REC:x.bin"
            // whole, with the prefix left in place.
            struct {
                const char* form;
                std::function<bool()> call;
                const char16_t* expected;
            } forms[] = {
                {"by prefix", [&] { return op.byPrefix(u"REC:dir/x.bin"); }, u"dir/x.bin"},
                {"on device", [&] { return op.onDevice(u"dir/x.bin", recName); }, u"dir/x.bin"},
                {"on device, prefix kept", [&] { return op.onDevice(u"REC:x.bin", recName); }, u"REC:x.bin"},
                {"narrow", [&] { return op.narrow("REC:dir/x.bin"); }, u"dir/x.bin"},
                {"on device narrow", [&] { return op.onDeviceNarrow("dir/x.bin", recName); }, u"dir/x.bin"},
            };
            for (auto& form : forms) {
                SCOPED_TRACE(form.form);
                rec.received.clear();
                // A known text is planted first. After a success it must still be there, and after
                // a refusal it must have been replaced.
                File_SetError("earlier failure");
                bool ok = form.call();
                // This holds for refused calls too, since the device records the path before it
                // refuses.
                EXPECT_EQ(rec.received, form.expected);
                if (!refuse) {
                    EXPECT_TRUE(ok);
                    EXPECT_STREQ(File_GetErrorText(), "earlier failure") << "a success does not reset the error";
                } else {
                    EXPECT_FALSE(ok);
                    EXPECT_STREQ(File_GetErrorText(), RECORDING_DEVICE::kRefused);
                    // The interface's error code is the hash of its error text.
                    EXPECT_EQ(File_GetErrorCode(), Hash_Narrow(RECORDING_DEVICE::kRefused));
                }
            }
        }
        // The device accepts everything again, so the failures that follow can only come from the
        // routing.
        rec.refuse = false;
        // No device by that name: nothing is attempted.
        rec.received.clear();
        EXPECT_FALSE(op.onDevice(u"x.bin", 0x1234u));
        EXPECT_FALSE(op.onDeviceNarrow("x.bin", 0x1234u));
        EXPECT_STREQ(File_GetErrorText(), "Invalid Device");
        EXPECT_EQ(File_GetErrorCode(), FILE_INVALID_DEVICE_CODE);
        // No known prefix: the whole path goes to the default device, or fails without one.
        File_SetDefaultDevice(&rec);
        EXPECT_TRUE(op.byPrefix(u"rec:dir/x.bin"));
        EXPECT_EQ(rec.received, u"rec:dir/x.bin") << "names are case-sensitive";
        // The default stays null when the next row begins. That does no harm, because the forms at
        // its start name the device or use its prefix.
        File_SetDefaultDevice(nullptr);
        rec.received.clear();
        EXPECT_FALSE(op.narrow("rec:dir/x.bin"));
        EXPECT_STREQ(File_GetErrorText(), "Invalid Device");
        // The recorded path was cleared just before, so its still being empty shows that the
        // device was not called.
        EXPECT_EQ(rec.received, u"");
    }
}

}  // namespace
