// A drill through the game module, as the practice front end starts one: drill 2 on game type 7
// places its three targets on the court side of the attacked basket at their three radii, all
// live, and moves them to new angles at the same radii after a miss.
#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/gamestate.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/lib.h"
#include "hpl/code/game/game.h"
#include "tests/support/module_game.h"

namespace {

class DrillModuleTest : public ModuleGameTest {
protected:
    void TearDown() override
    {
        Drill_End();
        ModuleGameTest::TearDown();
    }
    void Frame()
    {
        Lib_Update();
        Game_MenuUpdate(nullptr);
    }
    // Each target's distance to the attacked basket, and whether it lies on the court side.
    void ExpectTargetsOnTheirRadii(const char* when)
    {
        static const float kRadii[3] = {304.8f, 548.64f, 762.0f};
        VECTOR4 basket{};
        Ctrl_GetOffenseBasketPos(&basket);
        const float d = basket.z < 0.0f ? -1.0f : 1.0f;
        for (int32_t n = 0; n < 3; ++n) {
            VECTOR4 t{};
            Drill_GetTarget(&t, n);
            const float r = std::hypot(t.x - basket.x, t.z - basket.z);
            EXPECT_NEAR(r, kRadii[n], 0.05f) << when << ": target " << n;
            EXPECT_LE((t.z - basket.z) * d, 0.01f) << when << ": target " << n << " lies on the court side";
            EXPECT_TRUE(Drill_HasFlags(1u << n)) << when << ": target " << n << " is live";
        }
    }
};

TEST_F(DrillModuleTest, DrillTwoKeepsItsTargetsOnTheirRadiiAndMovesThemAfterAMiss)
{
    GameSettings_GetRecord()->gameType = 7;
    GameSettings_GetRecord()->quarterLength = 1;
    StandIn_SetAnswer("SlowMotionSequence_ScaleTime", StandIn_FloatWord(1.0f / 60.0f));
    Drill_Start(2, 0);
    ASSERT_EQ(Drill_IsActive(), 1);
    ASSERT_TRUE(LoadAndStart(5));
    for (int32_t i = 0; i < 2400 && Game_GetPhase() != PHASE_READY && Game_GetPhase() != PHASE_LIVE; ++i) Frame();
    ASSERT_TRUE(Game_GetPhase() == PHASE_READY || Game_GetPhase() == PHASE_LIVE) << "phase " << Game_GetPhase();
    ExpectTargetsOnTheirRadii("the restart");
    VECTOR4 before{};
    Drill_GetTarget(&before, 1);
    Drill_OnShotMissed(Game_GetOffensePlayers(), Ball_GetGameBall());
    ExpectTargetsOnTheirRadii("after a miss");
    VECTOR4 after{};
    Drill_GetTarget(&after, 1);
    EXPECT_TRUE(after.x != before.x || after.z != before.z) << "the miss moved the target";
}

}  // namespace
