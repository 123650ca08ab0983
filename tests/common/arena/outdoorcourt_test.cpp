// The outdoor court: the arena's "glow" records become lamp glows in name order, "sun" the sky
// light, "tree" nodes the swaying trees (40 and 15 at most); the pre-draw lays the sky and, in
// the rain, its tint; the post-draw puts the glows the camera sees.
#include "common/code/arena/outdoorcourt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/code/arena/effects.h"
#include "common/code/arena/weather.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"
#include "core/random.h"
#include "gfx/texture.h"
#include "gfx/textfield.h"
#include "gfx/view.h"
#include "tests/common/arena/arenafx_fixture.h"
#include "tests/support/engine_resources.h"
#include "tests/support/game_settings.h"
#include "tests/support/stadium_scenes.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/game/arenafxwriter.h"
#include "zqresource/context.h"

namespace {

class OutdoorCourtTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport_StartEngineResources();
        Rand_GlobalSeed(1);  // as the program's start seeds the shared generator
        Texture_RegisterResourceHandler(Resource_GetGlobal());
        // The view module starts before the camera view is made and is shut down last in TearDown,
        // after everything that draws through it.
        View_ModuleInit();
        GameSettingsTest_Reset();
        // Kind 4 counts as an outdoor court, and the first test relies on it when it expects the
        // light to be enabled.
        outdoor.kind = 4;
        GameSettings_GetRecord()->arena = &outdoor;
        ArenaFxTest_MakeView(&view, VECTOR4{0.0f, 500.0f, -3500.0f, 1.0f}, VECTOR4{0.0f, 500.0f, 0.0f, 1.0f});
        textures.Load(ArenaFxWriter_AddOutdoorTextures, ArenaFxWriter_AddWeatherTextures);
    }
    void TearDown() override
    {
        // The court goes first, while the textures it found are still loaded. The textures then go
        // while their resource handler is still registered.
        OutdoorCourt_Release();
        Effects_Shutdown();
        textures.Unload();
        Texture_UnregisterResourceHandler();
        GameSettingsTest_Reset();
        View_ModuleShutdown();
    }
    TEST_STADIUM stadium;
    ARENA_RECORD outdoor{};
    alignas(16) CAMERA_VIEW view;
    ARENAFX_TEXTURES textures{0x5A5A0F4Du};
};

// Copies the text into a string, so that comparing two names compares their characters and not the
// addresses of the fields.
std::u16string Name(const TEXT_FIELD* f) { return f->name; }

TEST_F(OutdoorCourtTest, TheArenasLampsSunAndTreesAreFoundInNameOrder)
{
    MODEL_INSTANCE* arena = stadium.Bind(StadiumWriter_ArenaScene());
    ASSERT_NE(arena, nullptr);
    OutdoorCourt_Init(arena);
    const OUTDOOR_COURT_STATE* s = OutdoorCourt_GetState();
    EXPECT_NE(s->sky, nullptr);
    EXPECT_NE(s->glowTexture, nullptr);
    EXPECT_EQ(s->lightEnabled, 1) << "an outdoor court";
    ASSERT_EQ(s->glowCount, ARENAFX_WRITER_GLOWS);
    // Each name must be strictly smaller than the next, so this rules out a record listed twice as
    // well as a wrong order.
    for (int32_t i = 1; i < s->glowCount; ++i) EXPECT_LT(Name(s->glows[i - 1].record), Name(s->glows[i].record));
    EXPECT_EQ(Name(s->glows[0].record), u"glow_lamp01");
    // A glow's size is the number in its text times 100, so "1" gives 100 and "2" gives 200.
    EXPECT_FLOAT_EQ(s->glows[0].size, 100.0f) << "text \"1\"";
    EXPECT_FLOAT_EQ(s->glows[3].size, 200.0f) << "text \"2\"";
    ASSERT_EQ(s->hasLight, 1);
    EXPECT_FLOAT_EQ(s->light.size, 2000.0f);
    ASSERT_EQ(s->treeCount, ARENAFX_WRITER_TREES);
    EXPECT_NE(s->trees[0].shadow, nullptr) << "shadow_tree1";
    EXPECT_EQ(s->trees[1].shadow, nullptr);
}

TEST_F(OutdoorCourtTest, ListsStopAtFortyGlowsAndFifteenTreesAndAZeroSizesAsAuthored)
{
    SCENE_DESC d;
    d.name = u"crowded";
    char name[32];
    // One record more than the list holds. The two-digit numbers make name order the same as
    // number order, glow00 to glow40, so the one left over is the last by name too.
    for (int32_t i = 0; i < OUTDOOR_GLOWS + 1; ++i) {
        SCENE_TEXT_FIELD_DESC f;
        std::snprintf(name, sizeof name, "glow%02d", i);
        // The names are plain ASCII, so widening each char to a 16-bit unit gives the same text.
        f.name = std::u16string(name, name + std::strlen(name));
        f.text = u"0";
        d.textFields.push_back(f);
    }
    SCENE_TEXT_FIELD_DESC moon;
    // A "moon" record fills the same sky light as "sun" does in the arena scene.
    moon.name = u"moon";
    moon.text = u"0";
    d.textFields.push_back(moon);
    for (int32_t i = 0; i < OUTDOOR_TREES + 1; ++i) {
        SCENE_NODE_DESC n;
        std::snprintf(name, sizeof name, "tree_%d", i);
        n.name = std::u16string(name, name + std::strlen(name));
        d.nodes.push_back(n);
    }
    MODEL_INSTANCE* scene = stadium.Bind(d);
    ASSERT_NE(scene, nullptr);
    OutdoorCourt_Init(scene);
    const OUTDOOR_COURT_STATE* s = OutdoorCourt_GetState();
    EXPECT_EQ(s->glowCount, OUTDOOR_GLOWS) << "the 41st is ignored";
    EXPECT_EQ(s->treeCount, OUTDOOR_TREES) << "the 16th is ignored";
    EXPECT_FLOAT_EQ(s->glows[0].size, 0.0f) << "a glow of text \"0\"";
    // The same text means different things by record: 0 leaves a lamp glow at size 0, while the
    // sky light falls back to 3000.
    EXPECT_FLOAT_EQ(s->light.size, 3000.0f) << "a sky light of text \"0\"";
}

TEST_F(OutdoorCourtTest, TheSkyDrawsWithItsTintOnlyInTheRainAndTheGlowsTheCameraSees)
{
    MODEL_INSTANCE* arena = stadium.Bind(StadiumWriter_ArenaScene());
    ASSERT_NE(arena, nullptr);
    // Effects take up the weather when they are initialised, so they are set up before the first
    // pre-draw and again after the weather changes below.
    Effects_Init();  // dry
    OutdoorCourt_Init(arena);
    const OUTDOOR_COURT_STATE* s = OutdoorCourt_GetState();
    OutdoorCourt_PreDraw(0);
    EXPECT_EQ(s->skyDrawn, 1);
    EXPECT_EQ(s->tintDrawn, 0) << "no fog, no tint";
    EXPECT_EQ(s->lightDrawn, 1);
    OutdoorCourt_PostDraw();
    EXPECT_GT(s->glowsDrawn, 0);
    // The camera need not see every lamp, so only the bounds are checked: at least one glow and no
    // more than the scene has.
    EXPECT_LE(s->glowsDrawn, ARENAFX_WRITER_GLOWS);
    OutdoorCourt_PostDraw();
    EXPECT_EQ(s->glowsDrawn, 0) << "each glow once a frame: the pre-draw starts them over";
    GameSettings_GetRecord()->weather = 1;
    // Setting the record's weather is not enough by itself. This call brings in the rain's fog,
    // and the next pre-draw lays the tint because of it.
    Effects_Init();
    OutdoorCourt_PreDraw(0);
    EXPECT_EQ(s->tintDrawn, 1) << "the rain's fog tints the sky";
}

}  // namespace
