// The arena's texture-animation effects and the jumbotron, over the writer's stadium archive: the
// "tfx_" scenes become effects that drive the arena's own nodes while they play, with a delay, a
// count of passes, their start cue and their replay record; the jumbotron flips its frames at
// 30 a second.
#include "common/code/arena/texanim.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/code/arena/stadium.h"
#include "common/code/audio/audioevent.h"
#include "common/code/content/cue.h"
#include "common/code/standins/standin.h"
#include "gfx/animchannel.h"
#include "gfx/devobj.h"
#include "gfx/material.h"
#include "gfx/device.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/texture.h"
#include "tests/support/cue_probe.h"
#include "tests/support/engine_resources.h"
#include "tests/support/macro_bank.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/game/arenafxwriter.h"
#include "tools/game/stadiumwriter.h"
#include "zqresource/context.h"

namespace {

class TexAnimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport_StartEngineResources();
        DEVICE_OBJECT_PUSHER none{};
        DeviceObject_SetPusher(&none);
        Model_Init();
        Model_InstallSubsystemHooks();
        Model_RegisterHandlers(Resource_GetGlobal());
        Texture_RegisterResourceHandler(Resource_GetGlobal());
        AudioEvent_Init();
        Cue_Init();
    }
    void TearDown() override
    {
        Stadium_Unload();
        if (loaded) Resource_UnloadRootContext(Resource_GetGlobal(), STADIUM_PACKAGE);
        Texture_UnregisterResourceHandler();
        Model_UnregisterHandlers();
        Model_SetSubsystemHooks(nullptr);
        Model_Shutdown();
        AudioEvent_StopAll();
        Cue_Init();
        StandIn_Reset();
    }
    // The stadium archive with the arena scene, the effect and the jumbotron frames (or without the
    // effects), loaded under the stadium's package, and the stadium loaded from its arena.
    void Load(bool effects)
    {
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
        std::vector<uint8_t> main, graphics;
        Scene_Write(StadiumWriter_ArenaScene(), &main, &graphics);
        w.SetData(w.AddResource(STADIUM_ARENA_SCENE, STADIUM_SCENE_TYPE), dram, main);
        if (effects) ArenaFxWriter_AddEffects(&w, dram);
        ASSERT_TRUE(Archive_SaveFile(tmp / "stadium.iff", w.WriteStatic()));
        const std::string path = tmp / "stadium.iff";
        const std::u16string wide(path.begin(), path.end());
        loaded = Resource_LoadContext(Resource_GetGlobal(), &context, STADIUM_PACKAGE, wide.c_str(), 0, nullptr, nullptr,
                                      nullptr, 0, u"t", 1);
        ASSERT_EQ(loaded, 1);
        STADIUM_SCENES scenes{};
        scenes.arena = static_cast<MODEL_INSTANCE*>(Resource_Query(
            Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, STADIUM_PACKAGE, STADIUM_ARENA_SCENE, STADIUM_SCENE_TYPE, nullptr, 0}));
        ASSERT_NE(scenes.arena, nullptr);
        Stadium_LoadScenes(&scenes);
        flame = Scene_FindNodeByHash(scenes.arena, Hash_Wide(ARENAFX_WRITER_FLAME_NODE));
        ASSERT_NE(flame, nullptr);
    }
    // The flame node's size: its matrix's first row.
    float FlameScale() const { return flame->local.m[0][0]; }
    const TEXANIM_EFFECT& Effect() const { return TexAnim_GetSet()->effects[0]; }

    TEMP_FOLDER tmp;
    ZQSTATICCONTEXT context;
    int32_t loaded = 0;
    SCENE_NODE* flame = nullptr;
};

TEST_F(TexAnimTest, TheStadiumTakesEveryTfxSceneAsAnEffectOverItsArena)
{
    ASSERT_NO_FATAL_FAILURE(Load(true));
    const TEXANIM_SET* set = TexAnim_GetSet();
    ASSERT_EQ(set->count, 1);
    EXPECT_EQ(set->arena, Stadium_GetState()->arena);
    const TEXANIM_EFFECT& e = Effect();
    EXPECT_EQ(std::u16string(e.animation->name), ARENAFX_WRITER_FLAME_EFFECT);
    EXPECT_EQ(e.playing, 0);
    EXPECT_FLOAT_EQ(e.speed, 1.0f);
    EXPECT_NE(e.animation->channels[0].target, nullptr) << "the effect drives the arena's flame node";
    EXPECT_EQ(TexAnim_GetRecordSize(), 16u);
    EXPECT_EQ(Stadium_GetReplayRecordSize(), 12u + 16u + 44u);
    Stadium_Update(0.1f);
    EXPECT_NEAR(FlameScale(), ARENAFX_WRITER_FLAME_REST_SCALE, 1e-4f) << "at rest while not playing";
    Stadium_Unload();
    EXPECT_EQ(TexAnim_GetSet()->count, 0);
    EXPECT_EQ(TexAnim_GetSet()->effects, nullptr);
}

TEST_F(TexAnimTest, PlaysWaitTheirDelayFireTheirCueAndStopAfterTheirPasses)
{
    ASSERT_NO_FATAL_FAILURE(Load(true));
    LOADED_MACRO_BANK bank({SilentMacro(u"Dunk: Fire-Explode", 2, 60.0f)});
    ASSERT_TRUE(bank.ok);
    const TEXANIM_EFFECT& e = Effect();
    TexAnim_Play(u"tfx_flameblastburst", 2, 0.5f, 1.0f);
    EXPECT_EQ(TexAnim_IsPlaying(u"tfx_flameblastburst"), 1) << "two passes left";
    // Delay 0.5 s at 0.125 s a step: three frames wait, the fourth (the delay run out) advances
    // and fires the cue.
    for (int32_t i = 0; i < 3; ++i) {
        TexAnim_Update(0.125f);
        EXPECT_FLOAT_EQ(e.time, 0.0f) << "frame " << i << " waits";
        EXPECT_EQ(CuesPlaying(u"Dunk: Fire-Explode"), 0);
    }
    TexAnim_Update(0.125f);
    EXPECT_FLOAT_EQ(e.time, 0.125f);
    EXPECT_EQ(CuesPlaying(u"Dunk: Fire-Explode"), 1) << "the start cue on the first advancing frame";
    EXPECT_EQ(e.shown, 1);
    EXPECT_GT(FlameScale(), 0.2f) << "the effect blew the arena's flame up";
    // Through the first wrap and on to the second: then it stops.
    int32_t frames = 0;
    while (e.playing && frames < 100) {
        TexAnim_Update(0.125f);
        ++frames;
    }
    EXPECT_EQ(e.playing, 0);
    EXPECT_EQ(frames, 16) << "two passes of a second";
    EXPECT_EQ(CuesPlaying(u"Dunk: Fire-Explode"), 1) << "a wrap starts no cue";
    EXPECT_EQ(TexAnim_IsPlaying(u"tfx_flameblastburst"), 0);
    TexAnim_Update(0.1f);
    EXPECT_NEAR(FlameScale(), ARENAFX_WRITER_FLAME_REST_SCALE, 1e-4f) << "back at rest once stopped";

    // An endless play never stops by itself and is not "playing" in the counted sense; a stop ends it.
    TexAnim_PlayLooping(u"tfx_flameblastburst", 0.0f, 2.0f);
    for (int32_t i = 0; i < 50; ++i) TexAnim_Update(0.1f);
    EXPECT_EQ(e.playing, 1);
    EXPECT_EQ(TexAnim_IsPlaying(u"tfx_flameblastburst"), 0);
    TexAnim_Stop(u"tfx_flameblastburst");
    EXPECT_EQ(e.playing, 0);
    // Names no effect has do nothing.
    TexAnim_Play(u"tfx_nothing", 1, 0.0f, 1.0f);
    TexAnim_PlayLooping(u"tfx_nothing", 0.0f, 1.0f);
    TexAnim_Stop(u"tfx_nothing");
    EXPECT_EQ(TexAnim_IsPlaying(u"tfx_nothing"), 0);
    EXPECT_EQ(TexAnim_IsPlaying(nullptr), 0);
}

// A run that draws no pictures plays the effects on their times (their cues fire, their passes
// end as ever) and evaluates no arena node; drawn again, the arena shows the effect at its time.
TEST_F(TexAnimTest, WithoutPicturesThePlaysRunOnAndTheArenaIsNotEvaluated)
{
    ASSERT_NO_FATAL_FAILURE(Load(true));
    LOADED_MACRO_BANK bank({SilentMacro(u"Dunk: Fire-Explode", 2, 60.0f)});
    ASSERT_TRUE(bank.ok);
    const TEXANIM_EFFECT& e = Effect();
    TexAnim_Update(0.1f);
    const float rest = FlameScale();
    TexAnim_Play(u"tfx_flameblastburst", 2, 0.0f, 1.0f);
    Gfx_SetPicturesDrawn(0);
    TexAnim_Update(0.125f);
    TexAnim_Update(0.125f);
    const float unshown = FlameScale();
    const float time = e.time;
    const int32_t cues = CuesPlaying(u"Dunk: Fire-Explode");
    Gfx_SetPicturesDrawn(1);
    EXPECT_EQ(unshown, rest) << "the arena is not evaluated without pictures";
    EXPECT_FLOAT_EQ(time, 0.25f) << "the play runs on its time";
    EXPECT_EQ(cues, 1) << "and fires its start cue";
    TexAnim_Update(0.0f);
    EXPECT_GT(FlameScale(), 0.2f) << "drawn again, the arena shows the effect";
}

TEST_F(TexAnimTest, TheReplayRecordCarriesEachPlayAndBlendsBackAcrossAWrap)
{
    ASSERT_NO_FATAL_FAILURE(Load(true));
    TexAnim_Play(u"tfx_flameblastburst", 3, 0.0f, 1.0f);
    TexAnim_Update(0.25f);
    std::vector<uint8_t> first(TexAnim_GetRecordSize()), second(TexAnim_GetRecordSize());
    TexAnim_WriteRecord(first.data());
    float accumulated;
    std::memcpy(&accumulated, first.data(), 4);
    EXPECT_FLOAT_EQ(accumulated, 0.25f);
    EXPECT_FLOAT_EQ(TexAnim_GetSet()->accumulated, 0.0f) << "reset by the record";
    TEXANIM_RECORD_ENTRY entry;
    std::memcpy(&entry, first.data() + 4, sizeof entry);
    EXPECT_EQ(entry.playing, 1);
    EXPECT_FLOAT_EQ(entry.time, 0.25f);
    EXPECT_FLOAT_EQ(entry.speed, 1.0f);
    for (int32_t i = 0; i < 8; ++i) TexAnim_Update(0.1f);  // to 1.05: wrapped to 0.05
    TexAnim_WriteRecord(second.data());
    const TEXANIM_EFFECT& e = Effect();
    struct CASE {
        float blend, shown;
    };
    for (const CASE& c : {CASE{0.0f, 0.25f}, CASE{0.5f, 0.65f}, CASE{1.0f, 0.05f}}) {
        TexAnim_ApplyRecords(first.data(), second.data(), c.blend);
        EXPECT_EQ(e.shown, 1);
        EXPECT_NEAR(e.shownTime, c.shown, 1e-4f) << "blend " << c.blend;
    }
    // Neither record playing: not shown.
    std::vector<uint8_t> idle(first.size(), 0);
    TexAnim_ApplyRecords(idle.data(), idle.data(), 0.5f);
    EXPECT_EQ(e.shown, 0);
    // Only the later one plays (it started between them): shown once its position is in range.
    std::vector<uint8_t> started = second;
    const float a = 0.2f;
    std::memcpy(started.data(), &a, 4);
    const TEXANIM_RECORD_ENTRY fresh{1, 0.1f, 1.0f};
    std::memcpy(started.data() + 4, &fresh, sizeof fresh);
    TexAnim_ApplyRecords(idle.data(), started.data(), 0.0f);
    EXPECT_EQ(e.shown, 0) << "0.1 - 0.2 lies before the start";
    TexAnim_ApplyRecords(idle.data(), started.data(), 1.0f);
    EXPECT_EQ(e.shown, 1);
}

TEST_F(TexAnimTest, WithoutEffectsTheRecordIsOnlyItsTime)
{
    ASSERT_NO_FATAL_FAILURE(Load(false));
    EXPECT_EQ(TexAnim_GetSet()->count, 0);
    EXPECT_EQ(TexAnim_GetRecordSize(), 4u);
    TexAnim_Play(u"tfx_flameblastburst", 1, 0.0f, 1.0f);
    TexAnim_Update(0.1f);
    EXPECT_EQ(TexAnim_IsPlaying(u"tfx_flameblastburst"), 0);
}

TEST_F(TexAnimTest, TheJumbotronFlipsAtThirtyFramesASecondOnBothScreens)
{
    ASSERT_NO_FATAL_FAILURE(Load(true));
    const JUMBOTRON_STATE* j = Jumbotron_GetState();
    ASSERT_NE(j->screens[0], nullptr);
    ASSERT_NE(j->screens[1], nullptr);
    EXPECT_EQ(j->on, 0) << "off at load";
    Jumbotron_SetMovie(1, 0);
    ASSERT_EQ(j->on, 1);
    EXPECT_EQ(j->frameCount, ARENAFX_WRITER_JUMBOTRON_FRAMES);
    EXPECT_EQ(j->frame, 0);
    Jumbotron_Update(0.1f);
    EXPECT_EQ(j->frame, 1) << "one frame an update at most";
    EXPECT_NEAR(j->accumulator, 0.1f - 1.0f / 30.0f, 1e-6f);
    for (MATERIAL* m : j->screens)
        EXPECT_EQ(MaterialSlot_GetTexture(Material_FindTextureSlot(m, JUMBOTRON_SCREEN_SLOT)), j->frames[1]);
    for (int32_t i = 0; i < ARENAFX_WRITER_JUMBOTRON_FRAMES - 1; ++i) Jumbotron_Update(1.0f / 30.0f);
    EXPECT_EQ(j->frame, 0) << "wrapped at the frame count";
    Jumbotron_SetMovie(0, 0);
    EXPECT_EQ(j->bound, j->defaultTexture);
    Jumbotron_Update(1.0f);
    EXPECT_EQ(j->frame, 0) << "off: no frames";
    // The stadium's unload forgets the screens: a director's switch after it binds nothing.
    Jumbotron_SetMovie(1, 0);
    Stadium_Unload();
    for (MATERIAL* m : j->screens) EXPECT_EQ(m, nullptr);
    EXPECT_EQ(j->on, 0);
    EXPECT_EQ(j->frameCount, 0);
}

TEST_F(TexAnimTest, TheMovieStaysOffWithoutItsFirstFrame)
{
    ASSERT_NO_FATAL_FAILURE(Load(false));
    Jumbotron_SetMovie(1, 1);
    const JUMBOTRON_STATE* j = Jumbotron_GetState();
    EXPECT_EQ(j->on, 0);
    EXPECT_EQ(j->bound, j->defaultTexture);
}

}  // namespace
