// The user's folders and the key store that holds them, the program's folder, and the single
// running copy.
#include <gtest/gtest.h>

#include "common/code/menus/titlepage.h"

#include <cstdlib>
#include <string>

#include "common/code/shell/main.h"
#include "hpl/code/game/gamemain.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "host/os/keystore.h"
#include "host/os/os.h"
#include "tests/support/temp_folder.h"

namespace {

// Widens byte by byte, which is right for ASCII paths only; N narrows in the same way.
std::u16string W(const std::string& s) { return std::u16string(s.begin(), s.end()); }
// A null folder becomes a readable word, so a failed lookup shows up in the comparison and does
// not crash the test.
std::string N(const char16_t* s) { return s == nullptr ? std::string("(null)") : std::string(s, s + std::char_traits<char16_t>::length(s)); }

// A fresh user: the data folder and the key store in a temporary folder.
class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_DATA_HOME");
        if (old != nullptr) savedData_ = old, hadData_ = true;
        setenv("XDG_DATA_HOME", tmp.Path().c_str(), 1);
        Os_TestSetKeyStorePath(StorePath().c_str());
        // Folders are remembered after the first lookup, so they are dropped once the new
        // locations are in place.
        Main_ForgetFolders();
    }
    void TearDown() override {
        Main_ForgetFolders();
        Os_TestSetKeyStorePath(nullptr);
        if (hadData_) setenv("XDG_DATA_HOME", savedData_.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
    }
    std::string StorePath() const { return tmp / "keystore.txt"; }
    // The size is given in bytes, two for each character, and leaves out the terminator.
    static void Store(const char* value, const std::u16string& text) {
        OS_KEY* key = Os_KeyCreate(Main_GetRegistryKey());
        ASSERT_NE(key, nullptr);
        ASSERT_EQ(Os_KeySetValue(key, value, text.c_str(), static_cast<uint32_t>(text.size() * 2)), 1);
        Os_KeyClose(key);
    }
    // Reads a value straight from the store, past anything the folder code remembers. The words in
    // brackets stand for a missing key or value and can never equal a folder path.
    static std::string Stored(const char* value) {
        OS_KEY* key = Os_KeyOpen(Main_GetRegistryKey());
        if (key == nullptr) return "(no key)";
        char16_t out[1024];
        // Goes in as the size of the buffer and comes back as the size of the value, hence the
        // division by 2 below.
        uint32_t bytes = sizeof(out);
        const int32_t ok = Os_KeyQueryValue(key, value, out, &bytes);
        Os_KeyClose(key);
        return ok ? std::string(out, out + bytes / 2) : std::string("(no value)");
    }
    TEMP_FOLDER tmp;
    std::string savedData_;
    bool hadData_ = false;
};

TEST_F(FoldersTest, TheKeyStoreKeepsNamedTextValues) {
    EXPECT_EQ(Os_KeyOpen("Software\\None"), nullptr) << "a key that was never made";
    OS_KEY* key = Os_KeyCreate("Software\\Test");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(Os_KeySetValue(key, "Name", u"value", 10), 1);
    // Five bytes are two characters and a half; the half is dropped and 4 bytes are stored.
    EXPECT_EQ(Os_KeySetValue(key, "Odd", u"abc", 5), 1) << "an odd count keeps the whole characters";
    Os_KeyClose(key);

    key = Os_KeyOpen("software\\TEST");
    ASSERT_NE(key, nullptr) << "key paths compare without regard to case";
    char16_t out[16] = {};
    uint32_t bytes = sizeof(out);
    ASSERT_EQ(Os_KeyQueryValue(key, "NAME", out, &bytes), 1);
    EXPECT_EQ(bytes, 10u);
    EXPECT_EQ(std::u16string(out, 5), u"value");
    // The last query replaced this with the value's size, so it is set back before each call.
    bytes = sizeof(out);
    ASSERT_EQ(Os_KeyQueryValue(key, "Odd", out, &bytes), 1);
    EXPECT_EQ(bytes, 4u);
    // Room for two characters where the value has five.
    bytes = 4;
    EXPECT_EQ(Os_KeyQueryValue(key, "Name", out, &bytes), 0) << "too small a buffer";
    EXPECT_EQ(bytes, 10u) << "tells the size needed";
    bytes = sizeof(out);
    EXPECT_EQ(Os_KeyQueryValue(key, "Missing", out, &bytes), 0);
    Os_KeyClose(key);
}

TEST_F(FoldersTest, AFreshUsersSaveFolderIsBuiltAndThenHeldByTheKeyStore) {
    const std::string expected = tmp / "Hoopworks/HoopGame/Saves/";
    EXPECT_EQ(N(Main_GetSavesFolder()), expected);
    EXPECT_EQ(Stored("Saves"), expected) << "written to the key store";
    EXPECT_EQ(N(Main_GetCacheFolder()), tmp / "Hoopworks/HoopGame/Cache/");

    // A later start takes the stored folder, not the default.
    Store("Saves", W(tmp / "elsewhere/"));
    // Drops the remembered folder so that the next call reads the store, as a new start of the
    // program would.
    Main_ForgetFolders();
    EXPECT_EQ(N(Main_GetSavesFolder()), tmp / "elsewhere/");
}

TEST_F(FoldersTest, AStoredFolderWithoutTrailingSeparatorGetsOneAndIsWrittenBack) {
    Store("Saves", W(tmp / "mine"));
    EXPECT_EQ(N(Main_GetSavesFolder()), tmp / "mine/");
    // The separator is added to the stored value too, not just to the folder returned.
    EXPECT_EQ(Stored("Saves"), tmp / "mine/");
}

TEST_F(FoldersTest, BadStoresFallBackToTheDefault) {
    const std::string expected = tmp / "Hoopworks/HoopGame/Saves/";
    struct CASE {
        const char* name;
        std::string storeFile;  // written as it stands; empty: a value of `value`
        std::u16string value;
    };
    // A case with file text replaces the whole store; the others store a value in the usual way.
    // The length 22 takes in the closing zero byte of the literal. The last path is 1 + 258 + 1 =
    // 260 characters, which leaves no room for a terminator in a buffer of 260.
    const CASE cases[] = {
        {"damaged store", std::string("\x01\x02 not a key store\n\xff\xfe", 22), u""},
        {"header only, then junk", "hoop-keystore 1\nno tabs here", u""},
        {"folder over 260 characters", "", W("/" + std::string(300, 'd') + "/")},
        {"folder of exactly 260 characters", "", W("/" + std::string(258, 'd') + "/")},
    };
    for (const CASE& c : cases) {
        // The pass before wrote the default into the store, and that would be found here if the
        // file stayed.
        std::remove(StorePath().c_str());
        if (!c.storeFile.empty()) tmp.WriteFile("keystore.txt", c.storeFile);
        else Store("Saves", c.value);
        Main_ForgetFolders();
        EXPECT_EQ(N(Main_GetSavesFolder()), expected) << c.name;
        EXPECT_EQ(Stored("Saves"), expected) << c.name << ": the default replaces what was there";
    }
}

TEST_F(FoldersTest, AFolderAtTheLimitIsKept) {
    // 258 characters and the separator appended: 259 and the terminator fill the buffer.
    const std::u16string longest = W("/" + std::string(257, 'k'));
    // One character fewer than the refused case above once the separator is on, so the two tests
    // mark both sides of the limit.
    Store("Saves", longest);
    EXPECT_EQ(N(Main_GetSavesFolder()), std::string(longest.begin(), longest.end()) + "/");
}

TEST_F(FoldersTest, TheGameFolderIsTheProgramsFolder) {
    char path[1024];
    ASSERT_GT(Os_GetProgramPath(path, sizeof(path)), 0u);
    std::string program(path);
    // Cuts at the last separator and drops it, leaving the folder without the program's name.
    program.resize(program.rfind('/'));
    EXPECT_EQ(N(Main_GetGameFolder()), program) << "without the trailing separator";
}

// A second start: another copy of the same user holds the lock. The start ends with its own
// code (a start that did nothing is no success) and says why on stderr.
TEST_F(FoldersTest, ASecondStartExitsWithItsCodeAndOpensNoWindow) {
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    // Copied because a later setenv may change the text that getenv pointed to. Below, old serves
    // only to tell whether the variable was set.
    const std::string savedRuntime = old != nullptr ? old : "";
    // Moves the lock into the temporary folder, so that a copy of the game running on the same
    // machine does not affect the test.
    setenv("XDG_RUNTIME_DIR", tmp.Path().c_str(), 1);
    OS_INSTANCE_LOCK* first = nullptr;
    // The test itself plays the first copy and holds the lock through both starts that follow.
    ASSERT_EQ(Os_AcquireInstanceLock(MAIN_PRODUCT_NAME, &first), 1);
    StandIn_Reset();
    // Earlier tests in the same process may have loaded the title page, so the count is compared
    // with its value from before the starts.
    const int32_t titleLoads = TitlePage_GetInfo()->loads;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Main_EnforceSingleInstance(), 0);
    // The whole entry point runs and has to return before it opens a window or touches the
    // settings file, which the checks below confirm.
    EXPECT_EQ(GameMain(), MAIN_EXIT_ALREADY_RUNNING);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("hoopgame is already running; its window was brought to the front."), std::string::npos)
        << "the holder listens, so it was asked to come forward: " << said;
    EXPECT_EQ(Os_TakeInstanceSignals(first), 2) << "each start asked the holder once";
    EXPECT_EQ(Lib_GetBootData()->mainWindow, nullptr) << "no window was opened";
    EXPECT_EQ(TitlePage_GetInfo()->loads, titleLoads) << "the game never started";
    EXPECT_FALSE(tmp.Exists("Hoopworks/HoopGame/Saves/Config.cfg")) << "nor read or wrote its settings";
    Os_ReleaseInstanceLock(first);
    EXPECT_EQ(Main_EnforceSingleInstance(), 1) << "once the first copy is gone, a start goes ahead";
    // The successful start above took the lock for this process, so it is given back before the
    // runtime folder is restored.
    Main_ReleaseSingleInstance();
    if (old != nullptr) setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
