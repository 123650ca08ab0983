/*
 * Tests a read-only device that serves files straight from memory. Init lays a table over memory
 * supplied by the caller, and adding a file stores its name hash, data pointer and size there,
 * sorted by hash. Opening, deleting and renaming hash the given path to find the entry, and reads
 * through the handle are bounded by the size of that entry. The data is not copied, so it has to
 * outlive its entry.
 */
#include "file/memorydevice.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

struct MemoryDeviceTest : ::testing::Test {
    // Has room for eight entries and four spare bytes that Init is not told about. It is declared
    // before the device and so is destroyed after it, which keeps the table memory valid for the
    // device's whole life.
    alignas(4) unsigned char table[sizeof(MEMORY_FILE_ENTRY) * 8 + 4];
    ZQMEMORYFILEDEVICE dev;
    void SetUp() override {
        MEMORY_DEVICE_PARAMS params = {MEMORY_DEVICE_MAGIC, 0xE230D6E6u, nullptr, table, sizeof(MEMORY_FILE_ENTRY) * 8};
        // A fatal failure here keeps the test body from running on a device without a table.
        ASSERT_TRUE(dev.Init(&params));
    }
};

TEST(MemoryDevice, ConstructedEmpty) {
    ZQMEMORYFILEDEVICE dev;
    EXPECT_EQ(dev.capacity, 0);
    EXPECT_EQ(dev.count, 0);
    EXPECT_EQ(dev.entries, nullptr);
    EXPECT_STREQ(dev.GetErrorText(), "SUCCESS");
}

TEST(MemoryDevice, InitAlignsTheTable) {
    alignas(4) unsigned char memory[64];
    ZQMEMORYFILEDEVICE dev;
    // The table starts one byte off alignment, so Init moves it up to memory + 4 and loses three
    // bytes. Of the 15 given, 12 remain, just enough for one entry.
    MEMORY_DEVICE_PARAMS params = {MEMORY_DEVICE_MAGIC, 0xE230D6E6u, u"data", memory + 1, 12 + 3};
    ASSERT_TRUE(dev.Init(&params));
    EXPECT_EQ(reinterpret_cast<unsigned char*>(dev.entries), memory + 4);
    EXPECT_EQ(dev.capacity, 1);
    EXPECT_EQ(dev.GetName(), 0xE230D6E6u);
    // The folder gets a closing slash when it is given without one.
    EXPECT_EQ(std::u16string(dev.currentFolder), u"data/");
    ZQMEMORYFILEDEVICE small;
    // One byte less leaves 11 after alignment, too few for an entry, and Init refuses a table that
    // can hold nothing.
    params.tableSize = 12 + 2;
    EXPECT_FALSE(small.Init(&params));
    params.magic = 0;
    EXPECT_FALSE(small.Init(&params));
    params.magic = MEMORY_DEVICE_MAGIC;
    params.tableMemory = nullptr;
    EXPECT_FALSE(small.Init(&params));
}

TEST_F(MemoryDeviceTest, TableStaysSortedUnsigned) {
    int a = 1, b = 2, c = 3;
    // Added as 0x30, 0x10, 0x20, so both later inserts have to move entries already in place.
    ASSERT_TRUE(MemoryDevice_AddFile(&dev, &c, 0x30, 3));
    ASSERT_TRUE(MemoryDevice_AddFile(&dev, &a, 0x10, 1));
    ASSERT_TRUE(MemoryDevice_AddFile(&dev, &b, 0x20, 2));
    // The refused duplicate does not overwrite: the entry keeps its old size rather than taking 9.
    EXPECT_FALSE(MemoryDevice_AddFile(&dev, &b, 0x20, 9)) << "a name occurs once";
    ASSERT_EQ(dev.count, 3);
    EXPECT_EQ(dev.entries[0].name, 0x10u);
    EXPECT_EQ(dev.entries[1].name, 0x20u);
    EXPECT_EQ(dev.entries[2].size, 3u);
    EXPECT_EQ(dev.entries[2].data, &c);
    // Compared as signed numbers, 0x80000000 would be negative and sort first. It has to come
    // after 0x7FFFFFFF.
    ASSERT_TRUE(MemoryDevice_AddFile(&dev, &a, 0x80000000u, 1));
    ASSERT_TRUE(MemoryDevice_AddFile(&dev, &a, 0x7FFFFFFFu, 1));
    EXPECT_EQ(dev.entries[3].name, 0x7FFFFFFFu);
    EXPECT_EQ(dev.entries[4].name, 0x80000000u);
    EXPECT_TRUE(MemoryTable_Remove(&dev, 0x20));
    EXPECT_FALSE(MemoryTable_Remove(&dev, 0x20));
    EXPECT_EQ(MemoryTable_Find(&dev, 0x20), nullptr);
    EXPECT_EQ(MemoryTable_Find(&dev, 0x30)->data, &c);
    // The count is part of the name, so each round offers a new one and only a full table can end
    // the loop. It starts with four entries and adds 0x1004 to 0x1007.
    while (MemoryDevice_AddFile(&dev, &a, 0x1000 + dev.count, 1)) {
    }
    EXPECT_EQ(dev.count, dev.capacity) << "a full table refuses";
}

TEST_F(MemoryDeviceTest, OpensAndReadsByPathHash) {
    const char roster[] = "ROSTERDATA";
    // Registers ten bytes and so leaves out the string's terminator.
    ASSERT_TRUE(MemoryDevice_AddFile(&dev, roster, Hash_Wide(u"roster.iff"), 10));
    EXPECT_EQ(Hash_Wide(u"roster.iff"), 0xE3A21C45u);
    ZQFILEHANDLE h;
    FileHandle_Init(&h);
    EXPECT_FALSE(dev.OpenForRead(&h, u"Roster.iff")) << "names are case-sensitive";
    EXPECT_STREQ(h.errorText, "ZQMEMORYFILEDEVICE::OpenForRead failed, see ZQFILEHANDLE22::GetDeviceDataExtendedErrorCode()");
    ASSERT_TRUE(dev.OpenForRead(&h, u"roster.iff"));
    EXPECT_EQ(h.size, 10u);
    char buf[16];
    ASSERT_TRUE(FileHandle_Read(&h, buf, 6, 4));
    EXPECT_EQ(std::string(buf, 4), "DATA");
    EXPECT_FALSE(dev.CreateForWrite(&h, u"x")) << "the device is read-only";
    // The first handle is still open, which is a reason for refusal in itself. A closed one shows
    // that the device does not allow writing.
    ZQFILEHANDLE w;
    FileHandle_Init(&w);
    EXPECT_FALSE(dev.CreateForWrite(&w, u"x"));
    ASSERT_TRUE(FileHandle_Close(&h));
}

TEST_F(MemoryDeviceTest, ReadPastTheEndFailsAndWritesNothing) {
    const char data[] = "0123456789";
    ASSERT_TRUE(MemoryDevice_AddFile(&dev, data, Hash_Wide(u"f"), 10));
    ZQFILEHANDLE h;
    FileHandle_Init(&h);
    ASSERT_TRUE(dev.OpenForRead(&h, u"f"));
    // File size is 10. The first three ranges simply pass the end, and {11, 0} fails though it is
    // empty, because it starts beyond it. The rest would look valid in 32-bit arithmetic:
    // 0xFFFFFFFF + 2 wraps to 1, 0x100000000 is cut to 0, and 4 + 0xFFFFFFFF wraps to 3.
    struct Case {
        uint64_t offset;
        uint32_t size;
    } cases[] = {{8, 3}, {11, 0}, {0, 11}, {0xFFFFFFFFull, 2}, {0x100000000ull, 1}, {4, 0xFFFFFFFFu}};
    for (const Case& c : cases) {
        char guard[16];
        std::memset(guard, '#', sizeof(guard));
        EXPECT_FALSE(FileHandle_Read(&h, guard, c.offset, c.size)) << c.offset << "+" << c.size;
        EXPECT_STREQ(h.errorText, "ZQMEMORYFILEDEVICE::Read failed, the range passes the end of the file");
        EXPECT_NE(h.errorCode, FILE_SUCCESS_CODE);
        for (char g : guard) ASSERT_EQ(g, '#');
    }
    char last[2];
    EXPECT_TRUE(FileHandle_Read(&h, last, 9, 1));
    EXPECT_TRUE(FileHandle_Read(&h, last, 10, 0)) << "an empty read at the end is in range";
    // The file goes away while open: reads fail instead of reaching another record.
    ASSERT_TRUE(dev.DeleteFile(u"f"));
    EXPECT_FALSE(FileHandle_Read(&h, last, 0, 1));
}

TEST_F(MemoryDeviceTest, SearchesDeleteAndRename) {
    char a[4] = "aaa", b[8] = "bbbbbbb";
    FILE_INFO info;
    FileInfo_Clear(&info);
    EXPECT_FALSE(dev.GetFirstFileInfo(&info, u"*"));
    EXPECT_STREQ(dev.GetErrorText(), "ZQMEMORYFILEDEVICE::GetFirstFileInfo failed, file not found");
    MemoryDevice_AddFile(&dev, a, Hash_Wide(u"a"), 3);
    MemoryDevice_AddFile(&dev, b, Hash_Wide(u"b"), 7);
    // Searches walk the table in hash order, not in name order. Comparing the entry addresses
    // tells which of the two comes first without fixing the hash values here.
    uint32_t first = MemoryTable_Find(&dev, Hash_Wide(u"a")) < MemoryTable_Find(&dev, Hash_Wide(u"b")) ? 3u : 7u;
    ASSERT_TRUE(dev.GetFirstFileInfo(&info, u"*.*"));
    // The table holds hashes, not names, so a search can only hand back the pattern it was given.
    EXPECT_EQ(std::u16string(info.name), u"*.*");
    EXPECT_EQ(info.size, first);
    EXPECT_EQ(FileInfo_GetType(&info), FILE_TYPE_FILE);
    ASSERT_TRUE(FileInfo_FindNext(&info));
    // The sizes 3 and 7 add up to 10, so this is the size of the other file.
    EXPECT_EQ(info.size, 10u - first);
    EXPECT_FALSE(FileInfo_FindNext(&info));
    EXPECT_EQ(info.searchDevice, nullptr);
    EXPECT_FALSE(dev.GetFirstFileInfo(&info, u"*.iff"));
    EXPECT_STREQ(dev.GetErrorText(), "ZQMEMORYFILEDEVICE::GetFirstFileInfo failed, only null or * or *.* allowed");
    // The cast picks the wide-character overload. A null pattern matches everything, like "*", and
    // gives an empty name.
    ASSERT_TRUE(dev.GetFirstFileInfo(&info, static_cast<const char16_t*>(nullptr)));
    EXPECT_EQ(info.name[0], 0);

    ASSERT_TRUE(dev.Rename(u"a", u"b"));
    EXPECT_EQ(dev.count, 1) << "the renamed file replaces the target";
    // The entry now under "b" points at the data of "a": the data moved with the rename, and the
    // old target entry is gone.
    EXPECT_EQ(MemoryTable_Find(&dev, Hash_Wide(u"b"))->data, a);
    EXPECT_FALSE(dev.Rename(u"zz", u"q"));
    EXPECT_STREQ(dev.GetErrorText(), "ZQMEMORYFILEDEVICE::Rename failed, file not found");
    EXPECT_FALSE(dev.DeleteFile(u"zz"));
    EXPECT_STREQ(dev.GetErrorText(), "ZQMEMORYFILEDEVICE::DeleteFile failed, file not found");
}

TEST_F(MemoryDeviceTest, CurrentFolder) {
    ASSERT_TRUE(dev.SetCurrentFolder(u"sub"));
    char16_t out[8];
    ASSERT_TRUE(dev.GetCurrentFolder(out, sizeof(out)));
    EXPECT_EQ(std::u16string(out), u"sub/");
    std::u16string tooLong(255, u'x');
    EXPECT_FALSE(dev.SetCurrentFolder(tooLong.c_str()));
    // A refused folder does not leave the previous one in place: "sub/" is gone and the current
    // folder is empty.
    EXPECT_EQ(dev.currentFolder[0], 0);
    EXPECT_EQ(dev.GetErrorCode(), 0x7F19BAAEu);
    // Cut after 255 characters, this path would end neatly in a slash and pass for a complete, but
    // different, folder.
    std::u16string cutAtSeparator = std::u16string(254, u'x') + u"/y/";
    EXPECT_FALSE(dev.SetCurrentFolder(cutAtSeparator.c_str())) << "never cut to another folder";
    EXPECT_EQ(dev.currentFolder[0], 0);
}

}  // namespace
