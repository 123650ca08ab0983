// The video screens' rows over the software machine's two adapters: the table built from the
// device's modes and multisample answers, the selection read from the mode in use, and each row's
// stepping and what it changes at once (settings, texture limits, present option, crowd detail).
#include "hpl/code/menus/videosettings.h"

#include <gtest/gtest.h>

#include "common/code/arena/crowdscene.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/shell/settings.h"
#include "common/code/standins/standin.h"
#include "gfx/device.h"
#include "gfx/displaymode.h"
#include "gfx/texture.h"

namespace {

// The machine, the settings, the display mode and the texture limits outlive a single test, so
// they are put back both before and after each one.
class VideoSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HostGfx_ResetMachine();
        Gfx_FreeDisplayModes();
        Settings_ResetToDefaults();
        DISPLAY_MODE m;
        DisplayMode_SetDefault(&m);
        // The tests start in full screen; the first selection check and the window-mode round trip
        // both count on it.
        m.windowed = 0;
        Gfx_SetDisplayMode(&m);
        StandIn_ClearLog();
    }
    void TearDown() override
    {
        Gfx_FreeDisplayModes();
        HostGfx_ResetMachine();
        Settings_ResetToDefaults();
        // The texture-size row lowers these limits to 256 and 512. At 4096 the next test reads
        // texture index 2 again.
        Texture_SetMaxWidth(4096);
        Texture_SetMaxHeight(4096);
        DISPLAY_MODE m;
        DisplayMode_SetDefault(&m);
        Gfx_SetDisplayMode(&m);
        // The vertical sync test changes the present interval on the device itself, which
        // resetting the settings is not relied on to undo.
        Gfx_SetSetting(PresentInterval, 0);
    }
    // Does what opening the screens needs, in this order: the selection holds its mode as an index
    // into the table, so the table has to be built before the current mode is looked up.
    static void Enter()
    {
        VideoSettings_BuildTable();
        VideoSettings_ReadCurrent();
    }
    // Makes the least state a row's callbacks need here: the entry pointer, with all else zero.
    // The row is used as an index without a check, so it must belong to the screen passed in.
    static MENU_ENTRY_STATE State(const MENU_DEFINITION& screen, int32_t row)
    {
        MENU_ENTRY_STATE s{};
        s.entry = &screen.entries[row];
        return s;
    }
    // Calls the row's own increase or decrease callback, as a key press would, and hands back its
    // result: 1 when the row stepped, 0 when it had nothing to step, as with quality while
    // multisampling is off.
    static int32_t Step(const MENU_DEFINITION& screen, int32_t row, int32_t up)
    {
        MENU_ENTRY_STATE s = State(screen, row);
        return up ? screen.entries[row].increase(&s) : screen.entries[row].decrease(&s);
    }
    static float Current(const MENU_DEFINITION& screen, int32_t row)
    {
        MENU_ENTRY_STATE s = State(screen, row);
        return screen.entries[row].current(&s);
    }
};

TEST_F(VideoSettingsTest, TheTableListsBothAdaptersAcceptableModesAndTheirMultisampleSupport)
{
    Enter();
    const DISPLAY_MODE_TABLE* t = VideoSettings_GetTable();
    ASSERT_EQ(t->adapterCount, 2);
    EXPECT_EQ(VideoModes_Find(t, 0, 320, 240), -1) << "too small for the game";
    EXPECT_EQ(VideoModes_Find(t, 1, 320, 240), -1);
    EXPECT_GE(VideoModes_Find(t, 1, 1600, 900), 0);
    const int32_t xga = VideoModes_Find(t, 0, 1024, 768);
    ASSERT_GE(xga, 0);
    const VIDEO_MODE& m = t->adapters[0].modes[xga];
    ASSERT_EQ(m.rateCount, 2);
    EXPECT_EQ(m.rates[0].rate, 60);
    EXPECT_EQ(m.rates[1].rate, 75);
    const VIDEO_MULTISAMPLE* ms = t->adapters[0].multisample;
    // Count 0, multisampling off, is marked as supported like a real count. The default machine's
    // highest count is 4, so 8 has neither support nor levels.
    EXPECT_EQ(ms[0].fullScreen, 1);
    EXPECT_EQ(ms[2].fullScreen, 1);
    EXPECT_EQ(ms[4].windowed, 1);
    EXPECT_EQ(ms[4].fullScreenLevels, 2) << "the highest count offers two levels";
    EXPECT_EQ(ms[2].fullScreenLevels, 1);
    EXPECT_EQ(ms[8].fullScreen, 0);
    EXPECT_EQ(ms[8].fullScreenLevels, 0);

    const VIDEO_SELECTION* s = VideoSettings_GetSelection();
    EXPECT_EQ(s->adapter, 0);
    EXPECT_EQ(s->mode, VideoModes_Find(t, 0, 1280, 720));
    EXPECT_EQ(s->windowed, 0);
    EXPECT_EQ(s->textureIndex, 2) << "4096 texels";
    // A selection just read from the mode in use equals it, so there is nothing to apply yet.
    EXPECT_EQ(VideoSettings_IsChanged(), 0);
}

TEST_F(VideoSettingsTest, ResolutionAndAdapterStepsKeepTheSizeNearAndTheRateValid)
{
    Enter();
    const DISPLAY_MODE_TABLE* t = VideoSettings_GetTable();
    VIDEO_SELECTION* s = VideoSettings_GetSelection();
    // This size is chosen because it has exactly two rates, 60 and 75: one step up from 75 wraps
    // to 60, and one step down from 60 wraps back to 75.
    s->mode = VideoModes_Find(t, 0, 1024, 768);
    s->rate = 75;
    EXPECT_EQ(VideoSettings_IsChanged(), 1);
    ASSERT_EQ(Step(OptionsMenu_VideoSettings, VIDEO_ROW_REFRESH_RATE, 1), 1);
    EXPECT_EQ(s->rate, 60) << "the rates wrap";
    ASSERT_EQ(Step(OptionsMenu_VideoSettings, VIDEO_ROW_REFRESH_RATE, 0), 1);
    EXPECT_EQ(s->rate, 75);
    // A mode with one rate makes a rate it lacks its first.
    ASSERT_EQ(Step(OptionsMenu_VideoSettings, VIDEO_ROW_RESOLUTION, 1), 1);
    EXPECT_EQ(s->rate, 60);

    // The second adapter has no 1280 x 720: the nearest in both sides is taken.
    s->mode = VideoModes_Find(t, 0, 1280, 720);
    ASSERT_EQ(Step(OptionsMenu_VideoSettings, VIDEO_ROW_ADAPTER, 1), 1);
    EXPECT_EQ(s->adapter, 1);
    // The index is compared with a fresh search on adapter 1, because a mode index means nothing
    // on another adapter's list.
    EXPECT_EQ(s->mode, VideoModes_Nearest(t, 1, 1280, 720));
    ASSERT_EQ(Step(OptionsMenu_VideoSettings, VIDEO_ROW_ADAPTER, 1), 1);
    EXPECT_EQ(s->adapter, 0) << "adapters wrap";

    // Full screen to windowed and back leaves nothing to apply.
    VideoSettings_ReadCurrent();
    Step(OptionsMenu_VideoSettings, VIDEO_ROW_WINDOW_MODE, 1);
    EXPECT_EQ(VideoSettings_IsChanged(), 1);
    Step(OptionsMenu_VideoSettings, VIDEO_ROW_WINDOW_MODE, 0);
    EXPECT_EQ(VideoSettings_IsChanged(), 0);
}

TEST_F(VideoSettingsTest, VerticalSyncTakesEffectAtOnce)
{
    // Set before entering, because the selection takes its vsync from the device. The row has two
    // values, so a step up from 1 gives 0, and both the device and the setting follow without an
    // apply step.
    Gfx_SetSetting(PresentInterval, 1);
    Enter();
    ASSERT_EQ(VideoSettings_GetSelection()->vsync, 1);
    Step(OptionsMenu_VideoSettings, VIDEO_ROW_VSYNC, 1);
    EXPECT_EQ(Gfx_GetSetting(PresentInterval), 0);
    EXPECT_EQ(Settings_GetValue(SETTING_VIDEO_VSYNC), 0);
    EXPECT_EQ(Current(OptionsMenu_VideoSettings, VIDEO_ROW_VSYNC), 0.0f);
}

TEST_F(VideoSettingsTest, MultisampleStepsSkipOneAndUnsupportedCountsAndKeepTheQualityValid)
{
    // Here 3 is a supported count, so 2 steps up to 3 and only 1 is skipped: 2 down gives 0. Both
    // ends wrap, so with a highest count of 16, 16 up gives 0 and 0 down gives 16.
    struct CASE {
        uint32_t highest;  // the machine's highest count
        int32_t from, up, to;
    } cases[] = {
        {4, 0, 1, 2}, {4, 2, 1, 3}, {4, 4, 1, 0}, {4, 0, 0, 4}, {4, 2, 0, 0},
        {16, 16, 1, 0}, {16, 0, 0, 16}, {16, 15, 1, 16},
    };
    for (const CASE& c : cases) {
        HostGfx_ResetMachine();
        HostGfx_GetMachineConfig()->caps.maxMultiSampleType = c.highest;
        // The highest count has just changed, so the mode list is dropped and the table built
        // again; otherwise the steps could follow the previous case's machine.
        Gfx_FreeDisplayModes();
        Enter();
        Settings_SetValue(SETTING_VIDEO_MSAA, c.from);
        Step(OptionsMenu_AdvancedVideoSettings, VIDEO_ROW_MULTISAMPLE, c.up);
        EXPECT_EQ(Settings_GetValue(SETTING_VIDEO_MSAA), c.to) << c.from << (c.up ? " up" : " down") << " of " << c.highest;
    }
    // Quality: nothing while off; within the highest count's two levels it wraps.
    HostGfx_ResetMachine();
    Gfx_FreeDisplayModes();
    Enter();
    Settings_SetValue(SETTING_VIDEO_MSAA, 0);
    EXPECT_EQ(Step(OptionsMenu_AdvancedVideoSettings, VIDEO_ROW_MULTISAMPLE_QUALITY, 1), 0);
    Settings_SetValue(SETTING_VIDEO_MSAA, 4);
    // Two levels mean qualities 0 and 1, so the first step gives 1 and the second wraps to 0.
    ASSERT_EQ(Step(OptionsMenu_AdvancedVideoSettings, VIDEO_ROW_MULTISAMPLE_QUALITY, 1), 1);
    EXPECT_EQ(Settings_GetValue(SETTING_VIDEO_MSAAQUALITY), 1);
    ASSERT_EQ(Step(OptionsMenu_AdvancedVideoSettings, VIDEO_ROW_MULTISAMPLE_QUALITY, 1), 1);
    EXPECT_EQ(Settings_GetValue(SETTING_VIDEO_MSAAQUALITY), 0);
    // Stepping the count to one with a single level takes the quality back to 0.
    Settings_SetValue(SETTING_VIDEO_MSAAQUALITY, 1);
    Step(OptionsMenu_AdvancedVideoSettings, VIDEO_ROW_MULTISAMPLE, 0);
    EXPECT_EQ(Settings_GetValue(SETTING_VIDEO_MSAA), 3);
    EXPECT_EQ(Settings_GetValue(SETTING_VIDEO_MSAAQUALITY), 0);
}

TEST_F(VideoSettingsTest, QualityRowsWrapAndApplyAtOnce)
{
    Enter();
    // The crowd's detail offset and flat-only flag follow the row at once, both ways round the wrap.
    Settings_SetValue(SETTING_VIDEO_CROWDDETAIL, 2);
    // Brings the crowd in line with the setting written directly above, so that the values checked
    // next can only come from the step.
    CrowdScene_SetDetail(2);
    Step(OptionsMenu_AdvancedVideoSettings, VIDEO_ROW_CROWD_DETAIL, 1);
    EXPECT_EQ(Settings_GetValue(SETTING_VIDEO_CROWDDETAIL), 0);
    EXPECT_EQ(CrowdScene_GetActorModelTable()->splitHeight, -1000.0f) << "the crowd hears of it at once";
    EXPECT_EQ(CrowdScene_GetRenderer()->allImpostors, 1) << "the lowest detail draws the flat rows only";
    Step(OptionsMenu_AdvancedVideoSettings, VIDEO_ROW_CROWD_DETAIL, 0);
    EXPECT_EQ(Settings_GetValue(SETTING_VIDEO_CROWDDETAIL), 2);
    EXPECT_EQ(CrowdScene_GetActorModelTable()->splitHeight, 1000.0f);
    EXPECT_EQ(CrowdScene_GetRenderer()->allImpostors, 0);

    Settings_SetValue(SETTING_VIDEO_PLAYERLOD, 0);
    // Down from 0 wraps to 3: this row has one more value than the crowd's, which runs from 0 to
    // 2.
    Step(OptionsMenu_AdvancedVideoSettings, VIDEO_ROW_PLAYER_DETAIL, 0);
    EXPECT_EQ(Settings_GetValue(SETTING_VIDEO_PLAYERLOD), 3);

    // The texture size: index 2 wraps to 0, the limits and the setting follow, a notice is due.
    ASSERT_EQ(VideoSettings_GetSelection()->textureIndex, 2);
    Step(OptionsMenu_AdvancedVideoSettings, VIDEO_ROW_TEXTURE_SIZE, 1);
    EXPECT_EQ(Texture_GetMaxWidth(), 256u);
    EXPECT_EQ(Texture_GetMaxHeight(), 256u);
    EXPECT_EQ(Settings_GetValue(SETTING_VIDEO_MAXTEXTURESIZE), 256);
    EXPECT_EQ(VideoSettings_GetSelection()->textureChanged, 1);
    // The second step goes from index 0 to 1, which is 512, so the setting holds the size in
    // texels and not the index.
    Step(OptionsMenu_AdvancedVideoSettings, VIDEO_ROW_TEXTURE_SIZE, 1);
    EXPECT_EQ(Settings_GetValue(SETTING_VIDEO_MAXTEXTURESIZE), 512);

    // The starting value is read and not assumed, so the check holds whichever way the default is
    // set.
    const int32_t reflection = Settings_GetValue(SETTING_VIDEO_FLOORREFLECTION);
    Step(OptionsMenu_AdvancedVideoSettings, VIDEO_ROW_FLOOR_REFLECTION, 1);
    EXPECT_EQ(Settings_GetValue(SETTING_VIDEO_FLOORREFLECTION), reflection ? 0 : 1);
}

TEST_F(VideoSettingsTest, TheDisplaySettingsAreWrittenFromTheSelection)
{
    Enter();
    const DISPLAY_MODE_TABLE* t = VideoSettings_GetTable();
    VIDEO_SELECTION* s = VideoSettings_GetSelection();
    s->adapter = 1;
    // The lookup uses adapter 1 to match the line above; an index found on adapter 0 could name
    // another size.
    s->mode = VideoModes_Find(t, 1, 1600, 900);
    s->rate = 60;
    s->depth = 32;
    s->windowed = 1;
    s->vsync = 1;
    // The fields were filled in directly, without the rows' steps, so this call alone has to carry
    // them over. The mode index is written out as its width and height, 1600 and 900.
    VideoSettings_WriteDisplaySettings();
    EXPECT_EQ(Settings_GetValue(SETTING_VIDEO_ADAPTERINDEX), 1);
    EXPECT_EQ(Settings_GetValue(SETTING_VIDEO_WIDTH), 1600);
    EXPECT_EQ(Settings_GetValue(SETTING_VIDEO_HEIGHT), 900);
    EXPECT_EQ(Settings_GetValue(SETTING_VIDEO_REFRESHRATE), 60);
    EXPECT_EQ(Settings_GetValue(SETTING_VIDEO_COLORDEPTH), 32);
    EXPECT_EQ(Settings_GetValue(SETTING_VIDEO_WINDOWMODE), 1);
    EXPECT_EQ(Settings_GetValue(SETTING_VIDEO_VSYNC), 1);
}

}  // namespace
