// The pre-game information in an online game started by the game module over the sample folder:
// the start puts its panel up (an online game loads after its match set up the game screen, so the
// set-up's refresh alone never showed it), the game's overlay draw draws it, hiding it takes it off
// the frame, and the unload takes it down.
#include "hpl/code/overlay/onlinepregame.h"

#include <gtest/gtest.h>

#include "common/code/menus/menucontroller.h"
#include "common/code/online/onlinegame.h"
#include "common/code/overlay2/overlaymanager.h"
#include "core/lib.h"
#include "hpl/code/game/game.h"
#include "hpl/code/game/gamedraw.h"
#include "common/code/menus/layout.h"
#include "common/code/txt/texthandle.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/gfx_device_fixture.h"
#include "tests/support/in_a_game.h"
#include "tests/support/played_frame.h"

namespace {

// The game of the sample folder on the device, with the menu engine's layout handlers that the
// program's start enters (the overlays' layouts bind with them).
class PreGameInfoInAGame : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(in_a_game::OpenDevice(&config));
        in_a_game::InstallModels();
        LayoutHandlers_Register();
        TextPool_Init(4096, Main_GetGameHeap());
        ASSERT_NO_FATAL_FAILURE(in_a_game::WriteGameFolder(tmp, previousFolder, sizeof previousFolder));
        ASSERT_NO_FATAL_FAILURE(in_a_game::SetUpExhibition());
        if (Online()) OnlineGame_Begin();
        ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    }
    void TearDown() override
    {
        if (Game_IsLoaded()) Game_Unload();
        OnlineGame_Clear();
        TextPool_Shutdown();
        in_a_game::ReleaseGame();
        in_a_game::ReleaseModelsAndFolder(previousFolder);
        UnloadGameArchives();  // while the handlers that bound it are registered
        LayoutHandlers_Unregister();
        in_a_game::CloseDevice(config);
        ShellTest::TearDown();
    }
    virtual bool Online() const { return false; }
    static bool Drawn()
    {
        const OVERLAY_ELEMENT* e = Overlay_Find(1, PREGAMEINFO_LAYOUT);
        return e != nullptr && e->layout != nullptr && OverlayElem_IsVisible(e);
    }

    GfxDeviceConfig config;
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
};

class PreGameInfoInAnOnlineGame : public PreGameInfoInAGame {
protected:
    bool Online() const override { return true; }
};

TEST_F(PreGameInfoInAnOnlineGame, TheStartPutsThePanelUpTheFrameDrawsItAndTheUnloadTakesItDown)
{
    ASSERT_EQ(PreGameInfo_IsActive(), 1) << "the online game's start puts the pre-game information up";
    ASSERT_NE(Overlay_Find(0, PREGAMEINFO_LAYOUT), nullptr) << "as an element of its layout";
    MENU_CONTROLLER frames{};
    frames.frameTime = 1.0f / 60.0f;
    for (int32_t f = 0; f < 120 && !Drawn(); ++f) {
        Lib_Update();
        Game_MenuUpdate(&frames);
    }
    ASSERT_TRUE(Drawn()) << "the sample folder's layout starts and shows";
    const uint32_t shown = PlayedFrame_Primitives(Game_DrawOverlays);
    PreGameInfo_Hide();
    const uint32_t hidden = PlayedFrame_Primitives(Game_DrawOverlays);
    EXPECT_GT(shown, hidden) << "the panel's plate and fields are part of the game's frame";
    PreGameInfo_Show();
    EXPECT_EQ(PlayedFrame_Primitives(Game_DrawOverlays), shown) << "shown again";
    PreGameInfo_Refresh();
    EXPECT_EQ(PreGameInfo_IsActive(), 1) << "a refresh keeps it up";
    Game_Unload();
    EXPECT_EQ(PreGameInfo_IsActive(), 0) << "the unload takes it down";
}

// An offline game's start leaves it down.
TEST_F(PreGameInfoInAGame, AnExhibitionHasNoPreGameInformation)
{
    EXPECT_EQ(PreGameInfo_IsActive(), 0);
    EXPECT_EQ(Overlay_Find(0, PREGAMEINFO_LAYOUT), nullptr);
}

}  // namespace
