// The program's path: an exhibition game of the sample folder's archives (with the people writer's
// team and coach archives), loaded by the game loader and started by the game module on the
// software device. The module builds every family of arena people from the written models, the
// gameplay's hand-over poses them, the scene draw runs their passes into a frame that the device
// plays, and the unload gives every family block back to the game heap.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "basketball/code/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/mascot.h"
#include "basketball/code/mopboy.h"
#include "basketball/code/refereemodel.h"
#include "common/code/shell/settings.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "gfx/device.h"
#include "gfx/skeleton.h"
#include "gfx/texture.h"
#include "host/gfx/gfx.h"
#include "host/os/files.h"
#include "hpl/code/coach/coach.h"
#include "hpl/code/game/game.h"
#include "hpl/code/game/gamedraw.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/gfx_device_fixture.h"
#include "tests/support/in_a_game.h"
#include "tests/support/one_list_frame.h"
#include "tools/game/peoplewriter.h"

namespace {

int32_t FewFrames(float) { return 0; }

class PeopleInAGame : public ShellTest {
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        config = GfxDeviceConfig::Take();
        HeadlessGfx_Prepare();
        ASSERT_EQ(Gfx_Init(), 1);
        Texture_InitModule();
        in_a_game::InstallModels();
        ASSERT_NO_FATAL_FAILURE(in_a_game::WriteGameFolder(tmp, previousFolder, sizeof previousFolder));
        // The dressed roster's team and coach files carry the mascot, the team textures and the heads.
        for (const char* team : {"home101.iff", "away102.iff"})
            ASSERT_TRUE(Archive_SaveFile(tmp / team, PeopleWriter_TeamArchive(team)));
        for (const char* coach : {"coach011.iff", "coach012.iff", "coach021.iff", "coach022.iff"})
            ASSERT_TRUE(Archive_SaveFile(tmp / coach, PeopleWriter_CoachArchive(coach)));
        ASSERT_NO_FATAL_FAILURE(in_a_game::SetUpExhibition());
        sideline = Settings_GetValue(SIDELINE_SETTING);
        Settings_SetValue(SIDELINE_SETTING, 1);
    }
    void TearDown() override
    {
        Game_Unload();
        in_a_game::ReleaseGame();
        in_a_game::ReleaseModelsAndFolder(previousFolder);
        Settings_SetValue(SIDELINE_SETTING, sideline);
        Texture_ShutdownModule();
        Gfx_Shutdown();
        HeadlessGfx_Reset();
        config.Restore();
        ShellTest::TearDown();
    }
    void StartGame()
    {
        GameData_Prepare(nullptr);
        int32_t frames = 0;
        while (frames < 10000 && Loader_Update(GameLoader_GetItemTable()) != 1) {
            Lib_Update();
            Os_SleepMicroseconds(1000);
            ++frames;
        }
        ASSERT_LT(frames, 10000) << "the loader finishes";
        Game_Start(1, FewFrames);
        ASSERT_EQ(Game_IsLoaded(), 1);
    }
    static uint32_t CountWith(const char* name, intptr_t first) { return StandIn_CountOfWith(name, first); }

    GfxDeviceConfig config;
    int32_t sideline = 0;
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
};

TEST_F(PeopleInAGame, OneFrameDrawsEveryFamilyOnTheSoftwareDeviceAndTheUnloadFreesTheirBlocks)
{
    StandIn_ClearLog();
    ASSERT_NO_FATAL_FAILURE(StartGame());

    // The module built every family from the written models, in its order: coaches, referees,
    // cheerleaders, the mascot and the mop boys register their shadow casters in that order.
    std::vector<intptr_t> casters;
    for (uint32_t i = 0; i < StandIn_CallCount(); ++i)
        if (std::strcmp(StandIn_GetCall(i)->name, "FloorShadow_RegisterCaster") == 0) casters.push_back(StandIn_GetCall(i)->args[0]);
    const std::vector<intptr_t> order = {4, 4, 4, 4, 7, 7, 7, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 5, 0, 0};
    EXPECT_EQ(casters, order);
    for (int32_t n = 1; n <= REFEREE_COUNT; ++n) ASSERT_EQ(Referee_Get(n)->HasModel(), 1) << "referee " << n;
    ASSERT_EQ(Mopboy_GetCount(), 2);
    ASSERT_EQ(Mascot_IsPresent(), 1);
    ASSERT_EQ(Cheerleader_GetCount(), CHEERLEADER_GAME_COUNT);
    for (int32_t i = 0; i < COACH_COUNT; ++i) ASSERT_EQ(Coach_Get(i)->HasModel(), 1) << "coach " << i;

    // The sideline people stand where the gameplay shows them; one game frame poses everyone.
    for (COURT_ACTOR* list : {Actor_GetCheerleaderList(), Actor_GetMascotList(), Actor_GetMopBoyList()})
        for (COURT_ACTOR* a = list; a != nullptr; a = Actor_NextInKindList(a)) Actor_Show(a);
    Lib_Update();
    Game_MenuUpdate(nullptr);

    // One frame: the scene draw hands the poses over and runs passes 0 to 3 into the frame, which
    // the software device plays.
    GFX_DEVICE* device = Gfx_GetDevice();
    Gfx_WaitForPusher();
    const uint32_t primitives = HostGfx_GetPrimitiveCount(device->device);
    Gfx_BeginFrame();
    StandIn_ClearLog();
    Game_DrawScene();
    const FRAME_SLOT* recorded = Gfx_GetCommandLists();
    const bool wrote = recorded != nullptr && recorded->defaultList != nullptr &&
                       recorded->defaultList->write > recorded->defaultList->start;
    Gfx_EndFrame();
    // Every submitted frame played, not only the one the next frame would take.
    for (int32_t i = 0; i < device->slotCount; ++i) FrameSlot_Wait(&device->slots[i], 0);
    Gfx_WaitForPusher();
    EXPECT_EQ(CountWith("FloorShadow_AddInstance", REFEREE_SHADOW_KIND), 3u) << "three referees posed and drawn";
    EXPECT_EQ(CountWith("FloorShadow_AddInstance", MOPBOY_SHADOW_KIND), 2u) << "two mop boys";
    EXPECT_EQ(CountWith("FloorShadow_AddInstance", MASCOT_SHADOW_KIND), 1u) << "the mascot";
    // Ten cheerleaders are built; the gameplay's six cheerleader court actors pose six of them.
    int32_t courtCheerleaders = 0;
    for (COURT_ACTOR* a = Actor_GetCheerleaderList(); a != nullptr; a = Actor_NextInKindList(a)) ++courtCheerleaders;
    EXPECT_EQ(courtCheerleaders, 6);
    EXPECT_EQ(CountWith("FloorShadow_AddInstance", CHEERLEADER_SHADOW_KIND), static_cast<uint32_t>(courtCheerleaders))
        << "every cheerleader with a court actor";
    EXPECT_EQ(CountWith("FloorShadow_AddInstance", COACH_SHADOW_KIND), 4u) << "four coaches";
    uint32_t palettes = 0;
    for (int32_t i = 0; i < Cheerleader_GetCount(); ++i) palettes += Cheerleader_Get(i)->paletteDraws;
    EXPECT_GT(StandIn_CountOf("FloorShadow_DrawInstance") + palettes, 0u) << "people in view were drawn";
    EXPECT_TRUE(wrote) << "their draws went into the frame";
    EXPECT_GT(HostGfx_GetPrimitiveCount(device->device), primitives) << "the software device drew the frame's triangles";
    for (int32_t n = 1; n <= REFEREE_COUNT; ++n) EXPECT_EQ(Referee_Get(n)->worldMatrices, nullptr) << "pass 3 forgot the pose";

    // Each family's shutdown gives its one block back to the game heap, as the unload runs them.
    ZQHEAP2_THREADSAFE* heap = Main_GetGameHeap();
    for (void (*shutdown)() : {Mopboy_Shutdown, Mascot_Shutdown, Cheerleader_Shutdown, Referee_Shutdown, Coach_Shutdown}) {
        const uint32_t before = heap->GetAllocatedCount();
        shutdown();
        EXPECT_EQ(heap->GetAllocatedCount(), before - 1) << "one block a family";
    }
    Game_Unload();
    EXPECT_EQ(Referee_Get(1), nullptr);
    EXPECT_EQ(Mopboy_GetCount(), 0);
    EXPECT_EQ(Mascot_Get(), nullptr);
    EXPECT_EQ(Cheerleader_GetCount(), 0);
    EXPECT_EQ(Coach_Get(0), nullptr);
    EXPECT_EQ(HumanSkeleton_GetRefCount(), 0) << "every family gave the shared skeleton back";
}

}  // namespace
