// Player ground shadows: the flat model by the arena's kind, the projected shadows' direction from
// the outdoor scene's marker in the special-event games, the frame's queue and the patches drawn
// under the casters.
#include "common/code/arena/playershadow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "tests/support/engine_resources.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/game/arenawriter.h"
#include "zqresource/context.h"

namespace {

// The matrix starts at zero and gets ones on the diagonal, so it stands at the origin. Translation
// lives in row 3, which is where the patch test writes a root's position.
MATRIX4 Unit()
{
    MATRIX4 m{};
    for (int32_t i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
    return m;
}

class PlayerShadows : public ::testing::Test {
protected:
    // The engine resources come up before the model handlers are registered with them. The
    // settings record keeps a pointer to the fixture's arena, so a test changes the arena's kind
    // just by writing arena.kind. The starting point is an indoor arena in game type 1.
    void SetUp() override
    {
        TestSupport_StartEngineResources();
        Model_Init();
        Model_InstallMaterialHooks();
        Model_RegisterHandlers(Resource_GetGlobal());
        GameSettingsTest_BlankGame();
        arena.kind = 1;
        GameSettings_GetRecord()->arena = &arena;
        GameSettings_GetRecord()->gameType = 1;
    }
    // The loaded packages go while the model handlers are still registered, then the handlers and
    // the model module follow, in the reverse order of SetUp.
    void TearDown() override
    {
        for (NAME_HASH p : loaded) Resource_UnloadRootContext(Resource_GetGlobal(), p);
        Model_UnregisterHandlers();
        Model_Shutdown();
        GameSettingsTest_BlankGame();
        StandIn_Reset();
    }
    // Writes a small archive with one block, saves it in the temporary folder and loads it as a
    // root context. An ASSERT in here returns from this helper alone, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Load(NAME_HASH package, void (*add)(ARCHIVE_WRITER*, uint32_t, const float*), const float* marker = nullptr)
    {
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        add(&w, dram, marker);
        const std::string path = tmp / ("shadows" + std::to_string(loaded.size()) + ".iff");
        ASSERT_TRUE(Archive_SaveFile(path, w.WriteStatic()));
        const std::u16string wide(path.begin(), path.end());
        // The slot is the number of packages now loaded, so at most two can be loaded at once. The
        // package is added to the list after a successful load, which keeps TearDown from
        // unloading one that failed.
        ZQSTATICCONTEXT* c = &contexts[loaded.size()];
        ASSERT_EQ(Resource_LoadContext(Resource_GetGlobal(), c, package, wide.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1), 1);
        loaded.push_back(package);
    }
    static void Models(ARCHIVE_WRITER* w, uint32_t dram, const float*) { ArenaWriter_AddPlayerShadows(w, dram); }
    // A null marker builds the outdoor scene without its marker node; the zeros passed along are
    // then just fillers.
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
    // Kinds 1, 2 and 6 use the indoor model and kinds 3, 4 and 5 the outdoor one. The index does
    // not change the model, but it must be 0 to 3: both 4 and -1 give null.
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
        // The expected model is fetched straight from the resources by the hash of its name, so
        // the comparison below is one of identity: the same loaded instance, not an equal copy.
        const MODEL_INSTANCE* expected = static_cast<MODEL_INSTANCE*>(Resource_Query(
            Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Narrow(c.model), RESOURCE_TYPE_SCNE, nullptr, 0}));
        ASSERT_NE(expected, nullptr) << c.model;
        EXPECT_EQ(m, expected) << "kind " << c.kind << " index " << c.index;
    }
}

TEST_F(PlayerShadows, TheSpecialEventsCastAlongTheMarkerAndEveryGameEmptiesTheLists)
{
    // The marker is 5 long, so the direction taken from it has to be normalised: 3 / 5 = 0.6 and 4
    // / 5 = 0.8, as the last case expects.
    const float marker[3] = {3.0f, 4.0f, 0.0f};
    struct CASE {
        const char* what;
        int32_t type, sub;
        int32_t outdoorScene;  // 0 none, 1 without its marker, 2 with it
        VECTOR4 direction;
        int32_t projected;
    };
    // The first case has the marker loaded and must still ignore it, because an exhibition does
    // not project. The street games without a marker do project, along the straight up default of
    // 0, 1, 0.
    const CASE cases[] = {
        {"an indoor exhibition", 1, 0, 2, {0, 1, 0, 0}, 0},
        {"a street game without the outdoor scene", 8, 0, 0, {0, 1, 0, 0}, 1},
        {"a street game without the marker", 8, 0, 1, {0, 1, 0, 0}, 1},
        {"the dunk contest with the marker", 7, 4, 2, {0.6f, 0.8f, 0, 0}, 1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // The last case's scene is unloaded first so its marker cannot leak into this one.
        // Clearing the list also makes the next Load start again at context slot 0.
        for (NAME_HASH p : loaded) Resource_UnloadRootContext(Resource_GetGlobal(), p);
        loaded.clear();
        if (c.outdoorScene != 0) {
            ASSERT_NO_FATAL_FAILURE(Load(SHADOW_OUTDOOR_PACKAGE, Outdoor, c.outdoorScene == 2 ? marker : nullptr));
        }
        GameSettings_GetRecord()->gameType = c.type;
        GameSettings_GetRecord()->subType = c.sub;
        // The init comes after the scene and the game type are in place, since the direction and
        // the projected flag checked below follow from both.
        Shadow_Init();
        const VECTOR4& d = Shadow_GetState()->direction;
        EXPECT_NEAR(d.x, c.direction.x, 1e-6f);
        EXPECT_NEAR(d.y, c.direction.y, 1e-6f);
        EXPECT_NEAR(d.z, c.direction.z, 1e-6f);
        EXPECT_EQ(d.w, 0.0f);
        EXPECT_EQ(Shadow_GetState()->projected, c.projected);
        EXPECT_EQ(Shadow_GetState()->strength, 0.5f);
        EXPECT_EQ(Shadow_GetState()->enabled, 1) << "queueing starts with every game";
        const MATRIX4 root = Unit();
        EXPECT_EQ(ShadowQueue_Add(this, &root), 1);
        Shadow_Game_DrawModule();
        EXPECT_EQ(Shadow_GetState()->count, 0) << "the shadow stage empties the queue in every game";
    }
}

// The queue holds a frame's 80 shadows; it takes nothing before a game starts or after it ends.
TEST_F(PlayerShadows, TheQueueHoldsEightyAFrameAndOnlyWhileAGameRuns)
{
    // The shadow state is global and outlives a test, so the shutdown first puts it in the known
    // state of no game running.
    const MATRIX4 root = Unit();
    Shadow_Shutdown();
    EXPECT_EQ(PlayerShadow_Add(nullptr, &root), 0) << "no game: nothing queued";
    Shadow_Init();
    // This refusal happens while a game runs, yet dropped is 1 at the end: an add without matrices
    // is not counted as dropped, an add to a full queue is.
    EXPECT_EQ(ShadowQueue_Add(this, nullptr), 0) << "no matrices";
    for (int32_t i = 0; i < SHADOW_QUEUE_MAX; ++i) ASSERT_EQ(PlayerShadow_Add(nullptr, &root), 1) << i;
    EXPECT_EQ(PlayerShadow_Add(nullptr, &root), 0) << "the 81st is dropped";
    EXPECT_EQ(Shadow_GetState()->count, SHADOW_QUEUE_MAX);
    EXPECT_EQ(Shadow_GetState()->dropped, 1);
    Shadow_Shutdown();
    EXPECT_EQ(Shadow_GetState()->count, 0);
    EXPECT_EQ(ShadowQueue_Add(this, &root), 0) << "after the game: nothing queued";
}

// Each queued caster's patch lies on the floor under his root, sized by his entry; in the special
// events it is thrown along the marker's direction from the root's height.
TEST_F(PlayerShadows, ThePatchLiesOnTheFloorUnderTheCasterOrAlongTheLight)
{
    const float marker[3] = {3.0f, 4.0f, 0.0f};
    ASSERT_NO_FATAL_FAILURE(Load(SHADOW_OUTDOOR_PACKAGE, Outdoor, marker));
    struct CASE {
        const char* what;
        int32_t type;
        float size, height, x, z, radius;
        int32_t valid;
    };
    const float nan = std::nanf("");
    // In the street case the light falls from height 100 along 0.6, 0.8: it travels 100 / 0.8 =
    // 125 and shifts x by 125 * 0.6 = 75, so 250 becomes 175. A root at height 0 has no shift. The
    // indoor cases keep x although the marker is loaded.
    const CASE cases[] = {
        {"an indoor game: straight down", 1, 1.0f, 100.0f, 250.0f, -120.0f, SHADOW_RADIUS, 1},
        {"a ball's smaller patch", 1, SHADOW_BALL_SIZE, 100.0f, 250.0f, -120.0f, SHADOW_RADIUS * SHADOW_BALL_SIZE, 1},
        {"a street game: along the marker", 8, 1.0f, 100.0f, 250.0f - 100.0f * 0.6f / 0.8f, -120.0f, SHADOW_RADIUS, 1},
        {"a street game, a root on the floor", 8, 1.0f, 0.0f, 250.0f, -120.0f, SHADOW_RADIUS, 1},
        {"a root that is not a number", 1, 1.0f, nan, 0.0f, 0.0f, 0.0f, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        GameSettings_GetRecord()->gameType = c.type;
        Shadow_Init();
        // The entry is built by hand and given straight to Shadow_PatchFor, so the geometry is
        // tested without the queue.
        SHADOW_QUEUE_ENTRY e{this, Unit(), c.size};
        e.root.m[3][0] = 250.0f;
        e.root.m[3][1] = c.height;
        e.root.m[3][2] = -120.0f;
        const SHADOW_PATCH p = Shadow_PatchFor(&e);
        EXPECT_EQ(p.valid, c.valid);
        // An invalid patch has no position worth comparing; the zeros in that table row are
        // fillers.
        if (!c.valid) continue;
        EXPECT_NEAR(p.x, c.x, 1e-3f);
        EXPECT_NEAR(p.z, c.z, 1e-3f);
        EXPECT_FLOAT_EQ(p.radius, c.radius);
    }
    // Without a frame to draw into nothing is drawn, and the queue is emptied all the same.
    const MATRIX4 root = Unit();
    ASSERT_EQ(ShadowQueue_Add(this, &root), 1);
    EXPECT_EQ(Shadow_DrawGroundShadows(), 0);
    EXPECT_EQ(Shadow_GetState()->count, 0) << "the draw empties the queue";
    Shadow_Shutdown();
}

}  // namespace
