// The game light's director actions, called through the director's action table as a script's
// instruction calls them: each converts its arguments for one game light setter; a code without
// an actor and numbers that are not finite leave the light alone.
#include "hpl/code/director/gamelightactions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "common/code/director/functions.h"
#include "common/code/standins/standin.h"
#include "hpl/code/gamemodes/specialactors.h"
#include "basketball/code/ai/actorpool.h"

namespace {

template <uint32_t Kind> typename DIRECTOR_KIND_SIGNATURE<Kind>::Fn Entry(uint32_t id)
{
    const DIRECTOR_FUNCTION* f = Director_GetFunction(id);
    EXPECT_EQ(f->kind, Kind) << "entry " << id;
    return reinterpret_cast<typename DIRECTOR_KIND_SIGNATURE<Kind>::Fn>(f->first);
}

float Bits(intptr_t word)
{
    float f;
    const uint32_t u = static_cast<uint32_t>(word);
    std::memcpy(&f, &u, 4);
    return f;
}

class GameLightActions : public ::testing::Test {
protected:
    void SetUp() override { StandIn_Reset(); }
    void TearDown() override { StandIn_Reset(); }
    static intptr_t LastArg(const char* name)
    {
        for (uint32_t i = StandIn_CallCount(); i-- > 0;)
            if (std::strcmp(StandIn_GetCall(i)->name, name) == 0) return StandIn_GetCall(i)->args[0];
        return -1;
    }
};

TEST_F(GameLightActions, ColoursJoinTheirBytesUnderAFullAlpha)
{
    struct CASE {
        uint32_t r, g, b, argb;
    };
    for (const CASE& c : {CASE{255, 128, 0, 0xFFFF8000u}, CASE{0, 0, 0, 0xFF000000u}, CASE{0x1FF, 0x100, 0x7F, 0xFFFF007Fu}}) {
        Entry<25>(458)(c.r, c.g, c.b);
        EXPECT_EQ(static_cast<uint32_t>(LastArg("GameLight_SetColour")), c.argb) << c.r << " " << c.g << " " << c.b;
    }
}

TEST_F(GameLightActions, AnglesArriveAsSixteenBitAnglesAndNonFiniteOnesAreRefused)
{
    struct CASE {
        float degrees;
        int32_t angle;
    };
    for (const CASE& c : {CASE{90.0f, 16384}, CASE{-90.0f, -16384}, CASE{45.5f, 8283}, CASE{0.0f, 0}}) {
        Entry<2>(461)(c.degrees);
        EXPECT_EQ(LastArg("GameLight_SetInnerAngle"), c.angle) << c.degrees;
        Entry<2>(462)(c.degrees);
        EXPECT_EQ(LastArg("GameLight_SetOuterAngle"), c.angle) << c.degrees;
    }
    StandIn_ClearLog();
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        Entry<2>(461)(bad);
        Entry<2>(462)(-bad);
        Entry<2>(459)(bad);
        Entry<9>(463)(1.0f, bad);
    }
    EXPECT_EQ(StandIn_CallCount(), 0u) << "the light keeps its cone, intensity and spring";
}

TEST_F(GameLightActions, IntensityFalloffAndSpringPassStraightThrough)
{
    Entry<2>(459)(2.5f);
    EXPECT_FLOAT_EQ(Bits(LastArg("GameLight_SetIntensity")), 2.5f);
    for (uint32_t kind : {0u, 1u, 2u, 9u}) {
        Entry<4>(460)(kind);
        EXPECT_EQ(LastArg("GameLight_SetFalloffKind"), static_cast<intptr_t>(kind));
    }
    StandIn_ClearLog();
    Entry<9>(463)(40.0f, 6.5f);
    ASSERT_EQ(StandIn_CallCount(), 2u);
    EXPECT_STREQ(StandIn_GetCall(0)->name, "GameLight_SetSpringStiffness");
    EXPECT_FLOAT_EQ(Bits(StandIn_GetCall(0)->args[0]), 40.0f);
    EXPECT_STREQ(StandIn_GetCall(1)->name, "GameLight_SetSpringDamping");
    EXPECT_FLOAT_EQ(Bits(StandIn_GetCall(1)->args[0]), 6.5f);
    Entry<1>(456)();
    EXPECT_EQ(StandIn_CountOf("GameLight_Snap"), 1u);
}

TEST_F(GameLightActions, FollowPicksTheActorOfItsCodeOrLeavesTheLightAlone)
{
    // Code 0 follows the first of the special-mode actors, the announcers.
    Actor_ClearAllActors();
    Announcers_CreatePool(2, 40);
    ASSERT_NE(Announcers_GetList(), nullptr);
    Entry<8>(457)(0);
    EXPECT_EQ(LastArg("GameLight_FollowActor"), reinterpret_cast<intptr_t>(&Announcers_GetList()->actor));
    Announcers_Release();
    Actor_ClearAllActors();
    Announcers_CreatePool(0, 0);
    StandIn_ClearLog();
    Entry<8>(457)(0);
    EXPECT_EQ(StandIn_CountOf("GameLight_FollowActor"), 0u) << "no announcers: code 0 names nobody";
    // No dunk contest runs: no dunker, no contestants; codes past 4 name nobody.
    for (uint32_t code : {1u, 2u, 3u, 4u, 5u, 0xFFFFu}) Entry<8>(457)(code);
    EXPECT_EQ(StandIn_CountOf("GameLight_FollowActor"), 0u) << "mode and target unchanged";
}

}  // namespace
