#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/code/shell/settings.h"
#include "core/hash.h"
#include "file/file.h"
#include "host/os/keystore.h"
#include "tests/support/temp_folder.h"

namespace {

// Settings read and written through the plain folder device: paths are full native paths.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZQFILE* fs = File_GetSystem();
        FileSystem_Destroy(fs);
        FileSystem_Construct(fs);
        File_SetMountFunction(nullptr);
        FileSystem_Init(fs);
        for (int32_t n = 0; n < SETTING_COUNT; ++n) {
            Settings_SetDefault(n, 0);
        }
        Main_SetDefaultSettings();
        Settings_ResetToDefaults();
    }
    // The values read here (a width of -640, eight-fold multisampling) would reach the next test
    // that starts the program's device.
    void TearDown() override {
        Main_SetDefaultSettings();
        Settings_ResetToDefaults();
    }
    std::u16string Path(const std::string& name) const {
        const std::string p = tmp / name;
        return std::u16string(p.begin(), p.end());
    }
    int32_t LoadText(const std::string& text) {
        tmp.WriteFile("Config.cfg", text);
        return Settings_Load(Path("Config.cfg").c_str());
    }
    TEMP_FOLDER tmp;
};

TEST_F(SettingsTest, DefaultsAreWrittenAsThirtyLinesInSettingOrder) {
    ASSERT_EQ(Settings_Save(Path("Config.cfg").c_str()), 1);
    const std::string text = tmp.ReadFile("Config.cfg");
    std::string expected;
    for (int32_t n = 0; n < SETTING_COUNT; ++n) {
        expected += std::string(Settings_GetName(n)) + " = " + std::to_string(Settings_GetDefault(n)) + "\r\n";
    }
    EXPECT_EQ(text, expected);
    EXPECT_NE(text.find("VIDEOSETTING_VSYNC = 1\r\n"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 30);
    // What was written reads back as it was.
    ASSERT_EQ(Settings_Load(Path("Config.cfg").c_str()), 1);
    for (int32_t n = 0; n < SETTING_COUNT; ++n) {
        EXPECT_EQ(Settings_GetValue(n), Settings_GetDefault(n)) << Settings_GetName(n);
    }
}

TEST_F(SettingsTest, ReaderRulesAndChecks) {
    struct CASE {
        const char* text;
        int32_t result;
        int32_t setting;
        int32_t value;
    };
    const CASE cases[] = {
        {"", 1, SETTING_VIDEO_MSAA, 0},  // an empty file is a valid file
        {"VIDEOSETTING_MSAA=4", 1, SETTING_VIDEO_MSAA, 4},
        {"VIDEOSETTING_MSAA\t=\t4\r\n", 1, SETTING_VIDEO_MSAA, 4},
        {"VIDEOSETTING_MSAA 4\r\n", 0, SETTING_VIDEO_MSAA, 0},  // no equals sign: the read fails
        {"videosetting_msaa = 4\r\n", 1, SETTING_VIDEO_MSAA, 0},  // another name
        {"VIDEOSETTING_MAXTEXTURESIZE = 1024", 1, SETTING_VIDEO_MAXTEXTURESIZE, 1024},
        {"VIDEOSETTING_MAXTEXTURESIZE = 100", 1, SETTING_VIDEO_MAXTEXTURESIZE, 4096},
        {"VIDEOSETTING_PLAYERLOD = 7", 1, SETTING_VIDEO_PLAYERLOD, 2},
        {"VIDEOSETTING_FLOORREFLECTION = 7", 1, SETTING_VIDEO_FLOORREFLECTION, 7},
        {"VIDEOSETTING_WIDTH = 12abc", 1, SETTING_VIDEO_WIDTH, 12},
        {"VIDEOSETTING_WIDTH = +5", 1, SETTING_VIDEO_WIDTH, 0},
        {"VIDEOSETTING_WIDTH = -", 1, SETTING_VIDEO_WIDTH, 0},
        {"VIDEOSETTING_WIDTH = -640", 1, SETTING_VIDEO_WIDTH, -640},
        {"VIDEOSETTING_WIDTH = 1\nVIDEOSETTING_WIDTH = 2", 1, SETTING_VIDEO_WIDTH, 2},  // the later entry wins
        {"VIDEOSETTING_WIDTH = 640\nVIDEOSETTING_HEIGHT", 0, SETTING_VIDEO_WIDTH, 640},  // kept before the error
        {"VIDEOSETTING_WIDTH =", 0, SETTING_VIDEO_WIDTH, 0},  // an end after "="
        // A value beyond the integer range saturates instead of wrapping.
        {"VIDEOSETTING_WIDTH = 99999999999", 1, SETTING_VIDEO_WIDTH, 2147483647},
        {"VIDEOSETTING_WIDTH = -99999999999", 1, SETTING_VIDEO_WIDTH, -2147483647 - 1},
        {"VIDEOSETTING_VSYNC = 99999999999", 1, SETTING_VIDEO_VSYNC, 1},
        {"\x01\xff\x80 = 5\nVIDEOSETTING_MSAA = 8", 1, SETTING_VIDEO_MSAA, 8},  // binary names are skipped
        {"\x01\xff\x80\x7f", 0, SETTING_VIDEO_MSAA, 0},
        // A name begins with the first byte after the blanks, "=" too: "=5" is a name with no
        // equals sign after it, so the read fails there and nothing after it is taken.
        {"=5\r\nVIDEOSETTING_MSAA = 4\r\n", 0, SETTING_VIDEO_MSAA, 0},
        {"= 5\r\nVIDEOSETTING_MSAA = 4\r\n", 0, SETTING_VIDEO_MSAA, 0},
        {"VIDEOSETTING_WIDTH = 640\r\n=5\r\nVIDEOSETTING_WIDTH = 8\r\n", 0, SETTING_VIDEO_WIDTH, 640},
        // "==4" is the name "=", an equals sign and 4: no setting has that name.
        {"==4\r\nVIDEOSETTING_MSAA = 4\r\n", 1, SETTING_VIDEO_MSAA, 4},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LoadText(c.text), c.result);
        EXPECT_EQ(Settings_IsLoaded(), c.result);
        EXPECT_EQ(Settings_GetValue(c.setting), c.value);
    }
}

TEST_F(SettingsTest, ATokenOf255BytesOrMoreFailsTheRead) {
    EXPECT_EQ(LoadText(std::string(254, 'A') + " = 1"), 1);
    EXPECT_EQ(LoadText(std::string(255, 'A') + " = 1"), 0);
    EXPECT_EQ(LoadText(std::string(300, 'A') + " = 1"), 0);
    EXPECT_EQ(LoadText("VIDEOSETTING_MSAA = " + std::string(300, '4')), 0);
    EXPECT_EQ(Settings_GetValue(SETTING_VIDEO_MSAA), 0);
}

TEST_F(SettingsTest, AMissingFileFailsTheRead) {
    EXPECT_EQ(Settings_Load(Path("none.cfg").c_str()), 0);
    EXPECT_EQ(Settings_GetValue(SETTING_VIDEO_MAXTEXTURESIZE), 4096);
}

TEST_F(SettingsTest, AFailedSaveKeepsTheFileThatWasThere) {
    tmp.WriteFile("Config.cfg", "VIDEOSETTING_MSAA = 4\r\n");
    tmp.WriteFile("blocker", "a file where the folder would be");
    EXPECT_EQ(Settings_Save(Path("blocker/Config.cfg").c_str()), 0);
    EXPECT_EQ(tmp.ReadFile("Config.cfg"), "VIDEOSETTING_MSAA = 4\r\n");
    Settings_SetValue(SETTING_VIDEO_MSAA, 2);
    ASSERT_EQ(Settings_Save(Path("Config.cfg").c_str()), 1);
    EXPECT_NE(tmp.ReadFile("Config.cfg").find("VIDEOSETTING_MSAA = 2\r\n"), std::string::npos);
    EXPECT_FALSE(tmp.Exists("Config.cfg.new"));
}

TEST_F(SettingsTest, ProcessorsComeFromTheAffinityMask) {
    struct CASE {
        uint32_t mask;
        int32_t expected[6];
    };
    const CASE cases[] = {
        {0x6, {2, 1, 2, -1, -1, -1}},  // the first free processor goes round again
        {0xF, {3, 2, 1, 0, -1, -1}},
        {0x1, {0, 0, 0, -1, -1, -1}},
        {0x0, {0, 0, 0, -1, -1, -1}},
        {0x3F, {5, 4, 3, 2, 1, 0}},
    };
    for (const CASE& c : cases) {
        int32_t got[6];
        Settings_AssignProcessors(c.mask, got);
        for (int32_t i = 0; i < 6; ++i) {
            EXPECT_EQ(got[i], c.expected[i]) << "mask " << c.mask << " slot " << i;
        }
    }
}

TEST_F(SettingsTest, StorefrontLanguageHashesWithAnInitialCapital) {
    char16_t lower[] = u"english";
    char16_t upper[] = u"ENGLISH";
    EXPECT_EQ(Settings_HashStorefrontLanguage(lower), Hash_Wide(u"English"));
    EXPECT_EQ(Settings_HashStorefrontLanguage(upper), Hash_Wide(u"English"));
}

// The storefront client's language, as it keeps it in the user's key store, becomes the default
// language setting; without the key the setting stays unset.
TEST_F(SettingsTest, StorefrontClientKeyGivesTheDefaultLanguage) {
    Os_TestSetKeyStorePath((tmp / "keystore.txt").c_str());
    Main_SetDefaultSettings();
    Settings_ResetToDefaults();
    EXPECT_EQ(Settings_GetValue(SETTING_LANGUAGE), 0) << "no storefront key";
    OS_KEY* key = Os_KeyCreate("Software\\Storefront\\Client");
    ASSERT_NE(key, nullptr);
    const std::u16string german = u"german";
    ASSERT_EQ(Os_KeySetValue(key, "Language", german.c_str(), static_cast<uint32_t>(german.size() * 2)), 1);
    Os_KeyClose(key);
    Main_SetDefaultSettings();
    Settings_ResetToDefaults();
    EXPECT_EQ(static_cast<uint32_t>(Settings_GetValue(SETTING_LANGUAGE)), Hash_Wide(u"German"));
    Os_TestSetKeyStorePath(nullptr);
}

TEST_F(SettingsTest, NumbersOutsideTheTableReadZeroAndChangeNothing) {
    Settings_SetValue(30, 5);
    Settings_SetValue(-1, 5);
    EXPECT_EQ(Settings_GetValue(30), 0);
    EXPECT_EQ(Settings_GetValue(-1), 0);
}

}  // namespace
