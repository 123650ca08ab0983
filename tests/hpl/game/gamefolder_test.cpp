// The game folder's archives under the game loader: an exhibition game prepared in a folder the
// writer filled loads its stadium, crowd, overlay set and data-set items, and the stadium's score
// cube and fly-through models are found where the game looks for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/standins/gamemodes.h"
#include "core/hash.h"
#include "host/os/files.h"
#include "host/os/os.h"
#include "hpl/code/game/flythrough.h"
#include "hpl/code/game/gamedata.h"
#include "hpl/code/game/scorecube.h"
#include "hpl/code/loader/loader.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/game/gamefolderwriter.h"
#include "tools/roster/rosterwriter.h"
#include "gfx/model.h"
#include "gfx/skeleton.h"
#include "zqresource/resource.h"

namespace {

class GameFolderTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The program's model module: scenes bind as they load.
        Model_Init();
        Model_InstallMaterialHooks();
        Model_InstallSubsystemHooks();
        Model_RegisterHandlers(Resource_GetGlobal());
        Os_GetCurrentFolder(previousFolder, sizeof previousFolder);
        for (const GAMEFOLDER_FILE& f : GameFolder_GameArchives(0))
            ASSERT_TRUE(Archive_SaveFile(tmp / f.name, f.bytes)) << f.name;
        ASSERT_TRUE(Os_SetCurrentFolder(tmp.Path().c_str()));
        StandInGameSettings_Reset();
        InputSync_Init();
        Roster_Init();
        std::vector<uint8_t> block = RosterWriter_WriteSnapshot(HEADLESS_GAME::WriteRoster(13));
        ASSERT_TRUE(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1));
        GameSettings_SetHomeTeam(Roster_GetTeam(0));
        GameSettings_SetAwayTeam(Roster_GetTeam(1));
        GameSettings_GetRecord()->playersPerSide = 5;
        GameSettings_GetRecord()->arena = Roster_GetRecord60(0);
        GameLoader_Build();
    }
    void TearDown() override
    {
        GameData_Release();
        for (int32_t i = 0; i < 1000 && Loader_Update(GameLoader_GetItemTable()) != 0; ++i) Lib_Update();
        GameLoader_ReleaseItems();
        Loading_WaitIdle(Loading_GetManager());
        Model_UnregisterHandlers();
        Model_SetSubsystemHooks(nullptr);
        Model_Shutdown();
        Roster_Shutdown();
        InputSync_Shutdown();
        StandInGameSettings_Reset();
        Os_SetCurrentFolder(previousFolder);
        ShellTest::TearDown();
    }
    int32_t Loaded(const char* context)
    {
        LOADER::ITEM* item = Loader_FindItem(GameLoader_GetItemTable(), Hash_Narrow(context));
        return item != nullptr && item->GetLoadState() == LOADER_ITEM_LOADED ? 1 : 0;
    }
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
};

TEST_F(GameFolderTest, AnExhibitionGameLoadsTheWrittenArchivesAndFindsTheArenaModels)
{
    GameData_Prepare(nullptr);
    int32_t frames = 0;
    // The archives load on the engine's worker: frames go on (a millisecond apart) until it is done.
    while (frames < 10000 && Loader_Update(GameLoader_GetItemTable()) != 1) {
        Lib_Update();
        Os_SleepMicroseconds(1000);
        ++frames;
    }
    ASSERT_LT(frames, 10000) << "the loader finishes";
    for (const char* context : {"STADIUM", "crowd", "OVERLAYS_SET", "GAMEDATASET", "GAMEDATA", "OVERLAYS_WIPES", "OVERLAYCACHE"})
        EXPECT_EQ(Loaded(context), 1) << context;
    void* cube = Resource_Query(Resource_GetGlobal(), 0,
                                RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Narrow(GAMEFOLDER_CUBE_MODEL), RESOURCE_TYPE_SCNE, nullptr, 0});
    ASSERT_NE(cube, nullptr) << "the score cube model in the stadium";
    ScoreCube_Bind(static_cast<MODEL_INSTANCE*>(cube));
    EXPECT_EQ(ScoreCube_Get()->bound, 1);
    ScoreCube_Unbind();
    FlyThrough_Start();
    ASSERT_NE(FlyThrough_Get()->model, nullptr) << "the arena's fly-through model";
    EXPECT_EQ(FlyThrough_Get()->lastPath, 2);
    EXPECT_FLOAT_EQ(FlyThrough_Get()->duration, 12.0f);
    FlyThrough_Forget();
}

}  // namespace
