// The highlight editor inside a game on the program's own path: the game of the sample folder's
// archives loads the editor's archive with it while the editor is open (and not otherwise), its
// sound effects play from there, the scene set-up takes the back buffer and the editor's first
// steering, and the game's end takes the archive away again.
#include "hpl/code/game/game.h"

#include <gtest/gtest.h>

#include "audio/voicepool.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"
#include "common/code/menus/highlightcreate/highlightcreate_local.h"
#include "common/code/menus/highlightcreate/highlightcreatemenu.h"
#include "common/code/menus/highlightcreate/reel.h"
#include "common/code/menus/highlightcreate/reelplay.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/titlepage.h"
#include "common/code/menus/highlightcreate/highlightcreatedraw.h"
#include "common/code/overlay2/overlaymanager.h"
#include "gfx/device.h"
#include "common/code/shell/loading.h"
#include "core/hash.h"
#include "host/sound/sound.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/in_a_game.h"
#include "tools/menus/highlightcreatewriter.h"
#include "tools/replay/presentwriter.h"
#include "tests/support/loaded_archive.h"
#include "zqresource/resource.h"

namespace {

class HighlightEditorInAGame : public ShellTest {
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        HighlightCreate_Reset();
        // The voice pool as the program's start sets it up, on the silent host.
        Snd_SetHostBackend(HOSTSOUND_BACKEND_NULL);
        Snd_SetMemorySize(4u << 20);
        Snd_Init();
        Snd_SetResourceHooks(Resource_GetGlobal());
        LayoutHandlers_Register();  // as the program's start does: the editor's archive holds layouts
        in_a_game::InstallModels();
        ASSERT_NO_FATAL_FAILURE(in_a_game::WriteGameFolder(tmp, previousFolder, sizeof previousFolder));
        ASSERT_NO_FATAL_FAILURE(in_a_game::SetUpExhibition());
    }
    void TearDown() override
    {
        ReelSfx_StopAll();
        Game_Unload();
        in_a_game::ReleaseGame();
        HighlightCreate_Reset();
        Snd_Shutdown();
        Snd_SetHostBackend(HOSTSOUND_BACKEND_AUTO);
        in_a_game::ReleaseModelsAndFolder(previousFolder);
        LayoutHandlers_Unregister();
        ShellTest::TearDown();
    }
    static bool EffectsLoaded()
    {
        const RESOURCE_KEY key{RESOURCE_CLASS_DRAM, HIGHLIGHTCREATE_PACKAGE, Hash_Narrow(Reel_SoundName(0)), RESOURCE_TYPE_AUDO,
                               nullptr, 0};
        return Resource_Query(Resource_GetGlobal(), 0, key) != nullptr;
    }
    TEMP_FOLDER tmp;
    char previousFolder[1024] = {};
};

TEST_F(HighlightEditorInAGame, APlainGameLeavesTheEditorsArchiveAlone)
{
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    Loading_WaitIdle(Loading_GetManager());
    EXPECT_FALSE(EffectsLoaded()) << "a game without the editor has no use for its sounds";
}

TEST_F(HighlightEditorInAGame, AGameWhileTheEditorIsOpenBringsItsSoundsAndTheEditorsEndTakesThem)
{
    HighlightCreate_Open(nullptr);  // the editor waits for its source replay
    ASSERT_EQ(HighlightCreate_IsActive(), 1);
    HighlightCreate_State()->steering.distance = 0.0f;
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    Loading_WaitIdle(Loading_GetManager());
    EXPECT_TRUE(EffectsLoaded()) << "the game brought the editor's archive";
    const RESOURCE_KEY sticker{RESOURCE_CLASS_DRAM, HIGHLIGHTCREATE_PACKAGE, Hash_Narrow(Reel_StickerName(0)), RESOURCE_TYPE_TXTR,
                               nullptr, 0};
    EXPECT_NE(Resource_Query(Resource_GetGlobal(), 0, sticker), nullptr) << "and its stickers' pictures";
    EXPECT_FLOAT_EQ(HighlightCreate_State()->steering.distance, 600.0f) << "the scene set-up started the steering";
    EXPECT_EQ(ReelSfx_Play(0, 0), 1) << "an effect plays from the package";
    Game_Unload();
    EXPECT_EQ(HighlightCreate_State()->sounds[0], nullptr) << "the game's end stops the effect before its archive goes";
    EXPECT_EQ(HighlightCreate_State()->soundVoice[0], -1);
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    Loading_WaitIdle(Loading_GetManager());
    ASSERT_TRUE(EffectsLoaded()) << "the next game brings the archive again";
    HighlightCreate_Exit(nullptr);
    Loading_WaitIdle(Loading_GetManager());
    EXPECT_FALSE(EffectsLoaded()) << "the editor's end takes its archive with it";
}

TEST_F(HighlightEditorInAGame, TheEditorsLoadingPictureTakesTheTitlePagesPlace)
{
    auto inTitleContext = [](const char16_t* name, NAME_HASH type) {
        const RESOURCE_KEY key{RESOURCE_CLASS_DRAM, TITLEPAGE_CONTEXT_HASH, Hash_Wide(name), type, nullptr, 0};
        return Resource_Query(Resource_GetGlobal(), 0, key) != nullptr;
    };
    constexpr NAME_HASH kSceneType = 0xE26C9B5Du;
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    ASSERT_EQ(HighlightCreate_LoadResources(), 1);
    Loading_WaitIdle(Loading_GetManager());
    EXPECT_TRUE(inTitleContext(u"highlight_loading_backdrop", kSceneType)) << "loading_highlight.iff is in the title page's context";
    EXPECT_FALSE(inTitleContext(u"title_backdrop", kSceneType)) << "titlepage.iff made way for it";
    HighlightCreate_FreeBuffers();
    TitlePage_Unload();
    EXPECT_FALSE(inTitleContext(u"highlight_loading_backdrop", kSceneType)) << "the title page's unload takes it";
}

TEST_F(HighlightEditorInAGame, TheIntroLastsAsLongAsItsTitleCard)
{
    HighlightCreate_Open(nullptr);
    HighlightCreate_State()->introLength = 0.0f;
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    Loading_WaitIdle(Loading_GetManager());
    EXPECT_FLOAT_EQ(HighlightCreate_State()->introLength, HIGHLIGHTCREATE_INTRO_SECONDS)
        << "the scene set-up takes the intro's length from the \"intro1\" layout";
    EXPECT_EQ(HighlightCreate_GetRecord()->intro, 0);
    HighlightCreate_Exit(nullptr);
    Loading_WaitIdle(Loading_GetManager());
}

// The game's own update and overlay pass do not run under the editor's screen: a wipe the reel
// passes is drawn by the editor's main pass from the game's overlay set, except while trimming.
TEST_F(HighlightEditorInAGame, AWipeOfTheReelIsDrawnByTheEditorsMainPass)
{
    HighlightCreate_Open(nullptr);
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    Loading_WaitIdle(Loading_GetManager());
    ASSERT_EQ(Overlay_IsInitialised(), 1) << "the game's start readied the overlays";
    // The replay presentation's wipes, as the sample folder's overlay archive holds them.
    ARCHIVE_WRITER writer;
    PresentWriter_AddWipes(&writer, writer.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16));
    LOADED_ARCHIVE wipes;
    ASSERT_TRUE(wipes.Load("wipes.iff", writer.WriteStatic(), Hash_Narrow("WIPES"), u"wipes"));
    HIGHLIGHTCREATE_STATE* s = HighlightCreate_State();
    s->editorState = HC_STATE_RUNNING;
    s->editMode = HC_MODE_TIMELINE;
    s->reelTime = 0.5f;
    s->reelLength = 5.0f;
    s->playing = 1;
    ASSERT_GE(Reel_AddEvent(1.0f, REEL_EVENT_WIPE, ReelWord_Int(0), ReelWord_Int(1), 0), 0);
    ReelPlay_ApplyRange(0.5f, 1.0f);
    OVERLAY_ELEMENT* wipe = Overlay_Find(0, Hash_Narrow("general_wipe"));
    ASSERT_NE(wipe, nullptr) << "the wipe runs on the game's overlays";
    // The playback screen's frame, on a controller whose top screen is the editor's.
    MENU_CONTROLLER screen{};
    screen.frameTime = 1.0f / 60.0f;
    screen.pad = -1;
    screen.stack[0].definition = &HighlightCreate_PlaybackMenu;
    s->playing = 0;
    HighlightCreate_Frame(&screen);
    ASSERT_NE(OverlayElem_GetLayout(wipe), nullptr) << "the editor's frame starts it with its layout from the game's set";
    LAYOUT_INSTANCE* layout = OverlayElem_GetLayout(wipe);
    for (const int32_t mode : {HC_MODE_TRIM, HC_MODE_TIMELINE}) {
        layout->drawRoot = nullptr;
        s->editMode = mode;
        Gfx_BeginFrame();
        HighlightCreate_Draw();
        Gfx_EndFrame();
        Gfx_WaitForQueuedFrames();
        EXPECT_EQ(layout->drawRoot != nullptr, mode != HC_MODE_TRIM) << "mode " << mode;
    }
    ReelPlay_StopWipe();
    Overlay_StopAll();
    Overlay_UpdateAll(&screen, 10.0f);
    HighlightCreate_Exit(nullptr);
    Loading_WaitIdle(Loading_GetManager());
}

}  // namespace
