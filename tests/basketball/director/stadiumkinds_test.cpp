/*
 * Follows the director's globals 39 and 41 column by column to the shootout's balls, its shooter
 * and the stadium's animations. Global and Column return the next object on the path, and Value
 * reads a number at its end. The objects refer to live state: the tests keep one, change the
 * module behind it and read it again. That state is shared by the whole program, so TearDown
 * clears it between tests.
 */
#include "basketball/code/director/stadiumkinds.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "common/code/animation/actor.h"
#include "common/code/animation/control.h"
#include "basketball/code/ai/ball.h"
#include "common/code/content/lens.h"
#include "common/code/director/director.h"
#include "common/code/director/variables.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "hpl/code/gamemodes/shootout.h"
#include "tests/support/stadium_scenes.h"

namespace {

class StadiumKinds : public ::testing::Test {
protected:
    void TearDown() override
    {
        ThreePtShootout_ClearState();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    static DIRECTOR_VALUE Of(uint32_t kind, const void* reference)
    {
        DIRECTOR_VALUE v{};
        DirValue_SetKindRef(&v, kind, reference);
        return v;
    }
    static float Value(const DIRECTOR_VALUE& object, uint32_t column)
    {
        const DIRECTOR_EVENT event{};
        DIRECTOR_VALUE out{};
        // The -99 stands for a column that gave no value, which keeps a refusal apart from a real
        // 0.
        return Director_EvalColumnVariable(&event, column, &object, 0, &out) ? out.value.number : -99.0f;
    }
    // A global's value, then its columns read through the kind it hands on.
    static DIRECTOR_VALUE Global(uint32_t id)
    {
        const DIRECTOR_EVENT event{};
        DIRECTOR_VALUE out{};
        EXPECT_EQ(Director_EvalVariable(&event, id, 0, &out), 1) << id;
        return out;
    }
    static int32_t Column(const DIRECTOR_VALUE& object, uint32_t column, DIRECTOR_VALUE* out)
    {
        const DIRECTOR_EVENT event{};
        return Director_EvalColumnVariable(&event, column, &object, 0, out);
    }
};

TEST_F(StadiumKinds, TheShootoutsBallCounterGivesBallRackAndFirstBall)
{
    // The pool takes its memory through these two functions, so they are set before it is created
    // and cleared only after it is released.
    Ball_SetHeapFunctions([](uint32_t size) { return std::malloc(size); }, [](void* block) { std::free(block); });
    ASSERT_EQ(Ball_CreatePool(SHOOTOUT_BALLS), SHOOTOUT_BALLS);
    // Type 7 with subtype 3 is the shootout; changing the subtype alone, further down, is enough
    // to make the ball state unavailable.
    GameSettings_GetRecord()->gameType = 7;
    GameSettings_GetRecord()->subType = 3;
    const DIRECTOR_VALUE shootout = Global(39);
    EXPECT_EQ(shootout.kind, 250u);
    DIRECTOR_VALUE balls{}, ball{};
    ASSERT_EQ(Column(shootout, 1, &balls), 1);
    ASSERT_EQ(Column(balls, 0, &ball), 1);
    EXPECT_EQ(ball.kind, 248u);
    // There are five balls to a rack and both numbers start at 1. Counter 7 gives ball 7 % 5 + 1 =
    // 3 on rack 7 / 5 + 1 = 2, and the first-ball mark is 1 only where the remainder is 0. Counter
    // -1 means that no ball has been taken yet.
    struct CASE {
        int32_t counter;
        float ball, rack, first;
    } cases[] = {{0, 1, 1, 1}, {7, 3, 2, 0}, {10, 1, 3, 1}, {24, 5, 5, 0}, {-1, -99, -99, -99}};
    for (const CASE& c : cases) {
        ThreePtShootout_ClearState();
        // Taking the first ball puts the counter at 0 and each further ball adds one. For -1
        // neither call runs, so the cleared state itself is read.
        if (c.counter >= 0) ThreePtShootout_TakeFirstBall();
        for (int32_t i = 0; i < c.counter; ++i) ThreePtShootout_TakeNextBall();
        EXPECT_EQ(Value(ball, 0), c.ball) << c.counter;
        EXPECT_EQ(Value(ball, 1), c.rack) << c.counter;
        EXPECT_EQ(Value(ball, 2), c.first) << c.counter;
    }
    GameSettings_GetRecord()->subType = 0;
    EXPECT_EQ(Column(balls, 0, &ball), 0) << "no ball state outside the shootout";
    EXPECT_EQ(Value(Of(248, nullptr), 0), -99.0f);
    Ball_ReleasePool();
    Ball_SetHeapFunctions(nullptr, nullptr);
}

TEST_F(StadiumKinds, TheShooterIsReadOnlyInTheShootout)
{
    const DIRECTOR_VALUE shootout = Global(39);
    DIRECTOR_VALUE shooters{}, shooter{};
    ASSERT_EQ(Column(shootout, 0, &shooters), 1);
    EXPECT_EQ(shooters.kind, 247u);
    EXPECT_EQ(Column(shooters, 0, &shooter), 0) << "no shooter outside the shootout";
    CONTROL_RECORD control{};
    // A negative controller index means that no user holds the pad; index 2 below turns the same
    // shooter object's answer to 0 without fetching it again.
    control.controllerIndex = -1;
    COURT_ACTOR actor{};
    actor.control = &control;
    ThreePtShootout_SetShooter(&actor);
    ASSERT_EQ(Column(shooters, 0, &shooter), 1);
    EXPECT_EQ(shooter.kind, 246u);
    EXPECT_EQ(Value(shooter, 1), 1.0f) << "the computer shoots";
    control.controllerIndex = 2;
    EXPECT_EQ(Value(shooter, 1), 0.0f);
    DIRECTOR_VALUE body{};
    ASSERT_EQ(Column(shooter, 0, &body), 1);
    EXPECT_EQ(body.kind, 180u);
    // A value's word has 32 bits, so the expected pointer is cut to its low half in the same way.
    EXPECT_EQ(body.value.word, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&actor)));
    EXPECT_EQ(Value(Of(246, nullptr), 1), -99.0f);
}

TEST_F(StadiumKinds, AtMostSixStadiumAnimationsAndTheCommandRefusesOnePastThem)
{
    const DIRECTOR_VALUE none = Global(41);
    EXPECT_EQ(none.kind, 236u);
    EXPECT_EQ(Value(none, 0), 0.0f) << "no stadium";
    EXPECT_EQ(Value(none, 1), 0.0f);
    DirCmd_PlayStadiumAnim(0);
    DirCmd_PlayRandomStadiumAnim();
    EXPECT_EQ(Value(none, 1), 0.0f) << "both commands fail without a stadium";
    TEST_STADIUM stadium;
    // The scene holds more animations than the limit of six, so that the count and the index check
    // are tested against the limit and not against the scene's size.
    stadium.scenes.flights = stadium.Bind(StadiumWriter_FlightScene(9, 10.0f));
    Stadium_LoadScenes(&stadium.scenes);
    EXPECT_EQ(Value(none, 0), 6.0f) << "nine animations, six usable";
    DirCmd_PlayStadiumAnim(6);
    EXPECT_EQ(Value(none, 1), 0.0f) << "index 6 is refused";
    DirCmd_PlayStadiumAnim(5);
    EXPECT_EQ(Value(none, 1), 1.0f);
    EXPECT_EQ(Stadium_GetState()->flightIndex, 5);
    // The flight is stopped first; otherwise the 1 read after the random command could still come
    // from the flight of index 5.
    Stadium_StopFlight();
    DirCmd_PlayRandomStadiumAnim();
    EXPECT_EQ(Value(none, 1), 1.0f);
    // The drawn index is not fixed by a seed, so only its range is checked.
    EXPECT_LT(Stadium_GetState()->flightIndex, 6);
    // The lens is switched on beforehand so that the 0 below can only come from the play command.
    DepthOfField_Enable();
    DirCmd_PlayStadiumAnim(1);
    EXPECT_EQ(Lens_GetSettings()->enabled, 0) << "the lens is set back before the flight";
    Stadium_StopFlight();
}

}  // namespace
