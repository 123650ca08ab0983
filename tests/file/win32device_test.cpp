/*
 * Drives the Win32 file device against a temporary folder on the host: path translation, reads and
 * writes through handles, searches, folder and rename operations, and file times. The fixture
 * gives each of its tests a new folder and a device rooted there. Tests mostly act through the
 * device and look at the result through the folder helper, so an error in the device's reading
 * cannot hide one in its writing. Tests of path translation alone build their own device with a
 * root of their choosing. Init has to succeed before a path means anything, because the root comes
 * in with its parameters.
 */
#include "file/win32device.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace {

// Counts calls of the read-failure hook, so a test can tell that the device reported a failed read
// and how often, apart from the error text left on the handle.
class COUNTING_DEVICE : public ZQWIN32FILEDEVICE {
public:
    int readFailures = 0;
    void OnReadFailure() override { ++readFailures; }
};

// The test framework builds a new fixture for each test, so files, the device's current folder and
// the failure count never carry over. The folder is declared before the device and is therefore
// destroyed after it.
struct Win32DeviceTest : ::testing::Test {
    TEMP_FOLDER tmp;
    COUNTING_DEVICE dev;
    // A failed assertion here keeps the test body from running on a device without a root.
    void SetUp() override {
        WIN32_DEVICE_PARAMS params = {WIN32_DEVICE_MAGIC, Hash_Narrow("HOST:"), nullptr, tmp.Path().c_str()};
        ASSERT_TRUE(dev.Init(&params));
    }
    // Runs one whole search and returns the names in the order the device gives them; callers
    // compare that order too. Folders get a trailing '/', so "saves/" cannot be mistaken for a
    // file called "saves".
    std::vector<std::u16string> Search(const char16_t* pattern) {
        std::vector<std::u16string> names;
        FILE_INFO info;
        FileInfo_Clear(&info);
        // No match at all is a normal outcome and gives an empty list.
        if (!dev.GetFirstFileInfo(&info, pattern)) return names;
        // The first call has already filled the record with an entry, so it must be taken before
        // asking for the next one; a plain while loop would lose it.
        do {
            names.push_back(std::u16string(info.name) + (FileInfo_GetType(&info) == FILE_TYPE_FOLDER ? u"/" : u""));
        } while (FileInfo_FindNext(&info));
        EXPECT_EQ(info.searchDevice, nullptr) << "the end of a search clears the record";
        return names;
    }
};

// The same parameters are tried twice with just the magic changed, so the refusal can have no
// other cause. A refused Init leaves the name at 0 and does not stop a later Init of the same
// device.
TEST(Win32Device, InitChecksTheMagic) {
    ZQWIN32FILEDEVICE dev;
    WIN32_DEVICE_PARAMS params = {0x12345678, 0x61DEDD9C, nullptr, ""};
    EXPECT_FALSE(dev.Init(&params));
    EXPECT_EQ(dev.GetName(), 0u);
    params.magic = WIN32_DEVICE_MAGIC;
    EXPECT_TRUE(dev.Init(&params));
    EXPECT_EQ(dev.GetName(), 0x61DEDD9Cu);
}

TEST(Win32Device, NativePaths) {
    ZQWIN32FILEDEVICE dev;
    // The native path is root, current folder and path joined as they are, with '/' turned into
    // '\': "C:/g/" + "sub/" + "a.iff" gives C:\g\sub\a.iff. A path that starts with '/' drops the
    // current folder but keeps the root, and the doubled separator is not collapsed: C:\g\\a.iff.
    struct Case {
        const char* root;
        const char16_t* current;
        const char16_t* path;
        const char* native;
    } cases[] = {
        {"", u"", u"data/a.iff", "data\\a.iff"},
        {"", u"", u"/x", "\\x"},
        {"C:/g/", u"sub/", u"a.iff", "C:\\g\\sub\\a.iff"},
        {"C:/g/", u"sub/", u"/a.iff", "C:\\g\\\\a.iff"},
        {"", u"/abs/cur", u"f", "\\abs\\cur\\f"},
        {"", u"", u"\u0141\u00f3d\u017a", "\u0141\u00f3d\u017a"},  // kept whole, as UTF-8
    };
    for (const Case& c : cases) {
        WIN32_DEVICE_PARAMS params = {WIN32_DEVICE_MAGIC, 0, nullptr, c.root};
        ASSERT_TRUE(dev.Init(&params));
        // Set directly: the host's own current folder is left alone here.
        std::u16string cur(c.current);
        // Runs one step past the last character to write the terminator as well.
        for (size_t i = 0; i <= cur.size(); ++i) dev.currentFolder[i] = i < cur.size() ? cur[i] : 0;
        // The join adds no separator of its own, so a current folder has to end in one: "/abs/cur"
        // is stored as "/abs/cur/". An empty folder stays empty, or relative paths would gain a
        // leading separator.
        if (!cur.empty() && cur.back() != u'/') {
            dev.currentFolder[cur.size()] = u'/';
            // The separator has just overwritten the old terminator.
            dev.currentFolder[cur.size() + 1] = 0;
        }
        char native[WIN32_NATIVE_PATH];
        ASSERT_TRUE(dev.ToNativePath(native, c.path));
        EXPECT_STREQ(native, c.native);
    }
}

TEST(Win32Device, HighCharactersKeepTheirHighByte) {
    ZQWIN32FILEDEVICE dev;
    WIN32_DEVICE_PARAMS params = {WIN32_DEVICE_MAGIC, 0, nullptr, ""};
    dev.Init(&params);
    char a[WIN32_NATIVE_PATH], b[WIN32_NATIVE_PATH];
    // U+012F would become '/' and U+0100 a terminator if the high byte were dropped.
    ASSERT_TRUE(dev.ToNativePath(a, u"x\u012Fy"));
    ASSERT_TRUE(dev.ToNativePath(b, u"x/y"));
    EXPECT_STRNE(a, b);
    ASSERT_TRUE(dev.ToNativePath(a, u"\u0100abc"));
    // U+0100 takes the two bytes C4 80 in UTF-8. The literal is split because a, b and c are hex
    // digits and would otherwise be read as part of the \x80 escape.
    EXPECT_EQ(std::string(a), "\xC4\x80" "abc");
    // D800 is the first half of a surrogate pair with no second half after it, so it has no UTF-8
    // form.
    EXPECT_FALSE(dev.ToNativePath(a, u"bad\xD800")) << "a broken surrogate pair names no file";
}

TEST(Win32Device, TooLongPathsFailWithoutTouchingTheHost) {
    ZQWIN32FILEDEVICE dev;
    std::string longRoot(300, 'r');
    WIN32_DEVICE_PARAMS params = {WIN32_DEVICE_MAGIC, 0, nullptr, longRoot.c_str()};
    dev.Init(&params);
    char native[WIN32_NATIVE_PATH];
    EXPECT_FALSE(dev.ToNativePath(native, u"a"));
    // A failed translation leaves an empty string, not a path cut to fit.
    EXPECT_STREQ(native, "");
    TEMP_FOLDER tmp;
    params.root = tmp.Path().c_str();
    dev.Init(&params);
    std::u16string name(300, u'n');
    ZQFILEHANDLE h;
    FileHandle_Init(&h);
    EXPECT_FALSE(dev.CreateForWrite(&h, name.c_str()));
    EXPECT_STREQ(h.errorText, "FileSpec is too long");
    // 206 is the Windows code for a file name or extension that is too long.
    EXPECT_EQ(FileHandle_GetDeviceDataExtendedErrorCode(&h), 206);
    // Just below the limit after the root is joined: the host itself may refuse.
    std::u16string fits(WIN32_NATIVE_PATH - 1 - tmp.Path().size(), u'n');
    char exact[WIN32_NATIVE_PATH];
    EXPECT_TRUE(dev.ToNativePath(exact, fits.c_str()));
    std::u16string over = fits + u"n";
    EXPECT_FALSE(dev.ToNativePath(exact, over.c_str()));
}

TEST_F(Win32DeviceTest, WritesThroughHandlesAndReadsBack) {
    ZQFILEHANDLE h;
    FileHandle_Init(&h);
    ASSERT_TRUE(dev.CreateForWrite(&h, u"sub/dir/a.bin")) << "parent folders are made on the way";
    EXPECT_EQ(h.mode, FILE_MODE_WRITE);
    ASSERT_TRUE(FileHandle_Write(&h, "hello world", 0, 11));
    // Offset 6 is the 'w' of "world". Overwriting inside the file leaves the size at 11.
    ASSERT_TRUE(FileHandle_Write(&h, "W", 6, 1));
    EXPECT_EQ(h.size, 11u);
    ASSERT_TRUE(FileHandle_Close(&h));
    EXPECT_EQ(tmp.ReadFile("sub/dir/a.bin"), "hello World");

    // One handle serves all the opens in this test, each after the previous close.
    ASSERT_TRUE(dev.OpenForAppend(&h, u"sub/dir/a.bin"));
    ASSERT_TRUE(FileHandle_Write(&h, "!", 0, 1)) << "appends ignore the offset";
    ASSERT_TRUE(FileHandle_Close(&h));
    EXPECT_EQ(tmp.ReadFile("sub/dir/a.bin"), "hello World!");

    char buf[16] = {};
    // This open takes a narrow path, unlike the others here.
    ASSERT_TRUE(dev.OpenForReadShared(&h, "sub/dir/a.bin"));
    EXPECT_EQ(h.size, 12u);
    ASSERT_TRUE(FileHandle_Read(&h, buf, 6, 6));
    EXPECT_EQ(std::string(buf, 6), "World!");
    // The position follows the last read: offset 6 plus 6 bytes is 12, the end of the file.
    EXPECT_EQ(h.position, 12u);
    ASSERT_TRUE(FileHandle_Close(&h));

    ASSERT_TRUE(dev.SaveFile(u"b.txt", "xyz", 0, 3));
    // Skips 1 byte and loads 2, so "xyz" gives "yz". The buffer gets no terminator, hence the
    // explicit length below.
    ASSERT_TRUE(dev.LoadFile(u"b.txt", buf, 1, 2));
    EXPECT_EQ(std::string(buf, 2), "yz");
}

TEST_F(Win32DeviceTest, ReadPastTheEndFailsAfterItsRounds) {
    tmp.WriteFile("short", "abc");
    ZQFILEHANDLE h;
    FileHandle_Init(&h);
    ASSERT_TRUE(dev.OpenForRead(&h, u"short"));
    // The filler makes a stray write visible: the file has 3 bytes, so index 3 onwards must stay
    // '-' although 8 were asked for.
    char buf[8] = {'-', '-', '-', '-', '-', '-', '-', '-'};
    EXPECT_FALSE(FileHandle_Read(&h, buf, 0, 8));
    EXPECT_STREQ(h.errorText,
                 "ZQWIN32FILEDEVICE::Read failed, number of bytes read was not same as requested, you probably asked "
                 "to read more bytes than are present in the file");
    // One failed request calls the hook once, however many rounds it took.
    EXPECT_EQ(dev.readFailures, 1);
    EXPECT_EQ(buf[3], '-') << "nothing lands past the bytes that exist";
    EXPECT_NE(FileHandle_GetDeviceDataExtendedErrorCode(&h), 0);
    FileHandle_Close(&h);
    EXPECT_FALSE(dev.OpenForRead(&h, u"missing"));
    EXPECT_STREQ(h.errorText, "ZQWIN32FILEDEVICE::OpenForRead failed, see ZQFILEHANDLE::GetDeviceDataExtendedErrorCode()");
    // 2 is the Windows code for file not found; it replaces the code of the failed read before.
    EXPECT_EQ(FileHandle_GetDeviceDataExtendedErrorCode(&h), 2);
    EXPECT_FALSE(dev.OpenForWrite(&h, u"missing")) << "write mode opens existing files only";
}

TEST_F(Win32DeviceTest, SearchesSkipDotEntriesAtTheStart) {
    tmp.MakeFolder("empty");
    // On the host an empty folder still lists "." and "..", so this would give two names if they
    // were not skipped.
    EXPECT_TRUE(Search(u"empty/*").empty()) << "an empty folder has no entries";
    EXPECT_STREQ(dev.GetErrorText(), "ZQWIN32FILEDEVICE::GetFileInfo failed, see ZQKERNELFILEDEVICE.GetExtendedErrorCode()");
    tmp.WriteFile("b.dat", "12");
    tmp.WriteFile("a.dat", "1");
    tmp.WriteFile("readme", "");
    tmp.MakeFolder("saves");
    std::vector<std::u16string> all = {u"a.dat", u"b.dat", u"empty/", u"readme", u"saves/"};
    EXPECT_EQ(Search(u"*.*"), all) << "*.* matches names without a dot too";
    EXPECT_EQ(Search(u"*.dat"), (std::vector<std::u16string>{u"a.dat", u"b.dat"}));
    FILE_INFO info;
    FileInfo_Clear(&info);
    ASSERT_TRUE(dev.GetFileInfo(&info, u"b.dat"));
    EXPECT_EQ(info.size, 2u);
    EXPECT_EQ(info.sizeOnDevice, 2u);
    // A lookup of a single name leaves no search open in the record.
    EXPECT_EQ(info.searchDevice, nullptr);
    EXPECT_GT(info.lastWriteTime, 0u);
}

TEST_F(Win32DeviceTest, FoldersCreateAndDeleteRecursively) {
    ASSERT_TRUE(dev.CreateFolder(u"x/y/z"));
    EXPECT_TRUE(tmp.Exists("x/y/z"));
    // False here does not mean that the folder is missing.
    EXPECT_FALSE(dev.CreateFolder(u"x/y/z")) << "an existing folder refuses";
    // A file at each of the three levels makes the delete descend, since Windows refuses to remove
    // a folder that is not empty.
    tmp.WriteFile("x/f1", "1");
    tmp.WriteFile("x/y/f2", "2");
    tmp.WriteFile("x/y/z/f3", "3");
    tmp.WriteFile("keep", "k");
    ASSERT_TRUE(dev.DeleteFolder(u"x"));
    EXPECT_FALSE(tmp.Exists("x"));
    EXPECT_TRUE(tmp.Exists("keep"));
    EXPECT_FALSE(dev.DeleteFolder(u"x"));
}

TEST_F(Win32DeviceTest, RenameReplacesButNeverLoses) {
    tmp.WriteFile("a", "A");
    tmp.WriteFile("b", "B");
    ASSERT_TRUE(dev.Rename(u"a", u"b"));
    EXPECT_EQ(tmp.ReadFile("b"), "A") << "an existing target is replaced";
    EXPECT_FALSE(tmp.Exists("a"));
    // The same file under another spelling. Clearing the target before moving the source would
    // destroy the only copy.
    ASSERT_TRUE(dev.Rename(u"b", u"./b"));
    EXPECT_EQ(tmp.ReadFile("b"), "A") << "a rename onto itself keeps the file";
    // For the same reason a missing source has to be noticed before the target is touched.
    EXPECT_FALSE(dev.Rename(u"missing", u"b"));
    EXPECT_EQ(tmp.ReadFile("b"), "A") << "a missing source leaves the target alone";
    EXPECT_STREQ(dev.GetErrorText(), "ZQWIN32FILEDEVICE::Rename failed, see ZQKERNELFILEDEVICE.GetExtendedErrorCode()");
    ASSERT_TRUE(dev.Rename(u"b", u"deep/er/c"));
    EXPECT_EQ(tmp.ReadFile("deep/er/c"), "A");
}

TEST_F(Win32DeviceTest, CloseRenamesWhenTargetIsSet) {
    ZQFILEHANDLE h;
    FileHandle_Init(&h);
    ASSERT_TRUE(dev.CreateForWrite(&h, u"save.tmp"));
    FileHandle_Write(&h, "new", 0, 3);
    // With both names set, closing the handle also does the rename, so the data appears as
    // save.dat once writing is over.
    h.renameSource = u"save.tmp";
    h.renameTarget = u"save.dat";
    ASSERT_TRUE(FileHandle_Close(&h));
    EXPECT_EQ(tmp.ReadFile("save.dat"), "new");
    EXPECT_FALSE(tmp.Exists("save.tmp"));
}

TEST_F(Win32DeviceTest, NormalisedPathsAreRelativeToTheRoot) {
    char16_t out[128];
    // ".." cancels the folder before it, so a/b/../c becomes a/c, and the root does not appear in
    // the result.
    ASSERT_TRUE(dev.NormalisePath(u"a/b/../c", out, 128));
    EXPECT_EQ(std::u16string(out), u"a/c");
    ASSERT_TRUE(dev.GetFullPath(u"./x/./y", out, 128));
    EXPECT_EQ(std::u16string(out), u"x/y");
    EXPECT_GT(dev.GetTotalSpace(), 0u);
    // The volume is live and its numbers change, so just their relation is checked.
    EXPECT_LE(dev.GetFreeSpace(), dev.GetTotalSpace());
}

TEST_F(Win32DeviceTest, WideNamesRoundTripThroughTheHost) {
    const char16_t* name = u"\u0141\u00f3d\u017a.sav";
    ASSERT_TRUE(dev.SaveFile(name, "p", 0, 1));
    // The name's UTF-8 bytes, split before the d because d is a hex digit. The search below has to
    // turn them back into the same wide name.
    EXPECT_TRUE(tmp.Exists("\xC5\x81\xC3\xB3" "d\xC5\xBA.sav"));
    EXPECT_EQ(Search(u"*.sav"), std::vector<std::u16string>{name});
}

TEST_F(Win32DeviceTest, CurrentFolderLimits) {
    std::u16string longFolder(300, u'f');
    EXPECT_FALSE(dev.SetCurrentFolder(longFolder.c_str()));
    EXPECT_EQ(dev.currentFolder[0], 0);
    EXPECT_EQ(dev.GetErrorCode(), 0x7F19BAAEu);
    EXPECT_EQ(dev.GetMaxPathLength(), 260u);
    // Cut to 255 characters this would end in '/' and name a folder the caller never gave.
    std::u16string cutAtSeparator = std::u16string(254, u'f') + u"/more/";
    EXPECT_FALSE(dev.SetCurrentFolder(cutAtSeparator.c_str()));
    EXPECT_EQ(dev.currentFolder[0], 0);
}

}  // namespace

#include "core/format.h"
#include "core/numfmt.h"

namespace {

TEST_F(Win32DeviceTest, FormattedWritesFollowThePosition) {
    ZQFILEHANDLE h;
    FileHandle_Init(&h);
    ASSERT_TRUE(dev.CreateForWrite(&h, u"Config.cfg"));
    const char16_t* names[] = {u"Volume", u"Language"};
    const char* narrowNames[] = {"Volume", "Language"};
    int32_t values[] = {7, -1};
    std::string expected;
    for (int i = 0; i < 2; ++i) {
        // The arguments are made from the addresses of the name and the value, so both arrays must
        // stay alive until the print is done.
        auto args = Fmt_Args(Fmt_Arg(&names[i]), Fmt_Arg(&values[i]));
        FileHandle_PrintArgs(&h, u"%s = %d\r\n", args);
        expected += std::string(narrowNames[i]) + " = " + std::to_string(values[i]) + "\r\n";
    }
    // Longer than the pipe's buffer: several writes, one after the other.
    std::u16string longFormat(1300, u'z');
    FileHandle_PrintArgs(&h, longFormat.c_str(), nullptr);
    // Together with "Volume = 7" and "Language = -1" and their line ends (12 and 15 bytes) the
    // file comes to 1327 bytes. A write that did not start where the last one ended would break
    // the comparison.
    expected += std::string(1300, 'z');
    ASSERT_TRUE(FileHandle_Close(&h));
    EXPECT_EQ(tmp.ReadFile("Config.cfg"), expected);

    ASSERT_TRUE(dev.OpenForRead(&h, u"Config.cfg"));
    FileHandle_PrintArgs(&h, u"nope", nullptr);
    EXPECT_STREQ(h.errorText, "ATTEMPT_TO_WRITE_FROM_READ_MODE_HANDLE") << "the failure stays on the handle";
    FileHandle_Close(&h);
}

}  // namespace

TEST_F(Win32DeviceTest, SetFileTimeIsWhatTheListingReports) {
    ASSERT_TRUE(dev.SaveFile(u"t.dat", "abc", 0, 3));
    // A fixed whole second, unlike the time that saving leaves, so a match must come from
    // SetFileTime.
    const TIME_MS stamp = Time_FromCalendar(2031, 4, 9, 17, 45, 12, 0, 0);
    ASSERT_TRUE(dev.SetFileTime(u"t.dat", stamp));
    FILE_INFO info;
    FileInfo_Clear(&info);
    ASSERT_TRUE(dev.GetFileInfo(&info, u"t.dat"));
    EXPECT_EQ(info.lastWriteTime, stamp);
    EXPECT_FALSE(dev.SetFileTime(u"missing.dat", stamp)) << "no file, no time";
}
