// The game light's director actions, called through the director's action table as a script's
// instruction calls them: each converts its arguments for one game light setter; a code without
// an actor and numbers that are not finite leave the light alone.
#include "hpl/code/director/gamelightactions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "common/code/arena/arenalight.h"
#include "common/code/director/functions.h"
#include "hpl/code/gamemodes/specialactors.h"
#include "basketball/code/ai/actorpool.h"

namespace {

// The table keeps an untyped function pointer for an entry, so Kind picks the function type it is
// cast back to. The entry's own kind is compared first, because a call through the wrong type
// would misread its arguments.
template <uint32_t Kind> typename DIRECTOR_KIND_SIGNATURE<Kind>::Fn Entry(uint32_t id)
{
    const DIRECTOR_FUNCTION* f = Director_GetFunction(id);
    EXPECT_EQ(f->kind, Kind) << "entry " << id;
    return reinterpret_cast<typename DIRECTOR_KIND_SIGNATURE<Kind>::Fn>(f->first);
}

class GameLightActions : public ::testing::Test {
protected:
    // The light is one shared state, so it is reset before and after a test and no values leak
    // into the next one.
    void SetUp() override { ArenaLight_Reset(); }
    void TearDown() override { ArenaLight_Reset(); }
    // Returns the live state, not a copy: a read after an action sees that action's effect.
    static const GAMELIGHT_STATE& Light() { return *GameLight_GetState(); }
};

TEST_F(GameLightActions, ColoursJoinTheirBytesUnderAFullAlpha)
{
    struct CASE {
        uint32_t r, g, b, argb;
    };
    // Each channel keeps its low byte: 0x1FF gives FF, 0x100 gives 00 and 0x7F stays, which makes
    // FF007F under the alpha.
    for (const CASE& c : {CASE{255, 128, 0, 0xFFFF8000u}, CASE{0, 0, 0, 0xFF000000u}, CASE{0x1FF, 0x100, 0x7F, 0xFFFF007Fu}}) {
        Entry<25>(458)(c.r, c.g, c.b);
        EXPECT_EQ(Light().colour, c.argb) << c.r << " " << c.g << " " << c.b;
    }
}

TEST_F(GameLightActions, AnglesArriveAsSixteenBitAnglesAndNonFiniteOnesAreRefused)
{
    struct CASE {
        float degrees;
        int32_t angle;
    };
    // A full turn is 65536 units, so 90 degrees is 90 * 65536 / 360 = 16384, and 45.5 degrees,
    // 8283.02 units, arrives as 8283.
    for (const CASE& c : {CASE{90.0f, 16384}, CASE{-90.0f, -16384}, CASE{45.5f, 8283}, CASE{0.0f, 0}}) {
        Entry<2>(461)(c.degrees);
        EXPECT_EQ(Light().innerAngle, c.angle) << c.degrees;
        Entry<2>(462)(c.degrees);
        EXPECT_EQ(Light().outerAngle, c.angle) << c.degrees;
    }
    // Values other than zero go in first, so that a refused call can be told from one that cleared
    // the light.
    Entry<2>(461)(30.0f);
    Entry<2>(462)(15.0f);
    Entry<2>(459)(1.5f);
    Entry<9>(463)(40.0f, 6.0f);
    // A copy by value; a reference would follow the later calls and compare the light with itself.
    const GAMELIGHT_STATE kept = Light();
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        Entry<2>(461)(bad);
        Entry<2>(462)(-bad);
        Entry<2>(459)(bad);
        // The finite 1.0 must not get through beside the bad damping: one bad number refuses the
        // pair.
        Entry<9>(463)(1.0f, bad);
    }
    EXPECT_EQ(Light().innerAngle, kept.innerAngle) << "the light keeps its cone, intensity and spring";
    EXPECT_EQ(Light().outerAngle, kept.outerAngle);
    EXPECT_EQ(Light().intensity, kept.intensity);
    EXPECT_EQ(Light().stiffness, kept.stiffness);
    EXPECT_EQ(Light().damping, kept.damping);
}

TEST_F(GameLightActions, IntensityFalloffAndSpringPassStraightThrough)
{
    Entry<2>(459)(2.5f);
    EXPECT_FLOAT_EQ(Light().intensity, 2.5f);
    // Kind 9 arrives unchanged like the others, so the action does no range check.
    for (uint32_t kind : {0u, 1u, 2u, 9u}) {
        Entry<4>(460)(kind);
        EXPECT_EQ(Light().falloff, static_cast<int32_t>(kind));
    }
    Entry<9>(463)(40.0f, 6.5f);
    EXPECT_FLOAT_EQ(Light().stiffness, 40.0f);
    EXPECT_FLOAT_EQ(Light().damping, 6.5f);
    EXPECT_EQ(Light().position.x, 0.0f) << "setting the spring moves nothing";
}

TEST_F(GameLightActions, FollowPicksTheActorOfItsCodeOrLeavesTheLightAlone)
{
    // Code 0 follows the first of the special-mode actors, the announcers.
    Actor_ClearAllActors();
    Announcers_CreatePool(2, 40);
    ASSERT_NE(Announcers_GetList(), nullptr);
    Entry<8>(457)(0);
    EXPECT_EQ(Light().mode, GAMELIGHT_FOLLOW_ACTOR);
    EXPECT_EQ(Light().target, &Announcers_GetList()->actor);
    Entry<1>(456)();  // the snap puts it on him at once
    EXPECT_EQ(Light().velocity.x, 0.0f);
    Announcers_Release();
    Actor_ClearAllActors();
    // An empty pool, followed by a reset light, lets the next call show that code 0 without an
    // announcer leaves the mode fixed.
    Announcers_CreatePool(0, 0);
    ArenaLight_Reset();
    Entry<8>(457)(0);
    EXPECT_EQ(Light().mode, GAMELIGHT_FIXED) << "no announcers: code 0 names nobody";
    // No dunk contest runs: no dunker, no contestants; codes past 4 name nobody.
    for (uint32_t code : {1u, 2u, 3u, 4u, 5u, 0xFFFFu}) Entry<8>(457)(code);
    EXPECT_EQ(Light().mode, GAMELIGHT_FIXED) << "mode and target unchanged";
    EXPECT_EQ(Light().target, nullptr);
}

}  // namespace
