// The arena's lights on the people: the house lights, the crowd's flashes that lift them, the game
// light's spot that dims the house and lights its cone in its own colour, the spring that carries
// it after a contestant, its replay records, and the player shaders that multiply by the light.
#include "common/code/arena/arenalight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "basketball/code/playershaders.h"
#include "common/code/animation/actor.h"
#include "common/code/animation/motion.h"
#include "host/gfx/gfx.h"

namespace {

// Drives the arena light through its public calls and reads it back as four floats: the colour in
// the first three, the strength in the fourth. House lights, crowd flashes and the game light
// share global state, so the fixture resets it on both sides of a test. A test sets values, then
// runs a timed update or snaps the game light past its spring, and samples the floor or reads the
// state. The shader test instead fills a constant register itself and runs the pixel function on
// it.
class ArenaLights : public ::testing::Test {
protected:
    void SetUp() override { ArenaLight_Reset(); }
    void TearDown() override { ArenaLight_Reset(); }
    static void At(float x, float z, float out[4]) { ArenaLight_ColourAt(x, z, out); }
    // A show: a red spot of intensity 2 over the centre, fully lit 30 degrees wide.
    static void Show()
    {
        GameLight_SetColour(0xFFFF0000u);
        GameLight_SetIntensity(2.0f);
        // Angles count 65536 to the full turn, so 5461 is 30 degrees and 2731 is 15. The second is
        // width added for the fade: the cone ends 15 + 7.5 = 22.5 degrees off its axis.
        GameLight_SetInnerAngle(5461);
        GameLight_SetOuterAngle(2731);
        GameLight_Snap();
        ArenaLight_Update(1.0f / 60.0f);
    }
};

TEST_F(ArenaLights, TheHouseLightsAreWhiteAndTheFlashesLiftThem)
{
    float c[4];
    At(1200.0f, -700.0f, c);
    EXPECT_EQ(c[0], 1.0f);
    EXPECT_EQ(c[1], 1.0f);
    EXPECT_EQ(c[2], 1.0f);
    EXPECT_EQ(c[3], 1.0f) << "a game starts under the house lights, as it always looked";
    struct CASE {
        float level, intensity;
    };
    const float nan = std::nanf("");
    // Levels are held to 0..1 and NaN counts as 0. No reset runs between cases, so a level must
    // replace the last one: -3 after 7 has to come straight back to strength 1.
    for (const CASE& k : {CASE{1.0f, 1.0f + ARENALIGHT_FLASH_GAIN}, CASE{0.5f, 1.0f + 0.5f * ARENALIGHT_FLASH_GAIN},
                          CASE{7.0f, 1.0f + ARENALIGHT_FLASH_GAIN}, CASE{-3.0f, 1.0f}, CASE{nan, 1.0f}}) {
        ArenaFx_SetFlashLevel(k.level);
        ArenaLight_Update(1.0f / 60.0f);
        At(0.0f, 0.0f, c);
        EXPECT_FLOAT_EQ(c[3], k.intensity) << "flash level " << k.level;
    }
}

TEST_F(ArenaLights, TheGameLightDimsTheHouseAndLightsItsConeInItsColour)
{
    Show();
    float under[4], edge[4], far[4];
    At(0.0f, 0.0f, under);
    At(0.0f, 1500.0f * std::tan(0.5f * 0.5236f + 0.5f * 0.5f * 0.2618f), edge);  // half way through the fade
    At(2500.0f, 0.0f, far);
    EXPECT_FLOAT_EQ(far[3], ARENALIGHT_HOUSE_DIMMED) << "off the cone only the dimmed house lights";
    EXPECT_EQ(far[1], 1.0f) << "and they stay white";
    EXPECT_FLOAT_EQ(under[3], ARENALIGHT_HOUSE_DIMMED + 2.0f);
    EXPECT_GT(under[0], 0.99f);
    EXPECT_LT(under[1], 0.2f) << "the red spot turns the lit player red";
    EXPECT_GT(edge[3], far[3]);
    EXPECT_LT(edge[3], under[3]) << "the cone fades out at its edge";
    // Distance falloff: against the rig straight above, the edge gets less.
    GameLight_SetFalloffKind(2);
    float squared[4];
    // Seen from a height of 1500 this is about 21.8 degrees off the axis, just inside the cone's
    // end near z 621. Further out both samples would read the dimmed house alone and could not
    // differ.
    At(0.0f, 600.0f, squared);
    GameLight_SetFalloffKind(0);
    float constant[4];
    At(0.0f, 600.0f, constant);
    EXPECT_LT(squared[3], constant[3]);
    GameLight_SetIntensity(0.0f);
    ArenaLight_Update(1.0f / 60.0f);
    At(2500.0f, 0.0f, far);
    EXPECT_FLOAT_EQ(far[3], 1.0f) << "the light off: the house lights up again";
}

TEST_F(ArenaLights, TheLightFollowsItsActorOnASpringAndSnapsOntoHim)
{
    MOTION_RECORD motion{};
    motion.current.position = VECTOR4{600.0f, 0.0f, -200.0f, 1.0f};
    COURT_ACTOR actor{};
    // The light reads this actor's motion again on later updates and snaps, so both locals must
    // live as long as it follows him.
    actor.motion = &motion;
    GameLight_FollowActor(nullptr);
    EXPECT_EQ(GameLight_GetState()->mode, GAMELIGHT_FIXED) << "nobody to follow: nothing changes";
    GameLight_FollowActor(&actor);
    EXPECT_EQ(GameLight_GetState()->mode, GAMELIGHT_FOLLOW_ACTOR);
    EXPECT_EQ(GameLight_GetState()->position.x, 0.0f) << "following moves nothing at once";
    for (int32_t i = 0; i < 180; ++i) ArenaLight_Update(1.0f / 60.0f);
    EXPECT_NEAR(GameLight_GetState()->position.x, 600.0f, 5.0f) << "three seconds later it is over him";
    EXPECT_NEAR(GameLight_GetState()->position.z, -200.0f, 5.0f);
    motion.current.position = VECTOR4{-900.0f, 0.0f, 300.0f, 1.0f};
    // Snapping also clears the velocity; speed left over from the chase would carry the light past
    // him on the next update.
    GameLight_Snap();
    EXPECT_EQ(GameLight_GetState()->position.x, -900.0f);
    EXPECT_EQ(GameLight_GetState()->velocity.x, 0.0f);
    // A spring a script set to nonsense does not throw the light off the court.
    GameLight_SetSpringStiffness(std::nanf(""));
    GameLight_SetSpringDamping(-5.0f);
    // The light rests exactly on its actor here, yet NaN times a zero offset is still NaN, so a
    // stiffness used as given would spoil the position.
    for (int32_t i = 0; i < 60; ++i) ArenaLight_Update(1.0f / 60.0f);
    EXPECT_TRUE(std::isfinite(GameLight_GetState()->position.x));
}

TEST_F(ArenaLights, TheReplayRecordBlendsPositionColourAndIntensity)
{
    ASSERT_EQ(GameLight_GetRecordSize(), 44u);
    GAMELIGHT_RECORD a{}, b{};
    GameLight_SetColour(0xFF000000u);
    GameLight_SetIntensity(1.0f);
    GameLight_Snap();
    GameLight_WriteRecord(&a);
    GameLight_SetColour(0xFFFF8040u);
    GameLight_SetIntensity(3.0f);
    GameLight_SetInnerAngle(8192);
    MOTION_RECORD motion{};
    motion.current.position = VECTOR4{400.0f, 0.0f, 800.0f, 1.0f};
    COURT_ACTOR actor{};
    actor.motion = &motion;
    GameLight_FollowActor(&actor);
    GameLight_Snap();
    GameLight_WriteRecord(&b);
    EXPECT_EQ(b.x, 400.0f);
    EXPECT_EQ(b.colour, 0xFFFF8040u);
    // The blend is written into the live light. Halfway from the origin to (400, 800) is (200,
    // 400), and strengths 1 and 3 give 2.
    GameLight_BlendRecords(&a, &b, 0.5f);
    const GAMELIGHT_STATE* g = GameLight_GetState();
    EXPECT_FLOAT_EQ(g->position.x, 200.0f);
    EXPECT_FLOAT_EQ(g->position.z, 400.0f);
    EXPECT_FLOAT_EQ(g->intensity, 2.0f);
    // Channels are mixed one by one and rounded: 00 and FF give 127.5, stored as 80, while 80 and
    // 40 halve to 40 and 20.
    EXPECT_EQ(g->colour, 0xFF804020u);
    EXPECT_EQ(g->innerAngle, 8192) << "from the nearer record";
    GameLight_BlendRecords(&a, &b, std::nanf(""));
    EXPECT_FLOAT_EQ(GameLight_GetState()->position.x, 0.0f) << "a blend that is not a number reads as the first";
    GameLight_BlendRecords(nullptr, &b, 0.5f);  // nothing to read: nothing changes
    EXPECT_FLOAT_EQ(GameLight_GetState()->position.x, 0.0f);
}

TEST_F(ArenaLights, TheHoldCounterNeverGoesBelowZero)
{
    EXPECT_EQ(ArenaLight_GetState()->hold, 1) << "a game starts held";
    EXPECT_EQ(ArenaFx_IsHoldClear(), 0);
    ArenaFx_ReleaseHold();
    EXPECT_EQ(ArenaFx_IsHoldClear(), 1);
    // A release at zero is ignored, so the count runs 1, 0, 0, 1, 2, 1. If it went to -1 here, the
    // two holds and one release below would end at 0.
    ArenaFx_ReleaseHold();
    EXPECT_EQ(ArenaLight_GetState()->hold, 0);
    ArenaFx_Hold();
    ArenaFx_Hold();
    ArenaFx_ReleaseHold();
    EXPECT_EQ(ArenaLight_GetState()->hold, 1);
    EXPECT_EQ(ArenaLight_LinkMaterial(nullptr), 0);
    EXPECT_EQ(Arena_ApplyMaterialTweaks(nullptr), 0);
}

// The player shaders multiply their colour by the light; a register never set leaves it.
TEST_F(ArenaLights, ThePlayerShadersAreLitByTheRegister)
{
    ASSERT_EQ(PlayerShaders_Register(), 1);
    const HostGfxShaderEntry* e = HostGfx_FindShader(PLAYER_SHADER_BASIC);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->pixel, nullptr);
    // Zeros stand for a light register nobody has set: the shader has to take that as unlit, not
    // multiply the player to black.
    HostGfxFloat4 constants[64] = {};
    HostGfxShaderContext c{};
    c.entry = e;
    c.constF = constants;
    c.constFCount = 64;
    // White from every texture leaves the input colour unchanged, so the expected values need only
    // that colour and the light.
    c.sample = [](void*, uint32_t, const HostGfxFloat4*, HostGfxFloat4* out) { *out = HostGfxFloat4{1.0f, 1.0f, 1.0f, 1.0f}; };
    const HostGfxFloat4 in[2] = {{0.8f, 0.6f, 0.4f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}};
    HostGfxFloat4 out[4] = {};
    float depth = 0.0f;
    ASSERT_TRUE(e->pixel(&c, in, out, &depth));
    EXPECT_FLOAT_EQ(out[0].x, 0.8f) << "no light set: unlit";
    constants[ARENALIGHT_REGISTER] = HostGfxFloat4{1.0f, 0.5f, 0.5f, ARENALIGHT_HOUSE_DIMMED};
    ASSERT_TRUE(e->pixel(&c, in, out, &depth));
    EXPECT_FLOAT_EQ(out[0].x, 0.8f * ARENALIGHT_HOUSE_DIMMED);
    EXPECT_FLOAT_EQ(out[0].y, 0.6f * 0.5f * ARENALIGHT_HOUSE_DIMMED);
    EXPECT_FLOAT_EQ(out[0].w, 1.0f) << "the light leaves the alpha";
}

}  // namespace
