/*
 * Tests two file devices that sit on top of a native one and keep every path under a root folder:
 * a plain chroot device, and a save device whose file calls work only while a save is selected.
 * Each test runs against real files in a temporary folder, so the outcome is checked on disk as
 * well as through return values and error texts. A device must pass Init before use, and it holds
 * a pointer to the inner device, which therefore has to outlive it.
 */
#include "file/chrootdevice.h"

#include <string>

#include <gtest/gtest.h>

#include "file/savegamedevice.h"
#include "file/win32device.h"
#include "tests/support/temp_folder.h"

namespace {

// Widens byte by byte without decoding UTF-8, so it suits ASCII paths only.
std::u16string W(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}

// Gives each test a fresh folder and an initialised native device. A failed ASSERT in SetUp keeps
// the test body from running, so the tests can rely on both.
struct ChrootTest : ::testing::Test {
    TEMP_FOLDER tmp;
    ZQWIN32FILEDEVICE native;
    std::u16string root;
    void SetUp() override {
        WIN32_DEVICE_PARAMS params = {WIN32_DEVICE_MAGIC, 0x3C46F3AFu, nullptr, ""};
        ASSERT_TRUE(native.Init(&params));
        root = W(tmp.Path());
    }
};

TEST_F(ChrootTest, InitComposeAndNormalise) {
    ZQCHROOTFILEDEVICE dev;
    // The first magic is wrong on purpose: Init has to refuse the block, and the same device must
    // still accept it once the magic is right.
    CHROOT_DEVICE_PARAMS params = {0xCA805C00u, &native, root.c_str()};
    EXPECT_FALSE(dev.Init(&params));
    params.magic = CHROOT_DEVICE_MAGIC;
    ASSERT_TRUE(dev.Init(&params));
    EXPECT_EQ(dev.inner, &native);
    EXPECT_EQ(std::u16string(dev.subFolder), u"/");
    char16_t out[CHROOT_PATH_LENGTH];
    // The path is root, sub folder, then name. The sub folder "/" supplies the separator, so
    // "a.iff" adds 6 characters to the root. The last argument says whether the root is put in
    // front, and the result counts characters without the terminator.
    EXPECT_EQ(dev.ComposePath(out, CHROOT_PATH_LENGTH, u"a.iff", true), root.size() + 6);
    EXPECT_EQ(std::u16string(out), root + u"/a.iff");
    EXPECT_EQ(dev.ComposePath(out, 4, u"a.iff", false), 3u) << "cut at count - 1";
    EXPECT_EQ(std::u16string(out), u"/a.");
    ASSERT_TRUE(dev.NormalisePath(u"x", out, 16));
    EXPECT_EQ(std::u16string(out), u"/x") << "sub folder and path, no root";
    char narrow[8];
    EXPECT_EQ(dev.ComposePath(narrow, sizeof(narrow), "ab", false), 3u);
    EXPECT_STREQ(narrow, "/ab");
}

TEST_F(ChrootTest, ForwardsToTheInnerDeviceAndCopiesItsError) {
    ZQCHROOTFILEDEVICE dev;
    CHROOT_DEVICE_PARAMS params = {CHROOT_DEVICE_MAGIC, &native, root.c_str()};
    ASSERT_TRUE(dev.Init(&params));
    dev.SetCurrentFolder(u"");
    ASSERT_TRUE(dev.SaveFile(u"inside.txt", "in", 0, 2));
    EXPECT_EQ(tmp.ReadFile("inside.txt"), "in");
    ZQFILEHANDLE h;
    FileHandle_Init(&h);
    // The text and the numeric code of the failed open must both reach the outer device, since
    // that is the one the caller asks.
    EXPECT_FALSE(dev.OpenForRead(&h, u"absent.txt"));
    EXPECT_STREQ(dev.GetErrorText(), native.GetErrorText());
    EXPECT_EQ(dev.GetExtendedErrorCode(), 2);
    ASSERT_TRUE(dev.OpenForReadShared(&h, u"inside.txt"));
    EXPECT_EQ(h.device, &native) << "an open file belongs to the inner device";
    FileHandle_Close(&h);
    EXPECT_EQ(dev.GetMaxPathLength(), 260u);
    EXPECT_GT(dev.GetTotalSpace(), 0u);
    // A name this long leaves no room for the root or the terminator. The call has to fail,
    // because a cut name could delete another file.
    std::u16string tooLong(CHROOT_PATH_LENGTH, u'n');
    EXPECT_FALSE(dev.DeleteFile(tooLong.c_str()));
    EXPECT_STREQ(dev.GetErrorText(), "FileSpec is too long");
}

TEST_F(ChrootTest, SaveDeviceIsAbsentUntilASaveIsSelected) {
    tmp.MakeFolder("saves/folder");
    std::u16string saveRoot = W(tmp / "saves");  // no trailing '/': the device adds it
    ZQSAVEGAMEDEVICE dev;
    EXPECT_EQ(dev.saveSlot, -1);
    // The second magic starts as 0: the chroot magic alone does not make a valid block for the
    // save device.
    SAVEGAME_DEVICE_PARAMS params = {CHROOT_DEVICE_MAGIC, &native, saveRoot.c_str(), 0, u"SAVES"};
    EXPECT_FALSE(dev.Init(&params));
    params.secondMagic = SAVEGAME_DEVICE_MAGIC;
    ASSERT_TRUE(dev.Init(&params));
    EXPECT_EQ(dev.GetName(), SAVEGAME_DEVICE_DEFAULT_NAME);
    EXPECT_EQ(std::u16string(dev.baseRoot), saveRoot + u"/");
    EXPECT_EQ(std::u16string(dev.root), saveRoot + u"/");
    EXPECT_TRUE(dev.QueryC());
    EXPECT_EQ(dev.RoundUpToBlockSize(7), 7u);
    dev.SetSubFolder(u"");

    ZQFILEHANDLE h;
    FileHandle_Init(&h);
    // With no save selected the file calls fail before they touch the disk, and the handle gets
    // the error text too.
    EXPECT_FALSE(dev.CreateForWrite(&h, u"x"));
    EXPECT_STREQ(h.errorText, "Device not present");
    EXPECT_FALSE(dev.SaveFile(u"x", "1", 0, 1));
    EXPECT_FALSE(dev.DeleteFile(u"x"));
    EXPECT_FALSE(dev.CreateFolder(u"x"));
    EXPECT_STREQ(dev.GetErrorText(), "Device not present");
    EXPECT_FALSE(tmp.Exists("saves/x"));

    EXPECT_FALSE(SaveGameDevice_OpenSave(&dev, 1, u"folder")) << "a folder is no save";
    EXPECT_FALSE(SaveGameDevice_OpenSave(&dev, 1, u"missing"));
    // Creating a save also selects it: the slot becomes 4, the label appears and file calls go
    // through.
    ASSERT_TRUE(SaveGameDevice_CreateSaveNarrow(&dev, 4, "game.sav"));
    EXPECT_EQ(dev.saveSlot, 4);
    EXPECT_EQ(std::u16string(dev.GetLabel()), u"SAVES");
    ASSERT_TRUE(dev.SaveFile(u"game.sav", "data", 0, 4));
    EXPECT_EQ(tmp.ReadFile("saves/game.sav"), "data");
    ASSERT_TRUE(SaveGameDevice_OpenSave(&dev, 5, u"game.sav")) << "opening while selected closes first";
    SaveGameDevice_CloseSave(&dev);
    EXPECT_EQ(std::u16string(dev.GetLabel()), u"");
    char byte = 0;
    // The file is still on disk, but closing the save made the device absent again. Deleting a
    // save by name needs no selection.
    EXPECT_FALSE(dev.LoadFile(u"game.sav", &byte, 0, 1));
    EXPECT_TRUE(SaveGameDevice_DeleteSaveNarrow(&dev, "game.sav"));
    EXPECT_FALSE(tmp.Exists("saves/game.sav"));
}

// A chroot device confines every path to its root: "." and ".." (either separator) resolve
// inside it, a ".." at the top stays at the top.
TEST_F(ChrootTest, NoPathReachesOutsideTheRoot) {
    // Three files share one name and differ in content, so the bytes read tell which folder a path
    // reached: "out" would mean an escape from the jail.
    tmp.MakeFolder("jail/sub");
    tmp.WriteFile("secret.txt", "out");
    tmp.WriteFile("jail/secret.txt", "in");
    tmp.WriteFile("jail/sub/secret.txt", "sub");
    std::u16string jail = W(tmp / "jail");  // no trailing separator
    ZQCHROOTFILEDEVICE dev;
    CHROOT_DEVICE_PARAMS params = {CHROOT_DEVICE_MAGIC, &native, jail.c_str()};
    ASSERT_TRUE(dev.Init(&params));
    // The folder and the path are resolved together. From "/sub/", "../../secret.txt" leaves sub
    // with the first ".." and stays at the top with the second, so it reads "in".
    struct Case {
        const char16_t* folder;
        const char16_t* path;
        const char* expected;
    } cases[] = {
        {u"/", u"../secret.txt", "in"},
        {u"/", u"..\\secret.txt", "in"},
        {u"/", u"/../../secret.txt", "in"},
        {u"/", u"sub/../../secret.txt", "in"},
        {u"/", u"./sub/./secret.txt", "sub"},
        {u"/", u"sub/../sub/secret.txt", "sub"},
        {u"/sub/", u"../secret.txt", "in"},
        {u"/sub/", u"../../secret.txt", "in"},
        {u"../", u"secret.txt", "in"},
        {u"", u"secret.txt", "in"},  // not the sibling "jailsecret.txt"
        {u"", u"../secret.txt", "in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path, c.path + std::u16string(c.path).size()));
        dev.SetCurrentFolder(c.folder);
        // Zeroed and one byte longer than the longest content, so the loaded text stays
        // terminated.
        char buffer[4] = {};
        ASSERT_TRUE(dev.LoadFile(c.path, buffer, 0, static_cast<uint32_t>(std::string(c.expected).size())));
        EXPECT_STREQ(buffer, c.expected);
    }
    dev.SetCurrentFolder(u"/");
    // Writing and deleting must be confined as well as reading; the delete below may remove only
    // the file inside the jail.
    ASSERT_TRUE(dev.SaveFile(u"../../made.txt", "m", 0, 1));
    EXPECT_EQ(tmp.ReadFile("jail/made.txt"), "m");
    EXPECT_FALSE(tmp.Exists("made.txt"));
    EXPECT_TRUE(dev.DeleteFile(u"../secret.txt"));
    EXPECT_TRUE(tmp.Exists("secret.txt"));
    EXPECT_FALSE(tmp.Exists("jail/secret.txt"));
}

TEST_F(ChrootTest, SaveNamesStayInTheSaveFolder) {
    tmp.MakeFolder("saves");
    tmp.WriteFile("victim.sav", "v");
    std::u16string saveRoot = W(tmp / "saves");
    ZQSAVEGAMEDEVICE dev;
    SAVEGAME_DEVICE_PARAMS params = {CHROOT_DEVICE_MAGIC, &native, saveRoot.c_str(), SAVEGAME_DEVICE_MAGIC,
                                     u"SAVES"};
    ASSERT_TRUE(dev.Init(&params));
    // Save names are refused here, not resolved as chroot paths are: a separator, a colon, a dot
    // name or an empty name fails in all three calls.
    for (const char16_t* name : {u"../victim.sav", u"..\\victim.sav", u"..", u".", u"", u"a/b.sav", u"c:x"}) {
        EXPECT_FALSE(SaveGameDevice_DeleteSave(&dev, name));
        EXPECT_FALSE(SaveGameDevice_OpenSave(&dev, 1, name));
        EXPECT_FALSE(SaveGameDevice_CreateSave(&dev, 1, name));
        EXPECT_STREQ(dev.GetErrorText(), "File name contains an invalid character");
    }
    EXPECT_TRUE(tmp.Exists("victim.sav"));
    EXPECT_FALSE(dev.IsDevicePresent());
}

// A root or folder longer than the device holds is refused, never cut to a shorter one (which
// would name a parent or a sibling).
TEST_F(ChrootTest, OverlongRootsAndFoldersAreRefused) {
    // Exactly CHROOT_PATH_LENGTH - 1 characters, the longest root that leaves room for the
    // terminator; one more must fail.
    std::u16string fits = root + std::u16string(CHROOT_PATH_LENGTH - 1 - root.size(), u'r');
    std::u16string over = fits + u"/";
    ZQCHROOTFILEDEVICE dev;
    CHROOT_DEVICE_PARAMS params = {CHROOT_DEVICE_MAGIC, &native, over.c_str()};
    EXPECT_FALSE(dev.Init(&params));
    params.root = fits.c_str();
    ASSERT_TRUE(dev.Init(&params));
    params.root = root.c_str();
    ASSERT_TRUE(dev.Init(&params));
    std::u16string longFolder(CHROOT_PATH_LENGTH, u's');
    for (bool viaCurrentFolder : {false, true}) {
        // Resets the error, so that the second pass cannot succeed on the text left by the first.
        dev.SetError("SUCCESS");
        EXPECT_FALSE(viaCurrentFolder ? dev.SetCurrentFolder(longFolder.c_str()) : dev.SetSubFolder(longFolder.c_str()));
        // A refused folder leaves the former one in force.
        EXPECT_EQ(std::u16string(dev.subFolder), u"/");
        EXPECT_STREQ(dev.GetErrorText(), "FileSpec is too long");
    }

    // The save device adds a '/': a root that fits only without it is refused too.
    ZQSAVEGAMEDEVICE saves;
    SAVEGAME_DEVICE_PARAMS saveParams = {CHROOT_DEVICE_MAGIC, &native, fits.c_str(), SAVEGAME_DEVICE_MAGIC, u"S"};
    EXPECT_FALSE(saves.Init(&saveParams));
    // A failed Init leaves no partial root behind.
    EXPECT_EQ(saves.baseRoot[0], 0);
}

}  // namespace
