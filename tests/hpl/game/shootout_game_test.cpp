// The three-point shootout through the game module: a game of type 7, sub-type 3 with four
// computer shooters opens its introduction when play starts; a pad that keeps pressing skips it,
// the first shooter walks to the racks and shoots for his minute, the horn ends it, and the next
// shooter follows.
#include <gtest/gtest.h>

#include <cstdint>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/online/inputsync.h"
#include "common/code/standins/gamemodes.h"
#include "common/code/standins/standin.h"
#include "hpl/code/game/game.h"
#include "hpl/code/gamemodes/shootout.h"
#include "tests/support/module_game.h"

namespace {

class ShootoutGame : public ModuleGameTest {
protected:
    MENU_CONTROLLER frames{};
    void SetUp() override
    {
        ModuleGameTest::SetUp();
        GAME_SETTINGS* s = GameSettings_GetRecord();
        s->gameType = 7;
        s->subType = 3;
        s->specialEventIndex = 4;
        frames.frameTime = 0.25f;
        StandIn_SetAnswer("SlowMotionSequence_ScaleTime", StandIn_FloatWord(frames.frameTime));
    }
    void Frame()
    {
        InputSync_Get()->slots[0].applied.pressed = 4u;
        Game_MenuUpdate(&frames);
    }
    bool RunTo(int32_t stage, int32_t bound)
    {
        for (int32_t i = 0; i < bound && ThreePtShootout_GetStage() != stage; ++i) Frame();
        return ThreePtShootout_GetStage() == stage;
    }
};

TEST_F(ShootoutGame, TheFirstShooterShootsHisMinuteAndTheNextFollows)
{
    ASSERT_TRUE(LoadAndStart(9));
    EXPECT_EQ(Ball_GetCount(), SHOOTOUT_BALLS);
    for (int32_t i = 0; i < SHOOTOUT_SHOOTERS; ++i) {
        EXPECT_EQ(ThreePtShootout_GetShooterPlayer(i), Actor_GetRosterPlayer(TeamAI_FindPlayerById(TeamAI_GetAwayRecord(), i + 1)))
            << i;
        EXPECT_EQ(ThreePtShootout_GetShooterController(i), -1) << "the computer shoots";
    }
    ASSERT_TRUE(RunTo(SHOOTOUT_STAGE_SHOOTING, 80)) << "stage " << ThreePtShootout_GetStage();
    COURT_ACTOR* first = ThreePtShootout_GetShooter();
    ASSERT_EQ(first, TeamAI_FindPlayerById(TeamAI_GetAwayRecord(), 1));
    ASSERT_TRUE(RunTo(SHOOTOUT_STAGE_TIME_UP, 260)) << "the minute runs out or the racks empty";
    const int32_t score = ThreePtShootout_GetScore(Actor_GetRosterPlayer(first));
    EXPECT_GE(score, 0);
    EXPECT_LE(score, 30);
    ASSERT_TRUE(RunTo(SHOOTOUT_STAGE_READY, 40));
    EXPECT_EQ(ThreePtShootout_GetShooter(), TeamAI_FindPlayerById(TeamAI_GetAwayRecord(), 2));
    EXPECT_EQ(ThreePtShootout_GetBall(), Ball_GetList()) << "his first ball is the first rack's money ball";
}

}  // namespace
