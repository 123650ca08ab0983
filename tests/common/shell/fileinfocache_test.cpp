/*
 * Checks the file-info cache, a device that takes the default device's place, answers file queries
 * from a table of name hashes and passes opens on to the device it wraps. The fixture builds a
 * file system over a temporary folder with a counting device as the default, so a test can tell an
 * answer from the table from one that reached the folder. The order matters: the table file is
 * written first, then the trigger device is registered, then the cache is mounted, because the
 * mount reads the table and does nothing without the trigger.
 */
#include "common/code/shell/fileinfocache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "file/file.h"
#include "file/memorydevice.h"
#include "file/win32device.h"
#include "tests/support/file_system_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/shell/fileinfocachewriter.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x1B2C3D4Eu;

// A folder device that counts the queries and opens reaching it.
class COUNTING_DEVICE : public ZQWIN32FILEDEVICE {
public:
    using ZQWIN32FILEDEVICE::GetFileInfo;
    using ZQWIN32FILEDEVICE::DeviceOpenForRead;
    // Counts the query and then lets the base class answer it. The using lines above keep the
    // base's other overloads visible, which this override would otherwise hide.
    bool GetFileInfo(FILE_INFO* info, const char16_t* path) override {
        ++queries;
        return ZQWIN32FILEDEVICE::GetFileInfo(info, path);
    }
    // Counts attempts, so an open that fails is counted too.
    bool DeviceOpenForRead(ZQFILEHANDLE* handle, const char16_t* path) override {
        ++opens;
        return ZQWIN32FILEDEVICE::DeviceOpenForRead(handle, path);
    }
    int32_t queries = 0;
    int32_t opens = 0;
};

// Built from the range and not from a C string, so zero bytes in a table are kept.
std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// The file system with the engine's devices only, a folder device as the default (the game
// folder's place) and, unless a test says otherwise, the trigger device registered.
class FileInfoCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestFiles_Restart();
        root_ = tmp.Path();
        // The folder path is taken from a member, so the text behind the pointer lasts as long as
        // the device.
        WIN32_DEVICE_PARAMS params{WIN32_DEVICE_MAGIC, kFolderDevice, nullptr, root_.c_str()};
        ASSERT_TRUE(folder.Init(&params));
        ASSERT_TRUE(File_RegisterDevice(&folder));
        File_SetDefaultDevice(&folder);
        // The trigger is only named here. MountWithTrigger registers it, which leaves a test free
        // to mount without it.
        trigger.SetName(FILEINFOCACHE_TRIGGER_ID);
        tmp.MakeFolder("Data");
        tmp.WriteFile("Data/Court.iff", std::string(1234, 'c'));
        tmp.WriteFile("fonts.iff", "ffff");
        tmp.WriteFile("loose.iff", "not in the table");
    }
    // The cache goes first, while the device it wraps is still registered. The two devices are
    // members about to be destroyed, so they are unlinked before the file system is built anew.
    void TearDown() override {
        FileInfoCache_Unmount();
        File_UnlinkDevice(&trigger);
        File_UnlinkDevice(&folder);
        ZQFILE* fs = File_GetSystem();
        FileSystem_Destroy(fs);
        FileSystem_Construct(fs);
        FileSystem_Init(fs);
    }
    void WriteTable(const std::vector<FILEINFOCACHE_SOURCE>& files) {
        tmp.WriteFile("fileinfocache.bin", Bytes(FileInfoCacheWriter_Build(files)));
    }
    void MountWithTrigger() {
        ASSERT_TRUE(File_RegisterDevice(&trigger));
        FileInfoCache_Mount();
        ASSERT_EQ(File_GetDefaultDevice(), FileInfoCache_Get());
        // Cleared after the mount, so that the counts cover what the test asks for and not what
        // the mount itself did.
        folder.queries = 0;
        folder.opens = 0;
    }
    // Writes the size only when the file is found; on a miss the caller's value stays as it was.
    static bool Query(const char16_t* path, uint64_t* size = nullptr) {
        FILE_INFO info;
        FileInfo_Clear(&info);
        const bool found = File_GetFileInfo(&info, path);
        if (found && size != nullptr) *size = info.size;
        return found;
    }

    TEMP_FOLDER tmp;
    std::string root_;
    COUNTING_DEVICE folder;
    ZQMEMORYFILEDEVICE trigger;
};

TEST_F(FileInfoCacheTest, AWrittenTableAnswersInAnyCaseWithoutTheWrappedDevice) {
    ASSERT_TRUE(FileInfoCacheWriter_WriteFolder(root_, root_ + "fileinfocache.bin"));
    tmp.WriteFile("later.iff", "written after the table");
    MountWithTrigger();
    // The three files are those from SetUp; later.iff was written after the table.
    EXPECT_EQ(FileInfoCache_Get()->count, 3) << "the cache file itself is not listed";
    for (const char16_t* path : {u"Data/Court.iff", u"data/court.IFF", u"DATA/COURT.IFF"}) {
        uint64_t size = 0;
        EXPECT_TRUE(Query(path, &size));
        EXPECT_EQ(size, 1234u);
    }
    uint64_t size = 0;
    EXPECT_TRUE(Query(u"FONTS.iff", &size));
    EXPECT_EQ(size, 4u);
    EXPECT_FALSE(Query(u"later.iff")) << "a file the table lacks is missing while the table is loaded";
    EXPECT_FALSE(Query(u"Data\\Court.iff")) << "the path is hashed exactly as the device receives it";
    EXPECT_EQ(folder.queries, 0) << "no query reached the wrapped device";
    EXPECT_EQ(File_GetErrorCode(), Hash_Narrow("FILEINFOCACHEDEVICE::GetFileInfo failed, the file is not in the cache"))
        << "a miss reports its own error, not whatever the wrapped device held";

    // Everything else behaves as on the wrapped device.
    ZQFILEHANDLE handle;
    FileHandle_Init(&handle);
    // The open enters through the cache, which is the default device now, and reaches the folder
    // device once.
    ASSERT_TRUE(File_OpenForRead(&handle, u"fonts.iff"));
    char buffer[4] = {};
    ASSERT_TRUE(FileHandle_Read(&handle, buffer, 0, 4));
    EXPECT_EQ(std::string(buffer, 4), "ffff");
    FileHandle_Close(&handle);
    EXPECT_EQ(folder.opens, 1);
    char narrow[4] = {};
    EXPECT_TRUE(File_LoadFile(u"later.iff", narrow, 0, 4)) << "a file the table lacks still opens";
}

TEST_F(FileInfoCacheTest, WithoutATableEveryQueryGoesToTheWrappedDevice) {
    MountWithTrigger();
    EXPECT_EQ(FileInfoCache_Get()->table, nullptr);
    EXPECT_TRUE(Query(u"loose.iff"));
    EXPECT_FALSE(Query(u"absent.iff"));
    // The miss counts as well as the hit, so neither was settled before reaching the folder
    // device.
    EXPECT_EQ(folder.queries, 2);
}

TEST_F(FileInfoCacheTest, WithoutTheTriggerDeviceNothingIsRegistered) {
    // A good table is on disk, so the missing trigger is the only reason that none gets read.
    ASSERT_TRUE(FileInfoCacheWriter_WriteFolder(root_, root_ + "fileinfocache.bin"));
    FileInfoCache_Mount();
    EXPECT_EQ(File_GetDefaultDevice(), &folder);
    EXPECT_EQ(File_FindDevice(FILEINFOCACHE_DEVICE_ID), nullptr);
    EXPECT_EQ(FileInfoCache_Get()->table, nullptr) << "no table was read";
}

TEST_F(FileInfoCacheTest, UnmountAndASecondMountRestoreTheDefault) {
    WriteTable({{u"fonts.iff", 4}});
    MountWithTrigger();
    // The cache is already the default device at this point. If it took the current default as the
    // one to wrap, a query passed on would come back to itself without end.
    FileInfoCache_Mount();  // a second start-up
    EXPECT_EQ(FileInfoCache_Get()->wrapped, &folder) << "the cache never wraps itself";
    FileInfoCache_Unmount();
    EXPECT_EQ(File_GetDefaultDevice(), &folder);
    EXPECT_EQ(File_FindDevice(FILEINFOCACHE_DEVICE_ID), nullptr);
    EXPECT_EQ(FileInfoCache_Get()->table, nullptr);
}

TEST_F(FileInfoCacheTest, TablesOfOddSizesAndOrders) {
    const std::vector<uint8_t> two = FileInfoCacheWriter_Build({{u"fonts.iff", 4}, {u"loose.iff", 16}});
    struct CASE {
        const char* name;
        std::string bytes;
        bool loaded;
        int32_t count;
        bool fontsFound;  // while loaded, from the table; else through the device
    };
    std::string unsorted = Bytes(two);
    // An entry is 8 bytes, so this swaps the two entries and puts their hashes in falling order.
    // Such a table is refused, and queries go on to the folder device.
    std::swap_ranges(unsorted.begin(), unsorted.begin() + 8, unsorted.begin() + 8);
    // The count is the number of whole 8-byte entries: 7 bytes give 0, and 16 + 4 give 2 with the
    // rest ignored. A table of no entries still counts as loaded, so fonts.iff is missing there
    // although it is on disk.
    const CASE cases[] = {
        {"empty", "", true, 0, false},
        {"seven bytes", Bytes(two).substr(0, 7), true, 0, false},
        {"two entries and four trailing bytes", Bytes(two) + "xxxx", true, 2, true},
        {"unsorted", unsorted, false, 0, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        tmp.WriteFile("fileinfocache.bin", c.bytes);
        // The previous pass registered the trigger, and MountWithTrigger registers it again.
        File_UnlinkDevice(&trigger);
        MountWithTrigger();
        FILEINFOCACHEDEVICE* cache = FileInfoCache_Get();
        EXPECT_EQ(cache->table != nullptr, c.loaded);
        EXPECT_EQ(cache->count, c.count);
        EXPECT_EQ(Query(u"fonts.iff"), c.fontsFound);
        EXPECT_EQ(folder.queries, c.loaded ? 0 : 1);
    }
}

TEST_F(FileInfoCacheTest, AFileTooLargeForMemoryLeavesNoTable) {
    tmp.WriteFile("fileinfocache.bin", "");
    // Sets the length to 3 GiB, 3221225472 bytes, without writing them. That is more than a signed
    // 32-bit size can hold.
    std::filesystem::resize_file(root_ + "fileinfocache.bin", 3ull << 30);  // sparse
    MountWithTrigger();
    EXPECT_EQ(FileInfoCache_Get()->table, nullptr);
    EXPECT_TRUE(Query(u"loose.iff")) << "the device forwards";
}

TEST_F(FileInfoCacheTest, EqualHashesFindTheFirst) {
    // Two names of one hash: letter case only.
    WriteTable({{u"a.iff", 1}, {u"A.IFF", 2}});
    MountWithTrigger();
    uint64_t size = 0;
    EXPECT_TRUE(Query(u"a.iff", &size));
    // The sizes differ only to show which entry was found: the lookup has to end on the first of a
    // run of equal hashes, not on whichever one the search meets.
    EXPECT_EQ(size, 1u);
}

}  // namespace
