// The video screens through the program booted on the sample folder: the title's options bar and
// its settings bar open the display screen, a new resolution is applied on leaving behind the
// question and the keep-or-revert countdown; kept, it is in force and in the numbered settings;
// a countdown left to run out puts the old mode back and writes nothing; another adapter never
// switches the mode during the run. The quality screen's texture-size change brings its notice.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/code/arena/fbeffects.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/titlepage.h"
#include "common/code/shell/settings.h"
#include "gfx/device.h"
#include "gfx/displaymode.h"
#include "gfx/texture.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/slideonnavbars.h"
#include "hpl/code/menus/videosettings.h"
#include "tests/support/franchise_program.h"
#include "tests/support/texture_list.h"

namespace {

constexpr int32_t kMainBarOptions = 3;
constexpr int32_t kOptionsBarSettings = 7;
constexpr int32_t kPopupYes = 2;

class VideoSettingsProgramTest : public FranchiseProgramTest {
protected:
    void TearDown() override
    {
        if (MENU_CONTROLLER* menu = Main_GetMenuSystem()) QuickNav_Close(menu);
        SlideOnNav_Reset();
        Texture_SetMaxWidth(4096);
        Texture_SetMaxHeight(4096);
        // The screens write the settings file where the program keeps it; without the program's
        // save folder mounted that is beside the test.
        char16_t path[300];
        Settings_GetPath(path, 300);
        Settings_DeleteFile(path);
        FranchiseProgramTest::TearDown();
    }
    static void Choose(MENU_CONTROLLER* menu, int32_t entry) { SampleProgram_ChooseBarEntry(menu, entry, kSlot); }
    // From the title through the options and settings bars to one of the two video screens.
    MENU_CONTROLLER* Open(int32_t settingsEntry, const MENU_DEFINITION* screen)
    {
        MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
        if (program.skipped || menu == nullptr) return menu;
        QuickNav_Open(menu, &SlideOnNav_MainMenu);
        EXPECT_TRUE(GameFrame(menu));
        Choose(menu, kMainBarOptions);
        Choose(menu, kOptionsBarSettings);
        EXPECT_EQ(QuickNav_GetColumnMenu(menu, QuickNav_GetColumnCount(menu) - 1), &SlideOnNav_SettingsMenu);
        Choose(menu, settingsEntry);
        for (int32_t i = 0; i < 5 && Menu_GetTop(menu) != screen; ++i) EXPECT_TRUE(GameFrame(menu));
        EXPECT_EQ(Menu_GetTop(menu), screen);
        EXPECT_TRUE(GameFrame(menu));
        return menu;
    }
    // The selection moved to another size on the adapter in use, at its first rate.
    static void SelectOtherSize(int32_t width, int32_t height)
    {
        VIDEO_SELECTION* s = VideoSettings_GetSelection();
        const int32_t at = VideoModes_Find(VideoSettings_GetTable(), s->adapter, width, height);
        ASSERT_GE(at, 0);
        s->mode = at;
        s->rate = VideoSettings_GetTable()->adapters[s->adapter].modes[at].rates[0].rate;
        s->depth = VideoSettings_GetTable()->adapters[s->adapter].modes[at].rates[0].depths[0];
    }
    static bool Seen(uint32_t text)
    {
        const auto& m = PopupScript().messages;
        return std::find(m.begin(), m.end(), VideoSettings_Text(text)) != m.end();
    }
    static void Leave(MENU_CONTROLLER* menu)
    {
        Menu_Replace(menu, &TitlePage_Menu);
        ASSERT_TRUE(GameFrame(menu));
    }
};

TEST_F(VideoSettingsProgramTest, AKeptResolutionIsInForceAndInTheSettings)
{
    MENU_CONTROLLER* menu = Open(0, &OptionsMenu_VideoSettings);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(VideoSettings_GetTable()->adapterCount, 2);
    for (int32_t r = 0; r < VIDEOSETTINGS_BASIC_ROWS; ++r)
        EXPECT_EQ(OptionsMenu_VideoSettings.entries[r].state.flags & MENU_ENTRY_DISABLED, 0u) << "row " << r << " in the front end";
    EXPECT_NE(OptionsMenu_VideoSettings.entries[VIDEO_ROW_COLOUR_DEPTH].state.flags & MENU_ENTRY_HIDDEN, 0u);

    // The pad steps the resolution row.
    const int32_t before = VideoSettings_GetSelection()->mode;
    OptionsMenu_SetCursor(VIDEO_ROW_RESOLUTION);
    Press(menu, MENU_BUTTON_RIGHT);
    EXPECT_NE(VideoSettings_GetSelection()->mode, before);

    SelectOtherSize(1024, 768);
    PopupScript_Start({kPopupYes, VIDEOSETTINGS_ANSWER_KEEP, 0});
    Leave(menu);
    EXPECT_TRUE(Seen(VIDEO_TEXT_ASK_APPLY));
    EXPECT_EQ(Gfx_GetDisplayMode()->backBufferWidth, 1024);
    EXPECT_EQ(Gfx_GetDisplayMode()->backBufferHeight, 768);
    EXPECT_EQ(Settings_GetValue(SETTING_VIDEO_WIDTH), 1024);
    EXPECT_EQ(Settings_GetValue(SETTING_VIDEO_HEIGHT), 768);
    EXPECT_EQ(Settings_GetValue(SETTING_VIDEO_REFRESHRATE), 60);
    EXPECT_TRUE(Seen(VIDEO_TEXT_SAVED) || Seen(VIDEO_TEXT_NOT_SAVED)) << "the file's outcome is told";
    // The program keeps drawing at the new size.
    for (int32_t i = 0; i < 4; ++i) ASSERT_TRUE(GameFrame(menu));
}

// The scene surfaces made again for a kept resolution, and by a second start of the program in the
// same process, are each listed once on a sound texture list.
TEST_F(VideoSettingsProgramTest, ANewResolutionAndASecondStartListTheSceneSurfacesOnce)
{
    MENU_CONTROLLER* menu = Open(0, &OptionsMenu_VideoSettings);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    const SCENE_TARGET* target = SceneTarget_Get();
    const TEXTURE_RECORD* surfaces[] = {&target->colour, &target->depth, &target->resolve};
    SelectOtherSize(1024, 768);
    PopupScript_Start({kPopupYes, VIDEOSETTINGS_ANSWER_KEEP, 0});
    Leave(menu);
    ASSERT_EQ(Gfx_GetDisplayMode()->backBufferWidth, 1024);
    for (int32_t i = 0; i < 2; ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(target->resolve.width, 1024u) << "made again at the new size";
    TEXTURE_LIST_WALK walk = TextureList_Walk();
    ASSERT_TRUE(walk.Sound()) << "after the new resolution: " << walk.fault;
    for (const TEXTURE_RECORD* t : surfaces) EXPECT_EQ(walk.Count(t), 1);

    PopupScript_Stop();
    program.Stop();
    menu = program.StartToTitle(kFolderDevice, kSlot);
    ASSERT_NE(menu, nullptr);
    walk = TextureList_Walk();
    ASSERT_TRUE(walk.Sound()) << "after a second start: " << walk.fault;
    for (const TEXTURE_RECORD* t : surfaces) EXPECT_EQ(walk.Count(t), 1);
}

TEST_F(VideoSettingsProgramTest, ACountdownLeftToRunOutPutsTheOldModeBackAndWritesNothing)
{
    MENU_CONTROLLER* menu = Open(0, &OptionsMenu_VideoSettings);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    const DISPLAY_MODE kept = *Gfx_GetDisplayMode();
    const int32_t width = Settings_GetValue(SETTING_VIDEO_WIDTH);
    SelectOtherSize(800, 600);
    PopupScript_Start({kPopupYes});
    PopupScript().frameTime = 0.5f;  // the countdown's 15 s in 30 frames
    PopupScript().unansweredLimit = 200;
    Leave(menu);
    EXPECT_TRUE(Seen(VIDEO_TEXT_KEEP_SECONDS));
    EXPECT_EQ(VideoSettings_GetSelection()->secondsLeft, 0.0f);
    EXPECT_EQ(Gfx_GetDisplayMode()->backBufferWidth, kept.backBufferWidth);
    EXPECT_EQ(Gfx_GetDisplayMode()->backBufferHeight, kept.backBufferHeight);
    EXPECT_EQ(Settings_GetValue(SETTING_VIDEO_WIDTH), width) << "nothing written";
    EXPECT_FALSE(Seen(VIDEO_TEXT_SAVED));
    EXPECT_FALSE(Seen(VIDEO_TEXT_NOT_SAVED));
}

TEST_F(VideoSettingsProgramTest, AnotherAdapterIsOnlyWrittenForTheNextStart)
{
    MENU_CONTROLLER* menu = Open(0, &OptionsMenu_VideoSettings);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    const DISPLAY_MODE kept = *Gfx_GetDisplayMode();
    OptionsMenu_SetCursor(VIDEO_ROW_ADAPTER);
    Press(menu, MENU_BUTTON_RIGHT);
    ASSERT_EQ(VideoSettings_GetSelection()->adapter, 1);
    PopupScript_Start({kPopupYes, 0});
    Leave(menu);
    EXPECT_TRUE(Seen(VIDEO_TEXT_ASK_ADAPTER));
    EXPECT_FALSE(Seen(VIDEO_TEXT_KEEP_SECONDS)) << "no switch, so nothing to keep";
    EXPECT_EQ(Gfx_GetDisplayMode()->adapter, kept.adapter);
    EXPECT_EQ(Gfx_GetDisplayMode()->backBufferWidth, kept.backBufferWidth);
    EXPECT_EQ(Settings_GetValue(SETTING_VIDEO_ADAPTERINDEX), 1);
}

TEST_F(VideoSettingsProgramTest, ATextureSizeChangeTellsOfTheRestartOnLeaving)
{
    MENU_CONTROLLER* menu = Open(1, &OptionsMenu_AdvancedVideoSettings);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    OptionsMenu_SetCursor(VIDEO_ROW_TEXTURE_SIZE);
    Press(menu, MENU_BUTTON_RIGHT);
    EXPECT_EQ(Settings_GetValue(SETTING_VIDEO_MAXTEXTURESIZE), 256);
    EXPECT_EQ(Texture_GetMaxWidth(), 256u);
    PopupScript_Start({0});
    Leave(menu);
    EXPECT_TRUE(Seen(VIDEO_TEXT_TEXTURE_RESTART));
    EXPECT_EQ(VideoSettings_GetSelection()->textureChanged, 0);
}

}  // namespace
