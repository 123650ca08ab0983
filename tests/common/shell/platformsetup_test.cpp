/*
 * Checks how the start-up picks a display mode and installs hooks, buffers and quality settings,
 * on a simulated graphics machine. A test describes the adapters with SetAdapter, puts the wanted
 * mode into the settings, calls Main_ChooseDisplayMode and reads the result back from the device.
 * The usability rule and the ranking of candidates are tested on hand-made records as well,
 * without the machine's list. Machine, device, settings, command line and report handlers are
 * shared by the whole process, so the fixture saves or resets them around each test.
 */
#include "common/code/shell/platformsetup.h"
#include "common/code/shell/videoquality.h"
#include "gfx/shaderflags.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "common/code/arena/crowdscene.h"
#include "common/code/shell/main.h"
#include "common/code/shell/settings.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "gfx/device.h"
#include "host/gfx/gfx.h"
#include "host/os/os.h"
#include "tests/support/gfx_device_fixture.h"

namespace {

struct HOST_MODE {
    uint32_t width, height;
};

// A machine whose adapters list the test's modes; only the A8R8G8B8 back buffer with the
// D24S8 depth buffer gives a usable record, so each host mode gives one usable full-screen
// record, and the desktop mode a windowed one after them.
class PlatformSetUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before anything below touches the device, so that TearDown can restore the state
        // from before the test.
        config_ = GfxDeviceConfig::Take();
        // Main_SetUpPlatform replaces both report handlers, so the ones in force are kept for
        // TearDown.
        assert_ = Lib_GetAssertHandler();
        warning_ = Lib_GetWarningHandler();
        HostGfx_ResetMachine();
        HostGfxMachineConfig* m = HostGfx_GetMachineConfig();
        for (uint32_t i = 0; i < m->formatCount; ++i) {
            HostGfxFormatSupport& f = m->formats[i];
            if (f.format != HOSTGFX_FMT_A8R8G8B8 && f.format != HOSTGFX_FMT_X8R8G8B8) f.flags &= ~HOSTGFX_SUPPORT_BACKBUFFER;
            if (f.format != HOSTGFX_FMT_D24S8) f.flags &= ~HOSTGFX_SUPPORT_DEPTHSTENCIL;
        }
        // D24X8 has unused bits where D24S8 has its stencil, so it adds records that the search
        // must refuse.
        HostGfx_MachineFormat(m, HOSTGFX_FMT_D24X8)->flags |= HOSTGFX_SUPPORT_DEPTHSTENCIL;  // no stencil
        Gfx_FreeDisplayModes();
        DisplayMode_SetDefault(&Gfx_GetDevice()->displayMode);
        // With width and height 0 no listed mode can match the wanted one, so a test that wants an
        // exact match sets the values itself.
        for (int32_t n = 0; n < SETTING_COUNT; ++n) Settings_SetValue(n, 0);
        Os_TestSetCommandLine("hoopgame");
        StandIn_Reset();
    }
    void TearDown() override {
        Gfx_FreeDisplayModes();
        HostGfx_ResetMachine();
        config_.Restore();
        Lib_SetAssertHandler(assert_);
        Lib_SetWarningHandler(warning_);
        Os_TestSetCommandLine(nullptr);
        Main_SetDefaultSettings();
        Settings_ResetToDefaults();
        StandIn_Reset();
    }
    // Replaces one adapter's desktop and mode list, all at 60 Hz. The adapter count only grows
    // here: naming adapter 1 makes it at least 2, and the machine reset of the next SetUp undoes
    // that.
    static void SetAdapter(uint32_t adapter, HOST_MODE desktop, const std::vector<HOST_MODE>& modes) {
        HostGfxMachineConfig* m = HostGfx_GetMachineConfig();
        if (m->adapterCount <= adapter) m->adapterCount = adapter + 1;
        HostGfxAdapterConfig& a = m->adapters[adapter];
        a.desktop = {desktop.width, desktop.height, 60, HOSTGFX_FMT_X8R8G8B8};
        a.modeCount = 0;
        for (const HOST_MODE& mode : modes) a.modes[a.modeCount++] = {mode.width, mode.height, 60, HOSTGFX_FMT_X8R8G8B8};
        // A list built before this change would still describe the old modes, so it is dropped and
        // the next search builds a new one.
        Gfx_FreeDisplayModes();
    }
    static const DISPLAY_MODE& Mode() { return *Gfx_GetDisplayMode(); }

    GfxDeviceConfig config_;
    LIB_REPORT_HANDLER assert_ = nullptr;
    LIB_REPORT_HANDLER warning_ = nullptr;
};

// A full-screen record that meets every condition, so a test can change a field or two and know
// what made the difference.
DISPLAY_MODE Usable(int32_t width, int32_t height) {
    DISPLAY_MODE m;
    DisplayMode_SetDefault(&m);
    m.outputWidth = m.backBufferWidth = width;
    m.outputHeight = m.backBufferHeight = height;
    m.refreshRate = 60;
    m.windowed = 0;
    return m;
}

// A usable mode needs a stencil, enough alpha bits (7 are too few), a back buffer of at least 600
// x 400 and, on an adapter other than the first, to be windowed or the desktop's own mode. Each
// refused case breaks one condition alone, so its name tells which rule failed.
TEST(DisplayModeUsable, TheFourConditions) {
    struct CASE {
        const char* name;
        void (*change)(DISPLAY_MODE*);
        int32_t usable;
    };
    const CASE cases[] = {
        {"a plain full-screen mode", [](DISPLAY_MODE*) {}, 1},
        {"no stencil", [](DISPLAY_MODE* m) { m->stencilBits = 0; }, 0},
        {"7 alpha bits", [](DISPLAY_MODE* m) { m->alphaBits = 7; }, 0},
        {"599 wide", [](DISPLAY_MODE* m) { m->backBufferWidth = 599; }, 0},
        {"600 x 400", [](DISPLAY_MODE* m) { m->backBufferWidth = 600, m->backBufferHeight = 400; }, 1},
        {"399 high", [](DISPLAY_MODE* m) { m->backBufferHeight = 399; }, 0},
        {"second adapter, full screen", [](DISPLAY_MODE* m) { m->adapter = 1; }, 0},
        {"second adapter, desktop", [](DISPLAY_MODE* m) { m->adapter = 1, m->desktopMatch = 1; }, 1},
        {"second adapter, windowed", [](DISPLAY_MODE* m) { m->adapter = 1, m->windowed = 1; }, 1},
    };
    for (const CASE& c : cases) {
        DISPLAY_MODE m = Usable(1024, 768);
        c.change(&m);
        EXPECT_EQ(Main_IsDisplayModeUsable(&m), c.usable) << c.name;
    }
}

// The search's preferences, over lists of records (no exact match: settings 0).
TEST_F(PlatformSetUpTest, PreferencesAmongCandidates) {
    struct CASE {
        const char* name;
        std::vector<DISPLAY_MODE> list;
        int32_t expected;  // index of the record chosen
    };
    // The desktop record is the smallest of the three on purpose: where it wins, it cannot have
    // won by its size.
    DISPLAY_MODE small = Usable(800, 600), big = Usable(1920, 1080), desktop = Usable(640, 480);
    desktop.desktopMatch = 1;
    DISPLAY_MODE deep = Usable(1920, 1080);
    deep.colourBits = 30;
    DISPLAY_MODE deepDesktop = deep;
    deepDesktop.desktopMatch = 1;
    DISPLAY_MODE bigWindow = big;
    bigWindow.windowed = 1;
    DISPLAY_MODE slower = big;
    slower.refreshRate = 50;
    DISPLAY_MODE equal = big;
    equal.reserved19 = 7;  // told apart by a field the search does not read
    // Records are offered in list order and the order matters. Both {small, deep} and {deep,
    // small} keep the first: in one, 30 colour bits bar the larger record from replacing the
    // choice; in the other, 800 x 600 is too small to replace 1920 x 1080.
    const CASE cases[] = {
        {"the first usable one is taken", {small}, 0},
        {"a larger one replaces it", {small, big}, 1},
        {"a desktop mode beats any other, whatever its size", {big, desktop, small}, 1},
        {"and keeps its place against larger ones", {desktop, big}, 0},
        {"a later equal candidate replaces the earlier", {big, equal}, 1},
        {"more than 24 colour bits never replaces a choice of its class", {small, deep}, 0},
        {"but it can be the first choice", {deep, small}, 0},
        {"and as a desktop mode it replaces a non-desktop choice", {small, deepDesktop}, 1},
        {"a window does not replace a full-screen choice", {big, bigWindow}, 0},
        {"a lower refresh rate does not replace", {big, slower}, 0},
    };
    for (const CASE& c : cases) {
        DISPLAY_MODE current;
        DisplayMode_SetDefault(&current);
        DISPLAY_MODE_CHOICE choice;
        Main_BeginDisplayModeChoice(&choice, &current);
        for (const DISPLAY_MODE& m : c.list) Main_ConsiderDisplayMode(&choice, &m);
        ASSERT_EQ(choice.found, 1) << c.name;
        const DISPLAY_MODE& want = c.list[static_cast<size_t>(c.expected)];
        // The whole record is compared because big and equal differ only in reserved19, so a check
        // of size and refresh rate could not tell which was taken.
        EXPECT_EQ(std::memcmp(&choice.chosen, &want, sizeof(DISPLAY_MODE)), 0) << c.name;
    }
}

TEST_F(PlatformSetUpTest, AnExactMatchWinsEvenWithBetterModesAfterIt) {
    // By preference alone the desktop's 1280 x 720 would win, and 1920 x 1080 is larger too, so
    // only the match can explain a result of 1024 x 768.
    SetAdapter(0, {1280, 720}, {{800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}});
    Settings_SetValue(SETTING_VIDEO_WIDTH, 1024);
    Settings_SetValue(SETTING_VIDEO_HEIGHT, 768);
    Settings_SetValue(SETTING_VIDEO_REFRESHRATE, 60);
    Settings_SetValue(SETTING_VIDEO_COLORDEPTH, 32);
    for (int32_t windowMode : {0, 1}) {
        // The only windowed record has the desktop's size, 1280 x 720. A windowed 1024 x 768
        // therefore comes from the matched full-screen record with the setting's flag put on it.
        Settings_SetValue(SETTING_VIDEO_WINDOWMODE, windowMode);
        Main_ChooseDisplayMode();
        EXPECT_EQ(Mode().outputWidth, 1024);
        EXPECT_EQ(Mode().outputHeight, 768);
        EXPECT_EQ(Mode().windowed, windowMode) << "the window flag follows the setting";
    }
}

TEST_F(PlatformSetUpTest, AFreshInstallationTakesTheDesktopMode) {
    // 1920 x 1080 is larger and comes later, so ending on 1280 x 720 shows that the desktop mode
    // is preferred over size.
    SetAdapter(0, {1280, 720}, {{800, 600}, {1280, 720}, {1920, 1080}});
    Main_ChooseDisplayMode();
    EXPECT_EQ(Mode().outputWidth, 1280);
    EXPECT_EQ(Mode().outputHeight, 720);
    EXPECT_EQ(Mode().desktopMatch, 1);
    EXPECT_EQ(Mode().windowed, 0) << "the full-screen desktop record before the windowed one";
    EXPECT_EQ(Mode().stencilBits, 8);
    EXPECT_EQ(Mode().alphaBits, 8);
}

TEST_F(PlatformSetUpTest, UnusableModesAreNeverChosen) {
    // A copy, because Mode() refers to the device's own record, which a successful search would
    // overwrite.
    const DISPLAY_MODE before = Mode();
    // 590 is below the least width of 600 and 390 below the least height of 400, so every record
    // fails, the windowed desktop one included.
    SetAdapter(0, {590, 480}, {{590, 480}, {800, 390}});
    Os_TestSetCommandLine("hoopgame /safemode");
    Main_ChooseDisplayMode();
    EXPECT_EQ(std::memcmp(&Mode(), &before, sizeof(DISPLAY_MODE)), 0)
        << "no usable mode: the device keeps its own, and safe mode changes nothing";
}

TEST_F(PlatformSetUpTest, OnASecondAdapterOnlyTheDesktopModeIsTaken) {
    SetAdapter(0, {1280, 720}, {{1280, 720}});
    SetAdapter(1, {800, 600}, {{800, 600}, {1920, 1080}});
    Settings_SetValue(SETTING_VIDEO_ADAPTERINDEX, 1);
    // The settings name adapter 1's second mode exactly, but it is unusable there, so the match
    // cannot save it. Adapter 0 has a larger desktop mode, so ending on adapter 1 also shows that
    // the adapter setting is respected.
    Settings_SetValue(SETTING_VIDEO_WIDTH, 1920);
    Settings_SetValue(SETTING_VIDEO_HEIGHT, 1080);
    Settings_SetValue(SETTING_VIDEO_REFRESHRATE, 60);
    Settings_SetValue(SETTING_VIDEO_COLORDEPTH, 32);
    Main_ChooseDisplayMode();
    EXPECT_EQ(Mode().outputWidth, 800) << "the wanted full-screen mode is not the desktop one";
    EXPECT_EQ(Mode().adapter, 1);
}

TEST_F(PlatformSetUpTest, SafeModeMakesTheChosenModeWindowed) {
    SetAdapter(0, {1280, 720}, {{1280, 720}});
    // The switch counts only after a space, so a line that begins with it does not ask for safe
    // mode, and capitals do not match.
    const struct {
        const char* line;
        int32_t windowed;
    } cases[] = {{"hoopgame /safemode", 1}, {"/safemode", 0}, {"hoopgame /SAFEMODE", 0}, {"hoopgame", 0}};
    for (const auto& c : cases) {
        Os_TestSetCommandLine(c.line);
        // Each call searches again and finds the full-screen record first, so the window made by
        // the first case does not carry over to the next.
        Main_ChooseDisplayMode();
        EXPECT_EQ(Mode().windowed, c.windowed) << c.line;
    }
}

// The switch is looked for only inside the line: each line here sits in a heap block of exactly
// its characters and terminator, so a comparison reaching past it shows under the sanitizers.
TEST_F(PlatformSetUpTest, SafeModeIsFoundOnlyWithinTheLine) {
    // Text after the switch or a second space before it does not hide it; a switch cut short or
    // without a space in front is not found.
    const struct {
        std::u16string line;
        int32_t found;
    } cases[] = {{u" /safemode", 1}, {u"hoopgame /safe", 0},      {u"hoopgame /safemode /x", 1},
                 {u"", 0},           {u"hoopgame /safemod", 0},   {u"x /safemode", 1},
                 {u"/safemode", 0},  {u"hoopgame  /safemode", 1}};
    for (const auto& c : cases) {
        std::unique_ptr<char16_t[]> tight(new char16_t[c.line.size() + 1]);
        // The extra unit copies the terminator that c_str() provides; without it the scan would
        // have no end inside the block.
        std::memcpy(tight.get(), c.line.c_str(), (c.line.size() + 1) * sizeof(char16_t));
        // The lines are plain ASCII, so narrowing each character for the message loses nothing.
        EXPECT_EQ(Main_LineHasSafeMode(tight.get()), c.found) << std::string(c.line.begin(), c.line.end());
    }
    EXPECT_EQ(Main_LineHasSafeMode(nullptr), 0);
    // From here the line comes from the host, which covers fetching it as well as scanning it.
    Os_TestSetCommandLine("hoopgame /safe");
    EXPECT_EQ(Main_CommandLineHasSafeMode(), 0);
    Os_TestSetCommandLine(" /safemode");
    EXPECT_EQ(Main_CommandLineHasSafeMode(), 1);
}

TEST_F(PlatformSetUpTest, SetUpInstallsHooksBuffersAndSoundMemory) {
    SetAdapter(0, {1280, 720}, {{1280, 720}});
    // The crowd starts at another detail than the setting, so the set-up must apply it.
    const int32_t crowd = Settings_GetValue(VIDEO_SETTING_CROWD_DETAIL);
    CrowdScene_SetDetail(crowd == 0 ? 2 : 0);
    Main_SetUpPlatform();
    EXPECT_EQ(Lib_GetAssertHandler(), &Main_AssertHook);
    EXPECT_EQ(Lib_GetWarningHandler(), &Main_WarningHook);
    // 0x280000 bytes are 2.5 MB and 0x80000 bytes are 512 KB.
    EXPECT_EQ(Gfx_GetCommandListSize(MAIN_RENDER_BUFFER_ID), 0x280000u);
    EXPECT_EQ(Gfx_GetCommandListSize(MAIN_SMALL_BUFFER_ID), 0x80000u);
    // Indexed by the crowd detail, which has to be 0, 1 or 2 here.
    constexpr float kOffsets[3] = {-1000.0f, 300.0f, 1000.0f};
    EXPECT_EQ(CrowdScene_GetActorModelTable()->splitHeight, kOffsets[Settings_GetValue(VIDEO_SETTING_CROWD_DETAIL)])
        << "the quality settings reach the crowd";
    // The flag is on at detail 0 alone.
    EXPECT_EQ(CrowdScene_GetRenderer()->allImpostors, Settings_GetValue(VIDEO_SETTING_CROWD_DETAIL) == 0 ? 1 : 0);
    EXPECT_EQ(Mode().outputWidth, 1280);
    EXPECT_EQ(Main_WarningHook(u"w", 1, u"f", u"g"), 1);
}

// Each setting picks one of two bits in its own hex digit: shader detail gives 0x1, or 0x2 when it
// is 0, and floor reflection gives 0x10, or 0x20 when it is 0. Detail 1 without reflection is thus
// 0x1 | 0x20 = 0x21. Any other value than 0 counts as on, so 5 and 7 give 0x11.
TEST_F(PlatformSetUpTest, TheShaderFlagsFollowTheShaderDetailAndFloorReflectionSettings) {
    const struct {
        int32_t detail, reflection;
        uint32_t flags;
    } cases[] = {{1, 1, 0x11u}, {0, 1, 0x12u}, {1, 0, 0x21u}, {0, 0, 0x22u}, {5, 7, 0x11u}};
    for (const auto& c : cases) {
        Settings_SetValue(VIDEO_SETTING_SHADER_DETAIL, c.detail);
        Settings_SetValue(VIDEO_SETTING_FLOOR_REFLECTION, c.reflection);
        Video_ApplyQualitySettings();
        EXPECT_EQ(Gfx_GetShaderFlags(), c.flags) << "detail " << c.detail << " reflection " << c.reflection;
    }
    // TearDown resets the settings but does not turn them into shader flags again, so the flags of
    // the last case are replaced here.
    Settings_ResetToDefaults();
    Video_ApplyShaderFlags();
}

}  // namespace
