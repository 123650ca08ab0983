// The fan scarves and the arena effects driver: the scarves bound from the arena's materials flip
// one frame every five seconds, forth and back, each after its own delay; a replay frame shows
// blended offsets and the next live frame puts the live ones back; the effects clock wraps.
#include "common/code/arena/fanscarves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/code/arena/effects.h"
#include "core/random.h"
#include "gfx/material.h"
#include "gfx/view.h"
#include "tests/support/engine_resources.h"
#include "tests/support/stadium_scenes.h"

namespace {

float ShownOffset(MATERIAL* m)
{
    // The fourth component starts at -1, which no scarf offset takes, so a read that leaves the
    // array untouched can't pass for an offset of 0.
    float v[4] = {0, 0, 0, -1};
    MaterialParam_GetFloats(Material_FindParam(m, FAN_SCARF_OFFSET_PARAM), v, 4);
    return v[3];
}

class FanScarvesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport_StartEngineResources();
        // A fixed seed makes whatever the scarves draw from the shared generator the same in each
        // run.
        Rand_GlobalSeed(1);  // as the program's start seeds the shared generator
        arena = stadium.Bind(StadiumWriter_ArenaScene());
        ASSERT_NE(arena, nullptr);
    }
    // The scarves' state is global and outlives a test, so it is shut down here, before the
    // fixture's stadium is destroyed. The replay test has already shut it down by then, so a
    // second call must do no harm.
    void TearDown() override { FanScarves_Shutdown(); }
    // Updates of dt until `seconds` have passed.
    static void Run(float seconds, float dt = 0.125f)
    {
        // The small tolerance stops rounding from adding a step: 5 seconds at 0.125 are exactly 40
        // updates.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) FanScarves_Update(dt);
    }
    TEST_STADIUM stadium;
    MODEL_INSTANCE* arena = nullptr;
};

TEST_F(FanScarvesTest, EveryScarfBindsItsMaterialsAndTheFramesRunForthAndBack)
{
    ASSERT_EQ(FanScarves_Init(), 1);
    FanScarves_Bind(arena);
    // Taken once and read after later updates, so it must point at the live state and not at a
    // snapshot.
    const FAN_SCARVES_STATE* s = FanScarves_GetState();
    for (const FAN_SCARF& f : s->scarves) {
        EXPECT_EQ(f.bound, 1);
        EXPECT_NE(f.materialA, nullptr);
        EXPECT_NE(f.materialB, nullptr) << "the reflection copy";
        EXPECT_GE(f.delay, 0.0f);
        EXPECT_LT(f.delay, FAN_SCARF_DELAY_RANGE);
    }
    // Nothing for the first five seconds, then a flip of one frame, a second long plus the delay.
    Run(5.0f);
    EXPECT_EQ(s->frame, 0);
    // The 40 updates above end exactly on five seconds with the frame still 0; the flip needs the
    // clock to go past that.
    FanScarves_Update(0.125f);
    EXPECT_EQ(s->frame, 1);
    Run(1.5f);
    for (const FAN_SCARF& f : s->scarves) {
        EXPECT_EQ(f.active, 0);
        EXPECT_FLOAT_EQ(f.offset, 0.25f) << "one frame, no overshoot";
        EXPECT_FLOAT_EQ(ShownOffset(f.materialA), 0.25f);
        EXPECT_FLOAT_EQ(ShownOffset(f.materialB), 0.25f);
    }
    // The counter runs 1, 2, 3, 2, 1, 0, 1 with a flip every cycle.
    std::vector<int32_t> frames;
    for (int32_t cycle = 0; cycle < 6; ++cycle) {
        // Steps until the counter moves, whatever is left of the cycle. The 1.5 seconds afterwards
        // let the flip and its delay finish, yet are too short for the next flip, so frame 3 reads
        // a settled 0.75.
        const int32_t before = s->frame;
        while (s->frame == before) FanScarves_Update(0.125f);
        frames.push_back(s->frame);
        Run(1.5f);
        EXPECT_FLOAT_EQ(s->scarves[0].offset, 0.25f * static_cast<float>(s->frame));
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{2, 3, 2, 1, 0, 1}));
}

TEST_F(FanScarvesTest, AScarfWithoutItsMaterialNeverFlips)
{
    ASSERT_EQ(FanScarves_Init(), 1);
    SCENE_DESC d;
    d.name = u"partial";
    d.effects = {Scene_ColourEffect(Hash_Narrow("plainfx"))};
    SCENE_MATERIAL a;
    a.nameHash = Hash_Narrow("flp_scrf01");
    a.effect = 0;
    // Scarf 0 counts as bound with its first material alone; its second stays null and the updates
    // must cope with that.
    d.materials = {a};  // only scarf 0's first material
    MODEL_INSTANCE* partial = stadium.Bind(d);
    ASSERT_NE(partial, nullptr);
    FanScarves_Bind(partial);
    const FAN_SCARVES_STATE* s = FanScarves_GetState();
    EXPECT_EQ(s->scarves[0].bound, 1);
    EXPECT_EQ(s->scarves[0].materialB, nullptr);
    EXPECT_EQ(s->scarves[1].bound, 0);
    // 7.5 seconds hold the flip that starts just after 5 and end before the next one near 10,
    // hence a single step of 0.25.
    Run(7.5f);
    EXPECT_FLOAT_EQ(s->scarves[0].offset, 0.25f) << "material A alone flips";
    EXPECT_FLOAT_EQ(s->scarves[1].offset, 0.0f);
    EXPECT_EQ(s->scarves[1].active, 0);
}

TEST_F(FanScarvesTest, AReplayFrameShowsBlendedOffsetsUntilTheNextLiveFrame)
{
    ASSERT_EQ(FanScarves_Init(), 1);
    FanScarves_Bind(arena);
    FanScarves_Update(0.125f);
    float first[FAN_SCARVES], second[FAN_SCARVES];
    for (int32_t i = 0; i < FAN_SCARVES; ++i) {
        first[i] = 0.25f;
        second[i] = 0.5f;
    }
    // Half way from 0.25 to 0.5 is 0.375. Only the materials change, and the dirty mark records
    // that they no longer match the live offsets.
    FanScarves_PlayReplayFrame(first, second, 0.5f);
    const FAN_SCARVES_STATE* s = FanScarves_GetState();
    EXPECT_FLOAT_EQ(ShownOffset(s->scarves[3].materialA), 0.375f);
    EXPECT_FLOAT_EQ(s->scarves[3].offset, 0.0f) << "the live offset stays";
    EXPECT_EQ(s->dirty, 1);
    // The clock is only at 0.25 seconds and no flip is running, so the 0 read back comes from the
    // restore and not from an animation.
    FanScarves_Update(0.125f);
    EXPECT_FLOAT_EQ(ShownOffset(s->scarves[3].materialA), 0.0f) << "the live frame puts its own back";
    FanScarves_Shutdown();
    EXPECT_EQ(FanScarves_GetState()->loaded, 0);
    EXPECT_EQ(FanScarves_GetState()->scarves[0].bound, 0);
}

TEST(ArenaEffects, TheClockWrapsAtThirteenThousandSecondsAndTheHooksAreInert)
{
    // The view module comes up before the effects, whose state holds a view, and goes down after
    // them.
    View_ModuleInit();
    Effects_Init();
    const EFFECTS_STATE* e = Effects_GetState();
    EXPECT_FLOAT_EQ(e->depthLimit, 0.01f);
    EXPECT_FLOAT_EQ(e->view.volume[2], EFFECTS_VIEW_NEAR);
    EXPECT_FLOAT_EQ(e->view.volume[6], EFFECTS_VIEW_FAR);
    // These times are multiples of a quarter, exact in a float, so the sum lands on 13000 itself
    // and shows that the limit already wraps.
    Effects_Update(12999.5f);
    EXPECT_FLOAT_EQ(Effects_GetClock(), 12999.5f);
    Effects_Update(0.25f);
    EXPECT_FLOAT_EQ(Effects_GetClock(), 12999.75f);
    Effects_Update(0.25f);
    EXPECT_FLOAT_EQ(Effects_GetClock(), 0.0f) << "wrapped at 13000";
    Effects_Update(0.5f);
    EXPECT_FLOAT_EQ(Effects_GetClock(), 0.5f);
    EXPECT_EQ(Effects_DefenceHookState(), 2);
    // The state reads 2 before and after, so the value set here is ignored.
    Effects_DefenceHookSet(1);
    Effects_DefenceHookFire();
    Effects_DrawHook();
    Effects_DrawReflection(1);
    EXPECT_EQ(Effects_DefenceHookState(), 2);
    Effects_Shutdown();
    EXPECT_FLOAT_EQ(Effects_GetClock(), 0.0f);
    View_ModuleShutdown();
}

TEST(ArenaEffects, APointIsVisibleOnlyInFrontBeyondOneHundredUnitsAndNearTheViewport)
{
    alignas(16) CAMERA_VIEW view;
    View_InitPerspective(&view, nullptr);
    const float viewport[8] = {0.0f, 0.0f, 0.0f, 0.0f, 640.0f, 448.0f, 1.0f, 0.0f};
    View_SetViewport(&view, viewport);
    // A 640 x 448 frame whatever the display: the volume the viewport's aspect asks for.
    const float volume[8] = {-320.0f, 224.0f, -32.0f, 0.0f, 320.0f, -224.0f, -100000.0f, 0.0f};
    View_SetVolume(&view, volume);
    const VECTOR4 eye{0, 0, 0, 1}, target{0, 0, -1000, 1};
    View_LookAt(&view, &eye, &target);
    struct CASE {
        const char* what;
        VECTOR4 point;
        float margin;
        int32_t visible;
    };
    // The point at 90 lies beyond the volume's near plane at 32, so it is the separate limit of
    // 100 that rejects it.
    const CASE cases[] = {
        {"ahead at 500", {0, 0, -500, 1}, 0.0f, 1},
        {"ahead at 90: too near", {0, 0, -90, 1}, 0.0f, 0},
        {"behind", {0, 0, 500, 1}, 0.0f, 0},
        {"far off to the side", {5000, 0, -500, 1}, 0.0f, 0},
        {"far off to the side, a wide margin", {5000, 0, -500, 1}, 100000.0f, 1},
    };
    for (const CASE& c : cases) {
        float depth = -1.0f;
        EXPECT_EQ(Effects_IsPointVisible(&view, &c.point, c.margin, &depth), c.visible) << c.what;
        if (c.visible) {
            // The depth is the reciprocal of the distance along the view axis: 1/500 = 0.002 for
            // the point far to the side too, though its straight distance is about 5025.
            EXPECT_NEAR(depth, 1.0f / -c.point.z, 1e-4f) << c.what;
        }
    }
}

}  // namespace
