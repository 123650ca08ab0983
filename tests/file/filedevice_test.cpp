/*
 * Checks the device base class, and the free functions for handles, file infos and device lists,
 * against two in-memory fakes. One fake serves a single ten-byte file and lets a test take away
 * the device or its media between calls; the other plays back a fixed folder listing and logs
 * deletions. Calls enter through the base class, which makes its own checks before it reaches the
 * overrides. Failures of handle operations are read from the handle's error text, those of folder,
 * delete and name operations from the device's.
 */
#include "file/filedevice.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A device with one in-memory file "f" whose presence and media the test switches.
class TEST_DEVICE : public ZQFILEDEVICE {
public:
    using ZQFILEDEVICE::DeviceOpenForRead;
    using ZQFILEDEVICE::DeviceOpenForWrite;
    using ZQFILEDEVICE::DeviceCreateForWrite;
    // Both flags are read again at every query, so a test can clear them after a file is open and
    // see the next operation fail.
    bool present = true;
    bool media = true;
    uint32_t blockSize = 1;
    // Counts refused reads too, since it goes up before the range check. A value of 0 therefore
    // proves that a call was turned away before it reached the device.
    int deviceReads = 0;
    // Only the first ten bytes count as the file; reads and writes are both held to that limit.
    char bytes[16] = "0123456789";

    bool IsDevicePresent() override { return present; }
    bool IsMediaPresent() override { return media; }
    uint32_t GetBlockSize() override { return blockSize; }
    // The path is ignored in all three opens, so any name gives the same file, and a write from
    // one handle is visible to the next.
    bool DeviceOpenForRead(ZQFILEHANDLE* h, const char16_t*) override { return Open(h, FILE_MODE_READ); }
    bool DeviceOpenForWrite(ZQFILEHANDLE* h, const char16_t*) override { return Open(h, FILE_MODE_WRITE); }
    bool DeviceCreateForWrite(ZQFILEHANDLE* h, const char16_t*) override { return Open(h, FILE_MODE_WRITE); }
    bool DeviceRead(ZQFILEHANDLE*, void* buffer, uint64_t offset, uint32_t size) override {
        ++deviceReads;
        // The end of the range decides: offset 7 with size 3 ends at 10 and passes, offset 9 with
        // size 2 ends at 11 and fails before anything is copied.
        if (offset + size > 10) return false;
        std::memcpy(buffer, bytes + offset, size);
        return true;
    }
    bool DeviceWrite(ZQFILEHANDLE*, const void* data, uint64_t offset, uint32_t size) override {
        // The file cannot grow, so a write past byte 10 fails whole and changes nothing.
        if (offset + size > 10) return false;
        std::memcpy(bytes + offset, data, size);
        return true;
    }

private:
    // Fills in the owner, mode, size and start position without looking at the handle's earlier
    // state. Refusing a handle that is already open is thus left to the base class.
    bool Open(ZQFILEHANDLE* h, int32_t mode) {
        h->device = this;
        h->mode = mode;
        h->size = 10;
        h->position = 0;
        return true;
    }
};

// A folder tree "top" listing ".." and "." among its entries (not first), and "top/sub" empty.
class TREE_DEVICE : public ZQFILEDEVICE {
public:
    using ZQFILEDEVICE::DeviceDeleteFile;
    using ZQFILEDEVICE::DeviceDeleteFolder;
    std::vector<std::u16string> deleted;

    bool GetFirstFileInfo(FILE_INFO* info, const char16_t* pattern) override {
        listing.clear();
        if (std::u16string(pattern) == u"top/*") listing = {{u"a.txt", false}, {u"..", true}, {u"sub", true}, {u".", true}};
        at = 0;
        return Describe(info);
    }
    bool GetNextFileInfo(FILE_INFO* info) override { return Describe(info); }
    // Deletions are only logged, in call order, and succeed; the listing keeps its entries.
    bool DeviceDeleteFile(const char16_t* path) override { return Take(u"file " + std::u16string(path)); }
    bool DeviceDeleteFolder(const char16_t* path) override { return Take(u"folder " + std::u16string(path)); }

private:
    std::vector<std::pair<std::u16string, bool>> listing;
    size_t at = 0;
    bool Take(const std::u16string& what) {
        deleted.push_back(what);
        return true;
    }
    bool Describe(FILE_INFO* info) {
        if (at >= listing.size()) {
            // A null search device marks the search as finished, so the info no longer points back
            // here.
            info->searchDevice = nullptr;
            return false;
        }
        std::u16string name = listing[at].first;
        std::copy(name.begin(), name.end() + 1, info->name);
        FileInfo_SetType(info, listing[at].second ? FILE_TYPE_FOLDER : FILE_TYPE_FILE);
        // The info carries its device along, which lets a search be continued from the info alone.
        info->searchDevice = this;
        ++at;
        return true;
    }
};

TEST(FileDevice, DeleteFolderStaysInsideTheFolder) {
    TREE_DEVICE dev;
    ASSERT_TRUE(dev.DeleteFolder(u"top"));
    // Four entries are listed but only two are deleted: ".." and "." have the folder type too, and
    // following ".." would lead out of "top". The order matters as well, as contents go before the
    // folder that holds them.
    std::vector<std::u16string> expected = {u"file top/a.txt", u"folder top/sub", u"folder top"};
    EXPECT_EQ(dev.deleted, expected);
}

TEST(FileHandle, FreshHandleIsClosedWithSuccess) {
    ZQFILEHANDLE h;
    FileHandle_Init(&h);
    EXPECT_EQ(h.mode, FILE_MODE_CLOSED);
    EXPECT_EQ(h.errorCode, 0x504521A8u);
    EXPECT_STREQ(h.errorText, "SUCCESS");
    // The close reports false because there was nothing to close, yet it must not leave an error
    // behind.
    EXPECT_FALSE(FileHandle_Close(&h));
    EXPECT_STREQ(h.errorText, "SUCCESS") << "closing a closed handle changes nothing";
}

TEST(FileHandle, ModeChecksOfReadAndWrite) {
    TEST_DEVICE dev;
    ZQFILEHANDLE h;
    FileHandle_Init(&h);
    char buf[4];
    // A closed handle refuses a read with the same text as a write handle, so that text alone does
    // not tell the two apart. Writing has a separate text for the closed case.
    EXPECT_FALSE(FileHandle_Read(&h, buf, 0, 1));
    EXPECT_STREQ(h.errorText, "ATTEMPT_TO_READ_FROM_WRITE_MODE_HANDLE");
    EXPECT_FALSE(FileHandle_Write(&h, buf, 0, 1));
    EXPECT_STREQ(h.errorText, "ZQFILEDEVICE::Write failed because the supplied handle was NOT open");

    ASSERT_TRUE(dev.OpenForWrite(&h, u"f"));
    EXPECT_FALSE(FileHandle_Read(&h, buf, 0, 1));
    EXPECT_STREQ(h.errorText, "ATTEMPT_TO_READ_FROM_WRITE_MODE_HANDLE");
    EXPECT_EQ(dev.deviceReads, 0) << "the mode check does not reach the device";
    // Offset 8 with two bytes ends exactly at 10, the last range the fake accepts, and turns the
    // file into "01234567ab".
    EXPECT_TRUE(FileHandle_Write(&h, "ab", 12 - 4, 2));
    EXPECT_TRUE(FileHandle_Close(&h));
    EXPECT_EQ(h.device, nullptr);

    ASSERT_TRUE(dev.OpenForRead(&h, "f"));
    EXPECT_FALSE(FileHandle_Write(&h, "x", 0, 1));
    EXPECT_STREQ(h.errorText, "ATTEMPT_TO_WRITE_FROM_READ_MODE_HANDLE");
    ASSERT_TRUE(FileHandle_Read(&h, buf, 7, 3));
    // Bytes 7 to 9 are the old '7' and the two written through the earlier handle, so the write
    // reached the device and outlived the close.
    EXPECT_EQ(std::string(buf, 3), "7ab");
    // The position follows the explicit offset of the read: 7 + 3 = 10.
    EXPECT_EQ(h.position, 10u);
    EXPECT_FALSE(FileHandle_Read(&h, buf, 9, 2)) << "a device failure is no success";
    EXPECT_TRUE(FileHandle_Close(&h));
}

TEST(FileDevice, OpeningAnOpenHandleFails) {
    TEST_DEVICE dev;
    ZQFILEHANDLE h;
    FileHandle_Init(&h);
    ASSERT_TRUE(dev.OpenForRead(&h, u"f"));
    // Pairs an open call with the text it must leave. The lambdas capture nothing, so they convert
    // to plain function pointers. The shared open reports under the name of the ordinary read
    // open.
    struct Case {
        bool (*open)(TEST_DEVICE&, ZQFILEHANDLE*);
        const char* text;
    } cases[] = {
        {[](TEST_DEVICE& d, ZQFILEHANDLE* x) { return d.OpenForRead(x, u"f"); },
         "ZQFILEDEVICE::OpenForRead failed because the supplied PrivateHandle was already open"},
        {[](TEST_DEVICE& d, ZQFILEHANDLE* x) { return d.OpenForReadShared(x, u"f"); },
         "ZQFILEDEVICE::OpenForRead failed because the supplied PrivateHandle was already open"},
        {[](TEST_DEVICE& d, ZQFILEHANDLE* x) { return d.OpenForWrite(x, u"f"); },
         "ZQFILEDEVICE::OpenForWrite failed because the supplied PrivateHandle was already open"},
        {[](TEST_DEVICE& d, ZQFILEHANDLE* x) { return d.OpenForAppend(x, u"f"); },
         "ZQFILEDEVICE::OpenForAppend failed because the supplied PrivateHandle was already open"},
        {[](TEST_DEVICE& d, ZQFILEHANDLE* x) { return d.CreateForWrite(x, u"f"); },
         "ZQFILEDEVICE::CreateForWrite failed because the supplied PrivateHandle was already open"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.open(dev, &h));
        EXPECT_STREQ(h.errorText, c.text);
        // The fake's write opens would set the write mode, so a handle still in read mode shows
        // that the refusal came before the device was asked.
        EXPECT_EQ(h.mode, FILE_MODE_READ) << "the open file is untouched";
        EXPECT_EQ(h.device, &dev);
    }
}

TEST(FileDevice, MissingMediaFailsPublicOperations) {
    TEST_DEVICE dev;
    ZQFILEHANDLE h;
    FileHandle_Init(&h);
    // The open has to come first, as it would itself fail without media.
    ASSERT_TRUE(dev.OpenForRead(&h, u"f"));
    dev.media = false;
    char buf[2];
    EXPECT_FALSE(FileHandle_Read(&h, buf, 0, 1));
    EXPECT_STREQ(h.errorText, "ZQFILEDEVICE::Read failed because the media is no longer present in the device");
    // A second, closed handle is needed here: the first is still open and would be refused for
    // that reason instead.
    ZQFILEHANDLE other;
    FileHandle_Init(&other);
    EXPECT_FALSE(dev.OpenForRead(&other, u"f"));
    EXPECT_STREQ(other.errorText, "Media not present");
    EXPECT_FALSE(dev.DeleteFile(u"f"));
    EXPECT_STREQ(dev.GetErrorText(), "Media not present");
    // The media stays missing too, so the texts below show that the device is checked before its
    // media.
    dev.present = false;
    EXPECT_FALSE(dev.CreateFolder(u"x"));
    EXPECT_STREQ(dev.GetErrorText(), "Device not present");
    EXPECT_FALSE(FileHandle_Read(&h, buf, 0, 1));
    EXPECT_STREQ(h.errorText, "ZQFILEDEVICE::Read failed because the device is no longer present");
}

TEST(FileDevice, NameValidation) {
    TEST_DEVICE dev;
    EXPECT_FALSE(dev.ValidateFileName(u"my file.txt"));
    EXPECT_STREQ(dev.GetErrorText(), "File name contains an invalid character");
    // An empty file name passes, so callers that need a name must test for that themselves.
    EXPECT_TRUE(dev.ValidateFileName(u""));
    EXPECT_TRUE(dev.ValidateFileName("Save_01.dat"));
    // A path may hold ':' and '/' besides the characters of a name, while a space is refused in
    // both.
    EXPECT_TRUE(dev.ValidatePathName(u"SAVES:/folder/file_1.dat"));
    EXPECT_FALSE(dev.ValidatePathName(u"a b"));
    EXPECT_STREQ(dev.GetErrorText(), "Path name contains an invalid character");
}

TEST(FileDevice, NormaliseAndFullPath) {
    TEST_DEVICE dev;
    // One input with the results of both functions. NormalisePath folds "." and ".." between
    // forward slashes but keeps a leading "./" and backslash forms; GetFullPath removes those as
    // well. A leading "../" stays in both, having no folder before it to drop, and the dot in
    // "ab./c" belongs to the name.
    struct Case {
        const char16_t* in;
        const char16_t* normalised;
        const char16_t* full;
    } cases[] = {
        {u"a/./b", u"a/b", u"a/b"},
        {u"a/b/../c", u"a/c", u"a/c"},
        {u"x/../y", u"y", u"y"},
        {u"/../x", u"/x", u"/x"},
        {u"a\\.\\b", u"a\\.\\b", u"a\\b"},
        {u"./a", u"./a", u"a"},
        {u"../a", u"../a", u"../a"},
        {u"ab./c", u"ab./c", u"ab./c"},
    };
    for (const Case& c : cases) {
        char16_t out[64];
        ASSERT_TRUE(dev.NormalisePath(c.in, out, 64));
        EXPECT_EQ(std::u16string(out), std::u16string(c.normalised));
        ASSERT_TRUE(dev.GetFullPath(c.in, out, 64));
        EXPECT_EQ(std::u16string(out), std::u16string(c.full));
    }
    char narrow[16];
    ASSERT_TRUE(dev.GetFullPath("a/./b", narrow, sizeof(narrow)));
    EXPECT_STREQ(narrow, "a/b");
}

TEST(FileDevice, TooLongPathIsRefusedNotCut) {
    TEST_DEVICE dev;
    char16_t out[8];
    for (char16_t& c : out) c = u'#';
    // Ten characters and a terminator cannot fit in eight units, and a shortened path could name a
    // different file, so the call fails instead.
    EXPECT_FALSE(dev.NormalisePath(u"abcdefghij", out, 8));
    EXPECT_STREQ(dev.GetErrorText(), "FileSpec is too long");
    // The caller passes no buffer here, so the length limit is met inside the device, with the
    // same error text.
    std::string huge(5000, 'a');
    EXPECT_FALSE(dev.CreateFolder(huge.c_str()));
    EXPECT_STREQ(dev.GetErrorText(), "FileSpec is too long");
}

TEST(FileDevice, BlockRoundingAndPositions) {
    TEST_DEVICE dev;
    EXPECT_EQ(dev.RoundUpToBlockSize(0), 0u);
    dev.blockSize = 512;
    // One byte takes a whole block, an exact multiple stays as it is, and 513 goes on to the
    // second block at 1024.
    EXPECT_EQ(dev.RoundUpToBlockSize(1), 512u);
    EXPECT_EQ(dev.RoundUpToBlockSize(512), 512u);
    EXPECT_EQ(dev.RoundUpToBlockSize(513), 1024u);
    ZQFILEHANDLE h;
    FileHandle_Init(&h);
    h.size = 10;
    h.position = 8;
    // 8 + 1 = 9 is still inside the ten bytes, so the size stays. The next step gives 9 + 5 = 14,
    // past the end, and the size follows the position.
    FileHandle_AdvancePosition(&h, 1);
    EXPECT_EQ(h.size, 10u);
    FileHandle_AdvancePosition(&h, 5);
    EXPECT_EQ(h.position, 14u);
    EXPECT_EQ(h.size, 14u) << "a transfer beyond the size raises it";
}

TEST(FileInfo, TypeBitsAndClear) {
    FILE_INFO info;
    // Filling with ones first exposes each field the clear skips; the name keeps its 0xFFFF.
    std::memset(&info, 0xFF, sizeof(info));
    FileInfo_Clear(&info);
    EXPECT_EQ(info.flags, 0u);
    EXPECT_EQ(info.searchDevice, nullptr);
    EXPECT_EQ(info.name[0], 0xFFFF) << "the name is not part of the clear";
    FileInfo_SetType(&info, FILE_TYPE_FOLDER);
    EXPECT_EQ(info.flags, 1u << 9);
    EXPECT_EQ(FileInfo_GetType(&info), FILE_TYPE_FOLDER);
    // Sets the nine bits below the type. Going back to the file type must drop bit 9 alone, taking
    // 0x3FF to 0x1FF.
    info.flags |= 0x1FF;
    FileInfo_SetType(&info, FILE_TYPE_FILE);
    EXPECT_EQ(info.flags, 0x1FFu);
    EXPECT_FALSE(FileInfo_FindNext(&info)) << "no search running";
}

TEST(FileDeviceList, LinksAndUnlinks) {
    // The head is itself a device and closes the ring: after both inserts the order is head, b, a,
    // head. An empty list is a head without other members.
    TEST_DEVICE head, a, b;
    EXPECT_TRUE(FileDeviceList_IsEmpty(&head));
    FileDeviceList_InsertFront(&head, &a);
    FileDeviceList_InsertFront(&head, &b);
    EXPECT_EQ(head.next, &b);
    EXPECT_EQ(b.next, &a);
    EXPECT_EQ(a.next, &head);
    FileDeviceList_Unlink(&b);
    EXPECT_FALSE(FileDevice_IsLinked(&b));
    EXPECT_EQ(FileDeviceList_TakeFirst(&head), &a);
    EXPECT_TRUE(FileDeviceList_IsEmpty(&head));
    EXPECT_EQ(FileDeviceList_TakeFirst(&head), nullptr);
    {
        // Goes out of scope while still linked; its destructor has to unlink it, or the head would
        // keep pointers to a dead object.
        TEST_DEVICE gone;
        FileDeviceList_InsertFront(&head, &gone);
    }
    EXPECT_TRUE(FileDeviceList_IsEmpty(&head)) << "a destroyed device leaves the list";
}

TEST(FileDevice, ConstructResetsErrorNameAndLinks) {
    TEST_DEVICE fresh;
    EXPECT_EQ(fresh.GetErrorCode(), FILE_SUCCESS_CODE);
    EXPECT_STREQ(fresh.GetErrorText(), "SUCCESS");
    EXPECT_EQ(fresh.GetName(), 0u);
    EXPECT_FALSE(FileDevice_IsLinked(&fresh));

    TEST_DEVICE head, before, used, after;
    // Each insert goes to the front, so adding them in reverse gives the order before, used,
    // after.
    FileDeviceList_InsertFront(&head, &after);
    FileDeviceList_InsertFront(&head, &used);
    FileDeviceList_InsertFront(&head, &before);
    used.SetName(Hash_Narrow("SAVES:"));
    used.SetError("Media not present");
    used.SetExtendedErrorCode(21);
    // Runs on a device that is still linked, so it must leave the list before its links are reset.
    // Otherwise both neighbours would go on pointing at a device that no longer knows them.
    FileDevice_Construct(&used);
    EXPECT_EQ(used.GetErrorCode(), FILE_SUCCESS_CODE);
    EXPECT_STREQ(used.GetErrorText(), "SUCCESS");
    EXPECT_EQ(used.GetExtendedErrorCode(), 0);
    EXPECT_EQ(used.GetName(), 0u);
    EXPECT_FALSE(FileDevice_IsLinked(&used));
    EXPECT_EQ(before.next, &after) << "a device constructed again leaves its list whole";
    EXPECT_EQ(after.previous, &before);
}

}  // namespace
