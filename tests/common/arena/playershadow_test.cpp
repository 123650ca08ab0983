// Player ground shadows: the flat model by the arena's kind, the projected shadows' direction from
// the outdoor scene's marker in the special-event games, and the draw module's lists emptied in
// every game.
#include "common/code/arena/playershadow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/gamemodes.h"
#include "common/code/standins/standin.h"
#include "gfx/model.h"
#include "gfx/skeleton.h"
#include "tests/support/engine_resources.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/game/arenawriter.h"
#include "zqresource/context.h"

namespace {

class PlayerShadows : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport_StartEngineResources();
        Model_Init();
        Model_InstallMaterialHooks();
        Model_RegisterHandlers(Resource_GetGlobal());
        StandInGameSettings_Reset();
        arena.kind = 1;
        GameSettings_GetRecord()->arena = &arena;
        GameSettings_GetRecord()->gameType = 1;
    }
    void TearDown() override
    {
        for (NAME_HASH p : loaded) Resource_UnloadRootContext(Resource_GetGlobal(), p);
        Model_UnregisterHandlers();
        Model_Shutdown();
        StandInGameSettings_Reset();
        StandIn_Reset();
    }
    void Load(NAME_HASH package, void (*add)(ARCHIVE_WRITER*, uint32_t, const float*), const float* marker = nullptr)
    {
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        add(&w, dram, marker);
        const std::string path = tmp / ("shadows" + std::to_string(loaded.size()) + ".iff");
        ASSERT_TRUE(Archive_SaveFile(path, w.WriteStatic()));
        const std::u16string wide(path.begin(), path.end());
        ZQSTATICCONTEXT* c = &contexts[loaded.size()];
        ASSERT_EQ(Resource_LoadContext(Resource_GetGlobal(), c, package, wide.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1), 1);
        loaded.push_back(package);
    }
    static void Models(ARCHIVE_WRITER* w, uint32_t dram, const float*) { ArenaWriter_AddPlayerShadows(w, dram); }
    static void Outdoor(ARCHIVE_WRITER* w, uint32_t dram, const float* m)
    {
        ArenaWriter_AddOutdoorShadowScene(w, dram, m != nullptr, m != nullptr ? m[0] : 0.0f, m != nullptr ? m[1] : 0.0f,
                                          m != nullptr ? m[2] : 0.0f);
    }
    TEMP_FOLDER tmp;
    ZQSTATICCONTEXT contexts[2];
    std::vector<NAME_HASH> loaded;
    ARENA_RECORD arena{};
};

TEST_F(PlayerShadows, TheModelIsTheIndoorOneUnlessTheArenaIsAStreetCourt)
{
    EXPECT_EQ(Shadow_GetPlayerShadowModel(0), nullptr) << "not loaded";
    ASSERT_NO_FATAL_FAILURE(Load(0x5A5A0105u, Models));
    struct CASE {
        int32_t kind, index;
        const char* model;  // null: none
    };
    const CASE cases[] = {
        {1, 0, SHADOW_INDOOR_MODEL},  {1, 3, SHADOW_INDOOR_MODEL},  {2, 1, SHADOW_INDOOR_MODEL}, {6, 0, SHADOW_INDOOR_MODEL},
        {3, 0, SHADOW_OUTDOOR_MODEL}, {4, 2, SHADOW_OUTDOOR_MODEL}, {5, 3, SHADOW_OUTDOOR_MODEL}, {1, 4, nullptr},
        {4, -1, nullptr},
    };
    for (const CASE& c : cases) {
        arena.kind = c.kind;
        MODEL_INSTANCE* m = Shadow_GetPlayerShadowModel(c.index);
        if (c.model == nullptr) {
            EXPECT_EQ(m, nullptr) << "kind " << c.kind << " index " << c.index;
            continue;
        }
        const MODEL_INSTANCE* expected = static_cast<MODEL_INSTANCE*>(Resource_Query(
            Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Narrow(c.model), RESOURCE_TYPE_SCNE, nullptr, 0}));
        ASSERT_NE(expected, nullptr) << c.model;
        EXPECT_EQ(m, expected) << "kind " << c.kind << " index " << c.index;
    }
}

TEST_F(PlayerShadows, TheSpecialEventsCastAlongTheMarkerAndEveryGameEmptiesTheLists)
{
    const float marker[3] = {3.0f, 4.0f, 0.0f};
    struct CASE {
        const char* what;
        int32_t type, sub;
        int32_t outdoorScene;  // 0 none, 1 without its marker, 2 with it
        VECTOR4 direction;
        int32_t projected;
    };
    const CASE cases[] = {
        {"an indoor exhibition", 1, 0, 2, {0, 1, 0, 0}, 0},
        {"a street game without the outdoor scene", 8, 0, 0, {0, 1, 0, 0}, 1},
        {"a street game without the marker", 8, 0, 1, {0, 1, 0, 0}, 1},
        {"the dunk contest with the marker", 7, 4, 2, {0.6f, 0.8f, 0, 0}, 1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        for (NAME_HASH p : loaded) Resource_UnloadRootContext(Resource_GetGlobal(), p);
        loaded.clear();
        if (c.outdoorScene != 0) {
            ASSERT_NO_FATAL_FAILURE(Load(SHADOW_OUTDOOR_PACKAGE, Outdoor, c.outdoorScene == 2 ? marker : nullptr));
        }
        GameSettings_GetRecord()->gameType = c.type;
        GameSettings_GetRecord()->subType = c.sub;
        StandIn_ClearLog();
        Shadow_Init();
        const VECTOR4& d = Shadow_GetState()->direction;
        EXPECT_NEAR(d.x, c.direction.x, 1e-6f);
        EXPECT_NEAR(d.y, c.direction.y, 1e-6f);
        EXPECT_NEAR(d.z, c.direction.z, 1e-6f);
        EXPECT_EQ(d.w, 0.0f);
        ASSERT_EQ(StandIn_CountOf("ShadowRenderer_Start"), 1u) << "the renderer starts in every game";
        EXPECT_EQ(StandIn_GetCall(static_cast<uint32_t>(StandIn_IndexOf("ShadowRenderer_Start")))->args[0], StandIn_FloatWord(0.5f));
        Shadow_Game_DrawModule();
        EXPECT_EQ(StandIn_CountOf("ShadowRenderer_DrawProjected"), static_cast<uint32_t>(c.projected));
        EXPECT_EQ(StandIn_CountOf("ShadowRenderer_ClearLists"), 1u) << "emptied in every game";
        if (c.projected) {
            EXPECT_EQ(StandIn_GetCall(static_cast<uint32_t>(StandIn_IndexOf("ShadowRenderer_DrawProjected")))->args[1],
                      StandIn_FloatWord(c.direction.y));
        }
    }
}

}  // namespace
