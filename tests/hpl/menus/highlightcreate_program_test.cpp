// The highlight editor's screens through the program booted on the sample folder: the features
// bar opens the editor on a saved replay, and the playback screen's layout from the editor's
// archive binds every name its callbacks look for; the panel, the palette, the speed gauge and the
// slider draw on the device and follow the editor's state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "common/code/camera/camera.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"
#include "common/code/menus/highlightcreate/highlightcreate_local.h"
#include "common/code/menus/highlightcreate/highlightcreatelayout.h"
#include "common/code/menus/highlightcreate/highlightcreatedraw.h"
#include "common/code/menus/highlightcreate/highlightcreatemenu.h"
#include "common/code/menus/highlightcreate/reel.h"
#include "common/code/menus/highlightcreate/reelplay.h"
#include "common/code/arena/courtfloor.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterpair.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "basketball/code/playermodel.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/ratings/draftimport.h"
#include "tools/menus/highlightcreatewriter.h"
#include "zqresource/resource.h"
#include "common/code/menus/layout.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/guidraw.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/menus/memorycardscreens.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/textbox.h"
#include "common/code/menus/titlepage.h"
#include "common/code/shell/main.h"
#include "common/code/shell/memorycard.h"
#include "common/code/shell/capture.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/saverecord.h"
#include "common/code/shell/userslot.h"
#include "core/hash.h"
#include "core/lib.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "host/gfx/gfx.h"
#include "common/code/txt/texthandle.h"
#include "hpl/code/game/game.h"
#include "hpl/code/menus/profilescreen.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/slideonnavbars.h"
#include "hpl/code/menus/startupmenu.h"
#include "hpl/code/menus/teamselect.h"
#include "tests/support/layout_text.h"
#include "tests/support/played_frame.h"
#include "tests/support/popup_script.h"
#include "tests/support/sample_boot.h"
#include "tests/support/user_save_folder.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replayrecorder.h"
#include "tools/replay/replaywriter.h"
#include "tools/roster/rosterwriter.h"
#include "tools/saves/saverecordwriter.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x6A7B8C9Fu;
constexpr int32_t kSlot = POPUP_SCRIPT_SLOT;
constexpr int32_t kMainBarFeatures = 4;
constexpr int32_t kFeaturesHighlightEditor = 6;

class HighlightEditorProgramTest : public ::testing::Test {
protected:
    void SetUp() override { Startup_Reset(); }
    void TearDown() override
    {
        PopupScript_Stop();
        SampleProgram_Hold(kSlot, 0);
        SampleProgram_ReleaseSlot(kSlot);
        if (MENU_CONTROLLER* menu = Main_GetMenuSystem()) QuickNav_Close(menu);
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
    // The program to the editor's playback screen on a replay saved in the user's folder (by
    // default one written from test streams over the user's teams and arena at the title).
    MENU_CONTROLLER* OpenEditor(const std::string& fileName = "Dunks.REP", std::vector<uint8_t> file = {})
    {
        if (!file.empty()) saves.data.WriteFile(USER_SAVE_FOLDER::kSaves + fileName, std::string(file.begin(), file.end()));
        MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
        if (menu == nullptr) return nullptr;
        Lib_AddFrameCallback(Main_OnFrameCallback, LIB_PLACE_END);
        frameCallback_ = true;
        MemoryCard_SetFrameTimeSource([] { return 0.5f; });
        // The user's arena, the one the sample folder has a stadium for.
        for (int32_t i = 0; i < Roster_GetRecord60Count(); ++i)
            if (Roster_GetRecord60(i)->arenaId == ROSTER_PRACTICE_ARENA_ID) GameSettings_SetArena(Roster_GetRecord60(i));
        if (file.empty()) {
            // The game's team records hold the user's teams as a game of them would.
            TEAM_RECORD* home = Game_GetHomeTeam();
            TEAM_RECORD* away = Game_GetAwayTeam();
            const TEAM_RECORD keptHome = *home, keptAway = *away;
            *home = *GameSettings_GetHomeTeam();
            *away = *GameSettings_GetAwayTeam();
            const std::vector<uint8_t> replay = ReplayWriter_WriteBlock(SAVE_REPLAY_SIZE, 120);
            *home = keptHome;
            *away = keptAway;
            file = SaveRecord_Write(SAVE_REP, std::vector<uint8_t>(replay.begin() + 8, replay.end()));
            saves.data.WriteFile(USER_SAVE_FOLDER::kSaves + fileName, std::string(file.begin(), file.end()));
        }
        titleHome = GameSettings_GetHomeTeam();
        return OpenFromFeaturesBar(menu);
    }
    // From the title, the features bar's editor on the first replay its load screen lists.
    MENU_CONTROLLER* OpenFromFeaturesBar(MENU_CONTROLLER* menu)
    {
        QuickNav_Open(menu, &SlideOnNav_MainMenu);
        EXPECT_TRUE(GameFrame(menu));
        SampleProgram_ChooseBarEntry(menu, kMainBarFeatures, kSlot);
        SampleProgram_ChooseBarEntry(menu, kFeaturesHighlightEditor, kSlot);
        for (int32_t i = 0; i < 10 && !(Menu_GetTop(menu) == &MemoryCard_MenuLoadHighlight && MemoryCardScreen_GetState()->listBuilt); ++i)
            EXPECT_TRUE(GameFrame(menu));
        if (Menu_GetTop(menu) != &MemoryCard_MenuLoadHighlight) return nullptr;
        listedRows = MemoryCardScreen_RowCount();
        if (const SAVE_ENTRY* e = MemoryCard_GetEntry(0)) listed = {e->name != nullptr ? e->name : u"", e->type};
        PopupScript_Start({1, 1, 1});
        MENU_PAGE* page = Menu_GetPage(menu, 0);
        if (page == nullptr || page->listCount == 0) return nullptr;
        MenuList_SetCursor(&page->lists[0], 0);
        Menu_SetPad(menu, kSlot);
        Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
        for (int32_t i = 0; i < 10 && Menu_GetTop(menu) != &HighlightCreate_PlaybackMenu; ++i) EXPECT_TRUE(GameFrame(menu));
        PopupScript_Stop();
        return Menu_GetTop(menu) == &HighlightCreate_PlaybackMenu ? menu : nullptr;
    }
    // The primitives the page's layout puts on the device in one frame.
    static uint32_t LayoutPrimitives(MENU_CONTROLLER* menu)
    {
        return PlayedFrame_Primitives([menu] { Layout_Draw(Menu_GetLayout(menu), menu); });
    }
    // One frame of the playback screen's passes, cleared first as the program's frames start:
    // the editor's main pass, the page's layout, the editor's 2D pass.
    static uint32_t ScreenPrimitives(MENU_CONTROLLER* menu)
    {
        return PlayedFrame_Primitives([menu] {
            Gui_ClearFrame();
            HighlightCreate_Draw();
            Layout_Draw(Menu_GetLayout(menu), menu);
            HighlightCreate_Draw2D();
        });
    }

    USER_SAVE_FOLDER saves;
    SAMPLE_PROGRAM program;
    int32_t listedRows = 0;                       // the load screen's rows
    std::pair<std::u16string, int32_t> listed;  // its first file's name and kind
    bool frameCallback_ = false;
    TEAM_RECORD* titleHome = nullptr;  // the user's home team at the title
};

TEST_F(HighlightEditorProgramTest, ThePlaybackScreensLayoutsComeFromTheEditorsArchiveAndBindEveryName)
{
    MENU_CONTROLLER* menu = OpenEditor();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr) << "the editor opens on the saved replay";
    ASSERT_TRUE(GameFrame(menu));
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    ASSERT_NE(layout, nullptr) << "the playback screen has its layout";
    EXPECT_EQ(layout->name, Hash_Wide(HC_LAYOUT_MAIN));
    EXPECT_EQ(layout->textEntries, HighlightCreate_LayoutCallbacks.text) << "bound with the editor's callbacks";
    EXPECT_EQ(HighlightCreate_CheckLayout(layout), 0) << "every element, text field and material of the table is there";
    for (const char16_t* part : {HC_LAYOUT_PALETTE, HC_LAYOUT_GAUGE, HC_LAYOUT_SLIDER}) {
        LAYOUT_REFERENCE_ELEMENT* r = Layout_FindReference(layout, part);
        ASSERT_NE(r, nullptr);
        EXPECT_NE(r->target, nullptr) << "the main layout reaches its part";
    }
    const HC_LAYOUT_INFO before = *HighlightCreate_GetLayoutInfo();
    ASSERT_TRUE(GameFrame(menu));
    const HC_LAYOUT_INFO& after = *HighlightCreate_GetLayoutInfo();
    EXPECT_GT(after.panels, before.panels) << "the program's frame draws the panel";
    EXPECT_GT(after.gauges, before.gauges) << "and the speed gauge";
    EXPECT_GT(after.palettes, before.palettes) << "and the palette";
    EXPECT_GT(after.texts, before.texts) << "and fills the panel's texts";
    EXPECT_GT(after.screens, before.screens);
    EXPECT_EQ(LayoutText_Field(menu, layout, HC_ELEMENT_PANEL, HC_FIELD_HELP), u"Triggers: scrub.  Play.  Palette: edit the reel.");
}

// Before reel time 0 the intro's title card "intro1" from the editor's archive has the screen: it
// lasts as long as its scene and names the reel and its author.
TEST_F(HighlightEditorProgramTest, TheIntroCardNamesTheReelAndItsAuthor)
{
    MENU_CONTROLLER* menu = OpenEditor();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    HIGHLIGHTCREATE_STATE* s = HighlightCreate_State();
    EXPECT_FLOAT_EQ(s->introLength, HIGHLIGHTCREATE_INTRO_SECONDS) << "the editor's opening found the card";
    EXPECT_LT(s->reelTime, 0.0f) << "a new reel starts in its intro";
    const RESOURCE_KEY key{RESOURCE_CLASS_DRAM, HIGHLIGHTCREATE_PACKAGE, Hash_Wide(HC_LAYOUT_INTRO), LAYOUT_RESOURCE_TYPE, nullptr, 0};
    LAYOUT_INSTANCE* intro = static_cast<LAYOUT_INSTANCE*>(Resource_Query(Resource_GetGlobal(), 0, key));
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(LayoutText_Field(menu, intro, HC_ELEMENT_INTRO, HC_FIELD_INTRO_TITLE), u"My Highlight Reel");
    EXPECT_EQ(LayoutText_Field(menu, intro, HC_ELEMENT_INTRO, HC_FIELD_INTRO_AUTHOR),
              std::u16string(HighlightCreate_GetRecord()->authorText));
    s->reelTime = -1.0f;
    const int32_t intros = HighlightCreate_GetLayoutInfo()->intros;
    EXPECT_GT(PlayedFrame_Primitives([] { HighlightCreate_Draw(); }), 0u) << "the card reaches the device";
    EXPECT_EQ(HighlightCreate_GetLayoutInfo()->intros, intros + 1) << "its card is posed at the intro's time";
}

// A static text id is marked by its bit 0: each member of a run of the editor's texts, and each
// message next to another, must show its own text rather than its neighbour's.
TEST_F(HighlightEditorProgramTest, EveryTextOfARunShowsItsOwnRow)
{
    MENU_CONTROLLER* menu = OpenEditor();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    auto text = [](uint32_t id) {
        TEXT_HANDLE t;
        TextHandle_SetStaticId(&t, id);
        return LayoutText_Take(t);
    };
    const struct {
        uint32_t id;
        const char16_t* shown;
    } kCases[] = {
        {HC_TEXT_COLOUR_FIRST, u"Black"},
        {HighlightCreate_TextOf(HC_TEXT_COLOUR_FIRST, 1), u"White"},
        {HighlightCreate_TextOf(HC_TEXT_COLOUR_FIRST, 3), u"Blue"},
        {HighlightCreate_TextOf(HC_TEXT_KIND_FIRST, 1), u"Camera"},
        {HighlightCreate_TextOf(HC_TEXT_KIND_FIRST, 4), u"Speed"},
        {HighlightCreate_TextOf(HC_TEXT_CAMERA_FIRST, 1), u"Free camera"},
        {HighlightCreate_TextOf(HC_TEXT_PALETTE_FIRST, 4), u"Sound or music"},
        {HighlightCreate_TextOf(HC_TEXT_INFO_FIRST, 7), u"Author"},
        {HC_TEXT_ONLY_OWNER, u"Only the reel's owner may do that."},
        {HC_TEXT_ONE_CLIP, u"A reel keeps at least one clip."},
    };
    for (const auto& c : kCases) EXPECT_EQ(text(c.id), c.shown) << std::hex << c.id;
}

TEST_F(HighlightEditorProgramTest, ThePaletteAndTheSliderDrawOnTheDeviceAsTheEditorOpensThem)
{
    MENU_CONTROLLER* menu = OpenEditor();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(GameFrame(menu));
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    ASSERT_NE(layout, nullptr);
    LAYOUT_INSTANCE* palette = Layout_FindReference(layout, HC_LAYOUT_PALETTE)->target;
    LAYOUT_INSTANCE* slider = Layout_FindReference(layout, HC_LAYOUT_SLIDER)->target;
    ASSERT_NE(palette, nullptr);
    ASSERT_NE(slider, nullptr);
    // What a layout's draw adds to a frame: the game loaded under the editor ends its first frames
    // with its loading notice.
    auto primitives = [menu](LAYOUT_INSTANCE* l) {
        const uint32_t bare = PlayedFrame_Primitives([] {});
        return PlayedFrame_Primitives([menu, l] { Layout_Draw(l, menu); }) - bare;
    };
    HIGHLIGHTCREATE_STATE* s = HighlightCreate_State();
    s->reelTime = 0.5f;
    EXPECT_GT(primitives(layout), 0u) << "the panel reaches the device";

    // The palette's fifth cell under the cursor: closed, no cell shows; open, its two plates do
    // and its segment of the palette's animation plays.
    s->paletteRow = 1;
    s->paletteColumn = 1;
    EXPECT_EQ(LayoutText_Field(menu, palette, HC_ELEMENT_PALETTE, HC_FIELD_PALETTE_TITLE), u"Sound or music");
    const uint32_t closed = primitives(palette);
    s->editMode = HC_MODE_PALETTE;
    s->paletteTime = 1.0f;
    const uint32_t open = primitives(palette);
    EXPECT_EQ(HighlightCreate_GetLayoutInfo()->litCell, 4);
    EXPECT_GT(open, closed) << "the highlighted cell's glow and face are drawn";
    EXPECT_NEAR(HighlightCreate_GetLayoutInfo()->paletteTime, 5.0f * HC_PALETTE_CELL_SECONDS, HC_PALETTE_HIGHLIGHT_SECONDS);

    // The speed cell opens the slider: its layout shows, with the value.
    s->editMode = HC_MODE_TIMELINE;
    EXPECT_EQ(primitives(slider), 0u) << "no slider outside its mode";
    ASSERT_EQ(HighlightCreate_PaletteAction(menu, HC_CELL_SPEED), 1);
    ASSERT_EQ(s->editMode, HC_MODE_SLIDER);
    EXPECT_EQ(LayoutText_Field(menu, slider, HC_ELEMENT_SLIDER, HC_FIELD_SLIDER_VALUE), u"1.0");
    EXPECT_GT(primitives(slider), 0u) << "its track and value reach the device";
    EXPECT_GT(HighlightCreate_GetLayoutInfo()->sliders, 0);
    EXPECT_GT(primitives(layout), 0u);
    EXPECT_GT(HighlightCreate_GetLayoutInfo()->icons, 0) << "the button icons follow the slider mode";
    HighlightCreate_ToTimeline();
}

// The scene's set-up switches the slider and the palette of the playback screen off; the
// palette's animation shows it from its opening until it has closed again, the
// slider's while the slider is open.
TEST_F(HighlightEditorProgramTest, TheSliderAndThePaletteStartOffAndShowWhileOpen)
{
    MENU_CONTROLLER* menu = OpenEditor();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    ASSERT_NE(layout, nullptr);
    LAYOUT_SCENE_ELEMENT* palette = Layout_FindElement(Layout_FindReference(layout, HC_LAYOUT_PALETTE)->target, Hash_Narrow(HC_ELEMENT_PALETTE));
    LAYOUT_SCENE_ELEMENT* slider = Layout_FindElement(Layout_FindReference(layout, HC_LAYOUT_SLIDER)->target, Hash_Narrow(HC_ELEMENT_SLIDER));
    ASSERT_NE(palette, nullptr);
    ASSERT_NE(slider, nullptr);
    auto shown = [](const LAYOUT_SCENE_ELEMENT* e) { return (e->flags & LAYOUT_FLAG_VISIBLE) != 0; };
    LayoutElem_SetVisible(palette, 1);
    LayoutElem_SetVisible(slider, 1);
    EXPECT_EQ(HighlightCreate_SetUpLayouts(), 2) << "the slider's element and the palette's";
    EXPECT_FALSE(shown(palette)) << "the set-up switched the playback screen's palette off";
    EXPECT_FALSE(shown(slider)) << "and its slider";
    HIGHLIGHTCREATE_STATE* s = HighlightCreate_State();
    s->reelTime = 0.5f;
    // The palette closes over its quarter second of opening, frame time by frame time.
    const float dt = Menu_GetFrameTime(menu);
    ASSERT_GT(dt, 0.0f);
    const int32_t toClose = static_cast<int32_t>(HC_PALETTE_OPEN_SECONDS / dt) + 2;
    const struct {
        int32_t mode;
        float paletteTime;
        int32_t frames;
        bool palette, slider;
    } kSteps[] = {
        {HC_MODE_TIMELINE, 0.0f, 1, false, false},
        {HC_MODE_PALETTE, 0.1f, 1, true, false},  // opening
        {HC_MODE_PALETTE, 1.0f, 1, true, false},  // open
        {HC_MODE_TIMELINE, 0.0f, 1, HC_PALETTE_OPEN_SECONDS - dt > 0.0f, false},  // closing
        {HC_MODE_TIMELINE, 0.0f, toClose, false, false},                          // closed
        {HC_MODE_SLIDER, 0.0f, 1, false, true},
        {HC_MODE_TIMELINE, 0.0f, 1, false, false},
    };
    for (const auto& c : kSteps) {
        s->editMode = c.mode;
        s->paletteTime = c.paletteTime;
        for (int32_t i = 0; i < c.frames; ++i) PlayedFrame_Primitives([menu] { Layout_Draw(Menu_GetLayout(menu), menu); });
        EXPECT_EQ(shown(palette), c.palette) << "mode " << c.mode << " after " << c.frames << " frames";
        EXPECT_EQ(shown(slider), c.slider) << "mode " << c.mode;
    }
    HighlightCreate_ToTimeline();
}

// The picture's plate follows the full-screen amount: its corners (the window bones) go from the
// resting window out to the full view's corners and back, at the full view's depth while out of
// the window; on the device the picture reaches the screen's corner only when full.
TEST_F(HighlightEditorProgramTest, ThePicturesWindowGrowsToTheFullViewAndBack)
{
    MENU_CONTROLLER* menu = OpenEditor();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(GameFrame(menu));
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    ASSERT_NE(layout, nullptr);
    LAYOUT_SCENE_ELEMENT* panel = Layout_FindElement(layout, Hash_Narrow(HC_ELEMENT_PANEL));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->scene, nullptr);
    SCENE_NODE* plate = Scene_FindNodeByHash(panel->scene, Hash_Narrow(HC_NODE_SCREEN));
    ASSERT_NE(plate, nullptr) << "the panel holds the picture's plate";
    ASSERT_NE(plate->mesh, nullptr);
    HIGHLIGHTCREATE_STATE* s = HighlightCreate_State();
    s->reelTime = 0.5f;
    s->flashColour = 0xFF20A0E0u;  // a picture of one colour: the flash at its strongest
    HostGfxDevice* device = Gfx_GetDevice()->device;
    const struct {
        float amount;
        float corners[HC_WINDOW_BONES][2];  // upper left, upper right, lower left, lower right
        float depth;
    } kCases[] = {
        {0.0f, {{-250.0f, 200.0f}, {250.0f, 200.0f}, {-250.0f, -90.0f}, {250.0f, -90.0f}}, HC_WINDOW_DEPTH_WINDOWED},
        {0.5f, {{-285.0f, 220.0f}, {285.0f, 220.0f}, {-285.0f, -165.0f}, {285.0f, -165.0f}}, HC_WINDOW_DEPTH_FULL},
        {1.0f, {{-320.0f, 240.0f}, {320.0f, 240.0f}, {-320.0f, -240.0f}, {320.0f, -240.0f}}, HC_WINDOW_DEPTH_FULL},
        {0.0f, {{-250.0f, 200.0f}, {250.0f, 200.0f}, {-250.0f, -90.0f}, {250.0f, -90.0f}}, HC_WINDOW_DEPTH_WINDOWED},
    };
    for (const auto& c : kCases) {
        s->fullScreen = c.amount;
        s->flashLength = 2.0f;
        s->flashLeft = 1.0f;
        // The editor's main pass, then the page's layout, as the playback screen draws them.
        EXPECT_GT(PlayedFrame_Primitives([menu] {
                      HighlightCreate_Draw();
                      Layout_Draw(Menu_GetLayout(menu), menu);
                  }),
                  0u);
        for (int32_t k = 0; k < HC_WINDOW_BONES; ++k) {
            const int32_t bone = Skeleton_GetBoneIndexByHash(plate->mesh, Hash_Narrow(HC_BONE_WINDOW[k]));
            ASSERT_GE(bone, 0) << HC_BONE_WINDOW[k];
            const MATRIX4& m = plate->boneMatrices[bone];
            EXPECT_NEAR(m.m[3][0], c.corners[k][0], 0.01f) << HC_BONE_WINDOW[k] << " at " << c.amount;
            EXPECT_NEAR(m.m[3][1], c.corners[k][1], 0.01f) << HC_BONE_WINDOW[k] << " at " << c.amount;
            EXPECT_FLOAT_EQ(m.m[3][2], c.depth) << HC_BONE_WINDOW[k] << " at " << c.amount;
        }
        const HostGfxFrame* frame = HostGfx_GetFrame(device);
        ASSERT_NE(frame, nullptr);
        // Beyond the resting window's upper left corner, near the screen's.
        const uint32_t corner = HostGfx_GetFramePixel(device, frame->width / 32, frame->height / 24) & 0xFFFFFFu;
        const uint32_t centre = HostGfx_GetFramePixel(device, frame->width / 2, frame->height / 3) & 0xFFFFFFu;
        EXPECT_EQ(corner, c.amount == 1.0f ? 0x20A0E0u : 0u) << "the screen's corner at " << c.amount;
        EXPECT_EQ(centre, 0x20A0E0u) << "the picture shows in its window at " << c.amount;
        // The panel below the window (its frame, a button icon on it, on the 640 x 480 screen):
        // the picture, in front of the panel once out of its window, covers what it reaches.
        const struct {
            uint32_t x, y;
            const char* what;
            float reachedFrom;  // the full-screen amount from which the picture covers the point
        } kPanel[] = {{40, 345, "the frame beside the window", 0.5f}, {320, 452, "the frame's lower edge", 1.0f},
                      {166, 402, "the first button icon", 0.5f}};
        for (const auto& q : kPanel) {
            const uint32_t at = HostGfx_GetFramePixel(device, frame->width * q.x / 640, frame->height * q.y / 480) & 0xFFFFFFu;
            EXPECT_EQ(at == 0x20A0E0u, c.amount >= q.reachedFrom) << q.what << " at " << c.amount << ": " << std::hex << at;
        }
    }
}

// The editor's main pass draws the picture into the screen capture the playback screen began,
// clears the frame, and the panel's "tv_screen" shows the capture: a flash over the picture is
// seen inside the window only, and over the whole screen once the picture is full. Leaving the
// editor gives the capture back.
TEST_F(HighlightEditorProgramTest, TheTelevisionScreenShowsTheCapturedPicture)
{
    MENU_CONTROLLER* menu = OpenEditor();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Capture_IsPending(), 1) << "entering the playback screen began a screen capture";
    const TEXTURE_RECORD* picture = Capture_GetTexture();
    HIGHLIGHTCREATE_STATE* s = HighlightCreate_State();
    EXPECT_EQ(s->screenWidth, static_cast<int32_t>(picture->width)) << "the capture's size is the screen's";
    EXPECT_EQ(s->screenHeight, static_cast<int32_t>(picture->height));
    HostGfxDevice* device = Gfx_GetDevice()->device;
    s->reelTime = 0.5f;
    s->flashColour = 0xFFE02010u;
    const struct {
        float amount;
        bool cornerLit;
    } kCases[] = {{0.0f, false}, {1.0f, true}, {0.0f, false}};
    for (const auto& c : kCases) {
        s->fullScreen = c.amount;
        s->flags = c.amount > 0.0f ? (s->flags | HC_FLAG_FULL_SCREEN) : (s->flags & ~static_cast<uint32_t>(HC_FLAG_FULL_SCREEN));
        s->flashLength = 2.0f;
        s->flashLeft = 1.0f;  // mid-length: the flash at its strongest covers the picture
        const int32_t captures = HighlightCreate_GetDrawInfo()->captures;
        const int32_t pictures = HighlightCreate_GetLayoutInfo()->pictures;
        ASSERT_TRUE(GameFrame(menu));
        ASSERT_TRUE(GameFrame(menu));
        GFX_DEVICE* gfx = Gfx_GetDevice();
        for (int32_t i = 0; i < gfx->slotCount; ++i) FrameSlot_Wait(&gfx->slots[i], 0);
        Gfx_WaitForPusher();
        EXPECT_GT(HighlightCreate_GetDrawInfo()->captures, captures) << "the main pass ended in the capture";
        EXPECT_GT(HighlightCreate_GetLayoutInfo()->pictures, pictures) << "the screen took the capture";
        const HostGfxFrame* frame = HostGfx_GetFrame(device);
        ASSERT_NE(frame, nullptr);
        const uint32_t inside = HostGfx_GetFramePixel(device, frame->width / 2, frame->height / 3) & 0xFFFFFFu;
        const uint32_t corner = HostGfx_GetFramePixel(device, frame->width / 32, frame->height / 24) & 0xFFFFFFu;
        EXPECT_EQ(inside, 0xE02010u) << "the flash reaches the window through the capture at " << c.amount;
        EXPECT_EQ(corner == 0xE02010u, c.cornerLit) << "the screen's corner at " << c.amount << ": " << std::hex << corner;
    }
    s->flashLeft = 0.0f;
    HighlightCreate_Exit(menu);
    EXPECT_EQ(Capture_IsPending(), 0) << "the editor's end gave the capture back";
}

// The panel's clip strip, position bar and segment brackets are the editor archive's models,
// drawn by the 2D pass over the panel: the current clip in its highlight across its share of the
// strip, the position handle where the play position is, an event's tick and a reversed segment's
// bracket in its own tint; none of them while the picture is full.
TEST_F(HighlightEditorProgramTest, TheClipStripPositionBarAndBracketsAreThePanelsModels)
{
    MENU_CONTROLLER* menu = OpenEditor();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(GameFrame(menu));
    HIGHLIGHTCREATE_STATE* s = HighlightCreate_State();
    REEL_RECORD* reel = HighlightCreate_GetRecord();
    ASSERT_EQ(s->clipCount, 1);
    const float length = reel->clips[0].length;
    ASSERT_GT(length, 1.0f);
    s->reelTime = 0.5f * length;
    s->clipTime = 0.5f * length;  // the handle at the bar's middle
    s->currentClip = 0;
    s->editMode = HC_MODE_TIMELINE;
    ASSERT_GE(Reel_AddEvent(0.25f * length, REEL_EVENT_FLASH, ReelWord_Int(0), ReelWord_Float(0.5f), 0), 0);
    // A segment from the middle to three quarters, played backwards.
    const int32_t start = Reel_AddEvent(0.5f * length, REEL_EVENT_SEGMENT_START, ReelWord_Float(0.0f), ReelWord_Float(0.0f), 0);
    ASSERT_GE(start, 0);
    reel->events[start].flags |= 1u;
    ASSERT_GE(Reel_AddEvent(0.75f * length, REEL_EVENT_SEGMENT_END, ReelWord_Float(0.0f), ReelWord_Float(0.0f), 0), 0);
    HostGfxDevice* device = Gfx_GetDevice()->device;
    // The panel's units (480 high, 4:3) on the frame.
    auto pixel = [device](float x, float y) {
        const HostGfxFrame* frame = HostGfx_GetFrame(device);
        const float w = static_cast<float>(frame->width), h = static_cast<float>(frame->height);
        return HostGfx_GetFramePixel(device, static_cast<uint32_t>(0.5f * w + x * w / 640.0f),
                                     static_cast<uint32_t>(0.5f * h - y * h / 480.0f)) & 0xFFFFFFu;
    };
    // The bar's own units as the model is placed (scaled 1.08 about its origin, then moved).
    auto bar = [](float x, float y) { return std::pair<float, float>{1.08f * x - 66.0f, 1.08f * y - 36.0f}; };
    const float clipMiddle = -241.5f + 0.5f * static_cast<float>(reel->clips[0].size) / static_cast<float>(REEL_CLIP_AREA_SIZE) * 484.0f;
    for (const float amount : {0.0f, 1.0f}) {
        s->fullScreen = amount;
        const HC_DRAW_INFO before = *HighlightCreate_GetDrawInfo();
        ScreenPrimitives(menu);
        const HC_DRAW_INFO& d = *HighlightCreate_GetDrawInfo();
        const bool windowed = amount == 0.0f;
        EXPECT_EQ(d.strips - before.strips, windowed ? 1 : 0);
        EXPECT_EQ(d.clipNumbers - before.clipNumbers, windowed ? 1 : 0) << "the clip's number is written at " << amount;
        EXPECT_EQ(pixel(clipMiddle, -106.5f) == 0xE0A020u, windowed) << "the current clip's highlight at " << amount;
        // The number's glyph is anti-aliased: some pixel about its place is near white.
        bool number = false;
        for (float dy = -4.0f; dy <= 4.0f; dy += 0.5f)
            for (float dx = -4.0f; dx <= 4.0f; dx += 0.5f) {
                const uint32_t p = pixel(clipMiddle + dx, -88.0f + dy);
                number = number || (((p >> 16) & 0xFF) >= 0xA0 && ((p >> 8) & 0xFF) >= 0xA0 && (p & 0xFF) >= 0xA0);
            }
        EXPECT_EQ(number, windowed) << "its number above it at " << amount;
        const auto handle = bar(0.0f, -90.0f);
        EXPECT_EQ(pixel(handle.first, handle.second) == 0xFFFFFFu, windowed) << "the position handle mid-bar at " << amount;
        const auto track = bar(-100.0f, -90.0f);
        EXPECT_EQ(pixel(track.first, track.second) == 0x808080u, windowed) << "the bar's track at " << amount;
        const auto tick = bar(HighlightCreate_BarX(0.25f), -82.0f);
        EXPECT_EQ(pixel(tick.first, tick.second) == 0xC0C0C0u, windowed) << "the flash's tick at " << amount;
        const auto bracket = bar(HighlightCreate_BarX(0.625f), -99.0f);
        EXPECT_EQ(pixel(bracket.first, bracket.second) == 0xC04040u, windowed) << "the reversed segment's bracket at " << amount;
        const auto frame = bar(-177.0f, -90.0f);
        EXPECT_NE(pixel(frame.first, frame.second), 0x606878u) << "the bar's frame shows only in the trim and while marking";
    }
    // Trimming: the frame shows, the in and out handles stand at their points of the source.
    REPLAY_BUFFER* source = Reel_GetSourceTrack();
    ASSERT_NE(source, nullptr);
    const float duration = ReplayBuffer_GetDuration(source);
    ASSERT_GT(duration, 0.0f);
    s->fullScreen = 0.0f;
    s->editMode = HC_MODE_TRIM;
    s->inPoint = 0.25f * duration;
    s->outPoint = 0.75f * duration;
    ScreenPrimitives(menu);
    const auto frame = bar(-177.0f, -90.0f);
    EXPECT_EQ(pixel(frame.first, frame.second), 0x606878u) << "the bar's frame shows in the trim";
    const auto in = bar(HighlightCreate_BarX(0.25f), -84.0f), out = bar(HighlightCreate_BarX(0.75f), -84.0f);
    EXPECT_EQ(pixel(in.first, in.second), 0x40C040u) << "the in handle at the in point";
    EXPECT_EQ(pixel(out.first, out.second), 0xC04040u) << "the out handle at the out point";
    s->editMode = HC_MODE_TIMELINE;
}

// The intro card shows the two teams' logos with "at" between them, except in the special events
// whose sides are no teams, where the logos and the word are left out.
TEST_F(HighlightEditorProgramTest, TheIntroCardShowsTheTeamsLogosExceptInTheSpecialEvents)
{
    MENU_CONTROLLER* menu = OpenEditor();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    LAYOUT_INSTANCE* intro = HighlightCreate_FindLayout(HC_LAYOUT_INTRO);
    ASSERT_NE(intro, nullptr);
    LAYOUT_SCENE_ELEMENT* card = Layout_FindElement(intro, Hash_Narrow(HC_ELEMENT_INTRO));
    ASSERT_NE(card, nullptr);
    HIGHLIGHTCREATE_STATE* s = HighlightCreate_State();
    s->reelTime = -1.0f;
    const int32_t type = GameSettings_GetGameType(), sub = GameSettings_GetSubType();
    const struct {
        int32_t type, sub;
        bool teams;
    } kCases[] = {{type, sub, true}, {7, 3, false}, {7, 4, false}, {7, 5, false}, {7, 2, true}};
    for (const auto& c : kCases) {
        GameSettings_SetGameType(c.type);
        GameSettings_SetSubType(c.sub);
        TEXTURE_RECORD* logos[2] = {Logo_GetTeamLogoTexture(GameSettings_GetAwayTeam()), Logo_GetTeamLogoTexture(GameSettings_GetHomeTeam())};
        // The replay's game under the editor shows its own teams' logos (the loader's "HOME" and
        // "AWAY"); the front end, and with it the street sides' logos, is unloaded meanwhile.
        if (c.type == type) {
            ASSERT_TRUE(logos[0] != nullptr && logos[1] != nullptr);
        }
        EXPECT_EQ(HighlightCreate_IntroShowsTeams() != 0, c.teams) << c.type << "/" << c.sub;
        EXPECT_EQ(LayoutText_Field(menu, intro, HC_ELEMENT_INTRO, HC_FIELD_INTRO_AT), c.teams ? u"at" : u"") << c.type << "/" << c.sub;
        EXPECT_GT(PlayedFrame_Primitives([menu, intro] { Layout_Draw(intro, menu); }), 0u);
        for (int32_t side = 0; side < 2; ++side) {
            MATERIAL* m = Scene_FindEntryById(card->scene, Hash_Wide(HC_MATERIAL_INTRO_LOGO[side]));
            ASSERT_NE(m, nullptr) << "the card holds the logo's material";
            EXPECT_EQ(m->layerMask != 0, c.teams && logos[side] != nullptr) << "side " << side << " in " << c.type << "/" << c.sub;
        }
    }
    GameSettings_SetGameType(type);
    GameSettings_SetSubType(sub);
}

// The slider's title names what it sets, in its grey text box above the slider, drawn by the 2D
// pass only while the slider is open.
TEST_F(HighlightEditorProgramTest, TheSlidersTitleIsDrawnInItsTextBox)
{
    MENU_CONTROLLER* menu = OpenEditor();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(GameFrame(menu));
    HIGHLIGHTCREATE_STATE* s = HighlightCreate_State();
    s->reelTime = 0.5f;
    s->fullScreen = 0.0f;
    HostGfxDevice* device = Gfx_GetDevice()->device;
    // Pixels of the title's grey around its place (260, 150 on the 640 x 480 screen).
    auto titlePixels = [device] {
        const HostGfxFrame* frame = HostGfx_GetFrame(device);
        const float sx = static_cast<float>(frame->width) / 640.0f, sy = static_cast<float>(frame->height) / 480.0f;
        int32_t n = 0;
        for (float y = 135.0f; y <= 165.0f; y += 1.0f)
            for (float x = 200.0f; x <= 320.0f; x += 1.0f)
            {
                // The grey letters are anti-aliased: grey pixels at least half as bright as their colour.
                const uint32_t p = HostGfx_GetFramePixel(device, static_cast<uint32_t>(x * sx), static_cast<uint32_t>(y * sy));
                const int32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                n += r >= 0x60 && r <= 0xC0 && std::abs(r - g) <= 4 && std::abs(g - b) <= 4;
            }
        return n;
    };
    ScreenPrimitives(menu);
    EXPECT_EQ(titlePixels(), 0) << "no title without the slider";
    ASSERT_EQ(HighlightCreate_PaletteAction(menu, HC_CELL_SPEED), 1);
    ASSERT_EQ(s->editMode, HC_MODE_SLIDER);
    ScreenPrimitives(menu);
    EXPECT_EQ(HighlightCreate_GetDrawInfo()->sliderTitle, HighlightCreate_TextOf(HC_TEXT_PALETTE_FIRST, HC_CELL_SPEED))
        << "the speed slider is titled as its palette cell";
    EXPECT_GT(titlePixels(), 0) << "the title's grey letters at its place";
    EXPECT_EQ(HighlightCreate_GetDrawInfo()->sliderTitleLines, 1) << "the speed slider's title in one line";
    HighlightCreate_ToTimeline();
}

// The slider's title box holds three lines: a longer title keeps its first words in order, as
// many as three lines of the box's width take, each line within the width.
TEST_F(HighlightEditorProgramTest, TheSlidersTitleKeepsToThreeLines)
{
    MENU_CONTROLLER* menu = OpenEditor();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEXT_BOX box;
    TextBox_Init(&box);
    TextBox_SetFont(&box, 0xB6342775u);  // the panel's font
    const float width = 240.0f;
    auto measure = [&box](const std::u16string& t) { return static_cast<float>(TextBox_MeasureString(&box, t.c_str())); };
    auto split = [](const std::u16string& t, char16_t at) {
        std::vector<std::u16string> parts;
        std::u16string part;
        for (char16_t c : t) {
            if (c == at) {
                if (!part.empty() || at == u'\n') parts.push_back(part);
                part.clear();
            } else {
                part += c;
            }
        }
        if (!part.empty()) parts.push_back(part);
        return parts;
    };
    std::u16string many;
    for (int32_t i = 0; i < 40; ++i) many += u"word" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u" ";
    ASSERT_GT(measure(many), 4.0f * width) << "the long title is wider than four lines";
    const struct {
        std::u16string text;
        int32_t lines;
        bool cut;  // words are left out
    } kCases[] = {
        {u"", 0, false},
        {u"Speed", 1, false},
        {many, 3, true},
        {u"One\nTwo\nThree\nFour", 3, true},
        {u"One\nTwo", 2, false},
    };
    for (const auto& c : kCases) {
        char16_t out[HC_TITLE_CHARS];
        const int32_t lines = HighlightCreate_FitLines(&box, c.text.c_str(), width, HC_SLIDER_TITLE_LINES, out, HC_TITLE_CHARS);
        const std::u16string kept(out);
        const std::vector<std::u16string> rows = split(kept, u'\n');
        EXPECT_EQ(lines, c.lines) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(static_cast<int32_t>(rows.size()), c.lines);
        for (const std::u16string& row : rows)
            EXPECT_LE(measure(row), width) << "a line within the box: " << std::string(row.begin(), row.end());
        // The kept words are the text's first ones, in order.
        std::vector<std::u16string> words, keptWords;
        for (const std::u16string& line : split(c.text, u'\n'))
            for (const std::u16string& w : split(line, u' ')) words.push_back(w);
        for (const std::u16string& row : rows)
            for (const std::u16string& w : split(row, u' ')) keptWords.push_back(w);
        ASSERT_LE(keptWords.size(), words.size());
        EXPECT_TRUE(std::equal(keptWords.begin(), keptWords.end(), words.begin())) << "the first words in order";
        EXPECT_EQ(keptWords.size() < words.size(), c.cut) << std::string(c.text.begin(), c.text.end());
        if (c.cut && c.text == many) {
            const std::u16string last = rows.back() + u" " + words[keptWords.size()];
            EXPECT_GT(measure(last), width) << "the third line was full";
        }
    }
}

}  // namespace

// The sample save folder's replay, recorded from a headless game by the build: the editor's load
// screen lists it under its name, and opening it captures the reel's first clip from it.
TEST_F(HighlightEditorProgramTest, TheSampleSaveFoldersReplayListsAndOpensInTheEditor)
{
    const std::string folder = SAMPLE_PROGRAM::Folder();
    if (folder.empty()) GTEST_SKIP() << "no sample folder beside the tests";
    std::ifstream in(folder + "userdata/" + USER_SAVE_FOLDER::kSaves + "Exhibition.REP", std::ios::binary);
    ASSERT_TRUE(in.good()) << "the build writes the sample save folder's replay";
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(file.size(), static_cast<size_t>(SAVE_REPLAY_SIZE)) << "stored at the saved replay's size";
    const char* why = nullptr;
    std::vector<uint32_t> words(file.size() / 4);
    std::memcpy(words.data(), file.data(), file.size());
    ASSERT_EQ(Replay_CheckBlock(words.data(), static_cast<uint32_t>(file.size()), &why), 1) << why;

    MENU_CONTROLLER* menu = OpenEditor("Exhibition.REP", file);
    ASSERT_NE(menu, nullptr) << "the editor opens on the sample replay";
    EXPECT_EQ(listedRows, 1) << "the load screen listed the one replay";
    EXPECT_EQ(listed.first, u"Exhibition.REP");
    EXPECT_EQ(listed.second, SAVE_REP);
    ASSERT_EQ(HighlightCreate_GetClipCount(), 1) << "the first clip is captured from the game's replay";
    const REEL_CLIP& clip = HighlightCreate_GetRecord()->clips[0];
    ASSERT_NE(clip.track, nullptr);
    EXPECT_GT(clip.size, 0u);
    EXPECT_GT(clip.length, 1.0f) << "the recorded seconds of play";
}

namespace {

// The sample save folder's replay file, empty when the build wrote none.
std::vector<uint8_t> SampleReplay(const std::string& folder)
{
    std::ifstream in(folder + "userdata/" + USER_SAVE_FOLDER::kSaves + "Exhibition.REP", std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

// The editor's playback screen opens over the saved-replay start, lent the reel's header copy and
// track: the replay's game is loaded and drawn under it and the reel's wipe finds its layout in the
// game's overlays. However the screen is left (back to the run screen, the editor's quit, a new
// root), the game is unloaded and the editor given back what it lent; round after round the game
// heap holds no more than after the first.
TEST_F(HighlightEditorProgramTest, ThePlaybackScreenPlaysOverTheReplaysGameAndHandsBackOnLeaving)
{
    const std::string folder = SAMPLE_PROGRAM::Folder();
    if (folder.empty()) GTEST_SKIP() << "no sample folder beside the tests";
    const std::vector<uint8_t> file = SampleReplay(folder);
    ASSERT_FALSE(file.empty()) << "the build writes the sample save folder's replay";
    MENU_CONTROLLER* menu = OpenEditor("Exhibition.REP", file);
    ASSERT_NE(menu, nullptr);
    ZQHEAPINTERFACE* heap = Main_GetGameHeap();
    enum LEAVE { BACK_TO_RUN_SCREEN, QUIT_TO_TITLE, NEW_ROOT };
    uint32_t heldAfterFirstRound = 0;
    for (const LEAVE leave : {BACK_TO_RUN_SCREEN, QUIT_TO_TITLE, NEW_ROOT, BACK_TO_RUN_SCREEN}) {
        SCOPED_TRACE(leave);
        if (menu == nullptr || Menu_GetTop(menu) != &HighlightCreate_PlaybackMenu) menu = OpenFromFeaturesBar(menu);
        ASSERT_NE(menu, nullptr) << "the editor opens again";
        ASSERT_GE(menu->depth, 1);
        EXPECT_EQ(menu->stack[menu->depth - 1].definition, &Replay_PlaySavedReplayBackOutMenu) << "opened through the start";

        // The replay's game, loaded as a replay's: the teams the start put in force, their players,
        // the court.
        const uint8_t* header = HighlightCreate_GetReplayHeader();
        ASSERT_NE(header, nullptr);
        ASSERT_EQ(Game_IsLoaded(), 1) << "the replay's game is loaded under the editor";
        EXPECT_EQ(Replay_IsSavedReplayPlaying(), 1);
        ASSERT_NE(Replay_GetSavedBlock(), nullptr);
        EXPECT_EQ(Replay_GetSavedBlock()->settings, header + REPLAY_BLOCK_HEADER_SIZE) << "lent the header copy in place";
        EXPECT_EQ(GameData_GetReplayGame(), Replay_GetSavedBlock()) << "loaded as the replay's game";
        ASSERT_NE(Game_GetHomeTeam(), nullptr);
        EXPECT_EQ(Game_GetHomeTeam()->teamId, GameSettings_GetHomeTeam()->teamId);
        EXPECT_EQ(Game_GetAwayTeam()->teamId, GameSettings_GetAwayTeam()->teamId);
        EXPECT_NE(Game_GetHomeFirstPlayer(), nullptr) << "with its players";
        EXPECT_NE(Game_GetAwayFirstPlayer(), nullptr);
        EXPECT_NE(Floor_GetState()->scene, nullptr) << "the court is loaded";
        HIGHLIGHTCREATE_STATE* s = HighlightCreate_State();
        s->reelTime = 0.5f;
        const uint32_t floors = Floor_GetState()->floorDraws;
        ASSERT_TRUE(GameFrame(menu));
        EXPECT_GT(Floor_GetState()->floorDraws, floors) << "the program's frame draws the court under the editor";

        // A wipe of the reel runs on the game's overlays with the layout of the game's set.
        s->reelLength = HighlightCreate_GetRecord()->clips[0].length;
        s->playing = 0;
        const int32_t wipeAt = Reel_AddEvent(0.75f, REEL_EVENT_WIPE, ReelWord_Int(0), ReelWord_Int(1), 0);
        ASSERT_GE(wipeAt, 0);
        ReelPlay_ApplyRange(0.5f, 1.0f);
        OVERLAY_ELEMENT* wipe = Overlay_Find(0, Hash_Narrow("general_wipe"));
        ASSERT_NE(wipe, nullptr) << "the wipe runs on the game's overlays";
        for (int32_t i = 0; i < 30 && OverlayElem_GetLayout(wipe) == nullptr; ++i) ASSERT_TRUE(GameFrame(menu));
        EXPECT_NE(OverlayElem_GetLayout(wipe), nullptr) << "with its layout";
        ReelPlay_StopWipe();
        Reel_DeleteEvent(wipeAt);

        const REEL_RECORD reel = *HighlightCreate_GetRecord();
        const std::vector<uint8_t> headerBytes(header, header + HighlightCreate_GetHeaderSize());
        const REEL_CLIP& clip = HighlightCreate_GetRecord()->clips[0];
        const auto* track = reinterpret_cast<const uint8_t*>(clip.track);
        const std::vector<uint8_t> trackBytes(track, track + clip.size);
        switch (leave) {
        case BACK_TO_RUN_SCREEN:
            Menu_Pop(menu);
            EXPECT_EQ(Menu_GetTop(menu), &HighlightCreate_Menu) << "back on the editor's run screen";
            EXPECT_EQ(HighlightCreate_IsRunning(), 1);
            EXPECT_EQ(std::memcmp(&reel, HighlightCreate_GetRecord(), sizeof reel), 0) << "the reel as it was";
            EXPECT_EQ(HighlightCreate_GetReplayHeader(), header);
            EXPECT_EQ(std::memcmp(headerBytes.data(), header, headerBytes.size()), 0) << "the header copy as it was";
            EXPECT_EQ(std::memcmp(trackBytes.data(), track, trackBytes.size()), 0) << "the clip's track as it was";
            ASSERT_TRUE(GameFrame(menu));
            HighlightCreate_QuitToTitle(menu);
            break;
        case QUIT_TO_TITLE: HighlightCreate_QuitToTitle(menu); break;
        case NEW_ROOT: Menu_GotoRoot(menu, &TitlePage_Menu); break;
        }
        EXPECT_EQ(HighlightCreate_IsActive(), 0) << "the editor ended";
        EXPECT_EQ(Game_IsLoaded(), 0) << "the replay's game is unloaded";
        EXPECT_EQ(Replay_IsSavedReplayPlaying(), 0);
        EXPECT_EQ(Replay_GetSavedBlock(), nullptr);
        EXPECT_EQ(GameSettings_GetHomeTeam(), titleHome) << "the user's own settings are back";
        Menu_GotoRoot(menu, &TitlePage_Menu);
        ASSERT_TRUE(GameFrame(menu));
        if (heldAfterFirstRound == 0) heldAfterFirstRound = heap->GetAllocatedBytes();
        // A replay's game, its players or the settings backup held on would be tens of kilobytes at
        // least; the heap's own bookkeeping moves by a few bytes between rounds.
        EXPECT_LE(heap->GetAllocatedBytes(), heldAfterFirstRound + 1024u) << "no round holds more than the first";
    }
}

namespace {

// What a stored replay's roster image holds of the recorded game.
struct RECORDED_GAME {
    uint16_t homeId = 0, awayId = 0, arenaId = 0, homePlayer = 0;
    int32_t homePlayers = 0;
    std::u16string homeName, awayName, arenaName;
    bool arena = false;
    uint16_t createdId = 0;  // the first created player with a face record, 0 for none
    std::vector<uint8_t> createdFace;
};

std::u16string Text(const char16_t* s) { return s != nullptr ? std::u16string(s) : std::u16string(); }

RECORDED_GAME ReadRecorded(const std::vector<uint8_t>& file)
{
    RECORDED_GAME out;
    std::vector<uint32_t> words(file.size() / 4);
    std::memcpy(words.data(), file.data(), file.size());
    auto* block = reinterpret_cast<REPLAY_BLOCK*>(words.data());
    if (!Replay_CheckBlock(block, static_cast<uint32_t>(file.size()), nullptr)) return out;
    Replay_UnpackBlock(block, 0);
    const TEAM_RECORD* home = Roster_GetTeamPairImageTeam(block->teams, 0);
    const TEAM_RECORD* away = Roster_GetTeamPairImageTeam(block->teams, 1);
    if (home == nullptr || away == nullptr) return out;
    out.homeId = home->teamId;
    out.awayId = away->teamId;
    out.homeName = Text(home->name1);
    out.awayName = Text(away->name1);
    out.homePlayers = home->playerCount;
    if (home->playerCount > 0) out.homePlayer = home->players[0]->playerId;
    for (const TEAM_RECORD* team : {home, away}) {
        for (int32_t i = 0; i < team->playerCount && out.createdId == 0; ++i) {
            const PLAYER_RECORD* p = team->players[i];
            if ((p->word120 & PLAYER_CREATED_EXTENSION) == 0 || p->extension == nullptr) continue;
            out.createdId = p->playerId;
            out.createdFace.assign(p->extension, p->extension + PLAYER_EXTENSION_SIZE);
        }
    }
    if (const ARENA_RECORD* arena = Roster_GetTeamPairImageArena(block->teams)) {
        out.arena = true;
        out.arenaId = arena->arenaId;
        out.arenaName = Text(arena->strings[0]);
    }
    return out;
}

}  // namespace

// A game's replay, recorded by the game's own frames and saved as the game saves it (the sample
// save folder's), opened from the editor's load screen: the replay's game is loaded with the teams
// and the arena of the recorded game, their names, ids and players, not the user's teams; leaving
// gives the user his own back.
TEST_F(HighlightEditorProgramTest, TheReplaysGameLoadsWithTheRecordedTeamsAndArena)
{
    const std::string folder = SAMPLE_PROGRAM::Folder();
    if (folder.empty()) GTEST_SKIP() << "no sample folder beside the tests";
    const std::vector<uint8_t> file = SampleReplay(folder);
    ASSERT_EQ(file.size(), static_cast<size_t>(SAVE_REPLAY_SIZE)) << "the build writes the sample save folder's replay";
    const RECORDED_GAME recorded = ReadRecorded(file);
    ASSERT_NE(recorded.homeId, recorded.awayId) << "the saved replay's roster image holds the recorded game's two teams";
    ASSERT_TRUE(recorded.arena) << "and its arena";
    ASSERT_GT(recorded.homePlayers, 0) << "and the home team's players";

    MENU_CONTROLLER* menu = OpenEditor("Exhibition.REP", file);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(titleHome, nullptr);
    ASSERT_NE(titleHome->teamId, recorded.homeId) << "the user's home team is another than the recorded game's";
    ASSERT_EQ(Game_IsLoaded(), 1) << "the replay's game is loaded under the editor";
    EXPECT_EQ(GameData_GetReplayGame(), Replay_GetSavedBlock());
    EXPECT_EQ(GameSettings_GetHomeTeam()->teamId, recorded.homeId) << "the recorded home team is in force";
    EXPECT_EQ(GameSettings_GetAwayTeam()->teamId, recorded.awayId);
    EXPECT_EQ(Game_GetHomeTeam()->teamId, recorded.homeId) << "and plays the replay's game";
    EXPECT_EQ(Text(Game_GetHomeTeam()->name1), recorded.homeName);
    EXPECT_EQ(Game_GetAwayTeam()->teamId, recorded.awayId);
    EXPECT_EQ(Text(Game_GetAwayTeam()->name1), recorded.awayName);
    ASSERT_NE(Game_GetHomeFirstPlayer(), nullptr) << "with the recorded players";
    EXPECT_EQ(Game_GetHomeFirstPlayer()->playerId, recorded.homePlayer);
    EXPECT_EQ(Game_GetHomeTeam()->playerCount, std::min(recorded.homePlayers, static_cast<int32_t>(GAMEDATA_SIDE_PLAYERS)));
    ASSERT_NE(GameSettings_GetArena(), nullptr);
    EXPECT_EQ(GameSettings_GetArena()->arenaId, recorded.arenaId) << "in the recorded arena";
    EXPECT_EQ(Text(GameSettings_GetArena()->strings[0]), recorded.arenaName);
    EXPECT_NE(Floor_GetState()->scene, nullptr) << "whose court is loaded";

    Menu_Pop(menu);
    ASSERT_EQ(Menu_GetTop(menu), &HighlightCreate_Menu);
    HighlightCreate_QuitToTitle(menu);
    EXPECT_EQ(Game_IsLoaded(), 0);
    EXPECT_EQ(GameSettings_GetHomeTeam(), titleHome) << "the user's own teams are back";
}

// The sample replay's game has a created player with a face of his own: opened from the editor's
// load screen, the replay's game player of him wears the face the replay carried, read from the
// replay's own copy, not the default face of a player without one, and his court head takes its
// shapes from it.
TEST_F(HighlightEditorProgramTest, TheReplaysCreatedPlayerWearsTheRecordedFace)
{
    const std::string folder = SAMPLE_PROGRAM::Folder();
    if (folder.empty()) GTEST_SKIP() << "no sample folder beside the tests";
    const std::vector<uint8_t> file = SampleReplay(folder);
    ASSERT_EQ(file.size(), static_cast<size_t>(SAVE_REPLAY_SIZE)) << "the build writes the sample save folder's replay";
    const RECORDED_GAME recorded = ReadRecorded(file);
    ASSERT_NE(recorded.createdId, 0) << "the saved replay carries a created player with his face record";
    ASSERT_NE(std::count(recorded.createdFace.begin(), recorded.createdFace.end(), uint8_t{0}), PLAYER_EXTENSION_SIZE)
        << "a face other than the default";

    MENU_CONTROLLER* menu = OpenEditor("Exhibition.REP", file);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Game_IsLoaded(), 1);
    // The recorded teams in force are the team copies of the replay's roster image.
    const auto* image = reinterpret_cast<const uint8_t*>(GameSettings_GetHomeTeam()) - ROSTER_PAIR_FIRST_TEAM;
    ASSERT_EQ(Roster_IsTeamPairImageSound(image, ROSTER_PAIR_IMAGE_SIZE), 1) << "the replay's roster image is in force";
    auto inImage = [&](const void* p, uint32_t bytes) {
        const auto* at = static_cast<const uint8_t*>(p);
        return at >= image && at + bytes <= image + ROSTER_PAIR_IMAGE_SIZE;
    };
    const GAME_PLAYER* created = nullptr;
    for (const GAME_PLAYER* p = GameData_GetPlayers(); p != nullptr; p = GameData_GetNextPlayer(p))
        if (p->copy.playerId == recorded.createdId) created = p;
    ASSERT_NE(created, nullptr) << "the created player plays in the replay's game";
    EXPECT_TRUE(inImage(created->rosterPlayer, sizeof(PLAYER_RECORD))) << "as the image's copy of him";
    ASSERT_NE(created->extension, nullptr) << "with a face record";
    EXPECT_TRUE(inImage(created->extension, PLAYER_EXTENSION_SIZE)) << "the image's own copy of it";
    EXPECT_EQ(std::memcmp(created->extension, recorded.createdFace.data(), PLAYER_EXTENSION_SIZE), 0) << "the recorded face";
    // His court head takes its shapes from it.
    const PLAYER_RENDER_NODE* node = PlayerData_GetRenderNode(created);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->set, nullptr);
    MODEL_INSTANCE* head = node->set->court.slots[PLAYER_SLOT_HEAD].model;
    ASSERT_NE(head, nullptr);
    ASSERT_GT(head->nodeCount, 0u);
    const SCENE_NODE& face = head->nodes[0];
    ASSERT_NE(face.morphWeights, nullptr);
    for (int32_t i = 0; i < HEAD_SHAPE_COUNT; ++i) {
        NAME_HASH shape = 0;
        HeadShape_GetNameHash(&shape, i);
        const int32_t at = Skeleton_FindMorphTargetByHash(face.mesh, shape);
        ASSERT_GE(at, 0) << "the created head has shape " << i;
        EXPECT_FLOAT_EQ(face.morphWeights[at], recorded.createdFace[i] / 255.0f) << "shape " << i;
    }

    Menu_Pop(menu);
    ASSERT_EQ(Menu_GetTop(menu), &HighlightCreate_Menu);
    HighlightCreate_QuitToTitle(menu);
    EXPECT_EQ(Game_IsLoaded(), 0);
}

// While the playback screen plays over the replay's game, the game's camera moves on with the
// replay in the program's frames: the scene is not drawn from a view fixed at the game's start.
TEST_F(HighlightEditorProgramTest, ThePlaybackScreensCameraFollowsTheReplay)
{
    const std::string folder = SAMPLE_PROGRAM::Folder();
    if (folder.empty()) GTEST_SKIP() << "no sample folder beside the tests";
    const std::vector<uint8_t> file = SampleReplay(folder);
    ASSERT_FALSE(file.empty()) << "the build writes the sample save folder's replay";
    MENU_CONTROLLER* menu = OpenEditor("Exhibition.REP", file);
    ASSERT_NE(menu, nullptr);
    if (Menu_GetTop(menu) != &HighlightCreate_PlaybackMenu) menu = OpenFromFeaturesBar(menu);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Game_IsLoaded(), 1) << "the replay's game is loaded under the editor";
    HIGHLIGHTCREATE_STATE* s = HighlightCreate_State();
    s->reelLength = HighlightCreate_GetRecord()->clips[0].length;
    s->reelTime = 0.0f;
    s->playing = 1;
    ASSERT_EQ(Camera_IsActive(), 1);
    ASSERT_TRUE(GameFrame(menu));
    const VECTOR4 eye = *Camera_GetEye(), target = *Camera_GetTarget();
    int32_t moved = 0;
    for (int32_t i = 0; i < 60 && s->playing; ++i) {
        ASSERT_TRUE(GameFrame(menu));
        moved += std::memcmp(&eye, Camera_GetEye(), sizeof eye) != 0 || std::memcmp(&target, Camera_GetTarget(), sizeof target) != 0;
    }
    EXPECT_GT(s->reelTime, 0.5f) << "the reel played on";
    EXPECT_GT(moved, 0) << "the camera's eye or aim moved as the replay played";
    HighlightCreate_QuitToTitle(menu);
    EXPECT_EQ(Game_IsLoaded(), 0);
}

// The intro card is seen through the editor's camera shape, put into the card's camera
// "cameraShape1" when the intro is set up, and its backdrop and frame strip show the pictures of
// the editor's archive.
TEST_F(HighlightEditorProgramTest, TheIntroCardTakesTheEditorsCameraShapeAndTheArchivesPictures)
{
    MENU_CONTROLLER* menu = OpenEditor();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    LAYOUT_INSTANCE* intro = HighlightCreate_FindLayout(HC_LAYOUT_INTRO);
    ASSERT_NE(intro, nullptr);
    LAYOUT_SCENE_ELEMENT* card = Layout_FindElement(intro, Hash_Narrow(HC_ELEMENT_INTRO));
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->scene, nullptr);
    MODEL_CAMERA* camera = Model_FindCameraByName(card->scene, HC_INTRO_CAMERA);
    ASSERT_NE(camera, nullptr) << "the card's scene holds its camera";
    HIGHLIGHTCREATE_STATE* s = HighlightCreate_State();
    EXPECT_FLOAT_EQ(s->introCamera.focalLength, HC_INTRO_CAMERA_SHAPE.focalLength) << "the opening gave the editor the card's view";

    // The opening's shape, then shapes the editor changed to: looking down from above, from the
    // side, and straight down (where the world's up is no help for the camera's right).
    const HC_CAMERA_SHAPE kShapes[] = {s->introCamera,
                                       {{0.0f, 200.0f, 400.0f}, {0.0f, 0.0f, 0.0f}, 50.0f},
                                       {{300.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 24.0f},
                                       {{0.0f, 500.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 35.0f}};
    for (size_t i = 0; i < std::size(kShapes); ++i) {
        const HC_CAMERA_SHAPE& shape = kShapes[i];
        if (i > 0) {
            s->introCamera = shape;
            EXPECT_EQ(HighlightCreate_SetUpIntro(intro, s->introCamera), 1 + HC_INTRO_PICTURES) << i;
        }
        EXPECT_FLOAT_EQ(camera->focalLength, shape.focalLength) << i;
        for (int32_t k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(camera->matrix.m[3][k], shape.eye[k]) << i << " eye " << k;
        // The card is seen with the aim straight ahead, along unit axes at right angles.
        const float* forward = camera->matrix.m[2];
        float toAim[3], length = 0.0f;
        for (int32_t k = 0; k < 3; ++k) {
            toAim[k] = shape.aim[k] - shape.eye[k];
            length += toAim[k] * toAim[k];
        }
        length = std::sqrt(length);
        for (int32_t k = 0; k < 3; ++k) EXPECT_NEAR(-forward[k], toAim[k] / length, 1e-5f) << i << " forward " << k;
        for (int32_t a = 0; a < 3; ++a)
            for (int32_t b = 0; b < 3; ++b) {
                const float dot = camera->matrix.m[a][0] * camera->matrix.m[b][0] + camera->matrix.m[a][1] * camera->matrix.m[b][1] +
                                  camera->matrix.m[a][2] * camera->matrix.m[b][2];
                EXPECT_NEAR(dot, a == b ? 1.0f : 0.0f, 1e-5f) << i << " axes " << a << "," << b;
            }
        EXPECT_GT(camera->matrix.m[1][1], -1e-5f) << i << ": the card is never seen upside down";
    }

    for (int32_t i = 0; i < HC_INTRO_PICTURES; ++i) {
        TEXTURE_RECORD* picture = static_cast<TEXTURE_RECORD*>(Resource_Query(
            Resource_GetGlobal(), 0,
            RESOURCE_KEY{RESOURCE_CLASS_DRAM, HIGHLIGHTCREATE_PACKAGE, Hash_Narrow(HC_TEXTURE_INTRO[i]), RESOURCE_TYPE_TXTR, nullptr, 0}));
        ASSERT_NE(picture, nullptr) << "the editor's archive holds " << HC_TEXTURE_INTRO[i];
        MATERIAL* m = Scene_FindEntryById(card->scene, Hash_Wide(HC_MATERIAL_INTRO[i]));
        ASSERT_NE(m, nullptr) << "the card holds the material for " << HC_TEXTURE_INTRO[i];
        EXPECT_EQ(MaterialSlot_GetTexture(Material_FindTextureSlot(m, CAPTURE_SAMPLER_HASH)), picture) << HC_TEXTURE_INTRO[i];
    }
    s->reelTime = -1.0f;
    EXPECT_GT(PlayedFrame_Primitives([] { HighlightCreate_Draw(); }), 0u) << "the card draws with its pictures";
}
