// The save file screens and the auto-save through the program booted on the sample folder, with
// the user's save folder in a fresh temporary folder: the title's memory-card bar saves the
// settings to a new file, the load screen lists it and loads it back, and a game ended with
// auto-save on writes the profile of the controller that played; a profile saved from the
// profiles screen loads back into another slot; a screenshot opens in the viewer; the quick start
// loads the folder's settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/game_settings.h"
#include "hpl/code/menus/autosave.h"
#include "common/code/menus/memorycardscreens.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/screenshotview.h"
#include "common/code/menus/titlepage.h"
#include "common/code/shell/gamedevices.h"
#include "common/code/shell/main.h"
#include "common/code/shell/memorycard.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/savelist.h"
#include "common/code/shell/userslot.h"
#include "core/lib.h"
#include "file/file.h"
#include "host/os/keystore.h"
#include "hpl/code/game/game.h"
#include "hpl/code/game/gamerequest.h"
#include "hpl/code/menus/profilescreen.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/slideonnavbars.h"
#include "hpl/code/menus/startupmenu.h"
#include "hpl/code/menus/teamselect.h"
#include "tests/support/popup_script.h"
#include "tests/support/sample_boot.h"
#include "tests/support/temp_folder.h"
#include "tests/support/textedit_script.h"
#include "tests/support/user_save_folder.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"
#include "common/code/menus/highlightcreate/highlightcreate_local.h"
#include "common/code/menus/highlightcreate/highlightcreatemenu.h"
#include "common/code/menus/highlightcreate/reel.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/shell/saverecord.h"
#include "tools/replay/replaywriter.h"
#include "tools/saves/saverecordwriter.h"
#include "tools/saves/screenshotwriter.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x6A7B8C9Du;
constexpr int32_t kSlot = POPUP_SCRIPT_SLOT;
constexpr int32_t kMainBarMemoryCard = 5;
constexpr int32_t kMainBarProfiles = 6;
constexpr int32_t kYes = 2;
constexpr int32_t kMemoryLoad = 0;
constexpr int32_t kMemorySaveSettings = 2;
constexpr int32_t kMemorySaveProfile = 3;
constexpr int32_t kMemoryAutoSave = 6;
constexpr int32_t kMainBarFeatures = 4;
constexpr int32_t kFeaturesHighlightEditor = 6;
constexpr int32_t kFeaturesHighlightReels = 7;
constexpr const char* kSaves = USER_SAVE_FOLDER::kSaves;

class SaveScreensProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The quick start's steps run once a program run: this test's run is a new one.
        Startup_Reset();
    }
    void TearDown() override
    {
        PopupScript_Stop();
        TextEditScript_Stop();
        SampleProgram_Hold(kSlot, 0);
        SampleProgram_ReleaseSlot(kSlot);
        if (MENU_CONTROLLER* menu = Main_GetMenuSystem()) QuickNav_Close(menu);
        while (Game_IsPaused()) Game_UnpauseOnce();
        Game_Unload();
        if (frameCallback_) Lib_RemoveFrameCallback(Main_OnFrameCallback);
        program.Stop();
        MemoryCard_ResetForTest();
        Profile_ResetModuleForTest();
        UserSlot_ClearAll();
        TeamSelect_Reset();
        SlideOnNav_Reset();
        ProfileScreen_Reset();
    }
    // The program to its title page, its file thread's completions taken each frame as the
    // program's main loop takes them, and the save windows' minimum times over in a few frames.
    MENU_CONTROLLER* StartToTitle()
    {
        MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
        if (menu == nullptr) return nullptr;
        Lib_AddFrameCallback(Main_OnFrameCallback, LIB_PLACE_END);
        frameCallback_ = true;
        MemoryCard_SetFrameTimeSource([] { return 0.5f; });
        return menu;
    }
    static void Press(MENU_CONTROLLER* menu, uint32_t buttons)
    {
        SampleProgram_Hold(kSlot, buttons);
        ASSERT_TRUE(GameFrame(menu));
        SampleProgram_Hold(kSlot, 0);
        ASSERT_TRUE(GameFrame(menu));
    }
    static void Choose(MENU_CONTROLLER* menu, int32_t entry) { SampleProgram_ChooseBarEntry(menu, entry, kSlot); }
    // The memory-card bar from the title's main bar, and one of its screens.
    static void OpenFromBar(MENU_CONTROLLER* menu, int32_t entry, const MENU_DEFINITION* screen)
    {
        QuickNav_Open(menu, &SlideOnNav_MainMenu);
        ASSERT_TRUE(GameFrame(menu));
        Choose(menu, kMainBarMemoryCard);
        ASSERT_EQ(QuickNav_GetColumnMenu(menu, QuickNav_GetColumnCount(menu) - 1), &SlideOnNav_MemoryCardMenu);
        Choose(menu, entry);
        for (int32_t i = 0; i < 10 && !(Menu_GetTop(menu) == screen && MemoryCardScreen_GetState()->listBuilt); ++i)
            ASSERT_TRUE(GameFrame(menu));
        ASSERT_EQ(Menu_GetTop(menu), screen);
        ASSERT_EQ(MemoryCardScreen_GetState()->listBuilt, 1);
    }
    // A row of the screen's list chosen with the pad's confirm.
    static void ChooseRow(MENU_CONTROLLER* menu, int32_t row)
    {
        MENU_PAGE* page = Menu_GetPage(menu, 0);
        ASSERT_NE(page, nullptr);
        ASSERT_GT(page->listCount, 0);
        MenuList_SetCursor(&page->lists[0], row);
        Menu_SetPad(menu, kSlot);
        Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
        ASSERT_TRUE(GameFrame(menu));
    }
    // The profiles screen from the title's main bar.
    static void OpenProfiles(MENU_CONTROLLER* menu)
    {
        QuickNav_Open(menu, &SlideOnNav_MainMenu);
        ASSERT_TRUE(GameFrame(menu));
        Choose(menu, kMainBarProfiles);
        for (int32_t i = 0; i < 5 && Menu_GetTop(menu) != &UserDataMenu_ManageUserProfile; ++i) ASSERT_TRUE(GameFrame(menu));
        ASSERT_EQ(Menu_GetTop(menu), &UserDataMenu_ManageUserProfile);
    }
    // The selected slot's popup answered, then its keyboard and questions.
    static void Act(MENU_CONTROLLER* menu, std::vector<int32_t> answers)
    {
        PopupScript_Start(std::move(answers));
        Menu_SetPad(menu, kSlot);
        Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
        PopupScript_Stop();
        TextEditScript_Stop();
        ASSERT_TRUE(GameFrame(menu));
    }
    bool Saved(const std::string& name) const { return saves.Saved(name); }

    // The user's save folder, made before the program starts and let go after it stopped.
    USER_SAVE_FOLDER saves;
    TEMP_FOLDER& data = saves.data;
    SAMPLE_PROGRAM program;
    bool frameCallback_ = false;
};

TEST_F(SaveScreensProgramTest, TheTitlesBarSavesTheSettingsToANewFileAndTheLoadScreenListsAndLoadsIt)
{
    MENU_CONTROLLER* menu = StartToTitle();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    GAME_SETTINGS* settings = GameSettings_GetRecord();
    const int32_t outOfBounds = settings->outOfBounds;

    OpenFromBar(menu, kMemorySaveSettings, &MemoryCardMenu_SaveSettings);
    ASSERT_EQ(MemoryCardScreen_RowCount(), 1) << "an empty folder: only the new-file row";
    PopupScript_Start({1});  // the saved message
    TextEditScript_Start({{1, u"Program"}});
    ChooseRow(menu, 0);
    ASSERT_TRUE(Saved("Program.STG")) << "the new-file row saves under the typed name";
    EXPECT_EQ(MemoryCardScreen_RowCount(), 2) << "the list shows the new file";

    settings->outOfBounds = 1 - outOfBounds;
    Menu_Replace(menu, &TitlePage_Menu);
    ASSERT_TRUE(GameFrame(menu));
    PopupScript_Start({2});  // yes, load
    OpenFromBar(menu, kMemoryLoad, &MemoryCardMenu_Load);
    ASSERT_EQ(MemoryCardScreen_RowCount(), 1) << "the load screen lists the saved file";
    EXPECT_EQ(std::u16string(SaveList_GetDisplayName(MemoryCardScreen_GetState()->kindMask, 0)), u"Program");
    PopupScript_Start({1, 1, 1});
    ChooseRow(menu, 0);
    EXPECT_EQ(settings->outOfBounds, outOfBounds) << "the loaded settings are the saved ones";
    EXPECT_EQ(Menu_GetTop(menu), &MemoryCardMenu_Load);
}

// The profile saved once through its save screen is its user's file from then on: the game's end
// writes it again without asking.
TEST_F(SaveScreensProgramTest, AGameEndedWithAutoSaveOnSavesTheProfileOfTheControllerThatPlayed)
{
    MENU_CONTROLLER* menu = StartToTitle();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GameSettings_GetAutosaveOption(), 1) << "the options block starts with auto-save on";
    ASSERT_EQ(Profile_Create(0, u"Tester", 0, 0), 1);
    GameSettings_SetActiveProfile(Profile_GetSlot(0));
    GameSettings_SetControllerProfile(kSlot, Profile_GetSlot(0));  // the bar saves the profile of a pad
    OpenFromBar(menu, kMemorySaveProfile, &MemoryCardMenu_SaveUserRecord);
    ASSERT_EQ(MemoryCardScreen_RowCount(), 1);
    PopupScript_Start({1});
    ChooseRow(menu, 0);
    ASSERT_TRUE(Saved("Tester.USR"));
    const std::string before = data.ReadFile(kSaves + std::string("Tester.USR"));
    Menu_Replace(menu, &TitlePage_Menu);
    ASSERT_TRUE(GameFrame(menu));

    Press(menu, MENU_BUTTON_SELECT);
    for (int32_t i = 0; i < 10 && Menu_GetTop(menu) != &TeamSelectMenu_QuickStartMenu; ++i) ASSERT_TRUE(GameFrame(menu));
    for (int32_t i = 0; i < 40; ++i) ASSERT_TRUE(GameFrame(menu));
    Press(menu, MENU_BUTTON_SELECT);
    ASSERT_EQ(Game_IsLoaded(), 1) << "the quick game starts";
    GameSettings_SetControllerProfile(kSlot, Profile_GetSlot(0));
    Profile_AddPlayTime(Profile_GetSlot(0), 600.0f);  // the profile the game leaves behind differs

    GameRequest_Post(GAME_REQUEST_END_GAME, 0);
    bool sawAutoSave = false;
    for (int32_t i = 0; i < 200 && Menu_GetTop(menu) != &SlideOnNav_PauseMenu_EndOfGame; ++i) {
        sawAutoSave = sawAutoSave || Menu_IsOnStack(menu, &AutoSaveMenu_EndOfGame);
        ASSERT_TRUE(GameFrame(menu));
    }
    EXPECT_TRUE(sawAutoSave) << "the game's end goes through the auto-save screen";
    EXPECT_EQ(Menu_GetTop(menu), &SlideOnNav_PauseMenu_EndOfGame) << "then the end-of-game bar";
    ASSERT_TRUE(Saved("Tester.USR"));
    EXPECT_TRUE(data.ReadFile(kSaves + std::string("Tester.USR")) != before) << "the player's profile is saved again";
    EXPECT_EQ(UserSlot_ActiveCount(), 0);
}

TEST_F(SaveScreensProgramTest, TheMemoryCardBarsToggleTurnsTheAutoSaveOptionOffAndOn)
{
    MENU_CONTROLLER* menu = StartToTitle();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    struct CASE {
        int32_t answer;
        int32_t after;
    };
    for (const CASE& c : {CASE{2, 0}, CASE{0, 0}, CASE{1, 1}}) {
        QuickNav_Open(menu, &SlideOnNav_MainMenu);
        ASSERT_TRUE(GameFrame(menu));
        Choose(menu, kMainBarMemoryCard);
        PopupScript_Start({c.answer});
        Choose(menu, kMemoryAutoSave);
        EXPECT_EQ(GameSettings_GetAutosaveOption(), c.after) << "answer " << c.answer;
        QuickNav_Close(menu);
        ASSERT_TRUE(GameFrame(menu));
    }
}

// A profile made on the profiles screen, saved to a new file from its slot and loaded back into
// another slot once its own slot has been signed out: the loaded one is the saved one.
TEST_F(SaveScreensProgramTest, AProfileSavedFromItsSlotLoadsBackIntoAnotherSlot)
{
    MENU_CONTROLLER* menu = StartToTitle();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    for (int32_t s = 0; s < PROFILE_USER_SLOTS; ++s) Profile_Delete(s, 1);
    OpenProfiles(menu);
    TextEditScript_Start({{1, u"Ann"}});
    Act(menu, {PROFILE_ACTION_CREATE, 0});
    ASSERT_EQ(Profile_IsSlotActive(0), 1);
    Profile_AddPlayTime(Profile_GetSlot(0), 321.0f);  // a record of its own, not a fresh one
    std::vector<uint8_t> saved(sizeof(PROFILE_SLOT));
    std::memcpy(saved.data(), Profile_GetSlot(0), saved.size());

    Act(menu, {PROFILE_ACTION_SAVE});
    for (int32_t i = 0; i < 5 && !MemoryCardScreen_GetState()->listBuilt; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &MemoryCardMenu_SaveUserRecord) << "the slot's save opens the profile save screen";
    ASSERT_EQ(MemoryCardScreen_RowCount(), 1) << "an empty folder: only the new-file row";
    PopupScript_Start({1});
    ChooseRow(menu, 0);
    ASSERT_TRUE(Saved("Ann.USR")) << "saved under the profile's name";

    // Another profile in slot 1 lets Ann's slot sign out: a record named like a signed-in profile
    // is not offered.
    Menu_Replace(menu, &TitlePage_Menu);
    ASSERT_TRUE(GameFrame(menu));
    OpenProfiles(menu);
    ProfileScreen_Select(1);
    TextEditScript_Start({{1, u"Bob"}});
    Act(menu, {PROFILE_ACTION_CREATE, 0});
    ProfileScreen_Select(0);
    Act(menu, {PROFILE_ACTION_SIGN_OUT, kYes});
    ASSERT_EQ(Profile_IsSlotActive(0), 0);

    ProfileScreen_Select(3);
    Act(menu, {PROFILE_ACTION_LOAD});
    for (int32_t i = 0; i < 5 && Menu_GetTop(menu) != &VIPMemoryMenu_SelectUserRecord; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &VIPMemoryMenu_SelectUserRecord);
    ASSERT_EQ(UserRecordPick_CountOffered(0), 1) << "Ann's record; Bob is signed in and has none";
    PopupScript_Start({1, 1});
    Menu_SetPad(menu, kSlot);
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);  // the record under the list's cursor
    ASSERT_TRUE(GameFrame(menu));
    for (int32_t i = 0; i < 5 && Menu_GetTop(menu) != &UserDataMenu_ManageUserProfile; ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(Menu_GetTop(menu), &UserDataMenu_ManageUserProfile) << "the list closes after the load";
    ASSERT_EQ(Profile_IsSlotActive(3), 1) << "the record is loaded into slot 3";
    EXPECT_EQ(std::u16string(Profile_GetName(Profile_GetSlot(3))), u"Ann");
    const uint8_t* loaded = reinterpret_cast<const uint8_t*>(Profile_GetSlot(3));
    size_t at = 0;
    while (at < saved.size() && loaded[at] == saved[at]) ++at;
    EXPECT_EQ(at, saved.size()) << "the loaded profile is the saved one (first difference at byte " << at << ")";
}

// A screenshot in the save folder opens from the load screen in the viewer, which draws the
// picture as one quad a frame in the picture's own proportions.
TEST_F(SaveScreensProgramTest, AScreenshotChosenOnTheLoadScreenOpensTheViewerWhichDrawsOneQuad)
{
    const std::vector<uint8_t> shot = ScreenshotWriter_Write(320, 180, 1, 2);
    data.WriteFile(kSaves + std::string("Shot.SNP"), std::string(shot.begin(), shot.end()));
    MENU_CONTROLLER* menu = StartToTitle();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    PopupScript_Start({2});  // yes, load
    OpenFromBar(menu, kMemoryLoad, &MemoryCardMenu_Load);
    ASSERT_EQ(MemoryCardScreen_RowCount(), 1) << "the load screen lists the screenshot";
    PopupScript_Start({1, 1});
    ChooseRow(menu, 0);
    for (int32_t i = 0; i < 5 && Menu_GetTop(menu) != &HighlightScreenshot_ViewerMenu; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &HighlightScreenshot_ViewerMenu);
    const SCREENSHOT_VIEW_INFO* info = Screenshot_GetViewInfo();
    EXPECT_EQ(info->width, 320u);
    EXPECT_EQ(info->height, 180u);
    const int32_t before = info->draws;
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(info->draws, before + 1) << "one quad a frame";
    const SCREENSHOT_QUAD& q = info->lastQuad;
    ASSERT_GT(q.bottom - q.top, 0.0f);
    EXPECT_NEAR((q.right - q.left) / (q.bottom - q.top), 320.0f / 180.0f, 0.01f) << "the picture's proportions";
    Press(menu, MENU_BUTTON_SECONDARY);
    EXPECT_NE(Menu_GetTop(menu), &HighlightScreenshot_ViewerMenu) << "back leaves the viewer";
}

// The quick start's first step checks the save folder once a run: the settings saved there are
// the ones the game starts from.
TEST_F(SaveScreensProgramTest, TheQuickStartLoadsTheSettingsOfTheSaveFolder)
{
    MENU_CONTROLLER* menu = StartToTitle();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    GAME_SETTINGS* settings = GameSettings_GetRecord();
    const int32_t outOfBounds = settings->outOfBounds;
    OpenFromBar(menu, kMemorySaveSettings, &MemoryCardMenu_SaveSettings);
    PopupScript_Start({1});
    TextEditScript_Start({{1, u"Start"}});
    ChooseRow(menu, 0);
    ASSERT_TRUE(Saved("Start.STG"));
    settings->outOfBounds = 1 - outOfBounds;
    Menu_Replace(menu, &TitlePage_Menu);
    ASSERT_TRUE(GameFrame(menu));

    ASSERT_EQ(MemoryCard_IsInteractive(), 0) << "the save data is not checked before the quick start";
    PopupScript_Start({1, 1, 1});
    Press(menu, MENU_BUTTON_SELECT);
    for (int32_t i = 0; i < 10 && Menu_GetTop(menu) != &TeamSelectMenu_QuickStartMenu; ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(MemoryCard_IsInteractive(), 1) << "the start-up checks have run";
    EXPECT_EQ(settings->outOfBounds, outOfBounds) << "the folder's settings are loaded";
}

// The highlight editor through the program: the features bar opens it on its replay load screen,
// the replay chosen there becomes the reel's first clip, a camera change, a sticker and a freeze
// go on it, the finish saves it under a typed name at the editor's saved size, and the reel opens
// again from the load screen with its clip and events as they were.
TEST_F(SaveScreensProgramTest, TheFeaturesBarsHighlightEditorMakesAReelFromASavedReplayAndOpensItAgain)
{
    // The replay is written with the game settings' teams and arena: those of a fresh program, not
    // whatever an earlier test of this process left there.
    GameSettingsTest_BlankGame();
    const std::vector<uint8_t> replay = ReplayWriter_WriteBlock(SAVE_REPLAY_SIZE, 120);
    const std::vector<uint8_t> file = SaveRecord_Write(SAVE_REP, std::vector<uint8_t>(replay.begin() + 8, replay.end()));
    data.WriteFile(kSaves + std::string("Dunks.REP"), std::string(file.begin(), file.end()));
    MENU_CONTROLLER* menu = StartToTitle();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);

    QuickNav_Open(menu, &SlideOnNav_MainMenu);
    ASSERT_TRUE(GameFrame(menu));
    Choose(menu, kMainBarFeatures);
    ASSERT_EQ(QuickNav_GetColumnMenu(menu, QuickNav_GetColumnCount(menu) - 1), &SlideOnNav_FeaturesMenu);
    Choose(menu, kFeaturesHighlightEditor);
    for (int32_t i = 0; i < 10 && !(Menu_GetTop(menu) == &MemoryCard_MenuLoadHighlight && MemoryCardScreen_GetState()->listBuilt); ++i)
        ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &MemoryCard_MenuLoadHighlight) << "the editor starts on its replay load screen";
    EXPECT_EQ(HighlightCreate_IsActive(), 1);
    ASSERT_EQ(MemoryCardScreen_RowCount(), 1) << "the saved replay is offered";
    PopupScript_Start({1, 1, 1});
    ChooseRow(menu, 0);
    for (int32_t i = 0; i < 10 && Menu_GetTop(menu) != &HighlightCreate_PlaybackMenu; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &HighlightCreate_PlaybackMenu) << "the replay opens in the editor";
    ASSERT_EQ(HighlightCreate_GetClipCount(), 1) << "the first clip is taken from it";
    ASSERT_TRUE(GameFrame(menu));

    REEL_RECORD* reel = HighlightCreate_GetRecord();
    HIGHLIGHTCREATE_STATE* s = HighlightCreate_State();
    s->reelTime = 0.5f;
    HighlightCreate_InsertCamera(1, 1);
    ASSERT_EQ(HighlightCreate_PaletteAction(menu, HC_CELL_STICKER), 1);
    s->reelTime = 1.0f;
    ASSERT_EQ(HighlightCreate_PaletteAction(menu, HC_CELL_FREEZE), 1);
    ASSERT_EQ(reel->eventCount, 3);
    const REEL_RECORD made = *reel;
    HighlightCreate_ToTimeline();

    PopupScript_Start({0, 1});  // save, not a picture; the saving message
    ASSERT_EQ(HighlightCreate_PaletteAction(menu, HC_CELL_FINISH), 1);
    for (int32_t i = 0; i < 10 && !(Menu_GetTop(menu) == &MemoryCard_MenuSaveCreatedHighlight && MemoryCardScreen_GetState()->listBuilt); ++i)
        ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &MemoryCard_MenuSaveCreatedHighlight);
    PopupScript_Start({kYes, 1, 1});
    TextEditScript_Start({{1, u"MyReel"}});
    ChooseRow(menu, 0);
    ASSERT_TRUE(Saved("MyReel.HCR")) << "the new-file row saves the reel under the typed name";
    EXPECT_EQ(data.ReadFile(kSaves + std::string("MyReel.HCR")).size(), static_cast<size_t>(HighlightCreate_GetMaxSaveSize()));

    Menu_GotoRoot(menu, &TitlePage_Menu);
    for (int32_t i = 0; i < 3; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(HighlightCreate_IsActive(), 0) << "leaving the editor ends it";
    QuickNav_Open(menu, &SlideOnNav_MainMenu);
    ASSERT_TRUE(GameFrame(menu));
    Choose(menu, kMainBarFeatures);
    Choose(menu, kFeaturesHighlightReels);
    for (int32_t i = 0; i < 10 && !(Menu_GetTop(menu) == &MemoryCard_MenuLoadHighlightCreate && MemoryCardScreen_GetState()->listBuilt); ++i)
        ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &MemoryCard_MenuLoadHighlightCreate) << "the features bar lists the saved reels";
    PopupScript_Start({1, 1, 1});
    int32_t row = -1;
    for (int32_t i = 0; i < MemoryCardScreen_RowCount(); ++i)
        if (std::u16string(SaveList_GetDisplayName(MemoryCardScreen_GetState()->kindMask, i)) == u"MyReel") row = i;
    ASSERT_GE(row, 0) << "the load screen lists the reel";
    ChooseRow(menu, row);
    for (int32_t i = 0; i < 10 && Menu_GetTop(menu) != &HighlightCreate_PlaybackMenu; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &HighlightCreate_PlaybackMenu) << "the reel opens in the editor";
    EXPECT_EQ(HighlightCreate_IsViewOnly(), 0);
    ASSERT_EQ(HighlightCreate_GetClipCount(), 1);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(reel->clips[0].track), HighlightCreate_GetClipBuffer())
        << "the clip's address is rebuilt from the sizes";
    EXPECT_EQ(reel->clips[0].size, made.clips[0].size);
    ASSERT_EQ(reel->eventCount, made.eventCount);
    for (int32_t i = 0; i < made.eventCount; ++i)
        EXPECT_EQ(std::memcmp(&reel->events[i], &made.events[i], sizeof(REEL_EVENT)), 0) << "event " << i;
    Menu_GotoRoot(menu, &TitlePage_Menu);
    ASSERT_TRUE(GameFrame(menu));
}

}  // namespace
